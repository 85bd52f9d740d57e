// The main window on a 1366 x 768 screen, the most common low one: with the video panel in place
// it fits with room for a title bar, and nothing of its tool bars or of the table page is pushed
// out of sight or cut, in either language.
#include <QtTest>

#include <QAction>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QSplitter>
#include <QTableView>
#include <QFile>
#include <QTemporaryDir>
#include <QToolBar>

#include "model/texts.h"
#include "player/videopanel.h"
#include "model/startup.h"
#include "shell/cuememo.h"
#include "shell/layoutfeature.h"
#include "shell/textbinding.h"
#include "shell/tfelirat.h"

using namespace tivra;

// The window's settings files in `dir`, with `flags` as the first line of Settings.ini, read as at
// start.
bool ReadFlags(TFelirat& w, const QTemporaryDir& dir, const QByteArray& flags) {
  w.paths.configFolder = dir.path() + "/";
  w.paths.settingsIni = dir.filePath("Settings.ini");
  w.paths.directoryDat = dir.filePath("Directory.dat");
  QFile f(w.paths.settingsIni);
  if (!f.open(QIODevice::WriteOnly) || f.write(flags + "\r\n") < 0) return false;
  f.close();
  w.ReadPersonalSettings();
  return true;
}

// Shows the window with a new subtitle on the 1366 x 768 screen and switches to the layout of the
// menu item `item`; false when the window never came up.
bool ShowInLayout(TFelirat& w, const char* item) {
  w.show();
  if (!QTest::qWaitForWindowExposed(&w)) return false;
  w.NewSubtitle(TimingMode::Time);
  w.screenClass = ScreenClass(1366, 768);
  w.findChild<QAction*>(item)->trigger();
  return true;
}

class LowScreenTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void windowFits_data() {
    QTest::addColumn<int>("language");
    QTest::newRow("Hungarian") << kHungarian;
    QTest::newRow("English") << kEnglish;
  }
  void windowFits() {
    QFETCH(int, language);
    QCOMPARE(QGuiApplication::primaryScreen()->size(), QSize(1366, 768));
    ApplyLanguage(language);
    TFelirat w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.findChild<QWidget*>("Pfilm"));
    // With both colourings on, their counters and the threshold button need room too.
    w.NewSubtitle(TimingMode::Time);
    for (const char* name : {"MISzinezes38", "MISzinezes3"}) {
      auto* item = w.findChild<QAction*>(QLatin1String(name));
      QVERIFY(item);
      QTRY_VERIFY(item->isEnabled());
      item->trigger();
      QVERIFY(item->isChecked());
    }
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const int needed = w.minimumSizeHint().height();
    QVERIFY2(needed + 32 <= screen.height(), qPrintable(QString::number(needed)));
    QVERIFY(screen.contains(w.geometry()));
    QVERIFY(w.geometry().top() >= 32);  // room for the title bar
    for (QToolBar* bar : w.findChildren<QToolBar*>()) {
      for (QAction* a : bar->actions()) {
        QWidget* item = bar->widgetForAction(a);
        // Items the window hides on purpose (the counters of a colouring that is off) are not
        // squeezed out; every other item must have its room.
        if (item && !a->isSeparator() && a->isVisible()) QTRY_VERIFY2(item->isVisible(), qPrintable(item->objectName()));
      }
    }
  }

  // The wide layouts on the low screen: the whole window stays on it, and the upper area, the
  // editor strip and the grid each keep their share with nothing of the right panel cut off.
  void wideLayoutsFit_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("third");
    QTest::newRow("Hungarian, translator") << kHungarian << false;
    QTest::newRow("Hungarian, third view") << kHungarian << true;
    QTest::newRow("English, translator") << kEnglish << false;
    QTest::newRow("English, third view") << kEnglish << true;
  }
  void wideLayoutsFit() {
    QFETCH(int, language);
    QFETCH(bool, third);
    ApplyLanguage(language);
    TFelirat w;
    QVERIFY(ShowInLayout(w, third ? "MIE3nezet" : "MIEForditoi"));
    LayoutFeature* l = LayoutFeatureOf(w);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(w.minimumSizeHint().height() <= screen.height(), qPrintable(QString::number(w.minimumSizeHint().height())));
    QTRY_VERIFY(screen.contains(w.frameGeometry()));
    QCOMPARE(w.width(), LayoutWidth(third ? WindowLayout::ThirdView : WindowLayout::Translator, false));
    // From the top: upper area, (editor strip), grid.
    QWidget* grid = w.racs->parentWidget();
    auto top = [&w](QWidget* x) { return x->mapTo(&w, QPoint(0, 0)).y(); };
    QVERIFY(l->upperArea->isVisible());
    QVERIFY(top(grid) >= top(l->upperArea) + l->upperArea->height());
    QVERIFY(grid->height() >= 100);
    // The upper area takes what the window leaves above the lower part's fixed share, as far as
    // the grid keeps what it needs; below that the video yields, never under its own minimum.
    const int below = third ? 390 : 330;
    int total = 0;
    for (int h : w.mainSplitter->sizes()) total += h;
    // Third view: the strip and the grid under each other; translator: side by side.
    const int gridKeeps = qMax(80, grid->minimumSizeHint().height());
    const int keep = third ? l->Palul->height() + gridKeeps : qMax(gridKeeps, l->editorRow->minimumSizeHint().height());
    const int wanted = qMin(w.frameGeometry().height() - below, total - keep);
    const int expected = qMax(l->upperArea->minimumSizeHint().height(), wanted);
    QVERIFY2(qAbs(l->upperArea->height() - expected) <= 2,
             qPrintable(QString("%1, expected %2").arg(l->upperArea->height()).arg(expected)));
    if (third) {
      QVERIFY(l->Palul->height() >= 90);
      QVERIFY(top(l->Palul) >= top(l->upperArea) + l->upperArea->height());
      QVERIFY(top(grid) >= top(l->Palul) + l->Palul->height());
    }
    for (QWidget* x : l->Pjobb->findChildren<QWidget*>()) {
      if (!x->isVisible() || x->parentWidget() != l->Pjobb) continue;
      QVERIFY2(l->Pjobb->rect().contains(x->geometry()), qPrintable(x->objectName()));
    }
    for (QPushButton* b : l->Pjobb->findChildren<QPushButton*>())
      QVERIFY2(b->width() >= b->sizeHint().width() - 2, qPrintable(b->objectName()));
    // The table buttons show their whole captions (beside the text in the translator layout,
    // in the strip in the third view).
    for (QPushButton* b : l->buttonRow->findChildren<QPushButton*>())
      if (b->isVisibleTo(&w)) QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->objectName()));
    QVERIFY(l->buttonRow->isVisible());
  }

  // A second subtitle opened in the translator layout: the lower strip makes room for the
  // second text box, so the captions of the time boxes, the boxes and the texts stand one under
  // the other without overlapping, and the window still fits the screen.
  void secondTextRoom_data() { windowFits_data(); }
  void secondTextRoom() {
    QFETCH(int, language);
    ApplyLanguage(language);
    TFelirat w;
    QVERIFY(ShowInLayout(w, "MIEForditoi"));
    w.ShowSecondText(true);
    QVERIFY(w.szoveg2->isVisible());
    // The layout's width for a second subtitle, without a new switch.
    QTRY_COMPARE(w.width(), LayoutWidth(WindowLayout::Translator, true));
    QCOMPARE(w.minimumWidth(), LayoutWidth(WindowLayout::Translator, true));
    auto top = [&w](QWidget* x) { return x->mapTo(&w, QPoint(0, 0)).y(); };
    auto bottom = [&](QWidget* x) { return top(x) + x->height(); };
    QTRY_VERIFY2(w.textPanel->height() >= w.textPanel->minimumSizeHint().height(),
                 qPrintable(QString("%1 < %2").arg(w.textPanel->height()).arg(w.textPanel->minimumSizeHint().height())));
    for (const char* box : {"kezdes", "kulonbseg", "befejezes"}) {
      auto* b = w.findChild<QWidget*>(box);
      auto* caption = w.findChild<QWidget*>(QLatin1String(box) + QStringLiteral("Label"));
      QVERIFY(b && caption);
      QVERIFY2(bottom(caption) <= top(b), box);
      QVERIFY2(b->height() >= b->minimumSizeHint().height(), box);
    }
    // The rows of the text panel, from the top, each below the one before it.
    QWidget* above = w.timeBoxes;
    for (QWidget* row : {static_cast<QWidget*>(w.szoveg), static_cast<QWidget*>(w.sordarab),
                         static_cast<QWidget*>(w.szoveg2), static_cast<QWidget*>(w.sordarab2)}) {
      QVERIFY2(bottom(above) <= top(row), qPrintable(above->objectName() + " over " + row->objectName()));
      above = row;
    }
    QVERIFY(bottom(above) <= bottom(w.textPanel));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QTRY_VERIFY2(screen.contains(w.frameGeometry()),
                 qPrintable(QString("%1 %2 %3 %4, minimum %5").arg(w.frameGeometry().x()).arg(w.frameGeometry().y())
                                .arg(w.frameGeometry().width()).arg(w.frameGeometry().height()).arg(w.minimumSizeHint().height())));
  }

  // A loaded video's controls need more width than the translator layout leaves beside the left
  // pages: the window grows (within the screen) instead of squeezing the pages under their
  // controls.
  void videoControlsGetTheirRoom() {
    TFelirat w;
    QVERIFY(ShowInLayout(w, "MIEForditoi"));
    LayoutFeature* l = LayoutFeatureOf(w);
    const int before = w.width();
    auto* video = w.findChild<VideoPanel*>("Pfilm");
    QVERIFY(video);
    video->setMinimumWidth(before - 161 - 195 + 60);  // 60 more than the layout's width leaves
    Q_EMIT video->videoLoaded(QStringLiteral("film.mkv"));
    QTRY_VERIFY(w.width() >= before + 60);
    QTRY_VERIFY2(l->Pbal->width() >= 195, qPrintable(QString::number(l->Pbal->width())));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QTRY_VERIFY(screen.contains(w.frameGeometry()));
    // Never wider than the screen: the left pages give way then, not the window's edge.
    video->setMinimumWidth(1300);
    Q_EMIT video->videoLoaded(QStringLiteral("film.mkv"));
    QTRY_VERIFY(w.frameGeometry().width() <= screen.width());
    QVERIFY(screen.contains(w.frameGeometry()));
  }

  // The third view stored in Settings.ini (position 7) comes up at start on the low screen, whole.
  void storedThirdViewFits() {
    QTemporaryDir dir;
    TFelirat w;
    QVERIFY(ReadFlags(w, dir, "      3"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.findChild<QAction*>("MIE3nezet")->isChecked());
    LayoutFeature* l = LayoutFeatureOf(w);
    QVERIFY(l->Palul->isVisible() && l->Pjobb->isVisible() && l->Pbal->isVisible());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QTRY_VERIFY(screen.contains(w.frameGeometry()));
    QVERIFY(w.geometry().top() >= 32);
  }

  // Position 9 of Settings.ini starts the window maximised, at its first showing.
  void storedFullScreen_data() {
    QTest::addColumn<QByteArray>("flags");
    QTest::addColumn<bool>("maximised");
    QTest::newRow("position 9 set") << QByteArray("        1") << true;
    QTest::newRow("position 9 blank") << QByteArray("         ") << false;
  }
  void storedFullScreen() {
    QFETCH(QByteArray, flags);
    QFETCH(bool, maximised);
    QTemporaryDir dir;
    TFelirat w;
    QVERIFY(ReadFlags(w, dir, flags));
    QVERIFY(!w.isMaximized());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTRY_COMPARE(w.isMaximized(), maximised);
  }
};

int main(int argc, char** argv) {
  // The offscreen platform with one screen of 1366 x 768.
  QTemporaryDir dir;
  const QString config = dir.filePath("screen.json");
  QFile f(config);
  if (!f.open(QIODevice::WriteOnly)) return 1;
  f.write(R"({"screens": [{"name": "low", "x": 0, "y": 0, "width": 1366, "height": 768,
              "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
  f.close();
  qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toUtf8());
  QApplication app(argc, argv);
  LowScreenTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_lowscreen.moc"

