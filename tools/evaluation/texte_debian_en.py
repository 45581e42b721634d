#!/usr/bin/python3
"""Cuts the English Debian documents into sentences, for the English grammar's false alarms on real text.

    texte_debian_en.py > phrases.txt

Reads the HTML of Debian's English reference (debian-reference-en) and
handbook (debian-handbook, en-US), and the overview manual pages of section 7
(manpages), as scripts/setup.sh installs them; leaves out what is not prose
(program listings, tables of contents) and every sentence with a command, a
file name or an argument in it (left out whole: without them it would read
"the command reads from"); writes one sentence a line, each once.
"""

import glob
import gzip
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from texte_debian_fr import FIN, MOT, TROU, phrases  # noqa: E402

SOURCES = ["/usr/share/debian-reference/*.en.html", "/usr/share/doc/debian-handbook/html/en-US/*.html"]
PAGES = "/usr/share/man/man7/*.7.gz"
# Bold and underlined runs of the formatter's overstrike output: commands,
# options, file names, arguments.
MARQUE = re.compile(r"(?:.\x08.)+")


def prose(p):
    mots = MOT.findall(p)
    return (TROU not in p and len(mots) >= 5 and p[0].isupper() and p[-1] in ".!?" and
            sum(len(m) for m in mots) >= 0.6 * len(p))


def phrases_page(chemin):
    try:
        with gzip.open(chemin, "rb") as f:
            source = f.read()
        rendu = subprocess.run(["groff", "-man", "-Tutf8", "-P-c", "-rLL=20000n", "-rHY=0"], input=source,
                               capture_output=True, timeout=60).stdout.decode("utf-8", "replace")
    except (OSError, subprocess.SubprocessError):
        return
    for ligne in rendu.split("\n"):
        # Paragraphs are indented; headings and the page's header are not.
        if not ligne.startswith("       "):
            continue
        texte = re.sub(r"\s+", " ", MARQUE.sub(TROU, ligne)).strip()
        for p in FIN.split(texte):
            p = p.strip()
            if prose(p):
                yield p


def main():
    vues = set()
    sorties = []
    for motif in SOURCES:
        for chemin in sorted(glob.glob(motif)):
            sorties.extend(phrases(chemin))
    for chemin in sorted(glob.glob(PAGES)):
        sorties.extend(phrases_page(chemin))
    for p in sorties:
        if p in vues:
            continue
        vues.add(p)
        sys.stdout.write(p + "\n")


if __name__ == "__main__":
    main()
