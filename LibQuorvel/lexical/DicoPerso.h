#pragma once

// The personal-data services for front ends other than the main program: the
// user's word dictionaries and alert-rule lists created, renamed, deactivated,
// deleted and listed, their words and rules added, edited and removed through
// plain records, imported, exported and received as Base64, with the records
// of what changed so that the host can tell its sessions (MajDicoPerso).
//
// Every function runs on the caller's thread under the personal context's
// service mutex, with a lexical interface of the library's pool where one is
// needed; a function that writes the context's personal data also holds the
// sessions' lock around the write. No engine object crosses this interface.
// Failures are results (no value, false, an empty vector, a code); the lines
// of the library log start with "DicoPerso: " and the trace's prefix.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <variant>
#include <vector>

#include <boost/uuid/uuid.hpp>

#include "LibQuorvel/ExportQuorvel.h"
#include "LibQuorvel/lexical/DonneesBase64.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/personal/AlertePerso.h"
#include "libparlance/personal/DelegueDonneesInfosPersonnelles.h"
#include "libparlance/personal/ValeursDicoPerso.h"
#include "libparlance/persodicts/ServicesDicoPerso.h"

class ContextePerso;
class StTrace;

namespace nbk {
class FluxEntree;
class FluxSortie;
} // namespace nbk

namespace dicoperso {

// The library's one error callback for the engine's dicoperso functions: an
// ERROR line "DicoPerso: ", the trace's prefix, then the text.
LIBQUORVEL_EXPORT FonctionJournal const &JournalErreursDicoPerso();

// ---- Change records ----

// 0 valid, 5 the trigger word is gone, 6 the correction word is gone, -1 any
// other problem of the rule.
enum EtatAlerte : int32_t { kAlerteValide = 0, kDeclencheurIndisponible = 5, kCorrectionIndisponible = 6,
                            kAlerteAutreProbleme = -1 };

// What alert-rule operations changed, for the host to analyse again.
struct LIBQUORVEL_EXPORT ChangementsAlertes {
    std::map<nbk::ChaineN, EtatAlerte> etatsParAlerte;
    std::map<nbk::ChaineN, std::map<nbk::ChaineN, std::vector<EtatAlerte>>> etatsAlertesParDico;
    std::set<nbk::ChaineN> textesDeclencheurs;
    std::set<UniChaine> fragmentsDeclencheurs;
};

// The delegate a caller hands to word and dictionary operations: the engine
// tells it which words changed; it keeps their alert messages, the new states
// of the rules that use them and their written forms. It refers to the
// context, which must outlive it.
class LIBQUORVEL_EXPORT DicoPersoDelegueMots : public DelegueDonneesInfosPersonnelles {
public:
    explicit DicoPersoDelegueMots(ContextePerso &contexte) : contexte(&contexte) {}
    DicoPersoDelegueMots(DicoPersoDelegueMots const &) = default;
    DicoPersoDelegueMots &operator=(DicoPersoDelegueMots const &) = default;
    ~DicoPersoDelegueMots() override;

    void DicoAEteEnregistray(nbk::ChaineN const &idDico) const override;
    void EtatsMotDicoOntChange(nbk::ChaineN const &idDico, nbk::ListeC<uint32_t> const &mots) override;
    void EtatsMotDicoOntChange(nbk::ChaineN const &idDico, nbk::ListeC<nbk::ChaineN> const &ids) override;
    void MotsModifiay(nbk::ChaineN const &idDico, nbk::ListeC<uint32_t> const &mots) override;
    void MotsSupprimay(nbk::ChaineN const &idDico, nbk::ListeC<uint32_t> const &mots) override;

