#!/usr/bin/python3
"""Cuts the French Debian documents into sentences, for the grammar's false alarms on real text.

    texte_debian_fr.py [--francais] > phrases.txt

Reads the HTML of Debian's French reference (debian-reference-fr), FAQ
(debian-faq-fr) and handbook (debian-handbook, fr-FR) as installed by
scripts/setup.sh, leaves out what is not prose (program listings, commands,
file names, tables of contents), and writes one sentence a line, each once.
With --francais, only the sentences where French function words outnumber
English ones: the handbook leaves some passages untranslated, which the
engine's language identification would send to English.
"""

import argparse
import glob
import html.parser
import re
import sys

SOURCES = ["/usr/share/debian-reference/*.fr.html",
           "/usr/share/doc/debian/FAQ/fr/*.fr.html",
           "/usr/share/doc/debian-handbook/html/fr-FR/*.html"]

# What is not prose: listings, scripts, the navigation around; and inside a
# sentence commands, code and file names, whose sentence is left out whole
# (without them it would read "l'exécution de « » démarre").
HORS_TEXTE = {"pre", "script", "style", "head", "title", "nav", "table"}
DANS_LA_PHRASE = {"code", "tt", "kbd", "samp", "var", "filename", "command", "option", "replaceable", "userinput"}
TROU = "\x00"
BLOCS = {"p", "div", "li", "dd", "dt", "td", "th", "h1", "h2", "h3", "h4", "h5", "h6", "br", "tr", "blockquote",
         "section", "ul", "ol", "dl", "caption"}
MOTS_FR = {"le", "la", "les", "des", "du", "un", "une", "et", "est", "sont", "dans", "pour", "que", "qui", "sur",
           "avec", "pas", "ce", "cette", "il", "vous", "nous", "au", "aux", "se", "son", "ses", "leur", "par"}
MOTS_EN = {"the", "and", "is", "are", "of", "to", "in", "for", "that", "with", "this", "it", "you", "on", "by",
           "be", "an", "as", "from", "not", "can", "or", "which", "your"}
FIN = re.compile(r"(?<=[.!?…])\s+(?=[«\"(]?[A-ZÀ-ÖØ-Þ])")
MOT = re.compile(r"[A-Za-zÀ-ÖØ-öø-ÿœŒ]+")


class Texte(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.hors = 0
        self.blocs = [[]]

    def handle_starttag(self, tag, attrs):
        if tag in DANS_LA_PHRASE:
            self.blocs[-1].append(TROU)
            self.hors += 1
        elif tag in HORS_TEXTE:
            self.hors += 1
        elif tag in BLOCS:
            self.blocs.append([])

    def handle_endtag(self, tag):
        if tag in HORS_TEXTE or tag in DANS_LA_PHRASE:
            self.hors = max(0, self.hors - 1)
        elif tag in BLOCS:
            self.blocs.append([])

    def handle_data(self, data):
        if self.hors == 0:
            self.blocs[-1].append(data)


def phrases(chemin):
    t = Texte()
    with open(chemin, encoding="utf-8", errors="replace") as f:
        t.feed(f.read())
    for bloc in t.blocs:
        texte = re.sub(r"\s+", " ", "".join(bloc)).strip()
        for p in FIN.split(texte):
            p = p.strip()
            mots = MOT.findall(p)
            # A sentence: a capital first, its end mark last, five words at
            # least, and letters for most of it.
            if (TROU in p or len(mots) < 5 or not p[0].isupper() or p[-1] not in ".!?…" or
                    sum(len(m) for m in mots) < 0.6 * len(p)):
                continue
            yield p


def francais(p):
    mots = [m.lower() for m in MOT.findall(p)]
    return sum(m in MOTS_FR for m in mots) > sum(m in MOTS_EN for m in mots)


def main():
    a = argparse.ArgumentParser()
    a.add_argument("--francais", action="store_true")
    args = a.parse_args()
    vues = set()
    for motif in SOURCES:
        for chemin in sorted(glob.glob(motif)):
            for p in phrases(chemin):
                if p in vues or (args.francais and not francais(p)):
                    continue
                vues.add(p)
                sys.stdout.write(p + "\n")


if __name__ == "__main__":
    main()
