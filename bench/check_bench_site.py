#!/usr/bin/env python3
"""Writes the link checker benchmark's site and bookmarks.

For HOSTS loopback hosts (127.0.0.1 ...) with PER_HOST pages each: a page of about 16 KB
with a title, keywords and a description; one page in twenty is missing (404) and one in
twenty is moved (301, to a page that exists). Writes:
  DIR/www/p/<n>.html          the pages
  DIR/bookmarks.html          a Netscape bookmark file of every address (COPIES times each,
                              told apart by a query)
  DIR/expected.tsv            address, status, size, title, keywords, description
  DIR/buku.sql                the same addresses as rows of buku's table
"""
import os
import sys

out, hosts, per_host, copies, port = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5])
www = os.path.join(out, "www", "p")
os.makedirs(www, exist_ok=True)

FILLER = ("<p>Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor "
          "incididunt ut labore et dolore magna aliqua.</p>\n")


def page(n):
    title = f"Page {n} of the link checker bench"
    keywords = f"bench, page{n}, links"
    description = f"The description of page {n}"
    head = (f"<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">\n<title>{title}</title>\n"
            f"<meta name=\"keywords\" content=\"{keywords}\">\n"
            f"<meta name=\"description\" content=\"{description}\">\n</head><body>\n")
    body = FILLER * (16000 // len(FILLER))
    return head + body + "</body></html>\n", title, keywords, description


expected = []
for h in range(1, hosts + 1):
    for i in range(per_host):
        n = (h - 1) * per_host + i
        kind = n % 20
        text, title, keywords, description = page(n)
        if kind != 7:  # one in twenty is missing
            with open(os.path.join(www, f"{n}.html"), "w") as f:
                f.write(text)
        host = f"127.0.0.{h}:{port}"
        if kind == 7:
            expected.append((f"http://{host}/p/{n}.html", 404, 0, "", "", ""))
        elif kind == 13:  # one in twenty is moved
            expected.append((f"http://{host}/moved/{n}.html", 301, 0, "", "", ""))
        else:
            expected.append((f"http://{host}/p/{n}.html", 200, len(text), title, keywords, description))

rows = []
for c in range(copies):
    for e in expected:
        url = e[0] if copies == 1 else f"{e[0]}?copy={c}"
        rows.append((url,) + e[1:])

with open(os.path.join(out, "bookmarks.html"), "w") as f:
    f.write("<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<TITLE>Bookmarks</TITLE>\n<H1>Bookmarks</H1>\n<DL><p>\n")
    for r in rows:
        f.write(f'<DT><A HREF="{r[0]}">bench</A>\n')
    f.write("</DL><p>\n")
with open(os.path.join(out, "expected.tsv"), "w") as f:
    for r in rows:
        f.write("\t".join(str(v) for v in r) + "\n")
with open(os.path.join(out, "buku.sql"), "w") as f:
    f.write("BEGIN;\n")
    for i, r in enumerate(rows, 1):
        f.write(f"INSERT INTO bookmarks (id, URL, metadata, tags, desc, flags) VALUES ({i}, '{r[0]}', '', ',', '', 0);\n")
    f.write("COMMIT;\n")
