// The export catalogue: the list itself, the time notations, one layout check per format, and
// the byte-level quirks (Captions DAT, CPC-600, DFXP).
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <limits>

#include "fakes.h"
#include "formats/exportcatalogue.h"
#include "formats/textencoding.h"
#include "model/texts.h"
#include "model/timecode.h"

using namespace tivra;

namespace {

// Two exported cues around a row without text, which takes no running number.
void Standard(SubtitleDocument& doc) {
  // Each entry holds a start, an end and a text, with "|" between the lines of a cue, as the
  // outputs below show. The rows keep this order on export even though the first one starts after
  // the others.
  Fill(doc, {{"01:02:03,456", "01:02:05,000", "<i>One</i>|Two"},
             {"00:00:05,000", "00:00:06,000", ""},
             {"00:00:10,000", "00:00:12,500", "Three"}});
}

// Reads export bytes as windows-1250 so that the tests can compare them as text; the CPC-600
// separator byte tested in cpc600SeparatorByte shows up in the layout row as the letter this page
// gives it.
QString Decode1250(const QByteArray& bytes) {
  QStringDecoder d("windows-1250");
  return d.decode(bytes);
}

QString Export(const SubtitleDocument& doc, const QString& format) {
  ExportOptions options;
  // A fixed today keeps the date line of the Karaoke Lyrics VKT output the same on every run.
  options.today = QDate(2021, 11, 9);
  return Decode1250(BuildExport(doc, format, options).bytes);
}

// A literal with NUL characters in it.
template <size_t N>
QString Latin1(const char (&text)[N]) {
  // N counts the terminating NUL of the literal, so N - 1 takes every character before it,
  // embedded NULs included, where a plain C-string conversion would stop at the first NUL.
  return QString::fromLatin1(text, N - 1);
}
// Applies the same N - 1 rule as Latin1, but yields raw bytes for captionsDatBytes.
template <size_t N>
QByteArray Bytes(const char (&text)[N]) {
  return QByteArray(text, N - 1);
}

}  // namespace

class ExportCatalogueTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void initTestCase() { SetLanguage(kHungarian); }
  void catalogueList();
  void timeNotations_data();
  void timeNotations();
  void layouts_data();
  void layouts();
  void everyFormatHasALayoutRow();
  void onlyThreeLinesAreWritten();
  void captions32LineRules();
  void captionsDatBytes();
  void cpc600SeparatorByte();
  void sasamiPositions();
  void markupPerTarget();
  void dfxpIsEscapedWellFormedXml();
  void frameModeUsesTheFrameRate_data();
  void frameModeUsesTheFrameRate();
  void splitExportMatchesOnePass();
  void exportFlow();
  void subRipEntryIsTheOrdinarySave();

 private:
  // Holds the format names that layouts_data gave a row. QtTest runs the slots in declaration
  // order and calls a data function before its test, so this list is filled before
  // everyFormatHasALayoutRow reads it.
  QStringList layoutRows_;
};

void ExportCatalogueTest::catalogueList() {
  const QList<ExportFormat>& list = ExportCatalogue();
  // The catalogue's 46 formats in their order, then WebVTT.
  QCOMPARE(list.size(), 47);
  // Spot checks at fixed indexes pin the catalogue's order, not just its contents.
  QCOMPARE(list.first().name, QString("Adobe Encore DVD"));
  QCOMPARE(list[8].name, QString("DFXP (Netflix)"));
  QCOMPARE(list[8].extension, QString(".dxfp"));
  QCOMPARE(list[38].name, QString("SubRip"));
  QCOMPARE(list[45].name, QString("ZeroG"));
  QCOMPARE(list[45].extension, QString(".zeg"));
  QCOMPARE(list.last().name, QString("WebVTT"));
  QCOMPARE(list.last().extension, QString(".vtt"));
  QCOMPARE(ExportFilter(list.first()), QString("Adobe Encore DVD (*.txt)|*.txt"));
  // FindExportFormat returns the index of the exact name and -1 when none matches. Lower-case
  // "subrip" finds nothing although "SubRip" sits at 38, so the match is case-sensitive.
  QCOMPARE(FindExportFormat("Karaoke Lyrics VKT"), 17);
  QCOMPARE(FindExportFormat("subrip"), -1);
  // Neighbouring pairs, from 0 and 1 up to 44 and 45, must rise either by plain comparison or with
  // case ignored; WebVTT at 46 comes after ZeroG and lies outside this order.
  for (int i = 1; i < 46; ++i) QVERIFY2(list[i - 1].name < list[i].name || list[i - 1].name.toLower() < list[i].name.toLower(), qPrintable(list[i].name));
}

