#pragma once

// The logic of the personal dictionaries window: the user's dictionaries,
// glossaries and rule lists as rows in four sections, the selection of
// documents and of words, the one entry being edited, the window's commands
// and their enabled states, and the words other parts of the program send.
// One controller per window, created by the window once its lists exist and
// destroyed with it; it calls the window back and never owns it.
//
// While it lives, the controller is the engine's delegate for the words of
// personal dictionaries and rule lists; it removes itself when destroyed, so
// that a report after the window closed reaches nobody. GUI thread only,
// except the parallel build of word items, which only reads.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "Quorvel/personal-dictionaries-window/CstFenetreDicoPerso.h"
#include "Quorvel/personal-dictionaries-window/ItemsMots.h"
#include "Quorvel/personal-documents/DocumentPersonnel.h"
#include "Quorvel/personal-documents/LanguesDocuments.h"
#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"
#include "libguikit/composites/DDialogue.h"
#include "libparlance/personal/DelegueDonneesInfosPersonnelles.h"
#include "libparlance/personal/DicoPrefUtilisateur.h"

class ContextePerso;
class FenDicoPersoAbs;
class QWidget;
namespace nbk {
class FileOperations;
}
class AlertePerso;
class InterfaceRovavo;
class InterfaceRovavo_MotResultat;
class MotModifiable;
class MotModifiableDicoAlerte;
class MotModifiableDicoPerso;
class QComboBox;
class VueListeDicosAbs;
class VueListeMotsAbs;
namespace synchro {
class DocumentNuvaris;
}

namespace rdico {
class MotPourAjoutDuCorrecteur;
}

// The kind of the document of that identifier (1, 2), 0 when no manager
// holds it; of a document file, by its managed path, else its extension.
int DonneTypeDocument(nbk::ChaineN const &identifiant);
int DonneTypeDocumentPourChemin(UniChemin const &chemin);
// 2 gives 1, 4 gives 2, anything else 0.
int DonneLanguePourMasque(int masque);
// EstLangueDisponible and DonneMasqueLanguePreferee: LanguesDocuments.h.

class CtrlFenetreDicoPerso : public DelegueDonneesInfosPersonnelles {
public:
    using eAction = CstFenetreDicoPerso::eActionDicoPerso;
    static constexpr int kActionAccepterFlexionValeur = CstFenetreDicoPerso::kActionAccepterFlexion;
    using ItemMotPtr = std::shared_ptr<CstFenetreDicoPerso::ItemMot>;
    using ItemsMots = std::vector<ItemMotPtr>;
    using DocumentMots = std::shared_ptr<DocumentPersonnelMots>;

    // One row of the list of dictionaries: a loaded document, a registered
    // one whose file is gone, or the placeholder "Aucune donnée".
    class PriveItemDocPersonnel {
    public:
        PriveItemDocPersonnel();
        PriveItemDocPersonnel(DocumentPersonnelMots const &document);
        PriveItemDocPersonnel(DicoPrefUtilisateur const &record);
        virtual ~PriveItemDocPersonnel();

        virtual bool FichierExiste() const;
        // Reads the document again; -1 takes its own count.
        virtual void Actualise(int64_t nbMots);
        virtual bool EstGlossaire() const { return false; }
        virtual bool EstModifiable() const;
        virtual UniChaine DonneInfobulle() const;

        UniChaine DonneNom() const { return nom; }
        UniChaine DonneSection() const;
        uint8_t DonneRangSection() const;
        UniChaine DonneCleTri() const;
        // Section, then sort key, then identifier.
        static bool EstAvant(PriveItemDocPersonnel const &a, PriveItemDocPersonnel const &b);
        DocumentMots DonneDocument() const;
        bool EstPartagay() const;
        bool EstProprietaire() const;
        bool EstDansDossierNuvaris() const;
        bool EstImposay() const;
        bool EstAbonnementPublic() const;
        // Its file was not found and it is not in the cloud folder.
        bool EstInaccessible() const { return !fichierExiste && !EstDansDossierNuvaris(); }

