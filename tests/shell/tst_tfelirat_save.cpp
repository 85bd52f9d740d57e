// Saving from the main window as a user does it: Ctrl+S on a new subtitle asks for a name in the
// program's browser, a second Ctrl+S writes silently, the export dialog writes a catalogue file.
#include <QtTest>

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <functional>
#include <memory>

#include "model/textnumbers.h"
#include "model/texts.h"
#include "shell/textbinding.h"
#include "shell/tfelirat.h"
#include "shell/tkereses.h"
#include "shell/tkiszoveg.h"
#include "shell/tmentesmaskent.h"
#include "recordingmessages.h"
#include "windowfixture.h"

using namespace tivra;
using test::InBrowser;
using test::Read;
using test::Write;

namespace {

struct FirstLines : Messages {
  QStringList firstLines;
  void ShowLines(const QString&, MessageKind, const QString& l1, const QString&, const QString&) override {
    firstLines << l1;
  }
  void ShowMessage(const QString&, MessageKind, int number, const QStringList&) override {
    firstLines << QStringLiteral("#%1").arg(number);
  }
};

// A main window whose settings and lists go to `dir`, shown; `messages` replaces the dialog
// when given.
std::unique_ptr<TFelirat> ShownWindow(const QTemporaryDir& dir, Messages* messages = nullptr) {
  auto w = std::make_unique<TFelirat>();
  if (messages) w->SetMessages(messages);
  w->paths.configFolder = dir.path() + "/";
  w->paths.settingsIni = dir.filePath("Settings.ini");
  w->paths.directoryDat = dir.filePath("Directory.dat");
  w->show();
  if (!QTest::qWaitForWindowExposed(w.get())) return nullptr;
  return w;
}

// A shown window whose questions `messages` answers with the real dialog's rules.
std::unique_ptr<TFelirat> AnsweredWindow(const QTemporaryDir& dir, AnsweringMessages& messages) {
  auto w = ShownWindow(dir);
  if (!w) return nullptr;
  messages.actions = w->Kiszoveg->actions();
  w->SetMessages(&messages);
  return w;
}

}  // namespace

class TFeliratSaveTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void saveNewThenSaveAgainThenExport();
  void openSetsHeadingAndEncodingOfTheOneBrowser();
  void leavingOrReplacingAsksToSave();
  void backingOutOfTheSaveKeepsTheWork();
  void newSubtitleNeverWritesTheFileBefore();
  void saveAsKeepsTheRowAndListsTheFile();
};

void TFeliratSaveTest::saveNewThenSaveAgainThenExport() {
  QTemporaryDir dir;
  FirstLines messages;
  const std::unique_ptr<TFelirat> window = ShownWindow(dir, &messages);
  QVERIFY(window);
  TFelirat& w = *window;
  w.NewSubtitle(TimingMode::Time);
  w.document.StoreCueText(1, "Hello|World");

  auto* save = w.findChild<QAction*>("MIBmentes2");
  QVERIFY(save && save->isEnabled());
  InBrowser(&w, [&](TKereses* b) {
    QVERIFY(b->setFolder(dir.path()));
    QTest::keyClicks(b->findChild<QLineEdit*>("ementesnev"), "uj");
    QTest::keyClick(b->findChild<QLineEdit*>("ementesnev"), Qt::Key_Return);
  });
  w.racs->setFocus();
  QTest::keyClick(w.racs, Qt::Key_S, Qt::ControlModifier);
  const QString srt = dir.filePath("uj.srt");
  QCOMPARE(Read(srt), QByteArray("1\r\n00:00:00,000 --> 00:00:01,000\r\nHello\r\nWorld"));
  QCOMPARE(w.Caption(), QString("uj.srt"));
  QCOMPARE(w.windowTitle(), QString("uj.srt[*] - Tivra"));
  QVERIFY(!w.isWindowModified());
  QCOMPARE(w.document.SubtitleFileName, srt);
  QVERIFY(!save->isEnabled());
  QCOMPARE(messages.firstLines.last(), MessagePairLine1(23));  // "A file-t elmentettem!"

  // A subtitle with a file is saved into it without the browser and without a message.
  w.document.StoreCueText(1, "Changed");
  QVERIFY(save->isEnabled());
  QVERIFY(w.isWindowModified());  // the title bar marks the unsaved change
  const int shown = messages.firstLines.size();
  save->trigger();
  QCOMPARE(Read(srt), QByteArray("1\r\n00:00:00,000 --> 00:00:01,000\r\nChanged"));
  QCOMPARE(messages.firstLines.size(), shown);
  QVERIFY(!save->isEnabled());

  // The export dialog: a double click on a format, the browser with the name preset, Enter.
  auto* convert = w.findChild<QAction*>("MIFeliratkonv");
  QTimer::singleShot(50, &w, [&] {
    auto* d = w.findChild<TMentesMaskent*>();
    QVERIFY(d && d->isVisible());
    QListWidgetItem* item = d->Lista->findItems("SubViewer 2.0", Qt::MatchExactly).first();
    d->Lista->setCurrentItem(item);
    InBrowser(&w, [&](TKereses* b) {
      QCOMPARE(b->findChild<QLineEdit*>("ementesnev")->text(), QString("uj"));
      QTest::keyClick(b->findChild<QLineEdit*>("ementesnev"), Qt::Key_Return);
    });
    QTest::keyClick(d->Lista, Qt::Key_Return);
  });
  convert->trigger();
  QVERIFY(Read(dir.filePath("uj.sub")).endsWith("00:00:00.00,00:00:01.00\r\nChanged\r\n\r\n"));
  QCOMPARE(w.Caption(), QString("uj.srt"));  // an export leaves the caption
  QCOMPARE(w.document.SubtitleFileName, dir.filePath("uj.sub"));
}

