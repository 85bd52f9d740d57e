#pragma once
// The search places of the editor (the quick search and the jumps on the side page TSintezo, the
// tool pages TSrkereses and TSkercsere, the first/last-row buttons) and the typewriter and karaoke
// items of the grid's pop-up menu. The operations are the core's (editing/search, editing/effects).
#include <QColor>
#include <QObject>
#include <functional>

namespace tivra {

class TFelirat;

// The effects' commands; the karaoke colour question can be answered without a dialog (tests).
class EffectCommands : public QObject {
  Q_OBJECT
 public:
  explicit EffectCommands(TFelirat& window);
  // Asks for the karaoke colour (preset red); false when cancelled.
  std::function<bool(QColor*)> chooseKaraokeColour;
  void Typewriter();
  void Karaoke();

 private:
  void Apply(const std::function<int(int row)>& effect);
  TFelirat& w_;
};

void InstallSearch(TFelirat& window);

}  // namespace tivra