        bool change = false;
        bool absent = false;
        bool actif = true;
        bool lectureSeule = false;
        bool donneesPropres = true;
        bool reseau = false;
        bool candidatDefaut = false;
        bool fichierExiste = true;
        int64_t nbMots = 0;
        nbk::ChaineN identifiant;
        UniChaine nom;
        bool activationModifiable = true;
        bool lectureSeuleSelonFichier = true;
        int type = 0;
    };
    class ItemDicoMots : public PriveItemDocPersonnel {
    public:
        using PriveItemDocPersonnel::PriveItemDocPersonnel;
    };
    class ItemDicoAlertePersonnelle : public PriveItemDocPersonnel {
    public:
        using PriveItemDocPersonnel::PriveItemDocPersonnel;
    };
    class ItemDicoPersoGlossaire : public ItemDicoMots {
    public:
        using ItemDicoMots::ItemDicoMots;
        bool FichierExiste() const override { return true; }
        void Actualise(int64_t nbMots) override;
        bool EstGlossaire() const override { return true; }
        bool EstModifiable() const override { return false; }
        UniChaine DonneInfobulle() const override { return UniChaine(); }
    };

    explicit CtrlFenetreDicoPerso(FenDicoPersoAbs *fenetre);
    CtrlFenetreDicoPerso(CtrlFenetreDicoPerso const &) = delete;
    CtrlFenetreDicoPerso &operator=(CtrlFenetreDicoPerso const &) = delete;
    ~CtrlFenetreDicoPerso() override;

    void MetsVues(VueListeDicosAbs *dicos, VueListeMotsAbs *mots)
    {
        vueDicos = dicos;
        vueMots = mots;
    }

    // ---- The engine's reports ----
    void EtatsMotDicoOntChange(nbk::ChaineN const &idDico, nbk::ListeC<nbk::ChaineN> const &ids) override;
    void EtatsMotDicoOntChange(nbk::ChaineN const &idDico, nbk::ListeC<uint32_t> const &mots) override;
    void DicoAEteEnregistray(nbk::ChaineN const &) const override {}
    void MotsModifiay(nbk::ChaineN const &idDico, nbk::ListeC<uint32_t> const &mots) override;
    void MotsSupprimay(nbk::ChaineN const &idDico, nbk::ListeC<uint32_t> const &mots) override;

    // ---- Items and selection ----
    void AppliqueEtatsItems();
    // The rows remade after a synchronisation pass changed the documents.
    // While the current entry has unsaved changes the rebuild, which saves
    // and replaces the entry, waits until that entry is saved or dropped.
    void ActualiseApresSynchro();
    void ConstruisItemsDocuments();
    nbk::ChaineN ReinitialiseListeDicos();
    void MetsDocumentsSelectionnes(std::vector<nbk::ChaineN> identifiants, bool force);
    std::vector<nbk::ChaineN> const &DonneDocumentsSelectionnes() const { return selection; }
    void RafraichisListeMots(bool force);
    PriveItemDocPersonnel *DonneItemDocument(nbk::ChaineN const &identifiant, bool actualise);
    std::vector<PriveItemDocPersonnel *> DonneItemsDocuments(bool actualise);
    ItemsMots DonneItemsMots(nbk::ChaineN const &identifiant) const;
    // The queue whose workers help build the word items (null: the program's
    // global queue); a measure chooses how many threads work.
    void MetsFileConstructionItems(nbk::FileOperations *file) { fileConstructionItems = file; }
    std::vector<uint32_t> DonneNumerosMotsSelectionnes() const;
    ItemsMots const &DonneMotsSelectionnes() const { return motsSelectionnes; }
    CstFenetreDicoPerso::ItemDicoPerso DonneItemDicoPerso(PriveItemDocPersonnel const &item) const;
    CstFenetreDicoPerso::ItemDicoPerso DonneItemDicoPersoPourIdentifiant(nbk::ChaineN const &identifiant);
    std::vector<CstFenetreDicoPerso::ItemDicoPerso> DonneItemsDicoPerso(bool trier);
    UniChaine DonneSectionItemDicoPerso(CstFenetreDicoPerso::ItemDicoPerso const &description);
    std::vector<DicoPrefUtilisateur> DonneDocumentsUtilisateur() const;
    std::vector<std::pair<UniChaine, nbk::ChaineN>> DonneDocumentsCibles(int type);
    int DonneTypeDocumentSelectionne();
    nbk::ChaineN DonneIdentifiantSelectionne() const;
    UniChaine DonneNomDocumentSelectionne();
    DocumentMots DonneDocumentMots(nbk::ChaineN const &identifiant) const;
    bool EstDocumentProtege(nbk::ChaineN const &identifiant) const;
    bool DocumentEstModifie(nbk::ChaineN const &identifiant) const;
    UniChaine DonneTexteComptes();
    UniChaine DonneLibelleTypeMot(int type);
    // The document's row, refreshed and sent to the list as modified.
    void ActualiseItemDocument(nbk::ChaineN const &identifiant);
    void DocumentAjoute(std::shared_ptr<DocumentPersonnel> const &document, UniChaine const &message, bool renommer);
    void MontreDictionnairePersonnel(UniChaine const &nom);
    // The items whose file was not found, outside the cloud folder, in list order.
    std::vector<PriveItemDocPersonnel *> DonneItemsInaccessibles();
    // The window opens on a word of the receiving dictionary; then the report
    // of the documents that failed to load.
    void OuvreSurMot(UniChaine const &texte);
    void RapporteDocumentsNonCharges();