void ExportCatalogueTest::timeNotations_data() {
  QTest::addColumn<QString>("time");
  QTest::addColumn<int>("notation");
  QTest::addColumn<QString>("expected");
  // The same time, 3 723 456 ms in all, goes through every notation. A and F cut 456 ms to 45
  // hundredths; B gives frame 11, since 456 ms at 25 frames a second is 11.4 frames; L counts 62
  // minutes; M writes 3723 seconds and then the hundredths; N writes deciseconds; P writes
  // milliseconds.
  const QString t = "01:02:03,456";
  const QList<std::pair<TimeNotation, const char*>> examples{
      {TimeNotation::A, "01:02:03:45"}, {TimeNotation::B, "01:02:03:11"}, {TimeNotation::C, "01;02;03;11"},
      {TimeNotation::D, "01:02:03"},    {TimeNotation::D1, "1:02:03"},    {TimeNotation::E, "1:02:03.45"},
      {TimeNotation::F, "01:02:03.45"}, {TimeNotation::G, "1:02:03.4"},   {TimeNotation::H, "01:02:03.4"},
      {TimeNotation::I, "01:02:03.456"}, {TimeNotation::J, "01:02:03,456"}, {TimeNotation::K, "10203456"},
      {TimeNotation::L, "62:03.45"},    {TimeNotation::M, "372345"},      {TimeNotation::N, "37234"},
      {TimeNotation::O, "3723 45"},     {TimeNotation::P, "3723456"}};
  for (const auto& [n, text] : examples) QTest::addRow("%d", int(n)) << t << int(n) << QString(text);
  // 999 ms is 24.975 frames at 25 per second; the frame is cut down to 24, so it never reaches 25.
  QTest::newRow("frame 24 in B") << "00:00:00,999" << int(TimeNotation::B) << "00:00:00:24";
  QTest::newRow("frame 24 in C") << "00:00:00,999" << int(TimeNotation::C) << "00;00;00;24";
  // Short values are zero-padded: 5 120 ms gives "00512" in M and "05120" in P.
  QTest::newRow("M four characters get a zero") << "00:00:05,120" << int(TimeNotation::M) << "00512";
  QTest::newRow("t has two digits") << "00:00:05,120" << int(TimeNotation::P) << "05120";
  // L keeps counting minutes past 59, so two hours are written as 120 minutes.
  QTest::newRow("L minutes past the hour") << "02:00:00,000" << int(TimeNotation::L) << "120:00.00";
}

void ExportCatalogueTest::timeNotations() {
  QFETCH(QString, time);
  QFETCH(int, notation);
  QFETCH(QString, expected);
  // The column holds the notation as int, so it is cast back to TimeNotation here.
  QCOMPARE(FormatTime(time, TimeNotation(notation)), expected);
}

