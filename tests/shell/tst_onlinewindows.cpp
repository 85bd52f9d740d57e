// The online search window against the local HTTPS service (search, checks, download and
// opening, a refused log-in), the language choice, the download command without a video, and the
// association commands in a temporary home.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>

#include "../tools/onlineserver.h"
#include "model/configfolder.h"
#include "shell/tdownloadsub.h"
#include "tools/fileassociation.h"
#include "shell/tkiszoveg.h"
#include "tools/onlinetexts.h"
#include "windowfixture.h"

using namespace tivra;

namespace {

// Answers every question "igen" and keeps what was shown.
struct YesMessages : RecordingMessages {
  void ShowLines(const QString& c, MessageKind k, const QString& l1, const QString& l2, const QString& l3) override {
    RecordingMessages::ShowLines(c, k, l1, l2, l3);
    if (k == MessageKind::Question) valasz = QStringLiteral("igen");
  }
};

QList<OnlineLanguage> HunEng() {
  return {{QStringLiteral("hun"), QStringLiteral("Hungarian")}, {QStringLiteral("eng"), QStringLiteral("English")}};
}

QStringList Codes(const QTableWidget* grid) {
  QStringList out;
  for (int r = 0; r < grid->rowCount(); ++r) out << grid->item(r, 1)->text();
  return out;
}

// How many times the service was asked `method` ("LogIn", "SearchSubtitles"), in order of arrival.
QStringList Calls(const testing::OnlineServer& server) {
  QFile log(server.RequestLog());
  QStringList out;
  if (!log.open(QIODevice::ReadOnly)) return out;
  static const QRegularExpression method(QStringLiteral("<methodName>(\\w+)</methodName>"));
  for (auto it = method.globalMatch(QString::fromUtf8(log.readAll())); it.hasNext();) out << it.next().captured(1);
  return out;
}

int CountOf(const QStringList& calls, const char* method) { return int(calls.count(QLatin1String(method))); }

QPoint CellCentre(const QTableWidget* grid, int row, int column) {
  return grid->visualRect(grid->model()->index(row, column)).center();
}

QList<bool> CheckedColumn(const TDownloadSub* d) {
  QList<bool> out;
  for (int r = 0; r < d->GridSub->rowCount(); ++r) {
    const bool shown = d->GridSub->item(r, 0)->data(Qt::DisplayRole).toBool();
    if (shown != d->Rows()[r].Checked) return {};  // the cell and the row must never disagree
    out << shown;
  }
  return out;
}

int RowOf(const QTableWidget* grid, const QString& code) {
  for (int r = 0; r < grid->rowCount(); ++r)
    if (grid->item(r, 1)->text() == code) return r;
  return -1;
}

}  // namespace

class TestOnlineWindows : public QObject {
  Q_OBJECT
  testing::OnlineServer server_;

  void UseService(const QString& mode = QString()) {
    QVERIFY(WriteOnlineEndpoint(ConfigFolder(), server_.Endpoint(mode)));
  }
  // The dialog shown for a video in `videoDir` and its first search in `languages` answered by the
  // local service; the request log starts empty, so Calls() counts this dialog's requests only.
  TDownloadSub* ShowSearched(test::WindowFixture& f, const QTemporaryDir& videoDir, const QList<OnlineLanguage>& languages,
                             const QString& hash = QStringLiteral("1234567890ABCDEF")) {
    UseService();
    f.w->onlineLanguages = languages;
    QFile::remove(server_.RequestLog());
    auto* d = f.w->findChild<TDownloadSub*>();
    d->SetVideo(videoDir.filePath(QStringLiteral("film.avi")), hash, 4096);
    d->show();
    if (!QTest::qWaitFor([d] { return !d->Busy() && !d->SearchPending(); }, 15000)) return nullptr;
    return d;
  }

 private Q_SLOTS:
  void initTestCase() { QVERIFY2(server_.Start(), "the local service did not start"); }

