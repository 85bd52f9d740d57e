#pragma once
// The frame-rate list of the cbFps box and the rule that adopts a rate measured from a video.
#include <QString>
#include <QStringList>

#include "model/timecode.h"

namespace tivra {

class FrameRates {
 public:
  FrameRates();

  const QStringList& items() const { return items_; }
  const QString& text() const { return text_; }  // cbFps text
  // The exact rate the text names; every conversion between frames and times uses this.
  FrameRate rate() const { return rate_; }
  // Picks an item from the list (typing is not possible); false when the text is not an item.
  bool select(const QString& item);

  // Adopts a rate measured from a video. Returns true when the rate could not be used and the
  // default "23,976" was set instead (the caller shows message pair 81).
  bool ApplyFpsValue(const QString& measured);

  QString CurrentFpsText = QStringLiteral("23,976");

 private:
  void SetText(const QString& text);

  QStringList items_;
  QString text_;
  FrameRate rate_;
};

}  // namespace tivra
