#pragma once
// Stands in for the message dialog in the window tests: every message is kept as a list of
// strings, the caption first.
#include <QList>
#include <QStringList>

#include "model/interfaces.h"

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
