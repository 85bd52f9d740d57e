#pragma once
// Row-level edits of the subtitle grid: inserting and deleting cues, merging a cue into the one
// before it, moving the boundary between neighbours, the cue clipboard, moving selected text to a
// neighbour and moving single words across a line break. Every operation works on the document's
// current row and goes through the document, so the change log can take it back; deletions are
// also reported to a deletion journal so that undo can put the rows back where they stood.
#include <QString>
#include <memory>

#include "model/document.h"
#include "model/interfaces.h"

namespace tivra {

// Which text of a cue a command acts on: Szoveg or Szoveg2.
enum class TextColumn { Main, Second };

// Receives one record per removed cue, just before the row goes: its 1-based row number, its main
// text, the number of cues the same command removes and its second text.
class DeletionJournal {
 public:
  virtual ~DeletionJournal() = default;
  virtual void PushDeletion(int row, const QString& text, int count, const QString& text2) = 0;
};

// Letters of a cue text: every character except the line separators.
int LetterCount(const QString& text);

// Converts text-box text into stored form: carriage returns dropped, line feeds become "|".
QString ToStoredText(QString memoText);

// Pure text rules, exposed for the window and for tests.
QString WithDialogueDashes(const QString& text);  // "A|B" -> "- A|- B"
QString WithLeadingDash(const QString& text);     // the dash rule of merging with dashes
bool WordDownText(const QString& text, QString* out);
bool WordUpText(const QString& text, QString* out);

// The cue clipboard: start "||" end "||" text "||" second text, times as integers in the current
// base, "|" inside the texts written as "\~".
QString CueClipboardText(const SubtitleDocument& doc, int row);
struct CueClip {
  qint64 start = 0;
  qint64 end = 0;
  QString text;
  QString text2;
};
bool ParseCueClipboard(const QString& clip, CueClip* out);

class RowOperations {
 public:
  // Without a journal of its own, deletions go to the document's undo journal.
  RowOperations(SubtitleDocument& doc, Messages& messages, DeletionJournal* journal = nullptr,
                Progress* progress = nullptr);
  ~RowOperations();

  void setJournal(DeletionJournal* journal);
  void setProgress(Progress* progress) { progress_ = progress; }

  // Inserting.
  void InsertAfter();
  void InsertBefore();
  void InsertBeforeNotIntoSecond();
  void InsertFive();
  void InsertTwenty();
  void Append();

  // Deleting. False when refused (a message was shown) and nothing changed.
  bool Delete(bool keepSecondTexts);
  bool DeleteRange(int first, int last, bool keepSecondTexts);

  // Second texts that keep their row numbers while rows come and go.
  void OpenSecondGap();   // at the current row, only while a second subtitle is present
  void CloseSecondGap();  // at the current row
  void OpenGap(int row, int count = 1);
  void CloseGap(int row);
  // The slow-shift warning comes once per save: saving calls this.
  void ResetSlowShiftCounter() { slowShifts_ = 0; }
  int slowShiftCount() const { return slowShifts_; }
  qint64 slowShiftLimitMs = 4000;

  // Text of the chosen column.
  bool DialogueDashes(TextColumn column);
  bool Merge(TextColumn column, bool withDashes);
  bool WordDown(TextColumn column);
  bool WordUp(TextColumn column);

  // Times.
  bool RatioSplit(int a, int b);  // 1-2: (1,3), 2-2: (1,2), 2-1: (2,3)
  bool LetterSplit();
  bool LetterRedistribution();
  bool EndToNextStart();
  bool StartToPreviousEnd();

  // Cue clipboard in the grid.
  QString CopyCue() const;
  bool CutCue(QString* clip);
  bool PasteCue(const QString& clip);

  // Selected text of a text box (its plain text with line feeds, the selection's start and
  // length). Each returns what goes to the clipboard; an empty selection does nothing.
  QString CutSelection(TextColumn column, const QString& memoText, int selStart, int selLength);
  QString MoveTextForward(TextColumn column, const QString& memoText, int selStart, int selLength);
  QString MoveTextBack(const QString& memoText, int selStart, int selLength);
  QString SplitOffCue(const QString& memoText, int selStart, int selLength);
  QString SplitOffSecondText(const QString& memoText, int selStart, int selLength);

 private:
  const QString& TextOf(int row, TextColumn column) const;
  void StoreText(int row, TextColumn column, const QString& text);
  // Rewrites the current row's text of a column, or refuses with a message pair.
  bool RewriteText(TextColumn column, bool (*rewrite)(const QString&, QString*), int refusalPair);
  void AddRowAfter(int row, const Cue& cue);
  void NewCueTimes(int row, bool last, QString* start, QString* end) const;
  void RemoveRow(int row);
  bool ReadValue(const QString& text, qint64* value) const;
  QString ValueText(qint64 value) const;
  bool SetBoundary(int previous, int current, qint64 x);
  bool SplitByLetters(bool endFromCurrent);
  void CountShift(qint64 elapsedMs);
  void Refuse(int caption, int pair, MessageKind kind = MessageKind::Info);

  SubtitleDocument& doc_;
  Messages& messages_;
  std::unique_ptr<DeletionJournal> documentJournal_;
  DeletionJournal* journal_;
  Progress* progress_;
  int slowShifts_ = 0;
};

}  // namespace tivra