  void downloadNeedsAVideo() {
    test::WindowFixture f;
    QAction* item = f.w->findChild<QAction*>(QStringLiteral("MIdownloadSUB"));
    QVERIFY(item);
    QVERIFY(f.w->menuVideo->actions().contains(item));
    item->trigger();
    QCOMPARE(f.messages.shown.size(), 1);
    QCOMPARE(f.messages.shown[0].mid(0, 2), (QStringList{"Eltérés!", "Nem lehetett kinyerni az adatokat, így nem lehet kereseni!"}));
    QVERIFY(!f.w->findChild<TDownloadSub*>()->isVisible());
  }

  void searchCheckDownloadAndOpen() {
    test::WindowFixture f;
    UseService();
    f.w->onlineLanguages = HunEng();
    QTemporaryDir videoDir;
    const QString video = videoDir.filePath(QStringLiteral("film.avi"));
    auto* d = f.w->findChild<TDownloadSub*>();
    d->SetVideo(video, QStringLiteral("1234567890ABCDEF"), 4096);
    d->show();
    QTRY_COMPARE(d->GridSub->rowCount(), 3);
    QCOMPARE(d->Elang->text(), QStringLiteral("hun,eng"));
    QCOMPARE(d->Edir->text(), videoDir.path());
    QCOMPARE(d->GridSub->item(1, 1)->text(), QStringLiteral("movie.srt"));
    QCOMPARE(d->GridSub->item(1, 2)->text(), QStringLiteral("English"));
    QCOMPARE(d->GridSub->item(1, 3)->text(), OnlineProviderName());
    QCOMPARE(d->CheckedCount(), 2);
    QVERIFY(d->Bdownload->isEnabled());
    QVERIFY(!d->Lunencrypted->isVisible());
    QVERIFY(f.messages.shown.isEmpty());

    // The check box over the grid checks and unchecks every row; the download follows.
    d->CB->click();
    QCOMPARE(d->CheckedCount(), 3);
    d->CB->click();
    QCOMPARE(d->CheckedCount(), 0);
    QVERIFY(!d->Bdownload->isEnabled());
    d->ToggleChecked(0);
    QVERIFY(d->Bdownload->isEnabled());

    // One row into a folder that already has the name: a free name, and the editor opens it.
    QFile taken(videoDir.filePath(QStringLiteral("movie.srt")));
    QVERIFY(taken.open(QIODevice::WriteOnly) && taken.write("keep") == 4);
    taken.close();
    QTest::mouseClick(d->Bdownload, Qt::LeftButton);
    QTRY_VERIFY(!d->isVisible());
    QCOMPARE(f.messages.shown.size(), 1);
    QCOMPARE(f.messages.shown[0],
             (QStringList{"Eredmény", "Kiválasztott/Letöltött file-ok: 1/1", "A mentési könyvtár:", videoDir.path() + "/"}));
    QCOMPARE(f.w->document.rowCount(), 2);
    QCOMPARE(QFileInfo(f.w->document.SubtitleFileName).fileName(), QStringLiteral("movie(1).srt"));
  }

  void refusedLogInInEnglish() {
    test::WindowFixture f;
    ApplyLanguage(kEnglish);
    UseService(QStringLiteral("refuse"));
    auto* d = f.w->findChild<TDownloadSub*>();
    d->SetVideo(QStringLiteral("/nowhere/film.avi"), QStringLiteral("1234567890ABCDEF"), 4096);
    d->show();
    QTRY_COMPARE(f.messages.shown.size(), 1);
    QCOMPARE(f.messages.shown[0].mid(0, 3),
             (QStringList{"Error!", "Access denied to 127.0.0.1!", "The problem is: 401 Unauthorized"}));
    QCOMPARE(d->GridSub->rowCount(), 0);
    QVERIFY(!d->Bdownload->isEnabled());
    d->hide();
  }

