// The documents list's menu of sort keys and filters in a zone on a real
// controller: its sections and first choices, what a choice hands on, the
// filter indicator, the folder modes, the reset, and the undo history kept
// while the current document stays.

#include <memory>

#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QWidgetAction>

#include <gtest/gtest.h>

#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/correction-zone/TexteCorrigeQt.h"
#include "Quorvel/correction-zone/ZoneCorrection.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/tests/correction-zone/EssaisVue.h"
#include "Quorvel/tests/correction-zone/FenetreZoneEnregistreuse.h"
#include "Quorvel/tests/soutien/AgentTexteurEssai.h"
#include "Quorvel/tests/soutien/AttenteCorrecteur.h"
#include "Quorvel/tests/correction-zone/EssaisZoneReelle.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libguikit/composites/BarreDeFiltre.h"

using essais_zone::AttendsQue;
using essais_zone::FenetreZoneEnregistreuse;
using soutien_quorvel::AgentTexteurEssai;
using soutien_quorvel::MoteurCorrecteur;

namespace {

class ZoneDocumentsMenuEssai : public essais_zone::ZoneReelleEssai {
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

    // The menu as lines: "# title", "-" for a separator, "[x] label" or
    // "[ ] label" for a choice.
    static QStringList Lignes(QMenu const *menu)
    {
        QStringList lignes;
        for (QAction *a : menu->actions()) {
            if (a->isSeparator())
                lignes << QStringLiteral("-");
            else if (auto *w = qobject_cast<QWidgetAction *>(a))
                lignes << QStringLiteral("# ") + qobject_cast<QLabel *>(w->defaultWidget())->text();
            else
                lignes << (a->isChecked() ? QStringLiteral("[x] ") : QStringLiteral("[ ] ")) + a->text();
        }
        return lignes;
    }

    QAction *Choix(QString const &libelle) const
    {
        for (QAction *a : zone->DonneMenuVueMultiDoc()->actions())
            if (a->text() == libelle && a->isCheckable())
                return a;
        ADD_FAILURE() << libelle.toStdString();
        return nullptr;
    }

    bool IndicateurActif() const
    {
        BarreDeFiltre *barre = zone->DonneBarreFiltreDocuments();
        QString const avant = barre->DonneIconeBoutonFiltre();
        // The icon of an active filter is the one the bar shows for true.
        barre->MetsBoutonFiltreActif(true);
        QString const actif = barre->DonneIconeBoutonFiltre();
        barre->MetsBoutonFiltreActif(avant == actif);
        return avant == actif;
    }

};

QString T(char const *texte) { return TraduisTexteQuorvel(texte); }

} // namespace

TEST_F(ZoneDocumentsMenuEssai, SectionsEtPremiersChoix)
{
    QMenu *menu = zone->DonneMenuVueMultiDoc();
    ASSERT_NE(menu, nullptr);
    QStringList const attendues = {
        QStringLiteral("# ") + T("Tri :"),
        QStringLiteral("[x] ") + T("Nom du document"),
        QStringLiteral("[ ] ") + T("Langue"),
        QStringLiteral("[ ] ") + T("Nombre de détections"),
        QStringLiteral("[ ] ") + T("Date"),
        QStringLiteral("[ ] ") + T("Nom du chemin"),
        QStringLiteral("-"),
        QStringLiteral("[x] ") + T("Croissant"),
        QStringLiteral("[ ] ") + T("Décroissant"),
        QStringLiteral("-"),
        QStringLiteral("# ") + T("Afficher les fichiers :"),
        QStringLiteral("[x] ") + T("Tous"),
        QStringLiteral("[ ] ") + T("Avec détections"),
        QStringLiteral("[ ] ") + T("Non enregistrés"),
        QStringLiteral("[ ] ") + T("Verrouillés"),
        QStringLiteral("-"),
        QStringLiteral("# ") + T("Langue :"),
        QStringLiteral("[x] ") + T("Toutes"),
        QStringLiteral("[ ] ") + T("Français"),
        QStringLiteral("[ ] ") + T("Anglais"),
        QStringLiteral("[ ] ") + T("Bilingue"),
    };
    EXPECT_EQ(Lignes(menu), attendues);
    // Each section is exclusive.
    Choix(T("Date"))->trigger();
    EXPECT_FALSE(Choix(T("Nom du document"))->isChecked());
    EXPECT_EQ(zone->DonneModeTriDocuments(), 3);
}

