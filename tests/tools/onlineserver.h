#pragma once
// Starts the local stand-in of the online subtitle service (online_server.py) for one test
// program and stops it at the end: HTTPS on 127.0.0.1 with a certificate made at start.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "tools/onlinesubtitles.h"

namespace tivra::testing {

class OnlineServer {
 public:
  // `extra`: more arguments for the script (e.g. "--big" FILE).
  bool Start(const QStringList& extra = {}) {
    process_.setProgram(QStringLiteral("python3"));
    process_.setArguments(QStringList{QStringLiteral(TIVRA_ONLINE_SERVER), dir_.path()} + extra);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start();
    if (!process_.waitForStarted(10000)) return false;
    QByteArray line;
    while (!line.contains('\n')) {
      if (!process_.waitForReadyRead(60000)) return false;
      line += process_.readAllStandardOutput();
    }
    if (!line.startsWith("PORT ")) return false;
    port_ = line.mid(5).trimmed().toInt();
    return port_ > 0;
  }
  ~OnlineServer() {
    process_.closeWriteChannel();
    if (!process_.waitForFinished(5000)) process_.kill();
    process_.waitForFinished(2000);
  }
  // The endpoint with the test certificate trusted; `mode` picks a misbehaving log-in.
  OnlineEndpoint Endpoint(const QString& mode = QString(), bool trustCertificate = true) const {
    OnlineEndpoint e;
    e.url = QUrl(QStringLiteral("https://127.0.0.1:%1/%2xml-rpc").arg(port_).arg(mode.isEmpty() ? QString() : mode + QLatin1Char('/')));
    if (trustCertificate) e.caFile = CertFile();
    e.timeoutMs = 10000;
    return e;
  }
  QString CertFile() const { return dir_.filePath(QStringLiteral("cert.pem")); }
  QString RequestLog() const { return dir_.filePath(QStringLiteral("requests.log")); }
  int port() const { return port_; }

 private:
  QTemporaryDir dir_;
  QProcess process_;
  int port_ = 0;
};

}  // namespace tivra::testing
