// The transitions gathered from our source and a Hunspell affix file's REP
// pairs: which rules each pair gives, that our own weights win, and that the
// file written reads back into the rewrites the recovery uses, for a small
// hand-made pair of files and for the staged French and English files.

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/prisms/RecuperationGraphique.h"
#include "modules/common/affixes/DictionnaireHunspell.h"
#include "tools/recuperation/SourceTransitions.h"

using nbk::ChaineN;
using nbk::affixes::DictionnaireHunspell;
using recuperation::AjoutePairesRep;
using recuperation::LisSourceTransitions;
using recuperation::SourceTransitions;

namespace {

using Regle = std::tuple<std::u16string, std::u16string, double>;

SourceTransitions Fusion(std::string const &tsv, std::string const &aff, double p = -2.0)
{
    std::istringstream entree(tsv);
    SourceTransitions s = LisSourceTransitions(entree);
    AjoutePairesRep(s, DictionnaireHunspell::AffixesSeulesDepuisTexte("SET UTF-8\n" + aff).Remplacements(), p);
    return s;
}

std::vector<Regle> Regles(SourceTransitions const &s)
{
    std::vector<Regle> r;
    for (auto const &x : s.regles)
        r.emplace_back(std::u16string(x.source.Prete()), std::u16string(x.remplacement.Prete()), x.logProbabilite);
    return r;
}

std::vector<unsigned char> Octets(SourceTransitions const &s)
{
    nbk::TamponMemoire t;
    recuperation::EcrisTransitions(s, t);
    return {t.PreteDonneesBrutes(), t.PreteDonneesBrutes() + t.Taille()};
}

TransitionsErreursLexicales Relis(std::vector<unsigned char> octets)
{
    nbk::TamponMemoire t(reinterpret_cast<char *>(octets.data()), octets.size(), false);
    return TransitionsErreursLexicales(t);
}

std::set<std::u16string> RemplacementsA(TransitionsErreursLexicales const &t, char16_t const *mot, uint64_t position)
{
    std::set<std::u16string> r;
    auto const p = t.Transformation(ChaineN(mot));
    for (auto const &tr : p.TransformationsPourPosition(position))
        r.insert(std::u16string(tr.remplacement.Prete()));
    return r;
}

struct CasFusion {
    char const *nom;
    char const *tsv;
    char const *aff;
    std::vector<Regle> attendues;
};

std::vector<CasFusion> const kFusions = {
    {"paire_libre_au_milieu_et_au_debut", "marqueurs\t^\t$\n", "REP 1\nREP f ph\n",
     {{u"f", u"ph", -2.0}, {u"f$", u"ph$", -2.0}, {u"^f", u"^ph", -2.0}, {u"^f$", u"^ph$", -2.0}}},
    {"paire_liee_au_debut", "marqueurs\t^\t$\n", "REP 1\nREP ^qu k\n",
     {{u"^qu", u"^k", -2.0}, {u"^qu$", u"^k$", -2.0}}},
    {"paire_liee_a_la_fin", "marqueurs\t^\t$\n", "REP 1\nREP ième$ e\n",
     {{u"ième$", u"e$", -2.0}, {u"^ième$", u"^e$", -2.0}}},
    {"paire_liee_aux_deux_bouts", "marqueurs\t^\t$\n", "REP 1\nREP ^Ca$ Ça\n", {{u"^Ca$", u"^Ça$", -2.0}}},
    {"notre_poids_gagne", "marqueurs\t^\t$\nf\tph\t-0.5\n", "REP 1\nREP f ph\n",
     {{u"f", u"ph", -0.5}, {u"f$", u"ph$", -2.0}, {u"^f", u"^ph", -2.0}, {u"^f$", u"^ph$", -2.0}}},
    {"paire_repetee_une_fois", "marqueurs\t^\t$\n", "REP 2\nREP k c\nREP k c\n",
     {{u"k", u"c", -2.0}, {u"k$", u"c$", -2.0}, {u"^k", u"^c", -2.0}, {u"^k$", u"^c$", -2.0}}},
    {"correction_en_deux_mots_laissee", "marqueurs\t^\t$\n", "REP 2\nREP alot a_lot\nREP x x\n", {}},
    {"sans_marqueurs_les_paires_liees_laissees", "k\tqu\t-1\n", "REP 2\nREP ^qu k\nREP f ph\n",
     {{u"k", u"qu", -1.0}, {u"f", u"ph", -2.0}}},
    {"autres_marqueurs", "marqueurs\t<\t>\n", "REP 1\nREP ^a$ à\n", {{u"<a>", u"<à>", -2.0}}},
};

class FusionRep : public testing::TestWithParam<CasFusion> {};

TEST_P(FusionRep, DonneLesRegles)
{
    auto const &c = GetParam();
    EXPECT_EQ(Regles(Fusion(c.tsv, c.aff)), c.attendues);
}

INSTANTIATE_TEST_SUITE_P(Cas, FusionRep, testing::ValuesIn(kFusions),
                         [](auto const &i) { return std::string(i.param.nom); });

// The file written from both sources reads back, and its rewrites reach the
// spellings the REP pairs name.
TEST(FusionRep, FichierEcritSeRelit)
{
    auto const s = Fusion("# ours\nmarqueurs\t^\t$\né$\ter$\t-0.8\n", "REP 3\nREP f ph\nREP ett èt\nREP ^Ca$ Ça\n",
                          -1.5);
    auto const t = Relis(Octets(s));
    EXPECT_TRUE(t.MarqueursUtilises());
    EXPECT_EQ(t.NombreRegles(), 10u);  // ours, f and ett four ways each, Ca
    auto const *ett = t.RemplacementsPour(ChaineN(u"ett"));
    ASSERT_NE(ett, nullptr);
    EXPECT_EQ(*ett, (TransitionsErreursLexicales::Remplacements{{ChaineN(u"èt"), -1.5}}));
    EXPECT_TRUE(RemplacementsA(t, u"foto", 0).count(u"ph"));      // at the start
    EXPECT_TRUE(RemplacementsA(t, u"grafe", 3).count(u"ph"));     // inside
    EXPECT_TRUE(RemplacementsA(t, u"pouf", 3).count(u"ph"));      // at the end
    EXPECT_TRUE(RemplacementsA(t, u"Ca", 0).count(u"Ça"));        // the whole word
    EXPECT_FALSE(RemplacementsA(t, u"Cas", 0).count(u"Ça"));      // not a prefix of a longer one
    EXPECT_TRUE(RemplacementsA(t, u"manjé", 4).count(u"er"));     // our own rule still there
}

// Every cut of the written file is refused by the reader, never read as a
// shorter table, and bytes damaged one at a time never crash it.
TEST(FusionRep, FichierTronqueOuAbimeRefuse)
{
    auto const octets = Octets(Fusion("marqueurs\t^\t$\n", "REP 2\nREP f ph\nREP ^Ca$ Ça\n"));
    for (std::size_t n = 0; n < octets.size(); ++n) {
        std::vector<unsigned char> const coupe(octets.begin(), octets.begin() + std::ptrdiff_t(n));
        EXPECT_ANY_THROW(Relis(coupe)) << n;
    }
    for (std::size_t i = 0; i < octets.size(); ++i) {
        for (unsigned char v : {0x00, 0x7F, 0xFF}) {
            auto abime = octets;
            abime[i] = v;
            try {
                auto const t = Relis(abime);
                (void)t.Transformation(ChaineN(u"Cafe"));
            } catch (nbk::exceptions::Exception const &) {
            } catch (std::exception const &) {
            }
        }
    }
}

} // namespace

