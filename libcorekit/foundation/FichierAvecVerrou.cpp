#include "libcorekit/foundation/FichierAvecVerrou.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QLockFile>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"

namespace {

std::string Octets(UniChaine const &u)
{
    return static_cast<QString>(u).toStdString();
}

ChaineLocalisable TexteErreur(int code)
{
    switch (code) {
    case 0: return ChaineLocalisable("Une erreur de type indéfini s’est produite (code\xC2\xA0" "0).", "", "Noyau");
    case 1: return ChaineLocalisable("Espace insuffisant. Opération annulée.", "", "Noyau");
    case 2: return ChaineLocalisable("Erreur à la création du fichier.", "", "Noyau");
    case 3: return ChaineLocalisable("Erreur à l’ouverture du fichier.", "", "Noyau");
    case 4: return ChaineLocalisable("Erreur à la destruction du fichier.", "", "Noyau");
    case 5: return ChaineLocalisable("Erreur à l’écriture du fichier.", "", "Noyau");
    case 6: return ChaineLocalisable("Erreur à la lecture du fichier.", "", "Noyau");
    default: return ChaineLocalisable();
    }
}

// Locks whose objects are gone stay held until the process ends.
class VerrousDuProcessus {
public:
    static void Garde(std::unique_ptr<QLockFile> v)
    {
        static std::mutex m;
        static std::vector<std::unique_ptr<QLockFile>> verrous;
        std::lock_guard<std::mutex> g(m);
        verrous.push_back(std::move(v));
    }
};

} // namespace

DAlerteInfo Fichier::AlerteErreurFichier(int codeMessage, int codeExplication, ContexteLocalisation const &c,
                                         DLocale l)
{
    UniChaine const message = Localiser(TexteErreur(codeMessage), c, l);
    UniChaine const explication = Localiser(TexteErreur(codeExplication), c, l);
    return DAlerteInfoErreur(c, l, DAlerteInfo::kErreur, message, explication, -1, UniChaine(), -1, -1);
}

Fichier::Fichier(QString const &dossier, UniChaine const &n)
{
    MetsRepNom(dossier, n);
}

Fichier::Fichier() = default;

Fichier::~Fichier()
{
    if (ouvert)
        flux.Ferme();
    // The lock is not given back here: it lasts until DeverrouilleFichier or the
    // end of the process.
    if (verrou)
        VerrousDuProcessus::Garde(std::move(verrou));
}

void Fichier::MetsRepNom(QString const &dossier, UniChaine const &n)
{
    if (ouvert)
        throw 1;
    nom = n;
    QString d = dossier;
    while (d.size() > 1 && d.endsWith(u'/'))
        d.chop(1);
    QString const texteNom = static_cast<QString>(n);
    chemin = UniChaine(d.isEmpty() ? texteNom : (d.endsWith(u'/') ? d + texteNom : d + u'/' + texteNom));
}

bool Fichier::ExistsOnDisk() const
{
    struct stat s {};
    if (::lstat(Octets(chemin).c_str(), &s) == 0 && S_ISLNK(s.st_mode))
        return true;
    return RoutinesFichier::FichierExiste(chemin);
}

void Fichier::CreationSansOuvrir()
{
    if (nom.EstVide())
        throw 1;
    if (ExistsOnDisk())
        return;
    nbk::Fichier f(chemin, nbk::Fichier::kEcriture);
    f.Ferme();
}

void Fichier::DetruisDansRepDefaut()
{
    if (ExistsOnDisk())
        nbk::Fichier::SupprimeFichier(chemin, 1);
}

