/*
 * Presents the personal dictionaries opened by the engine's controller as document objects, which
 * the base class holds in its list. An addition goes to the controller first; once it accepts the
 * file and gives an identifier, ChargeDocument wraps that identifier in a document and puts it in
 * the list. Paths for new, copied or moved files come from the name helpers here, which look at
 * the disk before answering. The list is saved as three strings, either to the settings store or
 * to the engine's preferences. The cloud folder matters at construction, when an identifier
 * changes, and in a repair that runs until its mark is set.
 */
#include "Quorvel/personal-documents/GestionnaireDocDicoPerso.h"

#include <algorithm>

#include <QDir>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/cloud-sync/SynchroNuvaris.h"
#include "Quorvel/personal-documents/DocumentDicoPerso.h"
#include "Quorvel/personal-documents/InformationsDocuments.h"
#include "Quorvel/personal-documents/ReglagesListesDocuments.h"
#include "Quorvel/personal-documents/TextesDocuments.h"
#include "libcorekit/platform/RoutinesDossiers.h"
#include "libcorekit/platform/RoutinesFichiers.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/personal/PrefsLing.h"

namespace {

UniChemin const kExtension(std::u16string_view(u"atq"));
// The companion shares its dictionary's base name, as Droit.xml beside Droit.atq. Searches for a
// free name test it, and the repair moves it with the dictionary.
UniChemin const kExtensionCompagnon(std::u16string_view(u"xml"));

// An empty path counts as absent and never reaches the disk test.
bool Existe(UniChemin const &chemin)
{
    return !chemin.EstVide() && RoutinesFichier::FichierExiste(chemin);
}

// Folder /d and name Droit with the extension atq give /d/Droit.atq.
UniChemin DansDossier(UniChemin const &dossier, UniChaine const &nom, UniChemin const &extension)
{
    return dossier.NormaliseSeparateurs().DonneChaineEnAjoutantComposantChemin(
        UniChemin(nom).DonneChaineEnAjoutantExtension(extension));
}


} // namespace

// With a null context nothing is set up, and the other methods answer with empty values. With
// dossierNuvarisSeulement only the default name is taken: no dictionary is loaded and estChargay
// is not set here.
GestionnaireDocDicoPerso::GestionnaireDocDicoPerso(ContextePerso *contexte, bool dossierNuvarisSeulement)
    : GestionnaireDocumentsPersonnels(contexte)
{
    if (contexte == nullptr)
        return;
    nomDefautDocument = Ctrl().DonneNomDicoDefaut();
    if (dossierNuvarisSeulement)
        return;
    nbk::ListeC<nbk::ChaineN> ouverts;
    Ctrl().ListeDicosPersosOuverts(ouverts);
    std::vector<nbk::ChaineN> identifiants;
    for (nbk::ChaineN const &identifiant : ouverts)
        identifiants.push_back(identifiant);
    {
        // The inner braces end the batch once the last dictionary is loaded, before the cloud
        // folder step below touches the list again.
        LotDeDocuments const lot(*this);
        for (nbk::ChaineN const &identifiant : identifiants)
            ChargeDocument(identifiant);
    }
    // Without the synchronisation, dictionaries left in the cloud folder
    // come back to the data folder.
    // A setting that is on, with an account not known yet at this point of
    // the start, leaves them where they are: the client takes them up.
    IReglagesListesDocuments *reglages = DonneReglagesListesDocuments();
    if (!EstSynchroActive() && (reglages == nullptr || !reglages->EstSynchroDicosPersoActive())) {
        AjouteDocumentsDossierNuvaris();
        DesactiveSynchronisation();
    }
    estChargay = true;
}

GestionnaireDocDicoPerso::~GestionnaireDocDicoPerso()
{
    // Virtual calls made from this body still reach this class's overrides, such as
    // SauvegardePreferencesListe. From the base class destructor they no longer would.
    SauvegardeListe();
}

// Dereferences contexte without a test, so a caller must have checked it for null first.
CtrlDicoPerso &GestionnaireDocDicoPerso::Ctrl() const
{
    return contexte->DonneCtrlDicoPerso();
}

