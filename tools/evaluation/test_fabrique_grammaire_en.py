#!/usr/bin/python3
"""Checks fabrique_grammaire_en.py's reading of the verbs marked "^" in a
phrases file, on a small forms table: a marked verb becomes a subject-verb
place given the other number, its mark taken out of the sentence; a mark
before no word, or before a word the forms table gives no other number,
stops the script rather than making a set with a case missing."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fabrique_grammaire_en.py")

FORMES = """walk\twalk\tnom\tsg\t*
walk\twalk\tverbe\tinf ipre impe\t*
walks\twalk\tnom\tpl\t*
walks\twalk\tverbe\tipre 3 sg\t*
live\tlive\tverbe\tinf ipre impe\t*
lives\tlive\tverbe\tipre 3 sg\t*
lives\tlife\tnom\tpl\t*
dog\tdog\tnom\tsg\t*
dogs\tdog\tnom\tpl\t*
"""


class Marques(unittest.TestCase):
    def lance(self, phrases):
        with tempfile.TemporaryDirectory() as dossier:
            formes = os.path.join(dossier, "formes.tsv")
            entree = os.path.join(dossier, "phrases.txt")
            sortie = os.path.join(dossier, "sortie.tsv")
            with open(formes, "w", encoding="utf-8") as f:
                f.write(FORMES)
            with open(entree, "w", encoding="utf-8") as f:
                f.write(phrases)
            r = subprocess.run([sys.executable, SCRIPT, "--phrases", entree, "--formes", formes, "--sortie", sortie],
                               capture_output=True)
            lignes = []
            if os.path.exists(sortie):
                with open(sortie, encoding="utf-8") as f:
                    lignes = [l.split("\t") for l in f.read().splitlines() if not l.startswith("#")]
            return r.returncode, lignes, r.stderr.decode("utf-8")

    def test_marked_verbs_are_spoilt_in_the_other_number(self):
        cas = [
            ("Tom and Ann ^live here.", "Tom and Ann lives here."),
            ("The man who sells bread ^walks home.", "The man who sells bread walk home."),
            ("There ^is a dog.", "There are a dog."),
            ("^Does the dog bark?", "Do the dog bark?"),
        ]
        for phrase, attendue in cas:
            with self.subTest(phrase=phrase):
                rc, lignes, _ = self.lance(phrase + "\n")
                self.assertEqual(rc, 0)
                propre = phrase.replace("^", "")
                self.assertIn(["correct", propre, propre], lignes)
                self.assertIn(["sujet_verbe", attendue, propre], lignes)
                self.assertFalse(any("^" in c for l in lignes for c in l))

    def test_bad_marks_stop_the_script(self):
        for phrases in ["He walks ^ home.\n", "The end ^\n", "Tom and Ann ^zzqx here.\n", "The dog ^^walks.\n"]:
            with self.subTest(phrases=phrases):
                rc, _, erreur = self.lance(phrases)
                self.assertNotEqual(rc, 0)
                self.assertIn(phrases.replace("^", "").strip()[:6], erreur)

    def test_a_file_without_marks_is_read_as_before(self):
        rc, lignes, _ = self.lance("# a comment\n\nThe dogs walk.\n")
        self.assertEqual(rc, 0)
        self.assertEqual(lignes[0], ["correct", "The dogs walk.", "The dogs walk."])
        self.assertIn(["sujet_verbe", "The dogs walks.", "The dogs walk."], lignes)


if __name__ == "__main__":
    unittest.main()
