// The header controls that shape the detections list of a zone on a real
// controller: the sort menu from a prism's sort options, the free-search
// field's debounce and close, the percentage button, the header buttons and
// the shortening statistics label.

#include <memory>

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/correction-zone/TexteCorrigeQt.h"
#include "Quorvel/correction-zone/WidgetRecherche.h"
#include "Quorvel/correction-zone/ZoneCorrection.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/tests/correction-zone/EssaisVue.h"
#include "Quorvel/tests/correction-zone/FenetreZoneEnregistreuse.h"
#include "Quorvel/tests/soutien/AgentTexteurEssai.h"
#include "Quorvel/tests/soutien/AttenteCorrecteur.h"
#include "Quorvel/tests/correction-zone/EssaisZoneReelle.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libcorekit/settings/Reglage.h"
#include "libguikit/core/DTreeViewRapide.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

using essais_zone::AttendsQue;
using essais_zone::FenetreZoneEnregistreuse;
using soutien_quorvel::AgentTexteurEssai;
using soutien_quorvel::MoteurCorrecteur;

namespace {

class ZoneTriFiltreEssai : public essais_zone::ZoneReelleEssai {
protected:
    void SetUp() override
    {
        ZoneReelleEssai::SetUp();
        if (HasFatalFailure())
            return;
        CreeZone();
        fenetre->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre.get()));
    }

    static QStringList Textes(QMenu const *menu)
    {
        QStringList textes;
        for (QAction const *a : menu->actions())
            textes << (a->isChecked() ? QStringLiteral("[x] ") : QString()) + a->text();
        return textes;
    }

};

} // namespace

// A prism without sort options leaves the menu empty and the button hidden;
// the repetitions prism lists its options under a disabled title, the current
// one checked, and a choice moves the check mark and is kept by the prism.
TEST_F(ZoneTriFiltreEssai, MenuDeTriDesOptionsDuPrisme)
{
    zone->ActualiseMenuTri(Prisme::FiltreCorrLing());
    EXPECT_TRUE(zone->DonneBoutonTri()->menu()->actions().isEmpty());
    EXPECT_TRUE(zone->DonneBoutonTri()->isHidden());
    EXPECT_EQ(zone->DonneBoutonTri()->popupMode(), QToolButton::InstantPopup);

    Filtre const *prisme = Prisme::FiltreStyleRepetitions();
    Reglage *options = prisme->OptionsDeTri(*MoteurCorrecteur::Contexte());
    ASSERT_NE(options, nullptr);
    ASSERT_GE(options->NbEnfants(), 2);
    int const avant = options->ValeurEntier();
    zone->ActualiseMenuTri(prisme);
    QMenu *menu = zone->DonneBoutonTri()->menu();
    EXPECT_FALSE(zone->DonneBoutonTri()->isHidden());
    ASSERT_EQ(menu->actions().size(), options->NbEnfants() + 1);
    EXPECT_EQ(menu->actions().first()->text(), QString(TraduisTexteQuorvel("Trier par :")));
    EXPECT_FALSE(menu->actions().first()->isEnabled());
    int coches = 0, autre = -1;
    for (int i = 1; i < menu->actions().size(); ++i) {
        bool const coche = menu->actions()[i]->isChecked();
        coches += coche ? 1 : 0;
        EXPECT_EQ(coche, options->EnfantALIndex(i - 1)->ValeurEntier() == avant);
        if (!coche && autre < 0)
            autre = i;
    }
    EXPECT_EQ(coches, 1) << Textes(menu).join('|').toStdString();
    ASSERT_GT(autre, 0);

    menu->actions()[autre]->trigger();
    int const choisie = options->EnfantALIndex(autre - 1)->ValeurEntier();
    EXPECT_EQ(options->ValeurEntier(), choisie);
    ASSERT_TRUE(AttendsQue([&] {
        QMenu *m = zone->DonneBoutonTri()->menu();
        return m->actions().size() > autre && m->actions()[autre]->isChecked();
    })) << Textes(zone->DonneBoutonTri()->menu()).join('|').toStdString();
    options->MetsValeur(avant);
}