void ExportCatalogueTest::layouts_data() {
  QTest::addColumn<QString>("format");
  QTest::addColumn<QString>("firstLine");  // empty: the file is exactly `tail`
  QTest::addColumn<QString>("tail");       // the cues and the footer
  // Names each row after its format and also records the name in layoutRows_ for
  // everyFormatHasALayoutRow.
  auto row = [this](const char* format, const char* first, const QString& tail) {
    layoutRows_ << format;
    QTest::newRow(format) << QString(format) << QString(first) << tail;
  };
  // Captions 32 pads each line to 33 characters, so "One" takes 30 spaces and "Three" takes 28;
  // Pinnacle Impression frames its list with a line of 49 dashes.
  const QString sp30(30, ' '), sp28(28, ' '), dashes(49, '-');
  // In frame notation, 456 ms becomes frame 11 and the 500 ms of 12 500 becomes frame 12; the
  // empty middle row leaves no cue.
  row("Adobe Encore DVD", "", "01:02:03:11 01:02:05:00 One\r\nTwo\r\n00:00:10:00 00:00:12:12 Three\r\n");
  row("Advanced SubStation Alpha", "[Script Info]",
      "Format: Layer, Start, End, Style, Actor, MarginL, MarginR, MarginV, Effect, Text\r\n"
      "Dialogue: 0,1:02:03.45,1:02:05.00,Default,,0000,0000,0000,,{\\i1}One{\\i0}\\NTwo\r\n"
      "Dialogue: 0,0:00:10.00,0:00:12.50,Default,,0000,0000,0000,,Three\r\n");
  // Captions 32 writes the second line slot even when it is empty, hence "Three", its padding and
  // a bare "|".
  row("Captions 32", "", "01:02:03:45 , 01:02:05:00 , One" + sp30 + "|Two\r\n00:00:10:00 , 00:00:12:50 , Three" + sp28 + "|\r\n");
  // Latin1 keeps the NUL bytes that open and close the Captions DAT text output.
  row("Captions DAT text", "", Latin1("\0\n#T1020345601544" "0\nBG @015 A One\nBG @015 A Two\n#T00010000025000\nBG @015 A Three\n\0\r\n"));
  row("Captions Inc.", "*Timecode type: PAL/EBU",
      "\r\n01:02:03:45 01:02:05:00\r\n{0 [1 One Two\r\n\r\n00:00:10:00 00:00:12:50\r\n{0 [1 Three\r\n\r\n");
  // Cheetah writes an extra caption with no text at each cue's end, so two cues make four numbered
  // captions.
  row("Cheetah", "*NonDropFrame",
      "** Caption Number 1\r\n*PopOn\r\n*T 01:02:03:45\r\n*BottomUp\r\n*Lf01\r\nOne\r\nTwo\r\n\r\n"
      "** Caption Number 2\r\n*PopOn\r\n*T 01:02:05:00\r\n*BottomUp\r\n*Lf01\r\n\r\n\r\n"
      "** Caption Number 3\r\n*PopOn\r\n*T 00:00:10:00\r\n*BottomUp\r\n*Lf01\r\nThree\r\n\r\n"
      "** Caption Number 4\r\n*PopOn\r\n*T 00:00:12:50\r\n*BottomUp\r\n*Lf01\r\n\r\n\r\n");
  // The "ł" here is the CPC-600 separator byte as windows-1250 reads it, and "\" joins the lines
  // of a cue.
  row("CPC-600", "~CPCC6.38~;UpperLower;PopOn;01;",
      QString::fromUtf8("01:02:03:45ł0NENłOne\\Two\r\n01:02:05:00ł0NENł\r\n00:00:10:00ł0NENłThree\r\n00:00:12:50ł0NENł\r\n"));
  // DFXP is UTF-8 with a mark; layouts decodes it with fromUtf8, and the mark stays as U+FEFF at
  // the start, as this first line expects.
  row("DFXP (Netflix)", "\uFEFF<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
      "<p begin=\"01:02:03.456\" end=\"01:02:05.000\">One<br />Two</p>\r\n"
      "<p begin=\"00:00:10.000\" end=\"00:00:12.500\">Three</p>\r\n</div>\r\n</body>\r\n</tt>\r\n");
  row("DKS Subtitle Format", "", "[01:02:03]One[br]Two\r\n[01:02:05]\r\n[00:00:10]Three\r\n[00:00:12]\r\n");
  row("DVD Junior", "Subtitle File Mark:2C:\\Untitled.avi",
      "01:02:03:45&01:02:05:00#One<Two\r\n00:00:10:00&00:00:12:50#Three\r\n");
  row("DVD Subtitle System", "", "01:02:03:45 01:02:05:00 One//Two\r\n00:00:10:00 00:00:12:50 Three\r\n");
  row("DVDSubtitle", "{HEAD",
      "LICENSE=\r\n}\r\n{T 01:02:03:45\r\nOne\r\nTwo\r\n}\r\n{T 01:02:05:00\r\n\r\n}\r\n{T 00:00:10:00\r\nThree\r\n}\r\n"
      "{T 00:00:12:50\r\n\r\n}\r\n");
  row("FAB Subtitler", "", "01:02:03:11  01:02:05:00\r\nOne\r\nTwo\r\n\r\n00:00:10:00  00:00:12:12\r\nThree\r\n\r\n");
  row("Inscriber CG", "@@9 Title",
      "@@9\r\n@@9 One\r\n@@9 Two<01:02:03:45><01:02:05:00>\r\n\r\n@@9 Three<00:00:10:00><00:00:12:50>\r\n\r\n");
  row("JACOSub 2.7+", "#T100",
      "#D29\r\n\r\n1:02:03.45 1:02:05.00 {NTP} One\\nTwo\r\n0:00:10.00 0:00:12.50 {NTP} Three\r\n");
  // LRC has no hour field, so 1:02:03.45 is written as minute 62; the line break is dropped, which
  // gives "OneTwo".
  row("Karaoke Lyrics LRC", "[ti:Project title]",
      "Project title\r\n\r\n[62:03.45]OneTwo\r\n[62:05.00]\r\n[00:10.00]Three\r\n[00:12.50]\r\n");
  // VKT times use the M notation, with 3723 seconds and 45 hundredths; 10 s is padded to "01000".
  row("Karaoke Lyrics VKT", "# <HEAD>",
      "# DATE=2021-11-09\r\n# </HEAD>\r\n#\r\n{372345 OneTwo}\r\n{372500 }\r\n{01000 Three}\r\n{01250 }\r\n\r\n#\r\n# THE END.\r\n");
  row("MAC DVD Studio Pro", "", "01:02:03:11\t01:02:05:00\tOne<P>Two\r\n00:00:10:00\t00:00:12:12\tThree\r\n");
  // MPlayer2 counts deciseconds, so 3723.4 s is 37234 and 10 s is 100.
  row("MPlayer2", "", "[37234][37250]One|Two\r\n[100][125]Three\r\n");
  row("OVR Script", "", "01:02:03:45 One//Two\r\n01:02:05:00\r\n00:00:10:00 Three\r\n00:00:12:50\r\n");
  // Panimator writes seconds and hundredths apart and closes each cue with "/c" after its end
  // time.
  row("Panimator", "", "/d 3723 45\r\nOne\r\nTwo\r\n/d 3725 00\r\n/c\r\n/d 10 00\r\nThree\r\n/d 12 50\r\n/c\r\n");
  row("Philips SVCD Designer 1.5-2.0", "# PHILIPS SVCD DESIGNER 1.5 - 2.0 SUBTITLES FILE",
      "[LIST]\r\nOne\r\nTwo 01:02:03:45 01:02:05:00 001 001 000 000\r\nThree 00:00:10:00 00:00:12:50 001 001 000 000\r\n");
  row("Pinnacle Impression", qPrintable(dashes),
      "#INPOINT OUTPOINT PATH\r\n" + dashes + "\r\n01:02:03:11 01:02:05:00 One Two\r\n00:00:10:00 00:00:12:12 Three\r\n" +
          dashes + "\r\n");
  row("PowerDivX", "", "{1:02:03}{1:02:05}One|Two\r\n{0:00:10}{0:00:12}Three\r\n");
  row("PowerPixel", "", "01:02:03:45\t01:02:05:00\r\nOne\r\nTwo\r\n\r\n00:00:10:00\t00:00:12:50\r\nThree\r\n\r\n");
  row("QuickTime Text", "{QTtext} {font:Tahoma}",
      "{timeStamps:absolute} {language:0}\r\n[01:02:03.45]\r\nOne Two\r\n[01:02:05.00]\r\n\r\n[00:00:10.00]\r\nThree\r\n"
      "[00:00:12.50]\r\n\r\n");
  row("RealTime", "<Window",
      "  Width    = \"640\"\r\n  Height   = \"480\"\r\n  WordWrap = \"true\"\r\n  Loop     = \"true\"\r\n"
      "  bgcolor  = \"black\"\r\n>\r\n<Font\r\n  Color = \"white\"\r\n  Face  = \"Arial\"\r\n  Size  = \"+2\"\r\n>\r\n"
      "<center>\r\n<b>\r\n\r\n"
      "<Time begin=\"1:02:03.4\" end=\"1:02:05.0\" /><clear/><i>One</i><br>Two\r\n"
      "<Time begin=\"0:00:10.0\" end=\"0:00:12.5\" /><clear/>Three\r\n</b>\r\n</center>\r\n");
  // SAMI gives start times in milliseconds and clears the screen at each end with a "&nbsp;"
  // paragraph.
  row("SAMI Captioning", "<SAMI>",
      "<BODY>\r\n   <SYNC START=3723456>\r\n      <P CLASS=SUBTTL><i>One</i><br>Two\r\n   <SYNC START=3725000>\r\n"
      "      <P CLASS=SUBTTL>&nbsp;\r\n   <SYNC START=10000>\r\n      <P CLASS=SUBTTL>Three\r\n"
      "   <SYNC START=12500>\r\n      <P CLASS=SUBTTL>&nbsp;\r\n</BODY>\r\n</SAMI>\r\n");
  row("Sasami Script", ";Env.Movie.Width=320",
      ";Buffer.Push=1\r\n"
      ";Buffer.Pop=1\r\n;Set.Time.Start=3723456\r\n"
      ";Set.Start.Position.x=160\r\n;Set.End.Position.x=160\r\n;Set.Start.Position.y=185\r\n;Set.End.Position.y=185\r\nOne\r\n"
      ";Set.Start.Position.x=160\r\n;Set.End.Position.x=160\r\n;Set.Start.Position.y=203\r\n;Set.End.Position.y=203\r\nTwo\r\n"
      ";Buffer.Pop=1\r\n;Set.Time.Start=3725000\r\n;Set.Start.Position.x=160\r\n;Set.End.Position.x=160\r\n"
      ";Set.Start.Position.y=221\r\n;Set.End.Position.y=221\r\n\r\n"
      ";Buffer.Pop=1\r\n;Set.Time.Start=10000\r\n"
      ";Set.Start.Position.x=160\r\n;Set.End.Position.x=160\r\n;Set.Start.Position.y=203\r\n;Set.End.Position.y=203\r\nThree\r\n"
      ";Buffer.Pop=1\r\n;Set.Time.Start=12500\r\n;Set.Start.Position.x=160\r\n;Set.End.Position.x=160\r\n"
      ";Set.Start.Position.y=221\r\n;Set.End.Position.y=221\r\n\r\n");
  row("SBT", "", "01:02:03\r\n01:02:05\r\nOne\r\nTwo\r\n00:00:10\r\n00:00:12\r\n\r\nThree\r\n");
  row("Sofni", "", "One\r\nTwo\r\n01:02:03.45\\01:02:05.00\r\nThree\r\n00:00:10.00\\00:00:12.50\r\n\r\n");
  row("Sonic Scenarist", "st_format 2",
      "SP_NUMBER\tSTART\t\tEND\t\tFILE_NAME\r\n1\t\t01:02:03:11\t01:02:05:00\tOne Two\r\n2\t\t00:00:10:00\t00:00:12:12\tThree\r\n");
  row("SonicDVD Creator", "", "0001  01:02:03:11  01:02:05:00  One\r\nTwo\r\n\r\n0002  00:00:10:00  00:00:12:12  Three\r\n\r\n");
  row("Spruce DVDMaestro", "st_format\t2",
      "Contrast\t(0 15 15 15)\r\n0001\t\t01:02:03:11\t01:02:05:00\tOne Two\r\n0002\t\t00:00:10:00\t00:00:12:12\tThree\r\n");
  row("Spruce Subtitle File", "//Font select and font size",
      "//Subtitles\r\n01:02:03:11,01:02:05:00,One|Two\r\n00:00:10:00,00:00:12:12,Three\r\n");
  row("Stream SubText Script", "SST 2.0.73",
      "fps=25.00\r\n1\tDefault\t01:02:03.45\t01:02:05.00\tOne~Two\tSubRip\r\n2\tDefault\t00:00:10.00\t00:00:12.50\tThree\tSubRip\r\n");
  row("SubCreator 1.x", "", "01:02:03.4:One|Two\r\n01:02:05.0:\r\n00:00:10.0:Three\r\n00:00:12.5:\r\n");
  row("SubStation Alpha", "[Script Info]",
      "Format: Marked, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n"
      "Dialogue: Marked=0,1:02:03.45,1:02:05.00,Default,NTP,0000,0000,0000,!Effect,{\\i1}One{\\i0}\\NTwo\r\n"
      "Dialogue: Marked=0,0:00:10.00,0:00:12.50,Default,NTP,0000,0000,0000,!Effect,Three\r\n");
  row("SubViewer 1.0", "[TITLE]",
      "******** START SCRIPT ********\r\n[01:02:03]\r\nOne|Two\r\n[01:02:05]\r\n\r\n[00:00:10]\r\nThree\r\n[00:00:12]\r\n\r\n"
      "[end]\r\n******** END SCRIPT ********\r\n");
  row("SubViewer 2.0", "[INFORMATION]",
      "[COLF]&HFFFFFF,[STYLE]bd,[SIZE]24,[FONT]Tahoma\r\n01:02:03.45,01:02:05.00\r\nOne[br]Two\r\n\r\n"
      "00:00:10.00,00:00:12.50\r\nThree\r\n\r\n");
  row("Turbo Titler", "", "1:02:03.45,1:02:05.00,NTP One|Two\r\n0:00:10.00,0:00:12.50,NTP Three\r\n");
  row("Ulead DVD Workshop 2.0", "#Ulead subtitle format",
      "#Subtitle text begin\r\n#0 01;02;03;11 01;02;05;00\r\nOne\r\nTwo\r\n#1 00;00;10;00 00;00;12;12\r\nThree\r\n"
      "#Subtitle text end\r\n\r\n#Subtitle text attribute begin\r\n#/R:1,639 /FP:8  /FS:24\r\n#Subtitle text attribute end\r\n");
  row("ViPlay Subtitle File", "{* VIPLAY SUBTITLE FILE *}",
      "01:02:03,456-01:02:05,000=<i>One|Two\r\n00:00:10,000-00:00:12,500=Three\r\n");
  row("ZeroG", "% Zero G 1.0",
      "\r\nE 1 1:02:03.45 1:02:05.00 Default NTP One\\nTwo\r\nE 1 0:00:10.00 0:00:12.50 Default NTP Three\r\n");
  // WebVTT numbers only the exported rows, so "Three" is cue 2; it also keeps the italic tags.
  row("WebVTT", "WEBVTT",
      "\r\n1\r\n01:02:03.456 --> 01:02:05.000\r\n<i>One</i>\r\nTwo\r\n\r\n2\r\n00:00:10.000 --> 00:00:12.500\r\nThree\r\n\r\n");
}

