#pragma once
// Searching and downloading subtitles from the online subtitle service: the three XML-RPC calls
// (LogIn, SearchSubtitles, LogOut), reading their answers, and fetching a result's ZIP.
//
// The service is an outside party, so everything it sends is untrusted text: answers are read
// with an XML reader (never by string surgery), sizes are capped, requests time out, TLS
// certificates are always checked, and download links are plain web links only.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

namespace tivra {

// Where the service is reached. The address is the user's setting; the default is encrypted.
struct OnlineEndpoint {
  QUrl url;
  QString caFile;          // extra trusted certificates (PEM), e.g. a private test server's
  int timeoutMs = 30000;   // per request, reset while data keeps arriving
};

QString DefaultOnlineEndpoint();  // "https://api.opensubtitles.org/xml-rpc"
QString OnlineProviderName();     // the provider column's fixed text
// The host name the messages name ("Az <domain> visszautasította ...").
QString OnlineServiceDomain(const QUrl& url);
// Whether the address sends everything in clear text (plain http).
bool IsUnencrypted(const QUrl& url);
// The endpoint setting: the file "Online.ini" of the configuration folder, lines "Endpoint=URL"
// and "CaFile=PATH". A missing file or line gives the default.
OnlineEndpoint ReadOnlineEndpoint(const QString& configFolder);
bool WriteOnlineEndpoint(const QString& configFolder, const OnlineEndpoint& endpoint);

// ---- Requests and answers --------------------------------------------------------------------
// The request bodies as the service expects them, byte for byte, with every value escaped.
QByteArray LogInRequest(const QString& user, const QString& password, const QString& language,
                        const QString& userAgent);
QByteArray SearchSubtitlesRequest(const QString& token, const QString& languages, const QString& movieHash,
                                  qint64 fileSize);
QByteArray LogOutRequest(const QString& token);

struct LogInAnswer {
  QString token;
  QString status;
  QString seconds = QStringLiteral("0");
  bool loggedIn = false;  // status is exactly "200 OK"
};
// An answer without token, status and seconds (or not XML at all) counts as a failed log-in
// with all three empty.
LogInAnswer ReadLogInAnswer(const QByteArray& body);

// One row of the result table cdssub.
struct OnlineSubtitle {
  bool Checked = false;
  QString IDSubtitle;
  QString MovieReleaseName;
  QString Language;  // LanguageName
  QString Provider;
  QString ZipDownloadLink;
  QString imdb;      // IDMovieImdb
  QString SubFileName;
  QString Language2; // SubLanguageID
};

struct SearchAnswer {
  bool hasResults = false;
  QList<OnlineSubtitle> rows;
  int checkedCount = 0;
};
// Rows whose SubLanguageID equals `firstLanguage` come pre-checked.
SearchAnswer ReadSearchAnswer(const QByteArray& body, const QString& firstLanguage);

// ---- Talking to the service --------------------------------------------------------------------
struct HttpResult {
  bool ok = false;
  QByteArray body;
  QString error;  // the network layer's reason when !ok
};

// Answers larger than this are refused (a search answer of a thousand results is under 1 MB).
inline constexpr qint64 kMaxAnswerBytes = 16 << 20;
// ZIP files larger than this are refused while they arrive.
inline constexpr qint64 kMaxZipBytes = 32 << 20;

// One synchronous POST of an XML-RPC body (runs a local event loop; needs a Qt application).
HttpResult PostXmlRpc(const OnlineEndpoint& endpoint, const QByteArray& body);
// The link a result's ZIP is fetched from: only http and https; an http link is upgraded to
// https when the service itself is reached over https. Invalid: empty URL and `why`.
QUrl DownloadUrl(const OnlineEndpoint& endpoint, const QString& link, QString* why = nullptr);
// Fetches `url` into memory, at most kMaxZipBytes.
HttpResult FetchFile(const OnlineEndpoint& endpoint, const QUrl& url);

// Log in anonymously, search by hash and size in `languages` ("hun,eng"), log out.
struct OnlineSearch {
  LogInAnswer login;
  SearchAnswer search;
  QString networkError;  // why the log-in request failed, empty when it got an answer
};
OnlineSearch SearchOnline(const OnlineEndpoint& endpoint, const QString& languages, const QString& movieHash,
                          qint64 fileSize);

}  // namespace tivra
