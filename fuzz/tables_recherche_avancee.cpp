// The sorted key tables of the advanced search and the records they point at:
// a table opened on any bytes, every operator read over it as word lists,
// (word, meaning) lists and pair lists, then each record reader on the same
// bytes, and the words-by-form block opened on them with every record read.
// The first four bytes choose the searched key; the table follows.

#include <stdexcept>

#include "fuzz/GraineFuzz.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/EcrivainDonneesIndexeesParNo.h"
#include "libparlance/engine/DonneesClefsEntierTriesSurDisque.h"
#include "libparlance/searchcriteria/TablesRechercheAvancee.h"
#include "libparlance/text/PaireNoFormeNoMot.h"

namespace {

// Rewinds before taking the address, because the writers have just filled the buffer; the
// non-const reference is needed for that move.
std::string Octets(nbk::TamponMemoire &t)
{
    t.PositionneAuDebut();
    return std::string(reinterpret_cast<char const *>(t.DonneAdresse()), t.Taille());
}

// Builds one table seed: `ecris` fills a fresh buffer for each key, so no list carries over bytes
// from the previous one. Callers in this file pass their keys in ascending order.
template <typename Ecris>
std::string Table(std::vector<uint64_t> const &cles, Ecris const &ecris)
{
    nbk::EcrivainClefsEntierTriesSurDisque ecrivain;
    for (uint64_t c : cles) {
        nbk::TamponMemoire liste;
        ecris(liste, c);
        ecrivain.Ajoute(c, liste);
    }
    nbk::TamponMemoire t;
    ecrivain.Ecris(t);
    // The explicit length keeps the zero bytes, where a plain C string would stop after the first
    // byte. The target reads these four as key 5, which none of the tables built below holds: in
    // {2, 4, 6} it falls between two keys.
    return std::string("\x05\x00\x00\x00", 4) + Octets(t);
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    Graines graines;
    graines.push_back(Table({2, 4, 6}, [](nbk::TamponMemoire &l, uint64_t c) {
        SerialiseListeNoMot::Ecris(l, {static_cast<uint32_t>(c), static_cast<uint32_t>(c + 1)});
    }));
    // The pair with word 7 is repeated under each key, so uniting several lists meets duplicates.
    graines.push_back(Table({1, 300, 70000}, [](nbk::TamponMemoire &l, uint64_t c) {
        SerialiseListeNoMotSens::Ecris(l, {{static_cast<uint32_t>(c), 3, true}, {7, 0, false}});
    }));
    graines.push_back(Table({0, 9}, [](nbk::TamponMemoire &l, uint64_t c) {
        nbk::ListeT<PaireNoFormeNoMot> p;
        p.Ajoute(PaireNoFormeNoMot(c, 0, 255, 4));
        p.Ajoute(PaireNoFormeNoMot(PaireNoFormeNoMot::kCleNonResolue, 0, 255, 5));
        SerialisePaireNoFormeNoMot::Ecris(l, p);
    }));
    graines.push_back(Table({}, [](nbk::TamponMemoire &, uint64_t) {}));
    nbk::TamponMemoire r;
    nbk::ListeT<InfoFiltreEncyclopedique> infos;
    infos.Ajoute({4, 7, 300});
    SerialiseListeInfoFiltreEncyclopedique::Ecris(r, infos);
    SerialiseAdressesInfoDef::Ecris(r, {1, 2, 3});
    SerialiseListeNoForme::Ecris(r, {1, 2});
    // These four zero bytes make the searched key 0, and `(k & 0) != 0` then selects nothing in
    // the predicate reading.
    graines.push_back(std::string(4, '\0') + Octets(r));
    nbk::EcrivainDonneesIndexeesParNo petitsMots;
    std::vector<uint32_t> const mots{7, 300, 70000};
    petitsMots.AjouteInfos(mots);
    // A record with no words, after one with three.
    petitsMots.AjouteInfos({});
    nbk::TamponMemoire b;
    petitsMots.Ecris(b);
    graines.push_back(std::string(4, '\0') + Octets(b));
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    // Without four bytes there is no key, and `taille - 4` below would wrap to a huge unsigned
    // size.
    if (taille < 4)
        return 0;
    // Little-endian, so bytes 2C 01 00 00 give 300. Each byte is widened before its shift; the key
    // never exceeds 32 bits.
    uint64_t const cle = uint64_t(donnees[0]) | (uint64_t(donnees[1]) << 8) | (uint64_t(donnees[2]) << 16) |
                         (uint64_t(donnees[3]) << 24);
    // Declared outside the try blocks, so it outlives each buffer built over its bytes.
    std::string copie(reinterpret_cast<char const *>(donnees) + 4, taille - 4);
    nbk::TamponMemoire flux(copie.data(), copie.size(), false);
    try {
        nbk::DonneesClefsEntierTriesSurDisque table;
        table.Ouvre(flux, 0);
        for (int op = 0; op <= 5; ++op) {
            auto const o = static_cast<eOperateurClef>(op);
            for (int lecture = 0; lecture < 4; ++lecture) {
                ConteneurPaireNoFormeNoMot c;
                // A failure ends this reading only: the set keeps what it had gathered and still
                // goes through the combination below.
                try {
                    if (lecture == 0)
                        RempliTableauNombre(table, o, cle, c);
                    else if (lecture == 1)
                        RempliTableauNombreSens(table, o, cle, c, (donnees[0] & 1) != 0);
                    else if (lecture == 2)
                        RempliTableauPaireNombre(table, o, cle, c);
                    else
                        RempliTableauSelon(table, [&](uint64_t k) { return (k & cle) != 0; }, c);
                } catch (nbk::exceptions::Exception const &) {
                }
                // Whatever was united before a failure is a sound set.
                ConteneurPaireNoFormeNoMot autre = c.Apparente();
                autre.Paires() = c.Paires();
                // Combines the set with a second one given the same pairs; the flag is true for
                // readings 0 and 2, false for 1 and 3.
                CombinePaires(c, autre, lecture % 2 == 0);
            }
        }
    } catch (nbk::exceptions::Exception const &) {
    }
    // Each reader gets its own buffer, so it starts at the first byte however far the others went.
    // Only the library's exceptions are absorbed; another type would escape and stop the run.
    auto const essaie = [&](auto const &lis) {
        nbk::TamponMemoire f(copie.data(), copie.size(), false);
        try {
            lis(f);
        } catch (nbk::exceptions::Exception const &) {
        }
    };
    // Shared by the three pair readers and not cleared between them here, so each is handed what
    // the previous one left.
    nbk::ListeT<PaireNoFormeNoMot> paires;
    essaie([&](nbk::TamponMemoire &f) { SerialiseListeNoMot::Lis(f, paires); });
    essaie([&](nbk::TamponMemoire &f) { SerialiseListeNoMotSens(true).Lis(f, paires); });
    essaie([&](nbk::TamponMemoire &f) { SerialisePaireNoFormeNoMot::Lis(f, paires); });
    essaie([&](nbk::TamponMemoire &f) {
        std::vector<uint32_t> nos;
        SerialiseListeNoForme::Lis(f, &nos);
    });
    // The two records are read from one buffer in the order the seed writes them; if the first
    // throws, the second is not tried.
    essaie([&](nbk::TamponMemoire &f) {
        nbk::ListeT<InfoFiltreEncyclopedique> infos;
        SerialiseListeInfoFiltreEncyclopedique::Lis(f, &infos);
        AdressesInfoDef a;
        SerialiseAdressesInfoDef::Lis(f, &a);
    });
    try {
        nbk::TamponMemoire f(copie.data(), copie.size(), false);
        DonneesPetitsMotsDicos petitsMots(&f, 0);
        nbk::ListeT<uint32_t> nos;
        // The cap bounds the work whatever count the block reports, and keeps the cast to int in
        // range.
        for (uint32_t no = 0; no < petitsMots.DonneNombreInfo() && no < 4096; ++no) {
            // Caught per record, so one damaged record does not hide those after it.
            try {
                petitsMots.DonneInfosPourNo(static_cast<int>(no), nos);
            } catch (nbk::exceptions::Exception const &) {
            }
        }
    } catch (nbk::exceptions::Exception const &) {
    }
    return 0;
}
