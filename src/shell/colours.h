#pragma once
// Colours of the settings file are "$00BBGGRR" values: red in the lowest byte.
#include <QColor>

namespace tivra {

inline QColor BgrToQColor(quint32 bgr) { return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)); }
inline quint32 QColorToBgr(const QColor& c) {
  return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

}  // namespace tivra