void TFeliratSaveTest::openSetsHeadingAndEncodingOfTheOneBrowser() {
  QTemporaryDir dir;
  FirstLines messages;
  const std::unique_ptr<TFelirat> window = ShownWindow(dir, &messages);
  QVERIFY(window);
  TFelirat& w = *window;
  // Opening and saving share one browser.
  QCOMPARE(w.findChildren<TKereses*>().size(), 1);
  auto* encoding = w.findChildren<TKereses*>().first()->findChild<QComboBox*>("CBchar2");
  QVERIFY(encoding);
  QCOMPARE(w.LHiba->text(), QString());

  // A cue whose number is missing is repaired and listed: the list gets its heading, and the
  // browser's encoding box follows the file.
  const QString path = dir.filePath("hibas.srt");
  QVERIFY(Write(path, "\xEF\xBB\xBF" "1\r\n00:00:01,000 --> 00:00:02,000\r\nEgy\r\n\r\n00:00:03,000 --> 00:00:04,000\r\nKet\r\n"));
  QVERIFY(!w.findChild<QAction*>("MIWenla")->isEnabled());
  w.OpenSubtitleFile(path);
  QCOMPARE(w.document.rowCount(), 2);
  QVERIFY(w.findChild<QAction*>("MIWenla")->isEnabled());  // the opened file has a name to export beside
  QVERIFY(!w.document.LBhiba.isEmpty());
  QCOMPARE(w.LHiba->text(), Tx(txt::kProblemListCaption));
  QCOMPARE(encoding->currentText(), QString("UTF"));
  SetLanguage(kEnglish);
  ApplyLanguage(2);
  QCOMPARE(w.LHiba->text(), QString("List of errors:"));
  ApplyLanguage(1);

  // A "bigendian" file selects "ANSI", which is what it would be saved as there.
  const QString be = dir.filePath("be.srt");
  QFile g(be);
  QVERIFY(g.open(QIODevice::WriteOnly));
  const QString text = QStringLiteral("1\r\n00:00:01,000 --> 00:00:02,000\r\nEgy\r\n");
  QByteArray bytes("\xFE\xFF");
  for (QChar c : text) bytes += char(c.unicode() >> 8), bytes += char(c.unicode() & 0xFF);
  g.write(bytes);
  g.close();
  w.OpenSubtitleFile(be);
  QCOMPARE(w.document.SubtitleEncoding, QString("bigendian"));
  QCOMPARE(encoding->currentText(), QString("ANSI"));
}

// Clicks a button of the message dialog once it is shown; records the lines it showed.
void AnswerDialog(TFelirat& w, QPushButton* TKiszoveg::*button, QStringList* lines = nullptr) {
  QTimer::singleShot(50, &w, [&w, button, lines] {
    QVERIFY(w.Kiszoveg->isVisible());
    if (lines) {
      for (QLabel* l : w.Kiszoveg->findChildren<QLabel*>())
        if (l->isVisible() && !l->text().isEmpty()) *lines << l->text();
    }
    (w.Kiszoveg->*button)->click();
  });
}

