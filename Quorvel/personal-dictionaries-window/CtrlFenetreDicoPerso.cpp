/*
 * Runs the personal dictionaries window: it holds an item for each dictionary or rule list, the
 * selected documents, the selected words and an editable copy of one entry, and pushes them to two
 * views. A change of selection first goes through EnregistreMotCourant; if the save is refused, a
 * snapshot taken beforehand lets the dialog's answer bring the edit back or drop it. miseAJour
 * marks selections the controller makes itself, which must not save again, and is restored after
 * use because such calls nest. Commands are enabled from the selection and run by FaireAction.
 * Reports from other threads are queued to the main one.
 */
#include "Quorvel/personal-dictionaries-window/CtrlFenetreDicoPerso.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>

#include <QApplication>
#include <QComboBox>
#include <QIcon>
#include <QVariant>
#include <QClipboard>
#include <QThread>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/cloud-sync/SynchroNuvaris.h"
#include "Quorvel/online-account/InfosCompte.h"
#include "Quorvel/personal-dictionaries-window/FenDicoPersoAbs.h"
#include "Quorvel/personal-dictionaries-window/TextesFenetreDicoPerso.h"
#include "Quorvel/personal-dictionaries-window/VuesDicoPersoAbs.h"
#include "Quorvel/personal-documents/GestionnaireDocumentsPersonnels.h"
#include "Quorvel/personal-documents/MotModifiable.h"
#include "Quorvel/personal-documents/UsineMotsModifiables.h"
#include "libcorekit/foundation/FileOperations.h"
#include "libcorekit/lexicon/GroupeTachesAidees.h"
#include "libcorekit/platform/RoutinesFichiers.h"
#include "libappcore/connector/SiteWeb.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libguikit/composites/DAlerte.h"
#include "libparlance/persodicts/StructuresDicosPerso.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/engine/LangueActivePreferee.h"
#include "libparlance/entry/DocumentsNonOuverts.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/personal/ResultatImportationDicoPerso.h"
#include "libparlance/personal/StOperationEnBlocSurMotsAbs.h"
#include "libparlance/types/InterfaceRovavo.h"

namespace Tx = textes_fen_dico_perso;
using namespace CstFenetreDicoPerso;

namespace {

UniChaine Tr(char const *identifiant)
{
    return UniChaine(TraduisPourApplication(identifiant));
}

// The number n chooses between the two forms. A text that also shows the number has to have its
// {1} filled by the caller, as DonneTexteComptes does with Remplace1 after the same lookup.
UniChaine TrPluriel(char const *un, char const *plusieurs, uint64_t n)
{
    return UniChaine(LocaliserPourApplicationPluriel(ChaineLocalisablePluriel(un, plusieurs, "", "Quorvel"), n));
}

UniChaine TrContexte(char const *identifiant, char const *contexte)
{
    return UniChaine(TraduisPourApplication(identifiant, contexte));
}

// Wraps the key under which a "don't ask again" choice is stored. It is not translated, so an
// answer given in one interface language still holds after the user changes to another.
UniChaine Cle(char const *cle)
{
    return UniChaine(std::string(cle), UniChaine::kCodageUTF8);
}

UniChaine TrMenu(char const *identifiant)
{
    return UniChaine(TraduisPourApplication(identifiant, Tx::kContexteMenus));
}

// The text comes by value, so the translated original is left alone. A text with a second
// placeholder, such as the language filter's, needs its {2} replaced separately.
UniChaine Remplace1(UniChaine texte, UniChaine const &valeur)
{
    return texte.Remplace(UniChaine(u"{1}"), valeur);
}

// The leading colon makes this a path into Qt's embedded resources, not on the disk: "trash" gives
// ":/Images/DicoPerso/trash.svg". The names contain dots of their own, so the extension is
// appended here and must not be part of the argument.
UniChaine Icone(char const *nom)
{
    return UniChaine(u":/Images/DicoPerso/") + UniChaine(std::string(nom), UniChaine::kCodageUTF8) + UniChaine(u".svg");
}

// Signed in with a valid session, and the personal dictionaries' synchronisation on.
bool SynchroUtilisable()
{
    return EstSessionNuvarisValide() && EstSynchroDicosPersoEnService();
}

// SelectionneDocuments relies on this order twice: std::unique removes only neighbouring
// duplicates, and two selections of the same documents made in a different order must compare
// equal.
void Trie(std::vector<nbk::ChaineN> &liste)
{
    std::sort(liste.begin(), liste.end());
}

// Type 1 is a dictionary and type 2 a rule list. Callers must test the result for null: several
// pass the 0 that DonneTypeDocument gives for an unknown document.
GestionnaireDocumentsPersonnels *Gestionnaire(int type)
{
    return DonneGestionnaireDocuments(type);
}

} // namespace

// ---- Free functions ----

int DonneTypeDocument(nbk::ChaineN const &identifiant)
{
    // An empty identifier stands for no document, like the one of the placeholder row, and is
    // answered at once without asking the managers.
    if (identifiant.EstVide())
        return 0;
    // The first manager that holds the document wins. A manager whose own type is 0 is passed
    // over, because 0 must keep meaning "unknown" for the callers.
    for (GestionnaireDocumentsPersonnels *g : DonneGestionnairesDocuments())
        if (g != nullptr && g->DonneTypeDocument() != 0 && g->ContientDocument(identifiant))
            return g->DonneTypeDocument();
    return 0;
}

// Finds the type in two steps: a path that a manager already holds gives that manager's type,
// whatever its extension; otherwise the extension decides. A path with neither gives 0, which
// AjouteFichiersDocuments turns into a loading alert.
int DonneTypeDocumentPourChemin(UniChemin const &chemin)
{
    for (GestionnaireDocumentsPersonnels *g : DonneGestionnairesDocuments())
        if (g != nullptr && g->DonneTypeDocument() != 0 && g->ContientDocumentPourChemin(chemin))
            return g->DonneTypeDocument();
    // Both sides are put in lower case before the comparison, so a file whose extension is written
    // in capitals is still recognised.
    UniChaine const extension = UniChaine(chemin.DonneExtension()).Minusculise();
    if (extension.EstVide())
        return 0;
    // Rule lists are asked before dictionaries: an extension that both managers accept gives 2.
    // Reversing the order would change the type of such a file.
    for (int type : {2, 1}) {
        GestionnaireDocumentsPersonnels *g = Gestionnaire(type);
        if (g == nullptr)
            continue;
        for (UniChemin const &acceptee : g->DonneExtensionsAcceptees())
            if (UniChaine(acceptee).Minusculise() == extension)
                return type;
    }
    return 0;
}

// The inverse of 1 << language, for masks of a single language: 2 gives 1 and 4 gives 2. Any other
// value, including 6 where both bits are set, gives 0, so callers must have a fallback for entries
// that belong to both languages.
int DonneLanguePourMasque(int masque)
{
    return masque == 2 ? 1 : masque == 4 ? 2 : 0;
}

// ---- Document items ----

using Item = CtrlFenetreDicoPerso::PriveItemDocPersonnel;

// Builds the item behind the placeholder row. Its identifier stays empty, so the lookups by
// identifier, which refuse an empty one, can't return it.
Item::PriveItemDocPersonnel()
{
    nom = Tr(Tx::kAucuneDonnee);
}

Item::PriveItemDocPersonnel(DocumentPersonnelMots const &document)
{
    identifiant = document.DonneIdentifiant();
    nom = document.DonneNom();
    nbMots = document.DonneNombreDeMots();
    // A shared document that belongs to somebody else counts as read-only even when its file could
    // be written.
    lectureSeule = document.EstEnLectureSeule() || (document.EstPartageay() && !document.EstProprietaire());
    reseau = document.DonneOrigine() == DocumentPersonnel::kOrigineReseau;
    donneesPropres = !reseau;
    // Decides whether Actualise may work out the read-only state again from the file. For a
    // network document the state taken here stays as it is.
    lectureSeuleSelonFichier = !reseau;
    activationModifiable = document.EstDesactivable();
    actif = activationModifiable ? document.EstActif() : true;
}

// Builds an item from a preferences record for which no document is loaded. The name comes from
// the file name without its extension, and the item is marked absent; Actualise fills in the rest
// if the document turns up later.
Item::PriveItemDocPersonnel(DicoPrefUtilisateur const &record)
{
    identifiant = record.identifiant;
    nom = UniChaine(record.chemin.DonneDernierComposantCheminSaufExtension());
    actif = record.DonneEstActif();
    reseau = record.estReseau;
    lectureSeule = record.DonneEstLectureSeule();
    lectureSeuleSelonFichier = !reseau;
    absent = true;
    fichierExiste = false;
}

Item::~PriveItemDocPersonnel() = default;

// The item keeps no pointer to its document: each call asks the manager again by type and
// identifier, so a document unloaded in the meantime gives an empty pointer. The constructors
// don't set the type; whoever creates an item has to do so before this can find the document.
CtrlFenetreDicoPerso::DocumentMots Item::DonneDocument() const
{
    GestionnaireDocumentsPersonnels *g = Gestionnaire(type);
    if (g == nullptr || identifiant.EstVide())
        return {};
    return std::dynamic_pointer_cast<DocumentPersonnelMots>(g->DonneDocument(identifiant));
}

// True only when the document is loaded and its path is a file on the disk. A file that exists but
// isn't loaded gives false, because the path is known through the document.
bool Item::FichierExiste() const
{
    DocumentMots const document = DonneDocument();
    return document && RoutinesFichier::EstFichier(document->DonneChemin(), false);
}

// Like the four tests that follow it, this reads the loaded document at each call and answers
// false without one. A shared document that could not be loaded is therefore treated as not
// shared.
bool Item::EstPartagay() const
{
    DocumentMots const d = DonneDocument();
    return d && d->EstPartageay();
}

bool Item::EstProprietaire() const
{
    DocumentMots const d = DonneDocument();
    return d && d->EstProprietaire();
}

bool Item::EstDansDossierNuvaris() const
{
    DocumentMots const d = DonneDocument();
    return d && d->EstDansDossierNuvaris();
}

bool Item::EstImposay() const
{
    DocumentMots const d = DonneDocument();
    return d && d->EstImposay();
}

bool Item::EstAbonnementPublic() const
{
    DocumentMots const d = DonneDocument();
    return d && d->EstAbonnementPublic();
}

// Brings the item in line with its document and its file. compte replaces the number of words when
// it is zero or more; -1 asks the document. The change flag is raised for the caller, which sends
// the row to the view; this method doesn't touch the view itself.
void Item::Actualise(int64_t compte)
{
    bool const existait = fichierExiste;
    fichierExiste = FichierExiste();
    // A file that appeared or vanished changes the row's icon and tooltip, so the row has to be
    // sent again.
    if (existait != fichierExiste)
        change = true;
    if (fichierExiste) {
        DocumentMots const document = DonneDocument();
        if (!document)
            return;
        // An absent item whose document has now been loaded takes over the fields a new item would
        // have. The type and candidatDefaut are left alone, since the creator set them and the
        // constructor doesn't.
        if (absent || identifiant.EstVide()) {
            PriveItemDocPersonnel frais(*document);
            change = change || absent;
            absent = false;
            actif = frais.actif;
            lectureSeule = frais.lectureSeule;
            donneesPropres = frais.donneesPropres;
            reseau = frais.reseau;
            nbMots = frais.nbMots;
            identifiant = frais.identifiant;
            nom = frais.nom;
            activationModifiable = frais.activationModifiable;
            lectureSeuleSelonFichier = frais.lectureSeuleSelonFichier;
        }
        // Zero is a valid count and is taken as given; only a negative value sends the question to
        // the document.
        nbMots = compte >= 0 ? compte : document->DonneNombreDeMots();
        // Worked out again at each refresh, because permissions may change while the window is
        // open. If the document isn't marked read-only but its file can no longer be written,
        // lectureSeule becomes true and the row is flagged as changed. Items that don't follow
        // their file keep the state they were created with.
        if (lectureSeuleSelonFichier) {
            // Root may write anything: the document's own attribute counts too.
            bool const nouveau = document->EstEnLectureSeule() ||
                                 !RoutinesFichier::PeutEcrire(document->DonneChemin()) ||
                                 (document->EstPartageay() && !document->EstProprietaire());
            if (nouveau != lectureSeule)
                change = true;
            lectureSeule = nouveau;
        }
        nom = document->DonneNom();
        actif = document->EstActif();
    } else if (absent || identifiant.EstVide()) {
        // An item that was absent and still has no file has nothing new to show. A loaded item
        // whose file has just vanished isn't concerned: it keeps the flag raised above, so its row
        // gets the warning icon.
        change = false;
    }
}

// A glossary refreshes its count and its active state only. Its read-only state was fixed when the
// item was made and must not be recomputed from the file's permissions.
void CtrlFenetreDicoPerso::ItemDicoPersoGlossaire::Actualise(int64_t)
{
    DocumentMots const document = DonneDocument();
    if (!document)
        return;
    nbMots = document->DonneNombreDeMots();
    actif = document->EstActif();
}

// Stricter than the read-only flag alone: a network document is refused as well, and a shared one
// is accepted only from its owner.
bool Item::EstModifiable() const
{
    if (lectureSeule || reseau)
        return false;
    return !EstPartagay() || EstProprietaire();
}

// The ranks give the order of the sections: 0 for the user's own documents, 1 for the network, 2
// for publications, 3 for subscriptions. Sharing is tested first, so a network document that is
// also shared gets 2 or 3. DonneSection uses the value as an index in its table of four labels; a
// new rank needs a new label at the same place.
uint8_t Item::DonneRangSection() const
{
    if (EstPartagay())
        return EstProprietaire() ? 2 : 3;
    return reseau ? 1 : 0;
}

UniChaine Item::DonneSection() const
{
    // The label follows the rank, so that a header and its rows agree even for
    // a network document that is also shared.
    static char const *const libelles[] = {Tx::kSectionPersonnelles, Tx::kSectionReseau, Tx::kSectionPublications,
                                           Tx::kSectionAbonnements};
    return UniChaine(TraduisPourApplication(libelles[DonneRangSection()], Tx::kContexteSections));
}

// The digit in front keeps dictionaries (0), rule lists (1) and glossaries (2) apart within a
// section, before the names are compared. A dictionary called "Été" gives "0ete": lower case and
// no accents, so that it sorts among the e's.
UniChaine Item::DonneCleTri() const
{
    int const groupe = EstGlossaire() ? 2 : type == 2 ? 1 : 0;
    return UniChaine(std::to_string(groupe), UniChaine::kCodageUTF8) + nom.DonneChaineMinusculiseSansAccents();
}

// Orders by section, then key, then identifier; the last step separates documents of the same
// name, so their order doesn't depend on how they were loaded. DonneItemsDicoPerso compares its
// rows in the same three steps. Change both together, or the default document is no longer the
// first candidate the user sees.
bool Item::EstAvant(PriveItemDocPersonnel const &a, PriveItemDocPersonnel const &b)
{
    if (a.DonneRangSection() != b.DonneRangSection())
        return a.DonneRangSection() < b.DonneRangSection();
    UniChaine const ca = a.DonneCleTri(), cb = b.DonneCleTri();
    if (ca != cb)
        return ca < cb;
    return UniChaine(a.identifiant) < UniChaine(b.identifiant);
}

UniChaine Item::DonneInfobulle() const
{
    // A missing file hides the other states: whether the document is active or read-only matters
    // little when it can't be opened.
    if (!fichierExiste)
        return Tr(Tx::kIntrouvable);
    UniChaine texte;
    // This text survives only for a document that is active and writable, because the tests below
    // replace it. An inactive document in the cloud folder with synchronisation off is announced
    // as inactive.
    if (!SynchroUtilisable() && EstDansDossierNuvaris())
        texte = Tr(Tx::kSynchroDesactivee);
    if (actif && lectureSeule)
        texte = Tr(Tx::kLectureSeule);
    else if (!actif && lectureSeule)
        texte = Tr(Tx::kInactifLectureSeule);
    else if (!actif)
        texte = Tr(Tx::kInactif);
    return texte;
}

// ---- Construction ----

CtrlFenetreDicoPerso::CtrlFenetreDicoPerso(FenDicoPersoAbs *fenetre) : fenetre(fenetre)
{
    // Without a context no instance is created, so code that uses this member must cope with the
    // window having none.
    if (ContextePerso *contexte = DonneContextePerso())
        rovavo = InterfaceRovavo::CreeInstance(*contexte);
    // The receiver holds the snapshot and the flags that EnregistreMotCourant reads. It has to
    // exist before a selection can change.
    receveurRetire = std::make_unique<ReceveurRetireMotCourant>(this);
    receveurRetire->Memorise();
    // The placeholder is kept outside items, so loops over the documents don't meet it. It is
    // listed only while substitutListe is true.
    substitut = std::make_unique<ItemDicoMots>();
    substitut->type = 1;
    substitut->candidatDefaut = true;
    // From here on the managers report changes of words to this object; the destructor takes the
    // delegate back from the same two managers.
    for (int type : {2, 1})
        if (GestionnaireDocumentsPersonnels *g = Gestionnaire(type))
            g->MetsDelegue(this);
}

CtrlFenetreDicoPerso::~CtrlFenetreDicoPerso()
{
    // The engine keeps its delegate: it must not report to a gone window.
    for (int type : {2, 1})
        if (GestionnaireDocumentsPersonnels *g = Gestionnaire(type))
            g->MetsDelegue(nullptr);
    // Made by the constructor and owned through a raw pointer, so it has to be freed here. delete
    // does nothing on null.
    delete rovavo;
    rovavo = nullptr;
    receveurRetire.reset();
    items.clear();
    substitut.reset();
}

// Null when there is no window, so callers must test the result before they read a preference from
// it.
ContextePerso *CtrlFenetreDicoPerso::DonneContextePerso() const
{
    return fenetre != nullptr ? fenetre->DonneContextePerso() : nullptr;
}

