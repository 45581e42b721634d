// "a" or "an": the article takes the first sound of the word after it, not
// its first letter ("an hour", "a university", "an FBI agent", "an 8").

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <QChar>

#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "modules/common/lexique/Lexique.h"
#include "modules/common/regles/ErrRegle.h"
#include "modules/common/regles/OutilsGrammaire.h"
#include "modules/common/regles/OutilsRegles.h"
#include "modules/en/AlphabetEN.h"
#include "modules/en/grammaire/GrammaireEN.h"
#include "modules/en/grammaire/OutilsGrammaireEN.h"

using namespace std::string_view_literals;

namespace regles::en {

namespace {

using lexique::Categorie;
using Lecture = lexique::Lexique::Lecture;

enum class eSon : uint8_t { Inconnu, Voyelle, Consonne };

// Words whose sound the data may miss or guess wrong.
constexpr std::u16string_view kVoyelles[] = {
    u"heir",    u"heiress",   u"heirloom", u"heirs",     u"honest",      u"honestly", u"honesty",
    u"honor",   u"honorable", u"honour",   u"honourable", u"honorary",   u"hour",     u"hourly",
    u"hours",   u"hourglass",
};
constexpr std::u16string_view kConsonnes[] = {
    u"once",      u"one",       u"ones",     u"eucalyptus", u"eulogy",    u"euphemism", u"euro",
    u"euros",     u"european",  u"ewe",      u"ubiquitous", u"ufo",       u"ukulele",   u"unanimous",
    u"unicorn",   u"uniform",   u"union",    u"unique",     u"unit",      u"united",    u"unity",
    u"universal", u"universe",  u"university", u"uranium",  u"urinal",    u"usable",    u"usage",
    u"use",       u"used",      u"useful",   u"useless",    u"user",      u"usual",     u"usually",
    u"utensil",   u"utility",   u"utopia",   u"utopian",    u"one-off",   u"one-time",  u"one-way",
};
// Words with either article in good use ("a historic" and "an historic",
// "a herb" in Britain and "an herb" in America, "a SQL" said "sequel", "an
// SQL" spelt out). "hotel" is not one: its "h" is said, and "an hotel" is
// old use.
constexpr std::u16string_view kDeuxArticles[] = {
    u"historic", u"historical", u"historian", u"heroic",  u"hysterical",
    u"habitual", u"hereditary", u"herb",      u"herbs",   u"herbal",   u"homage", u"humble",
    u"sql",      u"url",        u"urls",      u"faq",     u"faqs",     u"led",    u"leds",
    u"hypothesis", u"hypotheses",
};
// After these, "a" is a letter ("plan a", "vitamin a", "type a").
constexpr std::u16string_view kAvantLettre[] = {
    u"appendix", u"block",  u"case",    u"category", u"chapter", u"class", u"column",  u"exhibit",
    u"figure",   u"grade",  u"group",   u"item",     u"letter",  u"level", u"model",   u"option",
    u"part",     u"phase",  u"plan",    u"point",    u"row",     u"section", u"series", u"side",
    u"stage",    u"step",   u"team",    u"type",     u"unit",    u"version", u"vitamin", u"variant",
    u"annex",    u"table",  u"schedule", u"form",    u"size",    u"track",  u"platform", u"gate",
};

// The letters whose name opens on a vowel sound: "an F", "an x-axis", "an
// MP3", but "a U-turn", "a B".
bool LettreVoyelle(char16_t lettre)
{
    return std::u16string_view(u"aefhilmnorsx").find(lettre) != std::u16string_view::npos;
}

bool EstLettreAscii(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Letters at most in a word spelt out for want of a vowel.
constexpr std::size_t kLettresEpeleesMax = 5;

// The two letters may open an English word: a vowel among them, or an
// onset of two consonants.
bool AttaquePossible(std::u16string_view deux)
{
    constexpr std::u16string_view kVoyelles = u"aeiouy";
    if (kVoyelles.find(deux[0]) != std::u16string_view::npos || kVoyelles.find(deux[1]) != std::u16string_view::npos)
        return true;
    constexpr std::u16string_view kAttaques[] = {
        u"bl", u"br", u"ch", u"cl", u"cr", u"cz", u"dr", u"dw", u"fl", u"fr", u"gh", u"gl", u"gn", u"gr",
        u"kh", u"kl", u"kn", u"kr", u"kw", u"ph", u"pl", u"pn", u"pr", u"ps", u"pt", u"qu", u"rh", u"sc",
        u"sh", u"sk", u"sl", u"sm", u"sn", u"sp", u"sq", u"st", u"sv", u"sw", u"th", u"tr", u"ts", u"tw",
        u"vl", u"wh", u"wr", u"zh",
    };
    return std::find(std::begin(kAttaques), std::end(kAttaques), deux) != std::end(kAttaques);
}

eSon SonLettre(char16_t lettre)
{
    char16_t const petite = UniCaractere::Minuscule(lettre);
    if (!EstLettreAscii(petite))
        return eSon::Inconnu;
    return LettreVoyelle(petite) ? eSon::Voyelle : eSon::Consonne;
}

// A number written in digits, from the text after the article: "8",
// "80", "800" and "8,000" open on "eight"; "11" and "18", alone or as
// thousands or millions ("11,000", "18 000 000"), on "eleven" and
// "eighteen"; four digits from 1100 to 1999 may be read "eleven hundred" as
// well as "one thousand one hundred": unsure. Every other opens on a
// consonant ("one", "two", "seven"...).
eSon SonNombre(std::u16string_view texte)
{
    std::size_t chiffres = 0;
    std::u16string tete;
    for (std::size_t k = 0; k < texte.size(); ++k) {
        char16_t const c = texte[k];
        if (c >= u'0' && c <= u'9') {
            ++chiffres;
            if (tete.size() < 2)
                tete += c;
            continue;
        }
        // A separator of thousands between digits belongs to the number.
        bool const separateur = (c == u',' || c == u'\u00A0' || c == u'\u202F' || c == u'\u2009') && k + 1 < texte.size() &&
                                texte[k + 1] >= u'0' && texte[k + 1] <= u'9';
        if (!separateur)
            break;
    }
    if (chiffres == 0)
        return eSon::Inconnu;
    if (tete[0] == u'8')
        return eSon::Voyelle;
    if (tete == u"11"sv || tete == u"18"sv) {
        if (chiffres % 3 == 2)
            return eSon::Voyelle;
        if (chiffres == 4)
            return eSon::Inconnu;
    }
    return eSon::Consonne;
}

class ArticleIndefini {
public:
    ArticleIndefini(ContexteRegles const &contexte, std::vector<Detection> &detections)
        : c(contexte), sortie(detections), code(contexte.phrase.DonneTexteOrigAnalyse().Prete()),
          texte(contexte.phrase.DonneTexteOrigAnalyse().Prete())
    {
    }

    void Detecte()
    {
        for (std::size_t i = 0; i < c.mots.size(); ++i) {
            analyseur::MotSegment const &mot = c.mots[i];
            if (mot.texte.size() > 2)
                continue;
            std::u16string const petit = Minuscules(mot.texte);
            if (petit != u"a"sv && petit != u"an"sv)
                continue;
            if (EstLettre(i))
                continue;
            eSon const son = SonApres(i);
            if (son == eSon::Inconnu)
                continue;
            bool const an = petit == u"an"sv;
            if (an == (son == eSon::Voyelle) || code.Present())
                continue;
            std::u16string juste = an ? u"a" : u"an";
            if (mot.texte.size() == 2 && UniCaractere::EstMajuscule(mot.texte[1]))
                juste = u"A";
            else if (an && mot.texte == u"AN"sv)
                juste = u"A";
            sortie.push_back(DetectionSurMot(
                eGenreRegle::Grammaire, kCodeArticleIndefini, mot, CommeEcrit(mot.texte, juste),
                an ? u"Before a consonant sound, the article is \u201Ca\u201D: \u201Ca university\u201D, \u201Ca one-off\u201D."
                   : u"Before a vowel sound, the article is \u201Can\u201D: \u201Can hour\u201D, \u201Can apple\u201D."));
        }
    }

private:
    // "A" inside a sentence, or "a" after a word that names what a letter
    // marks, is the letter ("Plan A", "vitamin a").
    bool EstLettre(std::size_t i) const
    {
        analyseur::MotSegment const &mot = c.mots[i];
        // A capital "A" opens the sentence as the article; elsewhere it is
        // the letter ("^A", "Plan A", "(A)").
        if (mot.texte == u"A"sv)
            return !DebutDePhrase(c, mot);
        // "an" is never a letter: "the class an short test" is a fault.
        if (mot.texte.size() != 1)
            return false;
        bool const lie = i > 0 && SeSuivent(c.phrase, c.mots[i - 1], mot);
        return lie && EstDansTable(kAvantLettre, c.mots[i - 1].texte);
    }

    // The sound after word i: a number that follows it, or the next word
    // when nothing but blanks stand between.
    eSon SonApres(std::size_t i) const
    {
        analyseur::MotSegment const &mot = c.mots[i];
        std::size_t p = mot.debut + mot.texte.size();
        if (p > texte.size())
            return eSon::Inconnu;
        std::size_t const blancs = p;
        while (p < texte.size() && (texte[p] == u' ' || texte[p] == u'\u00A0'))
            ++p;
        if (p == blancs || p >= texte.size())
            return eSon::Inconnu;
        if (texte[p] >= u'0' && texte[p] <= u'9') {
            // A number the word list took for a word ("80s") is read as a
            // number all the same.
            return SonNombre(texte.substr(p));
        }
        if (i + 1 >= c.mots.size() || c.mots[i + 1].debut != p || !SeSuivent(c.phrase, mot, c.mots[i + 1]))
            return eSon::Inconnu;
        if (!PeutSuivreArticle(i + 1))
            return eSon::Inconnu;
        return SonMot(c.mots[i + 1].texte);
    }

    // The next word may follow an article: a word the lexicon lacks, or one
    // with a reading that may open a noun phrase. "the letter a is" has a
    // verb after the letter.
    bool PeutSuivreArticle(std::size_t j) const
    {
        LisLectures(c, j, lectures);
        if (lectures.empty())
            return true;
        return std::any_of(lectures.begin(), lectures.end(), [](Lecture const &l) {
            switch (l.categorie) {
            case Categorie::Nom:
            case Categorie::NomPropre:
            case Categorie::Adjectif:
            case Categorie::Adverbe:
            case Categorie::Numeral:
            case Categorie::Abreviation:
            case Categorie::Autre:
                return true;
            case Categorie::Verbe:
                // "a running start", "a broken chair".
                return (l.traits & (lexique::traits::kParticipePresent | lexique::traits::kParticipePasse)) != 0;
            default:
                return false;
            }
        });
    }

    eSon SonMot(std::u16string const &ecrit) const
    {
        if (ecrit.empty())
            return eSon::Inconnu;
        std::u16string const petit = Minuscules(ecrit);
        // "a a dynamic array": the article doubled, which the repetition
        // rule reports.
        if (petit == u"a"sv || petit == u"an"sv || petit == u"the"sv)
            return eSon::Inconnu;
        if (EstDansTable(kDeuxArticles, petit))
            return eSon::Inconnu;
        if (EstDansTable(kVoyelles, petit))
            return eSon::Voyelle;
        if (EstDansTable(kConsonnes, petit))
            return eSon::Consonne;
        // A letter alone or before a hyphen is said by its name ("an
        // x-ray", "a T-shirt", "an F").
        if (ecrit.size() == 1 || (ecrit.size() > 2 && ecrit[1] == u'-'))
            return SonLettre(ecrit[0]);
        // A short word without a vowel letter is spelt out ("an sh-compatible
        // shell", "an mp3", "a pdf", "an HTML page").
        std::u16string_view const tete = std::u16string_view(petit).substr(0, petit.find(u'-'));
        if (!tete.empty() && tete.size() <= kLettresEpeleesMax && EstLettreAscii(tete[0]) &&
            tete.find_first_of(u"aeiouy") == std::u16string_view::npos)
            return SonLettre(tete[0]);
        // Capitals before small letters open on an initialism spelt out
        // ("an SELinux identity", "an IPv6 address", "a PCIe card"), the last
        // capital perhaps the first letter of the word after it ("XFree86").
        // More than two capitals with a vowel among them may be said as a
        // word ("USBGuard", "ALSAmixer"): unsure.
        std::size_t capitalesTete = 0;
        while (capitalesTete < ecrit.size() && EstLettreAscii(ecrit[capitalesTete]) &&
               UniCaractere::EstMajuscule(ecrit[capitalesTete]))
            ++capitalesTete;
        if (capitalesTete >= 2 && capitalesTete < ecrit.size() && EstLettreAscii(ecrit[capitalesTete]) &&
            !UniCaractere::EstMajuscule(ecrit[capitalesTete])) {
            std::u16string_view const epelees = std::u16string_view(petit).substr(0, capitalesTete - 1);
            if (epelees.size() <= 2 || epelees.find_first_of(u"aeiouy") == std::u16string_view::npos)
                return SonLettre(ecrit[0]);
            return eSon::Inconnu;
        }
        if (c.sons == nullptr)
            return eSon::Inconnu;
        bool const capitales = std::all_of(ecrit.begin(), ecrit.end(), [](char16_t ch) {
            return !QChar(ch).isLetter() || UniCaractere::EstMajuscule(ch);
        });
        SonsMots::Sons const sons = c.sons->De(ecrit);
        if (sons.transcriptions.empty())
            return eSon::Inconnu;
        if (sons.devinees && capitales) {
            // The guesser reads capitals as a word: an initialism without a
            // vowel letter is spelt out ("an HTML page", "a BBC"); any other
            // may be said as a word ("a NATO").
            bool const voyelle = std::any_of(ecrit.begin(), ecrit.end(), [](char16_t ch) {
                return std::u16string_view(u"AEIOUY").find(ch) != std::u16string_view::npos;
            });
            return voyelle ? eSon::Inconnu : SonLettre(ecrit[0]);
        }
        eSon son = eSon::Inconnu;
        for (std::u16string const &t : sons.transcriptions) {
            eSon const s = alphabet_en::CommenceParVoyelle(t) ? eSon::Voyelle : eSon::Consonne;
            if (son != eSon::Inconnu && s != son)
                return eSon::Inconnu;
            son = s;
        }
        // A guess is trusted where the spelling agrees with it: a vowel
        // letter for a vowel sound, a consonant letter other than "h" for a
        // consonant; "h", "u", "eu", "one" are the letters the guess can
        // miss.
        if (sons.devinees) {
            // Two consonants no English word opens on ("rpath", "lsof"):
            // the letters may be spelt out.
            if (petit.size() >= 2 && !AttaquePossible(petit.substr(0, 2)))
                return eSon::Inconnu;
            char16_t const premiere = petit[0];
            bool const lettreVoyelle = std::u16string_view(u"aeio").find(premiere) != std::u16string_view::npos;
            bool const incertaine = premiere == u'h' || premiere == u'u' || premiere == u'y' ||
                                    petit.starts_with(u"eu") || petit.starts_with(u"one") || !EstLettreAscii(premiere);
            if (incertaine || lettreVoyelle != (son == eSon::Voyelle))
                return eSon::Inconnu;
        }
        return son;
    }

    ContexteRegles const &c;
    std::vector<Detection> &sortie;
    IndiceCode code;
    std::u16string_view texte;
    mutable std::vector<Lecture> lectures;
};

} // namespace

void DetecteArticleIndefini(ContexteRegles const &contexte, std::vector<Detection> &detections)
{
    ArticleIndefini(contexte, detections).Detecte();
}

} // namespace regles::en
