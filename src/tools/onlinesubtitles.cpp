/*
 * Talks to the online subtitle service over XML-RPC: Online.ini supplies the endpoint URL and an
 * optional CA file, request bodies are fixed XML text with escaped values, and answers are read by
 * a small depth-limited parser into RpcValue trees from which the login and search results are
 * taken. Every HTTP exchange goes through Run, which blocks in a local event loop, enforces
 * certificate checks and a size cap, and returns the body only on success. SearchOnline calls
 * LogIn, then SearchSubtitles with the returned token, then LogOut, each as a separate POST.
 */
#include "tools/onlinesubtitles.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QSslConfiguration>
#include <QXmlStreamReader>
#include <vector>

namespace tivra {

QString DefaultOnlineEndpoint() { return QStringLiteral("https://api.opensubtitles.org/xml-rpc"); }

QString OnlineProviderName() { return QStringLiteral("OpenSubtitles.org"); }

QString OnlineServiceDomain(const QUrl& url) {
  const QString host = url.host();
  // Without a host, as for a URL that is not absolute, the whole URL text is used as the domain.
  return host.isEmpty() ? url.toString() : host;
}

bool IsUnencrypted(const QUrl& url) { return url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0; }

namespace {

const QLatin1String kEndpointKey("Endpoint=");
const QLatin1String kCaFileKey("CaFile=");

QString EndpointFile(const QString& folder) { return QDir(folder).filePath(QStringLiteral("Online.ini")); }

}  // namespace

OnlineEndpoint ReadOnlineEndpoint(const QString& configFolder) {
  OnlineEndpoint e;
  e.url = QUrl(DefaultOnlineEndpoint());
  QFile f(EndpointFile(configFolder));
  if (!f.open(QIODevice::ReadOnly)) return e;
  // A settings file is a few lines; anything larger is not ours.
  const QByteArray data = f.read(64 * 1024);
  // Lines are split on '\n' and trimmed, so files with "\r\n" endings read the same; a later line
  // overrides an earlier one.
  for (const QByteArray& raw : data.split('\n')) {
    const QString line = QString::fromUtf8(raw).trimmed();
    if (line.startsWith(kEndpointKey)) {
      const QUrl url(line.mid(kEndpointKey.size()), QUrl::StrictMode);
      const QString scheme = url.scheme().toLower();
      // An endpoint line that is not a valid strict URL with a host and an http or https scheme is
      // ignored, keeping the previous value.
      if (url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("https") || scheme == QLatin1String("http")))
        e.url = url;
    } else if (line.startsWith(kCaFileKey)) {
      // The CA path is not checked here; Run refuses the request when the file cannot be read.
      e.caFile = line.mid(kCaFileKey.size());
    }
  }
  return e;
}

bool WriteOnlineEndpoint(const QString& configFolder, const OnlineEndpoint& endpoint) {
  QDir().mkpath(configFolder);
  // QSaveFile writes to a temporary file and replaces Online.ini only on commit, so a failed write
  // leaves the old settings.
  QSaveFile f(EndpointFile(configFolder));
  if (!f.open(QIODevice::WriteOnly)) return false;
  f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  // Lines end in "\r\n"; the CaFile line is left out when there is no CA file, and the result is
  // whatever commit returns.
  QByteArray text = (kEndpointKey + endpoint.url.toString()).toUtf8() + "\r\n";
  if (!endpoint.caFile.isEmpty()) text += (kCaFileKey + endpoint.caFile).toUtf8() + "\r\n";
  f.write(text);
  return f.commit();
}

// ---- Requests ------------------------------------------------------------------------------------

namespace {

// Escaped for an XML text node. Characters XML 1.0 cannot carry at all are left out.
QByteArray Esc(const QString& value) {
  QString out;
  out.reserve(value.size());
  for (const QChar c : value) {
    const ushort u = c.unicode();
    // Control characters other than tab, LF and CR, and the noncharacters U+FFFE and U+FFFF, are
    // dropped; "a<b" becomes "a&lt;b".
    if (u < 0x20 && u != 0x09 && u != 0x0A && u != 0x0D) continue;
    if (u == 0xFFFE || u == 0xFFFF) continue;
    switch (u) {
      case '&': out += QLatin1String("&amp;"); break;
      case '<': out += QLatin1String("&lt;"); break;
      case '>': out += QLatin1String("&gt;"); break;
      case '"': out += QLatin1String("&quot;"); break;
      case '\'': out += QLatin1String("&apos;"); break;
      default: out += c;
    }
  }
  return out.toUtf8();
}

QByteArray StringParam(const QString& v) {
  return "    <param>      <value><string>" + Esc(v) + "</string></value>    </param>";
}

}  // namespace

