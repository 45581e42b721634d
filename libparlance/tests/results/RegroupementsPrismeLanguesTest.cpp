/*
 * Checks RegroupementsPrismeLangues, which keeps a separate set of token runs for each language
 * and can have its sending switched off. While it is off, inserted sentences wait ungrouped;
 * switching it on again groups them in text order. The bench turns operation strings into calls on
 * the prism and records its events with a language mark in front. Scripted cases check exact
 * events, and a random run compares the runs with a full rebuild whenever sending is on.
 */
#include "libparlance/results/RegroupementsPrismeLangues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "libparlance/tests/results/TexteRegroupementFactice.h"

namespace {

using namespace essai_regroupement;
using Intervalle = RegroupementsPrismeLangues::Intervalle;

// Groupes and GroupesDeReference both walk this array, so their lists can be compared without
// sorting.
constexpr eLangue kLangues[] = {eLangue::Francais, eLangue::Anglais, eLangue::Autre};

// The languages prism over an in-memory text whose tokens are marked 'f'
// (French), 'e' (English), 'u' (undetermined) or '.' (none). Events are recorded
// as "+f:a0-b1" (a French run announced) and "-e:c2-c2" (an English run
// withdrawn); "coupe" and "envoi" switch sending, "raz" resets.
class Banc : public BancTexteMarque {
public:
    // Position decides the role: the first callback hears of announced runs, the second of
    // withdrawn ones.
    Banc()
        : prisme({[this](eLangue l, Intervalle const &i) { Note('+', Nom(l, i)); },
                  [this](eLangue l, Intervalle const &i) { Note('-', Nom(l, i)); }})
    {
    }

    static std::string Nom(eLangue langue, Intervalle const &intervalle)
    {
        return std::string(1, PhraseMarquee::MarqueDe(langue)) + ":" + NomIntervalle(intervalle);
    }

    // "f:a0-b1" for every run of every language, languages in order.
    std::vector<std::string> Groupes() const
    {
        std::vector<std::string> noms;
        // DonneRegroupement returns null for eLangue::Invalide, so the unchecked dereference
        // relies on kLangues holding only languages that have a grouping.
        for (eLangue langue : kLangues)
            for (Intervalle const &i : prisme.DonneRegroupement(langue)->DonneGroupes())
                noms.push_back(Nom(langue, i));
        return noms;
    }
    std::vector<std::string> GroupesDeReference() const
    {
        std::vector<std::string> noms;
        for (eLangue langue : kLangues) {
            char const marque = PhraseMarquee::MarqueDe(langue);
            // The qualifier is needed: inside the class the bare name finds this member, which
            // takes no arguments, and hides the free function.
            for (std::string const &g :
                 essai_regroupement::GroupesDeReference(texte, [marque](char m) { return m == marque; }))
                noms.push_back(std::string(1, marque) + ":" + g);
        }
        return noms;
    }

