/*
 * Builds SubRip and MicroDVD bytes from the document's rows and writes them through a QSaveFile,
 * so the target file is replaced only on commit. Each write to a path takes a FileWriteTurn keyed
 * by that path's absolute form, which makes concurrent writes to the same file wait for each
 * other. The save entry points choose a target through the browser, check the extension, and pick
 * the writer by timing mode or WebVTT. After a successful write they run FinishSuccessfulWrite on
 * the document. A snapshot path copies the rows so a worker can build the file, and CompleteWrite
 * then applies the document steps on the window's side.
 */
#include "formats/saving.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <condition_variable>
#include <mutex>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#endif

#include "formats/exportcatalogue.h"
#include "formats/tagremoval.h"
#include "formats/textencoding.h"
#include "model/problemlines.h"
#include "model/textnumbers.h"
#include "model/texts.h"

namespace tivra {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// This hook is empty until SetOverlapCheckHook stores one, and BuildSrt tests it before each call.
OverlapCheckHook& OverlapHook() {
  static OverlapCheckHook hook;
  return hook;
}

// A null env.messages maps to the shared silent sink, so callers never need to check for null.
Messages& MessagesOf(SaveEnv& env) { return MessagesOrSilent(env.messages); }

const QString& TextOf(const Cue& cue, SubtitleSlot slot) {
  return slot == SubtitleSlot::Main ? cue.Szoveg : cue.Szoveg2;
}

// The header an output file starts with: the editor's own "Unicode" header, or UTF-8's mark.
QByteArrayView FileHeader(OutputEncoding encoding) {
  switch (encoding) {
    case OutputEncoding::Unicode: return kUnicodeHeader;
    case OutputEncoding::Utf: return kUtf8Bom;
    case OutputEncoding::Ansi: break;
  }
  return {};
}

// SubRip's line operations differ per encoding: "Unicode" puts the line break in front of a line,
// "ANSI" after it and leaves the closing line open, "UTF" ends every line. The lines go straight
// into the file's bytes.
class SrtLines {
 public:
  // The file header goes in before any line, and the Ansi encoding contributes no bytes here.
  SrtLines(OutputEncoding encoding, const QString& codePage, qsizetype expectedBytes, QIODevice* sink)
      : enc_(encoding), out_(encoding, codePage) {
    out_.SetSink(sink);
    out_.Reserve(expectedBytes);
    out_.AppendBytes(FileHeader(encoding));
  }
  // Tracing two cues in Unicode gives "1", then "\r\nS --> E", then "\r\ntext", then "\r\n" and
  // "\r\n2". In ANSI the same cues give "1\r\n", "S --> E\r\n", "text\r\n", "\r\n", "2\r\n".
  // Either way, exactly one blank line separates the cues.
  void Line(QStringView line) {
    if (enc_ == OutputEncoding::Unicode) out_.Append(kCrLf);
    out_.Append(line);
    if (enc_ != OutputEncoding::Unicode) out_.Append(kCrLf);
  }
  void TimeLine(const QString& start, const QString& end) {
    if (enc_ == OutputEncoding::Unicode) out_.Append(kCrLf);
    out_.Append(start);
    out_.Append(QLatin1StringView(" --> "));
    out_.Append(end);
    if (enc_ != OutputEncoding::Unicode) out_.Append(kCrLf);
  }
  void Closing(QStringView line) {
    if (enc_ == OutputEncoding::Ansi) out_.Append(line);
    else Line(line);
  }
  void Empty() { out_.Append(kCrLf); }
  // Number 1 is the first thing after the header, so in Unicode it gets no leading break.
  void Number(int n) {
    if (n > 1 || enc_ != OutputEncoding::Unicode) {
      if (enc_ == OutputEncoding::Unicode) out_.Append(kCrLf);
      out_.AppendNumber(n);
      if (enc_ != OutputEncoding::Unicode) out_.Append(kCrLf);
    } else {
      out_.AppendNumber(1);
    }
  }
  EncodedText& bytes() { return out_; }

