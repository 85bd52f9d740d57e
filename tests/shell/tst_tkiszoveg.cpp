/*
 * Drives the message dialog through its blocking ShowLines and ShowMessage calls, acting from
 * timers that fire inside the dialog's own event loop. Each step reads the buttons, icons and
 * labels, then presses a button; the test checks what it recorded once the call has returned.
 * valasz carries a context token into each call and the answer token out of it, so tests set it
 * before calling. Actions given through SetActions are plain callbacks that log which answer
 * started which save or close. A fresh dialog and the Hungarian language are set up around every
 * test.
 */
#include <QtTest>

#include <QLabel>
#include <QPushButton>
#include <functional>
#include <memory>

#include "model/texts.h"
#include "shell/textbinding.h"
#include "shell/tkiszoveg.h"

using namespace tivra;

namespace {

// Runs `step` once the modal dialog is up (inside its exec); a guard closes a dialog that a
// failing step left open so the test run never hangs.
void WhenShown(TKiszoveg* d, std::function<void()> step) {
  // A zero-delay timer fires only once the modal call's event loop is running, so the step sees
  // the dialog already up. Parenting the timer to d drops it if d is destroyed first.
  QTimer::singleShot(0, d, std::move(step));
  // After five seconds, a dialog still open is closed with Rejected; if the step already closed
  // it, the visibility check does nothing.
  QTimer::singleShot(5000, d, [d] {
    if (d->isVisible()) d->done(QDialog::Rejected);
  });
}

// Records what the save callback received and saw. flag stays -1 until the callback runs, so a
// callback that never runs fails the flag check.
struct SaveCall {
  QString ask;
  int flag = -1;
  bool suppressedMeanwhile = false;
  bool nestedMessageBlocked = false;
};

}  // namespace

