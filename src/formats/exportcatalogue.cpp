/*
 * Writes a subtitle document in one of a fixed list of foreign formats. Specs() holds one entry
 * per format, pairing its name and extension with a time notation, a text preparation, header and
 * footer lines and a cue layout. ExportCatalogue() lists the same entries in the same order, so an
 * index from FindExportFormat also indexes Specs(). BuildExportInto writes the header, then every
 * exported row as an ExportCue through the layout into an Out, and finally the footer; the Out's
 * bytes either stream into a file or are collected in memory, and large documents are split so
 * that a worker thread builds the second half. ExportSubtitle asks the browser for a target and
 * writes through WriteExport.
 */
#include "formats/exportcatalogue.h"

#include <QFileDevice>
#include <QFileInfo>
#include <functional>
#include <system_error>
#include <thread>

#include "formats/markup.h"
#include "formats/tagremoval.h"
#include "formats/textencoding.h"
#include "formats/webvtt.h"
#include "model/textnumbers.h"
#include "model/texts.h"
#include "model/timecode.h"

namespace tivra {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// How a cue text is prepared before its layout sees it.
enum class TextPrep { Stripped, SsaPlus, Ssa, Kept, ClosingOnly, OneLine, Dfxp, WebVtt };

// One row ready for a layout. S and E are its start and end already in the format's notation, T is
// the prepared text and lines its split lines. k is the cue's running number from 1, and startMs
// and endMs are the times in milliseconds, filled in only for Captions DAT.
struct ExportCue {
  QString S, E, T;
  CueLines lines;
  int k = 0;
  qint64 startMs = 0, endMs = 0;
  // Lines are numbered from 1, so L(1) is lines.line[0].
  const QString& L(int i) const { return lines.line[i - 1]; }
  int n() const { return lines.n; }
  QString J(const QString& sep) const { return JoinCueLines(lines, sep); }
};

// The export file, written line by line straight into its bytes.
class Out {
 public:
  Out(OutputEncoding encoding, const QString& codePage) : bytes(encoding, codePage) {}
  // Every line written is ended with CR LF; Raw, Joined and End let a layout build one line from
  // several pieces without temporary strings.
  void Line(QStringView s) {
    bytes.Append(s);
    bytes.Append(kCrLfBytes);
  }
  void Line(const QString& s) { Line(QStringView(s)); }
  void Line(const char* s) { Line(QString::fromUtf8(s)); }
  void Lines(const QStringList& list) {
    for (const QString& s : list) Line(s);
  }
  void Empty() { bytes.Append(kCrLfBytes); }
  // L1, then L2 and L3 when the cue has them.
  void CueLines(const ExportCue& c) {
    Line(c.L(1));
    for (int i = 2; i <= c.n(); ++i) Line(c.L(i));
  }
  // Text without a line break of its own (Captions DAT writes bare line feeds; long layouts are
  // written piece by piece and ended with End()).
  void Raw(QStringView s) { bytes.Append(s); }
  void Raw(QLatin1StringView ascii) { bytes.Append(ascii); }
  void End() { bytes.Append(kCrLfBytes); }
  // The cue's lines joined by `separator`, as JoinCueLines gives them.
  void Joined(const ExportCue& c, QLatin1StringView separator) {
    for (int i = 1; i <= c.n(); ++i) {
      if (i > 1) bytes.Append(separator);
      bytes.Append(c.L(i));
    }
  }
  // Public so that a layout can append numbers directly and the export can set the sink, reserve
  // room and take the bytes.
  EncodedText bytes;

