/*
 * Wraps the RGBA pixels in a QImage without copying them and saves it as PNG, reading four bytes
 * per pixel from unpadded rows.
 */
#include "PngFile.h"

#include <QImage>
#include <QString>
#include <stdexcept>

namespace vexmira_python {

void savePng(const FrameBufferData& frame, const std::string& path) {
    const QImage image(frame.bytes.data(), frame.width, frame.height, frame.width * 4, QImage::Format_RGBA8888);
    if (!image.save(QString::fromStdString(path), "PNG")) {
        throw std::runtime_error("Cannot write the PNG file \"" + path + "\".");
    }
}

}  // namespace vexmira_python
