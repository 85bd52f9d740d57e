/*
 * A modal file browser whose widgets are built in code and which resets itself each time it is
 * shown: showEvent calls Activate. Activate reads the shared BrowserRequest, FilePaths and the
 * document, then picks the start folder, the filter and the action buttons for the current mode.
 * The folder and file lists are refilled from folder_ and patterns_ whenever either one changes.
 * Clicks and Enter presses reach the button handlers, which pass the choice to the browser::
 * functions and close the dialog. done() may then emit openSubtitleRequested. TKeresesSaveBrowser
 * fills the request, runs the dialog with exec and reads back chosenTarget.
 */
#include "shell/tkereses.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "formats/exportcatalogue.h"
#include "model/interfaces.h"
#include "model/texts.h"

namespace tivra {

namespace {
// Text numbers handed to Tx. ApplyLanguage reads them again on every call, so a language change
// updates the captions.
constexpr int kTxOpen = 635;        // "Megnyitás"
constexpr int kTxLoadVideo = 636;   // "Videó betöltése"
constexpr int kTxGetFps = 637;      // "FPS kinyerése"
constexpr int kTxBack = 638;        // "<<< Vissza"
constexpr int kTxSave = 643;        // "Mentés"
constexpr int kTxAddFolder = 644;   // "Jelenlegi könyvtár hozzáadása"
constexpr int kTxDeleteFav = 645;   // "Kedvenc törlése"
// One hint per favourite slot, where index i is slot i+1. It is used as the tooltip while that
// slot holds no folder.
constexpr int kTxFavourite[3] = {639, 641, 642};  // "..." / "1. kedvenc könyvtár" ...
const QString kEmptySlot = QStringLiteral("...");

// True only for a key press of Return or keypad Enter, so eventFilter can take that key away from
// the watched child widgets.
bool IsEnter(QEvent* e) {
  if (e->type() != QEvent::KeyPress) return false;
  const int key = static_cast<QKeyEvent*>(e)->key();
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}
}  // namespace

// request and paths are held by reference, so the caller must keep them alive as long as the
// dialog. messages is held by pointer because Activate may swap it for the one returned by
// messagesSource_.
TKereses::TKereses(BrowserRequest& request, FilePaths& paths, Messages& messages, QWidget* parent)
    : QDialog(parent), request_(request), paths_(paths), messages_(&messages), favourites_(Favourites::DefaultPath()) {
  setObjectName(QStringLiteral("TKereses"));
  // Kept above the main window as its modal child rather than with a stay-on-top flag, so the
  // message dialog it raises (also a child of the main window) never ends up behind it.
  setModal(true);

  // The lambda returns QWidget*, which is why each result is cast back to its real type.
  auto named = [](QWidget* w, const char* name) {
    w->setObjectName(QLatin1String(name));
    return w;
  };
  DriveComboBox1 = static_cast<QComboBox*>(named(new QComboBox(this), "DriveComboBox1"));
  Lfolder = static_cast<QLabel*>(named(new QLabel(this), "Lfolder"));
  Lfolder->setTextInteractionFlags(Qt::TextSelectableByMouse);
  DirectoryListBox1 = static_cast<QListWidget*>(named(new QListWidget(this), "DirectoryListBox1"));
  Filelistbox = static_cast<QListWidget*>(named(new QListWidget(this), "Filelistbox"));
  fcb = static_cast<QComboBox*>(named(new QComboBox(this), "fcb"));
  enev = static_cast<QLineEdit*>(named(new QLineEdit(this), "enev"));
  enev->setReadOnly(true);
  enev->setFrame(false);  // shows the chosen name; only the save-name box takes typing
  enev->setBackgroundRole(QPalette::Window);
  ementesnev = static_cast<QLineEdit*>(named(new QLineEdit(this), "ementesnev"));
  CBchar2 = static_cast<QComboBox*>(named(new QComboBox(this), "CBchar2"));
  CBchar2->addItems({QStringLiteral("ANSI"), QStringLiteral("Unicode"), QStringLiteral("UTF")});
  Bmegnyitas = static_cast<QPushButton*>(named(new QPushButton(this), "Bmegnyitas"));
  BmentesK = static_cast<QPushButton*>(named(new QPushButton(this), "BmentesK"));
  BopenFilm = static_cast<QPushButton*>(named(new QPushButton(this), "BopenFilm"));
  Bfps = static_cast<QPushButton*>(named(new QPushButton(this), "Bfps"));
  Bvissza = static_cast<QPushButton*>(named(new QPushButton(this), "Bvissza"));
  // An autoDefault button that has focus becomes the default button. eventFilter relies on this
  // when it moves focus onto a button instead of clicking it, so a second Enter then presses that
  // button.
  for (QPushButton* b : {Bmegnyitas, BmentesK, BopenFilm, Bfps, Bvissza}) b->setAutoDefault(true);

  auto* favRow = new QHBoxLayout;
  favRow->addWidget(DriveComboBox1, 1);
  // Slot numbers passed on are 1-based. The tool button's main click and the folder entry in its
  // menu both go to the same FavouriteClicked(i + 1).
  for (int i = 0; i < 3; ++i) {
    TBbm[i] = new QToolButton(this);
    TBbm[i]->setObjectName(QStringLiteral("TBbm%1").arg(i + 1));
    TBbm[i]->setPopupMode(QToolButton::MenuButtonPopup);
    TBbm[i]->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    TBbm[i]->setIcon(style()->standardIcon(QStyle::SP_DirLinkIcon));
    TBbm[i]->setText(QString::number(i + 1));
    auto* menu = new QMenu(TBbm[i]);
    MIdir[i] = menu->addAction(QString());
    MIdir[i]->setObjectName(QStringLiteral("MIdir%1").arg(i + 1));
    MIdeldir[i] = menu->addAction(QString());
    MIdeldir[i]->setObjectName(QStringLiteral("MIdeldir%1").arg(i + 1));
    menu->addSeparator();
    MIbmdir[i] = menu->addAction(kEmptySlot);
    MIbmdir[i]->setObjectName(QStringLiteral("MIbmdir%1").arg(i + 1));
    TBbm[i]->setMenu(menu);
    favRow->addWidget(TBbm[i]);
    connect(TBbm[i], &QToolButton::clicked, this, [this, i] { FavouriteClicked(i + 1); });
    connect(MIdir[i], &QAction::triggered, this, [this, i] { AddFavourite(i + 1); });
    connect(MIdeldir[i], &QAction::triggered, this, [this, i] { DeleteFavourite(i + 1); });
    connect(MIbmdir[i], &QAction::triggered, this, [this, i] { FavouriteClicked(i + 1); });
  }

  auto* lists = new QGridLayout;
  lists->addWidget(Lfolder, 0, 0, 1, 2);
  lists->addWidget(DirectoryListBox1, 1, 0);
  lists->addWidget(Filelistbox, 1, 1);
  lists->addWidget(fcb, 2, 0, 1, 2);
  lists->setColumnStretch(0, 2);
  lists->setColumnStretch(1, 3);

  auto* names = new QHBoxLayout;
  names->addWidget(enev, 1);
  names->addWidget(ementesnev, 1);
  names->addWidget(CBchar2);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Bvissza);
  buttons->addStretch(1);
  for (QPushButton* b : {Bmegnyitas, BopenFilm, Bfps, BmentesK}) buttons->addWidget(b);

