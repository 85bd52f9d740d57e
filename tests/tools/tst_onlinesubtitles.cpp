// The online subtitle search and download: the request bodies, the reading of answers (hostile
// ones too), and the whole round against a local HTTPS stand-in of the service: search, refused
// and broken log-ins, certificates, time-outs, downloads, and ZIPs that try to escape or explode.
#include <QDirIterator>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include "model/texts.h"
#include "tools/onlinedownload.h"
#include "tools/onlinesubtitles.h"
#include "tools/onlinetexts.h"
#include "onlineserver.h"

using namespace tivra;

namespace {

// Wraps one XML-RPC value in a full methodResponse envelope with a single param, so each case only
// has to spell out the value it is about.
QByteArray Response(const QByteArray& value) {
  return "<?xml version=\"1.0\"?><methodResponse><params><param><value>" + value +
         "</value></param></params></methodResponse>";
}

// Builds one struct member. Name and value go in unescaped, so callers pass ready XML such as
// "<string>…</string>", or bare text that XML-RPC reads as a string.
QByteArray Member(const char* name, const QByteArray& value) {
  return QByteArray("<member><name>") + name + "</name><value>" + value + "</value></member>";
}

// One search hit in the shape the service returns: MatchedBy is set, IDSubtitle is fixed at 77,
// and language and file name come from the caller. The name is inserted as is, so any entities in
// it are left for the reader to decode.
QByteArray Result(const char* lang, const char* name) {
  return "<value><struct>" + Member("MatchedBy", "<string>moviehash</string>") +
         Member("SubFileName", QByteArray("<string>") + name + "</string>") +
         Member("IDSubtitle", "<string>77</string>") + Member("SubLanguageID", QByteArray("<string>") + lang + "</string>") +
         Member("LanguageName", "<string>Lang</string>") + Member("ZipDownloadLink", "<string>https://h/z</string>") +
         "</struct></value>";
}

// Lists every file below folder, hidden and system ones included, as sorted paths relative to
// folder. Directories are not listed, so an empty subfolder is only seen through a separate exists
// check.
QStringList FilesUnder(const QString& folder) {
  QStringList out;
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) out << QDir(folder).relativeFilePath(it.next());
  out.sort();
  return out;
}