void ExportCatalogueTest::layouts() {
  QFETCH(QString, format);
  QFETCH(QString, firstLine);
  QFETCH(QString, tail);
  SubtitleDocument doc;
  Standard(doc);
  const QByteArray bytes = BuildExport(doc, format).bytes;
  // DFXP and WebVTT are UTF-8 and are decoded as such. Every other format is built again through
  // Export, which also fixes the date, and its bytes are read as windows-1250.
  const QString out = format == kDfxpFormat || format == kWebVttFormat ? QString::fromUtf8(bytes) : Export(doc, format);
  if (firstLine.isEmpty()) {
    QCOMPARE(out, tail);
  } else {
    // When a first line is given, only the head and the end are checked, so the header between
    // them can change without failing the row; the failure texts show the start or the end of the
    // output.
    QVERIFY2(out.startsWith(firstLine + "\r\n"), qPrintable(out.left(80)));
    QVERIFY2(out.endsWith(tail), qPrintable(out.right(tail.size() + 40)));
  }
}

void ExportCatalogueTest::everyFormatHasALayoutRow() {
  // The table above must cover the whole catalogue; "SubRip" is the ordinary save and
  // "Captions DAT" has its own byte test.
  QStringList missing;
  for (const ExportFormat& f : ExportCatalogue())
    if (!layoutRows_.contains(f.name) && f.name != kSubRipFormat && f.name != "Captions DAT") missing << f.name;
  // Without this guard the check would pass on an empty list, for example when this function runs
  // on its own and layouts_data never filled layoutRows_.
  QVERIFY2(!layoutRows_.isEmpty(), "layouts_data did not run first");
  QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
}

