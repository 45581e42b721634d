// The window controller's readers of what the cloud sends about shared and
// recovered documents.

#include "Quorvel/personal-dictionaries-window/BlocsFilPrincipal.h"
#include "Quorvel/personal-dictionaries-window/CtrlFenetreDicoPerso.h"

#include <memory>
#include <string>

#include <QPointer>
#include <QString>

#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/cloud-sync/ClientNuvaris.h"
#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/cloud-sync/DocumentPersonnelSynchronisay.h"
#include "Quorvel/cloud-sync/Metadonnees.h"
#include "Quorvel/cloud-sync/SynchroNuvaris.h"
#include "Quorvel/personal-dictionaries-window/FenDicoPersoAbs.h"
#include "Quorvel/personal-dictionaries-window/NomDocumentRecupere.h"
#include "Quorvel/personal-dictionaries-window/TextesFenetreDicoPerso.h"
#include "Quorvel/personal-dictionaries-window/VuesDicoPersoAbs.h"
#include "Quorvel/online-account/InfosCompte.h"
#include "Quorvel/personal-documents/DocumentPersonnel.h"
#include "Quorvel/personal-documents/EntreesModifieesParPublication.h"
#include "Quorvel/personal-documents/GestionnaireDocumentsPersonnels.h"
#include "Quorvel/personal-documents/MotModifiable.h"
#include "libcorekit/foundation/FileOperations.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/strings/Base64.h"
#include "libguikit/composites/DAlerte.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/personal/AlertesPerso.h"
#include "libparlance/personal/DicoAlertesPerso.h"

namespace Tx = textes_fen_dico_perso;

namespace {

// Runs the cloud side of the personal dictionaries window: switching synchronisation per document,
// publishing, stopping a publication or handing it over, and refreshing the rows afterwards.
// Predicates read the selection, the session and the account to tell which actions are open; the
// actions ask the user where needed and send a request to the cloud client. Answers come later, so
// callbacks hold the window through a QPointer, reach the controller through it and leave the
// window alone if either is gone. Publications are also reported to a store of modified entries,
// which must hear of their start and their end.
UniChaine Tr(char const *identifiant)
{
    return UniChaine(TraduisPourApplication(identifiant));
}

UniChaine TrPluriel(char const *un, char const *plusieurs, uint64_t n)
{
    return UniChaine(LocaliserPourApplicationPluriel(ChaineLocalisablePluriel(un, plusieurs, "", "Quorvel"), n));
}

} // namespace

UniChaine CtrlFenetreDicoPerso::DonneNomDocumentRecupere(ContextePerso &contexte, UniChaine const &donnees, int type)
{
    return nom_document_recupere::DonneNom(contexte, donnees, type);
}

// Callbacks that hold no controller call this too, so it must depend on its arguments alone.
void CtrlFenetreDicoPerso::AfficheErreurService(QWidget *parent, int64_t code)
{
    UniChaine const message(TraduisPourApplication("Une erreur est survenue."));
    // A code of 0 would tell the user nothing and is shown as 999; another code, such as 990, is
    // shown as it is.
    UniChaine const explication = FormateTexteQuorvel("Veuillez réessayer plus tard (code d’erreur\u00a0: {1})",
                                                      UniChaine(QString::number(code == 0 ? 999 : code)));
    DAlerte(parent, DAlerteInfo(DAlerteInfo::kErreur, message, explication, UniChaine()), DDialogue::kBoutonOk,
            DDialogue::kBoutonOk, DDialogue::kBoutonOk, [](DDialogue::eBoutons const &) {});
}

// A public document counts as a subscription only when the user does not own it. One match is
// enough, and an empty selection gives false.
bool CtrlFenetreDicoPerso::SelectionContientAbonnement() const
{
    for (nbk::ChaineN const &id : selection)
        if (DocumentMots const d = DonneDocumentMots(id); d && d->EstAbonnementPublic() && !d->EstProprietaire())
            return true;
    return false;
}

void CtrlFenetreDicoPerso::ActionDesabonnerPublicationNonAttribuay()
{
    std::vector<std::pair<UniChaine, bool>> abonnements;
    // The request names documents by GUID, so identifiers without a document and documents with an
    // empty GUID are left out. If nothing remains, the action ends without a request or a message.
    for (nbk::ChaineN const &id : selection)
        if (DocumentMots const d = DonneDocumentMots(id); d && !d->DonneGuid().EstVide())
            abonnements.emplace_back(d->DonneGuid(), true);
    if (abonnements.empty())
        return;
    synchro::ClientNuvaris *client = synchro::DonneClientNuvaris();
    // A missing client is shown to the user under code 990, here and in the other actions that
    // need one.
    if (client == nullptr) {
        AfficheErreurService(fenetre, 990);
        return;
    }
    // The window, not this controller, is what the answer may find gone.
    QPointer<FenDicoPersoAbs> garde(fenetre);
    client->AbonnerDocumentsAbonnementPublic(6, abonnements, [garde](std::optional<DErreur> const &erreur) {
        if (garde.isNull() || garde->DonneCtrl() == nullptr)
            return;
        if (erreur) {
            AfficheErreurService(garde, erreur->DonneCode());
            return;
        }
        garde->DonneCtrl()->AppliqueEtatsItems();
    });
}

