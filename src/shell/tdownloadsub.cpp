/*
 * Provides a dialog that searches an online subtitle service for a video by its hash and size,
 * lists the results with a check column and downloads the checked rows into a folder. TSelectLang
 * edits the list of search languages: the upper grid holds the current list, and a hidden lower
 * part offers the full language table to add from. done() copies the grid into chosen_ for the
 * caller to read. In TDownloadSub a searchPending_ mark, window activation and zero-delay timers
 * decide when Search runs, and BusyScope locks the controls while a request spins its own event
 * loop. rows_ mirrors the result grid, whose check cells change only through ToggleChecked and
 * CBClick.
 */
#include "shell/tdownloadsub.h"

#include <algorithm>
#include <array>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "model/configfolder.h"
#include "model/texts.h"
#include "player/videopanel.h"
#include "shell/owncolours.h"
#include "shell/textbinding.h"
#include "shell/tfelirat.h"
#include "tools/onlinedownload.h"
#include "tools/onlinelanguages.h"
#include "tools/onlinetexts.h"

namespace tivra {

namespace {

using namespace onlinetx;

// Creates a push button with its object name and passes the text id to BindText.
QPushButton* Button(QWidget* parent, const char* name, int text) {
  auto* b = new QPushButton(parent);
  b->setObjectName(QLatin1String(name));
  BindText(b, text);
  return b;
}

// Leaving out ItemIsEditable keeps the cell selectable but not editable, even in grids that keep
// the default edit triggers, as LanguageGrid's do.
QTableWidgetItem* ReadOnlyItem(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

// One row of a language grid: row number, code, name.
void SetLanguageRow(QTableWidget* grid, int row, int number, const QString& code, const QString& name) {
  grid->setItem(row, 0, ReadOnlyItem(QString::number(number)));
  grid->setItem(row, 1, ReadOnlyItem(code));
  grid->setItem(row, 2, ReadOnlyItem(name));
}

// A row of buttons on a panel of its own, so that the panel can take the own colours.
QWidget* ButtonPanel(QWidget* parent, const char* name, QHBoxLayout** row) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(QLatin1String(name));
  panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  *row = new QHBoxLayout(panel);
  (*row)->setContentsMargins(4, 4, 4, 4);
  return panel;
}

// The result grid's Checked column.
constexpr int kCheckColumn = 0;

// Draws a boolean cell as a check-box frame in the middle of the cell (an inactive frame when the
// cell holds no value). It never toggles anything: clicks and Space go to TDownloadSub.
class CheckFrameDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Clears the cell text so the boolean's own text is not drawn, paints the item panel first so a
  // selected row's highlight covers this cell too, then centres a frame sized by the style's
  // indicator metrics.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    cell.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, widget);  // the row's selection
    QStyleOptionButton box;
    box.direction = option.direction;
    const QSize size(style->pixelMetric(QStyle::PM_IndicatorWidth, &box, widget),
                     style->pixelMetric(QStyle::PM_IndicatorHeight, &box, widget));
    box.rect = QStyle::alignedRect(option.direction, Qt::AlignCenter, size, option.rect);
    const QVariant value = index.data(Qt::DisplayRole);
    // A cell without data gives an invalid variant, which draws a disabled frame; toBool() of an
    // invalid variant is false, so that frame is also drawn unchecked.
    box.state = value.isValid() ? QStyle::State_Enabled : QStyle::State_None;
    box.state |= value.toBool() ? QStyle::State_On : QStyle::State_Off;
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, widget);
  }
};

// Builds a three-column grid (row number, code, name) that allows one whole row to be selected at
// a time, with a 40-pixel number column and the last column stretched.
QTableWidget* LanguageGrid(QWidget* parent, const char* name) {
  auto* grid = new QTableWidget(0, 3, parent);
  grid->setObjectName(QLatin1String(name));
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->verticalHeader()->hide();
  grid->horizontalHeader()->setStretchLastSection(true);
  grid->setColumnWidth(0, 40);
  BindAction(grid, [grid] {
    grid->setHorizontalHeaderLabels({QString(), Tx(kLangCodeHeader), Tx(kLangNameHeader)});
  });
  return grid;
}

}  // namespace

// ---- TSelectLang -----------------------------------------------------------------------------------

