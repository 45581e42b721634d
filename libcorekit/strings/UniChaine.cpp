#include "libcorekit/strings/UniChaine.h"

#include <QHash>
#include <QString>
#include <cstring>
#include <ostream>

#include "libcorekit/foundation/Exceptions.h"

UniChaine const kUniChaineNulle;

namespace {

// Minimal UTF-8 codec; unpaired surrogates are encoded alone.
std::string EncodeUTF8(std::u16string const &s)
{
    std::string r;
    r.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        uint32_t c = s[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        }
        if (c < 0x80) {
            r += static_cast<char>(c);
        } else if (c < 0x800) {
            r += static_cast<char>(0xC0 | (c >> 6));
            r += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            r += static_cast<char>(0xE0 | (c >> 12));
            r += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            r += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            r += static_cast<char>(0xF0 | (c >> 18));
            r += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            r += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            r += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return r;
}

void DecodeUTF8(char const *p, std::size_t n, std::u16string &out)
{
    QString q = QString::fromUtf8(p, static_cast<qsizetype>(n));
    out.append(reinterpret_cast<char16_t const *>(q.utf16()), static_cast<std::size_t>(q.size()));
}

std::size_t LongueurU16(char16_t const *p)
{
    std::size_t n = 0;
    while (p[n] != 0)
        ++n;
    return n;
}

void Decode(std::u16string &out, char const *p, UniChaine::Codage, int n)
{
    if (p == nullptr)
        return;
    std::size_t taille = n < 0 ? std::strlen(p) : static_cast<std::size_t>(n);
    DecodeUTF8(p, taille, out);
}

} // namespace

UniChaine::UniChaine(UniChaine const &s) : nbk::Objet(s), texte(s.texte), etatAccentNonBase(s.etatAccentNonBase) {}

UniChaine::UniChaine(UniChaine &&s) noexcept
    : texte(std::move(s.texte)), tamponPret(s.tamponPret), tailleTamponPret(s.tailleTamponPret),
      etatAccentNonBase(s.etatAccentNonBase)
{
    s.texte.clear();
    s.tamponPret = nullptr;
    s.tailleTamponPret = 0;
    s.etatAccentNonBase = 255;
}

UniChaine::UniChaine(char16_t const *p, int n)
{
    Mets(p, n);
}

UniChaine::UniChaine(char16_t const *p, int n, TagStatique) : UniChaine(p, n)
{
    PreteUTF8();
}

UniChaine::UniChaine(std::u16string_view v) : texte(v) {}

UniChaine::UniChaine(std::u16string_view v, TagStatique) : texte(v)
{
    PreteUTF8();
}

UniChaine::UniChaine(char16_t *p)
{
    if (p != nullptr)
        texte.assign(p, LongueurU16(p));
}

UniChaine::UniChaine(char16_t const &c) : texte(1, c) {}

UniChaine::UniChaine(std::u16string const &s) : texte(s.c_str(), LongueurU16(s.c_str())) {}

UniChaine::UniChaine(char const *p, Codage c, int n)
{
    Decode(texte, p, c, n);
}

UniChaine::UniChaine(std::string const &s, Codage c)
{
    Decode(texte, s.data(), c, static_cast<int>(s.size()));
}

UniChaine::UniChaine(QString const &q)
{
    std::string u8 = q.toStdString();
    Decode(texte, u8.data(), kCodageUTF8, static_cast<int>(u8.size()));
}

UniChaine::UniChaine(char const *) {}
UniChaine::UniChaine(char *) {}

UniChaine::~UniChaine()
{
    delete[] tamponPret;
}

void UniChaine::Init(bool vider)
{
    tamponPret = nullptr;
    tailleTamponPret = 0;
    etatAccentNonBase = 255;
    if (vider)
        texte.clear();
}

UniChaine &UniChaine::operator=(UniChaine const &s)
{
    if (this != &s) {
        texte = s.texte;
        etatAccentNonBase = s.etatAccentNonBase;
    }
    return *this;
}

UniChaine &UniChaine::operator=(UniChaine &&s) noexcept
{
    if (this != &s) {
        texte = std::move(s.texte);
        s.texte.clear();
        etatAccentNonBase = s.etatAccentNonBase;
        s.etatAccentNonBase = 255;
    }
    return *this;
}

UniChaine &UniChaine::operator=(QString const &q)
{
    texte = q.toStdU16String();
    etatAccentNonBase = 255;
    return *this;
}

UniChaine &UniChaine::Mets(char16_t const *p, int n)
{
    texte.clear();
    etatAccentNonBase = 255;
    if (p != nullptr)
        texte.assign(p, n < 0 ? LongueurU16(p) : static_cast<std::size_t>(n));
    return *this;
}

UniChaine &UniChaine::Mets(char const *p, Codage c, int n)
{
    texte.clear();
    etatAccentNonBase = 255;
    Decode(texte, p, c, n);
    return *this;
}

UniChaine &UniChaine::Mets(std::string const &s, Codage c)
{
    texte.clear();
    etatAccentNonBase = 255;
    Decode(texte, s.data(), c, static_cast<int>(s.size()));
    return *this;
}

UniChaine &UniChaine::Vide()
{
    texte.clear();
    etatAccentNonBase = 255;
    return *this;
}

char16_t UniChaine::operator[](unsigned int i) const
{
    if (i >= texte.size())
        nbk::exceptions::LanceIndexHorsBorne(i, 0, texte.size());
    return texte[i];
}

char16_t UniChaine::operator[](int i) const
{
    return i < 0 ? 0 : (*this)[static_cast<unsigned int>(i)];
}

char16_t UniChaine::operator[](int64_t i) const
{
    if (i < 0)
        return 0;
    if (static_cast<uint64_t>(i) >= texte.size())
        nbk::exceptions::LanceIndexHorsBorne(static_cast<uint64_t>(i), 0, texte.size());
    return texte[static_cast<std::size_t>(i)];
}

char16_t UniChaine::CarDepuisFin(int k) const
{
    int64_t p = static_cast<int64_t>(texte.size()) - k;
    if (p < 0)
        return 0;
    if (static_cast<uint64_t>(p) >= texte.size())
        nbk::exceptions::LanceIndexHorsBorne(static_cast<uint64_t>(p), 0, texte.size());
    return texte[static_cast<std::size_t>(p)];
}

UniChaine &UniChaine::MetsCarAIndex(char16_t c, unsigned int i)
{
    if (i >= texte.size())
        nbk::exceptions::LanceIndexHorsBorne(i, 0, texte.size());
    texte[i] = c;
    etatAccentNonBase = 255;
    return *this;
}

int UniChaine::DonneFinDuCaractere(int i) const
{
    int const n = Longueur();
    auto u = [this](int k) { return texte[static_cast<std::size_t>(k)]; };
    if (i < n) {
        if (i >= 0 && i + 1 < n && u(i) >= 0xD800 && u(i) <= 0xDBFF && u(i + 1) >= 0xDC00 && u(i + 1) <= 0xDFFF)
            i += 2;
        else
            i += 1;
        if (i >= 0 && i < n && u(i) >= 0xFE00 && u(i) <= 0xFE0F)
            return i + 1;
    }
    if (i >= 0 && i + 1 < n && u(i) == 0xD83C && u(i + 1) >= 0xDFFB && u(i + 1) <= 0xDFFF)
        return i + 2;
    return i;
}

uint64_t UniChaine::hash() const
{
    return qHash(QStringView(texte.data(), static_cast<qsizetype>(texte.size())), 0);
}

char *UniChaine::TamponPret(std::size_t n) const
{
    if (n > static_cast<std::size_t>(tailleTamponPret)) {
        char *nouveau = new char[n];
        delete[] tamponPret;
        tamponPret = nouveau;
        tailleTamponPret = static_cast<int32_t>(n);
    }
    return tamponPret;
}

char const *UniChaine::PreteCString(Codage, unsigned int tailleTampon, char *const tampon, unsigned int *longueur,
                                    bool alloue) const
{
    std::string u8 = EncodeUTF8(texte);
    std::size_t z = u8.size() + 1;
    if (longueur)
        *longueur = static_cast<unsigned int>(u8.size());
    char *dest;
    if (tampon != nullptr) {
        if (tailleTampon == 0)
            return tampon;
        z = std::min<std::size_t>(z, tailleTampon);
        dest = tampon;
    } else if (alloue) {
        dest = new char[z];
    } else {
        dest = TamponPret(z);
    }
    std::memcpy(dest, u8.data(), z - 1);
    dest[z - 1] = 0;
    return dest;
}

char const *UniChaine::PreteUTF8() const
{
    return PreteCString(kCodageUTF8, 0, nullptr, nullptr, false);
}

std::unique_ptr<char[]> UniChaine::DonneCString(Codage, unsigned int *longueur) const
{
    std::string u8 = EncodeUTF8(texte);
    auto r = std::make_unique<char[]>(u8.size() + 1);
    std::memcpy(r.get(), u8.data(), u8.size());
    if (longueur)
        *longueur = static_cast<unsigned int>(u8.size());
    return r;
}

std::unique_ptr<char[]> UniChaine::DonneUTF8() const
{
    return DonneCString(kCodageUTF8, nullptr);
}

char16_t const *UniChaine::PreteUniCString(unsigned int tailleTampon, char16_t *const tampon, unsigned int *longueur,
                                           bool alloue) const
{
    std::size_t n = LongueurU16(texte.c_str());
    if (longueur)
        *longueur = static_cast<unsigned int>(2 * n);
    std::size_t z = 2 * n + 2;
    char *dest;
    if (tampon != nullptr) {
        if (tailleTampon < 2)
            return tampon;
        z = std::min<std::size_t>(z, tailleTampon & ~1u);
        dest = reinterpret_cast<char *>(tampon);
    } else if (alloue) {
        dest = reinterpret_cast<char *>(new char16_t[z / 2]);
    } else {
        dest = TamponPret(z);
    }
    std::memcpy(dest, texte.data(), z - 2);
    dest[z - 2] = 0;
    dest[z - 1] = 0;
    return reinterpret_cast<char16_t const *>(dest);
}

std::unique_ptr<char16_t[]> UniChaine::DonneUniCString(unsigned int *longueur) const
{
    std::size_t n = LongueurU16(texte.c_str());
    auto r = std::make_unique<char16_t[]>(n + 1);
    std::memcpy(r.get(), texte.data(), 2 * n);
    if (longueur)
        *longueur = static_cast<unsigned int>(2 * n);
    return r;
}

char16_t const *UniChaine::PreteChaineCodageSystemeFichier() const
{
    return PreteUniCString(0, nullptr, nullptr, false);
}

std::unique_ptr<char16_t const[]> UniChaine::DonneChaineCodageSystemeFichier() const
{
    return DonneUniCString(nullptr);
}

UniChaine::operator QString() const
{
    return QString::fromStdU16String(texte);
}

UniChaine::operator std::u16string() const
{
    return std::u16string(PreteChaineCodageSystemeFichier());
}

UniChaine &UniChaine::AjouteFin(UniChaine const &s)
{
    texte += s.texte;
    etatAccentNonBase = 255;
    return *this;
}

UniChaine &UniChaine::AjouteFin(char16_t c)
{
    texte += c;
    etatAccentNonBase = 255;
    return *this;
}

UniChaine operator+(UniChaine const &a, UniChaine const &b)
{
    UniChaine r(a);
    r.AjouteFin(b);
    return r;
}

namespace {

UniChaine EcrisNombre(uint64_t magnitude, bool negatif, int base, int largeur, bool zeros, bool aDroite)
{
    static char const chiffres[] = "0123456789abcdef";
    if (base == 0)
        base = 10;
    if (base < 2 || base > 16)
        nbk::exceptions::LanceIndexHorsBorne(static_cast<uint64_t>(base), 2, 16);
    char tampon[80];
    int pos = 80;
    do {
        tampon[--pos] = chiffres[magnitude % static_cast<unsigned>(base)];
        magnitude /= static_cast<unsigned>(base);
    } while (magnitude != 0);
    if (negatif)
        tampon[--pos] = '-';
    std::string texte(tampon + pos, tampon + 80);
    if (largeur > 0 && static_cast<int>(texte.size()) < largeur) {
        std::string remplissage(static_cast<std::size_t>(largeur) - texte.size(), zeros ? '0' : ' ');
        texte = aDroite ? texte + remplissage : remplissage + texte;
    }
    return UniChaine(texte, UniChaine::kCodageUTF8);
}

} // namespace

UniChaine UniChaine::DepuisNombre(int valeur, int base, int largeur, bool zeros, bool aDroite)
{
    uint64_t magnitude = valeur < 0 ? static_cast<uint64_t>(-static_cast<int64_t>(valeur)) : static_cast<uint64_t>(valeur);
    return EcrisNombre(magnitude, valeur < 0, base, largeur, zeros, aDroite);
}

UniChaine UniChaine::DepuisNombre(unsigned int valeur, int base, int largeur, bool zeros, bool aDroite)
{
    return EcrisNombre(valeur, false, base, largeur, zeros, aDroite);
}

UniChaine UniChaine::DepuisNombre(uint64_t valeur, int base, int largeur, bool zeros, bool aDroite)
{
    return EcrisNombre(valeur, false, base, largeur, zeros, aDroite);
}

std::ostream &operator<<(std::ostream &o, UniChaine const &s)
{
    unsigned int n = 0;
    auto octets = s.DonneCString(UniChaine::kCodageUTF8, &n);
    o.write(octets.get(), n);
    return o;
}
