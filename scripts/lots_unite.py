#!/usr/bin/env python3
"""Finds which source files of each library and test program compile together, and
writes cmake/LotsUnite.cmake, from which the build makes their unity batches.

Files define small helpers of the same names (Textes, Lis, kMax...) in their
anonymous namespaces, so two files of one target often cannot share a
translation unit. This tool tries: it cuts the target's files, in their build
order, into runs of up to --taille files and checks each run with the compiler
(-fsyntax-only, the target's own flags; the runs are checked in parallel). When
a run gives an error or a warning, the tool sets aside the file the first
diagnostic names (or, when it is in a header, the last file added) and tries
again. Files set aside are tried again together in the next round; a file no
batch takes compiles alone.

Some files change the files that follow them in a translation unit: a
"using namespace" at file scope, or a macro left defined. Such a file is only
ever placed last in a batch, one per batch. A file that defines a macro before
it includes a header (to configure that header) always compiles alone, since a
file before it may already have read the header.

A new file is in no batch until this tool runs again: it compiles alone, so
adding a file never breaks the build. Run it on a tree configured with
-DQUORVEL_UNITY_BUILD=OFF (in a unity tree the batched files are not in the
compile commands), after adding many files or when a batch stops compiling:

    cmake -S . -B build-lots -G Ninja -DCMAKE_BUILD_TYPE=Debug \\
          -DQUORVEL_SANITIZE=ON -DQUORVEL_UNITY_BUILD=OFF
    scripts/lots_unite.py build-lots                    # every target
    scripts/lots_unite.py build-lots libparlance parlance_corrector_tests

A test file that includes its own moc output ("X.moc") needs its target's moc
run first, or it fails in every batch and stays alone; running the tree's
AUTOMOC steps alone is enough (building the *_autogen targets also builds the
libraries they wait for):

    grep -oE "cmake_autogen [^ ]*AutogenInfo.json Debug" build-lots/build.ninja \\
        | sort -u | xargs -L1 cmake -E

Files that other branches are changing at the same time are best left out until
those branches are merged (a helper one of them adds could clash with another
file of its batch): --hors names them, and they compile alone.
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
SORTIE = os.path.join(RACINE, "cmake", "LotsUnite.cmake")

# The costliest files of the sanitized tree (10 to 35 CPU seconds each alone,
# ccache off, on a loaded machine): each starts a batch, so that two of them
# never share one and no batch keeps the build waiting on it alone
# (scripts/couts_construction.py finds them).
CHEFS_DE_LOT = {
    "LibQuorvel/protocol/Actions.cpp",
    "LibQuorvel/protocol/ClientCorrecteurAsync.cpp",
    "LibQuorvel/protocol/ListeDetections.cpp",
    "LibQuorvel/corrector/CorrecteurAsyncIncremental.cpp",
    "libcorekit/lexicon/AutomateAcycliqueMin.cpp",
}


def coupe(fichiers, taille):
    """Runs of up to taille files in order, a new run at each file of CHEFS_DE_LOT."""
    runs = []
    for f in fichiers:
        if not runs or len(runs[-1]) >= taille or os.path.relpath(f, RACINE) in CHEFS_DE_LOT:
            runs.append([])
        runs[-1].append(f)
    return runs


def bibliotheques(build):
    """The targets the build batches besides the test programs over the shared
    precompiled header (libraries, plug-ins, programs of their own), as it listed
    them at configure time."""
    chemin = os.path.join(build, "bibliotheques_unite.txt")
    if not os.path.exists(chemin):
        return set()
    return {l.strip() for l in open(chemin) if l.strip()}


def commandes(build):
    with open(os.path.join(build, "compile_commands.json")) as f:
        entrees = json.load(f)
    libs = bibliotheques(build)
    cibles = {}
    for e in entrees:
        # The object's folder names the target (the precompiled header's folder,
        # also on the command line, names another target).
        m = re.search(r"-o \S*CMakeFiles/([A-Za-z0-9_]+)\.dir/", e["command"])
        if not m:
            continue
        cible = m.group(1)
        chemin = os.path.abspath(e["file"])
        if not chemin.startswith(RACINE + os.sep) or chemin.startswith(os.path.abspath(build) + os.sep) \
                or "/unite/" in chemin or not chemin.endswith(".cpp"):
            continue
        # The other test programs are those built over the shared precompiled header.
        if cible in libs or (cible.endswith("_tests") and "cmake_pch.hxx" in e["command"]):
            cibles.setdefault(cible, []).append(e)
    return cibles


def drapeaux(entree):
    """The compile command without the launcher, the output, the dependency file and the source."""
    args = shlex.split(entree["command"])
    # The compiler comes after the launcher (cmake -E env ... ccache).
    debut = next(i for i, a in enumerate(args) if re.search(r"(c\+\+|g\+\+|clang\+\+)(-\d+)?$", a)
                 and not a.endswith("ccache"))
    garde = []
    saute = False
    for a in args[debut:]:
        if saute:
            saute = False
            continue
        if a in ("-MT", "-MF", "-o"):
            saute = True
            continue
        if a in ("-MD", "-MMD", "-c") or a == entree["file"]:
            continue
        garde.append(a)
    return garde


_GCC = {}


def est_gcc(compilateur):
    """Whether the compiler is GCC, whatever its name (Debian's c++ is g++)."""
    if compilateur not in _GCC:
        r = subprocess.run([compilateur, "-dM", "-E", "-x", "c++", os.devnull], capture_output=True, text=True)
        macros = r.stdout.split("\n")
        _GCC[compilateur] = any(m.startswith("#define __GNUC__ ") for m in macros) \
            and not any(m.startswith("#define __clang__ ") for m in macros)
    return _GCC[compilateur]


def essaie(entree, fichiers):
    """Compiles the files as one translation unit; returns (ok, first file named by a diagnostic)."""
    with tempfile.NamedTemporaryFile("w", suffix=".cpp", delete=False) as t:
        for f in fichiers:
            t.write('#include "%s"\n' % f)
        nom = t.name
    try:
        # The build gives its batches this flag (a test deriving from a fixture of
        # the anonymous namespace of an included file is no fault here).
        extra = ["-Wno-subobject-linkage"] if est_gcc(drapeaux(entree)[0]) else []
        r = subprocess.run(drapeaux(entree) + extra + ["-fsyntax-only", "-fmax-errors=20", nom],
                           cwd=entree["directory"], capture_output=True, text=True)
    finally:
        os.unlink(nom)
    # A batch must be as clean as its files alone: a warning (a macro
    # redefined, a name shadowed) refuses it too.
    if r.returncode == 0 and "warning:" not in r.stderr:
        return True, None
    for ligne in r.stderr.splitlines():
        m = re.match(r"([^:]+):\d+:\d+: (?:fatal )?(?:error|warning):", ligne)
        if m:
            chemin = os.path.normpath(os.path.join(entree["directory"], m.group(1)))
            return False, chemin if chemin in fichiers else None
    return False, None


def nature(chemin):
    """'seul' for a file that configures a header it includes, 'dernier' for a file
    that reaches the files after it, '' for the others."""
    texte = open(chemin, encoding="utf-8", errors="replace").read()
    definis = set()
    premier_define = None
    dernier_include = None
    for i, l in enumerate(texte.splitlines()):
        # A header, not a file's own table (.inc) that it reads in place.
        if re.match(r'\s*#\s*include\s*(<|"[^"]+\.(h|hpp|hxx)")', l):
            dernier_include = i
        m = re.match(r"\s*#\s*define\s+(\w+)", l)
        if m:
            definis.add(m.group(1))
            if premier_define is None:
                premier_define = i
        m = re.match(r"\s*#\s*undef\s+(\w+)", l)
        if m:
            definis.discard(m.group(1))
    if premier_define is not None and dernier_include is not None and premier_define < dernier_include:
        return "seul"
    if definis or re.search(r"^using\s+namespace\s", texte, re.M):
        return "dernier"
    return ""


def un_lot(entree, lot):
    """Shrinks a run of files until it compiles; returns (batch, files set aside)."""
    lot = list(lot)
    ecartes = []
    while len(lot) > 1:
        ok, fautif = essaie(entree, lot)
        if ok:
            break
        if fautif is None or fautif not in lot:
            fautif = lot[-1]
        lot.remove(fautif)
        ecartes.append(fautif)
    return lot, ecartes


def lots(cible, entrees, taille, pool, bibliotheque):
    par_fichier = {os.path.normpath(e["file"]): e for e in entrees}
    # Files with their own flags (another standard, definitions of their own)
    # never share a translation unit.
    communs = {}
    for f, e in par_fichier.items():
        cle = " ".join(drapeaux(e))
        communs.setdefault(cle, []).append(f)
    majoritaires = set(max(communs.values(), key=len))
    ordre = {f: i for i, f in enumerate(par_fichier)}
    # Test files are each their own program's: what one leaves defined can only
    # break the build of the next, never change a library's behaviour.
    natures = {f: nature(f) if bibliotheque else "" for f in majoritaires}
    restants = [f for f in par_fichier if f in majoritaires and natures[f] == ""]
    derniers = [f for f in par_fichier if f in majoritaires and natures[f] == "dernier"]
    resultat = []
    while len(restants) > 1:
        runs = coupe(restants, taille)
        futurs = [pool.submit(un_lot, par_fichier[r[0]], r) for r in runs]
        ecartes = []
        progres = False
        for fu in futurs:
            lot, e = fu.result()
            if len(lot) > 1:
                resultat.append(lot)
                progres = True
            else:
                e = lot + e
            ecartes.extend(e)
        restants = sorted(ecartes, key=ordre.get)
        if not progres:
            break
    # What the rounds left: one file after another, as long as one takes another.
    isoles = []
    while restants:
        lot, ecartes = un_lot(par_fichier[restants[0]], restants[:taille])
        if len(lot) > 1:
            resultat.append(lot)
            restants = sorted(ecartes + restants[taille:], key=ordre.get)
        else:
            isoles.append(restants[0])
            restants = restants[1:]
    restants = isoles
    # The files that reach their followers go last, one per batch; a batch of
    # one file takes such a file too.
    seuls = [[f] for f in restants]
    candidats = resultat + seuls
    libres = list(range(len(candidats)))
    for f in derniers:
        essais = [(i, pool.submit(essaie, par_fichier[f], candidats[i] + [f])) for i in libres[:4]]
        pris = None
        for i, fu in essais:
            if pris is None and fu.result()[0]:
                pris = i
        if pris is not None:
            candidats[pris] = candidats[pris] + [f]
            libres.remove(pris)
    lots_faits = [l for l in candidats if len(l) > 1]
    lots_faits.sort(key=lambda l: ordre[l[0]])
    return [[os.path.relpath(f, RACINE) for f in lot] for lot in lots_faits], len(par_fichier)


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("build", help="a build folder configured with -DQUORVEL_UNITY_BUILD=OFF")
    p.add_argument("cibles", nargs="*", help="libraries and test programs to redo (default: all)")
    p.add_argument("--taille", type=int, default=0,
                   help="files per batch at most (default: 16 for libraries, 8 for test programs)")
    p.add_argument("--jobs", type=int, default=os.cpu_count())
    p.add_argument("--hors", nargs="*", default=[],
                   help="files (from the checkout's root) left out of every batch")
    a = p.parse_args()
    tous = commandes(a.build)
    hors = {os.path.normpath(os.path.join(RACINE, f)) for f in a.hors}
    for n in tous:
        tous[n] = [e for e in tous[n] if os.path.normpath(os.path.abspath(e["file"])) not in hors]
    if not tous:
        sys.exit("no target in %s: configure it with -DQUORVEL_UNITY_BUILD=OFF" % a.build)
    libs = bibliotheques(a.build)
    choisis = a.cibles or sorted(tous)
    anciens = lire_existants()
    for n in choisis:
        if n not in tous:
            print("%s: not found" % n, flush=True)
    choisis = [n for n in choisis if n in tous]
    # The compiler runs share one pool; each target waits on its own in a thread of its own.
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool, \
            concurrent.futures.ThreadPoolExecutor(max(1, len(choisis))) as cibles:
        # A test program the build lists with the libraries (one built without the
        # shared precompiled header) is still a test program.
        bibli = {n: n in libs and not n.endswith("_tests") for n in choisis}
        futurs = {cibles.submit(lots, n, tous[n], a.taille or (16 if bibli[n] else 8), pool, bibli[n]): n
                  for n in choisis}
        for fu in concurrent.futures.as_completed(futurs):
            n = futurs[fu]
            anciens[n], total = fu.result()
            nb = sum(len(l) for l in anciens[n])
            print("%s: %d files in %d batches, %d alone" % (n, nb, len(anciens[n]), total - nb), flush=True)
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


def ecrire(lots_par_cible):
    with open(SORTIE, "w") as f:
        f.write("# The source files that compile together, by library and test program: each\n"
                "# quoted list is one unity batch (files separated by spaces). Written by\n"
                "# scripts/lots_unite.py; a file in no batch compiles alone.\n")
        for n in sorted(lots_par_cible):
            if not lots_par_cible[n]:
                continue
            f.write("set(QUORVEL_LOTS_%s\n" % n)
            for lot in lots_par_cible[n]:
                f.write('  "%s"\n' % " ".join(lot))
            f.write(")\n")


if __name__ == "__main__":
    sys.exit(main())