void GestionnaireDocDicoPerso::SauvegardePreferencesListe(UniChaine const &serialisee, UniChaine const &organisation,
                                                          UniChaine const &aCharger)
{
    if (contexte == nullptr)
        return;
    PrefsLing &prefs = contexte->DonnePrefsPrivees();
    // The previous string is read before anything is written, because the records
    // DonneRecordsDossierNuvaris takes from it are appended to the new list. Reading it after the
    // write below would lose them.
    UniChaine const liste = serialisee + DonneRecordsDossierNuvaris(prefs.DonneChaineDicoPersoSerialisay());
    // A settings store takes the three strings in one call and the engine's preferences are then
    // left as they are; without a store they are written there one by one.
    if (IReglagesListesDocuments *magasin = DonneReglagesListesDocuments()) {
        magasin->MetsChainesDicosPerso(liste, organisation, aCharger);
        return;
    }
    prefs.MetsChaineDicoPersoSerialisay(liste);
    prefs.MetsChaineDicoPersoOrganisationSerialisay(organisation);
    prefs.MetsChaineDicoPersoAChargerSerialisay(aCharger);
}

// Success is judged by the returned document, not by erreur: after a conversion erreur holds a
// notice for the user although the dictionary was added.
GestionnaireDocumentsPersonnels::Document GestionnaireDocDicoPerso::AjouteDocument(UniChemin const &fichier,
                                                                                  nbk::ChaineN const &identifiantDonne,
                                                                                  UniChaine *erreur, bool dansNuvaris)
{
    if (erreur)
        *erreur = UniChaine();
    if (contexte == nullptr)
        return {};
    UniChemin travail = fichier;
    bool converti = false;
    if (!dansNuvaris) {
        // A dictionary of an older version is converted into a free name
        // beside it; the file the user chose stays as it was.
        UniChemin const cible = DonneCheminLibre(fichier);
        // The conversion is tried only on a file that looks like the older format. If it fails,
        // travail still names the chosen file and the engine is given that one.
        if (CtrlDicoPerso::SembleEtreDicoPersoPreQ8(fichier) && Ctrl().ConvertisDico(fichier, cible)) {
            travail = cible;
            converti = true;
        }
    }
    // The engine receives the address of this copy and may write to it, so the steps after the
    // call use the copy and not the parameter.
    nbk::ChaineN identifiant = identifiantDonne;
    if (!Ctrl().AjouteDicoPersoExistant(travail, &identifiant, erreur))
        return {};
    if (converti && erreur)
        *erreur = UniChaine(TraduisPourApplication(textes_documents::kDicoConverti))
                      .Remplace(UniChaine(u"{1}"), Ctrl().AttributChainePourDicoPerso(identifiant, CtrlDicoPerso::AttributNom));
    ChargeDocument(identifiant);
    return DonneDocument(identifiant);
}

void GestionnaireDocDicoPerso::ChargeDocument(nbk::ChaineN const &identifiant)
{
    if (contexte == nullptr)
        return;
    auto const document = std::make_shared<DocumentDicoPerso>(contexte, identifiant);
    // The document is handed a shared pointer to itself, which its own constructor could not
    // supply. This comes before it enters the list, so nothing finds it there half set up.
    document->InitialiseSynchronisation(document);
    AjouteOuRemplaceDocument(document);
}

// chemin may be a folder or a whole file path. With the folder /d and the free name Droit the file
// becomes /d/Droit.atq; a file path is used as it stands.
GestionnaireDocumentsPersonnels::Document
GestionnaireDocDicoPerso::AjouteNouveauDocumentDansDossierPerso(UniChemin const &chemin, nbk::ChaineN &identifiant,
                                                                UniChaine *erreur, bool ecris)
{
    if (contexte == nullptr)
        return {};
    bool const dossier = RoutinesFichier::EstDossier(chemin, false);
    UniChemin const dossierCible = dossier ? chemin : chemin.DonneChaineEnEnlevantDernierComposantChemin();
    // A candidate name is refused while its atq file exists in the target folder.
    UniChaine const nom = DonneNomNouveauDocument(
        [&](UniChaine const &candidat) { return !Existe(DansDossier(dossierCible, candidat, kExtension)); });
    if (nom.EstVide())
        return {};
    UniChemin const cible = dossier ? DansDossier(chemin, nom, kExtension) : chemin;
    // The dictionary is named after the final file, so both agree even when the caller chose the
    // path.
    if (!Ctrl().AjouteNouveauDicoPerso(cible, cible.DonneDernierComposantCheminSaufExtension(), &identifiant, erreur,
                                       ecris, CtrlDicoPerso::CreationAvecArchive))
        return {};
    ChargeDocument(identifiant);
    return DonneDocument(identifiant);
}

