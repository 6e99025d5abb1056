/*
 * Maps font weight names to Qt weights through one table, which the strict lookup reaches by
 * calling the optional one, so both accept the same names.
 */
#include "widgets/FontWeights.h"

#include <QHash>
#include <cstdlib>
#include <iostream>

std::optional<QFont::Weight> utils_findQtFontWeight(const QString& name) {
    static const QHash<QString, QFont::Weight> weightMap{
        {"thin", QFont::Thin},         {"extralight", QFont::ExtraLight}, {"light", QFont::Light},
        {"normal", QFont::Normal},     {"regular", QFont::Normal},        {"medium", QFont::Medium},
        {"demibold", QFont::DemiBold}, {"bold", QFont::Bold},             {"extrabold", QFont::ExtraBold},
        {"black", QFont::Black},
    };
    // " Bold " becomes "bold" and is found; keys in the table must therefore be lower case without
    // outer spaces, or no name could match them.
    const auto found = weightMap.constFind(name.trimmed().toLower());
    if (found == weightMap.constEnd()) {
        return std::nullopt;
    }
    return *found;
}

QFont::Weight utils_stringToQtFontWeight(const QString& name) {
    if (const auto weight = utils_findQtFontWeight(name)) {
        return *weight;
    }
    std::cerr << "CRITICAL ERROR: Invalid font weight: " << name.toStdString() << std::endl;
    std::exit(1);
}
