// Searches on lists compiled by the project's compiler whose words begin or
// end with punctuation: quotation marks, apostrophes, hyphens.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "AutomateOctets.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/AutomateAcycliqueMin.h"
#include "libcorekit/lexicon/CompilateurAutomateAcycliqueMin.h"

using nbk::AutomateAcycliqueMin;
using nbk::ChaineN;
using testautomate::Texte;

TEST(AutomateRechercheCompilee, WordsWithPunctuationAtEitherEnd)
{
    // A std::set gives the compiler distinct words in UTF-16 order, and its size is what
    // NombreDeFormes must equal. The quotation mark stands alone, first, last and in the middle of
    // a word.
    std::set<std::u16string> const mots = {u"\"aé", u"\"", u"a\"", u"'tis", u"-ci", u"abc", u"aé", u"b\"c", u"«a»"};
    for (uint64_t options : {uint64_t(0), uint64_t(AutomateAcycliqueMin::InclureNoeudsParents)}) {
        nbk::ListeT<ChaineN> liste;
        for (auto const &m : mots)
            liste.Ajoute(ChaineN(std::u16string_view(m)));
        nbk::CompilateurAutomateAcycliqueMin c(std::move(liste), options, 2);
        nbk::TamponMemoire tampon(64);
        c.FormeCompactay(tampon);
        AutomateAcycliqueMin a(&tampon, 0);
        ASSERT_EQ(a.NombreDeFormes(), mots.size());
        for (auto const &m : mots) {
            ChaineN const mot{std::u16string_view(m)};
            // Each option alone, then all of them together. An option may bring in other words, so
            // the test asks that the word itself be among the forms, not that it be the single
            // one.
            for (uint32_t drapeaux : {0u, 2u, 4u, 8u, 0xFu}) {
                AutomateAcycliqueMin::OptionRecherche o;
                o.drapeaux = drapeaux;
                AutomateAcycliqueMin::ListeFormes formes;
                a.FormesPour(mot, formes, o);
                std::set<std::u16string> trouves;
                for (auto const &f : formes)
                    trouves.insert(Texte(f.forme));
                EXPECT_TRUE(trouves.count(m)) << drapeaux;
                EXPECT_TRUE(a.AuMoinsUneFormePour(mot, o));
            }
            AutomateAcycliqueMin::ListeFormes formes;
            a.FormesCommencant(mot, formes);
            bool present = false;
            for (auto const &f : formes)
                present |= Texte(f.forme) == m;
            EXPECT_TRUE(present);
            formes.clear();
            // None of these words holds a wildcard sign, so the pattern search must give exactly
            // the word, under the number the compiler assigned to it.
            a.FormesPourJoker(mot, formes);
            ASSERT_EQ(formes.size(), 1u);
            EXPECT_EQ(formes[0].no, c.NoPourMot(mot));
        }
        AutomateAcycliqueMin::ListeFormes formes;
        // A quotation mark is matched like a letter: a\" and b\"c hold one too, but not in first
        // place, so they stay out.
        a.FormesCommencant(ChaineN(u"\""), formes);
        std::set<std::u16string> trouves;
        for (auto const &f : formes)
            trouves.insert(Texte(f.forme));
        EXPECT_EQ(trouves, (std::set<std::u16string>{u"\"", u"\"aé"}));
    }
}