    RegroupementsPrismeLangues prisme;

protected:
    void Insere(IterateurPhrases phrase) override { prisme.InserePhrase(phrase); }
    void Libere(IterateurPhrases phrase) override { prisme.LiberePhrase(phrase); }
    void AppliqueAutre(std::string const &operation) override
    {
        if (operation == "raz")
            return prisme.Raz();
        // Without this check, any unknown word would count as "coupe", since the call below only
        // tests for "envoi".
        ASSERT_TRUE(operation == "coupe" || operation == "envoi") << operation;
        prisme.ChangeActivationEnvoiDetectionsPrismesGlobales(operation == "envoi");
    }
};

// The other test has a struct of the same name; the unnamed namespaces keep the two types distinct
// when both are linked into one program.
struct CasEvenements {
    char const *nom;
    std::vector<std::string> avant;
    std::vector<std::string> operations;
    std::vector<std::string> evenements;
    std::vector<std::string> groupes;
};

// Within one operation events go language by language, f then e then u, before text order: "raz"
// withdraws f:b1-b1 ahead of e:a1-a1. With sending off, removing a grouped sentence still fires at
// once. In LeDepartDUnePhraseEnAttenteJointSesVoisines, "-c" withdraws only e:c0-c1, because the
// waiting b still parts a from d; "-b" then joins them into f:a0-d1.
CasEvenements const kCas[] = {
    {"ChaqueLangueSesSegments",
     {},
     {"+a:ff.eu"},
     {"+f:a0-a1", "+e:a3-a3", "+u:a4-a4"},
     {"f:a0-a1", "e:a3-a3", "u:a4-a4"}},
    {"UnSegmentSePoursuitDansLaPhraseSuivante",
     {"+a:.f"},
     {"+b:fe"},
     {"-f:a1-a1", "+f:a1-b0", "+e:b1-b1"},
     {"f:a1-b0", "e:b1-b1"}},
    {"UnePhraseEtrangereCoupeUnSegment",
     {"+a:ff", "+c:ff"},
     {"+b:ee"},
     {"-f:a0-c1", "+f:a0-a1", "+f:c0-c1", "+e:b0-b1"},
     {"f:a0-a1", "f:c0-c1", "e:b0-b1"}},
    {"LeRetraitDUnePhraseEtrangereJoint",
     {"+a:ff", "+b:ee", "+c:ff"},
     {"-b"},
     {"-f:a0-a1", "-f:c0-c1", "+f:a0-c1", "-e:b0-b1"},
     {"f:a0-c1"}},
    {"EnvoiCoupeInsertionEtRetraitNAtteignentRien", {"coupe"}, {"+a:ff", "-a", "envoi"}, {}, {}},
    {"LeReveilInsereLesPhrasesEnAttenteDansLOrdreDuTexte",
     {"coupe"},
     {"+c:e", "+a:f", "envoi"},
     {"+f:a0-a0", "+e:c0-c0"},
     {"f:a0-a0", "e:c0-c0"}},
    {"UnePhraseGroupeeEstRetireeMemeEnvoiCoupe", {"+a:ff"}, {"coupe", "-a"}, {"-f:a0-a1"}, {}},
    {"LeDepartDUnePhraseEnAttenteJointSesVoisines",
     {"+a:ff", "+c:ee", "+d:ff"},
     {"coupe", "+b:..", "-c", "-b", "envoi"},
     {"-e:c0-c1", "-f:a0-a1", "-f:d0-d1", "+f:a0-d1"},
     {"f:a0-d1"}},
    // A run bound left on a waiting sentence (a leaving neighbour cut the run
    // there): when the sentence is grouped, its tokens leave the run first.
    {"UnePhraseEnAttenteQuiPorteLaBorneDUnSegment",
     {"+a:f", "+c:f"},
     {"coupe", "+b:e", "~a:u", "envoi"},
     {"-f:a0-c0", "+f:b0-c0", "+u:a0-a0", "-f:b0-c0", "+f:c0-c0", "+e:b0-b0"},
     {"f:c0-c0", "e:b0-b0", "u:a0-a0"}},
    {"RazRetireToutesLesLangues", {"+a:fe", "+b:uf"}, {"raz"}, {"-f:a0-a0", "-f:b1-b1", "-e:a1-a1", "-u:b0-b0"}, {}},
};

class RegroupementsPrismeLanguesEvenements : public ::testing::TestWithParam<CasEvenements> {};

TEST_P(RegroupementsPrismeLanguesEvenements, EvenementsEtGroupes)
{
    CasEvenements const &cas = GetParam();
    Banc banc;
    banc.Rejoue(cas.avant, cas.operations);
    EXPECT_EQ(banc.evenements, cas.evenements);
    EXPECT_EQ(banc.Groupes(), cas.groupes);
    // This holds even for the case that ends with sending off, because its only sentence was
    // grouped and then removed, and so never waited.
    EXPECT_EQ(banc.prisme.DonneNbPhrasesEnAttente(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cas, RegroupementsPrismeLanguesEvenements, ::testing::ValuesIn(kCas),
                         [](auto const &i) { return std::string(i.param.nom); });

TEST(RegroupementsPrismeLanguesRaz, LeCommutateurResteEtLesCachesSontVides)
{
    Banc banc;
    // Sending is cut first so that a waits; the reset must then drop it rather than group it, and
    // must leave sending off.
    banc.Applique("coupe");
    banc.Applique("+a:ff");
    banc.Applique("raz");
    EXPECT_FALSE(banc.prisme.EstEnvoiActif());
    EXPECT_EQ(banc.prisme.DonneNbPhrasesEnAttente(), 0u);
    EXPECT_EQ(banc.prisme.DonneRegroupement(eLangue::Invalide), nullptr);
}

// Random inserts, re-analyses, removals and switches of sending; whenever sending
// is on, every language's runs equal the runs rebuilt from scratch, and the runs
// announced and not withdrawn equal them.
TEST(RegroupementsPrismeLanguesAleatoire, EgalAuRecalculCompletQuandLEnvoiEstActif)
{
    std::mt19937 alea(GraineAleatoire(4244));
    Banc banc;
    std::string const noms = "abcdefghijklmnop";
    std::string const marques = "feu..";
    auto marquesAuHasard = [&] {
        std::string m;
        int const n = std::uniform_int_distribution<int>(1, 4)(alea);
        // The '.' stands twice among five marks, so two tokens in five belong to no language.
        for (int i = 0; i < n; ++i)
            m += marques[size_t(std::uniform_int_distribution<int>(0, int(marques.size()) - 1)(alea))];
        return m;
    };
    // Mirrors the prism's own switch, which starts on; the two must flip together or the checks
    // below would run at the wrong steps.
    bool envoi = true;
    for (int pas = 0; pas < 400; ++pas) {
        char const nom = noms[size_t(std::uniform_int_distribution<int>(0, int(noms.size()) - 1)(alea))];
        int const choix = std::uniform_int_distribution<int>(0, 9)(alea);
        std::string operation;
        if (choix == 9) {
            envoi = !envoi;
            operation = envoi ? "envoi" : "coupe";
        } else if (!banc.phrases.contains(nom)) {
            operation = std::string("+") + nom + ":" + marquesAuHasard();
        } else {
            // For a sentence already present, draws 0 to 4 remove it and 5 to 8 re-analyse it; 9
            // was taken by the switch above.
            operation = choix < 5 ? std::string("-") + nom : std::string("~") + nom + ":" + marquesAuHasard();
        }
        banc.Applique(operation);
        // Waiting sentences are already in the text, so the rebuild would count runs the prism has
        // not formed yet. The step that switches sending back on is checked, which covers the
        // catching up.
        if (!envoi)
            continue;
        SCOPED_TRACE("step " + std::to_string(pas) + " " + operation);
        ASSERT_EQ(banc.Groupes(), banc.GroupesDeReference());
        ASSERT_EQ(banc.Annonces(), Trie(banc.Groupes()));
    }
}

} // namespace
