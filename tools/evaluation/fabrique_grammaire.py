#!/usr/bin/python3
"""Makes the held-out set of the French grammar (modules/evaluation/grammaire_fr.tsv).

    fabrique_grammaire.py --phrases modules/evaluation/phrases_grammaire_fr.txt \\
        --formes build/lexiques/formes_fr.tsv --sortie modules/evaluation/grammaire_fr.tsv

Each correct sentence of the phrases file is written once as it stands
("correct"), then spoilt once in each family of the grammar where it offers a
place, by a seeded choice among its places, the spoilt word always a form the
lexicon knows (so that spelling says nothing and only grammar can find it):
- accord_groupe_nom: a plural noun after a plural determiner made singular, an
  adjective after its noun given the other number, or a feminine one the
  masculine;
- sujet_verbe: the verb after a subject pronoun, or after a noun phrase opening
  the sentence, given another person or number in the same tense;
- participes: the past participle after "avoir" made the infinitive, or after
  "être" given the other gender;
- homophones: "à" written "a", "où" "ou", "sont" "son", "ont" "on", "est" "et"
  after a subject pronoun, "peut" "peu".
The forms come from the forms table the build writes from Debian's lexicons
(tools/extraction), read here only to know the words' readings.
"""

import argparse
import os
import random
import re
import sys

MOT = re.compile(r"[A-Za-zÀ-ÖØ-öø-ÿœŒ]+(?:-[A-Za-zÀ-ÖØ-öø-ÿœŒ]+)*")
DET_PLURIELS = {"les", "des", "ces", "mes", "tes", "ses", "nos", "vos", "leurs", "aux", "quelques", "plusieurs"}
PRONOMS = {"je": ("1", "sg"), "tu": ("2", "sg"), "il": ("3", "sg"), "elle": ("3", "sg"), "on": ("3", "sg"),
           "nous": ("1", "pl"), "vous": ("2", "pl"), "ils": ("3", "pl"), "elles": ("3", "pl")}
TEMPS = ("ipre", "iimp", "ipsi", "ifut", "cpre")
AVOIR = {"ai", "as", "a", "avons", "avez", "ont"}
ETRE = {"suis", "es", "est", "sommes", "êtes", "sont"}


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
        """The word's readings are all of the category."""
        ls = self.lectures.get(mot, [])
        return ls and all(l[1] == cat for l in ls)

    def places(self, phrase):
        mots = [(m.group(0), m.start(), m.end()) for m in MOT.finditer(phrase)]
        bas = [m[0].lower() for m in mots]
        r = {"accord_groupe_nom": [], "sujet_verbe": [], "participes": [], "homophones": []}

        def suit(i):  # word i follows word i - 1 with one blank between
            return i > 0 and phrase[mots[i - 1][2]:mots[i][1]] == " "

        for i, (mot, debut, fin) in enumerate(mots):
            b = bas[i]
            # A plural noun after a plural determiner.
            if i > 0 and suit(i) and bas[i - 1] in DET_PLURIELS and self.seul(mot, "nom"):
                for lemme, _, traits in self.de(mot, "nom"):
                    genre = traits & {"m", "f", "epi"}
                    if "pl" in traits and (s := self.forme(lemme, "nom", {"sg"} | genre, mot)):
                        r["accord_groupe_nom"].append((debut, fin, s))
                        break
            # An adjective right after a noun: the other number, or the masculine.
            if i > 0 and suit(i) and self.seul(mot, "adj") and self.seul(mots[i - 1][0], "nom"):
                for lemme, _, traits in self.de(mot, "adj"):
                    if "f" in traits and (m := self.forme(lemme, "adj", {"m"} | (traits & {"sg", "pl"}), mot)):
                        r["accord_groupe_nom"].append((debut, fin, m))
                        break
                    autre = {"pl"} if "sg" in traits else {"sg"}
                    if (o := self.forme(lemme, "adj", autre | (traits & {"m", "f", "epi"}), mot)):
                        r["accord_groupe_nom"].append((debut, fin, o))
                        break
            # The verb after its subject pronoun, or after a noun phrase opening the sentence.
            sujet = None
            if i > 0 and suit(i) and bas[i - 1] in PRONOMS:
                sujet = PRONOMS[bas[i - 1]]
            elif i == 2 and suit(1) and suit(2) and bas[0] in DET_PLURIELS and self.seul(mots[1][0], "nom"):
                sujet = ("3", "pl")
            elif (i == 3 and suit(1) and suit(2) and suit(3) and bas[0] in DET_PLURIELS and
                  self.seul(mots[1][0], "nom") and self.seul(mots[2][0], "adj")):
                sujet = ("3", "pl")
            if sujet and not self.de(mot, "aux"):
                for lemme, _, traits in self.de(mot, "verbe"):
                    temps = traits & set(TEMPS)
                    if not temps or sujet[0] not in traits or sujet[1] not in traits:
                        continue
                    autre = {"3", "sg"} if sujet[1] == "pl" else {"3", "pl"}
                    if (v := self.forme(lemme, "verbe", temps | autre, mot)):
                        r["sujet_verbe"].append((debut, fin, v))
                        break
            # The participle after avoir or être.
            if i > 0 and suit(i) and (bas[i - 1] in AVOIR or bas[i - 1] in ETRE):
                for lemme, _, traits in self.de(mot, "verbe"):
                    if "ppa" not in traits:
                        continue
                    if bas[i - 1] in AVOIR and (inf := self.forme(lemme, "verbe", {"inf"}, mot)):
                        r["participes"].append((debut, fin, inf))
                        break
                    if bas[i - 1] in ETRE and "f" in traits:
                        if (m := self.forme(lemme, "verbe", {"ppa", "m"} | (traits & {"sg", "pl"}), mot)):
                            r["participes"].append((debut, fin, m))
                            break
            # Homophones.
            avant = bas[i - 1] if i > 0 and suit(i) else ""
            if b == "à" and i > 0:
                r["homophones"].append((debut, fin, "a"))
            elif b == "où":
                r["homophones"].append((debut, fin, "ou"))
            elif b == "sont" and avant in ("ils", "elles"):
                r["homophones"].append((debut, fin, "son"))
            elif b == "ont" and avant in ("ils", "elles"):
                r["homophones"].append((debut, fin, "on"))
            elif b == "est" and avant in ("il", "elle"):
                r["homophones"].append((debut, fin, "et"))
            elif b == "peut" and avant in ("il", "elle", "on"):
                r["homophones"].append((debut, fin, "peu"))
        return r


def main():
    a = argparse.ArgumentParser()
    a.add_argument("--phrases", required=True)
    a.add_argument("--formes", required=True)
    a.add_argument("--sortie", required=True)
    a.add_argument("--graine", type=int, default=81)
    args = a.parse_args()
    lectures, formes = lis_formes(args.formes)
    fabrique = Fabrique(lectures, formes)
    hasard = random.Random(args.graine)
    lignes = ["# Cases of the French grammar, made by tools/evaluation/fabrique_grammaire.py",
              "# from %s with seed %d (do not edit by hand)." % (os.path.basename(args.phrases), args.graine),
              "# famille<TAB>phrase as typed<TAB>phrase as it should be"]
    compte = {}
    for phrase in open(args.phrases, encoding="utf-8").read().splitlines():
        if not phrase or phrase.startswith("#"):
            continue
        lignes.append("correct\t%s\t%s" % (phrase, phrase))
        for famille, places in fabrique.places(phrase).items():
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
