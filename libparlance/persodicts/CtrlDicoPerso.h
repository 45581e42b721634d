#pragma once

// The personal-dictionary controller of a personal context: the list of the
// personal dictionaries to open and their opening at start, the open
// dictionaries and glossaries, the lexical interface through which their words
// are found, and the record of what changed since the changes were last
// forgotten (which the corrector asks to decide what to analyse again).
//
// One per personal context, built with it and used on the thread that owns it;
// no lock.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/personal/DicoPrefUtilisateur.h"
#include "libparlance/personal/InfoDocPersonnelModifie.h"
#include "libparlance/types/FluxDicoPerso.h"

class ContextePerso;
class DelegueDonneesInfosPersonnelles;
class InterfaceRovavo;
class InterfaceRovavo_MotResultat;
class ResultatImportationDicoPerso;
class UniChaine;
class UniChemin;

namespace nbk {
class FluxEntree;
class FluxSortie;
class TamponMemoire;
} // namespace nbk

namespace rdico {
class CreationInfoFormeCanoniqueDicoPerso;
class GestionnaireRechercheDico;
class RechercheDicoGlossaire;
class RechercheDicoPerso;
class RechercheDicoPersoDelegue;
struct FluxDicoPerso;
struct InfoFluxDicoPerso;
} // namespace rdico

class StOperationEnBlocSurMotsAbs;

class IdMot;
enum class eLangue : int32_t;

namespace rdico {
class InfoFormeCanoniqueDicoPerso;
class ListeAttributsDicoPerso;
class MotPourAjoutDuCorrecteur;
} // namespace rdico

class LIBPARLANCE_EXPORT CtrlDicoPerso : public InfoDocPersonnelModifie {
public:
    // The words it hands out (CtrlDicoPersoMots.h).
    class MotDicoPerso;
    class MotModifiableDicoPerso;
    class FormeFlechieDicoPerso;

    // Keeps the context, which outlives the controller. No lexical interface
    // until the context gives one (MetsInterfaceRovavo).
    explicit CtrlDicoPerso(ContextePerso &contexte);
    CtrlDicoPerso(CtrlDicoPerso const &) = delete;
    CtrlDicoPerso &operator=(CtrlDicoPerso const &) = delete;
    ~CtrlDicoPerso() override;

    // Appends to the documents to load the personal dictionaries of the
    // preferences' list (alert-rule lists left out), then the network
    // dictionaries that list does not name.
    virtual void InitialiseListeDocumentsACharger();
    // Opens every document to load and every glossary of the preferences whose
    // file exists. One that cannot be opened is skipped and the others open;
    // message receives one line per document that failed (a network
    // dictionary not yet created excepted) and the answer is false then. Ends
    // by setting the permission to add words. Never rewrites a file it cannot
    // write: a read-only record, an unwritable file or the read-only opening
    // opens the store read-only, without recovery.
    virtual bool OuvreDictionnairesPersonnels(UniChaine &message);
    // The records of a serialised list that name personal dictionaries.
    std::vector<DicoPrefUtilisateur> DonneListeDicos(UniChaine const &serialise) const;
    // The default dictionary: with creer, the file at the path opened, or a new
    // one made there (in the folder under a random name); without, the open
    // dictionary of that path or the file opened.
    bool OuvreDicoPersoDefaut(nbk::ChaineN &identifiant, UniChaine &message, UniChemin const &chemin,
                              UniChaine const &nom, bool creer);
    // "Mes mots", localised.
    UniChaine DonneNomDicoDefaut() const;
    // Documents are then opened read only.
    virtual void MetsOuvertureEnLectureSeule(bool lectureSeule) { ouvertureEnLectureSeule = lectureSeule; }
    void MetsOuvertureDicosPersoEnLectureSeule(bool lectureSeule) { MetsOuvertureEnLectureSeule(lectureSeule); }
    bool DonneOuvertureEnLectureSeule() const { return ouvertureEnLectureSeule; }

    std::vector<DicoPrefUtilisateur> DonneListeDocumentsACharger() const { return documentsACharger; }
    void MetsListeDocumentsACharger(std::vector<DicoPrefUtilisateur> documents)
    {
        documentsACharger = std::move(documents);
    }

