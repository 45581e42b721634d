/*
 * Checks the enumerated values of the advanced search criteria: their codes, identifiers, labels
 * and display blocks. Codes start at 1 in each enumeration, which leaves 0 to mean an unknown
 * identifier, and an unknown code gives the null string. Conversions are tried at the edges of the
 * tables, then by full round trips. The labels follow, with the feminine forms used for languages
 * of origin and the plurals and genders of the criteria themselves.
 */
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
        // Returns a reference, which lets the loop below compare the address of the result as well
        // as its text.
        UniChaine const &(*versIdent)(unsigned int);
        // The rows take the first and last codes and their neighbours outside: domains 1 and 42
        // have identifiers, 0 and 43 have none. The value 0xFFFFFFFD is -3 stored without a sign
        // and must also fall outside the table.
        unsigned int code;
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
        {"categorieHorsTable", EnumCategorieGrammaticaleAIdentCategorieGrammaticale, 0xFFFFFFFDu, u""},
        {"regionNeutre", EnumRegionAIdentRegion, 5, u"Neutre"},
        {"genreEpicene", EnumGenreAIdentGenre, 3, u"Epicene"},
        {"fortFaible4", EnumFortFaibleAIdentFortFaible, 4, u""},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(c.versIdent(c.code).Texte(), c.ident);
        // Outside the table: the library's one null string.
        if (c.ident[0] == u'\0') {
            EXPECT_EQ(&c.versIdent(c.code), &kUniChaineNulle);
        }
    }
    EXPECT_EQ(IdentDomaineAEnumDomaine(UniChaine(u"Textile")), 42u);
    // The case of the letters matters, and 0 is the answer for a text that is not in the
    // enumeration.
    EXPECT_EQ(IdentDomaineAEnumDomaine(UniChaine(u"textile")), 0u);
    // Equal texts of two enumerations keep each its own code.
    EXPECT_EQ(IdentLangueOrigineAEnumLangueOrigine(UniChaine(u"Interjection")), 1u);
    EXPECT_EQ(IdentCategorieGrammaticaleAEnumCategorieGrammaticale(UniChaine(u"Interjection")), 8u);
    EXPECT_EQ(IdentCategorieGrammaticaleAEnumCategorieGrammaticale(UniChaine(u"Proverbe")), 9u);
    // The lookup goes by text and not by object: the region's constant for "Neutre" is accepted as
    // a level of language, where it has code 1, and has code 5 among the regions.
    EXPECT_EQ(IdentNiveauDeLangueAEnumNiveauDeLangue(kRegionNeutre), 1u);
    EXPECT_EQ(IdentRegionAEnumRegion(kRegionNeutre), 5u);
    // "Pluriel" is not a gender, so it is unknown here.
    EXPECT_EQ(IdentGenreAEnumGenre(UniChaine(u"Pluriel")), 0u);
}

TEST(ValeursRechercheAvanceeConversions, EveryEnumerationRoundTrips)
{
    // Gives the number of values for each criterion. Criterion 1 exists but has no list, and 42 is
    // no criterion; both give an empty span.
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
        // Starts empty for each criterion, because identifiers need to be distinct only within
        // their own enumeration.
        std::set<std::u16string> idents;
        for (std::size_t i = 0; i < valeurs.size(); ++i) {
            // The value with code n sits at index n - 1. The label tests below index the spans
            // directly and rely on this order.
            EXPECT_EQ(valeurs[i].code, static_cast<int32_t>(i + 1));
            EXPECT_TRUE(idents.insert(valeurs[i].ident->Texte()).second) << *valeurs[i].ident;
            EXPECT_EQ(valeurs[i].etiquette.Domaine(), "Ling");
        }
    }
    // Goes from code to identifier and back, so two codes sharing an identifier, or a hole in the
    // table, would break the equality.
    for (unsigned int code = 1; code <= 42; ++code)
        EXPECT_EQ(IdentDomaineAEnumDomaine(EnumDomaineAIdentDomaine(code)), code);
    for (unsigned int code = 1; code <= 45; ++code)
        EXPECT_EQ(IdentLangueOrigineAEnumLangueOrigine(EnumLangueOrigineAIdentLangueOrigine(code)), code);
}

