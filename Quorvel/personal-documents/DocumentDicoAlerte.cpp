/*
 * Keeps a document in step with the engine's list of alert rules, which it shares through liste
 * instead of copying. Moving or reloading drops the list from the engine and takes whatever
 * AjouteDico returns, so liste can be null afterwards and the methods test it. Rules leave as
 * entries built by EntreePourRegle and come back through EnregistreMot or EnregistreMots, which
 * end in EcritOuDiffere. Code that reaches Alertes() needs a context, since it is dereferenced
 * there.
 */
#include "Quorvel/personal-documents/DocumentDicoAlerte.h"

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/personal-documents/DocumentsSynchronisays.h"
#include "Quorvel/personal-documents/MotModifiableDicoAlerte.h"
#include "Quorvel/personal-documents/TextesDocuments.h"
#include "Quorvel/personal-documents/UsineMotsModifiables.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/platform/RoutinesFichiers.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/personal/AlertePerso.h"
#include "libparlance/personal/AlertesPerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/personal/ResultatImportationDicoPerso.h"
#include "libparlance/personal/StOperationEnBlocSurMotsAbs.h"
#include "libparlance/types/InterfaceRovavo.h"

namespace {

// Rule number that stands for no rule: an empty unique identifier is turned into it, and the
// lookups answer null for it.
constexpr unsigned int kSansRegle = 1;

// The record through which the engine opens a rule list at that path.
DicoPrefUtilisateur RecordListe(ContextePerso const &contexte, UniChemin const &chemin)
{
    DicoPrefUtilisateur record(contexte, chemin);
    record.estListeAlertes = true;
    record.estDicoPerso = false;
    return record;
}

} // namespace

DocumentDicoAlerte::DocumentDicoAlerte(ContextePerso *contexte, nbk::ChaineN const &identifiant)
    : DocumentPersonnelMots(contexte)
{
    if (contexte != nullptr)
        for (std::shared_ptr<DicoAlertesPerso> const &dico : Alertes().DonneDicos())
            if (dico && dico->DonneIdentifiant() == identifiant) {
                liste = dico;
                break;
            }
    // The path comes from the engine's list. An unknown identifier leaves it empty, and
    // DeplaceVers then refuses to move.
    MetsChemin(liste ? liste->DonneChemin() : UniChemin());
}

DocumentDicoAlerte::~DocumentDicoAlerte() = default;

AlertesPerso &DocumentDicoAlerte::Alertes() const
{
    return contexte->DonneAlertesPerso();
}

// Renames the file, then has the engine open it at its new place. Refusals before the rename
// return false and leave erreur untouched; only a refusal by the engine fills it.
bool DocumentDicoAlerte::DeplaceVers(UniChemin const &cible, UniChaine *erreur)
{
    UniChemin const ancien = chemin;
    if (ancien.EstVide() || !RoutinesFichier::FichierExiste(ancien) || ancien.Egal(cible))
        return false;
    // Read while the old list is still there, because the list added later has to be given this
    // state again.
    bool const actif = EstActif();
    bool const cibleExistait = RoutinesFichier::FichierExiste(cible);
    bool const cibleEcrivable = PeutEcrire(cible);
    UniChemin const dossierCible = cible.DonneChaineEnEnlevantDernierComposantChemin();
    // Detects a target with an extension but no name: "d/.aprs" without its extension is "d/",
    // which equals the folder plus a separator. With no folder the comparison is with an empty
    // string.
    bool const nomVide = cible.DonneChaineEnEnlevantExtension().Egal(
        dossierCible.EstVide() ? UniChaine(dossierCible) : dossierCible + UniChemin::DonneUniChaineSeparationChemin());
    // The rename stands last, so it runs only once the other tests have passed. An existing target
    // is refused, never overwritten.
    if (!cibleEcrivable || nomVide || cibleExistait || !RoutinesFichier::RenommeFichier(ancien, cible))
        return false;

    // The name is read before the list is dropped and replaced, and avant keeps the old list alive
    // because its identifier is needed if the move has to be undone.
    UniChaine const nom = DonneNom();
    std::shared_ptr<DicoAlertesPerso> const avant = liste;
    if (liste)
        Alertes().SupprimeDico(liste);
    DicoPrefUtilisateur record = RecordListe(*contexte, cible);
    record.nom = nom;
    UniChaine message;
    liste = Alertes().AjouteDico(record, message, true, true);
    if (liste) {
        liste->MetsEstActif(Alertes(), actif);
        return true;
    }
    // The engine refused the file where it now lies: it goes back, and the
    // list is added again at its old place, so the user keeps a list that the
    // engine and the document agree on.
    if (erreur)
        *erreur = message;
    RoutinesFichier::RenommeFichier(cible, ancien);
    DicoPrefUtilisateur retour = RecordListe(*contexte, ancien);
    retour.nom = nom;
    // Going back, the record also carries the old identifier, so the list can return under the one
    // it had before the move.
    if (avant)
        retour.identifiant = avant->DonneIdentifiant();
    UniChaine ignore;
    // This message is ignored: the caller already holds the reason for the first refusal.
    liste = Alertes().AjouteDico(retour, ignore, true, false);
    if (liste)
        liste->MetsEstActif(Alertes(), actif);
    // Still a failure when the old list is back, since the file did not move.
    return false;
}