 private:
  static constexpr QLatin1StringView kCrLfBytes{"\r\n"};
};

using CueLayout = std::function<void(Out&, const ExportCue&)>;

// One format of the catalogue; a null cue layout means BuildExportInto writes nothing for it.
struct FormatSpec {
  ExportFormat format;
  TimeNotation time;
  TextPrep prep;
  QStringList header;
  CueLayout cue;
  QStringList footer;
};

// The ruler line of Pinnacle Impression, 49 dashes long.
QString Dashes() { return QString(49, QLatin1Char('-')); }

// With ("Size", 5, "+2") this gives two spaces, "Size" padded to five characters, then = "+2" in
// quotes, so the equals signs of one block line up.
QString RealTimeAttribute(const QString& name, int width, const QString& value) {
  return QStringLiteral("  ") + name.leftJustified(width, QLatin1Char(' ')) + QStringLiteral(" = \"") + value +
         QLatin1Char('"');
}

// "#T100", an empty line, "# Directive entries", "#D", then "#D1" to "#D29" and a closing empty
// line: 34 lines in all.
QStringList JacoHeader() {
  QStringList h{QStringLiteral("#T100"), QString(), QStringLiteral("# Directive entries"), QStringLiteral("#D")};
  for (int i = 1; i <= 29; ++i) h << QStringLiteral("#D") + QString::number(i);
  h << QString();
  return h;
}

// Captions DAT uses bare line feeds and NUL characters; its lines are written by hand.
CueLayout CaptionsDat(const QString& cuePrefix, const QString& linePrefix) {
  // The cue line is the prefix, the start in K notation, a 0, the duration in milliseconds and a
  // closing 0: start 10203456 lasting 1500 ms gives #S10203456015000. qAbs keeps the length
  // positive when the end precedes the start.
  return [cuePrefix, linePrefix](Out& o, const ExportCue& c) {
    o.Raw(QString(cuePrefix + c.S + QLatin1Char('0') + QString::number(qAbs(c.endMs - c.startMs)) + QStringLiteral("0\n")));
    for (int i = 1; i <= c.n(); ++i) o.Raw(QString(linePrefix + c.L(i) + QLatin1Char('\n')));
  };
}

// Lines before the last one, then the last one with something appended (a cue with no text is
// one empty line).
void LastLineWith(Out& o, const ExportCue& c, const QString& prefix, const QString& suffix) {
  // With no lines the count is still 1 and L(1) is written alone, so an empty cue still gets its
  // line with the suffix.
  const int count = qMax(1, c.n());
  for (int i = 1; i < count; ++i) o.Line(prefix + c.L(i));
  o.Line(prefix + c.L(count) + suffix);
}

// Zero-pads to the width without cutting wider values: Pad(7, 4) is "0007", and Pad(12345, 4)
// stays "12345".
QString Pad(int value, int width) { return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0')); }

// Built once; the order is the catalogue's and must stay so, because indexes found in
// ExportCatalogue() are used on this list.
const QList<FormatSpec>& Specs() {
  using T = TimeNotation;
  using P = TextPrep;
  static const QList<FormatSpec> specs{
      {{"Adobe Encore DVD", ".txt"}, T::B, P::Stripped, {},
       [](Out& o, const ExportCue& c) {
         // An empty cue gets only its two times, without a trailing space.
         o.Line(c.n() == 0 ? QString(c.S + " " + c.E) : QString(c.S + " " + c.E + " " + c.L(1)));
         for (int i = 2; i <= c.n(); ++i) o.Line(c.L(i));
       }, {}},
      {{"Advanced SubStation Alpha", ".ass"}, T::E, P::SsaPlus,
       {"[Script Info]", "ScriptType: v4.00+", "Collisions: Normal", "PlayResX: 384", "PlayResY: 288",
        "Timer: 100.0000", "", "[V4+ Styles]",
        "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, Bold, "
        "Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, "
        "MarginL, MarginR, MarginV, Encoding",
        "Style: Default,Tahoma,24,&H00FFFFFF,&H00FFFFFF,&H00FFFFFF,&H00C0C0C0,-1,0,0,0,100,100,0,0.00,1,2,3,2,20,"
        "20,20,1",
        "", "[Events]", "Format: Layer, Start, End, Style, Actor, MarginL, MarginR, MarginV, Effect, Text"},
       [](Out& o, const ExportCue& c) {
         o.Raw(QLatin1StringView("Dialogue: 0,"));
         o.Raw(c.S);
         o.Raw(QLatin1StringView(","));
         o.Raw(c.E);
         o.Raw(QLatin1StringView(",Default,,0000,0000,0000,,"));
         o.Joined(c, QLatin1StringView("\\N"));
         o.End();
       }, {}},
      {{"Captions 32", ".txt"}, T::A, P::Stripped, {},
       [](Out& o, const ExportCue& c) {
         // The first line is cut or padded to exactly 33 characters and closed with "|", and the
         // second is cut to 33 characters and follows on the same output line.
         const QString head = c.S + " , " + c.E + " , ";
         const QString p1 = c.L(1).left(33).leftJustified(33, QLatin1Char(' ')) + "|";
         if (c.n() == 0) o.Line(head);
         else if (c.n() == 1) o.Line(head + p1);
         else if (c.n() == 2) o.Line(head + p1 + c.L(2).left(33));
       }, {}},
      {{"Captions DAT", ".dat"}, T::K, P::Stripped, {},
       CaptionsDat("#S", QString::fromUtf8("B\u0111 \u00E9 015 A\u00F4     ")), {}},
      {{"Captions DAT text", ".dat"}, T::K, P::Stripped, {}, CaptionsDat("#T", "BG @015 A "), {}},
      {{"Captions Inc.", ".txt"}, T::A, P::OneLine, {"*Timecode type: PAL/EBU", ""},
       [](Out& o, const ExportCue& c) {
         o.Line(c.S + " " + c.E);
         o.Line("{0 [1 " + c.T);
         o.Empty();
       }, {}},
      {{"Cheetah", ".asc"}, T::A, P::Stripped, {"*NonDropFrame", "*Width 32", ""},
       [](Out& o, const ExportCue& c) {
         // Each cue becomes two numbered captions, one showing the text at the start and an empty
         // one at the end: cue 3 gives captions 5 and 6.
         o.Lines({"** Caption Number " + QString::number(2 * c.k - 1), "*PopOn", "*T " + c.S, "*BottomUp", "*Lf01"});
         o.CueLines(c);
         o.Empty();
         o.Lines({"** Caption Number " + QString::number(2 * c.k), "*PopOn", "*T " + c.E, "*BottomUp", "*Lf01", "", ""});
       }, {}},
      {{"CPC-600", ".txt"}, T::A, P::Stripped, {"~CPCC6.38~;UpperLower;PopOn;01;"},
       [](Out& o, const ExportCue& c) {
         const QString mark = QString::fromUtf8("\u01420NEN\u0142");
         // The same mark follows both times; the text goes on the start line, its lines joined by
         // a backslash.
         o.Line(c.S + mark + c.J("\\"));
         o.Line(c.E + mark);
       }, {}},
      {{"DFXP (Netflix)", ".dxfp"}, T::I, P::Dfxp,
       {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
        "<tt xml:lang='en' xmlns='http://www.w3.org/2006/10/ttaf1' xmlns:tts='http://www.w3.org/2006/10/ttaf1#style'>",
        "<head></head>", "<body>", "<div xml:id=\"captions\">"},
       [](Out& o, const ExportCue& c) { o.Line("<p begin=\"" + c.S + "\" end=\"" + c.E + "\">" + c.T + "</p>"); },
       {"</div>", "</body>", "</tt>"}},
      {{"DKS Subtitle Format", ".dks"}, T::D, P::Stripped, {},
       [](Out& o, const ExportCue& c) {
         o.Line("[" + c.S + "]" + c.J("[br]"));
         o.Line("[" + c.E + "]");
       }, {}},
      {{"DVD Junior", ".txt"}, T::A, P::Stripped, {"Subtitle File Mark:2C:\\Untitled.avi"},
       [](Out& o, const ExportCue& c) { o.Line(c.S + "&" + c.E + "#" + c.J("<")); }, {}},
      {{"DVD Subtitle System", ".txt"}, T::A, P::Stripped, {},
       [](Out& o, const ExportCue& c) { o.Line(c.S + " " + c.E + " " + c.J("//")); }, {}},
      {{"DVDSubtitle", ".sub"}, T::A, P::Stripped,
       {"{HEAD", "DISCID=", "DVDTITLE=", "CODEPAGE=1250", "FORMAT=ASCII", "LANG=EN", "TITLE=1", "ORIGINAL=ORIGINAL",
        "AUTHOR=", "WEB=", "INFO=", "LICENSE="},
       [](Out& o, const ExportCue& c) {
         o.Lines({"}", "{T " + c.S});
         o.CueLines(c);
         o.Lines({"}", "{T " + c.E, ""});
       }, {"}"}},
      {{"FAB Subtitler", ".txt"}, T::B, P::Stripped, {},
       [](Out& o, const ExportCue& c) {
         o.Line(c.S + "  " + c.E);
         o.CueLines(c);
         o.Empty();
       }, {}},
      {{"Inscriber CG", ".txt"}, T::A, P::Stripped,
       {"@@9 Title", "@@9 Created by Tivra program", "@@9 STORY:", "@@9 LANG: ENG", "@@9", "@@9", "@@9", "@@9"},
       [](Out& o, const ExportCue& c) {
         // The times follow the last text line, each in angle brackets.
         LastLineWith(o, c, "@@9 ", "<" + c.S + "><" + c.E + ">");
         o.Empty();
       }, {}},
      {{"JACOSub 2.7+", ".js"}, T::E, P::Stripped, JacoHeader(),
       [](Out& o, const ExportCue& c) { o.Line(c.S + " " + c.E + " {NTP} " + c.J("\\n")); }, {}},
      {{"Karaoke Lyrics LRC", ".lrc"}, T::L, P::Stripped,
       {"[ti:Project title]", "[ar:Project author]", "[la:af]", "Project title", ""},
       [](Out& o, const ExportCue& c) {
         o.Line("[" + c.S + "]" + c.J(QString()));
         o.Line("[" + c.E + "]");
       }, {}},
      {{"Karaoke Lyrics VKT", ".vkt"}, T::M, P::Stripped,
       {"# <HEAD>", "# FRAME RATE=MP3", "# CREATOR=Project author", "# VIDEO SOURCE=C:\\Untitled.avi", "# DATE=",
        "# </HEAD>", "#"},
       [](Out& o, const ExportCue& c) {
         o.Line("{" + c.S + " " + c.J(QString()) + "}");
         o.Line("{" + c.E + " }");
       }, {"", "#", "# THE END."}},
      {{"MAC DVD Studio Pro", ".txt"}, T::B, P::Stripped, {},
       [](Out& o, const ExportCue& c) { o.Line(c.S + "\t" + c.E + "\t" + c.J("<P>")); }, {}},
      {{"MPlayer2", ".mpl"}, T::N, P::Stripped, {},
       [](Out& o, const ExportCue& c) { o.Line("[" + c.S + "][" + c.E + "]" + c.J("|")); }, {}},
      {{"OVR Script", ".ovr"}, T::A, P::Stripped, {},
       [](Out& o, const ExportCue& c) {
         o.Line(c.S + " " + c.J("//"));
         o.Line(c.E);
       }, {}},
      {{"Panimator", ".pan"}, T::O, P::Stripped, {},
       [](Out& o, const ExportCue& c) {
         o.Line("/d " + c.S);
         o.CueLines(c);
         o.Lines({"/d " + c.E, "/c"});
       }, {}},
      {{"Philips SVCD Designer 1.5-2.0", ".sub"}, T::A, P::Stripped,
       {"# PHILIPS SVCD DESIGNER 1.5 - 2.0 SUBTITLES FILE", "#", "[HEADER]", "TITLE", "FRAMERATE\tPAL",
        "CONTRAST\t(0 15 15 15)", "", "[LIST]"},
       [](Out& o, const ExportCue& c) { LastLineWith(o, c, QString(), " " + c.S + " " + c.E + " 001 001 000 000"); }, {}},
      {{"Pinnacle Impression", ".txt"}, T::B, P::Stripped, {Dashes(), "#INPOINT OUTPOINT PATH", Dashes()},
       [](Out& o, const ExportCue& c) { o.Line(c.S + " " + c.E + " " + c.J(" ")); }, {Dashes()}},
      {{"PowerDivX", ".psb"}, T::D1, P::Stripped, {},
       [](Out& o, const ExportCue& c) { o.Line("{" + c.S + "}{" + c.E + "}" + c.J("|")); }, {}},
      {{"PowerPixel", ".txt"}, T::A, P::Stripped, {},
       [](Out& o, const ExportCue& c) {
         o.Line(c.S + "\t" + c.E);
         o.CueLines(c);
         o.Empty();
       }, {}},
      {{"QuickTime Text", ".txt"}, T::F, P::Stripped,
       {"{QTtext} {font:Tahoma}", "{plain} {size:20}", "{timeScale:30}", "{width:160} {height:32}",
        "{timeStamps:absolute} {language:0}"},
       [](Out& o, const ExportCue& c) { o.Lines({"[" + c.S + "]", c.J(" "), "[" + c.E + "]", ""}); }, {}},
      {{"RealTime", ".rt"}, T::G, P::Kept,
       {"<Window", RealTimeAttribute("Width", 8, "640"), RealTimeAttribute("Height", 8, "480"),
        RealTimeAttribute("WordWrap", 8, "true"), RealTimeAttribute("Loop", 8, "true"),
        RealTimeAttribute("bgcolor", 8, "black"), ">", "<Font", RealTimeAttribute("Color", 5, "white"),
        RealTimeAttribute("Face", 5, "Arial"), RealTimeAttribute("Size", 5, "+2"), ">", "<center>", "<b>", ""},
       [](Out& o, const ExportCue& c) {
         o.Line("<Time begin=\"" + c.S + "\" end=\"" + c.E + "\" /><clear/>" + c.J("<br>"));
       }, {"</b>", "</center>"}},
      {{"SAMI Captioning", ".smi"}, T::P, P::Kept,
       {"<SAMI>", "<HEAD>", "   <STYLE TYPE=\"Text/css\">", "   <!--",
        "      P {margin-left: 29pt; margin-right: 29pt; font-size: 24pt; text-align: center; font-family: "
        "Tahoma; font-weight: bold; color: #FFFFFF; background-color: #000000;}",
        "      .SUBTTL {Name: 'Subtitles'; Lang: en-US; SAMIType: CC;}", "   -->", "   </STYLE>", "</HEAD>", "<BODY>"},
       [](Out& o, const ExportCue& c) {
         o.Lines({"   <SYNC START=" + c.S + ">", "      <P CLASS=SUBTTL>" + c.J("<br>"), "   <SYNC START=" + c.E + ">",
                  "      <P CLASS=SUBTTL>&nbsp;"});
       }, {"</BODY>", "</SAMI>"}},
      {{"Sasami Script", ".s2k"}, T::P, P::Stripped,
       {";Env.Movie.Width=320", ";Env.Movie.Height=240", ";Set.Slot=1", ";Set.Time.Delay=15000",
        ";Set.Alpha.End=256", ";Set.Alpha.Start=256", ";Set.Alpha.Step=-300", ";Set.Font.Style.Bold=0",
        ";Set.Font.Color=#FFFFFF", ";Set.Font.Outline.Color=#00101010", ";Set.Font.Outline2.Color=#01101010",
        ";Set.Font.Size=20", ";Set.Font.Face=Tahoma", ";Buffer.Push=1"},
       [](Out& o, const ExportCue& c) {
         o.Lines({";Buffer.Pop=1", ";Set.Time.Start=" + c.S});
         const int n = qMax(1, c.n());  // a cue without text is one empty line
         for (int k = 1; k <= n; ++k) {
           const QString y = QString::number(203 - 18 * (n - k));
           o.Lines({";Set.Start.Position.x=160", ";Set.End.Position.x=160", ";Set.Start.Position.y=" + y,
                    ";Set.End.Position.y=" + y, c.L(k)});
         }
         o.Lines({";Buffer.Pop=1", ";Set.Time.Start=" + c.E, ";Set.Start.Position.x=160", ";Set.End.Position.x=160",
                  ";Set.Start.Position.y=221", ";Set.End.Position.y=221", ""});
       }, {}},
      {{"SBT", ".sbt"}, T::D, P::Stripped, {},
       [](Out& o, const ExportCue& c) {
         o.Lines({c.S, c.E});
         // Two text lines are always written: a single line goes below an empty one, and a third
         // line is joined to the second with a space.
         if (c.n() <= 1) o.Lines({"", c.L(1)});
         else if (c.n() == 2) o.Lines({c.L(1), c.L(2)});
         else o.Lines({c.L(1), c.L(2) + " " + c.L(3)});
       }, {}},
      {{"Sofni", ".sub"}, T::F, P::Stripped, {},
       [](Out& o, const ExportCue& c) {
         o.CueLines(c);
         o.Line(c.S + "\\" + c.E);
       }, {""}},
      {{"Sonic Scenarist", ".sst"}, T::B, P::Stripped,
       {"st_format 2", "Display_Start\tnon_forced", "TV_Type\t\tPAL", "Tape_Type\tNON_DROP", "Pixel_Area\t(2 576)",
        "Display_Area\t(0 2 719 574)", "Color\t\t(9 3 4 3)", "Contrast\t(15 15 15 0)", "E2\t\t(0 0 255 ===)",
        "E1\t\t(255 0 0 ===)", "PA\t\t(0 0 0 ===)", "BG\t\t(255 255 255 ===)", "Directory\t.", QString(53, '#'),
        "SP_NUMBER\tSTART\t\tEND\t\tFILE_NAME"},
       [](Out& o, const ExportCue& c) { o.Line(QString::number(c.k) + "\t\t" + c.S + "\t" + c.E + "\t" + c.J(" ")); }, {}},
      {{"SonicDVD Creator", ".sub"}, T::B, P::Stripped, {},
       [](Out& o, const ExportCue& c) {
         // The number is padded to four digits, cue 7 as 0007, with the first text line on the
         // same row.
         o.Line(Pad(c.k, 4) + "  " + c.S + "  " + c.E + "  " + c.L(1));
         for (int i = 2; i <= c.n(); ++i) o.Line(c.L(i));
         o.Empty();
       }, {}},
      {{"Spruce DVDMaestro", ".son"}, T::B, P::Stripped,
       {"st_format\t2", "Display_Start\tnon_forced", "TV_Type\t\tPAL", "Tape_Type\tNON_DROP", "Pixel_Area\t(0 573)",
        "Directory", "", "SP_NUMBER\tSTART\t\tEND\t\tFILE_NAME", "Color\t(0 1 2 3)", "Contrast\t(0 15 15 15)"},
       [](Out& o, const ExportCue& c) { o.Line(Pad(c.k, 4) + "\t\t" + c.S + "\t" + c.E + "\t" + c.J(" ")); }, {}},
      {{"Spruce Subtitle File", ".stl"}, T::B, P::Stripped,
       {"//Font select and font size", "$FontName       = Arial", "$FontSize       = 30", "",
        "//Character attributes (global)", "$Bold           = FALSE", "$UnderLined     = FALSE",
        "$Italic         = FALSE", "", "//Position Control", "$HorzAlign      = Center", "$VertAlign      = Bottom",
        "$XOffset        = 0", "$YOffset        = 0", "", "//Contrast Control", "$TextContrast           = 15",
        "$Outline1Contrast       = 8", "$Outline2Contrast       = 15", "$BackgroundContrast     = 0", "",
        "//Effects Control", "$ForceDisplay   = FALSE", "$FadeIn         = 0", "$FadeOut        = 0", "",
        "//Other Controls", "$TapeOffset          = FALSE", "//$SetFilePathToken  = <<:>>", "", "//Colors",
        "$ColorIndex1    = 0", "$ColorIndex2    = 1", "$ColorIndex3    = 2", "$ColorIndex4    = 3", "",
        "//Subtitles"},
       [](Out& o, const ExportCue& c) { o.Line(c.S + "," + c.E + "," + c.J("|")); }, {}},
      {{"Stream SubText Script", ".ssts"}, T::F, P::Stripped, {"SST 2.0.73", "[TITLES]", "fps=25.00"},
       [](Out& o, const ExportCue& c) {
         o.Line(QString::number(c.k) + "\tDefault\t" + c.S + "\t" + c.E + "\t" + c.J("~") + "\tSubRip");
       }, {}},
      {{"SubCreator 1.x", ".txt"}, T::H, P::Stripped, {},
       [](Out& o, const ExportCue& c) { o.Lines({c.S + ":" + c.J("|"), c.E + ":"}); }, {}},
      {{"SubRip", ".srt"}, T::J, P::Kept, {}, nullptr, {}},
      {{"SubStation Alpha", ".ssa"}, T::E, P::Ssa,
       {"[Script Info]", "Title: <untitled>", "Original Script: <unknown>", "ScriptType: v4.00", "", "[V4 Styles]",
        "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, TertiaryColour, BackColour, Bold, "
        "Italic, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, AlphaLevel, Encoding",
        "Style: Default,Tahoma,24,16777215,16777215,16777215,12632256,-1,0,1,1,1,6,30,30,415,0,0", "", "[Events]",
        "Format: Marked, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text"},
       [](Out& o, const ExportCue& c) {
         o.Line("Dialogue: Marked=0," + c.S + "," + c.E + ",Default,NTP,0000,0000,0000,!Effect," + c.J("\\N"));
       }, {}},
      {{"SubViewer 1.0", ".sub"}, T::D, P::Stripped,
       {"[TITLE]", "", "[AUTHOR]", "", "[SOURCE]", "", "[PRG]", "", "[FILEPATH]", "", "[DELAY]", "0", "[CD TRACK]", "0",
        "[BEGIN]", "******** START SCRIPT ********"},
       [](Out& o, const ExportCue& c) { o.Lines({"[" + c.S + "]", c.J("|"), "[" + c.E + "]", ""}); },
       {"[end]", "******** END SCRIPT ********"}},
      {{"SubViewer 2.0", ".sub"}, T::F, P::Stripped,
       {"[INFORMATION]", "[TITLE]", "[AUTHOR]", "[SOURCE]", "[PRG]", "[FILEPATH]", "[DELAY]0", "[CD TRACK]0",
        "[COMMENT]", "[END INFORMATION]", "[SUBTITLE]", "[COLF]&HFFFFFF,[STYLE]bd,[SIZE]24,[FONT]Tahoma"},
       [](Out& o, const ExportCue& c) { o.Lines({c.S + "," + c.E, c.J("[br]"), ""}); }, {}},
      {{"Turbo Titler", ".tts"}, T::E, P::Stripped, {},
       [](Out& o, const ExportCue& c) { o.Line(c.S + "," + c.E + ",NTP " + c.J("|")); }, {}},
      {{"Ulead DVD Workshop 2.0", ".txt"}, T::C, P::Stripped,
       {"#Ulead subtitle format", "", "#Subtitle stream attribute begin", "#FR:25,00", "#Subtitle stream attribute end",
        "", "#Subtitle text begin"},
       [](Out& o, const ExportCue& c) {
         // Cues are numbered from 0 here, one less than k.
         o.Line("#" + QString::number(c.k - 1) + " " + c.S + " " + c.E);
         o.CueLines(c);
       },
       {"#Subtitle text end", "", "#Subtitle text attribute begin", "#/R:1,639 /FP:8  /FS:24",
        "#Subtitle text attribute end"}},
      {{"ViPlay Subtitle File", ".vsf"}, T::J, P::ClosingOnly, {"{* VIPLAY SUBTITLE FILE *}"},
       [](Out& o, const ExportCue& c) { o.Line(c.S + "-" + c.E + "=" + c.J("|")); }, {}},
      {{"ZeroG", ".zeg"}, T::E, P::Stripped, {"% Zero G 1.0", ""},
       [](Out& o, const ExportCue& c) { o.Line("E 1 " + c.S + " " + c.E + " Default NTP " + c.J("\\n")); }, {}},
      // Added after the catalogue's own formats, so their places in the list stay.
      {{"WebVTT", ".vtt"}, T::I, P::WebVtt, {"WEBVTT", ""},
       [](Out& o, const ExportCue& c) {
         // The number and the timing line are written in pieces, and the text is converted from
         // the editor's markup by EditorTextToWebVtt, not by PrepareText.
         o.bytes.AppendNumber(c.k);
         o.End();
         o.Raw(c.S);
         o.Raw(QLatin1StringView(" --> "));
         o.Raw(c.E);
         o.End();
         for (const QString& line : EditorTextToWebVtt(c.T)) o.Line(line);
         o.Empty();
       }, {}},
  };
  return specs;
}

// Stripped ends in StripStyleTags after the switch; Kept and WebVtt return the text untouched.
QString PrepareText(const QString& text, TextPrep prep) {
  switch (prep) {
    case TextPrep::SsaPlus: return TagsToSsaV4Plus(text);
    case TextPrep::Ssa: return StripStyleTags(TagsToSsaV4(text));
    case TextPrep::Kept:
    case TextPrep::WebVtt: return text;  // the layout converts it
    case TextPrep::ClosingOnly: return StripClosingTags(text);
    // Every "|" becomes a space, so the whole cue goes out as one line.
    case TextPrep::OneLine: return StripStyleTags(text).replace(QLatin1Char('|'), QLatin1Char(' '));
    case TextPrep::Dfxp: {
      // Escaping runs before BreaksToHtml, so whatever that inserts is not escaped in turn.
      QString t = StripAlignment(StripPositions(StripFontFace(StripFontColour(StripStyleTags(text)))));
      return BreaksToHtml(EscapeXmlText(t));
    }
    case TextPrep::Stripped: break;
  }
  return StripStyleTags(text);
}

// The cue's time as a time text of time mode, whatever mode the table is in.
QString TimeTextOf(const QString& value, const SubtitleDocument& doc) {
  // In frame mode the cell holds a frame count, converted with the document's frame rate. In time
  // mode a 12-character text that CheckTimeText accepts is used as it is, and anything else is
  // normalised through milliseconds.
  if (doc.timingMode() == TimingMode::Frame) {
    qint64 frames = 0;
    FrameTextToInt(value, &frames);
    return MsToTimeText(FramesToMs(frames, doc.frameRate()));
  }
  if (CheckTimeText(value) == 0 && value.size() == 12) return value;
  return MsToTimeText(TimeTextToMs(value));
}

}  // namespace

const QList<ExportFormat>& ExportCatalogue() {
  // Built once from Specs() in the same order, which keeps the indexes of both lists
  // interchangeable.
  static const QList<ExportFormat> list = [] {
    QList<ExportFormat> l;
    for (const FormatSpec& s : Specs()) l.append(s.format);
    return l;
  }();
  return list;
}

// Exact, case-sensitive name match; -1 when no format has the name.
int FindExportFormat(const QString& name) {
  const QList<ExportFormat>& list = ExportCatalogue();
  for (int i = 0; i < list.size(); ++i)
    if (list[i].name == name) return i;
  return -1;
}

QString ExportFixedEncoding(const QString& name) {
  const int index = FindExportFormat(name);
  // Empty for an unknown name and for SubRip; DFXP and WebVTT are always UTF, and every other
  // format is ANSI.
  if (index < 0 || name == kSubRipFormat) return QString();
  return Specs()[index].prep == TextPrep::Dfxp || Specs()[index].prep == TextPrep::WebVtt ? kUtf : kAnsi;
}

QString ExportFilter(const ExportFormat& format) {
  return format.name + QStringLiteral(" (*") + format.extension + QStringLiteral(")|*") + format.extension;
}

namespace {

// Notations A-K rearrange the characters of hh:mm:ss,mmm (12 of them) into `buf`; returns how
// many were written.
int ArrangeTime(const QString& t, TimeNotation notation, QChar* buf) {
  // For "01:02:03,456": A gives 01:02:03:45, D 01:02:03, D1 1:02:03, E 1:02:03.45, G 1:02:03.4, I
  // 01:02:03.456 and K 10203456.
  const QChar* in = t.constData();
  int n = 0;
  auto put = [&](int from, int count) {
    for (int i = 0; i < count; ++i) buf[n++] = in[from + i];
  };
  auto ch = [&](char c) { buf[n++] = QLatin1Char(c); };
  auto digit = [in](int i) {
    const int v = in[i].unicode() - u'0';
    return v >= 0 && v <= 9 ? v : -1;
  };
  // The three millisecond digits as one number; B and C write it divided by 40 as two digits, so
  // ",456" gives 11 and ",960" gives 24.
  const int frame = digit(9) * 100 + digit(10) * 10 + digit(11);
  auto frameDigits = [&] {
    buf[n++] = QLatin1Char(char('0' + frame / 40 / 10));
    buf[n++] = QLatin1Char(char('0' + frame / 40 % 10));
  };
  switch (notation) {
    case TimeNotation::A: put(0, 8); ch(':'); put(9, 2); break;
    case TimeNotation::B: put(0, 8); ch(':'); frameDigits(); break;
    case TimeNotation::C: put(0, 2); ch(';'); put(3, 2); ch(';'); put(6, 2); ch(';'); frameDigits(); break;
    case TimeNotation::D: put(0, 8); break;
    case TimeNotation::D1: put(1, 7); break;
    case TimeNotation::E: put(1, 7); ch('.'); put(9, 2); break;
    case TimeNotation::F: put(0, 8); ch('.'); put(9, 2); break;
    case TimeNotation::G: put(1, 7); ch('.'); put(9, 1); break;
    case TimeNotation::H: put(0, 8); ch('.'); put(9, 1); break;
    case TimeNotation::I: put(0, 8); ch('.'); put(9, 3); break;
    case TimeNotation::J: put(0, 12); break;
    default: put(1, 1); put(3, 2); put(6, 2); put(9, 3); break;  // K
  }
  return n;
}

}  // namespace

QString FormatTime(const QString& timeText, TimeNotation notation) {
  // A text that is not 12 characters long is first normalised through milliseconds; J returns that
  // text as it is.
  const QString t = timeText.size() == 12 ? timeText : MsToTimeText(TimeTextToMs(timeText));
  if (notation <= TimeNotation::K) {
    if (notation == TimeNotation::J) return t;
    QChar buf[12];
    return QString(buf, ArrangeTime(t, notation, buf));
  }
  const qint64 total = TimeTextToMs(t);
  // For the notations after K, hours stop at 23, and the fields are counted from zero.
  const qint64 h = qMin<qint64>(23, total / 3'600'000);
  const qint64 m = (total / 60'000) % 60;
  const qint64 s = (total / 1000) % 60;
  const qint64 milli = total % 1000;
  // For 01:02:03,456 the total is 3723456 ms, seconds is "3723" and cc is "45". So L gives
  // 62:03.45, M 372345, N 37234, O "3723 45" and the remaining notations 3723456.
  const QString seconds = Pad(int(3600 * h + 60 * m + s), 2);
  const QString cc = Pad(int(milli / 10), 2);
  switch (notation) {
    case TimeNotation::L: return Pad(int(60 * h + m), 2) + QLatin1Char(':') + Pad(int(s), 2) + QLatin1Char('.') + cc;
    case TimeNotation::M: {
      const QString r = seconds + cc;
      // A two-digit seconds field makes M four characters long, and a leading zero pads it to
      // five: 5.12 s becomes 00512.
      return r.size() == 4 ? QLatin1Char('0') + r : r;
    }
    case TimeNotation::N: return seconds + QString::number(milli / 100);
    case TimeNotation::O: return seconds + QLatin1Char(' ') + cc;
    default: return seconds + Pad(int(milli), 3);
  }
}

namespace {

// The export fills the same few strings for every row. Writing into the string's own buffer
// (which stays unshared between rows) saves an allocation per field and row, which is most of
// what a large export costs after the encoding itself.
void AssignReusing(QString& slot, QStringView text) {
  if (slot.size() != text.size()) slot.resize(text.size());  // times keep their size from row to row
  std::copy(text.begin(), text.end(), slot.data());
}

void FormatTimeReusing(QString& slot, const QString& timeText, TimeNotation notation) {
  // Only notations A to K other than J, with a 12-character time, take the buffer path; the rest
  // go through FormatTime and a new string.
  if (notation > TimeNotation::K || notation == TimeNotation::J || timeText.size() != 12) {
    slot = FormatTime(timeText, notation);
    return;
  }
  QChar buf[12];
  AssignReusing(slot, QStringView(buf, ArrangeTime(timeText, notation, buf)));
}

// A row is exported only when its text, start and end are all non-empty; rows missing any of them
// are skipped and use up no number.
bool Exported(const Cue& row) { return !row.Szoveg.isEmpty() && !row.Kezdes.isEmpty() && !row.Befejezes.isEmpty(); }

// The cues of rows [from, to) in the layout; the first one written gets number k + 1.
void WriteCues(const SubtitleDocument& doc, const FormatSpec& layout, bool captionsDat, int from, int to, int k,
               Out& out) {
  // One ExportCue serves every row, so its strings keep their buffers for AssignReusing.
  ExportCue cue;
  cue.k = k;
  for (int r = from; r < to; ++r) {
    const Cue& row = doc.cds.Row(r);
    if (!Exported(row)) continue;
    const QString start = TimeTextOf(row.Kezdes, doc);
    const QString end = TimeTextOf(row.Befejezes, doc);
    FormatTimeReusing(cue.S, start, layout.time);
    FormatTimeReusing(cue.E, end, layout.time);
    if (captionsDat) {
      cue.startMs = TimeTextToMs(start);
      cue.endMs = TimeTextToMs(end);
    }
    cue.T = PrepareText(row.Szoveg, layout.prep);
    SplitCueLines(cue.T, &cue.lines);
    // The number goes up before the layout runs, so the first cue written gets k + 1.
    ++cue.k;
    layout.cue(out, cue);
  }
}

// The export into `sink`, or into the result's bytes when there is none.
ExportResult BuildExportInto(const SubtitleDocument& doc, const QString& formatName, const ExportOptions& options,
                             QIODevice* sink) {
  ExportResult result;
  const int index = FindExportFormat(formatName);
  // Unknown formats and formats without a layout give an empty result.
  if (index < 0 || !Specs()[index].cue) return result;
  const FormatSpec& layout = Specs()[index];
  // Both Captions DAT formats need the times in milliseconds and the NUL characters around header
  // and footer.
  const bool captionsDat = layout.format.name.startsWith(QLatin1String("Captions DAT"));
  const bool dfxp = layout.prep == TextPrep::Dfxp;
  // WebVTT is UTF-8 by definition; it goes without a mark, which some players show as a letter.
  const OutputEncoding encoding = dfxp || layout.prep == TextPrep::WebVtt ? OutputEncoding::Utf : OutputEncoding::Ansi;
  Out out(encoding, doc.AnsiCodePage());
  out.bytes.SetSink(sink);
  // About 80 bytes per row plus 4096 for header and footer are reserved up front.
  out.bytes.Reserve(qsizetype(doc.rowCount()) * 80 + 4096);
  // Only DFXP starts with a byte-order mark.
  if (dfxp) out.bytes.AppendBytes(kUtf8Bom);
  if (captionsDat) out.Raw(QString::fromLatin1("\0\n", 2));
  for (QString line : layout.header) {
    // The VKT date line is the only header line filled in, with options.today as year-month-day.
    if (line == QLatin1String("# DATE=")) line += options.today.toString(QStringLiteral("yyyy-MM-dd"));
    out.Line(line);
  }
  const int rows = doc.rowCount();
  bool split = false;
  QStringList secondLost;
  // Splitting needs at least two rows and at least options.splitFrom rows.
  if (rows >= qMax(options.splitFrom, 2)) {
    // The second half is built on another thread into memory while the first streams out; the
    // cues are independent of each other except for their numbers.
    const int middle = 1 + rows / 2;
    int before = 0;
    // Counting the exported rows of the first half lets the worker's numbers continue where this
    // thread's end, just as one pass would number them.
    for (int r = 1; r < middle; ++r) before += Exported(doc.cds.Row(r));
    Out second(encoding, doc.AnsiCodePage());
    second.bytes.Reserve(qsizetype(rows - middle + 1) * 80);
    std::thread worker;
    try {
      // The worker writes only into its own Out, and the lambda captures by reference, so doc and
      // layout must stay unchanged until the join.
      worker = std::thread([&] { WriteCues(doc, layout, captionsDat, middle, rows + 1, before, second); });
      split = true;
    } catch (const std::system_error&) {
      // No thread to be had: one pass over all rows below.
    }
    if (split) {
      WriteCues(doc, layout, captionsDat, 1, middle, 0, out);
      worker.join();
      // The second half is appended after the first, and its lost characters are kept aside for
      // merging.
      out.bytes.AppendBlock(second.bytes.Take());
      secondLost = second.bytes.Lost();
    }
  }
  // Taken when the document is below the threshold or no thread could be started.
  if (!split) WriteCues(doc, layout, captionsDat, 1, rows + 1, 0, out);
  out.Lines(layout.footer);
  if (captionsDat) out.Raw(QString::fromLatin1("\0\r\n", 3));
  // Characters in order of their first appearance: the first half's, then the second's.
  QStringList lost = out.bytes.Lost();
  for (const QString& c : std::as_const(secondLost))
    if (!lost.contains(c)) lost.append(c);
  result.lost = std::move(lost);
  // With a sink, what is still buffered is flushed into it; without one, the whole export is
  // handed back as bytes.
  if (sink) out.bytes.Flush();
  else result.bytes = out.bytes.Take();
  return result;
}

}  // namespace

ExportResult BuildExport(const SubtitleDocument& doc, const QString& formatName, const ExportOptions& options) {
  return BuildExportInto(doc, formatName, options, nullptr);
}

bool WriteExport(const SubtitleDocument& doc, const QString& formatName, const QString& path, QStringList* lost,
                 QString* error, const ExportOptions& options) {
  // Unknown formats and empty documents fail without touching the path.
  if (FindExportFormat(formatName) < 0 || doc.rowCount() == 0) return false;
  return WriteStreamAtomically(
      path,
      [&](QFileDevice* file) {
        const ExportResult r = BuildExportInto(doc, formatName, options, file);
        if (lost) *lost = r.lost;
        // Success is judged by the file showing no error after the export streamed into it.
        return file->error() == QFileDevice::NoError;
      },
      error);
}

bool ExportSubtitle(SubtitleDocument& doc, const QString& formatName, SaveEnv& env, const ExportOptions& options) {
  const int index = FindExportFormat(formatName);
  if (index < 0 || doc.rowCount() == 0) return false;
  // SubRip goes through the ordinary save instead of a layout; every other format needs a browser
  // to ask for the target.
  if (formatName == kSubRipFormat) {
    const int row = doc.currentRow();
    const bool saved = SaveSubtitle(doc, env, QStringLiteral("nem"), true);
    // The current row is put back after saving, if it is still a valid row.
    if (row >= 1 && row <= doc.rowCount()) doc.setCurrentRow(row);
    return saved;
  }
  if (!env.browser) return false;
  const ExportFormat& format = ExportCatalogue()[index];
  SaveBrowserRequest request;
  request.purpose = QStringLiteral("MentesMaskent");
  // DFXP uses the "mentesD" mode and the other formats use "mentes".
  request.mode = formatName == kDfxpFormat ? QStringLiteral("mentesD") : QStringLiteral("mentes");
  request.timingMode = doc.timingMode();
  // The title loses up to four characters: "film.srt" gives "film", and a shorter title becomes
  // empty.
  request.name = doc.SubtitleTitle.chopped(qMin<qsizetype>(4, doc.SubtitleTitle.size()));
  request.extension = format.extension;
  request.formatName = format.name;
  request.filter = ExportFilter(format);
  const QString fixed = ExportFixedEncoding(formatName);
  // Formats fixed to UTF preset UTF; the rest preset the document's own encoding, normalised
  // through OutputEncodingFromName.
  request.encoding = fixed == kUtf ? kUtf : OutputEncodingName(OutputEncodingFromName(doc.SubtitleEncoding));
  const std::optional<SaveBrowserAnswer> answer = env.browser->AskSaveTarget(request);
  if (!answer) return false;

  QStringList lost;
  bool written = false;
  {
    // The table stays frozen only while it is written; the scope ends before any message is shown.
    FreezeScope freeze(doc.cds);
    written = WriteExport(doc, formatName, answer->path, &lost, nullptr, options);
  }
  Messages& messages = MessagesOrSilent(env.messages);
  if (!written) {
    messages.ShowMessage(MessageCaption(11), MessageKind::Error, 6, {answer->path});
    return false;
  }
  // The exported file becomes the subtitle's file name; the modified state is not touched.
  doc.SubtitleFileName = answer->path;
  doc.SubtitleTitle = QFileInfo(answer->path).fileName();
  // After a successful export the first row becomes current.
  if (doc.rowCount() > 0) doc.setCurrentRow(1);
  // Characters the chosen encoding could not hold are reported only after a successful write.
  ReportLostCharacters(messages, lost, false);
  return true;
}

}  // namespace tivra
