// The side information of personal dictionaries when two devices' versions are
// reconciled: the three-way merge of the sharing information of one kind of
// dictionary, and the union of the adjustments already made to dictionaries.
// Both work on the caller's maps only: no file, no personal context.

#include <set>

#include <glog/logging.h>

#include "LibQuorvel/corrector/StTrace.h"
#include "LibQuorvel/settings/ReglagesServiceLibparlance.h"
#include "LibQuorvel/settings/ReglagesService_p.h"
#include "libparlance/personal/ValeursDicoPerso.h"

namespace {

namespace partagedicos {

using Info = dicoperso::InfoPartageDico;
using Infos = std::map<nbk::ChaineN, Info>;
using Service = ReglagesServiceLibparlance;

// The information of that kind in the map; null when none.
Infos const *DuType(Service::InfosPartageDicos const &infos, dicoperso::eTypeDico type)
{
    auto const it = infos.find(type);
    return it == infos.end() ? nullptr : &it->second;
}

Info const *Trouve(Infos const *infos, nbk::ChaineN const &identifiant)
{
    if (infos == nullptr)
        return nullptr;
    auto const it = infos->find(identifiant);
    return it == infos->end() ? nullptr : &it->second;
}

// Marks that make a dictionary take part in the merge even when it is not
// among the merged ones: included (its document type), deleted by the user,
// or its content deleted locally.
bool EstMarque(Info const &info)
{
    return info.typeDocument != 0 || info.estSupprimay || (info.etatContenu & 1) != 0;
}

// The information kept when both sides hold some.
Info const &ChoisisEntreLesDeux(nbk::ChaineN const &identifiant, Info const *parent, Info const &gauche,
                               Info const &droite, std::set<nbk::ChaineN> const *droiteGagne)
{
    if (droiteGagne != nullptr && droiteGagne->count(identifiant) != 0)
        return droite;
    if (parent != nullptr && *parent == droite)
        return gauche;
    if (parent != nullptr && *parent == gauche)
        return droite;
    // Both changed: the account's versions decide when both sides compare them.
    if (gauche.estModifiay && droite.estModifiay && gauche.version && droite.version &&
        *gauche.version != *droite.version)
        return *gauche.version > *droite.version ? gauche : droite;
    if (gauche.estProprietaire)
        return droite;
    if (droite.estProprietaire)
        return gauche;
    return droite;
}

} // namespace partagedicos

} // namespace

bool ReglagesServiceLibparlance::FusionneInfoPartageDicos(std::vector<nbk::ChaineN> const &identifiants,
                                                          InfosPartageDicos const &parent,
                                                          InfosPartageDicos const &gauche,
                                                          InfosPartageDicos const &droite, InfosPartageDicos &sortie,
                                                          dicoperso::eTypeDico type,
                                                          std::set<nbk::ChaineN> const *droiteGagne)
{
    using namespace partagedicos;
    Infos const *p = DuType(parent, type);
    Infos const *g = DuType(gauche, type);
    Infos const *d = DuType(droite, type);

    std::set<nbk::ChaineN> aDecider(identifiants.begin(), identifiants.end());
    for (Infos const *cote : {g, d})
        if (cote != nullptr)
            for (auto const &[identifiant, info] : *cote)
                if (EstMarque(info))
                    aDecider.insert(identifiant);

    for (nbk::ChaineN const &identifiant : aDecider) {
        Info const *infoParent = Trouve(p, identifiant);
        Info const *infoGauche = Trouve(g, identifiant);
        Info const *infoDroite = Trouve(d, identifiant);
        Info const *choisie = nullptr;
        if (infoGauche == nullptr)
            choisie = infoDroite != nullptr ? infoDroite : infoParent;
        else if (infoDroite == nullptr)
            choisie = infoGauche;
        else
            choisie = &ChoisisEntreLesDeux(identifiant, infoParent, *infoGauche, *infoDroite, droiteGagne);
        if (choisie != nullptr)
            sortie[type].emplace(identifiant, *choisie);
    }
    return true;
}

bool ReglagesServiceLibparlance::FusionneAjustementsDicos(StTrace const &trace, AjustementsDicos const &gauche,
                                                          AjustementsDicos const &droite, AjustementsDicos &sortie,
                                                          dicoperso::eTypeDico type)
{
    auto ajoute = [&](AjustementsDicos const &cote, char const *texte, char const *conserve, char const *jete) {
        for (auto const &[id, ajustement] : cote) {
            if (ajustement.typeDico != type)
                continue;
            auto const [place, nouveau] = sortie.emplace(id, ajustement);
            if (!nouveau && !(place->second == ajustement))
                LOG(ERROR) << reglagesservice::Prefixe(trace)
                           << "ReglagesServiceLibparlance::FusionneAjustementsDicos(): " << texte
                           << " On produit quand même des données fusionnées en gardant une seule version, mais "
                              "cette situation mérite examen. "
                           << conserve << place->second.DonneChainePourJournal() << "; " << jete
                           << ajustement.DonneChainePourJournal() << ".";
        }
    };
    ajoute(gauche,
           "un ajustement aux dictionnaires personnels est déjà présent dans la structure de sortie, mais avec des "
           "propriétés différentes.",
           "Ajustement préexistant conservé: ", "nouvel ajustement jeté: ");
    ajoute(droite,
           "deux ajustements aux dictionnaires personnels ont le même identificateur unique, mais des propriétés "
           "différentes.",
           "Ajustement gauche ou précédent conservé: ", "ajustement droit jeté: ");
    return true;
}
