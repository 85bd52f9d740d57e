/*
 * Builds the stream items at the end of the video pop-up and the three video-menu commands, then
 * fills those items after each opening from two sources: the listing read through the player's mpv
 * handle and, while the switch is checked, the media-information library's report. The constructor
 * creates every item up front, and ClearItems hides and empties them before an opening.
 * VideoLoaded first shows the graph listing, then lets the library report overwrite captions in
 * the same slots. Both results stay in graph_ and libraryReport_, so that MIMediaInfoClick can
 * swap captions without reading the file again. The subtitle export items are enabled only through
 * RefreshExportItems, which combines the switch, the report, the extractor and the per-item flags.
 */
#include "player/videostreams.h"

#include <mpv/client.h>

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>

#include "model/texts.h"
#include "player/playertexts.h"
#include "player/tmovieinfolong.h"
#include "player/videoplayer.h"
#include "tools/mediaprobe.h"

namespace tivra {

namespace {

// Fixed slot counts. Item k of a group stands for stream k of that kind, so a file with more
// streams than slots shows only the first ones.
constexpr int kVideoItems = 2, kAudioItems = 8, kSubtitleItems = 9;

// For example, Numbered("MIVideo", 2) gives "MIVideo2", the object name used for that slot.
QString Numbered(const char* name, int k) { return QLatin1String(name) + QString::number(k); }

// A hint shows as the tooltip and in the status bar.
void SetHint(QAction* a, const QString& hint) {
  a->setToolTip(hint);
  a->setStatusTip(hint);
}

}  // namespace

// Parented to the pop-up, so this object lives as long as that menu. Items are appended in the
// order they are created, which is the order they appear in the menu.
VideoStreams::VideoStreams(VideoPlayer* player, Messages* messages, QMenu* videoMenu, QMenu* popup,
                           const TMediaInfo* library, QWidget* dialogParent)
    : QObject(popup), player_(player), messages_(messages), library_(library), dialogParent_(dialogParent) {
  setObjectName(QStringLiteral("videoStreams"));
  movieInfoLong_ = new TMovieInfoLong(dialogParent);

  MIFilminfo = videoMenu->addAction(Tx(txt::kFilmInfo));
  MIFilminfo->setObjectName(QStringLiteral("MIFilminfo"));
  MIFilminfo->setEnabled(false);  // until a video is open
  connect(MIFilminfo, &QAction::triggered, this, &VideoStreams::MIFilminfoClick);
  MIfpsertek = videoMenu->addAction(Tx(txt::kFpsFromVideo));
  MIfpsertek->setObjectName(QStringLiteral("MIfpsertek"));
  SetHint(MIfpsertek, TxHint(txt::kFpsFromVideo));
  connect(MIfpsertek, &QAction::triggered, this, &VideoStreams::MIfpsertekClick);
  MIMediaInfo = videoMenu->addAction(Tx(txt::kMediaInfoExtra));
  MIMediaInfo->setObjectName(QStringLiteral("MIMediaInfo"));
  MIMediaInfo->setCheckable(true);
  MIMediaInfo->setChecked(true);
  // Without the library there is nothing to switch.
  MIMediaInfo->setVisible(library_ != nullptr);
  connect(MIMediaInfo, &QAction::triggered, this, &VideoStreams::MIMediaInfoClick);

  // The pop-up shares the actions (a check mark set in one menu shows in the other), then lists
  // the streams under their three headings.
  popup->setToolTipsVisible(true);
  popup->addSeparator();
  popup->addAction(MIFilminfo);
  popup->addAction(MIMediaInfo);
  popup->addSeparator();
  MIVideoMain = AddItem(popup, "MIVideoMain", true);
  for (int k = 1; k <= kVideoItems; ++k) {
    MIVideo.append(AddItem(popup, qPrintable(Numbered("MIVideo", k)), false));
    MIVideo.last()->setCheckable(true);
  }
  MIAudioMain = AddItem(popup, "MIAudioMain", true);
  for (int k = 1; k <= kAudioItems; ++k) {
    QAction* a = AddItem(popup, qPrintable(Numbered("MIAudio", k)), false);
    a->setCheckable(true);
    // k is 1-based here and goes straight to SelectAudioStream, which works with the same
    // numbering.
    connect(a, &QAction::triggered, this, [this, a, k] {
      // The click has already toggled the mark: an item that was checked stays so, and nothing
      // else happens.
      if (!a->isChecked()) {
        a->setChecked(true);
        return;
      }
      SelectAudioStream(k);
    });
    MIAudio.append(a);
  }
  MISubtitleMain = AddItem(popup, "MISubtitleMain", true);
  for (int k = 1; k <= kSubtitleItems; ++k) {
    auto* menu = new QMenu(popup);
    menu->setObjectName(Numbered("MISubtitle", k));
    menu->menuAction()->setObjectName(Numbered("MISubtitle", k));
    menu->setToolTipsVisible(true);
    popup->addMenu(menu);
    QAction* extract = menu->addAction(Tx(txt::kStreamExtract));
    extract->setObjectName(Numbered("MIextract", k));
    // path_ and the action's data are filled only after an opening. The data holds the track
    // description that ShowLibraryStreams stored, and it stays empty until the library report ran.
    connect(extract, &QAction::triggered, this, [this, extract] {
      if (extractor_) extractor_(path_, extract->data().toString());
    });
    MISubtitle.append(menu);
    MIextract.append(extract);
  }
  MISubtitleN = AddItem(popup, "MISubtitleN", true);
  // Texts are set before ClearItems, because VideoLoaded reads the heading captions back out of
  // the actions.
  RetranslateTexts();
  ClearItems();
}

// A heading and a stream item are created the same way; only the disabled state sets a heading
// apart.
QAction* VideoStreams::AddItem(QMenu* popup, const char* name, bool heading) {
  QAction* a = popup->addAction(QString());
  a->setObjectName(QLatin1String(name));
  // A heading is a caption, never a command.
  if (heading) a->setEnabled(false);
  return a;
}

void VideoStreams::RetranslateTexts() {
  MIVideoMain->setText(Tx(txt::kStreamVideo));
  MIAudioMain->setText(Tx(txt::kStreamAudio));
  MISubtitleMain->setText(Tx(txt::kStreamSubtitle));
  MISubtitleN->setText(Tx(txt::kStreamNoSubtitle));
  for (QAction* a : MIextract) a->setText(Tx(txt::kStreamExtract));
  MIFilminfo->setText(Tx(txt::kFilmInfo));
  MIfpsertek->setText(Tx(txt::kFpsFromVideo));
  SetHint(MIfpsertek, TxHint(txt::kFpsFromVideo));
  MIMediaInfo->setText(Tx(txt::kMediaInfoExtra));
}

// The audio and subtitle headings keep their visibility here; ShowLibraryStreams is what makes
// them visible.
void VideoStreams::ClearItems() {
  graph_ = StreamListing{};
  libraryReport_ = MediaInfoReport{};
  exportAllowed_.clear();
  info_ = VideoInfo{};
  path_.clear();
  MIVideoMain->setVisible(false);
  for (QAction* a : MIVideo + MIAudio) {
    a->setVisible(false);
    a->setChecked(false);
    a->setText(QString());
    a->setEnabled(false);
  }
  for (int k = 0; k < MISubtitle.size(); ++k) {
    QAction* item = MISubtitle[k]->menuAction();
    item->setVisible(false);
    item->setText(QString());
    SetHint(item, QString());
    item->setEnabled(false);
    MIextract[k]->setEnabled(false);
    MIextract[k]->setData(QString());
    SetHint(MIextract[k], QString());
  }
  MISubtitleN->setVisible(false);
}

void VideoStreams::VideoLoaded(const QString& path) {
  path_ = path;
  MIVideoMain->setVisible(false);
  const StreamHeadings headings{MIVideoMain->text(), MIAudioMain->text(), MISubtitleMain->text()};
  // The library runs only when it exists and the switch is on; otherwise an empty report goes into
  // DescribeVideo.
  const bool withLibrary = library_ && MIMediaInfo->isChecked();
  const GraphFacts facts = ReadGraphFacts(player_->handle(), path);
  const VideoDescription d = DescribeVideo(
      facts, path, withLibrary ? RunMediaInfoReport(*library_, path, headings) : MediaInfoReport{}, headings);
  // The graph captions go in first. A report that ran then overwrites the same slots, while a
  // report that did not run leaves the graph captions standing.
  graph_ = d.graphStreams;
  ShowGraphStreams(graph_);
  libraryReport_ = d.library;
  if (libraryReport_.ran) ShowLibraryStreams(libraryReport_);
  info_ = d.merged;
  // Film information is only offered once something has been described; ClearItems does not
  // disable it again.
  MIFilminfo->setEnabled(true);
}

void VideoStreams::ShowGraphStreams(const StreamListing& l) {
  for (int k = 0; k < l.audioCaptions.size(); ++k) {
    QAction* a = MIAudio[k];
    a->setText(MenuCaptionText(l.audioCaptions[k]));
    a->setVisible(true);
    a->setChecked(l.audioChecked[k]);
    a->setEnabled(true);
  }
  for (int k = 0; k < l.subtitleCaptions.size(); ++k) {
    QAction* item = MISubtitle[k]->menuAction();
    item->setText(MenuCaptionText(l.subtitleCaptions[k]));
    SetHint(item, QString());
    item->setVisible(true);
    item->setEnabled(true);
    MIextract[k]->setEnabled(false);  // the library's track description enables it
  }
  MISubtitleN->setVisible(l.showNoSubtitle);
}

void VideoStreams::ShowLibraryStreams(const MediaInfoReport& r) {
  // Bounded by both lists, so a report with three video streams fills only the two video slots.
  for (int k = 0; k < r.video.size() && k < MIVideo.size(); ++k) {
    MIVideo[k]->setText(MenuCaptionText(r.video[k].caption));
    MIVideo[k]->setChecked(r.video[k].checked);
    MIVideo[k]->setVisible(true);
  }
  MIVideoMain->setVisible(!r.video.isEmpty());
  MIAudioMain->setVisible(true);
  for (int k = 0; k < r.audio.size(); ++k) {
    QAction* a = MIAudio[k];
    a->setText(MenuCaptionText(r.audio[k].caption));
    a->setVisible(true);
    a->setChecked(r.audio[k].checked);
    a->setEnabled(true);
  }
  // With a single audio stream, only the first slot may carry a mark, whatever the graph listing
  // checked before.
  if (r.audio.size() == 1)
    for (int k = 1; k < MIAudio.size(); ++k) MIAudio[k]->setChecked(false);
  MISubtitleMain->setVisible(true);
  exportAllowed_.clear();
  for (int k = 0; k < r.subtitles.size(); ++k) {
    QAction* item = MISubtitle[k]->menuAction();
    item->setText(MenuCaptionText(r.subtitles[k].caption));
    SetHint(item, r.subtitles[k].hint);
    item->setVisible(true);
    item->setEnabled(true);
    MIextract[k]->setData(r.subtitles[k].description);
    SetHint(MIextract[k], r.subtitles[k].description);
    // Each subtitle entry receives the report-wide exportable flag, one entry per listed subtitle.
    exportAllowed_.append(r.exportable);
  }
  RefreshExportItems();
  MISubtitleN->setVisible(r.subtitles.isEmpty());
}

void VideoStreams::RefreshExportItems() {
  // QList::value(k, false) gives false for slots past the listed subtitles. For example, with 3
  // subtitles, the extract items 4 to 9 always stay disabled.
  const bool libraryNames = MIMediaInfo->isChecked() && libraryReport_.ran;
  for (int k = 0; k < MIextract.size(); ++k)
    MIextract[k]->setEnabled(libraryNames && ExtractorReady() && exportAllowed_.value(k, false));
}

void VideoStreams::SetSubtitleExtractor(std::function<void(const QString&, const QString&)> extractor) {
  // Re-evaluated at once, so a late extractor enables the items without another opening.
  extractor_ = std::move(extractor);
  RefreshExportItems();
}

void VideoStreams::SelectAudioStream(int n) {
  // n is 1-based, and out-of-range numbers change nothing. The check marks are moved even when no
  // file is loaded.
  if (n < 1 || n > MIAudio.size()) return;
  for (int k = 0; k < MIAudio.size(); ++k) MIAudio[k]->setChecked(k == n - 1);
  mpv_handle* mpv = player_->handle();
  if (!mpv || !player_->flags.Loaded) return;
  // The item number is the stream number: the n-th audio stream of the file.
  const qint64 id = graph_.audioIds.value(n - 1, n);
  mpv_set_property_string(mpv, "aid", QByteArray::number(id).constData());
}

void VideoStreams::MIMediaInfoClick() {
  // The action has already toggled its own mark: it now says what the user asked for.
  if (!MIMediaInfo->isChecked()) {
    // Switching off hides the library-only video items and puts the graph's audio captions back.
    for (QAction* a : MIVideo) a->setVisible(false);
    MIVideoMain->setVisible(false);
    for (int k = 0; k < graph_.audioCaptions.size() && k < MIAudio.size(); ++k)
      MIAudio[k]->setText(MenuCaptionText(graph_.audioCaptions[k]));
    for (int k = 0; k < libraryReport_.subtitles.size(); ++k) SetHint(MISubtitle[k]->menuAction(), QString());
  } else {
    bool anyVideo = false;
    for (QAction* a : MIVideo) {
      // Video items are shown again only if ShowLibraryStreams gave them text; ClearItems leaves
      // them empty.
      a->setVisible(!a->text().isEmpty());
      anyVideo = anyVideo || !a->text().isEmpty();
    }
    MIVideoMain->setVisible(anyVideo);
    for (int k = 0; k < libraryReport_.audio.size(); ++k)
      MIAudio[k]->setText(MenuCaptionText(libraryReport_.audio[k].caption));
    for (int k = 0; k < libraryReport_.subtitles.size(); ++k) {
      MISubtitle[k]->menuAction()->setText(MenuCaptionText(libraryReport_.subtitles[k].caption));
      SetHint(MISubtitle[k]->menuAction(), libraryReport_.subtitles[k].hint);
    }
  }
  // The export items depend on the switch, so they are re-evaluated after either branch.
  RefreshExportItems();
}

void VideoStreams::MIFilminfoClick() {
  // An empty duration means no video has been described yet, so only a notice is shown.
  if (info_.durationText.isEmpty()) {
    if (messages_)
      messages_->ShowLines(MessageCaption(txt::kCaptionInformation), MessageKind::Info,
                           MessagePairLine1(txt::kPairNotYetAvailable));
    return;
  }
  QMessageBox box(dialogParent_);
  box.setObjectName(QStringLiteral("MIFilminfoBox"));
  box.setWindowTitle(MessageCaption(txt::kCaptionInformation));
  box.setIcon(QMessageBox::NoIcon);
  box.setTextFormat(Qt::PlainText);
  box.setText(ShortVideoInformation(info_, QFileInfo(path_).fileName()));
  const bool offerLong = !info_.longReport.isEmpty();
  // Yes and No are offered only when a long report exists; Yes opens it in the long-report window.
  box.setStandardButtons(offerLong ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
  if (box.exec() == QMessageBox::Yes && offerLong) movieInfoLong_->ShowReport(info_.longReport);
}

void VideoStreams::MIfpsertekClick() {
  // Without a chooser, or when the user chooses nothing, nothing happens.
  const QString path = askFpsVideoFile ? askFpsVideoFile() : QString();
  if (path.isEmpty()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QString rate;
  // The library is asked first. The separate probe runs only when the library is missing or gave
  // no rate.
  if (library_) rate = MediaInfoFrameRate(*library_, path);
  if (rate.isEmpty()) {
    // A core of its own: the file that plays is not disturbed.
    const ProbeResult probe = ProbeMediaFile(path);
    if (probe.ok && probe.hasVideo) rate = FrameRateText(probe.facts.frameRate);
  }
  // The cursor is restored before any message box. No return lies between the override and this
  // line.
  QApplication::restoreOverrideCursor();
  if (!messages_) return;
  if (!rate.isEmpty())
    messages_->ShowMessage(Tx(txt::kFpsLabel), MessageKind::Info, txt::kMessageFpsValue, {rate});
  else
    messages_->ShowLines(MessageCaption(1), MessageKind::Error, MessagePairLine1(txt::kPairFpsFailed));
}

}  // namespace tivra
