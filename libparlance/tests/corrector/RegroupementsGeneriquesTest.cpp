/*
 * Drives the generic occurrence grouping through insertions, releases and full recalculations of
 * sentences in a scripted text, and checks the groups and the events it announces. CreeAvec builds
 * a grouping whose detections come from scripts and whose reach and sufficiency rules come from
 * Politiques. A recorder attached to the grouping keeps the events and a client mirror, which is
 * compared with the reportable groups. Table-driven cases fix exact event sequences, while the
 * long and random runs compare the incremental result with a grouping rebuilt from nothing, or one
 * table container with another. A sentence is placed before it is inserted, and released before it
 * is replaced or retired.
 */
#include "libparlance/corrector/RegroupementsGeneriques.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "libparlance/corrector/LourdeursParRepetition.h"
#include "libparlance/corrector/RegroupementsGeneriquesImpl.h"
#include "libparlance/tests/corrector/RegroupementsTexteFactice.h"

namespace {

using namespace regroupementstexte;
using Regroupement = RegroupementsLourdeurs;

// Generic policies: an occurrence is one token of a kind (a letter), two
// occurrences belong together when their kinds are equal and at most `portee`
// sentences lie between them; a group is reportable from its threshold on, or
// from two occurrences whatever its threshold (deuxSuffisent).
struct Politiques {
    // Zero joins occurrences of the same sentence or of adjacent sentences; a sentence in between
    // that holds no occurrence still counts against the reach.
    int portee = 0;
    // Tested first, so it wins when troisRequis is set as well.
    bool deuxSuffisent = false;
    // Asks for three occurrences whatever the threshold: two occurrences under a threshold of 2
    // are then not reportable.
    bool troisRequis = false;
};

// Counts the sentences strictly between a and b, leaving out exclue, so that a distance can be
// computed as if that sentence were absent. With sentences 0, 1 and 2, the count from 0 to 2 is 1,
// or 0 when sentence 1 is the excluded one. The walk goes forward only, so a must not come after
// b: otherwise it runs to the end of the text and counts what follows a.
int PhrasesEntre(IterateurPhrases a, IterateurPhrases const &b, Phrase const *exclue)
{
    int n = 0;
    if (a == b)
        return 0;
    // Stepping before the first test keeps a itself out of the count, and the validity test ends
    // the walk if b is never met.
    for (++a; a.EstValide() && a != b; ++a)
        n += a.DonnePhrase() == exclue ? 0 : 1;
    return n;
}

// Templated on the grouping type so that the same policies can run over different table
// containers. The text is handed over by address and CalculGlobal later works without being given
// it, so texte must outlive the grouping; the tests declare it first.
template <class R>
R CreeAvec(TexteFactice &texte, Politiques politiques)
{
    // Captures the policies by value, because politiques is a local parameter and the callbacks
    // are still called after this function has returned. The distance argument is ignored; only
    // the number of sentences between counts.
    auto dansEmpan = [politiques](IterateurJetonsTexte const &g, IterateurJetonsTexte const &d, int,
                                  Phrase const *exclue) {
        return PhrasesEntre(g.DonneIterateurPhrases(), d.DonneIterateurPhrases(), exclue) <= politiques.portee;
    };
    return R(
        &texte,
        [](IterateurPhrases phrase, OccurrenceLourdeur::Emission const &emets) {
            // The cast is valid only for sentences whose analysis is an AnalyseScriptee. Start and
            // end are both taken from d.debut, so an occurrence covers a single token, and the
            // kind travels as the occurrence's data.
            for (DetectionFactice const &d : static_cast<AnalyseScriptee const &>(*phrase->analyse).script.detections)
                emets(IterateurJetonsTexte(phrase, d.debut), IterateurJetonsTexte(phrase, d.debut), d.seuil,
                      DataOccurrenceLourdeur{d.prisme});
        },
        dansEmpan,
        [dansEmpan](OccurrenceLourdeur const &g, OccurrenceLourdeur const &d, Phrase const *exclue) {
            // Kinds are compared first, then the reach is measured from the end of the left
            // occurrence to the start of the right one, which matches the forward walk of
            // PhrasesEntre.
            return g.data == d.data && dansEmpan(g.fin, d.debut, 0, exclue);
        },
        [](OccurrenceLourdeur const &, OccurrenceLourdeur const &) { return 0; },
        [politiques](regroupements::Groupe const &g, typename R::TableAssociationsGroupeOccurrence const &,
                     std::optional<typename R::PlageAssociations> const &) {
            // This callback answers whether a group is insufficient, the reverse of reportable.
            // With two occurrences and a threshold of 3 the last line gives 2 < 3, so the group
            // stays silent, while deuxSuffisent gives 2 < 2, false, and the group is announced.
            if (politiques.deuxSuffisent)
                return g.nbOccurrences < 2;
            if (politiques.troisRequis)
                return g.nbOccurrences < 3;
            return g.nbOccurrences < g.seuil;
        });
}

Regroupement Cree(TexteFactice &texte, Politiques politiques) { return CreeAvec<Regroupement>(texte, politiques); }

// A sentence's occurrences written as one character per token: a letter is an
// occurrence of that kind, '.' a token without one.
Script Occurrences(std::string const &jetons, unsigned seuil)
{
    Script script;
    // Dots count as tokens, so positions in the string are token indexes: "A.A" gives three tokens
    // and detections at 0 and 2.
    script.nbJetons = static_cast<int32_t>(jetons.size());
    for (size_t j = 0; j < jetons.size(); ++j)
        if (jetons[j] != '.') {
            // The character code serves as the kind, so equal letters give equal kinds and
            // different letters never group together.
            DetectionFactice d(IdPrisme::DepuisMot(static_cast<uint16_t>(jetons[j])), static_cast<int32_t>(j),
                               static_cast<int32_t>(j));
            d.seuil = seuil;
            script.detections.push_back(d);
        }
    return script;
}

// One to `plus` tokens drawn from the kinds given ('.' for none).
std::string JetonsAuHasard(std::mt19937 &hasard, int plus, std::string const &sortes)
{
    // The length is between 1 and plus, never 0, so plus must be positive and sortes not empty.
    // Repeating a letter in sortes raises its share: in ".AABC", A is drawn two times in five.
    std::string jetons;
    int const n = 1 + static_cast<int>(hasard() % static_cast<unsigned>(plus));
    for (int j = 0; j < n; ++j)
        jetons += sortes[hasard() % sortes.size()];
    return jetons;
}

// One edit of the text: an insertion of jetons at rang, or a removal, for which jetons stays
// empty.
struct Operation {
    bool insere;
    uint32_t rang;
    std::string jetons;
};

Operation I(uint32_t rang, std::string jetons) { return {true, rang, std::move(jetons)}; }
Operation R(uint32_t rang) { return {false, rang, {}}; }

// Applies one edit to the text and the grouping together. An insertion does not release what the
// rank already held, so a caller replacing a sentence must call LiberePhrase first.
void Applique(TexteFactice &texte, Regroupement &r, Operation const &op, unsigned seuil)
{
    if (op.insere) {
        r.InserePhrase(texte.Place(op.rang, Occurrences(op.jetons, seuil)));
    } else {
        // The release needs the sentence's iterator, so it comes before the sentence is taken out
        // of the text.
        r.LiberePhrase(texte.It(op.rang));
        texte.Retire(op.rang);
    }
}

// One scenario: preparation is played in order with its events discarded, then action is played
// and its events must equal attendus, order included. An empty attendus means that the client
// hears nothing. The same threshold applies to all the occurrences of the case.
struct CasEvenements {
    char const *nom;
    Politiques politiques;
    unsigned seuil;
    std::vector<Operation> preparation;
    Operation action;
    std::vector<std::string> attendus;
};

class EvenementsRegroupement : public ::testing::TestWithParam<CasEvenements> {};

TEST_P(EvenementsRegroupement, SuiteDEvenements)
{
    CasEvenements const &cas = GetParam();
    TexteFactice texte;
    Regroupement r = Cree(texte, cas.politiques);
    // Attached before the preparation, so that the mirror also knows the groups created there;
    // otherwise the final comparison with the reportable groups would miss them.
    Enregistreur<Regroupement> enregistreur(r);
    for (Operation const &op : cas.preparation)
        Applique(texte, r, op, cas.seuil);
    // Empties the list of events but not the mirror, leaving only the events of the action to
    // compare.
    enregistreur.Prends();
    Applique(texte, r, cas.action, cas.seuil);
    EXPECT_EQ(enregistreur.Prends(), cas.attendus);
    EXPECT_TRUE(Coherent(r));
    EXPECT_EQ(enregistreur.miroir, Reportables(r));
}

// An event reads as C, S or M for creation, suppression or modification, the group id, then its
// occurrences as sentence.token. In the fusion cases the reach is 1 and sentences 2 and 4 lie
// between 0 and 6, so the count is 2 and the outer groups are apart. Inserting at 3 leaves one
// sentence on either side, 2 then 4, so the new occurrence reaches both and the groups merge.
INSTANTIATE_TEST_SUITE_P(
    Regroupements, EvenementsRegroupement,
    ::testing::Values(
        CasEvenements{"PremiereOccurrenceSeule", {}, 2, {}, I(0, "A"), {}},
        CasEvenements{"DeuxiemeOccurrenceCreeLeGroupe", {}, 2, {I(0, "A")}, I(1, "A"), {"C0{0.0,1.0}"}},
        CasEvenements{"TroisiemeOccurrenceModifie", {}, 2, {I(0, "A"), I(1, "A")}, I(2, "A"), {"M0{0.0,1.0,2.0}"}},
        CasEvenements{"AutreSorteSansGroupe", {}, 2, {I(0, "A")}, I(1, "B"), {}},
        CasEvenements{"HorsDePortee", {}, 2, {I(0, "A"), I(1, ".")}, I(2, "A"), {}},
        CasEvenements{"SeuilTroisAtteintALaTroisieme", {}, 3, {I(0, "A"), I(1, "A")}, I(2, "A"),
                      {"C0{0.0,1.0,2.0}"}},
        CasEvenements{"SeuilTroisPasALaDeuxieme", {}, 3, {I(0, "A")}, I(1, "A"), {}},
        CasEvenements{"DeuxOccurrencesDansUnePhrase", {}, 2, {}, I(0, "A.A"), {"C0{0.0,0.2}"}},
        // The new occurrence reaches both groups, which cannot reach each other.
        CasEvenements{"FusionDeDeuxGroupesInsuffisants",
                      {1},
                      2,
                      {I(0, "A"), I(2, "."), I(4, "."), I(6, "A")},
                      I(3, "A"),
                      {"C0{0.0,3.0,6.0}"}},
        CasEvenements{"FusionAbsorbantUnGroupeSignale",
                      {1},
                      2,
                      {I(0, "A"), I(2, "."), I(4, "."), I(6, "AA")},
                      I(3, "A"),
                      {"S1{6.0,6.1}", "C0{0.0,3.0,6.0,6.1}"}},
        // Reportable by its policy though below its threshold: it must leave the
        // client when absorbed.
        CasEvenements{"FusionSelonLaPolitiqueEtNonLeSeuil",
                      {1, true},
                      3,
                      {I(0, "A"), I(2, "."), I(4, "."), I(6, "AA")},
                      I(3, "A"),
                      {"S1{6.0,6.1}", "C0{0.0,3.0,6.0,6.1}"}},
        // At its threshold but not reportable by its policy: nothing to withdraw.
        CasEvenements{"FusionDUnGroupeAuSeuilNonSignale",
                      {1, false, true},
                      2,
                      {I(0, "A"), I(2, "."), I(4, "."), I(6, "AA")},
                      I(3, "A"),
                      {"C0{0.0,3.0,6.0,6.1}"}},
        CasEvenements{"InsertionSepareUnePaire", {}, 2, {I(0, "A"), I(2, "A")}, I(1, "."), {"S0{0.0,2.0}"}},
        CasEvenements{"InsertionSepareDeuxGroupesSuffisants",
                      {},
                      2,
                      {I(0, "AA"), I(2, "AA")},
                      I(1, "."),
                      {"S0{2.0,2.1}", "C0{0.0,0.1}", "C1{2.0,2.1}"}},
        CasEvenements{"InsertionEntreDeuxSansLesSeparer", {1}, 2, {I(0, "A"), I(2, "A")}, I(1, "."), {}},
        CasEvenements{"LiberationDUnePaire", {}, 2, {I(0, "A"), I(1, "A")}, R(1), {"S0{0.0,1.0}"}},
        CasEvenements{"LiberationSeuleOccurrence", {}, 2, {I(0, "A")}, R(0), {}},
        // Split around the gap, then merged back across it.
        CasEvenements{"LiberationDuMilieuDeTrois",
                      {1},
                      2,
                      {I(0, "A"), I(1, "A"), I(2, "A")},
                      R(1),
                      {"S0{1.0}", "C0{0.0,2.0}", "S0{0.0,2.0}", "C0{0.0,2.0}"}},
        CasEvenements{"LiberationRapprocheDeuxGroupes", {}, 2, {I(0, "A"), I(1, "."), I(2, "A")}, R(1),
                      {"C0{0.0,2.0}"}},
        CasEvenements{"LiberationLaisseUneQueueSuffisante",
                      {},
                      2,
                      {I(0, "A"), I(1, "A"), I(2, "AA")},
                      R(1),
                      {"S0{1.0}", "C0{0.0,2.0,2.1}", "S0{0.0,2.0,2.1}", "C1{2.0,2.1}", "S1{2.0,2.1}",
                       "C0{0.0,2.0,2.1}"}}),
    [](auto const &info) { return std::string(info.param.nom); });

// Identifiers follow the order of emission, 0 then 1, but the table lists 1 before 0: an
// occurrence inserted at a place already taken goes in front of the earlier one. The group's
// associations must follow the same order.
TEST(RegroupementsGeneriques, DeuxOccurrencesALaMemePlaceLaNouvelleAvant)
{
    TexteFactice texte;
    Regroupement r = Cree(texte, {});
    Script script = Occurrences("A", 2);
    script.detections.push_back(script.detections.front());
    r.InserePhrase(texte.Place(0, script));
    ASSERT_EQ(r.DonneOccurrences().size(), 2u);
    EXPECT_EQ(r.DonneOccurrences()[0].id, 1u);
    EXPECT_EQ(r.DonneOccurrences()[1].id, 0u);
    ASSERT_EQ(r.DonneAssociationsGroupeOccurrence().size(), 2u);
    EXPECT_EQ(r.DonneAssociationsGroupeOccurrence()[0].second.id, 1u);
    EXPECT_TRUE(Coherent(r));
}

// Raz empties the tables without announcing any suppression, so a client has to drop its own
// groups. Numbering goes on: "AA" used occurrences 0 and 1 and group 0, so "BB" starts at
// occurrence 2 and forms group 1.
TEST(RegroupementsGeneriques, RazSansEvenementEtIdentifiantsContinues)
{
    TexteFactice texte;
    Regroupement r = Cree(texte, {});
    Enregistreur<Regroupement> enregistreur(r);
    r.InserePhrase(texte.Place(0, Occurrences("AA", 2)));
    enregistreur.Prends();
    r.Raz();
    EXPECT_TRUE(enregistreur.Prends().empty());
    EXPECT_TRUE(r.DonneOccurrences().empty());
    EXPECT_TRUE(r.DonneGroupes().empty());
    EXPECT_TRUE(r.DonneAssociationsOccurrenceGroupe().empty());
    r.InserePhrase(texte.Place(1, Occurrences("BB", 2)));
    EXPECT_EQ(enregistreur.Prends(), std::vector<std::string>{"C1{1.0,1.1}"});
    EXPECT_EQ(r.DonneOccurrences().front().id, 2u);
}

// A full recalculation withdraws the announced group and creates it again under a new id, even
// though its content is unchanged. The lone B took id 1 without being announced, hence C2 for the
// recreated group and no event for B.
TEST(RegroupementsGeneriques, CalculGlobalRetireEtRecreeLesGroupesSignales)
{
    TexteFactice texte;
    Regroupement r = Cree(texte, {});
    Enregistreur<Regroupement> enregistreur(r);
    r.InserePhrase(texte.Place(0, Occurrences("AB", 2)));
    r.InserePhrase(texte.Place(1, Occurrences("A.", 2)));
    enregistreur.Prends();
    r.CalculGlobal();
    EXPECT_EQ(enregistreur.Prends(), (std::vector<std::string>{"S0{0.0,1.0}", "C2{0.0,1.0}"}));
    EXPECT_EQ(enregistreur.miroir, Reportables(r));
    EXPECT_TRUE(Coherent(r));
}

// Releasing the sentence from the original must leave the copy's tables untouched, so the copy
// still has its group and still refers to the sentence. The random test below relies on this when
// it recalculates a copy.
TEST(RegroupementsGeneriques, CopieIndependante)
{
    TexteFactice texte;
    Regroupement r = Cree(texte, {});
    r.InserePhrase(texte.Place(0, Occurrences("AA", 2)));
    Regroupement copie = r;
    r.LiberePhrase(texte.It(0));
    EXPECT_TRUE(r.DonneGroupes().empty());
    EXPECT_EQ(copie.DonneGroupes().size(), 1u);
    EXPECT_FALSE(r.GroupesOccurrencesPointentVersPhrase(texte.It(0)));
    EXPECT_TRUE(copie.GroupesOccurrencesPointentVersPhrase(texte.It(0)));
}

// Random inserts, re-analyses and releases: after each step the groups equal
// those of a grouping built from scratch over the current text, and the client
// mirror built from the events holds exactly the reportable groups.
TEST(RegroupementsGeneriques, AleatoireEgalAuCalculDepuisZero)
{
    // The fixed seed makes a failure repeatable. The generator is shared by the three reaches, so
    // changing the draws of one changes the sequence of the following ones.
    std::mt19937 hasard(4242);
    for (int portee : {0, 1, 2}) {
        TexteFactice texte;
        Regroupement r = Cree(texte, {portee});
        Enregistreur<Regroupement> enregistreur(r);
        std::set<uint32_t> presentes;
        auto jetonsAuHasard = [&] { return JetonsAuHasard(hasard, 4, ".AB"); };
        for (int pas = 0; pas < 250; ++pas) {
            uint32_t const rang = hasard() % 12;
            // The threshold is drawn anew at each step, so a group can gather occurrences whose
            // thresholds differ.
            unsigned const seuil = 2 + hasard() % 2;
            if (!presentes.contains(rang)) {
                Applique(texte, r, I(rang, jetonsAuHasard()), seuil);
                presentes.insert(rang);
            } else if (hasard() % 2 == 0) {
                Applique(texte, r, R(rang), seuil);
                presentes.erase(rang);
            } else {
                // A sentence analysed again: its old occurrences are released while its iterator
                // still designates them, then the same rank is filled anew. The rank stays in
                // presentes.
                r.LiberePhrase(texte.It(rang));
                Applique(texte, r, I(rang, jetonsAuHasard()), seuil);
            }
            ASSERT_TRUE(Coherent(r)) << "step " << pas;
            // The reference receives the sentences in text order, whereas r received them in
            // random order. Ids depend on that history, so partitions are compared rather than raw
            // tables.
            Regroupement depuisZero = Cree(texte, {portee});
            for (auto p = texte.DebutTexte(); p != texte.FinTexte(); ++p)
                depuisZero.InserePhrase(p);
            ASSERT_EQ(Partition(r), Partition(depuisZero)) << "step " << pas << ", reach " << portee;
            Regroupement global = r;
            // The copy gets callbacks that do nothing, so that the events of its recalculation do
            // not reach the recorder, whose mirror must keep describing r.
            global.callbackCreationGroupe = global.callbackSuppressionGroupe = global.callbackModificationGroupe =
                [](regroupements::Groupe const &, Regroupement::IterateurAssociation,
                   Regroupement::IterateurAssociation) {};
            global.CalculGlobal();
            ASSERT_EQ(Partition(r), Partition(global)) << "step " << pas;
            ASSERT_EQ(enregistreur.miroir, Reportables(r)) << "step " << pas;
        }
    }
}

// A text where one kind repeats in every sentence, so that one group holds
// hundreds of occurrences, some of them two at one place: each edit of the table
// (a sentence analysed again, released, a gap opened or closed, the two halves
// of the group joined again) must leave the groups and their members, and the
// client mirror, those of the text grouped from scratch.
struct EditionLongGroupe {
    char const *nom;
    std::vector<Operation> operations;
};

class LongGroupe : public ::testing::TestWithParam<EditionLongGroupe> {};

// With a reach of 1, the A occurrences of the starting text form a single group: 100 sentences
// "AA" and 50 sentences "A.B" give 250, and the 22 even multiples of seven add one each, 272 in
// all. The B occurrences sit six ranks apart with two sentences between them, so they stay alone.
TEST_P(LongGroupe, CommeLeTexteGroupeDepuisZero)
{
    constexpr uint32_t kNbPhrases = 300;
    auto script = [](uint32_t rang, std::string const &jetons) {
        Script s = Occurrences(jetons, 2);
        // Every seventh sentence holds its first occurrence twice at one place.
        if (rang % 7 == 0 && !s.detections.empty())
            s.detections.push_back(s.detections.front());
        return s;
    };
    TexteFactice texte;
    Regroupement r = Cree(texte, {1});
    Enregistreur<Regroupement> enregistreur(r);
    // Only even ranks are filled, which leaves the odd ones free for edits that widen a gap
    // between two existing sentences.
    for (uint32_t rang = 0; rang < kNbPhrases; rang += 2)
        r.InserePhrase(texte.Place(rang, script(rang, rang % 3 == 0 ? "A.B" : "AA")));
    for (Operation const &op : GetParam().operations) {
        if (op.insere) {
            // A rank still in the text is analysed again, so its old occurrences are released
            // before Place puts the new script there. A rank absent from either table has nothing
            // to release and is simply inserted.
            if (texte.phrases.contains(op.rang) && texte.table.contains(texte.phrases.at(op.rang).get()))
                r.LiberePhrase(texte.It(op.rang));
            r.InserePhrase(texte.Place(op.rang, script(op.rang, op.jetons)));
        } else {
            r.LiberePhrase(texte.It(op.rang));
            texte.Retire(op.rang);
        }
        ASSERT_TRUE(Coherent(r));
        Regroupement depuisZero = Cree(texte, {1});
        for (auto p = texte.DebutTexte(); p != texte.FinTexte(); ++p)
            depuisZero.InserePhrase(p);
        ASSERT_EQ(Partition(r), Partition(depuisZero)) << "after the edit of " << op.rang;
        ASSERT_EQ(enregistreur.miroir, Reportables(r)) << "after the edit of " << op.rang;
    }
}

// In the breach case, turning 150 into "B" leaves one sentence between 148 and 152, still within
// reach; adding 151 makes two and splits the group. Removing 151 while 149 is present keeps two,
// and only "AA" back at 150 joins the halves. Retired sentences do not count at all, so removing
// 140 and 142 opens no gap. In the last case "AAA" at 140 yields four occurrences, the first being
// doubled.
INSTANTIATE_TEST_SUITE_P(
    Regroupements, LongGroupe,
    ::testing::Values(
        EditionLongGroupe{"MemePhraseAnalyseeAuMilieu", {I(150, "AA"), I(150, "A.B"), I(150, "AA")}},
        EditionLongGroupe{"AuxDeuxBouts", {I(0, "B"), I(298, "."), I(0, "AA"), I(298, "A")}},
        EditionLongGroupe{"UneBrecheOuverteEtRefermee", {I(150, "B"), I(151, "."), I(149, "."), R(151), I(150, "AA"), R(149)}},
        EditionLongGroupe{"LeMotQuitteLaPhraseEtRevient", {I(100, "B"), I(102, "B"), I(100, "AA"), I(102, "A")}},
        EditionLongGroupe{"PhrasesRetirees", {R(140), R(142), R(0), R(298), I(140, "A")}},
        EditionLongGroupe{"SeptiemesEtEgalites", {I(140, "AAA"), I(70, "A"), R(140), I(140, "A.A")}}),
    [](auto const &info) { return std::string(info.param.nom); });

// The same grouping over blocks of three entries, so that every change splits,
// empties or joins blocks, and over plain deques, driven by the same long run of
// insertions, re-analyses and releases anywhere in a text of many sentences: the
// events (groups, order of their occurrences) and the four tables must be the
// same after every step.
struct TablesPetitsBlocs {
    template <class T>
    using Suite = regroupements::SuiteParBlocs<T, 3>;
};
using RegroupementBlocs = regroupements::RegroupementsGeneriques<IterateurJetonsTexte, OccurrenceLourdeur,
                                                                 regroupements::Groupe, TablesPetitsBlocs>;
using RegroupementDeques = regroupements::RegroupementsGeneriques<IterateurJetonsTexte, OccurrenceLourdeur,
                                                                  regroupements::Groupe, regroupements::TablesDeques>;

// Writes the four tables as text in their stored order, ids and counters included, which makes
// this a stricter comparison than Partition. A group 0 with two occurrences and a threshold of 2
// reads 0:2/2.
template <class R>
std::vector<std::string> Tables(R const &r)
{
    std::vector<std::string> lignes;
    std::string ligne = "occurrences";
    for (auto const &o : r.DonneOccurrences())
        ligne += " " + std::to_string(o.id) + "@" + Position(o.DonneDebut());
    lignes.push_back(ligne);
    ligne = "groups";
    for (auto const &g : r.DonneGroupes())
        ligne += " " + std::to_string(g.id) + ":" + std::to_string(g.nbOccurrences) + "/" + std::to_string(g.seuil);
    lignes.push_back(ligne);
    ligne = "group-occurrence";
    for (auto const &[groupe, o] : r.DonneAssociationsGroupeOccurrence())
        ligne += " " + std::to_string(groupe) + ">" + std::to_string(o.id);
    lignes.push_back(ligne);
    ligne = "occurrence-group";
    for (auto const &[o, groupe] : r.DonneAssociationsOccurrenceGroupe())
        ligne += " " + std::to_string(o) + ">" + std::to_string(groupe);
    lignes.push_back(ligne);
    return lignes;
}

// Ranks are drawn modulo nbRangs, which must therefore not be zero: a small value gives constant
// re-analysis of few sentences, a large one a longer text.
struct CasReference {
    char const *nom;
    Politiques politiques;
    uint32_t nbRangs;
    unsigned graine;
};

class BlocsContreDeques : public ::testing::TestWithParam<CasReference> {};

TEST_P(BlocsContreDeques, MemesEvenementsEtMemesTables)
{
    CasReference const &cas = GetParam();
    std::mt19937 hasard(cas.graine);
    TexteFactice texte;
    // Both groupings work on the same text, so the text is edited once per step while each
    // insertion or release goes to both.
    RegroupementBlocs blocs = CreeAvec<RegroupementBlocs>(texte, cas.politiques);
    RegroupementDeques deques = CreeAvec<RegroupementDeques>(texte, cas.politiques);
    Enregistreur<RegroupementBlocs> evenementsBlocs(blocs);
    Enregistreur<RegroupementDeques> evenementsDeques(deques);
    std::set<uint32_t> presentes;
    auto scriptAuHasard = [&] {
        // Drawn in a statement of its own: as two arguments of one call, the tokens and the
        // threshold could be drawn in either order, since C++ leaves that order open, and the
        // sequence for a seed would vary.
        std::string const jetons = JetonsAuHasard(hasard, 6, ".AABC");
        return Occurrences(jetons, 2 + hasard() % 2);
    };
    auto insere = [&](uint32_t rang) {
        // Place is called once and both groupings get the same iterator; a second call would
        // replace the sentence the first grouping had just read.
        IterateurPhrases const phrase = texte.Place(rang, scriptAuHasard());
        blocs.InserePhrase(phrase);
        deques.InserePhrase(phrase);
    };
    auto libere = [&](uint32_t rang) {
        blocs.LiberePhrase(texte.It(rang));
        deques.LiberePhrase(texte.It(rang));
    };
    for (int pas = 0; pas < 600; ++pas) {
        uint32_t const rang = hasard() % cas.nbRangs;
        if (!presentes.contains(rang)) {
            insere(rang);
            presentes.insert(rang);
        } else if (hasard() % 3 == 0) {
            // Both groupings let go of the sentence before it leaves the text. One visit in three
            // to a present rank retires it and the others analyse it again, so the text stays well
            // filled.
            libere(rang);
            texte.Retire(rang);
            presentes.erase(rang);
        } else {
            libere(rang);
            insere(rang);
        }
        // Prends empties both recorders at each step, so a divergence is reported at the step
        // where it appears. The coherence and mirror checks below run on the blocks alone, the
        // deques having just shown the same events and tables.
        ASSERT_EQ(evenementsBlocs.Prends(), evenementsDeques.Prends()) << "step " << pas;
        ASSERT_EQ(Tables(blocs), Tables(deques)) << "step " << pas;
        ASSERT_TRUE(Coherent(blocs)) << "step " << pas;
        ASSERT_EQ(evenementsBlocs.miroir, Reportables(blocs)) << "step " << pas;
    }
    // Rebuilt from the text, both announce and find the same.
    blocs.CalculGlobal();
    // The recorders were emptied by the last step, so the events compared next come from the two
    // recalculations alone.
    deques.CalculGlobal();
    EXPECT_EQ(evenementsBlocs.Prends(), evenementsDeques.Prends());
    EXPECT_EQ(Tables(blocs), Tables(deques));
}

// The reach grows from 0 to 6 to go from many small groups to few large ones, and the last two
// cases replace the threshold by a fixed count of two or three. Each case has its own seed, so the
// runs do not share a sequence.
INSTANTIATE_TEST_SUITE_P(Regroupements, BlocsContreDeques,
                         ::testing::Values(CasReference{"ContiguesPeuDePhrases", {0}, 12, 11},
                                           CasReference{"PorteeUneBeaucoupDePhrases", {1}, 90, 12},
                                           CasReference{"PorteeDeuxBeaucoupDePhrases", {2}, 90, 13},
                                           CasReference{"PorteeLongueGrandsGroupes", {6}, 60, 14},
                                           CasReference{"DeuxSuffisent", {2, true}, 90, 15},
                                           CasReference{"TroisRequis", {3, false, true}, 90, 16}),
                         [](auto const &info) { return std::string(info.param.nom); });

} // namespace
