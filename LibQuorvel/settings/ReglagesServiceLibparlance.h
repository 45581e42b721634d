#pragma once

// The settings service of LibQuorvel: everything about a user's linguistic
// settings and ignored words that a client of the library (the program, a
// connector, a page through the simple corrector) asks in one call. It applies
// settings to a personal context (the process's base settings, predefined sets,
// advised values, explicit value lists), computes differences and compact
// deltas of settings, converts value lists to and from preference documents and
// their Base64 text, and keeps the user's ignored words in memory and in files
// that two devices exchange and merge.
//
// Only static operations: no object of the class is ever made. The service
// owns one text, the base linguistic settings of the process, captured once by
// the first Initialisation (under std::call_once) and fixed afterwards. The
// personal context of every operation belongs to the caller, who uses it from
// one thread at a time; an operation leaves it in the state it computed (a
// caller that wants its own settings back applies them again).
//
// Failures: an operation that can fail takes a trace scope first, writes each
// failure as one glog line (error level; warning for tolerated anomalies) made
// of the trace's message prefix and a fixed French text, and answers false or
// an empty optional. Nothing is thrown out of the service.
//
// Ignored-word files are read whole into memory (at most kTailleMaxFichierMotsIgnores
// bytes; a larger file, a directory or a special file is refused) and written
// through a temporary file renamed over the target when complete, so a failed
// write leaves the previous file as it was (a symbolic link is followed).

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <boost/uuid/uuid.hpp>

#include "LibQuorvel/ExportQuorvel.h"
#include "LibQuorvel/settings/ValeursReglages.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/types/Correction.h"
// Dictionary folders, loading and merging
#include <filesystem>
#include <memory>
#include <set>
#include "libparlance/personal/ValeursDicoPerso.h"

class ContextePerso;
class Filtre;
class PrefsJson;
class Reglage;
class StTrace;
enum class eLangue : int32_t;
enum IdPanneauReglages : int32_t;
enum eTypeAccesReglages : uint32_t;
namespace dicoperso {
enum eTypeDico : int32_t;
struct AjustementDicos;
struct InfoPartageDico;
} // namespace dicoperso

class LIBQUORVEL_EXPORT ReglagesServiceLibparlance {
public:
    // The state of one personal dictionary or alert list as the service records
    // it: its identifier and one flag (false until the service sets it). A plain
    // value: copies and moves carry both members.
    struct EtatDicoPerso {
        nbk::ChaineN identifiant;
        bool actif = false;

        bool operator==(EtatDicoPerso const &) const = default;
        // By identifier alone: the flag takes no part in ordering or look-up.
        bool operator<(EtatDicoPerso const &autre) const { return identifiant < autre.identifiant; }
    };

    // The two layouts of an ignored-word file; the names appear in the log texts.
    // Any other value reads and writes nothing.
    enum FormatFichierMotsIgnores : int32_t {
        BinairePreQ11 = 0, // version 1, a 64-bit count, then the fragments (serialiser strings)
        JSONQ11 = 1,       // {"version": "1.0", "motsTus": [{"fragment": ...}, ...]}
    };

    // How AjoutePrefsJson treats a key present in both documents.
    enum StrategieFusionPrefsJson : int32_t {
        kFusionRemplace = 0,      // the source's value replaces the target's
        kFusionGardeExistants = 1 // the target keeps its value; only absent keys are copied
    };

    // The largest ignored-word file read: far above any real list (a fragment
    // takes a few dozen bytes), small enough to be held in memory.
    static constexpr uint64_t kTailleMaxFichierMotsIgnores = 64ull * 1024 * 1024;

    ReglagesServiceLibparlance() = delete;
    ReglagesServiceLibparlance(ReglagesServiceLibparlance const &) = delete;
    ReglagesServiceLibparlance &operator=(ReglagesServiceLibparlance const &) = delete;

    // ---- Base settings and application ----

