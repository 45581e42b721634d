#include "libparlance/searchcriteria/CritereRechercheAvancee.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/constants/CriteresRechercheAvancee.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/constants/ValeursRechercheAvancee.h"
#include "libparlance/searchcriteria/DescriptionCritere.h"
#include "libparlance/searchcriteria/ValeurDynamiqueRechAvancee.h"
#include "libparlance/searchcriteria/ValeurRechercheAvancee.h"

namespace {

TEST(FonctionSuccesBooleens, BitTests)
{
    struct Cas {
        char const *nom;
        uint8_t m1, m2;
        bool inverse;
        uint64_t v;
        bool egal;  // FonctionSuccesBooleensEgal
        bool choix; // FonctionSuccesBooleensChoix
    } const kCas[] = {
        {"egal2", 6, 2, false, 2, true, true},      {"egal3", 6, 2, false, 3, true, true},
        {"egal6", 6, 2, false, 6, false, true},     {"inverse2", 6, 2, true, 2, false, false},
        {"inverse6", 6, 2, true, 6, true, false},   {"choix2", 6, 3, false, 2, false, true},
        {"choix4", 6, 3, false, 4, false, false},   {"choix4Inverse", 6, 3, true, 4, true, true},
        {"hautIgnore", 6, 2, false, 0x102, true, true},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ((FonctionSuccesBooleensEgal{c.m1, c.m2, c.inverse})(c.v), c.egal);
        EXPECT_EQ((FonctionSuccesBooleensChoix{c.m1, c.m2, c.inverse})(c.v), c.choix);
    }
}

TEST(ValeurDynamiqueRechAvanceeKinds, WordWithoutValueAnswersTheSharedEmptyPair)
{
    MotRechercheAvanceeImpl premier, second;
    second.MetsValeur(4, ValeurDynamiqueRechAvancee(ValeurDynamiqueRechAvancee::ListePairesIdentEtiq{
                             {nbk::ChaineN(u"Economie"), nbk::ChaineN(u"écon.")}}));
    EXPECT_EQ(&premier.Genre(), &second.Genre());
    EXPECT_TRUE(premier.Genre().first.EstVide());
    EXPECT_TRUE(premier.Genre().second.EstVide());
    EXPECT_EQ(second.Domaines().Taille(), 1u);
    EXPECT_TRUE(premier.Domaines().EstVide());
    // A value of another kind answers the empty value of the kind asked for.
    EXPECT_EQ(&second.Valeur(4).ValeurPaireIdentEtiq(), &premier.Nombre());
    EXPECT_TRUE(second.Valeur(4).ValeurListeChaine().EstVide());
    EXPECT_EQ(std::get<2>(second.Valeur(4).ValeurTupleIdentEtiqValNum()), 0u);
    EXPECT_TRUE(second.Valeur(4).ValeurRichesseRime().EstVide());
    EXPECT_TRUE(second.Valeur(4).ValeurListeEntierss().EstVide());
}

TEST(DefinitionSensRechercheAvancee, LabelsSeparatorsByLanguage)
{
    std::vector<UniChaine> const trois = {UniChaine(u"a"), UniChaine(u"b"), UniChaine(u"c")};
    std::vector<UniChaine> const deux = {UniChaine(u"a"), UniChaine(u"b")};
    std::vector<UniChaine> const une = {UniChaine(u"a")};
    struct Cas {
        char const *nom;
        eLangue langue;
        std::vector<UniChaine> const &etiquettes;
        char16_t const *attendu;
    } const kCas[] = {
        {"francaisTrois", eLangue::Francais, trois, u"<i>a</i>, <i>b</i> ou <i>c</i>\u00A0: déf"},
        {"francaisUne", eLangue::Francais, une, u"<i>a</i>\u00A0: déf"},
        {"anglaisDeux", eLangue::Anglais, deux, u"<i>a</i> <i>b</i>: déf"},
        {"aucuneLangue", eLangue::Invalide, deux, u"<i>a</i><i>b</i>déf"},
        {"sansEtiquette", eLangue::Francais, {}, u"déf"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(CalculeurDefinitionSensRechercheAvancee::DonneDefinition(c.langue, c.etiquettes, UniChaine(u"déf"))
                      .Texte(),
                  c.attendu);
    }
}

} // namespace
