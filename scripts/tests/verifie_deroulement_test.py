#!/usr/bin/env python3
"""The unwind-table check on small programs linked for each case: one whose
function is hidden behind an empty description (linked by lld), one whose table
entry is pointed at another function by hand, sound ones, and damaged and
truncated files."""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'verifie_deroulement.py')
sys.path.insert(0, os.path.dirname(SCRIPT))
import verifie_deroulement as vd  # noqa: E402

# An empty function (its body is unreachable) in the same section as main: both
# start at one address, and main throws and catches.
SOURCE = """
__attribute__((cold, noinline)) void vide() { __builtin_unreachable(); }
__attribute__((cold)) int main() {
    try { throw 42; } catch (int x) { return x; }
}
"""


def lance(*chemins):
    r = subprocess.run([sys.executable, SCRIPT, *chemins], capture_output=True, text=True, timeout=120)
    return r.returncode, r.stdout + r.stderr


class VerificationDeroulement(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dossier = tempfile.mkdtemp(prefix='verifie_deroulement_')
        source = os.path.join(cls.dossier, 'essai.cpp')
        with open(source, 'w') as f:
            f.write(SOURCE)
        cls.programmes = {}
        for editeur in ('gold', 'bfd', 'lld'):
            sortie = os.path.join(cls.dossier, 'essai_' + editeur)
            r = subprocess.run(['g++', '-O2', '-fuse-ld=' + editeur, source, '-o', sortie], capture_output=True)
            if r.returncode == 0:
                cls.programmes[editeur] = sortie

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.dossier)

    def copie(self, nom, editeur='gold'):
        chemin = os.path.join(self.dossier, nom)
        shutil.copyfile(self.programmes[editeur], chemin)
        os.chmod(chemin, 0o755)
        return chemin

    def test_les_editeurs_qui_ecartent_les_descriptions_vides_passent(self):
        for editeur in ('gold', 'bfd'):
            with self.subTest(editeur=editeur):
                self.assertIn(editeur, self.programmes)
                self.assertEqual(subprocess.run([self.programmes[editeur]]).returncode, 42)
                code, sortie = lance(self.programmes[editeur])
                self.assertEqual(code, 0, sortie)
                self.assertIn('unwind tables: ok (1 files)', sortie)

    def test_lld_cache_la_fonction_derriere_la_description_vide(self):
        if 'lld' not in self.programmes:
            self.skipTest('lld is not installed: the build does not use it either')
        # The fault itself: the exception is not caught.
        self.assertNotEqual(subprocess.run([self.programmes['lld']], capture_output=True).returncode, 42)
        code, sortie = lance(self.programmes['lld'])
        self.assertEqual(code, 1, sortie)
        self.assertIn('1 function(s) cannot be unwound through', sortie)
        self.assertIn('an entry of 0 bytes', sortie)

    def test_une_entree_qui_donne_une_autre_description_est_signalee(self):
        # gold's table with main's entry pointed by hand at another function's
        # description: the same fault without lld.
        chemin = self.copie('pointee')
        with open(chemin, 'rb') as f:
            donnees = bytearray(f.read())
        lecteur = vd.Lecteur(donnees)
        table, _ = vd.table_recherche(lecteur)
        self.assertGreaterEqual(len(table), 2)
        hdr = lecteur.eh_frame_hdr
        entree = lecteur.offset(hdr + 12 + 4, 4)
        autre = table[1][1]
        struct.pack_into('<i', donnees, entree, autre - hdr)
        with open(chemin, 'wb') as f:
            f.write(donnees)
        code, sortie = lance(chemin)
        self.assertEqual(code, 1, sortie)
        self.assertIn('1 function(s) cannot be unwound through', sortie)
        self.assertIn('0x%x' % table[0][0], sortie)

    def test_fichiers_tronques_ou_abimes(self):
        taille = os.path.getsize(self.programmes['gold'])
        with open(self.programmes['gold'], 'rb') as f:
            entier = f.read()
        lecteur = vd.Lecteur(entier)
        hdr = lecteur.offset(lecteur.eh_frame_hdr, 4)
        cas = {
            'entete': entier[:40],
            'moitie': entier[:taille // 2],
            'sans_segments': entier[:hdr],
            'version_table': entier[:hdr] + b'\x07' + entier[hdr + 1:],
            'codage_inconnu': entier[:hdr + 3] + b'\x0f' + entier[hdr + 4:],
            'table_au_dela': entier[:hdr + 8] + struct.pack('<I', 0x0FFFFFFF) + entier[hdr + 12:],
            'entree_hors_descriptions': entier[:hdr + 16] + struct.pack('<i', 2) + entier[hdr + 20:],
        }
        for nom, contenu in cas.items():
            with self.subTest(cas=nom):
                chemin = os.path.join(self.dossier, 'abime_' + nom)
                with open(chemin, 'wb') as f:
                    f.write(contenu)
                code, sortie = lance(chemin)
                self.assertEqual(code, 1, sortie)
                self.assertIn('damaged', sortie)

    def test_ce_qui_n_est_pas_un_programme_lie_est_laisse(self):
        dossier = os.path.join(self.dossier, 'arbre')
        os.makedirs(os.path.join(dossier, 'CMakeFiles'), exist_ok=True)
        with open(os.path.join(dossier, 'notes.txt'), 'w') as f:
            f.write('texte\n')
        with open(os.path.join(dossier, 'vide'), 'wb'):
            pass
        objet = os.path.join(dossier, 'essai.o')
        subprocess.run(['g++', '-O2', '-c', os.path.join(self.dossier, 'essai.cpp'), '-o', objet], check=True)
        shutil.copyfile(self.programmes['gold'], os.path.join(dossier, 'programme'))
        # A damaged file under CMakeFiles is not read.
        with open(os.path.join(dossier, 'CMakeFiles', 'abime'), 'wb') as f:
            f.write(b'\x7fELF\x02\x01' + b'\0' * 10 + b'\x03\x00')
        code, sortie = lance(dossier)
        self.assertEqual(code, 0, sortie)
        self.assertIn('unwind tables: ok (1 files)', sortie)


if __name__ == '__main__':
    unittest.main()
