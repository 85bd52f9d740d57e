// The export dialog driven as a user would: the list, a double click on a format, Escape.
#include <QtTest>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include "../formats/fakes.h"
#include "model/texts.h"
#include "shell/textbinding.h"
#include "shell/tmentesmaskent.h"

using namespace tivra;

// Each test builds its own document and dialog, so nothing is shared between tests.
class TMentesMaskentTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void listAndTexts();
  void doubleClickExports();
  void closedBrowserKeepsDialogOpen();
  void escapeAndBackButtonClose();
};


// The dialog is fixed at 554 by 278 and lists the whole export catalogue in its order. Switching
// language retitles the open dialog, and Hungarian is restored for the other tests.
void TMentesMaskentTest::listAndTexts() {
  ApplyLanguage(kHungarian);
  SubtitleDocument doc;
  TMentesMaskent d(doc);
  QCOMPARE(d.size(), QSize(554, 278));
  QCOMPARE(d.Lista->count(), 47);  // the 46 formats, then WebVTT
  for (int i = 0; i < 47; ++i) QCOMPARE(d.Lista->item(i)->text(), ExportCatalogue()[i].name);
  QCOMPARE(d.windowTitle(), QString("Mentés másként"));
  QCOMPARE(d.LfoMM->text(), QString("Dupla kattintás a kiválasztandó formátumra:"));
  QCOMPARE(d.Bmmv->text(), QString("<<< Vissza"));
  ApplyLanguage(kEnglish);
  QVERIFY(d.windowTitle() != QString("Mentés másként"));
  QVERIFY(!d.windowTitle().isEmpty());
  ApplyLanguage(kHungarian);
}

// The fake browser is given the answer in advance. The export then writes one cue to film.mpl and
// closes the dialog.
void TMentesMaskentTest::doubleClickExports() {
  QTemporaryDir dir;
  SubtitleDocument doc;
  Fill(doc, {{"00:00:01,000", "00:00:02,000", "<i>a</i>|b"}});
  doc.SubtitleTitle = "film.srt";
  TMentesMaskent d(doc);
  FakeBrowser browser;
  browser.answer = SaveBrowserAnswer{dir.filePath("film.mpl"), "ANSI"};
  SaveEnv env;
  env.browser = &browser;
  d.SetSaveEnv(env);
  QSignalSpy exported(&d, &TMentesMaskent::exported);
  d.show();
  QVERIFY(QTest::qWaitForWindowExposed(&d));

  // With no row selected, a double click asks nothing of the browser.
  d.ListaDblClick();  // nothing selected: nothing happens
  QVERIFY(browser.requests.isEmpty());

  QListWidgetItem* item = d.Lista->findItems("MPlayer2", Qt::MatchExactly).first();
  const QRect rect = d.Lista->visualItemRect(item);
  // The single click selects the row first, as a real double click does.
  QTest::mouseClick(d.Lista->viewport(), Qt::LeftButton, {}, rect.center());
  QTest::mouseDClick(d.Lista->viewport(), Qt::LeftButton, {}, rect.center());
  QCOMPARE(browser.requests.size(), 1);
  QCOMPARE(browser.requests[0].filter, QString("MPlayer2 (*.mpl)|*.mpl"));
  QCOMPARE(browser.requests[0].name, QString("film"));
  QFile f(dir.filePath("film.mpl"));
  QVERIFY(f.open(QIODevice::ReadOnly));
  // Tags are stripped and times are written in tenths of a second: 1.000 s becomes 010 and 2.000 s
  // becomes 020, and the line ends in CRLF.
  QCOMPARE(f.readAll(), QByteArray("[010][020]a|b\r\n"));
  QCOMPARE(exported.size(), 1);
  QVERIFY(!d.isVisible());
}

// The browser has no answer, as when it is closed without a name. Return on a selected row asks
// once and the dialog stays open.
void TMentesMaskentTest::closedBrowserKeepsDialogOpen() {
  SubtitleDocument doc;
  Fill(doc, {{"00:00:01,000", "00:00:02,000", "a"}});
  TMentesMaskent d(doc);
  FakeBrowser browser;  // closed without a name
  SaveEnv env;
  env.browser = &browser;
  d.SetSaveEnv(env);
  d.show();
  QVERIFY(QTest::qWaitForWindowExposed(&d));
  d.Lista->setCurrentRow(0);
  QTest::keyClick(d.Lista, Qt::Key_Return);
  QCOMPARE(browser.requests.size(), 1);
  QVERIFY(d.isVisible());
}

// Escape and the Back button each hide the dialog; it is shown again between the two checks.
void TMentesMaskentTest::escapeAndBackButtonClose() {
  SubtitleDocument doc;
  TMentesMaskent d(doc);
  d.show();
  QVERIFY(QTest::qWaitForWindowExposed(&d));
  QTest::keyClick(&d, Qt::Key_Escape);
  QVERIFY(!d.isVisible());
  d.show();
  QVERIFY(QTest::qWaitForWindowExposed(&d));
  QTest::mouseClick(d.Bmmv, Qt::LeftButton);
  QVERIFY(!d.isVisible());
}

// QTEST_MAIN builds the application object and runs each private slot in order.
QTEST_MAIN(TMentesMaskentTest)
#include "tst_tmentesmaskent.moc"