// Unlike the folder variant above, this one passes the path on unchanged, takes the default new
// name without looking at the disk, and asks for a creation without archive.
GestionnaireDocumentsPersonnels::Document GestionnaireDocDicoPerso::AjouteNouveauDocument(UniChemin const &chemin,
                                                                                         nbk::ChaineN &identifiant,
                                                                                         UniChaine *erreur,
                                                                                         bool ecris)
{
    if (contexte == nullptr)
        return {};
    if (!Ctrl().AjouteNouveauDicoPerso(chemin, DonneNomNouveauDocument(), &identifiant, erreur, ecris,
                                       CtrlDicoPerso::CreationSansArchive))
        return {};
    ChargeDocument(identifiant);
    return DonneDocument(identifiant);
}

bool GestionnaireDocDicoPerso::CopieDocument(UniChemin const &source, UniChemin &cible, UniChaine *erreur)
{
    if (erreur)
        *erreur = UniChaine();
    // cible is both input and output: the caller's path is replaced by a free one, which may carry
    // a number, and must be read back after the call.
    cible = DonneCheminLibre(cible);
    if (contexte == nullptr || !RoutinesFichier::PeutEcrire(cible))
        return false;
    // A file in the older format is converted on the way; any other file, or one whose conversion
    // fails, is copied as it is.
    bool const copie = (CtrlDicoPerso::SembleEtreDicoPersoPreQ8(source) && Ctrl().ConvertisDico(source, cible)) ||
                       RoutinesFichier::CopieFichier(source, cible);
    if (!copie)
        return false;
    nbk::ChaineN texte;
    // Documents are found by identifier, so the copy needs one of its own; otherwise it could not
    // be told from its source.
    bool const reussi = Ctrl().ModifierUUID(cible, texte);
    if (erreur)
        *erreur = T(texte);
    return reussi;
}

UniChemin GestionnaireDocDicoPerso::DonneCheminDisponible(UniChemin const &source, UniChemin const &dossier,
                                                          UniChaine *erreur)
{
    if (erreur)
        *erreur = UniChaine();
    if (contexte == nullptr)
        return {};
    UniChaine nom = Ctrl().AttributChainePourDicoPerso(source, CtrlDicoPerso::AttributNom);
    // A separator in the name would be read as a subfolder: Droit/Fiscal would point into a folder
    // Droit. Such a name, or an empty one, gives way to the dictionary's identifier.
    if (nom.EstVide() || nom.Texte().find(u'/') != std::u16string::npos || nom.Texte().find(u'\\') != std::u16string::npos)
        nom = T(Ctrl().IdentDicoPourChemin(source));
    // Last resort, when the engine gives neither a usable name nor an identifier: the file's own
    // base name.
    if (nom.EstVide())
        nom = source.DonneDernierComposantCheminSaufExtension();
    return DeplaceVersCheminDisponible(source, DonneCheminLibre(DansDossier(dossier, nom, kExtension)));
}

// Tries the plain name, then adds 1, 2 and so on until neither the file nor its companion exists.
// If Droit.atq and Droit 1.xml are on disk, Droit.atq gives Droit 2.atq. Nothing is created, so
// the name is not reserved for the caller.
UniChemin GestionnaireDocDicoPerso::DonneCheminLibre(UniChemin const &chemin) const
{
    UniChemin const extension = chemin.DonneExtension();
    UniChemin const reste = chemin.DonneChaineEnEnlevantExtension();
    for (unsigned int n = 0;; ++n) {
        // Each turn starts again from the bare name; adding to the previous candidate would give
        // Droit 1 2 instead of Droit 2.
        UniChemin candidat = reste;
        if (n > 0)
            candidat += UniChaine(u" ") + UniChaine(std::to_string(n), UniChaine::kCodageUTF8);
        // Built before candidat receives its own extension, or the companion sought would be
        // Droit.atq.xml.
        UniChemin const compagnon = candidat.DonneChaineEnAjoutantExtension(kExtensionCompagnon);
        candidat = candidat.DonneChaineEnAjoutantExtension(extension);
        // A companion left alone still names a dictionary that may come back.
        if (!Existe(candidat) && !Existe(compagnon))
            return candidat;
    }
}

