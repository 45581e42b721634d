/*
 * Carries out, for one kind of personal document, the steps the kinds share: saving the list,
 * looking up, opening, creating, naming, moving and removing. What differs by kind goes through
 * virtual calls such as AjouteDocument, CopieDocument and DetruisFichiersDocument. OuvreDocument
 * chooses the destination, OuvreDocumentDepuis sends the file to the cloud folder or to
 * AjouteDocumentLocal and then brings its companion files after it. AjouteOuRemplaceDocument and
 * SupprimeDocument change the shared list and finish by having it saved. A process-wide registry
 * finds managers by kind; the settings-sets maker has to be registered before
 * CreeGestionnairesDocuments runs, and DetruisGestionnairesDocuments ends the managers it made.
 */
#include "Quorvel/personal-documents/GestionnaireDocumentsPersonnels.h"

#include <algorithm>
#include <array>

#include "Quorvel/application-core/DossiersQuorvel.h"
#include "Quorvel/cloud-sync/DocumentPersonnelSynchronisay.h"
#include "Quorvel/cloud-sync/Metadonnees.h"
#include "Quorvel/cloud-sync/SynchroNuvaris.h"
#include "Quorvel/personal-documents/GestionnaireDocDicoAlerte.h"
#include "Quorvel/personal-documents/GestionnaireDocDicoPerso.h"
#include "Quorvel/personal-documents/InformationsDocuments.h"
#include "libcorekit/foundation/UUID.h"
#include "libparlance/entry/Libparlance.h"
#include "libcorekit/platform/RoutinesFichiers.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"

namespace {

// An empty path answers false without asking the file system. Folders are not excluded here, so
// AjouteDocumentLocal tests for them separately.
bool Existe(UniChemin const &chemin)
{
    return !chemin.EstVide() && RoutinesFichier::FichierExiste(chemin);
}

// A folder as text, for comparisons: normalised separators, no final one.
UniChemin DossierCompare(UniChemin const &dossier)
{
    UniChemin d = dossier.NormaliseSeparateurs();
    UniChaine const separateur = UniChemin::DonneUniChaineSeparationChemin();
    // All trailing separators go, but one character is kept so that a root made of the separator
    // alone does not become an empty path. With "/" as separator, "/data//" gives "/data" and "/"
    // stays "/".
    while (d.Texte().size() > 1 && d.TerminePar(separateur))
        d = UniChemin(UniChaine(std::u16string_view(d.Texte()).substr(0, d.Texte().size() - 1)));
    return d;
}

// Changes only A to Z, independently of the locale: "XML" gives "xml", while an accented capital
// stays as it is. This is enough for comparing file extensions, its use here.
UniChaine MinusculesAscii(UniChaine const &texte)
{
    std::u16string t = texte.Texte();
    for (char16_t &c : t)
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    return UniChaine(t);
}

} // namespace

GestionnaireDocumentsPersonnels::GestionnaireDocumentsPersonnels(ContextePerso *contexte)
    : synchro::GestionnaireDocumentsSynchronisables(contexte), contexte(contexte)
{
}

GestionnaireDocumentsPersonnels::~GestionnaireDocumentsPersonnels() = default;

UniChemin GestionnaireDocumentsPersonnels::DonneDossierBase() const
{
    if (EstSynchroActive())
        return DonneDossierNuvarisCompte();
    return DonneDossierDonneesDefaut();
}

UniChemin GestionnaireDocumentsPersonnels::DonneNomFichierDefaut() const
{
    return UniChemin(nomDefautDocument).AjouteExtension(DonneExtension());
}

// ---- The list in the preferences ----

