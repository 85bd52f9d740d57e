#pragma once
// TTorlesTobb: deletes a range of cues. The boxes hold the first and last row; "Törlés" deletes
// them, "Törlés (a Fordításból ne)" (only while a second subtitle is present) deletes them but
// keeps the second texts on their row numbers.
#include <QDialog>

class QLabel;
class QPushButton;
class QSpinBox;

namespace tivra {

class RowOperations;
class SubtitleDocument;

class TTorlesTobb : public QDialog {
  Q_OBJECT
 public:
  TTorlesTobb(SubtitleDocument& doc, RowOperations& ops, QWidget* parent = nullptr);

  // Sets the boxes from the document's row count and current row; call before showing.
  void Prepare();

  QLabel* Lcim;
  QLabel* Lelso;
  QLabel* Lutso;
  QSpinBox* SPelso;
  QSpinBox* SPutso;
  QPushButton* Btttorles;
  QPushButton* Btt2;
  QPushButton* Bttv;

 private:
  void FirstChanged(int first);
  void DeleteRange(bool keepSecondTexts);

  SubtitleDocument& doc_;
  RowOperations& ops_;
};

}  // namespace tivra
