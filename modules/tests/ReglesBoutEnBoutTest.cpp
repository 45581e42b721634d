// The rules beyond spelling end to end: blanks around punctuation, typographic
// conventions, repeated words and capitals, through the staged modules, the
// engine's loader and a corrector controller, as a host sees them. Each fault
// is reported once, with a correction that the engine turns into the right
// sentence; correct text (typographically right French with its thin and
// non-breaking spaces, quotations, dialogues, numbers, times, addresses, code,
// English quoted in French) reports nothing; and the text with every proposed
// correction made reports nothing either.

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "libcorekit/settings/Reglage.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/catalogue/ReglagesMonolingues.h"
#include "modules/evaluation/EvaluationCorrecteur.h"
#include "modules/evaluation/JeuEvaluation.h"
#include "modules/tests/MoteurBoutEnBout.h"

namespace {

using boutenbout::BoutEnBout;
using evaluation::PhraseAnalysee;
using evaluation::Resume;

// The module's rule codes, as the errors report them.
enum : int {
    kEspaceManquant = 10,
    kEspaceEnTrop = 11,
    kEspacesMultiples = 12,
    kTypeEspace = 13,
    kApostrophe = 20,
    kGuillemets = 21,
    kLigature = 22,
    kPointsSuspension = 23,
    kMajusculeAccentuee = 24,
    kMotRepete = 30,
    kMajusculeDebut = 40,
    kPronomI = 41,
    kFormeVerbale = 72,
    kConfusion = 81,
};

// A sentence with faults of one rule: how many errors of that code it reports,
// and the sentence once every proposed correction is made.
struct CasFaute {
    char const *nom;
    char const *phrase;
    int code;
    std::size_t nombre;
    char const *corrigee;
};

// The engine keeps a sentence's trailing blanks with it.
std::string SansBlancsFinals(std::string texte)
{
    while (!texte.empty() && texte.back() == ' ')
        texte.pop_back();
    return texte;
}

// Every error the sentence reports is of the case's code, as many as expected,
// with an explanation, no word is unknown, and the corrections
// make the expected sentence, both as a host makes them one by one and as the
// result gives its corrected text.
void VerifieCas(CasFaute const &c, std::vector<PhraseAnalysee> const &r)
{
    std::string corrige;
    std::string texteCorrige;
    std::size_t nombre = 0;
    for (PhraseAnalysee const &p : r) {
        EXPECT_TRUE(p.detections.empty()) << p.texte << " :" << Resume(p.detections);
        for (evaluation::DetectionRegle const &d : p.regles) {
            EXPECT_EQ(d.code, c.code) << p.texte << " :" << Resume(p.regles);
            // What the pane shows beside the proposal: why.
            EXPECT_FALSE(d.explication.empty()) << c.nom;
            ++nombre;
        }
        corrige += p.corrige;
        texteCorrige += p.texteCorrige;
    }
    EXPECT_EQ(nombre, c.nombre) << c.phrase;
    EXPECT_EQ(SansBlancsFinals(corrige), c.corrigee);
    EXPECT_EQ(SansBlancsFinals(texteCorrige), c.corrigee) << "the result's corrected text";
}

class FautesRegles : public BoutEnBout, public ::testing::WithParamInterface<CasFaute> {};

TEST_P(FautesRegles, SignaleesEtCorrigees)
{
    VerifieCas(GetParam(), Analyse({GetParam().phrase}));
}

// ---- Blanks ----

// The thin space a correction writes is U+202F, which does not break, whatever
// thin space the settings display (their default is U+2009); the rules accept
// either as typed.

CasFaute const kEspaces[] = {
    {"point_virgule_colle_fr", "Le concert commence à vingt heures; venez tôt pour avoir une bonne place.",
     kEspaceManquant, 1, "Le concert commence à vingt heures\u202F; venez tôt pour avoir une bonne place."},
    {"point_interrogation_colle_fr", "Pourquoi le train est-il encore en retard ce matin?", kEspaceManquant, 1,
     "Pourquoi le train est-il encore en retard ce matin\u202F?"},
    {"deux_points_colles_fr", "Il a tout prévu: les billets, l’hôtel et la voiture de location.", kEspaceManquant,
     1, "Il a tout prévu\u00A0: les billets, l’hôtel et la voiture de location."},
    {"espace_ordinaire_avant_point_virgule_fr",
     "Le musée ferme à dix-huit heures ; les visiteurs doivent sortir avant.", kTypeEspace, 1,
     "Le musée ferme à dix-huit heures\u202F; les visiteurs doivent sortir avant."},
    {"espace_ordinaire_avant_exclamation_fr", "Quelle belle surprise de vous voir ici ce soir !", kTypeEspace, 1,
     "Quelle belle surprise de vous voir ici ce soir\u202F!"},
    {"espace_avant_virgule_fr", "Nous partirons demain matin , si le temps le permet.", kEspaceEnTrop, 1,
     "Nous partirons demain matin, si le temps le permet."},
    {"espace_avant_point_fr", "Les enfants sont rentrés de l’école avec leurs amis .", kEspaceEnTrop, 1,
     "Les enfants sont rentrés de l’école avec leurs amis."},
    {"virgule_collee_au_mot_suivant_fr", "Nous partirons demain matin,si le temps le permet.", kEspaceManquant, 1,
     "Nous partirons demain matin, si le temps le permet."},
    {"espaces_doubles_fr", "Les enfants jouent  dans la cour pendant que les parents discutent.",
     kEspacesMultiples, 1, "Les enfants jouent dans la cour pendant que les parents discutent."},
    {"espace_avant_point_virgule_en", "The train is late again ; we will miss the beginning of the meeting.",
     kEspaceEnTrop, 1, "The train is late again; we will miss the beginning of the meeting."},
    {"espace_avant_interrogation_en", "Where did you leave the keys of the car yesterday ?", kEspaceEnTrop, 1,
     "Where did you leave the keys of the car yesterday?"},
    {"virgule_collee_en", "We bought apples,pears and plums at the market this morning.", kEspaceManquant, 1,
     "We bought apples, pears and plums at the market this morning."},
    {"espaces_doubles_en", "The weather was  lovely during the whole of our trip to the coast.", kEspacesMultiples,
     1, "The weather was lovely during the whole of our trip to the coast."},
};

INSTANTIATE_TEST_SUITE_P(Espaces, FautesRegles, ::testing::ValuesIn(kEspaces),
                         [](auto const &i) { return std::string(i.param.nom); });

// ---- Conventions ----

CasFaute const kConventions[] = {
    {"apostrophes_droites_fr", "L'école d'été ouvrira jusqu'au quinze juillet, et c'est aujourd'hui qu'on s'inscrit.",
     kApostrophe, 7, "L’école d’été ouvrira jusqu’au quinze juillet, et c’est aujourd’hui qu’on s’inscrit."},
    {"points_de_suspension_fr", "Il y avait du pain, du fromage, des fruits... mais plus rien à boire.",
     kPointsSuspension, 1, "Il y avait du pain, du fromage, des fruits… mais plus rien à boire."},
    {"guillemets_droits_fr", "Le panneau indiquait \"Sortie de secours\" en grandes lettres rouges.", kGuillemets, 2,
     "Le panneau indiquait «\u00A0Sortie de secours\u00A0» en grandes lettres rouges."},
    {"ligature_coeur_fr", "Le coeur de la vieille ville bat autour de la place du marché.", kLigature, 1,
     "Le cœur de la vieille ville bat autour de la place du marché."},
    {"ligature_oeuvre_fr", "Cette oeuvre de jeunesse est exposée au musée jusqu’en mars.", kLigature, 1,
     "Cette œuvre de jeunesse est exposée au musée jusqu’en mars."},
    {"majuscule_sans_accent_fr", "Etat des lieux\u00A0: la cuisine est propre, mais la salle de bains est à repeindre.",
     kMajusculeAccentuee, 1, "État des lieux\u00A0: la cuisine est propre, mais la salle de bains est à repeindre."},
};

INSTANTIATE_TEST_SUITE_P(Conventions, FautesRegles, ::testing::ValuesIn(kConventions),
                         [](auto const &i) { return std::string(i.param.nom); });

// English accepts straight quotes and apostrophes unless the user asks for the
// typographic forms: then each is reported with a correction made in one step.
CasFaute const kConventionsTypographiquesEn[] = {
    {"apostrophes_droites_en", "Don't worry, it's the children's book and they'll read it before they're asleep.",
     kApostrophe, 5, "Don’t worry, it’s the children’s book and they’ll read it before they’re asleep."},
    {"guillemets_droits_en", "He told me: \"I will come back tomorrow morning with all the documents.\"", kGuillemets,
     2, "He told me: “I will come back tomorrow morning with all the documents.”"},
    {"apostrophes_oclock_en", "We left at nine o'clock, and it's late now.", kApostrophe, 2,
     "We left at nine o’clock, and it’s late now."},
};

// The English module's setting of typographic quotes, on for the test's life.
class GuillemetsTypographiquesEn {
public:
    GuillemetsTypographiquesEn() : reglage(Reglage()) { reglage->MetsValeur(true); }
    ~GuillemetsTypographiquesEn() { reglage->MetsValeur(false); }
    GuillemetsTypographiquesEn(GuillemetsTypographiquesEn const &) = delete;
    GuillemetsTypographiquesEn &operator=(GuillemetsTypographiquesEn const &) = delete;

