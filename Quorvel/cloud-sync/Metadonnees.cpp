/*
 * Keeps the synchronisation records of the account's documents and stores them as a JSON array. A
 * record's setters report to its observer, the manager, which marks the record's index keys as
 * stale and plans a save. Charge fills the list from the file; Sauvegarde merges the list back
 * into the elements already there. The index serves to refuse duplicates on adding, and is
 * refreshed only at that moment. Several sets hold raw record pointers, so a record has to leave
 * them before it leaves the list.
 */
#include "Quorvel/cloud-sync/Metadonnees.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <mutex>
#include <string>

#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <QSaveFile>
#include <QThread>

#include "Quorvel/cloud-sync/SynchroNuvaris.h"
#include "Quorvel/online-account/JsonCompte.h"
#include "libcorekit/platform/Journalisation.h"

namespace synchro {

namespace {

DJournalisation const kCategorieSynchro(u"Synchro");

void Journalise(QString const &texte)
{
    Journalisation::AjouteEntree(kCategorieSynchro, NiveauInfo, texte.toUtf8().constData());
}

std::string Utf8(UniChaine const &texte) { return QString(texte).toStdString(); }

UniChaine DepuisUtf8(std::string const &texte) { return UniChaine(QString::fromStdString(texte)); }

// A number as a 32-bit integer, a fraction cut toward zero; none for another
// kind or a value outside 32 bits.
std::optional<int32_t> Entier(nlohmann::json const &valeur)
{
    // Booleans are refused before the conversion, so that true cannot pass for the number 1.
    if (valeur.is_boolean())
        return std::nullopt;
    return json_compte::EntierDe32Bits(valeur);
}

// Guards the creation and release of gInstance alone, not the contents of the manager.
std::mutex verrouInstance;
GestionnaireMetadonnees *gInstance = nullptr;

} // namespace

IMetadonneesObserver::~IMetadonneesObserver() = default;

// The empty default lets an observer ignore this finer signal.
void IMetadonneesObserver::ValeursChangees(Metadonnees const &) {}

// observateurCourant and suspendu are left out: a copy does not inherit its source's observer, so
// changing it does not reach the manager. A new field has to be added here, in the assignment, in
// the comparison and in the JSON functions.
Metadonnees::Metadonnees(Metadonnees const &autre)
    : guid(autre.guid), nom(autre.nom), version(autre.version), estModifiay(autre.estModifiay),
      estSupprimay(autre.estSupprimay), type(autre.type), estPartageay(autre.estPartageay),
      estProprietaire(autre.estProprietaire), estImposay(autre.estImposay),
      estAbonnementPublic(autre.estAbonnementPublic), nomUtilisateur(autre.nomUtilisateur)
{
}

Metadonnees &Metadonnees::operator=(Metadonnees const &autre)
{
    if (this == &autre)
        return *this;
    guid = autre.guid;
    nom = autre.nom;
    version = autre.version;
    estModifiay = autre.estModifiay;
    estSupprimay = autre.estSupprimay;
    type = autre.type;
    estPartageay = autre.estPartageay;
    estProprietaire = autre.estProprietaire;
    estImposay = autre.estImposay;
    estAbonnementPublic = autre.estAbonnementPublic;
    nomUtilisateur = autre.nomUtilisateur;
    // The target keeps its own observer. Only ValeursChangees is sent, so the index learns that
    // its keys may be stale, but no save is planned by an assignment.
    if (observateurCourant != nullptr)
        observateurCourant->ValeursChangees(*this);
    return *this;
}

bool operator==(Metadonnees const &a, Metadonnees const &b)
{
    return a.guid == b.guid && a.nom == b.nom && a.version == b.version && a.estModifiay == b.estModifiay &&
           a.estSupprimay == b.estSupprimay && a.type == b.type && a.estPartageay == b.estPartageay &&
           a.estProprietaire == b.estProprietaire && a.estImposay == b.estImposay &&
           a.estAbonnementPublic == b.estAbonnementPublic && a.nomUtilisateur == b.nomUtilisateur;
}

void Metadonnees::Notifie()
{
    if (observateurCourant == nullptr)
        return;
    // Sent even while notifications are suspended, because the index must know of each change of
    // key. Only the second signal, the one that leads to a save, is held back.
    observateurCourant->ValeursChangees(*this);
    if (!suspendu)
        observateurCourant->MetadonneesOntChange();
}

void Metadonnees::MetsGuid(UniChaine const &valeur)
{
    // An empty value is ignored, so this setter cannot clear a guid; Reinitialise does that by
    // writing the field directly.
    if (valeur.EstVide() || valeur == guid)
        return;
    guid = valeur;
    Notifie();
}

void Metadonnees::MetsNom(UniChaine const &valeur)
{
    if (valeur.EstVide() || valeur == nom)
        return;
    nom = valeur;
    Notifie();
}

void Metadonnees::MetsVersion(int32_t valeur)
{
    // The version only rises here: at 5, the values 3 and 5 are ignored and 6 is taken. Going back
    // takes Reinitialise or an assignment.
    if (valeur <= 0 || valeur <= version)
        return;
    version = valeur;
    Notifie();
}

void Metadonnees::MetsType(int32_t valeur)
{
    // 0 is ignored, so a type once set cannot be unset here.
    if (valeur == 0 || valeur == type)
        return;
    type = valeur;
    Notifie();
}

// Setting a flag to the value it already has returns early, so it causes neither a signal nor a
// save.
#define QUORVEL_SETTER_DRAPEAU(Nom, membre)                                                                            \
    void Metadonnees::Nom(bool valeur)                                                                                 \
    {                                                                                                                  \
        if (valeur == membre)                                                                                          \
            return;                                                                                                    \
        membre = valeur;                                                                                               \
        Notifie();                                                                                                     \
    }
QUORVEL_SETTER_DRAPEAU(MetsEstModifiay, estModifiay)
QUORVEL_SETTER_DRAPEAU(MetsEstSupprimay, estSupprimay)
QUORVEL_SETTER_DRAPEAU(MetsEstPartageay, estPartageay)
QUORVEL_SETTER_DRAPEAU(MetsEstProprietaire, estProprietaire)
QUORVEL_SETTER_DRAPEAU(MetsEstImposay, estImposay)
QUORVEL_SETTER_DRAPEAU(MetsEstAbonnementPublic, estAbonnementPublic)
#undef QUORVEL_SETTER_DRAPEAU

void Metadonnees::MetsNomUtilisateur(UniChaine const &valeur)
{
    // Unlike the guid and the name, an empty value is accepted and clears the field.
    if (valeur == nomUtilisateur)
        return;
    nomUtilisateur = valeur;
    Notifie();
}

void Metadonnees::ReprendsNotifications()
{
    // The signal is sent once even if nothing changed meanwhile, since no trace is kept of changes
    // made during the suspension.
    suspendu = false;
    if (observateurCourant != nullptr)
        observateurCourant->MetadonneesOntChange();
}

// Drops what ties the record to the service (guid, version, user name) but keeps its name, type
// and sharing flags. The fields are written directly because MetsGuid ignores an empty value and
// MetsVersion refuses to go down. Only the index is told; no save is planned from here.
void Metadonnees::Reinitialise(bool estModifie)
{
    guid = UniChaine();
    version = 0;
    estModifiay = estModifie;
    estSupprimay = false;
    nomUtilisateur = UniChaine();
    if (observateurCourant != nullptr)
        observateurCourant->ValeursChangees(*this);
}

UniChaine Metadonnees::DonneTexte() const
{
    auto drapeau = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    return UniChaine(QStringLiteral("guid: %1; nom: %2; version: %3; type: %4; estModifiay: %5; estSupprimay: %6; "
                                    "estPartagay: %7; estProprietaire: %8; estImposay: %9; estAbonnementPublic: %10; "
                                    "nomUtilisateur: %11")
                         .arg(QString(guid), QString(nom), QString::number(version), QString::number(type),
                              drapeau(estModifiay), drapeau(estSupprimay), drapeau(estPartageay),
                              drapeau(estProprietaire), drapeau(estImposay))
                         .arg(drapeau(estAbonnementPublic), QString(nomUtilisateur)));
}

GestionnaireMetadonnees &GestionnaireMetadonnees::Instance()
{
    // The returned reference holds until LibereInstance. A call after that creates a new manager,
    // with an empty list.
    std::lock_guard<std::mutex> garde(verrouInstance);
    if (gInstance == nullptr)
        gInstance = new GestionnaireMetadonnees();
    return *gInstance;
}

void GestionnaireMetadonnees::LibereInstance()
{
    GestionnaireMetadonnees *instance = nullptr;
    {
        std::lock_guard<std::mutex> garde(verrouInstance);
        instance = gInstance;
        gInstance = nullptr;
    }
    // Deleted outside the lock, since the destructor may write the file, and any code it reaches
    // that called Instance would block on this mutex.
    delete instance;
}

// The QObject belongs to the thread that creates the manager; MetadonneesOntChange checks this
// before it queues a save on it.
GestionnaireMetadonnees::GestionnaireMetadonnees() : contexte(std::make_unique<QObject>()) {}

GestionnaireMetadonnees::~GestionnaireMetadonnees()
{
    // Destroying the QObject first discards a queued save, whose lambda holds a bare pointer to
    // this manager.
    contexte.reset();
    // Documents may keep their records after the manager goes: none may call
    // back into it.
    for (std::shared_ptr<Metadonnees> const &m : liste)
        if (m->DonneObservateur() == this)
            m->MetsObservateur(nullptr);
    // A manager that neither loaded the file nor has a save pending leaves the disk alone.
    if (charge || sauvegardePrevue)
        Sauvegarde();
}

UniChemin GestionnaireMetadonnees::DonneFichier() const
{
    UniChemin fichier = DonneDossierNuvarisCompte();
    fichier.AjouteComposantChemin(UniChemin(UniChaine(u".metadonnees_synchro")));
    return fichier;
}

// After a failed load charge stays false, so the next call tries again.
bool GestionnaireMetadonnees::ChargeSiNecessaire() { return charge || Charge(); }

namespace {

// The file's value: absent when missing or empty; null JSON (with illisible
// set) when it cannot be read or parsed or is not an array.
std::optional<nlohmann::json> LisFichier(QString const &chemin, bool &illisible)
{
    illisible = false;
    QFileInfo const info(chemin);
    if (!info.exists() || (info.isFile() && info.size() == 0))
        return std::nullopt;
    // A folder at this path, or a file above the size limit, counts as unreadable rather than
    // absent, so Sauvegarde moves it aside instead of treating it as nothing.
    if (!info.isFile() || info.size() > GestionnaireMetadonnees::kTailleMaxFichier) {
        illisible = true;
        return nlohmann::json();
    }
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) {
        illisible = true;
        return nlohmann::json();
    }
    QByteArray const octets = f.readAll();
    if (octets.isEmpty())
        return std::nullopt;
    std::optional<nlohmann::json> valeur =
        json_compte::Lis(std::string_view(octets.constData(), static_cast<size_t>(octets.size())));
    if (!valeur.has_value() || !valeur->is_array()) {
        illisible = true;
        return nlohmann::json();
    }
    return valeur;
}

} // namespace

