#pragma once
// Conversions of the inline markup for export targets: SubStation override blocks, HTML line
// breaks, XML escaping, and the split of a cue text into at most three lines.
#include <QString>

namespace tivra {

// "<i>" -> "{\i1}", "</i>" -> "{\i0}", "<b>" -> "{\b1}", "</b>" -> "{\b0}"; underline tags stay.
QString TagsToSsaV4(QString text);
// As TagsToSsaV4, and "<u>" -> "{\u1}", "</u>" -> "{\u0}".
QString TagsToSsaV4Plus(QString text);
// Every "|" becomes "<br />".
QString BreaksToHtml(QString text);
// "&", "<" and ">" as XML character references, so the text cannot break the document.
QString EscapeXmlText(const QString& text);

// The first three lines of a cue text; lines after the third are dropped. n is 0 for an empty
// text, otherwise the number of lines found (at most 3).
struct CueLines {
  QString line[3];
  int n = 0;
};
CueLines SplitCueLines(const QString& text);
// The same into `out`, writing into its strings' own buffers: an export splits every row's text
// into the same three strings, and reusing them saves an allocation per line and row.
void SplitCueLines(const QString& text, CueLines* out);
// L1, then sep + L2 when n >= 2, then sep + L3 when n = 3.
QString JoinCueLines(const CueLines& lines, const QString& separator);

}  // namespace tivra
