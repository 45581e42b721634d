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
#include "modules/fr/grammaire/ChoixLectures.h"
#include "modules/fr/grammaire/Elisions.h"
#include "modules/fr/grammaire/GrammaireFR.h"
#include "modules/fr/grammaire/OutilsGrammaire.h"

using namespace std::string_view_literals;

namespace regles::fr {

namespace {

using lexique::Categorie;
using Lecture = lexique::Lexique::Lecture;
namespace t = lexique::traits;

// The shades after an adjective of colour, which make the pair invariable.
constexpr std::u16string_view kNuances[] = {u"clair",  u"foncé", u"pâle",  u"vif",   u"sombre", u"tendre",
                                            u"profond", u"ciel", u"marine", u"nuit", u"électrique",
                                            u"cassé", u"bouteille", u"pomme", u"olive", u"sapin"};
// The determiners that are also clitic pronouns or a pronoun ("je les
// mange", "je leur parle", "ce sont"): a verb may follow them. After every
// other, the verb readings of the next word are no reading of it ("une
// pommes" is no verb).
constexpr std::u16string_view kAussiPronoms[] = {u"ce", u"la", u"le", u"les", u"leur"};
// The adjectives that stand before their noun ("une grande maison", "les
// petits chats"), by lemma: after a determiner, another word that is an
// adjective and a noun is taken for the noun, the noun after it standing in
// apposition ("des raccourcis clavier", "le menu fichiers").
constexpr std::u16string_view kAdjectifsAvantNom[] = {
    u"beau",    u"bon",     u"bref",   u"cher",    u"court",   u"dernier", u"double",  u"faux",   u"fameux",
    u"gentil",  u"grand",   u"gros",   u"haut",    u"jeune",   u"joli",    u"large",   u"long",   u"mauvais",
    u"meilleur", u"moindre", u"nouveau", u"petit", u"pire",    u"premier", u"prochain", u"seul",  u"vaste",
    u"vieux",   u"vilain",  u"vrai",   u"énorme",  u"excellent", u"immense", u"magnifique", u"superbe",
    u"même",
};
// After the noun, the adjectives that are also nouns whose gender is checked
// all the same: colours. Others ("une interface utilisateur") may be nouns in
// apposition.
constexpr std::u16string_view kAdjectifsNomsAccordes[] = {
    u"blanc", u"noir",  u"vert",   u"bleu",  u"gris",  u"brun",    u"violet", u"roux",    u"blond",
    // Adjectives first, whose nouns ("un gentil", "un doux", "le froid")
    // seldom stand in apposition.
    u"gentil", u"doux", u"fou",    u"heureux", u"ancien", u"chaud", u"froid", u"cruel", u"sérieux",
    u"vrai",  u"faux",  u"frais",  u"fier",  u"léger", u"entier",  u"curieux", u"jaloux", u"malheureux"};

// The nouns whose adjectives take the other gender in some places ("les
// vieilles gens", "les grandes orgues", "de folles amours").
constexpr std::u16string_view kGenresDoubles[] = {u"gens",   u"orgue",  u"orgues", u"amour", u"amours",
                                                  u"délice", u"délices", u"hymne", u"œuvre", u"pâques"};
// The nouns whose gender usage leaves open ("la socket", "le socket"; "un
// après-midi", "une après-midi"): their determiner is the writer's choice.
constexpr std::u16string_view kGenresFlottants[] = {u"socket", u"sockets", u"après-midi", u"interview", u"enzyme",
                                                    u"météorite", u"oasis", u"perce-neige"};
// The nouns of fruits, flowers, stones and things that name a colour after a
// noun and stay invariable ("des yeux marron", "des rubans orange"); "rose",
// "mauve", "fauve", "pourpre" and "écarlate" agree as adjectives.
constexpr std::u16string_view kCouleursInvariables[] = {
    u"abricot",  u"acajou",   u"amande",  u"ardoise",  u"argent",   u"aubergine", u"azur",   u"bordeaux",
    u"brique",   u"bronze",   u"café",    u"caramel",  u"carmin",   u"cerise",    u"chocolat", u"citron",
    u"crème",    u"émeraude", u"framboise", u"grenat", u"indigo",   u"ivoire",    u"kaki",   u"lavande",
    u"lilas",    u"marron",   u"moutarde", u"noisette", u"ocre",    u"olive",     u"orange", u"paille",
    u"pastel",   u"pistache", u"prune",   u"rouille",  u"sable",    u"saumon",    u"tabac",  u"turquoise",
};
// The interrogative and exclamative determiner, which has a gender in both
// numbers ("Quelle belle journée", "quels livres"). Before a verb it is an
// attribute ("Quelle est ta couleur"), after "tel" part of "tel quel".
constexpr std::u16string_view kQuelSinguliers[] = {u"quel", u"quelle"};
constexpr std::u16string_view kQuelPluriels[] = {u"quels", u"quelles"};
constexpr std::u16string_view kTel[] = {u"tel", u"tels", u"telle", u"telles"};
constexpr std::u16string_view kVerbesAttributQuel[] = {u"être",    u"devoir",  u"pouvoir", u"sembler",
                                                       u"paraître", u"devenir", u"rester"};
// Words that make a following "un"/"une" part of a number ("vingt et un
// ans", "trente et une pages").
constexpr std::u16string_view kUn[] = {u"un", u"une"};
// The adverbs of degree between a noun and its adjective ("une femme très
// gentille"); not "tout", which agrees before a feminine ("toute seule").
// "si nécessaire", "si possible" are phrases of their own.
constexpr std::u16string_view kAdverbesDeDegre[] = {u"très",   u"trop", u"assez", u"vraiment", u"plutôt",
                                                    u"particulièrement", u"extrêmement", u"plus", u"moins", u"bien"};
// The words after which a word that is an adjective and a present participle
// is the adjective ("une décision important pour l'entreprise"): any other
// may open the participle's complement ("une solution combinant RAID-1",
// "une disquette contenant son système").
constexpr std::u16string_view kApresAdjectif[] = {u"pour", u"et", u"mais", u"ou"};
constexpr std::u16string_view kAvantUnNombre[] = {u"et", u"vingt", u"trente", u"quarante", u"cinquante", u"soixante"};

// What the readings of a word say of it, when they agree.
struct Lu {
    std::vector<Lecture> lectures;
    // Every reading a noun or an adjective, and one at least of category c.
    bool nominal(Categorie c) const
    {
        return std::all_of(lectures.begin(), lectures.end(),
                           [](Lecture const &l) {
                               return l.categorie == Categorie::Nom || l.categorie == Categorie::Adjectif;
                           }) &&
               std::any_of(lectures.begin(), lectures.end(), [c](Lecture const &l) { return l.categorie == c; });
    }
    // Without its verb readings, nor its pronoun, interjection and
    // abbreviation readings, which no determiner goes before either ("une
    // personne", "dix minute", "les professeur").
    Lu sansVerbes() const
    {
        Lu r;
        for (Lecture const &l : lectures)
            if (l.categorie != Categorie::Verbe && l.categorie != Categorie::Auxiliaire &&
                l.categorie != Categorie::Pronom && l.categorie != Categorie::Interjection &&
                l.categorie != Categorie::Abreviation)
                r.lectures.push_back(l);
        return r;
    }
    // Without the verb readings of the first or second person only, which
    // no noun phrase can be the subject of ("une belle robes": "robes" is
    // also "tu robes").
    Lu sansPersonnesDuDialogue() const
    {
        Lu r;
        for (Lecture const &l : lectures) {
            bool const verbe = l.categorie == Categorie::Verbe || l.categorie == Categorie::Auxiliaire;
            bool const dialogue = (l.traits & (t::kPremierePersonne | t::kDeuxiemePersonne)) != 0 &&
                                  (l.traits & t::kTroisiemePersonne) == 0;
            if (!verbe || !dialogue)
                r.lectures.push_back(l);
        }
        return r;
    }
    // The readings of category c only.
    Lu de(Categorie c) const
    {
        Lu r;
        for (Lecture const &l : lectures)
            if (l.categorie == c)
                r.lectures.push_back(l);
        return r;
    }
    eNombre nombre() const { return NombreDesLectures(lectures); }
    // The gender bits every reading shares (kMasculin, kFeminin, or both).
    uint32_t genre() const
    {
        uint32_t r = 0;
        for (Lecture const &l : lectures)
            r |= l.traits & (t::kMasculin | t::kFeminin | t::kEpicene);
        if ((r & t::kEpicene) != 0)
            r |= t::kMasculin | t::kFeminin;
        return r & (t::kMasculin | t::kFeminin);
    }
};

class AccordGroupeNom {
public:
    AccordGroupeNom(ContexteRegles const &contexte, std::vector<Detection> &detections)
        : c(contexte), sortie(detections), code(contexte.phrase.DonneTexteOrigAnalyse().Prete())
    {
    }