// What each choice sets, and the indicator: lit by the kind or the language
// only, never by the folder.
TEST_F(ZoneDocumentsMenuEssai, ChoixEtIndicateur)
{
    EXPECT_FALSE(IndicateurActif());
    Choix(T("Décroissant"))->trigger();
    EXPECT_EQ(zone->DonneOrdreTriDocuments(), 1);
    EXPECT_FALSE(IndicateurActif());
    Choix(T("Avec détections"))->trigger();
    EXPECT_EQ(zone->DonneFiltresVueMultiDoc().filtreFichiers, 1);
    EXPECT_TRUE(IndicateurActif());
    Choix(T("Anglais"))->trigger();
    EXPECT_EQ(zone->DonneFiltresVueMultiDoc().filtreLangue, 2);

    zone->MetsDossiersVueMultiDoc({UniChaine(std::u16string(u"a")), UniChaine(std::u16string(u"b/c"))});
    struct Cas {
        int mode;
        char16_t const *dossier;
    } const cas[] = {{2, u"b/c"}, {1, u"a"}, {0, u""}, {3, u""}, {-1, u""}};
    for (Cas const &c : cas) {
        zone->PriseFiltreDossierMultiDocChangay(c.mode);
        EXPECT_EQ(QString(zone->DonneFiltresVueMultiDoc().dossier), QString::fromUtf16(c.dossier)) << c.mode;
    }
    zone->PriseFiltreDossierMultiDocChangay(1);
    Choix(T("Tous"))->trigger();
    Choix(T("Toutes"))->trigger();
    EXPECT_FALSE(IndicateurActif());
    EXPECT_EQ(QString(zone->DonneFiltresVueMultiDoc().dossier), QStringLiteral("a"));
}

// The reset takes the sort and both filters back to their first choices and
// checks them again in the menu; the folder stays.
TEST_F(ZoneDocumentsMenuEssai, ReinitialisationCocheLesPremiersChoix)
{
    QStringList const depart = Lignes(zone->DonneMenuVueMultiDoc());
    zone->MetsDossiersVueMultiDoc({UniChaine(std::u16string(u"a"))});
    zone->PriseFiltreDossierMultiDocChangay(1);
    Choix(T("Date"))->trigger();
    Choix(T("Décroissant"))->trigger();
    Choix(T("Verrouillés"))->trigger();
    Choix(T("Bilingue"))->trigger();
    zone->ReinitialiseTriEtFiltresVueMultiDoc();
    EXPECT_EQ(zone->DonneModeTriDocuments(), 0);
    EXPECT_EQ(zone->DonneOrdreTriDocuments(), 0);
    EXPECT_EQ(zone->DonneFiltresVueMultiDoc().filtreFichiers, 0);
    EXPECT_EQ(zone->DonneFiltresVueMultiDoc().filtreLangue, 0);
    EXPECT_EQ(QString(zone->DonneFiltresVueMultiDoc().dossier), QStringLiteral("a"));
    EXPECT_FALSE(IndicateurActif());
    EXPECT_EQ(Lignes(zone->DonneMenuVueMultiDoc()), depart);
}

// A sort or filter change that leaves the current document keeps the undo
// history of its edits.
TEST_F(ZoneDocumentsMenuEssai, TriEtFiltreGardentLHistorique)
{
    agent = std::make_unique<AgentTexteurEssai>(std::vector<std::u16string>{u"Les enfants jouent dans la cour."});
    zone->DonneCtrlCorrecteur()->AttacheTexteur(agent.get());
    ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*zone->DonneCtrlCorrecteur()));
    ASSERT_TRUE(AttendsQue([this] { return zone->DonneVue()->NombreOperationsEnAttente() == 0; }));
    // An entry of the history, as a correction leaves one.
    zone->DebuteMacroUndo(UniChaine(std::u16string(u"essai")));
    zone->TermineMacroUndo();
    zone->DonneVue()->setFocus();
    zone->DonneVue()->SelectionneIntervalle(0, 0, false, false);
    QTest::keyClicks(zone->DonneVue(), QStringLiteral("x"));
    if (zone->RienAAnnuler())
        GTEST_SKIP() << "no history entry to keep";
    Choix(T("Décroissant"))->trigger();
    Choix(T("Avec détections"))->trigger();
    EXPECT_FALSE(zone->RienAAnnuler());
}