void DocumentDicoAlerte::InitialiseSynchronisation(std::shared_ptr<DocumentPersonnel> const &soi)
{
    // The previous wrapper goes in both cases: a document moved out of the
    // cloud folder keeps none, one moved in gets a new one for its new file.
    documentNuvaris.reset();
    // The wrapper is built on the shared pointer that owns this document, so a null pointer or one
    // to another document creates none.
    if (soi.get() == this && EstDansDossierNuvaris())
        documentNuvaris = std::make_shared<DicoAlerteSynchronisay>(soi);
}

nbk::ChaineN DocumentDicoAlerte::DonneIdentifiant() const
{
    return liste ? liste->DonneIdentifiant() : nbk::kChaineNNulle;
}

UniChaine DocumentDicoAlerte::DonneNom() const
{
    return liste ? liste->DonneNom() : UniChaine();
}

DicoPrefUtilisateur DocumentDicoAlerte::DonnePreferences() const
{
    // EstActif() is passed, not the engine's own flag, so a list that cannot be switched off is
    // described as active.
    return DicoPrefUtilisateur(*contexte, chemin, DonneIdentifiant(), origine == kOrigineReseau, EstActif(), true);
}

bool DocumentDicoAlerte::EstEnLectureSeule() const
{
    // Without a list, or with a file that cannot be written, the answer is read-only whatever the
    // engine's flag says.
    if (!liste || !PeutEcrire(chemin))
        return true;
    return liste->DonneEstLectureSeule();
}

bool DocumentDicoAlerte::Exporte(UniChemin const &cible, UniChaine &message, UniChaine *detail)
{
    // Set before the outcome is known, so message is filled on success too; only the returned
    // value tells whether the export worked.
    message = UniChaine(TraduisPourApplication(textes_documents::kErreurExportListe));
    if (!liste)
        return false;
    UniChaine texte;
    bool const reussi = liste->FaisExportationDansFichier(cible, texte);
    if (detail)
        *detail = texte;
    return reussi;
}

void DocumentDicoAlerte::MetsLectureSeule(bool lectureSeule)
{
    if (!liste)
        return;
    // A file that cannot be written stays read-only.
    if (lectureSeule || PeutEcrire(chemin))
        liste->MetsEstLectureSeule(lectureSeule);
}

// Renames the list in the engine, then the file, except for a personal document in the cloud
// folder: there the file keeps its name and the document is marked as modified.
bool DocumentDicoAlerte::Renomme(UniChaine const &nom, UniChaine *)
{
    if (nom.EstVide() || !liste || !RoutinesFichier::FichierExiste(chemin))
        return false;
    if (nom != DonneNom())
        liste->MetsNom(nom);
    if (estPersonnel && EstDansDossierNuvaris()) {
        MarqueModifiay();
        SauvegardeListeGestionnaire();
        return true;
    }
    UniChaine local;
    bool const reussi = RenommeFichier(nom, &local);
    // Saved even when the file could not be renamed, because the list already has its new name.
    SauvegardeListeGestionnaire();
    return reussi;
}

void DocumentDicoAlerte::Recharge()
{
    // Dropped before being added again, so the engine does not hold two lists for one path. If it
    // then refuses the file, liste stays null.
    if (liste)
        Alertes().SupprimeDico(liste);
    liste.reset();
    UniChaine erreur;
    liste = Alertes().AjouteDico(RecordListe(*contexte, chemin), erreur, true, false);
}

DocumentPersonnel &DocumentDicoAlerte::Copie(DocumentPersonnel const &autre)
{
    DocumentPersonnel::Copie(autre);
    // Both documents then share one engine list, so a rule changed through one shows in the other.
    // A document of another kind leaves the current list in place.
    if (auto const *liste2 = dynamic_cast<DocumentDicoAlerte const *>(&autre))
        liste = liste2->liste;
    return *this;
}

std::vector<InfoDicoReseau> DocumentDicoAlerte::DonneDocumentsReseau() const
{
    return contexte ? contexte->DonnePrefsPrivees().DonneDicosAlerteReseau() : std::vector<InfoDicoReseau>();
}

std::vector<DAlerteInfo> DocumentDicoAlerte::DonneMessagesBlocage() const
{
    return MessagesBlocage(textes_documents::kRegleNonModifiable, textes_documents::kListeLectureSeule,
                           textes_documents::kListeDesactivee, textes_documents::kRegleIgnoree);
}

