/*
 * Renders lists of strings as running text and tidies finished messages. A list is either joined
 * directly in a display style or packed into one encoded string such as a@b÷c, which the second
 * overload later decodes into a style. Both overloads draw separators from the same table, append
 * to what the output already holds and share one closing step. The message clean-up understands
 * the same two-unit formatting codes, led by U+000B, that the styles insert.
 */
#include "libparlance/text/ListesExplication.h"

#include <string>
#include <string_view>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/TagStatique.h"
#include "libcorekit/strings/UniCaractere.h"

using UC = UniCaractere;

constinit nbk::ChaineN const kDebutMarques(u"\vX<liste type=\"marque\">", TagStatique());
constinit nbk::ChaineN const kFinMarques(u"</liste>\vx", TagStatique());

namespace {

constexpr char16_t kCode = 0x000B;
constexpr char16_t kArobase = u'@';
constexpr char16_t kDernier = 0x00F7;

struct Rendu {
    std::u16string_view separateur, dernier, prefixe, suffixe;
};

Rendu RenduDe(typSorteSeparateur sorte, bool encodee)
{
    switch (sorte) {
    case kSeparateurEncode:
        return {u"@", u"\u00F7", u"", u""};
    case kSeparateurGras:
        // Each separator closes the format and reopens it, so the commas and "ou" stay outside;
        // prefix and suffix supply the outermost pair.
        return {u"\vg, \vG", u"\vg ou \vG", u"\vG", u"\vg"};
    case kSeparateurGuillemets:
        return {u"\u00BB, \u00AB", u"\u00BB ou \u00AB", u"\u00AB", u"\u00BB"};
    case kSeparateurApostrophes:
        // Only items decoded from an encoded string get quotes; a direct list in this style comes
        // out bare, as a, b ou c.
        if (encodee)
            return {u"\u2019, \u2018", u"\u2019 ou \u2018", u"\u2018", u"\u2019"};
        return {u", ", u" ou ", u"", u""};
    case kSeparateurPhrases:
        return {u".\v1", u".\v1", u"\v1", u""};
    case kSeparateurCode:
        return {u"\v", u"\v", u"", u""};
    case kSeparateurItalique:
        return {u"\vi, \vI", u"\vi ou \vI", u"\vI", u"\vi"};
    default:
        return {u", ", u" ou ", u"", u""};
    }
}

// The suffix; for sentences a final period (unless one is already there) and the
// capital of the first character after the prefix.
void Termine(typSorteSeparateur sorte, Rendu const &r, std::u16string &sortie, std::size_t debut)
{
    if (sorte != kSeparateurPhrases) {
        sortie += r.suffixe;
        return;
    }
    std::size_t const n = sortie.size();
    bool const dejaPoint = (n < 3 && n > 0 && sortie[n - 1] == u'.') ||
                           (n >= 3 && sortie[n - 2] == kCode && sortie[n - 3] == u'.');
    if (!dejaPoint)
        sortie.push_back(u'.');
    // The sentence prefix is two units, U+000B and 1, so the first item starts at debut + 2; a
    // prefix of another length would put the capital on the wrong unit.
    std::size_t const premier = debut + 2;
    if (premier < sortie.size() && UC::EstMinuscule(sortie[premier]))
        sortie[premier] = UC::Majuscule(sortie[premier]);
}

std::u16string_view Region(char16_t code)
{
    switch (code & 0xFF) {
    case 0xC3:
        return u"[Canada] ";
    case 0xC4:
        return u"[UK] ";
    case 0xC6:
        return u"[USA] ";
    default:
        return u"";
    }
}

} // namespace

void RemplaceCarsDeControleDansChaine(typSorteSeparateur sorte, ListeChainesN const &items, nbk::ChaineN &sortie)
{
    if (items.EstVide())
        return;
    Rendu const r = RenduDe(sorte, false);
    std::u16string texte(sortie.Prete());
    std::size_t const debut = texte.size();
    texte += r.prefixe;
    for (uint64_t k = 0; k < items.Taille(); ++k) {
        for (char16_t c : items[k].Prete()) {
            texte.push_back(c);
            // Doubled so that the decoder can tell it from a list boundary: x@y is stored as x@@y.
            if (sorte == kSeparateurEncode && c == kArobase)
                texte.push_back(c);
        }
        // With three items, k = 0 adds separateur, k = 1 adds dernier and k = 2 adds nothing; a
        // single item gets neither.
        if (k + 1 < items.Taille())
            texte += k + 2 == items.Taille() ? r.dernier : r.separateur;
    }
    Termine(sorte, r, texte, debut);
    sortie.Mets(texte.data(), texte.size());
}

