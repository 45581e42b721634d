#!/usr/bin/env python3
"""Tests of tools/gen_reglages_ling.py on small documents written here: a sound
document gives its rows, and truncated or damaged documents are refused with a
message instead of giving a wrong table."""

import importlib.util
import pathlib
import tempfile
import unittest

_chemin = pathlib.Path(__file__).resolve().parent / "gen_reglages_ling.py"
_spec = importlib.util.spec_from_file_location("gen_reglages_ling", _chemin)
gen = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(gen)

NBSP = "\u00a0"


def document(remplace=None, sans_table=None):
    """25 tables of one group each; table 8 holds a choice whose two items carry
    the thin-space explanations; the locked tables' rows carry option 1."""
    lignes = ["# Settings", ""]
    for t in range(25):
        if t == sans_table:
            continue
        if t == 8:
            lignes += [
                f"*Table 8, `typ8` (accessor `Acc8`), 3 nodes.* Text.",
                "",
                "| # | class | type | parent | key | default | title | impact, options, sync | accessors |",
                "|---|---|---|---|---|---|---|---|---|",
                '| 0 | int | 12 | — | "a.b" | 8201 | "Caractère\u00a0:" | impact 2 | `X` |',
                '| 1 | int | 14 | 0 | — | 8201 | "fine" | — | — |',
                '| 2 | int | 14 | 0 | — | 8239 | "étroite" | — | — |',
                "",
                "Explanations of table 8:",
                "",
                '- 8.1: "« U+2009 »"',
                '- 8.2: "plutôt « U+2009 »"',
                "",
            ]
            continue
        options = "options 1" if t in (6, 7, 9) else "—"
        lignes += [
            f"*Table {t}, `typ{t}` (accessor `Acc{t}`), 1 node.* Text.",
            "",
            "| # | class | type | parent | key | default | title | impact, options, sync | accessors |",
            "|---|---|---|---|---|---|---|---|---|",
            f'| 0 | node | 5 | — | — | — | "Groupe {t}" | {options} | — |',
            "",
        ]
    lignes += ["# Next", ""]
    texte = "\n".join(lignes)
    if remplace:
        ancien, nouveau = remplace
        assert ancien in texte, ancien
        texte = texte.replace(ancien, nouveau, 1)
    return texte


def noeuds(texte):
    with tempfile.NamedTemporaryFile("w", suffix=".md", encoding="utf-8", delete=False) as f:
        f.write(texte)
    try:
        return gen.noeuds(*gen.lis_document(f.name))
    finally:
        pathlib.Path(f.name).unlink()


class DocumentSain(unittest.TestCase):
    def test_chaque_rangee(self):
        n = noeuds(document())
        self.assertEqual(len(n), 27)
        choix = [x for x in n if x["tableau"] == 8]
        self.assertEqual([x["valeur"] for x in choix], [0, 8201, 8239])
        self.assertEqual(choix[0]["cle"], "a.b")
        self.assertEqual(choix[0]["impact"], 2)
        self.assertEqual(choix[1]["parent"], 0)
        # The word joiner goes between "U" and "+2009".
        self.assertEqual(choix[1]["explication"], "« U\u2060+2009 »")
        # A locked table's lock is left to the constructor.
        self.assertEqual([x["options"] for x in n if x["tableau"] == 7], [0])
        sortie = gen.genere(n)
        self.assertIn('QUORVEL_LING("Caractère\\u00A0:")', sortie)
        self.assertIn("U\\u2060+2009", sortie)
        self.assertEqual(sortie.count("QUORVEL_DECLARATION(8,"), 3)

    def test_valeurs_par_defaut(self):
        # Table 10 carries one row of each valued class instead of its group.
        texte = document(("*Table 10, `typ10` (accessor `Acc10`), 1 node.*", "*Table 10, `typ10` (accessor `Acc10`), 6 nodes.*"))
        texte = texte.replace(
            '| 0 | node | 5 | — | — | — | "Groupe 10" | — | — |',
            "\n".join([
                '| 0 | bool | 8 | — | "x.b" | true | — | — | — |',
                '| 1 | int | 12 | — | "x.e" | -3 | — | — | — |',
                '| 2 | text | 15 | — | "x.t" | "<" | — | max length 3 | — |',
                '| 3 | text | 15 | — | "x.v" | empty | — | max length none | — |',
                '| 4 | text | 15 | — | "x.d" | the context\'s working-documents folder (see there) | — | max length none | — |',
                '| 5 | list | 16 | — | "x.l" | empty | — | — | — |',
            ]), 1)
        n = [x for x in noeuds(texte) if x["tableau"] == 10]
        self.assertEqual([x["defaut"] for x in n[:4]] + [x["defaut"] for x in n[5:]], ["true", "-3", "<", "", ""])
        self.assertIs(n[4]["defaut"], gen.DOSSIER_TRAVAIL)
        self.assertEqual([x["defaut"] for x in noeuds(document()) if x["tableau"] == 8], ["8201", "8201", "8239"])
        sortie = gen.genere(noeuds(texte))
        self.assertIn('"x.t", 3, QUORVEL_SANS_TEXTE, QUORVEL_SANS_TEXTE, 0, 0, 0, 0, nullptr, nullptr, "<")', sortie)
        self.assertIn("nullptr, nullptr, DeclarationReglageLing::kDefautDossierTravail)", sortie)
        self.assertIn('"Groupe 3"), QUORVEL_SANS_TEXTE, 0, 0, 0, 0, nullptr, nullptr, nullptr)', sortie)

    def test_champs_divers(self):
        champs = gen.lis_champs_divers('impact 1; max length 3', "x")
        self.assertEqual((champs["impact"], champs["lgmax"]), (1, 3))
        champs = gen.lis_champs_divers('options 4096; former key "a.b"', "x")
        self.assertEqual((champs["options"], champs["ancienne"]), (4096, "a.b"))
        champs = gen.lis_champs_divers('action "faire", tag 0, icon name null', "x")
        self.assertEqual(champs["action"], ("faire", 0))


