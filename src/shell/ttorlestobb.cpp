/*
 * Deletes a range of cues that the user picks in two spin boxes. Prepare, called before showing,
 * sets the boxes from the document's row count and current row. FirstChanged then keeps the last
 * box's minimum above the first box. Both delete buttons go through RowOperations::DeleteRange,
 * and the dialog closes only when that call reports success.
 */
#include "shell/ttorlestobb.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "editing/rowops.h"
#include "model/document.h"
#include "shell/textbinding.h"

namespace tivra {

namespace {
// Texts of the range-deletion window.
constexpr int kCaption = 664, kPrompt = 665, kFirst = 666, kLast = 667, kKeepSecond = 668, kDelete = 669,
              kBack = 670;
}  // namespace

TTorlesTobb::TTorlesTobb(SubtitleDocument& doc, RowOperations& ops, QWidget* parent)
    : QDialog(parent), doc_(doc), ops_(ops) {
  setObjectName(QStringLiteral("TTorlesTobb"));
  setModal(true);
  // The widgets get no parent here; adding them to the layout that is installed on this dialog
  // reparents them.
  Lcim = new QLabel;
  Lelso = new QLabel;
  Lutso = new QLabel;
  SPelso = new QSpinBox;
  SPelso->setObjectName(QStringLiteral("SPelso"));
  SPutso = new QSpinBox;
  SPutso->setObjectName(QStringLiteral("SPutso"));
  Btttorles = new QPushButton;
  Btttorles->setObjectName(QStringLiteral("Btttorles"));
  // Being the default button makes Enter start the plain deletion.
  Btttorles->setDefault(true);
  Btt2 = new QPushButton;
  Btt2->setObjectName(QStringLiteral("Btt2"));
  Bttv = new QPushButton;
  Bttv->setObjectName(QStringLiteral("Bttv"));
  // Buddies let a mnemonic in the label text move the focus into the matching spin box.
  Lelso->setBuddy(SPelso);
  Lutso->setBuddy(SPutso);

  auto* boxes = new QGridLayout;
  boxes->addWidget(Lelso, 0, 0);
  boxes->addWidget(SPelso, 0, 1);
  boxes->addWidget(Lutso, 1, 0);
  boxes->addWidget(SPutso, 1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Bttv);
  buttons->addStretch(1);
  buttons->addWidget(Btt2);
  buttons->addWidget(Btttorles);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Lcim);
  layout->addLayout(boxes);
  layout->addLayout(buttons);

  BindText(this, kCaption);
  BindText(Lcim, kPrompt);
  BindText(Lelso, kFirst);
  BindText(Lutso, kLast);
  BindText(Btt2, kKeepSecond);
  BindText(Btttorles, kDelete);
  BindText(Bttv, kBack);

  // Only the first box is watched, because the last box's limits depend on it and not the other
  // way round.
  connect(SPelso, &QSpinBox::valueChanged, this, &TTorlesTobb::FirstChanged);
  connect(Btttorles, &QPushButton::clicked, this, [this] { DeleteRange(false); });
  connect(Btt2, &QPushButton::clicked, this, [this] { DeleteRange(true); });
  connect(Bttv, &QPushButton::clicked, this, &QDialog::reject);
}

void TTorlesTobb::Prepare() {
  const int n = doc_.rowCount();
  const int current = doc_.currentRow();
  // The blocker stays for the whole of Prepare, so setting SPelso's range and value does not run
  // FirstChanged and reset SPutso before its own range is set below.
  const QSignalBlocker block(SPelso);
  Btt2->setVisible(doc_.secondLoaded);
  // Worked example: with 5 rows and current row 3, the first box takes 1..4 with value 3, and the
  // last box takes 4..5 with value 4. With current row 5, the first box clamps to 4, last is true,
  // and the last box takes 4..5 with value 5.
  SPelso->setRange(std::min(1, n - 1), std::max(n - 1, 0));
  SPelso->setValue(current);
  const bool last = current == n;
  // The minimum uses SPelso's clamped value rather than current, so a current row beyond n-1 still
  // gives a last box starting after the first.
  SPutso->setRange(last ? n - 1 : SPelso->value() + 1, n);
  SPutso->setValue(last ? current : current + 1);
  SPelso->setFocus();
}

void TTorlesTobb::FirstChanged(int first) {
  const int n = doc_.rowCount();
  const int current = doc_.currentRow();
  SPutso->setMinimum(first == n ? n - 1 : first + 1);
  // For example, with 10 rows and current row 3, moving the first box to 7 sets the minimum to 8,
  // and setValue(4) is raised to 8; moving it to 2 sets the minimum to 3 and keeps 4.
  SPutso->setValue(first == n ? current : current + 1);  // setValue keeps it within the limits
}

void TTorlesTobb::DeleteRange(bool keepSecondTexts) {
  // When the deletion is refused, the dialog stays open with the chosen values, so the user can
  // correct them.
  if (ops_.DeleteRange(SPelso->value(), SPutso->value(), keepSecondTexts)) accept();
}

}  // namespace tivra
