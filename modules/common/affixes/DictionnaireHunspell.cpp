/*
 * Reads a Hunspell affix file and word list into memory and expands their entries into the full
 * forms they stand for. The affix text is parsed first, since it sets the encoding, the flag type,
 * the alias tables and the affix classes that the word list is read with. Flags are kept as sorted
 * lists of numbers, words as UTF-32, and forms go out as UTF-8. Once the entries are in, the
 * forbidden spellings are computed, and expansion leaves them out. Forms point at the dictionary's
 * own entries and rules, and malformed input throws with file and line.
 */
#include "modules/common/affixes/DictionnaireHunspell.h"

#include <QString>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

namespace nbk::affixes {

namespace {

// QString::fromUtf8 replaces invalid bytes instead of failing, so an error about badly encoded
// text can still quote that text.
UniChaine VersUni(std::string const &s)
{
    return UniChaine(QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())).toStdU16String());
}

std::string LisFichier(std::string const &chemin)
{
    // Binary mode hands the bytes over unchanged on Windows too; Lignes deals with the CR.
    std::ifstream f(chemin, std::ios::binary);
    if (!f)
        throw ErreurDictionnaire(chemin, 0, "fichier introuvable ou illisible");
    std::ostringstream o;
    // For an empty file this insertion sets failbit on o and not on f, so the result is an empty
    // string and not an error.
    o << f.rdbuf();
    if (f.bad())
        throw ErreurDictionnaire(chemin, 0, "lecture impossible");
    return o.str();
}

// Lines split on LF (a CR before it dropped), each with its 1-based number.
std::vector<std::pair<std::string_view, uint64_t>> Lignes(std::string_view texte)
{
    // The pieces are views into texte, which must outlive the result.
    std::vector<std::pair<std::string_view, uint64_t>> lignes;
    uint64_t no = 0;
    std::size_t debut = 0;
    // After a final LF debut equals the size, and the empty piece found there is dropped:
    // "a\n\nb\n" gives a, an empty line and b, numbered 1 to 3.
    while (debut <= texte.size()) {
        std::size_t fin = texte.find('\n', debut);
        bool const derniere = fin == std::string_view::npos;
        if (derniere)
            fin = texte.size();
        std::string_view l = texte.substr(debut, fin - debut);
        if (!l.empty() && l.back() == '\r')
            l.remove_suffix(1);
        ++no;
        if (!(derniere && l.empty()))
            lignes.emplace_back(l, no);
        if (derniere)
            break;
        debut = fin + 1;
    }
    return lignes;
}

bool EstBlanc(char c) { return c == ' ' || c == '\t'; }

std::vector<std::string_view> Mots(std::string_view l)
{
    // A blank line gives an empty list, so callers must rule that out before they look at the
    // first word.
    std::vector<std::string_view> mots;
    std::size_t i = 0;
    while (i < l.size()) {
        while (i < l.size() && EstBlanc(l[i]))
            ++i;
        std::size_t j = i;
        while (j < l.size() && !EstBlanc(l[j]))
            ++j;
        if (j > i)
            mots.push_back(l.substr(i, j - i));
        i = j;
    }
    return mots;
}

bool LisNombre(std::string_view s, uint64_t &v)
{
    // The whole text must be digits: "12a" stops early and is refused, as are a sign, an empty
    // text and a number too large for 64 bits. v may have changed even when the answer is false.
    auto [fin, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && fin == s.data() + s.size() && !s.empty();
}

// Strict UTF-8 decoding: no overlong forms, no surrogates, nothing above U+10FFFF.
bool DecodeUtf8(std::string_view s, std::u32string &sortie)
{
    // On failure sortie holds what was decoded so far, so the returned value has to be tested
    // first.
    sortie.clear();
    sortie.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        auto const c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            sortie.push_back(c);
            ++i;
            continue;
        }
        int n;
        char32_t v;
        // n counts the continuation bytes and min is the smallest value that needs that length. C3
        // A9 starts with 3 and gives (3 << 6) | 0x29 = 0xE9; C0 80 gives 0, which is below 0x80
        // and refused as overlong.
        char32_t min;
        if ((c & 0xE0) == 0xC0) {
            n = 1, v = c & 0x1F, min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2, v = c & 0x0F, min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3, v = c & 0x07, min = 0x10000;
        } else {
            return false;
        }
        // The last continuation byte sits at i + n, so that position must lie inside the text
        // before the loop reads it.
        if (i + static_cast<std::size_t>(n) >= s.size())
            return false;
        for (int k = 1; k <= n; ++k) {
            auto const d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80)
                return false;
            v = (v << 6) | (d & 0x3F);
        }
        if (v < min || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF))
            return false;
        sortie.push_back(v);
        i += n + 1;
    }
    return true;
}

// ISO8859-15 differs from ISO8859-1 in eight places.
char32_t Latin9(unsigned char c)
{
    // Outside these eight places the byte equals its code point and passes through unchanged.
    switch (c) {
    case 0xA4: return 0x20AC;
    case 0xA6: return 0x0160;
    case 0xA8: return 0x0161;
    case 0xB4: return 0x017D;
    case 0xB8: return 0x017E;
    case 0xBC: return 0x0152;
    case 0xBD: return 0x0153;
    case 0xBE: return 0x0178;
    default: return c;
    }
}

bool TermineePar(std::u32string_view mot, std::u32string_view fin)
{
    // The length is tested first because the subtraction would wrap below zero. An empty ending
    // fits every word, which is what a rule that strips nothing needs.
    return mot.size() >= fin.size() && mot.substr(mot.size() - fin.size()) == fin;
}

bool CommencePar(std::u32string_view mot, std::u32string_view debut)
{
    return mot.size() >= debut.size() && mot.substr(0, debut.size()) == debut;
}

bool Contient(std::vector<uint32_t> const &v, uint32_t d)
{
    // The search needs the sorted order that LisDrapeaux leaves. Zero stands for a flag that was
    // not declared, so it is answered with no.
    return d != 0 && std::binary_search(v.begin(), v.end(), d);
}

} // namespace