    ContextePerso &DonneContextePerso() { return *contexte; }
    ContextePerso const &DonneContextePerso() const { return *contexte; }
    std::map<nbk::ChaineN, std::map<uint32_t, UniChaine>> const &DonneEtatsMotDicoPersoOntChange() const
    {
        return etatsMotsParDico;
    }
    std::map<nbk::ChaineN, std::map<nbk::ChaineN, std::vector<EtatAlerte>>> const &
    DonneEtatsAlertesUtilisantMotsModifiays() const
    {
        return etatsAlertesUtilisantMotsModifiays;
    }
    // The written forms of the changed words (true), or the controller's own
    // record of changed strings (false).
    std::vector<nbk::ChaineN> DonneChainesGraphiesModifiees(bool duDelegue) const;

private:
    ContextePerso *contexte;
    std::map<nbk::ChaineN, std::map<uint32_t, UniChaine>> etatsMotsParDico;
    std::map<nbk::ChaineN, std::map<nbk::ChaineN, std::vector<EtatAlerte>>> etatsAlertesUtilisantMotsModifiays;
    std::set<nbk::ChaineN> graphiesModifiees;
};

// Several received or deleted dictionaries' changes merged into one summary.
struct LIBQUORVEL_EXPORT AccumulateurChangements {
    std::map<nbk::ChaineN, std::map<nbk::ChaineN, std::vector<EtatAlerte>>> etatsAlertesParDico;
    // A dictionary or list went: every text is to be analysed again.
    bool toutAChange = false;
    std::set<nbk::ChaineN> textes;
    std::set<UniChaine> fragments;