void ExportCatalogueTest::onlyThreeLinesAreWritten() {
  SubtitleDocument doc;
  // The second row's markup leaves no visible text, yet the row is still exported, unlike a row
  // whose text is empty.
  Fill(doc, {{"00:00:01,000", "00:00:02,000", "a|b|c|d|e"}, {"00:00:03,000", "00:00:04,000", "<i></i>"}});
  // t is written with at least two digits.
  QCOMPARE(Export(doc, "MPlayer2"), QString("[010][020]a|b|c\r\n[030][040]\r\n"));
  // FAB Subtitler keeps the first three of five lines and writes the markup-only cue as empty
  // lines.
  QCOMPARE(Export(doc, "FAB Subtitler"), QString("00:00:01:00  00:00:02:00\r\na\r\nb\r\nc\r\n\r\n"
                                                 "00:00:03:00  00:00:04:00\r\n\r\n\r\n"));
}

void ExportCatalogueTest::captions32LineRules() {
  SubtitleDocument doc;
  const QString forty(40, 'x');
  Fill(doc, {{"00:00:01,000", "00:00:02,000", "a|b|c"}, {"00:00:03,000", "00:00:04,000", forty + "|" + forty}});
  // The three-line first cue does not appear in the output at all, and each 40-character line of
  // the second cue is cut to 33.
  QCOMPARE(Export(doc, "Captions 32"), "00:00:03:00 , 00:00:04:00 , " + QString(33, 'x') + "|" + QString(33, 'x') + "\r\n");
}

void ExportCatalogueTest::captionsDatBytes() {
  SubtitleDocument doc;
  Fill(doc, {{"00:00:01,000", "00:00:02,500", "Hi|there"}});
  // The same sixteen bytes lead each text line, and Bytes keeps the NULs that open and close the
  // file.
  const QByteArray expected = Bytes("\0\n#S000010000" "15000\n") +
                              QByteArray("\x42\xF0\x20\xE9\x20\x30\x31\x35\x20\x41\xF4\x20\x20\x20\x20\x20") + "Hi\n" +
                              QByteArray("\x42\xF0\x20\xE9\x20\x30\x31\x35\x20\x41\xF4\x20\x20\x20\x20\x20") + "there\n" +
                              Bytes("\0\r\n");
  QCOMPARE(BuildExport(doc, "Captions DAT").bytes, expected);
}