TSelectLang::TSelectLang(QWidget* parent, const PersonalSettings& settings) : QDialog(parent), settings_(settings) {
  setObjectName(QStringLiteral("TSelectLang"));
  BindText(this, kLangCaption);
  auto* layout = new QVBoxLayout(this);
  SGlang = LanguageGrid(this, "SGlang");
  // Five rows at most: the room below belongs to the table part when it opens.
  SGlang->setMaximumHeight(SGlang->horizontalHeader()->sizeHint().height() + 5 * SGlang->verticalHeader()->defaultSectionSize() + 4);
  layout->addWidget(SGlang);
  QHBoxLayout* buttons = nullptr;
  Pbuttons = ButtonPanel(this, "Pbuttons", &buttons);
  Baddlang = Button(Pbuttons, "Baddlang", kAddLanguage);
  Bremove = Button(Pbuttons, "Bremove", kRemoveLanguage);
  Bclose = Button(Pbuttons, "Bclose", kLangClose);
  buttons->addWidget(Baddlang);
  buttons->addWidget(Bremove);
  buttons->addStretch();
  buttons->addWidget(Bclose);
  layout->addWidget(Pbuttons);

  Ptable = new QWidget(this);
  Ptable->setObjectName(QStringLiteral("Ptable"));
  auto* table = new QVBoxLayout(Ptable);
  table->setContentsMargins(0, 0, 0, 0);
  Lselect = new QLabel(Ptable);
  Lselect->setObjectName(QStringLiteral("Lselect"));
  Lselect->setMargin(4);
  BindText(Lselect, kPickLanguage);
  table->addWidget(Lselect);
  SGselect = LanguageGrid(Ptable, "SGselect");
  // The full table is filled once and numbered from 1; codes are read as Latin-1 and names as
  // UTF-8.
  const std::vector<OnlineLanguageEntry>& all = OnlineLanguageTable();
  SGselect->setRowCount(int(all.size()));
  for (int i = 0; i < int(all.size()); ++i)
    SetLanguageRow(SGselect, i, i + 1, QString::fromLatin1(all[i].code), QString::fromUtf8(all[i].name));
  table->addWidget(SGselect, 1);
  QHBoxLayout* tableButtons = nullptr;
  Ptablebuttons = ButtonPanel(Ptable, "Ptablebuttons", &tableButtons);
  Blangok = Button(Ptablebuttons, "Blangok", kLangOk);
  Bcancel = Button(Ptablebuttons, "Bcancel", kLangCancel);
  tableButtons->addStretch();
  tableButtons->addWidget(Blangok);
  tableButtons->addWidget(Bcancel);
  table->addWidget(Ptablebuttons);
  layout->addWidget(Ptable, 1);
  layout->addStretch();  // takes the room while the table part is hidden
  Ptable->hide();
  // 226 is also the collapsed height that ShowTablePart sets, so the dialog opens with its table
  // part hidden.
  resize(460, 226);

  connect(Baddlang, &QPushButton::clicked, this, [this] { ShowTablePart(true); });
  connect(Bcancel, &QPushButton::clicked, this, [this] { ShowTablePart(false); });
  connect(Blangok, &QPushButton::clicked, this, &TSelectLang::BlangokClick);
  // A double-click in the table adds that row just as the OK button does.
  connect(SGselect, &QTableWidget::cellDoubleClicked, this, &TSelectLang::BlangokClick);
  // OK becomes usable only after a cell is clicked, because ShowTablePart disables it every time
  // the table part opens or closes.
  connect(SGselect, &QTableWidget::cellClicked, this, [this] { Blangok->setEnabled(true); });
  connect(Bremove, &QPushButton::clicked, this, &TSelectLang::BremoveClick);
  connect(Bclose, &QPushButton::clicked, this, &QDialog::accept);
}

// Replaces the upper grid with the given list, numbered from 1. Removing is allowed only while
// more than one language is listed, since the list must keep at least one.
void TSelectLang::Fill(const QList<OnlineLanguage>& languages) {
  SGlang->setRowCount(int(languages.size()));
  for (int i = 0; i < languages.size(); ++i) SetLanguageRow(SGlang, i, i + 1, languages[i].code, languages[i].name);
  Bremove->setEnabled(languages.size() > 1);
  chosen_ = languages;
}

QList<OnlineLanguage> TSelectLang::Chosen() const { return chosen_; }

// isHidden reports the part's own hidden flag, so the answer is right even when the dialog itself
// is not on screen.
bool TSelectLang::TablePartShown() const { return !Ptable->isHidden(); }

