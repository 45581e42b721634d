/*
 * Keeps the sets in one map keyed by identifier and moves each through its pending states as
 * events arrive. Values and account texts enter through the two AjouteOuModifie methods, which
 * leave content and pending state to JeuDeReglagesSynchro. A local deletion only marks a set, so
 * that it is still there to be pushed. The caller takes the modified sets, pushes them, then calls
 * FinaliseChangementsApresPushReussi, which drops the sets marked deleted and clears what is
 * pending on the rest.
 */
#include "LibQuorvel/settings/GestionnaireJeuxDeReglagesSynchro.h"

#include <glog/logging.h>

#include "LibQuorvel/corrector/StTrace.h"
#include "LibQuorvel/settings/ReglagesServiceLibparlance.h"
#include "LibQuorvel/settings/ReglagesService_p.h"

namespace reglages {

namespace {

using reglagesservice::Prefixe;

} // namespace

GestionnaireJeuxDeReglagesSynchro::GestionnaireJeuxDeReglagesSynchro() = default;
// After a copy, adding or erasing a set in one manager leaves the other's map alone, while a
// change made to a shared set shows in both.
GestionnaireJeuxDeReglagesSynchro::GestionnaireJeuxDeReglagesSynchro(GestionnaireJeuxDeReglagesSynchro const &) =
    default;
GestionnaireJeuxDeReglagesSynchro::GestionnaireJeuxDeReglagesSynchro(GestionnaireJeuxDeReglagesSynchro &&) noexcept =
    default;
GestionnaireJeuxDeReglagesSynchro &
GestionnaireJeuxDeReglagesSynchro::operator=(GestionnaireJeuxDeReglagesSynchro const &) = default;
GestionnaireJeuxDeReglagesSynchro &
GestionnaireJeuxDeReglagesSynchro::operator=(GestionnaireJeuxDeReglagesSynchro &&) noexcept = default;
GestionnaireJeuxDeReglagesSynchro::~GestionnaireJeuxDeReglagesSynchro() = default;

std::pair<GestionnaireJeuxDeReglagesSynchro::JeuPtr, bool>
GestionnaireJeuxDeReglagesSynchro::AjouteOuModifieJeuAvecValeursReglages(
    StTrace const &trace, ContextePerso &contexte, ValeursReglages const &valeurs, UniChaine const &identifiant,
    std::optional<UniChaine> const &nom, std::optional<bool> const &courant, std::optional<UniChaine> const &heritage,
    std::map<UniChaine, ValeursReglages> *deltaReglagesCourantsNonSynchroParId)
{
    static constexpr char kOperation[] = "GestionnaireJeuxDeReglagesSynchro::AjouteOuModifieJeuAvecValeursReglages(): ";
    if (identifiant.EstVide()) {
        LOG(ERROR) << Prefixe(trace) << kOperation
                   << "On ne peut pas ajouter un jeu de réglages avec un identifiant vide.";
        return {nullptr, false};
    }
    JeuPtr jeu;
    bool ajoutay = false;
    if (auto const trouve = jeux.find(identifiant); trouve != jeux.end()) {
        jeu = trouve->second;
        // The attributes go in before the values because the flag just received decides below how
        // the values are applied: a set that was not current and arrives with courant true takes
        // the delta branch.
        jeu->MetsAttributs(trace, nom, courant, heritage);
    } else {
        if (nom && nom->EstVide())
            LOG(WARNING) << Prefixe(trace) << kOperation
                         << "Quorvel Web a fourni un nom vide pour le nouveau jeu de réglages avec l'identifiant « "
                         << to_string(identifiant) << " ». On l'ajoute quand même.";
        else if (!nom)
            LOG(WARNING) << Prefixe(trace) << kOperation
                         << "les données reçues d'Quorvel Web ne contiennent pas de nom à afficher pour le nouveau jeu "
                            "de réglages avec l'identifiant « "
                         << to_string(identifiant) << " ». On utilise une chaine vide pour ne pas échouer.";
        // The new set starts as Ajout and stays so when the values are applied below, so it is
        // pushed as an addition. An absent courant counts as not current here, whereas a known set
        // keeps the flag it had.
        auto nouveau = std::make_shared<JeuDeReglagesSynchro>(identifiant, nom.value_or(UniChaine()), courant, heritage);
        auto const [place, insere] = jeux.emplace(identifiant, nouveau);
        if (insere) {
            jeu = place->second;
            ajoutay = true;
        } else {
            LOG(ERROR) << Prefixe(trace) << kOperation
                       << "On n'a pas pu ajouter le nouveau jeu de réglages avec l'identifiant « "
                       << to_string(identifiant) << " » pour une raison inconnue.";
        }
    }
    if (jeu) {
        if (jeu->EstCourant()) {
            auto [synchro, nonSynchro] = ReglagesServiceLibparlance::SepareEnReglagesSynchroEtNonSynchro(contexte, valeurs);
            jeu->AppliqueDeltaReglagesQW(trace, contexte, synchro);
            if (deltaReglagesCourantsNonSynchroParId != nullptr) {
                // try_emplace makes an empty list for a new identifier and keeps an existing one.
                // The assignment overwrites the list in both cases; insere only decides whether
                // that is logged.
                auto [place, insere] = deltaReglagesCourantsNonSynchroParId->try_emplace(identifiant);
                place->second = std::move(nonSynchro);
                if (!insere)
                    LOG(ERROR) << Prefixe(trace) << kOperation
                               << "des réglages courants non synchronisés étaient déjà dans le paramètre "
                                  "deltaReglagesCourantsNonSynchroParId pour l'ID « "
                               << to_string(identifiant)
                               << " ». On les a écrasés par défaut, mais cela pourrait produire un comportement non "
                                  "désiré par la suite.";
            }
        } else {
            jeu->AppliqueValeursReglagesConnus(trace, contexte, valeurs);
        }
    }
    // The second member only tells that the set is new. A delta refused by the set shows in the
    // log, not in this result.
    return {jeu, ajoutay};
}

GestionnaireJeuxDeReglagesSynchro::JeuPtr
GestionnaireJeuxDeReglagesSynchro::AjouteOuModifieJeuExistantDeNuvaris(StTrace const &trace, ContextePerso &contexte,
                                                                       UniChaine const &base64)
{
    static constexpr char kOperation[] = "GestionnaireJeuxDeReglagesSynchro::AjouteOuModifieJeuExistantDeNuvaris(): ";
    // The text is decoded into a separate set first, so a text without identifier is refused while
    // the held sets stay as they were.
    auto recu = std::make_shared<JeuDeReglagesSynchro>(trace, base64);
    std::optional<UniChaine> const identifiant = recu->DonneId();
    if (!identifiant || identifiant->EstVide()) {
        LOG(ERROR) << Prefixe(trace) << kOperation
                   << "impossible d'ajouter un jeu de réglages reçu de Nuvaris à cause d'un identifiant manquant dans "
                      "le fichier JSON.";
        return nullptr;
    }
    if (!recu->DonneNom()) {
        // Written before the replay, so that a name pending on the held set takes the place of
        // this empty one. It also counts as a pending change, which puts the set among those to
        // push.
        recu->MetsAttributs(trace, UniChaine(), std::nullopt, std::nullopt);
        LOG(WARNING) << Prefixe(trace) << kOperation
                     << "les données reçues de Nuvaris (fichier JSON) ne contiennent pas de nom à afficher pour "
                        "l'identifiant « "
                     << to_string(*identifiant) << " ». On utilise une chaine vide pour ne pas échouer.";
    }
    // The replay has to come before the map entry is replaced: afterwards tenu->second would be
    // the received set itself and the pending changes would be out of reach.
    if (auto const tenu = jeux.find(*identifiant); tenu != jeux.end())
        recu->AppliqueMemeChangements(trace, contexte, *tenu->second);
    // Only the pointer in the map changes. A caller that kept the earlier JeuPtr still holds the
    // old object, which the manager no longer updates.
    jeux[*identifiant] = recu;
    return recu;
}

void GestionnaireJeuxDeReglagesSynchro::AppliqueSuppressionJeuDeNuvaris(UniChaine const &identifiant)
{
    auto const trouve = jeux.find(identifiant);
    if (trouve == jeux.end())
        return;
    JeuDeReglagesSynchro &jeu = *trouve->second;
    // An attribute change is enough to keep the set: with only a new name pending, its content
    // state goes from Aucun to Ajout and the next push sends it as an addition.
    if (jeu.EstModifiay() && jeu.DonneChangementContenu() != JeuDeReglagesSynchro::Suppression)
        jeu.MarqueCommeAjout();
    else
        jeux.erase(trouve);
}

bool GestionnaireJeuxDeReglagesSynchro::MarqueJeuCommeSupprimay(StTrace const &trace, UniChaine const &identifiant)
{
    auto const trouve = jeux.find(identifiant);
    if (trouve == jeux.end())
        return false;
    trouve->second->MarqueCommeSupprimay();
    // The empty string means no parent, and the two nullopt leave name and current flag alone.
    // Each former child gets a pending inheritance change, so it appears in the list to push along
    // with the deleted set.
    for (auto const &[id, jeu] : jeux)
        if (jeu->DonneHeritage() == identifiant)
            jeu->MetsAttributs(trace, std::nullopt, std::nullopt, UniChaine());
    return true;
}

std::vector<UniChaine> GestionnaireJeuxDeReglagesSynchro::DonneIdsJeuxCourants() const
{
    // Nothing in the manager limits the result to one identifier: each set carries its own flag,
    // and making one current does not reset the others.
    std::vector<UniChaine> ids;
    for (auto const &[id, jeu] : jeux)
        if (jeu->EstCourant())
            ids.push_back(id);
    return ids;
}

GestionnaireJeuxDeReglagesSynchro::JeuPtr
GestionnaireJeuxDeReglagesSynchro::DonneJeuPtrPourId(UniChaine const &identifiant) const
{
    auto const trouve = jeux.find(identifiant);
    return trouve == jeux.end() ? nullptr : trouve->second;
}

// Sets marked deleted are included until a push is finalised; a caller that shows the list has to
// check DonneChangementContenu.
std::vector<GestionnaireJeuxDeReglagesSynchro::JeuPtr> GestionnaireJeuxDeReglagesSynchro::DonneListeJeuxPtr() const
{
    std::vector<JeuPtr> liste;
    for (auto const &[id, jeu] : jeux)
        liste.push_back(jeu);
    return liste;
}

std::vector<GestionnaireJeuxDeReglagesSynchro::JeuPtr>
GestionnaireJeuxDeReglagesSynchro::DonneListeJeuxPtrModifiays() const
{
    std::vector<JeuPtr> liste;
    for (auto const &[id, jeu] : jeux)
        if (jeu->EstModifiay())
            liste.push_back(jeu);
    return liste;
}

void GestionnaireJeuxDeReglagesSynchro::FinaliseChangementsApresPushReussi()
{
    // Goes over the whole map, not only the sets that were pushed, so a change made between taking
    // the list and this call would lose its pending mark. erase gives the next iterator, hence the
    // increment only in the other branch.
    for (auto it = jeux.begin(); it != jeux.end();) {
        if (it->second->DonneChangementContenu() == JeuDeReglagesSynchro::Suppression) {
            it = jeux.erase(it);
        } else {
            it->second->FinaliseChangementsApresPushReussi();
            ++it;
        }
    }
}

} // namespace reglages