void ExportCatalogueTest::cpc600SeparatorByte() {
  SubtitleDocument doc;
  Fill(doc, {{"00:00:01,000", "00:00:02,000", "a"}});
  const ExportResult r = BuildExport(doc, "CPC-600");
  // The literal is split after each "\xB3" because a hex escape would otherwise also swallow the
  // "0" that follows it.
  QVERIFY(r.bytes.contains("00:00:01:00\xB3" "0NEN\xB3" "a\r\n"));
  // The separator is written by the format itself and is not reported as a lost character.
  QVERIFY(r.lost.isEmpty());
}

void ExportCatalogueTest::sasamiPositions() {
  SubtitleDocument doc;
  Fill(doc, {{"00:00:01,000", "00:00:02,000", "a|b|c"}, {"00:00:03,000", "00:00:04,000", "<b></b>"}});
  const QString out = Export(doc, "Sasami Script");
  QStringList ys;
  // 22 is the length of ";Set.Start.Position.y=", so mid keeps only the number.
  for (const QString& line : out.split("\r\n"))
    if (line.startsWith(";Set.Start.Position.y=")) ys << line.mid(22);
  // The three-line cue starts one step higher, at 167, and the markup-only cue counts as one line
  // at 203.
  QCOMPARE(ys, QStringList({"167", "185", "203", "221", "203", "221"}));
  QVERIFY(out.contains(";Set.End.Position.y=203\r\n\r\n;Buffer.Pop=1\r\n;Set.Time.Start=04000"));  // empty line of the n = 0 cue
}

void ExportCatalogueTest::markupPerTarget() {
  SubtitleDocument doc;
  Fill(doc, {{"00:00:01,000", "00:00:02,000", "<i>a</i>|<b>b</b> <u>u</u>"},
             {"00:00:03,000", "00:00:04,000", "<font color=\"#FF0000\">red</font> <i>open"}});
  // ASS turns italic, bold and underline into override tags; SubStation Alpha converts only italic
  // and bold and drops the underline tags but keeps the "u".
  const QString ass = Export(doc, "Advanced SubStation Alpha");
  QVERIFY(ass.contains(",,{\\i1}a{\\i0}\\N{\\b1}b{\\b0} {\\u1}u{\\u0}\r\n"));
  const QString ssa = Export(doc, "SubStation Alpha");
  QVERIFY(ssa.contains("!Effect,{\\i1}a{\\i0}\\N{\\b1}b{\\b0} u\r\n"));
  // MPlayer2 keeps font tags but drops the unclosed "<i>".
  QVERIFY(Export(doc, "MPlayer2").contains("<font color=\"#FF0000\">red</font> open"));
  const QString viplay = Export(doc, "ViPlay Subtitle File");
  // ViPlay keeps the opening tags and drops the closing ones, except "</font>".
  QVERIFY(viplay.contains("=<i>a|<b>b <u>u\r\n"));
  QVERIFY(viplay.contains("red</font> <i>open\r\n"));
  QVERIFY(Export(doc, "SAMI Captioning").contains("<i>a</i><br><b>b</b> <u>u</u>\r\n"));

  // Every occurrence is converted, also next to each other and after a stray "<".
  SubtitleDocument repeated;
  // Adjacent tag pairs, a "<" just before a tag and a spaced "< /i>" are tested together; only the
  // real tags are converted.
  Fill(repeated, {{"00:00:01,000", "00:00:02,000", "<i>x</i><i>y</i> <<i>z</i>< /i>"}});
  QVERIFY(
      Export(repeated, "Advanced SubStation Alpha").contains(",,{\\i1}x{\\i0}{\\i1}y{\\i0} <{\\i1}z{\\i0}< /i>\r\n"));
}

void ExportCatalogueTest::dfxpIsEscapedWellFormedXml() {
  SubtitleDocument doc;
  // The first cue carries override codes, a font tag, an ampersand and a "<" that must be escaped;
  // the second cue holds characters that must come through as UTF-8.
  Fill(doc, {{"00:00:01,000", "00:00:02,000", "{\\an8}{\\pos(10,20)}<font color=\"#FF0000\">Tom & Jerry</font>|<i>a < b</i>"},
             {"00:00:03,000", "00:00:04,000", QString::fromUtf8("ő ♪")}});
  const QByteArray bytes = BuildExport(doc, kDfxpFormat).bytes;
  const QByteArray header =
      "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
      "<tt xml:lang='en' xmlns='http://www.w3.org/2006/10/ttaf1' xmlns:tts='http://www.w3.org/2006/10/ttaf1#style'>\r\n"
      "<head></head>\r\n<body>\r\n<div xml:id=\"captions\">\r\n";
  QVERIFY(bytes.startsWith(header));
  // Override codes and the font tag are dropped, "&" and "<" become entities, and the line break
  // becomes "<br />".
  QVERIFY(bytes.contains("<p begin=\"00:00:01.000\" end=\"00:00:02.000\">Tom &amp; Jerry<br />a &lt; b</p>\r\n"));
  QVERIFY(bytes.contains(QString::fromUtf8(">ő ♪</p>").toUtf8()));
  // Parsing the whole output proves it is well-formed XML. readElementText with
  // IncludeChildElements joins the text on both sides of "<br />", hence "Jerrya".
  QXmlStreamReader xml(bytes);
  QStringList texts;
  while (!xml.atEnd()) {
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("p"))
      texts << xml.readElementText(QXmlStreamReader::IncludeChildElements);
  }
  QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
  QCOMPARE(texts, QStringList({"Tom & Jerrya < b", QString::fromUtf8("ő ♪")}));
}