std::unique_ptr<MotModifiable> DocumentDicoAlerte::DonneMotModifiableParIdUnique(nbk::ChaineN const &idUnique) const
{
    unsigned int const numero = idUnique.EstVide() ? kSansRegle : AlertePerso::DonneIdEntier(idUnique);
    return DonneMotModifiable(numero);
}

// Builds the entry of the rule with that number. The rule is looked for in dans but the entry is
// created from identDico, so both must mean the same list.
std::unique_ptr<MotModifiableDicoAlerte>
DocumentDicoAlerte::EntreePourRegle(std::shared_ptr<DicoAlertesPerso> const &dans, nbk::ChaineN const &identDico,
                                    unsigned int numero) const
{
    if (numero == kSansRegle || !dans)
        return nullptr;
    DicoAlertesPerso::ListeAlertes const regles = dans->DonneAlertes();
    for (std::shared_ptr<AlertePerso> const &regle : regles) {
        if (!regle || regle->DonneIdEntier() != numero)
            continue;
        std::unique_ptr<InterfaceRovavo_MotResultat> const declencheur =
            regle->DonneMotDeclencheur(Alertes().PreteRovavo());
        // The entry takes its language from the rule's trigger word, or 0 when there is none.
        auto const langue = declencheur ? static_cast<eLangue>(declencheur->DonneLangue()) : static_cast<eLangue>(0);
        std::unique_ptr<MotModifiable> mot =
            CreeMotModifiablePourMot(contexte, Alertes().PreteRovavo(), kTypeDicoAlerte, identDico, numero, langue);
        if (auto *regleModifiable = dynamic_cast<MotModifiableDicoAlerte *>(mot.get())) {
            // Ownership is given up only after the cast has succeeded; otherwise mot deletes the
            // entry and the answer is null.
            mot.release();
            return std::unique_ptr<MotModifiableDicoAlerte>(regleModifiable);
        }
        return nullptr;
    }
    return nullptr;
}

std::unique_ptr<MotModifiableDicoAlerte> DocumentDicoAlerte::DonneMotModifiableDicoAlerte(unsigned int numero) const
{
    return EntreePourRegle(liste, DonneIdentifiant(), numero);
}

std::unique_ptr<MotModifiable> DocumentDicoAlerte::DonneMotModifiable(unsigned int numero) const
{
    return DonneMotModifiableDicoAlerte(numero);
}

// Unlike DonneMotModifiable, this does not look the rule up in the list, and it takes the language
// from the caller.
std::unique_ptr<MotModifiable> DocumentDicoAlerte::CreeMotModifiable(unsigned int numero, unsigned int langue) const
{
    if (numero == kSansRegle)
        return nullptr;
    return CreeMotModifiablePourMot(contexte, Alertes().PreteRovavo(), kTypeDicoAlerte, DonneIdentifiant(), numero,
                                    static_cast<eLangue>(langue));
}

DocumentPersonnelMots::MotsModifiables DocumentDicoAlerte::DonneMotsModifiables(nbk::FileOperations *) const
{
    MotsModifiables mots;
    if (!liste)
        return mots;
    // A snapshot: building an entry may reach the engine, which may change
    // the list's vector.
    DicoAlertesPerso::ListeAlertes const regles = liste->DonneAlertes();
    // Rules without an entry are left out, so the result can be shorter than DonneNombreDeMots
    // says: 5 rules with one null pointer give 4 entries at most.
    for (std::shared_ptr<AlertePerso> const &regle : regles)
        if (regle)
            if (std::unique_ptr<MotModifiable> mot = DonneMotModifiable(regle->DonneIdEntier()))
                mots.push_back(std::move(mot));
    return mots;
}

int64_t DocumentDicoAlerte::DonneNombreDeMots() const
{
    return liste ? static_cast<int64_t>(liste->DonneAlertes().size()) : 0;
}

// Copies a rule into the list named by cible, which may be another one than this document's. An
// unknown rule or target gives null before anything is added.
std::unique_ptr<MotModifiable> DocumentDicoAlerte::DupliqueMot(unsigned int numero, nbk::ChaineN const &cible,
                                                               UniChaine *)
{
    std::unique_ptr<MotModifiableDicoAlerte> const mot = DonneMotModifiableDicoAlerte(numero);
    if (!mot || !liste)
        return nullptr;
    DicoAlertesPerso::ListeAlertes const regles = liste->DonneAlertes();
    for (std::shared_ptr<AlertePerso> const &regle : regles) {
        if (!regle || regle->DonneIdUnique() != mot->DonneIdUnique())
            continue;
        std::shared_ptr<AlertePerso> const clone = regle->Clone();
        if (!clone)
            return nullptr;
        std::shared_ptr<DicoAlertesPerso> const listeCible = Alertes().DonneDico(cible);
        if (!listeCible)
            return nullptr;
        Alertes().AjouteAlerteDansDico(clone, listeCible);
        // The entry returned belongs to the target list, where it is looked up by the clone's
        // number.
        return EntreePourRegle(listeCible, cible, AlertePerso::DonneIdEntier(clone->DonneIdUnique()));
    }
    return nullptr;
}

