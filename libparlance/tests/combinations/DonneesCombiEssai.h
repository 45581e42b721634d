/*
 * Builds in memory the eleven files of a small combinations data set and writes them to a Combi
 * directory. Bits lays out fields that do not fall on octet boundaries, LE the little-endian ones,
 * Zlib the compressed blocks and Fichier08 the word table. The constructor of Jeu fills f from
 * these pieces, and Ecris then writes what f holds at that moment. The files depend on one
 * another: lengths, offsets and counts in one describe octets placed in another, so a changed
 * record or list must be followed through the indexes and the word table.
 */
#pragma once

// A small combinations data set written field by field, independently of the
// data writer: the test's own bit strings and byte layouts, for the reader's
// tests. Words 10, 20 and 30 of category 5; three combinations; two citations
// with one source; three prepositions; one lexical field; one translation.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <zlib.h>

#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/DonneesIndexeesParNo.h"
#include "libparlance/combinations/CodesHuffmanCombi.h"

namespace essaicombi {

// Bits most significant first.
struct Bits {
    std::vector<unsigned char> octets;
    size_t position = 0;

    // Writes the n low bits of valeur and drops those above: N(5, 7) gives 0000101. Returning the
    // object lets a record be written as one chain in field order.
    Bits &N(uint64_t valeur, int n)
    {
        for (int i = n - 1; i >= 0; --i)
            Bit((valeur >> i) & 1);
        return *this;
    }
    // A code written as text ("1101").
    Bits &C(char const *code)
    {
        for (char const *p = code; *p; ++p)
            Bit(*p == '1');
        return *this;
    }
    Bits &Aligne()
    {
        while (position % 8)
            Bit(false);
        return *this;
    }
    void Bit(bool un)
    {
        // Octets are added as zeros when first reached, so a zero bit needs no write and a one is
        // set by mask: position 10 is octet 1, mask 0x80 >> 2 = 0x20.
        if (position / 8 >= octets.size())
            octets.push_back(0);
        if (un)
            octets[position / 8] = static_cast<unsigned char>(octets[position / 8] | (0x80u >> (position % 8)));
        ++position;
    }
    std::vector<unsigned char> Octets() const
    {
        std::vector<unsigned char> o = octets;
        o.resize((position + 7) / 8);
        return o;
    }
};

// Appends the n low octets of v, lowest first, whatever the byte order of the machine: LE(o, 0x64,
// 2) adds 64 then 00.
inline void LE(std::vector<unsigned char> &o, uint64_t v, int n)
{
    for (int i = 0; i < n; ++i)
        o.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

inline std::vector<unsigned char> Zlib(std::vector<unsigned char> const &brut)
{
    // taille is the capacity on entry to compress2 and the length written on return, hence the
    // resize after the call.
    uLongf taille = compressBound(uLong(brut.size()));
    std::vector<unsigned char> z(taille);
    compress2(z.data(), &taille, brut.data(), uLong(brut.size()), 9);
    z.resize(taille);
    return z;
}

// One slot of a word table.
struct Case {
    // Fichier08 writes the fields in this order, 32 octets a slot. listes and champ are octet
    // offsets into files 7 and 10, and the filtered counts leave out what is censurable.
    int32_t cle = 0;
    uint32_t listes = 0;
    uint16_t nbCombis = 0, nbCombisFiltrees = 0;
    uint8_t largeur = 0, nbCitations = 0, nbCitationsFiltrees = 0;
    std::array<uint16_t, 4> groupes{};
    uint32_t champ = 0;
    uint16_t nbChamp = 0, nbChampFiltre = 0;
    uint8_t nbGroupesChamp = 0;
};

// A word table: the slots at the places given (key mod S is not checked).
struct Table {
    uint8_t categ = 5;
    uint16_t marque = 0x64;
    uint16_t largeurInfos = 1;
    uint32_t nbCases = 7;
    uint32_t nbElements = 0;
    float charge = 0.8f;
    std::vector<std::pair<uint32_t, Case>> cases;
};

inline std::vector<unsigned char> Fichier08(std::vector<Table> const &tables)
{
    std::vector<unsigned char> o;
    nbk::TamponMemoire t;
    nbk::SerialiseurVarElias::Ecris(t, tables.size());
    o.assign(t.PreteDonneesBrutes(), t.PreteDonneesBrutes() + t.Taille());
    for (Table const &table : tables) {
        o.push_back(table.categ);
        LE(o, table.marque, 2);
        LE(o, 4, 2);
        LE(o, table.largeurInfos, 2);
        LE(o, table.nbCases, 4);
        LE(o, table.nbElements, 4);
        uint32_t charge = 0;
        // The float goes out by its bit pattern, through an integer, so that LE fixes its byte
        // order: 0.8f is 0x3F4CCCCD and gives CD CC 4C 3F.
        std::memcpy(&charge, &table.charge, 4);
        LE(o, charge, 4);
        if (table.nbElements == 0)
            continue;
        for (uint32_t i = 0; i < table.nbCases; ++i) {
            Case const *c = nullptr;
            // The file follows slot order whatever the order of cases; if a place is given twice,
            // the later entry is the one written.
            for (auto const &[place, contenu] : table.cases)
                if (place == i)
                    c = &contenu;
            o.push_back(c ? 1 : 0);
            if (!c)
                continue;
            LE(o, uint32_t(c->cle), 4);
            LE(o, c->listes, 4);
            LE(o, c->nbCombis, 2);
            LE(o, c->nbCombisFiltrees, 2);
            o.push_back(c->largeur);
            o.push_back(c->nbCitations);
            o.push_back(c->nbCitationsFiltrees);
            for (uint16_t g : c->groupes)
                LE(o, g, 2);
            LE(o, c->champ, 4);
            LE(o, c->nbChamp, 2);
            LE(o, c->nbChampFiltre, 2);
            o.push_back(c->nbGroupesChamp);
        }
    }
    return o;
}

template <typename Code>
std::vector<unsigned char> Conteneur(std::vector<std::vector<unsigned char>> const &elements)
{
    nbk::EcrivainDonneesSimpleIndexeesParNo ecrivain;
    for (auto const &e : elements)
        ecrivain.Ajoute(e.data(), e.size());
    nbk::TamponMemoire t;
    ecrivain.Ecris(t);
    return std::vector<unsigned char>(t.PreteDonneesBrutes(), t.PreteDonneesBrutes() + t.Taille());
}

template <typename Code>
void Chaine(nbk::TamponMemoire &t, char16_t const *texte)
{
    Code code;
    code.EncodeTouteLaChaineAvecLongueur(UniChaine(texte), t);
}

inline std::vector<unsigned char> Octets(nbk::TamponMemoire const &t)
{
    return std::vector<unsigned char>(t.PreteDonneesBrutes(), t.PreteDonneesBrutes() + t.Taille());
}

// The set, file by file (index = file number).
struct Jeu {
    std::array<std::vector<unsigned char>, 12> f;

    // The records: three combinations of the fixture tables (comb codes).
    static std::vector<unsigned char> Record0(int version = 21, bool francais = true)
    {
        // A node is its word, category, preposition, attributes, determiners, node flags and
        // number of branches, then a marks mask as wide as its word's largeur (no bits for words
        // 20 and 30), then its branches. Only this record follows version and francais; Record1
        // and Record2 write the node flags as one code. The variants all come to 17 octets, the
        // padding before the positions absorbing the difference.
        Bits b;
        b.C("0");                 // flags 0
        b.N(5, 7).N(1, 3);        // score 5 × 10^0
        b.C("0");                 // no preposition
        b.N(1, 3).N(2, 3);        // one citation, second count 2
        b.C("10");                // marks 1
        // Root: word 10, category 5.
        b.N(10, 18).N(5, 3).C("0").C("0").C("0");
        if (version >= 21 && !francais)
            {} // no node flags
        else if (version >= 18)
            b.C("0"); // node flags 0 (table 4)
        else if (version >= 16)
            b.N(0, 2);
        else
            b.N(0, 1);
        b.C("10");        // one branch
        b.N(2, 2);        // marks mask (width 2 of word 10)
        b.N(3, 5).C("0"); // relation 3, position 1
        // Daughter: word 20, preposition 1, attributes 2, determiners 0xABCD0000.
        b.N(20, 18).N(5, 3).C("10").C("110").C("10");
        if (version >= 21 && !francais)
            {} // no node flags
        else if (version >= 18)
            b.C("10"); // node flags 4 (head of a locution)
        else if (version >= 16)
            b.N(2, 2);
        else
            b.N(1, 1);
        b.C("0"); // no branch
        // Positions: root token 0, 3 + 0 more; daughter token 4, none more.
        b.Aligne().N(0, 7).N(3, 2).N(0, 3);
        // After the 7-bit start, the count of further tokens takes 2 bits; 3 there calls for 3
        // more bits to add, as for the root above, so the largest is 3 + 7 = 10. Below 3, as here,
        // nothing follows.
        b.Aligne().N(4, 7).N(0, 2);
        b.N(0, 21); // citation 0
        return b.Octets();
    }
    static std::vector<unsigned char> Record1()
    {
        Bits b;
        b.C("1110");              // flags 8: censurable
        // The score is the 7-bit value times 10 to the power of the 3-bit exponent less one, 12 ×
        // 10^2 here; exponent 0 divides by 10, which gives record 2 its 0.7.
        b.N(12, 7).N(3, 3);       // score 1200
        b.C("110");               // preposition 2
        b.N(0, 3).N(0, 3);        // no citation
        b.C("0");                 // marks 0
        b.N(30, 18).N(5, 3).C("0").C("0").C("0").C("0");
        b.C("10"); // one branch
        b.N(1, 5).C("10"); // relation 1, position -1
        b.N(10, 18).N(5, 3).C("0").C("0").C("0").C("0").C("0");
        b.N(1, 2); // marks of word 10
        // One alignment per node, as where positions are written; with no citation nothing comes
        // between them and the second adds no bits.
        b.Aligne().Aligne();
        return b.Octets();
    }
    static std::vector<unsigned char> Record2()
    {
        Bits b;
        b.C("10");               // flags 1: display only
        b.N(7, 7).N(0, 3);       // score 0.7
        b.C("0").N(0, 3).N(0, 3).C("0");
        b.N(10, 18).N(5, 3).C("0").C("0").C("0").C("0").C("0").N(0, 2);
        return b.Octets();
    }

    explicit Jeu(int version = 21, bool francais = true)
    {
        std::vector<unsigned char> const r0 = Record0(version, francais), r1 = Record1(), r2 = Record2();
        // The version is a 4-octet little-endian header. The records follow end to end with no
        // separator, so file 5 has to give their lengths.
        f[4] = {static_cast<unsigned char>(version), 0, 0, 0};
        for (auto const *r : {&r0, &r1, &r2})
            f[4].insert(f[4].end(), r->begin(), r->end());
        Bits l;
        // The lengths, 17, 11 and 6 here, have 7 bits each, so a record may not pass 127 octets.
        l.N(0, 32).N(3, 21).N(r0.size(), 7).N(r1.size(), 7).N(r2.size(), 7);
        f[5] = l.Octets();
        Bits d;
        d.N(0, 32).N(1, 14).N(r0.size() + r1.size() + r2.size(), 14);
        f[6] = d.Octets();

        // Lists: word 10 at 4 (group 2: 0 and 1, flag on 1; group 3: 2; two
        // citations), word 20 at 16, word 30 at 20.
        f[7].assign(4, 0);
        Bits m10;
        // An entry is a 21-bit number and a flag, group after group: 0 and 2 (flagged) in the
        // first group, 1 in the second, split by groupes = {2, 1}. The 66 bits are padded to 9
        // octets before the citations, 32 bits apiece.
        m10.N(0, 21).N(0, 1).N(2, 21).N(1, 1).N(1, 21).N(0, 1).Aligne();
        m10.N(0, 21).N(2, 7).N(0, 4).N(1, 21).N(1, 7).N(1, 4);
        auto const o10 = m10.Octets();
        f[7].insert(f[7].end(), o10.begin(), o10.end()); // 9 + 8 bytes: 4 to 20
        Bits m20;
        m20.N(0, 21).N(0, 1);
        auto const o20 = m20.Octets();
        // With 4 octets ahead and 17 for word 10, this list begins at 21; its 22 bits take 3
        // octets, so word 30's begins at 24. The listes fields below must give these offsets.
        f[7].insert(f[7].end(), o20.begin(), o20.end()); // 21 to 23
        Bits m30;
        m30.N(1, 21).N(0, 1);
        auto const o30 = m30.Octets();
        f[7].insert(f[7].end(), o30.begin(), o30.end()); // 24 to 26

        // Word table: S = 7; 10 mod 7 = 3, 20 mod 7 = 6, 30 mod 7 = 2.
        Table t;
        t.nbElements = 3;
        Case c10;
        c10.cle = 10;
        c10.listes = 4;
        // The counts follow the data: 3 is the sum of the groups, and one less remains after
        // filtering because combination 1 is censurable, as are citation 1 and the field's word
        // 30.
        c10.nbCombis = 3;
        c10.nbCombisFiltrees = 2;
        c10.largeur = 2;
        c10.nbCitations = 2;
        c10.nbCitationsFiltrees = 1;
        c10.groupes = {2, 1, 0, 0};
        c10.champ = 4;
        c10.nbChamp = 2;
        c10.nbChampFiltre = 1;
        c10.nbGroupesChamp = 1;
        Case c20;
        c20.cle = 20;
        c20.listes = 21;
        c20.nbCombis = 1;
        c20.nbCombisFiltrees = 1;
        c20.groupes = {1, 0, 0, 0};
        Case c30 = c20;
        c30.cle = 30;
        c30.listes = 24;
        t.cases = {{3, c10}, {6, c20}, {2, c30}};
        f[8] = Fichier08({t});

        // Prepositions "", "de", "à".
        std::vector<unsigned char> const prep = {0, 'd', 'e', 0, 0xC3, 0xA0, 0};
        Bits p;
        // The size given is that of the text before compression, 7 octets, whereas file 2 gives
        // the compressed size of its block.
        p.N(0, 32).N(3, 12).N(prep.size(), 20);
        f[9] = p.Octets();
        auto const z = Zlib(prep);
        f[9].insert(f[9].end(), z.begin(), z.end());

        // Citations 0 and 1 of source 1, the second censurable.
        std::vector<unsigned char> bloc;
        // The number after a text is the source shifted left by one with the censurable flag in
        // bit 0, high octet first: 00 02, then 00 03.
        for (auto const &[texte, mot] :
             {std::pair<std::string, unsigned>{"Le chat noir dort.", 1u << 1}, {"Un chat gris.", (1u << 1) | 1u}}) {
            bloc.insert(bloc.end(), texte.begin(), texte.end());
            bloc.push_back(0);
            bloc.push_back(static_cast<unsigned char>(mot >> 8));
            bloc.push_back(static_cast<unsigned char>(mot));
        }
        auto const zc = Zlib(bloc);
        f[1].assign(4, 0);
        f[1].insert(f[1].end(), zc.begin(), zc.end());
        Bits i02;
        i02.N(0, 32).N(1, 16).N(zc.size(), 19);
        f[2] = i02.Octets();
        // Source 0 is written blank to hold its place, so that source 1 is the second element.
        nbk::TamponMemoire s0;
        nbk::Serialiseur<unsigned char>::Ecris(s0, 0);
        for (int i = 0; i < 4; ++i)
            Chaine<CodeHuffmanUniChaineCombi>(s0, u"");
        nbk::Serialiseur<int>::Ecris(s0, 0);
        nbk::Serialiseur<int>::Ecris(s0, 0);
        nbk::TamponMemoire s1;
        nbk::Serialiseur<unsigned char>::Ecris(s1, 1);
        for (char16_t const *texte : {u"Auteur", u"Titre", u"Éditeur", u"1998"})
            Chaine<CodeHuffmanUniChaineCombi>(s1, texte);
        nbk::Serialiseur<int>::Ecris(s1, 3);
        nbk::Serialiseur<int>::Ecris(s1, 4);
        f[3] = Conteneur<CodeHuffmanUniChaineCombi>({Octets(s0), Octets(s1)});

        // Lexical field of word 10: one group of kind 1, words 20 (0.50) and 30
        // (0.75, censurable).
        f[10].assign(4, 0);
        Bits ch;
        // The group header, 6 + 14 bits, is padded to 3 octets; an element, 18 + 10 + 5 = 33 bits,
        // to 5.
        ch.N(1, 6).N(2, 14).Aligne();
        ch.N(20, 18).N(50, 10).N(0, 5).Aligne();
        ch.N(30, 18).N(75, 10).N(0x10, 5).Aligne();
        auto const oc = ch.Octets();
        f[10].insert(f[10].end(), oc.begin(), oc.end());

        // Translation of combination 0: "black cat", word 77; combination 1 none.
        nbk::TamponMemoire t0;
        nbk::SerialiseurVarElias::Ecris(t0, 1);
        Chaine<CodeHuffmanUniChaineCombiTraductions>(t0, u"black \u25CAcat\u00F7kitty\u25CA");
        Chaine<CodeHuffmanUniChaineCombiTraductions>(t0, u"animal");
        nbk::Serialiseur<unsigned char>::Ecris(t0, 2);
        nbk::SerialiseurTroisOctets::Ecris(t0, 77);
        nbk::TamponMemoire t1;
        nbk::SerialiseurVarElias::Ecris(t1, 0);
        f[11] = Conteneur<CodeHuffmanUniChaineCombiTraductions>({Octets(t0), Octets(t1)});
    }

    // Writes the files present (non-empty or listed) into dossier/Combi.
    void Ecris(std::filesystem::path const &dossier, std::vector<int> const &absents = {}) const
    {
        std::filesystem::path const rep = dossier / "Combi";
        // Clears the directory first, so that a file left by an earlier call cannot stand in for
        // one named in absents.
        std::filesystem::remove_all(rep);
        std::filesystem::create_directories(rep);
        for (int i = 1; i <= 11; ++i) {
            // Naming a number in absents is the way to have no file; an empty f[i] still gives a
            // file of zero octets.
            if (std::find(absents.begin(), absents.end(), i) != absents.end())
                continue;
            char nom[16];
            std::snprintf(nom, sizeof nom, "Combi.%02d.psi", i);
            std::ofstream sortie(rep / nom, std::ios::binary);
            sortie.write(reinterpret_cast<char const *>(f[size_t(i)].data()), std::streamsize(f[size_t(i)].size()));
        }
    }
};

} // namespace essaicombi
