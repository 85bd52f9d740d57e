// The editing controls driven as a user would: buttons of the row beside the grid, grid keys,
// pop-up and menu items, the style tool buttons on a selection, and the two windows. The window
// here is a small stand-in with a grid, two text boxes and the menus the controls go into.
#include <QtTest>

#include <QAbstractTableModel>
#include <QClipboard>
#include <QSpinBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "../editing/editingfixture.h"
#include "model/textnumbers.h"
#include "model/undo.h"
#include "shell/editingcommands.h"
#include "shell/tigazitas.h"
#include "shell/ttorlestobb.h"

using namespace tivra;
using namespace tivra::test;

namespace {

// A grid over the table: start, end, text, second text.
class Model : public QAbstractTableModel, public TableObserver {
 public:
  // Registers as the table's observer so inserts, removals, changes and resets reach the view.
  // Document rows count from 1 and model rows from 0, so each hook subtracts one.
  explicit Model(SubtitleDocument& doc) : doc_(doc) { doc_.cds.SetObserver(this); }
  // Detaches before the model dies, because the document outlives every window and a later Fill
  // would otherwise notify a deleted object.
  ~Model() override { doc_.cds.SetObserver(nullptr); }
  int rowCount(const QModelIndex& = {}) const override { return doc_.rowCount(); }
  int columnCount(const QModelIndex& = {}) const override { return 4; }
  // Columns 0 to 3 show start, end, text and second text; rows past the table's end give an empty
  // value.
  QVariant data(const QModelIndex& i, int role) const override {
    if (role != Qt::DisplayRole || i.row() >= doc_.rowCount()) return {};
    static const Field fields[] = {Field::Kezdes, Field::Befejezes, Field::Szoveg, Field::Szoveg2};
    return doc_.cds.Get(i.row() + 1, fields[i.column()]);
  }
  void BeginInsertRow(int row) override { beginInsertRows({}, row - 1, row - 1); }
  void EndInsertRow() override { endInsertRows(); }
  void BeginRemoveRow(int row) override { beginRemoveRows({}, row - 1, row - 1); }
  void EndRemoveRow() override { endRemoveRows(); }
  // A changed row repaints all four of its columns.
  void RowChanged(int row) override { Q_EMIT dataChanged(index(row - 1, 0), index(row - 1, 3)); }
  void BeginReset() override { beginResetModel(); }
  void EndReset() override { endResetModel(); }

 private:
  SubtitleDocument& doc_;
};

void WhenShown(QWidget* context, std::function<void()> step) {
  QTimer::singleShot(0, context, std::move(step));
}

}  // namespace

// One document and one message recorder serve every test, and each test calls Build first to
// refill and reset them.
class TestEditingCommands : public QObject {
  Q_OBJECT

  SubtitleDocument doc;
  // Collects every message the commands show; Build clears it.
  RecordingMessages messages;
  // Owns the grid, boxes, menus, model and commands as children, so resetting it deletes them all
  // together.
  std::unique_ptr<QMainWindow> window;
  Model* model = nullptr;
  QTableView* grid = nullptr;
  QPlainTextEdit* text1 = nullptr;
  QPlainTextEdit* text2 = nullptr;
  QLineEdit* start = nullptr;
  EditingCommands* commands = nullptr;
  // Reaches the commands through the view; while it is true, the refresh below still moves the
  // grid but leaves the text boxes untouched.
  bool internalUpdate = false;

