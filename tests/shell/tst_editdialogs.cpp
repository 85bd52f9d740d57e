// The range-deletion window, the alignment window and the position window, driven by clicks.
#include <QtTest>

#include <QPushButton>
#include <QSpinBox>
#include <functional>

#include "../editing/editingfixture.h"
#include "editing/rowops.h"
#include "model/textnumbers.h"
#include "shell/tigazitas.h"
#include "shell/ttorlestobb.h"

using namespace tivra;
using namespace tivra::test;

namespace {

// Runs `step` once the modal window is up; a guard closes a window a failing step left open.
void WhenShown(QDialog* d, std::function<void()> step) {
  // A zero-delay timer fires only once an event loop runs, here the modal loop started by exec or
  // Ask, so the step acts on the shown window.
  QTimer::singleShot(0, d, std::move(step));
  // Both timers use the window as context, so they are dropped when the window is destroyed at the
  // end of a test and never fire on a dead object.
  QTimer::singleShot(5000, d, [d] {
    if (d->isVisible()) d->done(QDialog::Rejected);
  });
}

// Builds n frame cues as "start;end;text;second". Cue i runs from i*10 to i*10+5 with text "t<i>",
// and has second text "s<i>" only when second is set, so n = 2 gives "10;15;t1;" and "20;25;t2;".
QStringList Numbered(int n, bool second = false) {
  QStringList out;
  for (int i = 1; i <= n; ++i)
    out << QStringLiteral("%1;%2;t%3;%4").arg(i * 10).arg(i * 10 + 5).arg(i).arg(second ? QStringLiteral("s%1").arg(i) : QString());
  return out;
}

}  // namespace

class TestEditDialogs : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void rangeBoxesFollowTheCurrentRow();
  void rangeBoxesOnTheLastRow();
  void rangeDeleteButton();
  void rangeDeleteKeepingSecondTexts();
  void rangeBack();
  void alignmentButtons_data();
  void alignmentButtons();
  void alignmentClosed();
  void position();
};

void TestEditDialogs::rangeBoxesFollowTheCurrentRow() {
  SubtitleDocument doc;
  Fill(doc, Numbered(10), TimingMode::Frame);
  doc.setCurrentRow(5);
  RecordingMessages messages;
  RowOperations ops(doc, messages);
  TTorlesTobb d(doc, ops);
  d.Prepare();
  // The table was filled without second texts and Btt2 is hidden; the next test fills with them
  // and Btt2 shows.
  QVERIFY(d.Btt2->isHidden());
  // With current row 5 of 10, the first box starts at 5 and stops at 9, while the last box ranges
  // from 6 to 10.
  QCOMPARE(d.SPelso->value(), 5);
  QCOMPARE(d.SPelso->maximum(), 9);
  QCOMPARE(d.SPutso->value(), 6);
  QCOMPARE(d.SPutso->minimum(), 6);
  QCOMPARE(d.SPutso->maximum(), 10);
  // A new first row moves the last row's minimum and puts its value back to current + 1.
  d.SPelso->setValue(8);
  // Current + 1 is 6, which is below the new minimum 9, so the value shows 9.
  QCOMPARE(d.SPutso->minimum(), 9);
  QCOMPARE(d.SPutso->value(), 9);
  d.SPelso->setValue(2);
  QCOMPARE(d.SPutso->minimum(), 3);
  // With first = 2 the minimum drops to 3, and the value returns to current + 1 = 6 rather than
  // the minimum.
  QCOMPARE(d.SPutso->value(), 6);
}

void TestEditDialogs::rangeBoxesOnTheLastRow() {
  SubtitleDocument doc;
  Fill(doc, Numbered(4), TimingMode::Frame, true);
  doc.setCurrentRow(4);
  RecordingMessages messages;
  RowOperations ops(doc, messages);
  TTorlesTobb d(doc, ops);
  d.Prepare();
  QVERIFY(!d.Btt2->isHidden());
  // On the last row of 4, the first box steps back to 3, and the last box's minimum equals that
  // value while its value stays on row 4.
  QCOMPARE(d.SPelso->value(), 3);
  QCOMPARE(d.SPutso->minimum(), 3);
  QCOMPARE(d.SPutso->value(), 4);
}