// ---- Synchronisation switched per document ----

bool PlusieursDocumentsSynchronisables()
{
    // The count starts again for each manager, so two synchronisable documents of the same type
    // are needed. One personal dictionary and one alert list give false; two personal dictionaries
    // give true as soon as the second is reached.
    for (int type : {GestionnaireDocumentsPersonnels::kTypeDicosPerso, GestionnaireDocumentsPersonnels::kTypeDicosAlerte}) {
        GestionnaireDocumentsPersonnels *g = DonneGestionnaireDocuments(type);
        if (g == nullptr)
            continue;
        int nombre = 0;
        for (GestionnaireDocumentsPersonnels::Document const &d : g->DonneDocuments())
            if (d && d->EstSynchronisable() && ++nombre > 1)
                return true;
    }
    return false;
}

// Tells whether the whole selection can be switched on, or off when actif is false. Conditions
// common to the request are settled first; after that a single unsuitable document refuses the
// lot.
bool CtrlFenetreDicoPerso::SelectionSynchronisable(bool actif)
{
    if (selection.empty() || SelectionContientAbsent() || SelectionContientProtege())
        return false;
    if (!EstSessionNuvarisValide() || !EstSynchroDicosPersoEnService())
        return false;
    // The test for an empty selection at the top is what makes front() valid here.
    GestionnaireDocumentsPersonnels *g = DonneGestionnaireDocuments(DonneTypeDocument(selection.front()));
    if (g == nullptr || !g->EstSynchroActive())
        return false;
    for (nbk::ChaineN const &id : selection) {
        PriveItemDocPersonnel *item = DonneItemDocument(id, false);
        DocumentMots const d = DonneDocumentMots(id);
        if (item == nullptr) {
            // Switching on passes over a row-less identifier; off wants them all.
            if (actif)
                continue;
            return false;
        }
        if (!d || !d->EstSynchronisable() || item->EstGlossaire())
            return false;
        // Everything after the colon belongs to the switching-off case. Switching on refuses a
        // document that is already in the cloud folder; switching off refuses one that is not
        // there, and also one that is there but shared.
        if (actif ? d->EstDansDossierNuvaris() : !d->EstDansDossierNuvaris() || d->EstPartageay())
            return false;
    }
    return true;
}

// Stays silent unless the selected type is 2, the type that DemandeDesactivationSynchronisation
// counts as lists. The caller supplies the explanation, the heading is fixed.
void CtrlFenetreDicoPerso::AvertisDependanceListeRegles(UniChaine const &explication)
{
    if (DonneTypeDocumentSelectionne() != 2)
        return;
    DAlerte(fenetre, DAlerteInfo(DAlerteInfo::kInformation, Tr(Tx::kDependanceListeRegles), explication, UniChaine()));
}

void CtrlFenetreDicoPerso::AvertisPublicationListeRegles()
{
    AvertisDependanceListeRegles(Tr(Tx::kReglesNePourrontPlus));
}

