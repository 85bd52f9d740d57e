// The browser window driven as a user drives it, in every mode: what it shows, and the tokens
// and paths it leaves for its caller.
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "model/document.h"
#include "model/texts.h"
#include "shell/tkereses.h"
#include "../fakemessages.h"

using namespace tivra;
using test::FakeMessages;

namespace {

// Looks up a child widget by object name and type, and aborts the whole run with qFatal if it is
// missing. Every caller can then use the pointer without a null check, and a mistyped name fails
// loudly instead of crashing later.
template <typename T>
T* Child(QWidget* w, const char* name) {
  T* c = w->findChild<T*>(QLatin1String(name));
  if (!c) qFatal("no child %s", name);
  return c;
}

// Collects each row's text in list order, so a comparison checks both which entries the window
// lists and the order they come in.
QStringList Items(QListWidget* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

// Finds the row whose text matches exactly and clicks the centre of its rectangle on the viewport,
// which is the widget of an item view that receives mouse events. QVERIFY2 returns only from this
// helper, so a missing row skips the click and the calling test goes on to its next check.
void ClickItem(QListWidget* list, const QString& text, bool twice = false) {
  const auto found = list->findItems(text, Qt::MatchExactly);
  QVERIFY2(!found.isEmpty(), qPrintable(text));
  const QPoint at = list->visualItemRect(found.first()).center();
  // A real double click is a press and release, then a press that turns into the double click.
  if (twice) QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
  if (twice) QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
  else QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
}

// A browser over its own request, paths and messages, starting in a folder of sample files.
struct Fixture {
  // These are declared before dlg, and members are destroyed in reverse order, so request, paths
  // and messages outlive the window. The tests read BrowserMode, the FilePaths fields and valasz
  // from them after the window has closed.
  BrowserRequest request;
  FilePaths paths;
  FakeMessages messages;
  std::unique_ptr<TKereses> dlg;

  // Folder and mode are set before the window is built because they are handed to its constructor.
  // Any other request fields a test needs are set between construction and Show.
  Fixture(const QString& folder, const QString& mode) {
    paths.SubtitleFolder = folder;
    request.BrowserMode = mode;
    dlg = std::make_unique<TKereses>(request, paths, messages);
  }
  // Waits until the window is exposed, so visibility, focus and clicks at item rectangles act on a
  // laid-out window. A failed QVERIFY here returns from Show only.
  void Show() {
    dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
  }
  template <typename T>
  T* w(const char* name) { return Child<T>(dlg.get(), name); }
  QListWidget* files() { return w<QListWidget>("Filelistbox"); }
};

}  // namespace

// Shares one configuration folder and one folder of sample files across all tests. Each test
// builds its own Fixture, so no window state carries from one test to the next.
class TestTKereses : public QObject {
  Q_OBJECT

  QTemporaryDir config_;
  // Holds the sample files and the "inner" subfolder made once in initTestCase. Most fixtures
  // start in this folder.
  QTemporaryDir files_;

