/*
 * Builds and strips style markup in cue texts and applies it to the current row through
 * StyleOperations. The markup covers <i>, <b> and <u> tags, <font color> and <font face> tags, and
 * {\pos} and {\an} codes. The free functions return new strings. StyleOperations reads the current
 * row's main or second text through Current, writes back only changed text through Store, and
 * keeps a StyleMarks per column through marks(), which ToggleStyle relies on to choose between
 * adding and removing. RefreshMarks rebuilds both marks from the stored texts.
 */
#include "editing/styletags.h"

#include "formats/tagremoval.h"
#include "model/textnumbers.h"
#include "model/texts.h"

namespace tivra {

namespace {

const QString kColourOpen = QStringLiteral("<font color=");
const QString kFaceOpen = QStringLiteral("<font face=");
const QString kFontClose = QStringLiteral("</font>");

// Reached after the switch only for a value outside the enum, which is then treated as italic.
QChar TagLetter(StyleTag tag) {
  switch (tag) {
    case StyleTag::Italic: return QLatin1Char('i');
    case StyleTag::Bold: return QLatin1Char('b');
    case StyleTag::Underline: return QLatin1Char('u');
  }
  return QLatin1Char('i');
}

QString Quoted(const QString& value) { return QLatin1Char('"') + value + QLatin1Char('"'); }

// Adds an attribute to the font tag that opens the text: in front of the tag's closing ">", or,
// when the tag is not closed, at the 21st character (or the end of a shorter text).
QString AddAttribute(const QString& text, const QString& attribute) {
  // In <font color="#FF0000">Hi</font> the quote ending the value is at index 20, so a face
  // attribute goes in at 21, just before '>'.
  const qsizetype pair = text.indexOf(QStringLiteral("\">"));
  const qsizetype at = pair >= 0 ? pair + 1 : std::min<qsizetype>(20, text.size());
  QString out = text;
  out.insert(at, attribute);
  return out;
}

}  // namespace

QString OpeningTag(StyleTag tag) { return QLatin1Char('<') + TagLetter(tag) + QLatin1Char('>'); }
QString ClosingTag(StyleTag tag) { return QStringLiteral("</") + TagLetter(tag) + QLatin1Char('>'); }

// Italic, and any value outside the enum, lands on `italic`.
bool& StyleMarks::style(StyleTag tag) {
  switch (tag) {
    case StyleTag::Bold: return bold;
    case StyleTag::Underline: return underline;
    case StyleTag::Italic: break;
  }
  return italic;
}

// Reuses the non-const lookup and returns the value; nothing is written.
bool StyleMarks::style(StyleTag tag) const { return const_cast<StyleMarks*>(this)->style(tag); }

StyleMarks MarksOfText(const QString& text) {
  StyleMarks m;
  // A style counts only when both its opening and closing tags appear; colour and face need just
  // the opening prefix.
  for (StyleTag t : {StyleTag::Italic, StyleTag::Bold, StyleTag::Underline})
    m.style(t) = text.contains(OpeningTag(t)) && text.contains(ClosingTag(t));
  m.colour = text.contains(kColourOpen);
  m.face = text.contains(kFaceOpen);
  m.position = text.contains(QStringLiteral("{\\pos("));
  m.alignment = text.contains(QStringLiteral("{\\an"));
  return m;
}

QString WrapInStyle(const QString& text, StyleTag tag) { return OpeningTag(tag) + text + ClosingTag(tag); }

// Each pass removes the first opening tag, if there is one, and the first closing tag, and the
// loop stops in the pass that finds no closing tag. "<i>a</i><i>b</i>" becomes "a<i>b</i>" and
// then "ab".
QString RemoveStyle(QString text, StyleTag tag) {
  const QString open = OpeningTag(tag), close = ClosingTag(tag);
  bool closed = true;
  while (closed) {
    const qsizetype o = text.indexOf(open);
    if (o >= 0) text.remove(o, open.size());
    const qsizetype c = text.indexOf(close);
    closed = c >= 0;
    if (closed) text.remove(c, close.size());
  }
  return text;
}

static QString AroundSelection(const QString& text, int start, int length, const QString& open,
                               const QString& close) {
  // Start is clamped into the text and length to what is left. The closing tag goes in first so
  // `start` still points at the right place, and "Hello" with 1 and 3 in italic gives
  // "H<i>ell</i>o".
  start = qBound(0, start, int(text.size()));
  length = qBound(0, length, int(text.size()) - start);
  QString out = text;
  out.insert(start + length, close);
  out.insert(start, open);
  return out;
}

QString StyleAroundSelection(const QString& text, int start, int length, StyleTag tag) {
  return AroundSelection(text, start, length, OpeningTag(tag), ClosingTag(tag));
}

QString ColourDigits(int red, int green, int blue) {
  // Each component is clamped to 0 to 255 and written as two upper-case hex digits, so (255, 128,
  // 0) gives "FF8000" and 300 counts as 255.
  auto hex = [](int v) { return QStringLiteral("%1").arg(qBound(0, v, 255), 2, 16, QLatin1Char('0')).toUpper(); };
  return hex(red) + hex(green) + hex(blue);
}

static QString ColourValue(const QString& digits) { return Quoted(QLatin1Char('#') + digits); }

QString WithColour(const QString& text, const QString& digits) {
  // A text that already opens with a face tag gets the colour inside that tag rather than a
  // second, nested font tag.
  if (text.startsWith(kFaceOpen)) return AddAttribute(text, QStringLiteral(" color=") + ColourValue(digits));
  return kColourOpen + ColourValue(digits) + QLatin1Char('>') + text + kFontClose;
}

QString WithFace(const QString& text, const QString& family) {
  // The same merge works the other way: a face joins a colour tag that opens the text.
  if (text.startsWith(kColourOpen)) return AddAttribute(text, QStringLiteral(" face=") + Quoted(family));
  return kFaceOpen + Quoted(family) + QLatin1Char('>') + text + kFontClose;
}

QString ColourAroundSelection(const QString& text, int start, int length, const QString& digits) {
  return AroundSelection(text, start, length, kColourOpen + ColourValue(digits) + QLatin1Char('>'), kFontClose);
}

QString WithPosition(const QString& text, int x, int y) {
  // The code is put in front, and an existing position code is left in the text.
  return QStringLiteral("{\\pos(") + QString::number(x) + QLatin1Char(',') + QString::number(y) +
         QStringLiteral(")}") + text;
}

QString WithAlignment(const QString& text, int number) {
  return QStringLiteral("{\\an") + QString::number(number) + QLatin1Char('}') + StripAlignment(text);
}

// ---- Commands --------------------------------------------------------------------------------

StyleOperations::StyleOperations(SubtitleDocument& doc, Messages& messages, Progress* progress)
    : doc_(doc), messages_(messages), progress_(progress) {}

void StyleOperations::RefreshMarks() {
  const int row = doc_.currentRow();
  // With no current row both marks fall back to their defaults.
  main_ = row >= 1 ? MarksOfText(doc_.cds.Get(row, Field::Szoveg)) : StyleMarks();
  second_ = row >= 1 ? MarksOfText(doc_.cds.Get(row, Field::Szoveg2)) : StyleMarks();
}

QString StyleOperations::Current(TextColumn column) const {
  const int row = doc_.currentRow();
  if (row < 1) return QString();
  return doc_.cds.Get(row, column == TextColumn::Main ? Field::Szoveg : Field::Szoveg2);
}

void StyleOperations::Store(TextColumn column, const QString& text) {
  const int row = doc_.currentRow();
  // An unchanged text is never stored, so a command that changes nothing makes no store call.
  if (row < 1 || text == Current(column)) return;
  if (column == TextColumn::Main) doc_.StoreCueText(row, text);
  else doc_.StoreSecondText(row, text);
}

void StyleOperations::ToggleStyle(TextColumn column, StyleTag tag) {
  if (doc_.currentRow() < 1) return;
  // The remembered mark decides, not the text: true removes the tag, false wraps the text, and the
  // mark flips afterwards.
  bool& mark = marks(column).style(tag);
  Store(column, mark ? RemoveStyle(Current(column), tag) : WrapInStyle(Current(column), tag));
  mark = !mark;
}

void StyleOperations::StyleSelection(TextColumn column, const QString& memoText, int start, int length,
                                     StyleTag tag) {
  if (doc_.currentRow() < 1) return;
  // start and length index memoText, the text as the editor shows it, and the result goes through
  // ToStoredText before it is compared and stored.
  Store(column, ToStoredText(StyleAroundSelection(memoText, start, length, tag)));
}

void StyleOperations::RemoveColour(TextColumn column) {
  if (doc_.currentRow() < 1) return;
  Store(column, StripFontColour(Current(column)));
  marks(column).colour = false;
}

void StyleOperations::SetColour(TextColumn column, int red, int green, int blue) {
  if (doc_.currentRow() < 1) return;
  Store(column, WithColour(Current(column), ColourDigits(red, green, blue)));
  marks(column).colour = true;
}

void StyleOperations::ColourSelection(TextColumn column, const QString& memoText, int start, int length, int red,
                                      int green, int blue) {
  if (doc_.currentRow() < 1) return;
  Store(column, ToStoredText(ColourAroundSelection(memoText, start, length, ColourDigits(red, green, blue))));
}

void StyleOperations::RemoveFace(TextColumn column) {
  if (doc_.currentRow() < 1) return;
  Store(column, StripFontFace(Current(column)));
  marks(column).face = false;
}

void StyleOperations::SetFace(TextColumn column, const QString& family) {
  if (doc_.currentRow() < 1 || family.isEmpty()) return;
  Store(column, WithFace(Current(column), family));
  marks(column).face = true;
}

void StyleOperations::RemovePosition(TextColumn column) {
  if (doc_.currentRow() < 1) return;
  Store(column, StripPositions(Current(column)));
  marks(column).position = false;
}

void StyleOperations::SetPosition(TextColumn column, int x, int y) {
  // A zero coordinate is refused.
  if (doc_.currentRow() < 1 || x == 0 || y == 0) return;
  Store(column, WithPosition(Current(column), x, y));
  marks(column).position = true;
}

void StyleOperations::SetAlignment(TextColumn column, int number) {
  if (doc_.currentRow() < 1 || number < 1 || number > 9) return;
  Store(column, WithAlignment(Current(column), number));
  marks(column).alignment = true;
}

void StyleOperations::RemoveAllFormatting(TextColumn column) {
  if (doc_.currentRow() < 1) return;
  Store(column, StripAllFormatting(Current(column)));
  marks(column) = StyleMarks();
}

int StyleOperations::RemoveAllFormattingEverywhere() {
  int changed = 0;
  // LBhiba is rebuilt from scratch with one line per changed row: the stripped text, then "   :"
  // and the kTo text.
  doc_.LBhiba.clear();
  {
    // The table stays frozen while rows are stored; problemsChanged and the message come after the
    // scope closes.
    FreezeScope freeze(doc_.cds);
    const int n = doc_.rowCount();
    ProgressStepper gauge(progress_, n);
    // Only the main text column is stripped.
    for (int row = 1; row <= n; ++row) {
      const QString& text = doc_.cds.Get(row, Field::Szoveg);
      const QString stripped = StripAllFormatting(text);
      if (stripped != text) {
        ++changed;
        doc_.LBhiba.append(stripped + QStringLiteral("   :") + Tx(txt::kTo));
        doc_.StoreCueText(row, stripped);
      }
      gauge.Advance(row);
    }
  }
  // Emitted even when no row changed, since LBhiba was emptied above.
  Q_EMIT doc_.problemsChanged();
  if (changed > 0) {
    doc_.SetSaveEnabled(true);
    messages_.ShowMessage(MessageCaption(txt::kCaptionResult), MessageKind::Info, txt::kMessageChangedRows,
                          {QString::number(changed)});
  } else {
    messages_.ShowLines(MessageCaption(txt::kCaptionResult), MessageKind::Info,
                        MessagePairLine1(txt::kPairNothingToModify));
  }
  // The current row's text may have lost its markup, so its marks are rebuilt.
  RefreshMarks();
  return changed;
}

}  // namespace tivra
