"""Types of the date conversions behind the vexmira package."""

from typing import Any

import numpy as np
import numpy.typing as npt

def to_dates(values: Any, what: str = ...) -> npt.NDArray[np.datetime64] | list[str] | None: ...
def to_x_limit(value: Any, what: str) -> int | np.integer[Any] | str | np.datetime64 | None: ...
def nanoseconds(value: Any, what: str = ...) -> int: ...