    // ---- Languages ----
    void MetsFiltreLangue(int langue);
    int DonneFiltreLangue() const { return filtreLangue; }
    static std::vector<uint32_t> DonneLanguesDocuments(int type);
    // The language number (1, 2) a word's panel works in.
    int DonneLangueMot(MotModifiableDicoPerso const &mot) const;
    static UniChaine DonneNomLangue(uint32_t masque);
    bool PlusieursLanguesActives() const;
    // Fills the combo with the masks of the kind (6 only avecBilingue) and
    // says, through the two flags, why it should stay hidden.
    static void RemplisComboLangues(ContextePerso const &contexte, int type, QComboBox *combo, bool &unSeul,
                                    bool &incomplet, bool avecBilingue);
    // The online help page on the formats an import reads.
    static UniChaine DonneLienFormatsImportation();

    // ---- Window activity ----
    void TraiteActivationFenetre();
    void TraiteDesactivationFenetre();
    void FermeInfosDocument();
    bool PeutFermer();

    // ---- Actions ----
    void FaireAction(int action);
    UniChaine DonneLibelleAction(int action, bool court);
    UniChaine DonneInfobulleAction(int action);
    UniChaine DonneLibelleMenuAjout(int action);
    static UniChaine DonneLibelleBoutonAjout();
    UniChaine DonneLibelleAccepterFlexion() { return DonneLibelleAction(kActionAccepterFlexionValeur, false); }
    static UniChaine DonneIconeAction(int action);
    static UniChaine DonneIconeFiltreLangue(bool actif);
    static UniChaine DonneIconeMenuActions();
    static UniChaine DonneTitreFenetre();
    UniChaine DonneTitreInfosDocument();
    static UniChaine DonneTitreErreurImportation();
    static UniChaine DonneTitrePublicationsLibres();
    UniChaine DonneTitreAttribution();
    UniChaine DonneTitreOptionsPublication();
    static UniChaine DonneTitrePublicationsNonAttribuees();
    // The name of a cloud document from its data (Base64, strictly decoded)
    // and its cloud type: a dictionary's header name for 2, a rule list's
    // name for 4; empty for another type, or for data that does not decode
    // or does not read as a document of that type.
    static UniChaine DonneNomDocumentRecupere(ContextePerso &contexte, UniChaine const &donnees, int type);
    // The cloud service's failure, with its code (999 when it carries none),
    // as an error alert over the window.
    static void AfficheErreurService(QWidget *parent, int64_t code);
    // Action 30: the selected documents' public subscriptions end; on
    // success the items are built again, on a failure the service's error
    // shows and nothing is refreshed. A late answer after the window closed
    // does nothing.
    void ActionDesabonnerPublicationNonAttribuay();
    // A selected document is another account's publication the user follows.
    bool SelectionContientAbonnement() const;
    // Actions 20 and 21: each document of the list moved into the cloud
    // folder (actif) or out of it, then the list rebuilt with the documents'
    // active and read-only states kept and the given documents selected. A
    // document that could not be switched is named in one warning; the
    // others are switched all the same.
    void MetsSynchronisationDocuments(std::vector<nbk::ChaineN> const &identifiants, bool actif);
    // Action 21's question (by kinds and count of the selected documents,
    // its answer remembered), then the switch of the selection of that time.
    void DemandeDesactivationSynchronisation();
    // The notice shown, and waited for, when the single selected document
    // is a rule list: its rules rest on words of the dictionaries.
    void AvertisDependanceListeRegles(UniChaine const &explication);
    void AvertisPublicationListeRegles();
    // Whether actions 20 and 21 apply to the selection.
    bool SelectionSynchronisable(bool actif);
    // Action 26: the question about the first selected publication, then
    // the service asked to stop it. On success its changes waiting to be
    // published are forgotten and the list is built again; a failure shows
    // the service's error and refreshes nothing. An answer after the window
    // closed does nothing.
    void ActionArreterPublication();
    DAlerteInfo DonneInfoArretPublication();
    // The selected document is the user's own publication (action 26).
    bool SelectionEstPublicationPropre();
    // Actions 24 to 27 for the single selected document: publish (or manage
    // the publication), publish its changes, stop, hand over. All false
    // unless signed in to the cloud as an editor of shared documents.
    std::array<bool, 4> DonneEtatPublication();
    void MetsAJourActionsPublication();
    // Action 25: the selected publications' changes sent. On success their
    // changed entries are forgotten and the rows and words refreshed; a
    // failure shows the service's error and keeps the changes. The store of
    // changed entries always learns the outcome, even after the window closed.
    void ActionPublierDico();
    // After the publication dialog succeeded: the placeholder rule, the list
    // rebuilt, the actions computed again.
    void TraitePublicationReussie();
    // The placeholder row shows only while no row is the user's own
    // unshared document or a glossary.
    void AppliqueRegleSubstitut();
    // What the publication dialog asks of the single selected document.
    bool EstSelectionAbonnementPublic();
    bool EstSelectionPartagee();
    UniChaine DonneGuidSelectionne();
    // The hand-over's question on parent (the window when null); fini(false)
    // when cancelled or when the entry cannot be saved; confirmed, pending
    // changes are published first, then the publication is handed over.
    // fini runs on the GUI thread, once, unless the question is left open.
    void AfficheDialogueConfirmationAttribuerPublication(UniChaine const &nom, int numero, QWidget *parent,
                                                         std::function<void(bool)> fini);
    void AttribuerPublication(UniChaine const &guid, UniChaine const &nom, int numero, QWidget *parent,
                              std::function<void(bool)> fini);
    // The row of the local document that the cloud document stands for (the
    // same wrapper, else the same non-empty cloud identifier), its document
    // taking the cloud's modified and deleted flags; null when none or no
    // row. A document never sent has no identifier and matches only itself.
    PriveItemDocPersonnel *TrouveItemDocumentNuvaris(synchro::DocumentNuvaris const &document, bool actualise);
    PriveItemDocPersonnel *DonneItemDocumentNuvaris(synchro::DocumentNuvaris const &document, bool actualise)
    {
        return TrouveItemDocumentNuvaris(document, actualise);
    }
    void MetsAJourActions();
    void MetsAJourActionExporter();
    void MetsAJourActionSupprimerDocuments();
    bool SelectionContientAbsent();
    bool SelectionContientProtege();
    bool SelectionContientPartage();
    bool SelectionContientDonneesReseau();
    bool SelectionContientEtatActif(bool etat);
    bool SelectionContientGlossaire();
    bool SelectionActivationModifiable();

