#pragma once
// What the check tests share: the cue-table notation, the recording message dialog, and the
// messages it saw as the lines a user would read (numbered templates filled in).
#include <QStringList>

#include "../cuetable.h"
#include "../fakemessages.h"
#include "model/messagetemplates.h"

namespace tivra::test {

// The lines a user reads in one shown message (a numbered template filled in), empty ones left out.
inline QStringList ReadLines(const ShownMessage& m) {
  QStringList lines = m.lines;
  if (m.number != 0) {
    const MessageLines built = BuildMessageLines(m.number, m.lines.mid(1));
    lines = {built.line1, built.line2, built.line3};
  }
  lines.removeAll(QString());
  return lines;
}

// Every shown message as "caption: line | line | line".
inline QStringList Said(const FakeMessages& messages) {
  QStringList out;
  for (const ShownMessage& m : messages.shown) out << m.caption + QStringLiteral(": ") + ReadLines(m).join(QStringLiteral(" | "));
  return out;
}

}  // namespace tivra::test
