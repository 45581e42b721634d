/*
 * Manages the user's alert-rule lists as documents, on top of the engine's AlertesPerso, which
 * holds the lists themselves. Adding a list goes through the engine first; ChargeDocument then
 * wraps the engine's list in a DocumentDicoAlerte, and the caller gets it back by identifier. The
 * identifier is thus the link between the two sides. Without an engine context the methods do
 * nothing or return an empty result. Engine reads of a file that may throw are caught here and
 * become an empty or false answer.
 */
#include "Quorvel/personal-documents/GestionnaireDocDicoAlerte.h"

#include <algorithm>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/cloud-sync/SynchroNuvaris.h"
#include "Quorvel/personal-documents/DocumentDicoAlerte.h"
#include "Quorvel/personal-documents/InformationsDocuments.h"
#include "Quorvel/personal-documents/ReglagesListesDocuments.h"
#include "Quorvel/personal-documents/TextesDocuments.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/platform/RoutinesFichiers.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/AlertesPerso.h"
#include "libparlance/personal/DicoAlertesPerso.h"
#include "libparlance/personal/PrefsLing.h"

namespace {

UniChemin const kExtension(std::u16string_view(u"aprs"));

// The empty path counts as not existing, whatever the file routines would answer for it.
bool Existe(UniChemin const &chemin)
{
    return !chemin.EstVide() && RoutinesFichier::FichierExiste(chemin);
}

// Joins folder, name and extension: folder "D" with name "Ventes" gives "Ventes.aprs" in "D".
UniChemin DansDossier(UniChemin const &dossier, UniChaine const &nom, UniChemin const &extension)
{
    return dossier.NormaliseSeparateurs().DonneChaineEnAjoutantComposantChemin(
        UniChemin(nom).DonneChaineEnAjoutantExtension(extension));
}


} // namespace

// The two flags mark the record as an alert list and not a dictionary; the methods here that add a
// list start from such a record.
DicoPrefUtilisateur GestionnaireDocDicoAlerte::RecordListe(ContextePerso const &contexte, UniChemin const &chemin)
{
    DicoPrefUtilisateur record(contexte, chemin);
    record.estListeAlertes = true;
    record.estDicoPerso = false;
    return record;
}

GestionnaireDocDicoAlerte::GestionnaireDocDicoAlerte(ContextePerso *contexte, bool dossierNuvarisSeulement)
    : GestionnaireDocumentsPersonnels(contexte)
{
    // Set before the early return, so a manager limited to the cloud folder also has a default
    // name for new documents.
    nomDefautDocument = UniChaine(TraduisPourApplication(textes_documents::kMesRegles));
    if (dossierNuvarisSeulement || contexte == nullptr)
        return;
    // A snapshot: loading a document may change the engine's vector.
    std::vector<std::shared_ptr<DicoAlertesPerso>> const listes = Alertes().DonneDicos();
    {
        LotDeDocuments const lot(*this);
        // Each list the engine already holds gets its document; null entries are skipped.
        for (std::shared_ptr<DicoAlertesPerso> const &liste : listes)
            if (liste)
                ChargeDocument(liste->DonneIdentifiant());
    }
    // Without the synchronisation, lists left in the cloud folder (the
    // setting turned off while the program was not running) come back to
    // the data folder.
    // A setting that is on, with an account not known yet at this point of
    // the start, leaves them where they are: the client takes them up.
    IReglagesListesDocuments *reglages = DonneReglagesListesDocuments();
    if (!EstSynchroActive() && (reglages == nullptr || !reglages->EstSynchroDicosPersoActive())) {
        AjouteDocumentsDossierNuvaris();
        DesactiveSynchronisation();
    }
    // Reached only after the full start; the early return above leaves it untouched.
    estChargay = true;
}

GestionnaireDocDicoAlerte::~GestionnaireDocDicoAlerte()
{
    // Saved here and not left to the base destructor: by then this class's part is gone, and
    // virtual calls made during the save would no longer reach its overrides.
    SauvegardeListe();
}

// Dereferences the context without a test, so callers must have checked that it is not null.
AlertesPerso &GestionnaireDocDicoAlerte::Alertes() const
{
    return contexte->DonneAlertesPerso();
}

