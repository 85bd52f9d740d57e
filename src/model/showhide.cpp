/*
 * Empties the list back to its placeholder entry, clears stale and advances the revision.
 */
#include "model/showhide.h"

namespace tivra {

void ShowHideList::ResetShowHideList() {
  items_.clear();
  items_.push_back(TShowHide{QStringLiteral("0"), QStringLiteral("0")});
  stale_ = false;
  ++revision_;
}

}  // namespace tivra
