#include "libcorekit/platform/Registre.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <set>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

#include "libcorekit/platform/Journalisation.h"
Q_LOGGING_CATEGORY(lcRegistre, "quorvel.registre", QtWarningMsg)

namespace nbk::registre {

namespace {

// The value that marks a key as existing even when it holds no value: a created,
// empty key must still open. Encoded value names never start with "@" alone.
QString const kMarqueurCle = QStringLiteral("@@");
QString const kNomValeurDefaut = QStringLiteral("@");

QString EncodeComposant(QString const &texte)
{
    QString r;
    r.reserve(texte.size());
    for (QChar c : texte) {
        if (c == u'%')
            r += QStringLiteral("%25");
        else if (c == u'/')
            r += QStringLiteral("%2F");
        else if (c == u'\\')
            r += QStringLiteral("%5C");
        else
            r += c;
    }
    return r;
}

QString DecodeComposant(QString const &texte)
{
    QString r;
    r.reserve(texte.size());
    for (qsizetype i = 0; i < texte.size(); ++i) {
        if (texte[i] == u'%' && i + 2 < texte.size()) {
            QString const code = texte.mid(i + 1, 2).toUpper();
            if (code == QStringLiteral("25")) {
                r += u'%';
                i += 2;
                continue;
            }
            if (code == QStringLiteral("2F")) {
                r += u'/';
                i += 2;
                continue;
            }
            if (code == QStringLiteral("5C")) {
                r += u'\\';
                i += 2;
                continue;
            }
            if (code == QStringLiteral("40")) {
                r += u'@';
                i += 2;
                continue;
            }
        }
        r += texte[i];
    }
    return r;
}

QString EncodeNomValeur(QString const &nom)
{
    if (nom.isEmpty())
        return kNomValeurDefaut;
    QString r = EncodeComposant(nom);
    if (r.startsWith(u'@'))
        r = QStringLiteral("%40") + r.mid(1);
    return r;
}

QString DecodeNomValeur(QString const &code)
{
    if (code == kNomValeurDefaut)
        return QString();
    return DecodeComposant(code);
}

// "Software\Brenmar/Quorvel\" → "Software/Brenmar/Quorvel" (empty components dropped).
QString GroupePourChemin(QString const &chemin)
{
    // The common path: plain components between single separators, nothing to
    // encode; only the separators change.
    bool simple = !chemin.isEmpty();
    for (qsizetype i = 0; simple && i < chemin.size(); ++i) {
        QChar const c = chemin[i];
        bool const separateur = c == u'\\' || c == u'/';
        if (c == u'%' || (separateur && (i == 0 || i + 1 == chemin.size() || chemin[i - 1] == u'\\' ||
                                         chemin[i - 1] == u'/')))
            simple = false;
    }
    if (simple) {
        QString r = chemin;
        r.replace(u'\\', u'/');
        return r;
    }
    QStringList composants;
    QString courant;
    for (QChar c : chemin) {
        if (c == u'\\' || c == u'/') {
            if (!courant.isEmpty())
                composants << EncodeComposant(courant);
            courant.clear();
        } else {
            courant += c;
        }
    }
    if (!courant.isEmpty())
        composants << EncodeComposant(courant);
    return composants.join(u'/');
}

QString JoinChemin(QString const &chemin, QString const &sousCle)
{
    if (chemin.isEmpty())
        return sousCle;
    return chemin + u'\\' + sousCle;
}

// Stored forms: a tag, a colon, the data.
QString CodeValeur(ValeurRegistre const &v)
{
    switch (v.type) {
    case kTypeChaine:
        return QStringLiteral("sz:") + v.donnee.toString();
    case kTypeChaineExpansible:
        return QStringLiteral("esz:") + v.donnee.toString();
    case kTypeEntier32:
        return QStringLiteral("dw:") + QString::number(v.donnee.toUInt());
    case kTypeEntier64:
        return QStringLiteral("qw:") + QString::number(v.donnee.toULongLong());
    case kTypeBinaire:
        return QStringLiteral("bin:") + QString::fromLatin1(v.donnee.toByteArray().toHex());
    case kTypeMultiChaine: {
        QStringList const liste = v.donnee.toStringList();
        QStringList codes;
        for (QString const &t : liste)
            codes << QString::fromLatin1(QUrl::toPercentEncoding(t));
        return QStringLiteral("msz:") + QString::number(liste.size()) + u':' + codes.join(u',');
    }
    case kTypeAucun:
        break;
    }
    return QString();
}

ValeurRegistre DecodeValeur(QVariant const &brut)
{
    ValeurRegistre v;
    if (brut.typeId() == QMetaType::QStringList) {
        // A hand-written list (a value with commas written without quotes).
        v.type = kTypeMultiChaine;
        v.donnee = brut.toStringList();
        return v;
    }
    QString const texte = brut.toString();
    auto apres = [&](qsizetype n) { return texte.mid(n); };
    // A number that does not read keeps the whole text, tag included.
    auto nombre = [&](TypeValeur type, auto valeur, bool ok) {
        if (ok) {
            v.type = type;
            v.donnee = valeur;
        } else {
            v.type = kTypeChaine;
            v.donnee = texte;
        }
    };
    if (texte.startsWith(QStringLiteral("sz:"))) {
        v.type = kTypeChaine;
        v.donnee = apres(3);
    } else if (texte.startsWith(QStringLiteral("esz:"))) {
        v.type = kTypeChaineExpansible;
        v.donnee = apres(4);
    } else if (texte.startsWith(QStringLiteral("dw:"))) {
        bool ok = false;
        quint32 const n = apres(3).toUInt(&ok);
        nombre(kTypeEntier32, n, ok);
    } else if (texte.startsWith(QStringLiteral("qw:"))) {
        bool ok = false;
        quint64 const n = apres(3).toULongLong(&ok);
        nombre(kTypeEntier64, n, ok);
    } else if (texte.startsWith(QStringLiteral("bin:"))) {
        v.type = kTypeBinaire;
        v.donnee = QByteArray::fromHex(apres(4).toLatin1());
    } else if (texte.startsWith(QStringLiteral("msz:"))) {
        QString const reste = apres(4);
        qsizetype const deuxPoints = reste.indexOf(u':');
        bool ok = false;
        int const nombre = deuxPoints < 0 ? -1 : reste.left(deuxPoints).toInt(&ok);
        QStringList liste;
        if (ok && nombre > 0) {
            QStringList const codes = reste.mid(deuxPoints + 1).split(u',');
            for (QString const &c : codes)
                liste << QUrl::fromPercentEncoding(c.toLatin1());
        }
        v.type = kTypeMultiChaine;
        v.donnee = liste;
    } else {
        // A hand-written value without a tag reads as text.
        v.type = kTypeChaine;
        v.donnee = texte;
    }
    return v;
}

std::unique_ptr<QSettings> OuvreFichier(Ruche ruche)
{
    auto s = std::make_unique<QSettings>(FichierRuche(ruche), QSettings::IniFormat);
    s->setFallbacksEnabled(false);
    return s;
}

// The hive's file, in the group of the key at chemin (the root key has none).
std::unique_ptr<QSettings> OuvreAuGroupe(Ruche ruche, QString const &chemin)
{
    auto s = OuvreFichier(ruche);
    QString const groupe = GroupePourChemin(chemin);
    if (!groupe.isEmpty())
        s->beginGroup(groupe);
    return s;
}

// The user's hives hold what the programs keep of the user (e-mail texts handed
// to the connector among them): their folder and files are the user's alone.
bool EstRucheUtilisateur(Ruche ruche)
{
    return ruche != kRucheMachine;
}

// Whether an existing file or folder of the machine hive may be written
// through: a real folder or regular file (never a link), owned by this process
// or by root, writable by nobody else.
bool ElementMachineSur(struct stat const &info, bool dossier)
{
    if (dossier ? !S_ISDIR(info.st_mode) : !S_ISREG(info.st_mode))
        return false;
    if (info.st_uid != ::geteuid() && info.st_uid != 0)
        return false;
    return (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

void RefusEcritureMachine(QString const &chemin, char const *raison)
{
    QByteArray const ligne =
        QStringLiteral("Écriture de la ruche machine refusée (%1) : %2").arg(QLatin1String(raison), chemin).toUtf8();
    Journalisation::AjouteEntree(DJournalisation(u"Registre"), NiveauErreur, ligne.constData());
}

} // namespace

bool GardeEcritureRucheMachine()
{
    QString const dossier = DossierRuche(kRucheMachine);
    QByteArray const octetsDossier = QFile::encodeName(dossier);
    struct stat info {};
    if (::lstat(octetsDossier.constData(), &info) != 0) {
        if (errno != ENOENT) {
            RefusEcritureMachine(dossier, "dossier illisible");
            return false;
        }
        // The parents as any folder; the hive's own folder 0755.
        QDir().mkpath(QFileInfo(dossier).absolutePath());
        if (::mkdir(octetsDossier.constData(), 0755) != 0 && errno != EEXIST) {
            RefusEcritureMachine(dossier, "dossier impossible à créer");
            return false;
        }
        ::chmod(octetsDossier.constData(), 0755);
        if (::lstat(octetsDossier.constData(), &info) != 0) {
            RefusEcritureMachine(dossier, "dossier illisible");
            return false;
        }
    }
    if (!ElementMachineSur(info, true)) {
        RefusEcritureMachine(dossier, "dossier qui n’est pas un vrai dossier de root ou du processus, ou modifiable par d’autres");
        return false;
    }
    QString const fichier = FichierRuche(kRucheMachine);
    QByteArray const octetsFichier = QFile::encodeName(fichier);
    int const fd = ::open(octetsFichier.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT)
            return true;
        RefusEcritureMachine(fichier, errno == ELOOP ? "lien symbolique" : "fichier illisible");
        return false;
    }
    struct stat infoFichier {};
    bool const lu = ::fstat(fd, &infoFichier) == 0;
    ::close(fd);
    if (!lu || !ElementMachineSur(infoFichier, false)) {
        RefusEcritureMachine(fichier, "fichier qui n’est pas un vrai fichier de root ou du processus, ou modifiable par d’autres");
        return false;
    }
    return true;
}

namespace {

// Makes the folder of the hive's file; false when the machine hive refuses
// writes (its folder is made by the guard, with its own rights).
bool CreeDossierRuche(QString const &fichier, Ruche ruche)
{
    if (ruche == kRucheMachine)
        return GardeEcritureRucheMachine();
    QString const dossier = QFileInfo(fichier).absolutePath();
    QDir().mkpath(dossier);
    if (EstRucheUtilisateur(ruche))
        QFile::setPermissions(dossier, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return true;
}

int Synchronise(QSettings &s, Ruche ruche)
{
    s.sync();
    if (EstRucheUtilisateur(ruche) && QFile::exists(s.fileName()))
        QFile::setPermissions(s.fileName(), QFile::ReadOwner | QFile::WriteOwner);
    if (ruche == kRucheMachine && QFile::exists(s.fileName()))
        QFile::setPermissions(s.fileName(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return s.status() == QSettings::NoError ? kSucces : kErreurAccesRefuse;
}

// ---- The hive in memory ----

// Every value of a hive file by its full key ("group/sub/name", as QSettings
// names it), in QSettings' own order.
using Valeurs = std::map<QString, QVariant>;

QString CleComplete(QString const &groupe, QString const &nom)
{
    return groupe.isEmpty() ? nom : groupe + u'/' + nom;
}

QString PrefixeGroupe(QString const &groupe)
{
    return groupe.isEmpty() ? QString() : groupe + u'/';
}

// Calls f(key relative to the group) for every value below the group.
template <typename F>
void PourChaqueSous(Valeurs const &valeurs, QString const &groupe, F &&f)
{
    QString const prefixe = PrefixeGroupe(groupe);
    for (auto it = valeurs.lower_bound(prefixe); it != valeurs.end() && it->first.startsWith(prefixe); ++it)
        f(QStringView(it->first).mid(prefixe.size()), it->second);
}

bool GroupeExisteDans(Valeurs const &valeurs, QString const &groupe)
{
    if (groupe.isEmpty())
        return true;
    QString const prefixe = groupe + u'/';
    auto const it = valeurs.lower_bound(prefixe);
    return it != valeurs.end() && it->first.startsWith(prefixe);
}

// The names of the values (sousCles false) or of the sub-groups directly below
// the group, sorted and without repeats, as QSettings' childKeys and
// childGroups give them.
QStringList EnfantsDans(Valeurs const &valeurs, QString const &groupe, bool sousCles)
{
    QStringList noms;
    PourChaqueSous(valeurs, groupe, [&](QStringView relatif, QVariant const &) {
        qsizetype const barre = relatif.indexOf(u'/');
        if (sousCles && barre >= 0)
            noms << relatif.left(barre).toString();
        else if (!sousCles && barre < 0)
            noms << relatif.toString();
    });
    std::sort(noms.begin(), noms.end());
    noms.erase(std::unique(noms.begin(), noms.end()), noms.end());
    return noms;
}

// What identifies one state of a file on disk: a file replaced whole is a new
// file (another inode), one rewritten in place has another modification time.
struct Signature {
    bool existe = false;
    dev_t peripherique = 0;
    ino_t inode = 0;
    off_t taille = 0;
    timespec modification{};
    timespec changement{};

    bool operator==(Signature const &a) const
    {
        return existe == a.existe && peripherique == a.peripherique && inode == a.inode && taille == a.taille &&
               modification.tv_sec == a.modification.tv_sec && modification.tv_nsec == a.modification.tv_nsec &&
               changement.tv_sec == a.changement.tv_sec && changement.tv_nsec == a.changement.tv_nsec;
    }
};

Signature SignatureDe(QString const &fichier)
{
    Signature r;
    struct stat etat;
    if (::stat(QFile::encodeName(fichier).constData(), &etat) != 0 || !S_ISREG(etat.st_mode))
        return r;
    r.existe = true;
    r.peripherique = etat.st_dev;
    r.inode = etat.st_ino;
    r.taille = etat.st_size;
    r.modification = etat.st_mtim;
    r.changement = etat.st_ctim;
    return r;
}

// The state of one hive file while batches of it are open.
struct EtatLot {
    Valeurs copie; // the hive as this process's reads see it
    // The keys whose value the copy changed (or removed) since the file was
    // last read or written: what the next write puts in the file.
    std::set<QString> changees;
    bool chargee = false;
    // The file as it was when the copy's other values were read: another
    // process that rewrites it meanwhile changes it, and the copy takes its
    // values again before the next use.
    Signature vue;
    std::map<std::thread::id, int> profondeurs; // the open batches of each thread
};

// A hive's values as the file held them when the last batch ended, kept for
// the next batch while the file stays as it was.
struct CopieGardee {
    Signature signature;
    Valeurs valeurs;
};

struct Lots {
    std::mutex verrou; // held over every use of the copies and over their writing
    std::map<QString, EtatLot> parFichier;
    std::map<QString, CopieGardee> gardees;
};

Lots &DonneLots()
{
    static Lots lots;
    return lots;
}

// The files of the batches the calling thread holds, by hive, innermost last:
// the thread's operations find their batch without working out the hive's
// path again.
struct LotDuFil {
    Ruche ruche;
    QString fichier;
};
thread_local std::vector<LotDuFil> lotsDuFil;

QString FichierPourOperation(Ruche ruche)
{
    for (auto it = lotsDuFil.rbegin(); it != lotsDuFil.rend(); ++it)
        if (it->ruche == ruche)
            return it->fichier;
    return FichierRuche(ruche);
}

// Called with the lock held.
void Charge(EtatLot &etat, QString const &fichier)
{
    // The copy the last batch left, while the file is still the one it saw.
    auto const gardee = DonneLots().gardees.find(fichier);
    if (gardee != DonneLots().gardees.end()) {
        bool const valable = gardee->second.signature.existe && gardee->second.signature == SignatureDe(fichier);
        if (valable) {
            etat.copie = std::move(gardee->second.valeurs);
            etat.vue = gardee->second.signature;
        }
        DonneLots().gardees.erase(gardee);
        if (valable) {
            etat.chargee = true;
            return;
        }
    }
    // Taken before the reading: a write that lands during it is read again.
    etat.vue = SignatureDe(fichier);
    QSettings s(fichier, QSettings::IniFormat);
    s.setFallbacksEnabled(false);
    for (QString const &cle : s.allKeys())
        etat.copie.emplace_hint(etat.copie.end(), cle, s.value(cle));
    etat.chargee = true;
}

// Brings the copy up to the file when another process rewrote it since the
// copy was read (lock held): the values this process changed and has not
// written yet stay as they are, every other one becomes the file's. Without
// it, a read-modify-write made while a batch is open (the launch journal
// appended to by two copies of the program) read what the file held when the
// batch began, and the value another process wrote meanwhile was lost.
void Rafraichis(EtatLot &etat, QString const &fichier)
{
    if (!etat.chargee) {
        Charge(etat, fichier);
        return;
    }
    Signature const maintenant = SignatureDe(fichier);
    if (maintenant == etat.vue)
        return;
    Valeurs surDisque;
    {
        QSettings s(fichier, QSettings::IniFormat);
        s.setFallbacksEnabled(false);
        for (QString const &cle : s.allKeys())
            surDisque.emplace_hint(surDisque.end(), cle, s.value(cle));
    }
    for (auto it = etat.copie.begin(); it != etat.copie.end();) {
        if (etat.changees.count(it->first) == 0 && surDisque.count(it->first) == 0)
            it = etat.copie.erase(it);
        else
            ++it;
    }
    for (auto &[cle, valeur] : surDisque)
        if (etat.changees.count(cle) == 0)
            etat.copie[cle] = std::move(valeur);
    etat.vue = maintenant;
}

// Keeps a copy equal to the file for the next batch (lock held).
void GardeCopie(EtatLot &etat, QString const &fichier)
{
    Signature const signature = SignatureDe(fichier);
    if (!signature.existe)
        return;
    DonneLots().gardees[fichier] = CopieGardee{signature, std::move(etat.copie)};
    etat.chargee = false;
}

// The changes to a copy, each recorded for the next write.
void MetsDans(EtatLot &etat, QString const &cle, QVariant const &valeur)
{
    auto const [it, insere] = etat.copie.try_emplace(cle, valeur);
    if (insere) {
        etat.changees.insert(cle);
    } else if (it->second != valeur) {
        it->second = valeur;
        etat.changees.insert(cle);
    }
}

void AjouteSiAbsente(EtatLot &etat, QString const &cle, QVariant const &valeur)
{
    if (etat.copie.try_emplace(cle, valeur).second)
        etat.changees.insert(cle);
}

bool EnleveDe(EtatLot &etat, QString const &cle)
{
    if (etat.copie.erase(cle) == 0)
        return false;
    etat.changees.insert(cle);
    return true;
}

bool EnleveSousArbre(EtatLot &etat, QString const &prefixe)
{
    auto debut = etat.copie.lower_bound(prefixe);
    auto fin = debut;
    while (fin != etat.copie.end() && fin->first.startsWith(prefixe)) {
        etat.changees.insert(fin->first);
        ++fin;
    }
    if (debut == fin)
        return false;
    etat.copie.erase(debut, fin);
    return true;
}

// Writes what the copy changed since the file was last read or written, in
// one pass over the file as it is now.
int EcrisCopie(EtatLot &etat, QString const &fichier, Ruche ruche)
{
    if (etat.changees.empty()) {
        // Nothing to write; the user's folder and file are still made his
        // alone, as a write would.
        if (EstRucheUtilisateur(ruche) && QFile::exists(fichier)) {
            CreeDossierRuche(fichier, ruche);
            QFile::setPermissions(fichier, QFile::ReadOwner | QFile::WriteOwner);
        }
        return kSucces;
    }
    if (!CreeDossierRuche(fichier, ruche))
        return kErreurAccesRefuse;
    QSettings s(fichier, QSettings::IniFormat);
    s.setFallbacksEnabled(false);
    // QSettings removes a key with everything below it: what the copy keeps
    // below a removed value is put back.
    std::vector<QString> aRemettre;
    for (QString const &cle : etat.changees) {
        auto const it = etat.copie.find(cle);
        if (it != etat.copie.end()) {
            s.setValue(cle, it->second);
        } else {
            s.remove(cle);
            aRemettre.push_back(cle + u'/');
        }
    }
    for (QString const &prefixe : aRemettre)
        for (auto it = etat.copie.lower_bound(prefixe); it != etat.copie.end() && it->first.startsWith(prefixe); ++it)
            s.setValue(it->first, it->second);
    int const e = Synchronise(s, ruche);
    if (e == kSucces)
        etat.changees.clear();
    return e;
}

// Applies change (which answers a registry code, and changes nothing when it
// answers an error) to the hive's values. Within one of the thread's batches
// the change stays in the batch's copy; otherwise the file is written now, and
// a change that could not be written is taken back from a shared copy.
template <typename F>
int ModifieRuche(Ruche ruche, F &&change)
{
    QString const fichier = FichierPourOperation(ruche);
    Lots &lots = DonneLots();
    std::lock_guard<std::mutex> const verrou(lots.verrou);
    auto const trouve = lots.parFichier.find(fichier);
    bool const partage = trouve != lots.parFichier.end();
    EtatLot seul;
    EtatLot &etat = partage ? trouve->second : seul;
    if (partage)
        Rafraichis(etat, fichier);
    else
        Charge(etat, fichier);
    if (partage && etat.profondeurs.count(std::this_thread::get_id()) != 0)
        return change(etat);
    Valeurs avant;
    std::set<QString> changeesAvant;
    if (partage) {
        avant = etat.copie;
        changeesAvant = etat.changees;
    }
    if (int const e = change(etat); e != kSucces) {
        if (!partage)
            GardeCopie(etat, fichier);
        return e;
    }
    int const e = EcrisCopie(etat, fichier, ruche);
    if (e != kSucces && partage) {
        etat.copie = std::move(avant);
        etat.changees = std::move(changeesAvant);
    }
    if (e == kSucces && partage)
        etat.vue = SignatureDe(fichier);
    if (e == kSucces && !partage)
        GardeCopie(etat, fichier);
    return e;
}

// Calls lis on the copy when batches of the hive are open and answers true;
// false otherwise, the caller then reading the file.
template <typename F>
bool LisCopie(Ruche ruche, F &&lis)
{
    QString const fichier = FichierPourOperation(ruche);
    Lots &lots = DonneLots();
    std::lock_guard<std::mutex> const verrou(lots.verrou);
    auto const trouve = lots.parFichier.find(fichier);
    if (trouve == lots.parFichier.end())
        return false;
    Rafraichis(trouve->second, fichier);
    lis(static_cast<Valeurs const &>(trouve->second.copie));
    return true;
}

} // namespace

QString NomRuche(Ruche ruche)
{
    switch (ruche) {
    case kRucheMachine:
        return QStringLiteral("HKEY_LOCAL_MACHINE");
    case kRucheClasses:
        return QStringLiteral("HKEY_CLASSES_ROOT");
    case kRucheUtilisateur:
        break;
    }
    return QStringLiteral("HKEY_CURRENT_USER");
}

QString DossierRuche(Ruche ruche)
{
    bool const machine = ruche == kRucheMachine;
    QByteArray const env = qgetenv(machine ? kVariableDossierMachine : kVariableDossierUtilisateur);
    if (!env.isEmpty())
        return QDir::cleanPath(QString::fromLocal8Bit(env));
    if (machine)
        return QStringLiteral("/etc/xdg/Brenmar/Quorvel/registry");
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Brenmar/Quorvel/registry");
}

QString FichierRuche(Ruche ruche)
{
    return DossierRuche(ruche) + u'/' + NomRuche(ruche) + QStringLiteral(".ini");
}

bool AnalyseCheminComplet(QString const &cheminComplet, Ruche &ruche, QString &cheminCle)
{
    qsizetype fin = 0;
    while (fin < cheminComplet.size() && cheminComplet[fin] != u'\\' && cheminComplet[fin] != u'/')
        ++fin;
    QString const nom = cheminComplet.left(fin).toUpper();
    if (nom == QStringLiteral("HKEY_CURRENT_USER") || nom == QStringLiteral("HKCU"))
        ruche = kRucheUtilisateur;
    else if (nom == QStringLiteral("HKEY_LOCAL_MACHINE") || nom == QStringLiteral("HKLM"))
        ruche = kRucheMachine;
    else if (nom == QStringLiteral("HKEY_CLASSES_ROOT") || nom == QStringLiteral("HKCR"))
        ruche = kRucheClasses;
    else
        return false;
    cheminCle = cheminComplet.mid(fin + 1);
    cheminCle.replace(u'/', u'\\');
    while (cheminCle.endsWith(u'\\'))
        cheminCle.chop(1);
    while (cheminCle.startsWith(u'\\'))
        cheminCle.remove(0, 1);
    return true;
}

namespace {

std::atomic<bool> gEnregistrementParUtilisateur{false};

// HKEY_CLASSES_ROOT is the group "SOFTWARE\Classes" of a real hive.
QString CheminClasses(QString const &chemin)
{
    return chemin.isEmpty() ? QStringLiteral("SOFTWARE\\Classes") : QStringLiteral("SOFTWARE\\Classes\\") + chemin;
}

} // namespace

void MetsEnregistrementParUtilisateur(bool parUtilisateur) { gEnregistrementParUtilisateur.store(parUtilisateur); }
bool EstEnregistrementParUtilisateur() { return gEnregistrementParUtilisateur.load(); }

Ruche RucheEcritureClasses()
{
    return ::geteuid() == 0 && !EstEnregistrementParUtilisateur() ? kRucheMachine : kRucheUtilisateur;
}

bool CleRegistre::CleExiste(Ruche ruche, QString const &chemin)
{
    if (ruche == kRucheClasses)
        return CleExiste(kRucheUtilisateur, CheminClasses(chemin)) || CleExiste(kRucheMachine, CheminClasses(chemin));
    QString const groupe = GroupePourChemin(chemin);
    if (groupe.isEmpty())
        return true;
    bool existe = false;
    if (LisCopie(ruche, [&](Valeurs const &v) { existe = GroupeExisteDans(v, groupe); }))
        return existe;
    auto s = OuvreFichier(ruche);
    s->beginGroup(groupe);
    return !s->allKeys().isEmpty();
}

int CleRegistre::Ouvre(Ruche r, QString const &c, bool enEcriture)
{
    Ferme();
    if (r == kRucheClasses) {
        // Written where this process registers; read from the user's keys
        // over the machine's.
        if (enEcriture)
            return Ouvre(RucheEcritureClasses(), CheminClasses(c), true);
        if (CleExiste(kRucheUtilisateur, CheminClasses(c)))
            return Ouvre(kRucheUtilisateur, CheminClasses(c), false);
        return Ouvre(kRucheMachine, CheminClasses(c), false);
    }
    if (!CleExiste(r, c))
        return kErreurIntrouvable;
    ruche = r;
    chemin = c;
    ouverte = true;
    ecriture = enEcriture;
    return kSucces;
}

int CleRegistre::Cree(Ruche r, QString const &c)
{
    if (r == kRucheClasses)
        return Cree(RucheEcritureClasses(), CheminClasses(c));
    Ferme();
    QString const groupe = GroupePourChemin(c);
    if (!groupe.isEmpty() && !CleExiste(r, c)) {
        if (r == kRucheMachine && !GardeEcritureRucheMachine())
            return kErreurAccesRefuse;
        int const e = ModifieRuche(r, [&](EtatLot &etat) {
            if (!GroupeExisteDans(etat.copie, groupe))
                AjouteSiAbsente(etat, CleComplete(groupe, kMarqueurCle), QString());
            return kSucces;
        });
        if (e != kSucces)
            return e;
    }
    ruche = r;
    chemin = c;
    ouverte = true;
    ecriture = true;
    return kSucces;
}

void CleRegistre::Ferme()
{
    ouverte = false;
    ecriture = false;
    chemin.clear();
}

int CleRegistre::LisValeur(QString const &nom, ValeurRegistre &valeur) const
{
    if (!ouverte)
        return kErreurHandleInvalide;
    QString const groupe = GroupePourChemin(chemin);
    QVariant brut;
    if (!LisCopie(ruche, [&](Valeurs const &v) {
            auto const it = v.find(CleComplete(groupe, EncodeNomValeur(nom)));
            if (it != v.end())
                brut = it->second;
        })) {
        auto s = OuvreFichier(ruche);
        s->beginGroup(groupe);
        brut = s->value(EncodeNomValeur(nom));
    }
    if (!brut.isValid())
        return kErreurIntrouvable;
    valeur = DecodeValeur(brut);
    return kSucces;
}

namespace {

// Reads the named value into sortie through convertis when its stored type is one
// of types; the registry's error codes otherwise (sortie untouched).
template <typename T, typename Conversion>
int LisTypee(CleRegistre const &cle, QString const &nom, std::initializer_list<TypeValeur> types, T &sortie,
             Conversion convertis)
{
    ValeurRegistre v;
    if (int const e = cle.LisValeur(nom, v); e != kSucces)
        return e;
    if (std::find(types.begin(), types.end(), v.type) == types.end())
        return kErreurDonneesInvalides;
    sortie = convertis(v.donnee);
    return kSucces;
}

} // namespace

int CleRegistre::LisChaine(QString const &nom, QString &texte) const
{
    return LisTypee(*this, nom, {kTypeChaine, kTypeChaineExpansible}, texte,
                    [](QVariant const &d) { return d.toString(); });
}

int CleRegistre::LisEntier32(QString const &nom, uint32_t &nombre) const
{
    return LisTypee(*this, nom, {kTypeEntier32}, nombre, [](QVariant const &d) { return d.toUInt(); });
}

int CleRegistre::LisEntier64(QString const &nom, uint64_t &nombre) const
{
    return LisTypee(*this, nom, {kTypeEntier64}, nombre, [](QVariant const &d) { return d.toULongLong(); });
}

int CleRegistre::LisBinaire(QString const &nom, QByteArray &octets) const
{
    return LisTypee(*this, nom, {kTypeBinaire}, octets, [](QVariant const &d) { return d.toByteArray(); });
}

int CleRegistre::LisMultiChaine(QString const &nom, QStringList &textes) const
{
    return LisTypee(*this, nom, {kTypeMultiChaine}, textes, [](QVariant const &d) { return d.toStringList(); });
}

int CleRegistre::LisBool(QString const &nom, bool &valeur) const
{
    ValeurRegistre v;
    if (int const e = LisValeur(nom, v); e != kSucces)
        return e;
    switch (v.type) {
    case kTypeEntier32:
    case kTypeEntier64:
        valeur = v.donnee.toULongLong() != 0;
        return kSucces;
    case kTypeChaine:
    case kTypeChaineExpansible: {
        QString const t = v.donnee.toString().trimmed();
        valeur = t == QStringLiteral("1") || t.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
        return kSucces;
    }
    default:
        return kErreurDonneesInvalides;
    }
}

int CleRegistre::Ecrit(QString const &nom, QString const &code)
{
    if (!ouverte)
        return kErreurHandleInvalide;
    if (!ecriture)
        return kErreurAccesRefuse;
    if (ruche == kRucheMachine && !GardeEcritureRucheMachine())
        return kErreurAccesRefuse;
    QString const groupe = GroupePourChemin(chemin);
    return ModifieRuche(ruche, [&](EtatLot &etat) {
        if (!groupe.isEmpty())
            AjouteSiAbsente(etat, CleComplete(groupe, kMarqueurCle), QString());
        MetsDans(etat, CleComplete(groupe, EncodeNomValeur(nom)), code);
        return kSucces;
    });
}

int CleRegistre::EcrisValeur(QString const &nom, ValeurRegistre const &valeur)
{
    if (valeur.type == kTypeAucun)
        return kErreurDonneesInvalides;
    return Ecrit(nom, CodeValeur(valeur));
}

int CleRegistre::EcrisChaine(QString const &nom, QString const &texte, bool expansible)
{
    return EcrisValeur(nom, {expansible ? kTypeChaineExpansible : kTypeChaine, texte});
}

int CleRegistre::EcrisEntier32(QString const &nom, uint32_t nombre)
{
    return EcrisValeur(nom, {kTypeEntier32, QVariant::fromValue<quint32>(nombre)});
}

int CleRegistre::EcrisEntier64(QString const &nom, uint64_t nombre)
{
    return EcrisValeur(nom, {kTypeEntier64, QVariant::fromValue<quint64>(nombre)});
}

int CleRegistre::EcrisBinaire(QString const &nom, QByteArray const &octets)
{
    return EcrisValeur(nom, {kTypeBinaire, octets});
}

int CleRegistre::EcrisMultiChaine(QString const &nom, QStringList const &textes)
{
    return EcrisValeur(nom, {kTypeMultiChaine, textes});
}

int CleRegistre::EcrisBool(QString const &nom, bool valeur)
{
    return EcrisEntier32(nom, valeur ? 1u : 0u);
}

int CleRegistre::Ecris(QString const &nom, QVariant const &valeur)
{
    switch (valeur.typeId()) {
    case QMetaType::Bool:
        return EcrisBool(nom, valeur.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::SChar:
        return EcrisEntier32(nom, static_cast<uint32_t>(valeur.toLongLong()));
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
        return EcrisEntier64(nom, valeur.toULongLong());
    case QMetaType::QByteArray:
        return EcrisBinaire(nom, valeur.toByteArray());
    case QMetaType::QStringList:
        return EcrisMultiChaine(nom, valeur.toStringList());
    default:
        // A value with no text of its own (a map, a list of variants, a type
        // of a caller's) would be stored as an empty string and reported as
        // written: the caller loses its data without knowing.
        if (valeur.isValid() && !valeur.canConvert<QString>())
            return kErreurDonneesInvalides;
        return EcrisChaine(nom, valeur.toString());
    }
}

QVariant CleRegistre::Lis(QString const &nom) const
{
    ValeurRegistre v;
    if (LisValeur(nom, v) != kSucces)
        return QVariant();
    return v.donnee;
}

int CleRegistre::SupprimeValeur(QString const &nom)
{
    if (!ouverte)
        return kErreurHandleInvalide;
    if (!ecriture)
        return kErreurAccesRefuse;
    if (ruche == kRucheMachine && !GardeEcritureRucheMachine())
        return kErreurAccesRefuse;
    QString const groupe = GroupePourChemin(chemin);
    QString const cle = CleComplete(groupe, EncodeNomValeur(nom));
    return ModifieRuche(ruche, [&](EtatLot &etat) {
        if (!EnleveDe(etat, cle))
            return kErreurIntrouvable;
        // Removing the last value must not remove the key.
        if (!groupe.isEmpty())
            AjouteSiAbsente(etat, CleComplete(groupe, kMarqueurCle), QString());
        return kSucces;
    });
}

int CleRegistre::SupprimeSousCle(QString const &nom)
{
    if (!ouverte)
        return kErreurHandleInvalide;
    if (!ecriture)
        return kErreurAccesRefuse;
    QString const complet = JoinChemin(chemin, nom);
    QString const groupe = GroupePourChemin(complet);
    if (groupe.isEmpty() || !CleExiste(ruche, complet))
        return kErreurIntrouvable;
    if (ruche == kRucheMachine && !GardeEcritureRucheMachine())
        return kErreurAccesRefuse;
    QString const prefixe = groupe + u'/';
    return ModifieRuche(ruche, [&](EtatLot &etat) {
        return EnleveSousArbre(etat, prefixe) ? kSucces : kErreurIntrouvable;
    });
}

QStringList CleRegistre::NomsValeurs() const
{
    QStringList noms;
    if (!ouverte)
        return noms;
    QStringList codes;
    if (!LisCopie(ruche, [&](Valeurs const &v) { codes = EnfantsDans(v, GroupePourChemin(chemin), false); }))
        codes = OuvreAuGroupe(ruche, chemin)->childKeys();
    for (QString const &k : codes)
        if (k != kMarqueurCle)
            noms << DecodeNomValeur(k);
    return noms;
}

QStringList CleRegistre::NomsSousCles() const
{
    QStringList noms;
    if (!ouverte)
        return noms;
    QStringList codes;
    if (!LisCopie(ruche, [&](Valeurs const &v) { codes = EnfantsDans(v, GroupePourChemin(chemin), true); }))
        codes = OuvreAuGroupe(ruche, chemin)->childGroups();
    for (QString const &g : codes)
        noms << DecodeComposant(g);
    return noms;
}

std::vector<std::pair<QStringList, ValeurRegistre>> CleRegistre::LisArborescence() const
{
    std::vector<std::pair<QStringList, ValeurRegistre>> valeurs;
    if (!ouverte)
        return valeurs;
    auto ajoute = [&](QString const &cle, QVariant const &brut) {
        QStringList composants = cle.split(u'/');
        QString const nom = composants.takeLast();
        if (nom == kMarqueurCle)
            return;
        for (QString &c : composants)
            c = DecodeComposant(c);
        composants << DecodeNomValeur(nom);
        valeurs.emplace_back(composants, DecodeValeur(brut));
    };
    QString const groupe = GroupePourChemin(chemin);
    if (LisCopie(ruche, [&](Valeurs const &v) {
            PourChaqueSous(v, groupe, [&](QStringView relatif, QVariant const &brut) { ajoute(relatif.toString(), brut); });
        }))
        return valeurs;
    auto s = OuvreFichier(ruche);
    if (!groupe.isEmpty())
        s->beginGroup(groupe);
    for (QString const &cle : s->allKeys())
        ajoute(cle, s->value(cle));
    return valeurs;
}

LotRegistre::LotRegistre(Ruche r) : fichier(FichierRuche(r)), ruche(r), fil(std::this_thread::get_id())
{
    Lots &lots = DonneLots();
    std::lock_guard<std::mutex> const verrou(lots.verrou);
    ++lots.parFichier[fichier].profondeurs[fil];
    lotsDuFil.push_back({ruche, fichier});
}

LotRegistre::~LotRegistre()
{
    if (!termine && Termine() != kSucces)
        qCWarning(lcRegistre).noquote() << "registry file not written:" << fichier;
}

int LotRegistre::Termine()
{
    if (termine)
        return resultat;
    termine = true;
    if (fil == std::this_thread::get_id())
        for (auto it = lotsDuFil.rbegin(); it != lotsDuFil.rend(); ++it)
            if (it->ruche == ruche && it->fichier == fichier) {
                lotsDuFil.erase(std::next(it).base());
                break;
            }
    Lots &lots = DonneLots();
    std::lock_guard<std::mutex> const verrou(lots.verrou);
    auto const trouve = lots.parFichier.find(fichier);
    if (trouve == lots.parFichier.end())
        return resultat;
    EtatLot &etat = trouve->second;
    auto const profondeur = etat.profondeurs.find(fil);
    if (profondeur != etat.profondeurs.end() && --profondeur->second > 0)
        return resultat;
    if (profondeur != etat.profondeurs.end())
        etat.profondeurs.erase(profondeur);
    if (etat.chargee) {
        // What the next batch takes as the file must hold what other
        // processes wrote during this one.
        Rafraichis(etat, fichier);
        resultat = EcrisCopie(etat, fichier, ruche);
        if (resultat == kSucces)
            etat.vue = SignatureDe(fichier);
    }
    // A copy that could not be written is dropped with the last batch, so that
    // reads give what the file holds; while another thread's batch is open it
    // stays, for that batch's end to write. A copy equal to the file is kept
    // for the next batch, which takes it while the file has not changed.
    if (etat.profondeurs.empty()) {
        if (etat.chargee && resultat == kSucces && etat.changees.empty())
            GardeCopie(etat, fichier);
        lots.parFichier.erase(trouve);
    }
    return resultat;
}

} // namespace nbk::registre

int DonneChainePourCleRegistre(nbk::registre::CleRegistre &cle, UniChaine nom, UniChaine &resultat)
{
    QString texte;
    int const erreur = cle.LisChaine(static_cast<QString>(nom), texte);
    // A text stops at its first NUL, as a C string read from the registry does.
    qsizetype const zero = texte.indexOf(QChar(u'\0'));
    if (zero >= 0)
        texte.truncate(zero);
    resultat = erreur == nbk::registre::kSucces ? UniChaine(texte) : UniChaine();
    return erreur;
}