 private Q_SLOTS:
  // Points TIVRA_CONFIG_DIR at a private temporary folder before any window exists, so the
  // bookmark file is written there. It then creates ten empty files: each extension the filters
  // pick, one without an extension and one starting with a dot. The dot file is never listed: the
  // srt filter later shows a.srt alone.
  void initTestCase() {
    qputenv("TIVRA_CONFIG_DIR", config_.path().toUtf8());
    for (const char* name : {"a.srt", "b.sub", "c.ass", "d.ssa", "t.txt", "m.mkv", "v.avi", "v.mp4", "noext", ".hidden.srt"}) {
      QFile f(files_.filePath(QLatin1String(name)));
      QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QVERIFY(QDir(files_.path()).mkdir("inner"));
  }
  // Every test starts in Hungarian because the expected captions are Hungarian and english()
  // switches the language.
  void init() { SetLanguage(kHungarian); }
  // Removing the bookmark file keeps a favourite saved by one test from showing up in the next.
  void cleanup() { QFile::remove(config_.filePath("BookMark.dat")); }

  // Each row gives a mode and the caption it shows, the files under its first filter, the file to
  // pick, the one action button that must be visible, the token left in valasz, and BrowserMode
  // afterwards. For example, avimeg leaves "ki" and turns BrowserMode into "true", while allfps
  // leaves "ki" and puts the picked file's full path into BrowserMode.
  void openModes_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("pick");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("modeAfter");
    const QStringList subs{"a.srt", "b.sub", "c.ass", "d.ssa"};
    const QStringList movies{"m.mkv", "v.avi", "v.mp4"};
    QTest::newRow("megnyitas") << "megnyitas" << "Felirat megnyitása" << subs << "b.sub" << "Bmegnyitas" << "megnyit" << "megnyitas";
    QTest::newRow("megnyitas2") << "megnyitas2" << "Felirat megnyitása" << subs << "a.srt" << "Bmegnyitas" << "megnyit" << "megnyitas2";
    QTest::newRow("transcript") << "transcript" << "Transcript" << QStringList{"t.txt"} << "t.txt" << "Bmegnyitas" << "megnyit" << "transcript";
    QTest::newRow("openmkv") << "openmkv" << "MKV file megnyitása" << QStringList{"m.mkv"} << "m.mkv" << "Bmegnyitas" << "igen" << "openmkv";
    QTest::newRow("openmkv2") << "openmkv2" << "MKV file megnyitása" << QStringList{"m.mkv"} << "m.mkv" << "Bmegnyitas" << "igen" << "openmkv2";
    QTest::newRow("avimeg") << "avimeg" << "Videó megnyitása" << movies << "v.mp4" << "BopenFilm" << "ki" << "true";
    QTest::newRow("allfps") << "allfps" << "Fps érték kinyerése Avi file-ból" << movies << "v.avi" << "Bfps" << "ki"
                            << files_.filePath("v.avi");
  }

  // Before any choice the token is "ki" and the action button is disabled. Clicking a file copies
  // its name into enev and enables the button, and pressing the button hides the window. The mode
  // then decides which FilePaths field receives the full path.
  void openModes() {
    QFETCH(QString, mode);
    QFETCH(QString, caption);
    QFETCH(QStringList, files);
    QFETCH(QString, pick);
    QFETCH(QString, button);
    QFETCH(QString, token);
    QFETCH(QString, modeAfter);
    Fixture f(files_.path(), mode);
    QSignalSpy opened(f.dlg.get(), &TKereses::openSubtitleRequested);
    f.Show();
    QCOMPARE(f.dlg->windowTitle(), caption);
    QCOMPARE(f.messages.valasz, QStringLiteral("ki"));
    QCOMPARE(Items(f.files()), files);
    // Of the four action buttons, exactly the row's own button is visible.
    for (const char* b : {"Bmegnyitas", "BopenFilm", "Bfps", "BmentesK"})
      QCOMPARE(f.w<QPushButton>(b)->isVisible(), button == QLatin1String(b));
    // The encoding box belongs to saving and stays hidden in every open mode.
    QVERIFY(!f.w<QComboBox>("CBchar2")->isVisible());
    // The Latin-1 buffer from toLatin1 lives until the end of the full expression, which covers
    // the lookup inside Child.
    QPushButton* action = f.w<QPushButton>(button.toLatin1().constData());
    QVERIFY(!action->isEnabled());

    ClickItem(f.files(), pick);
    QCOMPARE(f.w<QLineEdit>("enev")->text(), pick);
    QVERIFY(action->isEnabled());
    QTest::mouseClick(action, Qt::LeftButton);
    QVERIFY(!f.dlg->isVisible());
    QCOMPARE(f.messages.valasz, token);
    QCOMPARE(f.request.BrowserMode, modeAfter);
    const QString full = files_.filePath(pick);
    if (mode == "megnyitas" || mode == "transcript") {
      QCOMPARE(f.paths.SubtitleFileName, full);
      QCOMPARE(f.paths.SubtitleTitle, pick);
      QCOMPARE(f.paths.SubtitleFolder, files_.path());
    } else if (mode == "megnyitas2") {
      QCOMPARE(f.paths.SecondFileName, full);
    } else if (mode.startsWith("openmkv")) {
      QCOMPARE(f.paths.MkvFileName, full);
    } else if (mode == "avimeg") {
      QCOMPARE(f.paths.VideoFileName, full);
      QCOMPARE(f.paths.VideoFolder, files_.path());
    }
    // Only the rows that leave "megnyit" expect openSubtitleRequested, and exactly once; every
    // other mode emits nothing.
    QCOMPARE(opened.count(), token == "megnyit" ? 1 : 0);
  }

