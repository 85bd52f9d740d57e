// The list page TSlista around the problem list LBhiba: the commands that bring it forward
// (SBlista, MIBlista), the jump to a cue by a double click, the pop-up PMlista that hands the
// list to the desktop's text viewer, the overlap-repair panel Patfedesjav under the list, and the
// list items of the "Lista" menu.
#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTableView>
#include <QTemporaryFile>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "checks/problemlists.h"
#include "model/texts.h"
#include "shell/checks/checksfeature.h"
#include "shell/commandtable.h"
#include "shell/pageregistry.h"
#include "shell/problemlistmodel.h"
#include "shell/progressgauge.h"
#include "shell/textbinding.h"
#include "shell/tfelirat.h"

namespace tivra {

namespace {

namespace t {
constexpr int kList = 118, kListPage = 446, kRepairMemo = 445, kRepair = 451, kEnd = 452, kMiddle = 453,
              kStart = 454, kWriteOut = 577;
constexpr int kWriteError = 6;        // message template: the file cannot be written
constexpr int kOpenErrorPair = 4;     // "Hiba a file megnyitásakor!"
}  // namespace t

// Bjavitas and its strategies, under the list.
void BuildRepairPanel(ChecksFeature& f) {
  TFelirat& w = f.window;
  auto* Patfedesjav = new QWidget;
  Patfedesjav->setObjectName(QStringLiteral("Patfedesjav"));
  auto* GBatfedes = new QGroupBox;
  GBatfedes->setObjectName(QStringLiteral("GBatfedes"));
  auto* Matfedes = new QPlainTextEdit;
  Matfedes->setObjectName(QStringLiteral("Matfedes"));
  Matfedes->setReadOnly(true);
  Matfedes->setMaximumHeight(Matfedes->fontMetrics().height() * 2 + 8);
  Matfedes->setFocusPolicy(Qt::NoFocus);
  BindAction(Matfedes, [Matfedes] { Matfedes->setPlainText(Tx(t::kRepairMemo)); });
  auto radio = [](const char* name, int caption) {
    auto* r = new QRadioButton;
    r->setObjectName(QLatin1String(name));
    BindText(r, caption);
    return r;
  };
  QRadioButton* RBb = radio("RBb", t::kEnd);
  QRadioButton* RBko = radio("RBko", t::kMiddle);
  QRadioButton* RBke = radio("RBke", t::kStart);
  RBb->setChecked(true);
  auto* Bjavitas = new QPushButton;
  Bjavitas->setObjectName(QStringLiteral("Bjavitas"));
  BindText(Bjavitas, t::kRepair);
  auto* FszazalekA = new ProgressGauge;
  FszazalekA->setObjectName(QStringLiteral("FszazalekA"));
  FszazalekA->hide();

  auto* choices = new QHBoxLayout;
  for (QWidget* r : {RBb, RBko, RBke}) choices->addWidget(r);
  choices->addStretch(1);
  choices->addWidget(Bjavitas);
  auto* group = new QVBoxLayout(GBatfedes);
  group->setContentsMargins(4, 2, 4, 2);
  group->addWidget(Matfedes);
  group->addLayout(choices);
  group->addWidget(FszazalekA);
  auto* panel = new QVBoxLayout(Patfedesjav);
  panel->setContentsMargins(0, 0, 0, 0);
  panel->addWidget(GBatfedes);
  Patfedesjav->hide();
  if (auto* list = qobject_cast<QVBoxLayout*>(w.TSlista->layout())) {
    // The list keeps the room; the panel takes only what its controls need.
    list->setStretchFactor(w.LBhiba, 1);
    list->addWidget(Patfedesjav);
  }
  GBatfedes->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);

