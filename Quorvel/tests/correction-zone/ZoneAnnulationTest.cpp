// Undo and redo in a corrector tab on the real controller: every kind of
// change the user makes (a correction, a synonym, typing, a replace, a
// replace-all) is one step of the text's history; Ctrl+Z and Ctrl+Shift+Z
// are themselves edits that reach the document, and the detections list
// follows them.

#include <functional>
#include <string>
#include <vector>

#include <QLineEdit>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

#include "Quorvel/detections/CommandesCorrecteur.h"
#include "Quorvel/tests/correction-zone/EssaisZoneReelle.h"
#include "libguikit/composites/BarreRecherche.h"
#include "libguikit/composites/CrochetAlertes.h"

using essais_zone::AttendsQue;
using essais_zone::TexteFautif;

namespace {

std::u16string const kTroisChats = u"Le chat dort au soleil. Un chat passe dans la rue. Le chat de la voisine miaule.";

class ZoneAnnulationEssai : public essais_zone::ZoneReelleEssai {
protected:
    void SetUp() override
    {
        ZoneReelleEssai::SetUp();
        CreeZone();
        fenetre->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre.get()));
    }

    CtrlCorrecteur *Ctrl() const { return zone->DonneCtrlCorrecteur(); }

    // Nothing left to do: no batch, no search or replace-all step, the
    // analysis shown and the view's queued insertions applied.
    bool AttendsCalme(int ms = 20000)
    {
        return AttendsQue(
                   [this] {
                       return !Ctrl()->occupay && !zone->RemplacerToutEnCours() && !zone->RechercheEnCours() &&
                              !zone->DonneMinuterieRecherche().isActive() &&
                              !Ctrl()->modificationEnAttente && zone->DonneVue()->NombreOperationsEnAttente() == 0;
                   },
                   ms) &&
               soutien_quorvel::AttendsFinAffichage(*Ctrl()) &&
               AttendsQue([this] { return zone->DonneVue()->NombreOperationsEnAttente() == 0; });
    }

    // The detections still to treat, by their rows' texts.
    std::vector<std::string> ATraiter() const
    {
        std::vector<std::string> textes;
        for (QModelIndex const &ligne : Detections()) {
            ElementLDD *e = zone->DonneModeleDetections()->DonneElement(ligne);
            if (e != nullptr && e->DonneElementEffectif()->DonneEtat() == ElementLDD::kATraiter)
                textes.push_back(zone->DonneModeleDetections()->data(ligne, Qt::DisplayRole).toString().toStdString());
        }
        return textes;
    }

    void Touche(Qt::KeyboardModifiers mods)
    {
        zone->DonneVue()->setFocus();
        QTest::keyClick(zone->DonneVue(), Qt::Key_Z, mods);
    }
    void Annule() { Touche(Qt::ControlModifier); }
    void Retablis() { Touche(Qt::ControlModifier | Qt::ShiftModifier); }

    // Makes the first row whose detection can be corrected or replaced in
    // one step current; false when there is none.
    bool ChoisisDetectionCorrigeable()
    {
        DTreeViewRapide *liste = zone->DonneVueDetections();
        for (QModelIndex const &ligne : Detections()) {
            liste->setCurrentIndex(ligne);
            QTest::qWait(20);
            if (!QString(zone->DonneTexteSelectionne()).isEmpty() &&
                (Ctrl()->commandesPermises & (cmdCorriger | cmdRemplacer)) != cmdAucune)
                return true;
        }
        return false;
    }

    int Position(QString const &mot) const { return int(TexteVue().indexOf(mot)); }

    void Selectionne(int debut, int fin) { zone->DonneVue()->SelectionneIntervalle(debut, fin, false, false); }

    CrochetAlertes alertes;
};

struct Cas {
    char const *nom;
    std::u16string texte;
    std::function<void()> agis;
};

} // namespace

