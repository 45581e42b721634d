#include "libparlance/constants/ValeursRechercheAvancee.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/constants/CriteresRechercheAvancee.h"

namespace {

TEST(ValeursRechercheAvanceeConversions, CodesAndIdentifiers)
{
    struct Cas {
        char const *nom;
        UniChaine const &(*versIdent)(int32_t);
        int32_t code;
        char16_t const *ident;
    } const kCas[] = {
        {"domaine42", EnumDomaineAIdentDomaine, 42, u"Textile"},
        {"domaine43", EnumDomaineAIdentDomaine, 43, u""},
        {"domaine1", EnumDomaineAIdentDomaine, 1, u"Administration"},
        {"domaine0", EnumDomaineAIdentDomaine, 0, u""},
        {"langueOrigine45", EnumLangueOrigineAIdentLangueOrigine, 45, u"LanguesCeltiques"},
        {"langueOrigine1", EnumLangueOrigineAIdentLangueOrigine, 1, u"Interjection"},
        {"graphieNon", EnumGraphieRectifieeAIdentGraphieRectifiee, 1, u"Non"},
        {"graphieOui", EnumGraphieRectifieeAIdentGraphieRectifiee, 2, u"Oui"},
        {"categorieVerbe", EnumCategorieGrammaticaleAIdentCategorieGrammaticale, 4, u"Verbe"},
        {"categorieNegative", EnumCategorieGrammaticaleAIdentCategorieGrammaticale, -3, u""},
        {"regionNeutre", EnumRegionAIdentRegion, 5, u"Neutre"},
        {"genreEpicene", EnumGenreAIdentGenre, 3, u"Epicene"},
        {"fortFaible4", EnumFortFaibleAIdentFortFaible, 4, u""},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(c.versIdent(c.code).Texte(), c.ident);
    }
    EXPECT_EQ(IdentDomaineAEnumDomaine(UniChaine(u"Textile")), 42);
    EXPECT_EQ(IdentDomaineAEnumDomaine(UniChaine(u"textile")), 0);
    // Equal texts of two enumerations keep each its own code.
    EXPECT_EQ(IdentLangueOrigineAEnumLangueOrigine(UniChaine(u"Interjection")), 1);
    EXPECT_EQ(IdentCategorieGrammaticaleAEnumCategorieGrammaticale(UniChaine(u"Interjection")), 8);
    EXPECT_EQ(IdentCategorieGrammaticaleAEnumCategorieGrammaticale(UniChaine(u"Proverbe")), 9);
    EXPECT_EQ(IdentNiveauDeLangueAEnumNiveauDeLangue(kRegionNeutre), 1);
    EXPECT_EQ(IdentRegionAEnumRegion(kRegionNeutre), 5);
    EXPECT_EQ(IdentGenreAEnumGenre(UniChaine(u"Pluriel")), 0);
}

TEST(ValeursRechercheAvanceeConversions, EveryEnumerationRoundTrips)
{
    struct Cas {
        char const *nom;
        int32_t critere;
        std::size_t nombre;
    } const kCas[] = {
        {"categorie", 2, 13}, {"domaine", 4, 42},       {"encyclopedie", 5, 4}, {"region", 10, 5},
        {"niveau", 11, 6},    {"nombre", 12, 3},        {"genre", 13, 3},       {"rectifiee", 14, 2},
        {"positif", 15, 3},   {"fortFaible", 16, 3},    {"origine", 19, 45},    {"mot", 1, 0},
        {"inconnu", 42, 0},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        std::span<InfoValeurEnumeration const> const valeurs = ValeursEnumerationCritere(c.critere);
        ASSERT_EQ(valeurs.size(), c.nombre);
        std::set<std::u16string> idents;
        for (std::size_t i = 0; i < valeurs.size(); ++i) {
            EXPECT_EQ(valeurs[i].code, static_cast<int32_t>(i + 1));
            EXPECT_TRUE(idents.insert(valeurs[i].ident->Texte()).second) << *valeurs[i].ident;
            EXPECT_EQ(valeurs[i].etiquette.Domaine(), "Ling");
        }
    }
    for (int32_t code = 1; code <= 42; ++code)
        EXPECT_EQ(IdentDomaineAEnumDomaine(EnumDomaineAIdentDomaine(code)), code);
    for (int32_t code = 1; code <= 45; ++code)
        EXPECT_EQ(IdentLangueOrigineAEnumLangueOrigine(EnumLangueOrigineAIdentLangueOrigine(code)), code);
}

TEST(ValeursRechercheAvanceeEtiquettes, LabelsCommentsAndBlocks)
{
    InfoValeurEnumeration const &adjectif = ValeursEnumerationCritere(2)[1];
    EXPECT_EQ(adjectif.ident, &kCategorieGrammaticaleAdjectif);
    EXPECT_EQ(adjectif.etiquetteAbregee.Chaine(), "adj.");
    EXPECT_EQ(adjectif.etiquette.Chaine(), "adjectif");
    EXPECT_EQ(adjectif.etiquetteAbregee.Contexte(),
              "abréviation de 'adjectif' (valeur possible du critère 'Catégorie')");
    EXPECT_EQ(adjectif.etiquette.Contexte(), "valeur possible du critère 'Catégorie'");
    InfoValeurEnumeration const &nom = ValeursEnumerationCritere(2)[0];
    EXPECT_EQ(nom.etiquetteAbregee.Chaine(), "nom");
    EXPECT_EQ(nom.etiquette.Chaine(), "nom");
    // Domains fall in six display blocks; every other value is in block 0.
    std::span<InfoValeurEnumeration const> const domaines = ValeursEnumerationCritere(4);
    struct Bloc {
        int32_t code;
        uint8_t bloc;
    } const kBlocs[] = {{1, 0}, {6, 0}, {7, 1}, {11, 1}, {12, 2}, {22, 2}, {23, 3}, {30, 3}, {31, 4}, {34, 4},
                        {35, 5}, {42, 5}};
    for (Bloc const &b : kBlocs)
        EXPECT_EQ(domaines[static_cast<std::size_t>(b.code - 1)].bloc, b.bloc) << b.code;
    for (InfoValeurEnumeration const &v : ValeursEnumerationCritere(19))
        EXPECT_EQ(v.bloc, 0);
    EXPECT_EQ(ValeursEnumerationCritere(19)[11].etiquette.Chaine(), "langues d’oïl");
    EXPECT_EQ(ValeursEnumerationCritere(19)[12].etiquetteAbregee.Chaine(), "gaul.");
    EXPECT_EQ(ValeursEnumerationCritere(10)[3].etiquetteAbregee.Chaine(), "brit. (Oxf.)");
}

} // namespace
