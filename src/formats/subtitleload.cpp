#include "formats/subtitleload.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>

#include "formats/growingload.h"
#include "formats/readers.h"
#include "formats/tagremoval.h"
#include "formats/textdecode.h"
#include "model/charscan.h"
#include "model/languagebinding.h"
#include "model/textnumbers.h"
#include "model/texts.h"

namespace tivra {

namespace {

// The code page readings of the bytes FF FE and FE FF, which a UTF-16 line read as 8-bit text
// begins with.
constexpr char16_t kReadFF = 0x02D9;  // "˙"
constexpr char16_t kReadFE = 0x0163;  // "ţ"
constexpr char16_t kReadD9 = 0x016E;  // "Ů"

QString Without(QStringView s, std::initializer_list<char16_t> drop) {
  QString out;
  out.reserve(s.size());
  for (QChar c : s) {
    bool keep = true;
    for (char16_t d : drop) keep = keep && c.unicode() != d;
    if (keep) out.append(c);
  }
  return out;
}

DetectedFormat Code(const char* code, TimingMode mode) {
  return DetectedFormat{QString::fromLatin1(code), true, mode};
}

}  // namespace

bool FillsSecondText(const QString& formatCode) {
  return formatCode == QLatin1String("1") || formatCode == QLatin1String("2") || formatCode == QLatin1String("5");
}

bool IsIntegerLine(QStringView s) {
  qsizetype i = 0;
  if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+'))) ++i;
  if (i == s.size()) return false;
  qint64 value = 0;
  for (; i < s.size(); ++i) {
    if (!IsAsciiDigit(s[i])) return false;
    value = value * 10 + (s[i].unicode() - u'0');
    if (value > 2147483648LL) return false;
  }
  return true;
}

DetectedFormat DetectFormat(QString& line) {
  const QStringView s(line);
  if (s.isEmpty()) return {};
  if (s[0] == QLatin1Char('{')) return Code("1", TimingMode::Frame);
  if (s[0].unicode() == 0 && CharIs(s, 1, 0x0003)) return DetectedFormat{QStringLiteral("9"), false, {}};
  if (s == QLatin1String("[Script Info]")) return Code("6", TimingMode::Time);
  if (s.startsWith(QLatin1String("WEBVTT")) && (s.size() == 6 || s[6] == QLatin1Char(' ') || s[6] == QLatin1Char('\t')))
    return Code("vtt", TimingMode::Time);
  if (s == QLatin1String("Transcript") ||
      (CharIs(s, 2, u':') && CharIs(s, 5, u':') && (CharIs(s, 8, u'\t') || (CharIs(s, 8, u':') && CharIs(s, 9, u' ')))))
    return Code("8", TimingMode::Time);
  if (s.contains(QChar(0))) {
    // A UTF-16 line that came through as 8-bit text.
    if (CharIs(s, 0, kReadFF) && CharIs(s, 1, kReadFE)) {
      const QString rest = Without(s.mid(2), {0, 1, 2, kReadD9, u'c'});
      return IsIntegerLine(rest) ? Code("2", TimingMode::Time) : Code("1", TimingMode::Frame);
    }
    if (CharIs(s, 0, kReadD9) && CharIs(s, 1, 0x0002)) {
      const QString rest = Without(s, {0, 1, 2, kReadD9, u'c'});
      return IsIntegerLine(rest) ? Code("2", TimingMode::Time) : Code("1", TimingMode::Frame);
    }
    if (CharIs(s, 0, kReadFE) && CharIs(s, 1, kReadFF)) {
      const QString rest = Without(s.mid(2), {0});
      return IsIntegerLine(rest) ? Code("2", TimingMode::Time) : Code("1", TimingMode::Frame);
    }
    return {};
  }
  if (CharIs(s, 2, u':') && CharIs(s, 5, u':') && CharIs(s, 8, u'.') && CharIs(s, 11, u',') && CharIs(s, 14, u':') &&
      CharIs(s, 17, u':') && CharIs(s, 20, u'.'))
    return Code("4", TimingMode::Time);  // a cleanly read file of this kind opens as a time-based table
  if (CharIs(s, 2, u':') && CharIs(s, 5, u':') && CharIs(s, 8, u',') && CharIs(s, 12, u' ') && CharIs(s, 13, u'-') &&
      CharIs(s, 14, u'>') && CharIs(s, 15, u' ') && CharIs(s, 18, u':') && CharIs(s, 21, u':') && CharIs(s, 24, u','))
    return Code("5", TimingMode::Time);
  if (IsIntegerLine(s)) return Code("2", TimingMode::Time);
  if (s.endsWith(QLatin1Char(' ')) && IsIntegerLine(s.chopped(1))) {
    line.chop(1);
    return Code("5", TimingMode::Time);
  }
  return {};
}

// ---------------------------------------------------------------------------------------------
// CleanLoadedLine

LineCleaner::LineCleaner(const QString& codePage) {
  QStringDecoder probe(codePage.toLatin1().constData());
  if (!probe.isValid()) probe = QStringDecoder(kDefaultCodePage.toLatin1().constData());
  auto reading = [&probe](const QString& s) -> QString {
    if (!probe.isValid()) return QString();
    return probe.decode(s.toUtf8());
  };
  // Letters whose UTF-8 bytes, read in the "ANSI" code page, come back as two wrong characters;
  // the last three are the look-alikes that Hungarian texts mean as ő, Ő and ű.
  static const char16_t kLetters[][2] = {
      {u'é', u'é'}, {u'É', u'É'}, {u'á', u'á'}, {u'Á', u'Á'}, {u'ó', u'ó'}, {u'Ó', u'Ó'}, {u'ö', u'ö'},
      {u'Ö', u'Ö'}, {u'ő', u'ő'}, {u'Ő', u'Ő'}, {u'ú', u'ú'}, {u'Ú', u'Ú'}, {u'í', u'í'}, {u'Í', u'Í'},
      {u'ü', u'ü'}, {u'Ü', u'Ü'}, {u'ű', u'ű'}, {u'Ű', u'Ű'}, {u'õ', u'ő'}, {u'Õ', u'Ő'}, {u'û', u'ű'}};
  for (const auto& l : kLetters) {
    const QString from = reading(QString(QChar(l[0])));
    if (from.size() != 2) continue;  // a code page that reads these bytes differently
    repairs_.push_back(Repair{from, QChar(l[1])});
    const char16_t lead = from[0].unicode();
    if (!IsLead(lead) && leadCount_ >= 0) {
      if (leadCount_ < int(leads_.size())) leads_[size_t(leadCount_++)] = lead;
      else leadCount_ = -1;
    }
    leadBits_[lead / 64] |= quint64(1) << (lead % 64);
    const quint32 key = Key(lead, from[1].unicode());
    for (size_t slot = key % kSlots;; slot = (slot + 1) % kSlots) {
      if (slots_[slot].to == 0) {
        slots_[slot] = Slot{key, l[1]};
        break;
      }
      if (slots_[slot].key == key) break;  // the first repair of a pair wins
    }
  }
  for (const Repair& r : repairs_) {
    for (const Repair& other : repairs_) repairsChain_ = repairsChain_ || other.from.contains(r.to);
  }
  noteSign_ = reading(QStringLiteral("\u266A"));
}

namespace {

// Quotes an unquoted colour value: <font color=#RRGGBB> becomes <font color="#RRGGBB">. The value
// runs from "#" to the ">" or blank that ends it; a value that already has its closing quote gets
// only the opening one. A value without such an end (the tag is cut off, or another tag follows)
// is left alone rather than given an unbalanced quote. Built in one pass, so a line full of such
// tags costs no more than its length.
QString QuoteFontColours(const QString& s) {
  static const QString kTag = QStringLiteral("<font color=#");
  qsizetype at = s.indexOf(kTag);
  if (at < 0) return s;
  QString out;
  out.reserve(s.size() + 16);
  qsizetype pos = 0;
  while (at >= 0) {
    const qsizetype hash = at + kTag.size() - 1;
    qsizetype end = hash + 1;
    while (end < s.size() && s[end] != QLatin1Char('>') && s[end] != QLatin1Char(' ') && s[end] != QLatin1Char('\t') &&
           s[end] != QLatin1Char('"') && s[end] != QLatin1Char('<'))
      ++end;
    const bool ends = end < s.size() && (s[end] == QLatin1Char('>') || s[end] == QLatin1Char(' ') || s[end] == QLatin1Char('\t'));
    const bool closed = end < s.size() && s[end] == QLatin1Char('"');
    if (ends || closed) {
      out.append(QStringView(s).mid(pos, hash - pos));
      out.append(QLatin1Char('"'));
      out.append(QStringView(s).mid(hash, end - hash));
      if (ends) out.append(QLatin1Char('"'));
      pos = end;
    }
    at = s.indexOf(kTag, hash);
  }
  out.append(QStringView(s).mid(pos));
  return out;
}

}  // namespace

qsizetype LineCleaner::NextToRepair(const char16_t* p, qsizetype from, qsizetype n, bool leads) const {
  // Text is mostly ASCII, and only "<" and the lead characters can start a repair. UTF-8 letters
  // begin with one of two bytes, so a code page gives at most two leads, which the vector scan
  // looks for; the loop below stays for any page that gives more.
  if (!leads) return FindAnyOf(p, from, n, u'<', u'<', u'<');
  if (leadCount_ >= 0) return FindAnyOf(p, from, n, u'<', leads_[0], leads_[1]);
  for (qsizetype i = from; i < n; ++i)
    if (p[i] == u'<' || (p[i] >= 0x80 && IsLead(p[i]))) return i;
  return n;
}

qsizetype LineCleaner::RepairPass(const char16_t* p, qsizetype from, qsizetype n, char16_t* d, bool* repaired) const {
  qsizetype w = from;
  for (qsizetype i = from; i < n; ++i) {
    const char16_t c = p[i];
    if (c >= 0x80 && i + 1 < n && IsLead(c)) {
      if (const char16_t to = RepairOf(c, p[i + 1])) {
        d[w++] = to;
        ++i;
        *repaired = true;
        continue;
      }
    }
    d[w++] = c;
  }
  return w;
}

QStringView LineCleaner::Clean(QStringView line, QString* storage) const {
  if (line.size() == 1 && line[0] == QLatin1Char(' ')) return QStringView();
  const char16_t* p = line.utf16();
  const qsizetype n = line.size();
  // One scan finds the first character a letter repair starts with and whether a tag needs
  // repairing; once that character is found, only tags are looked for.
  bool tags = false;
  qsizetype lead = n;
  for (qsizetype i = NextToRepair(p, 0, n, true); i < n && (!tags || lead == n);
       i = NextToRepair(p, i + 1, n, lead == n)) {
    if (p[i] == u'<') {
      const QStringView rest = line.mid(i);
      tags = tags || rest.startsWith(QLatin1String("</ font>")) || rest.startsWith(QLatin1String("<font color=#"));
    } else if (lead == n) {
      lead = i;
    }
  }
  if (lead == n && !tags) return line;
  // The repairs are built in *storage, whose room is kept from line to line. A line that already
  // lives in *storage is read from a copy.
  QString s;
  const bool aliased = storage->capacity() > 0 && p >= QStringView(*storage).utf16() &&
                       p < QStringView(*storage).utf16() + storage->capacity();
  QString copy;
  if (aliased) {
    copy = line.toString();
    p = QStringView(copy).utf16();
  } else {
    s = std::move(*storage);
  }
  s.resize(n);
  char16_t* d = reinterpret_cast<char16_t*>(s.data());
  std::copy(p, p + lead, d);
  // The letter repair, repeated until nothing changes. The first pass reads the line and writes
  // *storage from the first lead character on; a repair makes the text shorter, never longer, so
  // later passes work in place. A pass can only create a new pair when a repaired letter is
  // itself part of some pair, which the constructor worked out.
  bool letters = false;
  s.truncate(RepairPass(p, lead, n, d, &letters));
  while (letters && repairsChain_) {
    letters = false;
    d = reinterpret_cast<char16_t*>(s.data());
    s.truncate(RepairPass(d, 0, s.size(), d, &letters));
  }
  if (tags) {
    s.replace(QLatin1String("</ font>"), QLatin1String("</font>"));
    s = QuoteFontColours(s);
  }
  *storage = std::move(s);
  return QStringView(*storage);
}

// ---------------------------------------------------------------------------------------------
// RemoveUnwantedCue

bool RemoveUnwantedCue(SubtitleDocument& doc, int row, const QString& noteSign) {
  if (row < 1 || row > doc.rowCount()) return false;
  const QString text = doc.cds.Get(row, Field::Szoveg);
  const EditorOptions& o = doc.options;
  QString why;
  if (o.MIkettocsillag && text == QLatin1String("* *")) why = Tx(txt::kDeletedBecause) + text;
  else if (o.MIuressortorles && text.isEmpty()) why = Tx(txt::kDeletedEmpty);
  else if (o.MIkottajel && !noteSign.isEmpty() && text == noteSign) why = Tx(txt::kDeletedBecause) + text;
  else return false;
  doc.AddProblem({why, Tx(txt::kArticle) + QLatin1Char(' ') + QString::number(row) + Tx(txt::kRowWasDeleted)});
  doc.DeleteCue(row);
  return true;
}

// ---------------------------------------------------------------------------------------------
// The reading part

void ReaderContext::Fatal() {
  fatal = true;
  if (progress) progress->End();
  if (messages)
    messages->ShowLines(MessageCaption(txt::kCaptionError), MessageKind::Error,
                        MessagePairLine1(txt::kPairPartlyRead), MessagePairLine2(txt::kPairPartlyRead));
}

void ReaderContext::RemoveUnwanted(int row) {
  if (target == LoadTarget::Main) RemoveUnwantedCue(doc, row, noteSign);
}

void ReaderContext::ListUnreadCue(QStringView line) {
  doc.AddProblem({Tx(txt::kCueBeforeFormatLine), Tx(txt::kTheLine) + line.toString()});
}

bool LooksLikeTimeLine(QStringView line) {
  line = line.trimmed();
  qsizetype i = 0;
  auto digits = [&](qsizetype most) {
    const qsizetype from = i;
    while (i < line.size() && i - from < most && IsAsciiDigit(line[i])) ++i;
    return i > from;
  };
  auto colon = [&]() {
    if (!CharIs(line, i, u':')) return false;
    ++i;
    return true;
  };
  return digits(3) && colon() && digits(2) && colon() && digits(2);
}

namespace {

// Whether the reader of `code` can begin a cue with this line. A MicroDVD line decides the
// format itself, so no MicroDVD cue comes before the deciding line.
bool CanBeginCue(const QString& code, QStringView line) {
  if (code == QLatin1String("2") || code == QLatin1String("5")) return IsSubRipCueStart(line);
  if (code == QLatin1String("4")) return IsSubViewerCueStart(line);
  if (code == QLatin1String("6")) return line.trimmed().startsWith(QLatin1String("Dialogue:"));
  if (code == QLatin1String("8")) return CharIs(line, 2, u':') && CharIs(line, 5, u':');
  return false;
}

// Where the reader starts: at the first line before the deciding one that can begin a cue, or at
// the deciding line. Earlier lines that look like a cue's time but that the reader cannot take are
// listed.
qsizetype ReaderStart(ReaderContext& ctx, qsizetype deciding) {
  qsizetype start = deciding;
  for (qsizetype i = 0; i < deciding && start == deciding; ++i) {
    QStringView line = ctx.lines.At(i);
    if (i == 0 && !line.isEmpty() && line[0].unicode() == 0xFEFF) line = line.mid(1);
    if (CanBeginCue(ctx.code, line)) start = i;
    else if (LooksLikeTimeLine(line)) ctx.ListUnreadCue(line);
  }
  return start;
}

}  // namespace

int ReaderContext::AppendVerbatim(const QString& start, const QString& end, const QString& text) {
  const int row = doc.AppendCue(start, end, QString(), /*bulk=*/true);
  doc.cds.Set(row, Field::Szoveg, text);
  doc.UpdateRowMarks(row, /*bulk=*/true);
  return row;
}

namespace {

// The load after decoding: detection, the reader, the load-time deletions. `marked`: the file
// began with the UTF-8 mark.
LoadResult ReadDecodedLines(SubtitleDocument& doc, const DecodedLines& decoded, bool marked,
                            const LoadSettings& settings, Messages* messages, Progress* progress) {
  LoadResult result;
  const bool chosen = !settings.codePage.isEmpty();
  result.encoding = decoded.encoding;
  const QString codePage = !decoded.guessedCodePage.isEmpty() ? decoded.guessedCodePage
                           : chosen                           ? settings.codePage
                                                              : doc.options.ansiCodePage;
  if (decoded.encoding == kAnsi) {
    result.codePage = codePage;
    result.guessed = !decoded.guessedCodePage.isEmpty();
  }
  if (settings.target == LoadTarget::Main)
    doc.SubtitleCodePage = result.codePage == doc.options.ansiCodePage ? QString() : result.codePage;
  if (result.guessed)
    doc.AddProblem({FillSign(Tx(txt::kCodePageGuessed), codePage), Tx(txt::kCodePageReopen)});
  const LineList& lines = decoded.lines;
  ProgressStepper gauge(progress, lines.Count());

  // Detection: the first line that yields a code decides the format.
  DetectedFormat format;
  QString decisive;
  qsizetype decisiveIndex = -1;
  for (qsizetype i = 0; lines.Has(i); ++i) {
    QStringView v = lines.At(i);
    if (!v.isEmpty() && v[0].unicode() == 0xFEFF) v = v.mid(1);  // a stray mark before the first line
    if (v.isEmpty()) continue;
    QString line = v.toString();
    format = DetectFormat(line);
    if (!format.code.isEmpty()) {
      decisive = std::move(line);
      decisiveIndex = i;
      break;
    }
  }
  if (format.code == QLatin1String("9")) format = DetectedFormat{};
  if (settings.target == LoadTarget::Second && !FillsSecondText(format.code)) {
    // Only the SubRip and MicroDVD grammars have a cue order to match against the rows; the
    // others would add rows of their own to the main table, so the file is refused untouched.
    result.refused = !format.code.isEmpty();
    format = DetectedFormat{};
  }
  if (format.code.isEmpty()) {
    result.fatal = true;
    return result;
  }
  if (format.setsMode && settings.target == LoadTarget::Main) doc.setTimingMode(format.mode);

  const LineCleaner cleaner(codePage);
  ReaderContext ctx{doc, lines, cleaner, settings.target, messages, gauge, progress, QString(), 1, QString()};
  ctx.code = format.code;
  ctx.deciding = decisiveIndex;
  // A UTF-8 file without a mark used to be read in the code page, which turned its note signs
  // into the mis-read form the deletion option looks for; such files now give the sign itself.
  ctx.noteSign = decoded.encoding == kUtf && !marked ? kNoteSign : cleaner.MisreadNoteSign();
  // The reader continues after the deciding line, unless cues came before it: then it begins at
  // the first of them. Either way every line is read once.
  const qsizetype start = ReaderStart(ctx, decisiveIndex);
  if (start < decisiveIndex) {
    QStringView first = lines.At(start);
    if (start == 0 && !first.isEmpty() && first[0].unicode() == 0xFEFF) first = first.mid(1);
    ctx.firstLine = cleaner.Clean(first);
  } else {
    ctx.firstLine = cleaner.Clean(decisive);
  }
  ctx.next = start + 1;
  if (settings.target == LoadTarget::Main) {
    // Room for the rows the file probably holds: a SubRip cue takes about five lines, the other
    // formats one line per cue (or three for the SubViewer-style, four for WebVTT).
    const bool subRip = format.code == QLatin1String("2") || format.code == QLatin1String("5");
    const qsizetype perCue = subRip ? 5 : format.code == QLatin1String("vtt") ? 4 : format.code == QLatin1String("4") ? 3 : 1;
    const int expected = doc.rowCount() + int(qMin<qsizetype>(lines.Count() / perCue + 1, 1 << 24));
    doc.cds.Reserve(expected);
    doc.showHide.Reserve(expected + 1);
  }

  const QString& c = format.code;
  if (c == QLatin1String("1")) ReadMicroDvd(ctx);
  else if (c == QLatin1String("2") || c == QLatin1String("5")) ReadSubRip(ctx);
  else if (c == QLatin1String("4")) ReadSubViewer(ctx);
  else if (c == QLatin1String("6")) ReadSubStation(ctx);
  else if (c == QLatin1String("8")) ReadTranscript(ctx);
  else if (c == QLatin1String("vtt")) ReadWebVtt(ctx);

  if (settings.target == LoadTarget::Second) {
    // Rows the second file had no text for keep no text from before.
    for (int row = ctx.secondRows + 1; row <= doc.rowCount(); ++row) doc.cds.Set(row, Field::Szoveg2, QString());
    result.secondRows = ctx.secondRows;
  }
  result.formatCode = ctx.code;
  result.fatal = ctx.fatal;
  result.timingProblems = ctx.timingProblems;
  result.problems = !doc.LBhiba.isEmpty();
  doc.RecountMarks();
  return result;
}

void ClearProblems(SubtitleDocument& doc) {
  if (!doc.LBhiba.isEmpty()) {
    doc.LBhiba.clear();
    Q_EMIT doc.problemsChanged();
  }
}

}  // namespace

LoadResult ReadSubtitleBytes(SubtitleDocument& doc, QByteArray bytes, const LoadSettings& settings,
                             Messages* messages, Progress* progress) {
  ClearProblems(doc);
  const bool marked = bytes.startsWith("\xEF\xBB\xBF");
  const bool chosen = !settings.codePage.isEmpty();
  DecodedLines decoded = DecodeSubtitleLines(bytes, chosen ? settings.codePage : doc.options.ansiCodePage,
                                             !chosen && doc.options.MIkodlap);
  bytes = QByteArray();  // the line list holds what it still needs
  return ReadDecodedLines(doc, decoded, marked, settings, messages, progress);
}

LoadResult ReadSubtitleFeed(SubtitleDocument& doc, const LineList::Feed& feed, const LoadSettings& settings,
                            QByteArray* bytes) {
  ClearProblems(doc);
  QByteArray start;
  bool more = true;
  while (start.size() < 3 && (more = feed(start))) {
  }
  if (!start.startsWith("\xEF\xBB\xBF")) {
    // Without the UTF-8 mark the encoding is only known once every byte is there.
    while (more && (more = feed(start))) {
    }
    *bytes = start;
    return ReadSubtitleBytes(doc, std::move(start), settings, nullptr, nullptr);
  }
  DecodedLines decoded;
  decoded.encoding = kUtf;
  decoded.lines = LineList::Fed(std::move(start), 3, more ? feed : LineList::Feed());
  LoadResult result = ReadDecodedLines(doc, decoded, true, settings, nullptr, nullptr);
  // A reader may stop before the end (a line it cannot parse): the rest is still the file's.
  while (decoded.lines.Has(decoded.lines.Count())) {
  }
  *bytes = decoded.lines.TakeBytes();
  return result;
}

namespace {

// The whole file, or false with the reason. Files beyond what the line list takes are refused
// here, before anything is allocated for them.
bool ReadWholeFile(const QString& path, QByteArray* bytes, QString* error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    *error = file.errorString();
    return false;
  }
  if (file.size() > LineList::kMaxBytes) {
    *error = QStringLiteral("the file is larger than %1 MB").arg(LineList::kMaxBytes >> 20);
    return false;
  }
  *bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    *error = file.errorString();
    return false;
  }
  return true;
}

}  // namespace

