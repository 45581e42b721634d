// What the rest of the program asks of the personal dictionaries window
// beyond its own commands: show a rule or an entry found by its form, add a
// document file named on the command line.

#include "Quorvel/personal-dictionaries-window/CtrlFenetreDicoPerso.h"

#include <QLoggingCategory>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/personal-dictionaries-window/FenDicoPersoAbs.h"
#include "Quorvel/personal-dictionaries-window/TextesFenetreDicoPerso.h"
#include "Quorvel/personal-documents/GestionnaireDocumentsPersonnels.h"
#include "Quorvel/personal-documents/MotModifiable.h"
#include "libcorekit/platform/RoutinesFichiers.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"

Q_LOGGING_CATEGORY(lcRequetesDicoPerso, "quorvel.dicoperso")

namespace {

// Skips null managers and returns the first one that reports this kind. Null means that no manager
// handles the kind; both calls in AjouteFichierDocument test for it.
GestionnaireDocumentsPersonnels *GestionnaireRequete(int type)
{
    for (GestionnaireDocumentsPersonnels *g : DonneGestionnairesDocuments())
        if (g != nullptr && g->DonneTypeDocument() == type)
            return g;
    return nullptr;
}

} // namespace

// AfficheMot needs the entry's number and language, so the rule is first looked up in its list by
// its textual identifier. An empty identifier, a document not of kind 2 or a rule not found ends
// the request without a message.
void CtrlFenetreDicoPerso::AfficheRegleParIdUnique(UniChaine const &regle, UniChaine const &liste)
{
    nbk::ChaineN const idListe{T(liste)};
    if (regle.EstVide() || idListe.EstVide() || DonneTypeDocument(idListe) != 2)
        return;
    DocumentMots const document = DonneDocumentMots(idListe);
    if (!document)
        return;
    std::unique_ptr<MotModifiable> const mot = document->DonneMotModifiableParIdUnique(nbk::ChaineN(T(regle)));
    if (!mot)
        return;
    AfficheMot(mot->DonneIdEntier(), idListe, static_cast<int>(mot->DonneLangue()));
}

// Goes through the documents in item order and stops at the first entry with that form; later
// matches are not tried, even when showing this one fails.
bool CtrlFenetreDicoPerso::AfficheEntreeParForme(UniChaine const &texte, int type)
{
    // The stored forms get the same NettoieBlancs below, so the blanks it removes cannot prevent a
    // match. A text left empty is refused, or it would match an entry without a form.
    UniChaine const voulu = UniChaine(texte).NettoieBlancs();
    if (voulu.EstVide())
        return false;
    // Documents made since the window last listed them count too; a copy of
    // the identifiers, since showing the entry rebuilds the items.
    AppliqueEtatsItems();
    std::vector<nbk::ChaineN> documents;
    for (auto const &item : items)
        if (item->type == type && !item->EstGlossaire() && !item->EstInaccessible() && !item->identifiant.EstVide())
            documents.push_back(item->identifiant);
    for (nbk::ChaineN const &identifiant : documents) {
        DocumentMots const document = DonneDocumentMots(identifiant);
        if (!document)
            continue;
        for (auto const &mot : document->DonneMotsModifiables()) {
            if (!mot || UniChaine(mot->DonneForme()).NettoieBlancs() != voulu)
                continue;
            AfficheMot(mot->DonneIdEntier(), identifiant, static_cast<int>(mot->DonneLangue()));
            // Success is read from the controller's state after AfficheMot: the current entry must
            // have both this document and this number, since a number identifies a word only
            // within its document.
            return motCourant && motCourant->DonneIdentDico() == identifiant &&
                   motCourant->DonneIdEntier() == mot->DonneIdEntier();
        }
    }
    return false;
}

void CtrlFenetreDicoPerso::AjouteFichierDocument(bool renommer, UniChemin const &chemin, int type, bool silencieux)
{
    int const typeChemin = DonneTypeDocumentPourChemin(chemin);
    // Kind 0 leaves the choice to the path: with a path of kind 2, type becomes 2 and passes the
    // next test, while a path of neither kind ends the request there.
    if (type == 0)
        type = typeChemin;
    if (type != 1 && type != 2)
        return;
    ContextePerso *contexte = DonneContextePerso();
    if (contexte != nullptr && !(type == 1 ? contexte->DonnePrefsPrivees().OnPermetCreationEtAjoutDeDicoPerso()
                                           : contexte->DonnePrefsPrivees().OnPermetCreationEtAjoutDeDicoAlerte()))
        return;
    UniChaine message;
    GestionnaireDocumentsPersonnels::Document document;
    // Chooses between opening and creating: an empty path, or one that is not a file, leads to a
    // new document of the requested kind.
    bool const existe = !UniChaine(chemin).EstVide() && RoutinesFichier::EstFichier(chemin, false);
    if (existe) {
        // A file of no known kind (a text, an image) is no document: nothing
        // is added.
        GestionnaireDocumentsPersonnels *g = GestionnaireRequete(typeChemin);
        if (g == nullptr) {
            qCInfo(lcRequetesDicoPerso) << "file of no document kind not added";
            return;
        }
        // A document the manager already holds is reused rather than opened again. If none has
        // exactly this path, document stays empty and the opening below is tried.
        if (g->ContientDocumentPourChemin(chemin)) {
            for (GestionnaireDocumentsPersonnels::Document const &d : g->DonneDocuments())
                if (d && UniChaine(d->DonneChemin()) == UniChaine(chemin))
                    document = d;
        }
        if (!document)
            document = g->OuvreDocument(chemin, &message);
        if (!document) {
            // The managers say why; a command line's file is only journalled.
            if (!silencieux)
                AfficheAlerte(DAlerteInfo(DAlerteInfo::kAvertissement,
                                          message.EstVide() ? UniChaine(TraduisPourApplication(textes_fen_dico_perso::kEchecsChargement)) : message,
                                          UniChaine(chemin), UniChaine()));
            else
                qCWarning(lcRequetesDicoPerso) << "document file not added";
            return;
        }
    } else {
        GestionnaireDocumentsPersonnels *g = GestionnaireRequete(type);
        // The current entry has to be saved before a document is created; when
        // EnregistreMotCourant returns false, nothing is created.
        if (g == nullptr || !EnregistreMotCourant(false, false))
            return;
        document = g->CreeNouveauDocument(&message);
        if (!document)
            return;
    }
    if (silencieux)
        message = UniChaine();
    DocumentAjoute(document, message, renommer);
}
