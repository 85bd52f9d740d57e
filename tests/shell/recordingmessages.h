#pragma once
// Stands in for the message dialog in the window tests: every message is kept as a list of
// strings, the caption first.
#include <QList>
#include <QStringList>

#include "model/interfaces.h"
#include "model/messagetemplates.h"
#include "shell/tkiszoveg.h"

struct RecordingMessages : tivra::Messages {
  QList<QStringList> shown;
  void ShowLines(const QString& caption, tivra::MessageKind, const QString& l1, const QString& l2,
                 const QString& l3) override {
    shown << QStringList{caption, l1, l2, l3};
  }
  void ShowMessage(const QString& caption, tivra::MessageKind, int number, const QStringList& args) override {
    shown << (QStringList{caption, QString::number(number)} + args);
  }
};

// Also answers each question with the next queued button the way the message dialog does: the
// token by the dialog's rules, and the save an answer starts through the window's dialog actions
// (take them from the window's TKiszoveg). An empty queue leaves a question unanswered.
struct AnsweringMessages : RecordingMessages {
  QList<tivra::DialogButton> buttons;
  tivra::MessageDialogActions actions;

  void ShowLines(const QString& caption, tivra::MessageKind kind, const QString& l1, const QString& l2,
                 const QString& l3) override {
    RecordingMessages::ShowLines(caption, kind, l1, l2, l3);
    Answer(kind);
  }
  void ShowMessage(const QString& caption, tivra::MessageKind kind, int number, const QStringList& args) override {
    RecordingMessages::ShowMessage(caption, kind, number, args);
    Answer(kind);
  }

 private:
  void Answer(tivra::MessageKind kind) {
    if (kind != tivra::MessageKind::Question || buttons.isEmpty()) return;
    const bool fileLoaded = actions.fileLoaded && actions.fileLoaded();
    const tivra::AnswerOutcome outcome = tivra::ResolveAnswer(valasz, buttons.takeFirst(), fileLoaded);
    valasz = outcome.token;
    tivra::RunAnswerAction(outcome, actions);
  }
};
