/*
 * Shows the long report in a read-only, non-wrapping memo with a single Close button. SetReport
 * fills the memo and sets the caption, and ShowReport calls it and then runs the dialog modally.
 */
#include "player/tmovieinfolong.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/texts.h"
#include "player/playertexts.h"

namespace tivra {

TMovieInfoLong::TMovieInfoLong(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TMovieInfoLong"));
  MemoLong = new QPlainTextEdit(this);
  MemoLong->setObjectName(QStringLiteral("MemoLong"));
  MemoLong->setReadOnly(true);
  MemoLong->setLineWrapMode(QPlainTextEdit::NoWrap);
  // The report aligns its values in a column: it reads only in a fixed-width font.
  MemoLong->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  // Close rejects the dialog, which ends exec.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MemoLong, 1);
  layout->addWidget(buttons);
  resize(640, 560);
}

void TMovieInfoLong::SetReport(const QString& report) {
  setWindowTitle(Tx(txt::kMovieInformation));
  MemoLong->setPlainText(report);
  // The memo opens at the report's first line.
  MemoLong->moveCursor(QTextCursor::Start);
}

void TMovieInfoLong::ShowReport(const QString& report) {
  SetReport(report);
  exec();
}

}  // namespace tivra
