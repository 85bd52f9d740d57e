// The main window on a 1366 x 768 screen, the most common low one: with the video panel in place
// it fits with room for a title bar, and nothing of its tool bars is pushed out of sight, in
// either language.
#include <QtTest>

#include <QScreen>
#include <QTemporaryDir>
#include <QToolBar>

#include "model/texts.h"
#include "shell/textbinding.h"
#include "shell/tfelirat.h"

using namespace tivra;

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
    QVERIFY(w.findChild<QWidget*>("Pfelso"));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(w.minimumSizeHint().height() + 32 <= screen.height(), qPrintable(QString::number(w.minimumSizeHint().height())));
    QVERIFY(screen.contains(w.geometry()));
    QVERIFY(w.geometry().top() >= 32);  // room for the title bar
    for (QToolBar* bar : w.findChildren<QToolBar*>()) {
      for (QAction* a : bar->actions()) {
        QWidget* item = bar->widgetForAction(a);
        if (item && !a->isSeparator()) QVERIFY2(item->isVisible(), qPrintable(item->objectName()));
      }
    }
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