    // The lexical interface, lent; null before the context gives one.
    InterfaceRovavo *PreteInterfaceRovavo() const { return interfaceRovavo.get(); }
    // Replaces the lexical interface; the previous one is destroyed.
    void MetsInterfaceRovavo(std::unique_ptr<InterfaceRovavo> nouvelle);

    ContextePerso &DonneContextePerso() const { return contexte; }

    // ---- Changes ----
    bool EstModifie() const override
    {
        return !etatsDicosModifies.empty() || !motsModifies.empty() || !chainesModifiees.empty();
    }
    bool ModificationParApplicationExterne() const override { return false; }
    // True for every sentence once a dictionary joined the analysis; else for a
    // sentence with a word of a modified entry or of a dictionary that left the
    // analysis, or holding a modified form as a whole word (letter case aside).
    bool PhraseDoitEtreReanalysee(std::set<InfoMot const *> const &mots, UniChaine const &texte) const override;
    void OublieModifications() override
    {
        etatsDicosModifies.clear();
        motsModifies.clear();
        chainesModifiees.clear();
        motsSimplesModifies.clear();
        chainesComposeesModifiees.clear();
    }
    // Records a change of one dictionary's state: a dictionary that left the
    // analysis and joins it again (or the reverse) leaves no record; a repeated
    // change keeps the first.
    void MetsEtatDico(nbk::ChaineN const &identifiant, eTypeChangementEtatDicoPerso etat);

    // A stamp of the state of the personal dictionaries, unique in the process:
    // each controller starts with a new one and every change takes another, so a
    // result computed under other personal dictionaries (another state, another
    // context) never carries the same stamp. Any thread may read it.
    uint64_t DonneEtatDicos() const { return etatDicos.load(std::memory_order_acquire); }
    // The dictionaries' words changed (an entry added, edited or removed, a
    // dictionary opened or closed): a new stamp. Recording a change of state
    // does it too.
    void SignaleChangementDicos();

    // The name attribute read from the header of the personal dictionary file
    // at chemin (nothing else is read, nothing written); empty when no file
    // exists there or its header cannot be read.
    static UniChaine DonneAttributNom(ContextePerso const &contexte, UniChemin const &chemin);

    // ---- Change records and the host's delegate ----
    // The written forms changed since the changes were last forgotten.
    std::set<nbk::ChaineN> const &PreteChainesModifiees() const { return chainesModifiees; }
    // The host's delegate, told of saves, word states, modified and removed
    // words of every open dictionary; null for none. Not owned.
    DelegueDonneesInfosPersonnelles *Delegue() const;
    void MetsDelegue(DelegueDonneesInfosPersonnelles *delegue);
    // Holds back the saves and word-state reports of the open dictionary of
    // that identifier until the guard is destroyed, which saves once and
    // reports. An empty guard for an identifier that names no open dictionary.
    std::unique_ptr<StOperationEnBlocSurMotsAbs> DonneStOperationEnBlocSurMots(nbk::ChaineN const &identifiant);

    // ---- Open dictionaries ----
    // The controller owns every open personal dictionary and glossary, in the
    // order they were opened, each registered with the context's search manager
    // while it is open. Look-ups by identifier take the first one opened, the
    // personal dictionaries before the glossaries.

