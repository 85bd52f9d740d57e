// The windows of the quality checks as a user drives them: the overlap page in the tool window,
// the list page with its jump, pop-up and repair panel, the lists of the "Lista" menu, the grid
// colours with their switches, the threshold window, and both languages.
#include <QtTest>

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <memory>

#include "../cuetable.h"
#include "checks/colouring.h"
#include "model/languagebinding.h"
#include "model/texts.h"
#include "shell/checks/checksfeature.h"
#include "shell/commandtable.h"
#include "shell/gridmodel.h"
#include "shell/pageregistry.h"
#include "shell/problemlistmodel.h"
#include "shell/textbinding.h"
#include "shell/tfelirat.h"
#include "shell/timeedit.h"
#include "recordingmessages.h"
#include "windowfixture.h"

using namespace tivra;

namespace {

struct Fixture : test::WindowFixture {
  void Load(const QStringList& cues) {
    w->NewSubtitle(TimingMode::Time);
    test::Fill(w->document, cues);
    CommandRulesOf(*w).RefreshEnabled();
  }
  template <class T>
  T* Find(const char* name) const {
    return w->findChild<T*>(QLatin1String(name));
  }
  void Trigger(const char* action) {
    QAction* a = Find<QAction>(action);
    QVERIFY2(a, action);
    QVERIFY2(a->isEnabled(), action);
    a->trigger();
  }
  QStringList ListLines() const {
    QStringList out;
    for (int i = 0; i < w->LBhiba->model()->rowCount(); ++i)
      out << w->LBhiba->model()->index(i, 0).data().toString();
    return out;
  }
  bool ListPageShown() const {
    TOthers* others = w->pages->others();
    return others->isVisible() && others->PCothers->currentWidget() == w->TSlista;
  }
  QVariant Background(int row, int column) const {
    return w->gridModel->index(row - 1, column).data(Qt::BackgroundRole);
  }
};

QColor ColourOf(const QVariant& v) { return v.value<QBrush>().color(); }

const QStringList kOverlapping = {"00:00:01,000;00:00:03,000;first", "00:00:02,500;00:00:04,000;second"};

}  // namespace