void Fichier::Open(int32_t m, ContexteLocalisation const &, DLocale)
{
    bool const lecture = (m & 1) != 0;
    bool const ecriture = (m & 2) != 0;
    if (!ExistsOnDisk() && ecriture)
        CreationSansOuvrir();
    // Opening for reading first tells whether the file can be opened at all.
    flux.Ouvre(chemin, nbk::Fichier::kLecture, nbk::Fichier::kCodageWinLatin1);
    flux.Ferme();
    if (ecriture && !lecture)
        ::truncate(Octets(chemin).c_str(), 0);
    // Both directions go through one stream on the existing content.
    int32_t const modeFlux = ecriture ? (nbk::Fichier::kLecture | nbk::Fichier::kEcriture) : nbk::Fichier::kLecture;
    flux.Ouvre(chemin, modeFlux, nbk::Fichier::kCodageWinLatin1, true);
    flux.PositionneAuDebut();
    mode = m;
    ouvert = true;
}

void Fichier::CreeSiRequisEtOuvre(typSorteOuverture sorte, ContexteLocalisation const &c, DLocale l)
{
    if (!ExistsOnDisk())
        CreationSansOuvrir();
    Open(sorte == kLecture ? 1 : (sorte == kEcriture ? 2 : 3), c, l);
}

Fichier::typSorteOuverture Fichier::TenteOuvreEnLecture(ContexteLocalisation const &c, DLocale l)
{
    try {
        Open(1, c, l);
        return kLecture;
    } catch (...) {
        return kAucune;
    }
}

Fichier::typSorteOuverture Fichier::TenteOuvreEnLectureEcriture(ContexteLocalisation const &c, DLocale l)
{
    try {
        if (!ExistsOnDisk())
            CreationSansOuvrir();
        Open(3, c, l);
        return kLectureEcriture;
    } catch (...) {
        return kAucune;
    }
}

Fichier::typSorteOuverture Fichier::TenteOuvreEnLectureEtOuEcriture(ContexteLocalisation const &c, DLocale l)
{
    typSorteOuverture const r = TenteOuvreEnLectureEcriture(c, l);
    return r != kAucune ? r : TenteOuvreEnLecture(c, l);
}

void Fichier::Ferme()
{
    if (ouvert) {
        flux.Ferme();
        ouvert = false;
    }
}

uint32_t Fichier::ReadSome(void *destination, uint32_t nombre, ContexteLocalisation const &c, DLocale l)
{
    try {
        return static_cast<uint32_t>(flux.Donne(nombre, static_cast<unsigned char *>(destination)));
    } catch (...) {
        throw ExceptionCode(AlerteErreurFichier(6, 0, c, l));
    }
}

void Fichier::WriteSome(void const *octets, uint32_t nombre, ContexteLocalisation const &c, DLocale l)
{
    bool reussi = false;
    try {
        reussi = flux.Mets(static_cast<unsigned char const *>(octets), nombre) == nombre;
        static_cast<std::fstream &>(flux).flush();
        reussi = reussi && flux.EstEnBonEtat();
    } catch (...) {
        reussi = false;
    }
    if (!reussi)
        throw ExceptionCode(AlerteErreurFichier(5, 0, c, l));
}

void Fichier::EcrisTampon()
{
    if (ouvert)
        static_cast<std::fstream &>(flux).flush();
}

void Fichier::SautDepuisDebut(uint64_t position)
{
    flux.Positionne(position);
}

int64_t Fichier::GetLength() const
{
    if (!ouvert)
        return 0;
    struct stat s {};
    if (::stat(Octets(chemin).c_str(), &s) != 0)
        return 0;
    return static_cast<int64_t>(s.st_size);
}

char *Fichier::LisTout(ContexteLocalisation const &c, DLocale l)
{
    return LisTout(static_cast<int64_t *>(nullptr), c, l);
}

char *Fichier::LisTout(int64_t *longueur, ContexteLocalisation const &c, DLocale l)
{
    int64_t const n = GetLength();
    std::unique_ptr<char[]> octets = std::make_unique<char[]>(static_cast<std::size_t>(n) + 1);
    SautDepuisDebut(0);
    uint32_t const lus = n > 0 ? ReadSome(octets.get(), static_cast<uint32_t>(n), c, l) : 0;
    octets[lus] = 0;
    if (longueur)
        *longueur = n;
    return octets.release();
}

