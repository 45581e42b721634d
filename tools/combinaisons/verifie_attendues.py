#!/usr/bin/env python3
"""Checks that the extracted co-occurrences hold the expected collocations.

verifie_attendues.py COOCCURRENCES ATTENDUES [--part 0.8]

ATTENDUES holds one collocation a line: base lemma, collocate lemma and,
optionally, the preposition between them, separated by tabs ('#' starts a
comment). A collocation is found when a pair of the extraction has the two
lemmas (in either order, with the preposition when one is given) and at least
one citation with its source. Prints the ones missing and exits 1 when fewer
than the part asked are found.
"""
import argparse
import sys


def lis_paires(chemin):
    paires = {}
    courante = None
    sources = []
    with open(chemin, encoding="utf-8") as f:
        for ligne in f:
            champs = ligne.rstrip("\n").split("\t")
            if champs[0] == "S":
                sources.append(champs[1:])
            elif champs[0] == "P":
                courante = (champs[4], champs[7], champs[8])
                paires.setdefault(courante, 0)
            elif champs[0] == "C" and courante is not None:
                source = int(champs[1])
                if 0 <= source < len(sources) and sources[source][0]:
                    paires[courante] += 1
    return paires


def main():
    p = argparse.ArgumentParser()
    p.add_argument("cooccurrences")
    p.add_argument("attendues")
    p.add_argument("--part", type=float, default=0.8)
    a = p.parse_args()
    paires = lis_paires(a.cooccurrences)
    attendues = []
    with open(a.attendues, encoding="utf-8") as f:
        for ligne in f:
            ligne = ligne.split("#", 1)[0].rstrip("\n")
            if ligne.strip():
                attendues.append(ligne.split("\t"))
    trouvees = 0
    for att in attendues:
        base, colloc = att[0], att[1]
        prep = att[2] if len(att) > 2 else None
        ok = any(n > 0 and {b, c} == {base, colloc} and (prep is None or p_ == prep)
                 for (b, c, p_), n in paires.items())
        if ok:
            trouvees += 1
        else:
            print("absente :", " ".join(att))
    print(f"trouvées : {trouvees} sur {len(attendues)}")
    return 0 if attendues and trouvees >= a.part * len(attendues) else 1


if __name__ == "__main__":
    sys.exit(main())
