"""Types of the vexmira package: fast, interactive financial charts."""

from ._pandas import plot as plot
from ._plotter import CandleData as CandleData
from ._plotter import Plotter as Plotter
from ._vexmira import AreaSettings as AreaSettings
from ._vexmira import AxisLabelSettings as AxisLabelSettings
from ._vexmira import BarSettings as BarSettings
from ._vexmira import CameraSettings as CameraSettings
from ._vexmira import CandlestickSettings as CandlestickSettings
from ._vexmira import CrosshairSettings as CrosshairSettings
from ._vexmira import DrawLineSettings as DrawLineSettings
from ._vexmira import HoverValueSettings as HoverValueSettings
from ._vexmira import IndicatorSettings as IndicatorSettings
from ._vexmira import LegendItem as LegendItem
from ._vexmira import LegendSettings as LegendSettings
from ._vexmira import LineSettings as LineSettings
from ._vexmira import NoteSettings as NoteSettings
from ._vexmira import PlotterArgs as PlotterArgs
from ._vexmira import PriceLineSettings as PriceLineSettings
from ._vexmira import ScatterSettings as ScatterSettings
from ._vexmira import TitleLabelSettings as TitleLabelSettings
from ._vexmira import XAxisSettings as XAxisSettings
from ._vexmira import YAxisSettings as YAxisSettings

__version__: str
__all__: list[str]
