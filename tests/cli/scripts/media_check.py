#!/usr/bin/env python3
"""tivra-cli hash and mediainfo on real media: the hash against an independent computation of the
size-plus-64-KiB-words sum, the library's values against the mediainfo program's, the stream
items, the files that are not videos, and the missing library.

usage: media_check.py TIVRA_CLI MEDIA_DIR SCRATCH_DIR
"""
import json
import os
import shutil
import struct
import subprocess
import sys
import unittest

CLI, MEDIA, SCRATCH = sys.argv[1:4]
del sys.argv[1:4]


def expected_hash(path):
    """The movie hash computed here, apart from the program: file size plus the first and the last
    65 536 bytes as little-endian unsigned 64-bit words, modulo 2**64; None under 65 536 bytes."""
    size = os.path.getsize(path)
    if size < 65536:
        return None
    with open(path, "rb") as f:
        head = f.read(65536)
        f.seek(size - 65536)
        tail = f.read(65536)
    h = size
    for block in (head, tail):
        h += sum(struct.unpack("<8192Q", block))
    return "%016X" % (h & 0xFFFFFFFFFFFFFFFF)


def run(*args, env=None):
    e = dict(os.environ)
    e.update(env or {})
    return subprocess.run([CLI, *args], capture_output=True, text=True, env=e, timeout=120)


def media(name):
    return os.path.join(MEDIA, name)


def mediainfo_program(inform, path):
    return subprocess.run(["mediainfo", "--Inform=" + inform, path], capture_output=True, text=True,
                          timeout=60).stdout.strip()


