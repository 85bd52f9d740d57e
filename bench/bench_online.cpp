// Reading a search answer of the online subtitle service. With TIVRA_BENCH_ANSWER set, the
// answer is read from that file (online_vs_python.sh passes the one Python's reader is timed on);
// otherwise a 1 000-result answer is built here.
#include <QFile>
#include <benchmark/benchmark.h>

#include "tools/onlinesubtitles.h"

namespace {

// Builds an XML-RPC answer whose "data" array holds 1000 result structs, each with eight string
// members. Odd i gets "hun"/"Hungarian" and even i gets "eng"/"English". The numbers run 3000 to
// 3999; for example, i = 1 gives IDSubtitle "3001" and SubFileName "Movie.Name.2009.3001.srt".
QByteArray BuiltAnswer() {
  QByteArray body = "<?xml version='1.0'?>\n<methodResponse>\n<params>\n<param>\n<value><struct>\n"
                    "<member>\n<name>status</name>\n<value><string>200 OK</string></value>\n</member>\n"
                    "<member>\n<name>data</name>\n<value><array><data>\n";
  auto member = [](const char* name, const QByteArray& v) {
    return QByteArray("<member>\n<name>") + name + "</name>\n<value><string>" + v + "</string></value>\n</member>\n";
  };
  for (int i = 0; i < 1000; ++i) {
    const QByteArray n = QByteArray::number(3000 + i);
    body += "<value><struct>\n" + member("MatchedBy", "moviehash") + member("SubFileName", "Movie.Name.2009." + n + ".srt") +
            member("IDSubtitle", n) + member("SubLanguageID", i % 2 ? "hun" : "eng") +
            member("MovieReleaseName", "Movie.Name.2009.720p.BluRay.x264-GROUP") + member("IDMovieImdb", "1234567") +
            member("LanguageName", i % 2 ? "Hungarian" : "English") +
            member("ZipDownloadLink", "https://dl.example.org/download/sub/" + n) + "</struct></value>\n";
  }
  // Closes the array, the "data" member, the outer struct, param, params and methodResponse, in
  // the reverse order of opening.
  return body + "</data></array></value>\n</member>\n</struct></value>\n</param>\n</params>\n</methodResponse>\n";
}

QByteArray Answer() {
  const QByteArray path = qgetenv("TIVRA_BENCH_ANSWER");
  QFile f(QString::fromLocal8Bit(path));
  // The file is used only when the variable is set and the file opens. Otherwise the built answer
  // is used without notice, so the row check below is what shows a wrong path.
  if (!path.isEmpty() && f.open(QIODevice::ReadOnly)) return f.readAll();
  return BuiltAnswer();
}

void BM_ReadSearchAnswer(benchmark::State& state) {
  // The answer is read once, before the timed loop, so only ReadSearchAnswer is measured.
  const QByteArray body = Answer();
  qsizetype rows = 0;
  for (auto _ : state) {
    const tivra::SearchAnswer a = tivra::ReadSearchAnswer(body, QStringLiteral("hun"));
    rows = a.rows.size();
    benchmark::DoNotOptimize(a.rows.constData());
  }
  if (rows != 1000) state.SkipWithError("the answer did not give 1000 rows");
  // Iterations times the answer size, so the report shows bytes per second.
  state.SetBytesProcessed(int64_t(state.iterations()) * body.size());
}
BENCHMARK(BM_ReadSearchAnswer)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