    // Captures the base settings from this context the first time it is called in
    // the process (the engine's settings for the service, serialised), then resets
    // the context to them. Later calls do nothing at all, not even reset their
    // context. Must end before another thread applies settings.
    static void Initialisation(ContextePerso &contexte);
    // Resets the context to the base settings: the linguistic settings from the
    // base text (left as they are while no base was captured), the prism settings
    // to their defaults.
    static void AppliqueReglagesLinguistiques(ContextePerso &contexte);
    // Resets, then applies the predefined set (1 advised values, 2 informal, 3
    // careful, 4 maximal, 5 minimal sensitivity; any other value nothing more).
    static void AppliqueReglagesLinguistiques(ContextePerso &contexte, eReglagesPredefinis reglages);
    // Resets, loads the preferences when given and not empty, applies the list,
    // then (when every value was taken) the advised values over the whole tree
    // and the list once more, so that explicit values win. Each refused value is
    // logged; false when one was refused, in which case the values that could be
    // applied stay and the advised values are not applied.
    static bool AppliqueReglagesLinguistiques(StTrace const &trace, ContextePerso &contexte,
                                              ValeursReglages const &valeurs, PrefsJson *prefs);
    // The setting of that key in the context's linguistic settings (both key
    // maps); null when none.
    static Reglage *DonneReglage(ContextePerso &contexte, UniChaine const &cle);
    // The prism filter of that unique identifier; null when none.
    static Filtre const *DonneFiltre(UniChaine const &identifiant);
    // The values of the settings the anonymiser must see, in the catalogue's
    // order; the selector is the catalogue's mask of languages.
    static ValeursReglages DonneReglagesPourAnonymiseur(ContextePerso const &contexte, unsigned int selecteur);

    // ---- Differences, web-edition deltas, synchronised split ----

    // Base settings, the engine's defaults for the service, the list, then the
    // advised values of the languages of the mask (2 French, 4 English; both:
    // the whole tree once); the values of every setting of the access mask.
    static std::optional<ValeursReglages>
    AppliqueEtDonneReglagesLinguistiquesInitiauxPersonnalises(StTrace const &trace, ContextePerso &contexte,
                                                              ValeursReglages const &valeurs,
                                                              unsigned int masqueLangues, eTypeAccesReglages acces);
    // The list applied, then the predefined set: the new values of the settings
    // the set changed (engaged and empty when it changed nothing).
    static std::optional<ValeursReglages>
    AppliqueReglagesLinguistiquesPredefinisEtDonneDifference(StTrace const &trace, ContextePerso &contexte,
                                                             ValeursReglages const &valeurs,
                                                             eReglagesPredefinis reglages);
    // The same with the advised values of one panel of one language.
    static std::optional<ValeursReglages>
    AppliqueReglagesLinguistiquesValeursConseilleesEtDonneDifference(StTrace const &trace, ContextePerso &contexte,
                                                                     ValeursReglages const &valeurs,
                                                                     IdPanneauReglages panneau, eLangue langue);
    // The web-edition delta of a complete list: the personalisation settings
    // first, then every value that differs from what the advised values derive
    // from them.
    static std::optional<ValeursReglages> AppliqueReglagesLinguistiquesEtDonneDeltaQW(StTrace const &trace,
                                                                                      ContextePerso &contexte,
                                                                                      ValeursReglages const &valeurs);
    // (pairs of settings that travel with the account, every other pair), both in
    // input order; a key that names no setting goes to the second list.
    static std::pair<ValeursReglages, ValeursReglages> SepareEnReglagesSynchroEtNonSynchro(ContextePerso &contexte,
                                                                                          ValeursReglages const &valeurs);
    // The synchronised pairs, then the others whose key they lack; a key in both
    // keeps the synchronised pair and logs one line.
    static ValeursReglages CombineReglagesSynchroEtNonSynchro(StTrace const &trace, ValeursReglages const &synchro,
                                                              ValeursReglages const &nonSynchro);

    // ---- Preference documents and Base64 text ----

