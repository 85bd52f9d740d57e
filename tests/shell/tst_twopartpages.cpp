// The two-part subtitle pages as a user drives them: picking a cue and splitting into "cd1" and
// "cd2" files, and the four steps of the join wizard.
#include <QtTest>
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "model/texts.h"
#include "shell/pageregistry.h"
#include "shell/tfelirat.h"
#include "shell/timing/twopart.h"
#include "recordingmessages.h"
#include "windowfixture.h"

using namespace tivra;

namespace {

// A failed open records the failure in QVERIFY, which returns from this helper only, so the
// calling test goes on to its next step.
void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// Gives an empty array when the file cannot be opened, so a file that was never written compares
// unequal to any non-empty expected content.
QByteArray ReadFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Three SubRip cues with CRLF endings; the last two are 10 seconds apart and the third holds a
// "|", which the split writes out as a line break.
const QByteArray kFilm =
    "1\r\n00:44:00,000 --> 00:44:02,000\r\nelso\r\n\r\n"
    "2\r\n00:45:10,000 --> 00:45:12,000\r\nmasodik\r\n\r\n"
    "3\r\n00:45:20,000 --> 00:45:22,500\r\nharmadik|sor\r\n\r\n";

// Preset answers replace the recording messages for every test here. Teardown hands
// SetJoinFilePicker a null picker, since the join tests install lambdas that capture a local list
// by reference.
struct Fixture : test::WindowFixture {
  AnsweringMessages answers;
  Fixture() { w->SetMessages(&answers); }
  ~Fixture() { SetJoinFilePicker(nullptr); }
  template <class T>
  T* Find(const char* name) const {
    T* found = w->findChild<T*>(QLatin1String(name));
    if (!found) qWarning("no %s", name);
    return found;
  }
  // Takes a 1-based row and emits the table's clicked signal with model index row - 1, so the page
  // reacts as to a mouse pick without any mouse events.
  void Pick(int row) { Q_EMIT w->racs->clicked(w->racs->model()->index(row - 1, 0)); }
  // Line `at` of the newest shown message, or an empty string when nothing has been shown yet.
  QString Last(int at) const { return answers.shown.isEmpty() ? QString() : answers.shown.last().value(at); }
};

}  // namespace

class TestTwoPartPages : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void split() {
    Fixture f;
    const QString film = f.dir.filePath("film.srt");
    WriteFile(film, kFilm);
    f.w->OpenSubtitleFile(film);
    // The split page opens with its run button and new-start box disabled until a row is picked.
    f.Find<QAction>("MI12")->trigger();
    auto* run = f.Find<QPushButton>("Bvegrehajt");
    auto* newStart = f.Find<QLineEdit>("E4kezdouj");
    QVERIFY(!run->isEnabled() && !newStart->isEnabled());

    // The first row cannot begin the second file.
    f.Pick(1);
    QVERIFY(run->isEnabled());
    // Row 1 is refused with a message, no first part is written, and the run button goes back to
    // disabled.
    run->click();
    QCOMPARE(f.Last(1), QStringLiteral("Az első sort nem jelölheted ki!"));
    QVERIFY(!QFile::exists(f.dir.filePath("film cd1.srt")));
    QVERIFY(!run->isEnabled());

    // Picking row 2 copies that cue's start into E4kezdo and puts the zero time into the new-start
    // box.
    f.Pick(2);
    QCOMPARE(f.Find<QLineEdit>("E4kezdo")->text(), QStringLiteral("00:45:10,000"));
    QCOMPARE(newStart->text(), kZeroTime);
    newStart->setText(QStringLiteral("00:00:05,000"));
    run->click();
    QCOMPARE(f.answers.shown.last().value(1), QStringLiteral("22"));
    // The first part keeps the cues before the picked row. The second part is renumbered from 1
    // and shifted so the picked cue starts at the new start. For example, 00:45:20,000 minus
    // 00:45:05 gives 00:00:15,000, and the end 22,500 gives 17,500.
    QCOMPARE(ReadFile(f.dir.filePath("film cd1.srt")), QByteArray("1\r\n00:44:00,000 --> 00:44:02,000\r\nelso\r\n\r\n"));
    QCOMPARE(ReadFile(f.dir.filePath("film cd2.srt")),
             QByteArray("1\r\n00:00:05,000 --> 00:00:07,000\r\nmasodik\r\n\r\n"
                        "2\r\n00:00:15,000 --> 00:00:17,500\r\nharmadik\r\nsor\r\n\r\n"));
    QCOMPARE(f.w->document.cds.Get(2, Field::Kezdes), QStringLiteral("00:45:10,000"));  // the table is not changed

