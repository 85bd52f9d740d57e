#pragma once
// The windows of the quality checks: the overlap page TSatfedes, the list page with its repair
// panel Patfedesjav and its pop-up, the list items of the "Lista" menu, the grid colouring
// switches with the threshold window TKuszob. The checks themselves are the core's (checks/).
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>

#include "checks/colouring.h"
#include "checks/overlap.h"

class QAction;

namespace tivra {

class TFelirat;

// What the check windows share: the colour switches the grid reads, and the statistics of the
// last overlap check run for BStat.
class ChecksFeature : public QObject {
  Q_OBJECT
 public:
  explicit ChecksFeature(TFelirat& window);
  TFelirat& window;
  ColourSwitches switches;
  ShortCueStats lastStats;
  // Opens a file with the desktop's viewer (replaced in tests so nothing is launched).
  std::function<bool(const QUrl&)> openFile;

  // Brings the list page forward (the tool window in the basic layout) and focuses the list.
  void ShowListPage();
  // The overlap-repair panel under the list.
  void ShowRepairPanel(bool shown);
  // Repaints the grid after a switch changed.
  void Repaint();
};

// The window's feature object (null before InstallChecks).
ChecksFeature* ChecksFeatureOf(TFelirat& window);

void InstallChecks(TFelirat& window);

// Parts of the feature, each in its own file.
void InstallOverlapPage(ChecksFeature& f);     // overlappage.cpp
void InstallListPage(ChecksFeature& f);        // listpage.cpp
void InstallGridColouring(ChecksFeature& f);   // gridcolouring.cpp

// The lines of the problem list written to a text file for the desktop's viewer (MIlistaki):
// CR LF line ends, UTF-8. Returns the path, or an empty string with `error` set.
QString WriteProblemListFile(const QStringList& lines, QString* error);

}  // namespace tivra