class TestChecksWindows : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // The registry builds a page once, shows it in the tool window in the basic layout and moves
  // the tool pages to the lower page control in the translator layout.
  void pageRegistryPlacesPages() {
    QWidget main;
    QTabWidget lower;
    PageRegistry pages(&main, &lower, nullptr);
    int built = 0;
    pages.Register({QStringLiteral("TSproba"), 442, 0, PageGroup::Tools, [&built] {
                      ++built;
                      return new QWidget;
                    }});
    QWidget* page = pages.Show(QStringLiteral("TSproba"));
    QVERIFY(page);
    QCOMPARE(page->objectName(), QStringLiteral("TSproba"));
    QCOMPARE(pages.others()->PCothers->currentWidget(), page);
    QVERIFY(pages.others()->isVisible());
    QCOMPARE(pages.others()->PCothers->tabText(0), Tx(442));
    QCOMPARE(pages.Show(QStringLiteral("TSproba")), page);
    QCOMPARE(built, 1);
    pages.Place(WindowLayout::Translator);
    QCOMPARE(lower.indexOf(page), 0);
    QCOMPARE(lower.tabText(0), Tx(442));
    QCOMPARE(pages.others()->PCothers->indexOf(page), -1);
    QVERIFY(!pages.others()->isVisible());
    QVERIFY(!pages.Show(QStringLiteral("nincs")));
  }

  // MIatfedes shows the page on top with Binditas ready; a check-only run lists the overlap,
  // reports it and enables Blista2; a run with repair and the 10 ms step moves the start.
  void overlapCheckFromTheTool() {
    Fixture f;
    f.Load(kOverlapping);
    f.Trigger("MIatfedes");
    auto* page = f.Find<QWidget>("TSatfedes");
    QVERIFY(page);
    QVERIFY(f.w->pages->others()->isVisible());
    QCOMPARE(f.w->pages->others()->PCothers->currentWidget(), page);
    auto* Binditas = f.Find<QPushButton>("Binditas");
    auto* BStat = f.Find<QPushButton>("BStat");
    auto* Blista2 = f.Find<QPushButton>("Blista2");
    QVERIFY(!BStat->isEnabled());
    QVERIFY(!Blista2->isEnabled());
    QVERIFY(f.Find<QRadioButton>("RbCsak")->isChecked());
    QVERIFY(!f.Find<QCheckBox>("CB5")->isEnabled());
    QCOMPARE(f.Find<QCheckBox>("CBstat")->text(), Tx(407));

    f.Find<QCheckBox>("CBstat")->setChecked(true);
    QTest::mouseClick(Binditas, Qt::LeftButton);
    QCOMPARE(f.messages.shown.size(), 1);
    QCOMPARE(f.messages.shown.last().mid(2), (QStringList{"0", "1"}));
    QVERIFY(f.ListLines().join('\n').contains(QStringLiteral("2. sor kezdő értéke kisebb")));
    QCOMPARE(f.w->LHiba->text(), Tx(kOverlapCheckHeading));
    QVERIFY(Blista2->isEnabled());
    QVERIFY(BStat->isEnabled());
    QTest::mouseClick(BStat, Qt::LeftButton);
    QCOMPARE(f.messages.shown.size(), 2);
    QCOMPARE(f.w->document.cds.Get(2, Field::Kezdes), QStringLiteral("00:00:02,500"));

    // Showing the page again waits for a new run before the statistics.
    f.Trigger("MIatfedes");
    QVERIFY(!BStat->isEnabled());

    f.Find<QRadioButton>("RBV")->setChecked(true);
    QVERIFY(!f.Find<QCheckBox>("CBhiba")->isEnabled());
    QVERIFY(f.Find<QCheckBox>("CB5")->isEnabled());
    f.Find<QRadioButton>("RB010")->setChecked(true);
    QTest::mouseClick(Binditas, Qt::LeftButton);
    QCOMPARE(f.w->document.cds.Get(2, Field::Kezdes), QStringLiteral("00:00:03,010"));
    QVERIFY(f.w->document.saveEnabled());
    QCOMPARE(f.w->kezdes->BoxText(), QStringLiteral("00:00:01,000"));

    // Nothing left to find: the list button goes out.
    QTest::mouseClick(Binditas, Qt::LeftButton);
    QCOMPARE(f.messages.shown.last().at(1), Tx(936));
    QVERIFY(!Blista2->isEnabled());
  }

  // F1..F3 on the page choose the mode although the main window uses F2 and F3 for colouring.
  void functionKeysChooseTheMode() {
    Fixture f;
    f.Load(kOverlapping);
    f.Trigger("MIatfedes");
    auto* RbCsak = f.Find<QRadioButton>("RbCsak");
    auto* RBV = f.Find<QRadioButton>("RBV");
    auto* CB5 = f.Find<QCheckBox>("CB5");
    QTest::keyClick(RbCsak, Qt::Key_F2);
    QVERIFY(RBV->isChecked());
    QVERIFY(CB5->isChecked());
    QTest::keyClick(RBV, Qt::Key_F3);
    QVERIFY(RBV->isChecked());
    QVERIFY(!CB5->isChecked());
    QTest::keyClick(RBV, Qt::Key_F1);
    QVERIFY(RbCsak->isChecked());
    QVERIFY(!CB5->isEnabled());
    // The colouring items did not hear the keys.
    QVERIFY(!f.Find<QAction>("MIszinezes58")->isChecked());
    QVERIFY(!f.Find<QAction>("MISzinezes38")->isChecked());
    // In frame mode the captions name frames.
    f.w->NewSubtitle(TimingMode::Frame);
    QCOMPARE(f.Find<QCheckBox>("CBstat")->text(), Tx(408));
    QCOMPARE(f.Find<QRadioButton>("RB010")->text(), Tx(404));
    QCOMPARE(f.Find<QAction>("MILista08mp")->text(), Tx(117));
    QCOMPARE(f.Find<QAction>("MIszinezes58")->text(), Tx(137));
  }

  // A double click on a line of the list selects the cue it names and focuses the grid.
  void doubleClickJumps_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("row");
    QTest::newRow("row line") << "SOR SZÁMA: 2      Idő: 00:00:02,500-->00:00:04,000" << 2;
    QTest::newRow("beyond the table") << "SOR SZÁMA: 9999      Idő: x" << 3;
    QTest::newRow("no row") << "Átfedés" << 1;
  }
  void doubleClickJumps() {
    QFETCH(QString, line);
    QFETCH(int, row);
    Fixture f;
    f.Load(kOverlapping + QStringList{"00:00:05,000;00:00:06,000;third"});
    f.w->document.SetProblems({QString(), line});
    f.Trigger("MIBlista");
    QVERIFY(f.ListPageShown());
    QListView* list = f.w->LBhiba;
    QVERIFY(QTest::qWaitForWindowExposed(list->window()));
    const QModelIndex index = list->model()->index(1, 0);
    const QPoint at = list->visualRect(index).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(f.w->document.currentRow(), row);
  }

  // A load with an overlap brings the repair panel; Bjavitas with "Középút" meets in the middle
  // and hides the panel.
  void repairPanelRepairs() {
    Fixture f;
    const QString path = f.dir.filePath("overlap.srt");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("1\r\n00:00:01,000 --> 00:00:03,000\r\nfirst\r\n\r\n2\r\n00:00:02,500 --> 00:00:04,000\r\nsecond\r\n");
    file.close();
    f.w->OpenSubtitleFile(path);
    auto* panel = f.Find<QWidget>("Patfedesjav");
    QVERIFY(panel);
    QVERIFY(panel->isVisibleTo(f.w->TSlista));
    QVERIFY(f.ListPageShown());
    f.Find<QRadioButton>("RBko")->setChecked(true);
    QTest::mouseClick(f.Find<QPushButton>("Bjavitas"), Qt::LeftButton);
    QCOMPARE(test::Rows(f.w->document).mid(0, 2),
             (QStringList{"00:00:01,000;00:00:02,750;first;", "00:00:02,750;00:00:04,000;second;"}));
    QVERIFY(!panel->isVisibleTo(f.w->TSlista));
    QCOMPARE(f.w->LHiba->text(), Tx(kOverlapRepairHeading));

    // A save that finds no overlap takes the panel away.
    panel->show();
    f.Trigger("MIBmentes2");
    QVERIFY(!f.w->document.saveEnabled());
    QVERIFY(!panel->isVisibleTo(f.w->TSlista));

    // A clean file hides the panel again and does not bring the list forward.
    panel->show();
    f.w->pages->others()->hide();
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("1\r\n00:00:01,000 --> 00:00:02,000\r\nclean\r\n");
    file.close();
    f.w->document.SetSaveEnabled(false);
    f.w->OpenSubtitleFile(path);
    QVERIFY(!panel->isVisibleTo(f.w->TSlista));
    QVERIFY(!f.w->pages->others()->isVisible());
  }

  // The lists of the "Lista" menu fill the list and its heading and bring the page forward; a
  // list without hits says so and leaves the grid in front.
  void listMenuFillsTheList() {
    Fixture f;
    f.Load({"00:00:01,000;00:00:01,500;half", "00:00:02,000;00:00:04,000;" + QString(40, 'a'),
            "00:00:05,000;00:00:07,000;three|line|cue"});
    f.Trigger("MILista05mp");
    QVERIFY(f.ListPageShown());
    QVERIFY(f.ListLines().contains(QStringLiteral("SOR SZÁMA: 1")));
    QCOMPARE(f.w->LHiba->text(), Tx(1031));  // "0.5 mp-es táblák listája"
    f.Trigger("MIListaKuszob");
    QVERIFY(f.w->LHiba->text().endsWith(QStringLiteral(" /37/")));
    QVERIFY(f.ListLines().contains(QStringLiteral("SOR SZÁMA: 2")));
    f.w->pages->others()->hide();
    f.messages.shown.clear();
    f.Trigger("MIListaUres");
    QCOMPARE(f.messages.shown.size(), 1);
    QCOMPARE(f.messages.shown.last().at(1), Tx(929));
    QVERIFY(!f.w->pages->others()->isVisible());
    QVERIFY(f.ListLines().isEmpty());
  }

  // BackgroundRole follows the switches: red over the threshold, green over two lines, silver
  // under half a second, pink with too little reading time; nothing while the program changes
  // the table, and nothing with every switch off.
  void gridColoursFollowTheSwitches() {
    Fixture f;
    f.Load({"00:00:01,000;00:00:01,300;short", "00:00:02,000;00:00:04,000;" + QString(40, 'a'),
            "00:00:05,000;00:00:07,000;a|b|c", "00:00:08,000;00:00:09,000;" + QString(30, 'b')});
    for (int row = 1; row <= 4; ++row)
      for (int c = 0; c < GridModel::ColumnCount; ++c) QVERIFY(!f.Background(row, c).isValid());
    auto* Lbetu = f.w->Lbetu;
    QVERIFY(!f.w->SEbetu->isEnabled());
    f.Trigger("MISzinezes38");
    QVERIFY(f.Find<QCheckBox>("cbtobb")->isChecked());
    QVERIFY(f.w->SEbetu->isEnabled());
    QTRY_VERIFY(Lbetu->isVisible());
    QCOMPARE(ColourOf(f.Background(2, GridModel::Szoveg)), QColor(255, 0, 0));
    QVERIFY(!f.Background(3, GridModel::Szoveg).isValid());
    f.Trigger("MISzinezes3");
    QCOMPARE(ColourOf(f.Background(3, GridModel::Szoveg)), QColor(9, 211, 3));
    QTRY_VERIFY(f.w->Lsor2->isVisible());
    f.Trigger("MIszinezes58");
    QCOMPARE(ColourOf(f.Background(1, GridModel::Kezdes)), QColor(192, 192, 192));
    QVERIFY(!f.Background(4, GridModel::Kezdes).isValid());
    f.Trigger("MI40ms");
    QCOMPARE(ColourOf(f.Background(4, GridModel::Duration)), QColor(255, 168, 255));
    QVERIFY(f.Find<QMenu>("MIkevesolvasas")->menuAction()->isChecked());
    f.w->InternalUpdate = true;
    QVERIFY(!f.Background(2, GridModel::Szoveg).isValid());
    f.w->InternalUpdate = false;
    // Off again: the label toggles its box like the item does.
    QTest::mouseClick(f.Find<QLabel>("CBtobbL"), Qt::LeftButton);
    QVERIFY(!f.Find<QAction>("MISzinezes38")->isChecked());
    QVERIFY(!f.Background(2, GridModel::Szoveg).isValid());
    QTRY_VERIFY(!Lbetu->isVisible());
    f.Trigger("MIkikapcs");
    QVERIFY(!f.Background(4, GridModel::Duration).isValid());
    QVERIFY(!f.Find<QMenu>("MIkevesolvasas")->menuAction()->isChecked());
  }

  // Settings.ini position 1 switches the colourings on at start-up, position 10 picks the
  // reading time.
  void settingsSwitchColouringOn() {
    Fixture f;
    QFile file(f.w->paths.settingsIni);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("T42      2") + QByteArray(28, ' ') + "\r\n\r\n\r\n\r\n");
    file.close();
    f.w->ReadPersonalSettings();
    QVERIFY(f.Find<QCheckBox>("cbtobb")->isChecked());
    QVERIFY(f.Find<QCheckBox>("CB3sor")->isChecked());
    QVERIFY(f.Find<QAction>("MIszinezes58")->isChecked());
    QVERIFY(f.Find<QAction>("MI50ms")->isChecked());
    QCOMPARE(f.w->SEbetu->value(), 42);
    f.Load({"00:00:01,000;00:00:01,300;a", "00:00:02,000;00:00:04,000;" + QString(40, 'a'),
            "00:00:05,000;00:00:07,000;" + QString(43, 'a')});
    QCOMPARE(ColourOf(f.Background(1, GridModel::Befejezes)), QColor(192, 192, 192));
    QVERIFY(!f.Background(2, GridModel::Szoveg).isValid());  // 40 letters are within 42
    QCOMPARE(ColourOf(f.Background(3, GridModel::Szoveg)), QColor(255, 0, 0));
  }

  // The threshold window hands its value to SEbetu: the marks, the counters, the colours and the
  // captions that name the threshold follow.
  void thresholdWindowRemarks() {
    Fixture f;
    f.Load({"00:00:02,000;00:00:04,000;" + QString(40, 'a')});
    f.Trigger("MISzinezes38");
    QCOMPARE(f.w->Lbetu->text(), QStringLiteral("1"));
    QVERIFY(f.Find<QAction>("MISzinezes38")->text().contains(QStringLiteral("37")));
    QTimer::singleShot(0, f.w.get(), [&f] {
      auto* dialog = f.Find<QDialog>("TKuszob");
      QVERIFY(dialog && dialog->isVisible());
      auto* box = f.Find<QSpinBox>("SEkuszob");
      QCOMPARE(box->value(), 37);
      box->setValue(42);
      QTest::mouseClick(f.Find<QPushButton>("BKok"), Qt::LeftButton);
    });
    QTimer::singleShot(5000, f.w.get(), [&f] { f.Find<QDialog>("TKuszob")->reject(); });
    QTest::mouseClick(f.w->SBkuszobszam, Qt::LeftButton);
    QCOMPARE(f.w->SEbetu->value(), 42);
    QCOMPARE(f.w->SBkuszobszam->text(), QStringLiteral("42:"));
    QCOMPARE(f.w->Lbetu->text(), QStringLiteral("0"));
    QVERIFY(f.Find<QAction>("MISzinezes38")->text().contains(QStringLiteral("42")));
    QVERIFY(f.w->Lbetu2->toolTip().contains(QStringLiteral("42")));
    QVERIFY(!f.Background(1, GridModel::Szoveg).isValid());
    QVERIFY(!f.Find<QSpinBox>("SEkuszob")->isVisibleTo(f.Find<QDialog>("TKuszob")));
  }

  // MIlistaki writes the list with CR LF ends to a temporary file and hands it to the viewer; a
  // viewer that cannot open it is reported.
  void listGoesToATextFile() {
    Fixture f;
    f.Load(kOverlapping);
    f.w->document.SetProblems({QString(), QStringLiteral("SOR SZÁMA: 1"), QStringLiteral("Árvíztűrő")});
    QUrl opened;
    ChecksFeature* checks = ChecksFeatureOf(*f.w);
    checks->openFile = [&opened](const QUrl& url) {
      opened = url;
      return true;
    };
    f.Trigger("MIlistaki");
    QVERIFY(opened.isLocalFile());
    QFile file(opened.toLocalFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()), QStringLiteral("\r\nSOR SZÁMA: 1\r\nÁrvíztűrő\r\n"));
    file.remove();
    QVERIFY(f.messages.shown.isEmpty());
    checks->openFile = [&opened](const QUrl& url) {
      opened = url;
      return false;
    };
    f.Trigger("MIlistaki");
    QCOMPARE(f.messages.shown.size(), 1);
    QCOMPARE(f.messages.shown.last().at(1), MessagePairLine1(4));
    QFile::remove(opened.toLocalFile());
  }

  // Every command of the check windows exists once and has a caption in both languages; the
  // keys of the colouring and list items are not taken twice in the main window.
  void commandTableIsConsistent() {
    Fixture f;
    f.Load(kOverlapping);
    const char* const names[] = {"MIatfedes", "MIBlista", "MILista05mp", "MILista08mp", "MIListaUres",
                                 "MILista2sor", "MIListaKuszob", "MIkevesolvasaslista", "MI2sorban1",
                                 "MIlistaki", "MIszinezes58", "MISzinezes38", "MISzinezes3", "MI40ms",
                                 "MI50ms", "MIkikapcs"};
    for (int language : {kHungarian, kEnglish}) {
      f.w->ApplyLanguage(language);
      for (const char* name : names) {
        const QList<QAction*> found = f.w->findChildren<QAction*>(QLatin1String(name));
        QVERIFY2(found.size() == 1, name);
        QVERIFY2(!found.first()->text().isEmpty(), name);
      }
    }
    QString clash;
    const QHash<QKeySequence, QString> keys = f.Shortcuts(&clash);
    QVERIFY2(clash.isEmpty(), qPrintable(clash));
    QCOMPARE(keys.value(QKeySequence(Qt::Key_F5)), QStringLiteral("MIBlista"));
  }

  // After a switch to English the captions, the hints with the threshold and the heading of a
  // list are English.
  void englishTexts() {
    Fixture f;
    f.Load(kOverlapping);
    f.Trigger("MIatfedes");
    f.w->ApplyLanguage(kEnglish);
    QCOMPARE(f.Find<QAction>("MIatfedes")->text(), TxIn(kEnglish, 223, 1));
    QCOMPARE(f.Find<QPushButton>("Binditas")->text(), TxIn(kEnglish, 443, 1));
    QCOMPARE(f.Find<QRadioButton>("RBko")->text(), TxIn(kEnglish, 453, 1));
    QCOMPARE(f.Find<QAction>("MISzinezes38")->text(), FillNumber(TxIn(kEnglish, 148, 1), 37));
    QCOMPARE(f.Find<QAction>("MIlistaki")->text(), TxIn(kEnglish, 577, 1));
    QCOMPARE(f.w->pages->others()->PCothers->tabText(f.w->pages->others()->PCothers->indexOf(f.Find<QWidget>("TSatfedes"))),
             TxIn(kEnglish, 442, 1));
    QTest::mouseClick(f.Find<QPushButton>("Binditas"), Qt::LeftButton);
    QCOMPARE(f.w->LHiba->text(), TxIn(kEnglish, kOverlapCheckHeading, 1));
    QVERIFY(f.ListLines().join('\n').contains(QStringLiteral("LINE NO.:")));
    f.w->ApplyLanguage(kHungarian);
    QCOMPARE(f.w->LHiba->text(), TxIn(kHungarian, kOverlapCheckHeading, 1));
  }
};

QTEST_MAIN(TestChecksWindows)
#include "tst_checkswindows.moc"
