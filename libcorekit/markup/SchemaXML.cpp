#include "libcorekit/markup/SchemaXML.h"

#include <vector>

#include "libcorekit/markup/Balise.h"

namespace nbk {

namespace {

void Detache(TableNoeudsXML &table, std::vector<std::shared_ptr<NoeudXML>> &aLiberer)
{
    for (auto &entree : table)
        if (entree.second)
            aLiberer.push_back(std::move(entree.second));
    table.Vide();
}

} // namespace

NoeudXML::~NoeudXML()
{
    std::vector<std::shared_ptr<NoeudXML>> aLiberer;
    Detache(mesEnfants, aLiberer);
    while (!aLiberer.empty()) {
        std::shared_ptr<NoeudXML> noeud = std::move(aLiberer.back());
        aLiberer.pop_back();
        if (noeud.use_count() == 1)
            Detache(noeud->mesEnfants, aLiberer);
    }
}

void NoeudXML::Lie(std::shared_ptr<NoeudXML> const &parent, std::shared_ptr<NoeudXML> const &enfant)
{
    if (!parent || !enfant)
        return;
    parent->mesEnfants.InsereOuRemplace(enfant->monNom, enfant);
    enfant->monParent = parent;
}

SchemaXML::~SchemaXML() = default;

void SchemaXML::AjouteEnfantRacine(std::shared_ptr<NoeudXML> noeud)
{
    if (noeud)
        mesEnfantsRacine.InsereOuRemplace(noeud->monNom, noeud);
}

void SchemaXML::AccepteEnfantTjrsAcceptay(std::shared_ptr<NoeudXML> noeud)
{
    if (noeud)
        mesEnfantsTjrsAcceptay.InsereOuRemplace(noeud->monNom, noeud);
}

SchemaXML::eTypCodeNavigation SchemaXML::Navigue(std::shared_ptr<Balise> balise)
{
    if (!balise)
        return NavigationAcceptee;
    ChaineN const &nom = balise->PreteMonNom();
    auto enfantDuCourant = [&]() -> std::shared_ptr<NoeudXML> {
        std::shared_ptr<NoeudXML> const *enfant = monNoeudCourant->mesEnfants.DonneValeur(nom);
        return enfant ? *enfant : nullptr;
    };
    auto entreALaRacine = [&]() {
        std::shared_ptr<NoeudXML> const *noeud = mesEnfantsRacine.DonneValeur(nom);
        if (!noeud || !*noeud)
            return NavigationHorsSchema;
        monNoeudCourant = *noeud;
        return NavigationAcceptee;
    };
    auto horsPlace = [&](eTypCodeNavigation sinon) {
        return monNoeudCourant->tolereInconnus ? NavigationToleree : sinon;
    };

    switch (balise->DonneType()) {
    case Balise::Ouvrante: {
        if (mesEnfantsTjrsAcceptay.Contient(nom)) {
            CreeNoeudInconnu(balise);
            return NavigationAcceptee;
        }
        if (!monNoeudCourant)
            return entreALaRacine();
        if (std::shared_ptr<NoeudXML> enfant = enfantDuCourant()) {
            monNoeudCourant = std::move(enfant);
            return NavigationAcceptee;
        }
        return horsPlace(NavigationHorsSchema);
    }
    case Balise::Fermante: {
        if (!monNoeudCourant)
            return NavigationHorsSchema;
        if (std::shared_ptr<NoeudXML> parent = monNoeudCourant->monParent.lock()) {
            if (monNoeudCourant->monNom != nom && monNoeudCourant->tolereInconnus)
                return NavigationToleree;
            std::shared_ptr<NoeudXML> const quitte = std::exchange(monNoeudCourant, std::move(parent));
            return quitte->estNoeudInconnu && quitte->tolereInconnus ? NavigationToleree : NavigationAcceptee;
        }
        if (monNoeudCourant->monNom == nom) {
            monNoeudCourant.reset();
            return NavigationAcceptee;
        }
        return horsPlace(NavigationHorsSchema);
    }
    case Balise::OuvranteFermante: {
        if (!monNoeudCourant)
            return entreALaRacine();
        if (std::shared_ptr<NoeudXML> enfant = enfantDuCourant()) {
            monNoeudCourant = std::move(enfant);
            return NavigationAcceptee;
        }
        return horsPlace(NavigationAcceptee);
    }
    default:
        return NavigationAcceptee;
    }
}

void SchemaXML::CreeNoeudInconnu(std::shared_ptr<Balise> balise)
{
    if (!monNoeudCourant || !balise)
        return;
    auto noeud = std::make_shared<NoeudXML>(balise->PreteMonNom());
    noeud->estNoeudInconnu = true;
    noeud->tolereInconnus = true;
    noeud->marqueHeritee = monNoeudCourant->marqueHeritee;
    NoeudXML::Lie(monNoeudCourant, noeud);
    monNoeudCourant = std::move(noeud);
}

} // namespace nbk
