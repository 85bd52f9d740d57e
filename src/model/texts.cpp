/*
 * Holds the interface texts of two languages in per-language tables indexed by text number, read
 * from resource files on first use. EnsureLoaded fills both tables once, on the first lookup or
 * SetLanguage; ParseTextFile turns each "number#caption#hint" line into one entry. Lookups treat
 * any language code other than English as Hungarian and give an empty text or false for numbers
 * outside 1..kTextCount.
 */
#include "model/texts.h"

#include <QFile>
#include <QList>
#include <array>
#include <vector>

namespace tivra {

namespace {

struct Tables {
  std::vector<TextEntry> lang[3];
  int current = kHungarian;
  bool loaded = false;
};

Tables& Store() {
  static Tables t;
  return t;
}

void LoadOne(int language, const char* resource) {
  auto& entries = Store().lang[language];
  // Sized kTextCount + 1 so text numbers index directly; entry 0 stays unused. A resource that
  // cannot be opened leaves every entry empty.
  entries.assign(kTextCount + 1, TextEntry{});
  QFile f(QString::fromLatin1(resource));
  if (!f.open(QIODevice::ReadOnly)) return;
  int bad = 0;
  // Parsing stops at the first bad line; entries read before it are kept.
  ParseTextFile(f.readAll(), entries.data(), &bad);
}

void EnsureLoaded() {
  Tables& t = Store();
  if (t.loaded) return;
  // Marked loaded before reading, so a failed load is not retried on later lookups.
  t.loaded = true;
  LoadOne(kHungarian, ":/lang/hu.txt");
  LoadOne(kEnglish, ":/lang/en.txt");
}

QString Unescape(QStringView s, bool* hadText) {
  QString out;
  out.reserve(s.size());
  for (qsizetype i = 0; i < s.size(); ++i) {
    QChar c = s.at(i);
    // "\n" becomes a newline and any other escaped character is kept as itself, so "\#" gives "#";
    // a lone trailing backslash is copied unchanged.
    if (c == QLatin1Char('\\') && i + 1 < s.size()) {
      const QChar n = s.at(++i);
      if (n == QLatin1Char('n')) out += QLatin1Char('\n');
      else out += n;
    } else {
      out += c;
    }
  }
  *hadText = !s.isEmpty();
  return out;
}

// Splits at '#' characters that are not escaped.
QList<QStringView> SplitFields(QStringView line) {
  QList<QStringView> parts;
  qsizetype start = 0;
  for (qsizetype i = 0; i < line.size(); ++i) {
    // The character after a backslash is skipped, so an escaped "#" does not split the field.
    if (line.at(i) == QLatin1Char('\\')) {
      ++i;
    } else if (line.at(i) == QLatin1Char('#')) {
      parts.append(line.mid(start, i - start));
      start = i + 1;
    }
  }
  parts.append(line.mid(start));
  return parts;
}

}  // namespace

bool ParseTextFile(const QByteArray& utf8, TextEntry* table, int* badLine) {
  const QString all = QString::fromUtf8(utf8);
  const QList<QStringView> lines = QStringView(all).split(QLatin1Char('\n'));
  int lineNo = 0;
  for (QStringView line : lines) {
    ++lineNo;
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) continue;  // comments and group notes
    const QList<QStringView> f = SplitFields(line);
    bool ok = false;
    const int n = f.value(0).toInt(&ok);
    // "12#Text" and "12#Text#Hint" are accepted; "0#x", a non-number or "5#a#b#c" end the parse
    // and report the line number.
    if (!ok || n < 1 || n > kTextCount || f.size() < 2 || f.size() > 3) {
      if (badLine) *badLine = lineNo;
      return false;
    }
    TextEntry& e = table[n];
    e.caption = Unescape(f.at(1), &e.hasCaption);
    // A two-field line leaves the entry's hint as it was.
    if (f.size() == 3) e.hint = Unescape(f.at(2), &e.hasHint);
  }
  return true;
}

void SetLanguage(int code) {
  EnsureLoaded();
  Store().current = (code == kEnglish) ? kEnglish : kHungarian;
}

int Language() {
  return Store().current;
}

QString TxIn(int language, int n, int column) {
  EnsureLoaded();
  if (language != kEnglish) language = kHungarian;
  if (n < 1 || n > kTextCount) return QString();
  const TextEntry& e = Store().lang[language][n];
  // Column 2 selects the hint; any other column gives the caption.
  return column == 2 ? e.hint : e.caption;
}

bool TxIsSet(int language, int n, int column) {
  EnsureLoaded();
  if (language != kEnglish) language = kHungarian;
  if (n < 1 || n > kTextCount) return false;
  const TextEntry& e = Store().lang[language][n];
  return column == 2 ? e.hasHint : e.hasCaption;
}

QString Tx(int n) { return TxIn(Store().current, n, 1); }
QString TxHint(int n) { return TxIn(Store().current, n, 2); }

}  // namespace tivra
