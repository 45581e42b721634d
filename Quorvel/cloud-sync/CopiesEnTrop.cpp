/*
 * Keeps the list of cloud copies to delete and decides what a received record is to the local one.
 * Trie sorts a record; when it is another live copy, the caller merges the content and then calls
 * Retiens, which lists the copy of the larger identifier. DonneRecords and Trouve show the listed
 * deletions to the synchronisation, and an entry leaves the list through PrendsReponse, or through
 * Trie when its identifier comes back. Retiens, Retire and Vide end with Ecris, so that the file
 * follows the list in memory, and Charge reads it back.
 */
#include "Quorvel/cloud-sync/CopiesEnTrop.h"

#include <algorithm>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QString>

#include "Quorvel/cloud-sync/Metadonnees.h"

namespace synchro {

namespace {

// What the client asks of a copy to delete: no file, no content; its record
// is never modified, so a push takes no snapshot of it.
class CopieADetruire final : public DocumentNuvaris {
public:
    explicit CopieADetruire(Metadonnees const &m) : DocumentNuvaris(UniChemin(), m.DonneNom(), m.DonneType()) {}
    bool PrendsDonnees(QByteArray const &) override { return false; }
    QByteArray DonneDonnees() const override { return {}; }
};

// Call it once the record's fields are all set: the observer may read them at once. A record
// without an observer is changed silently.
void Annonce(Metadonnees &m)
{
    if (IMetadonneesObserver *o = m.DonneObservateur())
        o->MetadonneesOntChange();
}

} // namespace

// Held through a unique_ptr, so its address stays the same when the vector grows and the pointer
// Trouve gives remains good until the entry is removed. The record is shared apart: one handed out
// by DonneRecords outlives the entry.
struct CopiesEnTrop::Copie {
    std::shared_ptr<Metadonnees> record;
    CopieADetruire document;
    explicit Copie(Metadonnees const &m) : record(std::make_shared<Metadonnees>(m)), document(m)
    {
        // The source may be the live local record, modified and not deleted, so both marks are set
        // whatever it held.
        record->MetsEstModifiay(false);
        record->MetsEstSupprimay(true);
    }
};

// Defined here and not in the header, where Copie is incomplete: destroying a vector of unique_ptr
// needs the whole type.
CopiesEnTrop::CopiesEnTrop() = default;
CopiesEnTrop::~CopiesEnTrop() = default;

void CopiesEnTrop::Vide()
{
    copies.clear();
    // With the list empty, this removes the file.
    Ecris();
}

// Type 4 gives ".copies_a_supprimer_4.json", so each kind has a file of its own.
QString CopiesEnTrop::NomFichier(int type) { return QStringLiteral(".copies_a_supprimer_%1.json").arg(type); }

namespace {
// Far above any real list: a larger file is not ours.
constexpr qint64 kTailleMaxFichier = 1 << 20;
} // namespace

void CopiesEnTrop::Charge(UniChemin const &chemin)
{
    // Emptied and given its path before any test: each early return leaves an empty list that
    // already knows where to write. Nothing is written here, so a file that did not read stays
    // until the next change.
    copies.clear();
    fichier = chemin;
    if (fichier.EstVide())
        return;
    QFile f{QString(fichier)};
    if (!f.exists())
        return;
    if (f.size() > kTailleMaxFichier || !f.open(QIODevice::ReadOnly)) {
        TraceSynchro(QStringLiteral("[Synchro] Copies à supprimer illisibles: ") + QString(fichier));
        return;
    }
    QJsonParseError erreur;
    QJsonDocument const document = QJsonDocument::fromJson(f.readAll(), &erreur);
    if (erreur.error != QJsonParseError::NoError || !document.isObject() ||
        !document.object().value(QStringLiteral("copies")).isArray()) {
        TraceSynchro(QStringLiteral("[Synchro] Copies à supprimer illisibles: ") + QString(fichier));
        return;
    }
    for (QJsonValue const &v : document.object().value(QStringLiteral("copies")).toArray()) {
        QJsonObject const o = v.toObject();
        QJsonValue const guid = o.value(QStringLiteral("guid"));
        QJsonValue const nom = o.value(QStringLiteral("nom"));
        QJsonValue const type = o.value(QStringLiteral("type"));
        QJsonValue const version = o.value(QStringLiteral("version"));
        // The version is checked as a double, before toInt(): 2147483648 is skipped here, where
        // toInt() would give 0. Of two entries with the same identifier, the first is taken.
        if (!guid.isString() || guid.toString().isEmpty() || !nom.isString() || !type.isDouble() ||
            !version.isDouble() || version.toDouble() < 0 || version.toDouble() > 2147483647.0 ||
            TrouveCopie(UniChaine(guid.toString())) != nullptr)
            continue;
        Metadonnees m;
        m.MetsGuid(UniChaine(guid.toString()));
        m.MetsNom(UniChaine(nom.toString()));
        m.MetsType(type.toInt());
        m.MetsVersion(version.toInt());
        copies.push_back(std::make_unique<Copie>(m));
    }
}

void CopiesEnTrop::Ecris() const
{
    if (fichier.EstVide())
        return;
    if (copies.empty()) {
        QFile::remove(QString(fichier));
        return;
    }
    QJsonArray liste;
    for (std::unique_ptr<Copie> const &c : copies)
        liste.append(QJsonObject{{QStringLiteral("guid"), QString(c->record->DonneGuid())},
                                 {QStringLiteral("nom"), QString(c->record->DonneNom())},
                                 {QStringLiteral("type"), c->record->DonneType()},
                                 {QStringLiteral("version"), c->record->DonneVersion()}});
    // The content goes to a temporary file that commit() puts in place, so a failure at any of the
    // three steps leaves the former file whole. One entry gives
    // {"copies":[{"guid":"b7","nom":"x","type":4,"version":12}]}.
    QSaveFile f{QString(fichier)};
    if (!f.open(QIODevice::WriteOnly) ||
        f.write(QJsonDocument(QJsonObject{{QStringLiteral("copies"), liste}}).toJson(QJsonDocument::Compact)) < 0 ||
        !f.commit())
        TraceSynchro(QStringLiteral("[Synchro] Copies à supprimer non écrites: ") + QString(fichier));
}

// The pointer must come from TrouveCopie on this same list: erase() needs an element that exists.
// It is dangling on return.
void CopiesEnTrop::Retire(Copie *c)
{
    copies.erase(std::find_if(copies.begin(), copies.end(), [c](std::unique_ptr<Copie> const &p) { return p.get() == c; }));
    Ecris();
}

bool CopiesEnTrop::EstGardee(UniChaine const &guid, UniChaine const &autre)
{
    // Compares character codes, not the rules of a locale, so that computers set to different
    // languages agree: "1f" is kept over "a0". Equal identifiers give false.
    return QString(guid).compare(QString(autre)) < 0;
}

CopiesEnTrop::Copie *CopiesEnTrop::TrouveCopie(UniChaine const &guid) const
{
    // An empty identifier names no copy, so it never matches.
    if (guid.EstVide())
        return nullptr;
    for (std::unique_ptr<Copie> const &c : copies)
        if (c->record->DonneGuid() == guid)
            return c.get();
    return nullptr;
}

// With "a1" as the local identifier: a live "a1" is Document, a live "c3" is AutreCopie, a deleted
// "a1" is PerdueAilleurs and a deleted "c3" is Rien. A null local record counts as one with an
// empty identifier.
CopiesEnTrop::eReception CopiesEnTrop::Trie(Metadonnees const &recues, Metadonnees const *local)
{
    UniChaine const &guid = recues.DonneGuid();
    UniChaine const garde = local != nullptr ? local->DonneGuid() : UniChaine();
    if (recues.EstSupprimay()) {
        if (Copie *c = TrouveCopie(guid)) {
            // Deleted already, here or by the other computer.
            Retire(c);
            return eReception::Rien;
        }
        return !garde.EstVide() && guid == garde ? eReception::PerdueAilleurs : eReception::Rien;
    }
    if (garde.EstVide() || guid.EstVide() || guid == garde) {
        // A record that lost its copy takes the first live one it meets,
        // even one it was to delete.
        if (Copie *c = TrouveCopie(guid))
            Retire(c);
        return eReception::Document;
    }
    return eReception::AutreCopie;
}

// Local "c3" and received "a1": "c3" is listed and the result is true. Local "a1" and received
// "c3": "c3" is listed again, but the result is false. Call it before Adopte, which overwrites the
// local identifier compared here.
bool CopiesEnTrop::Retiens(Metadonnees const &recues, Metadonnees const &local)
{
    bool const recueGardee = EstGardee(recues.DonneGuid(), local.DonneGuid());
    Metadonnees const &partante = recueGardee ? local : recues;
    if (Copie *c = TrouveCopie(partante.DonneGuid())) {
        // Changed again since: its deletion must name its present version.
        c->record->MetsVersion(partante.DonneVersion());
    } else {
        copies.push_back(std::make_unique<Copie>(partante));
    }
    Ecris();
    return recueGardee;
}

void CopiesEnTrop::Adopte(Metadonnees &local, Metadonnees const &recues)
{
    local = recues;
    // The marks come after the assignment, which has just replaced them with the received ones.
    local.MetsEstSupprimay(false);
    local.MetsEstModifiay(true);
    Annonce(local);
}

void CopiesEnTrop::Oublie(Metadonnees &local)
{
    local.Reinitialise(true);
    Annonce(local);
}

// Only the identifier is looked at. False leaves the answer to the caller, as one about its own
// record.
bool CopiesEnTrop::PrendsReponse(Metadonnees const &reponse)
{
    Copie *c = TrouveCopie(reponse.DonneGuid());
    if (c == nullptr)
        return false;
    Retire(c);
    return true;
}

// The vector is new but the records are those of the list: a change made through one is seen here.
std::vector<std::shared_ptr<Metadonnees>> CopiesEnTrop::DonneRecords() const
{
    std::vector<std::shared_ptr<Metadonnees>> records;
    records.reserve(copies.size());
    for (std::unique_ptr<Copie> const &c : copies)
        records.push_back(c->record);
    return records;
}

DocumentNuvaris *CopiesEnTrop::Trouve(UniChaine const &guid) const
{
    Copie *c = TrouveCopie(guid);
    return c != nullptr ? &c->document : nullptr;
}

} // namespace synchro
