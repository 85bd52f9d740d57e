#pragma once
// Connects the row operations' deletion reports to the document's undo journal, so that undoing a
// deletion puts the rows back where they stood.
#include "editing/rowops.h"

namespace tivra {

class DocumentDeletionJournal : public DeletionJournal {
 public:
  explicit DocumentDeletionJournal(SubtitleDocument& doc) : doc_(doc) {}
  void PushDeletion(int row, const QString& text, int count, const QString& text2) override {
    doc_.deletionJournal.PushDeletion(row, text, count, text2);
  }

 private:
  SubtitleDocument& doc_;
};

}  // namespace tivra
