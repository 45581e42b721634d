#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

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

// The numbers that multiply "cent" and "quatre-vingt" ("deux cents",
// "douze cents"); "mille cent" adds, it does not multiply.
constexpr std::u16string_view kMultiplicateurs[] = {
    u"deux", u"trois", u"quatre", u"cinq", u"six",    u"sept",     u"huit",   u"neuf",
    u"dix",  u"onze",  u"douze",  u"treize", u"quatorze", u"quinze", u"seize",
};

// The nouns that count by the thousand and by the million: after them the
// number before still ends ("deux cents millions").
constexpr std::u16string_view kNomsDeNombre[] = {
    u"million", u"millions", u"milliard", u"milliards", u"billion", u"billions",
};

// The nouns that follow the mile ("trois milles marins").
constexpr std::u16string_view kApresMilles[] = {u"marins", u"nautiques", u"anglais", u"romains", u"terrestres"};

// The hours of the clock whose half is written either way ("midi et demi",
// "minuit et demie" are both found in good writers).
constexpr std::u16string_view kHeuresDuJour[] = {u"midi", u"minuit"};

class Invariables {
public:
    Invariables(ContexteRegles const &contexte, std::vector<Detection> &detections)
        : c(contexte), sortie(detections), code(contexte.phrase.DonneTexteOrigAnalyse().Prete())
    {
    }

    void Detecte()
    {
        if (c.lexique == nullptr)
            return;
        for (std::size_t i = 0; i < c.mots.size(); ++i) {
            // The words looked for have 4 to 13 letters ("cent",
            // "quatre-vingts"): no other is put in small letters.
            if (Inconnu(i) || c.mots[i].texte.size() < 4 || c.mots[i].texte.size() > 13)
                continue;
            std::u16string const mot = Minuscules(c.mots[i].texte);
            if (mot == u"cent"sv || mot == u"cents"sv || mot == u"quatre-vingt"sv || mot == u"quatre-vingts"sv)
                CentEtVingt(i, mot);
            else if (mot == u"milles"sv)
                Milles(i);
            else if (mot == u"demi"sv || mot == u"demie"sv || mot == u"demis"sv || mot == u"demies"sv)
                EtDemi(i, mot);
            else if (mot == u"possibles"sv)
                Possible(i);
        }
    }

private:
    bool Inconnu(std::size_t i) const { return i < c.inconnus.size() && c.inconnus[i]; }

    // Word i follows word i - 1 with blanks only between.
    bool Suit(std::size_t i) const
    {
        return i > 0 && i < c.mots.size() && !c.mots[i - 1].pointFinal && !c.mots[i - 1].apostropheFinale &&
               SeSuivent(c.phrase, c.mots[i - 1], c.mots[i]);
    }

    std::u16string Texte(std::size_t i) const { return Minuscules(c.mots[i].texte); }

    bool Est(std::size_t i, Categorie categorie) const
    {
        std::vector<Lecture> tampon;
        std::vector<Lecture> const &lectures = LecturesDe(c, i, tampon);
        return std::any_of(lectures.begin(), lectures.end(),
                           [categorie](Lecture const &l) { return l.categorie == categorie; });
    }

    // A number word ("trois", "vingt", "mille"), not a noun of number.
    bool Numeral(std::size_t i) const
    {
        return !Inconnu(i) && !EstDansTable(kNomsDeNombre, c.mots[i].texte) && Est(i, Categorie::Numeral);
    }

    // The readings of word i as a noun: where a number or "de" comes before
    // it, the word is the thing counted, not a verb ("deux cents fautes",
    // "le plus de fautes"). Empty when a reading is of another category.
    std::vector<Lecture> Nominales(std::size_t i) const
    {
        std::vector<Lecture> lectures;
        if (Inconnu(i))
            return lectures;
        LisLectures(c, i, lectures);
        std::erase_if(lectures, [](Lecture const &l) {
            return l.categorie == Categorie::Verbe || l.categorie == Categorie::Auxiliaire;
        });
        bool nom = false;
        for (Lecture const &l : lectures) {
            if (l.categorie != Categorie::Nom && l.categorie != Categorie::Adjectif)
                return {};
            nom = nom || l.categorie == Categorie::Nom;
        }
        if (!nom)
            lectures.clear();
        return lectures;
    }

    // A noun in the plural, or one of those that are the same in both
    // numbers ("progrès"), after a number or "de".
    bool NomPluriel(std::size_t i) const
    {
        std::vector<Lecture> const lectures = Nominales(i);
        if (lectures.empty())
            return false;
        bool const invariables = std::all_of(lectures.begin(), lectures.end(), [](Lecture const &l) {
            return (l.traits & t::kInvariable) != 0 ||
                   (l.traits & (t::kSingulier | t::kPluriel)) == (t::kSingulier | t::kPluriel);
        });
        return invariables || NombreDesLectures(lectures) == eNombre::Pluriel;
    }