void TSelectLang::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The own colours are applied again each time the dialog is shown, on the button panels and the
  // prompt label.
  for (QWidget* part : {Pbuttons, Ptablebuttons, static_cast<QWidget*>(Lselect)}) TakeOwnColours(part, settings_);
}

// While the table part is open, the list's own buttons are disabled so the list cannot change
// underneath it. The height switches between 583 and 226 pixels.
void TSelectLang::ShowTablePart(bool shown) {
  Ptable->setVisible(shown);
  Blangok->setEnabled(false);
  Baddlang->setEnabled(!shown);
  Bremove->setEnabled(!shown && SGlang->rowCount() > 1);
  Bclose->setEnabled(!shown);
  resize(width(), shown ? 583 : 226);
  if (shown) SGselect->setFocus();
}

// Appends the selected language unless its code is already listed. The new row is numbered
// rowCount+1: with two rows, it becomes row 3. With no selection the table part just closes.
void TSelectLang::BlangokClick() {
  const int row = SGselect->currentRow();
  if (row >= 0) {
    const QString code = SGselect->item(row, 1)->text();
    bool present = false;
    for (int r = 0; r < SGlang->rowCount(); ++r) present = present || SGlang->item(r, 1)->text() == code;
    if (!present) {
      const int at = SGlang->rowCount();
      SGlang->setRowCount(at + 1);
      SetLanguageRow(SGlang, at, at + 1, code, SGselect->item(row, 2)->text());
    }
  }
  ShowTablePart(false);
}

void TSelectLang::BremoveClick() {
  const int row = SGlang->currentRow();
  // Without a current row nothing happens, and the last remaining row is never removed.
  if (row < 0 || SGlang->rowCount() <= 1) return;
  // The rows below move up and keep their numbers.
  SGlang->removeRow(row);
  Bremove->setEnabled(SGlang->rowCount() > 1);
}

// Rebuilds chosen_ from the grid's code and name columns, keeping at most kMaxOnlineLanguages
// rows; any rows past that limit are dropped.
void TSelectLang::StoreChosen() {
  chosen_.clear();
  for (int r = 0; r < SGlang->rowCount() && r < kMaxOnlineLanguages; ++r)
    chosen_.append({SGlang->item(r, 1)->text(), SGlang->item(r, 2)->text()});
}

// Escape or the window's close first folds the table part away and leaves the dialog open; a
// second one closes it.
void TSelectLang::reject() {
  if (TablePartShown()) {
    ShowTablePart(false);
    return;
  }
  QDialog::reject();
}

void TSelectLang::done(int result) {
  // However the dialog closes, the grid is the choice.
  StoreChosen();
  // Folding the table part here makes the dialog open collapsed the next time.
  if (TablePartShown()) ShowTablePart(false);
  QDialog::done(result);
}

// ---- TDownloadSub ----------------------------------------------------------------------------------

