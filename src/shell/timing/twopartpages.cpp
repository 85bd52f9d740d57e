// A film on two discs and its subtitles: the page TScd2 "1-->2" cuts the loaded subtitle into two
// files at a picked cue (the second part re-timed to a new start), the page TScd1 "2-->1" joins
// two files into one table and saves it under a new name. The cutting and the re-timing are the
// core's (timing/shift.h); this file runs the two wizards and their messages.
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QShowEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "formats/saving.h"
#include "formats/subtitleload.h"
#include "model/document.h"
#include "model/texts.h"
#include "model/timeboxes.h"
#include "shell/commandtable.h"
#include "shell/layoutfeature.h"
#include "shell/pageregistry.h"
#include "shell/progressgauge.h"
#include "shell/textbinding.h"
#include "shell/tfelirat.h"
#include "shell/timing/timekeys.h"
#include "shell/timing/twopart.h"
#include "timing/shift.h"

namespace tivra {

void InstallTwoPartPages(TFelirat& w);

namespace {

namespace t {
// These are text numbers for the captions, labels and buttons of the two pages.
constexpr int kMenuSplit = 226, kMenuJoin = 227, kSplitTab = 482, kJoinTab = 483, kPick1 = 484, kPick2 = 485,
              kNew1 = 486, kNew2 = 487, kArrow = 488, kRun = 489, kClickHere = 490, kFirstName = 491, kBrowse = 492,
              kSecondName = 493, kStart1 = 494, kStart2 = 495, kOutputName = 496, kAgain = 497;
// Message captions (caption i = text 800 + i).
constexpr int kCaptionError = 1, kCaptionInfo = 3, kCaptionMismatch = 4, kCaptionExisting = 5, kCaptionWarning = 7,
              kCaptionProtected = 11;
}  // namespace t

// Both .srt and .sub files are offered when choosing the first file of the join.
const QString kSubFilter = QStringLiteral("Sub files (*.srt *.sub)");

QString ZeroOf(TimingMode mode) { return mode == TimingMode::Time ? kZeroTime : QStringLiteral("0"); }

void ShowPairAs(TFelirat& w, int pair, int caption, MessageKind kind) {
  // The message is built from the pair's two text lines, under the given caption and with the
  // given kind.
  w.messages().ShowLines(MessageCaption(caption), kind, MessagePairLine1(pair), MessagePairLine2(pair));
}

// The label that, in the third layout, closes the tool window until the next cue is picked.
class ClickLabel : public QLabel {
 public:
  std::function<void()> clicked;

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override {
    // Only the release of the left button counts. An unset callback makes the label do nothing.
    if (e->button() == Qt::LeftButton && clicked) clicked();
  }
};

// The format check reads both files without a word: only its verdict is shown.
class SilentMessages : public Messages {
 public:
  // Every message sent through this object is dropped, including questions, so nothing can be
  // answered through it.
  void ShowLines(const QString&, MessageKind, const QString&, const QString&, const QString&) override {}
  void ShowMessage(const QString&, MessageKind, int, const QStringList&) override {}
};

std::function<QString(const QString& filter)>& FilePicker() {
  // The picker is one function-local static for the whole process, shared by every JoinPage. When
  // it is empty, Pick falls back to the Qt file dialogs.
  static std::function<QString(const QString&)> picker;
  return picker;
}

class SplitPage : public QWidget {
 public:
  explicit SplitPage(TFelirat& w) : w_(w) {
    setObjectName(QStringLiteral("TScd2"));
    Lszoveges11 = Named(new QLabel, "Lszoveges11", t::kPick1);
    Lszoveges12 = Named(new QLabel, "Lszoveges12", t::kPick2);
    DBEdit1 = Named(new QLineEdit, "DBEdit1");
    // This box only mirrors the current row's start. It is read-only and cannot take the focus.
    DBEdit1->setReadOnly(true);
    DBEdit1->setFocusPolicy(Qt::NoFocus);
    Lszoveges2 = Named(new QLabel, "Lszoveges2", t::kNew1);
    Lszoveges22 = Named(new QLabel, "Lszoveges22", t::kNew2);
    E4kezdo = Named(new QLineEdit, "E4kezdo");
    // This box shows the start of the picked cue and cannot be edited.
    E4kezdo->setReadOnly(true);
    E4kezdouj = Named(new QLineEdit, "E4kezdouj");
    Bvegrehajt = Named(new QPushButton, "Bvegrehajt", t::kRun);
    Lszoveges13 = Named(new ClickLabel, "Lszoveges13", t::kClickHere);
    Lszoveges13->setCursor(Qt::PointingHandCursor);
    // The "click here" label stays hidden until Prepare finds the third layout.
    Lszoveges13->hide();
    szazalek12 = Named(new ProgressGauge, "szazalek12");
    szazalek12->hide();

    auto* grid = new QGridLayout(this);
    grid->addWidget(Lszoveges11, 0, 0, 1, 3);
    grid->addWidget(Lszoveges12, 1, 0, 1, 2);
    grid->addWidget(DBEdit1, 1, 2);
    grid->addWidget(Lszoveges2, 2, 0, 1, 3);
    grid->addWidget(Lszoveges22, 3, 0, 1, 3);
    grid->addWidget(E4kezdo, 4, 0);
    grid->addWidget(Named(new QLabel, "Lnyil", t::kArrow), 4, 1, Qt::AlignCenter);
    grid->addWidget(E4kezdouj, 4, 2);
    grid->addWidget(Bvegrehajt, 5, 0, 1, 3);
    grid->addWidget(Lszoveges13, 6, 0, 1, 3);
    grid->addWidget(szazalek12, 7, 0, 1, 3);
    grid->setRowStretch(8, 1);

    // Enter in the new-start box moves the focus to the run button.
    InstallTimeKeys(E4kezdouj, {[this] { return w_.document.timingMode(); }, Bvegrehajt});
    connect(Bvegrehajt, &QPushButton::clicked, this, [this] { Run(); });
    Lszoveges13->clicked = [this] {
      // The tool window makes room for the grid; the next picked cue brings it back.
      reopenOnPick_ = true;
      // The cue is picked in the grid as the window stands: a layout switch meanwhile only shows it.
      if (LayoutFeature* layouts = LayoutFeatureOf(w_)) layouts->quietShow = true;
      // The tool window is hidden, not closed, so the grid under it can be clicked.
      if (TOthers* others = w_.pages->others()) others->hide();
    };
    // The close handler is connected only if the tool window exists when this page is built.
    if (TOthers* others = w_.pages->others()) {
      connect(others, &QDialog::finished, this, [this] { ToolWindowClosed(); });
    }
    // The read-only box follows every change of the current row, whether or not a cue has been
    // picked.
    connect(&w_.document, &SubtitleDocument::currentRowChanged, this, [this] { ShowCurrentStart(); });
    Prepare();
  }