    // A new document over a new shared buffer (not written to it yet): the
    // values (a later key replaces an earlier one) and the attributes.
    static PrefsJson DonnePrefsJson(ValeursReglages const &valeurs, AttributsReglages const &attributs);
    // The document's preferences and attributes in key order, typed by their JSON
    // values (a list of pairs comes back as its flat list of strings).
    static void RemplisReglagesEtAttributsAvecPrefsJsonPourTestsSeulement(PrefsJson const &document,
                                                                          ValeursReglages &valeurs,
                                                                          AttributsReglages &attributs);
    // The document that a Base64 text holds; none when the text is not valid
    // Base64 or its bytes are not a preference document (not UTF-8 JSON, nested
    // deeper than 512 levels, members of unexpected types). The trace form logs
    // the refusal.
    static std::optional<PrefsJson> DonnePrefsJsonPourChaineBase64(UniChaine const &texte);
    static std::optional<PrefsJson> DonnePrefsJsonPourChaineBase64(StTrace const &trace, UniChaine const &texte);
    // Writes the document into its buffer and gives the Base64 text of the
    // buffer; none for a document without a buffer or that cannot be written.
    static std::optional<UniChaine> DonneChaineBase64PourPrefsJsonAvecTampon(PrefsJson &document);
    // Copies the source's preferences and attributes into the target.
    static void AjoutePrefsJson(PrefsJson &cible, PrefsJson const &source, StrategieFusionPrefsJson strategie);

    // ---- Ignored words of the personal context ----

    // Each fragment looked up through a pooled lexical interface, the words
    // added to the profile; the words the profile reports as added (none when
    // the profile answers false). A fragment that names no word adds nothing.
    static std::vector<correcteur::analyse::MotIgnore> AjouteMotsIgnores(ContextePerso &contexte,
                                                                         std::vector<UniChaine> const &fragments);
    // The words whose primary key is one of the keys, removed and returned (none
    // when the profile answers that nothing changed).
    static std::vector<correcteur::analyse::MotIgnore> SupprimeMotsIgnores(ContextePerso &contexte,
                                                                           std::vector<UniChaine> const &cles);
    static std::vector<correcteur::analyse::MotIgnore> DonneMotsIgnores(ContextePerso const &contexte);
    // Unloads every ignored word from memory; no file is touched.
    static void DechargeMotsIgnores(ContextePerso &contexte);
    static bool SontMotsIgnoresDecharges(ContextePerso const &contexte);

    // ---- Ignored-word files ----

    // Loads the file's words into the profile. A file that cannot be read whole
    // (missing, damaged, of another version, too large, holding a fragment that
    // is not UTF-8 or that the engine cannot decode) leaves the profile as it was.
    static bool InitialiseMotsIgnores(StTrace const &trace, ContextePerso &contexte, UniChemin const &chemin,
                                      FormatFichierMotsIgnores format);
    static bool EnregistreMotsIgnores(StTrace const &trace, ContextePerso const &contexte, UniChemin const &chemin,
                                      std::vector<UniChaine> const &fragments, FormatFichierMotsIgnores format);
    // The profile's current words; in JSON, over the previous file's document
    // (its other members kept) when one of the same format is given.
    static bool EnregistreMotsIgnores(StTrace const &trace, ContextePerso const &contexte, UniChemin const &chemin,
                                      FormatFichierMotsIgnores format, std::optional<UniChemin> const &precedent,
                                      FormatFichierMotsIgnores formatPrecedent);
    // Reads the source and writes its fragments in the destination's format
    // (also an empty list when ecrireMemeSiVide); the profile is emptied after.
    static bool ConvertitMotsIgnores(StTrace const &trace, ContextePerso &contexte, UniChemin const &source,
                                     FormatFichierMotsIgnores formatSource, UniChemin const &destination,
                                     FormatFichierMotsIgnores formatDestination, bool ecrireMemeSiVide);
    // Whether the two files hold different multisets of fragments (a missing
    // file holds none); none when one cannot be read.
    static std::optional<bool> SontMotsIgnoresDifferents(StTrace const &trace, ContextePerso const &contexte,
                                                         UniChemin const &premier, FormatFichierMotsIgnores formatPremier,
                                                         UniChemin const &second, FormatFichierMotsIgnores formatSecond);
    // Three-way merge: right's words, less those left removed from parent, then
    // those left added. A missing left or right file while parent holds words
    // stands for parent (unchanged), never for "every word deleted". Written to
    // the binary output, then the JSON output, when given; the profile is
    // emptied after.
    static bool FusionneMotsIgnores(StTrace const &trace, ContextePerso &contexte, UniChemin const &parent,
                                    FormatFichierMotsIgnores formatParent, UniChemin const &gauche,
                                    FormatFichierMotsIgnores formatGauche, UniChemin const &droite,
                                    FormatFichierMotsIgnores formatDroite,
                                    std::optional<UniChemin> const &sortieBinaire,
                                    std::optional<UniChemin> const &sortieJSON, bool forcer);
    // Union of two JSON files (nothing deleted); a single existing one is copied.
    static bool FusionneMotsIgnoresSansSuppressionJSONQ11(StTrace const &trace, ContextePerso &contexte,
                                                          UniChemin const &premier, UniChemin const &second,
                                                          UniChemin const &sortie);

private:
    static void MetsValeursInterfacesReglagesDeBase(ContextePerso &contexte);
    static bool RecupereFragmentsMotsIgnores(StTrace const &trace, ContextePerso const &contexte,
                                             UniChemin const &chemin, std::vector<UniChaine> &fragments,
                                             FormatFichierMotsIgnores format, bool *existe);