// The dialog is rebuilt for each test so no token, action or nested state carries over.
class TKiszovegTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TKiszoveg> d;

 private Q_SLOTS:
  void init() {
    ApplyLanguage(kHungarian);
    d = std::make_unique<TKiszoveg>();
  }
  // The dialog is destroyed first, then the language is reset, because some tests switch to
  // English.
  void cleanup() {
    d.reset();
    ApplyLanguage(kHungarian);
  }

  // Information and error dialogs: OK alone and centred, the lines placed by how many there are.
  void informationLayout_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("l1");
    QTest::addColumn<QString>("l2");
    QTest::addColumn<QString>("l3");
    QTest::addColumn<int>("top1");
    QTest::newRow("one line") << int(MessageKind::Info) << "Kész!" << "" << "" << 27;
    QTest::newRow("two lines") << int(MessageKind::Error) << "Hiba a file-ban!" << "Csak eddig" << "" << 8;
    QTest::newRow("three lines") << int(MessageKind::Info) << "a" << "b" << "c" << 8;
  }
  // Checks made inside the step are stored in flags and compared after the call returns, because a
  // failed QCOMPARE inside the lambda would only return from the lambda. Centring takes OK as 75
  // pixels wide: a 380-wide dialog puts it at x 152. Caption 3 gives the same title whatever the
  // kind, and OK leaves the preset "semmit" unchanged.
  void informationLayout() {
    QFETCH(int, kind);
    QFETCH(QString, l1);
    QFETCH(QString, l2);
    QFETCH(QString, l3);
    QFETCH(int, top1);
    bool okOnly = false, okCentred = false, oneIcon = false, line2Shown = false, line3Shown = false;
    int y1 = -1, width = 0;
    QString title;
    WhenShown(d.get(), [&] {
      okOnly = d->Bok->isVisible() && !d->Bigen->isVisible() && !d->Bnem->isVisible() && !d->Bmegsem->isVisible();
      okCentred = d->Bok->x() == (d->width() - 75) / 2;
      const bool info = kind == int(MessageKind::Info);
      oneIcon = d->InfoI->isVisible() == info && d->HibaI->isVisible() == !info && !d->KerdesI->isVisible();
      line2Shown = d->szoveg2->isVisible();
      line3Shown = d->szoveg3->isVisible();
      y1 = d->szoveg->y();
      width = d->width();
      title = d->windowTitle();
      QTest::mouseClick(d->Bok, Qt::LeftButton);
    });
    d->valasz = "semmit";
    d->ShowLines(MessageCaption(3), MessageKind(kind), l1, l2, l3);
    QVERIFY(!d->isVisible());
    QVERIFY(okOnly);
    QVERIFY(okCentred);
    QVERIFY(oneIcon);
    QCOMPARE(line2Shown, !l2.isEmpty());
    QCOMPARE(line3Shown, !l3.isEmpty());
    QCOMPARE(y1, top1);
    QCOMPARE(width, 380);  // short lines still give the minimum width
    QCOMPARE(title, QString("Információ"));
    QCOMPARE(d->valasz, QString("semmit"));  // OK leaves the token alone
  }

  // The widest relevant line decides: line 2 or 3 when line 1 is the shorter one.
  void widthFollowsTheWidestLine() {
    const QString longer(60, QLatin1Char('W'));
    const QFontMetrics fm(d->font());
    for (const QStringList& lines : {QStringList{"x", longer, ""}, QStringList{longer, "x", ""},
                                     QStringList{"xx", "x", longer}}) {
      int width = 0;
      WhenShown(d.get(), [&] {
        width = d->width();
        d->Bok->click();
      });
      d->ShowLines("c", MessageKind::Info, lines[0], lines[1], lines[2]);
      // Width is the pixel advance of the longest line plus 111, measured with the dialog's own
      // font.
      QCOMPARE(width, fm.horizontalAdvance(longer) + 111);
    }
  }

  // Escape on a question does nothing, so No still has to be pressed, and it turns "torol" into
  // "nem". Escape on an information message closes it with no button pressed.
  void escapeClosesOnlyAnInformation() {
    bool stillOpenAfterEscape = false;
    WhenShown(d.get(), [&] {
      QTest::keyClick(d.get(), Qt::Key_Escape);
      stillOpenAfterEscape = d->isVisible();
      QTest::mouseClick(d->Bnem, Qt::LeftButton);
    });
    d->valasz = "torol";
    d->ShowLines(MessageCaption(9), MessageKind::Question, "Törli?");
    QVERIFY(stillOpenAfterEscape);
    QCOMPARE(d->valasz, QString("nem"));

    bool closedByEscape = false;
    WhenShown(d.get(), [&] {
      QTest::keyClick(d.get(), Qt::Key_Escape);
      closedByEscape = !d->isVisible();
    });
    d->ShowLines(MessageCaption(3), MessageKind::Info, "Kész!");
    QVERIFY(closedByEscape);
  }

  // Yes has focus when a question opens, so Return answers "igen" whatever context token came in.
  void enterAnswersWithTheFocusedDefault() {
    QWidget* focused = nullptr;
    WhenShown(d.get(), [&] {
      focused = d->focusWidget();
      QTest::keyClick(d.get(), Qt::Key_Return);
    });
    d->valasz = "FPS";
    d->ShowLines(MessageCaption(6), MessageKind::Question, "Kérdés");
    QCOMPARE(focused, static_cast<QWidget*>(d->Bigen));
    QCOMPARE(d->valasz, QString("igen"));
  }

  // Each row gives the context token set before the question, whether Cancel is shown, the button
  // pressed and the token expected afterwards. For example, "kilepes" with No gives "nemlepki",
  // and both auto-save contexts hide Cancel.
  void buttonsOfAQuestion_data() {
    QTest::addColumn<QString>("context");
    QTest::addColumn<bool>("cancelShown");
    QTest::addColumn<QString>("press");
    QTest::addColumn<QString>("token");
    QTest::newRow("plain cancel") << "semmit" << true << "cancel" << "nem";
    QTest::newRow("leaving, no") << "kilepes" << true << "no" << "nemlepki";
    QTest::newRow("leaving, yes") << "kilepes" << true << "yes" << "kilepes";
    QTest::newRow("auto-save hides cancel") << "utomentes" << false << "no" << "nem";
    QTest::newRow("second auto-save hides cancel") << "utomentes2" << false << "no" << "nem";
    QTest::newRow("final save, cancel") << "veglegki" << true << "cancel" << "nemlepki";
  }
  void buttonsOfAQuestion() {
    QFETCH(QString, context);
    QFETCH(bool, cancelShown);
    QFETCH(QString, press);
    // cancel starts as the opposite of the expected value, so a step that never runs fails the
    // comparison rather than passing by default.
    bool yesNoShown = false, cancel = !cancelShown, questionIcon = false;
    QString texts;
    WhenShown(d.get(), [&] {
      yesNoShown = d->Bigen->isVisible() && d->Bnem->isVisible() && !d->Bok->isVisible();
      cancel = d->Bmegsem->isVisible();
      questionIcon = d->KerdesI->isVisible() && !d->InfoI->isVisible() && !d->HibaI->isVisible();
      texts = d->Bigen->text() + "/" + d->Bnem->text() + "/" + d->Bmegsem->text();
      QPushButton* b = press == "yes" ? d->Bigen : press == "no" ? d->Bnem : d->Bmegsem;
      QTest::mouseClick(b, Qt::LeftButton);
    });
    d->valasz = context;
    d->ShowLines(MessageCaption(10), MessageKind::Question, "Kérdés");
    QVERIFY(yesNoShown);
    QCOMPARE(cancel, cancelShown);
    QVERIFY(questionIcon);
    QCOMPARE(texts, QString("Igen/Nem/Mégsem"));
    // QTEST compares against the row's "token" column without a separate fetch.
    QTEST(d->valasz, "token");
    QVERIFY(!d->isVisible());
  }

  // "mentes2": Yes runs the save with the dialog hidden meanwhile, then the dialog works again.
  void saveBeforeGoingOnRunsQuietly() {
    SaveCall call;
    bool loaded = true;
    MessageDialogActions actions;
    actions.fileLoaded = [&] { return loaded; };
    // The save callback records its arguments and the suppressed flag while the save runs, then
    // opens a message of its own to check that nested messages come back at once.
    actions.save = [&](const QString& ask, int flag) {
      call.ask = ask;
      call.flag = flag;
      call.suppressedMeanwhile = d->suppressed;
      // A message of the save itself must come back at once instead of opening the dialog.
      d->ShowLines(MessageCaption(3), MessageKind::Info, "A file-t elmentettem!");
      call.nestedMessageBlocked = !d->isVisible();
    };
    d->SetActions(actions);
    WhenShown(d.get(), [&] { d->Bigen->click(); });
    d->valasz = "mentes2";
    d->ShowLines(MessageCaption(10), MessageKind::Question, "A felirat módosítva lett! Elmenti?", "film.srt");
    // With a file loaded, Yes calls save with "nem" and flag 1, leaves "mentes3" and clears
    // suppressed once the save is done.
    QCOMPARE(call.ask, QString("nem"));
    QCOMPARE(call.flag, 1);
    QVERIFY(call.suppressedMeanwhile);
    QVERIFY(call.nestedMessageBlocked);
    QCOMPARE(d->valasz, QString("mentes3"));
    QVERIFY(!d->suppressed);

    // Without a file the save asks for a name.
    loaded = false;
    WhenShown(d.get(), [&] { d->Bigen->click(); });
    d->valasz = "mentes2";
    d->ShowLines(MessageCaption(10), MessageKind::Question, "?");
    // With fileLoaded false, the save is called with "igen".
    QCOMPARE(call.ask, QString("igen"));

    // The dialog shows again afterwards.
    bool shown = false;
    WhenShown(d.get(), [&] {
      shown = d->isVisible();
      d->Bok->click();
    });
    // Clearing the token lets the next information message show normally.
    d->valasz = QString();
    d->ShowLines(MessageCaption(3), MessageKind::Info, "Kész!");
    QVERIFY(shown);
  }

  // Yes is pressed under each of six contexts with fileLoaded left unset. The log has five
  // entries: mentes, utomentes, utomentes2 and veglegki each add one, and of felulir and torol
  // only one starts an action.
  void answersStartTheirActions() {
    QStringList log;
    MessageDialogActions actions;
    actions.save = [&](const QString& ask, int flag) { log << QString("save %1 %2").arg(ask).arg(flag); };
    actions.saveReplaced = [&](const QString& ask, int flag) { log << QString("replaced %1 %2").arg(ask).arg(flag); };
    actions.secondAutoSave = [&](int flag) { log << QString("second %1").arg(flag); };
    actions.closeBrowser = [&] { log << "close browser"; };
    d->SetActions(actions);
    for (const char* context : {"mentes", "utomentes", "utomentes2", "veglegki", "felulir", "torol"}) {
      WhenShown(d.get(), [&] { d->Bigen->click(); });
      d->valasz = QString::fromLatin1(context);
      d->ShowLines("c", MessageKind::Question, "?");
    }
    QCOMPARE(log, (QStringList{"save igen 1", "replaced nem 0", "second 0", "save nem 0", "close browser"}));
  }

  // With the token "mentes3", ShowLines returns without showing the dialog, but the label still
  // takes the new text.
  void savingTokenKeepsTheDialogHidden() {
    d->valasz = "mentes3";
    d->ShowLines(MessageCaption(1), MessageKind::Error, "Hiba");  // would block if shown
    QVERIFY(!d->isVisible());
    QCOMPARE(d->szoveg->text(), QString("Hiba"));
  }

  void numberedMessages() {
    QString title, l1, l2, l3;
    auto grab = [&] {
      title = d->windowTitle();
      l1 = d->szoveg->text();
      l2 = d->szoveg2->text();
      l3 = d->szoveg3->text();
      d->Bok->click();
    };
    WhenShown(d.get(), grab);
    d->ShowMessage(MessageCaption(2), MessageKind::Info, 26, {"a", "b"});
    QCOMPARE(title, QString("Eredmény"));
    QVERIFY(l1.isEmpty() && l2.isEmpty() && l3.isEmpty());

    WhenShown(d.get(), grab);
    d->ShowMessage(MessageCaption(1), MessageKind::Error, 33, {"film.avi", "no codec"});
    QCOMPARE(title, QString("Hiba a videó megnyitásakor:"));
    QCOMPARE(l1, QString("film.avi"));
    QCOMPARE(l3, MessagePairLine1(96));

    ApplyLanguage(kEnglish);
    WhenShown(d.get(), grab);
    d->ShowMessage(MessageCaption(2), MessageKind::Info, 12, {"3"});
    QCOMPARE(title, QString("Result"));
    QCOMPARE(l1, QString("Have modified this many lines: 3"));
    QCOMPARE(d->Bok->text(), QString("OK"));
  }

  // While the outer dialog is up, its step calls ShowLines again on the same object. A timer
  // queued just before finds the active modal dialog, which is a different TKiszoveg, and presses
  // Yes. Afterwards the outer label and visibility are unchanged, and the nested "igen" is what
  // the outer caller finally reads in valasz.
  void aMessageWhileOneIsOpenGetsItsOwnDialog() {
    QString nestedText, outerTextAfter;
    bool outerStillOpen = false;
    WhenShown(d.get(), [&] {
      QTimer::singleShot(0, [&] {
        auto* nested = qobject_cast<TKiszoveg*>(QApplication::activeModalWidget());
        if (nested && nested != d.get()) {
          nestedText = nested->szoveg->text();
          nested->Bigen->click();
        }
      });
      d->valasz = "torol";
      d->ShowLines("c", MessageKind::Question, "Nested question");
      outerTextAfter = d->szoveg->text();
      outerStillOpen = d->isVisible();
      d->Bok->click();
    });
    d->ShowLines(MessageCaption(3), MessageKind::Info, "Outer");
    QCOMPARE(nestedText, QString("Nested question"));
    QCOMPARE(outerTextAfter, QString("Outer"));
    QVERIFY(outerStillOpen);
    QCOMPARE(d->valasz, QString("igen"));  // the nested answer reaches the caller
  }

  // Closing the window of a question counts as Cancel: "kilepes" becomes "nemlepki".
  void windowCloseOfAQuestionIsCancel() {
    WhenShown(d.get(), [&] { d->close(); });
    d->valasz = "kilepes";
    d->ShowLines("c", MessageKind::Question, "Biztosan ki szeretne lépni?");
    QCOMPARE(d->valasz, QString("nemlepki"));
  }
};

// QTEST_MAIN builds the application and runs the private slots in declaration order.
QTEST_MAIN(TKiszovegTest)
#include "tst_tkiszoveg.moc"
