#pragma once
// The window layouts of the main window: basic (MIEAlap), translator (MIEForditoi) and third view
// (MIE3nezet), chosen in the menu "Elrendezés" or by the personal settings at start-up.
#include <QObject>

#include "shell/pageregistry.h"

class QPushButton;
class QTabWidget;

namespace tivra {

class TFelirat;

// The window's width (and minimum width) in a layout.
int LayoutWidth(WindowLayout layout, bool secondOpen);

class LayoutFeature : public QObject {
  Q_OBJECT
 public:
  explicit LayoutFeature(TFelirat& w);
  TFelirat& w;
  WindowLayout current = WindowLayout::Basic;
  bool switching = false;          // set while a layout is being built
  QTabWidget* Pbal = nullptr;      // the left page control ("Intéző", "Lista", "Auto. mentés")
  QPushButton* Btevek = nullptr;   // "TEVÉKENYSÉGEK" of the third view
  int textPanelWidth = 340;

  void Switch(WindowLayout layout);
  void OriginalWidth();   // MITivraEredeti
  void CentreWindow();    // MITivraKozep
  void ShowToolWindow();  // BtevekClick

 Q_SIGNALS:
  void layoutSwitched(WindowLayout layout);
};

LayoutFeature* LayoutFeatureOf(TFelirat& w);

}  // namespace tivra
