/*
 * Computes the movie hash of a file while reading only its first and last kMovieHashBlock bytes;
 * each failure returns early with `error` set, leaving `ok`, size, hash and text at their
 * defaults.
 */
#include "tools/moviehash.h"

#include <QFile>
#include <QtEndian>

namespace tivra {

namespace {

quint64 SumWords(const QByteArray& block) {
  quint64 sum = 0;
  const char* p = block.constData();
  // Sums the block as 8-byte little-endian words; quint64 addition wraps, which gives the sum
  // modulo 2^64.
  for (qsizetype i = 0; i + 8 <= block.size(); i += 8) sum += qFromLittleEndian<quint64>(p + i);
  return sum;
}

}  // namespace

MovieHashResult MovieHash(const QString& path) {
  MovieHashResult r;
  QFile file(path);
  if (!file.exists()) {
    r.error = QStringLiteral("file not found: ") + path;
    return r;
  }
  if (!file.open(QIODevice::ReadOnly)) {
    r.error = QStringLiteral("cannot read ") + path + QStringLiteral(": ") + file.errorString();
    return r;
  }
  const qint64 size = file.size();
  if (size < kMovieHashBlock) {
    r.error = QStringLiteral("file too small to hash (%1 bytes, at least %2 needed): ").arg(size).arg(kMovieHashBlock) + path;
    return r;
  }
  const QByteArray head = file.read(kMovieHashBlock);
  // A file of exactly kMovieHashBlock bytes passes the size test, and then head and tail are the
  // same bytes read twice.
  const bool seeked = file.seek(size - kMovieHashBlock);
  const QByteArray tail = seeked ? file.read(kMovieHashBlock) : QByteArray();
  if (head.size() != kMovieHashBlock || tail.size() != kMovieHashBlock) {
    r.error = QStringLiteral("cannot read ") + path + QStringLiteral(": ") + file.errorString();
    return r;
  }
  r.hash = quint64(size) + SumWords(head) + SumWords(tail);
  r.fileSize = size;
  r.text = QStringLiteral("%1").arg(r.hash, 16, 16, QLatin1Char('0')).toUpper();
  r.ok = true;
  return r;
}

}  // namespace tivra
