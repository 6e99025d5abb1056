#include "axes/FontFile.h"

#include <QFile>
#include <QFontDatabase>
#include <QStringList>
#include <map>
#include <stdexcept>

namespace {

std::string fontBaseName(Font font) {
    switch (font) {
        case Font::Arial:
            return "arial";
        case Font::Consola:
            return "consola";
    }
    throw std::invalid_argument("Invalid font.");
}

}  // namespace

FontFile::FontFile(Font font) : font(font), name(fontBaseName(font)) {}

const std::string& FontFile::baseName() const { return name; }

QString FontFile::resourcePath() const {
    return QString(":/fonts/charts/fonts/%1.ttf").arg(QString::fromStdString(name));
}

QByteArray FontFile::readBytes() const {
    QFile file(resourcePath());
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

QString FontFile::qtFamily() const {
    // GUI thread only, like every Qt font call.
    static std::map<Font, QString> registeredFamilies;
    const auto known = registeredFamilies.find(font);
    if (known != registeredFamilies.end()) {
        return known->second;
    }
    const int id = QFontDatabase::addApplicationFont(resourcePath());
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    // A file Qt cannot read still yields a usable font: Qt substitutes a
    // family for the unknown name. Remembering the failure keeps it from being
    // retried on every call.
    const QString family = families.isEmpty() ? QString::fromStdString(name) : families.front();
    registeredFamilies.emplace(font, family);
    return family;
}

QFont utils_getQtFont(Font font) { return QFont(FontFile(font).qtFamily()); }