  // commands is cleared first because resetting the old window deletes it. The reset also detaches
  // the old model before Fill sends its notifications.
  void Build(const QStringList& cues, bool second = false) {
    commands = nullptr;
    window.reset();
    Fill(doc, cues, TimingMode::Frame, second);
    // Refilling must not count as deletions, so the journal and message list start empty in every
    // test.
    doc.deletionJournal.Clear();
    messages.shown.clear();
    window = std::make_unique<QMainWindow>();
    auto* splitter = new QSplitter(Qt::Vertical);
    grid = new QTableView;
    model = new Model(doc);
    model->setParent(window.get());
    grid->setModel(model);
    splitter->addWidget(grid);
    auto* panel = new QWidget;
    auto* layout = new QVBoxLayout(panel);
    text1 = new QPlainTextEdit;
    text2 = new QPlainTextEdit;
    start = new QLineEdit;
    layout->addWidget(start);
    layout->addWidget(text1);
    layout->addWidget(text2);
    splitter->addWidget(panel);
    window->setCentralWidget(splitter);
    QMenu* edit = window->menuBar()->addMenu(QStringLiteral("Edit"));
    QMenu* ops = window->menuBar()->addMenu(QStringLiteral("Ops"));
    // The window's own refresh: grid position and text boxes follow the current row.
    connect(&doc, &SubtitleDocument::currentRowChanged, window.get(), [this](int row) {
      // Keeps the grid's current column if there is one, otherwise uses column 0; a row below 1
      // leaves the grid alone.
      if (row >= 1) grid->setCurrentIndex(model->index(row - 1, grid->currentIndex().isValid() ? grid->currentIndex().column() : 0));
      if (internalUpdate) return;
      // The table stores line breaks as '|' and the boxes show them as real breaks; a row below 1
      // blanks both boxes.
      text1->setPlainText(row >= 1 ? QString(doc.cds.Get(row, Field::Szoveg)).replace('|', '\n') : QString());
      text2->setPlainText(row >= 1 ? QString(doc.cds.Get(row, Field::Szoveg2)).replace('|', '\n') : QString());
    });
    // The document's current row follows the grid: 0-based grid row plus one.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, window.get(),
            [this](const QModelIndex& i) { if (i.isValid()) doc.setCurrentRow(i.row() + 1); });

    EditingView view;
    view.window = window.get();
    view.document = &doc;
    // The commands reach the test's own recorder through this function.
    view.messages = [this]() -> Messages& { return messages; };
    view.grid = grid;
    view.secondTextColumn = 3;
    view.text1 = text1;
    view.text2 = text2;
    view.startBox = start;
    view.editMenu = edit;
    view.operationsMenu = ops;
    view.gridSplitter = splitter;
    view.textPanel = panel;
    view.internalUpdate = &internalUpdate;
    commands = new EditingCommands(view, window.get());
    window->resize(900, 600);
    window->show();
    window->activateWindow();
    // Key presses and focus checks need an active window, so the build waits until the window is
    // activated.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    grid->setCurrentIndex(model->index(0, 0));
    // Emitted directly so the text boxes show row 1 whether or not the grid's move made the
    // document emit.
    Q_EMIT doc.currentRowChanged(1);
    grid->setFocus();
  }

  // Takes a 1-based row and gives the grid focus, so keys and grid-focused commands act on that
  // cell.
  void SelectCell(int row, int column) {
    grid->setCurrentIndex(model->index(row - 1, column));
    grid->setFocus();
  }

 private Q_SLOTS:
  void buttonsRunTheirOperations();
  void mergeOnTheSecondTextColumn();
  void gridKeys();
  void deleteRefusedOnTheLastCue();
  void insertFocusesTheText();
  void cueClipboardKeys();
  void rangeWindowFromTheMenu();
  void styleButtonOnASelection();
  void styleItemsFollowTheMarks();
  void alignmentWindow();
  void textMoveFromThePopUp();
  void removeEverywhere();
};

void TestEditingCommands::buttonsRunTheirOperations() {
  Build({"0;10;ab", "20;30;cd|ef", "40;50;x"});
  QToolButton* b5 = commands->button("B5");
  QVERIFY(b5);
  QCOMPARE(b5->text(), Tx(413));
  QVERIFY(!b5->toolTip().isEmpty());
  SelectCell(2, 0);
  QTest::mouseClick(b5, Qt::LeftButton);
  // On row 2, B5 sets both row 1's end and row 2's start to 5.
  QCOMPARE(Rows(doc), Normalised({"0;5;ab", "5;30;cd|ef", "40;50;x"}));
  QTest::mouseClick(commands->button("B2"), Qt::LeftButton);
  // B2 joins rows 1 and 2 into one row spanning 0 to 30, with the texts joined by '|', and the
  // merged row becomes current.
  QCOMPARE(Rows(doc), Normalised({"0;30;ab|cd|ef", "40;50;x"}));
  QCOMPARE(grid->currentIndex().row(), 0);
  QTest::mouseClick(commands->button("B1"), Qt::LeftButton);
  // B1 puts a dash before "ab" and "cd" but not before "ef".
  QCOMPARE(doc.cds.Get(1, Field::Szoveg), QStringLiteral("- ab|- cd|ef"));
  QVERIFY(grid->hasFocus());
  // The pop-up of the button row runs the same operations.
  SelectCell(2, 0);
  // On row 2, the pop-up item stretches row 1's end to row 2's start, 40.
  commands->action("B8MI")->trigger();
  QCOMPARE(Rows(doc), Normalised({"0;40;- ab|- cd|ef", "40;50;x"}));
  // Undo takes the edits back one by one, the merge with its deleted row; undoing a deletion
  // ends the history, so the split before it stays.
  while (Undo(doc, &messages)) {}
  QCOMPARE(Rows(doc), Normalised({"0;5;ab", "5;30;cd|ef", "40;50;x"}));
}