// Switches each document through the manager of its type and carries on after a failure. The names
// that failed are gathered and told in one alert, after the rows, the selection, the word list and
// the actions have been brought up to date.
void CtrlFenetreDicoPerso::MetsSynchronisationDocuments(std::vector<nbk::ChaineN> const &identifiants, bool actif)
{
    if (actif)
        AvertisDependanceListeRegles(Tr(Tx::kReglesNePourrontPlus));
    // The walk may hand documents to new objects and the managers save their
    // lists: it works on a copy, and the rows are rebuilt once at the end.
    std::vector<nbk::ChaineN> const liste = identifiants;
    std::vector<nbk::ChaineN> choisis;
    std::vector<UniChaine> echecs;
    for (nbk::ChaineN const &id : liste) {
        DocumentMots const avant = DonneDocumentMots(id);
        GestionnaireDocumentsPersonnels *g = DonneGestionnaireDocuments(DonneTypeDocument(id));
        // With no document or no manager there is nothing to switch. The report then uses the name
        // of the row, or the bare identifier when there is no row either, and the identifier drops
        // out of the new selection.
        if (!avant || g == nullptr) {
            PriveItemDocPersonnel const *item = DonneItemDocument(id, false);
            echecs.push_back(item != nullptr ? item->nom : UniChaine(id));
            continue;
        }
        // The name is read before the switch, so that a failure can be reported under the name the
        // document had when the user asked.
        UniChaine const nom = avant->DonneNom();
        GestionnaireDocumentsPersonnels::Document document = avant;
        bool const reussi =
            actif ? g->ActiveSynchronisationDocument(document) : g->DesactiveSynchronisationDocument(document);
        // Switching on can give the document another identifier, so it is read again from the
        // document afterwards. When switching off, or when no document is left in the variable,
        // the old identifier stands.
        nbk::ChaineN const nouveau = actif && document ? document->DonneIdentifiant() : id;
        if (!reussi)
            echecs.push_back(nom);
        // Only the entry of the switched document follows it; an entry of
        // another document keeps its own.
        if (motCourant && motCourant->DonneIdentDico() == id && !nouveau.EstVide() && nouveau != id)
            motCourant->MetsIdentDico(nouveau);
        // Success is not required here: a document whose switch failed stays selected as long as
        // it can still be found under its identifier.
        if (!nouveau.EstVide() && DonneDocumentMots(nouveau))
            choisis.push_back(nouveau);
    }
    // The rows are rebuilt before the selection is set, because choisis may hold identifiers that
    // the old rows did not have. The view, the word list and the actions come last since they
    // follow the restored selection.
    AppliqueEtatsItems();
    MetsDocumentsSelectionnes(choisis, true);
    if (vueDicos != nullptr)
        vueDicos->SelectionneDocuments(selection);
    RafraichisListeMots(false);
    MetsAJourActions();
    if (!echecs.empty()) {
        UniChaine noms;
        // The separator is added only once there is a name before it, so failures of A and B read
        // "A, B" and a single failure reads "A".
        for (UniChaine const &nom : echecs)
            noms = noms.EstVide() ? nom : noms + UniChaine(u", ") + nom;
        DAlerte(fenetre, DAlerteInfo(DAlerteInfo::kAvertissement,
                                     Tr(Tx::kSynchroNonModifiee).Remplace(UniChaine(u"{1}"), noms), UniChaine(),
                                     UniChaine()));
    }
}

void CtrlFenetreDicoPerso::DemandeDesactivationSynchronisation()
{
    bool dicos = false, listes = false;
    for (nbk::ChaineN const &id : selection) {
        int const type = DonneTypeDocument(id);
        dicos = dicos || type == 1;
        listes = listes || type == 2;
    }
    std::size_t const nombre = selection.size();
    UniChaine message, explication;
    // A selection holding both types gets the neutral wording for elements. Lists alone get the
    // list texts, and everything else gets the dictionary texts, in the singular or plural
    // according to the number selected.
    if (dicos && listes) {
        message = Tr(Tx::kSynchroOffElements);
        explication = Tr(Tx::kSynchroOffElementsExplication);
    } else if (listes) {
        message = TrPluriel(Tx::kSynchroOffListeUne, Tx::kSynchroOffListes, nombre);
        explication = TrPluriel(Tx::kSynchroOffListeUneExplication, Tx::kSynchroOffListesExplication, nombre);
    } else {
        message = TrPluriel(Tx::kSynchroOffDicoUn, Tx::kSynchroOffDicos, nombre);
        explication = TrPluriel(Tx::kSynchroOffDicoUnExplication, Tx::kSynchroOffDicosExplication, nombre);
    }
    // The confirming button carries the label of the menu action itself, so the question and the
    // action use the same words.
    std::vector<UniChaine> const textes{DonneLibelleAction(CstFenetreDicoPerso::kActionDesactiverSynchro, false)};
    QPointer<FenDicoPersoAbs> garde(fenetre);
    // The answer switches the selection of its own time, which the user may
    // have changed while the question waited.
    DAlerteRappel(fenetre, DAlerteInfo(DAlerteInfo::kQuestion, message, explication, UniChaine()),
                  DDialogue::StockeurNePlusMAviser, UniChaine(std::string(Tx::kCleRappelDesactivationSynchro),
                                                             UniChaine::kCodageUTF8),
                  DDialogue::kBoutonMaison1 | DDialogue::kBoutonAnnuler, DDialogue::kBoutonMaison1,
                  DDialogue::kBoutonAnnuler, textes, [garde](DDialogue::eBoutons r) {
                      // Only the confirming button switches anything. The window is tested again
                      // because it may have been closed while the question was open.
                      if (r != DDialogue::kBoutonMaison1 || garde.isNull() || garde->DonneCtrl() == nullptr)
                          return;
                      CtrlFenetreDicoPerso *ctrl = garde->DonneCtrl();
                      ctrl->MetsSynchronisationDocuments(ctrl->DonneDocumentsSelectionnes(), false);
                  });
}

