/*
 * Manages text notes, one .txt file each, as documents that the cloud synchronisation can send,
 * receive, merge and delete. While it is off, notes are just files in the personal folder;
 * ActiveSynchronisation moves to the account's Notes folder and fills the list of notes with their
 * metadata, which DesactiveSynchronisation empties again. Local writes and deletions change the
 * file and mark the metadata. Received documents go through PrendsDocumentRecu, which finds the
 * note, checks deletion and version, then lets the note take the content. A test can make a chosen
 * operation throw or slow down reception.
 */
#include "Quorvel/tests/soutien/GestionnaireNotesEssai.h"

#include <chrono>
#include <stdexcept>
#include <thread>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "Quorvel/cloud-sync/Metadonnees.h"
#include "Quorvel/cloud-sync/SynchroNuvaris.h"

namespace soutien_quorvel {

namespace {

QString Fichier(QString const &dossier, QString const &nom) { return dossier + QLatin1Char('/') + nom + QStringLiteral(".txt"); }

QStringList Lignes(QString const &texte)
{
    // A final newline ends the last line instead of starting another: "a\nb\n" gives a and b. Only
    // one empty entry is dropped, so "a\n\n" keeps an empty line.
    QStringList lignes = texte.split(QLatin1Char('\n'));
    if (!lignes.isEmpty() && lignes.last().isEmpty())
        lignes.removeLast();
    return lignes;
}

} // namespace

// A note that someone still shares after it left the manager's list goes on counting here.
std::atomic<int> NoteEssai::vivantes{0};

NoteEssai::NoteEssai(UniChemin const &chemin_, UniChaine const &nom_)
    : synchro::DocumentNuvaris(chemin_, nom_, GestionnaireNotesEssai::kType)
{
    ++vivantes;
}

NoteEssai::~NoteEssai() { --vivantes; }

bool NoteEssai::PrendsDonnees(QByteArray const &donnees)
{
    // Stateless makes a sequence cut off at the end an error instead of keeping it for a next
    // call. The decoder works lazily, so the text must be stored in a QString before hasError
    // means anything.
    QStringDecoder decodeur(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString const recu = decodeur(donnees);
    if (decodeur.hasError())
        return false;
    QByteArray resultat = donnees;
    // Unsent local changes are merged, not overwritten: local lines keep their order and received
    // lines not yet present follow. Local a, b with received b, c gives a, b, c. Without such
    // changes the received bytes are written as they are.
    if (metadonnees && metadonnees->EstModifiay() && QFileInfo::exists(QString(chemin))) {
        QStringList lignes = Lignes(QString::fromUtf8(LisFichier()));
        for (QString const &l : Lignes(recu))
            if (!lignes.contains(l))
                lignes.append(l);
        resultat = (lignes.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
    }
    if (!synchro::EcrisFichierSur(chemin, resultat))
        return false;
    // The archive takes the received bytes, not the merged ones, and only once the file is
    // written.
    MetsArchive(donnees);
    return true;
}

GestionnaireNotesEssai::GestionnaireNotesEssai(QString dossierPersonnel_) : dossierPersonnel(std::move(dossierPersonnel_))
{
    QDir().mkpath(dossierPersonnel);
}

GestionnaireNotesEssai::~GestionnaireNotesEssai() = default;

void GestionnaireNotesEssai::PeutLancer(QString const &operation)
{
    if (aLancer == operation) {
        // Cleared before the throw, so the failure happens once and the next call goes through.
        aLancer.clear();
        throw std::runtime_error(("échec voulu de " + operation).toStdString());
    }
}

QString GestionnaireNotesEssai::Dossier() const
{
    // The answer changes with actif, so the flag must be right before a path is built.
    return actif ? QString(DonneDossierBase()) + QStringLiteral("/Notes") : dossierPersonnel;
}

UniChemin GestionnaireNotesEssai::DonneDossierBase() const { return DonneDossierNuvarisCompte(); }

// The pointer is borrowed: it is good only while the list or another shared_ptr holds the note.
NoteEssai *GestionnaireNotesEssai::Note(QString const &nom) const
{
    for (std::shared_ptr<NoteEssai> const &n : notes)
        if (QString(n->DonneNom()) == nom)
            return n.get();
    return nullptr;
}

// The caller shares ownership here, so the note outlives its removal from the list.
std::shared_ptr<NoteEssai> GestionnaireNotesEssai::NotePartagee(QString const &nom) const
{
    for (std::shared_ptr<NoteEssai> const &n : notes)
        if (QString(n->DonneNom()) == nom)
            return n;
    return nullptr;
}

void GestionnaireNotesEssai::Ecris(QString const &nom, QString const &contenu)
{
    // The name becomes part of a path, so a refused name writes nothing.
    if (!synchro::NomDocumentNuvarisSur(UniChaine(nom)))
        return;
    QDir().mkpath(Dossier());
    QString const chemin = Fichier(Dossier(), nom);
    synchro::EcrisFichierSur(UniChemin(chemin), contenu.toUtf8());
    if (!actif)
        return;
    NoteEssai *note = Note(nom);
    if (note == nullptr) {
        notes.push_back(std::make_shared<NoteEssai>(UniChemin(chemin), UniChaine(nom)));
        note = notes.back().get();
        note->AttacheMetadonnees();
    }
    // Writing a note again after its deletion revives the same entry with its metadata.
    note->DonneMetadonnees()->MetsEstSupprimay(false);
    note->DonneMetadonnees()->MetsEstModifiay(true);
}

void GestionnaireNotesEssai::Supprime(QString const &nom)
{
    QFile::remove(Fichier(Dossier(), nom));
    if (NoteEssai *note = Note(nom)) {
        note->DetruisArchive();
        // The deletion takes the place of an unsent change. A note with a guid stays listed
        // without its file until, for instance, PrendsMetadonneesDocument retires it.
        note->DonneMetadonnees()->MetsEstModifiay(false);
        note->DonneMetadonnees()->MetsEstSupprimay(true);
        // A note never sent has nothing to delete in the cloud.
        if (note->DonneMetadonnees()->DonneGuid().EstVide())
            Retire(note);
    }
}

std::map<QString, QString> GestionnaireNotesEssai::Contenus() const
{
    // Read from the folder, not from the list, so it works with synchronisation on or off. Only
    // the last suffix is cut: a.b.txt is the note a.b.
    std::map<QString, QString> contenus;
    QDir const dossier(Dossier());
    for (QFileInfo const &f : dossier.entryInfoList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
        QFile fichier(f.filePath());
        if (fichier.open(QIODevice::ReadOnly))
            contenus[f.completeBaseName()] = QString::fromUtf8(fichier.readAll());
    }
    return contenus;
}

void GestionnaireNotesEssai::Retire(NoteEssai *note)
{
    note->OublieMetadonnees();
    for (auto i = notes.begin(); i != notes.end(); ++i)
        if (i->get() == note) {
            // This may destroy the note, so callers must not use their pointer after Retire. It
            // also invalidates i, hence the immediate return.
            notes.erase(i);
            return;
        }
}

NoteEssai *GestionnaireNotesEssai::ParGuidOuNom(synchro::Metadonnees const &m) const
{
    // A full pass by guid comes before names, so a renamed note is found even if another one bears
    // the received name. The name then matches only notes without a guid, since one with a
    // different guid is another document.
    for (std::shared_ptr<NoteEssai> const &n : notes) {
        std::shared_ptr<synchro::Metadonnees> const &local = n->DonneMetadonnees();
        if (local && !m.DonneGuid().EstVide() && local->DonneGuid() == m.DonneGuid())
            return n.get();
    }
    for (std::shared_ptr<NoteEssai> const &n : notes)
        if (n->DonneNom() == m.DonneNom() &&
            (!n->DonneMetadonnees() || n->DonneMetadonnees()->DonneGuid().EstVide()))
            return n.get();
    return nullptr;
}

bool GestionnaireNotesEssai::PrendsDocumentRecu(StructDonneesEtMetadonnees const &element)
{
    PeutLancer(QStringLiteral("PrendsDocumentRecu"));
    if (lenteurPrise > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(lenteurPrise));
    synchro::Metadonnees const &m = element.metadonnees;
    NoteEssai *note = dynamic_cast<NoteEssai *>(TrouveDocumentNuvaris(m.DonneGuid()));
    // Another document of that name, here before: this kind keeps the local
    // one and leaves the received one aside.
    if (note == nullptr && Note(QString(m.DonneNom())) != nullptr) {
        synchro::TraceSynchro(QStringLiteral("[Synchro] Nom déjà pris: ") + QString(m.DonneNom()));
        return false;
    }
    if (m.EstSupprimay()) {
        if (note == nullptr)
            return false;
        // A deletion is applied without comparing versions. The path is read before Retire, which
        // may destroy the note.
        QFile::remove(QString(note->DonneChemin()));
        note->DetruisArchive();
        Retire(note);
        return true;
    }
    // Only a higher version goes on: with 5 held, 4 and 5 are refused and 6 is taken, so receiving
    // the same document twice changes nothing.
    if (note != nullptr && note->DonneMetadonnees() && !note->DonneMetadonnees()->DonneGuid().EstVide() &&
        m.DonneVersion() <= note->DonneMetadonnees()->DonneVersion())
        return false;
    if (!element.donnees)
        return false;
    std::optional<QByteArray> const contenu = synchro::DecodeContenu(*element.donnees);
    // Empty content is refused like undecodable content, before a file or the list is touched.
    if (!contenu || contenu->isEmpty()) {
        synchro::TraceSynchro(QStringLiteral("[Synchro] Contenu reçu illisible: ") + QString(m.DonneNom()));
        return false;
    }
    bool nouvelle = false;
    if (note == nullptr) {
        if (!synchro::NomDocumentNuvarisSur(m.DonneNom()))
            return false;
        QDir().mkpath(Dossier());
        notes.push_back(std::make_shared<NoteEssai>(UniChemin(Fichier(Dossier(), m.DonneNom())), m.DonneNom()));
        note = notes.back().get();
        note->AttacheMetadonnees();
        // A received note is not a local change.
        note->DonneMetadonnees()->MetsEstModifiay(false);
        nouvelle = true;
    }
    // A new note has its change mark cleared above, so it takes the content without merging. On
    // failure only an entry added by this call is taken out again.
    if (!note->PrendsDonnees(*contenu)) {
        if (nouvelle)
            Retire(note);
        return false;
    }
    // Metadata comes after the content: if the write fails, the held version is unchanged and the
    // same document can be received again.
    note->PrendsMetadonnees(m);
    return true;
}

std::vector<std::shared_ptr<synchro::Metadonnees>> GestionnaireNotesEssai::DonneMetadonneesLocales() const
{
    std::vector<std::shared_ptr<synchro::Metadonnees>> liste;
    // Notes marked as deleted are listed too, and the caller shares the metadata objects rather
    // than getting copies.
    for (std::shared_ptr<NoteEssai> const &n : notes)
        if (n->DonneMetadonnees())
            liste.push_back(n->DonneMetadonnees());
    return liste;
}

void GestionnaireNotesEssai::PrendsMetadonneesDocument(synchro::Metadonnees const &metadonnees)
{
    PeutLancer(QStringLiteral("PrendsMetadonneesDocument"));
    NoteEssai *note = ParGuidOuNom(metadonnees);
    if (note == nullptr)
        return;
    // A note marked as deleted has nothing left to update, so its entry goes.
    if (note->DonneMetadonnees() && note->DonneMetadonnees()->EstSupprimay()) {
        Retire(note);
        return;
    }
    note->PrendsMetadonnees(metadonnees);
}

void GestionnaireNotesEssai::PreparePush()
{
    for (std::shared_ptr<NoteEssai> const &n : notes)
        n->PreparePush();
}

void GestionnaireNotesEssai::NoteModificationsEnAttente()
{
    for (std::shared_ptr<NoteEssai> const &n : notes)
        n->NoteModificationsEnAttente();
}

void GestionnaireNotesEssai::AppliqueMisesAJour()
{
    // Thrown before the loop, a failure leaves no note with its push finished.
    PeutLancer(QStringLiteral("AppliqueMisesAJour"));
    for (std::shared_ptr<NoteEssai> const &n : notes)
        n->TerminePush();
}

void GestionnaireNotesEssai::ActiveSynchronisation()
{
    if (actif)
        return;
    // Must precede Dossier(), which would otherwise still name the personal folder.
    actif = true;
    MetsErreur(std::nullopt);
    QString const cible = Dossier();
    QDir().mkpath(cible);
    // Notes left in the cloud folder by an earlier run first, then the
    // personal ones moved in.
    for (QFileInfo const &f : QDir(dossierPersonnel).entryInfoList({QStringLiteral("*.txt")}, QDir::Files))
        QFile::rename(f.filePath(), Fichier(cible, f.completeBaseName()));
    // The rename above does not overwrite: if the cloud folder already has that name, its file is
    // kept and the personal one stays where it was.
    for (QFileInfo const &f : QDir(cible).entryInfoList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
        if (Note(f.completeBaseName()) != nullptr)
            continue;
        notes.push_back(std::make_shared<NoteEssai>(UniChemin(f.filePath()), UniChaine(f.completeBaseName())));
        notes.back()->AttacheMetadonnees();
    }
    // Records of notes deleted while the program was not running stay, so
    // that the deletion reaches the cloud.
    for (std::shared_ptr<synchro::Metadonnees> const &m : synchro::GestionnaireMetadonnees::Instance().DonneListe())
        if (m->DonneType() == kType && m->EstSupprimay() && Note(QString(m->DonneNom())) == nullptr) {
            // Files of the folder are already listed, so this entry stands for a record alone; its
            // path names a file that was not found.
            notes.push_back(std::make_shared<NoteEssai>(UniChemin(Fichier(cible, m->DonneNom())), m->DonneNom()));
            notes.back()->AttacheMetadonnees();
        }
}

void GestionnaireNotesEssai::DesactiveSynchronisation()
{
    if (!actif)
        return;
    std::vector<std::shared_ptr<NoteEssai>> anciennes = std::move(notes);
    // A moved-from vector is only promised to be valid, so it is emptied explicitly. Lookups made
    // during the loop then find no note.
    notes.clear();
    for (std::shared_ptr<NoteEssai> const &n : anciennes)
        if (QFileInfo::exists(QString(n->DonneChemin())))
            n->RetourneDansDossierPersonnel();
        else
            n->OublieMetadonnees();
    // Lowered last, so Dossier() names the cloud folder while the notes are being handled.
    actif = false;
}

synchro::DocumentNuvaris *GestionnaireNotesEssai::TrouveDocumentNuvaris(UniChaine const &guid)
{
    // Notes never sent have an empty guid, so an empty search would match the first of them.
    if (guid.EstVide())
        return nullptr;
    for (std::shared_ptr<NoteEssai> const &n : notes)
        if (n->DonneMetadonnees() && n->DonneMetadonnees()->DonneGuid() == guid)
            return n.get();
    return nullptr;
}

void GestionnaireNotesEssai::OublieDocumentNuvaris(UniChaine const &guid)
{
    // The note leaves the list but its file stays on disk.
    if (NoteEssai *note = dynamic_cast<NoteEssai *>(TrouveDocumentNuvaris(guid)))
        Retire(note);
}

void GestionnaireNotesEssai::RetireDocumentNuvaris(UniChaine const &guid)
{
    if (NoteEssai *note = dynamic_cast<NoteEssai *>(TrouveDocumentNuvaris(guid))) {
        // Unlike OublieDocumentNuvaris, this also deletes the file and the archive, both before
        // Retire can destroy the note.
        QFile::remove(QString(note->DonneChemin()));
        note->DetruisArchive();
        Retire(note);
    }
}

synchro::DocumentNuvaris *GestionnaireNotesEssai::TrouveOuCreeDocumentNuvaris(synchro::Metadonnees const &metadonnees)
{
    // Creates nothing: the result is null when no note matches. A received note is created in
    // PrendsDocumentRecu, once its content is decoded.
    return ParGuidOuNom(metadonnees);
}

} // namespace soutien_quorvel