char *Fichier::LisTout(char *tableau, int64_t &capacite, ContexteLocalisation const &c, DLocale l)
{
    int64_t const n = GetLength();
    if (capacite - 1 < n)
        throw 1;
    SautDepuisDebut(0);
    uint32_t const lus = n > 0 ? ReadSome(tableau, static_cast<uint32_t>(n), c, l) : 0;
    tableau[lus] = 0;
    capacite = n;
    return tableau;
}

void Fichier::Copie(UniChaine const &nomCopie, ContexteLocalisation const &c, DLocale l)
{
    QString dossier = static_cast<QString>(chemin);
    dossier = dossier.left(std::max<qsizetype>(dossier.lastIndexOf(u'/'), 0));
    std::unique_ptr<::Fichier> copie;
    try {
        copie = std::make_unique<::Fichier>(dossier, nomCopie);
    } catch (std::bad_alloc const &) {
        throw ExceptionCode(AlerteErreurFichier(1, 0, c, l));
    }
    copie->CreeSiRequisEtOuvre(kLectureEcriture, c, l);
    copie->SautDepuisDebut(0);
    bool const ouvertIci = !ouvert;
    if (ouvertIci)
        Open(1, c, l);
    SautDepuisDebut(0);
    int64_t const total = GetLength();
    int64_t n = total;
    std::vector<char> tampon(2048);
    while (n > 0) {
        uint32_t const morceau = static_cast<uint32_t>(std::min<int64_t>(n, 2048));
        uint32_t const lus = ReadSome(tampon.data(), morceau, c, l);
        if (lus == 0)
            break;
        copie->WriteSome(tampon.data(), lus, c, l);
        n -= lus;
    }
    copie->EcrisTampon();
    copie->Ferme();
    // An older, longer file of that name keeps nothing beyond the copied bytes.
    ::truncate(Octets(copie->DonneChemin()).c_str(), static_cast<off_t>(total - n));
    if (ouvertIci)
        Ferme();
}

void Fichier::MetsLongueur(int32_t longueur)
{
    if (ExistsOnDisk() && longueur >= 0)
        ::truncate(Octets(chemin).c_str(), longueur);
}

void Fichier::AjusteDateModification()
{
    timespec temps[2];
    temps[0].tv_nsec = UTIME_OMIT;
    temps[0].tv_sec = 0;
    temps[1].tv_nsec = UTIME_NOW;
    temps[1].tv_sec = 0;
    ::utimensat(AT_FDCWD, Octets(chemin).c_str(), temps, 0);
}

uint32_t Fichier::DonneDateModification() const
{
    try {
        return static_cast<uint32_t>(nbk::Fichier::DonneDate(chemin));
    } catch (...) {
        return 0;
    }
}

void Fichier::MetsFichierInvisible()
{
}

QString Fichier::CheminVerrou() const
{
    return static_cast<QString>(chemin) + QStringLiteral(".verrou");
}

bool Fichier::VerrouilleFichier()
{
    if (verrouillayParMoi)
        return true;
    auto v = std::make_unique<QLockFile>(CheminVerrou());
    // A holder's lock never grows stale with age; a dead holder's lock is taken over.
    v->setStaleLockTime(0);
    verrouillayParMoi = v->tryLock(0);
    if (verrouillayParMoi)
        verrou = std::move(v);
    return verrouillayParMoi;
}

void Fichier::DeverrouilleFichier()
{
    if (verrouillayParMoi && verrou) {
        verrou->unlock();
        verrou.reset();
    }
    verrouillayParMoi = verrou != nullptr;
}

bool Fichier::EstVerrouillay()
{
    if (!estVerrouillable)
        return false;
    if (verrouillayParMoi)
        return true;
    QLockFile sonde(CheminVerrou());
    sonde.setStaleLockTime(0);
    if (!sonde.tryLock(0))
        return true;
    sonde.unlock();
    return false;
}

bool Fichier::EstModifiable()
{
    if (!estVerrouillable)
        return modifiable;
    return modifiable && (verrouillayParMoi || !EstVerrouillay());
}