// The base is built before the members, so both messages are composed while f and r still hold
// their text; the moves come after.
ErreurDictionnaire::ErreurDictionnaire(std::string f, uint64_t l, std::string r)
    : Exception(VersUni(f + ":" + std::to_string(l) + ": " + r), VersUni(r)), fichier(std::move(f)), ligne(l),
      raison(std::move(r))
{
}

std::string ErreurDictionnaire::Texte() const
{
    return fichier + ":" + std::to_string(ligne) + ": " + raison;
}

bool ElementCondition::Accepte(char32_t c) const
{
    if (tout)
        return true;
    // Negation turns the answer round: for [^ab], a is in the set and refused, c is not in it and
    // accepted.
    bool const dedans = caracteres.find(c) != std::u32string::npos;
    return dedans != negation;
}

bool RegleAffixe::APourContinuation(uint32_t d) const { return Contient(continuation, d); }

bool EntreeDictionnaire::APourDrapeau(uint32_t d) const { return Contient(drapeaux, d); }

std::vector<std::string> FormeEngendree::Champs() const
{
    // Starts from a copy of the entry's fields; those of the prefix follow, then those of the
    // suffixes from the inner one outwards.
    std::vector<std::string> c = entree->champs;
    if (prefixe)
        c.insert(c.end(), prefixe->champs.begin(), prefixe->champs.end());
    for (auto const *s : suffixes)
        if (s)
            c.insert(c.end(), s->champs.begin(), s->champs.end());
    return c;
}

int FormeEngendree::NombreAffixes() const
{
    return (prefixe ? 1 : 0) + (suffixes[0] ? 1 : 0) + (suffixes[1] ? 1 : 0);
}