void GestionnaireDocumentsPersonnels::SauvegardeListe()
{
    UniChaine serialisee;
    UniChaine organisation;
    // The copy holds a reference to each document, so the walk stays valid and the objects stay
    // alive even if a call made on a document changes the list.
    Documents const copie = documents;
    for (Document const &document : copie) {
        DicoPrefUtilisateur const record = document->DonnePreferences();
        // A document without a file (the engine's invalid dictionary) has
        // nothing to open at the next start: its record would only fail there.
        if (record.chemin.EstVide())
            continue;
        (document->DonneDocumentNuvaris() ? organisation : serialisee) += record.DonneChaineSerialisay();
    }
    int const type = DonneTypeDocument();
    if (type == kTypeDicosPerso || type == kTypeDicosAlerte)
        for (DicoPrefUtilisateur const &record : DonneListeDocumentsACharger()) {
            // The alert-list flag wins over the dictionary flag: a record bearing both belongs to
            // kind 2 and is passed over when kind 1 saves.
            bool const deCeType = type == kTypeDicosAlerte ? record.estListeAlertes
                                                           : (record.estDicoPerso && !record.estListeAlertes);
            if (!deCeType || record.chemin.EstVide())
                continue;
            // These are bare records with no document object to ask for a cloud wrapper, so the
            // location of the file decides which of the two strings receives them.
            UniChaine const texte = record.DonneChaineSerialisay();
            (DocumentPersonnel::EstDansDossierNuvaris(record.chemin) ? organisation : serialisee) += texte;
        }
    // The kind receives the two groups apart and then joined, the records without a cloud wrapper
    // or folder first. With "A" and "B" the arguments are "A", "B" and "AB".
    SauvegardePreferencesListe(serialisee, organisation, serialisee + organisation);
}

namespace {

// Gives both paths a final separator before comparing, so "/cloud" and "/cloud/" are the same
// folder. The comparison covers the whole path: "/cloud/sub" does not match "/cloud".
bool MemeDossier(UniChemin const &a, UniChemin const &b)
{
    UniChaine const separateur = UniChemin::DonneUniChaineSeparationChemin();
    UniChemin x = a.NormaliseSeparateurs();
    UniChemin y = b.NormaliseSeparateurs();
    if (!x.TerminePar(separateur))
        x += separateur;
    if (!y.TerminePar(separateur))
        y += separateur;
    return x.Egal(y);
}

} // namespace

UniChaine GestionnaireDocumentsPersonnels::DonneRecordsDossierNuvaris(UniChaine const &enregistree) const
{
    UniChaine records;
    UniChemin const nuage = DonneDossierNuvaris();
    // The context is dereferenced below to parse the saved list, and without a cloud folder no
    // record can qualify; either case gives an empty string.
    if (contexte == nullptr || nuage.EstVide())
        return records;
    // The saved text is parsed into records and the kept ones are serialised again. With "/cloud"
    // as the folder, "/cloud/a.dic" is kept and "/cloud/account/b.dic" is not, because only the
    // immediate parent is compared.
    for (DicoPrefUtilisateur const &record : DicoPrefUtilisateur::DonneDicosPrefUtilisateur(*contexte, enregistree))
        if (MemeDossier(record.chemin.DonneChaineEnEnlevantDernierComposantChemin(), nuage))
            records += record.DonneChaineSerialisay();
    return records;
}

// ---- Lookups ----

GestionnaireDocumentsPersonnels::Document GestionnaireDocumentsPersonnels::DonneDocument(
    nbk::ChaineN const &identifiant) const
{
    // A linear search whose first match wins. The result shares ownership with the list, so a
    // caller can keep using the document after it has left the list; no match gives a null
    // pointer.
    for (Document const &document : documents)
        if (document->DonneIdentifiant() == identifiant)
            return document;
    return {};
}

bool GestionnaireDocumentsPersonnels::ContientDocument(nbk::ChaineN const &identifiant) const
{
    return static_cast<bool>(DonneDocument(identifiant));
}

bool GestionnaireDocumentsPersonnels::ContientDocumentPourChemin(UniChemin const &chemin) const
{
    // Both sides are normalised at each call because the documents' own paths are compared as they
    // stand at that moment.
    UniChemin const cherche = chemin.NormaliseSeparateurs();
    return std::any_of(documents.begin(), documents.end(), [&](Document const &document) {
        return document->DonneChemin().NormaliseSeparateurs().Egal(cherche);
    });
}

void GestionnaireDocumentsPersonnels::AjouteOuRemplaceDocument(Document const &document)
{
    // A null document changes nothing and does not cause a save either.
    if (!document)
        return;
    if (Document const tenu = DonneDocument(document->DonneIdentifiant())) {
        // Keeps the previous cloud wrapper alive until the end of this block, while Copie replaces
        // the document's state and the new wrapper is set up.
        std::shared_ptr<DocumentPersonnelSynchronisay> const ancien = tenu->DonneDocumentNuvaris();
        tenu->Copie(*document);
        // The copied wrapper holds the new object, which goes now: the held
        // document takes a wrapper of its own.
        if (tenu->DonneDocumentNuvaris())
            tenu->InitialiseSynchronisation(tenu);
    } else
        documents.push_back(document);
    // While a LotDeDocuments is open, the addition only raises the flag; the destructor of the
    // last open lot then saves once. Adding 50 documents inside one lot therefore writes the list
    // one time instead of 50.
    if (lotsOuverts > 0)
        listeAEcrire = true;
    else
        SauvegardeListe();
}

