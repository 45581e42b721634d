#!/usr/bin/env python3
"""Keeps the store of generated data files bounded.

Every build on the machine shares the store (cmake/DonneesEnCache.cmake), and a
changed writer or input adds a new entry beside the old ones, which nothing
takes any more: left alone, the store grows by gigabytes a week. This removes
the entries used longest ago until the store fits its limit, and keeps:
  - every entry a build took or wrote in the last hours (a build running now
    may be copying from it);
  - the newest entries of each step (the same outputs), so that the next build
    of any tree finds its data.
Leftovers of interrupted builds (".tmp-", ".abimee-" folders) go once old.

    elague_donnees.py [--magasin DIR] [--max SIZE] [--garde N] [--recent HOURS] [--essai]

The store is the one the data steps use: $QUORVEL_CACHE_DONNEES, else
$XDG_CACHE_HOME/quorvel/donnees, else ~/.cache/quorvel/donnees ("off": none).
SIZE is a number of bytes with an optional K, M or G; the default is
$QUORVEL_CACHE_DONNEES_MAX, else 4G.
"""

import argparse
import os
import re
import shutil
import sys
import time

ENTREE = re.compile(r'^[0-9a-f]{64}$')
RESTE = re.compile(r'^\.(tmp|abimee|elaguee)-')
UNITES = {'': 1, 'K': 1 << 10, 'M': 1 << 20, 'G': 1 << 30}


def taille(texte):
    m = re.fullmatch(r'\s*([0-9]+(?:\.[0-9]+)?)\s*([KMG]?)i?B?\s*', texte, re.IGNORECASE)
    if not m:
        raise argparse.ArgumentTypeError(f'not a size: {texte!r}')
    return int(float(m.group(1)) * UNITES[m.group(2).upper()])


def magasin_par_defaut():
    env = os.environ
    if env.get('QUORVEL_CACHE_DONNEES'):
        return env['QUORVEL_CACHE_DONNEES']
    if env.get('XDG_CACHE_HOME'):
        return os.path.join(env['XDG_CACHE_HOME'], 'quorvel', 'donnees')
    if env.get('HOME'):
        return os.path.join(env['HOME'], '.cache', 'quorvel', 'donnees')
    return 'off'


class Entree:
    def __init__(self, chemin):
        self.chemin = chemin
        self.nom = os.path.basename(chemin)
        self.fichiers = []      # (inode, size) of each stored file
        self.etape = None       # the outputs it holds: entries of one step share them
        self.usage = 0.0        # when a build last took or wrote it
        try:
            # The step touches the manifest when it takes the entry; an entry
            # whose manifest is missing was never whole, and dates from its folder.
            self.usage = os.stat(os.path.join(chemin, 'manifeste')).st_mtime
        except OSError:
            try:
                self.usage = os.stat(chemin).st_mtime
            except OSError:
                pass
        try:
            with open(os.path.join(chemin, 'cle'), 'rb') as f:
                cle = f.read(1 << 20)
            sorties = tuple(sorted(l for l in cle.split(b'\n') if l.startswith(b'sortie ')))
            if sorties:
                self.etape = sorties
        except OSError:
            pass
        try:
            for nom in os.listdir(chemin):
                try:
                    st = os.lstat(os.path.join(chemin, nom))
                except OSError:
                    continue
                self.fichiers.append(((st.st_dev, st.st_ino), st.st_size))
        except OSError:
            pass


def lis_magasin(magasin):
    entrees, restes = [], []
    for nom in os.listdir(magasin):
        chemin = os.path.join(magasin, nom)
        if not os.path.isdir(chemin) or os.path.islink(chemin):
            continue
        if ENTREE.match(nom):
            entrees.append(Entree(chemin))
        elif RESTE.match(nom):
            restes.append(chemin)
    return entrees, restes


def retire(chemin, magasin):
    # Renamed aside first: a build never finds a half-removed entry under its key.
    cache = os.path.join(magasin, '.elaguee-' + os.path.basename(chemin) + '-' + str(os.getpid()))
    try:
        os.rename(chemin, cache)
    except OSError:
        return False
    shutil.rmtree(cache, ignore_errors=True)
    return True


def elague(magasin, maximum, garde, recent, essai, maintenant=None, sortie=sys.stdout):
    maintenant = time.time() if maintenant is None else maintenant
    entrees, restes = lis_magasin(magasin)

    # Entries of one step that a build linked to each other share their files:
    # a file's bytes count once, and come back when its last entry goes.
    liens = {}
    for e in entrees:
        for inode, octets in e.fichiers:
            liens.setdefault(inode, [octets, 0])[1] += 1
    total = sum(octets for octets, _ in liens.values())
    avant, n_avant = total, len(entrees)

    protegees = set()
    par_etape = {}
    for e in entrees:
        if maintenant - e.usage < recent:
            protegees.add(e.nom)
        if e.etape is not None:
            par_etape.setdefault(e.etape, []).append(e)
    for groupe in par_etape.values():
        groupe.sort(key=lambda e: e.usage, reverse=True)
        protegees.update(e.nom for e in groupe[:garde])

    retirees = 0
    for e in sorted(entrees, key=lambda e: e.usage):
        if total <= maximum:
            break
        if e.nom in protegees:
            continue
        if not essai and not retire(e.chemin, magasin):
            continue
        retirees += 1
        for inode, _ in e.fichiers:
            lien = liens[inode]
            lien[1] -= 1
            if lien[1] == 0:
                total -= lien[0]

    vieux = 0
    for chemin in restes:
        try:
            age = maintenant - os.stat(chemin).st_mtime
        except OSError:
            continue
        if age > 86400:
            vieux += 1
            if not essai:
                shutil.rmtree(chemin, ignore_errors=True)

    verbe = 'would remove' if essai else 'removed'
    print(f'data store {magasin}: {n_avant} entries, {avant / (1 << 30):.2f} GB; {verbe} {retirees} entries '
          f'and {vieux} leftovers, {total / (1 << 30):.2f} GB left (limit {maximum / (1 << 30):.2f} GB)',
          file=sortie)
    return retirees


def main(argv):
    p = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    p.add_argument('--magasin', default=magasin_par_defaut())
    p.add_argument('--max', type=taille, default=None)
    p.add_argument('--garde', type=int, default=2, help='newest entries kept of each step')
    p.add_argument('--recent', type=float, default=6.0, help='hours during which a used entry stays')
    p.add_argument('--essai', action='store_true', help='say what would go, remove nothing')
    a = p.parse_args(argv)
    if a.max is None:
        try:
            a.max = taille(os.environ.get('QUORVEL_CACHE_DONNEES_MAX') or '4G')
        except argparse.ArgumentTypeError as e:
            p.error(str(e))
    if a.magasin.lower() == 'off' or not os.path.isdir(a.magasin):
        return 0
    elague(a.magasin, a.max, max(a.garde, 1), a.recent * 3600, a.essai)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
