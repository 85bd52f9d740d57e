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
#include <QTableWidget>
#include <QTest>

#include "../tools/onlineserver.h"
#include "model/configfolder.h"
#include "shell/tdownloadsub.h"
#include "tools/fileassociation.h"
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
    d->GridSub->item(0, 0)->setCheckState(Qt::Checked);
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