void GestionnaireDocDicoAlerte::SauvegardePreferencesListe(UniChaine const &serialisee, UniChaine const &organisation,
                                                           UniChaine const &aCharger)
{
    if (contexte == nullptr)
        return;
    PrefsLing &prefs = contexte->DonnePrefsPrivees();
    // Records of the cloud folder found in the stored string are appended to the new one, or
    // saving would drop them. The old string must be read before the setters below replace it.
    UniChaine const liste = serialisee + DonneRecordsDossierNuvaris(prefs.DonneChaineDicoAlerteSerialisay());
    // When the program provides a settings store, the three strings go there and the preferences
    // are not written.
    if (IReglagesListesDocuments *magasin = DonneReglagesListesDocuments()) {
        magasin->MetsChainesDicosAlerte(liste, organisation, aCharger);
        return;
    }
    prefs.MetsChaineDicoAlerteSerialisay(liste);
    prefs.MetsChaineDicoAlerteOrganisationSerialisay(organisation);
    prefs.MetsChaineDicoAlerteAChargerSerialisay(aCharger);
}

GestionnaireDocumentsPersonnels::Document GestionnaireDocDicoAlerte::AjouteDocument(UniChemin const &fichier,
                                                                                   nbk::ChaineN const &,
                                                                                   UniChaine *erreur, bool)
{
    if (contexte == nullptr)
        return {};
    UniChaine message;
    // The message is handed on even when a list comes back, so a caller has to judge by the
    // returned document, not by the text.
    std::shared_ptr<DicoAlertesPerso> const liste = Alertes().AjouteDico(RecordListe(*contexte, fichier), message, true, true);
    if (erreur)
        *erreur = message;
    if (!liste)
        return {};
    // The engine now has the list, but the manager has no document for it until this call; the
    // lookup after it would otherwise find nothing new.
    ChargeDocument(liste->DonneIdentifiant());
    return DonneDocument(liste->DonneIdentifiant());
}

void GestionnaireDocDicoAlerte::ChargeDocument(nbk::ChaineN const &identifiant)
{
    if (contexte == nullptr)
        return;
    std::vector<std::shared_ptr<DicoAlertesPerso>> const listes = Alertes().DonneDicos();
    // An identifier the engine does not hold is ignored, so no document is made without a list
    // behind it.
    bool const connue = std::any_of(listes.begin(), listes.end(), [&](std::shared_ptr<DicoAlertesPerso> const &l) {
        return l && l->DonneIdentifiant() == identifiant;
    });
    if (!connue)
        return;
    auto const document = std::make_shared<DocumentDicoAlerte>(contexte, identifiant);
    // The wrapper needs the shared pointer to its document, which exists only once make_shared has
    // returned; hence a separate step, done before the document is registered.
    document->InitialiseSynchronisation(document);
    AjouteOuRemplaceDocument(document);
}

GestionnaireDocumentsPersonnels::Document
GestionnaireDocDicoAlerte::AjouteNouveauDocumentDansDossierPerso(UniChemin const &chemin, nbk::ChaineN &identifiant,
                                                                 UniChaine *erreur, bool ecris)
{
    if (contexte == nullptr)
        return {};
    // The path may be a folder, where a file name is chosen here, or the file itself, which is
    // used as given.
    bool const dossier = RoutinesFichier::EstDossier(chemin, false);
    UniChemin const dossierCible = dossier ? chemin : chemin.DonneChaineEnEnlevantDernierComposantChemin();
    // A candidate is accepted only if no file has that name in the target folder. For a file path,
    // the folder it lies in is searched.
    UniChaine const nom = DonneNomNouveauDocument(
        [&](UniChaine const &candidat) { return !Existe(DansDossier(dossierCible, candidat, kExtension)); });
    if (nom.EstVide())
        return {};
    // With folder "D" and free name "Ventes" the target is "Ventes.aprs" in "D". Given "D/x.aprs",
    // the file stays "x.aprs" and only the list is called "Ventes".
    UniChemin const cible = dossier ? DansDossier(chemin, nom, kExtension) : chemin;
    DicoPrefUtilisateur record = RecordListe(*contexte, cible);
    record.nom = nom;
    UniChaine message;
    std::shared_ptr<DicoAlertesPerso> const liste = Alertes().AjouteDico(record, message, true, ecris);
    if (erreur)
        *erreur = message;
    if (!liste)
        return {};
    // The caller's identifier is set only after the engine accepted the list; on failure it keeps
    // its earlier value.
    identifiant = liste->DonneIdentifiant();
    ChargeDocument(identifiant);
    return DonneDocument(identifiant);
}

