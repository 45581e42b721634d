#!/usr/bin/env python3
"""Generates libcorekit/strings/TablesCodePages.h and TablesCodePages.cpp.

The four 256-entry byte tables (Mac OS Roman, ISO 8859-15, Windows-1252, code
page 850) are read from the machine's own converters, one byte at a time, then
checked against the bytes the string layer depends on before anything is written.

Sources:
  Mac OS Roman   ICU `uconv`, converter "macos-0_2-10.2" (Apple's mapping with the
                 euro sign at DB and the Apple logo U+F8FF at F0).
  ISO 8859-15    glibc `iconv`, "ISO-8859-15" (cross-checked against ICU).
  Windows-1252   glibc `iconv`, "CP1252". The five bytes Microsoft leaves
                 unassigned (81, 8D, 8F, 90, 9D) are refused by iconv and are
                 written as U+003F (question mark).
  Code page 850  glibc `iconv`, "CP850": bytes 00-7F are the ASCII control codes
                 and characters. ICU's "ibm-850" swaps 1A, 1C and 7F, which we do
                 not want; its 80-FF half is used as a cross-check.

How to regenerate (needs the Debian packages icu-devtools and libc-bin):

    python3 tools/gen_codepages.py            # writes into libcorekit/strings/
    python3 tools/gen_codepages.py --check    # only checks; exit 1 when the
                                              # committed files differ

The output is deterministic, so regenerating on an unchanged machine leaves the
committed files unchanged.
"""

import argparse
import os
import subprocess
import sys

RACINE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DOSSIER = os.path.join(RACINE, "libcorekit", "strings")

NON_ASSIGNES_1252 = (0x81, 0x8D, 0x8F, 0x90, 0x9D)


def decode_octet(commande, octet):
    """UTF-16 unit for one byte, or None when the converter refuses it."""
    res = subprocess.run(commande, input=bytes([octet]), capture_output=True)
    if res.returncode != 0 or len(res.stdout) == 0:
        return None
    if len(res.stdout) != 2:
        raise SystemExit(f"{commande}: byte {octet:02X} gives {res.stdout.hex()}, not one UTF-16 unit")
    return int.from_bytes(res.stdout, "big")


def table(commande):
    return [decode_octet(commande, b) for b in range(256)]


def uconv(nom):
    return ["uconv", "-f", nom, "-t", "UTF-16BE", "--callback", "stop"]


def iconv(nom):
    return ["iconv", "-f", nom, "-t", "UTF-16BE"]