std::string DictionnaireHunspell::EnUtf8(std::u32string_view s)
{
    // Expects valid code points, as DecodeUtf8 and Latin9 deliver them. U+00E9 takes two bytes:
    // 0xC0 | 3 = C3 and 0x80 | 0x29 = A9.
    std::string r;
    r.reserve(s.size() + s.size() / 4);
    for (char32_t c : s) {
        if (c < 0x80) {
            r.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            r.push_back(static_cast<char>(0xC0 | (c >> 6)));
            r.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            r.push_back(static_cast<char>(0xE0 | (c >> 12)));
            r.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            r.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            r.push_back(static_cast<char>(0xF0 | (c >> 18)));
            r.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            r.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            r.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return r;
}

std::u32string DictionnaireHunspell::Decode(std::string_view octets, std::string const &fichier, uint64_t ligne) const
{
    std::u32string r;
    // LisAff stores one spelling per encoding, so plain comparison is enough. The single-byte
    // encodings give one character per byte and cannot fail.
    if (encodage == "UTF-8") {
        if (!DecodeUtf8(octets, r))
            throw ErreurDictionnaire(fichier, ligne, "texte non valide en UTF-8");
        return r;
    }
    r.reserve(octets.size());
    bool const latin9 = encodage == "ISO8859-15";
    for (char c : octets)
        r.push_back(latin9 ? Latin9(static_cast<unsigned char>(c)) : static_cast<unsigned char>(c));
    return r;
}

std::vector<uint32_t> DictionnaireHunspell::LisDrapeaux(std::string_view texte, std::string const &fichier,
                                                       uint64_t ligne) const
{
    std::vector<uint32_t> r;
    // With an AF table loaded, a text made of digits alone is a 1-based index into it, even when
    // flags are numbers themselves: under FLAG num, "2" is the second alias while "2,3" is still
    // two flags.
    if (!aliasDrapeaux.empty() && !texte.empty() && std::all_of(texte.begin(), texte.end(), [](char c) {
            return c >= '0' && c <= '9';
        })) {
        uint64_t n = 0;
        if (!LisNombre(texte, n) || n == 0 || n > aliasDrapeaux.size())
            throw ErreurDictionnaire(fichier, ligne, "alias de drapeaux AF hors des bornes : " + std::string(texte));
        return aliasDrapeaux[n - 1];
    }
    switch (typeDrapeau) {
    case TypeDrapeau::Caractere:
        for (char c : texte)
            r.push_back(static_cast<unsigned char>(c));
        break;
    case TypeDrapeau::Long:
        if (texte.size() % 2)
            throw ErreurDictionnaire(fichier, ligne, "drapeau long incomplet : " + std::string(texte));
        // Two bytes make one flag, high byte first: "AB" becomes 0x4142, which TexteDrapeau splits
        // again.
        for (std::size_t i = 0; i < texte.size(); i += 2)
            r.push_back((static_cast<uint32_t>(static_cast<unsigned char>(texte[i])) << 8) |
                        static_cast<unsigned char>(texte[i + 1]));
        break;
    case TypeDrapeau::Nombre: {
        std::size_t i = 0;
        while (i < texte.size()) {
            std::size_t j = texte.find(',', i);
            if (j == std::string_view::npos)
                j = texte.size();
            uint64_t v = 0;
            if (!LisNombre(texte.substr(i, j - i), v) || v == 0 || v > 65535)
                throw ErreurDictionnaire(fichier, ligne, "drapeau numérique non valide : " + std::string(texte));
            r.push_back(static_cast<uint32_t>(v));
            i = j + 1;
            // A comma at the very end needs its own test: for "12," i is now 3, so the loop would
            // stop and accept the list without seeing the empty last number.
            if (j + 1 == texte.size())
                throw ErreurDictionnaire(fichier, ligne, "drapeau numérique non valide : " + std::string(texte));
        }
        break;
    }
    case TypeDrapeau::Utf8: {
        std::u32string cs;
        if (!DecodeUtf8(texte, cs))
            throw ErreurDictionnaire(fichier, ligne, "drapeau non valide en UTF-8");
        r.assign(cs.begin(), cs.end());
        break;
    }
    }
    // Contient relies on this order. Dropping repeats lets callers that want a single flag count
    // the list: with one-character flags, "AA" is one flag.
    std::sort(r.begin(), r.end());
    r.erase(std::unique(r.begin(), r.end()), r.end());
    return r;
}

std::string DictionnaireHunspell::TexteDrapeau(uint32_t d) const
{
    switch (typeDrapeau) {
    case TypeDrapeau::Caractere: return std::string(1, static_cast<char>(d));
    case TypeDrapeau::Long: return std::string{static_cast<char>(d >> 8), static_cast<char>(d & 0xFF)};
    case TypeDrapeau::Nombre: return std::to_string(d);
    case TypeDrapeau::Utf8: return EnUtf8(std::u32string(1, static_cast<char32_t>(d)));
    }
    return {};
}

uint32_t DictionnaireHunspell::DrapeauDepuisTexte(std::string_view texte) const
{
    auto const v = LisDrapeaux(texte, "drapeau", 0);
    return v.size() == 1 ? v[0] : 0;
}

std::vector<RegleAffixe> const *DictionnaireHunspell::ReglesDe(uint32_t d) const
{
    auto const i = classes.find(d);
    // A null pointer tells an undeclared class from one declared with no rules.
    return i == classes.end() ? nullptr : &i->second.regles;
}

std::string DictionnaireHunspell::Conversion::Applique(std::string_view texte) const
{
    if (paires.empty())
        return std::string(texte);
    std::u32string s;
    // Text that does not decode is handed back unchanged, as it is when the table is empty.
    if (!DecodeUtf8(texte, s))
        return std::string(texte);
    std::u32string r;
    std::size_t i = 0;
    while (i < s.size()) {
        bool fait = false;
        // The pairs stand longest first, so the first that fits is the longest. With ab to x and a
        // to y, "aab" gives "yx"; replaced text goes to r and is not searched again. An empty left
        // side would match without moving i, hence the guard.
        for (auto const &[de, vers] : paires) {
            if (!de.empty() && s.compare(i, de.size(), de) == 0) {
                r += vers;
                i += de.size();
                fait = true;
                break;
            }
        }
        if (!fait)
            r.push_back(s[i++]);
    }
    return EnUtf8(r);
}

bool DictionnaireHunspell::DepuisUtf8(std::string_view s, std::u32string &sortie) { return DecodeUtf8(s, sortie); }

std::u32string DictionnaireHunspell::AppliqueRegle(RegleAffixe const &r, std::u32string_view mot)
{
    // Cuts by length alone; whether the word really starts or ends with r.retire is for the caller
    // to check, as Engendre does through Applicable. A suffix rule that strips "er" and adds "ons"
    // turns "parler" into "parlons". The lengths are capped, so a word shorter than the strip
    // gives just the addition.
    std::u32string s;
    s.reserve(mot.size() + r.ajoute.size());
    if (r.prefixe) {
        s = r.ajoute;
        s.append(mot.substr(std::min(r.retire.size(), mot.size())));
    } else {
        s.assign(mot.substr(0, mot.size() - std::min(r.retire.size(), mot.size())));
        s += r.ajoute;
    }
    return s;
}

std::string DictionnaireHunspell::ConvertitEntree(std::string_view texte) const { return iconv.Applique(texte); }

std::string DictionnaireHunspell::ConvertitSortie(std::string_view texte) const { return oconv.Applique(texte); }

DictionnaireHunspell::DictionnaireHunspell(std::string const &cheminAff, std::string const &cheminDic)
{
    // Both files are read before either is parsed, so an unreadable .dic is reported ahead of an
    // error inside the .aff.
    std::string const aff = LisFichier(cheminAff);
    std::string const dic = LisFichier(cheminDic);
    // The order is fixed: LisDic checks flags against the classes and known flags from LisAff, and
    // CalculeInterdits expands the entries from LisDic.
    LisAff(cheminAff, aff);
    LisDic(cheminDic, dic);
    CalculeInterdits();
}

DictionnaireHunspell DictionnaireHunspell::AffixesSeules(std::string const &cheminAff)
{
    DictionnaireHunspell d;
    // The text is a temporary that ends with this statement; LisAff copies what it keeps, so no
    // view into it remains.
    d.LisAff(cheminAff, LisFichier(cheminAff));
    return d;
}

DictionnaireHunspell DictionnaireHunspell::AffixesSeulesDepuisTexte(std::string_view aff, std::string const &nomAff)
{
    DictionnaireHunspell d;
    d.LisAff(nomAff, aff);
    return d;
}

DictionnaireHunspell DictionnaireHunspell::DepuisTextes(std::string_view aff, std::string_view dic,
                                                        std::string const &nomAff, std::string const &nomDic)
{
    // The two names serve for error messages; no file is opened.
    DictionnaireHunspell d;
    d.LisAff(nomAff, aff);
    d.LisDic(nomDic, dic);
    d.CalculeInterdits();
    return d;
}

namespace {

std::string_view SansBom(std::string_view s)
{
    // With the mark left on, the first word of the .aff would not compare equal to SET, and the
    // count that opens the .dic would not read as a number.
    if (s.size() >= 3 && s.substr(0, 3) == "\xEF\xBB\xBF")
        s.remove_prefix(3);
    return s;
}

bool EstCommentaire(std::string_view l)
{
    // Blank lines count as comments too, so once this says no, the line has a first word that can
    // be read without a test.
    auto const m = Mots(l);
    return m.empty() || m[0][0] == '#';
}

} // namespace

// Works in passes: encoding and flag type, then the validity of the bytes, then the directives,
// then the continuation flags. A directive that no branch names is passed over without an error.
void DictionnaireHunspell::LisAff(std::string const &nom, std::string_view octets)
{
    octets = SansBom(octets);
    auto const lignes = Lignes(octets);

    // SET first: it says how to read the rest of the file and the .dic.
    for (auto const &[l, no] : lignes) {
        auto const m = Mots(l);
        if (m.size() >= 1 && m[0] == "SET") {
            if (m.size() != 2)
                throw ErreurDictionnaire(nom, no, "SET attend un encodage");
            std::string e(m[1]);
            // Case is levelled and variants are merged, so "utf8" ends up as "UTF-8", the form
            // Decode compares with.
            std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return std::toupper(c); });
            if (e == "UTF8")
                e = "UTF-8";
            if (e == "ISO-8859-1")
                e = "ISO8859-1";
            if (e == "ISO-8859-15")
                e = "ISO8859-15";
            if (e != "UTF-8" && e != "ISO8859-1" && e != "ISO8859-15")
                throw ErreurDictionnaire(nom, no, "encodage non pris en charge : " + std::string(m[1]));
            encodage = e;
        }
        // The flag type is settled in this pass too, because lines above FLAG may already contain
        // flags: "AB" is one flag under long and two under char.
        if (m.size() >= 2 && m[0] == "FLAG") {
            if (m[1] == "long")
                typeDrapeau = TypeDrapeau::Long;
            else if (m[1] == "num")
                typeDrapeau = TypeDrapeau::Nombre;
            else if (m[1] == "UTF-8")
                typeDrapeau = TypeDrapeau::Utf8;
            else if (m[1] == "char")
                typeDrapeau = TypeDrapeau::Caractere;
            else
                throw ErreurDictionnaire(nom, no, "type de drapeau inconnu : " + std::string(m[1]));
        }
    }
    // Covers the whole text, with the comments and the unnamed directives, which Decode would not
    // see later.
    for (auto const &[l, no] : lignes) {
        if (encodage == "UTF-8") {
            std::u32string tmp;
            if (!DecodeUtf8(l, tmp))
                throw ErreurDictionnaire(nom, no, "texte non valide en UTF-8");
        }
    }

    // Reads a text that must name exactly one flag and records it in drapeauxConnus, one of the
    // two places where flags of entries and continuations are looked up.
    auto unDrapeau = [&](std::string_view t, uint64_t no) {
        auto const v = LisDrapeaux(t, nom, no);
        if (v.size() != 1)
            throw ErreurDictionnaire(nom, no, "un seul drapeau attendu : " + std::string(t));
        drapeauxConnus.insert(v[0]);
        return v[0];
    };

    bool lueRep = false;
    // This cursor is shared with ligneDeListe: a list takes its lines from it, and the main loop
    // goes on after the last one taken.
    std::size_t i = 0;
    // The next line of a list whose header, at line noEnTete, announced n of
    // them; comments between them are passed over.
    auto ligneDeListe = [&](uint64_t noEnTete, std::string const &annonceur, uint64_t n, char const *unite) {
        while (i < lignes.size() && EstCommentaire(lignes[i].first))
            ++i;
        // The file has no further line to point at, so the error names the header that announced
        // too many.
        if (i >= lignes.size())
            throw ErreurDictionnaire(nom, noEnTete, annonceur + " annonce " + std::to_string(n) + " " + unite +
                                                        ", le fichier s'arrête avant");
        return lignes[i++];
    };
    while (i < lignes.size()) {
        auto const [l, no] = lignes[i++];
        if (EstCommentaire(l))
            continue;
        auto const m = Mots(l);
        std::string_view const cle = m[0];
        if (cle == "NEEDAFFIX" || cle == "PSEUDOROOT" || cle == "FORBIDDENWORD" || cle == "CIRCUMFIX" ||
            cle == "ONLYINCOMPOUND") {
            if (m.size() < 2)
                throw ErreurDictionnaire(nom, no, std::string(cle) + " attend un drapeau");
            // These flags steer Engendre. A directive given twice keeps its last value, and
            // PSEUDOROOT sets the same field as NEEDAFFIX.
            uint32_t const d = unDrapeau(m[1], no);
            if (cle == "NEEDAFFIX" || cle == "PSEUDOROOT")
                needaffix = d;
            else if (cle == "FORBIDDENWORD")
                forbiddenword = d;
            else if (cle == "CIRCUMFIX")
                circumfix = d;
            else
                onlyincompound = d;
        } else if (cle == "KEEPCASE" || cle == "NOSUGGEST" || cle == "COMPOUNDFLAG" || cle == "COMPOUNDBEGIN" ||
                   cle == "COMPOUNDMIDDLE" || cle == "COMPOUNDEND" || cle == "COMPOUNDLAST" ||
                   cle == "COMPOUNDPERMITFLAG" || cle == "COMPOUNDFORBIDFLAG" || cle == "COMPOUNDROOT" ||
                   cle == "LEMMA_PRESENT" || cle == "SUBSTANDARD" || cle == "WARN" || cle == "FORCEUCASE" ||
                   cle == "NONGRAMMATICAL" || cle == "ONLYROOT") {
            if (m.size() < 2)
                throw ErreurDictionnaire(nom, no, std::string(cle) + " attend un drapeau");
            // The value is dropped because these flags change no form here. Recording the flag
            // still matters: LisDic refuses entries whose flags are unknown.
            unDrapeau(m[1], no);
        } else if (cle == "IGNORE" || cle == "COMPLEXPREFIXES") {
            // Both change which forms a dictionary spells; expanding without
            // them would give wrong forms quietly.
            throw ErreurDictionnaire(nom, no, "directive non prise en charge : " + std::string(cle));
        } else if (cle == "FULLSTRIP") {
            fullstrip = true;
        } else if (cle == "COMPOUNDRULE") {
            // "COMPOUNDRULE n" then n patterns; the flags of the patterns are known flags.
            if (m.size() < 2)
                throw ErreurDictionnaire(nom, no, "COMPOUNDRULE mal formé");
            uint64_t n = 0;
            // The count is not used; the pattern lines come through the main loop one by one and
            // reach the code below.
            if (LisNombre(m[1], n))
                continue;
            std::string_view motif = m[1];
            if (typeDrapeau == TypeDrapeau::Long || typeDrapeau == TypeDrapeau::Nombre) {
                // Flags in parentheses.
                std::size_t k = 0;
                // For "(aa)*(bb)?" the first turn takes aa between positions 0 and 3, and the
                // search goes on from 3 to find bb; signs outside the parentheses are skipped.
                while ((k = motif.find('(', k)) != std::string_view::npos) {
                    std::size_t const f = motif.find(')', k);
                    if (f == std::string_view::npos)
                        throw ErreurDictionnaire(nom, no, "COMPOUNDRULE mal formé");
                    unDrapeau(motif.substr(k + 1, f - k - 1), no);
                    k = f;
                }
            } else {
                std::u32string cs;
                if (!DecodeUtf8(motif, cs))
                    cs.assign(motif.begin(), motif.end());
                for (char32_t c : cs)
                    if (c != '*' && c != '?')
                        drapeauxConnus.insert(typeDrapeau == TypeDrapeau::Utf8 || c < 0x80 ? static_cast<uint32_t>(c)
                                                                                          : 0);
            }
        } else if (cle == "AF" || cle == "AM") {
            if (m.size() < 2)
                throw ErreurDictionnaire(nom, no, std::string(cle) + " mal formé");
            uint64_t n = 0;
            // A count is accepted while the table is still empty, so once it is filled a further
            // header is refused instead of adding to it.
            bool const entete = LisNombre(m[1], n) && (cle == "AF" ? aliasDrapeaux.empty() : aliasChamps.empty()) &&
                                m.size() == 2;
            if (entete) {
                // The count line: exactly n alias lines follow.
                for (uint64_t k = 0; k < n; ++k) {
                    auto const [la, noa] = ligneDeListe(no, std::string(cle), n, "lignes");
                    auto const ma = Mots(la);
                    if (ma[0] != cle || ma.size() < 2)
                        throw ErreurDictionnaire(nom, noa, "ligne " + std::string(cle) + " attendue");
                    if (cle == "AF") {
                        // The alias flags are read with the declared flag type, never as an alias.
                        auto const sauve = std::move(aliasDrapeaux);
                        // A filled table would catch lines made of digits: under FLAG num, a
                        // second line "AF 12" would be looked up as alias 12 instead of giving
                        // flag 12.
                        aliasDrapeaux.clear();
                        auto d = LisDrapeaux(ma[1], nom, noa);
                        aliasDrapeaux = std::move(sauve);
                        aliasDrapeaux.push_back(std::move(d));
                    } else {
                        std::vector<std::string> c;
                        for (std::size_t k2 = 1; k2 < ma.size(); ++k2)
                            c.emplace_back(ma[k2]);
                        // The fields stay in the file's encoding here; LisDic converts them once
                        // they are copied into entries and rules.
                        aliasChamps.push_back(std::move(c));
                    }
                }
            } else {
                throw ErreurDictionnaire(nom, no, std::string(cle) + " hors de sa liste");
            }
        } else if (cle == "ICONV" || cle == "OCONV") {
            Conversion &conv = cle == "ICONV" ? iconv : oconv;
            uint64_t n = 0;
            if (m.size() == 2 && LisNombre(m[1], n) && conv.paires.empty()) {
                for (uint64_t k = 0; k < n; ++k) {
                    auto const [lc, noc] = ligneDeListe(no, std::string(cle), n, "lignes");
                    auto const mc = Mots(lc);
                    if (mc[0] != cle || mc.size() < 3)
                        throw ErreurDictionnaire(nom, noc, "ligne " + std::string(cle) + " de la forme « " +
                                                               std::string(cle) + " de vers » attendue");
                    auto de = Decode(mc[1], nom, noc);
                    auto vers = Decode(mc[2], nom, noc);
                    // "_" stands for a space in these tables.
                    for (auto *s : {&de, &vers})
                        std::replace(s->begin(), s->end(), U'_', U' ');
                    conv.paires.emplace_back(std::move(de), std::move(vers));
                }
                // Applique takes the first pair that fits, hence the longest left sides first. The
                // stable sort keeps pairs of equal length in file order.
                std::stable_sort(conv.paires.begin(), conv.paires.end(),
                                 [](auto const &a, auto const &b) { return a.first.size() > b.first.size(); });
            } else {
                throw ErreurDictionnaire(nom, no, std::string(cle) + " hors de sa liste");
            }
        } else if (cle == "REP") {
            // "REP n" then n lines "REP typed correct"; the count line comes once.
            uint64_t n = 0;
            // A boolean marks the header as seen, since the list may still be empty: after "REP 0"
            // a second count is refused too.
            if (m.size() != 2 || !LisNombre(m[1], n) || lueRep)
                throw ErreurDictionnaire(nom, no, "REP hors de sa liste");
            lueRep = true;
            for (uint64_t k = 0; k < n; ++k) {
                auto const [lr, nor] = ligneDeListe(no, "REP", n, "lignes");
                auto const mr = Mots(lr);
                if (mr[0] != "REP" || mr.size() < 3 || (mr.size() > 3 && mr[3][0] != '#'))
                    throw ErreurDictionnaire(nom, nor, "ligne REP de la forme « REP tapé correct » attendue");
                PaireRemplacement p;
                p.ligne = nor;
                p.tape = Decode(mr[1], nom, nor);
                p.correct = Decode(mr[2], nom, nor);
                // A leading ^ becomes debut, a trailing $ becomes fin, and both are taken off:
                // "^alot$" leaves "alot" with the two marks set.
                if (!p.tape.empty() && p.tape.front() == U'^') {
                    p.debut = true;
                    p.tape.erase(0, 1);
                }
                if (!p.tape.empty() && p.tape.back() == U'$') {
                    p.fin = true;
                    p.tape.pop_back();
                }
                // Tested once the signs are gone, so "^", "$" and "^$" are refused.
                if (p.tape.empty())
                    throw ErreurDictionnaire(nom, nor, "REP sans texte tapé");
                // The line is split on blanks, so a pair that contains a space writes it as an
                // underscore: "a_lot" becomes "a lot".
                for (auto *t : {&p.tape, &p.correct})
                    std::replace(t->begin(), t->end(), U'_', U' ');
                remplacements.push_back(std::move(p));
            }
        } else if (cle == "PFX" || cle == "SFX") {
            bool const prefixe = cle == "PFX";
            if (m.size() < 4)
                throw ErreurDictionnaire(nom, no, "en-tête de classe d'affixes mal formé (« " + std::string(cle) +
                                                      " drapeau Y|N nombre » attendu)");
            uint32_t const d = unDrapeau(m[1], no);
            uint64_t n = 0;
            if ((m[2] != "Y" && m[2] != "N") || !LisNombre(m[3], n))
                throw ErreurDictionnaire(nom, no, "en-tête de classe d'affixes mal formé (« " + std::string(cle) +
                                                      " drapeau Y|N nombre » attendu)");
            // One flag is one class, prefix or suffix; a second header would overwrite its kind
            // and mix two sets of rules.
            if (classes.count(d))
                throw ErreurDictionnaire(nom, no, "classe d'affixes déclarée deux fois : " + std::string(m[1]));
            Classe &c = classes[d];
            c.prefixe = prefixe;
            c.croise = m[2] == "Y";
            std::string const classe = "la classe " + std::string(m[1]);
            for (uint64_t k = 0; k < n; ++k) {
                auto const [lr, nor] = ligneDeListe(no, classe, n, "règles");
                auto const mr = Mots(lr);
                // A rule must repeat the directive and the flag as the header spells them, so a
                // count that is too high is caught at the first foreign line.
                if (mr[0] != cle || mr.size() < 2 || mr[1] != m[1])
                    throw ErreurDictionnaire(nom, nor, classe + " annonce " + std::to_string(n) +
                                                           " règles, cette ligne n'en est pas une");
                if (mr.size() < 4)
                    throw ErreurDictionnaire(nom, nor, "règle d'affixe mal formée (« " + std::string(cle) +
                                                           " drapeau retrait ajout [condition] » attendu)");
                RegleAffixe r;
                r.prefixe = prefixe;
                r.drapeau = d;
                r.croise = c.croise;
                r.ligne = nor;
                // "0" means nothing to strip, and below nothing to add; the field then stays
                // empty.
                if (mr[2] != "0")
                    r.retire = Decode(mr[2], nom, nor);
                std::string_view ajout = mr[3];
                std::size_t const barre = ajout.find('/');
                if (barre != std::string_view::npos) {
                    // The flags after the slash apply to the form this rule builds: "ment/S" adds
                    // "ment" and goes on with S. They may name a class declared further down, so
                    // they are checked when the whole file has been read.
                    r.continuation = LisDrapeaux(ajout.substr(barre + 1), nom, nor);
                    ajout = ajout.substr(0, barre);
                }
                if (ajout != "0")
                    r.ajoute = Decode(ajout, nom, nor);
                // Without a condition the rule gets ".", one element that accepts any character,
                // so the word must still have at least one.
                std::string_view cond = mr.size() >= 5 ? mr[4] : std::string_view(".");
                std::u32string cs = Decode(cond, nom, nor);
                // One element is made per character to test: "[^ab]y" gives a negated set, then y.
                // For the set, f is 4, debut moves from 1 to 2, and the two characters from there
                // are kept.
                for (std::size_t p = 0; p < cs.size();) {
                    ElementCondition e;
                    if (cs[p] == U'.') {
                        e.tout = true;
                        ++p;
                    } else if (cs[p] == U'[') {
                        std::size_t const f = cs.find(U']', p);
                        if (f == std::u32string::npos)
                            throw ErreurDictionnaire(nom, nor, "condition mal formée : crochet non fermé");
                        std::size_t debut = p + 1;
                        if (debut < f && cs[debut] == U'^') {
                            e.negation = true;
                            ++debut;
                        }
                        e.caracteres = cs.substr(debut, f - debut);
                        if (e.caracteres.empty())
                            throw ErreurDictionnaire(nom, nor, "condition mal formée : ensemble vide");
                        p = f + 1;
                    } else if (cs[p] == U']') {
                        throw ErreurDictionnaire(nom, nor, "condition mal formée : crochet fermant seul");
                    } else {
                        e.caracteres = cs.substr(p, 1);
                        ++p;
                    }
                    r.condition.push_back(std::move(e));
                }
                // Words after the condition are morphological fields, up to one that starts with
                // #. With an AM table, a number is replaced by the fields of that 1-based row;
                // without one it stays as text.
                for (std::size_t k2 = 5; k2 < mr.size(); ++k2) {
                    if (mr[k2][0] == '#')
                        break;
                    uint64_t a = 0;
                    if (!aliasChamps.empty() && LisNombre(mr[k2], a)) {
                        if (a == 0 || a > aliasChamps.size())
                            throw ErreurDictionnaire(nom, nor, "alias morphologique AM hors des bornes : " +
                                                                   std::string(mr[k2]));
                        r.champs.insert(r.champs.end(), aliasChamps[a - 1].begin(), aliasChamps[a - 1].end());
                    } else {
                        r.champs.emplace_back(mr[k2]);
                    }
                }
                c.regles.push_back(std::move(r));
            }
        }
    }
    // Continuation flags must name something too.
    for (auto const &[d, c] : classes)
        for (auto const &r : c.regles)
            for (uint32_t f : r.continuation)
                if (!classes.count(f) && !drapeauxConnus.count(f))
                    throw ErreurDictionnaire(nom, r.ligne, "drapeau inconnu en continuation : " + TexteDrapeau(f));
}