  auto* top = new QVBoxLayout(this);
  top->addLayout(favRow);
  top->addLayout(lists, 1);
  top->addLayout(names);
  top->addLayout(buttons);
  resize(640, 460);

  // activated fires only on a user choice, not on the setCurrentIndex inside RefreshDrives, so
  // rebuilding the drive list never re-enters setFolder.
  connect(DriveComboBox1, &QComboBox::activated, this, [this](int i) { setFolder(DriveComboBox1->itemText(i)); });
  // A single click does not change folder; only activation (double click or Enter) does.
  connect(DirectoryListBox1, &QListWidget::itemClicked, this, [this] { FolderClicked(); });
  connect(DirectoryListBox1, &QListWidget::itemActivated, this, &TKereses::FolderActivated);
  connect(Filelistbox, &QListWidget::itemClicked, this, &TKereses::FileClicked);
  // Keyboard moves change the selection without a click, so they get the same handling. The
  // clear() in RefreshFiles also fires this signal, and the empty-selection check skips that case.
  connect(Filelistbox, &QListWidget::itemSelectionChanged, this, [this] {
    const QList<QListWidgetItem*> selected = Filelistbox->selectedItems();
    if (!selected.isEmpty()) FileClicked(selected.first());
  });
  connect(Filelistbox, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    FileClicked(item);  // a double click is a click first
    OpenClicked();
  });
  // The item data is the pattern list stored there by ApplyFilter.
  connect(fcb, &QComboBox::activated, this, [this](int i) {
    patterns_ = fcb->itemData(i).toStringList();
    fcb->setToolTip(fcb->itemText(i));
    RefreshFiles();
  });
  connect(ementesnev, &QLineEdit::textChanged, this, [this] { UpdateSaveButton(); });
  connect(Bmegnyitas, &QPushButton::clicked, this, &TKereses::OpenClicked);
  connect(BopenFilm, &QPushButton::clicked, this, &TKereses::OpenFilmClicked);
  connect(Bfps, &QPushButton::clicked, this, &TKereses::FpsClicked);
  connect(BmentesK, &QPushButton::clicked, this, &TKereses::SaveClicked);
  connect(Bvissza, &QPushButton::clicked, this, &TKereses::BackClicked);
  // Enter on these widgets is handled by eventFilter, which consumes every Enter press.
  for (QWidget* w : std::initializer_list<QWidget*>{DriveComboBox1, DirectoryListBox1, Filelistbox, fcb, enev, ementesnev})
    w->installEventFilter(this);

  // folder_ starts at the home folder so the fallback in Activate always has a folder to return
  // to.
  favourites_.Load();
  folder_ = QDir::homePath();
  ApplyLanguage();
  RefreshFavourites();
}

