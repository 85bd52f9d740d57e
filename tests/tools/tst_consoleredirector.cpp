// The console runner with small python3 children: arguments reach the program untouched (no
// shell), output and input travel as described, and pause, resume and abort reach the child,
// a stopped one too.
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "tools/consoleredirector.h"

using tivra::TConsoleRedirector;

namespace {

// Builds a job named "Tivra" that runs python3 -c with the given code; any extra arguments follow
// the code and show up in the child's sys.argv[1:].
TConsoleRedirector::Job Python(const QString& code, const QStringList& args = {}) {
  return {QStringLiteral("Tivra"), QStringLiteral("python3"), QStringList{QStringLiteral("-c"), code} + args};
}

// The state letter of /proc/PID/stat ('T' stopped, 'S' sleeping, ...), or 0 when it is gone.
char ProcessState(qint64 pid) {
  QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  const QByteArray stat = f.readAll();
  // The command name sits in parentheses and may itself contain ')' or blanks, so the last ')' is
  // searched; the state letter is two bytes after it, e.g. "1234 (python3) S 1 ..." has ')' at 13
  // and 'S' at 15.
  const qsizetype close = stat.lastIndexOf(')');
  return close >= 0 && close + 2 < stat.size() ? stat.at(close + 2) : 0;
}

// A zombie ('Z') or dead ('X') entry counts as gone as well as a missing one, since a child that
// has ended may not have been reaped yet.
bool Gone(qint64 pid) {
  const char s = ProcessState(pid);
  return s == 0 || s == 'Z' || s == 'X';
}

// Polls every 10 ms for up to 10 s while events are processed, so the runner can start its child;
// returns 0 when no child appeared in time.
qint64 WaitForChild(TConsoleRedirector& r) {
  QElapsedTimer t;
  t.start();
  while (r.ChildPid() == 0 && t.elapsed() < 10000) QTest::qWait(10);
  return r.ChildPid();
}

// Same polling as WaitForChild but for a byte sequence in the collected output; after a timeout
// the last check decides the result.
bool WaitForOutput(TConsoleRedirector& r, const QByteArray& what) {
  QElapsedTimer t;
  t.start();
  while (!r.OutputBytes().contains(what) && t.elapsed() < 10000) QTest::qWait(10);
  return r.OutputBytes().contains(what);
}

// A child that prints a growing counter every 20 ms for a long time.
const QString kTicker = QStringLiteral(
    "import time, sys\n"
    "for i in range(100000):\n"
    "    sys.stdout.write('tick %d\\n' % i); sys.stdout.flush(); time.sleep(0.02)\n");

}  // namespace

