/*
 * Turns a save request into a chosen path and an encoding name through a non-native file dialog.
 * AskSaveTarget converts the request's pipe-separated filter into Qt name filters and opens in the
 * folder the callback gives. It preselects the request's name with its extension and adds the
 * encoding box below the dialog's own controls. It then loops until the user cancels or settles on
 * a path. An existing file is confirmed through the Messages answer token before the path and the
 * box's encoding are returned.
 */
#include "shell/savefiledialog.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>

#include "formats/textencoding.h"
#include "model/texts.h"
#include "model/textnumbers.h"

namespace tivra {

FileDialogSaveBrowser::FileDialogSaveBrowser(QWidget* parent, Messages* messages, std::function<QString()> startFolder)
    : parent_(parent), messages_(messages), startFolder_(std::move(startFolder)) {}

QStringList FileDialogSaveBrowser::QtNameFilters(const QString& filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList out;
  // The filter alternates label|pattern, and only the labels at even indexes are kept. A trailing
  // label without its pattern is dropped: "A|*.a|B" gives {"A"}.
  for (int i = 0; i + 1 < parts.size(); i += 2)
    if (!parts[i].isEmpty()) out << parts[i];
  return out;
}

QString FileDialogSaveBrowser::WithExtension(const QString& path, const QString& extension) {
  // The test ignores case, so "film.SRT" with ".srt" comes back unchanged; an empty extension also
  // leaves the path as typed.
  if (extension.isEmpty() || path.endsWith(extension, Qt::CaseInsensitive)) return path;
  return path + extension;
}

std::optional<SaveBrowserAnswer> FileDialogSaveBrowser::AskSaveTarget(const SaveBrowserRequest& request) {
  QFileDialog dialog(parent_, Tx(txt::kSaveSubtitleCaption));
  dialog.setObjectName(QStringLiteral("TKereses"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // Our own widgets go into the dialog, and the overwrite question is the program's own.
  dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
  dialog.setNameFilters(QtNameFilters(request.filter));
  const QString folder = startFolder_ ? startFolder_() : QString();
  if (!folder.isEmpty()) dialog.setDirectory(folder);
  if (!request.name.isEmpty()) dialog.selectFile(request.name + request.extension);

  auto* CBchar2 = new QComboBox(&dialog);
  CBchar2->setObjectName(QStringLiteral("CBchar2"));
  CBchar2->addItems({kAnsi, kUnicode, kUtf});
  // The mode "mentesD" always starts on UTF. Otherwise the request's encoding name goes through
  // the encoding lookup and back, so the box shows one of its own three items.
  CBchar2->setCurrentText(request.mode == QLatin1String("mentesD") ? kUtf
                                                                   : OutputEncodingName(OutputEncodingFromName(request.encoding)));
  // The box is only placed when the dialog's layout is a grid, and then on a new row below the
  // existing ones.
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
    const int row = grid->rowCount();
    grid->addWidget(CBchar2, row, 1);
  }

  for (;;) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString path = WithExtension(dialog.selectedFiles().first(), request.extension);
    if (QFileInfo::exists(path) && messages_) {
      // The token is preset before the question, so only an explicit "igen" counts as consent. Any
      // other answer reopens the dialog with the typed name still in it.
      messages_->valasz = QStringLiteral("felulir");
      messages_->ShowLines(MessageCaption(5), MessageKind::Question, MessagePairLine1(3), MessagePairLine2(3));
      if (messages_->valasz != QLatin1String("igen")) continue;  // the browser stays open with the name
    }
    return SaveBrowserAnswer{path, CBchar2->currentText()};
  }
}

}  // namespace tivra
