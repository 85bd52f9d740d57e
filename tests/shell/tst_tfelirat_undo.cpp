// The main window's undo controls and its open command through the program's own browser.
#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "model/texts.h"
#include "shell/tfelirat.h"
#include "shell/tfelirat_undo.h"
#include "../fakemessages.h"

using namespace tivra;
using test::FakeMessages;

namespace {
// Test fixture holding a main window that reports to FakeMessages. It opens a new time-mode
// subtitle with six cues whose texts run "cue 1" to "cue 6".
struct Window {
  FakeMessages messages;
  std::unique_ptr<TFelirat> w;
  Window() {
    w = std::make_unique<TFelirat>();
    w->SetMessages(&messages);
    w->NewSubtitle(TimingMode::Time);
    SubtitleDocument& d = w->document;
    for (int r = 2; r <= 6; ++r)
      d.AppendCue(MsToTimeText(r * 2000), MsToTimeText(r * 2000 + 1000), QStringLiteral("cue %1").arg(r), true);
    d.StoreCueText(1, QStringLiteral("cue 1"));
    // Emptying the undo log and clearing the save flag after building means each test starts with
    // every undo control off, so its first edit is what turns them on.
    d.ClearUndo();
    d.SetSaveEnabled(false);
  }
  template <typename T>
  T* find(const char* name) {
    T* c = w->findChild<T*>(QLatin1String(name));
    // qFatal stops the whole run on a missing object name, instead of handing back a null that a
    // later call would dereference.
    if (!c) qFatal("no %s", name);
    return c;
  }
  QStringList Texts() const {
    QStringList out;
    // Rows are 1-based, so the loop reads from 1 through rowCount inclusive.
    for (int r = 1; r <= w->document.rowCount(); ++r) out << w->document.cds.Get(r, Field::Szoveg);
    return out;
  }
};
}  // namespace

class TestTFeliratUndo : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init() { SetLanguage(kHungarian); }

  // The menu item, the tool button, the push button and the grid pop-up item must switch on and
  // off together with the undo log.
  void controlsFollowTheLog() {
    Window win;
    QAction* mi = win.find<QAction>("MIundo");
    QToolButton* sb = win.find<QToolButton>("SBundo");
    QPushButton* b = win.find<QPushButton>("Bundo");
    QAction* popup = win.find<QAction>("BundoMI");
    QCOMPARE(mi->text(), QStringLiteral("Visszavonás"));
    QCOMPARE(b->text(), QStringLiteral("Visszavonás"));
    QCOMPARE(mi->shortcut(), QKeySequence(QKeySequence::Undo));
    QVERIFY(!mi->isEnabled() && !sb->isEnabled() && !b->isEnabled() && !popup->isVisible());
    // The item heads both pop-ups of the grid, the ones a right click opens.
    for (const char* menu : {"RacsPM", "RacsPM2"}) QCOMPARE(win.find<QMenu>(menu)->actions().value(0), popup);

    win.w->document.StoreCueText(3, QStringLiteral("changed"));
    QVERIFY(mi->isEnabled() && sb->isEnabled() && b->isEnabled() && popup->isVisible());
    win.w->document.setCurrentRow(3);
    // One click reverts the only stored change, which empties the log and turns all four controls
    // off again.
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(win.w->document.cds.Get(3, Field::Szoveg), QStringLiteral("cue 3"));
    QVERIFY(!mi->isEnabled() && !sb->isEnabled() && !b->isEnabled() && !popup->isVisible());

    SetLanguage(kEnglish);
    win.w->ApplyLanguage(kEnglish);
    QCOMPARE(mi->text(), QStringLiteral("Undo"));
  }

  void deletionComesBackThroughTheMenu() {
    Window win;
    SubtitleDocument& d = win.w->document;
    const QStringList before = win.Texts();
    // Each deletion is recorded before it happens, and six rows become four. A single trigger of
    // the menu item must restore both, since the whole text list is compared afterwards.
    d.PushDeletion(2, 2);
    d.DeleteCue(2);
    d.PushDeletion(2, 2);
    d.DeleteCue(2);
    QCOMPARE(d.rowCount(), 4);
    win.find<QAction>("MIundo")->trigger();
    QCOMPARE(win.Texts(), before);
    QCOMPARE(win.w->racs->model()->rowCount(), 6);
    QVERIFY(!win.find<QAction>("MIundo")->isEnabled());
    QVERIFY(win.messages.shown.isEmpty());

    // A switch of the timing mode ends what can be undone.
    d.StoreCueText(1, QStringLiteral("x"));
    QVERIFY(win.find<QAction>("MIundo")->isEnabled());
    // Converting to frame timing disables undo even though a change was just stored.
    d.ConvertTimingMode(TimingMode::Frame);
    QVERIFY(!win.find<QAction>("MIundo")->isEnabled());
  }

  void openCommandGoesThroughTheBrowser() {
    QTemporaryDir dir;
    QFile f(dir.filePath("film.srt"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    Window win;
    // Pointing the folder at the temporary directory makes the browser list only film.srt, which
    // the second step counts as one entry.
    win.w->document.SubtitleFolder = dir.path();
    QAction* open = win.w->MIMegnyit;
    QVERIFY(open->isEnabled());
    BrowserFeature* feature = BrowserFeatureOf(*win.w);
    QVERIFY(feature);
    // Escape first: nothing chosen, the token says so. Then a file is chosen.
    QTimer::singleShot(0, [&] {
      QVERIFY(feature->kereses->isVisible());
      QCOMPARE(feature->kereses->windowTitle(), QStringLiteral("Felirat megnyitása"));
      QTest::keyClick(feature->kereses, Qt::Key_Escape);
    });
    open->trigger();
    // Escape leaves the answer "ki" and no file name. Choosing the file and pressing the open
    // button yields "megnyit", its path and one open request.
    QCOMPARE(win.messages.valasz, QStringLiteral("ki"));
    QVERIFY(feature->paths.SubtitleFileName.isEmpty());

    QSignalSpy opened(feature->kereses, &TKereses::openSubtitleRequested);
    QTimer::singleShot(0, [&] {
      auto* list = feature->kereses->findChild<QListWidget*>("Filelistbox");
      QCOMPARE(list->count(), 1);
      list->setCurrentRow(0);
      list->item(0)->setSelected(true);
      QTest::mouseClick(feature->kereses->findChild<QPushButton*>("Bmegnyitas"), Qt::LeftButton);
    });
    open->trigger();
    QCOMPARE(win.messages.valasz, QStringLiteral("megnyit"));
    QCOMPARE(feature->paths.SubtitleFileName, dir.filePath("film.srt"));
    QCOMPARE(opened.count(), 1);
    QVERIFY(feature->request.subtitleOpened);
  }
};

QTEST_MAIN(TestTFeliratUndo)
#include "tst_tfelirat_undo.moc"
