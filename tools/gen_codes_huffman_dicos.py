#!/usr/bin/env python3
"""Writes libparlance/readers/CodesHuffmanDicos.inc: the two fixed string codes of
the etymology and historical dictionaries (UTF-16 code unit -> code), built from
their repertoires and the codes that must stay where they are (the frequent
letters, the escape code and its sibling).

Each code is a complete prefix code: the fixed codes are placed first, every
subtree left free receives the remaining characters, the shallowest leaf being
split until there are enough leaves, and the characters are handed out in the
order of their rough frequency in etymologies and quotations (most frequent on
the shortest codes).

The script checks what it builds: complete and prefix-free (Kraft sum exactly 1,
no code a prefix of another), the counts of characters, leaves and nodes, the
code lengths, the smallest and largest characters, the escape path and its
sibling, and that the repertoire is exactly the one declared. With --check it
also compares a fresh generation with the committed file and exits 1 when they
differ."""

import pathlib
import sys

SORTIE = pathlib.Path(__file__).resolve().parent.parent / "libparlance" / "readers" / "CodesHuffmanDicos.inc"


def plage(a, b):
    return [chr(c) for c in range(ord(a), ord(b) + 1)]


# Rough frequency orders: what comes first gets the shortest codes. Characters of
# the repertoire not named here follow in code point order.
FREQUENTS_FR = list("eastirnuolcdmpévgfbhqàxèyjzêk") + list(",.'()-;:") + list("ELSACMPRTBDIVGNOFHJ") + \
    list("0123456789") + list("ôâçîûùëïü«»") + ["\u2019", "\u2013"]

# -- Etymology code ------------------------------------------------------------
# Printable ASCII less # % @ \ | ~; the Latin-1 guillemets and letters of European
# languages; Latin Extended letters with macron, breve, caron, cedilla, ogonek and
# stroke, with ı ŋ œ; letters of the phonetic alphabet; the combining caron below;
# Greek gamma; Latin Extended Additional letters with dot or line below and
# Vietnamese letters; the en dash and the single quotes.
ETYMO = [c for c in plage(" ", "~") if c not in "#%@\\|~"]
ETYMO += ["«", "»"]
ETYMO += list("ÀÂÇÉÈÊÎÔÖÜßàáâãäåæçèéêëìíîïñòóôõöøùúûüýÿ")
ETYMO += list("ĀāăČčđēęěğħīįıłňŋōŏŒœřşŠšūŭųŽžǎǐǒǔ")
ETYMO += list("əɔɛɣʃʒʈʔʕʾʿ")
ETYMO += ["\u032C", "γ"]
ETYMO += list("ḍḏḥḫḷṃṇṛṣṭṯẓạấầậếệịọộụươ")
ETYMO += ["\u2013", "\u2018", "\u2019"]

ETYMO_FIXES = {
    "e": "001",
    " ": "1011",
    "a": "1110",
    "n": "1001",
    "s": "0110",
    "t": "0111",
    "é": "010011",
    "\u2019": "0100100",
    "<": "00000000",
    ">": "00000001",
    "\u1E6F": "00000010111100000111",
}
ETYMO_ECHAPPEMENT = "00000010111100000110"

# -- Historical code -------------------------------------------------------------
# Tab, line feed and carriage return; printable ASCII less ^ and }; Latin-1 signs
# and letters; ō Œ œ; six combining marks; Greek letters with and without accents;
# one Hebrew letter; spaces, marks, dashes, quotes and signs of general
# punctuation; the euro sign, three mathematical signs and two ligatures.
HISTO = ["\t", "\n", "\r"]
HISTO += [c for c in plage(" ", "~") if c not in "^}"]
HISTO += list("¢£§«°µ¶·»½ÀÂÆÇÈÉÊËÎÏÔÙÛÜßàáâäæçèéêëìíîïñòóôöùúûüÿ")
HISTO += ["ō", "Œ", "œ"]
HISTO += ["\u0300", "\u0301", "\u0302", "\u0303", "\u0308", "\u0327"]
HISTO += list("ΔΣΩάέήίαβγδεηθικλμνξοπρςστυφχψωόύώ")
HISTO += ["\u05E4"]
HISTO += ["\u2009", "\u200E", "\u2011", "\u2013", "\u2014", "\u2018", "\u2019", "\u201C", "\u201D",
          "\u2026", "\u2028", "\u20AC", "\u2206", "\u2212", "\u221E", "\uFB01", "\uFB02"]