  // Each block has its own scope, so the first window is destroyed before the second is built. A
  // double click opens the file without pressing the button. Escape after choosing a file closes
  // the window, leaves "ki", sets no path and emits no signal.
  void doubleClickOpensAndEscapeLeavesKi() {
    {
      Fixture f(files_.path(), "megnyitas");
      QSignalSpy opened(f.dlg.get(), &TKereses::openSubtitleRequested);
      f.Show();
      ClickItem(f.files(), "c.ass", true);
      QVERIFY(!f.dlg->isVisible());
      QCOMPARE(f.messages.valasz, QStringLiteral("megnyit"));
      QCOMPARE(f.paths.SubtitleTitle, QStringLiteral("c.ass"));
      QCOMPARE(opened.count(), 1);
    }
    {
      Fixture f(files_.path(), "megnyitas");
      QSignalSpy opened(f.dlg.get(), &TKereses::openSubtitleRequested);
      f.Show();
      ClickItem(f.files(), "a.srt");
      QTest::keyClick(f.files(), Qt::Key_Escape);
      QVERIFY(!f.dlg->isVisible());
      QCOMPARE(f.messages.valasz, QStringLiteral("ki"));
      QVERIFY(f.paths.SubtitleFileName.isEmpty());
      QCOMPARE(opened.count(), 0);
    }
  }
  // Echar and Edit1 are set after construction but before Show. After Show, SaveCancelled and
  // saveMode are already set, the encoding box shows Echar, and with "Time" the srt filter lists
  // only a.srt.
  void saveMode() {
    Fixture f(files_.path(), "mentes");
    f.request.Echar = "Unicode";
    f.request.Edit1 = "Time";
    f.Show();
    QCOMPARE(f.dlg->windowTitle(), QStringLiteral("Felirat mentése"));
    QVERIFY(f.request.SaveCancelled);
    QVERIFY(f.request.saveMode);
    QComboBox* enc = f.w<QComboBox>("CBchar2");
    QVERIFY(enc->isVisible());
    QCOMPARE(enc->currentText(), QStringLiteral("Unicode"));
    QCOMPARE(f.w<QComboBox>("fcb")->currentText(), QStringLiteral("Feliratok (*.srt)"));
    QCOMPARE(Items(f.files()), QStringList{"a.srt"});
    QVERIFY(!f.w<QPushButton>("Bmegnyitas")->isVisible());
    QPushButton* save = f.w<QPushButton>("BmentesK");
    QVERIFY(save->isVisible());
    QVERIFY(!save->isEnabled());

    // Clicking a file offers its name without the extension; it exists, so the answer decides.
    ClickItem(f.files(), "a.srt");
    QLineEdit* name = f.w<QLineEdit>("ementesnev");
    QCOMPARE(name->text(), QStringLiteral("a"));
    QVERIFY(save->isEnabled());
    // The queued "nem" answers the overwrite question, so the window stays open after exactly one
    // message and the token is "nem".
    f.messages.answers = {"nem"};
    QTest::mouseClick(save, Qt::LeftButton);
    QVERIFY(f.dlg->isVisible());
    QCOMPARE(f.messages.shown.size(), 1);
    QCOMPARE(f.messages.valasz, QStringLiteral("nem"));

    // A file the list does not show (hidden) is asked about just the same.
    name->clear();
    // An empty name disables the save button again.
    QVERIFY(!save->isEnabled());
    // The filter's extension is added to the typed ".hidden", giving .hidden.srt. That file exists
    // on disk, so a second question is asked, and the queued "igen" accepts it. Accepting closes
    // the window, fills the paths, clears SaveCancelled and reports the box's encoding.
    QTest::keyClicks(name, ".hidden");
    f.messages.answers = {"igen"};
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(f.messages.shown.size(), 2);
    QVERIFY(!f.dlg->isVisible());
    QCOMPARE(f.paths.SubtitleFileName, files_.filePath(".hidden.srt"));
    QCOMPARE(f.paths.SubtitleTitle, QStringLiteral(".hidden.srt"));
    QVERIFY(!f.request.SaveCancelled);
    QCOMPARE(f.dlg->chosenEncoding(), QStringLiteral("Unicode"));
  }

