// The editing controls inside the real main window: the edit menu, the button row beside the
// grid and the grid keys, with the window's own boxes following each operation.
#include <QtTest>

#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QToolButton>
#include <QPushButton>

#include "../editing/editingfixture.h"
#include "model/textnumbers.h"
#include "model/undo.h"
#include "shell/cuememo.h"
#include "shell/editingcommands.h"
#include "shell/gridmodel.h"
#include "shell/tfelirat.h"
#include "shell/timeedit.h"

using namespace tivra;
using namespace tivra::test;

class TestTFeliratEdit : public QObject {
  Q_OBJECT

  QTemporaryDir dir;
  RecordingMessages messages;
  std::unique_ptr<TFelirat> w;
  EditingCommands* commands = nullptr;

  void Open() {
    w = std::make_unique<TFelirat>();
    w->SetMessages(&messages);
    w->paths.configFolder = dir.path() + "/";
    w->paths.settingsIni = dir.filePath("Settings.ini");
    w->paths.directoryDat = dir.filePath("Directory.dat");
    commands = w->findChild<EditingCommands*>(QStringLiteral("EditingCommands"));
    QVERIFY(commands);
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    w->NewSubtitle(TimingMode::Time);
    w->racs->setFocus();
  }

 private Q_SLOTS:
  void init() {
    SetLanguage(kHungarian);
    messages.shown.clear();
  }
  void cleanup() { w.reset(); }

  void editMenuAndButtonRow() {
    Open();
    QMenu* edit = w->findChild<QMenu*>(QStringLiteral("MIEdit"));
    QVERIFY(edit);
    QCOMPARE(edit->title(), Tx(9));
    QVERIFY(edit->menuAction()->isVisible());
    QVERIFY(w->menuBar()->actions().indexOf(edit->menuAction()) == 1);
    auto* b2 = w->findChild<QToolButton*>(QStringLiteral("B2"));
    QVERIFY(b2 && b2->isVisible());
    QCOMPARE(b2->text(), QStringLiteral("ÖV"));
  }

  void insertTypeMergeAndUndo() {
    Open();
    QCOMPARE(w->document.rowCount(), 1);
    // "Tábla beszúrása": a one-second cue after the last, with the text box ready for typing.
    QTest::mouseClick(commands->Bbeszuras, Qt::LeftButton);
    QCOMPARE(w->document.rowCount(), 2);
    QCOMPARE(w->document.currentRow(), 2);
    QCOMPARE(w->kezdes->BoxText(), QStringLiteral("00:00:01,000"));
    QVERIFY(w->szoveg->hasFocus());
    QTest::keyClicks(w->szoveg, QStringLiteral("second"));
    QCOMPARE(w->document.cds.Get(2, Field::Szoveg), QStringLiteral("second"));
    // Merge it into the first cue from the button row.
    w->racs->setFocus();
    QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("B2")), Qt::LeftButton);
    QCOMPARE(w->document.rowCount(), 1);
    QCOMPARE(w->document.cds.Get(1, Field::Szoveg), QStringLiteral("|second"));
    QCOMPARE(w->document.cds.Get(1, Field::Befejezes), QStringLiteral("00:00:02,000"));
    QCOMPARE(w->szoveg->toPlainText(), QStringLiteral("\nsecond"));
    QCOMPARE(w->befejezes->BoxText(), QStringLiteral("00:00:02,000"));
    QCOMPARE(w->gridModel->rowCount(), 1);
    // Undo: first the merged text and end, then the deleted cue comes back in place.
    QVERIFY(Undo(w->document, &messages));
    QVERIFY(Undo(w->document, &messages));
    QCOMPARE(w->document.rowCount(), 2);
    QCOMPARE(w->document.cds.Get(2, Field::Szoveg), QStringLiteral("second"));
  }

  void gridKeys() {
    Open();
    for (int i = 0; i < 3; ++i) commands->action(QStringLiteral("MIsormogeRacs"))->trigger();
    QCOMPARE(w->gridModel->rowCount(), 4);
    w->SetCurrentRow(2);
    w->racs->setFocus();
    QTest::keyClick(w->racs, Qt::Key_Delete);
    QCOMPARE(w->document.rowCount(), 3);
    QCOMPARE(w->gridModel->rowCount(), 3);
    QCOMPARE(w->racs->currentIndex().row(), 1);
    // Deleting down to the last cue is refused with the message.
    QTest::keyClick(w->racs, Qt::Key_Delete);
    QTest::keyClick(w->racs, Qt::Key_Delete);
    QTest::keyClick(w->racs, Qt::Key_Delete);
    QCOMPARE(w->document.rowCount(), 1);
    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(messages.shown[0].lines[0], MessagePairLine1(txt::kPairOneCueLeft));
    QTest::keyClick(w->racs, Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(w->kezdes->hasFocus());
  }
};

QTEST_MAIN(TestTFeliratEdit)
#include "tst_tfelirat_edit.moc"