 private:
  static constexpr QLatin1StringView kCrLf{"\r\n"};
  OutputEncoding enc_;
  EncodedText out_;
};

QString FileNameOnly(const QString& path) { return QFileInfo(path).fileName(); }

// ForceSaveEnabled is raised only around SetSaveEnabled when force is set, and is then restored to
// its previous value.
void ShowWriteError(SubtitleDocument& doc, SaveEnv& env, int templateNumber, const QString& name, bool force) {
  doc.RebuildShowHideList();
  MessagesOf(env).ShowMessage(MessageCaption(11), MessageKind::Error, templateNumber, {name});
  const bool before = doc.ForceSaveEnabled;
  if (force) doc.ForceSaveEnabled = true;
  doc.SetSaveEnabled(true);
  doc.ForceSaveEnabled = before;
}

// Steps after a successful walk that belong to the document: first row, clean change log,
// recounted marks, the remembered encoding.
void FinishSuccessfulWrite(SubtitleDocument& doc, SubtitleSlot slot, const QString& encoding, bool rememberEncoding,
                           bool rebuildShowHide = true) {
  // Rows are numbered from 1, so the current row is set only when there is a row.
  if (rebuildShowHide) doc.RebuildShowHideList();
  if (doc.rowCount() > 0) doc.setCurrentRow(1);
  doc.RecountMarks();
  if (slot == SubtitleSlot::Main) {
    doc.ClearUndo();
    doc.MarkMainSaved();
    // When rememberEncoding is false, the document keeps its previous encoding. WriteSrtFile
    // passes false while closing.
    if (rememberEncoding) doc.SubtitleEncoding = encoding;
  } else {
    // The table holds both subtitles in one change log; saving the second one must not make
    // unsaved changes of the main one look saved, so only the second one's state is cleared.
    doc.SecondEncoding = encoding;
    doc.MarkSecondSaved();
    doc.SetSaveEnabled(true);
  }
}

// A round trip through OutputEncoding, so the name that is stored or offered is the canonical name
// of its encoding.
QString EncodingPreset(const QString& encoding) {
  return OutputEncodingName(OutputEncodingFromName(encoding));
}

QString ExpectedExtension(TimingMode mode) {
  return mode == TimingMode::Time ? QStringLiteral(".srt") : QStringLiteral(".sub");
}

std::optional<SaveBrowserAnswer> AskBrowser(SubtitleDocument& doc, SaveEnv& env, SubtitleSlot slot) {
  if (!env.browser) return std::nullopt;
  SaveBrowserRequest request;
  request.purpose = QStringLiteral("Felirat");
  request.slot = slot;
  request.mode = QStringLiteral("mentes");
  request.timingMode = doc.timingMode();
  request.extension = ExpectedExtension(doc.timingMode());
  request.filter = SubtitleSaveFilter(doc.timingMode());
  request.encoding = EncodingPreset(slot == SubtitleSlot::Main ? doc.SubtitleEncoding : doc.SecondEncoding);
  // Drops the last four characters, for example "film.srt" becomes "film". qMin keeps titles
  // shorter than four characters from going negative and yields an empty name.
  if (slot == SubtitleSlot::Second && !doc.SecondTitle.isEmpty()) request.name = doc.SecondTitle.chopped(qMin<qsizetype>(4, doc.SecondTitle.size()));
  return env.browser->AskSaveTarget(request);
}

// A subtitle opened from (or saved as) a WebVTT file in time mode is saved back as WebVTT, so
// the ordinary save neither asks for a SubRip name nor writes SubRip into a .vtt file.
bool IsWebVttTarget(const SubtitleDocument& doc, const QString& extension) {
  return doc.timingMode() == TimingMode::Time && extension == QLatin1String(".vtt");
}

// The encoding recorded for the document is kUtf, whatever encoding the document had before.
bool WriteWebVttFile(SubtitleDocument& doc, const QString& path, SaveEnv& env) {
  QStringList lost;
  if (!WriteExport(doc, kWebVttFormat, path, &lost)) {
    ShowWriteError(doc, env, 6, path, true);
    return false;
  }
  FinishSuccessfulWrite(doc, SubtitleSlot::Main, kUtf, true);
  return true;
}

bool WriteForMode(SubtitleDocument& doc, SubtitleSlot slot, const WriteTarget& target, SaveEnv& env) {
  // The scope lasts until the chosen writer returns.
  FreezeScope freeze(doc.cds);
  if (doc.timingMode() == TimingMode::Time) return WriteSrtFile(doc, slot, target, env);
  return WriteMicroDvdFile(doc, slot, target, env);
}

}  // namespace

// One static instance serves every caller that has no Messages.
Messages& MessagesOrSilent(Messages* messages) {
  class SilentMessages : public Messages {
   public:
    void ShowLines(const QString&, MessageKind, const QString&, const QString&, const QString&) override {}
    void ShowMessage(const QString&, MessageKind, int, const QStringList&) override {}
  };
  static SilentMessages silent;
  return messages ? *messages : silent;
}