    void Detecte()
    {
        std::vector<analyseur::MotSegment> const &mots = c.mots;
        if (c.lexique == nullptr || mots.size() < 2 || EnCapitales())
            return;
        for (std::size_t i = 0; i + 1 < mots.size(); ++i) {
            analyseur::MotSegment const &det = mots[i];
            if (!Inconnu(i) && ChiffresAvant(i))
                Nom(i, eNombre::Pluriel, eDeterminant::Seul);
            if (Inconnu(i) || Inconnu(i + 1) || det.apostropheFinale || det.pointFinal)
                continue;
            // The determiner that opens the sentence has its capital ("Les
            // nouveau employés").
            eNombre nombre = NombreDeterminant(i == 0 ? Minuscules(det.texte) : det.texte);
            if (nombre == eNombre::Inconnu)
                nombre = NombreQuel(i);
            if (nombre == eNombre::Inconnu && SeSuivent(c.phrase, det, mots[i + 1]) && NombreCardinal(i)) {
                // "trois semaine", "12 place": a number of two or more
                // counts its noun in the plural. After a determiner it is
                // also a pronoun ("tous les deux marchent"): the verb readings
                // of what follows stay.
                // A verb with no plural reading has no subject there ("Ces
                // trois livre").
                bool const apresDeterminant = i > 0 && NombreDeterminant(Minuscules(mots[i - 1].texte)) != eNombre::Inconnu;
                Lu const apres = Lis(i + 1);
                bool const verbePluriel = std::any_of(apres.lectures.begin(), apres.lectures.end(), [](Lecture const &l) {
                    return (l.categorie == Categorie::Verbe || l.categorie == Categorie::Auxiliaire) &&
                           (l.traits & (t::kPluriel | t::kInfinitif | t::kParticipePresent)) != 0;
                });
                Nom(i + 1, eNombre::Pluriel, apresDeterminant && verbePluriel ? eDeterminant::Peut : eDeterminant::Seul);
                continue;
            }
            if (nombre == eNombre::Inconnu && SeSuivent(c.phrase, det, mots[i + 1]) &&
                (det.texte == u"de"sv || det.texte == u"De"sv)) {
                AdjectifApresDe(i + 1);
                continue;
            }
            if (nombre == eNombre::Inconnu || !SeSuivent(c.phrase, det, mots[i + 1]))
                continue;
            // "ils son partis": the verb typed as its homophone, no determiner.
            if (i > 0 && det.texte == u"son"sv && (c.mots[i - 1].texte == u"ils"sv || c.mots[i - 1].texte == u"elles"sv ||
                                                 c.mots[i - 1].texte == u"Ils"sv || c.mots[i - 1].texte == u"Elles"sv))
                continue;
            // "les systèmes de son modernes": "son" and "ton" are nouns too,
            // and before a word that may be an adjective the noun is as likely.
            if (det.texte == u"son"sv || det.texte == u"ton"sv) {
                Lu const apres = Lis(i + 1);
                if (std::any_of(apres.lectures.begin(), apres.lectures.end(),
                                [](Lecture const &l) { return l.categorie == Categorie::Adjectif; }))
                    continue;
            }
            if (nombre == eNombre::Pluriel || !PartieDUnNombre(i))
                Nom(i + 1, nombre, SeulementDeterminant(i));
        }
        if (!Inconnu(mots.size() - 1) && ChiffresAvant(mots.size() - 1))
            Nom(mots.size() - 1, eNombre::Pluriel, eDeterminant::Seul);
    }

private:
    bool Inconnu(std::size_t i) const { return i < c.inconnus.size() && c.inconnus[i]; }

    // Word i is known and comes right after word i - 1, which does not end the
    // sentence; it is a plain word in lower case of two letters or more, not
    // elided and not a compound ("un environnement multi-utilisateurs": a
    // compound keeps its own number).
    bool MotSimpleLieAuPrecedent(std::size_t i) const
    {
        if (i >= c.mots.size() || Inconnu(i) || !SeSuivent(c.phrase, c.mots[i - 1], c.mots[i]) ||
            c.mots[i - 1].pointFinal)
            return false;
        analyseur::MotSegment const &mot = c.mots[i];
        return mot.texte.size() >= 2 && UniCaractere::EstMinuscule(mot.texte.front()) && !mot.apostropheFinale &&
               mot.texte.find(u'-') == std::u16string::npos;
    }

    // A title or a warning in capitals: the case says nothing of the words.
    bool EnCapitales() const
    {
        std::size_t capitales = 0;
        std::size_t lettres = 0;
        for (analyseur::MotSegment const &m : c.mots)
            for (char16_t ch : m.texte)
                if (UniCaractere::EstLettre(ch)) {
                    ++lettres;
                    capitales += UniCaractere::EstMajuscule(ch) ? 1 : 0;
                }
        return lettres > 0 && capitales * 2 > lettres;
    }

    // The number of "quel" at i where it is the determiner of what follows;
    // Inconnu elsewhere.
    eNombre NombreQuel(std::size_t i) const
    {
        std::u16string const bas = Minuscules(c.mots[i].texte);
        eNombre const nombre = EstDansTable(kQuelSinguliers, bas) ? eNombre::Singulier
                               : EstDansTable(kQuelPluriels, bas) ? eNombre::Pluriel
                                                                   : eNombre::Inconnu;
        if (nombre == eNombre::Inconnu || (i > 0 && EstDansTable(kTel, Minuscules(c.mots[i - 1].texte))))
            return eNombre::Inconnu;
        // "quel route prendre": a noun that is also a verb is the noun; the
        // verbs an attribute goes before are not ("quelle est").
        Lu const apres = Lis(i + 1);
        if (std::any_of(apres.lectures.begin(), apres.lectures.end(), [](Lecture const &l) {
                return (l.categorie == Categorie::Verbe || l.categorie == Categorie::Auxiliaire) &&
                       (l.traits & (t::kInfinitif | t::kParticipePasse | t::kParticipePresent)) == 0 &&
                       EstDansTable(kVerbesAttributQuel, l.lemme);
            }))
            return eNombre::Inconnu;
        return nombre;
    }

    static constexpr std::u16string_view kCardinaux[] = {
        u"deux",   u"trois",  u"quatre",   u"cinq",      u"six",      u"sept",   u"huit",  u"neuf",
        u"dix",    u"onze",   u"douze",    u"treize",    u"quatorze", u"quinze", u"seize", u"vingt",
        u"vingts", u"trente", u"quarante", u"cinquante", u"soixante", u"cent",   u"cents", u"mille",
    };

    // Word i is a cardinal number of two or more in letters ("deux",
    // "vingt", "dix-huit") that counts the word after it.
    bool NombreCardinal(std::size_t i) const
    {
        analyseur::MotSegment const &mot = c.mots[i];
        if (mot.texte.empty() || mot.apostropheFinale || mot.pointFinal)
            return false;
        std::u16string const bas = Minuscules(mot.texte);
        std::size_t const tiret = bas.rfind(u'-');
        std::u16string_view const dernier =
            tiret == std::u16string::npos ? std::u16string_view(bas) : std::u16string_view(bas).substr(tiret + 1);
        if (!EstDansTable(kCardinaux, dernier))
            return false;
        if (i == 0 || !SeSuivent(c.phrase, c.mots[i - 1], mot) || c.mots[i - 1].pointFinal)
            return CompteSonNom(i + 1);
        return CompteSonNom(i + 1) && AvantUnNombre(i - 1);
    }

    // A number in figures of two or more right before word n ("12 place"),
    // after a blank, and after word n - 1 and one blank: what the number
    // follows is seen as for a number in letters. Not a decimal ("1,5
    // litre"), a number of several groups ("1 500") or a date ("le 3 mai").
    bool ChiffresAvant(std::size_t n) const
    {
        if (n == 0)
            return false;
        std::u16string_view const phrase = c.phrase.DonneTexteOrigAnalyse().Prete();
        std::size_t const p = c.mots[n].debut;
        if (p < 2 || p > phrase.size() || !UniCaractere::EstBlanc(phrase[p - 1]))
            return false;
        std::size_t debut = p - 1;
        while (debut > 0 && UniCaractere::EstChiffre(phrase[debut - 1]))
            --debut;
        std::size_t const longueur = p - 1 - debut;
        if (longueur == 0 || longueur > 6 || phrase[debut] == u'0' || (longueur == 1 && phrase[debut] == u'1') ||
            debut < 2 || !UniCaractere::EstBlanc(phrase[debut - 1]))
            return false;
        analyseur::MotSegment const &avant = c.mots[n - 1];
        if (avant.debut + avant.texte.size() != debut - 1 || avant.pointFinal || avant.apostropheFinale ||
            Inconnu(n - 1))
            return false;
        return CompteSonNom(n) && AvantUnNombre(n - 1);
    }

    // The word at n after a number is what it counts: no month ("le deux
    // juin"), nor the rest of the number ("deux cents", "trois mille").
    bool CompteSonNom(std::size_t n) const
    {
        static constexpr std::u16string_view kMois[] = {u"janvier", u"février", u"mars",      u"avril",
                                                        u"mai",     u"juin",    u"juillet",   u"août",
                                                        u"septembre", u"octobre", u"novembre", u"décembre"};
        if (n >= c.mots.size() || Inconnu(n))
            return false;
        std::u16string const apres = Minuscules(c.mots[n].texte);
        return !EstDansTable(kMois, apres) && !EstDansTable(kCardinaux, apres) && apres != u"million"sv &&
               apres != u"milliard"sv;
    }

    // The word before a number leaves it a number that counts: not the
    // article of a date ("le 3 mai"), a name or a noun it names ("Debian
    // 12", "la page 12", "le chapitre deux"); a word that is also a
    // conjugated verb is taken for the verb ("il reste 12 places").
    bool AvantUnNombre(std::size_t avant) const
    {
        static constexpr std::u16string_view kArticlesDeDate[] = {u"le", u"du", u"au", u"ce"};
        analyseur::MotSegment const &mot = c.mots[avant];
        std::u16string const bas = Minuscules(mot.texte);
        if (mot.apostropheFinale || EstDansTable(kArticlesDeDate, bas) || EstDansTable(kCardinaux, bas) ||
            (!mot.texte.empty() && !UniCaractere::EstMinuscule(mot.texte.front()) && avant != 0))
            return false;
        // "Nos trois enfants": a plural determiner opens the number's noun
        // phrase, whatever abbreviation or name of its spelling.
        if (NombreDeterminant(bas) == eNombre::Pluriel)
            return true;
        Lu const lu = Lis(avant);
        bool const nom = std::any_of(lu.lectures.begin(), lu.lectures.end(), [](Lecture const &l) {
            return l.categorie == Categorie::Nom || l.categorie == Categorie::NomPropre;
        });
        // A participle ("invité vingt personnes") or a preposition ("dans
        // trois semaines") names no number, whatever noun of its spelling.
        bool const verbe = std::any_of(lu.lectures.begin(), lu.lectures.end(), [](Lecture const &l) {
            return ((l.categorie == Categorie::Verbe || l.categorie == Categorie::Auxiliaire) &&
                    (l.traits & (kTempsFinis | t::kParticipePasse)) != 0) ||
                   l.categorie == Categorie::Preposition;
        });
        // A determiner before the word makes it the noun ("le chapitre deux").
        if (nom && verbe && avant > 0 && SeSuivent(c.phrase, c.mots[avant - 1], mot) &&
            (c.mots[avant - 1].apostropheFinale || NombreDeterminant(Minuscules(c.mots[avant - 1].texte)) != eNombre::Inconnu))
            return false;
        return !nom || verbe;
    }