UniChemin GestionnaireDocDicoPerso::DonneCheminNouveauDocument(UniChemin const &source, UniChemin const &dossier) const
{
    if (contexte == nullptr)
        return {};
    // The file name is worked out by the engine from the source file. RepareDicosDossierNuvaris
    // compares this result with recorded paths, so it counts on the same file giving the same name
    // again.
    return dossier.NormaliseSeparateurs().DonneChaineEnAjoutantComposantChemin(Ctrl().DonneNomFichierAleatoire(source));
}

UniChemin GestionnaireDocDicoPerso::DonneDossierDonnees() const
{
    return DonneDossierDefautDicosPerso();
}

// Works from the identifier alone, for a dictionary that has no document object to pass to
// DetruisFichiersDocument.
bool GestionnaireDocDicoPerso::SupprimeDocumentInconnu(nbk::ChaineN const &identifiant, bool supprimeFichiers)
{
    return contexte != nullptr && Ctrl().SupprimeDico(identifiant, supprimeFichiers);
}

bool GestionnaireDocDicoPerso::DetruisFichiersDocument(Document const &document, bool supprimeFichiers)
{
    // Only this kind's documents: the identifier of another kind's document
    // could name a dictionary the user did not ask to remove.
    if (dynamic_cast<DocumentDicoPerso *>(document.get()) == nullptr || contexte == nullptr)
        return false;
    return Ctrl().SupprimeDico(document->DonneIdentifiant(), supprimeFichiers);
}

nbk::ChaineN GestionnaireDocDicoPerso::DonneIdentifiantPourChemin(UniChemin const &chemin) const
{
    return contexte ? Ctrl().IdentDicoPourChemin(chemin) : nbk::ChaineN();
}

InfoDocPersonnelModifie const *GestionnaireDocDicoPerso::DonneObjetMoteur() const
{
    return contexte ? &contexte->DonneCtrlDicoPerso() : nullptr;
}

InfoDocPersonnelModifie *GestionnaireDocDicoPerso::DonneObjetMoteur()
{
    return contexte ? &contexte->DonneCtrlDicoPerso() : nullptr;
}

// Makes sure the user has a default dictionary. Once the preference says this is done, later calls
// return at once.
void GestionnaireDocDicoPerso::ChargeDocuments()
{
    if (contexte == nullptr)
        return;
    PrefsLing &prefs = contexte->DonnePrefsPrivees();
    if (prefs.DicoPersoDefautInitialisay())
        return;
    // Glossaries do not count as the user's own dictionary: with an empty list, or one holding
    // only glossaries, the default is still sought.
    bool resultat = std::any_of(documents.begin(), documents.end(), [](Document const &document) {
        return document->DonneOrigine() != DocumentPersonnel::kOrigineGlossaire;
    });
    if (!resultat) {
        UniChaine const nom = DonneNomNouveauDocument();
        UniChemin const defaut = DonneDossierBase().DonneChaineEnAjoutantComposantChemin(DonneNomFichierDefaut());
        nbk::ChaineN identifiant;
        UniChaine erreur;
        // The first attempt passes false and the second true. The second is made only if the
        // preferences permit creation, and after the base folder has been created.
        resultat = Ctrl().OuvreDicoPersoDefaut(identifiant, erreur, defaut, nom, false);
        if (!resultat && prefs.OnPermetCreationEtAjoutDeDicoPerso()) {
            RoutinesRepertoire::CreeRepertoire(DonneDossierBase());
            resultat = Ctrl().OuvreDicoPersoDefaut(identifiant, erreur, EstSynchroActive() ? DonneDossierBase() : defaut,
                                                   nom, true);
        }
        if (resultat)
            ChargeDocument(identifiant);
    }
    // A failure stores false, so the next call tries again; a dictionary already in the list
    // stores true without opening the default.
    prefs.MetsDicoPersoDefautInitialisay(resultat);
}

void GestionnaireDocDicoPerso::OuvreDocumentsMoteur(UniChaine &erreur)
{
    if (contexte != nullptr)
        Ctrl().OuvreDictionnairesPersonnels(erreur);
}

