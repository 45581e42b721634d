/*
 * Finds pairs of lemmas that co-occur in running text and scores them, then adds example sentences
 * and lexical fields. CompteTexte runs over all texts first; Selectionne then turns its counts
 * into kept pairs, CiteTexte runs over the same texts again, and CalculeChamps closes. Both
 * readings go through Phrases, LisMots and LisForme to get words with cached readings, and through
 * Motifs to get pairs, so they see the same keys. Lemmas and prepositions are handled as numbers
 * into shared tables that only grow, which keeps a number valid from one reading to the next.
 */
#include "tools/combinaisons/ExtracteurCooccurrences.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/text/DecoupagePhrases.h"
#include "libparlance/text/ElisionMots.h"
#include "modules/common/lexique/NumerosMots.h"

namespace cooccurrences {

namespace {

// Tested before each sentence and not at each insertion, so the table can pass this size by the
// new forms of one sentence.
constexpr std::size_t kNbLecturesFormesGardees = 500'000;

// Includes the no-break and thin spaces that French typography puts before some punctuation. A
// line holding only such characters therefore ends a paragraph, and they are trimmed from words.
bool EstBlancCooc(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\u00A0' || c == u'\u202F' ||
           c == u'\u2009' || c == u'\f' || c == u'\v';
}

// The multiplication and division signs sit inside the accented Latin range and are taken out of
// it. Digits are not letters, so "42" is no word while "3D" is one.
bool EstLettreCooc(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'\u00C0' && c <= u'\u024F' && c != u'\u00D7' &&
                                                                    c != u'\u00F7');
}

bool EstMajusculeCooc(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'\u00C0' && c <= u'\u00DE' && c != u'\u00D7');
}

// Capital and small letters lie 0x20 apart in both ranges EstMajusculeCooc accepts: U+00C9 becomes
// U+00E9. Letters past U+00DE do not follow that spacing and stay as they are. The length never
// changes.
std::u16string MinusculesCooc(std::u16string_view mot)
{
    std::u16string m(mot);
    for (char16_t &c : m)
        if (EstMajusculeCooc(c))
            c = char16_t(c + 0x20);
    return m;
}

// Control characters other than blanks mark binary or damaged text.
bool LigneBinaireCooc(std::u16string_view ligne)
{
    // Tab is the one character below 0x20 let through. Phrases strips a final carriage return
    // before calling, so one found here lies inside the line and marks it as binary.
    for (char16_t c : ligne)
        if ((c < 0x20 && c != u'\t') || c == u'\uFFFD' || c == u'\uFFFE' || c == u'\uFFFF')
            return true;
    return false;
}

// Categories without a counterpart give nothing, so function words never become lemmas by this
// route. Proper nouns do get a category, yet no pattern in Motifs asks for it: they count in the
// frequencies and the lexical fields only.
std::optional<CategCooc> CategDeCooc(lexique::Categorie c)
{
    switch (c) {
    case lexique::Categorie::Nom:
        return CategCooc::Nom;
    case lexique::Categorie::NomPropre:
        return CategCooc::NomPropre;
    case lexique::Categorie::Adjectif:
        return CategCooc::Adjectif;
    case lexique::Categorie::Verbe:
        return CategCooc::Verbe;
    case lexique::Categorie::Adverbe:
        return CategCooc::Adverbe;
    default:
        return std::nullopt;
    }
}

std::u16string ApostropheDroiteCooc(std::u16string texte)
{
    std::replace(texte.begin(), texte.end(), u'\u2019', u'\'');
    return texte;
}

// Example: a pair met 8 times, with lemmas met 32 and 96 times, gives 14 + log2(16 / 128) = 11.
// The early return keeps log2 away from zero and the division away from a zero sum.
double LogDiceCooc(uint64_t fxy, uint64_t fx, uint64_t fy)
{
    if (fxy == 0 || fx + fy == 0)
        return 0.0;
    return 14.0 + std::log2(2.0 * double(fxy) / double(fx + fy));
}