  void plainHttpIsFlagged() {
    test::WindowFixture f;
    OnlineEndpoint e = server_.Endpoint();
    e.url.setScheme(QStringLiteral("http"));
    QVERIFY(WriteOnlineEndpoint(ConfigFolder(), e));
    auto* d = f.w->findChild<TDownloadSub*>();
    d->SetVideo(QStringLiteral("/nowhere/film.avi"), QStringLiteral("1234567890ABCDEF"), 4096);
    d->show();
    QVERIFY(d->Lunencrypted->isVisible());
    QCOMPARE(d->Lunencrypted->text(), QStringLiteral("A kapcsolat nem titkosított (http)!"));
    QTRY_COMPARE(f.messages.shown.size(), 1);  // an https server does not answer plain http
    d->hide();
  }

  // The stored colours reach the search dialog's bottom panel and its two edit labels, and the
  // language dialog's button panels and table caption, only with both switches on and both colours.
  void ownColours_data() {
    QTest::addColumn<bool>("colouring");
    QTest::addColumn<bool>("ownColours");
    QTest::addColumn<bool>("hasColours");
    QTest::addColumn<bool>("taken");
    QTest::newRow("all on") << true << true << true << true;
    QTest::newRow("colouring off") << false << true << true << false;
    QTest::newRow("own colours off") << true << false << true << false;
    QTest::newRow("no colours read") << true << true << false << false;
  }
  void ownColours() {
    QFETCH(bool, colouring);
    QFETCH(bool, ownColours);
    QFETCH(bool, hasColours);
    QFETCH(bool, taken);
    test::WindowFixture f;
    UseService(QStringLiteral("refuse"));
    // Read at start-up, which also colours the main window's own panels and labels (never the
    // dialog's).
    QString flags(38, QLatin1Char(' '));
    flags[0] = colouring ? 'T' : ' ';
    flags[32] = ownColours ? '1' : ' ';
    QFile file(f.w->paths.settingsIni);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(flags.toUtf8() + (hasColours ? "\r\n$00FF0000\r\n$000000FF\r\n\r\n" : "\r\n\r\n\r\n\r\n"));  // $00BBGGRR: blue, red
    file.close();
    f.w->ReadPersonalSettings();
    QCOMPARE(f.w->settings.hasColours, hasColours);
    const QColor blue(0, 0, 255), red(255, 0, 0);
    auto* d = f.w->findChild<TDownloadSub*>();
    d->SetVideo(QStringLiteral("/nowhere/film.avi"), QStringLiteral("1234567890ABCDEF"), 4096);
    d->show();
    for (QWidget* part : {d->Pbottom, static_cast<QWidget*>(d->Llang), static_cast<QWidget*>(d->Ldir)}) {
      QCOMPARE(part->palette().color(QPalette::Window) == blue, taken);
      QCOMPARE(part->palette().color(QPalette::WindowText) == red, taken);
      QCOMPARE(part->autoFillBackground(), taken);
    }
    // The rest of the dialog keeps the usual colours.
    QVERIFY(d->palette().color(QPalette::Window) != blue);
    QVERIFY(d->findChild<QLabel*>(QStringLiteral("Lserver"))->palette().color(QPalette::WindowText) != red);
    QVERIFY(!d->autoFillBackground());
    QTRY_VERIFY(!d->Busy());

    TSelectLang* s = d->selectLang;
    s->Fill(HunEng());
    s->show();
    for (QWidget* part : {s->Pbuttons, s->Ptablebuttons, static_cast<QWidget*>(s->Lselect)}) {
      QCOMPARE(part->palette().color(QPalette::Window) == blue, taken);
      QCOMPARE(part->palette().color(QPalette::WindowText) == red, taken);
    }
    QVERIFY(s->SGlang->palette().color(QPalette::Window) != blue);
    s->hide();
    d->hide();

    // Switched off between two showings, the usual colours come back.
    f.w->settings.ownColours = false;
    d->show();
    QVERIFY(d->Pbottom->palette().color(QPalette::Window) != blue);
    QVERIFY(d->Ldir->palette().color(QPalette::WindowText) != red);
    QTRY_VERIFY(!d->Busy());
    d->hide();
  }

