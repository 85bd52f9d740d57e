/*
 * Lists every catalogue export format as an icon entry, with its name and extension in the
 * tooltip, in a fixed-size modal window. Activating an entry runs ListaDblClick, which exports the
 * document with the stored SaveEnv and ExportOptions. A written export accepts the dialog, and the
 * exported signal fires for every format except kSubRipFormat. Bmmv only rejects.
 */
#include "shell/tmentesmaskent.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "shell/textbinding.h"

namespace tivra {

TMentesMaskent::TMentesMaskent(SubtitleDocument& doc, QWidget* parent) : QDialog(parent), doc_(doc) {
  setObjectName(QStringLiteral("TMentesMaskent"));
  setModal(true);
  setFixedSize(554, 278);
  LfoMM = new QLabel(this);
  LfoMM->setObjectName(QStringLiteral("LfoMM"));
  Lista = new QListWidget(this);
  Lista->setObjectName(QStringLiteral("Lista"));
  Lista->setViewMode(QListView::ListMode);
  Lista->setFlow(QListView::TopToBottom);
  Lista->setWrapping(true);  // columns side by side, like an icon list; every name shown whole
  Lista->setResizeMode(QListView::Adjust);
  Lista->setSpacing(2);
  const QIcon icon = style()->standardIcon(QStyle::SP_FileIcon);
  for (const ExportFormat& f : ExportCatalogue()) {
    auto* item = new QListWidgetItem(icon, f.name, Lista);
    item->setToolTip(f.name + QStringLiteral(" (*") + f.extension + QLatin1Char(')'));
  }
  Bmmv = new QPushButton(this);
  Bmmv->setObjectName(QStringLiteral("Bmmv"));
  // Without auto-default, Enter pressed in the list cannot press this cancel-like button; it
  // reaches the list's activation instead.
  Bmmv->setAutoDefault(false);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(LfoMM);
  // Stretch factor 1 gives the list all spare height, so the button row keeps its natural size.
  layout->addWidget(Lista, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Bmmv);
  layout->addLayout(buttons);

  BindText(this, 661);
  BindText(LfoMM, 662);
  BindText(Bmmv, 663);

  connect(Bmmv, &QPushButton::clicked, this, &QDialog::reject);
  // The lambda ignores the activated item and reads currentItem, so ListaDblClick also works when
  // called directly.
  connect(Lista, &QListWidget::itemActivated, this, [this] { ListaDblClick(); });
}

void TMentesMaskent::ListaDblClick() {
  const QListWidgetItem* item = Lista->currentItem();
  // A current item that is not selected, such as one left after the selection was cleared, counts
  // as no choice.
  if (!item || !item->isSelected()) return;
  const QString name = item->text();
  if (!ExportSubtitle(doc_, name, env_, options_)) return;
  // The item text is the catalogue name, so comparing it with kSubRipFormat picks out the ordinary
  // save.
  if (name != kSubRipFormat) Q_EMIT exported(name, doc_.SubtitleFileName);
  accept();
}

}  // namespace tivra