// ---- Opening, creating and naming ----

GestionnaireDocumentsPersonnels::Document GestionnaireDocumentsPersonnels::OuvreDocument(UniChemin const &chemin,
                                                                                        UniChaine *erreur)
{
    UniChemin const dossierDefaut = DonneDossierDonneesDefaut();
    // A file already in the kind's own folder will be moved rather than copied if it goes to the
    // cloud folder, so no second copy stays behind. An empty default folder is excluded first,
    // otherwise a path whose parent is empty would match it.
    bool const enPropreDossier =
        !dossierDefaut.EstVide() &&
        DossierCompare(chemin.DonneChaineEnEnlevantDernierComposantChemin()).Egal(DossierCompare(dossierDefaut));
    // A file that cannot be written is opened locally even when the kind can synchronise.
    bool const versNuvaris = PeutSynchroniser() && RoutinesFichier::PeutEcrire(chemin);
    return OuvreDocumentDepuis(chemin, erreur, versNuvaris, enPropreDossier);
}

GestionnaireDocumentsPersonnels::Document GestionnaireDocumentsPersonnels::OuvreDocumentDepuis(
    UniChemin const &chemin, UniChaine *erreur, bool versNuvaris, bool deplace)
{
    // If the cloud folder cannot be found or created, the document is added locally instead. A
    // failed addition to the cloud folder, however, is returned as a failure with no local
    // attempt.
    Document const document = versNuvaris && VerifieOuCreeDossierNuvarisCompte(true)
                                  ? AjouteDocumentDansDossierNuvaris(chemin, erreur, deplace)
                                  : AjouteDocumentLocal(chemin, erreur);
    if (!document)
        return {};
    // The companions are files with the same base name and another accepted extension. The one
    // matching the document's own extension is skipped, as that file has already been handled.
    UniChemin const extensionDocument = document->DonneChemin().DonneExtension();
    for (UniChemin const &extension : DonneExtensionsAcceptees()) {
        if (MinusculesAscii(extension).Egal(MinusculesAscii(extensionDocument)))
            continue;
        // When the cloud was asked for, an xml companion stays where it is.
        if (versNuvaris && MinusculesAscii(extension).Egal(UniChaine(u"xml")))
            continue;
        // The companion is sought under the old base name and placed under the new one, since the
        // document may have been renamed. If "/in/Notes.dic" became "/data/ab12.dic", the
        // extension "xml" gives "/in/Notes.xml" as source and "/data/ab12.xml" as target.
        UniChemin const source = chemin.DonneChaineEnEnlevantExtension().DonneChaineEnAjoutantExtension(extension);
        if (!Existe(source))
            continue;
        UniChemin const cible =
            document->DonneChemin().DonneChaineEnEnlevantExtension().DonneChaineEnAjoutantExtension(extension);
        // A document added where it lies has its companions already beside
        // it: copying one over itself and deleting the source would lose it.
        if (cible.NormaliseSeparateurs().Egal(source.NormaliseSeparateurs()))
            continue;
        // A free target receives the companion by rename or copy. An occupied target is
        // overwritten only when moving; when copying, the file already there is kept.
        if (!Existe(cible)) {
            if (deplace)
                RoutinesFichier::RenommeFichier(source, cible);
            else
                RoutinesFichier::CopieFichier(source, cible);
        } else if (deplace) {
            // The source is deleted only once the copy has succeeded, so a failed copy leaves the
            // companion in its old place.
            if (RoutinesFichier::CopieFichier(source, cible))
                RoutinesFichier::DetruisFichier(source, 3);
        }
    }
    return document;
}

