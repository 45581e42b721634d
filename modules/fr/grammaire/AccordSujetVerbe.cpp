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

using namespace std::string_view_literals;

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

// "chacun", "personne": a subject of the third person singular.
constexpr Sujet kIndefini{u"", t::kTroisiemePersonne | t::kSingulier, false};

// Where a clause begins, "nous" and "vous" are its subject: "nous partons",
// "et vous venez", "quand nous arrivons".
constexpr std::u16string_view kDebutsDeProposition[] = {u"et",  u"mais", u"ou",    u"puis",    u"donc", u"alors",
                                                        u"car", u"si",   u"quand", u"lorsque", u"que",  u"comme"};

// The stressed pronouns before "qui", whose person the verb takes ("c'est
// moi qui ai", "toi qui sais").
constexpr Sujet kPronomsToniques[] = {
    {u"moi", t::kPremierePersonne | t::kSingulier, false},  {u"toi", t::kDeuxiemePersonne | t::kSingulier, false},
    {u"nous", t::kPremierePersonne | t::kPluriel, false},   {u"vous", t::kDeuxiemePersonne | t::kPluriel, false},
    {u"eux", t::kTroisiemePersonne | t::kPluriel, false},   {u"elles", t::kTroisiemePersonne | t::kPluriel, false},
};

// The nouns of a quantity or a group, whose verb may take the number of what
// they count ("la plupart sont venus", "la moitié partiront").
constexpr std::u16string_view kCollectifs[] = {
    u"plupart", u"majorité", u"minorité", u"moitié", u"totalité", u"foule",    u"multitude", u"nombre",
    u"reste",   u"groupe",   u"ensemble", u"partie", u"quantité", u"dizaine",  u"douzaine",  u"quinzaine",
    u"vingtaine", u"trentaine", u"centaine", u"millier", u"million", u"milliard", u"tiers", u"quart",
    u"infinité", u"masse",   u"série",    u"poignée", u"bande",   u"troupe",   u"famille",  u"couple",
};

// Before "des" and its noun, the words that leave the number of the verb
// after "qui" to the writer ("un des enfants qui jouent", "le seul des
// élèves qui ait").
constexpr std::u16string_view kAvantUnDes[] = {u"un",     u"une",    u"chacun", u"chacune", u"aucun",
                                               u"aucune", u"seul",   u"seule",  u"celui",   u"celle",
                                               u"ceux",   u"celles", u"l"};

constexpr std::u16string_view kCoordinations[] = {u"et", u"ou", u"ni"};

// The prepositions before a stressed pronoun ("avec elle", "chez nous").
constexpr std::u16string_view kPrepositions[] = {
    u"à",      u"après",   u"avant",  u"avec",   u"chez",  u"contre", u"dans", u"de",    u"derrière", u"devant",
    u"entre",  u"envers",  u"hormis", u"malgré", u"par",   u"parmi",  u"pour", u"sans",  u"selon",    u"sous",
    u"sur",    u"vers",    u"excepté", u"sauf",
};

constexpr std::u16string_view kQuElide[] = {u"qu", u"lorsqu", u"puisqu"};
constexpr std::u16string_view kQue[] = {u"que"};
constexpr std::u16string_view kJeElide[] = {u"j"};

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
            // "j'avons": the elided "je" is a subject too.
            Sujet const *sujet = mots[i].apostropheFinale ? (EstDansTable(kJeElide, mots[i].texte) ? &kSujets[0] : nullptr)
                                                          : SujetDe(mots[i].texte);
            // "Chacun doivent", "Personne ne savent": the indefinite
            // pronouns that open a clause take the third person singular
            // ("personne" is a noun too: the subject before "ne" only).
            if (sujet == nullptr) {
                // Asked of every word: the length and the first letter rule
                // out nearly all of them before anything is read.
                std::u16string_view const texte = mots[i].texte;
                bool const candidat = (texte.size() == 6 || texte.size() == 7 || texte.size() == 8) &&
                                      (UniCaractere::Minuscule(texte.front()) == u'c' ||
                                       UniCaractere::Minuscule(texte.front()) == u'p');
                if (!candidat || Inconnu(i) || mots[i].pointFinal || mots[i].apostropheFinale || !DebutDeProposition(i) ||
                    (i > 0 && EstDansTable(kPrepositions, Minuscules(mots[i - 1].texte))))
                    continue;
                std::u16string const bas = Minuscules(mots[i].texte);
                bool const ne = i + 1 < mots.size() && SeSuivent(c.phrase, mots[i], mots[i + 1]) &&
                                (mots[i + 1].apostropheFinale ? mots[i + 1].texte == u"n"sv : mots[i + 1].texte == u"ne"sv);
                bool const chacun = bas == u"chacun"sv || bas == u"chacune"sv;
                // "Chacune des filles a": the complement stands between the
                // pronoun and its verb.
                if (chacun && !ne)
                    if (std::optional<std::size_t> const f = FinDuComplement(i)) {
                        if (*f + 1 < mots.size() && !mots[*f].pointFinal && !EstQui(*f + 1))
                            if (std::optional<std::size_t> const v = VerbeApres(*f))
                                Conjugue(*v, kIndefini.traits, ApresQue(i), eSujet::GroupeNom);
                        continue;
                    }
                if (chacun || (bas == u"personne"sv && ne))
                    Verbe(i, kIndefini, ApresQue(i));
                continue;
            }
            if (sujet == nullptr || Inconnu(i) || mots[i].pointFinal)
                continue;
            if (FaillentPourFaut(i))
                continue;
            // "l'endroit où nous mangeons": after the relative "où", "nous"
            // and "vous" are the subject.
            if (sujet->aussiObjet && !DebutDeProposition(i) &&
                !(i > 0 && Minuscules(mots[i - 1].texte) == u"où"sv && SeSuivent(c.phrase, mots[i - 1], mots[i])))
                continue;
            // "où nous attend un guide": a verb of the third person, then a
            // determiner, is the inversion of its own subject; "nous" is the
            // object.
            if (sujet->aussiObjet && i > 0 && Minuscules(mots[i - 1].texte) == u"où"sv && SujetInverse(i + 1))
                continue;
            // "avec elle", "pour nous": a stressed pronoun after its
            // preposition.
            if (i > 0 && EstDansTable(kPrepositions, Minuscules(mots[i - 1].texte)))
                continue;
            // "Paul et elle viennent": the pronoun closes a list of subjects.
            // "je", "tu", "il", "ils" and "on" never do ("Paul et toi"), so
            // "bien et tu va" is the verb of "tu".
            if (Coordonnable(mots[i].texte) && FinDUneListe(i))
                continue;
            if (Impersonnel(i))
                continue;
            // "mange-t-il", "dit-elle": the pronoun after its verb ("qu'il"
            // and "s'ils" touch their elided word, which is no verb).
            if (i > 0 && !mots[i - 1].apostropheFinale && SeColle(i - 1, i))
                continue;
            Verbe(i, *sujet, ApresQue(i));
            if (ApresSiDeCondition(i))
                ImparfaitApresSi(i, *sujet);
        }
        GroupesNoms();
        SujetsCoordonnes();
    }

