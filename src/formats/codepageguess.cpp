#include "formats/codepageguess.h"

#include <uchardet/uchardet.h>

#include <cstring>
#include <memory>

namespace tivra {

namespace {

// Bytes of lines with letters above ASCII given to the detector: a few hundred subtitle lines,
// plenty for its letter statistics. The detector reads a few megabytes a second, so a larger
// sample would make the guess a noticeable part of opening a large file.
constexpr qsizetype kSample = 16 * 1024;

// The detector's name for a page (it answers in upper case) as one of the four, or empty.
QString Choose(const char* detected) {
  const QByteArray d = QByteArray(detected ? detected : "").toUpper();
  // Close relatives count as the page of their family: a short text may fit several of them, and
  // the user gets the choice to reopen anyway.
  if (d == "WINDOWS-1250" || d == "IBM852" || d == "MAC-CENTRALEUROPE") return QStringLiteral("windows-1250");
  if (d == "ISO-8859-2") return QStringLiteral("ISO-8859-2");
  if (d == "WINDOWS-1252") return QStringLiteral("windows-1252");
  if (d == "ISO-8859-1" || d == "ISO-8859-15") return QStringLiteral("ISO-8859-1");
  return QString();
}

// Eight bytes at a time: most lines of most files are plain ASCII.
bool HasHighByte(const char* p, qsizetype n) {
  qsizetype i = 0;
  for (; i + 8 <= n; i += 8) {
    quint64 word;
    std::memcpy(&word, p + i, 8);
    if (word & 0x8080808080808080ULL) return true;
  }
  for (; i < n; ++i)
    if (static_cast<unsigned char>(p[i]) >= 0x80) return true;
  return false;
}

}  // namespace

const QStringList& GuessableCodePages() {
  static const QStringList pages{QStringLiteral("windows-1250"), QStringLiteral("windows-1252"),
                                 QStringLiteral("ISO-8859-2"), QStringLiteral("ISO-8859-1")};
  return pages;
}

QString GuessCodePage(QByteArrayView bytes) {
  const char* p = bytes.data();
  const qsizetype n = bytes.size();
  std::unique_ptr<struct uchardet, decltype(&uchardet_delete)> detector(uchardet_new(), uchardet_delete);
  if (!detector) return QString();
  qsizetype given = 0;
  bool c1 = false;  // bytes 80-9F, which the ISO pages keep for control codes and no text uses
  for (qsizetype start = 0; start < n && given < kSample;) {
    const void* nl = std::memchr(p + start, '\n', size_t(n - start));
    const qsizetype end = nl ? static_cast<const char*>(nl) - p + 1 : n;
    if (HasHighByte(p + start, end - start)) {
      uchardet_handle_data(detector.get(), p + start, size_t(end - start));
      for (qsizetype i = start; i < end && !c1; ++i) c1 = (static_cast<unsigned char>(p[i]) & 0xE0) == 0x80;
      given += end - start;
    }
    start = end;
  }
  if (given == 0) return QString();
  uchardet_data_end(detector.get());
  const QString page = Choose(uchardet_get_charset(detector.get()));
  // Quotes, dashes and the euro sign of a Windows file put the text in the Windows page of the
  // same family.
  if (c1 && page == QLatin1String("ISO-8859-1")) return QStringLiteral("windows-1252");
  if (c1 && page == QLatin1String("ISO-8859-2")) return QStringLiteral("windows-1250");
  return page;
}

}  // namespace tivra