// Each replacement made here puts one UTF-16 unit in place of one unit, so word offsets computed
// on the original sentence still hold for the written one.
std::string Utf8Cooc(std::u16string_view texte)
{
    std::string s;
    for (size_t i = 0; i < texte.size(); ++i) {
        uint32_t c = texte[i];
        // A high surrogate joins the low one after it: D83D DE00 gives 0x10000 + (0x3D << 10) +
        // 0x200 = 0x1F600. The second unit is then skipped. A surrogate without its partner
        // becomes U+FFFD.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < texte.size() && texte[i + 1] >= 0xDC00 && texte[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (texte[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        // Tabs and line ends separate fields and records in Texte, so inside a text they must turn
        // into blanks.
        if (c == u'\t' || c == u'\n' || c == u'\r')
            c = u' ';
        // The number of bytes follows the size of the code point: U+00E9 takes two, 0xC0 | 3 and
        // 0x80 | 0x29, that is C3 A9.
        if (c < 0x80) {
            s += char(c);
        } else if (c < 0x800) {
            s += char(0xC0 | (c >> 6));
            s += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            s += char(0xE0 | (c >> 12));
            s += char(0x80 | ((c >> 6) & 0x3F));
            s += char(0x80 | (c & 0x3F));
        } else {
            s += char(0xF0 | (c >> 18));
            s += char(0x80 | ((c >> 12) & 0x3F));
            s += char(0x80 | ((c >> 6) & 0x3F));
            s += char(0x80 | (c & 0x3F));
        }
    }
    return s;
}

// Three tab-separated fields, with the category written as its enum value. Renumbering CategCooc
// would change the output as well as the sort order.
std::string LemmeTexteCooc(LemmeCooc const &l)
{
    return std::to_string(int(l.categ)) + "\t" + std::to_string(l.noMot) + "\t" + Utf8Cooc(l.texte);
}

} // namespace

// The same order as Avant, applied to finished pairs instead of numbers. Lemmas compare by
// category and word number; their text plays no part.
bool PaireCooc::operator<(PaireCooc const &autre) const
{
    if (groupe != autre.groupe)
        return groupe < autre.groupe;
    if (!(base == autre.base))
        return base < autre.base;
    if (!(collocatif == autre.collocatif))
        return collocatif < autre.collocatif;
    return preposition < autre.preposition;
}

// Packs the two lemmas into one 64-bit word, then folds in the preposition and the group, the
// group in the low 8 bits. The shifts and multiplications spread small, consecutive numbers over
// the whole result.
std::size_t ExtracteurCooccurrences::HacheClePaire::operator()(ClePaire const &c) const noexcept
{
    uint64_t h = (uint64_t(uint32_t(c.base)) << 32) | uint32_t(c.collocatif);
    h ^= (uint64_t(uint32_t(c.preposition)) << 8 | uint32_t(c.groupe)) * 0x9E3779B97F4A7C15ull;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    return std::size_t(h ^ (h >> 32));
}

// Compares what the numbers stand for, not the numbers, since those depend on the order in which
// words were met. Two different lemma numbers differ in category or word number, so different keys
// never tie and sorting gives one result only.
bool ExtracteurCooccurrences::Avant(ClePaire const &a, ClePaire const &b) const
{
    if (a.groupe != b.groupe)
        return a.groupe < b.groupe;
    if (a.base != b.base)
        return lemmes[size_t(a.base)] < lemmes[size_t(b.base)];
    if (a.collocatif != b.collocatif)
        return lemmes[size_t(a.collocatif)] < lemmes[size_t(b.collocatif)];
    return textesPrepositions[size_t(a.preposition)] < textesPrepositions[size_t(b.preposition)];
}

int32_t ExtracteurCooccurrences::NoLemme(CategCooc categ, int32_t noMot, std::u16string const &texte)
{
    // The category fills the upper half and the word number the lower: a verb (2) with number 7
    // gives 0x0000000200000007. The same word in two categories thus makes two lemmas.
    uint64_t const cle = (uint64_t(categ) << 32) | uint32_t(noMot);
    auto const [it, nouveau] = indexLemmes.try_emplace(cle, int32_t(lemmes.size()));
    // lemmes and frequences grow together so that one number indexes both. A lemma already known
    // keeps the text it was first given.
    if (nouveau) {
        lemmes.push_back(LemmeCooc{categ, noMot, texte});
        frequences.push_back(0);
    }
    return it->second;
}

int32_t ExtracteurCooccurrences::NoPreposition(std::u16string texte)
{
    // The text is copied into the index as its key, so it can still be moved into the vector
    // below.
    auto const [it, nouveau] = indexPrepositions.try_emplace(texte, int32_t(textesPrepositions.size()));
    if (nouveau)
        textesPrepositions.push_back(std::move(texte));
    return it->second;
}

