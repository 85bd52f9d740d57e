#include "formats/markup.h"

#include <QStringList>
#include <algorithm>
#include <utility>
#include <vector>

#include "model/cuemetrics.h"

namespace tivra {

namespace {

using Replacements = std::vector<std::pair<QString, QString>>;

// Each pass replaces the first occurrence of every tag in list order; passes repeat while
// anything was replaced, so the result is the same as replacing every occurrence.
QString ReplaceByPasses(QString text, const Replacements& pairs) {
  if (!text.contains(QLatin1Char('<'))) return text;  // every tag starts with "<"
  bool changed = true;
  while (changed) {
    changed = false;
    for (const auto& [tag, block] : pairs) {
      const qsizetype at = FindMarkup(text, tag);
      if (at >= 0) {
        text.replace(at, tag.size(), block);
        changed = true;
      }
    }
  }
  return text;
}

const Replacements& SsaV4() {
  static const Replacements r{{QStringLiteral("<i>"), QStringLiteral("{\\i1}")},
                              {QStringLiteral("</i>"), QStringLiteral("{\\i0}")},
                              {QStringLiteral("<b>"), QStringLiteral("{\\b1}")},
                              {QStringLiteral("</b>"), QStringLiteral("{\\b0}")}};
  return r;
}

}  // namespace

QString TagsToSsaV4(QString text) { return ReplaceByPasses(std::move(text), SsaV4()); }

QString TagsToSsaV4Plus(QString text) {
  static const Replacements r = [] {
    Replacements all = SsaV4();
    all.emplace_back(QStringLiteral("<u>"), QStringLiteral("{\\u1}"));
    all.emplace_back(QStringLiteral("</u>"), QStringLiteral("{\\u0}"));
    return all;
  }();
  return ReplaceByPasses(std::move(text), r);
}

QString BreaksToHtml(QString text) { return text.replace(QLatin1Char('|'), QStringLiteral("<br />")); }

QString EscapeXmlText(const QString& text) { return text.toHtmlEscaped().replace(QStringLiteral("&quot;"), QStringLiteral("\"")); }

CueLines SplitCueLines(const QString& text) {
  CueLines out;
  SplitCueLines(text, &out);
  return out;
}

void SplitCueLines(const QString& text, CueLines* out) {
  out->n = 0;
  for (QString& line : out->line) line.resize(0);  // lines the text does not have are empty
  if (text.isEmpty()) return;
  const QStringView v(text);
  qsizetype from = 0;
  while (out->n < 3) {
    const qsizetype bar = v.indexOf(QLatin1Char('|'), from);
    const QStringView piece = bar < 0 ? v.mid(from) : v.mid(from, bar - from);
    QString& line = out->line[out->n++];
    line.resize(piece.size());
    std::copy(piece.begin(), piece.end(), line.data());
    if (bar < 0) break;
    from = bar + 1;
  }
}

QString JoinCueLines(const CueLines& lines, const QString& separator) {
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
