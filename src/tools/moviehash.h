#pragma once
// The movie hash the online subtitle service identifies a video by: the file size plus the first
// and the last 64 KiB of the file read as little-endian 64-bit words, all modulo 2^64. It reads
// 128 KiB whatever the size of the file, so it is cheap to take at every video opening.
#include <QString>

namespace tivra {

inline constexpr qint64 kMovieHashBlock = 65536;

struct MovieHashResult {
  bool ok = false;
  qint64 fileSize = 0;  // 0 unless ok: a file too small to hash has no size for the service either
  quint64 hash = 0;
  QString text;         // 16 upper-case hexadecimal digits; empty unless ok
  QString error;        // why there is no hash (missing, unreadable, too small)
};

MovieHashResult MovieHash(const QString& path);

}  // namespace tivra
