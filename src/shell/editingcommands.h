#pragma once
// The controls of the row operations and the style tags: the button row Psokgomb beside the grid
// (B1..B12 and its pop-up PMbalra), the grid's pop-up menus RacsPM and RacsPM2, the text boxes'
// pop-ups SzovegPop and PMSz2, the edit-menu items, the style tool buttons, the grid keys and the
// windows TTorlesTobb and TIgazitas. Each control only maps to an operation of the core.
#include <QObject>
#include <QPointer>
#include <functional>

#include "editing/rowops.h"
#include "editing/styletags.h"

class QAction;
class QMainWindow;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTableView;
class QToolButton;
class QWidget;

namespace tivra {

class PositionDialog;
class TFelirat;
class TIgazitas;
class TTorlesTobb;

// What of the main window the editing controls need.
struct EditingView {
  QMainWindow* window = nullptr;
  SubtitleDocument* document = nullptr;
  std::function<Messages&()> messages;  // the window may swap its message dialog
  Progress* progress = nullptr;
  QTableView* grid = nullptr;
  int secondTextColumn = -1;  // the model column of Szoveg2
  QPlainTextEdit* text1 = nullptr;  // szoveg
  QPlainTextEdit* text2 = nullptr;  // szoveg2
  QWidget* startBox = nullptr;      // kezdes: Ctrl+Enter in the grid goes there
  QMenu* editMenu = nullptr;
  QMenu* operationsMenu = nullptr;
  QSplitter* gridSplitter = nullptr;  // the splitter that holds the grid
  QWidget* textPanel = nullptr;       // holds the two text boxes (its layout is a QVBoxLayout)
  QTabWidget* editTabs = nullptr;
  bool* internalUpdate = nullptr;
  // Search and replace boxes: Paste outside the grid replaces their whole text.
  std::function<QList<QWidget*>()> searchBoxes;
};

class EditingCommands : public QObject {
  Q_OBJECT
 public:
  explicit EditingCommands(const EditingView& view, QObject* parent = nullptr);
  ~EditingCommands() override;

  RowOperations& rows() { return *rows_; }
  StyleOperations& styles() { return *styles_; }
  // The undo journal that deletions report to.
  void SetDeletionJournal(DeletionJournal* journal) { rows_->setJournal(journal); }

  // Which text the grid's selected column means.
  TextColumn GridColumn() const;
  // Re-reads the check marks from the current row (after every row change).
  void RefreshMarks();

  // Windows.
  TTorlesTobb* torlesTobb = nullptr;
  TIgazitas* igazitas = nullptr;
  PositionDialog* pozicio = nullptr;

  // Controls.
  QWidget* Psokgomb = nullptr;
  QMenu* PMbalra = nullptr;
  QMenu* RacsPM = nullptr;
  QMenu* RacsPM2 = nullptr;
  QMenu* SzovegPop = nullptr;
  QMenu* PMSz2 = nullptr;
  QMenu* styleMenu = nullptr;  // "Stílus" of the edit menu
  QPushButton* Bbeszuras = nullptr;
  QPushButton* Btorles = nullptr;

  // Every action by its object name (MIsormogeRacs, B1MI, MIdolt, ...); buttons by theirs.
  QAction* action(const QString& name) const;
  QToolButton* button(const QString& name) const;

  // Colour and font choice; replaced in tests so no platform dialog opens.
  std::function<bool(int* red, int* green, int* blue)> chooseColour;
  std::function<QString()> chooseFontFamily;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class Focus { Grid, Text1 };
  void Build();
  void BuildButtons();
  void BuildMenus();
  void BuildStyleItems();
  QAction* Add(QMenu* menu, const char* name, int caption, int hint, std::function<void()> run);
  // Runs a program-driven change with the change handlers quiet, then refreshes the view.
  void Run(const std::function<void()>& op, Focus focus = Focus::Grid);
  void AfterChange(Focus focus);
  QPlainTextEdit* Memo(TextColumn column) const;
  // The target of a style command by focus: the memo with focus, else the grid's column.
  TextColumn FocusColumn() const;
  bool MemoHasFocus(TextColumn column) const;
  // Whole cue, the memo's selection, or by focus: the selection of a focused memo when it has
  // one, else the whole cue (of the grid's column when the grid has the focus).
  enum class Target { Whole, Selection, ByFocus };
  bool UsesSelection(TextColumn* column, Target target) const;
  void Style(TextColumn column, StyleTag tag, Target target);
  void Colour(TextColumn column, Target target);
  void Face(TextColumn column);
  void Position(TextColumn column);
  void Alignment(TextColumn column);
  void RemoveFormatting(TextColumn column);
  void SetMarkActions();
  void CutCopyPaste(int which);  // 0 cut, 1 copy, 2 paste
  void MemoCutCopyPaste(QPlainTextEdit* memo, int which);
  void MoveSelection(int which);
  void ChangeTextFont(int delta);

  EditingView view_;
  std::unique_ptr<Messages> forward_;
  std::unique_ptr<RowOperations> rows_;
  std::unique_ptr<StyleOperations> styles_;
  QList<QAction*> actions_;
  QList<QToolButton*> buttons_;
  QWidget* secondBar_ = nullptr;
};

// Builds the editing controls into the main window (tfelirat_edit.cpp).
EditingCommands* InstallEditing(TFelirat& window);

}  // namespace tivra
