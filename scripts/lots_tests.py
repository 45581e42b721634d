#!/usr/bin/env python3
"""Finds which test files of each test program compile together, and writes
cmake/LotsTests.cmake, from which the build makes the test programs' unity batches.

Test files define small helpers of the same names (Textes, Phrases, C...) in
their anonymous namespaces, so two files of one program often cannot share a
translation unit. This tool tries: it takes up to --taille files in their build
order, checks the batch with the compiler (-fsyntax-only, the program's own
flags), and when the batch fails it sets aside the file the first error names
(or, when the error is in a header, the last file added) and tries again. A file
set aside starts a later batch. A file no batch takes compiles alone.

A new test file is in no batch until this tool runs again: it compiles alone,
so adding a file never breaks the build. Run it after adding many files or when
a batch stops compiling (the build then names the batch file):

    scripts/lots_tests.py build-asan            # every test program
    scripts/lots_tests.py build-asan parlance_corrector_tests
"""
import argparse
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile

RACINE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SORTIE = os.path.join(RACINE, "cmake", "LotsTests.cmake")


def commandes(build):
    with open(os.path.join(build, "compile_commands.json")) as f:
        entrees = json.load(f)
    programmes = {}
    for e in entrees:
        # The object's folder names the program (the precompiled header's folder,
        # also on the command line, names another target).
        m = re.search(r"-o \S*CMakeFiles/([A-Za-z0-9_]+_tests)\.dir/", e["command"])
        # Only the programs built over the shared precompiled header are the
        # build's test programs; the others are left as they are.
        if not m or "cmake_pch.hxx" not in e["command"] or "/unite/" in e["file"] \
                or not os.path.abspath(e["file"]).startswith(RACINE + os.sep) \
                or os.path.abspath(e["file"]).startswith(os.path.abspath(build) + os.sep):
            continue
        programmes.setdefault(m.group(1), []).append(e)
    return programmes


def commande_syntaxe(entree, source):
    args = shlex.split(entree["command"])
    # The compiler comes after the launcher (cmake -E env ... ccache).
    debut = next(i for i, a in enumerate(args) if re.search(r"(c\+\+|g\+\+|clang\+\+)(-\d+)?$", a)
                 and not a.endswith("ccache"))
    args = args[debut:]
    garde = []
    saute = False
    for a in args:
        if saute:
            saute = False
            continue
        if a in ("-MT", "-MF", "-o"):
            saute = True
            continue
        if a in ("-MD", "-MMD", "-c") or a == entree["file"]:
            continue
        garde.append(a)
    return garde + ["-fsyntax-only", "-fmax-errors=20", source]


def essaie(entree, fichiers):
    """Compiles the files as one translation unit; returns (ok, first file named by an error)."""
    with tempfile.NamedTemporaryFile("w", suffix=".cpp", delete=False) as t:
        for f in fichiers:
            t.write('#include "%s"\n' % f)
        nom = t.name
    try:
        r = subprocess.run(commande_syntaxe(entree, nom), cwd=entree["directory"],
                           capture_output=True, text=True)
    finally:
        os.unlink(nom)
    if r.returncode == 0:
        return True, None
    for ligne in r.stderr.splitlines():
        m = re.match(r"([^:]+):\d+:\d+: error:", ligne)
        if m:
            chemin = os.path.normpath(os.path.join(entree["directory"], m.group(1)))
            if chemin in fichiers:
                return False, chemin
            return False, None
    return False, None


def lots(programme, entrees, taille):
    propres = [e for e in entrees]
    par_fichier = {os.path.normpath(e["file"]): e for e in propres}
    restants = list(par_fichier)
    resultat = []
    while restants:
        lot = restants[:taille]
        reste = restants[taille:]
        while len(lot) > 1:
            ok, fautif = essaie(par_fichier[lot[0]], lot)
            if ok:
                break
            if fautif is None or fautif == lot[0]:
                fautif = lot[-1]
            lot.remove(fautif)
            reste.insert(0, fautif)
        if len(lot) == 1 and reste and lot[0] == restants[0] and len(restants) > 1:
            # The first file fits with none of the next ones: it compiles alone.
            pass
        resultat.append(lot)
        # Files set aside keep their order.
        ordre = {f: i for i, f in enumerate(par_fichier)}
        restants = sorted(reste, key=ordre.get)
    return [[os.path.relpath(f, RACINE) for f in lot] for lot in resultat if len(lot) > 1]


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("build", help="a configured build folder (compile_commands.json)")
    p.add_argument("programmes", nargs="*", help="test programs to redo (default: all)")
    p.add_argument("--taille", type=int, default=8, help="files per batch at most")
    p.add_argument("--jobs", type=int, default=os.cpu_count())
    a = p.parse_args()
    tous = commandes(a.build)
    choisis = a.programmes or sorted(tous)
    anciens = lire_existants()
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        futurs = {n: pool.submit(lots, n, tous[n], a.taille) for n in choisis if n in tous}
        for n, f in futurs.items():
            anciens[n] = f.result()
            nb = sum(len(l) for l in anciens[n])
            print("%s: %d files in %d batches, %d alone" % (n, nb, len(anciens[n]), len(tous[n]) - nb),
                  flush=True)
    ecrire(anciens)


def lire_existants():
    lots_lus = {}
    if not os.path.exists(SORTIE):
        return lots_lus
    courant = None
    for ligne in open(SORTIE):
        m = re.match(r"set\(QUORVEL_LOTS_([A-Za-z0-9_]+)$", ligne.strip())
        if m:
            courant = m.group(1)
            lots_lus[courant] = []
        elif courant and ligne.strip().startswith('"'):
            lots_lus[courant].append(ligne.strip().strip('"').split())
        elif ligne.strip() == ")":
            courant = None
    return lots_lus


def ecrire(lots_par_programme):
    with open(SORTIE, "w") as f:
        f.write("# The test files that compile together, by test program: each quoted list is one\n"
                "# unity batch (files separated by spaces). Written by scripts/lots_tests.py;\n"
                "# a file in no batch compiles alone.\n")
        for n in sorted(lots_par_programme):
            if not lots_par_programme[n]:
                continue
            f.write("set(QUORVEL_LOTS_%s\n" % n)
            for lot in lots_par_programme[n]:
                f.write('  "%s"\n' % " ".join(lot))
            f.write(")\n")


if __name__ == "__main__":
    sys.exit(main())
