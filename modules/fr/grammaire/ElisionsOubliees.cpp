#include <algorithm>
#include <span>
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
#include "modules/fr/HAspireFR.h"
#include "modules/fr/grammaire/GrammaireFR.h"
#include "modules/fr/grammaire/OutilsGrammaire.h"

using namespace std::string_view_literals;

namespace regles::fr {

namespace {

using lexique::Categorie;
using Lecture = lexique::Lexique::Lecture;

// Which words may follow an elidable word and make it elide.
enum class Suivants {
    Voyelle,        // any word that begins with a vowel or a mute h ("le arbre", "de eau")
    VoyelleEtClitique, // the same, and the pronouns "en" and "y" ("je y vais", "il ne en veut")
    Etre,           // the forms of "être" that begin with a vowel ("ce est")
    Il,             // "il" and "ils" only ("si il")
    Sujet,          // a subject pronoun or an indefinite article ("lorsque il", "puisque une")
    Jusque,         // "à", "au", "aux", "ici", "alors", "où", "en"
};

// What the next word must be able to be, so that the elidable word is the one
// that elides: "la" before "aussi" or "et" is the adverb "là" written without
// its accent, "je" before a noun is no subject.
enum class Lu {
    Tout,
    NomOuVerbe, // the article before its noun or adjective, the pronoun before its verb
    Verbe,      // an object pronoun, "ne", before the verb
    Je,         // the subject before its verb in the first person singular
};

struct Elidable {
    std::u16string_view mot; // in small letters
    std::u16string_view elide; // without its apostrophe
    Suivants suivants;
    Lu lu;
    std::u16string_view explication;
};

constexpr Elidable kElidables[] = {
    {u"le", u"l", Suivants::Voyelle, Lu::NomOuVerbe, u"Devant une voyelle ou un h muet, « le » s’élide en « l’ »."},
    {u"la", u"l", Suivants::Voyelle, Lu::NomOuVerbe, u"Devant une voyelle ou un h muet, « la » s’élide en « l’ »."},
    {u"de", u"d", Suivants::VoyelleEtClitique, Lu::Tout, u"Devant une voyelle ou un h muet, « de » s’élide en « d’ »."},
    {u"je", u"j", Suivants::VoyelleEtClitique, Lu::Je, u"Devant une voyelle ou un h muet, « je » s’élide en « j’ »."},
    {u"me", u"m", Suivants::VoyelleEtClitique, Lu::Verbe, u"Devant une voyelle ou un h muet, « me » s’élide en « m’ »."},
    {u"te", u"t", Suivants::VoyelleEtClitique, Lu::Verbe, u"Devant une voyelle ou un h muet, « te » s’élide en « t’ »."},
    {u"se", u"s", Suivants::VoyelleEtClitique, Lu::Verbe, u"Devant une voyelle ou un h muet, « se » s’élide en « s’ »."},
    {u"ne", u"n", Suivants::VoyelleEtClitique, Lu::Verbe, u"Devant une voyelle ou un h muet, « ne » s’élide en « n’ »."},
    {u"que", u"qu", Suivants::VoyelleEtClitique, Lu::Tout, u"Devant une voyelle ou un h muet, « que » s’élide en « qu’ »."},
    {u"ce", u"c", Suivants::Etre, Lu::Tout, u"Devant le verbe « être », « ce » s’élide en « c’ »."},
    {u"si", u"s", Suivants::Il, Lu::Tout, u"Devant « il » et « ils », « si » s’élide en « s’ »."},
    {u"lorsque", u"lorsqu", Suivants::Sujet, Lu::Tout, u"Devant « il », « elle », « on », « un » ou « une », « lorsque » s’élide."},
    {u"puisque", u"puisqu", Suivants::Sujet, Lu::Tout, u"Devant « il », « elle », « on », « un » ou « une », « puisque » s’élide."},
    {u"quoique", u"quoiqu", Suivants::Sujet, Lu::Tout, u"Devant « il », « elle », « on », « un » ou « une », « quoique » s’élide."},
    {u"jusque", u"jusqu", Suivants::Jusque, Lu::Tout, u"Devant une voyelle, « jusque » s’élide en « jusqu’ »."},
};

constexpr std::u16string_view kEtreVoyelle[] = {u"est", u"était", u"étaient", u"eût", u"eut"};
constexpr std::u16string_view kIl[] = {u"il", u"ils"};
constexpr std::u16string_view kSujets[] = {u"il", u"ils", u"elle", u"elles", u"on", u"un", u"une", u"en"};
constexpr std::u16string_view kApresJusque[] = {u"à", u"au", u"aux", u"ici", u"alors", u"où", u"en"};

// Words that begin with a vowel but before which nothing elides: the
// numbers "un" (as a number after "le", "la"), "onze", "onzième", "huit"'s
// family is in the aspirated-h table; "oui" and the interjections; "ouate"
// and "ouistiti", written both ways.
constexpr std::u16string_view kSansElision[] = {u"oui", u"ouistiti", u"ouate", u"ouais", u"ouf", u"ululement",
                                                u"uhlan", u"ukulélé", u"yod"};
constexpr std::u16string_view kPrefixesSansElision[] = {u"onz", u"oui"};

// The lemmas whose h is mute that elision before is sure of ("l'homme",
// "j'habite"); the aspirated h's table lists the others it knows, but a word
// in h that neither names could be either, and nothing is said before it.
constexpr std::u16string_view kHMuets[] = {
    u"habile",    u"habiller",  u"habit",      u"habitant",   u"habitation", u"habiter",   u"habitude",
    u"habituel",  u"habituer",  u"haleine",    u"haltère",    u"hameçon",    u"harmonie",  u"hebdomadaire",
    u"héberger",  u"hélicoptère", u"hémisphère", u"herbe",    u"héritage",   u"hériter",   u"héritier",
    u"hésitation", u"hésiter",  u"heure",      u"heureusement", u"heureux",  u"hexagone",  u"hirondelle",
    u"histoire",  u"historique", u"hiver",     u"hommage",    u"homme",      u"homogène",  u"honnête",
    u"honneur",   u"honorer",   u"hôpital",    u"horaire",    u"horizon",    u"horizontal", u"horloge",
    u"hormone",   u"horreur",   u"horrible",   u"hospitalité", u"hostile",   u"hôte",      u"hôtel",
    u"hôtesse",   u"huile",     u"huissier",   u"huître",     u"humain",     u"humanité",  u"humble",
    u"humeur",    u"humide",    u"humidité",   u"humilier",   u"humour",     u"hydrogène", u"hygiène",
    u"hymne",     u"hypothèse", u"hypocrite",  u"hystérie",   u"héroïne",    u"héroïque",  u"hélice",
    u"hébergement", u"hôtellerie", u"humanitaire", u"hypothétique", u"horticulture", u"hospitalier",
};

bool EstVoyelle(char16_t ch)
{
    constexpr std::u16string_view kVoyelles = u"aàâäeéèêëiîïoôöuùûüœæ";
    return kVoyelles.find(ch) != std::u16string_view::npos;
}

class ElisionsOubliees {
public:
    ElisionsOubliees(ContexteRegles const &contexte, std::vector<Detection> &detections)
        : c(contexte), sortie(detections), code(contexte.phrase.DonneTexteOrigAnalyse().Prete())
    {
        cles.reserve(c.mots.size());
        for (analyseur::MotSegment const &m : c.mots)
            cles.push_back(Minuscules(m.texte) + (m.apostropheFinale ? u"'" : u""));
    }

