"""Types of the extension module behind the vexmira package: the settings records."""

from typing import Any, ClassVar, Sequence, Union

# "#rrggbb", "#rrggbbaa", or 1 to 4 numbers in [0, 1].
Color = Union[str, Sequence[float]]
OptionalColor = Union[str, Sequence[float], None]
# Enum fields take their names (any case) or their numbers.
Font = Union[str, int]  # "arial", "consola"
ColorMode = Union[str, int]  # "light", "dark"
YScale = Union[str, int]  # "linear", "log", "percent"
LegendCorner = Union[str, int]  # "top_right", "top_left", "bottom_left", "bottom_right"
HoverValueMode = Union[str, int]  # "always", "near", "off"
CandlestickMode = Union[str, int]  # "candles", "centre_line", "no_caps", "open_line", "close_line"
ScatterShape = Union[str, int]  # "circle", "triangle_up", "triangle_down", "cross"

class PlotterArgs:
    """Size, colour mode and tick-label font of a plotter."""

    fields: ClassVar[tuple[str, ...]]
    def __init__(
        self,
        *,
        width: int = ...,
        height: int = ...,
        color_mode: ColorMode = ...,
        msaa_samples: int = ...,
        font: Font = ...,
        font_size: int = ...,
        y_axis_on_right: bool = ...,
        y_axis_margin_px: int = ...,
        x_axis_margin_px: int = ...,
    ) -> None: ...
    width: int
    height: int
    @property
    def color_mode(self) -> str: ...
    @color_mode.setter
    def color_mode(self, value: ColorMode) -> None: ...
    msaa_samples: int
    @property
    def font(self) -> str: ...
    @font.setter
    def font(self, value: Font) -> None: ...
    font_size: int
    y_axis_on_right: bool
    y_axis_margin_px: int
    x_axis_margin_px: int
    def __eq__(self, other: object) -> bool: ...

