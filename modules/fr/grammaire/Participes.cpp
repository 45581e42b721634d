#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "modules/common/lexique/Lexique.h"
#include "modules/common/lexique/ProprietesVerbe.h"
#include "modules/common/lexique/TraitsLexique.h"
#include "modules/common/regles/ErrRegle.h"
#include "modules/fr/regles/ReglesFR.h"
#include "modules/common/regles/OutilsRegles.h"
#include "modules/fr/grammaire/GrammaireFR.h"
#include "modules/fr/grammaire/OutilsGrammaire.h"

using namespace std::string_view_literals;

namespace regles::fr {

namespace {

using lexique::Categorie;
using Lecture = lexique::Lexique::Lecture;
namespace t = lexique::traits;

// A detection whose guide article the rule knows better than its code: the
// agreement after "avoir", after "être", of a pronominal verb.
Detection AvecArticle(int32_t article, Detection d)
{
    d.article = article;
    return d;
}

// The adverbs that may stand between an auxiliary or a verb and what it
// governs ("il n'a pas mangé", "il a bien dormi").
constexpr std::u16string_view kAdverbesEntre[] = {u"pas",    u"plus",    u"jamais", u"bien",  u"déjà",  u"toujours",
                                                  u"rien",   u"souvent", u"encore", u"trop",  u"mal",   u"vraiment",
                                                  u"enfin",  u"aussi",   u"point",  u"guère", u"tant",
                                                  // Of degree and of time: "sont très lourds", "ont beaucoup aimé".
                                                  u"très",   u"assez",   u"plutôt", u"beaucoup", u"tellement",
                                                  u"presque", u"longtemps", u"vite", u"parfois",
                                                  // "ont tout mangé", "sont tous partis", "a pourtant accepté".
                                                  u"tout", u"tous", u"toutes", u"pourtant", u"ensuite", u"alors",
                                                  u"finalement", u"seulement", u"sûrement", u"certainement"};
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
// Other verbs that an infinitive follows and never a participle ("je
// préfère rester").
constexpr std::u16string_view kDevantInfinitif[] = {u"préférer", u"espérer", u"souhaiter", u"oser", u"désirer",
                                                    u"aimer",    u"adorer",  u"détester"};
// The participles of the modals after "avoir" ("j'ai pu finir").
constexpr std::u16string_view kParticipesModaux[] = {u"pu", u"dû", u"voulu"};
// The object pronouns between a subject pronoun and "avoir" ("il m'a").
constexpr std::u16string_view kObjetsAvantAvoir[] = {u"me", u"te", u"nous", u"vous", u"lui", u"leur", u"le", u"la"};
constexpr std::u16string_view kObjetsElidesAvantAvoir[] = {u"m", u"t", u"l"};
// The relative pronoun before a subject, an object that makes a participle
// after "avoir" agree ("les pommes que j'ai mangées").
constexpr std::u16string_view kObjetsAvant[] = {u"que", u"qu"};
// The verbs other than "être" whose adjective agrees with the subject ("elles
// semblent heureuses", "ils restent assis").
constexpr std::u16string_view kVerbesAttributifs[] = {u"sembler", u"paraître", u"devenir", u"rester",
                                                      u"demeurer"};

// The verbs whose "que" may stand for a measure, a price or a time rather
// than an object ("les années qu'il a vécu", "les efforts que ça m'a
// coûté"), and "faire", "laisser", "voir" with an infinitive left out.
constexpr std::u16string_view kVerbesDeMesure[] = {u"vivre",  u"courir", u"coûter", u"valoir",  u"peser",
                                                   u"mesurer", u"durer", u"dormir", u"régner", u"marcher",
                                                   u"attendre", u"faire", u"laisser", u"voir",  u"entendre",
                                                   u"pouvoir", u"vouloir", u"devoir", u"croire", u"penser"};
// Of those, the ones that an object pronoun before them leaves invariable:
// a measure is no object ("les dix euros que ça a coûté"), and "pouvoir",
// "devoir" stand for an infinitive left out ("je les ai dû"). A pronoun
// before "voir", "vivre" or "faire" is their object ("je les ai vus").
constexpr std::u16string_view kVerbesDeMesureSansObjet[] = {u"coûter", u"valoir",  u"durer",  u"dormir",
                                                            u"régner", u"marcher", u"pouvoir", u"devoir"};
constexpr std::u16string_view kPronomsSujets[] = {u"je",   u"tu",  u"il",  u"elle", u"on",
                                                  u"nous", u"vous", u"ils", u"elles"};
constexpr std::u16string_view kJeElide[] = {u"j"};
// The subject pronouns whose gender or number an attribute takes, with their
// person ("nous" gives its number only; "vous" may be one person).
struct PronomGenre {
    std::u16string_view pronom;
    uint32_t traits;
};
constexpr PronomGenre kPronomsGenres[] = {
    {u"il", t::kTroisiemePersonne | t::kMasculin | t::kSingulier},
    {u"elle", t::kTroisiemePersonne | t::kFeminin | t::kSingulier},
    {u"ils", t::kTroisiemePersonne | t::kMasculin | t::kPluriel},
    {u"elles", t::kTroisiemePersonne | t::kFeminin | t::kPluriel},
    {u"nous", t::kPremierePersonne | t::kPluriel},
};
constexpr uint32_t kPersonnes = t::kPremierePersonne | t::kDeuxiemePersonne | t::kTroisiemePersonne;
constexpr std::u16string_view kEntreSujetEtVerbe[] = {u"ne", u"y", u"en"};
// The pronouns between "les" and "avoir" ("je les lui ai donnés"), and
// before "les" ("il me les a donnés").
constexpr std::u16string_view kEntreLesEtAvoir[] = {u"lui", u"leur", u"y"};
constexpr std::u16string_view kIndirectsAvantLes[] = {u"me", u"te", u"nous", u"vous"};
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
        std::vector<Lecture> lectures, tampon;
        for (std::size_t i = 0; i + 1 < c.mots.size(); ++i) {
            analyseur::MotSegment const &m = c.mots[i];
            RenduCompte(i);
            if (Inconnu(i) || m.pointFinal)
                continue;
            if (m.apostropheFinale ? EstDansTable(kPrepositionsElidees, m.texte) : EstDansTable(kPrepositions, m.texte)) {
                if (i == 0 || !EstDansTable(kAvantDeAdjectif, c.mots[i - 1].texte))
                    ApresPreposition(i);
                continue;
            }
            if (m.apostropheFinale)
                continue;
            // "Merci de m'avoir appeler", "après avoir manger": the infinitive
            // "avoir" is the auxiliary of a compound infinitive, which takes
            // the participle.
            if (Minuscules(m.texte) == u"avoir"sv && i > 0 && SeSuivent(c.phrase, c.mots[i - 1], m)) {
                ApresAvoir(i);
                continue;
            }
            // "j'ai pu fini": after "avoir", the participle of a modal is
            // one still, an infinitive follows.
            if (i > 0 && EstDansTable(kParticipesModaux, m.texte) && FormeDAvoir(i - 1) &&
                SeSuivent(c.phrase, c.mots[i - 1], m)) {
                ApresModal(i, true);
                continue;
            }
            // Only a word with a conjugated reading beside its nouns' goes on
            // below: the others are ruled out before their readings are
            // copied to be filtered.
            std::vector<Lecture> const &toutes = LecturesDe(c, i, tampon);
            if (std::none_of(toutes.begin(), toutes.end(), [](Lecture const &l) {
                    return l.categorie != Categorie::Nom && (l.traits & kTempsFinis) != 0;
                }))
                continue;
            Lis(i, lectures);
            // A conjugated verb, whatever a noun of the same spelling (the
            // letter "a"): the pronoun before it makes it the verb.
            std::erase_if(lectures, [](Lecture const &l) { return l.categorie == Categorie::Nom; });
            // "reste" is also an imperative: beside a conjugated form of the
            // same spelling, it changes nothing of what follows.
            if (std::any_of(lectures.begin(), lectures.end(),
                            [](Lecture const &l) { return (l.traits & kTempsFinis) != 0; }))
                std::erase_if(lectures, [](Lecture const &l) {
                    return (l.traits & t::kImperatif) != 0 && (l.traits & kTempsFinis) == 0;
                });
            // "suis" is also of "suivre", "sommes" of "sommer": before an
            // infinitive, after a subject pronoun, only "être" makes sense.
            if (std::any_of(lectures.begin(), lectures.end(), [](Lecture const &l) { return l.lemme != u"être"sv; }) &&
                std::any_of(lectures.begin(), lectures.end(), [](Lecture const &l) {
                    return l.lemme == u"être"sv && (l.traits & kTempsFinis) != 0;
                })) {
                std::erase_if(lectures, [](Lecture const &l) { return l.lemme != u"être"sv; });
                ApresEtre(i, lectures);
                continue;
            }
            if (lectures.empty() || !std::all_of(lectures.begin(), lectures.end(), [](Lecture const &l) {
                    return (l.categorie == Categorie::Verbe || l.categorie == Categorie::Auxiliaire) &&
                           (l.traits & kTempsFinis) != 0;
                }))
                continue;
            bool const avoir = std::all_of(lectures.begin(), lectures.end(),
                                           [](Lecture const &l) { return l.lemme == u"avoir"sv; });
            bool const modal = std::all_of(lectures.begin(), lectures.end(), [](Lecture const &l) {
                return EstDansTable(kModaux, l.lemme) || EstDansTable(kDevantInfinitif, l.lemme);
            });
            bool const etre = std::all_of(lectures.begin(), lectures.end(),
                                          [](Lecture const &l) { return l.lemme == u"être"sv; });
            bool const attributif = std::all_of(lectures.begin(), lectures.end(), [](Lecture const &l) {
                return EstDansTable(kVerbesAttributifs, l.lemme);
            });
            if (avoir && SujetPronom(i)) {
                ApresAvoir(i);
                SansObjetAvant(i);
                ApresAvoirEte(i, lectures);
            } else if (avoir && SujetEtClitiques(i)) {
                // "il m'a demander": an object pronoun between, the
                // participle all the same (its agreement is another matter).
                ApresAvoir(i);
            } else if (avoir) {
                // "Ont va au parc": a form of "avoir" opening a clause with no
                // subject is no auxiliary (the homophones propose "on").
                if (i == 0 || !Lies(i, i))
                    continue;
                ApresObjetEtAvoir(i);
                ApresLesEtAvoir(i);
                // Only "a" is also the preposition without its accent ("une
                // machine a laver"): "ont", "avons", "avez" are the auxiliary
                // whatever their subject ("les employés ont recevoir").
                // "Le facteur a déposer les lettres": a noun phrase opening
                // the sentence, and no other verb after, make "a" its verb.
                // "Le voisin m'a dis bonjour": the same past an elided object
                // pronoun.
                bool const pronomElide = i >= 3 && c.mots[i - 1].apostropheFinale &&
                                         EstDansTable(kObjetsElides, Minuscules(c.mots[i - 1].texte)) &&
                                         GroupeNomEnTete(i - 1);
                if (Minuscules(m.texte) != u"a"sv ||
                    ((GroupeNomEnTete(i) || pronomElide) && !VerbeConjugueApres(i + 2)))
                    ApresAvoir(i);
                if (GroupeNomEnTete(i)) {
                    SansObjetAvant(i);
                    ApresAvoirEte(i, lectures);
                }
            }
            else if (modal)
                ApresModal(i);
            else if (etre)
                ApresEtre(i, lectures);
            else if (attributif)
                ApresEtre(i, lectures, false);
        }
    }

private:
    bool Inconnu(std::size_t i) const { return i < c.inconnus.size() && c.inconnus[i]; }