ExtracteurCooccurrences::ExtracteurCooccurrences(std::string langue_, lexique::Lexique const &lexique_,
                                                 ParametresCooc parametres_)
    : langue(std::move(langue_)), lexique(lexique_), parametres(parametres_)
{
    // Must come first: it takes number 0, which ClePaire and Motifs use to mean that a pair has no
    // preposition.
    NoPreposition(std::u16string());
    if (langue == "fr") {
        // The position of each name, counted from 1, is the group number written in Motifs.
        // Reordering or inserting a name here requires the same change there.
        groupes = {"nom + adjectif",    "adjectif + nom",  "nom + préposition + nom", "verbe + nom objet",
                   "sujet + verbe",     "verbe + adverbe", "adverbe + adjectif"};
        prepositions = {u"de", u"d'", u"à", u"en", u"pour", u"sur", u"avec", u"par", u"dans", u"sans"};
    } else {
        groupes = {"adjective + noun", "noun + noun",     "verb + object", "noun + preposition + noun",
                   "verb + particle",  "adverb + adjective"};
        prepositions = {u"of", u"for", u"in"};
        // French leaves this set empty, so no French form is ever read as a particle. "in" is also
        // among the English prepositions and can carry both flags at once.
        particules = {u"up", u"down", u"out", u"off", u"on", u"over", u"away", u"back", u"in"};
    }
}

// ---- Sentences and words ----

void ExtracteurCooccurrences::Phrases(std::u16string_view texte, bool compte,
                                      std::function<void(std::u16string_view, std::vector<MotPhrase> &)> f)
{
    std::vector<MotPhrase> mots;
    // A paragraph runs to a blank line: the lines of HTML and roff text are cut
    // where the source happened to wrap them.
    std::u16string paragraphe;
    auto coupe = [&]() {
        int position = 0;
        int const longueur = int(paragraphe.size());
        nbk::ChaineN phrase;
        while (position < longueur) {
            int debut = 0;
            int16_t retours = 0;
            std::optional<int> blanc;
            int const avant = position;
            if (finphrase::DecoupePhraseSuivante(nullptr, paragraphe.data(), longueur, position, phrase, debut,
                                                 retours, false, blanc) <= 0)
                break;
            // The cutter hands the sentence with the blanks that follow it.
            std::u16string_view vue(phrase.PreteUniCString(), phrase.size());
            while (!vue.empty() && EstBlancCooc(vue.back()))
                vue.remove_suffix(1);
            LisMots(vue, mots);
            f(vue, mots);
            // Stops when the cutter has not moved forward, which would otherwise loop forever on
            // the same place.
            if (position <= avant)
                break;
        }
        paragraphe.clear();
    };
    size_t debutLigne = 0;
    while (debutLigne < texte.size()) {
        size_t finLigne = texte.find(u'\n', debutLigne);
        if (finLigne == std::u16string_view::npos)
            finLigne = texte.size();
        std::u16string_view ligne = texte.substr(debutLigne, finLigne - debutLigne);
        debutLigne = finLigne + 1;
        if (!ligne.empty() && ligne.back() == u'\r')
            ligne.remove_suffix(1);
        // A skipped line also closes the paragraph, so that words before and after it cannot meet
        // in a sentence or form a pair.
        if (ligne.size() > parametres.ligneMax || LigneBinaireCooc(ligne)) {
            if (compte)
                ++lignesIgnorees;
            coupe();
            continue;
        }
        // An empty line passes this test too, since all_of holds on an empty range.
        if (std::all_of(ligne.begin(), ligne.end(), EstBlancCooc)) {
            coupe();
            continue;
        }
        // The blank stands for the line break; without it the last word of one line would fuse
        // with the first of the next.
        if (!paragraphe.empty())
            paragraphe += u' ';
        paragraphe += ligne;
        // Bounds the buffer for text without blank lines. The test follows the append, so a
        // paragraph may exceed the limit by up to one more line and its blank.
        if (paragraphe.size() > parametres.ligneMax)
            coupe();
    }
    // The last paragraph has no blank line after it to trigger the cut.
    coupe();
}

