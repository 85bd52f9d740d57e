#include "model/framerate.h"

#include "model/timecode.h"

namespace tivra {

FrameRates::FrameRates()
    : items_{QStringLiteral("15"), QStringLiteral("20"), QStringLiteral("23,976"), QStringLiteral("24"),
             QStringLiteral("25"), QStringLiteral("29,997"), QStringLiteral("30")},
      text_(QStringLiteral("23,976")) {}

double FrameRates::fps() const { return ParseDecimal(text_); }

bool FrameRates::select(const QString& item) {
  if (!items_.contains(item)) return false;
  text_ = item;
  return true;
}

bool FrameRates::ApplyFpsValue(const QString& measured) {
  if (measured.size() == 2 && measured.at(1) != QLatin1Char(',') && measured.at(1) != QLatin1Char('.')) {
    static const QStringList kWhole{QStringLiteral("15"), QStringLiteral("20"), QStringLiteral("24"),
                                   QStringLiteral("25"), QStringLiteral("30")};
    if (kWhole.contains(measured)) text_ = measured;
    return false;
  }
  if (measured.size() < 3) {
    text_ = QStringLiteral("23,976");
    return true;
  }
  QString t = measured.left(6);
  if (t == QLatin1String("23,976") || t == QLatin1String("29,997")) {
    text_ = t;
    return false;
  }
  bool ok = false;
  const double v = ParseDecimal(t, &ok);
  if (!ok || v <= 0) {
    text_ = QStringLiteral("23,976");
    return true;
  }
  const QString rounded = FormatDecimal(double(RoundHalfEven(v * 100)) / 100.0);
  if (!items_.contains(rounded)) items_.append(rounded);
  text_ = rounded;
  return false;
}

}  // namespace tivra