    // The determiner at d says its gender in the number given: every singular
    // one that has two forms, and "quels"/"quelles".
    bool DeterminantDeGenre(std::size_t d, eNombre nombre) const
    {
        return nombre == eNombre::Singulier || EstDansTable(kQuelPluriels, Minuscules(c.mots[d].texte));
    }

    bool PartieDUnNombre(std::size_t i) const
    {
        std::u16string_view const d = c.mots[i].texte;
        if (!EstDansTable(kUn, d) || i == 0)
            return false;
        std::u16string_view const avant = c.mots[i - 1].texte;
        return EstDansTable(kAvantUnNombre, avant) ||
               std::any_of(avant.begin(), avant.end(), [](char16_t ch) { return UniCaractere::EstChiffre(ch); });
    }

    // Whether the word i is a determiner whatever follows: one that is no
    // pronoun, or a pronoun's form after a verb or a preposition ("il voit les
    // voitures", "pour les voitures"), where a clitic has no place but before
    // an infinitive ("il veut les lire").
    enum class eDeterminant : uint8_t { Peut, Seul, SeulSaufInfinitif };
    eDeterminant SeulementDeterminant(std::size_t i)
    {
        if (!EstDansTable(kAussiPronoms, c.mots[i].texte))
            return eDeterminant::Seul;
        // Opening the sentence, "les" and "leur" are no pronouns before a
        // conjugated verb, which needs its subject first ("Les nuit
        // étoilées"); before an infinitive or a participle they may be ("Les
        // voir partir").
        if (i == 0)
            return eDeterminant::SeulSaufInfinitif;
        if (c.mots[i - 1].pointFinal || !SeSuivent(c.phrase, c.mots[i - 1], c.mots[i]))
            return DeterminantSelonChoix(i);
        // "tous les élèves": no pronoun after "tous".
        static constexpr std::u16string_view kTous[] = {u"tous", u"toutes"};
        if (c.mots[i].texte == u"les"sv && EstDansTable(kTous, Minuscules(c.mots[i - 1].texte)))
            return eDeterminant::SeulSaufInfinitif;
        Lu const avant = Lis(i - 1);
        bool const verbe = !avant.lectures.empty() &&
                           std::all_of(avant.lectures.begin(), avant.lectures.end(), [](Lecture const &l) {
                               return (l.categorie == Categorie::Verbe || l.categorie == Categorie::Auxiliaire) &&
                                      (l.traits & (t::kInfinitif | t::kParticipePasse | t::kParticipePresent)) == 0;
                           });
        bool const preposition = !avant.lectures.empty() &&
                                 std::all_of(avant.lectures.begin(), avant.lectures.end(), [](Lecture const &l) {
                                     return l.categorie == Categorie::Preposition;
                                 });
        return verbe || preposition ? eDeterminant::SeulSaufInfinitif : DeterminantSelonChoix(i);
    }

    // Where the words before leave "les porte" open ("et les porte sont
    // lourdes", against "Paul les porte"), the word after the pair may
    // settle it: the next word's verb readings must be improbable before it
    // whichever "les" is. What the choice says of "les" itself, from the
    // word before, does not do ("Le garçon les ferme avec soin").
    eDeterminant DeterminantSelonChoix(std::size_t i)
    {
        if (!choix)
            choix.emplace(ChoixLectures::DuContexte(c));
        using lexique::Bit;
        using E = lexique::Etiquette;
        if (choix->VerbeImprobable(i + 1, Bit(E::Determinant) | Bit(E::Pronom)) &&
            (choix->Etiquettes(i + 1) & (Bit(E::Nom) | Bit(E::Adjectif))) != 0)
            return eDeterminant::SeulSaufInfinitif;
        return eDeterminant::Peut;
    }

    Lu Lis(std::size_t i) const
    {
        Lu lu;
        LisLectures(c, i, lu.lectures);
        return lu;
    }

    // The noun after its determiner, and when it agrees the adjective after it.
    void Nom(std::size_t i, eNombre nombre, eDeterminant determinant)
    {
        analyseur::MotSegment const &mot = c.mots[i];
        // A name ("les Dupont"), a letter, an abbreviation, a word with digits.
        if (mot.texte.size() < 2 || !UniCaractere::EstMinuscule(mot.texte.front()) || mot.apostropheFinale ||
            std::any_of(mot.texte.begin(), mot.texte.end(), [](char16_t ch) { return UniCaractere::EstChiffre(ch); }))
            return;
        // "aux pull requests": a word the lexicon lacks right after makes a
        // foreign phrase of the two.
        if (i + 1 < c.mots.size() && Inconnu(i + 1) && SeSuivent(c.phrase, mot, c.mots[i + 1]))
            return;
        Lu const lues = Lis(i);
        // The pronoun goes before an infinitive ("pour les voir"), before a
        // present participle only after "en" ("en les habitant"), never
        // right before a participle ("les blessés").
        bool const gerondif = i >= 2 && Minuscules(c.mots[i - 2].texte) == u"en"sv;
        uint32_t const pronomPossible = t::kInfinitif | (gerondif ? t::kParticipePresent : 0);
        if (determinant == eDeterminant::SeulSaufInfinitif &&
            std::any_of(lues.lectures.begin(), lues.lectures.end(), [pronomPossible](Lecture const &l) {
                return (l.traits & pronomPossible) != 0;
            }))
            return;
        Lu const lu = determinant == eDeterminant::Peut ? lues : lues.sansVerbes();
        // "les quatrième et cinquième points": adjectives coordinated before
        // their noun, each in the singular.
        if (i + 1 < c.mots.size() && (c.mots[i + 1].texte == u"et"sv || c.mots[i + 1].texte == u"ou"sv ||
                                      !SeSuivent(c.phrase, mot, c.mots[i + 1])) &&
            !lu.de(Categorie::Adjectif).lectures.empty())
            return;
        // An adjective after its determiner ("les petits") agrees with it
        // as the noun does.
        if (!lu.nominal(Categorie::Nom) && !lu.nominal(Categorie::Adjectif))
            return;
        if (AdjectifEntreDeterminantEtNom(i, nombre, lu))
            return;
        eNombre lui = lu.nombre();
        // "les café", "quelques photo": an invariable adjective of the same
        // spelling (a colour, "photo") hides the noun's number, which the
        // noun's readings give, when no noun follows to be the noun instead.
        Lu nomSeul;
        if (lui == eNombre::Inconnu && lu.nominal(Categorie::Nom) && !lu.de(Categorie::Adjectif).lectures.empty() &&
            std::all_of(lu.lectures.begin(), lu.lectures.end(), [](Lecture const &l) {
                return l.categorie == Categorie::Nom || (l.traits & t::kInvariable) != 0;
            }) &&
            lu.de(Categorie::Nom).nombre() != eNombre::Inconnu && lu.de(Categorie::Nom).nombre() != nombre &&
            (i + 1 >= c.mots.size() || Inconnu(i + 1) || !SeSuivent(c.phrase, mot, c.mots[i + 1]) || mot.pointFinal ||
             Lis(i + 1).de(Categorie::Nom).lectures.empty())) {
            nomSeul = lu.de(Categorie::Nom);
            if (std::optional<std::u16string> const forme = Inflechis(nomSeul, nombre, nomSeul.genre()))
                Signale(mot, *forme, nombre == eNombre::Pluriel
                                         ? u"Après un déterminant pluriel, le nom se met au pluriel."
                                         : u"Après un déterminant singulier, le nom se met au singulier.");
            return;
        }
        // "une voix", "les prix": a noun of one spelling in both numbers
        // takes its determiner's, which its adjectives agree with.
        if (lui == eNombre::Inconnu && lu.nominal(Categorie::Nom) && lu.de(Categorie::Adjectif).lectures.empty() &&
            lu.de(Categorie::Nom).lectures.size() == lu.lectures.size())
            lui = nombre;
        // "les frais principal": a noun of one spelling in both numbers,
        // that is an adjective too, before an adjective only: the noun, which
        // its determiner gives the number.
        if (lui == eNombre::Inconnu && !lu.de(Categorie::Nom).lectures.empty() && i + 1 < c.mots.size() &&
            !mot.pointFinal && SeSuivent(c.phrase, mot, c.mots[i + 1]) && !Inconnu(i + 1) &&
            lu.de(Categorie::Nom).nombre() == eNombre::Inconnu) {
            Lu const suivant = Lis(i + 1).sansPersonnesDuDialogue();
            if (suivant.nominal(Categorie::Adjectif) && suivant.nombre() != eNombre::Inconnu && suivant.nombre() != nombre) {
                Adjectif(i + 1, nombre, lu.de(Categorie::Nom).genre());
                return;
            }
        }
        if (lui == eNombre::Inconnu) {
            // "une vieux maison": an adjective of one spelling in both
            // numbers, of those that stand before their noun, still agrees
            // with it in gender.
            Lu const adjectif = lu.de(Categorie::Adjectif);
            if (!adjectif.lectures.empty() &&
                std::all_of(adjectif.lectures.begin(), adjectif.lectures.end(),
                            [](Lecture const &l) { return EstDansTable(kAdjectifsAvantNom, l.lemme); }) &&
                NomSeulement(i + 1, true, nombre))
                NomApresAdjectif(i + 1, nombre, adjectif);
            return;
        }
        if (lui == nombre) {
            // A word that is also an adjective before a noun ("le petite
            // chat"): the adjective may be the fault, seen with the noun.
            if (DeterminantDeGenre(i - 1, nombre) && lu.nominal(Categorie::Nom) &&
                (lu.de(Categorie::Adjectif).lectures.empty() || !NomSeulement(i + 1, true)))
                GenreDuDeterminant(i - 1, lu.genre(), mot.texte);
            // "les petits chats": an adjective of those that stand before the
            // noun, before a word that is a noun only.
            Lu const adjectif = lu.de(Categorie::Adjectif);
            bool const avantNom =
                !adjectif.lectures.empty() &&
                std::all_of(adjectif.lectures.begin(), adjectif.lectures.end(),
                            [](Lecture const &l) { return EstDansTable(kAdjectifsAvantNom, l.lemme); });
            // A verb of the other number has no subject there either ("les
            // grandes porte", "les nouvelles règle").
            if (avantNom && NomSeulement(i + 1, true, nombre))
                NomApresAdjectif(i + 1, nombre, adjectif);
            // "mes sincères salutation": an adjective only, agreed with its
            // determiner, then a word that is a noun only in the other
            // number: the noun of the phrase, to agree.
            else if (nombre == eNombre::Pluriel && !adjectif.lectures.empty() &&
                     std::none_of(lu.lectures.begin(), lu.lectures.end(),
                                  [](Lecture const &l) { return l.categorie == Categorie::Nom; }) &&
                     NomSeulement(i + 1, true, nombre) && Lis(i + 1).sansVerbes().nombre() == eNombre::Singulier)
                NomApresAdjectif(i + 1, nombre, adjectif);
            // "Les dernières nouvelle": after an adjective of those, a word
            // that is a noun and an adjective, all in the other number, is
            // the noun, which takes the number.
            else if (avantNom && AutreNombreNominal(i + 1, nombre)) {
                Lu const noms = Lis(i + 1).de(Categorie::Nom);
                if (std::optional<std::u16string> const forme = Inflechis(noms, nombre, noms.genre()))
                    Signale(c.mots[i + 1], *forme, nombre == eNombre::Pluriel
                                                       ? u"Après un déterminant pluriel, le nom se met au pluriel."
                                                       : u"Après un déterminant singulier, le nom se met au singulier.");
            }
            // "les mêmes briques": after an adjective of those, a word that
            // can be a noun is the noun, not an adjective of the first.
            else if (NomSeulement(i + 1) ||
                     (avantNom && i + 1 < c.mots.size() && !Inconnu(i + 1) && !Lis(i + 1).de(Categorie::Nom).lectures.empty()))
                return;
            else if (i + 2 < c.mots.size() && EstDansTable(kAdverbesDeDegre, c.mots[i + 1].texte) &&
                     SeSuivent(c.phrase, mot, c.mots[i + 1]) && !mot.pointFinal)
                AdjectifApresAdverbe(i + 2, nombre, GenreDuNom(i, lu.de(Categorie::Nom)), i);
            else
                Adjectif(i + 1, nombre, GenreDuNom(i, lu.de(Categorie::Nom)));
            return;
        }
        // "Leur parents": the possessive that has a plural of its own lost
        // its "s" more likely than the noun gained one.
        if (nombre == eNombre::Singulier && lui == eNombre::Pluriel && i > 0 &&
            Minuscules(c.mots[i - 1].texte) == u"leur"sv && lu.nominal(Categorie::Nom)) {
            Signale(c.mots[i - 1], CommeEcrit(c.mots[i - 1].texte, u"leurs"),
                    u"Devant un nom pluriel, le déterminant possessif « leurs ».");
            return;
        }
        std::optional<std::u16string> const forme = Inflechis(lu, nombre, lu.genre());
        if (!forme)
            return;
        Signale(mot, *forme, nombre == eNombre::Pluriel
                                 ? u"Après un déterminant pluriel, le nom se met au pluriel."
                                 : u"Après un déterminant singulier, le nom se met au singulier.");
    }