// lost is taken by value, so removeAll does not change the caller's list. For example, a note sign
// plus "é" with the flag set gives two messages. Without the flag, both go into one message joined
// by a space.
void ReportLostCharacters(Messages& m, QStringList lost, bool noteSignMessage) {
  if (lost.isEmpty()) return;
  if (noteSignMessage && lost.removeAll(kNoteSign) > 0)
    m.ShowLines(MessageCaption(3), MessageKind::Info,
                MessagePairLine1(txt::kNoteSignPair).replace(QLatin1String("%s"), kNoteSign),
                MessagePairLine2(txt::kNoteSignPair));
  if (!lost.isEmpty())
    m.ShowLines(MessageCaption(3), MessageKind::Info,
                Tx(txt::kLostCharacters).replace(QLatin1String("%s"), lost.join(QLatin1Char(' '))),
                TxHint(txt::kLostCharacters));
}

// Storing an empty hook turns overlap counting off.
void SetOverlapCheckHook(OverlapCheckHook hook) { OverlapHook() = std::move(hook); }

// Yields pairs separated by "|", a label such as "… (*.srt)" followed by its pattern "*.srt", then
// the all-files pair.
QString SubtitleSaveFilter(TimingMode mode) {
  const QString ext = mode == TimingMode::Time ? QStringLiteral("srt") : QStringLiteral("sub");
  return Tx(txt::kSubtitlesFilter) + QStringLiteral(" (*.") + ext + QStringLiteral(")|*.") + ext + QLatin1Char('|') +
         Tx(txt::kAllFilesFilter) + QStringLiteral(" (*.*)|*.*");
}

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error) {
  // The fill succeeds only when every byte was written.
  return WriteStreamAtomically(path, [&bytes](QFileDevice* d) { return d->write(bytes) == bytes.size(); }, error);
}

namespace {

// A save file whose bytes start on their way to the disk as soon as a few megabytes have been
// written, while the rest is still being built: commit() waits for all of them to be on the disk
// before it renames, and then finds most of a large file already there.
class EarlyWritebackFile : public QSaveFile {
 public:
  using QSaveFile::QSaveFile;

 protected:
  // pending_ collects bytes since the last hint. With kStep = 2 MiB, two writes of 1.5 MiB give no
  // hint after the first, then a hint for [0, 3 MiB) after the second, and started_ moves to 3
  // MiB. started_ equals the file offset because the data is appended in order.
  qint64 writeData(const char* data, qint64 len) override {
    const qint64 written = QSaveFile::writeData(data, len);
#ifdef Q_OS_LINUX
    if (written > 0) {
      pending_ += written;
      if (pending_ >= kStep) {
        // Only a hint to start writing; commit() still waits for the data and reports failures.
        sync_file_range(handle(), started_, pending_, SYNC_FILE_RANGE_WRITE);
        started_ += pending_;
        pending_ = 0;
      }
    }
#endif
    return written;
  }

 private:
  static constexpr qint64 kStep = qint64(2) << 20;
  qint64 started_ = 0;
  qint64 pending_ = 0;
};

// busy holds the absolute paths now being written, guarded by mutex. freed wakes waiters when a
// path leaves the set.
struct WriteTurns {
  std::mutex mutex;
  std::condition_variable freed;
  QSet<QString> busy;
};

WriteTurns& Turns() {
  static WriteTurns turns;
  return turns;
}

// The short-circuit order means fill runs only on an open file and commit only after a successful
// fill. On any failure, the error text is captured and the target file is left as it was. This
// function takes no FileWriteTurn itself.
bool WriteStreamHoldingTurn(const QString& path, const std::function<bool(QFileDevice*)>& fill, QString* error) {
  EarlyWritebackFile file(path);
  if (!file.open(QIODevice::WriteOnly) || !fill(&file) || !file.commit()) {
    if (error) *error = file.errorString();
    file.cancelWriting();
    return false;
  }
  return true;
}

}  // namespace

// Using the absolute path as the key makes "a.srt" and "./a.srt" share one turn. The constructor
// blocks until no other holder has the key.
FileWriteTurn::FileWriteTurn(const QString& path) : key_(QFileInfo(path).absoluteFilePath()) {
  WriteTurns& t = Turns();
  std::unique_lock lock(t.mutex);
  t.freed.wait(lock, [&] { return !t.busy.contains(key_); });
  t.busy.insert(key_);
}