void CtrlFenetreDicoPerso::AfficheAlerte(DAlerteInfo const &info)
{
    DAlerte(fenetre, info);
}

// ---- Engine reports ----

void CtrlFenetreDicoPerso::EtatsMotDicoOntChange(nbk::ChaineN const &idDico, nbk::ListeC<nbk::ChaineN> const &ids)
{
    // An empty report is dropped before the thread is tested, so that no block is queued on the
    // main thread for nothing.
    if (ids.EstVide())
        return;
    if (QThread::currentThread() != qApp->thread()) {
        // Views are the GUI thread's: the report is carried over there.
        nbk::ChaineN const id = idDico;
        // The block runs after this call has returned, when the caller's list may be gone, so it
        // has to carry copies and not references.
        nbk::ListeC<nbk::ChaineN> const copie = ids;
        // The block calls the same method again. On the main thread the test above lets it
        // through, and it then reads the document as it is at that moment.
        nbk::FileOperations::Principale()->LanceBlocOperation([this, id, copie] { EtatsMotDicoOntChange(id, copie); });
        return;
    }
    DocumentMots const document = DonneDocumentMots(idDico);
    if (!document || vueMots == nullptr)
        return;
    ItemsMots nouveaux;
    // Each entry is read again from the document. An identifier the document no longer knows, or
    // an entry that gives no item, is left out of the replacement.
    for (nbk::ChaineN const &id : ids)
        if (std::unique_ptr<MotModifiable> mot = document->DonneMotModifiableParIdUnique(id))
            if (ItemMotPtr item = CreeItemMot(*mot, document->DonneType()))
                nouveaux.push_back(item);
    if (!nouveaux.empty())
        vueMots->RemplaceItems(nouveaux);
}

void CtrlFenetreDicoPerso::EtatsMotDicoOntChange(nbk::ChaineN const &idDico, nbk::ListeC<uint32_t> const &mots)
{
    if (mots.EstVide())
        return;
    // Same hand-over as for the identifiers: the view and its items are read only on the main
    // thread, after the report has been queued there with copies.
    if (QThread::currentThread() != qApp->thread()) {
        nbk::ChaineN const id = idDico;
        nbk::ListeC<uint32_t> const copie = mots;
        nbk::FileOperations::Principale()->LanceBlocOperation([this, id, copie] { EtatsMotDicoOntChange(id, copie); });
        return;
    }
    DocumentMots const document = DonneDocumentMots(idDico);
    if (!document || vueMots == nullptr)
        return;
    // Only the words the list shows can be replaced: others are not looked up.
    ItemsMots nouveaux;
    for (ItemMotPtr const &montre : vueMots->DonneItems()) {
        // A word number means something only inside its own document, so the dictionary is
        // compared before the number. Without this test a row of another dictionary that has the
        // same number would be replaced.
        if (!montre || montre->DonneIdentDico() != idDico)
            continue;
        if (std::find(mots.begin(), mots.end(), montre->DonneNoMot()) == mots.end())
            continue;
        if (std::unique_ptr<MotModifiable> mot = document->DonneMotModifiable(montre->DonneNoMot()))
            if (ItemMotPtr item = CreeItemMot(*mot, document->DonneType()))
                nouveaux.push_back(item);
    }
    if (!nouveaux.empty())
        vueMots->RemplaceItems(nouveaux);
}

void CtrlFenetreDicoPerso::MotsSupprimay(nbk::ChaineN const &idDico, nbk::ListeC<uint32_t> const &mots)
{
    // No row is taken out of the list here: a removal is handed on as a modification of the same
    // words.
    MotsModifiay(idDico, mots);
}

// ---- Items ----

void CtrlFenetreDicoPerso::EffaceItems()
{
    // The placeholder flag describes the list that has just been emptied, so it goes with it.
    // ConstruisItemsDocuments works it out again once the new items are there.
    items.clear();
    substitutListe = false;
}

// Gives the documents the preferences tell the managers to load, loaded or not, without those that
// lie in the account's cloud folder. ConstruisItemsDocuments uses it to show rows for documents
// that failed to open, and AfficheDansExplorateur to find their paths.
std::vector<DicoPrefUtilisateur> CtrlFenetreDicoPerso::DonneDocumentsUtilisateur() const
{
    std::vector<DicoPrefUtilisateur> resultat;
    UniChemin const nuvaris = DonneDossierNuvarisCompte();
    for (GestionnaireDocumentsPersonnels *g : DonneGestionnairesDocuments()) {
        if (g == nullptr || (g->DonneTypeDocument() != 1 && g->DonneTypeDocument() != 2))
            continue;
        for (DicoPrefUtilisateur const &record : g->DonneListeDocumentsACharger()) {
            // The test for an empty folder is needed: every path starts with the empty text, so
            // without an account folder the whole list would be skipped.
            if (!nuvaris.EstVide() && UniChaine(record.chemin).CommencePar(UniChaine(nuvaris)))
                continue;
            resultat.push_back(record);
        }
    }
    return resultat;
}

// Appends to items without clearing it, so the caller must empty the list first, as
// AppliqueEtatsItems does. It adds the loaded documents, then the recorded ones that are not
// loaded, then decides on the placeholder, restores the selection and finally sets the commands
// that depend on permissions.
void CtrlFenetreDicoPerso::ConstruisItemsDocuments()
{
    // Both managers load before either is read: further down, a record is looked up in both, and a
    // document not loaded yet would get a second row as absent.
    for (int type : {1, 2})
        if (GestionnaireDocumentsPersonnels *g = Gestionnaire(type))
            g->ChargeDocuments();
    for (int type : {1, 2}) {
        GestionnaireDocumentsPersonnels *g = Gestionnaire(type);
        if (g == nullptr)
            continue;
        GestionnaireDocumentsPersonnels::Documents const documents = g->DonneDocuments();
        for (auto const &d : documents) {
            // Documents that hold no words, and those that say they are not to be displayed, get
            // no row.
            auto const *mots = dynamic_cast<DocumentPersonnelMots const *>(d.get());
            if (mots == nullptr || !mots->EstAffichable())
                continue;
            std::unique_ptr<PriveItemDocPersonnel> item;
            if (type == 1 && mots->DonneOrigine() == DocumentPersonnel::kOrigineGlossaire) {
                item = std::make_unique<ItemDicoPersoGlossaire>(*mots);
                // With these two flags off, a glossary isn't counted among the user's own data and
                // its read-only state isn't deduced from the file. It isn't a candidate for the
                // default selection either.
                item->donneesPropres = false;
                item->lectureSeuleSelonFichier = false;
            } else if (type == 1) {
                item = std::make_unique<ItemDicoMots>(*mots);
                item->candidatDefaut = true;
            } else {
                item = std::make_unique<ItemDicoAlertePersonnelle>(*mots);
                item->candidatDefaut = true;
            }
            item->type = type;
            items.push_back(std::move(item));
        }
    }
    for (DicoPrefUtilisateur const &record : DonneDocumentsUtilisateur()) {
        // A record whose document already has a row is skipped. It is looked up by identifier
        // first, and by path only when no manager knows the identifier, which covers a document
        // whose identifier differs from the recorded one.
        int const typeId = DonneTypeDocument(record.identifiant);
        if (typeId != 0) {
            if (GestionnaireDocumentsPersonnels *g = Gestionnaire(typeId); g && g->ContientDocument(record.identifiant))
                continue;
        } else if (!record.chemin.EstVide()) {
            int const typeChemin = DonneTypeDocumentPourChemin(record.chemin);
            if (typeChemin != 0)
                if (GestionnaireDocumentsPersonnels *g = Gestionnaire(typeChemin);
                    g && g->ContientDocumentPourChemin(record.chemin))
                    continue;
        }
        std::unique_ptr<PriveItemDocPersonnel> item;
        // The flag for rule lists is tested before the one for glossaries, so a record that
        // carries both becomes a rule list. With neither flag, the record is taken for a
        // dictionary.
        if (record.estListeAlertes) {
            item = std::make_unique<ItemDicoAlertePersonnelle>(record);
            item->type = 2;
            item->candidatDefaut = true;
        } else if (record.estGlossaire) {
            item = std::make_unique<ItemDicoPersoGlossaire>(record);
            item->type = 1;
            item->lectureSeule = true;
            item->donneesPropres = false;
            item->lectureSeuleSelonFichier = false;
            // The recorded name, when there is one, replaces the file name that the constructor
            // took.
            if (!record.nom.EstVide())
                item->nom = record.nom;
        } else {
            item = std::make_unique<ItemDicoMots>(record);
            item->type = 1;
            item->candidatDefaut = true;
        }
        items.push_back(std::move(item));
    }
    // The placeholder is shown when the user has neither an unshared document of their own nor an
    // unshared glossary. With network dictionaries alone, for example, propre stays false and the
    // row appears.
    bool propre = false;
    for (auto const &item : items)
        if ((item->donneesPropres || item->EstGlossaire()) && !item->EstPartagay())
            propre = true;
    substitutListe = !propre;
    // The word order comes with the selection below, only when it changes:
    // rebuilding the lists around the same documents keeps the order the
    // user chose.
    nbk::ChaineN const defaut = ReinitialiseListeDicos();
    // The selection from before the rebuild is kept if there was one. The default document is
    // chosen only when nothing was selected, and that counts as a new selection, since reprise is
    // then false.
    std::vector<nbk::ChaineN> choix = selection;
    bool const reprise = !choix.empty();
    if (choix.empty() && !defaut.EstVide())
        choix.push_back(defaut);
    // Emptied because SelectionneDocuments returns early when it is asked for the single document
    // already selected. After a rebuild the work must be done again even for the same document.
    selection.clear();
    SelectionneDocuments(choix, false, reprise);

    ContextePerso *contexte = DonneContextePerso();
    // Without a context both permissions are false, so the commands that create or add documents
    // stay off.
    bool const d = contexte != nullptr && contexte->DonnePrefsPrivees().OnPermetCreationEtAjoutDeDicoPerso();
    bool const a = contexte != nullptr && contexte->DonnePrefsPrivees().OnPermetCreationEtAjoutDeDicoAlerte();
    // Creating a document needs a base folder that can be written. Adding an existing one doesn't,
    // so those commands depend on the permission alone.
    auto ecrivable = [](int type) {
        GestionnaireDocumentsPersonnels *g = Gestionnaire(type);
        return g != nullptr && RoutinesFichier::PeutEcrire(g->DonneDossierBase());
    };
    if (fenetre != nullptr) {
        fenetre->ActiveAction(kActionCreerDico, d && ecrivable(1));
        fenetre->ActiveAction(kActionAjouterDicoExistant, d);
        fenetre->ActiveAction(kActionSelectionnerDocument, d);
        fenetre->ActiveAction(kActionCreerListeRegles, a && ecrivable(2));
        fenetre->ActiveAction(kActionAjouterListeReglesExistante, a);
        // Recovering and subscribing need the cloud and an account signed
        // in to it; without them the add menu offers neither.
        bool const compte = (d || a) && EstSynchroNuvarisDisponible() && DonneInfosCompte().EstConnecte();
        fenetre->ActiveAction(kActionRecuperer, compte);
        fenetre->ActiveAction(kActionAbonner, compte);
    }
}

// Rebuilds the view's list and returns the identifier to select by default: the first item, in
// display order, that is a candidate. An absent document may be chosen, because the candidate flag
// doesn't depend on the file. The result is empty when there is no candidate.
nbk::ChaineN CtrlFenetreDicoPerso::ReinitialiseListeDicos()
{
    if (vueDicos != nullptr)
        vueDicos->Actualise(eReconstruction);
    std::vector<PriveItemDocPersonnel *> liste = DonneItemsDocuments(true);
    std::stable_sort(liste.begin(), liste.end(),
                     [](auto const *a, auto const *b) { return PriveItemDocPersonnel::EstAvant(*a, *b); });
    for (PriveItemDocPersonnel const *item : liste)
        if (item->candidatDefaut)
            return item->identifiant;
    return {};
}

// Reloads the documents and remakes the items, then gives the documents back the states the old
// items held. Pointers to items obtained before this call are invalid after it.
void CtrlFenetreDicoPerso::AppliqueEtatsItems()
{
    // The old items must outlive the rebuild: their states are read at the end. EffaceItems then
    // puts the moved-from list in a known, empty state.
    std::vector<std::unique_ptr<PriveItemDocPersonnel>> anciens = std::move(items);
    EffaceItems();
    ConstruisItemsDocuments();
    bool const avant = miseAJour;
    // The view is only catching up with a selection already made, so this must not count as the
    // user choosing documents. The former value is restored rather than set to false, because the
    // caller may already be in such an update.
    miseAJour = true;
    if (vueDicos != nullptr) {
        vueDicos->Actualise(eReconstruction);
        vueDicos->SelectionneDocuments(selection);
    }
    miseAJour = avant;
    for (auto const &ancien : anciens) {
        // An absent item had no document behind it, so its state is not one to write back.
        if (ancien->absent)
            continue;
        if (DocumentMots const document = ancien->DonneDocument()) {
            // The state is written only where it differs, and only for documents that can be
            // deactivated at all.
            if (ancien->activationModifiable && document->EstActif() != ancien->actif)
                document->MetsActif(ancien->actif);
            // The document is marked read-only only if the old item was so by its own nature. When
            // the state came from the file's permissions, the document's own value is written
            // back, so a temporary lack of permission doesn't become a lasting attribute.
            document->MetsLectureSeule(ancien->lectureSeule && !ancien->lectureSeuleSelonFichier
                                           ? true
                                           : document->EstEnLectureSeule());
        }
    }
}

// The pointer belongs to items: it dies with RetireItem or a rebuild and must be fetched again
// afterwards. With actualise, the item is refreshed first, which looks at the disk; calls that
// only need the last known state pass false.
Item *CtrlFenetreDicoPerso::DonneItemDocument(nbk::ChaineN const &identifiant, bool actualise)
{
    if (identifiant.EstVide())
        return nullptr;
    for (auto const &item : items)
        if (item->identifiant == identifiant) {
            if (actualise)
                item->Actualise(-1);
            return item.get();
        }
    return nullptr;
}

// The pointers are in the order of items, not in display order, and stay valid only until that
// list changes.
std::vector<Item *> CtrlFenetreDicoPerso::DonneItemsDocuments(bool actualise)
{
    std::vector<PriveItemDocPersonnel *> liste;
    for (auto const &item : items) {
        if (actualise)
            item->Actualise(-1);
        liste.push_back(item.get());
    }
    return liste;
}

// Works from the managers and not from items, so it finds a loaded document even when it has no
// row, and gives an empty pointer for an absent document even when it has one. The shared pointer
// keeps the document alive while the caller uses it.
CtrlFenetreDicoPerso::DocumentMots CtrlFenetreDicoPerso::DonneDocumentMots(nbk::ChaineN const &identifiant) const
{
    int const type = DonneTypeDocument(identifiant);
    GestionnaireDocumentsPersonnels *g = Gestionnaire(type);
    if (g == nullptr)
        return {};
    return std::dynamic_pointer_cast<DocumentPersonnelMots>(g->DonneDocument(identifiant));
}

// A document that isn't loaded gives false, so this test doesn't replace the one for absent
// documents; PUtilisable makes both.
bool CtrlFenetreDicoPerso::EstDocumentProtege(nbk::ChaineN const &identifiant) const
{
    DocumentMots const d = DonneDocumentMots(identifiant);
    return d && (d->EstEnLectureSeule() || (d->EstPartageay() && !d->EstProprietaire()));
}

// An edit still in progress counts too, although the document hasn't stored it yet: the "to
// publish" mark thus appears while the user is typing.
bool CtrlFenetreDicoPerso::DocumentEstModifie(nbk::ChaineN const &identifiant) const
{
    DocumentMots const d = DonneDocumentMots(identifiant);
    if (!d)
        return false;
    return d->EstModifiay() || (motCourant && motCourant->DonneIdentDico() == identifiant && motCourant->EstModifie());
}

// Copies all the list needs to draw a row, so the view doesn't hold an item that a rebuild may
// destroy. The cloud state is read from the document at this moment; the rest comes from the last
// refresh of the item.
ItemDicoPerso CtrlFenetreDicoPerso::DonneItemDicoPerso(PriveItemDocPersonnel const &item) const
{
    ItemDicoPerso d;
    d.glossaire = item.EstGlossaire();
    d.sansIdentifiant = item.identifiant.EstVide();
    d.lectureSeule = item.lectureSeule;
    d.vide = false;
    d.modifiable = item.EstModifiable();
    d.fichierExiste = item.fichierExiste;
    d.actif = item.actif;
    d.nbMots = item.nbMots;
    d.nom = item.nom;
    d.cleTri = item.DonneCleTri();
    // The glossary is tested first, since it also carries type 1 and would otherwise get the book
    // of an ordinary dictionary. The placeholder, which has no identifier, gets no icon.
    if (item.EstGlossaire())
        d.iconeType = Icone("text.book.closed");
    else if (!item.identifiant.EstVide())
        d.iconeType = item.type == 1 ? Icone("book.closed") : item.type == 2 ? Icone("exclamationmark.bubble") : UniChaine();
    // The order decides: glossaries and unshared read-only documents show a lock, or the warning
    // when the file is missing; next comes any other missing file; only then the cloud states. A
    // writable, present document outside the cloud folder gets no icon.
    if (item.EstGlossaire() || (!item.EstPartagay() && item.lectureSeule))
        d.iconeEtat = Icone(item.fichierExiste ? "lock.fill" : "exclamationmark.circle");
    else if (!item.fichierExiste)
        d.iconeEtat = Icone("exclamationmark.circle");
    else if (item.EstDansDossierNuvaris()) {
        // Only the user's own documents are ever moved into the cloud folder,
        // so lying there means the document may be synchronised.
        if (item.EstPartagay() && item.EstProprietaire())
            d.iconeEtat = Icone(DocumentEstModifie(item.identifiant) ? "icloud.and.arrow.up"
                                                                     : "antenna.radiowaves.left.and.right");
        else if (item.EstPartagay())
            d.iconeEtat = item.EstImposay()            ? Icone("lock.fill")
                          : item.EstAbonnementPublic() ? Icone("network")
                                                       : UniChaine();
        else
            d.iconeEtat = Icone(SynchroUtilisable() ? "arrow.triangle.2.circlepath"
                                                    : "exclamationmark.arrow.triangle.2.circlepath");
    }
    d.opacite = item.actif ? 1.0 : 0.5;
    d.identifiant = item.identifiant;
    d.infobulle = item.DonneInfobulle();
    d.rangSection = item.DonneRangSection();
    d.supprimable = true;
    // Only a publication of the user's own can have changes to publish; for a subscription or an
    // unshared document the mark stays off.
    d.aPublier = item.EstPartagay() && item.EstProprietaire() && DocumentEstModifie(item.identifiant);
    return d;
}