// ---- Cloud documents the synchronisation changed ----

CtrlFenetreDicoPerso::PriveItemDocPersonnel *
CtrlFenetreDicoPerso::TrouveItemDocumentNuvaris(synchro::DocumentNuvaris const &nuage, bool actualise)
{
    // The received object may have no metadata. Its GUID is then empty and the document can be
    // recognised only as the very same object.
    std::shared_ptr<synchro::Metadonnees> const recu = nuage.DonneMetadonnees();
    UniChaine const guid = recu ? recu->DonneGuid() : UniChaine();
    for (GestionnaireDocumentsPersonnels *g : DonneGestionnairesDocuments()) {
        if (g == nullptr)
            continue;
        for (GestionnaireDocumentsPersonnels::Document const &d : g->DonneDocuments()) {
            // A document without a cloud part cannot be the one sought and is passed over.
            DocumentPersonnelSynchronisay const *propre = d ? d->PreteDocumentNuvaris() : nullptr;
            if (propre == nullptr)
                continue;
            std::shared_ptr<synchro::Metadonnees> const local = propre->DonneMetadonnees();
            // Two objects can describe the same cloud document, so an equal GUID counts as well as
            // the same address. An empty GUID must not match, or two documents that both lack one
            // would be taken for each other.
            bool const meme = propre == &nuage || (!guid.EstVide() && local && local->DonneGuid() == guid);
            if (!meme)
                continue;
            // When the received metadata is a separate object, its modified and deleted marks are
            // copied onto the local one, so the row is looked up with the received state in place.
            // If both sides share one object there is nothing to copy.
            if (local && recu && local != recu) {
                local->MetsEstModifiay(recu->EstModifiay());
                local->MetsEstSupprimay(recu->EstSupprimay());
            }
            // The first match ends the search through all managers. The result can still be null
            // if the document has no row.
            return DonneItemDocument(d->DonneIdentifiant(), actualise);
        }
    }
    return nullptr;
}

// ---- Stopping a publication ----

bool CtrlFenetreDicoPerso::SelectionEstPublicationPropre()
{
    if (selection.size() != 1 || !EstSessionNuvarisValide() || !EstSynchroDicosPersoEnService())
        return false;
    InfosCompte const &compte = DonneInfosCompte();
    if (!compte.EstConnecte() || !compte.EstRedacteur())
        return false;
    DocumentMots const d = DonneDocumentMots(selection.front());
    // Stopping needs a cloud part, a document that is shared and owned by the user, and a GUID,
    // since the request to the client names the publication by it.
    return d && d->DonneDocumentNuvaris() && d->EstPartageay() && d->EstProprietaire() && !d->DonneGuid().EstVide();
}

// Works even with nothing selected: the name is then empty and the type 0, which gives the general
// explanation alone. Type 2 adds the sentence about rules.
DAlerteInfo CtrlFenetreDicoPerso::DonneInfoArretPublication()
{
    DocumentMots const d = selection.empty() ? DocumentMots() : DonneDocumentMots(selection.front());
    UniChaine const nom = d ? d->DonneNom() : UniChaine();
    std::shared_ptr<DocumentPersonnelSynchronisay> const nuage = d ? d->DonneDocumentNuvaris() : nullptr;
    int const type = nuage ? nuage->DonneType() : 0;
    UniChaine explication = Tr(Tx::kArreterPublicationExplication);
    if (type == 2)
        explication = explication + UniChaine(u" ") + Tr(Tx::kArreterPublicationRegles);
    return DAlerteInfo(DAlerteInfo::kAvertissement, Tr(Tx::kArreterPublication).Remplace(UniChaine(u"{1}"), nom),
                       explication, UniChaine());
}

