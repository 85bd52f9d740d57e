#pragma once
// The numbered message templates of the message dialog and the answer-token rules of its
// questions. Both are pure functions over the text table so that the dialog, fakes and tests
// share one definition.
#include <QString>
#include <QStringList>

namespace tivra {

inline constexpr int kMessageTemplateCount = 38;

struct MessageLines {
  QString line1, line2, line3;
  // Template 33 (a video that could not be opened) shows its own caption instead of the caller's.
  bool replacesCaption = false;
  QString caption;
};

// Lines of template `number` (1..38) built from the message table in the current language and
// the arguments A..E (args[0]..args[4]; missing ones are empty). Number 26 and numbers outside
// 1..38 give three empty lines.
MessageLines BuildMessageLines(int number, const QStringList& args);

// The answer token: before a question the caller stores a context word in it; the dialog's
// buttons rewrite it into the answer or start the action the context asks for.
namespace answer {
inline const QString kYes = QStringLiteral("igen");
inline const QString kNo = QStringLiteral("nem");
inline const QString kStay = QStringLiteral("nemlepki");   // leaving was refused
inline const QString kSaving = QStringLiteral("mentes3");  // a save started by the dialog runs
}  // namespace answer

enum class DialogButton { Yes, No, Cancel, Ok };

enum class AnswerAction {
  None,
  CloseBrowser,       // "felulir": the open/save browser closes
  Save,               // run the save with saveAsk / saveFlag
  SaveReplaced,       // "utomentes": save the subtitle being replaced into its own file (flag 0)
  SecondAutoSave,     // "utomentes2": the second auto-save step (flag 0)
};

struct AnswerOutcome {
  QString token;             // the token after the button
  AnswerAction action = AnswerAction::None;
  QString saveAsk;           // for Save: "igen" asks for a file name, "nem" writes the current file
  int saveFlag = 0;          // the report flag of the save
  bool setSuppression = false;  // the dialog stays hidden while the save it started runs
};

// What a button does under a context word. `fileLoaded` is whether the main window has a file
// (its caption is set); it decides whether "mentes2" asks for a name. An unknown context word is
// left unchanged by every button.
AnswerOutcome ResolveAnswer(const QString& context, DialogButton button, bool fileLoaded);

// Whether the Cancel button is offered for a question under this token.
bool CancelAllowed(const QString& token);

}  // namespace tivra