    // The JSON text of the base linguistic settings; empty until Initialisation.
    static UniChaine reglagesDeBaseEnJSON;

    // Dictionary states and sharing
public:
    // Which personal dictionaries of one kind (0 words, 1 alert-rule lists) are
    // active, kept in a small binary state file beside the dictionary folder:
    // version 1 (32 bits), the count (64 bits), then per dictionary its
    // identifier (UTF-8, ended by a zero byte) and one flag byte, little-endian.
    // A missing file means every dictionary keeps its default state, active.
    // An identifier is a file name of the dictionary folder: it must be valid
    // UTF-8, not empty, "." nor "..", hold no "/", "\\" nor zero, and appear once;
    // a file that breaks these rules, ends early or announces more entries than
    // it holds does not read. Files are written whole or not at all.
    using EtatsDicosPersos = std::vector<EtatDicoPerso>;
    using InfosPartageDicos = std::map<dicoperso::eTypeDico, std::map<nbk::ChaineN, dicoperso::InfoPartageDico>>;
    using AjustementsDicos = std::map<boost::uuids::uuid, dicoperso::AjustementDicos>;

    // The states of the context's loaded dictionaries of the kind, written.
    static bool EnregistreEtatsDicosPersos(StTrace const &trace, ContextePerso const &contexte,
                                           std::filesystem::path const &chemin, dicoperso::eTypeDico type);
    // The states in list order; refused, writing nothing, when an identifier
    // cannot name a file or appears twice.
    static bool EnregistreEtatsDicosPersos(StTrace const &trace, std::filesystem::path const &chemin,
                                           EtatsDicosPersos const &etats);
    // Deactivates the just-loaded dictionaries that the file lists as inactive
    // (it never activates one). A missing file applies nothing and answers
    // true; a file that does not read applies nothing and answers false; a
    // listed inactive dictionary that is not loaded, or already inactive, is
    // logged and makes the answer false, the other states still applied.
    static bool InitialiseEtatsDicosPersos(StTrace const &trace, ContextePerso &contexte,
                                           std::filesystem::path const &chemin, dicoperso::eTypeDico type);
    // The source's states (none without a source or when it is missing) less the
    // removed ones, then the added identifiers, active, written to the
    // destination (which may be the source). An added identifier that the source
    // lists already moves to the end as active; one added twice is added once.
    static bool ModifieEtatsDicosPersos(StTrace const &trace, std::optional<std::filesystem::path> const &source,
                                        std::filesystem::path const &destination,
                                        std::vector<nbk::ChaineN> const &ajouts,
                                        std::set<nbk::ChaineN> const &retraits);
    // Three-way merge of state files (a missing one holds no state) for the
    // merged dictionaries, in their order: the side whose flag changed from the
    // parent wins; without a parent entry, sides that disagree give active (one
    // warning); a dictionary that neither side lists fails the merge, nothing
    // written. An identifier listed twice is taken once.
    static bool FusionneEtatsDicosPersos(StTrace const &trace, std::vector<nbk::ChaineN> const &identifiants,
                                         std::filesystem::path const &parent, std::filesystem::path const &gauche,
                                         std::filesystem::path const &droite, std::filesystem::path const &resultat);

