#pragma once
// The show/hide list: entry i mirrors the start and end of row i in numeric form (seconds with
// "," in time mode, frame numbers in frame mode); entry 0 is a placeholder "0"/"0".
#include <QString>
#include <QtGlobal>
#include <utility>
#include <vector>

#include "model/timecode.h"

namespace tivra {

// One entry, as the two texts of RowTimesAsNumbers. A time-mode entry keeps its milliseconds
// and writes the second texts only when asked: the list mirrors every row, is rebuilt on every
// save, and a string per time would double what a large table costs. A frame-mode entry keeps
// the frame texts, which share the row's own strings.
class TShowHide {
 public:
  TShowHide() = default;
  TShowHide(QString show, QString hide) : show_(std::move(show)), hide_(std::move(hide)) {}
  static TShowHide FromMs(qint64 show, qint64 hide) {
    TShowHide e;
    e.showMs_ = show;
    e.hideMs_ = hide;
    e.inMs_ = true;
    return e;
  }

  QString Showstr() const { return inMs_ ? MsToSecondsText(showMs_) : show_; }
  QString Hidestr() const { return inMs_ ? MsToSecondsText(hideMs_) : hide_; }
  // The milliseconds of a time-mode entry, for readers that want numbers.
  bool InMs() const { return inMs_; }
  qint64 ShowMs() const { return showMs_; }
  qint64 HideMs() const { return hideMs_; }

  bool operator==(const TShowHide& o) const { return Showstr() == o.Showstr() && Hidestr() == o.Hidestr(); }

 private:
  QString show_, hide_;
  qint64 showMs_ = 0, hideMs_ = 0;
  bool inMs_ = false;
};

class ShowHideList {
 public:
  ShowHideList() { ResetShowHideList(); }

  void ResetShowHideList();
  int Size() const { return int(items_.size()); }
  const TShowHide& At(int index) const { return items_[size_t(index)]; }
  bool Stale() const { return stale_; }
  // Grows with every change of the entries, so a reader that caches them in another form (the
  // player's cue lookup, which runs on every tick) knows when to refresh its copy.
  quint64 Revision() const { return revision_; }
  void SetStale(bool stale) { stale_ = stale; }

  void Append(const TShowHide& item) {
    items_.push_back(item);
    ++revision_;
  }
  void InsertAt(int index, const TShowHide& item) {
    items_.insert(items_.begin() + index, item);
    ++revision_;
  }
  void ReplaceAt(int index, const TShowHide& item) {
    items_[size_t(index)] = item;
    ++revision_;
  }
  void RemoveAt(int index) {
    items_.erase(items_.begin() + index);
    ++revision_;
  }
  void RemoveRange(int index, int count) {
    items_.erase(items_.begin() + index, items_.begin() + index + count);
    ++revision_;
  }
  void Reserve(int n) { items_.reserve(size_t(n)); }

 private:
  std::vector<TShowHide> items_;
  bool stale_ = false;
  quint64 revision_ = 0;
};

}  // namespace tivra
