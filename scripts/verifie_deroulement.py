#!/usr/bin/env python3
"""Checks that every function of the built programs and libraries can be
unwound through, so that an exception thrown in it reaches its handler.

    scripts/verifie_deroulement.py <build folder> [more folders or files]

The unwinder finds a function's frame description through the binary search
table of .eh_frame_hdr: the last entry at or below the address, whose range
must cover it. A linker that keeps, for one address, an empty description (GCC
writes one for an empty cold part of a function) and drops the real one leaves
that function without unwind information: an exception thrown there calls
std::terminate, even inside a try block. Every non-empty description of
.eh_frame is looked up the way the unwinder does and must be found.

Prints "unwind tables: ok" when every file passes; otherwise each missed
function's address (addr2line -f -C -e <file> <address> names it) and exits 1.
Object files, archives and files that are not ELF are skipped; a damaged ELF
file or table is reported as a failure, never skipped.
"""
import bisect
import mmap
import os
import struct
import sys

PT_LOAD = 1
PT_GNU_EH_FRAME = 0x6474E550
ET_EXEC = 2
ET_DYN = 3

DW_EH_PE_omit = 0xFF
DW_EH_PE_absptr = 0x00
DW_EH_PE_uleb128 = 0x01
DW_EH_PE_udata2 = 0x02
DW_EH_PE_udata4 = 0x03
DW_EH_PE_udata8 = 0x04
DW_EH_PE_sleb128 = 0x09
DW_EH_PE_sdata2 = 0x0A
DW_EH_PE_sdata4 = 0x0B
DW_EH_PE_sdata8 = 0x0C
DW_EH_PE_pcrel = 0x10
DW_EH_PE_datarel = 0x30
DW_EH_PE_indirect = 0x80


class Abime(Exception):
    """A file or table that cannot be read as it claims to be."""


class Lecteur:
    """Reads an ELF image by virtual address, through its loaded segments."""

    def __init__(self, donnees):
        self.d = donnees
        if len(donnees) < 64:
            raise Abime("truncated ELF header")
        if donnees[4] != 2 or donnees[5] != 1:
            raise Abime("not a 64-bit little-endian ELF file")
        (self.type,) = struct.unpack_from("<H", donnees, 16)
        phoff, shoff = struct.unpack_from("<QQ", donnees, 32)
        phentsize, phnum, shentsize, shnum, shstrndx = struct.unpack_from("<HHHHH", donnees, 54)
        self.segments = []
        self.eh_frame_hdr = None
        if phnum and (phentsize < 56 or phoff + phnum * phentsize > len(donnees)):
            raise Abime("program headers outside the file")
        for i in range(phnum):
            p_type, _, p_offset, p_vaddr, _, p_filesz, _, _ = struct.unpack_from("<IIQQQQQQ", donnees,
                                                                                phoff + i * phentsize)
            if p_type == PT_LOAD:
                if p_offset + p_filesz > len(donnees):
                    raise Abime("a loaded segment lies outside the file")
                self.segments.append((p_vaddr, p_filesz, p_offset))
            elif p_type == PT_GNU_EH_FRAME:
                self.eh_frame_hdr = p_vaddr
        self.sections = {}
        if shnum and (shentsize < 64 or shoff + shnum * shentsize > len(donnees) or shstrndx >= shnum):
            raise Abime("section headers outside the file")
        if shnum:
            entetes = [struct.unpack_from("<IIQQQQIIQQ", donnees, shoff + i * shentsize) for i in range(shnum)]
            noms_off = entetes[shstrndx][4]
            for (nom, s_type, _, adresse, offset, taille, lien, _, _, entsize) in entetes:
                fin = donnees.find(b"\0", noms_off + nom)
                if fin < 0:
                    raise Abime("section name outside the file")
                self.sections[bytes(donnees[noms_off + nom:fin]).decode("latin-1")] = (adresse, offset, taille,
                                                                                      lien, entsize, s_type)

    def fin_segment(self, adresse):
        for (vaddr, filesz, _) in self.segments:
            if vaddr <= adresse < vaddr + filesz:
                return vaddr + filesz
        raise Abime("address 0x%x lies in no loaded segment" % adresse)

    def offset(self, adresse, taille):
        for (vaddr, filesz, off) in self.segments:
            if vaddr <= adresse and adresse + taille <= vaddr + filesz:
                return off + (adresse - vaddr)
        raise Abime("address 0x%x (%d bytes) lies in no loaded segment" % (adresse, taille))

    def octets(self, adresse, taille):
        o = self.offset(adresse, taille)
        return self.d[o:o + taille]

    def entier(self, adresse, forme):
        return struct.unpack(forme, self.octets(adresse, struct.calcsize(forme)))[0]


