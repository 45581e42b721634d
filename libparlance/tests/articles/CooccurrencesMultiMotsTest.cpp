// The co-occurrence search of the multi-word search on a fake source of
// co-occurrences: the groups of query words, their scores, which groups are
// asked, and the results with their citations.

#include <gtest/gtest.h>

#include "libparlance/combinations/Combi.h"
#include "libparlance/combinations/CtrlCombi.h"
#include "libparlance/tests/articles/MultiMotsFixture.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"

namespace {

using G = XMLGenerateurMultiMotsImpl;
using multimots::Mot;

// A word that the dictionary of co-occurrences knows, or a preposition.
class MotCombi : public Mot {
public:
    using Mot::Mot;
    // The copy carries prep, erreurs and casse along, so a cloned word still answers the three
    // kinds of question below as its original did.
    InterfaceRovavo_MotResultat *Clone() const override { return new MotCombi(*this); }
    bool EstPrepPourCombi() const override { return prep; }
    // Strictly the opposite of prep: a fake word is either a preposition or a full word, never
    // both and never neither.
    bool EstMotPleinPourMultiMot() const override { return !prep; }
    int32_t DonneNbErreurs() const override { return erreurs; }
    // One flag drives both answers, so setting casse declares that whatever erreurs counts comes
    // down to letter case.
    bool ASlmtErreurDeCasse() const override { return casse; }
    bool ASlmtErreurDeCasseEtAccent() const override { return casse; }
    bool prep = false;
    int32_t erreurs = 0;
    bool casse = false;
};

class InterfaceCombis : public multimots::Interface {
public:
    using multimots::Interface::Interface;
    int32_t DonneNbCombis(InterfaceRovavo_MotResultat *mot, int32_t *) override
    {
        // Counted before the lookup, so words that turn out to have no co-occurrence count too.
        // The last test relies on this to see how often each identifier is asked.
        ++nbCombisDemandes;
        return avecCombis.count(mot->NoMot()) ? 3 : 0;
    }
    std::set<int32_t> avecCombis;
    int nbCombisDemandes = 0;
};

// The constructor installs a source that answers from reponses and logs to demandes, so a test
// fills reponses, runs a search, then reads demandes and the results.
class CooccurrencesMultiMots : public ::testing::Test {
protected:
    CooccurrencesMultiMots()
    {
        interface.avecCombis = {1, 2, 3, 4};
        convertisseur.MetsSourceCombis([this](eLangue, CandidatMultiMots const &c, std::set<int32_t> &utilises, bool,
                                              std::vector<CombiMultiMots> &sortie) {
            std::string cle;
            // The key is each word followed by a space, with "/" and the preposition between them
            // if there is one. Keys put in reponses must therefore end with a space, as in "a b ".
            for (auto const &m : c.mots)
                cle += to_string(m.mot->ChaineMot()) + (m.preposition.EstVide() ? "" : "/" + to_string(UniChaine(m.preposition))) + " ";
            // Logged before the lookup, so groups without an answer appear too, in the order
            // asked. The weight is printed with six decimals, as in "a b 2.000000".
            demandes.push_back(cle + std::to_string(c.poids));
            auto it = reponses.find(cle);
            if (it == reponses.end())
                return false;
            // Taken by copy, because the words of the current group are added to it below and the
            // prepared answer must stay reusable for another search.
            for (CombiMultiMots r : it->second) {
                // A co-occurrence number already in utilises is skipped, so it is given once even
                // if several groups lead to it. The group still counts as answered.
                if (!utilises.insert(r.noCombi).second)
                    continue;
                for (auto const &m : c.mots)
                    r.mots.insert(m.mot);
                sortie.push_back(r);
            }
            return true;
        });
    }

