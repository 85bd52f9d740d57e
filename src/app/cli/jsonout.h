#pragma once
// The JSON text of tivra-cli's output, written straight into one buffer in the layout of
// QJsonDocument::Indented (four-space indent, members in key order). A subtitle of 100 000 cues
// gives lists and cue arrays of hundreds of thousands of strings; building them as QJsonValues
// first costs several times what the check that produced them does.
#include <QByteArray>
#include <QJsonValue>
#include <QStringList>
#include <cstdio>
#include <functional>
#include <vector>

namespace cli::json {

// The text being written. With a file, the buffer is written out and emptied between the items of
// an array once it holds a few hundred kilobytes, so a large output never sits in memory whole.
struct Out {
  explicit Out(FILE* file = nullptr) : file(file) {}
  ~Out() { Flush(); }
  Out(const Out&) = delete;
  Out& operator=(const Out&) = delete;
  void Flush();
  void Spill() {
    if (file && text.size() >= (qsizetype(256) << 10)) Flush();
  }
  QByteArray text;
  FILE* file;
};

// A quoted, escaped JSON string in UTF-8.
void AppendString(QByteArray& out, QStringView text);
// Any QJsonValue, its nested lines indented `level` steps.
void AppendValue(Out& out, const QJsonValue& value, int level);
void AppendStrings(Out& out, const QStringList& lines, int level);
// An array of `count` items, each written by `item(out, index, level + 1)` after its indent.
void AppendArray(Out& out, qsizetype count, int level, const std::function<void(Out&, qsizetype, int)>& item);
// An object whose members are written by the callbacks in the order given (keys sorted by the caller).
struct Member {
  QString key;
  std::function<void(Out&, int)> write;  // the value, at the object's level + 1
};
void AppendObject(Out& out, const std::vector<Member>& members, int level);

}  // namespace cli::json
