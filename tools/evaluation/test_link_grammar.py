#!/usr/bin/python3
"""Checks link_grammar.py's reading of link-parser's answers, with a stand-in
link-parser on the path: the usual answers, a second costlier answer, a linkage
every post-processing rule rejects, and damaged output (echo lost, output cut
short, garbage, nothing at all), which must fail rather than give flags out of
step with the lines."""

import os
import stat
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "link_grammar.py")


class LinkGrammar(unittest.TestCase):
    def lance(self, sortie_factice, entree):
        with tempfile.TemporaryDirectory() as dossier:
            faux = os.path.join(dossier, "link-parser")
            with open(os.path.join(dossier, "sortie.txt"), "w", encoding="utf-8") as f:
                f.write(sortie_factice)
            with open(faux, "w", encoding="utf-8") as f:
                f.write("#!/bin/sh\ncat > /dev/null\ncat '%s'\n" % os.path.join(dossier, "sortie.txt"))
            os.chmod(faux, os.stat(faux).st_mode | stat.S_IXUSR)
            env = dict(os.environ, PATH=dossier + os.pathsep + os.environ.get("PATH", ""))
            r = subprocess.run([sys.executable, SCRIPT], input=entree.encode("utf-8"), capture_output=True, env=env)
            return r.returncode, r.stdout.decode("utf-8")

    def test_answers(self):
        sortie = ("graphics set to 0\nA dog barks.\nFound 3 linkages (1 of 1 random linkages had no P.P. violations)\n"
                  "A dog bark.\nNo complete linkages found.\n"
                  "Two dogs bark.\nNo complete linkages found.\nFound 6 linkages (1 of 1 random linkages had no P.P. "
                  "violations)\n"
                  "Dogs barks.\nFound 2 linkages (0 of 2 random linkages had no P.P. violations)\nBye.\n")
        code, drapeaux = self.lance(sortie, "A dog barks.\nA dog bark.\n\n!help\nTwo dogs bark.\nDogs barks.\n")
        self.assertEqual(code, 0)
        self.assertEqual(drapeaux.split(), ["0", "1", "0", "0", "0", "1"])

    def test_damaged_output_fails(self):
        entree = "A dog barks.\nA dog bark.\n"
        for sortie in ["", "A dog barks.\nFound 3 linkages (1 of 1", "garbage\x00\xff\n" * 3,
                       "A dog barks.\nNo complete linkages found.\n"]:
            with self.subTest(sortie=sortie[:20]):
                code, drapeaux = self.lance(sortie, entree)
                self.assertNotEqual(code, 0)
                self.assertEqual(drapeaux, "")

    def test_no_lines(self):
        code, drapeaux = self.lance("Bye.\n", "")
        self.assertEqual((code, drapeaux), (0, ""))


if __name__ == "__main__":
    unittest.main()