QByteArray LogInRequest(const QString& user, const QString& password, const QString& language,
                        const QString& userAgent) {
  // The four string parameters are positional: user, password, language, user agent, in this
  // order.
  return "<?xml version=\"1.0\"?><methodCall>  <methodName>LogIn</methodName>  <params>" + StringParam(user) +
         StringParam(password) + StringParam(language) + StringParam(userAgent) + "  </params></methodCall>";
}

QByteArray SearchSubtitlesRequest(const QString& token, const QString& languages, const QString& movieHash,
                                  qint64 fileSize) {
  // One array holding one struct with the languages, the hash and the size; the size goes out as
  // integer digits inside <double>, e.g. 734003200.
  return "<?xml version=\"1.0\"?><methodCall>  <methodName>SearchSubtitles</methodName>  <params>" +
         StringParam(token) +
         "  <param>   <value>    <array>     <data>      <value>       <struct>        <member>         "
         "<name>sublanguageid</name>         <value><string>" +
         Esc(languages) +
         "</string>         </value>        </member>        <member>         <name>moviehash</name>         "
         "<value><string>" +
         Esc(movieHash) +
         "</string></value>        </member>        <member>         <name>moviebytesize</name>         "
         "<value><double>" +
         QByteArray::number(fileSize) +
         "</double></value>        </member>       </struct>      </value>     </data>    </array>   </value>  "
         "</param> </params></methodCall>";
}

QByteArray LogOutRequest(const QString& token) {
  return "<?xml version=\"1.0\"?><methodCall>  <methodName>LogOut</methodName>  <params>" + StringParam(token) +
         "  </params></methodCall>";
}

// ---- Answers -------------------------------------------------------------------------------------

namespace {

// One XML-RPC value. Scalars keep their text whatever their type: every field is read as text.
struct RpcValue {
  // Only the fields for `kind` are filled: text for a scalar, members for a struct, items for an
  // array.
  enum Kind { Scalar, Struct, Array } kind = Scalar;
  QString text;
  std::vector<std::pair<QString, RpcValue>> members;
  std::vector<RpcValue> items;

  // Members stay in document order, and a duplicate name finds the first of them.
  const RpcValue* Member(QStringView name) const {
    for (const auto& [n, v] : members)
      if (n == name) return &v;
    return nullptr;
  }
  QString MemberText(QStringView name) const {
    const RpcValue* v = Member(name);
    // A missing member and a struct or array member both give an empty string.
    return v && v->kind == Scalar ? v->text : QString();
  }
};

// Deeper nesting than this is no answer of the service: refuse it instead of recursing on.
constexpr int kMaxDepth = 32;

bool ReadValue(QXmlStreamReader& x, RpcValue& v, int depth);

bool ReadStruct(QXmlStreamReader& x, RpcValue& v, int depth) {
  v.kind = RpcValue::Struct;
  while (x.readNextStartElement()) {
    // Unknown children are skipped whole; a member without <name> is kept under an empty name.
    if (x.name() != QLatin1String("member")) {
      x.skipCurrentElement();
      continue;
    }
    QString name;
    RpcValue value;
    while (x.readNextStartElement()) {
      if (x.name() == QLatin1String("name")) {
        name = x.readElementText();
      } else if (x.name() == QLatin1String("value")) {
        // A nested value that fails ends the whole struct with false.
        if (!ReadValue(x, value, depth + 1)) return false;
      } else {
        x.skipCurrentElement();
      }
    }
    v.members.emplace_back(std::move(name), std::move(value));
  }
  return !x.hasError();
}

bool ReadArray(QXmlStreamReader& x, RpcValue& v, int depth) {
  v.kind = RpcValue::Array;
  while (x.readNextStartElement()) {
    // Values directly inside <data> become items in order; other elements are skipped.
    if (x.name() != QLatin1String("data")) {
      x.skipCurrentElement();
      continue;
    }
    while (x.readNextStartElement()) {
      if (x.name() != QLatin1String("value")) {
        x.skipCurrentElement();
        continue;
      }
      v.items.emplace_back();
      if (!ReadValue(x, v.items.back(), depth + 1)) return false;
    }
  }
  return !x.hasError();
}

// Called at the start of <value>; returns at its end.
bool ReadValue(QXmlStreamReader& x, RpcValue& v, int depth) {
  // Each struct or array level adds one, so depths 0 to 32 are read; raising the error also makes
  // the reader report hasError to ReadResponse.
  if (depth > kMaxDepth) {
    x.raiseError(QStringLiteral("nesting too deep"));
    return false;
  }
  // <value>abc</value> yields "abc"; once a type element was read, the whitespace around it is not
  // the value.
  QString bare;  // a value without a type element is a string
  bool typed = false;
  while (!x.atEnd()) {
    switch (x.readNext()) {
      case QXmlStreamReader::StartElement:
        if (x.name() == QLatin1String("struct")) {
          if (!ReadStruct(x, v, depth)) return false;
        } else if (x.name() == QLatin1String("array")) {
          if (!ReadArray(x, v, depth)) return false;
        } else {
          v.kind = RpcValue::Scalar;
          // Any other type element is a scalar whose text is taken as is, child elements skipped,
          // so <int>, <boolean> and <double> all arrive as text.
          v.text = x.readElementText(QXmlStreamReader::SkipChildElements);
        }
        typed = true;
        break;
      case QXmlStreamReader::Characters:
        bare += x.text();
        break;
      case QXmlStreamReader::EndElement:
        if (!typed) v.text = bare;
        return true;
      default:
        break;
    }
  }
  return false;
}

// The first parameter of a method response; false for a fault, a malformed or a foreign answer.
bool ReadResponse(const QByteArray& body, RpcValue& out) {
  // An empty body and one above kMaxAnswerBytes are refused before parsing.
  if (body.isEmpty() || body.size() > kMaxAnswerBytes) return false;
  QXmlStreamReader x(body);
  // The root must be <methodResponse>; a <fault> is skipped below, so it leaves `found` false.
  if (!x.readNextStartElement() || x.name() != QLatin1String("methodResponse")) return false;
  bool found = false;
  while (x.readNextStartElement()) {
    if (x.name() != QLatin1String("params")) {  // <fault> and anything else
      x.skipCurrentElement();
      continue;
    }
    while (x.readNextStartElement()) {
      // Only the first <value> of the first <param> is read; later params are skipped.
      if (x.name() != QLatin1String("param") || found) {
        x.skipCurrentElement();
        continue;
      }
      while (x.readNextStartElement()) {
        if (x.name() == QLatin1String("value") && !found) {
          if (!ReadValue(x, out, 0)) return false;
          found = true;
        } else {
          x.skipCurrentElement();
        }
      }
    }
  }
  // Reading to the end catches an answer cut short or with trailing garbage.
  while (!x.atEnd()) x.readNext();
  return found && !x.hasError();
}

}  // namespace