// The field hands its text to the controller once, 500 ms after the last
// keystroke; a letter typed and deleted leaves the controller's text as it
// was; closing empties the text and hides the field.
TEST_F(ZoneTriFiltreEssai, FiltreLibreAttendLaDerniereFrappe)
{
    ASSERT_TRUE(Attache(u"Les arbers du jardin sont grands. Il fait cahud aujourd’hui."));
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    WidgetRecherche *champ = zone->DonneFiltreDetections();
    ASSERT_NE(champ, nullptr);
    EXPECT_TRUE(champ->isHidden());
    zone->MontreFiltreDetections();
    EXPECT_TRUE(champ->isVisible());
    EXPECT_EQ(zone->DonneMinuterieFiltreDetections().interval(), 500);
    EXPECT_TRUE(zone->DonneMinuterieFiltreDetections().isSingleShot());

    QTest::keyClicks(champ->DonneLigne(), QStringLiteral("arb"));
    EXPECT_TRUE(zone->DonneMinuterieFiltreDetections().isActive());
    EXPECT_TRUE(ctrl->DonneTexteFiltreDetections().EstVide());
    ASSERT_TRUE(AttendsQue([&] { return !zone->DonneMinuterieFiltreDetections().isActive(); }, 2000));
    EXPECT_EQ(QString(ctrl->DonneTexteFiltreDetections()), QStringLiteral("arb"));

    // One more letter and its deletion: the same text, no change.
    QTest::keyClicks(champ->DonneLigne(), QStringLiteral("e"));
    QTest::keyClick(champ->DonneLigne(), Qt::Key_Backspace);
    ASSERT_TRUE(AttendsQue([&] { return !zone->DonneMinuterieFiltreDetections().isActive(); }, 2000));
    EXPECT_FALSE(ctrl->MetsTexteFiltreDetections(UniChaine(std::u16string(u"arb"))));

    // Escape in the field closes it.
    QTest::keyClick(champ, Qt::Key_Escape);
    EXPECT_TRUE(champ->isHidden());
    EXPECT_TRUE(champ->DonneLigne()->text().isEmpty());
    EXPECT_TRUE(ctrl->DonneTexteFiltreDetections().EstVide());
}

// Two clicks on the percentage button come back to the first display, icon
// and tooltip included; the tooltip names what the next click does.
TEST_F(ZoneTriFiltreEssai, BoutonPourcentageBascule)
{
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    QToolButton *bouton = zone->DonneBoutonPourcentage();
    bool const depart = ctrl->AfficheLesPourcentages();
    QString const versNombre = TraduisTexteQuorvel("Afficher les résultats en nombre d’occurrences.");
    QString const versPourcentage = TraduisTexteQuorvel("Afficher les résultats en pourcentage.");
    bouton->click();
    EXPECT_NE(ctrl->AfficheLesPourcentages(), depart);
    EXPECT_EQ(bouton->toolTip(), ctrl->AfficheLesPourcentages() ? versNombre : versPourcentage);
    QString const premierTexte = bouton->toolTip();
    bouton->click();
    EXPECT_EQ(ctrl->AfficheLesPourcentages(), depart);
    EXPECT_EQ(bouton->toolTip(), depart ? versNombre : versPourcentage);
    EXPECT_NE(bouton->toolTip(), premierTexte);
}

// "Tout corriger" and "Tout rétablir" never show outside the typography view,
// even when the commands are permitted.
TEST_F(ZoneTriFiltreEssai, BoutonsToutCorrigerHorsTypographie)
{
    ASSERT_TRUE(Attache(u"Les arbers du jardin sont grands."));
    ASSERT_NE(zone->DonneCtrlCorrecteur()->DonneTypeCorrectionCourant(), 2);
    zone->AjusteBoutonsEtMenus(static_cast<eCommandesCorrecteur>(~uint64_t(0)));
    EXPECT_TRUE(zone->DonneBoutonToutCorriger()->isHidden());
    EXPECT_TRUE(zone->DonneBoutonToutRetablir()->isHidden());
}

