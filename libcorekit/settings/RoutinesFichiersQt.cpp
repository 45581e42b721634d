#include "libcorekit/settings/RoutinesFichiersQt.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <stdexcept>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSharedMemory>
#include <QTextCodec>
#include <QStringList>
#include <QtGlobal>

#include <unzip.h>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/platform/CopieRedemarrageEncodage.h"

namespace {

// The upper half of IBM code page 437, the names' encoding of zip entries
// without the UTF-8 flag.
constexpr char16_t kCodePage437[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

constexpr uLong kDrapeauUtf8 = 0x800;
constexpr std::size_t kTailleNom = 260;
constexpr int kTailleBloc = 10000;

std::atomic<uint64_t> gLimiteExtraction{uint64_t(1) << 30};

QString DepuisCodePage437(char const *octets, std::size_t n)
{
    QString resultat;
    resultat.reserve(static_cast<qsizetype>(n));
    for (std::size_t i = 0; i < n; ++i) {
        auto const o = static_cast<unsigned char>(octets[i]);
        resultat.append(QChar(o < 0x80 ? char16_t(o) : kCodePage437[o - 0x80]));
    }
    return resultat;
}

// An archive opened for reading, closed with the object.
class ArchiveLue {
public:
    explicit ArchiveLue(UniChaine const &chemin)
    {
        QByteArray const utf8 = static_cast<QString>(chemin).toUtf8();
        if (!utf8.isEmpty())
            zip = unzOpen64(utf8.constData());
    }
    ~ArchiveLue()
    {
        if (zip)
            unzClose(zip);
    }
    ArchiveLue(ArchiveLue const &) = delete;
    ArchiveLue &operator=(ArchiveLue const &) = delete;
    unzFile zip = nullptr;
};

// Writes the current entry's bytes to a sink: false on a read error, on a
// damaged entry (its CRC or its length differ from its header) and past the
// limit of bytes extracted.
template <typename Puits>
bool ExtraisEntreeCourante(unzFile zip, uint64_t tailleDeclaree, Puits &&ecris)
{
    uint64_t const limite = gLimiteExtraction.load();
    if (tailleDeclaree > limite)
        return false;
    if (unzOpenCurrentFile(zip) != UNZ_OK)
        return false;
    QByteArray tampon(kTailleBloc, Qt::Uninitialized);
    uint64_t total = 0;
    bool ok = true;
    for (;;) {
        int const lus = unzReadCurrentFile(zip, tampon.data(), kTailleBloc);
        if (lus < 0) {
            ok = false;
            break;
        }
        total += static_cast<uint64_t>(lus);
        if (total > limite || total > tailleDeclaree) {
            ok = false;
            break;
        }
        if (lus > 0 && !ecris(tampon.constData(), lus)) {
            ok = false;
            break;
        }
        if (lus < kTailleBloc)
            break;
    }
    int const fermeture = unzCloseCurrentFile(zip);
    return ok && fermeture == UNZ_OK && total == tailleDeclaree;
}

// The entry's name as a relative path of "/"-separated components, or an empty
// text when the name is refused.
QString NomSur(QString nom)
{
    if (nom.isEmpty() || nom.contains(QChar(0)))
        return {};
    nom.replace(u'\\', u'/');
    if (nom.startsWith(u'/'))
        return {};
    for (QString const &composant : nom.split(u'/')) {
        if (composant == QStringLiteral(".."))
            return {};
        // A drive letter ("C:") makes the name absolute where it was written.
        if (composant.size() >= 2 && composant[1] == u':' && composant[0].unicode() < 128 && composant[0].isLetter())
            return {};
    }
    return nom;
}

// Extracts the current entry below the destination.
bool ExtraisVersDossier(unzFile zip, QString const &destination)
{
    unz_file_info64 info;
    char nom[kTailleNom];
    if (unzGetCurrentFileInfo64(zip, &info, nom, sizeof nom, nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    // A longer name would arrive cut: another name than the archive's.
    if (info.size_filename >= kTailleNom)
        return false;
    std::size_t const longueur = info.size_filename;
    QString const texte = (info.flag & kDrapeauUtf8) ? QString::fromUtf8(nom, static_cast<qsizetype>(longueur))
                                                      : DepuisCodePage437(nom, longueur);
    QString const relatif = NomSur(texte);
    if (relatif.isEmpty())
        return false;
    QDir const dossier(destination);
    if (relatif.endsWith(u'/'))
        return dossier.mkpath(relatif);
    QString const chemin = dossier.filePath(relatif);
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    // Written aside and put in place only when whole: a failure leaves what was there.
    QSaveFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly))
        return false;
    bool const ok = ExtraisEntreeCourante(zip, info.uncompressed_size, [&](char const *octets, int n) {
        return fichier.write(octets, n) == n;
    });
    if (!ok) {
        fichier.cancelWriting();
        return false;
    }
    return fichier.commit();
}

// The text trimmed by the format; false when the format finds nothing.
bool TaillePourFormat(QString &texte, eFormatFichierVersion format)
{
    if (format == eFormatFichierJson) {
        qsizetype const debut = texte.indexOf(u'{');
        if (debut < 0)
            return false;
        int profondeur = 0;
        for (qsizetype i = debut; i < texte.size(); ++i) {
            if (texte[i] == u'{') {
                ++profondeur;
            } else if (texte[i] == u'}' && --profondeur == 0) {
                texte = texte.mid(debut, i + 1 - debut);
                return true;
            }
        }
        return false;
    }
    if (format == eFormatFichierBalises) {
        qsizetype fin = -1;
        for (qsizetype ouvre = texte.indexOf(u'<'); ouvre >= 0;) {
            qsizetype const ferme = texte.indexOf(u'>', ouvre + 1);
            if (ferme < 0)
                break;
            fin = ferme;
            ouvre = texte.indexOf(u'<', ferme + 1);
        }
        if (fin < 0)
            return false;
        texte.truncate(fin + 1);
        return true;
    }
    return true;
}

QByteArray ContenuBrut(QString const &chemin, bool &ouvert)
{
    QFile f(chemin);
    ouvert = f.open(QIODevice::ReadOnly);
    return ouvert ? f.readAll() : QByteArray();
}

} // namespace

namespace RoutinesGeneralesQt {

QString ContenuFichier(QString const &chemin)
{
    bool ouvert;
    return QString::fromLatin1(ContenuBrut(chemin, ouvert));
}

QString ContenuFichierUtf8(QString const &chemin)
{
    bool ouvert;
    return QString::fromUtf8(ContenuBrut(chemin, ouvert));
}

QString ContenuFichierBase64(QString const &chemin)
{
    bool ouvert;
    return QString::fromLatin1(ContenuBrut(chemin, ouvert).toBase64());
}

QByteArray CalculeHashFichier(UniChemin const &chemin, QCryptographicHash::Algorithm algorithme, int64_t tailleBloc)
{
    QFile f(static_cast<QString>(static_cast<UniChaine const &>(chemin)));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hache(algorithme);
    if (tailleBloc > 0) {
        for (;;) {
            QByteArray const bloc = f.read(tailleBloc);
            if (bloc.isEmpty())
                break;
            hache.addData(bloc);
        }
    } else {
        hache.addData(f.readAll());
    }
    return hache.result();
}

bool DecompresseFichierZippay(UniChaine const &archive, UniChaine const &destination)
{
    ArchiveLue lue(archive);
    if (!lue.zip)
        return false;
    QString const dossier = static_cast<QString>(destination);
    bool resultat = false;
    int etat = unzGoToFirstFile(lue.zip);
    while (etat == UNZ_OK) {
        resultat = ExtraisVersDossier(lue.zip, dossier);
        if (!resultat)
            break;
        etat = unzGoToNextFile(lue.zip);
    }
    // A directory that breaks off before its end is a damaged archive.
    if (resultat && etat != UNZ_END_OF_LIST_OF_FILE)
        resultat = false;
    return resultat;
}

bool DonneContenuFichier(UniChaine const &archive, UniChaine const &entree, UniChaine::Codage codage,
                         eFormatFichierVersion format, UniChaine *sortie)
{
    if (!sortie)
        return false;
    ArchiveLue lue(archive);
    if (!lue.zip)
        return false;
    QByteArray const nom = static_cast<QString>(entree).toUtf8();
    // Case-insensitive over ASCII (minizip's own comparison), names below 256 bytes.
    if (nom.isEmpty() || nom.size() >= 256 || unzLocateFile(lue.zip, nom.constData(), 2) != UNZ_OK)
        return false;
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(lue.zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    QByteArray octets;
    bool const extrait = ExtraisEntreeCourante(lue.zip, info.uncompressed_size, [&](char const *o, int n) {
        octets.append(o, n);
        return true;
    });
    if (!extrait)
        return false;
    UniChaine texte;
    texte.Mets(octets.constData(), codage, static_cast<int>(octets.size()));
    QString complet = static_cast<QString>(*sortie) + static_cast<QString>(texte);
    bool const trouve = TaillePourFormat(complet, format);
    *sortie = UniChaine(complet);
    return trouve;
}

bool DonneContenuFichierJson(UniChaine const &archive, UniChaine const &entree, UniChaine::Codage codage,
                             UniChaine *sortie)
{
    return DonneContenuFichier(archive, entree, codage, eFormatFichierJson, sortie);
}

uint64_t DonneLimiteExtraction()
{
    return gLimiteExtraction.load();
}

void MetsLimiteExtraction(uint64_t octets)
{
    gLimiteExtraction.store(octets);
}

QString DonneVersionQt(int *majeur, int *mineur, int *patch)
{
    QString const version = QString::fromLatin1(qVersion());
    QStringList const parties = version.split(u'.');
    int *sorties[3] = {majeur, mineur, patch};
    for (int i = 0; i < 3; ++i)
        if (sorties[i] && i < parties.size())
            *sorties[i] = parties[i].toInt();
    return version;
}

int CompareVersionQt(int majeur, int mineur, int patch)
{
    int a = 0, b = 0, c = 0;
    DonneVersionQt(&a, &b, &c);
    auto compare = [](int courant, int donne) { return courant > donne ? 1 : courant < donne ? -1 : 0; };
    if (int const r = compare(a, majeur))
        return r;
    if (int const r = compare(b, mineur))
        return r;
    return patch == -1 ? 0 : compare(c, patch);
}

QString DonneChaineAleatoire(int n)
{
    static constexpr char kCaracteres[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    if (n <= 0)
        return {};
    QString resultat;
    resultat.reserve(n);
    QRandomGenerator *generateur = QRandomGenerator::system();
    for (int i = 0; i < n; ++i)
        resultat.append(QChar(kCaracteres[generateur->bounded(62)]));
    return resultat;
}

QTextCodec *DonneCodecViaTypeCodage(RoutinesEncodage::eTypeEncodage type)
{
    if (type == RoutinesEncodage::kInconnu)
        return QTextCodec::codecForName("UTF-8");
    QString nom = TraduitTypeEncodage(type);
    nom.remove(QStringLiteral("-BOM"));
    if (QTextCodec *codec = QTextCodec::codecForName(nom.toLatin1()))
        return codec;
    // The names Qt's own codecs carry where the display name is not one of theirs
    // (a Qt built without ICU).
    static struct {
        char const *affichage;
        char const *qt;
    } const kAutresNoms[] = {{"Macintosh", "Apple Roman"}, {"ISO 8859-1", "ISO-8859-1"}, {"Windows-1252", "windows-1252"}};
    for (auto const &n : kAutresNoms)
        if (nom == QLatin1String(n.affichage))
            return QTextCodec::codecForName(n.qt);
    return nullptr;
}

bool MettreChaineDansMemoirePartagee(QSharedMemory &memoire, QString const &cle, QString const &texte)
{
    memoire.setKey(cle);
    if (memoire.isAttached() && !memoire.detach())
        return false;
    qsizetype const taille = 2 * texte.size() + 2;
    if (!memoire.create(taille, QSharedMemory::ReadWrite))
        return false;
    if (!memoire.lock())
        return false;
    auto *destination = static_cast<char *>(memoire.data());
    std::size_t const n = std::min<std::size_t>(static_cast<std::size_t>(memoire.size()), static_cast<std::size_t>(taille));
    std::memset(destination, 0, n);
    std::memcpy(destination, texte.utf16(), std::min<std::size_t>(n, static_cast<std::size_t>(2 * texte.size())));
    return memoire.unlock();
}

QString RecupererChaineDepuisMemoirePartagee(QString const &cle)
{
    QSharedMemory memoire(cle);
    if (!memoire.attach(QSharedMemory::ReadWrite))
        return {};
    if (!memoire.lock()) {
        memoire.detach();
        return {};
    }
    // Up to the terminating zero, which the writer may never have written: never
    // past the segment.
    auto const *unites = static_cast<char16_t const *>(memoire.constData());
    qsizetype const maximum = memoire.size() / 2;
    qsizetype n = 0;
    while (n < maximum && unites[n] != 0)
        ++n;
    QString const texte(reinterpret_cast<QChar const *>(unites), n);
    memoire.unlock();
    memoire.detach();
    return texte;
}

} // namespace RoutinesGeneralesQt

namespace RoutinesGenerales {

UniChaine HacherContenu(nbk::TamponMemoire const &tampon, eAlgoHachage algorithme)
{
    QCryptographicHash::Algorithm a;
    switch (algorithme) {
    case eAlgoMD5:
        a = QCryptographicHash::Md5;
        break;
    case eAlgoSHA1:
        a = QCryptographicHash::Sha1;
        break;
    case eAlgoSHA256:
        a = QCryptographicHash::Sha256;
        break;
    default:
        throw std::runtime_error("Algorithme inconnu");
    }
    QByteArrayView const octets(reinterpret_cast<char const *>(tampon.PreteDonneesBrutes()),
                                static_cast<qsizetype>(tampon.Taille()));
    return UniChaine(QString::fromLatin1(QCryptographicHash::hash(octets, a).toHex()));
}

} // namespace RoutinesGenerales

bool PassayDate(int annee, int mois, int jour)
{
    QDate const date(annee, mois, jour);
    return !date.isValid() || date < QDate::currentDate();
}