// Returns the whole file, or an empty array when it cannot be opened, so a missing file makes
// content checks fail instead of aborting the run.
QByteArray Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class TestOnlineSubtitles : public QObject {
  Q_OBJECT
  testing::OnlineServer server_;

 private Q_SLOTS:
  void initTestCase() {
    SetLanguage(kHungarian);
    QVERIFY2(server_.Start(), "the local service did not start");
  }

  void requestBodies() {
    // The LogIn body is compared byte for byte, indentation included. Its four params are user,
    // password, language and client name, and an empty user and password are sent as empty
    // strings.
    QCOMPARE(LogInRequest(QString(), QString(), QStringLiteral("eng"), QStringLiteral("tivraapp")),
             QByteArray("<?xml version=\"1.0\"?><methodCall>  <methodName>LogIn</methodName>  <params>    <param>      "
                        "<value><string></string></value>    </param>    <param>      <value><string></string></value>"
                        "    </param>    <param>      <value><string>eng</string></value>    </param>    <param>      "
                        "<value><string>tivraapp</string></value>    </param>  </params></methodCall>"));
    // Text put into a request is XML-escaped: "<" becomes "&lt;" and "&" becomes "&amp;".
    QCOMPARE(LogOutRequest(QStringLiteral("a<b&c")),
             QByteArray("<?xml version=\"1.0\"?><methodCall>  <methodName>LogOut</methodName>  <params>    <param>      "
                        "<value><string>a&lt;b&amp;c</string></value>    </param>  </params></methodCall>"));
    // Only fragments of the search body are checked. The languages stay one comma-separated
    // string, and the file size is sent as a double.
    const QByteArray search = SearchSubtitlesRequest(QStringLiteral("T"), QStringLiteral("hun,eng"),
                                                     QStringLiteral("8E245D9679D31E12"), 12909756);
    QVERIFY(search.contains("<name>sublanguageid</name>         <value><string>hun,eng</string>         </value>"));
    QVERIFY(search.contains("<name>moviehash</name>         <value><string>8E245D9679D31E12</string></value>"));
    QVERIFY(search.contains("<name>moviebytesize</name>         <value><double>12909756</double></value>"));
    QVERIFY(search.endsWith("</struct>      </value>     </data>    </array>   </value>  </param> </params></methodCall>"));
  }

  void logInAnswers_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("loggedIn");
    // A well-formed answer carries all three members: token, status and seconds.
    const QByteArray ok = Member("token", "<string>abc</string>") + Member("status", "<string>200 OK</string>") +
                          Member("seconds", "<double>0.004</double>");
    QTest::newRow("ok") << Response("<struct>" + ok + "</struct>") << "abc" << "200 OK" << true;
    QTest::newRow("refused") << Response("<struct>" + Member("token", "<string/>") +
                                         Member("status", "<string>401 Unauthorized</string>") +
                                         Member("seconds", "<double>0</double>") + "</struct>")
                             << "" << "401 Unauthorized" << false;
    // The status must be exactly "200 OK". A trailing space is kept in status, but the log-in
    // counts as failed; the untyped values are read as strings.
    QTest::newRow("status with a space only") << Response("<struct>" + Member("token", "t") + Member("status", "200 OK ") +
                                                          Member("seconds", "1") + "</struct>")
                                              << "t" << "200 OK " << false;
    // Without seconds the whole answer is rejected, so token and status come back empty too.
    QTest::newRow("seconds missing") << Response("<struct>" + Member("token", "t") + Member("status", "200 OK") + "</struct>")
                                     << "" << "" << false;
    QTest::newRow("not XML") << QByteArray("<html><body>busy</body></html>") << "" << "" << false;
    QTest::newRow("empty") << QByteArray() << "" << "" << false;
    QTest::newRow("fault") << QByteArray("<?xml version=\"1.0\"?><methodResponse><fault><value><struct>" +
                                         Member("faultString", "<string>no</string>") + "</struct></value></fault></methodResponse>")
                           << "" << "" << false;
    // The first 150 bytes of the good answer end mid-document, and a truncated answer yields
    // nothing.
    QTest::newRow("cut short") << Response("<struct>" + ok + "</struct>").left(150) << "" << "" << false;
    // 5000 nested value/array/data openings with no closing tags must fail cleanly instead of
    // exhausting the reader.
    QTest::newRow("nested 5000 deep") << QByteArray("<methodResponse><params><param>" + QByteArray("<value><array><data>").repeated(5000))
                                      << "" << "" << false;
    // A small internal entity is expanded: b holds eight copies of a's ten letters, so the token
    // reads as 80 'a' and the log-in succeeds.
    QTest::newRow("entity bomb") << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
                                               "<methodResponse><params><param><value><struct>") +
                                        Member("token", "&b;") + Member("status", "200 OK") + Member("seconds", "1") +
                                        "</struct></value></param></params></methodResponse>"
                                 << QString(80, QLatin1Char('a')) << "200 OK" << true;
  }

  void logInAnswers() {
    QFETCH(QByteArray, body);
    // The reader takes the raw body and returns token, status and loggedIn together; each data row
    // states all three.
    const LogInAnswer a = ReadLogInAnswer(body);
    QTEST(a.token, "token");
    QTEST(a.status, "status");
    QTEST(a.loggedIn, "loggedIn");
  }

  void searchAnswers() {
    // The second argument is the preferred language, and only hits in it are checked. Of one hun
    // row and one eng row, just the first is checked, so checkedCount is 1.
    const SearchAnswer two = ReadSearchAnswer(
        Response("<struct>" + Member("data", "<array><data>" + Result("hun", "a.srt") + Result("eng", "b&amp;.srt") +
                                                 "</data></array>") + "</struct>"),
        QStringLiteral("hun"));
    QVERIFY(two.hasResults);
    QCOMPARE(two.rows.size(), 2);
    QCOMPARE(two.checkedCount, 1);
    QVERIFY(two.rows[0].Checked && !two.rows[1].Checked);
    // Entities in values are decoded: "b&amp;.srt" is read as "b&.srt".
    QCOMPARE(two.rows[1].SubFileName, QStringLiteral("b&.srt"));
    // Every row carries the provider name and the ZIP link taken from the answer.
    QCOMPARE(two.rows[0].Provider, OnlineProviderName());
    QCOMPARE(two.rows[0].ZipDownloadLink, QStringLiteral("https://h/z"));
    // "data" false (nothing found), a struct without MatchedBy, and an answer that is no XML-RPC.
    for (const QByteArray& none : {Response("<struct>" + Member("data", "<boolean>0</boolean>") + "</struct>"),
                                   Response("<struct>" + Member("data", "<array><data><value><struct>" +
                                                                            Member("SubFileName", "x") +
                                                                            "</struct></value></data></array>") + "</struct>"),
                                   QByteArray("MatchedBy")})
      QVERIFY(!ReadSearchAnswer(none, QStringLiteral("hun")).hasResults);
  }

  void names() {
    // Rejected: empty, ".", "..", a slash or backslash, a line break, a colon, and the DEL control
    // character.
    for (const char* bad : {"", ".", "..", "a/b", "..\\x", "a\nb", "c:x", "\x7f"})
      QVERIFY2(!IsSafeBaseName(QString::fromLatin1(bad)), bad);
    // Leading dots are allowed when more follows them, and a single digit counts as a name.
    for (const char* good : {"movie.srt", "Movie (2009) [x].hun.srt", "...srt", "7"})
      QVERIFY2(IsSafeBaseName(QString::fromLatin1(good)), good);
    QTemporaryDir dir;
    // A name that is free comes back unchanged.
    QCOMPARE(FreeFileName(dir.path(), QStringLiteral("name.srt")), QStringLiteral("name.srt"));
    for (const char* taken : {"name.srt", "name(1).srt"}) {
      QFile f(dir.filePath(QLatin1String(taken)));
      QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // The counter goes before the extension and counts up from 1: with name.srt and name(1).srt
    // taken, the next is name(2).srt.
    QCOMPARE(FreeFileName(dir.path(), QStringLiteral("name.srt")), QStringLiteral("name(2).srt"));
    // An existing "(1)" is not read as a counter. A new "(1)" is appended to the whole base,
    // giving name(1)(1).srt.
    QCOMPARE(FreeFileName(dir.path(), QStringLiteral("name(1).srt")), QStringLiteral("name(1)(1).srt"));
  }

  void searchAgainstService() {
    const OnlineSearch s = SearchOnline(server_.Endpoint(), QStringLiteral("hun,eng"), QStringLiteral("1234567890ABCDEF"), 4096);
    QVERIFY2(s.networkError.isEmpty(), qPrintable(s.networkError));
    QVERIFY(s.login.loggedIn);
    // The token is stored decoded; the log check below shows it is escaped again when sent back.
    QCOMPARE(s.login.token, QStringLiteral("tok<&>en"));
    QCOMPARE(s.search.rows.size(), 3);
    QCOMPARE(s.search.checkedCount, 2);
    QCOMPARE(s.search.rows[1].Language, QStringLiteral("English"));
    QCOMPARE(s.search.rows[2].IDSubtitle, QStringLiteral("9003"));
    // The service saw the requests as they are written, escaped token included.
    const QByteArray log = Read(server_.RequestLog());
    QVERIFY(log.contains(QByteArray(QByteArray("XMLRPC++ 0.7\n") + LogInRequest(QString(), QString(), QStringLiteral("eng"), QStringLiteral("tivraapp")))));
    // The token "tok<&>en" goes back escaped as the last param, in the form LogOutRequest
    // produces.
    QVERIFY(log.contains("<value><string>tok&lt;&amp;&gt;en</string></value>    </param>  </params></methodCall>"));
    // The file size travels as a double, as in the search body.
    QVERIFY(log.contains("<double>4096</double>"));
  }

  void failedLogIns_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("trusted");
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("networkError");
    // networkError separates transport failures from answers that arrived but were refused or
    // unreadable. Only the time-out and the untrusted certificate report one.
    QTest::newRow("refused by the service") << "refuse" << true << 10000 << "401 Unauthorized" << false;
    QTest::newRow("not XML") << "garbage" << true << 10000 << "" << false;
    QTest::newRow("nested without end") << "deep" << true << 10000 << "" << false;
    // With a 500 ms limit the slow mode ends in a network error, not in an empty status.
    QTest::newRow("time-out") << "slow" << true << 500 << "" << true;
    QTest::newRow("certificate not trusted") << "" << false << 10000 << "" << true;
  }

  void failedLogIns() {
    QFETCH(QString, mode);
    QFETCH(bool, trusted);
    OnlineEndpoint e = server_.Endpoint(mode, trusted);
    QFETCH(int, timeoutMs);
    // The time-out is set on the endpoint after it is built, replacing the one Endpoint gave.
    e.timeoutMs = timeoutMs;
    const OnlineSearch s = SearchOnline(e, QStringLiteral("hun"), QStringLiteral("1234567890ABCDEF"), 4096);
    QVERIFY(!s.login.loggedIn);
    QTEST(s.login.status, "status");
    QTEST(!s.networkError.isEmpty(), "networkError");
    // No search rows survive any failed log-in.
    QVERIFY(s.search.rows.isEmpty());
  }

  void closedPort() {
    // A port the system has just handed out is closed again, so connecting there is refused rather
    // than answered.
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();
    OnlineEndpoint e;
    // Every other endpoint field keeps its default; only the URL points at the closed port.
    e.url = QUrl(QStringLiteral("https://127.0.0.1:%1/xml-rpc").arg(port));
    const OnlineSearch s = SearchOnline(e, QStringLiteral("hun"), QStringLiteral("1234567890ABCDEF"), 1);
    QVERIFY(!s.login.loggedIn);
    QVERIFY(!s.networkError.isEmpty());
  }

  void downloadLinks() {
    const OnlineEndpoint https = server_.Endpoint();
    // With an https endpoint, an http link is fetched over https and the explicit port 80 is
    // dropped.
    QCOMPARE(DownloadUrl(https, QStringLiteral("http://dl.example.org:80/x.zip")).toString(),
             QStringLiteral("https://dl.example.org/x.zip"));
    OnlineEndpoint plain;
    plain.url = QUrl(QStringLiteral("http://api.example.org/xml-rpc"));
    // With a plain http endpoint, the link keeps its http scheme.
    QCOMPARE(DownloadUrl(plain, QStringLiteral("http://dl.example.org/x.zip")).scheme(), QStringLiteral("http"));
    // Other schemes, an empty link and an https link without a host all give an invalid URL.
    for (const char* bad : {"file:///etc/passwd", "ftp://h/x.zip", "javascript:alert(1)", "", "https:///x"})
      QVERIFY2(!DownloadUrl(https, QString::fromLatin1(bad)).isValid(), bad);
  }

  void download() {
    const OnlineSearch s = SearchOnline(server_.Endpoint(), QStringLiteral("hun,eng,ger"), QStringLiteral("1234567890ABCDEF"), 4096);
    QCOMPARE(s.search.rows.size(), 4);
    // A copy, so the test can change which rows are checked.
    QList<OnlineSubtitle> rows = s.search.rows;
    rows[1].Checked = true;  // eng, an http link: fetched over https from this service
    QTemporaryDir dir;
    // Two names are already taken with the content "keep". New files must go to movie(2).srt and
    // later, and the old files stay untouched.
    for (const char* taken : {"movie.srt", "movie(1).srt"}) {
      QFile f(dir.filePath(QLatin1String(taken)));
      QVERIFY(f.open(QIODevice::WriteOnly) && f.write("keep") == 4);
    }
    QList<int> progress;
    DownloadHooks hooks;
    // The hook records what it is called with. The list checked below shows one call per row,
    // unchecked rows included.
    hooks.progress = [&](int row) { progress << row; };
    const DownloadOutcome out = DownloadSubtitles(server_.Endpoint(), rows, dir.path(), hooks);
    // The ternary keeps out.problems[0] from being read when the list is empty.
    QVERIFY2(out.problems.isEmpty(), out.problems.isEmpty() ? "" : qPrintable(out.problems[0].detail));
    QCOMPARE(progress, (QList<int>{1, 2, 3, 4}));
    // Once row 1 is added, three rows are checked, and all three download.
    QCOMPARE(out.selected, 3);
    QCOMPARE(out.downloaded, 3);
    // Each ZIP is kept in the folder. 9003, the ZIP with several entries, is unpacked into a
    // folder named after its id, keeping its inner paths. The two other downloads take the next
    // free names, movie(2).srt and movie(3).srt.
    QCOMPARE(FilesUnder(dir.path()),
             (QStringList{"9001.zip", "9002.zip", "9003.zip", "9003/a.srt", "9003/sub/b.srt", "movie(1).srt",
                          "movie(2).srt", "movie(3).srt", "movie.srt"}));
    QCOMPARE(Read(dir.filePath("movie.srt")), QByteArray("keep"));
    QVERIFY(Read(dir.filePath("movie(2).srt")).contains("00:00:01,000 --> 00:00:02,000"));
    // lastFile names movie(3).srt, not a file inside the unpacked folder.
    QCOMPARE(out.lastFile, dir.filePath("movie(3).srt"));
    // Empty directories stored in the ZIP are created as well.
    QVERIFY(QDir(dir.filePath("9003/notes")).exists());
  }

  void hostileDownloads() {
    const OnlineSearch s = SearchOnline(server_.Endpoint(), QStringLiteral("hun"), QStringLiteral("1000000000000000"), 4096);
    QCOMPARE(s.search.rows.size(), 9);
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("dest"));
    QVERIFY(QDir().mkpath(folder));
    UnpackLimits limits;
    // 64 << 20 is 67108864 bytes, a total of 64 MiB of unpacked data; one row goes over it.
    limits.maxTotalBytes = 64 << 20;
    // No hooks are given; only the limits differ from the defaults.
    const DownloadOutcome out = DownloadSubtitles(server_.Endpoint(), s.search.rows, folder, {}, limits);
    // All nine rows count as selected, yet none downloads.
    QCOMPARE(out.selected, 9);
    QCOMPARE(out.downloaded, 0);
    QStringList seen;
    // Each problem is flattened to its kind number and detail, so order and text are compared as
    // one string.
    for (const DownloadProblem& p : out.problems) seen << QString::number(p.kind) + QLatin1Char(' ') + p.detail;
    // Unsafe-name problems put the Hungarian text before the entry name exactly as it stands in
    // the ZIP.
    const QString unsafe = Tx(onlinetx::kUnsafeName) + QLatin1Char(' ');
    QCOMPARE(seen.size(), 9);
    // Entries that climb out with "..", absolute paths, backslash paths and a link entry are
    // refused by name, not rewritten.
    QCOMPARE(seen[0], QString::number(DownloadProblem::Failed) + QLatin1Char(' ') + unsafe + QStringLiteral("../../evil.srt"));
    QCOMPARE(seen[1], QString::number(DownloadProblem::Failed) + QLatin1Char(' ') + unsafe + QStringLiteral("../../up"));
    QCOMPARE(seen[2], QString::number(DownloadProblem::FetchFailed) + QStringLiteral(" file:///etc/passwd"));
    QCOMPARE(seen[3], QString::number(DownloadProblem::Failed) + QLatin1Char(' ') + unsafe + QStringLiteral("../escape.srt"));
    QCOMPARE(seen[4], QString::number(DownloadProblem::Failed) + QLatin1Char(' ') + unsafe + QStringLiteral("/tmp/tivra-absolute.srt"));
    QCOMPARE(seen[5], QString::number(DownloadProblem::Failed) + QLatin1Char(' ') + unsafe + QStringLiteral("..\\escape.srt"));
    QCOMPARE(seen[6], QString::number(DownloadProblem::Failed) + QLatin1Char(' ') + unsafe + QStringLiteral("link.srt"));
    // The size limit reports the entry name after its text.
    QCOMPARE(seen[7], QString::number(DownloadProblem::Failed) + QLatin1Char(' ') + Tx(onlinetx::kZipTooLarge) + QStringLiteral(" movie.srt"));
    // Only the start is compared, since the detail for the damaged ZIP continues after its name.
    QVERIFY2(seen[8].startsWith(QString::number(DownloadProblem::Failed) + QLatin1Char(' ') + Tx(onlinetx::kZipDamaged) +
                                QStringLiteral(" 9009.zip")), qPrintable(seen[8]));
    // Only the ZIPs themselves are left, nothing escaped the folder and nothing is half-written.
    QCOMPARE(FilesUnder(folder), (QStringList{"9001.zip", "9004.zip", "9005.zip", "9006.zip", "9007.zip", "9008.zip", "9009.zip"}));
    // The root holds only dest, so nothing was written beside the destination.
    QCOMPARE(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{"dest"});
    // The absolute entry was not written where its path points either.
    QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/tivra-absolute.srt")));
  }

  void missingFolder() {
    QTemporaryDir root;
    // One checked row is enough. Its link points to port 1, but the missing folder must be noticed
    // first.
    QList<OnlineSubtitle> rows(1);
    rows[0].Checked = true;
    rows[0].ZipDownloadLink = QStringLiteral("https://127.0.0.1:1/x");
    const DownloadOutcome out = DownloadSubtitles(server_.Endpoint(), rows, root.filePath(QStringLiteral("none")));
    // A missing destination is reported as such. No rows count as selected, and nothing is created
    // under the root, not even the folder itself.
    QVERIFY(out.folderMissing);
    QCOMPARE(out.selected, 0);
    QVERIFY(FilesUnder(root.path()).isEmpty());
  }
};

QTEST_GUILESS_MAIN(TestOnlineSubtitles)
#include "tst_onlinesubtitles.moc"
