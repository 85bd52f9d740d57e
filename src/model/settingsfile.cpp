#include "model/settingsfile.h"

#include "model/configfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tivra {

namespace {

constexpr QFileDevice::Permissions kOwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kOwnerFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// Character at a 1-based position; positions past the end of a short line are blank.
QChar At(const QString& flags, int pos) {
  // Positions are 1-based, so position 1 is index 0; asking for position 5 of "T1" gives a blank
  // rather than an out-of-range access.
  return pos <= flags.size() ? flags.at(pos - 1) : QLatin1Char(' ');
}

bool On(const QString& flags, int pos) { return At(flags, pos) == QLatin1Char('1'); }

QString Span(const QString& flags, int from, int length) {
  // mid() returns what is left when the field runs past the end, and the padding keeps the width
  // fixed: Span("T1", 2, 2) gives "1 ".
  QString s = flags.mid(from - 1, length);
  return s.leftJustified(length, QLatin1Char(' '));
}

// A numeric field: all blank means "not set"; anything else must be a number.
enum class Num { Blank, Value, Bad };
Num NumberField(const QString& flags, int from, int length, int* value) {
  // A field " 7" or "7 " reads as 7, since the blanks are trimmed before conversion; a field that
  // is all blanks is Blank rather than Bad.
  const QString s = Span(flags, from, length);
  if (s.trimmed().isEmpty()) return Num::Blank;
  bool ok = false;
  const int v = s.trimmed().toInt(&ok);
  if (!ok) return Num::Bad;
  *value = v;
  return Num::Value;
}

// The positions of line 1 in the order the start-up applies them. Only a number can be
// unreadable; reading stops there, so what comes after it keeps its default.
constexpr int kApplyOrder[] = {1,  2,  5,  8,  21, 28, 30, 32, 7,  9,  10, 11, 12, 13,
                               17, 18, 19, 23, 27, 29, 31, 33, 34, 35, 36, 37, 38, 20};

const OptionSwitch* SwitchAt(int position) {
  for (const OptionSwitch& s : OptionSwitches())
    if (s.flagPosition == position) return &s;
  return nullptr;
}

// Applies line 1. Returns false at the first value that cannot be converted.
bool ApplyFlags(const QString& flags, PersonalSettings* s) {
  s->flags = flags;
  // Values already assigned stay in *s when a later number is Bad, so a line "T12ab" sets
  // colouring and threshold 12, then stops at position 5 with everything after it at its default.
  for (const int pos : kApplyOrder) {
    // The load, save and closing switches come from their one table.
    if (const OptionSwitch* sw = SwitchAt(pos)) {
      s->switches.*(sw->field) = On(flags, pos);
      continue;
    }
    const QChar c = At(flags, pos);
    int v = 0;
    switch (pos) {
      case 1: s->colouring = c == QLatin1Char('T'); break;
      case 2:
        switch (NumberField(flags, 2, 2, &v)) {
          case Num::Bad: return false;
          // A one-digit threshold such as "5 " reads as 5 and is raised to 10; "99" stays 99.
          case Num::Value: s->threshold = qBound(10, v, 99); break;
          case Num::Blank: break;
        }
        break;
      case 5:
        switch (NumberField(flags, 5, 2, &v)) {
          case Num::Bad: return false;
          case Num::Value: s->letterSize = v; break;
          case Num::Blank: break;
        }
        break;
      case 7:
        if (c == QLatin1Char('2')) s->layout = 2;
        else if (c == QLatin1Char('3')) s->layout = 3;
        break;
      case 8: s->textBoxSwitches = On(flags, 8); break;
      case 9: s->maximised = On(flags, 9); break;
      case 10:
        if (c == QLatin1Char('1')) s->readingSpeedMarks = 1;
        else if (c == QLatin1Char('2')) s->readingSpeedMarks = 2;
        break;
      case 11:
        // digitValue maps '1'..'3' to 1..3; any other character leaves autoSave unchanged.
        if (c >= QLatin1Char('1') && c <= QLatin1Char('3')) s->autoSave = c.digitValue();
        break;
      case 12: s->hideSplitters = On(flags, 12); break;
      case 13:
        switch (NumberField(flags, 13, 4, &v)) {
          case Num::Bad: return false;
          case Num::Value: s->subtitlePosition = qBound(1, v, 2000); break;
          case Num::Blank: break;
        }
        break;
      case 17: s->rememberFolder = On(flags, 17); break;
      case 18: s->colourTabs = On(flags, 18); break;
      case 23:
        // The width is taken only when it is a number; anything else is simply not applied.
        if (NumberField(flags, 23, 4, &v) == Num::Value && v > 0) s->windowWidth = v;
        break;
      case 27: s->clock = On(flags, 27); break;
      case 32:
        if (c == QLatin1Char('1')) s->language = 1;
        else if (c == QLatin1Char('2')) s->language = 2;
        break;
      case 33: s->ownColours = On(flags, 33); break;
      case 34: s->hidePause = On(flags, 34); break;
      case 35: s->hideDuration = On(flags, 35); break;
      case 36:
        // Only a code found in CharsetItems is taken; the blank code is found at index 0, which is
        // what "Default" is.
        if (c != QLatin1Char('0') && CharsetItemIndex(c) >= 0) s->charsetCode = c;
        break;
      case 37: s->hideStyleBar = On(flags, 37); break;
      case 38: s->mediaInfoExtraOff = On(flags, 38); break;
      default: break;
    }
  }
  return true;
}

}  // namespace

