/*
 * Presents the user's settings sets as personal documents by turning document operations into
 * calls on the settings-sets controller, which holds the sets and their files. The constructor
 * fills the inherited document list; afterwards adding or creating a document registers the set
 * with the controller first, wraps it through ChargeDocument and hands back the wrapper found in
 * the list. Creating, copying and moving pick their target through DonneCheminLibre, so that a
 * file already there keeps its place. The controller pointer is tested before use, because it can
 * be null.
 */
#include "Quorvel/preferences/GestionnaireDocJeuDeReglages.h"

#include <QFileInfo>

#include "Quorvel/cloud-sync/DocumentPersonnelSynchronisay.h"
#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/cloud-sync/SynchroNuvaris.h"
#include "Quorvel/personal-documents/InformationsDocuments.h"
#include "Quorvel/preferences/CtrlJeuxDeReglages.h"
#include "Quorvel/preferences/DocumentJeuDeReglages.h"
#include "Quorvel/preferences/JournalPreferences.h"
#include "libcorekit/platform/RoutinesFichiers.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"

namespace {

UniChemin const kExtension(std::u16string_view(u"aprf"));

CtrlJeuxDeReglages *Ctrl() { return CtrlJeuxDeReglages::Instance(); }

// An empty path counts as missing without the disk being asked.
bool Existe(UniChemin const &chemin) { return !chemin.EstVide() && RoutinesFichier::FichierExiste(chemin); }

// Folder "jeux" and name "Travail" give "jeux/Travail.aprf". The name is meant to be a single path
// component, which is why DonneCheminDisponible rules out separators before calling this.
UniChemin DansDossier(UniChemin const &dossier, UniChaine const &nom)
{
    return dossier.NormaliseSeparateurs().DonneChaineEnAjoutantComposantChemin(
        UniChemin(nom).DonneChaineEnAjoutantExtension(kExtension));
}

// Both slashes count on every platform, although the backslash separates folders only on Windows,
// so a name gets the same answer everywhere.
bool ContientSeparateur(UniChaine const &nom)
{
    return nom.Texte().find(u'/') != std::u16string::npos || nom.Texte().find(u'\\') != std::u16string::npos;
}

} // namespace

// Virtual calls made from a constructor stop at this class, so ChargeDocument and EstSynchroActive
// run the versions defined here, not those of a derived class.
GestionnaireDocJeuDeReglages::GestionnaireDocJeuDeReglages(ContextePerso *contexte, bool chargeDossier)
    : GestionnaireDocumentsPersonnels(contexte)
{
    nomDefautDocument = static_cast<UniChaine>(
        LocaliserPourApplication(ChaineLocalisable("Réglages personnels", "", "Quorvel")));
    if (chargeDossier) {
        AjouteDocumentsDossierNuvaris();
    } else if (CtrlJeuxDeReglages *ctrl = Ctrl()) {
        for (UniChaine const &identifiant : ctrl->DonneIdentifiantsJeux())
            if (CtrlJeuxDeReglages::Jeu const jeu = ctrl->DonneJeu(identifiant); jeu && !jeu->EstVide())
                ChargeDocument(T(identifiant));
        // Sets left in the cloud folder while the kind was off come back to
        // the data folder.
        if (!EstSynchroActive()) {
            // The cloud folder's sets are added first, so that they are already documents of this
            // manager when the synchronisation is turned off.
            AjouteDocumentsDossierNuvaris();
            DesactiveSynchronisation();
        }
    }
    // Set on either path, even when there was no controller and nothing was loaded.
    estChargay = true;
}

GestionnaireDocJeuDeReglages::~GestionnaireDocJeuDeReglages() = default;

bool GestionnaireDocJeuDeReglages::EstSynchroActive() const { return EstSynchroJeuxDeReglagesEnService(); }

void GestionnaireDocJeuDeReglages::ActiveSynchronisation()
{
    // The base tells an open dictionaries window, which shows no sets.
    GestionnaireDocumentsPersonnels::ActiveSynchronisation();
    SauvegardeListe();
}

void GestionnaireDocJeuDeReglages::DesactiveSynchronisation()
{
    GestionnaireDocumentsPersonnels::DesactiveSynchronisation();
    SauvegardeListe();
}

std::optional<InformationsDocument> GestionnaireDocJeuDeReglages::DonneDonneesEtMetadonneesDocument(
    std::shared_ptr<synchro::Metadonnees> const &)
{
    // Settings sets offer nothing through this call, whatever metadata is passed.
    return std::nullopt;
}

