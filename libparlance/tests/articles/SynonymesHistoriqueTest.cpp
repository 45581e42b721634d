/*
 * Checks static helpers of the synonym and history generators by calling them directly with plain
 * values, so no page or context is built. The level codes, separators and citation fields are
 * driven by tables, where SCOPED_TRACE puts the row's name into a failure message. The
 * expectations are non-fatal, so a failing row does not stop the rows after it. The tests share no
 * state and can run in any order.
 */
#include <gtest/gtest.h>

#include "libparlance/articles/XMLGenerateurEtymologie.h"
#include "libparlance/articles/XMLGenerateurSynonymes.h"

namespace {

TEST(Synonymes, LevelCodesFirstPairWins)
{
    using S = XMLGenerateurSynonymes;
    // Synonyms and antonyms share one code, so the code alone cannot be turned back into a level.
    // Values outside the enumeration, here 9 and -1, give an empty code.
    struct Cas {
        char const *nom;
        S::ElementAffichable element;
        char16_t const *code;
    } const kCas[] = {
        {"synonymes", S::kSynonymes, u"synant"},
        {"antonymesPartagentLeCode", S::kAntonymes, u"synant"},
        {"elements", S::kElements, u"element"},
        {"hyperonymes", S::kHyperonymes, u"hyperonyme"},
        {"nonP", S::kNonP, u"nonP"},
        {"inconnu", static_cast<S::ElementAffichable>(9), u""},
        {"negatif", static_cast<S::ElementAffichable>(-1), u""},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(XMLGenerateurSynonymesImpl::DonneCodeXMLSelonTypNivSyn(c.element), UniChaine(c.code));
    }
}

TEST(Synonymes, SeparatorAfterASynonym)
{
    // The alternatives flag is decided first: with it set, the result is "/" even when the end
    // mark is "F". Without it, "F" suppresses the separator, and otherwise the given one comes
    // back, as "; " does.
    struct Cas {
        char const *nom;
        bool alternatives;
        char16_t const *separateur;
        char16_t const *marqueFin;
        char16_t const *attendu;
    } const kCas[] = {
        {"formesAlternatives", true, u", ", u"", u"/"},
        {"alternativesEtFinF", true, u", ", u"F", u"/"},
        {"propreSeparateur", false, u"; ", u"", u"; "},
        {"finF", false, u", ", u"F", u""},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(XMLGenerateurSynonymesImpl::DonneSeparateurSyn(c.alternatives, UniChaine(c.separateur),
                                                                 UniChaine(c.marqueFin)),
                  UniChaine(c.attendu));
    }
}

TEST(Historique, CitationFieldsLeftOut)
{
    using H = XMLGenerateurHistoriqueImpl;
    // The two answers are independent: "auteur inconnu" drops the author but would still be
    // written as a work, while "œuvre collective" drops both. The match depends on case, so
    // "Auteur inconnu" counts as a real name.
    struct Cas {
        char const *nom;
        char const *texte;
        bool auteur;
        bool oeuvre;
    } const kCas[] = {
        {"nomme", "Hugo", true, true},
        {"vide", "", false, false},
        {"auteurInconnu", "auteur inconnu", false, true},
        {"oeuvreInconnue", "œuvre inconnue", true, false},
        {"oeuvreCollective", "œuvre collective", false, false},
        {"casseDifferente", "Auteur inconnu", true, true},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        UniChaine const texte(c.texte, UniChaine::kCodageUTF8);
        EXPECT_EQ(H::EstAuteurAEcrire(texte), c.auteur);
        EXPECT_EQ(H::EstOeuvreAEcrire(texte), c.oeuvre);
    }
}

TEST(Historique, AffixCategoriesAndEscapes)
{
    using H = XMLGenerateurHistoriqueImpl;
    for (char const *affixe : {"préfixe", "prefix", "suffixe", "suffix"})
        EXPECT_TRUE(H::EstCategorieAffixe(UniChaine(affixe, UniChaine::kCodageUTF8))) << affixe;
    // The whole word must match: "Suffixe" fails by its capital and "suffixes" by its last letter.
    for (char const *autre : {"nom", "Suffixe", "suffixes", ""})
        EXPECT_FALSE(H::EstCategorieAffixe(UniChaine(autre, UniChaine::kCodageUTF8))) << autre;
    // The ampersand passes through unchanged; the angle brackets alone become entities.
    EXPECT_EQ(H::EchappeChevrons(UniChaine(u"<a> & b>")), UniChaine(u"&lt;a&gt; & b&gt;"));
}

} // namespace
