#pragma once
// Records what the player shows instead of opening a dialog.
#include <QList>

#include "model/interfaces.h"

struct ShownMessage {
  QString caption;
  tivra::MessageKind kind;
  int number;  // 0 for ShowLines
  QStringList lines;
};

class FakeMessages : public tivra::Messages {
 public:
  void ShowLines(const QString& caption, tivra::MessageKind kind, const QString& line1, const QString& line2,
                 const QString& line3) override {
    shown.append({caption, kind, 0, {line1, line2, line3}});
  }
  void ShowMessage(const QString& caption, tivra::MessageKind kind, int number, const QStringList& args) override {
    shown.append({caption, kind, number, args});
  }
  QList<ShownMessage> shown;
};