void ExtracteurCooccurrences::LisMots(std::u16string_view phrase, std::vector<MotPhrase> &mots)
{
    mots.clear();
    // Bounded: a corpus of many distinct forms starts over rather than grow.
    // Only between sentences, so that the words of one keep their readings.
    if (lecturesFormes.size() >= kNbLecturesFormesGardees)
        lecturesFormes.clear();
    std::vector<std::u16string_view> morceaux;
    chaineling::SepareEnMorceaux(phrase, true, morceaux);
    for (std::u16string_view m : morceaux) {
        while (!m.empty() && EstBlancCooc(m.front()))
            m.remove_prefix(1);
        while (!m.empty() && EstBlancCooc(m.back()))
            m.remove_suffix(1);
        if (m.empty())
            continue;
        // The offset is a pointer difference, so each piece must remain a view into phrase. The
        // address of the reading stays good while more words are added, because an unordered_map
        // does not move its elements when it grows.
        mots.push_back(MotPhrase{&LisForme(m), int32_t(m.data() - phrase.data())});
    }
}

// Returns the cached reading of a form or builds it from the lexicon. Forms are cached as written,
// so "Maison" and "maison" have separate entries that may share lemmas. A form the lexicon does
// not know is cached too, with no content and without the outil flag, which is how
// AjouteEntreeDictionnaire recognises it.
ExtracteurCooccurrences::Lecture const &ExtracteurCooccurrences::LisForme(std::u16string_view m)
{
    if (auto const connue = lecturesFormes.find(m); connue != lecturesFormes.end())
        return connue->second;
    Lecture l;
    l.forme = std::u16string(m);
    l.lettres = std::any_of(m.begin(), m.end(), EstLettreCooc);
    if (!l.lettres || m.size() > 64) {
        // Punctuation and numbers stand between words.
        l.outil = true;
        // Such a piece still holds a place in the sentence, so Motifs does not pair the words on
        // either side of a comma as neighbours.
        return lecturesFormes.emplace(l.forme, std::move(l)).first->second;
    }
    std::vector<lexique::Lexique::Lecture> lectures;
    // The lexicon writes the straight apostrophe.
    std::u16string droite = l.forme;
    std::replace(droite.begin(), droite.end(), u'\u2019', u'\'');
    nbk::ChaineN const forme(droite);
    lexique.Lectures(forme, lectures, 0);
    // The second look-up runs only when the first finds nothing, so a form that matches as written
    // is not mixed with readings of another case.
    if (lectures.empty())
        lexique.Lectures(forme, lectures, nbk::ChaineN::kMalgrayCasse);
    std::u16string const minuscules = MinusculesCooc(droite);
    for (lexique::Lexique::Lecture const &r : lectures) {
        switch (r.categorie) {
        case lexique::Categorie::Preposition:
            // The lexicon's category is not enough: the form must also be in the language's list.
            // Other prepositions are only function words and form no pair.
            l.preposition = l.preposition || prepositions.count(minuscules) != 0;
            l.particule = l.particule || particules.count(minuscules) != 0;
            l.outil = true;
            break;
        case lexique::Categorie::Determinant:
            l.determinant = true;
            l.outil = true;
            break;
        case lexique::Categorie::Adverbe:
            l.particule = l.particule || particules.count(minuscules) != 0;
            break;
        case lexique::Categorie::Auxiliaire:
        case lexique::Categorie::Pronom:
        case lexique::Categorie::Conjonction:
            l.outil = true;
            break;
        default:
            break;
        }
        if (auto const c = CategDeCooc(r.categorie)) {
            int32_t const lemme = NoLemme(*c, lexique::NoMotDeLecture(r), r.lemme);
            // Several readings may lead to one lemma, as when inflected forms look alike. Keeping
            // it once makes an occurrence add one, not two, to the lemma's count.
            if (std::find(l.contenus.begin(), l.contenus.end(), lemme) == l.contenus.end())
                l.contenus.push_back(lemme);
        }
    }
    // A particle stands for its own lemma; a function word is not also a
    // content word, nor a particle a verb's object.
    if (l.particule)
        for (lexique::Lexique::Lecture const &r : lectures)
            if (r.categorie == lexique::Categorie::Adverbe || r.categorie == lexique::Categorie::Preposition) {
                // The particle is filed as an adverb whichever of the two categories it was read
                // in. The first suitable reading wins.
                l.lemmeParticule = NoLemme(CategCooc::Adverbe, lexique::NoMotDeLecture(r), r.lemme);
                break;
            }
    // Any function-word reading outweighs the others: a form read both as determiner and as noun
    // keeps no noun lemma.
    if (l.outil || l.particule)
        l.contenus.clear();
    // The form as the preposition of a pair, written as the output names it.
    if (l.preposition)
        l.noPreposition =
            NoPreposition(langue == "fr" ? ApostropheDroiteCooc(MinusculesCooc(l.forme)) : MinusculesCooc(l.forme));
    // The key is copied before the reading is moved, because a pair builds its first member before
    // its second.
    return lecturesFormes.emplace(l.forme, std::move(l)).first->second;
}

