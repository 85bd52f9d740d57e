// tivra-cli check, repair, list and colours give what the editor's own calls give on the same
// file: the same problem list, message lines, heading, cues after a change and cell colours, in
// both languages and time bases.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "checks/colouring.h"
#include "checks/overlap.h"
#include "checks/problemlists.h"
#include "checksfixture.h"
#include "formats/subtitleload.h"
#include "model/texts.h"

using namespace tivra;
using namespace tivra::test;

namespace {

// Overlaps, touching and inverted cues, short, empty, long, three-line and fast cues.
const char kSrt[] =
    "1\r\n00:00:01,000 --> 00:00:03,000\r\nElső sor\r\nmásodik\r\n\r\n"
    "2\r\n00:00:02,500 --> 00:00:04,000\r\nxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\r\n\r\n"
    "3\r\n00:00:04,000 --> 00:00:04,300\r\n<i>a</i>\r\nb\r\nc\r\n\r\n"
    "4\r\n00:00:04,500 --> 00:00:05,000\r\n\r\n\r\n"
    "5\r\n00:00:06,000 --> 00:00:05,500\r\nfordítva\r\n\r\n"
    "6\r\n00:00:07,000 --> 00:00:07,799\r\nyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy\r\nzzzzzzzzzzzzzzzzzzzzzz\r\n\r\n"
    "7\r\n00:00:07,700 --> 00:00:07,600\r\negy\r\n\r\n"
    "8\r\n00:00:09,000 --> 00:00:12,000\r\nNyugodt sor\r\nvége\r\n";
// Frame-based counterpart of kSrt: overlapping, touching, three-line, inverted and short cues,
// with "|" separating lines.
const char kSub[] = "{0}{25}A|B\n{20}{40}C\n{40}{45}D|E|F\n{60}{50}G\n{70}{79}hosszú hosszú hosszú hosszú szöveg\n";

// The lines a message dialog would have shown, as tivra-cli records them.
QStringList Lines(const FakeMessages& messages) {
  // All messages' lines go into one flat list, so message boundaries are not compared.
  QStringList out;
  for (const ShownMessage& m : messages.shown) out << ReadLines(m);
  return out;
}

QStringList Strings(const QJsonValue& v) {
  QStringList out;
  for (const QJsonValue& s : v.toArray()) out << s.toString();
  return out;
}

QStringList Cues(const QJsonValue& v) {
  QStringList out;
  // Each cue becomes "start;end;text;", and the result is compared with Rows(doc), so this joining
  // has to match that notation.
  for (const QJsonValue& c : v.toArray()) {
    const QJsonObject o = c.toObject();
    out << o[QStringLiteral("start")].toString() + QLatin1Char(';') + o[QStringLiteral("end")].toString() +
               QLatin1Char(';') + o[QStringLiteral("text")].toString() + QLatin1Char(';');
  }
  return out;
}

}  // namespace

// Each data row runs one tivra-cli command on a file, repeats the same operation through the
// library calls on a freshly loaded document, and compares the JSON output field by field.
class TestChecksCli : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void initTestCase();
  // sameAsCore switches the language per row; resetting it after each row keeps one row's language
  // from leaking into the next.
  void cleanup() { SetLanguage(kHungarian); }
  void sameAsCore_data();
  void sameAsCore();

 private:
  // Runs tivra-cli and returns its standard output as a JSON object, or an empty object on
  // timeout, nonzero exit or unparseable output.
  QJsonObject RunCli(const QStringList& args);
  // Holds both input files for the whole run; every row reads them from here.
  QTemporaryDir dir_;
};

void TestChecksCli::initTestCase() {
  QVERIFY(dir_.isValid());
  QFile srt(dir_.filePath(QStringLiteral("dirty.srt")));
  QVERIFY(srt.open(QIODevice::WriteOnly));
  srt.write(kSrt);
  srt.close();
  QFile sub(dir_.filePath(QStringLiteral("dirty.sub")));
  QVERIFY(sub.open(QIODevice::WriteOnly));
  sub.write(kSub);
}