void TestEditDialogs::rangeDeleteButton() {
  SubtitleDocument doc;
  Fill(doc, Numbered(6), TimingMode::Frame);
  doc.setCurrentRow(2);
  RecordingMessages messages;
  RecordingJournal journal;
  RowOperations ops(doc, messages, &journal);
  TTorlesTobb d(doc, ops);
  d.Prepare();
  WhenShown(&d, [&] {
    // The first box keeps current row 2, so rows 2 to 4 are deleted.
    d.SPutso->setValue(4);
    QTest::mouseClick(d.Btttorles, Qt::LeftButton);
  });
  QCOMPARE(d.exec(), int(QDialog::Accepted));
  QCOMPARE(Rows(doc), Normalised({"10;15;t1", "50;55;t5", "60;65;t6"}));
  // The journal gets one entry per deleted row, three here, and a single message appears whose
  // first line is that of the kPairDone pair.
  QCOMPARE(journal.entries.size(), 3);
  QCOMPARE(messages.shown.size(), 1);
  QCOMPARE(messages.shown[0].lines[0], MessagePairLine1(txt::kPairDone));
}

void TestEditDialogs::rangeDeleteKeepingSecondTexts() {
  SubtitleDocument doc;
  Fill(doc, Numbered(4, true), TimingMode::Frame, true);
  doc.setCurrentRow(1);
  RecordingMessages messages;
  RowOperations ops(doc, messages);
  TTorlesTobb d(doc, ops);
  d.Prepare();
  // The range defaults to rows 1 to 2. Btt2 deletes them, and t3 and t4 move up while s1 and s2
  // stay on rows 1 and 2.
  WhenShown(&d, [&] { QTest::mouseClick(d.Btt2, Qt::LeftButton); });
  QCOMPARE(d.exec(), int(QDialog::Accepted));
  QCOMPARE(Rows(doc), Normalised({"30;35;t3;s1", "40;45;t4;s2"}));
}

void TestEditDialogs::rangeBack() {
  SubtitleDocument doc;
  Fill(doc, Numbered(3), TimingMode::Frame);
  RecordingMessages messages;
  RowOperations ops(doc, messages);
  TTorlesTobb d(doc, ops);
  d.Prepare();
  // Bttv rejects the window, and both the table and the message list stay untouched.
  WhenShown(&d, [&] { QTest::mouseClick(d.Bttv, Qt::LeftButton); });
  QCOMPARE(d.exec(), int(QDialog::Rejected));
  QCOMPARE(doc.rowCount(), 3);
  QVERIFY(messages.shown.isEmpty());
}

void TestEditDialogs::alignmentButtons_data() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<int>("number");
  const char* names[] = {"BAB", "BAK", "BAJ", "BKB", "BKK", "BKJ", "BFB", "BFK", "BFJ"};
  // Row n pairs the n-th button name with n, the number Ask must return for that button.
  for (int n = 1; n <= 9; ++n) QTest::newRow(names[n - 1]) << QString::fromLatin1(names[n - 1]) << n;
}

void TestEditDialogs::alignmentButtons() {
  QFETCH(QString, button);
  QFETCH(int, number);
  TIgazitas d;
  auto* b = d.findChild<QPushButton*>(button);
  QVERIFY(b);
  QVERIFY(!b->text().isEmpty());
  WhenShown(&d, [b] { QTest::mouseClick(b, Qt::LeftButton); });
  // Ask shows the window modally and returns the number of the clicked button.
  QCOMPARE(d.Ask(), number);
}

void TestEditDialogs::alignmentClosed() {
  TIgazitas d;
  // tag is preset to 5 so that Escape is shown to give 0, not a leftover value.
  d.tag = 5;
  WhenShown(&d, [&d] { QTest::keyClick(&d, Qt::Key_Escape); });
  QCOMPARE(d.Ask(), 0);
}

void TestEditDialogs::position() {
  PositionDialog d;
  WhenShown(&d, [&d] {
    d.SEx->setValue(320);
    d.SEy->setValue(40);
    QTest::mouseClick(d.Bok, Qt::LeftButton);
  });
  int x = 0, y = 0;
  // Ask returns true on OK and writes the two boxes' values through the pointers.
  QVERIFY(d.Ask(&x, &y));
  QCOMPARE(x, 320);
  QCOMPARE(y, 40);
  WhenShown(&d, [&d] { d.reject(); });
  // Closing with reject makes Ask return false; x and y are not checked afterwards.
  QVERIFY(!d.Ask(&x, &y));
}

QTEST_MAIN(TestEditDialogs)
#include "tst_editdialogs.moc"
