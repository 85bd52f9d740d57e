#pragma once
// Setting inline markup in cue texts: italic, bold and underline on the whole cue or on a
// selection, colour and font face (one font tag may carry both), a screen position and one of nine
// alignments, and removing all formatting from one cue or from every cue. The removal rules
// themselves live with the format code, which converts the same markup on export.
#include <QString>

#include "editing/rowops.h"
#include "model/document.h"
#include "model/interfaces.h"

namespace tivra {

enum class StyleTag { Italic, Bold, Underline };

QString OpeningTag(StyleTag tag);  // "<i>"
QString ClosingTag(StyleTag tag);  // "</i>"

// The check marks of one text column.
struct StyleMarks {
  bool italic = false;
  bool bold = false;
  bool underline = false;
  bool colour = false;
  bool face = false;
  bool position = false;
  bool alignment = false;

  bool& style(StyleTag tag);
  bool style(StyleTag tag) const;
  bool operator==(const StyleMarks&) const = default;
};

// Marks as a text shows them: a style when both its tags occur, the others when their tag does.
StyleMarks MarksOfText(const QString& text);

// Text rules.
QString WrapInStyle(const QString& text, StyleTag tag);
QString RemoveStyle(QString text, StyleTag tag);
QString StyleAroundSelection(const QString& text, int start, int length, StyleTag tag);
QString ColourDigits(int red, int green, int blue);  // "FF0000"
QString WithColour(const QString& text, const QString& digits);
QString WithFace(const QString& text, const QString& family);
QString ColourAroundSelection(const QString& text, int start, int length, const QString& digits);
QString WithPosition(const QString& text, int x, int y);
QString WithAlignment(const QString& text, int number);

class StyleOperations {
 public:
  StyleOperations(SubtitleDocument& doc, Messages& messages, Progress* progress = nullptr);

  void setProgress(Progress* progress) { progress_ = progress; }

  StyleMarks& marks(TextColumn column) { return column == TextColumn::Main ? main_ : second_; }
  // Recomputes both columns' marks from the current row, after every change of row.
  void RefreshMarks();

  // Whole cue: off when the mark is on, else on.
  void ToggleStyle(TextColumn column, StyleTag tag);
  // Selection of the text box (its text with line feeds, selection start and length).
  void StyleSelection(TextColumn column, const QString& memoText, int start, int length, StyleTag tag);

  // Colour and face: with the mark on, the command removes; otherwise a dialog asks and the
  // Set function adds what was chosen.
  void RemoveColour(TextColumn column);
  void SetColour(TextColumn column, int red, int green, int blue);
  void ColourSelection(TextColumn column, const QString& memoText, int start, int length, int red, int green,
                       int blue);
  void RemoveFace(TextColumn column);
  void SetFace(TextColumn column, const QString& family);

  void RemovePosition(TextColumn column);
  void SetPosition(TextColumn column, int x, int y);  // nothing unless both are non-zero
  void SetAlignment(TextColumn column, int number);   // 1..9; anything else changes nothing

  void RemoveAllFormatting(TextColumn column);
  // Every main text; returns the number of changed rows after reporting it.
  int RemoveAllFormattingEverywhere();

 private:
  void Store(TextColumn column, const QString& text);
  QString Current(TextColumn column) const;

  SubtitleDocument& doc_;
  Messages& messages_;
  Progress* progress_;
  StyleMarks main_;
  StyleMarks second_;
};

}  // namespace tivra
