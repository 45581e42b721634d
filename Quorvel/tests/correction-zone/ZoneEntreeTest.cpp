// The user's road through the detections list: a row chosen there offers the
// command its detection allows, and what Enter applies reaches the document.

#include <QTest>

#include <gtest/gtest.h>

#include "Quorvel/detections/CommandesCorrecteur.h"
#include "Quorvel/tests/correction-zone/EssaisZoneReelle.h"

using essais_zone::AttendsQue;
using essais_zone::TexteFautif;

namespace {

class ZoneEntreeEssai : public essais_zone::ZoneReelleEssai {
protected:
    bool Permise(eCommandesCorrecteur commande) const
    {
        return (zone->DonneCtrlCorrecteur()->commandesPermises & commande) != cmdAucune;
    }

    // Makes the row the list's current one and lets the controller follow.
    void Choisis(QModelIndex const &ligne)
    {
        zone->DonneVueDetections()->setCurrentIndex(ligne);
        QTest::qWait(20);
    }
};

} // namespace

// A group row that shows no member of its own is its member: a word error
// with its analysis is corrected, not replaced by the raw proposal.
TEST_F(ZoneEntreeEssai, LigneDeGroupeOffreLaCommandeDeSonMembre)
{
    CreeZone();
    fenetre->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre.get()));
    ASSERT_TRUE(Attache(TexteFautif()));
    zone->DonneVueDetections()->setFocus();
    int groupes = 0;
    for (QModelIndex const &ligne : Detections()) {
        ElementLDD *element = zone->DonneModeleDetections()->DonneElement(ligne);
        ElementLDD *membre = element->DonneElementEffectif();
        if (membre == element || !membre->EstErreurMotAvecAnalyse() || membre->DonneEtat() != ElementLDD::kATraiter)
            continue;
        ++groupes;
        Choisis(ligne);
        SCOPED_TRACE(zone->DonneModeleDetections()->data(ligne, Qt::DisplayRole).toString().toStdString());
        EXPECT_TRUE(Permise(cmdCorriger));
        EXPECT_FALSE(Permise(cmdRemplacer));
    }
    EXPECT_GT(groupes, 0) << "the text gives no group row standing for a word error";
}

// A proposal written into the window by a replacement batch goes through the
// view as a user edit: the batch lets its own edit through, and the document
// takes it.
TEST_F(ZoneEntreeEssai, RemplacementDepuisLaListeAtteintLeDocument)
{
    CreeZone();
    fenetre->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre.get()));
    ASSERT_TRUE(Attache(TexteFautif()));
    zone->DonneVueDetections()->setFocus();
    QString const original = QString::fromStdU16String(TexteFautif());
    bool applique = false;
    for (QModelIndex const &ligne : Detections()) {
        Choisis(ligne);
        if (zone->DonneCtrlCorrecteur()->occupay || zone->DonneVue()->NombreOperationsEnAttente() != 0)
            continue;
        zone->DonneCtrlCorrecteur()->AppliqueCommande(kOrigineToucheEntree, false, cmdRemplacer);
        if (AttendsQue([this, &original] { return TexteDocument() != original; }, 1000)) {
            applique = true;
            break;
        }
        // Nothing to replace there: the view must not have changed either.
        ASSERT_EQ(TexteVue(), original);
    }
    ASSERT_TRUE(applique);
    ASSERT_TRUE(AttendsQue([this] { return !zone->DonneCtrlCorrecteur()->occupay; }));
    ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*zone->DonneCtrlCorrecteur()));
    ASSERT_TRUE(AttendsQue([this] { return zone->DonneVue()->NombreOperationsEnAttente() == 0; }));
    EXPECT_EQ(TexteVue().toStdString(), TexteDocument().toStdString());

    // The next edit the user types is vetted and written as always.
    zone->DonneVue()->RemplaceIntervalle(0, 3, UniChaine(u"Des"), true);
    ASSERT_TRUE(AttendsQue([this] { return TexteDocument().startsWith(QStringLiteral("Des ")); }));
    ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*zone->DonneCtrlCorrecteur()));
    ASSERT_TRUE(AttendsQue([this] { return zone->DonneVue()->NombreOperationsEnAttente() == 0; }));
    EXPECT_EQ(TexteVue().toStdString(), TexteDocument().toStdString());
}

// While a batch runs, an edit that is not the batch's own is still refused.
TEST_F(ZoneEntreeEssai, EditionPendantUnLotResteRefusee)
{
    CreeZone();
    fenetre->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre.get()));
    ASSERT_TRUE(Attache(TexteFautif()));
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    struct Cas {
        char const *nom;
        bool remplacementEnLot;
    };
    for (Cas const &c : {Cas{"batch that corrects", false}, Cas{"batch that replaces", true}}) {
        SCOPED_TRACE(c.nom);
        CtrlCorrecteur::StDrapeauSauve occupe(ctrl->occupay, true);
        CtrlCorrecteur::StDrapeauSauve lot(ctrl->remplacementEnLot, c.remplacementEnLot);
        EXPECT_FALSE(ctrl->AccepteModificationFenetre(0, 3, UniChaine(u"Des")));
        // Typed into the view: refused, the view puts its text back.
        zone->DonneVue()->RemplaceIntervalle(0, 3, UniChaine(u"Des"), true);
        EXPECT_EQ(TexteVue().toStdString(), QString::fromStdU16String(TexteFautif()).toStdString());
    }
    ASSERT_TRUE(AttendsQue([this] { return zone->DonneVue()->NombreOperationsEnAttente() == 0; }));
    EXPECT_EQ(TexteDocument(), QString::fromStdU16String(TexteFautif()));
}