LogInAnswer ReadLogInAnswer(const QByteArray& body) {
  LogInAnswer a;
  RpcValue v;
  // On any failure the answer comes back default-constructed.
  if (!ReadResponse(body, v) || v.kind != RpcValue::Struct) return a;
  const RpcValue* token = v.Member(u"token");
  const RpcValue* status = v.Member(u"status");
  const RpcValue* seconds = v.Member(u"seconds");
  // All three members must be present, though any of them may be a non-scalar and then reads as
  // empty.
  if (!token || !status || !seconds) return a;
  a.token = v.MemberText(u"token");
  a.status = v.MemberText(u"status");
  a.seconds = v.MemberText(u"seconds");
  // Only the exact status "200 OK" counts as logged in.
  a.loggedIn = a.status == QLatin1String("200 OK");
  return a;
}

SearchAnswer ReadSearchAnswer(const QByteArray& body, const QString& firstLanguage) {
  SearchAnswer a;
  RpcValue v;
  if (!ReadResponse(body, v) || v.kind != RpcValue::Struct) return a;
  const RpcValue* data = v.Member(u"data");
  if (!data || data->kind != RpcValue::Array) return a;
  const QString provider = OnlineProviderName();
  for (const RpcValue& item : data->items) {
    // Items without a MatchedBy member are left out.
    if (item.kind != RpcValue::Struct || !item.Member(u"MatchedBy")) continue;
    OnlineSubtitle s;
    s.SubFileName = item.MemberText(u"SubFileName");
    s.IDSubtitle = item.MemberText(u"IDSubtitle");
    s.Language2 = item.MemberText(u"SubLanguageID");
    s.MovieReleaseName = item.MemberText(u"MovieReleaseName");
    s.imdb = item.MemberText(u"IDMovieImdb");
    s.Language = item.MemberText(u"LanguageName");
    s.ZipDownloadLink = item.MemberText(u"ZipDownloadLink");
    s.Provider = provider;
    // Rows in the first requested language start checked and are counted, e.g. "hun" from
    // "hun,eng".
    if (s.Language2 == firstLanguage) {
      s.Checked = true;
      ++a.checkedCount;
    }
    a.rows.append(s);
  }
  a.hasResults = !a.rows.isEmpty();
  return a;
}