class Hash(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        os.makedirs(SCRATCH, exist_ok=True)
        cls.files = {}
        for name, data in {
            "zeros_65536.bin": bytes(65536),
            "short_65535.bin": bytes(65535),
            "ones_200000.bin": bytes(range(256)) * 781 + b"\xff" * 64,
        }.items():
            p = os.path.join(SCRATCH, name)
            with open(p, "wb") as f:
                f.write(data)
            cls.files[name] = p

    def test_known_values(self):
        cases = [media("clip.mkv"), media("clip_amp.mkv"), media("not_a_video.avi"),
                 self.files["zeros_65536.bin"], self.files["ones_200000.bin"]]
        for path in cases:
            with self.subTest(path=path):
                r = run("hash", path)
                self.assertEqual(r.returncode, 0, r.stderr)
                self.assertEqual(r.stdout.strip(), expected_hash(path))
        # The one value the hash's definition fixes outright.
        self.assertEqual(run("hash", self.files["zeros_65536.bin"]).stdout.strip(), "0000000000010000")

    def test_refusals(self):
        r = run("hash", self.files["short_65535.bin"])
        self.assertEqual((r.returncode, r.stdout), (1, ""))
        self.assertIn("too small to hash", r.stderr)
        r = run("hash", os.path.join(SCRATCH, "no-such-file.mkv"))
        self.assertEqual(r.returncode, 3)
        self.assertIn("cannot open", r.stderr)
        self.assertEqual(run("hash").returncode, 2)


class MediaInfo(unittest.TestCase):
    def info(self, name, *extra, env=None, rc=0):
        r = run("mediainfo", media(name), *extra, env=env)
        self.assertEqual(r.returncode, rc, r.stderr)
        return json.loads(r.stdout) if rc == 0 else r

    def test_library_values_match_the_mediainfo_program(self):
        o = self.info("clip.mkv")
        self.assertTrue(o["library"])
        self.assertFalse(o["playerCore"])  # the library described the picture: no player core needed
        v = o["videoInfo"]
        path = media("clip.mkv")
        peer = mediainfo_program("Video;%Width%|%Height%|%FrameCount%|%FrameRate%", path).split("|")
        self.assertEqual([str(v["width"]), str(v["height"]), str(v["frameCount"])], peer[:3])
        self.assertEqual(v["frameRateText"], ("%.3f" % float(peer[3])).replace(".", ","))
        general = mediainfo_program("General;%Duration%|%AudioCount%|%TextCount%|%FileSize%", path).split("|")
        self.assertEqual(v["durationMs"], int(general[0].split(".")[0]))
        self.assertEqual(v["duration100ns"], v["durationMs"] * 10000)
        self.assertEqual([v["audioCount"], v["subtitleCount"]], [int(general[1]), int(general[2])])
        self.assertEqual(v["sizeMb"], int(int(general[3]) / 1024 / 1024 * 100) / 100)
        self.assertEqual(v["fileSizeBytes"], os.path.getsize(path))
        self.assertEqual(v["hash"], expected_hash(path))
        self.assertEqual(v["durationText"], "00:00:06,000")
        self.assertEqual([v["frameLengthMs"], v["framesPerMinute"]], [40, 1500])
        self.assertIn("Matroska", o["longReport"])
        self.assertIn("Writing application", o["longReport"])  # the complete report, not the short one

    def test_stream_items_and_track_descriptions(self):
        o = self.info("clip.mkv", "--lang", "en")
        s = o["streams"]
        self.assertEqual(len(s["audio"]), 2)
        self.assertEqual([a["checked"] for a in s["audio"]], [True, False])  # the default track
        self.assertTrue(s["audio"][0]["caption"].startswith("A: ") and s["audio"][0]["caption"].endswith("[default]"))
        self.assertEqual(len(s["subtitles"]), 1)
        sub = s["subtitles"][0]
        track_id = mediainfo_program("Text;%ID%", media("clip.mkv"))
        self.assertEqual(sub["description"], track_id + "#S_TEXT/UTF8#hun")
        self.assertEqual(sub["hint"], track_id + "#S_TEXT/UTF8")
        self.assertTrue(sub["exportable"])
        self.assertFalse(s["noSubtitle"])
        self.assertEqual(sub["caption"], "S: Hungarian [hu] (UTF-8) [default]")
        self.assertEqual(self.info("clip.mkv", "--lang", "hu")["streams"]["subtitles"][0]["caption"],
                         "F: Hungarian [hu] (UTF-8) [default]")
        self.assertTrue(s["video"][0].startswith("V: (H264 "))
        self.assertIn(", 320x240) ", s["video"][0])

    def test_titles_flags_and_ampersands(self):
        s = self.info("clip_amp.mkv")["streams"]
        forced, long_title = s["audio"]
        # A title that is only "Forced" is left out; the flag stays.
        self.assertNotIn("[Forced]", forced["caption"])
        self.assertTrue(forced["caption"].endswith("[forced]"))
        self.assertTrue(forced["checked"])
        self.assertIn("[Director & Writer commentary, recorded in the stu...] ", long_title["caption"])
        self.assertIn("(Signs & Songs)", s["subtitles"][0]["caption"])
        self.assertTrue(s["video"][0].startswith("V: Tom & Jerry (H264 "))

    def test_without_subtitles(self):
        for extra in ([], ["--no-library"]):
            with self.subTest(extra=extra):
                s = self.info("clip_av.mkv", *extra)["streams"]
                self.assertEqual(s["subtitles"], [])
                self.assertTrue(s["noSubtitle"])
                self.assertEqual(len(s["audio"]), 2)

    def test_without_the_library(self):
        missing = {"TIVRA_MEDIAINFO_LIBRARY": os.path.join(SCRATCH, "no-such-dir", "libmediainfo.so.0")}
        for extra, env in (([], missing), (["--no-library"], None)):
            with self.subTest(extra=extra, env=env):
                o = self.info("clip.mkv", *extra, env=env)
                self.assertFalse(o["library"])
                self.assertTrue(o["playerCore"])
                self.assertNotIn("longReport", o)
                v = o["videoInfo"]
                # The player's own values: the same clip, the same numbers.
                self.assertEqual([v["width"], v["height"], v["durationMs"], v["frameRateText"]], [320, 240, 6000, "25,000"])
                self.assertEqual([v["frameCount"], v["audioCount"], v["subtitleCount"]], [150, 2, 1])
                self.assertEqual(v["hash"], expected_hash(media("clip.mkv")))
                self.assertEqual([a["checked"] for a in o["streams"]["audio"]], [True, False])
                self.assertEqual(o["streams"]["subtitles"][0]["caption"], "F: [hun] (subrip) [default]")
        self.assertIn("no-such-dir", self.info("clip.mkv", env=missing)["libraryError"])
        amp = self.info("clip_amp.mkv", "--no-library")["streams"]
        self.assertIn("Director & Writer", amp["audio"][1]["caption"])
        self.assertIn("Signs & Songs", amp["subtitles"][0]["caption"])

    def test_not_videos(self):
        for name in ("not_a_video.avi", "subtitle_only.srt"):
            with self.subTest(name=name):
                r = self.info(name, rc=1)
                self.assertEqual(r.stdout, "")
                self.assertIn("not a video", r.stderr)
        r = run("mediainfo", os.path.join(SCRATCH, "missing.mkv"))
        self.assertEqual(r.returncode, 3)
        self.assertEqual(run("mediainfo", media("clip.mkv"), "--bogus").returncode, 2)


if __name__ == "__main__":
    if not shutil.which("mediainfo"):
        sys.exit("the mediainfo program is needed as the test's peer")
    unittest.main(verbosity=2)
