#include "libcorekit/platform/InfoVersion.h"

#include <cstring>
#include <mutex>

#include <QFile>
#include <QStringList>

#include "libcorekit/platform/RoutinesFichiersBase.h"

namespace {

QString Q(UniChaine const &u)
{
    return static_cast<QString>(u);
}

constexpr uint32_t kTypeNote = 0x5156;
constexpr char kProprietaire[] = "Quorvel";
constexpr qint64 kTailleMaxNotes = 1 << 20;

template <typename T>
bool LisA(QByteArray const &octets, qint64 position, T &valeur)
{
    if (position < 0 || position > octets.size() || octets.size() - position < static_cast<qint64>(sizeof(T)))
        return false;
    std::memcpy(&valeur, octets.constData() + position, sizeof(T));
    return true;
}

bool LisFichierA(QFile &f, qint64 position, qint64 taille, QByteArray &octets)
{
    if (position < 0 || taille < 0 || position > f.size() || f.size() - position < taille || !f.seek(position))
        return false;
    octets = f.read(taille);
    return octets.size() == taille;
}

// The four numbers of "a.b.c.d" packed as the two 32-bit version words.
bool Nombres(QString const &texte, uint32_t &haut, uint32_t &bas)
{
    QStringList const p = texte.split(u'.');
    if (p.size() != 4)
        return false;
    uint32_t n[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        unsigned const v = p[i].toUInt(&ok);
        if (!ok || v > 0xFFFF)
            return false;
        n[i] = v;
    }
    haut = (n[0] << 16) | n[1];
    bas = (n[2] << 16) | n[3];
    return true;
}

} // namespace

