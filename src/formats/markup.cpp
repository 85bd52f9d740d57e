/*
 * Converts cue text for export targets: inline tags become SubStation override blocks, "|" breaks
 * become HTML breaks, text gets XML escaping, and a text splits into at most three lines and joins
 * back. ReplaceTags does the tag work for both SubStation variants from a shared list, and the
 * underline variant extends that list once into its own static copy.
 */
#include "formats/markup.h"

#include <QStringList>
#include <algorithm>
#include <utility>
#include <vector>

#include "model/charscan.h"
#include "model/cuemetrics.h"

namespace tivra {

namespace {

using Replacements = std::vector<std::pair<QString, QString>>;

// Every occurrence of every tag is replaced by its block, in one pass from left to right. No
// block contains a "<", so a replacement never makes a new tag, and no tag of a list begins
// another: this is what replacing first occurrences until none is left gives.
QString ReplaceTags(const QString& text, const Replacements& pairs) {
  const char16_t* p = QStringView(text).utf16();
  const qsizetype n = text.size();
  // FindAnyOf returns n when no "<" is left, so a text without tags comes back unchanged and
  // nothing is copied.
  qsizetype at = FindAnyOf(p, 0, n, u'<', u'<', u'<');
  if (at == n) return text;
  QString out;
  out.reserve(n + 16);
  qsizetype done = 0;
  for (; at < n; at = FindAnyOf(p, at + 1, n, u'<', u'<', u'<')) {
    const QStringView rest = QStringView(text).mid(at);
    for (const auto& [tag, block] : pairs) {
      if (!rest.startsWith(tag)) continue;
      out.append(QStringView(text).mid(done, at - done));
      out.append(block);
      done = at + tag.size();
      // The next search starts at done, past the replaced tag. For example, "<i>a</i>" copies
      // "{\i1}", then "a", then "{\i0}", and finally appends the empty tail after the loop.
      at = done - 1;
      break;
    }
  }
  out.append(QStringView(text).mid(done));
  return out;
}

const Replacements& SsaV4() {
  static const Replacements r{{QStringLiteral("<i>"), QStringLiteral("{\\i1}")},
                              {QStringLiteral("</i>"), QStringLiteral("{\\i0}")},
                              {QStringLiteral("<b>"), QStringLiteral("{\\b1}")},
                              {QStringLiteral("</b>"), QStringLiteral("{\\b0}")}};
  return r;
}

}  // namespace

QString TagsToSsaV4(QString text) { return ReplaceTags(text, SsaV4()); }

QString TagsToSsaV4Plus(QString text) {
  static const Replacements r = [] {
    Replacements all = SsaV4();
    all.emplace_back(QStringLiteral("<u>"), QStringLiteral("{\\u1}"));
    all.emplace_back(QStringLiteral("</u>"), QStringLiteral("{\\u0}"));
    return all;
  }();
  return ReplaceTags(text, r);
}

QString BreaksToHtml(QString text) { return text.replace(QLatin1Char('|'), QStringLiteral("<br />")); }

// toHtmlEscaped also turns quotes into "&quot;", and this puts them back. A literal "&quot;" in
// the input was already escaped to "&amp;quot;", so it is not touched.
QString EscapeXmlText(const QString& text) { return text.toHtmlEscaped().replace(QStringLiteral("&quot;"), QStringLiteral("\"")); }

CueLines SplitCueLines(const QString& text) {
  CueLines out;
  SplitCueLines(text, &out);
  return out;
}

void SplitCueLines(const QString& text, CueLines* out) {
  out->n = 0;
  for (QString& line : out->line)
    if (!line.isEmpty()) line.resize(0);  // lines the text does not have are empty
  if (text.isEmpty()) return;
  const char16_t* p = QStringView(text).utf16();
  const qsizetype n = text.size();
  qsizetype from = 0;
  // For example, "a|b|c|d" gives n = 3 with "a", "b" and "c". "a|" gives n = 2 with "a" and an
  // empty second line, because the search after the bar finds the end.
  while (out->n < 3) {
    const qsizetype bar = FindAnyOf(p, from, n, u'|', u'|', u'|');
    QString& line = out->line[out->n++];
    line.resize(bar - from);
    std::copy(p + from, p + bar, reinterpret_cast<char16_t*>(line.data()));
    if (bar == n) break;
    from = bar + 1;
  }
}

QString JoinCueLines(const CueLines& lines, const QString& separator) {
  // The exact length is counted first so the reserve covers the whole result. When n is 0, only
  // the empty first line is appended.
  qsizetype size = lines.line[0].size();
  for (int i = 1; i < lines.n; ++i) size += separator.size() + lines.line[i].size();
  QString out;
  out.reserve(size);
  out += lines.line[0];
  for (int i = 1; i < lines.n; ++i) {
    out += separator;
    out += lines.line[i];
  }
  return out;
}

}  // namespace tivra
