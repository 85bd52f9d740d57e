#pragma once
// TKiszoveg: the program's own modal message dialog. Every information, error and yes/no question
// is shown here, either as up to three given lines or as a numbered message template. A question
// travels in the answer token `valasz`: the caller stores a context word, the buttons rewrite it.
#include <QColor>
#include <QDialog>
#include <functional>

#include "model/interfaces.h"
#include "model/messagetemplates.h"

class QLabel;
class QPushButton;

namespace tivra {

// What the dialog's answers start outside itself; the main window connects them.
struct MessageDialogActions {
  std::function<void(const QString& ask, int flag)> save;          // the subtitle save (ask word, report flag)
  std::function<void(const QString& ask, int flag)> saveReplaced;  // "utomentes": save the subtitle being replaced into its own file
  std::function<void(int flag)> secondAutoSave;                    // "utomentes2"
  std::function<void()> closeBrowser;                              // "felulir": close the open/save browser
  std::function<bool()> fileLoaded;                                // the main window has a file (caption)
};

// Starts what an answer asks for (a save, closing the browser) through the actions; while a save
// the dialog itself started runs, *suppressed (when given) keeps the dialog hidden.
void RunAnswerAction(const AnswerOutcome& outcome, const MessageDialogActions& actions, bool* suppressed = nullptr);

class TKiszoveg : public QDialog, public Messages {
  Q_OBJECT
 public:
  explicit TKiszoveg(QWidget* parent = nullptr);

  void ShowLines(const QString& caption, MessageKind kind, const QString& line1, const QString& line2 = QString(),
                 const QString& line3 = QString()) override;
  void ShowMessage(const QString& caption, MessageKind kind, int number,
                   const QStringList& args = QStringList()) override;
  // Lays out and shows the dialog with the lines already set.
  void Show(const QString& caption, MessageKind kind);

  void SetActions(MessageDialogActions actions) { actions_ = std::move(actions); }
  const MessageDialogActions& actions() const { return actions_; }
  // Own colours (background and letters) used on the next Show; off restores the platform's.
  void SetOwnColours(bool on, const QColor& background = QColor(), const QColor& letters = QColor());

  // Set while a save that the dialog itself started runs: the dialog is then not shown.
  bool suppressed = false;

  QLabel* szoveg;
  QLabel* szoveg2;
  QLabel* szoveg3;
  QLabel* InfoI;
  QLabel* KerdesI;
  QLabel* HibaI;
  QPushButton* Bigen;
  QPushButton* Bnem;
  QPushButton* Bmegsem;
  QPushButton* Bok;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void Answer(DialogButton button);
  void RunPending();
  void Layout(MessageKind kind);
  bool OkOnly() const;

  MessageDialogActions actions_;
  AnswerOutcome pending_;
  bool ownColours_ = false;
  QColor background_, letters_;
};

}  // namespace tivra