QJsonObject TestChecksCli::RunCli(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral(TIVRA_BIN_DIR "/tivra-cli"), args);
  // Waits at most 60 seconds; a failure is logged with the exit code and standard error, and the
  // empty result makes the caller's QVERIFY fail.
  if (!p.waitForFinished(60000) || p.exitCode() != 0) {
    qWarning() << "tivra-cli" << args << "exit" << p.exitCode() << p.readAllStandardError();
    return {};
  }
  QJsonParseError error;
  const QJsonDocument json = QJsonDocument::fromJson(p.readAllStandardOutput(), &error);
  // After a parse error json.object() is empty, so the caller fails here as well.
  if (error.error != QJsonParseError::NoError) qWarning() << "not JSON:" << error.errorString();
  return json.object();
}

void TestChecksCli::sameAsCore_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<QString>("language");
  QTest::addColumn<QStringList>("args");
  // 2 files × 2 languages × 17 commands gives 68 rows, named like "dirty.srt hu list --kind half".
  for (const char* file : {"dirty.srt", "dirty.sub"}) {
    for (const char* lang : {"hu", "en"}) {
      const QList<QStringList> commands{
          {"check"},
          {"check", "--errors-only", "--stats"},
          {"check", "--repair", "--step", "10", "--min-length", "--stats"},
          {"check", "--repair"},
          {"repair", "--strategy", "end"},
          {"repair", "--strategy", "middle"},
          {"repair", "--strategy", "start"},
          {"list", "--kind", "half"},
          {"list", "--kind", "short"},
          {"list", "--kind", "empty"},
          {"list", "--kind", "lines"},
          {"list", "--kind", "threshold", "--threshold", "25"},
          {"list", "--kind", "reading"},
          {"list", "--kind", "reading", "--ms", "50"},
          {"list", "--kind", "oneword"},
          {"colours", "--switch", "38", "--switch", "3", "--switch", "58", "--switch", "reading50"},
          {"colours", "--switch", "58", "--switch", "reading40", "--threshold", "20"},
      };
      for (const QStringList& args : commands)
        QTest::addRow("%s %s %s", file, lang, qPrintable(args.join(' '))) << file << lang << args;
    }
  }
}