    // ---- Document commands ----
    void CreeDocument(int type);
    // Deactivating asks first when rules of other lists use words of the
    // selected dictionaries.
    void ActiveDocuments(bool actif);
    void MetsActifDocumentsSelectionnes(bool actif);
    // The selected document renamed; false and a refusal dialog for a name
    // that cannot be one.
    bool RenommeDocument(nbk::ChaineN const &identifiant, UniChaine const &nom);
    void ExporteDocument();
    void ImporteDansDocument();
    void ReconstruisDocument();
    void AfficheDansExplorateur();
    void AjouteFichiersDocuments(std::vector<UniChemin> const &fichiers);
    // Removes the selected documents, their files too when asked.
    void SupprimeDocumentsSelectionnes(bool avecFichiers);
    void DemandeSuppressionDocuments();
    // The deletion's second step, once the question about dependent rules (if
    // any) was answered yes: the cloud's question, or remove or delete.
    void DemandeSuppressionDicos(bool avecListes, bool lesDeux, std::size_t nombre);

    // ---- The current entry and the words ----
    MotModifiable *DonneMotCourant() const { return motCourant.get(); }
    bool AucunMotCourant() const { return !motCourant; }
    void MetsMotCourant(std::unique_ptr<MotModifiable> mot, bool actualiseDocument);
    void MetsMotsSelectionnes(ItemsMots items);
    // Drops the current entry without saving it and clears the word list's selection.
    void AbandonneMotCourant();
    bool EnregistreMotCourant(bool force, bool quitte);
    bool ValideMotCourant() { return EnregistreMotCourant(false, false); }
    void AjouteNouveauMot();
    nbk::ChaineN DonneDocumentCible(int type, bool offreCreation);
    bool PrepareDocumentCible(nbk::ChaineN &identifiant, int type, bool rienAAjouter, int mode);
    void AjouteMot(nbk::ChaineN const &identifiant, UniChaine const &texte);
    void AjouteMotsDuCorrecteur(nbk::ChaineN const &identifiant,
                                nbk::ListeC<rdico::MotPourAjoutDuCorrecteur> const &mots);
    void AfficheMotsAjoutes(std::vector<std::unique_ptr<MotModifiable>> mots, bool enregistre);
    // A new rule of the list triggered by a text in a language (1, 2), or by
    // a word of the dictionaries (owned here).
    void AjouteRegle(nbk::ChaineN const &identifiant, UniChaine const &texte, int langue);
    void AjouteRegleMotResultat(nbk::ChaineN const &identifiant, std::unique_ptr<InterfaceRovavo_MotResultat> mot);
    void AfficheMot(unsigned int numero, nbk::ChaineN const &identifiant, int langue);
    // ---- What other windows ask (the corrector, the command line) ----
    // The rule of that unique identifier in its list, shown as AfficheMot
    // does; nothing when the list or the rule is not there.
    void AfficheRegleParIdUnique(UniChaine const &regle, UniChaine const &liste);
    // The first entry of the kind (1 words, 2 rules), in item order, whose
    // form is the text (blanks at either end ignored) becomes the entry
    // being edited; false, and nothing changed, when no document holds one.
    bool AfficheEntreeParForme(UniChaine const &texte, int type);
    // A document file added to the user's documents: an existing file by
    // the manager of its own kind, an absent path as a new empty document of
    // the kind; a file already held is selected again. Silent empties the
    // managers' note.
    void AjouteFichierDocument(bool renommer, UniChemin const &chemin, int type, bool silencieux);
    void RafraichisItemsMots(std::vector<MotModifiable const *> const &mots);
    // Clears the engine's mark of dictionaries whose words changed status;
    // unless silent, one warning when some were marked.
    void VerifieStatutsMots(bool silencieux);
    // Whether the refusal dialog waits for the user's answer.
    bool RefusEnAttente() const;

