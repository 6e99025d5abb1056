#pragma once

#include <QSize>
#include <string>

#include "settings/PlotterSettings.h"

class QImage;

// The image formats saveImage writes, chosen by the file name's extension.
enum class ImageFileFormat { png, jpeg };

// The format of path's extension, case ignored: .png, or .jpg and .jpeg.
// Throws std::invalid_argument for an empty path, a path holding a NUL byte,
// a path that names a directory, and any other extension.
ImageFileFormat utils_imageFileFormat(const std::string& path);

// Throws std::invalid_argument for a width or height below 1 and a scale that
// is not a finite number above 0.
void checkImageSettings(const ImageSettings& settings);

// Throws std::invalid_argument when an image of logicalSize at scale would
// have a side beyond maxSide pixels (what the GL driver renders at most) or
// no pixel at all.
void checkImagePixels(QSize logicalSize, double scale, int maxSide);

// Writes image to path whole or not at all: into a temporary file beside it,
// renamed over path once complete. Throws std::runtime_error with the
// system's reason when it cannot be written; path is then as it was.
void utils_writeImageFile(const QImage& image, const std::string& path, ImageFileFormat format);
