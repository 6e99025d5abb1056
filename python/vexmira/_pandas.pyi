"""Types of vexmira.plot."""

from typing import Any, Iterable, Mapping, Tuple, Union

from ._plotter import ImagePath, Plotter, XLimit

def plot(
    df: Any,
    type: str = ...,
    volume: bool = ...,
    mav: Union[int, Iterable[int]] = ...,
    title: str | None = ...,
    style: str = ...,
    savefig: ImagePath | None = ...,
    show: bool | None = ...,
    width: int | None = ...,
    height: int | None = ...,
    figsize: Tuple[int, int] | None = ...,
    xlim: Tuple[XLimit, XLimit] | None = ...,
    last: int | None = ...,
    columns: Mapping[str, Any] | None = ...,
    time_zone: str | None = ...,
    ema: Union[int, Iterable[int]] = ...,
    bollinger: Union[bool, int, Tuple[int, float], None] = ...,
    rsi: Union[bool, int, None] = ...,
    macd: Union[bool, Tuple[int, int, int], None] = ...,
) -> Plotter: ...
