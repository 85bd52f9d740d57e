#pragma once
// TConsoleRedirector: runs command-line programs one after another on a worker thread, with
// their standard output and standard error captured together into one buffer that the caller
// polls, a way to feed their standard input, and pause, resume and abort of the running child.
// A job is a program and its argument list, started directly: no shell ever sees file names or
// other text that ends up in the arguments. The runner knows nothing about the programs it runs.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace tivra {

class TConsoleRedirector {
 public:
  // FErrorCode values.
  enum : quint32 {
    kRunning = 0,       // running, or not started yet
    kPipeError = 1,     // the child's pipes could not be set up (reported as 2 here, see RunOne)
    kProcessError = 2,  // the program could not be started
    kFinished = 3,      // the program ended (its exit status tells how)
  };

  struct Job {
    QString name;  // a label for the caller (CurrentQueueItemName)
    QString program;
    QStringList arguments;
  };

  TConsoleRedirector();
  // Aborts a job that still runs (its child is killed, also when suspended) and waits for the
  // worker thread.
  ~TConsoleRedirector();
  TConsoleRedirector(const TConsoleRedirector&) = delete;
  TConsoleRedirector& operator=(const TConsoleRedirector&) = delete;

  // Appends a job and starts the worker thread on the first call. A runner serves one batch: once
  // its thread has ended (queue done or aborted) it takes no more jobs and this returns false.
  bool Run(const Job& job);
  // Text for the child's standard input, followed by CR LF; written at the next poll.
  void SendBuff(const QString& text);
  // Empties the queue and kills the running child at the next poll (within about 100 ms).
  void Abort();
  // Stops and continues the running child (its whole process group). False when no child runs.
  bool SuspendProcess();
  bool ResumeProcess();

  quint32 ErrorCode() const { return errorCode_.load(); }
  bool Aborted() const { return aborted_.load(); }
  // The worker has been told to stop or has run out of jobs: nothing more will start.
  bool Terminated() const { return terminated_.load(); }
  // The name of the job being run, or empty when the queue is empty.
  QString CurrentQueueItemName() const;
  // Everything the current job has written so far (CR CR LF reduced to CR), as bytes and as text
  // in the locale's 8-bit encoding.
  QByteArray OutputBytes() const;
  QString Output() const;
  // Of the last job that ended with code 3: its exit status, and whether it crashed (killed by a
  // signal, which includes an abort).
  int ExitCode() const { return exitCode_.load(); }
  bool Crashed() const { return crashed_.load(); }
  // The process id of the running child, or 0.
  qint64 ChildPid() const;

  // Waits until the worker thread has finished its queue (or was aborted); false on timeout.
  // A negative timeout waits without limit.
  bool WaitForDone(int msecs = -1);

  // Polling interval of the job loop.
  static constexpr int kPollMs = 100;

 private:
  void Execute();
  void RunOne(const Job& job);
  void AppendOutput(const QByteArray& chunk);

  mutable std::mutex FLocker;  // guards queue_, FSendCmd, FOutput, pid_
  std::condition_variable doneCv_;
  std::deque<Job> queue_;
  QByteArray FSendCmd;
  QByteArray FOutput;
  qint64 pid_ = 0;
  bool started_ = false;
  bool done_ = false;
  std::atomic<quint32> errorCode_{kRunning};
  std::atomic<bool> aborted_{false};
  std::atomic<bool> terminated_{false};
  std::atomic<int> exitCode_{0};
  std::atomic<bool> crashed_{false};
  std::thread worker_;
};

}  // namespace tivra