  QObject::connect(Bjavitas, &QPushButton::clicked, &f, [&f, RBko, RBke, FszazalekA] {
    TFelirat& win = f.window;
    const RepairStrategy strategy = RBko->isChecked()   ? RepairStrategy::Middle
                                    : RBke->isChecked() ? RepairStrategy::Start
                                                        : RepairStrategy::End;
    {
      const QScopedValueRollback<bool> quiet(win.InternalUpdate, true);
      RepairOverlaps(win.document, strategy, &win.messages(), FszazalekA);
    }
    FszazalekA->hide();
    f.ShowRepairPanel(false);
    win.SetProblemHeading(kOverlapRepairHeading);
    Q_EMIT win.document.currentRowChanged(win.document.currentRow());
    f.Repaint();
  });
}

// A double click on a line selects the cue the line names and hands the grid the focus.
void JumpToLine(TFelirat& w, const QModelIndex& index) {
  if (!index.isValid()) return;
  const QString line = w.problemModel->Line(index.row());
  const int row = RowOfProblemLine(line, w.document.rowCount(), Language() == kEnglish);
  if (row < 1) return;
  w.SetCurrentRow(row);
  // The list may sit in the tool window: the main window takes the keyboard back.
  w.activateWindow();
  w.racs->setFocus();
}

// MIlistaki: the list as a text file for the desktop's viewer. The file goes to the user's
// temporary folder (the program folder is not the user's to write) and stays for the viewer.
void WriteOutList(ChecksFeature& f) {
  TFelirat& w = f.window;
  QString error;
  const QString path = WriteProblemListFile(w.document.LBhiba, &error);
  if (path.isEmpty()) {
    w.messages().ShowMessage(MessageCaption(11), MessageKind::Error, t::kWriteError, {error});
    return;
  }
  if (!f.openFile(QUrl::fromLocalFile(path)))
    w.messages().ShowLines(MessageCaption(1), MessageKind::Error, MessagePairLine1(t::kOpenErrorPair),
                           MessagePairLine2(t::kOpenErrorPair), path);
}

// One of the lists of the "Lista" menu.
void RunList(ChecksFeature& f, ProblemList kind) {
  TFelirat& w = f.window;
  ProblemListResult r;
  {
    const QScopedValueRollback<bool> quiet(w.InternalUpdate, true);
    w.SaveGridPosition();
    r = RunProblemList(w.document, kind, f.switches.readingMs == 50 ? 50 : 40, &w.messages());
    w.RestoreGridPosition();
  }
  // The heading may name the threshold after its text; that part is the same in both languages.
  const QString base = r.heading > 0 ? Tx(r.heading) : QString();
  w.SetProblemHeading(r.heading, r.headingText.startsWith(base) ? r.headingText.mid(base.size()) : QString());
  if (r.count > 0) f.ShowListPage();
  else w.racs->setFocus();
}

}  // namespace

QString WriteProblemListFile(const QStringList& lines, QString* error) {
  QTemporaryFile file(QDir::tempPath() + QStringLiteral("/Tivra-lista-XXXXXX.txt"));
  file.setAutoRemove(false);
  if (!file.open()) {
    if (error) *error = file.fileName().isEmpty() ? QDir::tempPath() : file.fileName();
    return QString();
  }
  QByteArray bytes;
  for (const QString& l : lines) bytes += l.toUtf8() + "\r\n";
  if (file.write(bytes) != bytes.size() || !file.flush()) {
    if (error) *error = file.fileName();
    file.remove();
    return QString();
  }
  return file.fileName();
}

void InstallListPage(ChecksFeature& f) {
  TFelirat& w = f.window;
  f.openFile = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
  BuildRepairPanel(f);

  QObject::connect(w.LBhiba, &QListView::doubleClicked, &f, [&w](const QModelIndex& i) { JumpToLine(w, i); });

  auto* PMlista = new QMenu(w.LBhiba);
  PMlista->setObjectName(QStringLiteral("PMlista"));
  AddCommands(w, &f, PMlista, {{"MIlistaki", t::kWriteOut, 0, {}, Need::Nothing, [&f] { WriteOutList(f); }}});
  w.LBhiba->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(w.LBhiba, &QWidget::customContextMenuRequested, PMlista,
                   [&w, PMlista](const QPoint& p) { PMlista->popup(w.LBhiba->viewport()->mapToGlobal(p)); });

  const auto list = [&f](ProblemList kind) { return [&f, kind] { RunList(f, kind); }; };
  // MILista08mp names the time unit: the window binds its caption by the timing mode.
  const QList<QAction*> items =
      AddCommands(w, &f, w.menuLists,
                  {{"MIBlista", t::kList, 0, QKeySequence(Qt::Key_F5), Need::Nothing, [&f] { f.ShowListPage(); }},
                   {nullptr},
                   {"MILista05mp", 119, 0, {}, Need::Rows, list(ProblemList::HalfSecond)},
                   {"MILista08mp", 0, 0, {}, Need::Rows, list(ProblemList::Short)},
                   {"MIListaUres", 120, 0, {}, Need::Rows, list(ProblemList::Empty)},
                   {"MILista2sor", 121, 0, {}, Need::Rows, list(ProblemList::ManyLines)},
                   {"MIListaKuszob", 122, 0, {}, Need::Rows, list(ProblemList::Threshold)},
                   {"MIkevesolvasaslista", 123, 0, {}, Need::Rows, list(ProblemList::Reading)},
                   {"MI2sorban1", 124, 0, {}, Need::Rows, list(ProblemList::OneWord)}});

  // The tool button beside the file commands.
  auto* SBlista = new QToolButton;
  SBlista->setObjectName(QStringLiteral("SBlista"));
  BindText(SBlista, t::kListPage, t::kListPage);
  QObject::connect(SBlista, &QToolButton::clicked, &f, [&f] { f.ShowListPage(); });
  if (w.fileToolBar) w.fileToolBar->addWidget(SBlista);
  w.UpdateMenuVisibility();
}

}  // namespace tivra