    // The identifier that names no dictionary (empty).
    static nbk::ChaineN DonneIdentDicoInvalide() { return nbk::ChaineN(); }
    // Empties the list, then the identifiers of the open dictionaries, then
    // those of the glossaries.
    void ListeDicosPersosOuverts(nbk::ListeC<nbk::ChaineN> &liste) const;
    // The identifier and streams of every open personal dictionary
    // (glossaries left out), in the order they were opened; the streams are
    // shared with the store.
    std::vector<rdico::InfoFluxDicoPerso> InfosFluxDicosPersosOuverts() const;
    // Whether a dictionary or glossary of that identifier is open; when it is,
    // message (when given) says that it is already loaded.
    bool DicoPersoEstOuvert(nbk::ChaineN const &identifiant, UniChaine *message = nullptr) const;
    // Whether the file at that path is open (separators aside, letter case
    // counting), with its identifier and the same message.
    bool DicoPersoEstOuvert(UniChemin const &chemin, nbk::ChaineN *identifiant) const;
    bool DicoPersoEstOuvert(UniChemin const &chemin, nbk::ChaineN *identifiant, UniChaine *message) const;
    // The path of the open dictionary or glossary, else of the first document
    // to load of that identifier; the empty path otherwise.
    UniChemin CheminPourIdentDico(nbk::ChaineN const &identifiant) const;
    // Opens the dictionary file at the path (rebuilt from its archive when it
    // is missing or damaged and adding words is permitted) and makes it join
    // the open set; identifiant receives its identifier, or that of the open
    // copy. False with the message when the file is missing, already open,
    // another copy of the same dictionary is open, or it cannot be read.
    bool AjouteDicoPersoExistant(UniChemin const &chemin, nbk::ChaineN *identifiant, UniChaine *message);
    bool AjouteDicoPersoExistant(UniChemin const &chemin, nbk::ChaineN *identifiant)
    {
        return AjouteDicoPersoExistant(chemin, identifiant, nullptr);
    }
    // The same on streams; with nouvelIdent the dictionary joins as a copy
    // under a newly drawn identifier, even when its own is open.
    bool AjouteDicoPersoExistant(rdico::FluxDicoPerso const &flux, nbk::ChaineN *identifiant, UniChaine *message,
                                 bool nouvelIdent);
    // A file of the earlier dictionary format: at least 56 bytes, and the
    // little-endian word at offset 8 is 0x10001, 0x20001 or 0x30001.
    static bool SembleEtreDicoPersoPreQ8(UniChemin const &chemin);
    // A file that starts with the glossary head.
    static bool EstFichierGlossaire(UniChemin const &chemin);
    // The identifier in the header of the file at that path; empty when it
    // cannot be read.
    nbk::ChaineN IdentDicoPourChemin(UniChemin const &chemin) const;
    // The same from the binary stream of a dictionary; the second argument is
    // not read.
    nbk::ChaineN IdentDicoPourFlux(rdico::FluxDicoPerso const &flux, nbk::ChaineN *inutilise = nullptr) const;
    // A file name made from the identifier of the dictionary at that path (a
    // new UUID when it has none): its 32 hexadecimal digits and ".atq".
    UniChemin DonneNomFichierAleatoire(UniChemin const &chemin) const;
    // The same from an identifier; an empty one receives a new UUID.
    static UniChemin DonneNomFichierAleatoire(nbk::ChaineN &identifiant);
    // "<name> - <company>" of an open glossary; empty otherwise.
    UniChaine DonneNomAffichableGlossaire(nbk::ChaineN const &identifiant) const;
    // The preference record of an open dictionary or glossary: path, name,
    // identifier, active and first display as they are now.
    DicoPrefUtilisateur DonneObjPref(nbk::ChaineN const &identifiant, bool estReseau) const;

    // Creation formats: with the XML archive beside the file, or without.
    enum eFormatCreationDico : int32_t { CreationSansArchive = 0, CreationAvecArchive = 1 };
    // A new dictionary at the path, or in the folder under a random name; it
    // joins the open set (no state change, no record to load). False with the
    // message when the path is open, a file is there, or the store refuses.
    bool AjouteNouveauDicoPerso(UniChemin const &chemin, UniChaine const &nom, nbk::ChaineN *identifiant,
                                UniChaine *message, bool enregistrer, eFormatCreationDico format);
    bool AjouteNouveauDicoPerso(rdico::FluxDicoPerso const &flux, UniChaine const &nom, nbk::ChaineN *identifiant,
                                UniChaine *message);
    // A new empty dictionary file (with its archive) left closed on disk; only
    // when the preferences permit creating dictionaries.
    bool CreeDicoPersoVide(UniChemin const &chemin, UniChaine const &nom, UniChaine &message);
    // An empty dictionary on the destination streams with the identity of the
    // one on the source streams.
    bool CreeCopieVideDicoPerso(rdico::FluxDicoPerso const &source, rdico::FluxDicoPerso const &destination) const;
    // A file of the earlier format converted by the French module to the
    // destination; whether a file is there afterwards.
    bool ConvertisDico(UniChemin const &source, UniChemin const &destination) const;
    // Closes that dictionary or glossary and opens the documents to load again.
    void RechargerLeDicoPerso(nbk::ChaineN const &identifiant);
    // Every entry of the open dictionary checked again and saved anew; false
    // for an identifier that names no open dictionary.
    bool ReconstruireDico(nbk::ChaineN const &identifiant, UniChaine *message);
    // Closes the dictionary or glossary of that identifier (unregistered, then
    // deleted), removing its files too when asked (to the trash; a file the
    // trash cannot take is kept and the user told), and drops it from the
    // documents to load. False when none is open.
    bool SupprimeDico(nbk::ChaineN const &identifiant, bool detruitFichiers);
    // Closes everything still open, unregistered first, files kept. The
    // destructor does it; an owner whose search manager dies before the
    // controller calls it first.
    void FermeTousLesDicos();