    // ---- Services to the edit panels ----
    // One document and one word selected, a current entry in the available
    // languages, not the placeholder's row.
    bool PeutAfficherMotCourant();
    // The same, and the document is not protected.
    bool PeutModifierMotCourant();
    static bool EstMotBilingue(MotModifiable const &mot);
    // The current entry's state, then what its document says about itself.
    std::vector<DAlerteInfo> DonneMessagesMotCourant();
    static std::vector<unsigned int> DonneCategsPossibles(unsigned int langue);
    UniChaine DonneNomCateg(unsigned int langue, unsigned int categ) const;
    // ---- Words in batches, and the rules that use dictionary words ----
    bool ADesMotsSelectionnes() const { return !motsSelectionnes.empty(); }
    // The question before the selected words are deleted (action 14).
    void DemandeSuppressionMots();
    // Each selected word deleted from its own document; the rows of those
    // that could not be are put back, and one warning names them.
    void SupprimeMotsSelectionnes();
    // The selected words copied into the target (null: their own document),
    // after a warning naming those the target already holds; a move
    // (deplace) neither asks nor warns.
    void DupliqueMotsSelectionnes(bool deplace, nbk::ChaineN const &cible);
    void DupliqueMotsVers(nbk::ChaineN const &cible);
    // The end of a drag of the selected words onto a document of the list:
    // a copy, or a move whose rules follow the words to their copies.
    void DeposeMotsSurDico(bool copie, UniChaine const &cible);
    void RedirigeReglesMotsDeplaces();
    // Copies of the rules that use words of the dictionary, by word number.
    std::map<uint32_t, std::vector<std::unique_ptr<MotModifiableDicoAlerte>>>
    DonneReglesDependantDuDico(nbk::ChaineN const &dico) const;
    // The engine's rules that name a dictionary word, and those that name
    // none (text triggers, or a correction word without identifier).
    struct ReglesMotsDico {
        std::vector<std::shared_ptr<AlertePerso>> avecMot;
        std::vector<std::shared_ptr<AlertePerso>> sansMot;
    };
    ReglesMotsDico DonneReglesMotsDico() const;
    // Rules of lists not selected use words of a selected dictionary.
    bool ReglesDependentDesDicosSelectionnes();
    // Words may only be moved out of one writable document.
    bool SelectionEstProtegee();
    // The extensions of document files a drop may add, lower-case, rule
    // lists first.
    std::vector<UniChaine> DonneExtensionsDepot() const;
    // Whether the administrator settings let the user add documents.
    bool PermetAjoutDocuments() const;
    // The words of a shared document of the user's not yet published.
    uint64_t DonneNombreMotsAPublier(nbk::ChaineN const &identifiant);
    // The entries the last duplication made, by source word number.
    std::map<uint32_t, std::unique_ptr<MotModifiable>> const &DonneMotsDupliques() const { return motsDupliques; }

