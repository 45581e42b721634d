#!/usr/bin/env python3
"""The data store's pruning on small stores written for each case."""

import io
import os
import subprocess
import sys
import tempfile
import unittest

ICI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(ICI, '..'))
import elague_donnees  # noqa: E402

SCRIPT = os.path.join(ICI, '..', 'elague_donnees.py')
MAINTENANT = 1_800_000_000.0
HEURE = 3600.0


class Magasin:
    def __init__(self, dossier):
        self.dossier = dossier
        self.n = 0

    def entree(self, sortie, octets, age_heures, cle=None, manifeste=True, lie_a=None):
        """An entry of the step writing `sortie`, last used `age_heures` ago."""
        self.n += 1
        nom = f'{self.n:064x}'
        chemin = os.path.join(self.dossier, nom)
        os.mkdir(chemin)
        if lie_a is not None:
            os.link(os.path.join(self.dossier, lie_a, '0'), os.path.join(chemin, '0'))
        else:
            with open(os.path.join(chemin, '0'), 'wb') as f:
                f.write(b'x' * octets)
        texte = cle if cle is not None else (
            b'quorvel-donnees 1\nversion 1|\ncommande w\nsortie ' + sortie.encode() + b'\necrivains\nentrees\n')
        with open(os.path.join(chemin, 'cle'), 'wb') as f:
            f.write(texte)
        temps = MAINTENANT - age_heures * HEURE
        if manifeste:
            with open(os.path.join(chemin, 'manifeste'), 'w') as f:
                f.write('0 00\n')
            os.utime(os.path.join(chemin, 'manifeste'), (temps, temps))
        for nom_fichier in ('0', 'cle'):
            os.utime(os.path.join(chemin, nom_fichier), (temps, temps))
        os.utime(chemin, (temps, temps))
        return nom

    def reste(self, nom, age_heures):
        chemin = os.path.join(self.dossier, nom)
        os.mkdir(chemin)
        temps = MAINTENANT - age_heures * HEURE
        os.utime(chemin, (temps, temps))

    def noms(self):
        return sorted(n for n in os.listdir(self.dossier))