void RemplaceCarsDeControleDansChaine(typSorteSeparateur sorte, nbk::ChaineN const &encodee, nbk::ChaineN &sortie)
{
    // Already in the requested form: the string replaces sortie, where the other styles append to
    // it.
    if (sorte == kSeparateurEncode) {
        sortie = encodee;
        return;
    }
    std::u16string_view const v = encodee.Prete();
    if (v.empty())
        return;
    Rendu const r = RenduDe(sorte, true);
    std::u16string texte(sortie.Prete());
    std::size_t const debut = texte.size();
    texte += r.prefixe;
    bool debutItem = true;
    for (std::size_t i = 0; i < v.size();) {
        char16_t const c = v[i];
        // A semicolon marks a region only as an item's first unit; the unit after it is consumed
        // even when Region has no label for it.
        if (debutItem && c == u';' && i + 1 < v.size()) {
            texte += Region(v[i + 1]);
            debutItem = false;
            i += 2;
        } else if (c == kArobase && i + 1 < v.size() && v[i + 1] == kArobase) {
            // The pair has to be tested before the single @, or a literal @ would split its item.
            texte.push_back(kArobase);
            debutItem = false;
            i += 2;
        } else if (c == kArobase || c == kDernier) {
            texte += c == kArobase ? r.separateur : r.dernier;
            debutItem = true;
            ++i;
        } else {
            texte.push_back(sorte == kSeparateurPhrases && debutItem && UC::EstMinuscule(c) ? UC::Majuscule(c) : c);
            debutItem = false;
            ++i;
        }
    }
    Termine(sorte, r, texte, debut);
    sortie.Mets(texte.data(), texte.size());
}

uint64_t TrouveLgPremierMot(nbk::ChaineN const &encodee)
{
    std::u16string_view const v = encodee.Prete();
    // The encoder puts ÷ after every @ boundary, so it is the first boundary only with two items:
    // a÷b gives 1.
    std::size_t p = v.find(kArobase);
    if (p == std::u16string_view::npos)
        p = v.find(kDernier);
    return p == std::u16string_view::npos ? v.size() : p;
}

namespace chaineling {

void NormaliseMsgExplication(nbk::ChaineN &message)
{
    std::u16string s(message.Prete());
    for (char16_t &c : s)
        if (c == 0x0027)
            c = 0x2019;

    static constexpr std::u16string_view kFinEx = u"</ex>";
    // Going backwards keeps the indices still to visit valid after an erase; index 0 has nothing
    // before it to compare.
    for (std::size_t p = s.size(); p-- > 1;) {
        if (s[p] != u'.')
            continue;
        // The previous significant character: formatting codes and tags are passed,
        // except a closing "ex" tag right before the period.
        std::size_t q = p;
        bool trouve = false;
        while (q > 0) {
            std::size_t const r = q - 1;
            if (r >= 1 && s[r - 1] == kCode) {
                // s[r] is the second unit of a code, so both are passed: in "Fin.\vg." the last
                // period meets the first one and is erased.
                q = r - 1;
            } else if (s[r] == u'>') {
                if (r + 1 == p && r + 1 >= kFinEx.size() &&
                    std::u16string_view(s).substr(r + 1 - kFinEx.size(), kFinEx.size()) == kFinEx) {
                    // Stopping on the > makes the final test fail, so a period right after an ex
                    // element stays even if its content ends in one.
                    q = r;
                    trouve = true;
                    break;
                }
                std::size_t const ouvre = std::u16string_view(s).substr(0, r).rfind(u'<');
                if (ouvre == std::u16string_view::npos) {
                    q = r;
                    trouve = true;
                    break;
                }
                q = ouvre;
            } else {
                q = r;
                trouve = true;
                break;
            }
        }
        if (trouve && s[q] == u'.')
            s.erase(p, 1);
    }

    std::u16string_view const debutMarques = kDebutMarques.Prete(), finMarques = kFinMarques.Prete();
    std::size_t i = 0;
    while (i < s.size()) {
        std::u16string_view const reste = std::u16string_view(s).substr(i);
        // Tested before plain codes because the list itself opens with U+000B; otherwise its code
        // and tag would be skipped separately and the first mark would take the capital.
        if (reste.substr(0, debutMarques.size()) == debutMarques) {
            std::size_t const fin = reste.find(finMarques, debutMarques.size());
            if (fin == std::u16string_view::npos) {
                // A mark list that never closes hides the rest of the text.
                i = s.size();
                break;
            }
            i += fin + finMarques.size();
            // U+000B is also a vertical tab, so it is excluded from the blanks to keep the next
            // code's two units together.
            while (i < s.size() && s[i] != kCode && UC::EstBlanc(s[i]))
                ++i;
        } else if (s[i] == kCode) {
            i += 2;
        } else if (s[i] == u'<') {
            std::size_t const ferme = s.find(u'>', i);
            i = ferme == std::u16string::npos ? s.size() : ferme + 1;
        } else {
            break;
        }
    }
    if (i < s.size() && UC::EstMinuscule(s[i]))
        s[i] = UC::Majuscule(s[i]);
    message.Mets(s.data(), s.size());
}

} // namespace chaineling
