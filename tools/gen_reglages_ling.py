#!/usr/bin/env python3
"""Writes libparlance/catalogue/DeclarationsReglagesLing.inc, the one declaration
table of the shared linguistic settings catalogue, from the catalogue's settings
document (a Markdown text whose tables list every node of tables 0 to 24: one
"*Table N, ...*" heading per table, one row per node, then "Explanations of table
N:" with one "- N.i: "text"" line per explained node).

Run by hand when the document changes:

    tools/gen_reglages_ling.py <settings document.md>            writes the table
    tools/gen_reglages_ling.py <settings document.md> --check    compares only
    tools/gen_reglages_ling.py <settings document.md> --messages prints every
        distinct title and explanation of the domain "Ling", one per line, in
        table order, for the translators' catalogues

The build never runs it: the committed table is what the build compiles.

Texts are copied byte for byte (no-break spaces, typographic apostrophes,
guillemets, <i> markup). Two things are not in the document's rows and are
supplied here: the web address of the list of software compatible with the e-mail
check (a C++ constant, kAdresseLogicielsCompatiblesVigimel, so that the address
lives in one place), and the word joiner that keeps "U" and "+2009" together in
the explanations of the thin-space choice.
"""

import pathlib
import re
import sys

SORTIE = pathlib.Path(__file__).resolve().parent.parent / "libparlance" / "catalogue" / "DeclarationsReglagesLing.inc"

NB_TABLEAUX = 25
TABLEAUX_VERROUILLES = (6, 7, 9)  # locked as a whole, once every node is declared
OPTIONS_AJOUTEES = (64, 4096, 32768)  # added once every node is declared
JOINT_DE_MOTS = "\u2060"
DOSSIER_TRAVAIL = object()  # the default that the personal context gives

# The explanation of the hyperlink to the compatible software: an address, with a
# context telling translators to give the English page's address.
EXPLICATION_ADRESSE = (4, 9)
CONTEXTE_ADRESSE = "adresse de la page en anglais"

CLASSES = {
    "node": "Noeud",
    "bool": "Booleen",
    "int": "Entier",
    "text": "Chaine",
    "list": "ListeChaines",
    "list+bool": "ListeChainesEtBool",
    "action": "Action",
}

TYPES = {
    1: "kReglageSection",
    2: "kReglagePanneau",
    3: "kReglagePanneauCadre",
    5: "kReglageGroupe",
    6: "kReglageBooleenGroupe",
    7: "kReglageBooleenDependants",
    8: "kReglageBooleen",
    9: "kReglageEntierEchelle",
    10: "kReglageNiveau",
    12: "kReglageChoixListe",
    14: "kReglageValeurListe",
    15: "kReglageChaine",
    16: "kReglageListeChaines",
    17: "kReglageListeChainesEtBool",
    20: "kReglagePanneauProgramme",
    21: "kReglageNote",
    23: "kReglageEntree",
    24: "kReglageAction",
    26: "kReglageEntierBornes",
    27: "kReglageGroupeEtiquete",
}

TITRES_SANS_DOMAINE = {"MotsIgnores"}  # names of panels that the settings window builds itself

RE_TABLE = re.compile(r"^\*Table (\d+), `(\w+)` \(accessor `(\w+)`\), (\d+) nodes?\.\*")
RE_EXPLICATIONS = re.compile(r"^Explanations of table (\d+):")
RE_EXPLICATION = re.compile(r'^- (\d+)\.(\d+): (.*)$')


def erreur(message):
    raise SystemExit(f"gen_reglages_ling: {message}")


def entre_guillemets(texte, ou):
    texte = texte.strip()
    if len(texte) < 2 or texte[0] != '"' or texte[-1] != '"':
        erreur(f"{ou}: quoted text expected, found {texte!r}")
    return texte[1:-1]


