#pragma once

#include <string>

#include <vexmira/PlotterSettings.h>

namespace vexmira_python {

// Writes grabbed pixels to a PNG file; std::runtime_error when the file
// cannot be written.
void savePng(const FrameBufferData& frame, const std::string& path);

}  // namespace vexmira_python