  // Showing the tab: nothing picked yet.
  void Prepare() {
    Arm(false);
    E4kezdo->clear();
    E4kezdouj->clear();
    // The label is only needed where the tool window covers the grid; this is checked again on
    // each Prepare.
    Lszoveges13->setVisible(w_.pages->layout() == WindowLayout::ThirdView);
    ShowCurrentStart();
  }

  // A tab shown again starts over, except when the tool window comes back for a picked cue.
  void showEvent(QShowEvent* e) override {
    QWidget::showEvent(e);
    // Shows that come from the window system do not reset the page. keepPick_, set by Pick just
    // before the tool window is reopened, is cleared after each show, so it protects exactly one
    // show.
    if (!e->spontaneous() && !keepPick_) Prepare();
    keepPick_ = false;
  }

  bool IsActive() const {
    // The page counts as active only while its host tab widget shows it as the current tab.
    QTabWidget* host = w_.pages->HostOf(objectName());
    return host && host->currentWidget() == this;
  }

  // A cue clicked in the grid while this tab is the current one.
  void Pick(int row) {
    // Row is 1-based; the caller converts the grid's 0-based model row.
    if (row < 1 || row > w_.document.rowCount()) return;
    const Cue& c = w_.document.cds.Row(row);
    // A cue without a start or an end time cannot be cut at. Message pair 31 is shown, and the
    // previous pick stays as it was.
    if (c.Kezdes.isEmpty() || c.Befejezes.isEmpty()) {
      ShowPairAs(w_, 31, t::kCaptionInfo, MessageKind::Info);
      return;
    }
    picked_ = row;
    Arm(true);
    E4kezdo->setText(c.Kezdes);
    // The new start of the second part begins at the zero of the mode, ready to be typed over.
    E4kezdouj->setText(ZeroOf(w_.document.timingMode()));
    if (reopenOnPick_) {
      reopenOnPick_ = false;
      if (TOthers* others = w_.pages->others()) {
        keepPick_ = true;
        // The reopened tool window is application-modal until it is closed, when ToolWindowClosed
        // makes it non-modal again.
        others->setWindowModality(Qt::ApplicationModal);
        others->show();
        others->raise();
      }
    }
  }