void TestEditingCommands::mergeOnTheSecondTextColumn() {
  Build({"0;10;a;a2", "20;30;b;b2", "40;50;c;c2"}, true);
  SelectCell(2, 3);
  QTest::mouseClick(commands->button("B2"), Qt::LeftButton);
  // On the second-text column only second texts merge. b2 joins a2 on row 1, c2 moves up and row
  // 3's second text empties, while times and first texts stay put.
  QCOMPARE(Rows(doc), Normalised({"0;10;a;a2|b2", "20;30;b;c2", "40;50;c;"}));
}

void TestEditingCommands::gridKeys() {
  Build({"0;10;a;a2", "20;30;b;b2", "40;50;c;c2", "60;70;d;d2"}, true);
  SelectCell(2, 0);
  QTest::keyClick(grid, Qt::Key_Delete);
  QCOMPARE(Rows(doc), Normalised({"0;10;a;a2", "40;50;c;c2", "60;70;d;d2"}));
  // Del on the text column removes the whole row and logs one deletion.
  QCOMPARE(doc.deletionJournal.Size(), 1);
  // Ctrl+Del keeps the second texts on their rows.
  SelectCell(1, 0);
  QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
  // The row 0;10;a goes, but a2 and c2 stay on the first two rows, and d2, left without a row, is
  // dropped.
  QCOMPARE(Rows(doc), Normalised({"40;50;c;a2", "60;70;d;c2"}));
  // Del on the second-text column closes the gap there.
  SelectCell(1, 3);
  QTest::keyClick(grid, Qt::Key_Delete);
  // a2 is removed, c2 moves up to row 1, and row 2's second text is left empty.
  QCOMPARE(Rows(doc), Normalised({"40;50;c;c2", "60;70;d;"}));
  // Ctrl+Enter goes to the start box; keypad + enlarges the text boxes' letters.
  SelectCell(1, 0);
  const int size = text1->font().pointSize();
  QTest::keyClick(grid, Qt::Key_Plus, Qt::KeypadModifier);
  QCOMPARE(text1->font().pointSize(), size + 1);
  QTest::keyClick(grid, Qt::Key_Return, Qt::ControlModifier);
  QVERIFY(start->hasFocus());
}

void TestEditingCommands::deleteRefusedOnTheLastCue() {
  Build({"0;10;only"});
  QTest::keyClick(grid, Qt::Key_Delete);
  QCOMPARE(doc.rowCount(), 1);
  QCOMPARE(messages.shown.size(), 1);
  // The only cue cannot be deleted, and a single message with the kPairOneCueLeft pair is shown
  // instead.
  QCOMPARE(messages.shown[0].lines[0], MessagePairLine1(txt::kPairOneCueLeft));
}

void TestEditingCommands::insertFocusesTheText() {
  Build({"0;10;a", "20;30;b"});
  commands->action("MIsormogeRacs")->trigger();
  // The new row goes after the current one, with start and end both at row 1's end, 10, and
  // becomes current.
  QCOMPARE(Rows(doc), Normalised({"0;10;a", "10;10;", "20;30;b"}));
  QCOMPARE(doc.currentRow(), 2);
  QCOMPARE(grid->currentIndex().row(), 1);
  QVERIFY(text1->hasFocus());
  QTest::mouseClick(commands->Bbeszuras, Qt::LeftButton);
  // Bbeszuras adds a row after the last one, starting at that row's end 30 and ending at 40, and
  // this fourth row becomes current.
  QCOMPARE(Rows(doc).last(), QStringLiteral("30;40;;"));
  QCOMPARE(doc.currentRow(), 4);
}