    static ::Reglage *Reglage()
    {
        ReglagesMonolingues *en = boutenbout::Moteur::contexte->DonneReglagesLing().DonneReglagesMonolingues(eLangue::Anglais);
        return en != nullptr ? en->ReglagePourCle(UniChaine(u"reglages/en/typo/guillemetsTypographiques")) : nullptr;
    }

private:
    ::Reglage *reglage;
};

class FautesReglesTypographiques : public FautesRegles {};

TEST_P(FautesReglesTypographiques, SignaleesEtCorrigees)
{
    ASSERT_NE(GuillemetsTypographiquesEn::Reglage(), nullptr);
    GuillemetsTypographiquesEn const actif;
    CasFaute const &c = GetParam();
    VerifieCas(c, Analyse({c.phrase}));
}

INSTANTIATE_TEST_SUITE_P(Conventions, FautesReglesTypographiques, ::testing::ValuesIn(kConventionsTypographiquesEn),
                         [](auto const &i) { return std::string(i.param.nom); });

// The text with the typographic forms made reports nothing, the setting on.
TEST_F(BoutEnBout, GuillemetsTypographiquesCorrigesNeSignalentPlusRien)
{
    GuillemetsTypographiquesEn const actif;
    std::vector<std::string> zones;
    for (CasFaute const &c : kConventionsTypographiquesEn)
        zones.push_back(c.phrase);
    std::vector<std::string> corriges(zones.size());
    for (PhraseAnalysee const &p : Analyse(zones)) {
        EXPECT_FALSE(p.regles.empty()) << p.texte;
        corriges[static_cast<std::size_t>(p.zone)] += p.corrige;
    }
    for (PhraseAnalysee const &p : Analyse(corriges))
        EXPECT_TRUE(p.regles.empty()) << p.texte << " :" << Resume(p.regles);
}

// ---- Repeated words ----

CasFaute const kRepetitions[] = {
    {"article_fr", "Le chat dort sur le le canapé depuis le début de la matinée.", kMotRepete, 1,
     "Le chat dort sur le canapé depuis le début de la matinée."},
    {"preposition_fr", "Nous avons marché jusqu’au phare pour pour voir le coucher du soleil.", kMotRepete, 1,
     "Nous avons marché jusqu’au phare pour voir le coucher du soleil."},
    {"article_en", "She left the keys on the the kitchen table before going out.", kMotRepete, 1,
     "She left the keys on the kitchen table before going out."},
    {"verbe_en", "The meeting was was cancelled because of the storm last night.", kMotRepete, 1,
     "The meeting was cancelled because of the storm last night."},
    {"is_is_en", "The kitchen floor is is still wet after the rain.", kMotRepete, 1,
     "The kitchen floor is still wet after the rain."},
};

INSTANTIATE_TEST_SUITE_P(Repetitions, FautesRegles, ::testing::ValuesIn(kRepetitions),
                         [](auto const &i) { return std::string(i.param.nom); });

// ---- English grammar: the verb's form after an auxiliary, confused words ----

// A proposal's apostrophe follows the user's settings: straight by default.
CasFaute const kGrammaireEn[] = {
    {"could_of_en", "We could of taken the early train to the coast.", kFormeVerbale, 1,
     "We could have taken the early train to the coast."},
    {"did_went_en", "They did went to the market before lunch.", kFormeVerbale, 1,
     "They did go to the market before lunch."},
    {"to_went_en", "She wants to went home before the storm.", kFormeVerbale, 1,
     "She wants to go home before the storm."},
    {"its_a_en", "I think its a good time to leave.", kConfusion, 1, "I think it's a good time to leave."},
    {"their_is_en", "Their is a letter for you on the table.", kConfusion, 1,
     "There is a letter for you on the table."},
    {"more_then_en", "The trip took more then we expected.", kConfusion, 1, "The trip took more than we expected."},
    {"you_re_keys_en", "You're keys are on the shelf by the door.", kConfusion, 1,
     "Your keys are on the shelf by the door."},
};

INSTANTIATE_TEST_SUITE_P(GrammaireEn, FautesRegles, ::testing::ValuesIn(kGrammaireEn),
                         [](auto const &i) { return std::string(i.param.nom); });

// ---- Capitals ----

CasFaute const kMajuscules[] = {
    {"debut_de_texte_fr", "le train est arrivé en retard ce matin à cause de la neige.", kMajusculeDebut, 1,
     "Le train est arrivé en retard ce matin à cause de la neige."},
    {"apres_un_point_fr", "Il pleut depuis ce matin sur toute la région. les enfants restent à la maison.",
     kMajusculeDebut, 1, "Il pleut depuis ce matin sur toute la région. Les enfants restent à la maison."},
    {"debut_de_texte_en", "the weather was lovely during the whole of our holiday by the sea.", kMajusculeDebut, 1,
     "The weather was lovely during the whole of our holiday by the sea."},
    {"pronom_i_en", "Yesterday i went to the market with my sister and her children.", kPronomI, 1,
     "Yesterday I went to the market with my sister and her children."},
    {"phrase_avec_citation_fr", "il m’a répondu\u00A0: «\u00A0Je passerai demain après le travail.\u00A0»",
     kMajusculeDebut, 1, "Il m’a répondu\u00A0: «\u00A0Je passerai demain après le travail.\u00A0»"},
    {"phrase_avec_virgule_en", "the dog slept on the sofa, and nobody wanted to wake it up.", kMajusculeDebut, 1,
     "The dog slept on the sofa, and nobody wanted to wake it up."},
    {"apres_exclamation_fr", "Quelle chance\u202F! il est venu nous voir ce matin.", kMajusculeDebut, 1,
     "Quelle chance\u202F! Il est venu nous voir ce matin."},
    // A path in prose does not make the sentence a command line.
    {"phrase_avec_chemin_fr", "le programme lit sa configuration dans /etc/quorvel/reglages.conf au démarrage.",
     kMajusculeDebut, 1, "Le programme lit sa configuration dans /etc/quorvel/reglages.conf au démarrage."},
    {"phrase_avec_chemin_en", "the system keeps its messages in /var/log/messages for a week.", kMajusculeDebut, 1,
     "The system keeps its messages in /var/log/messages for a week."},
};

INSTANTIATE_TEST_SUITE_P(Majuscules, FautesRegles, ::testing::ValuesIn(kMajuscules),
                         [](auto const &i) { return std::string(i.param.nom); });

// ---- Correct text ----

struct CasCorrect {
    char const *nom;
    char const *texte;
    // The spelling check is silent too (not yet on command names and paths).
    bool orthographe = true;
};

// Text on which no rule may report: each line shows what a rule could take for
// a fault and must not.
CasCorrect const kCorrects[] = {
    // Blanks.
    {"espaces_fines_et_insecables_fr",
     "Que faire\u202F? Rien\u202F; attendre. Il a dit\u00A0: partons\u202F! Puis il s’est tu."},
    {"espaces_insecables_partout_fr", "Que faire\u00A0? Rien\u00A0; attendre, puis partir\u00A0!"},
    {"guillemets_et_citation_fr", "Elle m’a dit\u00A0: «\u00A0Je reviendrai demain matin avec les documents.\u00A0»"},
    {"citation_anglaise_fr", "Le professeur a cité Shakespeare\u00A0: «\u00A0To be or not to be\u00A0», puis il s’est assis."},
    {"incises_fr", "Viens vite\u202F! s’écria-t-elle. Oh\u202F! que c’est beau\u202F! soupira Paul."},
    {"dialogue_fr", "— Tu viens avec nous\u202F? demanda Paul.\n— Non, je préfère rester ici\u202F; il fait trop froid."},
    {"nombres_et_heures_fr",
     "Le rapport compte 1\u202F250 pages, coûte 49,90\u00A0€ et sera présenté à 14\u00A0h\u00A030 ou à 16:45."},
    {"adresses_fr", "Consultez https://www.debian.org/doc/ ou écrivez à marie.dupont@example.fr avant lundi."},
    {"code_fr", "Tapez apt-get update puis lancez make install dans le dossier /usr/local/src du projet.", false},
    {"version_et_abreviation_fr", "La version 2.1.4 corrige plusieurs erreurs, etc. Le chapitre 3 explique le reste."},
    {"virgule_decimale_fr", "La température moyenne a atteint 21,5 degrés au mois de juin."},
    {"ponctuation_anglaise_en", "The train leaves at nine; passengers should board now! Why wait? Here: take it."},
    {"citations_en", "He told me: “I will come back tomorrow morning with the documents.”"},
    {"nombres_heures_en", "The report runs to 1,250 pages, costs $49.90 and will be presented at 2:30 p.m."},
    // Conventions.
    {"ligatures_et_majuscules_accentuees_fr", "Ma sœur a lu l’œuvre complète. État, Église et Île sont des mots."},
    {"mots_sans_ligature_fr", "Le coefficient de cette coopération a été calculé par un poète de Noël."},
    {"apostrophe_typographique_en", "It’s the children’s book, and they’ll read it before they’re asleep."},
    // English as most of it is typed: straight quotes and apostrophes are
    // accepted by default, and so are the two kinds mixed.
    {"apostrophes_droites_en", "Don't worry, it's the children's book and they'll read it before they're asleep."},
    {"guillemets_droits_en", "He told me: \"I've left at nine o'clock, and I'll be back.\""},
    {"guillemets_melanges_en", "“Be careful,” said the guide, \"the path's slippery after the rain.\""},
    {"citation_simple_en", "The sign read 'Keep out' in large red letters, and we didn't go in."},
    // Repeated words: the doublings the languages allow.
    {"nous_nous_fr", "Nous nous sommes promenés au bord du lac toute la journée."},
    {"vous_vous_fr", "Vous vous trompez de chemin, la gare est de l’autre côté de la place."},
    {"had_had_en", "He had had enough of the noise by the end of the long evening."},
    {"that_that_en", "She said that that answer was wrong before the teacher could explain."},
    // Capitals.
    {"abreviation_fr", "Nous avons rencontré M. Dupont et Mme Martin devant la mairie hier soir."},
    {"apres_deux_points_fr", "Voici ce qu’il faut retenir\u00A0: le train part à huit heures précises."},
    {"liste_fr", "Il faut acheter\u00A0:\n- du pain\u00A0;\n- du lait\u00A0;\n- des œufs."},
    {"pronom_i_en", "Yesterday I went to the market, and then I cooked dinner for my sister."},
    {"abreviation_en", "We met Mr. Smith and Dr. Brown in front of the town hall yesterday evening."},
    // Found on Debian's documentation: a command name opening a sentence, a
    // command's option.
    {"commande_en_debut_de_phrase_en",
     "apt-get provides a simple way to retrieve and install packages from several sources.", false},
    {"option_i_en", "The inode number is what the “-i” option of ls reveals for each file.", false},
    // A program's message and a drive name quoted as they stand (Debian's French
    // FAQ and reference manual).
    {"message_cite_fr",
     "Pourquoi est-ce que j’obtiens le message «\u00A0ld: cannot find -lfoo\u00A0» quand je compile un programme\u202F?",
     false},
    {"lecteur_cite_fr", "Il n’y a, sur aucun système UNIX, de concept de lecteur tel que «\u00A0A:\u00A0».", false},
    // Paths of this system are names, not words to spell.
    {"chemins_fr", "Le système garde ses journaux dans /var/log/syslog et vos notes dans ~/.local/share/quorvel."},
    {"chemins_en", "The messages are kept in /var/log/syslog and ~/.xsession-errors for a week."},
};

class TexteCorrect : public BoutEnBout, public ::testing::WithParamInterface<CasCorrect> {};

TEST_P(TexteCorrect, NeSignaleRien)
{
    for (PhraseAnalysee const &p : Analyse({GetParam().texte})) {
        if (GetParam().orthographe) {
            EXPECT_TRUE(p.detections.empty()) << p.texte << " :" << Resume(p.detections);
        }
        EXPECT_TRUE(p.regles.empty()) << p.texte << " :" << Resume(p.regles);
    }
}

INSTANTIATE_TEST_SUITE_P(Cas, TexteCorrect, ::testing::ValuesIn(kCorrects),
                         [](auto const &i) { return std::string(i.param.nom); });

// A false alarm found on real text (Debian's French FAQ, debian-faq-fr): a
// French command name that opens a sentence in lower case, and is also a French
// word. Kept here, disabled, until the capitals rule can tell them apart.
CasCorrect const kCorrectsEnSouffrance[] = {
    {"commande_en_debut_de_phrase_fr",
     "aptitude fournit les mêmes fonctionnalités que apt-get, avec de nombreuses fonctions de plus.", false},
};

class TexteCorrectEnSouffrance : public TexteCorrect {};

TEST_P(TexteCorrectEnSouffrance, DISABLED_NeSignaleRien)
{
    for (PhraseAnalysee const &p : Analyse({GetParam().texte}))
        EXPECT_TRUE(p.regles.empty()) << p.texte << " :" << Resume(p.regles);
}

INSTANTIATE_TEST_SUITE_P(Cas, TexteCorrectEnSouffrance, ::testing::ValuesIn(kCorrectsEnSouffrance),
                         [](auto const &i) { return std::string(i.param.nom); });

// ---- Corrections made ----

// The faults of every table in two paragraphs (French, English), and the same
// paragraphs with every correction the engine proposes made: the second
// analysis reports nothing at all.
TEST_F(BoutEnBout, TexteCorrigeNeSignalePlusRien)
{
    std::string fr, en;
    for (auto const &table : {std::vector<CasFaute>(std::begin(kEspaces), std::end(kEspaces)),
                              std::vector<CasFaute>(std::begin(kConventions), std::end(kConventions)),
                              std::vector<CasFaute>(std::begin(kRepetitions), std::end(kRepetitions)),
                              std::vector<CasFaute>(std::begin(kMajuscules), std::end(kMajuscules))})
        for (CasFaute const &c : table) {
            std::string const nom = c.nom;
            (nom.substr(nom.size() - 3) == "_fr" ? fr : en) += std::string(c.phrase) + " ";
        }
    auto const premiere = Analyse({fr, en});
    std::size_t signalees = 0;
    std::vector<std::string> corriges(2);
    for (PhraseAnalysee const &p : premiere) {
        signalees += p.regles.size();
        ASSERT_GE(p.zone, 0);
        ASSERT_LT(p.zone, 2);
        corriges[static_cast<std::size_t>(p.zone)] += p.corrige;
    }
    EXPECT_GE(signalees, std::size(kEspaces) + std::size(kConventions) + std::size(kRepetitions) +
                             std::size(kMajuscules));
    for (PhraseAnalysee const &p : Analyse(corriges)) {
        EXPECT_TRUE(p.detections.empty()) << p.texte << " :" << Resume(p.detections);
        EXPECT_TRUE(p.regles.empty()) << p.texte << " :" << Resume(p.regles);
    }
}

// The held-out sentences of the rules as typed, faulty or not, one zone each:
// the corrected text the result gives is the sentence with every correction
// made as a host makes them, blanks included; and the sentence with every
// error's change made (an error without a correction of its own, as English
// conventions, is made by its proposal) reports nothing once analysed again.
// Only the corrections are checked here, never what is caught, so the set
// stays unseen by the rules it measures.
TEST_F(BoutEnBout, JeuReglesCorrigeNeSignalePlusRien)
{
    for (char const *langue : {"fr", "en"}) {
        SCOPED_TRACE(langue);
        std::vector<evaluation::CasRegle> const cas = evaluation::LisCasRegles(evaluation::LisFichierEvaluation(
            boutenbout::Source(std::string("modules/evaluation/regles_") + langue + ".tsv")));
        ASSERT_FALSE(cas.empty());
        std::vector<std::string> zones;
        for (evaluation::CasRegle const &c : cas)
            zones.push_back(c.fautive);
        std::vector<std::string> corriges(zones.size());
        std::size_t signalees = 0;
        std::size_t comparees = 0;
        for (PhraseAnalysee const &p : Analyse(zones)) {
            ASSERT_GE(p.zone, 0);
            ASSERT_LT(static_cast<std::size_t>(p.zone), zones.size());
            signalees += p.regles.size();
            // A host also replaces an unknown word by its proposal; the
            // corrected text makes the corrections only.
            if (p.detections.empty() && p.toutesAvecCorrection) {
                EXPECT_EQ(p.texteCorrige, p.corrige) << p.texte << " :" << Resume(p.regles);
                ++comparees;
            }
            corriges[static_cast<std::size_t>(p.zone)] += p.corrige;
        }
        EXPECT_GT(signalees, 0u);
        EXPECT_GT(comparees, zones.size() / 2);
        for (PhraseAnalysee const &p : Analyse(corriges))
            EXPECT_TRUE(p.regles.empty()) << p.texte << " :" << Resume(p.regles);
    }
}

// ---- Any text ----

// Text made of what the rules look at, in odd places and amounts: every
// sentence is analysed to the end, each error lies within its sentence, and
// the text with the corrections made is analysed to the end too.
TEST_F(BoutEnBout, TexteQuelconqueAnalyseJusquAuBout)
{
    // One sentence of about 28,000 characters and 5,000 pieces without a full
    // stop: the language of every piece is identified.
    std::string longue;
    for (int i = 0; i < 5000; ++i)
        longue += i % 7 == 0 ? "le le ;  " : "mot, ";
    std::vector<std::string> const zones = {
        "",
        " ",
        "; ; ; ! ! ? ?",
        "« » « » “ ” \" \" ' ' ’ ’",
        "... .. .... … …… , , , . . .",
        "\u00A0\u00A0\u202F\u2009\t\t\u00A0; :\u00A0!",
        "le\x01le\x02 ;\x03le le\x7F. i i i. the the the the.",
        "https://example.org/a;b?c=d!e « http://x.y » toto@example.org;titi@example.org ! 12:30 ; 1\u202F000\u00A0€ ?",
        "\xC3\x89tat oe ae OE AE Oeuvre Coeur ETAT etat e\xCC\x81tat",
        longue,
    };
    auto const premiere = Analyse(zones);
    std::vector<std::string> corriges(zones.size());
    for (PhraseAnalysee const &p : premiere) {
        int32_t const longueur = evaluation::LongueurUTF16(p.texte);
        for (evaluation::DetectionRegle const &d : p.regles) {
            EXPECT_LE(0, d.debut) << p.texte;
            EXPECT_LE(d.debut, d.fin) << p.texte;
            EXPECT_LE(d.fin, longueur) << p.texte;
            EXPECT_FALSE(d.famille.empty()) << d.code;
        }
        ASSERT_GE(p.zone, 0);
        ASSERT_LT(static_cast<std::size_t>(p.zone), zones.size());
        corriges[static_cast<std::size_t>(p.zone)] += p.corrige;
    }
    Analyse(corriges);
}

// English straight quotes and apostrophes by the thousand, with unknown words
// among them, the typographic forms asked for. In sentences just short of the
// number of tokens the engine analyses in one piece, and in a sentence far
// longer, which it checks in pieces, every mark is reported, each error lies
// within its sentence, each unknown word's proposals come once each, and the
// text with the corrections made is analysed to the end and keeps none of the
// faults corrected.
TEST_F(BoutEnBout, GuillemetsDroitsEnQuantiteAnalysesJusquAuBout)
{
    GuillemetsTypographiquesEn const actif;
    // The engine analyses no piece of this many tokens or more.
    constexpr int32_t kJetonsSansCorrection = 2048;
    // Each piece holds four marks to make typographic: two apostrophes and
    // two quotation marks. A sentence starts with a word the lexicon lacks
    // (looking for its near words is what takes the time).
    auto const morceau = [](int i) {
        return i == 0       ? "it's \"zqxwv\" o'clock, "
               : i % 5 == 0 ? "it's \"noon\" o'clock, "
                            : "the dog's \"bone\" isn't here, ";
    };
    constexpr int kMorceauxParPhrase = 95;
    std::string phrases;
    std::size_t morceaux = 0;
    while (phrases.size() < 12000) {
        std::string phrase;
        for (int i = 0; i < kMorceauxParPhrase; ++i)
            phrase += morceau(i);
        phrase[0] = 'I';
        phrase.resize(phrase.size() - 2);
        phrases += phrase + ". ";
        morceaux += kMorceauxParPhrase;
    }
    std::string tropLongue;
    std::size_t morceauxLongue = 0;
    for (int i = 0; tropLongue.size() < 24000; ++i, ++morceauxLongue)
        tropLongue += morceau(i);
    std::vector<std::string> const zones = {
        phrases,
        tropLongue,
        "'' \"\" ' \" '\"' \"'\"",
        "\"zqxw'zqxw\" 'zqq' zzq'z \"Brenmar's\" snargleflap's.",
        "1'2 \"3\" 4'' ' ' \" \" ..",
    };
    auto const premiere = Analyse(zones);
    std::vector<std::string> corriges(zones.size());
    std::vector<std::size_t> conventions(zones.size(), 0);
    for (PhraseAnalysee const &p : premiere) {
        ASSERT_GE(p.zone, 0);
        ASSERT_LT(static_cast<std::size_t>(p.zone), zones.size());
        auto const zone = static_cast<std::size_t>(p.zone);
        int32_t const longueur = evaluation::LongueurUTF16(p.texte);
        for (evaluation::DetectionRegle const &d : p.regles) {
            EXPECT_LE(0, d.debut) << p.texte;
            EXPECT_LE(d.debut, d.fin) << p.texte;
            EXPECT_LE(d.fin, longueur) << p.texte;
            conventions[zone] += d.code == kApostrophe || d.code == kGuillemets ? 1 : 0;
        }
        for (evaluation::Detection const &d : p.detections) {
            std::vector<std::string> tries = d.propositions;
            std::sort(tries.begin(), tries.end());
            EXPECT_EQ(std::adjacent_find(tries.begin(), tries.end()), tries.end()) << d.mot;
        }
        if (zone == 0) {
            // Long sentences, each still corrected.
            EXPECT_GT(p.nbJetons, kJetonsSansCorrection * 3 / 4);
            EXPECT_LT(p.nbJetons, kJetonsSansCorrection);
        }
        if (zone == 1) {
            EXPECT_GE(p.nbJetons, 4 * kJetonsSansCorrection);
            EXPECT_TRUE(p.analysee);
        }
        corriges[zone] += p.corrige;
    }
    EXPECT_EQ(conventions[0], 4 * morceaux);
    EXPECT_EQ(conventions[1], 4 * morceauxLongue);
    EXPECT_NE(corriges[1], tropLongue);
    std::size_t restantes = 0;
    for (PhraseAnalysee const &p : Analyse({corriges[0], corriges[1]}))
        for (evaluation::DetectionRegle const &d : p.regles)
            restantes += d.code == kApostrophe || d.code == kGuillemets ? 1 : 0;
    EXPECT_EQ(restantes, 0u);
    Analyse(corriges);
}

// A pasted text without a full stop in 5,000 words: one sentence, far past
// the tokens one analysis reads whole, checked in pieces cut at blanks. The
// faults near its end are reported with their corrections, its first word is
// still asked for its capital, and no cut between two pieces is taken for the
// end of a sentence: no capital is asked after one, no blank reported at one.
TEST_F(BoutEnBout, TexteSansPonctuationVerifieJusquAuBout)
{
    struct Cas {
        char const *nom;
        char const *ronde;  // the words said again and again, lower case first
        char const *fin;    // the end, with a word typed twice and an unknown one
        char const *inconnu;
        char const *proposition;
        char const *finCorrigee;
    } const cas[] = {
        {"fr", "le chat de la voisine mange une souris grise dans le jardin ",
         "puis le le chien mange une sourris grise dans le jardin.", "sourris", "souris",
         "puis le chien mange une souris grise dans le jardin."},
        {"en", "the cat of my neighbour eats a grey mouse in the garden ",
         "then the the dog eats a grey mouze in the garden.", "mouze", "mouse",
         "then the dog eats a grey mouse in the garden."},
    };
    constexpr std::size_t kMots = 5000;
    std::vector<std::string> zones;
    for (Cas const &c : cas) {
        std::string const ronde = c.ronde;
        std::size_t const motsRonde = static_cast<std::size_t>(std::count(ronde.begin(), ronde.end(), ' '));
        std::string const fin = c.fin;
        std::size_t const motsFin = static_cast<std::size_t>(std::count(fin.begin(), fin.end(), ' ')) + 1;
        std::string texte;
        for (std::size_t mots = 0; mots + motsRonde + motsFin <= kMots; mots += motsRonde)
            texte += ronde;
        zones.push_back(texte + fin);
    }
    auto const resultats = Analyse(zones);
    for (std::size_t i = 0; i < std::size(cas); ++i) {
        Cas const &c = cas[i];
        SCOPED_TRACE(c.nom);
        std::vector<PhraseAnalysee> phrases;
        std::copy_if(resultats.begin(), resultats.end(), std::back_inserter(phrases),
                     [i](PhraseAnalysee const &p) { return p.zone == static_cast<int32_t>(i); });
        ASSERT_EQ(phrases.size(), 1u);
        PhraseAnalysee const &p = phrases.front();
        EXPECT_TRUE(p.analysee);
        EXPECT_GE(p.nbJetons, 4 * 2048);
        int32_t const longueur = evaluation::LongueurUTF16(p.texte);
        int32_t const debutFin = longueur - evaluation::LongueurUTF16(c.fin);
        // The word typed twice, in the end; the first word, without its capital.
        std::map<int, int> parCode;
        for (evaluation::DetectionRegle const &d : p.regles) {
            ++parCode[d.code];
            if (d.code == kMotRepete)
                EXPECT_GE(d.debut, debutFin) << d.texte;
            else if (d.code == kMajusculeDebut)
                EXPECT_EQ(d.debut, 0) << d.texte;
        }
        EXPECT_EQ(parCode, (std::map<int, int>{{kMotRepete, 1}, {kMajusculeDebut, 1}})) << Resume(p.regles);
        ASSERT_EQ(p.detections.size(), 1u) << Resume(p.detections);
        EXPECT_EQ(p.detections.front().mot, c.inconnu);
        EXPECT_EQ(p.detections.front().propositions.empty() ? "" : p.detections.front().propositions.front(),
                  c.proposition);
        ASSERT_GT(p.corrige.size(), std::strlen(c.finCorrigee));
        EXPECT_EQ(p.corrige.substr(p.corrige.size() - std::strlen(c.finCorrigee)), c.finCorrigee);
        EXPECT_EQ(p.corrige.front(), std::toupper(static_cast<unsigned char>(c.ronde[0])));
    }
}

// ---- The held-out set of the rules ----

TEST(JeuEvaluationRegles, TableLueEtTableAbimeeRefusee)
{
    auto const cas = evaluation::LisCasRegles("# entête\ncorrect\tIl pleut.\tIl pleut.\r\n"
                                              "repetitions\tIl il pleut.\tIl pleut.\n");
    ASSERT_EQ(cas.size(), 2u);
    EXPECT_EQ(cas[1].famille, "repetitions");
    for (char const *abimee : {"correct\tIl pleut.\n", "espaces\tIl pleut.\tIl pleut.\n",
                               "correct\tIl pleut .\tIl pleut.\n", "inconnue\ta\tb\n", "espaces\t\tIl pleut.\n",
                               "espaces\ta\tb\tc\n"})
        EXPECT_THROW(evaluation::LisCasRegles(abimee), std::runtime_error) << abimee;
    // Every cut of a valid table either reads whole lines or is refused.
    std::string const complete = "correct\tIl pleut.\tIl pleut.\nmajuscules\til pleut.\tIl pleut.\n";
    for (std::size_t n = 0; n <= complete.size(); ++n) {
        try {
            for (auto const &c : evaluation::LisCasRegles(complete.substr(0, n)))
                EXPECT_FALSE(c.correcte.empty());
        } catch (std::runtime_error const &) {
        }
    }
    // The committed tables read whole, with cases of every family.
    for (char const *langue : {"fr", "en"}) {
        auto const t = evaluation::LisCasRegles(evaluation::LisFichierEvaluation(
            boutenbout::Source(std::string("modules/evaluation/regles_") + langue + ".tsv")));
        for (char const *famille : {"correct", "espaces", "conventions", "repetitions", "majuscules"})
            EXPECT_GE(std::count_if(t.begin(), t.end(), [&](auto const &c) { return c.famille == famille; }), 4)
                << langue << " " << famille;
    }
}

// Where a case's fault lies, and how a checker's detections are tallied.
TEST(JeuEvaluationRegles, EcartEtBilan)
{
    struct {
        char const *fautive, *correcte;
        int32_t debut, fin;
    } const ecarts[] = {
        {"Il pleut;", "Il pleut\u202F;", 8, 8},      // a blank missing
        {"Il  pleut.", "Il pleut.", 3, 4},           // a blank too many
        {"L'été.", "L’été.", 1, 2},                  // a character replaced
        {"Il a vu l'œuvre.", "Il a vu l’œuvre.", 9, 10},  // after characters of two bytes
        {"le le chat.", "le chat.", 3, 6},
    };
    for (auto const &e : ecarts) {
        auto const [debut, fin] = evaluation::EcartCas({"espaces", e.fautive, e.correcte});
        EXPECT_EQ(debut, e.debut) << e.fautive;
        EXPECT_EQ(fin, e.fin) << e.fautive;
    }
    evaluation::BilanRegles bilan;
    evaluation::CasRegle const faute{"espaces", "Il pleut;", "Il pleut\u202F;"};
    bilan.Compte(faute, {{"espaces", 8, 9}});                           // caught: on the sign
    bilan.Compte(faute, {{"conventions", 8, 9}, {"espaces", 0, 2}});   // missed, two false alarms
    bilan.Compte({"correct", "Il pleut.", "Il pleut."}, {{"majuscules", 0, 2}, {"autre", 0, 2}});
    EXPECT_EQ(bilan.phrases, 3u);
    EXPECT_EQ(bilan.familles[0].attendues, 2u);
    EXPECT_EQ(bilan.familles[0].trouvees, 1u);
    EXPECT_EQ(bilan.familles[0].fausses, 1u);
    EXPECT_EQ(bilan.familles[1].fausses, 1u);
    EXPECT_EQ(bilan.familles[3].fausses, 1u);
}

// ---- Grammar ----

// Agreement in number inside the noun phrase, through the staged French
// module: the proposal inflects the word through the lexicon.
CasFaute const kAccordsGroupeNom[] = {
    {"nom_apres_determinant_pluriel_fr", "Les chat du voisin dorment toute la journée sur le muret.", 50, 1,
     "Les chats du voisin dorment toute la journée sur le muret."},
    {"nom_apres_determinant_singulier_fr", "Elle a acheté une pommes au marché ce matin.", 50, 1,
     "Elle a acheté une pomme au marché ce matin."},
    {"adjectif_apres_nom_pluriel_fr", "Nous avons cueilli des fleurs rouge dans le jardin.", 50, 1,
     "Nous avons cueilli des fleurs rouges dans le jardin."},
};

INSTANTIATE_TEST_SUITE_P(AccordsGroupeNom, FautesRegles, ::testing::ValuesIn(kAccordsGroupeNom),
                         [](auto const &i) { return std::string(i.param.nom); });

// Conventions French writers still miss: "etc." takes no ellipsis, two or
// four full stops are an ellipsis.
CasFaute const kConventionsFrancaises[] = {
    {"etc_et_points_de_suspension_fr", "Il a rangé les livres, les cahiers, etc…", kPointsSuspension, 1,
     "Il a rangé les livres, les cahiers, etc."},
    {"deux_points_pour_une_ellipse_fr", "Il hésita.. puis il repartit vers la gare.", kPointsSuspension, 1,
     "Il hésita… puis il repartit vers la gare."},
};

INSTANTIATE_TEST_SUITE_P(ConventionsFrancaises, FautesRegles, ::testing::ValuesIn(kConventionsFrancaises),
                         [](auto const &i) { return std::string(i.param.nom); });

} // namespace