    // The noun's gender; for a noun of both ("un collègue", "une élève"),
    // the one its singular determiner says.
    uint32_t GenreDuNom(std::size_t nom, Lu const &noms) const
    {
        uint32_t const genre = noms.genre();
        if (genre != (t::kMasculin | t::kFeminin) || nom == 0 || c.mots[nom - 1].apostropheFinale ||
            !SeSuivent(c.phrase, c.mots[nom - 1], c.mots[nom]))
            return genre;
        uint32_t const determinant = GenreDeterminant(Minuscules(c.mots[nom - 1].texte));
        return determinant != 0 ? determinant : genre;
    }

    // "une femme très gentil": past an adverb of degree, an adjective (a
    // noun of its spelling stands in no apposition there) agrees with the
    // noun at nom.
    void AdjectifApresAdverbe(std::size_t a, eNombre nombre, uint32_t genre, std::size_t nom)
    {
        // "l'alimentation du système plus récente": after a complement of a
        // noun, the adjective may be the first noun's.
        if (!MotSimpleLieAuPrecedent(a) || Complement(nom + 1))
            return;
        // "très intéressant": past an adverb of degree, a present participle
        // of the adjective's spelling is none.
        Lu lues = Lis(a);
        std::erase_if(lues.lectures, [](Lecture const &l) {
            return l.categorie == Categorie::Verbe && (l.traits & kFormesNonFinies) == t::kParticipePresent;
        });
        // "une voix très doux": an adjective that is also an adverb ("filer
        // doux") is the adjective past the adverb of degree.
        if (!lues.de(Categorie::Adjectif).lectures.empty())
            std::erase_if(lues.lectures, [](Lecture const &l) { return l.categorie == Categorie::Adverbe; });
        // "un artiste très connue": a past participle of an adjective's
        // spelling, no noun, agrees as the adjective.
        if (!lues.de(Categorie::Adjectif).lectures.empty() && lues.de(Categorie::Nom).lectures.empty())
            std::erase_if(lues.lectures, [](Lecture const &l) {
                return l.categorie == Categorie::Verbe &&
                       (l.traits & (kFormesNonFinies | kTempsFinis | t::kImperatif)) == t::kParticipePasse;
            });
        if (lues.lectures.empty() || !lues.nominal(Categorie::Adjectif))
            return;
        Lu const tout = lues.de(Categorie::Adjectif);
        analyseur::MotSegment const &mot = c.mots[a];
        eNombre const lui = tout.nombre();
        if (lui == eNombre::Inconnu || lui == nombre) {
            Genre(mot, tout, nombre, genre, c.mots[nom].texte);
            return;
        }
        uint32_t const voulu = genre == t::kMasculin || genre == t::kFeminin ? genre : tout.genre();
        if (std::optional<std::u16string> const forme = Inflechis(tout, nombre, voulu))
            Signale(mot, *forme, nombre == eNombre::Pluriel ? u"L’adjectif s’accorde avec le nom pluriel qu’il qualifie."
                                                            : u"L’adjectif s’accorde avec le nom singulier qu’il qualifie.");
    }

    // "de bon résultats", "de beau paysages": "de" stands for "des" before
    // an adjective of those that go before the noun; the adjective takes
    // the number of the noun after it, a plural noun only.
    void AdjectifApresDe(std::size_t i)
    {
        if (i + 1 >= c.mots.size() || !MotSimpleLieAuPrecedent(i) || !MotSimpleLieAuPrecedent(i + 1))
            return;
        // "de nouveau voisins": before a noun, no adverb of that spelling.
        Lu tout = Lis(i).sansVerbes();
        std::erase_if(tout.lectures, [](Lecture const &l) { return l.categorie == Categorie::Adverbe; });
        Lu const adjectif = tout.de(Categorie::Adjectif);
        // "de belles journée": after "de" and a plural adjective, the noun
        // in the plural.
        if (!adjectif.lectures.empty() && tout.nominal(Categorie::Adjectif) && adjectif.nombre() == eNombre::Pluriel &&
            std::all_of(adjectif.lectures.begin(), adjectif.lectures.end(),
                        [](Lecture const &l) { return EstDansTable(kAdjectifsAvantNom, l.lemme); })) {
            Lu const nom = Lis(i + 1).sansPersonnesDuDialogue();
            if (nom.nominal(Categorie::Nom) && nom.de(Categorie::Adjectif).lectures.empty() &&
                nom.nombre() == eNombre::Singulier)
                if (std::optional<std::u16string> const forme = Inflechis(nom, eNombre::Pluriel, nom.genre()))
                    Signale(c.mots[i + 1], *forme, u"Après un adjectif pluriel, le nom se met au pluriel.");
            return;
        }
        if (adjectif.lectures.empty() || !tout.nominal(Categorie::Adjectif) || adjectif.nombre() != eNombre::Singulier ||
            !std::all_of(adjectif.lectures.begin(), adjectif.lectures.end(),
                         [](Lecture const &l) { return EstDansTable(kAdjectifsAvantNom, l.lemme); }))
            return;
        // "de nouveau voisins": a word that is a plural noun and adjective
        // is the noun there.
        // "de grand progrès": a noun of one spelling in both numbers that
        // is seldom counted one by one is the plural there, "de" standing for
        // "des"; not "sens" or "temps" ("de bon sens", "de grand temps").
        static constexpr std::u16string_view kInvariablesComptes[] = {u"progrès", u"succès", u"prix", u"repas",
                                                                     u"pays", u"choix", u"bras"};
        Lu const nom = Lis(i + 1).sansPersonnesDuDialogue();
        bool const invariableEnS = nom.nombre() == eNombre::Inconnu &&
                                   EstDansTable(kInvariablesComptes, Minuscules(c.mots[i + 1].texte)) &&
                                   std::all_of(nom.lectures.begin(), nom.lectures.end(),
                                               [](Lecture const &l) { return l.categorie == Categorie::Nom; });
        if (!nom.nominal(Categorie::Nom) || (nom.nombre() != eNombre::Pluriel && !invariableEnS))
            return;
        uint32_t const genre = nom.genre();
        uint32_t const voulu = genre == t::kMasculin || genre == t::kFeminin ? genre : adjectif.genre();
        std::optional<std::u16string> forme = Inflechis(adjectif, eNombre::Pluriel, voulu);
        // "beaux" and "bels" (of "bel"): the form met most often.
        if (!forme)
            forme = PlusFrequente(adjectif, eNombre::Pluriel, voulu);
        if (!forme || *forme == c.mots[i].texte)
            return;
        Signale(c.mots[i], *forme, u"L’adjectif s’accorde avec le nom pluriel qu’il qualifie.");
    }