QStringList SplitSettingsLines(const QByteArray& content) {
  QString text = QString::fromUtf8(content);
  // The byte-order mark is dropped first so it does not become part of the flag string.
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  // CR LF is folded before lone CR; the other order would turn each CR LF into two breaks and an
  // extra empty line.
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  if (text.isEmpty()) return {};
  // Only one final break is dropped: "a\r\nb\r\n" gives two lines, while "a\n\n" gives "a" and an
  // empty second line.
  if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  return text.split(QLatin1Char('\n'));
}

SettingsReadResult ParseSettingsLines(const QStringList& lines, const PersonalSettings& defaults) {
  SettingsReadResult r;
  r.settings = defaults;
  r.lines = lines;
  // An empty file yields no lines and lands here too; the lines are cleared so the close-time
  // update starts from nothing.
  if (lines.isEmpty() || lines.size() > 4) {
    r.status = SettingsStatus::BadLines;
    r.messagePair = 85;
    r.lines.clear();
    return r;
  }
  r.status = SettingsStatus::Read;
  const QString l1 = lines.value(0), l2 = lines.value(1), l3 = lines.value(2), l4 = lines.value(3);
  auto bad = [&r]() {
    r.status = SettingsStatus::BadValue;
    r.messagePair = 86;
    return r;
  };
  if (!l2.isEmpty() && !l3.isEmpty()) {
    quint32 bg = 0, fg = 0;
    if (!ColorTextToBgr(l2, &bg) || !ColorTextToBgr(l3, &fg)) return bad();
    r.settings.hasColours = true;
    r.settings.background = bg;
    r.settings.letter = fg;
  }
  // A language line without '#' holds no pair and leaves the default languages in place, as does a
  // line whose pairs all have blank codes.
  if (l4.contains(QLatin1Char('#'))) {
    const QList<OnlineLanguage> langs = ParseOnlineLanguageLine(l4);
    if (!langs.isEmpty()) r.settings.onlineLanguages = langs;
  }
  if (!l1.isEmpty() && !ApplyFlags(l1, &r.settings)) return bad();
  return r;
}

