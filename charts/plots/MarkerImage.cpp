/*
 * Reads an embedded image through Qt and decodes it from memory with stb_image into pixels the
 * object owns.
 */
#include "plots/MarkerImage.h"

#include <QByteArray>
#include <QFile>

#include <cstdlib>
#include <iostream>
#include <stb_image.h>

namespace {

// Requested from the decoder, so each pixel has four bytes whatever the file stores.
constexpr int kRgba = 4;

}  // namespace

// The pixels come from stb_image's allocator, so they go back through its free function, not
// delete.
void MarkerImage::StbFree::operator()(unsigned char* pixels) const { stbi_image_free(pixels); }

MarkerImage::MarkerImage(const QString& resourcePath) {
    QFile file(resourcePath);
    if (!file.open(QIODevice::ReadOnly)) {
        std::cerr << "CRITICAL ERROR: Failed to open resource file: " << resourcePath.toStdString() << std::endl;
        std::exit(1);
    }
    const QByteArray bytes = file.readAll();
    file.close();

    // Image files list their rows top first; GL textures start at the bottom.
    stbi_set_flip_vertically_on_load(1);
    // Receives the channel count stored in the file, not that of the decoded pixels.
    int channels = 0;
    decoded.reset(stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.constData()),
                                        static_cast<int>(bytes.size()), &imageWidth, &imageHeight, &channels,
                                        kRgba));
    if (decoded == nullptr) {
        std::cerr << "CRITICAL ERROR: Failed to load png texture." << std::endl;
        std::exit(1);
    }
}
