// The settings menu's "Kiterjesztés hozzárendelése a Tivrához": the editor becomes the current
// user's opener of a subtitle type. Only the user's own desktop entry and mimeapps.list change,
// so no administrator rights are needed and none are ever asked for.
#include <QAction>
#include <QCoreApplication>
#include <QMenu>

#include "model/texts.h"
#include "shell/textbinding.h"
#include "shell/tfelirat.h"
#include "tools/fileassociation.h"
#include "tools/onlinetexts.h"

namespace tivra {

namespace {

using namespace onlinetx;

// Writes the association and says how it went; a failed write is reported, never called a success.
bool RegisterAssociationFor(TFelirat& w, const QString& extension) {
  const AssociationResult r = RegisterFileAssociation(extension, QCoreApplication::applicationFilePath());
  if (r.ok)
    w.messages().ShowLines(MessageCaption(kCaptionAssociation), MessageKind::Info, Tx(kAssociationDone));
  else
    w.messages().ShowLines(MessageCaption(kCaptionError), MessageKind::Error, Tx(kAssociationFailed) + QLatin1Char(' ') + extension,
                           r.error);
  return r.ok;
}

// MIsrtClick ... MIassClick. The user registers for themselves, which is what being the
// administrator meant for the question: the direct question is always the one asked.
void AssociateExtension(TFelirat& w, const QString& extension) {
  Messages& m = w.messages();
  m.valasz = QStringLiteral("hozzarendeles");
  m.ShowLines(MessageCaption(kCaptionAssociation), MessageKind::Question, Tx(kAssociationQuestion),
              TxHint(kAssociationQuestion), extension);
  if (m.valasz != QLatin1String("igen")) return;
  RegisterAssociationFor(w, extension);
}

}  // namespace

void TFelirat::RegisterAssociation(int which) { RegisterAssociationFor(*this, AssociationExtension(which)); }

void InstallAssociation(TFelirat& w) {
  QMenu* MIKiterjesztes = w.MIBeallitasok->addMenu(QString());
  MIKiterjesztes->setObjectName(QStringLiteral("MIKiterjesztes"));
  BindText(MIKiterjesztes, kAssociateMenu);
  const char* names[] = {"MIsrt", "MIsub", "MIssa", "MIass"};
  for (int i = 0; i < 4; ++i) {
    QAction* a = MIKiterjesztes->addAction(QString());
    a->setObjectName(QLatin1String(names[i]));
    BindText(a, kAssociateSrt + i);
    const QString extension = AssociationExtension(i + 1);
    QObject::connect(a, &QAction::triggered, &w, [&w, extension] { AssociateExtension(w, extension); });
  }
  w.UpdateMenuVisibility();
}

}  // namespace tivra
