/*
 * Checks an image's path, settings and pixel size, then writes the image as PNG or JPEG so that
 * the target name never stands for a half-written file. The extension alone picks the format.
 * Writing encodes the whole image in memory, puts the bytes in a temporary file beside the target
 * and renames that over it. Bad arguments throw std::invalid_argument; failures while encoding or
 * writing throw std::runtime_error naming the path.
 */
#include "api/ImageFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fmt/format.h>
#include <stdexcept>

#include "api/Utf8Escape.h"

namespace {

// Visually lossless for charts' flat colours and sharp edges.
constexpr int kJpegQuality = 90;

std::string lowerCase(std::string text) {
    // Taking unsigned char matters: std::tolower is undefined for the negative values a plain char
    // can hold, as in UTF-8 names.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

[[noreturn]] void failWriting(const std::string& path, const std::string& reason) {
    throw std::runtime_error(
        fmt::format("Cannot write the image file \"{}\": {}.", utils_escapeInvalidUtf8(path), reason));
}

[[noreturn]] void failWriting(const std::string& path, int error) { failWriting(path, std::strerror(error)); }

// JPEG has no alpha: what is not opaque is laid over white rather than black.
QImage overWhite(const QImage& image) {
    QImage opaque(image.size(), QImage::Format_RGB32);
    // Must match the source, or the painter scales: at ratio 2 a 1600-pixel image would cover only
    // 800 pixels of a ratio 1 copy.
    opaque.setDevicePixelRatio(image.devicePixelRatio());
    opaque.fill(Qt::white);
    QPainter(&opaque).drawImage(0, 0, image);
    return opaque;
}

// Touches no file, so a failed encoding leaves an existing target as it was; path serves only the
// error message.
QByteArray encoded(const QImage& image, const std::string& path, ImageFileFormat format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format == ImageFileFormat::png ? "png" : "jpeg");
    if (format == ImageFileFormat::jpeg) {
        writer.setQuality(kJpegQuality);
    }
    if (!writer.write(format == ImageFileFormat::jpeg ? overWhite(image) : image)) {
        failWriting(path, writer.errorString().toStdString());
    }
    return bytes;
}

// A new file beside path, named after it, open for writing; its name in
// temporary. New images get the mode a new file gets (0666 less the umask),
// replaced ones keep theirs.
int openTemporaryBeside(const std::string& path, std::string& temporary) {
    static std::atomic<unsigned> counter{0};
    struct stat existing {};
    const bool replacing = ::stat(path.c_str(), &existing) == 0;
    while (true) {
        // For example "chart.png.4242-0.tmp": the process id separates processes, the atomic
        // counter separates threads. Staying in the target's directory lets the later rename work,
        // which cannot cross file systems.
        temporary = fmt::format("{}.{}-{}.tmp", path, ::getpid(), counter++);
        // O_EXCL refuses a name already taken, such as a leftover of an ended process with the
        // same id; the loop then tries the next number.
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            // The umask trims the mode given to open but not the one given to fchmod, so the old
            // permissions carry over in full.
            if (replacing) {
                ::fchmod(fd, existing.st_mode & 07777);
            }
            return fd;
        }
        if (errno != EEXIST) {
            failWriting(path, errno);
        }
    }
}

// A write may take only part of the bytes, so the loop continues from where it stopped. On a
// failed call errno holds the cause for the caller.
bool writeAll(int fd, const QByteArray& bytes) {
    const char* next = bytes.constData();
    auto left = static_cast<std::size_t>(bytes.size());
    while (left > 0) {
        const ssize_t written = ::write(fd, next, left);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    // Data must reach the disk before the caller renames, or a system crash could leave the final
    // name on an incomplete file.
    return ::fsync(fd) == 0;
}

}  // namespace

ImageFileFormat utils_imageFileFormat(const std::string& path) {
    if (path.empty()) {
        throw std::invalid_argument("The image file path must not be empty.");
    }
    // The system takes the name up to its first NUL: another file than the one asked for.
    if (path.find('\0') != std::string::npos) {
        throw std::invalid_argument("The image file path must not hold a NUL byte, where the system would cut it short.");
    }
    // With an error code, a path that does not exist yet counts as no directory instead of
    // throwing.
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
        throw std::invalid_argument(
            fmt::format("The image file path \"{}\" names a directory.", utils_escapeInvalidUtf8(path)));
    }
    // "Chart.PNG" gives ".png", while a file named just ".png" has no extension and is rejected.
    const std::string extension = lowerCase(std::filesystem::path(path).extension().string());
    if (extension == ".png") {
        return ImageFileFormat::png;
    }
    if (extension == ".jpg" || extension == ".jpeg") {
        return ImageFileFormat::jpeg;
    }
    throw std::invalid_argument(fmt::format("The image file \"{}\" must end in .png, .jpg or .jpeg to choose its format.",
                                            utils_escapeInvalidUtf8(path)));
}

void checkImageSettings(const ImageSettings& settings) {
    // An unset side passes.
    for (const std::optional<int>& side : {settings.width, settings.height}) {
        if (side && *side < 1) {
            throw std::invalid_argument(
                fmt::format("Image width and height must be at least 1 logical pixel, got {}.", *side));
        }
    }
    // NaN compares false with everything, so the second test alone would let it through.
    if (!std::isfinite(settings.scale) || settings.scale <= 0.0) {
        throw std::invalid_argument(
            fmt::format("Image scale must be a finite number above 0, got {}.", settings.scale));
    }
}

void checkImagePixels(QSize logicalSize, double scale, int maxSide) {
    // Kept as double so that a huge product is compared with the limit rather than overflowing an
    // int. 801 x 1.5 = 1201.5 rounds to 1202; 1 x 0.4 rounds to 0 and is refused.
    const double width = std::round(logicalSize.width() * scale);
    const double height = std::round(logicalSize.height() * scale);
    if (width < 1.0 || height < 1.0 || width > maxSide || height > maxSide) {
        throw std::invalid_argument(fmt::format(
            "The image would be {} x {} pixels; it needs at least 1 and at most {} pixels a side.", width, height,
            maxSide));
    }
}

void utils_writeImageFile(const QImage& image, const std::string& path, ImageFileFormat format) {
    // The path's bytes go to the system as they are: Qt's Unicode file names
    // would turn bytes that are not UTF-8 into U+FFFD, and different names
    // into one file.
    if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0) {
        // Renaming needs write permission on the directory, not on the target, so without this
        // check a read-only file would be replaced.
        failWriting(path, "the file is read-only");
    }
    const QByteArray bytes = encoded(image, path, format);
    std::string temporary;
    const int fd = openTemporaryBeside(path, temporary);
    const bool written = writeAll(fd, bytes);
    // Saved at once because close may change errno.
    const int writeError = errno;
    // close comes first in the condition so that the descriptor is released even after a failed
    // write; it can also report a write error of its own.
    if (::close(fd) != 0 || !written) {
        const int error = written ? errno : writeError;
        ::unlink(temporary.c_str());
        failWriting(path, error);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        // Saved before unlink can overwrite it.
        const int error = errno;
        ::unlink(temporary.c_str());
        failWriting(path, error);
    }
}
