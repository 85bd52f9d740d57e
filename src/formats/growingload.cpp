#include "formats/growingload.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <chrono>

namespace tivra {

namespace {

// How long the thread waits for the writer when nothing new is there: short against the writer's
// pace, long enough not to spin.
constexpr auto kWait = std::chrono::milliseconds(2);
constexpr qsizetype kChunk = qsizetype(1) << 20;

}  // namespace

GrowingFileLoad::GrowingFileLoad(const QString& path, const SubtitleDocument& like)
    : path_(path), doc_(std::make_unique<SubtitleDocument>()) {
  doc_->options = like.options;
  doc_->rates = like.rates;
  doc_->ChangeThreshold(like.threshold());
  doc_->setTimingMode(like.timingMode());  // a file that decides nothing leaves the mode as it was
  thread_ = std::thread([this] {
    doc_->cds.SetLogging(false);
    result_ = ReadSubtitleFeed(*doc_, [this](QByteArray& b) { return Feed(b); }, LoadSettings{}, &bytes_);
  });
}

GrowingFileLoad::~GrowingFileLoad() { Abandon(); }

bool GrowingFileLoad::Feed(QByteArray& buffer) {
  for (;;) {
    const int state = state_.load(std::memory_order_acquire);
    if (state == Abandoned) return false;
    if (fd_ < 0) {
      // Before the writer has created it, the file is not there; once the writer is done it may
      // only be found under its final name.
      const QByteArray name = QFile::encodeName(state == Written ? finalPath_ : path_);
      fd_ = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
      if (fd_ < 0) {
        if (state == Written) return false;
        std::this_thread::sleep_for(kWait);
        continue;
      }
    }
    // The state is read before the bytes: when the writer was already done and nothing more is
    // there, the file is complete.
    const qsizetype had = buffer.size();
    buffer.resize(had + kChunk);
    ssize_t got;
    do got = ::read(fd_, buffer.data() + had, size_t(kChunk));
    while (got < 0 && errno == EINTR);
    buffer.resize(had + qMax<qsizetype>(got, 0));
    if (got > 0) return true;
    if (got < 0 || state == Written) return false;
    std::this_thread::sleep_for(kWait);
  }
}

void GrowingFileLoad::Stop(State state) {
  if (!thread_.joinable()) return;
  state_.store(state, std::memory_order_release);
  thread_.join();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool GrowingFileLoad::Complete(const QString& finalPath) {
  if (!thread_.joinable()) return false;
  finalPath_ = finalPath;
  Stop(Written);
  QFile file(finalPath);
  if (!file.open(QIODevice::ReadOnly)) return false;
  // Whatever the writer did along the way (rewrote a part, was replaced by another file), only
  // the file it left counts.
  const bool same = file.size() == bytes_.size() && file.readAll() == bytes_;
  bytes_ = QByteArray();
  return same;
}

void GrowingFileLoad::Abandon() { Stop(Abandoned); }

}  // namespace tivra