void DictionnaireHunspell::LisDic(std::string const &nom, std::string_view octets)
{
    octets = SansBom(octets);
    auto const lignes = Lignes(octets);
    std::size_t i = 0;
    // Blank lines may come before the count, but a line starting with # is not skipped, unlike in
    // the .aff.
    while (i < lignes.size() && Mots(lignes[i].first).empty())
        ++i;
    if (i == lignes.size())
        throw ErreurDictionnaire(nom, lignes.empty() ? 1 : lignes.back().second, "fichier vide : le nombre d'entrées manque");
    {
        auto const m = Mots(lignes[i].first);
        uint64_t n = 0;
        if (m.size() != 1 || !LisNombre(m[0], n))
            throw ErreurDictionnaire(nom, lignes[i].second, "la première ligne doit donner le nombre d'entrées");
        // The count reserves room and is not compared with the number of entries read.
        entrees.reserve(n);
        ++i;
    }
    for (; i < lignes.size(); ++i) {
        auto const [l, no] = lignes[i];
        if (Mots(l).empty())
            continue;
        // The word ends at the first tab or space; a "/" not escaped by "\" starts the flags.
        std::size_t fin = 0;
        while (fin < l.size() && !EstBlanc(l[fin]))
            ++fin;
        std::string_view const tete = l.substr(0, fin);
        // Reached when the line starts with a blank: it has words, as tested above, but none at
        // its start.
        if (tete.empty())
            throw ErreurDictionnaire(nom, no, "entrée sans mot");
        std::string mot;
        std::string_view drapeaux;
        bool avecDrapeaux = false;
        for (std::size_t k = 0; k < tete.size(); ++k) {
            // For "km\/h/S" the escaped slash goes into the word and k steps over it; the next
            // slash ends the word, giving "km/h" with flag S. A slash at position 0 belongs to the
            // word, and a backslash before another character is kept.
            if (tete[k] == '\\' && k + 1 < tete.size() && tete[k + 1] == '/') {
                mot.push_back('/');
                ++k;
            } else if (tete[k] == '/' && k > 0) {
                drapeaux = tete.substr(k + 1);
                avecDrapeaux = true;
                break;
            } else {
                mot.push_back(tete[k]);
            }
        }
        EntreeDictionnaire e;
        e.ligne = no;
        e.mot = Decode(mot, nom, no);
        // The boolean tells "mot/" from "mot": drapeaux is empty in both cases, but the first is
        // an error.
        if (avecDrapeaux) {
            if (drapeaux.empty())
                throw ErreurDictionnaire(nom, no, "« / » sans drapeau");
            e.drapeaux = LisDrapeaux(drapeaux, nom, no);
            // A flag that names no class and stood in no directive is refused, so a misspelt one
            // does not quietly cost the entry its forms.
            for (uint32_t d : e.drapeaux)
                if (!classes.count(d) && !drapeauxConnus.count(d))
                    throw ErreurDictionnaire(nom, no, "drapeau inconnu : " + TexteDrapeau(d));
        }
        for (auto const c : Mots(l.substr(fin))) {
            // Decoded for the exception that invalid text raises; the field itself is stored as
            // read.
            std::u32string verifie = Decode(c, nom, no);
            (void)verifie;
            uint64_t a = 0;
            if (!aliasChamps.empty() && LisNombre(c, a)) {
                if (a == 0 || a > aliasChamps.size())
                    throw ErreurDictionnaire(nom, no, "alias morphologique AM hors des bornes : " + std::string(c));
                e.champs.insert(e.champs.end(), aliasChamps[a - 1].begin(), aliasChamps[a - 1].end());
            } else {
                e.champs.emplace_back(c);
            }
        }
        // This comes after the aliases are expanded, because their fields are still in the file's
        // encoding as well.
        if (encodage != "UTF-8")
            for (auto &c : e.champs)
                c = EnUtf8(Decode(c, nom, no));
        entrees.push_back(std::move(e));
    }
    // LisAff stored the rules' fields as read. They must be converted once: byte E9 becomes C3 A9,
    // and a second run would take those two bytes for two characters.
    if (encodage != "UTF-8")
        for (auto &[d, c] : classes)
            for (auto &r : c.regles)
                for (auto &ch : r.champs)
                    ch = EnUtf8(Decode(ch, nom, r.ligne));
}