HISTO_FIXES = {
    " ": "110",
    "e": "100",
    "a": "0111",
    "n": "0101",
    "s": "1011",
    "é": "001011",
    "\u2019": "1110000",
    ",": "1111111",
    ".": "0010100",
    "\u03AF": "10101000100101110011011111",
}
HISTO_ECHAPPEMENT = "10101000100101110011011110"

CODES = [
    # name, repertoire, fixed codes, escape, characters, min and max length, bounds
    ("Diacro", ETYMO, ETYMO_FIXES, ETYMO_ECHAPPEMENT, 205, 3, 20, (0x20, 0x2019)),
    ("Historique", HISTO, HISTO_FIXES, HISTO_ECHAPPEMENT, 206, 3, 26, (0x09, 0xFB02)),
]


def echec(message):
    raise SystemExit(f"gen_codes_huffman_dicos: {message}")


def huffman(elements):
    """{character: code} of a Huffman tree over (weight, character) pairs; ties
    are broken by the characters so that the result never depends on the run."""
    if len(elements) == 1:
        return {elements[0][1]: ""}
    import heapq
    tas = [(w, c, {c: ""}) for w, c in elements]
    heapq.heapify(tas)
    while len(tas) > 1:
        w0, c0, a = heapq.heappop(tas)
        w1, c1, b = heapq.heappop(tas)
        fusion = {c: "0" + s for c, s in b.items()}
        fusion.update({c: "1" + s for c, s in a.items()})
        heapq.heappush(tas, (w0 + w1, min(c0, c1), fusion))
    return tas[0][2]


def construis(repertoire, fixes, echappement, maxi):
    """Returns {character: code} with the escape code under the key None."""
    places = dict(fixes)
    places[None] = echappement
    codes = list(places.values())
    for i, a in enumerate(codes):
        for b in codes[i + 1:]:
            if a.startswith(b) or b.startswith(a):
                echec(f"fixed codes {a} and {b} are not prefix-free")

    # The maximal free subtrees, found by walking the paths of the fixed codes.
    libres = []

    def parcours(prefixe):
        if prefixe in codes:
            return
        if any(c.startswith(prefixe) for c in codes):
            parcours(prefixe + "0")
            parcours(prefixe + "1")
        else:
            libres.append(prefixe)

    parcours("")
    reste = [c for c in repertoire if c not in places]
    rang = {c: i for i, c in enumerate(FREQUENTS_FR)}
    reste.sort(key=lambda c: (rang.get(c, len(rang)), ord(c)))
    if len(reste) < len(libres):
        echec("fewer free characters than free subtrees")

    # Hand the characters out to the free subtrees in proportion to the room
    # each one offers (2^-depth), heaviest first, then build a Huffman tree inside
    # each subtree.
    poids = {c: 1.0 / (i + 2) for i, c in enumerate(reste)}
    total = sum(poids.values())
    place_libre = sum(2.0 ** -len(p) for p in libres)
    groupes = {p: [] for p in libres}
    charges = {p: 0.0 for p in libres}
    for c in reste:
        cible = max(libres, key=lambda p: (total * 2.0 ** -len(p) / place_libre - charges[p], -len(p), p))
        groupes[cible].append(c)
        charges[cible] += poids[c]
    # Every subtree needs one leaf: the empty ones take the lightest character of
    # the most crowded subtree.
    for p in sorted(libres, key=lambda p: (len(p), p)):
        if not groupes[p]:
            donneur = max(libres, key=lambda q: (len(groupes[q]), q))
            if len(groupes[donneur]) < 2:
                echec("not enough characters for the free subtrees")
            groupes[p].append(groupes[donneur].pop())
    for p in libres:
        for c, suffixe in huffman([(poids[c], c) for c in groupes[p]]).items():
            if len(p) + len(suffixe) > maxi:
                echec("a generated code is too long")
            places[c] = p + suffixe
    return places


