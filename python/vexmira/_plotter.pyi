"""Types of vexmira.Plotter and vexmira.CandleData."""

import datetime
import os
from typing import Any, Iterable, Mapping, NamedTuple, Sequence, Tuple, Union

import numpy as np
import numpy.typing as npt

from ._vexmira import (
    AreaSettings,
    AxisLabelSettings,
    BarSettings,
    CameraSettings,
    CandlestickSettings,
    Color,
    ColorMode,
    CrosshairSettings,
    DrawLineSettings,
    Font,
    HoverValueSettings,
    IndicatorSettings,
    LegendItem,
    NoteSettings,
    PriceLineSettings,
    LegendSettings,
    LineSettings,
    OptionalColor,
    ScatterSettings,
    TitleLabelSettings,
    XAxisSettings,
    YScale,
    LegendCorner,
    YAxisSettings,
    HoverValueMode,
    CandlestickMode,
    ScatterShape,
)

# y values: numpy arrays (float32 C-contiguous ones are viewed, not copied), pandas Series, sequences.
FloatValues = Union[npt.ArrayLike, Any]
# One date per point: datetime64 arrays, pandas DatetimeIndex or datetime Series, lists of datetime, date,
# numpy.datetime64 or pandas Timestamp (time points), or lists of str (string dates).
Dates = Union[npt.NDArray[Any], Sequence[str], Sequence[datetime.date], Sequence[np.datetime64], Any]
# Scatter x: data point indices, or dates of the x axis.
ScatterX = Union[Sequence[int], npt.NDArray[Any], Dates]
# An x limit: a data point index, a string date, or a datetime.
XLimit = Union[int, np.integer[Any], str, datetime.date, np.datetime64, None]
LegendEntry = Union[str, LegendItem, Tuple[str, Color, Color]]
# A line or bar entry of append_points: y values; a candle entry: (open, high, low, close), a dict with those
# keys, or a DataFrame with those columns.
LiveEntry = Union[float, FloatValues, Tuple[Any, Any, Any, Any], Mapping[str, Any]]
Marker = Tuple[Any, Any]
# A drawing's point: (x, price), x an index or a date of the x axis's kind.
DrawingPoint = Tuple[XLimit, float]
ImagePath = Union[str, bytes, "os.PathLike[str]", "os.PathLike[bytes]"]

class CandleData(NamedTuple):
    """Candles read by Plotter.read_csv: float32 arrays and str dates."""

    open: npt.NDArray[np.float32]
    high: npt.NDArray[np.float32]
    low: npt.NDArray[np.float32]
    close: npt.NDArray[np.float32]
    dates: list[str]

