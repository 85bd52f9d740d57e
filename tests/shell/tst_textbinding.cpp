/*
 * These tests check that text bound to Qt controls follows the language switch. Window binds one
 * control of each kind to numbered texts. ApplyLanguage rewrites every live binding in the shared
 * LanguageBinding instance, and ReapplyText rewrites a single control. Since the language is
 * global and shared by all tests, cleanup switches back to Hungarian after each one.
 */
#include <QtTest>

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

#include "model/languagebinding.h"
#include "model/texts.h"
#include "shell/textbinding.h"

using namespace tivra;

// A window built once, never shown, with one control of every kind that carries texts.
struct Window : QWidget {
  QAction* open = new QAction(this);
  QMenu* menu = new QMenu(this);
  QPushButton* button = new QPushButton(this);
  QLabel* label = new QLabel(this);
  QGroupBox* group = new QGroupBox(this);
  QLineEdit* edit = new QLineEdit(this);
  QComboBox* timeBase = new QComboBox(this);
  QTabWidget* tabs = new QTabWidget(this);
  QTabWidget* otherTabs = new QTabWidget(this);
  // The page has no parent here; addTab makes the tab widget its parent.
  QWidget* page = new QWidget;
  QAction* colouring = new QAction(this);
  // The formatter bound in the constructor reads this value each time the text is applied, so a
  // change shows only after ReapplyText.
  int threshold = 37;

  Window() {
    tabs->addTab(new QWidget, "first");
    tabs->addTab(page, "design-time text");
    BindText(this, 649);                   // window caption
    BindText(open, 24);                    // "Felirat megnyitása"
    BindText(menu, 1);                     // "Fájl"
    // The second id sets the hint. The test expects it in the button's status tip and in the line
    // edit's tool tip. With no second id, as for open, the status tip stays empty.
    BindText(button, 643, 421);            // "Mentés" with a hint
    BindText(label, 301);                  // "Karakterszám:"
    // With LeadingSpace the group title gets a space in front, giving " Alap".
    BindText(group, 46, 0, {}, TextFlag::LeadingSpace);
    BindText(edit, 0, 421);                // a hint only
    BindItems(timeBase, {556, 557});
    BindTabText(page, 555);
    // Id 148 feeds both the text and the tool tip, and FillNumber puts the current threshold into
    // each %d.
    BindText(colouring, 148, 148, [this](const QString& t) { return FillNumber(t, threshold); });
  }
  QString PageTab() const {
    // Looks in whichever tab widget holds the page now, so the tab text is still found after the
    // page moves.
    const QTabWidget* t = tabs->indexOf(page) >= 0 ? tabs : otherTabs;
    return t->tabText(t->indexOf(page));
  }
  QStringList Texts() const {
    return {windowTitle(), open->text(), open->statusTip(), menu->title(), button->text(), button->statusTip(), label->text(),
            group->title(), edit->toolTip(), timeBase->itemText(0), timeBase->itemText(1),
            QString::number(timeBase->currentIndex()), PageTab(), colouring->text(), colouring->toolTip()};
  }
};

class TextBindingTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Runs after every test so that the next one starts in Hungarian.
  void cleanup() { ApplyLanguage(kHungarian); }

  void switchingAndBackRestoresEverything() {
    ApplyLanguage(kHungarian);
    Window w;
    w.timeBase->setCurrentIndex(1);
    const QStringList hungarian{"Felirat mentése", "Felirat megnyitása", "", "Fájl", "Mentés", TxIn(kHungarian, 421, 2), "Karakterszám:",
                                " Alap", TxIn(kHungarian, 421, 2), "Idő", "Kép", "1", "Fordítás",
                                "Színezés 37 betű felett", "Ha 37 betűnél több szerepel egy sorban, akkor piros színű lesz a tábla"};
    QCOMPARE(w.Texts(), hungarian);
    ApplyLanguage(kEnglish);
    QCOMPARE(w.Texts(), (QStringList{"Save subtitle", "Open subtitle", "", "File", "Save", TxIn(kEnglish, 421, 2), "Text:", " Basic",
                                     TxIn(kEnglish, 421, 2), "Time", "Frame", "1", "Translation",
                                     "Color every line longer than 37 chars long",
                                     "If line longer than 37 letters then the color of the line is red"}));
    // The window is never shown, yet its texts are still rewritten on every switch.
    QVERIFY(!w.isVisible());
    ApplyLanguage(kHungarian);
    QCOMPARE(w.Texts(), hungarian);
  }

  // Relabelling the combo items keeps index 1 and emits no currentIndexChanged, so nothing treats
  // the switch as a user choice.
  void switchingTheTimeBaseLabelsIsNotAChoice() {
    Window w;
    w.timeBase->setCurrentIndex(1);
    int changes = 0;
    connect(w.timeBase, &QComboBox::currentIndexChanged, &w, [&] { ++changes; });
    ApplyLanguage(kEnglish);
    QCOMPARE(changes, 0);
    QCOMPARE(w.timeBase->currentText(), QString("Frame"));
  }

  void formattedTextsFollowTheirValue() {
    Window w;
    w.threshold = 42;
    ReapplyText(w.colouring);
    QCOMPARE(w.colouring->text(), QString("Színezés 42 betű felett"));
  }

  void aPageKeepsItsTabWhenItMoves() {
    Window w;
    w.otherTabs->addTab(w.page, "moved");  // a layout switch moves tool pages to another window
    ApplyLanguage(kEnglish);
    QCOMPARE(w.PageTab(), QString("Translation"));
  }

  // Destroying the window drops its bindings, and the count returns to where it was before.
  void deletedWindowsDropOut() {
    const int before = LanguageBinding::Instance().BindingCount();
    {
      Window w;
      QVERIFY(LanguageBinding::Instance().BindingCount() > before);
    }
    ApplyLanguage(kEnglish);  // must not touch the deleted controls
    QCOMPARE(LanguageBinding::Instance().BindingCount(), before);
  }

  void actionsRunNowAndOnEverySwitch() {
    QObject owner;
    QStringList seen;
    // The action runs once when it is bound and again on each switch, which gives three entries.
    BindAction(&owner, [&] { seen << Tx(1); });
    ApplyLanguage(kEnglish);
    ApplyLanguage(kHungarian);
    QCOMPARE(seen, (QStringList{"Fájl", "File", "Fájl"}));
  }

  void captionsThatFollowTheTimingMode() {
    QAction list;
    bool frameMode = false;
    // The lambda picks the text id each time the text is applied, so ReapplyText and ApplyLanguage
    // both pick up the current mode.
    BindSwitchingText(&list, [&] { return frameMode ? 117 : 116; });
    QCOMPARE(list.text(), QString("0.8 mp-nél rövidebb felirattáblák listája"));
    frameMode = true;
    ReapplyText(&list);
    QCOMPARE(list.text(), QString("13 egységnél rövidebb felirattáblák listája"));
    ApplyLanguage(kEnglish);
    QCOMPARE(list.text(), QString("List of tables shorter than 13 units"));
  }

  void languageItemsSwitchAndShowTheLanguage() {
    QAction hungarian, english;
    BindText(&hungarian, 169);
    BindText(&english, 170);
    // The item of the current language starts checked. Triggering either item switches the
    // language, and the English item then reads "angol" in Hungarian.
    BindLanguageItems(&hungarian, &english);
    QVERIFY(hungarian.isChecked() && !english.isChecked());
    english.trigger();
    QCOMPARE(Language(), kEnglish);
    QVERIFY(!hungarian.isChecked() && english.isChecked());
    QCOMPARE(english.text(), QString("English"));
    hungarian.trigger();
    QCOMPARE(Language(), kHungarian);
    QVERIFY(hungarian.isChecked() && !english.isChecked());
    QCOMPARE(english.text(), QString("angol"));
  }

  void fillHelpers() {
    // Every %d is filled, not only the first.
    QCOMPARE(FillNumber("a %d b %d", 37), QString("a 37 b 37"));
    QCOMPARE(FillSign("Dallamjel (%s) van", "♪"), QString("Dallamjel (♪) van"));
  }
};

QTEST_MAIN(TextBindingTest)
#include "tst_textbinding.moc"