def lis_champs_divers(texte, ou):
    """The column of impact, options, synchronisation, maximum length, former key
    and action fields."""
    champs = {"impact": 0, "options": 0, "sync": 0, "lgmax": None, "ancienne": None, "action": None}
    texte = texte.strip()
    if texte == "—":
        return champs
    m = re.fullmatch(r'action "([^"]*)", tag (-?\d+), icon name null', texte)
    if m:
        champs["action"] = (m.group(1), int(m.group(2)))
        return champs
    for morceau in texte.split("; "):
        if m := re.fullmatch(r"impact (\d+)", morceau):
            champs["impact"] = int(m.group(1))
        elif m := re.fullmatch(r"options (\d+)", morceau):
            champs["options"] = int(m.group(1))
        elif m := re.fullmatch(r"sync (\d+)", morceau):
            champs["sync"] = int(m.group(1))
        elif m := re.fullmatch(r"max length (\d+|none)", morceau):
            champs["lgmax"] = -1 if m.group(1) == "none" else int(m.group(1))
        elif m := re.fullmatch(r'former key "([^"]+)"', morceau):
            champs["ancienne"] = m.group(1)
        else:
            erreur(f"{ou}: unknown field {morceau!r}")
    return champs


def lis_document(chemin):
    lignes = pathlib.Path(chemin).read_text(encoding="utf-8").splitlines()
    tableaux = {}  # number -> (enumeration, accessor, count, rows)
    explications = {}  # (table, index) -> text
    courant = None
    explique = None
    for numero, ligne in enumerate(lignes, 1):
        ou = f"line {numero}"
        if m := RE_TABLE.match(ligne):
            t = int(m.group(1))
            if t in tableaux:
                erreur(f"{ou}: table {t} twice")
            courant = t
            explique = None
            tableaux[t] = (m.group(2), m.group(3), int(m.group(4)), [])
            continue
        if m := RE_EXPLICATIONS.match(ligne):
            explique = int(m.group(1))
            courant = None
            continue
        if ligne.startswith("# "):
            courant = explique = None
            continue
        if courant is not None and re.match(r"^\| \d+ \|", ligne):
            cellules = [c.strip() for c in ligne.split(" | ")]
            cellules[0] = cellules[0].lstrip("| ").strip()
            cellules[-1] = cellules[-1].rstrip(" |").strip()
            if len(cellules) != 9:
                erreur(f"{ou}: 9 columns expected, found {len(cellules)}")
            tableaux[courant][3].append((ou, cellules))
            continue
        if explique is not None and (m := RE_EXPLICATION.match(ligne)):
            t, i = int(m.group(1)), int(m.group(2))
            if t != explique:
                erreur(f"{ou}: explanation of {t}.{i} under table {explique}")
            if (t, i) in explications:
                erreur(f"{ou}: explanation of {t}.{i} twice")
            if (t, i) == EXPLICATION_ADRESSE:
                explications[(t, i)] = None  # the address, supplied here
            else:
                explications[(t, i)] = entre_guillemets(m.group(3), ou)
    if sorted(tableaux) != list(range(NB_TABLEAUX)):
        erreur(f"tables 0 to {NB_TABLEAUX - 1} expected, found {sorted(tableaux)}")
    return tableaux, explications


