/*
 * Keeps the enabled state of a window's actions and widgets in line with its subtitle document.
 * AddCommands builds actions from CommandRow tables and registers each one with the window's
 * single CommandRules, which CommandRulesOf finds or creates. Document and window signals lead to
 * RefreshEnabled, which checks each target's need flags through Met. Signals that can come in
 * bursts go through a zero-interval single-shot timer, so many changes in one event-loop pass cost
 * one refresh.
 */
#include "shell/commandtable.h"

#include <QAction>
#include <QMenu>
#include <QTimer>
#include <QWidget>

#include "model/document.h"
#include "shell/textbinding.h"
#include "shell/tfelirat.h"

namespace tivra {

// The rules object is parented to the window, so it lives as long as the window does, and
// CommandRulesOf finds it again by the object name set below.
CommandRules::CommandRules(TFelirat& window) : QObject(&window), w_(window) {
  setObjectName(QStringLiteral("commandRules"));
  // Each signal restarts this zero-interval single-shot timer, so a burst of signals ends in one
  // RefreshEnabled once control returns to the event loop.
  soon_ = new QTimer(this);
  soon_->setSingleShot(true);
  soon_->setInterval(0);
  connect(soon_, &QTimer::timeout, this, &CommandRules::RefreshEnabled);
  SubtitleDocument& doc = window.document;
  // Rows come and go one signal per row during a load: the rules follow once the pass is over.
  connect(&doc, &SubtitleDocument::rowsChanged, this, &CommandRules::RefreshSoon);
  connect(&doc, &SubtitleDocument::countersChanged, this, &CommandRules::RefreshSoon);
  // Save state and opening a subtitle refresh at once rather than through the timer.
  connect(&doc, &SubtitleDocument::saveStateChanged, this, &CommandRules::RefreshEnabled);
  connect(&window, &TFelirat::subtitleOpened, this, &CommandRules::RefreshEnabled);
  connect(&doc, &SubtitleDocument::currentRowChanged, this, &CommandRules::RefreshSoon);
}

void CommandRules::RefreshSoon() { soon_->start(); }

// Every flag set in needs must hold, and an empty mask is always met. For example, Rows|Unsaved
// with rows present but nothing unsaved gives false.
bool CommandRules::Met(unsigned needs) const {
  const SubtitleDocument& doc = w_.document;
  if ((needs & Need::Rows) && doc.rowCount() == 0) return false;
  if ((needs & Need::SecondText) && !doc.secondLoaded) return false;
  if ((needs & Need::File) && doc.SubtitleFileName.isEmpty()) return false;
  if ((needs & Need::Unsaved) && !doc.saveEnabled()) return false;
  return true;
}

void CommandRules::Register(QAction* action, unsigned needs) {
  targets_.append({QPointer<QObject>(action), needs});
  // The state is set right away, so the target is correct before any document signal arrives.
  action->setEnabled(Met(needs));
}

void CommandRules::Register(QWidget* widget, unsigned needs) {
  targets_.append({QPointer<QObject>(widget), needs});
  widget->setEnabled(Met(needs));
}

void CommandRules::RefreshEnabled() {
  for (const auto& [target, needs] : targets_) {
    // Targets that were destroyed are skipped through the QPointer. Need::Nothing targets were
    // enabled at registration and are not touched again.
    if (!target || needs == Need::Nothing) continue;
    const bool on = Met(needs);
    if (auto* a = qobject_cast<QAction*>(target)) a->setEnabled(on);
    else if (auto* wd = qobject_cast<QWidget*>(target)) wd->setEnabled(on);
  }
}

CommandRules& CommandRulesOf(TFelirat& window) {
  // Only direct children are searched, so a CommandRules parented elsewhere is not reused.
  if (auto* r = window.findChild<CommandRules*>(QStringLiteral("commandRules"), Qt::FindDirectChildrenOnly))
    return *r;
  return *new CommandRules(window);
}

QList<QAction*> AddCommands(TFelirat& window, QObject* owner, QMenu* menu, std::initializer_list<CommandRow> rows) {
  QList<QAction*> made;
  CommandRules& rules = CommandRulesOf(window);
  for (const CommandRow& row : rows) {
    // A null name makes a separator, and its null entry keeps the returned list aligned with the
    // rows.
    if (!row.name) {
      if (menu) menu->addSeparator();
      made.append(nullptr);
      continue;
    }
    auto* a = new QAction(owner);
    a->setObjectName(QLatin1String(row.name));
    a->setCheckable(row.checkable);
    if (!row.shortcut.isEmpty()) a->setShortcut(row.shortcut);
    // Captions are bound only when the row gives a caption or hint number; otherwise the feature
    // sets the text itself.
    if (row.caption || row.hint) BindText(a, row.caption, row.hint);
    // The lambda holds its own copy of the handler, so the row table may go away after this call.
    if (row.run) QObject::connect(a, &QAction::triggered, owner, [run = row.run] { run(); });
    if (menu) menu->addAction(a);
    // A key of an item must work while the item is hidden in a menu, so the window owns it too.
    if (!row.shortcut.isEmpty() && !menu) window.addAction(a);
    rules.Register(a, row.needs);
    made.append(a);
  }
  return made;
}

}  // namespace tivra
