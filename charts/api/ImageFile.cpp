#include "api/ImageFile.h"

#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fmt/format.h>
#include <stdexcept>

namespace {

// Visually lossless for charts' flat colours and sharp edges.
constexpr int kJpegQuality = 90;

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

[[noreturn]] void failWriting(const std::string& path, const QString& reason) {
    throw std::runtime_error(fmt::format("Cannot write the image file \"{}\": {}.", path, reason.toStdString()));
}

// JPEG has no alpha: what is not opaque is laid over white rather than black.
QImage overWhite(const QImage& image) {
    QImage opaque(image.size(), QImage::Format_RGB32);
    opaque.setDevicePixelRatio(image.devicePixelRatio());
    opaque.fill(Qt::white);
    QPainter(&opaque).drawImage(0, 0, image);
    return opaque;
}

}  // namespace

ImageFileFormat utils_imageFileFormat(const std::string& path) {
    if (path.empty()) {
        throw std::invalid_argument("The image file path must not be empty.");
    }
    if (QFileInfo(QString::fromStdString(path)).isDir()) {
        throw std::invalid_argument(fmt::format("The image file path \"{}\" names a directory.", path));
    }
    const std::string extension = lowerCase(std::filesystem::path(path).extension().string());
    if (extension == ".png") {
        return ImageFileFormat::png;
    }
    if (extension == ".jpg" || extension == ".jpeg") {
        return ImageFileFormat::jpeg;
    }
    throw std::invalid_argument(
        fmt::format("The image file \"{}\" must end in .png, .jpg or .jpeg to choose its format.", path));
}

void checkImageSettings(const ImageSettings& settings) {
    for (const std::optional<int>& side : {settings.width, settings.height}) {
        if (side && *side < 1) {
            throw std::invalid_argument(
                fmt::format("Image width and height must be at least 1 logical pixel, got {}.", *side));
        }
    }
    if (!std::isfinite(settings.scale) || settings.scale <= 0.0) {
        throw std::invalid_argument(
            fmt::format("Image scale must be a finite number above 0, got {}.", settings.scale));
    }
}

void checkImagePixels(QSize logicalSize, double scale, int maxSide) {
    const double width = std::round(logicalSize.width() * scale);
    const double height = std::round(logicalSize.height() * scale);
    if (width < 1.0 || height < 1.0 || width > maxSide || height > maxSide) {
        throw std::invalid_argument(fmt::format(
            "The image would be {} x {} pixels; it needs at least 1 and at most {} pixels a side.", width, height,
            maxSide));
    }
}

void utils_writeImageFile(const QImage& image, const std::string& path, ImageFileFormat format) {
    const QString fileName = QString::fromStdString(path);
    const QFileInfo existing(fileName);
    if (existing.exists() && !existing.isWritable()) {
        failWriting(path, "the file is read-only");
    }
    // The temporary file is removed unless committed, so a failure anywhere
    // below leaves no partial image behind.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        failWriting(path, file.errorString());
    }
    QImageWriter writer(&file, format == ImageFileFormat::png ? "png" : "jpeg");
    if (format == ImageFileFormat::jpeg) {
        writer.setQuality(kJpegQuality);
    }
    if (!writer.write(format == ImageFileFormat::jpeg ? overWhite(image) : image)) {
        failWriting(path, writer.errorString());
    }
    if (!file.commit()) {
        failWriting(path, file.errorString());
    }
}
