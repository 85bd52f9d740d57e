#pragma once
// The numbered interface text table (snyelv): text number n (1..1219), caption column and hint
// column, for Hungarian (1) and English (2). The data lives in data/lang/*.txt, one line per
// number: "n#caption#hint" ("\#" is a literal "#", "\\" a backslash, "\n" a line break).
#include <QString>

namespace tivra {

inline constexpr int kTextCount = 1259;
inline constexpr int kHungarian = 1;
inline constexpr int kEnglish = 2;

// Switches the whole table to a language; unknown codes fall back to Hungarian.
void SetLanguage(int code);
int Language();

QString Tx(int n);      // caption column of text n in the current language ("" when unset)
QString TxHint(int n);  // hint column
QString TxIn(int language, int n, int column);
bool TxIsSet(int language, int n, int column);

// The five message arrays that are copied from the table after every language switch.
inline QString MessageCaption(int i) { return Tx(800 + i); }         // 1..11
inline QString MessagePairLine1(int pair) { return Tx(821 + pair); }  // pair 0..129
inline QString MessagePairLine2(int pair) { return TxHint(821 + pair); }
inline QString MessageText(int k) { return Tx(950 + k); }            // 1..55
inline QString ResultCaption(int i) { return Tx(1020 + i); }          // 1..24
inline QString ProblemText(int i) { return Tx(1070 + i); }            // 1..64

// Parses one language file's content; returns false on a malformed line (its number in *badLine).
struct TextEntry {
  QString caption;
  QString hint;
  bool hasCaption = false;
  bool hasHint = false;
};
bool ParseTextFile(const QByteArray& utf8, TextEntry* table /* kTextCount + 1 entries */, int* badLine);

}  // namespace tivra
