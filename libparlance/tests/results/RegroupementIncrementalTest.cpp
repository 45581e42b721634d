/*
 * Drives RegroupementIncremental, which keeps runs of adjoining accepted tokens as sentences come
 * and go, and checks both its groups and the events it fires. Operations are short strings:
 * "+b:x.x" inserts sentence b with three marked tokens, "~b:x" re-analyses it and "-b" removes it.
 * Banc passes them to the grouping, whose callbacks record "+a0-b1" when a group appears and
 * "-a0-b1" when it goes, each bound being a sentence letter and a token number counted from 0.
 * Scripted cases pin the exact events, and a random run compares the groups with a full rebuild
 * after each applied operation.
 */
#include "libparlance/results/RegroupementIncremental.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <sstream>

#include "libparlance/results/IntervallesJetonsTexte.h"
#include "libparlance/tests/results/TexteRegroupementFactice.h"

namespace {

using namespace essai_regroupement;
using Intervalle = RegroupementIncremental::Intervalle;

// The runs of equal marks of a sentence, in order.
std::vector<Intervalle> DecoupeParMarques(IterateurPhrases phrase)
{
    // The cast is unchecked: it holds only because the sentences in these texts are PhraseMarquee
    // objects.
    auto const *texte = static_cast<PhraseMarquee const *>(phrase.DonnePhrase());
    std::vector<Intervalle> morceaux;
    std::string const &m = texte->marques;
    // Bounds are inclusive, hence j - 1: "xx." gives the pieces 0-1 and 2-2. The inner loop moves
    // j at least one past i, so the outer loop ends; empty marks give no piece.
    for (size_t i = 0; i < m.size();) {
        size_t j = i;
        while (j < m.size() && m[j] == m[i])
            ++j;
        morceaux.emplace_back(IterateurJetonsTexte(phrase, int32_t(i)), IterateurJetonsTexte(phrase, int32_t(j - 1)));
        i = j;
    }
    return morceaux;
}

char MarqueDe(IterateurJetonsTexte const &jeton)
{
    auto const *texte = static_cast<PhraseMarquee const *>(jeton.DonneIterateurPhrases().DonnePhrase());
    // A token number outside the marks makes at() throw instead of reading past the string.
    return texte->marques.at(size_t(jeton.DonneNoJeton()));
}

// A piece belongs unless its first token is marked '.'.
bool HorsPoint(Intervalle const &intervalle)
{
    // The first token speaks for the whole piece, because DecoupeParMarques never mixes marks
    // within one.
    return MarqueDe(intervalle.first) != '.';
}

// A grouping over an in-memory text; "vider" empties it.
class Banc : public BancTexteMarque {
public:
    explicit Banc(RegroupementIncremental::FoncteurEstDansGroupe predicat = HorsPoint)
        : regroupement(std::move(predicat), DecoupeParMarques)
    {
        // Both callbacks capture this, so the bench must stay alive and in place for as long as
        // they can be called.
        regroupement.callbackNouveauGroupe = [this](Intervalle const &i) { Note('+', NomIntervalle(i)); };
        regroupement.callbackDetruireGroupe = [this](Intervalle const &i) { Note('-', NomIntervalle(i)); };
    }

    std::vector<std::string> Groupes() const
    {
        std::vector<std::string> noms;
        for (Intervalle const &i : regroupement.DonneGroupes())
            noms.push_back(NomIntervalle(i));
        return noms;
    }