    void Detecte()
    {
        if (c.lexique == nullptr)
            return;
        for (std::size_t i = 0; i + 1 < c.mots.size(); ++i) {
            auto const e = std::find_if(std::begin(kElidables), std::end(kElidables),
                                        [this, i](Elidable const &x) { return cles[i] == x.mot; });
            if (e == std::end(kElidables) || !Ecrit(i) || !Suit(i, i + 1) || !Appelle(*e, i + 1))
                continue;
            Signale(i, *e);
            ++i;
        }
    }

private:
    bool Inconnu(std::size_t i) const { return i < c.inconnus.size() && c.inconnus[i]; }

    // Word b follows word a with blanks only between, and a owns no full stop.
    bool Suit(std::size_t a, std::size_t b) const
    {
        return b < c.mots.size() && !c.mots[a].pointFinal && SeSuivent(c.phrase, c.mots[a], c.mots[b]);
    }

    // The elidable word as prose writes it: in small letters, or with its
    // capital at the start of the sentence ("Me Dupont", "Robert De Niro",
    // "LE ARBRE" in a title are not for this family).
    bool Ecrit(std::size_t i) const
    {
        std::u16string const &t = c.mots[i].texte;
        if (std::any_of(t.begin() + 1, t.end(), [](char16_t ch) { return !UniCaractere::EstMinuscule(ch); }))
            return false;
        return UniCaractere::EstMinuscule(t.front()) || i == 0;
    }

    bool Dans(std::size_t i, std::span<std::u16string_view const> table) const
    {
        return std::find(table.begin(), table.end(), cles[i]) != table.end();
    }