// A set is kept only if it is the controller's current one and its document has a cloud wrapper.
// In the other cases the base removes the document.
void GestionnaireDocJeuDeReglages::RetireDocumentNuvaris(UniChaine const &guid)
{
    CtrlJeuxDeReglages *ctrl = Ctrl();
    Document courant;
    // An empty guid is excluded up front, otherwise it would match a current set that has no cloud
    // identity.
    if (ctrl != nullptr && !guid.EstVide())
        for (Document const &document : documents)
            if (document->DonneGuid() == guid && T(ctrl->DonneIdentifiantJeuCourant()) == document->DonneIdentifiant())
                courant = document;
    std::shared_ptr<DocumentPersonnelSynchronisay> const nuage = courant ? courant->DonneDocumentNuvaris() : nullptr;
    if (!nuage) {
        GestionnaireDocumentsPersonnels::RetireDocumentNuvaris(guid);
        return;
    }
    synchro::TraceSynchro(QStringLiteral("[Synchro:GestionnaireDocJeuDeReglages] jeu courant détruit ailleurs, gardé "
                                         "ici et renvoyé comme nouveau document : ") +
                          QString(courant->DonneNom()));
    // The old metadata and its archive go before fresh metadata is attached, so that the new
    // record does not start from the identity of the deleted document.
    nuage->OublieMetadonnees();
    nuage->DetruisArchive();
    nuage->AttacheMetadonnees();
    // The documents' information store keeps the guid too; left there, it would still tie the set
    // to the document that was deleted.
    DonneInformationsDocuments().MetsGuid(courant->DonneIdentifiant(), UniChaine());
    SauvegardeListe();
}

void GestionnaireDocJeuDeReglages::SauvegardeListe()
{
    // The returned set is dropped on purpose: asking for it is what makes the controller provide a
    // current set.
    if (CtrlJeuxDeReglages *ctrl = Ctrl())
        ctrl->DonneJeuCourant();
}

// A refused file gives an empty document; erreur is cleared but receives no text, so the result is
// what tells success from failure.
GestionnaireDocumentsPersonnels::Document GestionnaireDocJeuDeReglages::AjouteDocument(UniChemin const &fichier,
                                                                                      nbk::ChaineN const &,
                                                                                      UniChaine *erreur, bool)
{
    if (erreur != nullptr)
        *erreur = UniChaine();
    CtrlJeuxDeReglages *ctrl = Ctrl();
    if (ctrl == nullptr)
        return {};
    UniChaine const identifiant = ctrl->InscrisFichierJeu(fichier, false);
    if (identifiant.EstVide())
        return {};
    nbk::ChaineN const cle = T(identifiant);
    // A set that already has a document keeps it, so pointers handed out earlier still refer to
    // the listed one.
    if (!ContientDocument(cle))
        ChargeDocument(cle);
    return DonneDocument(cle);
}

// An identifier the controller does not know is ignored without a sign, which is why callers read
// the result back with DonneDocument.
void GestionnaireDocJeuDeReglages::ChargeDocument(nbk::ChaineN const &identifiant)
{
    CtrlJeuxDeReglages *ctrl = Ctrl();
    if (ctrl == nullptr || !ctrl->DonneJeu(T(identifiant)))
        return;
    auto const document = std::make_shared<DocumentJeuDeReglages>(contexte, identifiant);
    // The document is given a shared pointer to itself, so it must already be held by one. This
    // happens before it enters the list.
    document->InitialiseSynchronisation(document);
    AjouteOuRemplaceDocument(document);
}

