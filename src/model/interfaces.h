#pragma once
// The small interfaces through which core operations talk to whoever drives them: the message
// dialog (or a fake in tests), the progress gauge, and the answer token of questions.
#include <QString>
#include <QStringList>

namespace tivra {

enum class MessageKind { Info, Error, Question };  // "info", "hiba", "kerdes"

QString MessageKindName(MessageKind kind);

class Messages {
 public:
  virtual ~Messages() = default;
  // Up to three lines given directly.
  virtual void ShowLines(const QString& caption, MessageKind kind, const QString& line1,
                         const QString& line2 = QString(), const QString& line3 = QString()) = 0;
  // A numbered message template filled with up to five arguments.
  virtual void ShowMessage(const QString& caption, MessageKind kind, int number,
                           const QStringList& args = QStringList()) = 0;

  // The answer token: the caller puts a context word here before a question and reads the answer
  // ("igen", "nem", "nemlepki", ...) afterwards.
  QString valasz;
};

// The gauge Fszazalek: bulk passes report their progress in hundredths.
class Progress {
 public:
  virtual ~Progress() = default;
  virtual void Begin() {}
  virtual void SetPercent(int percent) { (void)percent; }
  virtual void End() {}
};

// Steps a gauge every Trunc(total / 100) items, as every bulk pass does.
class ProgressStepper {
 public:
  ProgressStepper(Progress* progress, long long total) : progress_(progress), step_(total / 100) {
    if (progress_) progress_->Begin();
  }
  ~ProgressStepper() {
    if (progress_) progress_->End();
  }
  void Advance(long long index) {
    if (progress_ && step_ > 0 && index % step_ == 0) progress_->SetPercent(int(index / step_));
  }

 private:
  Progress* progress_;
  long long step_;
};

}  // namespace tivra