    // Three-way merge of the sharing information of one kind into sortie, for
    // the merged identifiers and those that either side marks as included,
    // deleted or deleted locally. One side alone wins; with both, the right
    // when named in droiteGagne, else the side that changed from the parent,
    // else the larger version when both compare versions, else by ownership
    // (right unless only the right side is owned). Entries already in sortie
    // stay. Always true.
    static bool FusionneInfoPartageDicos(std::vector<nbk::ChaineN> const &identifiants, InfosPartageDicos const &parent,
                                         InfosPartageDicos const &gauche, InfosPartageDicos const &droite,
                                         InfosPartageDicos &sortie, dicoperso::eTypeDico type,
                                         std::set<nbk::ChaineN> const *droiteGagne);
    // The union of both sides' adjustments of the kind into sortie: what sortie
    // holds, then the left's, then the right's win on a shared identity; an
    // unequal duplicate is logged and dropped. Always true.
    static bool FusionneAjustementsDicos(StTrace const &trace, AjustementsDicos const &gauche,
                                         AjustementsDicos const &droite, AjustementsDicos &sortie,
                                         dicoperso::eTypeDico type);

private:
    static EtatsDicosPersos DonneEtatsDicosPersos(ContextePerso const &contexte, dicoperso::eTypeDico type);
    // Appends the file's states to the list, all or none; true when the file
    // is missing or read whole.
    static bool RecupereEtatsDicosPersos(StTrace const &trace, std::filesystem::path const &chemin,
                                         EtatsDicosPersos &etats);

    // Dictionary folders, loading and merging
    //
    // A dictionary folder holds the dictionaries of one kind, one regular file
    // per dictionary named exactly by its identifier (no extension), holding
    // the dictionary's stored form as the engine writes it. An identifier that
    // could not be a single file name (empty, ".", "..", holding "/", "\\" or
    // NUL, not convertible to UTF-8, or starting like the service's temporary
    // files) is refused and never becomes part of a path. Only regular files
    // are dictionaries: subfolders, sockets, the service's temporary files and
    // symbolic links that leave the folder are skipped with a warning line.
    // Every file the service writes goes through a temporary file in the same
    // folder, flushed to disk and renamed over the target, so a failed write
    // leaves the previous file whole; copies into a merge's result folder never
    // replace a file that is already there.
public:
    // One change to push: the file in the current folder for additions and
    // modifications, in the reference folder for removals.
    enum class eChangementDico : int32_t { Ajout = 0, Suppression = 1, Modification = 2 };
    struct LIBQUORVEL_EXPORT DiffDicoPerso {
        eChangementDico changement = eChangementDico::Ajout;
        std::filesystem::path fichier;
        dicoperso::eTypeDico typeDico = dicoperso::TypeDicoMots;

        bool operator==(DiffDicoPerso const &) const = default;
    };

    // Writes the buffer behind each info's output stream to the file named by
    // its identifier, in list order; stops at the first failure (false), the
    // files written before it staying written.
    static bool EnregistreFluxDicosPersos(StTrace const &trace, std::filesystem::path const &dossier,
                                          std::vector<rdico::InfoFluxDicoPerso> const &infos);
    // The Base64 text of the buffer behind the info's output stream; none
    // without an output stream (or one that is not a memory buffer).
    static std::optional<UniChaine> DonneChaineBase64PourFluxDicoPerso(rdico::InfoFluxDicoPerso const &info);
    // The display name stored in a dictionary of that kind; none when empty,
    // unreadable, or for another kind.
    static std::optional<UniChaine> LisNomDicoPerso(ContextePerso const &contexte,
                                                    std::shared_ptr<nbk::FluxEntree> const &entree,
                                                    dicoperso::eTypeDico type);
    static std::optional<UniChaine> LisNomDicoPerso(ContextePerso const &contexte,
                                                    std::filesystem::path const &chemin, dicoperso::eTypeDico type);

