#pragma once
// The option switches of the menus (check marks) that core operations read. The settings file
// sets them at start-up; the main window's menu items mirror them.
#include <QString>

namespace tivra {

struct EditorOptions {
  bool MImax2 = false;          // drop up to two leading line breaks of a cue text, and log it
  bool MIszokoz = false;        // drop a leading blank of a cue text on load
  bool MIBeolvas = false;       // do not bring the problem list forward after a load
  bool MIUresNe = false;        // do not save empty cues
  bool MIMentAt = false;        // overlap check before saving
  bool MIkettocsillag = false;  // delete "* *" cues on load
  bool MIuressortorles = false; // delete empty cues on load
  bool MIkottajel = false;      // delete mis-decoded note-sign cues on load
  bool MIbefkezd = false;       // "+ 0.010 mp" when timing from the video
  bool MICbki = false;          // no question when leaving
  bool MIremember = false;      // remember the last subtitle folder (flag position 17)
  QString ansiCodePage = QStringLiteral("windows-1250");  // the 8-bit page of "ANSI" files
};

}  // namespace tivra