void TFeliratSaveTest::leavingOrReplacingAsksToSave() {
  QTemporaryDir dir;
  auto w = ShownWindow(dir);
  QVERIFY(w);
  const QString first = dir.filePath("elso.srt");
  QVERIFY(Write(first, "1\r\n00:00:01,000 --> 00:00:02,000\r\nEgy\r\n"));
  w->OpenSubtitleFile(first);
  w->document.StoreCueText(1, "Kettő");
  QVERIFY(w->document.saveEnabled());

  // Cancel keeps the program open and the file as it was.
  QStringList shown;
  AnswerDialog(*w, &TKiszoveg::Bmegsem, &shown);
  QVERIFY(!w->close());
  QVERIFY(shown.contains(MessagePairLine1(30)));
  QVERIFY(shown.contains(first));
  QCOMPARE(Read(first), QByteArray("1\r\n00:00:01,000 --> 00:00:02,000\r\nEgy\r\n"));

  // Replacing the subtitle: No drops the changes and the other file is read.
  const QString second = dir.filePath("masodik.srt");
  QVERIFY(QFile::copy(first, second));
  AnswerDialog(*w, &TKiszoveg::Bnem);
  w->OpenSubtitleFile(second);
  QCOMPARE(w->document.SubtitleFileName, second);
  QCOMPARE(w->document.cds.Get(1, Field::Szoveg), QString("Egy"));

  // Replacing again after a change: Yes writes the changes into the old file first.
  w->document.StoreCueText(1, "Három");
  AnswerDialog(*w, &TKiszoveg::Bigen);
  w->OpenSubtitleFile(first);
  QCOMPARE(w->document.SubtitleFileName, first);
  QVERIFY(Read(second).endsWith("H\xE1rom"));  // in the "ANSI" code page it was read in
  // Leaving with changes: Yes saves into the open file, then the program closes.
  w->document.StoreCueText(1, "Négy");
  AnswerDialog(*w, &TKiszoveg::Bigen);
  QVERIFY(w->close());
  QVERIFY(Read(first).endsWith("N\xE9gy"));

  // A new subtitle has no file: Yes opens the browser, and going back from it keeps the program
  // open instead of closing with the changes unsaved.
  auto fresh = ShownWindow(dir);
  QVERIFY(fresh);
  fresh->NewSubtitle(TimingMode::Time);
  fresh->document.StoreCueText(1, "Új");
  AnswerDialog(*fresh, &TKiszoveg::Bigen);
  QTimer::singleShot(400, fresh.get(), [&] {
    TKereses* b = fresh->findChild<TKereses*>();
    QVERIFY(b && b->isVisible());
    b->close();
  });
  QVERIFY(!fresh->close());
  QVERIFY(fresh->document.saveEnabled());
}

// Quit, "Igen" in the closing question, then "<<< Vissza" in the save browser: the program and the
// unsaved subtitle stay. The same for the question before another subtitle replaces this one.
void TFeliratSaveTest::backingOutOfTheSaveKeepsTheWork() {
  QTemporaryDir dir;
  AnsweringMessages messages;
  auto w = AnsweredWindow(dir, messages);
  QVERIFY(w);
  w->NewSubtitle(TimingMode::Time);
  w->document.StoreCueText(1, "Munka");
  // A second cue, and the grid on it: the question's save that did not happen leaves it there.
  w->findChild<QAction*>("MIsormogeRacs")->trigger();
  w->document.StoreCueText(2, "Tovább");
  w->SetCurrentRow(2);
  const QString other = dir.filePath("masik.srt");
  QVERIFY(Write(other, "1\r\n00:00:05,000 --> 00:00:06,000\r\nMasik\r\n"));

  auto back = [&] {
    InBrowser(w.get(), [](TKereses* b) {
      QVERIFY(b->findChild<QComboBox*>("CBchar2")->isVisible());  // the save browser, not another one
      QTest::mouseClick(b->findChild<QPushButton*>("Bvissza"), Qt::LeftButton);
    });
  };
  // Leaving: the closing question, Yes, then back out of the browser.
  messages.buttons = {DialogButton::Yes};
  back();
  QVERIFY(!w->close());
  QVERIFY(w->isVisible());
  QCOMPARE(messages.shown.size(), 1);
  QCOMPARE(messages.shown.first().at(1), MessagePairLine1(30));
  QCOMPARE(w->document.cds.Get(1, Field::Szoveg), QString("Munka"));
  QVERIFY(w->document.saveEnabled());
  QVERIFY(w->isWindowModified());
  QCOMPARE(w->document.currentRow(), 2);

  // Replacing: the question before the other file is read, Yes, then back out of the browser.
  messages.buttons = {DialogButton::Yes};
  back();
  w->OpenSubtitleFile(other);
  QCOMPARE(messages.shown.size(), 2);
  QCOMPARE(messages.shown.last().at(1), QString("19"));
  QCOMPARE(messages.shown.last().at(2), QString("NewSub.srt"));
  QCOMPARE(w->document.cds.Get(1, Field::Szoveg), QString("Munka"));
  QCOMPARE(w->Caption(), QString("NewSub.srt"));
  QVERIFY(w->document.saveEnabled());

  // No drops the changes in both: the other file is read, and the program leaves.
  messages.buttons = {DialogButton::No};
  w->OpenSubtitleFile(other);
  QCOMPARE(w->document.cds.Get(1, Field::Szoveg), QString("Masik"));
  w->document.StoreCueText(1, "Ujra");
  messages.buttons = {DialogButton::No};
  QVERIFY(w->close());
  QCOMPARE(Read(other), QByteArray("1\r\n00:00:05,000 --> 00:00:06,000\r\nMasik\r\n"));

  // Yes saves the open file; the grid stays on its row meanwhile, as after the menu's save.
  w->show();
  w->findChild<QAction*>("MIsormogeRacs")->trigger();
  w->document.StoreCueText(2, "Uj sor");
  w->SetCurrentRow(2);
  messages.buttons = {DialogButton::Yes};
  QVERIFY(w->close());
  QVERIFY(Read(other).contains("Uj sor"));
  QCOMPARE(w->document.currentRow(), 2);
}

