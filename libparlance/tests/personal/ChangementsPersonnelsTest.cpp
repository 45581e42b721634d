// The bulk-operation guard's base, and the import report's counts and copies.

#include <memory>

#include <gtest/gtest.h>

#include "libparlance/personal/ResultatImportationDicoPerso.h"
#include "libparlance/personal/StOperationEnBlocSurMotsAbs.h"

namespace {

// The guard keeps a reference, so the flag must outlive it. In the constructor body the name means
// the parameter, which refers to the same bool as the member.
struct Garde : StOperationEnBlocSurMotsAbs {
    explicit Garde(bool &enCours) : enCours(enCours) { enCours = true; }
    ~Garde() override { enCours = false; }
    bool &enCours;
};

TEST(StOperationEnBlocSurMotsAbsGarde, DestroyedThroughTheBaseEndsTheOperation)
{
    bool enCours = false;
    std::unique_ptr<StOperationEnBlocSurMotsAbs> garde = std::make_unique<Garde>(enCours);
    EXPECT_TRUE(enCours);
    // The deletion goes through the base type, so the flag is cleared only if the base destructor
    // is virtual.
    garde.reset();
    EXPECT_FALSE(enCours);
}

TEST(ResultatImportationDicoPersoComptes, CountsByKind)
{
    ResultatImportationDicoPerso r;
    // Two added, one ignored and four error lines make seven lines treated. The modified word is
    // recovered, so it counts as the third added word, and the other three errors are the unknown
    // lines.
    r.AjoutLigneMotAjoutay();
    r.AjoutLigneMotAjoutay();
    r.AjoutLigneIgnoree();
    r.AjoutLigneMotErr(ErrMotModifie, nbk::ChaineN(u"modifié"));
    r.AjoutLigneMotErr(ErrMotInterdit, nbk::ChaineN(u"interdit"));
    r.AjoutLigneMotErr(ErrLangueNonGeree, nbk::ChaineN(u"langue"));
    r.AjoutLigneMotErr(ErrMotInterdit, nbk::ChaineN(u"interdit2"));
    EXPECT_EQ(r.DonneNbDeLignesTraitees(), 7);
    EXPECT_EQ(r.DonneNbDeLignesIgnorees(), 1);
    EXPECT_EQ(r.DonneNbDeMotsAjoutes(), 3); // the modified word counts as added
    EXPECT_EQ(r.DonneNbTotalDeLignesErrRecuperay(), 1);
    EXPECT_EQ(r.DonneNbTotalDeLignesInconnues(), 3);
    EXPECT_EQ(r.DonneNbDeLignesErr(ErrMotInterdit), 2);
    EXPECT_TRUE(r.ADesErreurs());
    EXPECT_EQ(r.DonneLignesErr(ErrMotInterdit), nbk::ChaineN(u"interdit\ninterdit2\n"));
    // Lines are grouped by kind, not by order of arrival: "interdit2" was reported after "langue"
    // but comes before it.
    EXPECT_EQ(r.DonneLignesInconnues(), nbk::ChaineN(u"interdit\ninterdit2\nlangue\n"));
    auto const aPlat = r.DonneLignesErrAPlat();
    // The flat list follows the same grouping: the two forbidden words take places 0 and 1, then
    // come the modified word and the language.
    ASSERT_EQ(aPlat.size(), 4u);
    EXPECT_EQ(aPlat[2].first, ErrMotModifie);
    EXPECT_EQ(aPlat[3], std::make_pair(ErrLangueNonGeree, nbk::ChaineN(u"langue")));
    EXPECT_FALSE(ResultatImportationDicoPerso::EstUneErrLigneInconnue(eTypeErrImportationDicoPerso(8)));
    EXPECT_FALSE(ResultatImportationDicoPerso::EstUneErrLigneInconnue(ErrMotModifie));
    EXPECT_TRUE(ResultatImportationDicoPerso::EstUneErrRecuperable(ErrMotModifie));

    // Copies copy the lines; moves take them over.
    ResultatImportationDicoPerso copie = r;
    // The third line goes into the copy only, so the original stays at two, and the moved object
    // must then show three.
    copie.AjoutLigneMotErr(ErrMotInterdit, nbk::ChaineN(u"x"));
    EXPECT_EQ(r.DonneNbDeLignesErr(ErrMotInterdit), 2);
    ResultatImportationDicoPerso deplace = std::move(copie);
    EXPECT_EQ(deplace.DonneNbDeLignesErr(ErrMotInterdit), 3);
    EXPECT_EQ(deplace.DonneLignesErr(ErrMotInterdit), nbk::ChaineN(u"interdit\ninterdit2\nx\n"));
    // Reading the source after the move is deliberate: the test requires that its lines are gone,
    // not merely in some unspecified state.
    EXPECT_TRUE(copie.DonneLignesErr(ErrMotInterdit).EstVide()); // NOLINT(bugprone-use-after-move)
    r.Vide();
    EXPECT_FALSE(r.ADesErreurs());
    EXPECT_EQ(r.DonneNbDeLignesTraitees(), 0);
}

} // namespace
