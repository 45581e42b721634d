// The text a result word shows in the column of each criterion: lists joined,
// numbers, frequency classes, the relevance percentage, the category header and
// the rhyme header in its two notations.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "libparlance/tests/fixture/ModulesFixture.h"
#include "libparlance/tests/search/OutilsResultatsRA.h"

namespace {

using namespace essais_ra;

MotRechercheAvancee::PaireIdentEtiq P(char16_t const *id, char16_t const *etiquette)
{
    return {C(id), C(etiquette)};
}

std::u16string Valeur(ResultatsRechercheAvanceePriveeGenerique const &m, MotPtr const &mot, unsigned int critere)
{
    MotRAPtr const w = mot;
    return std::u16string(m.DonneValeurPourCritere(w, critere).Texte());
}

TEST(ValeursCriteresRA, UnTexteParCritere)
{
    struct {
        char const *nom;
        unsigned int critere;
        std::function<void(Mot &)> regle;
        char16_t const *attendu;
    } const cas[] = {
        // Domains in plain string order whatever their stored order.
        {"domaines", 4,
         [](Mot &w) {
             w.domaines.Ajoute(P(u"Zoo", u"zoologie"));
             w.domaines.Ajoute(P(u"Bot", u"botanique"));
             w.domaines.Ajoute(P(u"Art", u"Zen"));
         },
         u"Zen, botanique, zoologie"},
        {"aucun domaine", 4, {}, u""},
        {"lettres", 6, [](Mot &w) { w.nombreDeLettres = 12; }, u"12"},
        {"aucune lettre", 6, [](Mot &w) { w.nombreDeLettres = 0; }, u"0"},
        {"fréquence 70", 8, [](Mot &w) { w.freq = 70; }, u"très fréquent"},
        {"fréquence 69", 8, [](Mot &w) { w.freq = 69; }, u"fréquent"},
        {"fréquence 6", 8, [](Mot &w) { w.freq = 6; }, u"rare"},
        {"fréquence 5", 8, [](Mot &w) { w.freq = 5; }, u"très rare"},
        // Language levels and origins keep their stored order.
        {"un niveau", 11, [](Mot &w) { w.niveauxDeLangue.Ajoute(P(u"Fam", u"familier")); }, u"familier"},
        {"deux niveaux", 11,
         [](Mot &w) {
             w.niveauxDeLangue.Ajoute(P(u"Vx", u"vieux"));
             w.niveauxDeLangue.Ajoute(P(u"Fam", u"familier"));
         },
         u"vieux, familier"},
        {"origines", 19,
         [](Mot &w) {
             w.languesOrigines.Ajoute(P(u"latin", u"latin"));
             w.languesOrigines.Ajoute(P(u"grec", u"grec"));
         },
         u"latin, grec"},
        {"catégorie en tête", kCritereRADefinitionContient,
         [](Mot &w) { w.categGrammaticale = {1, C(u"éléphant nom")}; }, u"Éléphant nom"},
        {"pertinence", kCritereRAPertinence, [](Mot &w) { w.pertinence = 3; }, u"42"},
        {"meilleure pertinence", kCritereRAPertinence, [](Mot &w) { w.pertinence = 7; }, u"100"},
        // Criteria without a column value.
        {"mot", 1, [](Mot &w) { w.domaines.Ajoute(P(u"Art", u"art")); }, u""},
        {"catégorie", 2, [](Mot &w) { w.categGrammaticale = {1, C(u"nom")}; }, u""},
        {"définition", 3, {}, u""},
        {"homographes", kCritereRAHomographes, [](Mot &w) { w.nosMotsSurligner.Ajoute(4); }, u""},
        {"inconnu", 4242, {}, u""},
    };
    Contexte ctx;
    auto m = FaisMoteur(ctx);
    m->langue = static_cast<eLangue>(1);
    m->pertinenceMax = 7;
    for (auto const &c : cas)
        EXPECT_EQ(Valeur(*m, FaisMot(u"mot", 1, c.regle), c.critere), c.attendu) << c.nom;

    // A result set whose best relevance was never set takes the word as the best.
    m->pertinenceMax = 0;
    EXPECT_EQ(Valeur(*m, FaisMot(u"mot", 1, [](Mot &w) { w.pertinence = 7; }), kCritereRAPertinence), u"700");
    EXPECT_EQ(std::u16string(m->DonneValeurPourCritere(nullptr, 4).Texte()), u"");
}

// The rhyme header: the first rhyme of the chosen variant, house notation then
// international alphabet, from the converter of the word's module.
class ValeursCriteresRAModules : public ::testing::Test {
protected:
    void SetUp() override { fixture::EnregistreModulesFixture(); }
    void TearDown() override { fixture::RetireModulesFixture(); }
};

TEST_F(ValeursCriteresRAModules, EnTeteRime)
{
    Contexte ctx;
    auto m = FaisMoteur(ctx, {kCritereRAVariantesRimes});
    m->Filtre(kCritereRAVariantesRimes).valeurCourante = C(u"or");
    auto rime = [](eLangue langue, char16_t const *variante, std::vector<char16_t const *> rimes) {
        return FaisMot(u"mot", 1, [=](Mot &w) {
            w.langue = langue;
            MotRechercheAvancee::ListeChaines liste;
            for (auto const *r : rimes)
                liste.Ajoute(C(r));
            w.richesses.Insere(C(variante), liste);
        });
    };
    auto const fr = static_cast<eLangue>(1);
    auto const en = static_cast<eLangue>(2);
    // French: the house notation is the stored one; the alphabet converts it.
    EXPECT_EQ(Valeur(*m, rime(fr, u"or", {u"Sor", u"or"}), kCritereRARimes),
              u"<phon phon_maison=\"1\">Sor</phon><phon phon_maison=\"0\">\u0283o\u0281</phon>");
    // English: the other way round, so that a swap shows.
    m->Filtre(kCritereRAVariantesRimes).valeurCourante = C(u"\u0283i\u02D0");
    EXPECT_EQ(Valeur(*m, rime(en, u"\u0283i\u02D0", {u"\u0283i\u02D0"}), kCritereRARimes),
              u"<phon phon_maison=\"1\">shee</phon><phon phon_maison=\"0\">\u0283i\u02D0</phon>");
    // No module for the language: the text unchanged in both.
    EXPECT_EQ(Valeur(*m, rime(static_cast<eLangue>(0), u"\u0283i\u02D0", {u"x"}), kCritereRARimes),
              u"<phon phon_maison=\"1\">x</phon><phon phon_maison=\"0\">x</phon>");
    // A word without richness for the chosen variant, or an empty list: nothing.
    EXPECT_EQ(Valeur(*m, rime(fr, u"or", {u"Sor"}), kCritereRARimes), u"");
    EXPECT_EQ(Valeur(*m, rime(en, u"\u0283i\u02D0", {}), kCritereRARimes), u"");
    // Without a variant filter.
    auto sansVariante = FaisMoteur(ctx);
    EXPECT_EQ(Valeur(*sansVariante, rime(fr, u"", {u"Sor"}), kCritereRARimes), u"");
}

} // namespace