SettingsReadResult LoadPersonalSettings(const QString& configDir, const PersonalSettings& defaults) {
  const QString path = QDir(configDir).filePath(QStringLiteral("Settings.ini"));
  QFile f(path);
  // A missing or unreadable file returns status Missing with the defaults and no lines, and
  // nothing is deleted.
  if (!f.exists() || !f.open(QIODevice::ReadOnly)) {
    SettingsReadResult r;
    r.settings = defaults;
    return r;
  }
  // The file is a handful of short lines; anything far larger is not ours.
  const QByteArray content = f.read(1 << 20);
  f.close();
  SettingsReadResult r = ParseSettingsLines(SplitSettingsLines(content), defaults);
  if (r.status == SettingsStatus::BadLines) {
    // Only a wrong line count removes the files; a bad value keeps them so what was read before it
    // still applies.
    QFile::remove(path);
    QFile::remove(QDir(configDir).filePath(QStringLiteral("Directory.dat")));
  }
  return r;
}

bool ColorTextToBgr(const QString& text, quint32* bgr) {
  const QString t = text.trimmed();
  bool ok = false;
  qulonglong v = 0;
  if (t.startsWith(QLatin1Char('$'))) {
    // A '$' text carries one to eight hex digits, so "$" alone and anything longer than
    // "$00BBGGRR" fail; "$00FF8000" gives 0xFF8000.
    if (t.size() < 2 || t.size() > 9) return false;
    v = t.mid(1).toULongLong(&ok, 16);
  } else {
    v = t.toULongLong(&ok, 10);
  }
  // Only plain colours: values with a high byte name system colours, which are not ours to store.
  if (!ok || v > 0xFFFFFF) return false;
  *bgr = quint32(v);
  return true;
}

QString BgrToColorText(quint32 bgr) {
  // The value is cut to 24 bits and padded to eight upper-case digits, so 0xFF8000 becomes
  // "$00FF8000", which ColorTextToBgr reads back unchanged.
  return QLatin1Char('$') + QString::number(bgr & 0xFFFFFF, 16).toUpper().rightJustified(8, QLatin1Char('0'));
}

QList<OnlineLanguage> ParseOnlineLanguageLine(const QString& line) {
  const QStringList parts = line.split(QLatin1Char('#'));
  QList<OnlineLanguage> out;
  // Parts are taken in pairs and a trailing code without a name is dropped: "hun#Hungarian#eng"
  // gives one language. A pair with a blank code is skipped and does not count toward the limit of
  // five; names are kept untrimmed.
  for (int i = 0; i + 1 < parts.size() && out.size() < kMaxOnlineLanguages; i += 2) {
    if (parts.at(i).trimmed().isEmpty()) continue;
    out.append({parts.at(i).trimmed(), parts.at(i + 1)});
  }
  return out;
}

QString OnlineLanguageLine(const QList<OnlineLanguage>& languages) {
  QStringList parts;
  // Languages beyond the fifth are not written, matching the limit the parser keeps.
  for (const OnlineLanguage& l : languages.mid(0, kMaxOnlineLanguages)) parts << l.code << l.name;
  return parts.join(QLatin1Char('#'));
}

QString OnlineLanguageCodes(const QList<OnlineLanguage>& languages) {
  QStringList codes;
  for (const OnlineLanguage& l : languages) codes << l.code;
  return codes.join(QLatin1Char(','));
}

int DefaultLanguageForCountry(const QString& countryCode) {
  const QString c = countryCode.toLower();
  // Matching ignores case; every other code, the empty one included, gives 2.
  return (c == QLatin1String("hu") || c == QLatin1String("hun")) ? 1 : 2;
}

