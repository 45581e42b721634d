#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "modules/common/lexique/Lexique.h"
#include "modules/common/lexique/TraitsLexique.h"
#include "modules/common/regles/ErrRegle.h"
#include "modules/common/regles/OutilsRegles.h"
#include "modules/fr/grammaire/GrammaireFR.h"
#include "modules/fr/grammaire/OutilsGrammaire.h"

namespace regles::fr {

namespace {

using lexique::Categorie;
using Lecture = lexique::Lexique::Lecture;
namespace t = lexique::traits;


// The phrases that open with the preposition "à", by the words after it:
// "a cause de" is always "à cause de" ("avoir" takes none of them).
struct Locution {
    std::u16string_view mot;
    std::u16string_view suivant; // empty: the phrase is the one word
};
constexpr Locution kLocutions[] = {
    {u"cause", u"de"},   {u"cause", u"d"},    {u"cause", u"du"},  {u"cause", u"des"},  {u"partir", u"de"},
    {u"partir", u"d"},   {u"partir", u"du"},  {u"partir", u"des"}, {u"travers", u""},  {u"côté", u"de"},
    {u"côté", u"du"},    {u"côté", u"des"},   {u"propos", u"de"},  {u"propos", u"du"}, {u"propos", u"des"},
    {u"nouveau", u""},   {u"peu", u"près"},   {u"moins", u"que"},  {u"moins", u"de"},  {u"condition", u"que"},
};

// The prepositions after which "sont" before a noun is the possessive.
constexpr std::u16string_view kPrepositionsAvantSon[] = {
    u"à",    u"après", u"avant", u"avec",  u"chez",   u"contre", u"dans",  u"de",   u"derrière",
    u"devant", u"entre", u"malgré", u"par", u"parmi", u"pour",   u"sans",  u"selon", u"sous", u"sur", u"vers",
};

// The clitics between a subject and its verb ("ils ne le lui"), and their
// elided forms.
constexpr std::u16string_view kClitiques[] = {u"ne", u"le", u"la", u"les", u"lui", u"leur", u"y", u"en", u"se"};
constexpr std::u16string_view kClitiquesElides[] = {u"n", u"l", u"s"};

bool Egal(std::u16string_view a, std::u16string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) {
               return UniCaractere::Minuscule(x) == y;
           });
}

class Homophones {
public:
    Homophones(ContexteRegles const &contexte, std::vector<Detection> &detections)
        : c(contexte), sortie(detections), code(contexte.phrase.DonneTexteOrigAnalyse().Prete())
    {
    }

    void Detecte()
    {
        if (c.lexique == nullptr || c.mots.size() < 2)
            return;
        for (std::size_t i = 0; i + 1 < c.mots.size(); ++i) {
            analyseur::MotSegment const &m = c.mots[i];
            // "a" in small letters: a capital "A" opening a sentence is the
            // conventions' (the accented capital).
            if (m.texte != u"a" || Inconnu(i) || Inconnu(i + 1) || m.pointFinal || m.apostropheFinale ||
                !SeSuivent(c.phrase, m, c.mots[i + 1]))
                continue;
            if (Locution(i) || (i > 0 && SeSuivent(c.phrase, c.mots[i - 1], m) && VerbeEtInfinitif(i)))
                Signale(i);
        }
        for (std::size_t i = 0; i < c.mots.size(); ++i)
            if (!Inconnu(i))
                AutresHomophones(i);
    }

private:
    bool Inconnu(std::size_t i) const { return i < c.inconnus.size() && c.inconnus[i]; }

    void Lis(std::size_t i, std::vector<Lecture> &lectures) const { LisLectures(c, i, lectures); }

    // "a cause de", "a peu près", "a travers".
    bool Locution(std::size_t i) const
    {
        analyseur::MotSegment const &mot = c.mots[i + 1];
        for (::regles::fr::Locution const &l : kLocutions) {
            if (!Egal(mot.texte, l.mot) || mot.apostropheFinale)
                continue;
            if (l.suivant.empty())
                return true;
            if (i + 2 < c.mots.size() && SeSuivent(c.phrase, mot, c.mots[i + 2]) && Egal(c.mots[i + 2].texte, l.suivant))
                return true;
        }
        return false;
    }

    // "il commence a manger": after a conjugated verb, "avoir" has no place;
    // before an infinitive, the preposition.
    bool VerbeEtInfinitif(std::size_t i) const
    {
        std::vector<Lecture> lectures;
        Lis(i - 1, lectures);
        if (lectures.empty() || c.mots[i - 1].apostropheFinale ||
            !std::all_of(lectures.begin(), lectures.end(), [](Lecture const &l) {
                return l.categorie == Categorie::Verbe && (l.traits & (kTempsFinis | t::kImperatif)) != 0;
            }))
            return false;
        // An infinitive ("le manger" is a noun only after a determiner).
        Lis(i + 1, lectures);
        return std::any_of(lectures.begin(), lectures.end(), [](Lecture const &l) { return l.categorie == Categorie::Verbe; }) &&
               std::all_of(lectures.begin(), lectures.end(), [](Lecture const &l) {
                   return l.categorie == Categorie::Nom ||
                          (l.categorie == Categorie::Verbe && (l.traits & t::kInfinitif) != 0);
               });
    }

