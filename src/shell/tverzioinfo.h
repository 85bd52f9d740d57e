#pragma once
// TVerzioinfo: the information window of the help menu: the product, its version, and the
// libraries and tools it is built on. It shows text only; nothing in it opens anything.
#include <QDialog>

class QLabel;
class QPushButton;

namespace tivra {

class TVerzioinfo : public QDialog {
  Q_OBJECT
 public:
  explicit TVerzioinfo(QWidget* parent = nullptr);

  QLabel* Lnev;       // "Tivra"
  QLabel* Lleiras;    // what the program is
  QLabel* Lverzio;    // its version
  QLabel* Lkoszonet;  // the libraries and tools, with their versions where known
  QPushButton* Bok;
};

}  // namespace tivra