// A subtitle opened from a file, then a new one: saving the new one asks for a name, and the file
// the previous subtitle came from keeps its bytes.
void TFeliratSaveTest::newSubtitleNeverWritesTheFileBefore() {
  QTemporaryDir dir;
  AnsweringMessages messages;
  auto w = AnsweredWindow(dir, messages);
  QVERIFY(w);
  const QString opened = dir.filePath("regi.srt");
  const QByteArray bytes("1\r\n00:00:01,000 --> 00:00:02,000\r\nRegi\r\n");
  QVERIFY(Write(opened, bytes));
  w->OpenSubtitleFile(opened);
  w->NewSubtitle(TimingMode::Time);
  QVERIFY(w->document.SubtitleFileName.isEmpty());
  QCOMPARE(w->document.SubtitleTitle, QString("NewSub.srt"));
  w->document.StoreCueText(1, "Uj");

  // Ctrl+S and the closing question's Yes both go to the browser; backing out writes nothing.
  bool browserShown = false;
  auto back = [&] {
    InBrowser(w.get(), [&](TKereses* b) {
      browserShown = true;
      QTest::mouseClick(b->findChild<QPushButton*>("Bvissza"), Qt::LeftButton);
    });
  };
  back();
  w->racs->setFocus();
  QTest::keyClick(w->racs, Qt::Key_S, Qt::ControlModifier);
  QVERIFY(browserShown);
  browserShown = false;
  messages.buttons = {DialogButton::Yes};
  back();
  QVERIFY(!w->close());
  QVERIFY(browserShown);
  QCOMPARE(messages.shown.last().at(2), QString("NewSub.srt"));  // the question names the new one
  QCOMPARE(Read(opened), bytes);
  QVERIFY(w->document.saveEnabled());
}

void TFeliratSaveTest::saveAsKeepsTheRowAndListsTheFile() {
  QTemporaryDir dir;
  FirstLines messages;
  auto w = ShownWindow(dir, &messages);
  QVERIFY(w);
  const QString first = dir.filePath("elso.srt");
  QVERIFY(Write(first, "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n2\r\n00:00:03,000 --> 00:00:04,000\r\nB\r\n\r\n"
          "3\r\n00:00:05,000 --> 00:00:06,000\r\nC\r\n"));
  w->OpenSubtitleFile(first);
  QCOMPARE(w->directory.recent, (QList<RecentFile>{{"elso.srt", dir.path()}}));
  w->SetCurrentRow(3);
  QDir(dir.path()).mkdir("mas");
  InBrowser(w.get(), [&](TKereses* b) {
    QVERIFY(b->setFolder(dir.filePath("mas")));
    QTest::keyClicks(b->findChild<QLineEdit*>("ementesnev"), "masodik");
    QTest::keyClick(b->findChild<QLineEdit*>("ementesnev"), Qt::Key_Return);
  });
  w->racs->setFocus();
  QTest::keyClick(w->racs, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);  // Save As
  const QString second = dir.filePath("mas/masodik.srt");
  QVERIFY(Read(second).endsWith("C"));
  QCOMPARE(w->document.currentRow(), 3);
  QCOMPARE(w->racs->currentIndex().row(), 2);
  QCOMPARE(w->Caption(), QString("masodik.srt"));
  // The saved file is on top of the recent files, with the folder it went to.
  QCOMPARE(w->directory.recent, (QList<RecentFile>{{"masodik.srt", dir.filePath("mas")}, {"elso.srt", dir.path()}}));
  QVERIFY(w->directoryChanged);
}

QTEST_MAIN(TFeliratSaveTest)
#include "tst_tfelirat_save.moc"
