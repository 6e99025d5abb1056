#pragma once

#include <QFont>
#include <QString>
#include <optional>

// The weight a name stands for ("thin" 100 … "black" 900), matched after
// trimming white space and lower-casing; empty for a name not in the table.
std::optional<QFont::Weight> utils_findQtFontWeight(const QString& name);

// Same lookup for a name the public calls have already accepted: a name not
// in the table ends the process.
QFont::Weight utils_stringToQtFontWeight(const QString& name);