namespace EnregistrementVersion {

bool AnalyseNotes(QByteArray const &notes, std::map<QString, QString> &valeurs)
{
    qint64 p = 0;
    while (p + 12 <= notes.size()) {
        uint32_t tailleNom = 0, tailleDesc = 0, type = 0;
        LisA(notes, p, tailleNom);
        LisA(notes, p + 4, tailleDesc);
        LisA(notes, p + 8, type);
        qint64 const nomAligne = (static_cast<qint64>(tailleNom) + 3) & ~qint64(3);
        qint64 const descAligne = (static_cast<qint64>(tailleDesc) + 3) & ~qint64(3);
        qint64 const debutDesc = p + 12 + nomAligne;
        if (debutDesc > notes.size() || notes.size() - debutDesc < static_cast<qint64>(tailleDesc))
            return false;
        if (type == kTypeNote && tailleNom == sizeof kProprietaire &&
            std::memcmp(notes.constData() + p + 12, kProprietaire, sizeof kProprietaire) == 0) {
            valeurs.clear();
            QByteArray const desc = notes.mid(debutDesc, tailleDesc);
            for (QByteArray const &entree : desc.split('\0')) {
                int const egal = entree.indexOf('=');
                if (egal > 0)
                    valeurs[QString::fromUtf8(entree.left(egal))] = QString::fromUtf8(entree.mid(egal + 1));
            }
            return !valeurs.empty();
        }
        p = debutDesc + descAligne;
    }
    return false;
}

bool Lis(QString const &chemin, std::map<QString, QString> &valeurs)
{
    valeurs.clear();
    QFile f(chemin);
    if (chemin.isEmpty() || !f.open(QIODevice::ReadOnly))
        return false;
    QByteArray entete;
    if (!LisFichierA(f, 0, 64, entete) && !LisFichierA(f, 0, 52, entete))
        return false;
    if (!entete.startsWith("\x7f" "ELF") || entete[5] != 1) // little-endian only
        return false;
    bool const elf64 = entete[4] == 2;
    if (!elf64 && entete[4] != 1)
        return false;
    uint64_t tableSections = 0;
    uint16_t tailleEntree = 0, nombre = 0;
    if (elf64) {
        LisA(entete, 0x28, tableSections);
        LisA(entete, 0x3A, tailleEntree);
        LisA(entete, 0x3C, nombre);
    } else {
        uint32_t t = 0;
        LisA(entete, 0x20, t);
        tableSections = t;
        LisA(entete, 0x2E, tailleEntree);
        LisA(entete, 0x30, nombre);
    }
    qint64 const tailleMin = elf64 ? 64 : 40;
    if (tableSections == 0 || tailleEntree < tailleMin || tableSections > static_cast<uint64_t>(f.size()))
        return false;
    QByteArray table;
    if (!LisFichierA(f, static_cast<qint64>(tableSections), static_cast<qint64>(tailleEntree) * nombre, table))
        return false;
    // A program cut short (a copy or an update that stopped half-way) is not
    // an installation, even when its header table and its notes came through:
    // every section that holds bytes must lie inside the file.
    auto position = [&](qint64 e, uint64_t &debut, uint64_t &taille) {
        if (elf64) {
            LisA(table, e + 0x18, debut);
            LisA(table, e + 0x20, taille);
        } else {
            uint32_t p32 = 0, t32 = 0;
            LisA(table, e + 0x10, p32);
            LisA(table, e + 0x14, t32);
            debut = p32;
            taille = t32;
        }
    };
    uint64_t const tailleFichier = static_cast<uint64_t>(f.size());
    for (int i = 0; i < nombre; ++i) {
        qint64 const e = static_cast<qint64>(i) * tailleEntree;
        uint32_t type = 0;
        LisA(table, e + 4, type);
        if (type == 0 || type == 8) // SHT_NULL, SHT_NOBITS: no bytes in the file
            continue;
        uint64_t debut = 0, taille = 0;
        position(e, debut, taille);
        if (debut > tailleFichier || tailleFichier - debut < taille) {
            valeurs.clear();
            return false;
        }
    }
    for (int i = 0; i < nombre; ++i) {
        qint64 const e = static_cast<qint64>(i) * tailleEntree;
        uint32_t type = 0;
        LisA(table, e + 4, type);
        if (type != 7) // SHT_NOTE
            continue;
        uint64_t debut = 0, taille = 0;
        position(e, debut, taille);
        if (taille > static_cast<uint64_t>(kTailleMaxNotes))
            continue;
        QByteArray notes;
        if (!LisFichierA(f, static_cast<qint64>(debut), static_cast<qint64>(taille), notes))
            continue;
        if (AnalyseNotes(notes, valeurs))
            return true;
    }
    valeurs.clear();
    return false;
}

} // namespace EnregistrementVersion

CVersionInfo::CVersionInfo(UniChaine const &fichier, UniChaine const &bloc, UniChaine const &nomValeur,
                           bool versionComplete_)
    : versionComplete(versionComplete_)
{
    GetVersionInfo(fichier, bloc, nomValeur);
}

CVersionInfo::CVersionInfo(void const *module, UniChaine const &bloc, UniChaine const &nomValeur,
                           bool versionComplete_)
    : versionComplete(versionComplete_)
{
    if (module != nullptr)
        GetVersionInfo(DonneCheminApplication(module), bloc, nomValeur);
}

void CVersionInfo::GetVersionInfo(UniChaine const &fichier, UniChaine const &bloc, UniChaine const &nomValeur)
{
    infoVersion.Vide();
    versionFichier.Vide();
    versionProduit.Vide();
    majeurProduit = mineurProduit = 0;
    std::map<QString, QString> valeurs;
    if (fichier.EstVide() || !EnregistrementVersion::Lis(Q(fichier), valeurs))
        return;
    uint32_t fh = 0, fb = 0, ph = 0, pb = 0;
    if (!Nombres(valeurs["FixedFileVersion"], fh, fb) || !Nombres(valeurs["FixedProductVersion"], ph, pb))
        return;
    majeurProduit = static_cast<int>(ph >> 16);
    mineurProduit = static_cast<int>(ph & 0xFFFF);
    if (versionComplete) {
        buildProduit = static_cast<int>(pb >> 16);
        revisionProduit = static_cast<int>(pb & 0xFFFF);
    }
    auto ecris = [](uint32_t h, uint32_t b) {
        return UniChaine(QStringLiteral("%1,%2,%3,%4").arg(h >> 16).arg(h & 0xFFFF).arg(b >> 16).arg(b & 0xFFFF));
    };
    versionFichier = ecris(fh, fb);
    versionProduit = ecris(ph, pb);
    if (!bloc.EstVide() || !nomValeur.EstVide()) {
        auto const trouve = valeurs.find(Q(nomValeur));
        if (trouve != valeurs.end())
            infoVersion = UniChaine(trouve->second);
    }
}