// Slides over the sentence one word at a time, testing neighbours and, through a preposition or
// determiner, words two places apart. rencontre receives the key, then the word of the base, then
// that of the collocate, whatever their order in the sentence. An ambiguous word yields one pair
// for each of its lemmas that fits.
template <typename F>
void ExtracteurCooccurrences::Motifs(std::vector<MotPhrase> const &mots, F &&rencontre) const
{
    // baseA tells which word is the base. For "grande maison" in group 2 it is false, so the noun,
    // second in the sentence, becomes the base and the adjective the collocate.
    auto paire = [&](int32_t groupe, MotPhrase const &a, CategCooc ca, MotPhrase const &b, CategCooc cb, bool baseA,
                     int32_t prep = 0) {
        for (int32_t x : a.lecture->contenus) {
            if (lemmes[size_t(x)].categ != ca)
                continue;
            for (int32_t y : b.lecture->contenus)
                if (lemmes[size_t(y)].categ == cb)
                    rencontre(ClePaire{groupe, baseA ? x : y, baseA ? y : x, prep}, baseA ? a : b, baseA ? b : a);
        }
    };
    size_t const n = mots.size();
    bool const fr = langue == "fr";
    // Written as i + 1 < n because n is unsigned: n - 1 would wrap around on an empty sentence.
    for (size_t i = 0; i + 1 < n; ++i) {
        MotPhrase const &a = mots[i];
        MotPhrase const &b = mots[i + 1];
        // Null at the last two words, so the three-word patterns are tried only when a third word
        // exists.
        MotPhrase const *c = i + 2 < n ? &mots[i + 2] : nullptr;
        Lecture const &lb = *b.lecture;
        if (fr) {
            paire(1, a, CategCooc::Nom, b, CategCooc::Adjectif, true);
            paire(2, a, CategCooc::Adjectif, b, CategCooc::Nom, false);
            if (c && lb.preposition)
                paire(3, a, CategCooc::Nom, *c, CategCooc::Nom, true, lb.noPreposition);
            paire(4, a, CategCooc::Verbe, b, CategCooc::Nom, true);
            // Steps over a determiner: "prendre une décision" gives the same key as a verb
            // directly followed by that noun, and both add to one count.
            if (c && lb.determinant)
                paire(4, a, CategCooc::Verbe, *c, CategCooc::Nom, true);
            paire(5, a, CategCooc::Nom, b, CategCooc::Verbe, false);
            paire(6, a, CategCooc::Verbe, b, CategCooc::Adverbe, true);
            paire(7, a, CategCooc::Adverbe, b, CategCooc::Adjectif, false);
        } else {
            paire(1, a, CategCooc::Adjectif, b, CategCooc::Nom, false);
            // The second noun is the base: in "coffee cup" the base is "cup" and "coffee" its
            // collocate.
            paire(2, a, CategCooc::Nom, b, CategCooc::Nom, false);
            paire(3, a, CategCooc::Verbe, b, CategCooc::Nom, true);
            if (c && lb.determinant)
                paire(3, a, CategCooc::Verbe, *c, CategCooc::Nom, true);
            if (c && lb.preposition)
                paire(4, a, CategCooc::Nom, *c, CategCooc::Nom, true, lb.noPreposition);
            // Does not go through paire because a particle has no content lemmas; its lemma is
            // held apart in lemmeParticule.
            if (lb.particule && lb.lemmeParticule >= 0)
                for (int32_t v : a.lecture->contenus)
                    if (lemmes[size_t(v)].categ == CategCooc::Verbe)
                        rencontre(ClePaire{5, v, lb.lemmeParticule, 0}, a, b);
            paire(6, a, CategCooc::Adverbe, b, CategCooc::Adjectif, false);
        }
    }
}

// Expects the trailing blanks already removed, as Phrases does, since the last character must be
// the closing mark itself. A sentence ending in a quotation mark or parenthesis is refused.
bool ExtracteurCooccurrences::BienFormee(std::u16string_view phrase)
{
    if (phrase.empty() || !EstMajusculeCooc(phrase.front()))
        return false;
    char16_t const fin = phrase.back();
    if (fin != u'.' && fin != u'!' && fin != u'?')
        return false;
    // Markup, paths and commands are not prose.
    for (char16_t c : phrase)
        if (c == u'<' || c == u'>' || c == u'{' || c == u'}' || c == u'\\' || c == u'|' || c == u'$' || c == u'=')
            return false;
    return true;
}

