/*
 * Manages the life of personal dictionaries, both word dictionaries and alert lists, around one
 * record kept by the context. That record holds each dictionary's information, its sharing state,
 * the synchronisation instructions and the adjustments. Most operations first find a dictionary's
 * type from its identifier and a mask, then consult its sharing record for ownership, and finally
 * change the tables. A dictionary without a sharing record counts as the user's own. The last part
 * is separate: it converts a modifiable word into the detail for its language, through tables of
 * category numbers.
 */
#include "libparlance/persodicts/ServicesDicoPerso.h"

#include <memory>
#include <string>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/persodicts/CtrlDicoPersoMots.h"
#include "libparlance/types/FluxDicoPerso.h"
#include "libparlance/persodicts/StructuresDicosPerso.h"
#include "libparlance/personal/AlertesPerso.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/DicoAlertesPerso.h"

namespace dicoperso {

namespace {

// An empty journal function stands for no journal.
void Ecris(FonctionJournal const &journal, StTrace const &trace, std::string const &message)
{
    if (journal)
        journal(trace, message.c_str());
}

std::string Utf8(nbk::ChaineN const &texte)
{
    return nbk::to_string(texte);
}

std::string Utf8(UniChaine const &texte)
{
    return to_string(texte);
}

DicoInfosComplementaires &Infos(ContextePerso &contexte)
{
    return contexte.DonneDicoInfosComplementaires();
}

DicoInfosComplementaires const &Infos(ContextePerso const &contexte)
{
    return contexte.DonneDicoInfosComplementaires();
}

// The sharing information of the dictionary, made with the defaults when missing.
InfoPartageDico &PartageOuDefaut(ContextePerso &contexte, eTypeDico type, nbk::ChaineN const &idDico)
{
    // The look-up itself changes the state: once it has run, Partage finds a record for this
    // dictionary. Code that only reads should go through Partage.
    return Infos(contexte).infosPartageDicos[type][idDico];
}

// Looks up without creating anything, and returns null when either the type or the dictionary is
// missing. The pointer leads into the table and dies with the entry, so it must not be kept across
// an erasure.
InfoPartageDico const *Partage(ContextePerso const &contexte, eTypeDico type, nbk::ChaineN const &idDico)
{
    auto const &partages = Infos(contexte).infosPartageDicos;
    auto const sorte = partages.find(type);
    if (sorte == partages.end())
        return nullptr;
    auto const info = sorte->second.find(idDico);
    return info == sorte->second.end() ? nullptr : &info->second;
}

// The deletion shared by forgetting, deleting, a transfer and the end of a
// subscription: the dictionary is closed and its files go (word dictionaries),
// or the list is unloaded (alert rules); on success its information is erased.
bool EtapeSuppression(ContextePerso &contexte, eTypeDico type, nbk::ChaineN const &idDico)
{
    bool reussi = false;
    if (type == TypeDicoMots) {
        reussi = contexte.DonneCtrlDicoPerso().SupprimeDico(idDico, true);
    } else if (type == TypeDicoAlertes) {
        AlertesPerso &alertes = contexte.DonneAlertesPerso();
        // The shared pointer keeps the list alive while it is being removed from its owner.
        if (std::shared_ptr<DicoAlertesPerso> const liste = alertes.DonneDico(idDico)) {
            alertes.SupprimeDico(liste);
            reussi = true;
        }
    }
    if (reussi) {
        auto &infos = Infos(contexte).infosDicos;
        if (auto const sorte = infos.find(type); sorte != infos.end())
            sorte->second.erase(idDico);
    }
    return reussi;
}

// The kind entries a mask names: 1 for word dictionaries, 2 for alert lists.
template <typename Table>
void VideSelonMasque(Table &table, uint32_t masque)
{
    // The type's own entry stays, with an empty table inside; a type that was absent is not
    // created.
    if ((masque & MasqueDicoMots) != 0)
        if (auto const sorte = table.find(TypeDicoMots); sorte != table.end())
            sorte->second.clear();
    if ((masque & MasqueDicoAlertes) != 0)
        if (auto const sorte = table.find(TypeDicoAlertes); sorte != table.end())
            sorte->second.clear();
}

// A missing type and a type with an empty table both count as empty, so this answers true after
// VideSelonMasque with the same mask. A mask naming neither type also gives true.
template <typename Table>
bool EstVideSelonMasque(Table const &table, uint32_t masque)
{
    for (auto const &[bit, type] : {std::pair{MasqueDicoMots, TypeDicoMots}, {MasqueDicoAlertes, TypeDicoAlertes}}) {
        if ((masque & bit) == 0)
            continue;
        if (auto const sorte = table.find(type); sorte != table.end() && !sorte->second.empty())
            return false;
    }
    return true;
}

void PasDeCategorie(StTrace const &trace, FonctionJournal const &journal)
{
    Ecris(journal, trace, "Il n'y a pas de catégorie associée.\n");
}

} // namespace

// ---- Creation, forgetting, deletion ----

std::optional<nbk::ChaineN> Creer(StTrace const &trace, ContextePerso &contexte, UniChaine const &nom,
                                  FonctionJournal journal, eTypeDico type)
{
    // Stays empty until one of the branches succeeds, and its emptiness is the sole sign of
    // failure. The caller gets no error text; that goes to the journal.
    std::optional<nbk::ChaineN> resultat;
    UniChaine erreur;
    if (type == TypeDicoMots) {
        rdico::FluxDicoPerso flux;
        flux.sortieBinaire = std::make_shared<nbk::TamponMemoire>(256);
        nbk::ChaineN identifiant;
        if (contexte.DonneCtrlDicoPerso().AjouteNouveauDicoPerso(flux, nom, &identifiant, &erreur))
            resultat = identifiant;
    } else if (type == TypeDicoAlertes) {
        std::shared_ptr<DicoAlertesPerso> const liste = contexte.DonneAlertesPerso().AjouteDico(
            nullptr, std::make_shared<nbk::TamponMemoire>(256), nom, erreur, true, true, false);
        if (liste)
            resultat = liste->DonneIdentifiant();
    }
    // A type that is neither of the two also ends here, with an empty error text, so the journal
    // line then carries just the name.
    if (!resultat)
        Ecris(journal, trace, "Impossible d’ajouter le dictionnaire : " + Utf8(erreur) + Utf8(nom) + "\n");
    return resultat;
}

// Removes every local trace: the dictionary, its information, its sharing record and its
// synchronisation instructions. Nothing is left to tell the online account, unlike Supprimer.
// Ownership is not checked, so a dictionary received from someone else can be forgotten as well.
std::optional<eTypeDico> Oublier(ContextePerso &contexte, nbk::ChaineN const &idDico, FonctionJournal,
                                 uint32_t masque)
{
    std::optional<eTypeDico> const type = DonneTypeDicoSiExiste(contexte, idDico, masque);
    // The removal comes before the tables are touched, so a dictionary that could not be removed
    // keeps its sharing record and its instructions.
    if (!type || !EtapeSuppression(contexte, *type, idDico))
        return std::nullopt;
    auto &partages = Infos(contexte).infosPartageDicos;
    if (auto const sorte = partages.find(*type); sorte != partages.end())
        sorte->second.erase(idDico);
    Infos(contexte).consignes.ReagisASuppressionDico(*type, idDico);
    return type;
}

// Accepts a dictionary with no sharing record, or one that is owned and not shared. An owned
// dictionary that is still shared is refused until ModifiePartageDico ends the sharing, and one
// that belongs to another user is refused outright.
std::optional<eTypeDico> Supprimer(StTrace const &, ContextePerso &contexte, nbk::ChaineN const &idDico,
                                   FonctionJournal, uint32_t masque)
{
    std::optional<eTypeDico> const type = DonneTypeDicoSiExiste(contexte, idDico, masque);
    if (!type)
        return std::nullopt;
    if (InfoPartageDico const *partage = Partage(contexte, *type, idDico);
        partage != nullptr && !(partage->estProprietaire && !partage->estPartageay))
        return std::nullopt;
    if (!EtapeSuppression(contexte, *type, idDico))
        return std::nullopt;
    // The deletion is still to reach the online account.
    InfoPartageDico &partage = PartageOuDefaut(contexte, *type, idDico);
    // The record remains as the mark of the deletion, where Oublier would erase it. For a
    // dictionary that had none, it has just been created for this purpose.
    partage.estModifiay = false;
    partage.estSupprimay = true;
    Infos(contexte).consignes.ReagisASuppressionDico(*type, idDico);
    return type;
}

// ---- Look-ups and permissions ----

std::optional<eTypeDico> DonneTypeDicoSiExiste(ContextePerso const &contexte, nbk::ChaineN const &idDico,
                                               uint32_t masque)
{
    if ((masque & MasqueDicoMots) != 0 && contexte.DonneCtrlDicoPerso().DicoPersoEstOuvert(idDico))
        return TypeDicoMots;
    if ((masque & MasqueDicoAlertes) != 0 && contexte.DonneAlertesPerso().DonneDico(idDico))
        return TypeDicoAlertes;
    return std::nullopt;
}

// Lists the open or loaded dictionaries that pass EstDicoLocal; null alert lists are passed over.
// An unknown type gives an empty result.
std::vector<nbk::ChaineN> DonneIdDicosLocaux(ContextePerso const &contexte, eTypeDico type)
{
    std::vector<nbk::ChaineN> locaux;
    if (type == TypeDicoMots) {
        nbk::ListeC<nbk::ChaineN> ouverts;
        contexte.DonneCtrlDicoPerso().ListeDicosPersosOuverts(ouverts);
        for (nbk::ChaineN const &id : ouverts)
            if (EstDicoLocal(contexte, type, id))
                locaux.push_back(id);
    } else if (type == TypeDicoAlertes) {
        for (std::shared_ptr<DicoAlertesPerso> const &liste : contexte.DonneAlertesPerso().DonneDicos())
            if (liste && EstDicoLocal(contexte, type, liste->DonneIdentifiant()))
                locaux.push_back(liste->DonneIdentifiant());
    }
    return locaux;
}

// The absence of a record means that the dictionary has not been shared or received, hence that it
// is the user's.
bool EstDicoAMoi(ContextePerso const &contexte, eTypeDico type, nbk::ChaineN const &idDico)
{
    InfoPartageDico const *partage = Partage(contexte, type, idDico);
    return partage == nullptr || partage->estProprietaire;
}

// Stricter than EstDicoAMoi: an owned dictionary that already has a guid is the user's but no
// longer local.
bool EstDicoLocal(ContextePerso const &contexte, eTypeDico type, nbk::ChaineN const &idDico)
{
    InfoPartageDico const *partage = Partage(contexte, type, idDico);
    return partage == nullptr || (!partage->guid && partage->estProprietaire);
}

// Ownership alone decides; suspended synchronisation does not prevent editing, whereas it does
// prevent a transfer.
bool PeutModifierDictionnaire(ContextePerso const &contexte, eTypeDico type, nbk::ChaineN const &idDico)
{
    return EstDicoAMoi(contexte, type, idDico);
}

// Refuses a suspended dictionary up front, the case that ReagisATransfertDico reports as a
// handling error when it meets it afterwards.
bool PeutTransfererDico(ContextePerso const &contexte, eTypeDico type, nbk::ChaineN const &idDico)
{
    return EstDicoAMoi(contexte, type, idDico) &&
           !Infos(contexte).consignes.EstSynchroSuspenduePourDico(type, idDico);
}

// Applies to a public subscription to someone else's dictionary. The result is also empty when
// such a record has no guid, so an empty answer does not by itself mean that there is no
// subscription.
std::optional<UniChaine> DonneGuidNuvarisPourResiliationAbonnementPublic(ContextePerso const &contexte,
                                                                         eTypeDico type, nbk::ChaineN const &idDico)
{
    InfoPartageDico const *partage = Partage(contexte, type, idDico);
    if (partage == nullptr || !partage->estAbonnementPublic || partage->estProprietaire)
        return std::nullopt;
    return partage->guid;
}

// The tables are keyed by local identifier, so finding a guid means going through them until the
// first match. Records without a guid are skipped, and they cannot match whatever guid is asked.
std::optional<std::pair<eTypeDico, nbk::ChaineN>> DonneTypeEtIdDicoPourGuidNuvaris(ContextePerso const &contexte,
                                                                                   UniChaine const &guid)
{
    for (auto const &[type, partages] : Infos(contexte).infosPartageDicos)
        for (auto const &[id, partage] : partages)
            if (partage.guid && *partage.guid == guid)
                return std::pair{type, id};
    return std::nullopt;
}

// ---- Dictionary information ----

std::optional<InfoDico> DonneInfoDico(ContextePerso const &contexte, eTypeDico type, nbk::ChaineN const &idDico)
{
    return DonneInfoDicoPourDonnees(Infos(contexte).infosDicos, type, idDico);
}

// The result tells whether the change was allowed, not whether anything changed: saving identical
// information returns true. False means that the dictionary belongs to someone else.
bool ModifieInfoDico(ContextePerso &contexte, eTypeDico type, nbk::ChaineN const &idDico, InfoDico const &info)
{
    if (!EstDicoAMoi(contexte, type, idDico))
        return false;
    // The synchronisation reacts to a real difference alone, so saving unchanged information does
    // not suspend it.
    if (AjouteOuRemplaceInfoDicoDansDonnees(Infos(contexte).infosDicos, type, idDico, info))
        ReagisAModificationDictionnaire(contexte, type, idDico);
    return true;
}

// For information that arrives from outside: it applies to dictionaries the user does not own, and
// it does not suspend the synchronisation as ModifieInfoDico can.
void AjouteInfoDicoRecueHorsPull(ContextePerso &contexte, eTypeDico type, nbk::ChaineN const &idDico,
                                 std::optional<InfoDico> const &info)
{
    AjouteOuRemplaceInfoDicoDansDonnees(Infos(contexte).infosDicos, type, idDico, info);
}

// Returns whether the table changed, which ModifieInfoDico relies on. Missing or empty information
// means removal, so nothing empty is stored: passing it for an unknown dictionary returns false,
// and for a known one erases the entry and returns true.
bool AjouteOuRemplaceInfoDicoDansDonnees(InfosDicosParType &donnees, eTypeDico type, nbk::ChaineN const &idDico,
                                         std::optional<InfoDico> const &info)
{
    if (!info || info->EstVide()) {
        // Searched with find, so that a removal does not create an entry for a type that had none.
        auto const sorte = donnees.find(type);
        return sorte != donnees.end() && sorte->second.erase(idDico) != 0;
    }
    auto &infos = donnees[type];
    auto const existante = infos.find(idDico);
    if (existante == infos.end()) {
        infos.emplace(idDico, *info);
        return true;
    }
    if (existante->second == *info)
        return false;
    existante->second = *info;
    return true;
}

// A dictionary absent from both tables compares equal, and one absent from a single table compares
// different.
bool EstInfoDicoDifferentePourDonnees(InfosDicosParType const &premieres, InfosDicosParType const &secondes,
                                      eTypeDico type, nbk::ChaineN const &idDico)
{
    return DonneInfoDicoPourDonnees(premieres, type, idDico) != DonneInfoDicoPourDonnees(secondes, type, idDico);
}

// Replaces the whole table of the type: entries missing from the argument are lost. The
// synchronisation is not told, unlike with ModifieInfoDico.
void InitialiseInfoDicos(ContextePerso &contexte, eTypeDico type, std::map<nbk::ChaineN, InfoDico> const &infos)
{
    Infos(contexte).infosDicos[type] = infos;
}

void DechargeInfoDicos(ContextePerso &contexte, uint32_t masque)
{
    VideSelonMasque(Infos(contexte).infosDicos, masque);
}

bool EstInfoDicosDechargee(ContextePerso const &contexte, uint32_t masque)
{
    return EstVideSelonMasque(Infos(contexte).infosDicos, masque);
}

// ---- Sharing information ----

std::optional<InfoPartageDico> DonneInfoPartageDico(ContextePerso const &contexte, eTypeDico type,
                                                    nbk::ChaineN const &idDico)
{
    InfoPartageDico const *partage = Partage(contexte, type, idDico);
    return partage == nullptr ? std::nullopt : std::optional<InfoPartageDico>(*partage);
}

// Returns a copy, so changing it does not affect the context. The context is not const because
// asking for a type without a table creates an empty one, which EstInfoPartageDicosDechargee still
// counts as unloaded.
std::map<nbk::ChaineN, InfoPartageDico> DonneInfoPartageDicos(ContextePerso &contexte, eTypeDico type)
{
    return Infos(contexte).infosPartageDicos[type];
}

// Like InitialiseInfoDicos, this replaces the table of the type instead of merging into it.
void InitialiseInfoPartageDicos(ContextePerso &contexte, eTypeDico type,
                                std::map<nbk::ChaineN, InfoPartageDico> const &infos)
{
    Infos(contexte).infosPartageDicos[type] = infos;
}

void AjouteInfoPartageDicoRecuHorsPull(StTrace const &trace, ContextePerso &contexte, eTypeDico type,
                                       nbk::ChaineN const &idDico, UniChaine const &guid, UniChaine const &nom,
                                       int32_t version, bool estProprietaire, bool estPartageay, bool estImposay,
                                       bool estAbonnementPublic, std::optional<UniChaine> const &nomUtilisateur,
                                       FonctionJournal journal)
{
    auto &partages = Infos(contexte).infosPartageDicos[type];
    if (auto const existante = partages.find(idDico); existante != partages.end()) {
        Ecris(journal, trace,
              "AjouteInfoPartageDicoRecuHorsPull(): l'information de partage existe déjà pour ce dictionnaire. On la "
              "remplace par la nouvelle.");
        // Erased rather than overwritten: the fields not assigned below, such as estModifiay and
        // estSupprimay, then start from their defaults instead of surviving from the old record.
        partages.erase(existante);
    }
    InfoPartageDico &partage = partages[idDico];
    partage.guid = guid;
    partage.nom = nom;
    partage.version = version;
    partage.estProprietaire = estProprietaire;
    partage.estPartageay = estPartageay;
    partage.estImposay = estImposay;
    partage.estAbonnementPublic = estAbonnementPublic;
    partage.nomUtilisateur = nomUtilisateur;
    partage.etatContenu = 2;
}

// Returns false for a contradictory request or a dictionary owned by someone else, and true when
// the requested state holds, whether it was set now or before.
bool ModifiePartageDico(ContextePerso &contexte, eTypeDico type, nbk::ChaineN const &idDico, bool estPartageay,
                        bool estImposay, bool estAbonnementPublic)
{
    // Imposed and public only go with sharing.
    if (!estPartageay && (estImposay || estAbonnementPublic))
        return false;
    // Fetched after the combination has been checked, because fetching creates a missing record
    // and a contradictory request should leave none.
    InfoPartageDico &partage = PartageOuDefaut(contexte, type, idDico);
    if (!partage.estProprietaire)
        return false;
    // An unchanged request stops here, before estModifiay is reset.
    if (partage.estPartageay == estPartageay && partage.estImposay == estImposay &&
        partage.estAbonnementPublic == estAbonnementPublic)
        return true;
    // A suspension concerns the publishing of a shared dictionary, so it is lifted when sharing
    // ends. The test needs the old value and must come before the assignments below.
    if (partage.estPartageay && !estPartageay)
        Infos(contexte).consignes.ActiveSynchroPourDico(type, idDico);
    partage.estPartageay = estPartageay;
    partage.estImposay = estImposay;
    partage.estAbonnementPublic = estAbonnementPublic;
    partage.estModifiay = false;
    return true;
}

void DechargeInfoPartageDicos(ContextePerso &contexte, uint32_t masque)
{
    VideSelonMasque(Infos(contexte).infosPartageDicos, masque);
}

bool EstInfoPartageDicosDechargee(ContextePerso const &contexte, uint32_t masque)
{
    return EstVideSelonMasque(Infos(contexte).infosPartageDicos, masque);
}

// ---- Reactions to the synchronisation ----

bool ReagisAModificationDictionnaire(ContextePerso &contexte, eTypeDico type, nbk::ChaineN const &idDico)
{
    ConsignesSynchroDicos &consignes = Infos(contexte).consignes;
    if (consignes.EstSynchroSuspenduePourDico(type, idDico))
        return true;
    InfoPartageDico const *partage = Partage(contexte, type, idDico);
    if (partage == nullptr || !partage->estProprietaire || !partage->estPartageay)
        return false;
    consignes.SuspendsSynchroPourDico(type, idDico);
    return true;
}

// Records that the dictionary now belongs to another user, and removes the local copy on request.
// The sharing record outlives that removal, since EtapeSuppression erases just the dictionary's
// information.
bool ReagisATransfertDico(StTrace const &trace, ContextePerso &contexte, eTypeDico type, nbk::ChaineN const &idDico,
                          bool supprimerLocalement, UniChaine const &nomNouveauProprietaire, FonctionJournal journal)
{
    InfoPartageDico &partage = PartageOuDefaut(contexte, type, idDico);
    // Also stops a second report of the same transfer, as the first one has already cleared
    // estProprietaire.
    if (!partage.estProprietaire) {
        Ecris(journal, trace,
              "Erreur de programmation: on a transféré un dictionnaire dont on n'était pas (ou plus) propriétaire : " +
                  Utf8(idDico) + "\n");
        return false;
    }
    ConsignesSynchroDicos &consignes = Infos(contexte).consignes;
    // A suspension does not stop the transfer, which has already taken place: it is lifted,
    // reported, and the update goes on. Left in place, it would remain on a dictionary that is no
    // longer the user's to publish.
    if (consignes.EstSynchroSuspenduePourDico(type, idDico)) {
        consignes.ActiveSynchroPourDico(type, idDico);
        Ecris(journal, trace,
              "Erreur de manipulation: on a transféré un dictionnaire dont la publication était suspendue : " +
                  Utf8(idDico) + "\n");
    }
    partage.estProprietaire = false;
    partage.nomUtilisateur = nomNouveauProprietaire;
    partage.estModifiay = false;
    partage.etatContenu = supprimerLocalement ? 1 : 0;
    // The record is already updated at this point, so false here means that the local copy could
    // not be removed, not that the transfer was ignored.
    return supprimerLocalement ? EtapeSuppression(contexte, type, idDico) : true;
}

// Once the subscription flag is cleared, DonneGuidNuvarisPourResiliationAbonnementPublic no longer
// answers for this dictionary. If the local copy is kept, it stays closed to editing, because
// ownership is denied too.
bool ReagisAResiliationAbonnementPublic(ContextePerso &contexte, eTypeDico type, nbk::ChaineN const &idDico,
                                        bool supprimerLocalement, FonctionJournal)
{
    InfoPartageDico &partage = PartageOuDefaut(contexte, type, idDico);
    partage.estPartageay = true;
    partage.estProprietaire = false;
    partage.estAbonnementPublic = false;
    partage.estModifiay = false;
    partage.etatContenu = supprimerLocalement ? 1 : 0;
    return supprimerLocalement ? EtapeSuppression(contexte, type, idDico) : true;
}

// ---- Synchronisation instructions and adjustments ----

std::vector<nbk::ChaineN> AppliqueChangementsConsignesSynchroDicos(
    ContextePerso &contexte, std::vector<ChangementConsigneSynchro> const &changements,
    std::vector<nbk::ChaineN> *nonTrouvays, uint32_t masque)
{
    // Receives the identifiers in the order of the changes. A dictionary named twice is listed
    // twice, and the later change decides its final state.
    std::vector<nbk::ChaineN> trouvays;
    DicoInfosComplementaires &infos = Infos(contexte);
    for (ChangementConsigneSynchro const &changement : changements) {
        // Each change is matched on its own, so an unknown dictionary is set aside and the
        // following ones are still applied. The ones set aside are lost to a caller that passes
        // null for nonTrouvays.
        std::optional<eTypeDico> const type = DonneTypeDicoSiExiste(contexte, changement.idDico, masque);
        if (!type) {
            if (nonTrouvays != nullptr)
                nonTrouvays->push_back(changement.idDico);
            continue;
        }
        trouvays.push_back(changement.idDico);
        if (changement.suspendre)
            infos.consignes.SuspendsSynchroPourDico(*type, changement.idDico);
        else
            infos.consignes.ActiveSynchroPourDico(*type, changement.idDico);
        // Written straight to the table, without ReagisAModificationDictionnaire, which could
        // suspend the synchronisation that the change has just activated.
        if (changement.infoDico)
            infos.infosDicos[*type][changement.idDico] = *changement.infoDico;
    }
    return trouvays;
}

// Paired with SontConsignesSynchroDicosDechargees, which checks the same mask.
void DechargeConsignesSynchroDicos(ContextePerso &contexte, uint32_t masque)
{
    Infos(contexte).consignes.OubliePourTypes(masque);
}

bool SontConsignesSynchroDicosDechargees(ContextePerso const &contexte, uint32_t masque)
{
    return !Infos(contexte).consignes.AConsignesPourTypes(masque);
}

// The adjustments form a single list instead of one table per type, so a partial mask has to test
// each one. The full mask empties the list without looking at the types.
void DechargeAjustementsDicos(ContextePerso &contexte, uint32_t masque)
{
    auto &ajustements = Infos(contexte).ajustements;
    if (masque == MasqueTousLesDicos)
        ajustements.clear();
    else
        std::erase_if(ajustements, [masque](AjustementDicos const &a) { return MasquePrendType(masque, a.typeDico); });
}

// Takes the same shortcut for the full mask as DechargeAjustementsDicos, so that the two agree:
// after an unloading, the same mask gives true here.
bool SontAjustementsDicosDecharges(ContextePerso const &contexte, uint32_t masque)
{
    auto const &ajustements = Infos(contexte).ajustements;
    if (masque == MasqueTousLesDicos)
        return ajustements.empty();
    for (AjustementDicos const &a : ajustements)
        if (MasquePrendType(masque, a.typeDico))
            return false;
    return true;
}

// ---- Categories and word detail ----

namespace {

// The service's value of each engine category from 1 to 9; -1 where none.
constexpr int kCategoriesFR[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
// Category 6 reads the sixth value and gives 4, while category 5 reads -1 and has no equivalent.
constexpr int kCategoriesEN[] = {0, 1, 2, 3, -1, 4, 5, 6, -1};
// Categories 6 and 7 alone have a value here, 0 and 1.
constexpr int kCategoriesML[] = {-1, -1, -1, -1, -1, 0, 1, -1, -1};

template <typename Categorie, std::size_t N>
std::optional<Categorie> CategorieSelon(int const (&table)[N], StTrace const &trace, uint32_t categ,
                                        FonctionJournal const &journal)
{
    // Categories start at 1 and the table at 0. The lower bound must be tested before the
    // subtraction, since the number is unsigned and 0 - 1 would wrap to a huge index. For a table
    // of 9 values, category 10 is refused by the upper bound.
    if (categ >= 1 && categ <= N && table[categ - 1] >= 0)
        return Categorie{table[categ - 1]};
    PasDeCategorie(trace, journal);
    return std::nullopt;
}

// Fills the fields that the three kinds of detail have in common; the category, definitions and
// translations are left to DonneDetailMot. It appends to the lists, so it expects a fresh detail.
template <typename Detail>
void RemplisCommun(Detail &detail, CtrlDicoPerso::MotModifiableDicoPerso const &mot)
{
    detail.graphie = mot.FormeN();
    // Inflections without a form are left out, so an inflection has to be identified by its type
    // and not by its position.
    for (CtrlDicoPerso::FormeFlechieDicoPerso const &forme : mot.FormesFlechies())
        if (forme.PossedeForme())
            detail.flexions.push_back(Flexion{forme.Type(), forme.FormeN()});
    nbk::ListeC<uint32_t> const &caches =
        rdico::StructuresDicosPerso::Partage().TraitsCachesPourCateg(mot.Langue(), mot.Categ());
    // A trait is kept when its value is not zero and it is absent from the list for this language
    // and category. Its identifier alone is kept, not its value.
    for (auto const &trait : mot.Traits())
        if (trait.second != 0 && !caches.Contient(trait.first))
            detail.attributs.push_back(trait.first);
}

// Null results are skipped, so the positions in the returned list may differ from those in the
// word's own list.
std::vector<TraductionMot> TraductionsDe(CtrlDicoPerso::MotModifiableDicoPerso const &mot)
{
    std::vector<TraductionMot> traductions;
    for (std::unique_ptr<InterfaceRovavo_MotResultat> const &resultat : mot.Traductions()) {
        if (!resultat)
            continue;
        TraductionMot t;
        t.idMot = resultat->DonneClePrimaire(kClePrimaireMot);
        t.idMotVariante = resultat->DonneClePrimaire(kClePrimaireVariante);
        t.idMotFlexion = resultat->DonneClePrimaire(kClePrimaireFormeFlechie);
        t.fragment = resultat->DonneFragmentEncoday(false);
        t.graphie = resultat->ChaineMot();
        t.estPerso = resultat->VientDeDicoPerso();
        traductions.push_back(std::move(t));
    }
    return traductions;
}

} // namespace

std::optional<CategorieFR> DonneNoCategorieFR(StTrace const &trace, uint32_t categ, FonctionJournal journal)
{
    return CategorieSelon<CategorieFR>(kCategoriesFR, trace, categ, journal);
}

std::optional<CategorieEN> DonneNoCategorieEN(StTrace const &trace, uint32_t categ, FonctionJournal journal)
{
    return CategorieSelon<CategorieEN>(kCategoriesEN, trace, categ, journal);
}

std::optional<CategorieML> DonneNoCategorieML(StTrace const &trace, uint32_t categ, FonctionJournal journal)
{
    return CategorieSelon<CategorieML>(kCategoriesML, trace, categ, journal);
}

// Compares the converted value, not the engine's: 7 is what kCategoriesFR gives for engine
// category 8. DonneDetailMot then withholds the inflections.
bool DonneAFlexionsPrivees(CategorieFR categorie)
{
    return categorie == CategorieFR{7};
}

// The overloads for the other category types let a caller ask the same question whatever the
// language; the answer here does not depend on the category.
bool DonneAFlexionsPrivees(CategorieEN)
{
    return false;
}

bool DonneAFlexionsPrivees(CategorieML)
{
    return false;
}

// The word's language selects the table, the kind of detail and the definitions to read. The
// result is empty when the language is not handled or the category has no equivalent, and either
// case is written to the journal.
std::optional<DetailMot> DonneDetailMot(StTrace const &trace, CtrlDicoPerso::MotModifiableDicoPerso const &mot,
                                        FonctionJournal journal)
{
    switch (mot.Langue()) {
    case 2: {
        std::optional<CategorieFR> const categorie = DonneNoCategorieFR(trace, mot.Categ(), journal);
        if (!categorie)
            return std::nullopt;
        DetailMotFR detail;
        detail.categorie = *categorie;
        RemplisCommun(detail, mot);
        // Must follow RemplisCommun, which has just filled the inflections for every category.
        if (DonneAFlexionsPrivees(*categorie))
            detail.flexions.clear();
        detail.definitionFR = mot.Definition(eLangue::Francais);
        detail.traductions = TraductionsDe(mot);
        return DetailMot(std::move(detail));
    }
    case 4: {
        std::optional<CategorieEN> const categorie = DonneNoCategorieEN(trace, mot.Categ(), journal);
        if (!categorie)
            return std::nullopt;
        DetailMotEN detail;
        detail.categorie = *categorie;
        RemplisCommun(detail, mot);
        detail.definitionEN = mot.Definition(eLangue::Anglais);
        detail.traductions = TraductionsDe(mot);
        return DetailMot(std::move(detail));
    }
    // The value 6 combines the 2 of French and the 4 of English, so both definitions are read.
    // Translations are not filled in for such a word.
    case 6: {
        std::optional<CategorieML> const categorie = DonneNoCategorieML(trace, mot.Categ(), journal);
        if (!categorie)
            return std::nullopt;
        DetailMotML detail;
        detail.categorie = *categorie;
        RemplisCommun(detail, mot);
        detail.definitionFR = mot.Definition(eLangue::Francais);
        detail.definitionEN = mot.Definition(eLangue::Anglais);
        return DetailMot(std::move(detail));
    }
    // Reached by a word with no language set as well as by one with another combination.
    default:
        Ecris(journal, trace, "Le bit langue n'est pas supporté.\n");
        return std::nullopt;
    }
}

} // namespace dicoperso
