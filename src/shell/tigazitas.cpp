/*
 * Builds two small modal dialogs. In TIgazitas each of the nine buttons stores its keypad number
 * in tag and accepts, so Ask returns that number or 0. PositionDialog's Ask hands back its two
 * spin box values only when OK accepted it.
 */
#include "shell/tigazitas.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "shell/textbinding.h"

namespace tivra {

namespace {
constexpr int kAlignmentCaption = 766;
constexpr int kPositionCaption = 767, kX = 768, kY = 769, kOk = 681;
}  // namespace

TIgazitas::TIgazitas(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TIgazitas"));
  setModal(true);
  auto* grid = new QGridLayout(this);
  struct ButtonDef {
    QPushButton** button;
    const char* name;
    int text;
    int number;
  };
  // Rows top to bottom, like the keypad: 7 8 9 / 4 5 6 / 1 2 3.
  const ButtonDef defs[] = {{&BFB, "BFB", 671, 7}, {&BFK, "BFK", 672, 8}, {&BFJ, "BFJ", 673, 9},
                        {&BKB, "BKB", 674, 4}, {&BKK, "BKK", 675, 5}, {&BKJ, "BKJ", 676, 6},
                        {&BAB, "BAB", 677, 1}, {&BAK, "BAK", 678, 2}, {&BAJ, "BAJ", 679, 3}};
  // The running index places each button at row i / 3 and column i % 3, so the fifth definition
  // (index 4, BKK, number 5) lands in the middle cell.
  int i = 0;
  for (const ButtonDef& s : defs) {
    auto* b = new QPushButton;
    b->setObjectName(QLatin1String(s.name));
    b->setMinimumHeight(48);
    BindText(b, s.text);
    const int number = s.number;
    // The number is captured by value, and tag is written before accept(), so Ask already sees it
    // when exec returns.
    connect(b, &QPushButton::clicked, this, [this, number] {
      tag = number;
      accept();
    });
    grid->addWidget(b, i / 3, i % 3);
    *s.button = b;
    ++i;
  }
  BindText(this, kAlignmentCaption);
}

int TIgazitas::Ask() {
  // Reset first, so closing the window without a button returns 0 rather than the previous choice.
  tag = 0;
  exec();
  return tag;
}

PositionDialog::PositionDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("PositionDialog"));
  setModal(true);
  SEx = new QSpinBox;
  SEx->setObjectName(QStringLiteral("SEx"));
  SEy = new QSpinBox;
  SEy->setObjectName(QStringLiteral("SEy"));
  // Positions are pixels of the script resolution; 0 means "not given".
  for (QSpinBox* box : {SEx, SEy}) box->setRange(0, 9999);
  Bok = new QPushButton;
  Bok->setDefault(true);
  auto* lx = new QLabel;
  auto* ly = new QLabel;
  lx->setBuddy(SEx);
  ly->setBuddy(SEy);
  auto* form = new QFormLayout;
  form->addRow(lx, SEx);
  form->addRow(ly, SEy);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(Bok, 0, Qt::AlignRight);
  BindText(this, kPositionCaption);
  BindText(lx, kX);
  BindText(ly, kY);
  BindText(Bok, kOk);
  connect(Bok, &QPushButton::clicked, this, &QDialog::accept);
}

bool PositionDialog::Ask(int* x, int* y) {
  // Focus and select the X value so that typing replaces it at once.
  SEx->setFocus();
  SEx->selectAll();
  // On cancel, x and y keep whatever the caller passed in.
  if (exec() != QDialog::Accepted) return false;
  *x = SEx->value();
  *y = SEy->value();
  return true;
}

}  // namespace tivra