// While a search or a download runs, its requests spin local event loops: the dialog's controls are
// disabled for that time so that no click starts a second one or edits what the first one reads.
class TDownloadSub::BusyScope {
 public:
  // The focus widget is held in a QPointer, so it reads as null if that widget is destroyed while
  // busy.
  explicit BusyScope(TDownloadSub& d) : d_(d), focus_(d.focusWidget()) {
    d_.busy_ = true;
    for (QWidget* c : Controls()) c->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  // After re-enabling every control, Download is enabled again only if some row is checked. busy_
  // is cleared before the focus goes back, and the override cursor set in the constructor is
  // restored.
  ~BusyScope() {
    QApplication::restoreOverrideCursor();
    for (QWidget* c : Controls()) c->setEnabled(true);
    d_.Bdownload->setEnabled(d_.CheckedCount() > 0);
    d_.busy_ = false;
    if (focus_ && focus_->isVisible()) focus_->setFocus();
  }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  // These are the seven controls that start or change a request; the read-only language field is
  // not among them.
  std::array<QWidget*, 7> Controls() const {
    return {d_.Blang, d_.Eserver, d_.GridSub, d_.CB, d_.Edir, d_.Button1, d_.Bdownload};
  }
  TDownloadSub& d_;
  QPointer<QWidget> focus_;
};

TDownloadSub::TDownloadSub(TFelirat& window) : QDialog(&window), w_(window) {
  setObjectName(QStringLiteral("TDownloadSub"));
  BindText(this, kDialogCaption);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QGridLayout;
  Llang = new QLabel(this);
  Llang->setObjectName(QStringLiteral("Llang"));
  BindText(Llang, kChooseLanguage);
  Elang = new QLineEdit(this);
  Elang->setObjectName(QStringLiteral("Elang"));
  Elang->setReadOnly(true);
  Llang->setBuddy(Elang);
  Blang = Button(this, "Blang", kEllipsis);
  Blang->setMaximumWidth(40);
  top->addWidget(Llang, 0, 0);
  top->addWidget(Elang, 0, 1);
  top->addWidget(Blang, 0, 2);
  auto* Lserver = new QLabel(this);
  Lserver->setObjectName(QStringLiteral("Lserver"));
  BindText(Lserver, kServiceAddress);
  Eserver = new QLineEdit(this);
  Eserver->setObjectName(QStringLiteral("Eserver"));
  top->addWidget(Lserver, 1, 0);
  top->addWidget(Eserver, 1, 1, 1, 2);
  Lunencrypted = new QLabel(this);
  Lunencrypted->setObjectName(QStringLiteral("Lunencrypted"));
  // The red bold warning shows only while IsUnencrypted holds for the stored address; showEvent
  // and ServerEdited keep it current.
  Lunencrypted->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold"));
  BindText(Lunencrypted, kUnencrypted);
  Lunencrypted->hide();
  top->addWidget(Lunencrypted, 2, 1, 1, 2);
  layout->addLayout(top);

  CB = new QCheckBox(this);
  CB->setObjectName(QStringLiteral("CB"));
  layout->addWidget(CB);
  GridSub = new QTableWidget(0, 4, this);
  GridSub->setObjectName(QStringLiteral("GridSub"));
  GridSub->setSelectionBehavior(QAbstractItemView::SelectRows);
  GridSub->setSelectionMode(QAbstractItemView::SingleSelection);
  // With no edit triggers, a check cell changes only through ToggleChecked and CBClick, which also
  // keep rows_ in step.
  GridSub->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridSub->verticalHeader()->hide();
  GridSub->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  GridSub->setItemDelegateForColumn(kCheckColumn, new CheckFrameDelegate(GridSub));
  // 15 pixels at the standard resolution, never narrower than the style's check frame.
  const int indicator = GridSub->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, GridSub);
  // For example, at 144 dpi, 15*144/96 gives 22 pixels, unless the style's frame plus 4 pixels is
  // wider.
  GridSub->setColumnWidth(kCheckColumn, std::max(15 * GridSub->logicalDpiX() / 96, indicator + 4));
  GridSub->setColumnWidth(2, 110);
  GridSub->setColumnWidth(3, 130);
  // The filter catches the Space key in eventFilter.
  GridSub->installEventFilter(this);
  BindAction(GridSub, [this] {
    GridSub->setHorizontalHeaderLabels({QString(), Tx(kColumnName), Tx(kColumnLanguage), Tx(kColumnProvider)});
  });
  layout->addWidget(GridSub, 1);

  Pbottom = new QWidget(this);
  Pbottom->setObjectName(QStringLiteral("Pbottom"));
  auto* bottom = new QGridLayout(Pbottom);
  bottom->setContentsMargins(4, 4, 4, 4);
  Ldir = new QLabel(Pbottom);
  Ldir->setObjectName(QStringLiteral("Ldir"));
  BindText(Ldir, kDestFolder);
  Edir = new QLineEdit(Pbottom);
  Edir->setObjectName(QStringLiteral("Edir"));
  Ldir->setBuddy(Edir);
  Button1 = Button(Pbottom, "Button1", kEllipsis);
  Button1->setMaximumWidth(40);
  bottom->addWidget(Ldir, 0, 0);
  bottom->addWidget(Edir, 0, 1);
  bottom->addWidget(Button1, 0, 2);
  Gauge1 = new QProgressBar(Pbottom);
  Gauge1->setObjectName(QStringLiteral("Gauge1"));
  Gauge1->setValue(0);
  Bdownload = Button(Pbottom, "Bdownload", kDownload);
  // Stays disabled until at least one row is checked.
  Bdownload->setEnabled(false);
  bottom->addWidget(Gauge1, 1, 0, 1, 2);
  bottom->addWidget(Bdownload, 1, 2);
  layout->addWidget(Pbottom);
  resize(640, 420);

