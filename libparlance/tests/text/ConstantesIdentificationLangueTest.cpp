#include "libparlance/text/IdentificateurLangue.h"

#include "libcorekit/strings/UniCaractere.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <set>
#include <thread>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Fichier.h"
#include "libparlance/text/ConstantesIdentificationLangue.h"

namespace {

using nbk::ChaineN;

TEST(ConstantesIdentificationLangue, NamesAndPriors)
{
    EXPECT_EQ(identlangue::kNomModeleNgrammes, ChaineN(u"Merlace.01.CM.psi"));
    EXPECT_EQ(identlangue::kNomModeleMotsFrequents, ChaineN(u"Merlace.02.CM.psi"));
    EXPECT_EQ(identlangue::kPriorAnglaisActif, static_cast<float>(std::log10(0.4)));
    EXPECT_EQ(identlangue::kPriorFrancaisActif, identlangue::kPriorAnglaisActif);
    EXPECT_EQ(identlangue::kPriorAutreLangue, static_cast<float>(std::log10(1.0 / 90.0)));
    EXPECT_LT(identlangue::kPriorAutreLangue, identlangue::kPriorAnglaisActif);
    EXPECT_EQ(identlangue::kMotsFrancaisPasAnglais[5], ChaineN(u"d\u2019"));
}

// The loading, with the model folder pointed at an empty installation: the
// reader finds neither file, the tables stay empty, the six sets are filled.
// Concurrent first callers wait for one loading.
TEST(ConstantesIdentificationLangue, LoadingOnceWithoutTheModelFiles)
{
    QTemporaryDir installation;
    ASSERT_TRUE(installation.isValid());
    ASSERT_TRUE(QDir(installation.path()).mkpath("App/bin"));
    ASSERT_TRUE(QDir(installation.path()).mkpath("Ling"));
    std::string const app = (installation.path() + "/App/bin").toStdString();
    setenv("QUORVEL_APP_DIR", app.c_str(), 1);

    std::atomic<int> nbLectures{0};
    std::atomic<bool> fichiersAbsents{true};
    IdentificateurLangue::MetsLecteurModeles([&](UniChemin const &dossier, identlangue::ModeleLangues &modele) {
        ++nbLectures;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        for (ChaineN const &nom : {identlangue::kNomModeleNgrammes, identlangue::kNomModeleMotsFrequents}) {
            UniChemin chemin = dossier;
            chemin.AjouteComposantChemin(UniChemin(UniChaine(nom.Prete())));
            if (dossier.EstVide() || nbk::Fichier::FichierExiste(chemin))
                fichiersAbsents = false;
        }
        EXPECT_TRUE(modele.tableNgrammes.empty());
    });

    std::vector<std::thread> fils;
    std::vector<identlangue::ModeleLangues const *> vus(8);
    for (std::size_t i = 0; i < vus.size(); ++i)
        fils.emplace_back([&, i] { vus[i] = &IdentificateurLangue::DonneModele(); });
    for (std::thread &f : fils)
        f.join();
    IdentificateurLangue::Initialise();

    EXPECT_EQ(nbLectures.load(), 1);
    EXPECT_TRUE(fichiersAbsents.load());
    EXPECT_EQ(std::set<identlangue::ModeleLangues const *>(vus.begin(), vus.end()).size(), 1u);
    identlangue::ModeleLangues const &m = IdentificateurLangue::DonneModele();
    EXPECT_TRUE(m.tableNgrammes.empty());
    EXPECT_EQ(m.ensemblesMotsFrequents.size(), 0u);
    struct Cas {
        char const *nom;
        identlangue::EnsembleMots const &ensemble;
        std::size_t taille;
        std::vector<char16_t const *> dedans, dehors;
    };
    Cas const cas[] = {
        {"English clues", m.indicesAnglais, 10, {u"and", u"hi"}, {u"And", u"or"}},
        {"English months", m.moisAnglais, 12, {u"May", u"December"}, {u"may"}},
        {"French clues", m.indicesFrancais, 14, {u"était", u"peux"}, {u"etait"}},
        {"French months", m.moisFrancais, 12, {u"mars", u"août", u"décembre"}, {u"Mars", u"aout"}},
        {"French function words", m.motsOutilsFrancais, 20, {u"à", u"dans", u"un"}, {u"a"}},
        {"short ambiguous words", m.motsCourtsAmbigus, 6, {u"un", u"ne"}, {u"les"}},
    };
    for (Cas const &c : cas) {
        EXPECT_EQ(c.ensemble.Taille(), c.taille) << c.nom;
        for (char16_t const *mot : c.dedans)
            EXPECT_TRUE(c.ensemble.Contient(ChaineN(mot))) << c.nom;
        for (char16_t const *mot : c.dehors)
            EXPECT_FALSE(c.ensemble.Contient(ChaineN(mot))) << c.nom;
    }
}

// The index of the six sets answers, for every word, exactly the sets that
// hold it: the words of every list (some are in two sets), their other cases
// and near spellings, and words in none. Filling a model twice changes nothing;
// an index never filled holds nothing.
TEST(ConstantesIdentificationLangue, TheIndexAnswersAsTheSixSets)
{
    using I = identlangue::IndexIndices;
    auto const modele = std::make_unique<identlangue::ModeleLangues>();
    identlangue::ModeleLangues &m = *modele;
    struct Ensemble {
        identlangue::EnsembleMots const &mots;
        uint8_t bit;
    };
    Ensemble const ensembles[] = {
        {m.indicesAnglais, I::kIndiceAnglais},        {m.moisAnglais, I::kMoisAnglais},
        {m.indicesFrancais, I::kIndiceFrancais},      {m.moisFrancais, I::kMoisFrancais},
        {m.motsOutilsFrancais, I::kMotOutilFrancais}, {m.motsCourtsAmbigus, I::kMotCourtAmbigu},
    };
    std::vector<std::u16string> mots = {u"",      u"a",     u"And",   u"may",  u"Mars", u"aout", u"etait",
                                        u"théâtre", u"l",     u"un ", u"Un",   u"les",  u"x",    u"DÉCEMBRE"};
    auto ajoute = [&](auto const &liste) {
        for (ChaineN const &mot : liste) {
            mots.emplace_back(mot.Prete());
            mots.emplace_back(mot.Prete().substr(0, mot.Prete().size() - 1));
        }
    };
    ajoute(identlangue::kIndicesAnglais);
    ajoute(identlangue::kMoisAnglais);
    ajoute(identlangue::kIndicesFrancais);
    ajoute(identlangue::kMoisFrancais);
    ajoute(identlangue::kMotsOutilsFrancais);
    ajoute(identlangue::kMotsCourtsAmbigus);

    for (std::u16string const &mot : mots)
        EXPECT_EQ(m.indexIndices.Ensembles(mot), 0) << "empty index";
    for (int fois = 0; fois < 2; ++fois) {
        identlangue::RemplisEnsemblesIntegres(m);
        for (std::u16string const &mot : mots) {
            uint8_t attendu = 0;
            for (Ensemble const &e : ensembles)
                if (e.mots.Contient(ChaineN(std::u16string_view(mot))))
                    attendu |= e.bit;
            EXPECT_EQ(m.indexIndices.Ensembles(mot), attendu) << ChaineN(std::u16string_view(mot));
        }
    }
    EXPECT_EQ(m.indexIndices.Ensembles(u"un"), I::kMotOutilFrancais | I::kMotCourtAmbigu);
}

// The cheap filters by first unit and length never turn away a word the index
// holds: the one for both cases of an ASCII unit at once says yes wherever
// the plain filter does for the unit or its small letter, over the built-in
// words and over words of the filter's every length (one beyond it too)
// whose first units share their six low bits.
TEST(ConstantesIdentificationLangue, TheFirstUnitFiltersNeverTurnAWordHeldAway)
{
    using I = identlangue::IndexIndices;
    auto const modele = std::make_unique<identlangue::ModeleLangues>();
    identlangue::RemplisEnsemblesIntegres(*modele);
    I jouet;
    for (std::u16string const &mot : {std::u16string(u"Ab"), std::u16string(u"a"), std::u16string(u"!bc"),
                                      std::u16string(u"zzzzzzzzzzzzzzz"), std::u16string(u"Q234567890123456"),
                                      std::u16string(u"été"), std::u16string(u"\u00C9t")})
        jouet.Ajoute(mot, I::kIndiceAnglais);
    for (I const *index : {&modele->indexIndices, &jouet}) {
        for (std::size_t n = 0; n <= 20; ++n)
            for (char16_t c = 0; c < 0x80; ++c) {
                bool const plain = index->PeutTenir(c, n) || index->PeutTenir(UniCaractere::Minuscule(c), n);
                EXPECT_TRUE(!plain || index->PeutTenirAsciiUneCasse(c, n)) << int(c) << " of length " << n;
            }
        EXPECT_FALSE(index->PeutTenirAsciiUneCasse(u'a', index->LongueurMax() + 1));
    }
    // Held words, as they stand and with a capital, pass the filter.
    auto const passent = [&modele](auto const &liste) {
        for (ChaineN const &mot : liste) {
            std::u16string_view const v = mot.Prete();
            for (char16_t const c : {v[0], UniCaractere::Majuscule(v[0])})
                EXPECT_TRUE(c >= 0x80 || modele->indexIndices.PeutTenirAsciiUneCasse(c, v.size())) << mot;
        }
    };
    passent(identlangue::kIndicesAnglais);
    passent(identlangue::kMoisAnglais);
    passent(identlangue::kMotsOutilsFrancais);
    EXPECT_TRUE(jouet.PeutTenirAsciiUneCasse(u'a', 2));
    EXPECT_TRUE(jouet.PeutTenirAsciiUneCasse(u'A', 1));
    EXPECT_TRUE(jouet.PeutTenirAsciiUneCasse(u'Z', 15));
    EXPECT_TRUE(jouet.PeutTenirAsciiUneCasse(u'q', 16));
    EXPECT_FALSE(jouet.PeutTenirAsciiUneCasse(u'b', 2)) << "no word of two units starts with b or B";
    EXPECT_TRUE(jouet.PeutTenirAsciiUneCasse(u'a', 3)) << "\"!bc\" shares the six low bits of a";
    EXPECT_FALSE(jouet.PeutTenirAsciiUneCasse(u'c', 3)) << "no word of three units starts with c or C";
}

// The filter of a token's first two units never turns away a word held or a
// single cue word, as it stands, in small letters or in capitals, for every
// length (one beyond the filter's lengths too); and it turns away what agrees
// with no word of that length in the units' five low bits.
TEST(ConstantesIdentificationLangue, TheFirstTwoUnitsFilterNeverTurnsAKeptTokenAway)
{
    using I = identlangue::IndexIndices;
    using UC = UniCaractere;
    auto const modele = std::make_unique<identlangue::ModeleLangues>();
    identlangue::RemplisEnsemblesIntegres(*modele);
    std::vector<std::u16string> const jouets = {u"Ab", u"a", u"!bc", u"zzzzzzzzzzzzzzz", u"Q234567890123456",
                                                u"x2", u"May", u"été"};
    I jouet;
    for (std::u16string const &mot : jouets)
        jouet.Ajoute(mot, I::kIndiceAnglais);
    auto const passe = [](I const &index, std::u16string_view v) {
        char16_t const c1 = v[v.size() > 1 ? 1 : 0];
        if (v[0] >= 0x80 || c1 >= 0x80)
            return;
        for (auto const casse : {+[](char16_t c) { return c; }, +[](char16_t c) { return UC::Minuscule(c); },
                                 +[](char16_t c) { return UC::Majuscule(c); }})
            EXPECT_TRUE(index.PeutEtreJetonGarde(casse(v[0]), casse(c1), v.size()))
                << to_string(ChaineN(v)) << " of length " << v.size();
    };
    std::vector<std::u16string> tenus;
    for (auto const &liste : {std::vector<ChaineN>(identlangue::kIndicesAnglais.begin(), identlangue::kIndicesAnglais.end()),
                              std::vector<ChaineN>(identlangue::kMoisAnglais.begin(), identlangue::kMoisAnglais.end()),
                              std::vector<ChaineN>(identlangue::kIndicesFrancais.begin(), identlangue::kIndicesFrancais.end()),
                              std::vector<ChaineN>(identlangue::kMoisFrancais.begin(), identlangue::kMoisFrancais.end()),
                              std::vector<ChaineN>(identlangue::kMotsOutilsFrancais.begin(), identlangue::kMotsOutilsFrancais.end()),
                              std::vector<ChaineN>(identlangue::kMotsCourtsAmbigus.begin(), identlangue::kMotsCourtsAmbigus.end())})
        for (ChaineN const &m : liste)
            tenus.emplace_back(m.Prete());
    std::vector<std::u16string> cues;
    for (ChaineN const *m : {&identlangue::kIndiceI, &identlangue::kIndiceJ, &identlangue::kIndiceL,
                             &identlangue::kIndiceOr, &identlangue::kIndiceEt})
        cues.emplace_back(m->Prete());
    for (std::u16string const &v : tenus)
        passe(modele->indexIndices, v);
    for (std::u16string const &v : jouets)
        passe(jouet, v);
    I const vide;
    for (I const *index : {static_cast<I const *>(&modele->indexIndices), static_cast<I const *>(&jouet), &vide})
        for (std::u16string const &v : cues)
            passe(*index, v);
    // What agrees with no word of its length is turned away; a token longer
    // than the filter's lengths is judged by the longest word alone.
    EXPECT_FALSE(vide.PeutEtreJetonGarde(u'x', u'x', 1));
    EXPECT_FALSE(vide.PeutEtreJetonGarde(u'o', u's', 2)) << "\"or\" is a cue, \"os\" none";
    EXPECT_TRUE(vide.PeutEtreJetonGarde(u'O', u'R', 2));
    EXPECT_FALSE(vide.PeutEtreJetonGarde(u'o', u'r', 3));
    EXPECT_TRUE(jouet.PeutEtreJetonGarde(u'X', u'2', 2));
    EXPECT_FALSE(jouet.PeutEtreJetonGarde(u'x', u'3', 2));
    EXPECT_TRUE(jouet.PeutEtreJetonGarde(u'm', u'A', 3));
    EXPECT_FALSE(jouet.PeutEtreJetonGarde(u'm', u'e', 3));
    EXPECT_TRUE(jouet.PeutEtreJetonGarde(u'a', u'a', 1));
    EXPECT_TRUE(jouet.PeutEtreJetonGarde(u'q', u'2', 16));
    EXPECT_FALSE(jouet.PeutEtreJetonGarde(u'q', u'2', 17));
}

} // namespace

namespace {

// A model reader that fails (a damaged word-set file) stops the reading: the
// failure is dropped, the model is still served, and the built-in sets, which
// owe nothing to the files, are filled all the same. Run in a process of its
// own, since the loading happens once per process.
TEST(ConstantesIdentificationLangueDeathTest, AFailingReaderLeavesTheBuiltInSetsFilled)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            IdentificateurLangue::MetsLecteurModeles([](UniChemin const &, identlangue::ModeleLangues &) {
                throw nbk::exceptions::TableNonValide(UniChaine(u"Version non gérée"));
            });
            identlangue::ModeleLangues const &m = IdentificateurLangue::DonneModele();
            bool const remplis = m.indicesAnglais.Taille() == 10 && m.indicesFrancais.Taille() == 14 &&
                                 m.moisFrancais.Taille() == 12 && m.motsCourtsAmbigus.Taille() == 6 &&
                                 m.tableNgrammes.empty();
            std::exit(remplis ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