namespace {

// The word before the affix must end (suffix) or start (prefix) with the strip
// and meet the condition; without FULLSTRIP something of the word must remain.
bool Applicable(RegleAffixe const &r, std::u32string_view mot, bool fullstrip)
{
    // Stripping "er" from the word "er" would leave nothing, so it is refused unless fullstrip is
    // set.
    if (mot.size() < r.retire.size() || (!fullstrip && mot.size() == r.retire.size()))
        return false;
    // One element stands for one character of the word as it is before stripping.
    std::size_t const n = r.condition.size();
    if (mot.size() < n)
        return false;
    if (r.prefixe) {
        if (!CommencePar(mot, r.retire))
            return false;
        for (std::size_t k = 0; k < n; ++k)
            if (!r.condition[k].Accepte(mot[k]))
                return false;
    } else {
        if (!TermineePar(mot, r.retire))
            return false;
        // The condition lines up with the end of the word: for "happy" and "[^aeiou]y", debut is 5
        // - 2 = 3, so p meets the set and y the last element.
        std::size_t const debut = mot.size() - n;
        for (std::size_t k = 0; k < n; ++k)
            if (!r.condition[k].Accepte(mot[debut + k]))
                return false;
    }
    return true;
}

std::u32string Applique(RegleAffixe const &r, std::u32string_view mot)
{
    return DictionnaireHunspell::AppliqueRegle(r, mot);
}

} // namespace

