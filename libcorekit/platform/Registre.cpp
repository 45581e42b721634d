#include "libcorekit/platform/Registre.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <initializer_list>
#include <memory>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

#include "libcorekit/platform/Journalisation.h"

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

bool CreeDossierRuche(Ruche ruche);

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

// Makes the hive's folder; false when the machine hive refuses writes.
bool CreeDossierRuche(Ruche ruche)
{
    if (ruche == kRucheMachine)
        return GardeEcritureRucheMachine();
    QString const dossier = DossierRuche(ruche);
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
        if (!CreeDossierRuche(r))
            return kErreurAccesRefuse;
        auto s = OuvreFichier(r);
        s->beginGroup(groupe);
        s->setValue(kMarqueurCle, QString());
        s->endGroup();
        if (int const e = Synchronise(*s, r); e != kSucces)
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
    auto s = OuvreFichier(ruche);
    s->beginGroup(GroupePourChemin(chemin));
    QVariant const brut = s->value(EncodeNomValeur(nom));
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
    if (!CreeDossierRuche(ruche))
        return kErreurAccesRefuse;
    auto s = OuvreFichier(ruche);
    QString const groupe = GroupePourChemin(chemin);
    if (!groupe.isEmpty())
        s->beginGroup(groupe);
    if (!groupe.isEmpty() && !s->contains(kMarqueurCle))
        s->setValue(kMarqueurCle, QString());
    s->setValue(EncodeNomValeur(nom), code);
    if (!groupe.isEmpty())
        s->endGroup();
    return Synchronise(*s, ruche);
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
    auto s = OuvreFichier(ruche);
    QString const groupe = GroupePourChemin(chemin);
    if (!groupe.isEmpty())
        s->beginGroup(groupe);
    QString const code = EncodeNomValeur(nom);
    if (!s->contains(code))
        return kErreurIntrouvable;
    // Removing the last value must not remove the key.
    if (!groupe.isEmpty() && !s->contains(kMarqueurCle))
        s->setValue(kMarqueurCle, QString());
    s->remove(code);
    if (!groupe.isEmpty())
        s->endGroup();
    return Synchronise(*s, ruche);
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
    auto s = OuvreFichier(ruche);
    s->remove(groupe);
    return Synchronise(*s, ruche);
}

QStringList CleRegistre::NomsValeurs() const
{
    QStringList noms;
    if (!ouverte)
        return noms;
    auto s = OuvreAuGroupe(ruche, chemin);
    for (QString const &k : s->childKeys())
        if (k != kMarqueurCle)
            noms << DecodeNomValeur(k);
    return noms;
}

QStringList CleRegistre::NomsSousCles() const
{
    QStringList noms;
    if (!ouverte)
        return noms;
    auto s = OuvreAuGroupe(ruche, chemin);
    for (QString const &g : s->childGroups())
        noms << DecodeComposant(g);
    return noms;
}

std::vector<std::pair<QStringList, ValeurRegistre>> CleRegistre::LisArborescence() const
{
    std::vector<std::pair<QStringList, ValeurRegistre>> valeurs;
    if (!ouverte)
        return valeurs;
    auto s = OuvreFichier(ruche);
    QString const groupe = GroupePourChemin(chemin);
    if (!groupe.isEmpty())
        s->beginGroup(groupe);
    for (QString const &cle : s->allKeys()) {
        QStringList composants = cle.split(u'/');
        QString const nom = composants.takeLast();
        if (nom == kMarqueurCle)
            continue;
        for (QString &c : composants)
            c = DecodeComposant(c);
        composants << DecodeNomValeur(nom);
        valeurs.emplace_back(composants, DecodeValeur(s->value(cle)));
    }
    return valeurs;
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
