#!/usr/bin/env python3
"""Checks the declared layers of the code base (cmake/couches.txt).

Reads only the `#include "..."` lines of the sources. Fails when
  - a deliverable's file includes a header of a deliverable it is not declared
    to use (its tests may use a few more, declared apart);
  - a file of libparlance or of the program (Quorvel) includes a header of a
    folder declared above its own, unless that arrow is in the deliverable's
    list of exceptions ([exceptions] for libparlance, [Quorvel_exceptions]);
  - an exception is no longer needed (the list only shrinks), or a folder of
    sources is not declared (a folder may be declared before it exists).
A deliverable may include one folder of another it is not declared to use when
[livrables_exceptions] lists it as "deliverable -> folder/: reason".
The tests of a layered deliverable are not layered: they drive the real
program and its libraries, whatever folder they reach.
Prints each layered deliverable's upward arrows and its circles either way.

Usage: verifie_couches.py [checkout]   (default: the checkout holding this script)
"""

import collections
import os
import re
import sys

EXTENSIONS = ('.h', '.hpp', '.cpp', '.inl', '.cc')
# Folders of the checkout that hold build scripts, not a deliverable.
HORS_LIVRABLES = {'cmake', 'scripts', 'Testing'}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def lis_declarations(chemin):
    sections = collections.defaultdict(list)
    section = None
    with open(chemin, encoding='utf-8') as f:
        for no, ligne in enumerate(f, 1):
            ligne = ligne.split('#', 1)[0].rstrip()
            if not ligne.strip():
                continue
            m = re.fullmatch(r'\[(\w+)\]', ligne.strip())
            if m:
                section = m.group(1)
                continue
            if section is None:
                sys.exit(f'{chemin}:{no}: line outside a section')
            sections[section].append((no, ligne.strip()))
    return sections


def lis_liens(lignes):
    liens = {}
    for no, ligne in lignes:
        nom, _, reste = ligne.partition(':')
        liens[nom.strip()] = set(reste.split())
    return liens


def lis_exceptions(lignes, declarations):
    exceptions = {}
    for no, ligne in lignes:
        m = re.fullmatch(r'([\w-]+)\s*->\s*([\w-]+)\s*:\s*(.+)', ligne)
        if not m:
            sys.exit(f'{declarations}:{no}: an exception reads "folder -> folder: reason"')
        exceptions[(m.group(1), m.group(2))] = no
    return exceptions


def sources(racine, livrable):
    base = os.path.join(racine, livrable)
    for dossier, sous, fichiers in os.walk(base):
        sous[:] = sorted(s for s in sous if not s.startswith(('build', '.')) and s != 'Testing')
        for f in sorted(fichiers):
            if f.endswith(EXTENSIONS):
                yield os.path.join(dossier, f)


def circles(noeuds, arcs):
    """The strongly connected groups of more than one folder (Tarjan)."""
    suivants = collections.defaultdict(set)
    for a, b in arcs:
        suivants[a].add(b)
    index, bas, pile, dans, groupes, compteur = {}, {}, [], set(), [], [0]

    def visite(v):
        index[v] = bas[v] = compteur[0]
        compteur[0] += 1
        pile.append(v)
        dans.add(v)
        for w in sorted(suivants[v]):
            if w not in index:
                visite(w)
                bas[v] = min(bas[v], bas[w])
            elif w in dans:
                bas[v] = min(bas[v], index[w])
        if bas[v] == index[v]:
            groupe = []
            while True:
                w = pile.pop()
                dans.discard(w)
                groupe.append(w)
                if w == v:
                    break
            if len(groupe) > 1:
                groupes.append(sorted(groupe))

    for n in noeuds:
        if n not in index:
            visite(n)
    return groupes


# The deliverables whose folders are layered, with the section of their
# exceptions; libparlance's is always required, the program's once it exists.
EN_COUCHES = (('libparlance', 'exceptions'), ('Quorvel', 'Quorvel_exceptions'))


