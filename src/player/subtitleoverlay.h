#pragma once
// The six subtitle lines drawn over (or under) the picture: lines 1-3 of the first subtitle and
// 4-6 of the second. A transparent layer above the picture that lets clicks through to it.
#include <QWidget>
#include <array>

#include "player/overlaytext.h"

namespace tivra {

class SubtitleOverlay : public QWidget {
  Q_OBJECT
 public:
  struct Slot {
    OverlayLine line;
    bool visible = false;
    QRect rect;
  };
  enum class Placement {
    Window,      // tops from the two position bars, grey boxes, dark text
    FullScreen,  // first subtitle at the bottom of the picture, second at the top, white text
  };

  explicit SubtitleOverlay(Placement placement, QWidget* parent = nullptr);

  // set 0 is the first subtitle (lines 1-3), set 1 the second (lines 4-6).
  void ShowLines(int set, const OverlayLines& lines);
  void HideSet(int set);
  void HideAll();
  bool AnyVisible(int set) const;
  const Slot& SlotAt(int index) const { return slots_[size_t(index)]; }

  void SetFontSize(int px);
  int FontSize() const { return fontSize_; }
  void SetFirstTop(int top);
  void SetSecondTop(int top);
  // Full screen: the rectangle of the picture the first subtitle sits at the bottom of.
  void SetPictureRect(const QRect& r);
  // The width the lines are centred in (the picture container).
  void SetCentreWidth(int w);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QFont FontFor(const OverlayLine& line) const;
  void Place(int set);

  Placement placement_;
  std::array<Slot, 6> slots_;
  int fontSize_ = 16;
  int firstTop_ = 0;
  int secondTop_ = 0;
  int centreWidth_ = -1;
  QRect picture_;
};

}  // namespace tivra
