/*
 * Keeps six slots, three for each subtitle set, and each slot holds an OverlayLine, a visible flag
 * and a rectangle. Every setter stores its value and calls Place for the sets it affects; Place
 * measures the lines with FontFor, centres them and stacks them from the set's top. paintEvent
 * then draws only the visible slots. The placement decides whether the tops come from the setters
 * or from the picture rectangle.
 */
#include "player/subtitleoverlay.h"

#include <QFontMetrics>
#include <QPainter>

namespace tivra {

namespace {
const QString kDefaultFace = QStringLiteral("Franklin Gothic Medium");
// The grey of the line boxes in the main window.
constexpr QRgb kBoxColor = 0xFFB9B9B9;
}  // namespace

SubtitleOverlay::SubtitleOverlay(Placement placement, QWidget* parent) : QWidget(parent), placement_(placement) {
  // Mouse events pass through this layer, so clicks still reach the picture below it.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setAttribute(Qt::WA_TranslucentBackground);
  setFocusPolicy(Qt::NoFocus);
}

QFont SubtitleOverlay::FontFor(const OverlayLine& line) const {
  QFont f(line.face.isEmpty() ? kDefaultFace : line.face);
  f.setPixelSize(fontSize_);
  f.setItalic(line.style == LineStyle::Italic);
  f.setBold(line.style == LineStyle::Bold);
  f.setUnderline(line.style == LineStyle::Underline);
  return f;
}

void SubtitleOverlay::ShowLines(int set, const OverlayLines& lines) {
  for (int i = 0; i < 3; ++i) {
    // Set 0 uses slots 0 to 2 and set 1 uses slots 3 to 5.
    Slot& s = slots_[size_t(set * 3 + i)];
    s.line = lines[size_t(i)];
    // A line with empty text is hidden but keeps its content, so Place still measures it.
    s.visible = !s.line.text.isEmpty();
  }
  Place(set);
  update();
}

void SubtitleOverlay::HideSet(int set) {
  bool changed = false;
  for (int i = 0; i < 3; ++i) {
    Slot& s = slots_[size_t(set * 3 + i)];
    // A repaint happens only when some line in the set was visible before.
    changed = changed || s.visible;
    s.visible = false;
  }
  if (changed) update();
}

void SubtitleOverlay::HideAll() {
  HideSet(0);
  HideSet(1);
}

bool SubtitleOverlay::AnyVisible(int set) const {
  for (int i = 0; i < 3; ++i)
    if (slots_[size_t(set * 3 + i)].visible) return true;
  return false;
}

void SubtitleOverlay::SetFontSize(int px) {
  // Sizes below one pixel are raised to one.
  fontSize_ = qMax(1, px);
  Place(0);
  Place(1);
  update();
}

void SubtitleOverlay::SetFirstTop(int top) {
  firstTop_ = top;
  Place(0);
  update();
}

void SubtitleOverlay::SetSecondTop(int top) {
  secondTop_ = top;
  Place(1);
  update();
}

void SubtitleOverlay::SetPictureRect(const QRect& r) {
  picture_ = r;
  Place(0);
  Place(1);
  update();
}

void SubtitleOverlay::SetCentreWidth(int w) {
  centreWidth_ = w;
  Place(0);
  Place(1);
  update();
}

void SubtitleOverlay::resizeEvent(QResizeEvent*) {
  Place(0);
  Place(1);
}

void SubtitleOverlay::Place(int set) {
  // A negative centreWidth_ means the overlay's own width. Example: with W at 800 and text 198
  // pixels wide (200 with the margin), the line starts at x = 301.
  const int W = centreWidth_ >= 0 ? centreWidth_ : width();
  int lineHeight = 0;
  for (int i = 0; i < 3; ++i) {
    Slot& s = slots_[size_t(set * 3 + i)];
    const QFontMetrics fm(FontFor(s.line));
    // The tallest of the three fonts sets the line height, which the full-screen bottom placement
    // uses.
    lineHeight = qMax(lineHeight, fm.height());
    const int w = fm.horizontalAdvance(s.line.text) + 2;
    s.rect = QRect(qMax(0, (W - w) / 2 + 1), 0, w, fm.height());
  }
  int top = set == 0 ? firstTop_ : secondTop_;
  if (placement_ == Placement::FullScreen) {
    if (set == 0) {
      // Bottom of the picture: as many lines as the cue has, the last one a font size above the edge.
      int n = 1;
      if (slots_[2].visible) n = 3;
      else if (slots_[1].visible) n = 2;
      // Example: picture top 0, height 1080, line height 43, font size 36 and two visible lines
      // give a top of 1080 - 86 - 36 = 958.
      top = picture_.top() + picture_.height() - n * lineHeight - fontSize_;
    } else {
      // The second set sits at the top of the screen, and with fonts of 24 pixels or more it
      // starts five pixels above the edge.
      top = fontSize_ < 24 ? 0 : -5;
    }
  }
  int bottom = -1;
  for (int i = 0; i < 3; ++i) {
    Slot& s = slots_[size_t(set * 3 + i)];
    s.rect.moveTop(top);
    // The next line begins one pixel below this one. Hidden lines still keep their place in the
    // stack.
    top = s.rect.bottom() + 1 + 1;
    if (s.visible) bottom = s.rect.bottom();
  }
  // The position bar can put the lines lower than a cue of several lines fits (the letters are
  // taller than their point size says): lift them so the last one stays readable.
  const int overflow = placement_ == Placement::Window && height() > 0 ? bottom - (height() - 1) : 0;
  if (overflow > 0) {
    // The lift is capped at the first line's top, so a set that starts at or below zero is never
    // pushed above the widget. Example: height 300 and a last bottom of 320 give an overflow of
    // 21.
    const int lift = qMin(overflow, slots_[size_t(set * 3)].rect.top());
    for (int i = 0; i < 3; ++i) slots_[size_t(set * 3 + i)].rect.translate(0, -lift);
  }
}

void SubtitleOverlay::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const bool window = placement_ == Placement::Window;
  // The window mode draws dark text on grey boxes and full screen draws white text; a line's own
  // valid colour wins over either.
  const QColor defaultColor = window ? palette().color(QPalette::WindowText) : QColor(Qt::white);
  for (const Slot& s : slots_) {
    if (!s.visible) continue;
    if (window) p.fillRect(s.rect, QColor::fromRgb(kBoxColor));
    p.setFont(FontFor(s.line));
    p.setPen(s.line.color.isValid() ? s.line.color : defaultColor);
    p.drawText(s.rect, Qt::AlignCenter | Qt::TextSingleLine, s.line.text);
  }
}

}  // namespace tivra
