#include "tools/consoleredirector.h"

#include <QProcess>
#include <chrono>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace tivra {

namespace {

// The child leads a process group of its own, so that pause, resume and abort reach whatever it
// starts itself, as stopping every thread of the child would.
void SignalChild(qint64 pid, int signal) {
  if (pid <= 0) return;
  if (::kill(-pid_t(pid), signal) != 0) ::kill(pid_t(pid), signal);
}

}  // namespace

TConsoleRedirector::TConsoleRedirector() = default;

TConsoleRedirector::~TConsoleRedirector() {
  Abort();
  if (worker_.joinable()) worker_.join();
}

bool TConsoleRedirector::Run(const Job& job) {
  std::lock_guard<std::mutex> lock(FLocker);
  if (done_ || terminated_.load()) return false;
  queue_.push_back(job);
  if (!started_) {
    started_ = true;
    worker_ = std::thread([this] { Execute(); });
  }
  return true;
}

void TConsoleRedirector::SendBuff(const QString& text) {
  std::lock_guard<std::mutex> lock(FLocker);
  FSendCmd += text.toLocal8Bit();
  FSendCmd += "\r\n";
}

void TConsoleRedirector::Abort() {
  aborted_ = true;
  terminated_ = true;
  std::lock_guard<std::mutex> lock(FLocker);
  // The running job stays item 0 until the loop has killed its child.
  if (queue_.size() > 1) queue_.erase(queue_.begin() + 1, queue_.end());
  if (!started_) {
    queue_.clear();
    done_ = true;
  }
}

bool TConsoleRedirector::SuspendProcess() {
  std::lock_guard<std::mutex> lock(FLocker);
  if (pid_ <= 0) return false;
  SignalChild(pid_, SIGSTOP);
  return true;
}

bool TConsoleRedirector::ResumeProcess() {
  std::lock_guard<std::mutex> lock(FLocker);
  if (pid_ <= 0) return false;
  SignalChild(pid_, SIGCONT);
  return true;
}

QString TConsoleRedirector::CurrentQueueItemName() const {
  std::lock_guard<std::mutex> lock(FLocker);
  return queue_.empty() ? QString() : queue_.front().name;
}

QByteArray TConsoleRedirector::OutputBytes() const {
  std::lock_guard<std::mutex> lock(FLocker);
  return FOutput;
}

QString TConsoleRedirector::Output() const { return QString::fromLocal8Bit(OutputBytes()); }

qint64 TConsoleRedirector::ChildPid() const {
  std::lock_guard<std::mutex> lock(FLocker);
  return pid_;
}

bool TConsoleRedirector::WaitForDone(int msecs) {
  std::unique_lock<std::mutex> lock(FLocker);
  if (!started_) return true;
  if (msecs < 0) {
    doneCv_.wait(lock, [this] { return done_; });
    return true;
  }
  return doneCv_.wait_for(lock, std::chrono::milliseconds(msecs), [this] { return done_; });
}

void TConsoleRedirector::Execute() {
  for (;;) {
    Job job;
    {
      std::lock_guard<std::mutex> lock(FLocker);
      if (queue_.empty() || aborted_.load()) break;
      job = queue_.front();
      FOutput.clear();
    }
    RunOne(job);
    std::lock_guard<std::mutex> lock(FLocker);
    if (!queue_.empty()) queue_.pop_front();
  }
  terminated_ = true;
  {
    std::lock_guard<std::mutex> lock(FLocker);
    queue_.clear();
    done_ = true;
  }
  doneCv_.notify_all();
}

void TConsoleRedirector::AppendOutput(const QByteArray& chunk) {
  if (chunk.isEmpty()) return;
  std::lock_guard<std::mutex> lock(FLocker);
  // A CR CR LF split between two reads is joined before it is reduced.
  const qsizetype from = std::max<qsizetype>(0, FOutput.size() - 2);
  FOutput += chunk;
  qsizetype at = FOutput.indexOf("\r\r\n", from);
  while (at >= 0) {
    FOutput.replace(at, 3, "\r");
    at = FOutput.indexOf("\r\r\n", at + 1);
  }
}

void TConsoleRedirector::RunOne(const Job& job) {
  errorCode_ = kRunning;
  exitCode_ = 0;
  crashed_ = false;
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.setChildProcessModifier([] { ::setpgid(0, 0); });
  process.start(job.program, job.arguments);
  if (!process.waitForStarted(-1)) {
    // QProcess sets up the pipes and starts the program in one step and reports a failure of
    // either as one: both end here as a start failure.
    errorCode_ = kProcessError;
    return;
  }
  {
    std::lock_guard<std::mutex> lock(FLocker);
    pid_ = process.processId();
  }
  for (;;) {
    if (aborted_.load()) {
      const qint64 pid = process.processId();
      SignalChild(pid, SIGKILL);
      SignalChild(pid, SIGCONT);  // a stopped group member would otherwise wait for the kill
      process.waitForFinished(-1);
      break;
    }
    const bool ended = process.waitForFinished(kPollMs) || process.state() == QProcess::NotRunning;
    AppendOutput(process.readAll());
    if (ended) break;
    QByteArray input;
    {
      std::lock_guard<std::mutex> lock(FLocker);
      input.swap(FSendCmd);
    }
    if (!input.isEmpty()) process.write(input);
  }
  // What the child wrote between the last poll and its end is part of its output too.
  AppendOutput(process.readAll());
  {
    std::lock_guard<std::mutex> lock(FLocker);
    pid_ = 0;
  }
  exitCode_ = process.exitCode();
  crashed_ = process.exitStatus() == QProcess::CrashExit;
  errorCode_ = kFinished;
}

}  // namespace tivra