bool GestionnaireMetadonnees::Charge()
{
    // The file has not been examined at this point, so fichierRefuse is left as it is.
    if (!VerifieDossierMetadonneesSynchro().utilisable)
        return false;
    QString const chemin = DonneFichier();
    bool illisible = false;
    std::optional<nlohmann::json> const valeur = LisFichier(chemin, illisible);
    if (illisible) {
        Journalise(QStringLiteral("Fichier des métadonnées illisible: %1").arg(chemin));
        // Remembered until Sauvegarde has put the file aside; without it, an array that parses but
        // holds a bad element would be taken as a sound base for merging.
        fichierRefuse = true;
        return false;
    }
    if (valeur.has_value()) {
        for (nlohmann::json const &element : *valeur) {
            bool sain = element.is_object();
            if (!sain) {
                Journalise(QStringLiteral("Élément des métadonnées illisible: %1").arg(chemin));
                fichierRefuse = true;
                return false;
            }
            // The record has no observer while its setters run, so loading does not plan a save
            // for each field read.
            auto m = std::make_shared<Metadonnees>(MetadonneesDepuisJson(element, &sain));
            if (!sain) {
                Journalise(QStringLiteral("Élément des métadonnées illisible: %1").arg(chemin));
                fichierRefuse = true;
                return false;
            }
            // An element with the guid, or the name and type, of one already held is dropped, so
            // the first in the file wins.
            AjouteMetadonnees(m);
        }
    }
    // Set only once the whole array is accepted. Sauvegarde relies on it to decide whether old
    // elements without a record may be dropped.
    charge = true;
    return true;
}

