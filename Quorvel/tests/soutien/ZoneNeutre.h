#pragma once

// A correction zone that answers every question of the zone interface with a
// neutral answer (nothing shown, nothing found, nothing done): the base of the
// tests' zones, which override only what their test looks at.

#include <functional>

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include "Quorvel/correction-zone/IServicesZoneTexte.h"
#include "libcorekit/strings/UniChaine.h"

namespace soutien_quorvel {

class ZoneNeutre : public IServicesZoneTexte {
public:
    // ---- The bubble ----
    bool AInfobulle() const override { return false; }
    bool InfobulleVisible() const override { return false; }
    QRect RectangleGlobalInfobulle() const override { return {}; }
    int EcartVerticalInfobulle() const override { return 0; }
    bool InfobulleRouvrable() const override { return false; }
    SouligneQt *SouligneDeLInfobulle() const override { return nullptr; }
    bool InfobulleATexteSelectionne() const override { return false; }
    void CopieTexteInfobulle() override {}
    void AjustePositionInfobulle() override {}
    void ZoomeInfobulle(double) override {}

    // ---- The window ----
    int LargeurMargeVisible() const override { return 0; }
    bool ExecuteRaccourciClavier(bool, bool, bool, int) override { return false; }
    bool EstRaccourciDeLaFenetre(QKeyEvent const *) const override { return false; }
    void DemandeMenuContextuel(int, eCommandesCorrecteur, eCommandesCorrecteur, bool, bool, QPoint) override {}
    void RecoisMarquesSousPointeur(LesMarquesSousPointeur const &) override {}
    void DonneFocusControleVoisin(bool) override {}

    // ---- Multi-document correction and the detections list ----
    int DonneLigneDocumentCourant() const override { return -1; }
    void SelectionneDocument(int) override {}
    QRect DonneRectangleSelectionListe() const override { return {}; }
    bool DonneEtatCochePrisme(IdPrisme) const override { return false; }

    // ---- What the correction bubble asks ----
    TexteCorrigeQt *DonneTexteCorrigeInfobulle() const override { return nullptr; }
    UniChaine DonneTexteSelectionneInfobulle() const override { return {}; }
    QRect DonneRectBarreDeControle() const override { return {}; }
    bool EstModeReformulation() const override { return false; }
    void DemandePropositionsLexicalesInfobulle(std::function<QStringList()>, std::function<void(bool)>) override {}
    void AnnuleDemandePropositionsLexicales() override {}

    // ---- What the bars ask ----
    IFenetreCorrecteur *DonneFenetreDeZone() const override { return nullptr; }
    void SelectionnePrismeDeZone(Filtre const *) override {}
    void SignaleLangueCliquay(eLangue) override {}

    // ---- What the favourites bar, the prism drags and the documents view ask ----
    CtrlCorrecteur *DonneCtrlCorrecteur() const override { return nullptr; }
    EntreePrisme *DonneRacinePrismes() const override { return nullptr; }
    Filtre const *DonnePrismeItemCourant() const override { return nullptr; }
    void ChoisisPrismeParFavori(QString const &, bool, bool) override {}
    void AfficheMenuPrismes(QPoint, Filtre const *) override {}
    void DemandeActualisationBarresFavoris(bool) override {}
    QObject *DonneEmetteurPrismes() override { return nullptr; }
    AgentTexteur *DonneAgentTexteur() const override { return nullptr; }
    int DonneModeTriDocuments() const override { return 0; }
    void BasculeFavoriEntree(bool, EntreePrisme *) override {}
};

} // namespace soutien_quorvel