// lieu is either an existing folder, where a file name is made up, or a full file path. If the
// chosen name is "Travail" and "Travail.aprf" is taken in the folder, the file becomes "Travail
// 1.aprf" and the set is named "Travail 1".
GestionnaireDocumentsPersonnels::Document GestionnaireDocJeuDeReglages::CreeJeuDepuisCourant(UniChemin const &lieu,
                                                                                            nbk::ChaineN &identifiant)
{
    CtrlJeuxDeReglages *ctrl = Ctrl();
    if (ctrl == nullptr || lieu.EstVide())
        return {};
    bool const dossier = RoutinesFichier::EstDossier(lieu, false);
    UniChemin const dossierCible = dossier ? lieu : lieu.DonneChaineEnEnlevantDernierComposantChemin();
    // The base picks the name, while the predicate supplies the controller's own rule for valid
    // names. An empty answer ends the creation.
    UniChaine nom = DonneNomNouveauDocument(
        [&](UniChaine const &candidat) { return CtrlJeuxDeReglages::NomJeuValide(candidat); });
    if (nom.EstVide())
        return {};
    UniChemin const fichier = DonneCheminLibre(dossier ? DansDossier(dossierCible, nom) : lieu);
    // The set's name follows the free file name it was given.
    UniChaine const nomFichier = fichier.DonneDernierComposantCheminSaufExtension();
    // A path given by the caller may end in something that is no valid set name; the name chosen
    // above then stays.
    if (CtrlJeuxDeReglages::NomJeuValide(nomFichier))
        nom = nomFichier;
    UniChaine const cree = ctrl->CreeJeuDepuisCourant(nom, fichier, false);
    // Assigned before the test, so a creation the controller refuses does not leave an old
    // identifier with the caller.
    identifiant = T(cree);
    if (cree.EstVide())
        return {};
    ChargeDocument(identifiant);
    return DonneDocument(identifiant);
}

GestionnaireDocumentsPersonnels::Document GestionnaireDocJeuDeReglages::AjouteNouveauDocumentDansDossierPerso(
    UniChemin const &lieu, nbk::ChaineN &identifiant, UniChaine *erreur, bool)
{
    if (erreur != nullptr)
        *erreur = UniChaine();
    return CreeJeuDepuisCourant(lieu, identifiant);
}

GestionnaireDocumentsPersonnels::Document GestionnaireDocJeuDeReglages::AjouteNouveauDocument(UniChemin const &lieu,
                                                                                             nbk::ChaineN &identifiant,
                                                                                             UniChaine *erreur, bool)
{
    if (erreur != nullptr)
        *erreur = UniChaine();
    return CreeJeuDepuisCourant(lieu, identifiant);
}

// Separators are normalised on both sides, so paths that differ only in them still match. The
// first matching document is the one copied.
bool GestionnaireDocJeuDeReglages::CopieDocument(UniChemin const &source, UniChemin &cible, UniChaine *erreur)
{
    if (erreur != nullptr)
        *erreur = UniChaine();
    CtrlJeuxDeReglages *ctrl = Ctrl();
    if (ctrl == nullptr)
        return false;
    UniChemin const cherche = source.NormaliseSeparateurs();
    for (Document const &document : documents) {
        if (!document->DonneChemin().NormaliseSeparateurs().Egal(cherche))
            continue;
        // The caller gets back the path really used, which may carry a number. It is changed even
        // when the copy then fails.
        cible = DonneCheminLibre(cible);
        return ctrl->CopieJeu(T(document->DonneIdentifiant()), cible);
    }
    return false;
}

// More than a query: the file at source is moved into the folder under a name derived from its
// set, and the new path is returned.
UniChemin GestionnaireDocJeuDeReglages::DonneCheminDisponible(UniChemin const &source, UniChemin const &dossier,
                                                              UniChaine *erreur)
{
    if (erreur != nullptr)
        *erreur = UniChaine();
    CtrlJeuxDeReglages *ctrl = Ctrl();
    if (ctrl == nullptr)
        return {};
    CtrlJeuxDeReglages::Jeu inscrit;
    UniChaine nom;
    for (UniChaine const &identifiant : ctrl->DonneIdentifiantsJeux())
        if (CtrlJeuxDeReglages::Jeu const jeu = ctrl->DonneJeu(identifiant);
            jeu && QString(jeu->DonneChemin()) == QString(source)) {
            inscrit = jeu;
            nom = ctrl->DonneNomJeu(identifiant);
            break;
        }
    // A file whose path no registered set has still gets a name, looked up from that path.
    if (!inscrit)
        nom = ctrl->DonneNomJeuSelonChemin(source);
    // A name that would leave the folder (or name none) gives way to the
    // set's identifier, then to the file's own name.
    if (ContientSeparateur(nom) || !CtrlJeuxDeReglages::NomJeuValide(nom))
        nom = CtrlJeuxDeReglages::LisIdentifiantFichier(source);
    if (ContientSeparateur(nom) || !CtrlJeuxDeReglages::NomJeuValide(nom))
        nom = source.DonneDernierComposantCheminSaufExtension();
    UniChemin const resultat = DeplaceVersCheminDisponible(source, DonneCheminLibre(DansDossier(dossier, nom)));
    // A registered set must follow its file, or it would still point at the old place. An empty
    // result means the move failed, and the set keeps its path.
    if (!resultat.EstVide() && inscrit)
        inscrit->MetsChemin(resultat);
    return resultat;
}

