/*
 * Keeps the single document of silenced words in the folder that the settings call for, and serves
 * it to the synchronisation client as the manager of one kind. The constructor and the two
 * switching methods move the file between the personal folder and the account's folder; received
 * contents are merged into it, and contents that cannot be taken switch the kind off through
 * ArreteApresRefus. Extra cloud copies are followed apart, in copies, and are looked up before the
 * document. One manager exists for the application and a second one, without a file, for the
 * tests.
 */
#include "Quorvel/cloud-sync/AlertesMasquees.h"

#include <exception>

#include <QDir>
#include <QFileInfo>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/cloud-sync/DocumentAlertesMasquees.h"
#include "Quorvel/cloud-sync/Metadonnees.h"
#include "Quorvel/cloud-sync/SynchroNuvaris.h"
#include "libparlance/engine/ContextePerso.h"

namespace {

// The same name is used in both folders, so that a switch only changes the folder.
QString NomFichier() { return QStringLiteral("Alertes masquees.amq"); }

// The manager the application made.
std::unique_ptr<GestionnaireAlertesMasquees> &Unique()
{
    static std::unique_ptr<GestionnaireAlertesMasquees> gestionnaire;
    return gestionnaire;
}

// The manager of the tests' document, of no document of its own.
GestionnaireAlertesMasquees &PourEssais()
{
    // The null context makes the constructor return before it reads settings or touches a folder.
    static GestionnaireAlertesMasquees gestionnaire(nullptr);
    return gestionnaire;
}

// While true, DonneGestionnaireAlertesMasquees answers the tests' manager and the application's
// one stays hidden, not deleted.
bool gEssaiInstalle = false;

QString Dans(UniChemin const &dossier) { return QString(dossier) + QLatin1Char('/') + NomFichier(); }

} // namespace

IProxyProfil::~IProxyProfil() = default;

GestionnaireAlertesMasquees::GestionnaireAlertesMasquees(ContextePerso *contexte)
    : synchro::GestionnaireDocumentsSynchronisables(contexte)
{
    if (contexte == nullptr)
        return;
    bool const synchronise = EstSynchroAlertesMasqueesEnService();
    UniChemin const enVigueur = synchronise ? DonneDossierNuvarisCompte() : DonneDossierFichiersPersonnels();
    // The folder the file would be in under the opposite setting, where a stale copy may remain.
    UniChemin const autre = synchronise ? DonneDossierFichiersPersonnels() : DonneDossierNuvarisCompte();
    // Made before the merge and the document, which both work on a path inside it.
    QDir().mkpath(QString(enVigueur));
    // A copy left in the other folder (the setting changed while the program
    // did not run) joins the one in force; its words are never dropped.
    if (!RassembleAlertesMasquees(contexte->DonneProfil(), Dans(autre), Dans(enVigueur)))
        synchro::TraceSynchro(QStringLiteral("[Synchro] [GestionnaireAlertesMasquees] Copie de « %1 » laissée en place")
                                  .arg(Dans(autre)));
    document = std::make_unique<DocumentAlertesMasquees>(*contexte, UniChemin(Dans(enVigueur)));
}

// Defined here because the unique_ptr needs the complete DocumentAlertesMasquees to delete it.
GestionnaireAlertesMasquees::~GestionnaireAlertesMasquees() = default;

IProxyProfil *GestionnaireAlertesMasquees::DonneAlertesMasquees() const
{
    if (documentEssai != nullptr)
        return documentEssai;
    return document.get();
}

// Every path answers false, so the client's cycle asks for no general refresh on account of this
// kind.
bool GestionnaireAlertesMasquees::PrendsDocumentRecu(StructDonneesEtMetadonnees const &element)
{
    if (!document)
        return false;
    switch (copies.Trie(element.metadonnees, document->DonneMetadonnees().get())) {
    case synchro::CopiesEnTrop::eReception::Rien:
        return false;
    case synchro::CopiesEnTrop::eReception::PerdueAilleurs:
        // Its words are all here: the next push makes a copy of them again,
        // unless another live copy comes first.
        synchro::TraceSynchro(QStringLiteral("[Synchro] [GestionnaireAlertesMasquees::PrendsDocumentRecu()] Copie "
                                             "supprimée ailleurs : %1")
                                  .arg(QString(element.metadonnees.DonneGuid())));
        synchro::CopiesEnTrop::Oublie(*document->DonneMetadonnees());
        document->DetruisArchive();
        return false;
    case synchro::CopiesEnTrop::eReception::AutreCopie:
        PrendsAutreCopie(element);
        return false;
    case synchro::CopiesEnTrop::eReception::Document:
        break;
    }
    // The record is taken even when the element carries no contents: a change of the record alone
    // leaves the words untouched.
    document->PrendsMetadonnees(element.metadonnees);
    if (element.donnees) {
        std::optional<QByteArray> const contenu = synchro::DecodeContenu(*element.donnees);
        if (!contenu) {
            synchro::TraceSynchro(QStringLiteral(
                "[Synchro] [GestionnaireAlertesMasquees::PrendsDocumentRecu()] Contenu reçu illisible (Base64)"));
            ArreteApresRefus();
        } else {
            // The answer is not tested, because PrendsContenuDocument already switches the kind
            // off when it refuses the contents.
            PrendsContenuDocument(element.metadonnees.DonneGuid(), *contenu);
        }
    }
    return false;
}