  // First block: Edit1 "Frame" with frame timing selects the sub filter, so only b.sub is listed,
  // and with Echar unset the box shows ANSI. A new name "uj" confirmed with the keypad Enter key
  // saves as uj.sub with no message, leaves "felulir" and emits saveTargetChosen once. Second
  // block: Back leaves "nem", keeps SaveCancelled set and fills no path.
  void saveModeNewNameAndBack() {
    {
      Fixture f(files_.path(), "mentes");
      f.request.Edit1 = "Frame";
      f.dlg->setTimingMode(TimingMode::Frame);
      QSignalSpy chosen(f.dlg.get(), &TKereses::saveTargetChosen);
      f.Show();
      QCOMPARE(f.w<QComboBox>("CBchar2")->currentText(), QStringLiteral("ANSI"));
      QCOMPARE(Items(f.files()), QStringList{"b.sub"});
      QTest::keyClicks(f.w<QLineEdit>("ementesnev"), "uj");
      QTest::keyClick(f.w<QLineEdit>("ementesnev"), Qt::Key_Enter);
      QVERIFY(!f.dlg->isVisible());
      QVERIFY(f.messages.shown.isEmpty());
      QCOMPARE(f.messages.valasz, QStringLiteral("felulir"));
      QCOMPARE(f.paths.SubtitleFileName, files_.filePath("uj.sub"));
      QCOMPARE(chosen.count(), 1);
    }
    {
      Fixture f(files_.path(), "mentes");
      f.Show();
      QTest::mouseClick(f.w<QPushButton>("Bvissza"), Qt::LeftButton);
      QVERIFY(!f.dlg->isVisible());
      QCOMPARE(f.messages.valasz, QStringLiteral("nem"));
      QVERIFY(f.request.SaveCancelled);
      QVERIFY(f.paths.SubtitleFileName.isEmpty());
    }
  }

  // First block: with BrowserSubtitle "2" the names come from SecondTitle, with the full name in
  // enev, the stem in ementesnev and focus on the save button. Second block: an export in mentesD
  // builds its filter from exportFormatName and exportExtension, shows UTF, lists t.txt and offers
  // the stem of SubtitleTitle.
  void saveSecondAndExport() {
    {
      Fixture f(files_.path(), "mentes");
      f.request.BrowserSubtitle = "2";
      f.paths.SecondTitle = "forditas.srt";
      f.Show();
      QCOMPARE(f.w<QLineEdit>("enev")->text(), QStringLiteral("forditas.srt"));
      QCOMPARE(f.w<QLineEdit>("ementesnev")->text(), QStringLiteral("forditas"));
      QCOMPARE(QApplication::focusWidget(), f.w<QPushButton>("BmentesK"));
    }
    {
      Fixture f(files_.path(), "mentesD");
      f.request.BrowserPurpose = "MentesMaskent";
      f.request.exportFormatName = "Text";
      f.request.exportExtension = ".txt";
      f.paths.SubtitleTitle = "film.srt";
      f.Show();
      QCOMPARE(f.w<QComboBox>("CBchar2")->currentText(), QStringLiteral("UTF"));
      QCOMPARE(f.w<QComboBox>("fcb")->currentText(), QStringLiteral("Text (*.txt)"));
      QCOMPARE(Items(f.files()), QStringList{"t.txt"});
      QCOMPARE(f.w<QLineEdit>("ementesnev")->text(), QStringLiteral("film"));
      ClickItem(f.files(), "t.txt");
      // Five characters come off in "mentesD": nothing is left of "t.txt", so saving waits for a name.
      QCOMPARE(f.w<QLineEdit>("ementesnev")->text(), QString());
      QVERIFY(!f.w<QPushButton>("BmentesK")->isEnabled());
    }
  }

