#!/usr/bin/env python3
"""Kills `tivra-cli convert` of a large subtitle with SIGKILL at ten moments of its run and checks
each time that the target is either the old file, byte for byte, or the complete new one, never a
torn file.

Usage: kill_during_convert.py TIVRA_CLI SOURCE WORK_FOLDER

A first, uninterrupted run gives the complete output and the length of the two phases: reading
(until the process opens its output) and writing (from then until it ends). Three kills fall into
the reading, seven into the writing, each timed from the moment that run itself opened its output,
so a slow or busy machine moves the moments along with the program."""
import os
import signal
import subprocess
import sys
import time

cli, source, work = sys.argv[1:4]
os.makedirs(work, exist_ok=True)
target = os.path.join(work, "out.srt")
old = b"1\r\n00:00:01,000 --> 00:00:02,000\r\nthe file that was there before\r\n"
work_real = os.path.realpath(work)


def writing(pid):
    """True once the process holds a file of the work folder open (the temporary output)."""
    try:
        for fd in os.listdir(f"/proc/{pid}/fd"):
            try:
                link = os.readlink(f"/proc/{pid}/fd/{fd}")
            except OSError:
                continue
            if link.startswith(work_real + "/"):
                return True
    except OSError:
        pass
    return False


def start():
    with open(target, "wb") as f:
        f.write(old)
    return subprocess.Popen([cli, "convert", source, "-o", target],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def wait_for_output(p, limit):
    """Seconds from now until the process opens its output, or None when it ended first."""
    begin = time.monotonic()
    while p.poll() is None and time.monotonic() - begin < limit:
        if writing(p.pid):
            return time.monotonic() - begin
        time.sleep(0.0005)
    return None


# The uninterrupted run.
began = time.monotonic()
p = start()
opened = wait_for_output(p, 120)
if p.wait() != 0 or opened is None:
    sys.exit(f"the uninterrupted convert failed (exit {p.returncode}) or never opened its output")
total = time.monotonic() - began
with open(target, "rb") as f:
    complete = f.read()
if complete == old or len(complete) < 1_000_000:
    sys.exit("the uninterrupted convert did not write the large file")
read_phase, write_phase = opened, max(total - opened, 0.001)
print(f"reading {read_phase:.3f} s, writing {write_phase:.3f} s, {len(complete)} bytes")

moments = [("reading", read_phase * f) for f in (0.2, 0.5, 0.8)]
# The writing phase ends with the process leaving, so its moments lie mostly early in it.
moments += [("writing", write_phase * f) for f in (0.01, 0.05, 0.1, 0.2, 0.3, 0.45, 0.65)]
hits = {"reading": 0, "writing": 0}
failures = []
for phase, delay in moments:
    p = start()
    if phase == "reading":
        time.sleep(delay)
    else:
        if wait_for_output(p, 120) is None:
            p.wait()
            failures.append(f"{phase} +{delay:.3f} s: the process ended before opening its output")
            continue
        time.sleep(delay)
    hit = p.poll() is None
    if hit:
        os.kill(p.pid, signal.SIGKILL)
        hits[phase] += 1
    p.wait()
    with open(target, "rb") as f:
        found = f.read()
    state = "old" if found == old else "complete" if found == complete else f"TORN ({len(found)} bytes)"
    print(f"{phase} +{delay:.3f} s: {'killed' if hit else 'had ended'}, target {state}")
    if state.startswith("TORN"):
        failures.append(f"{phase} +{delay:.3f} s: the target is neither the old file nor complete")

print(f"killed while reading: {hits['reading']}, while writing: {hits['writing']}")
# The check only means something when the kills hit the process, and some of them its writing.
if hits["writing"] < 3 or hits["reading"] + hits["writing"] < 6:
    failures.append("too few kills hit the running process to show anything")
if failures:
    sys.exit("\n".join(failures))
