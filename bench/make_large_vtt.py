#!/usr/bin/env python3
"""The large files of the WebVTT and code-page benchmarks, from the same 100 000 two-line cues:
a WebVTT file as web players get them (cue identifiers, settings after the times, voice spans,
italics, character references, a NOTE every thousand cues, times without hours below the first
hour) to the first path, and a SubRip file in windows-1250 without a mark (Hungarian letters,
so the code page guess has work to do) to the second."""
import random, sys
random.seed(11)
words = ("alma körte szőlő űrhajó öröm Ádám éjjel tűz hegy víz fut lát csillag a az és hogy nem igen "
         "Őrség tükör fúró ÁRVÍZTŰRŐ árvíztűrő").split()
def vtt_ts(ms):
    if ms < 3600000:
        return "%02d:%02d.%03d" % (ms // 60000, ms // 1000 % 60, ms % 1000)
    return "%02d:%02d:%02d.%03d" % (ms // 3600000, ms // 60000 % 60, ms // 1000 % 60, ms % 1000)
def srt_ts(ms):
    return "%02d:%02d:%02d,%03d" % (ms // 3600000, ms // 60000 % 60, ms // 1000 % 60, ms % 1000)
# No STYLE block: ffmpeg 5.1 reads no cue at all from a file that has one.
vtt = ["WEBVTT - 100 000 cues\r\nKind: captions\r\nLanguage: hu\r\n\r\n"]
srt = []
t = 1000
for i in range(1, 100001):
    l1 = " ".join(random.choice(words) for _ in range(5))
    l2 = " ".join(random.choice(words) for _ in range(4))
    v1, v2 = l1, l2.replace(" a ", " &amp; ", 1)
    s2 = l2.replace(" a ", " & ", 1)
    if i % 5 == 0:
        v1 = "<i>" + v1 + "</i>"
        l1 = "<i>" + l1 + "</i>"
    if i % 7 == 0:
        v1 = "<v Narrátor>" + v1 + "</v>"
    if i % 1000 == 0:
        vtt.append("NOTE chapter %d\r\n\r\n" % (i // 1000))
    settings = " line:85% align:center" if i % 3 == 0 else ""
    vtt.append("%d\r\n%s --> %s%s\r\n%s\r\n%s\r\n\r\n" % (i, vtt_ts(t), vtt_ts(t + 700), settings, v1, v2))
    srt.append("%d\r\n%s --> %s\r\n%s\r\n%s\r\n\r\n" % (i, srt_ts(t), srt_ts(t + 700), l1, s2))
    t += 850
open(sys.argv[1], "wb").write("".join(vtt).encode("utf-8"))
open(sys.argv[2], "wb").write("".join(srt).encode("cp1250"))
