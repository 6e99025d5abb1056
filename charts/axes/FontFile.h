#pragma once

#include <QByteArray>
#include <QFont>
#include <QString>
#include <string>

#include "settings/PlotterSettings.h"

// One of the TrueType files compiled into the library, chosen by a Font value.
class FontFile {
public:
    // Throws std::invalid_argument("Invalid font.") for a value that names no file.
    explicit FontFile(Font font);

    // "arial" or "consola".
    const std::string& baseName() const;
    QString resourcePath() const;
    // Empty when the resource cannot be read.
    QByteArray readBytes() const;
    // The family Qt reads from the file. The file is registered with Qt's font
    // database on first use only: every registration adds another copy of the
    // font to the database for the rest of the process.
    QString qtFamily() const;

private:
    Font font;
    std::string name;
};

// A QFont of the built-in family, at Qt's default size and weight. Throws
// std::invalid_argument("Invalid font.") like FontFile.
QFont utils_getQtFont(Font font);