    RegroupementIncremental regroupement;

protected:
    void Insere(IterateurPhrases phrase) override { regroupement.NouvellePhrase(phrase); }
    void Libere(IterateurPhrases phrase) override { regroupement.EffacePhrase(phrase); }
    void AppliqueAutre(std::string const &operation) override
    {
        // A failed ASSERT_EQ returns from the function, so a mistyped operation does not empty the
        // grouping.
        ASSERT_EQ(operation, "vider");
        regroupement.Vider();
    }
};

struct CasEvenements {
    char const *nom;
    std::vector<std::string> avant; // operations whose events are not checked
    std::vector<std::string> operations;
    std::vector<std::string> evenements;
    std::vector<std::string> groupes; // afterwards, in text order
};

// Sentences sort by letter, so b lands between a and c. Withdrawals come before announcements, and
// a group whose bounds stay put fires nothing: a:xx and c:xx form a0-c1, which b:xxx leaves alone,
// while b:x.x withdraws it and announces a0-b0 and b2-c1, the runs on either side of b1.
CasEvenements const kCasEvenements[] = {
    {"SansNombreDeJetons", {"+a:x.", "+c:xx"}, {"+b!", "-b"}, {}, {"a0-a0", "c0-c1"}},
    {"ZeroJeton", {"+a:x.", "+c:xx"}, {"+b:", "-b"}, {}, {"a0-a0", "c0-c1"}},
    {"PremierePhraseDuTexte", {}, {"+a:x.x"}, {"+a0-a0", "+a2-a2"}, {"a0-a0", "a2-a2"}},
    {"ProlongeLeGroupePrecedent", {"+a:.x"}, {"+b:xx."}, {"-a1-a1", "+a1-b1"}, {"a1-b1"}},
    {"ProlongeLeGroupeSuivant", {"+c:x."}, {"+b:.xx"}, {"-c0-c0", "+b1-c0"}, {"b1-c0"}},
    {"CoupeUnGroupe", {"+a:xx", "+c:xx"}, {"+b:.."}, {"-a0-c1", "+a0-a1", "+c0-c1"}, {"a0-a1", "c0-c1"}},
    {"CoupeUnGroupeEnTrois", {"+a:xx", "+c:xx"}, {"+b:x.x"}, {"-a0-c1", "+a0-b0", "+b2-c1"}, {"a0-b0", "b2-c1"}},
    {"CoupeUnGroupeAuDebutSeulement",
     {"+a:xx", "+c:xx"},
     {"+b:.x"},
     {"-a0-c1", "+a0-a1", "+b1-c1"},
     {"a0-a1", "b1-c1"}},
    {"PhraseEntiereDansUnGroupe", {"+a:xx", "+c:xx"}, {"+b:xxx"}, {}, {"a0-c1"}},
    {"RetraitQuiJointDeuxGroupes", {"+a:.x", "+b:.", "+c:x."}, {"-b"}, {"-a1-a1", "-c0-c0", "+a1-c0"}, {"a1-c0"}},
    {"RetraitInterieurSansChangement", {"+a:xx", "+b:xx", "+c:xx"}, {"-b"}, {}, {"a0-c1"}},
    {"RetraitDeLaFinDUnGroupe", {"+a:xx", "+b:x.", "+c:.x"}, {"-b"}, {"-a0-b0", "+a0-a1"}, {"a0-a1", "c1-c1"}},
    {"RetraitDuDebutDUnGroupe", {"+a:x.", "+b:.x", "+c:x."}, {"-b"}, {"-b1-c0", "+c0-c0"}, {"a0-a0", "c0-c0"}},
    {"RetraitDUnGroupeInterieur", {"+a:x.", "+b:.x.", "+c:.x"}, {"-b"}, {"-b1-b1"}, {"a0-a0", "c1-c1"}},
    {"RetraitQuiTraverseEtRejointLaSuite",
     {"+a:xx", "+b:x.x", "+c:xx"},
     {"-b"},
     {"-a0-b0", "-b2-c1", "+a0-c1"},
     {"a0-c1"}},
    {"RetraitDeLaDernierePhrase", {"+a:xx", "+b:xx"}, {"-b"}, {"-a0-b1", "+a0-a1"}, {"a0-a1"}},
    {"RetraitDeLaPremierePhrase", {"+a:xx", "+b:xx"}, {"-a"}, {"-a0-b1", "+b0-b1"}, {"b0-b1"}},
    {"ReanalyseQuiCoupe", {"+a:xx", "+b:xx", "+c:xx"}, {"~b:x.x"}, {"-a0-c1", "+a0-b0", "+b2-c1"}, {"a0-b0", "b2-c1"}},
    {"ViderRetireToutDansLOrdre", {"+a:x.x", "+b:x"}, {"vider"}, {"-a0-a0", "-a2-b0"}, {}},
    {"ViderUnEnsembleVide", {"+a:.."}, {"vider"}, {}, {}},
};

class RegroupementIncrementalEvenements : public ::testing::TestWithParam<CasEvenements> {};

TEST_P(RegroupementIncrementalEvenements, EvenementsEtGroupes)
{
    CasEvenements const &cas = GetParam();
    Banc banc;
    banc.Rejoue(cas.avant, cas.operations);
    EXPECT_EQ(banc.evenements, cas.evenements);
    EXPECT_EQ(banc.Groupes(), cas.groupes);
    // Annonces also counts what was announced during avant, which evenements leaves out:
    // PhraseEntiereDansUnGroupe expects no event, yet a0-c1 must stand as announced. Groupes is in
    // text order, so it is sorted before the comparison.
    EXPECT_EQ(banc.Annonces(), Trie(banc.Groupes())) << "the groups announced and not withdrawn are the set";
}

// The case's nom becomes part of the GoogleTest test name, so it must be unique in the table and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Cas, RegroupementIncrementalEvenements, ::testing::ValuesIn(kCasEvenements),
                         [](auto const &i) { return std::string(i.param.nom); });

