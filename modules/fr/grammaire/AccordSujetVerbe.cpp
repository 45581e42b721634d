#include <algorithm>
#include <optional>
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


struct Sujet {
    std::u16string_view pronom;
    uint32_t traits; // person and number
    // "nous" and "vous" are objects as often as subjects: they are taken for
    // the subject only where a clause begins.
    bool aussiObjet;
};
constexpr Sujet kSujets[] = {
    {u"je", t::kPremierePersonne | t::kSingulier, false},  {u"tu", t::kDeuxiemePersonne | t::kSingulier, false},
    {u"il", t::kTroisiemePersonne | t::kSingulier, false}, {u"elle", t::kTroisiemePersonne | t::kSingulier, false},
    {u"on", t::kTroisiemePersonne | t::kSingulier, false}, {u"nous", t::kPremierePersonne | t::kPluriel, true},
    {u"vous", t::kDeuxiemePersonne | t::kPluriel, true},   {u"ils", t::kTroisiemePersonne | t::kPluriel, false},
    {u"elles", t::kTroisiemePersonne | t::kPluriel, false},
};

// The clitics that stand between a subject and its verb ("ils ne le lui
// donnent pas"), written whole; their elided forms end with an apostrophe.
constexpr std::u16string_view kClitiques[] = {u"ne", u"le", u"la", u"les", u"lui", u"leur", u"y", u"en",
                                              u"me", u"te", u"se", u"nous", u"vous"};
constexpr std::u16string_view kClitiquesElides[] = {u"n", u"l", u"m", u"t", u"s"};

// Where a clause begins, "nous" and "vous" are its subject: "nous partons",
// "et vous venez", "quand nous arrivons".
constexpr std::u16string_view kDebutsDeProposition[] = {u"et",  u"mais", u"ou",    u"puis",    u"donc", u"alors",
                                                        u"car", u"si",   u"quand", u"lorsque", u"que",  u"comme"};

constexpr std::u16string_view kQuElide[] = {u"qu", u"lorsqu", u"puisqu"};
constexpr std::u16string_view kQue[] = {u"que"};

Sujet const *SujetDe(std::u16string_view mot)
{
    for (Sujet const &s : kSujets)
        if (mot.size() == s.pronom.size() &&
            std::equal(mot.begin(), mot.end(), s.pronom.begin(),
                       [](char16_t a, char16_t b) { return UniCaractere::Minuscule(a) == b; }))
            return &s;
    return nullptr;
}

class AccordSujetVerbe {
public:
    AccordSujetVerbe(ContexteRegles const &contexte, std::vector<Detection> &detections)
        : c(contexte), sortie(detections), code(contexte.phrase.DonneTexteOrigAnalyse().Prete())
    {
    }

    void Detecte()
    {
        std::vector<analyseur::MotSegment> const &mots = c.mots;
        if (c.lexique == nullptr || mots.size() < 2)
            return;
        for (std::size_t i = 0; i + 1 < mots.size(); ++i) {
            Sujet const *sujet = SujetDe(mots[i].texte);
            if (sujet == nullptr || Inconnu(i) || mots[i].pointFinal || mots[i].apostropheFinale)
                continue;
            if (sujet->aussiObjet && !DebutDeProposition(i))
                continue;
            // "mange-t-il", "dit-elle": the pronoun after its verb.
            if (i > 0 && SeColle(i - 1, i))
                continue;
            Verbe(i, *sujet, i > 0 && (c.mots[i - 1].apostropheFinale ? EstDansTable(kQuElide, c.mots[i - 1].texte)
                                                                       : EstDansTable(kQue, c.mots[i - 1].texte)));
        }
    }

private:
    bool Inconnu(std::size_t i) const { return i < c.inconnus.size() && c.inconnus[i]; }

    // No blank between the two words ("mange-t-il" is one run).
    bool SeColle(std::size_t a, std::size_t b) const
    {
        return c.mots[a].jetonFin >= c.mots[b].jetonDebut ||
               c.mots[a].debut + c.mots[a].texte.size() >= c.mots[b].debut;
    }

    bool DebutDeProposition(std::size_t i) const
    {
        if (i == 0)
            return true;
        analyseur::MotSegment const &avant = c.mots[i - 1];
        // A sign between the two words (a comma, a colon).
        if (!SeSuivent(c.phrase, avant, c.mots[i]))
            return true;
        return avant.apostropheFinale ? EstDansTable(kQuElide, avant.texte)
                                      : EstDansTable(kDebutsDeProposition, avant.texte);
    }

