/*
 * Checks reading and writing of the personal settings file and the start-up helpers around it. The
 * file has four lines, a fixed-position flag line, two colour lines and a line of online language
 * pairs; ParseSettingsLines applies them over the given defaults and reports a status and a
 * message pair number, while FlagLine and SettingsLinesForClose write lines back.
 * LoadPersonalSettings and WriteSettingsFile handle the file on disk, including deleting files
 * when the line count is wrong and keeping permissions private. Further tests cover colour text,
 * language defaults, charsets, the command line, start-up file kinds, screen classes and the
 * configuration folder.
 */
#include <QtTest>

#include "model/configfolder.h"
#include "model/settingsfile.h"
#include "model/startup.h"

using namespace tivra;

namespace {

// A flag line with the given characters at 1-based positions, blanks elsewhere, 38 long.
QString Flags(const QList<QPair<int, QString>>& at) {
  // replace at pos - 1 turns the 1-based position into an index: {2, "40"} puts '4' at index 1 and
  // '0' at index 2.
  QString s(kFlagPositions, QLatin1Char(' '));
  for (const auto& [pos, text] : at) s.replace(pos - 1, text.size(), text);
  return s;
}

// On a failed open QVERIFY returns from this helper only; the failure is still recorded for the
// test.
void WriteRaw(const QString& path, const QByteArray& content) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(content);
}

}  // namespace

class SettingsFileTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void fullFile() {
    // Positions used: 1 colouring, 2 to 3 threshold, 5 to 6 letter size, 7 layout, 10
    // reading-speed marks, 11 autosave, 13 to 16 subtitle position, 23 to 26 window width, 32
    // language, 36 charset code; the remaining ones are flags and switches.
    const QString l1 = Flags({{1, "T"}, {2, "40"}, {5, "09"}, {7, "2"}, {10, "2"}, {11, "3"}, {13, "0150"},
                              {21, "1"}, {23, "0900"}, {28, "1"}, {30, "1"}, {31, "1"}, {32, "2"}, {33, "1"},
                              {34, "1"}, {36, "3"}, {38, "1"}});
    const SettingsReadResult r = ParseSettingsLines(
        {l1, "$00986A1F", "$0080FFF", "hun#Hungarian#eng#English"}, PersonalSettings());
    QCOMPARE(r.status, SettingsStatus::Read);
    QCOMPARE(r.messagePair, 0);
    const PersonalSettings& s = r.settings;
    QVERIFY(s.colouring);
    QCOMPARE(s.threshold, 40);
    QCOMPARE(s.letterSize, 9);
    QCOMPARE(s.layout, 2);
    QCOMPARE(s.readingSpeedMarks, 2);
    QCOMPARE(s.autoSave, 3);
    QCOMPARE(s.subtitlePosition, 150);
    QVERIFY(s.switches.MIszokoz && s.switches.MImax2 && s.switches.MIBeolvas && s.switches.MIUresNe);
    QVERIFY(s.ownColours && s.hidePause);
    QVERIFY(!s.hideDuration && !s.switches.MICbki && !s.maximised && !s.hideStyleBar);
    QVERIFY(s.mediaInfoExtraOff);
    QCOMPARE(s.windowWidth, 900);
    QCOMPARE(s.language, 2);
    QCOMPARE(s.charsetCode, QChar('3'));
    QVERIFY(s.hasColours);
    QCOMPARE(s.background, 0x986A1Fu);
    QCOMPARE(s.letter, 0x80FFFu);
    const QList<OnlineLanguage> langs{{"hun", "Hungarian"}, {"eng", "English"}};
    QCOMPARE(s.onlineLanguages, langs);
  }

  // What the own-settings dialog writes reads back as the same settings, position by position.
  void flagLineRoundTrip() {
    const QString l1 = Flags({{1, "T"}, {2, "40"}, {5, "08"}, {7, "3"}, {8, "1"}, {10, "1"}, {11, "2"},
                              {12, "1"}, {13, "0200"}, {17, "1"}, {18, "1"}, {19, "1"}, {21, "1"}, {23, "0900"},
                              {27, "1"}, {28, "1"}, {29, "1"}, {30, "1"}, {31, "1"}, {32, "1"}, {33, "1"},
                              {34, "1"}, {35, "1"}, {36, "G"}, {37, "1"}, {38, "1"}});
    const PersonalSettings s = ParseSettingsLines({l1}, PersonalSettings()).settings;
    // FlagLine rebuilds the line from the parsed settings, so any position written differently
    // from how it is read breaks the equality.
    QCOMPARE(FlagLine(s), l1.leftJustified(kFlagPositions, ' '));
    // Only the threshold: a blank, "40", blanks up to position 38.
    PersonalSettings only;
    only.threshold = 40;
    QCOMPARE(FlagLine(only), QString(" 40") + QString(35, ' '));
    // Full screen wins over a width; a width the field cannot hold is not remembered.
    PersonalSettings wide;
    wide.windowWidth = 12000;
    // mid(22, 4) is positions 23 to 26, the width field; 12000 needs five digits, so it stays
    // blank.
    QCOMPARE(FlagLine(wide).mid(22, 4), QString("    "));
    wide.windowWidth = 1200;
    QCOMPARE(FlagLine(wide).mid(22, 4), QString("1200"));
    wide.maximised = true;
    // Maximised blanks the width even when it fits, and writes '1' at index 8, position 9.
    QCOMPARE(FlagLine(wide).mid(22, 4), QString("    "));
    QCOMPARE(FlagLine(wide).at(8), QChar('1'));
  }

  // Every switch the file keeps reads its own position and nothing else; the session switches
  // (position 0) are never set from the file.
  void eachStoredSwitchReadsItsPosition() {
    for (const OptionSwitch& row : OptionSwitches()) {
      // Position 0 marks a session switch with no place in the file; it is skipped here and must
      // stay false when reading.
      if (row.flagPosition == 0) continue;
      const PersonalSettings s =
          ParseSettingsLines({Flags({{row.flagPosition, "1"}})}, PersonalSettings()).settings;
      for (const OptionSwitch& other : OptionSwitches())
        QVERIFY2(s.switches.*(other.field) == (&other == &row), row.name);
    }
    // A line of all '1' sets every stored switch and none of the session ones.
    const PersonalSettings all = ParseSettingsLines({QString(kFlagPositions, '1')}, PersonalSettings()).settings;
    for (const OptionSwitch& row : OptionSwitches())
      QVERIFY2(all.switches.*(row.field) == (row.flagPosition != 0), row.name);
  }

  void blanksKeepDefaults() {
    PersonalSettings defaults;
    defaults.onlineLanguages = {{"eng", "English"}};
    // Four lines with an empty flag line apply only the colours and the languages.
    SettingsReadResult r = ParseSettingsLines({"", "$000000FF", "$00FFFFFF", "ger#German"}, defaults);
    QCOMPARE(r.status, SettingsStatus::Read);
    QCOMPARE(r.settings.threshold, -1);
    QCOMPARE(r.settings.language, 0);
    QCOMPARE(r.settings.background, 0xFFu);
    QCOMPARE(r.settings.onlineLanguages.size(), 1);
    QCOMPARE(r.settings.onlineLanguages.first().code, QStringLiteral("ger"));
    // A short flag line: the missing positions are blank; a line 4 without "#" keeps the defaults.
    r = ParseSettingsLines({"  ", "", "", "nothing"}, defaults);
    QCOMPARE(r.settings.threshold, -1);
    QCOMPARE(r.settings.onlineLanguages, defaults.onlineLanguages);
    QVERIFY(!r.settings.hasColours);
    // Only one colour given: none is applied, and that is not an error.
    r = ParseSettingsLines({Flags({{2, "05"}}), "$000000FF"}, defaults);
    QCOMPARE(r.status, SettingsStatus::Read);
    QVERIFY(!r.settings.hasColours);
    // "05" comes back as 10: a value under the range is raised to its lower end.
    QCOMPARE(r.settings.threshold, 10);  // the threshold box holds 10..99
    // A width that is not a number is simply not applied; "0" at 36 keeps the default set.
    r = ParseSettingsLines({Flags({{23, "12ab"}, {36, "0"}, {28, "1"}})}, defaults);
    QCOMPARE(r.status, SettingsStatus::Read);
    QCOMPARE(r.settings.windowWidth, -1);
    QCOMPARE(r.settings.charsetCode, QChar(' '));
    QVERIFY(r.settings.switches.MImax2);
  }

  void badValues_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("threshold");  // what came before the fault is applied
    QTest::addColumn<bool>("max2");      // position 28 comes after every number but the position
    QTest::addColumn<bool>("languages"); // line 4 is read after the colours
    const QString max2 = Flags({{2, "45"}, {28, "1"}});
    QTest::newRow("colour text") << QStringList{max2, "$00ZZ0000", "$000000FF", "hun#Hungarian"} << -1 << false
                                 << false;
    QTest::newRow("system colour") << QStringList{max2, "$FF000000", "$000000FF"} << -1 << false << false;
    QTest::newRow("threshold") << QStringList{Flags({{2, "4x"}, {28, "1"}}), "", "", "hun#Hungarian"} << -1 << false
                               << true;
    // A bad letter size keeps the threshold read before it; a bad position still keeps the switch
    // at 28, which is read earlier.
    QTest::newRow("letter size") << QStringList{Flags({{2, "45"}, {5, "a1"}, {28, "1"}})} << 45 << false << false;
    QTest::newRow("position") << QStringList{Flags({{2, "45"}, {13, "12x4"}, {28, "1"}})} << 45 << true << false;
  }
  void badValues() {
    QFETCH(QStringList, lines);
    QFETCH(int, threshold);
    QFETCH(bool, max2);
    QFETCH(bool, languages);
    const SettingsReadResult r = ParseSettingsLines(lines, PersonalSettings());
    QCOMPARE(r.status, SettingsStatus::BadValue);
    // Every bad value gives BadValue with message pair 86.
    QCOMPARE(r.messagePair, 86);
    QCOMPARE(r.settings.threshold, threshold);
    QCOMPARE(r.settings.switches.MImax2, max2);
    QCOMPARE(!r.settings.onlineLanguages.isEmpty(), languages);
  }

  void wrongLineCountDeletesFiles_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("five lines") << QByteArray("a\r\nb\r\nc\r\nd\r\ne\r\n");
  }
  // A file with other than four lines gives BadLines with pair 85 and the defaults unchanged;
  // Settings.ini and Directory.dat are deleted, BookMark.dat is kept.
  void wrongLineCountDeletesFiles() {
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    WriteRaw(dir.filePath("Settings.ini"), content);
    WriteRaw(dir.filePath("Directory.dat"), "recent");
    WriteRaw(dir.filePath("BookMark.dat"), "marks");
    PersonalSettings defaults;
    defaults.language = 1;
    const SettingsReadResult r = LoadPersonalSettings(dir.path(), defaults);
    QCOMPARE(r.status, SettingsStatus::BadLines);
    QCOMPARE(r.messagePair, 85);
    QCOMPARE(r.settings.language, 1);
    QVERIFY(!QFile::exists(dir.filePath("Settings.ini")));
    QVERIFY(!QFile::exists(dir.filePath("Directory.dat")));
    QVERIFY(QFile::exists(dir.filePath("BookMark.dat")));
  }

  void loadFromDisk() {
    QTemporaryDir dir;
    // A folder with no settings file gives Missing.
    QCOMPARE(LoadPersonalSettings(dir.path(), PersonalSettings()).status, SettingsStatus::Missing);
    // Four lines with a final line break, LF only: still four lines.
    WriteRaw(dir.filePath("Settings.ini"), Flags({{2, "50"}}).toUtf8() + "\n\n\neng#English\n");
    const SettingsReadResult r = LoadPersonalSettings(dir.path(), PersonalSettings());
    QCOMPARE(r.status, SettingsStatus::Read);
    QCOMPARE(r.settings.threshold, 50);
    // lines keeps the lines as read, the empty middle ones included.
    QCOMPARE(r.lines.size(), 4);
  }

  void closeUpdate() {
    // A short line 1 is padded to 36 with the code at 36; its other characters stay.
    QStringList lines = SettingsLinesForClose({" 40", "", ""}, true, QChar('B'), false, {});
    // Three lines in come back as four.
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[0].size(), 36);
    QVERIFY(lines[0].startsWith(QLatin1String(" 40 ")));
    QCOMPARE(lines[0].at(35), QChar('B'));
    // A full line keeps its length; the language line is rebuilt only when asked for.
    const QString full = Flags({{28, "1"}, {36, "3"}, {38, "1"}});
    lines = SettingsLinesForClose({full, "$00000000", "$00FFFFFF", "hun#Hungarian"}, true, QChar(' '), true,
                                  {{"ger", "German"}, {"eng", "English"}});
    // A 38-long line keeps positions 37 and 38; only index 35, position 36, takes the new code.
    QCOMPARE(lines[0].size(), 38);
    QCOMPARE(lines[0].at(35), QChar(' '));
    QCOMPARE(lines[0].at(27), QChar('1'));
    QCOMPARE(lines[0].at(37), QChar('1'));
    QCOMPARE(lines[1], QStringLiteral("$00000000"));
    QCOMPARE(lines[3], QStringLiteral("ger#German#eng#English"));
    // With the second argument false no code is written and the line stays as it was, '3' at 36
    // included.
    lines = SettingsLinesForClose({full, "", "", "hun#Hungarian"}, false, QChar('9'), false, {});
    QCOMPARE(lines[0], full);
    QCOMPARE(lines[3], QStringLiteral("hun#Hungarian"));
  }

  void writeIsPrivateAndReadable() {
    QTemporaryDir dir;
    const QString folder = dir.filePath("Tivra/conf");
    const QString path = folder + "/Settings.ini";
    // The folder does not exist yet; the write creates it and ends every line with CR LF.
    QVERIFY(WriteSettingsFile(path, {"x", "", "", "eng#English"}));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("x\r\n\r\n\r\neng#English\r\n"));
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteGroup | QFileDevice::WriteOther |
                                            QFileDevice::ExeGroup | QFileDevice::ExeOther;
    // Neither the file nor the created folder may have any group or other bits, and the owner must
    // read and write the file.
    QCOMPARE(QFile::permissions(path) & others, QFileDevice::Permissions());
    QVERIFY(QFile::permissions(path).testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QCOMPARE(QFile::permissions(folder) & others, QFileDevice::Permissions());
    // Rewriting replaces the file as a whole.
    QVERIFY(WriteSettingsFile(path, {"y"}));
    // The file read back now holds a single line, so nothing of the four-line content is left.
    QCOMPARE(SplitSettingsLines([&] { QFile g(path); g.open(QIODevice::ReadOnly); return g.readAll(); }()),
             QStringList{"y"});
  }

  void colours() {
    const QList<QPair<QString, quint32>> good{
        {"$00986A1F", 0x986A1F}, {"$0080FFF", 0x80FFF}, {"$000000FF", 0xFF}, {"255", 255}, {"$0", 0}};
    for (const auto& [text, value] : good) {
      quint32 v = 1;
      QVERIFY2(ColorTextToBgr(text, &v), qPrintable(text));
      QCOMPARE(v, value);
    }
    // Rejected are empty text, a bare $, words, nine digits, a nonzero top byte, a negative number
    // and non-hex digits.
    for (const char* bad : {"", "$", "red", "$1000000FF", "$FF000000", "-1", "$00GG0000"}) {
      quint32 v = 0;
      QVERIFY2(!ColorTextToBgr(QString::fromLatin1(bad), &v), bad);
    }
    // Writing pads the value to eight hex digits after $.
    QCOMPARE(BgrToColorText(0xFF), QStringLiteral("$000000FF"));
    QCOMPARE(BgrToColorText(0x986A1F), QStringLiteral("$00986A1F"));
  }

  void languages() {
    // HU and hun give 1; other codes, the empty one included, give 2.
    QCOMPARE(DefaultLanguageForCountry("HU"), 1);
    QCOMPARE(DefaultLanguageForCountry("hun"), 1);
    QCOMPARE(DefaultLanguageForCountry("de"), 2);
    QCOMPARE(DefaultLanguageForCountry(""), 2);
    const OnlineLanguage eng{"eng", "English"};
    // In each case English ends the list and is not repeated when the own language is English; an
    // unknown or empty code adds nothing before it.
    QCOMPARE(DefaultOnlineLanguages("hun", "Hungarian"), (QList<OnlineLanguage>{{"hun", "Hungarian"}, eng}));
    QCOMPARE(DefaultOnlineLanguages("eng", "English"), QList<OnlineLanguage>{eng});
    QCOMPARE(DefaultOnlineLanguages("qqq", "Nowhere"), QList<OnlineLanguage>{eng});
    QCOMPARE(DefaultOnlineLanguages("", ""), QList<OnlineLanguage>{eng});
    // At most five pairs; an odd trailing code without a name is dropped.
    const QList<OnlineLanguage> six =
        ParseOnlineLanguageLine("a1#A#a2#B#a3#C#a4#D#a5#E#a6#F");
    QCOMPARE(six.size(), 5);
    QCOMPARE(ParseOnlineLanguageLine("hun#Hungarian#eng").size(), 1);
    QCOMPARE(OnlineLanguageLine(six), QStringLiteral("a1#A#a2#B#a3#C#a4#D#a5#E"));
    // Codes are joined with commas and the names left out.
    QCOMPARE(OnlineLanguageCodes({{"hun", "Hungarian"}, eng}), QStringLiteral("hun,eng"));
  }

  void charsets() {
    // 18 charset items; a blank code is index 0, and an unknown code gives -1.
    QCOMPARE(CharsetItems().size(), 18);
    QCOMPARE(CharsetItemIndex(QChar(' ')), 0);
    QCOMPARE(CharsetItems().at(CharsetItemIndex(QChar('2'))).charset, 204);
    QCOMPARE(CharsetItems().at(CharsetItemIndex(QChar('H'))).charset, 2);
    QCOMPARE(CharsetItemIndex(QChar('Z')), -1);
  }

  void commandLine_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("association");
    // Only the first argument counts. 56#&1 and 56#&4 are association requests and give no file
    // name, while 56#&5 is taken as a file name.
    QTest::newRow("none") << QStringList{} << "" << 0;
    QTest::newRow("path with spaces") << QStringList{"/home/a b/My Film.srt"} << "/home/a b/My Film.srt" << 0;
    QTest::newRow("second argument ignored") << QStringList{"a.srt", "b.srt"} << "a.srt" << 0;
    QTest::newRow("srt association") << QStringList{"56#&1"} << "" << 1;
    QTest::newRow("ass association") << QStringList{"56#&4"} << "" << 4;
    QTest::newRow("unknown number is a file") << QStringList{"56#&5"} << "56#&5" << 0;
  }
  void commandLine() {
    QFETCH(QStringList, args);
    QFETCH(QString, file);
    QFETCH(int, association);
    const CommandLine c = ParseCommandLine(args);
    QCOMPARE(c.fileName, file);
    QCOMPARE(c.association, association);
  }

  void startupFiles() {
    // Association 3 gives .ssa; 0 gives an empty string.
    QCOMPARE(AssociationExtension(3), QStringLiteral(".ssa"));
    QCOMPARE(AssociationExtension(0), QString());
    // Only the extension of the last path part counts, in any letter case: a folder named x.srt
    // does not make a subtitle.
    QCOMPARE(ClassifyStartupFile("/x/Film.SRT"), StartupFileKind::Subtitle);
    QCOMPARE(ClassifyStartupFile("a.ass"), StartupFileKind::Subtitle);
    QCOMPARE(ClassifyStartupFile("/x.srt/film.m2ts"), StartupFileKind::Video);
    QCOMPARE(ClassifyStartupFile("a.MPEG"), StartupFileKind::Video);
    QCOMPARE(ClassifyStartupFile("a.txt"), StartupFileKind::Other);
    QCOMPARE(ClassifyStartupFile("/x.srt/noext"), StartupFileKind::Other);
  }

  void screenClasses() {
    // 1920x1080 falls in 1280x1024 and 1366x768 in 1024x768; 640x480 gives kicsi, while 1000x500
    // gives an empty string.
    QCOMPARE(ScreenClass(1920, 1080), QStringLiteral("1280x1024"));
    QCOMPARE(ScreenClass(1366, 768), QStringLiteral("1024x768"));
    QCOMPARE(ScreenClass(1280, 1024), QStringLiteral("1280x1024"));
    QCOMPARE(ScreenClass(1024, 768), QStringLiteral("1024x768"));
    QCOMPARE(ScreenClass(800, 600), QStringLiteral("800x600"));
    QCOMPARE(ScreenClass(640, 480), QStringLiteral("kicsi"));
    QCOMPARE(ScreenClass(1000, 500), QString());
  }

  void configFolderFromEnvironment() {
    // The environment variable decides the configuration folder, with a trailing slash, while the
    // language folder still comes from the install folder.
    const QByteArray old = qgetenv("TIVRA_CONFIG_DIR");
    qputenv("TIVRA_CONFIG_DIR", "/tmp/tivra-test-conf");
    const ConfigPaths p = BuildConfigPaths("/opt/tivra");
    QCOMPARE(p.configFolder, QStringLiteral("/tmp/tivra-test-conf/"));
    QCOMPARE(p.settingsIni, QStringLiteral("/tmp/tivra-test-conf/Settings.ini"));
    QCOMPARE(p.directoryDat, QStringLiteral("/tmp/tivra-test-conf/Directory.dat"));
    QCOMPARE(p.languageFolder, QStringLiteral("/opt/tivra/lang/"));
    // Without the variable the desktop's configuration folder is used (here a scratch one).
    QTemporaryDir home;
    // Both variables are saved first and put back at the end, so later tests see the old values.
    const QByteArray oldHome = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    qunsetenv("TIVRA_CONFIG_DIR");
    QCOMPARE(BuildConfigPaths("/opt/tivra").configFolder, home.path() + "/Tivra/conf/");
    qputenv("XDG_CONFIG_HOME", oldHome);
    qputenv("TIVRA_CONFIG_DIR", old);
  }
};

QTEST_GUILESS_MAIN(SettingsFileTest)
#include "tst_settingsfile.moc"