std::shared_ptr<Metadonnees> GestionnaireMetadonnees::TrouveParGuid(UniChaine const &guid) const
{
    // The list is scanned by current values, so stale index keys do not affect the result.
    for (std::shared_ptr<Metadonnees> const &m : liste)
        if (m->DonneGuid() == guid)
            return m;
    return {};
}

std::shared_ptr<Metadonnees> GestionnaireMetadonnees::TrouveParNomEtType(UniChaine const &nom, int32_t type) const
{
    for (std::shared_ptr<Metadonnees> const &m : liste)
        if (m->DonneType() == type && m->DonneNom() == nom)
            return m;
    return {};
}

GestionnaireMetadonnees::Cles GestionnaireMetadonnees::ClesDe(Metadonnees const &m)
{
    return {m.DonneGuid().Texte(), {m.DonneNom().Texte(), m.DonneType()}};
}

void GestionnaireMetadonnees::Indexe(Metadonnees const &m)
{
    // The keys are stored beside the record because its values may change later, and Desindexe
    // must lower the counts under the keys that were raised.
    Cles cles = ClesDe(m);
    // Documents without a guid are not counted, so that several can be held at once.
    if (!cles.guid.empty())
        ++comptesGuid[cles.guid];
    // A count rather than a single owner, since setters can give two held records the same name
    // and type after both were added.
    ++comptesNomType[cles.nomType];
    clesIndexees[&m] = std::move(cles);
}