    void Lis(std::size_t i, std::vector<Lecture> &lectures) const { LisLectures(c, i, lectures); }

    // The verb after the subject and its clitics.
    // apresQue: the clause may be in the subjunctive as well as in the
    // indicative ("il faut que nous partions", "je sais que nous partons"):
    // the proposal must be the same in both.
    void Verbe(std::size_t i, Sujet const &sujet, bool apresQue)
    {
        std::size_t v = i + 1;
        for (int n = 0; v < c.mots.size() && n < 4; ++n, ++v) {
            analyseur::MotSegment const &m = c.mots[v];
            if (!SeSuivent(c.phrase, c.mots[v - 1], m) || Inconnu(v))
                return;
            bool const clitique = m.apostropheFinale ? EstDansTable(kClitiquesElides, m.texte)
                                                     : EstDansTable(kClitiques, m.texte);
            if (!clitique)
                break;
        }
        if (v >= c.mots.size() || v == i || !SeSuivent(c.phrase, c.mots[v - 1], c.mots[v]) || Inconnu(v))
            return;
        analyseur::MotSegment const &mot = c.mots[v];
        if (mot.apostropheFinale || mot.texte.empty() || !UniCaractere::EstMinuscule(mot.texte.front()))
            return;
        // "mange-t-il": a verb with its inverted pronoun.
        if (mot.texte.find(u'-') != std::u16string::npos)
            return;
        std::vector<Lecture> lectures;
        Lis(v, lectures);
        // Every reading a conjugated verb, whatever a noun or an adjective of
        // the same spelling: after a subject pronoun, they are no reading.
        std::vector<Lecture> verbes;
        for (Lecture const &l : lectures) {
            bool const verbe = l.categorie == Categorie::Verbe || l.categorie == Categorie::Auxiliaire;
            if (!verbe && l.categorie != Categorie::Nom && l.categorie != Categorie::Adjectif)
                return;
            if (!verbe)
                continue;
            // An infinitive or a participle is no verb of this subject: the
            // participles' rules look at them.
            if ((l.traits & (t::kInfinitif | t::kParticipePasse | t::kParticipePresent)) != 0)
                return;
            if ((l.traits & t::kAvantJe) != 0)
                continue;
            verbes.push_back(l);
        }
        if (verbes.empty())
            return;
        uint32_t const voulu = sujet.traits;
        bool accord = false;
        for (Lecture const &l : verbes)
            if ((l.traits & kTempsFinis) != 0 && (l.traits & voulu) == voulu)
                accord = true;
        if (accord)
            return;
        // The same tense in the subject's person and number: one form only.
        std::optional<std::u16string> proposition;
        std::vector<Lecture> formes;
        for (Lecture const &l : verbes) {
            uint32_t temps = l.traits & kTempsFinis;
            if (apresQue && (temps & (t::kIndicatifPresent | t::kSubjonctifPresent)) != 0)
                temps |= t::kIndicatifPresent | t::kSubjonctifPresent;
            if (temps == 0)
                continue;
            // Several tense bits on one reading: each is a form of its own.
            for (uint32_t bit = 1; bit != 0 && bit <= temps; bit <<= 1) {
                if ((temps & bit) == 0)
                    continue;
                formes.clear();
                c.lexique->FormesEntree(l.noEntree, bit | voulu, formes);
                for (Lecture const &f : formes) {
                    if ((f.traits & t::kAvantJe) != 0 || f.region != lexique::Region::Partout)
                        continue;
                    if (proposition && *proposition != f.forme)
                        return;
                    proposition = f.forme;
                }
            }
        }
        if (!proposition || code.Present())
            return;
        sortie.push_back(DetectionSurMot(eGenreRegle::Grammaire, kCodeAccordSujetVerbe, mot, *proposition,
                                         u"Le verbe s’accorde en personne et en nombre avec son sujet."));
    }

    ContexteRegles const &c;
    std::vector<Detection> &sortie;
    IndiceCode code;
};

} // namespace

void DetecteAccordSujetVerbe(ContexteRegles const &contexte, std::vector<Detection> &detections)
{
    AccordSujetVerbe(contexte, detections).Detecte();
}

} // namespace regles::fr