void TestChecksCli::sameAsCore() {
  QFETCH(QString, file);
  QFETCH(QString, language);
  QFETCH(QStringList, args);
  const QString path = dir_.filePath(file);
  // The path and --lang go right after the command word: {"list", "--kind", "half"} runs as list
  // PATH --lang hu --kind half.
  const QJsonObject cli = RunCli(QStringList{args[0], path, QStringLiteral("--lang"), language} + args.mid(1));
  QVERIFY(!cli.isEmpty());

  // The in-process run uses the same language so that the texts from Tx match the CLI's.
  SetLanguage(language == QLatin1String("en") ? kEnglish : kHungarian);
  // A fresh document per row, so a previous row's repairs never carry over.
  SubtitleDocument doc;
  FakeMessages loading;
  QVERIFY(!OpenSubtitle(doc, path, LoadSettings{}, &loading, nullptr).load.unreadable);
  QVERIFY(doc.rowCount() > 3);
  // Returns the argument after an option, or empty when the option is absent or last: for
  // "--step", "10" it gives "10".
  auto value = [&args](const char* option) {
    const qsizetype at = args.indexOf(QLatin1String(option));
    return at >= 0 && at + 1 < args.size() ? args[at + 1] : QString();
  };
  // Applied before any command, so both the threshold list and the colours see the changed
  // threshold.
  if (!value("--threshold").isEmpty()) doc.ChangeThreshold(value("--threshold").toInt());
  const QString command = args[0];
  FakeMessages messages;

  if (command == QLatin1String("colours")) {
    ColourSwitches s;
    // QStringList::contains matches whole entries, so "3" does not match "38" and the switches
    // stay apart.
    s.overThreshold = args.contains(QStringLiteral("38"));
    s.overTwoLines = args.contains(QStringLiteral("3"));
    s.shortCues = args.contains(QStringLiteral("58"));
    // reading50 gives 50 ms, reading40 gives 40, and neither gives 0.
    s.readingMs = args.contains(QStringLiteral("reading50")) ? 50 : args.contains(QStringLiteral("reading40")) ? 40 : 0;
    s.threshold = doc.threshold();
    const QJsonArray rows = cli[QStringLiteral("colours")].toArray();
    QCOMPARE(rows.size(), doc.rowCount());
    const std::pair<const char*, ColourColumn> columns[] = {
        {"Sorszam", ColourColumn::Sorszam}, {"Pause", ColourColumn::Pause},       {"Kezdes", ColourColumn::Kezdes},
        {"Befejezes", ColourColumn::Befejezes}, {"Duration", ColourColumn::Duration}, {"Szoveg", ColourColumn::Szoveg},
        {"Szoveg2", ColourColumn::Szoveg2}};
    int coloured = 0;
    for (int row = 1; row <= doc.rowCount(); ++row) {
      for (const auto& [name, column] : columns) {
        const std::optional<quint32> colour = CellColour(doc, row, column, s);
        const QJsonValue got = rows[row - 1].toObject()[QLatin1String(name)];
        // A cell colour is expected as upper-case "#RRGGBB", zero-padded to six digits (0xff00
        // becomes "#00FF00"), and no colour as a JSON null.
        const QJsonValue expected =
            colour ? QJsonValue(QStringLiteral("#%1").arg(*colour, 6, 16, QLatin1Char('0')).toUpper()) : QJsonValue();
        QCOMPARE(got, expected);
        coloured += colour.has_value();
      }
    }
    // At least one cell must be coloured, so the comparison cannot pass on rows that are all null.
    QVERIFY(coloured > 0);
    return;
  }

  QString heading;
  if (command == QLatin1String("check")) {
    OverlapOptions o;
    o.repair = args.contains(QStringLiteral("--repair"));
    o.minLength = args.contains(QStringLiteral("--min-length"));
    o.errorsOnly = args.contains(QStringLiteral("--errors-only"));
    o.stats = args.contains(QStringLiteral("--stats"));
    o.bigStep = value("--step") == QLatin1String("10");
    const OverlapResult r = RunOverlapCheck(doc, o, &messages);
    heading = Tx(r.heading);
    QCOMPARE(cli[QStringLiteral("changed")].toBool(), r.changed);
    // Statistics go to their own recorder and are compared with the CLI's "stats" array,
    // separately from "message".
    if (o.stats) {
      FakeMessages stats;
      ShowShortCueStats(r.stats, doc.timingMode(), stats);
      QCOMPARE(Strings(cli[QStringLiteral("stats")]), Lines(stats));
    }
  } else if (command == QLatin1String("repair")) {
    const QString s = value("--strategy");
    // Any strategy other than end or middle is taken as Start.
    const RepairStrategy strategy = s == QLatin1String("end")      ? RepairStrategy::End
                                    : s == QLatin1String("middle") ? RepairStrategy::Middle
                                                                   : RepairStrategy::Start;
    const int count = RepairOverlaps(doc, strategy, &messages);
    // Both files contain overlaps, so a repair must change at least one cue.
    QVERIFY(count > 0);
    QCOMPARE(cli[QStringLiteral("changed")].toBool(), true);
    heading = Tx(kOverlapRepairHeading);
  } else {
    const QString k = value("--kind");
    // Any kind not named above falls back to OneWord.
    const ProblemList kind = k == QLatin1String("half")        ? ProblemList::HalfSecond
                             : k == QLatin1String("short")     ? ProblemList::Short
                             : k == QLatin1String("empty")     ? ProblemList::Empty
                             : k == QLatin1String("lines")     ? ProblemList::ManyLines
                             : k == QLatin1String("threshold") ? ProblemList::Threshold
                             : k == QLatin1String("reading")   ? ProblemList::Reading
                                                               : ProblemList::OneWord;
    // Without --ms, toInt of the empty string gives 0.
    heading = RunProblemList(doc, kind, value("--ms").toInt(), &messages).headingText;
  }
  QCOMPARE(cli[QStringLiteral("heading")].toString(), heading);
  // The CLI's "list" array must equal the document's LBhiba entry for entry.
  QCOMPARE(Strings(cli[QStringLiteral("list")]), doc.LBhiba);
  QCOMPARE(Strings(cli[QStringLiteral("message")]), Lines(messages));
  // Cues are compared only after check and repair; colours returned earlier.
  if (command != QLatin1String("list")) QCOMPARE(Cues(cli[QStringLiteral("cues")]), Rows(doc));
}

QTEST_GUILESS_MAIN(TestChecksCli)
#include "tst_checkscli.moc"