namespace {

// The verb with its subject pronoun, conjugated by the staged French module.
CasFaute const kAccordsSujetVerbe[] = {
    {"verbe_apres_ils_fr", "Ils mange toujours leur goûter devant la télévision.", 60, 1,
     "Ils mangent toujours leur goûter devant la télévision."},
    {"auxiliaire_apres_elles_fr", "Elles a terminé leurs devoirs avant le dîner.", 60, 1,
     "Elles ont terminé leurs devoirs avant le dîner."},
};

INSTANTIATE_TEST_SUITE_P(AccordsSujetVerbe, FautesRegles, ::testing::ValuesIn(kAccordsSujetVerbe),
                         [](auto const &i) { return std::string(i.param.nom); });

} // namespace

namespace {

// The participle after "avoir" and the infinitive after a preposition.
CasFaute const kParticipes[] = {
    {"infinitif_apres_avoir_fr", "Hier soir, nous avons manger chez nos voisins du troisième étage.", 70, 1,
     "Hier soir, nous avons mangé chez nos voisins du troisième étage."},
    {"participe_apres_pour_fr", "Il est venu pour travaillé avec nous toute la semaine.", 70, 1,
     "Il est venu pour travailler avec nous toute la semaine."},
};

INSTANTIATE_TEST_SUITE_P(Participes, FautesRegles, ::testing::ValuesIn(kParticipes),
                         [](auto const &i) { return std::string(i.param.nom); });

// The everyday confusions of French, each decided by the words around it,
// through the whole engine and the staged French module.
CasFaute const kConfusionsFrancaises[] = {
    {"a_apres_c_est_fr", "C’est a vous de choisir le restaurant ce soir.", 80, 1,
     "C’est à vous de choisir le restaurant ce soir."},
    {"a_pour_avoir_devant_mal_fr", "Mon frère à mal aux dents depuis lundi.", 80, 1,
     "Mon frère a mal aux dents depuis lundi."},
    {"s_est_apres_un_nom_fr", "Le plombier c’est trompé de rue ce matin.", 80, 1,
     "Le plombier s’est trompé de rue ce matin."},
    {"peu_apres_un_verbe_fr", "Il travaille peut le dimanche en hiver.", 80, 1,
     "Il travaille peu le dimanche en hiver."},
    {"sans_devant_un_infinitif_fr", "Il est parti s’en dire au revoir à personne.", 80, 1,
     "Il est parti sans dire au revoir à personne."},
    {"ou_relatif_apres_un_lieu_fr", "La maison ou mon grand-père est né a été vendue.", 80, 1,
     "La maison où mon grand-père est né a été vendue."},
};

INSTANTIATE_TEST_SUITE_P(ConfusionsFrancaises, FautesRegles, ::testing::ValuesIn(kConfusionsFrancaises),
                         [](auto const &i) { return std::string(i.param.nom); });

// Faults of the mail through the whole engine: a misspelt verb or an "-als"
// plural whose agreed form the grammar gives, in place of the spelling error
// (the word carries that one error, and no word is left unknown); a
// participle spelt as a conjugated form; the subject past an opening phrase
// and its comma; "peu" after a verb with a noun subject.
CasFaute const kCourrierFrancais[] = {
    {"nous_avont_fr", "Nous avont rendez-vous chez le dentiste lundi.", 60, 1,
     "Nous avons rendez-vous chez le dentiste lundi."},
    {"principals_fr", "Voici les chapitres principals du rapport annuel.", 50, 1,
     "Voici les chapitres principaux du rapport annuel."},
    {"partit_apres_etre_fr", "Ma tante est partit hier soir pour Lyon.", 71, 1,
     "Ma tante est partie hier soir pour Lyon."},
    {"pluriel_apres_virgule_fr", "Au printemps, les hirondelles arrive du sud.", 60, 1,
     "Au printemps, les hirondelles arrivent du sud."},
    {"peu_apres_un_verbe_et_un_nom_fr", "Mon oncle chante peut le soir après le dîner.", 80, 1,
     "Mon oncle chante peu le soir après le dîner."},
};

INSTANTIATE_TEST_SUITE_P(CourrierFrancais, FautesRegles, ::testing::ValuesIn(kCourrierFrancais),
                         [](auto const &i) { return std::string(i.param.nom); });

} // namespace