void GestionnaireMetadonnees::Desindexe(Metadonnees const &m)
{
    // Works from the stored keys, not the current values. For a record indexed as "A" of type 1
    // and since renamed "B", the count of "A" falls from 1 to 0 and is erased; Indexe then counts
    // "B".
    auto const i = clesIndexees.find(&m);
    if (i == clesIndexees.end())
        return;
    if (!i->second.guid.empty()) {
        auto const g = comptesGuid.find(i->second.guid);
        if (g != comptesGuid.end() && --g->second == 0)
            comptesGuid.erase(g);
    }
    auto const n = comptesNomType.find(i->second.nomType);
    if (n != comptesNomType.end() && --n->second == 0)
        comptesNomType.erase(n);
    clesIndexees.erase(i);
    // A pointer left here would be dereferenced by the next RafraichisIndex, perhaps after the
    // record is gone.
    perimes.erase(&m);
}

void GestionnaireMetadonnees::ValeursChangees(Metadonnees const &m)
{
    // Records not in the index are ignored, so perimes only holds pointers that Desindexe will
    // remove.
    if (clesIndexees.count(&m) != 0)
        perimes.insert(&m);
}

void GestionnaireMetadonnees::RafraichisIndex()
{
    // Copied first because Desindexe erases from perimes, which would invalidate an iterator over
    // it.
    std::vector<Metadonnees const *> const aRevoir(perimes.begin(), perimes.end());
    for (Metadonnees const *m : aRevoir) {
        Desindexe(*m);
        Indexe(*m);
    }
    perimes.clear();
}