// Each change, then Ctrl+Z: the view and the document hold the text as it
// was and the list its detections; Ctrl+Shift+Z: the change again, in both.
TEST_F(ZoneAnnulationEssai, ChaqueModificationEstUnPasAnnulableEtRetablissable)
{
    auto const remplace = [this](QString const &motif, QString const &par, bool tout) {
        BarreRecherche *barre = zone->DonneBarreRecherche();
        barre->show();
        Selectionne(0, 0);
        barre->PreteInterface().champRecherche->setText(motif);
        barre->PreteInterface().champRemplacement->setText(par);
        if (tout) {
            barre->PriseBoutonRemplacerTout();
            return;
        }
        barre->PrendsChaineRecherche(motif);
        barre->PriseChercherSuivant();
        ASSERT_TRUE(AttendsCalme());
        barre->PriseBoutonRemplacer();
    };
    std::vector<Cas> const cas = {
        {"Entrée dans la liste", TexteFautif(),
         [this] {
             ASSERT_TRUE(ChoisisDetectionCorrigeable());
             zone->DonneVueDetections()->setFocus();
             QTest::keyClick(zone->DonneVueDetections(), Qt::Key_Return);
         }},
        {"commande du contrôleur", TexteFautif(),
         [this] {
             ASSERT_TRUE(ChoisisDetectionCorrigeable());
             bool const corrige = (Ctrl()->commandesPermises & cmdCorriger) != cmdAucune;
             Ctrl()->AppliqueCommande(kOrigineMenus, false, corrige ? cmdCorriger : cmdRemplacer);
         }},
        {"synonyme choisi", TexteFautif(),
         [this] {
             int const p = Position(QStringLiteral("jardin"));
             zone->RemplaceIntervalle(p, p + 6, UniChaine(u"potager"), true);
         }},
        {"mot tapé", TexteFautif(),
         [this] {
             int const p = Position(QStringLiteral("jardin"));
             QTextCursor curseur = zone->DonneVue()->textCursor();
             curseur.setPosition(p);
             zone->DonneVue()->setTextCursor(curseur);
             // A document the agent lets us write is typed into.
             ASSERT_FALSE(zone->DonneVue()->isReadOnly());
             zone->DonneVue()->setFocus();
             QTest::keyClicks(zone->DonneVue(), QStringLiteral("beau "));
             ASSERT_TRUE(TexteVue().contains(QStringLiteral("du beau jardin"))) << TexteVue().toStdString();
             // The caret leaves the word: the typed text is written back.
             Selectionne(0, 0);
         }},
        {"remplacer", kTroisChats,
         [&] { remplace(QStringLiteral("chat"), QStringLiteral("chien"), false); }},
        {"remplacer tout", kTroisChats,
         [&] { remplace(QStringLiteral("chat"), QStringLiteral("chien"), true); }},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        if (zone == nullptr)
            CreeZone();
        ASSERT_TRUE(Attache(c.texte));
        QString const original = QString::fromStdU16String(c.texte);
        std::vector<std::string> const detectionsAvant = ATraiter();
        ASSERT_TRUE(zone->RienAAnnuler());

        c.agis();
        ASSERT_TRUE(AttendsQue([&] { return TexteDocument() != original; }, 20000)) << TexteVue().toStdString();
        ASSERT_TRUE(AttendsCalme());
        QString const modifie = TexteVue();
        EXPECT_EQ(TexteDocument().toStdString(), modifie.toStdString());
        std::vector<std::string> const detectionsApres = ATraiter();
        ASSERT_FALSE(zone->RienAAnnuler());

        Annule();
        EXPECT_TRUE(AttendsQue([&] { return TexteDocument() == original; }, 10000)) << TexteDocument().toStdString();
        ASSERT_TRUE(AttendsCalme());
        EXPECT_EQ(TexteVue().toStdString(), original.toStdString());
        EXPECT_EQ(TexteDocument().toStdString(), original.toStdString());
        EXPECT_EQ(ATraiter(), detectionsAvant);
        EXPECT_TRUE(zone->DonneVue()->PeutRetablir());

        Retablis();
        EXPECT_TRUE(AttendsQue([&] { return TexteDocument() == modifie; }, 10000)) << TexteDocument().toStdString();
        ASSERT_TRUE(AttendsCalme());
        EXPECT_EQ(TexteVue().toStdString(), modifie.toStdString());
        EXPECT_EQ(TexteDocument().toStdString(), modifie.toStdString());
        EXPECT_EQ(ATraiter(), detectionsApres);

        delete zone.data();
        agent.reset();
    }
}