namespace {

// The English grammar through the loaded English module: "a" or "an" by the
// sound its phonetic index gives (and its guesser for a word it lacks), the
// determiner with its noun, the verb with its subject ("were" outside a
// condition), the bare form after a question's "do" and its subject.
CasFaute const kGrammaireAnglaise[] = {
    {"an_heure_en", "We waited a hour for the last bus to the station.", 52, 1,
     "We waited an hour for the last bus to the station."},
    {"a_universite_en", "She studies history at an university in the north.", 52, 1,
     "She studies history at a university in the north."},
    {"an_sigle_en", "He talked to a FBI agent about the stolen car.", 52, 1,
     "He talked to an FBI agent about the stolen car."},
    {"an_majuscule_en", "A elephant never forgets the way to the river.", 52, 1,
     "An elephant never forgets the way to the river."},
    {"these_nom_en", "I bought these apple at the market this morning.", 50, 1,
     "I bought these apples at the market this morning."},
    {"he_verbe_en", "He go to the library every Saturday morning.", 60, 1,
     "He goes to the library every Saturday morning."},
    {"they_was_en", "They was very tired after the long walk home.", 60, 1,
     "They were very tired after the long walk home."},
    {"she_dont_en", "She don't like the cold weather in the mountains.", 60, 1,
     "She doesn't like the cold weather in the mountains."},
    {"did_you_en", "Did you brings the map of the old town?", 72, 1, "Did you bring the map of the old town?"},
    {"he_were_en", "She smiled while he were talking to the driver.", 60, 1,
     "She smiled while he was talking to the driver."},
};

INSTANTIATE_TEST_SUITE_P(GrammaireAnglaise, FautesRegles, ::testing::ValuesIn(kGrammaireAnglaise),
                         [](auto const &i) { return std::string(i.param.nom); });

} // namespace

