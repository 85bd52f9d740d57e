#pragma once
// Tool pages and the windows that host them. A page registers its object name, tab caption,
// group and a builder that runs the first time the page is needed; the window layout decides
// which host shows each group: the stay-on-top tool window TOthers (page control PCothers), the
// main window's lower page control (Palso) or its left page control (Pbal).
//
//   pages.Register({"TSatfedes", 442, 0, PageGroup::Tools, [&] { return BuildOverlapPage(w); }});
//   pages.Show("TSatfedes");          // builds, places and brings the page forward
//   pages.Place(WindowLayout::Basic); // the layout switch moves every page at once
#include <QDialog>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QTabWidget;
class QWidget;

namespace tivra {

// The three window layouts: basic (MIEAlap), translator (MIEForditoi), third view (MIE3nezet).
enum class WindowLayout { Basic, Translator, ThirdView };

// Which pages move together: the six tool pages ("Módosítás", "Keresés", "Csere", "1-->2",
// "2-->1", "Átfedés") and the side pages ("Intéző", "Lista", "Auto. mentés").
enum class PageGroup { Tools, Side };

enum class PageHost { Others, Lower, Left };

// Where a group is shown in a layout.
PageHost HostFor(WindowLayout layout, PageGroup group);

// The tool window: a stay-on-top window of the main window that holds the page control PCothers.
class TOthers : public QDialog {
  Q_OBJECT
 public:
  explicit TOthers(QWidget* mainWindow);
  QTabWidget* PCothers = nullptr;
  // Moves the window beside the main window the first time it is shown.
  void PlaceBeside(QWidget* mainWindow);

 private:
  bool placed_ = false;
};

struct PageInfo {
  QString name;   // object name of the page
  int caption = 0;
  int hint = 0;
  PageGroup group = PageGroup::Tools;
  std::function<QWidget*()> build;  // runs once, the first time the page is needed
  int order = 100;  // position among the pages of its host (lower first)
};

class PageRegistry : public QObject {
  Q_OBJECT
 public:
  // `lower` and `left` are the main window's page controls (either may be null while the window
  // has none; its groups then go to the tool window).
  PageRegistry(QWidget* mainWindow, QTabWidget* lower, QTabWidget* left);

  void Register(PageInfo info);
  // The left page control, once the window has one (its pages move there on the next Place).
  void SetLeft(QTabWidget* left) { left_ = left; }
  // A page the main window built itself: from now on the registry places it like the others.
  void Adopt(PageInfo info, QWidget* page);
  // The page by name, built on first use; null for an unknown name.
  QWidget* Page(const QString& name);
  // Builds the page if needed, puts it into the host of its group, selects it there and brings
  // that host forward (the tool window is shown on top). Returns the page.
  QWidget* Show(const QString& name);
  // Makes the page the current one of its host without bringing the host forward; nothing for a
  // page nobody registered.
  void Select(const QString& name);
  // A hidden page leaves its host (and stays out of it on layout switches) until shown again;
  // Show brings it back too.
  void SetHidden(const QString& name, bool hidden);
  bool IsHidden(const QString& name) const;
  // Moves every built page to the host its group has in `layout`; the main window's lower page
  // control gets all its pages at once.
  void Place(WindowLayout layout);
  WindowLayout layout() const { return layout_; }
  // The page control that holds (or would hold) the page.
  QTabWidget* HostOf(const QString& name) const;
  TOthers* others() const { return others_; }

 Q_SIGNALS:
  void pageShown(const QString& name);

 private:
  struct Entry {
    PageInfo info;
    QWidget* page = nullptr;
    bool bound = false;
    bool hidden = false;
  };
  Entry* Find(const QString& name);
  const Entry* Find(const QString& name) const;
  QTabWidget* HostWidget(PageGroup group) const;
  void Put(Entry& e);
  static void TakeOut(QWidget* page);

  QWidget* main_;
  TOthers* others_;
  QTabWidget* lower_;
  QTabWidget* left_;
  WindowLayout layout_ = WindowLayout::Basic;
  QList<Entry> entries_;
};

}  // namespace tivra