def noeuds(tableaux, explications):
    """Every node as a dictionary, in table then declaration order."""
    resultat = []
    expliques = set()
    for t in range(NB_TABLEAUX):
        enumeration, accesseur, nombre, rangees = tableaux[t]
        if len(rangees) != nombre:
            erreur(f"table {t}: {nombre} nodes announced, {len(rangees)} rows")
        for attendu, (ou, c) in enumerate(rangees):
            index = int(c[0])
            if index != attendu:
                erreur(f"{ou}: index {index} where {attendu} was expected")
            if c[1] not in CLASSES:
                erreur(f"{ou}: unknown class {c[1]!r}")
            classe = CLASSES[c[1]]
            type_ = int(c[2])
            if type_ not in TYPES:
                erreur(f"{ou}: unknown type {type_}")
            parent = -1 if c[3] == "—" else int(c[3])
            if parent >= index:
                erreur(f"{ou}: the parent {parent} does not precede the node")
            cle = None if c[4] == "—" else ("" if c[4] == "empty" else entre_guillemets(c[4], ou))
            titre = None if c[6] == "—" else entre_guillemets(c[6], ou)
            divers = lis_champs_divers(c[7], ou)
            defaut = lis_defaut(classe, c[5], ou)
            # The value the constructor gives: false, 0, or for an item or a stop
            # the value it stands for; a text gets its maximum length.
            if classe == "Entier" and type_ in (10, 14):
                valeur = int(c[5])
            elif classe == "Chaine":
                if divers["lgmax"] is None:
                    erreur(f"{ou}: a text without maximum length")
                valeur = divers["lgmax"]
            elif classe == "Action":
                if divers["action"] is None:
                    erreur(f"{ou}: an action without its action fields")
                valeur = divers["action"][1]
            else:
                valeur = 0
            if divers["lgmax"] is not None and classe != "Chaine":
                erreur(f"{ou}: a maximum length on a {c[1]}")
            options = divers["options"]
            ajoutees = options & sum(OPTIONS_AJOUTEES)
            options &= ~ajoutees
            if t in TABLEAUX_VERROUILLES:
                if not options & 1:
                    erreur(f"{ou}: a node of a locked table without option 1")
                options &= ~1
            elif options & 1:
                erreur(f"{ou}: option 1 outside the locked tables")
            if (t, index) in explications:
                expliques.add((t, index))
            resultat.append({
                "tableau": t,
                "index": index,
                "classe": classe,
                "type": type_,
                "parent": parent,
                "cle": cle,
                "valeur": valeur,
                "titre": titre,
                "explication": explications.get((t, index)),
                "explique": (t, index) in explications,
                "impact": divers["impact"],
                "options": options,
                "ajoutees": ajoutees,
                "synchro": divers["sync"],
                "ancienne": divers["ancienne"],
                "action": divers["action"][0] if divers["action"] else None,
                "accesseurs": c[8],
                "defaut": defaut,
            })
    orphelines = set(explications) - expliques
    if orphelines:
        erreur(f"explanations of nodes that do not exist: {sorted(orphelines)}")
    # The word joiner keeps "U" and "+2009" on one line in the explanations.
    jointes = 0
    for n in resultat:
        if n["explication"] and "U+2009" in n["explication"]:
            n["explication"] = n["explication"].replace("U+2009", "U" + JOINT_DE_MOTS + "+2009")
            jointes += 1
    if jointes != 2:
        erreur(f"two explanations with U+2009 expected, found {jointes}")
    return resultat


def lis_defaut(classe, texte, ou):
    """The value the node holds once construction ends, as the row gives it: None
    for a node without value, DOSSIER_TRAVAIL for the context's working-documents
    folder, otherwise its text form ("true", "false", a decimal integer, a text,
    "" for an empty text or list)."""
    texte = texte.strip()
    if classe in ("Noeud", "Action"):
        if texte != "—":
            erreur(f"{ou}: a {classe} with a default value {texte!r}")
        return None
    if classe == "Booleen":
        if texte not in ("true", "false"):
            erreur(f"{ou}: a boolean default expected, found {texte!r}")
        return texte
    if classe == "Entier":
        if not re.fullmatch(r"-?\d+", texte):
            erreur(f"{ou}: an integer default expected, found {texte!r}")
        return str(int(texte))
    if texte == "empty":
        return ""
    if classe == "Chaine":
        if texte.startswith("the context's working-documents folder"):
            return DOSSIER_TRAVAIL
        return entre_guillemets(texte, ou)
    erreur(f"{ou}: a list's default can only be empty, found {texte!r}")


