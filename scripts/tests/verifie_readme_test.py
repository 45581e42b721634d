#!/usr/bin/env python3
"""The README check on small checkouts written for each case."""

import os
import stat
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'verifie_readme.py')

AIDE = '#!/bin/sh\nif [ "$1" = "--help" ]; then echo "Usage: $0"; exit 0; fi\nexit 3\n'

# A checkout that keeps every rule: the cases below each spoil it once.
ARBRE = {
    'README.md': ('# Projet\n\n    ./scripts/start.sh fichier.txt\n\nThen `scripts/outil.py`.\n'
                  'More in [the pages](docs/README.md) and [the engine](moteur/README.md#classes).\n'
                  'A [site](https://example.org/x) and an [anchor](#projet).\n'),
    'docs/README.md': '# Pages\n\n- [Building](building.md)\n',
    'docs/building.md': ('# Building\n\nRun `scripts/test.sh`; see [the README](../README.md), [its end](#the-data-cache)\n'
                         'and [the repeated one](#notes-1).\n\n## The data cache\n\n## Notes\n\n## Notes\n'
                         '```\n# not a heading\n```\n'),
    'moteur/README.md': '# Engine\n\n## Classes\n',
    'scripts/start.sh': AIDE,
    'scripts/test.sh': AIDE,
    'scripts/outil.py': 'import sys\nprint("usage: outil") if "--help" in sys.argv else sys.exit(4)\n',
}


def lance(arbre, *options):
    with tempfile.TemporaryDirectory() as racine:
        for chemin, texte in arbre.items():
            if texte is None:
                continue
            complet = os.path.join(racine, chemin)
            os.makedirs(os.path.dirname(complet), exist_ok=True)
            with open(complet, 'wb') as f:
                f.write(texte if isinstance(texte, bytes) else texte.encode('utf-8'))
            if chemin.endswith('.sh') and not chemin.endswith('noexec.sh'):
                os.chmod(complet, os.stat(complet).st_mode | stat.S_IXUSR)
        r = subprocess.run([sys.executable, SCRIPT, *options, racine], capture_output=True, text=True, timeout=120)
        return r.returncode, r.stdout + r.stderr


class VerifieReadmeTest(unittest.TestCase):
    def test_checkout_conforme(self):
        code, sortie = lance(ARBRE)
        self.assertEqual(code, 0, sortie)
        self.assertIn('readme: ok (3 commands, 4 pages)', sortie)

    def test_fautes(self):
        # (what is changed, the message expected)
        cas = [
            ({'scripts/start.sh': None}, 'scripts/start.sh: named but missing (named in README.md)'),
            ({'docs/building.md': 'Run `scripts/absent.sh`.\n'},
             'scripts/absent.sh: named but missing (named in docs/building.md)'),
            ({'README.md': ARBRE['README.md'] + 'And ./scripts/noexec.sh.\n', 'scripts/noexec.sh': AIDE},
             'scripts/noexec.sh: not executable'),
            ({'scripts/test.sh': '#!/bin/sh\necho "building everything" >&2\nexit 1\n'},
             'scripts/test.sh --help: ended with 1: building everything'),
            ({'scripts/test.sh': '#!/bin/sh\nexit 0\n'}, 'scripts/test.sh --help: printed nothing'),
            ({'moteur/README.md': None}, 'README.md: the link "moteur/README.md" leads nowhere'),
            # A folder's README the README leads to is the next step to the code.
            ({'moteur/README.md': '# Engine\n\n## Classes\n\nThe [bubble](Bulle.cpp).\n'},
             'moteur/README.md: the link "Bulle.cpp" leads nowhere'),
            ({'docs/building.md': 'See [data](data.md).\n'}, 'docs/building.md: the link "data.md" leads nowhere'),
            ({'docs/data.md': '# Data\n'}, 'docs/README.md: does not list docs/data.md'),
            ({'docs/README.md': '# Pages\n\n- [Building](building.md#the-cache)\n'},
             'docs/README.md: the link "building.md#the-cache" names a heading its page does not have'),
            ({'README.md': ARBRE['README.md'].replace('(#projet)', '(#not-a-heading)')},
             'README.md: the link "#not-a-heading" names a heading its page does not have'),
            ({'docs/README.md': '# Pages\n\n- [Building](building.md#not-a-heading)\n'},
             'names a heading its page does not have'),
            ({'docs/README.md': None}, 'docs/README.md: missing'),
            ({'README.md': ARBRE['README.md'].replace('docs/README.md', 'docs/building.md')},
             'README.md: does not link to docs/README.md'),
            ({'README.md': ARBRE['README.md'] + 'x\n' * 200}, 'README.md: 207 lines, more than 200'),
        ]
        for changement, attendu in cas:
            with self.subTest(attendu=attendu):
                code, sortie = lance({**ARBRE, **changement})
                self.assertEqual(code, 1, sortie)
                self.assertIn(attendu, sortie)

    def test_aide_qui_ne_finit_pas(self):
        code, sortie = lance({**ARBRE, 'scripts/test.sh': '#!/bin/sh\nsleep 30\n'}, '--delai', '1')
        self.assertEqual(code, 1, sortie)
        self.assertIn('scripts/test.sh --help: still running after 1.0 s', sortie)

    def test_pages_abimees(self):
        # A page cut inside a link, or holding bytes that are not UTF-8, is still
        # read to its end: the commands and links after the damage are checked.
        cas = [
            ARBRE['README.md'] + '[cut](docs/absent',
            ARBRE['README.md'].encode('utf-8') + b'\xff\xfe bad bytes ./scripts/absent.sh\n',
            b'\xe9t\xe9 [docs](docs/README.md)\n    ./scripts/absent.sh\n```\nunclosed fence',
        ]
        for readme in cas:
            with self.subTest(readme=readme[-30:]):
                code, sortie = lance({**ARBRE, 'README.md': readme})
                self.assertNotIn('Traceback', sortie)
                if b'absent.sh' in (readme if isinstance(readme, bytes) else readme.encode()):
                    self.assertEqual(code, 1, sortie)
                    self.assertIn('scripts/absent.sh: named but missing', sortie)
                else:
                    self.assertEqual(code, 0, sortie)

    def test_readme_absent(self):
        code, sortie = lance({**ARBRE, 'README.md': None})
        self.assertEqual(code, 1, sortie)
        self.assertIn('README.md: missing', sortie)


if __name__ == '__main__':
    unittest.main()