    // Word j calls for the elision of e: it is known, starts with a vowel or a
    // sure mute h, and is of the words e elides before.
    bool Appelle(Elidable const &e, std::size_t j) const
    {
        analyseur::MotSegment const &m = c.mots[j];
        if (Inconnu(j) || m.texte.empty() || m.apostropheFinale)
            return false;
        switch (e.suivants) {
        case Suivants::Etre:
            return Dans(j, kEtreVoyelle);
        case Suivants::Il:
            return Dans(j, kIl);
        case Suivants::Sujet:
            return Dans(j, kSujets);
        case Suivants::Jusque:
            return Dans(j, kApresJusque);
        case Suivants::Voyelle:
        case Suivants::VoyelleEtClitique:
            break;
        }
        std::u16string const &cle = cles[j];
        if (cle == u"en"sv || cle == u"y"sv)
            return e.suivants == Suivants::VoyelleEtClitique;
        // "la une" of a newspaper, "le un" of a count.
        if ((cle == u"un"sv || cle == u"une"sv) && (e.mot == u"le"sv || e.mot == u"la"sv))
            return false;
        // One letter: the verb "a" after a pronoun ("il le a vu"), "à" after
        // "que"; the alphabet's letters stay ("le a de arbre").
        if (cle.size() == 1) {
            if (cle == u"a"sv)
                return e.mot == u"le"sv || e.mot == u"la"sv || e.mot == u"ne"sv || e.mot == u"se"sv || e.mot == u"me"sv ||
                       e.mot == u"te"sv;
            return cle == u"à"sv && e.mot == u"que"sv;
        }
        // A number, an acronym ("la UE", "le A380"); "l'iPhone" elides.
        if (std::any_of(m.texte.begin(), m.texte.end(), [](char16_t ch) { return UniCaractere::EstChiffre(ch); }))
            return false;
        if (UniCaractere::EstMajuscule(m.texte.front()) &&
            std::any_of(m.texte.begin() + 1, m.texte.end(), [](char16_t ch) { return UniCaractere::EstMajuscule(ch); }))
            return false;
        if (Dans(j, kSansElision) ||
            std::any_of(std::begin(kPrefixesSansElision), std::end(kPrefixesSansElision),
                        [&cle](std::u16string_view p) { return cle.starts_with(p); }))
            return false;
        // The spelling first: most words after "le" or "je" begin with a
        // consonant, and need no look-up.
        bool const h = cle.front() == u'h';
        if (!h && !EstVoyelle(cle.front()))
            return false;
        if (h && modules::fr::CommenceParHAspire(nbk::ChaineN(std::u16string_view(m.texte))))
            return false;
        std::vector<Lecture> tampon;
        std::vector<Lecture> const &lectures = LecturesDe(c, j, tampon);
        return Lisible(e.lu, lectures) && (!h || HMuet(lectures));
    }

    bool Lisible(Lu lu, std::vector<Lecture> const &lectures) const
    {
        if (lu == Lu::Tout)
            return true;
        return std::any_of(lectures.begin(), lectures.end(), [lu](Lecture const &l) {
            bool const verbe = (l.categorie == Categorie::Verbe || l.categorie == Categorie::Auxiliaire) &&
                               (lu != Lu::Je || ((l.traits & lexique::traits::kPremierePersonne) != 0 &&
                                                 (l.traits & lexique::traits::kSingulier) != 0));
            return verbe || (lu == Lu::NomOuVerbe && (l.categorie == Categorie::Nom || l.categorie == Categorie::NomPropre ||
                                                      l.categorie == Categorie::Adjectif));
        });
    }

    // The readings of a word in h whose every lemma is a sure mute h (the
    // aspirated table is asked before).
    static bool HMuet(std::vector<Lecture> const &lectures)
    {
        return !lectures.empty() && std::all_of(lectures.begin(), lectures.end(), [](Lecture const &l) {
            return std::find(std::begin(kHMuets), std::end(kHMuets), l.lemme) != std::end(kHMuets);
        });
    }

    // The elided word in its own case, and the blanks after it removed: "Le
    // arbre" becomes "L’arbre".
    void Signale(std::size_t i, Elidable const &e)
    {
        if (code.Present())
            return;
        std::u16string juste = CommeEcrit(c.mots[i].texte, std::u16string(e.elide));
        juste += c.reglages.apostropheTypographique ? u'\u2019' : u'\'';
        Detection d = DetectionSurMot(eGenreRegle::Grammaire, kCodeElision, c.mots[i], std::move(juste), e.explication);
        d.espacement.corrigeEspacesSuiv = true;
        d.espacement.nbBlancsSuiv = 0;
        d.espacement.typeEspaceSuiv = 0;
        sortie.push_back(std::move(d));
    }

    ContexteRegles const &c;
    std::vector<Detection> &sortie;
    IndiceCode code;
    std::vector<std::u16string> cles;
};

} // namespace

void DetecteElisionsOubliees(ContexteRegles const &contexte, std::vector<Detection> &detections)
{
    ElisionsOubliees(contexte, detections).Detecte();
}

} // namespace regles::fr
