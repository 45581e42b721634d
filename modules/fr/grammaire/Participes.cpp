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


// The adverbs that may stand between an auxiliary or a verb and what it
// governs ("il n'a pas mangé", "il a bien dormi").
constexpr std::u16string_view kAdverbesEntre[] = {u"pas",    u"plus",    u"jamais", u"bien",  u"déjà",  u"toujours",
                                                  u"rien",   u"souvent", u"encore", u"trop",  u"mal",   u"vraiment",
                                                  u"enfin",  u"aussi",   u"point",  u"guère", u"tant"};
// The prepositions an infinitive follows ("pour manger", "sans rien dire").
constexpr std::u16string_view kPrepositions[] = {u"pour", u"sans", u"à", u"de"};
constexpr std::u16string_view kPrepositionsElidees[] = {u"d"};
constexpr std::u16string_view kPrepositionsSansAdjectif[] = {u"pour", u"sans"};
// "rien de cassé", "quelque chose de prévu": "de" then a participle as an
// adjective.
constexpr std::u16string_view kAvantDeAdjectif[] = {u"rien",  u"chose", u"personne", u"quoi",  u"ça",   u"cela",
                                                    u"ceci",  u"plus",  u"moins",    u"autre", u"quelqu"};
// The verbs an infinitive follows without a preposition ("je vais manger",
// "il faut partir", "il faillit tomber"; "faut" is of "falloir" and
// "faillir").
constexpr std::u16string_view kModaux[] = {u"aller",  u"pouvoir", u"vouloir", u"devoir",
                                          u"savoir", u"falloir", u"faillir"};
// The relative pronoun before a subject, an object that makes a participle
// after "avoir" agree ("les pommes que j'ai mangées").
constexpr std::u16string_view kObjetsAvant[] = {u"que", u"qu"};

constexpr std::u16string_view kPronomsSujets[] = {u"je",   u"tu",  u"il",  u"elle", u"on",
                                                  u"nous", u"vous", u"ils", u"elles"};
constexpr std::u16string_view kJeElide[] = {u"j"};
constexpr std::u16string_view kEntreSujetEtVerbe[] = {u"ne", u"y", u"en"};
constexpr std::u16string_view kNeElide[] = {u"n"};

class Participes {
public:
    Participes(ContexteRegles const &contexte, std::vector<Detection> &detections)
        : c(contexte), sortie(detections), code(contexte.phrase.DonneTexteOrigAnalyse().Prete())
    {
    }

    void Detecte()
    {
        if (c.lexique == nullptr || c.mots.size() < 2)
            return;
        std::vector<Lecture> lectures;
        for (std::size_t i = 0; i + 1 < c.mots.size(); ++i) {
            analyseur::MotSegment const &m = c.mots[i];
            if (Inconnu(i) || m.pointFinal)
                continue;
            if (m.apostropheFinale ? EstDansTable(kPrepositionsElidees, m.texte) : EstDansTable(kPrepositions, m.texte)) {
                if (i == 0 || !EstDansTable(kAvantDeAdjectif, c.mots[i - 1].texte))
                    ApresPreposition(i);
                continue;
            }
            if (m.apostropheFinale)
                continue;
            Lis(i, lectures);
            // A conjugated verb, whatever a noun of the same spelling (the
            // letter "a"): the pronoun before it makes it the verb.
            std::erase_if(lectures, [](Lecture const &l) { return l.categorie == Categorie::Nom; });
            if (lectures.empty() || !std::all_of(lectures.begin(), lectures.end(), [](Lecture const &l) {
                    return (l.categorie == Categorie::Verbe || l.categorie == Categorie::Auxiliaire) &&
                           (l.traits & kTempsFinis) != 0;
                }))
                continue;
            bool const avoir = std::all_of(lectures.begin(), lectures.end(),
                                           [](Lecture const &l) { return l.lemme == u"avoir"; });
            bool const modal = std::all_of(lectures.begin(), lectures.end(),
                                           [](Lecture const &l) { return EstDansTable(kModaux, l.lemme); });
            if (avoir && SujetPronom(i))
                ApresAvoir(i);
            else if (modal)
                ApresModal(i);
        }
    }

private:
    bool Inconnu(std::size_t i) const { return i < c.inconnus.size() && c.inconnus[i]; }

    void Lis(std::size_t i, std::vector<Lecture> &lectures) const { LisLectures(c, i, lectures); }

    // The auxiliary's subject is a personal pronoun before it, past "ne" and
    // "y", "en": after a noun, "a" may be the preposition typed without its
    // accent ("une machine a laver").
    bool SujetPronom(std::size_t i) const
    {
        std::size_t k = i;
        for (int n = 0; k > 0 && n < 3; ++n) {
            analyseur::MotSegment const &m = c.mots[k - 1];
            if (m.apostropheFinale ? EstDansTable(kNeElide, m.texte) : EstDansTable(kEntreSujetEtVerbe, m.texte))
                --k;
            else
                break;
        }
        if (k == 0)
            return false;
        analyseur::MotSegment const &m = c.mots[k - 1];
        if (!(m.apostropheFinale ? EstDansTable(kJeElide, m.texte) : EstDansTable(kPronomsSujets, m.texte)))
            return false;
        // "les pommes que j'ai mangées": an object before the subject makes
        // the participle agree; an object pronoun between the two ("je les
        // ai") has already stopped the walk back.
        return k < 2 || !EstDansTable(kObjetsAvant, c.mots[k - 2].texte);
    }

