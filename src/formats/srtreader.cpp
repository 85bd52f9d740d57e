// The SubRip reader: a tolerant state machine over the lines of the file. Every irregularity is
// repaired and written into the problem list; the reader itself never gives up.
#include "formats/readers.h"
#include "model/textnumbers.h"
#include "model/texts.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace tivra {

namespace {

bool IsFractionSep(QStringView s, qsizetype i) {
  return CharIs(s, i, u',') || CharIs(s, i, u'.') || CharIs(s, i, u':');
}

bool IsTimeLine(QStringView s) {
  return CharIs(s, 2, u':') && CharIs(s, 5, u':') && IsFractionSep(s, 8) && CharIs(s, 13, u'-') &&
         CharIs(s, 14, u'-') && CharIs(s, 15, u'>') && CharIs(s, 19, u':') && CharIs(s, 22, u':') && IsFractionSep(s, 25);
}

// A start written with two or one fraction digits ("00:00:01,5 --> ...") gets its zeros.
QStringView RepairFraction(QStringView s, QString* storage) {
  if (CharIs(s, 2, u':') && CharIs(s, 5, u':') && CharIs(s, 8, u',') && CharIs(s, 12, u'-') && CharIs(s, 13, u'-') &&
      CharIs(s, 14, u'>') && CharIs(s, 18, u':') && CharIs(s, 21, u':') && CharIs(s, 24, u',')) {
    *storage = s.left(11) + QLatin1Char('0') + s.mid(11);
    return *storage;
  }
  if (CharIs(s, 11, u'-') && CharIs(s, 12, u'-') && CharIs(s, 13, u'>') && CharIs(s, 17, u':') && CharIs(s, 20, u':') &&
      CharIs(s, 23, u',')) {
    *storage = s.left(10) + QLatin1String("00") + s.mid(10);
    return *storage;
  }
  return s;
}

// A blank followed by a blank, "," or "|", or a "|" followed by a blank. Every cue text is
// checked, so eight pairs are looked at together.
bool NeedsTextCleanup(const QString& t) {
  const char16_t* p = QStringView(t).utf16();
  const qsizetype n = t.size();
  qsizetype i = 0;
#ifdef __SSE2__
  const __m128i blank = _mm_set1_epi16(u' '), comma = _mm_set1_epi16(u','), bar = _mm_set1_epi16(u'|');
  for (; i + 9 <= n; i += 8) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 1));
    const __m128i bBlank = _mm_cmpeq_epi16(b, blank);
    const __m128i afterBlank = _mm_or_si128(bBlank, _mm_or_si128(_mm_cmpeq_epi16(b, comma), _mm_cmpeq_epi16(b, bar)));
    const __m128i hit = _mm_or_si128(_mm_and_si128(_mm_cmpeq_epi16(a, blank), afterBlank),
                                     _mm_and_si128(_mm_cmpeq_epi16(a, bar), bBlank));
    if (_mm_movemask_epi8(hit) != 0) return true;
  }
#endif
  for (; i + 1 < n; ++i) {
    const char16_t a = p[i], b = p[i + 1];
    if (a == u' ' && (b == u' ' || b == u',' || b == u'|')) return true;
    if (a == u'|' && b == u' ') return true;
  }
  return false;
}

// Double blanks become one; a blank before "," or next to a line break goes. The result is what
// applying those replacements until nothing changes gives, computed in one pass.
void CleanText(QString& t) {
  if (!NeedsTextCleanup(t)) return;
  QString out;
  out.reserve(t.size());
  const qsizetype n = t.size();
  for (qsizetype i = 0; i < n;) {
    if (t[i] != QLatin1Char(' ')) {
      out.append(t[i++]);
      continue;
    }
    qsizetype j = i;
    while (j < n && t[j] == QLatin1Char(' ')) ++j;
    const bool afterBreak = !out.isEmpty() && out.back() == QLatin1Char('|');
    const bool beforeDrop = j < n && (t[j] == QLatin1Char('|') || t[j] == QLatin1Char(','));
    if (!afterBreak && !beforeDrop) out.append(QLatin1Char(' '));
    i = j;
  }
  t = std::move(out);
}

class SubRipReader {
 public:
  explicit SubRipReader(ReaderContext& ctx) : ctx_(ctx), doc_(ctx.doc) {}

