#!/usr/bin/env python3
"""A search answer of the online subtitle service with 1 000 results, about 700 KB, written by
Python's own XML-RPC writer with the members the editor reads of each result and a few more.

Usage: make_search_answer.py OUT"""
import random
import sys
import xmlrpc.client

random.seed(11)
rows = []
for i in range(1000):
    lang = random.choice(["hun", "eng", "ger", "fre"])
    rows.append({
        "MatchedBy": "moviehash",
        "SubFileName": "Movie.Name.2009.%d.%s.srt" % (i, lang), "IDSubtitle": str(3000 + i), "SubLanguageID": lang,
        "MovieReleaseName": "Movie.Name.2009.720p.BluRay.x264-GROUP", "IDMovieImdb": "1234567",
        "LanguageName": {"hun": "Hungarian", "eng": "English", "ger": "German", "fre": "French"}[lang],
        "ZipDownloadLink": "https://dl.example.org/download/sub/%d" % (3000 + i),
    })
body = xmlrpc.client.dumps(({"status": "200 OK", "data": rows, "seconds": 0.2},), methodresponse=True).encode()
open(sys.argv[1], "wb").write(body)
