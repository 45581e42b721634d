// The multi-word search article's kinds, sort options and summary.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/constants/VocabulaireMultiMots.h"

namespace {

// Feeds the four name functions plain integers rather than enumerators, so the values just outside
// the named range are tested too. Such a value gives an empty text: 0 and 11 for elements, 7 for
// sub-elements, 8 for lists, -1 for sub-lists.
TEST(VocabulaireMultiMotsTypes, NamesOfKinds)
{
    using namespace xmlmm;
    struct Cas {
        char const *nom;
        // A plain function pointer, so one table can serve all four enums. The lambdas below
        // convert to it because they capture nothing and spell out their return type; a deduced
        // one would return the string by value and no longer match.
        UniChaine const &(*nomme)(int32_t);
        int32_t valeur;
        char16_t const *texte;
    };
    auto const element = [](int32_t v) -> UniChaine const & { return CstPourTypeElement(eTypeElementMultiMots(v)); };
    auto const sousElement = [](int32_t v) -> UniChaine const & {
        return CstPourSousTypeElement(eSousTypeElementMultiMots(v));
    };
    auto const liste = [](int32_t v) -> UniChaine const & { return CstPourTypeListe(eTypeListeMultiMots(v)); };
    auto const sousListe = [](int32_t v) -> UniChaine const & {
        return CstPourSousTypeListe(eSousTypeListeMultiMots(v));
    };
    // Names are not unique: elements 5 and 7 both read "definition", sub-lists 5 and 6 both
    // "traduction". A text therefore can't be turned back into its kind.
    Cas const kCas[] = {
        {"element1", element, 1, u"mot"},
        {"element5", element, 5, u"definition"},
        {"element7", element, 7, u"definition"},
        {"element8", element, 8, u"definition_locution_fautive"},
        {"element10", element, 10, u"traduction"},
        {"element0", element, 0, u""},
        {"element11", element, 11, u""},
        {"sousElement2", sousElement, 2, u"hyperonyme"},
        {"sousElement6", sousElement, 6, u"traductionCombi"},
        {"sousElement7", sousElement, 7, u""},
        {"liste5", liste, 5, u"analogie"},
        {"liste8", liste, 8, u""},
        {"sousListe5", sousListe, 5, u"traduction"},
        {"sousListe6", sousListe, 6, u"traduction"},
        {"sousListeNegatif", sousListe, -1, u""},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(c.nomme(c.valeur).Texte(), c.texte);
    }
}

TEST(VocabulaireMultiMotsOptions, SortOrderCopyAndSummary)
{
    using namespace xmlmm;
    // The default order depends on the sort: category alone gives "croissant", relevance
    // "decroissant". An unknown sort falls back to relevance, and an order such as "haut" is
    // replaced by the default.
    struct Cas {
        char const *nom;
        char16_t const *tri; // null: absent
        char16_t const *ordre;
        char16_t const *triLu;
        char16_t const *ordreLu;
    } const kCas[] = {
        {"absents", nullptr, nullptr, u"par pertinence", u"decroissant"},
        {"categorieSansOrdre", u"par catégorie", nullptr, u"par catégorie", u"croissant"},
        {"triInconnu", u"par domaine", nullptr, u"par pertinence", u"decroissant"},
        {"alphabetiqueDecroissant", u"alphabétique", u"decroissant", u"alphabétique", u"decroissant"},
        {"ordreInvalide", u"par pertinence", u"haut", u"par pertinence", u"decroissant"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        TableOptionsMultiMots options;
        // A null leaves the key out altogether, which is a different case from a key holding an
        // unknown value.
        if (c.tri)
            options.Insere(kOptionTriAppliquay, UniChaine(c.tri));
        if (c.ordre)
            options.Insere(kOptionOrdreTri, UniChaine(c.ordre));
        TriMultiMots const lu = LisTriMultiMots(options);
        EXPECT_EQ(lu.tri.Texte(), c.triLu);
        EXPECT_EQ(lu.ordre.Texte(), c.ordreLu);
    }
    TableOptionsMultiMots page;
    page.Insere(kOptionMotsTrouves, kMotsTrouvesDansLentree);
    page.Insere(kOptionTypeDeResultats, UniChaine());
    page.Insere(kOptionTriAppliquay, kTriCategorie);
    // Three options go in and one comes out: neither the empty result type nor the sort is copied.
    TableOptionsMultiMots const copie = CopieOptionsMultiMots(page);
    EXPECT_EQ(copie.Taille(), 1u);
    EXPECT_EQ(copie.ValeurPour(kOptionMotsTrouves), kMotsTrouvesDansLentree);
    // The ellipsis is added only to a text that ends in neither a full stop nor an ellipsis. An
    // empty summary stays empty.
    EXPECT_EQ(TermineResumeFrancais(UniChaine(u"Un résumé")).Texte(), u"Un résumé\u2026");
    EXPECT_EQ(TermineResumeFrancais(UniChaine(u"Fini.")).Texte(), u"Fini.");
    EXPECT_EQ(TermineResumeFrancais(UniChaine(u"Coupé\u2026")).Texte(), u"Coupé\u2026");
    EXPECT_EQ(TermineResumeFrancais(UniChaine()).Texte(), u"");
}

} // namespace
