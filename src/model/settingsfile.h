#pragma once
// The personal settings file Settings.ini: four lines (a 38-position flag string, the background
// and letter colours as "$00BBGGRR" texts, the default online languages as code#name pairs).
// Reading turns it into one PersonalSettings object that the start-up and later features read;
// the close-time update rewrites only the display character set and the language line.
#include <QList>
#include <QString>
#include <QStringList>

#include "model/options.h"

namespace tivra {

inline constexpr int kFlagPositions = 38;
inline constexpr int kMaxOnlineLanguages = 5;

struct OnlineLanguage {
  QString code;  // ISO 639-2, e.g. "hun"
  QString name;  // e.g. "Hungarian"
  bool operator==(const OnlineLanguage&) const = default;
};

// Every position of the flag string, decoded. -1 / 0 / false / blank mean "not set".
struct PersonalSettings {
  QString flags;              // line 1 as read
  bool colouring = false;     // 1 "T": colour long lines and cues with more than two lines
  int threshold = -1;         // 2-3: SEbetu, clamped to 10..99
  int letterSize = -1;        // 5-6: SEf, letter size under the video
  int layout = 0;             // 7: 0 basic, 2 translator, 3 third view
  bool textBoxSwitches = false;   // 8
  bool maximised = false;         // 9
  int readingSpeedMarks = 0;      // 10: 1 MI40ms, 2 MI50ms
  int autoSave = 0;               // 11: 1, 2, 3 = every 5, 10, 15 minutes
  bool hideSplitters = false;     // 12 MIcsikok
  int subtitlePosition = -1;      // 13-16: TBfilm 1..2000
  bool rememberFolder = false;    // 17
  bool colourTabs = false;        // 18 MIfulek
  // 19 MIbefkezd, 20 MIkodlap, 21 MIszokoz, 28 MImax2, 29 MICbki, 30 MIBeolvas, 31 MIUresNe: the switches of
  // OptionSwitches() that the file keeps; the others stay off.
  EditorOptions switches;
  int windowWidth = -1;           // 23-26
  bool clock = false;             // 27 MIora
  int language = 0;               // 32: 1 Hungarian, 2 English, 0 = the default language
  bool ownColours = false;        // 33
  bool hidePause = false;         // 34
  bool hideDuration = false;      // 35
  QChar charsetCode = QLatin1Char(' ');  // 36, blank = "Default"
  bool hideStyleBar = false;      // 37
  bool mediaInfoExtraOff = false; // 38

  bool hasColours = false;        // lines 2 and 3 both held a colour
  quint32 background = 0;         // 0x00BBGGRR
  quint32 letter = 0;
  QList<OnlineLanguage> onlineLanguages;
};

enum class SettingsStatus {
  Missing,   // no file: defaults
  Read,      // read and applied
  BadLines,  // 0 or more than 4 lines: the file and Directory.dat were deleted (message pair 85)
  BadValue,  // a value could not be converted: what came before it applies (message pair 86)
};

struct SettingsReadResult {
  SettingsStatus status = SettingsStatus::Missing;
  int messagePair = 0;  // 85, 86 or 0
  PersonalSettings settings;
  QStringList lines;    // the lines as read, for the close-time update
};

// Splits a file's content into lines the way a text-list load does (CR LF, LF or CR; a final line
// break does not start another line).
QStringList SplitSettingsLines(const QByteArray& content);

// Applies the lines over `defaults` in the order the start-up applies them.
SettingsReadResult ParseSettingsLines(const QStringList& lines, const PersonalSettings& defaults);

// The whole start-up flow on a configuration folder: reads Settings.ini, deletes it and
// Directory.dat when its line count is wrong.
SettingsReadResult LoadPersonalSettings(const QString& configDir, const PersonalSettings& defaults);

// Colour texts: "$00BBGGRR" (or a decimal number) <-> 0x00BBGGRR.
bool ColorTextToBgr(const QString& text, quint32* bgr);
QString BgrToColorText(quint32 bgr);

// Language line: "hun#Hungarian#eng#English", at most five pairs.
QList<OnlineLanguage> ParseOnlineLanguageLine(const QString& line);
QString OnlineLanguageLine(const QList<OnlineLanguage>& languages);
QString OnlineLanguageCodes(const QList<OnlineLanguage>& languages);  // "hun,eng"

// Defaults: interface language from the user's country (two- or three-letter code), online
// languages from the user's language (ISO 639-2 code and English name).
int DefaultLanguageForCountry(const QString& countryCode);
QList<OnlineLanguage> DefaultOnlineLanguages(const QString& languageCode, const QString& languageName);
bool IsOnlineLanguageCode(const QString& code);

// Display character sets of the grid and the text boxes, in item order.
struct CharsetItem {
  const char* name;
  char code;  // ' ' for "Default"
  int charset;
};
const QList<CharsetItem>& CharsetItems();
int CharsetItemIndex(QChar code);  // -1 when unknown

// Line 1 as the own-settings dialog writes it: 38 positions, "1" for a ticked box, a blank for
// one that is not, numbers zero-padded to their fields. The reverse of what the start-up reads:
// ParseSettingsLines({line}, {}) gives the same settings back. A value that does not fit its
// field (a window wider than 9999 pixels) is left out rather than cut.
QString FlagLine(const PersonalSettings& s);

// The close-time update: line 1 padded to 36 with the character-set code at 36 when it changed,
// line 4 rebuilt when the languages changed; always four lines.
QStringList SettingsLinesForClose(QStringList lines, bool charsetChanged, QChar charsetCode, bool languagesChanged,
                                  const QList<OnlineLanguage>& languages);

// Writes the lines with CR LF atomically into an owner-only file, creating an owner-only folder.
bool WriteSettingsFile(const QString& path, const QStringList& lines);

// Creates the folder (and its parents) with owner-only access on the last level.
bool EnsurePrivateFolder(const QString& folder);

}  // namespace tivra