// Adds to formes, without clearing it, the bare word, chains of one or two suffixes, and a prefix
// alone or on top of them. Forms keep pointers to e and to rules in classes, so the dictionary
// must outlive them. One spelling can appear several times when it is built in different ways.
// ignoreInterdit lets CalculeInterdits expand entries that would otherwise give nothing.
void DictionnaireHunspell::Engendre(EntreeDictionnaire const &e, std::vector<FormeEngendree> &formes,
                                    bool ignoreInterdit) const
{
    if (e.APourDrapeau(onlyincompound))
        return;
    if (!ignoreInterdit && e.APourDrapeau(forbiddenword))
        return;

    auto exclue = [&](RegleAffixe const *r) {
        return r && (r->APourContinuation(onlyincompound) || (!ignoreInterdit && r->APourContinuation(forbiddenword)));
    };
    auto virtuelle = [&](RegleAffixe const *r) { return r->APourContinuation(needaffix); };
    auto circ = [&](RegleAffixe const *r) { return r && r->APourContinuation(circumfix); };

    // Forms leave through here alone: the loops below propose combinations, and the rules on
    // special flags are applied at this one place.
    auto emets = [&](std::u32string const &mot, RegleAffixe const *p, RegleAffixe const *s1, RegleAffixe const *s2) {
        RegleAffixe const *tous[3] = {p, s1, s2};
        int n = 0;
        bool reelle = false;
        for (auto const *r : tous) {
            if (!r)
                continue;
            ++n;
            if (exclue(r))
                return;
            if (!virtuelle(r))
                reelle = true;
        }
        // A needaffix entry gives no bare form, and a chain needs at least one affix without that
        // flag, so two affixes that both carry it do not make up for each other.
        if (n == 0 && e.APourDrapeau(needaffix))
            return;
        if (n > 0 && !reelle)
            return;
        // The halves of a circumfix go together: a flagged suffix without a prefix compares false
        // with true and is dropped, while a pair without the flag compares false with false and
        // stays.
        if (circ(p) != (circ(s1) || circ(s2)))
            return;
        // Spelling counts, not origin: a form of an ordinary entry is dropped too when a forbidden
        // entry spells it.
        if (!ignoreInterdit && !interdits.empty() && interdits.count(mot))
            return;
        FormeEngendree f;
        f.forme = EnUtf8(mot);
        f.entree = &e;
        f.prefixe = p;
        f.suffixes[0] = s1;
        f.suffixes[1] = s2;
        formes.push_back(std::move(f));
    };

    // Prefixes that may go on a suffixed word: their flag on the entry or in a
    // suffix's continuation; both sides must allow cross products.
    auto prefixesSur = [&](std::u32string const &mot, RegleAffixe const *s1, RegleAffixe const *s2,
                           uint32_t exclu) {
        auto essaie = [&](uint32_t d) {
            if (d == exclu)
                return;
            auto const c = classes.find(d);
            // The caller has tested croise on the suffixes; this tests it on the prefix class.
            if (c == classes.end() || !c->second.prefixe || !c->second.croise)
                return;
            for (auto const &p : c->second.regles)
                if (Applicable(p, mot, fullstrip))
                    emets(Applique(p, mot), &p, s1, s2);
        };
        // A flag can stand both on the entry and in a continuation; without vus its forms would
        // come out twice.
        std::vector<uint32_t> vus;
        auto ajoute = [&](std::vector<uint32_t> const &v) {
            for (uint32_t d : v)
                if (std::find(vus.begin(), vus.end(), d) == vus.end()) {
                    vus.push_back(d);
                    essaie(d);
                }
        };
        ajoute(e.drapeaux);
        // s1 must not be null here; s2 is null when the word has a single suffix.
        ajoute(s1->continuation);
        if (s2)
            ajoute(s2->continuation);
    };

    // The suffix chains from a given first-suffix flag; with a prefix already
    // chosen (enabled-by-prefix suffixes) the prefix goes on top.
    auto suffixes = [&](uint32_t d, RegleAffixe const *prefixeImpose) {
        auto const c = classes.find(d);
        if (c == classes.end() || c->second.prefixe)
            return;
        // The prefix has passed its own croise test before the call, and the suffix class must
        // allow the combination as well.
        if (prefixeImpose && !c->second.croise)
            return;
        for (auto const &s1 : c->second.regles) {
            if (!Applicable(s1, e.mot, fullstrip))
                continue;
            std::u32string const w1 = Applique(s1, e.mot);
            // This suffix is enabled by the prefix, so w1 alone is not a form. The prefix is
            // tested against the suffixed word and not against the entry.
            if (prefixeImpose) {
                if (Applicable(*prefixeImpose, w1, fullstrip))
                    emets(Applique(*prefixeImpose, w1), prefixeImpose, &s1, nullptr);
            } else {
                emets(w1, nullptr, &s1, nullptr);
                if (s1.croise)
                    prefixesSur(w1, &s1, nullptr, 0);
            }
            // The second suffix is tested against w1: if the rule adding "al" continues to a class
            // adding "ly", "nation" gives "national", then "nationally". The suffixes named by s2
            // are not followed, so chains end at two.
            for (uint32_t d2 : s1.continuation) {
                auto const c2 = classes.find(d2);
                if (c2 == classes.end() || c2->second.prefixe)
                    continue;
                for (auto const &s2 : c2->second.regles) {
                    if (!Applicable(s2, w1, fullstrip))
                        continue;
                    std::u32string const w2 = Applique(s2, w1);
                    if (prefixeImpose) {
                        if (s2.croise && Applicable(*prefixeImpose, w2, fullstrip))
                            emets(Applique(*prefixeImpose, w2), prefixeImpose, &s1, &s2);
                    } else {
                        emets(w2, nullptr, &s1, &s2);
                        if (s1.croise && s2.croise)
                            prefixesSur(w2, &s1, &s2, 0);
                    }
                }
            }
        }
    };

    emets(e.mot, nullptr, nullptr, nullptr);
    // Flags of prefix classes, or of no class, return from suffixes at once. Prefixes on top of
    // these suffixes are handled in there by prefixesSur.
    for (uint32_t d : e.drapeaux)
        suffixes(d, nullptr);
    // Prefixes alone, and with the suffixes their continuation enables.
    for (uint32_t d : e.drapeaux) {
        auto const c = classes.find(d);
        if (c == classes.end() || !c->second.prefixe)
            continue;
        for (auto const &p : c->second.regles) {
            if (!Applicable(p, e.mot, fullstrip))
                continue;
            emets(Applique(p, e.mot), &p, nullptr, nullptr);
            if (!p.croise)
                continue;
            // If the entry carries the suffix flag itself, the first loop has already put this
            // prefix on that suffix; going on would double those forms.
            for (uint32_t ds : p.continuation)
                if (!e.APourDrapeau(ds))
                    suffixes(ds, &p);
        }
    }
}