    void AccumulePourAjoutDicoRecu(eTypeDico type, DicoPersoDelegueMots const *delegue,
                                   ChangementsAlertes const *changements);
    void AccumulePourSuppressionDico(eTypeDico type, DicoPersoDelegueMots const *delegue);

private:
    void AccumuleEtatsAlertesParId(eTypeDico type, DicoPersoDelegueMots const *delegue,
                                   ChangementsAlertes const *changements);
};

// ---- Dictionaries and lists ----

LIBQUORVEL_EXPORT std::optional<nbk::ChaineN> Creer(StTrace const &trace, ContextePerso &contexte,
                                                    UniChaine const &nom, eTypeDico type);
LIBQUORVEL_EXPORT std::optional<eTypeDico> Supprimer(StTrace const &trace, ContextePerso &contexte,
                                                     nbk::ChaineN const &idDico, eMasqueTypeDico masque,
                                                     DicoPersoDelegueMots *delegue);
LIBQUORVEL_EXPORT std::optional<eTypeDico> Oublier(ContextePerso &contexte, nbk::ChaineN const &idDico,
                                                   eMasqueTypeDico masque, DicoPersoDelegueMots *delegue);
LIBQUORVEL_EXPORT std::optional<eTypeDico> Renommer(ContextePerso &contexte, nbk::ChaineN const &idDico,
                                                    UniChaine const &nom, eMasqueTypeDico masque);
LIBQUORVEL_EXPORT std::optional<eTypeDico> Desactiver(ContextePerso &contexte, nbk::ChaineN const &idDico,
                                                      eMasqueTypeDico masque);
LIBQUORVEL_EXPORT std::optional<eTypeDico> Reactiver(ContextePerso &contexte, nbk::ChaineN const &idDico,
                                                     eMasqueTypeDico masque);
// Word dictionaries first, in the controller's order, then lists; counts for
// the language mask (2 French, 4 English, 6 both).
LIBQUORVEL_EXPORT std::vector<Dico> DonneListeDicos(ContextePerso const &contexte, eMasqueTypeDico masque,
                                                    std::set<nbk::ChaineN> const *filtre, unsigned int langues);
LIBQUORVEL_EXPORT std::optional<UniChaine> DonneNomDico(ContextePerso const &contexte, nbk::ChaineN const &idDico,
                                                        eMasqueTypeDico masque);
// 0 for ".atq", 1 for ".aprs" (any case); nothing otherwise.
LIBQUORVEL_EXPORT std::optional<eTypeDico> DonneTypeDicoPourNomFichier(UniChemin const &chemin);

// The identifier stored in a dictionary file (0) or rule-list file (1),
// read without opening it in the personal data.
LIBQUORVEL_EXPORT std::optional<nbk::ChaineN> LisIdentificateurDicoPerso(ContextePerso const &contexte,
                                                                         std::filesystem::path const &chemin,
                                                                         eTypeDico type);
// The same on a stream; an unreadable word dictionary is logged.
LIBQUORVEL_EXPORT std::optional<nbk::ChaineN> LisIdentificateurDicoPerso(StTrace const &trace,
                                                                         ContextePerso const &contexte,
                                                                         std::shared_ptr<nbk::FluxEntree> entree,
                                                                         eTypeDico type);
// The rule lists outside the selection whose rules use words of the word
// dictionaries in it; the identifiers of neither kind go to nonTrouves.
LIBQUORVEL_EXPORT std::vector<nbk::ChaineN>
DonneIdDicosDependantsHorsSelection(ContextePerso const &contexte, std::vector<nbk::ChaineN> const &selection,
                                    std::vector<nbk::ChaineN> *nonTrouves);

// ---- Words ----

enum eFormatFichier : int32_t { kFormatDefaut = 0, kFormatTexte = 1, kFormatXML = 2, kFormatListeAlertes = 3 };

// One line of a dictionary's word list.
struct LIBQUORVEL_EXPORT MotDico {
    uint32_t identificateur = 0;
    nbk::ChaineN forme;
    std::variant<CategorieFR, CategorieEN, CategorieML> categorie;
    UniChaine messageAlerte;
    UniChaine categorieAbregee;
    UniChaine categorieLongue;
    bool estModifiay = false;
};

// The inflected forms the engine makes of a form in a category (none for a
// category that keeps them to itself or is not supported).
LIBQUORVEL_EXPORT std::vector<Flexion>
DonneFlexions(StTrace const &trace, ContextePerso const &contexte,
              std::variant<CategorieFR, CategorieEN, CategorieML> const &categorie, UniChaine const &forme,
              std::optional<std::vector<uint32_t>> const &attributs);
LIBQUORVEL_EXPORT std::optional<unsigned int> AjouterMot(StTrace const &trace, ContextePerso &contexte,
                                                         nbk::ChaineN const &idDico, DetailMot const &detail,
                                                         DLocale locale, DicoPersoDelegueMots *delegue);
LIBQUORVEL_EXPORT bool ModifierMot(StTrace const &trace, ContextePerso &contexte, nbk::ChaineN const &idDico,
                                   unsigned int const &noMot, DetailMot const &detail, DLocale locale,
                                   DicoPersoDelegueMots *delegue);
LIBQUORVEL_EXPORT bool SupprimerMot(StTrace const &trace, ContextePerso &contexte, nbk::ChaineN const &idDico,
                                    unsigned int const &noMot, DLocale locale, DicoPersoDelegueMots *delegue);
LIBQUORVEL_EXPORT std::optional<unsigned int> DupliquerMot(StTrace const &trace, ContextePerso &contexte,
                                                           nbk::ChaineN const &idDico, unsigned int const &noMot,
                                                           DLocale locale, DicoPersoDelegueMots *delegue);
// The word's number in the destination; the rules that used it are pointed at
// it there and recorded by list. A word that cannot leave its source is not
// left in both.
LIBQUORVEL_EXPORT std::optional<unsigned int>
DeplacerMot(StTrace const &trace, ContextePerso &contexte, nbk::ChaineN const &source, nbk::ChaineN const &destination,
            unsigned int const &noMot, DLocale locale, std::map<nbk::ChaineN, std::set<nbk::ChaineN>> &alertesModifiees,
            DicoPersoDelegueMots *delegue);
LIBQUORVEL_EXPORT std::optional<DetailMot> DonneDetailMot(StTrace const &trace, ContextePerso const &contexte,
                                                          nbk::ChaineN const &idDico, unsigned int const &noMot);
LIBQUORVEL_EXPORT std::vector<MotDico> DonneListeMots(StTrace const &trace, ContextePerso const &contexte,
                                                      nbk::ChaineN const &idDico, DLocale locale,
                                                      std::set<unsigned int> const *filtre);

// ---- Alert rules ----

// One line of a list's rules.
struct LIBQUORVEL_EXPORT Alerte {
    nbk::ChaineN identificateur;
    // 0 French, 1 English, 2 both.
    int32_t langue = 2;
    DesignationMot declencheur;
    DesignationMot correction;
    EtatAlerte etat = kAlerteValide;
    std::vector<EtatAlerte> etats;
    eTypeAlerte type{};
    bool estModifiay = false;
    std::set<nbk::ChaineN> dicosDependants;
};

LIBQUORVEL_EXPORT std::optional<std::vector<Alerte>> DonneListeAlertes(ContextePerso const &contexte,
                                                                       nbk::ChaineN const &idListe, DLocale locale,
                                                                       std::set<nbk::ChaineN> const *garder);
LIBQUORVEL_EXPORT std::optional<DetailAlerte> DonneDetailAlerte(StTrace const &trace, ContextePerso const &contexte,
                                                                nbk::ChaineN const &idListe,
                                                                nbk::ChaineN const &idAlerte);
LIBQUORVEL_EXPORT std::optional<nbk::ChaineN> AjouterAlerte(ContextePerso &contexte, nbk::ChaineN const &idListe,
                                                            DetailAlerte const &detail, DLocale locale,
                                                            ChangementsAlertes *changements,
                                                            std::set<nbk::ChaineN> *dicosDependants);
// A failed write of the list leaves the rule as it was, in memory and on disk.
LIBQUORVEL_EXPORT bool ModifierAlerte(ContextePerso &contexte, nbk::ChaineN const &idListe,
                                      nbk::ChaineN const &idAlerte, DetailAlerte const &detail, DLocale locale,
                                      ChangementsAlertes *changements, std::set<nbk::ChaineN> *dicosDependants);
LIBQUORVEL_EXPORT std::optional<nbk::ChaineN> DupliquerAlerte(ContextePerso &contexte, nbk::ChaineN const &idListe,
                                                              nbk::ChaineN const &idAlerte, DLocale locale,
                                                              ChangementsAlertes *changements);
LIBQUORVEL_EXPORT std::optional<nbk::ChaineN> DeplacerAlerte(StTrace const &trace, ContextePerso &contexte,
                                                             nbk::ChaineN const &source,
                                                             nbk::ChaineN const &destination,
                                                             nbk::ChaineN const &idAlerte, DLocale locale);
// One inflection a rule on the word may select: its engine number, its label
// and its written forms.
struct LIBQUORVEL_EXPORT FlexionAlertePossible {
    uint16_t noFlexion = 0;
    UniChaine libelle;
    std::vector<nbk::ChaineN> graphies;
};

// The titles to offer for a rule of a language (0 French, 1 English): the
// engine's own without its catch-all one, then those the user's rules use.
struct LIBQUORVEL_EXPORT TitresAlerteSuggeres {
    int32_t langue = 0;
    std::vector<UniChaine> titresFixes;
    std::vector<UniChaine> titresUtilisateur;
};

// The inflections of the word a fragment names, in the engine's order; no
// value when the fragment names no word.
LIBQUORVEL_EXPORT std::optional<std::vector<FlexionAlertePossible>>
DonneFlexionsAlertePossibles(ContextePerso const &contexte, UniChaine const &fragment, VariantesChoisies const &variantes);
LIBQUORVEL_EXPORT std::optional<std::vector<nbk::ChaineN>> DonneVariantesAlertePossibles(ContextePerso const &contexte,
                                                                                        UniChaine const &fragment);
LIBQUORVEL_EXPORT TitresAlerteSuggeres DonneTitresAlerteSuggeresPourLangue(ContextePerso const &contexte, int32_t langue);
// French (0) and English (1).
LIBQUORVEL_EXPORT std::map<int32_t, TitresAlerteSuggeres>
DonneTitresAlerteSuggeresToutesLangues(ContextePerso const &contexte);

// The service's rule kinds and case handlings to the engine's and back: kinds
// 1 to 3 and case 1 keep their number, anything else is 0.
LIBQUORVEL_EXPORT eTypeAlertePerso DonneTypeAlertePerso(eTypeAlerte type);
LIBQUORVEL_EXPORT eTypeAlerte DonneTypeAlerte(eTypeAlertePerso type);
LIBQUORVEL_EXPORT eTypeCasseAlertePerso DonneTypeCasseAlertePerso(eTypeCasseAlerte casse);
LIBQUORVEL_EXPORT eTypeCasseAlerte DonneTypeCasseAlerte(eTypeCasseAlertePerso casse);
LIBQUORVEL_EXPORT bool SupprimerAlerte(ContextePerso &contexte, nbk::ChaineN const &idListe,
                                       nbk::ChaineN const &idAlerte, DLocale locale, ChangementsAlertes *changements);

// ---- Import and export ----

LIBQUORVEL_EXPORT std::pair<std::optional<eTypeDico>, ResultatImportation>
Importe(ContextePerso &contexte, nbk::ChaineN const &idDestination, std::shared_ptr<nbk::FluxEntree> source,
        DLocale locale, std::optional<uint64_t> const &limite, DicoPersoDelegueMots *delegue,
        ChangementsAlertes *changements, eMasqueTypeDico masque);
LIBQUORVEL_EXPORT std::optional<InfoExportation> Exporte(StTrace const &trace, ContextePerso const &contexte,
                                                         nbk::ChaineN const &idDico, eFormatFichier format,
                                                         std::shared_ptr<nbk::FluxSortie> sortie, UniChaine &erreur,
                                                         DLocale locale, eMasqueTypeDico masque);

// ---- Received dictionaries ----

// When the received identifier already names a local one: 0 replace it when
// the user does not own it, else report it; 1 always report it; 2 add anyway.
enum StrategieDoublonDico : int32_t { kRemplacerSiNonProprietaire = 0, kSignalerDoublon = 1, kToujoursAjouter = 2 };

LIBQUORVEL_EXPORT ReponseAjoutDico AjouteDicoAvecDonneesBase64(StTrace const &trace, ContextePerso &contexte,
                                                               UniChaine const &base64, eTypeDico type,
                                                               StrategieDoublonDico strategie,
                                                               std::optional<uint64_t> const &limite,
                                                               DicoPersoDelegueMots *delegue,
                                                               ChangementsAlertes *changements);
LIBQUORVEL_EXPORT ReponseAjoutDico AjouteDicoRecuDuClient(StTrace const &trace, ContextePerso &contexte,
                                                          UniChemin const &nomFichier, UniChaine const &base64,
                                                          std::optional<uint64_t> const &limite,
                                                          DicoPersoDelegueMots *delegue,
                                                          ChangementsAlertes *changements);


// The sharing that comes with a dictionary received from the online account.
struct LIBQUORVEL_EXPORT PartageRecu {
    // The document's identifier on the online service, and its name.
    UniChaine guid;
    UniChaine nom;
    int32_t version = 0;
    bool estProprietaire = false;
    bool estPartageay = false;
    bool estImposay = false;
    bool estAbonnementPublic = false;
    std::optional<UniChaine> nomUtilisateur;
};

// A dictionary pushed by the online account outside the pull (strategy 0, no
// limit), stored with its information and sharing; its identifier.
LIBQUORVEL_EXPORT std::optional<nbk::ChaineN>
AjouteDicoRecuHorsPull(StTrace const &trace, ContextePerso &contexte, eTypeDico type, UniChaine const &base64,
                       std::optional<InfoDico> const &info, PartageRecu const &partage, DicoPersoDelegueMots *delegue,
                       ChangementsAlertes *changements);
LIBQUORVEL_EXPORT void AjouteInfoPartageDicoRecuHorsPull(StTrace const &trace, ContextePerso &contexte,
                                                         eTypeDico type, nbk::ChaineN const &idDico,
                                                         PartageRecu const &partage);
// Each adjustment not applied before, in order; those applied now (or with
// nothing left to apply). A failed one is logged, skipped and not recorded.
LIBQUORVEL_EXPORT std::vector<boost::uuids::uuid>
AppliqueAjustementsDicos(StTrace const &trace, ContextePerso &contexte, std::set<AjustementDicos> const &ajustements,
                         std::vector<nbk::ChaineN> &dicosMots, std::vector<nbk::ChaineN> &listes);
LIBQUORVEL_EXPORT bool ReagisAResiliationAbonnementPublic(ContextePerso &contexte, eTypeDico type,
                                                          nbk::ChaineN const &idDico, bool supprimer,
                                                          DicoPersoDelegueMots *delegue);
LIBQUORVEL_EXPORT std::vector<nbk::ChaineN>
ReagisAResiliationAbonnementsPublicsParGuidsNuvaris(StTrace const &trace, ContextePerso &contexte,
                                                    std::vector<UniChaine> const &guids,
                                                    std::vector<nbk::ChaineN> &dicosMots,
                                                    std::vector<nbk::ChaineN> &listes,
                                                    AccumulateurChangements &accumulateur);
LIBQUORVEL_EXPORT bool ReagisATransfertDico(StTrace const &trace, ContextePerso &contexte, eTypeDico type,
                                            nbk::ChaineN const &idDico, bool supprimer,
                                            UniChaine const &nomUtilisateur, DicoPersoDelegueMots *delegue);

} // namespace dicoperso
