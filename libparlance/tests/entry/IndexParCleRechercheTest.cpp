// Look-ups in the keyed index against a std::map of the same keys, over key
// spreads that make a guess in proportion to the key land well or badly: dense,
// evenly spaced, clustered at both ends, growing geometrically, one and two
// entries; every present key, and absent keys between, below and above them.
// Then a table whose keys are out of order (damaged data): look-ups may miss, but
// stay inside the table.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/engine/IndexParCle.h"

namespace {

struct Repartition {
    char const *nom;
    std::vector<uint64_t> cles;
};

std::vector<uint64_t> Suite(uint64_t debut, uint64_t pas, std::size_t n)
{
    std::vector<uint64_t> v;
    for (std::size_t i = 0; i < n; ++i)
        v.push_back(debut + i * pas);
    return v;
}

std::vector<Repartition> Repartitions()
{
    std::vector<Repartition> r;
    r.push_back({"one", {42}});
    r.push_back({"two", {3, 1000000}});
    r.push_back({"dense", Suite(1, 1, 5000)});
    r.push_back({"evenly_spaced", Suite(7, 13, 4000)});
    std::vector<uint64_t> amas = Suite(10, 1, 2000);
    for (uint64_t c : Suite(uint64_t(1) << 40, 3, 2000))
        amas.push_back(c);
    r.push_back({"clusters_far_apart", amas});
    std::vector<uint64_t> geometrique;
    for (uint64_t c = 1; c < (uint64_t(1) << 62); c = c * 3 / 2 + 1)
        geometrique.push_back(c);
    r.push_back({"geometric", geometrique});
    std::vector<uint64_t> extremes = {0, 1, 2, UINT64_MAX - 1, UINT64_MAX};
    r.push_back({"width_8_extremes", extremes});
    std::mt19937_64 alea(7);
    std::map<uint64_t, int> hasard;
    while (hasard.size() < 3000)
        hasard[alea() % 5000000];
    std::vector<uint64_t> h;
    for (auto const &[c, _] : hasard)
        h.push_back(c);
    r.push_back({"random", h});
    return r;
}

TEST(IndexParCleRecherche, AgreesWithAMapOverEveryKeySpread)
{
    for (Repartition const &rep : Repartitions()) {
        SCOPED_TRACE(rep.nom);
        EcrivainIndexParCle ecrivain;
        std::map<uint64_t, uint64_t> attendu;
        for (std::size_t i = 0; i < rep.cles.size(); ++i) {
            ecrivain.AjouteAdresse(rep.cles[i], i + 1);
            attendu[rep.cles[i]] = i + 1;
        }
        nbk::TamponMemoire fichier;
        ecrivain.Ecris(fichier);
        IndexParCle index;
        index.LisEntete(fichier, 0);

        std::vector<uint64_t> requetes;
        for (uint64_t c : rep.cles) {
            requetes.push_back(c);
            requetes.push_back(c + 1);
            requetes.push_back(c - 1);
        }
        requetes.push_back(0);
        requetes.push_back(UINT64_MAX);
        for (uint64_t q : requetes) {
            uint64_t adresse = 0;
            auto const i = attendu.find(q);
            bool const present = index.ChercheAdresse(q, adresse);
            ASSERT_EQ(present, i != attendu.end()) << q;
            if (present) {
                EXPECT_EQ(adresse, i->second) << q;
            }
        }
    }
}

// A record found in place starts where the buffer form starts, and both end with
// the data area.
TEST(IndexParCleRecherche, RecordBytesInPlaceMatchTheBuffer)
{
    EcrivainIndexParCle ecrivain;
    for (uint64_t cle : {5u, 9u, 300u}) {
        nbk::TamponMemoire enregistrement;
        for (uint64_t i = 0; i < cle % 7 + 1; ++i)
            enregistrement.Mets(static_cast<unsigned char>(cle + i));
        ecrivain.Ajoute(cle, enregistrement);
    }
    nbk::TamponMemoire fichier;
    ecrivain.Ecris(fichier);
    IndexParCle index;
    index.LisEntete(fichier, 0);
    for (uint64_t cle : {5u, 9u, 300u}) {
        SCOPED_TRACE(cle);
        unsigned char const *debut = nullptr;
        uint64_t nb = 0;
        ASSERT_TRUE(index.ChercheOctets(cle, debut, nb));
        nbk::TamponMemoire tampon;
        ASSERT_TRUE(index.Cherche(cle, tampon));
        EXPECT_EQ(debut, tampon.PreteDonneesBrutes() + tampon.DonnePosition());
        EXPECT_EQ(nb, tampon.Taille() - tampon.DonnePosition());
        EXPECT_EQ(debut + nb, fichier.PreteDonneesBrutes() + index.Fin());
        EXPECT_EQ(*debut, static_cast<unsigned char>(cle));
    }
    unsigned char const *debut = nullptr;
    uint64_t nb = 0;
    EXPECT_FALSE(index.ChercheOctets(6, debut, nb));
}

TEST(IndexParCleRecherche, KeysOutOfOrderStayInsideTheTable)
{
    // Header by hand: 6 entries, key width 2, address width 1, no data area;
    // then keys that fall, rise and repeat.
    std::vector<unsigned char> octets = {0x86, 2, 1, 0x80};
    uint16_t const cles[] = {900, 5, 5, 700, 1, 60000};
    for (std::size_t i = 0; i < 6; ++i) {
        octets.push_back(static_cast<unsigned char>(cles[i] & 0xFF));
        octets.push_back(static_cast<unsigned char>(cles[i] >> 8));
        octets.push_back(static_cast<unsigned char>(i));
    }
    nbk::TamponMemoire fichier(reinterpret_cast<char *>(octets.data()), octets.size(), false);
    fichier.MetsTaille(octets.size());
    IndexParCle index;
    index.LisEntete(fichier, 0);
    for (uint64_t q = 0; q < 70000; q += 7) {
        uint64_t adresse = 99;
        if (index.ChercheAdresse(q, adresse)) {
            EXPECT_LT(adresse, 6u) << q;
        }
    }
    for (uint16_t c : cles) {
        uint64_t adresse = 99;
        if (index.ChercheAdresse(c, adresse)) {
            EXPECT_EQ(cles[adresse], c);
        }
    }
}

} // namespace
