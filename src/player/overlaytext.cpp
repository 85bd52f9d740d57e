/*
 * Turns cue text into up to three overlay lines. LayoutCueText splits the text at "|" and first
 * tries a style pair or a font tag that spans the first two lines; otherwise it sends each line
 * through SingleLine. SingleLine reads a trailing font tag with TakeFontTag, which uses
 * ReadFontTag and ColorFromDigits, then an outer style pair, and falls back to StripCueMarkup. The
 * fixed offsets in ReadFontTag depend on the exact tag spellings in the constants below.
 */
#include "player/overlaytext.h"

#include <QRegularExpression>
#include <QStringList>

namespace tivra {

namespace {

// kColorOpen is 14 characters long, which is why ReadFontTag reads the colour digits from position
// 14.
const QString kColorOpen = QStringLiteral("<font color=\"#");
const QString kFaceOpen = QStringLiteral("<font face=\"");
const QString kFontClose = QStringLiteral("</font>");
const QString kTagEnd = QStringLiteral("\">");

struct StylePair {
  const char* open;
  const char* close;
  LineStyle style;
};
// Every opening tag here has three characters and every closing tag four, and SingleLine's mid(3,
// size - 7) depends on that.
constexpr StylePair kStyles[] = {
    {"<i>", "</i>", LineStyle::Italic}, {"<b>", "</b>", LineStyle::Bold}, {"<u>", "</u>", LineStyle::Underline}};

// Six digits RRGGBB as written: the preview shows the colour the tag names.
QColor ColorFromDigits(const QString& digits) {
  // Example: "FF8000" becomes the opaque colour 0xFFFF8000. A length other than six, or a
  // character that is not hex, gives an invalid colour, which is drawn in the default colour.
  if (digits.size() != 6) return QColor();
  bool ok = false;
  const uint rgb = digits.toUInt(&ok, 16);
  if (!ok) return QColor();
  return QColor::fromRgb(QRgb(0xFF000000u | rgb));
}

// The tag reading of a line whose closing "</font>" may stand on another line.
QString ReadFontTag(const QString& line, QColor* color, QString* face) {
  QString rest;
  const int end = line.indexOf(kTagEnd);
  // No "\">" at all, or one at position 0, means there is no tag, so the line comes back unchanged
  // and TakeFontTag reads that as no match.
  if (end < 1) return line;
  if (line.startsWith(kColorOpen)) {
    const int facePos = line.indexOf(QStringLiteral(" face=\""));
    *color = ColorFromDigits(line.mid(14, 6));
    if (facePos >= 0 && facePos < end) {
      // 28 is kColorOpen (14), plus six digits, plus the 8 characters of "\" face=\"". The face
      // then runs to the next "\">".
      rest = line.mid(28);
      *face = rest.left(rest.indexOf(kTagEnd));
    }
  } else if (line.startsWith(kFaceOpen)) {
    const int colorPos = line.indexOf(QStringLiteral("\" color=\"#"));
    // 12 is the length of kFaceOpen. The face ends at "\" color", and the six colour digits follow
    // that marker.
    rest = line.mid(12);
    if (colorPos >= 0 && colorPos < end) {
      *face = rest.left(rest.indexOf(QStringLiteral("\" color")));
      const QString marker = QStringLiteral("\" color=\"#");
      *color = ColorFromDigits(rest.mid(rest.indexOf(marker) + marker.size(), 6));
    } else {
      *face = rest.left(rest.indexOf(kTagEnd));
    }
  } else {
    return line;
  }
  // Example: "<font color=\"#00FF00\">hi</font>" gives "hi</font>". The closing tag is left for
  // the caller to remove.
  return line.mid(end + kTagEnd.size());
}

OverlayLine SingleLine(const QString& raw) {
  OverlayLine out;
  if (raw.isEmpty()) return out;
  QString line = raw;
  if (line.endsWith(kFontClose)) line = TakeFontTag(line, &out.color, &out.face);
  for (const StylePair& p : kStyles) {
    const QString open = QLatin1String(p.open), close = QLatin1String(p.close);
    // Only the outer pair is removed, and any markup inside it stays in the text. The size check
    // keeps the length given to mid from going negative.
    if (line.startsWith(open) && line.endsWith(close) && line.size() >= open.size() + close.size()) {
      out.style = p.style;
      out.text = line.mid(3, line.size() - 7);
      return out;
    }
  }
  out.text = StripCueMarkup(line);
  return out;
}

}  // namespace

QString TakeFontTag(const QString& line, QColor* color, QString* face) {
  if (!line.endsWith(kFontClose)) return line;
  QColor c;
  QString f;
  const QString rest = ReadFontTag(line, &c, &f);
  // ReadFontTag returns the line itself when no form matched, so an unchanged size means colour
  // and face are left untouched.
  if (rest.size() == line.size()) return line;
  *color = c;
  *face = f;
  QString out = rest;
  const int close = out.indexOf(kFontClose);
  // Only the first "</font>" after the opening tag is removed.
  if (close >= 0) out.remove(close, kFontClose.size());
  return out;
}

QString StripCueMarkup(QString line) {
  // Removes <i>, <b>, <u> and their closings, any font opening tag, "</font>", and "{\pos(...)}"
  // and "{\an...}" blocks, wherever they stand in the line.
  static const QRegularExpression markup(QStringLiteral(R"(</?[ibu]>|<font[^>]*>|</font>|\{\\pos\([^}]*\)\}|\{\\an[^}]*\})"));
  line.remove(markup);
  return line;
}

OverlayLines LayoutCueText(const QString& cueText) {
  OverlayLines lines;
  if (cueText.isEmpty()) return lines;
  // Parts past the third are dropped. A missing part reads as an empty string, which gives a
  // hidden line.
  const QStringList parts = cueText.split(QLatin1Char('|'));
  const QString l1 = parts.value(0), l2 = parts.value(1), l3 = parts.value(2);

  // A pair spanning lines is looked for only in a cue of exactly two lines.
  if (!l1.isEmpty() && !l2.isEmpty() && l3.isEmpty()) {
    // Two lines inside one style pair.
    for (const StylePair& p : kStyles) {
      const QString open = QLatin1String(p.open), close = QLatin1String(p.close);
      // Example: "<i>one|two</i>" gives "one" and "two", both in italic.
      if (l1.startsWith(open) && !l1.contains(close) && !l2.contains(open) && l2.endsWith(close)) {
        lines[0] = OverlayLine{l1.mid(open.size()), p.style, QColor(), QString()};
        lines[1] = OverlayLine{l2.left(l2.size() - close.size()), p.style, QColor(), QString()};
        return lines;
      }
    }
    // Two lines inside one font tag.
    if ((l1.startsWith(kColorOpen) || l1.startsWith(kFaceOpen)) && !l1.contains(kFontClose) &&
        l1.indexOf(kTagEnd) >= 1 && !l2.contains(QStringLiteral("<font")) && l2.endsWith(kFontClose)) {
      QColor color;
      QString face;
      // The first line's tag sets the colour and face for both lines.
      const QString first = ReadFontTag(l1, &color, &face);
      lines[0] = OverlayLine{first, LineStyle::None, color, face};
      lines[1] = OverlayLine{l2.left(l2.size() - kFontClose.size()), LineStyle::None, color, face};
      return lines;
    }
  }
  lines[0] = SingleLine(l1);
  lines[1] = SingleLine(l2);
  lines[2] = SingleLine(l3);
  return lines;
}

}  // namespace tivra