  // Clicks in the Checked column and Space on the current row flip a row; other columns do not.
  void checkColumnByMouseAndKey() {
    test::WindowFixture f;
    QTemporaryDir videoDir;
    TDownloadSub* d = ShowSearched(f, videoDir, HunEng());
    QVERIFY(d);
    QCOMPARE(d->GridSub->rowCount(), 3);
    QCOMPARE(CheckedColumn(d), (QList<bool>{true, false, true}));  // the "hun" rows come pre-checked

    QWidget* cells = d->GridSub->viewport();
    QTest::mouseClick(cells, Qt::LeftButton, {}, CellCentre(d->GridSub, 1, 0));
    QCOMPARE(CheckedColumn(d), (QList<bool>{true, true, true}));
    QCOMPARE(d->GridSub->currentRow(), 1);
    QTest::mouseClick(cells, Qt::LeftButton, {}, CellCentre(d->GridSub, 0, 0));
    QTest::mouseClick(cells, Qt::LeftButton, {}, CellCentre(d->GridSub, 2, 0));
    QCOMPARE(CheckedColumn(d), (QList<bool>{false, true, false}));
    // A click on the name or the language selects the row and leaves its check alone.
    QTest::mouseClick(cells, Qt::LeftButton, {}, CellCentre(d->GridSub, 1, 1));
    QTest::mouseClick(cells, Qt::LeftButton, {}, CellCentre(d->GridSub, 2, 2));
    QCOMPARE(CheckedColumn(d), (QList<bool>{false, true, false}));
    QCOMPARE(d->GridSub->currentRow(), 2);

    d->GridSub->setFocus();
    QTest::keyClick(d->GridSub, Qt::Key_Space);
    QCOMPARE(CheckedColumn(d), (QList<bool>{false, true, true}));
    QTest::keyClick(d->GridSub, Qt::Key_Up);
    QTest::keyClick(d->GridSub, Qt::Key_Space);
    QCOMPARE(CheckedColumn(d), (QList<bool>{false, false, true}));
    QVERIFY(d->Bdownload->isEnabled());
    QTest::keyClick(d->GridSub, Qt::Key_Space, Qt::ControlModifier);  // not the toggle
    QTest::mouseClick(cells, Qt::LeftButton, {}, CellCentre(d->GridSub, 2, 0));
    QCOMPARE(d->CheckedCount(), 0);
    QVERIFY(!d->Bdownload->isEnabled());

    // Escape in the grid closes the dialog.
    QTest::keyClick(d->GridSub, Qt::Key_Escape);
    QVERIFY(!d->isVisible());
  }

  // The download takes exactly the checked rows: their ZIPs stay in the folder, the others are
  // never fetched.
  void downloadTakesTheCheckedRows() {
    test::WindowFixture f;
    QTemporaryDir videoDir;
    TDownloadSub* d = ShowSearched(f, videoDir, {HunEng()[1], HunEng()[0]});
    QVERIFY(d);
    QCOMPARE(d->GridSub->rowCount(), 3);
    QCOMPARE(CheckedColumn(d), (QList<bool>{false, true, false}));  // now "eng" is the first language
    QTest::mouseClick(d->GridSub->viewport(), Qt::LeftButton, {}, CellCentre(d->GridSub, 1, 0));
    QTest::mouseClick(d->GridSub->viewport(), Qt::LeftButton, {}, CellCentre(d->GridSub, 0, 0));
    QTest::mouseClick(d->GridSub->viewport(), Qt::LeftButton, {}, CellCentre(d->GridSub, 2, 0));
    QCOMPARE(CheckedColumn(d), (QList<bool>{true, false, true}));
    QTest::mouseClick(d->Bdownload, Qt::LeftButton);
    QTRY_VERIFY(!d->isVisible());
    QCOMPARE(f.messages.shown.value(0),
             (QStringList{"Eredmény", "Kiválasztott/Letöltött file-ok: 2/2", "A mentési könyvtár:", videoDir.path() + "/"}));
    const QDir dir(videoDir.path());
    QVERIFY(dir.exists(QStringLiteral("9001.zip")) && dir.exists(QStringLiteral("9003.zip")));
    QVERIFY(!dir.exists(QStringLiteral("9002.zip")));
    QVERIFY(dir.exists(QStringLiteral("movie.srt")));
    QVERIFY(dir.exists(QStringLiteral("9003/a.srt")));  // no entry named other.srt: the whole ZIP
    QCOMPARE(f.w->document.rowCount(), 0);  // two files: none is opened
  }

