#!/usr/bin/env python3
"""The large SubRip file of the side-by-side benchmarks: 100 000 two-line cues as UTF-8 with
CR LF, every fifth in italics, Hungarian letters, about 9.5 MB. Writes it without a byte-order
mark to the first path and with one to the second."""
import random, sys
random.seed(7)
words = ("alma körte szőlő űrhajó öröm Ádám éjjel tűz hegy víz fut lát csillag a az és hogy nem igen "
         "Őrség tükör fúró ÁRVÍZTŰRŐ árvíztűrő").split()
def ts(ms):
    return "%02d:%02d:%02d,%03d" % (ms // 3600000, ms // 60000 % 60, ms // 1000 % 60, ms % 1000)
cues = []
t = 1000
for i in range(1, 100001):
    l1 = " ".join(random.choice(words) for _ in range(5))
    l2 = " ".join(random.choice(words) for _ in range(4))
    if i % 5 == 0:
        l1 = "<i>" + l1 + "</i>"
    cues.append("%d\r\n%s --> %s\r\n%s\r\n%s\r\n\r\n" % (i, ts(t), ts(t + 700), l1, l2))
    t += 850
data = "".join(cues).encode("utf-8")
open(sys.argv[1], "wb").write(data)
open(sys.argv[2], "wb").write(b"\xef\xbb\xbf" + data)