class Plotter:
    """A chart window of subplots in a grid, hidden until start()."""

    repr_scale: float
    def __init__(
        self,
        width: int = ...,
        height: int = ...,
        color_mode: ColorMode = ...,
        *,
        msaa_samples: int = ...,
        font: Font = ...,
        font_size: int = ...,
        y_axis_on_right: bool = ...,
        y_axis_margin_px: int = ...,
        x_axis_margin_px: int = ...,
    ) -> None: ...
    def add_subplot(self, row: int, col: int, row_span: int = ..., col_span: int = ...) -> None: ...
    def set_active_subplot(self, row: int, col: int) -> None: ...
    def add_linked_subplot(self, height_proportion: float) -> None: ...
    def resize_linked_subplots(self, heights: Iterable[float]) -> None: ...
    def line(
        self,
        y: FloatValues,
        dates: Dates | None = ...,
        settings: LineSettings | None = ...,
        linked_subplot_idx: int = ...,
        *,
        color: Color = ...,
        width: float = ...,
        miter_limit: float = ...,
        simple_line: bool = ...,
    ) -> None: ...
    def area(
        self,
        y: FloatValues,
        dates: Dates | None = ...,
        settings: AreaSettings | None = ...,
        linked_subplot_idx: int = ...,
        *,
        color: Color = ...,
        width: float = ...,
        miter_limit: float = ...,
        simple_line: bool = ...,
        fill_alpha: float = ...,
        base: float | None = ...,
    ) -> int: ...
    def bar(
        self,
        y: FloatValues,
        dates: Dates | None = ...,
        settings: BarSettings | None = ...,
        linked_subplot_idx: int = ...,
        *,
        color: Color = ...,
        width_ratio: float = ...,
        min_value: float | None = ...,
    ) -> None: ...
    def candlestick(
        self,
        open: FloatValues,
        high: FloatValues,
        low: FloatValues,
        close: FloatValues,
        dates: Dates | None = ...,
        settings: CandlestickSettings | None = ...,
        linked_subplot_idx: int = ...,
        *,
        up_color: Color = ...,
        down_color: Color = ...,
        mode: CandlestickMode = ...,
        candle_width_ratio: float = ...,
        cap_width_ratio: float = ...,
        line_width: float = ...,
        miter_limit: float = ...,
        simple_line: bool = ...,
    ) -> None: ...
    def indicator(
        self,
        kind: str,
        source_plot_idx: int = ...,
        linked_subplot_idx: int = ...,
        settings: IndicatorSettings | None = ...,
        *,
        period: int = ...,
        std_devs: float = ...,
        fast_period: int = ...,
        slow_period: int = ...,
        signal_period: int = ...,
        volume_plot_idx: int = ...,
    ) -> int: ...
    def indicator_values(self, id: int, output: int = ...) -> npt.NDArray[np.float64]: ...
    def scatter(
        self,
        x: ScatterX,
        y: FloatValues,
        settings: ScatterSettings | None = ...,
        linked_subplot_idx: int = ...,
        *,
        shape: ScatterShape = ...,
        color: Color = ...,
        fixed_size: bool = ...,
        marker_size_fixed: float = ...,
        marker_size_free: float = ...,
    ) -> None: ...
    def append_points(
        self,
        plots: Sequence[LiveEntry] = ...,
        dates: Dates | None = ...,
        markers: Sequence[Marker] | None = ...,
        row: int = ...,
        col: int = ...,
    ) -> None: ...
    def update_newest_point(
        self, plots: Sequence[LiveEntry] = ..., markers: Sequence[Marker] | None = ..., row: int = ..., col: int = ...
    ) -> None: ...
    def set_x_axis_settings(
        self,
        settings: XAxisSettings | None = ...,
        linked_subplot_idx: int | None = ...,
        *,
        min_num_ticks: int = ...,
        max_num_ticks: int = ...,
        init_num_ticks: int = ...,
        show_ticks: bool = ...,
        tick_line_width: float = ...,
        tick_height: float = ...,
        show_gridlines: bool = ...,
        gridline_width: float = ...,
        axis_line_width: float = ...,
        tick_label_decimal_places: int | None = ...,
        gridline_color: OptionalColor = ...,
        axis_color: OptionalColor = ...,
        font_color: OptionalColor = ...,
        time_zone: str = ...,
    ) -> None: ...
    def set_y_axis_settings(
        self,
        settings: YAxisSettings | None = ...,
        linked_subplot_idx: int | None = ...,
        *,
        min_num_ticks: int = ...,
        max_num_ticks: int = ...,
        init_num_ticks: int = ...,
        show_ticks: bool = ...,
        tick_line_width: float = ...,
        tick_height: float = ...,
        show_gridlines: bool = ...,
        gridline_width: float = ...,
        axis_line_width: float = ...,
        tick_label_decimal_places: int | None = ...,
        gridline_color: OptionalColor = ...,
        axis_color: OptionalColor = ...,
        font_color: OptionalColor = ...,
        show_last_value: bool = ...,
        fit_margin: float = ...,
        scale: YScale = ...,
    ) -> None: ...
    def set_camera_settings(
        self,
        settings: CameraSettings | None = ...,
        linked_subplot_idx: int | None = ...,
        *,
        keyboard_zoom_speed: float = ...,
        mouse_zoom_speed: float = ...,
        keyboard_pan_speed: float = ...,
        mouse_pan_speed: float = ...,
        wheel_zoom_speed: float = ...,
        zoom_from_edge: bool = ...,
        zoom_from_edge_toggle: bool = ...,
        newest_room_points: float = ...,
        show_short_series_whole: bool = ...,
    ) -> None: ...
    def set_x_limits(self, min: XLimit = ..., max: XLimit = ...) -> None: ...
    def set_y_limits(
        self, min: float | None = ..., max: float | None = ..., linked_subplot_idx: int | None = ...
    ) -> None: ...
    def pin_y_axis(self, pin: bool, linked_subplot_idx: int | None = ...) -> None: ...
    def link_y_axis(self, link: bool) -> None: ...
    def set_background_color(self, color: Color) -> None: ...
    def set_crosshair_settings(
        self,
        settings: CrosshairSettings | None = ...,
        *,
        on: bool = ...,
        font: Font = ...,
        font_size: int = ...,
        line_width: float = ...,
        line_color: OptionalColor = ...,
        background_color: OptionalColor = ...,
        font_color: OptionalColor = ...,
    ) -> None: ...
    def set_hover_value_settings(
        self,
        settings: HoverValueSettings | None = ...,
        *,
        mode: HoverValueMode = ...,
        font: Font = ...,
        font_size: int = ...,
        font_color: OptionalColor = ...,
        background_color: OptionalColor = ...,
        border_color: OptionalColor = ...,
    ) -> None: ...
    def set_draw_line_settings(
        self,
        settings: DrawLineSettings | None = ...,
        *,
        line_width: float = ...,
        color: OptionalColor = ...,
    ) -> None: ...
    def set_x_label(
        self,
        text: str,
        settings: AxisLabelSettings | None = ...,
        *,
        font: Font = ...,
        font_weight: str = ...,
        font_size: int = ...,
        color: OptionalColor = ...,
    ) -> None: ...
    def set_y_label(
        self,
        text: str,
        settings: AxisLabelSettings | None = ...,
        *,
        font: Font = ...,
        font_weight: str = ...,
        font_size: int = ...,
        color: OptionalColor = ...,
    ) -> None: ...
    def set_title(
        self,
        text: str,
        settings: TitleLabelSettings | None = ...,
        *,
        font: Font = ...,
        font_weight: str = ...,
        font_size: int = ...,
        color: OptionalColor = ...,
    ) -> None: ...
    def set_legend(
        self,
        entries: Iterable[LegendEntry],
        settings: LegendSettings | None = ...,
        linked_subplot_idx: int = ...,
        *,
        scale: float = ...,
        x_box_pad: float = ...,
        y_box_pad: float = ...,
        item_width: float = ...,
        item_height: float = ...,
        x_left_pad: float = ...,
        x_text_pad: float = ...,
        x_right_pad: float = ...,
        y_inter_line_pad: float = ...,
        y_item_pad: float = ...,
        font: Font = ...,
        font_size: int = ...,
        font_color: OptionalColor = ...,
        background_color: Color = ...,
        mode_background: bool = ...,
        corner: LegendCorner = ...,
        avoid_data: bool = ...,
    ) -> None: ...
    def start(self) -> None: ...
    def widget(self) -> Any: ...
    def link_x(self, other: Plotter, row: int = ..., col: int = ..., other_row: int = ..., other_col: int = ...) -> None: ...
    def unlink_x(self, row: int = ..., col: int = ...) -> None: ...
    def grab(self, row: int = ..., col: int = ...) -> npt.NDArray[np.uint8]: ...
    def save(
        self,
        path: ImagePath,
        row: int = ...,
        col: int = ...,
        width: int | None = ...,
        height: int | None = ...,
        scale: float = ...,
    ) -> None: ...
    def png(
        self, row: int = ..., col: int = ..., width: int | None = ..., height: int | None = ..., scale: float = ...
    ) -> bytes: ...
    def _repr_png_(self) -> tuple[bytes, dict[str, int]]: ...
    def add_price_line(
        self,
        price: float,
        settings: PriceLineSettings | None = ...,
        linked_subplot_idx: int = ...,
        *,
        color: OptionalColor = ...,
        width: float = ...,
        dashed: bool = ...,
        label: str = ...,
    ) -> int: ...
    def add_trend_line(
        self,
        start: DrawingPoint,
        end: DrawingPoint,
        settings: DrawLineSettings | None = ...,
        linked_subplot_idx: int = ...,
        *,
        line_width: float = ...,
        color: OptionalColor = ...,
    ) -> int: ...
    def add_note(
        self,
        at: DrawingPoint,
        text: str,
        settings: NoteSettings | None = ...,
        linked_subplot_idx: int = ...,
        *,
        color: OptionalColor = ...,
        font_size: int = ...,
    ) -> int: ...
    def remove_drawing(self, id: int) -> None: ...
    def clear_drawings(self) -> None: ...
    def save_drawings(self, row: int = ..., col: int = ...) -> str: ...
    def load_drawings(self, json: str, row: int = ..., col: int = ...) -> None: ...
    def read_csv(self, path: str | os.PathLike[str]) -> CandleData: ...
