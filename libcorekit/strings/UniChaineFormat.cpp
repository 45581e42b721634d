// Printf-like formatting of UniChaine text, and the C library's formatting.

#include <cstdarg>
#include <cstdio>
#include <locale.h>
#include <string>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/strings/SourceArgumentsFormat.h"
#include "libcorekit/strings/UniChaine.h"

using nbk::format::Demande;

namespace {

// One placeholder after another, appended to resultat (already emptied). Every
// read of the format is bound-checked: a placeholder cut by its end throws, and
// resultat keeps what was formatted up to there.
void Formate(std::u16string &resultat, UniChaine const &format, nbk::format::SourceArguments &source)
{
    unsigned int const n = static_cast<unsigned int>(format.Longueur());
    unsigned int i = 0;
    while (i < n) {
        char16_t const c = format[i];
        if (c != u'%') {
            resultat += c;
            ++i;
            continue;
        }
        unsigned int j = i + 1;
        char16_t f = format[j];
        if (f == 0)
            return;
        if (f == u'%') {
            resultat += u'%';
            i = j + 1;
            continue;
        }
        bool moins = false;
        bool zeros = false;
        bool largeurEcrite = false;
        int largeur = 0;
        if (f == u'-') {
            moins = true;
            f = format[++j];
        }
        while (f == u'0') {
            zeros = true;
            f = format[++j];
        }
        while (f >= u'0' && f <= u'9') {
            largeur = nbk::format::AjouteChiffre(largeur, f);
            largeurEcrite = true;
            f = format[++j];
        }
        nbk::ArgumentFormat a(0);
        switch (f) {
        case u's':
            if (source.Suivant(Demande::kUniChaine, a)) {
                if (a.genre == nbk::ArgumentFormat::kUniChaine && a.uni != nullptr)
                    resultat += a.uni->Texte();
                else if (a.genre == nbk::ArgumentFormat::kChaineN && a.chaineN != nullptr)
                    resultat += a.chaineN->Prete();
            }
            break;
        case u'd':
        case u'x':
        case u'X':
            if (source.Suivant(Demande::kInt, a)) {
                int const base = f == u'd' ? 10 : 16;
                if (a.genre == nbk::ArgumentFormat::kNonSigne) {
                    resultat += UniChaine::DepuisNombre(a.nonSigne, base, largeur, zeros, moins).Texte();
                } else if (auto v = nbk::format::CommeEntier(a)) {
                    resultat += UniChaine::DepuisNombre(*v, base, largeur, zeros, moins).Texte();
                }
            }
            break;
        case u'u':
            if (source.Suivant(Demande::kUnsigned, a)) {
                if (auto v = nbk::format::CommeNonSigne(a))
                    resultat += UniChaine::DepuisNombre(*v, 10, largeur, zeros, moins).Texte();
            }
            break;
        case u'f':
            if (source.Suivant(Demande::kDouble, a)) {
                if (auto v = nbk::format::CommeReel(a))
                    resultat += UniChaine::DepuisNombre(*v, largeurEcrite || zeros ? largeur : 10).Texte();
            }
            break;
        case u'p':
            if (source.Suivant(Demande::kPointeur, a)) {
                if (auto v = nbk::format::CommeAdresse(a)) {
                    // The low 32 bits, as eight hexadecimal digits by default.
                    resultat += u"0x";
                    resultat += UniChaine::DepuisNombre(static_cast<unsigned int>(*v & 0xFFFFFFFFu), 16,
                                                        largeurEcrite ? largeur : 8, true, moins)
                                    .Texte();
                }
            }
            break;
        case u'c':
            if (source.Suivant(Demande::kInt, a)) {
                if (auto v = nbk::format::CommeEntier(a))
                    resultat += static_cast<char16_t>(static_cast<uint64_t>(*v) & 0xFFFF);
            }
            break;
        default:
            break;
        }
        i = j + 1;
    }
}

// The classic locale for the calling thread while the object lives, so that the
// C library writes numbers with a point whatever locale the process has set.
class LocaleClassiqueDuFil {
public:
    LocaleClassiqueDuFil()
    {
        static locale_t const classique = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        if (classique != static_cast<locale_t>(nullptr))
            precedente = uselocale(classique);
    }
    ~LocaleClassiqueDuFil()
    {
        if (precedente != static_cast<locale_t>(nullptr))
            uselocale(precedente);
    }
    LocaleClassiqueDuFil(LocaleClassiqueDuFil const &) = delete;
    LocaleClassiqueDuFil &operator=(LocaleClassiqueDuFil const &) = delete;

private:
    locale_t precedente = static_cast<locale_t>(nullptr);
};

// The bytes the C library writes for the format; empty when it reports an error.
std::string FormateC(char const *format, va_list arguments)
{
    if (format == nullptr)
        return std::string();
    LocaleClassiqueDuFil classique;
    va_list copie;
    va_copy(copie, arguments);
    int const nombre = std::vsnprintf(nullptr, 0, format, copie);
    va_end(copie);
    if (nombre <= 0)
        return std::string();
    std::vector<char> tampon(static_cast<std::size_t>(nombre) + 1, '\0');
    va_copy(copie, arguments);
    std::vsnprintf(tampon.data(), tampon.size(), format, copie);
    va_end(copie);
    return std::string(tampon.data());
}

} // namespace

UniChaine &UniChaine::vFormat(UniChaine format, nbk::ListeArgumentsFormat arguments)
{
    nbk::format::SourceListe source(arguments);
    texte.clear();
    Modifiay();
    Formate(texte, format, source);
    return *this;
}

UniChaine &UniChaine::vFormat(UniChaine format, va_list arguments)
{
    nbk::format::SourceVaList source(arguments);
    texte.clear();
    Modifiay();
    Formate(texte, format, source);
    return *this;
}

UniChaine &UniChaine::vsprintf(char const *format, va_list arguments)
{
    std::string const octets = FormateC(format, arguments);
    texte = ConvertisseurUTF8DuFil().from_bytes(octets);
    Modifiay();
    return *this;
}

UniChaine &UniChaine::sprintf(char const *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    try {
        vsprintf(format, arguments);
    } catch (...) {
        va_end(arguments);
        throw;
    }
    va_end(arguments);
    return *this;
}

UniChaine &UniChaine::vsprintf(Codage codage, char const *format, va_list arguments)
{
    std::string const octets = FormateC(format, arguments);
    texte = DecodeTaille(octets.data(), octets.size(), codage);
    Modifiay();
    return *this;
}

UniChaine &UniChaine::sprintf(Codage codage, char const *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    vsprintf(codage, format, arguments);
    va_end(arguments);
    return *this;
}