void DictionnaireHunspell::CalculeInterdits()
{
    // Zero means no FORBIDDENWORD flag was declared, and interdits then stays empty.
    if (!forbiddenword)
        return;
    std::vector<FormeEngendree> formes;
    // Runs once the entries are complete, since a forbidden entry may stand after an ordinary one
    // that yields the same spelling.
    for (auto const &e : entrees) {
        if (!e.APourDrapeau(forbiddenword))
            continue;
        // The forbidden entry itself is forbidden even when it needs an affix.
        interdits.insert(e.mot);
        // Engendre appends, so the forms of the entry before have to go first.
        formes.clear();
        // Without true, Engendre would return at once, because this entry carries forbiddenword
        // itself.
        Engendre(e, formes, true);
        // Forms hold UTF-8 while interdits holds code points, hence the way back through
        // DecodeUtf8.
        std::u32string s;
        for (auto const &f : formes)
            if (DecodeUtf8(f.forme, s))
                interdits.insert(s);
    }
    // Affixes carrying the flag forbid what they build; Engendre leaves those out.
}

void DictionnaireHunspell::FormesDe(std::size_t i, std::vector<FormeEngendree> &formes) const
{
    // i must be below the number of entries. The list is emptied first, so it ends up with the
    // forms of this entry alone.
    formes.clear();
    Engendre(entrees[i], formes, false);
}

void DictionnaireHunspell::PourChaqueEntree(
    std::function<void(EntreeDictionnaire const &, std::vector<FormeEngendree> const &)> const &f) const
{
    // One list serves for the whole run, so f must copy what it wants to keep after it returns.
    // Entries without forms are passed too, with an empty list.
    std::vector<FormeEngendree> formes;
    for (std::size_t i = 0; i < entrees.size(); ++i) {
        FormesDe(i, formes);
        f(entrees[i], formes);
    }
}

} // namespace nbk::affixes
