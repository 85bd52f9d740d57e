/*
 * Turns a message number and its arguments into the dialog's three lines, and turns a button
 * pressed under a context word into the new token and the action to start. BuildMessageLines reads
 * the arguments by position and fills all three lines in every case through one setter.
 * ResolveAnswer looks the context word up in a fixed table to find the token each button leaves,
 * and only for Yes does it choose the save or close action some contexts call for. CancelAllowed
 * hides Cancel while the token is one of the two "utomentes" words.
 */
#include "model/messagetemplates.h"

#include "model/texts.h"

namespace tivra {

namespace {

// The plain message k of the table in the current language.
QString M(int k) { return MessageText(k); }

// "Mk A": the message, one space, the value.
QString MV(int k, const QString& value) { return M(k) + QLatin1Char(' ') + value; }

}  // namespace

MessageLines BuildMessageLines(int number, const QStringList& args) {
  // value() gives an empty string for a missing index, so a short argument list never reads past
  // its end.
  const QString A = args.value(0), B = args.value(1), C = args.value(2), D = args.value(3);
  const QString sp = QStringLiteral(" ");
  const QString sep = QStringLiteral(";       ");  // a semicolon and seven spaces
  MessageLines m;
  // Each call sets all three lines, so lines a template does not use stay empty.
  auto set = [&m](const QString& a, const QString& b = QString(), const QString& c = QString()) {
    m.line1 = a;
    m.line2 = b;
    m.line3 = c;
  };
  switch (number) {
    case 1: set(MV(2, A)); break;
    case 2: set(M(3), A, M(4)); break;
    case 3: set(MV(5, A), M(1)); break;
    case 4: set(MV(5, A), MV(6, B), M(1)); break;
    case 5: set(MV(7, A), M(1)); break;
    case 6: set(M(3), A, M(4)); break;
    case 7: set(M(10), A + QLatin1Char('+') + B, M(1)); break;
    case 8: set(M(11), M(12) + sp + A + sp + M(13)); break;
    case 9: set(MV(10, A), M(1)); break;
    case 10: set(M(14), B); break;
    case 11: set(M(11), MV(15, A)); break;
    case 12: set(MV(16, A), M(1)); break;
    case 13: set(MV(17, A)); break;
    case 14: set(MV(18, A)); break;
    case 15: set(M(19), A + QLatin1Char('/') + B, M(1)); break;
    case 16: set(M(7), A + QLatin1Char('/') + B, M(1)); break;
    case 17: set(M(20), A + QLatin1Char('/') + B, M(1)); break;
    case 18: set(MV(20, A), MV(21, B), M(1)); break;
    case 19: set(M(22) + sp + A + sp + M(23)); break;
    case 20: set(M(24), A, B); break;
    case 21: set(MV(25, A), M(26)); break;
    case 22: set(M(27), A, B); break;
    case 23: set(M(28), A + QStringLiteral(", ") + B, M(29)); break;
    case 24: set(M(3), A, M(29)); break;
    case 25: set(MV(31, A), M(1)); break;
    case 27: set(M(33), A); break;
    case 28: set(MV(16, A), M(34), M(1)); break;
    case 29: set(MV(16, A), MV(35, B), M(1)); break;
    case 30: set(MV(16, A), M(36), M(1)); break;
    case 31: set(M(37), A); break;
    case 32: set(M(38), A); break;
    // The first two lines are the arguments themselves, and the third is line one of message pair
    // 96. Message 39 is then used as the caption in place of the caller's.
    case 33:
      set(A, B, MessagePairLine1(96));
      m.replacesCaption = true;
      m.caption = M(39);
      break;
    case 34: set(M(39) + QLatin1Char('!'), A); break;
    case 35:
    case 36: {
      const QString counts = MV(41, A) + sep + MV(42, B) + sep + MV(43, C);
      if (number == 35) set(M(16), counts, M(1));
      else set(M(16), counts, M(1) + sp + M(12) + sp + D + sp + M(13));
      break;
    }
    case 37: set(M(44), A, M(45)); break;
    case 38: set(A, B + sp + C, D); break;
    default: break;  // 26 and unknown numbers: an empty dialog
  }
  return m;
}

namespace {

// One row of the context table: what Yes, No and Cancel leave in the token. An empty QString
// means "unchanged".
struct ContextRow {
  const char* context;
  const char* yes;
  const char* no;
  const char* cancel;
};

// Matched case-sensitively against the whole context word. A null entry leaves the token as the
// context word itself, because ResolveAnswer starts from that word.
constexpr ContextRow kPlainContexts[] = {
    {"semmit", "igen", "nem", "nem"},
    {"felulir", "igen", "nem", "nem"},
    {"mentes", nullptr, nullptr, nullptr},
    {"mentes2", "mentes3", nullptr, "nemlepki"},
    {"mentes4", "igen", nullptr, nullptr},
    {"felbontas", "igen", "nem", nullptr},
    {"FPS", "igen", "nem", "nem"},
    {"torol", "igen", "nem", "nem"},
    {"hozzarendeles", "igen", "nem", "nem"},
    {"extract", "igen", nullptr, nullptr},
    {"utomentes", nullptr, "nem", nullptr},
    {"utomentes2", nullptr, "nem", "nem"},
    {"veglegki", nullptr, nullptr, "nemlepki"},
    {"kilepes", nullptr, "nemlepki", "nemlepki"},
};

}  // namespace

AnswerOutcome ResolveAnswer(const QString& context, DialogButton button, bool fileLoaded) {
  AnswerOutcome out;
  out.token = context;
  // OK never changes the token and never starts an action.
  if (button == DialogButton::Ok) return out;
  const ContextRow* row = nullptr;
  for (const ContextRow& r : kPlainContexts) {
    if (context == QLatin1String(r.context)) row = &r;
  }
  // An unknown context keeps its own word as the token and starts nothing.
  if (!row) return out;
  // Any button that is neither Yes nor No is Cancel here, since OK has already returned. Example:
  // "mentes2" with Cancel leaves "nemlepki"; with No, the token stays "mentes2".
  const char* next = button == DialogButton::Yes ? row->yes : button == DialogButton::No ? row->no : row->cancel;
  if (next) out.token = QString::fromLatin1(next);
  // Only Yes starts an action; No and Cancel only rewrite the token.
  if (button != DialogButton::Yes) return out;

  if (context == QLatin1String("felulir")) {
    out.action = AnswerAction::CloseBrowser;
  } else if (context == QLatin1String("mentes")) {
    out.action = AnswerAction::Save;
    out.saveAsk = answer::kYes;
    out.saveFlag = 1;
  } else if (context == QLatin1String("mentes2")) {
    out.action = AnswerAction::Save;
    // With a file loaded the current file is written ("nem": no name is asked for); otherwise a
    // name is asked for. Yes here also leaves the token at "mentes3".
    out.saveAsk = fileLoaded ? answer::kNo : answer::kYes;
    out.saveFlag = 1;
    out.setSuppression = true;
  } else if (context == QLatin1String("utomentes")) {
    out.action = AnswerAction::SaveReplaced;
    out.saveAsk = answer::kNo;
    out.saveFlag = 0;
  } else if (context == QLatin1String("utomentes2")) {
    // saveAsk stays empty; only the flag is given.
    out.action = AnswerAction::SecondAutoSave;
    out.saveFlag = 0;
  } else if (context == QLatin1String("veglegki")) {
    out.action = AnswerAction::Save;
    out.saveAsk = answer::kNo;
    out.saveFlag = 0;
  }
  return out;
}

// Compares whole tokens, so only these two exact words hide Cancel; any other token, the empty one
// included, allows it.
bool CancelAllowed(const QString& token) {
  return token != QLatin1String("utomentes") && token != QLatin1String("utomentes2");
}

}  // namespace tivra
