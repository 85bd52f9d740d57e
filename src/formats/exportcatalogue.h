#pragma once
// The Save-As catalogue: 46 subtitle formats of authoring tools, players and caption systems, and
// WebVTT after them.
// Each entry has its name (the key of the export), the extension the browser appends, a time
// notation, a text preparation, and its header, per-cue layout and footer.
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "formats/saving.h"
#include "model/document.h"

namespace tivra {

struct ExportFormat {
  QString name;
  QString extension;  // with its dot
};

// The catalogue in list order.
const QList<ExportFormat>& ExportCatalogue();
// Index into the catalogue, -1 for an unknown name (exact, case-sensitive).
int FindExportFormat(const QString& name);
// The encoding a format always writes ("ANSI", or "UTF" for DFXP and WebVTT); empty for "SubRip", which is
// the ordinary save with its choice of encoding, and for an unknown name.
QString ExportFixedEncoding(const QString& name);
// "Adobe Encore DVD (*.txt)|*.txt"
QString ExportFilter(const ExportFormat& format);

inline const QString kSubRipFormat = QStringLiteral("SubRip");
inline const QString kDfxpFormat = QStringLiteral("DFXP (Netflix)");
inline const QString kWebVttFormat = QStringLiteral("WebVTT");

// Time notations of the catalogue, built from a time text hh:mm:ss,mmm.
enum class TimeNotation { A, B, C, D, D1, E, F, G, H, I, J, K, L, M, N, O, P };
QString FormatTime(const QString& timeText, TimeNotation notation);

struct ExportOptions {
  QDate today = QDate::currentDate();  // the date in the header of "Karaoke Lyrics VKT"
  // Tables with at least this many rows are exported in two halves on two threads.
  int splitFrom = 1 << 14;
};

struct ExportResult {
  QByteArray bytes;
  QStringList lost;  // characters the "ANSI" code page could not hold
};

// The file of a catalogue format (any entry but "SubRip") for the main text. Rows with an empty
// text or an empty time are left out. In frame mode the frame values are turned into time texts
// with the document's frame rate.
ExportResult BuildExport(const SubtitleDocument& doc, const QString& formatName,
                         const ExportOptions& options = ExportOptions());
// The export written atomically to `path` as it is made; false (with the reason) when the file
// could not be written. A table without rows is not exported: false, and `path` is not touched. `lost` gets the characters the "ANSI" code page could not hold.
bool WriteExport(const SubtitleDocument& doc, const QString& formatName, const QString& path,
                 QStringList* lost = nullptr, QString* error = nullptr,
                 const ExportOptions& options = ExportOptions());

// The export as the editor runs it: "SubRip" is the ordinary save; every other format asks the
// browser for a name, writes the file atomically and keeps the exported file's name as the
// subtitle's file name. False when cancelled or when the write failed (the write-protection
// message is shown then).
bool ExportSubtitle(SubtitleDocument& doc, const QString& formatName, SaveEnv& env,
                    const ExportOptions& options = ExportOptions());

}  // namespace tivra