ItemDicoPerso CtrlFenetreDicoPerso::DonneItemDicoPersoPourIdentifiant(nbk::ChaineN const &identifiant)
{
    if (PriveItemDocPersonnel *item = DonneItemDocument(identifiant, true))
        return DonneItemDicoPerso(*item);
    return {};
}

// Refreshes each item before describing it, so a call looks at the disk once per document or more.
// The placeholder is added last and takes its place through the sort, when one is asked for.
std::vector<ItemDicoPerso> CtrlFenetreDicoPerso::DonneItemsDicoPerso(bool trier)
{
    std::vector<ItemDicoPerso> resultat;
    for (auto const &item : items) {
        item->Actualise(-1);
        resultat.push_back(DonneItemDicoPerso(*item));
    }
    if (substitutListe)
        resultat.push_back(DonneItemDicoPerso(*substitut));
    if (trier)
        std::stable_sort(resultat.begin(), resultat.end(), [](ItemDicoPerso const &a, ItemDicoPerso const &b) {
            if (a.rangSection != b.rangSection)
                return a.rangSection < b.rangSection;
            if (a.cleTri != b.cleTri)
                return a.cleTri < b.cleTri;
            return a.identifiant < b.identifiant;
        });
    return resultat;
}

// The placeholder's description has an empty identifier, which no item matches, so it ends at the
// last line, as does a document whose row has gone.
UniChaine CtrlFenetreDicoPerso::DonneSectionItemDicoPerso(ItemDicoPerso const &description)
{
    if (PriveItemDocPersonnel *item = DonneItemDocument(description.identifiant, true))
        return item->DonneSection();
    return substitut->DonneSection();
}

// Lists the documents that can receive a new entry, by name. When there is none, a single pair is
// returned, with the manager's data folder as its name and an empty identifier, so the list isn't
// empty but the caller must test the identifier, as DonneDocumentCible does.
std::vector<std::pair<UniChaine, nbk::ChaineN>> CtrlFenetreDicoPerso::DonneDocumentsCibles(int type)
{
    std::vector<std::pair<UniChaine, nbk::ChaineN>> paires;
    for (auto const &item : items)
        if (item->type == type && !item->EstGlossaire() && !item->lectureSeule && !item->EstInaccessible() &&
            !item->identifiant.EstVide())
            paires.emplace_back(item->nom, item->identifiant);
    if (paires.empty()) {
        GestionnaireDocumentsPersonnels *g = Gestionnaire(type);
        paires.emplace_back(g != nullptr ? UniChaine(g->DonneDossierDonnees()) : UniChaine(), nbk::ChaineN());
    }
    std::stable_sort(paires.begin(), paires.end(),
                     [](auto const &a, auto const &b) { return a.first.Minusculise() < b.first.Minusculise(); });
    return paires;
}

// Gives 0 for no selection and for several documents. The item is asked before the managers
// because an absent document has a row, with a type, that no manager knows.
int CtrlFenetreDicoPerso::DonneTypeDocumentSelectionne()
{
    if (selection.size() != 1)
        return 0;
    if (PriveItemDocPersonnel *item = DonneItemDocument(selection.front(), false))
        return item->type;
    return DonneTypeDocument(selection.front());
}

// Empty both for no selection and for several documents, so callers that work on a single document
// need just one test.
nbk::ChaineN CtrlFenetreDicoPerso::DonneIdentifiantSelectionne() const
{
    return selection.size() == 1 ? selection.front() : nbk::ChaineN();
}

UniChaine CtrlFenetreDicoPerso::DonneNomDocumentSelectionne()
{
    if (selection.size() != 1)
        return {};
    PriveItemDocPersonnel *item = DonneItemDocument(selection.front(), false);
    return item != nullptr ? item->nom : UniChaine();
}

std::vector<uint32_t> CtrlFenetreDicoPerso::DonneNumerosMotsSelectionnes() const
{
    std::vector<uint32_t> numeros;
    for (ItemMotPtr const &m : motsSelectionnes)
        if (m)
            numeros.push_back(m->DonneNoMot());
    return numeros;
}

// The flag is cleared because the view is about to receive the present state; left raised, the
// next selection of the document would send the same row again.
void CtrlFenetreDicoPerso::EnvoieItem(PriveItemDocPersonnel &item, eActionActualisationListe action)
{
    item.change = false;
    if (vueDicos != nullptr)
        vueDicos->ActualiseItem(action, DonneItemDicoPerso(item));
}

// After this call the pointer passed in is dead, since the list owned the item. A pointer that
// isn't in the list is ignored.
void CtrlFenetreDicoPerso::RetireItem(PriveItemDocPersonnel *item)
{
    auto it = std::find_if(items.begin(), items.end(), [item](auto const &i) { return i.get() == item; });
    if (it == items.end())
        return;
    // The view must be told while the item still exists, because the description it receives is
    // built from it.
    if (vueDicos != nullptr)
        vueDicos->ActualiseItem(eSuppression, DonneItemDicoPerso(**it));
    items.erase(it);
}

// ---- Selection ----

void CtrlFenetreDicoPerso::MetsDocumentsSelectionnes(std::vector<nbk::ChaineN> identifiants, bool force)
{
    // Used for choices made by the user or by a command. A rebuild calls SelectionneDocuments
    // itself with reprise true, to keep the order and the selected words.
    SelectionneDocuments(std::move(identifiants), force, false);
}

// Changes the selected documents and then refreshes rows and commands. With force, the work is
// done even for the document already selected; with reprise, the same documents return after a
// rebuild. Outside the controller's own updates the current entry is saved first, and a refusal
// stops everything here until the user answers the dialog.
void CtrlFenetreDicoPerso::SelectionneDocuments(std::vector<nbk::ChaineN> identifiants, bool force, bool reprise)
{
    Trie(identifiants);
    identifiants.erase(std::unique(identifiants.begin(), identifiants.end()), identifiants.end());
    // Only a single, unchanged document ends the call early. An empty or multiple selection goes
    // on even when it is the same, so its commands are set again.
    if (!force && selection.size() == 1 && identifiants == selection)
        return;
    // Other documents are shown in word order; the same ones, remade by a
    // rebuild or forced again, keep the order the user chose.
    bool const autres = !reprise && identifiants != selection;
    // The items remade around the documents that were selected (each request
    // the window answers remakes them): when the rows on screen are still
    // that document's, once the entry being edited is saved, they stand with
    // the words selected in them. Rebuilding 100,000 rows would change
    // nothing the user sees but the selected word.
    bool garde = false;
    if (!miseAJour) {
        // The snapshot must be taken before the selection changes: it holds the former documents
        // and entry that "Modifier" brings back if the save is refused.
        receveurRetire->Memorise();
        // Stored before the save on purpose for the refusal path: when the user gives up the
        // edits, RetireMotCourant selects whatever this member holds, which must be the documents
        // just asked for.
        selection = identifiants;
        bool const enregistre = EnregistreMotCourant(false, false);
        garde = enregistre && reprise && ListeMotsEstAJour();
        if (!garde)
            motsSelectionnes.clear();
        // The save was refused and its dialog is waiting. The rows stay those of the former
        // document until the answer, which either returns to them or finishes this selection.
        if (!enregistre)
            return;
    } else {
        selection = identifiants;
        garde = reprise && ListeMotsEstAJour();
    }
    // Set once more because saving may drop an empty new entry, and that path runs through this
    // method itself.
    selection = identifiants;
    nbk::ChaineN const premier = selection.empty() ? nbk::ChaineN() : selection.front();
    // The refresh may have found that the file vanished or became read-only; the row is sent only
    // in such a case.
    if (PriveItemDocPersonnel *item = DonneItemDocument(premier, true); item != nullptr && item->change)
        EnvoieItem(*item, eModification);
    // While RetireMotCourant puts the former documents back, it refreshes the words itself once at
    // the end, so doing it here as well would be wasted work.
    if (!receveurRetire->selectionEnCours)
        RafraichisListeMots(!garde);
    // Column 1 is sorted only when the user moves to other documents. In an update made by the
    // controller, or with the same documents, the order chosen in the list is left alone.
    if (!miseAJour && vueMots != nullptr && autres)
        vueMots->TrieSelonColonne(1, true);
    MetsAJourActions();
    if (fenetre == nullptr)
        return;
    PriveItemDocPersonnel *item = DonneItemDocument(premier, false);
    // The filter makes sense for one document whose words are listed, so it is off for several
    // documents, for glossaries and for absent ones.
    fenetre->ActiveFiltreLangue(selection.size() == 1 && item != nullptr && !item->EstGlossaire() &&
                                !SelectionContientAbsent());
    fenetre->AfficheInfosDocument(fenetre->ActionEstActive(kActionInformations) ? 1 : 2);
    for (eAction a : {kActionAjouterMot, kActionDupliquer, kActionSupprimerMots})
        fenetre->MetsAJourInfobulleAction(a);
}

// Gives no rows for an unknown, inaccessible or glossary item: a glossary appears in the list of
// documents, but its words aren't shown here.
CtrlFenetreDicoPerso::ItemsMots CtrlFenetreDicoPerso::DonneItemsMots(nbk::ChaineN const &identifiant) const
{
    ItemsMots resultat;
    PriveItemDocPersonnel const *item = nullptr;
    for (auto const &i : items)
        if (!identifiant.EstVide() && i->identifiant == identifiant)
            item = i.get();
    if (item == nullptr || item->EstGlossaire() || item->EstInaccessible())
        return resultat;
    DocumentMots const document = DonneDocumentMots(identifiant);
    if (!document)
        return resultat;
    // The temporary returned by the document selects the overload that takes ownership, so the
    // entries are freed by the workers as they go.
    return ConstruisItemsMots(document->DonneMotsModifiables(fileConstructionItems), document->DonneType(),
                              fileConstructionItems);
}

namespace {

// Each entry, once its item is made, is freed by the worker that read it when
// the entries are the caller's to give (libere): freeing 100,000 entries on
// the calling thread afterwards would cost as much as a slice of the work.
template <typename Mots>
CtrlFenetreDicoPerso::ItemsMots ConstruisItems(Mots &mots, int type, nbk::FileOperations *file, bool libere)
{
    CtrlFenetreDicoPerso::ItemsMots resultat;
    // Space for all entries is reserved at once, so the appends made under the lock below don't
    // reallocate and hold up the other workers.
    resultat.reserve(mots.size());
    // A few slices per core: one task per entry would cost more in queueing
    // than building the item. Each worker only reads its own entries; nothing
    // writes the engine while the calling thread waits here, helping.
    uint64_t const n = mots.size();
    // hardware_concurrency may return 0, hence the inner maximum. With 8 cores, 100,000 entries
    // give 32 slices of 3,125; with 10 entries there are 10 slices, so no slice is empty. Without
    // entries there are no slices at all.
    uint64_t const tranches =
        std::min<uint64_t>(n, 4 * std::max<uint64_t>(1, std::thread::hardware_concurrency()));
    std::mutex garde;
    nbk::GroupeTachesAidees::PourChaque(
        tranches,
        [&](uint64_t t) {
            // The end of a slice is the start of the next, so rounding neither drops nor repeats
            // an entry. With 100 entries in 32 slices, slice 0 covers 0 to 2, slice 1 covers 3 to
            // 5 and slice 31 covers 96 to 99.
            uint64_t const debut = n * t / tranches, fin = n * (t + 1) / tranches;
            CtrlFenetreDicoPerso::ItemsMots locaux;
            locaux.reserve(fin - debut);
            for (uint64_t i = debut; i < fin; ++i)
                if (mots[i]) {
                    if (CtrlFenetreDicoPerso::ItemMotPtr nouvel = CreeItemMot(*mots[i], type))
                        locaux.push_back(std::move(nouvel));
                    // The branch must be removed at compile time for the const overload, whose
                    // entries can't be reset. Slices don't overlap, so workers reset different
                    // elements without a lock.
                    if constexpr (!std::is_const_v<Mots>)
                        if (libere)
                            mots[i].reset();
                }
            // The lock covers only the append; the items are built outside it. Slices are appended
            // in the order they finish, so the result doesn't follow the order of the document and
            // callers must not count on it.
            std::lock_guard<std::mutex> verrou(garde);
            resultat.insert(resultat.end(), std::make_move_iterator(locaux.begin()),
                            std::make_move_iterator(locaux.end()));
        },
        file);
    return resultat;
}

} // namespace

// This overload leaves the entries to the caller, who can go on using them after the call.
CtrlFenetreDicoPerso::ItemsMots ConstruisItemsMots(DocumentPersonnelMots::MotsModifiables const &mots, int type,
                                                   nbk::FileOperations *file)
{
    return ConstruisItems(mots, type, file, false);
}

// Takes the entries over: the workers free them one by one, and when the local list goes out of
// scope only empty pointers are left in it.
CtrlFenetreDicoPerso::ItemsMots ConstruisItemsMots(DocumentPersonnelMots::MotsModifiables &&mots, int type,
                                                   nbk::FileOperations *file)
{
    DocumentPersonnelMots::MotsModifiables donnes = std::move(mots);
    return ConstruisItems(donnes, type, file, true);
}

// Tells whether rebuilding the rows can be avoided. Each doubtful case answers false, which costs
// a rebuild and nothing more. The cheap tests come first; the rows are compared only when the
// document, its generation and the active languages all match.
bool CtrlFenetreDicoPerso::ListeMotsEstAJour() const
{
    // What the shown rows were built from: when the document says its entries
    // have not changed since, and the view still holds those very rows, there
    // is nothing to rebuild.
    nbk::ChaineN const identifiant = DonneIdentifiantSelectionne();
    // Generation 0 means that nothing reliable was recorded about the rows shown, so it can't
    // count as a match.
    if (vueMots == nullptr || identifiant.EstVide() || listeMontree.generation == 0 ||
        !(listeMontree.identifiant == identifiant))
        return false;
    // The document must still have an item: a loaded document whose row has gone would otherwise
    // keep its words on screen.
    bool connu = false;
    for (auto const &i : items)
        connu = connu || i->identifiant == identifiant;
    DocumentMots const document = connu ? DonneDocumentMots(identifiant) : DocumentMots();
    ContextePerso const *contexte = DonneContextePerso();
    // The active languages are compared as well, because changing them makes the rows stale while
    // the document's generation stays the same.
    uint32_t const langues = contexte != nullptr ? contexte->DonnePrefs().LanguesActives() : 0;
    if (!document || document->DonneGenerationMots() != listeMontree.generation || listeMontree.langues != langues)
        return false;
    // Rows the controller put back in their place (the entry made current
    // comes back as a new item) are still those rows when they read the same.
    ItemsMots const &montres = vueMots->DonneItems();
    // A different number of rows means some were added or removed since the record was made, for
    // instance a new entry not stored yet.
    if (montres.size() != listeMontree.items.size())
        return false;
    // Comparing the pointers settles most rows for next to nothing; the contents are compared only
    // for a row whose item was replaced.
    for (std::size_t i = 0; i < montres.size(); ++i)
        if (montres[i] != listeMontree.items[i] &&
            !CstFenetreDicoPerso::ItemMot::ListesEgales({montres[i]}, {listeMontree.items[i]}))
            return false;
    return true;
}

// Fills the list with the words of the single selected document, or empties it when there is none,
// and updates the title and the count. force rebuilds without comparing; otherwise unchanged rows
// are left in place.
void CtrlFenetreDicoPerso::RafraichisListeMots(bool force)
{
    nbk::ChaineN const identifiant = DonneIdentifiantSelectionne();
    PriveItemDocPersonnel *item = DonneItemDocument(identifiant, false);
    DocumentMots const document = item != nullptr ? DonneDocumentMots(identifiant) : DocumentMots();
    // Read before the entries are: if the document changes while the rows are being built, the
    // recorded generation is already old and the next check rebuilds them.
    uint64_t const generation = document ? document->DonneGenerationMots() : 0;
    ContextePerso const *contexte = DonneContextePerso();
    uint32_t const langues = contexte != nullptr ? contexte->DonnePrefs().LanguesActives() : 0;
    // The refresh that every activation makes has nothing to rebuild when the
    // rows on screen are still the document's.
    bool const inchangee = !force && ListeMotsEstAJour();
    ItemsMots nouveaux;
    if (item != nullptr) {
        if (!inchangee)
            nouveaux = DonneItemsMots(identifiant);
        // The column that marks modified entries is shown only for the user's own publications,
        // where the marked entries are those still to be published.
        if (vueMots != nullptr)
            vueMots->CacheColonneModifiay(!(item->EstPartagay() && item->EstProprietaire()));
    }
    if (vueMots != nullptr && !inchangee) {
        bool egales = false;
        if (!force) {
            ItemsMots const &montres = vueMots->DonneItems();
            // Two empty lists are settled here, without the comparison: there is nothing to hand
            // to the view.
            egales = montres.empty() && nouveaux.empty();
            if (!egales)
                egales = CstFenetreDicoPerso::ItemMot::ListesEgales(montres, nouveaux);
        }
        // The numbers of the selected words go along with the new rows, since the old items are
        // replaced and only the numbers can find the words again.
        if (!egales)
            vueMots->MetsItems(nouveaux, DonneNumerosMotsSelectionnes());
        // The record is cleared first and filled only when the document has a generation. With 0,
        // it stays empty and the next refresh builds the rows again.
        listeMontree = ListeMontree{};
        if (item != nullptr && generation != 0) {
            listeMontree.identifiant = identifiant;
            listeMontree.generation = generation;
            listeMontree.langues = langues;
            // Taken back from the view and not from nouveaux, because ListeMotsEstAJour later
            // compares with the view's own rows; when the lists were equal, the view still holds
            // the former items.
            listeMontree.items = vueMots->DonneItems();
        }
    }
    // Done even when the rows were left alone: the document may have been renamed, and the count
    // belongs to the item.
    if (fenetre != nullptr) {
        fenetre->MetsTitreDocument(DonneNomDocumentSelectionne());
        fenetre->MetsTexteComptes(DonneTexteComptes());
    }
}