    // Both parts exist now: answering No to the question writes nothing.
    WriteFile(f.dir.filePath("film cd1.srt"), "keep");
    f.Pick(3);
    // With both parts on disk the run asks before overwriting, and the preset No leaves the marker
    // in place.
    f.answers.buttons = {DialogButton::No};
    run->click();
    QCOMPARE(f.answers.shown.last().value(1), QStringLiteral("20"));
    QCOMPARE(ReadFile(f.dir.filePath("film cd1.srt")), QByteArray("keep"));
  }

  void splitKeys() {
    Fixture f;
    const QString film = f.dir.filePath("film.srt");
    WriteFile(film, kFilm);
    f.w->OpenSubtitleFile(film);
    f.Find<QAction>("MI12")->trigger();
    f.Pick(2);
    auto* newStart = f.Find<QLineEdit>("E4kezdouj");
    newStart->setFocus();
    // Position 3 is the tens digit of the minutes.
    newStart->setCursorPosition(3);
    QTest::keyClick(newStart, Qt::Key_7, Qt::NoModifier);  // no 70th minute
    QCOMPARE(newStart->text(), QStringLiteral("00:50:00,000"));
    QTest::keyClick(newStart, Qt::Key_Return);
    // Return moves focus from the box to the run button.
    auto* run = f.Find<QPushButton>("Bvegrehajt");
    QCOMPARE(run->window()->focusWidget(), run);  // the tool window need not be the active one here
  }

  void join() {
    Fixture f;
    const QString a = f.dir.filePath("a.srt"), b = f.dir.filePath("b.srt");
    WriteFile(a, "1\r\n00:00:01,000 --> 00:00:02,000\r\nA1\r\n\r\n2\r\n00:40:00,000 --> 00:40:01,000\r\nA2\r\n\r\n");
    WriteFile(b, "1\r\n00:00:03,000 --> 00:00:04,000\r\nB1\r\n\r\n2\r\n00:00:10,000 --> 00:00:12,000\r\nB2\r\n\r\n");
    WriteFile(f.dir.filePath("c.sub"), "{1}{2}C\r\n");
    // Each browse click takes the next path in order: the first part, a MicroDVD file that is
    // refused, the real second part, and the output name without an extension.
    QStringList picks{a, f.dir.filePath("c.sub"), b, f.dir.filePath("result")};
    SetJoinFilePicker([&picks](const QString&) { return picks.takeFirst(); });
    f.Find<QAction>("MI21")->trigger();
    auto* browse2 = f.Find<QPushButton>("Btalloz2");
    // The second browse button is disabled until a first part has been chosen.
    QVERIFY(!browse2->isEnabled());
    f.Find<QPushButton>("Btalloz1")->click();
    QVERIFY(browse2->isEnabled());
    browse2->click();  // a MicroDVD file after a SubRip one
    QCOMPARE(f.Last(1), QStringLiteral("Nem létezik ilyen nevű file vagy"));
    browse2->click();
    // The second part's first cue is placed at this start. b.srt's cues at 00:00:03 and 00:00:10
    // become 00:45:00 and 00:45:07, and the end 00:00:12 becomes 00:45:09.
    f.Find<QLineEdit>("Ekezdo2cd")->setText(QStringLiteral("00:45:00,000"));
    f.Find<QPushButton>("Btalloz3")->click();
    // The output box gets ".srt" added to the picked name.
    QCOMPARE(f.Find<QLineEdit>("Efilenev2cd")->text(), f.dir.filePath("result.srt"));
    f.Find<QPushButton>("Bvegre21")->click();

    SubtitleDocument& doc = f.w->document;
    QCOMPARE(doc.rowCount(), 4);
    QCOMPARE(doc.cds.Get(3, Field::Kezdes), QStringLiteral("00:45:00,000"));
    QCOMPARE(doc.cds.Get(4, Field::Befejezes), QStringLiteral("00:45:09,000"));
    QCOMPARE(doc.SubtitleFileName, f.dir.filePath("result.srt"));
    QVERIFY(ReadFile(f.dir.filePath("result.srt")).contains("4\r\n00:45:07,000 --> 00:45:09,000\r\nB2"));
  }

  // Two SubStation Alpha files are refused for the join: the final message is pair 54, the table
  // keeps its row count and no output file appears.
  void joinRefusesSubStation() {
    Fixture f;
    const QByteArray ass = "[Script Info]\r\nScriptType: v4.00+\r\n\r\n[Events]\r\n"
                           "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n"
                           "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,x\r\n";
    WriteFile(f.dir.filePath("a.ass"), ass);
    WriteFile(f.dir.filePath("b.ass"), ass);
    QStringList picks{f.dir.filePath("a.ass"), f.dir.filePath("b.ass"), f.dir.filePath("out")};
    SetJoinFilePicker([&picks](const QString&) { return picks.takeFirst(); });
    // A fresh time-based subtitle gives the row count to compare against after the refusal.
    f.w->NewSubtitle(TimingMode::Time);
    const int rows = f.w->document.rowCount();
    f.Find<QAction>("MI21")->trigger();
    // Each browse click uses up one path from picks, in the order of the list.
    for (const char* button : {"Btalloz1", "Btalloz2", "Btalloz3", "Bvegre21"}) f.Find<QPushButton>(button)->click();
    QCOMPARE(f.Last(1), MessagePairLine1(54));
    QCOMPARE(f.w->document.rowCount(), rows);
    QVERIFY(!QFile::exists(f.dir.filePath("out.sub")));
  }
};

QTEST_MAIN(TestTwoPartPages)
#include "tst_twopartpages.moc"