def leb(lecteur, adresse, signe):
    resultat = 0
    decalage = 0
    while True:
        octet = lecteur.entier(adresse, "<B")
        adresse += 1
        resultat |= (octet & 0x7F) << decalage
        decalage += 7
        if octet & 0x80 == 0:
            break
        if decalage > 70:
            raise Abime("LEB128 value too long at 0x%x" % adresse)
    if signe and octet & 0x40:
        resultat -= 1 << decalage
    return resultat, adresse


def pointeur(lecteur, adresse, codage, base_donnees=0):
    """Reads a pointer in the given encoding; returns (value, next address)."""
    if codage == DW_EH_PE_omit:
        return None, adresse
    forme = codage & 0x0F
    application = codage & 0x70
    if forme in (DW_EH_PE_uleb128, DW_EH_PE_sleb128):
        valeur, suite = leb(lecteur, adresse, forme == DW_EH_PE_sleb128)
    else:
        formes = {DW_EH_PE_absptr: "<Q", DW_EH_PE_udata2: "<H", DW_EH_PE_udata4: "<I", DW_EH_PE_udata8: "<Q",
                  DW_EH_PE_sdata2: "<h", DW_EH_PE_sdata4: "<i", DW_EH_PE_sdata8: "<q"}
        if forme not in formes:
            raise Abime("unknown pointer encoding 0x%x" % codage)
        valeur = lecteur.entier(adresse, formes[forme])
        suite = adresse + struct.calcsize(formes[forme])
    if application == DW_EH_PE_pcrel:
        valeur += adresse
    elif application == DW_EH_PE_datarel:
        valeur += base_donnees
    elif application != 0:
        raise Abime("unsupported pointer application 0x%x" % codage)
    return valeur & 0xFFFFFFFFFFFFFFFF, suite


def codage_fde(lecteur, cie, caches):
    """The encoding of the FDE addresses given by the CIE at that address."""
    if cie in caches:
        return caches[cie]
    longueur = lecteur.entier(cie, "<I")
    a = cie + 4
    if longueur == 0xFFFFFFFF:
        a += 8
    if lecteur.entier(a, "<I") != 0:
        raise Abime("an FDE points at 0x%x, which is no CIE" % cie)
    a += 4
    version = lecteur.entier(a, "<B")
    a += 1
    fin = a
    while lecteur.entier(fin, "<B") != 0:
        fin += 1
    augmentation = bytes(lecteur.octets(a, fin - a)).decode("latin-1")
    a = fin + 1
    if "eh" in augmentation:
        a += 8
    _, a = leb(lecteur, a, False)
    _, a = leb(lecteur, a, True)
    if version == 1:
        a += 1
    else:
        _, a = leb(lecteur, a, False)
    codage = DW_EH_PE_absptr
    if augmentation.startswith("z"):
        _, a = leb(lecteur, a, False)
        for lettre in augmentation[1:]:
            if lettre == "R":
                codage = lecteur.entier(a, "<B")
                a += 1
            elif lettre == "L":
                a += 1
            elif lettre == "P":
                codage_perso = lecteur.entier(a, "<B")
                _, a = pointeur(lecteur, a + 1, codage_perso & ~DW_EH_PE_indirect)
            elif lettre in "SBG":
                pass
            else:
                raise Abime("unknown CIE augmentation %r" % augmentation)
    caches[cie] = codage
    return codage


def descriptions(lecteur, debut, taille):
    """Every FDE of .eh_frame: (start, range, address of the FDE)."""
    caches = {}
    resultat = []
    a = debut
    fin = debut + taille
    while a + 4 <= fin:
        longueur = lecteur.entier(a, "<I")
        if longueur == 0:
            break
        corps = a + 4
        if longueur == 0xFFFFFFFF:
            longueur = lecteur.entier(a + 4, "<Q")
            corps = a + 12
        suivant = corps + longueur
        if suivant > fin:
            raise Abime("a record of .eh_frame runs past its end")
        identifiant = lecteur.entier(corps, "<I")
        if identifiant != 0:
            cie = corps - identifiant
            codage = codage_fde(lecteur, cie, caches)
            debut_pc, apres = pointeur(lecteur, corps + 4, codage)
            etendue, _ = pointeur(lecteur, apres, codage & 0x0F)
            resultat.append((debut_pc, etendue, a))
        a = suivant
    return resultat


