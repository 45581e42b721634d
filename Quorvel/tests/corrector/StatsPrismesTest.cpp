#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "Quorvel/detections/StatsPrismes.h"
#include "libparlance/models/MotPourPrismeMotsImpl.h"
#include "libcorekit/settings/DLocale.h"

namespace {

// Prisms stand here for their addresses only: the record never looks into them.
Filtre const *Prisme(std::size_t n)
{
    static std::byte zone[1 << 20];
    return reinterpret_cast<Filtre const *>(zone + (n % (sizeof zone / 16)) * 16);
}

sMotPourPrismeMots Mot(int32_t numero)
{
    MotPourPrismeMotsImpl const mot(u"dico-essai", eLangue::Francais, numero, 0, kCategGrossiereNomCommun);
    return sMotPourPrismeMots(&mot);
}

// A record's contents as ordered maps, so that tests compare them whatever the
// slot order; zero entries are kept, as the record keeps them.
struct Contenu {
    int32_t paragraphes = 0, erreurs = 0, nonIgnorees = 0;
    std::map<Filtre const *, CompteursFiltre> compteurs;
    std::map<Filtre const *, int32_t> detections;
    std::map<int32_t, int32_t> mots;
    std::map<int, int32_t> origines[2];
    bool operator==(Contenu const &) const = default;
};

Contenu Lis(sStats const &s)
{
    Contenu c{s.nbParagraphes, s.nbErreurs, s.nbErreursNonIgnorees, {}, {}, {}, {}};
    for (auto const &e : s.compteursParFiltre)
        c.compteurs[e.first] = e.second;
    for (auto const &e : s.detectionsParFiltre)
        c.detections[e.first] = e.second;
    for (auto const &e : s.motsPrismeMots)
        c.mots[e.first->DonneIdMot().no] = e.second;
    for (int l = 0; l < 2; ++l)
        for (auto const &e : s.originesEtymologie[l])
            c.origines[l][e.first] = e.second;
    return c;
}

// A record filled from a seed: n prisms, words and codes with counts that vary.
void Remplis(sStats &s, int graine, int n)
{
    s.nbParagraphes = graine;
    s.nbErreurs = 2 * graine;
    s.nbErreursNonIgnorees = graine + 1;
    for (int i = 0; i < n; ++i) {
        s.compteursParFiltre[Prisme(i + graine)] = {i + 1, i % 3, i % 5, graine};
        s.detectionsParFiltre[Prisme(i * 7 + graine)] += i + graine;
        s.motsPrismeMots[Mot(i + 10 * graine)] += 1 + i % 4;
        s.originesEtymologie[i % 2][static_cast<uint8_t>(i + graine)] += 3;
    }
}

TEST(StatsPrismes, NouveauRecordVide)
{
    sStats s;
    EXPECT_EQ(Lis(s), Contenu());
    EXPECT_EQ(s.compteursParFiltre.NombreCases(), 113u);
    EXPECT_EQ(s.motsPrismeMots.ChargeMaximale(), 0.8f);
    EXPECT_EQ(s.originesEtymologie[1].NombreCases(), 113u);
}

TEST(StatsPrismes, DifferenceEntreRecordsEgauxNeChangeRienQueLesCles)
{
    sStats avant, cible;
    Remplis(avant, 3, 20);
    Remplis(cible, 5, 4);
    Contenu const initial = Lis(cible);
    sStats::AppliqueDifference(avant, avant, cible);
    Contenu const resultat = Lis(cible);
    EXPECT_EQ(resultat.paragraphes, initial.paragraphes);
    EXPECT_EQ(resultat.erreurs, initial.erreurs);
    // Every count the target held is unchanged; keys it lacked are there at zero.
    for (auto const &[prisme, compteurs] : resultat.compteurs)
        EXPECT_EQ(compteurs, initial.compteurs.contains(prisme) ? initial.compteurs.at(prisme) : CompteursFiltre());
    for (auto const &[mot, n] : resultat.mots)
        EXPECT_EQ(n, initial.mots.contains(mot) ? initial.mots.at(mot) : 0);
    for (int l = 0; l < 2; ++l)
        for (auto const &[code, n] : resultat.origines[l])
            EXPECT_EQ(n, initial.origines[l].contains(code) ? initial.origines[l].at(code) : 0);
    EXPECT_GE(resultat.compteurs.size(), initial.compteurs.size());
}

TEST(StatsPrismes, LignesDeDifference)
{
    struct Ligne {
        char const *nom;
        CompteursFiltre cible, avant, apres;
        bool dansAvant, dansApres;
        CompteursFiltre attendu;
    };
    Ligne const lignes[] = {
        {"seulement avant", {5, 4, 1, 0}, {2, 1, 1, 0}, {}, true, false, {3, 3, 0, 0}},
        {"seulement apres", {5, 4, 1, 0}, {}, {2, 2, 0, 0}, false, true, {7, 6, 1, 0}},
        {"avant et apres", {5, 4, 1, 0}, {2, 2, 0, 0}, {3, 1, 1, 1}, true, true, {6, 3, 2, 1}},
        {"negatif: jamais tenu par la cible", {}, {2, 1, 0, 1}, {}, true, false, {-2, -1, 0, -1}},
        {"retombe a zero", {2, 1, 0, 1}, {2, 1, 0, 1}, {}, true, false, {0, 0, 0, 0}},
    };
    for (Ligne const &l : lignes) {
        SCOPED_TRACE(l.nom);
        Filtre const *p = Prisme(42);
        sStats avant, apres, cible;
        if (l.cible != CompteursFiltre())
            cible.compteursParFiltre[p] = l.cible;
        if (l.dansAvant) {
            avant.compteursParFiltre[p] = l.avant;
            avant.detectionsParFiltre[p] = l.avant.total;
            avant.motsPrismeMots[Mot(7)] = l.avant.total;
            avant.originesEtymologie[1][9] = l.avant.total;
        }
        if (l.dansApres) {
            apres.compteursParFiltre[p] = l.apres;
            apres.detectionsParFiltre[p] = l.apres.total;
            apres.motsPrismeMots[Mot(7)] = l.apres.total;
            apres.originesEtymologie[1][9] = l.apres.total;
        }
        avant.nbErreurs = l.avant.aTraiter;
        apres.nbErreurs = l.apres.aTraiter;
        sStats::AppliqueDifference(avant, apres, cible);
        ASSERT_NE(cible.compteursParFiltre.DonneValeur(p), nullptr);
        EXPECT_EQ(*cible.compteursParFiltre.DonneValeur(p), l.attendu);
        int32_t const diff = l.apres.total - l.avant.total;
        EXPECT_EQ(cible.detectionsParFiltre.ValeurPour(p), diff);
        EXPECT_EQ(cible.motsPrismeMots.ValeurPour(Mot(7)), diff);
        EXPECT_EQ(cible.originesEtymologie[1].ValeurPour(9), diff);
        EXPECT_FALSE(cible.originesEtymologie[0].Contient(9));
        EXPECT_EQ(cible.nbErreurs, l.apres.aTraiter - l.avant.aTraiter);
    }
}

TEST(StatsPrismes, DoubleEgaleDeuxAppelsSimples)
{
    sStats avant, apres;
    Remplis(avant, 2, 300);
    Remplis(apres, 3, 250);
    sStats a1, a2, b1, b2;
    Remplis(a1, 7, 30);
    Remplis(a2, 11, 5);
    b1 = a1;
    b2 = a2;
    sStats::AppliqueDifferenceDouble(avant, apres, a1, a2);
    sStats::AppliqueDifference(avant, apres, b1);
    sStats::AppliqueDifference(avant, apres, b2);
    EXPECT_EQ(Lis(a1), Lis(b1));
    EXPECT_EQ(Lis(a2), Lis(b2));
    EXPECT_NE(Lis(a1), Lis(a2));
}

TEST(StatsPrismes, CibleQuiEstAussiUneSource)
{
    // The target is avant itself and grows while avant's entries are walked:
    // everything of avant cancels out, apres remains.
    sStats avant, apres;
    Remplis(avant, 1, 400);
    Remplis(apres, 4, 400);
    sStats attendu = avant;
    sStats::AppliqueDifference(avant, apres, attendu);
    sStats::AppliqueDifference(avant, apres, avant);
    EXPECT_EQ(Lis(avant), Lis(attendu));
    // The same target given twice takes the difference twice.
    sStats une, deux;
    Remplis(une, 9, 10);
    deux = une;
    sStats::AppliqueDifferenceDouble(sStats(), apres, une, une);
    sStats::AppliqueDifference(sStats(), apres, deux);
    sStats::AppliqueDifference(sStats(), apres, deux);
    EXPECT_EQ(Lis(une), Lis(deux));
}

TEST(StatsPrismes, TablesQuiDepassentLeurCharge)
{
    // Tens of thousands of prisms and words: the tables grow past 0.8 of their
    // slots many times and still give every count back, below zero included.
    constexpr int kNombre = 30000;
    sStats avant, cible;
    for (int i = 0; i < kNombre; ++i) {
        avant.compteursParFiltre[Prisme(i)] = {1, 1, 0, 0};
        avant.motsPrismeMots[Mot(i)] = 2;
        avant.detectionsParFiltre[Prisme(i)] = 3;
    }
    EXPECT_GT(avant.compteursParFiltre.NombreCases(), static_cast<uint64_t>(kNombre / 0.8));
    sStats::AppliqueDifference(avant, sStats(), cible);
    EXPECT_EQ(cible.compteursParFiltre.Taille(), static_cast<uint64_t>(kNombre));
    EXPECT_EQ(cible.motsPrismeMots.Taille(), static_cast<uint64_t>(kNombre));
    for (int i = 0; i < kNombre; i += 997) {
        EXPECT_EQ(cible.compteursParFiltre.ValeurPour(Prisme(i)), (CompteursFiltre{-1, -1, 0, 0}));
        EXPECT_EQ(cible.motsPrismeMots.ValeurPour(Mot(i)), -2);
        EXPECT_EQ(cible.detectionsParFiltre.ValeurPour(Prisme(i)), -3);
    }
    EXPECT_LE(static_cast<double>(cible.motsPrismeMots.Taille()),
              0.8 * static_cast<double>(cible.motsPrismeMots.NombreCases()) + 1);
}

TEST(StatsPrismes, ViderGardeLesCases)
{
    sStats s;
    Remplis(s, 2, 500);
    uint64_t const cases = s.motsPrismeMots.NombreCases();
    s.VideTablesPrisme();
    EXPECT_EQ(s.motsPrismeMots.Taille(), 0u);
    EXPECT_EQ(s.detectionsParFiltre.Taille(), 0u);
    EXPECT_EQ(s.originesEtymologie[0].Taille(), 0u);
    EXPECT_EQ(s.compteursParFiltre.Taille(), 500u) << "the per-prism counts are not a prism table";
    EXPECT_EQ(s.nbParagraphes, 2);
    EXPECT_EQ(s.motsPrismeMots.NombreCases(), cases);
    s.Vide();
    EXPECT_EQ(Lis(s), Contenu());
}

} // namespace
