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
#include "Quorvel/tests/soutien/ZoneNeutre.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"

namespace essais_fenetre {

class HoteZonePrismes : public QObject, public soutien_quorvel::ZoneNeutre {
    Q_OBJECT

public:
    HoteZonePrismes() : arbre(EntreePrisme::ConstruisArbre()) {}

    // ---- What the favourites bar and the documents list ask (the rest answers neutrally) ----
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
