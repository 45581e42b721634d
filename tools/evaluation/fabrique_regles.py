#!/usr/bin/env python3
"""Makes the held-out set of the typography, repeated-word and capital rules.

    fabrique_regles.py --langue fr|en --phrases <phrases.txt> --sortie <regles.tsv>

Reads typographically correct sentences, one a line (non-breaking and thin
spaces where French wants them, typographic apostrophes and quotation marks,
ellipses, ligatures, accented capitals), and writes each of them once as it
stands, then once spoilt for each family of rules where it offers a place:

    espaces       a non-breaking space removed or made an ordinary one, a blank
                  put before a comma or a full stop, the blank after a comma
                  removed, a blank doubled between two words; in English, a
                  blank put before ; : ! ?
    conventions   a typographic apostrophe typed ', quotation marks typed ",
                  an ellipsis typed as three full stops, a ligature typed as
                  two letters, an accented capital typed without its accent
    repetitions   a short common word typed twice
    majuscules    the sentence's first letter in lower case; English "I" as "i"

Output: a commented header, then one line a case,
"famille<TAB>phrase as typed<TAB>phrase as it should be" (famille "correct"
for the sentences as they stand). One fault a spoilt line, so that the
expected detection is where the two sentences differ. The choice of the place
is seeded: the same sentences give the same table.
"""

import argparse
import random
import re
import sys

NBSP = "\u00a0"
FINE = "\u202f"

# Short common words to type twice; none of the doublings the languages allow
# ("nous nous", "that that", "had had").
MOTS_COURANTS = {
    "fr": ["le", "la", "les", "de", "des", "du", "un", "une", "et", "à", "en", "que", "est", "pour", "dans", "il"],
    "en": ["the", "a", "of", "to", "and", "in", "is", "was", "for", "on", "at", "it"],
}

# Capitals the lexicon writes with an accent, and the word they open.
MAJUSCULES_ACCENTUEES = {"É": "E", "Ê": "E", "È": "E"}


def remplace(phrase, debut, fin, texte):
    return phrase[:debut] + texte + phrase[fin:]


def places_espaces(phrase, langue):
    """Each way to spoil the blanks of the sentence, as (kind, start, end, text);
    the other families give theirs the same way."""
    places = []
    if langue == "fr":
        for m in re.finditer("[" + NBSP + FINE + "](?=[;:!?»])", phrase):
            places.append(("sans_insecable", m.start(), m.end(), ""))
            places.append(("espace_ordinaire", m.start(), m.end(), " "))
        for m in re.finditer("(?<=«)" + NBSP, phrase):
            places.append(("sans_insecable", m.start(), m.end(), ""))
    else:
        for m in re.finditer(r"(?<=\w)(?=[;:!?](\s|$))", phrase):
            places.append(("avant_ponctuation", m.start(), m.end(), " "))
    for m in re.finditer(r"(?<=[^\d\s]), (?=\w)", phrase):
        places.append(("apres_virgule", m.start() + 1, m.end(), ""))
    for m in re.finditer(r"(?<=\w)(?=,\s)", phrase):
        places.append(("avant_virgule", m.start(), m.end(), " "))
    fin = re.search(r"(?<=\w)\.$", phrase)
    if fin:
        places.append(("avant_point", fin.start(), fin.start(), " "))
    for m in re.finditer(r"(?<=[a-zà-ÿ]) (?=[a-zà-ÿ])", phrase):
        places.append(("double", m.start(), m.end(), "  "))
    return places


def places_conventions(phrase, langue):
    places = []
    for m in re.finditer("’", phrase):
        places.append(("apostrophe", m.start(), m.end(), "'"))
    if langue == "fr":
        for m in re.finditer("«" + NBSP + "([^»]*?)" + NBSP + "»", phrase):
            places.append(("guillemets", m.start(), m.end(), '"' + m.group(1) + '"'))
    else:
        for m in re.finditer("“([^”]*)”", phrase):
            places.append(("guillemets", m.start(), m.end(), '"' + m.group(1) + '"'))
    for m in re.finditer("…", phrase):
        places.append(("points", m.start(), m.end(), "..."))
    for m in re.finditer("[œæ]", phrase):
        places.append(("ligature", m.start(), m.end(), "oe" if m.group(0) == "œ" else "ae"))
    if langue == "fr":
        for m in re.finditer(r"(?<!\w)[ÉÊÈ](?=\w)", phrase):
            places.append(("accent", m.start(), m.end(), MAJUSCULES_ACCENTUEES[m.group(0)]))
    return places


def places_repetitions(phrase, langue):
    places = []
    for mot in MOTS_COURANTS[langue]:
        for m in re.finditer(r"(?<![\w’'-])" + re.escape(mot) + r"(?= )", phrase):
            places.append(("mot", m.start(), m.end(), mot + " " + mot))
    return places


def places_majuscules(phrase, langue):
    places = []
    if phrase[:1].isupper() and phrase[1:2].isalpha():
        places.append(("debut", 0, 1, phrase[0].lower()))
    if langue == "en":
        for m in re.finditer(r"(?<= )I(?= )", phrase):
            places.append(("pronom", m.start(), m.end(), "i"))
    return places


FAMILLES = [
    ("espaces", places_espaces),
    ("conventions", places_conventions),
    ("repetitions", places_repetitions),
    ("majuscules", places_majuscules),
]


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("--langue", choices=["fr", "en"], required=True)
    p.add_argument("--phrases", required=True)
    p.add_argument("--sortie", required=True)
    p.add_argument("--graine", type=int, default=53)
    a = p.parse_args()
    with open(a.phrases, encoding="utf-8") as f:
        phrases = [l.rstrip("\r\n") for l in f if l.strip()]
    hasard = random.Random(a.graine)
    lignes = []
    for phrase in phrases:
        if "\t" in phrase:
            sys.exit("tabulation dans « %s »" % phrase)
        lignes.append(("correct", phrase, phrase))
        for famille, places in FAMILLES:
            choix = places(phrase, a.langue)
            if not choix:
                continue
            # A kind of fault first, then a place: the kinds with many places
            # (doubled blanks between words) do not crowd out the others.
            genres = sorted({genre for genre, _, _, _ in choix})
            genre = hasard.choice(genres)
            _, debut, fin, texte = hasard.choice(sorted(c for c in choix if c[0] == genre))
            lignes.append((famille, remplace(phrase, debut, fin, texte), phrase))
    with open(a.sortie, "w", encoding="utf-8") as f:
        f.write("# Held-out cases of the typography, repeated-word and capital rules, made by\n")
        f.write("# tools/evaluation/fabrique_regles.py from %s (do not edit by hand).\n" % a.phrases.split("/")[-1])
        f.write("# famille<TAB>phrase as typed<TAB>phrase as it should be\n")
        for l in lignes:
            f.write("\t".join(l) + "\n")


if __name__ == "__main__":
    main()
