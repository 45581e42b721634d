// The classification of one error into types, panes and an underline.

#include "libparlance/results/TypesErreurs.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/ErrInfoReglable.h"

using namespace correcteur::analyse;

namespace {

// The cast lets a test designate a prism by plain number, such as 244, as well as by enumerator.
IdPrisme Commun(int n)
{
    return IdPrisme(static_cast<ePrisme>(n));
}

// Only the certainty and the category mask vary between calls. The tests set further flags on the
// returned object, and they build a new one for each row so that no flag carries over.
fixture::ErrInfoReglable Erreur(typCertitude certitude, uint32_t masque)
{
    fixture::ErrInfoReglable e(1, certitude, "", IdArticle(), IdReglage());
    e.masqueCategories = masque;
    return e;
}

// The rows fix the priority of the rules. An unknown word gives 2, at certainty 0 and 2 alike.
// Otherwise certainty 0 or 1 gives 5, even when the unit changed. At certainty 2 the result is 0,
// except that an error shown with a question mark gives 5 if the unit did not change.
TEST(ClassementErreurs, TypeDeLangue)
{
    struct Cas {
        char const *nom;
        typCertitude certitude;
        bool inconnu;
        bool pointDInterrogation;
        bool uniteChangee;
        int attendu;
    };
    Cas const cas[] = {
        {"mot inconnu, même incertain", 0, true, false, false, 2},
        {"mot inconnu sûr", 2, true, false, true, 2},
        {"erreur sûre", 2, false, false, false, 0},
        {"erreur marquée incertaine sans changement", 2, false, true, false, 5},
        {"erreur marquée incertaine avec changement", 2, false, true, true, 0},
        {"alerte certaine", 1, false, false, true, 5},
        {"incertaine", 0, false, false, true, 5},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        fixture::ErrInfoReglable e = Erreur(c.certitude, kMasqueCategorieLangue);
        e.dansMotsInconnus = c.inconnu;
        e.MetsAffichePointDInterrogation(c.pointDInterrogation);
        EXPECT_EQ(TypeErreurLangue(e, c.uniteChangee), TypeErreur{c.attendu});
    }
}

// The mask combines language (1), typography (2) and style (4), and both results follow that
// order. Each category present gives one pane, but vocabulary can give several types: the last
// row, mask 7, expects six types for three panes.
TEST(ClassementErreurs, TypesEtVoletsSelonLesCategories)
{
    fixture::ContextePersoFake contexte;
    std::set<IdPrisme> const vocabulaire{Commun(ePrismePleonasmes), Commun(ePrismeVerbesTernes), Commun(244),
                                         Commun(ePrismeLingErreurs), IdPrisme::DepuisMot(0xFFFC)};
    struct Cas {
        char const *nom;
        uint32_t masque;
        bool espaces, conventions, vocab;
        std::vector<int> types;
        std::vector<Volet> volets;
    };
    Cas const cas[] = {
        {"aucune catégorie", 0, false, false, false, {}, {}},
        {"langue", 1, false, false, false, {0}, {Volet::Langue}},
        {"typographie générale", 2, false, false, false, {6}, {Volet::Typographie}},
        {"espaces avant conventions", 2, true, true, false, {7}, {Volet::Typographie}},
        {"conventions", 2, false, true, false, {8}, {Volet::Typographie}},
        {"style hors vocabulaire", 4, false, false, false, {9}, {Volet::Repetitions}},
        // In the prisms' order; an invisible prism answers for its category; a
        // prism outside the vocabulary gives 0; one beyond the table nothing.
        {"vocabulaire", 4, false, false, true, {0, 17, 22, 22}, {Volet::Vocabulaire}},
        {"les trois, dans l'ordre", 7, true, false, true, {0, 7, 0, 17, 22, 22},
         {Volet::Langue, Volet::Typographie, Volet::Vocabulaire}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        fixture::ErrInfoReglable e = Erreur(kCertitudeErreur, c.masque);
        // Both typography flags can be set at once; the fourth row then expects 7 alone, so the
        // spaces flag wins over the conventions flag.
        e.typoEspaces = c.espaces;
        e.typoConventions = c.conventions;
        e.styleVocabulaire = c.vocab;
        // The set is attached on all rows, including those where the vocabulary flag is false. The
        // style row without that flag expects only type 9, which shows that the flag, not the
        // presence of a set, brings in the prisms' types.
        e.prismesVocabulaire = &vocabulaire;
        std::vector<TypeErreur> attendus;
        for (int t : c.types)
            attendus.push_back(TypeErreur{t});
        EXPECT_EQ(TypesErreur(e, false, contexte), attendus);
        EXPECT_EQ(VoletsErreur(e), c.volets);
    }
}

// How far the flags count depends on the type. For type 0, a set perso flag gives 9 or 10 and a
// clear one 6 or 7, whereas types 3 and 4 give 1 and 2 with all flags set. Types 9, 62, 77 and -1
// give 0, so a number without an underline, even a negative one, is accepted.
TEST(ClassementErreurs, Soulignement)
{
    struct Cas {
        int type;
        bool erreur, manuelle, perso, persoManuelle;
        int attendu;
    };
    Cas const cas[] = {
        {0, true, false, true, true, 9},   {0, true, true, true, false, 10}, {0, true, true, false, true, 6},
        {0, true, false, false, false, 7}, {1, false, false, false, false, 6}, {2, true, false, false, false, 6},
        {2, false, true, true, true, 3},   {3, true, true, true, true, 1},   {4, true, true, true, true, 2},
        {5, true, false, true, false, 8},  {5, true, true, false, true, 3},  {6, true, true, false, false, 4},
        {7, true, false, false, false, 5}, {8, false, true, true, true, 4},  {9, true, true, true, true, 0},
        {62, true, true, true, true, 0},   {77, true, true, true, true, 0},  {-1, true, true, true, true, 0},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.type);
        // The mask is language on all rows while the type passed below varies, so the underline
        // follows the type argument: type 7 gives 5 although the error itself is in the language
        // category.
        fixture::ErrInfoReglable e = Erreur(c.erreur ? kCertitudeErreur : 1, 1);
        EXPECT_EQ(TypeSoulignementErreur(e, TypeErreur{c.type}, c.manuelle, c.perso, c.persoManuelle),
                  TypeSoulignement{c.attendu});
    }
}

} // namespace