FileWriteTurn::~FileWriteTurn() {
  WriteTurns& t = Turns();
  {
    const std::lock_guard lock(t.mutex);
    t.busy.remove(key_);
  }
  // notify_all is used because waiters for different paths share one condition variable, and each
  // waiter rechecks only its own key.
  t.freed.notify_all();
}

bool WriteStreamAtomically(const QString& path, const std::function<bool(QFileDevice*)>& fill, QString* error) {
  // The turn covers both building and commit, and the destructor releases it on return.
  const FileWriteTurn turn(path);
  return WriteStreamHoldingTurn(path, fill, error);
}

SrtBuildResult BuildSrt(SubtitleDocument& doc, SubtitleSlot slot, const QString& encodingName, bool textOnly,
                        Progress* progress, QIODevice* sink) {
  SrtBuildResult result;
  const OutputEncoding encoding = OutputEncodingFromName(encodingName);
  // Overlap checks clear the problem list up front, so only this walk's entries end up in it.
  const bool checkOverlaps = doc.options.MIMentAt && !textOnly;
  if (checkOverlaps) doc.LBhiba.clear();
  // Preallocates 80 bytes per row plus 64. The gauge is passed only for tables of 100 rows or
  // more.
  SrtLines out(encoding, doc.AnsiCodePage(), qsizetype(doc.rowCount()) * 80 + 64, sink);
  const int rows = doc.rowCount();
  ProgressStepper gauge(rows >= 100 ? progress : nullptr, rows);
  // n counts the cues actually written, so the numbering stays consecutive. For example, if row 2
  // of three has no start, rows 1 and 3 become cues 1 and 2.
  int n = 1;
  for (int r = 1; r <= rows; ++r) {
    gauge.Advance(r);
    const Cue& cue = doc.cds.Row(r);
    const QString& text = TextOf(cue, slot);
    if (cue.Kezdes.isEmpty() || cue.Befejezes.isEmpty()) continue;
    if (text.isEmpty() && doc.options.MIUresNe) continue;
    if (n > 1) out.Empty();
    if (!textOnly) {
      out.Number(n);
      out.TimeLine(cue.Kezdes, cue.Befejezes);
    }
    if (checkOverlaps && OverlapHook()) result.overlapCount += OverlapHook()(doc, r);
    if (text.isEmpty()) {
      out.Empty();
    } else {
      if (text.startsWith(QLatin1Char(' ')) || text.startsWith(QLatin1Char('|'))) {
        // The first entry of the walk clears the list unless the hook has already added entries,
        // so stale entries from an earlier walk go away. Each entry is a blank line, the problem
        // text, the row number, the times and the text.
        if (result.overlapCount == 0 && result.otherProblemCount == 0) doc.LBhiba.clear();
        ++result.otherProblemCount;
        doc.LBhiba << QString()
                   << ProblemText(text.startsWith(QLatin1Char(' ')) ? txt::kProblemFirstSpace - 1070
                                                                    : txt::kProblemFirstBreak - 1070)
                   << RowNumberLine(r) << TimePair(cue.Kezdes, cue.Befejezes) << text;
      }
      qsizetype from = 0;
      for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('|')) {
          out.Line(QStringView(text).mid(from, i - from));
          from = i + 1;
        }
      }
      // For example, "a|b" writes "a" as a line, and "b" becomes the closing line only on the
      // table's last row. For "a|", the rest is empty, so it closes with an empty rest and then
      // adds a blank line.
      const QStringView rest = QStringView(text).mid(from);
      const bool endsWithBreak = text.endsWith(QLatin1Char('|'));
      if (endsWithBreak || r == rows) out.Closing(rest);
      else out.Line(rest);
      if (endsWithBreak) out.Empty();
    }
    ++n;
  }
  // A walk with nothing to report leaves the list empty, except in text-only mode, where the list
  // is left as it was.
  if (result.overlapCount == 0 && result.otherProblemCount == 0 && !textOnly) doc.LBhiba.clear();
  result.lost = out.bytes().Lost();
  // With a sink, the bytes go to the device and result.bytes stays empty.
  if (sink) out.bytes().Flush();
  else result.bytes = out.bytes().Take();
  return result;
}