def construis():
    mac = table(uconv("macos-0_2-10.2"))
    latin9 = table(iconv("ISO-8859-15"))
    latin9_icu = table(uconv("ISO-8859-15"))
    win = table(iconv("CP1252"))
    dos = table(iconv("CP850"))
    dos_icu = table(uconv("ibm-850"))

    erreurs = []

    def exige(condition, texte):
        if not condition:
            erreurs.append(texte)

    for nom, t in (("Mac OS Roman", mac), ("ISO 8859-15", latin9), ("code page 850", dos)):
        exige(all(v is not None for v in t), f"{nom}: some byte is not mapped")
    exige(latin9 == latin9_icu, "ISO 8859-15: glibc and ICU disagree")
    exige(dos[0x80:] == dos_icu[0x80:], "code page 850: glibc and ICU disagree on 80-FF")

    non_assignes = tuple(b for b in range(256) if win[b] is None)
    exige(non_assignes == NON_ASSIGNES_1252, f"Windows-1252: unassigned bytes are {non_assignes}")
    win = [0x003F if v is None else v for v in win]

    # Bytes the string layer and its tests rely on.
    epingles = [
        ("Mac OS Roman", mac, 0xDB, 0x20AC), ("Mac OS Roman", mac, 0xF0, 0xF8FF),
        ("Mac OS Roman", mac, 0xBD, 0x03A9), ("Mac OS Roman", mac, 0xC6, 0x2206),
        ("code page 850", dos, 0x82, 0x00E9),
        ("ISO 8859-15", latin9, 0xA4, 0x20AC),
        ("Windows-1252", win, 0x80, 0x20AC), ("Windows-1252", win, 0x3F, 0x003F),
    ]
    for nom, t, octet, unite in epingles:
        exige(t[octet] == unite, f"{nom}: byte {octet:02X} is U+{t[octet] or 0:04X}, expected U+{unite:04X}")
    for b in range(0x80):
        for nom, t in (("Mac OS Roman", mac), ("ISO 8859-15", latin9), ("Windows-1252", win), ("code page 850", dos)):
            exige(t[b] == b, f"{nom}: byte {b:02X} is not U+{b:04X}")
    for b in range(0xA0, 0x100):
        exige(win[b] == b, f"Windows-1252: byte {b:02X} is not U+{b:04X}")
    for b in range(0x80, 0xA0):
        exige(latin9[b] == b, f"ISO 8859-15: byte {b:02X} is not the C1 control U+{b:04X}")
    exige(0x00A4 not in latin9, "ISO 8859-15 must not hold U+00A4")
    for nom, t in (("Mac OS Roman", mac), ("ISO 8859-15", latin9), ("code page 850", dos)):
        exige(len(set(t)) == 256, f"{nom}: two bytes share a unit")
    exige(len(set(win)) == 256 - 5 and win.count(0x003F) == 6, "Windows-1252: only the six question marks may repeat")

    if erreurs:
        raise SystemExit("gen_codepages: checks failed:\n  " + "\n  ".join(erreurs))
    return [("kTableMacRoman", "Mac OS Roman (Apple, with the euro sign at DB and U+F8FF at F0)", mac),
            ("kTableLatin9", "ISO 8859-15 (80-9F are the C1 controls U+0080-U+009F)", latin9),
            ("kTableWinLatin1",
             "Windows-1252. The five bytes Microsoft leaves unassigned (81, 8D, 8F, 90, 9D)\n"
             "// map to U+003F, so decoding them gives a question mark and six entries hold U+003F;\n"
             "// encoding \"?\" finds byte 3F first", win),
            ("kTableDOS", "IBM code page 850 (00-7F are the ASCII controls and characters)", dos)]


ENTETE = """// Generated by tools/gen_codepages.py from the machine's ICU and glibc converters.
// Do not edit by hand: change the generator and run it again.
"""


def ecris_h(tables):
    lignes = [ENTETE, "#pragma once", "", "namespace nbk {", "",
              "// Byte tables of the 8-bit code pages: entry b is the UTF-16 unit of byte b.",
              "// Bytes 00-7F map to U+0000-U+007F in all four. Every table is injective except",
              "// the Windows-1252 one (see below), so a table searched from byte 00 upwards also",
              "// encodes.", ""]
    for nom, description, _ in tables:
        lignes.append(f"// {description}.")
        lignes.append(f"extern char16_t const {nom}[256];")
        lignes.append("")
    lignes.append("} // namespace nbk")
    return "\n".join(lignes) + "\n"


def ecris_cpp(tables):
    lignes = [ENTETE, '#include "libcorekit/strings/TablesCodePages.h"', "", "namespace nbk {", ""]
    for nom, _, t in tables:
        lignes.append(f"char16_t const {nom}[256] = {{")
        for debut in range(0, 256, 8):
            valeurs = ", ".join(f"0x{v:04X}" for v in t[debut:debut + 8])
            lignes.append(f"    {valeurs}, // {debut:02X}")
        lignes.append("};")
        lignes.append("")
    lignes.append("} // namespace nbk")
    return "\n".join(lignes) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare with the committed files, write nothing")
    args = parser.parse_args()
    tables = construis()
    sorties = {"TablesCodePages.h": ecris_h(tables), "TablesCodePages.cpp": ecris_cpp(tables)}
    differents = []
    for fichier, texte in sorties.items():
        chemin = os.path.join(DOSSIER, fichier)
        ancien = open(chemin, encoding="utf-8").read() if os.path.exists(chemin) else None
        if ancien != texte:
            differents.append(fichier)
            if not args.check:
                with open(chemin, "w", encoding="utf-8") as f:
                    f.write(texte)
    if args.check and differents:
        print("differs: " + ", ".join(differents))
        return 1
    print("up to date" if not differents else "written: " + ", ".join(differents))
    return 0


if __name__ == "__main__":
    sys.exit(main())