  QLabel *Lszoveges11, *Lszoveges12, *Lszoveges2, *Lszoveges22;
  ClickLabel* Lszoveges13;
  QLineEdit *DBEdit1, *E4kezdo, *E4kezdouj;
  QPushButton* Bvegrehajt;
  ProgressGauge* szazalek12;

 private:
  void Arm(bool on) {
    for (QWidget* c : {static_cast<QWidget*>(Lszoveges2), static_cast<QWidget*>(Lszoveges22),
                       static_cast<QWidget*>(E4kezdouj), static_cast<QWidget*>(Bvegrehajt)})
      c->setEnabled(on);
    E4kezdo->setEnabled(on);
    // Disarming also forgets the pick, so Run refuses to cut until a new cue is clicked.
    if (!on) picked_ = 0;
  }

  void ShowCurrentStart() {
    const int row = w_.document.currentRow();
    // Outside 1..rowCount, for example with no current row, the box is emptied.
    DBEdit1->setText(row >= 1 && row <= w_.document.rowCount() ? w_.document.cds.Get(row, Field::Kezdes) : QString());
  }

  void ToolWindowClosed() {
    if (TOthers* others = w_.pages->others()) others->setWindowModality(Qt::NonModal);
    // After a real close, the label and the new-start box are switched off. A pick made later
    // still re-arms them through Arm.
    if (reopenOnPick_) return;  // hidden by the label itself, not closed by the user
    Lszoveges13->hide();
    E4kezdouj->setEnabled(false);
  }

  void Run() {
    SubtitleDocument& doc = w_.document;
    // InternalUpdate stays true for the whole run, including questions, saving and writing the
    // files.
    const QScopedValueRollback<bool> quiet(w_.InternalUpdate, true);
    Bvegrehajt->setEnabled(false);  // only a new pick arms it again
    qint64 newStart = 0;
    // The new start is parsed in the document's current mode; a nonzero pair is a fault.
    const int check = CheckShiftAmount(E4kezdouj->text(), doc.timingMode(), &newStart);
    ShowPair(&w_.messages(), check);
    // The subtitle's file name is corrected even when the amount was refused, before the early
    // return.
    FixFileNameType();
    if (check) return;
    // A cut at the very first cue is refused with pair 50.
    if (picked_ == 1) {
      ShowPairAs(w_, 50, t::kCaptionInfo, MessageKind::Info);
      return;
    }
    if (picked_ < 1 || picked_ > doc.rowCount()) return;
    Messages& m = w_.messages();
    if (SplitFileNames(doc).first.isEmpty()) {
      // A subtitle that was never saved has no folder to put the parts in: it is saved first.
      m.valasz = QStringLiteral("semmit");
      m.ShowLines(MessageCaption(t::kCaptionWarning), MessageKind::Question, MessagePairLine1(30), MessagePairLine2(30),
                  QString());
      if (m.valasz != QLatin1String("igen") || !w_.saveMainSubtitle ||
          !w_.saveMainSubtitle(QStringLiteral("igen"), false))
        return;
    }
    // The part names are computed again, because saving may have just given the subtitle its name
    // and folder.
    const SplitNames names = SplitFileNames(doc);
    if (names.first.isEmpty()) return;
    // valasz is reset before the overwrite question. If neither file exists no question is asked,
    // and the preset value lets the run go on.
    m.valasz = QStringLiteral("semmit");
    const bool firstExists = QFileInfo::exists(names.first), secondExists = QFileInfo::exists(names.second);
    if (firstExists && secondExists) {
      m.ShowMessage(MessageCaption(t::kCaptionExisting), MessageKind::Question, 20, {names.first, names.second});
    } else if (firstExists || secondExists) {
      m.ShowMessage(MessageCaption(t::kCaptionExisting), MessageKind::Question, 21,
                    {firstExists ? names.first : names.second});
    }
    // Only an explicit "nem" stops the overwrite; any other answer writes both parts.
    if (m.valasz == QLatin1String("nem")) return;

    szazalek12->show();
    // Both parts are built before writing. The cut is at picked_, and the second part is re-timed
    // to newStart.
    const SplitFiles files = BuildSplitFiles(doc, picked_, newStart);
    QString failed;
    // The first part is written first. If that fails, the second is not attempted, and failed
    // names the first file.
    if (!WriteFileAtomically(names.first, files.first)) failed = names.first;
    else if (!WriteFileAtomically(names.second, files.second)) failed = names.second;
    szazalek12->hide();
    // The current row goes back to 1 and the grid is repainted whether or not the writing
    // succeeded.
    w_.SetCurrentRow(1);
    w_.racs->viewport()->update();
    if (!failed.isEmpty()) {
      m.ShowMessage(MessageCaption(t::kCaptionProtected), MessageKind::Error, 24, {failed});
      return;
    }
    // After a successful split, the page disarms, so another split needs a new pick.
    Arm(false);
    E4kezdo->setEnabled(false);
    m.ShowMessage(MessageCaption(t::kCaptionInfo), MessageKind::Info, 22, {names.first, names.second});
  }

