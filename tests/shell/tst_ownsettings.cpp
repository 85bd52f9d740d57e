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

#include "model/settingsfile.h"
#include "shell/autosavefeature.h"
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
    // A wider window keeps its width in the translator layout and the third view ...
    w.resize(1200, w.height());
    const int wide = w.width();
    Item(w, "MIE3nezet")->trigger();
    QCOMPARE(w.width(), wide);
    QVERIFY(l->Btevek->isVisible());
    QCOMPARE(w.mainSplitter->indexOf(w.textPanel) + 1, w.mainSplitter->indexOf(w.racs->parentWidget()));
    QVERIFY(w.racs->parentWidget()->findChild<QWidget*>("Psokgomb"));
    // ... but not in the basic layout.
    Item(w, "MIEAlap")->trigger();
    QCOMPARE(w.width(), LayoutWidth(WindowLayout::Basic, false));
    QVERIFY(!l->Pbal->isVisible());
    QCOMPARE(w.pages->HostOf("TSlista"), w.pages->others()->PCothers);
    QCOMPARE(w.textPanel->parentWidget(), w.lowerPanel);
    QCOMPARE(w.mainSplitter->indexOf(w.racs->parentWidget()) + 1, w.mainSplitter->indexOf(w.lowerPanel));
    QVERIFY(!Item(w, "MIEAlap")->isEnabled());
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
  }
};

QTEST_MAIN(TestOwnSettings)
#include "tst_ownsettings.moc"
