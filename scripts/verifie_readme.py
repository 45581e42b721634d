#!/usr/bin/env python3
"""Keeps the README and the pages of docs/ true to the checkout.

Fails when
  - the README is longer than its limit (a newcomer reads it in five minutes);
  - a command it or a page of docs/ names (scripts/<name>.sh or .py) is missing,
    is a shell script without its execute bit, or its --help does not end with
    status 0 and some text within the time limit, run from an empty folder;
  - a relative link of those files, or of the folders' READMEs the README
    links to, names a file or folder that does not exist,
    or a heading that its page does not have;
  - a page of docs/ is missing from the index docs/README.md, or the README
    does not link to that index.

Usage: verifie_readme.py [--delai SECONDS] [--lignes N] [checkout]
(default: the checkout holding this script)
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile

# A command is a script at the top of scripts/; the tests under scripts/tests/
# are not commands a reader runs.
COMMANDE = re.compile(r'(?<![\w/.-])(?:\./)?(scripts/[A-Za-z0-9_.-]+\.(?:sh|py))(?![\w/-]|\.\w)')
# Inline links and reference definitions; images too, by the same rule.
LIEN = re.compile(r'\]\(\s*<?([^)\s>]+)>?(?:\s+"[^"]*")?\s*\)')
DEFINITION = re.compile(r'^\s{0,3}\[[^\]]+\]:\s*<?(\S+?)>?(?:\s|$)', re.M)


def lis(chemin):
    # Damaged bytes must not hide the rest of the page from the checks.
    with open(chemin, encoding='utf-8', errors='replace') as f:
        return f.read()


def liens(texte):
    """(file, heading) of each link that stays in the checkout; file is '' for
    a heading of the same page, heading '' when the link names none."""
    for m in list(LIEN.finditer(texte)) + list(DEFINITION.finditer(texte)):
        cible = m.group(1)
        if re.match(r'^[a-zA-Z][a-zA-Z0-9+.-]*:', cible):
            continue
        fichier, _, titre = cible.partition('#')
        yield fichier.split('?', 1)[0], titre


def cibles_locales(texte):
    for fichier, _ in liens(texte):
        if fichier:
            yield fichier


def ancres(texte):
    # The anchors a Markdown renderer gives the headings: lower case, spaces as
    # hyphens, punctuation dropped, a repeated heading numbered.
    vues = {}
    resultat = set()
    hors_code = re.sub(r'^```.*?^```', '', texte, flags=re.M | re.S)
    for m in re.finditer(r'^#{1,6}\s+(.+?)\s*#*\s*$', hors_code, re.M):
        ancre = re.sub(r'[^\w\- ]', '', m.group(1).strip().lower()).replace(' ', '-')
        n = vues.get(ancre, 0)
        vues[ancre] = n + 1
        resultat.add(ancre if n == 0 else f'{ancre}-{n}')
    return resultat


def verifie_aide(racine, commande, delai):
    chemin = os.path.join(racine, commande)
    if not os.path.isfile(chemin):
        return f'{commande}: named but missing'
    if commande.endswith('.py'):
        appel = [sys.executable, chemin, '--help']
    else:
        if not os.stat(chemin).st_mode & 0o111:
            return f'{commande}: not executable'
        appel = [chemin, '--help']
    with tempfile.TemporaryDirectory(prefix='aide-') as vide:
        try:
            fini = subprocess.run(appel, cwd=vide, stdin=subprocess.DEVNULL, capture_output=True, timeout=delai)
        except subprocess.TimeoutExpired:
            return f'{commande} --help: still running after {delai} s'
        except OSError as e:
            return f'{commande} --help: cannot run ({e})'
    if fini.returncode != 0:
        return f'{commande} --help: ended with {fini.returncode}: {fini.stderr.decode(errors="replace").strip()[:300]}'
    if not fini.stdout.strip():
        return f'{commande} --help: printed nothing'
    return None


def main():
    p = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    p.add_argument('--delai', type=float, default=60, help='seconds each --help may take')
    p.add_argument('--lignes', type=int, default=200, help='longest README, in lines')
    p.add_argument('racine', nargs='?', default=os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
    args = p.parse_args()
    racine = os.path.abspath(args.racine)

    erreurs = []
    readme = os.path.join(racine, 'README.md')
    if not os.path.isfile(readme):
        print('README.md: missing')
        return 1
    index = os.path.join(racine, 'docs', 'README.md')
    pages = [readme]
    dossier_docs = os.path.join(racine, 'docs')
    pages_docs = []
    if os.path.isdir(dossier_docs):
        pages_docs = sorted(os.path.join(dossier_docs, n) for n in os.listdir(dossier_docs) if n.endswith('.md'))
    pages += pages_docs

    texte_readme = lis(readme)
    # The folders' own READMEs the README leads to are read by the same rules:
    # they are the second step from the README to the code.
    for cible in cibles_locales(texte_readme):
        chemin = os.path.normpath(os.path.join(racine, cible))
        if os.path.isdir(chemin):
            chemin = os.path.join(chemin, 'README.md')
        if (os.path.basename(chemin) == 'README.md' and os.path.isfile(chemin) and chemin not in pages
                and os.path.dirname(chemin) != os.path.normpath(dossier_docs)):
            pages.append(chemin)
    nb_lignes = texte_readme.count('\n') + (0 if texte_readme.endswith('\n') or not texte_readme else 1)
    if nb_lignes > args.lignes:
        erreurs.append(f'README.md: {nb_lignes} lines, more than {args.lignes}: move the details into docs/')

    commandes = {}
    for page in pages:
        texte = lis(page)
        nom_page = os.path.relpath(page, racine)
        for m in COMMANDE.finditer(texte):
            commandes.setdefault(m.group(1), nom_page)
        for fichier, titre in liens(texte):
            chemin = os.path.normpath(os.path.join(os.path.dirname(page), fichier)) if fichier else page
            if not os.path.exists(chemin):
                erreurs.append(f'{nom_page}: the link "{fichier}" leads nowhere')
            elif titre and chemin.endswith('.md') and os.path.isfile(chemin) and titre not in ancres(lis(chemin)):
                erreurs.append(f'{nom_page}: the link "{fichier}#{titre}" names a heading its page does not have')

    for commande in sorted(commandes):
        erreur = verifie_aide(racine, commande, args.delai)
        if erreur:
            erreurs.append(f'{erreur} (named in {commandes[commande]})')

    if not os.path.isfile(index):
        erreurs.append('docs/README.md: missing (the index of the pages of docs/)')
    else:
        listees = {os.path.normpath(os.path.join(dossier_docs, c)) for c in cibles_locales(lis(index))}
        for page in pages_docs:
            if page != index and os.path.normpath(page) not in listees:
                erreurs.append(f'docs/README.md: does not list {os.path.relpath(page, racine)}')
        if index not in {os.path.normpath(os.path.join(racine, c)) for c in cibles_locales(texte_readme)}:
            erreurs.append('README.md: does not link to docs/README.md')

    for e in erreurs:
        print(e)
    if erreurs:
        return 1
    print(f'readme: ok ({len(commandes)} commands, {len(pages)} pages)')
    return 0


if __name__ == '__main__':
    sys.exit(main())