namespace {

// ---- The predefined levels ----

// The values of both modules' settings, put back when the test ends.
class ValeursDesModules {
public:
    ValeursDesModules()
    {
        for (ReglagesMonolingues *objet : Catalogue().DonneReglagesMonolingues())
            for (std::vector<::Reglage *> const &tableau : objet->DonneTableaux())
                for (::Reglage *r : tableau)
                    if (r->DonneType() == kReglageBooleen || r->DonneType() == kReglageBooleenDependants ||
                        r->DonneType() == kReglageChoixListe)
                        valeurs.emplace_back(r, r->ValeurEntier());
        espaceFine = Catalogue().CarEspaceFine();
    }
    ~ValeursDesModules()
    {
        for (auto const &[r, valeur] : valeurs)
            if (r->DonneType() == kReglageBooleen || r->DonneType() == kReglageBooleenDependants)
                r->MetsValeur(valeur != 0);
            else if (r->DonneType() == kReglageChoixListe)
                r->MetsValeur(valeur);
        Catalogue().ReglagePourCle(UniChaine(u"reglages/espacements/carEspaceFine"))->MetsValeur(int(espaceFine));
    }
    ValeursDesModules(ValeursDesModules const &) = delete;
    ValeursDesModules &operator=(ValeursDesModules const &) = delete;

