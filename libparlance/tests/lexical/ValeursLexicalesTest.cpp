/*
 * Pins down the value behaviour of small lexical records, with a minimal concrete word to reach
 * what its base class stores. One test reads a suffix back through the base. The other checks the
 * zero state of fresh records, then shows that a copy keeps its values when its source changes and
 * that a move carries the text across.
 */
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/types/ValeursLexicales.h"

#include "libcorekit/settings/DLocale.h"
#include "libparlance/forms/DonneesThemesProverbes.h"

#include <gtest/gtest.h>

namespace {

class MotFactice : public MotResultatAmbi {
public:
    // The suffix is an inherited member, which a derived constructor cannot name in its
    // initialiser list, so the body assigns it.
    explicit MotFactice(char16_t const *s) { suffixe = UniChaine(s); }
    IdMot DonneIdMot() const override { return IdMot(u"mot", 3); }
    UniChaine ChaineMot() const override { return UniChaine(u"mot"); }
    double DonneScorePertinence(uint32_t, uint32_t) const override { return 0; }
    eLangue DonneLangue() const override { return eLangue::Francais; }
    std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> Traductions(eLangue, InterfaceRovavo *) const override
    {
        return {};
    }
    nbk::ChaineN IdentDico() const override { return u"FR"; }
    int32_t DonneFreqTotaleDuMot() const override { return 0; }
    UniChaine FormeCanonique() const override { return UniChaine(u"mot"); }
    UniChaine FormeCanoniqueSansAffixes() const override { return UniChaine(u"mot"); }
    UniChaine ChaineCategPourTri() const override { return UniChaine(); }
    int32_t NoMot() const override { return 3; }
    int32_t NoMotRepresentant() const override { return 3; }
};

TEST(MotResultat, SuffixAndPersonalOrigin)
{
    MotFactice const m(u"ment");
    EXPECT_EQ(m.Suffixe().Texte(), u"ment");
    // Both calls must give the same address: Suffixe() refers to one stored object instead of
    // building a new string per call.
    EXPECT_EQ(&m.Suffixe(), &m.Suffixe());
    EXPECT_FALSE(m.VientDeDicoPerso());
}

TEST(ValeursLexicales, DefaultsAndDeepCopies)
{
    ResumesDicos::Resume r;
    EXPECT_EQ(r.Info(), 0);
    EXPECT_EQ(r.Cardinalitay(), 0);
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(r.position, (nbk::_typPositionEncodageBloc{0, 0}));
    r.position.offset = 9;
    r.texte = u"résumé";
    ResumesDicos::Resume const copie = r;
    r.position.offset = 1;
    EXPECT_EQ(copie.position.offset, 9u);
    EXPECT_EQ(copie.texte, nbk::ChaineN(u"résumé"));

    RemplacementContextuel::Remplacement rc;
    EXPECT_EQ(rc.Frequence(), 0);
    EXPECT_EQ(rc.Proximite(), 0.0);
    EXPECT_FALSE(rc.EstEpicene());
    rc.chaine = u"texte";
    RemplacementContextuel::Remplacement const rc2 = std::move(rc);
    EXPECT_EQ(rc2.Chaine().Texte(), u"texte");

    InterfaceRovavo::ThemeProverbe t{UniChaine(u"amour"), 12};
    EXPECT_EQ(t.ID(), 12);
    DonneesThemesProverbes::SousMotProverbe const s(u"coeur", 4);
    EXPECT_EQ(s.ID(), 4);
}

} // namespace
