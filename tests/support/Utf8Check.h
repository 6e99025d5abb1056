#pragma once

#include <QByteArray>
#include <QStringDecoder>
#include <string>

// Qt's decoder as an independent judge of well-formed UTF-8.
inline bool isValidUtf8(const std::string& text) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(QByteArray::fromStdString(text));
    return !decoder.hasError();
}
