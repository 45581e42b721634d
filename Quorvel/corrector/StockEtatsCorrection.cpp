#include "Quorvel/corrector/StockEtatsCorrection.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <exception>
#include <ios>
#include <string>

#include <QByteArray>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include "libcorekit/foundation/Fichier.h"
#include "libcorekit/foundation/FichierAvecTampon.h"
#include "libcorekit/platform/RoutinesDossiers.h"

namespace {

// UTF-8 of UTF-16 text, an unpaired surrogate written as U+FFFD.
QByteArray Utf8(UniChaine const &texte)
{
    std::u16string const s = texte;
    QByteArray octets;
    octets.reserve(static_cast<qsizetype>(s.size() * 3));
    auto ecris = [&octets](char32_t c) {
        if (c < 0x80) {
            octets.append(static_cast<char>(c));
        } else if (c < 0x800) {
            octets.append(static_cast<char>(0xC0 | (c >> 6)));
            octets.append(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            octets.append(static_cast<char>(0xE0 | (c >> 12)));
            octets.append(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            octets.append(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            octets.append(static_cast<char>(0xF0 | (c >> 18)));
            octets.append(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            octets.append(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            octets.append(static_cast<char>(0x80 | (c & 0x3F)));
        }
    };
    for (std::size_t i = 0; i < s.size(); ++i) {
        char16_t const u = s[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            ecris(0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(s[i + 1]) - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            ecris(0xFFFD);
        } else {
            ecris(u);
        }
    }
    return octets;
}

std::string Octets(UniChaine const &chemin)
{
    return QFile::encodeName(QString(chemin)).toStdString();
}

bool EstHexMinuscule(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
}

bool EstAlphanumeriqueAscii(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The length of the identifier that starts the name (64 hexadecimal digits or
// "QuorvelCache"), 0 when none does.
qsizetype LongueurIdentifiant(QString const &nom)
{
    static QString const multi = QString::fromUtf16(StockEtatsCorrection::kIdentifiantMultiDocument);
    if (nom.startsWith(multi))
        return multi.size();
    if (nom.size() < 64)
        return 0;
    for (qsizetype i = 0; i < 64; ++i)
        if (!EstHexMinuscule(nom[i]))
            return 0;
    return 64;
}

// "_v" and a version of one to nine decimal digits at position p; its length, 0 when none.
qsizetype LongueurVersion(QString const &nom, qsizetype p)
{
    if (p + 2 >= nom.size() || nom[p] != u'_' || nom[p + 1] != u'v')
        return 0;
    qsizetype q = p + 2;
    while (q < nom.size() && nom[q] >= u'0' && nom[q] <= u'9')
        ++q;
    qsizetype const chiffres = q - p - 2;
    return chiffres >= 1 && chiffres <= 9 ? q - p : 0;
}

int64_t SecondesSysteme()
{
    return QDateTime::currentSecsSinceEpoch();
}

int64_t MillisecondesSysteme()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// What lies at a path, links not followed.
enum class Entree { Rien, Fichier, Lien, Autre };

Entree Examine(std::string const &chemin, struct stat *s = nullptr)
{
    struct stat local {};
    struct stat &st = s != nullptr ? *s : local;
    if (::lstat(chemin.c_str(), &st) != 0)
        return Entree::Rien;
    if (S_ISREG(st.st_mode))
        return Entree::Fichier;
    if (S_ISLNK(st.st_mode))
        return Entree::Lien;
    return Entree::Autre;
}

// A state file being written. A writer that leaves by an exception does not
// replace the state it was writing over: its temporary file is dropped.
class FichierEtatEcrit : public nbk::FichierAvecTampon {
public:
    // reserve: the target is an empty file made for this write (so that the
    // temporary file takes its mode 0600), to be removed when the write fails.
    FichierEtatEcrit(UniChaine const &chemin, int32_t mode, bool reserve = false)
        : nbk::FichierAvecTampon(chemin, mode, StockEtatsCorrection::kTailleTampon, false),
          exceptionsALOuverture(std::uncaught_exceptions()), cible(Octets(chemin)), reserve(reserve)
    {
    }

    ~FichierEtatEcrit() override
    {
        if (std::uncaught_exceptions() > exceptionsALOuverture && EstEnBonEtat()) {
            // A failed stream makes the closing drop the temporary file.
            std::fstream &flux = *this;
            flux.setstate(std::ios::badbit);
        }
        if (reserve && !ferme)
            FichierEtatEcrit::Ferme();
    }

    bool Ferme() override
    {
        bool const premiere = !ferme;
        ferme = true;
        bool const reussi = nbk::FichierAvecTampon::Ferme();
        struct stat s {};
        if (premiere && !reussi && reserve && ::lstat(cible.c_str(), &s) == 0 && S_ISREG(s.st_mode) && s.st_size == 0)
            ::unlink(cible.c_str());
        return reussi;
    }

private:
    int exceptionsALOuverture;
    std::string cible;
    bool reserve = false;
    bool ferme = false;
};

} // namespace

// ---- IdentificateurDocument ----

IdentificateurDocument::IdentificateurDocument(UniChaine const &texte, bool hacher)
{
    if (texte.EstVide())
        return;
    if (!hacher) {
        UniChaine::operator=(texte);
        return;
    }
    QByteArray const condensat = QCryptographicHash::hash(Utf8(texte), QCryptographicHash::Sha256).toHex();
    UniChaine::operator=(QString::fromLatin1(condensat));
}

IdentificateurDocument::~IdentificateurDocument() = default;

void IdentificateurDocument::VideEtTueObjets() {}

// ---- StockEtatsCorrection ----

StockEtatsCorrection::StockEtatsCorrection() : secondes(SecondesSysteme), millisecondes(MillisecondesSysteme) {}

StockEtatsCorrection::~StockEtatsCorrection() = default;

void StockEtatsCorrection::MetsHorloges(Horloge s, Horloge ms)
{
    secondes = s ? std::move(s) : Horloge(SecondesSysteme);
    millisecondes = ms ? std::move(ms) : Horloge(MillisecondesSysteme);
}

void StockEtatsCorrection::Initialise(UniChemin const &d, int a)
{
    try {
        if (!d.EstVide()) {
            std::string const chemin = Octets(d);
            struct stat s {};
            if (::stat(chemin.c_str(), &s) != 0 && nbk::CreeDossier(d, true))
                ::chmod(chemin.c_str(), S_IRWXU);
        }
    } catch (...) {
        // A folder that cannot be made leaves a store that opens nothing.
    }
    for (char const *texte : kTextesEmplacements)
        emplacements.Insere(IdentificateurDocument(UniChaine(texte, UniChaine::kCodageUTF8), true));
    actif = a;
    dossier = d;
}

UniChemin StockEtatsCorrection::Chemin(UniChaine const &nom) const
{
    return dossier.DonneChaineEnAjoutantComposantChemin(UniChemin(nom));
}

bool StockEtatsCorrection::EstIdentifiantValide(UniChaine const &identifiant)
{
    QString const nom = identifiant;
    qsizetype const n = LongueurIdentifiant(nom);
    return n > 0 && n == nom.size();
}

StockEtatsCorrection::eGenreNom StockEtatsCorrection::GenreNom(QString const &nom)
{
    qsizetype p = LongueurIdentifiant(nom);
    if (p == 0)
        return kNomEtranger;
    p += LongueurVersion(nom, p);
    if (p == nom.size())
        return kNomEtat;
    // The temporary file of a write: the name, "." and six letters or digits.
    if (p + 7 != nom.size() || nom[p] != u'.')
        return kNomEtranger;
    for (qsizetype i = p + 1; i < nom.size(); ++i)
        if (!EstAlphanumeriqueAscii(nom[i]))
            return kNomEtranger;
    return kNomTemporaire;
}

std::unique_ptr<nbk::FichierAvecTampon> StockEtatsCorrection::OuvreFichierEtat(IdentificateurDocument const &identifiant,
                                                                               int mode, int version,
                                                                               bool estEmplacement) const
{
    // An identifier is a name inside the folder, never a path.
    if (!EstInitialisay() || !EstIdentifiantValide(identifiant))
        return nullptr;
    auto ouvre = [](UniChemin const &chemin, int m) -> std::unique_ptr<nbk::FichierAvecTampon> {
        std::string const octets = Octets(chemin);
        Entree const entree = Examine(octets);
        if (m == nbk::Fichier::kLecture) {
            if (entree != Entree::Fichier)
                return nullptr;
            return std::make_unique<nbk::FichierAvecTampon>(chemin, m, kTailleTampon, false);
        }
        // A link in the store is replaced, not followed: writing never reaches
        // a file outside the folder.
        if (entree == Entree::Lien)
            ::unlink(octets.c_str());
        else if (entree == Entree::Autre)
            return nullptr;
        // States hold the start of the document's text: the file is the
        // user's alone. The temporary file of the write takes the target's
        // mode, so the target is made (or set) 0600 first.
        bool reserve = false;
        int const fd = ::open(octets.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (fd >= 0) {
            ::close(fd);
            reserve = true;
        } else {
            ::chmod(octets.c_str(), S_IRUSR | S_IWUSR);
        }
        return std::make_unique<FichierEtatEcrit>(chemin, m, reserve);
    };
    auto existe = [](UniChemin const &chemin) { return Examine(Octets(chemin)) == Entree::Fichier; };
    try {
        UniChemin const chemin = Chemin(identifiant);
        if (estEmplacement) {
            if (mode != nbk::Fichier::kLecture || existe(chemin))
                return ouvre(chemin, mode);
            return nullptr;
        }
        auto versionne = [&chemin](int v) {
            return UniChemin(QString(chemin) + QStringLiteral("_v") + QString::number(v));
        };
        UniChemin const courant = versionne(version);
        if (mode != nbk::Fichier::kLecture || existe(courant))
            return ouvre(courant, mode);
        for (int n = version - 1; version >= 6 && n >= 5; --n) {
            UniChemin const ancien = versionne(n);
            if (existe(ancien))
                return ouvre(ancien, nbk::Fichier::kLecture);
        }
        if (existe(chemin))
            return ouvre(chemin, nbk::Fichier::kLecture);
    } catch (...) {
        // Unreadable, unwritable or vanished: no state.
    }
    return nullptr;
}

IdentificateurDocument StockEtatsCorrection::ChoisisEmplacement() const
{
    if (!EstInitialisay())
        return {};
    int64_t const maintenant = secondes();
    IdentificateurDocument plusAncien;
    int64_t datePlusAncienne = 0;
    for (IdentificateurDocument const &emplacement : emplacements) {
        struct stat s {};
        Entree const entree = Examine(Octets(Chemin(emplacement)), &s);
        if (entree == Entree::Rien)
            return emplacement;
        // A folder or a link in a slot's place is not a state to replace.
        if (entree != Entree::Fichier)
            continue;
        int64_t const date = s.st_mtim.tv_sec;
        if (date < maintenant && (plusAncien.EstVide() || date < datePlusAncienne)) {
            plusAncien = emplacement;
            datePlusAncienne = date;
        }
    }
    return plusAncien;
}

std::vector<IdentificateurDocument> StockEtatsCorrection::DonneEmplacementsExistants() const
{
    std::vector<IdentificateurDocument> existants;
    if (!EstInitialisay())
        return existants;
    for (IdentificateurDocument const &emplacement : emplacements)
        if (Examine(Octets(Chemin(emplacement))) == Entree::Fichier)
            existants.push_back(emplacement);
    return existants;
}

std::vector<InfoFichierEtat> StockEtatsCorrection::ListeDossier(bool limiteTemps, bool temporaires) const
{
    std::vector<InfoFichierEtat> fichiers;
    if (!EstInitialisay())
        return fichiers;
    int64_t const debut = limiteTemps ? millisecondes() : 0;
    std::string prefixe = Octets(dossier);
    if (!prefixe.empty() && prefixe.back() != '/')
        prefixe += '/';
    unsigned int budget = UINT_MAX;
    try {
        nbk::PourChaqueFichier(dossier, budget, [&](UniChemin const &nom) {
            QString const texte = nom;
            eGenreNom const genre = GenreNom(texte);
            if (genre == kNomEtat || (temporaires && genre == kNomTemporaire)) {
                std::string const chemin = prefixe + QFile::encodeName(texte).toStdString();
                struct stat s {};
                if (Examine(chemin, &s) == Entree::Fichier)
                    fichiers.push_back(
                        {nom, Chemin(nom), static_cast<int64_t>(s.st_mtim.tv_sec), static_cast<int64_t>(s.st_size)});
            }
            // The clock is read after every entry, the store's or not, so that a
            // folder full of other files still ends the walk in time.
            if (limiteTemps && millisecondes() - debut >= kDureeMaxListageMs)
                budget = 0;
        });
    } catch (...) {
        // What was found so far is kept.
    }
    std::stable_sort(fichiers.begin(), fichiers.end(),
                     [](InfoFichierEtat const &a, InfoFichierEtat const &b) { return a.date < b.date; });
    return fichiers;
}

bool StockEtatsCorrection::PeutSupprimer() const
{
    if (!EstInitialisay())
        return false;
    QString const canonique = QFileInfo(QString(dossier)).canonicalFilePath();
    if (canonique.isEmpty())
        return false;
    return canonique != QDir::rootPath() && canonique != QFileInfo(QDir::homePath()).canonicalFilePath();
}

void StockEtatsCorrection::Elague(uint64_t tailleMax, uint64_t nbMax, int jours)
{
    if (actif == 0 || !PeutSupprimer())
        return;
    try {
        std::vector<InfoFichierEtat> const fichiers = ListeDossier(true, true);
        int64_t const ageMax = int64_t(jours <= 0 ? 1 : jours) * 86400;
        int64_t const maintenant = secondes();
        std::vector<InfoFichierEtat const *> gardes;
        uint64_t n = 0;
        uint64_t total = 0;
        for (InfoFichierEtat const &f : fichiers) {
            QString const nom = f.chemin.DonneDernierComposantChemin();
            bool const temporaire = GenreNom(nom) == kNomTemporaire;
            bool const emplacement = emplacements.Contient(IdentificateurDocument(UniChaine(nom), false));
            // A temporary file that old was left by a write that never ended.
            if ((emplacement || temporaire) && f.date + ageMax < maintenant) {
                nbk::Fichier::SupprimeFichier(f.chemin, 3);
                continue;
            }
            // A younger one may be a write under way: neither kept nor deleted.
            if (temporaire)
                continue;
            gardes.push_back(&f);
            ++n;
            total += static_cast<uint64_t>(f.taille);
        }
        if (n <= 1 || (total <= tailleMax && n <= nbMax))
            return;
        for (InfoFichierEtat const *f : gardes) {
            nbk::Fichier::SupprimeFichier(f->chemin, 3);
            // The newest file always stays.
            if (n == 2)
                break;
            total -= static_cast<uint64_t>(f->taille);
            --n;
            if (total <= tailleMax && n <= nbMax)
                break;
        }
    } catch (...) {
        // Pruning is best effort: what could not be done is left.
    }
}

void StockEtatsCorrection::VideDossier()
{
    if (!PeutSupprimer())
        return;
    try {
        for (InfoFichierEtat const &f : ListeDossier(false, true))
            nbk::Fichier::SupprimeFichier(f.chemin, 3);
        // Links named like the store's files go too; what they point to stays.
        std::string prefixe = Octets(dossier);
        if (!prefixe.empty() && prefixe.back() != '/')
            prefixe += '/';
        QDir const d{QString(dossier)};
        for (QString const &nom : d.entryList(QDir::System | QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
            std::string const chemin = prefixe + QFile::encodeName(nom).toStdString();
            if (GenreNom(nom) != kNomEtranger && Examine(chemin) == Entree::Lien)
                ::unlink(chemin.c_str());
        }
    } catch (...) {
        // A file that cannot be deleted stays.
    }
}

// ---- Erasing one document's state ----

bool StockEtatsCorrection::SupprimeEtat(IdentificateurDocument const &identifiant, int version, bool estEmplacement) const
{
    if (!PeutSupprimer() || !EstIdentifiantValide(identifiant))
        return false;
    bool supprime = false;
    try {
        UniChemin const chemin = Chemin(identifiant);
        std::vector<UniChemin> noms{chemin};
        if (!estEmplacement)
            for (int n = version; n >= 5; --n)
                noms.emplace_back(QString(chemin) + QStringLiteral("_v") + QString::number(n));
        for (UniChemin const &nom : noms) {
            std::string const octets = Octets(nom);
            Entree const entree = Examine(octets);
            // A link is removed, never what it names.
            if ((entree == Entree::Fichier || entree == Entree::Lien) && ::unlink(octets.c_str()) == 0)
                supprime = true;
        }
    } catch (...) {
        // A state that cannot be deleted stays.
    }
    return supprime;
}