// ---- Readings ----

void ExtracteurCooccurrences::CompteTexte(std::u16string_view texte)
{
    Phrases(texte, true, [this](std::u16string_view, std::vector<MotPhrase> &mots) {
        ++nbPhrases;
        // Lemma and pair counts come from the same sentences, as the score needs. An ambiguous
        // form adds one to each of its lemmas.
        for (MotPhrase const &m : mots)
            for (int32_t x : m.lecture->contenus)
                ++frequences[size_t(x)];
        Motifs(mots, [this](ClePaire const &cle, MotPhrase const &, MotPhrase const &) { ++comptes[cle]; });
    });
}

bool ExtracteurCooccurrences::AjouteEntreeDictionnaire(std::u16string_view entree)
{
    std::vector<MotPhrase> mots;
    LisMots(entree, mots);
    // The patterns span two or three places, so a longer headword could never be covered by one.
    if (mots.size() < 2 || mots.size() > 3)
        return false;
    for (MotPhrase const &m : mots) {
        Lecture const &l = *m.lecture;
        // Every word is in the lexicon; punctuation and numbers are not words.
        if (!l.lettres || (l.contenus.empty() && !l.outil && !l.particule))
            return false;
    }
    std::vector<ClePaire> cles;
    Motifs(mots, [&](ClePaire const &cle, MotPhrase const &a, MotPhrase const &b) {
        // Compares addresses, which works because Motifs passes references to the elements of
        // mots. In "petite maison rouge" both patterns found cover only two of the three words, so
        // the headword gives no pair.
        bool const couvre = (&a == &mots.front() && &b == &mots.back()) || (&b == &mots.front() && &a == &mots.back());
        // The headword names the lemmas themselves, not one of their forms.
        auto lemme = [&](int32_t no, MotPhrase const &x) {
            std::u16string const &texte = lemmes[size_t(no)].texte;
            std::u16string const &forme = x.lecture->forme;
            return texte == forme || MinusculesCooc(texte) == MinusculesCooc(ApostropheDroiteCooc(forme));
        };
        // An inflected headword fails here: with "teas" as a word, the lemma "tea" differs from
        // the form and the pair is dropped.
        if (couvre && lemme(cle.base, a) && lemme(cle.collocatif, b) &&
            std::find(cles.begin(), cles.end(), cle) == cles.end())
            cles.push_back(cle);
    });
    if (cles.empty())
        return false;
    entreesDictionnaire.push_back(std::move(cles));
    return true;
}

