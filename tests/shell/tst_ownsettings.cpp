// The own-settings dialog and what its file does at the next start, the window layouts and the
// view switches.
#include <QtTest>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QMenu>
#include <QMouseEvent>
#include <QBoxLayout>

#include "model/settingsfile.h"
#include "player/videopanel.h"
#include "shell/autosavefeature.h"
#include "shell/cuememo.h"
#include "shell/layoutfeature.h"
#include "shell/pageregistry.h"
#include "shell/tbeallitas.h"
#include "shell/tfelirat.h"
#include "shell/viewoptions.h"
#include "recordingmessages.h"
#include "windowfixture.h"

using namespace tivra;
using test::WindowFixture;

namespace {

QStringList ReadLines(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return SplitSettingsLines(f.readAll());
}

bool WriteLines(const QString& path, const QStringList& lines) { return WriteSettingsFile(path, lines); }

QAction* Item(TFelirat& w, const char* name) { return w.findChild<QAction*>(QLatin1String(name)); }

TBeallitas* Dialog(TFelirat& w) {
  auto* d = new TBeallitas(w);
  d->ShowLine(w.settingsLines.value(0));
  return d;
}

}  // namespace

class TestOwnSettings : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void savingWritesTheLineAndDeletingRemovesIt() {
    WindowFixture f;
    TFelirat& w = *f.w;
    TBeallitas* d = Dialog(w);
    QVERIFY(!d->BtorlesSB->isEnabled());
    QVERIFY(!d->SEbetu2->isEnabled());
    d->Box("CBkuszob")->setChecked(true);
    QVERIFY(d->SEbetu2->isEnabled());
    QCOMPARE(d->SEbetu2->value(), 40);
    d->BmentbeClick();
    const QStringList lines = ReadLines(w.paths.settingsIni);
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[0], QString(" 40") + QString(35, ' '));
    QCOMPARE(lines[1], QString());
    QCOMPARE(lines[2], QString());
    QCOMPARE(f.messages.shown.last().value(1), MessagePairLine1(77));
    QVERIFY(d->BtorlesSB->isEnabled());
    QCOMPARE(QFile(w.paths.settingsIni).permissions() & 0x0077, QFileDevice::Permissions());

    // Ticking full screen unticks and disables the remembered width.
    d->Box("CBszelesseg")->setChecked(true);
    d->Box("CBteljes")->setChecked(true);
    QVERIFY(!d->Box("CBszelesseg")->isChecked());
    QVERIFY(!d->Box("CBszelesseg")->isEnabled());
    // Ticking a choice selects its first value.
    d->Box("CBauto")->setChecked(true);
    QVERIFY(d->RB5s->isChecked());
    d->Box("CBel")->setChecked(true);
    QVERIFY(d->RBford->isChecked());

    d->BtorlesSBClick();
    QVERIFY(!QFile::exists(w.paths.settingsIni));
    QCOMPARE(f.messages.shown.last().value(1), MessagePairLine1(78));
    QVERIFY(!d->BtorlesSB->isEnabled());
    QVERIFY(!d->Box("CBkuszob")->isChecked());

    // Nothing ticked: the file goes and the saved message is shown.
    WriteLines(w.paths.settingsIni, {"T", "", "", ""});
    d->Reset();
    d->BmentbeClick();
    QVERIFY(!QFile::exists(w.paths.settingsIni));
    QCOMPARE(f.messages.shown.last().value(1), MessagePairLine1(77));
  }

  void dialogShowsTheStoredLineAndWritesItBack() {
    WindowFixture f;
    TFelirat& w = *f.w;
    PersonalSettings s;
    s.colouring = s.textBoxSwitches = s.hideSplitters = s.rememberFolder = s.colourTabs = s.clock = true;
    s.hidePause = s.hideDuration = s.hideStyleBar = s.mediaInfoExtraOff = true;
    s.threshold = 35;
    s.letterSize = 8;
    s.layout = 3;
    s.readingSpeedMarks = 1;
    s.autoSave = 2;
    s.subtitlePosition = 200;
    s.language = 1;
    for (const OptionSwitch& sw : OptionSwitches())
      if (sw.flagPosition != 0) s.switches.*(sw.field) = true;
    const QString l1 = FlagLine(s);
    QCOMPARE(l1.mid(1, 5), QString("35 08"));
    w.settingsLines = {l1, "", "", ""};
    TBeallitas* d = Dialog(w);
    QVERIFY(d->Box("CBszin")->isChecked());
    QCOMPARE(d->SEbetu2->value(), 35);
    QCOMPARE(d->Sef2->value(), 8);
    QVERIFY(d->RB3nezet->isChecked());
    QVERIFY(d->RB10s->isChecked());
    QCOMPARE(d->SEfelirat->value(), 200);
    QCOMPARE(d->CBny->currentIndex(), 0);
    QVERIFY(!d->Box("CBszelesseg")->isChecked());
    d->BmentbeClick();
    QCOMPARE(ReadLines(w.paths.settingsIni).value(0), l1);
  }

  void ownColoursReadBackAsChosen() {
    WindowFixture f;
    TFelirat& w = *f.w;
    TBeallitas* d = Dialog(w);
    d->Box("CBhatterbetu")->setChecked(true);
    QTimer::singleShot(0, d, [d] {
      d->szinezo->SetLetter(QColor(255, 0, 0));
      d->szinezo->SetBackground(QColor(0, 0, 128));
      d->szinezo->findChild<QPushButton*>("Bszment")->click();
    });
    d->BszinekClick();
    QCOMPARE(d->Lbetuszin, QStringLiteral("$000000FF"));
    d->BmentbeClick();
    const SettingsReadResult r = ParseSettingsLines(ReadLines(w.paths.settingsIni), PersonalSettings());
    QVERIFY(r.settings.hasColours && r.settings.ownColours);
    QCOMPARE(r.settings.letter, 0x0000FFu);
    QCOMPARE(r.settings.background, 0x800000u);
  }

  void storedSettingsTakeEffectAtStart() {
    WindowFixture f;
    TFelirat& w = *f.w;
    PersonalSettings s;
    s.layout = 2;
    s.autoSave = 2;
    s.clock = true;
    s.hideStyleBar = true;
    s.colourTabs = true;
    s.hidePause = true;
    s.hideSplitters = true;
    WriteLines(w.paths.settingsIni, {FlagLine(s), "", "", ""});
    w.screenClass = "1280x1024";  // the offscreen screen is 800 x 600, where layouts keep the width
    w.ReadPersonalSettings();
    QVERIFY(Item(w, "MIEForditoi")->isChecked());
    QVERIFY(!Item(w, "MIEForditoi")->isEnabled());
    QVERIFY(Item(w, "MIEAlap")->isEnabled());
    QVERIFY(Item(w, "MIam10")->isChecked());
    QCOMPARE(AutoSaveFeatureOf(w)->clock.left(), 600);
    QVERIFY(Item(w, "MIora")->isChecked());
    QVERIFY(w.findChild<QLabel*>("ido")->isVisible());
    QVERIFY(!Item(w, "MIstylebar")->isChecked());
    QVERIFY(Item(w, "MIfulek")->isChecked());
    QVERIFY(Item(w, "MIcsikok")->isChecked());
    QVERIFY(!Item(w, "MISzunet")->isChecked());
    QVERIFY(w.width() >= LayoutWidth(WindowLayout::Translator, false));
  }

  // The quiet showing: set while the start-up settings are applied (and cleared when they end)
  // and by "<kattints ide!>"; while set a switch leaves the focus where it is, and the next
  // click in the grid ends it.
  void quietShowLeavesTheFocus() {
    WindowFixture f;
    TFelirat& w = *f.w;
    LayoutFeature* l = LayoutFeatureOf(w);
    w.screenClass = "1280x1024";
    w.NewSubtitle(TimingMode::Time);
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.windowHandle()));
    PersonalSettings s;
    s.layout = 2;
    WriteLines(w.paths.settingsIni, {FlagLine(s), "", "", ""});
    w.ReadPersonalSettings();
    QVERIFY(Item(w, "MIEForditoi")->isChecked());
    QVERIFY(!l->quietShow);

    auto* label = w.findChild<QLabel*>("Lszoveges13");
    QVERIFY(label);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), label->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(label, &release);
    QVERIFY(l->quietShow);
    w.szoveg->setFocus();
    QTRY_VERIFY(w.szoveg->hasFocus());
    Item(w, "MIEAlap")->trigger();
    QVERIFY(Item(w, "MIEAlap")->isChecked());
    QVERIFY(w.szoveg->hasFocus());

    QTest::mouseClick(w.racs->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!l->quietShow);
    w.szoveg->setFocus();
    QTRY_VERIFY(w.szoveg->hasFocus());
    Item(w, "MIEForditoi")->trigger();
    QTRY_VERIFY(w.racs->hasFocus());
  }

  void layoutsMovePagesAndSetWidths() {
    WindowFixture f;
    TFelirat& w = *f.w;
    LayoutFeature* l = LayoutFeatureOf(w);
    QCOMPARE(w.pages->HostOf("TSlista"), w.pages->others()->PCothers);
    // On an 800 x 600 screen the translator layout neither grows the window nor sets a minimum.
    w.screenClass = "800x600";
    Item(w, "MIEForditoi")->trigger();
    QCOMPARE(w.minimumWidth(), LayoutWidth(WindowLayout::Basic, false));
    QCOMPARE(w.width(), LayoutWidth(WindowLayout::Basic, false));
    Item(w, "MIEAlap")->trigger();
    w.screenClass = "1280x1024";
    Item(w, "MIEForditoi")->trigger();
    QCOMPARE(w.pages->HostOf("TSlista"), l->Pbal);
    QVERIFY(l->Pbal->indexOf(w.TSlista) >= 0);
    QVERIFY(l->Pbal->isVisible());
    QCOMPARE(w.minimumWidth(), LayoutWidth(WindowLayout::Translator, false));
    QVERIFY(w.width() >= LayoutWidth(WindowLayout::Translator, false));
    // From the translator layout the third view passes through the basic one: a wider window
    // ends with the third view's width ...
    w.resize(1200, w.height());
    Item(w, "MIE3nezet")->trigger();
    QCOMPARE(w.width(), LayoutWidth(WindowLayout::ThirdView, false));
    QVERIFY(l->Btevek->isVisible());
    // "TEVÉKENYSÉGEK" shows the tool window modally, 388 wide; closed, it is an ordinary one again.
    l->Btevek->click();
    TOthers* others = w.pages->others();
    QVERIFY(others->isVisible());
    QCOMPARE(others->windowModality(), Qt::ApplicationModal);
    QCOMPARE(others->width(), 388);
    others->reject();
    QCOMPARE(others->windowModality(), Qt::NonModal);
    QCOMPARE(w.mainSplitter->indexOf(l->Palul) + 1, w.mainSplitter->indexOf(w.racs->parentWidget()));
    QVERIFY(l->Palul->isAncestorOf(w.szoveg));
    QVERIFY(w.racs->parentWidget()->findChild<QWidget*>("Psokgomb"));
    // ... from the basic layout a wider window keeps its width ...
    Item(w, "MIEAlap")->trigger();
    w.resize(1200, w.height());
    Item(w, "MIE3nezet")->trigger();
    QCOMPARE(w.width(), 1200);
    // ... but not in the basic layout.
    Item(w, "MIEAlap")->trigger();
    QCOMPARE(w.width(), LayoutWidth(WindowLayout::Basic, false));
    QVERIFY(!l->Pbal->isVisible());
    QCOMPARE(w.pages->HostOf("TSlista"), w.pages->others()->PCothers);
    QCOMPARE(w.textPanel->parentWidget(), w.lowerPanel);
    // The third view lent the text panel's controls to its strip: they are back in their order.
    QVERIFY(w.textPanel->isAncestorOf(w.szoveg));
    auto* text = static_cast<QBoxLayout*>(w.textPanel->layout());
    QCOMPARE(text->indexOf(w.timeBoxes), 0);
    QVERIFY(text->indexOf(w.szoveg) < text->indexOf(w.sordarab));
    QVERIFY(text->indexOf(w.sordarab) < text->indexOf(w.szoveg2));
    // The table buttons' row is back at the bottom of the text panel, hidden in this layout.
    QCOMPARE(text->indexOf(l->buttonRow), text->count() - 1);
    QVERIFY(l->buttonRow->isAncestorOf(w.findChild<QWidget*>("Bbeszuras")));
    QVERIFY(l->buttonRow->isHidden());
    QCOMPARE(w.mainSplitter->indexOf(w.racs->parentWidget()) + 1, w.mainSplitter->indexOf(w.lowerPanel));
    QVERIFY(!Item(w, "MIEAlap")->isEnabled());
  }

  // Where the upper area, the left pages, the right panel and the moving boxes stand in each
  // layout, on a screen that lets the wide layouts grow.
  void upperAreaAndRightPanel_data() {
    QTest::addColumn<int>("layout");
    QTest::newRow("translator") << int(WindowLayout::Translator);
    QTest::newRow("third view") << int(WindowLayout::ThirdView);
  }
  void upperAreaAndRightPanel() {
    QFETCH(int, layout);
    const bool third = layout == int(WindowLayout::ThirdView);
    WindowFixture f;
    TFelirat& w = *f.w;
    f.Load({"00:00:01,000;00:00:02,000;egy", "00:00:03,000;00:00:04,000;ketto"});
    LayoutFeature* l = LayoutFeatureOf(w);
    w.screenClass = "1280x1024";
    Item(w, third ? "MIE3nezet" : "MIEForditoi")->trigger();
    QWidget* video = w.findChild<QWidget*>("Pfilm");
    QVERIFY(video && video->isVisible());
    // The upper area is the splitter's first part: left pages | video | right panel.
    QCOMPARE(w.mainSplitter->widget(0), l->upperArea);
    QVERIFY(l->upperArea->isAncestorOf(video));
    QVERIFY(l->Pbal->isVisible() && l->Pjobb->isVisible());
    QCOMPARE(l->Pbal->parentWidget(), l->filmSplitter);
    QCOMPARE(l->filmSplitter->handle(1)->objectName(), QString("Sfilm"));
    auto left = [&w](QWidget* x) { return x->mapTo(&w, QPoint(0, 0)).x(); };
    QVERIFY(left(l->Pbal) + l->Pbal->width() <= left(video));
    QVERIFY(left(video) + video->width() <= left(l->Pjobb));
    QCOMPARE(l->Pjobb->width(), third ? 203 : 161);
    QCOMPARE(l->Pbal->currentWidget()->objectName(), QString("TSintezo"));
    // The right panel holds the load buttons, the character set, the time base and the frame
    // rate; the tool bar TBAlap and its menu item are gone.
    for (QWidget* box : {static_cast<QWidget*>(w.CBcharset), static_cast<QWidget*>(w.beosztas),
                         static_cast<QWidget*>(w.cbFps), w.findChild<QWidget*>("BFeliratbe"),
                         w.findChild<QWidget*>("BBFilmbe")})
      QVERIFY2(l->Pjobb->isAncestorOf(box) && box->isVisible(), qPrintable(box->objectName()));
    QVERIFY(!w.toolBar->isVisible());
    QVERIFY(!Item(w, "MIToolbar")->isVisible());
    // The colouring group: in the right panel of the third view, beside the text otherwise.
    QWidget* threshold = w.SEbetu;
    QVERIFY(threshold->isVisible());
    QCOMPARE(l->Pjobb->isAncestorOf(threshold), third);
    QCOMPARE(w.textPanel->isAncestorOf(threshold), !third);
    for (const char* name : {"Bbeszuras", "Btorles", "BMMN", "Bmentes"})
      QVERIFY2(!w.findChild<QWidget*>(name)->isHidden(), name);
    QVERIFY(l->Palul->isVisible());
    QCOMPARE(l->Palul, w.lowerPanel);
    QVERIFY(l->Palul->isAncestorOf(w.findChild<QWidget*>("Bmentes")));
    QCOMPARE(w.editTabs->isVisible(), !third);
    auto top = [&w](QWidget* x) { return x->mapTo(&w, QPoint(0, 0)).y(); };
    QWidget* grid = w.racs->parentWidget();
    if (third) {
      // Across the top of the lower part, above the grid; the second text's box stays in the
      // strip, disabled without a second subtitle.
      QVERIFY(l->thirdStrip->isVisible());
      QVERIFY(top(grid) >= top(l->Palul) + l->Palul->height());
      QVERIFY(w.szoveg2->isVisible());
      QVERIFY(!w.szoveg2->isEnabled());
    } else {
      // Along the left of the grid: the lower page control with the text panel as the content
      // of "F.tábla", the colouring group above the table buttons, which overlap by a pixel.
      QCOMPARE(w.editTabs->objectName(), QString("Palso"));
      QCOMPARE(l->Palul->parentWidget(), l->editorRow);
      QCOMPARE(grid->parentWidget(), l->editorRow);
      QVERIFY(left(l->Palul) + l->Palul->width() <= left(grid));
      QCOMPARE(top(l->Palul), top(grid));
      QVERIFY(l->Palul->width() >= 357);
      QWidget* page = w.findChild<QWidget*>("TSsor");
      QCOMPARE(w.editTabs->currentWidget(), page);
      QCOMPARE(w.editTabs->indexOf(page), 0);
      // The six tool pages follow it in their order, each a tab, whether used before or not.
      QCOMPARE(w.editTabs->count(), 7);
      int tab = 0;
      for (const char* name : {"TSmodositas", "TSrkereses", "TSkercsere", "TScd2", "TScd1", "TSatfedes"})
        QVERIFY2(w.editTabs->indexOf(w.findChild<QWidget*>(name)) == ++tab, name);
      QCOMPARE(w.textPanel->parentWidget(), page);
      QVERIFY(w.textPanel->isAncestorOf(l->buttonRow) && l->buttonRow->isVisible());
      QVERIFY(top(w.SEbetu) + w.SEbetu->height() <= top(l->buttonRow));
      QVERIFY(top(w.szoveg) + w.szoveg->height() <= top(w.SEbetu));
      QWidget* before = nullptr;
      for (const char* name : {"Bbeszuras", "Btorles", "BMMN", "Bmentes"}) {
        auto* b = w.findChild<QWidget*>(name);
        if (before) QVERIFY2(b->x() == before->x() + before->width() - 1, name);
        before = b;
      }
      QVERIFY(!w.szoveg2->isVisible());
    }

    // Back in the basic layout: no left pages, no right panel; the boxes are on the tool bar and
    // the colouring group is hidden.
    Item(w, "MIEAlap")->trigger();
    QVERIFY(!l->Pbal->isVisible() && !l->Pjobb->isVisible());
    QVERIFY(w.toolBar->isVisible());
    QVERIFY(Item(w, "MIToolbar")->isVisible());
    for (QWidget* box : {static_cast<QWidget*>(w.beosztas), static_cast<QWidget*>(w.cbFps)})
      QVERIFY2(w.toolBar->isAncestorOf(box) && box->isVisible(), qPrintable(box->objectName()));
    QVERIFY(w.fileToolBar->isAncestorOf(w.CBcharset) && w.CBcharset->isVisible());
    QVERIFY(!w.SEbetu->isVisible());
    QVERIFY(!w.szoveg2->isVisible());
    // The table buttons have no room in the compact layout.
    for (const char* name : {"Bbeszuras", "Btorles", "BMMN", "Bmentes"})
      QVERIFY2(!w.findChild<QWidget*>(name)->isVisibleTo(&w), name);
    // No video loaded: the basic layout drops the upper area and switches "Videó mutatása" off.
    QVERIFY(!l->upperArea->isVisible());
    auto* show = w.findChild<QAction*>("MIFshow");
    QVERIFY(show && !show->isChecked());
    // The wide layouts switch it on again.
    Item(w, "MIEForditoi")->trigger();
    QVERIFY(show->isChecked() && l->upperArea->isVisible());
    // Hiding the video hides the whole upper area with the pages and the panel beside it.
    // Chosen from the menu, the item's own check flips before the command runs.
    show->trigger();
    QVERIFY(!show->isChecked());
    QVERIFY(!l->upperArea->isVisible());
    show->trigger();
    QVERIFY(show->isChecked() && l->upperArea->isVisible());
    auto* panel = w.findChild<VideoPanel*>("Pfilm");
    panel->ToggleVideoArea();
    QVERIFY(!show->isChecked());
    QVERIFY(!l->upperArea->isVisible());
  }

  // The basic layout forces the pop-up form of the text-box switches and hides the item; the
  // wide layouts give back the buttons only when they were shown before.
  void switchFormInTheBasicLayout() {
    WindowFixture f;
    TFelirat& w = *f.w;
    w.screenClass = "1280x1024";
    QAction* form = Item(w, "MIszoveggombok");
    QWidget* buttons = w.findChild<QWidget*>("Psokgomb");
    QWidget* popup = w.findChild<QWidget*>("BPMbalra");
    QVERIFY(popup);
    Item(w, "MIEForditoi")->trigger();
    form->setChecked(false);
    QVERIFY(buttons->isVisible() && !popup->isVisible());
    Item(w, "MIEAlap")->trigger();
    QVERIFY(form->isChecked());
    QVERIFY(!form->isVisible());
    QVERIFY(!buttons->isVisible());
    QVERIFY(popup->isVisible());
    QCOMPARE(qobject_cast<QToolButton*>(popup)->menu(), w.findChild<QMenu*>("PMbalra"));
    Item(w, "MIE3nezet")->trigger();
    QVERIFY(!form->isChecked() && form->isVisible());
    QVERIFY(buttons->isVisible() && !popup->isVisible());
    // The pop-up form chosen in a wide layout stays after a visit to the basic one.
    form->setChecked(true);
    Item(w, "MIEAlap")->trigger();
    Item(w, "MIEForditoi")->trigger();
    QVERIFY(form->isChecked());
    QVERIFY(!buttons->isVisible() && popup->isVisible());
    // Position 8 read while the window is basic: the buttons wait for a wide layout.
    Item(w, "MIEAlap")->trigger();
    PersonalSettings s;
    s.textBoxSwitches = true;
    Q_EMIT w.personalSettingsApplied(s);
    QVERIFY(form->isChecked() && !buttons->isVisible());
    Item(w, "MIEForditoi")->trigger();
    QVERIFY(!form->isChecked() && buttons->isVisible());
  }

  // MI2gomb puts "C" on the table page (the translator layout's "F.tábla"); it empties the current
  // cue's text. The clock lives in the right panel: the basic layout hides its item and stops it.
  void extraButtonAndClock() {
    WindowFixture f;
    TFelirat& w = *f.w;
    w.screenClass = "1280x1024";
    f.Load({"00:00:01,000;00:00:02,000;egy", "00:00:03,000;00:00:04,000;ketto"});
    auto* c = w.findChild<QPushButton*>("Bc");
    QVERIFY(c);
    Item(w, "MIEForditoi")->trigger();
    QWidget* page = w.findChild<QWidget*>("TSsor");
    QVERIFY(page->isAncestorOf(c));
    QCOMPARE(c->text(), QString("C"));
    QCOMPARE(c->toolTip(), TxHint(1230));  // the hint says what the one-letter button does
    QVERIFY(!c->toolTip().isEmpty());
    w.editTabs->setCurrentWidget(page);
    QVERIFY(!c->isVisible());
    Item(w, "MI2gomb")->trigger();
    QVERIFY(c->isVisible());
    // The row grew by "C": the table buttons keep their whole captions.
    for (const char* name : {"Bbeszuras", "Btorles", "BMMN", "Bmentes"}) {
      auto* b = w.findChild<QWidget*>(name);
      QTRY_VERIFY2(b->width() >= b->sizeHint().width(), name);
    }
    w.SetCurrentRow(2);
    c->click();
    QCOMPARE(w.szoveg->toPlainText(), QString());
    QCOMPARE(QString(w.document.cds.Get(2, Field::Szoveg)), QString());
    QCOMPARE(QString(w.document.cds.Get(1, Field::Szoveg)), QString("egy"));
    Item(w, "MI2gomb")->trigger();
    QVERIFY(!c->isVisible());

    LayoutFeature* l = LayoutFeatureOf(w);
    ViewOptions* v = ViewOptionsOf(w);
    Item(w, "MIEAlap")->trigger();
    QVERIFY(!Item(w, "MIora")->isVisible());
    Item(w, "MIora")->setChecked(true);
    QVERIFY(!v->Timer1->isActive() && !v->ido->isVisible());
    Item(w, "MIEForditoi")->trigger();
    QVERIFY(Item(w, "MIora")->isVisible());
    QVERIFY(v->Timer1->isActive());
    QVERIFY(l->Pjobb->isAncestorOf(v->ido) && v->ido->isVisible());
    QVERIFY(!v->ido->text().isEmpty());
    Item(w, "MIEAlap")->trigger();
    QVERIFY(!v->Timer1->isActive());
    QVERIFY(Item(w, "MIora")->isChecked());
  }

  // The basic layout centres the text panel in its strip; the splitter beside it shows only in a
  // window wider than 688 plus half the fixed side width, and dragging it moves the panel.
  void basicStripCentresTheTextPanel() {
    WindowFixture f;
    TFelirat& w = *f.w;
    f.Load({"00:00:01,000;00:00:02,000;egy"});
    LayoutFeature* l = LayoutFeatureOf(w);
    QVERIFY(l->fixedSideWidth >= 357);
    auto x = [&w](QWidget* c) { return c->mapTo(&w, QPoint(0, 0)).x(); };
    const int narrow = 688 + l->fixedSideWidth / 2;
    for (int width : {narrow, narrow + 1, 1200}) {
      w.resize(width, w.height());
      QTRY_COMPARE(w.width(), width);
      QTRY_COMPARE(l->Palul->width(), width);
      QCOMPARE(l->stripHandle->isVisible(), width > narrow);
      const int free = l->Palul->width() - w.textPanel->width() - 4;  // the strip's own margins
      QCOMPARE(l->rightSpacer->width(), free / 2);
      // Centred: the room left of the panel and right of it differ by the splitter's width on
      // either side at most (the spacer's half is taken before the splitter).
      auto leftRoom = [&] { return x(w.textPanel) - x(l->Palul); };
      auto rightRoom = [&] { return x(l->Palul) + l->Palul->width() - x(w.textPanel) - w.textPanel->width(); };
      QTRY_VERIFY2(qAbs(leftRoom() - rightRoom()) <= 2 * l->stripHandle->width() + 1,
                   qPrintable(QString("%1 / %2 at %3").arg(leftRoom()).arg(rightRoom()).arg(width)));
    }
    // Dragging the splitter 100 pixels to the left moves the panel with it; a drag past the edge
    // stops there.
    const int before = x(w.textPanel);
    QWidget* handle = l->stripHandle;
    const QPoint middle(2, handle->height() / 2);
    QTest::mousePress(handle, Qt::LeftButton, {}, middle);
    QMouseEvent move(QEvent::MouseMove, QPointF(middle - QPoint(100, 0)), handle->mapToGlobal(QPointF(middle - QPoint(100, 0))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(handle, &move);
    QTRY_COMPARE(x(w.textPanel), before - 100);
    QMouseEvent far(QEvent::MouseMove, QPointF(middle + QPoint(2000, 0)), handle->mapToGlobal(QPointF(middle + QPoint(2000, 0))),
                    Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(handle, &far);
    QTRY_COMPARE(l->rightSpacer->width(), 0);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, middle);
    // A new size centres it again.
    w.resize(1100, w.height());
    QTRY_COMPARE(l->rightSpacer->width(), (l->Palul->width() - w.textPanel->width() - 4) / 2);
    // The wide layouts have no splitter there.
    w.screenClass = "1280x1024";
    Item(w, "MIEForditoi")->trigger();
    QVERIFY(!handle->isVisible() && !l->rightSpacer->isVisible());
  }

  // The third view centres its editor strip in a window wider than the layout, and a very wide
  // window puts margins around the video (the larger half on the left).
  void thirdViewCentresItsStrip() {
    WindowFixture f;
    TFelirat& w = *f.w;
    f.Load({"00:00:01,000;00:00:02,000;egy"});
    w.screenClass = "1280x1024";
    Item(w, "MIE3nezet")->trigger();
    LayoutFeature* l = LayoutFeatureOf(w);
    const struct {
      int width, strip, videoLeft, videoRight;
    } cases[] = {{1026, 0, 0, 0},
                 {1300, (1300 - 1025) / 2, 0, 0},
                 {l->fixedSideWidth + 1406, (l->fixedSideWidth + 1406 - 1025) / 2, 0, 0},
                 {l->fixedSideWidth + 1407, (l->fixedSideWidth + 1407 - 1025) / 2, 4, 3},
                 {2000, (2000 - 1025) / 2, (2000 - l->fixedSideWidth - 1400 + 1) / 2, (2000 - l->fixedSideWidth - 1400) / 2}};
    for (const auto& c : cases) {
      w.resize(c.width, w.height());
      QTRY_COMPARE(w.width(), c.width);
      QCOMPARE(l->thirdStrip->layout()->contentsMargins().left(), c.strip);
      const QMargins video = l->videoHolder->layout()->contentsMargins();
      QVERIFY2(video.left() == c.videoLeft && video.right() == c.videoRight,
               qPrintable(QString("%1: %2 / %3").arg(c.width).arg(video.left()).arg(video.right())));
    }
    // Back in the basic layout the video has no margins.
    Item(w, "MIEAlap")->trigger();
    QCOMPARE(l->videoHolder->layout()->contentsMargins(), QMargins());
  }

  void viewSwitches() {
    WindowFixture f;
    TFelirat& w = *f.w;
    ViewOptions* v = ViewOptionsOf(w);
    const double size = w.racs->font().pointSizeF();
    for (int i = 0; i < 5; ++i) Item(w, "MISzovegdobozNagyPM")->trigger();
    QCOMPARE(w.racs->font().pointSizeF(), size + 10);
    for (int i = 0; i < 20; ++i) Item(w, "MISzovegdobozKicsiPM")->trigger();
    QCOMPARE(w.racs->font().pointSizeF(), 6.0);

    Item(w, "MIracstobb")->setChecked(true);
    QCOMPARE(w.racs->selectionMode(), QAbstractItemView::ExtendedSelection);
    Item(w, "MIracstobb")->setChecked(false);
    QCOMPARE(w.racs->selectionMode(), QAbstractItemView::SingleSelection);

    Item(w, "MIToolbar")->setChecked(false);
    QVERIFY(!w.toolBar->isVisible());
    Item(w, "MIToolbar")->setChecked(true);
    QVERIFY(w.toolBar->isVisible());

    // The strips: shown on the third tick after the mouse came, hidden on the fifth after it left.
    QWidget* strip = v->Strips().value(0);
    QVERIFY(strip);
    auto shown = [strip] { return strip->palette().color(QPalette::Window) == QColor(192, 192, 192); };
    QVERIFY(shown());
    Item(w, "MIcsikok")->setChecked(true);
    for (int i = 0; i < 5; ++i) v->TcsikokTimer();
    QVERIFY(!shown());
    QVERIFY(!v->Tcsikok->isActive());
    v->ShowStrip("SFilmGrid", strip);
    v->TsplitTimer();
    v->TsplitTimer();
    QVERIFY(!shown());
    v->TsplitTimer();
    QVERIFY(shown());
    v->ShowStrip("Racs");
    for (int i = 0; i < 4; ++i) v->TcsikokTimer();
    QVERIFY(shown());
    v->ShowStrip("SFilmGrid", strip);  // back before it went: the count starts again
    for (int i = 0; i < 4; ++i) v->TcsikokTimer();
    QVERIFY(shown());
    v->TcsikokTimer();
    QVERIFY(!shown());
    // Unchecked: both strips silver at once, and the mouse changes nothing.
    Item(w, "MIcsikok")->setChecked(false);
    QVERIFY(shown());
    v->ShowStrip("Racs");
    QVERIFY(!v->Tcsikok->isActive());
    // The strip between the left pages and the video is one of them, with the sideways cursor.
    QWidget* sfilm = w.findChild<QWidget*>("Sfilm");
    QVERIFY(v->Strips().contains(sfilm));
    QCOMPARE(sfilm->cursor().shape(), Qt::SplitHCursor);
    QCOMPARE(strip->cursor().shape(), Qt::SplitVCursor);
  }
};

QTEST_MAIN(TestOwnSettings)
#include "tst_ownsettings.moc"
