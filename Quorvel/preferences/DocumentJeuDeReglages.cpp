/*
 * Turns the operations of a personal document into calls on the settings-sets controller, which
 * may be null and is tested before each use. Two values tie document and controller together: the
 * identifier, by which the controller finds the set, and the path, which serves the existence,
 * permission and renaming checks. A successful move ends with a reread, so the identifier stays
 * current. Received content enters through the wrapper, which reads the identifier from its
 * document and hands the bytes to the controller.
 */
#include "Quorvel/preferences/DocumentJeuDeReglages.h"

#include <QFileInfo>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/cloud-sync/SynchroNuvaris.h"
#include "Quorvel/preferences/CtrlJeuxDeReglages.h"
#include "Quorvel/preferences/JournalPreferences.h"
#include "libcorekit/platform/RoutinesFichiers.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"

namespace {

constexpr char kErreurExportJeu[] = "Erreur à l’exportation de votre jeu de réglages.";
constexpr char kErreurRenommageJeu[] = "Impossible de renommer le jeu de réglages.";

CtrlJeuxDeReglages *Ctrl() { return CtrlJeuxDeReglages::Instance(); }

// An empty path counts as no file; it is what a document built without a controller starts with.
bool Existe(UniChemin const &chemin) { return !chemin.EstVide() && RoutinesFichier::FichierExiste(chemin); }

} // namespace

DocumentJeuDeReglages::DocumentJeuDeReglages(ContextePerso *contexte, nbk::ChaineN identifiant_)
    : DocumentPersonnel(contexte), identifiant(std::move(identifiant_))
{
    // The parameter has been moved from by now, so the path is looked up with the member.
    MetsChemin(Ctrl() != nullptr ? Ctrl()->DonneCheminJeu(T(identifiant)) : UniChemin());
}

DocumentJeuDeReglages::~DocumentJeuDeReglages() = default;

bool DocumentJeuDeReglages::DeplaceVers(UniChemin const &cible, UniChaine *)
{
    CtrlJeuxDeReglages *ctrl = Ctrl();
    if (ctrl == nullptr || !Existe(chemin) || cible.EstVide() || cible.Egal(chemin))
        return false;
    UniChemin const dossier = cible.DonneChaineEnEnlevantDernierComposantChemin();
    // A target such as "/jeux/.abc" has an extension but no name: without the extension it equals
    // the folder plus its separator, "/jeux/", and is refused below.
    bool const sansNom = cible.DonneChaineEnEnlevantExtension().Egal(
        dossier.EstVide() ? UniChaine(dossier) : dossier + UniChemin::DonneUniChaineSeparationChemin());
    // A path already taken (a file or a folder) is never replaced, and a
    // refused move is not tried a second time: nothing changes.
    if (!PeutEcrire(cible) || sansNom || QFileInfo::exists(QString(cible)))
        return false;
    if (!ctrl->DeplaceFichierJeu(T(identifiant), cible))
        return false;
    // Later calls pass the identifier to the controller, so it is refreshed before success is
    // reported.
    Recharge();
    return true;
}

void DocumentJeuDeReglages::InitialiseSynchronisation(std::shared_ptr<DocumentPersonnel> const &soi)
{
    // A document moved out of the cloud folder keeps no wrapper; one moved in
    // gets a new one for its new file.
    documentNuvaris.reset();
    // The wrapper is built on the shared pointer, so one that is null or points to another
    // document leaves this one without a wrapper.
    if (soi.get() == this && EstDansDossierNuvaris())
        documentNuvaris = std::make_shared<DicoJeuReglageSynchronisay>(soi);
}

UniChaine DocumentJeuDeReglages::DonneNom() const
{
    return Ctrl() != nullptr ? Ctrl()->DonneNomJeu(T(identifiant)) : UniChaine();
}

// Worked out from the path at each call; no flag is kept, so MetsLectureSeule has nothing to set.
bool DocumentJeuDeReglages::EstEnLectureSeule() const { return !PeutEcrire(chemin); }

bool DocumentJeuDeReglages::Exporte(UniChemin const &cible, UniChaine &message, UniChaine *)
{
    // The error text is filled in before the attempt, so only the returned value tells whether the
    // export failed.
    message = UniChaine(TraduisPourApplication(kErreurExportJeu));
    return Ctrl() != nullptr && Ctrl()->ExporteJeu(T(identifiant), cible);
}

bool DocumentJeuDeReglages::Renomme(UniChaine const &nom, UniChaine *erreur)
{
    CtrlJeuxDeReglages *ctrl = Ctrl();
    if (nom.EstVide() || ctrl == nullptr || !Existe(chemin))
        return false;
    // The file is renamed before the controller learns the new name, so a failed rename returns
    // with the set's name untouched.
    if (!(estPersonnel && EstDansDossierNuvaris())) {
        UniChaine raison;
        if (!RenommeFichier(nom, &raison)) {
            if (erreur != nullptr)
                *erreur = raison.EstVide() ? UniChaine(TraduisPourApplication(kErreurRenommageJeu)) : raison;
            qCWarning(lcPreferences).noquote() << "settings set not renamed, its file could not be renamed:"
                                               << QString(chemin);
            return false;
        }
    } else {
        // The cloud folder's file keeps its name: the account knows the
        // document by it.
        MarqueModifiay();
    }
    // The set is found by its path here, not by its identifier, and a name that already matches is
    // not set again.
    if (nom != DonneNom())
        ctrl->MetsNomJeuSelonChemin(chemin, nom);
    return true;
}

void DocumentJeuDeReglages::Recharge()
{
    // The old identifier goes in and the controller's answer replaces it; without a controller the
    // old one is kept.
    if (CtrlJeuxDeReglages *ctrl = Ctrl())
        identifiant = T(ctrl->RechargeJeu(T(identifiant)));
}

DocumentPersonnel &DocumentJeuDeReglages::Copie(DocumentPersonnel const &autre)
{
    DocumentPersonnel::Copie(autre);
    // A document of another kind gives a null cast: the base part is copied and the identifier
    // stays as it was.
    if (auto const *jeu = dynamic_cast<DocumentJeuDeReglages const *>(&autre))
        identifiant = jeu->identifiant;
    return *this;
}

// ---- The cloud wrapper ----

DicoJeuReglageSynchronisay::DicoJeuReglageSynchronisay(std::shared_ptr<DocumentPersonnel> const &document)
    : DocumentPersonnelSynchronisay(document, DocumentPersonnel::kTypeJeuDeReglages)
{
}

bool DicoJeuReglageSynchronisay::Applique(QByteArray const &donnees)
{
    // Holding the shared pointer in a local keeps the document alive until the controller has
    // finished with the content.
    std::shared_ptr<DocumentPersonnel> const document = DonneDocumentPersonnel();
    CtrlJeuxDeReglages *ctrl = Ctrl();
    if (!document || ctrl == nullptr)
        return false;
    // The controller refuses what is not a settings set, logged, and leaves
    // the set and its file as they were.
    if (!ctrl->AppliqueContenuRecu(T(document->DonneIdentifiant()), donnees)) {
        synchro::TraceSynchro(QStringLiteral("[Synchro:DicoJeuReglageSynchronisay] (Erreur) contenu refusé pour ") +
                              QString(DonneNom()));
        return false;
    }
    return true;
}

bool DicoJeuReglageSynchronisay::RemplaceContenu(QByteArray const &donnees) { return Applique(donnees); }

// Nothing is combined here: a merge hands over the whole received content, just as a replacement
// does.
bool DicoJeuReglageSynchronisay::FusionneContenu(QByteArray const &donnees) { return Applique(donnees); }