GestionnaireDocumentsPersonnels::Document GestionnaireDocDicoAlerte::AjouteNouveauDocument(UniChemin const &chemin,
                                                                                          nbk::ChaineN &identifiant,
                                                                                          UniChaine *erreur,
                                                                                          bool ecris)
{
    if (contexte == nullptr)
        return {};
    UniChemin cible = chemin;
    nbk::ChaineN nouvel;
    if (RoutinesFichier::EstDossier(chemin, false)) {
        try {
            // A list object made without a file supplies both an identifier and a random file
            // name. The file's name thus does not depend on the title the user sees.
            std::shared_ptr<DicoAlertesPerso> const vierge = Alertes().DonneInfosObjDico(UniChemin(), true);
            if (!vierge)
                return {};
            nouvel = vierge->DonneIdentifiant();
            cible = chemin.NormaliseSeparateurs().DonneChaineEnAjoutantComposantChemin(
                UniChemin(T(vierge->DonneNomFichierAleatoire())).DonneChaineEnAjoutantExtension(kExtension));
        } catch (...) {
            return {};
        }
    }
    DicoPrefUtilisateur record = RecordListe(*contexte, cible);
    // Empty when the caller gave a file path; for a folder it is the identifier of the blank
    // object that also gave the file name.
    record.identifiant = nouvel;
    record.nom = DonneNomNouveauDocument();
    UniChaine message;
    std::shared_ptr<DicoAlertesPerso> const liste = Alertes().AjouteDico(record, message, true, ecris);
    if (erreur)
        *erreur = message;
    if (!liste)
        return {};
    identifiant = liste->DonneIdentifiant();
    ChargeDocument(identifiant);
    return DonneDocument(identifiant);
}

bool GestionnaireDocDicoAlerte::CopieDocument(UniChemin const &source, UniChemin &cible, UniChaine *erreur)
{
    if (erreur)
        *erreur = UniChaine();
    // The caller's path is changed to the free one, so that it learns where the copy went: if
    // "Ventes.aprs" exists, it gets "Ventes 1.aprs".
    cible = DonneCheminLibre(cible);
    // The order matters: nothing is copied without an engine to finish the work or to a place that
    // cannot be written.
    if (contexte == nullptr || !RoutinesFichier::PeutEcrire(cible) || !RoutinesFichier::CopieFichier(source, cible))
        return false;
    try {
        std::shared_ptr<DicoAlertesPerso> const copie = Alertes().DonneInfosObjDico(cible, true);
        // The copied file still carries the source's identifier. It needs a new one, because the
        // manager finds its documents by identifier and could not tell the two apart.
        return copie && copie->EstInitialisay() && copie->ModifierIdentifiant();
    } catch (...) {
        // A copy the engine cannot read keeps its identifier: the copied
        // file stays, and the answer says the copy is not usable.
        return false;
    }
}

UniChemin GestionnaireDocDicoAlerte::DonneCheminDisponible(UniChemin const &source, UniChemin const &dossier,
                                                           UniChaine *erreur)
{
    if (erreur)
        *erreur = UniChaine();
    if (contexte == nullptr)
        return {};
    UniChaine nom;
    try {
        // A failed read leaves the name empty, which leads to the fallbacks below.
        if (std::shared_ptr<DicoAlertesPerso> const info = Alertes().DonneInfosObjDico(source, true))
            nom = info->DonneNom();
    } catch (...) {
    }
    // A separator in the title would be taken as a folder: "Ventes/Nord" would point into a folder
    // "Ventes". Such a title, or an empty one, gives way to the identifier, and that in turn to
    // the source's file name without extension.
    if (nom.EstVide() || nom.Texte().find(u'/') != std::u16string::npos || nom.Texte().find(u'\\') != std::u16string::npos)
        nom = T(DonneIdentifiantPourChemin(source));
    if (nom.EstVide())
        nom = source.DonneDernierComposantCheminSaufExtension();
    return DeplaceVersCheminDisponible(source, DonneCheminLibre(DansDossier(dossier, nom, kExtension)));
}

