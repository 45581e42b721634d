#!/usr/bin/python3
"""Runs Grammalecte (Debian's python3-grammalecte) over text, for the grammar benchmark.

    grammalecte_grammaire.py < lignes.txt > detections.txt

Grammalecte is a yardstick only: it is run, never read nor copied. Each input
line is checked as one paragraph with its default options; the output has one
line per input line: for each of its detections that is not typography
(blanks, apostrophes, ligatures, capitals, units), "debut fin suggestion"
separated by tabs (debut and fin in UTF-16 units of the line, as the engine
counts; the first suggestion, or nothing), or an empty line.

    grammalecte_grammaire.py --sortes < lignes.txt > sortes.txt

The same lines, each detection written as its kind and rule ("gn:…"), for the
count of the grammar's alarms on real text by kind.
"""

import sys

import grammalecte.grammar_checker

TYPOGRAPHIE = {"apos", "liga", "maj", "typo", "esp", "nbsp", "unit"}


def utf16(ligne, position):
    return position + sum(1 for c in ligne[:position] if ord(c) > 0xFFFF)


def main():
    sortes = "--sortes" in sys.argv[1:]
    verificateur = grammalecte.grammar_checker.GrammarChecker("fr")
    sortie = []
    for ligne in sys.stdin.read().split("\n"):
        erreurs, _ = verificateur.getParagraphErrors(ligne) if ligne else ([], [])
        champs = []
        for e in erreurs:
            if e.get("sType", "") in TYPOGRAPHIE or e.get("sRuleId", "") == "doublon":
                continue
            if sortes:
                champs.append("%s:%s" % (e.get("sType", ""), e.get("sRuleId", "")))
                continue
            suggestions = e.get("aSuggestions") or [""]
            champs += [str(utf16(ligne, e["nStart"])), str(utf16(ligne, e["nEnd"])),
                       suggestions[0].replace("\t", " ")]
        sortie.append("\t".join(champs))
    sys.stdout.write("\n".join(sortie) + "\n")


if __name__ == "__main__":
    main()
