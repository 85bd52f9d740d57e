#pragma once
// Messages shown in plain message boxes, used until the program's own message dialog takes over.
// Questions offer Yes/No and put "igen" or "nem" into the answer token.
#include <QPointer>
#include <QWidget>

#include "model/interfaces.h"

namespace tivra {

class InterimMessages : public Messages {
 public:
  explicit InterimMessages(QWidget* parent) : parent_(parent) {}
  void ShowLines(const QString& caption, MessageKind kind, const QString& line1, const QString& line2 = QString(),
                 const QString& line3 = QString()) override;
  void ShowMessage(const QString& caption, MessageKind kind, int number,
                   const QStringList& args = QStringList()) override;

 private:
  QPointer<QWidget> parent_;
};

}  // namespace tivra