#ifdef PARLANCE_RECUPERATION_STAGE
namespace {

TransitionsErreursLexicales Stage(char const *nom)
{
    return TransitionsErreursLexicales(UniChemin(std::string(PARLANCE_RECUPERATION_STAGE) + "/" + nom, UniChaine::kCodageUTF8));
}

// The staged files carry the Debian dictionaries' pairs beside ours.
TEST(TransitionsStagees, PortentLesPairesHunspell)
{
    auto const fr = Stage("LingFR/Transitions.FR.qtr");
    EXPECT_TRUE(RemplacementsA(fr, u"fesez", 0).count(u"faites"));  // bound to the end, here the whole word
    EXPECT_TRUE(RemplacementsA(fr, u"Ca", 0).count(u"Ça"));
    EXPECT_TRUE(RemplacementsA(fr, u"trompette", 5).count(u"èt"));
    EXPECT_TRUE(RemplacementsA(fr, u"manjé", 4).count(u"er"));     // ours
    auto const en = Stage("LingEN/Transitions.EN.qtr");
    EXPECT_TRUE(RemplacementsA(en, u"recieve", 3).count(u"ei"));  // ours
    EXPECT_TRUE(RemplacementsA(en, u"fare", 1).count(u"air"));
    EXPECT_EQ(en.RemplacementsPour(ChaineN(u"alot")), nullptr);   // a two-word correction
}

} // namespace
#endif
