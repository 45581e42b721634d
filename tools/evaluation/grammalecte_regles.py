#!/usr/bin/python3
"""Runs Grammalecte (Debian's python3-grammalecte) over text, for the rules benchmark.

    grammalecte_regles.py < lignes.txt > detections.txt

Grammalecte is a yardstick only: it is run, never read nor copied. Each input
line is checked as one paragraph with its default options; the output has one
line per input line, the detections that fall in the families of the
module's rules, "famille debut fin" separated by tabs (debut and fin in UTF-16
units of the line, as the engine counts), or an empty line. Its detections of
other kinds (grammar, conjugation...) are left out: the module's rules do not
look for them. The time spent checking, loading aside, goes to the standard
error as "secondes <t>" on the wall clock and "secondes_cpu <t>" on the
process's CPU clock (which other programs loading the machine leave out).
"""

import sys
import time

import grammalecte.grammar_checker


def famille(erreur):
    """The family of the module's rules a detection falls in, or None."""
    genre = erreur.get("sType", "")
    regle = erreur.get("sRuleId", "")
    if regle == "doublon":
        return "repetitions"
    if genre in ("apos", "liga"):
        return "conventions"
    if genre == "maj":
        return "conventions" if "accent" in regle else "majuscules"
    if genre == "typo":
        for mot in ("guillemet", "apostrophe", "suspension", "ligature"):
            if mot in regle:
                return "conventions"
        return "espaces"
    if genre in ("esp", "nbsp", "unit"):
        return "espaces"
    return None


def utf16(ligne, position):
    return position + sum(1 for c in ligne[:position] if ord(c) > 0xFFFF)


def main():
    verificateur = grammalecte.grammar_checker.GrammarChecker("fr")
    sortie = []
    duree = 0.0
    duree_cpu = 0.0
    for ligne in sys.stdin.read().split("\n"):
        debut = time.perf_counter()
        debut_cpu = time.process_time()
        erreurs, _ = verificateur.getParagraphErrors(ligne) if ligne else ([], [])
        duree_cpu += time.process_time() - debut_cpu
        duree += time.perf_counter() - debut
        champs = []
        for e in erreurs:
            f = famille(e)
            if f is not None:
                champs.append("%s\t%d\t%d" % (f, utf16(ligne, e["nStart"]), utf16(ligne, e["nEnd"])))
        sortie.append("\t".join(champs))
    sys.stdout.write("\n".join(sortie) + "\n")
    sys.stderr.write("secondes %f\nsecondes_cpu %f\n" % (duree, duree_cpu))


if __name__ == "__main__":
    main()