TEST(RegroupementIncrementalMorceaux, DeuxMorceauxContigusQuiAppartiennentSontUnSeulGroupe)
{
    // 'x' and 'y' are two pieces of the cut, both in the group: one group, one
    // announcement, as the set holds it.
    Banc banc;
    // The cut gives four pieces, 0-0 to 3-3; the predicate keeps 1-1 and 2-2, which touch and must
    // be announced once as a1-a2, not as a1-a1 and then a2-a2.
    banc.Applique("+a:.xy.");
    EXPECT_EQ(banc.evenements, (std::vector<std::string>{"+a1-a2"}));
    EXPECT_EQ(banc.Groupes(), (std::vector<std::string>{"a1-a2"}));
}

TEST(RegroupementIncrementalMorceaux, UnePhraseCacheeEnTeteNEstPasUnVoisin)
{
    // The container groups only shown sentences; stepping back from the first
    // shown one stops on the hidden first sentence of the table, which is no
    // neighbour.
    Banc banc;
    // The hidden sentence goes straight into the text, bypassing Applique, so the grouping is
    // never told of it. Its mark is 'x' on purpose: were it taken for a neighbour, inserting b
    // would announce a0-b0 instead of b0-b0.
    PhraseMarquee &cachee = banc.Phrase('a', "x");
    banc.texte.Ajoute(cachee);
    banc.texte.cachees.insert(&cachee);
    banc.Applique("+b:x");
    banc.Applique("-b");
    EXPECT_EQ(banc.evenements, (std::vector<std::string>{"+b0-b0", "-b0-b0"}));
    EXPECT_TRUE(banc.regroupement.EstVide());
}

TEST(RegroupementIncrementalCopie, UneCopieGardeSesGroupesEtUnDeplacementLesEmporte)
{
    Banc banc;
    banc.Applique("+a:x.x");
    RegroupementIncremental copie = banc.regroupement;
    EXPECT_EQ(copie.DonneGroupes().size(), 2u);
    // From here on copie is moved from and must not be read; the two groups of "x.x", a0-a0 and
    // a2-a2, are expected in deplace.
    RegroupementIncremental deplace = std::move(copie);
    EXPECT_EQ(deplace.DonneGroupes().size(), 2u);
    banc.evenements.clear();
    // The no-op replaces whatever withdrawal callback deplace holds, so emptying it writes nothing
    // into banc.
    deplace.callbackDetruireGroupe = [](Intervalle const &) {};
    deplace.Vider();
    EXPECT_TRUE(deplace.EstVide());
    EXPECT_FALSE(banc.regroupement.EstVide()) << "the copy is independent";
}