    // ---- Attributes ----
    enum typInfoAttribut : int32_t {
        AttributActif = 0,
        AttributLectureSeule = 1,
        AttributEstGlossaire = 2,
        AttributEstDicoPerso = 3,
        AttributPremierAffichage = 4,
        AttributAlerteMotsModifies = 5,
    };
    enum typInfoChaineAttribut : int32_t { AttributNom = 0, AttributCompagnie = 1 };
    enum typInfoNombreAttribut : int32_t { AttributNombreDeMots = 0 };
    bool AInfoAttributDicoPerso(nbk::ChaineN const &identifiant, typInfoAttribut attribut) const;
    // True when something changed.
    bool MetsInfoAttributDicoPerso(nbk::ChaineN const &identifiant, typInfoAttribut attribut, bool valeur);
    // The first of active, read-only, glossary that holds; a personal
    // dictionary otherwise.
    typInfoAttribut DonneInfoAttributDicoPerso(nbk::ChaineN const &identifiant) const;
    // The null string for an identifier that is not open.
    UniChaine AttributChainePourDicoPerso(nbk::ChaineN const &identifiant, typInfoChaineAttribut attribut) const;
    // Of a file: read from the open dictionary when it is open, else from the
    // file opened and closed again by a controller of its own.
    UniChaine AttributChainePourDicoPerso(UniChemin const &chemin, typInfoChaineAttribut attribut) const;
    // Only for an open personal dictionary; saves unless sansEnregistrer.
    bool MetsAttributChainePourDicoPerso(nbk::ChaineN const &identifiant, typInfoChaineAttribut attribut,
                                         UniChaine const &valeur, bool sansEnregistrer);
    int64_t AttributNombrePourDicoPerso(nbk::ChaineN const &identifiant, typInfoNombreAttribut attribut) const;
    // The open dictionary's count of changes of its words and their states
    // (RechercheDicoPerso::DonneGenerationMots); 0 when it is not open.
    uint64_t DonneGenerationMotsDicoPerso(nbk::ChaineN const &identifiant) const;
    // The name in the header of the dictionary on that stream, without opening it.
    static UniChaine DonneAttributNom(ContextePerso const &contexte, std::shared_ptr<nbk::FluxEntree> const &entree);

    // ---- New identifiers ----
    // Gives the open dictionary identifiant a new identifier (the one given, or
    // drawn), written to its file; the rules of the listed alert-rule lists
    // whose trigger or correction is one of its words follow the words under
    // the new identifier, and those lists are saved (listed in enregistrees).
    // The new identifier; identifiant itself when it names no open dictionary
    // or the file could not be written. The third argument is not used.
    nbk::ChaineN ModifierUUID(nbk::ChaineN const &identifiant, std::vector<nbk::ChaineN> listesAlertes,
                              nbk::ChaineN &inutilise, std::optional<nbk::ChaineN> const &nouvelIdent = std::nullopt,
                              std::vector<nbk::ChaineN> *enregistrees = nullptr);
    // A new identifier written into the dictionary file at the path, which is
    // not opened here; false with the store's message.
    bool ModifierUUID(UniChemin const &chemin, nbk::ChaineN &message) const;

