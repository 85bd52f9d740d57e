#include "formats/tagremoval.h"

namespace tivra {

namespace {

const QString kFontClose = QStringLiteral("</font>");
const QString kTagEnd = QStringLiteral("\">");

// One pass removes the first occurrence of each tag in list order; passes repeat while a pass
// removed something, so tags that only form after an earlier removal go as well.
QString RemoveByPasses(QString text, const QStringList& tags) {
  if (!text.contains(QLatin1Char('<'))) return text;  // every tag starts with "<"
  bool removed = true;
  while (removed) {
    removed = false;
    for (const QString& tag : tags) {
      const int at = text.indexOf(tag);
      if (at >= 0) {
        text.remove(at, tag.size());
        removed = true;
      }
    }
  }
  return text;
}

// Removes the attribute that starts at `at` (name="value") and the one blank next to it, so
// the remaining tag keeps its "<font name=" form. False when the value has no closing quote.
bool RemoveAttribute(QString& text, int at, int nameLength) {
  const int valueStart = at + nameLength + 1;  // after name=
  if (valueStart >= text.size() || text[valueStart] != QLatin1Char('"')) return false;
  const int valueEnd = text.indexOf(QLatin1Char('"'), valueStart + 1);
  if (valueEnd < 0) return false;
  int from = at;
  int to = valueEnd + 1;
  if (to < text.size() && text[to] == QLatin1Char(' ')) ++to;  // "<font color=.. face=..>"
  else if (from > 0 && text[from - 1] == QLatin1Char(' ')) --from;  // "<font face=.. color=..>"
  text.remove(from, to - from);
  return true;
}

QString RemoveFontAttribute(QString text, const QString& own, const QString& other) {
  const QString open = QStringLiteral("<font ") + own + QLatin1Char('=');
  const QString otherAttribute = QLatin1Char(' ') + other + QLatin1Char('=');
  for (;;) {
    const int p = text.indexOf(open);
    if (p < 0) break;
    const int q = text.indexOf(kTagEnd, p);
    if (q < 0) break;  // an unfinished tag is left as it is
    const int tagLength = q + kTagEnd.size() - p;
    if (QStringView(text).mid(p, tagLength).contains(otherAttribute)) {
      // The tag also carries the other attribute: only this attribute goes, the tag and its
      // "</font>" stay for the other one.
      if (!RemoveAttribute(text, p + 6, own.size())) break;
    } else {
      text.remove(p, tagLength);
      const int close = text.indexOf(kFontClose, p);
      if (close >= 0) text.remove(close, kFontClose.size());
    }
  }
  // Tags that start with the other attribute lose this one.
  const QString otherOpen = QStringLiteral("<font ") + other + QLatin1Char('=');
  const QString ownAttribute = QLatin1Char(' ') + own + QLatin1Char('=');
  int from = 0;
  for (;;) {
    const int p = text.indexOf(otherOpen, from);
    if (p < 0) break;
    const int q = text.indexOf(kTagEnd, p);
    if (q < 0) break;
    const int a = text.indexOf(ownAttribute, p);
    if (a >= 0 && a < q) RemoveAttribute(text, a + 1, own.size());
    from = p + 1;
  }
  return text;
}

// Removes every block from `open` to the next `close`; an unclosed block stays.
QString RemoveBlocks(QString text, const QString& open, const QString& close, bool dropBlankAtStart) {
  for (;;) {
    const int p = text.indexOf(open);
    if (p < 0) break;
    const int q = text.indexOf(close, p + open.size());
    if (q < 0) break;
    text.remove(p, q + close.size() - p);
    if (dropBlankAtStart && p == 0 && text.startsWith(QLatin1Char(' '))) text.remove(0, 1);
  }
  return text;
}

}  // namespace

QString StripStyleTags(QString text) {
  static const QStringList tags{QStringLiteral("<i>"), QStringLiteral("</i>"), QStringLiteral("<b>"),
                                QStringLiteral("</b>"), QStringLiteral("<u>"), QStringLiteral("</u>")};
  return RemoveByPasses(std::move(text), tags);
}

QString StripClosingTags(QString text) {
  static const QStringList tags{QStringLiteral("</i>"), QStringLiteral("</b>"), QStringLiteral("</u>")};
  return RemoveByPasses(std::move(text), tags);
}

QString StripFontColour(QString text) {
  return RemoveFontAttribute(std::move(text), QStringLiteral("color"), QStringLiteral("face"));
}

QString StripFontFace(QString text) {
  return RemoveFontAttribute(std::move(text), QStringLiteral("face"), QStringLiteral("color"));
}

QString StripFontClosings(QString text) { return RemoveByPasses(std::move(text), {kFontClose}); }

QString StripPositions(QString text) {
  return RemoveBlocks(std::move(text), QStringLiteral("{\\pos("), QStringLiteral(")}"), false);
}

QString StripAlignment(QString text) {
  return RemoveBlocks(std::move(text), QStringLiteral("{\\an"), QStringLiteral("}"), true);
}

QString StripNoteSigns(QString text) {
  for (;;) {
    const int p = text.indexOf(kNoteSign);
    if (p < 0) break;
    if (p + 1 < text.size() && text[p + 1] == QLatin1Char(' ')) text.remove(p, 2);
    else if (p + 1 == text.size() && p > 0 && text[p - 1] == QLatin1Char(' ')) text.remove(p - 1, 2);
    else text.remove(p, 1);
  }
  return text;
}

QString StripAllFormatting(QString text) {
  text = StripStyleTags(std::move(text));
  text = StripFontColour(std::move(text));
  text = StripFontFace(std::move(text));
  text = StripFontClosings(std::move(text));
  text = StripPositions(std::move(text));
  text = StripNoteSigns(std::move(text));
  return StripAlignment(std::move(text));
}

}  // namespace tivra