void TKereses::ApplyLanguage() {
  Bmegnyitas->setText(Tx(kTxOpen));
  BopenFilm->setText(Tx(kTxLoadVideo));
  Bfps->setText(Tx(kTxGetFps));
  Bvissza->setText(Tx(kTxBack));
  BmentesK->setText(Tx(kTxSave));
  for (int i = 0; i < 3; ++i) {
    MIdir[i]->setText(Tx(kTxAddFolder));
    MIdeldir[i]->setText(Tx(kTxDeleteFav));
  }
  RefreshFavourites();
  // mode_ is empty until the first Activate, and until then the title is left as it is.
  if (!mode_.isEmpty()) setWindowTitle(Tx(browser::CaptionText(mode_)));
}

QString TKereses::chosenEncoding() const { return CBchar2->currentText(); }

void TKereses::setLoadedEncoding(const QString& encoding) {
  const int item = CBchar2->findText(encoding);
  // An encoding not in the box selects item 0, "ANSI".
  CBchar2->setCurrentIndex(item >= 0 ? item : 0);
}

// A folder that is empty, missing or unreadable is rejected and leaves everything unchanged. The
// path is cleaned, so "/a/b/../c" becomes "/a/c". changed is computed before folder_ is
// overwritten; in video modes a new folder drops the chosen name, since that name belonged to the
// old folder.
bool TKereses::setFolder(const QString& folder) {
  const QFileInfo info(folder);
  if (folder.isEmpty() || !info.isDir() || !info.isReadable()) return false;
  const QString clean = QDir::cleanPath(info.absoluteFilePath());
  const bool changed = clean != folder_;
  folder_ = clean;
  Lfolder->setText(QDir::toNativeSeparators(folder_));
  RefreshDrives();
  RefreshFolders();
  RefreshFiles();
  if (changed && browser::IsVideoMode(mode_)) {
    enev->clear();
    chosenName_.clear();
  }
  return true;
}

void TKereses::RefreshDrives() {
  const QStringList drives = browser::Drives();
  DriveComboBox1->clear();
  DriveComboBox1->addItems(drives);
  // If DriveOf's result is not in the list, indexOf gives -1 and the box shows no current drive.
  DriveComboBox1->setCurrentIndex(int(drives.indexOf(browser::DriveOf(drives, folder_))));
}

void TKereses::RefreshFolders() {
  DirectoryListBox1->clear();
  const QDir dir(folder_);
  // ".." is offered only below the root. FolderActivated turns it into the parent folder.
  if (!dir.isRoot()) DirectoryListBox1->addItem(QStringLiteral(".."));
  DirectoryListBox1->addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
}

void TKereses::RefreshFiles() {
  Filelistbox->clear();
  // The patterns are copied, so the lists stored in fcb's item data keep "*.*" unchanged.
  QStringList patterns = patterns_;
  // "*.*" means every file, also the ones without a dot in their name.
  for (QString& p : patterns)
    if (p == QLatin1String("*.*")) p = QStringLiteral("*");
  const QDir dir(folder_);
  Filelistbox->addItems(dir.entryList(patterns, QDir::Files, QDir::Name | QDir::IgnoreCase));
}