    // ---- Import, export and merge ----
    // The open personal dictionary of that identifier, lent; null when none is open.
    rdico::RechercheDicoPerso *DicoPersoOuvert(nbk::ChaineN const &identifiant) const;
    // What the scratch dictionaries of the merges build their entries with (by
    // default the factory of the loaded language modules).
    std::shared_ptr<rdico::CreationInfoFormeCanoniqueDicoPerso> DonneCreationDicoPerso() const;
    void MetsCreationDicoPerso(std::shared_ptr<rdico::CreationInfoFormeCanoniqueDicoPerso> creation);

    // Export formats: XML, anything else tab-separated text.
    enum eFormatExportation : int32_t { ExportationTabulee = 0, ExportationXML = 1 };
    // Every word of the open dictionary of that identifier, in UTF-8; to a path,
    // as XML when it ends in ".xml", else as tab-separated text. False with the
    // message (when given) on failure, and for a dictionary that is not open.
    bool FaisExportationDicoPerso(nbk::FluxSortie &sortie, eFormatExportation format,
                                  nbk::ChaineN const &identifiant, UniChaine *message = nullptr) const;
    bool FaisExportationDicoPerso(UniChemin const &chemin, nbk::ChaineN const &identifiant,
                                  UniChaine *message = nullptr) const;
    // Imports a file or stream into the open dictionary of that identifier, its
    // content and encoding guessed; with exactly one language module loaded,
    // words of unknown language take that module's. A dictionary that is not
    // open gives a report refusing the document.
    ResultatImportationDicoPerso FaisImportationFichier(UniChemin const &chemin, nbk::ChaineN const &identifiant);
    ResultatImportationDicoPerso FaisImportationFlux(nbk::FluxEntree &entree, nbk::ChaineN const &identifiant);
    // The three-way merge of a dictionary's common ancestor and two versions
    // (left preferred), each opened (and recovered when it must be) in a
    // scratch dictionary, into the result streams. False, with the message,
    // when a version cannot be opened (nothing is written then) or the result
    // cannot be saved.
    bool Merge(rdico::FluxDicoPerso const &parent, rdico::FluxDicoPerso const &gauche,
               rdico::FluxDicoPerso const &droite, rdico::FluxDicoPerso const &resultat,
               nbk::ChaineN *message = nullptr) const;
    // The same on two files and the bytes of the right version (the
    // synchronisation service's copy), into the result path and its archive. A
    // parent that cannot be opened is an empty copy of the left version, so
    // that a first merge adds the words of both sides.
    bool Merge(UniChemin const &parent, UniChemin const &gauche, nbk::TamponMemoire const &droite,
               UniChemin const &resultat, nbk::ChaineN *message = nullptr) const;

