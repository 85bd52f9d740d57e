#pragma once
// The own background and letter colours of Settings.ini, as the tool windows take them: only while
// both the colouring switch and the background-and-letters switch are on and both colours were read.
#include <QPalette>
#include <QWidget>

#include "model/settingsfile.h"
#include "shell/colours.h"

namespace tivra {

inline bool OwnColoursOn(const PersonalSettings& s) { return s.colouring && s.ownColours && s.hasColours; }

// `widget` gets the stored background and letters when the own colours are on, and goes back to
// the inherited colours when they are off (the switch may change between two showings).
inline void TakeOwnColours(QWidget* widget, const PersonalSettings& s) {
  if (!OwnColoursOn(s)) {
    widget->setPalette(QPalette());
    widget->setAutoFillBackground(false);
    return;
  }
  QPalette p = widget->palette();
  p.setColor(QPalette::Window, BgrToQColor(s.background));
  p.setColor(QPalette::WindowText, BgrToQColor(s.letter));
  widget->setPalette(p);
  widget->setAutoFillBackground(true);
}

}  // namespace tivra
