/*
 * Splits English IPA into marked syllables and turns that form into a readable respelling.
 * SyllabeIpa normalises the symbols and cuts the text into words; each word becomes phonemes, then
 * syllables opened by a stress mark or by "_". IpaVersRespelling reads those same marks to place
 * hyphens and capitals, so it expects text already syllabified. The remaining functions compare or
 * test IPA text directly and normalise nothing. All of them work from constant tables and keep no
 * state between calls.
 */
#include "modules/en/AlphabetEN.h"

#include <algorithm>
#include <array>
#include <vector>

namespace alphabet_en {

namespace {

// Both marks are read in the input and written back in the output, where they also act as syllable
// boundaries.
constexpr char16_t kPrimaire = u'ˈ';
constexpr char16_t kSecondaire = u'ˌ';

// Searched one UTF-16 unit at a time, so a symbol of two units cannot be added here; length and
// nasal marks are handled apart in Decoupe.
constexpr std::u16string_view kVoyelles = u"iɪeɛæaɑɒɔouʊʌəɚɜɝyøɘɵ";
constexpr std::u16string_view kConsonnes = u"pbtdkɡfvθðszʃʒhmnŋlɹjwɾʔxçɬ";
// Two vowel symbols that make one nucleus.
constexpr std::array<std::u16string_view, 9> kDiphtongues{u"eɪ", u"aɪ", u"ɔɪ", u"oʊ", u"aʊ",
                                                         u"əʊ", u"eə", u"ɪə", u"ʊə"};

// The onsets of English syllables beyond the single consonants (every one but
// ŋ). Affricates count as one consonant.
constexpr std::array<std::u16string_view, 56> kAttaques{
    u"pl", u"bl", u"kl", u"ɡl", u"fl", u"sl",
    u"pɹ", u"bɹ", u"tɹ", u"dɹ", u"kɹ", u"ɡɹ", u"fɹ", u"θɹ", u"ʃɹ", u"vɹ",
    u"pj", u"bj", u"tj", u"dj", u"kj", u"ɡj", u"fj", u"vj", u"mj", u"nj", u"hj", u"lj", u"sj", u"zj", u"θj",
    u"tw", u"dw", u"kw", u"ɡw", u"sw", u"θw", u"hw", u"ʃw",
    u"sp", u"st", u"sk", u"sm", u"sn", u"sf",
    u"spl", u"spɹ", u"spj", u"stɹ", u"stj", u"skɹ", u"skw", u"skj", u"skl", u"smj", u"ʃm",
};

// The smallest piece a syllable boundary never cuts: a vowel or diphthong with its marks, or a
// consonant or affricate with its own. Only a nucleus carries a stress.
struct Phoneme {
    std::u16string texte;
    bool noyau = false;
    char16_t accent = 0; // kPrimaire, kSecondaire or 0
};

// espeak's symbols that the data writes otherwise.
char16_t Normalise(char16_t c)
{
    // Must run before Decoupe: plain "r" and "g" are not in kConsonnes, so a word holding them
    // would be refused.
    switch (c) {
    case u'ᵻ': return u'ɪ';
    case u'ɐ': return u'ə';
    case u'g': return u'ɡ';
    case u'r': return u'ɹ';
    default: return c;
    }
}

bool EstVoyelle(char16_t c)
{
    return kVoyelles.find(c) != std::u16string_view::npos;
}

bool EstConsonne(char16_t c)
{
    return kConsonnes.find(c) != std::u16string_view::npos;
}

// Cuts one word (no space) into phonemes; false with the unknown symbol.
bool Decoupe(std::u16string const &mot, std::vector<Phoneme> &phonemes, char16_t &inconnu)
{
    // A stress waits here until the next nucleus. In "ˈstɹiːt" it passes over three consonants and
    // lands on "iː".
    char16_t accent = 0;
    size_t i = 0;
    while (i < mot.size()) {
        char16_t const c = mot[i];
        if (c == kPrimaire || c == kSecondaire) {
            accent = c;
            ++i;
            continue;
        }
        Phoneme p;
        if (EstVoyelle(c)) {
            p.noyau = true;
            p.texte.push_back(c);
            ++i;
            if (i < mot.size()) {
                // Pairs are taken greedily from the left: "aɪə" gives the nucleus "aɪ", then "ə"
                // as a second one.
                std::u16string const deux{c, mot[i]};
                if (std::find(kDiphtongues.begin(), kDiphtongues.end(), deux) != kDiphtongues.end()) {
                    p.texte.push_back(mot[i]);
                    ++i;
                }
            }
            while (i < mot.size() && (mot[i] == u'ː' || mot[i] == u'\u0303')) {
                p.texte.push_back(mot[i]);
                ++i;
            }
        } else if (EstConsonne(c)) {
            p.texte.push_back(c);
            ++i;
            // Kept as one phoneme, so that a boundary cannot fall inside an affricate.
            if ((c == u't' && i < mot.size() && mot[i] == u'ʃ') || (c == u'd' && i < mot.size() && mot[i] == u'ʒ')) {
                p.texte.push_back(mot[i]);
                ++i;
            }
            while (i < mot.size() && (mot[i] == u'ʲ' || mot[i] == u'\u0329')) {
                if (mot[i] == u'\u0329') {
                    p.noyau = true; // a syllabic consonant
                }
                p.texte.push_back(mot[i]);
                ++i;
            }
        } else {
            // Also reached by a length mark with no vowel before it. The phonemes cut so far stay
            // in the vector, so the caller has to drop them.
            inconnu = c;
            return false;
        }
        if (p.noyau) {
            p.accent = accent;
            accent = 0;
        }
        phonemes.push_back(std::move(p));
    }
    return true;
}

// Lets a palatalised consonant match the plain entries of kAttaques.
std::u16string SansModificateurs(std::u16string_view texte)
{
    std::u16string r;
    for (char16_t c : texte) {
        if (c != u'ʲ') {
            r.push_back(c);
        }
    }
    return r;
}

// Appends the word to sortie, one syllable per nucleus. A word without a nucleus comes out whole,
// with no mark.
void SyllabeMot(std::vector<Phoneme> const &phonemes, std::u16string &sortie)
{
    std::vector<size_t> noyaux;
    for (size_t i = 0; i < phonemes.size(); ++i) {
        if (phonemes[i].noyau) {
            noyaux.push_back(i);
        }
    }
    // The start of each syllable after the first: the longest run of consonants
    // before its nucleus that is an onset.
    std::vector<size_t> debuts{0};
    for (size_t n = 1; n < noyaux.size(); ++n) {
        size_t debut = noyaux[n];
        // Starts with the whole run of consonants and drops one from the left each time. In
        // "ɛkstɹə", "kstɹ" is refused and "stɹ" accepted, giving "ɛk_stɹə". If nothing fits, as
        // with "ŋ" in "sɪŋə", the syllable starts at its vowel.
        for (size_t k = noyaux[n - 1] + 1; k < noyaux[n]; ++k) {
            std::u16string attaque;
            bool consonnes = true;
            for (size_t j = k; j < noyaux[n]; ++j) {
                consonnes = consonnes && !phonemes[j].noyau;
                attaque += SansModificateurs(phonemes[j].texte);
            }
            if (consonnes && EstAttaqueAnglaise(attaque)) {
                debut = k;
                break;
            }
        }
        debuts.push_back(debut);
    }
    for (size_t s = 0; s < debuts.size(); ++s) {
        size_t const fin = s + 1 < debuts.size() ? debuts[s + 1] : phonemes.size();
        char16_t const accent = s < noyaux.size() ? phonemes[noyaux[s]].accent : 0;
        // A stress mark already shows the boundary, so "_" is written only before unstressed
        // syllables after the first. The mark moves to the start of its syllable: "əbˈaʊt" becomes
        // "əˈbaʊt".
        if (accent != 0) {
            sortie.push_back(accent);
        } else if (s > 0) {
            sortie.push_back(u'_');
        }
        for (size_t i = debuts[s]; i < fin; ++i) {
            sortie += phonemes[i].texte;
        }
    }
}

} // namespace

// No consonant at all is a valid onset. Clusters must match the table exactly, in normalised
// symbols: "ɡɹ" passes, but not with a plain "g".
bool EstAttaqueAnglaise(std::u16string_view consonnes)
{
    if (consonnes.empty()) {
        return true;
    }
    if (consonnes == u"tʃ" || consonnes == u"dʒ") {
        return true;
    }
    if (consonnes.size() == 1) {
        return EstConsonne(consonnes[0]) && consonnes[0] != u'ŋ';
    }
    return std::find(kAttaques.begin(), kAttaques.end(), consonnes) != kAttaques.end();
}

// One unknown symbol makes the whole conversion fail: ok turns false, the text is emptied even if
// earlier words succeeded, and inconnu names the symbol.
Conversion SyllabeIpa(std::u16string_view ipa)
{
    Conversion r;
    std::u16string mot;
    // An empty word counts as a success and writes nothing, so doubled, leading or trailing
    // separators leave no stray space. A hyphen comes out as a space.
    auto finMot = [&]() {
        if (mot.empty()) {
            return true;
        }
        std::vector<Phoneme> phonemes;
        if (!Decoupe(mot, phonemes, r.inconnu)) {
            return false;
        }
        if (!r.texte.empty()) {
            r.texte.push_back(u' ');
        }
        SyllabeMot(phonemes, r.texte);
        mot.clear();
        return true;
    };
    for (char16_t c : ipa) {
        if (c == u' ' || c == u'-') {
            if (!finMot()) {
                r.ok = false;
                r.texte.clear();
                return r;
            }
            continue;
        }
        mot.push_back(Normalise(c));
    }
    // The last word has no separator after it to close it.
    if (!finMot()) {
        r.ok = false;
        r.texte.clear();
    }
    return r;
}

namespace {

struct Respelling {
    std::u16string_view ipa;
    std::u16string_view texte;
};
// Longest first where one spelling starts another.
constexpr std::array<Respelling, 45> kRespellings{{
    {u"eɪ", u"ay"},  {u"aɪ", u"eye"}, {u"ɔɪ", u"oy"},  {u"oʊ", u"oh"},  {u"aʊ", u"ow"}, {u"əʊ", u"oh"},
    {u"eə", u"air"}, {u"ɪə", u"eer"}, {u"ʊə", u"oor"}, {u"iː", u"ee"},  {u"ɑː", u"ah"}, {u"ɔː", u"aw"},
    {u"uː", u"oo"},  {u"ɜː", u"ur"},  {u"tʃ", u"ch"},  {u"dʒ", u"j"},   {u"i", u"ee"},  {u"ɪ", u"i"},
    {u"e", u"e"},    {u"ɛ", u"e"},    {u"æ", u"a"},    {u"a", u"a"},    {u"ɑ", u"ah"},  {u"ɒ", u"o"},
    {u"ɔ", u"aw"},   {u"o", u"oh"},   {u"u", u"oo"},   {u"ʊ", u"uu"},   {u"ʌ", u"u"},   {u"ə", u"uh"},
    {u"ɚ", u"ur"},   {u"ɜ", u"ur"},   {u"ɝ", u"ur"},   {u"ʃ", u"sh"},   {u"ʒ", u"zh"},  {u"θ", u"th"},
    {u"ð", u"dh"},   {u"ŋ", u"ng"},   {u"j", u"y"},    {u"ɹ", u"r"},    {u"ɾ", u"t"},   {u"ʔ", u"'"},
    {u"x", u"kh"},   {u"ç", u"kh"},   {u"ɡ", u"g"},
}};

// Takes the first matching entry at each position, hence the need for the table's order: "tʃiːz"
// gives "ch", "ee", then "z", which has no entry and is copied.
void AjouteSyllabe(std::u16string_view syllabe, char16_t accent, std::u16string &sortie)
{
    std::u16string texte;
    size_t i = 0;
    while (i < syllabe.size()) {
        bool trouve = false;
        for (Respelling const &r : kRespellings) {
            if (syllabe.substr(i, r.ipa.size()) == r.ipa) {
                texte += r.texte;
                i += r.ipa.size();
                trouve = true;
                break;
            }
        }
        if (!trouve) {
            char16_t const c = syllabe[i++];
            if (c != u'ː' && c != u'\u0329' && c != u'ʲ') {
                texte.push_back(c);
            }
        }
    }
    if (accent == kPrimaire) {
        // The primary stress shows as capitals; anything outside a to z, such as the apostrophe
        // for "ʔ", stays as it is.
        for (char16_t &c : texte) {
            if (c >= u'a' && c <= u'z') {
                c = static_cast<char16_t>(c - u'a' + u'A');
            }
        }
        sortie += texte;
    } else if (accent == kSecondaire) {
        sortie += u"<syllabe_sec>";
        sortie += texte;
        sortie += u"</syllabe_sec>";
    } else {
        sortie += texte;
    }
}

} // namespace

// For example, "əˈbaʊt" gives "uh-BOWT": the stress mark closes "ə" and opens the syllable to be
// capitalised.
std::u16string IpaVersRespelling(std::u16string_view ipa)
{
    std::u16string sortie;
    std::u16string syllabe;
    char16_t accent = 0;
    bool premiere = true;
    auto ferme = [&]() {
        if (!syllabe.empty()) {
            if (!premiere) {
                sortie.push_back(u'-');
            }
            AjouteSyllabe(syllabe, accent, sortie);
            premiere = false;
        }
        syllabe.clear();
        accent = 0;
    };
    for (char16_t c : ipa) {
        if (c == u'_' || c == u'.') {
            ferme();
        } else if (c == kPrimaire || c == kSecondaire) {
            // The order matters: ferme resets the stress, so the new one can only be stored
            // afterwards.
            ferme();
            accent = c;
        } else if (c == u' ') {
            ferme();
            sortie.push_back(u' ');
            // Keeps a hyphen from opening the next word.
            premiere = true;
        } else {
            syllabe.push_back(c);
        }
    }
    ferme();
    return sortie;
}

// Pronunciations that differ only by stress or syllable cuts get the same key: "əˈbaʊt" and
// "ə_baʊt" both give "əbaʊt". Spaces are kept.
std::u16string ClefSonore(std::u16string_view ipa)
{
    std::u16string r;
    r.reserve(ipa.size());
    for (char16_t c : ipa) {
        if (c != kPrimaire && c != kSecondaire && c != u'_' && c != u'.') {
            r.push_back(c);
        }
    }
    return r;
}

bool CommenceParVoyelle(std::u16string_view ipa)
{
    // Marks, blanks and opening brackets are passed over, and the first other symbol decides: in
    // "(h)" it is the "h". Text with nothing else gives false.
    for (char16_t c : ipa) {
        if (c == kPrimaire || c == kSecondaire || c == u'_' || c == u'.' || c == u' ' || c == u'(' || c == u'['
            || c == u'{') {
            continue;
        }
        return EstVoyelle(c);
    }
    return false;
}

// Requires at least one vowel and refuses every symbol outside the two tables, the length mark and
// the nasal tilde. Stress marks, "_" and spaces therefore give false, as does an empty text.
bool EstPrononciationPossible(std::u16string_view ipa)
{
    bool voyelle = false;
    for (char16_t c : ipa) {
        if (EstVoyelle(c)) {
            voyelle = true;
        } else if (kConsonnes.find(c) == std::u16string_view::npos && c != u'ː' && c != u'\u0303') {
            return false;
        }
    }
    return voyelle;
}

} // namespace alphabet_en