  // One language dialog is created here and reused for every BlangClick.
  selectLang = new TSelectLang(this, w_.settings);

  connect(Blang, &QPushButton::clicked, this, &TDownloadSub::BlangClick);
  connect(Bdownload, &QPushButton::clicked, this, &TDownloadSub::BdownloadClick);
  connect(CB, &QCheckBox::clicked, this, &TDownloadSub::CBClick);
  connect(Button1, &QPushButton::clicked, this, [this] {
    // Cancelling the folder chooser returns an empty string, which leaves the folder field
    // unchanged.
    const QString dir = QFileDialog::getExistingDirectory(this, QString(), Edir->text());
    if (!dir.isEmpty()) Edir->setText(dir);
  });
  connect(GridSub, &QTableWidget::cellClicked, this, [this](int row, int column) {
    if (column == kCheckColumn) ToggleChecked(row);
  });
  connect(Eserver, &QLineEdit::editingFinished, this, &TDownloadSub::ServerEdited);
}

// Must be called before the dialog is shown, because the search that showEvent schedules reads
// hash_ and size_.
void TDownloadSub::SetVideo(const QString& path, const QString& hash, qint64 size) {
  video_ = path;
  hash_ = hash;
  size_ = size;
}

void TDownloadSub::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The address is read from the configuration folder again on each show, so an address saved by
  // ServerEdited is the one used next time.
  endpoint_ = ReadOnlineEndpoint(ConfigFolder());
  Eserver->setText(endpoint_.url.toString());
  Lunencrypted->setVisible(IsUnencrypted(endpoint_.url));
  for (QWidget* part : {Pbottom, static_cast<QWidget*>(Llang), static_cast<QWidget*>(Ldir)})
    TakeOwnColours(part, w_.settings);
  // Opening the dialog is its first activation and always searches; the search runs once the
  // window is on screen, so the hourglass has something to sit on.
  searchPending_ = true;
  QTimer::singleShot(0, this, &TDownloadSub::RunPendingSearch);
}

bool TDownloadSub::event(QEvent* event) {
  // Coming back to the dialog searches again only when something asked for it (the language
  // choice, a new address): the message dialogs that a search itself opens and the folder chooser
  // also hand the focus back, and searching then would repeat the same message for ever or throw
  // away the rows the user has checked.
  if (event->type() == QEvent::WindowActivate && searchPending_)
    QTimer::singleShot(0, this, &TDownloadSub::RunPendingSearch);
  return QDialog::event(event);
}

// When the dialog is not the active window, the mark waits until event() sees the next
// WindowActivate.
void TDownloadSub::RequestSearch() {
  searchPending_ = true;
  if (isActiveWindow()) QTimer::singleShot(0, this, &TDownloadSub::RunPendingSearch);
}

void TDownloadSub::RunPendingSearch() {
  // A search that is under way finishes first and then looks at the mark again.
  if (searchPending_ && !busy_ && isVisible()) Search();
}