def table_recherche(lecteur):
    """The search table of .eh_frame_hdr: sorted (start, address of the FDE),
    and the address of .eh_frame it gives."""
    hdr = lecteur.eh_frame_hdr
    version, codage_ptr, codage_nombre, codage_table = struct.unpack("<BBBB", lecteur.octets(hdr, 4))
    if version != 1:
        raise Abime(".eh_frame_hdr of version %d" % version)
    eh_frame, a = pointeur(lecteur, hdr + 4, codage_ptr, hdr)
    nombre, a = pointeur(lecteur, a, codage_nombre, hdr)
    if codage_table != (DW_EH_PE_datarel | DW_EH_PE_sdata4):
        raise Abime("search table of encoding 0x%x" % codage_table)
    brut = lecteur.octets(a, 8 * nombre)
    if len(brut) != 8 * nombre:
        raise Abime("search table runs past its segment")
    entrees = [((d + hdr) & 0xFFFFFFFFFFFFFFFF, (f + hdr) & 0xFFFFFFFFFFFFFFFF)
               for d, f in struct.iter_unpack("<ii", brut)]
    if any(entrees[i][0] > entrees[i + 1][0] for i in range(len(entrees) - 1)):
        raise Abime("search table not sorted")
    return entrees, eh_frame


def verifie(chemin):
    """The missed functions of one file, as lines; empty when it passes."""
    with open(chemin, "rb") as f:
        tete = f.read(18)
        if len(tete) < 18 or tete[:4] != b"\x7fELF":
            return None
        type_elf = struct.unpack_from("<H", tete, 16)[0]
        if type_elf not in (ET_EXEC, ET_DYN):
            return None
        try:
            donnees = mmap.mmap(f.fileno(), 0, access=mmap.ACCESS_READ)
        except ValueError:
            raise Abime("empty file")
    try:
        lecteur = Lecteur(donnees)
        if lecteur.eh_frame_hdr is None:
            if ".eh_frame" in lecteur.sections:
                return ["no .eh_frame_hdr: the unwinder cannot search this file's .eh_frame"]
            return []
        table, adresse = table_recherche(lecteur)
        if ".eh_frame" in lecteur.sections:
            adresse, _, taille, _, _, _ = lecteur.sections[".eh_frame"]
        else:
            # Without section headers, the records run to their terminator.
            taille = lecteur.fin_segment(adresse) - adresse
        fdes = descriptions(lecteur, adresse, taille)
        par_adresse = {fde: (debut, etendue) for (debut, etendue, fde) in fdes}
        for (_, fde) in table:
            if fde not in par_adresse:
                raise Abime("a search table entry points at 0x%x, where no description starts" % fde)
        debuts = [e[0] for e in table]
        manques = []
        for (debut, etendue, _) in fdes:
            if etendue == 0:
                continue
            # The unwinder's search: the last entry at or below the address,
            # then the range of the description that entry points at.
            i = bisect.bisect_right(debuts, debut) - 1
            if i < 0:
                manques.append("function at 0x%x (%d bytes): no entry of the search table precedes it" %
                               (debut, etendue))
                continue
            debut_trouve, etendue_trouvee = par_adresse[table[i][1]]
            if not debut_trouve <= debut < debut_trouve + etendue_trouvee:
                manques.append("function at 0x%x (%d bytes): the search table gives an entry of %d bytes at 0x%x" %
                               (debut, etendue, etendue_trouvee, debut_trouve))
        return manques
    finally:
        donnees.close()


def fichiers(racines):
    for racine in racines:
        if os.path.isfile(racine):
            yield racine
            continue
        for dossier, sous, noms in os.walk(racine):
            sous[:] = [s for s in sous if s != "CMakeFiles" and not s.startswith(".")]
            for nom in noms:
                if nom.endswith((".o", ".a")):
                    continue
                chemin = os.path.join(dossier, nom)
                if os.path.isfile(chemin) and not os.path.islink(chemin):
                    yield chemin


def main(args):
    if not args:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    echecs = 0
    vus = 0
    for chemin in fichiers(args):
        try:
            manques = verifie(chemin)
        except (Abime, struct.error) as e:
            print("%s: damaged: %s" % (chemin, e))
            echecs += 1
            continue
        if manques is None:
            continue
        vus += 1
        if manques:
            echecs += 1
            print("%s: %d function(s) cannot be unwound through" % (chemin, len(manques)))
            for ligne in manques[:20]:
                print("  " + ligne)
    if echecs:
        print("unwind tables: %d of %d file(s) fail" % (echecs, vus))
        return 1
    print("unwind tables: ok (%d files)" % vus)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
