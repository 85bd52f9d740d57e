// The browser's logic without its window: modes, filters, the tokens and paths a choice leaves,
// the save button's overwrite question, the favourites file and the drive list.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "formats/bookmarks.h"
#include "formats/browser.h"
#include "model/texts.h"
#include "../fakemessages.h"

using namespace tivra;
using test::FakeMessages;

namespace {
// Creates or truncates an empty file. If opening fails, QVERIFY records the failure and returns
// from Touch only, so the caller goes on.
void Touch(const QString& path) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
}
// True only when no group or other bit is set and the owner can both read and write.
bool OwnerOnly(QFileDevice::Permissions p) {
  const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                          QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
  return !(p & others) && (p & QFileDevice::ReadOwner) && (p & QFileDevice::WriteOwner);
}
}  // namespace

class TestBrowser : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // init runs before every test function, so the switch to English in saveModesAndEnglish does not
  // carry over to later tests.
  void init() { SetLanguage(kHungarian); }

  // Each row gives a browser mode with the caption, open filter and visible action it should
  // produce. The filter depends on whether only the second subtitle is opened and on the timing
  // mode.
  void modeTable_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("secondOnly");
    QTest::addColumn<int>("timing");  // 0 time, 1 frame
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("action");
    // A filter string alternates caption and pattern list, separated by "|"; ParseFilter splits it
    // in parseFilter.
    const QString subs = "Feliratok (*.srt,*.sub;*.ass;*.ssa;*.vtt)|*.srt;*.sub;*.ass;*.ssa;*.vtt|Transcript (*.txt)|*.txt";
    const QString movie =
        "Movie (*.avi,*.dat,*.mkv,*.mp4,*.m2ts,*.mov,*.wmv,*.mpg,*.mpeg,*.vob,*.m4v,*.flv)|*.avi;*.dat;*.mkv;*.mp4;"
        "*.m2ts;*.mov;*.wmv;*.mpg;*.mpeg;*.vob;*.m4v;*.flv|Minden file (*.*)|*.*";
    const int open = int(browser::Action::Open);
    QTest::newRow("megnyitas") << "megnyitas" << false << 0 << "Felirat megnyitása" << subs << open;
    QTest::newRow("megnyitas2") << "megnyitas2" << false << 0 << "Felirat megnyitása" << subs << open;
    // With secondOnly set, only the format of the current timing mode is offered: .srt for time,
    // .sub for frame (next row).
    QTest::newRow("megnyitas2 time only") << "megnyitas2" << true << 0 << "Felirat megnyitása" << "Feliratok (*.srt)|*.srt" << open;
    QTest::newRow("megnyitas2 frame only") << "megnyitas2" << true << 1 << "Felirat megnyitása" << "Feliratok (*.sub)|*.sub" << open;
    QTest::newRow("transcript") << "transcript" << false << 0 << "Transcript" << "Transcript (*.txt)|*.txt" << open;
    QTest::newRow("openmkv") << "openmkv" << false << 0 << "MKV file megnyitása" << "MKV files (*.mkv)|*.mkv" << open;
    QTest::newRow("openmkv2") << "openmkv2" << false << 0 << "MKV file megnyitása" << "MKV files (*.mkv)|*.mkv" << open;
    // avimeg and allfps share the movie filter but lead to different actions.
    QTest::newRow("avimeg") << "avimeg" << false << 0 << "Videó megnyitása" << movie << int(browser::Action::LoadVideo);
    QTest::newRow("allfps") << "allfps" << false << 0 << "Fps érték kinyerése Avi file-ból" << movie << int(browser::Action::Fps);
  }

  void modeTable() {
    QFETCH(QString, mode);
    QFETCH(bool, secondOnly);
    QFETCH(int, timing);
    QFETCH(QString, caption);
    QFETCH(QString, filter);
    QFETCH(int, action);
    QVERIFY(browser::IsKnownMode(mode));
    QCOMPARE(Tx(browser::CaptionText(mode)), caption);
    QCOMPARE(browser::OpenFilter(mode, secondOnly, timing ? TimingMode::Frame : TimingMode::Time), filter);
    QCOMPARE(int(browser::VisibleAction(mode)), action);
  }

  void saveModesAndEnglish() {
    BrowserRequest r;
    // The save filter also follows the timing mode, and always ends with the all-files entry.
    QCOMPARE(int(browser::VisibleAction("mentes")), int(browser::Action::Save));
    QCOMPARE(Tx(browser::CaptionText("mentesD")), QStringLiteral("Felirat mentése"));
    QCOMPARE(browser::SaveFilter(r, TimingMode::Time), QStringLiteral("Feliratok (*.srt)|*.srt|Minden file (*.*)|*.*"));
    QCOMPARE(browser::SaveFilter(r, TimingMode::Frame), QStringLiteral("Feliratok (*.sub)|*.sub|Minden file (*.*)|*.*"));
    r.BrowserPurpose = "MentesMaskent";
    // With the MentesMaskent purpose and no export name, the filter is empty.
    QVERIFY(browser::SaveFilter(r, TimingMode::Time).isEmpty());  // left as it is
    r.exportFormatName = "DFXP (Netflix)";
    r.exportExtension = ".dxfp";
    // Once an export name and extension are set, the filter is built from them alone.
    QCOMPARE(browser::SaveFilter(r, TimingMode::Time), QStringLiteral("DFXP (Netflix) (*.dxfp)|*.dxfp"));
    // From here on the captions and filters come in English.
    SetLanguage(kEnglish);
    QCOMPARE(Tx(browser::CaptionText("mentes")), QStringLiteral("Save subtitle"));
    QCOMPARE(browser::OpenFilter("megnyitas2", true, TimingMode::Time), QStringLiteral("Subtitles (*.srt)|*.srt"));
    QVERIFY(!browser::IsKnownMode("valami"));
  }

  void parseFilter() {
    const auto items = browser::ParseFilter(browser::OpenFilter("avimeg", false, TimingMode::Time));
    QCOMPARE(items.size(), 2);
    // The movie filter lists 12 extensions in its first item.
    QCOMPARE(items[0].patterns.size(), 12);
    QCOMPARE(items[1].caption, QStringLiteral("Minden file (*.*)"));
    QCOMPARE(items[1].patterns, QStringList{"*.*"});
    // A trailing "|" does not add an empty item.
    QCOMPARE(browser::ParseFilter("Feliratok (*.srt)|*.srt|").size(), 1);
  }

  // Each row checks the answer token, the mode and which path field a chosen file "/films/a.avi"
  // leaves behind.
  void choosingAFile_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("token");      // answer token afterwards
    QTest::addColumn<QString>("modeAfter");  // BrowserMode afterwards
    QTest::addColumn<QString>("field");      // the path that took the file
    QTest::newRow("megnyitas") << "megnyitas" << "megnyit" << "megnyitas" << "SubtitleFileName";
    QTest::newRow("transcript") << "transcript" << "megnyit" << "transcript" << "SubtitleFileName";
    QTest::newRow("megnyitas2") << "megnyitas2" << "megnyit" << "megnyitas2" << "SecondFileName";
    QTest::newRow("openmkv") << "openmkv" << "igen" << "openmkv" << "MkvFileName";
    QTest::newRow("openmkv2") << "openmkv2" << "igen" << "openmkv2" << "MkvFileName";
    // avimeg changes the mode to "true". allfps stores the chosen path in the mode itself and
    // fills no path field.
    QTest::newRow("avimeg") << "avimeg" << "ki" << "true" << "VideoFileName";
    QTest::newRow("allfps") << "allfps" << "ki" << "/films/a.avi" << "";
  }

  void choosingAFile() {
    QFETCH(QString, mode);
    QFETCH(QString, token);
    QFETCH(QString, modeAfter);
    QFETCH(QString, field);
    BrowserRequest r;
    r.BrowserMode = mode;
    FilePaths p;
    p.SubtitleFileName = "/old/x.srt";
    // The token starts as "ki", so rows that keep "ki" show the mode left it untouched.
    QString t = "ki";
    browser::ChooseFile(r, p, t, "/films", "a.avi");
    QCOMPARE(t, token);
    QCOMPARE(r.BrowserMode, modeAfter);
    // SubtitleFileName is set beforehand, so it counts as empty while it still holds its old
    // value. That way only a newly written field matches.
    const QMap<QString, QString> got{{"SubtitleFileName", p.SubtitleFileName == "/old/x.srt" ? "" : p.SubtitleFileName},
                                     {"SecondFileName", p.SecondFileName},
                                     {"MkvFileName", p.MkvFileName},
                                     {"VideoFileName", p.VideoFileName}};
    // Exactly the expected field holds the full path; every other field stays empty.
    for (auto it = got.begin(); it != got.end(); ++it)
      QCOMPARE(it.value(), it.key() == field ? QStringLiteral("/films/a.avi") : QString());
    if (field == "SubtitleFileName") {
      QCOMPARE(p.SubtitleFolder, QStringLiteral("/films"));
      QCOMPARE(p.SubtitleTitle, QStringLiteral("a.avi"));
      // Opening a subtitle keeps the file it replaces and marks an open as pending.
      QCOMPARE(p.PreviousSubtitleFileName, QStringLiteral("/old/x.srt"));
      QVERIFY(r.openPending);
    }
    if (field == "SecondFileName") QCOMPARE(p.SecondTitle, QStringLiteral("a.avi"));
    if (field == "VideoFileName") QCOMPARE(p.VideoFolder, QStringLiteral("/films"));
    if (field == "MkvFileName") QCOMPARE(p.MkvFolder, QStringLiteral("/films"));
  }

  void goingBack_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("modeAfter");
    QTest::newRow("mentes") << "mentes" << "nem" << "mentes";
    QTest::newRow("openmkv") << "openmkv" << "nem" << "openmkv";
    // allfps leaves the token as "ki" and sets the mode to "nem". mentes and openmkv set the token
    // to "nem" instead.
    QTest::newRow("allfps") << "allfps" << "ki" << "nem";
    QTest::newRow("megnyitas") << "megnyitas" << "ki" << "megnyitas";
  }

  void goingBack() {
    QFETCH(QString, mode);
    QFETCH(QString, token);
    QFETCH(QString, modeAfter);
    BrowserRequest r;
    r.BrowserMode = mode;
    QString t = "ki";
    browser::GoBack(r, t);
    QCOMPARE(t, token);
    QCOMPARE(r.BrowserMode, modeAfter);
  }

  void savingSetsTheTarget() {
    QTemporaryDir dir;
    FakeMessages msg;
    BrowserRequest r;
    r.BrowserMode = "mentes";
    r.Edit1 = "Time";
    // Both flags start as true to show that a successful Save clears them.
    r.SaveCancelled = true;
    r.saveMode = true;
    FilePaths p;
    QVERIFY(browser::Save(r, p, msg, TimingMode::Time, dir.path(), "film"));
    // When the target does not exist, the token ends as "felulir" and no question is shown.
    QCOMPARE(msg.valasz, QStringLiteral("felulir"));
    QVERIFY(msg.shown.isEmpty());
    QCOMPARE(r.SaveExtension, QStringLiteral(".srt"));
    QCOMPARE(p.SubtitleFileName, dir.path() + "/film.srt");
    QCOMPARE(p.SubtitleTitle, QStringLiteral("film.srt"));
    QCOMPARE(p.SubtitleFolder, dir.path());
    QVERIFY(!r.SaveCancelled);
    QVERIFY(!r.saveMode);

    // Second subtitle in frame mode.
    r.BrowserSubtitle = "2";
    r.Edit1 = "Frame";
    QVERIFY(browser::Save(r, p, msg, TimingMode::Frame, dir.path(), "masodik"));
    QCOMPARE(p.SecondFileName, dir.path() + "/masodik.sub");
    QCOMPARE(p.SecondTitle, QStringLiteral("masodik.sub"));
    QCOMPARE(p.SubtitleTitle, QStringLiteral("film.srt"));

    // A root folder gets no doubled separator; an export keeps its own extension.
    BrowserRequest e;
    e.BrowserMode = "mentesD";
    e.BrowserPurpose = "MentesMaskent";
    e.SaveExtension = ".dxfp";
    FilePaths q;
    q.SubtitleFolder = "/kept";
    // A root folder gives "/name.dxfp", not a doubled slash. An export does not move
    // SubtitleFolder.
    QVERIFY(browser::Save(e, q, msg, TimingMode::Time, "/", "name"));
    QCOMPARE(q.SubtitleFileName, QStringLiteral("/name.dxfp"));
    QCOMPARE(q.SubtitleFolder, QStringLiteral("/kept"));

    // A name that is a path is refused.
    QVERIFY(!browser::Save(r, p, msg, TimingMode::Time, dir.path(), "../elsewhere"));
    QVERIFY(!browser::Save(r, p, msg, TimingMode::Time, dir.path(), ""));
  }

  void existingFileIsAskedAbout() {
    QTemporaryDir dir;
    Touch(dir.filePath("film.srt"));
    BrowserRequest r;
    r.BrowserMode = "mentes";
    r.Edit1 = "Time";
    FilePaths p;
    FakeMessages msg;
    // Answers are used one per question: the first Save gets "nem", the second gets "igen".
    msg.answers = {"nem", "igen"};
    QVERIFY(!browser::Save(r, p, msg, TimingMode::Time, dir.path(), "film"));
    QCOMPARE(msg.shown.size(), 1);
    QCOMPARE(msg.shown[0].caption, QStringLiteral("Létező file"));
    QCOMPARE(msg.shown[0].kind, MessageKind::Question);
    // The context is the token as it stood before the answer replaced it.
    QCOMPARE(msg.shown[0].context, QStringLiteral("felulir"));
    QCOMPARE(msg.shown[0].lines.mid(0, 2), (QStringList{"Már létezik a file!", "Felülírjam?"}));
    // A refused overwrite leaves no file name set.
    QVERIFY(p.SubtitleFileName.isEmpty());
    QVERIFY(browser::Save(r, p, msg, TimingMode::Time, dir.path(), "film"));
    QCOMPARE(msg.valasz, QStringLiteral("igen"));
    QCOMPARE(p.SubtitleFileName, dir.filePath("film.srt"));
  }

  void startFolder() {
    QTemporaryDir remembered;
    BrowserRequest r;
    FilePaths p;
    p.SubtitleFolder = "/subs";
    p.SecondFolder = "/second";
    p.VideoFolder = "/video";
    r.BrowserMode = "megnyitas";
    // Passing true uses the remembered folder only when rememberFolder is set and no subtitle has
    // been opened. Passing false ignores it.
    QCOMPARE(browser::StartFolder(r, p, true), QStringLiteral("/subs"));
    r.rememberFolder = true;
    r.rememberedFolder = remembered.path();
    QCOMPARE(browser::StartFolder(r, p, true), remembered.path());
    QCOMPARE(browser::StartFolder(r, p, false), QStringLiteral("/subs"));
    r.subtitleOpened = true;
    QCOMPARE(browser::StartFolder(r, p, true), QStringLiteral("/subs"));
    r.BrowserMode = "megnyitas2";
    r.BrowserSubtitle = "2";
    // The second-subtitle mode starts in the second folder.
    QCOMPARE(browser::StartFolder(r, p, false), QStringLiteral("/second"));
    r.BrowserMode = "avimeg";
    // The video mode starts in the subtitle folder until a video is open, then in the video
    // folder.
    QCOMPARE(browser::StartFolder(r, p, false), QStringLiteral("/subs"));
    r.videoOpen = true;
    QCOMPARE(browser::StartFolder(r, p, false), QStringLiteral("/video"));
  }

  void nameAndEncodingBoxes() {
    // mentesD always gives UTF. Plain mentes keeps Unicode and UTF and turns anything else into
    // ANSI.
    QCOMPARE(browser::EncodingPreset("mentesD", "ANSI"), QStringLiteral("UTF"));
    QCOMPARE(browser::EncodingPreset("mentes", "Unicode"), QStringLiteral("Unicode"));
    QCOMPARE(browser::EncodingPreset("mentes", "UTF"), QStringLiteral("UTF"));
    QCOMPARE(browser::EncodingPreset("mentes", "bigendian"), QStringLiteral("ANSI"));
    QCOMPARE(browser::SaveNameFromFile("mentes", "film.srt"), QStringLiteral("film"));
    QCOMPARE(browser::SaveNameFromFile("mentesD", "film.dxfp"), QStringLiteral("film"));
    // A name with no dot gives an empty save name.
    QCOMPARE(browser::SaveNameFromFile("mentes", "ab"), QString());
    BrowserRequest r;
    FilePaths p;
    p.SubtitleTitle = "main.srt";
    p.SecondTitle = "second.srt";
    // With no subtitle number set, there is no initial name. Subtitle "2" and an export of
    // subtitle "1" use the matching title without its extension.
    QVERIFY(browser::InitialSaveName(r, p).isEmpty());
    r.BrowserSubtitle = "2";
    QCOMPARE(browser::InitialSaveName(r, p), QStringLiteral("second"));
    r.BrowserSubtitle = "1";
    r.BrowserPurpose = "MentesMaskent";
    r.exportExtension = ".txt";
    QCOMPARE(browser::InitialSaveName(r, p), QStringLiteral("main"));
  }

  void drives() {
    const QStringList d = browser::Drives();
    QVERIFY(d.contains("/"));
    // The home folder is the last entry, and /proc is left out.
    QCOMPARE(d.last(), QDir::homePath());
    QVERIFY(!d.contains("/proc"));
    QCOMPARE(browser::DriveOf({"/", "/home/u", "/media/usb"}, "/media/usb/films"), QStringLiteral("/media/usb"));
    // "/home/user2" only shares the characters of "/home/u", not a whole folder, so it falls back
    // to "/".
    QCOMPARE(browser::DriveOf({"/", "/home/u"}, "/home/user2"), QStringLiteral("/"));
  }

  void bookmarkRecords() {
    const QString path = QStringLiteral("/tmp/árvíztűrő tükörfúrógép");
    QByteArray bytes;
    QVERIFY(EncodeBookmarks({path, "/b", ""}, &bytes));
    // The empty third slot writes no record, so two paths take two records.
    QCOMPARE(bytes.size(), 2 * kBookmarkRecordSize);
    // A record starts with its slot number as four bytes, lowest byte first, then a length byte
    // and the path. The next record starts at offset 256.
    QCOMPARE(bytes.mid(0, 4), QByteArray("\x01\x00\x00\x00", 4));
    // The length byte counts UTF-8 bytes, not characters; each accented letter here takes two
    // bytes.
    QCOMPARE(int(quint8(bytes[4])), int(path.toUtf8().size()));
    QCOMPARE(bytes.mid(5, path.toUtf8().size()), path.toUtf8());
    QCOMPARE(bytes.mid(256, 4), QByteArray("\x02\x00\x00\x00", 4));
    std::array<QString, 3> back;
    QVERIFY(DecodeBookmarks(bytes, &back));
    QCOMPARE(back[0], path);
    QCOMPARE(back[1], QStringLiteral("/b"));
    QVERIFY(back[2].isEmpty());
    // A 251-byte path does not fit in a record, so encoding fails.
    QVERIFY(!EncodeBookmarks({QString(251, QLatin1Char('a')), "", ""}, &bytes));
  }

  void damagedBookmarks_data() {
    QTest::addColumn<QByteArray>("bytes");
    QByteArray good;
    EncodeBookmarks({"/a", "", ""}, &good);
    QByteArray badNumber = good;
    // The damaged copies are: a short read, more records than slots, a wrong slot number, a length
    // byte of 251, and 0xC3 followed by 0x28, which is not valid UTF-8.
    badNumber[0] = 7;
    QByteArray badLength = good;
    badLength[4] = char(251);
    QByteArray badUtf8 = good;
    badUtf8[5] = char(0xC3);
    badUtf8[6] = char(0x28);
    QTest::newRow("short") << good.left(100);
    QTest::newRow("four records") << good + good + good + good;
    QTest::newRow("number") << badNumber;
    QTest::newRow("length") << badLength;
    QTest::newRow("utf8") << badUtf8;
  }

  void damagedBookmarks() {
    QFETCH(QByteArray, bytes);
    std::array<QString, 3> out;
    QVERIFY(!DecodeBookmarks(bytes, &out));
    QTemporaryDir dir;
    const QString file = dir.filePath("BookMark.dat");
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    Favourites fav(file);
    // Loading a damaged file leaves slot 1 unset and deletes the file.
    fav.Load();
    QVERIFY(!fav.IsSet(1));
    QVERIFY(!QFile::exists(file));
  }

  void favouritesSurviveARestart() {
    QTemporaryDir dir;
    QTemporaryDir a, b, c;
    const QString file = dir.filePath("BookMark.dat");
    FakeMessages msg;
    {
      Favourites fav(file);
      fav.Load();
      // A slot's button is enabled only when the slot before it holds a folder.
      QVERIFY(fav.ButtonEnabled(1));
      QVERIFY(!fav.ButtonEnabled(2));
      QVERIFY(!fav.Add(2, a.path(), &msg));  // its button is not usable yet
      QVERIFY(fav.Add(1, a.path(), &msg));
      QVERIFY(fav.ButtonEnabled(2));
      QVERIFY(!fav.ButtonEnabled(3));
      QVERIFY(fav.Add(2, b.path(), &msg));
      QVERIFY(fav.Add(3, c.path(), &msg));
    }
    // The saved file must be readable and writable by its owner only.
    QVERIFY(OwnerOnly(QFile::permissions(file)));
    QCOMPARE(QFileInfo(file).size(), 3 * kBookmarkRecordSize);
    {
      Favourites fav(file);
      fav.Load();
      QCOMPARE(fav.Folder(1), a.path());
      QCOMPARE(fav.Folder(2), b.path());
      QCOMPARE(fav.Folder(3), c.path());
      // Choose returns the stored folder, and with a valid folder it shows no message.
      QCOMPARE(fav.Choose(2, &msg), b.path());
      // Deleting the first moves the others up, and the file follows.
      QVERIFY(fav.Remove(1, &msg));
      QCOMPARE(fav.Folder(1), b.path());
      QCOMPARE(fav.Folder(2), c.path());
      QVERIFY(!fav.IsSet(3));
      QVERIFY(fav.ButtonEnabled(3));
      // Slot 3 is now reachable but empty, so its delete command is off.
      QVERIFY(!fav.DeleteEnabled(3));
    }
    QCOMPARE(QFileInfo(file).size(), 2 * kBookmarkRecordSize);
    QVERIFY(msg.shown.isEmpty());
  }

  void vanishedFolderAndEmptySlots() {
    QTemporaryDir dir;
    const QString file = dir.filePath("BookMark.dat");
    QTemporaryDir keep;
    QString goneFolder;
    {
      QTemporaryDir gone;
      goneFolder = gone.path();
      Favourites fav(file);
      // A null message sink is accepted when no message is needed.
      QVERIFY(fav.Add(1, gone.path(), nullptr));
      QVERIFY(fav.Add(2, keep.path(), nullptr));
    }
    QVERIFY(!QFileInfo(goneFolder).exists());
    Favourites fav(file);
    fav.Load();
    // The folder that vanished is dropped on load, and the remaining folder moves up to slot 1.
    QCOMPARE(fav.Folder(1), keep.path());
    QVERIFY(!fav.IsSet(2));

    FakeMessages msg;
    // An empty but enabled slot and a slot beyond the enabled ones each show a different message
    // and return an empty path.
    QVERIFY(fav.Choose(2, &msg).isEmpty());
    QVERIFY(fav.Choose(3, &msg).isEmpty());
    QCOMPARE(msg.shown.size(), 2);
    QCOMPARE(msg.shown[0].caption, QStringLiteral("Eredmény"));
    QCOMPARE(msg.shown[1].caption, QStringLiteral("Információ"));
    QCOMPARE(msg.shown[0].kind, MessageKind::Info);
    QCOMPARE(msg.shown[0].lines[0], QStringLiteral("Használja a legördülő menüt, hogy egy kedvencet adjon!"));

    // Removing the last one deletes the file.
    QVERIFY(fav.Remove(1, &msg));
    // With no folders left, the file is deleted.
    QVERIFY(!QFile::exists(file));

    // A folder too long for a record is refused with the write error; nothing changes.
    const QString deep = QStringLiteral("/") + QString(260, QLatin1Char('d'));
    QVERIFY(!fav.Add(1, deep, &msg));
    QVERIFY(!fav.IsSet(1));
    QCOMPARE(msg.shown.last().caption, QStringLiteral("Hiba!"));
    QCOMPARE(msg.shown.last().lines[0], QStringLiteral("A kért mentés nem sikerült!"));
  }

  void defaultPathHonoursTheEnvironment() {
    QTemporaryDir dir;
    // TIVRA_CONFIG_DIR sets the folder for the favourites file. The variable stays set for the
    // rest of the run.
    qputenv("TIVRA_CONFIG_DIR", dir.filePath("conf").toUtf8());
    QCOMPARE(Favourites::DefaultPath(), dir.filePath("conf") + "/BookMark.dat");
    QTemporaryDir folder;
    Favourites fav(Favourites::DefaultPath());
    QVERIFY(fav.Add(1, folder.path(), nullptr));
    // Adding a favourite creates the config folder, and both the folder and the file get
    // owner-only permissions.
    QVERIFY(OwnerOnly(QFile::permissions(dir.filePath("conf"))));
    QVERIFY(OwnerOnly(QFile::permissions(Favourites::DefaultPath())));
  }
};

QTEST_GUILESS_MAIN(TestBrowser)
#include "tst_browser.moc"