QByteArray BuildMicroDvd(const SubtitleDocument& doc, SubtitleSlot slot, const QString& encodingName, QStringList* lost,
                         QIODevice* sink) {
  const OutputEncoding encoding = OutputEncodingFromName(encodingName);
  EncodedText out(encoding, doc.AnsiCodePage());
  out.SetSink(sink);
  out.Reserve(qsizetype(doc.rowCount()) * 64 + 16);
  out.AppendBytes(FileHeader(encoding));
  const int rows = doc.rowCount();
  for (int r = 1; r <= rows; ++r) {
    const Cue& cue = doc.cds.Row(r);
    const QString& text = TextOf(cue, slot);
    if (cue.Kezdes.isEmpty() || cue.Befejezes.isEmpty()) continue;
    if (text.isEmpty() && doc.options.MIUresNe) continue;
    // Each row becomes "{start}{end}text", for example "{10}{50}Hello". The check is against the
    // table's last row, so when that row is skipped the file still ends with a line break.
    out.Append(u'{');
    out.Append(cue.Kezdes);
    out.Append(QLatin1StringView("}{"));
    out.Append(cue.Befejezes);
    out.Append(u'}');
    out.Append(text);
    // Only "UTF" ends the table's last row with a line break.
    if (r != rows || encoding == OutputEncoding::Utf) out.Append(QLatin1StringView("\r\n"));
  }
  if (lost) *lost = out.Lost();
  if (sink) {
    out.Flush();
    return QByteArray();
  }
  return out.Take();
}

bool CanWriteFromSnapshot(const SubtitleDocument& doc, SubtitleSlot slot) {
  // Overlap checking needs the live document and its hook. In time mode, a text starting with a
  // space or "|" makes BuildSrt add problem entries, and those would land only in the worker's
  // copy.
  if (doc.options.MIMentAt) return false;
  if (doc.timingMode() != TimingMode::Time) return true;  // the MicroDVD writer reports nothing
  for (int r = 1; r <= doc.rowCount(); ++r) {
    const QString& text = TextOf(doc.cds.Row(r), slot);
    if (text.startsWith(QLatin1Char(' ')) || text.startsWith(QLatin1Char('|'))) return false;
  }
  return true;
}

WriteSnapshot TakeWriteSnapshot(const SubtitleDocument& doc) {
  WriteSnapshot s;
  s.rows.reserve(size_t(doc.rowCount()));
  for (int r = 1; r <= doc.rowCount(); ++r) {
    const Cue& c = doc.cds.Row(r);
    // Only the two times and the two texts are copied, which are the only fields of a row that the
    // writers read.
    Cue copy;
    copy.Kezdes = c.Kezdes;
    copy.Befejezes = c.Befejezes;
    copy.Szoveg = c.Szoveg;
    copy.Szoveg2 = c.Szoveg2;
    s.rows.push_back(std::move(copy));
  }
  s.options = doc.options;
  s.codePage = doc.AnsiCodePage();
  s.mode = doc.timingMode();
  return s;
}

bool WriteSnapshotFile(const WriteSnapshot& snapshot, SubtitleSlot slot, const WriteTarget& target, QString* error) {
  // An empty snapshot never touches the file.
  if (snapshot.rows.empty()) return false;
  // A document of the worker's own, never seen by the window: the writers walk it as they walk
  // the table.
  SubtitleDocument copy;
  copy.options = snapshot.options;
  // MIMentAt is forced off so BuildSrt neither clears nor fills the copy's list for overlaps.
  copy.options.MIMentAt = false;
  copy.SubtitleCodePage = snapshot.codePage;
  copy.setTimingMode(snapshot.mode);
  copy.cds.SetLogging(false);
  copy.cds.Reserve(int(snapshot.rows.size()));
  for (const Cue& c : snapshot.rows) copy.cds.Append(c);
  return WriteStreamHoldingTurn(target.path, [&](QFileDevice* file) {
    if (snapshot.mode == TimingMode::Time) BuildSrt(copy, slot, target.encoding, false, nullptr, file);
    else BuildMicroDvd(copy, slot, target.encoding, nullptr, file);
    return file->error() == QFileDevice::NoError;
  }, error);
}