// The contents are decoded and merged before the two records are compared: a refusal returns
// before the document adopts the other copy's identity.
void GestionnaireAlertesMasquees::PrendsAutreCopie(StructDonneesEtMetadonnees const &element)
{
    std::optional<QByteArray> contenu;
    if (element.donnees) {
        contenu = synchro::DecodeContenu(*element.donnees);
        if (!contenu) {
            synchro::TraceSynchro(QStringLiteral(
                "[Synchro] [GestionnaireAlertesMasquees::PrendsDocumentRecu()] Contenu reçu illisible (Base64)"));
            ArreteApresRefus();
            return;
        }
        if (!document->AjouteCopie(*contenu)) {
            ArreteApresRefus();
            return;
        }
    }
    synchro::Metadonnees &local = *document->DonneMetadonnees();
    // True when the received copy is the one to keep; the local record then takes over its
    // identity, and otherwise the received one is left to be deleted.
    bool const recueGardee = copies.Retiens(element.metadonnees, local);
    synchro::TraceSynchro(QStringLiteral("[Synchro] [GestionnaireAlertesMasquees::PrendsDocumentRecu()] Seconde copie "
                                         "%1 fusionnée ; copie gardée : %2")
                              .arg(QString(element.metadonnees.DonneGuid()),
                                   QString(recueGardee ? element.metadonnees.DonneGuid() : local.DonneGuid())));
    if (recueGardee) {
        synchro::CopiesEnTrop::Adopte(local, element.metadonnees);
        if (contenu && !document->MetsArchive(*contenu))
            synchro::TraceSynchro(QStringLiteral("[Synchro] Archive impossible à écrire: ") +
                                  QString(document->DonneCheminArchive()));
    } else {
        // The local copy stays and may have gained words from the other one: marked modified, it
        // is sent by the next push.
        local.MetsEstModifiay(true);
    }
}

// The pointers lead to the live records, so a caller on another thread must copy them, as the
// client does inside its blocks.
std::vector<std::shared_ptr<synchro::Metadonnees>> GestionnaireAlertesMasquees::DonneMetadonneesLocales() const
{
    if (!document || !document->DonneMetadonnees())
        return {};
    // The document first: the client prepares each record's push in order.
    std::vector<std::shared_ptr<synchro::Metadonnees>> records{document->DonneMetadonnees()};
    for (std::shared_ptr<synchro::Metadonnees> const &m : copies.DonneRecords())
        records.push_back(m);
    return records;
}

void GestionnaireAlertesMasquees::PrendsMetadonneesDocument(synchro::Metadonnees const &metadonnees)
{
    // The answer may concern an extra copy, for instance its deletion; only when copies does not
    // claim it does it belong to the document.
    if (copies.PrendsReponse(metadonnees))
        return;
    if (document)
        document->PrendsMetadonnees(metadonnees);
}

// The identifier is ignored, since this kind has one document.
bool GestionnaireAlertesMasquees::PrendsContenuDocument(UniChaine const &, QByteArray const &contenu)
{
    if (!document)
        return false;
    if (document->PrendsDonnees(contenu))
        return true;
    ArreteApresRefus();
    return false;
}

// The setting goes off before the file moves back, so that nothing that reads the setting
// meanwhile takes the kind for active.
void GestionnaireAlertesMasquees::ArreteApresRefus()
{
    synchro::TraceSynchro(QStringLiteral("[Synchro] [GestionnaireAlertesMasquees::PrendsContenuDocument()] Contenu "
                                         "refusé : synchronisation des alertes masquées désactivée"));
    if (Appli *appli = Appli::Instance())
        appli->DesactivePreferencesSynchro(kTypeNuvaris);
    DesactiveSynchronisation();
}

QByteArray GestionnaireAlertesMasquees::DonneContenuDocument(UniChaine const &) const
{
    return document ? document->DonneDonnees() : QByteArray();
}