// Gives the line under the title: the number of words or rules, with the language in front when a
// filter is on. It is empty for no document, for several, and for a type other than 1 or 2.
UniChaine CtrlFenetreDicoPerso::DonneTexteComptes()
{
    if (selection.size() != 1)
        return {};
    PriveItemDocPersonnel *item = DonneItemDocument(selection.front(), false);
    if (item == nullptr)
        return {};
    if (item->EstInaccessible())
        return Tr(Tx::kDocumentAbsent);
    int64_t n = item->nbMots;
    // Under a filter the item's total is of no use, so the rows are counted. The test looks at a
    // bit, not at the whole mask: with filter 2 the bit is 4, and an entry with mask 6 is counted,
    // as it is under filter 1, whose bit is 2.
    if ((filtreLangue == 1 || filtreLangue == 2) && vueMots != nullptr) {
        uint32_t const bit = 1u << filtreLangue;
        n = 0;
        for (ItemMotPtr const &m : vueMots->DonneItems())
            if (m && (m->DonneMasqueLangue() & bit) != 0)
                ++n;
    }
    bool const partage = item->EstPartagay();
    char const *aucun = nullptr, *un = nullptr, *plusieurs = nullptr;
    if (item->type == 1) {
        aucun = partage ? Tx::kAucunMotPartage : Tx::kAucunMot;
        un = partage ? Tx::kMotPartage : Tx::kMot;
        plusieurs = partage ? Tx::kMotsPartages : Tx::kMots;
    } else if (item->type == 2) {
        aucun = partage ? Tx::kAucuneReglePartagee : Tx::kAucuneRegle;
        un = partage ? Tx::kReglePartagee : Tx::kRegle;
        plusieurs = partage ? Tx::kReglesPartagees : Tx::kRegles;
    } else {
        return {};
    }
    UniChaine texte;
    // Zero has its own sentence without a number; from one on, the number chooses the form and is
    // then put in place of {1}.
    if (n < 1)
        texte = Tr(aucun);
    else
        texte = Remplace1(UniChaine(LocaliserPourApplicationPluriel(
                              ChaineLocalisablePluriel(un, plusieurs, "", "Quorvel"), static_cast<uint64_t>(n))),
                          UniChaine(std::to_string(n), UniChaine::kCodageUTF8));
    if (filtreLangue == 1 || filtreLangue == 2) {
        UniChaine f = Tr(Tx::kFiltrerPar);
        // The language is put in before the count, so the replacement of {1} only touches the
        // filter's own sentence.
        f = Remplace1(f, Tr(filtreLangue == 1 ? Tx::kFrancais : Tx::kAnglais));
        texte = f.Remplace(UniChaine(u"{2}"), texte);
    }
    return texte;
}

// The wording depends on whether the single selected document is shared. A type other than 1 or 2
// gives an empty text.
UniChaine CtrlFenetreDicoPerso::DonneLibelleTypeMot(int type)
{
    bool const partage = selection.size() == 1 && DonneItemDocument(selection.front(), false) != nullptr &&
                         DonneItemDocument(selection.front(), false)->EstPartagay();
    if (type == 2)
        return Tr(partage ? Tx::kReglePartageeType : Tx::kReglePersonnelle);
    if (type == 1)
        return Tr(partage ? Tx::kEntreePartagee : Tx::kEntreePersonnelle);
    return {};
}

void CtrlFenetreDicoPerso::ActualiseItemDocument(nbk::ChaineN const &identifiant)
{
    if (PriveItemDocPersonnel *item = DonneItemDocument(identifiant, true))
        EnvoieItem(*item, eModification);
}

// Gives a created or opened document its row, selects it and, with renommer, starts the editing of
// its name. A null document only shows the message. It may be called for a document already
// listed: the old row goes first, so the document doesn't appear twice.
void CtrlFenetreDicoPerso::DocumentAjoute(std::shared_ptr<DocumentPersonnel> const &document,
                                          UniChaine const &message, bool renommer)
{
    nbk::ChaineN identifiant;
    bool ajoute = false;
    if (document) {
        identifiant = document->DonneIdentifiant();
        // The search starts again after each removal, because erasing from the list invalidates
        // the iterator. The loop ends once no item has this identifier.
        for (;;) {
            auto it = std::find_if(items.begin(), items.end(),
                                   [&](auto const &i) { return i->identifiant == identifiant; });
            if (it == items.end())
                break;
            RetireItem(it->get());
        }
        auto const *mots = dynamic_cast<DocumentPersonnelMots const *>(document.get());
        if (mots != nullptr && document->DonneOrigine() != DocumentPersonnel::kOrigineGlossaire) {
            // The user now has a document of their own, so the placeholder has to leave the view
            // too, not only the flag.
            if (substitutListe) {
                if (vueDicos != nullptr)
                    vueDicos->ActualiseItem(eSuppression, DonneItemDicoPerso(*substitut));
                substitutListe = false;
            }
            int const type = DonneTypeDocument(identifiant);
            std::unique_ptr<PriveItemDocPersonnel> item;
            if (type == 1)
                item = std::make_unique<ItemDicoMots>(*mots);
            else
                item = std::make_unique<ItemDicoAlertePersonnelle>(*mots);
            // Anything that isn't type 1 is treated as a rule list, in line with the class chosen
            // just above.
            item->type = type == 1 ? 1 : 2;
            item->candidatDefaut = true;
            item->Actualise(-1);
            // The reference stays good after the move below: moving the unique pointer into the
            // list transfers the item without relocating it.
            PriveItemDocPersonnel &ref = *item;
            items.push_back(std::move(item));
            EnvoieItem(ref, eAjout);
            ajoute = true;
        } else if (mots != nullptr) {
            return;
        }
    }
    if (!message.EstVide())
        AfficheAlerte(DAlerteInfo(DAlerteInfo::kInformation, message, UniChaine(), UniChaine()));
    VerifieStatutsMots(false);
    if (!ajoute)
        return;
    // Goes through the ordinary selection, so the entry being edited is saved first, before the
    // new document takes its place.
    MetsDocumentsSelectionnes({identifiant}, false);
    bool const avant = miseAJour;
    // The controller has already made the selection; the view only has to show it, without
    // starting another save.
    miseAJour = true;
    if (vueDicos != nullptr)
        vueDicos->SelectionneDocument(identifiant);
    miseAJour = avant;
    // Comes last because the rename command works on the selected document, which must already be
    // the new one.
    if (renommer)
        FaireAction(kActionRenommer);
}

// A document that is loaded but lacks its file isn't reported when it lies in the cloud folder.
// The folder is read from the loaded document, so a document that isn't loaded counts as outside
// and is reported.
std::vector<Item *> CtrlFenetreDicoPerso::DonneItemsInaccessibles()
{
    std::vector<PriveItemDocPersonnel *> liste;
    for (auto const &item : items)
        if (!item->fichierExiste && !item->EstDansDossierNuvaris())
            liste.push_back(item.get());
    return liste;
}

void CtrlFenetreDicoPerso::RapporteDocumentsNonCharges()
{
    std::vector<PriveItemDocPersonnel *> const absents = DonneItemsInaccessibles();
    // The documents that did not open when the engine read them at start: the
    // engine told them once and kept what it said for this report.
    std::vector<UniChaine> const nonOuverts = libparlance::PrendsMessagesDocumentsNonOuverts();
    if (absents.empty() && nonOuverts.empty())
        return;
    UniChaine message, explication;
    // Three wordings: without an absent item there are only the engine's messages to tell; a
    // single absent document is named in the message; several share a general sentence.
    if (absents.empty()) {
        message = UniChaine(TraduisPourApplication(Tx::kChargementEchoue, Tx::kContexteChargement));
    } else if (absents.size() == 1) {
        message = Remplace1(UniChaine(TraduisPourApplication(Tx::kChargementEchoueUn, Tx::kContexteChargement)),
                            absents.front()->nom);
        explication = UniChaine(TraduisPourApplication(Tx::kFichierIncompatible, Tx::kContexteChargement));
    } else {
        message = UniChaine(TraduisPourApplication(Tx::kChargementEchoue, Tx::kContexteChargement));
        explication = UniChaine(TraduisPourApplication(Tx::kFichiersIncompatibles, Tx::kContexteChargement));
    }
    // Each message of the engine gets a line of its own below the explanation. The line break is
    // skipped when the explanation is still empty, so the text doesn't start with a blank line.
    for (UniChaine const &m : nonOuverts) {
        if (!explication.EstVide())
            explication += UniChaine(u"\n");
        explication += m;
    }
    // The user can ask not to see this again, and the choice is stored under its own key. Closing
    // the box needs no follow-up, so the handler is empty.
    DAlerteRappel(fenetre, DAlerteInfo(DAlerteInfo::kAvertissement, message, explication, UniChaine()),
                  DDialogue::StockeurNePlusMAviser, UniChaine(std::string(Tx::kCleNonCharges), UniChaine::kCodageUTF8),
                  DDialogue::kBoutonOk, DDialogue::kBoutonOk, DDialogue::kBoutonAucun, [](DDialogue::eBoutons) {});
}

// Opens the window and, if the text is the form of a listed word, selects that word. The
// comparison ignores blanks at both ends but not case. Only the document selected after the
// preparation is searched, not all dictionaries.
void CtrlFenetreDicoPerso::OuvreSurMot(UniChaine const &texte)
{
    UniChaine const voulu = texte.NettoieBlancs();
    nbk::ChaineN identifiant = DonneIdentifiantSelectionne();
    // Mode 1 means opening, not adding: the items are rebuilt and the window is shown even if
    // there is no document to show.
    if (!PrepareDocumentCible(identifiant, 1, voulu.EstVide(), 1))
        return;
    if (!voulu.EstVide() && vueMots != nullptr)
        for (ItemMotPtr const &m : vueMots->DonneItems())
            if (m && UniChaine(m->DonneForme()).NettoieBlancs() == voulu) {
                uint32_t const masque = m->DonneMasqueLangue();
                // A word the filter hides couldn't be selected, so the filter is removed unless
                // the word has exactly its language. With filter 1, a word of mask 2 keeps it,
                // while masks 4 and 6 reset it to 0.
                if (filtreLangue != 0 && !(masque == 2 && filtreLangue == 1) && !(masque == 4 && filtreLangue == 2))
                    MetsFiltreLangue(0);
                SelectionneMot(m->DonneNoMot());
                break;
            }
    RapporteDocumentsNonCharges();
}

// The list is rebuilt first, so a dictionary added since the last display can be found. Names are
// compared without the blanks around them, the first match is selected, and an empty name selects
// nothing.
void CtrlFenetreDicoPerso::MontreDictionnairePersonnel(UniChaine const &nom)
{
    AppliqueEtatsItems();
    UniChaine const voulu = UniChaine(nom).NettoieBlancs();
    for (auto const &item : items)
        if (!voulu.EstVide() && UniChaine(item->nom).NettoieBlancs() == voulu) {
            MetsDocumentsSelectionnes({item->identifiant}, false);
            bool const avant = miseAJour;
            miseAJour = true;
            if (vueDicos != nullptr)
                vueDicos->SelectionneDocument(item->identifiant);
            miseAJour = avant;
            break;
        }
    RapporteDocumentsNonCharges();
}

// ---- Languages ----

void CtrlFenetreDicoPerso::MetsFiltreLangue(int langue)
{
    // 0 shows all languages, 1 French and 2 English. Other values are ignored, and so is the
    // present one, which keeps the view from being refreshed for nothing.
    if (langue == filtreLangue || langue < 0 || langue > 2)
        return;
    filtreLangue = langue;
    if (fenetre != nullptr) {
        fenetre->MetsTexteComptes(DonneTexteComptes());
        fenetre->CocheFiltreLangue(langue);
    }
    if (vueMots == nullptr)
        return;
    // The selected words that fit the filter stay selected. The mask must equal the filter's: with
    // filter 1, a word of mask 2 is kept and one of mask 6 is not.
    std::vector<uint32_t> gardes;
    for (ItemMotPtr const &m : motsSelectionnes)
        if (m && (langue == 0 || m->DonneMasqueLangue() == (1u << langue)))
            gardes.push_back(m->DonneNoMot());
    // When no selected word passes, the view is asked to report its own selection, so that the
    // controller doesn't go on with words no longer shown.
    if (!gardes.empty())
        vueMots->SelectionneElement(gardes);
    else
        vueMots->SignaleSelection();
}

// Type 0 gathers the languages of all managers. Several managers may offer the same mask, so the
// list is sorted, which lets std::unique leave one of each.
std::vector<uint32_t> CtrlFenetreDicoPerso::DonneLanguesDocuments(int type)
{
    std::vector<uint32_t> masques;
    for (GestionnaireDocumentsPersonnels *g : DonneGestionnairesDocuments()) {
        if (g == nullptr || (type != 0 && g->DonneTypeDocument() != type))
            continue;
        for (uint32_t m : g->DonneLanguesPossibles())
            masques.push_back(m);
    }
    std::sort(masques.begin(), masques.end());
    masques.erase(std::unique(masques.begin(), masques.end()), masques.end());
    return masques;
}

// Looks for a single language in falling order of certainty: the entry's mask, its own language,
// the active filter, then the user's preferred language, and 1 without a context. A mask of 6
// gives no answer at the first step, so a later one decides.
int CtrlFenetreDicoPerso::DonneLangueMot(MotModifiableDicoPerso const &mot) const
{
    int const parMasque = DonneLanguePourMasque(static_cast<int>(mot.DonneLangues()));
    if (parMasque != 0)
        return parMasque;
    int const propre = static_cast<int>(mot.DonneLangue());
    if (propre == 1 || propre == 2)
        return propre;
    if (filtreLangue == 1 || filtreLangue == 2)
        return filtreLangue;
    ContextePerso const *contexte = DonneContextePerso();
    return contexte != nullptr ? static_cast<int>(libparlance::DonneLangueActivePreferee(*contexte)) : 1;
}

UniChaine CtrlFenetreDicoPerso::DonneNomLangue(uint32_t masque)
{
    return UniChaine(LocaliserPourApplication(
        rdico::StructuresDicosPerso::Partage().InfoLanguePourNo(masque).DonneEtiquette()));
}

// Mask 6 combines the bits of both languages and isn't a language of its own, so it must not be
// counted: with a single language available it would make two.
bool CtrlFenetreDicoPerso::PlusieursLanguesActives() const
{
    ContextePerso const *contexte = DonneContextePerso();
    if (contexte == nullptr)
        return false;
    int n = 0;
    for (uint32_t masque : DonneLanguesDocuments(0))
        if (masque != 6 && EstLangueDisponible(*contexte, masque))
            ++n;
    return n > 1;
}

// combo may be null when the caller only wants the two flags. Each mask goes into the list with
// its label and, as data, its number, even if the language isn't available; availability only
// affects the count. Both flags are reset first, so the caller needn't initialise them.
void CtrlFenetreDicoPerso::RemplisComboLangues(ContextePerso const &contexte, int type, QComboBox *combo,
                                               bool &unSeul, bool &incomplet, bool avecBilingue)
{
    unSeul = false;
    incomplet = false;
    int disponibles = 0;
    for (uint32_t masque : DonneLanguesDocuments(type)) {
        if (masque == 6 && !avecBilingue)
            continue;
        if (combo != nullptr)
            combo->addItem(QIcon(), QString(DonneNomLangue(masque)), QVariant(masque));
        if (EstLangueDisponible(contexte, masque))
            ++disponibles;
    }
    if (type == 1 && disponibles <= 2) {
        if (disponibles != (avecBilingue ? 2 : 1))
            incomplet = true;
        else
            unSeul = true;
    } else if (type == 2) {
        incomplet = disponibles != 2;
    }
}

UniChaine CtrlFenetreDicoPerso::DonneLienFormatsImportation()
{
    bool const francais = Traductions::DonneLanguePourApplicationCourante() == eLangue::Francais;
    return siteweb::DonneLienDocumentationQuorvel(DonneLocaleApplication()) +
           UniChaine(francais ? u"donnees-personnalisees/dictionnaires-personnels/formats-importation"
                              : u"customizations/personal-dictionaries/formats-importation");
}

// ---- Window activity ----

void CtrlFenetreDicoPerso::TraiteActivationFenetre()
{
    // Only a window that was left before has something to catch up with; activation without a
    // preceding deactivation ends here.
    if (!rafraichissementEnAttente)
        return;
    rafraichissementEnAttente = false;
    // Files may have been changed, moved or deleted by other programs while the window was in the
    // background, so each item looks at its document and file again.
    for (auto const &item : items)
        item->Actualise(-1);
    // If the document vanished in the meantime, its current entry is dropped, since there is no
    // longer a document to save it into.
    if (selection.size() == 1)
        if (PriveItemDocPersonnel *item = DonneItemDocument(selection.front(), false);
            item != nullptr && item->EstInaccessible() && !motsSelectionnes.empty())
            MetsMotCourant(nullptr, false);
    bool const avant = miseAJour;
    miseAJour = true;
    if (vueDicos != nullptr) {
        vueDicos->Actualise(eModification);
        vueDicos->SelectionneDocuments(selection);
    }
    // Not forced: when the rows are still those of the document they are left in place, so coming
    // back to the window doesn't rebuild a long list.
    RafraichisListeMots(false);
    MetsAJourActions();
    if (fenetre != nullptr)
        fenetre->MetsAJourPanneauEdition();
    miseAJour = avant;
}