    class ReceveurSupprimeMotsSelectionnay : public DDialogue::DAlerteReceveur {
    public:
        explicit ReceveurSupprimeMotsSelectionnay(CtrlFenetreDicoPerso *ctrl) : ctrl(ctrl) {}
        void TraiteReponseDAlerte(int const &idMessage, DDialogue::eBoutons reponse) override;
        CtrlFenetreDicoPerso *ctrl;
    };
    class ReceveurDupliqueMotsSelectionnay : public DDialogue::DAlerteReceveur {
    public:
        explicit ReceveurDupliqueMotsSelectionnay(CtrlFenetreDicoPerso *ctrl) : ctrl(ctrl) {}
        void TraiteReponseDAlerte(int const &idMessage, DDialogue::eBoutons reponse) override;
        CtrlFenetreDicoPerso *ctrl;
        nbk::ChaineN cible;
        bool deplace = false;
    };

    ContextePerso *DonneContextePerso() const;
    InterfaceRovavo *DonneInterfaceRovavo() const { return rovavo; }
    PriveItemDocPersonnel const *DonneSubstitut() const { return substitut.get(); }

    // The answers of the dialog that refuses to save the current entry.
    class ReceveurRetireMotCourant : public DDialogue::DAlerteReceveur {
    public:
        explicit ReceveurRetireMotCourant(CtrlFenetreDicoPerso *ctrl) : ctrl(ctrl) {}
        void TraiteReponseDAlerte(int const &idMessage, DDialogue::eBoutons reponse) override;
        void Memorise();