// Starts from the engine's records and removes glossaries missing from the settings, then whatever
// is already in the document list.
std::vector<DicoPrefUtilisateur> GestionnaireDocDicoPerso::DonneListeDocumentsACharger() const
{
    if (contexte == nullptr)
        return {};
    std::vector<DicoPrefUtilisateur> liste = Ctrl().DonneListeDocumentsACharger();
    std::vector<UniChemin> glossaires;
    if (IReglagesListesDocuments *reglages = DonneReglagesListesDocuments())
        glossaires = reglages->DonneGlossaires();
    // Without a settings store the glossary list is empty, and none_of over an empty range is
    // true, so every glossary record is dropped.
    std::erase_if(liste, [&](DicoPrefUtilisateur const &r) {
        return r.estGlossaire && std::none_of(glossaires.begin(), glossaires.end(),
                                              [&](UniChemin const &g) { return g.Egal(r.chemin); });
    });
    // Compared by path, since a record and a document of the same file must not both be offered.
    for (Document const &document : documents)
        std::erase_if(liste, [&](DicoPrefUtilisateur const &r) { return r.chemin.Egal(document->DonneChemin()); });
    return liste;
}

UniChemin GestionnaireDocDicoPerso::DonneExtension() const
{
    return kExtension;
}

std::vector<UniChemin> GestionnaireDocDicoPerso::DonneExtensionsAcceptees() const
{
    return {kExtension, kExtensionCompagnon};
}

std::vector<uint32_t> GestionnaireDocDicoPerso::DonneLanguesPossibles() const
{
    std::vector<uint32_t> langues;
    for (unsigned int const langue : CtrlDicoPerso::DonneListeLangues())
        langues.push_back(langue);
    return langues;
}

bool GestionnaireDocDicoPerso::EstFichierGlossaire(UniChemin const &chemin) const
{
    return CtrlDicoPerso::EstFichierGlossaire(chemin);
}

void GestionnaireDocDicoPerso::MetsDelegue(DelegueDonneesInfosPersonnelles *delegue)
{
    if (contexte != nullptr)
        Ctrl().MetsDelegue(delegue);
}

void GestionnaireDocDicoPerso::RechargeDocument(nbk::ChaineN const &identifiant)
{
    if (contexte == nullptr)
        return;
    // The path is read while the engine still knows the identifier, and the file is checked before
    // the removal: without it there would be nothing to open again.
    UniChemin const chemin = Ctrl().CheminPourIdentDico(identifiant);
    if (!Existe(chemin))
        return;
    // false keeps the files on disk; the next call opens the same file again.
    Ctrl().SupprimeDico(identifiant, false);
    nbk::ChaineN nouvel;
    Ctrl().AjouteDicoPersoExistant(chemin, &nouvel, nullptr);
}

bool GestionnaireDocDicoPerso::EstSynchroActive() const
{
    return EstSynchroDicosPersoEnService();
}

// New dictionaries go to the cloud folder only when synchronisation is active, a settings store
// exists and its option for created and added documents is on.
bool GestionnaireDocDicoPerso::PeutSynchroniser() const
{
    IReglagesListesDocuments *reglages = DonneReglagesListesDocuments();
    return EstSynchroActive() && reglages != nullptr && reglages->EstSynchroCreationAjoutActive();
}

// Answers the new identifier, or an empty string when the identifier was not changed.
UniChaine GestionnaireDocDicoPerso::ChangeIdentifiant(UniChaine const &ancienTexte)
{
    nbk::ChaineN const ancien(std::u16string_view(ancienTexte.Texte()));
    if (ancien.empty() || contexte == nullptr || !DonneDocument(ancien))
        return {};
    // Out of the cloud folder first; the move may hand the file to another
    // document object.
    SortDuDossierNuvaris(DonneDocument(ancien));
    Document document = DonneDocument(ancien);
    // The cast also gives null when the document is no longer found, so this one test covers both
    // cases.
    auto *dico = dynamic_cast<DocumentDicoPerso *>(document.get());
    if (dico == nullptr)
        return {};
    // The user's own rule lists that the engine may rewrite: their rules on
    // this dictionary's words follow the words under the new identifier.
    std::vector<nbk::ChaineN> listes;
    // Lists in the cloud folder or open read-only are left out. Without a manager for rule lists
    // the vector stays empty and only the dictionary is passed on.
    if (GestionnaireDocumentsPersonnels *regles = DonneGestionnaireDocuments(kTypeDicosAlerte))
        for (Document const &liste : regles->DonneDocuments())
            if (liste && !liste->EstDansDossierNuvaris() && !liste->EstEnLectureSeule())
                listes.push_back(liste->DonneIdentifiant());
    nbk::ChaineN inutilise;
    nbk::ChaineN const nouveau = Ctrl().ModifierUUID(ancien, listes, inutilise);
    // The engine answers the old identifier when the file could not be
    // written: nothing changed.
    if (nouveau.empty() || nouveau == ancien)
        return {};
    // The document takes the new identifier only once the engine has accepted it, and before the
    // steps below, which work under that identifier.
    dico->MetsIdentifiant(nouveau);
    // A dictionary the user keeps on the device stays there under its new
    // identifier, still kept.
    if (DonneInformationsDocuments().EstGardeLocal(ancien)) {
        // The mark moves from the old identifier to the new one, and the early return skips the
        // move to the cloud folder.
        DonneInformationsDocuments().MetsGardeLocal(nouveau, true);
        DonneInformationsDocuments().MetsGardeLocal(ancien, false);
        return T(nouveau);
    }
    PlaceDansDossierNuvaris(document);
    return T(nouveau);
}

