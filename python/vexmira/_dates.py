"""x-axis dates: from what callers hold to what the extension takes.

The extension takes a numpy ``datetime64`` array (time points, labelled in UTC)
or a sequence of ``str`` (string dates). Everything else that names instants
(pandas ``DatetimeIndex`` or datetime ``Series``, lists of ``datetime``,
``date``, ``numpy.datetime64`` or pandas ``Timestamp``) becomes a
``datetime64[ns]`` array here; time-zone-aware values are converted to UTC.
The zone of a pandas index or Series is kept apart (:func:`zone_of`) so the
axis can tell the dates on its clock.
"""

import datetime as _datetime

import numpy as np

try:
    import pandas as _pd
except ImportError:  # pandas is optional outside vexmira.plot
    _pd = None


def to_dates(values, what="dates"):
    """None, a ``datetime64`` array or a list of ``str`` for ``values``."""
    if values is None:
        return None
    if _pd is not None:
        if isinstance(values, _pd.Series):
            values = _pd.DatetimeIndex(values) if _is_datetime_dtype(values.dtype) else values.to_numpy()
        if isinstance(values, _pd.DatetimeIndex):
            if values.tz is not None:
                values = values.tz_convert("UTC").tz_localize(None)
            return values.to_numpy(dtype="datetime64[ns]")
        if isinstance(values, _pd.Index):
            values = values.to_numpy()
    if isinstance(values, np.ndarray):
        if values.dtype.kind in "MU":
            return values
        if values.dtype.kind != "O":
            raise TypeError(f"{what} must be datetimes or strings, got dtype {values.dtype}")
    if isinstance(values, str):
        raise TypeError(f"{what} must be a sequence of dates, not one string")
    items = list(values)
    if all(isinstance(item, str) for item in items):
        return items
    return np.array([nanoseconds(item, what) for item in items], dtype=np.int64).view("datetime64[ns]")


def zone_of(values):
    """The IANA name of the time zone of a pandas index or Series of datetimes, else None."""
    if _pd is None:
        return None
    if isinstance(values, _pd.Series) and _is_datetime_dtype(values.dtype):
        zone = values.dt.tz
    elif isinstance(values, _pd.DatetimeIndex):
        zone = values.tz
    else:
        return None
    if zone is None:
        return None
    # zoneinfo names its zone in key, pytz in zone; dateutil and fixed offsets name none.
    name = getattr(zone, "key", None) or getattr(zone, "zone", None) or str(zone)
    return "UTC" if name in ("UTC", "utc", "Etc/UTC", "tzutc()") else name


def to_x_limit(value, what):
    """None, an index or a string date unchanged; any datetime as ``datetime64[ns]``."""
    if value is None or isinstance(value, (int, np.integer, str, np.datetime64)):
        return value
    return np.datetime64(nanoseconds(value, what), "ns")


def nanoseconds(value, what="dates"):
    """Nanoseconds since the epoch (UTC) of one datetime-like value."""
    if _pd is not None and isinstance(value, _pd.Timestamp):
        if value is _pd.NaT:
            raise ValueError(f"{what} hold NaT (not a time)")
        return (value.tz_convert("UTC") if value.tzinfo is not None else value).value
    if isinstance(value, _datetime.datetime):
        if value.tzinfo is not None:
            value = value.astimezone(_datetime.timezone.utc).replace(tzinfo=None)
        return int(np.datetime64(value, "ns").astype(np.int64))
    if isinstance(value, (_datetime.date, np.datetime64)):
        stamp = np.datetime64(value, "ns")
        if np.isnat(stamp):
            raise ValueError(f"{what} hold NaT (not a time)")
        return int(stamp.astype(np.int64))
    raise TypeError(f"{what} must be all strings or all datetimes, got {value!r}")


def _is_datetime_dtype(dtype):
    return _pd.api.types.is_datetime64_any_dtype(dtype)