// The shortening statistics: shown with their text when asked, hidden by an
// empty request, which leaves them hidden.
TEST_F(ZoneTriFiltreEssai, StatistiquesDuRaccourcissement)
{
    QLabel *libelle = zone->DonneLibelleStats();
    ASSERT_NE(libelle, nullptr);
    EXPECT_TRUE(libelle->isHidden());
    EXPECT_EQ(libelle->height(), 25);
    zone->PriseReafficheStatsRaccourcir(true, UniChaine(std::u16string(u"12 mots de moins")));
    EXPECT_FALSE(libelle->isHidden());
    EXPECT_EQ(libelle->toolTip(), QStringLiteral("12 mots de moins"));
    EXPECT_FALSE(libelle->text().isEmpty());
    zone->PriseReafficheStatsRaccourcir(false, UniChaine());
    EXPECT_TRUE(libelle->isHidden());
    zone->PriseReafficheStatsRaccourcir(false, UniChaine());
    EXPECT_TRUE(libelle->isHidden());
    EXPECT_TRUE(libelle->text().isEmpty());
}

// The free search narrows the list to the rows whose texts hold the typed
// text, letter case aside (accents count: "a" and "à" are different words);
// a section stays while one of its rows matches; an empty field shows every
// row again.
TEST_F(ZoneTriFiltreEssai, FiltreLibreRestreintLesLignes)
{
    ASSERT_TRUE(Attache(essais_zone::TexteFautif()));
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    std::size_t const toutes = Detections().size();
    ASSERT_GE(toutes, 2u);
    auto Lignes = [&](std::u16string const &texte) {
        ctrl->MetsTexteFiltreDetections(UniChaine(texte));
        zone->ActualiseListeDetections();
        QCoreApplication::processEvents();
        return Detections();
    };
    struct Cas {
        char const *nom;
        std::u16string texte;
        bool aucune;
    } const cas[] = {
        {"a word of one row", u"arbers", false},
        {"case folded", u"ARBers", false},
        {"nothing holds it", u"zzqx", true},
        {"an accent differs", u"\u00e0rbers", true},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        std::vector<QModelIndex> const lignes = Lignes(c.texte);
        if (c.aucune) {
            EXPECT_TRUE(lignes.empty());
            continue;
        }
        ASSERT_FALSE(lignes.empty());
        EXPECT_LT(lignes.size(), toutes);
        for (QModelIndex const &i : lignes) {
            ElementLDD *e = zone->DonneModeleDetections()->DonneElement(i);
            EXPECT_TRUE(e->EstVisibleSelonRecherche());
        }
        // The section of the matching row is still shown above it.
        QModelIndex parent = lignes.front().parent();
        bool titre = false;
        for (; parent.isValid() && !titre; parent = parent.parent())
            titre = zone->DonneModeleDetections()->DonneElement(parent) != nullptr &&
                    zone->DonneModeleDetections()->DonneElement(parent)->EstTitreDeSection();
        QModelIndex const premier = zone->DonneVueDetections()->model()->index(0, 0);
        ElementLDD *tete = zone->DonneModeleDetections()->DonneElement(premier);
        EXPECT_TRUE(titre || (tete != nullptr && tete->EstTitreDeSection()));
    }
    // Typed in the field: the same narrowing once the timer ran; emptied
    // through the field's close, every row is back.
    zone->MontreFiltreDetections();
    ctrl->MetsTexteFiltreDetections(UniChaine());
    QTest::keyClicks(zone->DonneFiltreDetections()->DonneLigne(), QStringLiteral("arbers"));
    ASSERT_TRUE(AttendsQue([&] { return Detections().size() < toutes; }, 3000));
    zone->PriseFiltreDetectionsMultiplesTermine();
    ASSERT_TRUE(AttendsQue([&] { return Detections().size() == toutes; }, 3000));
}
