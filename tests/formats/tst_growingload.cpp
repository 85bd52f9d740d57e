// Reading a subtitle while it is being written: the lines counted as they arrive, the rows read
// from a file that grows in pieces, and the open that takes those rows over. Each must come out
// exactly as the ordinary load of the finished file.
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <thread>

#include "formats/growingload.h"
#include "formats/subtitleload.h"
#include "formats/textdecode.h"
#include "loadtesting.h"

using namespace tivra;
using namespace tivra::test;

namespace {

const char kBom[] = "\xEF\xBB\xBF";

// A feed handing out `bytes` in pieces of the given sizes (cycled), one per call.
LineList::Feed PieceFeed(const QByteArray& bytes, QList<int> sizes) {
  auto at = std::make_shared<qsizetype>(0);
  auto turn = std::make_shared<int>(0);
  return [bytes, sizes, at, turn](QByteArray& buffer) {
    if (*at >= bytes.size()) return false;
    const int n = sizes[(*turn)++ % sizes.size()];
    buffer += bytes.mid(*at, n);
    *at += n;
    return true;
  };
}

// Everything an open leaves in the document that a view shows.
QStringList State(const SubtitleDocument& doc) {
  QStringList out = Rows(doc);
  out << doc.LBhiba;
  out << QStringLiteral("mode %1 long %2 many %3 page %4 show/hide %5")
             .arg(int(doc.timingMode()))
             .arg(doc.longLineCount())
             .arg(doc.manyLineCount())
             .arg(doc.SubtitleCodePage)
             .arg(doc.showHide.Size());
  for (int r = 1; r <= doc.rowCount(); ++r) {
    const Cue& c = doc.cds.Row(r);
    out << (c.sor3 + c.betu38 + c.Duration);
  }
  for (int i = 0; i < doc.showHide.Size(); ++i) out << (doc.showHide.At(i).Showstr() + doc.showHide.At(i).Hidestr());
  return out;
}

// A subtitle open before the one being read.
void OldSubtitle(SubtitleDocument& doc) {
  doc.setTimingMode(TimingMode::Frame);
  doc.AppendCue(QStringLiteral("0"), QStringLiteral("10"), QStringLiteral("régi"));
}

QString LoadResultText(const LoadResult& r) {
  return QStringLiteral("%1 %2 fatal %3 problems %4 timing %5").arg(r.formatCode, r.encoding).arg(r.fatal).arg(r.problems).arg(r.timingProblems);
}

}  // namespace

