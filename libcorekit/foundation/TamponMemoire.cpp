#include "libcorekit/foundation/TamponMemoire.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

#include <QFile>

#include <zlib.h>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Serialiseur.h"

namespace nbk {

namespace {

// Deflate never expands less than this: a stored uncompressed size larger than
// 1032 times the compressed size (plus the zlib header and trailer) cannot be
// true, and is refused before a block of that size is allocated.
constexpr uint64_t kRapportMaxDeflate = 1032;
constexpr uint64_t kMargeDeflate = 64;

void VerifieTailles(uint64_t c, uint64_t n)
{
    // zlib takes 32-bit lengths; checking them first also keeps the product below
    // from overflowing.
    uint64_t const max32 = std::numeric_limits<uint32_t>::max();
    bool const incoherent = (n == 0) != (c == 0) || n > max32 || c > max32 ||
                            n > c * kRapportMaxDeflate + kMargeDeflate;
    if (incoherent)
        throw exceptions::ErreurDeserialisation(UniChaine(std::u16string_view(u"Tampon compressé : longueur invalide")));
}

// Reads c compressed bytes, refusing (-1) a count the stream cannot hold.
std::unique_ptr<unsigned char[]> LisOctetsCompresses(FluxEntree &entree, uint64_t c)
{
    if (c > entree.DonneNbOctetsRestants())
        throw -1;
    auto bloc = std::make_unique<unsigned char[]>(c == 0 ? 1 : c);
    if (c != 0 && entree.Donne(c, bloc.get()) != c)
        throw -1;
    return bloc;
}

// zlib's compress of n bytes, written in the compressed form after its sizes.
uint64_t EcritFormeCompressee(FluxSortie &sortie, unsigned char const *donnees, uint64_t n)
{
    uint64_t const debut = sortie.DonnePosition();
    if (n == 0) {
        SerialiseurVarElias::Ecris(sortie, 0);
        SerialiseurVarElias::Ecris(sortie, 0);
        return debut;
    }
    if (n > std::numeric_limits<uint32_t>::max())
        throw -1;
    uLongf c = compressBound(static_cast<uLong>(n));
    auto bloc = std::make_unique<unsigned char[]>(c);
    if (compress(bloc.get(), &c, donnees, static_cast<uLong>(n)) != Z_OK)
        throw -1;
    SerialiseurVarElias::Ecris(sortie, static_cast<uint64_t>(c));
    SerialiseurVarElias::Ecris(sortie, n);
    sortie.Mets(bloc.get(), c);
    return debut;
}

// Reads a compressed form and gives the n decompressed bytes (none for n = 0).
std::unique_ptr<unsigned char[]> LisFormeCompressee(FluxEntree &entree, uint64_t &n)
{
    uint64_t c = 0;
    SerialiseurVarElias::Lis(entree, &c);
    SerialiseurVarElias::Lis(entree, &n);
    VerifieTailles(c, n);
    if (n == 0)
        return nullptr;
    std::unique_ptr<unsigned char[]> compresse = LisOctetsCompresses(entree, c);
    auto resultat = std::make_unique<unsigned char[]>(n);
    uLongf longueur = static_cast<uLongf>(n);
    if (uncompress(resultat.get(), &longueur, compresse.get(), static_cast<uLong>(c)) != Z_OK || longueur != n)
        throw -1;
    return resultat;
}

} // namespace

TamponMemoire::TamponMemoire(uint64_t cap, bool alloueMaintenant) : capacite(cap)
{
    if (alloueMaintenant)
        octets = new unsigned char[capacite == 0 ? 1 : capacite];
}

TamponMemoire::TamponMemoire(char *donnees, uint64_t n, bool estProprietaire)
    : taille(n), capacite(n), octets(reinterpret_cast<unsigned char *>(donnees)), proprietaire(estProprietaire)
{
}

TamponMemoire::TamponMemoire(FluxEntree &flux)
{
    flux.PositionneALaFin();
    uint64_t longueur = flux.DonnePosition();
    // A stream that cannot tell its end (a closed file) reads as empty.
    if (longueur == ~uint64_t(0))
        longueur = 0;
    flux.PositionneAuDebut();
    octets = new unsigned char[longueur + 1];
    uint64_t const lus = std::min(flux.Donne(longueur, octets), longueur);
    octets[lus] = 0;
    taille = capacite = lus;
}

TamponMemoire::TamponMemoire(ChaineN const &chaine)
{
    std::size_t n = 0;
    std::unique_ptr<char const[]> utf8 = chaine.PreteUTF8(0, nullptr, &n);
    octets = new unsigned char[n == 0 ? 1 : n];
    if (n != 0)
        std::memcpy(octets, utf8.get(), n);
    taille = capacite = n;
}

TamponMemoire::TamponMemoire(UniChaine const &chaine)
{
    unsigned int n = 0;
    std::unique_ptr<char[]> utf8 = chaine.DonneCString(UniChaine::kCodageUTF8, &n);
    octets = new unsigned char[n == 0 ? 1 : n];
    if (n != 0)
        std::memcpy(octets, utf8.get(), n);
    taille = capacite = n;
}

TamponMemoire TamponMemoire::DepuisFichier(UniChaine const &chemin)
{
    QFile fichier(static_cast<QString>(chemin));
    if (!fichier.open(QIODevice::ReadOnly))
        throw exceptions::OuvertureEchouee(chemin);
    QByteArray const contenu = fichier.readAll();
    if (fichier.error() != QFileDevice::NoError)
        throw exceptions::OuvertureEchouee(chemin);
    TamponMemoire t(static_cast<uint64_t>(contenu.size()), true);
    if (!contenu.isEmpty())
        t.Mets(contenu.constData(), static_cast<uint64_t>(contenu.size()));
    t.position = 0;
    return t;
}

TamponMemoire::TamponMemoire(TamponMemoire const &autre)
    : FluxEntreeMemoire(), FluxSortie(), position(autre.position), taille(autre.taille), capacite(autre.capacite),
      octets(autre.octets), proprietaire(autre.proprietaire)
{
    if (autre.proprietaire && autre.octets) {
        octets = new unsigned char[capacite == 0 ? 1 : capacite];
        std::memcpy(octets, autre.octets, capacite);
    }
}

TamponMemoire::TamponMemoire(TamponMemoire &&autre) noexcept
    : FluxEntreeMemoire(), FluxSortie(), position(autre.position), taille(autre.taille), capacite(autre.capacite),
      octets(autre.octets), proprietaire(autre.proprietaire)
{
    autre.octets = nullptr;
    autre.position = autre.taille = autre.capacite = 0;
    autre.proprietaire = true;
}

TamponMemoire &TamponMemoire::operator=(TamponMemoire const &autre)
{
    if (this != &autre) {
        TamponMemoire copie(autre);
        *this = std::move(copie);
    }
    return *this;
}

TamponMemoire &TamponMemoire::operator=(TamponMemoire &&autre) noexcept
{
    if (this != &autre) {
        Libere();
        position = autre.position;
        taille = autre.taille;
        capacite = autre.capacite;
        octets = autre.octets;
        proprietaire = autre.proprietaire;
        autre.octets = nullptr;
        autre.position = autre.taille = autre.capacite = 0;
        autre.proprietaire = true;
    }
    return *this;
}

TamponMemoire::~TamponMemoire()
{
    Libere();
}

void TamponMemoire::Libere()
{
    if (proprietaire)
        delete[] octets;
    octets = nullptr;
}

void TamponMemoire::Init(uint64_t nouvelleCapacite)
{
    Agrandir(nouvelleCapacite);
}

void TamponMemoire::Agrandir()
{
    Agrandir(capacite == 0 ? 2 : capacite * 2);
}

void TamponMemoire::Agrandir(uint64_t nouvelleCapacite)
{
    auto *bloc = new unsigned char[nouvelleCapacite == 0 ? 1 : nouvelleCapacite];
    if (octets) {
        uint64_t const garde = std::min(capacite, nouvelleCapacite);
        if (garde != 0)
            std::memcpy(bloc, octets, garde);
    }
    Libere();
    octets = bloc;
    proprietaire = true;
    capacite = nouvelleCapacite;
}

void TamponMemoire::MetsPosition(uint64_t p)
{
    if (p >= capacite) {
        uint64_t const nouvelle = std::max<uint64_t>(static_cast<uint64_t>(static_cast<double>(p) * 1.3), p);
        if (octets && nouvelle > capacite)
            Agrandir(nouvelle);
        else
            capacite = std::max(capacite, nouvelle);
    }
    position = p;
}

void TamponMemoire::Reserve(uint64_t n)
{
    if (!octets) {
        capacite = std::max(capacite, n);
        octets = new unsigned char[capacite == 0 ? 1 : capacite];
        proprietaire = true;
    } else if (capacite < n) {
        Agrandir(n);
    }
}

uint64_t TamponMemoire::Donne(uint64_t nb, unsigned char *destination)
{
    if (position >= taille || !octets)
        return 0;
    uint64_t const n = std::min(nb, taille - position);
    std::memcpy(destination, octets + position, n);
    position += n;
    return n;
}

unsigned char TamponMemoire::Donne()
{
    if (position >= taille || !octets)
        throw exceptions::ErreurDeserialisation(UniChaine(std::u16string_view(u"La fin du tampon est survenue trop tôt")));
    return octets[position++];
}

void *TamponMemoire::PtrEtAvance(uint64_t nb)
{
    void *p = Ptr();
    position += nb;
    return p;
}

TamponMemoire *TamponMemoire::TamponEnPretantDonnees()
{
    auto *t = new TamponMemoire(reinterpret_cast<char *>(octets), capacite, false);
    t->taille = taille;
    return t;
}

TamponMemoire TamponMemoire::NouveauTamponEnPretantDonnees()
{
    TamponMemoire t(reinterpret_cast<char *>(octets), capacite, false);
    t.taille = taille;
    return t;
}

uint64_t TamponMemoire::Mets(unsigned char const *donnees, uint64_t nb)
{
    uint64_t const fin = position + nb;
    if (!octets) {
        capacite = std::max(capacite, fin);
        octets = new unsigned char[capacite == 0 ? 1 : capacite];
        proprietaire = true;
    }
    if (fin > capacite) {
        uint64_t c = capacite == 0 ? 1 : capacite;
        while (c < fin)
            c *= 2;
        Agrandir(c);
    }
    if (nb != 0)
        std::memcpy(octets + position, donnees, nb);
    position = taille = fin;
    return nb;
}

uint64_t TamponMemoire::Mets(char const *donnees, uint64_t nb)
{
    return Mets(reinterpret_cast<unsigned char const *>(donnees), nb);
}

void TamponMemoire::Mets(unsigned char octet)
{
    if (!octets) {
        octets = new unsigned char[capacite == 0 ? 1 : capacite];
        proprietaire = true;
    }
    if (position + 1 >= capacite) {
        uint64_t c = capacite == 0 ? 1 : capacite;
        while (position + 1 >= c)
            c *= 2;
        Agrandir(c);
    }
    octets[position++] = octet;
    taille = position;
}

uint64_t TamponMemoire::MetsChaine(ChaineN const &chaine)
{
    std::size_t n = 0;
    std::unique_ptr<char const[]> utf8 = chaine.PreteUTF8(0, nullptr, &n);
    Reserve(position + n + 1);
    if (n != 0)
        std::memcpy(octets + position, utf8.get(), n);
    position += n;
    taille = position;
    return n;
}

void TamponMemoire::Vide()
{
    position = 0;
    taille = 0;
}

void TamponMemoire::EcrisDonneesBrutes(FluxSortie &sortie) const
{
    if (octets)
        sortie.Mets(octets, taille);
}

bool TamponMemoire::DonneLigne(TamponMemoire &ligne)
{
    ligne.Vide();
    if (EstALaFin())
        return false;
    while (true) {
        unsigned char const c = octets[position++];
        if (c == '\r')
            break;
        if (c == '\n')
            return true;
        ligne.Mets(c);
        if (EstALaFin())
            return true;
    }
    if (position < taille && octets[position] == '\n')
        ++position;
    return true;
}

bool TamponMemoire::DonneLigne(char *ligne, uint64_t m)
{
    if (EstALaFin() || m == 0)
        return false;
    uint64_t copies = 0;
    while (copies + 1 < m && position < taille) {
        unsigned char const c = octets[position];
        if (c == '\n') {
            ++position;
            break;
        }
        if (c == '\r') {
            ++position;
            if (position < taille && octets[position] == '\n')
                ++position;
            break;
        }
        ligne[copies++] = static_cast<char>(c);
        ++position;
    }
    ligne[copies] = 0;
    return true;
}

bool TamponMemoire::operator==(TamponMemoire const &autre) const
{
    if (taille != autre.taille)
        return false;
    if (taille == 0)
        return true;
    if (!octets || !autre.octets)
        return false;
    return std::memcmp(octets, autre.octets, taille) == 0;
}

TamponMemoire &TamponMemoire::EcritTexte(char const *texte, std::size_t n)
{
    Mets(reinterpret_cast<unsigned char const *>(texte), n);
    return *this;
}

TamponMemoire &TamponMemoire::operator<<(char c)
{
    Mets(static_cast<unsigned char>(c));
    return *this;
}

TamponMemoire &TamponMemoire::operator<<(char const *texte)
{
    return EcritTexte(texte, std::strlen(texte));
}

TamponMemoire &TamponMemoire::operator<<(std::string const &texte)
{
    return EcritTexte(texte.data(), texte.size());
}

namespace {
template <typename N>
std::string Decimal(N n)
{
    char tampon[32];
    auto const r = std::to_chars(tampon, tampon + sizeof tampon, n);
    return std::string(tampon, r.ptr);
}

std::string Reel(double x)
{
    char tampon[64];
    auto const r = std::to_chars(tampon, tampon + sizeof tampon, x, std::chars_format::general, 6);
    return std::string(tampon, r.ptr);
}
} // namespace

TamponMemoire &TamponMemoire::operator<<(short n) { return *this << Decimal(n); }
TamponMemoire &TamponMemoire::operator<<(int n) { return *this << Decimal(n); }
TamponMemoire &TamponMemoire::operator<<(unsigned short n) { return *this << Decimal(n); }
TamponMemoire &TamponMemoire::operator<<(unsigned int n) { return *this << Decimal(n); }
TamponMemoire &TamponMemoire::operator<<(int64_t n) { return *this << Decimal(n); }
TamponMemoire &TamponMemoire::operator<<(uint64_t n) { return *this << Decimal(n); }
TamponMemoire &TamponMemoire::operator<<(float x) { return *this << Reel(static_cast<double>(x)); }
TamponMemoire &TamponMemoire::operator<<(double x) { return *this << Reel(x); }

std::string TamponMemoire::ConvertisEnString() const
{
    if (!octets)
        return std::string();
    return std::string(reinterpret_cast<char const *>(octets), taille);
}

UniChaine TamponMemoire::ConvertisEnUniChaine() const
{
    if (!octets)
        return kUniChaineNulle;
    return UniChaine(reinterpret_cast<char const *>(octets), UniChaine::kCodageUTF8, static_cast<int>(taille));
}

ChaineN TamponMemoire::ConvertisEnChaineN() const
{
    if (!octets)
        return kChaineNNulle;
    return ChaineN(reinterpret_cast<char const *>(octets), ChaineN::kCodageUTF8, taille);
}

std::unique_ptr<TamponMemoire> TamponMemoire::Compresse() const
{
    if (taille == 0 || !octets)
        return std::make_unique<TamponMemoire>(0);
    if (taille > std::numeric_limits<uint32_t>::max())
        throw -1;
    uLongf c = compressBound(static_cast<uLong>(taille));
    auto resultat = std::make_unique<TamponMemoire>(c, true);
    if (compress(resultat->octets, &c, octets, static_cast<uLong>(taille)) != Z_OK)
        throw -1;
    resultat->position = resultat->taille = c;
    return resultat;
}

std::unique_ptr<TamponMemoire> TamponMemoire::Decompresse(uint64_t n) const
{
    if (n > std::numeric_limits<uint32_t>::max() || taille > std::numeric_limits<uint32_t>::max())
        throw -1;
    auto resultat = std::make_unique<TamponMemoire>(n, true);
    if (n == 0 && taille == 0)
        return resultat;
    uLongf longueur = static_cast<uLongf>(n);
    unsigned char vide = 0;
    if (uncompress(resultat->octets, &longueur, octets ? octets : &vide, static_cast<uLong>(taille)) != Z_OK ||
        longueur != n)
        throw -1;
    resultat->taille = n;
    return resultat;
}

uint64_t TamponMemoire::EcrisTamponCompresse(FluxSortie &sortie, uint64_t n) const
{
    uint64_t const debut = sortie.DonnePosition();
    SerialiseurVarElias::Ecris(sortie, taille);
    SerialiseurVarElias::Ecris(sortie, n);
    if (n != 0 && octets)
        sortie.Mets(octets, taille);
    return debut;
}

std::unique_ptr<TamponMemoire> TamponMemoire::LisTamponCompresse(FluxEntree &entree, uint64_t *n)
{
    uint64_t c = 0;
    uint64_t u = 0;
    SerialiseurVarElias::Lis(entree, &c);
    SerialiseurVarElias::Lis(entree, &u);
    VerifieTailles(c, u);
    *n = u;
    auto resultat = std::make_unique<TamponMemoire>(c);
    if (u != 0) {
        if (c > entree.DonneNbOctetsRestants())
            throw -1;
        resultat->Reserve(c);
        if (entree.Donne(c, resultat->octets) != c)
            throw -1;
        resultat->position = resultat->taille = c;
    }
    return resultat;
}

uint64_t TamponMemoire::CompresseUniChaine(FluxSortie &sortie, UniChaine const &chaine)
{
    unsigned int n = 0;
    std::unique_ptr<char[]> utf8 = chaine.DonneCString(UniChaine::kCodageUTF8, &n);
    return EcritFormeCompressee(sortie, reinterpret_cast<unsigned char const *>(utf8.get()), n);
}

uint64_t TamponMemoire::CompresseChaineN(FluxSortie &sortie, ChaineN const &chaine)
{
    std::size_t n = 0;
    std::unique_ptr<char const[]> utf8 = chaine.PreteUTF8(0, nullptr, &n);
    return EcritFormeCompressee(sortie, reinterpret_cast<unsigned char const *>(utf8.get()), n);
}

UniChaine TamponMemoire::DecompresseUniChaine(FluxEntree &entree)
{
    uint64_t n = 0;
    std::unique_ptr<unsigned char[]> octets = LisFormeCompressee(entree, n);
    if (n == 0)
        return UniChaine();
    if (n > static_cast<uint64_t>(std::numeric_limits<int>::max()))
        throw -1;
    return UniChaine(reinterpret_cast<char const *>(octets.get()), UniChaine::kCodageUTF8, static_cast<int>(n));
}

ChaineN TamponMemoire::DecompresseChaineN(FluxEntree &entree)
{
    uint64_t n = 0;
    std::unique_ptr<unsigned char[]> octets = LisFormeCompressee(entree, n);
    if (n == 0)
        return ChaineN();
    return ChaineN(reinterpret_cast<char const *>(octets.get()), ChaineN::kCodageUTF8, n);
}

} // namespace nbk