// Space without modifiers toggles the current row and is consumed so the view does not handle it
// too. Space with modifiers and any other key pass on.
bool TDownloadSub::eventFilter(QObject* watched, QEvent* event) {
  if (watched == GridSub && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
      ToggleChecked(GridSub->currentRow());
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TDownloadSub::ServerEdited() {
  const QUrl url(Eserver->text().trimmed(), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (url == endpoint_.url || url.host().isEmpty() || (scheme != QLatin1String("https") && scheme != QLatin1String("http"))) {
    Eserver->setText(endpoint_.url.toString());
    return;
  }
  endpoint_.url = url;
  WriteOnlineEndpoint(ConfigFolder(), endpoint_);
  Lunencrypted->setVisible(IsUnencrypted(url));
  RequestSearch();
}

// The mark is cleared before the request, so a request made during the search sets it again for
// the check below. The scope closes before any message box, so the controls are usable again by
// then.
void TDownloadSub::Search() {
  if (busy_) return;
  searchPending_ = false;
  OnlineSearch s;
  {
    BusyScope busy(*this);
    FillGrid({});
    // Each search resets the destination to the video's own folder, replacing any folder chosen
    // earlier.
    Edir->setText(QFileInfo(video_).absolutePath());
    const QString languages = OnlineLanguageCodes(w_.onlineLanguages);
    Elang->setText(languages);
    s = SearchOnline(endpoint_, languages, hash_, size_);
  }
  // Closed while the answer was on its way: nobody is waiting for it.
  if (!isVisible()) return;
  if (searchPending_) {
    // Asked for again meanwhile (a new address): that search replaces this answer.
    RunPendingSearch();
    return;
  }
  const QString domain = OnlineServiceDomain(endpoint_.url);
  if (!s.login.loggedIn) {
    // The reason the network layer gave (a certificate it refused, a time-out) goes below the
    // service's own status, which is empty then.
    w_.messages().ShowLines(MessageCaption(kCaptionError), MessageKind::Error,
                            Tx(kRefused) + domain + TxHint(kRefused), Tx(kReason) + QLatin1Char(' ') + s.login.status,
                            s.networkError);
    return;
  }
  if (!s.search.hasResults) {
    w_.messages().ShowLines(MessageCaption(kCaptionResult), MessageKind::Info, Tx(kNoResults));
    return;
  }
  // A successful search fills the grid and selects its first row.
  FillGrid(s.search.rows);
  GridSub->selectRow(0);
}

// Keeps rows_ and the grid in step. Repainting is off while the rows are set, and Download stays
// disabled while busy, because Search empties the grid from inside a BusyScope.
void TDownloadSub::FillGrid(const QList<OnlineSubtitle>& rows) {
  rows_ = rows;
  GridSub->setUpdatesEnabled(false);
  GridSub->setRowCount(int(rows.size()));
  for (int i = 0; i < rows.size(); ++i) {
    auto* check = new QTableWidgetItem;
    check->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    // The Checked flag is stored as a boolean in the display role, where CheckFrameDelegate reads
    // it.
    check->setData(Qt::DisplayRole, rows[i].Checked);
    GridSub->setItem(i, kCheckColumn, check);
    GridSub->setItem(i, 1, ReadOnlyItem(rows[i].SubFileName));
    GridSub->setItem(i, 2, ReadOnlyItem(rows[i].Language));
    GridSub->setItem(i, 3, ReadOnlyItem(rows[i].Provider));
  }
  GridSub->setUpdatesEnabled(true);
  Bdownload->setEnabled(!busy_ && CheckedCount() > 0);
}

QList<OnlineSubtitle> TDownloadSub::Rows() const { return rows_; }

int TDownloadSub::CheckedCount() const {
  return int(std::count_if(rows_.cbegin(), rows_.cend(), [](const OnlineSubtitle& r) { return r.Checked; }));
}

// Ignored while busy and for rows out of range, including -1 when there is no current row.
void TDownloadSub::ToggleChecked(int row) {
  if (busy_ || row < 0 || row >= rows_.size()) return;
  rows_[row].Checked = !rows_[row].Checked;
  GridSub->item(row, kCheckColumn)->setData(Qt::DisplayRole, rows_[row].Checked);
  Bdownload->setEnabled(CheckedCount() != 0);
}

// Sets every row to the box's state. Download is then enabled exactly when the box is checked and
// there are rows.
void TDownloadSub::CBClick() {
  for (int i = 0; i < rows_.size(); ++i) {
    rows_[i].Checked = CB->isChecked();
    GridSub->item(i, kCheckColumn)->setData(Qt::DisplayRole, rows_[i].Checked);
  }
  if (!rows_.isEmpty()) GridSub->selectRow(0);
  Bdownload->setEnabled(CB->isChecked() && !rows_.isEmpty());
}

void TDownloadSub::BlangClick() {
  const QString before = OnlineLanguageCodes(w_.onlineLanguages);
  selectLang->Fill(w_.onlineLanguages);
  selectLang->exec();
  const QList<OnlineLanguage> chosen = selectLang->Chosen();
  // An empty choice keeps the previous list.
  if (!chosen.isEmpty()) w_.onlineLanguages = chosen;
  const QString after = OnlineLanguageCodes(w_.onlineLanguages);
  Elang->setText(after);
  // Back from the language choice the dialog is activated again and searches with the new list
  // (asked for here too, since not every window system hands the focus back by itself). An
  // unchanged list keeps the table and the rows the user checked, unless there is none.
  if (after != before || rows_.isEmpty()) {
    searchPending_ = true;
    activateWindow();
    RequestSearch();
  }
}

// The gauge maximum is kept at least 1: a QProgressBar whose minimum and maximum are both 0 shows
// a busy indicator instead of a value.
void TDownloadSub::BdownloadClick() {
  if (busy_) return;
  const QList<OnlineSubtitle> rows = Rows();
  Gauge1->setMaximum(std::max<int>(1, int(rows.size())));
  Gauge1->setValue(0);
  Messages& m = w_.messages();
  const QString error = MessageCaption(kCaptionError);
  const QString connection = Tx(kConnectionError) + OnlineServiceDomain(endpoint_.url) + TxHint(kConnectionError);
  DownloadHooks hooks;
  hooks.progress = [this](int row) {
    Gauge1->setValue(row);
    // Handling events without user input lets the gauge repaint between files, while clicks still
    // wait.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  };
  // The handler captures m, error and connection by reference, which stay valid because the hooks
  // are used only during the DownloadSubtitles call below.
  hooks.problem = [&](const DownloadProblem& p) {
    switch (p.kind) {
      case DownloadProblem::FetchFailed: m.ShowLines(error, MessageKind::Error, Tx(kDownloadFailed), p.detail); break;
      case DownloadProblem::ZipMissing: m.ShowLines(error, MessageKind::Error, Tx(kFileMissing), p.detail); break;
      case DownloadProblem::Failed: m.ShowLines(error, MessageKind::Error, connection, p.detail); break;
    }
  };
  QString folder = Edir->text();
  DownloadOutcome out;
  {
    BusyScope busy(*this);
    out = DownloadSubtitles(endpoint_, rows, folder, hooks);
  }
  if (out.folderMissing) m.ShowLines(error, MessageKind::Error, Tx(kFolderMissing), out.folder);
  if (GridSub->rowCount() > 0) GridSub->selectRow(0);
  Gauge1->setValue(0);
  // Reports the selected and downloaded counts as "selected/downloaded", with the folder shown on
  // the last line.
  m.ShowLines(MessageCaption(kCaptionResult), MessageKind::Info,
              Tx(kDownloadResult) + QLatin1Char(' ') + QString::number(out.selected) + QLatin1Char('/') +
                  QString::number(out.downloaded),
              TxHint(kDownloadResult), out.folder);
  // The file opens only when exactly one subtitle was selected, its file exists and the main
  // document has no rows. It opens after accept(), so the dialog is already closed.
  const bool openIt = out.selected == 1 && !out.lastFile.isEmpty() && QFileInfo::exists(out.lastFile) &&
                      w_.document.rowCount() == 0;
  accept();
  if (openIt) w_.OpenSubtitleFile(out.lastFile);
}

// ---- Installing ----------------------------------------------------------------------------------

void InstallOnlineSubtitles(TFelirat& w) {
  // One dialog is made for the window and reused. The video path lives in a shared string that the
  // panel's signals update and the menu action reads.
  auto* dialog = new TDownloadSub(w);
  auto* panel = VideoPanelOf(w);
  auto* MIdownloadSUB = new QAction(&w);
  MIdownloadSUB->setObjectName(QStringLiteral("MIdownloadSUB"));
  BindText(MIdownloadSUB, kDownloadMenu);
  auto video = std::make_shared<QString>();
  QObject::connect(MIdownloadSUB, &QAction::triggered, &w, [&w, dialog, panel, video] {
    // Video data is read only when a panel exists and a video path is known. The action stops with
    // a notice when there is no size or hash.
    const VideoInfo* info = panel && !video->isEmpty() ? &panel->streams()->info() : nullptr;
    if (!info || info->fileSizeBytes <= 0 || info->hashText.isEmpty()) {
      w.messages().ShowLines(MessageCaption(kCaptionMismatch), MessageKind::Info, Tx(kNoVideoData));
      return;
    }
    dialog->SetVideo(*video, info->hashText, info->fileSizeBytes);
    dialog->exec();
  });
  if (panel) {
    // These connections use the dialog as their context, so they are removed if the dialog is
    // destroyed.
    QObject::connect(panel, &VideoPanel::videoLoaded, dialog, [video](const QString& path) { *video = path; });
    QObject::connect(panel, &VideoPanel::videoLoadFailed, dialog, [video] { video->clear(); });
    panel->popupMenu()->addAction(MIdownloadSUB);
  }
  w.menuVideo->addAction(MIdownloadSUB);
  w.UpdateMenuVisibility();
}

}  // namespace tivra