void CtrlFenetreDicoPerso::ActionArreterPublication()
{
    if (selection.empty())
        return;
    // The identifier is fixed when the question is put, so a yes stops the publication that the
    // question named even if the selection has changed since. The question about switching
    // synchronisation off does the opposite and reads the selection at the time of the answer.
    nbk::ChaineN const identifiant = selection.front();
    if (!DonneDocumentMots(identifiant))
        return;
    QPointer<FenDicoPersoAbs> garde(fenetre);
    DAlerte(fenetre, DonneInfoArretPublication(), DDialogue::kBoutonOui | DDialogue::kBoutonNon, DDialogue::kBoutonOui,
            DDialogue::kBoutonNon, [garde, identifiant](DDialogue::eBoutons r) {
                if (r != DDialogue::kBoutonOui || garde.isNull() || garde->DonneCtrl() == nullptr)
                    return;
                CtrlFenetreDicoPerso *ctrl = garde->DonneCtrl();
                // The document is looked up afresh: while the question was open it may have been
                // removed or have lost its cloud part or its GUID, and then there is nothing to
                // stop.
                DocumentMots const d = ctrl->DonneDocumentMots(identifiant);
                if (!d || !d->DonneDocumentNuvaris() || d->DonneGuid().EstVide())
                    return;
                synchro::ClientNuvaris *client = synchro::DonneClientNuvaris();
                if (client == nullptr) {
                    AfficheErreurService(garde, 990);
                    return;
                }
                client->ArretePartageDocument(d->DonneGuid(), [garde, identifiant](std::optional<DErreur> const &erreur) {
                    if (garde.isNull() || garde->DonneCtrl() == nullptr)
                        return;
                    // A refusal leaves the publication as it was: nothing is
                    // refreshed as if it had stopped.
                    if (erreur) {
                        AfficheErreurService(garde, erreur->DonneCode());
                        return;
                    }
                    CtrlFenetreDicoPerso *fin = garde->DonneCtrl();
                    // The store forgets this document before the rows and the word list are
                    // refreshed, so whatever reads the store during the refresh no longer finds
                    // the old records.
                    DonneEntreesModifieesParPublication().OublieDictionnaires({identifiant});
                    // Building the items again also puts the placeholder back
                    // when no document of the user's own is left.
                    fin->AppliqueEtatsItems();
                    fin->MetsAJourActions();
                    fin->RafraichisListeMots(true);
                });
            });
}

// ---- Publishing ----

namespace {

using dico_perso::SurFilPrincipal;

// Gives every failure a code to show. No error object, or an error with code 0, becomes 999; an
// error with code 12 stays 12.
int64_t CodeErreur(std::optional<DErreur> const &erreur)
{
    return erreur && erreur->DonneCode() != 0 ? erreur->DonneCode() : 999;
}

} // namespace

// Returns four flags in the order MetsAJourActionsPublication reads them: publish, publish the
// changes, stop, hand over. They start out false, so each early return closes all four actions.
std::array<bool, 4> CtrlFenetreDicoPerso::DonneEtatPublication()
{
    std::array<bool, 4> etat{};
    if (selection.size() != 1 || !EstSessionNuvarisValide() || !EstSynchroDicosPersoEnService())
        return etat;
    InfosCompte const &compte = DonneInfosCompte();
    if (!compte.EstConnecte() || !compte.EstRedacteur())
        return etat;
    nbk::ChaineN const &id = selection.front();
    DocumentMots const d = DonneDocumentMots(id);
    PriveItemDocPersonnel const *item = DonneItemDocument(id, false);
    // A glossary or a document of another kind than the user's own cannot
    // become a publication.
    if (!d || item == nullptr || item->EstGlossaire() || !d->EstSynchronisable())
        return etat;
    std::shared_ptr<DocumentPersonnelSynchronisay> const nuage = d->DonneDocumentNuvaris();
    // Without a cloud part there is no publication to update, stop or hand over. Only a first
    // publication is open, and not for a read-only document.
    if (!nuage) {
        etat[0] = !d->EstEnLectureSeule();
        return etat;
    }
    bool const partage = d->EstPartageay();
    bool const proprietaire = d->EstProprietaire();
    // A document that is not shared yet can be published; one that is already shared can be
    // published again only by its owner.
    etat[0] = !partage || proprietaire;
    etat[2] = etat[3] = partage && proprietaire && !d->DonneGuid().EstVide();
    // The current entry may belong to another document than the selected one, and its changes must
    // not open the action for this one.
    bool const entreeModifiee = motCourant && motCourant->DonneIdentDico() == id && motCourant->EstModifie();
    // Changes count whether they are recorded on the document or still sit in the entry being
    // edited. For an owned publication with a GUID whose document is not marked as modified, an
    // edited entry alone makes this true, which fits ActionPublierDico saving the entry before it
    // sends.
    etat[1] = (partage && proprietaire && d->EstModifiay()) || (etat[2] && entreeModifiee);
    return etat;
}

void CtrlFenetreDicoPerso::MetsAJourActionsPublication()
{
    if (fenetre == nullptr)
        return;
    std::array<bool, 4> const etat = DonneEtatPublication();
    fenetre->ActiveAction(CstFenetreDicoPerso::kActionPublier, etat[0]);
    fenetre->ActiveAction(CstFenetreDicoPerso::kActionPublierModifications, etat[1]);
    fenetre->ActiveAction(CstFenetreDicoPerso::kActionArreterPublication, etat[2]);
    fenetre->ActiveAction(CstFenetreDicoPerso::kActionAttribuer, etat[3]);
}