  void Run() {
    QString storage, repaired;
    variant_ = ctx_.code == QLatin1String("5");
    trimTrailing_ = variant_;
    QStringView first = ctx_.firstLine;
    if (variant_) first = VariantRepair(first, &storage);
    // The deciding line is normally the first cue's number; the variant may begin with its time
    // line.
    first = RepairFraction(first, &repaired);
    if (IsTimeLine(first)) Handle(first);
    for (qsizetype i = ctx_.next; ctx_.lines.Has(i) && !AllRowsFilled(); ++i) {
      QStringView line = ctx_.Line(i, &storage);
      if (variant_) {
        if (i == ctx_.next && !line.endsWith(QLatin1Char(' '))) {
          // Only the second line tells whether the trailing blanks are the file's habit.
          trimTrailing_ = false;
          ctx_.code = QStringLiteral("2");
        }
        line = VariantRepair(line, &storage);
      }
      Handle(RepairFraction(line, &repaired));
    }
    if (open_) Complete();
  }

 private:
  QStringView VariantRepair(QStringView line, QString* storage) {
    const bool arrow = line.contains(QLatin1String(" -> "));
    const bool trailing = trimTrailing_ && line.endsWith(QLatin1Char(' '));
    if (!arrow && !trailing) return line;
    QString s = line.toString();
    if (trailing) s.chop(1);
    if (arrow) s.replace(QLatin1String(" -> "), QLatin1String(" --> "));
    *storage = std::move(s);
    return *storage;
  }

  // A second file fills Szoveg2 of the rows there are; once the last row has its text and no cue
  // is open, the rest of the file is left unread.
  bool AllRowsFilled() const { return second_ && !open_ && ctx_.secondRows >= doc_.rowCount(); }

  void Handle(QStringView line) {
    if (line.isEmpty()) {
      if (state_ == 2) blankAfterTime_ = true;
      if (state_ == 3) CleanText(text_);
      ++blankCount_;
      state_ = 4;
      return;
    }
    switch (state_) {
      case 1:
        if (second_) {
          // After a cue number the next line is the time line, whatever it says: the second
          // file's times are not used.
          OpenSecondCue();
          state_ = 2;
        } else if (IsTimeLine(line)) {
          NewCue(line);
          state_ = 2;
        } else {
          CueWithoutTimeLine(line);
        }
        break;
      case 2:
        FirstTextLine(line);
        break;
      case 3:
        if (IsTimeLine(line)) {
          CleanText(text_);
          Complete();
          NewCue(line);
          state_ = 2;
        } else {
          text_ += QLatin1Char('|');
          text_ += line;
        }
        break;
      case 4:
        if (IsTimeLine(line)) {
          if (open_) Complete();
          NewCue(line);
          if (!second_) Log({Tx(txt::kLineNumberCause), RowLine(PendingRow()), Tx(txt::kNoNumberBefore) + line});
          state_ = 2;
        } else if (IsIntegerLine(line)) {
          if (open_) {
            const int row = Complete();
            if (row > 0) ctx_.RemoveUnwanted(row);
          }
          state_ = 1;
        } else if (!open_) {
          CueWithoutTimeLine(line);
        } else {
          if (blankAfterTime_ && text_.isEmpty()) text_.fill(QLatin1Char('|'), blankCount_);
          else text_ += QLatin1String("||");
          text_ += line;
          blankAfterTime_ = false;
          state_ = 3;
        }
        break;
    }
  }

  int PendingRow() const { return second_ ? ctx_.secondRows + 1 : doc_.rowCount() + 1; }

  static QString RowLine(int row) { return Tx(txt::kProblemInRow) + QLatin1Char(' ') + QString::number(row); }

  void Log(const QStringList& group) { doc_.AddProblem(group); }

  // A start or end text of a time line: malformed ones become zero, out-of-range ones are carried
  // over and reported.
  QString CheckedTime(QString t, QStringView line) {
    const int check = CheckTimeText(t);
    if (check == 6) {  // not of the shape hh:mm:ss,mmm
      lastBadTimeLine_ = line.toString();
      return kZeroTime;
    }
    if (check == 0) return t;  // already normal
    const QString normal = MsToTimeText(TimeTextToMs(t));
    if (normal != t) {
      Log({Tx(txt::kTimeFormatCause), RowLine(PendingRow()), Tx(txt::kOriginalTime) + t,
           Tx(txt::kCorrectedTime) + QStringLiteral("      ") + normal});
    }
    return normal;
  }

  // "hh:mm:ss" + "," + "mmm", built in one allocation (two per cue of a large file).
  static QString TimeText(QStringView clock, QStringView fraction) {
    QString t(clock.size() + 1 + fraction.size(), Qt::Uninitialized);
    QChar* d = t.data();
    std::copy(clock.begin(), clock.end(), d);
    d[clock.size()] = QLatin1Char(',');
    std::copy(fraction.begin(), fraction.end(), d + clock.size() + 1);
    return t;
  }

  void OpenSecondCue() {
    text_.resize(0);
    blankCount_ = 0;
    blankAfterTime_ = false;
    open_ = true;
  }

