#!/usr/bin/env python3
"""The layer check on small checkouts written for each case."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'verifie_couches.py')

DECLARATIONS = """\
[livrables]
libcorekit:
libparlance: libcorekit
modules: libcorekit libparlance
[tests]
libparlance: modules
[libparlance]
types
lexical
entry
[exceptions]
"""

# A tree that keeps every rule: the cases below each spoil it once.
ARBRE = {
    'libcorekit/strings/Chaine.h': '#pragma once\n',
    'libparlance/types/Types.h': '#include "libcorekit/strings/Chaine.h"\n',
    'libparlance/lexical/Lexical.cpp': '#include "libparlance/types/Types.h"\n#include "Local.h"\n',
    'libparlance/entry/Entree.cpp': '#include "libparlance/lexical/Lexical.h"\n#include <vector>\n',
    'libparlance/tests/lexical/LexicalTest.cpp': '#include "modules/common/Module.h"\n',
    'modules/common/Module.h': '#include "libparlance/entry/Entree.h"\n',
    'scripts/outil.py': '',
}


def lance(arbre, declarations=DECLARATIONS):
    with tempfile.TemporaryDirectory() as racine:
        for chemin, texte in {**arbre, 'cmake/couches.txt': declarations}.items():
            os.makedirs(os.path.dirname(os.path.join(racine, chemin)), exist_ok=True)
            with open(os.path.join(racine, chemin), 'w', encoding='utf-8') as f:
                f.write(texte)
        r = subprocess.run([sys.executable, SCRIPT, racine], capture_output=True, text=True)
        return r.returncode, r.stdout + r.stderr


class VerifieCouchesTest(unittest.TestCase):
    def test_arbre_conforme(self):
        code, sortie = lance(ARBRE)
        self.assertEqual(code, 0, sortie)
        self.assertIn('layers: ok', sortie)
        self.assertIn('0 upward', sortie)

    def test_fautes(self):
        # (what is changed, the message expected)
        cas = [
            ({'libparlance/types/Mauvais.cpp': '\n#include "modules/common/Module.h"\n'},
             'libparlance/types/Mauvais.cpp:2: libparlance (its product code) may not include modules/common/Module.h'),
            ({'libcorekit/strings/Haut.cpp': '#include "libparlance/types/Types.h"\n'},
             'libcorekit (its product code) may not include'),
            ({'modules/tests/ModuleTest.cpp': '#include "tools/Outil.h"\n', 'tools/Outil.h': ''},
             'tools/: a folder of sources that cmake/couches.txt does not declare'),
            ({'libparlance/types/Monte.cpp': '#include "libparlance/entry/Entree.h"\n'},
             'libparlance/types includes libparlance/entry/Entree.h, of the higher folder entry'),
            ({'libparlance/nouveau/Neuf.cpp': ''},
             'the folder libparlance/nouveau is not declared'),
        ]
        for changement, attendu in cas:
            with self.subTest(attendu=attendu):
                code, sortie = lance({**ARBRE, **changement})
                self.assertEqual(code, 1, sortie)
                self.assertIn(attendu, sortie)

    def test_exceptions(self):
        monte = {**ARBRE, 'libparlance/types/Monte.cpp': '#include "libparlance/entry/Entree.h"\n'}
        avec = DECLARATIONS + 'types -> entry: a reason\n'
        code, sortie = lance(monte, avec)
        self.assertEqual(code, 0, sortie)
        self.assertIn('types -> entry (1 includes)', sortie)
        # types -> entry -> lexical -> types
        self.assertIn('circles: 1\n  entry lexical types', sortie)
        # The arrow gone, its exception must go too.
        code, sortie = lance(ARBRE, avec)
        self.assertEqual(code, 1, sortie)
        self.assertIn('the exception types -> entry is no longer needed', sortie)
        # An arrow that goes down needs no exception either.
        code, sortie = lance(ARBRE, DECLARATIONS + 'entry -> lexical: a reason\n')
        self.assertEqual(code, 1, sortie)
        self.assertIn('the exception entry -> lexical is no longer needed', sortie)

    def test_programme(self):
        # The program's folders are layered as libparlance's are, with names
        # holding dashes, folders declared ahead of their creation and tests
        # that reach any folder.
        declarations = DECLARATIONS.replace('[tests]', 'Quorvel: libcorekit libparlance\n[tests]') + """\
[Quorvel]
application-core
future-folder
corrector-window
application
[Quorvel_exceptions]
"""
        arbre = {**ARBRE,
                 'Quorvel/main.cpp': '#include "Quorvel/application/CApp.h"\n',
                 'Quorvel/application-core/Appli.h': '#include "libparlance/types/Types.h"\n',
                 'Quorvel/corrector-window/Fen.cpp': '#include "Quorvel/application-core/Appli.h"\n',
                 'Quorvel/application/CApp.h': '#include "Quorvel/corrector-window/Fen.h"\n',
                 'Quorvel/tests/application-core/AppliTest.cpp': '#include "Quorvel/application/CApp.h"\n'}
        code, sortie = lance(arbre, declarations)
        self.assertEqual(code, 0, sortie)
        self.assertIn('Quorvel: 4 folders, 2 arrows between them, 0 upward', sortie)
        monte = {**arbre, 'Quorvel/corrector-window/Appel.cpp': '#include "Quorvel/application/CApp.h"\n'}
        cas = [
            (monte, declarations,
             'Quorvel/corrector-window/Appel.cpp:1: Quorvel/corrector-window includes Quorvel/application/CApp.h, '
             'of the higher folder application'),
            ({**arbre, 'Quorvel/nouveau-dossier/Neuf.h': ''}, declarations,
             'the folder Quorvel/nouveau-dossier is not declared'),
            (arbre, declarations + 'corrector-window -> application: a reason\n',
             'the exception corrector-window -> application is no longer needed'),
            (arbre, declarations.split('[Quorvel]')[0], 'the section [Quorvel] is missing or empty'),
        ]
        for a, d, attendu in cas:
            with self.subTest(attendu=attendu):
                code, sortie = lance(a, d)
                self.assertEqual(code, 1, sortie)
                self.assertIn(attendu, sortie)
        code, sortie = lance(monte, declarations + 'corrector-window -> application: the window asks the application\n')
        self.assertEqual(code, 0, sortie)
        self.assertIn('corrector-window -> application (1 includes)', sortie)
        self.assertIn('circles: 1\n  application corrector-window', sortie)

    def test_declarations_abimees(self):
        cas = [
            ('', 'the section [livrables] is missing or empty'),
            (DECLARATIONS.split('[libparlance]')[0], 'the section [libparlance] is missing or empty'),
            ('libcorekit:\n', 'line outside a section'),
            (DECLARATIONS + 'types entry\n', 'an exception reads "folder -> folder: reason"'),
        ]
        for declarations, attendu in cas:
            with self.subTest(attendu=attendu):
                code, sortie = lance(ARBRE, declarations)
                self.assertNotEqual(code, 0, sortie)
                self.assertIn(attendu, sortie)


if __name__ == '__main__':
    unittest.main()