void TestEditingCommands::cueClipboardKeys() {
  Build({"0;10;a|b", "20;30;c"});
  QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
  // The copied cue reads start||end||text||, with each '|' line break written as \~.
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("0||10||a\\~b||"));
  SelectCell(2, 0);
  QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
  // Pasting on row 2, the last row, adds the copied cue after it as row 3.
  QCOMPARE(Rows(doc), Normalised({"0;10;a|b", "20;30;c", "0;10;a|b"}));
  QTest::keyClick(grid, Qt::Key_X, Qt::ControlModifier);
  QCOMPARE(doc.rowCount(), 2);
  // Cutting removes a row and leaves the same cue text on the clipboard.
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("0||10||a\\~b||"));
}

void TestEditingCommands::rangeWindowFromTheMenu() {
  Build({"0;1;a", "2;3;b", "4;5;c", "6;7;d", "8;9;e"});
  SelectCell(2, 0);
  // Scheduled before the menu item opens the modal window, with the window as context, so the step
  // runs inside that window's loop.
  WhenShown(commands->torlesTobb, [this] {
    QVERIFY(commands->torlesTobb->isVisible());
    // The first box takes current row 2, so rows 2 to 4 are deleted.
    commands->torlesTobb->SPutso->setValue(4);
    QTest::mouseClick(commands->torlesTobb->Btttorles, Qt::LeftButton);
  });
  commands->action("MITobbsortorlese2")->trigger();
  QCOMPARE(Rows(doc), Normalised({"0;1;a", "8;9;e"}));
  QCOMPARE(messages.shown.size(), 1);
  // A single Undo brings back all three deleted rows in their places.
  QVERIFY(Undo(doc, &messages));
  QCOMPARE(doc.rowCount(), 5);
  QCOMPARE(Rows(doc), Normalised({"0;1;a", "2;3;b", "4;5;c", "6;7;d", "8;9;e"}));
}

void TestEditingCommands::styleButtonOnASelection() {
  Build({"0;10;hello world", "20;30;x"});
  // With the text box focused and "world" selected, I italicises the selection.
  text1->setFocus();
  QTextCursor c = text1->textCursor();
  // Positions 6 to 11 select "world" in "hello world".
  c.setPosition(6);
  c.setPosition(11, QTextCursor::KeepAnchor);
  text1->setTextCursor(c);
  QTest::mouseClick(commands->button("SBdolt"), Qt::LeftButton);
  QCOMPARE(doc.cds.Get(1, Field::Szoveg), QStringLiteral("hello <i>world</i>"));
  // With the grid focused, B wraps the whole cue.
  SelectCell(1, 0);
  // With the grid focused, the bold mark wraps the whole cue, including the existing italic.
  QTest::mouseClick(commands->button("SBkover"), Qt::LeftButton);
  QCOMPARE(doc.cds.Get(1, Field::Szoveg), QStringLiteral("<b>hello <i>world</i></b>"));
  // SBformazas strips every mark from the text.
  QTest::mouseClick(commands->button("SBformazas"), Qt::LeftButton);
  QCOMPARE(doc.cds.Get(1, Field::Szoveg), QStringLiteral("hello world"));
}

void TestEditingCommands::styleItemsFollowTheMarks() {
  Build({"0;10;<i>a</i>;x", "20;30;b;<u>y</u>"}, true);
  QAction* italic = commands->action("MIdolt");
  QAction* underline2 = commands->action("MIAlahuzottSz2");
  QVERIFY(italic && underline2);
  // Check states follow the current row's marks: row 1 has italic in its text, and row 2 has
  // underline in its second text.
  QVERIFY(italic->isChecked());
  QVERIFY(!underline2->isChecked());
  SelectCell(2, 0);
  QVERIFY(!italic->isChecked());
  QVERIFY(underline2->isChecked());
  // Triggering a checked item removes its mark, and triggering an unchecked one adds it.
  underline2->trigger();
  QCOMPARE(doc.cds.Get(2, Field::Szoveg2), QStringLiteral("y"));
  QVERIFY(!underline2->isChecked());
  italic->trigger();
  QCOMPARE(doc.cds.Get(2, Field::Szoveg), QStringLiteral("<i>b</i>"));
  QVERIFY(italic->isChecked());
  // Colour with a chosen colour; the second use removes it again.
  commands->chooseColour = [](int* r, int* g, int* b) { *r = 0; *g = 0; *b = 255; return true; };
  commands->action("MIszinezes")->trigger();
  // The colour tag goes outside the existing italic as #RRGGBB; the second use strips only that
  // tag.
  QCOMPARE(doc.cds.Get(2, Field::Szoveg), QStringLiteral("<font color=\"#0000FF\"><i>b</i></font>"));
  commands->action("MIszinezes")->trigger();
  QCOMPARE(doc.cds.Get(2, Field::Szoveg), QStringLiteral("<i>b</i>"));
  // Stands in for the font choice with a fixed family name.
  commands->chooseFontFamily = [] { return QStringLiteral("Serif"); };
  commands->action("MIBetutipusSz2")->trigger();
  QCOMPARE(doc.cds.Get(2, Field::Szoveg2), QStringLiteral("<font face=\"Serif\">y</font>"));
  // The second text's style bar has its own remove-all-formatting and colour buttons.
  QTest::mouseClick(commands->button("SBformazas2"), Qt::LeftButton);
  QCOMPARE(doc.cds.Get(2, Field::Szoveg2), QStringLiteral("y"));
  QCOMPARE(doc.cds.Get(2, Field::Szoveg), QStringLiteral("<i>b</i>"));
  text2->setFocus();
  // The colour hook still answers blue, so the second text gets the same colour tag.
  QTest::mouseClick(commands->button("SBszinezes2"), Qt::LeftButton);
  QCOMPARE(doc.cds.Get(2, Field::Szoveg2), QStringLiteral("<font color=\"#0000FF\">y</font>"));
  QCOMPARE(doc.cds.Get(2, Field::Szoveg), QStringLiteral("<i>b</i>"));
}