bool IsOnlineLanguageCode(const QString& code) {
  // The codes the online service knows: ISO 639-2 bibliographic codes plus its own five.
  static const QString kCodes = QStringLiteral(
      "aar abk ace ach ada ady afa afh afr ain aka akk alb ale alg alt amh ang apa ara arc arg arm arn arp art arw "
      "asm ast ath aus ava ave awa aym aze bad bai bak bal bam ban baq bas bat bej bel bem ben ber bho bih bik bin "
      "bis bla bnt bos bra bre btk bua bug bul bur byn cad cai car cat cau ceb cel cha chb che chg chi chk chm chn "
      "cho chp chr chu chv chy cmc cop cor cos cpe cpf cpp cre crh crp csb cus cze dak dan dar day del den dgr din "
      "div doi dra dua dum dut dyu dzo efi egy eka elx eng enm epo est ewe ewo fan fao fat fij fil fin fiu fon fre "
      "frm fro fry ful fur gaa gay gba gem geo ger gez gil gla gle glg glv gmh goh gon gor got grb grc ell grn guj "
      "gwi hai hat hau haw heb her hil him hin hit hmn hmo hrv hun hup iba ibo ice ido iii ijo iku ile ilo ina inc "
      "ind ine inh ipk ira iro ita jav jpn jpr jrb kaa kab kac kal kam kan kar kas kau kaw kaz kbd kha khi khm kho "
      "kik kin kir kmb kok kom kon kor kos kpe krc kro kru kua kum kur kut lad lah lam lao lat lav lez lim lin lit "
      "lol loz ltz lua lub lug lui lun luo lus mac mad mag mah mai mak mal man mao map mar mas may mdf mdr men mga "
      "mic min mis mkh mlg mlt mnc mni mno moh mol mon mos mwl mul mun mus mwr myn myv nah nai nap nau nav nbl nde "
      "ndo nds nep new nia nic niu nno nob nog non nor nso nub nwc nya nym nyn nyo nzi oci oji ori orm osa oss ota "
      "oto paa pag pal pam pan pap pau peo per phi phn pli pol pon por pra pro pus que raj rap rar roa roh rom run "
      "rup rus sad sag sah sai sal sam san sas sat scc scn sco sel sem sga sgn shn sid sin sio sit sla slo slv sma "
      "sme smi smj smn smo sms sna snd snk sog som son sot spa srd srr ssa ssw suk sun sus sux swa swe syr tah tai "
      "tam tat tel tem ter tet tgk tgl tha tib tig tir tiv tkl tlh tli tmh tog ton tpi tsi tsn tso tuk tum tup tur "
      "tut tvl twi tyv udm uga uig ukr umb und urd uzb vai ven vie vol vot wak wal war was wel wen wln wol xal xho "
      "yao yap yid yor ypk zap zen zha znd zul zun rum pob mne zht zhe");
  // The lookup is a case-insensitive substring search in the space-separated list, so the length
  // must be exactly three.
  return code.size() == 3 && kCodes.contains(code.toLower());
}

QList<OnlineLanguage> DefaultOnlineLanguages(const QString& languageCode, const QString& languageName) {
  const OnlineLanguage english{QStringLiteral("eng"), QStringLiteral("English")};
  const QString code = languageCode.toLower();
  // English is always present; an empty, unknown or English code yields English alone, while "hun"
  // with "Hungarian" yields Hungarian first, then English.
  if (code.isEmpty() || code == english.code || !IsOnlineLanguageCode(code)) return {english};
  return {{code, languageName}, english};
}

const QList<CharsetItem>& CharsetItems() {
  // The position in this list is the item index CharsetItemIndex returns, so reordering changes
  // every index derived from it.
  static const QList<CharsetItem> kItems{
      {"Default", ' ', 1},  {"Ansi", '1', 0},      {"Russian", '2', 204}, {"EastEurope", '3', 238},
      {"Baltic", '4', 186}, {"Thai", '5', 222},    {"Turkish", '6', 162}, {"Hebrew", '7', 177},
      {"Greek", '8', 161},  {"Arabic", '9', 178},  {"Chinese", 'A', 136}, {"GB2312", 'B', 134},
      {"Hangeul", 'C', 129}, {"Johab", 'D', 130},  {"Mac", 'E', 77},      {"OEM", 'F', 255},
      {"Shiftjis", 'G', 128}, {"Symbol", 'H', 2}};
  return kItems;
}

int CharsetItemIndex(QChar code) {
  const QList<CharsetItem>& items = CharsetItems();
  for (int i = 0; i < items.size(); ++i) {
    if (QLatin1Char(items[i].code) == code) return i;
  }
  return -1;
}

