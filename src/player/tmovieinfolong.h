#pragma once
// TMovieInfoLong: the long media-information report in a read-only memo, shown from the short
// information box.
#include <QDialog>

class QPlainTextEdit;

namespace tivra {

class TMovieInfoLong : public QDialog {
  Q_OBJECT
 public:
  explicit TMovieInfoLong(QWidget* parent = nullptr);
  // Shows the report modally with the caption "Film információ".
  void ShowReport(const QString& report);
  // Puts the report in without showing the window (tests and the modal call above).
  void SetReport(const QString& report);
  QPlainTextEdit* MemoLong = nullptr;
};

}  // namespace tivra
