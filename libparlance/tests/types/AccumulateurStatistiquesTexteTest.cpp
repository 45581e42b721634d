#include "libparlance/results/AccumulateurStatistiquesTexte.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <vector>

#include "libparlance/tests/fixture/ArbreCategoriesFactice.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/types/TexteStatistiquesFactice.h"

namespace {

using namespace correcteur::analyse;
using statsfactices::AnalyseFactice;
using statsfactices::PhraseFactice;
using statsfactices::SegmentCompte;
using statsfactices::TexteEnMemoire;

constexpr uint32_t kZones = 0x01;
constexpr uint32_t kZonesCoupees = 0x41;
constexpr uint32_t kSansParagraphes = 0x11;

using Contexte = ::testing::NiceMock<fixture::ContextePersoFake>;

// A sentence with its analysis: French words and characters of one segment.
std::shared_ptr<AnalyseFactice> Analyse(PhraseFactice const &phrase, uint32_t mots, uint32_t alphanumeriques,
                                        eLangue langue = eLangue::Francais)
{
    auto a = std::make_shared<AnalyseFactice>();
    a->zone = phrase.IndexZone();
    a->langue = langue;
    a->segments = {SegmentCompte{langue, mots, alphanumeriques}};
    return a;
}

TEST(AccumulateurStatistiquesTexteTemps, TempsDeLecture)
{
    auto compteurs = [](uint32_t mots, uint32_t fr, uint32_t en, uint32_t aFR, uint32_t aEN, uint32_t aAutres) {
        CompteursTexte c;
        c.nbMots = mots;
        c.nbMotsFR = fr;
        c.nbMotsEN = en;
        c.nbAlphanumeriquesFR = aFR;
        c.nbAlphanumeriquesEN = aEN;
        c.nbAlphanumeriquesAutres = aAutres;
        return c;
    };
    struct Cas {
        char const *nom;
        CompteursTexte c;
        uint64_t silence, hauteVoix;
    } const kCas[] = {
        {"rien", CompteursTexte(), 0, 0},
        {"troisMotsFrancais", compteurs(3, 3, 0, 14, 0, 0), 1, 2},
        {"centMotsFrancais", compteurs(100, 100, 0, 500, 0, 0), 22, 37},
        {"dixMotsAnglais", compteurs(10, 0, 10, 0, 50, 0), 3, 4},
        // 0.2044/3 x 30 + 0.045838 x 2/3 x 150 = 2.044 + 4.5838.
        {"autresLangues", compteurs(30, 0, 0, 0, 0, 150), 7, 12},
        // More words by language than words: the other words are 0, not four billion.
        {"languesAuDelaDesMots", compteurs(2, 3, 0, 14, 0, 0), 1, 2},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(AccumulateurStatistiquesTexte::TempsDeLecture(c.c, AccumulateurStatistiquesTexte::kLectureEnSilence),
                  c.silence);
        EXPECT_EQ(
            AccumulateurStatistiquesTexte::TempsDeLecture(c.c, AccumulateurStatistiquesTexte::kLectureAHauteVoix),
            c.hauteVoix);
    }
}

TEST(AccumulateurStatistiquesTexteComptes, UnTexteVideDonneDesZeros)
{
    Contexte contexte;
    AccumulateurStatistiquesTexte const s(contexte, kZones);
    EXPECT_EQ(s.CalculeTotaux(), StatistiquesTotaux());
    std::vector<double> indices{4, 4};
    s.CalculeIndicesDeLisibilite(indices);
    EXPECT_EQ(indices, std::vector<double>(5, 0.0));
}

TEST(AccumulateurStatistiquesTexteComptes, InsererPuisLibererRevientAZeroEtGardeLaZone)
{
    Contexte contexte;
    PhraseFactice p(u"Le chat dort.", eLangue::Francais, 3, 1);
    PhraseFactice autre(u"Bonjour !", eLangue::Francais, 5, 2);
    TexteEnMemoire texte;
    auto const it = texte.Ajoute(p, Analyse(p, 3, 10));
    auto const itAutre = texte.Ajoute(autre, Analyse(autre, 1, 7));

    AccumulateurStatistiquesTexte s(contexte, kZones);
    s.InserePhrase(itAutre);
    StatistiquesTexte const avant = s.DonneStatistiques();
    s.InserePhrase(it);

    StatistiquesTexte const &compte = s.DonneStatistiques();
    EXPECT_EQ(compte.nbPhrases, 2u);
    EXPECT_EQ(compte.nbMots, 4u);
    EXPECT_EQ(compte.nbMotsFR, 4u);
    EXPECT_EQ(compte.nbCaracteres, 13u + 9u);
    EXPECT_EQ(compte.nbCaracteresSansBlancs, 11u + 8u);
    EXPECT_EQ(compte.nbAlphanumeriquesFR, 17u);
    ASSERT_TRUE(compte.parZone.contains(3));
    EXPECT_EQ(compte.parZone.at(3).nbPhrases, 1u);
    EXPECT_EQ(compte.parZone.at(3).nbMots, 3u);
    EXPECT_EQ(compte.parZone.at(3).nbCaracteres, 13u);

    StatistiquesTotaux const totaux = s.CalculeTotaux();
    EXPECT_EQ(totaux.nbPhrases, 2);
    EXPECT_EQ(totaux.nbMots, 4);
    EXPECT_EQ(totaux.tempsDeLectureEnSilence,
              int64_t(AccumulateurStatistiquesTexte::TempsDeLecture(compte, AccumulateurStatistiquesTexte::kLectureEnSilence)));
    ASSERT_EQ(totaux.tailleParZone.size(), 2u);
    EXPECT_EQ(totaux.tailleParZone.at(3), (StatistiquesTaille{1, 3, 13, 11, 1, 1}));

    s.LiberePhrase(it);
    StatistiquesTexte attendu = avant;
    attendu.parZone[3] = CompteursTexte();
    EXPECT_EQ(s.DonneStatistiques(), attendu) << "every counter is back; the zone entry stays at 0";
    EXPECT_EQ(s.CalculeTotaux().tailleParZone.at(3), StatistiquesTaille());

    s.LiberePhrase(itAutre);
    EXPECT_EQ(static_cast<CompteursTexte const &>(s.DonneStatistiques()), CompteursTexte());
    EXPECT_EQ(s.DonneAccumulateurLisibilite().DonneTexte(), HistogrammesLisibilite());
}

TEST(AccumulateurStatistiquesTexteComptes, OptionsDesZonesEtDesParagraphes)
{
    Contexte contexte;
    struct Cas {
        char const *nom;
        uint32_t options;
        bool zones;
        int64_t paragraphes;
    } const kCas[] = {
        {"zones", kZones, true, 1},
        {"zonesCoupees", kZonesCoupees, false, 1},
        {"calculsInactifs", 0x00, false, 1},
        {"sansParagraphes", kSansParagraphes, true, 0},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        PhraseFactice p(u"Un titre", eLangue::Francais, 2, 1);
        p.debutParagraphe = true;
        TexteEnMemoire texte;
        AccumulateurStatistiquesTexte s(contexte, c.options);
        s.InserePhrase(texte.Ajoute(p, Analyse(p, 2, 7)));
        StatistiquesTotaux const totaux = s.CalculeTotaux();
        EXPECT_EQ(totaux.tailleParZone.size(), c.zones ? 1u : 0u);
        EXPECT_EQ(s.DonneStatistiques().parZone.empty(), !c.zones);
        EXPECT_EQ(s.DonneAccumulateurLisibilite().DonneParZone(), c.zones);
        EXPECT_EQ(totaux.nbParagraphes, c.paragraphes);
        EXPECT_EQ(totaux.nbMots, 2);
    }
}

// A sentence is counted once, and a release takes away only what was counted,
// whatever the options.
TEST(AccumulateurStatistiquesTexteComptes, UnePhraseEstCompteeUneFoisEtLesComptesNePassentJamaisSousZero)
{
    Contexte contexte;
    for (uint32_t options : {kZones, kSansParagraphes, kZonesCoupees}) {
        SCOPED_TRACE(options);
        PhraseFactice p(u"Le chat dort.", eLangue::Francais, 1, 1);
        PhraseFactice inconnue(u"Jamais insérée", eLangue::Anglais, 1, 2);
        p.debutParagraphe = true;
        TexteEnMemoire texte;
        auto const it = texte.Ajoute(p, Analyse(p, 3, 10));
        auto const itInconnue = texte.Ajoute(inconnue, Analyse(inconnue, 2, 13, eLangue::Anglais));

        AccumulateurStatistiquesTexte s(contexte, options);
        s.InserePhrase(it);
        StatistiquesTexte const uneFois = s.DonneStatistiques();
        StatistiquesTotaux const totauxUneFois = s.CalculeTotaux();
        s.InserePhrase(it);
        EXPECT_EQ(s.DonneStatistiques(), uneFois) << "inserting a held sentence again counts nothing";
        EXPECT_EQ(s.CalculeTotaux(), totauxUneFois);

        s.LiberePhrase(itInconnue);
        EXPECT_EQ(s.DonneStatistiques(), uneFois) << "releasing a sentence never inserted takes nothing away";

        // The analysis changes without a release in between: the release takes
        // away what the insertion counted, not the new counts.
        texte.Analyse(p).segments = {SegmentCompte{eLangue::Francais, 30, 100}};
        s.LiberePhrase(it);
        StatistiquesTotaux const vide = s.CalculeTotaux();
        EXPECT_EQ(vide.nbPhrases, 0);
        EXPECT_EQ(vide.nbMots, 0);
        EXPECT_EQ(vide.tempsDeLectureEnSilence, 0);
        EXPECT_EQ(vide.tempsDeLectureAHauteVoix, 0);
        EXPECT_EQ(vide.nbParagraphes, 0);
        EXPECT_EQ(static_cast<CompteursTexte const &>(s.DonneStatistiques()), CompteursTexte());

        s.LiberePhrase(it);
        EXPECT_EQ(s.CalculeTotaux(), vide) << "a second release takes nothing away";

        s.InserePhrase(it);
        EXPECT_EQ(s.DonneStatistiques().nbMots, 30u) << "inserted again, the sentence counts its new analysis";
    }
}

// A sentence taken into the text before its analysis has come back counts its
// displayed characters only.
TEST(AccumulateurStatistiquesTexteComptes, UnePhraseSansAnalyseCompteSesCaracteres)
{
    Contexte contexte;
    PhraseFactice p(u"Pas encore analysée", eLangue::Francais, 2, 1);
    TexteEnMemoire texte;
    auto const it = texte.Ajoute(p, nullptr);
    AccumulateurStatistiquesTexte s(contexte, kZones);
    s.InserePhrase(it);
    EXPECT_EQ(s.DonneStatistiques().nbPhrases, 1u);
    EXPECT_EQ(s.DonneStatistiques().nbCaracteres, 19u);
    EXPECT_EQ(s.DonneStatistiques().nbMots, 0u);
    s.LiberePhrase(it);
    EXPECT_EQ(static_cast<CompteursTexte const &>(s.DonneStatistiques()), CompteursTexte());
}

TEST(AccumulateurStatistiquesTexteParagraphes, LesDeuxPhrasesSuivantesSontReevaluees)
{
    Contexte contexte;
    PhraseFactice p1(u"Un.", eLangue::Francais, 0, 1), p2(u"Deux.", eLangue::Francais, 0, 2),
        p3(u"Trois.", eLangue::Francais, 0, 3), p4(u"Quatre.", eLangue::Francais, 0, 4);
    p1.Suivie(&p2);
    p2.Suivie(&p3);
    p3.Suivie(&p4);
    TexteEnMemoire texte;
    auto const it1 = texte.Ajoute(p1, Analyse(p1, 1, 2));
    auto const it2 = texte.Ajoute(p2, Analyse(p2, 1, 4));
    auto const it3 = texte.Ajoute(p3, Analyse(p3, 1, 5));
    auto const it4 = texte.Ajoute(p4, Analyse(p4, 1, 6));

    AccumulateurStatistiquesTexte s(contexte, kZones);
    p2.debutParagraphe = p3.debutParagraphe = p4.debutParagraphe = true;
    s.InserePhrase(it2);
    s.InserePhrase(it3);
    s.InserePhrase(it4);
    EXPECT_EQ(s.CalculeTotaux().nbParagraphes, 3);

    // Once the first sentence is in, the next two no longer open paragraphs; the
    // third one after it is not looked at.
    p1.debutParagraphe = true;
    p2.debutParagraphe = p3.debutParagraphe = p4.debutParagraphe = false;
    s.InserePhrase(it1);
    EXPECT_EQ(s.CalculeTotaux().nbParagraphes, 2) << "p1 and p4";

    p2.debutParagraphe = true;
    s.LiberePhrase(it1);
    EXPECT_EQ(s.CalculeTotaux().nbParagraphes, 2) << "p2 opens again, p1 has left: p2 and p4";
}

TEST(AccumulateurStatistiquesTexteNotifications, ApresChaqueInsertionEtLiberation)
{
    Contexte contexte;
    PhraseFactice p(u"Le chat dort.", eLangue::Francais, 1, 1);
    p.bornes = {{0, 3, 3}};
    TexteEnMemoire texte;
    auto const it = texte.Ajoute(p, Analyse(p, 3, 10));
    DonneesPourLisibilite d;
    d.compteurs[DonneesPourLisibilite::kMots] = 3;
    d.compteurs[DonneesPourLisibilite::kSyllabes] = 3;
    texte.Analyse(p).donneesSegments = {d};

    AccumulateurStatistiquesTexte s(contexte, kZones);
    s.InserePhrase(it); // no callback yet: nothing to receive
    s.LiberePhrase(it);

    std::vector<StatistiquesTotaux> totaux;
    std::vector<std::vector<double>> indices;
    s.PrendsCallbackStatistiquesTotaux([&](StatistiquesTotaux &&t) { totaux.push_back(std::move(t)); });
    s.PrendsCallbackStatistiquesLisibilite([&](std::vector<double> &&v) { indices.push_back(std::move(v)); });
    s.InserePhrase(it);
    s.LiberePhrase(it);
    ASSERT_EQ(totaux.size(), 2u);
    ASSERT_EQ(indices.size(), 2u);
    EXPECT_EQ(totaux[0].nbMots, 3);
    EXPECT_EQ(totaux[0].tailleParZone.size(), 1u);
    EXPECT_EQ(totaux[1].nbMots, 0);
    ASSERT_EQ(indices[0].size(), 5u);
    EXPECT_NEAR(indices[0][1], 206.835 - 1.015 * 3 - 84.6 * 1, 1e-9);
    EXPECT_EQ(indices[1], std::vector<double>(5, 0.0));

    // A reset keeps the callbacks but sends nothing and forgets every sentence.
    s.InserePhrase(it);
    s.Raz();
    EXPECT_EQ(totaux.size(), 3u);
    EXPECT_EQ(s.CalculeTotaux(), StatistiquesTotaux());
    EXPECT_EQ(s.DonneAccumulateurLisibilite().DonneTexte(), HistogrammesLisibilite());
    s.LiberePhrase(it);
    EXPECT_EQ(totaux.size(), 4u);
    EXPECT_EQ(totaux.back(), StatistiquesTotaux()) << "the reset forgot the sentence: nothing to take away";

    std::vector<double> zone{8};
    s.CalculeIndicesDeLisibilitePourZone(zone, 42);
    EXPECT_EQ(zone, std::vector<double>{8});
}

// A small categories tree of a module: a main category's branch and a verb
// category with two children, one of which is a verb category.
class CategoriesFactices : public ::testing::Test {
protected:
    fixture::ArbreCategoriesFactice arbre;
    Filtre *const table = arbre.table;
};

TEST_F(CategoriesFactices, DetectionsDesCategoriesPrincipalesEtVerbales)
{
    Contexte contexte;
    PhraseFactice p(u"Le chat dort.", eLangue::Francais, 1, 1);
    TexteEnMemoire texte;
    auto const it = texte.Ajoute(p, Analyse(p, 3, 10));
    AnalyseFactice &analyse = texte.Analyse(p);
    for (Filtre const *f : std::vector<Filtre const *>{&table[3], &table[2], &table[4], &table[1], nullptr})
        analyse.detectionsGardees.push_back(std::make_unique<statsfactices::DetectionCategorie>(f));
    analyse.filtresCedes = {&table[0], &table[2]};

    AccumulateurStatistiquesTexte s(contexte, kZones);
    s.InserePhrase(it);
    ASSERT_EQ(analyse.prismesDemandes.size(), 1u);
    EXPECT_EQ(analyse.prismesDemandes[0].DonneMot(), 92);
    StatistiquesTotaux const totaux = s.CalculeTotaux();
    EXPECT_EQ(totaux.denominateurCategPrincipale, 2) << "proper nouns (below nouns) and nouns";
    EXPECT_EQ(totaux.denominateurVerbe, 2) << "transitive verbs twice; neither auxiliaries nor verbs themselves";
    EXPECT_EQ(s.DonneStatistiques().parZone.at(1).nbMotsVerbe, 2u);

    s.LiberePhrase(it);
    EXPECT_EQ(s.CalculeTotaux().denominateurVerbe, 0);
}

TEST(AccumulateurStatistiquesTexteCategories, SansArbreDePrismesRienNEstCompte)
{
    Contexte contexte;
    PhraseFactice p(u"Le chat dort.", eLangue::Francais, 1, 1);
    TexteEnMemoire texte;
    auto const it = texte.Ajoute(p, Analyse(p, 3, 10));
    texte.Analyse(p).filtresCedes = {&donneesFiltres[ePrismeCategories]};
    AccumulateurStatistiquesTexte s(contexte, kZones);
    s.InserePhrase(it);
    EXPECT_EQ(s.CalculeTotaux().denominateurCategPrincipale, 0);
    EXPECT_EQ(s.CalculeTotaux().nbMots, 3);
}

} // namespace