UniChemin GestionnaireDocDicoAlerte::DonneCheminLibre(UniChemin const &chemin) const
{
    // The extension is taken off first so that the number goes before it.
    UniChemin const extension = chemin.DonneExtension();
    UniChemin const reste = chemin.DonneChaineEnEnlevantExtension();
    for (unsigned int n = 0;; ++n) {
        // Starts again from the bare name at each turn, so numbers do not pile up: "Ventes",
        // "Ventes 1", then "Ventes 2", not "Ventes 1 2". The first path with no file is returned,
        // but nothing reserves it.
        UniChemin candidat = reste;
        if (n > 0)
            candidat += UniChaine(u" ") + UniChaine(std::to_string(n), UniChaine::kCodageUTF8);
        candidat = candidat.DonneChaineEnAjoutantExtension(extension);
        if (!Existe(candidat))
            return candidat;
    }
}

UniChemin GestionnaireDocDicoAlerte::DonneCheminNouveauDocument(UniChemin const &source, UniChemin const &dossier) const
{
    if (contexte == nullptr)
        return {};
    UniChemin base = dossier.NormaliseSeparateurs();
    try {
        // The source is read for its random file name; if that fails, the empty path is returned.
        std::shared_ptr<DicoAlertesPerso> const info = Alertes().DonneInfosObjDico(source, true);
        if (!info)
            return {};
        return base.DonneChaineEnAjoutantComposantChemin(
            UniChemin(T(info->DonneNomFichierAleatoire())).DonneChaineEnAjoutantExtension(kExtension));
    } catch (...) {
        return {};
    }
}

UniChemin GestionnaireDocDicoAlerte::DonneDossierDonnees() const
{
    return DonneDossierDonneesApplication();
}

bool GestionnaireDocDicoAlerte::SupprimeDocumentInconnu(nbk::ChaineN const &identifiant, bool supprimeFichiers)
{
    if (contexte == nullptr)
        return false;
    std::shared_ptr<DicoAlertesPerso> const liste = Alertes().DonneDico(identifiant);
    // The path is taken before the engine drops the list, as it could not be asked for afterwards.
    // An unknown identifier gives the empty path.
    UniChemin const chemin = liste ? liste->DonneChemin() : UniChemin();
    Alertes().SupprimeDico(identifiant);
    // Only a requested deletion can make the answer false; with no path or no deletion asked for,
    // the answer is true.
    if (!chemin.EstVide() && supprimeFichiers)
        return RoutinesFichier::DetruisFichier(chemin, 3);
    return true;
}

bool GestionnaireDocDicoAlerte::DetruisFichiersDocument(Document const &document, bool supprimeFichiers)
{
    // A document of another kind is refused before any file is touched: its
    // files are not this manager's to delete.
    auto *liste = dynamic_cast<DocumentDicoAlerte *>(document.get());
    if (liste == nullptr)
        return false;
    // Read before the list leaves the engine, since the deletion below still needs it.
    UniChemin const chemin = liste->DonneChemin();
    bool reussi = liste->RetireDuMoteur();
    if (supprimeFichiers && Existe(chemin))
        reussi = RoutinesFichier::DetruisFichier(chemin, 3) && reussi;
    return reussi;
}

nbk::ChaineN GestionnaireDocDicoAlerte::DonneIdentifiantPourChemin(UniChemin const &chemin) const
{
    if (contexte == nullptr)
        return {};
    // The engine refuses to read a loaded list again: its identifier is known.
    for (std::shared_ptr<DicoAlertesPerso> const &liste : Alertes().DonneDicos())
        if (liste && liste->DonneChemin().Egal(chemin))
            return liste->DonneIdentifiant();
    try {
        // Only for files that are not loaded; one that cannot be read gives the empty identifier.
        if (std::shared_ptr<DicoAlertesPerso> const info = Alertes().DonneInfosObjDico(chemin, false))
            return info->DonneIdentifiant();
    } catch (...) {
    }
    return {};
}

InfoDocPersonnelModifie const *GestionnaireDocDicoAlerte::DonneObjetMoteur() const
{
    return contexte ? &contexte->DonneAlertesPerso() : nullptr;
}

InfoDocPersonnelModifie *GestionnaireDocDicoAlerte::DonneObjetMoteur()
{
    return contexte ? &contexte->DonneAlertesPerso() : nullptr;
}

