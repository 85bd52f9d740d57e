#pragma once
// Inline markup of cue texts and the rules that remove or convert it. The editing commands
// (remove formatting) and every export use these, so a tag is recognised the same way everywhere.
//
// Markup forms: "<i>" "</i>", "<b>" "</b>", "<u>" "</u>"; "<font color=\"#RRGGBB\">" and
// "<font face=\"name\">" (or one font tag carrying both attributes) closed by "</font>";
// "{\pos(X,Y)}" and "{\anN}" blocks at the start of a text; the note sign "♪".
//
// All functions work by repeated passes until nothing is left to change, so a tag that only
// appears after another tag was removed (for example "<<i>i>") is handled too. Unpaired tags
// are handled on their own: nothing checks nesting or pairing.
#include <QString>
#include <QStringList>

namespace tivra {

// "<i>", "</i>", "<b>", "</b>", "<u>", "</u>" removed.
QString StripStyleTags(QString text);
// "</i>", "</b>", "</u>" removed, opening tags kept.
QString StripClosingTags(QString text);

// Colour: a "<font color=...>" tag is deleted with the first "</font>" after it; when the tag also
// carries a face attribute only the colour attribute goes and the tag stays. A face-first tag
// loses its colour attribute.
QString StripFontColour(QString text);
// Face: the same with colour and face exchanged.
QString StripFontFace(QString text);
// Every "</font>" that is left over.
QString StripFontClosings(QString text);
// Every block from "{\pos(" to the next ")}".
QString StripPositions(QString text);
// Every block from "{\an" to the next "}", and the space after a block that opened the text.
QString StripAlignment(QString text);
// Every "♪" with one adjacent space: the one after it, or the one before it when the sign ends
// the text.
QString StripNoteSigns(QString text);

// Everything above, in the order a "remove all formatting" command applies it: style pairs,
// colour, face, left-over "</font>", positions, note signs, alignment.
QString StripAllFormatting(QString text);

inline const QString kNoteSign = QStringLiteral("\u266A");

}  // namespace tivra