_typVersion CVersionInfo::DonneTypVersionFichier() const
{
    QStringList const p = Q(versionFichier).split(u',', Qt::KeepEmptyParts);
    _typVersion v;
    if (p.size() != 4)
        return v;
    bool ok[3] = {};
    int const n[3] = {p[0].trimmed().toInt(&ok[0]), p[1].trimmed().toInt(&ok[1]), p[2].trimmed().toInt(&ok[2])};
    if (!ok[0] || !ok[1] || !ok[2])
        return v;
    return {n[0], n[1], n[2]};
}

UniChaine CVersionInfo::DonneVersionFormatee() const
{
    _typVersion const v = DonneTypVersionFichier();
    return UniChaine(QStringLiteral("%1.%2.%3").arg(v.majeur).arg(v.mineur).arg(v.build));
}

_typVersion CVersionInfo::DonneVersionFichier(UniChaine const &fichier)
{
    return CVersionInfo(fichier, UniChaine(), UniChaine(), false).DonneTypVersionFichier();
}

namespace {

bool LisValeur(UniChaine const &fichier, QString const &nom, UniChaine &resultat)
{
    std::map<QString, QString> valeurs;
    if (!EnregistrementVersion::Lis(Q(fichier), valeurs))
        return false;
    auto const trouve = valeurs.find(nom);
    if (trouve == valeurs.end())
        return false;
    resultat = UniChaine(trouve->second);
    return true;
}

} // namespace

bool DonneNomApplication(UniChaine &nom)
{
    static std::mutex verrou;
    static UniChaine cache;
    nom.Vide();
    std::lock_guard<std::mutex> garde(verrou);
    if (!cache.EstVide()) {
        nom = cache;
        return true;
    }
    UniChaine lu;
    if (LisValeur(DonneCheminApplication(nullptr), QStringLiteral("ProductName"), lu) && !lu.EstVide()) {
        cache = lu;
        nom = lu;
        return true;
    }
    cache = UniChaine(u"Quorvel 12");
    nom = cache;
    return false;
}

bool DonneDescriptionFichier(UniChaine const &fichier, UniChaine &description)
{
    if (fichier.EstVide() || !RoutinesFichier::FichierExiste(fichier))
        return false;
    return LisValeur(fichier, QStringLiteral("FileDescription"), description);
}

bool DonneProprieteApplication(UniChaine const &fichier, UniChaine const &nomValeur, UniChaine &valeur)
{
    valeur.Vide();
    UniChaine const cible = fichier.EstVide() ? UniChaine(DonneCheminApplication(nullptr)) : fichier;
    if (cible.EstVide())
        return false;
    return LisValeur(cible, Q(nomValeur), valeur);
}

bool DonneSiEstSupportay(UniChaine version, int a, int b, int c, int d, int &majeur, int &mineur)
{
    majeur = mineur = 0;
    QString const v = Q(version).replace(u',', u'.');
    int const point = v.indexOf(u'.', 1);
    if (point < 0 || point == v.size() - 1)
        return false;
    bool ok = false;
    int const ma = v.left(point).trimmed().toInt(&ok);
    if (ok)
        majeur = ma;
    int const suivant = v.indexOf(u'.', point + 1);
    int const mi = v.mid(point + 1, suivant < 0 ? -1 : suivant - point - 1).trimmed().toInt(&ok);
    if (ok)
        mineur = mi;
    if (a < majeur && majeur < c)
        return true;
    return (majeur == a && mineur >= b) || (majeur == c && mineur <= d);
}