void CtrlFenetreDicoPerso::TraiteDesactivationFenetre()
{
    // Set before the save, so that the next activation refreshes the window even if the save
    // fails.
    rafraichissementEnAttente = true;
    // Forced, because a dialog must not come up while the user is leaving the window. An entry
    // that can't be saved stays as the current one, with its edits.
    EnregistreMotCourant(true, false);
    if (Appli *appli = Appli::Instance())
        appli->AppliqueModificationsDonneesPerso();
}

void CtrlFenetreDicoPerso::FermeInfosDocument()
{
    if (fenetre != nullptr)
        fenetre->AfficheInfosDocument(2);
}

bool CtrlFenetreDicoPerso::PeutFermer()
{
    // Taken before the save so that a refusal can bring back exactly this entry. If a refusal is
    // already waiting, its snapshot is kept.
    receveurRetire->Memorise();
    // Tells TraiteReponseDAlerte to close the window itself once the user has given up the edits.
    // The flag is withdrawn below when the save succeeds, since the caller then closes at once.
    receveurRetire->fermetureEnAttente = true;
    bool const quitte = false;
    receveurRetire->quitteEnAttente = quitte;
    // Even when the program quits, the edits wait for the user's answer: a
    // failed save must not lose them silently.
    bool const ok = EnregistreMotCourant(false, quitte);
    if (ok) {
        receveurRetire->fermetureEnAttente = false;
        receveurRetire->quitteEnAttente = false;
        FermeInfosDocument();
    }
    return ok;
}

// ---- Actions ----

bool CtrlFenetreDicoPerso::SelectionContientAbsent()
{
    // Asks the items, not the documents: an absent document has a row but nothing loaded, and
    // would be overlooked in the managers.
    for (nbk::ChaineN const &id : selection)
        if (PriveItemDocPersonnel *item = DonneItemDocument(id, false); item != nullptr && item->EstInaccessible())
            return true;
    return false;
}

bool CtrlFenetreDicoPerso::SelectionContientProtege()
{
    // One protected document is enough for a yes, so commands that would write to the whole
    // selection are refused for a mixed one.
    for (nbk::ChaineN const &id : selection)
        if (EstDocumentProtege(id))
            return true;
    return false;
}

bool CtrlFenetreDicoPerso::SelectionContientPartage()
{
    for (nbk::ChaineN const &id : selection)
        if (DocumentMots const d = DonneDocumentMots(id); d && d->EstPartageay())
            return true;
    return false;
}

bool CtrlFenetreDicoPerso::SelectionContientDonneesReseau()
{
    for (nbk::ChaineN const &id : selection)
        if (PriveItemDocPersonnel *item = DonneItemDocument(id, false); item != nullptr && item->reseau)
            return true;
    return false;
}

bool CtrlFenetreDicoPerso::SelectionContientEtatActif(bool etat)
{
    // True as soon as one document has the state. A selection of an active and an inactive
    // document answers yes for both states, and so offers both activating and deactivating.
    for (nbk::ChaineN const &id : selection)
        if (PriveItemDocPersonnel *item = DonneItemDocument(id, false); item != nullptr && item->actif == etat)
            return true;
    return false;
}

bool CtrlFenetreDicoPerso::SelectionContientGlossaire()
{
    for (nbk::ChaineN const &id : selection)
        if (PriveItemDocPersonnel *item = DonneItemDocument(id, false); item != nullptr && item->EstGlossaire())
            return true;
    return false;
}

bool CtrlFenetreDicoPerso::SelectionActivationModifiable()
{
    // All the selected documents must allow it, and each must have an item. An empty selection
    // passes, so the caller has to check separately that there is something selected.
    for (nbk::ChaineN const &id : selection) {
        PriveItemDocPersonnel *item = DonneItemDocument(id, false);
        if (item == nullptr || !item->activationModifiable)
            return false;
    }
    return true;
}

// Requires a single document, with a row, loaded and not protected. The commands that change its
// contents or name rest on this test, and MetsAJourActions relies on it for a non-null item.
bool CtrlFenetreDicoPerso::PUtilisable()
{
    if (selection.size() != 1 || selection.front().EstVide())
        return false;
    PriveItemDocPersonnel *item = DonneItemDocument(selection.front(), false);
    return item != nullptr && !item->absent && !SelectionContientAbsent() && !EstDocumentProtege(selection.front());
}

// Sets the commands that depend on the selected documents. Commands on words are set in
// MetsMotsSelectionnes and the creating ones in ConstruisItemsDocuments, so a rule changed here
// doesn't reach those.
void CtrlFenetreDicoPerso::MetsAJourActions()
{
    if (fenetre == nullptr)
        return;
    nbk::ChaineN const p = selection.empty() ? nbk::ChaineN() : selection.front();
    PriveItemDocPersonnel *item = DonneItemDocument(p, false);
    // Absent documents have neither an active state to change nor a file to synchronise, so a
    // single one in the selection turns these commands off.
    bool const present = item != nullptr && !SelectionContientAbsent();
    bool const utilisable = PUtilisable();
    fenetre->ActiveAction(kActionAjouterMot, utilisable);
    fenetre->ActiveAction(kActionRenommer, utilisable && !SelectionContientDonneesReseau());
    bool const activable = present && SelectionActivationModifiable();
    // Offered when at least one document is inactive. In a mixed selection both this and the
    // deactivation are available, and each sets all documents to one state.
    fenetre->ActiveAction(kActionActiver, activable && SelectionContientEtatActif(false));
    bool desactivable = false;
    for (nbk::ChaineN const &id : selection)
        if (DonneItemDocument(id, false) != nullptr)
            desactivable = true;
    fenetre->ActiveAction(kActionDesactiver, activable && SelectionContientEtatActif(true) && desactivable);
    // The cloud check reads the settings files; a new version of the current
    // entry (every keystroke in the editors) keeps the answer of the last
    // other update.
    bool const synchroConnueAvant = synchroConnue;
    if (!synchroConnue || !majPourMotCourant) {
        synchroDisponible = EstSynchroNuvarisDisponible();
        synchroConnue = true;
    }
    // A new version of the current entry leaves the selection's cloud state
    // as it was; the checks read the account's settings.
    bool const nuageAJour = !synchroConnueAvant || !majPourMotCourant;
    if (synchroDisponible && nuageAJour) {
        fenetre->ActiveAction(kActionActiverSynchro, present && SelectionSynchronisable(true));
        fenetre->ActiveAction(kActionDesactiverSynchro, present && SelectionSynchronisable(false));
    }
    if (synchroDisponible) {
        fenetre->ActiveAction(kActionOptionsSynchro, !SelectionContientProtege());
    }
    // Reading item->type here needs no test of its own: utilisable is true only if the single
    // selected document, the same one as p, has an item.
    fenetre->ActiveAction(kActionImporter, utilisable && item->type != 2);
    fenetre->ActiveAction(kActionReconstruire, utilisable);
    // Unlike most commands, this one needs no file on the disk: for a loaded document whose file
    // is gone, AfficheDansExplorateur opens the folder instead.
    fenetre->ActiveAction(kActionAfficherDansExplorateur, selection.size() == 1 && item != nullptr && !item->absent);
    MetsAJourActionExporter();
    MetsAJourActionSupprimerDocuments();
    if (nuageAJour)
        MetsAJourActionsPublication();
    fenetre->ActiveAction(kActionDesabonner,
                          synchroDisponible && DonneInfosCompte().EstConnecte() && SelectionContientAbonnement());
    fenetre->ActiveAction(kActionInformations, selection.size() == 1);
}

// Exporting is offered for one accessible dictionary that isn't shared and has something to write.
void CtrlFenetreDicoPerso::MetsAJourActionExporter()
{
    if (fenetre == nullptr)
        return;
    bool active = false;
    if (selection.size() == 1 && !selection.front().EstVide() && !SelectionContientAbsent()) {
        PriveItemDocPersonnel *item = DonneItemDocument(selection.front(), false);
        if (item != nullptr && !item->EstGlossaire() && item->type != 2) {
            bool const nouveauNonEnregistre = motCourant && motCourant->EstNouveau();
            // A new entry not stored yet doesn't count as content: with one word and a new entry
            // current, the command is off, while two words or a single stored one turn it on.
            active = (item->nbMots > 1 || (item->nbMots == 1 && !nouveauNonEnregistre)) && !SelectionContientPartage();
        }
    }
    fenetre->ActiveAction(kActionExporter, active);
}

void CtrlFenetreDicoPerso::MetsAJourActionSupprimerDocuments()
{
    if (fenetre == nullptr)
        return;
    // Off by default, so each early return below leaves the command disabled.
    fenetre->ActiveAction(kActionSupprimerDocuments, false);
    if (selection.empty() || SelectionContientGlossaire() || SelectionContientPartage() ||
        SelectionContientDonneesReseau())
        return;
    if (selection.size() == 1 && DonneItemDocument(selection.front(), false) == nullptr)
        return;
    // The selection must be entirely in the cloud folder or entirely outside, because the two
    // cases ask different questions and treat the files differently. A document that isn't loaded
    // counts as outside: alone it can be removed, but next to a cloud document it makes both flags
    // false.
    bool tousNuvaris = true, aucunNuvaris = true;
    for (nbk::ChaineN const &id : selection) {
        DocumentMots const d = DonneDocumentMots(id);
        if (!d || !d->EstDansDossierNuvaris())
            tousNuvaris = false;
        if (d && d->EstDansDossierNuvaris())
            aucunNuvaris = false;
    }
    if (tousNuvaris || aucunNuvaris)
        fenetre->ActiveAction(kActionSupprimerDocuments, true);
}

// court asks for the short form and liste adapts the wording to a rule list. The table of labels
// is indexed by the command's number, so its rows must stay in the order of the enumeration; the
// bounds test keeps the separator's -1 out.
UniChaine CtrlFenetreDicoPerso::DonneLibelleAction(int action, bool court)
{
    if (action < 0 || action >= kNbActions)
        return {};
    bool const liste = DonneTypeDocumentSelectionne() == 2;
    auto explorateur = [](char const *texte) {
        return UniChaine(TraduisPourApplication(texte, Tx::kContexteMenusExplorateur));
    };
    switch (action) {
    case kActionImporter:
        return TrMenu(court ? Tx::kImporterCourt : liste ? Tx::kImporterListe : Tx::kLibelles[0]);
    case kActionExporter:
        return TrMenu(court ? Tx::kExporterCourt : liste ? Tx::kExporterListe : Tx::kLibelles[1]);
    case kActionRenommer:
        // The short form has no context.
        return court ? Tr(Tx::kRenommerCourt) : TrMenu(liste ? Tx::kRenommerListe : Tx::kLibelles[8]);
    case kActionAjouterMot:
        return TrMenu(liste ? Tx::kAjouterRegle : Tx::kLibelles[11]);
    case kActionAfficherDansExplorateur:
        return explorateur(court ? Tx::kAfficherExplorateurCourt
                                 : liste ? Tx::kAfficherListeExplorateur : Tx::kLibelles[17]);
    case kActionReconstruire:
        return TrMenu(court ? Tx::kReconstruireCourt : Tx::kLibelles[18]);
    case kActionOuvrirReglages:
        return {};
    case kActionOptionsSynchro:
    case kActionDesabonner:
    case kActionInformations:
        return Tr(Tx::kLibelles[action]);
    case kActionPublier:
        return TrMenu(SelectionContientPartage() ? Tx::kGererPublication : Tx::kLibelles[24]);
    default:
        return TrMenu(Tx::kLibelles[action]);
    }
}

UniChaine CtrlFenetreDicoPerso::DonneInfobulleAction(int action)
{
    if (action < 0 || action >= kNbActions)
        return {};
    // Each command has three forms: the usual one, one for a rule list and one for several
    // documents. The last two may be null and then fall back on the first, and an empty first form
    // means no tooltip.
    char const *const *formes = Tx::kInfobulles[action];
    bool const liste = DonneTypeDocumentSelectionne() == 2;
    bool const plusieurs = selection.size() >= 2;
    // The one tooltip that is a sentence with a gap: {1} receives the words for the document, the
    // list or several elements.
    if (action == kActionActiverSynchro)
        return Remplace1(Tr(formes[0]), Tr(plusieurs ? Tx::kDesElements : liste ? Tx::kDeLaListe : Tx::kDuDico));
    char const *texte = formes[0];
    if (plusieurs && formes[2] != nullptr)
        texte = formes[2];
    else if (!plusieurs && liste && formes[1] != nullptr)
        texte = formes[1];
    return *texte == '\0' ? UniChaine() : Tr(texte);
}

UniChaine CtrlFenetreDicoPerso::DonneLibelleMenuAjout(int action)
{
    switch (action) {
    case kActionCreerDico:
        return Tr(Tx::kUnDictionnaire);
    case kActionCreerListeRegles:
        return Tr(Tx::kUneListe);
    case kActionSelectionnerDocument:
        return DonneLibelleAction(action, false);
    case kActionRecuperer:
    case kActionAbonner:
        return Tr(Tx::kLibelles[action]);
    default:
        return {};
    }
}

UniChaine CtrlFenetreDicoPerso::DonneLibelleBoutonAjout()
{
    return Tr(Tx::kAjouter);
}

UniChaine CtrlFenetreDicoPerso::DonneIconeAction(int action)
{
    switch (action) {
    case kActionAjouterMot:
        return Icone("plus");
    case kActionDupliquer:
        return Icone("plus.square.on.square");
    case kActionSupprimerMots:
        return Icone("trash");
    default:
        return {};
    }
}

UniChaine CtrlFenetreDicoPerso::DonneIconeFiltreLangue(bool actif)
{
    return Icone(actif ? "line.3.horizontal.decrease.circle.fill" : "line.3.horizontal.decrease.circle");
}

UniChaine CtrlFenetreDicoPerso::DonneIconeMenuActions()
{
    return Icone("ellipsis.circle");
}

UniChaine CtrlFenetreDicoPerso::DonneTitreFenetre()
{
    return Tr(Tx::kTitreFenetre);
}

UniChaine CtrlFenetreDicoPerso::DonneTitreInfosDocument()
{
    if (selection.size() != 1)
        return {};
    DocumentMots const d = DonneDocumentMots(selection.front());
    // The title needs the loaded document. With an absent one, or with no or several documents
    // selected, it stays empty.
    return d ? Remplace1(Tr(Tx::kTitreInfos), d->DonneNom()) : UniChaine();
}

UniChaine CtrlFenetreDicoPerso::DonneTitreErreurImportation()
{
    return Tr(Tx::kTitreErreurImportation);
}

UniChaine CtrlFenetreDicoPerso::DonneTitrePublicationsLibres()
{
    return Tr(Tx::kTitrePublicationsLibres);
}

UniChaine CtrlFenetreDicoPerso::DonneTitreAttribution()
{
    DocumentMots const d = selection.empty() ? nullptr : DonneDocumentMots(selection.front());
    return Remplace1(Tr(Tx::kTitreAttribution), d ? d->DonneNom() : UniChaine());
}

UniChaine CtrlFenetreDicoPerso::DonneTitreOptionsPublication()
{
    DocumentMots const d = selection.empty() ? nullptr : DonneDocumentMots(selection.front());
    return Remplace1(Tr(Tx::kTitreOptionsPublication), d ? d->DonneNom() : UniChaine());
}

UniChaine CtrlFenetreDicoPerso::DonneTitrePublicationsNonAttribuees()
{
    return Tr(Tx::kTitrePublicationsNonAttribuees);
}