// Needs the complete counts of the first reading and releases the pair counts at the end. It fixes
// the order of paires, which retenues then indexes during the second reading.
void ExtracteurCooccurrences::Selectionne()
{
    struct Gardee {
        ClePaire cle;
        uint64_t frequence;
        double logDice;
    };
    std::vector<Gardee> gardees;
    for (auto const &[cle, n] : comptes) {
        if (n < parametres.frequenceMin)
            continue;
        // A particle is counted only as one: its count is the pair's.
        uint64_t const fx = frequences[size_t(cle.base)];
        // Particles have no content lemmas, so their occurrences are not added to frequences. With
        // n = 5 and a verb met 35 times, the score is 14 + log2(10 / 40) = 12.
        uint64_t const fy = cle.groupe == 5 && langue == "en" ? n : frequences[size_t(cle.collocatif)];
        double const score = LogDiceCooc(n, fx, fy);
        if (score < parametres.seuilLogDice)
            continue;
        gardees.push_back({cle, n, score});
    }
    // The pairs go in key order, whatever kept them.
    auto ordre = [this](Gardee const &a, Gardee const &b) { return Avant(a.cle, b.cle); };
    // comptes is a hash table whose iteration order means nothing; the sort makes the output
    // repeatable.
    std::sort(gardees.begin(), gardees.end(), ordre);
    if (!entreesDictionnaire.empty()) {
        // A headword the texts did not keep ranks below every pair they kept, with
        // a score the records can tell from none (a tenth).
        double plancher = gardees.empty() ? std::max(parametres.seuilLogDice, 0.0) : gardees.front().logDice;
        for (Gardee const &g : gardees)
            plancher = std::min(plancher, g.logDice);
        plancher = std::max(plancher, 0.1);
        // Looks up with find so that asking about a pair the texts never met does not add it to
        // the counts.
        auto compte = [&](ClePaire const &cle) {
            auto const it = comptes.find(cle);
            return it == comptes.end() ? uint64_t(0) : it->second;
        };
        std::unordered_map<ClePaire, bool, HacheClePaire> deja;
        for (Gardee const &g : gardees)
            deja.emplace(g.cle, true);
        for (std::vector<ClePaire> const &cles : entreesDictionnaire) {
            ClePaire const *choisie = &cles.front();
            // The highest count wins and Avant settles equal counts, including the case where no
            // reading was met in the texts.
            for (ClePaire const &c : cles)
                if (compte(c) > compte(*choisie) || (compte(c) == compte(*choisie) && Avant(c, *choisie)))
                    choisie = &c;
            // Covers both a pair already kept on its own score, which it retains, and two
            // headwords that choose the same pair.
            if (!deja.emplace(*choisie, true).second)
                continue;
            // The frequency may be below frequenceMin, even 0, for a pair that only the dictionary
            // brings.
            gardees.push_back({*choisie, compte(*choisie), plancher});
        }
        std::sort(gardees.begin(), gardees.end(), ordre);
        entreesDictionnaire.clear();
    }
    paires.clear();
    retenues.clear();
    for (Gardee const &g : gardees) {
        LemmeCooc const &base = lemmes[size_t(g.cle.base)];
        LemmeCooc const &collocatif = lemmes[size_t(g.cle.collocatif)];
        PaireCooc p;
        p.groupe = g.cle.groupe;
        p.base = base;
        p.collocatif = collocatif;
        p.preposition = textesPrepositions[size_t(g.cle.preposition)];
        p.frequence = g.frequence;
        p.logDice = g.logDice;
        retenues[g.cle] = paires.size();
        paires.push_back(std::move(p));
        plusGrandNo = std::max({plusGrandNo, base.noMot, collocatif.noMot});
        // Creates an empty entry on purpose: CiteTexte gathers neighbours only for lemmas already
        // present in voisins.
        voisins[g.cle.base];
        voisins[g.cle.collocatif];
    }
    comptes.clear();
}

// Requires Selectionne to have run, since both retenues and voisins come from it. Lexical fields
// take any sentence that is not too long, while citations also ask for a minimum length and a
// well-formed sentence.
void ExtracteurCooccurrences::CiteTexte(std::u16string_view texte, SourceCooc const &source)
{
    int32_t noSource = -1;
    // Numbers the source only when a citation is really added, so a text that gives none leaves no
    // entry. Sources with the same fichier share one number and keep the details first given.
    auto numero = [&]() {
        if (noSource < 0) {
            auto const [it, nouveau] = indexSources.try_emplace(source.fichier, int32_t(sources.size()));
            if (nouveau)
                sources.push_back(source);
            noSource = it->second;
        }
        return noSource;
    };
    std::vector<int32_t> presents;
    Phrases(texte, false, [&](std::u16string_view phrase, std::vector<MotPhrase> &mots) {
        size_t nbMots = 0;
        // Punctuation and numbers are left out of the length that the limits are compared with.
        for (MotPhrase const &m : mots)
            if (m.lecture->lettres)
                ++nbMots;
        // The lexical field: the content words that share a sentence with a base.
        if (nbMots <= parametres.motsPhraseMax) {
            presents.clear();
            for (MotPhrase const &m : mots)
                presents.insert(presents.end(), m.lecture->contenus.begin(), m.lecture->contenus.end());
            // Sorting brings repeats together for unique, so a lemma counts once per sentence
            // however often it occurs there.
            std::sort(presents.begin(), presents.end());
            presents.erase(std::unique(presents.begin(), presents.end()), presents.end());
            for (int32_t b : presents) {
                auto const it = voisins.find(b);
                if (it == voisins.end())
                    continue;
                for (int32_t autre : presents)
                    if (autre != b)
                        ++it->second[autre];
            }
        }
        if (nbMots < parametres.motsPhraseMin || nbMots > parametres.motsPhraseMax || !BienFormee(phrase))
            return;
        Motifs(mots, [&](ClePaire const &cle, MotPhrase const &a, MotPhrase const &b) {
            auto const it = retenues.find(cle);
            if (it == retenues.end())
                return;
            std::vector<CitationCooc> &citations = paires[it->second].citations;
            // The shortest first; among equals the first met.
            auto const place = std::upper_bound(citations.begin(), citations.end(), phrase.size(),
                                                [](size_t n, CitationCooc const &c) { return n < c.phrase.size(); });
            if (size_t(place - citations.begin()) >= parametres.citationsMax)
                return;
            // The same sentence can come from several texts, or hold the pair twice; the first
            // occurrence stands.
            if (std::any_of(citations.begin(), citations.end(),
                            [&](CitationCooc const &c) { return c.phrase == phrase; }))
                return;
            CitationCooc c;
            c.phrase = std::u16string(phrase);
            c.source = numero();
            // Follows the base, not the order of reading: in "Une grande maison brûle." the base
            // "maison" gives debut1 = 11 and the adjective gives debut2 = 4.
            c.debut1 = a.debut;
            c.longueur1 = int32_t(a.lecture->forme.size());
            c.debut2 = b.debut;
            c.longueur2 = int32_t(b.lecture->forme.size());
            citations.insert(place, std::move(c));
            // The list is sorted by length, so the one removed is the longest, and the latest met
            // among equals.
            if (citations.size() > parametres.citationsMax)
                citations.pop_back();
        });
    });
}

