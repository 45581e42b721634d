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