GestionnaireDocumentsPersonnels::Document GestionnaireDocumentsPersonnels::AjouteDocumentLocal(UniChemin const &chemin,
                                                                                              UniChaine *erreur)
{
    if (!Existe(chemin) || RoutinesFichier::EstDossier(chemin, false))
        return {};
    UniChemin const dossierCible = DonneDossierDonneesDefaut();
    if (dossierCible.EstVide())
        return {};
    UniChemin cible;
    // A file in the cloud folder does not keep its path: the kind supplies one in the default
    // folder, and a file must already exist there when the call returns. The base version returns
    // an empty path, which ends in a refusal.
    if (DocumentPersonnel::EstDansDossierNuvaris(chemin)) {
        cible = DonneCheminDisponible(chemin, dossierCible, erreur);
        if (!Existe(cible))
            return {};
    } else {
        // The first candidate keeps the file's name: "/in/Notes.dic" aims at "/data/Notes.dic". If
        // that is the file itself, nothing is copied. Otherwise CopieDocument may change cible to
        // a free path, so the addition below must use cible and not the first candidate.
        cible = dossierCible.DonneChaineEnAjoutantComposantChemin(chemin.DonneDernierComposantChemin());
        if (!cible.NormaliseSeparateurs().Egal(chemin.NormaliseSeparateurs()) && !CopieDocument(chemin, cible, erreur))
            return {};
    }
    return AjouteDocument(cible, nbk::ChaineN(), erreur, false);
}

GestionnaireDocumentsPersonnels::Document GestionnaireDocumentsPersonnels::AjouteDocumentSurPlace(
    UniChemin const &chemin, UniChaine *erreur)
{
    return AjouteDocument(chemin, nbk::ChaineN(), erreur, DocumentPersonnel::EstDansDossierNuvaris(chemin));
}

GestionnaireDocumentsPersonnels::Document GestionnaireDocumentsPersonnels::CreeNouveauDocument(UniChaine *erreur)
{
    // The cloud folder is preferred when available. Once that branch is taken its result is final:
    // a failure there does not lead to a local document.
    if (PeutSynchroniser() && VerifieOuCreeDossierNuvarisCompte(true))
        return CreeNouveauDocumentDansDossierNuvaris(erreur);
    return CreeNouveauDocumentDansDossierPerso(erreur);
}

GestionnaireDocumentsPersonnels::Document
GestionnaireDocumentsPersonnels::CreeNouveauDocumentDansDossierPerso(UniChaine *erreur)
{
    // The kind fills this in by reference. The document is then fetched from the list by that
    // identifier, so the caller gets the object the manager holds, or null if none was listed.
    nbk::ChaineN identifiant;
    if (!AjouteNouveauDocumentDansDossierPerso(DonneDossierDonnees(), identifiant, erreur, true))
        return {};
    return DonneDocument(identifiant);
}

UniChaine GestionnaireDocumentsPersonnels::DonneNomNouveauDocument(
    std::function<bool(UniChaine const &)> const &filtre) const
{
    // Names come from the records to load as well as from the held documents, so a listed document
    // that has not been opened still reserves its name.
    std::vector<UniChaine> pris;
    for (DicoPrefUtilisateur const &record : DonneListeDocumentsACharger())
        pris.push_back(record.nom);
    for (Document const &document : documents)
        pris.push_back(document->DonneNom());
    // A filter that refuses every name must not hold the program: past this
    // many candidates there is no new name.
    constexpr int kEssaisMax = 100000;
    UniChaine candidat = nomDefautDocument;
    // The counter starts at 1 for the bare default name, and the first number written is 2. If
    // "Dico" and "Dico 2" are taken, the result is "Dico 3". The last candidate tried ends in
    // 100000, after which the result is empty and the caller must handle it.
    for (int compteur = 1; compteur <= kEssaisMax;) {
        bool const libre = std::none_of(pris.begin(), pris.end(), [&](UniChaine const &nom) { return nom == candidat; });
        // The filter is consulted only for names that are free, and an absent filter accepts them
        // all.
        if (libre && (!filtre || filtre(candidat)))
            return candidat;
        ++compteur;
        candidat = nomDefautDocument + UniChaine(u" ") + UniChaine(std::to_string(compteur), UniChaine::kCodageUTF8);
    }
    return {};
}

