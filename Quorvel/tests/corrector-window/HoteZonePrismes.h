#pragma once

// The correction zone as the favourites bar, the prism drags and the documents
// list see it: a prisms tree over the engine's real prisms, a controller, a
// folder agent and a sort mode; what the bar asks of it is recorded.

#include <memory>
#include <ostream>

#include <QObject>
#include <QStringList>

#include "Quorvel/correction-zone/EntreePrisme.h"
#include "Quorvel/correction-zone/IServicesZoneTexte.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"

namespace essais_fenetre {

class HoteZonePrismes : public QObject, public IServicesZoneTexte {
    Q_OBJECT

public:
    HoteZonePrismes() : arbre(EntreePrisme::ConstruisArbre()) {}

    // ---- What the favourites bar and the documents list ask ----
    CtrlCorrecteur *DonneCtrlCorrecteur() const override { return ctrl; }
    EntreePrisme *DonneRacinePrismes() const override { return arbre.get(); }
    Filtre const *DonnePrismeItemCourant() const override { return prismeCourant; }
    void ChoisisPrismeParFavori(QString const &identifiant, bool choisir, bool parBouton) override
    {
        choix.append(QStringLiteral("%1:%2:%3").arg(identifiant).arg(choisir).arg(parBouton));
        if (EntreePrisme *e = TrouveEntreePrisme(identifiant)) {
            e->parBouton = parBouton;
            if (choisir)
                prismeCourant = e->prisme;
        }
    }
    void AfficheMenuPrismes(QPoint, Filtre const *prisme) override { menusPrismes.append(prisme); }
    void DemandeActualisationBarresFavoris(bool recharger) override { actualisations.append(recharger); }
    QObject *DonneEmetteurPrismes() override { return this; }
    AgentTexteur *DonneAgentTexteur() const override { return agent; }
    int DonneModeTriDocuments() const override { return modeTri; }
    void BasculeFavoriEntree(bool retirer, EntreePrisme *entree) override
    {
        bascules.append(retirer);
        if (entree != nullptr)
            entree->favori = !entree->favori;
    }

    // ---- The rest of the zone: not asked here ----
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
    int LargeurMargeVisible() const override { return 0; }
    bool ExecuteRaccourciClavier(bool, bool, bool, int) override { return false; }
    bool EstRaccourciDeLaFenetre(QKeyEvent const *) const override { return false; }
    void DemandeMenuContextuel(int, eCommandesCorrecteur, eCommandesCorrecteur, bool, bool, QPoint) override {}
    void RecoisMarquesSousPointeur(LesMarquesSousPointeur const &) override {}
    void DonneFocusControleVoisin(bool) override {}
    int DonneLigneDocumentCourant() const override { return -1; }
    void SelectionneDocument(int) override {}
    QRect DonneRectangleSelectionListe() const override { return {}; }
    bool DonneEtatCochePrisme(IdPrisme) const override { return false; }
    TexteCorrigeQt *DonneTexteCorrigeInfobulle() const override { return nullptr; }
    UniChaine DonneTexteSelectionneInfobulle() const override { return {}; }
    QRect DonneRectBarreDeControle() const override { return {}; }
    bool EstModeReformulation() const override { return false; }
    void DemandePropositionsLexicalesInfobulle(std::function<QStringList()>, std::function<void(bool)>) override {}
    void AnnuleDemandePropositionsLexicales() override {}
    IFenetreCorrecteur *DonneFenetreDeZone() const override { return nullptr; }
    void SelectionnePrismeDeZone(Filtre const *) override {}
    void SignaleLangueCliquay(eLangue) override {}

    // The tree is made again: every node the bar knew is gone.
    void ReconstruisArbre() { arbre = EntreePrisme::ConstruisArbre(); }

    std::unique_ptr<EntreePrisme> arbre;
    CtrlCorrecteur *ctrl = nullptr;
    AgentTexteur *agent = nullptr;
    Filtre const *prismeCourant = nullptr;
    int modeTri = 0;
    QStringList choix;
    QList<Filtre const *> menusPrismes;
    QList<bool> actualisations;
    QList<bool> bascules;

signals:
    void SignalPrismeSelectionnay(QString identifiant, bool selection, bool parBouton);
};

} // namespace essais_fenetre

// Readable failures of text comparisons.
inline void PrintTo(QString const &texte, std::ostream *flux)
{
    *flux << '"' << texte.toStdString() << '"';
}
