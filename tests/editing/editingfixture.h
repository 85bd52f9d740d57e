#pragma once
// Shared fixture of the editing tests: a document built from a short table of cues, a message
// sink that records what would have been shown, and a journal that records removed cues.
#include <QStringList>
#include <QTest>

#include "editing/rowops.h"
#include "model/document.h"
#include "model/texts.h"
#include "../cuetable.h"

namespace tivra::test {

struct Shown {
  QString caption;
  QStringList lines;
  int number = 0;
};

class RecordingMessages : public Messages {
 public:
  void ShowLines(const QString& caption, MessageKind, const QString& l1, const QString& l2,
                 const QString& l3) override {
    shown.append({caption, {l1, l2, l3}, 0});
  }
  void ShowMessage(const QString& caption, MessageKind, int number, const QStringList& args) override {
    shown.append({caption, args, number});
  }
  QList<Shown> shown;
};

struct JournalEntry {
  int row;
  QString text;
  int count;
  QString text2;
  bool operator==(const JournalEntry&) const = default;
};

class RecordingJournal : public DeletionJournal {
 public:
  void PushDeletion(int row, const QString& text, int count, const QString& text2) override {
    entries.append({row, text, count, text2});
  }
  QList<JournalEntry> entries;
};

}  // namespace tivra::test
