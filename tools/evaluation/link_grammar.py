#!/usr/bin/python3
"""Runs link-grammar (Debian's link-grammar, its link-parser program) over lines, for the English grammar benchmark.

    link_grammar.py < lignes.txt > drapeaux.txt

link-grammar is a yardstick only: it is run, never read nor copied. Each input
line is parsed as one sentence with the English dictionary, without null links
(a word left out of every linkage makes the sentence fail); the output has one
line per input line: 1 when link-parser finds no complete linkage (the
sentence is flagged), 0 when it finds one. link-parser may answer twice, the
second time with costlier linkages: its last answer counts, and a linkage
that every post-processing rule rejects ("0 of 4 random linkages had no P.P.
violations") is none. A line link-parser would take for one of its commands
(starting with "!") is not sent, and gives 0. The exit status is non-zero
when the program cannot be run or its echo of the lines is lost.
"""

import re
import subprocess
import sys

TROUVEES = re.compile(r"^Found (\d+) linkages? \((\d+) of (\d+)")


def main():
    lignes = sys.stdin.read().split("\n")
    if lignes and lignes[-1] == "":
        lignes.pop()
    envoyees = [i for i, l in enumerate(lignes) if l.strip() and not l.lstrip().startswith("!")]
    # Each sentence echoed before its answers keeps them in step.
    entree = "!graphics=0\n!null=0\n!limit=1\n!timeout=10\n!echo=1\n" + "".join(lignes[i].strip() + "\n"
                                                                              for i in envoyees)
    try:
        sortie = subprocess.run(["link-parser", "en"], input=entree.encode("utf-8"), capture_output=True,
                                timeout=3600).stdout.decode("utf-8", "replace")
    except (OSError, subprocess.SubprocessError) as e:
        print("link_grammar: link-parser cannot be run: %s" % e, file=sys.stderr)
        return 2
    drapeaux = ["0"] * len(lignes)
    k = 0
    courante = None
    for ligne in sortie.split("\n"):
        if k < len(envoyees) and ligne == lignes[envoyees[k]].strip():
            courante = envoyees[k]
            k += 1
            continue
        if courante is None:
            continue
        if ligne.startswith("No complete linkages found"):
            drapeaux[courante] = "1"
        elif (m := TROUVEES.match(ligne)):
            drapeaux[courante] = "0" if int(m.group(1)) > 0 and int(m.group(2)) > 0 else "1"
    if k != len(envoyees):
        print("link_grammar: %d sentences echoed of %d" % (k, len(envoyees)), file=sys.stderr)
        return 3
    sys.stdout.write("".join(d + "\n" for d in drapeaux))
    return 0


if __name__ == "__main__":
    sys.exit(main())
