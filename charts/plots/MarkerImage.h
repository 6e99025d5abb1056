#pragma once

#include <QString>

#include <memory>

// One marker image compiled into the library, decoded to 8-bit RGBA with the
// bottom row first, the order GL reads texture rows in. A resource that is
// missing or cannot be decoded ends the process: the library is incomplete.
class MarkerImage {
public:
    explicit MarkerImage(const QString& resourcePath);

    int width() const { return imageWidth; }
    int height() const { return imageHeight; }
    const unsigned char* pixels() const { return decoded.get(); }

private:
    struct StbFree {
        void operator()(unsigned char* pixels) const;
    };

    int imageWidth = 0;
    int imageHeight = 0;
    std::unique_ptr<unsigned char, StbFree> decoded;
};