  // A SubRip name in frame mode or a MicroDVD name in time mode would give the parts the wrong
  // extension: the subtitle's own name is corrected first (and the change offered for saving).
  void FixFileNameType() {
    SubtitleDocument& doc = w_.document;
    const QString name = doc.SubtitleFileName;
    // Only the last four characters are compared, case-insensitively. For example, "film.SUB" in
    // time mode counts as a mismatch.
    const QString ext = name.right(4).toLower();
    const bool time = doc.timingMode() == TimingMode::Time;
    // Names shorter than four characters, and names whose extension already fits the mode, are
    // left alone.
    if (name.size() < 4 || !((time && ext == QLatin1String(".sub")) || (!time && ext == QLatin1String(".srt")))) return;
    ShowPairAs(w_, 49, t::kCaptionMismatch, MessageKind::Info);
    // For example, "film.sub" in time mode becomes "film.srt". The title and caption follow the
    // new name, and saving is enabled so the renamed file can be written.
    doc.SubtitleFileName = name.left(name.size() - 4) + (time ? QStringLiteral(".srt") : QStringLiteral(".sub"));
    doc.SubtitleTitle = QFileInfo(doc.SubtitleFileName).fileName();
    w_.SetCaption(doc.SubtitleTitle);
    doc.SetSaveEnabled(true);
  }