void CtrlFenetreDicoPerso::ActionPublierDico()
{
    // The entry being edited is saved first so that its changes are part of what is published. If
    // the save does not go through, nothing is sent.
    if (!EnregistreMotCourant(false, false))
        return;
    // The selection is copied because the answer comes later and must close the publication for
    // the same identifiers that opened it, whatever is selected by then.
    std::vector<nbk::ChaineN> const identifiants = selection;
    std::vector<std::shared_ptr<synchro::DocumentNuvaris>> documents;
    for (nbk::ChaineN const &id : identifiants)
        if (DocumentMots const d = DonneDocumentMots(id))
            if (std::shared_ptr<DocumentPersonnelSynchronisay> const nuage = d->DonneDocumentNuvaris())
                documents.push_back(nuage);
    // Nothing of the selection is in the cloud: the service would only
    // answer that there is nothing to publish.
    if (documents.empty())
        return;
    synchro::ClientNuvaris *client = synchro::DonneClientNuvaris();
    if (client == nullptr) {
        AfficheErreurService(fenetre, 990);
        return;
    }
    // The start is reported only after the last early return, because TerminePublication is called
    // from the client's answer alone. Reported any earlier, a return without a request would leave
    // the publication open in the store.
    DonneEntreesModifieesParPublication().DebutePublication(identifiants);
    QPointer<FenDicoPersoAbs> garde(fenetre);
    // The client answers on a worker of its own.
    client->PublieModificationsDocumentsPartages(
        std::move(documents), [garde, identifiants](bool reussie, std::optional<DErreur> const &erreur) {
            // The outcome is captured by value: erreur is a reference parameter of the client's
            // call, while this block may run after that call has ended.
            SurFilPrincipal([garde, identifiants, reussie, erreur] {
                // The store is the program's: it learns the outcome whether
                // or not the window is still there.
                EntreesModifieesParPublication &magasin = DonneEntreesModifieesParPublication();
                // After a success the recorded changes are dropped before the end is reported.
                // After a failure they are kept, since they are still unpublished, and only the
                // end is reported.
                if (reussie)
                    magasin.OublieDictionnaires(identifiants);
                magasin.TerminePublication(identifiants, reussie);
                if (garde.isNull() || garde->DonneCtrl() == nullptr)
                    return;
                if (!reussie) {
                    AfficheErreurService(garde, CodeErreur(erreur));
                    return;
                }
                CtrlFenetreDicoPerso *ctrl = garde->DonneCtrl();
                // The actions are worked out again because a successful publication can leave
                // nothing more to publish.
                ctrl->MetsAJourActionsPublication();
                if (ctrl->vueDicos != nullptr)
                    ctrl->vueDicos->Actualise(CstFenetreDicoPerso::eModification);
                ctrl->RafraichisListeMots(true);
            });
        });
}

void CtrlFenetreDicoPerso::ActualiseApresSynchro()
{
    // Rows are not rebuilt under an entry with unsaved changes. The flag keeps the request until
    // ReprendsReconstructionSynchro takes it up, and several synchronisations in the meantime
    // still lead to one rebuild.
    if (motCourant && motCourant->EstModifie()) {
        reconstructionSynchroEnAttente = true;
        return;
    }
    // Lowered before the rebuild, so a resumption that is already queued finds the flag down and
    // does nothing.
    reconstructionSynchroEnAttente = false;
    AppliqueEtatsItems();
}

void CtrlFenetreDicoPerso::ReprendsReconstructionSynchro()
{
    if (!reconstructionSynchroEnAttente)
        return;
    // Not from inside the save, which a selection change may be running.
    QPointer<FenDicoPersoAbs> garde(fenetre);
    // The flag is tested a second time when the block runs, as another call may have done the
    // rebuild in between. If the entry has been changed again by then, ActualiseApresSynchro
    // leaves the flag up and the rebuild waits for the next resumption.
    SurFilPrincipal([garde] {
        if (!garde.isNull() && garde->DonneCtrl() != nullptr && garde->DonneCtrl()->reconstructionSynchroEnAttente)
            garde->DonneCtrl()->ActualiseApresSynchro();
    });
}

// Decides whether the placeholder is needed. A row counts as the user's own if it has data of its
// own or is a glossary, and is not shared; one such row turns the placeholder off. With no rows at
// all it is on.
void CtrlFenetreDicoPerso::AppliqueRegleSubstitut()
{
    bool propre = false;
    for (auto const &item : items)
        if ((item->donneesPropres || item->EstGlossaire()) && !item->EstPartagay()) {
            propre = true;
            break;
        }
    substitutListe = !propre;
}

