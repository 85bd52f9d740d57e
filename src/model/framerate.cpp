#include "model/framerate.h"

namespace tivra {

namespace {

// A measured rate rounded half to even to two decimals and written in its shortest form
// ("29,97", "25", "23,5"), worked on the decimal digits themselves so that a tie such as
// 29,975 is a tie and not whatever its nearest double happens to be. False when the text is
// not a positive decimal number.
bool RoundToHundredths(const QString& text, QString* rounded) {
  const FrameRate exact = FrameRate::FromText(text);
  if (!exact.valid()) return false;
  const qint64 hundredths = MulDivRound(exact.frames, 100, exact.seconds);
  QString t = QString::number(hundredths / 100);
  const qint64 cents = hundredths % 100;
  if (cents != 0) {
    t += QLatin1Char(',') + QLatin1Char(char('0' + cents / 10));
    if (cents % 10 != 0) t += QLatin1Char(char('0' + cents % 10));
  }
  *rounded = t;
  return true;
}

}  // namespace

FrameRates::FrameRates()
    : items_{QStringLiteral("15"), QStringLiteral("20"), QStringLiteral("23,976"), QStringLiteral("24"),
             QStringLiteral("25"), QStringLiteral("29,997"), QStringLiteral("30")} {
  SetText(QStringLiteral("23,976"));
}

void FrameRates::SetText(const QString& text) {
  text_ = text;
  rate_ = FrameRate::FromText(text);
}

bool FrameRates::select(const QString& item) {
  if (!items_.contains(item)) return false;
  SetText(item);
  return true;
}

bool FrameRates::ApplyFpsValue(const QString& measured) {
  if (measured.size() == 2 && measured.at(1) != QLatin1Char(',') && measured.at(1) != QLatin1Char('.')) {
    static const QStringList kWhole{QStringLiteral("15"), QStringLiteral("20"), QStringLiteral("24"),
                                   QStringLiteral("25"), QStringLiteral("30")};
    if (kWhole.contains(measured)) SetText(measured);
    return false;
  }
  if (measured.size() < 3) {
    SetText(QStringLiteral("23,976"));
    return true;
  }
  QString t = measured.left(6);
  if (t == QLatin1String("23,976") || t == QLatin1String("29,997")) {
    SetText(t);
    return false;
  }
  QString rounded;
  if (!RoundToHundredths(t, &rounded)) {
    SetText(QStringLiteral("23,976"));
    return true;
  }
  if (!items_.contains(rounded)) items_.append(rounded);
  SetText(rounded);
  return false;
}

}  // namespace tivra