// Runs a command by its number, whatever control it came from. Several cases check again that the
// command is enabled, and those of the cloud also check the selection, since their enabled state
// is not always up to date.
void CtrlFenetreDicoPerso::FaireAction(int action)
{
    if (fenetre == nullptr || action < 0 || action >= kNbActions)
        return;
    switch (action) {
    case kActionImporter:
        ImporteDansDocument();
        break;
    case kActionExporter:
        // The entry being edited is stored first, so the exported file contains it. If the save is
        // refused, nothing is exported and the dialog takes over.
        if (EnregistreMotCourant(false, false))
            ExporteDocument();
        break;
    case kActionFermer:
        fenetre->FermeFenetre();
        break;
    case kActionQuitter:
        fenetre->QuitteApplication();
        break;
    case kActionCreerDico:
        CreeDocument(1);
        break;
    case kActionCreerListeRegles:
        CreeDocument(2);
        break;
    case kActionAjouterDicoExistant:
        AjouteFichiersDocuments(fenetre->AjouteDocumentsExistants(1));
        break;
    case kActionAjouterListeReglesExistante:
        AjouteFichiersDocuments(fenetre->AjouteDocumentsExistants(2));
        break;
    case kActionSelectionnerDocument:
        AjouteFichiersDocuments(fenetre->AjouteDocumentsExistants(0));
        break;
    case kActionRenommer:
        if (vueDicos != nullptr && PUtilisable()) {
            vueDicos->EditeNomDocument(selection.front());
            fenetre->MetsTitreDocument(DonneNomDocumentSelectionne());
        }
        break;
    case kActionActiver:
        ActiveDocuments(true);
        break;
    case kActionDesactiver:
        ActiveDocuments(false);
        break;
    case kActionAjouterMot:
        AjouteNouveauMot();
        break;
    case kActionCopier:
        // Copies the form of the first selected word only. The command is enabled for a single
        // word, but the test here also covers a call without a selection.
        if (!motsSelectionnes.empty() && motsSelectionnes.front())
            QApplication::clipboard()->setText(QString(UniChaine(motsSelectionnes.front()->DonneForme())));
        break;
    case kActionDupliquer:
        if (fenetre->ActionEstActive(kActionDupliquer))
            DupliqueMotsSelectionnes(false, nbk::ChaineN());
        break;
    case kActionSupprimerMots:
        if (fenetre->ActionEstActive(kActionSupprimerMots))
            DemandeSuppressionMots();
        break;
    case kActionSupprimerDocuments:
        // Works out the state again before trusting it, since sharing and folders may have changed
        // since the last selection.
        MetsAJourActionSupprimerDocuments();
        if (!fenetre->ActionEstActive(kActionSupprimerDocuments) || !EnregistreMotCourant(false, false))
            break;
        // By now the entry is saved or there is none. It is let go so that the questions which
        // follow, and the deletion, find no edit in progress.
        AbandonneMotCourant();
        DemandeSuppressionDocuments();
        break;
    case kActionAccepterFlexion:
        if (motCourant && DonneContextePerso() != nullptr) {
            motCourant->AccepterLaMorpho(DonneContextePerso()->DonneCtrlDicoPerso());
            // A copy is needed because MetsMotCourant replaces the current entry: the accepted
            // state goes into the copy, which becomes current and remakes its row.
            std::unique_ptr<MotModifiable> meme = CopieMotModifiable(motCourant.get(), DonneTypeDocument(motCourant->DonneIdentDico()));
            if (meme)
                MetsMotCourant(std::move(meme), true);
            fenetre->EffaceMessagesPanneau();
        }
        break;
    case kActionAfficherDansExplorateur:
        AfficheDansExplorateur();
        break;
    case kActionReconstruire:
        ReconstruisDocument();
        break;
    case kActionInformations:
        fenetre->AfficheInfosDocument(0);
        break;
    case kActionRecuperer:
        if (fenetre->ActionEstActive(kActionRecuperer))
            fenetre->OuvreRecuperation();
        break;
    case kActionAbonner:
        if (fenetre->ActionEstActive(kActionAbonner))
            fenetre->OuvrePublicationsLibres();
        break;
    case kActionDesabonner:
        if (fenetre->ActionEstActive(kActionDesabonner))
            ActionDesabonnerPublicationNonAttribuay();
        break;
    // Without the cloud the two actions keep whatever state they had: the
    // selection is checked again before anything moves.
    case kActionArreterPublication:
        // The selection is tested again because the command's state may date from a time when the
        // cloud was reachable.
        if (fenetre->ActionEstActive(kActionArreterPublication) && SelectionEstPublicationPropre())
            ActionArreterPublication();
        break;
    case kActionPublier:
        if (fenetre->ActionEstActive(kActionPublier) && DonneEtatPublication()[0])
            fenetre->OuvrePublication();
        break;
    case kActionPublierModifications:
        if (fenetre->ActionEstActive(kActionPublierModifications) && DonneEtatPublication()[1])
            ActionPublierDico();
        break;
    case kActionAttribuer:
        if (fenetre->ActionEstActive(kActionAttribuer) && DonneEtatPublication()[3])
            fenetre->OuvreAttribution();
        break;
    case kActionActiverSynchro:
        if (fenetre->ActionEstActive(kActionActiverSynchro) && SelectionSynchronisable(true))
            MetsSynchronisationDocuments(selection, true);
        break;
    case kActionDesactiverSynchro:
        if (fenetre->ActionEstActive(kActionDesactiverSynchro) && SelectionSynchronisable(false))
            DemandeDesactivationSynchronisation();
        break;
    default:
        // The sharing commands and the preferences wait for their windows.
        break;
    }
}

// ---- Document commands ----

void CtrlFenetreDicoPerso::CreeDocument(int type)
{
    GestionnaireDocumentsPersonnels *g = Gestionnaire(type);
    // The entry being edited is saved before the document is created: the new document takes the
    // selection, and a refusal afterwards would leave it half shown.
    if (g == nullptr || !EnregistreMotCourant(false, false))
        return;
    UniChaine erreur;
    GestionnaireDocumentsPersonnels::Document const document = g->CreeNouveauDocument(&erreur);
    if (!document) {
        // A failure that comes without a text, such as one the user caused by cancelling, ends
        // quietly.
        if (!erreur.EstVide())
            AfficheAlerte(DAlerteInfo(DAlerteInfo::kErreur, erreur, UniChaine(), UniChaine()));
        return;
    }
    DocumentAjoute(document, UniChaine(), true);
}

void CtrlFenetreDicoPerso::AjouteFichiersDocuments(std::vector<UniChemin> const &fichiers)
{
    nbk::ChaineN dernier;
    std::shared_ptr<DocumentPersonnel> ajoute;
    for (UniChemin const &fichier : fichiers) {
        // A file neither known nor of an accepted extension has type 0. No manager then opens it,
        // and it is reported below with the general loading message.
        int const type = DonneTypeDocumentPourChemin(fichier);
        GestionnaireDocumentsPersonnels *g = Gestionnaire(type);
        UniChaine erreur;
        std::shared_ptr<DocumentPersonnel> document;
        if (g != nullptr && RoutinesFichier::EstFichier(fichier, false))
            document = g->OuvreDocument(fichier, &erreur);
        // A failure is told at once with the file's path, and the loop goes on, so one bad file
        // doesn't prevent the others from being added. The last one opened ends up selected.
        if (!document) {
            AfficheAlerte(DAlerteInfo(DAlerteInfo::kAvertissement,
                                      erreur.EstVide() ? Tr(Tx::kEchecsChargement) : erreur, UniChaine(fichier),
                                      UniChaine()));
            continue;
        }
        DocumentAjoute(document, UniChaine(), false);
    }
}

void CtrlFenetreDicoPerso::ActiveDocuments(bool actif)
{
    // Only deactivation asks, and only if rules depend on the selected dictionaries: those rules
    // would lose the words they refer to.
    if (!actif && ReglesDependentDesDicosSelectionnes()) {
        bool avecDicos = false, avecListes = false;
        for (nbk::ChaineN const &id : selection) {
            PriveItemDocPersonnel const *item = DonneItemDocument(id, false);
            int const type = item != nullptr ? item->type : DonneTypeDocument(id);
            avecDicos = avecDicos || type == 1;
            avecListes = avecListes || type == 2;
        }
        std::size_t const nombre = selection.size();
        // One document uses the singular whatever its type. Several use the wording for mixed
        // elements only when both a dictionary and a list are among them.
        UniChaine const message = nombre == 1              ? Tr(Tx::kDesactiverDicoUn)
                                  : avecDicos && avecListes ? Tr(Tx::kDesactiverListes)
                                                            : Tr(Tx::kDesactiverDicos);
        UniChaine const explication = TrPluriel(Tx::kReglesDependentUn, Tx::kReglesDependentPlusieurs, nombre);
        DAlerteRappel(fenetre, DAlerteInfo(DAlerteInfo::kQuestion, message, explication, UniChaine()),
                      DDialogue::StockeurNePlusMAviser, Cle(Tx::kCleRappelDesactivation),
                      DDialogue::kBoutonOui | DDialogue::kBoutonAnnuler, DDialogue::kBoutonAnnuler,
                      DDialogue::kBoutonAnnuler, [this](DDialogue::eBoutons r) {
                          if (r == DDialogue::kBoutonOui)
                              MetsActifDocumentsSelectionnes(false);
                      });
        // Nothing is changed here: the box answers through its callback, which deactivates on a
        // yes and leaves everything as it is on any other answer.
        return;
    }
    MetsActifDocumentsSelectionnes(actif);
}

void CtrlFenetreDicoPerso::MetsActifDocumentsSelectionnes(bool actif)
{
    for (nbk::ChaineN const &id : selection) {
        PriveItemDocPersonnel *item = DonneItemDocument(id, false);
        DocumentMots const document = DonneDocumentMots(id);
        // Documents without a row, not loaded or not to be deactivated are passed over, so the
        // others still get the new state.
        if (item == nullptr || !document || !item->activationModifiable)
            continue;
        document->MetsActif(actif);
        item->Actualise(-1);
        EnvoieItem(*item, eModification);
    }
    MetsAJourActions();
}

// Returns true when the name is in place, including when it is unchanged. On a refusal the user is
// told why and the former name returns in the row.
bool CtrlFenetreDicoPerso::RenommeDocument(nbk::ChaineN const &identifiant, UniChaine const &nom)
{
    PriveItemDocPersonnel *item = DonneItemDocument(identifiant, false);
    DocumentMots const document = DonneDocumentMots(identifiant);
    if (item == nullptr || !document)
        return false;
    UniChaine const ancien = item->nom;
    UniChaine const nouveau = nom.NettoieBlancs();
    // Refused are an empty name, more than 255 units, a slash, a null character and a line break;
    // 255 units still pass and 256 do not. Blanks at the ends are already gone, so a name made
    // only of them is refused as empty.
    bool refuse = nouveau.EstVide() || nouveau.Longueur() > 255 || nouveau.Contient(UniChaine(u"/")) ||
                  [&] {
                      unsigned int position = 0;
                      return nouveau.Contient(u'\0', &position, 0);
                  }() || nouveau.Contient(UniChaine(u"\n"));
    if (refuse) {
        AfficheAlerte(DAlerteInfo(DAlerteInfo::kAvertissement, Tr(Tx::kRenommageImpossible), Tr(Tx::kNomValide),
                                  UniChaine()));
        // The view still shows the text the user typed; sending the unchanged item puts the former
        // name back.
        EnvoieItem(*item, eModification);
        return false;
    }
    // An unchanged name isn't passed to the document, which spares a needless rename, but the row
    // is still refreshed.
    if (nouveau != ancien) {
        UniChaine erreur;
        if (!document->Renomme(nouveau, &erreur)) {
            AfficheAlerte(DAlerteInfo(DAlerteInfo::kAvertissement,
                                      erreur.EstVide() ? Tr(Tx::kRenommageImpossible) : erreur, UniChaine(),
                                      UniChaine()));
            item->nom = ancien;
            EnvoieItem(*item, eModification);
            return false;
        }
    }
    item->Actualise(-1);
    EnvoieItem(*item, eModification);
    if (fenetre != nullptr)
        fenetre->MetsTitreDocument(item->nom);
    return true;
}

void CtrlFenetreDicoPerso::ExporteDocument()
{
    DocumentMots const document = DonneDocumentMots(DonneIdentifiantSelectionne());
    if (!document || fenetre == nullptr)
        return;
    UniChemin const cible = fenetre->ExporteDocument(document->DonneType(), document->DonneNom());
    // An empty path means the user chose no target, which is not an error and brings no alert.
    if (cible.EstVide())
        return;
    UniChaine message, detail;
    if (!document->Exporte(cible, message, &detail))
        AfficheAlerte(DAlerteInfo(DAlerteInfo::kErreur, message, detail, UniChaine()));
}

void CtrlFenetreDicoPerso::ImporteDansDocument()
{
    DocumentMots const document = DonneDocumentMots(DonneIdentifiantSelectionne());
    if (!document || fenetre == nullptr || !PUtilisable())
        return;
    UniChemin const fichier = fenetre->ImporteDocument(document->DonneType());
    if (fichier.EstVide())
        return;
    // Kept apart because the selection, from which the document was found, is emptied during the
    // import.
    nbk::ChaineN const id = document->DonneIdentifiant();
    // The word list is emptied while the words come in.
    selection.clear();
    bool const avant = miseAJour;
    miseAJour = true;
    // The view's row is deselected in step with the emptied selection, under the flag so that this
    // doesn't count as a choice by the user.
    if (vueDicos != nullptr)
        vueDicos->SelectionneDocument(nbk::ChaineN());
    miseAJour = avant;
    ResultatImportationDicoPerso const resultat = document->Importe(fichier);
    // The item is looked up again after the import, and refreshed so that the row shows the new
    // number of words.
    if (PriveItemDocPersonnel *item = DonneItemDocument(id, true)) {
        EnvoieItem(*item, eModification);
        // Forced, since the document's entries have changed and the rows must be built anew
        // whatever the comparisons would say.
        MetsDocumentsSelectionnes({id}, true);
        miseAJour = true;
        if (vueDicos != nullptr)
            vueDicos->SelectionneDocument(id);
        miseAJour = avant;
    }
    // Shown last, when the list behind it already contains the imported words.
    fenetre->AfficheRapportImportation(resultat);
}

void CtrlFenetreDicoPerso::ReconstruisDocument()
{
    DocumentMots const document = DonneDocumentMots(DonneIdentifiantSelectionne());
    // The current entry is stored before rebuilding, so it takes part in it; a refused save
    // cancels the command.
    if (!document || !PUtilisable() || !EnregistreMotCourant(false, false))
        return;
    UniChaine rapport;
    document->Reconstruis(&rapport);
    if (!rapport.EstVide())
        AfficheAlerte(DAlerteInfo(DAlerteInfo::kInformation, rapport, UniChaine(), UniChaine()));
    ActualiseItemDocument(document->DonneIdentifiant());
    // Forced, because the entries may have new contents or numbers after a rebuild and no row can
    // be kept on trust.
    RafraichisListeMots(true);
}

void CtrlFenetreDicoPerso::AfficheDansExplorateur()
{
    nbk::ChaineN const id = DonneIdentifiantSelectionne();
    if (fenetre == nullptr || id.EstVide())
        return;
    UniChemin chemin;
    // An absent document has no loaded path, so the path recorded in the preferences is used,
    // which is where the document was expected.
    if (DocumentMots const document = DonneDocumentMots(id))
        chemin = document->DonneChemin();
    else
        for (DicoPrefUtilisateur const &record : DonneDocumentsUtilisateur())
            if (record.identifiant == id)
                chemin = record.chemin;
    if (chemin.EstVide())
        return;
    if (RoutinesFichier::EstFichier(chemin, false)) {
        fenetre->AfficheDansExplorateur(chemin);
        return;
    }
    AfficheAlerte(DAlerteInfo(DAlerteInfo::kInformation, Tr(Tx::kFichierIntrouvable),
                              Remplace1(Tr(Tx::kDicoIntrouvable), UniChaine(chemin)), UniChaine()));
    // Even without the file, its folder is opened if it exists, which helps the user look for a
    // file that was renamed or moved.
    UniChemin const dossier = chemin.DonneChaineEnEnlevantDernierComposantChemin();
    if (RoutinesFichier::EstDossier(dossier, false))
        fenetre->AfficheDansExplorateur(dossier);
}

// Asks up to two questions: a warning when rules depend on the selected dictionaries, then the
// deletion itself in DemandeSuppressionDicos. Without dependent rules the second comes directly.
// Nothing is deleted in this method.
void CtrlFenetreDicoPerso::DemandeSuppressionDocuments()
{
    bool avecDicos = false, avecListes = false;
    for (nbk::ChaineN const &id : selection) {
        PriveItemDocPersonnel const *item = DonneItemDocument(id, false);
        // The item gives the type first, because an absent document is unknown to the managers and
        // would come out as 0, neither a dictionary nor a list.
        int const type = item != nullptr ? item->type : DonneTypeDocument(id);
        avecDicos = avecDicos || type == 1;
        avecListes = avecListes || type == 2;
    }
    bool const lesDeux = avecDicos && avecListes;
    std::size_t const nombre = selection.size();
    // A remembered yes comes back from the box without showing it; a cancel
    // is never remembered.
    if (!ReglesDependentDesDicosSelectionnes()) {
        DemandeSuppressionDicos(avecListes, lesDeux, nombre);
        return;
    }
    UniChaine const message = nombre == 1 ? TrContexte(Tx::kSupprimerDicoUn, Tx::kContexteSuppression)
                              : lesDeux   ? TrPluriel(Tx::kSupprimerListeUne, Tx::kSupprimerListesPlusieurs, nombre)
                                          : TrPluriel(Tx::kSupprimerDicoUn, Tx::kSupprimerDicosPlusieurs, nombre);
    UniChaine const explication = TrPluriel(Tx::kReglesDependentUn, Tx::kReglesDependentPlusieurs, nombre);
    // The question may be answered after this method has returned, so the callback takes the three
    // values by copy.
    DAlerteRappel(fenetre, DAlerteInfo(DAlerteInfo::kQuestion, message, explication, UniChaine()),
                  DDialogue::StockeurNePlusMAviser, Cle(Tx::kCleRappelSuppression),
                  DDialogue::kBoutonOui | DDialogue::kBoutonAnnuler, DDialogue::kBoutonAnnuler,
                  DDialogue::kBoutonAnnuler, [this, avecListes, lesDeux, nombre](DDialogue::eBoutons r) {
                      if (r == DDialogue::kBoutonOui)
                          DemandeSuppressionDicos(avecListes, lesDeux, nombre);
                  });
}