// Each FilterItem becomes a combo entry carrying its pattern list, and the first entry becomes
// active. With no items, the patterns fall back to kDefaultMask split at ';', so a mask like
// "*.a;*.b" gives two patterns.
void TKereses::ApplyFilter(const QString& filter) {
  fcb->clear();
  for (const browser::FilterItem& item : browser::ParseFilter(filter)) fcb->addItem(item.caption, item.patterns);
  if (fcb->count() > 0) {
    fcb->setCurrentIndex(0);
    patterns_ = fcb->itemData(0).toStringList();
    // In video modes the tooltip shows the video pattern list instead of the caption.
    fcb->setToolTip(browser::IsVideoMode(mode_) ? browser::kVideoPatterns : fcb->itemText(0));
  } else {
    patterns_ = browser::kDefaultMask.split(QLatin1Char(';'));
  }
}

// Activate runs before the base showEvent, so the contents are ready when the window appears.
void TKereses::showEvent(QShowEvent* event) {
  Activate();
  QDialog::showEvent(event);
}

void TKereses::Activate() {
  // The message source is read first because everything below, down to valasz, uses messages_.
  if (messagesSource_) messages_ = &messagesSource_();
  if (doc_) {
    paths_.SubtitleFileName = doc_->SubtitleFileName;
    paths_.SubtitleTitle = doc_->SubtitleTitle;
    paths_.SubtitleFolder = QDir::fromNativeSeparators(doc_->SubtitleFolder);
    paths_.SecondFileName = doc_->SecondFileName;
    paths_.SecondTitle = doc_->SecondTitle;
    if (!doc_->SecondFileName.isEmpty()) paths_.SecondFolder = QFileInfo(doc_->SecondFileName).absolutePath();
    timing_ = doc_->timingMode();
  }
  // A background colour is applied only when it is valid.
  if (ownBackground_.isValid()) {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ownBackground_);
    setPalette(pal);
    setAutoFillBackground(true);
  }
  // mode_ is taken fresh from the request at every showing, and the handlers below branch on it.
  mode_ = request_.BrowserMode;
  const bool save = browser::IsSaveMode(mode_);
  enev->clear();
  ementesnev->clear();
  chosenName_.clear();
  CBchar2->setVisible(false);

  const QString start = browser::StartFolder(request_, paths_, firstShow_);
  // StartFolder sees true only on the very first showing.
  firstShow_ = false;
  // If the start folder cannot be listed, the current folder is listed again so the lists stay
  // filled.
  if (!setFolder(start)) setFolder(folder_);  // a start folder that is gone: stay where we were

  // This runs after mode_ is set, so the window title matches this showing's mode.
  ApplyLanguage();
  const browser::Action action = browser::VisibleAction(mode_);
  Bmegnyitas->setVisible(action == browser::Action::Open);
  BopenFilm->setVisible(action == browser::Action::LoadVideo);
  Bfps->setVisible(action == browser::Action::Fps);
  BmentesK->setVisible(save);
  ementesnev->setVisible(save);
  // The open buttons stay disabled until FileClicked gets a non-empty name.
  for (QPushButton* b : {Bmegnyitas, BopenFilm, Bfps}) b->setEnabled(false);

  if (save) {
    CBchar2->setVisible(true);
    CBchar2->setCurrentText(browser::EncodingPreset(mode_, request_.Echar));
    // A catalogue format that always writes one encoding shows it and offers no choice.
    const QString fixed = request_.BrowserPurpose == QLatin1String("MentesMaskent")
                              ? ExportFixedEncoding(request_.exportFormatName)
                              : QString();
    if (!fixed.isEmpty()) CBchar2->setCurrentText(fixed);
    CBchar2->setEnabled(fixed.isEmpty());
    const QString filter =
        request_.presetFilter.isEmpty() ? browser::SaveFilter(request_, timing_) : request_.presetFilter;
    if (!filter.isEmpty()) ApplyFilter(filter);
    if (request_.BrowserPurpose == QLatin1String("MentesMaskent") && !request_.exportExtension.isEmpty())
      request_.SaveExtension = request_.exportExtension;
    if (request_.BrowserSubtitle == QLatin1String("2") && !paths_.SecondTitle.isEmpty()) enev->setText(paths_.SecondTitle);
    ementesnev->setText(request_.presetName.isEmpty() ? browser::InitialSaveName(request_, paths_)
                                                      : request_.presetName);
    // SaveCancelled starts true, so a save showing that ends by Back or by closing the window
    // reads as cancelled in AskSaveTarget unless the code that sets the target changes it.
    request_.chosenTarget.clear();
    request_.saveMode = true;
    request_.SaveCancelled = true;
  } else {
    ApplyFilter(browser::OpenFilter(mode_, request_.secondTypeOnly, timing_));
    // In open modes "ki" is the answer token until ChooseFile or GoBack sets another.
    messages_->valasz = QStringLiteral("ki");
  }
  // The files are listed again because setFolder listed them with the previous showing's patterns,
  // before ApplyFilter ran.
  RefreshFiles();
  UpdateSaveButton();
  // Focus goes to the save button when a name is preset, to the name box when none is, and to the
  // file list in open modes.
  if (save && !ementesnev->text().isEmpty()) BmentesK->setFocus();
  else if (save) ementesnev->setFocus();  // the next keystroke is the name
  else Filelistbox->setFocus();
}