std::vector<UniChemin> GestionnaireDocumentsPersonnels::DonneCheminsDeRechange(UniChemin const &actuel,
                                                                               UniChemin const &dossier,
                                                                               UniChemin const &voulu) const
{
    nbk::ChaineN identifiant;
    // A held document is recognised by its exact current path; for another file the kind is asked
    // for the identifier. This must happen before the file is moved, while actuel still designates
    // it.
    auto const tenu = std::find_if(documents.begin(), documents.end(),
                                   [&](Document const &document) { return document->DonneChemin().Egal(actuel); });
    if (tenu != documents.end())
        identifiant = (*tenu)->DonneIdentifiant();
    else
        identifiant = DonneIdentifiantPourChemin(actuel);
    UniChemin const extension = voulu.DonneExtension();
    auto const chemin = [&](nbk::ChaineN const &nom) {
        return dossier.DonneChaineEnAjoutantComposantChemin(UniChemin(T(nom))).AjouteExtension(extension);
    };
    // An identifier that cannot be a file name gives way to a second UUID.
    UniChaine const texte = T(identifiant);
    // A slash would place the file in another folder, and "." or ".." would name a folder rather
    // than a file.
    bool const identifiantUtilisable = !texte.EstVide() && texte.Texte().find(u'/') == std::u16string::npos &&
                                       texte != UniChaine(u".") && texte != UniChaine(u"..");
    return {chemin(identifiantUtilisable ? identifiant : nbk::UUID::UUID1().Chaine()),
            chemin(nbk::UUID::UUID1().Chaine())};
}

UniChemin GestionnaireDocumentsPersonnels::DeplaceVersCheminDisponible(UniChemin const &actuel,
                                                                       UniChemin const &voulu) const
{
    if (!Existe(actuel))
        return {};
    int64_t longueurExtension = 0;
    for (UniChemin const &extension : DonneExtensionsAcceptees())
        longueurExtension = std::max<int64_t>(longueurExtension, static_cast<int64_t>(extension.Texte().size()));
    auto const sansExtension = static_cast<int64_t>(voulu.DonneChaineEnEnlevantExtension().Texte().size());
    constexpr int64_t kSeparateurExtension = 1;
    // The room left after the base path and the dot must hold the longest accepted extension. With
    // a longest extension of 4, a base of 254 characters leaves 259 - 254 - 1 = 4 and passes; 255
    // leaves 3, and the rename to voulu is not even tried.
    if (kLongueurMaxChemin - sansExtension - kSeparateurExtension >= longueurExtension &&
        RoutinesFichier::RenommeFichier(actuel, voulu))
        return voulu;
    // The fallbacks stay in the folder of voulu and the first rename that succeeds decides the
    // path returned. The caller must use that path, since it can differ from the one asked for.
    for (UniChemin const &rechange :
         DonneCheminsDeRechange(actuel, voulu.DonneChaineEnEnlevantDernierComposantChemin(), voulu))
        if (RoutinesFichier::RenommeFichier(actuel, rechange))
            return rechange;
    return {};
}

// ---- Removing ----

bool GestionnaireDocumentsPersonnels::SupprimeDocument(nbk::ChaineN const &identifiant, bool supprimeFichiers)
{
    bool resultat = false;
    Document const document = DonneDocument(identifiant);
    if (!document) {
        resultat = SupprimeDocumentInconnu(identifiant, supprimeFichiers);
    } else {
        // The cloud side is settled first, while the document still has its wrapper and metadata;
        // a document without them goes straight to the removal below.
        if (std::shared_ptr<DocumentPersonnelSynchronisay> const nuage = document->DonneDocumentNuvaris())
            if (std::shared_ptr<synchro::Metadonnees> const m = nuage->DonneMetadonnees()) {
                if (m->DonneGuid().EstVide()) {
                    // Never sent: nothing to delete on the service.
                    SupprimeDefinitivement(document, supprimeFichiers);
                } else if (m->EstPartageay() && !m->EstProprietaire()) {
                    // Someone else's shared document is only forgotten on this device: its archive
                    // and metadata go, and no deletion is marked for the service.
                    nuage->DetruisArchive();
                    nuage->OublieMetadonnees();
                } else if (EstSynchroActive()) {
                    // A document known to the service is marked here so that a later push can
                    // carry its deletion. With synchronisation off, the branch below drops the
                    // metadata instead.
                    MarqueDocumentDetruit(m->DonneGuid());
                } else {
                    nuage->OublieMetadonnees();
                }
            }
        // The local pointer keeps the document alive after it leaves the list, so its files can
        // still be dealt with on the next line.
        std::erase(documents, document);
        resultat = DetruisFichiersDocument(document, supprimeFichiers);
    }
    // The list is saved whatever the result, because the document has left memory even if the
    // removal of its files failed.
    SauvegardeListe();
    // The information entry goes only when the files were to be deleted and the removal succeeded;
    // a document withdrawn with its files kept also keeps its entry.
    if (resultat && supprimeFichiers)
        DonneInformationsDocuments().Retire(identifiant);
    return resultat;
}