    static ReglagesLing &Catalogue() { return boutenbout::Moteur::contexte->DonneReglagesLing(); }

private:
    std::vector<std::pair<::Reglage *, int>> valeurs;
    char16_t espaceFine;
};

// One text corrected under each level chosen through the catalogue: the
// families each level reports, and more detections with the maximal
// sensitivity than with the recommended values, and with those than with the
// minimal sensitivity.
TEST_F(BoutEnBout, LesNiveauxPredefinisChangentLesDetections)
{
    ValeursDesModules const sauvegarde;
    std::vector<std::string> const texte = {
        "Elle et partie à la gare avant le lever du soleil.",
        "Paris - la ville lumière - attire les visiteurs.",
        "Il attendit... puis partit vers l'hôtel.",
        "Mon coeur bat très fort ce soir.",
        "I think its a good time to leave.",
        "London - the capital - is large.",
        "We took the old man's car to the coast.",
    };
    enum : int { kTiret = 25, kHomophone = 80 };
    struct Niveau {
        char const *nom;
        ReglagesLing::eReglagesPredefinis niveau;
        // Whether each family is reported.
        bool apostrophe, ligature, points, tiret, homophone, confusion;
    };
    Niveau const niveaux[] = {
        {"recommended", ReglagesLing::kReglagesConseilles, true, true, true, false, true, true},
        {"informal", ReglagesLing::kUsageInformel, false, false, false, false, true, true},
        {"careful", ReglagesLing::kUsageSoigne, true, true, true, true, true, true},
        {"maximal", ReglagesLing::kSensibiliteMaximale, true, true, true, true, true, true},
        {"minimal", ReglagesLing::kSensibiliteMinimale, false, false, false, false, false, false},
    };
    std::map<ReglagesLing::eReglagesPredefinis, std::size_t> nombres;
    for (Niveau const &n : niveaux) {
        SCOPED_TRACE(n.nom);
        ValeursDesModules::Catalogue().ReglagesPredefinis(n.niveau);
        std::multiset<int> codes;
        for (PhraseAnalysee const &p : Analyse(texte))
            for (evaluation::DetectionRegle const &d : p.regles)
                codes.insert(d.code);
        EXPECT_EQ(codes.count(kApostrophe) > 0, n.apostrophe);
        EXPECT_EQ(codes.count(kLigature) > 0, n.ligature);
        EXPECT_EQ(codes.count(kPointsSuspension) > 0, n.points);
        EXPECT_EQ(codes.count(kTiret), n.tiret ? 4u : 0u);
        EXPECT_EQ(codes.count(kHomophone) > 0, n.homophone);
        EXPECT_EQ(codes.count(kConfusion) > 0, n.confusion);
        nombres[n.niveau] = codes.size();
    }
    EXPECT_GT(nombres[ReglagesLing::kSensibiliteMaximale], nombres[ReglagesLing::kUsageSoigne]);
    EXPECT_GT(nombres[ReglagesLing::kSensibiliteMaximale], nombres[ReglagesLing::kReglagesConseilles]);
    EXPECT_GT(nombres[ReglagesLing::kReglagesConseilles], nombres[ReglagesLing::kSensibiliteMinimale]);
}

} // namespace