  // Each row gives the mode, the purpose, the export format name, the encoding the box must show
  // and whether the user may change it. With Echar "UTF" in every row, "Adobe Encore DVD" shows
  // ANSI and locks the box, while DFXP shows UTF and also locks it.
  void encodingBoxFollowsTheFormat_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("purpose");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("choice");
    QTest::newRow("ordinary save") << "mentes" << "Felirat" << "" << "UTF" << true;
    QTest::newRow("SubRip of the catalogue") << "mentes" << "MentesMaskent" << "SubRip" << "UTF" << true;
    QTest::newRow("8-bit catalogue format") << "mentes" << "MentesMaskent" << "Adobe Encore DVD" << "ANSI" << false;
    QTest::newRow("DFXP") << "mentesD" << "MentesMaskent" << "DFXP (Netflix)" << "UTF" << false;
  }
  void encodingBoxFollowsTheFormat() {
    QFETCH(QString, mode);
    QFETCH(QString, purpose);
    QFETCH(QString, format);
    QFETCH(QString, shown);
    QFETCH(bool, choice);
    Fixture f(files_.path(), mode);
    f.request.Echar = "UTF";  // what the subtitle was read in
    f.request.BrowserPurpose = purpose;
    f.request.exportFormatName = format;
    f.Show();
    QComboBox* enc = f.w<QComboBox>("CBchar2");
    QVERIFY(enc->isVisible());
    QCOMPARE(enc->currentText(), shown);
    QCOMPARE(enc->isEnabled(), choice);
    // chosenEncoding reports what the box shows, including a value forced by the format.
    QCOMPARE(f.dlg->chosenEncoding(), shown);
  }

  // In allfps, Back writes "nem" into BrowserMode. In openmkv, Back leaves the token "nem" and no
  // MKV path.
  void backInVideoAndMkvModes() {
    {
      Fixture f(files_.path(), "allfps");
      f.Show();
      QTest::mouseClick(f.w<QPushButton>("Bvissza"), Qt::LeftButton);
      QCOMPARE(f.request.BrowserMode, QStringLiteral("nem"));
    }
    {
      Fixture f(files_.path(), "openmkv");
      f.Show();
      QTest::mouseClick(f.w<QPushButton>("Bvissza"), Qt::LeftButton);
      QCOMPARE(f.messages.valasz, QStringLiteral("nem"));
      QVERIFY(f.paths.MkvFileName.isEmpty());
    }
  }

  // Starts in the sample folder. The drive box offers the root "/", and the folder list shows only
  // ".." and the subfolder, never files.
  void foldersFiltersAndKeys() {
    Fixture f(files_.path(), "megnyitas");
    f.Show();
    QCOMPARE(f.dlg->currentFolder(), files_.path());
    QVERIFY(f.w<QComboBox>("DriveComboBox1")->findText("/") >= 0);
    QListWidget* folders = f.w<QListWidget>("DirectoryListBox1");
    QCOMPARE(Items(folders), (QStringList{"..", "inner"}));

    // The second filter item shows transcripts; the hint names the chosen filter.
    QComboBox* filter = f.w<QComboBox>("fcb");
    // setCurrentIndex alone does not emit activated, which Qt sends only for user interaction, so
    // the test emits it itself to run the window's reaction to a new filter.
    filter->setCurrentIndex(1);
    Q_EMIT filter->activated(1);
    QCOMPARE(Items(f.files()), QStringList{"t.txt"});
    QCOMPARE(filter->toolTip(), QStringLiteral("Transcript (*.txt)"));

    // Enter in the file list moves to the open button once a file is chosen.
    ClickItem(f.files(), "t.txt");
    // Return on the file list, with a file chosen, only moves focus to the open button; the window
    // stays open.
    f.files()->setFocus();
    QTest::keyClick(f.files(), Qt::Key_Return);
    QVERIFY(f.dlg->isVisible());
    QCOMPARE(QApplication::focusWidget(), f.w<QPushButton>("Bmegnyitas"));

    // A click in the folder list forgets the chosen name; a double click goes into the folder.
    ClickItem(folders, "inner");
    QVERIFY(f.w<QLineEdit>("enev")->text().isEmpty());
    QVERIFY(!f.w<QPushButton>("Bmegnyitas")->isEnabled());
    ClickItem(folders, "inner", true);
    QCOMPARE(f.dlg->currentFolder(), files_.filePath("inner"));
    // The subfolder is empty, so the file list has no rows after entering it.
    QVERIFY(f.files()->count() == 0);
    ClickItem(folders, "..", true);
    QCOMPARE(f.dlg->currentFolder(), files_.path());
  }