// Chooses one of three questions: documents in the cloud folder, documents missing or protected,
// and ordinary ones. The order matters: a protected document in the cloud folder gets the cloud
// question, whose yes deletes the files.
void CtrlFenetreDicoPerso::DemandeSuppressionDicos(bool avecListes, bool lesDeux, std::size_t nombre)
{
    bool dansNuvaris = false;
    for (nbk::ChaineN const &id : selection)
        if (DocumentMots const d = DonneDocumentMots(id); d && d->EstDansDossierNuvaris())
            dansNuvaris = true;
    if (dansNuvaris) {
        // The cloud copies go too: the files are deleted, never only removed.
        UniChaine message, explication;
        if (lesDeux) {
            message = Tr(Tx::kSupprimerElements);
            explication = Tr(Tx::kNuvarisElements);
        } else if (avecListes) {
            message = TrPluriel(Tx::kSupprimerListeUne, Tx::kSupprimerListesPlusieurs, nombre);
            explication = TrPluriel(Tx::kNuvarisListeUne, Tx::kNuvarisListesPlusieurs, nombre);
        } else {
            message = TrPluriel(Tx::kSupprimerDicoUn, Tx::kSupprimerDicosPlusieurs, nombre);
            explication = TrPluriel(Tx::kNuvarisDicoUn, Tx::kNuvarisDicosPlusieurs, nombre);
        }
        std::vector<UniChaine> const textes{TrContexte(Tx::kSupprimer, Tx::kContexteSuppression)};
        DAlerteRappel(fenetre, DAlerteInfo(DAlerteInfo::kQuestion, message, explication, UniChaine()),
                      DDialogue::StockeurNePlusMAviser, Cle(Tx::kCleRappelSuppressionSynchro),
                      DDialogue::kBoutonMaison1 | DDialogue::kBoutonAnnuler, DDialogue::kBoutonMaison1,
                      DDialogue::kBoutonAnnuler, textes, [this](DDialogue::eBoutons r) {
                          if (r == DDialogue::kBoutonMaison1)
                              SupprimeDocumentsSelectionnes(true);
                      });
        return;
    }
    // For documents whose file is missing or may not be changed, the box offers only to remove
    // them from the list: its yes passes false, so the files are left where they are.
    bool const inaccessible = SelectionContientAbsent();
    bool const protege = SelectionContientProtege();
    if (inaccessible || protege) {
        UniChaine phrase;
        if (lesDeux)
            phrase = Tr(inaccessible ? Tx::kInaccessibleElements : Tx::kProtegeElements);
        else if (avecListes)
            phrase = inaccessible ? TrContexte(Tx::kInaccessibleListes, Tx::kContexteSuppressionListe)
                                  : TrContexte(Tx::kProtegeListes, Tx::kContexteSuppression);
        else
            phrase = TrContexte(inaccessible ? Tx::kInaccessibleDicos : Tx::kProtegeDicos, Tx::kContexteSuppression);
        UniChaine const message = phrase + UniChaine(u"\n\n") + Tr(Tx::kContinuer);
        DAlerte(fenetre, DAlerteInfo(DAlerteInfo::kAvertissement, message, UniChaine(), UniChaine()),
                DDialogue::kBoutonContinuer | DDialogue::kBoutonAnnuler, DDialogue::kBoutonContinuer,
                DDialogue::kBoutonAnnuler, [this](DDialogue::eBoutons r) {
                    if (r == DDialogue::kBoutonContinuer)
                        SupprimeDocumentsSelectionnes(false);
                });
        return;
    }
    UniChaine const message = nombre == 1 ? TrContexte(Tx::kSupprimerFichierUn, Tx::kContexteSuppression)
                                          : TrContexte(Tx::kSupprimerFichiers, Tx::kContexteSuppression);
    // The texts follow the order of the two buttons: the first only removes the documents from the
    // list, the second also deletes their files. Swapping them here without the callback would
    // exchange the two effects.
    std::vector<UniChaine> const textes{TrContexte(Tx::kRetirer, Tx::kContexteSuppression),
                                        TrContexte(Tx::kSupprimer, Tx::kContexteSuppression)};
    DAlerte(fenetre, DAlerteInfo(DAlerteInfo::kQuestion, message, UniChaine(), UniChaine()),
            DDialogue::kBoutonMaison1 | DDialogue::kBoutonMaison2 | DDialogue::kBoutonAnnuler, DDialogue::kBoutonMaison1,
            DDialogue::kBoutonAnnuler, textes, [this](DDialogue::eBoutons r) {
                // Only the two buttons of the question act: any other answer
                // (the box closed, a button it does not show) keeps the documents.
                if (r == DDialogue::kBoutonMaison1 || r == DDialogue::kBoutonMaison2)
                    SupprimeDocumentsSelectionnes(r == DDialogue::kBoutonMaison2);
            });
}

void CtrlFenetreDicoPerso::SupprimeDocumentsSelectionnes(bool avecFichiers)
{
    // A copy, because the selection must not change under the loop while entries and rows are
    // being removed.
    std::vector<nbk::ChaineN> const ids = selection;
    // The current entry is let go without a save: it belongs to a document about to disappear.
    MetsMotCourant(nullptr, false);
    for (nbk::ChaineN const &id : ids) {
        PriveItemDocPersonnel *item = DonneItemDocument(id, false);
        int const type = item != nullptr ? item->type : DonneTypeDocument(id);
        // The file is deleted only if that was asked and the document has an accessible item. For
        // a missing file, the manager just forgets the document.
        if (GestionnaireDocumentsPersonnels *g = Gestionnaire(type))
            g->SupprimeDocument(id, avecFichiers && item != nullptr && !item->EstInaccessible());
        if (item != nullptr)
            RetireItem(item);
    }
    // Emptied before the rebuild, so that ConstruisItemsDocuments chooses a default document
    // instead of looking for the deleted ones.
    selection.clear();
    motsSelectionnes.clear();
    AppliqueEtatsItems();
}

// ---- The current entry ----

void CtrlFenetreDicoPerso::SelectionneMot(uint32_t numero)
{
    // The selection made here comes from the controller, which already knows the word. With the
    // flag up, MetsMotsSelectionnes takes it over without saving the current entry.
    bool const avant = miseAJour;
    miseAJour = true;
    if (vueMots != nullptr)
        vueMots->SelectionneElement({numero});
    miseAJour = avant;
}

// Takes ownership of the entry and makes it the one being edited, with its row replaced and
// selected. A null entry only ends the editing: the former one is discarded without a save and the
// selected words stay as they were.
void CtrlFenetreDicoPerso::MetsMotCourant(std::unique_ptr<MotModifiable> mot, bool actualiseDocument)
{
    motCourant = std::move(mot);
    if (!motCourant)
        return;
    ItemMotPtr const item = CreeItemMot(*motCourant, DonneTypeDocument(motCourant->DonneIdentDico()));
    if (!item)
        return;
    // Set before the view is touched, so a selection reported back by the view finds the same word
    // already selected and doesn't load it again.
    motsSelectionnes = {item};
    if (vueMots != nullptr)
        vueMots->RemplaceItems({item});
    SelectionneMot(item->DonneNoMot());
    // Raised only around this call: it lets MetsAJourActions reuse the known cloud state, which
    // would otherwise be read again at each keystroke.
    majPourMotCourant = true;
    MetsAJourActions();
    majPourMotCourant = false;
    // Updating the actions may show or hide the sharing button, and the
    // focus change may end the entry.
    if (actualiseDocument && motCourant)
        if (PriveItemDocPersonnel *doc = DonneItemDocument(motCourant->DonneIdentDico(), false))
            EnvoieItem(*doc, eModification);
}

// Takes over the words selected in the list. A single word is loaded as the current entry; none or
// several leave no current entry. Before leaving another entry, its edits are saved, unless the
// controller makes the change itself.
void CtrlFenetreDicoPerso::MetsMotsSelectionnes(ItemsMots nouveaux)
{
    // True when the view merely reports again the word being edited: same number of words, same
    // first word number, and a document that is the current entry's. There is then nothing to
    // save, and the edits must not be replaced.
    bool const designe = motCourant && !motsSelectionnes.empty() && motsSelectionnes.size() == nouveaux.size() &&
                         nouveaux.front() && motsSelectionnes.front() &&
                         nouveaux.front()->DonneNoMot() == motsSelectionnes.front()->DonneNoMot() &&
                         motsSelectionnes.front()->DonneIdentDico() == motCourant->DonneIdentDico();
    if (miseAJour) {
        motsSelectionnes = nouveaux;
    } else if (!designe) {
        receveurRetire->Memorise();
        motsSelectionnes = nouveaux;
        // The words asked for are already stored above, so if the user gives up the refused entry,
        // RetireMotCourant can still select them.
        if (!EnregistreMotCourant(false, false))
            return;
    }
    if (fenetre != nullptr) {
        fenetre->ActiveAction(kActionCopier, motsSelectionnes.size() == 1);
        fenetre->ActiveAction(kActionSupprimerMots, !motsSelectionnes.empty() && !SelectionContientProtege());
        // Several words can be duplicated as they are. A single one must also be valid, since it
        // may hold unfinished edits that a copy would repeat.
        fenetre->ActiveAction(kActionDupliquer, !motsSelectionnes.empty() && !SelectionContientProtege() &&
                                                    (motsSelectionnes.size() >= 2 || !motCourant ||
                                                     [this] {
                                                         std::vector<UniChaine> p;
                                                         return motCourant->EstValide(p);
                                                     }()));
    }
    if (motsSelectionnes.size() == 1 && motsSelectionnes.front()) {
        ItemMotPtr const seul = motsSelectionnes.front();
        // A new entry still without a word exists only in memory; looking for it in the document
        // would find nothing and lose it.
        if (seul->EstNouveau() && seul->DonneForme().EstVide() && motCourant)
            return;
        // The same number in the same document means the entry is already being edited. Loading it
        // again would replace the edits in progress with the stored version.
        bool const meme = motCourant && motCourant->DonneIdentDico() == seul->DonneIdentDico() &&
                          motCourant->DonneIdEntier() == seul->DonneNoMot();
        if (!meme) {
            int const type = DonneTypeDocument(seul->DonneIdentDico());
            MetsMotCourant(CreeMotModifiablePourMot(DonneContextePerso(), rovavo, type, seul->DonneIdentDico(),
                                                    seul->DonneNoMot(), seul->DonneMasqueLangue()),
                           false);
            if (fenetre != nullptr)
                fenetre->MetsAJourPanneauEdition();
            return;
        }
        // The panel already shows this entry, and refreshing it could disturb what the user is
        // typing.
        if (miseAJour || designe)
            return;
    } else {
        motCourant.reset();
    }
    if (fenetre != nullptr)
        fenetre->MetsAJourPanneauEdition();
}

void CtrlFenetreDicoPerso::AbandonneMotCourant()
{
    // Dropped without a save or a question, so callers must have saved first when the edits
    // matter.
    motCourant.reset();
    motsSelectionnes.clear();
    bool const avant = miseAJour;
    miseAJour = true;
    if (vueMots != nullptr)
        vueMots->ReinitialiseSelection();
    miseAJour = avant;
}

bool CtrlFenetreDicoPerso::RefusEnAttente() const
{
    return receveurRetire->refusAffiche;
}

// Saves the entry being edited. True means the caller may go on, not that something was written:
// there may be no entry, no change, or an empty new entry that was dropped. False means the edits
// are unsaved, and unless force is set a dialog is now waiting for the user's answer.
bool CtrlFenetreDicoPerso::EnregistreMotCourant(bool force, bool quitte)
{
    // RetireMotCourant changes the selection, and that comes back here. While the answer is being
    // carried out the entry is already settled, so the call must pass, or it would bring up the
    // dialog again.
    if (receveurRetire->enReponse)
        return true;
    // While the refusal dialog waits, nothing is saved: callers must not go on
    // as if it had been.
    if (receveurRetire->refusAffiche)
        return false;
    // The panel may hold text not yet passed on to the entry. It has to hand it over before the
    // entry is tested for changes, or the last keystrokes would be missed.
    if (fenetre != nullptr)
        fenetre->TransmetsAuPanneauEdition(force, quitte);
    if (!motCourant)
        return true;
    nbk::ChaineN const ident = motCourant->DonneIdentDico();
    DocumentMots const document = DonneDocumentMots(ident);
    // A subscription can't be changed by its reader, so there is nothing to save and nothing to
    // refuse.
    if (document && document->EstPartageay() && !document->EstProprietaire())
        return true;
    if (!motCourant->EstModifie()) {
        // A new entry left untouched is removed with its row. It stays when another new entry is
        // already waiting to be added.
        if (motCourant->EstNouveau() && !receveurRetire->nouveauEnAttente) {
            receveurRetire->enReponse = true;
            RetireMotCourant(DDialogue::kBoutonContinuer);
            receveurRetire->enReponse = false;
        }
        ReprendsReconstructionSynchro();
        return true;
    }
    std::vector<UniChaine> problemes;
    int const type = document ? document->DonneType() : 0;
    // Read before the save, because storing the entry may give it another number and the old row
    // can then be found only by the former one.
    uint32_t const ancien = motCourant->DonneIdEntier();
    // Dictionary entries are validated before they are stored. Rules skip this step and leave the
    // decision to EnregistreMot, whose refusal leads to the same messages below.
    if (document && (type == 2 || motCourant->EstValide(problemes))) {
        UniChaine message;
        if (document->EnregistreMot(*motCourant, &message)) {
            ItemMotPtr const item = CreeItemMot(*motCourant, type);
            document->MarqueModifiay();
            if (item && vueMots != nullptr) {
                // The word may have a new number: the old row goes.
                if (item->DonneNoMot() != ancien)
                    for (ItemMotPtr const &m : vueMots->DonneItems())
                        if (m && m->DonneNoMot() == ancien && m->DonneIdentDico() == ident) {
                            // The loop has to stop after this, since removing and adding rows
                            // changes the very list it walks through.
                            vueMots->RetireItems({m});
                            vueMots->AjouteItems({item}, false);
                            break;
                        }
                vueMots->RemplaceItems({item});
            }
            ReprendsReconstructionSynchro();
            return true;
        }
    }
    std::vector<DAlerteInfo> messages = motCourant->DonneMessagesEtat();
    bool const nouveau = motCourant->EstNouveau();
    // A new entry whose word was left empty is dropped without a question.
    if (nouveau && motCourant->DonneForme().EstVide()) {
        receveurRetire->enReponse = true;
        RetireMotCourant(DDialogue::kBoutonContinuer);
        receveurRetire->enReponse = false;
        return true;
    }
    // No dialog in this mode. When quitting, a new entry is dropped so that it can't hold up the
    // end; otherwise the edits stay in memory and the false tells the caller they aren't stored.
    if (force) {
        if (nouveau && (quitte || !motCourant->EstModifie())) {
            receveurRetire->enReponse = true;
            RetireMotCourant(DDialogue::kBoutonContinuer);
            receveurRetire->enReponse = false;
            return true;
        }
        return false;
    }
    // The entry's own first message is preferred. Without one, the general refusal is used, with
    // the first problem found by the validation as its explanation if there is any.
    DAlerteInfo refus = !messages.empty()
                            ? messages.front()
                            : DAlerteInfo(DAlerteInfo::kErreur, Tr(Tx::kImpossibleEnregistrer), UniChaine(), UniChaine());
    if (messages.empty() && !problemes.empty())
        refus = DAlerteInfo(DAlerteInfo::kErreur, Tr(Tx::kImpossibleEnregistrer), problemes.front(), UniChaine());
    // Raised before the box is shown, so that calls made while it waits find the refusal and don't
    // open a second one.
    receveurRetire->refusAffiche = true;
    // A new entry can be deleted or changed further; a stored one can be left as it was or changed
    // further. In both boxes "Modifier" is the default and the cancel button, so closing the box
    // keeps the edits.
    if (nouveau)
        DAlerte(fenetre, receveurRetire.get(), refus, DDialogue::kBoutonMaison1 | DDialogue::kBoutonMaison2,
                DDialogue::kBoutonMaison2, DDialogue::kBoutonMaison2, Tr(Tx::kSupprimer), Tr(Tx::kModifier));
    else
        DAlerte(fenetre, receveurRetire.get(), refus, DDialogue::kBoutonContinuer | DDialogue::kBoutonMaison2,
                DDialogue::kBoutonMaison2, DDialogue::kBoutonMaison2, UniChaine(), Tr(Tx::kModifier));
    return false;
}

void CtrlFenetreDicoPerso::ReceveurRetireMotCourant::Memorise()
{
    // While the refusal waits, the snapshot is what "Modifier" brings back:
    // a later change of selection must not replace it.
    if (enReponse || refusAffiche)
        return;
    // Words, documents and entry are taken together, since RetireMotCourant restores them as one
    // state.
    mots = ctrl->motsSelectionnes;
    documents = ctrl->selection;
    // A real copy is needed: the current entry goes on being edited and may be replaced, while the
    // snapshot must stay as it is now.
    mot = ctrl->motCourant ? CopieMotModifiable(ctrl->motCourant.get(),
                                                DonneTypeDocument(ctrl->motCourant->DonneIdentDico()))
                           : nullptr;
}

// Carries out the user's answer to the refusal. The flags guide the calls made in between, so
// their order matters: enReponse is raised first and the others are lowered only after
// RetireMotCourant has read them.
void CtrlFenetreDicoPerso::ReceveurRetireMotCourant::TraiteReponseDAlerte(int const &, DDialogue::eBoutons reponse)
{
    enReponse = true;
    // A refresh still pending from the window losing its focus is cancelled, because
    // RetireMotCourant brings the rows and the panel up to date itself.
    ctrl->rafraichissementEnAttente = false;
    ctrl->RetireMotCourant(reponse);
    enReponse = false;
    // Lowered only now: RetireMotCourant reads it to know whether a new entry was asked for when
    // the save was refused.
    nouveauEnAttente = false;
    refusAffiche = false;
    // The window closes only if closing was what started the save and the user gave up the edits.
    // Choosing to edit further cancels the closing.
    bool const fermer = fermetureEnAttente && reponse != DDialogue::kBoutonMaison2;
    fermetureEnAttente = false;
    quitteEnAttente = false;
    // Done last, when all the flags are back at rest, because closing runs through the save again.
    if (fermer && ctrl->fenetre != nullptr)
        ctrl->fenetre->FermeFenetre();
}