def main():
    if len(sys.argv) > 1 and sys.argv[1] in ('-h', '--help'):
        print(__doc__.strip())
        return 0
    racine = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..'))
    declarations = os.path.join(racine, 'cmake', 'couches.txt')
    sections = lis_declarations(declarations)
    requises = ['livrables'] + [nom for nom, _ in EN_COUCHES
                                if nom == 'libparlance' or os.path.isdir(os.path.join(racine, nom))]
    for nom in requises:
        if not sections.get(nom):
            sys.exit(f'{declarations}: the section [{nom}] is missing or empty')
    produits = lis_liens(sections['livrables'])
    tests = lis_liens(sections['tests'])
    # For each layered deliverable: its folders' ranks, its exceptions, its arrows.
    couches = {}
    for nom, section_exceptions in EN_COUCHES:
        if not sections.get(nom):
            continue
        dossiers = [l for _, l in sections[nom]]
        couches[nom] = {'dossiers': dossiers, 'rang': {d: i for i, d in enumerate(dossiers)},
                        'exceptions': lis_exceptions(sections.get(section_exceptions, []), declarations),
                        'arcs': collections.Counter()}

    # Folders of other deliverables that one deliverable may include.
    dossiers_permis = {}
    for no, ligne in sections.get('livrables_exceptions', []):
        m = re.fullmatch(r'([\w-]+)\s*->\s*(\S+/)\s*:\s*(.+)', ligne)
        if not m:
            sys.exit(f'{declarations}:{no}: an exception reads "deliverable -> folder/: reason"')
        dossiers_permis[(m.group(1), m.group(2))] = [no, 0]

    erreurs = []
    for nom in sorted(os.listdir(racine)):
        if nom in produits or nom in HORS_LIVRABLES or nom.startswith(('.', 'build')):
            continue
        if os.path.isdir(os.path.join(racine, nom)) and next(sources(racine, nom), None):
            erreurs.append(f'{nom}/: a folder of sources that cmake/couches.txt does not declare')
    for livrable in produits:
        if not os.path.isdir(os.path.join(racine, livrable)):
            continue
        couche = couches.get(livrable)
        for chemin in sources(racine, livrable):
            relatif = os.path.relpath(chemin, racine)
            parties = relatif.split(os.sep)
            est_test = 'tests' in parties[1:-1]
            permis = produits[livrable] | (tests.get(livrable, set()) if est_test else set())
            dossier = parties[1] if couche is not None and len(parties) > 2 and not est_test else None
            if dossier is not None and dossier not in couche['rang']:
                erreurs.append(f'{relatif}: the folder {livrable}/{dossier} is not declared in cmake/couches.txt')
                dossier = None
            with open(chemin, encoding='utf-8', errors='replace') as f:
                for no, ligne in enumerate(f, 1):
                    m = INCLUDE.match(ligne)
                    if not m:
                        continue
                    inclus = m.group(1).split('/')
                    cible = inclus[0]
                    if cible == livrable:
                        rang = couche['rang'] if couche is not None else {}
                        if dossier is not None and len(inclus) > 2 and inclus[1] in rang and inclus[1] != dossier:
                            couche['arcs'][(dossier, inclus[1])] += 1
                            if rang[inclus[1]] > rang[dossier] and (dossier, inclus[1]) not in couche['exceptions']:
                                erreurs.append(f'{relatif}:{no}: {livrable}/{dossier} includes {m.group(1)}, '
                                               f'of the higher folder {inclus[1]}')
                        continue
                    if cible in produits and cible not in permis:
                        permis_dossier = [v for (l, d), v in dossiers_permis.items()
                                          if l == livrable and m.group(1).startswith(d)]
                        if permis_dossier:
                            permis_dossier[0][1] += 1
                            continue
                        genre = 'its tests' if est_test else 'its product code'
                        erreurs.append(f'{relatif}:{no}: {livrable} ({genre}) may not include {m.group(1)}')

    for (livrable, dossier), (no, usages) in sorted(dossiers_permis.items(), key=lambda x: x[1][0]):
        if usages == 0:
            erreurs.append(f'cmake/couches.txt:{no}: the exception {livrable} -> {dossier} is no longer needed: '
                           'remove it')

    for livrable, couche in couches.items():
        rang, arcs, exceptions = couche['rang'], couche['arcs'], couche['exceptions']
        montantes = sorted(((a, b) for a, b in arcs if rang[b] > rang[a]), key=lambda x: (rang[x[0]], rang[x[1]]))
        for (a, b), no in sorted(exceptions.items(), key=lambda x: x[1]):
            if arcs[(a, b)] == 0 or a not in rang or b not in rang or rang[b] < rang[a]:
                erreurs.append(f'cmake/couches.txt:{no}: the exception {a} -> {b} is no longer needed: remove it')
        print(f'{livrable}: {len(rang)} folders, {len(arcs)} arrows between them, {len(montantes)} upward:')
        for a, b in montantes:
            print(f'  {a} -> {b} ({arcs[(a, b)]} includes)')
        groupes = circles(couche['dossiers'], [x for x in arcs if arcs[x]])
        print(f'circles: {len(groupes)}')
        for g in groupes:
            print('  ' + ' '.join(g))
    if erreurs:
        print(f'layers: {len(erreurs)} problem(s)')
        for e in erreurs:
            print('  ' + e)
        return 1
    print('layers: ok')
    return 0


if __name__ == '__main__':
    sys.exit(main())
