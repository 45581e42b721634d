#!/usr/bin/env python3
"""Makes the table of misspellings of the held-out quality set.

    fabrique_fautes.py --langue fr|en --texte <texte.txt> --sortie <fautes.tsv> [--nombre N]

Takes correct words of the running text (lower-case, four letters or more,
letters only: words cut at apostrophes and hyphens) and spoils each in one of
the usual ways of typing:

    inversion   two neighbouring letters swapped     (maison -> miason)
    omission    one letter left out                  (maison -> maion)
    doublement  one letter typed twice               (maison -> maisson)
    erreur      one letter replaced by a vowel or a consonant of the same kind
    voisine     one letter replaced by its neighbour on the language's keyboard
                (AZERTY for French, QWERTY for English)
    accent      an accented letter typed without its accent (French)

A spoilt form is kept only when the language's Hunspell dictionary (Debian's
hunspell-fr-comprehensive or hunspell-en-us, through libhunspell) does not know
it, so that every line is a real misspelling and not another word. The choice
is seeded: the same text gives the same table. Output: a commented header, then
one line per misspelling, "faute<TAB>attendu<TAB>genre", sorted by kind then
by the misspelling.
"""

import argparse
import ctypes
import random
import re
import sys
import unicodedata

DICTIONNAIRES = {
    "fr": "/usr/share/hunspell/fr_FR",
    "en": "/usr/share/hunspell/en_US",
}

AZERTY = ["azertyuiop", "qsdfghjklm", "wxcvbn"]
QWERTY = ["qwertyuiop", "asdfghjkl", "zxcvbnm"]
VOYELLES = "aeiouy"
CONSONNES = "bcdfghjklmnpqrstvwxz"
SANS_ACCENT = {"é": "e", "è": "e", "ê": "e", "ë": "e", "à": "a", "â": "a", "î": "i", "ï": "i",
               "ô": "o", "û": "u", "ù": "u", "ü": "u", "ç": "c"}


def voisines(clavier):
    """The keys beside each letter on the same row and the rows above and below."""
    v = {}
    for r, rangee in enumerate(clavier):
        for c, lettre in enumerate(rangee):
            autour = set()
            for dr in (-1, 0, 1):
                rr = r + dr
                if 0 <= rr < len(clavier):
                    for dc in (-1, 0, 1):
                        cc = c + dc
                        if (dr, dc) != (0, 0) and 0 <= cc < len(clavier[rr]):
                            autour.add(clavier[rr][cc])
            v[lettre] = sorted(autour)
    return v


class Hunspell:
    """The two calls of libhunspell's C interface this script needs."""

    def __init__(self, base):
        self.lib = ctypes.CDLL("libhunspell-1.7.so.0")
        self.lib.Hunspell_create.restype = ctypes.c_void_p
        self.lib.Hunspell_create.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
        self.lib.Hunspell_spell.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
        self.h = self.lib.Hunspell_create((base + ".aff").encode(), (base + ".dic").encode())

    def connait(self, mot):
        return self.lib.Hunspell_spell(self.h, mot.encode("utf-8")) != 0


def fautes_possibles(mot, langue, voisins, alea):
    """Every kind's candidates for one word, as (misspelling, kind)."""
    r = []
    n = len(mot)
    for i in range(n - 1):
        if mot[i] != mot[i + 1]:
            r.append((mot[:i] + mot[i + 1] + mot[i] + mot[i + 2:], "inversion"))
    for i in range(1, n):  # the first letter is seldom left out
        if i > 0 and mot[i] == mot[i - 1]:
            continue
        r.append((mot[:i] + mot[i + 1:], "omission"))
    for i in range(n):
        if mot[i] in CONSONNES and (i + 1 >= n or mot[i + 1] != mot[i]) and (i == 0 or mot[i - 1] != mot[i]):
            r.append((mot[:i + 1] + mot[i] + mot[i + 1:], "doublement"))
    for i in range(1, n):
        famille = VOYELLES if mot[i] in VOYELLES else CONSONNES if mot[i] in CONSONNES else ""
        if famille:
            autre = alea.choice([x for x in famille if x != mot[i]])
            r.append((mot[:i] + autre + mot[i + 1:], "erreur"))
    for i in range(n):
        if mot[i] in voisins:
            r.append((mot[:i] + alea.choice(voisins[mot[i]]) + mot[i + 1:], "voisine"))
    if langue == "fr":
        for i in range(n):
            if mot[i] in SANS_ACCENT:
                r.append((mot[:i] + SANS_ACCENT[mot[i]] + mot[i + 1:], "accent"))
    return r


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--langue", choices=sorted(DICTIONNAIRES), required=True)
    p.add_argument("--texte", required=True)
    p.add_argument("--sortie", required=True)
    p.add_argument("--nombre", type=int, default=300)
    a = p.parse_args()

    hunspell = Hunspell(DICTIONNAIRES[a.langue])
    voisins = voisines(AZERTY if a.langue == "fr" else QWERTY)
    with open(a.texte, encoding="utf-8") as f:
        texte = unicodedata.normalize("NFC", f.read())
    mots = []
    for m in re.findall(r"[^\W\d_]+", texte):
        if len(m) >= 4 and m == m.lower() and m not in mots and hunspell.connait(m):
            mots.append(m)
    connus = set(mots)

    alea = random.Random(52)
    genres = ["inversion", "omission", "doublement", "erreur", "voisine"] + (["accent"] if a.langue == "fr" else [])
    parGenre = {g: [] for g in genres}
    for mot in mots:
        candidats = fautes_possibles(mot, a.langue, voisins, alea)
        alea.shuffle(candidats)
        pris = set()
        for faute, genre in candidats:
            if genre in pris or faute in connus or hunspell.connait(faute):
                continue
            pris.add(genre)
            parGenre[genre].append((faute, mot, genre))
    # An even share of each kind, accents as many as the text gives.
    lignes = []
    part = a.nombre // len(genres)
    for g in genres:
        alea.shuffle(parGenre[g])
        lignes.extend(parGenre[g][:part])
    vues = set()
    uniques = []
    for l in sorted(lignes, key=lambda x: (genres.index(x[2]), x[0])):
        if l[0] not in vues:
            vues.add(l[0])
            uniques.append(l)
    with open(a.sortie, "w", encoding="utf-8") as f:
        f.write("# Misspellings of correct words of %s, made by tools/evaluation/fabrique_fautes.py\n"
                "# (do not edit by hand; run the script again). faute<TAB>attendu<TAB>genre\n"
                % a.texte.split("/")[-1])
        for faute, mot, genre in uniques:
            f.write("%s\t%s\t%s\n" % (faute, mot, genre))
    print("%s: %d fautes" % (a.sortie, len(uniques)), file=sys.stderr)


if __name__ == "__main__":
    main()