        CtrlFenetreDicoPerso *ctrl;
        ItemsMots mots;
        std::vector<nbk::ChaineN> documents;
        std::unique_ptr<MotModifiable> mot;
        bool enReponse = false;
        bool nouveauEnAttente = false;
        bool fermetureEnAttente = false;
        bool quitteEnAttente = false;
        bool refusAffiche = false;
        bool selectionEnCours = false;
    };

private:
    void SelectionneMot(uint32_t numero);
    void AfficheAlerte(DAlerteInfo const &info);
    void EffaceItems();
    void RetireItem(PriveItemDocPersonnel *item);
    void EnvoieItem(PriveItemDocPersonnel &item, CstFenetreDicoPerso::eActionActualisationListe action);
    void RetireMotCourant(DDialogue::eBoutons reponse);
    bool ItemUtilisable(PriveItemDocPersonnel *item);
    bool PUtilisable();

    std::unique_ptr<ItemDicoMots> substitut;
    // The cloud's availability as the last update of the actions read it, and
    // whether the update running is the one of a new current entry.
    bool synchroConnue = false;
    bool synchroDisponible = false;
    bool majPourMotCourant = false;
    bool rafraichissementEnAttente = true;
    // A pass's rebuild held back by an entry being typed.
    bool reconstructionSynchroEnAttente = false;
    // Runs that held-back rebuild from the main queue once the entry that
    // held it is saved or gone.
    void ReprendsReconstructionSynchro();
    // The rows the last refresh of the word list left in the view, and the
    // document's generation of entries and the active languages they came from.
    struct ListeMontree {
        nbk::ChaineN identifiant;
        uint64_t generation = 0;
        uint32_t langues = 0;
        ItemsMots items;
    };
    ListeMontree listeMontree;
    // Whether the view still shows the rows last built for the selected
    // document, unchanged since.
    bool ListeMotsEstAJour() const;
    // The selection of documents; reprise when the items were remade around
    // the documents already selected, whose shown rows may then stand.
    void SelectionneDocuments(std::vector<nbk::ChaineN> identifiants, bool force, bool reprise);
    std::vector<std::unique_ptr<PriveItemDocPersonnel>> items;
    bool substitutListe = false;
    FenDicoPersoAbs *fenetre;
    VueListeDicosAbs *vueDicos = nullptr;
    std::vector<nbk::ChaineN> selection;
    VueListeMotsAbs *vueMots = nullptr;
    InterfaceRovavo *rovavo = nullptr;
    int filtreLangue = 0;
    std::unique_ptr<MotModifiable> motCourant;
    std::unique_ptr<ReceveurRetireMotCourant> receveurRetire;
    ItemsMots motsSelectionnes;
    bool miseAJour = false;
    nbk::FileOperations *fileConstructionItems = nullptr;
    std::map<uint32_t, std::unique_ptr<MotModifiable>> motsDupliques;
    std::unique_ptr<ReceveurSupprimeMotsSelectionnay> receveurSupprime;
    std::unique_ptr<ReceveurDupliqueMotsSelectionnay> receveurDuplique;
    // The move waiting for its duplication to end, and the words skipped.
    void SupprimeMotsDeplaces(ItemsMots const &deplaces, nbk::ChaineN const &source);
};

// More than one personal dictionary, or more than one rule list, may be
// synchronised: the account panel then asks before the setting is taken.
bool PlusieursDocumentsSynchronisables();

// The word items of the entries, built by a parallel loop on the queue (null:
// the program's global queue), the calling thread helping; in no particular
// order. The entries are only read.
CtrlFenetreDicoPerso::ItemsMots ConstruisItemsMots(DocumentPersonnelMots::MotsModifiables const &mots, int type,
                                                   nbk::FileOperations *file);
// The same, the entries given: each is freed by the worker that read it.
CtrlFenetreDicoPerso::ItemsMots ConstruisItemsMots(DocumentPersonnelMots::MotsModifiables &&mots, int type,
                                                   nbk::FileOperations *file);
