// Feeds arbitrary bytes through the whole load path: encoding and format detection, the line
// repairs, every reader and the load-time deletions. The first byte picks the option switches,
// so the fuzzer also reaches the branches they guard.
#include <QByteArray>
#include <cstdint>
#include <cstdlib>

#include "formats/saving.h"
#include "formats/subtitleload.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t flags = data[0];
  tivra::SubtitleDocument doc;
  doc.options.MImax2 = flags & 1;
  doc.options.MIszokoz = flags & 2;
  doc.options.MIuressortorles = flags & 4;
  doc.options.MIkettocsillag = flags & 8;
  doc.options.MIkottajel = flags & 16;
  if (flags & 32) doc.options.ansiCodePage = QStringLiteral("windows-1252");
  doc.options.MIkodlap = flags & 64;
  tivra::Messages& messages = tivra::MessagesOrSilent(nullptr);
  const tivra::LoadResult r = tivra::ReadSubtitleBytes(
      doc, QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)), tivra::LoadSettings{}, &messages,
      nullptr);
  // What the rest of the editor relies on after any load.
  if (!doc.showHide.Stale() && doc.showHide.Size() != doc.rowCount() + 1) std::abort();
  if (r.formatCode.isEmpty() && doc.rowCount() != 0) std::abort();
  if (r.problems != !doc.LBhiba.isEmpty()) std::abort();
  return 0;
}