TEST(ValeursRechercheAvanceeEtiquettes, LabelsCommentsAndBlocks)
{
    // Index 1 is code 2, the adjective.
    InfoValeurEnumeration const &adjectif = ValeursEnumerationCritere(2)[1];
    // Compares addresses: the table points to the exported constant and does not hold a copy.
    EXPECT_EQ(adjectif.ident, &kCategorieGrammaticaleAdjectif);
    EXPECT_EQ(adjectif.etiquetteAbregee.Chaine(), "adj.");
    EXPECT_EQ(adjectif.etiquette.Chaine(), "adjectif");
    EXPECT_EQ(adjectif.etiquetteAbregee.Contexte(),
              "abréviation de 'adjectif' (valeur possible du critère 'Catégorie')");
    EXPECT_EQ(adjectif.etiquette.Contexte(), "valeur possible du critère 'Catégorie'");
    // Here the short label and the full one are the same word.
    InfoValeurEnumeration const &nom = ValeursEnumerationCritere(2)[0];
    EXPECT_EQ(nom.etiquetteAbregee.Chaine(), "nom");
    EXPECT_EQ(nom.etiquette.Chaine(), "nom");
    // Domains fall in six display blocks; every other value is in block 0.
    std::span<InfoValeurEnumeration const> const domaines = ValeursEnumerationCritere(4);
    // Lists the first and last code of each block, so a boundary moved by one shows: 6 still
    // belongs to block 0 and 7 opens block 1. The blocks cover 1 to 6, 7 to 11, 12 to 22, 23 to
    // 30, 31 to 34 and 35 to 42.
    struct Bloc {
        int32_t code;
        uint8_t bloc;
    } const kBlocs[] = {{1, 0}, {6, 0}, {7, 1}, {11, 1}, {12, 2}, {22, 2}, {23, 3}, {30, 3}, {31, 4}, {34, 4},
                        {35, 5}, {42, 5}};
    for (Bloc const &b : kBlocs)
        EXPECT_EQ(domaines[static_cast<std::size_t>(b.code - 1)].bloc, b.bloc) << b.code;
    for (InfoValeurEnumeration const &v : ValeursEnumerationCritere(19))
        EXPECT_EQ(v.bloc, 0);
    // Index 11 is code 12. The label has a typographic apostrophe, so a plain one would not match.
    EXPECT_EQ(ValeursEnumerationCritere(19)[11].etiquette.Chaine(), "langues d’oïl");
    EXPECT_EQ(ValeursEnumerationCritere(19)[12].etiquetteAbregee.Chaine(), "gaul.");
    EXPECT_EQ(ValeursEnumerationCritere(10)[3].etiquetteAbregee.Chaine(), "brit. (Oxf.)");
}

TEST(ValeursRechercheAvanceeConversions, NeutralInEachEnumeration)
{
    // The same word has a code of its own in each of these four enumerations: 1, 3, 3 and 5.
    EXPECT_EQ(IdentNiveauDeLangueAEnumNiveauDeLangue(UniChaine(u"Neutre")), 1u);
    EXPECT_EQ(IdentFortFaibleAEnumFortFaible(UniChaine(u"Neutre")), 3u);
    EXPECT_EQ(IdentPositifNegatifAEnumPositifNegatif(UniChaine(u"Neutre")), 3u);
    EXPECT_EQ(IdentRegionAEnumRegion(UniChaine(u"Neutre")), 5u);
    // These last two take the final value of their enumerations, which have 4 and 3 values.
    EXPECT_EQ(IdentDonneesEncyclopediquesAEnumDonneesEncyclopediques(UniChaine(u"Personnages")), 4u);
    EXPECT_EQ(IdentNombreAEnumNombre(UniChaine(u"Invariable")), 3u);
}

