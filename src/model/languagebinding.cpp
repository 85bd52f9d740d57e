/*
 * Keeps one process-wide list of text bindings and re-runs it when the interface language changes.
 * Bind and BindAction each first drop entries whose owner has been destroyed, then run the new
 * entry at once and only then store it, so a widget shows its text before any switch. Run either
 * calls an entry's action, or looks up the caption and hint by number, formats them and hands both
 * to the setter. Reapply and its per-owner form prune first and then run the stored entries in
 * order.
 */
#include "model/languagebinding.h"

#include <algorithm>

#include "model/texts.h"

namespace tivra {

LanguageBinding& LanguageBinding::Instance() {
  static LanguageBinding binding;
  return binding;
}

// An entry with an action runs only that. Otherwise a number of 0 gives an empty text, and the
// formatter is applied only to non-empty texts, so a "%d" filler never runs for a column that was
// left out.
void LanguageBinding::Run(const Entry& e) {
  if (!e.owner) return;
  if (e.action) {
    e.action();
    return;
  }
  QString caption = e.caption > 0 ? Tx(e.caption) : QString();
  QString hint = e.hint > 0 ? TxHint(e.hint) : QString();
  if (e.format) {
    if (!caption.isEmpty()) caption = e.format(caption);
    if (!hint.isEmpty()) hint = e.format(hint);
  }
  e.setter(caption, hint);
}

void LanguageBinding::Prune() {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.owner.isNull(); }),
                 entries_.end());
}

void LanguageBinding::Bind(QObject* owner, int captionNumber, int hintNumber, Setter setter, TextFormatter format) {
  if (!owner || !setter) return;
  Prune();
  Entry e;
  e.owner = owner;
  e.caption = captionNumber;
  e.hint = hintNumber;
  e.setter = std::move(setter);
  e.format = std::move(format);
  Run(e);
  entries_.push_back(std::move(e));
}

void LanguageBinding::BindAction(QObject* owner, std::function<void()> apply) {
  if (!owner || !apply) return;
  Prune();
  Entry e;
  e.owner = owner;
  e.action = std::move(apply);
  Run(e);
  entries_.push_back(std::move(e));
}

// Entries whose owner is already gone are dropped here too, as Prune would drop them.
void LanguageBinding::Unbind(QObject* owner) {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [owner](const Entry& e) { return e.owner.isNull() || e.owner == owner; }),
                 entries_.end());
}

void LanguageBinding::ApplyLanguage(int code) {
  SetLanguage(code);
  Reapply();
}

void LanguageBinding::Reapply() {
  Prune();
  // A step may register further bindings (a rebuilt list binds its new items): walk a copy.
  const std::vector<Entry> current = entries_;
  for (const Entry& e : current) Run(e);
}

void LanguageBinding::Reapply(QObject* owner) {
  Prune();
  const std::vector<Entry> current = entries_;
  for (const Entry& e : current) {
    if (e.owner == owner) Run(e);
  }
}

// Counts only live owners, so entries not yet pruned are not included.
int LanguageBinding::BindingCount() const {
  return int(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.owner.isNull(); }));
}

// Every occurrence is replaced; a text without "%d" comes back unchanged.
QString FillNumber(const QString& text, int value) {
  QString out = text;
  return out.replace(QLatin1String("%d"), QString::number(value));
}

QString FillSign(const QString& text, const QString& sign) {
  QString out = text;
  return out.replace(QLatin1String("%s"), sign);
}

}  // namespace tivra