void GestionnaireAlertesMasquees::PreparePush()
{
    if (document)
        document->PreparePush();
}

// Called by the client when a push is given up, where AppliqueMisesAJour is called when it is
// answered.
void GestionnaireAlertesMasquees::NoteModificationsEnAttente()
{
    if (document)
        document->NoteModificationsEnAttente();
}

void GestionnaireAlertesMasquees::AppliqueMisesAJour()
{
    if (document)
        document->TerminePush();
}

bool GestionnaireAlertesMasquees::EstSynchroActive() const { return document && EstSynchroAlertesMasqueesEnService(); }

// Serves both states of the setting: when the kind is not in service, it brings the file back to
// the personal folder and forgets the record.
void GestionnaireAlertesMasquees::ActiveSynchronisation()
{
    MetsErreur(std::nullopt);
    // The deletions a quit left unsent come back; every later change is kept.
    copies.Charge(EstSynchroActive() ? UniChemin(QString(DonneDossierNuvarisCompte()) + QLatin1Char('/') +
                                                 synchro::CopiesEnTrop::NomFichier(16))
                                     : UniChemin());
    if (!document)
        return;
    // Caught here because the client calls its managers in a loop: an exception from this one
    // would keep the others from being switched.
    try {
        if (EstSynchroActive()) {
            // The record is attached only once the file is in the account's folder; a failed move
            // leaves the document without that step.
            if (document->DeplaceDans(DonneDossierNuvarisCompte()))
                document->AttacheMetadonnees();
            else
                synchro::TraceSynchro(QStringLiteral(
                    "[Synchro] [GestionnaireAlertesMasquees::PrepareSynchro()] Échec de préparation de la synchro"));
        } else {
            document->DeplaceDans(DonneDossierFichiersPersonnels());
            document->OublieMetadonnees();
        }
    } catch (...) {
        synchro::TraceSynchro(
            QStringLiteral("[Synchro] [GestionnaireAlertesMasquees::PrepareSynchro()] Échec de préparation de la synchro"));
    }
    SignaleChangement();
}

void GestionnaireAlertesMasquees::DesactiveSynchronisation()
{
    // Emptied even when there is no document.
    copies.Vide();
    if (!document)
        return;
    try {
        if (!document->DeplaceDans(DonneDossierFichiersPersonnels()))
            synchro::TraceSynchro(QStringLiteral(
                "[Synchro] [GestionnaireAlertesMasquees::ArreteSynchro()] Échec de fermeture de la synchro"));
        // Done even when the move failed, so that the document is detached from the cloud in both
        // cases.
        document->OublieMetadonnees();
    } catch (...) {
        synchro::TraceSynchro(
            QStringLiteral("[Synchro] [GestionnaireAlertesMasquees::ArreteSynchro()] Échec de fermeture de la synchro"));
    }
    SignaleChangement();
}

// Answers a file name and not a folder: the kind is made of that one file.
UniChemin GestionnaireAlertesMasquees::DonneSousDossier() const { return UniChemin(NomFichier()); }

synchro::DocumentNuvaris *GestionnaireAlertesMasquees::TrouveDocumentNuvaris(UniChaine const &guid)
{
    if (synchro::DocumentNuvaris *copie = copies.Trouve(guid))
        return copie;
    // An identifier unknown to copies leads to the document itself, or to null when there is none.
    return document.get();
}

// Creates nothing, despite its name: the kind cannot have a second document.
synchro::DocumentNuvaris *GestionnaireAlertesMasquees::TrouveOuCreeDocumentNuvaris(synchro::Metadonnees const &metadonnees)
{
    return TrouveDocumentNuvaris(metadonnees.DonneGuid());
}

void GestionnaireAlertesMasquees::SignaleChangement() const
{
    if (Appli *appli = Appli::Instance())
        appli->MetsAJourFenDicoPersoSiOuverte(kTypeNuvaris);
}

GestionnaireAlertesMasquees *CreeGestionnaireAlertesMasquees(ContextePerso *contexte)
{
    // The old manager is destroyed before the new one opens the same file; pointers obtained
    // earlier are dead from here on.
    Unique().reset();
    if (contexte != nullptr)
        Unique() = std::make_unique<GestionnaireAlertesMasquees>(contexte);
    return Unique().get();
}

GestionnaireAlertesMasquees *DonneGestionnaireAlertesMasquees()
{
    if (gEssaiInstalle)
        return &PourEssais();
    return Unique().get();
}

void MetsAlertesMasqueesPourEssais(IProxyProfil *document)
{
    // The document is not owned and must outlive its installation; null also gives the
    // application's manager back.
    PourEssais().documentEssai = document;
    gEssaiInstalle = document != nullptr;
}
