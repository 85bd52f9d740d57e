/*
 * Tests the TFelirat main window by building it over a scratch configuration folder with its
 * messages recorded, then driving its boxes, grid, menus and buttons with simulated keys and
 * clicks. Each check reads back the document's table (cds), the grid model, the labels, or the
 * Settings.ini and Directory.dat files written at close. Tests that depend on settings write the
 * file first and then call ReadPersonalSettings, because the Fixture only redirects the paths.
 * Modal dialogs are handled by a QTimer::singleShot set before the triggering call; its lambda
 * runs inside the dialog's own event loop, where it reads the dialog and closes it. The interface
 * language is global (Language()), so init resets it to Hungarian before every test.
 */
#include <QtTest>

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QComboBox>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>

#include "model/cuemetrics.h"
#include "model/options.h"
#include "model/textnumbers.h"
#include "model/languagebinding.h"
#include "model/texts.h"
#include "shell/cuememo.h"
#include "shell/gridmodel.h"
#include "shell/progressgauge.h"
#include "shell/textbinding.h"
#include "shell/tfelirat.h"
#include "shell/timeedit.h"
#include "shell/tfelirat_undo.h"
#include "shell/tkiszoveg.h"
#include "shell/tverzioinfo.h"
#include "recordingmessages.h"

using namespace tivra;

namespace {

// A window with its configuration in a scratch folder and its messages recorded.
struct Fixture {
  // Holds Settings.ini and Directory.dat for one window, so a test never reads or writes the
  // user's real configuration; the folder is removed when the Fixture goes out of scope.
  QTemporaryDir dir;
  // Collects every message the window shows, as a list of strings per message; tests check entries
  // 0 and 1 (caption and first line) and search the rest for file names.
  RecordingMessages messages;
  std::unique_ptr<TFelirat> w;

  // SetMessages and the path changes come after construction and before any ReadPersonalSettings,
  // so a constructor that already routes a command-line file reports through the window's default
  // messages, not the recorder; tests with a CommandLine therefore wait for the message after
  // show().
  explicit Fixture(const CommandLine& cl = CommandLine()) {
    w = std::make_unique<TFelirat>(cl);
    w->SetMessages(&messages);
    w->paths.configFolder = dir.path() + "/";
    w->paths.settingsIni = dir.filePath("Settings.ini");
    w->paths.directoryDat = dir.filePath("Directory.dat");
  }
  // Writes the raw bytes as given, so the tests control the line endings (\r\n) and the exact
  // column of each flag in the first line; the QFile closes when it goes out of scope, before
  // ReadPersonalSettings opens it.
  void WriteSettings(const QByteArray& content) {
    QFile f(w->paths.settingsIni);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
  }
  // Rows here are counted from 1 like the document's rows, unlike QModelIndex rows, which start at
  // 0 (see gridTexts).
  QString Cell(int row, int column) const { return w->gridModel->CellText(row, column); }
};

// Deselecting before placing the caret makes the typed keys overwrite the masked box from that
// position on instead of replacing a selection; focus is set first so that the key events reach
// the box itself.
void TypeAt(TimeLineEdit* box, int caret, const QString& keys) {
  box->setFocus();
  box->deselect();
  box->setCursorPosition(caret);
  QTest::keyClicks(box, keys);
}

}  // namespace

class TFeliratTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // ApplyLanguage and SetLanguage change a process-wide language, and several tests switch to
  // English, so every test starts again from Hungarian.
  void init() { SetLanguage(kHungarian); }

  void startsEmptyWithCaption() {
    Fixture f;
    // The caption carries the version, and the window title adds Qt's [*] placeholder, which shows
    // the modified mark.
    QCOMPARE(f.w->Caption(), QStringLiteral("Tivra v7.3.7"));
    QCOMPARE(f.w->windowTitle(), QStringLiteral("Tivra v7.3.7[*]"));
    QCOMPARE(f.w->gridModel->rowCount(), 0);
    // A row past the end (the grid is empty here) reads as an empty cell rather than failing.
    QCOMPARE(f.Cell(1, GridModel::Sorszam), QString());
    QVERIFY(!f.w->kezdes->isEnabled());
    QVERIFY(f.w->racs->isColumnHidden(GridModel::Szoveg2));
    QVERIFY(f.w->racs->columnWidth(GridModel::Szoveg) >= 520);
    QVERIFY(f.w->racs->columnWidth(GridModel::Kezdes) >=
            f.w->racs->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00,000")));
    QVERIFY(f.w->racs->horizontalHeader()->sectionsMovable());
    QCOMPARE(f.w->kezdes->inputMask(), QStringLiteral("00:00:00,000;_"));
    // Only existence is checked, by object name, because other code and tests look these children
    // up by name with findChild.
    for (const char* name : {"racs", "kezdes", "kulonbseg", "befejezes", "szoveg", "szoveg2", "sordarab",
                             "sordarab2", "beosztas", "cbFps", "SEbetu", "SBkuszobszam", "Lbetu", "Lbetu2", "Lsor",
                             "Lsor2", "Fszazalek", "LBhiba", "MIMegnyit", "MINyMagyar", "MINyEnglish", "Bmentes",
                             "BMMN", "Bmentes3", "SBMentesMF", "BBFilmbe", "BBfilm", "MIkotta", "CBcharset",
                             "MItorlesha", "MIosszes", "MISzunet", "MIIdotartam", "MIVerzioinfo", "TVerzioinfo"}) {
      QVERIFY2(f.w->findChild<QObject*>(QLatin1String(name)), name);
    }
  }

  void timeBoxesWriteTheTable() {
    Fixture f;
    f.w->show();
    // NewSubtitle starts with one cue from 00:00:00,000 to 00:00:01,000 and a title but no file
    // name or folder, so the first save has to ask for a path.
    f.w->NewSubtitle(TimingMode::Time);
    TFelirat& w = *f.w;
    QCOMPARE(w.document.rowCount(), 1);
    QCOMPARE(w.kezdes->BoxText(), QStringLiteral("00:00:00,000"));
    QCOMPARE(w.befejezes->BoxText(), QStringLiteral("00:00:01,000"));
    QCOMPARE(w.kulonbseg->BoxText(), QStringLiteral("00:00:01,000"));
    QCOMPARE(w.document.SubtitleTitle, QStringLiteral("NewSub.srt"));
    QVERIFY(w.document.SubtitleFileName.isEmpty());
    QVERIFY(w.document.SubtitleFolder.isEmpty());

    // Typing over the end box stores the end, posts the row and marks the subtitle modified.
    TypeAt(w.befejezes, 0, "000004500");
    // Nine digits fill the mask HH:MM:SS,mmm from the caret: 0,0,0,0,0,4,5,0,0 give 00:00:04,500.
    // The end minus the start of 0 gives the 4,500 duration, which the hide string shortens to
    // 4,5.
    QCOMPARE(w.befejezes->BoxText(), QStringLiteral("00:00:04,500"));
    QCOMPARE(w.document.cds.Get(1, Field::Befejezes), QStringLiteral("00:00:04,500"));
    QCOMPARE(w.document.cds.Get(1, Field::Duration), QStringLiteral("4,500"));
    QCOMPARE(w.kulonbseg->BoxText(), QStringLiteral("00:00:04,500"));
    QCOMPARE(w.document.showHide.At(1).Hidestr(), QStringLiteral("4,5"));
    QVERIFY(w.document.saveEnabled());

    // A 9 typed before the tens of seconds becomes 5; letters never reach the box.
    TypeAt(w.kezdes, 6, "9x");
    // Caret 6 is the tens-of-seconds digit; a 9 there is held to 5, so the start becomes 50 s. The
    // duration is then 4,500 − 50,000 = −45,500, and a negative duration turns the box red (221,
    // 0, 0).
    QCOMPARE(w.kezdes->BoxText(), QStringLiteral("00:00:50,000"));
    QCOMPARE(w.document.cds.Get(1, Field::Kezdes), QStringLiteral("00:00:50,000"));
    QCOMPARE(w.kulonbseg->BoxText(), QStringLiteral("-00:00:45,500"));
    QCOMPARE(w.kulonbseg->palette().color(QPalette::Base), QColor(221, 0, 0));
    QCOMPARE(f.Cell(1, GridModel::Duration), QStringLiteral("-45,500"));

    // Arrow keys step the digit after the caret and keep one character selected.
    w.kezdes->setCursorPosition(6);
    // Down at caret 6 lowers the tens of seconds from 5 to 4, and the changed digit stays
    // selected.
    QTest::keyClick(w.kezdes, Qt::Key_Down);
    QCOMPARE(w.document.cds.Get(1, Field::Kezdes), QStringLiteral("00:00:40,000"));
    QCOMPARE(w.kezdes->selectedText(), QStringLiteral("4"));
    // Eight digits fill all but the last millisecond, which keeps its 0, giving 00:00:01,000. The
    // duration is now 4,500 − 1,000 = 3,500, positive again, so the normal base colour comes back.
    TypeAt(w.kezdes, 0, "00000100");
    QCOMPARE(w.document.cds.Get(1, Field::Kezdes), QStringLiteral("00:00:01,000"));
    QCOMPARE(w.kulonbseg->palette().color(QPalette::Base), QPalette().color(QPalette::Base));

    // The duration box moves the end.
    TypeAt(w.kulonbseg, 0, "000002250");
    QCOMPARE(w.befejezes->BoxText(), QStringLiteral("00:00:03,250"));
    QCOMPARE(w.document.cds.Get(1, Field::Befejezes), QStringLiteral("00:00:03,250"));
    QCOMPARE(f.Cell(1, GridModel::Duration), QStringLiteral("2,250"));
  }

  void unfinishedTimeIsNotStored() {
    Fixture f;
    f.w->show();
    // The focus-out check below only happens in an active window, so the window is made active
    // before the caret is used.
    QApplication::setActiveWindow(f.w.get());
    QVERIFY(QTest::qWaitForWindowActive(f.w.get()));
    f.w->NewSubtitle(TimingMode::Time);
    TFelirat& w = *f.w;
    w.kezdes->setFocus();
    // The caret is moved to 12 first and then back to 11, so Delete removes the last millisecond
    // digit and leaves the mask's blank character.
    w.kezdes->setCursorPosition(12);
    w.kezdes->setCursorPosition(11);
    QTest::keyClick(w.kezdes, Qt::Key_Delete);
    QCOMPARE(w.kezdes->BoxText(), QStringLiteral("00:00:00,00_"));
    // The unfinished text stays in the box only; the table keeps the last complete time.
    QCOMPARE(w.document.cds.Get(1, Field::Kezdes), QStringLiteral("00:00:00,000"));
    w.racs->setFocus();
    // Moving the focus away reports message pair 73 and puts the stored time back into the box.
    QTRY_COMPARE(f.messages.shown.size(), 1);
    QCOMPARE(f.messages.shown.first().at(1), MessagePairLine1(73));
    QCOMPARE(w.kezdes->BoxText(), QStringLiteral("00:00:00,000"));
  }

  void enterMovesFocus() {
    Fixture f;
    f.w->show();
    QApplication::setActiveWindow(f.w.get());
    QVERIFY(QTest::qWaitForWindowActive(f.w.get()));
    f.w->NewSubtitle(TimingMode::Time);
    f.w->kezdes->setFocus();
    // Return in the start box moves to the end box, and Return there moves to the grid, instead of
    // inserting anything.
    QTest::keyClick(f.w->kezdes, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f.w->befejezes);
    QTest::keyClick(f.w->befejezes, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f.w->racs);
  }

  void memoStoresText() {
    Fixture f;
    f.w->show();
    f.w->NewSubtitle(TimingMode::Time);
    TFelirat& w = *f.w;
    w.szoveg->setFocus();
    QTest::keyClicks(w.szoveg, "Hello");
    QTest::keyClick(w.szoveg, Qt::Key_Return);
    QTest::keyClicks(w.szoveg, "World!");
    // Line breaks in the memo are stored as "|" in the table and the grid; the label counts 5 and
    // 6 letters per line for a total of 11.
    QCOMPARE(w.document.cds.Get(1, Field::Szoveg), QStringLiteral("Hello|World!"));
    QCOMPARE(f.Cell(1, GridModel::Szoveg), QStringLiteral("Hello|World!"));
    QCOMPARE(w.sordarab->text(),
             CharacterCountLabel("Hello|World!", Tx(txt::kCharCountLabel), Tx(txt::kCharCountUnit)));
    QVERIFY(w.sordarab->text().contains(QLatin1String("5+6=11")));

    // Pasting turns "|" into line breaks.
    QApplication::clipboard()->setText(QStringLiteral("|a|b"));
    // The clipboard's "|" separators become line breaks in the memo, which are stored as "|"
    // again, so the stored text simply gains "|a|b".
    QTest::keyClick(w.szoveg, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w.document.cds.Get(1, Field::Szoveg), QStringLiteral("Hello|World!|a|b"));

    // With MImax2 a leading line break is dropped at once and logged in the problem list.
    w.document.options.MImax2 = true;
    w.szoveg->clear();
    QTest::keyClick(w.szoveg, Qt::Key_Return);
    QTest::keyClicks(w.szoveg, "x");
    QCOMPARE(w.document.cds.Get(1, Field::Szoveg), QStringLiteral("x"));
    QCOMPARE(w.szoveg->toPlainText(), QStringLiteral("x"));
    // The problem list view mirrors document.LBhiba row for row; the check only requires it to be
    // filled, not a particular wording.
    QVERIFY(w.LBhiba->model()->rowCount() >= 5);
    QCOMPARE(w.LBhiba->model()->rowCount(), w.document.LBhiba.size());
  }

  void memoKeysMoveBetweenRows() {
    Fixture f;
    f.w->show();
    f.w->NewSubtitle(TimingMode::Time);
    TFelirat& w = *f.w;
    // AppendCue adds the cue as row 2; SetCurrentRow(1) puts the boxes back on the first cue
    // before the keys are pressed.
    w.document.AppendCue("00:00:02,000", "00:00:03,000", "second");
    w.SetCurrentRow(1);
    w.szoveg->setFocus();
    QTest::keyClick(w.szoveg, Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(w.document.currentRow(), 2);
    QCOMPARE(w.szoveg->toPlainText(), QStringLiteral("second"));
    QCOMPARE(w.kezdes->BoxText(), QStringLiteral("00:00:02,000"));
    // The grid's current index is 0-based, so document row 2 is grid row 1.
    QCOMPARE(w.racs->currentIndex().row(), 1);
    QTest::keyClick(w.szoveg, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(w.document.currentRow(), 1);
    // Ctrl+Right leaves the memo for the grid only while a second subtitle is shown.
    w.ShowSecondText(true);
    // ShowSecondText reveals the Szoveg2 column, which is hidden from the start (see
    // startsEmptyWithCaption).
    QVERIFY(!w.racs->isColumnHidden(GridModel::Szoveg2));
    QTest::keyClick(w.szoveg, Qt::Key_Right, Qt::ControlModifier);
    // The grid's header allows columns to be moved, so the target is found by visual position 4
    // and mapped back to its logical column.
    QCOMPARE(w.racs->currentIndex().column(), w.racs->horizontalHeader()->logicalIndex(4));
    // Text typed into szoveg2 is written into the current row's Szoveg2 field, just as szoveg
    // writes Szoveg.
    QTest::keyClicks(w.szoveg2, "forditas");
    QCOMPARE(w.document.cds.Get(1, Field::Szoveg2), QStringLiteral("forditas"));
  }

  void gridTexts() {
    Fixture f;
    f.w->NewSubtitle(TimingMode::Time);
    TFelirat& w = *f.w;
    w.document.AppendCue("00:00:01,500", "00:00:04,000", "a|b");
    w.document.AppendCue("00:00:03,000", "00:00:05,000", "c");
    QCOMPARE(w.gridModel->rowCount(), 3);
    QCOMPARE(f.Cell(1, GridModel::Sorszam), QStringLiteral("1"));
    QCOMPARE(f.Cell(3, GridModel::Sorszam), QStringLiteral("3"));
    // The first row has no cue before it, so its pause shows "---". Row 2 starts at 1,500 after
    // row 1 ends at 1,000, a pause of 0,500; row 3 starts at 3,000 while row 2 runs until 4,000.
    QCOMPARE(f.Cell(1, GridModel::Pause), QStringLiteral("---"));
    QCOMPARE(f.Cell(2, GridModel::Pause), QStringLiteral("0,500"));
    QCOMPARE(f.Cell(3, GridModel::Pause), QStringLiteral("0,000"));  // overlapping cues show no gap
    QCOMPARE(f.Cell(2, GridModel::Duration), QStringLiteral("2,500"));
    QCOMPARE(f.Cell(2, GridModel::Szoveg), QStringLiteral("a|b"));
    QCOMPARE(w.gridModel->headerData(GridModel::Kezdes, Qt::Horizontal).toString(), Tx(551));
    // QModelIndex row 1 is the second cue, which starts at 1,500.
    QCOMPARE(w.gridModel->index(1, GridModel::Kezdes).data().toString(), QStringLiteral("00:00:01,500"));
  }

  void modeSwitch() {
    Fixture f;
    f.w->show();
    f.w->NewSubtitle(TimingMode::Time);
    TFelirat& w = *f.w;
    w.document.AppendCue("00:00:51,000", "00:00:52,000", "x");
    // Clearing the modified state here lets the next step show that choosing the same mode again
    // leaves the document unmodified.
    w.document.SetSaveEnabled(false);
    // The same mode again changes nothing.
    w.beosztas->setCurrentIndex(0);
    // Setting the index alone does not run the handler; the test emits activated as a user choice
    // would.
    Q_EMIT w.beosztas->activated(0);
    QVERIFY(!w.document.saveEnabled());
    QCOMPARE(w.document.cds.Get(2, Field::Kezdes), QStringLiteral("00:00:51,000"));

    // A caption that names a unit, made by another feature, follows the mode.
    auto* colouring = new QAction(&w);
    colouring->setObjectName(QStringLiteral("MIszinezes58"));
    w.MIBeallitasok->addAction(colouring);

    w.beosztas->setCurrentIndex(1);
    Q_EMIT w.beosztas->activated(1);
    QCOMPARE(w.document.timingMode(), TimingMode::Frame);
    QCOMPARE(colouring->text(), Tx(137));
    QCOMPARE(w.document.cds.Get(2, Field::Kezdes), QStringLiteral("1222"));  // Trunc(23,976 x 51)
    // 1 s × 23,976 = 23,976, truncated to 23 frames; the pause is then 1222 − 23 = 1199.
    QCOMPARE(w.document.cds.Get(1, Field::Befejezes), QStringLiteral("23"));
    QCOMPARE(f.Cell(2, GridModel::Pause), QStringLiteral("1199"));
    QVERIFY(w.document.saveEnabled());
    QCOMPARE(w.document.currentRow(), 1);
    // Frame mode drops the time mask and limits the boxes to 6 characters; the percentage field
    // Fszazalek is hidden.
    QVERIFY(w.kezdes->inputMask().isEmpty());
    QCOMPARE(w.kezdes->maxLength(), 6);
    QCOMPARE(w.kezdes->BoxText(), QStringLiteral("0"));
    QCOMPARE(w.kulonbseg->BoxText(), QStringLiteral("23"));
    QVERIFY(!w.Fszazalek->isVisible());

    // Frame mode: digits only, and the duration moves the end.
    TypeAt(w.kulonbseg, 2, "0x");
    QCOMPARE(w.document.cds.Get(1, Field::Befejezes), QStringLiteral("230"));
    QCOMPARE(w.befejezes->BoxText(), QStringLiteral("230"));

    w.beosztas->setCurrentIndex(0);
    Q_EMIT w.beosztas->activated(0);
    QCOMPARE(w.document.timingMode(), TimingMode::Time);
    QCOMPARE(w.kezdes->inputMask(), QStringLiteral("00:00:00,000;_"));
    // 230 frames / 23,976 = 9,5929... s, truncated to 9592 ms.
    QCOMPARE(w.document.cds.Get(1, Field::Befejezes), QStringLiteral("00:00:09,592"));
    QCOMPARE(colouring->text(), Tx(136));
    w.ApplyLanguage(kEnglish);
    // The caption follows a language switch as well, taken from the English table.
    QCOMPARE(colouring->text(), TxIn(kEnglish, 136, 1));
  }

  void framesPerSecondIsPickedOnly() {
    Fixture f;
    TFelirat& w = *f.w;
    QCOMPARE(w.cbFps->currentText(), QStringLiteral("23,976"));
    // Typed text does not change the box, so only the listed rates can be chosen.
    QTest::keyClicks(w.cbFps, "3");
    QCOMPARE(w.cbFps->currentText(), QStringLiteral("23,976"));
    w.cbFps->setCurrentIndex(4);
    Q_EMIT w.cbFps->activated(4);
    QCOMPARE(w.document.rates.CurrentFpsText, QStringLiteral("25"));
    // The text "25" maps to the rate 25/1; rates are kept as a numerator and denominator rather
    // than as a float.
    QVERIFY(w.document.frameRate() == (FrameRate{25, 1}));
    // A measured rate that cannot be used falls back to the default with message pair 81.
    QVERIFY(w.ApplyFpsValue("7"));
    QCOMPARE(w.cbFps->currentText(), QStringLiteral("23,976"));
    QCOMPARE(f.messages.shown.last().at(1), MessagePairLine1(81));
    // "29,9700" matches the listed 29,97 without a message; here the return value is false.
    QVERIFY(!w.ApplyFpsValue("29,9700"));
    QCOMPARE(w.cbFps->currentText(), QStringLiteral("29,97"));
  }

  void thresholdRecountsMarks() {
    Fixture f;
    TFelirat& w = *f.w;
    w.NewSubtitle(TimingMode::Time);
    // A 40-letter cue and a three-line cue give one mark each under the starting threshold.
    w.document.AppendCue("00:00:02,000", "00:00:03,000", QString(40, QLatin1Char('a')));
    w.document.AppendCue("00:00:04,000", "00:00:05,000", "a|b|c");
    QCOMPARE(w.Lbetu->text(), QStringLiteral("1"));
    QCOMPARE(w.Lsor2->text(), QStringLiteral("1"));
    // With the threshold at 45, the 40-letter cue no longer counts, so both letter counters drop
    // to 0, while the line counter keeps its mark; SBkuszobszam shows the threshold followed by a
    // colon.
    w.SEbetu->setValue(45);
    QCOMPARE(w.SBkuszobszam->text(), QStringLiteral("45:"));
    QCOMPARE(w.Lbetu->text(), QStringLiteral("0"));
    QCOMPARE(w.Lbetu2->text(), QStringLiteral("0"));
    QCOMPARE(w.Lsor->text(), QStringLiteral("1"));
  }

  void languageSwitch() {
    Fixture f;
    TFelirat& w = *f.w;
    w.ApplyLanguage(kEnglish);
    QVERIFY(w.MINyEnglish->isChecked());
    QCOMPARE(w.beosztas->itemText(0), TxIn(kEnglish, 556, 1));
    QCOMPARE(w.gridModel->headerData(GridModel::Sorszam, Qt::Horizontal).toString(), TxIn(kEnglish, 549, 1));
    w.MINyMagyar->trigger();
    QVERIFY(w.MINyMagyar->isChecked());
    QCOMPARE(w.beosztas->itemText(1), TxIn(kHungarian, 557, 1));
    QCOMPARE(w.gridModel->headerData(GridModel::Sorszam, Qt::Horizontal).toString(), TxIn(kHungarian, 549, 1));
    // Every heading is whole in the language shown ("Időtartam" is wider than "Duration").
    QHeaderView* header = w.racs->horizontalHeader();
    for (int c = 0; c < GridModel::ColumnCount; ++c)
      QVERIFY2(header->sectionSize(c) >= header->sectionSizeHint(c), qPrintable(QString::number(c)));
  }

  void settingsAppliedAtStart() {
    Fixture f;
    // The first line of Settings.ini is read by column: columns 1–2 hold the letter threshold, and
    // the single characters set below switch further stored options, whose effects are checked
    // after the read.
    QString flags(38, QLatin1Char(' '));
    flags.replace(1, 2, "45");
    flags[27] = '1';
    flags[31] = '2';
    flags[33] = '1';
    // The lines after the flags are the background colour and the letter colour as $00BBGGRR, then
    // the online languages as code#name pairs; $000000FF is red and $00FF0000 is blue.
    f.WriteSettings(flags.toUtf8() + "\r\n$000000FF\r\n$00FF0000\r\nhun#Hungarian#eng#English\r\n");
    f.w->ReadPersonalSettings();
    TFelirat& w = *f.w;
    QVERIFY(f.messages.shown.isEmpty());
    QCOMPARE(w.SEbetu->value(), 45);
    QVERIFY(w.document.options.MImax2);
    QCOMPARE(Language(), kEnglish);
    QVERIFY(w.racs->isColumnHidden(GridModel::Pause));
    QVERIFY(!w.racs->isColumnHidden(GridModel::Duration));
    QCOMPARE(w.lowerPanel->palette().color(QPalette::Window), QColor(255, 0, 0));
    QCOMPARE(w.sordarab->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(w.onlineLanguages.size(), 2);
  }

  // The switches of the one table are check items from the start; the stored ones take their
  // positions of Settings.ini, the others (session switches) start off whatever the file says.
  void switchItemsShowStoredPositions() {
    Fixture f;
    // Every column starts as '1'; the numeric fields are overwritten with their own digits, column
    // 35 holds the character set code and column 32 is cleared.
    QString flags(38, QLatin1Char('1'));
    flags.replace(1, 2, "40");
    flags.replace(4, 2, "20");
    flags.replace(12, 4, "0200");
    flags.replace(22, 4, "0800");
    flags[31] = '1';
    flags[35] = '2';
    flags[32] = ' ';
    f.WriteSettings(flags.toUtf8() + "\r\n");
    f.w->ReadPersonalSettings();
    TFelirat& w = *f.w;
    QVERIFY(f.messages.shown.isEmpty());
    // OptionSwitches() describes each switch with its action name, the options field it drives and
    // its column in the file; flagPosition 0 marks a session switch, which starts off whatever the
    // file holds.
    for (const OptionSwitch& sw : OptionSwitches()) {
      auto* item = w.findChild<QAction*>(QLatin1String(sw.name));
      QVERIFY2(item && item->isCheckable(), sw.name);
      const bool stored = sw.flagPosition != 0;
      QVERIFY2(item->isChecked() == stored, sw.name);
      QVERIFY2(w.document.options.*(sw.field) == stored, sw.name);
      if (sw.caption != 0) QCOMPARE(item->text(), Tx(sw.caption));
      // Toggling the action must flip the options field directly, with no separate apply step.
      item->toggle();  // the item is the switch
      QVERIFY2(w.document.options.*(sw.field) == !stored, sw.name);
    }
    QCOMPARE(w.findChild<QSpinBox*>("SEf")->value(), 20);
    // Both the pause and duration columns are hidden under these flags, and their menu items are
    // unticked to match.
    QVERIFY(w.racs->isColumnHidden(GridModel::Pause) && w.racs->isColumnHidden(GridModel::Duration));
    auto* pause = w.findChild<QAction*>("MISzunet");
    QVERIFY(!pause->isChecked() && !w.findChild<QAction*>("MIIdotartam")->isChecked());
    pause->trigger();
    QVERIFY(!w.racs->isColumnHidden(GridModel::Pause));
    QCOMPARE(w.CBcharset->currentText(), QStringLiteral("Russian"));
    // The character set code '2' read from column 35 selects "Russian" in the box.
    QCOMPARE(w.charsetCode, QChar('2'));
    QVERIFY(w.document.options.MIremember);
    QCOMPARE(w.width(), 800);
    // "Összes" ticks the three deletions at load.
    for (const char* name : {"MIkettocsillag", "MIuressortorles", "MIkottajel"})
      w.findChild<QAction*>(QLatin1String(name))->setChecked(false);
    w.findChild<QAction*>("MIosszes")->trigger();
    QVERIFY(w.document.options.MIkettocsillag && w.document.options.MIuressortorles && w.document.options.MIkottajel);

    // Without a file every item starts unticked.
    Fixture g;
    // With no Settings.ini the pause column item is ticked and the character set box shows
    // "Default".
    g.w->ReadPersonalSettings();
    for (const OptionSwitch& sw : OptionSwitches())
      QVERIFY2(!g.w->findChild<QAction*>(QLatin1String(sw.name))->isChecked(), sw.name);
    QVERIFY(g.w->findChild<QAction*>("MISzunet")->isChecked());
    QCOMPARE(g.w->CBcharset->currentText(), QStringLiteral("Default"));
  }

  // With the colouring and the own colours both on, the message dialog takes the colours too.
  void ownColoursReachTheDialogs() {
    Fixture f;
    QString flags(38, QLatin1Char(' '));
    flags[0] = 'T';
    // Column 0 is 'T' and column 32 is '1'; the colour lines follow, and the language line is
    // empty.
    flags[32] = '1';
    f.WriteSettings(flags.toUtf8() + "\r\n$000000FF\r\n$00FF0000\r\n\r\n");
    f.w->ReadPersonalSettings();
    // Clearing the recorder makes messages() use the window's real dialog (Kiszoveg), whose
    // palette is read from inside its event loop before the timer clicks OK.
    f.w->SetMessages(nullptr);
    QColor background;
    QTimer::singleShot(50, f.w.get(), [&] {
      background = f.w->Kiszoveg->palette().color(QPalette::Window);
      f.w->Kiszoveg->Bok->click();
    });
    f.w->messages().ShowLines(MessageCaption(3), MessageKind::Info, QStringLiteral("x"));
    QCOMPARE(background, QColor(255, 0, 0));
  }

  void badSettingsFiles() {
    {
      Fixture f;
      // Five lines that are not a valid flag line make ReadPersonalSettings report message pair 85
      // and delete both Settings.ini and Directory.dat, even the empty Directory.dat created next.
      f.WriteSettings("1\r\n2\r\n3\r\n4\r\n5\r\n");
      QFile dat(f.w->paths.directoryDat);
      QVERIFY(dat.open(QIODevice::WriteOnly));
      dat.close();
      f.w->ReadPersonalSettings();
      QCOMPARE(f.messages.shown.size(), 1);
      QCOMPARE(f.messages.shown.first().at(1), MessagePairLine1(85));
      QVERIFY(!QFile::exists(f.w->paths.settingsIni));
      QVERIFY(!QFile::exists(f.w->paths.directoryDat));
    }
    {
      Fixture f;
      // " 4x" cannot be read as a threshold; message pair 86 is shown, the threshold stays at 37
      // and the file is kept.
      f.WriteSettings(" 4x\r\n\r\n\r\n");
      f.w->ReadPersonalSettings();
      QCOMPARE(f.messages.shown.size(), 1);
      QCOMPARE(f.messages.shown.first().at(1), MessagePairLine1(86));
      QCOMPARE(f.w->SEbetu->value(), 37);
      QVERIFY(QFile::exists(f.w->paths.settingsIni));
    }
  }

  void closeWritesCharsetAndLanguages() {
    Fixture f;
    f.WriteSettings(" 40\r\n\r\n\r\n");
    f.w->ReadPersonalSettings();
    // Both values are changed after the read, so closing has something new to write.
    f.w->charsetCode = QLatin1Char('2');
    f.w->onlineLanguages = {{"ger", "German"}};
    f.w->show();
    QVERIFY(f.w->close());
    QFile s(f.w->paths.settingsIni);
    QVERIFY(s.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = s.readAll().split('\n');
    // Close rewrites the first line as the flags padded to 35 characters followed by the character
    // set code, and writes the language pairs on the fourth line.
    QCOMPARE(lines.value(0), QByteArray(" 40").leftJustified(35, ' ') + "2\r");
    QCOMPARE(lines.value(3), QByteArray("ger#German\r"));

    // With a subtitle open, a character set chosen in the box is kept too.
    Fixture g;
    g.w->ReadPersonalSettings();
    g.w->NewSubtitle(TimingMode::Time);
    g.w->SetCurrentRow(1);
    g.w->show();
    QVERIFY(QTest::qWaitForWindowExposed(g.w.get()));
    QComboBox* box = g.w->CBcharset;
    // Down from the first entry, "Default", selects "Ansi", whose code is '1'.
    QCOMPARE(box->count(), 18);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down);  // "Ansi"
    QCOMPARE(g.w->charsetCode, QChar('1'));
    QVERIFY(g.w->close());
    QFile t(g.w->paths.settingsIni);
    QVERIFY(t.open(QIODevice::ReadOnly));
    // No settings file existed before, so the written flag part is 35 spaces followed by the
    // chosen code '1'.
    QCOMPARE(t.readAll().split('\n').value(0), QByteArray(35, ' ') + "1\r");

    // Nothing changed and a subtitle open: neither file is written.
    Fixture h;
    h.w->ReadPersonalSettings();
    h.w->NewSubtitle(TimingMode::Time);
    h.w->show();
    QVERIFY(h.w->close());
    // With nothing changed, close writes neither file.
    QVERIFY(!QFile::exists(h.w->paths.settingsIni));
    QVERIFY(!QFile::exists(h.w->paths.directoryDat));
  }

  // With the guess on, an 8-bit Hungarian file opens with its letters and the list names the
  // page; the file menu reopens it in another page, which saving in "ANSI" then keeps.
  void codePageGuessAndReopen() {
    QTemporaryDir files;
    const QString path = files.filePath("regi.srt");
    {
      QFile f(path);
      QVERIFY(f.open(QIODevice::WriteOnly));
      // "Ő is megérkezett a hűvös őszi estén" in windows-1250
      f.write("1\r\n00:00:01,000 --> 00:00:02,000\r\n\xD5 is meg\xE9rkezett a h\xFBv\xF6s \xF5szi est\xE9n\r\n");
    }
    Fixture f;
    // Nineteen spaces put the '1' in column index 19, the option's position 20 counted from 1.
    f.WriteSettings(QString(19, ' ').toUtf8() + "1\r\n");  // position 20: guess the code page
    f.w->ReadPersonalSettings();
    QVERIFY(f.w->findChild<QAction*>("MIkodlap")->isChecked());
    f.w->OpenSubtitleFile(path);
    QCOMPARE(f.w->document.cds.Row(1).Szoveg, QString::fromUtf8("Ő is megérkezett a hűvös őszi estén"));
    const QString guessed = f.w->document.AnsiCodePage();
    // Either Central European page decodes these bytes the same way, so both names are accepted.
    QVERIFY2(guessed == "windows-1250" || guessed == "ISO-8859-2", qPrintable(guessed));
    // The problem list names the guessed page through the text template Tx(1135).
    QVERIFY(f.w->document.LBhiba.contains(FillSign(Tx(1135), guessed)));

    // The file menu holds one reopen item per code page, named MIkodlap_ plus the page name.
    auto* reopen = f.w->findChild<QAction*>("MIkodlap_windows-1252");
    QVERIFY(reopen);
    reopen->trigger();
    // Read as windows-1252, the same bytes give Õ and û where Ő and ű stood; reopening with a page
    // the user chose adds no entry to the problem list.
    QCOMPARE(f.w->document.cds.Row(1).Szoveg, QString::fromUtf8("Õ is megérkezett a hûvös õszi estén"));
    QCOMPARE(f.w->document.AnsiCodePage(), QString("windows-1252"));
    QVERIFY(f.w->document.LBhiba.isEmpty());
  }

  // Every open and every save puts the file on top of the recent files; the list and the last
  // folder reach Directory.dat at close and come back at the next start.
  void recentFilesAndLastFolder() {
    QTemporaryDir files;
    QStringList paths;
    for (const char* name : {"egy.srt", "ketto.srt"}) {
      paths << files.filePath(QLatin1String(name));
      QFile f(paths.last());
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n");
    }
    Fixture f;
    // Sixteen spaces put the '1' at index 16, position 17.
    f.WriteSettings(QString(16, ' ').toUtf8() + "1\r\n");  // position 17: remember the folder
    f.w->ReadPersonalSettings();
    f.w->show();
    f.w->OpenSubtitleFile(paths[0]);
    f.w->OpenSubtitleFile(paths[1]);
    f.w->OpenSubtitleFile(paths[0]);
    const QList<RecentFile> expected{{"egy.srt", files.path()}, {"ketto.srt", files.path()}};
    // Opening egy.srt again moves it back to the top instead of listing it twice, so two files
    // remain in the list.
    QCOMPARE(f.w->directory.recent, expected);
    QVERIFY(f.w->close());
    const DirectoryData stored = LoadDirectoryFile(f.w->paths.directoryDat);
    QCOMPARE(stored.recent, expected);
    QCOMPARE(stored.lastFolder, files.path());

    // The next start: the open browser starts in the remembered folder.
    Fixture g;
    // The second window reads copies of both files, as a new start would.
    QFile::copy(f.w->paths.directoryDat, g.w->paths.directoryDat);
    QFile::copy(f.w->paths.settingsIni, g.w->paths.settingsIni);
    g.w->ReadPersonalSettings();
    QCOMPARE(g.w->directory.recent, expected);
    BrowserFeature* browser = BrowserFeatureOf(*g.w);
    QString shownFolder;
    // The open command shows the browser modally; the timer reads its folder from inside that loop
    // and closes it.
    QTimer::singleShot(50, g.w.get(), [&] {
      shownFolder = browser->kereses->currentFolder();
      browser->kereses->close();
    });
    g.w->MIMegnyit->trigger();
    QCOMPARE(shownFolder, files.path());
  }

  // The interface language also switches Qt's own texts (the boxes' context menus, the standard
  // dialogs), from the translations the system's Qt ships.
  void qtTextsFollowTheLanguage() {
    const QString undo = QStringLiteral("&Undo");
    ApplyLanguage(kHungarian);
    // The source text must come back translated once Hungarian is applied, showing that Qt's own
    // translations were loaded.
    const QString hungarian = QCoreApplication::translate("QLineEdit", "&Undo");
    QVERIFY2(hungarian != undo, qPrintable(hungarian));
    QVERIFY(QCoreApplication::translate("QColorDialog", "&Basic colors") != QStringLiteral("&Basic colors"));
    ApplyLanguage(kEnglish);
    // Switching back to English removes the translation, and applying Hungarian a second time
    // brings the same text back.
    QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo"), undo);
    ApplyLanguage(kHungarian);
    QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo"), hungarian);
  }

  void aboutWindow() {
    Fixture f;
    auto* about = f.w->findChild<TVerzioinfo*>("TVerzioinfo");
    QString shown;
    // The timer is set before the trigger; the check after trigger() relies on the trigger
    // returning only after the lambda has read and closed the about window.
    QTimer::singleShot(50, f.w.get(), [&] {
      QVERIFY(about->isVisible());
      shown = about->windowTitle() + "|" + about->Lverzio->text() + "|" + about->Lkoszonet->text();
      QTest::keyClick(about, Qt::Key_Escape);
    });
    f.w->findChild<QAction*>("MIVerzioinfo")->trigger();
    // The version label is Tx(772) followed by the version, and the thanks label names the running
    // Qt version from qVersion().
    QVERIFY2(shown.startsWith(Tx(770) + "|" + Tx(772) + " v7.3.7|"), qPrintable(shown));
    QVERIFY(shown.contains("Qt " + QString::fromLatin1(qVersion())));
    ApplyLanguage(kEnglish);
    // An open about window and its menu item are both retitled by a later language switch.
    QCOMPARE(about->windowTitle(), QStringLiteral("About Tivra"));
    QCOMPARE(f.w->findChild<QAction*>("MIVerzioinfo")->text(), QStringLiteral("About"));
    ApplyLanguage(kHungarian);
  }

  void noteSignItem() {
    Fixture f;
    f.w->NewSubtitle(TimingMode::Time);
    f.w->szoveg->setPlainText(QStringLiteral("ab"));
    QTextCursor c = f.w->szoveg->textCursor();
    // The caret sits between "a" and "b", so the note sign is inserted there and the text is
    // stored in row 1.
    c.setPosition(1);
    f.w->szoveg->setTextCursor(c);
    auto* kotta = f.w->findChild<QAction*>("MIkotta");
    QVERIFY(kotta->isVisible());
    QCOMPARE(kotta->text(), QString::fromUtf8("\u266A"));
    QVERIFY(f.w->findChild<QMenu*>("SzovegPop")->actions().contains(kotta));
    kotta->trigger();
    QCOMPARE(f.w->document.cds.Get(1, Field::Szoveg), QString::fromUtf8("a\u266Ab"));
  }

  // Buttons of the file commands run the commands and follow their state.
  void fileButtons() {
    Fixture f;
    TFelirat& w = *f.w;
    auto* save = w.findChild<QPushButton*>("Bmentes");
    auto* saveAs = w.findChild<QPushButton*>("BMMN");
    QCOMPARE(save->text(), Tx(281));
    // Save is disabled until there is a change; StoreCueText on row 1 enables both save buttons.
    QVERIFY(!save->isEnabled());
    w.NewSubtitle(TimingMode::Time);
    w.document.StoreCueText(1, "x");
    QVERIFY(save->isEnabled() && saveAs->isEnabled());
    auto* second = w.findChild<QToolButton*>("SBMentesMF");
    // The second-subtitle save button runs the MIMentesMF action and so follows its enabled state.
    QCOMPARE(second->defaultAction(), w.findChild<QAction*>("MIMentesMF"));
    QVERIFY(!second->isEnabled());  // no second subtitle
    // "Videó betöltése" asks for a video in the browser.
    BrowserFeature* browser = BrowserFeatureOf(w);
    // Both video buttons open the browser in mode "avimeg"; each pass sets its own timer to read
    // the mode and close the browser.
    for (const char* name : {"BBFilmbe", "BBfilm"}) {
      QString mode;
      QTimer::singleShot(50, &w, [&] {
        mode = browser->request.BrowserMode;
        browser->kereses->close();
      });
      // invokeMethod calls click on the button whether the object is a push button or a tool
      // button.
      QMetaObject::invokeMethod(w.findChild<QAbstractButton*>(QLatin1String(name)), "click");
      QCOMPARE(mode, QStringLiteral("avimeg"));
    }
  }



  void commandLineFiles() {
    // The second field of CommandLine is passed as 0.
    Fixture f(CommandLine{QStringLiteral("/no/such folder/film.srt"), 0});
    f.w->show();
    // The missing file is reported after show (message pair 55, with the path), and the stored
    // command-line file name is cleared.
    QTRY_COMPARE(f.messages.shown.size(), 1);
    QCOMPARE(f.messages.shown.first().at(1), MessagePairLine1(55));
    QVERIFY(f.messages.shown.first().contains(QStringLiteral("/no/such folder/film.srt")));
    QVERIFY(f.w->commandLine.fileName.isEmpty());
    // Other extensions and missing videos are ignored.
    f.w->RouteStartupFile("/no/such/film.mkv");
    f.w->RouteStartupFile("/no/such/notes.txt");
    QCOMPARE(f.messages.shown.size(), 1);
  }

  void droppedFileIsRoutedLikeTheCommandLine() {
    Fixture f;
    f.w->show();
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile("/no/such/dropped.ass")});
    // The enter event has to be accepted for the drop to be delivered; the dropped .ass file then
    // gets the same missing-file message as a command-line file.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.w.get(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.w.get(), &drop);
    QTRY_COMPARE(f.messages.shown.size(), 1);
    QCOMPARE(f.messages.shown.first().at(1), MessagePairLine1(55));
    QVERIFY(f.messages.shown.first().contains(QStringLiteral("/no/such/dropped.ass")));
  }

  void tooSmallScreenCloses() {
    Fixture f(CommandLine{QStringLiteral("/no/such/film.srt"), 0});
    // The screen class "kicsi" makes the window close itself after show; only the message with
    // caption 7 and pair 24 appears, and the missing command-line file is never reported.
    f.w->screenClass = QStringLiteral("kicsi");
    f.w->show();
    QTRY_VERIFY(!f.w->isVisible());
    QCOMPARE(f.messages.shown.size(), 1);  // the command line is not processed
    QCOMPARE(f.messages.shown.first().at(0), MessageCaption(7));
    QCOMPARE(f.messages.shown.first().at(1), MessagePairLine1(24));
  }

  void frozenTableKeepsTheViewSafe() {
    Fixture f;
    TFelirat& w = *f.w;
    w.show();
    {
      // While FreezeScope holds the table the model is not told of new rows, so 100000 appends do
      // not reach the view one by one; leaving the scope reports them together.
      FreezeScope freeze(w.document.cds);
      for (int i = 0; i < 100000; ++i) {
        w.document.AppendCue(MsToTimeText(i * 100), MsToTimeText(i * 100 + 50), QStringLiteral("cue"), true);
      }
      QCOMPARE(w.gridModel->rowCount(), 0);  // the view hears of the rows when the pass ends
    }
    QCOMPARE(w.gridModel->rowCount(), 100000);
    // Cue i runs from i × 100 to i × 100 + 50 ms, so each gap is 50 ms and the last cue (i =
    // 99999) starts at 9999900 ms.
    QCOMPARE(f.Cell(100000, GridModel::Sorszam), QStringLiteral("100000"));
    QCOMPARE(f.Cell(100000, GridModel::Pause), QStringLiteral("0,050"));
    w.racs->scrollToBottom();
    w.SetCurrentRow(100000);
    QCOMPARE(w.kezdes->BoxText(), MsToTimeText(9999900));
    {
      FreezeScope freeze(w.document.cds);
      // Deleting the last row ten times shortens the table by 10 while the model still reports the
      // old count, until the scope ends.
      for (int i = 0; i < 10; ++i) w.document.DeleteCue(w.document.rowCount());
      // Rows the view still believes in answer empty instead of reading past the table.
      QCOMPARE(w.gridModel->rowCount(), 100000);
      // Model row 99999 (cue 100000) no longer exists in the table, so it reads as empty; a
      // repaint covers every visible stale row.
      QCOMPARE(w.gridModel->index(99999, GridModel::Kezdes).data().toString(), QString());
      w.racs->viewport()->repaint();
    }
    QCOMPARE(w.gridModel->rowCount(), 99990);
  }
};

QTEST_MAIN(TFeliratTest)
#include "tst_tfelirat.moc"