void GestionnaireMetadonnees::AjouteMetadonnees(std::shared_ptr<Metadonnees> const &metadonnees)
{
    // Testing the pointer first makes adding the same record twice harmless.
    if (!metadonnees || clesIndexees.count(metadonnees.get()) != 0)
        return;
    // Counted by current values, so that a cycle taking a thousand records
    // does not compare each with every other.
    RafraichisIndex();
    Cles const cles = ClesDe(*metadonnees);
    if (!cles.guid.empty() && comptesGuid.count(cles.guid) != 0)
        return;
    if (comptesNomType.count(cles.nomType) != 0)
        return;
    // Done after the checks, so a refused record does not gain this manager as its observer.
    // Adding does not plan a save by itself.
    metadonnees->MetsObservateur(this);
    liste.push_back(metadonnees);
    Indexe(*metadonnees);
}

void GestionnaireMetadonnees::RetireMetadonnees(std::shared_ptr<Metadonnees> const &metadonnees)
{
    if (!metadonnees)
        return;
    // The record itself when it is held: a record of another kind may share
    // its guid (the service gave it twice), and only a record no longer held
    // is looked for by its values.
    auto const lui = std::find(liste.begin(), liste.end(), metadonnees);
    for (auto i = liste.begin(); i != liste.end(); ++i) {
        bool const memeGuid = !metadonnees->DonneGuid().EstVide() && (*i)->DonneGuid() == metadonnees->DonneGuid();
        bool const memeNom =
            (*i)->DonneNom() == metadonnees->DonneNom() && (*i)->DonneType() == metadonnees->DonneType();
        // With the record in the list, only that exact entry goes. Otherwise the first entry with
        // the same non-empty guid, or the same name and type, is taken in its place.
        if (lui != liste.end() ? i == lui : (memeGuid || memeNom)) {
            if ((*i)->DonneObservateur() == this)
                (*i)->MetsObservateur(nullptr);
            // The index and envoisEnCours are cleaned before the erase, which may destroy the
            // record their pointers refer to.
            Desindexe(**i);
            envoisEnCours.erase(i->get());
            liste.erase(i);
            // The erase has invalidated the iterator, so the loop must stop here.
            break;
        }
    }
    // Written at once, and even when no entry matched.
    Sauvegarde();
}

void GestionnaireMetadonnees::MetadonneesOntChange()
{
    // A cycle takes hundreds of received records in one block: one write at
    // its end rather than one per record.
    QCoreApplication *const application = QCoreApplication::instance();
    // A queued call needs the application and its thread's event loop. Without an application, on
    // another thread, or with the context object living elsewhere, the save happens immediately.
    if (application == nullptr || QThread::currentThread() != application->thread() ||
        contexte->thread() != application->thread()) {
        Sauvegarde();
        return;
    }
    if (sauvegardePrevue)
        return;
    // For 300 changes in one block, the first sets the flag and queues the save, and the other 299
    // return above.
    sauvegardePrevue = true;
    QMetaObject::invokeMethod(
        contexte.get(),
        [this] {
            // A direct save made in between, such as that of RetireMetadonnees, clears the flag,
            // and this call then has nothing left to do.
            if (sauvegardePrevue)
                Sauvegarde();
        },
        Qt::QueuedConnection);
}

