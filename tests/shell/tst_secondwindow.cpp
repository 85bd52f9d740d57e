// The translator's round in the main window: open a subtitle, read its translation as the second
// subtitle through the browser, edit the translation in its memo, and close it, which asks about
// the unsaved texts (Cancel keeps it open, Yes saves it through the browser, No lets them go).
#include <QtTest>

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>

#include "model/textnumbers.h"
#include "model/texts.h"
#include "shell/cuememo.h"
#include "shell/gridmodel.h"
#include "shell/tfelirat.h"
#include "shell/tkereses.h"
#include "shell/tkiszoveg.h"
#include "windowfixture.h"

using namespace tivra;
using test::InBrowser;
using test::Read;
using test::Write;

class SecondWindowTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void loadEditSaveClose() {
    test::WindowFixture f;
    AnsweringMessages messages;
    TFelirat& w = *f.w;
    messages.actions = w.Kiszoveg->actions();
    w.SetMessages(&messages);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QString main = f.dir.filePath("film.srt"), tr = f.dir.filePath("tr.srt");
    QVERIFY(Write(main, "1\r\n00:00:01,000 --> 00:00:02,000\r\nHello\r\n\r\n2\r\n00:00:03,000 --> 00:00:04,000\r\nWorld\r\n\r\n"
                        "3\r\n00:00:05,000 --> 00:00:06,000\r\nBye\r\n"));
    QVERIFY(Write(tr, "1\r\n00:09:00,000 --> 00:09:02,000\r\nSzia\r\n\r\n2\r\n00:09:03,000 --> 00:09:04,000\r\nVilág"));
    w.OpenSubtitleFile(main);
    auto* open2 = w.findChild<QAction*>("MIMasikfelirat");
    auto* close2 = w.findChild<QAction*>("MIMasikfeliratbezar");
    auto* save2 = w.findChild<QAction*>("MIMentesMF");
    auto* deleteKeep = w.findChild<QAction*>("MISorTorlese");
    QVERIFY(open2 && close2 && save2 && deleteKeep);
    QVERIFY(open2->isEnabled());
    QVERIFY(!close2->isEnabled() && !save2->isEnabled() && !deleteKeep->isVisible());
    QVERIFY(w.racs->isColumnHidden(GridModel::Szoveg2));
    QVERIFY(!w.szoveg2->isVisible());

    // The browser offers only the main subtitle's type; the chosen file fills the column.
    InBrowser(&w, [&](TKereses* b) {
      QVERIFY(b->setFolder(f.dir.path()));
      auto* files = b->findChild<QListWidget*>("Filelistbox");
      QCOMPARE(files->count(), 2);  // film.srt and tr.srt
      const auto found = files->findItems("tr.srt", Qt::MatchExactly);
      QVERIFY(!found.isEmpty());
      QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(found.first()).center());
      QTest::mouseClick(b->findChild<QPushButton*>("Bmegnyitas"), Qt::LeftButton);
    });
    open2->trigger();
    QVERIFY(w.document.secondLoaded);
    QVERIFY(!w.racs->isColumnHidden(GridModel::Szoveg2));
    QVERIFY(w.szoveg2->isVisible());
    QCOMPARE(w.gridModel->data(w.gridModel->index(1, GridModel::Szoveg2)).toString(), QString("Világ"));
    QCOMPARE(w.document.cds.Row(3).Szoveg2, QString());
    QCOMPARE(w.document.cds.Row(1).Kezdes, QString("00:00:01,000"));  // its own times are not used
    QCOMPARE(w.szoveg2->toPlainText(), QString("Szia"));
    QVERIFY(close2->isEnabled() && save2->isEnabled() && deleteKeep->isVisible());
    QVERIFY(!w.isWindowModified());

    // Typing in the second memo edits the translation only.
    w.szoveg2->setFocus();
    w.szoveg2->moveCursor(QTextCursor::End);
    QTest::keyClicks(w.szoveg2, "!");
    QCOMPARE(w.document.cds.Row(1).Szoveg2, QString("Szia!"));
    QVERIFY(w.document.secondModified());
    QVERIFY(!w.findChild<QAction*>("MIBmentes2")->isEnabled());
    QVERIFY(w.isWindowModified());

    // Closing asks; Cancel keeps everything open.
    messages.buttons = {DialogButton::Cancel};
    close2->trigger();
    QCOMPARE(messages.shown.last()[1], MessagePairLine1(30));
    QCOMPARE(messages.shown.last()[2], tr);
    QVERIFY(w.document.secondLoaded);
    QVERIFY(!w.racs->isColumnHidden(GridModel::Szoveg2));

    // Yes saves through the browser (its name preset), which asks before replacing tr.srt.
    messages.buttons = {DialogButton::Yes, DialogButton::Yes};
    InBrowser(&w, [&](TKereses* b) {
      QVERIFY(b->setFolder(f.dir.path()));
      auto* name = b->findChild<QLineEdit*>("ementesnev");
      QCOMPARE(name->text(), QString("tr"));
      QTest::keyClick(name, Qt::Key_Return);
    });
    close2->trigger();
    // In its own encoding: the file was UTF-8 (without a mark), so it is written as "UTF".
    QCOMPARE(Read(tr), QByteArray("\xEF\xBB\xBF" "1\r\n00:00:01,000 --> 00:00:02,000\r\nSzia!\r\n\r\n2\r\n00:00:03,000 --> 00:00:04,000\r\n"
                                  "Vil\xC3\xA1g\r\n\r\n3\r\n00:00:05,000 --> 00:00:06,000\r\n\r\n"));
    QVERIFY(!w.document.secondLoaded);
    QVERIFY(w.racs->isColumnHidden(GridModel::Szoveg2));
    QVERIFY(!w.szoveg2->isVisible());
    QVERIFY(!close2->isEnabled() && !save2->isEnabled() && !deleteKeep->isVisible());
    QVERIFY(!w.isWindowModified());

    // An empty second subtitle, edited, then a new main file: No lets the texts go, unwritten.
    w.findChild<QAction*>("MIuresmasodik")->trigger();
    QVERIFY(w.document.secondLoaded);
    QCOMPARE(w.document.cds.Row(1).Szoveg2, QString());
    w.szoveg2->setFocus();
    QTest::keyClicks(w.szoveg2, "uj");
    QVERIFY(w.document.secondModified());
    const int before = messages.shown.size();
    messages.buttons = {DialogButton::No};
    w.OpenSubtitleFile(main);
    QCOMPARE(messages.shown.size(), before + 1);
    QCOMPARE(messages.shown.last()[2], Tx(29));  // "Üres második felirat": it has no file yet
    QVERIFY(!w.document.secondLoaded);
    QCOMPARE(w.document.cds.Row(1).Szoveg2, QString());
  }
};

QTEST_MAIN(SecondWindowTest)
#include "tst_secondwindow.moc"
