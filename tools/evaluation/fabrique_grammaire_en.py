#!/usr/bin/python3
"""Makes the held-out set of the English grammar (modules/evaluation/grammaire_en.tsv).

    fabrique_grammaire_en.py --phrases modules/evaluation/phrases_grammaire_en.txt \\
        --formes build/lexiques/formes_en.tsv --sortie modules/evaluation/grammaire_en.tsv

Each correct sentence of the phrases file is written once as it stands
("correct"), then spoilt once in each family of the grammar where it offers a
place, by a seeded choice among its places, the spoilt word always a form the
lexicon knows (so that spelling says nothing and only grammar can find it):
- a_an: "a" written "an" and "an" written "a";
- nombre_determinant: this/these and that/those swapped before a noun, or the
  noun after these, those, many, several given the singular, after this,
  each, every the plural;
- sujet_verbe: the present verb after a subject pronoun or after a noun
  phrase opening the sentence given the other number, "doesn't"/"don't",
  "was"/"were", "has"/"have" swapped after a pronoun;
- modaux: "have" after could, should, would, must, might written "of", the
  verb after "did" given its past, after "to" its irregular past;
- confusions: its/it's, your/you're, their/there/they're, then/than, too/to,
  lose/loose, affect/effect, whose/who's written one for the other;
- repetitions: a word English never doubles (is, the, a, to, of...) doubled.
A "^" written before a word of the phrases file marks it as a verb that
agrees with its subject, for subjects the script cannot find itself (compound
subjects, relative clauses, phrases between subject and verb, inverted
questions, "there is"): the mark is taken out of the sentence, and the verb
becomes one more place of sujet_verbe, given the other number.
The forms come from the forms table the build writes from Debian's lexicons
(tools/extraction), read here only to know the words' readings.
"""

import argparse
import os
import random
import re
import sys

MOT = re.compile(r"[A-Za-z]+(?:'[A-Za-z]+)?")
PRONOMS_SG3 = {"he", "she", "it"}
PRONOMS_AUTRES = {"i", "you", "we", "they"}
DET_PL = {"these", "those", "many", "several"}
DET_SG = {"this", "each", "every"}
MODAUX = {"could", "should", "would", "must", "might"}
# The forms of "do" that open a question before its subject.
FORMES_DE_DO = {"do", "does", "did", "don't", "doesn't", "didn't"}
ECHANGES_SV = {"doesn't": "don't", "don't": "doesn't", "was": "were", "were": "was", "has": "have", "have": "has",
               "is": "are", "are": "is"}
# Modal verbs take no -s: "he cans" is no form.
MODAUX_TOUS = {"can", "could", "will", "would", "shall", "should", "may", "might", "must"}
CONFUSIONS = {"its": "it's", "it's": "its", "your": "you're", "you're": "your", "their": "there",
              "there": "their", "they're": "their", "than": "then", "then": "than", "too": "to",
              "lose": "loose", "loose": "lose", "affect": "effect", "effect": "affect", "whose": "who's",
              "who's": "whose"}
AVANT_TO = {"want", "wants", "wanted", "need", "needs", "needed", "have", "has", "had", "going", "decided",
            "tried", "like", "likes", "used", "able", "hoped", "plans", "planned", "forgot", "promised"}
# The other number of a marked verb that the forms table cannot give.
AUTRE_NOMBRE = {"is": "are", "are": "is", "was": "were", "were": "was", "has": "have", "have": "has",
                "does": "do", "do": "does", "doesn't": "don't", "don't": "doesn't", "isn't": "aren't",
                "aren't": "isn't", "wasn't": "weren't", "weren't": "wasn't", "hasn't": "haven't",
                "haven't": "hasn't"}
JAMAIS_DOUBLES = {"is", "the", "a", "an", "to", "of", "and", "was", "in", "on", "are", "at", "for", "with"}


def lis_formes(chemin):
    lectures, formes = {}, {}
    with open(chemin, encoding="utf-8") as f:
        for ligne in f:
            champs = ligne.rstrip("\n").split("\t")
            if len(champs) < 5 or champs[4] != "*":
                continue
            forme, lemme, cat, traits = champs[0], champs[1], champs[2], set(champs[3].split())
            lectures.setdefault(forme, []).append((lemme, cat, traits))
            formes.setdefault((lemme, cat), []).append((forme, traits))
    return lectures, formes