QString FlagLine(const PersonalSettings& s) {
  // Every position starts blank, and the helpers only ever write non-blank values, so an unset
  // value stays a blank that ApplyFlags reads back as its default.
  QString line(kFlagPositions, QLatin1Char(' '));
  auto on = [&line](int pos, bool value) {
    if (value) line[pos - 1] = QLatin1Char('1');
  };
  // Out-of-range values are left out instead of clamped: a threshold of 7 writes nothing, a letter
  // size of 8 writes "08" at positions 5-6.
  auto number = [&line](int pos, int width, int value, int low, int high) {
    if (value < low || value > high) return;
    const QString digits = QString::number(value).rightJustified(width, QLatin1Char('0'));
    if (digits.size() == width) line.replace(pos - 1, width, digits);
  };
  if (s.colouring) line[0] = QLatin1Char('T');
  number(2, 2, s.threshold, 10, 99);
  number(5, 2, s.letterSize, 1, 99);
  if (s.layout == 2 || s.layout == 3) line[6] = QChar(u'0' + s.layout);
  on(8, s.textBoxSwitches);
  on(9, s.maximised);
  if (s.readingSpeedMarks == 1 || s.readingSpeedMarks == 2) line[9] = QChar(u'0' + s.readingSpeedMarks);
  if (s.autoSave >= 1 && s.autoSave <= 3) line[10] = QChar(u'0' + s.autoSave);
  on(12, s.hideSplitters);
  number(13, 4, s.subtitlePosition, 1, 2000);
  on(17, s.rememberFolder);
  on(18, s.colourTabs);
  for (const OptionSwitch& sw : OptionSwitches())
    if (sw.flagPosition != 0) on(sw.flagPosition, s.switches.*(sw.field));
  // Full screen and a remembered width exclude each other.
  if (!s.maximised) number(23, 4, s.windowWidth, 1, 9999);
  on(27, s.clock);
  if (s.language == 1 || s.language == 2) line[31] = QChar(u'0' + s.language);
  on(33, s.ownColours);
  on(34, s.hidePause);
  on(35, s.hideDuration);
  // Index 0 is the blank "Default" code, already what the line holds, so only a real character set
  // is written.
  if (s.charsetCode != QLatin1Char('0') && CharsetItemIndex(s.charsetCode) > 0) line[35] = s.charsetCode;
  on(37, s.hideStyleBar);
  on(38, s.mediaInfoExtraOff);
  return line;
}

QStringList SettingsLinesForClose(QStringList lines, bool charsetChanged, QChar charsetCode, bool languagesChanged,
                                  const QList<OnlineLanguage>& languages) {
  while (lines.size() < 4) lines.append(QString());
  // Missing lines are added as empty strings and extras cut, so the result always has four lines.
  lines = lines.mid(0, 4);
  if (charsetChanged) {
    QString l1 = lines[0];
    // The line is padded with blanks so that index 35 (position 36) exists even when the stored
    // line was shorter or empty.
    if (l1.size() < 36) l1 = l1.leftJustified(36, QLatin1Char(' '));
    l1[35] = charsetCode;
    lines[0] = l1;
  }
  if (languagesChanged) lines[3] = OnlineLanguageLine(languages);
  return lines;
}

bool EnsurePrivateFolder(const QString& folder) {
  QDir dir(folder);
  if (!dir.exists() && !QDir().mkpath(folder)) return false;
  // Permissions are set on the last folder level even when it already existed; parents created by
  // mkpath keep their default access.
  return QFile::setPermissions(folder, kOwnerFolder);
}

bool WriteSettingsFile(const QString& path, const QStringList& lines) {
  if (!EnsurePrivateFolder(QFileInfo(path).absolutePath())) return false;
  QByteArray out;
  // Each line, the last included, ends with CR LF, which SplitSettingsLines reads back as the same
  // lines.
  for (const QString& l : lines) out += l.toUtf8() + "\r\n";
  // The owner-only permissions are applied after the content is written, and a failure of either
  // step returns false.
  return WriteConfigFile(path, out) && QFile::setPermissions(path, kOwnerFile);
}

}  // namespace tivra