    // The gender a singular determiner says whatever follows ("une", "la",
    // "cette", "ma"...); 0 for the others ("mon amie", "l'", the plurals).
    static uint32_t GenreDeterminant(std::u16string_view bas)
    {
        static constexpr std::u16string_view kFeminins[] = {u"une", u"la", u"cette", u"ma", u"ta", u"sa"};
        static constexpr std::u16string_view kMasculins[] = {u"un", u"le", u"ce", u"cet"};
        return EstDansTable(kFeminins, bas) ? t::kFeminin : EstDansTable(kMasculins, bas) ? t::kMasculin : 0;
    }

    // "une gros valise", "une fou idée", "Ma meilleur amie": between a
    // determiner of one gender and a noun of the same, an adjective of the
    // other gender is the fault, not the determiner. True when reported.
    bool AdjectifEntreDeterminantEtNom(std::size_t i, eNombre nombre, Lu const &lu)
    {
        if (nombre != eNombre::Singulier || i == 0 ||
            std::none_of(lu.lectures.begin(), lu.lectures.end(),
                         [](Lecture const &l) { return l.categorie == Categorie::Adjectif; }))
            return false;
        uint32_t const genreDet = GenreDeterminant(Minuscules(c.mots[i - 1].texte));
        if (genreDet == 0 || !MotSimpleLieAuPrecedent(i + 1))
            return false;
        Lu const adjectif = lu.de(Categorie::Adjectif);
        if ((adjectif.genre() & genreDet) != 0)
            return false;
        // After "une", "cette", "ma" and an adjective, no verb ("une gros
        // valise"); "le", "la", "ce" may be pronouns.
        std::u16string const det = Minuscules(c.mots[i - 1].texte);
        bool const sur = det != u"le"sv && det != u"la"sv && det != u"ce"sv;
        Lu const suivant = sur ? Lis(i + 1).sansVerbes() : Lis(i + 1).sansPersonnesDuDialogue();
        if (!suivant.nominal(Categorie::Nom) || suivant.de(Categorie::Nom).genre() != genreDet ||
            suivant.nombre() == eNombre::Pluriel || EstDansTable(kGenresDoubles, c.mots[i + 1].texte))
            return false;
        return Genre(c.mots[i], adjectif, nombre, genreDet, c.mots[i + 1].texte);
    }

    // The noun before the adjective at i is itself the complement of a noun:
    // its determiner holds "de" ("du", "des") or follows "de", and a noun
    // only or an elided word ("d'administration") stands before it.
    bool Complement(std::size_t i) const
    {
        if (i < 3)
            return false;
        std::size_t const det = i - 2;
        std::u16string_view const d = c.mots[det].texte;
        bool const deDansDet = d == u"du"sv || d == u"des"sv || d == u"au"sv || d == u"aux"sv;
        std::u16string_view const avant = c.mots[det - 1].texte;
        bool const apresDe = avant == u"de"sv || avant == u"à"sv;
        if (!deDansDet && !apresDe)
            return false;
        std::size_t const nom = apresDe ? det - 2 : det - 1;
        if (apresDe && det < 2)
            return false;
        std::u16string_view const t = c.mots[nom].texte;
        if (std::any_of(t.begin(), t.end(), UniCaractere::EstApostrophe))
            return true;
        Lu const lu = Lis(nom);
        if (!lu.lectures.empty() && std::all_of(lu.lectures.begin(), lu.lectures.end(), [](Lecture const &l) {
                return l.categorie == Categorie::Nom || l.categorie == Categorie::Adjectif;
            }))
            return true;
        // "la porte du jardin": a noun that is also a verb, after its
        // determiner.
        return nom > 0 && !lu.de(Categorie::Nom).lectures.empty() && SeSuivent(c.phrase, c.mots[nom - 1], c.mots[nom]) &&
               (c.mots[nom - 1].apostropheFinale ? Minuscules(c.mots[nom - 1].texte) == u"l"sv
                                                 : NombreDeterminant(Minuscules(c.mots[nom - 1].texte)) != eNombre::Inconnu);
    }

    // Every reading of word i a noun; after a noun phrase's adjective
    // (apresAdjectif), a verb of the first or second person is no reading.
    // With the determiner's number (nombre), a verb of the other number is
    // no reading either: it has no subject in the words before ("Ces vieux
    // livre").
    bool NomSeulement(std::size_t i, bool apresAdjectif = false, eNombre nombre = eNombre::Inconnu) const
    {
        if (i >= c.mots.size() || Inconnu(i))
            return false;
        Lu lu = apresAdjectif ? Lis(i).sansPersonnesDuDialogue() : Lis(i);
        if (nombre != eNombre::Inconnu) {
            uint32_t const voulu = nombre == eNombre::Pluriel ? t::kPluriel : t::kSingulier;
            std::erase_if(lu.lectures, [voulu](Lecture const &l) {
                return (l.categorie == Categorie::Verbe || l.categorie == Categorie::Auxiliaire) &&
                       (l.traits & (kTempsFinis | t::kImperatif)) != 0 && (l.traits & voulu) == 0;
            });
        }
        return !lu.lectures.empty() && std::all_of(lu.lectures.begin(), lu.lectures.end(), [](Lecture const &l) {
            return l.categorie == Categorie::Nom;
        });
    }

    // Word i is a noun and an adjective and nothing else, every reading in
    // the number other than nombre.
    bool AutreNombreNominal(std::size_t i, eNombre nombre) const
    {
        if (i >= c.mots.size() || Inconnu(i) || !MotSimpleLieAuPrecedent(i))
            return false;
        Lu const lu = Lis(i).sansPersonnesDuDialogue();
        eNombre const autre = nombre == eNombre::Pluriel ? eNombre::Singulier : eNombre::Pluriel;
        return lu.nominal(Categorie::Nom) && !lu.de(Categorie::Adjectif).lectures.empty() && lu.nombre() == autre &&
               lu.de(Categorie::Nom).nombre() == autre;
    }

    // The noun after an adjective that agrees with the determiner ("les
    // petits chat" is "les petits chats"), and the adjective in gender with
    // it ("une grand maison" is "une grande maison").
    void NomApresAdjectif(std::size_t i, eNombre nombre, Lu const &adjectif)
    {
        if (!MotSimpleLieAuPrecedent(i))
            return;
        analyseur::MotSegment const &mot = c.mots[i];
        Lu tout = Lis(i).sansPersonnesDuDialogue();
        // "Ces vieux livre": a verb of the other number than the determiner
        // has no subject in the two words before.
        uint32_t const voulu = nombre == eNombre::Pluriel ? t::kPluriel : t::kSingulier;
        std::erase_if(tout.lectures, [voulu](Lecture const &l) {
            return (l.categorie == Categorie::Verbe || l.categorie == Categorie::Auxiliaire) &&
                   (l.traits & (kTempsFinis | t::kImperatif)) != 0 && (l.traits & voulu) == 0;
        });
        // A noun only: "les petits mangent" has no noun after the adjective.
        if (!tout.nominal(Categorie::Nom) || !tout.de(Categorie::Adjectif).lectures.empty())
            return;
        eNombre const lui = tout.nombre();
        if (lui == eNombre::Inconnu)
            return;
        if (lui != nombre) {
            if (std::optional<std::u16string> const forme = Inflechis(tout, nombre, tout.genre()))
                Signale(mot, *forme, nombre == eNombre::Pluriel
                                         ? u"Après un déterminant pluriel, le nom se met au pluriel."
                                         : u"Après un déterminant singulier, le nom se met au singulier.");
            return;
        }
        uint32_t const genre = tout.genre();
        if (Genre(c.mots[i - 1], adjectif, nombre, genre, mot.texte))
            return;
        if (i >= 2 && DeterminantDeGenre(i - 2, nombre))
            GenreDuDeterminant(i - 2, genre, mot.texte);
        Adjectif(i + 1, nombre, genre);
    }