    // Adds every dictionary of the folder to the context, in listing order;
    // stops at the first one the engine refuses (those before it stay loaded).
    // The engine's modification mark is cleared in every case.
    static bool InitialiseDicosPersosMots(StTrace const &trace, ContextePerso &contexte,
                                          std::filesystem::path const &dossier);
    static bool InitialiseDicosPersosAlertes(StTrace const &trace, ContextePerso &contexte,
                                             std::filesystem::path const &dossier);
    // Writes the open dictionaries named in the list (sorted in place) to the
    // folder; the open identifiers that were not in it, or none on a failure.
    static std::optional<std::vector<nbk::ChaineN>>
    EnregistreDicosPersosMotsModifies(StTrace const &trace, ContextePerso &contexte,
                                      std::filesystem::path const &dossier, std::vector<nbk::ChaineN> &identifiants);
    static std::optional<std::vector<nbk::ChaineN>>
    EnregistreDicosPersosAlertesModifies(StTrace const &trace, ContextePerso &contexte,
                                         std::filesystem::path const &dossier,
                                         std::vector<nbk::ChaineN> &identifiants);
    // Closes the dictionaries of the masked kinds and drops their side
    // information; false when a word dictionary could not be closed.
    static bool DechargeDicosPersos(StTrace const &trace, ContextePerso &contexte, uint32_t masque);
    static bool SontDicosPersosDecharges(StTrace const &trace, ContextePerso const &contexte, uint32_t masque);

    // Three-way merge of the parent, left and right folders into the result
    // folder (which must exist; nothing in it is replaced): whole files where
    // one side changed a dictionary, the engine's merge where both did. The
    // identifiers placed in the result folder; none on failure. A missing left
    // or right folder while the parent holds dictionaries stands for the
    // parent (nothing changed on that side).
    static std::optional<std::vector<nbk::ChaineN>>
    FusionneDicosPersos(StTrace const &trace, ContextePerso const &contexte, std::filesystem::path const &parent,
                        std::filesystem::path const &gauche, std::filesystem::path const &droite,
                        std::filesystem::path const &resultat, dicoperso::eTypeDico type,
                        std::set<nbk::ChaineN> const *exclus);

    // The changes from the reference folder to the current one: additions,
    // then removals, then modifications, each in name order.
    static std::optional<std::vector<DiffDicoPerso>>
    DonneDiffDicosPersos(StTrace const &trace, ContextePerso const &contexte, std::filesystem::path const &reference,
                         std::filesystem::path const &courant, dicoperso::TableInfosDicos const &infosReference,
                         dicoperso::TableInfosDicos const &infosCourantes, dicoperso::eTypeDico type,
                         std::set<nbk::ChaineN> const *reprises, std::set<nbk::ChaineN> const *suspendus,
                         std::set<nbk::ChaineN> const *exclus, std::set<nbk::ChaineN> const *ajoutsEnModifications,
                         bool journal);
    // The changes of a first synchronisation: every dictionary of the folder
    // is an addition, in listing order.
    static std::optional<std::vector<DiffDicoPerso>>
    DonneDiffInitialDicosPersos(StTrace const &trace, ContextePerso const &contexte,
                                std::filesystem::path const &dossier, dicoperso::eTypeDico type,
                                std::set<nbk::ChaineN> const *exclus,
                                std::set<nbk::ChaineN> const *ajoutsEnModifications, bool journal);

private:
    static bool RecupereFichiersDicosPersos(StTrace const &trace, ContextePerso const &contexte,
                                            std::filesystem::path const &dossier,
                                            std::vector<std::filesystem::path> &fichiers,
                                            std::set<nbk::ChaineN> const *exclus,
                                            std::vector<std::filesystem::path> *fichiersExclus);
    // The stream pair of the dictionary file of that name; none when there is
    // no such dictionary file or it cannot be opened (with a log line then).
    static std::optional<rdico::FluxDicoPerso> RecupereFluxDicoPerso(StTrace const &trace,
                                                                     std::filesystem::path const &dossier,
                                                                     std::string const &nom);
    static bool RecupereFluxDicosPersos(StTrace const &trace, ContextePerso const &contexte,
                                        std::filesystem::path const &dossier,
                                        std::vector<rdico::FluxDicoPerso> &flux, uint32_t masque);
    static bool IdentifieDicosSupprimesEtModifies(StTrace const &trace,
                                                  std::vector<std::filesystem::path> const &candidats,
                                                  std::filesystem::path const &dossierA,
                                                  std::filesystem::path const &dossierB,
                                                  std::vector<std::filesystem::path> &modifies);
};