LoadResult ReadSubtitleFile(SubtitleDocument& doc, const QString& path, const LoadSettings& settings,
                            Messages* messages, Progress* progress) {
  QByteArray bytes;
  LoadResult result;
  if (!ReadWholeFile(path, &bytes, &result.readError)) {
    result.unreadable = true;
    result.fatal = true;
    return result;
  }
  return ReadSubtitleBytes(doc, std::move(bytes), settings, messages, progress);
}

namespace {
// What every open does after the read: the current row, the undo journal, the modified state,
// the second subtitle's names and the message about an unrecognised file.
OpenOutcome FinishOpen(SubtitleDocument& doc, const QString& path, const LoadSettings& settings, Messages* messages,
                       OpenOutcome out);
}  // namespace

OpenOutcome OpenSubtitle(SubtitleDocument& doc, const QString& path, const LoadSettings& settings,
                         Messages* messages, Progress* progress) {
  OpenOutcome out;
  QByteArray bytes;
  if (!ReadWholeFile(path, &bytes, &out.load.readError)) {
    // Nothing was read, so nothing is emptied: the current subtitle stays as it was.
    out.load.unreadable = true;
    out.load.fatal = true;
    if (messages)
      messages->ShowLines(MessageCaption(txt::kCaptionError), MessageKind::Error, MessagePairLine1(txt::kPairCannotOpen),
                          MessagePairLine2(txt::kPairCannotOpen), path + QStringLiteral(": ") + out.load.readError);
    out.editingEnabled = doc.rowCount() > 0;
    return out;
  }

  const bool second = settings.target == LoadTarget::Second;
  // A second file that turns out unusable must leave everything as it was, the undo history
  // included; its texts are written without change-log entries, so the history goes once they are.
  if (!second) doc.ClearUndo();
  {
    FreezeScope freeze(doc.cds);
    // The journal is cleared after the load anyway; not logging a load's rows keeps a large file
    // from costing a second copy of itself in memory.
    const bool logging = doc.cds.Logging();
    doc.cds.SetLogging(false);
    if (!second) {
      doc.Reset();
      doc.SetSecondLoaded(false);
    }
    out.load = ReadSubtitleBytes(doc, std::move(bytes), settings, messages, progress);
    doc.cds.SetLogging(logging);
  }
  return FinishOpen(doc, path, settings, messages, std::move(out));
}