class TestConsoleRedirector : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void missingProgramIsAProcessError() {
    TConsoleRedirector r;
    // Run accepts the job although the program does not exist; the failure only shows once the
    // batch is done, as kProcessError with no output.
    QVERIFY(r.Run({QStringLiteral("Tivra"), QStringLiteral("/no/such/program"), {}}));
    QVERIFY(r.WaitForDone(10000));
    QCOMPARE(r.ErrorCode(), quint32(TConsoleRedirector::kProcessError));
    QVERIFY(r.OutputBytes().isEmpty());
    QVERIFY(r.Terminated());
    QVERIFY(!r.Run(Python(QStringLiteral("pass"))));  // one batch per runner
  }

  void argumentsReachTheProgramAsGiven() {
    TConsoleRedirector r;
    // A shell would change each of these: split at the blank, replace "$(echo no)", take "&" as an
    // operator, strip the quotes. Python's repr shows them arriving unchanged.
    const QStringList args{QStringLiteral("a b"), QStringLiteral("$(echo no)"), QStringLiteral("&"),
                           QStringLiteral("'q'\"")};
    r.Run(Python(QStringLiteral("import sys; print(repr(sys.argv[1:]))"), args));
    QVERIFY(r.WaitForDone(10000));
    QCOMPARE(r.ErrorCode(), quint32(TConsoleRedirector::kFinished));
    QCOMPARE(r.Output().trimmed(), QStringLiteral("['a b', '$(echo no)', '&', '\\'q\\'\"']"));
  }

  void outputKeepsStderrAndReducesCrCrLf() {
    TConsoleRedirector r;
    r.Run(Python(QStringLiteral(
        "import sys\n"
        "sys.stdout.buffer.write(b'one\\r\\r\\ntwo\\r\\r'); sys.stdout.flush()\n"
        "import time; time.sleep(0.15)\n"  // the CR CR LF is split between two reads
        "sys.stdout.buffer.write(b'\\nthree\\r\\n'); sys.stdout.flush()\n"
        "sys.stderr.write('err\\n'); sys.exit(7)\n")));
    QVERIFY(r.WaitForDone(10000));
    // CR CR LF becomes one CR, also when the two CRs end one read and the LF starts the next,
    // while a lone CR LF stays; stderr lands in the same output after stdout.
    QCOMPARE(r.OutputBytes(), QByteArray("one\rtwo\rthree\r\nerr\n"));
    // A nonzero exit code is an ordinary end, not a crash.
    QCOMPARE(r.ExitCode(), 7);
    QVERIFY(!r.Crashed());
  }

  // A child that writes a lot and ends at once: what came after the last poll is kept too.
  void outputAfterTheLastPollIsRead() {
    TConsoleRedirector r;
    r.Run(Python(QStringLiteral("import sys; sys.stdout.write('x' * 300000 + 'END')")));
    QVERIFY(r.WaitForDone(10000));
    // 300000 'x' plus "END" gives 300003 bytes.
    QCOMPARE(r.OutputBytes().size(), 300003);
    QVERIFY(r.OutputBytes().endsWith("END"));
  }

  void sentTextReachesTheChildWithCrLf() {
    TConsoleRedirector r;
    r.Run(Python(QStringLiteral("import sys; print('ready', flush=True); print(repr(sys.stdin.buffer.readline()))")));
    QVERIFY(WaitForOutput(r, "ready"));
    // The child reads one line; the expected repr b'hello\r\n' shows that SendBuff appends CR LF
    // to the text.
    r.SendBuff(QStringLiteral("hello"));
    QVERIFY(r.WaitForDone(10000));
    QVERIFY2(r.OutputBytes().contains("b'hello\\r\\n'"), r.OutputBytes().constData());
  }

  void queueRunsInOrderEachWithItsOwnOutput() {
    TConsoleRedirector r;
    r.Run(Python(QStringLiteral("print('first')")));
    r.Run({QStringLiteral("second"), QStringLiteral("python3"), {QStringLiteral("-c"), QStringLiteral("print('second')")}});
    QVERIFY(r.WaitForDone(10000));
    // Output holds only the last job's text, not "first" as well, and the queue name is empty once
    // every job is done.
    QCOMPARE(r.Output().trimmed(), QStringLiteral("second"));
    QVERIFY(r.CurrentQueueItemName().isEmpty());
  }

  void abortKillsTheChildAndEmptiesTheQueue() {
    QTemporaryDir dir;
    const QString marker = dir.filePath(QStringLiteral("ran"));
    TConsoleRedirector r;
    r.Run(Python(QStringLiteral("import time; print('up', flush=True); time.sleep(60)")));
    r.Run(Python(QStringLiteral("open(__import__('sys').argv[1], 'w')"), {marker}));
    QVERIFY(WaitForOutput(r, "up"));
    const qint64 pid = r.ChildPid();
    QVERIFY(pid > 0);
    QCOMPARE(r.CurrentQueueItemName(), QStringLiteral("Tivra"));
    r.Abort();
    // Terminated is already true right after Abort, before the runner is waited for.
    QVERIFY(r.Terminated());
    QVERIFY(r.WaitForDone(5000));
    QVERIFY(r.Aborted());
    QVERIFY(Gone(pid));
    QVERIFY(!QFile::exists(marker));  // the second job never started
  }

  void suspendStopsTheChildAndResumeContinuesIt() {
    TConsoleRedirector r;
    r.Run(Python(kTicker));
    QVERIFY(WaitForOutput(r, "tick 2\n"));
    const qint64 pid = r.ChildPid();
    QVERIFY(r.SuspendProcess());
    QTRY_COMPARE(ProcessState(pid), 'T');
    // Two poll periods let the runner collect what the child wrote before it stopped; after that,
    // 400 ms at one tick per 20 ms would add about 20 lines if the child still ran.
    QTest::qWait(2 * TConsoleRedirector::kPollMs);
    const qsizetype stopped = r.OutputBytes().size();
    QTest::qWait(400);
    QCOMPARE(r.OutputBytes().size(), stopped);
    QVERIFY(r.ResumeProcess());
    QTRY_VERIFY(r.OutputBytes().size() > stopped);
    r.Abort();
    QVERIFY(r.WaitForDone(5000));
    QVERIFY(Gone(pid));
  }

  void abortReachesASuspendedChild() {
    TConsoleRedirector r;
    r.Run(Python(kTicker));
    QVERIFY(WaitForOutput(r, "tick 1\n"));
    const qint64 pid = r.ChildPid();
    QVERIFY(r.SuspendProcess());
    QTRY_COMPARE(ProcessState(pid), 'T');
    r.Abort();
    QVERIFY(r.WaitForDone(5000));
    QVERIFY(Gone(pid));
    // With the child gone after the abort, SuspendProcess reports failure.
    QVERIFY(!r.SuspendProcess());  // nothing runs any more
  }

  void destroyingARunningRunnerKillsItsChild() {
    qint64 pid = 0;
    {
      TConsoleRedirector r;
      r.Run(Python(kTicker));
      pid = WaitForChild(r);
      QVERIFY(pid > 0);
    }
    // Leaving the scope destroyed the runner while its ticker still ran; the child must not
    // outlive it.
    QVERIFY(Gone(pid));
  }
};

QTEST_GUILESS_MAIN(TestConsoleRedirector)
#include "tst_consoleredirector.moc"