void TestEditingCommands::alignmentWindow() {
  Build({"0;10;{\\an8}a"});
  WhenShown(commands->igazitas, [this] { QTest::mouseClick(commands->igazitas->BAK, Qt::LeftButton); });
  // BAK is the second alignment button, so Ask returns 2 and {\an8} becomes {\an2}.
  commands->action("MIigazitas")->trigger();
  QCOMPARE(doc.cds.Get(1, Field::Szoveg), QStringLiteral("{\\an2}a"));
  // Closed without a button: nothing changes.
  WhenShown(commands->igazitas, [this] { commands->igazitas->reject(); });
  // Rejecting makes Ask return 0, and the text stays unchanged.
  commands->action("MIigazitas")->trigger();
  QCOMPARE(doc.cds.Get(1, Field::Szoveg), QStringLiteral("{\\an2}a"));
  // Position: X and Y from the small window, removed by the second use.
  WhenShown(commands->pozicio, [this] {
    commands->pozicio->SEx->setValue(10);
    commands->pozicio->SEy->setValue(20);
    QTest::mouseClick(commands->pozicio->Bok, Qt::LeftButton);
  });
  commands->action("MIpozicio")->trigger();
  // The position tag goes before the alignment tag, and the second use removes only the position
  // tag.
  QCOMPARE(doc.cds.Get(1, Field::Szoveg), QStringLiteral("{\\pos(10,20)}{\\an2}a"));
  commands->action("MIpozicio")->trigger();
  QCOMPARE(doc.cds.Get(1, Field::Szoveg), QStringLiteral("{\\an2}a"));
}

void TestEditingCommands::textMoveFromThePopUp() {
  Build({"0;10;one two", "20;30;three"});
  text1->setFocus();
  QTextCursor c = text1->textCursor();
  // Positions 4 to 7 select "two" in "one two".
  c.setPosition(4);
  c.setPosition(7, QTextCursor::KeepAnchor);
  text1->setTextCursor(c);
  commands->action("MIKivagKovBeElejeSpace")->trigger();
  // Row 1 keeps "one " with its space, the selection plus a space starts row 2, the clipboard gets
  // "two " as well, and row 2 becomes current.
  QCOMPARE(Rows(doc), Normalised({"0;10;one ", "20;30;two three"}));
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("two "));
  QCOMPARE(doc.currentRow(), 2);
}

void TestEditingCommands::removeEverywhere() {
  Build({"0;10;<i>a</i>", "20;30;b", "40;50;{\\an8}c"});
  // Strips marks and tags from every row at once, not only from the current row.
  commands->action("MIsallang")->trigger();
  QCOMPARE(Rows(doc), Normalised({"0;10;a", "20;30;b", "40;50;c"}));
  QCOMPARE(messages.shown.size(), 1);
  QCOMPARE(messages.shown[0].number, txt::kMessageChangedRows);
  // A single changed-rows message is shown, and the list has two entries, matching rows 1 and 3,
  // the two rows that changed.
  QCOMPARE(doc.LBhiba.size(), 2);
}

QTEST_MAIN(TestEditingCommands)
#include "tst_editingcommands.moc"
