/*
 * Writes JSON text by hand into the byte buffer of an Out, laid out as QJsonDocument::Indented
 * would. AppendContainer gives every array and object its brackets, one item a line and the
 * indentation, while item callbacks write each value in place. Arrays call Out::Spill after each
 * item, so an Out with a file writes out and empties its buffer whenever it has grown past 256 KiB
 * between items. Strings are escaped and encoded to UTF-8 directly in the buffer, with no
 * QJsonValue built first.
 */
#include "app/cli/jsonout.h"

#include <QJsonArray>
#include <QJsonObject>

namespace cli::json {

namespace {

// Four spaces per level: level 2 appends eight spaces.
void Indent(QByteArray& out, int level) { out.append(qsizetype(level) * 4, ' '); }

// Lays out a container the way QJsonDocument::Indented does: "[" or "{", one item a line, and an
// empty container as the opening, a line break, the indent and the closing.
void AppendContainer(Out& out, char open, char close, qsizetype count, int level,
                     const std::function<void(Out&, qsizetype, int)>& item) {
  out.text.append(open).append('\n');
  for (qsizetype i = 0; i < count; ++i) {
    Indent(out.text, level + 1);
    item(out, i, level + 1);
    // A comma follows every item but the last.
    if (i + 1 < count) out.text.append(',');
    out.text.append('\n');
    // Spilling only between items means a flush never separates an item from its comma. A nested
    // array spills at its own item boundaries too.
    out.Spill();
  }
  // With count 0 the loop is skipped, so an empty array at level 1 becomes "[", a line break, four
  // spaces and "]".
  Indent(out.text, level);
  out.text.append(close);
}

}  // namespace

void Out::Flush() {
  if (!file || text.isEmpty()) return;
  std::fwrite(text.constData(), 1, size_t(text.size()), file);
  text.truncate(0);  // keeps the room for the next part
}

void AppendString(QByteArray& out, QStringView text) {
  static const char kHex[] = "0123456789abcdef";
  const char16_t* p = text.utf16();
  const qsizetype n = text.size();
  // Room for the worst case (six bytes a character, "\u001f"), written through a pointer; the
  // unused end is cut off afterwards. Most characters are plain ASCII and take one byte.
  const qsizetype at = out.size();
  out.resize(at + n * 6 + 2);
  char* const begin = out.data();
  char* w = begin + at;
  *w++ = '"';
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = p[i];
    if (c < 0x80) {
      if (c >= 0x20 && c != u'"' && c != u'\\') {
        *w++ = char(c);
        continue;
      }
      *w++ = '\\';
      switch (c) {
        case u'"': *w++ = '"'; break;
        case u'\\': *w++ = '\\'; break;
        case u'\b': *w++ = 'b'; break;
        case u'\f': *w++ = 'f'; break;
        case u'\n': *w++ = 'n'; break;
        case u'\r': *w++ = 'r'; break;
        case u'\t': *w++ = 't'; break;
        default:
          *w++ = 'u';
          *w++ = '0';
          *w++ = '0';
          *w++ = kHex[c >> 4];
          *w++ = kHex[c & 15];
      }
      continue;
    }
    // From here c is at least 0x80. A high surrogate followed by a low one combines into one code
    // point and consumes both units.
    char32_t u = c;
    if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(p[i + 1])) {
      u = QChar::surrogateToUcs4(c, p[++i]);
    } else if (QChar::isSurrogate(c)) {
      u = 0xFFFD;  // a lone surrogate has no UTF-8 form
    }
    // The lead byte is chosen by range, then continuation bytes carry six bits each: U+00E9 gives
    // C3 A9 and U+20AC gives E2 82 AC.
    if (u < 0x800) {
      *w++ = char(0xC0 | (u >> 6));
    } else if (u < 0x10000) {
      *w++ = char(0xE0 | (u >> 12));
      *w++ = char(0x80 | ((u >> 6) & 0x3F));
    } else {
      *w++ = char(0xF0 | (u >> 18));
      *w++ = char(0x80 | ((u >> 12) & 0x3F));
      *w++ = char(0x80 | ((u >> 6) & 0x3F));
    }
    *w++ = char(0x80 | (u & 0x3F));
  }
  *w++ = '"';
  // Cuts the buffer to what was actually written, dropping the unused reserve.
  out.truncate(w - begin);
}

void AppendArray(Out& out, qsizetype count, int level, const std::function<void(Out&, qsizetype, int)>& item) {
  AppendContainer(out, '[', ']', count, level, item);
}

void AppendStrings(Out& out, const QStringList& lines, int level) {
  AppendArray(out, lines.size(), level, [&lines](Out& o, qsizetype i, int) { AppendString(o.text, lines[i]); });
}

void AppendObject(Out& out, const std::vector<Member>& members, int level) {
  AppendContainer(out, '{', '}', qsizetype(members.size()), level, [&members](Out& o, qsizetype i, int inner) {
    AppendString(o.text, members[size_t(i)].key);
    o.text.append(": ", 2);
    members[size_t(i)].write(o, inner);
  });
}

void AppendValue(Out& out, const QJsonValue& value, int level) {
  switch (value.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined: out.text.append("null"); break;
    case QJsonValue::Bool: out.text.append(value.toBool() ? "true" : "false"); break;
    case QJsonValue::Double: {
      const double d = value.toDouble();
      // Whole numbers strictly inside ±2^53, where a double holds every integer exactly, print as
      // integers, so 3.0 becomes "3". Other values take the shortest form that reads back the
      // same, so 2.5 stays "2.5".
      if (d == double(qint64(d)) && d > -9007199254740992.0 && d < 9007199254740992.0)
        out.text.append(QByteArray::number(qint64(d)));
      else
        out.text.append(QByteArray::number(d, 'g', QLocale::FloatingPointShortest));
      break;
    }
    case QJsonValue::String: AppendString(out.text, value.toString()); break;
    case QJsonValue::Array: {
      const QJsonArray a = value.toArray();
      AppendArray(out, a.size(), level, [&a](Out& o, qsizetype i, int inner) { AppendValue(o, a.at(i), inner); });
      break;
    }
    case QJsonValue::Object: {
      const QJsonObject obj = value.toObject();
      std::vector<Member> members;
      // QJsonObject iterates in key order, so the members reach AppendObject already sorted.
      for (auto it = obj.begin(); it != obj.end(); ++it) {
        const QJsonValue v = it.value();
        members.push_back({it.key(), [v](Out& o, int inner) { AppendValue(o, v, inner); }});
      }
      AppendObject(out, members, level);
      break;
    }
  }
}

}  // namespace cli::json