class Fabrique:
    def __init__(self, lectures, formes):
        self.lectures, self.formes = lectures, formes

    def de(self, mot, cat):
        return [l for l in self.lectures.get(mot, []) if l[1] == cat]

    def forme(self, lemme, cat, voulus, sauf):
        """The one form of the lemma with every feature wanted, other than sauf."""
        trouvees = sorted({f for f, t in self.formes.get((lemme, cat), []) if voulus <= t and f != sauf})
        return trouvees[0] if len(trouvees) == 1 else None

    def seul(self, mot, cat):
        ls = self.lectures.get(mot, [])
        return bool(ls) and all(l[1] == cat for l in ls)

    def nom(self, mot, nombre):
        """The word as a noun of that number, and only a noun or a verb."""
        ls = self.lectures.get(mot, [])
        return (any(l[1] == "nom" and nombre in l[2] for l in ls) and
                all(l[1] in ("nom", "verbe") for l in ls))

    def autre_nombre(self, mot, nombre, autre):
        for lemme, _, traits in self.de(mot, "nom"):
            if nombre in traits and (o := self.forme(lemme, "nom", {autre}, mot)):
                return o
        return None

    def verbe_autre_nombre(self, mot):
        """The marked verb given the other number: the bare form for the third
        person singular, and the other way round."""
        b = mot.lower()
        if b in AUTRE_NOMBRE:
            return AUTRE_NOMBRE[b]
        for lemme, _, traits in self.de(b, "verbe"):
            if {"ipre", "3", "sg"} <= traits:
                if (v := self.forme(lemme, "verbe", {"inf"}, b)):
                    return v
            elif {"ipre"} <= traits or "inf" in traits:
                if (v := self.forme(lemme, "verbe", {"ipre", "3", "sg"}, b)):
                    return v
        return None

    def places(self, phrase, marques=()):
        mots = [(m.group(0), m.start(), m.end()) for m in MOT.finditer(phrase)]
        bas = [m[0].lower() for m in mots]
        r = {"a_an": [], "nombre_determinant": [], "sujet_verbe": [], "modaux": [], "confusions": [],
             "repetitions": []}

        def suit(i):  # word i follows word i - 1 with one blank between
            return 0 < i < len(mots) and phrase[mots[i - 1][2]:mots[i][1]] == " "

        for i, (mot, debut, fin) in enumerate(mots):
            b = bas[i]
            avant = bas[i - 1] if suit(i) else ""
            apres = bas[i + 1] if suit(i + 1) else ""
            if b in ("a", "an") and apres:
                r["a_an"].append((debut, fin, "an" if b == "a" else "a"))
            # Determiner and noun number.
            if b in ("this", "these", "that", "those") and apres:
                nombre = "sg" if b in ("this", "that") else "pl"
                if (self.nom(apres, nombre) if b in ("this", "these") else self.seul(apres, "nom")):
                    r["nombre_determinant"].append(
                        (debut, fin, {"this": "these", "these": "this", "that": "those", "those": "that"}[b]))
            if avant in DET_PL and self.nom(mot, "pl") and (o := self.autre_nombre(mot, "pl", "sg")):
                r["nombre_determinant"].append((debut, fin, o))
            if avant in DET_SG and self.nom(mot, "sg") and (o := self.autre_nombre(mot, "sg", "pl")):
                r["nombre_determinant"].append((debut, fin, o))
            # Subject and verb.
            sujet = None
            if avant in PRONOMS_SG3:
                sujet = "sg"
            elif avant in PRONOMS_AUTRES:
                sujet = "pl"
            elif i == 2 and suit(1) and bas[0] == "the" and self.seul(mots[1][0], "nom"):
                sujet = "sg" if self.de(mots[1][0], "nom")[0][2] >= {"sg"} else "pl"
            if sujet and avant and b in ECHANGES_SV and (avant in PRONOMS_SG3 or avant in PRONOMS_AUTRES):
                if not (b in ("was", "were", "is", "are") and avant in ("i", "you")):
                    r["sujet_verbe"].append((debut, fin, ECHANGES_SV[b]))
            elif sujet and b not in ECHANGES_SV and b not in MODAUX_TOUS:
                for lemme, _, traits in self.de(mot, "verbe"):
                    if lemme == "be":
                        break
                    if sujet == "sg" and {"ipre", "3", "sg"} <= traits:
                        if (v := self.forme(lemme, "verbe", {"inf"}, mot)):
                            r["sujet_verbe"].append((debut, fin, v))
                            break
                    if sujet == "pl" and {"ipre"} <= traits and "3" not in traits and lemme != "be":
                        if (v := self.forme(lemme, "verbe", {"ipre", "3", "sg"}, mot)):
                            r["sujet_verbe"].append((debut, fin, v))
                            break
            if debut in marques and not any(p[0] == debut for p in r["sujet_verbe"]):
                if not (o := self.verbe_autre_nombre(mot)):
                    raise SystemExit("no other number for the marked verb %r in: %s" % (mot, phrase))
                r["sujet_verbe"].append((debut, fin, o))
            # After a question's "do" and its pronoun ("Did you see"), the
            # spoilt verb keeps its subject's agreement and loses the form
            # the auxiliary wants: a verb form.
            if avant in PRONOMS_SG3 | PRONOMS_AUTRES and i >= 2 and suit(i - 1) and bas[i - 2] in FORMES_DE_DO:
                r["modaux"] += [p for p in r["sujet_verbe"] if p[0] == debut]
                r["sujet_verbe"] = [p for p in r["sujet_verbe"] if p[0] != debut]
            # Modal and auxiliary forms.
            if b == "have" and avant in MODAUX:
                r["modaux"].append((debut, fin, "of"))
            if avant in ("did", "to") and self.de(mot, "verbe") and not self.de(mot, "adj"):
                for lemme, _, traits in self.de(mot, "verbe"):
                    if "inf" in traits and (p := self.forme(lemme, "verbe", {"ipsi"}, mot)):
                        # After "to", an irregular past only, and the word a
                        # verb for sure (to + noun is common).
                        if avant == "did" or (not p.endswith("ed") and (not self.de(mot, "nom") or
                                                                         (i > 1 and bas[i - 2] in AVANT_TO))):
                            r["modaux"].append((debut, fin, p))
                        break
            # Confusions by context.
            if b in CONFUSIONS and (apres or b in ("it's", "you're", "they're")):
                r["confusions"].append((debut, fin, CONFUSIONS[b]))
            # Repeated words.
            if b in JAMAIS_DOUBLES and i > 0:
                r["repetitions"].append((debut, fin, mot + " " + mot))
        return r