    // The word that the verb at i governs, past the adverbs between; npos
    // when a sign or an unknown word comes first.
    std::size_t Gouverne(std::size_t i) const
    {
        std::size_t v = i + 1;
        for (int n = 0; v < c.mots.size() && n < 3 && EstDansTable(kAdverbesEntre, c.mots[v].texte); ++n)
            ++v;
        if (v >= c.mots.size())
            return std::u16string::npos;
        for (std::size_t k = i + 1; k <= v; ++k)
            if (!SeSuivent(c.phrase, c.mots[k - 1], c.mots[k]) || Inconnu(k) || c.mots[k - 1].pointFinal)
                return std::u16string::npos;
        analyseur::MotSegment const &m = c.mots[v];
        if (m.apostropheFinale || m.texte.empty() || !UniCaractere::EstMinuscule(m.texte.front()) ||
            m.texte.find(u'-') != std::u16string::npos)
            return std::u16string::npos;
        return v;
    }

    // Every verb reading of the word a form of that kind only (the readings
    // of the category toleree, which the place rules out, aside), and the one
    // form of its entries with the wanted features.
    std::optional<std::u16string> Remplace(std::size_t v, uint32_t seul, uint32_t voulu,
                                           std::optional<Categorie> toleree) const
    {
        std::vector<Lecture> lectures;
        Lis(v, lectures);
        // "mangé-je" is no word alone.
        std::erase_if(lectures, [](Lecture const &l) { return (l.traits & t::kAvantJe) != 0; });
        std::vector<Lecture> verbes;
        for (Lecture const &l : lectures) {
            if (l.categorie == Categorie::Verbe) {
                if ((l.traits & kFormesNonFinies) != seul || (l.traits & kTempsFinis) != 0)
                    return std::nullopt;
                verbes.push_back(l);
            } else if (l.categorie != toleree) {
                return std::nullopt;
            }
        }
        if (verbes.empty())
            return std::nullopt;
        std::optional<std::u16string> r;
        std::vector<Lecture> formes;
        for (Lecture const &l : verbes) {
            formes.clear();
            c.lexique->FormesEntree(l.noEntree, voulu, formes);
            for (Lecture const &f : formes) {
                if (f.categorie != Categorie::Verbe || f.region != lexique::Region::Partout)
                    continue;
                if (r && *r != f.forme)
                    return std::nullopt;
                r = f.forme;
            }
        }
        return r;
    }

    // "il a manger": the participle, masculine singular (no object before).
    void ApresAvoir(std::size_t i)
    {
        std::size_t const v = Gouverne(i);
        if (v == std::u16string::npos)
            return;
        // "le manger" is a noun only after a determiner.
        if (auto const f = Remplace(v, t::kInfinitif, t::kParticipePasse | t::kMasculin | t::kSingulier, Categorie::Nom))
            Signale(v, *f, u"Après l’auxiliaire « avoir », le verbe se met au participe passé.");
    }

    // "je vais mangé": the infinitive.
    void ApresModal(std::size_t i)
    {
        std::size_t const v = Gouverne(i);
        if (v == std::u16string::npos)
            return;
        // These verbs take no adjective: "mangé" is the participle.
        if (auto const f = Remplace(v, t::kParticipePasse, t::kInfinitif, Categorie::Adjectif))
            Signale(v, *f, u"Après ce verbe, le second verbe se met à l’infinitif.");
    }

    // "pour mangé": the infinitive.
    void ApresPreposition(std::size_t i)
    {
        std::size_t const v = i + 1;
        if (!SeSuivent(c.phrase, c.mots[i], c.mots[v]) || Inconnu(v))
            return;
        analyseur::MotSegment const &m = c.mots[v];
        if (m.apostropheFinale || m.texte.empty() || !UniCaractere::EstMinuscule(m.texte.front()) ||
            m.texte.find(u'-') != std::u16string::npos)
            return;
        // After "pour" and "sans", the participle's adjective has no place
        // ("pour mangé"); after "à" and "de" it has ("à jeun", "de prévu").
        bool const adjectifExclu = EstDansTable(kPrepositionsSansAdjectif, c.mots[i].texte);
        if (auto const f = Remplace(v, t::kParticipePasse, t::kInfinitif,
                                    adjectifExclu ? std::optional<Categorie>(Categorie::Adjectif) : std::nullopt))
            Signale(v, *f, u"Après une préposition, le verbe se met à l’infinitif.");
    }

    void Signale(std::size_t v, std::u16string forme, std::u16string_view explication)
    {
        if (code.Present())
            return;
        sortie.push_back(
            DetectionSurMot(eGenreRegle::Grammaire, kCodeParticipeInfinitif, c.mots[v], std::move(forme), explication));
    }

    ContexteRegles const &c;
    std::vector<Detection> &sortie;
    IndiceCode code;
};

} // namespace

void DetecteParticipes(ContexteRegles const &contexte, std::vector<Detection> &detections)
{
    Participes(contexte, detections).Detecte();
}

} // namespace regles::fr
