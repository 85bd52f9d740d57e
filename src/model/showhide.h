#pragma once
// The show/hide list: entry i mirrors the start and end of row i in numeric form (seconds with
// "," in time mode, frame numbers in frame mode); entry 0 is a placeholder "0"/"0".
#include <QString>
#include <QtGlobal>
#include <vector>

namespace tivra {

struct TShowHide {
  QString Showstr;
  QString Hidestr;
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