  // Starts in the subfolder so that it becomes the favourite. Slot 1 is enabled and slot 2 stays
  // disabled until slot 1 is filled. Clicking an empty slot shows one hint message. Triggering
  // MIdir1 stores the current folder: the tooltip and the menu entry show the path, slot 2 becomes
  // usable, and only slot 1's delete entry is enabled.
  void favouritesThroughTheWindow() {
    QString favourite = files_.filePath("inner");
    {
      Fixture f(favourite, "megnyitas");
      f.Show();
      QToolButton* first = f.w<QToolButton>("TBbm1");
      QVERIFY(first->isEnabled());
      QVERIFY(!f.w<QToolButton>("TBbm2")->isEnabled());
      QCOMPARE(first->toolTip(), QStringLiteral("1. kedvenc könyvtár"));
      // An empty slot explains how to add one.
      QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(5, first->height() / 2));
      QCOMPARE(f.messages.shown.size(), 1);
      QCOMPARE(f.messages.shown[0].lines[0], QStringLiteral("Használja a legördülő menüt, hogy egy kedvencet adjon!"));
      f.dlg->findChild<QAction*>("MIdir1")->trigger();
      QCOMPARE(first->toolTip(), favourite);
      QVERIFY(f.w<QToolButton>("TBbm2")->isEnabled());
      QCOMPARE(f.dlg->findChild<QAction*>("MIbmdir1")->text(), favourite);
      QVERIFY(f.dlg->findChild<QAction*>("MIdeldir1")->isEnabled());
      QVERIFY(!f.dlg->findChild<QAction*>("MIdeldir2")->isEnabled());
    }
    // Destroying the window leaves the favourite saved in the configuration folder.
    QVERIFY(QFile::exists(config_.filePath("BookMark.dat")));
    {
      // After a restart the favourite is there and takes the window to its folder.
      Fixture f(files_.path(), "megnyitas");
      f.Show();
      QToolButton* first = f.w<QToolButton>("TBbm1");
      QCOMPARE(first->toolTip(), favourite);
      QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(5, first->height() / 2));
      QCOMPARE(f.dlg->currentFolder(), favourite);
      f.dlg->findChild<QAction*>("MIdeldir1")->trigger();
      QCOMPARE(first->toolTip(), QStringLiteral("1. kedvenc könyvtár"));
      QCOMPARE(f.dlg->findChild<QAction*>("MIbmdir1")->text(), QStringLiteral("..."));
    }
    QVERIFY(!QFile::exists(config_.filePath("BookMark.dat")));
  }

  // Unreadable content in the bookmark file is dealt with during construction, before Show: the
  // file is deleted and slot 1 stays unset.
  void damagedFavouritesFileIsRemoved() {
    QFile bad(config_.filePath("BookMark.dat"));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("not a bookmark file");
    bad.close();
    Fixture f(files_.path(), "megnyitas");
    QVERIFY(!QFile::exists(config_.filePath("BookMark.dat")));
    QVERIFY(!f.dlg->favourites().IsSet(1));
  }

  void english() {
    // The language is switched before the window is built, so it starts with English texts; init
    // restores Hungarian for the next test.
    SetLanguage(kEnglish);
    Fixture f(files_.path(), "megnyitas");
    f.Show();
    QCOMPARE(f.dlg->windowTitle(), QStringLiteral("Open subtitle"));
    QCOMPARE(f.w<QPushButton>("Bmegnyitas")->text(), QStringLiteral("Open"));
    QCOMPARE(f.w<QPushButton>("Bvissza")->text(), QStringLiteral("<<< Back"));
    QCOMPARE(f.w<QComboBox>("fcb")->itemText(0), QStringLiteral("Subtitles (*.srt,*.sub;*.ass;*.ssa;*.vtt)"));
    QCOMPARE(f.w<QToolButton>("TBbm2")->toolTip(), QStringLiteral("2nd favourite folder"));
  }
  // The save flow reaches the window through its SaveBrowser; the answer carries the accepted
  // path and the encoding box, or nothing when the user goes back.
  void saveFlowAdapter() {
    // The document supplies the starting folder and frame timing; the fixture itself is given an
    // empty folder. AskSaveTarget does not return until the window closes, so the checks and the
    // click are queued with singleShot(0) and run from the event loop while it waits. The window
    // starts in the document's folder with the request's filter, name and encoding.
    SubtitleDocument doc;
    doc.SubtitleFolder = files_.path();
    doc.setTimingMode(TimingMode::Frame);
    Fixture f(QString(), "megnyitas");
    f.dlg->setDocument(&doc);
    TKeresesSaveBrowser browser(*f.dlg, f.request);
    SaveBrowserRequest r;
    r.purpose = "MentesMaskent";
    r.mode = "mentes";
    r.timingMode = TimingMode::Frame;
    r.name = "film";
    r.extension = ".txt";
    r.filter = "Text (*.txt)|*.txt";
    r.encoding = "Unicode";
    // A failed check inside the callbacks leaves the window open: close it so the test ends.
    QTimer guard;
    guard.setInterval(3000);
    // If a check fails inside a queued callback, the window stays open; after three seconds reject
    // closes it so AskSaveTarget returns.
    QObject::connect(&guard, &QTimer::timeout, f.dlg.get(), [&] { f.dlg->reject(); });
    guard.start();
    QTimer::singleShot(0, f.dlg.get(), [&] {
      QCOMPARE(f.dlg->currentFolder(), files_.path());
      QCOMPARE(Items(f.files()), QStringList{"t.txt"});
      QCOMPARE(f.w<QLineEdit>("ementesnev")->text(), QStringLiteral("film"));
      QTest::mouseClick(f.w<QPushButton>("BmentesK"), Qt::LeftButton);
    });
    // film.txt does not exist, so saving asks nothing. The answer joins folder, name and
    // extension, and takes its encoding from the request.
    const std::optional<SaveBrowserAnswer> answer = browser.AskSaveTarget(r);
    QVERIFY(answer.has_value());
    QCOMPARE(answer->path, files_.filePath("film.txt"));
    QCOMPARE(answer->encoding, QStringLiteral("Unicode"));

    // An ordinary save of the second subtitle with no filter falls back to the frame-mode filter,
    // and Back makes AskSaveTarget return an empty optional.
    r.purpose = "Felirat";
    r.slot = SubtitleSlot::Second;
    r.filter.clear();
    QTimer::singleShot(0, f.dlg.get(), [&] {
      QCOMPARE(Items(f.files()), QStringList{"b.sub"});  // the ordinary filter of frame mode
      QTest::mouseClick(f.w<QPushButton>("Bvissza"), Qt::LeftButton);
    });
    QVERIFY(!browser.AskSaveTarget(r).has_value());
  }
};

// QTEST_MAIN builds the application object and runs every private slot in declaration order, with
// its _data rows and with init and cleanup around each one.
QTEST_MAIN(TestTKereses)
#include "tst_tkereses.moc"
