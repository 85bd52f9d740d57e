#pragma once
// The option switches of the menus (check marks) that core operations read. The settings file
// sets them at start-up; the main window's menu items mirror them.
#include <QString>
#include <vector>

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
  bool MIkodlap = false;        // guess the code page of 8-bit files without a mark
  QString ansiCodePage = QStringLiteral("windows-1250");  // the 8-bit page of "ANSI" files
};

// One on/off switch of the load, save and closing behaviour: the menu item that shows it, where
// Settings.ini keeps it (1-based position of line 1, 0 when the file does not keep it), its
// caption number, and the field the core reads. The menu items, the start-up reading and
// tivra-cli's --option NAME all loop over this one table.
struct OptionSwitch {
  const char* name;  // object name of the menu item, and the name tivra-cli takes
  int flagPosition;
  int caption;
  bool EditorOptions::*field;
};

// In the order the start-up applies the stored ones.
inline const std::vector<OptionSwitch>& OptionSwitches() {
  static const std::vector<OptionSwitch> table{
      {"MIszokoz", 21, 157, &EditorOptions::MIszokoz},
      {"MImax2", 28, 145, &EditorOptions::MImax2},
      {"MIBeolvas", 30, 138, &EditorOptions::MIBeolvas},
      {"MIbefkezd", 19, 0, &EditorOptions::MIbefkezd},  // its caption is the player's
      {"MICbki", 29, 158, &EditorOptions::MICbki},
      {"MIUresNe", 31, 146, &EditorOptions::MIUresNe},
      {"MIMentAt", 0, 147, &EditorOptions::MIMentAt},
      {"MIkettocsillag", 0, 175, &EditorOptions::MIkettocsillag},
      {"MIuressortorles", 0, 176, &EditorOptions::MIuressortorles},
      {"MIkottajel", 0, 177, &EditorOptions::MIkottajel},
      // Position 20 was always written blank, so files written before this switch keep it off.
      {"MIkodlap", 20, 178, &EditorOptions::MIkodlap},
  };
  return table;
}

inline const OptionSwitch* FindOptionSwitch(const QString& name) {
  for (const OptionSwitch& s : OptionSwitches())
    if (name == QLatin1String(s.name)) return &s;
  return nullptr;
}

}  // namespace tivra