void CompleteWrite(SubtitleDocument& doc, SubtitleSlot slot, const QString& encoding) {
  if (doc.timingMode() == TimingMode::Time) {
    // What the SubRip writer's walk leaves in the problem list when no row needed an entry.
    doc.LBhiba.clear();
    Q_EMIT doc.problemsChanged();
  }
  // The table is the one that was copied, so a show/hide list in step with it stays as it is;
  // rebuilding it would only cost the window a pass over every row.
  const bool inStep = !doc.showHide.Stale() && doc.showHide.Size() == doc.rowCount() + 1;
  FinishSuccessfulWrite(doc, slot, EncodingPreset(encoding), true, !inStep);
}

bool WriteSrtFile(SubtitleDocument& doc, SubtitleSlot slot, const WriteTarget& target, SaveEnv& env) {
  // Rows come before the rest of the steps, so an empty table leaves the file and the document
  // untouched.
  if (doc.rowCount() == 0) return false;  // nothing replaces nothing: the file stays as it is
  Messages& m = MessagesOf(env);
  // While closing ("veglegki"), the encoding is not remembered and no problem summary is shown,
  // but lost characters are still reported.
  const bool closing = m.valasz == QLatin1String("veglegki");
  const QString encoding = EncodingPreset(target.encoding);
  // The panel is hidden before the walk refills the list and is shown again only when overlaps are
  // found.
  if (env.showOverlapPanel) env.showOverlapPanel(false);
  SrtBuildResult built;
  const bool written = WriteStreamAtomically(target.path, [&](QFileDevice* file) {
    built = BuildSrt(doc, slot, target.encoding, false, env.progress, file);
    return file->error() == QFileDevice::NoError;
  });
  // Emitted even after a failed write, because BuildSrt may already have changed the problem list.
  Q_EMIT doc.problemsChanged();
  if (!written) {
    ShowWriteError(doc, env, 6, target.path, true);
    return false;
  }
  FinishSuccessfulWrite(doc, slot, encoding, !closing);
  if (!closing) {
    if (doc.options.MIMentAt && built.overlapCount > 0) {
      // Message 3 reports overlaps alone, message 4 reports overlaps and other problems, and
      // message 5 reports other problems alone.
      if (built.otherProblemCount == 0)
        m.ShowMessage(MessageCaption(2), MessageKind::Info, 3, {QString::number(built.overlapCount)});
      else
        m.ShowMessage(MessageCaption(2), MessageKind::Info, 4,
                      {QString::number(built.overlapCount), QString::number(built.otherProblemCount)});
      if (env.showOverlapPanel) env.showOverlapPanel(true);
    } else if (built.otherProblemCount > 0) {
      m.ShowMessage(MessageCaption(2), MessageKind::Info, 5, {QString::number(built.otherProblemCount)});
    }
  }
  ReportLostCharacters(MessagesOf(env), built.lost, true);
  return true;
}

bool WriteMicroDvdFile(SubtitleDocument& doc, SubtitleSlot slot, const WriteTarget& target, SaveEnv& env) {
  if (doc.rowCount() == 0) return false;
  QStringList lost;
  const bool written = WriteStreamAtomically(target.path, [&](QFileDevice* file) {
    BuildMicroDvd(doc, slot, target.encoding, &lost, file);
    return file->error() == QFileDevice::NoError;
  });
  if (!written) {
    // This writer's error names only the file, uses message 2, and does not force the save state.
    ShowWriteError(doc, env, 2, FileNameOnly(target.path), false);
    return false;
  }
  FinishSuccessfulWrite(doc, slot, EncodingPreset(target.encoding), true);
  ReportLostCharacters(MessagesOf(env), lost, false);
  return true;
}