void TKereses::UpdateSaveButton() { BmentesK->setEnabled(!ementesnev->text().isEmpty()); }

// isVisibleTo checks against this dialog, so the answer is right even before the dialog is on
// screen.
QPushButton* TKereses::VisibleVideoButton() const { return Bfps->isVisibleTo(this) ? Bfps : BopenFilm; }

// A null item gives an empty name, which disables the buttons. In save modes a click only fills
// the name boxes and never sets chosenName_.
void TKereses::FileClicked(QListWidgetItem* item) {
  const QString name = item ? item->text() : QString();
  if (browser::IsSaveMode(mode_)) {
    enev->setText(name);
    ementesnev->setText(browser::SaveNameFromFile(mode_, name));
    UpdateSaveButton();
    return;
  }
  chosenName_ = name;
  enev->setText(name);
  if (browser::IsVideoMode(mode_)) VisibleVideoButton()->setEnabled(!name.isEmpty());
  else Bmegnyitas->setEnabled(!name.isEmpty());
}

// In these two modes a folder click drops the chosen file and disables Open. The file list is
// reread for the unchanged folder_.
void TKereses::FolderClicked() {
  if (mode_ == QLatin1String("megnyitas") || mode_ == QLatin1String("transcript")) {
    enev->clear();
    chosenName_.clear();
    Bmegnyitas->setEnabled(false);
  }
  RefreshFiles();
}

void TKereses::FolderActivated(QListWidgetItem* item) {
  if (!item) return;
  // For ".." the parent of folder_ is used, so "/home/u/docs" becomes "/home/u".
  const QString target = item->text() == QLatin1String("..") ? QFileInfo(folder_).dir().absolutePath()
                                                             : browser::JoinPath(folder_, item->text());
  if (!setFolder(target)) return;
  // The typed save name is cleared only in mode "mentes", and only when the folder really changed.
  if (mode_ == QLatin1String("mentes")) {
    ementesnev->clear();
    UpdateSaveButton();
  }
}

// A double click and the Enter handling both end here. Video and save modes pass on to their own
// button only if that button is enabled.
void TKereses::OpenClicked() {
  if (enev->text().isEmpty()) return;
  if (browser::IsVideoMode(mode_)) {
    QPushButton* b = VisibleVideoButton();
    if (b->isEnabled()) b->click();
    return;
  }
  if (browser::IsSaveMode(mode_)) {
    if (BmentesK->isEnabled()) SaveClicked();
    return;
  }
  // ChooseFile writes the choice into the request, the paths and the answer token before the
  // dialog closes.
  browser::ChooseFile(request_, paths_, messages_->valasz, folder_, chosenName_);
  accept();
}

void TKereses::OpenFilmClicked() {
  if (chosenName_.isEmpty()) return;
  BopenFilm->setEnabled(false);
  browser::ChooseFile(request_, paths_, messages_->valasz, folder_, chosenName_);
  accept();
}

void TKereses::FpsClicked() {
  if (chosenName_.isEmpty()) return;
  browser::ChooseFile(request_, paths_, messages_->valasz, folder_, chosenName_);
  accept();
}

void TKereses::SaveClicked() {
  if (ementesnev->text().isEmpty()) return;
  // If Save returns false the dialog stays open, and no signal is emitted.
  if (!browser::Save(request_, paths_, *messages_, timing_, folder_, ementesnev->text())) return;
  Q_EMIT saveTargetChosen();
  accept();
}