    // A determiner of one gender before a noun of the other ("un maison",
    // "cette homme", "la garçon", "quels journées"): the determiner of the
    // noun's gender. Where the choice hangs on the noun's first sound (le or l',
    // ce or cet, ma or mon), a noun that opens with a vowel or an h is left
    // alone unless the determiner is sure.
    void GenreDuDeterminant(std::size_t d, uint32_t genreNom, std::u16string_view nom)
    {
        if ((genreNom != t::kMasculin && genreNom != t::kFeminin) || EstDansTable(kGenresDoubles, nom) ||
            EstDansTable(kGenresFlottants, nom) || nom.empty())
            return;
        analyseur::MotSegment const &det = c.mots[d];
        // "Falcot SA": a company's form, no determiner.
        if (det.texte.size() >= 2 && std::none_of(det.texte.begin(), det.texte.end(), UniCaractere::EstMinuscule))
            return;
        // "le paquet la déclarant": "le" and "la" are pronouns before a verb;
        // "ce" only before "être", "devoir", "pouvoir" ("ce sont"); "sa"
        // before a verb is "ça" typed as its homophone ("sa fait").
        std::u16string const minuscule = Minuscules(det.texte);
        // "Qui ta dit ça": before a word that may be a participle, "ma" and
        // "ta" may be "m'a" and "t'a", the homophones' fault.
        if ((minuscule == u"ma"sv || minuscule == u"ta"sv) && genreNom == t::kMasculin) {
            Lu const lues = Lis(d + 1);
            if (std::any_of(lues.lectures.begin(), lues.lectures.end(), [](Lecture const &l) {
                    return l.categorie == Categorie::Verbe && (l.traits & t::kParticipePasse) != 0;
                }))
                return;
        }
        // "il ce trompe": right after a subject pronoun, "ce" is the
        // reflexive "se" mistyped, the homophones' fault.
        static constexpr std::u16string_view kSujets[] = {u"il", u"elle", u"on", u"ils", u"elles"};
        if (minuscule == u"ce"sv && d > 0 && EstDansTable(kSujets, Minuscules(c.mots[d - 1].texte)) &&
            SeSuivent(c.phrase, c.mots[d - 1], det))
            return;
        if (minuscule == u"le"sv || minuscule == u"la"sv || minuscule == u"ce"sv || minuscule == u"sa"sv) {
            Lu const lues = Lis(d + 1);
            if (std::any_of(lues.lectures.begin(), lues.lectures.end(), [&minuscule](Lecture const &l) {
                    return (l.categorie == Categorie::Verbe || l.categorie == Categorie::Auxiliaire) &&
                           (minuscule != u"ce"sv || l.lemme == u"être"sv || l.lemme == u"devoir"sv || l.lemme == u"pouvoir"sv);
                }))
                return;
        }
        char16_t const initiale = UniCaractere::Minuscule(nom.front());
        bool const h = initiale == u'h';
        bool const voyelle = EstVoyelleInitiale(initiale);
        bool const feminin = genreNom == t::kFeminin;
        struct Paire {
            std::u16string_view masculin, feminin;
            bool selonInitiale; // the masculin before a consonant only
        };
        static constexpr Paire kPaires[] = {
            {u"un", u"une", false}, {u"le", u"la", true}, {u"ce", u"cette", true},
            {u"mon", u"ma", true},  {u"ton", u"ta", true}, {u"son", u"sa", true},
            {u"quel", u"quelle", false}, {u"quels", u"quelles", false},
        };
        std::optional<std::u16string_view> juste;
        for (Paire const &p : kPaires) {
            if (feminin && (minuscule == p.masculin || (p.masculin == u"ce"sv && minuscule == u"cet"sv))) {
                // "mon amie" is right; "le" or "mon" before a vowel or an h is
                // another question.
                if (p.selonInitiale && p.masculin != u"ce"sv && (voyelle || h))
                    return;
                juste = p.feminin;
            } else if (!feminin && minuscule == p.feminin) {
                if (p.selonInitiale && h)
                    return;
                if (p.masculin == u"ce"sv)
                    juste = voyelle ? u"cet" : u"ce";
                else if (p.masculin == u"le"sv && voyelle)
                    return;
                else
                    juste = p.masculin;
            }
        }
        if (!juste || code.Present())
            return;
        sortie.push_back(DetectionSurMot(eGenreRegle::Grammaire, kCodeAccordGenreGN, det, CommeEcrit(det.texte, std::u16string(*juste)),
                                         feminin ? u"Le déterminant s’accorde en genre avec le nom féminin."
                                                 : u"Le déterminant s’accorde en genre avec le nom masculin."));
    }

    // The adjective of one gender beside a noun of the other ("une grand
    // maison", "un garçon gentille"): the adjective takes the noun's gender.
    // True when it is reported.
    bool Genre(analyseur::MotSegment const &mot, Lu const &adjectif, eNombre nombre, uint32_t genreNom,
               std::u16string_view nom)
    {
        // "la socket nommée": a noun of either gender takes its writer's.
        if ((genreNom != t::kMasculin && genreNom != t::kFeminin) || EstDansTable(kGenresDoubles, nom) ||
            EstDansTable(kGenresFlottants, nom))
            return false;
        uint32_t const lui = adjectif.genre();
        if ((lui != t::kMasculin && lui != t::kFeminin) || lui == genreNom)
            return false;
        std::optional<std::u16string> forme = Inflechis(adjectif, nombre, genreNom);
        if (!forme)
            forme = DuLemme(adjectif, nombre, genreNom);
        // "un bel arbre" but "un beau cadeau": the masculine made for a
        // vowel stands before a vowel or a mute h only.
        if (forme && !nom.empty()) {
            static constexpr std::u16string_view kDevantVoyelle[][2] = {
                {u"bel", u"beau"}, {u"nouvel", u"nouveau"}, {u"vieil", u"vieux"}, {u"fol", u"fou"}, {u"mol", u"mou"}};
            static constexpr std::u16string_view kVoyelles = u"aâàeéèêëiîïoôuûùyhAÂÀEÉÈÊËIÎÏOÔUÛÙYH";
            if (kVoyelles.find(nom.front()) == std::u16string_view::npos)
                for (auto const &[devant, plein] : kDevantVoyelle)
                    if (*forme == devant)
                        forme = std::u16string(plein);
        }
        if (!forme || *forme == mot.texte || code.Present())
            return false;
        sortie.push_back(DetectionSurMot(eGenreRegle::Grammaire, kCodeAccordGenreGN, mot, *forme,
                                         genreNom == t::kFeminin
                                             ? u"L’adjectif s’accorde en genre avec le nom féminin qu’il qualifie."
                                             : u"L’adjectif s’accorde en genre avec le nom masculin qu’il qualifie."));
        return true;
    }

    // An adjective right after the noun, an adjective only, agrees in number
    // and gender with it.
    void Adjectif(std::size_t i, eNombre nombre, uint32_t genre)
    {
        if (!MotSimpleLieAuPrecedent(i))
            return;
        analyseur::MotSegment const &mot = c.mots[i];
        // "les opérations du système suivantes": after a complement of a
        // noun, the adjective may be the first noun's.
        if (Complement(i))
            return;
        // "une voix doux", "une eau frais": right after its noun, a word
        // that is an adjective is no adverb.
        // Its number is another matter ("des informations même si").
        // "une rue calmes": a noun is the subject of no verb of the first or
        // second person.
        // Erased in place: this is read after nearly every noun.
        Lu tout = Lis(i);
        std::erase_if(tout.lectures, [](Lecture const &l) {
            return (l.categorie == Categorie::Verbe || l.categorie == Categorie::Auxiliaire) &&
                   (l.traits & (t::kPremierePersonne | t::kDeuxiemePersonne)) != 0 && (l.traits & t::kTroisiemePersonne) == 0;
        });
        // "Je trouve cette idée excellent", "Elle a les mains sale": a noun
        // phrase after a verb is its object, and no subject of the next
        // word; a verb reading of another number is none.
        if (i >= 3 && SeSuivent(c.phrase, c.mots[i - 3], c.mots[i - 2]) && !Inconnu(i - 3) && ObjetDuVerbe(i - 3))
            std::erase_if(tout.lectures, [nombre](Lecture const &l) {
                bool const verbe = l.categorie == Categorie::Verbe || l.categorie == Categorie::Auxiliaire;
                uint32_t const voulu = nombre == eNombre::Pluriel ? t::kPluriel : t::kSingulier;
                return verbe && (l.traits & (kTempsFinis | t::kImperatif)) != 0 && (l.traits & voulu) == 0;
            });
        // "une décision important": after a feminine noun, a word that is an
        // adjective and a present participle is the adjective, unless a
        // complement follows it ("les filles obéissant à leurs parents").
        if ((genre == t::kFeminin || nombre == eNombre::Pluriel) && !tout.de(Categorie::Adjectif).lectures.empty() &&
            (i + 1 >= c.mots.size() || mot.pointFinal || !SeSuivent(c.phrase, mot, c.mots[i + 1]) ||
             EstDansTable(kApresAdjectif, Minuscules(c.mots[i + 1].texte))))
            std::erase_if(tout.lectures, [](Lecture const &l) {
                return l.categorie == Categorie::Verbe && (l.traits & kFormesNonFinies) == t::kParticipePresent;
            });
        // "une maison neuf": after a noun an indefinite article opens, the
        // adjective, not the number that names ("la chambre neuf").
        if (i >= 2 && !tout.de(Categorie::Adjectif).lectures.empty() &&
            (Minuscules(c.mots[i - 2].texte) == u"un"sv || Minuscules(c.mots[i - 2].texte) == u"une"sv ||
             Minuscules(c.mots[i - 2].texte) == u"des"sv))
            std::erase_if(tout.lectures, [](Lecture const &l) { return l.categorie == Categorie::Numeral; });
        // "une eau frais": the number is the adjective's own, whatever a
        // noun of another lemma and its spelling ("les frais", "le frai").
        if (!tout.de(Categorie::Adjectif).lectures.empty() &&
            std::erase_if(tout.lectures, [](Lecture const &l) { return l.categorie == Categorie::Adverbe; }) > 0 &&
            tout.de(Categorie::Adjectif).nombre() != eNombre::Inconnu && tout.de(Categorie::Adjectif).nombre() != nombre)
            return;
        // "des robes bleu clair": a colour and its shade stay invariable.
        if (i + 1 < c.mots.size() && EstDansTable(kNuances, c.mots[i + 1].texte))
            return;
        if (CouleurInvariable(mot, tout, nombre))
            return;
        // "les fenêtres ouverte": a past participle of an adjective's
        // spelling agrees after the noun as the adjective does.
        // Not after "une fois" ("une fois installé"), nor where the word is
        // a noun too ("ses propres données").
        if (!tout.de(Categorie::Adjectif).lectures.empty() && tout.de(Categorie::Nom).lectures.empty() &&
            c.mots[i - 1].texte != u"fois"sv)
            std::erase_if(tout.lectures, [](Lecture const &l) {
                return l.categorie == Categorie::Verbe && (l.traits & (kFormesNonFinies | kTempsFinis | t::kImperatif)) ==
                                                              t::kParticipePasse;
            });
        if (!tout.nominal(Categorie::Adjectif))
            return;
        Lu const lu = tout.de(Categorie::Adjectif);
        // "une voix doux": of one spelling in both numbers, the adjective
        // still has a gender.
        if (tout.nombre() == eNombre::Inconnu || tout.nombre() == nombre) {
            // An adjective that is also a noun may be a noun in apposition
            // ("une interface utilisateur", "la version client"); the nouns
            // that seldom are ("une réponse clair", "une vie actif") agree.
            Lu const noms = tout.de(Categorie::Nom);
            bool const aussiNom = !noms.lectures.empty();
            bool const appose = std::any_of(noms.lectures.begin(), noms.lectures.end(), [](Lecture const &l) {
                return NomEnApposition(l.lemme);
            });
            if (!aussiNom || !appose || std::any_of(lu.lectures.begin(), lu.lectures.end(), [](Lecture const &l) {
                    return EstDansTable(kAdjectifsNomsAccordes, l.lemme);
                })) {
                bool const signale = Genre(mot, lu, nombre, genre, c.mots[i - 1].texte);
                // "une voix grave et doux": a second adjective joined by "et"
                // qualifies the same noun.
                if (!signale && i + 2 < c.mots.size() && !mot.pointFinal && c.mots[i + 1].texte == u"et"sv &&
                    SeSuivent(c.phrase, mot, c.mots[i + 1]) && MotSimpleLieAuPrecedent(i + 2) &&
                    (i + 3 >= c.mots.size() || c.mots[i + 2].pointFinal || !SeSuivent(c.phrase, c.mots[i + 2], c.mots[i + 3]))) {
                    Lu const second = Lis(i + 2);
                    Lu const adjectifs = second.de(Categorie::Adjectif);
                    if (second.nominal(Categorie::Adjectif) &&
                        (second.de(Categorie::Nom).lectures.empty() ||
                         std::all_of(adjectifs.lectures.begin(), adjectifs.lectures.end(), [](Lecture const &l) {
                             return EstDansTable(kAdjectifsNomsAccordes, l.lemme);
                         })))
                        Genre(c.mots[i + 2], second.de(Categorie::Adjectif), nombre, genre, c.mots[i - 1].texte);
                }
            }
            return;
        }
        // "les distributions stable et testing", "les langues française et
        // anglaise": adjectives in the singular, coordinated, each qualify
        // one of the things the plural noun names.
        // "des élèves attentif et curieux": an adjective that has the plural
        // after "et" says the first is not one of such a list.
        if (nombre == eNombre::Pluriel && i + 1 < c.mots.size() && !mot.pointFinal &&
            (c.mots[i + 1].texte == u"et"sv || c.mots[i + 1].texte == u"ou"sv) && !AdjectifPlurielApres(i + 2))
            return;
        // A noun in the singular after a plural one may stand in apposition.
        if (nombre == eNombre::Pluriel && Apposition(tout))
            return;
        // "d'un clavier et d'un écran connectés": a plural adjective after
        // coordinated nouns in the singular qualifies them all.
        if (nombre == eNombre::Singulier && i >= 3)
            for (std::size_t k = i - 2; k + 6 > i && k > 0; --k)
                if (c.mots[k - 1].texte == u"et"sv || c.mots[k - 1].texte == u"ou"sv)
                    return;
        // The gender of the noun, where it has one; the adjective's own otherwise.
        uint32_t const voulu = genre == t::kMasculin || genre == t::kFeminin ? genre : lu.genre();
        std::optional<std::u16string> const forme = Inflechis(lu, nombre, voulu);
        if (!forme)
            return;
        Signale(mot, *forme, nombre == eNombre::Pluriel ? u"L’adjectif s’accorde avec le nom pluriel qu’il qualifie."
                                                        : u"L’adjectif s’accorde avec le nom singulier qu’il qualifie.");
    }