private:
    bool Inconnu(std::size_t i) const { return i < c.inconnus.size() && c.inconnus[i]; }

    static bool Coordonnable(std::u16string_view pronom)
    {
        std::u16string const bas = Minuscules(pronom);
        return bas == u"elle"sv || bas == u"elles"sv || bas == u"nous"sv || bas == u"vous"sv;
    }

    // "Ils fait beau", "Ils faut partir": the verbs of the weather and
    // "falloir" have the impersonal "il" for their only subject; "ils"
    // before their third person singular is "il" with an s too many. True
    // when reported.
    bool Impersonnel(std::size_t i)
    {
        if (Minuscules(c.mots[i].texte) != u"ils"sv)
            return false;
        std::optional<std::size_t> const v = VerbeApres(i);
        if (!v || c.mots[*v].apostropheFinale)
            return false;
        std::u16string const verbe = Minuscules(c.mots[*v].texte);
        static constexpr std::u16string_view kToujours[] = {u"faut", u"pleut", u"neige", u"fallait", u"pleuvait",
                                                            u"neigeait", u"faudra", u"pleuvra", u"faudrait"};
        // "faire" only before the weather it makes ("il fait beau", "il fait
        // nuit"); "ils fait" elsewhere is the verb's own fault.
        static constexpr std::u16string_view kTemps[] = {u"beau",   u"chaud", u"froid", u"frais", u"doux",
                                                         u"mauvais", u"bon",  u"nuit",  u"jour",  u"gris",
                                                         u"humide", u"sec",   u"lourd", u"soleil"};
        bool impersonnel = EstDansTable(kToujours, verbe);
        if (!impersonnel && (verbe == u"fait"sv || verbe == u"faisait"sv || verbe == u"fera"sv) && *v + 1 < c.mots.size() &&
            SeSuivent(c.phrase, c.mots[*v], c.mots[*v + 1]) && !c.mots[*v].pointFinal && !c.mots[*v + 1].apostropheFinale)
            impersonnel = EstDansTable(kTemps, Minuscules(c.mots[*v + 1].texte));
        if (!impersonnel || code.Present())
            return impersonnel;
        analyseur::MotSegment const &pronom = c.mots[i];
        std::u16string il(pronom.texte.substr(0, 2));
        sortie.push_back(DetectionSurMot(eGenreRegle::Grammaire, kCodeAccordSujetVerbe, pronom, il,
                                         u"Ce verbe impersonnel n’a pour sujet que « il », au singulier."));
        return true;
    }

    // No blank between the two words ("mange-t-il" is one run).
    bool SeColle(std::size_t a, std::size_t b) const
    {
        return c.mots[a].jetonFin >= c.mots[b].jetonDebut ||
               c.mots[a].debut + c.mots[a].texte.size() >= c.mots[b].debut;
    }

    // The word after "que": its verb may be in either mood.
    bool ApresQue(std::size_t i) const
    {
        return i > 0 && (c.mots[i - 1].apostropheFinale ? EstDansTable(kQuElide, c.mots[i - 1].texte)
                                                        : EstDansTable(kQue, c.mots[i - 1].texte));
    }

    // "Il faillent partir": "faillir" in the plural after the impersonal
    // "il", before an infinitive, is "falloir" misspelt. True when reported.
    bool FaillentPourFaut(std::size_t i)
    {
        if (Minuscules(c.mots[i].texte) != u"il"sv || i + 2 >= c.mots.size() || c.mots[i + 1].texte != u"faillent"sv ||
            !SeSuivent(c.phrase, c.mots[i], c.mots[i + 1]) || c.mots[i + 1].pointFinal ||
            !SeSuivent(c.phrase, c.mots[i + 1], c.mots[i + 2]) || Inconnu(i + 2))
            return false;
        std::vector<Lecture> lectures;
        Lis(i + 2, lectures);
        if (std::none_of(lectures.begin(), lectures.end(), [](Lecture const &l) {
                return (l.categorie == Categorie::Verbe || l.categorie == Categorie::Auxiliaire) &&
                       (l.traits & t::kInfinitif) != 0;
            }))
            return false;
        if (!code.Present())
            sortie.push_back(DetectionSurMot(eGenreRegle::Grammaire, kCodeAccordSujetVerbe, c.mots[i + 1], u"faut",
                                             u"« Il faut » : le verbe « falloir », impersonnel, au singulier."));
        return true;
    }

    // Word v is a verb of the third person only, and a determiner follows it.
    bool SujetInverse(std::size_t v) const
    {
        if (v + 1 >= c.mots.size() || Inconnu(v) || c.mots[v].pointFinal || !SeSuivent(c.phrase, c.mots[v], c.mots[v + 1]))
            return false;
        std::vector<Lecture> lectures;
        Lis(v, lectures);
        bool const troisieme = !lectures.empty() && std::all_of(lectures.begin(), lectures.end(), [](Lecture const &l) {
            return (l.categorie == Categorie::Verbe || l.categorie == Categorie::Auxiliaire) &&
                   (l.traits & t::kTroisiemePersonne) != 0 &&
                   (l.traits & (t::kPremierePersonne | t::kDeuxiemePersonne)) == 0;
        });
        return troisieme && NombreDeterminant(Minuscules(c.mots[v + 1].texte)) != eNombre::Inconnu;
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

    // The verb after the subject and its clitics (ne, le, lui, y, n'...), or
    // none when a sign, an unknown word or more than four clitics stand between.
    std::optional<std::size_t> VerbeApres(std::size_t i) const
    {
        std::size_t v = i + 1;
        for (int n = 0; v < c.mots.size() && n < 4; ++n, ++v) {
            analyseur::MotSegment const &m = c.mots[v];
            if (!SeSuivent(c.phrase, c.mots[v - 1], m) || Inconnu(v))
                return std::nullopt;
            bool const clitique = m.apostropheFinale ? EstDansTable(kClitiquesElides, m.texte)
                                                     : EstDansTable(kClitiques, m.texte);
            if (!clitique)
                break;
        }
        if (v >= c.mots.size() || v == i || !SeSuivent(c.phrase, c.mots[v - 1], c.mots[v]) || Inconnu(v))
            return std::nullopt;
        return v;
    }

    // The form of the entry with those traits joins `proposition`; false when
    // it differs from one already there (too unsure to propose either).
    // "je puis" is literary beside "je peux": "je ne peut" is "je ne peux".
    bool AjouteForme(uint32_t noEntree, uint32_t traits, std::optional<std::u16string> &proposition) const
    {
        formes.clear();
        c.lexique->FormesEntree(noEntree, traits, formes);
        for (Lecture const &f : formes) {
            if ((f.traits & t::kAvantJe) != 0 || f.region != lexique::Region::Partout ||
                (f.forme == u"puis"sv && f.lemme == u"pouvoir"sv))
                continue;
            if (proposition && *proposition != f.forme)
                return false;
            proposition = f.forme;
        }
        return true;
    }

    // The subject at i follows "si" (or "s'" before "il", "ils") that states
    // a condition: "si" opening the sentence, or "même si". Elsewhere it may
    // open an indirect question, whose conditional is right ("je ne sais pas
    // si j'aurais le temps").
    bool ApresSiDeCondition(std::size_t i) const
    {
        if (i == 0)
            return false;
        analyseur::MotSegment const &si = c.mots[i - 1];
        std::u16string const bas = Minuscules(si.texte);
        if (!(si.apostropheFinale ? bas == u"s"sv : bas == u"si"sv) || (!si.apostropheFinale && !SeSuivent(c.phrase, si, c.mots[i])))
            return false;
        if (i == 1)
            return true;
        analyseur::MotSegment const &avant = c.mots[i - 2];
        return Minuscules(avant.texte) == u"même"sv && !avant.apostropheFinale && SeSuivent(c.phrase, avant, si);
    }

    // "Si j'aurais su": after "si" of a condition the verb is in the
    // imperfect, not in the conditional ("si j'avais su"). Only a word that
    // is nothing but conditionals, and the one imperfect of its entries in the
    // subject's person and number.
    void ImparfaitApresSi(std::size_t i, Sujet const &sujet)
    {
        std::optional<std::size_t> const v = VerbeApres(i);
        if (!v)
            return;
        analyseur::MotSegment const &mot = c.mots[*v];
        if (mot.apostropheFinale || mot.texte.empty() || !UniCaractere::EstMinuscule(mot.texte.front()) ||
            mot.texte.find(u'-') != std::u16string::npos)
            return;
        std::vector<Lecture> tamponLectures;
        std::vector<Lecture> const &lectures = LecturesDe(c, *v, tamponLectures);
        if (lectures.empty() || !std::all_of(lectures.begin(), lectures.end(), [](Lecture const &l) {
                return (l.categorie == Categorie::Verbe || l.categorie == Categorie::Auxiliaire) &&
                       (l.traits & kTempsFinis) == t::kConditionnel;
            }))
            return;
        std::optional<std::u16string> proposition;
        for (Lecture const &l : lectures)
            if (!AjouteForme(l.noEntree, t::kImparfait | sujet.traits, proposition))
                return;
        if (!proposition || code.Present())
            return;
        sortie.push_back(DetectionSurMot(eGenreRegle::Grammaire, kCodeModeVerbe, mot, *proposition,
                                         u"Après « si » qui exprime une condition, le verbe se met à l’imparfait, "
                                         u"non au conditionnel."));
    }

    // The verb after the subject pronoun.
    // apresQue: the clause may be in the subjunctive as well as in the
    // indicative ("il faut que nous partions", "je sais que nous partons"):
    // the proposal must be the same in both.
    void Verbe(std::size_t i, Sujet const &sujet, bool apresQue)
    {
        // "J'espère que tu va bien": after a verb of thinking or saying that
        // no negation turns, the clause is in the indicative, which gives
        // the one proposal.
        if (apresQue && IndicatifExige(i - 1))
            apresQue = false;
        if (std::optional<std::size_t> const v = VerbeApres(i)) {
            std::size_t const avant = sortie.size();
            Conjugue(*v, sujet.traits, apresQue, eSujet::Pronom);
            if (apresQue && sortie.size() == avant && SubjonctifExige(i - 1))
                Subjonctif(*v, sujet.traits);
        } else {
            VerbeMalEcrit(i, sujet);
        }
    }

    // "Nous avont", "nous pouvont": the word after the subject pronoun is
    // unknown, and one ending of the subject's person, in place of the
    // typed one, makes a verb of that person. The nearest such form, when it
    // is alone at its distance, is the proposal; the analyser gives it the
    // word in place of the spelling error when the spelling check found it
    // near too.
    void VerbeMalEcrit(std::size_t i, Sujet const &sujet)
    {
        std::size_t v = i + 1;
        for (int n = 0; v < c.mots.size() && n < 4 && !Inconnu(v); ++n, ++v) {
            analyseur::MotSegment const &m = c.mots[v];
            if (!SeSuivent(c.phrase, c.mots[v - 1], m) || c.mots[v - 1].pointFinal)
                return;
            bool const clitique = m.apostropheFinale ? EstDansTable(kClitiquesElides, m.texte)
                                                     : EstDansTable(kClitiques, m.texte);
            if (!clitique)
                return;
        }
        if (v >= c.mots.size() || !Inconnu(v) || c.mots[v - 1].pointFinal ||
            !SeSuivent(c.phrase, c.mots[v - 1], c.mots[v]) || c.mots[v].apostropheFinale || c.lexique == nullptr)
            return;
        std::u16string const &ecrit = c.mots[v].texte;
        if (ecrit.size() < 4 || !std::all_of(ecrit.begin(), ecrit.end(), [](char16_t ch) { return UniCaractere::EstMinuscule(ch); }))
            return;
        std::span<std::u16string_view const> terminaisons;
        static constexpr std::u16string_view kJe[] = {u"e", u"s", u"x", u"ai", u"is"};
        static constexpr std::u16string_view kTu[] = {u"es", u"s", u"x", u"as"};
        static constexpr std::u16string_view kIl[] = {u"e", u"t", u"d", u"a"};
        static constexpr std::u16string_view kNous[] = {u"ons", u"ions"};
        static constexpr std::u16string_view kVous[] = {u"ez", u"iez"};
        static constexpr std::u16string_view kIls[] = {u"ent", u"ont"};
        bool const pluriel = (sujet.traits & t::kPluriel) != 0;
        if ((sujet.traits & t::kPremierePersonne) != 0)
            terminaisons = pluriel ? std::span<std::u16string_view const>(kNous) : std::span<std::u16string_view const>(kJe);
        else if ((sujet.traits & t::kDeuxiemePersonne) != 0)
            terminaisons = pluriel ? std::span<std::u16string_view const>(kVous) : std::span<std::u16string_view const>(kTu);
        else
            terminaisons = pluriel ? std::span<std::u16string_view const>(kIls) : std::span<std::u16string_view const>(kIl);
        std::optional<std::u16string> meilleure;
        std::size_t distanceMeilleure = 3;
        bool seule = false;
        std::vector<Lecture> lectures;
        for (std::size_t k = 0; k <= 3 && k + 2 <= ecrit.size(); ++k)
            for (std::u16string_view const fin : terminaisons) {
                std::u16string forme = ecrit.substr(0, ecrit.size() - k);
                forme += fin;
                if (forme == ecrit)
                    continue;
                std::size_t const distance = DistanceFins(ecrit, forme);
                if (distance > distanceMeilleure || (meilleure && forme == *meilleure))
                    continue;
                lectures.clear();
                c.lexique->Lectures(nbk::ChaineN(std::u16string_view(forme)), lectures);
                bool const verbe = std::any_of(lectures.begin(), lectures.end(), [&sujet](Lecture const &l) {
                    return (l.categorie == Categorie::Verbe || l.categorie == Categorie::Auxiliaire) &&
                           (l.traits & kTempsFinis) != 0 && (l.traits & t::kAvantJe) == 0 &&
                           (l.traits & sujet.traits) == sujet.traits;
                });
                if (!verbe)
                    continue;
                seule = !meilleure || distance < distanceMeilleure;
                if (distance < distanceMeilleure || !meilleure)
                    meilleure = std::move(forme);
                distanceMeilleure = distance;
            }
        if (!meilleure || !seule || code.Present())
            return;
        sortie.push_back(DetectionSurMot(eGenreRegle::Grammaire, kCodeAccordSujetVerbe, c.mots[v], *meilleure,
                                         u"Le verbe s’accorde en personne et en nombre avec son sujet."));
    }

    // The edit distance of two words that share their beginning: the
    // letters of their ends that differ, counted over the longer end.
    static std::size_t DistanceFins(std::u16string_view a, std::u16string_view b)
    {
        std::size_t commun = 0;
        while (commun < a.size() && commun < b.size() && a[commun] == b[commun])
            ++commun;
        a.remove_prefix(commun);
        b.remove_prefix(commun);
        // The same last letters on both ends count once ("avont", "avons").
        std::size_t suffixe = 0;
        while (suffixe < a.size() && suffixe < b.size() && a[a.size() - 1 - suffixe] == b[b.size() - 1 - suffixe])
            ++suffixe;
        return std::max(a.size(), b.size()) - suffixe;
    }

    // The "que" at q follows a verb that takes the indicative ("je crois
    // que", "il dit que"); "je ne crois pas que" has "pas" before "que".
    bool IndicatifExige(std::size_t q) const
    {
        static constexpr std::u16string_view kVerbes[] = {u"espérer", u"croire",  u"penser",   u"savoir",
                                                          u"dire",    u"trouver", u"affirmer", u"promettre",
                                                          u"annoncer", u"remarquer", u"constater", u"voir"};
        if (q == 0 || !SeSuivent(c.phrase, c.mots[q - 1], c.mots[q]) || Inconnu(q - 1) || c.mots[q - 1].pointFinal)
            return false;
        std::vector<Lecture> tampon;
        std::vector<Lecture> const &lectures = LecturesDe(c, q - 1, tampon);
        // "dit" is also a participle, an adjective and a noun: a conjugated
        // reading of those verbs, and no verb of another lemma.
        auto const verbe = [](Lecture const &l) {
            return l.categorie == Categorie::Verbe || l.categorie == Categorie::Auxiliaire;
        };
        return std::any_of(lectures.begin(), lectures.end(),
                           [&verbe](Lecture const &l) {
                               return verbe(l) && (l.traits & kTempsFinis) != 0 && EstDansTable(kVerbes, l.lemme);
                           }) &&
               std::none_of(lectures.begin(), lectures.end(),
                            [&verbe](Lecture const &l) { return verbe(l) && !EstDansTable(kVerbes, l.lemme); });
    }

    // The "que" at q opens a clause in the subjunctive: after "falloir",
    // "vouloir", "souhaiter"..., and in "pour que", "avant que", "afin
    // que", "sans que", "bien que" (not "aussi bien que", a comparison).
    bool SubjonctifExige(std::size_t q) const
    {
        static constexpr std::u16string_view kConjonctions[] = {u"pour", u"avant", u"afin", u"sans", u"bien"};
        static constexpr std::u16string_view kComparaisons[] = {u"aussi", u"si", u"autant", u"très", u"assez"};
        static constexpr std::u16string_view kVerbes[] = {u"falloir", u"vouloir", u"souhaiter", u"exiger",
                                                          u"désirer", u"attendre", u"préférer"};
        if (q == 0 || !SeSuivent(c.phrase, c.mots[q - 1], c.mots[q]) || Inconnu(q - 1) || c.mots[q - 1].pointFinal)
            return false;
        std::u16string const avant = Minuscules(c.mots[q - 1].texte);
        if (EstDansTable(kConjonctions, avant))
            return avant != u"bien"sv || q < 2 || !EstDansTable(kComparaisons, Minuscules(c.mots[q - 2].texte));
        std::vector<Lecture> tampon;
        std::vector<Lecture> const &lectures = LecturesDe(c, q - 1, tampon);
        // "faut" is also of "faillir": one reading of those verbs does.
        return !lectures.empty() &&
               std::all_of(lectures.begin(), lectures.end(), [](Lecture const &l) {
                   return (l.categorie == Categorie::Verbe || l.categorie == Categorie::Auxiliaire) &&
                          (l.traits & (kTempsFinis | t::kImperatif)) != 0;
               }) &&
               std::any_of(lectures.begin(), lectures.end(), [](Lecture const &l) { return EstDansTable(kVerbes, l.lemme); });
    }

    // "Il faut que vous venez": a verb agreed with its subject but in the
    // indicative where the clause wants the subjunctive, given the
    // subjunctive of the same person.
    void Subjonctif(std::size_t v, uint32_t voulu)
    {
        analyseur::MotSegment const &mot = c.mots[v];
        if (mot.apostropheFinale || mot.texte.empty() || !UniCaractere::EstMinuscule(mot.texte.front()) ||
            mot.texte.find(u'-') != std::u16string::npos)
            return;
        constexpr uint32_t kSubjonctifs = t::kSubjonctifPresent | t::kSubjonctifImparfait;
        std::vector<Lecture> tampon;
        std::vector<Lecture> const &lectures = LecturesDe(c, v, tampon);
        std::optional<std::u16string> proposition;
        bool verbe = false;
        for (Lecture const &l : lectures) {
            if (l.categorie != Categorie::Verbe && l.categorie != Categorie::Auxiliaire)
                continue;
            // "fait" is a participle too, "venez" an imperative, "fais" the
            // first person as well: those readings say nothing here.
            if ((l.traits & t::kParticipePasse) != 0 && (l.traits & kTempsFinis) == 0 && AussiConjugue(lectures, l.lemme))
                continue;
            if ((l.traits & (t::kInfinitif | t::kParticipePasse | t::kParticipePresent)) != 0 || (l.traits & t::kAvantJe) != 0)
                return;
            if ((l.traits & kTempsFinis) == 0)
                continue;
            // "Il faut que je part": the present of another person is the
            // fault of both, the subjunctive of the subject's the proposal.
            if ((l.traits & voulu) != voulu) {
                if ((l.traits & (t::kIndicatifPresent | kSubjonctifs)) == 0)
                    continue;
            } else if ((l.traits & kSubjonctifs) != 0 || (l.traits & t::kIndicatifPresent) == 0)
                return;
            verbe = true;
            if (!AjouteForme(l.noEntree, t::kSubjonctifPresent | voulu, proposition))
                return;
        }
        if (!verbe || !proposition || *proposition == mot.texte || code.Present())
            return;
        sortie.push_back(DetectionSurMot(eGenreRegle::Grammaire, kCodeModeVerbe, mot, *proposition,
                                         u"Après « il faut que », « pour que » ou « avant que », le verbe se met au subjonctif."));
    }

    // What stands before the verb, and what its other readings may be.
    enum class eSujet : uint8_t {
        Pronom,    // a subject pronoun: no noun or adjective has its place after it
        GroupeNom, // a noun phrase, or "qui" after its antecedent: an adjective could
                   // follow the noun, a noun stand in apposition ("des questions type")
    };

    // The noun after which a noun of the same spelling as the verb stands in
    // apposition rather than as a verb: where the sentence goes on with what
    // follows a verb (a determiner, a preposition, an adverb), the noun has
    // no place.
    bool SuiteDeVerbe(std::size_t v) const
    {
        if (v + 1 >= c.mots.size())
            return false;
        analyseur::MotSegment const &apres = c.mots[v + 1];
        if (!SeSuivent(c.phrase, c.mots[v], apres) || Inconnu(v + 1))
            return false;
        std::vector<Lecture> tamponLectures;
        std::vector<Lecture> const &lectures = LecturesSans(c, v + 1, t::kAvantJe, tamponLectures);
        // "les enfants a mangé": a participle after the auxiliary. A verb
        // of the first or second person ("tu partis") could not follow the
        // noun phrase either ("mes parents est partis").
        bool const participe =
            std::any_of(lectures.begin(), lectures.end(),
                        [](Lecture const &l) {
                            return l.categorie == Categorie::Verbe && (l.traits & t::kParticipePasse) != 0;
                        }) &&
            std::none_of(lectures.begin(), lectures.end(), [](Lecture const &l) {
                return (l.categorie == Categorie::Verbe || l.categorie == Categorie::Auxiliaire) &&
                       (l.traits & kTempsFinis) != 0 &&
                       ((l.traits & t::kTroisiemePersonne) != 0 ||
                        (l.traits & (t::kPremierePersonne | t::kDeuxiemePersonne)) == 0);
            });
        if (participe)
            return true;
        // "ces enfants est sages": a form of "être" before an adjective, its
        // attribute; "est" the noun has no place there.
        std::vector<Lecture> tamponVerbe;
        std::vector<Lecture> const &verbe = LecturesDe(c, v, tamponVerbe);
        bool const etre = std::any_of(verbe.begin(), verbe.end(), [](Lecture const &l) {
            return (l.categorie == Categorie::Verbe || l.categorie == Categorie::Auxiliaire) && l.lemme == u"être"sv;
        });
        if (etre && std::any_of(lectures.begin(), lectures.end(),
                                [](Lecture const &l) { return l.categorie == Categorie::Adjectif; }) &&
            std::none_of(lectures.begin(), lectures.end(), [](Lecture const &l) {
                return (l.categorie == Categorie::Verbe || l.categorie == Categorie::Auxiliaire) &&
                       (l.traits & kTempsFinis) != 0;
            }))
            return true;
        // "Mes collègues dit que": a verb of saying or thinking before its
        // clause.
        if (apres.texte == u"que"sv || (apres.apostropheFinale && apres.texte == u"qu"sv)) {
            std::vector<Lecture> tamponDire;
            std::vector<Lecture> const &dire = LecturesDe(c, v, tamponDire);
            static constexpr std::u16string_view kDire[] = {u"dire", u"penser", u"croire", u"savoir", u"trouver",
                                                            u"espérer", u"affirmer", u"répondre", u"écrire"};
            if (std::any_of(dire.begin(), dire.end(), [](Lecture const &l) {
                    return l.categorie == Categorie::Verbe && (l.traits & kTempsFinis) != 0 && EstDansTable(kDire, l.lemme);
                }))
                return true;
        }
        // "dans" is also a rare noun, "bien" a noun: a word that can be a
        // preposition, a determiner or an adverb, and no verb.
        return std::any_of(lectures.begin(), lectures.end(),
                           [](Lecture const &l) {
                               return l.categorie == Categorie::Preposition ||
                                      l.categorie == Categorie::Determinant || l.categorie == Categorie::Adverbe;
                           }) &&
               std::none_of(lectures.begin(), lectures.end(), [](Lecture const &l) {
                   return l.categorie == Categorie::Verbe || l.categorie == Categorie::Auxiliaire;
               });
    }

    void Conjugue(std::size_t v, uint32_t voulu, bool apresQue, eSujet sujet)
    {
        analyseur::MotSegment const &mot = c.mots[v];
        if (mot.apostropheFinale || mot.texte.empty() || !UniCaractere::EstMinuscule(mot.texte.front()))
            return;
        // "mange-t-il": a verb with its inverted pronoun.
        if (mot.texte.find(u'-') != std::u16string::npos)
            return;
        std::vector<Lecture> tamponLectures;
        std::vector<Lecture> const &lectures = LecturesDe(c, v, tamponLectures);
        // Every reading a conjugated verb, whatever a noun or an adjective of
        // the same spelling: after a subject pronoun, they are no reading.
        std::vector<Lecture> verbes;
        bool nom = false;
        // After a plural noun phrase, a participle in the singular that is
        // also a conjugated form agrees with no subject there ("Mes sœurs
        // fait du sport"): the verb.
        bool const participeSingulierConjugue =
            sujet == eSujet::GroupeNom && (voulu & t::kPluriel) != 0 &&
            std::any_of(lectures.begin(), lectures.end(), [&lectures](Lecture const &l) {
                return l.categorie == Categorie::Verbe && (l.traits & t::kParticipePasse) != 0 &&
                       (l.traits & kTempsFinis) == 0 && (l.traits & t::kPluriel) == 0 && AussiConjugue(lectures, l.lemme);
            }) &&
            // "les engagements pris": a participle that has the plural's
            // spelling too may agree.
            std::none_of(lectures.begin(), lectures.end(), [](Lecture const &l) {
                return (l.categorie == Categorie::Adjectif || (l.traits & t::kParticipePasse) != 0) &&
                       (l.traits & (t::kPluriel | t::kInvariable)) != 0;
            });
        for (Lecture const &l : lectures) {
            bool const verbe = l.categorie == Categorie::Verbe || l.categorie == Categorie::Auxiliaire;
            if (!verbe && l.categorie != Categorie::Nom && l.categorie != Categorie::Adjectif)
                return;
            // After a noun, an adjective agrees with it: "des enfants calme"
            // is no verb's fault. The adjective of a participle that is also
            // the verb's form ("fait", "dit") is seen with the participle.
            if (sujet == eSujet::GroupeNom && l.categorie == Categorie::Adjectif) {
                if (participeSingulierConjugue && (l.traits & t::kPluriel) == 0)
                    continue;
                // "Les enfants court dans le jardin": an adjective in the
                // singular only agrees with no plural noun either; before
                // what follows a verb, the word is the verb.
                if ((voulu & t::kPluriel) != 0 && (l.traits & (t::kPluriel | t::kInvariable)) == 0 &&
                    ConjugueSingulier(lectures) && SuiteDeVerbe(v))
                    continue;
                return;
            }
            if (!verbe) {
                nom = true;
                continue;
            }
            // An infinitive or a participle is no verb of this subject: the
            // participles' rules look at them. Right after a subject pronoun
            // and its clitics, though, no participle stands without its
            // auxiliary: a form that is both ("Je vous écrit", "tu nous dit")
            // is the conjugated verb.
            if ((l.traits & (t::kInfinitif | t::kParticipePasse | t::kParticipePresent)) != 0) {
                if (sujet == eSujet::Pronom && (l.traits & (t::kInfinitif | t::kParticipePresent)) == 0 &&
                    (l.traits & kTempsFinis) == 0 && AussiConjugue(lectures, l.lemme))
                    continue;
                // After a noun phrase, a participle in the singular that is
                // also a conjugated form agrees with no plural subject ("Mes
                // sœurs fait du sport"): the verb.
                if (participeSingulierConjugue && (l.traits & t::kParticipePasse) != 0 && (l.traits & t::kPluriel) == 0)
                    continue;
                // "Vous faite du bon travail": right after its subject pronoun, a
                // participle that is the present of that person less its last
                // letter is that present mistyped.
                if (sujet == eSujet::Pronom && (l.traits & t::kParticipePasse) != 0 &&
                    std::none_of(lectures.begin(), lectures.end(),
                                 [](Lecture const &x) { return (x.traits & (kTempsFinis | t::kImperatif)) != 0; })) {
                    std::optional<std::u16string> present;
                    if (AjouteForme(l.noEntree, t::kIndicatifPresent | voulu, present) && present &&
                        present->size() == mot.texte.size() + 1 && present->starts_with(mot.texte) && !code.Present())
                        sortie.push_back(DetectionSurMot(eGenreRegle::Grammaire, kCodeAccordSujetVerbe, mot, *present,
                                                         u"Le verbe s’accorde en personne et en nombre avec son sujet."));
                }
                return;
            }
            if ((l.traits & t::kAvantJe) != 0)
                continue;
            verbes.push_back(l);
        }
        // "a" and "est" are letters and a point of the compass too, seldom
        // nouns after a noun phrase ("la plupart des voisins est d'accord").
        bool const auxiliaire = std::any_of(verbes.begin(), verbes.end(), [](Lecture const &l) {
            return l.categorie == Categorie::Auxiliaire && (l.traits & kTempsFinis) != 0;
        });
        if (verbes.empty() || (nom && sujet == eSujet::GroupeNom && !auxiliaire && !SuiteDeVerbe(v)))
            return;
        // "les paquets source de Debian": a noun in apposition.
        if (nom && sujet == eSujet::GroupeNom && std::any_of(lectures.begin(), lectures.end(), [](Lecture const &l) {
                return l.categorie == Categorie::Nom && NomEnApposition(l.lemme);
            }))
            return;
        bool accord = false;
        for (Lecture const &l : verbes)
            if ((l.traits & kTempsFinis) != 0 && (l.traits & voulu) == voulu)
                accord = true;
        if (accord)
            return;
        // Outside a clause of "que", a form that is both indicative and
        // subjunctive ("prennent", "cherche") is the indicative: "je
        // prennent" is "je prends", not also "je prenne".
        constexpr uint32_t kSubjonctifs = t::kSubjonctifPresent | t::kSubjonctifImparfait;
        bool const autreQueSubjonctif = std::any_of(verbes.begin(), verbes.end(), [](Lecture const &l) {
            return (l.traits & kTempsFinis & ~kSubjonctifs) != 0;
        });
        // A form that is both present and simple past ("finit", "dit") is
        // the present, the simple past being of written narrative.
        bool const aussiPresent = std::any_of(verbes.begin(), verbes.end(), [](Lecture const &l) {
            return (l.traits & t::kIndicatifPresent) != 0;
        });
        // The same tense in the subject's person and number: one form only.
        std::optional<std::u16string> proposition;
        for (Lecture const &l : verbes) {
            uint32_t temps = l.traits & kTempsFinis;
            if (aussiPresent)
                temps &= ~t::kPasseSimple;
            // After "que", an indicative may stand for the subjunctive; a
            // form that is only a subjunctive says the writer's mood ("que
            // tu vienne" is "que tu viennes").
            if (apresQue && (temps & t::kIndicatifPresent) != 0)
                temps |= t::kIndicatifPresent | t::kSubjonctifPresent;
            if (!apresQue && autreQueSubjonctif)
                temps &= ~kSubjonctifs;
            if (temps == 0)
                continue;
            // Several tense bits on one reading: each is a form of its own.
            for (uint32_t bit = 1; bit != 0 && bit <= temps; bit <<= 1) {
                if ((temps & bit) == 0)
                    continue;
                if (!AjouteForme(l.noEntree, bit | voulu, proposition))
                    return;
            }
        }
        if (!proposition || code.Present())
            return;
        // "Nous somme": a form of another verb one letter away from "être"
        // or "avoir" in the subject's person is that auxiliary mistyped
        // ("sommes"), not the other verb agreed ("sommons").
        if (std::optional<std::u16string_view> const auxiliaire = AuxiliaireVoisin(mot.texte, verbes, voulu))
            proposition = std::u16string(*auxiliaire);
        // "Je vous est parlé": "être" between an object pronoun and a
        // participle stands where "avoir" belongs ("je vous ai parlé").
        // In another tense than the present, the fault is shown without a
        // proposal.
        bool avecCorrection = true;
        if (!AuxiliaireVoisin(mot.texte, verbes, voulu) && AuxiliaireDouteux(v, verbes, voulu)) {
            std::optional<std::u16string_view> const avoir = FormeAuxiliaire(u"avoir", voulu);
            bool const present = std::all_of(verbes.begin(), verbes.end(), [](Lecture const &l) {
                return (l.traits & t::kIndicatifPresent) != 0;
            });
            // Elided, the subject's own pronoun would change with the verb
            // ("je m'est trompé" is "je me suis trompé"): no proposal.
            analyseur::MotSegment const &avant = c.mots[v - 1];
            std::u16string const pronom = Minuscules(avant.texte);
            bool const propreElide =
                avant.apostropheFinale && (pronom == u"s"sv || (pronom == u"m"sv && (voulu & t::kPremierePersonne) != 0) ||
                                           (pronom == u"t"sv && (voulu & t::kDeuxiemePersonne) != 0));
            if (avoir && present && !propreElide)
                proposition = std::u16string(*avoir);
            else
                avecCorrection = false;
        }
        // "il se sont" is "ils se sont" or "il s'est": a proposal that opens
        // with a vowel would have the clitic before it elided ("se est"),
        // two words to change and the choice between them the writer's: the
        // fault is shown without a proposal.
        analyseur::MotSegment const &clitique = c.mots[v - 1];
        static constexpr std::u16string_view kElidables[] = {u"ne", u"me", u"te", u"se", u"le", u"la"};
        if (avecCorrection && !clitique.apostropheFinale && EstDansTable(kElidables, clitique.texte) &&
            SeSuivent(c.phrase, clitique, mot) && !proposition->empty() && EstVoyelleInitiale(proposition->front()))
            avecCorrection = false;
        Detection d = DetectionSurMot(eGenreRegle::Grammaire, kCodeAccordSujetVerbe, mot, *proposition,
                                      u"Le verbe s’accorde en personne et en nombre avec son sujet.");
        d.avecCorrection = avecCorrection;
        sortie.push_back(std::move(d));
    }

    // A reading is a conjugated verb of the third person singular.
    static bool ConjugueSingulier(std::vector<Lecture> const &lectures)
    {
        return std::any_of(lectures.begin(), lectures.end(), [](Lecture const &l) {
            return (l.categorie == Categorie::Verbe || l.categorie == Categorie::Auxiliaire) &&
                   (l.traits & kTempsFinis) != 0 && (l.traits & t::kTroisiemePersonne) != 0 &&
                   (l.traits & t::kSingulier) != 0;
        });
    }

    // Another reading of the lemma is a conjugated form.
    static bool AussiConjugue(std::vector<Lecture> const &lectures, std::u16string_view lemme)
    {
        return std::any_of(lectures.begin(), lectures.end(), [lemme](Lecture const &l) {
            return (l.categorie == Categorie::Verbe || l.categorie == Categorie::Auxiliaire) && l.lemme == lemme &&
                   (l.traits & kTempsFinis) != 0 && (l.traits & t::kParticipePasse) == 0;
        });
    }

    // The present of "être" or "avoir" in a person and number.
    static std::optional<std::u16string_view> FormeAuxiliaire(std::u16string_view lemme, uint32_t voulu)
    {
        struct Forme {
            uint32_t traits;
            std::u16string_view etre, avoir;
        };
        static constexpr Forme kFormes[] = {
            {t::kPremierePersonne | t::kSingulier, u"suis", u"ai"},
            {t::kDeuxiemePersonne | t::kSingulier, u"es", u"as"},
            {t::kTroisiemePersonne | t::kSingulier, u"est", u"a"},
            {t::kPremierePersonne | t::kPluriel, u"sommes", u"avons"},
            {t::kDeuxiemePersonne | t::kPluriel, u"êtes", u"avez"},
            {t::kTroisiemePersonne | t::kPluriel, u"sont", u"ont"},
        };
        for (Forme const &f : kFormes)
            if (f.traits == voulu)
                return lemme == u"être"sv ? f.etre : f.avoir;
        return std::nullopt;
    }

    // The present of "être" or "avoir" in the subject's person that the
    // word, a form of neither, is one final letter away from ("somme" for
    // "sommes", "avon" for "avons").
    static std::optional<std::u16string_view> AuxiliaireVoisin(std::u16string_view mot, std::vector<Lecture> const &verbes,
                                                               uint32_t voulu)
    {
        if (std::any_of(verbes.begin(), verbes.end(),
                        [](Lecture const &l) { return l.lemme == u"être"sv || l.lemme == u"avoir"sv; }))
            return std::nullopt;
        for (std::u16string_view const lemme : {u"être"sv, u"avoir"sv}) {
            std::optional<std::u16string_view> const f = FormeAuxiliaire(lemme, voulu);
            if (!f || f->size() < 3)
                continue;
            bool const manque = f->size() == mot.size() + 1 && f->starts_with(mot);
            bool const enTrop = mot.size() == f->size() + 1 && mot.starts_with(*f);
            if (manque || enTrop)
                return f;
        }
        return std::nullopt;
    }

    // The verb v is "être", an object pronoun that is not the subject's own
    // ("vous" after "je", not "me"), or an elided one, stands before it and a
    // past participle after it.
    bool AuxiliaireDouteux(std::size_t v, std::vector<Lecture> const &verbes, uint32_t voulu) const
    {
        if (v == 0 || v + 1 >= c.mots.size() ||
            !std::all_of(verbes.begin(), verbes.end(), [](Lecture const &l) { return l.lemme == u"être"sv; }))
            return false;
        analyseur::MotSegment const &avant = c.mots[v - 1];
        std::u16string const pronom = Minuscules(avant.texte);
        static constexpr std::u16string_view kObjets[] = {u"vous", u"nous", u"lui", u"leur", u"le",
                                                          u"la",   u"les",  u"me",  u"te",   u"se"};
        if (!(avant.apostropheFinale ? EstDansTable(kClitiquesElides, pronom) : EstDansTable(kObjets, pronom)))
            return false;
        // The subject's own pronoun makes a pronominal verb, which takes "être"
        // ("nous nous sommes trompés"); elided ("je m'est trompé"), the
        // pronoun itself would have to change with the verb ("me suis").
        bool const premiere = (voulu & t::kPremierePersonne) != 0;
        bool const deuxieme = (voulu & t::kDeuxiemePersonne) != 0;
        bool const pluriel = (voulu & t::kPluriel) != 0;
        std::u16string_view const propre = premiere ? (pluriel ? u"nous" : u"me")
                                           : deuxieme ? (pluriel ? u"vous" : u"te")
                                                      : u"se";
        if (!avant.apostropheFinale && pronom == propre)
            return false;
        if (!SeSuivent(c.phrase, c.mots[v], c.mots[v + 1]) || Inconnu(v + 1))
            return false;
        std::vector<Lecture> tamponApres;
        std::vector<Lecture> const &apres = LecturesDe(c, v + 1, tamponApres);
        return !apres.empty() && std::all_of(apres.begin(), apres.end(), [](Lecture const &l) {
            bool const verbe = l.categorie == Categorie::Verbe || l.categorie == Categorie::Auxiliaire;
            return (verbe && (l.traits & t::kParticipePasse) != 0 && (l.traits & kTempsFinis) == 0) ||
                   l.categorie == Categorie::Adjectif || (verbe && (l.traits & t::kAvantJe) != 0);
        }) && std::any_of(apres.begin(), apres.end(), [](Lecture const &l) {
            return (l.categorie == Categorie::Verbe || l.categorie == Categorie::Auxiliaire) &&
                   (l.traits & t::kParticipePasse) != 0;
        });
    }

    // The readings of word i when all of them are a noun or an adjective and
    // one at least a noun, with the one number they share; Inconnu otherwise.
    // sansVerbes: the word before is a determiner that cannot be an object
    // pronoun here, so a verb of the same spelling has no place ("ce livre",
    // "les élèves" at the start of a clause).
    eNombre NombreDuNom(std::size_t i, bool sansVerbes = false) const
    {
        analyseur::MotSegment const &mot = c.mots[i];
        if (Inconnu(i) || mot.texte.size() < 2 || mot.apostropheFinale || mot.pointFinal ||
            !UniCaractere::EstMinuscule(mot.texte.front()) || mot.texte.find(u'-') != std::u16string::npos)
            return eNombre::Inconnu;
        std::vector<Lecture> lectures;
        Lis(i, lectures);
        bool nom = false;
        if (sansVerbes)
            std::erase_if(lectures, [](Lecture const &l) {
                return l.categorie == Categorie::Verbe || l.categorie == Categorie::Auxiliaire;
            });
        // "professeurs" is also the abbreviation's reading ("prof."): the
        // noun's number is the same.
        if (std::any_of(lectures.begin(), lectures.end(), [](Lecture const &l) { return l.categorie == Categorie::Nom; }))
            std::erase_if(lectures, [](Lecture const &l) { return l.categorie == Categorie::Abreviation; });
        for (Lecture const &l : lectures) {
            if (l.categorie != Categorie::Nom && l.categorie != Categorie::Adjectif)
                return eNombre::Inconnu;
            nom = nom || l.categorie == Categorie::Nom;
        }
        return nom ? NombreDesLectures(lectures) : eNombre::Inconnu;
    }

    // A reading of word i is the auxiliary "avoir" or "être".
    bool Auxiliaire(std::size_t i) const
    {
        std::vector<Lecture> tamponLectures;
        std::vector<Lecture> const &lectures = LecturesDe(c, i, tamponLectures);
        return std::any_of(lectures.begin(), lectures.end(),
                           [](Lecture const &l) { return l.categorie == Categorie::Auxiliaire; });
    }

    bool AdjectifPossible(std::size_t i) const
    {
        std::vector<Lecture> tamponLectures;
        std::vector<Lecture> const &lectures = LecturesDe(c, i, tamponLectures);
        return std::any_of(lectures.begin(), lectures.end(),
                           [](Lecture const &l) { return l.categorie == Categorie::Adjectif; });
    }

    bool NomDuNombre(std::size_t i, eNombre nombre) const
    {
        std::vector<Lecture> tamponLectures;
        std::vector<Lecture> const &lectures = LecturesDe(c, i, tamponLectures);
        uint32_t const voulu = nombre == eNombre::Pluriel ? t::kPluriel : t::kSingulier;
        return std::any_of(lectures.begin(), lectures.end(), [voulu](Lecture const &l) {
            return l.categorie == Categorie::Nom && (l.traits & (voulu | t::kInvariable)) != 0;
        });
    }

    bool NomSeulement(std::size_t i) const
    {
        std::vector<Lecture> tamponLectures;
        std::vector<Lecture> const &lectures = LecturesDe(c, i, tamponLectures);
        return !lectures.empty() && std::all_of(lectures.begin(), lectures.end(),
                                                [](Lecture const &l) { return l.categorie == Categorie::Nom; });
    }

    // The adjectives (at most two) after the noun that agree with it in
    // number: the last word of the noun phrase.
    std::size_t FinDuGroupe(std::size_t nom, eNombre nombre) const
    {
        std::size_t fin = nom;
        std::vector<Lecture> lectures;
        for (std::size_t k = nom + 1; k < c.mots.size() && k <= nom + 2; ++k) {
            if (!SeSuivent(c.phrase, c.mots[k - 1], c.mots[k]) || c.mots[k - 1].pointFinal || Inconnu(k))
                break;
            Lis(k, lectures);
            bool const adjectif =
                !lectures.empty() && std::all_of(lectures.begin(), lectures.end(), [nombre](Lecture const &l) {
                    bool const sg = (l.traits & t::kSingulier) != 0;
                    bool const pl = (l.traits & t::kPluriel) != 0;
                    return l.categorie == Categorie::Adjectif && sg != pl &&
                           (nombre == eNombre::Pluriel ? pl : sg);
                });
            if (!adjectif)
                break;
            fin = k;
        }
        return fin;
    }

    // The noun phrases that are the subject of the verb right after them, at
    // the start of a clause ("les enfants joue" is "les enfants jouent"), and
    // the antecedents of "qui" ("les enfants qui joue", "c'est moi qui a").
    void GroupesNoms()
    {
        for (std::size_t i = 0; i + 2 < c.mots.size(); ++i) {
            analyseur::MotSegment const &det = c.mots[i];
            if (Inconnu(i) || det.pointFinal)
                continue;
            std::u16string const minuscule = Minuscules(det.texte);
            // "l'enfant": the elided article is singular and touches its noun.
            bool const elide = det.apostropheFinale;
            if (elide && (minuscule != u"l"sv || !SeColle(i, i + 1)))
                continue;
            if (!elide && Antecedent(i, minuscule))
                continue;
            if (!elide && EstDansTable(kQuantites, minuscule)) {
                Quantite(i);
                continue;
            }
            eNombre const nombre = elide ? eNombre::Singulier : NombreDeterminant(minuscule);
            if (nombre == eNombre::Inconnu || (!elide && !SeSuivent(c.phrase, det, c.mots[i + 1])))
                continue;
            // The noun's own number: where it differs, the noun phrase is
            // the fault, its family's.
            // "le", "la", "les", "leur" and "l'" are also object pronouns ("il
            // les élève"), but not where a clause begins.
            bool const pronomPossible =
                (elide || EstDansTable(kClitiques, minuscule)) && !DebutDeGroupe(i);
            if (minuscule == u"la"sv && Minuscules(c.mots[i + 1].texte) == u"plupart"sv) {
                LaPlupart(i);
                continue;
            }
            if (NombreDuNom(i + 1, !pronomPossible) != nombre || EstDansTable(kCollectifs, c.mots[i + 1].texte))
                continue;
            // "les petites filles": an adjective before the noun.
            std::size_t nom = i + 1;
            if (nom + 1 < c.mots.size() && SeSuivent(c.phrase, c.mots[nom], c.mots[nom + 1]) &&
                NombreDuNom(nom + 1) == nombre && AdjectifPossible(nom) && NomSeulement(nom + 1))
                ++nom;
            if (EstDansTable(kCollectifs, c.mots[nom].texte))
                continue;
            std::size_t const fin = FinDuGroupe(nom, nombre);
            if (fin + 1 >= c.mots.size() || c.mots[fin].pointFinal)
                continue;
            uint32_t const voulu =
                t::kTroisiemePersonne | (nombre == eNombre::Pluriel ? t::kPluriel : t::kSingulier);
            if (EstQui(fin + 1)) {
                if (AntecedentSur(i))
                    Qui(fin + 1, voulu);
                continue;
            }
            // A capital inside the sentence: a name or a title. "du", "au",
            // "aux" hold a preposition: their noun phrase is a complement
            // ("la plupart des « routeurs » du marché fonctionnent").
            bool const capitale = det.texte != minuscule;
            bool const preposition = minuscule == u"du"sv || minuscule == u"au"sv || minuscule == u"aux"sv;
            // "Le chat et le chien dort": joined by "et" to a noun phrase
            // that opens the clause, the two make a plural subject.
            if (std::optional<std::size_t> const premier = PremierGroupeDeListe(i); premier && !preposition && !capitale) {
                if (std::optional<std::size_t> const v = VerbeApres(fin))
                    Conjugue(*v, t::kTroisiemePersonne | t::kPluriel, ApresQue(*premier), eSujet::GroupeNom);
                continue;
            }
            // "Le matin, les oiseaux chantent": after a comma, a plural noun
            // phrase takes a plural verb, whether it ends a list or follows
            // an opening phrase.
            if (preposition || !DebutDeGroupe(i) || (capitale && i != 0) ||
                (FinDUneListe(i) && !(nombre == eNombre::Pluriel && ApresVirgule(i))))
                continue;
            // "Les chiens de mon voisin aboient": the noun's complements
            // stand between it and its verb. After them, "qui" may be of
            // either noun: left alone.
            std::size_t bout = fin;
            for (int n = 0; n < 2; ++n)
                if (std::optional<std::size_t> const f = FinDuComplement(bout))
                    bout = *f;
                else
                    break;
            if (bout != fin && (bout + 1 >= c.mots.size() || c.mots[bout].pointFinal || EstQui(bout + 1)))
                continue;
            std::optional<std::size_t> const v = VerbeApres(bout);
            if (!v)
                continue;
            // "les dernières lignes de log", "les autres bases": after an
            // adjective that may open the noun phrase, a word that is also a
            // noun of its number is the noun, not the verb.
            // "a" and "est" are letters and a point of the compass too, and
            // seldom nouns after a noun phrase ("Les participants a reçu").
            if (nom == i + 1 && *v == nom + 1 && AdjectifPossible(nom) && NomDuNombre(*v, nombre) && !Auxiliaire(*v))
                continue;
            // "Le matin nous partons": "nous" or "vous" after a noun phrase
            // may be the subject, the noun phrase a complement of time.
            bool pronom = false;
            for (std::size_t k = bout + 1; k < *v; ++k)
                pronom = pronom || c.mots[k].texte == u"nous"sv || c.mots[k].texte == u"vous"sv;
            if (!pronom)
                Conjugue(*v, voulu, ApresQue(i), eSujet::GroupeNom);
        }
    }

    // One member of a coordinated subject at i: a stressed pronoun, a name,
    // or a determiner and its noun. Its last word, and its person (1, 2 or 3).
    struct Membre {
        std::size_t fin;
        int personne;
        bool groupeNom;
    };
    std::optional<Membre> MembreDeSujet(std::size_t i) const
    {
        if (i >= c.mots.size() || c.mots[i].pointFinal || c.mots[i].apostropheFinale)
            return std::nullopt;
        std::u16string const bas = Minuscules(c.mots[i].texte);
        struct Tonique {
            std::u16string_view pronom;
            int personne;
        };
        static constexpr Tonique kToniques[] = {{u"moi", 1}, {u"toi", 2}, {u"lui", 3},   {u"elle", 3},
                                                {u"eux", 3}, {u"elles", 3}, {u"nous", 1}, {u"vous", 2}};
        for (Tonique const &p : kToniques)
            if (bas == p.pronom)
                return Membre{i, p.personne, false};
        std::u16string_view const texte = c.mots[i].texte;
        if (texte.size() >= 2 && UniCaractere::EstMajuscule(texte.front()) && UniCaractere::EstMinuscule(texte[1])) {
            // A name: the lexicon knows it as one ("Marie" is also "marie",
            // of "marier", which no capital inside a sentence has).
            std::vector<Lecture> tamponLectures;
            std::vector<Lecture> const &lectures = LecturesDe(c, i, tamponLectures);
            bool const nom = !Inconnu(i) && std::any_of(lectures.begin(), lectures.end(), [](Lecture const &l) {
                return l.categorie == Categorie::NomPropre;
            });
            if (nom)
                return Membre{i, 3, false};
        }
        eNombre const nombre = NombreDeterminant(bas);
        if (Inconnu(i) || nombre == eNombre::Inconnu || bas == u"du"sv || bas == u"au"sv || bas == u"aux"sv ||
            i + 1 >= c.mots.size() || !SeSuivent(c.phrase, c.mots[i], c.mots[i + 1]) ||
            NombreDuNom(i + 1, true) != nombre || EstDansTable(kCollectifs, c.mots[i + 1].texte))
            return std::nullopt;
        return Membre{FinDuGroupe(i + 1, nombre), 3, true};
    }

    // "Ton père et moi partons", "Toi et lui viendrez", "Paul et Marie
    // arrivent": two subjects joined by "et" at the start of a clause, one
    // of them a pronoun or a name, take a plural verb, of the first person
    // with "moi" or "nous", of the second with "toi" or "vous". Two noun
    // phrases are the noun phrases' own rule.
    void SujetsCoordonnes()
    {
        for (std::size_t i = 0; i + 3 < c.mots.size(); ++i) {
            if (!DebutDeGroupe(i) || (i > 0 && EstDansTable(kPrepositions, Minuscules(c.mots[i - 1].texte))))
                continue;
            std::optional<Membre> const premier = MembreDeSujet(i);
            if (!premier)
                continue;
            std::size_t const et = premier->fin + 1;
            if (et + 1 >= c.mots.size() || c.mots[et].texte != u"et"sv || c.mots[premier->fin].pointFinal ||
                !SeSuivent(c.phrase, c.mots[premier->fin], c.mots[et]) || !SeSuivent(c.phrase, c.mots[et], c.mots[et + 1]))
                continue;
            std::optional<Membre> const second = MembreDeSujet(et + 1);
            if (!second || (premier->groupeNom && second->groupeNom) || c.mots[second->fin].pointFinal)
                continue;
            // "Paul et moi qui": the verb is the relative's.
            if (EstQui(second->fin + 1))
                continue;
            int const personne = std::min(premier->personne, second->personne);
            uint32_t const voulu = t::kPluriel | (personne == 1   ? t::kPremierePersonne
                                                  : personne == 2 ? t::kDeuxiemePersonne
                                                                  : t::kTroisiemePersonne);
            if (std::optional<std::size_t> const v = VerbeApres(second->fin))
                Conjugue(*v, voulu, ApresQue(i), second->groupeNom ? eSujet::GroupeNom : eSujet::Pronom);
        }
    }

    // "La plupart des gens pense": "la plupart" alone or before a plural
    // complement ("des gens", "de mes amis") takes a verb in the plural,
    // whatever the number of the others collective nouns leave open. Before
    // a singular one ("la plupart du temps", "de la classe") it says nothing.
    void LaPlupart(std::size_t i)
    {
        if (!DebutDeGroupe(i) || c.mots[i + 1].pointFinal || !SeSuivent(c.phrase, c.mots[i], c.mots[i + 1]))
            return;
        std::size_t bout = i + 1;
        if (std::optional<std::size_t> const f = FinDuComplement(bout)) {
            analyseur::MotSegment const &de = c.mots[bout + 1];
            std::u16string const bas = Minuscules(de.texte);
            bool pluriel = bas == u"des"sv;
            if (bas == u"de"sv && !de.apostropheFinale && bout + 2 < c.mots.size())
                pluriel = NombreDeterminant(Minuscules(c.mots[bout + 2].texte)) == eNombre::Pluriel ||
                          NombreDuNom(bout + 2, true) == eNombre::Pluriel;
            if (!pluriel)
                return;
            bout = *f;
        } else if (bout + 1 < c.mots.size()) {
            std::u16string const apres = Minuscules(c.mots[bout + 1].texte);
            if (apres == u"du"sv || apres == u"de"sv || apres == u"des"sv || c.mots[bout + 1].apostropheFinale)
                return;
        }
        if (bout + 1 >= c.mots.size() || c.mots[bout].pointFinal || EstQui(bout + 1))
            return;
        if (std::optional<std::size_t> const v = VerbeApres(bout))
            Conjugue(*v, t::kTroisiemePersonne | t::kPluriel, ApresQue(i), eSujet::GroupeNom);
    }

    // "Beaucoup de voisins pense", "Peu d'élèves connaît": an adverb of
    // quantity opening the clause, then "de" and a plural noun, takes the
    // verb in the plural as its noun does; "peu de monde", "beaucoup de
    // temps" in the singular say nothing here.
    static constexpr std::u16string_view kQuantites[] = {u"beaucoup", u"peu", u"trop", u"tant", u"combien"};
    void Quantite(std::size_t i)
    {
        if (!DebutDeGroupe(i) || i + 2 >= c.mots.size() || c.mots[i].pointFinal ||
            !SeSuivent(c.phrase, c.mots[i], c.mots[i + 1]))
            return;
        analyseur::MotSegment const &de = c.mots[i + 1];
        std::u16string const bas = Minuscules(de.texte);
        if (de.apostropheFinale ? bas != u"d"sv : bas != u"de"sv)
            return;
        if (NombreDuNom(i + 2, true) != eNombre::Pluriel)
            return;
        std::optional<std::size_t> const f = FinDuComplement(i);
        if (!f || *f + 1 >= c.mots.size() || c.mots[*f].pointFinal || EstQui(*f + 1))
            return;
        if (std::optional<std::size_t> const v = VerbeApres(*f))
            Conjugue(*v, t::kTroisiemePersonne | t::kPluriel, ApresQue(i), eSujet::GroupeNom);
    }

    // Where a noun phrase opens a clause, past "tous", "toutes", "tout" or
    // "toute" that may stand before its determiner ("Tous les élèves
    // étaient").
    bool DebutDeGroupe(std::size_t i) const
    {
        if (DebutDeProposition(i))
            return true;
        if (i == 0 || c.mots[i - 1].apostropheFinale || c.mots[i - 1].pointFinal || Inconnu(i - 1) ||
            !SeSuivent(c.phrase, c.mots[i - 1], c.mots[i]))
            return false;
        std::u16string const avant = Minuscules(c.mots[i - 1].texte);
        return (avant == u"tous"sv || avant == u"toutes"sv || avant == u"tout"sv || avant == u"toute"sv) &&
               DebutDeProposition(i - 1);
    }

    // The noun phrase at i follows "et" and a first noun phrase, a
    // determiner and its noun, that opens the clause ("Le chat et le
    // chien"): where the first one starts.
    std::optional<std::size_t> PremierGroupeDeListe(std::size_t i) const
    {
        if (i < 3 || c.mots[i - 1].apostropheFinale || Minuscules(c.mots[i - 1].texte) != u"et"sv)
            return std::nullopt;
        std::size_t const d = i - 3;
        for (std::size_t k = d; k < i; ++k)
            if (Inconnu(k) || c.mots[k].pointFinal ||
                !(c.mots[k].apostropheFinale || SeSuivent(c.phrase, c.mots[k], c.mots[k + 1])))
                return std::nullopt;
        analyseur::MotSegment const &det = c.mots[d];
        std::u16string const bas = Minuscules(det.texte);
        eNombre const nombre = det.apostropheFinale ? (bas == u"l"sv ? eNombre::Singulier : eNombre::Inconnu)
                                                    : NombreDeterminant(bas);
        if (nombre == eNombre::Inconnu || bas == u"du"sv || bas == u"au"sv || bas == u"aux"sv ||
            (det.texte != bas && d != 0) || !DebutDeGroupe(d))
            return std::nullopt;
        if (NombreDuNom(d + 1, true) != nombre || EstDansTable(kCollectifs, c.mots[d + 1].texte))
            return std::nullopt;
        return d;
    }

    // A complement of the noun that ends at `fin`: "de", "du", "des" or "d'"
    // and a noun phrase ("de mon voisin", "des enfants", "d'eau") or a name
    // ("de Marie"). Its last word; nothing when "de" opens anything else
    // ("le fait de manger").
    std::optional<std::size_t> FinDuComplement(std::size_t fin) const
    {
        std::size_t const k = fin + 1;
        if (k + 1 >= c.mots.size() || Inconnu(k) || c.mots[fin].pointFinal || c.mots[k].pointFinal ||
            !SeSuivent(c.phrase, c.mots[fin], c.mots[k]))
            return std::nullopt;
        analyseur::MotSegment const &de = c.mots[k];
        std::u16string const bas = Minuscules(de.texte);
        if (de.apostropheFinale ? bas != u"d"sv : (bas != u"de"sv && bas != u"du"sv && bas != u"des"sv))
            return std::nullopt;
        std::size_t n = k + 1;
        if (!de.apostropheFinale && !SeSuivent(c.phrase, de, c.mots[n]))
            return std::nullopt;
        analyseur::MotSegment const &apres = c.mots[n];
        if (bas == u"de"sv && !apres.apostropheFinale && !apres.texte.empty() &&
            !UniCaractere::EstMinuscule(apres.texte.front()))
            return n;
        if (bas == u"de"sv) {
            std::u16string const det = Minuscules(apres.texte);
            bool const determinant = apres.apostropheFinale ? det == u"l"sv : NombreDeterminant(det) != eNombre::Inconnu;
            if (determinant) {
                if (n + 1 >= c.mots.size() || apres.pointFinal ||
                    (!apres.apostropheFinale && !SeSuivent(c.phrase, apres, c.mots[n + 1])))
                    return std::nullopt;
                ++n;
            }
        }
        eNombre const nombre = NombreDuNom(n, true);
        if (nombre == eNombre::Inconnu)
            return std::nullopt;
        // "de mon vieux voisin": an adjective before the noun.
        if (n + 1 < c.mots.size() && !c.mots[n].pointFinal && SeSuivent(c.phrase, c.mots[n], c.mots[n + 1]) &&
            NombreDuNom(n + 1) == nombre && AdjectifPossible(n) && NomSeulement(n + 1))
            ++n;
        return FinDuGroupe(n, nombre);
    }

    bool EstQui(std::size_t i) const
    {
        return i < c.mots.size() && c.mots[i].texte == u"qui"sv && !Inconnu(i) && !c.mots[i].pointFinal &&
               SeSuivent(c.phrase, c.mots[i - 1], c.mots[i]);
    }

    // The verb after "qui" agrees with its antecedent; as after a subject
    // pronoun, no noun or adjective has its place there.
    void Qui(std::size_t qui, uint32_t voulu)
    {
        if (std::optional<std::size_t> const v = VerbeApres(qui))
            Conjugue(*v, voulu, false, eSujet::Pronom);
    }

    // "Le piano, le violon et la guitare restent": after a noun and a
    // comma or a conjunction, the noun phrase may close a list of subjects.
    // A comma alone between word i and the one before, which is no
    // stressed pronoun ("Toi, les enfants" may make a "vous").
    bool ApresVirgule(std::size_t i) const
    {
        if (i == 0 || c.mots[i - 1].apostropheFinale || c.mots[i - 1].pointFinal)
            return false;
        static constexpr std::u16string_view kToniques[] = {u"moi", u"toi", u"nous", u"vous"};
        if (EstDansTable(kToniques, Minuscules(c.mots[i - 1].texte)))
            return false;
        std::u16string_view const texte = c.phrase.DonneTexteOrigAnalyse().Prete();
        std::size_t const a = c.mots[i - 1].debut + c.mots[i - 1].texte.size(), b = c.mots[i].debut;
        if (a >= b || b > texte.size())
            return false;
        std::u16string_view const entre = texte.substr(a, b - a);
        return std::count(entre.begin(), entre.end(), u',') == 1 && std::all_of(entre.begin(), entre.end(), [](char16_t ch) {
                   return ch == u',' || ch == u' ' || ch == u'\u00a0' || ch == u'\u202f';
               });
    }

    bool FinDUneListe(std::size_t i) const
    {
        if (i < 2)
            return false;
        analyseur::MotSegment const &avant = c.mots[i - 1];
        bool const virgule = !SeSuivent(c.phrase, avant, c.mots[i]);
        if (!virgule && !EstDansTable(kCoordinations, avant.texte))
            return false;
        std::size_t const k = virgule ? i - 1 : i - 2;
        if (Inconnu(k) || !UniCaractere::EstMinuscule(c.mots[k].texte.empty() ? u' ' : c.mots[k].texte.front()))
            return true;
        std::vector<Lecture> tamponLectures;
        std::vector<Lecture> const &lectures = LecturesDe(c, k, tamponLectures);
        return lectures.empty() || std::any_of(lectures.begin(), lectures.end(), [](Lecture const &l) {
                   return l.categorie == Categorie::Nom || l.categorie == Categorie::NomPropre ||
                          l.categorie == Categorie::Adjectif || l.categorie == Categorie::Pronom ||
                          (l.traits & kFormesNonFinies) != 0;
               });
    }

    // "moi qui", "toi qui", "eux qui": a stressed pronoun before "qui".
    bool Antecedent(std::size_t i, std::u16string_view minuscule)
    {
        // "Paul et moi qui avons": the antecedent is the whole coordination.
        bool const coordonne = i > 0 && Minuscules(c.mots[i - 1].texte) == u"et"sv;
        for (Sujet const &s : kPronomsToniques)
            if (minuscule == s.pronom) {
                if (EstQui(i + 1) && !c.mots[i].pointFinal && !coordonne)
                    Qui(i + 1, s.traits);
                return true;
            }
        return false;
    }

    // The noun phrase is the antecedent for sure: it is no complement of a
    // noun before it ("la mère des enfants qui joue"), nor the rest of "un
    // des", "chacun des", where either number is usage.
    bool AntecedentSur(std::size_t i) const
    {
        if (i == 0 || !SeSuivent(c.phrase, c.mots[i - 1], c.mots[i]))
            return true;
        if (c.mots[i - 1].apostropheFinale || EstDansTable(kAvantUnDes, Minuscules(c.mots[i - 1].texte)))
            return false;
        std::vector<Lecture> tamponLectures;
        std::vector<Lecture> const &lectures = LecturesDe(c, i - 1, tamponLectures);
        // "nous avons vu des oiseaux qui chantent": a participle after
        // "avoir", whatever a noun or an adjective of its spelling.
        if (i >= 2 && SeSuivent(c.phrase, c.mots[i - 2], c.mots[i - 1]) && !Inconnu(i - 2) &&
            std::any_of(lectures.begin(), lectures.end(), [](Lecture const &l) {
                return l.categorie == Categorie::Verbe && (l.traits & t::kParticipePasse) != 0;
            })) {
            std::vector<Lecture> tamponAvant;
            std::vector<Lecture> const &avant = LecturesDe(c, i - 2, tamponAvant);
            if (!avant.empty() && std::all_of(avant.begin(), avant.end(), [](Lecture const &l) {
                    return (l.categorie == Categorie::Verbe || l.categorie == Categorie::Auxiliaire) &&
                           l.lemme == u"avoir"sv && (l.traits & kTempsFinis) != 0;
                }))
                return true;
        }
        return std::none_of(lectures.begin(), lectures.end(), [](Lecture const &l) {
            return l.categorie == Categorie::Nom || l.categorie == Categorie::Adjectif ||
                   l.categorie == Categorie::Pronom;
        });
    }

    ContexteRegles const &c;
    std::vector<Detection> &sortie;
    IndiceCode code;
    // The forms AjouteForme reads, kept from one call to the next.
    mutable std::vector<Lecture> formes;
};

} // namespace

void DetecteAccordSujetVerbe(ContexteRegles const &contexte, std::vector<Detection> &detections)
{
    AccordSujetVerbe(contexte, detections).Detecte();
}

} // namespace regles::fr