TEST(IntervallesJetonsTexte, OrdreSurAuDelaDeLaFinEtPourLesValeursParDefaut)
{
    TexteFactice texte;
    PhraseMarquee a('a', 1, "xx");
    IterateurPhrases const pa = texte.Ajoute(a);
    correcteur::incremental::OrdreTexte<IterateurJetonsTexte> const avant;
    IterateurJetonsTexte const fin(texte.FinTexte(), 0);
    IterateurJetonsTexte const dernier(pa, 1);
    IterateurJetonsTexte suivant = dernier;
    // Sentence a has tokens 0 and 1, so stepping past a1 must give token 0 of the end of the text,
    // not a token 2 of a.
    ++suivant;
    EXPECT_EQ(suivant, fin);
    EXPECT_TRUE(avant(dernier, fin));
    EXPECT_FALSE(avant(fin, dernier));
    // A default-constructed iterator belongs to no sentence, yet the order must still place it,
    // before real tokens.
    EXPECT_TRUE(avant(IterateurJetonsTexte(), dernier));
    correcteur::incremental::EnsembleIntervallesJetons ensemble;
    ensemble += correcteur::incremental::IntervalleJetons(IterateurJetonsTexte(pa, 0), dernier);
    // Cutting the end of the text's last group needs the token past the end.
    ensemble -= correcteur::incremental::IntervalleJetons(dernier, dernier);
    // Taking a1 from a0-a1 leaves a0-a0. The size is asserted first because the next line
    // dereferences begin().
    ASSERT_EQ(ensemble.iterative_size(), 1u);
    EXPECT_EQ(ensemble.begin()->upper(), IterateurJetonsTexte(pa, 0));
    // And cutting the start of the text's first group never steps before it.
    ensemble -= correcteur::incremental::IntervalleJetons(IterateurJetonsTexte(pa, 0), IterateurJetonsTexte(pa, 0));
    EXPECT_TRUE(ensemble.empty());
}

// Random inserts, re-analyses and removals; after every step the groups equal the
// groups rebuilt from scratch, and the groups announced and not withdrawn equal
// the set.
TEST(RegroupementIncrementalAleatoire, EgalAuRecalculCompletApresChaquePas)
{
    std::mt19937 alea(GraineAleatoire(4242));
    Banc banc;
    std::string const alphabet = "abcdefghijklmnopqrstuvwxyz";
    auto marquesAuHasard = [&] {
        std::string m;
        int const n = std::uniform_int_distribution<int>(1, 4)(alea);
        // One mark in three is '.', so both joined and split runs are frequent.
        for (int i = 0; i < n; ++i)
            m += std::uniform_int_distribution<int>(0, 2)(alea) == 0 ? '.' : 'x';
        return m;
    };
    for (int pas = 0; pas < 400; ++pas) {
        std::string operation;
        int const choix = std::uniform_int_distribution<int>(0, 9)(alea);
        std::vector<char> presentes;
        for (auto const &[nom, phrase] : banc.phrases)
            presentes.push_back(nom);
        // The size test also keeps the do-while below from spinning forever once all 26 letters
        // are in use; such a draw then falls through to the next branch as a removal.
        if (choix < 4 && presentes.size() < alphabet.size()) {
            char nom;
            do
                nom = alphabet[size_t(std::uniform_int_distribution<int>(0, 25)(alea))];
            while (banc.phrases.contains(nom));
            operation = std::string("+") + nom + ":" + marquesAuHasard();
        } else if (!presentes.empty()) {
            char const nom = presentes[size_t(std::uniform_int_distribution<int>(0, int(presentes.size()) - 1)(alea))];
            // Draws below 7 remove and 7 to 9 re-analyse. With free letters left, that makes about
            // four insertions to three removals and three re-analyses.
            operation = choix < 7 ? std::string("-") + nom : std::string("~") + nom + ":" + marquesAuHasard();
        } else {
            continue;
        }
        banc.Applique(operation);
        std::ostringstream texte;
        for (auto const &[nom, phrase] : banc.phrases)
            texte << nom << ':' << phrase->marques << ' ';
        SCOPED_TRACE("step " + std::to_string(pas) + " " + operation + " -> " + texte.str());
        // The lambda must accept the same marks as HorsPoint, or the reference would describe
        // another grouping. ASSERT stops at the first mismatch, since later steps build on the
        // same state.
        ASSERT_EQ(banc.Groupes(), GroupesDeReference(banc.texte, [](char m) { return m != '.'; }));
        ASSERT_EQ(banc.Annonces(), Trie(banc.Groupes()));
    }
}

} // namespace
