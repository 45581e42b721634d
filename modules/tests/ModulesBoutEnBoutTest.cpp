// The French and English modules end to end: the staged plug-ins loaded by the
// engine's loader into a real personal context, a corrector controller that
// identifies each sentence's language itself, real paragraphs cut and analysed
// on the worker threads. Misspellings are reported as unknown words with the
// expected correction among the first proposals (the error's own, then the
// near words the lexical interface offers for it); correct text, personal-
// dictionary words included, reports nothing; several workers give what one
// gives. The engine is started once for the program: the lexicons are large.

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "modules/evaluation/EvaluationCorrecteur.h"
#include "modules/evaluation/JeuEvaluation.h"
#include "modules/tests/MoteurBoutEnBout.h"

namespace {

using boutenbout::BoutEnBout;
using boutenbout::Moteur;
using boutenbout::Source;
using evaluation::Detection;
using evaluation::PhraseAnalysee;
using evaluation::Resume;

// ---- Misspellings ----

struct CasFaute {
    char const *phrase;
    char const *faute;
    char const *attendu;
};

// Common typing errors in sentences long enough for the language to be told:
// swapped, missing, doubled, wrong and neighbouring letters, missing accents.
CasFaute const kFautes[] = {
    {"Ce matin, le chein du voisin dort encore devant la porte de la maison.", "chein", "chien"},
    {"Elle a mangé une pome bien mûre en rentrant de l'école avec ses amis.", "pome", "pomme"},
    {"Il fait tres beau aujourd'hui sur toute la côte et dans les montagnes.", "tres", "très"},
    {"La maisson de mes grands-parents se trouve au bout du chemin.", "maisson", "maison"},
    {"Le travial de la semaine est enfin terminé, nous pouvons partir.", "travial", "travail"},
    {"La bibliotheque de la ville ouvrira de nouveau ses portes en septembre.", "bibliotheque", "bibliothèque"},
    {"Le gouvernemnt a présenté son projet de loi devant les députés.", "gouvernemnt", "gouvernement"},
    {"Un enfnat joue dans le jardin pendant que ses parents préparent le repas.", "enfnat", "enfant"},
    {"Il est arrivé en retrad à la réunion parce que son train était bloqué.", "retrad", "retard"},
    {"Cet exercice de mathématiques est vraiment dificile pour les élèves.", "dificile", "difficile"},
    {"Le probleme a été résolu rapidement grâce à l'aide de nos collègues.", "probleme", "problème"},
    // A first person that only stands before an inverted "je" is no word alone.
    {"Il aimè beaucoup ce film que nous avons vu ensemble hier soir au cinéma.", "aimè", "aime"},
    // A near word whose neighbours have many readings each ("outre", "ouvre").
    {"Nous avons laissé la fenêtre ouvrte toute la nuit à cause de la chaleur.", "ouvrte", "ouverte"},
    {"I will recieve the letters from my sister before the end of the week.", "recieve", "receive"},
    {"The old libary on the main street has finally reopened after the works.", "libary", "library"},
    {"It was definately too late to call the office, so we went home instead.", "definately", "definitely"},
    {"The goverment announced new measures to help families with young children.", "goverment", "government"},
    {"My best freind lives in a small village near the coast with his family.", "freind", "friend"},
    {"The wetaher was cold and wet during the whole of our holiday last year.", "wetaher", "weather"},
    {"She bougth a new car because the old one had broken down again.", "bougth", "bought"},
    {"This is a good exmaple of the kind of writing that readers enjoy.", "exmaple", "example"},
    {"We will meet again tomorow morning to discuss the budget of the school.", "tomorow", "tomorrow"},
    {"Please write your adress clearly at the top of the form before you sign it.", "adress", "address"},
    {"They stayed in the library untill the end of the afternoon to finish the work.", "untill", "until"},
    {"The children walkd home together after school because it was a sunny day.", "walkd", "walked"},
};

class Fautes : public BoutEnBout, public ::testing::WithParamInterface<CasFaute> {
protected:
    // The misspelling is the sentence's one detection, with the expected
    // correction among its first five propositions.
    void VerifieCorrectionProposee()
    {
        CasFaute const &c = GetParam();
        auto const r = Analyse({c.phrase});
        ASSERT_EQ(r.size(), 1u);
        std::vector<Detection> const &ds = r[0].detections;
        ASSERT_EQ(ds.size(), 1u) << Resume(ds);
        EXPECT_EQ(ds[0].mot, c.faute);
        std::vector<std::string> const &p = ds[0].propositions;
        auto const it = std::find(p.begin(), p.end(), std::string(c.attendu));
        EXPECT_NE(it, p.end()) << Resume(ds);
        EXPECT_LT(it - p.begin(), 5) << Resume(ds);
        // Making the error's change writes its own proposal (the first) in
        // place of the word; the sentence's other changes are its
        // typewriter apostrophes.
        ASSERT_FALSE(p.empty());
        std::string attendue(c.phrase);
        attendue.replace(attendue.find(c.faute), std::string(c.faute).size(), p.front());
        for (std::size_t i = attendue.find('\''); i != std::string::npos; i = attendue.find('\'', i))
            attendue.replace(i, 1, "\u2019");
        EXPECT_EQ(r[0].corrige, attendue);
    }
};

TEST_P(Fautes, SignaleeAvecLaCorrectionAttendue)
{
    VerifieCorrectionProposee();
}

// Test names are ASCII: the bytes of other letters become '_' ("aimè" gives "aim__").
INSTANTIATE_TEST_SUITE_P(Cas, Fautes, ::testing::ValuesIn(kFautes), [](auto const &i) {
    std::string nom(i.param.faute);
    for (char &c : nom)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return nom;
});

// ---- Correct text ----

struct CasCorrect {
    char const *nom;
    char const *texte;
};

CasCorrect const kCorrects[] = {
    {"elisions_fr", "L’école d’été ouvrira jusqu’au quinze juillet, et c’est aujourd’hui qu’on s’inscrit."},
    {"elisions_apostrophe_typographique_fr", "L’odeur du pain qu’on achète chez l’artisan embaume toute la rue."},
    {"traits_d_union_fr", "Peut-être viendra-t-il demain après-midi\u202F; dites-le-moi dès que vous le saurez."},
    {"nom_propre_en_debut_de_phrase_fr", "Pierre est arrivé à Paris avec trois amis. Marie les attendait à la gare."},
    {"nombres_fr", "Il a payé 1\u202F250 euros le 3 mars 2024, soit 12,5\u00A0% de plus que l’an dernier."},
    {"premiere_personne_inversee_fr", "Peut-être eussé-je dû partir plus tôt, mais aimè-je vraiment ce voyage\u202F?"},
    {"url_fr", "Le site https://www.debian.org/doc/ explique comment installer le système pas à pas."},
    {"contractions_en", "Don’t worry, it’s the children’s book and they’ll read it before they’re asleep."},
    {"traits_d_union_en", "Her well-known brother-in-law wrote a twenty-page report on long-term planning."},
    {"nom_propre_en_debut_de_phrase_en", "Mary lives in London with her husband. John visits them every summer."},
    {"nombres_en", "The meeting starts at 10:30 and the tickets cost 25 dollars, about 15% more than in 2023."},
    {"url_en", "See https://www.debian.org/doc/ for the details of the installation on a new computer."},
};

class Correct : public BoutEnBout, public ::testing::WithParamInterface<CasCorrect> {};

// Neither a misspelling nor a fault of typography, repeated word or capital:
// the French is typographically right (typographic apostrophes, thin and
// non-breaking spaces before double punctuation, in numbers and before %).
TEST_P(Correct, NeSignaleRien)
{
    for (PhraseAnalysee const &p : Analyse({GetParam().texte})) {
        EXPECT_TRUE(p.detections.empty()) << p.texte << " :" << Resume(p.detections);
        EXPECT_TRUE(p.regles.empty()) << p.texte << " :" << Resume(p.regles);
    }
}

INSTANTIATE_TEST_SUITE_P(Cas, Correct, ::testing::ValuesIn(kCorrects),
                         [](auto const &i) { return std::string(i.param.nom); });

// Paragraphs of the held-out texts: every word is correct.
TEST_F(BoutEnBout, ParagraphesReelsSansFausseAlerte)
{
    for (char const *fichier : {"modules/evaluation/texte_fr.txt", "modules/evaluation/texte_en.txt"}) {
        auto const lignes = evaluation::LignesTexte(evaluation::LisFichierEvaluation(Source(fichier)));
        ASSERT_GE(lignes.size(), 24u);
        std::string paragraphe;
        for (std::size_t i = 0; i < 24; ++i)
            paragraphe += lignes[i] + " ";
        for (PhraseAnalysee const &p : Analyse({paragraphe}))
            EXPECT_TRUE(p.detections.empty()) << fichier << " : " << p.texte << " :" << Resume(p.detections);
    }
}

// ---- Common misspellings ----

// The English check accepts only what a spelling dictionary accepts: each
// common misspelling of the table, in an English sentence of its own, is the
// sentence's unknown word.
TEST_F(BoutEnBout, FautesCourantesAnglaisesInconnues)
{
    auto const fautes =
        evaluation::LisFautes(evaluation::LisFichierEvaluation(Source("modules/evaluation/fautes_courantes_en.tsv")));
    ASSERT_GE(fautes.size(), 100u);
    std::vector<std::string> zones;
    for (evaluation::Faute const &f : fautes)
        zones.push_back("In the letter she sent to the school last week, she wrote " + f.faute +
                        " twice and nobody noticed it.");
    std::vector<std::string> acceptees;
    for (PhraseAnalysee const &p : Analyse(zones)) {
        ASSERT_GE(p.zone, 0);
        ASSERT_LT(static_cast<std::size_t>(p.zone), fautes.size());
        std::string const &faute = fautes[static_cast<std::size_t>(p.zone)].faute;
        if (std::none_of(p.detections.begin(), p.detections.end(),
                         [&faute](Detection const &d) { return d.mot == faute; }))
            acceptees.push_back(faute);
    }
    std::string liste;
    for (std::string const &a : acceptees)
        liste += " " + a;
    EXPECT_TRUE(acceptees.empty()) << acceptees.size() << " accepted:" << liste;
}

// ---- Personal dictionaries ----

TEST_F(BoutEnBout, MotsDuDictionnairePersonnelAcceptes)
{
    auto const r = Analyse({"Quorvel corrige les lettres de Brenmar, même la glorbinette de sa cuisine.",
                            "Quorvel checks the letters of Brenmar and the snargleflap of his kitchen."});
    ASSERT_EQ(r.size(), 2u);
    for (PhraseAnalysee const &p : r)
        EXPECT_TRUE(p.detections.empty()) << p.texte << " :" << Resume(p.detections);
    // A near spelling of a personal word is still unknown.
    auto const s = Analyse({"La glorbinetto de ma voisine est posée sur la table de la cuisine."});
    ASSERT_EQ(s.size(), 1u);
    ASSERT_EQ(s[0].detections.size(), 1u) << Resume(s[0].detections);
    EXPECT_EQ(s[0].detections[0].mot, "glorbinetto");
}

// ---- Several workers ----

// The held-out texts with a misspelling planted every few sentences, analysed
// by one worker then by four: the same unknown words and the same errors of the
// other rules in the same sentences.
// (The program's ThreadSanitizer build runs this one too.)
TEST_F(BoutEnBout, PlusieursFilsDonnentLeMemeResultat)
{
    std::vector<std::string> zones;
    for (char const *langue : {"fr", "en"}) {
        auto const lignes = evaluation::LignesTexte(
            evaluation::LisFichierEvaluation(Source(std::string("modules/evaluation/texte_") + langue + ".txt")));
        auto const fautes = evaluation::LisFautes(
            evaluation::LisFichierEvaluation(Source(std::string("modules/evaluation/fautes_") + langue + ".tsv")));
        std::string zone;
        for (std::size_t i = 0; i < 40 && i < lignes.size(); ++i) {
            std::string l = lignes[i];
            if (i % 4 == 0) {
                // The first whole-word occurrence of a table word, spoilt.
                for (evaluation::Faute const &f : fautes) {
                    std::size_t const p = l.find(" " + f.attendu + " ");
                    if (p != std::string::npos) {
                        l.replace(p + 1, f.attendu.size(), f.faute);
                        break;
                    }
                }
            }
            zone += l + " ";
        }
        zones.push_back(zone);
    }
    auto const un = Analyse(zones, 1);
    std::size_t signalees = 0;
    for (PhraseAnalysee const &p : un)
        signalees += p.detections.size();
    EXPECT_GE(signalees, 10u);
    auto const quatre = Analyse(zones, 4);
    ASSERT_EQ(quatre.size(), un.size());
    for (std::size_t i = 0; i < un.size(); ++i) {
        EXPECT_EQ(quatre[i].texte, un[i].texte);
        EXPECT_EQ(Resume(quatre[i].detections), Resume(un[i].detections)) << un[i].texte;
        EXPECT_EQ(Resume(quatre[i].regles), Resume(un[i].regles)) << un[i].texte;
    }
}

// ---- The held-out table's reader ----

TEST(JeuEvaluation, TableLueEtTableAbimeeRefusee)
{
    auto const fautes = evaluation::LisFautes("# entête\nchein\tchien\tinversion\r\n\npome\tpomme\tomission\n");
    ASSERT_EQ(fautes.size(), 2u);
    EXPECT_EQ(fautes[1].faute, "pome");
    EXPECT_EQ(fautes[1].attendu, "pomme");
    EXPECT_EQ(fautes[1].genre, "omission");
    for (char const *abimee : {"chein\tchien\n", "chein\tchien\tinversion\textra\n", "\tchien\tinversion\n",
                               "chein\t\tinversion\n", "chein\tchien\t\n"})
        EXPECT_THROW(evaluation::LisFautes(abimee), std::runtime_error) << abimee;
    // Every cut of a valid table either reads whole lines or is refused.
    std::string const complete = "chein\tchien\tinversion\npome\tpomme\tomission\n";
    for (std::size_t n = 0; n <= complete.size(); ++n) {
        try {
            auto const lues = evaluation::LisFautes(complete.substr(0, n));
            for (auto const &f : lues)
                EXPECT_FALSE(f.genre.empty());
        } catch (std::runtime_error const &) {
        }
    }
    // The committed tables read whole.
    for (char const *langue : {"fr", "en"}) {
        auto const t = evaluation::LisFautes(
            evaluation::LisFichierEvaluation(Source(std::string("modules/evaluation/fautes_") + langue + ".tsv")));
        EXPECT_GE(t.size(), 250u) << langue;
    }
    EXPECT_THROW(evaluation::LisFichierEvaluation("/nonexistent/quorvel/fautes.tsv"), std::runtime_error);
}

::testing::Environment *const moteur = ::testing::AddGlobalTestEnvironment(new Moteur);

} // namespace