bool DocumentDicoAlerte::EnregistreMot(MotModifiable &mot, UniChaine *)
{
    auto *regle = dynamic_cast<MotModifiableDicoAlerte *>(&mot);
    if (regle == nullptr || !liste)
        return false;
    // An entry that was not stored triggers no write.
    return regle->Enregistre(liste) && EcritOuDiffere();
}

bool DocumentDicoAlerte::EnregistreMots(std::vector<MotModifiable *> const &mots)
{
    if (!liste)
        return false;
    bool reussi = true;
    for (MotModifiable *mot : mots) {
        auto *regle = dynamic_cast<MotModifiableDicoAlerte *>(mot);
        // reussi is tested last, so one failure does not keep later entries from being stored. If
        // the second of three fails, the third is still stored, but the answer is false and the
        // write is not started.
        reussi = regle != nullptr && regle->Enregistre(liste) && reussi;
    }
    return reussi && EcritOuDiffere();
}

// Needs a list: both callers test liste before coming here.
bool DocumentDicoAlerte::EcritOuDiffere() const
{
    // Inside a batch the list holds its write back until the batch ends: the
    // rules are stored, and only a list that can never be written (its reading
    // failed) makes the store fail.
    if (liste->EstOperationEnBloc())
        return liste->EstInitialisay();
    return liste->EcrisLeDico();
}

bool DocumentDicoAlerte::EstActif() const
{
    // A document that cannot be switched off counts as active even without a list.
    if (!estDesactivable)
        return true;
    return liste && liste->EstActif();
}

ResultatImportationDicoPerso DocumentDicoAlerte::Importe(UniChemin const &fichier)
{
    if (!liste)
        return {};
    // Only the library's own exceptions become an empty result; others reach the caller.
    try {
        return liste->FaisImportationDepuisFichier(fichier);
    } catch (nbk::exceptions::Exception const &) {
        // A file that exists but cannot be opened imports nothing.
        return {};
    }
}

std::unique_ptr<StOperationEnBlocSurMotsAbs> DocumentDicoAlerte::DonneStOperationEnBlocSurMots()
{
    return Alertes().DonneStOperationEnBlocSurMots(DonneIdentifiant());
}

void DocumentDicoAlerte::MetsActif(bool actif)
{
    if (liste)
        liste->MetsEstActif(Alertes(), actif);
    // Saved even without an engine list, when there was no state to change.
    SauvegardeListeGestionnaire();
}

std::unique_ptr<MotModifiable> DocumentDicoAlerte::NouveauMot(unsigned int masqueLangue, UniChaine const &texte)
{
    // The leading :: is needed: the member of the same name hides the free function inside this
    // class.
    return ::CreeMotModifiable(contexte, Alertes().PreteRovavo(), kTypeDicoAlerte, DonneIdentifiant(), texte,
                             masqueLangue);
}

DocumentPersonnelMots::MotsModifiables DocumentDicoAlerte::NouveauxMots(nbk::ListeC<rdico::MotPourAjoutDuCorrecteur> &&mots)
{
    // Words from the corrector do not become rules: the batch is emptied and no entry is returned.
    mots.Vide();
    return {};
}

void DocumentDicoAlerte::Reconstruis(UniChaine *rapport)
{
    if (!liste)
        return;
    UniChaine texte;
    liste->ReconstruireDico(texte);
    if (rapport)
        *rapport = texte;
}

bool DocumentDicoAlerte::SupprimeMot(unsigned int numero, UniChaine *)
{
    // The number is turned into the unique identifier the engine deletes by; a number no rule has
    // stops here with false.
    std::unique_ptr<MotModifiableDicoAlerte> const mot = DonneMotModifiableDicoAlerte(numero);
    if (!mot)
        return false;
    return Alertes().SupprimeAlerteDansDico(mot->DonneIdUnique(), DonneIdentifiant());
}

DicoAlertesPerso::ListeAlertes const *DocumentDicoAlerte::DonneRegles() const
{
    // Points at the engine's own container, not a copy, so it is valid only while the list lives
    // and shows later changes.
    return liste ? &liste->DonneAlertes() : nullptr;
}

// Succeeds without a list too. The path is kept, so Recharge can still ask the engine for the list
// again.
bool DocumentDicoAlerte::RetireDuMoteur()
{
    if (liste)
        Alertes().SupprimeDico(liste);
    liste.reset();
    return true;
}