// An absent key leaves the field's default and is not an error; a key of the wrong kind makes sain
// false, though the remaining keys are still read. The setters' own rules apply too: a version of
// -2 or a type of 0 is ignored without making the element unsound.
Metadonnees GestionnaireMetadonnees::MetadonneesDepuisJson(nlohmann::json const &objet, bool *sain)
{
    Metadonnees m;
    bool bon = objet.is_object();
    if (!bon) {
        if (sain)
            *sain = false;
        return m;
    }
    auto texte = [&](char const *cle, auto &&mets) {
        auto const i = objet.find(cle);
        if (i == objet.end())
            return;
        if (!i->is_string()) {
            bon = false;
            return;
        }
        mets(DepuisUtf8(i->get<std::string>()));
    };
    auto entier = [&](char const *cle, auto &&mets) {
        auto const i = objet.find(cle);
        if (i == objet.end())
            return;
        std::optional<int32_t> const n = Entier(*i);
        if (!n.has_value()) {
            bon = false;
            return;
        }
        mets(*n);
    };
    auto drapeau = [&](char const *cle, auto &&mets) {
        auto const i = objet.find(cle);
        if (i == objet.end())
            return;
        // Only true and false are accepted; a 1 makes the element unsound.
        if (!i->is_boolean()) {
            bon = false;
            return;
        }
        mets(i->get<bool>());
    };
    texte("guid", [&](UniChaine const &v) { m.MetsGuid(v); });
    texte("nom", [&](UniChaine const &v) { m.MetsNom(v); });
    entier("version", [&](int32_t v) { m.MetsVersion(v); });
    entier("type", [&](int32_t v) { m.MetsType(v); });
    drapeau("estModifiay", [&](bool v) { m.MetsEstModifiay(v); });
    drapeau("estSupprimay", [&](bool v) { m.MetsEstSupprimay(v); });
    drapeau("estPartageay", [&](bool v) { m.MetsEstPartageay(v); });
    drapeau("estProprietaire", [&](bool v) { m.MetsEstProprietaire(v); });
    drapeau("estImposay", [&](bool v) { m.MetsEstImposay(v); });
    drapeau("estAbonnementPublic", [&](bool v) { m.MetsEstAbonnementPublic(v); });
    texte("nomUtilisateur", [&](UniChaine const &v) { m.MetsNomUtilisateur(v); });
    if (sain)
        *sain = bon;
    return m;
}

nlohmann::json GestionnaireMetadonnees::MetadonneesVersJson(Metadonnees const &m)
{
    nlohmann::json element = nlohmann::json::object();
    element["guid"] = Utf8(m.DonneGuid());
    element["nom"] = Utf8(m.DonneNom());
    element["version"] = m.DonneVersion();
    element["estModifiay"] = m.EstModifiay();
    element["estSupprimay"] = m.EstSupprimay();
    // Written as a constant; MetadonneesDepuisJson does not read this key.
    element["estRenommay"] = false;
    element["type"] = m.DonneType();
    // The sharing fields are written only for types 2 and 4; for other types their absence reads
    // back as the defaults.
    if (m.DonneType() == 2 || m.DonneType() == 4) {
        element["estPartageay"] = m.EstPartageay();
        element["estProprietaire"] = m.EstProprietaire();
        element["estImposay"] = m.EstImposay();
        element["estAbonnementPublic"] = m.EstAbonnementPublic();
        element["nomUtilisateur"] = Utf8(m.DonneNomUtilisateur());
    }
    return element;
}

// While a push is marked, Sauvegarde writes the record as modified whatever its flag says, so if
// the program stops midway the file still shows something to send. Marking does not save by
// itself.
void GestionnaireMetadonnees::MarqueEnvoiEnCours(Metadonnees const &metadonnees, bool enCours)
{
    if (enCours)
        envoisEnCours.insert(&metadonnees);
    else
        envoisEnCours.erase(&metadonnees);
}

