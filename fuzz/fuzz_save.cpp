// Reads arbitrary bytes through the load path and writes what was read back out: the SubRip and
// MicroDVD saves in the three encodings and one export of the catalogue, picked by the second
// byte. The writers take every table a load can produce, so their block encoders and layouts
// meet texts no test thought of. The first byte picks option switches as in fuzz_load.
#include <QByteArray>
#include <cstdint>
#include <cstdlib>

#include "formats/exportcatalogue.h"
#include "formats/saving.h"
#include "formats/subtitleload.h"
#include "formats/textencoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint8_t flags = data[0];
  const int format = data[1] % tivra::ExportCatalogue().size();
  tivra::SubtitleDocument doc;
  doc.options.MImax2 = flags & 1;
  doc.options.MIUresNe = flags & 2;
  if (flags & 32) doc.options.ansiCodePage = QStringLiteral("windows-1252");
  tivra::Messages& messages = tivra::MessagesOrSilent(nullptr);
  tivra::ReadSubtitleBytes(doc, QByteArray(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2)),
                           tivra::LoadSettings{}, &messages, nullptr);
  for (const QString& encoding : {tivra::kAnsi, tivra::kUnicode, tivra::kUtf}) {
    const tivra::SrtBuildResult srt = tivra::BuildSrt(doc, tivra::SubtitleSlot::Main, encoding, false);
    // The "Unicode" and "UTF" files start with their header whatever the table holds.
    if (encoding == tivra::kUnicode && !srt.bytes.startsWith(tivra::kUnicodeHeader)) std::abort();
    if (encoding == tivra::kUtf && !srt.bytes.startsWith(tivra::kUtf8Bom)) std::abort();
    tivra::BuildMicroDvd(doc, tivra::SubtitleSlot::Main, encoding);
  }
  const tivra::ExportResult exported = tivra::BuildExport(doc, tivra::ExportCatalogue()[format].name);
  // A character listed as lost was written as "?", so a file with losses has one.
  if (!exported.lost.isEmpty() && !exported.bytes.contains('?')) std::abort();
  return 0;
}