class Elagage(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.m = Magasin(self.tmp.name)

    def tearDown(self):
        self.tmp.cleanup()

    def elague(self, maximum, garde=1, recent=6, essai=False):
        sortie = io.StringIO()
        n = elague_donnees.elague(self.tmp.name, maximum, garde, recent * HEURE, essai, MAINTENANT, sortie)
        return n, sortie.getvalue()

    def test_oldest_entries_go_first_until_the_store_fits(self):
        a1 = self.m.entree('a', 10_000, 300)
        a2 = self.m.entree('a', 10_000, 200)
        a3 = self.m.entree('a', 10_000, 100)
        b1 = self.m.entree('b', 10_000, 250)
        b2 = self.m.entree('b', 10_000, 50)
        n, texte = self.elague(maximum=35_000)
        self.assertEqual(n, 2)
        # By last use across steps: a1 (300 h) and b1 (250 h) go, a2 (200 h) stays.
        self.assertEqual(self.m.noms(), sorted([a2, a3, b2]))
        self.assertNotIn(b1, self.m.noms())
        self.assertIn('removed 2 entries', texte)

    def test_under_the_limit_nothing_goes(self):
        noms = [self.m.entree('a', 100, age) for age in (900, 500, 10)]
        self.assertEqual(self.elague(maximum=1000)[0], 0)
        self.assertEqual(self.m.noms(), sorted(noms))

    def test_the_newest_of_each_step_and_recent_entries_stay_over_the_limit(self):
        # Kept cases, each over a limit of nothing: the newest entries of a step
        # (as many as asked), and any entry used within the recent hours, which a
        # build running now may be copying.
        cas = [
            # (garde, recent hours, ages of one step's entries, kept ages)
            (1, 6, (300, 200, 100), {100}),
            (2, 6, (300, 200, 100), {200, 100}),
            (1, 6, (5, 4, 3), {5, 4, 3}),
            (1, 250, (300, 200, 100), {200, 100}),
        ]
        for garde, recent, ages, gardes in cas:
            with self.subTest(garde=garde, recent=recent, ages=ages):
                with tempfile.TemporaryDirectory() as d:
                    m = Magasin(d)
                    par_age = {age: m.entree('a', 10, age) for age in ages}
                    elague_donnees.elague(d, 0, garde, recent * HEURE, False, MAINTENANT, io.StringIO())
                    self.assertEqual(m.noms(), sorted(par_age[a] for a in gardes))

    def test_linked_entries_count_their_bytes_once(self):
        # A step's two keys share one file: both together weigh 10,000 bytes (and their small keys and manifests), and
        # removing one of them frees nothing.
        vieux = self.m.entree('a', 10_000, 400)
        alias = self.m.entree('a', 0, 400, lie_a=vieux)
        neuf = self.m.entree('a', 10_000, 10)
        n, texte = self.elague(maximum=15_000)
        self.assertEqual(n, 2)
        self.assertEqual(self.m.noms(), [neuf])
        self.assertIn('0.00 GB left', texte)
        # Within the limit once counted once: both stay.
        with tempfile.TemporaryDirectory() as d:
            m = Magasin(d)
            v = m.entree('a', 10_000, 400)
            m.entree('a', 0, 400, lie_a=v)
            m.entree('a', 10_000, 10)
            self.assertEqual(elague_donnees.elague(d, 25_000, 1, 6 * HEURE, False, MAINTENANT, io.StringIO()), 0)

    def test_damaged_entries_are_read_and_go_when_old(self):
        cas = [
            ('no key', dict(cle=b'')),
            ('truncated key', dict(cle=b'quorvel-donnees 1\nversion 1|\ncommande w\nsor')),
            ('key not UTF-8', dict(cle=b'\xff\xfe sortie \x80\n')),
            ('no manifest', dict(manifeste=False)),
        ]
        for nom, args in cas:
            with self.subTest(nom):
                with tempfile.TemporaryDirectory() as d:
                    m = Magasin(d)
                    abimee = m.entree('a', 100, 100, **args)
                    jeune = m.entree('a', 100, 1, **args)
                    neuf = m.entree('b', 100, 50)
                    elague_donnees.elague(d, 0, 1, 6 * HEURE, False, MAINTENANT, io.StringIO())
                    self.assertNotIn(abimee, m.noms())
                    self.assertIn(jeune, m.noms())
                    self.assertIn(neuf, m.noms())

    def test_leftovers_of_interrupted_builds_go_once_a_day_old(self):
        self.m.reste('.tmp-' + 'a' * 64 + '-1-x', 30)
        self.m.reste('.tmp-' + 'b' * 64 + '-1-y', 2)
        self.m.reste('.abimee-' + 'c' * 64 + '-z', 48)
        self.m.reste('autre', 100)
        self.elague(maximum=1 << 40)
        self.assertEqual(self.m.noms(), sorted(['.tmp-' + 'b' * 64 + '-1-y', 'autre']))

    def test_a_trial_removes_nothing(self):
        noms = [self.m.entree('a', 100, age) for age in (300, 200, 100)]
        self.m.reste('.tmp-x', 100)
        n, texte = self.elague(maximum=0, essai=True)
        self.assertEqual(n, 2)
        self.assertIn('would remove 2 entries and 1 leftovers', texte)
        self.assertEqual(len(self.m.noms()), len(noms) + 1)


class LigneDeCommande(unittest.TestCase):
    def test_sizes(self):
        for texte, attendu in [('0', 0), ('512', 512), ('4G', 4 << 30), ('1.5g', 3 << 29), ('300M', 300 << 20),
                               ('2 KiB', 2048)]:
            with self.subTest(texte):
                self.assertEqual(elague_donnees.taille(texte), attendu)
        for texte in ['', 'G', '-1G', '4T', '4 G G']:
            with self.subTest(texte):
                with self.assertRaises(Exception):
                    elague_donnees.taille(texte)

    def lance(self, env, *args):
        return subprocess.run([sys.executable, SCRIPT, *args], env=env, capture_output=True, text=True)

    def test_the_store_is_the_data_steps_own_and_off_or_missing_is_no_error(self):
        with tempfile.TemporaryDirectory() as d:
            base = {k: v for k, v in os.environ.items()
                    if k not in ('QUORVEL_CACHE_DONNEES', 'XDG_CACHE_HOME', 'QUORVEL_CACHE_DONNEES_MAX')}
            magasin = os.path.join(d, 'cache', 'quorvel', 'donnees')
            os.makedirs(magasin)
            r = self.lance(dict(base, XDG_CACHE_HOME=os.path.join(d, 'cache')), '--essai')
            self.assertEqual(r.returncode, 0, r.stderr)
            self.assertIn(magasin, r.stdout)
            self.assertIn('limit 4.00 GB', r.stdout)
            r = self.lance(dict(base, QUORVEL_CACHE_DONNEES=magasin, QUORVEL_CACHE_DONNEES_MAX='1G'), '--essai')
            self.assertIn('limit 1.00 GB', r.stdout)
            for valeur in ('off', 'OFF', os.path.join(d, 'absent')):
                r = self.lance(dict(base, QUORVEL_CACHE_DONNEES=valeur))
                self.assertEqual((r.returncode, r.stdout), (0, ''), valeur)
            r = self.lance(dict(base, QUORVEL_CACHE_DONNEES=magasin, QUORVEL_CACHE_DONNEES_MAX='beaucoup'))
            self.assertNotEqual(r.returncode, 0)
            self.assertIn('not a size', r.stderr)


if __name__ == '__main__':
    unittest.main()