TEST(ValeursRechercheAvanceeEtiquettes, FeminineLabelsOfTheLanguagesOfOrigin)
{
    struct Cas {
        char16_t const *ident;
        // The context of the short form quotes the full feminine label, so a change to that label
        // has to be carried into it.
        char const *feminin, *abrege, *contexteAbrege;
    } const kCas[] = {
        {u"Latin", "latine", "lat.", "abréviation de latine (étiquette féminine du critère Langue d’origine)"},
        {u"LanguesCeltiques", "autres langues celtiques", "autr. lang. celt.",
         "abréviation de autres langues celtiques (étiquette féminine du critère Langue d’origine)"},
        {u"Hebreu", "hébraïque", "hébr.", "abréviation de hébraïque (étiquette féminine du critère Langue d’origine)"},
        {u"NomPropre", "noms propres", "n. pr.",
         "abréviation de noms propres (étiquette féminine du critère Langue d’origine)"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.feminin);
        // Compares text, context and domain together, as all three make up a localisable string.
        EXPECT_EQ(DonneEtiquetteFemininCritereLangueOrigine(UniChaine(c.ident)),
                  ChaineLocalisable(c.feminin, "étiquette féminine du critère Langue d’origine", "Ling"));
        EXPECT_EQ(DonneEtiquetteAbregeeFemininCritereLangueOrigine(UniChaine(c.ident)),
                  ChaineLocalisable(c.abrege, c.contexteAbrege, "Ling"));
    }
    // None of these is an identifier of a language of origin: "latin" has the wrong case, and
    // "Verbe" belongs to the grammatical categories. The answer is then a default-built string,
    // not an error.
    for (char16_t const *autre : {u"Celtique", u"latin", u"", u"Verbe"}) {
        EXPECT_EQ(DonneEtiquetteFemininCritereLangueOrigine(UniChaine(autre)), ChaineLocalisable());
        EXPECT_EQ(DonneEtiquetteAbregeeFemininCritereLangueOrigine(UniChaine(autre)), ChaineLocalisable());
    }
    // One feminine label per language of origin.
    for (unsigned int n = 1; n <= 45; ++n)
        EXPECT_FALSE(DonneEtiquetteFemininCritereLangueOrigine(EnumLangueOrigineAIdentLangueOrigine(n)).Chaine().empty())
            << n;
}

TEST(CriteresRechercheAvanceePanneau, PluralsAndGenders)
{
    std::set<unsigned int> feminins, pluriels;
    // Criteria run from 1 to 20; one number beyond each end is tried as well and must land in
    // neither set.
    for (unsigned int n = 0; n <= 21; ++n) {
        if (CritereEstDeGenreFeminin(n))
            feminins.insert(n);
        if (UtiliserPlurielPourSidebar(n))
            pluriels.insert(n);
    }
    // The two properties are independent: 2, 9 and 19 are in both sets, 3 is only feminine and 4
    // only plural.
    EXPECT_EQ(feminins, (std::set<unsigned int>{2, 3, 8, 9, 14, 18, 19}));
    EXPECT_EQ(pluriels, (std::set<unsigned int>{2, 4, 5, 9, 10, 11, 19}));
    // A code far outside the table must answer false as well.
    EXPECT_FALSE(CritereEstDeGenreFeminin(0xFFFFFFFFu));
    EXPECT_EQ(DonnePlurielPourSidebar(2), ChaineLocalisable("Catégories", "Pluriel du critère 'Catégorie'", "Ling"));
    EXPECT_EQ(DonnePlurielPourSidebar(19),
              ChaineLocalisable("Langues d’origine", "Pluriel du critère 'Langue d’origine'", "Ling"));
    EXPECT_EQ(DonnePlurielPourSidebar(9), ChaineLocalisable("Rimes", "Pluriel du critère 'Rime'", "Ling"));
    // Numbers just outside the criteria give an empty label.
    EXPECT_EQ(DonnePlurielPourSidebar(0), ChaineLocalisable());
    EXPECT_EQ(DonnePlurielPourSidebar(21), ChaineLocalisable());
    // Each plural names its criterion by the criterion's own name.
    for (unsigned int n = 1; n <= 20; ++n) {
        // Goes from the code to its identifier and then to its description, so the expected
        // context is built from the criterion's real name: "Catégorie" for 2.
        InfoCritere const *info = InfoCriterePourIdent(EnumCritereAIdentCritere(n));
        // Stops the test before the pointer is used in the next check.
        ASSERT_NE(info, nullptr);
        // A plural exists for all twenty criteria, including those that the set above does not ask
        // to show in the plural.
        EXPECT_EQ(DonnePlurielPourSidebar(n).Contexte(), "Pluriel du critère '" + std::string(info->nom.Chaine()) + "'");
    }
}

} // namespace
