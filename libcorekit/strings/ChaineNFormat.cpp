// Printf-like formatting of nbk::ChaineN text.

#include <cstdarg>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/SourceArgumentsFormat.h"

namespace nbk {

using format::Demande;

namespace {

// One placeholder after another, appended to resultat (already emptied). The
// end of the format reads as a zero unit and ends the formatting.
void Formate(ChaineN &resultat, ChaineN const &modele, format::SourceArguments &source)
{
    // A view into the text of modele, so modele must stay unchanged until the loop ends and
    // resultat must be a different object.
    std::u16string_view const f = modele.Prete();
    auto lis = [&f](std::size_t k) -> char16_t { return k < f.size() ? f[k] : 0; };
    std::size_t i = 0;
    while (i < f.size()) {
        if (f[i] != u'%') {
            resultat.AjouteFin(f[i]);
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        char16_t c = lis(j);
        if (c == 0)
            return;
        // Recognised only right after the first percent: "%%" writes one percent, while "%5%"
        // falls to the default case and writes nothing.
        if (c == u'%') {
            resultat.AjouteFin(u'%');
            i = j + 1;
            continue;
        }
        bool moins = false;
        bool zeros = false;
        bool longue = false;
        bool precisionEcrite = false;
        std::size_t largeur = 0;
        std::size_t precision = 0;
        if (c == u'-') {
            moins = true;
            c = lis(++j);
        }
        // Leading zeros are taken before the width, so "%05d" sets zeros and a width of 5, while
        // the 0 in "%10d" belongs to the width.
        while (c == u'0') {
            zeros = true;
            c = lis(++j);
        }
        while (c >= u'0' && c <= u'9') {
            largeur = format::AjouteChiffre(largeur, c);
            c = lis(++j);
        }
        if (c == u'.') {
            c = lis(++j);
            while (c >= u'0' && c <= u'9') {
                precision = format::AjouteChiffre(precision, c);
                precisionEcrite = true;
                c = lis(++j);
            }
        }
        ArgumentFormat a(0);
        // Read after the digits and the precision, so the argument replaces a written width and
        // cancels an earlier '-' or '0'; the precision is kept.
        if (c == u'*') {
            // The width is the next argument; a negative one fills on the right.
            moins = false;
            zeros = false;
            if (source.Suivant(Demande::kInt, a)) {
                if (auto v = format::CommeEntier(a)) {
                    moins = *v < 0;
                    // Negated as unsigned, since negating the smallest int64_t would overflow; -5
                    // gives a width of 5.
                    largeur = *v < 0 ? 0 - static_cast<uint64_t>(*v) : static_cast<uint64_t>(*v);
                }
            }
            c = lis(++j);
        }
        // One or two 'l' mean the same, and only d, u, x and X look at the flag.
        if (c == u'l') {
            longue = true;
            c = lis(++j);
            if (c == u'l')
                c = lis(++j);
        }
        switch (c) {
        case u's':
            if (source.Suivant(Demande::kChaineN, a)) {
                // Stays empty for a null pointer or another kind of argument, so "%5s" then writes
                // five spaces.
                std::u16string_view texte;
                if (a.genre == ArgumentFormat::kChaineN && a.chaineN != nullptr)
                    texte = a.chaineN->Prete();
                else if (a.genre == ArgumentFormat::kUniChaine && a.uni != nullptr)
                    texte = a.uni->Texte();
                // The comparison also guards the unsigned subtraction: a text longer than the
                // width is written whole, never cut.
                if (texte.size() < largeur && !moins)
                    resultat.AjouteFin(u' ', largeur - texte.size());
                resultat.AjouteFin(texte);
                if (texte.size() < largeur && moins)
                    resultat.AjouteFin(u' ', largeur - texte.size());
            }
            break;
        case u'd':
        case u'u':
        case u'x':
        case u'X': {
            std::size_t const base = c == u'd' || c == u'u' ? 10 : 16;
            Demande demande;
            if (c == u'd')
                demande = longue ? Demande::kInt64 : Demande::kInt;
            else if (c == u'u')
                demande = longue ? Demande::kUint64 : Demande::kUnsigned;
            else
                demande = longue ? Demande::kUint64 : Demande::kInt;
            // Leaves only the switch: nothing is written, and the scan still moves past the
            // placeholder.
            if (!source.Suivant(demande, a))
                break;
            // %u always reads the value as unsigned; the others follow the kind of the argument,
            // so a signed -255 under %x is written as a minus sign and FF.
            if (c == u'u' || a.genre == ArgumentFormat::kNonSigne) {
                if (auto v = format::CommeNonSigne(a))
                    resultat.AjouteFin(ChaineN::DepuisNombre(*v, base, largeur, zeros, moins));
            } else if (auto v = format::CommeEntier(a)) {
                resultat.AjouteFin(ChaineN::DepuisNombre(*v, base, largeur, zeros, moins));
            }
            break;
        }
        case u'f':
            if (source.Suivant(Demande::kDouble, a)) {
                if (auto v = format::CommeReel(a)) {
                    // Plain "%f" gives 10 decimals and "%.2f" gives 2. A zero flag without a
                    // precision gives none, so "%05f" writes 3.7 as a rounded 4, filled to the
                    // width.
                    std::size_t const decimales = precisionEcrite || zeros ? precision : 10;
                    resultat.AjouteFin(ChaineN::DepuisNombre(*v, decimales, largeur, zeros, moins));
                }
            }
            break;
        case u'p':
            if (source.Suivant(Demande::kPointeur, a)) {
                if (auto v = format::CommeAdresse(a)) {
                    resultat.AjouteFin(u"0x");
                    // The width is passed as 0, so one written in the placeholder has no effect
                    // here.
                    resultat.AjouteFin(ChaineN::DepuisNombre(*v, 16, 0, false, false));
                }
            }
            break;
        case u'c':
            if (source.Suivant(Demande::kInt, a)) {
                if (auto v = format::CommeEntier(a))
                    resultat.AjouteFin(static_cast<char16_t>(static_cast<uint64_t>(*v) & 0xFFFF));
            }
            break;
        default:
            break;
        }
        // j stands on the conversion letter, or at the end of the format, where i then passes
        // f.size() and the loop stops.
        i = j + 1;
    }
}

} // namespace

ChaineN &ChaineN::vFormat(ChaineN modele, ListeArgumentsFormat arguments)
{
    format::SourceListe source(arguments);
    // Formate only appends, so the old text has to go first; modele is a by-value parameter,
    // distinct from this object.
    Vide();
    Formate(*this, modele, source);
    return *this;
}

ChaineN &ChaineN::vFormat(ChaineN modele, va_list arguments)
{
    format::SourceVaList source(arguments);
    Vide();
    Formate(*this, modele, source);
    return *this;
}

} // namespace nbk