def litteral(texte):
    """A C++ narrow string literal (UTF-8): invisible characters as \\u escapes."""
    morceaux = ['"']
    for ch in texte:
        if ch in '"\\':
            morceaux.append("\\" + ch)
        elif ch in "\u00a0\u2060\u202f\u2009":
            morceaux.append("\\u%04X" % ord(ch))
        elif ord(ch) < 0x20:
            erreur(f"control character in {texte!r}")
        else:
            morceaux.append(ch)
    morceaux.append('"')
    return "".join(morceaux)


def message(texte):
    if texte is None:
        return "QUORVEL_SANS_TEXTE"
    if texte in TITRES_SANS_DOMAINE:
        return f"QUORVEL_SANS_DOMAINE({litteral(texte)})"
    return f"QUORVEL_LING({litteral(texte)})"


def defaut_cpp(defaut):
    if defaut is None:
        return "nullptr"
    if defaut is DOSSIER_TRAVAIL:
        return "DeclarationReglageLing::kDefautDossierTravail"
    return litteral(defaut)


def genere(noeuds_):
    lignes = [
        "// Generated by tools/gen_reglages_ling.py from the catalogue's settings document. Do not edit:",
        "// change the document and run the script again.",
        "//",
        "// One row per node of the shared linguistic settings catalogue, in table then",
        "// declaration order:",
        "// QUORVEL_DECLARATION(table, index, class, type, parent (-1: a root), key (nullptr:",
        "//     none), value (item or stop: the value it stands for; text: maximum length, -1",
        "//     for none; action: tag), title, explanation, impact, options given to the",
        "//     constructor, options added once every node is declared, synchronisation,",
        "//     former key, action name, value once construction ends (text form; nullptr:",
        "//     none; kDefautDossierTravail: the context's working-documents folder))",
        "// The locks of the locked tables are not in the rows: the constructor adds them last.",
    ]
    tableau = None
    for n in noeuds_:
        if n["tableau"] != tableau:
            tableau = n["tableau"]
            lignes.append("")
            lignes.append(f"// Table {tableau}.")
        if n["explique"] and n["explication"] is None:
            explication = f"QUORVEL_LING_CONTEXTE(kAdresseLogicielsCompatiblesVigimel, {litteral(CONTEXTE_ADRESSE)})"
        else:
            explication = message(n["explication"])
        champs = [
            str(n["tableau"]),
            str(n["index"]),
            n["classe"],
            TYPES[n["type"]],
            str(n["parent"]),
            "nullptr" if n["cle"] is None else litteral(n["cle"]),
            str(n["valeur"]),
            message(n["titre"]),
            explication,
            str(n["impact"]),
            str(n["options"]),
            str(n["ajoutees"]),
            str(n["synchro"]),
            "nullptr" if n["ancienne"] is None else litteral(n["ancienne"]),
            "nullptr" if n["action"] is None else litteral(n["action"]),
            defaut_cpp(n["defaut"]),
        ]
        lignes.append("QUORVEL_DECLARATION(" + ", ".join(champs) + ")")
    return "\n".join(lignes) + "\n"


def messages(noeuds_):
    vus = []
    for n in noeuds_:
        for texte in (n["titre"], n["explication"]):
            if texte is not None and texte not in TITRES_SANS_DOMAINE and texte not in vus:
                vus.append(texte)
    return vus


def main():
    arguments = sys.argv[1:]
    if not arguments or arguments[0].startswith("-"):
        print(__doc__, file=sys.stderr)
        return 2
    noeuds_ = noeuds(*lis_document(arguments[0]))
    texte = genere(noeuds_)
    if arguments[1:] == ["--check"]:
        if not SORTIE.exists() or SORTIE.read_text(encoding="utf-8") != texte:
            print(f"{SORTIE} differs from a fresh generation", file=sys.stderr)
            return 1
        return 0
    if arguments[1:] == ["--messages"]:
        for m in messages(noeuds_):
            print(m)
        return 0
    if arguments[1:]:
        print(__doc__, file=sys.stderr)
        return 2
    SORTIE.write_text(texte, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