  // Showing searches; so does coming back from the language choice with a new list. Coming back
  // from anything else (a message, the folder chooser) or with the same list keeps the table.
  void searchRepeatsAfterTheLanguageChoiceOnly() {
    test::WindowFixture f;
    QTemporaryDir videoDir;
    TDownloadSub* d = ShowSearched(f, videoDir, HunEng());
    QVERIFY(d);
    QCOMPARE(d->GridSub->rowCount(), 3);
    QCOMPARE(CountOf(Calls(server_), "SearchSubtitles"), 1);
    d->ToggleChecked(1);
    QCOMPARE(CheckedColumn(d), (QList<bool>{true, true, true}));

    // Another window of the dialog takes the focus and gives it back.
    QDialog other(d);
    other.show();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    other.close();
    d->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(d));
    QTest::qWait(100);
    QCOMPARE(CountOf(Calls(server_), "SearchSubtitles"), 1);
    QCOMPARE(CheckedColumn(d), (QList<bool>{true, true, true}));

    // The language choice closed with the same list: the user's checks stay.
    auto chooseThen = [&](std::function<void()> change) {
      QTimer::singleShot(0, d, [&, change] {
        QVERIFY(d->selectLang->isVisible());
        change();
        d->selectLang->Bclose->click();
      });
      d->Blang->click();
    };
    chooseThen([] {});
    QTest::qWait(100);
    QCOMPARE(CountOf(Calls(server_), "SearchSubtitles"), 1);
    QCOMPARE(CheckedColumn(d), (QList<bool>{true, true, true}));

