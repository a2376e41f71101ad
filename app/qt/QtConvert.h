// The logic's values in Qt's types: text and the document's colours.
#pragma once

#include <QColor>
#include <QString>
#include <string_view>

inline QString ToQString(std::u16string_view s) {
  return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

// The document keeps colours as r + 256 g + 65536 b.
inline QColor ToQColor(int rgb) { return {rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF}; }
