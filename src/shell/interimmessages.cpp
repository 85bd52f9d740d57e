#include "shell/interimmessages.h"

#include <QMessageBox>

#include "model/texts.h"

namespace tivra {

void InterimMessages::ShowLines(const QString& caption, MessageKind kind, const QString& line1, const QString& line2,
                                const QString& line3) {
  QStringList lines;
  for (const QString& l : {line1, line2, line3}) {
    if (!l.isEmpty()) lines << l;
  }
  const QString text = lines.join(QLatin1Char('\n'));
  switch (kind) {
    case MessageKind::Info:
      QMessageBox::information(parent_, caption, text);
      break;
    case MessageKind::Error:
      QMessageBox::critical(parent_, caption, text);
      break;
    case MessageKind::Question:
      valasz = QMessageBox::question(parent_, caption, text) == QMessageBox::Yes ? QStringLiteral("igen")
                                                                                   : QStringLiteral("nem");
      break;
  }
}

void InterimMessages::ShowMessage(const QString& caption, MessageKind kind, int number, const QStringList& args) {
  // The numbered templates are filled by the message dialog; here the template's text is shown
  // with its arguments on the following lines.
  ShowLines(caption, kind, MessageText(number), args.value(0), args.mid(1).join(QLatin1Char(' ')));
}

}  // namespace tivra