  void NewCue(QStringView line) {
    if (second_) {
      OpenSecondCue();
      return;
    }
    start_ = CheckedTime(TimeText(line.left(8), line.mid(9, 3)), line);
    end_ = CheckedTime(TimeText(line.mid(17, 8), line.mid(26, 3)), line);
    lastEnd_ = end_;
    text_.resize(0);
    blankCount_ = 0;
    blankAfterTime_ = false;
    open_ = true;
  }

  // State "1" met something other than a time line: the number was wrong or missing. The cue
  // still gets a row, timed at the previous end, and the line starts its text.
  void CueWithoutTimeLine(QStringView line) {
    if (!second_)
      Log({Tx(txt::kNumberFormatCause), RowLine(PendingRow()), Tx(txt::kNumberFormatExample) + line,
         Tx(txt::kCorrectedLine) + lastEnd_ + QStringLiteral(" --> ") + lastEnd_});
    start_ = lastEnd_;
    end_ = lastEnd_;
    text_.resize(0);
    text_ += line;
    blankCount_ = 0;
    blankAfterTime_ = false;
    open_ = true;
    state_ = 3;
  }

  void FirstTextLine(QStringView line) {
    if (line.startsWith(QLatin1Char(' '))) {
      if (doc_.options.MIszokoz) {
        const QStringView trimmed = line.mid(1);
        Log({Tx(txt::kSpaceDeletedCause), RowLine(PendingRow()), QLatin1Char(' ') + line, Tx(txt::kNewLine),
             trimmed.toString()});
        line = trimmed;
      } else {
        Log({Tx(txt::kSpaceWarningCause), RowLine(PendingRow()), line.toString()});
      }
    }
    text_.resize(0);
    text_ += line;
    state_ = 3;
  }

  // Writes the open cue as a row and checks it.
  int Complete() {
    if (second_) {
      // The n-th text of the second file goes to row n; texts beyond the last row are dropped.
      open_ = false;
      if (ctx_.secondRows >= doc_.rowCount()) return 0;
      const int row = ++ctx_.secondRows;
      doc_.cds.Set(row, Field::Szoveg2, QString(text_.constData(), text_.size()));
      return row;
    }
    // The collecting buffer keeps its capacity for the next cue; the row gets an exact copy.
    const int row = doc_.AppendCue(start_, end_, QString(text_.constData(), text_.size()), /*bulk=*/true);
    open_ = false;
    Check(row);
    return row;
  }

  void Check(int row) {
    const Cue& c = doc_.cds.Row(row);
    const qint64 s = TimeTextToMs(c.Kezdes);
    const qint64 e = TimeTextToMs(c.Befejezes);
    if (e < s) {
      ++ctx_.timingProblems;
      QStringList g{Tx(txt::kEndBeforeStartCause)};
      if (e == 0) g << Tx(txt::kMaybeNumberFormat) << Tx(txt::kTheLine) + lastBadTimeLine_;
      g << RowLine(row) << Tx(txt::kFaultyLine) + c.Kezdes + QStringLiteral(" --> ") + c.Befejezes;
      Log(g);
      return;
    }
    if (row > 1) {
      const QString& prevEnd = doc_.cds.Row(row - 1).Befejezes;
      if (s < TimeTextToMs(prevEnd)) {
        ++ctx_.timingProblems;
        if (row == 2) {
          Log({Tx(txt::kOverlapCause), Tx(txt::kFirstRowEndLabel) + prevEnd, Tx(txt::kSecondRowStartLabel) + c.Kezdes});
        } else {
          const QString gap = QStringLiteral("    :") + Tx(txt::kArticle) + QLatin1Char(' ');
          Log({Tx(txt::kOverlapCause), prevEnd + gap + QString::number(row - 1) + Tx(txt::kRowEndLabel),
               c.Kezdes + gap + QString::number(row) + Tx(txt::kRowStartLabel)});
        }
        return;
      }
    }
    if (c.Szoveg.startsWith(QLatin1Char('|'))) {
      Log({Tx(txt::kSeparatorCause), RowLine(row), Tx(txt::kTheLine) + c.Szoveg});
    }
  }

  ReaderContext& ctx_;
  SubtitleDocument& doc_;
  const bool second_ = ctx_.target == LoadTarget::Second;
  bool variant_ = false;
  bool trimTrailing_ = false;
  int state_ = 1;
  bool open_ = false;  // a cue has its times and waits for the end of its text
  QString start_, end_, text_;
  QString lastEnd_ = kZeroTime;
  QString lastBadTimeLine_;
  int blankCount_ = 0;
  bool blankAfterTime_ = false;
};

}  // namespace

bool IsSubRipCueStart(QStringView line) {
  QString repaired;
  return IsTimeLine(RepairFraction(line, &repaired));
}

void ReadSubRip(ReaderContext& ctx) {
  SubRipReader(ctx).Run();
}

}  // namespace tivra
