#include "formats/markup.h"

#include <QStringList>
#include <utility>
#include <vector>

namespace tivra {

namespace {

using Replacements = std::vector<std::pair<QString, QString>>;

// First position of `tag` (which starts with "<") in `text`, or -1. A scan for "<" followed by a
// comparison is much cheaper than a general string search on a short cue text.
qsizetype FirstTag(const QString& text, const QString& tag) {
  const QStringView v(text);
  for (qsizetype at = v.indexOf(tag.front()); at >= 0; at = v.indexOf(tag.front(), at + 1)) {
    if (v.size() - at >= tag.size() && v.mid(at, tag.size()) == QStringView(tag)) return at;
  }
  return -1;
}

// Each pass replaces the first occurrence of every tag in list order; passes repeat while
// anything was replaced, so the result is the same as replacing every occurrence.
QString ReplaceByPasses(QString text, const Replacements& pairs) {
  if (!text.contains(QLatin1Char('<'))) return text;  // every tag starts with "<"
  bool changed = true;
  while (changed) {
    changed = false;
    for (const auto& [tag, block] : pairs) {
      const qsizetype at = FirstTag(text, tag);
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
  if (text.isEmpty()) return out;
  qsizetype from = 0;
  while (out.n < 3) {
    const qsizetype bar = text.indexOf(QLatin1Char('|'), from);
    if (bar < 0) {
      out.line[out.n++] = text.mid(from);
      break;
    }
    out.line[out.n++] = text.mid(from, bar - from);
    from = bar + 1;
  }
  return out;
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