// Ends a refusal in one of two ways. "Modifier" or a cancel puts back the documents and the entry
// of the snapshot; any other answer drops the edits and goes on to the selection the user had
// asked for. It also serves to drop an empty new entry without a question.
void CtrlFenetreDicoPerso::RetireMotCourant(DDialogue::eBoutons reponse)
{
    ReceveurRetireMotCourant &r = *receveurRetire;
    if (reponse == DDialogue::kBoutonMaison2 || reponse == DDialogue::kBoutonAnnuler) {
        // Back to editing: the former document, word and edits.
        std::unique_ptr<MotModifiable> copie =
            r.mot ? CopieMotModifiable(r.mot.get(), DonneTypeDocument(r.mot->DonneIdentDico())) : nullptr;
        std::vector<nbk::ChaineN> const documents = r.documents;
        // Keeps SelectionneDocuments from filling the list while the former documents are put
        // back; it is filled once, just below, when the selection is complete.
        r.selectionEnCours = true;
        bool const avant = miseAJour;
        miseAJour = true;
        selection = documents;
        if (vueDicos != nullptr)
            vueDicos->SelectionneDocuments(documents);
        miseAJour = avant;
        r.selectionEnCours = false;
        RafraichisListeMots(false);
        // Comes after the rows are there, because the entry's row is replaced and selected in the
        // list. A copy is used, so the snapshot itself stays intact.
        if (copie)
            MetsMotCourant(std::move(copie), true);
        if (fenetre != nullptr)
            fenetre->MetsAJourPanneauEdition();
        return;
    }
    // Give up the edits: a new entry's row goes, a stored one is shown as stored.
    std::unique_ptr<MotModifiable> abandonne = std::move(motCourant);
    // The entry has left motCourant, so the selections made below find nothing to save and can't
    // be refused again.
    if (abandonne && vueMots != nullptr) {
        int const type = DonneTypeDocument(abandonne->DonneIdentDico());
        // A new entry was never stored, so its row goes. For a stored one, the document's version
        // is read again and replaces the row that showed the edits.
        if (abandonne->EstNouveau()) {
            if (ItemMotPtr item = CreeItemMot(*abandonne, type))
                vueMots->RetireItems({item});
        } else if (DocumentMots const d = DonneDocumentMots(abandonne->DonneIdentDico())) {
            if (std::unique_ptr<MotModifiable> stocke = d->DonneMotModifiable(abandonne->DonneIdEntier()))
                if (ItemMotPtr item = CreeItemMot(*stocke, type))
                    vueMots->RemplaceItems({item});
        }
    }
    // Both are copied because the two calls below overwrite the members they come from.
    std::vector<nbk::ChaineN> const voulue = selection;
    ItemsMots const motsVoulus = motsSelectionnes;
    // Forced, since the documents asked for are already in selection: without force a single one
    // would be taken for unchanged and its rows wouldn't be shown.
    MetsDocumentsSelectionnes(voulue, true);
    MetsMotsSelectionnes(motsVoulus);
    // The request for a new entry that the refusal had interrupted is taken up again, now that the
    // old entry is gone.
    if (r.nouveauEnAttente)
        AjouteNouveauMot();
}

// ---- New entries and words from elsewhere ----

void CtrlFenetreDicoPerso::AjouteNouveauMot()
{
    ReceveurRetireMotCourant &r = *receveurRetire;
    // If the former entry can't be saved yet, the request is only noted; RetireMotCourant repeats
    // it when the user gives up the edits.
    if (!EnregistreMotCourant(false, false)) {
        if (!r.enReponse) {
            r.nouveauEnAttente = true;
            r.Memorise();
        }
        return;
    }
    nbk::ChaineN identifiant;
    // The selected document is used if it has a row. Otherwise a target is looked for, and a
    // dictionary may be created for the purpose.
    if (selection.size() == 1 && DonneItemDocument(selection.front(), false) != nullptr)
        identifiant = selection.front();
    else
        identifiant = DonneDocumentCible(1, true);
    if (!PrepareDocumentCible(identifiant, DonneTypeDocument(identifiant), false, 0))
        return;
    ContextePerso *contexte = DonneContextePerso();
    int langue = filtreLangue;
    // The entry starts in the language of the filter, so it shows up in the filtered list. Without
    // a filter it takes the user's preferred language, or 1 without a context.
    if (langue != 1 && langue != 2)
        langue = contexte != nullptr ? static_cast<int>(libparlance::DonneLangueActivePreferee(*contexte)) : 1;
    DocumentMots const document = DonneDocumentMots(identifiant);
    if (!document)
        return;
    std::vector<std::unique_ptr<MotModifiable>> mots;
    if (std::unique_ptr<MotModifiable> mot = document->NouveauMot(1u << langue, UniChaine()))
        mots.push_back(std::move(mot));
    // Passed as not stored: the entry is shown and edited at once, but the document receives it
    // only when EnregistreMotCourant finds it filled in.
    AfficheMotsAjoutes(std::move(mots), false);
}

// Chooses the document for a new entry: the selected one if it can be changed, otherwise the first
// target by name, otherwise a newly created one if that is offered and allowed. An empty
// identifier means there is nowhere to add.
nbk::ChaineN CtrlFenetreDicoPerso::DonneDocumentCible(int type, bool offreCreation)
{
    if (selection.size() == 1) {
        PriveItemDocPersonnel *item = DonneItemDocument(selection.front(), false);
        if (item != nullptr && item->type == type && item->EstModifiable() && !item->EstInaccessible())
            return item->identifiant;
    }
    auto const cibles = DonneDocumentsCibles(type);
    // The list may consist of the single pair without an identifier, which stands for no document,
    // so testing for an empty list isn't enough.
    if (!cibles.empty() && !cibles.front().second.EstVide())
        return cibles.front().second;
    ContextePerso *contexte = DonneContextePerso();
    bool const permis = contexte != nullptr && (type == 1 ? contexte->DonnePrefsPrivees().OnPermetCreationEtAjoutDeDicoPerso()
                                                          : contexte->DonnePrefsPrivees().OnPermetCreationEtAjoutDeDicoAlerte());
    if (offreCreation && permis) {
        // The new document is reached through the selection, because creating it selects it; the
        // identifier isn't returned directly.
        CreeDocument(type);
        return selection.empty() ? nbk::ChaineN() : selection.front();
    }
    return {};
}

// Shows the window and selects the document an operation is aimed at. Mode 0 adds something: it
// warns when there is nothing to add and may create a document. Mode 1 opens the window: it
// rebuilds the items first and succeeds even without a document. identifiant is replaced when it
// is empty or has no row.
bool CtrlFenetreDicoPerso::PrepareDocumentCible(nbk::ChaineN &identifiant, int type, bool rienAAjouter, int mode)
{
    if (mode == 1)
        AppliqueEtatsItems();
    if (fenetre != nullptr)
        fenetre->Affiche();
    VerifieStatutsMots(false);
    if (mode == 0 && rienAAjouter) {
        AfficheAlerte(DAlerteInfo(DAlerteInfo::kAvertissement, Tr(Tx::kAucunMotAjoute), UniChaine(), UniChaine()));
        return false;
    }
    // Type 0 is an unknown document and is treated as a dictionary, so that a target can still be
    // found for it.
    if (identifiant.EstVide() || DonneItemDocument(identifiant, false) == nullptr)
        identifiant = DonneDocumentCible(type == 0 ? 1 : type, mode == 0);
    if (identifiant.EstVide())
        return mode == 1;
    if (DonneItemDocument(identifiant, false) != nullptr) {
        // If the document is already the only one selected, the selection is left alone, so the
        // entry being edited isn't saved for nothing.
        if (selection.size() != 1 || selection.front() != identifiant)
            MetsDocumentsSelectionnes({identifiant}, false);
        bool const avant = miseAJour;
        miseAJour = true;
        if (vueDicos != nullptr)
            vueDicos->SelectionneDocument(identifiant);
        miseAJour = avant;
    }
    return true;
}

void CtrlFenetreDicoPerso::AjouteMot(nbk::ChaineN const &id, UniChaine const &texte)
{
    nbk::ChaineN identifiant = id;
    if (!PrepareDocumentCible(identifiant, 1, texte.EstVide(), 0))
        return;
    DocumentMots const document = DonneDocumentMots(identifiant);
    ContextePerso *contexte = DonneContextePerso();
    if (!document || contexte == nullptr)
        return;
    int const langue = static_cast<int>(libparlance::DonneLangueActivePreferee(*contexte));
    std::vector<std::unique_ptr<MotModifiable>> mots;
    if (std::unique_ptr<MotModifiable> mot = document->NouveauMot(1u << langue, texte))
        mots.push_back(std::move(mot));
    // Stored at once, unlike the blank entry of AjouteNouveauMot: the text is already known. The
    // language is the preferred one, without regard to the filter.
    AfficheMotsAjoutes(std::move(mots), true);
    if (fenetre != nullptr)
        fenetre->MetsAJourPanneauEdition();
}

void CtrlFenetreDicoPerso::AjouteMotsDuCorrecteur(nbk::ChaineN const &id,
                                                  nbk::ListeC<rdico::MotPourAjoutDuCorrecteur> const &mots)
{
    nbk::ChaineN identifiant = id;
    if (!PrepareDocumentCible(identifiant, 1, mots.EstVide(), 0))
        return;
    DocumentMots const document = DonneDocumentMots(identifiant);
    if (!document)
        return;
    // NouveauxMots takes its list over, while the caller's is constant, so it is given a copy.
    nbk::ListeC<rdico::MotPourAjoutDuCorrecteur> copie = mots;
    DocumentPersonnelMots::MotsModifiables nouveaux = document->NouveauxMots(std::move(copie));
    // The words may all be refused, for example; an empty result is told to the user instead of
    // leaving the window without a reaction.
    if (nouveaux.empty()) {
        AfficheAlerte(DAlerteInfo(DAlerteInfo::kAvertissement, Tr(Tx::kAucunMotAjoute), UniChaine(), UniChaine()));
        return;
    }
    AfficheMotsAjoutes(std::move(nouveaux), true);
    if (fenetre != nullptr)
        fenetre->MetsAJourPanneauEdition();
}

void CtrlFenetreDicoPerso::AjouteRegle(nbk::ChaineN const &id, UniChaine const &texte, int langue)
{
    nbk::ChaineN identifiant = id;
    if (!PrepareDocumentCible(identifiant, 2, texte.EstVide(), 0))
        return;
    // A filter for another language would hide the rule just added, so it is removed first.
    if (filtreLangue != 0 && filtreLangue != langue)
        MetsFiltreLangue(0);
    // Language 1 gives mask 2 and language 2 gives mask 4. Any other value gives mask 1, which
    // belongs to neither language.
    uint32_t const masque = (langue == 1 || langue == 2) ? (1u << langue) : 1u;
    std::vector<std::unique_ptr<MotModifiable>> mots;
    if (std::unique_ptr<MotModifiable> regle =
            CreeMotModifiable(DonneContextePerso(), rovavo, 2, identifiant, texte, masque))
        mots.push_back(std::move(regle));
    AfficheMotsAjoutes(std::move(mots), true);
    if (fenetre != nullptr)
        fenetre->MetsAJourPanneauEdition();
}

void CtrlFenetreDicoPerso::AjouteRegleMotResultat(nbk::ChaineN const &id,
                                                  std::unique_ptr<InterfaceRovavo_MotResultat> mot)
{
    nbk::ChaineN identifiant = id;
    // A null pointer counts as nothing to add. Mode 0 then warns and returns false, so the lines
    // below can read mot without a test.
    if (!PrepareDocumentCible(identifiant, 2, !mot || mot->EstVide(), 0))
        return;
    int const langue = static_cast<int>(mot->DonneLangue());
    if (filtreLangue != 0 && filtreLangue != langue)
        MetsFiltreLangue(0);
    std::vector<std::unique_ptr<MotModifiable>> mots;
    if (std::unique_ptr<MotModifiable> regle =
            CreeMotModifiableAlerte(DonneContextePerso(), rovavo, 2, identifiant, mot.get()))
        mots.push_back(std::move(regle));
    AfficheMotsAjoutes(std::move(mots), true);
    if (fenetre != nullptr)
        fenetre->MetsAJourPanneauEdition();
}

// Lists new entries and selects them, storing them in the document first when there are several or
// when enregistre is set. All are taken to belong to the document of the first one. A single entry
// becomes the current one; several are only selected.
void CtrlFenetreDicoPerso::AfficheMotsAjoutes(std::vector<std::unique_ptr<MotModifiable>> mots, bool enregistre)
{
    if (mots.empty() || !mots.front())
        return;
    nbk::ChaineN const ident = mots.front()->DonneIdentDico();
    DocumentMots const document = DonneDocumentMots(ident);
    if (!document)
        return;
    int const type = document->DonneType();
    ItemsMots ajoutes;
    std::vector<uint32_t> numeros;
    std::vector<std::unique_ptr<MotModifiable>> gardes;
    UniChaine echecs;
    {
        // What is stored is written once, when the batch ends.
        bool const stocke = mots.size() > 1 || enregistre;
        std::unique_ptr<StOperationEnBlocSurMotsAbs> const bloc =
            stocke ? document->DonneStOperationEnBlocSurMots() : nullptr;
        for (std::unique_ptr<MotModifiable> &mot : mots) {
            if (!mot)
                continue;
            if (stocke) {
                UniChaine erreur;
                // Only what the document stored is listed as added.
                if (!document->EnregistreMot(*mot, &erreur)) {
                    if (!echecs.EstVide())
                        echecs += UniChaine(u", ");
                    echecs += UniChaine(mot->DonneForme());
                    continue;
                }
            }
            if (ItemMotPtr item = CreeItemMot(*mot, type)) {
                ajoutes.push_back(item);
                numeros.push_back(item->DonneNoMot());
            }
            // The pointer leaves mots, but the list keeps its length, which the test after the
            // loop still needs to tell a batch from a single entry.
            gardes.push_back(std::move(mot));
        }
    }
    if (!echecs.EstVide())
        AfficheAlerte(DAlerteInfo(DAlerteInfo::kAvertissement,
                                  ajoutes.empty() ? Tr(Tx::kAucunMotAjoute) : Remplace1(Tr(Tx::kMotsNonAjoutes), echecs),
                                  UniChaine(), UniChaine()));
    // Without a single new row there is nothing to select or mark. The failures, if there were
    // any, have already been told.
    if (ajoutes.empty())
        return;
    // Stored entries are changes the cloud copy lacks: the next push (and,
    // for a publication, "Publier les modifications") carries them.
    if (mots.size() > 1 || enregistre)
        document->MarqueModifiay();
    if (vueMots != nullptr)
        vueMots->AjouteItems(ajoutes, false);
    // Counts the entries kept, not those received: when a batch of three loses two to errors, the
    // remaining one is opened for editing.
    if (gardes.size() == 1) {
        std::unique_ptr<MotModifiable> courant = std::move(gardes.front());
        // The stored version is read again, so that the entry edited carries what the document
        // made of it when saving, such as its number.
        if (enregistre)
            if (std::unique_ptr<MotModifiable> stocke = document->DonneMotModifiable(courant->DonneIdEntier()))
                courant = std::move(stocke);
        MetsMotCourant(std::move(courant), true);
        // Gives the stored entry the same check as an edited one; for an entry without changes it
        // ends there.
        if (enregistre)
            EnregistreMotCourant(false, false);
        // The edit section shows the new entry (a rule list's panel for a
        // rule), not the one selected before, and takes the focus.
        if (fenetre != nullptr) {
            fenetre->MetsAJourPanneauEdition();
            fenetre->DonneFocusPanneauEdition();
        }
    } else {
        // With several entries none is current: the selection alone shows the user what was added.
        motsSelectionnes = ajoutes;
    }
    bool const avant = miseAJour;
    miseAJour = true;
    if (vueMots != nullptr)
        vueMots->SelectionneElement(numeros);
    miseAJour = avant;
    // The number of words has changed, so the document's row is refreshed, and then the count,
    // which reads it from the item.
    ActualiseItemDocument(ident);
    if (fenetre != nullptr)
        fenetre->MetsTexteComptes(DonneTexteComptes());
}

// Shows one entry of a given document, for example from elsewhere in the program. The entry is
// made before the window is prepared, so an unknown number leaves the window as it was.
void CtrlFenetreDicoPerso::AfficheMot(unsigned int numero, nbk::ChaineN const &id, int langue)
{
    DocumentMots const document = DonneDocumentMots(id);
    if (!document)
        return;
    std::unique_ptr<MotModifiable> mot = document->CreeMotModifiable(numero, static_cast<unsigned int>(langue));
    if (!mot)
        return;
    nbk::ChaineN identifiant = id;
    if (!PrepareDocumentCible(identifiant, document->DonneType(), false, 1))
        return;
    // The word list may still be building the document's rows: its selection
    // waits for them, the entry being edited does not.
    int const l = DonneLanguePourMasque(static_cast<int>(mot->DonneLangues()));
    // The filter is removed only if the entry has a single language and it isn't the filter's. For
    // an entry of both languages l is 0 and the filter stays.
    if (filtreLangue != 0 && l != 0 && filtreLangue != l)
        MetsFiltreLangue(0);
    SelectionneMot(mot->DonneIdEntier());
    MetsMotCourant(std::move(mot), true);
    if (fenetre != nullptr)
        fenetre->MetsAJourPanneauEdition();
}

// Looks for documents whose words changed state and lowers their alert. The alert is lowered even
// in silent mode, so it isn't announced later. Documents the user can't change are left alone,
// since nothing could be checked or corrected in them.
void CtrlFenetreDicoPerso::VerifieStatutsMots(bool silencieux)
{
    bool efface = false;
    for (auto const &item : items) {
        if (item->EstGlossaire() || item->absent || item->identifiant.EstVide())
            continue;
        DocumentMots const document = item->DonneDocument();
        if (!document || document->EstEnLectureSeule() || (document->EstPartageay() && !document->EstProprietaire()))
            continue;
        if (document->AAlerteMotsModifies()) {
            document->MetsAlerteMotsModifies(false);
            efface = true;
        }
    }
    // A single message covers all the documents concerned, instead of one box for each.
    if (efface && !silencieux)
        AfficheAlerte(DAlerteInfo(DAlerteInfo::kAvertissement, Tr(Tx::kStatutsChanges), Tr(Tx::kVerifierAlertes),
                                  UniChaine()));
}

// Replaces the rows from entries the caller already holds, without asking the documents, so rows
// can show edits that aren't stored yet. Null entries are skipped, and the entries stay the
// caller's.
void CtrlFenetreDicoPerso::RafraichisItemsMots(std::vector<MotModifiable const *> const &mots)
{
    ItemsMots nouveaux;
    for (MotModifiable const *mot : mots)
        if (mot != nullptr)
            if (ItemMotPtr item = CreeItemMot(*mot, DonneTypeDocument(mot->DonneIdentDico())))
                nouveaux.push_back(item);
    if (vueMots != nullptr && !nouveaux.empty())
        vueMots->RemplaceItems(nouveaux);
}
