#pragma once
// Guessing the code page of an 8-bit subtitle file from its letter statistics, for files that
// have no byte-order mark and are not UTF-8. The guess is limited to the single-byte pages of
// the interface languages' users and of Western Europe, where subtitles without a mark mostly
// come from.
#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace tivra {

// The pages a guess may choose: windows-1250, windows-1252, ISO-8859-2, ISO-8859-1.
const QStringList& GuessableCodePages();

// One of GuessableCodePages(), or empty when the bytes are plain ASCII or the detector finds
// none of them likely. Only lines with bytes above 0x7F are looked at (at most a sample of them),
// because ASCII says nothing about the page and a large file would otherwise cost a second read.
QString GuessCodePage(QByteArrayView bytes);

}  // namespace tivra
