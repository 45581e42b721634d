#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/text/FinDePhrase.h"
#include "modules/common/lexique/Lexique.h"
#include "modules/common/regles/ErrRegle.h"
#include "modules/common/regles/OutilsRegles.h"
#include "modules/common/regles/ReglesLangue.h"
#include "modules/common/regles/ReglesSegment.h"

using namespace std::string_view_literals;

namespace regles {

namespace {

// The runs of text a command's name, its subcommand and its first argument
// take: code among them makes the sentence a command line.
constexpr std::size_t kMorceauxDUneCommande = 3;

// What the sentence before leaves of the case of this one's first word.
enum class eSuite {
    Majuscule, // a new sentence: a capital is due
    Libre,     // the same sentence goes on, or the writer may choose
};

// The case of the engine's sentence rule, whatever the one before ended with:
// 0 is the ordinary start of a sentence; after a semicolon the writer
// chooses; after a question or exclamation mark inside a paragraph, the
// language decides whether the sentence goes on ("Quoi ? dit-il.").
constexpr int32_t kCasseOrdinaire = 0;
constexpr int32_t kCasseApresQuestion = 2;

// The text without its trailing blanks.
std::u16string_view SansBlancsFinaux(std::u16string_view t)
{
    while (!t.empty() && (UniCaractere::EstBlanc(t.back()) || UniCaractere::EstTransparent(t.back())))
        t.remove_suffix(1);
    return t;
}

bool EstAbreviationConnue(eLangue langue, std::u16string_view mot)
{
    ReglesLangue const *regles = DonneReglesLangue(langue);
    return regles != nullptr && EstDansTable(regles->abreviations, mot);
}

// A full stop that ends an abbreviation ("etc.", "M.", "e.g.") or an initial
// ("J.") does not end the sentence, whatever the cut of the text says.
bool FinitParAbreviation(std::u16string_view t, ContexteRegles const &contexte)
{
    // t ends with the full stop.
    std::size_t debut = t.size() - 1;
    while (debut > 0 && (UniCaractere::EstLettre(t[debut - 1]) || t[debut - 1] == u'.'))
        --debut;
    std::u16string_view const mot = t.substr(debut);
    if (mot.size() < 2 || mot.front() == u'.')
        return false;
    if (mot.size() == 2 && UniCaractere::EstMajuscule(mot.front()))
        return true; // a capital and its full stop: an initial
    if (EstAbreviationConnue(contexte.langue, mot.substr(0, mot.size() - 1)))
        return true;
    // The lexicons hold the abbreviations with their full stop ("etc.") or as
    // words of their own category ("etc").
    if (contexte.cherche && !contexte.cherche(std::u16string(mot)).empty())
        return true;
    if (contexte.lexique == nullptr)
        return false;
    std::vector<lexique::Lexique::Lecture> lectures;
    contexte.lexique->Lectures(nbk::ChaineN(mot.substr(0, mot.size() - 1)), lectures, nbk::ChaineN::kMalgrayCasse);
    return std::any_of(lectures.begin(), lectures.end(), [](lexique::Lexique::Lecture const &l) {
        return l.categorie == lexique::Categorie::Abreviation;
    });
}

// The subject pronouns an incise puts after its verb ("dit-il",
// "s'écria-t-elle", "demanda-t-on").
constexpr std::u16string_view kPronomsInverses[] = {u"il",   u"elle", u"on",  u"je",    u"tu",
                                                    u"nous", u"vous", u"ils", u"elles", u"ce"};

bool EstBlancOuSigne(char16_t c)
{
    return UniCaractere::EstBlanc(c) || UniCaractere::EstTransparent(c) || c == u'!' || c == u'?' || c == u'.' ||
           c == u',' || c == u';' || c == u':' || c == u'\u2026' || c == u'\u00BB' || c == u'\u00AB';
}

// The words of a short text, lower-cased, without its signs; false when it
// holds more than n of them.
bool MotsCourts(std::u16string_view t, std::size_t n, std::vector<std::u16string> &mots)
{
    mots.clear();
    std::size_t i = 0;
    while (i < t.size()) {
        while (i < t.size() && EstBlancOuSigne(t[i]))
            ++i;
        if (i >= t.size())
            break;
        if (mots.size() == n)
            return false;
        std::u16string mot;
        while (i < t.size() && !EstBlancOuSigne(t[i]))
            mot.push_back(UniCaractere::Minuscule(t[i++]));
        mots.push_back(std::move(mot));
    }
    return true;
}

// "Quoi ? dit-il.", "Viens ! s'écria Paul.": the sentence after the question
// or the exclamation goes on as its incise.
bool EstIncise(ContexteRegles const &contexte, ReglesLangue const &regles)
{
    std::u16string_view const texte = contexte.phrase.DonneTexteOrigAnalyse().Prete();
    std::size_t debut = 0;
    while (debut < texte.size() && UniCaractere::EstBlanc(texte[debut]))
        ++debut;
    std::size_t fin = debut;
    while (fin < texte.size() && !UniCaractere::EstBlanc(texte[fin]))
        ++fin;
    std::u16string_view premier = texte.substr(debut, fin - debut);
    while (!premier.empty() && EstBlancOuSigne(premier.back()))
        premier.remove_suffix(1);
    std::size_t const tiret = premier.rfind(u'-');
    if (tiret != std::u16string_view::npos && EstDansTable(kPronomsInverses, premier.substr(tiret + 1)))
        return true;
    if (contexte.lexique == nullptr)
        return false;
    // The verb, after an elided clitic ("s'exclama", one word).
    std::vector<lexique::Lexique::Lecture> lectures;
    for (std::size_t k = 0; k < contexte.mots.size() && k < 2; ++k) {
        analyseur::MotSegment const &mot = contexte.mots[k];
        if (mot.apostropheFinale)
            continue;
        std::u16string_view verbe = mot.texte;
        auto const apostrophe = std::find_if(verbe.begin(), verbe.end(), UniCaractere::EstApostrophe);
        if (apostrophe != verbe.end())
            verbe.remove_prefix(static_cast<std::size_t>(apostrophe - verbe.begin()) + 1);
        contexte.lexique->Lectures(nbk::ChaineN(verbe), lectures, nbk::ChaineN::kMalgrayCasse);
        return std::any_of(lectures.begin(), lectures.end(), [&regles](lexique::Lexique::Lecture const &l) {
            return l.categorie == lexique::Categorie::Verbe && EstDansTable(regles.verbesIncise, l.lemme);
        });
    }
    return false;
}

// After a question or an exclamation mark in the same paragraph.
eSuite SuiteApresQuestion(ContexteRegles const &contexte)
{
    ReglesLangue const *regles = DonneReglesLangue(contexte.langue);
    PhraseImpl const *precedente = contexte.phrase.DonnePhrasePrec();
    if (regles == nullptr || !regles->majusculeApresQuestion || precedente == nullptr)
        return eSuite::Libre;
    nbk::ChaineN const texte = precedente->DonneTexteTexteur(false);
    std::u16string_view const t = SansBlancsFinaux(texte.Prete());
    // Behind a closing quotation mark or bracket, the question is quoted.
    if (t.empty() || (t.back() != u'!' && t.back() != u'?'))
        return eSuite::Libre;
    // "Oh ! que c'est beau.", "Eh bien ! tu viens ?".
    std::vector<std::u16string> mots;
    if (MotsCourts(t, 3, mots) && !mots.empty() &&
        std::all_of(mots.begin(), mots.end(),
                    [regles](std::u16string const &m) { return EstDansTable(regles->interjections, m); }))
        return eSuite::Libre;
    return EstIncise(contexte, *regles) ? eSuite::Libre : eSuite::Majuscule;
}

eSuite SuiteDeLaPhrasePrecedente(ContexteRegles const &contexte)
{
    PhraseImpl const &phrase = contexte.phrase;
    int32_t const casse = static_cast<int32_t>(phrase.ForceCassePremierMot());
    if (casse == kCasseApresQuestion && !phrase.EstElementDeListeNonMajusculise())
        return SuiteApresQuestion(contexte);
    if (casse != kCasseOrdinaire)
        return eSuite::Libre;
    // A list item may start in lower case ("- pommes ;").
    if (phrase.EstElementDeListeNonMajusculise())
        return eSuite::Libre;
    PhraseImpl const *precedente = phrase.DonnePhrasePrec();
    if (precedente == nullptr)
        return eSuite::Majuscule;
    nbk::ChaineN const texte = precedente->DonneTexteTexteur(false);
    std::u16string_view const t = SansBlancsFinaux(texte.Prete());
    if (t.empty())
        return eSuite::Majuscule;
    char16_t const dernier = t.back();
    // Only a full stop, a question or an exclamation mark ends a sentence for
    // sure: after a colon (a list, an explanation), a comma, a closing
    // quotation mark or parenthesis (an aside), a line of code or a title
    // without punctuation, the text goes on or is no prose.
    if (dernier == u'!' || dernier == u'?')
        return eSuite::Majuscule;
    // An ellipsis may go on in lower case ("Il hésita… puis partit."), not
    // across paragraphs.
    if (dernier == u'\u2026' || (dernier == u'.' && t.size() >= 2 && t[t.size() - 2] == u'.'))
        return phrase.EstEnDebutDeParagr() ? eSuite::Majuscule : eSuite::Libre;
    if (dernier != u'.')
        return eSuite::Libre;
    return FinitParAbreviation(t, contexte) ? eSuite::Libre : eSuite::Majuscule;
}

// Signs that end a sentence of prose, before its closing quotation marks and
// brackets: a line of code, a command or a title has none.
bool FinitCommeUnePhrase(std::u16string_view t)
{
    t = SansBlancsFinaux(t);
    while (!t.empty() && (t.back() == u'\u00BB' || t.back() == u'\u201D' || t.back() == u'"' || t.back() == u')' ||
                          t.back() == u']' || t.back() == u'\u2019' || UniCaractere::EstBlanc(t.back())))
        t.remove_suffix(1);
    if (t.empty())
        return false;
    switch (t.back()) {
    case u'.':
    case u'!':
    case u'?':
    case u'\u2026':
    case u':':
    case u';':
        return true;
    default:
        return false;
    }
}

// Signs that glue a word into something that is not prose: a function call,
// an address, a path, an expression, a list marker ("a)").
bool EstSigneDeCode(char16_t c)
{
    switch (c) {
    case u'(':
    case u')':
    case u'[':
    case u']':
    case u'{':
    case u'}':
    case u'_':
    case u'@':
    case u'/':
    case u'\\':
    case u'=':
    case u'<':
    case u'>':
    case u'#':
    case u'$':
    case u'%':
    case u'&':
    case u'*':
    case u'+':
    case u'|':
    case u'~':
    case u'^':
        return true;
    default:
        return UniCaractere::EstChiffre(c);
    }
}

// The first non-empty token before token j, -1 when none.
int32_t JetonPrecedent(PhraseImpl const &phrase, int32_t j)
{
    for (int32_t k = j - 1; k >= 0; --k)
        if (phrase.LgJetonDansTexteOrigAnalyse(k) != 0)
            return k;
    return -1;
}

// Blanks between the non-empty token a and the token b after it: they lie on
// the last of the empty tokens that follow a, or on a itself.
bool BlancsEntre(PhraseImpl const &phrase, int32_t a, int32_t b)
{
    for (int32_t k = a; k < b && k < phrase.NbJetons(); ++k)
        if (phrase.DonneNbBlancsOrig(k) > 0)
            return true;
    return false;
}

// The first character of token j of the analysed text, 0 when there is none.
char16_t PremierCaractere(PhraseImpl const &phrase, std::u16string_view texte, int32_t j)
{
    if (j < 0 || j >= phrase.NbJetons() || phrase.LgJetonDansTexteOrigAnalyse(j) == 0)
        return 0;
    std::size_t const pos = phrase.PosDansTexteOrigAnalyse(j);
    return pos < texte.size() ? texte[pos] : char16_t(0);
}

// The sign glued to the word on either side (no blank between), 0 for none.
struct Voisins {
    char16_t avant = 0;
    char16_t apres = 0;
};

Voisins VoisinsColles(PhraseImpl const &phrase, std::u16string_view texte, analyseur::MotSegment const &mot)
{
    Voisins v;
    int32_t const avant = JetonPrecedent(phrase, mot.jetonDebut);
    if (avant >= 0 && !BlancsEntre(phrase, avant, mot.jetonDebut))
        v.avant = PremierCaractere(phrase, texte, avant);
    int32_t apres = mot.jetonFin;
    while (apres < phrase.NbJetons() && phrase.LgJetonDansTexteOrigAnalyse(apres) == 0)
        ++apres;
    if (!BlancsEntre(phrase, mot.jetonFin - 1, apres))
        v.apres = PremierCaractere(phrase, texte, apres);
    return v;
}

// "iPhone", "eBay", "mp3", "index.html", "e.g": a name or an identifier
// written as its owner writes it.
bool EstIdentifiant(std::u16string_view mot)
{
    return std::any_of(mot.begin() + 1, mot.end(), [](char16_t c) {
        return UniCaractere::EstMajuscule(c) || UniCaractere::EstChiffre(c) || c == u'.';
    });
}

void DebutDePhrase(ContexteRegles const &contexte, std::u16string_view texte, std::vector<Detection> &detections)
{
    PhraseImpl const &phrase = contexte.phrase;
    analyseur::MotSegment const &mot = contexte.mots.front();
    if (mot.texte.empty() || (!contexte.inconnus.empty() && contexte.inconnus.front()))
        return;
    // The word opens the sentence: a sentence that opens with a quotation, a
    // parenthesis, a dash of dialogue, a number or a list marker is left alone.
    if (JetonPrecedent(phrase, mot.jetonDebut) >= 0)
        return;
    char16_t const initiale = mot.texte.front();
    char16_t const majuscule = UniCaractere::Majuscule(initiale);
    if (!UniCaractere::EstMinuscule(initiale) || majuscule == initiale || EstIdentifiant(mot.texte))
        return;
    // "a) pommes", "b. poires": a letter of enumeration; "o item": a bullet.
    if (mot.texte.size() == 1 && mot.pointFinal)
        return;
    if (finphrase::EstPuceDeListe(texte.data(), texte.data() + texte.size()))
        return;
    if (EstSigneDeCode(VoisinsColles(phrase, texte, mot).apres))
        return;
    // A command line opens on its code ("ln -s /usr/bin/x", "make check
    // TESTS=..."); a path or an option further on is quoted in prose ("le
    // programme lit /etc/x.conf").
    if (SuiteDeLaPhrasePrecedente(contexte) != eSuite::Majuscule || !FinitCommeUnePhrase(texte) ||
        RessembleACode(texte, kMorceauxDUneCommande))
        return;
    // "apt-get provides...": a hyphenated name the dictionaries do not hold
    // whole (its parts are words) is a command's, written as it is typed.
    if (mot.texte.find(u'-') != std::u16string::npos && contexte.cherche && contexte.cherche(mot.texte).empty())
        return;
    std::u16string correction = mot.texte;
    correction.front() = majuscule;
    detections.push_back(DetectionSurMot(eGenreRegle::Majuscule, kCodeMajusculeDebut, mot, std::move(correction),
                                         DonneReglesLangue(contexte.langue)->explicationMajuscule));
}

bool EstGuillemet(char16_t c)
{
    switch (c) {
    case u'"':
    case u'\'':
    case u'\u00AB':
    case u'\u00BB':
    case u'\u2018':
    case u'\u2019':
    case u'\u201C':
    case u'\u201D':
        return true;
    default:
        return false;
    }
}

// "i", "i'm", "i'll", "i've", "i'd".
bool EstPronomI(std::u16string_view mot)
{
    if (mot.empty() || mot.front() != u'i')
        return false;
    if (mot.size() == 1)
        return true;
    if (mot.size() < 3 || !UniCaractere::EstApostrophe(mot[1]))
        return false;
    std::u16string_view const suite = mot.substr(2);
    return suite == u"m"sv || suite == u"ll"sv || suite == u"ve"sv || suite == u"d"sv;
}

void PronomI(ContexteRegles const &contexte, std::u16string_view texte, std::size_t premier,
             std::vector<Detection> &detections)
{
    PhraseImpl const &phrase = contexte.phrase;
    IndiceCode code(texte);
    for (std::size_t k = premier; k < contexte.mots.size(); ++k) {
        analyseur::MotSegment const &mot = contexte.mots[k];
        if (!EstPronomI(mot.texte) || (k < contexte.inconnus.size() && contexte.inconnus[k]))
            continue;
        // "i." and "(i)", "i)": a numeral of an enumeration.
        if (mot.pointFinal)
            continue;
        Voisins const v = VoisinsColles(phrase, texte, mot);
        if (EstSigneDeCode(v.avant) || EstSigneDeCode(v.apres))
            continue;
        // "dpkg -i": an option; "the letters "i" and "n"": the letter itself.
        if (v.avant == u'-' || EstGuillemet(v.avant) || EstGuillemet(v.apres))
            continue;
        if (code.Present())
            return;
        std::u16string correction = mot.texte;
        correction.front() = u'I';
        detections.push_back(DetectionSurMot(eGenreRegle::Majuscule, kCodePronomI, mot, std::move(correction),
                                             DonneReglesLangue(contexte.langue)->explicationPronom));
    }
}

// "english", "french": the language's or the people's name in small
// letters, where the dictionary's word of the same spelling is not meant.
void NomsPropres(ContexteRegles const &contexte, ReglesLangue const &regles, std::u16string_view texte,
                 std::vector<Detection> &detections)
{
    PhraseImpl const &phrase = contexte.phrase;
    std::vector<analyseur::MotSegment> const &mots = contexte.mots;
    auto const petit = [&mots](std::size_t k) {
        std::u16string r = mots[k].texte;
        for (char16_t &ch : r)
            ch = UniCaractere::Minuscule(ch);
        return r;
    };
    // Word b follows word a with nothing but blanks between them.
    auto const lie = [&](std::size_t a, std::size_t b) {
        if (b >= mots.size() || mots[a].pointFinal)
            return false;
        std::size_t const fin = mots[a].debut + mots[a].texte.size();
        if (mots[b].debut < fin || mots[b].debut > texte.size())
            return false;
        return std::all_of(texte.begin() + static_cast<std::ptrdiff_t>(fin),
                           texte.begin() + static_cast<std::ptrdiff_t>(mots[b].debut),
                           [](char16_t ch) { return UniCaractere::EstBlanc(ch); });
    };
    IndiceCode code(texte);
    for (std::size_t k = 0; k < mots.size(); ++k) {
        analyseur::MotSegment const &mot = mots[k];
        // Only a word typed in small letters throughout.
        if (mot.texte.empty() || !std::all_of(mot.texte.begin(), mot.texte.end(), UniCaractere::EstMinuscule))
            continue;
        auto const entree = std::find_if(regles.nomsPropres.begin(), regles.nomsPropres.end(),
                                         [&mot](ReglesLangue::NomPropre const &n) { return n.mot == mot.texte; });
        if (entree == regles.nomsPropres.end())
            continue;
        std::u16string const avant = k > 0 && lie(k - 1, k) ? petit(k - 1) : std::u16string();
        std::u16string const apres = lie(k, k + 1) ? petit(k + 1) : std::u16string();
        if (EstDansTable(entree->avantCommun, apres) || EstDansTable(entree->apresCommun, avant))
            continue;
        if (entree->langueSeulement && !EstDansTable(regles.avantLangue, avant) &&
            !EstDansTable(regles.apresLangue, apres))
            continue;
        Voisins const v = VoisinsColles(phrase, texte, mot);
        if (EstSigneDeCode(v.avant) || EstSigneDeCode(v.apres) || v.avant == u'-' || EstGuillemet(v.avant) ||
            EstGuillemet(v.apres))
            continue;
        if (code.Present())
            return;
        std::u16string correction = mot.texte;
        correction.front() = UniCaractere::Majuscule(correction.front());
        detections.push_back(DetectionSurMot(eGenreRegle::Majuscule, kCodeNomPropre, mot, std::move(correction),
                                             regles.explicationNomPropre));
    }
}

} // namespace

void DetecteMajuscules(ContexteRegles const &contexte, std::vector<Detection> &detections)
{
    ReglesLangue const *regles = DonneReglesLangue(contexte.langue);
    if (contexte.mots.empty() || regles == nullptr)
        return;
    std::u16string_view const texte = contexte.phrase.DonneTexteOrigAnalyse().Prete();
    std::size_t const avant = detections.size();
    DebutDePhrase(contexte, texte, detections);
    // The first word, once reported for its capital, is not reported twice.
    if (regles->pronomMajuscule)
        PronomI(contexte, texte, detections.size() > avant ? 1 : 0, detections);
    if (!regles->nomsPropres.empty())
        NomsPropres(contexte, *regles, texte, detections);
}

} // namespace regles
