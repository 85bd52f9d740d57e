#pragma once
// How a cue text is drawn over the picture: split at "|" into at most three lines, each with the
// style, colour and face its markup asks for and the markup itself taken out.
#include <QColor>
#include <QString>
#include <array>

namespace tivra {

enum class LineStyle { None, Italic, Bold, Underline };

struct OverlayLine {
  QString text;    // empty: the line is hidden
  LineStyle style = LineStyle::None;
  QColor color;    // invalid: the window's default colour
  QString face;    // empty: the default face

  bool operator==(const OverlayLine&) const = default;
};

using OverlayLines = std::array<OverlayLine, 3>;

OverlayLines LayoutCueText(const QString& cueText);

// Reads a font tag that wraps a line ending in "</font>"; fills colour and face and returns the
// line without the tag and its first "</font>". A line that matches no form comes back as it is.
QString TakeFontTag(const QString& line, QColor* color, QString* face);

// Every markup of cue texts taken out: style pairs, font tags, position and alignment blocks.
QString StripCueMarkup(QString line);

}  // namespace tivra
