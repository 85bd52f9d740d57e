#!/usr/bin/env python3
"""A stand-in for the online subtitle service on 127.0.0.1, over HTTPS with a certificate made
for the occasion. It answers LogIn, SearchSubtitles and LogOut as the service does and serves the
ZIP files of its results, among them hostile ones (names that leave the folder, a ZIP bomb, a ZIP
cut short). The first path segment picks a misbehaving log-in: /refuse, /garbage, /slow, /deep;
/big answers every search with the subtitle given by --big.

Usage: online_server.py WORKDIR [--big SRT]   prints "PORT <n>" once it listens.
"""
import http.server
import io
import os
import ssl
import stat
import subprocess
import sys
import threading
import time
import xmlrpc.client
import zipfile

SRT = "1\r\n00:00:01,000 --> 00:00:02,000\r\nHello\r\n\r\n2\r\n00:00:03,000 --> 00:00:04,000\r\nWorld\r\n"


def zip_of(entries):
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, "w", zipfile.ZIP_DEFLATED) as z:
        for name, data in entries:
            if isinstance(data, tuple):  # ("symlink", target)
                info = zipfile.ZipInfo(name)
                info.create_system = 3
                info.external_attr = (stat.S_IFLNK | 0o777) << 16
                z.writestr(info, data[1])
            else:
                z.writestr(name, data)
    return buf.getvalue()


def bomb():
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, "w", zipfile.ZIP_DEFLATED) as z:
        with z.open("movie.srt", "w", force_zip64=True) as f:
            block = b"\0" * (1 << 20)
            for _ in range(300):
                f.write(block)
    return buf.getvalue()


def build_zips(big):
    good = zip_of([("movie.srt", SRT), ("readme.txt", "from the test service")])
    zips = {
        "good": good,
        "other": zip_of([("a.srt", SRT), ("sub/b.srt", SRT), ("notes/", "")]),
        "traversal": zip_of([("../escape.srt", SRT)]),
        "absolute": zip_of([("/tmp/tivra-absolute.srt", SRT)]),
        "backslash": zip_of([("..\\escape.srt", SRT)]),
        "symlink": zip_of([("link.srt", ("symlink", "/etc/passwd"))]),
        "badname": zip_of([("../../evil.srt", SRT)]),
        "bomb": bomb,  # made when first asked for: it takes a while
        "truncated": good[: len(good) // 2],
    }
    if big:
        with open(big, "rb") as f:
            zips["big"] = zip_of([("big.srt", f.read())])
    return zips


def result(n, lang, name, link, sub_id=None, language=None):
    return {
        "MatchedBy": "moviehash",
        "IDSubMovieFile": str(100 + n),
        "MovieHash": "x",
        "SubFileName": name,
        "IDSubtitle": sub_id if sub_id is not None else str(9000 + n),
        "SubLanguageID": lang,
        "MovieReleaseName": "Release %d" % n,
        "IDMovieImdb": str(500 + n),
        "LanguageName": language or {"hun": "Hungarian", "eng": "English"}.get(lang, lang),
        "ZipDownloadLink": link,
    }


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def send(self, body, ctype="text/xml"):
        self.send_response(200)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def base(self):
        return "https://127.0.0.1:%d" % self.server.server_address[1]

    def do_GET(self):
        key = self.path.rsplit("/", 1)[-1]
        if self.path.startswith("/zip/") and key in self.server.zips:
            if callable(self.server.zips[key]):
                self.server.zips[key] = self.server.zips[key]()
            self.send(self.server.zips[key], "application/zip")
        else:
            self.send_error(404)

    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", "0")))
        with open(os.path.join(self.server.workdir, "requests.log"), "ab") as log:
            log.write(self.path.encode() + b"\n" + self.headers.get("User-Agent", "").encode() + b"\n" + body + b"\n")
        mode = self.path.strip("/").split("/")[0] if self.path.count("/") > 1 else ""
        params, method = xmlrpc.client.loads(body)
        if method == "LogIn":
            if mode == "refuse":
                answer = {"token": "", "status": "401 Unauthorized", "seconds": 0.1}
            elif mode == "garbage":
                return self.send(b"<html><body>Service unavailable</body></html>")
            elif mode == "deep":
                return self.send(b"<?xml version='1.0'?><methodResponse><params><param>" + b"<value><array><data>" * 5000)
            elif mode == "slow":
                time.sleep(3)
                answer = {"token": "t", "status": "200 OK", "seconds": 0.1}
            else:
                answer = {"token": "tok<&>en", "status": "200 OK", "seconds": 0.004}
            return self.send(xmlrpc.client.dumps((answer,), methodresponse=True).encode())
        if method == "SearchSubtitles":
            query = params[1][0]
            return self.send(xmlrpc.client.dumps(({"status": "200 OK", "data": self.results(query, mode)},),
                                                 methodresponse=True).encode())
        if method == "LogOut":
            return self.send(xmlrpc.client.dumps(({"status": "200 OK"},), methodresponse=True).encode())
        self.send(xmlrpc.client.dumps(xmlrpc.client.Fault(1, "unknown method")).encode())

    def results(self, query, mode):
        b = self.base() + "/zip/"
        h = query["moviehash"]
        if mode == "big":  # the large subtitle, whatever the video
            return [result(1, "hun", "big.srt", b + "big")]
        if h == "0000000000000000":
            return False
        if h == "1000000000000000":  # the hostile list
            return [
                result(1, "hun", "../../evil.srt", b + "badname"),
                result(2, "hun", "x.srt", b + "good", sub_id="../../up"),
                result(3, "hun", "movie.srt", "file:///etc/passwd"),
                result(4, "hun", "y.srt", b + "traversal"),
                result(5, "hun", "y.srt", b + "absolute"),
                result(6, "hun", "y.srt", b + "backslash"),
                result(7, "hun", "y.srt", b + "symlink"),
                result(8, "hun", "movie.srt", b + "bomb"),
                result(9, "hun", "movie.srt", b + "truncated"),
            ]
        if h == "2000000000000000":
            return [result(1, "hun", "big.srt", b + "big")]
        if h == "3000000000000000":  # a thousand results
            return [result(i, "hun" if i % 2 else "eng", "movie %d.srt" % i, b + "good") for i in range(1000)]
        langs = query["sublanguageid"].split(",")
        rows = [result(1, "hun", "movie.srt", b + "good"),
                result(2, "eng", "movie.srt", b.replace("https:", "http:") + "good"),
                result(3, "hun", "other.srt", b + "other"),
                result(4, "ger", "movie.srt", b + "good")]
        return [r for r in rows if r["SubLanguageID"] in langs]


def main():
    workdir = sys.argv[1]
    big = sys.argv[sys.argv.index("--big") + 1] if "--big" in sys.argv else None
    cert, key = os.path.join(workdir, "cert.pem"), os.path.join(workdir, "key.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert,
                    "-days", "1", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"],
                   check=True, capture_output=True)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    server.workdir = workdir
    server.zips = build_zips(big)
    ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    ctx.load_cert_chain(cert, key)
    server.socket = ctx.wrap_socket(server.socket, server_side=True)
    print("PORT %d" % server.server_address[1], flush=True)
    # Ends with its parent: the test closes our standard input when it is done.
    threading.Thread(target=server.serve_forever, daemon=True).start()
    sys.stdin.read()


if __name__ == "__main__":
    main()