// ---- The registry ----

namespace {

struct Registre {
    // The managers CreeGestionnairesDocuments made, by kind.
    std::array<std::unique_ptr<GestionnaireDocumentsPersonnels>, 4> possedes;
    // Managers a caller registered in place of the kind's own.
    std::array<GestionnaireDocumentsPersonnels *, 4> inscrits{};
    FabriqueGestionnaireDocuments fabriqueJeux;
};

// The registry is built at the first call, so it can be used from any point of the start-up
// without depending on the order of static initialisation.
Registre &LeRegistre()
{
    static Registre registre;
    return registre;
}

bool TypeValide(int type)
{
    // The range matches the four slots of both arrays. It must be tested before the cast to an
    // unsigned index, where -1 would become a huge value.
    return type >= 0 && type <= 3;
}

} // namespace

GestionnaireDocumentsPersonnels *DonneGestionnaireDocuments(int type)
{
    if (!TypeValide(type))
        return nullptr;
    Registre &registre = LeRegistre();
    auto const i = static_cast<std::size_t>(type);
    // A registered manager hides the owned one without destroying it; registering null makes the
    // owned one visible again.
    return registre.inscrits[i] != nullptr ? registre.inscrits[i] : registre.possedes[i].get();
}

std::vector<GestionnaireDocumentsPersonnels *> DonneGestionnairesDocuments()
{
    return {DonneGestionnaireDocuments(0), DonneGestionnaireDocuments(1), DonneGestionnaireDocuments(2),
            DonneGestionnaireDocuments(3)};
}

void InscrisGestionnaireDocuments(int type, GestionnaireDocumentsPersonnels *gestionnaire)
{
    // The registry keeps a bare pointer, so the owner must register null before destroying its
    // manager. A kind out of range is ignored without notice.
    if (TypeValide(type))
        LeRegistre().inscrits[static_cast<std::size_t>(type)] = gestionnaire;
}

void InscrisFabriqueGestionnaireJeuxDeReglages(FabriqueGestionnaireDocuments fabrique)
{
    // Only stored here: the maker is used at the next CreeGestionnairesDocuments, and a manager of
    // kind 3 already made is left as it is.
    LeRegistre().fabriqueJeux = std::move(fabrique);
}

void DemarreDocumentsPersonnels(ContextePerso *contexte)
{
    if (contexte == nullptr)
        return;
    libparlance::InitLibApresLectureDesPrefs(*contexte);
    CreeGestionnairesDocuments(contexte, false);
}

void CreeGestionnairesDocuments(ContextePerso *contexte, bool dossierNuvarisSeulement)
{
    Registre &registre = LeRegistre();
    // Each new manager is fully built before it takes its slot. During its constructor, a lookup
    // of the same kind therefore finds the registered manager, the previous owned one or null, not
    // the one being built.
    registre.possedes[2] = std::make_unique<GestionnaireDocDicoAlerte>(contexte, false);
    registre.possedes[1] = std::make_unique<GestionnaireDocDicoPerso>(contexte, dossierNuvarisSeulement);
    // The settings sets' manager comes from their documents, once registered.
    registre.possedes[3] = registre.fabriqueJeux ? registre.fabriqueJeux(contexte, dossierNuvarisSeulement) : nullptr;
    registre.possedes[0] = std::make_unique<GestionnaireDocumentsInvalides>(contexte);
}

void DetruisGestionnairesDocuments()
{
    // Rule lists, dictionaries, settings sets, then kind 0; each saves its
    // list as it goes. Each removed from
    // the registry before it goes, so that a document saving its list during
    // the destruction finds no manager half destroyed.
    for (int const type : {2, 1, 3, 0}) {
        // Only the owned slots are emptied. Managers registered by callers and the settings-sets
        // maker stay in the registry, so a later creation can use the same maker.
        std::unique_ptr<GestionnaireDocumentsPersonnels> gestionnaire =
            std::move(LeRegistre().possedes[static_cast<std::size_t>(type)]);
        gestionnaire.reset();
    }
}