    // "ils son partis", "elles on fini", "il et parti", "avec sont chien",
    // "d'ou vient-il".
    void AutresHomophones(std::size_t i)
    {
        analyseur::MotSegment const &m = c.mots[i];
        if (m.pointFinal || m.apostropheFinale)
            return;
        // "d'ou": the elided preposition before the adverb of place.
        if (m.texte == u"ou" && i > 0 && c.mots[i - 1].apostropheFinale && Egal(c.mots[i - 1].texte, u"d") &&
            SeSuivent(c.phrase, c.mots[i - 1], m)) {
            Remplace(i, u"où", u"« D’où », l’adverbe de lieu, prend l’accent grave.");
            return;
        }
        if (i == 0 || !SeSuivent(c.phrase, c.mots[i - 1], m) || c.mots[i - 1].pointFinal)
            return;
        // "ils l'on vu", "elles n'on rien": the subject before the clitics.
        bool const pluriel = SujetPluriel(i);
        if (c.mots[i - 1].apostropheFinale) {
            if (pluriel && m.texte == u"on")
                Remplace(i, u"ont", u"Après « ils » ou « elles », le verbe « avoir » : « ont ».");
            return;
        }
        std::u16string_view const avant = c.mots[i - 1].texte;
        if (pluriel && m.texte == u"son") {
            Remplace(i, u"sont", u"Après « ils » ou « elles », le verbe « être » : « sont ».");
        } else if (pluriel && m.texte == u"on") {
            Remplace(i, u"ont", u"Après « ils » ou « elles », le verbe « avoir » : « ont ».");
        } else if (m.texte == u"et" && (Egal(avant, u"il") || Egal(avant, u"elle") || Egal(avant, u"on")) &&
                   Attribut(i + 1)) {
            Remplace(i, u"est", u"Après le sujet, le verbe « être » : « est », non la conjonction « et ».");
        } else if (m.texte == u"sont" && EstDansTable(kPrepositionsAvantSon, Minuscules(avant)) &&
                   NomSeul(i + 1)) {
            Remplace(i, u"son", u"Devant un nom, le déterminant possessif « son », non le verbe « être ».");
        }
    }

    // "ils" or "elles" before word i, past the clitics between ("ils ne
    // l'", "elles se").
    bool SujetPluriel(std::size_t i) const
    {
        std::size_t k = i;
        for (int n = 0; k > 0 && n < 4; ++n, --k) {
            analyseur::MotSegment const &avant = c.mots[k - 1];
            if (avant.pointFinal || !SeSuivent(c.phrase, avant, c.mots[k]))
                return false;
            if (!avant.apostropheFinale && (Egal(avant.texte, u"ils") || Egal(avant.texte, u"elles")))
                return true;
            if (!(avant.apostropheFinale ? EstDansTable(kClitiquesElides, avant.texte)
                                         : EstDansTable(kClitiques, avant.texte)))
                return false;
        }
        return false;
    }

    // The word after, right after: its readings, none when it is unknown,
    // behind a sign, in capitals or elided.
    bool LisSuivant(std::size_t i, std::vector<Lecture> &lectures) const
    {
        lectures.clear();
        if (i >= c.mots.size() || Inconnu(i) || !SeSuivent(c.phrase, c.mots[i - 1], c.mots[i]))
            return false;
        analyseur::MotSegment const &m = c.mots[i];
        if (m.apostropheFinale || m.texte.empty() || !UniCaractere::EstMinuscule(m.texte.front()) ||
            m.texte.find(u'-') != std::u16string::npos)
            return false;
        Lis(i, lectures);
        std::erase_if(lectures, [](Lecture const &l) { return (l.traits & t::kAvantJe) != 0; });
        return !lectures.empty();
    }

    // A participle or an adjective, whatever a noun of the same spelling, and
    // nothing else ("il et parti", "elle et contente").
    bool Attribut(std::size_t i) const
    {
        std::vector<Lecture> lectures;
        if (!LisSuivant(i, lectures))
            return false;
        bool attribut = false;
        for (Lecture const &l : lectures) {
            if (l.categorie == Categorie::Adjectif ||
                (l.categorie == Categorie::Verbe && (l.traits & kFormesNonFinies) == t::kParticipePasse &&
                 (l.traits & kTempsFinis) == 0))
                attribut = true;
            else if (l.categorie != Categorie::Nom)
                return false;
        }
        return attribut;
    }

    // A masculine singular noun and nothing else ("avec sont chien"; before
    // a feminine noun, "sa" or "son" would depend on its first sound).
    bool NomSeul(std::size_t i) const
    {
        std::vector<Lecture> lectures;
        return LisSuivant(i, lectures) && std::all_of(lectures.begin(), lectures.end(), [](Lecture const &l) {
                   return l.categorie == Categorie::Nom && (l.traits & t::kSingulier) != 0 &&
                          (l.traits & (t::kMasculin | t::kEpicene)) != 0;
               });
    }

    void Remplace(std::size_t i, std::u16string forme, std::u16string_view explication)
    {
        if (code.Present())
            return;
        sortie.push_back(DetectionSurMot(eGenreRegle::Grammaire, kCodeHomophone, c.mots[i], std::move(forme),
                                         explication));
    }

    void Signale(std::size_t i)
    {
        if (code.Present())
            return;
        sortie.push_back(DetectionSurMot(eGenreRegle::Grammaire, kCodeHomophone, c.mots[i], u"à",
                                         u"Ici, la préposition « à » (avec l’accent), non le verbe « avoir »."));
    }

    ContexteRegles const &c;
    std::vector<Detection> &sortie;
    IndiceCode code;
};

} // namespace

void DetecteHomophones(ContexteRegles const &contexte, std::vector<Detection> &detections)
{
    Homophones(contexte, detections).Detecte();
}

} // namespace regles::fr