def verifie(nom, repertoire, places, nb, mini, maxi, bornes, echappement, fixes):
    caracteres = [c for c in places if c is not None]
    if len(caracteres) != nb or sorted(caracteres) != sorted(set(repertoire)) or len(repertoire) != nb:
        echec(f"{nom}: {len(caracteres)} characters, repertoire of {len(repertoire)} ({len(set(repertoire))} distinct), {nb} expected")
    codes = list(places.values())
    if len(set(codes)) != len(codes):
        echec(f"{nom}: two characters share a code")
    for i, a in enumerate(codes):
        for b in codes[i + 1:]:
            if a.startswith(b) or b.startswith(a):
                echec(f"{nom}: {a} and {b} are not prefix-free")
    kraft = sum(2 ** (maxi - len(c)) for c in codes)
    if kraft != 2 ** maxi:
        echec(f"{nom}: the code is not complete")
    longueurs = [len(c) for c in codes]
    if min(longueurs) != mini or max(longueurs) != maxi:
        echec(f"{nom}: lengths {min(longueurs)} to {max(longueurs)}, {mini} to {maxi} expected")
    points = [ord(c) for c in caracteres]
    if (min(points), max(points)) != bornes:
        echec(f"{nom}: bounds U+{min(points):04X} to U+{max(points):04X}")
    if places[None] != echappement:
        echec(f"{nom}: the escape code moved")
    frere = echappement[:-1] + ("1" if echappement[-1] == "0" else "0")
    if frere not in codes:
        echec(f"{nom}: the escape leaf has no character as sibling")
    for c, code in fixes.items():
        if places[c] != code:
            echec(f"{nom}: the code of U+{ord(c):04X} moved")
    # 2L - 1 nodes for L leaves of a complete binary tree.
    return 2 * len(codes) - 1


def genere_codes(entete, type_code, codes):
    """The C++ tables of the codes, under the comment lines of the entete."""
    lignes = list(entete)
    for nom, repertoire, fixes, echappement, nb, mini, maxi, bornes in codes:
        places = construis(repertoire, fixes, echappement, maxi)
        noeuds = verifie(nom, repertoire, places, nb, mini, maxi, bornes, echappement, fixes)
        lignes.append("")
        lignes.append(f"// {nb} characters, {nb + 1} leaves, {noeuds} nodes, lengths {mini} to {maxi}.")
        lignes.append(f"constexpr {type_code} kEchappement{nom} = {{0, 0x{int(echappement, 2):X}, {len(echappement)}}};")
        lignes.append(f"constexpr {type_code} kCodes{nom}[] = {{")
        for c in sorted((c for c in places if c is not None), key=ord):
            code = places[c]
            lignes.append(f"    {{0x{ord(c):04X}, 0x{int(code, 2):X}, {len(code)}}},")
        lignes.append("};")
    return "\n".join(lignes) + "\n"


def ecris_ou_verifie(sortie, texte):
    """Writes the file, or with --check compares it with a fresh generation (exit code 1 when they differ)."""
    if sys.argv[1:] == ["--check"]:
        if not sortie.exists() or sortie.read_text(encoding="utf-8") != texte:
            print(f"{sortie} differs from a fresh generation", file=sys.stderr)
            return 1
        return 0
    sortie.write_text(texte, encoding="utf-8")
    return 0


def main():
    return ecris_ou_verifie(SORTIE, genere_codes([
        "// Generated by tools/gen_codes_huffman_dicos.py: the fixed string codes of the",
        "// etymology and historical dictionaries. Each row: UTF-16 code unit, code bits",
        "// (right-aligned, first bit sent highest), code length. Do not edit.",
    ], "CodeFixe", CODES))


if __name__ == "__main__":
    sys.exit(main())