// Finds dictionaries that are recorded in the cloud folder but still lie in the data folder, and
// moves them to the recorded path. If the record says /n/X.atq, that file is missing, and the data
// folder holds a Droit.atq whose cloud name works out as X.atq, then Droit.atq is renamed to
// /n/X.atq.
void GestionnaireDocDicoPerso::RepareDicosDossierNuvaris()
{
    IReglagesListesDocuments *prefs = DonneReglagesListesDocuments();
    UniChemin const nuage = DonneDossierNuvarisCompte();
    // Run without an account's folder, the repair would set its mark having
    // looked at nothing, and never run once the user signs in.
    if (contexte == nullptr || prefs == nullptr || prefs->EstReparationDicosFaite() || nuage.EstVide() ||
        !EstSynchroNuvarisPossible())
        return;
    // Both sides of the comparison below go through cleanPath, so that /n/ and /n count as the
    // same folder.
    QString const dossierNuvaris = QDir::cleanPath(QString(nuage));
    UniChemin const donnees = DonneDossierDonnees();
    for (DicoPrefUtilisateur const &record : Ctrl().DonneListeDocumentsACharger()) {
        // Only a record with a path, whose file is missing and whose folder is exactly the
        // account's cloud folder, goes on to the search.
        if (record.chemin.EstVide() || Existe(record.chemin) ||
            QDir::cleanPath(QString(record.chemin.DonneChaineEnEnlevantDernierComposantChemin())) != dossierNuvaris)
            continue;
        // Listed afresh for each record, because a rename for an earlier record takes a file out
        // of the folder. The names are gathered first and renamed after the walk, so the folder
        // does not change while it is read.
        std::vector<UniChemin> fichiers;
        // Declared inside the loop, so the walk for each record starts with the full budget.
        unsigned int budget = 100000;
        nbk::PourChaqueFichier(donnees, budget, [&](UniChemin const &nom) {
            if (QString(nom.DonneExtension()).toLower() == QStringLiteral("atq"))
                fichiers.push_back(donnees.DonneChaineEnAjoutantComposantChemin(nom));
        });
        for (UniChemin const &fichier : fichiers) {
            // The rename is tried only when the computed path equals the recorded one; if it
            // fails, the search goes on with the next file.
            if (!DonneCheminNouveauDocument(fichier, nuage).NormaliseSeparateurs().Egal(
                    record.chemin.NormaliseSeparateurs()) ||
                !RoutinesFichier::RenommeFichier(fichier, record.chemin))
                continue;
            // The companion goes with its dictionary, as in every other move.
            UniChemin const compagnon =
                fichier.DonneChaineEnEnlevantExtension().DonneChaineEnAjoutantExtension(UniChemin(UniChaine(u"xml")));
            if (Existe(compagnon))
                RoutinesFichier::RenommeFichier(
                    compagnon, record.chemin.DonneChaineEnEnlevantExtension().DonneChaineEnAjoutantExtension(
                                   UniChemin(UniChaine(u"xml"))));
            // One file settles the record, whose path is now taken.
            break;
        }
    }
    // Set after the whole pass, whether or not a file was moved, so later calls return at the
    // first test.
    prefs->MetsReparationDicosFaite(true);
}
