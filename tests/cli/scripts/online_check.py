#!/usr/bin/env python3
"""tivra-cli online search/download against the local HTTPS stand-in of the service, and
tivra-cli associate in a temporary home checked with xdg-mime.

Usage: online_check.py TIVRA_CLI SERVER_SCRIPT WORK
"""
import json
import os
import shutil
import subprocess
import sys

cli, server_script, work = sys.argv[1:4]
shutil.rmtree(work, ignore_errors=True)
os.makedirs(work)
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what, file=sys.stderr)


def run(*args, env=None):
    p = subprocess.run([cli, *args], capture_output=True, text=True, env=env, timeout=120)
    try:
        out = json.loads(p.stdout) if p.stdout.strip() else {}
    except ValueError:
        out = {"unparsed": p.stdout}
    return p.returncode, out, p.stderr


server_dir = os.path.join(work, "server")
os.makedirs(server_dir)
server = subprocess.Popen([sys.executable, server_script, server_dir], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
try:
    port = int(server.stdout.readline().split()[1])
    endpoint = "https://127.0.0.1:%d/xml-rpc" % port
    ca = os.path.join(server_dir, "cert.pem")
    video = os.path.join(work, "film.avi")
    with open(video, "wb") as f:
        f.write(os.urandom(300 * 1024))

    rc, out, err = run("online", "search", video, "--endpoint", endpoint, "--ca", ca, "--langs", "hun,eng")
    check(rc == 0, "search exit %d %s" % (rc, err))
    rows = out.get("list", [])
    check([(r["row"], r["Language2"], r["checked"]) for r in rows] == [(1, "hun", True), (2, "eng", False), (3, "hun", True)],
          "search rows %r" % rows)

    dest = os.path.join(work, "dest")
    os.makedirs(dest)
    rc, out, err = run("online", "download", video, "--endpoint", endpoint, "--ca", ca, "--rows", "1,3", "--dir", dest,
                       "--lang", "en")
    check(rc == 0, "download exit %d %s %r" % (rc, err, out))
    check(out.get("subtitle") == os.path.join(dest, "movie.srt"), "downloaded subtitle %r" % out)
    check(out.get("message", [])[-2:] == ["Selected/Dowloaded files: 2/2", "The destination directory: " + dest + "/"],
          "download message %r" % out.get("message"))
    check(os.path.isfile(os.path.join(dest, "9003", "sub", "b.srt")), "unpacked folder of row 3")
    rc, info, err = run("info", os.path.join(dest, "movie.srt"))
    check(rc == 0 and info.get("rows") == 2, "the downloaded subtitle reads: %d %r" % (rc, info))
    rc, out, err = run("online", "download", video, "--endpoint", endpoint, "--ca", ca, "--rows", "1", "--dir", dest)
    check(rc == 0 and out.get("subtitle") == os.path.join(dest, "movie(1).srt"), "second download %d %r" % (rc, out))

    rc, out, err = run("online", "download", video, "--endpoint", endpoint, "--ca", ca, "--rows", "1", "--dir",
                       os.path.join(work, "missing"), "--lang", "en")
    check(rc == 4 and out["message"][0].startswith("The destination directory does not exist:"), "missing folder %d %r" % (rc, out))

    # The test certificate not trusted: the log-in is refused, nothing found.
    rc, out, err = run("online", "search", video, "--endpoint", endpoint, "--lang", "en")
    check(rc == 3 and out.get("message", [""])[0] == "Access denied to 127.0.0.1!", "untrusted certificate %d %r" % (rc, out))
    rc, out, err = run("online", "search", video, "--endpoint", endpoint.replace("https:", "http:"), "--lang", "en")
    check(rc == 3 and out.get("warning") == "The connection is not encrypted (http)!", "plain http %d %r" % (rc, out))
    rc, out, err = run("online", "search", video, "--endpoint", "ftp://127.0.0.1/x")
    check(rc == 2, "ftp endpoint is a usage error: %d" % rc)
    rc, out, err = run("online", "download", video, "--endpoint", endpoint, "--ca", ca, "--rows", "0", "--dir", dest)
    check(rc == 2, "row 0 is a usage error: %d" % rc)
finally:
    server.stdin.close()
    server.wait(timeout=10)

# Association in a home of its own.
home = os.path.join(work, "home")
env = dict(os.environ, HOME=home, XDG_DATA_HOME=os.path.join(home, "data"), XDG_CONFIG_HOME=os.path.join(home, "config"),
           XDG_CONFIG_DIRS=os.path.join(home, "etc"), XDG_DATA_DIRS=os.path.join(work, "system"))
# The system's MIME database but none of its applications, so nothing installed on the machine
# answers for the user's choice.
os.makedirs(os.path.join(work, "system"))
os.symlink("/usr/share/mime", os.path.join(work, "system", "mime"))
env.pop("XDG_CURRENT_DESKTOP", None)
program = os.path.join(work, "my apps", "tivra")
os.makedirs(os.path.dirname(program))
with open(program, "w") as f:
    f.write("#!/bin/sh\n")
os.chmod(program, 0o755)


def xdg_default(mime):
    return subprocess.run(["xdg-mime", "query", "default", mime], capture_output=True, text=True, env=env).stdout.strip()


rc, out, err = run("associate", "--register", "srt", ".ass", "--program", program, env=env)
check(rc == 0, "associate --register exit %d %s" % (rc, err))
check(xdg_default("application/x-subrip") == "tivra.desktop" and xdg_default("text/x-ssa") == "tivra.desktop",
      "xdg-mime after register")
rc, out, err = run("associate", "--status", env=env)
check([(e["extension"], e["associated"]) for e in out.get("list", [])] ==
      [(".srt", True), (".sub", False), (".ssa", True), (".ass", True)], "status %r" % out)
rc, out, err = run("associate", "--unregister", env=env)
check(rc == 0 and xdg_default("application/x-subrip") == "", "unregister %d %r" % (rc, out))
check(not os.path.exists(os.path.join(home, "data", "applications", "tivra.desktop")), "desktop entry removed")
shutil.rmtree(os.path.join(home, "config"))
with open(os.path.join(home, "config"), "w") as f:  # the config folder is a file: nothing can be written
    f.write("x")
rc, out, err = run("associate", "--register", ".srt", "--program", program, "--lang", "en", env=env)
check(rc == 4 and "The association failed" in " ".join(out.get("message", [])), "failed write %d %r" % (rc, out))
rc, out, err = run("associate", "--register", ".vtt", env=env)
check(rc == 2, "unknown extension %d" % rc)

sys.exit(1 if failures else 0)
