#include "modules/common/analyse/AnalyseurLexique.h"

#include <QString>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <map>
#include <random>
#include <unordered_map>
#include <string>
#include <thread>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/corrector/Segment.h"
#include "libparlance/engine/IterListe.h"
#include "libparlance/engine/Liste.h"
#include "libparlance/tests/fixture/ConstructeurPhrase.h"
#include "libparlance/tests/fixture/ContextePersoLexique.h"
#include "libparlance/tests/fixture/RechercheDicoFixture.h"
#include "libparlance/tests/fixture/ReglagesLingTest.h"
#include "libparlance/tests/lexical/RechercheFactice.h"
#include "modules/common/analyse/AccesMotsVus.h"
#include "modules/common/analyse/ChoixMemorises.h"
#include "modules/common/analyse/Dialogues.h"
#include "modules/common/analyse/ErrMotInconnu.h"
#include "modules/common/analyse/ProposeurMots.h"
#include "libparlance/types/IdMot.h"
#include "modules/common/lexical/InfoMotGuillemet.h"
#include "modules/common/lexical/InfoMotLexique.h"
#include "modules/common/lexical/VariantesLexique.h"
#include "modules/common/lexique/Lexique.h"
#include "modules/common/lexique/SequencesCategories.h"
#include "modules/common/module/PrismesModule.h"
#include "modules/common/module/ReglagesModule.h"
#include "modules/common/regles/ReglesLangue.h"
#include "modules/common/regles/ReglesSegment.h"
#include "modules/common/recherche/RechercheDicoLexique.h"
#include "libparlance/constants/OptionsRechercheDico.h"

// The analyser over the staged French and English lexicons, built directly
// (without the module loader), on sentences cut and tokenised by the engine.

namespace {

using analyseur::AnalyseurLexique;
using analyseur::ErrMotInconnu;
using ::testing::NiceMock;

// One unknown word the analysis reported: its text and its near words.
struct Signale {
    Affiche const *unite = nullptr;
    int jeton = 0; // its first token
    std::u16string mot;
    std::vector<std::u16string> suggestions;
};

std::string Utf8(std::u16string const &t)
{
    return to_string(nbk::ChaineN(std::u16string_view(t)));
}

std::string Decris(std::vector<Signale> const &signales)
{
    std::string r;
    for (Signale const &s : signales) {
        r += "[" + Utf8(s.mot) + " ->";
        for (std::u16string const &p : s.suggestions)
            r += " " + Utf8(p);
        r += "]";
    }
    return r;
}

class AnalyseurLexiqueTest : public ::testing::Test {
protected:
    // The lexicons are large: they are opened once for the program.
    static void SetUpTestSuite()
    {
        char const *stage = std::getenv("QUORVEL_STAGE_DIR");
        ASSERT_NE(stage, nullptr) << "QUORVEL_STAGE_DIR must name the staged tree";
        std::string const racine(stage);
        contexte = new NiceMock<fixture::ContextePersoLexique>();
        reglages = new fixture::ReglagesLingTest();
        ON_CALL(::testing::Const(*contexte), DonneReglagesLing()).WillByDefault(::testing::ReturnRef(*reglages));
        francais = std::make_shared<fixture::RechercheDicoFixture>(
            UniChemin(QString::fromStdString(racine + "/LingFR/lexique.fr.qlx")), eLangue::Francais);
        anglais = std::make_shared<fixture::RechercheDicoFixture>(
            UniChemin(QString::fromStdString(racine + "/LingEN/lexique.en.qlx")), eLangue::Anglais);
        contexte->gestionnaire.Ajoute(francais);
        contexte->gestionnaire.Ajoute(anglais);
    }
    static void TearDownTestSuite()
    {
        delete contexte;
        contexte = nullptr;
        delete reglages;
        reglages = nullptr;
        francais.reset();
        anglais.reset();
    }

    // The unknown words of every segment of the sentence, in the order of the
    // text, read from the finalised results as the engine reads them.
    // A sentence cut into tokens and segments by the engine.
    static std::unique_ptr<PhraseImpl> Phrase(fixture::ControleurPhraseFactice &ctrl, std::u16string const &texte)
    {
        auto phrase = std::make_unique<PhraseImpl>(nbk::ChaineNAvecAttributs(nbk::ChaineN(std::u16string_view(texte))),
                                                   0, nullptr, 0, &ctrl, 0, eNiveauIntron{}, eTypeIntronAucun,
                                                   std::nullopt);
        // Alone, the sentence ends its block, as the last sentence of a zone does.
        phrase->MetsEstDernierePhraseDuBloc(true);
        phrase->Jetonise();
        phrase->Segmente(false);
        return phrase;
    }

    // Each segment of the sentence analysed under c and finalised, then lis
    // called on each of its tokens: the token's text and its unit (null where
    // none).
    template <class Lis>
    static void LisUnites(fixture::ContextePersoLexique &c, AnalyseurLexique &analyseur, std::u16string const &texte,
                          Lis &&lis)
    {
        fixture::ControleurPhraseFactice ctrl(c);
        std::unique_ptr<PhraseImpl> const phrase = Phrase(ctrl, texte);
        for (Segment *segment : phrase->DonneSegments()) {
            std::unique_ptr<analyseur::ResAnalyseLexique> res(analyseur.Analyse(*segment, nullptr));
            res->Finalise(true);
            analyseur.Raz();
            if (res->DonneNbAnalyses() == 0)
                continue;
            for (int j = res->DonneJetonDebut(); j < res->DonneJetonFin(); ++j)
                lis(to_string(phrase->DonneGraphieOrigDeA(j, j, false, false)), res->DonneAffiche(j, 0));
        }
    }

    std::vector<Signale> Analyse(AnalyseurLexique &analyseur, std::u16string const &texte)
    {
        fixture::ControleurPhraseFactice ctrl(*contexte);
        std::unique_ptr<PhraseImpl> const p = Phrase(ctrl, texte);
        PhraseImpl &phrase = *p;
        std::vector<Signale> signales;
        for (Segment *segment : phrase.DonneSegments()) {
            std::unique_ptr<analyseur::ResAnalyseLexique> res(analyseur.Analyse(*segment, nullptr));
            res->Finalise(true);
            analyseur.Raz();
            if (res->DonneNbAnalyses() == 0)
                continue;
            // A unit stands on each of its tokens: it is read once, over all of them.
            Affiche const *precedente = nullptr;
            for (int j = res->DonneJetonDebut(); j < res->DonneJetonFin(); ++j) {
                Affiche const *unite = res->DonneAffiche(j, 0);
                if (unite == precedente) {
                    if (unite != nullptr && !signales.empty() && signales.back().unite == unite)
                        signales.back().mot = std::u16string(
                            phrase.DonneGraphieOrigDeA(signales.back().jeton, j, false, false).Prete());
                    continue;
                }
                precedente = unite;
                if (unite == nullptr || unite->Erreurs() == nullptr)
                    continue;
                IterListe it(unite->Erreurs());
                void *item = nullptr;
                while (it.Suivant(&item)) {
                    auto const *erreur = dynamic_cast<ErrMotInconnu const *>(static_cast<ErrInfoImpl *>(item));
                    if (erreur == nullptr)
                        continue;
                    Signale s;
                    s.unite = unite;
                    s.jeton = j;
                    s.mot = std::u16string(phrase.DonneGraphieOrigDeA(j, j, false, false).Prete());
                    for (nbk::ChaineN const &p : erreur->DonneSuggestions())
                        s.suggestions.emplace_back(p.Prete());
                    // The engine reads the best near word as the error's suggestion.
                    if (!s.suggestions.empty()) {
                        EXPECT_TRUE(erreur->DonneSuggestion().has_value());
                        EXPECT_EQ(std::u16string(erreur->DonneSuggestion()->Prete()), s.suggestions.front());
                    }
                    signales.push_back(std::move(s));
                }
            }
        }
        return signales;
    }