    // Word v is a conjugated verb or a participle, and nothing that could
    // open a noun phrase or end a clause ("que", a preposition).
    bool ObjetDuVerbe(std::size_t v) const
    {
        Lu const lu = Lis(v);
        // "a" is also the letter's name, which no noun phrase follows.
        bool const avoir = Minuscules(c.mots[v].texte) == u"a"sv;
        return !lu.lectures.empty() && std::all_of(lu.lectures.begin(), lu.lectures.end(), [avoir](Lecture const &l) {
            return ((l.categorie == Categorie::Verbe || l.categorie == Categorie::Auxiliaire) &&
                    (l.traits & (kTempsFinis | t::kImperatif | t::kParticipePasse)) != 0) ||
                   (avoir && l.categorie == Categorie::Nom);
        });
    }

    // Word k, right after the conjunction before it, is an adjective only
    // and has the plural's spelling ("curieux", "bouclés").
    bool AdjectifPlurielApres(std::size_t k) const
    {
        if (k >= c.mots.size() || Inconnu(k) || !MotSimpleLieAuPrecedent(k))
            return false;
        // "curieux" is a noun too: an adjective or a participle among the
        // readings, every one of the plural's spelling.
        Lu const lu = Lis(k).sansPersonnesDuDialogue();
        auto const participe = [](Lecture const &l) {
            return l.categorie == Categorie::Verbe && (l.traits & kFormesNonFinies) == t::kParticipePasse;
        };
        return std::any_of(lu.lectures.begin(), lu.lectures.end(),
                           [&participe](Lecture const &l) { return l.categorie == Categorie::Adjectif || participe(l); }) &&
               std::all_of(lu.lectures.begin(), lu.lectures.end(), [&participe](Lecture const &l) {
                   return (l.categorie == Categorie::Adjectif || l.categorie == Categorie::Nom || participe(l)) &&
                          (l.traits & (t::kPluriel | t::kInvariable)) != 0;
               });
    }

    static bool Apposition(Lu const &lu)
    {
        return std::any_of(lu.lectures.begin(), lu.lectures.end(), [](Lecture const &l) {
            return l.categorie == Categorie::Nom && NomEnApposition(l.lemme);
        });
    }

    // A noun of colour after the noun stays invariable ("des yeux marron",
    // not "marrons"). True when the word is such a noun: reported when it
    // took the plural, left alone otherwise.
    bool CouleurInvariable(analyseur::MotSegment const &mot, Lu const &lu, eNombre nombre)
    {
        for (Lecture const &l : lu.lectures) {
            if ((l.categorie != Categorie::Nom && l.categorie != Categorie::Adjectif) ||
                !EstDansTable(kCouleursInvariables, l.lemme))
                continue;
            if (nombre == eNombre::Pluriel && mot.texte.size() == l.lemme.size() + 1 && mot.texte.back() == u's' &&
                mot.texte.starts_with(l.lemme) && !code.Present())
                sortie.push_back(DetectionSurMot(eGenreRegle::Grammaire, kCodeAccordNombreGN, mot, l.lemme,
                                                 u"Un nom de couleur employé comme adjectif reste invariable."));
            return true;
        }
        return false;
    }

    // The one form of the word's entries in that number and gender (genre:
    // kMasculin, kFeminin, or both when either does); nothing when the
    // entries give none or several. A form never met in the corpora gives
    // way to one that was ("nouveaux", not "nouvels").
    std::optional<std::u16string> Inflechis(Lu const &lu, eNombre nombre, uint32_t genre) const
    {
        std::optional<std::u16string> r = InflechisSelon(lu, nombre, genre, true);
        if (!r)
            r = InflechisSelon(lu, nombre, genre, false);
        // "matches" and "matchs", "sandwiches" and "sandwichs": a borrowed
        // word's English plural, met as often or more in the corpora, gives
        // way to the French one, the word with an s.
        std::u16string_view const ecrit = lu.lectures.empty() ? std::u16string_view() : lu.lectures.front().forme;
        if (nombre == eNombre::Pluriel && (!r || (r->size() == ecrit.size() + 2 && r->starts_with(ecrit) && r->ends_with(u"es"))))
            if (std::optional<std::u16string> enS = PlurielEnS(lu, ecrit))
                return enS;
        return r;
    }

    static std::u16string SansCirconflexe(std::u16string_view mot)
    {
        std::u16string r(mot);
        for (char16_t &ch : r)
            ch = ch == u'î' ? u'i' : ch == u'û' ? u'u' : ch;
        return r;
    }

    // "frais" and "fraîche": a masculine stored invariable in number may
    // have its feminine in an entry of its own; the one adjective of the
    // lemma in that number and gender.
    std::optional<std::u16string> DuLemme(Lu const &adjectif, eNombre nombre, uint32_t genre) const
    {
        if (genre != t::kMasculin && genre != t::kFeminin)
            return std::nullopt;
        uint32_t const voulu = genre | (nombre == eNombre::Pluriel ? t::kPluriel : t::kSingulier);
        std::optional<std::u16string> r;
        int frequence = 0;
        bool egalite = false;
        std::vector<std::u16string_view> lemmes;
        std::vector<Lecture> formes;
        for (Lecture const &l : adjectif.lectures) {
            if (l.categorie != Categorie::Adjectif || std::find(lemmes.begin(), lemmes.end(), l.lemme) != lemmes.end())
                continue;
            lemmes.push_back(l.lemme);
            formes.clear();
            c.lexique->Formes(nbk::ChaineN(std::u16string_view(l.lemme)), voulu, formes, Categorie::Adjectif);
            // "fraîche" and the reformed "fraiche": the one met most often.
            for (Lecture const &f : formes) {
                if (f.region != lexique::Region::Partout || (f.traits & t::kEpicene) != 0 || (r && *r == f.forme))
                    continue;
                if (!r || f.classeFrequence > frequence) {
                    r = f.forme;
                    frequence = f.classeFrequence;
                    egalite = false;
                } else if (f.classeFrequence == frequence) {
                    // Met as seldom, the traditional spelling keeps its
                    // circumflex; the reform allows both.
                    if (SansCirconflexe(f.forme) == *r && f.forme != *r) {
                        r = f.forme;
                        egalite = false;
                    } else if (SansCirconflexe(*r) != f.forme)
                        egalite = true;
                }
            }
        }
        return egalite ? std::nullopt : r;
    }

