#!/usr/bin/env python3
"""What a build cost, job by job, from Ninja's log: the job-seconds of each kind
(compile, link, data step, the optimised writers' sub-build, other), the
costliest targets and the slowest jobs, and the time the same jobs would take on
N cores (job-seconds / N, never less than the slowest job).

    scripts/couts_construction.py build-froid [--coeurs 2] [--premiers 25]

Read it after a cold build (an empty ccache, or CCACHE_DISABLE=1, and an empty
data store, QUORVEL_CACHE_DONNEES=<empty folder>): a warm build's log holds the
cache's copies, not the work. Ninja keeps the last run of each output; a build
resumed after a failure only logs what it ran. The writers' sub-build has a log
of its own (<build>/ecrivains/.ninja_log), summed apart.
"""
import argparse
import collections
import glob
import os
import re


def travaux(chemin):
    """The jobs of a Ninja log (format 5): (seconds, outputs), one per command."""
    par_commande = {}
    with open(chemin) as f:
        for ligne in f:
            if ligne.startswith("#"):
                continue
            champs = ligne.rstrip("\n").split("\t")
            if len(champs) < 5:
                continue
            debut, fin, _, sortie, empreinte = champs[:5]
            # One command may write several outputs: it is one job.
            cle = (empreinte, debut, fin)
            par_commande.setdefault(cle, []).append(sortie)
    return [((int(fin) - int(debut)) / 1000.0, sorties) for (_, debut, fin), sorties in par_commande.items()]


def sorties_donnees(build):
    """The outputs of the data steps, from their generated step files."""
    sorties = set()
    for etape in glob.glob(os.path.join(build, "donnees", "*.cmake")):
        texte = open(etape, encoding="utf-8").read()
        m = re.search(r"set\(QD_SORTIES\n(.*?)\)", texte, re.S)
        if m:
            for chemin in re.findall(r"\[==\[(.*?)\]==\]", m.group(1)):
                sorties.add(os.path.relpath(chemin, build))
    return sorties


def nature(sorties, donnees):
    s = sorties[0]
    if any(x in donnees for x in sorties):
        return "data step"
    if "ecrivains_optimises" in s:
        return "writers' sub-build"
    if s.endswith((".o", ".gch")):
        return "compile"
    if s.endswith((".so", ".a")) or "/bin/" in s or s.startswith("tests/") or "/" not in s:
        return "link"
    return "other"


def cible(sortie):
    m = re.search(r"CMakeFiles/([^/]+)\.dir/", sortie)
    return m.group(1) if m else sortie


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("build")
    p.add_argument("--coeurs", type=int, default=2)
    p.add_argument("--premiers", type=int, default=25)
    a = p.parse_args()
    donnees = sorties_donnees(a.build)
    jobs = [(t, s, nature(s, donnees)) for t, s in travaux(os.path.join(a.build, ".ninja_log"))]
    par_nature = collections.Counter()
    nombre = collections.Counter()
    par_cible = collections.Counter()
    for t, s, n in jobs:
        par_nature[n] += t
        nombre[n] += 1
        if n == "compile":
            par_cible[cible(s[0])] += t
    total = sum(par_nature.values())
    print(f"{a.build}: {len(jobs)} jobs, {total:.0f} job-seconds")
    for n, t in par_nature.most_common():
        print(f"  {n:20s} {nombre[n]:5d} jobs {t:8.0f} s")
    sous = os.path.join(a.build, "ecrivains", ".ninja_log")
    if os.path.exists(sous):
        t_sous = sum(t for t, _ in travaux(sous))
        print(f"  (inside the writers' sub-build: {t_sous:.0f} job-seconds)")
    plus_long = max((t for t, _, _ in jobs), default=0)
    print(f"on {a.coeurs} cores: at least {max(total / a.coeurs, plus_long) / 60:.1f} min")
    print(f"\ncompile job-seconds by target (first {a.premiers}):")
    for c, t in par_cible.most_common(a.premiers):
        print(f"  {t:7.0f} s  {c}")
    print(f"\nslowest jobs (first {a.premiers}):")
    for t, s, n in sorted(jobs, key=lambda j: -j[0])[: a.premiers]:
        print(f"  {t:7.1f} s  {n:18s} {s[0]}")


if __name__ == "__main__":
    main()
