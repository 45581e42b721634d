/*
 * Reads translation pairs from a text source, groups them by a 64-bit key into lists of lexicon
 * entries, and looks such lists up in a table on disk. The key is either an entry number of the
 * other language or a hash of a spelling; the spelling lists are derived from lists already keyed
 * by entry. Both builders gather their pairs in the same nested map, where a strict translation
 * prevails over a merely related one, and the lookup reports that distinction with each result.
 */
#include "modules/common/recherche/TablesTraductions.h"

#include <istream>
#include <map>
#include <set>
#include <stdexcept>
#include <string_view>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/constants/CriteresRechercheAvancee.h"
#include "libparlance/searchcriteria/TablesRechercheAvancee.h"
#include "libparlance/text/PaireNoFormeNoMot.h"
#include "modules/common/recherche/LignesSource.h"

namespace recherche {

namespace {

// By key: the lexicon's entries, each strict or not.
using ParCle = std::map<uint64_t, std::map<uint32_t, bool>>;

// The lists of the table, sense 0, the related entries flagged.
ListesMotsSens ListesParCle(ParCle const &parCle)
{
    // Both maps iterate in ascending order, so each list comes out sorted by entry number without
    // duplicates. The flag is inverted on the way: the map holds "strict", the stored entry holds
    // "related".
    ListesMotsSens listes;
    for (auto const &[cle, entrees] : parCle) {
        std::vector<SerialiseListeNoMotSens::Entree> &liste = listes[cle];
        for (auto const &[entree, stricte] : entrees)
            liste.push_back({entree, 0, !stricte});
    }
    return listes;
}

} // namespace

// Pairs keep the order of the source, repeats included; merging is left to the table builders.
std::vector<std::pair<uint32_t, uint32_t>> LisTraductionsPourIndex(std::istream &source, std::string const &nom)
{
    std::vector<std::pair<uint32_t, uint32_t>> traductions;
    lignes::PourChaqueLigne(source, nom, [&](std::string const &ligne, auto const &faute) {
        auto const entree = [&](std::string_view v) {
            uint64_t const n = lignes::Nombre(v, faute);
            // The range is tested on the 64-bit value, before the cast: 4294967297 would otherwise
            // narrow to 1 and pass for a real entry.
            if (n == 0 || n > SerialiseAdressesInfoDef::kAdresseMax)
                faute("entry number " + std::string(v) + " out of range");
            return static_cast<uint32_t>(n);
        };
        std::vector<std::string_view> const champs = lignes::Champs(ligne);
        if (champs[0] == "P") {
            // A line cut inside its last number still has four fields: its
            // flags are checked as a number for that reason.
            if (champs.size() != 4)
                faute("a precompiled translation is P and three numbers");
            uint32_t const de = entree(champs[1]);
            uint32_t const vers = entree(champs[2]);
            // The length test limits the field to three digits, then the value decides: "255"
            // passes, "256" fails on its value and "0255" on its length. The flags are checked but
            // not returned.
            if (champs[3].empty() || champs[3].find_first_not_of("0123456789") != std::string_view::npos ||
                champs[3].size() > 3 || lignes::Nombre(champs[3], faute) > 255)
                faute("flags \"" + std::string(champs[3]) + "\" are not a byte");
            traductions.emplace_back(de, vers);
        } else if (champs[0] == "T") {
            // These records are only checked for their field count; they add no pair to the
            // result.
            if (champs.size() != 19)
                faute("a translation record is T and 18 fields");
        } else {
            faute("unknown record \"" + std::string(champs[0]) + "\"");
        }
    });
    return traductions;
}

ListesMotsSens TableTraductions(lexique::Lexique const &lexique,
                                std::vector<std::pair<uint32_t, uint32_t>> const &propres,
                                std::vector<std::pair<uint32_t, uint32_t>> const &inverses)
{
    uint32_t const nbEntrees = lexique.NbEntrees();
    auto const verifie = [&](uint32_t noEntree, char const *sens) {
        if (noEntree > nbEntrees)
            throw std::invalid_argument(std::string("index: a translation ") + sens + " entry " +
                                        std::to_string(noEntree) + ", beyond the lexicon's " +
                                        std::to_string(nbEntrees));
    };
    // By key (the other language's entry): the lexicon's entries, strict or not.
    ParCle parCle;
    for (auto const &[entree, autre] : propres) {
        verifie(entree, "of");
        parCle[autre][entree] = true;
    }
    // This pass must follow the one over propres: try_emplace leaves an entry already marked
    // strict untouched. With propres (5, 9) and inverses (9, 5), (9, 7), key 9 lists 5 as strict
    // and 7 as related.
    for (auto const &[autre, entree] : inverses) {
        verifie(entree, "to");
        parCle[autre].try_emplace(entree, false);
    }
    return ListesParCle(parCle);
}

// 64-bit FNV-1a over the lowercased UTF-16 units, so "Chat" and "chat" share a key. Keys stored in
// a table match only those computed the same way: changing the constants, the case folding or the
// byte order requires rebuilding it.
uint64_t CleGraphieTraduction(std::u16string_view graphie)
{
    uint64_t h = 14695981039346656037ull;
    for (char16_t c : graphie) {
        c = UniCaractere::Minuscule(c);
        // Low byte first, by arithmetic rather than by memory layout, so the key is the same on
        // any machine.
        for (unsigned octet : {unsigned(c & 0xFF), unsigned(c >> 8)}) {
            h ^= octet;
            h *= 1099511628211ull;
        }
    }
    return h;
}

ListesMotsSens TableTraductionsParGraphie(lexique::Lexique const &autre, ListesMotsSens const &parEntree)
{
    // By key: each entry of this language, strict when any entry makes it so.
    ParCle parCle;
    std::vector<lexique::Lexique::Lecture> formes;
    for (auto const &[entree, liste] : parEntree) {
        // The keys of parEntree are entry numbers of the other lexicon, hence the check against
        // its size before they are narrowed to 32 bits.
        if (entree == 0 || entree > autre.NbEntrees())
            throw std::invalid_argument("index: a translation of entry " + std::to_string(entree) +
                                        ", beyond the other lexicon's " + std::to_string(autre.NbEntrees()));
        formes.clear();
        autre.FormesEntree(static_cast<uint32_t>(entree), 0, formes);
        // Forms that differ only in case give one key, and the set makes each key count once per
        // entry.
        std::set<uint64_t> cles;
        for (lexique::Lexique::Lecture const &f : formes)
            cles.insert(CleGraphieTraduction(f.forme));
        for (uint64_t cle : cles)
            for (SerialiseListeNoMotSens::Entree const &e : liste) {
                // Entries that share a spelling merge their lists here. If 40 is related under
                // entry 3 but strict under entry 8, it ends strict, whichever comes first.
                auto const [place, neuf] = parCle[cle].try_emplace(e.noMot, !e.marque);
                if (!neuf)
                    place->second = place->second || !e.marque;
            }
    }
    return ListesParCle(parCle);
}

void ChercheTraductions(nbk::DonneesClefsEntierTriesSurDisque const &table, uint64_t noMot,
                        ConteneurPaireNoFormeNoMot &trouves)
{
    // Read twice: every entry, then the strict ones alone; the flag is not
    // kept by the pairs read.
    ConteneurPaireNoFormeNoMot toutes = trouves.Apparente();
    ConteneurPaireNoFormeNoMot strictes = trouves.Apparente();
    RempliTableauNombreSens(table, eOperateurClef::kEgal, noMot, toutes, false);
    RempliTableauNombreSens(table, eOperateurClef::kEgal, noMot, strictes, true);
    // Strictness is matched by entry number alone, whatever the form of the pair.
    std::set<uint32_t> strict;
    for (std::size_t i = 0; i < strictes.Paires().Taille(); ++i)
        strict.insert(strictes.Paires()[i].noMot);
    uint8_t const critere = static_cast<uint8_t>(IdentCritereAEnumCritere(kCritereTraduction));
    for (std::size_t i = 0; i < toutes.Paires().Taille(); ++i) {
        PaireNoFormeNoMot p = toutes.Paires()[i];
        // The whole word: the pair meets every sense of the entry.
        p.indice = PaireNoFormeNoMot::kIndiceDefaut;
        InsereUniqueTrie(trouves, p, critere, strict.count(p.noMot) != 0 ? kTraductionStricte : kTraductionConnexe);
    }
}

} // namespace recherche