    // "cent" and "quatre-vingt" take their s when a number multiplies them
    // and they end the number: "deux cents euros", "quatre-vingts ans", but
    // "deux cent trois", "deux cent mille", "quatre-vingt mille". Without a
    // noun after them the number may be an ordinal ("page deux cent", "l'an
    // quatre-vingt"), which stays as written.
    void CentEtVingt(std::size_t i, std::u16string const &mot)
    {
        bool const vingt = mot.starts_with(u"quatre");
        bool const pluriel = mot.back() == u's';
        // "quatre-vingt" carries its multiplier; "cent" needs one before it.
        if (!vingt && !(Suit(i) && EstDansTable(kMultiplicateurs, c.mots[i - 1].texte)))
            return;
        if (i + 1 >= c.mots.size() || !Suit(i + 1))
            return;
        std::u16string const base = vingt ? u"quatre-vingt" : u"cent";
        if (pluriel && Numeral(i + 1))
            Signale(i, base,
                    vingt ? u"« Quatre-vingt » ne prend pas de « s » quand un autre nombre le suit."
                          : u"« Cent » multiplié ne prend pas de « s » quand un autre nombre le suit.");
        else if (!pluriel && (NomPluriel(i + 1) || EstDansTable(kNomsDeNombre, c.mots[i + 1].texte)))
            Signale(i, base + u"s",
                    vingt ? u"« Quatre-vingts » prend un « s » quand il termine le nombre."
                          : u"« Cent » multiplié prend un « s » quand il termine le nombre.");
    }

    // The number "mille" never takes an s: "deux mille euros". "milles" after
    // a number is the mile only before the words of the mile, or alone.
    void Milles(std::size_t i)
    {
        if (!Suit(i) || !Numeral(i - 1) || i + 1 >= c.mots.size() || !Suit(i + 1))
            return;
        if (EstDansTable(kApresMilles, c.mots[i + 1].texte))
            return;
        if (Numeral(i + 1) || NomPluriel(i + 1))
            Signale(i, u"mille", u"Le nombre « mille » est invariable.");
    }

    // After a noun and "et", "demi" agrees with the noun in gender only: "deux
    // heures et demie", "un kilo et demi".
    void EtDemi(std::size_t i, std::u16string const &mot)
    {
        if (i < 2 || !Suit(i) || !Suit(i - 1) || Texte(i - 1) != u"et"sv || Inconnu(i - 2))
            return;
        if (EstDansTable(kHeuresDuJour, c.mots[i - 2].texte))
            return;
        // "une heure et demie de route" is fine, but "deux et demi" or a noun
        // after "demi" ("et demi-tarif") is another construction.
        if (i + 1 < c.mots.size() && Suit(i + 1) && (Est(i + 1, Categorie::Nom) || Est(i + 1, Categorie::Adjectif)))
            return;
        // A number or a determiner before the noun makes it one ("deux
        // kilomètres et demi"); alone, the word must be a noun and nothing else.
        std::vector<Lecture> lectures;
        if (i >= 3 && Suit(i - 2) && (Est(i - 3, Categorie::Numeral) || Est(i - 3, Categorie::Determinant)))
            lectures = Nominales(i - 2);
        else
            LisLectures(c, i - 2, lectures);
        if (lectures.empty())
            return;
        uint32_t genres = 0;
        for (Lecture const &l : lectures) {
            if (l.categorie != Categorie::Nom && l.categorie != Categorie::Adjectif)
                return;
            if (l.categorie == Categorie::Adjectif)
                continue;
            if ((l.traits & (t::kEpicene | t::kInvariable)) != 0)
                return;
            genres |= l.traits & (t::kMasculin | t::kFeminin);
        }
        if (genres != t::kMasculin && genres != t::kFeminin)
            return;
        std::u16string const juste = genres == t::kFeminin ? u"demie" : u"demi";
        // "demis" for "demi" is the number; "demi" for "demie" the gender.
        bool const memeGenre = mot.starts_with(u"demie") == (genres == t::kFeminin);
        if (mot != juste)
            Signale(i, juste, memeGenre ? kCodeAccordNombreGN : kCodeAccordGenreGN,
                    genres == t::kFeminin ? u"Après le nom et « et », « demie » s’accorde en genre avec le nom "
                                            u"féminin, jamais en nombre."
                                          : u"Après le nom et « et », « demi » s’accorde en genre avec le nom "
                                            u"masculin, jamais en nombre.");
    }

    // "possible" after "le plus de …", "le moins de …" and "que" stands for
    // "qu'il est possible": it stays singular ("le plus de fautes possible",
    // "aussi vite que possible").
    void Possible(std::size_t i)
    {
        if (!Suit(i))
            return;
        if (Texte(i - 1) == u"que"sv) {
            Signale(i, u"possible", u"« Que possible » est invariable : il signifie « qu’il est possible ».");
            return;
        }
        // le plus de + noun + possibles
        if (i < 4 || !Suit(i - 1) || !Suit(i - 2) || !NomPluriel(i - 1))
            return;
        std::u16string const de = Texte(i - 2);
        std::u16string const plus = Texte(i - 3);
        std::u16string const le = Texte(i - 4);
        if ((de == u"de"sv || de == u"d"sv) && (plus == u"plus"sv || plus == u"moins"sv) && le == u"le"sv && Suit(i - 3))
            Signale(i, u"possible",
                    u"Après « le plus de » ou « le moins de », « possible » est invariable : il signifie "
                    u"« qu’il est possible ».");
    }

    void Signale(std::size_t i, std::u16string juste, std::u16string_view explication)
    {
        Signale(i, std::move(juste), kCodeAccordNombreGN, explication);
    }

    void Signale(std::size_t i, std::u16string juste, uint16_t codeErreur, std::u16string_view explication)
    {
        if (code.Present())
            return;
        sortie.push_back(DetectionSurMot(eGenreRegle::Grammaire, codeErreur, c.mots[i],
                                         CommeEcrit(c.mots[i].texte, std::move(juste)), explication));
    }

    ContexteRegles const &c;
    std::vector<Detection> &sortie;
    IndiceCode code;
};

} // namespace

void DetecteInvariables(ContexteRegles const &contexte, std::vector<Detection> &detections)
{
    Invariables(contexte, detections).Detecte();
}

} // namespace regles::fr