bool SaveSubtitle(SubtitleDocument& doc, SaveEnv& env, const QString& ask, bool report) {
  if (doc.rowCount() == 0) return false;
  Messages& m = MessagesOf(env);
  const bool wasEnabled = doc.saveEnabled();
  const QString oldName = doc.SubtitleFileName, oldTitle = doc.SubtitleTitle, oldFolder = doc.SubtitleFolder;
  const bool newSubtitle = oldName.isEmpty();
  QString encoding = EncodingPreset(doc.SubtitleEncoding);

  auto browse = [&]() {
    const std::optional<SaveBrowserAnswer> answer = AskBrowser(doc, env, SubtitleSlot::Main);
    if (!answer) return false;
    const QFileInfo info(answer->path);
    doc.SubtitleFileName = answer->path;
    doc.SubtitleTitle = info.fileName();
    doc.SubtitleFolder = QDir::toNativeSeparators(info.absolutePath());
    encoding = EncodingPreset(answer->encoding);
    return true;
  };

  // Asking first, when ask is "igen", lets a cancel end the save before anything is disabled.
  bool cancelled = ask == QLatin1String("igen") && !browse();
  bool written = false;
  if (!cancelled) {
    doc.SetSaveEnabled(false);
    const QString suffix = QFileInfo(doc.SubtitleFileName).suffix().toLower();
    // A name without a suffix gives an empty extension, which never matches, so the user is asked
    // for a new target.
    const QString extension = suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
    const bool webVtt = IsWebVttTarget(doc, extension);
    if (extension != ExpectedExtension(doc.timingMode()) && !webVtt) {
      if (report)
        m.ShowLines(MessageCaption(4), MessageKind::Info, MessagePairLine1(txt::kTypeMismatchPair),
                    MessagePairLine2(txt::kTypeMismatchPair));
      cancelled = !browse();
    }
    if (!cancelled) {
      // The extension is read again because the second browse may have replaced the file name.
      written = IsWebVttTarget(doc, QLatin1Char('.') + QFileInfo(doc.SubtitleFileName).suffix().toLower())
                    ? WriteWebVttFile(doc, doc.SubtitleFileName, env)
                    : WriteForMode(doc, SubtitleSlot::Main, {doc.SubtitleFileName, encoding}, env);
      if (written) {
        Q_EMIT doc.saved();
        if (env.addRecentFile) env.addRecentFile();
        if (report) m.ShowLines(MessageCaption(3), MessageKind::Info, MessagePairLine1(txt::kFileSavedPair));
      } else if (newSubtitle) {
        // The next Save asks for a name again instead of trying the failed one.
        doc.SubtitleFileName = oldName;
        doc.SubtitleTitle = oldTitle;
        doc.SubtitleFolder = oldFolder;
      }
    }
  }
  // The save state is restored only when this call turned it off and then was cancelled.
  if (cancelled && wasEnabled && !doc.saveEnabled()) doc.SetSaveEnabled(true);
  if (doc.LBhiba.isEmpty() && env.showOverlapPanel) env.showOverlapPanel(false);
  return written;
}

bool SaveSecondSubtitle(SubtitleDocument& doc, SaveEnv& env, bool report) {
  if (doc.rowCount() == 0) return false;
  // A second subtitle always asks for a target, with no extension check. On cancel, saving is
  // turned back on.
  const std::optional<SaveBrowserAnswer> answer = AskBrowser(doc, env, SubtitleSlot::Second);
  if (!answer) {
    doc.SetSaveEnabled(true);
    return false;
  }
  doc.SecondFileName = answer->path;
  doc.SecondTitle = QFileInfo(answer->path).fileName();
  const bool written = WriteForMode(doc, SubtitleSlot::Second, {answer->path, answer->encoding}, env);
  if (written) Q_EMIT doc.saved();
  if (written && report)
    MessagesOf(env).ShowLines(MessageCaption(3), MessageKind::Info, MessagePairLine1(txt::kFileSavedPair));
  return written;
}

QString TextOnlyExportPath(const QString& subtitleFileName) {
  // For example, "film.srt" becomes "filmWenla.srt", and names shorter than four characters give
  // "Wenla.srt".
  return subtitleFileName.chopped(qMin<qsizetype>(4, subtitleFileName.size())) + QStringLiteral("Wenla.srt");
}

bool ExportTextOnly(SubtitleDocument& doc, SaveEnv& env, QString* writtenPath) {
  if (doc.SubtitleFileName.isEmpty() || doc.rowCount() == 0) return false;
  const QString path = TextOnlyExportPath(doc.SubtitleFileName);
  SrtBuildResult built;
  const bool written = WriteStreamAtomically(path, [&](QFileDevice* file) {
    // This walk writes no numbers or times and checks no overlaps. The document's saved state and
    // current row are not touched.
    built = BuildSrt(doc, SubtitleSlot::Main, doc.SubtitleEncoding, true, nullptr, file);
    return file->error() == QFileDevice::NoError;
  });
  if (!written) {
    MessagesOf(env).ShowMessage(MessageCaption(11), MessageKind::Error, 6, {path});
    return false;
  }
  if (writtenPath) *writtenPath = path;
  ReportLostCharacters(MessagesOf(env), built.lost, true);
  MessagesOf(env).ShowLines(MessageCaption(3), MessageKind::Info, Tx(txt::kFileReady), path);
  return true;
}

}  // namespace tivra