namespace {

// The English grammar's families through the loaded English module, on
// sentences of their own: determiners of every kind with their noun, a
// verb that is also a noun or an adjective after its subject, "either ...
// or", a question's "do" before a pronoun, pasts after "have" and modals,
// and the capital of a language's name that the dictionary also holds in
// small letters.
CasFaute const kGrammaireAnglaise2[] = {
    {"much_pluriel_en", "He keeps much toys in the cupboard under the stairs.", 50, 1,
     "He keeps many toys in the cupboard under the stairs."},
    {"one_of_the_en", "She was one of the runner who finished the race in the rain.", 50, 1,
     "She was one of the runners who finished the race in the rain."},
    {"those_verbe_en", "Those lamp belongs to my grandmother.", 50, 1, "That lamp belongs to my grandmother."},
    {"each_apres_verbe_en", "He signed each letters before lunch.", 50, 1, "He signed each letter before lunch."},
    {"verbe_aussi_nom_en", "My cousin need some advice about the move.", 60, 1,
     "My cousin needs some advice about the move."},
    {"apres_of_en", "The smell of the roses fill the whole room.", 60, 1,
     "The smell of the roses fills the whole room."},
    {"neither_nor_en", "Neither the coach nor the players was ready for the storm.", 60, 1,
     "Neither the coach nor the players were ready for the storm."},
    {"do_pronom_en", "Do he like jazz on the radio?", 60, 1, "Does he like jazz on the radio?"},
    {"had_spoke_en", "They had spoke to the landlord before the winter.", 72, 1,
     "They had spoken to the landlord before the winter."},
    {"might_has_en", "She might has left the keys at the office.", 72, 1,
     "She might have left the keys at the office."},
    {"english_en", "Our neighbours speak english and a little Spanish.", 42, 1,
     "Our neighbours speak English and a little Spanish."},
    {"french_en", "We ate at a small french restaurant near the harbor.", 42, 1,
     "We ate at a small French restaurant near the harbor."},
    {"danish_en", "The museum guide spoke danish to the visitors.", 42, 1,
     "The museum guide spoke Danish to the visitors."},
};

INSTANTIATE_TEST_SUITE_P(GrammaireAnglaise2, FautesRegles, ::testing::ValuesIn(kGrammaireAnglaise2),
                         [](auto const &i) { return std::string(i.param.nom); });

// The common words of the same spelling as a name, and the usual small
// letters of "french fries" or "go dutch", stay silent.
TEST_F(BoutEnBout, NomsCommunsHomographesSansAlerte)
{
    for (PhraseAnalysee const &p :
         Analyse({"We ordered french fries and french toast, and we decided to go dutch on the bill.",
                  "She bought a danish at the bakery, a tin of polish and a china cup.",
                  "The turkey was ready in March, and he may welsh on the bet.",
                  "Roman numerals and catholic tastes are both fine."})) {
        EXPECT_TRUE(p.detections.empty()) << p.texte << " :" << Resume(p.detections);
        EXPECT_TRUE(p.regles.empty()) << p.texte << " :" << Resume(p.regles);
    }
}

} // namespace