    // ---- Words (CtrlDicoPersoMots.h) ----
    // The stored word; the empty word when its dictionary is not open or
    // holds no such word.
    MotDicoPerso DonneMot(nbk::ChaineN const &identDico, unsigned int identMot) const;
    std::optional<MotDicoPerso> DonneMotSiExiste(nbk::ChaineN const &identDico, unsigned int identMot) const;
    // An editable copy of the stored word; a word of no dictionary, language
    // number 1, when there is none.
    MotModifiableDicoPerso DonneMotModifiable(nbk::ChaineN const &identDico, unsigned int identMot) const;
    std::optional<MotModifiableDicoPerso> DonneMotModifiableSiExiste(nbk::ChaineN const &identDico,
                                                                      unsigned int identMot) const;
    // An editable copy of the stored word to be edited in that definition
    // language; a word of no dictionary, language number 0, when its
    // dictionary is not open or holds no such word.
    MotModifiableDicoPerso DonneMotModifiableAvecLangue(unsigned int identMot, nbk::ChaineN const &identDico,
                                                        eLangue langue);
    // The word result of the word as the dictionary-search manager finds it
    // (owned by the caller); null when the manager does not find it or there
    // is no lexical interface.
    std::unique_ptr<InterfaceRovavo_MotResultat> DonneMotResultatPourMot(MotModifiableDicoPerso const &mot) const;
    std::unique_ptr<InterfaceRovavo_MotResultat> DonneMotResultatPourMot(unsigned int identMot,
                                                                         nbk::ChaineN const &identDico) const;
    // A copy of the attributes the store gives the word's entry; empty when
    // its dictionary is not open.
    rdico::ListeAttributsDicoPerso AttributsPourMot(MotModifiableDicoPerso const &mot) const;
    // The words of every open dictionary, or of one; the word identifiers of one.
    void DonneListeMotsDicoPerso(nbk::ListeC<MotDicoPerso> &liste) const;
    void DonneListeMotsDicoPerso(nbk::ListeC<MotDicoPerso> &liste, nbk::ChaineN const &identDico) const;
    void DonneListeMotsDicoPerso(nbk::ListeC<unsigned int> &liste, nbk::ChaineN const &identDico) const;
    uint64_t DonneTailleListeMotsDicoPerso(nbk::ChaineN const &identDico) const;
    // A new word of that dictionary with the form (the store's new entry); of
    // no dictionary, without the form, when the dictionary is not open.
    MotModifiableDicoPerso NouveauMot(unsigned int langue, UniChaine const &forme, nbk::ChaineN const &identDico);
    // The corrector's proposals made words of that dictionary, with the
    // category and forms the language modules infer; a proposal whose entry
    // is not legal gives none. Empty when the dictionary is not open.
    nbk::ListeC<MotModifiableDicoPerso> NouveauxMots(nbk::ListeC<rdico::MotPourAjoutDuCorrecteur> const &mots,
                                                     nbk::ChaineN const &identDico);
    // Whether the proposal would give a legal entry.
    bool PermetAjoutViaInfoMot(rdico::MotPourAjoutDuCorrecteur const &mot) const;
    // A copy under a new word identifier, saved in that dictionary (the
    // word's own when empty); none when the copy was not stored (the reason
    // in the message, as EnregistreMotModifiable gives it): a caller that
    // moves words must not take the source away for a copy that is nowhere.
    std::optional<MotModifiableDicoPerso> DupliqueMotModifiable(MotModifiableDicoPerso const &mot,
                                                                nbk::ChaineN const &identDico, UniChaine *message);
    // Saves or removes the word in its dictionary. False, with the message,
    // for an illegal word and for a dictionary that is read only; false with
    // the message untouched when its dictionary is not open.
    bool EnregistreMotModifiable(MotModifiableDicoPerso const &mot, UniChaine *message);
    bool SupprimeMotModifiable(MotModifiableDicoPerso const &mot, UniChaine *message);
    // Hands a changed stored form back to its store.
    void MetsAJourMotDicoPerso(MotDicoPerso &mot);
    // The first ambiguous form of the word (flag: the canonical form); the
    // null string when there is none or the dictionary is not open.
    nbk::ChaineN TrouveFormeAmbigue(MotModifiableDicoPerso const &mot, bool *canonique) const;
    static unsigned int DonneTraitNePasUtiliserPourAnalyse() { return 2; }
    // Labels and explanations of the word editor's controls, unlocalised:
    // the editor localises them.
    static ChaineLocalisable DonneLibelleDefinition();
    static ChaineLocalisable DonneLibelleFlexions();
    static ChaineLocalisable DonneLibelleSousSection();
    static ChaineLocalisable DonneLibelleTraductions();
    static ChaineLocalisable DonneExplicationControleCateg();
    static ChaineLocalisable DonneExplicationControleLangue();
    static UniChaine DonneDefGeneriqueAvecChaine(eLangue langue, UniChaine const &texte);
    static nbk::ListeC<unsigned int> const &DonneListeCategPourLangue(unsigned int langue);
    static nbk::ListeC<unsigned int> const &DonneListeLangues();