class TestGrowingLoad : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Breaks split at every place between pieces (a CR whose LF comes in the next piece, a final
  // line without a break, a lone CR at the end) give the lines of the whole file.
  void linesCountedAsTheyArrive_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("lf") << QByteArray("1\n00:00:01,000 --> 00:00:02,000\nalma\n\n2\n");
    QTest::newRow("crlf") << QByteArray("a\r\nb\r\n\r\nc\r\n");
    QTest::newRow("lone cr") << QByteArray("a\rb\r\rc\r");
    QTest::newRow("no final break") << QByteArray("a\r\nb\nlast");
    QTest::newRow("mixed") << QByteArray("\r\n\n\r\r\nx\ry\n\r");
    QTest::newRow("letters") << QByteArray("\xC3\xA9j\xC3\xA9l\r\n\xC5\x91r\n");
  }
  void linesCountedAsTheyArrive() {
    QFETCH(QByteArray, body);
    const QByteArray file = kBom + body;
    const DecodedLines whole = DecodeSubtitleLines(file, kDefaultCodePage);
    QStringList expected;
    for (qsizetype i = 0; i < whole.lines.Count(); ++i) expected << whole.lines.At(i).toString();
    for (const QList<int>& sizes : {QList<int>{1}, QList<int>{2, 3}, QList<int>{5, 1, 7}}) {
      LineList fed = LineList::Fed(file.left(3), 3, PieceFeed(file.mid(3), sizes));
      QStringList got;
      for (qsizetype i = 0; fed.Has(i); ++i) got << fed.At(i).toString();
      QCOMPARE(got, expected);
      QCOMPARE(fed.TakeBytes(), file);
    }
  }

  // The read of a file arriving in pieces gives what the load of the whole file gives: rows,
  // problem list, marks, mode; a file without the mark is read once it is complete.
  void feedReadsLikeTheWholeFile_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("subrip with problems") << QByteArray(
        QByteArray(kBom) +
        "1\r\n00:00:01,000 --> 00:00:04,000\r\n<i>Első sor, ami nagyon hosszú, hosszabb a határnál, "
        "igen</i>\r\n\r\n2\r\n00:00:03,500 --> 00:00:05,000\r\nmásodik\r\nharmadik\r\nnegyedik\r\n\r\n"
        "3\r\n00:00:06,000 --> 00:00:05,000\r\nfordított\r\n");
    QTest::newRow("substation") << QByteArray(
        QByteArray(kBom) +
        "[Script Info]\nScriptType: v4.00+\n\n[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, "
        "MarginR, MarginV, Effect, Text\nDialogue: 0,0:00:01.00,0:00:02.50,Default,,0,0,0,,Szia\\Nvilág\n"
        "Dialogue: 0,0:00:03.00,0:00:04.00,Default,,0,0,0,,kettő\n");
    QTest::newRow("microdvd") << QByteArray(QByteArray(kBom) + "{25}{50}egy|kettő\n{60}{80}három\n");
    QTest::newRow("without mark") << QByteArray("1\n00:00:01,000 --> 00:00:02,000\nsz\xC3\xB3\n");
    QTest::newRow("stops at a bad line") << QByteArray(
        QByteArray(kBom) + "1\n00:00:01,000 --> 00:00:02,000\negy\n\nx\nnem idő\n\n3\n");
  }
  void feedReadsLikeTheWholeFile() {
    QFETCH(QByteArray, file);
    SubtitleDocument whole;
    const LoadResult expected = ReadSubtitleBytes(whole, file, LoadSettings{}, nullptr, nullptr);
    for (const QList<int>& sizes : {QList<int>{1}, QList<int>{4, 9}, QList<int>{64}}) {
      SubtitleDocument fed;
      QByteArray bytes;
      const LoadResult got = ReadSubtitleFeed(fed, PieceFeed(file, sizes), LoadSettings{}, &bytes);
      QCOMPARE(LoadResultText(got), LoadResultText(expected));
      QCOMPARE(State(fed), State(whole));
      QCOMPARE(bytes, file);
    }
  }

  // A writer that produces the file in pieces, then renames it: the open that takes the rows over
  // leaves the document as the ordinary open of the final file does, old subtitle replaced.
  void openTakesOverWhatWasReadAlong() {
    QTemporaryDir dir;
    QByteArray file = kBom;
    for (int i = 1; i <= 3000; ++i)
      file += QByteArray::number(i) + "\r\n00:00:" + QByteArray::number(10 + i % 50) +
              ",000 --> 00:00:" + QByteArray::number(11 + i % 50) + ",500\r\nsor " + QByteArray::number(i) +
              (i % 7 == 0 ? "\r\nmásodik\r\nharmadik" : "") + "\r\n\r\n";
    const QString partial = dir.filePath(QStringLiteral(".out.part"));
    const QString final = dir.filePath(QStringLiteral("out.srt"));

    SubtitleDocument live;
    OldSubtitle(live);
    GrowingFileLoad along(partial, live);
    std::thread writer([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the file is not there at first
      QFile f(partial);
      QVERIFY(f.open(QIODevice::WriteOnly));
      for (qsizetype at = 0; at < file.size(); at += 4096) {
        f.write(file.mid(at, 4096));
        f.flush();
        if (at % (4096 * 8) == 0) std::this_thread::sleep_for(std::chrono::milliseconds(3));
      }
      f.close();
      QVERIFY(QFile::rename(partial, final));
    });
    writer.join();
    QVERIFY(along.Complete(final));
    const OpenOutcome taken = OpenLoadedSubtitle(live, final, along, nullptr);

    SubtitleDocument plain;
    OldSubtitle(plain);
    const OpenOutcome read = OpenSubtitle(plain, final, LoadSettings{}, nullptr, nullptr);
    QCOMPARE(live.rowCount(), 3000);
    QCOMPARE(State(live), State(plain));
    QCOMPARE(LoadResultText(taken.load), LoadResultText(read.load));
    QCOMPARE(taken.editingEnabled, read.editingEnabled);
    QCOMPARE(taken.showProblemList, read.showProblemList);
    QCOMPARE(live.currentRow(), 1);
    QVERIFY(!live.saveEnabled() && !live.undoEnabled());
  }

  // Only the file the writer finally left counts: one rewritten after the read is refused, as is a
  // final file that is not there; an abandoned read ends at once.
  void onlyTheFinalFileCounts() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("track.srt"));
    const QByteArray first = QByteArray(kBom) + "1\n00:00:01,000 --> 00:00:02,000\negy\n";
    {
      SubtitleDocument like;
      QFile f(path);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(first);
      f.close();
      GrowingFileLoad along(path, like);
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));  // rewritten in place, same length
      f.write(QByteArray(first).replace("egy", "ket"));
      f.close();
      QVERIFY(!along.Complete(path));
    }
    {
      SubtitleDocument like;
      GrowingFileLoad along(dir.filePath(QStringLiteral("never.part")), like);
      QVERIFY(!along.Complete(dir.filePath(QStringLiteral("never.srt"))));
    }
    {
      SubtitleDocument like;
      GrowingFileLoad along(dir.filePath(QStringLiteral("waiting.part")), like);
      along.Abandon();  // returns although the file never came
    }
  }
};

QTEST_GUILESS_MAIN(TestGrowingLoad)
#include "tst_growingload.moc"
