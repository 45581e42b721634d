/*
 * Packs combinations, words, citations, sources and translations held in memory into numbered
 * binary files. Fichiers assembles them: it first builds the index from category and word number
 * to word record, because EcrisNoeud looks words up there while Record codes each combination.
 * Record packs its fields through Bits, a bit writer that EcrisValeur also feeds with codes from
 * the tables the assistant filled. Sizes and offsets are gathered as data is appended, then stored
 * in the companion tables that locate it. A breached limit throws through Refuse, and Ecris
 * touches the disk only after Fichiers has returned.
 */
#include "tools/combinaisons/EcrivainCombi.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include <zlib.h>

#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/foundation/TableHache.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/DonneesIndexeesParNo.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/combinations/AssistantCombi.h"
#include "tools/EcritureOutil.h"

namespace ecrivaincombi {

namespace {

[[noreturn]] void Refuse(std::string const &message)
{
    throw std::invalid_argument(message);
}

// The message is built by the caller before the test runs, so its expression must be valid to
// evaluate whether or not the condition holds.
void Verifie(bool condition, std::string const &quoi, std::string const &message)
{
    if (!condition)
        Refuse(quoi + ": " + message);
}

std::string Combinaison_(int32_t no)
{
    return "combination " + std::to_string(no);
}

std::string Mot_(uint8_t categ, int32_t no)
{
    return "word " + std::to_string(no) + " (category " + std::to_string(categ) + ")";
}

std::vector<unsigned char> Octets(nbk::TamponMemoire const &tampon)
{
    unsigned char const *p = tampon.PreteDonneesBrutes();
    return std::vector<unsigned char>(p, p + tampon.Taille());
}

// Low byte first: 0x1234 with n = 2 appends 34 12. Bits above the n bytes are dropped, so the
// caller checks the range.
void AjouteLE(std::vector<unsigned char> &sortie, uint64_t valeur, int n)
{
    for (int i = 0; i < n; ++i)
        sortie.push_back(static_cast<unsigned char>(valeur >> (8 * i)));
}

std::vector<unsigned char> Comprime(std::vector<unsigned char> const &brut, int niveau)
{
    // compressBound gives the worst-case size, so compress2 has room even for data that does not
    // shrink. compress2 then replaces taille with the real length, and the resize below cuts the
    // buffer to it.
    uLongf taille = compressBound(uLong(brut.size()));
    std::vector<unsigned char> sortie(taille);
    if (compress2(sortie.data(), &taille, brut.data(), uLong(brut.size()), niveau) != Z_OK)
        Refuse("zlib compression failed");
    sortie.resize(taille);
    return sortie;
}

} // namespace

// A growing bit string, most significant bit first.
struct EcrivainCombi::Bits {
    // Usually longer than the bits written, because Reserve adds spare bytes; only Finis brings it
    // to its exact length.
    std::vector<unsigned char> octets;
    // Index of the next bit to write, counted from the top bit of the first byte.
    int64_t position = 0;