    static CombiMultiMots Combi(char16_t const *texte, int32_t no)
    {
        CombiMultiMots r;
        r.texte = UniChaine(texte);
        r.texteSecond = UniChaine(texte);
        r.noCombi = no;
        r.citation = UniChaine(u"Ouvrez le fichier de configuration du serveur.");
        // Offsets into the citation, with the end excluded: 10 to 18 covers "fichier " with its
        // space, 21 to 34 covers "configuration". The third interval repeats the first on purpose,
        // to test duplicates.
        r.surlignes = {{10, 18}, {21, 34}, {10, 18}};
        r.source1 = UniChaine(u"A. Auteur");
        r.source2 = UniChaine(u"Le Manuel");
        r.source3 = UniChaine(u"https://example.org/manuel");
        return r;
    }

    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    // Declared before convertisseur, which receives its address and so needs it built first and
    // destroyed last.
    InterfaceCombis interface{contexte};
    XMLConvertisseurMultiMots convertisseur{contexte, &interface, nullptr};
    std::map<std::string, std::vector<CombiMultiMots>> reponses;
    std::vector<std::string> demandes;
};

TEST_F(CooccurrencesMultiMots, AKnownPairGivesItsCooccurrenceWithTheCitation)
{
    MotCombi fichier(u"fichier", 1, 0, 7, eLangue::Francais), configuration(u"configuration", 2, 8, 21, eLangue::Francais);
    reponses["fichier configuration "] = {Combi(u"fichier de configuration", 77)};
    std::list<InterfaceRovavo_MotResultat *> mots{&fichier, &configuration};
    convertisseur.RechercheCooccurrences(mots);
    // Two plain words at 1.0 each give the 2.0 of the only request.
    ASSERT_EQ(demandes, (std::vector<std::string>{"fichier configuration 2.000000"}))
        << "the single words, worth 1.0, are never asked";
    auto const &r = convertisseur.PreteResultats();
    ASSERT_EQ(r.size(), 1u);
    auto const &[cle, entree] = *r.begin();
    EXPECT_EQ(cle.DonneType(), G::ktemCombi);
    EXPECT_EQ(to_string(cle.PreteChaine()), "fichier de configuration");
    EXPECT_EQ(cle.DonneLangue(), eLangue::Francais);
    EXPECT_EQ(entree.mots.size(), 2u);
    EXPECT_FALSE(entree.resultat.EstDansContenu());
    auto const &citation = *entree.resultat.PreteListesResultats().front().PreteElements().begin();
    EXPECT_EQ(citation.DonneType(), 6);
    EXPECT_EQ(citation.PreteIdMot(), fichier.DonneIdMot()) << "the first word of the query";
    EXPECT_EQ(to_string(citation.PreteAuteur()), "A. Auteur");
    EXPECT_EQ(to_string(citation.PreteOeuvre()), "Le Manuel");
    EXPECT_EQ(to_string(citation.PreteURL()), "https://example.org/manuel");
    // The space after "fichier" sits inside the mark because the first interval ends at 18, not
    // 17.
    EXPECT_EQ(to_string(citation.PreteChaineAvecSurlignements()),
              "Ouvrez le <surlignay>fichier </surlignay>de <surlignay>configuration</surlignay> du serveur.");
    EXPECT_EQ(citation.PreteSurlignements().size(), 2u) << "a repeated interval counts once";
}

TEST_F(CooccurrencesMultiMots, OnlyTheBestScoreThatGivesSomethingIsAsked)
{
    MotCombi a(u"a", 1, 0, 1), b(u"b", 2, 2, 3), c(u"c", 3, 4, 5);
    std::list<InterfaceRovavo_MotResultat *> mots{&a, &b, &c};
    // Nothing for the whole group: the pairs, of the next score, are asked, and
    // both that answer give results; the lone words never are.
    reponses["a b "] = {Combi(u"a et b", 1)};
    reponses["b c "] = {Combi(u"b et c", 2)};
    convertisseur.RechercheCooccurrences(mots);
    // All groups of an equal score are asked, even after "a b" has answered, and the silent "a c"
    // stops nothing.
    EXPECT_EQ(demandes, (std::vector<std::string>{"a b c 3.000000", "a b 2.000000", "a c 2.000000", "b c 2.000000"}));
    EXPECT_EQ(convertisseur.PreteResultats().size(), 2u);

    // Once the group of three answers, no pair is asked.
    demandes.clear();
    // The answers for the pairs stay in place, so their absence from demandes shows that the
    // search stopped, not that they had nothing to give.
    reponses["a b c "] = {Combi(u"a, b et c", 3)};
    convertisseur.RechercheCooccurrences(mots);
    EXPECT_EQ(demandes, (std::vector<std::string>{"a b c 3.000000"}));
}

TEST_F(CooccurrencesMultiMots, ScoresOfPrepositionsAndMisspeltWords)
{
    MotCombi fichier(u"fichier", 1, 0, 7), de(u"de", 2, 8, 10), config(u"confgiuration", 3, 11, 24);
    de.prep = true;
    config.erreurs = 2;
    std::vector<InterfaceRovavo_MotResultat const *> mots{&fichier, &de, &config};
    std::list<XMLConvertisseurMultiMots::GroupeCandidat> candidats;
    // Called directly, without the source, so that every group is visible with its score,
    // including the lone words that a search would not ask.
    convertisseur.DonneGroupesCandidats(0, mots, candidats, nullptr, 0);
    std::map<std::string, float> scores;
    for (auto const &c : candidats) {
        std::string cle;
        // Here the preposition comes before its word, as in "de/confgiuration", unlike the keys of
        // the fake source, where it follows the word.
        for (auto const &[mot, prep] : c.entrees)
            cle += (prep ? to_string(prep->ChaineMot()) + "/" : std::string()) + to_string(mot->ChaineMot()) + " ";
        scores[cle] = c.score;
    }
    // The preposition never stands alone; the full word after it weighs 1.7,
    // less 0.3 for its misspelling.
    std::map<std::string, float> const attendus = {
        {"fichier de/confgiuration ", 1.0f + 1.4f},
        {"fichier confgiuration ", 1.0f + 0.7f},
        {"fichier ", 1.0f},
        {"de/confgiuration ", 1.4f},
        {"confgiuration ", 0.7f},
    };
    ASSERT_EQ(scores.size(), attendus.size());
    for (auto const &[cle, score] : attendus) {
        // Checked first, since the square brackets below would otherwise insert a zero score for a
        // missing group.
        ASSERT_TRUE(scores.count(cle)) << cle;
        EXPECT_FLOAT_EQ(scores[cle], score) << cle;
    }
    // A case error alone costs nothing.
    config.casse = true;
    candidats.clear();
    convertisseur.DonneGroupesCandidats(0, mots, candidats, nullptr, 0);
    // 1.0 for "fichier" plus the full 1.7 for the word after the preposition. erreurs is still 2,
    // but casse cancels the 0.3 deduction.
    EXPECT_FLOAT_EQ(candidats.front().score, 2.7f);
}

TEST_F(CooccurrencesMultiMots, WordsWithoutCooccurrencesAreLeftOutAndAskedOnce)
{
    // "le" has number 9, which is not in avecCombis, and the second "fichier" shares number 1 with
    // the first.
    MotCombi fichier(u"fichier", 1, 0, 7), le(u"le", 9, 8, 10), configuration(u"configuration", 2, 11, 24),
        fichier2(u"fichier", 1, 25, 32);
    reponses["fichier configuration "] = {Combi(u"fichier de configuration", 77)};
    std::list<InterfaceRovavo_MotResultat *> mots{&fichier, &le, &configuration, &fichier2};
    convertisseur.RechercheCooccurrences(mots);
    // Four words but three distinct numbers, 1, 9 and 2: the repeated "fichier" causes no new
    // question.
    EXPECT_EQ(interface.nbCombisDemandes, 3) << "once per word identifier";
    // "le" is gone from the group although it stood between two kept words, while the repeated
    // "fichier" stays and adds its 1.0. This group has no answer, so the single result comes from
    // a pair worth 2.0.
    EXPECT_EQ(demandes.front(), "fichier configuration fichier 3.000000");
    EXPECT_EQ(convertisseur.PreteResultats().size(), 1u);
}

} // namespace