// ---- HTTP ----------------------------------------------------------------------------------------

namespace {

HttpResult Run(const OnlineEndpoint& endpoint, QNetworkRequest request, const QByteArray* postBody, qint64 cap) {
  HttpResult r;
  QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
  // Peer verification is forced whatever the defaults say; a CA file adds to the default
  // certificates rather than replacing them.
  tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
  if (!endpoint.caFile.isEmpty()) {
    if (!tls.addCaCertificates(endpoint.caFile, QSsl::Pem)) {
      r.error = QStringLiteral("cannot read the certificate file ") + endpoint.caFile;
      return r;
    }
  }
  request.setSslConfiguration(tls);
  // Redirects may not go from https to http and stop after five; HTTP/2 is disabled and the
  // transfer timeout comes from the endpoint.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setMaximumRedirectsAllowed(5);
  request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
  request.setTransferTimeout(endpoint.timeoutMs);

  QNetworkAccessManager manager;
  QNetworkReply* reply = postBody ? manager.post(request, *postBody) : manager.get(request);
  // The local event loop blocks the caller until the reply finishes, so Run is synchronous.
  QEventLoop loop;
  bool tooLarge = false;
  QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [&](qint64 received, qint64 total) {
    // Aborting as soon as the received count or the announced total exceeds the cap stops an
    // oversized answer early; an unknown total is -1 and never triggers it.
    if (received > cap || total > cap) {
      tooLarge = true;
      reply->abort();
    }
  });
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  loop.exec();
  if (tooLarge) {
    r.error = QStringLiteral("the answer is larger than %1 bytes").arg(cap);
  } else if (reply->error() != QNetworkReply::NoError) {
    r.error = reply->errorString();
  } else {
    r.body = reply->readAll();
    // The size is checked once more on the body actually read.
    r.ok = r.body.size() <= cap;
    if (!r.ok) r.error = QStringLiteral("the answer is larger than %1 bytes").arg(cap);
  }
  if (!r.ok) r.body.clear();
  delete reply;
  return r;
}

}  // namespace

HttpResult PostXmlRpc(const OnlineEndpoint& endpoint, const QByteArray& body) {
  QNetworkRequest request(endpoint.url);
  // Fixed headers for the XML-RPC call: a text/xml body and a constant user agent; answers are
  // capped at kMaxAnswerBytes.
  request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/xml"));
  request.setRawHeader("Accept", "*/*");
  request.setRawHeader("Connection", "Keep-Alive");
  request.setHeader(QNetworkRequest::UserAgentHeader, QByteArrayLiteral("XMLRPC++ 0.7"));
  return Run(endpoint, request, &body, kMaxAnswerBytes);
}

QUrl DownloadUrl(const OnlineEndpoint& endpoint, const QString& link, QString* why) {
  QUrl url(link.trimmed(), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
    if (why) *why = QStringLiteral("not a web link");
    return QUrl();
  }
  if (scheme == QLatin1String("http") && !IsUnencrypted(endpoint.url)) {
    url.setScheme(QStringLiteral("https"));
    if (url.port() == 80) url.setPort(-1);
  }
  return url;
}

HttpResult FetchFile(const OnlineEndpoint& endpoint, const QUrl& url) {
  QNetworkRequest request(url);
  request.setHeader(QNetworkRequest::UserAgentHeader, QByteArrayLiteral("XMLRPC++ 0.7"));
  return Run(endpoint, request, nullptr, kMaxZipBytes);
}

OnlineSearch SearchOnline(const OnlineEndpoint& endpoint, const QString& languages, const QString& movieHash,
                          qint64 fileSize) {
  OnlineSearch s;
  // Logs in anonymously, with empty user and password and English as the interface language.
  const HttpResult login = PostXmlRpc(endpoint, LogInRequest(QString(), QString(), QStringLiteral("eng"),
                                                             QStringLiteral("tivraapp")));
  // A network error is kept in networkError; the emptied body then fails ReadResponse, so the
  // login answer stays default-constructed.
  if (!login.ok) s.networkError = login.error;
  s.login = ReadLogInAnswer(login.body);
  if (!s.login.loggedIn) return s;
  const HttpResult found = PostXmlRpc(endpoint, SearchSubtitlesRequest(s.login.token, languages, movieHash, fileSize));
  // LogOut is sent whatever the search gave, and its answer is not read.
  PostXmlRpc(endpoint, LogOutRequest(s.login.token));
  // The first code of the comma-separated list decides which rows start checked.
  s.search = ReadSearchAnswer(found.body, languages.section(QLatin1Char(','), 0, 0));
  return s;
}

}  // namespace tivra