    // Makes room for the given number of bits plus 8 spare bytes: 18 bits at position 0 ask for 3
    // + 8 = 11 bytes. New bytes must be zero, since Ecris only sets the one bits and merely steps
    // over the zeros.
    void Reserve(int64_t bits)
    {
        size_t const besoin = size_t((position + bits + 7) / 8 + 8);
        if (octets.size() < besoin)
            octets.resize(besoin, 0);
    }
    // Writes the low n bits of valeur, highest first. The value 5 on 3 bits at position 6 sets the
    // last-but-one bit of byte 0, leaves its last bit clear and sets the top bit of byte 1. Bits
    // above n are lost without an error, which is why callers test ranges beforehand; n may not
    // exceed 64.
    void Ecris(uint64_t valeur, int n)
    {
        Reserve(n);
        for (int i = n - 1; i >= 0; --i) {
            if ((valeur >> i) & 1)
                octets[size_t(position >> 3)] = static_cast<unsigned char>(octets[size_t(position >> 3)]
                                                                           | (0x80u >> (position & 7)));
            ++position;
        }
    }
    // Moves to the next byte boundary, 13 becoming 16 while 16 stays put. The skipped bits remain
    // zero.
    void Alligne() { position = (position + 7) & ~int64_t(7); }
    // Cuts off the spare bytes and keeps a partly filled last byte, padded with zeros: 17 bits
    // give 3 bytes.
    std::vector<unsigned char> Finis()
    {
        octets.resize(size_t((position + 7) / 8));
        return octets;
    }
};

// The assistant receives the addresses of the eight member tables and fills them in place, so
// EcrisValeur can use them for the life of the writer.
EcrivainCombi::EcrivainCombi(AssistantCombi &assistant)
{
    std::array<TableHuffman *, 8> adresses{};
    for (size_t i = 0; i < tables.size(); ++i)
        adresses[i] = &tables[i];
    assistant.RemplisTables(adresses.data());
    // Only consulted from version 21 on, where it decides whether a node's flags are stored at
    // all.
    nodeFlags = static_cast<int32_t>(assistant.DonneLangue()) == 1;
}

EcrivainCombi::~EcrivainCombi() = default;

// Appends the code that the numbered table gives to the value. A table without codes can stand for
// 0 alone and takes no bits, so another value is refused rather than silently lost.
void EcrivainCombi::EcrisValeur(Bits &bits, int table, int64_t valeur, std::string const &quoi)
{
    TableHuffman &t = tables[size_t(table)];
    if (!t.ATable()) {
        Verifie(valeur == 0, quoi, "value " + std::to_string(valeur) + " of field " + std::to_string(table)
                                       + " has no code (the table is empty)");
        return;
    }
    int32_t const longueur = t.LongueurCode(valeur);
    Verifie(longueur >= 0, quoi, "value " + std::to_string(valeur) + " is not in value table " + std::to_string(table));
    // ValeurABits works on the raw buffer and cannot enlarge it, so the room has to exist before
    // the call. The position is then moved to the one it hands back in suivante.
    bits.Reserve(longueur);
    int32_t suivante = int32_t(bits.position);
    t.ValeurABits(bits.octets.data(), int32_t(bits.position), &suivante, valeur);
    bits.position = suivante;
}

// Writes a node, then its daughters depth first. There is no end marker: the daughter count
// precedes them and delimits the subtree. The root has depth 0, so depth 24 is still accepted and
// 25 is refused.
void EcrivainCombi::EcrisNoeud(Bits &bits, Noeud const &noeud, std::string const &quoi, int profondeur)
{
    Verifie(profondeur <= 24, quoi, "tree deeper than 24 levels");
    Verifie(noeud.noMot >= 0 && noeud.noMot < (1 << 18), quoi,
            "word number " + std::to_string(noeud.noMot) + " is not below 2^18");
    Verifie(noeud.categ < 8, quoi, "category " + std::to_string(noeud.categ) + " does not fit 3 bits");
    Verifie(noeud.filles.size() <= 64, quoi, "more than 64 branches under a node");
    bits.Ecris(uint64_t(noeud.noMot), 18);
    bits.Ecris(noeud.categ, 3);
    EcrisValeur(bits, 2, noeud.preposition, quoi);
    EcrisValeur(bits, 3, int64_t(noeud.attributs), quoi);
    EcrisValeur(bits, 5, noeud.valDet, quoi);
    // The flags' coding depends on the version: from 21, table 4 or no bits at all according to
    // nodeFlags; 18 to 20, table 4; 16 and 17, two plain bits; earlier, one plain bit. Where
    // nothing is stored, non-zero flags are refused because they would vanish.
    if (version >= 21) {
        if (nodeFlags)
            EcrisValeur(bits, 4, noeud.drapeaux, quoi);
        else
            Verifie(noeud.drapeaux == 0, quoi, "node flags are not stored for this language");
    } else if (version >= 18) {
        EcrisValeur(bits, 4, noeud.drapeaux, quoi);
    } else if (version >= 16) {
        Verifie(noeud.drapeaux < 4, quoi, "node flags do not fit 2 bits");
        bits.Ecris(noeud.drapeaux, 2);
    } else {
        Verifie(noeud.drapeaux < 2, quoi, "node flags do not fit 1 bit");
        bits.Ecris(noeud.drapeaux, 1);
    }
    EcrisValeur(bits, 6, int64_t(noeud.filles.size()), quoi);
    // A node with word number 0 needs no word record and gets no marks mask.
    if (noeud.noMot != 0) {
        auto const it = index.find({noeud.categ, noeud.noMot});
        Verifie(it != index.end(), quoi, Mot_(noeud.categ, noeud.noMot) + " has no word record");
        Mot const &mot = *it->second;
        // One citation or one non-empty group is enough for the word to count as having lists.
        bool aListes = !mot.citations.empty();
        for (auto const &g : mot.groupes)
            aListes = aListes || !g.empty();
        Verifie(aListes, quoi, Mot_(noeud.categ, noeud.noMot) + " has no combination list");
        if (mot.largeurMarques != 0) {
            // Width 64 is tested first because shifting a 64-bit value by 64 is undefined. A width
            // of 5 accepts masks 0 to 31.
            Verifie(mot.largeurMarques == 64 || noeud.masqueMarques < (uint64_t(1) << mot.largeurMarques), quoi,
                    "marks mask does not fit the width of " + Mot_(noeud.categ, noeud.noMot));
            // Wide masks go out in two parts, high one first: a width of 40 writes the top 8 bits,
            // then the low 32.
            if (mot.largeurMarques > 32) {
                bits.Ecris(noeud.masqueMarques >> 32, mot.largeurMarques - 32);
                bits.Ecris(noeud.masqueMarques & 0xFFFFFFFFu, 32);
            } else {
                bits.Ecris(noeud.masqueMarques, mot.largeurMarques);
            }
        }
    }
    // Relation and position belong to the branch, so they are written by the parent just ahead of
    // the daughter; those of the root are never written.
    for (Noeud const &fille : noeud.filles) {
        Verifie(fille.relation < 32, quoi, "relation " + std::to_string(fille.relation) + " does not fit 5 bits");
        bits.Ecris(fille.relation, 5);
        EcrisValeur(bits, 7, fille.position, quoi);
        EcrisNoeud(bits, fille, quoi, profondeur + 1);
    }
}

// Codes one combination as a byte string: head fields, tree, word positions, then citation
// numbers. It needs the index already filled, since EcrisNoeud searches it.
std::vector<unsigned char> EcrivainCombi::Record(int32_t no)
{
    Combinaison const &c = combinaisons[size_t(no)];
    std::string const quoi = Combinaison_(no);
    Verifie(c.citations.size() <= 7, quoi, "more than 7 citations");
    Verifie(c.nbSecond >= 0 && c.nbSecond < 8, quoi, "second count does not fit 3 bits");
    Verifie(c.valeur < 128 && c.exposant < 8, quoi, "score does not fit (value 0-127, exponent 0-7)");
    Bits bits;
    EcrisValeur(bits, 0, c.drapeaux, quoi);
    bits.Ecris(c.valeur, 7);
    bits.Ecris(c.exposant, 3);
    EcrisValeur(bits, 2, c.preposition, quoi);
    bits.Ecris(c.citations.size(), 3);
    bits.Ecris(uint64_t(c.nbSecond), 3);
    EcrisValeur(bits, 1, c.marques, quoi);
    // Bit 0x40 of the flags announces the locution word. Without it the number takes no space and
    // noMotLocution is ignored.
    if (c.drapeaux & 0x40) {
        Verifie(c.noMotLocution >= 0 && c.noMotLocution < (1 << 18), quoi, "locution word is not below 2^18");
        bits.Ecris(uint64_t(c.noMotLocution), 18);
    }
    EcrisNoeud(bits, c.racine, quoi, 0);
    // The positions of each node's words in the citations, node by node.
    auto positions = [&](auto &&soi, Noeud const &noeud) -> void {
        // Each node's positions start on a byte boundary, even when the node has none to write.
        bits.Alligne();
        // The pairs carry no citation number: the nth pair belongs to the nth citation, so the two
        // counts must match.
        Verifie(noeud.positions.size() == c.citations.size(), quoi, "a node lacks the positions of a citation");
        for (auto const &[debut, longueur] : noeud.positions) {
            Verifie(debut >= 0 && debut < 128, quoi, "citation position " + std::to_string(debut) + " is not below 128");
            Verifie(longueur >= 0 && longueur <= 10, quoi, "citation length " + std::to_string(longueur) + " is not 0-10");
            bits.Ecris(uint64_t(debut), 7);
            // Lengths 0 to 2 take two bits. The value 3 is an escape followed by length - 3 on
            // three bits, which covers 3 to 10: a length of 7 is written 11 then 100.
            if (longueur < 3) {
                bits.Ecris(uint64_t(longueur), 2);
            } else {
                bits.Ecris(3, 2);
                bits.Ecris(uint64_t(longueur - 3), 3);
            }
        }
        for (Noeud const &fille : noeud.filles)
            soi(soi, fille);
    };
    // A second walk over the finished tree, in the same order as EcrisNoeud, parent before
    // daughters. The citation numbers then follow directly, without alignment.
    positions(positions, c.racine);
    for (int32_t citation : c.citations) {
        Verifie(citation >= 0 && citation < (1 << 21), quoi, "citation number is not below 2^21");
        Verifie(citation != CtrlCombi::kCitationJamaisLue, quoi, "citation 797607 is never read");
        Verifie(size_t(citation) < citations.size(), quoi, "citation " + std::to_string(citation) + " does not exist");
        bits.Ecris(uint64_t(citation), 21);
    }
    std::vector<unsigned char> record = bits.Finis();
    // The length of a record is stored on 7 bits in file 5, hence 127.
    Verifie(record.size() <= 127, quoi, "record of " + std::to_string(record.size()) + " bytes (at most 127)");
    if (record.empty())
        record.push_back(0);
    return record;
}

// Builds all the contents in memory, the array index being the file number. Entry 11 stays empty
// when there are no translations.
std::array<std::vector<unsigned char>, 12> EcrivainCombi::Fichiers()
{
    std::array<std::vector<unsigned char>, 12> f;
    Verifie(version >= 1 && version <= 21, "data", "version outside 1-21");
    Verifie(charge > 0.0f && charge < 1.0f, "data", "the load factor must lie in (0, 1)");
    size_t const n = combinaisons.size();
    // The block count is stored on 14 bits, so at most 16383 blocks of 128, or 2097024
    // combinations, can be described; the combination count itself has 21 bits.
    Verifie(n <= size_t(16383) * 128 && n < (size_t(1) << 21), "data",
            std::to_string(n) + " combinations (at most 2^21, 128 per block start)");
    // Rebuilt on each call because it holds pointers into mots, which must not be resized while
    // the records are being coded.
    index.clear();
    for (Mot const &m : mots) {
        Verifie(m.categ < 8, Mot_(m.categ, m.noMot), "category does not fit 3 bits");
        Verifie(m.noMot >= 0 && m.noMot < (1 << 18), Mot_(m.categ, m.noMot), "word number is not below 2^18");
        // emplace does not overwrite an existing key; a false second member therefore reveals a
        // repeated word.
        Verifie(index.emplace(std::make_pair(m.categ, m.noMot), &m).second, Mot_(m.categ, m.noMot), "given twice");
    }

    // Records, lengths and block starts.
    std::vector<unsigned char> &f04 = f[4];
    // The version byte and three zeros come first, so the records start at offset 4.
    f04 = {static_cast<unsigned char>(version), 0, 0, 0};
    Bits longueurs;
    longueurs.Ecris(0, 32);
    longueurs.Ecris(n, 21);
    Bits blocs;
    blocs.Ecris(0, 32);
    // Rounds up: 300 combinations make 3 blocks, of 128, 128 and 44.
    size_t const nbBlocs = (n + 127) / 128;
    blocs.Ecris(nbBlocs, 14);
    size_t tailleBloc = 0;
    for (size_t i = 0; i < n; ++i) {
        std::vector<unsigned char> const record = Record(int32_t(i));
        f04.insert(f04.end(), record.begin(), record.end());
        longueurs.Ecris(record.size(), 7);
        tailleBloc += record.size();
        // Closes a block after 128 records or at the very last one. A full block is at most 128 ×
        // 127 = 16256 bytes, which fits its 14 bits.
        if (i % 128 == 127 || i + 1 == n) {
            blocs.Ecris(tailleBloc, 14);
            tailleBloc = 0;
        }
    }
    // The header takes 32 + 21 = 53 bits and 128 lengths of 7 bits take 112 bytes, so each block's
    // lengths begin 5 bits into byte 6 + 112 × block. Those 5 + 896 bits span 113 bytes. The file
    // is padded so that a short last block spans as much: a single combination gives 119 bytes
    // instead of 8.
    f[5] = longueurs.Finis();
    // Room for the 113 bytes of the last block's lengths.
    if (nbBlocs > 0)
        f[5].resize(std::max(f[5].size(), (nbBlocs - 1) * 112 + 6 + 113), 0);
    f[6] = blocs.Finis();

    // Word lists and lexical fields.
    std::vector<unsigned char> &f07 = f[7];
    std::vector<unsigned char> &f10 = f[10];
    f07.assign(4, 0);
    f10.assign(4, 0);
    // Sorted by category and word number, so the word tables do not depend on the order of mots.
    std::map<std::pair<uint8_t, int32_t>, InfoMotCombi> infos;
    for (Mot const &m : mots) {
        std::string const quoi = Mot_(m.categ, m.noMot);
        InfoMotCombi info;
        int64_t total = 0;
        for (size_t g = 0; g < 4; ++g) {
            Verifie(m.groupes[g].size() <= 0xFFFF, quoi, "more than 65535 combinations in a group");
            info.nbParGroupe[g] = uint16_t(m.groupes[g].size());
            total += int64_t(m.groupes[g].size());
        }
        // The sum needs its own test: each group may fit 16 bits while the total, also stored on
        // 16 bits, does not.
        Verifie(total <= 0xFFFF, quoi, "more than 65535 combinations");
        Verifie(m.citations.size() <= 255, quoi, "more than 255 citations");
        info.nbCombis = uint16_t(total);
        info.nbCombisFiltrees = m.nbCombisFiltrees;
        info.nbCitations = uint8_t(m.citations.size());
        info.nbCitationsFiltrees = m.nbCitationsFiltrees;
        info.largeurMarques = m.largeurMarques;
        Verifie(m.largeurMarques <= 64, quoi, "marks width above 64");
        if (total > 0 || !m.citations.empty()) {
            Verifie(f07.size() < 0xFFFFFFFFu, quoi, "word lists beyond 4 GB");
            // Taken before the append, so it points at the word's first byte. With the four
            // leading zeros, the first list begins at 4.
            info.decalageListes = uint32_t(f07.size());
            Bits b;
            // The four groups follow one another without separators, 22 bits per entry; only the
            // counts in nbParGroupe tell them apart.
            for (auto const &g : m.groupes)
                for (EntreeListeCombi const &e : g) {
                    Verifie(e.no >= 0 && size_t(e.no) < n, quoi, "lists combination " + std::to_string(e.no)
                                                                     + ", which does not exist");
                    b.Ecris(uint64_t(e.no), 21);
                    b.Ecris(e.drapeau ? 1 : 0, 1);
                }
            // Citation entries are 21 + 7 + 4 = 32 bits, so after this alignment each fills
            // exactly four bytes. Three combinations take 66 bits, and the citations then start at
            // byte 9 of the word's lists.
            b.Alligne();
            for (EntreeCitationMot const &e : m.citations) {
                Verifie(e.no >= 0 && size_t(e.no) < citations.size() && e.no != CtrlCombi::kCitationJamaisLue, quoi,
                        "lists citation " + std::to_string(e.no) + ", which cannot be read");
                Verifie(e.debut >= 0 && e.debut < 128 && e.longueur >= 0 && e.longueur < 16, quoi,
                        "citation position or length out of range");
                b.Ecris(uint64_t(e.no), 21);
                b.Ecris(uint64_t(e.debut), 7);
                b.Ecris(uint64_t(e.longueur), 4);
            }
            std::vector<unsigned char> const octets = b.Finis();
            f07.insert(f07.end(), octets.begin(), octets.end());
        }
        int64_t nbChamp = 0;
        for (GroupeChamp const &g : m.champ)
            nbChamp += int64_t(g.elements.size());
        Verifie(nbChamp <= 0xFFFF && m.champ.size() <= 255, quoi, "lexical field too large");
        info.nbChamp = uint16_t(nbChamp);
        info.nbChampFiltre = m.nbChampFiltre;
        info.nbGroupesChamp = uint8_t(m.champ.size());
        // Groups that are all empty count as no lexical field: nothing is appended and the group
        // count is put back to 0 below.
        if (nbChamp > 0) {
            info.decalageChamp = uint32_t(f10.size());
            Bits b;
            for (GroupeChamp const &g : m.champ) {
                Verifie(g.type >= 0 && g.type < 64 && g.elements.size() < (1u << 14), quoi,
                        "field group kind or size out of range");
                // The group header is 20 bits padded to 3 bytes, and each element 33 bits padded
                // to 5, so a group of 4 elements occupies 23 bytes.
                b.Ecris(uint64_t(g.type), 6);
                b.Ecris(g.elements.size(), 14);
                b.Alligne();
                for (ElementChamp const &e : g.elements) {
                    Verifie(e.noMot >= 0 && e.noMot < (1 << 18), quoi, "field word is not below 2^18");
                    Verifie(e.centiemes >= 0 && e.centiemes < 1024 && e.drapeaux < 32, quoi,
                            "field score or flags out of range");
                    b.Ecris(uint64_t(e.noMot), 18);
                    b.Ecris(uint64_t(e.centiemes), 10);
                    b.Ecris(e.drapeaux, 5);
                    b.Alligne();
                }
            }
            std::vector<unsigned char> const octets = b.Finis();
            f10.insert(f10.end(), octets.begin(), octets.end());
        } else {
            info.nbGroupesChamp = 0;
        }
        infos[{m.categ, m.noMot}] = info;
    }

    // Word tables, one per category, slots placed by the table's own probe.
    nbk::TamponMemoire t08;
    std::map<uint8_t, std::vector<std::pair<int32_t, InfoMotCombi>>> parCateg;
    for (auto const &[cle, info] : infos)
        parCateg[cle.first].emplace_back(cle.second, info);
    nbk::SerialiseurVarElias::Ecris(t08, parCateg.size());
    std::vector<unsigned char> f08 = Octets(t08);
    for (auto const &[categ, elements] : parCateg) {
        uint64_t const c = elements.size();
        // With 10 words and a load factor of 0.8, the division gives about 12.5, rounded up to 13.
        // The bound c + 1 asks for at least one free slot, and PremierApres derives the final slot
        // count from the result.
        auto s = uint64_t(std::ceil(double(c) / double(charge)));
        s = nbk::TableHacheNoyau::PremierApres(std::max<uint64_t>(s, c + 1));
        std::vector<std::pair<int32_t, InfoMotCombi> const *> cases(size_t(s), nullptr);
        for (auto const &e : elements) {
            auto const cle = uint64_t(uint32_t(e.first));
            // Starts at the key modulo the slot count and advances by a fixed step, wrapping
            // round, until a slot is free. Words arrive in ascending number, so collisions are
            // settled the same way for the same data.
            uint64_t i = cle % s;
            uint64_t const pas = nbk::TableHacheNoyau::Pas(cle, s) % s;
            while (cases[size_t(i)] != nullptr)
                i = (i + pas) % s;
            cases[size_t(i)] = &e;
        }
        f08.push_back(categ);
        AjouteLE(f08, 0x64, 2);
        AjouteLE(f08, 4, 2);
        AjouteLE(f08, 1, 2);
        AjouteLE(f08, s, 4);
        AjouteLE(f08, c, 4);
        uint32_t chargeBits = 0;
        // Copies the float's bit pattern instead of converting its value, which would give 0 for
        // any load factor below 1. 0.8 is stored as CD CC 4C 3F.
        std::memcpy(&chargeBits, &charge, 4);
        AjouteLE(f08, chargeBits, 4);
        // Slots are written in table order, empty ones included as a single 0 byte, because an
        // entry's place in the sequence is its slot. The order and widths of the fields below are
        // part of the format.
        for (auto const *e : cases) {
            f08.push_back(e ? 1 : 0);
            if (!e)
                continue;
            InfoMotCombi const &i = e->second;
            AjouteLE(f08, uint32_t(e->first), 4);
            AjouteLE(f08, i.decalageListes, 4);
            AjouteLE(f08, i.nbCombis, 2);
            AjouteLE(f08, i.nbCombisFiltrees, 2);
            f08.push_back(i.largeurMarques);
            f08.push_back(i.nbCitations);
            f08.push_back(i.nbCitationsFiltrees);
            for (uint16_t g : i.nbParGroupe)
                AjouteLE(f08, g, 2);
            AjouteLE(f08, i.decalageChamp, 4);
            AjouteLE(f08, i.nbChamp, 2);
            AjouteLE(f08, i.nbChampFiltre, 2);
            f08.push_back(i.nbGroupesChamp);
        }
    }
    f[8] = std::move(f08);

    // Prepositions: "" is string 0.
    {
        // The stored count has 12 bits and includes the empty text, hence the + 1.
        Verifie(prepositions.size() + 1 < 4096, "prepositions", "more than 4095 prepositions");
        // This lone NUL is the empty text number 0. "de" and "par" then give 00 d e 00 p a r 00: 8
        // bytes and a count of 3. A NUL inside a text would shift the numbers of those after it.
        std::vector<unsigned char> brut(1, 0);
        for (std::string const &p : prepositions) {
            Verifie(p.find('\0') == std::string::npos, "preposition " + p, "holds a NUL");
            brut.insert(brut.end(), p.begin(), p.end());
            brut.push_back(0);
        }
        Verifie(brut.size() < (1u << 20), "prepositions", "texts above 2^20 bytes");
        Bits b;
        // The header is 32 + 12 + 20 = 64 bits, so the compressed data starts at byte 8.
        b.Ecris(0, 32);
        b.Ecris(prepositions.size() + 1, 12);
        b.Ecris(brut.size(), 20);
        f[9] = b.Finis();
        std::vector<unsigned char> const z = Comprime(brut, 9);
        f[9].insert(f[9].end(), z.begin(), z.end());
    }

    // Citations in blocks of 512, each inflating to at most four times its size.
    {
        f[1].assign(4, 0);
        Verifie(citations.size() < (size_t(1) << 21), "citations", "more than 2^21 citations");
        Bits index02;
        index02.Ecris(0, 32);
        size_t const nbBlocsCitations = (citations.size() + 511) / 512;
        Verifie(nbBlocsCitations <= 0xFFFF, "citations", "more than 65535 blocks");
        index02.Ecris(nbBlocsCitations, 16);
        for (size_t b = 0; b < nbBlocsCitations; ++b) {
            std::vector<unsigned char> brut;
            for (size_t i = b * 512; i < std::min(citations.size(), (b + 1) * 512); ++i) {
                Citation const &c = citations[i];
                std::string const quoi = "citation " + std::to_string(i);
                Verifie(c.texte.size() <= 1000, quoi, "text above 1000 bytes");
                Verifie(c.texte.find('\0') == std::string::npos, quoi, "text holds a NUL");
                // The upper bound is inclusive because sources are numbered from 1, number 0 being
                // the blank one added further down.
                Verifie(c.source >= 0 && c.source < (1 << 15) && size_t(c.source) <= sources.size(), quoi,
                        "source " + std::to_string(c.source) + " does not exist");
                brut.insert(brut.end(), c.texte.begin(), c.texte.end());
                brut.push_back(0);
                // Source number on 15 bits with the censurable flag lowest, stored high byte
                // first, unlike AjouteLE. Source 300 with the flag gives 601, written 02 59.
                unsigned int const mot = (unsigned(c.source) << 1) | (c.censurable ? 1u : 0u);
                brut.push_back(static_cast<unsigned char>(mot >> 8));
                brut.push_back(static_cast<unsigned char>(mot));
            }
            std::vector<unsigned char> z;
            // Tries levels 9, 5, 1 and 0 until the block inflates to no more than four times its
            // size: 40000 raw bytes need at least 10000 compressed. Level 0 stores the bytes
            // uncompressed with some overhead, so it always meets the ratio.
            for (int niveau = 9; niveau >= 0; niveau = niveau > 1 ? niveau - 4 : niveau - 1) {
                z = Comprime(brut, niveau);
                if (brut.size() <= 4 * z.size())
                    break;
            }
            Verifie(z.size() < (1u << 19), "citation block " + std::to_string(b), "above 2^19 bytes");
            index02.Ecris(z.size(), 19);
            f[1].insert(f[1].end(), z.begin(), z.end());
        }
        f[2] = index02.Finis();
    }

    // Sources: number 0 is never read.
    {
        CodeHuffmanUniChaineCombi code;
        nbk::EcrivainDonneesSimpleIndexeesParNo ecrivain;
        // Adds one source as the next record, its fields in fixed order. The records carry no
        // number, so the order of the calls sets the numbering.
        auto ajoute = [&](Source const &s) {
            nbk::TamponMemoire t;
            nbk::Serialiseur<unsigned char>::Ecris(t, s.type);
            for (UniChaine const &texte : s.textes)
                code.EncodeTouteLaChaineAvecLongueur(texte, t);
            for (int32_t no : s.nos)
                nbk::Serialiseur<int>::Ecris(t, no);
            ecrivain.Ajoute(t);
        };
        // A blank record takes number 0, so that the first element of sources gets number 1.
        ajoute(Source());
        for (Source const &s : sources)
            ajoute(s);
        nbk::TamponMemoire t;
        ecrivain.Ecris(t);
        f[3] = Octets(t);
    }

    // Translations, by combination number.
    if (!traductions.empty()) {
        CodeHuffmanUniChaineCombiTraductions code;
        nbk::EcrivainDonneesSimpleIndexeesParNo ecrivain;
        // The map is sorted, so its last key is the highest number and its first key is enough to
        // detect a negative one.
        int32_t const dernier = traductions.rbegin()->first;
        Verifie(traductions.begin()->first >= 0, "translations", "negative combination number");
        // Each number up to the last gets a record, so that the record index equals the
        // combination number. Keys 2 and 5 give six records, with 0, 1, 3 and 4 holding a count of
        // zero.
        for (int32_t c = 0; c <= dernier; ++c) {
            nbk::TamponMemoire t;
            auto const it = traductions.find(c);
            std::vector<Traduction> const vide;
            std::vector<Traduction> const &liste = it == traductions.end() ? vide : it->second;
            nbk::SerialiseurVarElias::Ecris(t, liste.size());
            for (Traduction const &tr : liste) {
                Verifie(tr.numero < (1u << 24), "translation of " + Combinaison_(c), "number above 2^24");
                code.EncodeTouteLaChaineAvecLongueur(tr.texte, t);
                code.EncodeTouteLaChaineAvecLongueur(tr.contexte, t);
                nbk::Serialiseur<unsigned char>::Ecris(t, tr.type);
                // The number is present only for a non-zero type, so the type has to be written
                // first. It takes three bytes, hence the limit above.
                if (tr.type != 0)
                    nbk::SerialiseurTroisOctets::Ecris(t, tr.numero);
            }
            ecrivain.Ajoute(t);
        }
        nbk::TamponMemoire t;
        ecrivain.Ecris(t);
        f[11] = Octets(t);
    }
    return f;
}

// Everything is built before the folder is created, so data that breaks a limit leaves the disk
// untouched. A failed file write also throws std::invalid_argument, through Refuse.
void EcrivainCombi::Ecris(std::string const &dossier)
{
    std::array<std::vector<unsigned char>, 12> const f = Fichiers();
    std::filesystem::path const rep = std::filesystem::path(dossier) / "Combi";
    std::filesystem::create_directories(rep);
    for (int i = 1; i <= 11; ++i) {
        // Without translations, number 11 is skipped rather than written empty.
        if (i == 11 && traductions.empty())
            continue;
        char nom[16];
        std::snprintf(nom, sizeof nom, "Combi.%02d.psi", i);
        if (!EcritFichierEnEntier(rep / nom, f[size_t(i)].data(), f[size_t(i)].size()))
            Refuse(std::string("cannot write ") + (rep / nom).string());
    }
}

} // namespace ecrivaincombi