    // ---- Validation ----
    // True for a legal word (or one without an entry); else false with the
    // localised explanation.
    bool EstMotModifiableValide(MotModifiableDicoPerso const &mot, UniChaine *explication) const;
    // The message of the word's state; empty when there is nothing to say.
    UniChaine DonneMessagePourAlerte(MotModifiableDicoPerso const &mot) const;
    UniChaine DonneMessagePourAlerte(MotDicoPerso const &mot) const;

protected:
    // An open personal dictionary.
    struct _typInfoDicoPerso {
        bool lectureSeule = false;
        std::unique_ptr<rdico::RechercheDicoPerso> dico;
        bool premierAffichage = false;
        // Opened without the right to write (unwritable file, read-only
        // opening): the store stays read only whatever the attribute says.
        bool fichierProtege = false;
    };
    struct _typInfoGlossaire {
        std::unique_ptr<rdico::RechercheDicoGlossaire> glossaire;
    };
    bool EstIdentDicoPerso(nbk::ChaineN const &identifiant) const;
    bool EstIdentGlossaire(nbk::ChaineN const &identifiant) const;
    rdico::RechercheDicoPerso *RechercheDicoPersoPourNo(nbk::ChaineN const &identifiant) const;
    _typInfoDicoPerso *InfoDicoPersoPourNo(nbk::ChaineN const &identifiant);
    _typInfoDicoPerso const *InfoDicoPersoPourNo(nbk::ChaineN const &identifiant) const;
    rdico::RechercheDicoGlossaire *GlossairePourNo(nbk::ChaineN const &identifiant) const;
    // The path of the open dictionary or glossary with normalised separators;
    // the empty path otherwise.
    UniChemin CheminPourDicoPerso(nbk::ChaineN const &identifiant) const;
    // Appends an opened store to the open dictionaries and registers it.
    void _RejointOuverts(std::unique_ptr<rdico::RechercheDicoPerso> dico);
    // The store of an existing dictionary of the current format, opened and
    // joined; the message is the store's.
    bool AjouteDicoPersoExistantQ8(UniChemin const &chemin, nbk::ChaineN *identifiant, UniChaine *message);
    bool AjouteDicoPersoExistantQ8(rdico::FluxDicoPerso const &flux, nbk::ChaineN *identifiant, UniChaine *message,
                                   bool nouvelIdent);
    // The glossary at the path opened and joined; false with the message when
    // it cannot be read or one of its identifier is open (the open one kept).
    bool _AjouteGlossaire(UniChemin const &chemin, nbk::ChaineN *identifiant, UniChaine *message);
    // A store of this controller, with its entry factory and the bridge.
    std::unique_ptr<rdico::RechercheDicoPerso> _NouveauStore() const;
    // The bridge's report of modified words: the strings and entries recorded.
    void _EnregistreMotsModifies(nbk::ChaineN const &identDico, std::set<nbk::ChaineN> const &formes,
                                 std::vector<uint32_t> const &mots);
    friend class PontDelegueCtrlDicoPersoRechercheDicoPerso;

private:
    // While set, AjouteDicoPersoExistant opens stores read only and without
    // recovery (the opening at start sets it for records it must not write).
    bool ouvrirSansEcrire = false;
    ContextePerso &contexte;
    // The manager the open dictionaries are registered with.
    rdico::GestionnaireRechercheDico *gestionnaireInscrit = nullptr;
    std::vector<std::pair<nbk::ChaineN, _typInfoDicoPerso>> dicosOuverts;
    std::vector<std::pair<nbk::ChaineN, _typInfoGlossaire>> glossairesOuverts;
    bool ouvertureEnLectureSeule = false;
    std::vector<DicoPrefUtilisateur> documentsACharger;
    std::unique_ptr<InterfaceRovavo> interfaceRovavo;
    std::map<nbk::ChaineN, eTypeChangementEtatDicoPerso> etatsDicosModifies;
    std::set<nbk::ChaineN> chainesModifiees;
    // The same strings made for the re-analysis test, which runs on every
    // sentence: those without a word separator, in small letters, are found
    // by one pass over the sentence's words; the others are searched.
    std::unordered_set<std::u16string> motsSimplesModifies;
    std::vector<nbk::ChaineN> chainesComposeesModifiees;
    std::set<std::pair<nbk::ChaineN, uint32_t>> motsModifies;
    std::unique_ptr<rdico::RechercheDicoPersoDelegue> pont;
    DelegueDonneesInfosPersonnelles *delegueHote = nullptr;
    std::atomic<uint64_t> etatDicos;
    mutable std::shared_ptr<rdico::CreationInfoFormeCanoniqueDicoPerso> creationDicoPerso;
};
