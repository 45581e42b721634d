/*
 * Checks that a detection keeps its contents through default construction, copy, move and
 * assignment, whichever kind of detail its variant holds. The tests name the expected alternative
 * by index, so reordering the variant's alternatives breaks them. A shared builder supplies a
 * prism detection with strings, an optional list and a plain list, the members in which a shallow
 * copy would show. The last tests cover a variant left without a value and the fields that
 * equality takes into account.
 */
#include "libparlance/types/Detection.h"

#include <gtest/gtest.h>

namespace {

using namespace correcteur::analyse;

Extrait const kExtrait1{1, 4, 2};
Extrait const kExtrait2{6, 9, 3};

// Returns a fresh object on each call, so a test can alter or move from its detection without
// affecting another.
Detection DetectionPrismeAvecExtraits()
{
    Detection d;
    d.id = 3;
    d.intervalle = {2, 9};
    DetectionPrisme p;
    p.identPrisme = u"repetitions";
    p.extraits = std::vector<Extrait>{kExtrait1, kExtrait2};
    p.reglages = {nbk::ChaineN(u"r1"), nbk::ChaineN(u"r2")};
    p.presentation = 1;
    d.genre = p;
    return d;
}

TEST(Detection, DefaultIsAZeroedPaneDetection)
{
    Detection const d;
    EXPECT_EQ(d.id, 0);
    EXPECT_EQ(d.intervalle, (Intervalle<char>{0, 0}));
    EXPECT_FALSE(d.ignorer);
    ASSERT_EQ(d.genre.index(), 0u);
    DetectionVolet const &v = std::get<DetectionVolet>(d.genre);
    EXPECT_EQ(v.idApostille, 0);
    EXPECT_EQ(v.type, TypeErreur{});
    EXPECT_EQ(v.typeSoulignement, TypeSoulignement{});
    EXPECT_EQ(v.visibleSsi, VisibiliteDetection::Aucune);
    EXPECT_TRUE(v.texte.EstVide());
    // One combined condition covers the optionals: a single one holding a value, even 0, makes it
    // true and fails the check.
    EXPECT_FALSE(v.idApostilleInfobulle || v.idCorrection || v.cleCM || v.intervalleContexte || v.noEtage ||
                 v.propositionRemplacement || v.identPrismeRegroupements);
    EXPECT_FALSE(v.correctionManuelle || v.graphieTresDifferente || v.erreurPasSiSure || v.nePlusSignaler ||
                 v.actionAjouter || v.cmdMotsProches || v.estTaisable || v.estPerso || v.cmdSupprimer ||
                 v.estErreurPersoManuelle);
    // The kinds whose fields the record leaves without a default start at 0 too.
    EXPECT_EQ(DetectionAlerte().idApostilleInfobulle, 0);
    EXPECT_EQ(DetectionVoletStyleCardinalitay().cardinalitay, 0);
    EXPECT_EQ(DetectionVoletStyleExtraits().presentation, 0);
    EXPECT_EQ(Affiche().premier, 0);
    EXPECT_EQ(EtatDetection().valeur, 0u);
    EXPECT_EQ(Apostille().id, 0);
}

TEST(Detection, CopyIsDeep)
{
    Detection const source = DetectionPrismeAvecExtraits();
    Detection copie = source;
    ASSERT_EQ(copie.genre.index(), 7u);
    EXPECT_EQ(copie, source);
    DetectionPrisme &p = std::get<DetectionPrisme>(copie.genre);
    // The next three edits touch a list element, a list string and the identifier of the copy. The
    // source must still show the old values, which fails if any of that storage is shared.
    p.extraits->at(0).borneFin = 99;
    p.reglages[1] = u"autre";
    p.identPrisme += nbk::ChaineN(u"x");
    DetectionPrisme const &s = std::get<DetectionPrisme>(source.genre);
    EXPECT_EQ(s.extraits->at(0), kExtrait1);
    EXPECT_EQ(s.reglages[1], nbk::ChaineN(u"r2"));
    EXPECT_EQ(s.identPrisme, nbk::ChaineN(u"repetitions"));
}

TEST(Detection, MoveEmptiesTheSourceLists)
{
    Detection source;
    DetectionVoletStyleExtraits e;
    e.extraits = {kExtrait1, kExtrait2};
    e.presentation = 4;
    source.genre = e;
    Detection const cible = std::move(source);
    // Moving from the variant does not empty it: the source still holds the same alternative,
    // whose list has been taken. That is why std::get is still valid on the source here.
    ASSERT_EQ(source.genre.index(), 4u);
    EXPECT_TRUE(std::get<DetectionVoletStyleExtraits>(source.genre).extraits.empty());
    EXPECT_EQ(std::get<DetectionVoletStyleExtraits>(cible.genre).extraits.size(), 2u);

    Detection autre;
    autre = DetectionPrismeAvecExtraits();
    Detection source2 = DetectionPrismeAvecExtraits();
    // Here both sides already hold a prism detection with two settings, so the target's old list
    // must be replaced by the source's, not extended to four entries.
    autre = std::move(source2);
    EXPECT_TRUE(std::get<DetectionPrisme>(source2.genre).reglages.empty());
    EXPECT_EQ(std::get<DetectionPrisme>(autre.genre).reglages.size(), 2u);
}

TEST(Detection, AssignmentAcrossKinds)
{
    Detection alerte;
    DetectionAlerte a;
    a.idApostilleInfobulle = 12;
    a.texte = u"alerte";
    alerte.genre = a;
    alerte.id = 5;
    alerte.ignorer = true;

    Detection cible;
    // The target starts with the default alternative 0 and must switch to alternative 1, taking
    // the identifier and the ignore flag along.
    cible = alerte;
    ASSERT_EQ(cible.genre.index(), 1u);
    EXPECT_EQ(std::get<DetectionAlerte>(cible.genre).idApostilleInfobulle, 12);
    EXPECT_EQ(cible.id, 5);
    EXPECT_TRUE(cible.ignorer);

    Detection infobulle1, infobulle2;
    DetectionVoletStyleInfobulle i1, i2;
    i1.texte = u"un";
    i1.propositionRemplacement = nbk::ChaineN(u"p");
    i2.idApostille = 7;
    i2.cmdSynonymes = true;
    infobulle1.genre = i1;
    infobulle2.genre = i2;
    // Same kind on both sides, but only the target has a replacement proposal. Assignment must
    // clear that optional, as a merge of the set fields would leave the old proposal in place.
    infobulle1 = infobulle2;
    ASSERT_EQ(infobulle1.genre.index(), 5u);
    EXPECT_EQ(std::get<DetectionVoletStyleInfobulle>(infobulle1.genre), i2);
    EXPECT_FALSE(std::get<DetectionVoletStyleInfobulle>(infobulle1.genre).propositionRemplacement);
}

// Converts to a prism detection by throwing: the kind of the detection being
// assigned is left without an alternative.
struct Lanceur {
    operator DetectionPrisme() const { throw 1; }
};

TEST(Detection, ValuelessKindCopiesAsValueless)
{
    Detection d = DetectionPrismeAvecExtraits();
    d.genre = DetectionAlerte();
    // The emplacement destroys the held alert before it builds the new value. The conversion then
    // throws an int, so neither alternative remains.
    EXPECT_THROW(d.genre.emplace<DetectionPrisme>(Lanceur()), int);
    ASSERT_TRUE(d.genre.valueless_by_exception());
    Detection const copie = d;
    EXPECT_TRUE(copie.genre.valueless_by_exception());
    // The target holds a prism detection first, so assigning a valueless source must also discard
    // what was there.
    Detection cible = DetectionPrismeAvecExtraits();
    cible = d;
    EXPECT_TRUE(cible.genre.valueless_by_exception());
    // A valueless kind takes a new value by assignment.
    cible = DetectionPrismeAvecExtraits();
    EXPECT_EQ(cible.genre.index(), 7u);
}

TEST(Detection, StateRecordComparisons)
{
    // Equality skips the first field: 1 against 9 still compares equal, while 3 against 4 in the
    // last field does not.
    EXPECT_EQ((Affiche{1, 2, 3}), (Affiche{9, 2, 3}));
    EXPECT_NE((Affiche{1, 2, 3}), (Affiche{1, 2, 4}));
    // The final flag takes part in equality, as the four numbers are the same on both sides.
    EXPECT_NE((EtatDetection{1, 2, 3, 4, false}), (EtatDetection{1, 2, 3, 4, true}));
    EXPECT_EQ((EtatDetection{1, 2, 3, 4, true}), (EtatDetection{1, 2, 3, 4, true}));
}

} // namespace