    void Lis(std::size_t i, std::vector<Lecture> &lectures) const { LisLectures(c, i, lectures); }

    // Where the words "ne" (or "n'"), "y" and "en" right before word i begin,
    // passing at most `auPlus` of them; i when there are none.
    std::size_t AvantNeYEn(std::size_t i, std::size_t auPlus) const
    {
        std::size_t k = i;
        for (std::size_t n = 0; k > 0 && n < auPlus; ++n) {
            analyseur::MotSegment const &m = c.mots[k - 1];
            if (m.apostropheFinale ? EstDansTable(kNeElide, m.texte) : EstDansTable(kEntreSujetEtVerbe, m.texte))
                --k;
            else
                break;
        }
        return k;
    }

    // Word i is a conjugated form of "avoir" and nothing else but a noun.
    bool FormeDAvoir(std::size_t i) const
    {
        std::vector<Lecture> tampon;
        std::vector<Lecture> const &l = LecturesDe(c, i, tampon);
        return std::any_of(l.begin(), l.end(), [](Lecture const &x) { return x.lemme == u"avoir"sv && (x.traits & kTempsFinis) != 0; }) &&
               std::all_of(l.begin(), l.end(), [](Lecture const &x) {
                   return x.categorie == Categorie::Nom || x.lemme == u"avoir"sv;
               });
    }

    // A subject pronoun before "avoir" at i past one or two object
    // pronouns ("il m'a", "je vous ai", "elle ne lui a").
    bool SujetEtClitiques(std::size_t i) const
    {
        std::size_t k = i;
        int clitiques = 0;
        while (k > 0 && clitiques < 3) {
            analyseur::MotSegment const &m = c.mots[k - 1];
            if (!SeSuivent(c.phrase, m, c.mots[k]) || m.pointFinal)
                return false;
            bool const clitique = m.apostropheFinale ? EstDansTable(kObjetsElidesAvantAvoir, m.texte) || EstDansTable(kNeElide, m.texte)
                                                     : EstDansTable(kObjetsAvantAvoir, m.texte) ||
                                                           EstDansTable(kEntreSujetEtVerbe, m.texte);
            if (!clitique)
                break;
            --k;
            ++clitiques;
        }
        if (clitiques == 0 || k == 0 || k == i)
            return false;
        analyseur::MotSegment const &sujet = c.mots[k - 1];
        return sujet.apostropheFinale ? EstDansTable(kJeElide, sujet.texte)
                                      : EstDansTable(kPronomsSujets, Minuscules(sujet.texte));
    }

    // "La décision a été pris": after "avoir" and "été", the passive's
    // participle agrees with the subject as after "être".
    void ApresAvoirEte(std::size_t i, std::vector<Lecture> const &avoir)
    {
        std::size_t const ete = i + 1;
        if (ete + 1 >= c.mots.size() || c.mots[ete].texte != u"été"sv || !SeSuivent(c.phrase, c.mots[i], c.mots[ete]) ||
            c.mots[i].pointFinal)
            return;
        ApresEtre(ete, avoir, false, i);
    }