    // Without "hun": the dialog, active again, searches with "eng" alone.
    chooseThen([&] {
      d->selectLang->SGlang->setCurrentCell(0, 1);
      d->selectLang->Bremove->click();
    });
    QCOMPARE(d->Elang->text(), QStringLiteral("eng"));
    QTRY_COMPARE(CountOf(Calls(server_), "SearchSubtitles"), 2);
    QTRY_VERIFY(!d->Busy());
    QCOMPARE(d->GridSub->rowCount(), 1);
    QCOMPARE(CheckedColumn(d), QList<bool>{true});
    QFile log(server_.RequestLog());
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray requests = log.readAll();
    QVERIFY(requests.mid(requests.lastIndexOf("<methodName>SearchSubtitles")).contains("<string>eng</string>"));
    d->hide();
  }

  // "Nincs letölthető felirat!" in the real message dialog: closing it gives the focus back to the
  // search dialog, which must not search (and show the message) again.
  void noSearchLoopThroughTheMessageDialog() {
    test::WindowFixture f;
    f.w->SetMessages(nullptr);
    int shown = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
      if (f.w->Kiszoveg->isVisible()) {
        ++shown;
        f.w->Kiszoveg->Bok->click();
      }
    });
    closer.start(20);
    QTemporaryDir videoDir;
    TDownloadSub* d = ShowSearched(f, videoDir, HunEng(), QStringLiteral("0000000000000000"));
    QVERIFY(d);
    QTRY_COMPARE(shown, 1);
    d->activateWindow();  // what the window system does when the message closes
    QVERIFY(QTest::qWaitForWindowActive(d));
    QTest::qWait(300);
    QCOMPARE(shown, 1);
    QCOMPARE(CountOf(Calls(server_), "SearchSubtitles"), 1);
    d->hide();
  }

  // A search asked for while one is waiting for the service runs after it, never beside it; the
  // controls that could start another one are off meanwhile.
  void noSecondSearchWhileOneIsUnderWay() {
    test::WindowFixture f;
    UseService(QStringLiteral("slow"));  // the log-in answers after three seconds
    f.w->onlineLanguages = HunEng();
    QFile::remove(server_.RequestLog());
    auto* d = f.w->findChild<TDownloadSub*>();
    d->SetVideo(QStringLiteral("/nowhere/film.avi"), QStringLiteral("1234567890ABCDEF"), 4096);
    // The search waits for the service inside a local event loop: look at the dialog from there.
    bool busy = false, controlsOff = false;
    QStringList callsMeanwhile;
    QTimer::singleShot(1000, d, [&] {
      busy = d->Busy();
      controlsOff = !d->Blang->isEnabled() && !d->Eserver->isEnabled() && !d->GridSub->isEnabled() && !d->Bdownload->isEnabled();
      d->RequestSearch();
      QEvent activated(QEvent::WindowActivate);
      QApplication::sendEvent(d, &activated);
      d->Search();
      QTest::qWait(200);
      callsMeanwhile = Calls(server_);
    });
    d->show();
    QVERIFY(QTest::qWaitFor([&] { return !callsMeanwhile.isEmpty() && !d->Busy() && !d->SearchPending(); }, 20000));
    QVERIFY(busy && controlsOff);
    QCOMPARE(callsMeanwhile, QStringList{"LogIn"});
    QCOMPARE(Calls(server_), (QStringList{"LogIn", "SearchSubtitles", "LogOut", "LogIn", "SearchSubtitles", "LogOut"}));
    QCOMPARE(d->GridSub->rowCount(), 3);
    QVERIFY(d->Blang->isEnabled() && d->GridSub->isEnabled() && d->Bdownload->isEnabled());
    QVERIFY(f.messages.shown.isEmpty());
    d->hide();
  }

  // Closed while the service is still answering: the late answer neither fills the table nor
  // shows a message.
  void closedWhileSearching() {
    test::WindowFixture f;
    UseService(QStringLiteral("slow"));
    f.w->onlineLanguages = HunEng();
    auto* d = f.w->findChild<TDownloadSub*>();
    d->SetVideo(QStringLiteral("/nowhere/film.avi"), QStringLiteral("1234567890ABCDEF"), 4096);
    bool closedBusy = false;
    QTimer::singleShot(1000, d, [&] {
      closedBusy = d->Busy();
      QTest::keyClick(d, Qt::Key_Escape);
    });
    d->show();
    QVERIFY(QTest::qWaitFor([&] { return !d->isVisible() && !d->Busy(); }, 20000));
    QVERIFY(closedBusy);
    QCOMPARE(d->GridSub->rowCount(), 0);
    QVERIFY(f.messages.shown.isEmpty());
  }

  void languageChoice() {
    test::WindowFixture f;
    auto* s = f.w->findChild<TSelectLang*>();
    QVERIFY(s);
    s->Fill(HunEng());
    s->show();
    QCOMPARE(s->SGselect->rowCount(), 475);
    QCOMPARE(s->SGselect->item(474, 1)->text(), QStringLiteral("zhe"));
    QCOMPARE(s->SGselect->item(0, 2)->text(), QStringLiteral("Afar, afar"));
    QCOMPARE(s->SGselect->item(77, 2)->text(), QStringLiteral("Chinese (simplified)"));
    QVERIFY(s->Bremove->isEnabled());
    auto add = [&](const char* code) {
      s->Baddlang->click();
      QVERIFY(s->TablePartShown());
      QVERIFY(!s->Baddlang->isEnabled() && !s->Bremove->isEnabled() && !s->Bclose->isEnabled() && !s->Blangok->isEnabled());
      const int row = RowOf(s->SGselect, QLatin1String(code));
      QTest::mouseClick(s->SGselect->viewport(), Qt::LeftButton, {},
                        s->SGselect->visualRect(s->SGselect->model()->index(row, 1)).center());
      s->SGselect->setCurrentCell(row, 1);
      QVERIFY(s->Blangok->isEnabled());
      s->Blangok->click();
      QVERIFY(!s->TablePartShown());
    };
    add("zhe");
    add("hun");  // already chosen: nothing added
    QCOMPARE(Codes(s->SGlang), (QStringList{"hun", "eng", "zhe"}));
    // Escape closes the table part first, then the dialog.
    s->Baddlang->click();
    QTest::keyClick(s, Qt::Key_Escape);
    QVERIFY(!s->TablePartShown() && s->isVisible() && s->Baddlang->isEnabled());
    for (const char* code : {"ger", "fre", "ita"}) add(code);
    QCOMPARE(s->SGlang->rowCount(), 6);
    s->Bclose->click();
    QVERIFY(!s->isVisible());
    QCOMPARE(s->Chosen().size(), 5);  // at most five are kept
    QCOMPARE(s->Chosen().last().code, QStringLiteral("fre"));

    s->Fill(HunEng());
    s->SGlang->setCurrentCell(0, 1);
    s->Bremove->click();
    QCOMPARE(Codes(s->SGlang), QStringList{"eng"});
    QCOMPARE(s->SGlang->item(0, 0)->text(), QStringLiteral("2"));  // not renumbered
    QVERIFY(!s->Bremove->isEnabled());
  }

  void associationCommands() {
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    test::WindowFixture f;
    QAction* srt = f.w->findChild<QAction*>(QStringLiteral("MIsrt"));
    QAction* ass = f.w->findChild<QAction*>(QStringLiteral("MIass"));
    QVERIFY(srt && ass);
    QCOMPARE(srt->text(), QStringLiteral(".srt kiterjesztés"));
    // Declining changes nothing.
    srt->trigger();
    QCOMPARE(f.messages.shown.size(), 1);
    QCOMPARE(f.messages.shown[0],
             (QStringList{"Hozzárendelés", "Tényleg hozzá szeretné rendelni a", "Tivra progamot ehhez a kiterjesztéshez:", ".srt"}));
    QCOMPARE(f.messages.valasz, QStringLiteral("hozzarendeles"));
    QVERIFY(!IsFileAssociated(QStringLiteral(".srt")));
    YesMessages yes;
    f.w->SetMessages(&yes);
    ass->trigger();
    QCOMPARE(yes.shown.size(), 2);
    QCOMPARE(yes.shown[1].mid(0, 2), (QStringList{"Hozzárendelés", "Sikeresen végrehajtódott a hozzárendelés!"}));
    QVERIFY(IsFileAssociated(QStringLiteral(".ass")));
    QVERIFY(!IsFileAssociated(QStringLiteral(".srt")));
    // The start-up value "56#&1" registers .srt.
    f.w->RegisterAssociation(1);
    QVERIFY(IsFileAssociated(QStringLiteral(".srt")));
    // A write that fails is reported as a failure.
    QVERIFY(QDir(home.filePath(QStringLiteral("config"))).removeRecursively());
    QFile blocker(home.filePath(QStringLiteral("config")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    f.w->RegisterAssociation(2);
    QCOMPARE(yes.shown.last().mid(0, 2), (QStringList{"Hiba!", "A hozzárendelés nem sikerült: .sub"}));
    f.w->SetMessages(nullptr);
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_CONFIG_HOME");
  }
};

QTEST_MAIN(TestOnlineWindows)
#include "tst_onlinewindows.moc"