// The number goes between the stem and the extension: with "Jeu.aprf" and "Jeu 1.aprf" present, n
// runs through 0 and 1, and at 2 "Jeu 2.aprf" is returned. Nothing is created here, so two calls
// in a row give the same path.
UniChemin GestionnaireDocJeuDeReglages::DonneCheminLibre(UniChemin const &chemin) const
{
    UniChemin const extension = chemin.DonneExtension();
    UniChemin const reste = chemin.DonneChaineEnEnlevantExtension();
    for (unsigned int n = 0;; ++n) {
        UniChemin candidat = reste;
        if (n > 0)
            candidat += UniChaine(u" ") + UniChaine(std::to_string(n), UniChaine::kCodageUTF8);
        candidat = candidat.DonneChaineEnAjoutantExtension(extension);
        // A folder standing at the path takes it as much as a file does.
        if (!QFileInfo::exists(QString(candidat)))
            return candidat;
    }
}

UniChemin GestionnaireDocJeuDeReglages::DonneCheminNouveauDocument(UniChemin const &source,
                                                                   UniChemin const &dossier) const
{
    CtrlJeuxDeReglages *ctrl = Ctrl();
    return ctrl != nullptr ? ctrl->DonneCheminCopieJeu(source, dossier) : UniChemin();
}

UniChemin GestionnaireDocJeuDeReglages::DonneDossierDonnees() const { return DonneDossierDefautDicosPerso(); }

// When deletion is asked for and the file is still there, it is deleted whatever the controller
// answered, but the result is true only if the controller had removed the set as well.
bool GestionnaireDocJeuDeReglages::DetruisFichiersDocument(Document const &document, bool supprimeFichiers)
{
    CtrlJeuxDeReglages *ctrl = Ctrl();
    // An empty document is refused here too, since dynamic_cast on a null pointer gives null.
    if (ctrl == nullptr || dynamic_cast<DocumentJeuDeReglages *>(document.get()) == nullptr)
        return false;
    // Read before the removal, because the path is still needed once the controller has forgotten
    // the set.
    UniChemin const chemin = document->DonneChemin();
    bool const retire = ctrl->SupprimeJeu(T(document->DonneIdentifiant()), supprimeFichiers);
    // The controller deletes the file of a set it holds; a file whose set was
    // already forgotten is deleted here.
    if (supprimeFichiers && Existe(chemin))
        return RoutinesFichier::DetruisFichier(chemin, 3) && retire;
    return retire;
}

UniChemin GestionnaireDocJeuDeReglages::DonneDossierDonneesDefaut() const { return DonneDossierDonneesApplication(); }

nbk::ChaineN GestionnaireDocJeuDeReglages::DonneIdentifiantPourChemin(UniChemin const &chemin) const
{
    // A static function of the controller does the reading, so this works without a controller
    // instance.
    return T(CtrlJeuxDeReglages::LisIdentifiantFichier(chemin));
}

UniChemin GestionnaireDocJeuDeReglages::DonneExtension() const { return kExtension; }

std::vector<UniChemin> GestionnaireDocJeuDeReglages::DonneExtensionsAcceptees() const { return {kExtension}; }

void GestionnaireDocJeuDeReglages::RechargeDocument(nbk::ChaineN const &identifiant)
{
    CtrlJeuxDeReglages *ctrl = Ctrl();
    if (ctrl == nullptr)
        return;
    UniChemin const chemin = ctrl->DonneCheminJeu(T(identifiant));
    // With no file to read, the set in memory stays as it is.
    if (!Existe(chemin))
        return;
    // Through the document when there is one, so that it follows a new
    // identifier.
    if (Document const document = DonneDocument(identifiant))
        document->Recharge();
    else
        ctrl->RechargeJeu(T(identifiant));
}

void InscrisGestionnaireJeuxDeReglages()
{
    // No manager is made here, only when the registry calls the function. The flag it passes
    // becomes the constructor's chargeDossier.
    InscrisFabriqueGestionnaireJeuxDeReglages(
        [](ContextePerso *contexte, bool dossierNuvarisSeulement) -> std::unique_ptr<GestionnaireDocumentsPersonnels> {
            return std::make_unique<GestionnaireDocJeuDeReglages>(contexte, dossierNuvarisSeulement);
        });
}
