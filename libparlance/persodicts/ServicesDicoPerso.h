#pragma once

// The engine's entry points for the personal-dictionary service: creating,
// forgetting and deleting dictionaries of both kinds (word dictionaries through
// the controller, alert-rule lists through the personal alerts), the information
// and sharing information the personal context keeps for each, the reactions to
// what the synchronisation reports, the permissions, the service's category values
// and the detail of one word. They keep no state: everything lives in the
// personal context's complementary dictionary information.
//
// Refusals are answered by the optional or bool result. The few diagnostic lines
// go to the journal function the caller passes, with the caller's trace scope,
// which is only passed on; an empty journal function means no journal.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/personal/ValeursDicoPerso.h"

class ContextePerso;
class StTrace;

namespace dicoperso {

// The caller's trace scope and one UTF-8 message.
using FonctionJournal = std::function<void(StTrace const &, char const *)>;

using InfosDicosParType = std::map<eTypeDico, std::map<nbk::ChaineN, InfoDico>>;
using InfosPartageDicosParType = std::map<eTypeDico, std::map<nbk::ChaineN, InfoPartageDico>>;

// ---- Creation, forgetting, deletion ----

// A new empty dictionary of that kind; its identifier, or no value (with a journal
// line) when it could not be made or for another kind.
LIBPARLANCE_EXPORT std::optional<nbk::ChaineN> Creer(StTrace const &trace, ContextePerso &contexte,
                                                     UniChaine const &nom, FonctionJournal journal, eTypeDico type);
// Removes the dictionary from the personal data without publishing anything; its
// kind when it was removed.
LIBPARLANCE_EXPORT std::optional<eTypeDico> Oublier(ContextePerso &contexte, nbk::ChaineN const &idDico,
                                                    FonctionJournal journal, uint32_t masque);
// Deletes a dictionary that may be deleted (local, or owned and not shared) and
// leaves sharing information marked deleted for the synchronisation; its kind
// when deleted.
LIBPARLANCE_EXPORT std::optional<eTypeDico> Supprimer(StTrace const &trace, ContextePerso &contexte,
                                                      nbk::ChaineN const &idDico, FonctionJournal journal,
                                                      uint32_t masque);

// ---- Look-ups and permissions ----

LIBPARLANCE_EXPORT std::optional<eTypeDico> DonneTypeDicoSiExiste(ContextePerso const &contexte,
                                                                  nbk::ChaineN const &idDico, uint32_t masque);
LIBPARLANCE_EXPORT std::vector<nbk::ChaineN> DonneIdDicosLocaux(ContextePerso const &contexte, eTypeDico type);
LIBPARLANCE_EXPORT bool EstDicoAMoi(ContextePerso const &contexte, eTypeDico type, nbk::ChaineN const &idDico);
LIBPARLANCE_EXPORT bool EstDicoLocal(ContextePerso const &contexte, eTypeDico type, nbk::ChaineN const &idDico);
LIBPARLANCE_EXPORT bool PeutModifierDictionnaire(ContextePerso const &contexte, eTypeDico type,
                                                 nbk::ChaineN const &idDico);
LIBPARLANCE_EXPORT bool PeutTransfererDico(ContextePerso const &contexte, eTypeDico type,
                                           nbk::ChaineN const &idDico);
LIBPARLANCE_EXPORT std::optional<UniChaine>
DonneGuidNuvarisPourResiliationAbonnementPublic(ContextePerso const &contexte, eTypeDico type,
                                                nbk::ChaineN const &idDico);
LIBPARLANCE_EXPORT std::optional<std::pair<eTypeDico, nbk::ChaineN>>
DonneTypeEtIdDicoPourGuidNuvaris(ContextePerso const &contexte, UniChaine const &guid);

// ---- Dictionary information ----

LIBPARLANCE_EXPORT std::optional<InfoDico> DonneInfoDico(ContextePerso const &contexte, eTypeDico type,
                                                         nbk::ChaineN const &idDico);
LIBPARLANCE_EXPORT bool ModifieInfoDico(ContextePerso &contexte, eTypeDico type, nbk::ChaineN const &idDico,
                                        InfoDico const &info);
LIBPARLANCE_EXPORT void AjouteInfoDicoRecueHorsPull(ContextePerso &contexte, eTypeDico type,
                                                    nbk::ChaineN const &idDico, std::optional<InfoDico> const &info);
LIBPARLANCE_EXPORT bool AjouteOuRemplaceInfoDicoDansDonnees(InfosDicosParType &donnees, eTypeDico type,
                                                            nbk::ChaineN const &idDico,
                                                            std::optional<InfoDico> const &info);
LIBPARLANCE_EXPORT bool EstInfoDicoDifferentePourDonnees(InfosDicosParType const &premieres,
                                                         InfosDicosParType const &secondes, eTypeDico type,
                                                         nbk::ChaineN const &idDico);
LIBPARLANCE_EXPORT void InitialiseInfoDicos(ContextePerso &contexte, eTypeDico type,
                                            std::map<nbk::ChaineN, InfoDico> const &infos);
LIBPARLANCE_EXPORT void DechargeInfoDicos(ContextePerso &contexte, uint32_t masque);
LIBPARLANCE_EXPORT bool EstInfoDicosDechargee(ContextePerso const &contexte, uint32_t masque);

// ---- Sharing information ----

LIBPARLANCE_EXPORT std::optional<InfoPartageDico> DonneInfoPartageDico(ContextePerso const &contexte,
                                                                       eTypeDico type, nbk::ChaineN const &idDico);
LIBPARLANCE_EXPORT std::map<nbk::ChaineN, InfoPartageDico> DonneInfoPartageDicos(ContextePerso &contexte,
                                                                                 eTypeDico type);
LIBPARLANCE_EXPORT void InitialiseInfoPartageDicos(ContextePerso &contexte, eTypeDico type,
                                                   std::map<nbk::ChaineN, InfoPartageDico> const &infos);
LIBPARLANCE_EXPORT void AjouteInfoPartageDicoRecuHorsPull(StTrace const &trace, ContextePerso &contexte,
                                                          eTypeDico type, nbk::ChaineN const &idDico,
                                                          UniChaine const &guid, UniChaine const &nom,
                                                          int32_t version, bool estProprietaire, bool estPartageay,
                                                          bool estImposay, bool estAbonnementPublic,
                                                          std::optional<UniChaine> const &nomUtilisateur,
                                                          FonctionJournal journal);
LIBPARLANCE_EXPORT bool ModifiePartageDico(ContextePerso &contexte, eTypeDico type, nbk::ChaineN const &idDico,
                                           bool estPartageay, bool estImposay, bool estAbonnementPublic);
LIBPARLANCE_EXPORT void DechargeInfoPartageDicos(ContextePerso &contexte, uint32_t masque);
LIBPARLANCE_EXPORT bool EstInfoPartageDicosDechargee(ContextePerso const &contexte, uint32_t masque);

// ---- Reactions to the synchronisation ----

// Whether the synchronisation of the dictionary is suspended after the call: it
// was, or it now is because the user owns and shares it.
LIBPARLANCE_EXPORT bool ReagisAModificationDictionnaire(ContextePerso &contexte, eTypeDico type,
                                                        nbk::ChaineN const &idDico);
LIBPARLANCE_EXPORT bool ReagisATransfertDico(StTrace const &trace, ContextePerso &contexte, eTypeDico type,
                                             nbk::ChaineN const &idDico, bool supprimerLocalement,
                                             UniChaine const &nomNouveauProprietaire, FonctionJournal journal);
LIBPARLANCE_EXPORT bool ReagisAResiliationAbonnementPublic(ContextePerso &contexte, eTypeDico type,
                                                           nbk::ChaineN const &idDico, bool supprimerLocalement,
                                                           FonctionJournal journal);

// ---- Synchronisation instructions and adjustments ----

LIBPARLANCE_EXPORT std::vector<nbk::ChaineN>
AppliqueChangementsConsignesSynchroDicos(ContextePerso &contexte,
                                         std::vector<ChangementConsigneSynchro> const &changements,
                                         std::vector<nbk::ChaineN> *nonTrouvays, uint32_t masque);
LIBPARLANCE_EXPORT void DechargeConsignesSynchroDicos(ContextePerso &contexte, uint32_t masque);
LIBPARLANCE_EXPORT bool SontConsignesSynchroDicosDechargees(ContextePerso const &contexte, uint32_t masque);
LIBPARLANCE_EXPORT void DechargeAjustementsDicos(ContextePerso &contexte, uint32_t masque);
LIBPARLANCE_EXPORT bool SontAjustementsDicosDecharges(ContextePerso const &contexte, uint32_t masque);

// ---- Categories and word detail ----

LIBPARLANCE_EXPORT std::optional<CategorieFR> DonneNoCategorieFR(StTrace const &trace, uint32_t categ,
                                                                 FonctionJournal journal);
LIBPARLANCE_EXPORT std::optional<CategorieEN> DonneNoCategorieEN(StTrace const &trace, uint32_t categ,
                                                                 FonctionJournal journal);
LIBPARLANCE_EXPORT std::optional<CategorieML> DonneNoCategorieML(StTrace const &trace, uint32_t categ,
                                                                 FonctionJournal journal);
// Only the French category 7 keeps its inflected forms to itself.
LIBPARLANCE_EXPORT bool DonneAFlexionsPrivees(CategorieFR categorie);
LIBPARLANCE_EXPORT bool DonneAFlexionsPrivees(CategorieEN categorie);
LIBPARLANCE_EXPORT bool DonneAFlexionsPrivees(CategorieML categorie);
// The word being edited as the service exchanges it; no value (with a journal
// line) for a language or category without a counterpart.
LIBPARLANCE_EXPORT std::optional<DetailMot> DonneDetailMot(StTrace const &trace,
                                                           CtrlDicoPerso::MotModifiableDicoPerso const &mot,
                                                           FonctionJournal journal);

} // namespace dicoperso