namespace {

// The English grammar's families through the loaded English module, on
// everyday sentences of their own: a demonstrative whose noun's verb comes
// right after it, before a number, "one of the" with an adjective; subjects
// of one before a relative, "every" before a verb that is also a noun,
// "there was" before a plural quantity; an adverb between the auxiliary and
// its verb, the inverted auxiliary of a question, "ought to", "'ll".
CasFaute const kGrammaireAnglaise3[] = {
    {"these_verbe_apres_en", "These new printer works well in the office.", 50, 1,
     "This new printer works well in the office."},
    {"that_nombre_en", "That three books are overdue at the library.", 50, 1,
     "Those three books are overdue at the library."},
    {"one_of_adjectif_en", "This is one of the oldest building in town.", 50, 1,
     "This is one of the oldest buildings in town."},
    {"anyone_who_en", "Anyone who want to come is welcome on Sunday.", 60, 1,
     "Anyone who wants to come is welcome on Sunday."},
    {"every_nom_verbe_en", "Every child need love.", 60, 1, "Every child needs love."},
    {"there_many_people_en", "There was many people at the party.", 60, 1, "There were many people at the party."},
    {"have_never_en", "I have never saw that film before.", 72, 1, "I have never seen that film before."},
    {"has_he_en", "Has he spoke to you about the trip?", 72, 1, "Has he spoken to you about the trip?"},
    {"could_you_en", "Could you helped me with the boxes?", 72, 1, "Could you help me with the boxes?"},
    {"ought_to_en", "You ought to goes to the doctor.", 72, 1, "You ought to go to the doctor."},
    {"have_broke_en", "The kids have broke the kitchen window.", 72, 1, "The kids have broken the kitchen window."},
    {"long_meeting_en", "Several long meeting were cancelled last week.", 50, 1,
     "Several long meetings were cancelled last week."},
    {"deux_prenoms_en", "Mike and Anna is getting married in June.", 60, 1,
     "Mike and Anna are getting married in June."},
    {"need_to_be_en", "The report need to be finished today.", 60, 1, "The report needs to be finished today."},
};

INSTANTIATE_TEST_SUITE_P(GrammaireAnglaise3, FautesRegles, ::testing::ValuesIn(kGrammaireAnglaise3),
                         [](auto const &i) { return std::string(i.param.nom); });

// Their correct neighbours report nothing: the pronoun "this" and its verb
// before an object, compounds whose first noun is plural, the participles
// spelt as their past ("has sat", "has made"), relatives after "anyone"
// that agree, "there were many people".
TEST_F(BoutEnBout, GrammaireAnglaiseVoisinsCorrectsSansAlerte)
{
    for (PhraseAnalysee const &p :
         Analyse({"This helps people a lot, and this works well for me.",
                  "These sales figures look good, and these book covers look nice.",
                  "She has sat there all day, the dog has dug a hole and the committee has made its decision.",
                  "Anyone who wants to come is welcome, and people who live here know it.",
                  "There were many people at the party, and every child needs love.",
                  "I have never seen that film. Could you help me? You ought to go."})) {
        EXPECT_TRUE(p.detections.empty()) << p.texte << " :" << Resume(p.detections);
        EXPECT_TRUE(p.regles.empty()) << p.texte << " :" << Resume(p.regles);
    }
}

} // namespace

namespace {

// The names that are only ever proper in running English (days, months,
// languages, nationalities) typed in small letters: the word is unknown so
// written, and its first proposal is the name with its capital; the common
// words of a name's spelling ("may", "march", "august", "china", "turkey")
// stay silent.
TEST_F(BoutEnBout, NomsPropresEnMinusculesProposentLaMajuscule)
{
    std::vector<std::string> const phrases{"We meet every monday at noon.", "Her birthday is in january.",
                                           "He studied spanish at school.", "The italian team won.",
                                           "The office is closed on sundays.", "The children go to sunday school.",
                                           "Our american partners arrive tomorrow."};
    std::vector<std::string> const attendus{"Monday", "January", "Spanish", "Italian", "Sundays", "Sunday", "American"};
    std::vector<PhraseAnalysee> const r = Analyse(phrases);
    ASSERT_EQ(r.size(), phrases.size());
    for (std::size_t k = 0; k < r.size(); ++k) {
        SCOPED_TRACE(phrases[k]);
        ASSERT_EQ(r[k].detections.size(), 1u) << Resume(r[k].detections);
        ASSERT_FALSE(r[k].detections[0].propositions.empty());
        EXPECT_EQ(r[k].detections[0].propositions.front(), attendus[k]);
        EXPECT_TRUE(r[k].regles.empty()) << Resume(r[k].regles);
    }
    for (PhraseAnalysee const &p : Analyse({"You may march in august weather, and the china plates are in the turkey pan."})) {
        EXPECT_TRUE(p.detections.empty()) << p.texte << " :" << Resume(p.detections);
        EXPECT_TRUE(p.regles.empty()) << p.texte << " :" << Resume(p.regles);
    }
}

} // namespace

namespace {

// "may", "march" and "august" in small letters where the words around them
// leave only the month; the languages of the dictionary's common words
// beside a language's words.
CasFaute const kMoisEtLangues[] = {
    {"in_may_en", "The garden is at its best in may.", 42, 1, "The garden is at its best in May."},
    {"since_march_year_en", "Prices have risen since march 2023 in most shops.", 42, 1,
     "Prices have risen since March 2023 in most shops."},
    {"day_month_year_en", "The contract was signed on 5 august 2024 in Leeds.", 42, 1,
     "The contract was signed on 5 August 2024 in Leeds."},
    {"from_to_en", "The shop is closed from may to June for repairs.", 42, 1,
     "The shop is closed from May to June for repairs."},
    {"last_march_comma_en", "Last march, the river flooded the lower town.", 42, 1,
     "Last March, the river flooded the lower town."},
    {"mid_may_en", "We expect the results by mid-may at the latest.", 42, 1,
     "We expect the results by mid-May at the latest."},
    {"first_of_august_en", "The fair opens on the first of august.", 42, 1, "The fair opens on the first of August."},
    {"mandarin_en", "My colleague learned mandarin in Beijing.", 42, 1, "My colleague learned Mandarin in Beijing."},
    {"basque_en", "Some of the villagers still speak basque at home.", 42, 1,
     "Some of the villagers still speak Basque at home."},
};

INSTANTIATE_TEST_SUITE_P(MoisEtLangues, FautesRegles, ::testing::ValuesIn(kMoisEtLangues),
                         [](auto const &i) { return std::string(i.param.nom); });

// The modal, the verb and the noun, the adjective, and the common words that
// share a language's name stay silent.
TEST_F(BoutEnBout, MoisHomographesSansAlerte)
{
    for (PhraseAnalysee const &p : Analyse({"You may leave early, and this may, in some cases, take a while.",
                                            "The soldiers march in step, and the march lasted all day.",
                                            "It was an august gathering of scholars in May.",
                                            "Chapter 5 may change before the next release.",
                                            "Whatever they decide in may be wrong.",
                                            "She peeled a mandarin orange and wore a basque to the ball.",
                                            "They may 3D print the parts, as they did in March."})) {
        EXPECT_TRUE(p.detections.empty()) << p.texte << " :" << Resume(p.detections);
        EXPECT_TRUE(p.regles.empty()) << p.texte << " :" << Resume(p.regles);
    }
}

} // namespace