bool GestionnaireMetadonnees::Sauvegarde()
{
    // Cleared before any failure can return, so that a later change can queue another attempt.
    sauvegardePrevue = false;
    if (!VerifieOuCreeDossierNuvarisCompte(true)) {
        Journalise(QStringLiteral("Écriture impossible de %1: dossier absent").arg(QString(DonneFichier())));
        return false;
    }
    QString const chemin = DonneFichier();
    bool illisible = false;
    std::optional<nlohmann::json> ancien = LisFichier(chemin, illisible);
    // Two cases are set aside: a file unreadable now, and one that parses but that Charge refused
    // for a bad element. If the refused file has since vanished or been emptied, there is nothing
    // to keep.
    if (illisible || (fichierRefuse && ancien.has_value())) {
        // What could not be read may still be mended by hand: it is kept.
        QString const copie = chemin + QStringLiteral(".bak");
        // QFile::rename does not replace an existing file, so the older copy is removed first.
        QFile::remove(copie);
        if (!QFile::rename(chemin, copie)) {
            Journalise(QStringLiteral("Écriture impossible de %1: le fichier illisible ne peut être mis de côté")
                           .arg(chemin));
            // Nothing is written, since that would overwrite the only copy of the unreadable
            // content.
            return false;
        }
        Journalise(QStringLiteral("Fichier des métadonnées illisible mis de côté: %1").arg(copie));
        // The content set aside must not serve as a base for the new elements.
        ancien.reset();
    }
    fichierRefuse = false;

    nlohmann::json tableau = nlohmann::json::array();
    // Marks the old elements that a record has taken over. Its size is 0 without an old array,
    // which makes the loops over it do nothing.
    std::vector<bool> repris(ancien.has_value() && ancien->is_array() ? ancien->size() : 0, false);
    // The first old element of each name and type, found without a scan per
    // record.
    std::map<std::pair<std::string, int32_t>, size_t> index;
    for (size_t k = 0; k < repris.size(); ++k) {
        nlohmann::json const &e = (*ancien)[k];
        if (!e.is_object())
            continue;
        auto const n = e.find("nom");
        auto const t = e.find("type");
        if (n == e.end() || !n->is_string() || t == e.end())
            continue;
        // emplace keeps the first position: if elements 0 and 2 are both "A" of type 1, the index
        // gives 0 and element 2 stays unclaimed.
        if (std::optional<int32_t> const type = Entier(*t))
            index.emplace(std::make_pair(n->get<std::string>(), *type), k);
    }
    for (std::shared_ptr<Metadonnees> const &m : liste) {
        nlohmann::json const *base = nullptr;
        // Matched by name and type, not by guid, so a record that has just received or lost its
        // guid still finds its element. A renamed record finds none and gets a new one.
        if (auto const i = index.find({Utf8(m->DonneNom()), m->DonneType()}); i != index.end()) {
            base = &(*ancien)[i->second];
            repris[i->second] = true;
        }
        if (base == nullptr) {
            tableau.push_back(MetadonneesVersJson(*m));
            if (envoisEnCours.count(m.get()) != 0)
                tableau.back()["estModifiay"] = true;
            continue;
        }
        // Starting from a copy of the old element preserves keys this program does not know.
        nlohmann::json element = *base;
        element["guid"] = Utf8(m->DonneGuid());
        element["version"] = m->DonneVersion();
        element["estModifiay"] = m->EstModifiay() || envoisEnCours.count(m.get()) != 0;
        element["estSupprimay"] = m->EstSupprimay();
        element["estPartageay"] = m->EstPartageay();
        element["estProprietaire"] = m->EstProprietaire();
        element["estImposay"] = m->EstImposay();
        element["estAbonnementPublic"] = m->EstAbonnementPublic();
        element["nomUtilisateur"] = Utf8(m->DonneNomUtilisateur());
        tableau.push_back(std::move(element));
    }
    // Before the file was loaded the manager does not know its documents: what
    // it has no record of is not dropped.
    if (!charge)
        for (size_t k = 0; k < repris.size(); ++k)
            if (!repris[k])
                tableau.push_back((*ancien)[k]);

    // Accented letters are written as UTF-8 rather than escaped, and invalid bytes are replaced
    // instead of making dump throw.
    std::string texte = tableau.dump(4, ' ', false, nlohmann::json::error_handler_t::replace);
    texte.push_back('\n');
    QSaveFile f(chemin);
    if (!f.open(QIODevice::WriteOnly)) {
        Journalise(QStringLiteral("Écriture impossible de %1: %2").arg(chemin, f.errorString()));
        return false;
    }
    f.write(texte.data(), static_cast<qint64>(texte.size()));
    // commit also fails if the write before it failed, so this one test covers both and the
    // previous file stays in place.
    if (!f.commit()) {
        Journalise(QStringLiteral("Écriture impossible de %1: %2").arg(chemin, f.errorString()));
        return false;
    }
    return true;
}

} // namespace synchro