  TFelirat& w_;
  int picked_ = 0;
  bool reopenOnPick_ = false;
  bool keepPick_ = false;
};

class JoinPage : public QWidget {
 public:
  explicit JoinPage(TFelirat& w) : w_(w) {
    setObjectName(QStringLiteral("TScd1"));
    Lelso = Named(new QLabel, "Lelso", t::kFirstName);
    Eelsofile = Named(new QLineEdit, "Eelsofile");
    Btalloz1 = Named(new QPushButton, "Btalloz1", t::kBrowse);
    Lmasodik = Named(new QLabel, "Lmasodik", t::kSecondName);
    Emasodikfile = Named(new QLineEdit, "Emasodikfile");
    Btalloz2 = Named(new QPushButton, "Btalloz2", t::kBrowse);
    Lszoveg1 = Named(new QLabel, "Lszoveg1", t::kStart1);
    Lszoveg2 = Named(new QLabel, "Lszoveg2", t::kStart2);
    Ekezdo2cd = Named(new QLineEdit, "Ekezdo2cd");
    Lkelet = Named(new QLabel, "Lkelet", t::kOutputName);
    Efilenev2cd = Named(new QLineEdit, "Efilenev2cd");
    Btalloz3 = Named(new QPushButton, "Btalloz3", t::kBrowse);
    Bvegre21 = Named(new QPushButton, "Bvegre21", t::kRun);
    Bujraelolrol = Named(new QPushButton, "Bujraelolrol", t::kAgain);
    for (QLineEdit* e : {Eelsofile, Emasodikfile, Efilenev2cd}) e->setReadOnly(true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(Lelso, 0, 0, 1, 2);
    grid->addWidget(Eelsofile, 1, 0);
    grid->addWidget(Btalloz1, 1, 1);
    grid->addWidget(Lmasodik, 2, 0, 1, 2);
    grid->addWidget(Emasodikfile, 3, 0);
    grid->addWidget(Btalloz2, 3, 1);
    grid->addWidget(Lszoveg1, 4, 0, 1, 2);
    grid->addWidget(Lszoveg2, 5, 0);
    grid->addWidget(Ekezdo2cd, 5, 1);
    grid->addWidget(Lkelet, 6, 0, 1, 2);
    grid->addWidget(Efilenev2cd, 7, 0);
    grid->addWidget(Btalloz3, 7, 1);
    grid->addWidget(Bvegre21, 8, 0);
    grid->addWidget(Bujraelolrol, 8, 1);
    grid->setRowStretch(9, 1);

    // The start box follows mode_, which is set by the first file's extension, not by the loaded
    // subtitle's mode. Enter in it moves on to the output browse button.
    InstallTimeKeys(Ekezdo2cd, {[this] { return mode_; }, Btalloz3});
    connect(Btalloz1, &QPushButton::clicked, this, [this] { ChooseFirst(Pick(kSubFilter)); });
    // The second and output dialogs use the filter chosen by ChooseFirst, so only files with the
    // first file's extension are offered.
    connect(Btalloz2, &QPushButton::clicked, this, [this] { ChooseSecond(Pick(secondFilter_)); });
    connect(Btalloz3, &QPushButton::clicked, this, [this] { ChooseOutput(Pick(secondFilter_, true)); });
    connect(Bvegre21, &QPushButton::clicked, this, [this] { Run(); });
    // The restart button is not in Controls, so Prepare never disables it.
    connect(Bujraelolrol, &QPushButton::clicked, this, [this] { Prepare(); });
    Prepare();
  }

  void showEvent(QShowEvent* e) override {
    QWidget::showEvent(e);
    // Each non-spontaneous show restarts the wizard from the first step.
    if (!e->spontaneous()) Prepare();
  }

  void Prepare() {
    // The wizard starts with every step disabled except the first file's label and browse button.
    for (QWidget* c : Controls()) c->setEnabled(false);
    Lelso->setEnabled(true);
    Btalloz1->setEnabled(true);
    Btalloz1->setFocus();
    Eelsofile->clear();
    Emasodikfile->clear();
    Efilenev2cd->clear();
    // mode_ starts from the loaded subtitle's mode until a first file is chosen.
    mode_ = w_.document.timingMode();
    SetStartBox();
  }

  QLabel *Lelso, *Lmasodik, *Lszoveg1, *Lszoveg2, *Lkelet;
  QLineEdit *Eelsofile, *Emasodikfile, *Ekezdo2cd, *Efilenev2cd;
  QPushButton *Btalloz1, *Btalloz2, *Btalloz3, *Bvegre21, *Bujraelolrol;

 private:
  QList<QWidget*> Controls() const {
    return {Lelso,     Eelsofile, Btalloz1, Lmasodik,    Emasodikfile, Btalloz2, Lszoveg1,
            Lszoveg2,  Ekezdo2cd, Lkelet,   Efilenev2cd, Btalloz3,     Bvegre21};
  }

  QString Pick(const QString& filter, bool save = false) {
    if (FilePicker()) return FilePicker()(filter);
    // The output dialog does not confirm an overwrite. An existing name is simply taken as the
    // target, and both dialogs open in the subtitle's folder.
    return save ? QFileDialog::getSaveFileName(this, QString(), w_.document.SubtitleFolder, filter, nullptr,
                                               QFileDialog::DontConfirmOverwrite)
                : QFileDialog::getOpenFileName(this, QString(), w_.document.SubtitleFolder, filter);
  }

  void SetStartBox() {
    if (mode_ == TimingMode::Time) {
      // Time mode uses the shared time mask with 12 characters; frame mode has no mask and at most
      // 6 digits.
      Ekezdo2cd->setInputMask(kTimeInputMask);
      Ekezdo2cd->setMaxLength(12);
      Ekezdo2cd->setText(kZeroTime);
    } else {
      Ekezdo2cd->setInputMask(QString());
      Ekezdo2cd->setMaxLength(6);
      Ekezdo2cd->setText(QStringLiteral("0"));
    }
  }

  // This is a case-insensitive test on the first file's name; anything other than .srt is treated
  // as the frame form.
  bool FirstIsSubRip() const { return Eelsofile->text().toLower().endsWith(QLatin1String(".srt")); }

  void ChooseFirst(const QString& name) {
    // An empty name is a cancelled dialog, and nothing changes.
    if (name.isEmpty()) return;
    // A path that is not a regular file is refused with pair 55, and the first step stays open.
    if (!QFileInfo(name).isFile()) return ShowPairAs(w_, 55, t::kCaptionError, MessageKind::Error);
    Eelsofile->setText(name);
    Lelso->setEnabled(false);
    Btalloz1->setEnabled(false);
    Lmasodik->setEnabled(true);
    Btalloz2->setEnabled(true);
    Btalloz2->setFocus();
    const bool srt = FirstIsSubRip();
    secondFilter_ = srt ? QStringLiteral("Sub files (*.srt)") : QStringLiteral("Sub files (*.sub)");
    // A .srt first file sets time mode; any other extension sets frame mode. The start box is
    // rebuilt for that mode.
    mode_ = srt ? TimingMode::Time : TimingMode::Frame;
    SetStartBox();
  }

  void ChooseSecond(const QString& name) {
    if (name.isEmpty()) return;
    const auto ext = [](const QString& n) { return QFileInfo(n).suffix().toLower(); };
    // The suffixes are compared without case, so "A.SRT" and "b.srt" match. A missing file or a
    // different suffix is refused with pair 56.
    if (!QFileInfo(name).isFile() || ext(name) != ext(Eelsofile->text()))
      return ShowPairAs(w_, 56, t::kCaptionError, MessageKind::Error);
    Emasodikfile->setText(name);
    for (QWidget* c : {static_cast<QWidget*>(Lszoveg1), static_cast<QWidget*>(Lszoveg2),
                       static_cast<QWidget*>(Ekezdo2cd), static_cast<QWidget*>(Lkelet), static_cast<QWidget*>(Btalloz3)})
      c->setEnabled(true);
    Btalloz2->setEnabled(false);
    Ekezdo2cd->setFocus();
  }

  void ChooseOutput(QString name) {
    if (name.isEmpty()) return;
    const QString ext = FirstIsSubRip() ? QStringLiteral(".srt") : QStringLiteral(".sub");
    // A missing extension is added, so "joined" becomes "joined.srt" after a SubRip first file. A
    // name already ending in ".SRT" is kept as it is.
    if (!name.toLower().endsWith(ext)) name += ext;
    Efilenev2cd->setText(name);
    Bvegre21->setEnabled(true);
    Bvegre21->setFocus();
  }

  // The format code a file is read with (empty when nothing was recognised).
  static QString FormatOf(const QString& path, SubtitleDocument& into, const SubtitleDocument& like) {
    // The throwaway document takes the main document's options, so each part is read the way the
    // main subtitle would be.
    into.options = like.options;
    SilentMessages quiet;
    const OpenOutcome out = OpenSubtitle(into, path, LoadSettings{}, &quiet, nullptr);
    return out.load.unreadable || out.load.fatal ? QString() : out.load.formatCode;
  }

  void Run() {
    // The run button is disabled at once, so a failed run needs a new output choice to enable it
    // again.
    Bvegre21->setEnabled(false);
    const QString startText = Ekezdo2cd->text();
    qint64 start = 0;
    if (const int pair = CheckShiftAmount(startText, mode_, &start)) return ShowPair(&w_.messages(), pair);

    // Both parts must be read the same way before the table is touched; the SubStation forms
    // carry no offset.
    SubtitleDocument first, second;
    // Both files are read into temporary documents, so the loaded subtitle is untouched if the
    // check fails.
    const QString a = FormatOf(Eelsofile->text(), first, w_.document), b = FormatOf(Emasodikfile->text(), second, w_.document);
    const auto unsupported = [](const QString& code) {
      return code.isEmpty() || code == QLatin1String("4") || code == QLatin1String("5") || code == QLatin1String("6");
    };
    // A differing format code, an unrecognised or listed code, or two different timing modes all
    // stop the join with pair 54.
    if (a != b || unsupported(a) || first.timingMode() != second.timingMode()) {
      ShowPairAs(w_, 54, t::kCaptionWarning, MessageKind::Error);
      return;
    }
    // The table is replaced by the first file: unsaved changes of the current subtitle are asked
    // about first, as before any other open.
    w_.OpenSubtitleFile(Eelsofile->text());
    // The QFileInfo comparison decides whether the first file really replaced the table. If the
    // open was declined, the document still has its old name, and the method returns here.
    if (QFileInfo(w_.document.SubtitleFileName) != QFileInfo(Eelsofile->text())) return;  // kept the old one
    {
      const QScopedValueRollback<bool> quiet(w_.InternalUpdate, true);
      // The second part is appended at the typed start. The undo history is then cleared, with
      // InternalUpdate set to true for both steps.
      AppendJoinedPart(w_.document, second, start);
      w_.document.ClearUndo();
    }
    Ekezdo2cd->setText(startText);
    const QFileInfo out(Efilenev2cd->text());
    // The joined table takes the output name, folder and title, so the save below writes to the
    // new file and not to the first part.
    w_.document.SubtitleFileName = out.absoluteFilePath();
    w_.document.SubtitleFolder = out.absolutePath();
    w_.document.SubtitleTitle = out.fileName();
    w_.SetCaption(out.fileName());
    w_.SetCurrentRow(1);
    w_.ShowCurrentCue();
    w_.racs->setFocus();
    // The save is only attempted when the window provides a save callback.
    if (w_.saveMainSubtitle) w_.saveMainSubtitle(QStringLiteral("nem"), true);
  }

  TFelirat& w_;
  TimingMode mode_ = TimingMode::Time;
  QString secondFilter_ = kSubFilter;
};

template <typename Page>
Page* PageOf(TFelirat& w, const char* name) {
  return static_cast<Page*>(w.pages->Page(QLatin1String(name)));
}

}  // namespace

// The picker is moved into the shared static; passing an empty function brings back the file
// dialogs.
void SetJoinFilePicker(std::function<QString(const QString& filter)> picker) { FilePicker() = std::move(picker); }

void InstallTwoPartPages(TFelirat& w) {
  // The split and join pages are registered in the tool group under their object names, with 40
  // and 50 as their last values.
  w.pages->Register({QStringLiteral("TScd2"), t::kSplitTab, 0, PageGroup::Tools,
                     [&w] { return static_cast<QWidget*>(new SplitPage(w)); }, 40});
  w.pages->Register({QStringLiteral("TScd1"), t::kJoinTab, 0, PageGroup::Tools,
                     [&w] { return static_cast<QWidget*>(new JoinPage(w)); }, 50});
  // The boxes follow the timing mode like the other time boxes (by object name).
  PageOf<SplitPage>(w, "TScd2");
  PageOf<JoinPage>(w, "TScd1");
  w.SetupTimeEdits(w.document.timingMode());

  // The grid reports 0-based model rows, so 1 is added to get the document's row. Clicks only
  // count as picks while the split tab is the current tab.
  QObject::connect(w.racs, &QTableView::clicked, &w, [&w](const QModelIndex& index) {
    SplitPage* split = PageOf<SplitPage>(w, "TScd2");
    if (split->IsActive()) split->Pick(index.row() + 1);
  });
  // Opening another subtitle clears any pick, because the picked row belonged to the previous
  // table.
  QObject::connect(&w, &TFelirat::subtitleOpened, &w, [&w] { PageOf<SplitPage>(w, "TScd2")->Prepare(); });

  // The menu commands of both pages are attached to this child of the window, under the object
  // name "twoPartFeature".
  auto* owner = new QObject(&w);
  owner->setObjectName(QStringLiteral("twoPartFeature"));
  AddCommands(w, owner, w.MITevekenysegek,
              {{"MI12", t::kMenuSplit, 0, {}, Need::Nothing, [&w] { w.pages->Show(QStringLiteral("TScd2")); }},
               {"MI21", t::kMenuJoin, 0, {}, Need::Nothing, [&w] { w.pages->Show(QStringLiteral("TScd1")); }}});
  w.UpdateMenuVisibility();
}

}  // namespace tivra