    // The auxiliary's subject is a personal pronoun before it, past "ne" and
    // "y", "en": after a noun, "a" may be the preposition typed without its
    // accent ("une machine a laver").
    bool SujetPronom(std::size_t i) const
    {
        std::size_t const k = AvantNeYEn(i, 3);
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

    // The one spelling that the readings' entries give with the wanted
    // features (`voulu` of each reading) in the reading's own category, used
    // everywhere and kept by `garde`: nothing when there is none, or when two
    // spellings qualify (too unsure to propose either). A spelling never met
    // in the corpora gives way to one that was ("résolus", not "résouts").
    template <typename Voulu, typename Garde>
    std::optional<std::u16string> FormeUnique(std::vector<Lecture> const &lectures, Voulu voulu, Garde garde) const
    {
        std::optional<std::u16string> r, rare;
        bool plusieurs = false, plusieursRares = false;
        std::vector<Lecture> formes;
        for (Lecture const &l : lectures) {
            formes.clear();
            c.lexique->FormesEntree(l.noEntree, voulu(l), formes);
            for (Lecture const &f : formes) {
                if (f.categorie != l.categorie || f.region != lexique::Region::Partout || !garde(f))
                    continue;
                std::optional<std::u16string> &choisie = f.classeFrequence > 0 ? r : rare;
                bool &deux = f.classeFrequence > 0 ? plusieurs : plusieursRares;
                if (choisie && *choisie != f.forme)
                    deux = true;
                choisie = f.forme;
            }
        }
        if (r)
            return plusieurs ? std::nullopt : r;
        return plusieursRares ? std::nullopt : rare;
    }

    // Every verb reading of the word a form of that kind only (the readings
    // of the category toleree, which the place rules out, aside), and the one
    // form of its entries with the wanted features.
    std::optional<std::u16string> Remplace(std::size_t v, uint32_t seul, uint32_t voulu,
                                           std::optional<Categorie> toleree,
                                           std::optional<Categorie> toleree2 = std::nullopt) const
    {
        // "mangé-je" is no word alone.
        std::vector<Lecture> tamponLectures;
        std::vector<Lecture> const &lectures = LecturesSans(c, v, t::kAvantJe, tamponLectures);
        std::vector<Lecture> verbes;
        for (Lecture const &l : lectures) {
            // "ils ont être": "être" is read as a verb and as the auxiliary.
            if (l.categorie == Categorie::Verbe || l.categorie == Categorie::Auxiliaire) {
                if ((l.traits & kFormesNonFinies) != seul || (l.traits & kTempsFinis) != 0)
                    return std::nullopt;
                verbes.push_back(l);
            } else if (l.categorie != toleree && l.categorie != toleree2) {
                return std::nullopt;
            }
        }
        if (verbes.empty())
            return std::nullopt;
        return FormeUnique(
            verbes, [voulu](Lecture const &) { return voulu; }, [](Lecture const &) { return true; });
    }

    // "il a manger": the participle, masculine singular (no object before).
    void ApresAvoir(std::size_t i)
    {
        std::size_t const v = Gouverne(i);
        if (v == std::u16string::npos)
            return;
        // "le manger" is a noun only after a determiner. The participle of a
        // verb without object is stored invariable ("dormi", "marché").
        std::optional<std::u16string> f =
            Remplace(v, t::kInfinitif, t::kParticipePasse | t::kMasculin | t::kSingulier, Categorie::Nom);
        if (!f)
            f = Remplace(v, t::kInfinitif, t::kParticipePasse | t::kInvariable, Categorie::Nom);
        // "j'ai peut de temps": before "de", the adverb of quantity, which
        // the homophones' rule gives; no "pu de" is meant.
        bool const peuDe = (Minuscules(c.mots[v].texte) == u"peut"sv || Minuscules(c.mots[v].texte) == u"peux"sv) &&
                           v + 1 < c.mots.size() && !c.mots[v].pointFinal &&
                           (c.mots[v + 1].texte == u"de"sv || (c.mots[v + 1].apostropheFinale && c.mots[v + 1].texte == u"d"sv));
        if (!f && !peuDe)
            f = ParticipeDuConjugue(v);
        if (!f && ImparfaitDEtre(v))
            f = u"été";
        if (f)
            Signale(v, *f, u"Après l’auxiliaire « avoir », le verbe se met au participe passé.");
    }

    // "elles se sont rendues compte": in "se rendre compte" the noun is the
    // object, after the participle, which stays invariable.
    void RenduCompte(std::size_t i)
    {
        static constexpr std::u16string_view kRendusAccordes[] = {u"rendue", u"rendus", u"rendues"};
        if (i == 0 || Inconnu(i) || c.mots[i].pointFinal || !EstDansTable(kRendusAccordes, c.mots[i].texte) ||
            c.mots[i + 1].texte != u"compte"sv || !SeSuivent(c.phrase, c.mots[i], c.mots[i + 1]))
            return;
        // "la somme est rendue compte tenu des frais".
        if (i + 2 < c.mots.size() && c.mots[i + 2].texte == u"tenu"sv)
            return;
        // After a form of "être", whatever a noun of its spelling ("est"), past
        // an adverb ("s'est bien rendue compte").
        std::vector<Lecture> lectures;
        for (std::size_t k = i; k > 0 && i - k < 3; --k) {
            if (EstDansTable(kAdverbesEntre, c.mots[k - 1].texte))
                continue;
            Lis(k - 1, lectures);
            if (!std::any_of(lectures.begin(), lectures.end(), [](Lecture const &l) {
                    return (l.categorie == Categorie::Verbe || l.categorie == Categorie::Auxiliaire) && l.lemme == u"être"sv;
                }))
                return;
            if (!code.Present())
                sortie.push_back(AvecArticle(
                    kArticleParticipePronominal,
                    DetectionSurMot(eGenreRegle::Grammaire, kCodeAccordParticipe, c.mots[i], u"rendu",
                                    u"Dans « se rendre compte », le participe passé reste invariable.")));
            return;
        }
    }

    // "j'ai était", "ils ont étaient": the imperfect of "être" written for
    // its participle, which sounds nearly the same ("il a est" is another
    // slip, left alone). The word's other readings are conjugated forms,
    // which cannot follow "avoir" either ("étaient" is also of "étayer").
    bool ImparfaitDEtre(std::size_t v) const
    {
        std::vector<Lecture> tamponLectures;
        std::vector<Lecture> const &lectures = LecturesDe(c, v, tamponLectures);
        bool etre = false;
        for (Lecture const &l : lectures) {
            if ((l.categorie != Categorie::Verbe && l.categorie != Categorie::Auxiliaire) ||
                (l.traits & kTempsFinis) == 0 || (l.traits & kFormesNonFinies) != 0)
                return false;
            if (l.lemme == u"être"sv) {
                if ((l.traits & kTempsFinis) != t::kImparfait)
                    return false;
                etre = true;
            }
        }
        return etre;
    }

    // "on a finit", "il a prit", "il a mange": a conjugated form of the verb
    // written for its participle, which sounds the same or nearly. Only a
    // word that is nothing but conjugated forms of verbs (not "être" or
    // "avoir": "il a est" is another slip), and the one participle of their
    // entries.
    std::optional<std::u16string> ParticipeDuConjugue(std::size_t v, uint32_t accord = t::kMasculin | t::kSingulier) const
    {
        std::vector<Lecture> tamponLectures;
        std::vector<Lecture> const &lectures = LecturesSans(c, v, t::kAvantJe, tamponLectures);
        if (lectures.empty() || !std::all_of(lectures.begin(), lectures.end(), [](Lecture const &l) {
                return l.categorie == Categorie::Verbe && (l.traits & (kTempsFinis | t::kImperatif)) != 0 &&
                       (l.traits & kFormesNonFinies) == 0 && l.lemme != u"être"sv && l.lemme != u"avoir"sv;
            }))
            return std::nullopt;
        return ParticipeAccordeOuInvariable(lectures, accord);
    }

    // The one participle of the readings' entries in gender and number
    // `accord`, or else the one stored invariable ("dormi").
    std::optional<std::u16string> ParticipeAccordeOuInvariable(std::vector<Lecture> const &lectures,
                                                               uint32_t accord) const
    {
        std::optional<std::u16string> f = FormeUnique(
            lectures, [accord](Lecture const &) { return t::kParticipePasse | accord; },
            [](Lecture const &) { return true; });
        if (!f)
            f = FormeUnique(
                lectures, [](Lecture const &) { return t::kParticipePasse | t::kInvariable; },
                [](Lecture const &) { return true; });
        return f;
    }

    // "nous avons mangés", "les enfants ont joués": the subject (a pronoun
    // right before, or the noun phrase that opens the sentence) leaves no
    // room for an object before "avoir", so the participle stays in the
    // masculine singular.
    void SansObjetAvant(std::size_t i)
    {
        // "ils nous ont vus", "je vous ai vus": "nous" or "vous" after
        // another subject is the object.
        std::size_t const k = AvantNeYEn(i, i);
        if (k >= 2) {
            std::u16string const pronom = Minuscules(c.mots[k - 1].texte);
            analyseur::MotSegment const &avant = c.mots[k - 2];
            if ((pronom == u"nous"sv || pronom == u"vous"sv) &&
                (avant.apostropheFinale ? EstDansTable(kJeElide, avant.texte)
                                        : EstDansTable(kPronomsSujets, Minuscules(avant.texte))))
                return;
        }
        std::size_t const v = Gouverne(i);
        if (v == std::u16string::npos)
            return;
        std::vector<Lecture> tamponLectures;
        std::vector<Lecture> const &lectures = LecturesSans(c, v, t::kAvantJe, tamponLectures);
        std::vector<Lecture> participes;
        // "J'ai finis": right after "avoir", a conjugated form of the
        // participle's spelling ("je finis") has no place; the participle
        // is what was meant.
        bool const suitAvoir = v == i + 1 && std::any_of(lectures.begin(), lectures.end(), [](Lecture const &l) {
            return l.categorie == Categorie::Verbe && (l.traits & t::kParticipePasse) != 0;
        });
        for (Lecture l : lectures) {
            if (l.categorie == Categorie::Adjectif || l.categorie == Categorie::Nom)
                continue;
            if (suitAvoir && l.categorie == Categorie::Verbe) {
                if ((l.traits & t::kParticipePasse) == 0)
                    continue;
                l.traits &= ~kTempsFinis;
            }
            if (l.categorie != Categorie::Verbe || (l.traits & kFormesNonFinies) != t::kParticipePasse ||
                (l.traits & kTempsFinis) != 0)
                return;
            participes.push_back(l);
        }
        bool const accorde = std::any_of(participes.begin(), participes.end(), [](Lecture const &l) {
            return (l.traits & (t::kFeminin | t::kPluriel)) != 0 && (l.traits & t::kInvariable) == 0;
        });
        if (participes.empty() || !accorde ||
            std::any_of(participes.begin(), participes.end(), [](Lecture const &l) {
                return (l.traits & t::kInvariable) != 0 ||
                       ((l.traits & t::kFeminin) == 0 && (l.traits & t::kPluriel) == 0);
            }))
            return;
        std::optional<std::u16string> const r = ParticipeAccordeOuInvariable(participes, t::kMasculin | t::kSingulier);
        if (r && !code.Present())
            sortie.push_back(AvecArticle(
                kArticleParticipeAvoir,
                DetectionSurMot(eGenreRegle::Grammaire, kCodeAccordParticipe, c.mots[v], *r,
                                u"Après « avoir », le participe passé ne s’accorde pas avec le sujet.")));
    }

    // The readings of word v, the participle after "avoir", when each one
    // that can follow "avoir" is the past participle of a verb that takes a
    // direct object, and none of the verbs `exclus` whose object may be
    // something else ("écrit" is also a noun and "il écrit", "vu" a
    // preposition: none of them follows "avoir"); false when one is anything
    // else or when there is none.
    bool ParticipesATransitifDirect(std::size_t v, std::vector<Lecture> &participes,
                                    std::span<std::u16string_view const> exclus) const
    {
        std::vector<Lecture> tamponLectures;
        std::vector<Lecture> const &lectures = LecturesSans(c, v, t::kAvantJe, tamponLectures);
        participes.clear();
        for (Lecture const &l : lectures) {
            if (l.categorie == Categorie::Adjectif || l.categorie == Categorie::Nom ||
                l.categorie == Categorie::Preposition ||
                (l.categorie == Categorie::Verbe && (l.traits & kTempsFinis) != 0 && (l.traits & kFormesNonFinies) == 0))
                continue;
            if (l.categorie != Categorie::Verbe || (l.traits & kFormesNonFinies) != t::kParticipePasse ||
                (l.traits & kTempsFinis) != 0)
                return false;
            std::optional<lexique::Lexique::Entree> const entree = c.lexique->EntreePourNo(l.noEntree);
            if (!entree || (entree->proprietes & lexique::proprietes::kTransitifDirect) == 0 ||
                (entree->proprietes & lexique::proprietes::kImpersonnel) != 0 || EstDansTable(exclus, l.lemme))
                return false;
            participes.push_back(l);
        }
        return !participes.empty();
    }

    // An infinitive (or an unknown word) right after word v: "les maisons
    // que j'ai fait construire", "je les ai vu partir", whose participle the
    // infinitive's own reading decides.
    bool InfinitifApres(std::size_t v) const
    {
        if (v + 1 >= c.mots.size() || c.mots[v].pointFinal || !SeSuivent(c.phrase, c.mots[v], c.mots[v + 1]))
            return false;
        std::vector<Lecture> tamponApres;
        std::vector<Lecture> const &apres = LecturesDe(c, v + 1, tamponApres);
        return Inconnu(v + 1) || std::any_of(apres.begin(), apres.end(), [](Lecture const &l) {
                   return l.categorie == Categorie::Verbe && (l.traits & t::kInfinitif) != 0;
               });
    }

    // "je les ai vu": "les" between a subject pronoun and "avoir" (past
    // "ne", an indirect pronoun before it, "lui", "leur" or "y" after it) is
    // the auxiliary's direct object, plural, so the participle of a verb that
    // takes one is plural too. Its gender is not known: the masculine is
    // proposed and the explanation gives the feminine.
    void ApresLesEtAvoir(std::size_t i)
    {
        std::size_t k = i;
        while (k > 0 && EstDansTable(kEntreLesEtAvoir, c.mots[k - 1].texte) && !c.mots[k - 1].apostropheFinale)
            --k;
        if (k == 0 || k + 2 < i || c.mots[k - 1].apostropheFinale || Minuscules(c.mots[k - 1].texte) != u"les"sv)
            return;
        std::size_t debut = k - 1;
        if (debut > 0 && !c.mots[debut - 1].apostropheFinale && EstDansTable(kIndirectsAvantLes, c.mots[debut - 1].texte))
            --debut;
        debut = AvantNeYEn(debut, 1);
        if (debut == 0 || !Lies(debut, i))
            return;
        analyseur::MotSegment const &s = c.mots[debut - 1];
        if (!(s.apostropheFinale ? EstDansTable(kJeElide, s.texte) : EstDansTable(kPronomsSujets, s.texte)))
            return;
        // "les pommes que je les ai": nothing a relative pronoun opens.
        if (debut >= 2 && EstDansTable(kObjetsAvant, c.mots[debut - 2].texte))
            return;
        std::size_t const v = Gouverne(i);
        if (v == std::u16string::npos || InfinitifApres(v))
            return;
        std::vector<Lecture> participes;
        if (!ParticipesATransitifDirect(v, participes, kVerbesDeMesureSansObjet))
            return;
        // "Ces photos, je les ai pris": a feminine antecedent; the masculine
        // in "-s" is then no plural already.
        uint32_t const genre = debut == 3 ? GenreDeLAntecedent() : 0;
        if (std::any_of(participes.begin(), participes.end(), [genre](Lecture const &l) {
                return (l.traits & t::kPluriel) != 0 ||
                       ((l.traits & t::kInvariable) != 0 && (genre != t::kFeminin || (l.traits & t::kFeminin) != 0));
            }))
            return;
        auto const garde = [](uint32_t genre) {
            return [genre](Lecture const &f) {
                return (f.traits & t::kPluriel) != 0 && (f.traits & t::kAvantJe) == 0 &&
                       ((f.traits & (t::kMasculin | t::kFeminin)) == genre || (f.traits & (t::kMasculin | t::kFeminin)) == 0);
            };
        };
        auto const pluriel = [](Lecture const &) { return t::kParticipePasse | t::kPluriel; };
        std::optional<std::u16string> const masculin = FormeUnique(participes, pluriel, garde(t::kMasculin));
        std::optional<std::u16string> const feminin = FormeUnique(participes, pluriel, garde(t::kFeminin));
        if (!feminin || (!masculin && genre != t::kFeminin) || code.Present())
            return;
        std::u16string explication = u"Après « avoir », le participe passé s’accorde avec le complément d’objet direct "
                                     u"placé avant lui, ici « les », au pluriel";
        // "Ces photos, je les ai prises": the noun phrase that opens the
        // sentence, before the comma, is what "les" stands for.
        if (genre == t::kFeminin) {
            sortie.push_back(AvecArticle(kArticleParticipeAvoir,
                                         DetectionSurMot(eGenreRegle::Grammaire, kCodeAccordParticipe, c.mots[v], *feminin,
                                                         explication + u", ici féminin.")));
            return;
        }
        if (*feminin != *masculin && genre == 0)
            explication = Redige(c,
                                 u"Après « avoir », le participe passé s’accorde avec le complément d’objet direct "
                                 u"placé avant lui, ici « les », au pluriel (« {1} » s’il désigne des noms féminins).",
                                 {*feminin});
        else
            explication += u".";
        sortie.push_back(AvecArticle(
            kArticleParticipeAvoir,
            DetectionSurMot(eGenreRegle::Grammaire, kCodeAccordParticipe, c.mots[v], *masculin, explication)));
    }

    // The gender of a plural determiner and a noun of one gender that open
    // the sentence before a comma ("Ces photos, je les ai"); 0 otherwise.
    uint32_t GenreDeLAntecedent() const
    {
        if (c.mots.size() < 3 || Inconnu(0) || Inconnu(1) || c.mots[0].apostropheFinale || c.mots[1].pointFinal ||
            !SeSuivent(c.phrase, c.mots[0], c.mots[1]) || SeSuivent(c.phrase, c.mots[1], c.mots[2]) ||
            NombreDeterminant(Minuscules(c.mots[0].texte)) != eNombre::Pluriel)
            return 0;
        std::u16string_view const texte = c.phrase.DonneTexteOrigAnalyse().Prete();
        std::size_t const fin = c.mots[1].debut + c.mots[1].texte.size();
        if (fin >= texte.size() || texte[fin] != u',')
            return 0;
        std::vector<Lecture> tampon;
        std::vector<Lecture> const &lectures = LecturesDe(c, 1, tampon);
        uint32_t genre = 0;
        for (Lecture const &l : lectures) {
            // "photos" is also an adjective, of no gender; "robes" a verb of
            // the second person, which no determiner opens.
            if (l.categorie == Categorie::Adjectif ||
                ((l.categorie == Categorie::Verbe || l.categorie == Categorie::Auxiliaire) &&
                 (l.traits & (t::kPremierePersonne | t::kDeuxiemePersonne)) != 0 && (l.traits & t::kTroisiemePersonne) == 0))
                continue;
            if (l.categorie != Categorie::Nom || (l.traits & t::kPluriel) == 0 || (l.traits & t::kEpicene) != 0)
                return 0;
            genre |= l.traits & (t::kMasculin | t::kFeminin);
        }
        return genre == t::kMasculin || genre == t::kFeminin ? genre : 0;
    }

    // "les pommes que j'ai mangé": after "avoir", the participle agrees with
    // the direct object before it, here the noun that "que" stands for. Only
    // where nothing else can be: the noun phrase (a determiner and a noun
    // only, of one gender) opens the sentence or follows a sign, "que" comes
    // right after it, then a subject pronoun; the verb takes a direct object
    // and never goes without one; no infinitive follows ("les maisons que
    // j'ai fait construire").
    void ApresObjetEtAvoir(std::size_t i)
    {
        std::size_t const k = AvantNeYEn(i, 2);
        // k - 1 the subject, k - 2 "que", k - 3 the noun, k - 4 its determiner.
        if (k < 4)
            return;
        std::size_t const sujet = k - 1, que = k - 2, nom = k - 3, det = k - 4;
        analyseur::MotSegment const &s = c.mots[sujet];
        if (!(s.apostropheFinale ? EstDansTable(kJeElide, s.texte) : EstDansTable(kPronomsSujets, s.texte)) ||
            !EstDansTable(kObjetsAvant, c.mots[que].texte))
            return;
        for (std::size_t j = det + 1; j <= i; ++j)
            if (Inconnu(j) || c.mots[j - 1].pointFinal || !SeSuivent(c.phrase, c.mots[j - 1], c.mots[j]))
                return;
        if (det > 0 && SeSuivent(c.phrase, c.mots[det - 1], c.mots[det]))
            return;
        eNombre const nombre = NombreDeterminant(Minuscules(c.mots[det].texte));
        if (nombre == eNombre::Inconnu || c.mots[det].apostropheFinale)
            return;
        std::vector<Lecture> tamponLectures;
        std::vector<Lecture> const &lectures = LecturesDe(c, nom, tamponLectures);
        uint32_t const voulu = nombre == eNombre::Pluriel ? t::kPluriel : t::kSingulier;
        uint32_t genre = 0;
        // After its determiner the word is a noun ("livres" is no verb there);
        // its noun readings give one gender.
        for (Lecture const &l : lectures) {
            if (l.categorie == Categorie::Verbe || l.categorie == Categorie::Adjectif)
                continue;
            uint32_t const g = l.traits & (t::kMasculin | t::kFeminin);
            if (l.categorie != Categorie::Nom || (l.traits & voulu) == 0 || (l.traits & t::kEpicene) != 0 ||
                (g != t::kMasculin && g != t::kFeminin) || (genre != 0 && g != genre))
                return;
            genre = g;
        }
        if (genre == 0)
            return;
        std::size_t const v = Gouverne(i);
        if (v == std::u16string::npos || v != i + 1)
            return;
        if (InfinitifApres(v))
            return;
        std::vector<Lecture> participes;
        if (!ParticipesATransitifDirect(v, participes, kVerbesDeMesure))
            return;
        uint32_t const traits = genre | voulu;
        auto const accorde = [traits](Lecture const &l) {
            uint32_t g = l.traits & (t::kMasculin | t::kFeminin);
            uint32_t n = l.traits & (t::kSingulier | t::kPluriel);
            if (g == 0)
                g = t::kMasculin;
            if (n == 0)
                n = t::kSingulier;
            return (g | n) == traits || (l.traits & t::kInvariable) != 0;
        };
        if (std::any_of(participes.begin(), participes.end(), accorde))
            return;
        std::optional<std::u16string> const r = FormeUnique(
            participes, [voulu](Lecture const &) { return t::kParticipePasse | voulu; },
            [&accorde](Lecture const &f) { return accorde(f) && (f.traits & t::kAvantJe) == 0; });
        if (r && !code.Present())
            sortie.push_back(AvecArticle(
                kArticleParticipeAvoir,
                DetectionSurMot(eGenreRegle::Grammaire, kCodeAccordParticipe, c.mots[v], *r,
                                u"Après « avoir », le participe passé s’accorde avec le complément "
                                u"d’objet direct placé avant lui.")));
    }

    // The determiners that open a noun phrase as a subject (not "du", "au":
    // a preposition is in them).
    static constexpr std::u16string_view kDeterminantsSujets[] = {
        u"le",  u"la",  u"les", u"un",  u"une",  u"ce",   u"cet",  u"cette", u"ces", u"mon", u"ma",  u"mes", u"ton",
        u"ta",  u"tes", u"son", u"sa",  u"ses",  u"notre", u"nos", u"votre", u"vos", u"leur", u"leurs", u"chaque"};

    // The words before the verb at i are the whole sentence so far and a
    // noun phrase: a determiner, then at most three nouns and adjectives
    // that agree with it in number ("Le facteur", "Les nouvelles
    // voisines"). Its number, and its gender when every noun has the same
    // one (0 otherwise); nothing when the words are anything else.
    std::optional<uint32_t> GroupeNomEnTete(std::size_t i, std::size_t debut = 0) const
    {
        if (i < debut + 2 || i > debut + 4)
            return std::nullopt;
        for (std::size_t j = debut; j < i; ++j)
            if (Inconnu(j) || c.mots[j].pointFinal || !(c.mots[j].apostropheFinale || SeSuivent(c.phrase, c.mots[j], c.mots[j + 1])))
                return std::nullopt;
        analyseur::MotSegment const &det = c.mots[debut];
        std::u16string const bas = Minuscules(det.texte);
        uint32_t nombre = 0;
        if (det.apostropheFinale)
            nombre = bas == u"l"sv ? t::kSingulier : 0;
        else if (EstDansTable(kDeterminantsSujets, bas))
            nombre = NombreDeterminant(bas) == eNombre::Pluriel ? t::kPluriel : t::kSingulier;
        if (nombre == 0)
            return std::nullopt;
        uint32_t genre = t::kMasculin | t::kFeminin;
        bool nom = false;
        std::vector<Lecture> lectures;
        for (std::size_t j = debut + 1; j < i; ++j) {
            analyseur::MotSegment const &m = c.mots[j];
            if (m.apostropheFinale || m.texte.empty() || !UniCaractere::EstMinuscule(m.texte.front()))
                return std::nullopt;
            Lis(j, lectures);
            uint32_t genreMot = 0;
            bool nominal = false;
            for (Lecture const &l : lectures) {
                // "maîtresse", "professeur" are also stored as abbreviations,
                // which hide no noun.
                if (l.categorie == Categorie::Verbe || l.categorie == Categorie::Auxiliaire ||
                    l.categorie == Categorie::Abreviation)
                    continue;
                if (l.categorie != Categorie::Nom && l.categorie != Categorie::Adjectif)
                    return std::nullopt;
                if ((l.traits & nombre) == 0 && (l.traits & t::kInvariable) == 0)
                    continue;
                nominal = true;
                if (l.categorie == Categorie::Nom) {
                    nom = true;
                    genreMot |= (l.traits & t::kEpicene) != 0 ? t::kMasculin | t::kFeminin
                                                              : l.traits & (t::kMasculin | t::kFeminin);
                }
            }
            if (!nominal)
                return std::nullopt;
            if (genreMot != 0)
                genre &= genreMot;
        }
        if (!nom)
            return std::nullopt;
        // "Ma collègue est partie": a noun of both genders takes its
        // determiner's ("mon", "ton", "son" also go before a feminine vowel).
        static constexpr std::u16string_view kDeterminantsFeminins[] = {u"la", u"une", u"ma", u"ta", u"sa", u"cette"};
        static constexpr std::u16string_view kDeterminantsMasculins[] = {u"le", u"un", u"ce", u"du"};
        if (genre == (t::kMasculin | t::kFeminin) && !det.apostropheFinale)
            genre = EstDansTable(kDeterminantsFeminins, bas)    ? t::kFeminin
                    : EstDansTable(kDeterminantsMasculins, bas) ? t::kMasculin
                                                                : genre;
        if (genre != t::kMasculin && genre != t::kFeminin)
            genre = 0;
        return genre | nombre;
    }

    // A conjugated verb from word k to the end of the sentence ("La machine
    // a laver est en panne"): a word read as nothing else, or a form of
    // "être" or "avoir" whatever a noun of its spelling ("est").
    bool VerbeConjugueApres(std::size_t k) const
    {
        std::vector<Lecture> lectures;
        for (; k < c.mots.size(); ++k) {
            if (Inconnu(k) || c.mots[k].apostropheFinale)
                continue;
            Lis(k, lectures);
            bool fini = false, autre = false, auxiliaire = false;
            for (Lecture const &l : lectures) {
                bool const verbe = l.categorie == Categorie::Verbe || l.categorie == Categorie::Auxiliaire;
                if (verbe && (l.traits & kTempsFinis) != 0) {
                    fini = true;
                    auxiliaire = auxiliaire || l.lemme == u"être"sv || l.lemme == u"avoir"sv;
                } else {
                    autre = true;
                }
            }
            if (fini && (!autre || auxiliaire))
                return true;
        }
        return false;
    }

    // Words k - 1 to i follow each other in the sentence: no sign between
    // them (an elided word touches the next) and no end of sentence.
    bool Lies(std::size_t k, std::size_t i) const
    {
        for (std::size_t j = k; j <= i; ++j)
            if ((!c.mots[j - 1].apostropheFinale && !SeSuivent(c.phrase, c.mots[j - 1], c.mots[j])) ||
                c.mots[j - 1].pointFinal)
                return false;
        return true;
    }

    // The gender and number of a subject pronoun that has them ("il",
    // "elles") before the verb at i, past "ne", "y", "en"; 0 otherwise (a
    // reflexive "se" makes the participle follow its object).
    uint32_t TraitsSujet(std::size_t i) const
    {
        std::size_t const k = AvantNeYEn(i, 3);
        if (k == 0)
            return 0;
        if (!Lies(k, i))
            return 0;
        analyseur::MotSegment const &m = c.mots[k - 1];
        if (m.apostropheFinale)
            return 0;
        for (PronomGenre const &p : kPronomsGenres)
            if (m.texte.size() == p.pronom.size() &&
                std::equal(m.texte.begin(), m.texte.end(), p.pronom.begin(),
                           [](char16_t a, char16_t b) { return UniCaractere::Minuscule(a) == b; }))
                return p.traits;
        return 0;
    }

    // "ils sont partis et sont revenus": the subject of the verb before
    // "et" or "puis", an auxiliary and its participle, when the second verb
    // repeats only the auxiliary; 0 otherwise.
    uint32_t TraitsSujetCoordonne(std::size_t i) const
    {
        if (i < 3 || !Lies(i - 2, i))
            return 0;
        std::u16string const lien = Minuscules(c.mots[i - 1].texte);
        if (lien != u"et"sv && lien != u"puis"sv)
            return 0;
        std::vector<Lecture> lectures;
        Lis(i - 2, lectures);
        if (std::none_of(lectures.begin(), lectures.end(), [](Lecture const &l) {
                return l.categorie == Categorie::Verbe && (l.traits & t::kParticipePasse) != 0;
            }))
            return 0;
        std::size_t const aux = i - 3;
        Lis(aux, lectures);
        if (std::none_of(lectures.begin(), lectures.end(), [](Lecture const &l) {
                return (l.categorie == Categorie::Verbe || l.categorie == Categorie::Auxiliaire) &&
                       (l.lemme == u"être"sv || l.lemme == u"avoir"sv) && (l.traits & kTempsFinis) != 0;
            }))
            return 0;
        if (uint32_t const sujet = TraitsSujet(aux))
            return sujet;
        std::optional<uint32_t> const gn = GroupeNomEnTete(aux);
        return gn ? *gn : 0;
    }

    // The verbs whose reflexive pronoun is no direct object ("elles se sont
    // parlé", "elle s'est permis de partir", "elle s'est demandé si") or whose
    // participle an infinitive follows ("elle s'est fait opérer"): their
    // participle does not take the subject's gender and number.
    static constexpr std::u16string_view kPronominauxSansAccord[] = {
        u"dire",    u"demander", u"permettre", u"parler",   u"plaire",  u"complaire", u"déplaire",
        u"succéder", u"nuire",   u"sourire",   u"rire",     u"mentir",  u"ressembler", u"suffire",
        u"téléphoner", u"écrire", u"donner",   u"promettre", u"faire",  u"laisser",    u"imaginer",
        u"offrir",  u"acheter",  u"accorder",  u"figurer",  u"voir",    u"entendre",   u"sentir",
        u"rendre",  u"poser",    u"passer",    u"attirer",  u"assurer", u"procurer",   u"réserver"};
    // What may follow such a participle when it agrees: a preposition or an
    // adverb of place or time, never a word that could open its object ("il
    // s'est acheté ce livre").
    static constexpr std::u16string_view kApresPronominal[] = {
        u"à",    u"au",     u"aux",   u"dans",  u"par",    u"sur",   u"sous",  u"avec", u"pendant", u"depuis",
        u"chez", u"contre", u"hier",  u"ici",   u"là",     u"aussitôt", u"vers", u"devant", u"derrière", u"sans",
        // "elle s'est levée tôt", "blessée en tombant", "trompés de chemin".
        u"tôt",  u"tard",   u"en",    u"de",    u"autour", u"près",  u"loin",  u"ensemble", u"pour", u"après",
        u"avant", u"dès",   u"encore", u"aujourd",
        // "elle s'est réveillée très tôt", "ils se sont vite habillés": the
        // adverbs that open no object either.
        u"très",  u"vite",  u"bien",  u"mal",   u"souvent", u"trop", u"enfin", u"rapidement", u"seule",
        u"seules", u"seuls", u"seul"};

    // The verbs that take no direct object: their reflexive pronoun is an
    // indirect one ("parler à quelqu'un"), so their participle never agrees.
    // "parler" alone has a passive reflexive ("ces langues se sont parlées
    // ici"), which only a noun subject can have.
    static constexpr std::u16string_view kPronominauxIndirects[] = {
        u"parler",  u"plaire",   u"complaire", u"déplaire", u"succéder",   u"nuire",  u"sourire",
        u"mentir",  u"ressembler", u"suffire", u"téléphoner", u"rire"};

    // "ils se sont parlés", "elles se sont succédées": "se" or "s'" right
    // before the form of "être" at i, then the agreed participle of one of
    // those verbs, which stays in the masculine singular. True when the
    // participle is one of them, reported or not: nothing else is to say of
    // its agreement.
    bool ReflechiIndirect(std::size_t i)
    {
        if (i < 2)
            return false;
        analyseur::MotSegment const &pronom = c.mots[i - 1];
        // "nous nous sommes parlé": the reflexive of the first and second
        // persons, after its subject.
        std::u16string const bas = Minuscules(pronom.texte);
        bool const personnel = !pronom.apostropheFinale && (bas == u"nous"sv || bas == u"vous"sv) &&
                               !c.mots[i - 2].apostropheFinale && Minuscules(c.mots[i - 2].texte) == bas &&
                               SeSuivent(c.phrase, c.mots[i - 2], pronom);
        if (!(personnel || (pronom.apostropheFinale ? bas == u"s"sv : bas == u"se"sv)) || !Lies(i, i))
            return false;
        std::size_t const v = Gouverne(i);
        if (v == std::u16string::npos)
            return false;
        std::vector<Lecture> lectures;
        Lis(v, lectures);
        // "parlés" is also an adjective, which "se" does not go with.
        std::erase_if(lectures, [](Lecture const &l) {
            return (l.traits & t::kAvantJe) != 0 || l.categorie == Categorie::Adjectif;
        });
        if (lectures.empty() || !std::all_of(lectures.begin(), lectures.end(), [](Lecture const &l) {
                return l.categorie == Categorie::Verbe && (l.traits & kFormesNonFinies) == t::kParticipePasse &&
                       (l.traits & kTempsFinis) == 0 && EstDansTable(kPronominauxIndirects, l.lemme);
            }))
            return false;
        std::size_t k = i - 1;
        if (k > 0 && (c.mots[k - 1].apostropheFinale ? EstDansTable(kNeElide, c.mots[k - 1].texte)
                                                     : Minuscules(c.mots[k - 1].texte) == u"ne"sv))
            --k;
        bool const sujetPronom = k > 0 && !c.mots[k - 1].apostropheFinale && Lies(k, i) &&
                                 EstDansTable(kPronomsSujets, c.mots[k - 1].texte);
        if (!sujetPronom && std::any_of(lectures.begin(), lectures.end(),
                                        [](Lecture const &l) { return l.lemme == u"parler"sv; }))
            return true;
        if (std::none_of(lectures.begin(), lectures.end(), [](Lecture const &l) {
                return (l.traits & (t::kFeminin | t::kPluriel)) != 0 && (l.traits & t::kInvariable) == 0;
            }))
            return true;
        std::optional<std::u16string> const r = ParticipeAccordeOuInvariable(lectures, t::kMasculin | t::kSingulier);
        if (r && !code.Present())
            sortie.push_back(AvecArticle(
                kArticleParticipePronominal,
                DetectionSurMot(eGenreRegle::Grammaire, kCodeAccordParticipe, c.mots[v], *r,
                                Redige(c,
                                       u"Avec « se {1} », le pronom n’est pas complément d’objet direct : le "
                                       u"participe passé reste invariable.",
                                       {lectures.front().lemme}))));
        return true;
    }

    // "elle s'est blessé": the gender and number of the subject of a
    // reflexive verb (a third-person pronoun, or the noun phrase that opens
    // the sentence) before "se" or "s'" and the verb at i, past "ne"; 0
    // otherwise.
    uint32_t TraitsSujetReflechi(std::size_t i) const
    {
        if (i < 2)
            return 0;
        std::size_t se = i - 1;
        analyseur::MotSegment const &pronom = c.mots[se];
        if (!(pronom.apostropheFinale ? Minuscules(pronom.texte) == u"s"sv : Minuscules(pronom.texte) == u"se"sv))
            return 0;
        std::size_t k = se;
        if (k > 0 && (c.mots[k - 1].apostropheFinale ? EstDansTable(kNeElide, c.mots[k - 1].texte)
                                                     : Minuscules(c.mots[k - 1].texte) == u"ne"sv))
            --k;
        if (k == 0)
            return 0;
        if (!Lies(k, i))
            return 0;
        analyseur::MotSegment const &m = c.mots[k - 1];
        if (!m.apostropheFinale)
            for (PronomGenre const &p : kPronomsGenres)
                if ((p.traits & t::kTroisiemePersonne) != 0 && Minuscules(m.texte) == p.pronom)
                    return p.traits;
        // A noun phrase of no known gender ("Les enfants") still gives its
        // number.
        if (std::optional<uint32_t> const gn = GroupeNomEnTete(k))
            return (*gn & (t::kMasculin | t::kFeminin | t::kPluriel)) != 0 ? *gn : 0;
        return 0;
    }

    // Every participle reading of a reflexive verb whose pronoun is its
    // direct object, and a word after it that leaves no room for another
    // object.
    bool AccordReflechi(std::size_t v, std::vector<Lecture> const &accordables) const
    {
        bool participe = false;
        for (Lecture const &l : accordables) {
            if (l.categorie != Categorie::Verbe)
                continue;
            std::optional<lexique::Lexique::Entree> const entree = c.lexique->EntreePourNo(l.noEntree);
            if (!entree || EstDansTable(kPronominauxSansAccord, l.lemme) ||
                (entree->proprietes & (lexique::proprietes::kPronominal | lexique::proprietes::kTransitifDirect)) == 0)
                return false;
            participe = true;
        }
        if (!participe)
            return false;
        if (v + 1 < c.mots.size() && SeSuivent(c.phrase, c.mots[v], c.mots[v + 1]) && !c.mots[v].pointFinal)
            return !c.mots[v + 1].apostropheFinale && EstDansTable(kApresPronominal, Minuscules(c.mots[v + 1].texte));
        return true;
    }

    // "elle est parti", "ils sont content": after "être", the participle and
    // the adjective agree with the subject; so does the adjective after
    // "sembler", "rester"..., whose infinitive is right ("elles semblent
    // partir"), and the participle of a reflexive verb whose pronoun is its
    // object ("elle s'est blessée").
    // sujetA: the verb whose subject it is, when another than i ("a" in "a
    // été").
    void ApresEtre(std::size_t i, std::vector<Lecture> const &etre, bool verbeEtre = true,
                   std::size_t sujetA = std::u16string::npos)
    {
        if (verbeEtre && ReflechiIndirect(i))
            return;
        std::size_t const verbe = sujetA == std::u16string::npos ? i : sujetA;
        uint32_t sujet = TraitsSujet(verbe);
        if (verbeEtre && InfinitifApresEtre(i, sujet, etre))
            return;
        // "Les nouvelles voisines sont venus": a noun phrase of one gender
        // opening the sentence.
        if (std::optional<uint32_t> const gn = GroupeNomEnTete(verbe); sujet == 0 && gn)
            sujet = *gn;
        // "Les fenêtres de la cuisine sont sale": the same with its noun
        // complement between.
        if (std::optional<uint32_t> const gn = GroupeNomEtComplement(verbe); sujet == 0 && gn)
            sujet = *gn;
        // "Le soir, les grilles du parc sont fermé": the same after an
        // opening phrase that a comma closes.
        if (std::size_t const d = ApresVirgule(verbe); sujet == 0 && d != 0) {
            if (std::optional<uint32_t> const gn = GroupeNomEnTete(verbe, d))
                sujet = *gn;
            else if (std::optional<uint32_t> const gnc = GroupeNomEtComplement(verbe, d))
                sujet = *gnc;
        }
        bool reflechi = false;
        if (sujet == 0 && verbeEtre) {
            sujet = TraitsSujetReflechi(i);
            reflechi = sujet != 0;
        }
        if (sujet == 0 && verbeEtre)
            sujet = TraitsSujetCoordonne(i);
        if (sujet == 0)
            return;
        uint32_t const personne = ((sujet & kPersonnes) != 0 ? sujet & kPersonnes : t::kTroisiemePersonne) |
                                  (sujet & (t::kSingulier | t::kPluriel));
        // "avec elle sont venus ses amis": the verb is not the pronoun's.
        if (std::none_of(etre.begin(), etre.end(),
                         [personne](Lecture const &l) { return (l.traits & personne) == personne; }))
            return;
        std::size_t const v = Gouverne(i);
        if (v == std::u16string::npos)
            return;
        // "Ses cheveux sont devenus blanc", "Ils sont devenu amis": after the
        // participle of "devenir" or "rester", its own attribute, past an
        // adverb of degree, agrees with the subject as the participle does.
        if (ParticipeDAttribut(v)) {
            AccordeAttribut(v, sujet, reflechi);
            std::size_t w = v + 1;
            if (w < c.mots.size() && Lies(w, w) && EstDansTable(kDegresAttribut, Minuscules(c.mots[w].texte)))
                ++w;
            if (w < c.mots.size() && Lies(v + 1, w) && !Inconnu(w) && !c.mots[w].apostropheFinale &&
                (w + 1 >= c.mots.size() || c.mots[w].pointFinal || !SeSuivent(c.phrase, c.mots[w], c.mots[w + 1]) ||
                 EstDansTable(kApresAttribut, Minuscules(c.mots[w + 1].texte))))
                AccordeAttribut(w, sujet, false);
            return;
        }
        // "elles sont bon marché", "elle est bleu clair": a phrase that stays
        // invariable, or the word is no attribute.
        if (v + 1 < c.mots.size() && SeSuivent(c.phrase, c.mots[v], c.mots[v + 1]) && !c.mots[v].pointFinal) {
            std::vector<Lecture> tamponApres;
            std::vector<Lecture> const &apres = LecturesSans(c, v + 1, t::kAvantJe, tamponApres);
            // A word that can only be a noun, an adjective or a participle
            // ("marché", "clair") goes on with the attribute; an infinitive
            // does not ("elles sont venues visiter").
            // "Elle a été élue déléguée": a word after it that takes the
            // subject's feminine or plural is an attribute of its own, which
            // leaves the first one to agree.
            uint32_t const marque = sujet & (t::kFeminin | t::kPluriel);
            bool const accordeAuSujet =
                marque != 0 && std::any_of(apres.begin(), apres.end(), [marque](Lecture const &l) {
                    return (l.categorie == Categorie::Nom || l.categorie == Categorie::Adjectif ||
                            l.categorie == Categorie::Verbe) &&
                           (l.traits & t::kInvariable) == 0 && (l.traits & t::kEpicene) == 0 && (l.traits & marque) == marque;
                });
            if (Inconnu(v + 1) || (!accordeAuSujet && !apres.empty() && std::all_of(apres.begin(), apres.end(), [](Lecture const &l) {
                                       return l.categorie == Categorie::Nom || l.categorie == Categorie::Adjectif ||
                                              (l.categorie == Categorie::Verbe &&
                                               (l.traits & (t::kParticipePasse | t::kParticipePresent)) != 0);
                                   })))
                return;
        }
        AccordeAttribut(v, sujet, reflechi);
        // "La mer est calme et bleu": a second attribute joined by "et"
        // agrees as the first.
        std::size_t const second = v + 2;
        if (second < c.mots.size() && !c.mots[v].pointFinal && c.mots[v + 1].texte == u"et"sv &&
            SeSuivent(c.phrase, c.mots[v], c.mots[v + 1]) && SeSuivent(c.phrase, c.mots[v + 1], c.mots[second]) &&
            !Inconnu(second) && !c.mots[second].apostropheFinale &&
            (second + 1 >= c.mots.size() || !SeSuivent(c.phrase, c.mots[second], c.mots[second + 1]) ||
             c.mots[second].pointFinal)) {
            std::vector<Lecture> tampon;
            std::vector<Lecture> const &lues = LecturesSans(c, second, t::kAvantJe, tampon);
            // An adjective or a participle, whatever noun of its spelling
            // ("bleu"): after "et" at the sentence's end it is no subject.
            if (std::any_of(lues.begin(), lues.end(), [](Lecture const &l) {
                    return l.categorie == Categorie::Adjectif ||
                           (l.categorie == Categorie::Verbe && (l.traits & t::kParticipePasse) != 0);
                }) &&
                std::all_of(lues.begin(), lues.end(), [](Lecture const &l) {
                    return l.categorie == Categorie::Adjectif || l.categorie == Categorie::Nom ||
                           (l.categorie == Categorie::Verbe && (l.traits & t::kParticipePasse) != 0);
                }))
                AccordeAttribut(second, sujet, reflechi);
        }
    }

    // The first word after the last comma before word i, when only blanks
    // stand beside that comma and nothing but words follow it up to i; 0
    // without one.
    std::size_t ApresVirgule(std::size_t i) const
    {
        std::u16string_view const texte = c.phrase.DonneTexteOrigAnalyse().Prete();
        for (std::size_t k = i; k > 0; --k) {
            if (c.mots[k - 1].apostropheFinale || SeSuivent(c.phrase, c.mots[k - 1], c.mots[k]))
                continue;
            if (c.mots[k - 1].pointFinal)
                return 0;
            std::size_t const a = c.mots[k - 1].debut + c.mots[k - 1].texte.size(), b = c.mots[k].debut;
            if (a >= b || b > texte.size())
                return 0;
            std::u16string_view const entre = texte.substr(a, b - a);
            bool const virgule = std::count(entre.begin(), entre.end(), u',') == 1 &&
                                 std::all_of(entre.begin(), entre.end(), [](char16_t ch) {
                                     return ch == u',' || ch == u' ' || ch == u'\u00a0' || ch == u'\u202f';
                                 });
            return virgule ? k : 0;
        }
        return 0;
    }

    // Word v is the participle of a verb that takes an attribute of the
    // subject ("devenu", "restée").
    bool ParticipeDAttribut(std::size_t v) const
    {
        std::vector<Lecture> tampon;
        std::vector<Lecture> const &l = LecturesDe(c, v, tampon);
        return std::any_of(l.begin(), l.end(), [](Lecture const &x) {
            return x.categorie == Categorie::Verbe && (x.traits & t::kParticipePasse) != 0 &&
                   (x.lemme == u"devenir"sv || x.lemme == u"redevenir"sv || x.lemme == u"rester"sv);
        });
    }

    // The adverbs of degree before an attribute, and the words that may
    // follow one ("devenue très patiente avec l'âge").
    static constexpr std::u16string_view kDegresAttribut[] = {u"très", u"trop", u"si", u"plus", u"moins", u"assez",
                                                             u"vraiment", u"bien", u"tout", u"toute", u"toutes"};
    static constexpr std::u16string_view kApresAttribut[] = {u"avec", u"depuis", u"pour", u"après", u"et", u"mais",
                                                            u"ou", u"à", u"au", u"en", u"de", u"cet", u"cette", u"ce"};

    // The attribute or participle at v agrees with the subject's traits.
    void AccordeAttribut(std::size_t v, uint32_t sujet, bool reflechi)
    {
        // "La poste est prêt de la mairie": "prêt" before "de" is "près de",
        // which the confusions decide.
        if (Minuscules(c.mots[v].texte).starts_with(u"prêt") && v + 1 < c.mots.size() && !c.mots[v].pointFinal &&
            (c.mots[v + 1].apostropheFinale ? Minuscules(c.mots[v + 1].texte) == u"d"sv
                                            : EstDansTable(kDeEtContractes, Minuscules(c.mots[v + 1].texte))))
            return;
        std::vector<Lecture> tamponLectures;
        std::vector<Lecture> const &lectures = LecturesSans(c, v, t::kAvantJe, tamponLectures);
        std::vector<Lecture> accordables, conjugues;
        bool participe = false;
        for (Lecture const &l : lectures) {
            if (l.categorie == Categorie::Verbe) {
                // "content" is also of "conter", "contente" an imperative of
                // "contenter": no conjugated verb follows "être" right after
                // it.
                if ((l.traits & (kTempsFinis | t::kImperatif)) != 0 && (l.traits & kFormesNonFinies) == 0) {
                    conjugues.push_back(l);
                    continue;
                }
                // "intéressant" is also of "intéresser": no present participle
                // stands right after "être" either, its adjective does.
                if ((l.traits & kFormesNonFinies) == t::kParticipePresent)
                    continue;
                if ((l.traits & kFormesNonFinies) != t::kParticipePasse)
                    return;
                participe = true;
                accordables.push_back(l);
            } else if (l.categorie == Categorie::Adjectif) {
                accordables.push_back(l);
            } else if (l.categorie == Categorie::Numeral && (sujet & t::kFeminin) != 0) {
                // "Ces chaussures sont neuf": no number of things counts a
                // feminine subject so ("elles sont neuf" is rare, "ils sont
                // neuf" is not).
                continue;
            } else if (l.categorie != Categorie::Nom) {
                return;
            }
        }
        uint32_t const genre = sujet & (t::kMasculin | t::kFeminin);
        uint32_t const nombre = sujet & (t::kSingulier | t::kPluriel);
        if (accordables.empty() && !conjugues.empty() && !reflechi && lectures.size() == conjugues.size())
            ParticipeConjugue(v, conjugues, genre, nombre);
        // A noun without a participle of its spelling: "elle est médecin".
        if (accordables.empty() || (reflechi && !AccordReflechi(v, accordables)))
            return;
        // A subject of no known gender ("ces livres": "livre" is of both)
        // still gives its number; the word keeps its own gender.
        auto const accorde = [genre, nombre](Lecture const &l) {
            // "inv" is of the number only: "heureux" still has a feminine.
            bool const n = (l.traits & (nombre | t::kInvariable)) != 0 || (l.traits & (t::kSingulier | t::kPluriel)) == 0;
            uint32_t const g = l.traits & (t::kMasculin | t::kFeminin);
            return n && (genre == 0 || (l.traits & t::kEpicene) != 0 || g == 0 || (g & genre) != 0);
        };
        if (std::any_of(accordables.begin(), accordables.end(), accorde))
            return;
        std::optional<std::u16string> const r = FormeUnique(
            accordables,
            [nombre, genre](Lecture const &l) {
                return nombre | (genre == 0 ? l.traits & (t::kMasculin | t::kFeminin) : 0u) |
                       (l.categorie == Categorie::Verbe ? t::kParticipePasse : 0u);
            },
            [&accorde](Lecture const &f) { return accorde(f) && (f.traits & t::kAvantJe) == 0; });
        if (r && !code.Present())
            sortie.push_back(AvecArticle(
                reflechi ? kArticleParticipePronominal : kArticleParticipeEtre,
                DetectionSurMot(eGenreRegle::Grammaire, kCodeAccordParticipe, c.mots[v], *r,
                                reflechi    ? u"Le participe passé de ce verbe pronominal s’accorde avec le sujet."
                                : participe ? u"Après « être », le participe passé s’accorde avec le sujet."
                                            : u"Après « être », l’adjectif s’accorde avec le sujet.")));
    }

    static constexpr std::u16string_view kDeEtContractes[] = {u"de", u"du", u"des"};
    static constexpr std::u16string_view kObjetsElides[] = {u"m", u"t", u"l"};

    // "Ma mère est partit": after "être", a word that is nothing but a
    // conjugated verb, spelt as its masculine participle and a "t" or an "s"
    // more ("partit", "finit"), is that participle, agreed with the subject
    // (the masculine for a subject of no known gender).
    void ParticipeConjugue(std::size_t v, std::vector<Lecture> const &conjugues, uint32_t genre, uint32_t nombre)
    {
        std::u16string const &ecrit = c.mots[v].texte;
        if (ecrit.size() < 4 || (ecrit.back() != u't' && ecrit.back() != u's') ||
            std::any_of(conjugues.begin(), conjugues.end(), [](Lecture const &l) {
                return l.lemme == u"être"sv || l.lemme == u"avoir"sv;
            }))
            return;
        auto const seul = [](Lecture const &) { return true; };
        std::optional<std::u16string> const masculin = FormeUnique(
            conjugues, [](Lecture const &) { return t::kParticipePasse | t::kMasculin | t::kSingulier; }, seul);
        if (!masculin || masculin->size() + 1 != ecrit.size() || !ecrit.starts_with(*masculin))
            return;
        uint32_t const voulu = t::kParticipePasse | (genre != 0 ? genre : t::kMasculin) | nombre;
        std::optional<std::u16string> const r = FormeUnique(
            conjugues, [voulu](Lecture const &) { return voulu; },
            [voulu](Lecture const &f) { return (f.traits & voulu) == voulu && (f.traits & t::kAvantJe) == 0; });
        if (r && *r != ecrit && !code.Present())
            sortie.push_back(AvecArticle(kArticleParticipeEtre,
                                         DetectionSurMot(eGenreRegle::Grammaire, kCodeAccordParticipe, c.mots[v], *r,
                                                         u"Après « être », le participe passé s’accorde avec le sujet.")));
    }

    // "je suis aller", "elle est tomber": after "être" and its subject
    // pronoun, an infinitive is the participle, in the subject's gender and
    // number (the masculine when the pronoun has none). Nothing after "vous
    // êtes", one person or several. True when it is reported.
    bool InfinitifApresEtre(std::size_t i, uint32_t sujet, std::vector<Lecture> const &etre)
    {
        if (!SujetPronom(i) || Minuscules(c.mots[i].texte) == u"êtes"sv)
            return false;
        uint32_t nombre = sujet & (t::kSingulier | t::kPluriel);
        if (nombre == 0) {
            auto const tous = [&etre](uint32_t bit) {
                return std::all_of(etre.begin(), etre.end(), [bit](Lecture const &l) { return (l.traits & bit) != 0; });
            };
            nombre = tous(t::kSingulier) ? t::kSingulier : tous(t::kPluriel) ? t::kPluriel : 0;
            if (nombre == 0)
                return false;
        }
        uint32_t genre = sujet & (t::kMasculin | t::kFeminin);
        if (genre == 0)
            genre = t::kMasculin;
        std::size_t const v = Gouverne(i);
        if (v == std::u16string::npos)
            return false;
        // "Je suis aller", and a conjugated form written for the participle
        // ("il est partit", "elle est arrive").
        std::optional<std::u16string> f = Remplace(v, t::kInfinitif, t::kParticipePasse | genre | nombre, Categorie::Nom);
        if (!f) {
            // Only a spelling slip: the participle begins as the form written
            // ("il est peut content" is the adverb "peu", not "pu").
            f = ParticipeDuConjugue(v, genre | nombre);
            if (f) {
                std::u16string const ecrit = Minuscules(c.mots[v].texte);
                auto const commun = static_cast<std::size_t>(
                    std::mismatch(f->begin(), f->end(), ecrit.begin(), ecrit.end()).first - f->begin());
                if (commun < 2 || commun + 2 < std::min(f->size(), ecrit.size()))
                    f.reset();
            }
        }
        if (!f)
            return false;
        Signale(v, *f, u"Après l’auxiliaire « être », le verbe se met au participe passé.");
        return true;
    }

    // "je vais mangé": the infinitive.
    void ApresModal(std::size_t i, bool = false)
    {
        if (ApresClitiques(i, u"Après ce verbe, le second verbe se met à l’infinitif."))
            return;
        if (ObjetAvantParticipe(i))
            return;
        std::size_t const v = Gouverne(i);
        if (v == std::u16string::npos)
            return;
        // "tu dois envoyé": no noun follows these verbs without its
        // determiner, a participle in "é" that is also one ("un envoyé") is
        // the infinitive in "er" all the same.
        if (c.mots[v].texte.ends_with(u'é') && !(v > 0 && Minuscules(c.mots[v - 1].texte) == u"bien"sv)) {
            if (auto const f = Remplace(v, t::kParticipePasse, t::kInfinitif, Categorie::Adjectif, Categorie::Nom)) {
                Signale(v, *f, u"Après ce verbe, le second verbe se met à l’infinitif.");
                return;
            }
        }
        // "nous pouvons bien entendu créer": the phrase, not the participle.
        if (v > 0 && Minuscules(c.mots[v].texte) == u"entendu"sv && Minuscules(c.mots[v - 1].texte) == u"bien"sv)
            return;
        // These verbs take no adjective: "mangé" is the participle.
        if (auto const f = Remplace(v, t::kParticipePasse, t::kInfinitif, Categorie::Adjectif))
            Signale(v, *f, u"Après ce verbe, le second verbe se met à l’infinitif.");
    }

    // "Je peux vous appelé", "tu dois l'envoyé": the object pronouns of the
    // second verb stand before it, the participle in "é" is its infinitive
    // all the same. True when reported, or when the participle is the
    // noun of an article.
    bool ObjetAvantParticipe(std::size_t i)
    {
        static constexpr std::u16string_view kObjets[] = {u"me",  u"te",  u"se",   u"nous", u"vous", u"le",
                                                          u"la",  u"les", u"lui",  u"leur", u"y",    u"en"};
        static constexpr std::u16string_view kObjetsElides[] = {u"m", u"t", u"s", u"l"};
        std::size_t v = i + 1;
        for (int n = 0; n < 2 && v + 1 < c.mots.size() && !Inconnu(v) && SeSuivent(c.phrase, c.mots[v - 1], c.mots[v]) &&
                        (c.mots[v].apostropheFinale ? EstDansTable(kObjetsElides, Minuscules(c.mots[v].texte))
                                                    : EstDansTable(kObjets, c.mots[v].texte));
             ++n)
            ++v;
        if (v == i + 1 || v >= c.mots.size() || Inconnu(v) || !SeSuivent(c.phrase, c.mots[v - 1], c.mots[v]) ||
            c.mots[v - 1].pointFinal)
            return false;
        analyseur::MotSegment const &m = c.mots[v];
        if (m.apostropheFinale || m.texte.empty() || !UniCaractere::EstMinuscule(m.texte.front()) ||
            m.texte.find(u'-') != std::u16string::npos || !m.texte.ends_with(u'é'))
            return false;
        if (ArticleEtNomObjet(i, v))
            return true;
        auto const f = Remplace(v, t::kParticipePasse, t::kInfinitif, Categorie::Adjectif, Categorie::Nom);
        if (f)
            Signale(v, *f, u"Après ce verbe, le second verbe se met à l’infinitif.");
        return f.has_value();
    }

    // "Je veux le résumé", "il faut le reçu": "le", "la",
    // "les" and "l'" are also articles, and a verb that takes a noun as its
    // object may have the participle's noun after them, when it agrees with
    // the article. "aller" and "pouvoir" take no such object ("tu peux le
    // résumé" is the infinitive), and "devoir" one so seldom ("tu dois
    // l'envoyé") that the infinitive is meant. True when word v is that noun.
    bool ArticleEtNomObjet(std::size_t i, std::size_t v) const
    {
        static constexpr std::u16string_view kVerbesAObjetNom[] = {
            u"vouloir", u"falloir", u"savoir", u"préférer", u"espérer",
            u"souhaiter", u"désirer", u"aimer",  u"adorer", u"détester"};
        analyseur::MotSegment const &article = c.mots[v - 1];
        std::u16string const bas = Minuscules(article.texte);
        uint32_t accord = 0;
        if (article.apostropheFinale && bas == u"l"sv)
            accord = t::kSingulier;
        else if (!article.apostropheFinale && bas == u"le"sv)
            accord = t::kMasculin | t::kSingulier;
        else if (!article.apostropheFinale && bas == u"la"sv)
            accord = t::kFeminin | t::kSingulier;
        else if (!article.apostropheFinale && bas == u"les"sv)
            accord = t::kPluriel;
        else
            return false;
        std::vector<Lecture> verbe;
        Lis(i, verbe);
        if (verbe.empty() || !std::all_of(verbe.begin(), verbe.end(), [](Lecture const &l) {
                return EstDansTable(kVerbesAObjetNom, l.lemme);
            }))
            return false;
        std::vector<Lecture> nom;
        Lis(v, nom);
        return std::any_of(nom.begin(), nom.end(), [accord](Lecture const &l) {
            if (l.categorie != Categorie::Nom)
                return false;
            // A noun of both genders, or stored without one, agrees with
            // either article.
            uint32_t const genre = accord & (t::kMasculin | t::kFeminin);
            uint32_t const nombre = accord & (t::kSingulier | t::kPluriel);
            bool const genreOk = genre == 0 || (l.traits & (t::kMasculin | t::kFeminin)) == 0 ||
                                 (l.traits & (genre | t::kEpicene)) != 0;
            bool const nombreOk = (l.traits & (t::kSingulier | t::kPluriel)) == 0 ||
                                  (l.traits & (nombre | t::kInvariable)) != 0;
            return genreOk && nombreOk;
        });
    }

    // "pour mangé": the infinitive.
    // "Merci de me rappelé", "Vous pouvez m'envoyez la facture": after a
    // preposition or a modal, pronouns that only a verb follows (not "le",
    // "la", "les", also articles: "je veux le résumé"), then a participle in
    // "é" or a form in "ez" of a verb in "er": the infinitive. True when
    // pronouns follow word i, whether reported or not.
    bool ApresClitiques(std::size_t i, std::u16string_view explication)
    {
        static constexpr std::u16string_view kClitiquesVerbe[] = {u"me", u"te", u"se", u"nous", u"vous", u"lui", u"leur", u"y"};
        // "l'" is also the article: alone, it is taken for the pronoun only
        // before a form in "ez" ("vous pouvez l'envoyez"), which is no noun.
        static constexpr std::u16string_view kClitiquesVerbeElides[] = {u"m", u"t", u"s", u"l"};
        std::size_t v = i + 1;
        for (int n = 0; n < 2 && v < c.mots.size(); ++n, ++v) {
            analyseur::MotSegment const &m = c.mots[v];
            if (!(c.mots[v - 1].apostropheFinale || SeSuivent(c.phrase, c.mots[v - 1], m)) || c.mots[v - 1].pointFinal ||
                Inconnu(v))
                return v > i + 1;
            bool const clitique = m.apostropheFinale ? EstDansTable(kClitiquesVerbeElides, Minuscules(m.texte))
                                                     : EstDansTable(kClitiquesVerbe, Minuscules(m.texte));
            if (!clitique)
                break;
        }
        if (v == i + 1)
            return false;
        if (v == i + 2 && c.mots[i + 1].apostropheFinale && Minuscules(c.mots[i + 1].texte) == u"l"sv &&
            (v >= c.mots.size() || !c.mots[v].texte.ends_with(u"ez")))
            return false;
        if (v >= c.mots.size() || Inconnu(v) || c.mots[v - 1].pointFinal ||
            !(c.mots[v - 1].apostropheFinale || SeSuivent(c.phrase, c.mots[v - 1], c.mots[v])))
            return true;
        analyseur::MotSegment const &m = c.mots[v];
        if (m.apostropheFinale || m.texte.size() < 4 || !UniCaractere::EstMinuscule(m.texte.front()) ||
            m.texte.find(u'-') != std::u16string::npos)
            return true;
        if (m.texte.ends_with(u'é')) {
            if (auto const f = Remplace(v, t::kParticipePasse, t::kInfinitif, Categorie::Adjectif, Categorie::Nom))
                Signale(v, *f, explication);
            return true;
        }
        if (!m.texte.ends_with(u"ez"))
            return true;
        std::vector<Lecture> tampon;
        std::vector<Lecture> const &lectures = LecturesSans(c, v, t::kAvantJe, tampon);
        bool const deuxiemePluriel = !lectures.empty() && std::all_of(lectures.begin(), lectures.end(), [](Lecture const &l) {
            return l.categorie == Categorie::Verbe && (l.traits & t::kDeuxiemePersonne) != 0 && (l.traits & t::kPluriel) != 0;
        });
        if (!deuxiemePluriel)
            return true;
        std::u16string infinitif = m.texte.substr(0, m.texte.size() - 2);
        infinitif += u"er";
        std::optional<std::u16string> const f = FormeUnique(
            lectures, [](Lecture const &) { return t::kInfinitif; }, [](Lecture const &) { return true; });
        if (f && *f == infinitif)
            Signale(v, *f, explication);
        return true;
    }

    void ApresPreposition(std::size_t i)
    {
        if (ApresClitiques(i, u"Après une préposition, le verbe se met à l’infinitif."))
            return;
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
                                    adjectifExclu ? std::optional<Categorie>(Categorie::Adjectif) : std::nullopt)) {
            Signale(v, *f, u"Après une préposition, le verbe se met à l’infinitif.");
            return;
        }
        // "j'ai oublié de fermé", "n'oublie pas d'appelé": after a verb and
        // "de", the infinitive in "er" whatever noun or adjective of the
        // participle's spelling.
        bool const de = c.mots[i].texte == u"de"sv || (c.mots[i].apostropheFinale && c.mots[i].texte == u"d"sv);
        // "avoir besoin de", "avant de", "afin de": an infinitive after them
        // as after a verb.
        static constexpr std::u16string_view kAvantDeInfinitif[] = {u"besoin", u"envie", u"peur",  u"avant",
                                                                    u"afin",   u"temps", u"moyen", u"intention"};
        if (de && i > 0 && m.texte.ends_with(u'é') && SeSuivent(c.phrase, c.mots[i - 1], c.mots[i]) &&
            (VerbeAvantDe(i - 1) || EstDansTable(kAvantDeInfinitif, Minuscules(c.mots[i - 1].texte)))) {
            if (auto const f = Remplace(v, t::kParticipePasse, t::kInfinitif, Categorie::Adjectif, Categorie::Nom)) {
                Signale(v, *f, u"Après une préposition, le verbe se met à l’infinitif.");
                return;
            }
        }
        // "Le facteur à apporté un colis": after the noun phrase that opens
        // the sentence, a participle and its object, the verb "avoir".
        // "Le match à commencé avec une heure de retard": the same before
        // anything else when the sentence holds no other conjugated verb
        // (what remains to be done, "les lettres à envoyé sont", has one).
        if (c.mots[i].texte == u"à"sv && i > 0 && GroupeNomEnTete(i) && v + 1 < c.mots.size() && !m.pointFinal &&
            SeSuivent(c.phrase, m, c.mots[v + 1]) &&
            (NombreDeterminant(Minuscules(c.mots[v + 1].texte)) != eNombre::Inconnu || SansAutreVerbe(i, v)) &&
            Remplace(v, t::kParticipePasse, t::kInfinitif, Categorie::Adjectif, Categorie::Nom)) {
            if (!code.Present())
                sortie.push_back(DetectionSurMot(eGenreRegle::Grammaire, kCodeHomophone, c.mots[i], u"a",
                                                 u"Devant un participe et son complément, le verbe « avoir » (il a), "
                                                 u"non la préposition « à »."));
            return;
        }
        // "une lettre à envoyé", "des documents à corrigé": after a noun and
        // "à", what remains to be done, the infinitive; the participle's
        // noun or adjective ("un envoyé") would need a determiner. Only the
        // participles in "é", whose infinitive is in "er" ("à découvert"
        // stays).
        if (c.mots[i].texte == u"à"sv && i > 0 && m.texte.ends_with(u'é') && SeSuivent(c.phrase, c.mots[i - 1], c.mots[i]) &&
            NomSansVerbe(i - 1)) {
            if (auto const f = Remplace(v, t::kParticipePasse, t::kInfinitif, Categorie::Adjectif, Categorie::Nom))
                Signale(v, *f, u"Après un nom et « à », ce qui reste à faire : le verbe à l’infinitif.");
            return;
        }
        // "m'aider à porté", "il commence à travaillé": after a verb and "à",
        // as after "de", the infinitive in "er" whatever noun or adjective
        // of the participle's spelling; a noun, an adjective or a name
        // before "à" leaves the participle ("un pull à capuche", "habitué à").
        // "facile à utiliser", "prêt à porter": after the adjectives that
        // take what is to be done.
        static constexpr std::u16string_view kAdjectifsAvantA[] = {u"facile", u"difficile", u"simple",   u"agréable",
                                                                   u"impossible", u"possible", u"dur", u"lourd",
                                                                   u"pénible", u"prêt",     u"prête",  u"prêts",
                                                                   u"prêtes", u"long",      u"longue"};
        if (c.mots[i].texte == u"à"sv && i > 0 && m.texte.ends_with(u'é') && SeSuivent(c.phrase, c.mots[i - 1], c.mots[i]) &&
            (VerbeSeulAvantA(i - 1) || ParticipeAvantAInfinitif(i - 1) ||
             EstDansTable(kAdjectifsAvantA, Minuscules(c.mots[i - 1].texte)))) {
            if (auto const f = Remplace(v, t::kParticipePasse, t::kInfinitif, Categorie::Adjectif, Categorie::Nom))
                Signale(v, *f, u"Après une préposition, le verbe se met à l’infinitif.");
        }
    }

    // The noun phrase that opens the sentence, then "de" and a noun phrase
    // of nouns, determiners and adjectives only, right before word i: the
    // first phrase's traits, as GroupeNomEnTete gives them.
    std::optional<uint32_t> GroupeNomEtComplement(std::size_t i, std::size_t debut = 0) const
    {
        // "La sortie au zoo est annulée": "au" and "aux" open a complement
        // as "de" does.
        static constexpr std::u16string_view kDe[] = {u"de", u"du", u"des", u"au", u"aux"};
        if (i < debut + 4 || i > debut + 8)
            return std::nullopt;
        for (std::size_t j = debut + 2; j + 1 < i && j <= debut + 4; ++j) {
            analyseur::MotSegment const &de = c.mots[j];
            bool const elide = de.apostropheFinale && Minuscules(de.texte) == u"d"sv;
            if (!elide && (de.apostropheFinale || !EstDansTable(kDe, de.texte)))
                continue;
            std::optional<uint32_t> const gn = GroupeNomEnTete(j, debut);
            if (!gn)
                continue;
            bool nom = false;
            std::vector<Lecture> lectures;
            for (std::size_t k = j + 1; k < i; ++k) {
                analyseur::MotSegment const &m = c.mots[k];
                if (Inconnu(k) || m.pointFinal || !(c.mots[k - 1].apostropheFinale || SeSuivent(c.phrase, c.mots[k - 1], m)) ||
                    m.texte.empty() || !UniCaractere::EstMinuscule(m.texte.front()))
                    return std::nullopt;
                std::u16string const bas = Minuscules(m.texte);
                if (NombreDeterminant(bas) != eNombre::Inconnu || (m.apostropheFinale && bas == u"l"sv))
                    continue;
                Lis(k, lectures);
                // Right after its determiner, a noun that is also a verb
                // ("la chambre") is the noun.
                std::u16string const avant = Minuscules(c.mots[k - 1].texte);
                if (c.mots[k - 1].apostropheFinale ? avant == u"l"sv : NombreDeterminant(avant) != eNombre::Inconnu)
                    std::erase_if(lectures, [](Lecture const &l) {
                        return l.categorie == Categorie::Verbe || l.categorie == Categorie::Auxiliaire;
                    });
                if (lectures.empty() || std::any_of(lectures.begin(), lectures.end(), [](Lecture const &l) {
                        return l.categorie != Categorie::Nom && l.categorie != Categorie::Adjectif;
                    }))
                    return std::nullopt;
                nom = nom || std::any_of(lectures.begin(), lectures.end(),
                                         [](Lecture const &l) { return l.categorie == Categorie::Nom; });
            }
            if (!nom || !(c.mots[i - 1].apostropheFinale || SeSuivent(c.phrase, c.mots[i - 1], c.mots[i])))
                return std::nullopt;
            return gn;
        }
        return std::nullopt;
    }

    // No word of the sentence but i and v may be a conjugated verb, and
    // every word is known.
    bool SansAutreVerbe(std::size_t i, std::size_t v) const
    {
        std::vector<Lecture> tampon;
        for (std::size_t k = 0; k < c.mots.size(); ++k) {
            if (k == i || k == v)
                continue;
            if (Inconnu(k))
                return false;
            for (Lecture const &l : LecturesDe(c, k, tampon))
                if ((l.categorie == Categorie::Verbe || l.categorie == Categorie::Auxiliaire) && (l.traits & kTempsFinis) != 0)
                    return false;
        }
        return true;
    }

    // A noun among the readings of word i, and no conjugated verb.
    // Word k is a verb (past "pas", "plus", "jamais" after one) and
    // nothing else: what "de" and an infinitive follow ("oublier de").
    bool VerbeAvantDe(std::size_t k) const
    {
        static constexpr std::u16string_view kNegations[] = {u"pas", u"plus", u"jamais"};
        if (EstDansTable(kNegations, c.mots[k].texte) && k > 0 && SeSuivent(c.phrase, c.mots[k - 1], c.mots[k]))
            --k;
        if (Inconnu(k))
            return false;
        std::vector<Lecture> tampon;
        std::vector<Lecture> const &l = LecturesDe(c, k, tampon);
        // A verb, whatever adjective or noun of its participle ("oublié"),
        // the noun only without a determiner before ("un oublié de").
        bool const determinant =
            k > 0 && (c.mots[k - 1].apostropheFinale ? Minuscules(c.mots[k - 1].texte) == u"l"sv
                                                     : NombreDeterminant(Minuscules(c.mots[k - 1].texte)) != eNombre::Inconnu);
        return std::any_of(l.begin(), l.end(), [](Lecture const &x) {
                   return x.categorie == Categorie::Verbe || x.categorie == Categorie::Auxiliaire;
               }) &&
               std::all_of(l.begin(), l.end(), [determinant](Lecture const &x) {
                   return x.categorie == Categorie::Verbe || x.categorie == Categorie::Auxiliaire ||
                          x.categorie == Categorie::Adjectif || (x.categorie == Categorie::Nom && !determinant);
               });
    }

    // Word k is a conjugated verb or an infinitive, and nothing else: no
    // participle, which may be an adjective before "à" ("prêt à", "habitué
    // à"), no noun.
    bool VerbeSeulAvantA(std::size_t k) const
    {
        if (Inconnu(k) || c.mots[k].apostropheFinale)
            return false;
        std::vector<Lecture> tampon;
        std::vector<Lecture> const &l = LecturesDe(c, k, tampon);
        return !l.empty() && std::all_of(l.begin(), l.end(), [](Lecture const &x) {
            return (x.categorie == Categorie::Verbe || x.categorie == Categorie::Auxiliaire) &&
                   (x.traits & (kTempsFinis | t::kImperatif | t::kInfinitif)) != 0 && (x.traits & t::kParticipePasse) == 0;
        });
    }

    // "m'avoir aidé à déménager", "il a commencé à pleuvoir": the
    // participle of a verb that an infinitive follows after "à" (not
    // "habitué à", "prêt à"), and no noun of its spelling.
    bool ParticipeAvantAInfinitif(std::size_t k) const
    {
        static constexpr std::u16string_view kVerbes[] = {u"aider",    u"apprendre", u"commencer", u"continuer",
                                                          u"réussir",  u"arriver",   u"chercher",  u"hésiter",
                                                          u"inviter",  u"obliger",   u"forcer",    u"encourager",
                                                          u"autoriser", u"parvenir", u"renoncer",  u"consentir"};
        if (Inconnu(k) || c.mots[k].apostropheFinale)
            return false;
        std::vector<Lecture> tampon;
        std::vector<Lecture> const &l = LecturesDe(c, k, tampon);
        return std::any_of(l.begin(), l.end(),
                           [](Lecture const &x) {
                               return x.categorie == Categorie::Verbe && (x.traits & t::kParticipePasse) != 0 &&
                                      EstDansTable(kVerbes, x.lemme);
                           }) &&
               std::none_of(l.begin(), l.end(), [](Lecture const &x) { return x.categorie == Categorie::Nom; });
    }

    bool NomSansVerbe(std::size_t i) const
    {
        if (Inconnu(i) || c.mots[i].apostropheFinale)
            return false;
        std::vector<Lecture> tampon;
        std::vector<Lecture> const &lectures = LecturesDe(c, i, tampon);
        return std::any_of(lectures.begin(), lectures.end(), [](Lecture const &l) { return l.categorie == Categorie::Nom; }) &&
               std::none_of(lectures.begin(), lectures.end(), [](Lecture const &l) {
                   return (l.categorie == Categorie::Verbe || l.categorie == Categorie::Auxiliaire) && (l.traits & kTempsFinis) != 0;
               });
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