class XAxisSettings:
    """Ticks, gridlines and colours of an axis."""

    fields: ClassVar[tuple[str, ...]]
    def __init__(
        self,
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
    min_num_ticks: int
    max_num_ticks: int
    init_num_ticks: int
    show_ticks: bool
    tick_line_width: float
    tick_height: float
    show_gridlines: bool
    gridline_width: float
    axis_line_width: float
    tick_label_decimal_places: int | None
    @property
    def gridline_color(self) -> tuple[float, ...] | None: ...
    @gridline_color.setter
    def gridline_color(self, value: OptionalColor) -> None: ...
    @property
    def axis_color(self) -> tuple[float, ...] | None: ...
    @axis_color.setter
    def axis_color(self, value: OptionalColor) -> None: ...
    @property
    def font_color(self) -> tuple[float, ...] | None: ...
    @font_color.setter
    def font_color(self, value: OptionalColor) -> None: ...
    time_zone: str
    def __eq__(self, other: object) -> bool: ...

class YAxisSettings:
    """Ticks, gridlines and colours of an axis, and the last-value tag."""

    fields: ClassVar[tuple[str, ...]]
    def __init__(
        self,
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
    min_num_ticks: int
    max_num_ticks: int
    init_num_ticks: int
    show_ticks: bool
    tick_line_width: float
    tick_height: float
    show_gridlines: bool
    gridline_width: float
    axis_line_width: float
    tick_label_decimal_places: int | None
    @property
    def gridline_color(self) -> tuple[float, ...] | None: ...
    @gridline_color.setter
    def gridline_color(self, value: OptionalColor) -> None: ...
    @property
    def axis_color(self) -> tuple[float, ...] | None: ...
    @axis_color.setter
    def axis_color(self, value: OptionalColor) -> None: ...
    @property
    def font_color(self) -> tuple[float, ...] | None: ...
    @font_color.setter
    def font_color(self, value: OptionalColor) -> None: ...
    show_last_value: bool
    fit_margin: float
    @property
    def scale(self) -> str: ...
    @scale.setter
    def scale(self, value: YScale) -> None: ...
    def __eq__(self, other: object) -> bool: ...

class CameraSettings:
    """Zoom and pan speeds and zoom anchoring."""

    fields: ClassVar[tuple[str, ...]]
    def __init__(
        self,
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
    keyboard_zoom_speed: float
    mouse_zoom_speed: float
    keyboard_pan_speed: float
    mouse_pan_speed: float
    wheel_zoom_speed: float
    zoom_from_edge: bool
    zoom_from_edge_toggle: bool
    newest_room_points: float
    show_short_series_whole: bool
    def __eq__(self, other: object) -> bool: ...

class CrosshairSettings:
    """The crosshair and its value labels."""

    fields: ClassVar[tuple[str, ...]]
    def __init__(
        self,
        *,
        on: bool = ...,
        font: Font = ...,
        font_size: int = ...,
        line_width: float = ...,
        line_color: OptionalColor = ...,
        background_color: OptionalColor = ...,
        font_color: OptionalColor = ...,
    ) -> None: ...
    on: bool
    @property
    def font(self) -> str: ...
    @font.setter
    def font(self, value: Font) -> None: ...
    font_size: int
    line_width: float
    @property
    def line_color(self) -> tuple[float, ...] | None: ...
    @line_color.setter
    def line_color(self, value: OptionalColor) -> None: ...
    @property
    def background_color(self) -> tuple[float, ...] | None: ...
    @background_color.setter
    def background_color(self, value: OptionalColor) -> None: ...
    @property
    def font_color(self) -> tuple[float, ...] | None: ...
    @font_color.setter
    def font_color(self, value: OptionalColor) -> None: ...
    def __eq__(self, other: object) -> bool: ...

class IndicatorSettings:
    """Periods and parameters of an indicator; each kind reads its own fields: sma, ema, wma, rsi and atr
    period (1 to 100000); bollinger period (2 to 100000) and std_devs (above 0); macd fast_period below
    slow_period, and signal_period; vwap volume_plot_idx (the line or bar plot of the volume) and period
    (0 from the first point on)."""

    fields: ClassVar[tuple[str, ...]]
    def __init__(
        self,
        *,
        period: int = ...,
        std_devs: float = ...,
        fast_period: int = ...,
        slow_period: int = ...,
        signal_period: int = ...,
        volume_plot_idx: int = ...,
    ) -> None: ...
    period: int
    std_devs: float
    fast_period: int
    slow_period: int
    signal_period: int
    volume_plot_idx: int
    def __eq__(self, other: object) -> bool: ...

class HoverValueSettings:
    """The value popup at the mouse."""

    fields: ClassVar[tuple[str, ...]]
    def __init__(
        self,
        *,
        mode: HoverValueMode = ...,
        font: Font = ...,
        font_size: int = ...,
        font_color: OptionalColor = ...,
        background_color: OptionalColor = ...,
        border_color: OptionalColor = ...,
    ) -> None: ...
    @property
    def mode(self) -> str: ...
    @mode.setter
    def mode(self, value: HoverValueMode) -> None: ...
    @property
    def font(self) -> str: ...
    @font.setter
    def font(self, value: Font) -> None: ...
    font_size: int
    @property
    def font_color(self) -> tuple[float, ...] | None: ...
    @font_color.setter
    def font_color(self, value: OptionalColor) -> None: ...
    @property
    def background_color(self) -> tuple[float, ...] | None: ...
    @background_color.setter
    def background_color(self, value: OptionalColor) -> None: ...
    @property
    def border_color(self) -> tuple[float, ...] | None: ...
    @border_color.setter
    def border_color(self, value: OptionalColor) -> None: ...
    def __eq__(self, other: object) -> bool: ...

class DrawLineSettings:
    """Lines the user draws."""

    fields: ClassVar[tuple[str, ...]]
    def __init__(self, *, line_width: float = ..., color: OptionalColor = ...) -> None: ...
    line_width: float
    @property
    def color(self) -> tuple[float, ...] | None: ...
    @color.setter
    def color(self, value: OptionalColor) -> None: ...
    def __eq__(self, other: object) -> bool: ...

class PriceLineSettings:
    """A horizontal line at one price."""

    fields: ClassVar[tuple[str, ...]]
    def __init__(
        self, *, color: OptionalColor = ..., width: float = ..., dashed: bool = ..., label: str = ...
    ) -> None: ...
    @property
    def color(self) -> tuple[float, ...] | None: ...
    @color.setter
    def color(self, value: OptionalColor) -> None: ...
    width: float
    dashed: bool
    label: str
    def __eq__(self, other: object) -> bool: ...

class NoteSettings:
    """A marker with a short text."""

    fields: ClassVar[tuple[str, ...]]
    def __init__(self, *, color: OptionalColor = ..., font_size: int = ...) -> None: ...
    @property
    def color(self) -> tuple[float, ...] | None: ...
    @color.setter
    def color(self, value: OptionalColor) -> None: ...
    font_size: int
    def __eq__(self, other: object) -> bool: ...

class LegendSettings:
    """Size, padding and colours of a legend."""

    fields: ClassVar[tuple[str, ...]]
    def __init__(
        self,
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
    scale: float
    x_box_pad: float
    y_box_pad: float
    item_width: float
    item_height: float
    x_left_pad: float
    x_text_pad: float
    x_right_pad: float
    y_inter_line_pad: float
    y_item_pad: float
    @property
    def font(self) -> str: ...
    @font.setter
    def font(self, value: Font) -> None: ...
    font_size: int
    @property
    def font_color(self) -> tuple[float, ...] | None: ...
    @font_color.setter
    def font_color(self, value: OptionalColor) -> None: ...
    @property
    def background_color(self) -> tuple[float, ...]: ...
    @background_color.setter
    def background_color(self, value: Color) -> None: ...
    mode_background: bool
    @property
    def corner(self) -> str: ...
    @corner.setter
    def corner(self, value: LegendCorner) -> None: ...
    avoid_data: bool
    def __eq__(self, other: object) -> bool: ...

class LegendItem:
    """One legend entry with colours of its own."""

    fields: ClassVar[tuple[str, ...]]
    def __init__(self, *, label: str = ..., left_color: Color = ..., right_color: Color = ...) -> None: ...
    label: str
    @property
    def left_color(self) -> tuple[float, ...]: ...
    @left_color.setter
    def left_color(self, value: Color) -> None: ...
    @property
    def right_color(self) -> tuple[float, ...]: ...
    @right_color.setter
    def right_color(self, value: Color) -> None: ...
    def __eq__(self, other: object) -> bool: ...

class AxisLabelSettings:
    """Font of an axis label (bold by default)."""

    fields: ClassVar[tuple[str, ...]]
    def __init__(
        self,
        *,
        font: Font = ...,
        font_weight: str = ...,
        font_size: int = ...,
        color: OptionalColor = ...,
    ) -> None: ...
    @property
    def font(self) -> str: ...
    @font.setter
    def font(self, value: Font) -> None: ...
    font_weight: str
    font_size: int
    @property
    def color(self) -> tuple[float, ...] | None: ...
    @color.setter
    def color(self, value: OptionalColor) -> None: ...
    def __eq__(self, other: object) -> bool: ...

class TitleLabelSettings:
    """Font of a title (extra bold by default)."""

    fields: ClassVar[tuple[str, ...]]
    def __init__(
        self,
        *,
        font: Font = ...,
        font_weight: str = ...,
        font_size: int = ...,
        color: OptionalColor = ...,
    ) -> None: ...
    @property
    def font(self) -> str: ...
    @font.setter
    def font(self, value: Font) -> None: ...
    font_weight: str
    font_size: int
    @property
    def color(self) -> tuple[float, ...] | None: ...
    @color.setter
    def color(self, value: OptionalColor) -> None: ...
    def __eq__(self, other: object) -> bool: ...

class LineSettings:
    """Colour and width of a line plot."""

    fields: ClassVar[tuple[str, ...]]
    def __init__(
        self,
        *,
        color: Color = ...,
        width: float = ...,
        miter_limit: float = ...,
        simple_line: bool = ...,
    ) -> None: ...
    @property
    def color(self) -> tuple[float, ...]: ...
    @color.setter
    def color(self, value: Color) -> None: ...
    width: float
    miter_limit: float
    simple_line: bool
    def __eq__(self, other: object) -> bool: ...

class AreaSettings:
    """Colour and width of an area plot's line, the opacity of its fill and its base."""

    fields: ClassVar[tuple[str, ...]]
    def __init__(
        self,
        *,
        color: Color = ...,
        width: float = ...,
        miter_limit: float = ...,
        simple_line: bool = ...,
        fill_alpha: float = ...,
        base: float | None = ...,
    ) -> None: ...
    @property
    def color(self) -> tuple[float, ...]: ...
    @color.setter
    def color(self, value: Color) -> None: ...
    width: float
    miter_limit: float
    simple_line: bool
    fill_alpha: float
    base: float | None
    def __eq__(self, other: object) -> bool: ...

class BarSettings:
    """Colour, width and base of a bar plot."""

    fields: ClassVar[tuple[str, ...]]
    def __init__(self, *, color: Color = ..., width_ratio: float = ..., min_value: float | None = ...) -> None: ...
    @property
    def color(self) -> tuple[float, ...]: ...
    @color.setter
    def color(self, value: Color) -> None: ...
    width_ratio: float
    min_value: float | None
    def __eq__(self, other: object) -> bool: ...

class CandlestickSettings:
    """Colours and drawing mode of candles."""

    fields: ClassVar[tuple[str, ...]]
    def __init__(
        self,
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
    @property
    def up_color(self) -> tuple[float, ...]: ...
    @up_color.setter
    def up_color(self, value: Color) -> None: ...
    @property
    def down_color(self) -> tuple[float, ...]: ...
    @down_color.setter
    def down_color(self, value: Color) -> None: ...
    @property
    def mode(self) -> str: ...
    @mode.setter
    def mode(self, value: CandlestickMode) -> None: ...
    candle_width_ratio: float
    cap_width_ratio: float
    line_width: float
    miter_limit: float
    simple_line: bool
    def __eq__(self, other: object) -> bool: ...

class ScatterSettings:
    """Shape, colour and size of scatter markers."""

    fields: ClassVar[tuple[str, ...]]
    def __init__(
        self,
        *,
        shape: ScatterShape = ...,
        color: Color = ...,
        fixed_size: bool = ...,
        marker_size_fixed: float = ...,
        marker_size_free: float = ...,
    ) -> None: ...
    @property
    def shape(self) -> str: ...
    @shape.setter
    def shape(self, value: ScatterShape) -> None: ...
    @property
    def color(self) -> tuple[float, ...]: ...
    @color.setter
    def color(self, value: Color) -> None: ...
    fixed_size: bool
    marker_size_fixed: float
    marker_size_free: float
    def __eq__(self, other: object) -> bool: ...

class PlotterHandle:
    """The library's Plotter; use vexmira.Plotter rather than this class."""

    def __init__(self, args: PlotterArgs) -> None: ...
    def __getattr__(self, name: str) -> Any: ...

# The Qt version the module was built on, which a PyQt6 must share to hold its widgets.
QT_VERSION: str
def _application_address() -> int: ...