    static NiceMock<fixture::ContextePersoLexique> *contexte;
    static fixture::ReglagesLingTest *reglages;
    static std::shared_ptr<fixture::RechercheDicoFixture> francais, anglais;
};

std::shared_ptr<fixture::RechercheDicoFixture> AnalyseurLexiqueTest::francais;
std::shared_ptr<fixture::RechercheDicoFixture> AnalyseurLexiqueTest::anglais;

NiceMock<fixture::ContextePersoLexique> *AnalyseurLexiqueTest::contexte = nullptr;
fixture::ReglagesLingTest *AnalyseurLexiqueTest::reglages = nullptr;

struct CasCorrect {
    char const *nom;
    std::u16string texte;
};

struct CasFaute {
    char const *nom;
    std::u16string texte;
    std::u16string mot;
    std::u16string attendu;
};

// Each language's correct sentences and misspellings.
struct TablesLangue {
    eLangue langue;
    std::vector<CasCorrect> correctes;
    std::vector<CasFaute> fautes;
};

std::vector<TablesLangue> const &Tables()
{
    static std::vector<TablesLangue> const tables = {
        {eLangue::Francais,
         {
             {"plain words", u"Les enfants jouent dans le jardin de leur maison."},
             {"elisions, straight and curly", u"L'homme qu'on voit n'est jamais venu jusqu’ici, d’ailleurs."},
             {"whole forms with an apostrophe", u"Aujourd'hui, quelqu'un est venu."},
             {"hyphenated words, -t- and pronouns", u"Peut-être viendra-t-il demain ; dis-le-moi, allons-y."},
             {"a proper noun at the start and inside", u"Paris est la capitale de la France."},
             {"a capital at the start of a sentence", u"Maison et jardin."},
             {"capitals without accents", u"L'ECOLE EST FERMEE."},
             {"numbers, dates and times", u"Le 12 mars 2024 à 14 h 30, 1 500 personnes et 3,5 % de plus, le 3e jour."},
             {"a URL and an e-mail address",
              u"Voyez https://www.exemple.com/page?id=3 ou écrivez à jean.dupont@exemple.org."},
             {"an abbreviation with its full stop", u"Des pommes, des poires, etc."},
         },
         {
             {"swapped letters", u"Le chein aboie.", u"chein", u"chien"},
             {"a doubled letter", u"Une maisonn blanche.", u"maisonn", u"maison"},
             {"a missing letter", u"Le gouvernment décide.", u"gouvernment", u"gouvernement"},
             {"a wrong letter", u"Il mange une pomne.", u"pomne", u"pomme"},
             {"a missing accent", u"Un élephant passe.", u"élephant", u"éléphant"},
             {"a wrong accent", u"Il est trés content.", u"trés", u"très"},
             {"after an elision", u"L'hommme arrive.", u"L'hommme", u"L'homme"},
             {"in the case of the word", u"Chein méchant.", u"Chein", u"Chien"},
             {"one part of a hyphenated word", u"Un arc-en-cial.", u"arc-en-cial", u"arc-en-ciel"},
         }},
        {eLangue::Anglais,
         {
             {"plain words", u"The children are playing in the garden."},
             {"contractions and possessives",
              u"They don't know what they're doing; it's John's car and I'd say we'll see."},
             {"changed stems of n't", u"I can't and won't go."},
             {"hyphenated words", u"A well-known writer visited his mother-in-law's house."},
             {"a proper noun and capitals", u"NASA and London are in the news."},
             {"numbers and times", u"In 1969, 3 rockets left at 5:30 p.m. on 12/03/2024."},
             {"a URL and an e-mail address", u"Visit https://example.com/docs or mail info@example.com today."},
         },
         {
             {"swapped letters", u"I saw teh dog.", u"teh", u"the"},
             {"swapped vowels", u"I recieve mail.", u"recieve", u"receive"},
             {"a missing letter", u"Write your adress here.", u"adress", u"address"},
             {"a doubled letter", u"It is untill tomorrow.", u"untill", u"until"},
             {"a wrong letter", u"The weathir is fine.", u"weathir", u"weather"},
             {"a capital kept", u"Wendesday is here.", u"Wendesday", u"Wednesday"},
             {"before a possessive", u"The docter's car.", u"docter's", u"doctor's"},
         }},
    };
    return tables;
}

TEST_F(AnalyseurLexiqueTest, CorrectTextReportsNothing)
{
    for (TablesLangue const &t : Tables()) {
        AnalyseurLexique analyseur(t.langue, *contexte);
        for (CasCorrect const &c : t.correctes) {
            SCOPED_TRACE(c.nom);
            EXPECT_EQ(Decris(Analyse(analyseur, c.texte)), "");
        }
    }
}

// The misspelled word is reported, with the expected correction among the
// first near words.
TEST_F(AnalyseurLexiqueTest, MisspellingsGetTheirCorrection)
{
    for (TablesLangue const &t : Tables()) {
        AnalyseurLexique analyseur(t.langue, *contexte);
        for (CasFaute const &c : t.fautes) {
            SCOPED_TRACE(c.nom);
            std::vector<Signale> const signales = Analyse(analyseur, c.texte);
            ASSERT_EQ(signales.size(), 1u) << Decris(signales);
            EXPECT_EQ(Utf8(signales[0].mot), Utf8(c.mot));
            std::vector<std::u16string> const &s = signales[0].suggestions;
            EXPECT_LE(s.size(), analyseur::ProposeurMots::kNbPropositionsMax);
            EXPECT_NE(std::find(s.begin(), s.end(), c.attendu), s.end()) << Decris(signales);
        }
    }
}

TEST_F(AnalyseurLexiqueTest, TheErrorIsAnUnknownWordOfTheLanguagePane)
{
    AnalyseurLexique analyseur(eLangue::Anglais, *contexte);
    fixture::ControleurPhraseFactice ctrl(*contexte);
    std::unique_ptr<PhraseImpl> const p = Phrase(ctrl, u"I saw teh dog.");
    PhraseImpl &phrase = *p;
    std::unique_ptr<analyseur::ResAnalyseLexique> res(analyseur.Analyse(*phrase.DonneSegmentRacine(), nullptr));
    res->Finalise(true);
    ASSERT_EQ(res->DonneNbAnalyses(), 1);
    int jeton = 0;
    while (jeton < phrase.NbJetons() && !(phrase.DonneGraphieOrigDeA(jeton, jeton, false, false) == nbk::ChaineN(u"teh")))
        ++jeton;
    Affiche const *unite = res->DonneAffiche(jeton, 0);
    ASSERT_NE(unite, nullptr);
    ASSERT_NE(unite->Erreurs(), nullptr);
    auto const *e = static_cast<ErrInfoImpl const *>(unite->Erreurs()->DonneNieme(1));
    EXPECT_EQ(e->DonneMasqueCategories(), kMasqueCategorieLangue);
    EXPECT_TRUE(e->EstErreur());
    EXPECT_TRUE(e->EstDansMotsInconnus());
    EXPECT_TRUE(e->EstMotInconnu());
    EXPECT_TRUE(e->EstAjoutableAuDico());
    EXPECT_TRUE(e->OffreMotsProches());
    EXPECT_EQ(e->DonneLangue(), eLangue::Anglais);
    // A copy takes what it says it takes.
    Tas tas(4096, 4096);
    std::size_t const avant = tas.DonneEspaceLibre();
    ErrInfoImpl const *copie = e->Clone(&tas);
    EXPECT_EQ(avant - tas.DonneEspaceLibre(), e->MemRequise());
    EXPECT_TRUE(copie->EstEgale(*e, true));
    EXPECT_EQ(static_cast<ErrMotInconnu const *>(copie)->DonneSuggestions(),
              static_cast<ErrMotInconnu const *>(e)->DonneSuggestions());
    // Every near word reaches the host, in its order, the suggestion first.
    std::vector<nbk::ChaineN> const propositions = e->DonnePropositions();
    EXPECT_EQ(propositions, static_cast<ErrMotInconnu const *>(e)->DonneSuggestions());
    ASSERT_GE(propositions.size(), 2u);
    ASSERT_TRUE(e->DonneSuggestion().has_value());
    EXPECT_EQ(propositions.front(), *e->DonneSuggestion());
    EXPECT_EQ(copie->DonnePropositions(), propositions);
}

TEST_F(AnalyseurLexiqueTest, KnownWordsCarryTheirReadingOfTheLexicon)
{
    AnalyseurLexique analyseur(eLangue::Francais, *contexte, &francais->Lexique());
    fixture::ControleurPhraseFactice ctrl(*contexte);
    std::unique_ptr<PhraseImpl> const phrase = Phrase(ctrl, u"Les chevaux de l'homme.");
    std::unique_ptr<analyseur::ResAnalyseLexique> res(analyseur.Analyse(*phrase->DonneSegmentRacine(), nullptr));
    res->Finalise(true);
    ASSERT_EQ(res->DonneNbAnalyses(), 1);
    std::map<std::string, modules::InfoMotLexique const *> mots;
    for (int j = res->DonneJetonDebut(); j < res->DonneJetonFin(); ++j)
        if (Affiche const *unite = res->DonneAffiche(j, 0); unite != nullptr && unite->EstUnMot())
            mots.emplace(to_string(phrase->DonneGraphieOrigDeA(j, j, false, false)),
                         dynamic_cast<modules::InfoMotLexique const *>(unite->DonneInfoMotUnique()));
    // The lemma of the word's reading, read back from the lexicon.
    auto const lemme = [](modules::InfoMotLexique const *info, std::u16string const &forme) {
        std::vector<lexique::Lexique::Lecture> lectures;
        francais->Lexique().LecturesDeForme(info->NoForme(), nbk::ChaineN(std::u16string_view(forme)), lectures);
        for (lexique::Lexique::Lecture const &l : lectures)
            if (l.noLemme == info->NoLemme())
                return l.lemme;
        return std::u16string();
    };
    ASSERT_TRUE(mots.contains("chevaux"));
    ASSERT_NE(mots["chevaux"], nullptr);
    EXPECT_EQ(mots["chevaux"]->Categorie(), lexique::Categorie::Nom);
    EXPECT_EQ(lemme(mots["chevaux"], u"chevaux"), u"cheval");
    EXPECT_EQ(mots["chevaux"]->DonneLangue(), eLangue::Francais);
    // After an elision, the word's information is the elided word's host.
    ASSERT_TRUE(mots.contains("l"));
    ASSERT_NE(mots["l"], nullptr);
    EXPECT_EQ(lemme(mots["l"], u"homme"), u"homme");
    // The plain word "Les", with its capital, is the article.
    ASSERT_TRUE(mots.contains("Les"));
    EXPECT_NE(mots["Les"], nullptr);
}

// The signs whose tokens get the quotation-mark word information (the
// between-quotes pairs of the sessions test it on whole documents).
TEST(InfoMotGuillemet, SignsAndNeutralAnswers)
{
    for (char16_t const signe : std::u16string(u"\u00AB\u00BB\u201C\u201D\u2018\u2019\""))
        EXPECT_TRUE(modules::InfoMotGuillemet::EstSigneGuillemet(signe)) << int(signe);
    for (char16_t const signe : std::u16string(u"'()[]<>\u2039\u203A-a"))
        EXPECT_FALSE(modules::InfoMotGuillemet::EstSigneGuillemet(signe)) << int(signe);
    modules::InfoMotGuillemet const info(eLangue::Francais);
    InfoMot const &mot = info;
    EXPECT_TRUE(mot.EstGuillemet());
    // Out of the counts, the repetitions and the words prism.
    EXPECT_TRUE(info.EstHorsCompte());
    EXPECT_FALSE(info.EstCandidatRepetition());
    EXPECT_FALSE(mot.EstMotPourPrismeMots(false));
    EXPECT_TRUE(mot.EstExcluDuPrismeMots());
    EXPECT_TRUE(info.EstEgal(modules::InfoMotGuillemet(eLangue::Francais)));
    EXPECT_FALSE(info.EstEgal(modules::InfoMotGuillemet(eLangue::Anglais)));
}

TEST_F(AnalyseurLexiqueTest, AnalysersOnSeveralThreadsAgree)
{
    // One analyser per thread over the shared context and searches, as the
    // engine's workers hold them. The near-word search has a time budget, so
    // a loaded machine may cut a list short: the words reported must agree,
    // each with near words.
    std::vector<std::u16string> const phrases = {u"Le chein aboie dans le jardinn.", u"Une maisonn blanche.",
                                                 u"L'hommme qu'on voit.", u"Il est trés content."};
    auto const mots = [](std::vector<Signale> const &signales) {
        std::string r;
        for (Signale const &s : signales)
            r += "[" + Utf8(s.mot) + (s.suggestions.empty() ? "" : " ->") + "]";
        return r;
    };
    std::vector<std::string> attendu;
    {
        AnalyseurLexique analyseur(eLangue::Francais, *contexte);
        for (std::u16string const &p : phrases)
            attendu.push_back(mots(Analyse(analyseur, p)));
    }
    std::vector<std::vector<std::string>> obtenu(4);
    std::vector<std::thread> fils;
    for (std::size_t f = 0; f < obtenu.size(); ++f)
        fils.emplace_back([&, f] {
            AnalyseurLexique analyseur(eLangue::Francais, *contexte);
            for (int tour = 0; tour < 3; ++tour)
                for (std::u16string const &p : phrases)
                    obtenu[f].push_back(mots(Analyse(analyseur, p)));
        });
    for (std::thread &t : fils)
        t.join();
    EXPECT_EQ(attendu[0], "[chein ->][jardinn ->]");
    for (std::vector<std::string> const &o : obtenu)
        for (std::size_t i = 0; i < o.size(); ++i)
            EXPECT_EQ(o[i], attendu[i % attendu.size()]);
}

TEST_F(AnalyseurLexiqueTest, PersonalDictionaryWordsAreKnown)
{
    AnalyseurLexique analyseur(eLangue::Francais, *contexte);
    // A name no lexicon holds (the product's own is a lexicon entry).
    std::u16string const texte = u"Vrelgadine corrige le texte.";
    ASSERT_EQ(Decris(Analyse(analyseur, texte)).substr(0, 12), "[Vrelgadine ");

    auto perso = std::make_shared<lexicalfactice::Dictionnaire>(u"Perso", 2 | 4, false);
    perso->Ajoute(u"=Vrelgadine", lexicalfactice::NouvelleForme(u"Vrelgadine", 1, u"Perso"));
    contexte->gestionnaire.Ajoute(perso, true);
    EXPECT_EQ(Decris(Analyse(analyseur, texte)), "");
    contexte->gestionnaire.Retire(nbk::ChaineN(u"Perso"));
}

TEST_F(AnalyseurLexiqueTest, WordsInSmallLettersFollowThePersonalDictionaryFromSegmentToSegment)
{
    // The analyser keeps what the main dictionary answered across segments;
    // what the user's dictionaries answer may change between two of them.
    AnalyseurLexique analyseur(eLangue::Francais, *contexte, &francais->Lexique());
    std::u16string const texte = u"Une glorbinette dans le jardin.";
    ASSERT_EQ(Decris(Analyse(analyseur, texte)).substr(0, 13), "[glorbinette ");

    auto perso = std::make_shared<lexicalfactice::Dictionnaire>(u"Perso", 2 | 4, false);
    perso->Ajoute(u"=glorbinette", lexicalfactice::NouvelleForme(u"glorbinette", 1, u"Perso"));
    contexte->gestionnaire.Ajoute(perso, true);
    EXPECT_EQ(Decris(Analyse(analyseur, texte)), "");
    contexte->gestionnaire.Retire(nbk::ChaineN(u"Perso"));
    EXPECT_EQ(Decris(Analyse(analyseur, texte)).substr(0, 13), "[glorbinette ");
    // Words of the main dictionary stay known in the segments after.
    EXPECT_EQ(Decris(Analyse(analyseur, u"Le jardin de la maison.")), "");
}

// A form of one of the user's dictionaries, as the engine's personal
// dictionaries give it.
class FormePersoFactice : public lexicalfactice::Forme {
public:
    using lexicalfactice::Forme::Forme;
    bool EstFormeDicoPerso() const override { return true; }
};

TEST_F(AnalyseurLexiqueTest, WordsOfAPersonalDictionaryTellWhereTheyComeFrom)
{
    // The corrector offers to show a word in the user's dictionaries when the
    // word's record says it is his: the dictionary and the entry, whatever the
    // word's case, its elision, its place in a line of dialogue. A word of
    // the lexicon, or one another dictionary of the search holds, is not his.
    AnalyseurLexique analyseur(eLangue::Francais, *contexte, &francais->Lexique());
    auto perso = std::make_shared<lexicalfactice::Dictionnaire>(u"Mes mots", 2 | 4, false);
    for (std::u16string const f : {u"glorbinette", u"Glorbinette", u"azurinette"})
        perso->Ajoute(u"=" + f, std::make_shared<FormePersoFactice>(f, 42, u"Mes mots"));
    perso->Ajoute(u"=zindar", lexicalfactice::NouvelleForme(u"zindar", 7, u"Mes mots"));
    contexte->gestionnaire.Ajoute(perso, true);
    struct Cas {
        std::u16string texte;
        std::string graphie;
        bool perso;
    };
    Cas const cas[] = {
        {u"Une glorbinette dans le jardin.", "glorbinette", true},
        {u"Glorbinette arrive.", "Glorbinette", true},
        {u"L'azurinette dort.", "azurinette", true},
        {u"« Une glorbinette ! » dit-il.", "glorbinette", true},
        {u"Le jardin dort.", "jardin", false},
        {u"Le zindar dort.", "zindar", false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(Utf8(c.texte));
        // A line of dialogue is a segment of its own: the word's unit is in
        // that segment's result, not in the sentence's.
        int vus = 0;
        int siens = 0;
        LisUnites(*contexte, analyseur, c.texte, [&](std::string const &graphie, Affiche const *unite) {
            if (graphie != c.graphie || unite == nullptr)
                return;
            ++vus;
            InfoMotImpl const *info = unite->DonneInfoMotUnique();
            if (info == nullptr || !info->EstMotPerso(*contexte))
                return;
            ++siens;
            IdMot id;
            info->DonneIdentDicoEtNoMot(id, false);
            EXPECT_EQ(id, IdMot(nbk::ChaineN(u"Mes mots"), 42));
            EXPECT_EQ(info->DonneLangue(), eLangue::Francais);
            // A copy in another arena answers the same.
            Tas tas(4096, 4096);
            InfoMotImpl const *copie = info->Clone(&tas);
            EXPECT_TRUE(copie->EstEgal(*info));
            EXPECT_TRUE(copie->EstMotPerso(*contexte));
            EXPECT_FALSE(copie->EstCandidatRepetition());
        });
        // A word known without information has no unit of its own.
        EXPECT_TRUE(vus >= 1 || !c.perso);
        EXPECT_EQ(siens > 0, c.perso) << vus << " " << siens;
    }
    contexte->gestionnaire.Retire(nbk::ChaineN(u"Mes mots"));
    // Once the dictionary is gone, the word is unknown again.
    LisUnites(*contexte, analyseur, u"Une glorbinette dans le jardin.", [&](std::string const &graphie,
                                                                             Affiche const *unite) {
        if (graphie == "glorbinette") {
            ASSERT_NE(unite, nullptr);
            EXPECT_NE(unite->Erreurs(), nullptr);
            EXPECT_EQ(unite->DonneInfoMotUnique(), nullptr);
        }
    });
}

TEST_F(AnalyseurLexiqueTest, WhatTheAnalyserKeepsOfTheMainDictionaryLeavesThePersonalOnesTheirSay)
{
    // The analyser keeps, from segment to segment, what the main dictionary
    // says of each word of letters, including that it does not know it. A
    // word of a personal dictionary added or removed between two analyses
    // must change the next one, whatever its case, joiners or full stop; the
    // main dictionary's words must stay known meanwhile.
    struct Cas {
        eLangue langue;
        std::u16string forme; // the personal dictionary's form
        std::vector<std::u16string> cherches; // the texts its search finds it for
        std::u16string texte;
    };
    Cas const cas[] = {
        {eLangue::Francais, u"glorbinette", {u"glorbinette"}, u"Une glorbinette dans le jardin, une glorbinette."},
        {eLangue::Francais, u"Glorbinette", {u"Glorbinette"}, u"Glorbinette et le jardin de Glorbinette."},
        {eLangue::Francais, u"glorbinette", {u"GLORBINETTE"}, u"GLORBINETTE ET LE JARDIN."},
        {eLangue::Francais, u"glorbinette", {u"glorbinette"}, u"Le jardin de la glorbinette."},
        {eLangue::Francais, u"porte-glorbinette", {u"porte-glorbinette"}, u"Le porte-glorbinette du jardin."},
        {eLangue::Francais, u"glorbinette", {u"glorbinette"}, u"L'homme de l'glorbinette."},
        {eLangue::Anglais, u"glorbinette", {u"glorbinette"}, u"The glorbinette in the garden, the glorbinette."},
        {eLangue::Anglais, u"Glorbinette", {u"Glorbinette"}, u"Glorbinette and the garden of Glorbinette."},
        {eLangue::Anglais, u"glorbinette", {u"glorbinette"}, u"The glorbinette's garden and the house."},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(Utf8(c.texte));
        bool const fr = c.langue == eLangue::Francais;
        std::u16string const connu = fr ? u"Le jardin de la maison." : u"The garden of the house.";
        AnalyseurLexique analyseur(c.langue, *contexte, fr ? &francais->Lexique() : &anglais->Lexique());
        std::string const seul = Decris(Analyse(analyseur, c.texte));
        ASSERT_NE(seul, "");
        // Twice: the second time from what the analyser kept.
        EXPECT_EQ(Decris(Analyse(analyseur, c.texte)), seul);

        auto perso = std::make_shared<lexicalfactice::Dictionnaire>(u"Perso", 2 | 4, false);
        for (std::u16string const &cherche : c.cherches)
            perso->Ajoute(u"=" + cherche, lexicalfactice::NouvelleForme(c.forme, 1, u"Perso"));
        contexte->gestionnaire.Ajoute(perso, true);
        EXPECT_EQ(Decris(Analyse(analyseur, c.texte)), "");
        EXPECT_EQ(Decris(Analyse(analyseur, connu)), "");
        contexte->gestionnaire.Retire(nbk::ChaineN(u"Perso"));
        EXPECT_EQ(Decris(Analyse(analyseur, c.texte)), seul);
        EXPECT_EQ(Decris(Analyse(analyseur, connu)), "");
    }
}

TEST_F(AnalyseurLexiqueTest, AWordInSmallLettersCarriesTheFirstReadingTheFullSearchGives)
{
    // The check looks such words up exactly; the reading they carry must be
    // the one the search ignoring case and accents would have found first:
    // words of several readings, some with a capitalised or accented twin.
    AnalyseurLexique analyseur(eLangue::Francais, *contexte, &francais->Lexique());
    rdico::GestionnaireRechercheDico::TableOptions options;
    options.Insere(rdico::MalgrayCasse, 1);
    options.Insere(rdico::MalgrayAccent, 1);
    options.Insere(rdico::AccepteNonAlpha, 1);
    options.Insere(rdico::NePasInclureLocutions, 1);
    for (std::u16string const mot : {u"est", u"porte", u"a", u"fils", u"couvent", u"marche", u"paris", u"ete",
                                     u"été", u"cote", u"côte", u"france"}) {
        SCOPED_TRACE(Utf8(mot));
        rdico::ListeInfoFormes toutes;
        francais->DonneMots(nbk::ChaineN(std::u16string_view(mot)), options, toutes, nullptr);
        auto const premiere = std::find_if(toutes.begin(), toutes.end(), [&mot](auto const &f) {
            return f->DonneChaine().Prete() == std::u16string_view(mot);
        });
        fixture::ControleurPhraseFactice ctrl(*contexte);
        std::unique_ptr<PhraseImpl> const phrase = Phrase(ctrl, u"x " + mot + u" x");
        std::unique_ptr<analyseur::ResAnalyseLexique> res(analyseur.Analyse(*phrase->DonneSegmentRacine(), nullptr));
        res->Finalise(true);
        analyseur.Raz();
        ASSERT_EQ(res->DonneNbAnalyses(), 1);
        Affiche const *unite = nullptr;
        for (int j = res->DonneJetonDebut(); j < res->DonneJetonFin(); ++j)
            if (phrase->DonneGraphieOrigDeA(j, j, false, false).Prete() == std::u16string_view(mot))
                unite = res->DonneAffiche(j, 0);
        if (premiere == toutes.end()) {
            // Not a form of the dictionary: an unknown word.
            ASSERT_NE(unite, nullptr);
            EXPECT_NE(unite->Erreurs(), nullptr);
            continue;
        }
        auto const &lue = dynamic_cast<recherche::FormeDicoLexique const &>(**premiere);
        ASSERT_NE(unite, nullptr);
        auto const *info = dynamic_cast<modules::InfoMotLexique const *>(unite->DonneInfoMotUnique());
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->NoForme(), lue.NoForme());
        EXPECT_EQ(info->NoLemme(), lue.NoLemme());
        EXPECT_EQ(info->Categorie(), lue.Categorie());
    }
}

// A word the main dictionary decides gets a copy of the word information the
// analyser made when it first met the word: on every later meeting, the copy
// is what the form the look-up found gives, field by field.
TEST_F(AnalyseurLexiqueTest, AKeptWordsInformationIsTheFormsOwn)
{
    rdico::GestionnaireRechercheDico::TableOptions options;
    options.Insere(rdico::NePasInclureLocutions, 1);
    struct Cas {
        eLangue langue;
        std::vector<std::u16string> mots;
    };
    Cas const cas[] = {
        {eLangue::Anglais, {u"really", u"quickly", u"fly", u"house", u"the", u"sings", u"colour", u"color", u"on"}},
        {eLangue::Francais, {u"vraiment", u"comment", u"lentement", u"est", u"porte", u"marche", u"la"}},
    };
    for (Cas const &c : cas) {
        auto const &dico = c.langue == eLangue::Francais ? francais : anglais;
        AnalyseurLexique analyseur(c.langue, *contexte, &dico->Lexique());
        for (int tour = 0; tour < 3; ++tour)
            for (std::u16string const &mot : c.mots) {
                SCOPED_TRACE(Utf8(mot) + " " + std::to_string(tour));
                rdico::ListeInfoFormes formes;
                dico->DonneMots(nbk::ChaineN(std::u16string_view(mot)), options, formes, nullptr);
                auto const exacte = std::find_if(formes.begin(), formes.end(), [&mot](auto const &f) {
                    return f->DonneChaine().Prete() == std::u16string_view(mot);
                });
                ASSERT_NE(exacte, formes.end());
                auto const *lue = dynamic_cast<recherche::FormeDicoLexique const *>(exacte->get());
                ASSERT_NE(lue, nullptr);
                modules::InfoMotLexique const attendue(c.langue, *lue);

                fixture::ControleurPhraseFactice ctrl(*contexte);
                std::unique_ptr<PhraseImpl> const phrase = Phrase(ctrl, u"xq " + mot + u" xq " + mot);
                std::unique_ptr<analyseur::ResAnalyseLexique> res(
                    analyseur.Analyse(*phrase->DonneSegmentRacine(), nullptr));
                res->Finalise(true);
                analyseur.Raz();
                ASSERT_EQ(res->DonneNbAnalyses(), 1);
                int nbVus = 0;
                for (int j = res->DonneJetonDebut(); j < res->DonneJetonFin(); ++j) {
                    if (phrase->DonneGraphieOrigDeA(j, j, false, false).Prete() != std::u16string_view(mot))
                        continue;
                    Affiche const *unite = res->DonneAffiche(j, 0);
                    ASSERT_NE(unite, nullptr);
                    auto const *info = dynamic_cast<modules::InfoMotLexique const *>(unite->DonneInfoMotUnique());
                    ASSERT_NE(info, nullptr);
                    ++nbVus;
                    EXPECT_TRUE(info->EstEgal(attendue));
                    EXPECT_EQ(info->NoEntree(), attendue.NoEntree());
                    EXPECT_EQ(info->ClasseFrequence(), attendue.ClasseFrequence());
                    EXPECT_EQ(info->Traits(), attendue.Traits());
                    EXPECT_EQ(info->Region(), attendue.Region());
                    EXPECT_FALSE(info->EstEnDialogue());
                    // The style prisms: the manner adverbs ("really", not "comment").
                    std::vector<IdPrisme> deLUnite;
                    std::vector<IdPrisme> deLaForme;
                    info->DonnePrismes(false, IdPrisme(), deLUnite);
                    attendue.DonnePrismes(false, IdPrisme(), deLaForme);
                    EXPECT_EQ(deLUnite, deLaForme);
                }
                EXPECT_EQ(nbVus, 2);
            }
    }
}

TEST_F(AnalyseurLexiqueTest, WordsTheMainDictionaryDecidesFirstGetTheFullChecksVerdict)
{
    // With the main dictionary searched first, a word of letters it knows is
    // decided without the full check; behind another dictionary (one that
    // holds nothing, so that the answers stay the same) the full check decides
    // every word. Both must give each word the same unit, reading and errors.
    NiceMock<fixture::ContextePersoLexique> derriere;
    ON_CALL(::testing::Const(derriere), DonneReglagesLing()).WillByDefault(::testing::ReturnRef(*reglages));
    derriere.gestionnaire.Ajoute(std::make_shared<lexicalfactice::Dictionnaire>(u"Vide", 2 | 4, false));
    derriere.gestionnaire.Ajoute(francais);
    derriere.gestionnaire.Ajoute(anglais);

    // Each unit of the sentence: its text, its word's reading, the reading its
    // prisms show in the sentence, its spelling variant, its errors' near words.
    auto const empreinte = [](NiceMock<fixture::ContextePersoLexique> &c, AnalyseurLexique &analyseur,
                              std::u16string const &texte) {
        std::string r;
        LisUnites(c, analyseur, texte, [&r](std::string const &graphie, Affiche const *unite) {
            if (unite == nullptr)
                return;
            r += "[" + graphie;
            if (auto const *info = dynamic_cast<modules::InfoMotLexique const *>(unite->DonneInfoMotUnique())) {
                r += " " + std::to_string(info->NoForme()) + "/" + std::to_string(info->NoLemme()) + "/" +
                     std::to_string(static_cast<int>(info->Categorie())) + " p" +
                     std::to_string(info->DonnePrismeCategorie().DonneMot()) + "/" +
                     std::to_string(info->DonnePrismeTemps().DonneMot());
                for (auto const *v : info->DonneTypesIncoherence(false))
                    if (auto const *variante = dynamic_cast<modules::VarianteLexique const *>(v))
                        r += " v" + Utf8(variante->Lemme());
            }
            if (unite->Erreurs() != nullptr) {
                IterListe it(unite->Erreurs());
                void *item = nullptr;
                while (it.Suivant(&item))
                    if (auto const *e = dynamic_cast<ErrMotInconnu const *>(static_cast<ErrInfoImpl *>(item))) {
                        r += " !";
                        for (nbk::ChaineN const &p : e->DonneSuggestions())
                            r += " " + to_string(p);
                    }
            }
            r += "]";
        });
        return r;
    };
    struct Cas {
        eLangue langue;
        std::u16string texte;
    };
    Cas const cas[] = {
        {eLangue::Francais, u"est porte Porte PORTE a A À ça Ça où Où"},
        {eLangue::Francais, u"Etat État ETAT etat état ÉTAT"},
        {eLangue::Francais, u"coeur Coeur COEUR cœur œuvre Œuvre oeuvre"},
        {eLangue::Francais, u"Paris paris PARIS France france FRANCE"},
        {eLangue::Francais, u"aimè Aimè aimè-je eussé Eussé"},
        {eLangue::Francais, u"glorbinette Glorbinette GLORBINETTE McDonald iPhone mAison"},
        {eLangue::Francais, u"Le chien. Le Chien. LE CHIEN. Les chevaux de l'homme."},
        {eLangue::Anglais, u"the The THE i I london London LONDON NASA Nasa nasa"},
        {eLangue::Anglais, u"colour Colour color Color mcdonald Mcdonald McDonald iPhone"},
        {eLangue::Anglais, u"Glorbinette glorbinette aren Aren don DON"},
        // The edges of the words the main dictionary decides: joiners,
        // digits, a full stop or an apostrophe that touches the word, the
        // same word twice, spelling variants and words of several readings.
        {eLangue::Francais, u"L'homme l’homme aujourd'hui peut-être arc-en-ciel porte-monnaie jusqu' à"},
        {eLangue::Francais, u"Le 3e jour, 12h30, A4 et covid19 ; etc. M. Dupont, av. J.-C."},
        {eLangue::Francais, u"Un événement, un évènement ; la clé, la clef ; connaître, connaitre. Evénement."},
        {eLangue::Francais, u"La porte la porte. Il la porte, la belle porte ! Porte-la."},
        {eLangue::Anglais, u"Don't it's John's can't o'clock well-known mother-in-law e.g. etc. Mr. Smith"},
        {eLangue::Anglais, u"The 3rd of May, 5pm, mp3 and B2B; the the; Color colour. COLOUR."},
        {eLangue::Anglais, u"I saw a saw. They saw the old man in the house, the house saw."},
        // Words before a full stop, met again in later sentences: in small
        // letters, with capitals, an abbreviation, a word the main dictionary
        // does not know, words of several readings.
        {eLangue::Francais, u"Il la porte. La porte. Ça marche. Il marche. Etc. etc. Le chat. Le Chat. Glorbe."},
        {eLangue::Anglais, u"I saw. The saw. He is old. The old. Etc. etc. Mr. The cat. The Cat. Glorbe."},
    };
    char const *stage = std::getenv("QUORVEL_STAGE_DIR");
    ASSERT_NE(stage, nullptr);
    lexique::SequencesCategories const sequences(
        UniChemin(QString::fromStdString(std::string(stage) + "/LingFR/sequences.fr.qsc")));
    modules::VariantesLexique const variantesFrancais(eLangue::Francais, francais->Lexique());
    modules::VariantesLexique const variantesAnglais(eLangue::Anglais, anglais->Lexique());
    for (Cas const &c : cas) {
        SCOPED_TRACE(Utf8(c.texte));
        bool const fr = c.langue == eLangue::Francais;
        lexique::Lexique const &lexique = fr ? francais->Lexique() : anglais->Lexique();
        AnalyseurLexique enTete(c.langue, *contexte, &lexique);
        AnalyseurLexique apres(c.langue, derriere, &lexique);
        for (AnalyseurLexique *a : {&enTete, &apres}) {
            a->MetsVariantes(fr ? &variantesFrancais : &variantesAnglais);
            if (fr)
                a->MetsSequences(&sequences);
        }
        // Twice: the second time from what the analysers kept.
        for (int fois = 0; fois < 2; ++fois)
            EXPECT_EQ(empreinte(*contexte, enTete, c.texte), empreinte(derriere, apres, c.texte));
    }
}

TEST_F(AnalyseurLexiqueTest, VerdictsKeptFromTheMainDictionaryAloneYieldToAPersonalOne)
{
    // While the main dictionary is the only one of the language, the verdicts
    // of the words the full check decides (a word and its full stop, an
    // elision, a compound) are kept from segment to segment; a personal
    // dictionary that holds the text whole must have its say at the next
    // analysis, and the main dictionary's verdict come back once it is
    // removed.
    auto const empreinte = [](AnalyseurLexique &analyseur, std::u16string const &texte) {
        std::string r;
        LisUnites(*contexte, analyseur, texte, [&r](std::string const &graphie, Affiche const *unite) {
            r += "[" + graphie;
            if (unite == nullptr)
                r += " .";
            else if (auto const *info = dynamic_cast<modules::InfoMotLexique const *>(unite->DonneInfoMotUnique()))
                r += " " + std::to_string(info->NoForme());
            else
                r += " -";
            r += unite != nullptr && unite->Erreurs() != nullptr ? " !]" : "]";
        });
        return r;
    };
    struct Cas {
        eLangue langue;
        std::u16string personnelle; // the text the personal dictionary holds
        std::u16string texte;
    };
    Cas const cas[] = {
        {eLangue::Francais, u"maison.", u"La maison."},
        {eLangue::Francais, u"porte.", u"Il la porte. La porte."},
        {eLangue::Francais, u"l'homme", u"De l'homme, de l'homme."},
        {eLangue::Francais, u"chat-chien", u"Le chat-chien et le chat-chien."},
        {eLangue::Anglais, u"house.", u"The house."},
        {eLangue::Anglais, u"saw.", u"I saw. The saw."},
        {eLangue::Anglais, u"dog-cat", u"The dog-cat and the dog-cat."},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(Utf8(c.texte));
        lexique::Lexique const &lexique =
            c.langue == eLangue::Francais ? francais->Lexique() : anglais->Lexique();
        AnalyseurLexique garde(c.langue, *contexte, &lexique);
        std::string const seul = empreinte(garde, c.texte);
        EXPECT_EQ(empreinte(garde, c.texte), seul);

        auto perso = std::make_shared<lexicalfactice::Dictionnaire>(u"Perso", 2 | 4, false);
        perso->Ajoute(u"=" + c.personnelle, lexicalfactice::NouvelleForme(c.personnelle, 1, u"Perso"));
        contexte->gestionnaire.Ajoute(perso, true);
        AnalyseurLexique neuf(c.langue, *contexte, &lexique);
        std::string const avecPerso = empreinte(neuf, c.texte);
        // The personal form is taken: the word no longer carries the main
        // dictionary's information.
        EXPECT_NE(avecPerso, seul);
        EXPECT_EQ(empreinte(garde, c.texte), avecPerso);
        contexte->gestionnaire.Retire(nbk::ChaineN(u"Perso"));
        EXPECT_EQ(empreinte(garde, c.texte), seul);
    }
}

TEST_F(AnalyseurLexiqueTest, WithoutTheMainDictionaryNothingIsReported)
{
    // A context the module has not served yet: no word is called unknown.
    NiceMock<fixture::ContextePersoLexique> nu;
    AnalyseurLexique analyseur(eLangue::Francais, nu);
    EXPECT_EQ(Decris(Analyse(analyseur, u"Le chein aboie.")), "");
    // The next context has it.
    analyseur.MetsContextePerso(*contexte);
    EXPECT_EQ(Decris(Analyse(analyseur, u"Le chein aboie.")).substr(0, 7), "[chein ");
}

TEST_F(AnalyseurLexiqueTest, HostileTextsAreAnalysedWithoutACrash)
{
    std::u16string controle = u"le\u0001chat\u0007dort\u007f\u0000ici";
    std::u16string surrogats = u"le chat ";
    surrogats += char16_t(0xD800);
    surrogats += u"dort ";
    surrogats += char16_t(0xDC00);
    surrogats += u"ici\xD83D";
    std::u16string longue;
    while (longue.size() < 65535)
        longue += u"Le chein noir de l'hommme dort. ";
    longue.resize(65535);
    std::u16string motLong(5000, u'a');
    std::u16string elisions;
    for (int i = 0; i < 200; ++i)
        elisions += u"l'";
    elisions += u"x";
    std::u16string traits;
    for (int i = 0; i < 500; ++i)
        traits += u"ab-";
    // Words no lexicon holds at every position, more than get near words.
    std::u16string inconnus;
    for (int i = 0; i < 90; ++i) {
        std::u16string mot = u"zq";
        for (int k = i; k > 0; k /= 7)
            mot += static_cast<char16_t>(u'b' + k % 7);
        inconnus += mot + u"x'" + mot + u"w ";
    }
    CasCorrect const cas[] = {
        {"unknown words everywhere", inconnus},
        {"control characters", controle},
        {"lone surrogates", surrogats},
        {"a 65,535-unit sentence", longue},
        {"only punctuation", u"!!! ??? ... ;;; « » — – ’’’"},
        {"only spaces", u"      \u00a0\u202f  "},
        {"nothing", u""},
        {"a 5,000-letter word", motLong},
        {"a chain of elisions", elisions},
        {"a chain of hyphens", traits},
    };
    for (eLangue const langue : {eLangue::Francais, eLangue::Anglais}) {
        AnalyseurLexique analyseur(langue, *contexte);
        for (CasCorrect const &c : cas) {
            SCOPED_TRACE(c.nom);
            std::vector<Signale> const signales = Analyse(analyseur, c.texte);
            for (Signale const &s : signales) {
                EXPECT_LE(s.suggestions.size(), analyseur::ProposeurMots::kNbPropositionsMax);
                // Each proposal once, none the word itself.
                std::vector<std::u16string> tries = s.suggestions;
                std::sort(tries.begin(), tries.end());
                EXPECT_EQ(std::adjacent_find(tries.begin(), tries.end()), tries.end()) << Utf8(s.mot);
                EXPECT_EQ(std::find(tries.begin(), tries.end(), s.mot), tries.end()) << Utf8(s.mot);
            }
        }
    }
}

// The reading a word's category prism shows, chosen in the sentence: the
// grammar's words before the others without counts, and the French counts
// where they are sure ("la" a pronoun before a verb).
struct CasCategorie {
    char const *nom;
    eLangue langue;
    bool sequences;
    std::u16string texte;
    std::vector<std::pair<std::string, modules::eNoPrismeModule>> attendus;
};

TEST_F(AnalyseurLexiqueTest, LaCategorieDUnMotSeChoisitDansSaPhrase)
{
    using namespace modules;
    char const *stage = std::getenv("QUORVEL_STAGE_DIR");
    ASSERT_NE(stage, nullptr);
    lexique::SequencesCategories const sequences(
        UniChemin(QString::fromStdString(std::string(stage) + "/LingFR/sequences.fr.qsc")));
    std::vector<CasCategorie> const cas = {
        {"francaisSansComptes", eLangue::Francais, false, u"Il marche dans la maison.",
         {{"dans", kPrismePrepositions}, {"la", kPrismeDeterminants}, {"maison", kPrismeNoms}}},
        {"francaisAvecComptes", eLangue::Francais, true, u"Il marche dans la maison.",
         {{"dans", kPrismePrepositions}, {"la", kPrismeDeterminants}, {"maison", kPrismeNoms}, {"marche", kPrismeVerbesConjugues}}},
        {"pronomSansComptes", eLangue::Francais, false, u"Je la vois.", {{"la", kPrismePronoms}}},
        {"pronomAvecComptes", eLangue::Francais, true, u"Je la vois.", {{"la", kPrismePronoms}}},
        {"verbeApresUnPronom", eLangue::Francais, false, u"Il marche.", {{"marche", kPrismeVerbesConjugues}}},
        {"anglais", eLangue::Anglais, false, u"The old man sings in the house.",
         {{"The", kPrismeDeterminants}, {"old", kPrismeAdjectifs}, {"in", kPrismePrepositions}, {"house", kPrismeNoms},
          {"sings", kPrismeVerbesConjugues}}},
    };
    for (CasCategorie const &c : cas) {
        SCOPED_TRACE(c.nom);
        auto const &dico = c.langue == eLangue::Francais ? francais : anglais;
        AnalyseurLexique analyseur(c.langue, *contexte, &dico->Lexique());
        if (c.sequences)
            analyseur.MetsSequences(&sequences);
        fixture::ControleurPhraseFactice ctrl(*contexte);
        std::unique_ptr<PhraseImpl> const phrase = Phrase(ctrl, c.texte);
        std::unique_ptr<analyseur::ResAnalyseLexique> res(analyseur.Analyse(*phrase->DonneSegmentRacine(), nullptr));
        res->Finalise(true);
        ASSERT_EQ(res->DonneNbAnalyses(), 1);
        std::map<std::string, IdPrisme> prismes;
        for (int j = res->DonneJetonDebut(); j < res->DonneJetonFin(); ++j)
            if (Affiche const *unite = res->DonneAffiche(j, 0); unite != nullptr && unite->EstUnMot())
                if (auto const *info = dynamic_cast<InfoMotLexique const *>(unite->DonneInfoMotUnique()))
                    prismes[to_string(phrase->DonneGraphieOrigDeA(j, j, false, false))] = info->DonnePrismeCategorie();
        for (auto const &[mot, no] : c.attendus) {
            SCOPED_TRACE(mot);
            ASSERT_TRUE(prismes.contains(mot));
            EXPECT_EQ(prismes[mot], IdPrismeModule(c.langue, no));
        }
    }
}

// What the analysis of a sentence gives each token, segment after segment: its
// unit or none, the unit's errors (unknown words with their near words), the
// word's categories, as read prism and as its reading, and dialogue.
std::string UnitesEnTexte(AnalyseurLexique &analyseur, fixture::ContextePersoLexique &c, std::u16string const &texte)
{
    fixture::ControleurPhraseFactice ctrl(c);
    auto phrase = std::make_unique<PhraseImpl>(nbk::ChaineNAvecAttributs(nbk::ChaineN(std::u16string_view(texte))), 0,
                                               nullptr, 0, &ctrl, 0, eNiveauIntron{}, eTypeIntronAucun, std::nullopt);
    phrase->MetsEstDernierePhraseDuBloc(true);
    phrase->Jetonise();
    phrase->Segmente(false);
    std::string r;
    for (Segment *segment : phrase->DonneSegments()) {
        std::unique_ptr<analyseur::ResAnalyseLexique> res(analyseur.Analyse(*segment, nullptr));
        res->Finalise(true);
        analyseur.Raz();
        r += "|";
        if (res->DonneNbAnalyses() == 0)
            continue;
        for (int j = res->DonneJetonDebut(); j < res->DonneJetonFin(); ++j) {
            r += " " + to_string(phrase->DonneGraphieOrigDeA(j, j, false, false));
            Affiche const *unite = res->DonneAffiche(j, 0);
            if (unite == nullptr)
                continue;
            r += "[";
            if (unite->Erreurs() != nullptr) {
                IterListe it(unite->Erreurs());
                void *item = nullptr;
                while (it.Suivant(&item))
                    if (auto const *e = dynamic_cast<ErrMotInconnu const *>(static_cast<ErrInfoImpl *>(item))) {
                        r += "?";
                        for (nbk::ChaineN const &p : e->DonneSuggestions())
                            r += to_string(p) + ",";
                    } else {
                        r += "!";
                    }
            }
            if (unite->EstUnMot())
                if (auto const *info = dynamic_cast<modules::InfoMotLexique const *>(unite->DonneInfoMotUnique()))
                    r += "c" + std::to_string(static_cast<int>(info->Categorie())) + "p" +
                         std::to_string(info->DonnePrismeCategorie().DonneMot()) + "t" +
                         std::to_string(info->DonnePrismeTemps().DonneMot()) + (info->EstEnDialogue() ? "d" : "");
            r += "]";
        }
    }
    return r;
}

// One analyser keeps its lists from one segment to the next: what it gives a
// sentence after longer and shorter ones, with known, unknown and ambiguous
// words at the same places, is what a new analyser gives it.
TEST_F(AnalyseurLexiqueTest, AnAnalyserThatGoesOnAnswersAsANewOne)
{
    struct Suite {
        eLangue langue;
        std::vector<std::u16string> textes;
    };
    Suite const suites[] = {
        {eLangue::Anglais,
         {u"The old man sings in the house while the young women dance in the garden and the dogs bark at the moon.",
          u"Teh olld mann sings.", u"The old man sings in the house.", u"Xqzt blorf the in old.",
          // An unknown word where the sentence before had a verb: the word before
          // it reads as a determiner only before what goes on with a noun.
          u"We sing and they dance.", u"That blorf is fine.",
          u"\u201CNow,\u201D she said, \u201Cthe old house is ours.\u201D", u"Old.", u"",
          u"The the old old man man.", u"In the house the old man sings (in the garden) and then he stops."}},
        {eLangue::Francais,
         {u"Il marche dans la maison pendant que les enfants jouent dans le jardin avec les chiens du voisin.",
          u"Je la vois.", u"Il marhce dasn la maisno.", u"\u00AB\u00A0Je viens\u00A0\u00BB, dit-il.",
          u"La la la.", u"Il marche dans la maison."}},
    };
    for (Suite const &suite : suites) {
        auto const &dico = suite.langue == eLangue::Francais ? francais : anglais;
        AnalyseurLexique continue_(suite.langue, *contexte, &dico->Lexique());
        for (int tour = 0; tour < 2; ++tour)
            for (std::u16string const &texte : suite.textes) {
                SCOPED_TRACE(to_string(nbk::ChaineN(std::u16string_view(texte))));
                AnalyseurLexique neuf(suite.langue, *contexte, &dico->Lexique());
                EXPECT_EQ(UnitesEnTexte(continue_, *contexte, texte), UnitesEnTexte(neuf, *contexte, texte));
            }
    }
}

// Words that share the table's fingerprint (same length, same first and last
// four units) each get their own verdict, in one sentence and from one to the
// next, known or not, whichever comes first.
TEST_F(AnalyseurLexiqueTest, WordsThatShareASlotOfTheKeptWordsGetTheirOwnVerdict)
{
    using Acces = analyseur::AccesMotsVus<int>;
    ASSERT_EQ(Acces::Empreinte(u"organization"), Acces::Empreinte(u"orgaxxxxtion"));
    ASSERT_EQ(Acces::Empreinte(u"organisation"), Acces::Empreinte(u"orgaxxxxtion"));
    AnalyseurLexique continue_(eLangue::Anglais, *contexte, &anglais->Lexique());
    std::u16string const textes[] = {u"The organization of orgaxxxxtion is good.", u"Orgaxxxxtion and organization.",
                                     u"An organization.", u"An orgaxxxxtion.", u"The organisation of orgaxxxxtion."};
    for (int tour = 0; tour < 2; ++tour)
        for (std::u16string const &texte : textes) {
            SCOPED_TRACE(to_string(nbk::ChaineN(std::u16string_view(texte))));
            AnalyseurLexique neuf(eLangue::Anglais, *contexte, &anglais->Lexique());
            std::string const attendu = UnitesEnTexte(neuf, *contexte, texte);
            EXPECT_EQ(UnitesEnTexte(continue_, *contexte, texte), attendu);
            // The unknown word is reported, the known one is not.
            if (texte.find(u"xxxx") != std::u16string::npos) {
                EXPECT_NE(attendu.find("xxxxtion[?"), std::string::npos) << attendu;
            }
            if (texte.find(u"organ") != std::u16string::npos) {
                EXPECT_EQ(attendu.find("ization[?"), std::string::npos) << attendu;
            }
        }
}

// The fingerprints a segment's words get before they are looked up are each
// word's own: after a sentence, each word looked up in the main dictionary
// (known or not) is in the table in front of the kept words at its
// fingerprint, whatever the words around it (before a full stop, elided, a
// number), and the answers stay those of a fresh analyser.
TEST_F(AnalyseurLexiqueTest, EachWordIsKeptAtItsOwnFingerprint)
{
    struct Cas {
        std::u16string texte;
        std::vector<std::u16string> gardes; // in the table afterwards
    };
    Cas const cas[] = {
        {u"The house is green.", {u"The", u"house", u"is"}},
        {u"Etc. the old man's dog barks at 12 big cats.", {u"the", u"old", u"dog", u"barks", u"at", u"big"}},
        {u"A wxqzt word and another wxqzt here.", {u"A", u"wxqzt", u"word", u"and", u"another"}},
        // One slot for both: the last one looked up holds it.
        {u"organization organisation, good day", {u"organisation", u"good"}},
    };
    AnalyseurLexique continue_(eLangue::Anglais, *contexte, &anglais->Lexique());
    for (int tour = 0; tour < 2; ++tour)
        for (Cas const &c : cas) {
            SCOPED_TRACE(to_string(nbk::ChaineN(std::u16string_view(c.texte))));
            AnalyseurLexique neuf(eLangue::Anglais, *contexte, &anglais->Lexique());
            EXPECT_EQ(UnitesEnTexte(continue_, *contexte, c.texte), UnitesEnTexte(neuf, *contexte, c.texte));
            for (AnalyseurLexique const *a : {&continue_, &neuf})
                for (std::u16string const &m : c.gardes)
                    EXPECT_TRUE(a->GardeEnTete(m)) << to_string(nbk::ChaineN(std::u16string_view(m)));
        }
}

// The words an analyser keeps are dropped with the table in front of them:
// when they grow past what is kept, and when the analyser goes to another
// context and back. The words met again afterwards are read anew.
TEST_F(AnalyseurLexiqueTest, TheKeptWordsAreDroppedWithTheirTable)
{
    NiceMock<fixture::ContextePersoLexique> autre;
    ON_CALL(::testing::Const(autre), DonneReglagesLing()).WillByDefault(::testing::ReturnRef(*reglages));
    autre.gestionnaire.Ajoute(anglais);
    std::u16string const texte = u"The organization of the house is good and orgaxxxxtion is not.";
    std::u16string beaucoup;
    // More words than the analyser keeps (8,192).
    for (std::size_t i = 0; i < 8300; ++i) {
        beaucoup += u"zq";
        for (std::size_t n = i, k = 0; k < 3; ++k, n /= 26)
            beaucoup += static_cast<char16_t>(u'a' + n % 26);
        beaucoup += u' ';
    }
    beaucoup += u"end.";
    AnalyseurLexique neuf(eLangue::Anglais, *contexte, &anglais->Lexique());
    std::string const attendu = UnitesEnTexte(neuf, *contexte, texte);
    ASSERT_NE(attendu.find("xxxxtion[?"), std::string::npos) << attendu;
    AnalyseurLexique garde(eLangue::Anglais, *contexte, &anglais->Lexique());
    EXPECT_EQ(UnitesEnTexte(garde, *contexte, texte), attendu);
    UnitesEnTexte(garde, *contexte, beaucoup);
    EXPECT_EQ(UnitesEnTexte(garde, *contexte, texte), attendu);
    EXPECT_EQ(UnitesEnTexte(garde, *contexte, texte), attendu);
    garde.MetsContextePerso(autre);
    EXPECT_EQ(UnitesEnTexte(garde, autre, texte), attendu);
    garde.MetsContextePerso(*contexte);
    EXPECT_EQ(UnitesEnTexte(garde, *contexte, texte), attendu);
}

// The kept choices answer as the counts: the same tag, or none and the tag
// passed left as it was, for questions asked again, questions sharing a slot,
// and two sets of counts asked in turn.
TEST(ChoixMemorises, AnswersAsTheCounts)
{
    using lexique::Bit;
    using lexique::MasqueEtiquettes;
    std::mt19937 alea(169);
    auto masque = [&alea](uint32_t nb) {
        MasqueEtiquettes m = 0;
        for (uint32_t k = 0; k < nb; ++k)
            m |= MasqueEtiquettes(1) << (alea() % lexique::kNbEtiquettes);
        return m;
    };
    auto comptes = [&](std::string const &langue, int nbPhrases) {
        lexique::EcrivainSequencesCategories ecrivain(langue, 16);
        using E = lexique::Etiquette;
        // A word that is a noun before a verb and an adjective before a noun,
        // a determiner after a preposition and a pronoun after a verb.
        for (int i = 0; i < nbPhrases / 10; ++i) {
            ecrivain.AjoutePhrase({Bit(E::Determinant), Bit(E::Nom), Bit(E::VerbeFini)});
            ecrivain.AjoutePhrase({Bit(E::Determinant), Bit(E::Adjectif), Bit(E::Nom)});
            ecrivain.AjoutePhrase({Bit(E::Preposition), Bit(E::Determinant), Bit(E::Nom)});
            ecrivain.AjoutePhrase({Bit(E::VerbeFini), Bit(E::Pronom), Bit(E::Nom)});
        }
        for (int i = 0; i < nbPhrases; ++i) {
            std::vector<MasqueEtiquettes> phrase;
            for (uint32_t k = 0, n = 2 + alea() % 8; k < n; ++k)
                phrase.push_back(masque(1 + alea() % 2 * (alea() % 3)));
            ecrivain.AjoutePhrase(phrase);
        }
        return std::make_unique<lexique::SequencesCategories>(ecrivain.Construis());
    };
    auto const premiers = comptes("fr", 3000);
    auto const seconds = comptes("en", 300);
    // A few questions, asked many times, in a table much smaller than them all.
    struct Question {
        MasqueEtiquettes gauche, candidats, droite;
    };
    // Each question next to ones that differ from it in one mask alone.
    std::vector<Question> questions;
    {
        using E = lexique::Etiquette;
        MasqueEtiquettes const ambigu = Bit(E::Nom) | Bit(E::Adjectif), ambigu2 = Bit(E::Determinant) | Bit(E::Pronom);
        for (int i = 0; i < 20; ++i)
            for (Question const &q : {Question{Bit(E::Determinant), ambigu, Bit(E::VerbeFini)},
                                      Question{Bit(E::Determinant), ambigu, Bit(E::Nom)},
                                      Question{Bit(E::Preposition), ambigu2, Bit(E::Nom)},
                                      Question{Bit(E::VerbeFini), ambigu2, Bit(E::Nom)}})
                questions.push_back(q);
    }
    for (int i = 0; i < 500; ++i) {
        Question const q{i % 7 == 0 ? 0 : masque(1 + alea() % 2), masque(2 + alea() % 2),
                         i % 11 == 0 ? 0 : masque(1 + alea() % 2)};
        Question g = q, c = q, d = q;
        g.gauche = masque(1 + alea() % 2);
        c.candidats = masque(2 + alea() % 2);
        d.droite = masque(1 + alea() % 2);
        for (Question const &autre : {q, g, q, c, q, d})
            questions.push_back(autre);
    }
    // The table of every day, and tables of one and of four slots, where
    // questions that differ in any mask meet.
    for (unsigned bits : {analyseur::ChoixMemorises::kBitsCases, 0u, 2u}) {
        SCOPED_TRACE(bits);
        analyseur::ChoixMemorises choix(bits);
        int sures = 0, pasSures = 0;
        for (int pas = 0; pas < 40000; ++pas) {
            lexique::SequencesCategories const &s = (pas / 5000) % 2 == 0 ? *premiers : *seconds;
            // In order, then drawn from the first few, then from all.
            Question const &q = pas < 10000   ? questions[static_cast<std::size_t>(pas) % questions.size()]
                                : pas < 25000 ? questions[alea() % 200]
                                              : questions[alea() % questions.size()];
            lexique::Etiquette attendue = lexique::Etiquette::Limite, obtenue = lexique::Etiquette::Limite;
            bool const sure = s.Choisis(q.gauche, q.candidats, q.droite, attendue);
            ASSERT_EQ(choix.Choisis(s, q.gauche, q.candidats, q.droite, obtenue), sure) << pas;
            ASSERT_EQ(obtenue, attendue) << pas;
            (sure ? sures : pasSures)++;
        }
        // Both answers were met.
        EXPECT_GT(sures, 1000);
        EXPECT_GT(pasSures, 1000);
    }
}

// The table in front of a map answers as the map: what it finds is the map's
// entry of that very word, or nothing; words that share a slot, words of every
// length from none to past the fingerprint, and the table emptied with the map.
TEST(AccesMotsVus, AnswersAsTheMapItStandsBefore)
{
    using Acces = analyseur::AccesMotsVus<int>;
    std::vector<std::u16string> mots{u"", u"a", u"ab", u"abc", u"abcd", u"abcde", u"abcdefgh", u"abcdefghi"};
    // Same length, same ends: one fingerprint.
    for (char16_t c = u'a'; c <= u'z'; ++c)
        mots.push_back(std::u16string(u"orga") + c + u"izatio" + u"n");
    ASSERT_EQ(Acces::Empreinte(mots[8]), Acces::Empreinte(mots[9]));
    std::mt19937 alea(169);
    for (int i = 0; i < 300; ++i) {
        std::u16string m;
        std::size_t const lg = alea() % 14;
        for (std::size_t k = 0; k < lg; ++k)
            m += static_cast<char16_t>(u'a' + alea() % 3);
        mots.push_back(m);
    }
    std::unordered_map<std::u16string, int> carte;
    Acces acces;
    int trouves = 0;
    for (int pas = 0; pas < 20000; ++pas) {
        if (pas % 5000 == 4999) {
            carte.clear();
            acces.Vide();
        }
        std::u16string const &mot = mots[alea() % mots.size()];
        uint64_t const empreinte = Acces::Empreinte(mot);
        if (int *vu = acces.Trouve(mot, empreinte)) {
            auto const it = carte.find(mot);
            ASSERT_NE(it, carte.end());
            ASSERT_EQ(vu, &it->second);
            ++trouves;
            continue;
        }
        auto const place = carte.try_emplace(mot, pas).first;
        acces.Note(place->first, empreinte, &place->second);
        ASSERT_EQ(acces.Trouve(mot, empreinte), &place->second);
    }
    EXPECT_GT(trouves, 10000);
}

// The compare of four units at a time sees a difference at every place of
// words of every length, on both sides of each block's edge and in the last
// four units read again.
TEST(AccesMotsVus, TheCompareSeesEveryDifference)
{
    using Acces = analyseur::AccesMotsVus<int>;
    for (std::size_t n = 0; n <= 21; ++n) {
        std::u16string const a(n, u'e');
        EXPECT_TRUE(Acces::Egaux(a.data(), a.data(), n));
        std::u16string const copie = a;
        EXPECT_TRUE(Acces::Egaux(a.data(), copie.data(), n)) << n;
        for (std::size_t i = 0; i < n; ++i) {
            std::u16string b = a;
            b[i] = u'\u0165'; // another unit whose low byte is the same
            EXPECT_FALSE(Acces::Egaux(a.data(), b.data(), n)) << n << " " << i;
            b[i] = u'f';
            EXPECT_FALSE(Acces::Egaux(b.data(), a.data(), n)) << n << " " << i;
        }
    }
}

// ---- Dialogue and quoted speech ----

// The zones of a sentence cut into tokens by the engine, each as its text.
std::vector<std::string> ZonesEnTexte(PhraseImpl const &phrase)
{
    std::vector<std::string> zones;
    for (auto const &[premier, dernier] : analyseur::TrouveZonesDialogue(phrase))
        zones.push_back(to_string(phrase.DonneGraphieOrigDeA(premier, dernier, false, false)));
    return zones;
}

// The sift of the sign scan lets through every unit either sign test accepts,
// and the scan answers as the plain one at every place of a sign, on both sides
// of each block's edge, in texts of every length around the block's.
TEST(ContientSigne, AnswersAsThePlainScan)
{
    for (uint32_t c = 0; c <= 0xFFFF; ++c) {
        auto const u = static_cast<char16_t>(c);
        if (modules::InfoMotGuillemet::EstSigneGuillemet(u) || analyseur::EstSigneDeDialogue(u))
            ASSERT_TRUE(u == u'"' || u >= u'\u00AB') << c;
    }
    auto const plainGuillemet = [](std::u16string_view t) {
        return std::any_of(t.begin(), t.end(), modules::InfoMotGuillemet::EstSigneGuillemet);
    };
    auto const plainDialogue = [](std::u16string_view t) {
        return std::any_of(t.begin(), t.end(), analyseur::EstSigneDeDialogue);
    };
    // Units that pass the sift without being a sign of one test or the other,
    // and signs of each.
    char16_t const insertions[] = {u'"', u'\u00AB', u'\u00BB', u'\u2019', u'\u2014', u'\u201E', u'\u00E9',
                                   u'\u00AC', u'\u0152', u'\u00AA', u'\''};
    for (std::size_t n = 0; n <= 49; ++n) {
        std::u16string const fond(n, u'a');
        EXPECT_FALSE(analyseur::ContientSigne(fond, modules::InfoMotGuillemet::EstSigneGuillemet)) << n;
        for (std::size_t p = 0; p < n; ++p)
            for (char16_t const c : insertions) {
                std::u16string t = fond;
                t[p] = c;
                SCOPED_TRACE(std::to_string(n) + " " + std::to_string(p) + " " + std::to_string(int(c)));
                EXPECT_EQ(analyseur::ContientSigne(t, modules::InfoMotGuillemet::EstSigneGuillemet),
                          plainGuillemet(t));
                EXPECT_EQ(analyseur::ContientSigne(t, analyseur::EstSigneDeDialogue), plainDialogue(t));
                // A unit that passes the sift before the sign in the same block.
                if (p > 0) {
                    t[p - 1] = u'\u00E9';
                    EXPECT_EQ(analyseur::ContientSigne(t, modules::InfoMotGuillemet::EstSigneGuillemet),
                              plainGuillemet(t));
                    EXPECT_EQ(analyseur::ContientSigne(t, analyseur::EstSigneDeDialogue), plainDialogue(t));
                }
            }
    }
}

TEST_F(AnalyseurLexiqueTest, LesDialoguesEtLesCitationsSeLisentDansLaPhrase)
{
    struct Cas {
        char const *nom;
        std::u16string texte;
        std::vector<std::string> zones;
    };
    std::vector<Cas> const cas = {
        // Lines of dialogue, from the dash to the end.
        {"tiretCadratin", u"— Bonjour, mon ami, dit-il en souriant.", {"— Bonjour, mon ami, dit-il en souriant."}},
        {"tiretQuestion", u"— Comment vas-tu aujourd’hui ?", {"— Comment vas-tu aujourd’hui ?"}},
        {"tiretDemiCadratin", u"– Viens vite !", {"– Viens vite !"}},
        {"barreHorizontale", u"\u2015 Viens vite !", {"\u2015 Viens vite !"}},
        {"ligneDeListe", u"— premier point de la liste", {}},
        {"ligneDeListePointVirgule", u"– les pommes ;", {}},
        // Quoted speech.
        {"guillemetsPonctues", u"Il répondit : « Je viendrai demain. »", {"« Je viendrai demain. »"}},
        {"deuxPointsSansPonctuation", u"Elle annonça : « je pars » puis sortit.", {"« je pars »"}},
        {"verbeApres", u"« Je viendrai demain », promit-elle.", {"« Je viendrai demain »"}},
        {"verbeAvant", u"Il murmura « adieu » et partit.", {"« adieu »"}},
        {"anglaisVirgule", u"“Hello,” she said.", {"“Hello,”"}},
        {"anglaisPronomPuisVerbe", u"“Now” she whispered.", {"“Now”"}},
        {"anglaisDroits", u"He said, \"Come in.\"", {"\"Come in.\""}},
        {"ouvertVersLaSuite", u"« Je ne sais pas encore.", {"« Je ne sais pas encore."}},
        {"fermeDepuisAvant", u"Nous verrons bien. »", {"Nous verrons bien. »"}},
        {"deuxCitations", u"« Oui ! » cria-t-il, puis « Non ! »", {"« Oui ! »", "« Non ! »"}},
        {"guillemetBas", u"Il dit \u201EOui.\u201D", {"\u201EOui.\u201D"}},
        {"seulementFermeEnTete", u"\u201D Nous verrons.", {}},
        // Ordinary quotations: a word, a title, a term.
        {"motCite", u"Le mot « bug » vient de l’anglais.", {}},
        {"titre", u"Il lit « Le Monde » chaque matin.", {}},
        {"termeAnglais", u"These so-called “smart” phones are everywhere.", {}},
        {"guillemetsVides", u"Rien entre « » ici.", {}},
        {"sansGuillemets", u"Le jardin était rempli de fleurs.", {}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        fixture::ControleurPhraseFactice ctrl(*contexte);
        std::unique_ptr<PhraseImpl> const phrase = Phrase(ctrl, c.texte);
        EXPECT_EQ(ZonesEnTexte(*phrase), c.zones);
    }
}

TEST_F(AnalyseurLexiqueTest, DesJetonsSansTexteNeFormentAucuneZone)
{
    using Vues = std::vector<std::u16string_view>;
    EXPECT_TRUE(analyseur::TrouveZonesDialogue(Vues{}).empty());
    EXPECT_TRUE(analyseur::TrouveZonesDialogue(Vues{u"", u" ", u""}).empty());
    // A dash alone, marks alone, a mark closing nothing in a sentence of marks.
    EXPECT_TRUE(analyseur::TrouveZonesDialogue(Vues{u"\u2014"}).empty());
    EXPECT_TRUE(analyseur::TrouveZonesDialogue(Vues{u"\u00AB", u"\u00BB", u"\u00BB"}).empty());
    EXPECT_TRUE(analyseur::TrouveZonesDialogue(Vues{u"\"", u"\"", u"\""}).empty());
    // A word cut off (an empty view in its place) leaves the rest readable.
    EXPECT_EQ(analyseur::TrouveZonesDialogue(Vues{u"\u00AB", u"Oui", u"", u"!", u"\u00BB"}),
              (analyseur::ZonesDialogue{{0, 4}}));
}

TEST_F(AnalyseurLexiqueTest, LesVerbesDeParole)
{
    for (std::u16string_view const mot : {u"dit", u"Dit-il", u"s’écria", u"s'exclama", u"RÉPONDIT", u"said", u"Whispered"})
        EXPECT_TRUE(analyseur::EstVerbeDeParole(mot)) << to_string(nbk::ChaineN(mot));
    for (std::u16string_view const mot : {u"", u"-", u"s'", u"maison", u"sa", u"called", u"disons"})
        EXPECT_FALSE(analyseur::EstVerbeDeParole(mot)) << to_string(nbk::ChaineN(mot));
}

// The analysis marks the speech's words and signs, and the tree as holding
// dialogue (the engine's own questions are asked end to end, in the margin's
// tests).
// The quotation marks that get a unit of their own: none where the text has
// no sign, both ends of the sentence, not a sign inside a word.
TEST_F(AnalyseurLexiqueTest, LesGuillemetsSeulsRecoiventLeurUnite)
{
    struct Cas {
        char const *nom;
        std::u16string texte;
        std::string guillemets; // the tokens with a mark's unit, joined by spaces
    };
    std::vector<Cas> const cas = {
        {"sansSigne", u"No quotes here.", ""},
        {"auxDeuxBouts", u"\"Yes\"", "\" \""},
        {"simples", u"It is \u2018odd\u2019 indeed.", "\u2018 \u2019"},
        {"apostropheDansUnMot", u"I don\u2019t know.", ""},
        {"dernierCaractere", u"He said \u201Cno\u201D", "\u201C \u201D"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        AnalyseurLexique analyseur(eLangue::Anglais, *contexte, &anglais->Lexique());
        fixture::ControleurPhraseFactice ctrl(*contexte);
        std::unique_ptr<PhraseImpl> const phrase = Phrase(ctrl, c.texte);
        std::string signes;
        for (Segment *segment : phrase->DonneSegments()) {
            std::unique_ptr<analyseur::ResAnalyseLexique> res(analyseur.Analyse(*segment, nullptr));
            res->Finalise(true);
            analyseur.Raz();
            for (int j = res->DonneJetonDebut(); j < res->DonneJetonFin(); ++j)
                if (Affiche const *unite = res->DonneAffiche(j, 0);
                    unite != nullptr && unite->EstUnMot() && unite->DonneInfoMotUnique() != nullptr &&
                    unite->DonneInfoMotUnique()->EstGuillemet() && res->DonneJetonDebut() <= j)
                    signes += (signes.empty() ? "" : " ") + to_string(phrase->DonneGraphieOrigDeA(j, j, false, false));
        }
        EXPECT_EQ(signes, c.guillemets);
    }
}

TEST_F(AnalyseurLexiqueTest, LAnalyseMarqueLesJetonsDuDialogue)
{
    struct Cas {
        char const *nom;
        eLangue langue;
        std::u16string texte;
        std::string dansDialogue; // the tokens in dialogue, joined by spaces
    };
    std::vector<Cas> const cas = {
        {"ligneFrancaise", eLangue::Francais, u"— Bonjour, mon ami.", "— Bonjour , mon ami ."},
        // The French marks here carry units of the spacing rules, which keep
        // their own standing: the speech's run starts at its first word.
        {"citationFrancaise", eLangue::Francais, u"Il dit : « Je viens. »", "Je viens ."},
        {"citationAnglaise", eLangue::Anglais, u"She said: “I am coming.”", "“ I am coming . ”"},
        {"motCite", eLangue::Francais, u"Le mot « bug » vient de l’anglais.", ""},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        auto const &dico = c.langue == eLangue::Francais ? francais : anglais;
        AnalyseurLexique analyseur(c.langue, *contexte, &dico->Lexique());
        fixture::ControleurPhraseFactice ctrl(*contexte);
        std::unique_ptr<PhraseImpl> const phrase = Phrase(ctrl, c.texte);
        std::map<int, std::string> dansParJeton;
        bool contient = false;
        for (Segment *segment : phrase->DonneSegments()) {
            std::unique_ptr<analyseur::ResAnalyseLexique> res(analyseur.Analyse(*segment, nullptr));
            res->Finalise(true);
            analyseur.Raz();
            contient = contient || res->ContientDialogue();
            for (int j = res->DonneJetonDebut(); j < res->DonneJetonFin(); ++j)
                if (Affiche const *unite = res->DonneAffiche(j, 0);
                    unite != nullptr && unite->EstUnMot() && unite->DonneInfoMotUnique() != nullptr &&
                    unite->DonneInfoMotUnique()->EstEnDialogue())
                    dansParJeton[j] = to_string(phrase->DonneGraphieOrigDeA(j, j, false, false));
        }
        std::string dans;
        for (auto const &[j, texte] : dansParJeton)
            dans += (dans.empty() ? "" : " ") + texte;
        EXPECT_EQ(dans, c.dansDialogue);
        EXPECT_EQ(contient, !c.dansDialogue.empty());
    }
}

// ---- What an analyser keeps of its context between segments ----

// One analyser goes on through a context whose dictionaries the user changes
// between two sentences (the main one registered, set inactive and active
// again, a personal dictionary and a glossary added, set inactive, removed,
// the main one removed and registered again); every sentence must read as it
// does for a new analyser made at that moment.
TEST_F(AnalyseurLexiqueTest, AKeptAnalyserFollowsTheDictionariesBetweenSentences)
{
    NiceMock<fixture::ContextePersoLexique> c;
    ON_CALL(::testing::Const(c), DonneReglagesLing()).WillByDefault(::testing::ReturnRef(*reglages));
    nbk::ChaineN const identPrincipal = francais->DonneIdentDico();
    auto perso = std::make_shared<lexicalfactice::Dictionnaire>(u"Perso", 2 | 4, false);
    perso->Ajoute(u"=chein", lexicalfactice::NouvelleForme(u"chein", 1, u"Perso"));
    auto glossaire = std::make_shared<lexicalfactice::Dictionnaire>(u"Gloss", 2, false);
    glossaire->Ajoute(u"=Chein", lexicalfactice::NouvelleForme(u"Chein", 1, u"Gloss"));
    struct Etape {
        char const *nom;
        std::function<void()> change;
        bool signale; // "chein" is reported
    };
    std::vector<Etape> const etapes = {
        {"no dictionary", [] {}, false},
        {"the main dictionary registered", [&] { c.gestionnaire.Ajoute(francais); }, true},
        {"... set inactive", [&] { c.gestionnaire.MetsActif(identPrincipal, false); }, false},
        {"... active again", [&] { c.gestionnaire.MetsActif(identPrincipal, true); }, true},
        {"a personal dictionary that knows the word", [&] { c.gestionnaire.Ajoute(perso, true); }, false},
        {"... set inactive", [&] { c.gestionnaire.MetsActif(nbk::ChaineN(u"Perso"), false); }, true},
        {"... active again", [&] { c.gestionnaire.MetsActif(nbk::ChaineN(u"Perso"), true); }, false},
        {"... removed", [&] { c.gestionnaire.Retire(nbk::ChaineN(u"Perso")); }, true},
        {"a glossary", [&] { c.gestionnaire.Ajoute(glossaire, false, true); }, true},
        {"... removed", [&] { c.gestionnaire.Retire(nbk::ChaineN(u"Gloss")); }, true},
        {"the main dictionary removed", [&] { c.gestionnaire.Retire(identPrincipal); }, false},
        {"... registered again", [&] { c.gestionnaire.Ajoute(francais); }, true},
    };
    std::u16string const textes[] = {u"Le chein dort dans la maison.", u"Chein et chat."};
    AnalyseurLexique garde(eLangue::Francais, c, &francais->Lexique());
    for (Etape const &e : etapes) {
        SCOPED_TRACE(e.nom);
        e.change();
        for (std::u16string const &texte : textes) {
            AnalyseurLexique neuf(eLangue::Francais, c, &francais->Lexique());
            std::string const attendu = UnitesEnTexte(neuf, c, texte);
            EXPECT_EQ(UnitesEnTexte(garde, c, texte), attendu);
            EXPECT_EQ(UnitesEnTexte(garde, c, texte), attendu);
        }
        EXPECT_EQ(Decris(Analyse(garde, textes[0])).substr(0, 7) == "[chein ", e.signale)
            << Decris(Analyse(garde, textes[0]));
    }
}

// The same analyser, on a worker thread of its own, with the rules' settings
// changed by the settings' thread between two sentences: each sentence reads
// the settings of its moment.
TEST_F(AnalyseurLexiqueTest, AKeptAnalyserFollowsTheSettingsBetweenSentences)
{
    fixture::ReglagesLingTest catalogue;
    catalogue.AjouteReglagesMonolingues(std::make_unique<modules::ReglagesModule>(eLangue::Francais), false);
    NiceMock<fixture::ContextePersoLexique> c;
    ON_CALL(::testing::Const(c), DonneReglagesLing()).WillByDefault(::testing::ReturnRef(catalogue));
    c.gestionnaire.Ajoute(francais);
    auto *module = dynamic_cast<modules::ReglagesModule *>(catalogue.DonneReglagesMonolingues(eLangue::Francais));
    ASSERT_NE(module, nullptr);
    using R = modules::ReglagesModule;
    struct Etape {
        char const *nom;
        R::eReglage reglage;
        bool valeur;
    };
    Etape const etapes[] = {
        {"as they are", R::kRepetitions, true},
        {"no repeated words", R::kRepetitions, false},
        {"no capitals", R::kMajuscules, false},
        {"no spaces", R::kEspaces, false},
        {"repeated words again", R::kRepetitions, true},
        {"capitals again", R::kMajuscules, true},
        {"spaces again", R::kEspaces, true},
    };
    std::u16string const texte = u"le chat chat dort ,dans la maison.";
    AnalyseurLexique garde(eLangue::Francais, c, &francais->Lexique());
    std::vector<std::string> vus;
    for (Etape const &e : etapes) {
        SCOPED_TRACE(e.nom);
        module->DonneReglageTypo(e.reglage)->MetsValeur(e.valeur);
        AnalyseurLexique neuf(eLangue::Francais, c, &francais->Lexique());
        std::string const attendu = UnitesEnTexte(neuf, c, texte);
        std::string lu;
        std::thread([&] { lu = UnitesEnTexte(garde, c, texte); }).join();
        EXPECT_EQ(lu, attendu);
        vus.push_back(attendu);
    }
    // The steps are not all alike: each setting changes what is reported.
    EXPECT_NE(vus[0], vus[1]);
    EXPECT_NE(vus[1], vus[2]);
    EXPECT_NE(vus[2], vus[3]);
    EXPECT_EQ(vus[6], vus[0]);
}

// A check of spelling alone (every rule family switched off) reports the
// misspellings and no rule; each family switched on again on the same
// analyser reports what it finds, as a new analyser does, and the spelling
// verdicts and word units stay what they were.
TEST_F(AnalyseurLexiqueTest, AnAnalyserCheckingSpellingAloneFindsTheRulesAgainWhenSwitchedOn)
{
    fixture::ReglagesLingTest catalogue;
    catalogue.AjouteReglagesMonolingues(std::make_unique<modules::ReglagesModule>(eLangue::Anglais), false);
    NiceMock<fixture::ContextePersoLexique> c;
    ON_CALL(::testing::Const(c), DonneReglagesLing()).WillByDefault(::testing::ReturnRef(catalogue));
    c.gestionnaire.Ajoute(anglais);
    auto *module = dynamic_cast<modules::ReglagesModule *>(catalogue.DonneReglagesMonolingues(eLangue::Anglais));
    ASSERT_NE(module, nullptr);
    using R = modules::ReglagesModule;
    R::eReglage const familles[] = {R::kRepetitions, R::kMajuscules, R::kGrammaire, R::kEspaces, R::kConventions};
    auto const seule = [&](std::optional<R::eReglage> allumee) {
        for (R::eReglage const f : familles)
            module->DonneReglageTypo(f)->MetsValeur(allumee.has_value() && *allumee == f);
    };
    // Something for every family: a word typed twice, a small letter to
    // start, "these" before a singular noun, a space before a comma, three
    // dots; and a misspelling.
    std::u16string const texte = u"the cat cat ate these apple ,in the gardne...";
    AnalyseurLexique garde(eLangue::Anglais, c, &anglais->Lexique());
    seule(std::nullopt);
    std::string const orthographe = UnitesEnTexte(garde, c, texte);
    EXPECT_NE(orthographe.find("?garden,"), std::string::npos) << orthographe;
    EXPECT_EQ(orthographe.find("!"), std::string::npos) << orthographe;
    for (R::eReglage const f : familles) {
        SCOPED_TRACE(static_cast<int>(f));
        seule(f);
        AnalyseurLexique neuf(eLangue::Anglais, c, &anglais->Lexique());
        std::string const attendu = UnitesEnTexte(neuf, c, texte);
        EXPECT_EQ(UnitesEnTexte(garde, c, texte), attendu);
        // The family reports something, beside the spelling (the grammar
        // where the language's grammar is linked in: its own tests check it
        // alone).
        regles::ReglesLangue const *langue = regles::DonneReglesLangue(eLangue::Anglais);
        if (f != R::kGrammaire || (langue != nullptr && langue->grammaire))
            EXPECT_NE(attendu, orthographe);
        seule(std::nullopt);
        EXPECT_EQ(UnitesEnTexte(garde, c, texte), orthographe);
    }
}

// A grammar correction written over two words, one of which it gives back as
// typed ("On a" as "On n'a"), is placed on the word it changes; one that
// changes both words cuts across two units and is left out, as before.
TEST_F(AnalyseurLexiqueTest, AGrammarCorrectionOverTwoWordsLandsOnTheWordItChanges)
{
    fixture::ReglagesLingTest catalogue;
    catalogue.AjouteReglagesMonolingues(std::make_unique<modules::ReglagesModule>(eLangue::Anglais), false);
    NiceMock<fixture::ContextePersoLexique> c;
    ON_CALL(::testing::Const(c), DonneReglagesLing()).WillByDefault(::testing::ReturnRef(catalogue));
    c.gestionnaire.Ajoute(anglais);
    auto *module = dynamic_cast<modules::ReglagesModule *>(catalogue.DonneReglagesMonolingues(eLangue::Anglais));
    ASSERT_NE(module, nullptr);
    using R = modules::ReglagesModule;
    for (R::eReglage const f : {R::kRepetitions, R::kMajuscules, R::kGrammaire, R::kEspaces, R::kConventions})
        module->DonneReglageTypo(f)->MetsValeur(f == R::kGrammaire);

    // The English rules with a grammar of the test's own, put back however
    // the test ends.
    regles::ReglesLangue const *origine = regles::DonneReglesLangue(eLangue::Anglais);
    ASSERT_NE(origine, nullptr);
    struct RemetLesRegles {
        regles::ReglesLangue const &regles;
        ~RemetLesRegles() { regles::InscriptionReglesLangue const remet(eLangue::Anglais, regles); }
    } const remet{*origine};
    regles::ReglesLangue essai = *origine;
    // The correction of the words [premier, dernier] of the sentence.
    struct Cas {
        char const *nom;
        std::size_t premier, dernier;
        std::u16string correction;
        char const *attendu;
    };
    Cas const cas[] = {
        {"the first word as typed", 0, 1, u"The big cat", "|The[]cat[!]sleeps[]"},
        {"the last word as typed", 1, 2, u"cats sleeps", "|The[]cat[!]sleeps[]"},
        {"every word changed", 0, 1, u"A dog", "|The[]cat[]sleeps[]"},
    };
    for (Cas const &k : cas) {
        SCOPED_TRACE(k.nom);
        essai.grammaire = [&k](regles::ContexteRegles const &contexte, std::vector<regles::Detection> &detections) {
            if (contexte.mots.size() <= k.dernier)
                return;
            regles::Detection d;
            d.genre = regles::eGenreRegle::Grammaire;
            d.code = 1;
            d.jetonDebut = contexte.mots[k.premier].jetonDebut;
            d.jetonFin = contexte.mots[k.dernier].jetonFin;
            d.correction = k.correction;
            d.explication = u"essai";
            detections.push_back(std::move(d));
        };
        regles::InscriptionReglesLangue const pose(eLangue::Anglais, essai);
        AnalyseurLexique analyseur(eLangue::Anglais, c, &anglais->Lexique());
        std::string const unites = UnitesEnTexte(analyseur, c, u"The cat sleeps");
        std::string sansCategories;
        for (std::size_t n = 0; n < unites.size(); ++n) {
            // The blank tokens, and the category and prism marks of each
            // word, are not what this checks.
            if (unites[n] == 'c' && n > 0 && (unites[n - 1] == '[' || unites[n - 1] == '!')) {
                while (n < unites.size() && unites[n] != ']')
                    ++n;
            }
            if (n < unites.size() && unites[n] != ' ')
                sansCategories += unites[n];
        }
        EXPECT_EQ(sansCategories, k.attendu) << unites;
    }
}

} // namespace

