#pragma once
// The fixed table of languages the search of the online subtitle service offers.
#include <vector>

namespace tivra {

struct OnlineLanguageEntry {
  const char* code;  // three letters, lower case
  const char* name;  // English name (UTF-8)
};

// 475 rows: the ISO 639-2 codes, then "rum", "pob", "mne", "zht" and "zhe".
const std::vector<OnlineLanguageEntry>& OnlineLanguageTable();

}  // namespace tivra