// In frame mode each frame becomes the millisecond it starts in, exactly, before the notation
// takes its fields (hundredths, or frames at 25 per second) from that time.
void ExportCatalogueTest::frameModeUsesTheFrameRate_data() {
  QTest::addColumn<QString>("fps");
  QTest::addColumn<QString>("start");
  QTest::addColumn<QString>("end");
  QTest::addColumn<QString>("format");
  QTest::addColumn<QString>("tail");
  // In frame mode the start and end are frame numbers, so frame 25 at 25 fps is 1000 ms, written
  // in deciseconds as 10.
  QTest::newRow("deciseconds") << "25" << "25" << "50" << "MPlayer2" << "[010][020]a\r\n";
  QTest::newRow("hundredths") << "25" << "25" << "50" << "SubViewer 2.0" << "00:00:01.00,00:00:02.00\r\na\r\n\r\n";
  // Frame 201 at 25 fps starts at 8 040 ms: frame 1 of second 8, hundredth 04.
  QTest::newRow("frames at 25") << "25" << "29" << "201" << "Adobe Encore DVD" << "00:00:01:04 00:00:08:01 a\r\n";
  // Frame 29 at 25 fps starts at 1 160 ms, which is hundredth 16; frame 201 starts at 8 040 ms,
  // which gives 04.
  QTest::newRow("hundredths at 25") << "25" << "29" << "201" << "DVD Subtitle System"
                                    << "00:00:01:16 00:00:08:04 a\r\n";
  // 969 frames at 15 per second is exactly 64.6 s, written as one minute, four seconds and 60
  // hundredths.
  QTest::newRow("frame 969 at 15") << "15" << "0" << "969" << "DVD Subtitle System" << "00:00:00:00 00:01:04:60 a\r\n";
  // 1 frame at 23,976 is 41 ms and 23 frames 959 ms; frame 2997 starts at exactly 125 s.
  QTest::newRow("23,976") << "23,976" << "1" << "23" << "DVD Subtitle System" << "00:00:00:04 00:00:00:95 a\r\n";
  // Frame 23 starts at 959 ms, which truncates to frame 23 of 25; frame 2997 lands exactly on 125
  // s.
  QTest::newRow("frames at 23,976") << "23,976" << "23" << "2997" << "Adobe Encore DVD"
                                    << "00:00:00:23 00:02:05:00 a\r\n";
  // A negative frame is written as zero, and frame 5 at 25 fps is 200 ms, which is frame 5.
  QTest::newRow("negative frame") << "25" << "-5" << "5" << "Adobe Encore DVD" << "00:00:00:00 00:00:00:05 a\r\n";
}

void ExportCatalogueTest::frameModeUsesTheFrameRate() {
  QFETCH(QString, fps);
  QFETCH(QString, start);
  QFETCH(QString, end);
  QFETCH(QString, format);
  QFETCH(QString, tail);
  SubtitleDocument doc;
  Fill(doc, {{start, end, "a"}}, TimingMode::Frame);
  // The rate is chosen by its text, with a decimal comma as in "23,976"; select reports whether
  // the rate was accepted.
  QVERIFY(doc.rates.select(fps));
  const QString out = Export(doc, format);
  // Only the end of the output is compared, so the header of the chosen format does not matter.
  QCOMPARE(out.right(tail.size()), tail);
}