OpenOutcome OpenLoadedSubtitle(SubtitleDocument& doc, const QString& path, GrowingFileLoad& loaded,
                               Messages* messages) {
  OpenOutcome out;
  doc.ClearUndo();
  {
    FreezeScope freeze(doc.cds);
    doc.Reset();
    doc.SetSecondLoaded(false);
    doc.AdoptLoad(loaded.Document());
  }
  out.load = loaded.Result();
  return FinishOpen(doc, path, LoadSettings{}, messages, std::move(out));
}

namespace {

OpenOutcome FinishOpen(SubtitleDocument& doc, const QString& path, const LoadSettings& settings, Messages* messages,
                       OpenOutcome out) {
  const bool second = settings.target == LoadTarget::Second;
  if (!second) {
    doc.setCurrentRow(1);
    doc.ClearUndo();
    doc.SetSaveEnabled(false);
    doc.MarkMainSaved();
  } else if (!out.load.formatCode.isEmpty()) {
    // Texts were written into Szoveg2 (all of them, or those before a line that stopped the
    // reader): the second subtitle is open with them, so that nothing changed stays out of sight.
    const QFileInfo info(path);
    doc.SecondFileName = info.absoluteFilePath();
    doc.SecondTitle = info.fileName();
    doc.SecondEncoding = out.load.encoding;
    doc.setCurrentRow(1);
    doc.ClearUndo();
    doc.SetSecondLoaded(true);
    doc.SetSaveEnabled(true);  // the undo controls follow the cleared history
  }

  out.editingEnabled = doc.rowCount() > 0 && (second || !out.load.formatCode.isEmpty());
  if (out.load.formatCode.isEmpty() && messages)
    messages->ShowLines(MessageCaption(txt::kCaptionError), MessageKind::Error, MessagePairLine1(txt::kPairUnreadable),
                        MessagePairLine2(txt::kPairUnreadable));
  out.showProblemList = out.load.problems && !doc.options.MIBeolvas;
  out.showOverlapPanel = out.showProblemList && out.load.timingProblems > 0;
  return out;
}

}  // namespace

}  // namespace tivra
