#!/usr/bin/env python3
"""The SubRip file of the check and list benchmarks: 100 000 cues (UTF-8, CR LF) with problems
built in at fixed intervals, so every check and every list has work in every stretch of the file:
every 7th cue overlaps the one before, every 11th starts where the one before ends, every 13th
lasts 300 ms, every 17th is empty, every 19th has a line of 45 letters, every 23rd has three
lines, every 29th packs 60 letters into 700 ms. Writes it to the path given."""
import random, sys
random.seed(11)
words = ("alma körte szőlő űrhajó öröm Ádám éjjel tűz hegy víz fut lát csillag a az és hogy nem igen "
         "Őrség tükör fúró").split()
def ts(ms):
    return "%02d:%02d:%02d,%03d" % (ms // 3600000, ms // 60000 % 60, ms // 1000 % 60, ms % 1000)
def line(n):
    return " ".join(random.choice(words) for _ in range(n))
out = []
t = 1000
prev_end = 0
for i in range(1, 100001):
    start, length = t, 700
    lines = [line(4), line(3)]
    if i % 7 == 0:
        start = prev_end - 200
    elif i % 11 == 0:
        start = prev_end
    if i % 13 == 0:
        length = 300
    if i % 17 == 0:
        lines = []
    elif i % 19 == 0:
        lines = ["x" * 45, line(3)]
    elif i % 23 == 0:
        lines = [line(3), line(3), line(3)]
    elif i % 29 == 0:
        lines = ["y" * 30, "z" * 30]
    end = start + length
    out.append("%d\r\n%s --> %s\r\n%s\r\n" % (i, ts(start), ts(end), "".join(l + "\r\n" for l in lines)))
    prev_end = end
    t += 850
open(sys.argv[1], "wb").write("".join(out).encode("utf-8"))