    // The word as typed with an s, when it is a plural of one of its entries.
    std::optional<std::u16string> PlurielEnS(Lu const &lu, std::u16string_view ecrit) const
    {
        if (lu.lectures.empty() || !lu.nominal(Categorie::Nom) || !lu.de(Categorie::Adjectif).lectures.empty())
            return std::nullopt;
        std::u16string voulu(ecrit);
        voulu += u's';
        std::vector<Lecture> formes;
        for (Lecture const &l : lu.lectures) {
            formes.clear();
            c.lexique->FormesEntree(l.noEntree, t::kPluriel, formes);
            for (Lecture const &f : formes)
                if (f.categorie == l.categorie && f.forme == voulu && f.region == lexique::Region::Partout)
                    return voulu;
        }
        return std::nullopt;
    }

    // Of the word's forms in that number and gender, the one the corpora
    // meet most often, when no other is met as often.
    std::optional<std::u16string> PlusFrequente(Lu const &lu, eNombre nombre, uint32_t genre) const
    {
        uint32_t const voulu = nombre == eNombre::Pluriel ? t::kPluriel : t::kSingulier;
        std::optional<std::u16string> r;
        // Frequency first, then the share of letters with the word as typed.
        std::pair<int, std::size_t> meilleure{0, 0};
        bool egalite = false;
        std::u16string_view const ecrit = lu.lectures.empty() ? std::u16string_view() : std::u16string_view(lu.lectures.front().forme);
        std::vector<Lecture> formes;
        for (Lecture const &l : lu.lectures) {
            formes.clear();
            c.lexique->FormesEntree(l.noEntree, voulu, formes);
            for (Lecture const &f : formes) {
                uint32_t g = f.traits & (t::kMasculin | t::kFeminin);
                if ((f.traits & t::kEpicene) != 0 || g == 0)
                    g = t::kMasculin | t::kFeminin;
                if (f.categorie != l.categorie || (f.traits & t::kAvantJe) != 0 || f.region != lexique::Region::Partout ||
                    (genre != 0 && (g & genre) == 0) || (r && *r == f.forme))
                    continue;
                std::size_t commun = 0;
                while (commun < ecrit.size() && commun < f.forme.size() && ecrit[commun] == f.forme[commun])
                    ++commun;
                std::pair<int, std::size_t> const rang{f.classeFrequence, commun};
                if (rang > meilleure) {
                    meilleure = rang;
                    r = f.forme;
                    egalite = false;
                } else if (rang == meilleure) {
                    egalite = true;
                }
            }
        }
        return egalite ? std::nullopt : r;
    }

    std::optional<std::u16string> InflechisSelon(Lu const &lu, eNombre nombre, uint32_t genre, bool courantes) const
    {
        uint32_t const voulu = nombre == eNombre::Pluriel ? t::kPluriel : t::kSingulier;
        std::optional<std::u16string> r;
        std::vector<Lecture> formes;
        uint32_t const lesDeux = t::kMasculin | t::kFeminin;
        for (Lecture const &l : lu.lectures) {
            // Either gender will do: each reading keeps its own, so that a
            // noun and an adjective of one spelling ("musée", masculine noun
            // and feminine of "musé") give one plural, not two.
            uint32_t genreLecture = genre;
            if (genre == lesDeux && (l.traits & t::kEpicene) == 0 && (l.traits & lesDeux) != 0 &&
                (l.traits & lesDeux) != lesDeux)
                genreLecture = l.traits & lesDeux;
            formes.clear();
            c.lexique->FormesEntree(l.noEntree, voulu, formes);
            // "sérieux", "frais" are stored invariable in number: a form of
            // both numbers is the one of each.
            c.lexique->FormesEntree(l.noEntree, t::kInvariable, formes);
            for (Lecture const &f : formes) {
                if (f.categorie != l.categorie || (f.traits & t::kAvantJe) != 0)
                    continue;
                if ((f.traits & t::kInvariable) != 0 && (f.traits & (t::kSingulier | t::kPluriel)) != 0)
                    continue;
                uint32_t g = f.traits & (t::kMasculin | t::kFeminin);
                if ((f.traits & t::kEpicene) != 0 || g == 0)
                    g = t::kMasculin | t::kFeminin;
                if (genreLecture != 0 && (g & genreLecture) == 0)
                    continue;
                // A variant spelling of another region is not the proposal.
                if (f.region != lexique::Region::Partout || (courantes && f.classeFrequence == 0))
                    continue;
                if (r && *r != f.forme)
                    return std::nullopt;
                r = f.forme;
            }
        }
        return r;
    }

    void Signale(analyseur::MotSegment const &mot, std::u16string forme, std::u16string_view explication)
    {
        if (code.Present())
            return;
        sortie.push_back(DetectionSurMot(eGenreRegle::Grammaire, kCodeAccordNombreGN, mot, std::move(forme), explication));
    }

    ContexteRegles const &c;
    std::vector<Detection> &sortie;
    IndiceCode code;
    // Made the first time a determiner that is also a pronoun needs it.
    std::optional<ChoixLectures> choix;
};

} // namespace

namespace {

// "les axes principals": after a plural determiner and its plural noun, an
// unknown word in "-als" whose "-aux" is a masculine plural adjective of the
// lexicon is that adjective; the analyser gives it the word in place of the
// spelling error when the spelling check found it near too.
void PlurielsEnAux(ContexteRegles const &c, std::vector<Detection> &detections)
{
    if (c.lexique == nullptr)
        return;
    std::vector<Lecture> lectures;
    for (std::size_t i = 2; i < c.mots.size(); ++i) {
        analyseur::MotSegment const &m = c.mots[i];
        if (i >= c.inconnus.size() || !c.inconnus[i] || m.apostropheFinale || m.texte.size() < 6 ||
            !m.texte.ends_with(u"als") ||
            !std::all_of(m.texte.begin(), m.texte.end(), [](char16_t ch) { return UniCaractere::EstMinuscule(ch); }))
            continue;
        analyseur::MotSegment const &det = c.mots[i - 2], &nom = c.mots[i - 1];
        if (c.inconnus[i - 1] || c.inconnus[i - 2] || det.apostropheFinale || nom.apostropheFinale || det.pointFinal ||
            nom.pointFinal || !SeSuivent(c.phrase, det, nom) || !SeSuivent(c.phrase, nom, m) ||
            NombreDeterminant(Minuscules(det.texte)) != eNombre::Pluriel)
            continue;
        std::vector<Lecture> tampon;
        std::vector<Lecture> const &duNom = LecturesDe(c, i - 1, tampon);
        // Right after its determiner, a noun that is also a verb ("axes")
        // is the noun.
        if (std::none_of(duNom.begin(), duNom.end(), [](Lecture const &l) {
                return l.categorie == Categorie::Nom && (l.traits & t::kPluriel) != 0;
            }) ||
            std::any_of(duNom.begin(), duNom.end(), [](Lecture const &l) {
                return l.categorie != Categorie::Nom && l.categorie != Categorie::Verbe;
            }))
            continue;
        std::u16string forme = m.texte.substr(0, m.texte.size() - 3);
        forme += u"aux";
        lectures.clear();
        c.lexique->Lectures(nbk::ChaineN(std::u16string_view(forme)), lectures);
        if (std::none_of(lectures.begin(), lectures.end(), [](Lecture const &l) {
                return l.categorie == Categorie::Adjectif && (l.traits & t::kPluriel) != 0;
            }))
            continue;
        detections.push_back(DetectionSurMot(eGenreRegle::Grammaire, kCodeAccordNombreGN, m, std::move(forme),
                                             u"Le pluriel des adjectifs en « -al » est en « -aux »."));
    }
}

} // namespace

void DetecteAccordGroupeNom(ContexteRegles const &contexte, std::vector<Detection> &detections)
{
    std::size_t const avant = detections.size();
    AccordGroupeNom(contexte, detections).Detecte();
    PlurielsEnAux(contexte, detections);
    // "leur" for "leurs", "quel" for "quelle": the determiner written as its
    // homophone, which its guide article and the user's choice of families
    // file among the homophones.
    static constexpr std::u16string_view kHomophonesDeterminants[] = {u"leur", u"leurs", u"quel",
                                                                      u"quelle", u"quels", u"quelles"};
    for (std::size_t k = avant; k < detections.size(); ++k)
        if (EstDansTable(kHomophonesDeterminants, Minuscules(detections[k].mot)))
            detections[k].code = kCodeHomophone;
}

void DetecteGrammaire(ContexteRegles const &contexte, std::vector<Detection> &detections)
{
    // The families read the elided words apart ("n'est" as "n'" and "est").
    MotsGrammaire const coupes(contexte);
    // Each word read once for all the families.
    LecturesSegment lectures(coupes.Mots());
    ContexteRegles c = coupes.Contexte();
    c.lecturesMots = &lectures;
    std::vector<Detection> trouvees;
    if (c.reglages.accordGroupeNom) {
        DetecteAccordGroupeNom(c, trouvees);
        DetecteInvariables(c, trouvees);
    }
    if (c.reglages.accordSujetVerbe)
        DetecteAccordSujetVerbe(c, trouvees);
    if (c.reglages.participes)
        DetecteParticipes(c, trouvees);
    DetecteElisionsOubliees(c, trouvees);
    std::size_t const avantHomophones = trouvees.size();
    if (c.reglages.homophones) {
        DetecteHomophones(c, trouvees);
        DetecteHomophonesParContexte(c, trouvees);
    }
    // A homophone changes what its word is ("leurs donne" is "leur donne"):
    // what the other families read of the word after it no longer holds.
    std::vector<int32_t> apresHomophones;
    for (std::size_t k = avantHomophones; k < trouvees.size(); ++k)
        for (analyseur::MotSegment const &m : coupes.Mots())
            if (m.jetonDebut >= trouvees[k].jetonFin) {
                apresHomophones.push_back(m.jetonDebut);
                break;
            }
    for (std::size_t k = 0; k < trouvees.size(); ++k) {
        Detection &d = trouvees[k];
        if (k < avantHomophones &&
            std::find(apresHomophones.begin(), apresHomophones.end(), d.jetonDebut) != apresHomophones.end())
            continue;
        if (coupes.Etend(d))
            detections.push_back(std::move(d));
    }
}

} // namespace regles::fr
