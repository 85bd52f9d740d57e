#pragma once
// Reading a subtitle while another program is still writing it (a track being extracted from a
// video): the rows are built on a thread of their own from the part already written, so that
// when the writer is done only its last pieces are left to read. The result is used only when it
// is, byte for byte, the file the writer finally left; otherwise the caller loads the file as
// usual.
#include <QByteArray>
#include <QString>
#include <atomic>
#include <memory>
#include <thread>

#include "formats/subtitleload.h"
#include "model/document.h"

namespace tivra {

class GrowingFileLoad {
 public:
  // Starts reading `path`, which may not exist yet, into a document with the settings of `like`
  // (options, frame rates, line-length threshold).
  GrowingFileLoad(const QString& path, const SubtitleDocument& like);
  ~GrowingFileLoad();  // a load still running is abandoned
  GrowingFileLoad(const GrowingFileLoad&) = delete;
  GrowingFileLoad& operator=(const GrowingFileLoad&) = delete;

  // The writer is done and its file now stands at `finalPath` (the same file, renamed, or
  // `path` itself). Waits for the read; true when the document holds exactly that file.
  bool Complete(const QString& finalPath);
  // The writer failed or was stopped: the read ends and its result is dropped.
  void Abandon();

  SubtitleDocument& Document() { return *doc_; }
  const LoadResult& Result() const { return result_; }

 private:
  enum State { Writing, Written, Abandoned };
  // The thread's source of bytes (see LineList::Feed).
  bool Feed(QByteArray& buffer);
  void Stop(State state);

  const QString path_;
  QString finalPath_;  // set before state_ becomes Written
  std::atomic<int> state_{Writing};
  int fd_ = -1;
  std::unique_ptr<SubtitleDocument> doc_;
  LoadResult result_;
  QByteArray bytes_;  // what the thread read, for the comparison with the final file
  std::thread thread_;
};

}  // namespace tivra
