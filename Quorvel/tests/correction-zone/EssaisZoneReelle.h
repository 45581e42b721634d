#pragma once

// A correction zone around a real controller on the staged modules, in the
// recording window, with a text attached through the harness's test agent.

#include <memory>
#include <string>
#include <vector>

#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include "Quorvel/correction-zone/TexteCorrigeQt.h"
#include "Quorvel/correction-zone/ZoneCorrection.h"
#include "Quorvel/correction-zone/ListeCorrModele.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/ElementLDD.h"
#include "Quorvel/tests/correction-zone/EssaisVue.h"
#include "Quorvel/tests/correction-zone/FenetreZoneEnregistreuse.h"
#include "Quorvel/tests/soutien/AgentTexteurEssai.h"
#include "Quorvel/tests/soutien/AttenteCorrecteur.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libguikit/core/DTreeViewRapide.h"

namespace essais_zone {

// A French paragraph with a known fault in each sentence.
inline std::u16string const &TexteFautif()
{
    static std::u16string const texte = u"Les arbers du jardin sont grands. Il fait cahud  aujourd’hui. Les enfant joue "
                                        u"dans la cour. Elle sont partie hier.";
    return texte;
}

class ZoneReelleEssai : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(soutien_quorvel::MoteurCorrecteur::Contexte(), nullptr);
        CtrlCorrecteur::MetsBudgetTrancheAnalyse(10);
        fenetre = std::make_unique<FenetreZoneEnregistreuse>();
        fenetre->resize(1000, 700);
    }

    void TearDown() override
    {
        delete zone.data();
        agent.reset();
        fenetre.reset();
    }

    ZoneCorrection *CreeZone()
    {
        zone = new ZoneCorrection(soutien_quorvel::MoteurCorrecteur::Contexte(), fenetre.get());
        fenetre->Accueille(zone);
        return zone;
    }

    // True once the text's analysis has been displayed and the view has
    // applied its queued insertions.
    bool Attache(std::u16string const &texte)
    {
        agent = std::make_unique<soutien_quorvel::AgentTexteurEssai>(std::vector<std::u16string>{texte});
        zone->DonneCtrlCorrecteur()->AttacheTexteur(agent.get());
        return soutien_quorvel::AttendsFinAffichage(*zone->DonneCtrlCorrecteur()) &&
               AttendsQue([this] { return zone->DonneVue()->NombreOperationsEnAttente() == 0; });
    }

    QString TexteVue() const
    {
        QString t = QString::fromStdU16String(zone->DonneVue()->DonneToutLeTexte().Texte());
        t.replace(QChar(u'\r'), QChar(u'\n'));
        while (t.endsWith(QChar(u'\n')))
            t.chop(1);
        return t;
    }

    QString TexteDocument() const { return QString::fromStdU16String(agent->Zone(0).Texte()); }

    // The rows of the list that hold a detection, every section open.
    std::vector<QModelIndex> Detections() const
    {
        std::vector<QModelIndex> lignes;
        DTreeViewRapide *liste = zone->DonneVueDetections();
        liste->expandAll();
        for (QModelIndex i = liste->model()->index(0, 0); i.isValid(); i = liste->indexBelow(i)) {
            ElementLDD *e = zone->DonneModeleDetections()->DonneElement(i);
            if (e != nullptr && e->EstContenu() && !e->EstTitreDeSection())
                lignes.push_back(i);
        }
        return lignes;
    }

    std::unique_ptr<FenetreZoneEnregistreuse> fenetre;
    std::unique_ptr<soutien_quorvel::AgentTexteurEssai> agent;
    QPointer<ZoneCorrection> zone;
};

} // namespace essais_zone