void CtrlFenetreDicoPerso::TraitePublicationReussie()
{
    // A first publication moved the document and gave it its cloud part: the
    // rows are built again from the documents.
    AppliqueEtatsItems();
    // The placeholder rule reads the rows, so it must come after they are rebuilt, and before the
    // list is reset to show the result.
    AppliqueRegleSubstitut();
    ReinitialiseListeDicos();
    if (vueDicos != nullptr)
        vueDicos->SelectionneDocuments(selection);
    MetsAJourActions();
}

bool CtrlFenetreDicoPerso::EstSelectionAbonnementPublic()
{
    // Unless exactly one document is selected, the handle is empty and the answer is false. The
    // two methods that follow work the same way.
    DocumentMots const d = selection.size() == 1 ? DonneDocumentMots(selection.front()) : DocumentMots();
    return d && d->DonneDocumentNuvaris() && d->EstAbonnementPublic();
}

bool CtrlFenetreDicoPerso::EstSelectionPartagee()
{
    DocumentMots const d = selection.size() == 1 ? DonneDocumentMots(selection.front()) : DocumentMots();
    return d && d->DonneDocumentNuvaris() && d->EstPartageay();
}

UniChaine CtrlFenetreDicoPerso::DonneGuidSelectionne()
{
    DocumentMots const d = selection.size() == 1 ? DonneDocumentMots(selection.front()) : DocumentMots();
    // An empty result can mean no single selection, no document for the identifier, or a document
    // without a GUID, so callers cannot tell these cases apart.
    return d ? d->DonneGuid() : UniChaine();
}

// ---- Handing a publication over ----

void CtrlFenetreDicoPerso::AfficheDialogueConfirmationAttribuerPublication(UniChaine const &nom, int numero,
                                                                         QWidget *parent, std::function<void(bool)> fini)
{
    // The document is fixed before the question is asked, so the answer concerns the one named in
    // it. fini may be empty and is tested before each call; it can receive true only from the
    // client's answer in AttribuerPublication.
    nbk::ChaineN const identifiant = selection.empty() ? nbk::ChaineN() : selection.front();
    DocumentMots const d = identifiant.EstVide() ? DocumentMots() : DonneDocumentMots(identifiant);
    if (!d) {
        if (fini)
            fini(false);
        return;
    }
    UniChaine const document = d->DonneNom();
    UniChaine const message = Tr(Tx::kAttribuerQuestion)
                                  .Remplace(UniChaine(u"{1}"), document)
                                  .Remplace(UniChaine(u"{2}"), nom);
    UniChaine const explication = Tr(Tx::kAttribuerExplication).Remplace(UniChaine(u"{1}"), document);
    QWidget *surface = parent != nullptr ? parent : static_cast<QWidget *>(fenetre);
    QPointer<FenDicoPersoAbs> garde(fenetre);
    QPointer<QWidget> gardeParent(parent);
    // A null gardeParent alone is ambiguous: either no parent was given or it has been destroyed
    // since. This flag keeps the two apart, because only the second case calls off the hand-over
    // after publishing.
    bool const avecParent = parent != nullptr;
    DAlerte(surface, DAlerteInfo(DAlerteInfo::kAvertissement, message, explication, UniChaine()),
            DDialogue::kBoutonMaison1 | DDialogue::kBoutonAnnuler, DDialogue::kBoutonMaison1, DDialogue::kBoutonAnnuler,
            std::vector<UniChaine>{Tr(Tx::kBoutonAttribuer)},
            [garde, gardeParent, avecParent, identifiant, nom, numero, fini](DDialogue::eBoutons r) {
                if (r == DDialogue::kBoutonAnnuler) {
                    if (fini)
                        fini(false);
                    return;
                }
                if (r != DDialogue::kBoutonMaison1)
                    return;
                if (garde.isNull() || garde->DonneCtrl() == nullptr) {
                    if (fini)
                        fini(false);
                    return;
                }
                CtrlFenetreDicoPerso *ctrl = garde->DonneCtrl();
                // The document and its cloud part are fetched again after the wait. The entry
                // being edited is then saved, and a failed save ends the hand-over before anything
                // is sent.
                DocumentMots const doc = ctrl->DonneDocumentMots(identifiant);
                std::shared_ptr<DocumentPersonnelSynchronisay> const nuage = doc ? doc->DonneDocumentNuvaris() : nullptr;
                if (!nuage || !ctrl->EnregistreMotCourant(false, false)) {
                    if (fini)
                        fini(false);
                    return;
                }
                UniChaine const guid = doc->DonneGuid();
                std::shared_ptr<synchro::Metadonnees> const m = nuage->DonneMetadonnees();
                // Read after the save, so that a modified mark set by the save is seen here. With
                // no metadata, or nothing modified, the hand-over goes ahead at once.
                if (!m || !m->EstModifiay()) {
                    ctrl->AttribuerPublication(guid, nom, numero, gardeParent, fini);
                    return;
                }
                // Changes not yet published go first: the new owner receives
                // the publication as the user last saw it.
                synchro::ClientNuvaris *client = synchro::DonneClientNuvaris();
                if (client == nullptr) {
                    if (fini)
                        fini(false);
                    AfficheErreurService(gardeParent ? gardeParent.data() : static_cast<QWidget *>(garde), 990);
                    return;
                }
                std::vector<nbk::ChaineN> const ids{identifiant};
                // As in ActionPublierDico, the start is reported once a client is known to exist,
                // and the answer reports the end for the same identifiers.
                DonneEntreesModifieesParPublication().DebutePublication(ids);
                client->PublieModificationsDocumentsPartages(
                    {nuage}, [garde, gardeParent, avecParent, ids, guid, nom, numero, fini](bool reussie,
                                                                              std::optional<DErreur> const &erreur) {
                        SurFilPrincipal([garde, gardeParent, avecParent, ids, guid, nom, numero, fini, reussie, erreur] {
                            EntreesModifieesParPublication &magasin = DonneEntreesModifieesParPublication();
                            if (reussie)
                                magasin.OublieDictionnaires(ids);
                            magasin.TerminePublication(ids, reussie);
                            // By now the store has its outcome, but without the window the
                            // hand-over is not carried on. fini gets false even if the changes
                            // were published, because the publication has not changed hands.
                            if (garde.isNull() || garde->DonneCtrl() == nullptr) {
                                if (fini)
                                    fini(false);
                                return;
                            }
                            CtrlFenetreDicoPerso *c = garde->DonneCtrl();
                            c->MetsAJourActionsPublication();
                            if (c->vueDicos != nullptr)
                                c->vueDicos->Actualise(CstFenetreDicoPerso::eModification);
                            if (reussie) {
                                // The dialog that asked went meanwhile: no hand-over it cannot follow.
                                if (avecParent && gardeParent.isNull()) {
                                    if (fini)
                                        fini(false);
                                    return;
                                }
                                // The second request leaves only after the first has succeeded,
                                // and fini is passed on, so the asker hears one result for both
                                // steps.
                                c->AttribuerPublication(guid, nom, numero, gardeParent, fini);
                                return;
                            }
                            if (fini)
                                fini(false);
                            // Confirmed, then failed: told over the window
                            // when the dialog went meanwhile.
                            AfficheErreurService(gardeParent ? gardeParent.data() : static_cast<QWidget *>(garde),
                                                 CodeErreur(erreur));
                        });
                    });
            });
}