class DocumentAbime(unittest.TestCase):
    def refuse(self, texte):
        with self.assertRaises(SystemExit):
            noeuds(texte)

    def test_table_manquante(self):
        self.refuse(document(sans_table=24))

    def test_document_tronque(self):
        texte = document()
        self.refuse(texte[: texte.index("*Table 20,")])

    def test_rangee_tronquee(self):
        self.refuse(document(('| 0 | node | 5 | — | — | — | "Groupe 3" | — | — |', '| 0 | node | 5 | — | — | — | "Groupe 3"')))

    def test_nombre_annonce_faux(self):
        self.refuse(document(("`Acc3`), 1 node.", "`Acc3`), 2 nodes.")))

    def test_index_hors_ordre(self):
        self.refuse(document(('| 1 | int | 14 | 0 | — | 8201 |', '| 2 | int | 14 | 0 | — | 8201 |')))

    def test_parent_apres_le_noeud(self):
        self.refuse(document(('| 1 | int | 14 | 0 |', '| 1 | int | 14 | 2 |')))

    def test_classe_ou_type_inconnus(self):
        self.refuse(document(('| 0 | node | 5 | — | — | — | "Groupe 4"', '| 0 | noeud | 5 | — | — | — | "Groupe 4"')))
        self.refuse(document(('| 0 | node | 5 | — | — | — | "Groupe 4"', '| 0 | node | 4 | — | — | — | "Groupe 4"')))

    def test_champ_inconnu(self):
        self.refuse(document(("| impact 2 |", "| impact 2; colour 3 |")))

    def test_texte_sans_guillemets(self):
        self.refuse(document(('"Groupe 5"', "Groupe 5")))

    def test_explication_d_un_noeud_absent(self):
        self.refuse(document(('- 8.2: "plutôt', '- 8.3: "plutôt')))

    def test_verrou_manquant(self):
        self.refuse(document(('"Groupe 6" | options 1 |', '"Groupe 6" | — |')))

    def test_verrou_hors_des_tables_verrouillees(self):
        self.refuse(document(('"Groupe 5" | — |', '"Groupe 5" | options 1 |')))

    def test_valeur_par_defaut_qui_ne_convient_pas(self):
        # An integer's default that is not a number, a value on a structural
        # node, a truncated cell.
        self.refuse(document(('| 1 | int | 14 | 0 | — | 8201 |', '| 1 | int | 14 | 0 | — | fine |')))
        self.refuse(document(('| 0 | node | 5 | — | — | — | "Groupe 4"', '| 0 | node | 5 | — | — | 0 | "Groupe 4"')))
        self.refuse(document(('| 2 | int | 14 | 0 | — | 8239 |', '| 2 | int | 14 | 0 | — |  |')))

    def test_joint_de_mots_sans_ses_deux_explications(self):
        self.refuse(document(('- 8.2: "plutôt « U+2009 »"', '- 8.2: "plutôt"')))


if __name__ == "__main__":
    unittest.main()
