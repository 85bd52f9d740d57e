#pragma once
// The show/hide list: entry i mirrors the start and end of row i in numeric form (seconds with
// "," in time mode, frame numbers in frame mode); entry 0 is a placeholder "0"/"0".
#include <QString>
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
  void SetStale(bool stale) { stale_ = stale; }

  void Append(const TShowHide& item) { items_.push_back(item); }
  void InsertAt(int index, const TShowHide& item) { items_.insert(items_.begin() + index, item); }
  void ReplaceAt(int index, const TShowHide& item) { items_[size_t(index)] = item; }
  void RemoveAt(int index) { items_.erase(items_.begin() + index); }
  void RemoveRange(int index, int count) {
    items_.erase(items_.begin() + index, items_.begin() + index + count);
  }
  void Reserve(int n) { items_.reserve(size_t(n)); }

 private:
  std::vector<TShowHide> items_;
  bool stale_ = false;
};

}  // namespace tivra
