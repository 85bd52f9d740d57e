#!/usr/bin/env python3
"""Stands in for mkvextract in the tests: `--ui-language en_US tracks FILE ID:OUT`. What it does is
chosen by FAKE_MKVEXTRACT_MODE:
  ok      print progress and write a small SubRip file to OUT
  slow    the same in ten steps of FAKE_MKVEXTRACT_STEP seconds (default 0.3)
  fail    print an error, write nothing, exit 2
  nofile  print progress to 100%, write nothing, exit 0
  partial write half a file, then fail with exit 2
Its arguments are written one a line to FAKE_MKVEXTRACT_LOG when that is set."""
import os, sys, time

args = sys.argv[1:]
log = os.environ.get("FAKE_MKVEXTRACT_LOG")
if log:
    with open(log, "w", encoding="utf-8") as f:
        f.write("\n".join(args) + "\n")
mode = os.environ.get("FAKE_MKVEXTRACT_MODE", "ok")
step = float(os.environ.get("FAKE_MKVEXTRACT_STEP", "0.3"))
out = args[-1].split(":", 1)[1]
CUES = "1\r\n00:00:01,000 --> 00:00:02,000\r\nFake cue\r\n\r\n"

def progress(p):
    sys.stdout.write("Progress: %d%%\r" % p)
    sys.stdout.flush()

print("Extracting track with the CodecID 'S_TEXT/UTF8' to the file '%s'." % out, flush=True)
if mode == "fail":
    print("Error: the fake extractor was told to fail.", flush=True)
    sys.exit(2)
if mode == "partial":
    with open(out, "w") as f:
        f.write(CUES[:20])
    print("Error: write error.", flush=True)
    sys.exit(2)
steps = 10 if mode == "slow" else 1
for i in range(steps + 1):
    progress(i * 100 // steps)
    if mode == "slow" and i < steps:
        time.sleep(step)
sys.stdout.write("\n")
if mode != "nofile":
    with open(out, "w", encoding="utf-8") as f:
        f.write(CUES)
sys.exit(0)