// Sends the hand-over itself and does not look at unpublished changes; a caller that wants them
// included must publish them first, as the confirmation dialog does.
void CtrlFenetreDicoPerso::AttribuerPublication(UniChaine const &guid, UniChaine const &nom, int numero,
                                                QWidget *parent, std::function<void(bool)> fini)
{
    synchro::ClientNuvaris *client = synchro::DonneClientNuvaris();
    QWidget *surface = parent != nullptr ? parent : static_cast<QWidget *>(fenetre);
    if (client == nullptr || guid.EstVide()) {
        if (fini)
            fini(false);
        // Code 990 stands for the missing client and 999 for an empty GUID. If both apply, 990 is
        // shown.
        AfficheErreurService(surface, client == nullptr ? 990 : 999);
        return;
    }
    QPointer<FenDicoPersoAbs> garde(fenetre);
    QPointer<QWidget> gardeParent(parent);
    bool const avecParent = parent != nullptr;
    client->AttribuePublication(guid, numero, nom, [garde, gardeParent, avecParent, fini](std::optional<DErreur> const &erreur) {
        // The client answers on the main queue.
        if (fini)
            fini(!erreur);
        // fini has already been called at this point, so the asker learns the outcome even when
        // the window is gone. Only the message and the refresh need the window.
        if (garde.isNull() || garde->DonneCtrl() == nullptr)
            return;
        if (erreur) {
            // The user confirmed the hand-over: he learns that it failed even
            // when the dialog that asked has gone meanwhile, over the window.
            AfficheErreurService(gardeParent ? gardeParent.data() : static_cast<QWidget *>(garde), CodeErreur(erreur));
            return;
        }
        CtrlFenetreDicoPerso *ctrl = garde->DonneCtrl();
        // The user may no longer be the owner, so the rows are rebuilt from the documents before
        // the actions are worked out again.
        ctrl->AppliqueEtatsItems();
        ctrl->MetsAJourActions();
    });
}