def main():
    a = argparse.ArgumentParser()
    a.add_argument("--phrases", required=True)
    a.add_argument("--formes", required=True)
    a.add_argument("--sortie", required=True)
    a.add_argument("--graine", type=int, default=83)
    args = a.parse_args()
    lectures, formes = lis_formes(args.formes)
    fabrique = Fabrique(lectures, formes)
    hasard = random.Random(args.graine)
    lignes = ["# Cases of the English grammar, made by tools/evaluation/fabrique_grammaire_en.py",
              "# from %s with seed %d (do not edit by hand)." % (os.path.basename(args.phrases), args.graine),
              "# famille<TAB>phrase as typed<TAB>phrase as it should be"]
    compte = {}
    for phrase in open(args.phrases, encoding="utf-8").read().splitlines():
        if not phrase or phrase.startswith("#"):
            continue
        marques = []
        while "^" in phrase:
            marques.append(phrase.index("^"))
            phrase = phrase.replace("^", "", 1)
        debuts = {m.start() for m in MOT.finditer(phrase)}
        if any(m not in debuts for m in marques) or len(set(marques)) != len(marques):
            raise SystemExit("a mark before no word, or twice, in: %s" % phrase)
        lignes.append("correct\t%s\t%s" % (phrase, phrase))
        for famille, places in fabrique.places(phrase, marques).items():
            if not places:
                continue
            debut, fin, faute = hasard.choice(places)
            if phrase[debut:fin][0].isupper():
                faute = faute[0].upper() + faute[1:]
            lignes.append("%s\t%s\t%s" % (famille, phrase[:debut] + faute + phrase[fin:], phrase))
            compte[famille] = compte.get(famille, 0) + 1
    with open(args.sortie, "w", encoding="utf-8") as f:
        f.write("\n".join(lignes) + "\n")
    for famille in sorted(compte):
        print("%s: %d" % (famille, compte[famille]), file=sys.stderr)


if __name__ == "__main__":
    main()