// Joint counts are sentences from the second reading, lemma counts are occurrences from the first,
// so both readings must cover the same texts.
void ExtracteurCooccurrences::CalculeChamps()
{
    champs.clear();
    for (auto const &[base, autres] : voisins) {
        std::vector<ElementChampCooc> elements;
        for (auto const &[mot, n] : autres) {
            if (n < parametres.frequenceMin)
                continue;
            elements.push_back({lemmes[size_t(mot)], n,
                                LogDiceCooc(n, frequences[size_t(base)], frequences[size_t(mot)])});
        }
        // Best score first, then lemma order, which leaves no tie for the hash table's order to
        // decide.
        std::sort(elements.begin(), elements.end(), [](ElementChampCooc const &a, ElementChampCooc const &b) {
            if (a.logDice != b.logDice)
                return a.logDice > b.logDice;
            return a.mot < b.mot;
        });
        // Cut after sorting, so that the strongest associations remain.
        if (elements.size() > parametres.champMax)
            elements.resize(parametres.champMax);
        // A lemma without enough neighbours gets no field. This is also the outcome for a
        // particle, which is never among a sentence's content lemmas.
        if (!elements.empty())
            champs[lemmes[size_t(base)]] = std::move(elements);
    }
}

// Each line starts with a letter giving its kind. C lines belong to the P line above them and E
// lines to the L line above, so the order of writing carries meaning.
std::string ExtracteurCooccurrences::Texte() const
{
    std::string s;
    char nombre[32];
    // Groups are numbered from 1 as in the pairs, while the source number in a C line counts S
    // lines from 0.
    for (size_t g = 0; g < groupes.size(); ++g)
        s += "G\t" + std::to_string(g + 1) + "\t" + groupes[g] + "\n";
    for (SourceCooc const &src : sources)
        s += "S\t" + src.paquet + "\t" + src.titre + "\t" + src.section + "\t" + src.fichier + "\n";
    for (PaireCooc const &p : paires) {
        std::snprintf(nombre, sizeof nombre, "%.3f", p.logDice);
        s += "P\t" + std::to_string(p.groupe) + "\t" + LemmeTexteCooc(p.base) + "\t" + LemmeTexteCooc(p.collocatif) +
             "\t" + Utf8Cooc(p.preposition) + "\t" + std::to_string(p.frequence) + "\t" + nombre + "\n";
        // Offsets and lengths remain in UTF-16 units although the sentence is written in UTF-8:
        // "é" counts for one unit but takes two bytes.
        for (CitationCooc const &c : p.citations)
            s += "C\t" + std::to_string(c.source) + "\t" + std::to_string(c.debut1) + "\t" +
                 std::to_string(c.longueur1) + "\t" + std::to_string(c.debut2) + "\t" + std::to_string(c.longueur2) +
                 "\t" + Utf8Cooc(c.phrase) + "\n";
    }
    for (auto const &[base, elements] : champs) {
        s += "L\t" + LemmeTexteCooc(base) + "\n";
        for (ElementChampCooc const &e : elements) {
            std::snprintf(nombre, sizeof nombre, "%.3f", e.logDice);
            s += "E\t" + LemmeTexteCooc(e.mot) + "\t" + std::to_string(e.frequence) + "\t" + nombre + "\n";
        }
    }
    return s;
}

} // namespace cooccurrences