void TKereses::BackClicked() {
  // GoBack sets the answer token; reject then closes the dialog.
  browser::GoBack(request_, messages_->valasz);
  reject();
}

// The base class closes the dialog first, so the signal is emitted with the browser already
// hidden. This runs for accept and reject alike, and the answer token decides.
void TKereses::done(int result) {
  QDialog::done(result);
  if (browser::OpensSubtitle(mode_) && messages_->valasz == QLatin1String("megnyit")) Q_EMIT openSubtitleRequested();
}

bool TKereses::eventFilter(QObject* watched, QEvent* event) {
  // The order matters. The save name box saves, an enabled Open button only takes focus, a folder
  // is entered, and a file moves focus to the enabled video button; anything else is swallowed.
  if (IsEnter(event)) {
    if (watched == ementesnev) {
      if (BmentesK->isEnabled()) SaveClicked();
      return true;
    }
    if (Bmegnyitas->isVisibleTo(this) && Bmegnyitas->isEnabled()) {
      Bmegnyitas->setFocus();
      return true;
    }
    if (watched == DirectoryListBox1) {
      FolderActivated(DirectoryListBox1->currentItem());
      return true;
    }
    if (watched == Filelistbox && Filelistbox->currentItem()) {
      if (browser::IsVideoMode(mode_) && VisibleVideoButton()->isEnabled()) VisibleVideoButton()->setFocus();
      return true;
    }
    return true;  // Enter never closes the window by accident
  }
  return QDialog::eventFilter(watched, event);
}

void TKereses::RefreshFavourites() {
  // Each slot's button and delete entry are enabled as the Favourites store decides. Both the
  // tooltip and the menu text show the stored folder, or the empty-slot text when none is stored.
  for (int i = 0; i < 3; ++i) {
    const int slot = i + 1;
    const bool set = favourites_.IsSet(slot);
    TBbm[i]->setEnabled(favourites_.ButtonEnabled(slot));
    TBbm[i]->setToolTip(set ? QDir::toNativeSeparators(favourites_.Folder(slot)) : TxHint(kTxFavourite[i]));
    MIbmdir[i]->setText(set ? QDir::toNativeSeparators(favourites_.Folder(slot)) : kEmptySlot);
    MIdeldir[i]->setEnabled(favourites_.DeleteEnabled(slot));
  }
}

void TKereses::FavouriteClicked(int slot) {
  // Choose may show messages through messages_. An empty result leaves the folder unchanged.
  const QString folder = favourites_.Choose(slot, messages_);
  if (!folder.isEmpty()) setFolder(folder);
}

void TKereses::AddFavourite(int slot) {
  // Stores the current folder_ in the slot, then rereads every slot's state for the menus.
  favourites_.Add(slot, folder_, messages_);
  RefreshFavourites();
}

void TKereses::DeleteFavourite(int slot) {
  favourites_.Remove(slot, messages_);
  RefreshFavourites();
}

// The request fields are filled before exec because Activate reads them when the dialog is shown.
// A set document overrides the timing mode given here. The mode defaults to "mentes" when none is
// given.
std::optional<SaveBrowserAnswer> TKeresesSaveBrowser::AskSaveTarget(const SaveBrowserRequest& request) {
  const bool second = request.slot == SubtitleSlot::Second;
  request_.BrowserMode = request.mode.isEmpty() ? QStringLiteral("mentes") : request.mode;
  request_.BrowserPurpose = request.purpose;
  request_.BrowserSubtitle = second ? QStringLiteral("2") : QStringLiteral("1");
  request_.Edit1 = request.timingMode == TimingMode::Time ? QStringLiteral("Time") : QStringLiteral("Frame");
  request_.Echar = request.encoding;
  request_.SaveExtension = request.extension;
  request_.exportExtension = request.purpose == QLatin1String("MentesMaskent") ? request.extension : QString();
  request_.presetName = request.name;
  request_.presetFilter = request.filter;
  window_.setTimingMode(request.timingMode);
  window_.exec();
  // The preset name and filter are cleared so that later showings of the shared request are not
  // preset.
  request_.presetName.clear();
  request_.presetFilter.clear();
  // No answer is given when the dialog was cancelled or no target was recorded.
  if (request_.SaveCancelled || request_.chosenTarget.isEmpty()) return std::nullopt;
  return SaveBrowserAnswer{request_.chosenTarget, window_.chosenEncoding()};
}

}  // namespace tivra
