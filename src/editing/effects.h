#pragma once
// The typewriter and karaoke effects: one cue becomes a run of cues that reveal (or colour) its
// text one letter at a time, its duration shared evenly among the letters. Markup and line breaks
// are never steps of their own: a tag goes with the letter that follows it, trailing markup with
// the last letter, so there are exactly as many steps as letters and the last one ends where the
// cue ended.
#include <QString>
#include <QStringList>

#include "model/document.h"

namespace tivra {

// The letters of a cue text: every character except line breaks and the markup blocks ("<…>",
// "{…}") the effects step over.
int EffectLetters(const QString& text);

// The text of every step, first to last (empty when the text has no letters).
QStringList TypewriterTexts(const QString& text);
// `digits` is the colour as RRGGBB.
QStringList KaraokeTexts(const QString& text, const QString& digits);

// Writes the steps into `row` and new rows right after it (appended at the end of the table or
// inserted before the next row), each a change of its own that undo takes back. Returns the
// number of rows written; 0 leaves the table as it was (no letters, no such row, unreadable times).
int ApplyEffect(SubtitleDocument& doc, int row, const QStringList& steps);
int Typewriter(SubtitleDocument& doc, int row);
int Karaoke(SubtitleDocument& doc, int row, const QString& digits);

}  // namespace tivra
