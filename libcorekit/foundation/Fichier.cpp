#include "libcorekit/foundation/Fichier.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <ctime>
#include <locale>
#include <stdexcept>
#include <string>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"

namespace nbk {

namespace {

std::string Octets(UniChaine const &u)
{
    return static_cast<QString>(u).toStdString();
}

std::string Octets(QString const &q)
{
    return q.toStdString();
}

mode_t ModeParDefaut()
{
    mode_t const masque = ::umask(0);
    ::umask(masque);
    return static_cast<mode_t>(0666 & ~masque);
}

// The units of a UTF-16 text as bytes in the chosen order.
std::string OctetsUTF16(std::u16string_view texte, bool grandBoutiste)
{
    std::string octets;
    octets.reserve(texte.size() * 2);
    for (char16_t c : texte) {
        char const fort = static_cast<char>(c >> 8);
        char const faible = static_cast<char>(c & 0xFF);
        if (grandBoutiste) {
            octets += fort;
            octets += faible;
        } else {
            octets += faible;
            octets += fort;
        }
    }
    return octets;
}

// A read that reached the end sets the end and failure flags; moving the
// position clears both, while a real failure (badbit) stays.
void EffaceFinDeFichier(std::fstream &f)
{
    if (f.eof())
        f.clear(f.rdstate() & ~(std::ios::eofbit | std::ios::failbit));
}

} // namespace

Fichier::Fichier(UniChaine const &c, int32_t m, ChaineN::Codage codage, bool sansBOM)
{
    format.imbue(std::locale::classic());
    Stocke(c, m, ObtiensCodageFichier(codage), codage);
    Init(sansBOM, false);
}

Fichier::Fichier(UniChaine const &c, int32_t m, CodageFichier codage, bool sansBOM)
{
    format.imbue(std::locale::classic());
    Stocke(c, m, codage, CodeChainePourCodageFichier(codage));
    Init(sansBOM, false);
}

Fichier::Fichier(UniChaine const &c, int32_t m, bool sansBOM)
{
    format.imbue(std::locale::classic());
    Stocke(c, m, kCodageWinLatin1, ChaineN::kCodageWinLatin1);
    Init(sansBOM, false);
}

Fichier::Fichier()
{
    format.imbue(std::locale::classic());
}

Fichier::~Fichier()
{
    Ferme();
}

void Fichier::Stocke(UniChaine const &c, int32_t m, CodageFichier fichier, ChaineN::Codage chaine)
{
    chemin = c;
    mode = m;
    codageFichier = fichier;
    codeChaine = chaine;
}

void Fichier::Ouvre(UniChaine const &c, int32_t m, ChaineN::Codage codage, bool sansBOM)
{
    Stocke(c, m, ObtiensCodageFichier(codage), codage);
    Init(sansBOM, false);
}

void Fichier::Ouvre(UniChaine const &c, int32_t m, bool sansBOM)
{
    Stocke(c, m, kCodageWinLatin1, ChaineN::kCodageWinLatin1);
    Init(sansBOM, false);
}

void Fichier::Ouvre(UniChaine const &c, int32_t m, CodageFichier codage, bool sansBOM)
{
    Stocke(c, m, codage, CodeChainePourCodageFichier(codage));
    Init(sansBOM, false);
}

void Fichier::OuvreEnLectureSeule(UniChaine const &c)
{
    Stocke(c, kLecture, kCodageWinLatin1, ChaineN::kCodageWinLatin1);
    Init(false, true);
}

void Fichier::Init(bool sansBOM, bool prendreCodageDuBOM)
{
    // Reopening closes (and commits) the previous file first.
    Ferme();
    position = kAucune;
    longueurBOM = 0;
    taille = kAucune;

    std::ios::openmode ouverture = std::ios::binary;
    bool const lecture = (mode & kLecture) != 0;
    bool const ecriture = (mode & kEcriture) != 0;
    bool const ajout = (mode & kAjout) != 0;
    bool valide = true;
    if (lecture)
        ouverture |= std::ios::in | (ecriture ? std::ios::out : std::ios::openmode());
    else if (ecriture && ajout)
        ouverture |= std::ios::out | std::ios::app;
    else if (ecriture)
        ouverture |= std::ios::out | std::ios::trunc;
    else
        valide = false;

    flux = std::make_unique<std::fstream>();
    std::string const cible = Octets(chemin);
    std::string ouvert = cible;
    if (valide && ecriture && !ajout && !lecture) {
        // Written beside the target, then renamed over it on closing. A link is
        // followed, so that the file it names is rewritten and the link stays.
        std::string remplace = cible;
        struct stat lien {};
        if (::lstat(cible.c_str(), &lien) == 0 && S_ISLNK(lien.st_mode)) {
            if (char *reel = ::realpath(cible.c_str(), nullptr)) {
                remplace = reel;
                std::free(reel);
            }
        }
        std::string modele = remplace + ".XXXXXX";
        int const fd = ::mkstemp(modele.data());
        if (fd >= 0) {
            struct stat s {};
            mode_t const droits = ::stat(remplace.c_str(), &s) == 0 ? (s.st_mode & 07777) : ModeParDefaut();
            ::fchmod(fd, droits);
            ::close(fd);
            cheminTemporaire = QString::fromStdString(modele);
            cheminRemplace = QString::fromStdString(remplace);
            ouvert = modele;
        }
    }
    if (valide)
        flux->open(ouvert, ouverture);
    if (!valide || !flux->is_open()) {
        flux->setstate(std::ios::failbit);
        if (!cheminTemporaire.isEmpty()) {
            ::unlink(Octets(cheminTemporaire).c_str());
            cheminTemporaire.clear();
        }
        throw exceptions::OuvertureEchouee(chemin);
    }
    if (lecture) {
        flux->seekg(0, std::ios::end);
        std::streamoff const fin = flux->tellg();
        taille = fin < 0 ? 0 : static_cast<uint64_t>(fin);
        flux->seekg(0, std::ios::beg);
        if (!sansBOM)
            LisBOM(prendreCodageDuBOM);
    } else if (ajout) {
        flux->seekp(0, std::ios::end);
    }
}

void Fichier::LisBOM(bool prendreCodage)
{
    unsigned char b[4] = {};
    uint64_t const n = std::min<uint64_t>(4, taille);
    flux->seekg(0, std::ios::beg);
    flux->read(reinterpret_cast<char *>(b), static_cast<std::streamsize>(n));
    uint64_t const lus = static_cast<uint64_t>(flux->gcount());
    flux->clear();
    auto place = [&](uint64_t longueur, CodageFichier f, ChaineN::Codage c) {
        longueurBOM = longueur;
        // The stream itself moves: a derived file takes its own position from it
        // once the opening is over.
        Fichier::Positionne(longueur);
        if (prendreCodage) {
            codageFichier = f;
            codeChaine = c;
        }
    };
    bool const utf32 = lus == 4 && ((b[0] == 0xFF && b[1] == 0xFE && b[2] == 0 && b[3] == 0) ||
                                    (b[0] == 0 && b[1] == 0 && b[2] == 0xFE && b[3] == 0xFF));
    if (lus >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
        place(3, kCodageUTF8, ChaineN::kCodageUTF8);
    else if (!utf32 && lus >= 2 && b[0] == 0xFF && b[1] == 0xFE)
        place(2, kCodageUTF16LE, ChaineN::kCodageUTF16LE);
    else if (!utf32 && lus >= 2 && b[0] == 0xFE && b[1] == 0xFF)
        place(2, kCodageUTF16BE, ChaineN::kCodageUTF16BE);
    else
        place(0, kCodageWinLatin1, ChaineN::kCodageWinLatin1);
}

bool Fichier::Ferme()
{
    bool reussi = true;
    if (flux) {
        if (flux->is_open()) {
            flux->flush();
            reussi = !flux->fail() && !flux->bad();
            flux->close();
            reussi = reussi && !flux->fail();
        }
        flux.reset();
    }
    if (!cheminTemporaire.isEmpty()) {
        std::string const temporaire = Octets(cheminTemporaire);
        cheminTemporaire.clear();
        if (reussi) {
            int const fd = ::open(temporaire.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd >= 0) {
                reussi = ::fsync(fd) == 0;
                ::close(fd);
            }
            reussi = reussi && ::rename(temporaire.c_str(), Octets(cheminRemplace).c_str()) == 0;
        }
        if (!reussi)
            ::unlink(temporaire.c_str());
    }
    return reussi;
}

bool Fichier::EstEnBonEtat()
{
    return flux && flux->good();
}

uint64_t Fichier::DonnePosition()
{
    if (position == kAucune && flux) {
        std::streamoff const p = EnLecture() ? flux->tellg() : flux->tellp();
        if (p >= 0)
            position = static_cast<uint64_t>(p);
    }
    return position;
}

void Fichier::Positionne(uint64_t p)
{
    position = p;
    if (!flux)
        return;
    EffaceFinDeFichier(*flux);
    if (EnLecture())
        flux->seekg(static_cast<std::streamoff>(p), std::ios::beg);
    else
        flux->seekp(static_cast<std::streamoff>(p), std::ios::beg);
}

void Fichier::PositionneAuDebut()
{
    Positionne(0);
}

void Fichier::PositionneALaFin()
{
    position = kAucune;
    if (!flux)
        return;
    EffaceFinDeFichier(*flux);
    if (EnLecture())
        flux->seekg(0, std::ios::end);
    else
        flux->seekp(0, std::ios::end);
}

void Fichier::Avance(uint64_t nb)
{
    Positionne(DonnePosition() + nb);
}

bool Fichier::EstALaFin()
{
    return DonnePosition() >= taille;
}

uint64_t Fichier::Donne(uint64_t nb, unsigned char *destination)
{
    if (!flux)
        return 0;
    uint64_t total = 0;
    while (total < nb) {
        std::streamsize const morceau = static_cast<std::streamsize>(std::min<uint64_t>(nb - total, INT_MAX));
        flux->read(reinterpret_cast<char *>(destination + total), morceau);
        std::streamsize const lus = flux->gcount();
        total += static_cast<uint64_t>(lus);
        if (lus < morceau)
            break;
    }
    if (position != kAucune)
        position += total;
    return total;
}

unsigned char Fichier::Donne()
{
    uint64_t const p = DonnePosition();
    if (p >= taille || !flux)
        throw exceptions::ErreurDeserialisation(UniChaine(std::u16string_view(u"La fin du fichier est survenue trop tôt")));
    int const c = flux->get();
    if (c == std::char_traits<char>::eof())
        throw exceptions::ErreurDeserialisation(UniChaine(std::u16string_view(u"La fin du fichier est survenue trop tôt")));
    if (position != kAucune)
        ++position;
    return static_cast<unsigned char>(c);
}

uint64_t Fichier::DonneLePlus(uint64_t nb, unsigned char *destination)
{
    if (!flux)
        return 0;
    uint64_t const p = Fichier::DonnePosition();
    uint64_t const reste = (taille == kAucune || p >= taille) ? (taille == kAucune ? nb : 0) : taille - p;
    uint64_t const n = std::min<uint64_t>({nb, reste, uint64_t(INT_MAX)});
    flux->read(reinterpret_cast<char *>(destination), static_cast<std::streamsize>(n));
    uint64_t const lus = static_cast<uint64_t>(flux->gcount());
    if (position != kAucune)
        position += lus;
    return lus;
}

void Fichier::RetireDonne()
{
    if (!flux)
        return;
    EffaceFinDeFichier(*flux);
    flux->unget();
    if (position != kAucune && position != 0)
        --position;
}

bool Fichier::DonneLigne(char *ligne, uint64_t capacite)
{
    position = kAucune;
    if (capacite == 0)
        return false;
    ligne[0] = 0;
    if (!EstEnBonEtat()) {
        if (!flux || flux->eof())
            return false;
        throw std::runtime_error("### Erreur dans nbk::Fichier::DonneLigne()");
    }
    std::streamsize const max = static_cast<std::streamsize>(std::min<uint64_t>(capacite, INT_MAX));
    flux->getline(ligne, max);
    std::streamsize const consommes = flux->gcount();
    if (flux->fail() && !flux->eof() && consommes == max - 1) {
        // The line is longer than the array: its rest is for the next call.
        flux->clear();
        return true;
    }
    if (flux->fail() && consommes == 0)
        return false;
    return consommes > 0;
}

uint64_t Fichier::Mets(unsigned char const *octets, uint64_t nb)
{
    if (!EstEnBonEtat())
        return 0;
    flux->write(reinterpret_cast<char const *>(octets), static_cast<std::streamsize>(nb));
    if (!flux->good()) {
        position = kAucune;
        return 0;
    }
    if (position != kAucune)
        position += nb;
    return nb;
}

void Fichier::Mets(unsigned char octet)
{
    Mets(&octet, 1);
}

uint64_t Fichier::Ecris(unsigned char const *octets, uint64_t nb)
{
    // Straight to the stream: the buffered file empties its buffer through here.
    return Fichier::Mets(octets, nb);
}

Fichier &Fichier::operator<<(Fichier &autre)
{
    unsigned char tampon[65536];
    while (autre.EstEnBonEtat()) {
        uint64_t const lus = autre.Donne(sizeof tampon, tampon);
        if (lus == 0 || Mets(tampon, lus) != lus)
            break;
    }
    return *this;
}

template <typename N>
Fichier &Fichier::EcritNombre(N n)
{
    format.str(std::string());
    format << n;
    std::string const texte = format.str();
    Mets(reinterpret_cast<unsigned char const *>(texte.data()), texte.size());
    return *this;
}

Fichier &Fichier::operator<<(double x) { return EcritNombre(x); }
Fichier &Fichier::operator<<(float x) { return EcritNombre(x); }
Fichier &Fichier::operator<<(uint64_t n) { return EcritNombre(n); }
Fichier &Fichier::operator<<(int64_t n) { return EcritNombre(n); }
Fichier &Fichier::operator<<(unsigned int n) { return EcritNombre(n); }
Fichier &Fichier::operator<<(int n) { return EcritNombre(n); }
Fichier &Fichier::operator<<(unsigned short n) { return EcritNombre(n); }
Fichier &Fichier::operator<<(short n) { return EcritNombre(n); }

Fichier &Fichier::operator<<(char c)
{
    Mets(static_cast<unsigned char>(c));
    return *this;
}

Fichier &Fichier::operator<<(char const *texte)
{
    Mets(reinterpret_cast<unsigned char const *>(texte), std::strlen(texte));
    return *this;
}

Fichier &Fichier::operator<<(UniChaine const &texte)
{
    if (codageFichier == kCodageUTF16LE || codageFichier == kCodageUTF16BE) {
        std::string const octets = OctetsUTF16(texte.Texte(), codageFichier == kCodageUTF16BE);
        Mets(reinterpret_cast<unsigned char const *>(octets.data()), octets.size());
        return *this;
    }
    unsigned int n = 0;
    std::unique_ptr<char[]> octets = texte.DonneCString(CodageUniChainePourCodageFichier(codageFichier), &n);
    if (octets && n != 0)
        Mets(reinterpret_cast<unsigned char const *>(octets.get()), n);
    return *this;
}

Fichier &Fichier::operator<<(ChaineN const &texte)
{
    if (codeChaine == ChaineN::kCodageUTF16LE || codeChaine == ChaineN::kCodageUTF16BE) {
        std::string const octets = OctetsUTF16(texte.Prete(), codeChaine == ChaineN::kCodageUTF16BE);
        Mets(reinterpret_cast<unsigned char const *>(octets.data()), octets.size());
        return *this;
    }
    std::size_t n = 0;
    std::unique_ptr<char const[]> octets = texte.PreteCString(codeChaine, 0, nullptr, &n);
    if (octets && n != 0)
        Mets(reinterpret_cast<unsigned char const *>(octets.get()), n);
    return *this;
}

Fichier &Fichier::operator<<(std::ostream &(*manipulateur)(std::ostream &))
{
    using Manip = std::ostream &(*)(std::ostream &);
    if (manipulateur == static_cast<Manip>(std::endl<char, std::char_traits<char>>)) {
        Mets(static_cast<unsigned char>('\n'));
        if (flux)
            flux->flush();
        return *this;
    }
    if (manipulateur == static_cast<Manip>(std::flush<char, std::char_traits<char>>)) {
        if (flux)
            flux->flush();
        return *this;
    }
    manipulateur(format);
    return *this;
}

Fichier &Fichier::operator<<(std::ios_base &(*manipulateur)(std::ios_base &))
{
    manipulateur(format);
    return *this;
}

Fichier &endl(Fichier &f)
{
    return f << std::endl<char, std::char_traits<char>>;
}

Fichier &fixed(Fichier &f)
{
    return f << std::fixed;
}

unsigned char *Fichier::DonneToutLeFichier(uint64_t &n)
{
    PositionneALaFin();
    n = DonnePosition();
    if (n == 0 || n == kAucune) {
        n = 0;
        return nullptr;
    }
    auto *octets = new unsigned char[n];
    PositionneAuDebut();
    n = Donne(n, octets);
    return octets;
}

std::unique_ptr<char[]> Fichier::LisApresBOM(uint64_t &n)
{
    PositionneALaFin();
    uint64_t fin = DonnePosition();
    if (fin == kAucune || fin < longueurBOM)
        fin = longueurBOM;
    uint64_t const attendu = fin - longueurBOM;
    auto octets = std::make_unique<char[]>(attendu + 1);
    Positionne(longueurBOM);
    n = Donne(attendu, reinterpret_cast<unsigned char *>(octets.get()));
    octets[n] = 0;
    return octets;
}

char *Fichier::DonneToutLeTexte(uint64_t *n)
{
    uint64_t lus = 0;
    std::unique_ptr<char[]> octets = LisApresBOM(lus);
    if (n)
        *n = lus;
    return octets.release();
}

char *Fichier::DonneToutLeResteDuTexte(uint64_t *n)
{
    uint64_t const debut = DonnePosition();
    PositionneALaFin();
    uint64_t fin = DonnePosition();
    if (fin == kAucune || debut == kAucune || fin < debut)
        fin = debut == kAucune ? 0 : debut;
    uint64_t const attendu = debut == kAucune ? 0 : fin - debut;
    auto *octets = new char[attendu + 1];
    Positionne(debut == kAucune ? 0 : debut);
    uint64_t const lus = Donne(attendu, reinterpret_cast<unsigned char *>(octets));
    octets[lus] = 0;
    if (n)
        *n = lus;
    return octets;
}

UniChaine Fichier::DonneToutLeTexte()
{
    uint64_t n = 0;
    std::unique_ptr<char[]> octets = LisApresBOM(n);
    if (codageFichier == kCodageUTF16LE || codageFichier == kCodageUTF16BE) {
        bool const grand = codageFichier == kCodageUTF16BE;
        std::u16string texte(n / 2, u'\0');
        for (uint64_t i = 0; i < n / 2; ++i) {
            auto const a = static_cast<unsigned char>(octets[2 * i]);
            auto const b = static_cast<unsigned char>(octets[2 * i + 1]);
            texte[i] = grand ? static_cast<char16_t>((a << 8) | b) : static_cast<char16_t>((b << 8) | a);
        }
        return UniChaine(texte);
    }
    return UniChaine(octets.get(), CodageUniChainePourCodageFichier(codageFichier), static_cast<int>(n));
}

ChaineN Fichier::DonneToutLeTexteN()
{
    uint64_t n = 0;
    std::unique_ptr<char[]> octets = LisApresBOM(n);
    bool const utf16 = codeChaine == ChaineN::kCodageUTF16LE || codeChaine == ChaineN::kCodageUTF16BE;
    return ChaineN(octets.get(), codeChaine, utf16 ? n - n % 2 : n);
}

bool Fichier::FichierExiste(UniChaine const &c, bool *estDossier)
{
    bool const existe = RoutinesFichier::FichierExiste(c);
    if (existe && estDossier) {
        struct stat s {};
        *estDossier = ::stat(Octets(c).c_str(), &s) == 0 && S_ISDIR(s.st_mode);
    }
    return existe;
}

uint64_t Fichier::TailleFichier(UniChaine const &c)
{
    if (!RoutinesFichier::FichierExiste(c))
        return 0;
    struct stat s {};
    if (::stat(Octets(c).c_str(), &s) != 0)
        return 0;
    return static_cast<uint64_t>(s.st_size);
}

int64_t Fichier::DonneDate(UniChaine const &c)
{
    struct stat s {};
    if (::stat(Octets(c).c_str(), &s) != 0)
        return 0;
    return static_cast<int64_t>(s.st_mtime);
}

void Fichier::DonneDate(UniChaine const &c, int &annee, int &mois, int &jour)
{
    annee = mois = jour = 0;
    if (!RoutinesFichier::FichierExiste(c))
        return;
    struct stat s {};
    if (::stat(Octets(c).c_str(), &s) != 0)
        return;
    std::time_t const t = s.st_mtime;
    std::tm local {};
    if (::localtime_r(&t, &local) == nullptr)
        return;
    annee = local.tm_year + 1900;
    mois = local.tm_mon;
    jour = local.tm_mday;
}

bool Fichier::SupprimeFichier(UniChaine const &c, unsigned int nbEssais)
{
    bool dossier = false;
    if (FichierExiste(c, &dossier) && dossier)
        return false;
    return RoutinesFichier::DetruisFichier(c, nbEssais);
}

Fichier::CodageFichier Fichier::ObtiensCodageFichier(ChaineN::Codage codage)
{
    switch (codage) {
    case ChaineN::kCodageMacRoman: return kCodageMacRoman;
    case ChaineN::kCodageLatin9: return kCodageLatin9;
    case ChaineN::kCodageWinLatin1: return kCodageWinLatin1;
    case ChaineN::kCodageDOS: return kCodageDOS;
    case ChaineN::kCodageUTF16LE: return kCodageUTF16LE;
    case ChaineN::kCodageUTF16BE: return kCodageUTF16BE;
    default: return kCodageUTF8;
    }
}

Fichier::CodageFichier Fichier::ObtiensCodageFichier(UniChaine::Codage codage)
{
    switch (codage) {
    case UniChaine::kCodageMacRoman: return kCodageMacRoman;
    case UniChaine::kCodageLatin9: return kCodageLatin9;
    case UniChaine::kCodageWinLatin1: return kCodageWinLatin1;
    case UniChaine::kCodageDOS: return kCodageDOS;
    default: return kCodageUTF8;
    }
}

ChaineN::Codage Fichier::CodeChainePourCodageFichier(CodageFichier codage)
{
    switch (codage) {
    case kCodageMacRoman: return ChaineN::kCodageMacRoman;
    case kCodageLatin9: return ChaineN::kCodageLatin9;
    case kCodageWinLatin1: return ChaineN::kCodageWinLatin1;
    case kCodageUTF16LE: return ChaineN::kCodageUTF16LE;
    case kCodageDOS: return ChaineN::kCodageDOS;
    case kCodageUTF16BE: return ChaineN::kCodageUTF16BE;
    default: return ChaineN::kCodageUTF8;
    }
}

UniChaine::Codage Fichier::CodageUniChainePourCodageFichier(CodageFichier codage)
{
    switch (codage) {
    case kCodageMacRoman: return UniChaine::kCodageMacRoman;
    case kCodageLatin9: return UniChaine::kCodageLatin9;
    case kCodageWinLatin1: return UniChaine::kCodageWinLatin1;
    case kCodageDOS: return UniChaine::kCodageDOS;
    default: return UniChaine::kCodageUTF8;
    }
}

std::unique_ptr<unsigned char[]> Fichier::DonneBOMUTF8(unsigned int &longueur)
{
    auto bom = std::make_unique<unsigned char[]>(4);
    bom[0] = 0xEF;
    bom[1] = 0xBB;
    bom[2] = 0xBF;
    bom[3] = 0;
    longueur = 3;
    return bom;
}

} // namespace nbk