// Ctrl+Z with nothing left to undo changes nothing, in the view or the
// document; nor does Ctrl+Shift+Z with nothing to redo.
TEST_F(ZoneAnnulationEssai, AuDelaDuDebutDeLHistoriqueRienNeChange)
{
    ASSERT_TRUE(Attache(TexteFautif()));
    QString const original = QString::fromStdU16String(TexteFautif());
    int const p = Position(QStringLiteral("jardin"));
    zone->RemplaceIntervalle(p, p + 6, UniChaine(u"potager"), true);
    ASSERT_TRUE(AttendsQue([&] { return TexteDocument() != original; }));
    ASSERT_TRUE(AttendsCalme());
    Annule();
    ASSERT_TRUE(AttendsQue([&] { return TexteDocument() == original; }));
    ASSERT_TRUE(AttendsCalme());
    ASSERT_TRUE(zone->RienAAnnuler());
    for (int i = 0; i < 3; ++i)
        Annule();
    QTest::qWait(50);
    ASSERT_TRUE(AttendsCalme());
    EXPECT_EQ(TexteVue().toStdString(), original.toStdString());
    EXPECT_EQ(TexteDocument().toStdString(), original.toStdString());
    // The undone step is still there to redo, once.
    Retablis();
    Retablis();
    ASSERT_TRUE(AttendsQue([&] { return TexteDocument().contains(QStringLiteral("potager")); }));
    ASSERT_TRUE(AttendsCalme());
    EXPECT_EQ(TexteVue().toStdString(), TexteDocument().toStdString());
    EXPECT_EQ(TexteDocument().count(QStringLiteral("potager")), 1);
}

// Undo asked while the write-back's re-analysis is still showing the text
// again waits for it, then runs: view and document agree, nothing lost.
TEST_F(ZoneAnnulationEssai, AnnulerPendantLAnalyse)
{
    std::u16string texte;
    for (int i = 0; i < 20; ++i)
        texte += TexteFautif() + u"\n";
    ASSERT_TRUE(Attache(texte));
    QString const original = TexteVue();
    int const p = Position(QStringLiteral("jardin"));
    zone->RemplaceIntervalle(p, p + 6, UniChaine(u"potager"), true);
    // No wait: the sentences after the edit are being shown again.
    Annule();
    ASSERT_TRUE(AttendsQue([&] { return TexteDocument().startsWith(QStringLiteral("Les arbers du jardin")); }, 20000))
        << TexteDocument().left(60).toStdString();
    ASSERT_TRUE(AttendsCalme());
    EXPECT_EQ(zone->DonneVue()->NombreAnnulationsDifferees(), 0);
    EXPECT_EQ(TexteVue().toStdString(), original.toStdString());
    EXPECT_EQ(TexteVue().toStdString(), TexteDocument().chopped(1).toStdString()) << "the document keeps its final line break";
    Retablis();
    ASSERT_TRUE(AttendsQue([&] { return TexteDocument().contains(QStringLiteral("potager")); }, 20000));
    ASSERT_TRUE(AttendsCalme());
    EXPECT_EQ(TexteVue().toStdString(), TexteDocument().chopped(1).toStdString()) << "the document keeps its final line break";
}