void GestionnaireDocDicoAlerte::ChargeDocuments()
{
    if (contexte == nullptr)
        return;
    PrefsLing &prefs = contexte->DonnePrefsPrivees();
    // The default list is set up once. After that, a user who deletes all lists does not get it
    // back at the next start.
    if (prefs.DicoAlerteDefautInitialisay())
        return;
    // Lists already present count as set up, and no default file is added.
    bool resultat = !Alertes().DonneDicos().empty();
    if (!resultat) {
        UniChaine erreur;
        UniChemin const defaut = DonneDossierBase().DonneChaineEnAjoutantComposantChemin(DonneNomFichierDefaut());
        // The folder has to exist before a list file is added in it.
        RoutinesRepertoire::CreeRepertoire(DonneDossierBase());
        resultat = static_cast<bool>(AjouteDocument(defaut, nbk::ChaineN(), &erreur, EstSynchroActive()));
    }
    // Stores the outcome, so a default list that could not be added is tried again at the next
    // call.
    prefs.MetsDicoAlerteDefautInitialisay(resultat);
}

std::vector<DicoPrefUtilisateur> GestionnaireDocDicoAlerte::DonneListeDocumentsACharger() const
{
    if (contexte == nullptr)
        return {};
    std::vector<DicoPrefUtilisateur> liste = Alertes().DonneListeDocumentsACharger();
    // A record whose file already has a document here is removed, or the same list would be
    // offered for loading twice.
    for (Document const &document : documents)
        std::erase_if(liste, [&](DicoPrefUtilisateur const &r) { return r.chemin.Egal(document->DonneChemin()); });
    return liste;
}

UniChemin GestionnaireDocDicoAlerte::DonneExtension() const
{
    return kExtension;
}

std::vector<UniChemin> GestionnaireDocDicoAlerte::DonneExtensionsAcceptees() const
{
    return {kExtension};
}

std::vector<uint32_t> GestionnaireDocDicoAlerte::DonneLanguesPossibles() const
{
    return contexte ? Alertes().DonneLanguesPossiblesPourDicos() : std::vector<uint32_t>();
}

void GestionnaireDocDicoAlerte::TermineModifications()
{
    if (contexte != nullptr)
        Alertes().FinModifs();
}

void GestionnaireDocDicoAlerte::MetsDelegue(DelegueDonneesInfosPersonnelles *delegue)
{
    if (contexte != nullptr)
        Alertes().MetsDelegue(delegue);
}

void GestionnaireDocDicoAlerte::RechargeDocument(nbk::ChaineN const &identifiant)
{
    // The cast gives null for an unknown identifier as well as for a document of another kind, and
    // nothing is reloaded.
    if (auto *liste = dynamic_cast<DocumentDicoAlerte *>(DonneDocument(identifiant).get()))
        liste->Recharge();
}

bool GestionnaireDocDicoAlerte::EstSynchroActive() const
{
    return EstSynchroDicosPersoEnService();
}

bool GestionnaireDocDicoAlerte::PeutSynchroniser() const
{
    IReglagesListesDocuments *reglages = DonneReglagesListesDocuments();
    // Requires the service to be running and the user's setting for created or added documents to
    // be on. Without a settings store the answer is false.
    return EstSynchroActive() && reglages != nullptr && reglages->EstSynchroCreationAjoutActive();
}

UniChaine GestionnaireDocDicoAlerte::ChangeIdentifiant(UniChaine const &ancienTexte)
{
    nbk::ChaineN const ancien(std::u16string_view(ancienTexte.Texte()));
    Document const document = DonneDocument(ancien);
    if (!document || contexte == nullptr)
        return {};
    // Taken out of the cloud folder while the document still answers to its old identifier; the
    // engine changes it on the next line.
    SortDuDossierNuvaris(document);
    nbk::ChaineN const nouveau = Alertes().ModifierIdentifiant(ancien);
    // An empty identifier means the engine made no change, so neither the kept-on-device mark nor
    // the placing below applies.
    if (nouveau.empty())
        return {};
    // A list the user keeps on the device stays there under its new
    // identifier, still kept.
    if (DonneInformationsDocuments().EstGardeLocal(ancien)) {
        DonneInformationsDocuments().MetsGardeLocal(nouveau, true);
        DonneInformationsDocuments().MetsGardeLocal(ancien, false);
        return T(nouveau);
    }
    // Looked up again, because from here on the list is known by its new identifier.
    Document place = DonneDocument(nouveau);
    PlaceDansDossierNuvaris(place);
    return T(nouveau);
}
