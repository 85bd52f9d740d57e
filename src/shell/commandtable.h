#pragma once
// Menu items, buttons and pop-up items of a feature as rows of one table: each row names the
// object, its caption and hint numbers, its key, what it needs to be enabled and its handler.
// AddCommands makes the QActions, binds their texts for the language switch and registers their
// enable rule; one RefreshEnabled per window sets every registered action and control.
//
//   const CommandRow rows[] = {
//       {"MIatfedes", 223, 0, {}, Need::Nothing, [&] { pages.Show("TSatfedes"); }},
//       {"MILista05mp", 119, 0, {}, Need::Rows, [&] { RunList(ProblemList::HalfSecond); }},
//   };
//   AddCommands(window, menu, rows);
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <initializer_list>

class QAction;
class QMenu;
class QTimer;
class QWidget;

namespace tivra {

class SubtitleDocument;
class TFelirat;

// What a command needs before it can run; combined as bit flags.
namespace Need {
enum : unsigned {
  Nothing = 0,
  Rows = 1u << 0,        // the table has rows
  SecondText = 1u << 1,  // a second subtitle fills Szoveg2
  File = 1u << 2,        // the subtitle has a file
  Unsaved = 1u << 3,     // there are unsaved changes
};
}

struct CommandRow {
  const char* name;
  int caption = 0;  // text number; 0 leaves the caption to the feature
  int hint = 0;
  QKeySequence shortcut;
  unsigned needs = Need::Nothing;
  std::function<void()> run;
  bool checkable = false;
};

// The enable rules of one window: actions and widgets with what they need, recomputed from the
// document in one place.
class CommandRules : public QObject {
  Q_OBJECT
 public:
  explicit CommandRules(TFelirat& window);
  void Register(QAction* action, unsigned needs);
  void Register(QWidget* widget, unsigned needs);
  bool Met(unsigned needs) const;
  void RefreshEnabled();

 private:
  void RefreshSoon();
  TFelirat& w_;
  QTimer* soon_ = nullptr;
  QList<std::pair<QPointer<QObject>, unsigned>> targets_;
};

// The window's rules (made on first use).
CommandRules& CommandRulesOf(TFelirat& window);

// Makes one QAction per row, owned by `owner` and added to `menu` when given (a null row name
// adds a separator). Returns the actions in row order (null for separators).
QList<QAction*> AddCommands(TFelirat& window, QObject* owner, QMenu* menu, std::initializer_list<CommandRow> rows);

}  // namespace tivra
