#!/usr/bin/env python3
"""tivra-cli settings show / recent against files written here: every position of Settings.ini
decoded, a damaged file reported and left alone, the recent list as stored (letter case kept)."""
import json, os, struct, subprocess, sys, tempfile

cli = sys.argv[1]
failures = []


def run(conf, *args):
    env = dict(os.environ, TIVRA_CONFIG_DIR=conf)
    p = subprocess.run([cli, *args], env=env, capture_output=True)
    return p.returncode, p.stdout.decode("utf-8"), p.stderr.decode("utf-8")


def check(cond, what):
    if not cond:
        failures.append(what)


def record(number, title, folder):
    t, f = title.encode(), folder.encode()
    return struct.pack("<i", number) + bytes([len(t)]) + t.ljust(100, b"\0") + bytes([len(f)]) + f.ljust(200, b"\0") + b"\0\0"


with tempfile.TemporaryDirectory() as conf:
    rc, out, _ = run(conf, "settings", "show")
    check(rc == 0 and json.loads(out)["exists"] is False, "no file: exists false, status 0")

    line1 = list(" " * 38)
    for pos, text in {1: "T", 2: "40", 5: "12", 7: "3", 11: "2", 13: "0200", 21: "1", 23: "0900", 27: "1",
                      29: "1", 32: "2", 34: "1", 36: "3", 38: "1"}.items():
        line1[pos - 1:pos - 1 + len(text)] = text
    ini = os.path.join(conf, "Settings.ini")
    with open(ini, "wb") as f:
        f.write(("".join(line1) + "\r\n$00986A1F\r\n$0080FFF\r\nhun#Hungarian#eng#English\r\n").encode())
    rc, out, _ = run(conf, "settings", "show")
    doc = json.loads(out)
    s = doc["settings"]
    check(rc == 0 and doc["status"] == "read", "good file reads")
    check(s["colouring"] and s["threshold"] == 40 and s["letterSize"] == 12, "positions 1-6")
    check(s["layout"] == "third" and s["autoSaveMinutes"] == 10 and s["subtitlePosition"] == 200, "positions 7-16")
    check(s["switches"]["MIszokoz"] and s["switches"]["MICbki"] and not s["switches"]["MImax2"], "switches")
    check(s["windowWidth"] == 900 and s["clock"] and s["language"] == "en", "positions 23-32")
    check(s["hidePause"] and not s["hideDuration"] and s["charset"] == "EastEurope" and s["mediaInfoExtraOff"], "34-38")
    check(s["background"] == "$00986A1F" and s["letter"] == "$00080FFF", "colours")
    check(s["onlineLanguages"][0] == {"code": "hun", "name": "Hungarian"}, "languages")

    with open(ini, "wb") as f:
        f.write(b"1\r\n2\r\n3\r\n4\r\n5\r\n")
    rc, out, _ = run(conf, "settings", "show")
    check(rc == 1 and json.loads(out)["messagePair"] == 85, "five lines: pair 85, status 1")
    check(os.path.exists(ini), "the CLI never deletes the file")

    rc, out, _ = run(conf, "recent")
    check(rc == 0 and json.loads(out)["recent"] == [], "no Directory.dat: empty list")
    dat = os.path.join(conf, "Directory.dat")
    film = os.path.join(conf, "Film.SRT")
    open(film, "w").close()
    with open(dat, "wb") as f:
        f.write(record(0, "", conf) + record(1, "Film.SRT", conf) + record(2, "gone.srt", "/nowhere"))
    rc, out, _ = run(conf, "recent")
    doc = json.loads(out)
    check(rc == 0 and doc["lastFolder"] == conf, "last folder")
    check([e["title"] for e in doc["recent"]] == ["Film.SRT", "gone.srt"], "titles in order, case kept")
    check(doc["recent"][0]["exists"] and not doc["recent"][1]["exists"], "exists flags")
    with open(dat, "wb") as f:
        f.write(b"\x00" * 100)
    rc, out, err = run(conf, "recent")
    check(rc == 1 and "Directory.dat" in err and os.path.exists(dat), "damaged list reported and kept")
    rc, _, _ = run(conf, "settings", "list")
    check(rc == 2, "usage error")

if failures:
    print("FAILED: " + "; ".join(failures))
    sys.exit(1)
print("ok")
