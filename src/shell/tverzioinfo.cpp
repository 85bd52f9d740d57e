/*
 * Shows the about window: the program name, its version, a description and the libraries it is
 * built on, laid out beside an information icon. The caption, the button and the description come
 * from BindText. The lambda given to BindAction fills the name, version and credit lines through
 * Tx. InstallVerzioinfo creates one dialog per main window and adds a help-menu item that opens it
 * modally.
 */
#include "shell/tverzioinfo.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <mpv/client.h>

#include "model/texts.h"
#include "shell/textbinding.h"
#include "shell/tfelirat.h"

namespace tivra {

namespace {
constexpr int kTxAboutItem = 202;     // "Névjegy"
constexpr int kTxAboutCaption = 770;  // "A Tivra névjegye"
constexpr int kTxDescription = 771;   // "Feliratszerkesztő beépített videólejátszóval"
constexpr int kTxVersion = 772;       // "Verzió:"
constexpr int kTxThanks = 773;        // "Köszönet a felhasznált programok készítőinek:"
constexpr int kTxOk = 654;            // "OK"

// The client API the program was built for: asking the library would load it (and the whole
// video stack) just to fill this window's text at start-up.
QString MpvVersion() {
  // MPV_CLIENT_API_VERSION keeps the major number in the high 16 bits and the minor number in the
  // low 16, so a value of 0x20005 is shown as "2.5".
  const unsigned long v = MPV_CLIENT_API_VERSION;
  return QStringLiteral("%1.%2").arg(v >> 16).arg(v & 0xFFFF);
}
}  // namespace

TVerzioinfo::TVerzioinfo(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TVerzioinfo"));
  setModal(true);
  // Removes the title-bar question-mark button that Qt adds to dialogs on some platforms.
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  auto* icon = new QLabel(this);
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
  Lnev = new QLabel(this);
  Lnev->setObjectName(QStringLiteral("Lnev"));
  QFont big = Lnev->font();
  // The font is scaled rather than set to a fixed size, so a 9-point system font becomes 14.4
  // points.
  big.setPointSizeF(big.pointSizeF() * 1.6);
  big.setBold(true);
  Lnev->setFont(big);
  Lleiras = new QLabel(this);
  Lleiras->setObjectName(QStringLiteral("Lleiras"));
  Lverzio = new QLabel(this);
  Lverzio->setObjectName(QStringLiteral("Lverzio"));
  Lkoszonet = new QLabel(this);
  Lkoszonet->setObjectName(QStringLiteral("Lkoszonet"));
  for (QLabel* l : {Lnev, Lleiras, Lverzio, Lkoszonet}) {
    l->setTextFormat(Qt::PlainText);  // never a link
    // The texts can be selected with the mouse, so the user can copy the version and library
    // lines.
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
  }
  Bok = new QPushButton(this);
  Bok->setObjectName(QStringLiteral("Bok"));
  Bok->setDefault(true);
  connect(Bok, &QPushButton::clicked, this, &QDialog::accept);

  auto* text = new QVBoxLayout;
  text->addWidget(Lnev);
  text->addWidget(Lleiras);
  text->addWidget(Lverzio);
  text->addSpacing(8);
  text->addWidget(Lkoszonet);
  auto* top = new QHBoxLayout;
  top->addWidget(icon, 0, Qt::AlignTop);
  top->addLayout(text, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Bok);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(buttons);
  // A fixed-size constraint makes the window follow the layout's size hint, so it grows or shrinks
  // whenever the bound texts change length.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  BindText(this, kTxAboutCaption);
  BindText(Bok, kTxOk);
  BindText(Lleiras, kTxDescription);
  BindAction(this, [this] {
    Lnev->setText(QStringLiteral("Tivra"));
    // QStringLiteral needs a literal, so TIVRA_VERSION must expand to a string literal at compile
    // time.
    Lverzio->setText(Tx(kTxVersion) + QLatin1Char(' ') + QStringLiteral(TIVRA_VERSION));
    // qVersion reports the Qt library loaded at run time, while the mpv entry reports the client
    // API from the headers used at build time.
    const QStringList credits{QStringLiteral("Qt %1").arg(QString::fromLatin1(qVersion())),
                              QStringLiteral("libmpv (client API %1)").arg(MpvVersion()),
                              QStringLiteral("libzip"), QStringLiteral("MediaInfoLib"),
                              QStringLiteral("MKVToolNix (mkvextract)")};
    Lkoszonet->setText(Tx(kTxThanks) + QStringLiteral("\n  ") + credits.join(QStringLiteral("\n  ")));
  });
}

void InstallVerzioinfo(TFelirat& w) {
  // Parented to the main window, the dialog lives as long as that window and is reused on every
  // open.
  auto* dialog = new TVerzioinfo(&w);
  QAction* item = w.menuHelp->addAction(QString());
  item->setObjectName(QStringLiteral("MIVerzioinfo"));
  // With the about role, Qt moves the item into the application menu on macOS.
  item->setMenuRole(QAction::AboutRole);
  BindText(item, kTxAboutItem);
  // Each trigger runs exec, so the window is shown modally and blocks until it is closed.
  QObject::connect(item, &QAction::triggered, dialog, &QDialog::exec);
  w.UpdateMenuVisibility();
}

}  // namespace tivra
