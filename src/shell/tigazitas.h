#pragma once
// TIgazitas: nine buttons in the layout of the numeric keypad choose the alignment of a cue. A
// button stores its number (1..9) in the tag and closes the window; closing it otherwise leaves
// the tag 0.
#include <QDialog>

class QPushButton;
class QSpinBox;

namespace tivra {

class TIgazitas : public QDialog {
  Q_OBJECT
 public:
  explicit TIgazitas(QWidget* parent = nullptr);

  // Shows the window modally and returns the chosen number, or 0.
  int Ask();
  int tag = 0;

  QPushButton* BFB;
  QPushButton* BFK;
  QPushButton* BFJ;
  QPushButton* BKB;
  QPushButton* BKK;
  QPushButton* BKJ;
  QPushButton* BAB;
  QPushButton* BAK;
  QPushButton* BAJ;
};

// A small window that asks for the X and Y of a screen position.
class PositionDialog : public QDialog {
  Q_OBJECT
 public:
  explicit PositionDialog(QWidget* parent = nullptr);
  // False when closed without OK.
  bool Ask(int* x, int* y);

  QSpinBox* SEx;
  QSpinBox* SEy;
  QPushButton* Bok;
};

}  // namespace tivra
