#pragma once
// A message dialog stand-in for tests: records every message and answers questions from a
// queue of answer tokens, the way the real dialog rewrites `valasz`.
#include <QList>
#include <QStringList>

#include "model/interfaces.h"

namespace tivra::test {

struct ShownMessage {
  QString caption;
  MessageKind kind;
  QStringList lines;  // ShowLines: the three lines; ShowMessage: the number, then the arguments
  QString context;    // the answer token when it was shown
  int number = 0;     // ShowMessage: the template number (0 for ShowLines)
};

class FakeMessages : public Messages {
 public:
  void ShowLines(const QString& caption, MessageKind kind, const QString& l1, const QString& l2,
                 const QString& l3) override {
    Record(caption, kind, {l1, l2, l3});
  }
  void ShowMessage(const QString& caption, MessageKind kind, int number, const QStringList& args) override {
    Record(caption, kind, QStringList{QString::number(number)} + args);
    shown.last().number = number;
  }

  QList<ShownMessage> shown;
  QStringList answers;  // given to questions in order; an exhausted queue leaves the token as it is

 private:
  void Record(const QString& caption, MessageKind kind, const QStringList& lines) {
    shown.append({caption, kind, lines, valasz});
    if (kind == MessageKind::Question && !answers.isEmpty()) valasz = answers.takeFirst();
  }
};

}  // namespace tivra::test