void ExportCatalogueTest::exportFlow() {
  QTemporaryDir dir;
  SubtitleDocument doc;
  Standard(doc);
  doc.SubtitleFileName = dir.filePath("film.srt");
  doc.SubtitleTitle = "film.srt";
  doc.SubtitleEncoding = "Unicode";
  doc.cds.Set(1, Field::Szoveg, "One");
  doc.SetSaveEnabled(true);
  RecordingMessages messages;
  FakeBrowser browser;
  SaveEnv env;
  env.messages = &messages;
  env.browser = &browser;
  // With no browser answer the export stops and returns false. The request shows that the dialog
  // gets the name without ".srt", the format's extension and filter, and the document's encoding,
  // and the file name stays as it was.
  QVERIFY(!ExportSubtitle(doc, "MPlayer2", env));  // closed without a name
  QCOMPARE(browser.requests[0].purpose, QString("MentesMaskent"));
  QCOMPARE(browser.requests[0].mode, QString("mentes"));
  QCOMPARE(browser.requests[0].name, QString("film"));
  QCOMPARE(browser.requests[0].extension, QString(".mpl"));
  QCOMPARE(browser.requests[0].filter, QString("MPlayer2 (*.mpl)|*.mpl"));
  QCOMPARE(browser.requests[0].encoding, QString("Unicode"));
  QCOMPARE(doc.SubtitleFileName, dir.filePath("film.srt"));

  // For DFXP the browser is asked in mode "mentesD", and the export takes the encoding that the
  // answer gives.
  browser.answer = SaveBrowserAnswer{dir.filePath("film.dxfp"), "UTF"};
  QVERIFY(ExportSubtitle(doc, kDfxpFormat, env));
  QCOMPARE(browser.requests[1].mode, QString("mentesD"));
  QCOMPARE(browser.requests[1].encoding, QString("UTF"));
  QFile f(dir.filePath("film.dxfp"));
  QVERIFY(f.open(QIODevice::ReadOnly));
  QVERIFY(f.readAll().contains(">One</p>"));
  // A successful export moves the document's file name and title to the new file and leaves saving
  // enabled, with the earlier change still counted.
  QCOMPARE(doc.SubtitleFileName, dir.filePath("film.dxfp"));
  QCOMPARE(doc.SubtitleTitle, QString("film.dxfp"));
  QVERIFY(doc.saveEnabled());
  QVERIFY(doc.cds.ChangeCount() > 0);
  QVERIFY(messages.shown.isEmpty());

  // A path inside a directory that does not exist makes the write fail: message number 6 is shown
  // and the file name stays on the DFXP file.
  browser.answer = SaveBrowserAnswer{dir.filePath("missing/x.txt"), "ANSI"};
  QVERIFY(!ExportSubtitle(doc, "PowerPixel", env));
  QCOMPARE(messages.shown.last().number, 6);
  QCOMPARE(doc.SubtitleFileName, dir.filePath("film.dxfp"));

  // Characters the code page lacks are reported after an export.
  doc.cds.Set(1, Field::Szoveg, QString::fromUtf8("漢"));
  browser.answer = SaveBrowserAnswer{dir.filePath("film.txt"), "ANSI"};
  QVERIFY(ExportSubtitle(doc, "PowerPixel", env));
  QVERIFY(messages.shown.last().lines[0].endsWith(QString::fromUtf8(": 漢")));
}

void ExportCatalogueTest::subRipEntryIsTheOrdinarySave() {
  QTemporaryDir dir;
  SubtitleDocument doc;
  // The frame-mode times 25 and 50 must reach the file as frame numbers.
  Fill(doc, {{"25", "50", "a"}}, TimingMode::Frame);
  doc.SubtitleFileName = dir.filePath("film.srt");
  doc.SubtitleEncoding = "ANSI";
  RecordingMessages messages;
  FakeBrowser browser;
  browser.answer = SaveBrowserAnswer{dir.filePath("film.sub"), "ANSI"};
  SaveEnv env;
  env.messages = &messages;
  env.browser = &browser;
  QVERIFY(ExportSubtitle(doc, kSubRipFormat, env));
  QCOMPARE(messages.shown[0].caption, MessageCaption(4));  // extension does not fit frame mode
  QCOMPARE(browser.requests[0].extension, QString(".sub"));
  QFile f(dir.filePath("film.sub"));
  QVERIFY(f.open(QIODevice::ReadOnly));
  // The ordinary save writes frame mode as "{start}{end}text", with no line end after the last
  // cue.
  QCOMPARE(f.readAll(), QByteArray("{25}{50}a"));
}

// A large table is exported in two halves on two threads: every format must come out byte for
// byte as one pass writes it, with running numbers that skip the empty rows of the first half and
// the lost characters of both halves, each once, in order of first appearance.
void ExportCatalogueTest::splitExportMatchesOnePass() {
  // Builds nine one-second rows of 700 ms each. Every text carries "ő" and "Ж", so lost characters
  // come from rows on both sides of the split.
  SubtitleDocument doc;
  QList<QStringList> rows;
  for (int i = 0; i < 9; ++i) {
    const QString start = MsToTimeText(1000 * i), end = MsToTimeText(1000 * i + 700);
    QString text = QStringLiteral("<i>sor %1</i>|ő \u0416").arg(i);
    if (i == 1 || i == 6) text.clear();  // not exported, and not numbered
    // Rows 2 and 7 both add "中", so the same lost character appears in each half; row 7 also adds
    // "Δ".
    if (i == 2) text += QString::fromUtf8(" \u4E2D");
    if (i == 7) text += QString::fromUtf8(" \u0394 \u4E2D");
    rows.append({start, end, text});
  }
  Fill(doc, rows);
  for (const ExportFormat& f : ExportCatalogue()) {
    ExportOptions one;
    one.today = QDate(2021, 11, 9);
    // The largest int as splitFrom keeps the whole table in one pass, while splitFrom 2 runs the
    // split path; both must give identical bytes and lost lists for every format in the catalogue.
    one.splitFrom = std::numeric_limits<int>::max();
    ExportOptions split = one;
    split.splitFrom = 2;
    const ExportResult a = BuildExport(doc, f.name, one);
    const ExportResult b = BuildExport(doc, f.name, split);
    QCOMPARE(b.bytes, a.bytes);
    QCOMPARE(b.lost, a.lost);
  }
  // Each lost character is listed once, in order of first appearance: "Ж" from row 0, "中" from row
  // 2 and "Δ" from row 7. "ő" is not among them, so the page used keeps it.
  const ExportResult ass = BuildExport(doc, QStringLiteral("Advanced SubStation Alpha"), ExportOptions{});
  QCOMPARE(ass.lost,
           QStringList({QString::fromUtf8("\u0416"), QString::fromUtf8("\u4E2D"), QString::fromUtf8("\u0394")}));
}

// Builds a main that runs these tests without a GUI application.
QTEST_GUILESS_MAIN(ExportCatalogueTest)
#include "tst_exportcatalogue.moc"
