#include "libparlance/results/ConteneurTexte.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "libparlance/corrector/Segment.h"
#include "libparlance/tests/corrector/ConteneurTexteFixture.h"
#include "libparlance/tests/fixture/ConstructeurPhrase.h"

namespace {

using namespace conteneurtest;

// Every computation, in the order of an insertion.
Journal const kInsertionComplete = {"dm+",     "inc+",  "rep+",  "repPh+", "vig+", "dial+", "l3+",  "lourd+",
                                    "l2+",     "reform+", "echec+", "vide+",  "stats+", "mots+", "rech+", "prisme+"};
Journal const kLiberationComplete = {"dm-",     "inc-",  "rep-",  "repPh-", "vig-", "dial-", "l3-",  "lourd-",
                                     "l2-",     "reform-", "echec-", "vide-",  "stats-", "mots-", "rech-", "prisme-"};

Journal Sans(Journal journal, std::set<std::string> const &retires)
{
    std::erase_if(journal, [&](std::string const &e) { return retires.contains(e); });
    return journal;
}

struct CasOptions {
    char const *nom;
    OptionsCalculsIncrementaux options;
    Journal insertion;
    Journal liberation;
};

class OrdreDesCalculs : public ::testing::TestWithParam<CasOptions> {};

// Taking a sentence inserts it; removing it frees it, then reports it.
TEST_P(OrdreDesCalculs, InsertionPuisSuppression)
{
    CasOptions const &cas = GetParam();
    ConteneurNote t(cas.options);
    auto bloc = Bloc(1);
    t.conteneur.NouveauDecoupagePhrases({}, Pointeurs(bloc), {}, {});
    t.conteneur.NouvellePhraseAnalysee(bloc[0].get(), std::make_shared<AnalyseNotee>());
    ASSERT_TRUE(t.conteneur.EffectueTravailIncrementalSurUnePhrase({}));
    EXPECT_EQ(t.journal, cas.insertion);

    t.journal.clear();
    t.conteneur.SupprimePhrase(bloc[0].get());
    Journal attendu = cas.liberation;
    if (!cas.liberation.empty())
        attendu.push_back("supprimee 1");
    EXPECT_EQ(t.journal, attendu);
    EXPECT_TRUE(t.conteneur.DonneTablePhrases().empty());
    EXPECT_EQ(t.conteneur.TrouvePhraseAvecUUID(bloc[0]->DonneUUID()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Options, OrdreDesCalculs,
    ::testing::Values(CasOptions{"actifs", 0x01, kInsertionComplete, kLiberationComplete},
                      CasOptions{"inactifs", 0x00, {}, {}},
                      // The words prism, the search and the language and prism
                      // grouping are left out of both.
                      CasOptions{"sansPrismes", 0x09, Sans(kInsertionComplete, {"mots+", "rech+", "prisme+"}),
                                 Sans(kLiberationComplete, {"mots-", "rech-", "prisme-"})},
                      CasOptions{"sansLourdeurs", 0x21, Sans(kInsertionComplete, {"lourd+"}),
                                 Sans(kLiberationComplete, {"lourd-"})},
                      CasOptions{"statistiquesSansZones", 0x51, kInsertionComplete, kLiberationComplete}),
    [](::testing::TestParamInfo<CasOptions> const &info) { return std::string(info.param.nom); });

// The operations that free and insert again a sentence already in the text,
// and what each lets the computations see.
struct CasOperation {
    char const *nom;
    std::function<void(ConteneurTexte &, Phrase *)> operation;
    Journal attendu;
};

class OperationsSurUnePhrase : public ::testing::TestWithParam<CasOperation> {};

TEST_P(OperationsSurUnePhrase, OrdreEtOptionsPrivees)
{
    ConteneurNote t(0x01);
    auto bloc = Bloc(1);
    t.Prends(Pointeurs(bloc));
    GetParam().operation(t.conteneur, bloc[0].get());
    EXPECT_EQ(t.journal, GetParam().attendu);
}

Journal Concatene(Journal a, Journal const &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Everything but the multi-sentence detections, with the incoherences deferred.
Journal SansDetectionsMultiplesDiffere(Journal j, char sens)
{
    j = Sans(j, {std::string("dm") + sens});
    for (std::string &e : j)
        if (e == std::string("inc") + sens)
            e += "d";
    return j;
}

INSTANTIATE_TEST_SUITE_P(
    Texte, OperationsSurUnePhrase,
    ::testing::Values(
        CasOperation{"changeAnalyse",
                     [](ConteneurTexte &c, Phrase *p) { c.ChangeAnalyse(c.DonneIterateurPhrases(p), 2, 1, true); },
                     Concatene(Concatene(kLiberationComplete, {"analyse 2,1"}), kInsertionComplete)},
        CasOperation{"changeAnalyseSansMaj",
                     [](ConteneurTexte &c, Phrase *p) { c.ChangeAnalyse(c.DonneIterateurPhrases(p), 2, 1, false); },
                     {"analyse 2,1"}},
        CasOperation{"changeChoixAmbiguite",
                     [](ConteneurTexte &c, Phrase *p) {
                         EXPECT_EQ(c.ChangeChoixAmbiguite(c.DonneIterateurPhrases(p), 0, 3), 103);
                     },
                     Concatene(Concatene(kLiberationComplete, {"choix 0,3"}), kInsertionComplete)},
        // Only the multi-sentence detections follow.
        CasOperation{"majAnalyse",
                     [](ConteneurTexte &c, Phrase *p) {
                         c.MajCalculsIncrementauxAvantMajAnalyse(p);
                         c.MajCalculsIncrementauxApresMajAnalyse(p);
                     },
                     {"dm-", "dm+"}},
        // Inserting an inserted sentence again changes nothing.
        CasOperation{"insertionIdempotente",
                     [](ConteneurTexte &c, Phrase *p) { c.MajCalculsIncrementauxApresMajAnalyse(p); },
                     {}},
        CasOperation{"choixGraphie",
                     [](ConteneurTexte &c, Phrase *p) {
                         ConteneurTexte::StChangeChoixGraphie garde(c, c.DonneIterateurPhrases(p));
                     },
                     Concatene(SansDetectionsMultiplesDiffere(kLiberationComplete, '-'),
                               SansDetectionsMultiplesDiffere(kInsertionComplete, '+'))},
        CasOperation{"choixGraphieEnFin",
                     [](ConteneurTexte &c, Phrase *) { ConteneurTexte::StChangeChoixGraphie garde(c, c.FinTexte()); },
                     {}},
        CasOperation{"reformulation",
                     [](ConteneurTexte &c, Phrase *p) {
                         c.LiberePhraseIncrementalReformulation(c.DonneIterateurPhrases(p));
                         c.InserePhraseIncrementalReformulation(c.DonneIterateurPhrases(p));
                     },
                     {"reform-", "echec-", "vide-", "reform+", "echec+", "vide+"}},
        CasOperation{"activationEnvoi",
                     [](ConteneurTexte &c, Phrase *) {
                         c.ChangeActivationEnvoiDetectionsPrismesMultiplesEtGlobales(false);
                     },
                     {"dm!0", "mots!0", "prisme!0"}},
        CasOperation{"raz",
                     [](ConteneurTexte &c, Phrase *p) {
                         c.Raz();
                         EXPECT_EQ(c.DebutTexte(), c.FinTexte());
                         EXPECT_EQ(c.TrouvePhraseAvecUUID(p->DonneUUID()), nullptr);
                         EXPECT_TRUE(c.donnees->uuidsInseres.empty());
                     },
                     {"rep0", "vig0", "dial0", "l30", "reform0", "echec0", "vide0", "l20", "inc0", "lourd0", "repPh0",
                      "dm0", "mots0", "rech0", "prisme0", "stats0"}}),
    [](::testing::TestParamInfo<CasOperation> const &info) { return std::string(info.param.nom); });

// ---- Neighbours in preparation ----

// A segment the test places in a sentence it built.
class SegmentPose : public Segment {
public:
    SegmentPose(PhraseImpl *p, int32_t debut, int32_t fin, eTypeSegment type, eLangue langue)
        : Segment(p, debut, fin, type, eNiveauIntron{}, eTypeIntronParentheses, false)
    {
        MetsLangue(langue, true);
    }
    using Segment::AjouteFille;
};

// Reads, on each insertion, what the language grouping's spans are made of:
// each segment's stretch in its own language, the first segment's here.
class PrismeLanguesLecteur : public RegroupementsPrismeLangues {
public:
    explicit PrismeLanguesLecteur(std::vector<std::string> *lus) : RegroupementsPrismeLangues({}), lus(lus) {}
    void InserePhrase(Phrase phrase) override
    {
        auto const *impl = dynamic_cast<PhraseImpl const *>(phrase.DonnePhrase());
        Segment const *racine = impl != nullptr ? impl->DonneSegmentRacine() : nullptr;
        if (racine == nullptr || racine->DonneFilles() == nullptr)
            return;
        std::string r;
        for (auto const &i : racine->DonneFilles()->Premier()->DonneIntervallesDansMaLangue())
            r += "[" + std::to_string(boost::icl::first(i)) + "," + std::to_string(boost::icl::last(i) + 1) + ")";
        lus->push_back(r);
    }
    void LiberePhrase(Phrase) override {}
    std::vector<std::string> *lus;
};

// Each path that frees and inserts again a sentence already in the text reads
// its neighbour's languages only once the neighbour's preparation is
// published: a neighbour re-cut after an edit may still be tokenised by a
// worker while the corrector's strand changes a choice or an analysis.
TEST(ConteneurTexteVoisines, UneVoisineEnPreparationNEstPasLue)
{
    struct Cas {
        char const *nom;
        std::function<void(ConteneurTexte &, Phrase *)> operation;
    } const cas[] = {
        {"analysis change", [](ConteneurTexte &c, Phrase *p) { c.ChangeAnalyse(c.DonneIterateurPhrases(p), 2, 1, true); }},
        {"ambiguity choice", [](ConteneurTexte &c, Phrase *p) { c.ChangeChoixAmbiguite(c.DonneIterateurPhrases(p), 0, 3); }},
        {"spelling choice",
         [](ConteneurTexte &c, Phrase *p) { ConteneurTexte::StChangeChoixGraphie garde(c, c.DonneIterateurPhrases(p)); }},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        ConteneurNote t(0x01);
        std::vector<std::string> lus;
        Remplace(t.conteneur.regroupementsPrismeLangues,
                 static_cast<RegroupementsPrismeLangues *>(new PrismeLanguesLecteur(&lus)));
        boost::uuids::uuid u1{}, u2{};
        u1.data[0] = 1;
        u2.data[0] = 2;
        // The previous sentence is French to its end; this one opens with two
        // French tokens inside an English sentence.
        auto avant = fixture::ConstructeurPhrase(u"x y")
                         .LangueJetons(eLangue::Francais)
                         .Langues(0x2)
                         .Uuid(u1)
                         .Rang(1)
                         .Construis();
        auto phrase =
            fixture::ConstructeurPhrase(u"a b c d").Langues(0x6).Uuid(u2).Rang(2).Apres(avant.get()).Construis();
        auto *racine = new SegmentPose(phrase.get(), 0, 4, eTypeSegmentRacine, eLangue::Anglais);
        racine->AjouteFille(new SegmentPose(phrase.get(), 0, 2, eTypeSegmentEntreIntrons, eLangue::Francais));
        phrase->PrendsRacine(racine);
        phrase->MetsTacheEstCompletee(eTacheDetectionLangue);
        t.Prends({avant.get(), phrase.get()});

        lus.clear();
        c.operation(t.conteneur, phrase.get());
        EXPECT_EQ(lus, (std::vector<std::string>{"[0,2)"})) << "a neighbour in preparation continues nothing";

        avant->MetsTacheEstCompletee(eTacheDetectionLangue);
        lus.clear();
        c.operation(t.conteneur, phrase.get());
        EXPECT_EQ(lus, (std::vector<std::string>{"[0,4)"})) << "once prepared, the French run goes on from it";
    }
}

// A sentence taken while the computations were off is in the text but not
// inserted: freeing it reaches only the language and prism grouping.
TEST(ConteneurTexte, LiberationDUnePhraseNonInsereeNAtteintQueLeRegroupementParLangueEtPrisme)
{
    ConteneurNote t(0x00);
    auto bloc = Bloc(1);
    t.Prends(Pointeurs(bloc));
    t.conteneur.options = 0x01;
    t.conteneur.ChangeAnalyse(t.conteneur.DonneIterateurPhrases(bloc[0].get()), 0, 0, true);
    EXPECT_EQ(t.journal, Concatene({"prisme-", "analyse 0,0"}, kInsertionComplete));

    // Not even that one when only the multi-sentence detections are concerned.
    t.conteneur.options = 0x00;
    t.conteneur.ChangeAnalyse(t.conteneur.DonneIterateurPhrases(bloc[0].get()), 0, 0, false);
    t.conteneur.options = 0x01;
    t.conteneur.donnees->uuidsInseres.clear();
    t.journal.clear();
    t.conteneur.MajCalculsIncrementauxAvantMajAnalyse(bloc[0].get());
    EXPECT_TRUE(t.journal.empty());
}

// With both secondary-language groupings, sentences reach the whole-text one.
TEST(ConteneurTexte, LangueSecondaireParZoneIgnoreeQuandLaLangueSecondaireExiste)
{
    ConteneurNote t(0x01, true);
    auto bloc = Bloc(1);
    t.Prends(Pointeurs(bloc));
    t.conteneur.SupprimePhrase(bloc[0].get());
    EXPECT_EQ(t.journal, Concatene(kLiberationComplete, {"supprimee 1"}));
    t.journal.clear();

    t.conteneur.Raz();
    Remplace(t.conteneur.regroupementLangueSecondaire, static_cast<RegroupementIncremental *>(nullptr));
    t.journal.clear();
    t.Prends(Pointeurs(bloc));
    t.conteneur.SupprimePhrase(bloc[0].get());
    EXPECT_NE(std::find(t.journal.begin(), t.journal.end(), "l2z-"), t.journal.end());
}

TEST(ConteneurTexte, PhraseInvisibleDansLeTexteMaisHorsDesCalculs)
{
    ConteneurNote t(0x01);
    auto bloc = Bloc(2);
    bloc[0]->visible = false;
    t.Prends(Pointeurs(bloc));
    t.conteneur.SupprimePhrase(bloc[1].get());
    t.journal.clear();

    EXPECT_EQ(t.conteneur.DonneTablePhrases().size(), 1u);
    EXPECT_EQ(t.conteneur.DebutTexte(), t.conteneur.FinTexte());
    t.conteneur.SupprimePhrase(bloc[0].get());
    EXPECT_TRUE(t.journal.empty());
    EXPECT_TRUE(t.conteneur.DonneTablePhrases().empty());
}

TEST(ConteneurTexte, RazPuisReinsertion)
{
    ConteneurNote t(0x01);
    auto bloc = Bloc(2);
    t.Prends(Pointeurs(bloc));
    t.conteneur.Raz();
    t.journal.clear();
    t.Prends(Pointeurs(bloc));
    ASSERT_EQ(t.conteneur.DonneTablePhrases().size(), 2u);
    EXPECT_EQ(t.conteneur.TrouvePhraseAvecUUID(bloc[1]->DonneUUID()), bloc[1].get());
    EXPECT_EQ(t.conteneur.DebutTexte().DonnePhrase(), bloc[0].get());
}

TEST(ConteneurTexte, IndicateursCalculesALaLivraison)
{
    ConteneurNote t(0x01);
    auto bloc = Bloc(3);
    bloc[0]->MetsRC(1);
    bloc[0]->titre = true;
    bloc[1]->MetsEstDernierePhraseDuBloc(true);
    bloc[2]->MetsEstDernierePhraseDuBloc(true); // no successor: not flagged
    t.Prends(Pointeurs(bloc));
    TablePhrases const &phrases = t.conteneur.DonneTablePhrases();
    EXPECT_EQ(phrases.at(bloc[0].get()).drapeaux, 6u);
    EXPECT_EQ(phrases.at(bloc[1].get()).drapeaux, 8u);
    EXPECT_EQ(phrases.at(bloc[2].get()).drapeaux, 0u);
}

// ---- Hand-over ----

TEST(ConteneurTexte, ResultatsLivresDansLDesordreEntrentDansLOrdreDuTexte)
{
    ConteneurNote t(0x01);
    auto bloc = Bloc(3);
    ConteneurTexte &c = t.conteneur;
    c.NouveauDecoupagePhrases({}, Pointeurs(bloc), {}, {});
    c.NouvellePhraseAnalysee(bloc[2].get(), std::make_shared<AnalyseNotee>());
    c.NouvellePhraseAnalysee(bloc[0].get(), std::make_shared<AnalyseNotee>());
    EXPECT_TRUE(c.EffectueTravailIncrementalSurUnePhrase({}));
    EXPECT_FALSE(c.EffectueTravailIncrementalSurUnePhrase({})); // 3 waits for 2
    EXPECT_EQ(c.donnees->attente.prochainePhrase, bloc[1].get());
    c.NouvellePhraseAnalysee(bloc[1].get(), std::make_shared<AnalyseNotee>());
    EXPECT_TRUE(c.EffectueTravailIncrementalSurUnePhrase({}));
    EXPECT_TRUE(c.EffectueTravailIncrementalSurUnePhrase({}));
    EXPECT_FALSE(c.EffectueTravailIncrementalSurUnePhrase({}));
    EXPECT_EQ(c.donnees->attente.prochainePhrase, nullptr);
    std::vector<Phrase const *> ordre;
    for (IterateurPhrases it = c.DebutTexte(); it.EstValide(); ++it)
        ordre.push_back(it.DonnePhrase());
    EXPECT_EQ(ordre, (std::vector<Phrase const *>{bloc[0].get(), bloc[1].get(), bloc[2].get()}));
}

TEST(ConteneurTexte, LeDernierResultatLivreRemplaceCeluiQuiAttend)
{
    ConteneurNote t(0x01);
    auto bloc = Bloc(1);
    ConteneurTexte &c = t.conteneur;
    c.NouveauDecoupagePhrases({}, Pointeurs(bloc), {}, {});
    auto premier = std::make_shared<AnalyseNotee>(nullptr, 1);
    auto second = std::make_shared<AnalyseNotee>(nullptr, 2);
    c.NouvellePhraseAnalysee(bloc[0].get(), premier);
    c.NouvellePhraseAnalysee(bloc[0].get(), second);
    EXPECT_EQ(EnAttente(c).size(), 1u);
    // The result replaced is let go at once.
    EXPECT_EQ(premier.use_count(), 1);
    ASSERT_TRUE(c.EffectueTravailIncrementalSurUnePhrase({}));
    EXPECT_EQ(c.DonneTablePhrases().at(bloc[0].get()).analyse, second);
}

// The waiting table is searched from its end first, where the workers' results
// mostly belong: whatever the order of delivery, near or far from the end,
// with sentences delivered again and two sentences of one rank (told apart by
// their UUIDs), the table holds each sentence once, in text order, with the
// result delivered last, and lets the replaced ones go at once.
struct CasLivraison {
    char const *nom;
    // Indices into the sentences, in order of delivery.
    std::vector<std::size_t> ordre;
    // After this many deliveries a look at the table that takes nothing in
    // links the run waiting beside it into it: later deliveries go to the
    // table itself.
    std::size_t lieesApres = SIZE_MAX;
};

class LivraisonsEnAttente : public ::testing::TestWithParam<CasLivraison> {};

TEST_P(LivraisonsEnAttente, TableDansLOrdreDuTexteAvecLeDernierResultat)
{
    constexpr std::size_t kNb = 48;
    ConteneurNote t(0x01);
    auto bloc = Bloc(kNb - 1);
    // A second sentence at the rank of the block's twentieth, after it by its
    // UUID's last byte.
    PhraseTexte jumelle(20, 3, 0x7f);
    std::vector<PhraseTexte *> phrases;
    for (auto const &p : bloc)
        phrases.push_back(p.get());
    phrases.push_back(&jumelle);
    ConteneurTexte &c = t.conteneur;
    c.NouveauDecoupagePhrases({}, Pointeurs(bloc), {}, {});

    std::vector<std::shared_ptr<AnalyseNotee>> dernier(kNb);
    std::vector<std::weak_ptr<AnalyseNotee>> remplaces;
    int version = 0;
    std::size_t livrees = 0;
    for (std::size_t i : GetParam().ordre) {
        if (livrees++ == GetParam().lieesApres) {
            EXPECT_FALSE(c.EffectueTravailIncrementalSurUnePhrase([](Phrase const *) { return false; }));
            EXPECT_TRUE(c.donnees->attente.suite.empty());
        }
        ASSERT_LT(i, kNb);
        if (dernier[i])
            remplaces.push_back(dernier[i]);
        dernier[i] = std::make_shared<AnalyseNotee>(nullptr, ++version);
        c.NouvellePhraseAnalysee(phrases[i], dernier[i]);
    }

    std::vector<Phrase const *> attendu;
    for (std::size_t i = 0; i < kNb; ++i)
        if (dernier[i])
            attendu.push_back(phrases[i]);
    std::sort(attendu.begin(), attendu.end(), ComparePhrases());
    std::vector<Phrase const *> vu;
    for (auto const &[phrase, donnees] : EnAttente(c)) {
        vu.push_back(phrase);
        auto const it = std::find(phrases.begin(), phrases.end(), phrase);
        ASSERT_NE(it, phrases.end());
        EXPECT_EQ(donnees->analyse, dernier[std::size_t(it - phrases.begin())]) << "rank " << phrase->DonneRangOrig();
    }
    for (auto const &e : c.donnees->attente.suite)
        EXPECT_EQ(e.rang, e.phrase->DonneRangOrig());
    EXPECT_EQ(vu, attendu);
    // The twin comes right after the block's sentence of its rank.
    auto const vingtieme = std::find(vu.begin(), vu.end(), bloc[19].get());
    auto const deJumelle = std::find(vu.begin(), vu.end(), &jumelle);
    if (vingtieme != vu.end() && deJumelle != vu.end())
        EXPECT_EQ(deJumelle, vingtieme + 1);
    for (auto const &r : remplaces)
        EXPECT_TRUE(r.expired());
    c.Raz();
}

std::vector<std::size_t> Suite(std::size_t debut, std::size_t fin)
{
    std::vector<std::size_t> v(fin - debut);
    std::iota(v.begin(), v.end(), debut);
    return v;
}

std::vector<std::size_t> Joins(std::initializer_list<std::vector<std::size_t>> parties)
{
    std::vector<std::size_t> v;
    for (auto const &p : parties)
        v.insert(v.end(), p.begin(), p.end());
    return v;
}

std::vector<std::size_t> Melange(std::vector<std::size_t> v, unsigned graine)
{
    std::mt19937 alea(graine);
    std::shuffle(v.begin(), v.end(), alea);
    return v;
}

// Eight workers' order: each sentence a few places from where it belongs.
std::vector<std::size_t> PresqueEnOrdre(std::size_t n)
{
    std::vector<std::size_t> v = Suite(0, n);
    for (std::size_t i = 0; i + 7 < n; i += 8)
        std::reverse(v.begin() + std::ptrdiff_t(i), v.begin() + std::ptrdiff_t(i + 8));
    return v;
}

// 47 is the twin of the sentence at index 19.
INSTANTIATE_TEST_SUITE_P(
    ConteneurTexte, LivraisonsEnAttente,
    ::testing::Values(CasLivraison{"EnOrdre", Suite(0, 48)},
                      CasLivraison{"AReboursPlusLoinQueLaRecherche", [] {
                                       auto v = Suite(0, 48);
                                       std::reverse(v.begin(), v.end());
                                       return v;
                                   }()},
                      CasLivraison{"PresqueEnOrdre", PresqueEnOrdre(48)},
                      // A result for the start of the text once the end waits.
                      CasLivraison{"DebutApresLaFin", Joins({Suite(20, 47), Suite(0, 20), {47}})},
                      CasLivraison{"JumelleAvantEtApres", Joins({{47}, Suite(0, 47)})},
                      CasLivraison{"JumelleEnDernier", Joins({Suite(0, 47), {47}})},
                      // Within reach of the end: found there, beside its namesake.
                      CasLivraison{"JumellePresDeLaFin", Joins({Suite(0, 22), {47}, Suite(22, 47)})},
                      CasLivraison{"JumelleAvantSaVoisinePresDeLaFin", Joins({Suite(0, 19), {47}, Suite(19, 47)})},
                      // Delivered again: at the end, just behind it, and far from it.
                      CasLivraison{"ReLivreesPresEtLoinDeLaFin",
                                   Joins({Suite(0, 47), {46, 45, 40, 30, 2, 0, 19, 47, 47, 46}})},
                      CasLivraison{"Melange", Melange(Joins({Suite(0, 48), Suite(0, 48)}), 1234)},
                      CasLivraison{"MelangeAutre", Melange(Joins({Suite(0, 48), Suite(10, 30)}), 99)},
                      // Part waits in the table, the rest is delivered to it,
                      // sentences delivered again among them.
                      CasLivraison{"LieesPuisMelange", Melange(Joins({Suite(0, 48), Suite(10, 30)}), 7), 30},
                      CasLivraison{"LieesPuisEnOrdre", Joins({Suite(0, 20), Suite(15, 48)}), 20}),
    [](::testing::TestParamInfo<CasLivraison> const &cas) { return std::string(cas.param.nom); });

// Sentences waiting while a take gives them new ranks (in the same order),
// leaving room for a sentence cut earlier but delivered only now: they come
// in by their new ranks, the late one in its place.
TEST(ConteneurTexte, RangsChangesPendantLAttente)
{
    ConteneurNote t(0x01);
    auto bloc = Bloc(6);
    PhraseTexte tardive(100, 3, 0xa5);
    ConteneurTexte &c = t.conteneur;
    std::vector<Phrase *> toutes = Pointeurs(bloc);
    toutes.push_back(&tardive);
    c.NouveauDecoupagePhrases({}, toutes, {}, {});
    for (std::size_t i : {3u, 0u, 1u, 5u, 4u})
        c.NouvellePhraseAnalysee(bloc[i].get(), std::make_shared<AnalyseNotee>(nullptr, int(i)));

    c.RangsVontChanger();
    for (uint32_t i = 0; i < 6; ++i) {
        bloc[i]->MetsRang(10 * (i + 1));
        bloc[i]->MajRangOrig();
    }
    tardive.MetsRang(55);
    tardive.MajRangOrig();
    c.NouvellePhraseAnalysee(&tardive, std::make_shared<AnalyseNotee>(nullptr, 55));
    c.NouvellePhraseAnalysee(bloc[2].get(), std::make_shared<AnalyseNotee>(nullptr, 2));

    std::vector<Phrase const *> vu;
    for (auto const &[phrase, donnees] : EnAttente(c))
        vu.push_back(phrase);
    EXPECT_EQ(vu, (std::vector<Phrase const *>{bloc[0].get(), bloc[1].get(), bloc[2].get(), bloc[3].get(),
                                               bloc[4].get(), &tardive, bloc[5].get()}));
    c.Raz();
}

// Sentences removed while they wait, alone or with a new cutting, leave
// neither their entry nor their result behind; the others keep theirs.
TEST(ConteneurTexte, PhrasesRetireesPendantLAttente)
{
    ConteneurNote t(0x01);
    auto bloc = Bloc(5);
    ConteneurTexte &c = t.conteneur;
    c.NouveauDecoupagePhrases({}, Pointeurs(bloc), {}, {});
    std::vector<std::weak_ptr<AnalyseNotee>> resultats(5);
    for (std::size_t i : {1u, 0u, 3u, 4u, 2u}) {
        auto r = std::make_shared<AnalyseNotee>(nullptr, int(i));
        resultats[i] = r;
        c.NouvellePhraseAnalysee(bloc[i].get(), r);
    }
    c.SupprimePhrase(bloc[2].get());
    EXPECT_TRUE(resultats[2].expired());
    // Delivered again once the others wait in the table, then cut away.
    c.NouvellePhraseAnalysee(bloc[4].get(), std::make_shared<AnalyseNotee>(nullptr, 44));
    EXPECT_TRUE(resultats[4].expired());
    c.NouveauDecoupagePhrases({bloc[3].get(), bloc[4].get()}, {}, {}, {});
    EXPECT_TRUE(resultats[3].expired());

    std::vector<Phrase const *> vu;
    for (auto const &[phrase, donnees] : EnAttente(c))
        vu.push_back(phrase);
    EXPECT_EQ(vu, (std::vector<Phrase const *>{bloc[0].get(), bloc[1].get()}));
    EXPECT_FALSE(resultats[0].expired());
    EXPECT_FALSE(resultats[1].expired());
    c.Raz();
}

// A sentence without predecessor may come in while another is expected; the
// expected one must stay expected, or every later sentence waits forever.
TEST(ConteneurTexte, UnePhraseSansPrecedenteNeFaitPasSauterLaPhraseAttendue)
{
    ConteneurNote t(0x01);
    auto bloc = Bloc(3, 10);
    ConteneurTexte &c = t.conteneur;
    c.NouveauDecoupagePhrases({}, Pointeurs(bloc), {}, {});
    c.NouvellePhraseAnalysee(bloc[0].get(), std::make_shared<AnalyseNotee>());
    ASSERT_TRUE(c.EffectueTravailIncrementalSurUnePhrase({}));
    ASSERT_EQ(c.donnees->attente.prochainePhrase, bloc[1].get());

    PhraseTexte isolee(5); // before the block, no predecessor
    c.NouvellePhraseAnalysee(&isolee, std::make_shared<AnalyseNotee>());
    ASSERT_TRUE(c.EffectueTravailIncrementalSurUnePhrase({}));
    EXPECT_EQ(c.donnees->attente.prochainePhrase, bloc[1].get());

    c.NouvellePhraseAnalysee(bloc[2].get(), std::make_shared<AnalyseNotee>());
    c.NouvellePhraseAnalysee(bloc[1].get(), std::make_shared<AnalyseNotee>());
    EXPECT_TRUE(c.EffectueTravailIncrementalSurUnePhrase({}));
    EXPECT_TRUE(c.EffectueTravailIncrementalSurUnePhrase({}));
    EXPECT_EQ(c.DonneTablePhrases().size(), 4u);
    c.SupprimePhrase(&isolee);
}

TEST(ConteneurTexte, AcceptationRefuseeLaPhraseAttend)
{
    ConteneurNote t(0x01);
    auto bloc = Bloc(1);
    ConteneurTexte &c = t.conteneur;
    c.NouveauDecoupagePhrases({}, Pointeurs(bloc), {}, {});
    c.NouvellePhraseAnalysee(bloc[0].get(), std::make_shared<AnalyseNotee>());
    std::vector<Phrase const *> demandees;
    auto refuse = [&](Phrase const *p) {
        demandees.push_back(p);
        return false;
    };
    EXPECT_FALSE(c.EffectueTravailIncrementalSurUnePhrase(refuse));
    EXPECT_EQ(demandees, std::vector<Phrase const *>{bloc[0].get()});
    EXPECT_TRUE(c.EffectueTravailIncrementalSurUnePhrase([](Phrase const *) { return true; }));
}

TEST(ConteneurTexte, Option0x80AucunResultatNAttend)
{
    ConteneurNote t(0x81);
    auto bloc = Bloc(1);
    int appels = 0;
    t.conteneur.callbackNouvelleAnalyse = [&](Phrase *, std::shared_ptr<ResAnalyse> const &) { ++appels; };
    t.conteneur.NouveauDecoupagePhrases({}, Pointeurs(bloc), {}, {});
    t.conteneur.NouvellePhraseAnalysee(bloc[0].get(), std::make_shared<AnalyseNotee>());
    EXPECT_TRUE(EnAttente(t.conteneur).empty());
    EXPECT_EQ(appels, 0);
    EXPECT_FALSE(t.conteneur.EffectueTravailIncrementalSurUnePhrase({}));
}

// ---- Cuttings ----

struct CasDecoupage {
    char const *nom;
    uint32_t rangNouvelle; // 0: no new sentence
    uint32_t rangAttendu;  // rank of the expected sentence afterwards, 0 for none
};

class NouveauDecoupage : public ::testing::TestWithParam<CasDecoupage> {};

// The expected sentence (2) and its two successors are removed.
TEST_P(NouveauDecoupage, LaPhraseAttenduePasseLesPhrasesSupprimees)
{
    CasDecoupage const &cas = GetParam();
    ConteneurNote t(0x01);
    auto bloc = Bloc(6);
    ConteneurTexte &c = t.conteneur;
    c.NouveauDecoupagePhrases({}, Pointeurs(bloc), {}, {});
    c.NouvellePhraseAnalysee(bloc[0].get(), std::make_shared<AnalyseNotee>());
    c.NouvellePhraseAnalysee(bloc[2].get(), std::make_shared<AnalyseNotee>());
    ASSERT_TRUE(c.EffectueTravailIncrementalSurUnePhrase({}));
    ASSERT_EQ(c.donnees->attente.prochainePhrase, bloc[1].get());
    t.journal.clear();

    PhraseTexte nouvelle(cas.rangNouvelle, 3, 0xa5);
    std::vector<Phrase *> nouvelles;
    if (cas.rangNouvelle != 0)
        nouvelles.push_back(&nouvelle);
    std::vector<Phrase *> const supprimees{bloc[1].get(), bloc[2].get(), bloc[3].get()};
    std::vector<std::vector<Phrase *>> rapports;
    c.callbackNouveauDecoupage = [&](std::vector<Phrase *> const &s, std::vector<Phrase *> const &n,
                                     std::vector<Phrase *> const &touchees) {
        t.journal.push_back("decoupage");
        EXPECT_EQ(s, supprimees);
        EXPECT_EQ(n, nouvelles);
        rapports.push_back(touchees);
    };
    std::set<Phrase *> const touchees{bloc[0].get(), bloc[2].get(), bloc[4].get()};
    c.NouveauDecoupagePhrases(supprimees, nouvelles, touchees, [&] { t.journal.push_back("action"); });

    Phrase *attendue = c.donnees->attente.prochainePhrase;
    EXPECT_EQ(attendue == nullptr ? 0u : attendue->DonneRang(), cas.rangAttendu);
    // None of the removed sentences was in the text: only the waiting one left.
    EXPECT_EQ(t.journal, (Journal{"action", "decoupage"}));
    ASSERT_EQ(rapports.size(), 1u);
    std::vector<Phrase *> restantes{bloc[0].get(), bloc[4].get()};
    std::sort(restantes.begin(), restantes.end());
    EXPECT_EQ(rapports[0], restantes);
    EXPECT_TRUE(EnAttente(c).empty());
    for (Phrase *s : supprimees) {
        EXPECT_EQ(c.TrouvePhraseAvecUUID(s->DonneUUID()), nullptr);
    }
    if (cas.rangNouvelle != 0) {
        EXPECT_EQ(c.TrouvePhraseAvecUUID(nouvelle.DonneUUID()), &nouvelle);
    }
    c.callbackNouveauDecoupage = nullptr;
    c.NouveauDecoupagePhrases(nouvelles, {}, {}, {});
}

INSTANTIATE_TEST_SUITE_P(Decoupages, NouveauDecoupage,
                         ::testing::Values(CasDecoupage{"sansNouvelle", 0, 5},
                                           CasDecoupage{"nouvelleAvant", 3, 3},
                                           CasDecoupage{"nouvelleApres", 9, 5}),
                         [](::testing::TestParamInfo<CasDecoupage> const &info) {
                             return std::string(info.param.nom);
                         });

// A removed sentence that was in the text leaves the computations, is reported
// and leaves the tables; the first registration of a UUID stays.
TEST(ConteneurTexte, DecoupageRetireLesPhrasesDuTexteEtGardeLaPremiereInscriptionDUnUUID)
{
    ConteneurNote t(0x01);
    auto bloc = Bloc(2);
    t.Prends(Pointeurs(bloc));
    ConteneurTexte &c = t.conteneur;

    PhraseTexte homonyme(2); // same UUID as the second sentence
    c.NouveauDecoupagePhrases({}, {&homonyme}, {}, {});
    EXPECT_EQ(c.TrouvePhraseAvecUUID(bloc[1]->DonneUUID()), bloc[1].get());

    c.NouveauDecoupagePhrases({bloc[1].get()}, {}, {}, {});
    EXPECT_EQ(t.journal, Concatene(kLiberationComplete, {"supprimee 2"}));
    EXPECT_EQ(c.DonneTablePhrases().size(), 1u);
    EXPECT_EQ(c.TrouvePhraseAvecUUID(bloc[1]->DonneUUID()), nullptr);
}

// A cut of many new sentences files them all by UUID, whatever its length
// against how far ahead the filing reads, and in their order: of two new
// sentences with one UUID, and of a new one and one filed before, the first
// registration stays.
TEST(ConteneurTexte, UnLongDecoupageInscritChaquePhraseDansLOrdre)
{
    for (uint32_t const n : {1u, 2u, 7u, 8u, 9u, 23u, 24u, 25u, 47u, 48u, 49u, 50u, 130u}) {
        SCOPED_TRACE(n);
        ConteneurNote t(0x01);
        ConteneurTexte &c = t.conteneur;
        auto avant = Bloc(1, 1);
        c.NouveauDecoupagePhrases({}, Pointeurs(avant), {}, {});

        // Ranks 1 to n, except that every seventh sentence takes the rank of
        // the one five places before it (and the first the rank of the
        // sentence filed before): the same UUID.
        std::vector<std::unique_ptr<PhraseTexte>> bloc;
        for (uint32_t i = 0; i < n; ++i) {
            uint32_t const rang = i == 0 ? 1 : (i % 7 == 6 ? i - 5 + 1 : i + 1);
            bloc.push_back(std::make_unique<PhraseTexte>(rang));
        }
        c.NouveauDecoupagePhrases({}, Pointeurs(bloc), {}, {});

        std::map<uint32_t, Phrase *> premieres{{1u, avant[0].get()}};
        for (auto const &p : bloc)
            premieres.try_emplace(p->DonneRang(), p.get());
        for (auto const &p : bloc)
            EXPECT_EQ(c.TrouvePhraseAvecUUID(p->DonneUUID()), premieres.at(p->DonneRang())) << "rank " << p->DonneRang();
    }
}

TEST(ConteneurTexte, SignesJumelesEtIterateurDAffiche)
{
    ConteneurNote t(0x01);
    int appels = 0;
    t.conteneur.NouveauxSignesJumelesPourDecoupage(); // no callback: nothing
    t.conteneur.callbackNouveauxSignesJumelesPourDecoupage = [&] { ++appels; };
    t.conteneur.NouveauxSignesJumelesPourDecoupage();
    EXPECT_EQ(appels, 1);

    auto bloc = Bloc(2);
    t.Prends(Pointeurs(bloc));
    IterateurAffichesTexte const it = t.conteneur.DonneIterateurAffichesTexte(bloc[1].get(), 4);
    EXPECT_EQ(it.DonneIterateurPhrases().DonnePhrase(), bloc[1].get());
    EXPECT_EQ(it.DonneIndexAffiche(), 4u);
}

// ---- Removal faults ----

// With the computations active and no callback installed, the removal neither
// throws nor leaves the sentence behind in any table.
TEST(ConteneurTexte, SuppressionSansCallbackNeLaissePasDePhrasePendante)
{
    ConteneurNote t(0x01);
    auto bloc = Bloc(2);
    t.Prends(Pointeurs(bloc));
    t.conteneur.callbackPhraseSupprimee = nullptr;
    EXPECT_NO_THROW(t.conteneur.SupprimePhrase(bloc[0].get()));
    EXPECT_EQ(t.journal, kLiberationComplete);
    EXPECT_FALSE(t.conteneur.DonneTablePhrases().contains(bloc[0].get()));
    EXPECT_EQ(t.conteneur.TrouvePhraseAvecUUID(bloc[0]->DonneUUID()), nullptr);
}

// A throwing callback sees the sentence still in the text (its iterator is
// valid) but not in the UUID table, and the sentence leaves anyway.
TEST(ConteneurTexte, CallbackDeSuppressionQuiLanceNeLaissePasDePhrasePendante)
{
    ConteneurNote t(0x01);
    auto bloc = Bloc(2);
    t.Prends(Pointeurs(bloc));
    bool vue = false;
    t.conteneur.callbackPhraseSupprimee = [&](IterateurPhrases const &it) {
        vue = it.EstValide() && it.DonnePhrase() == bloc[0].get() &&
              t.conteneur.TrouvePhraseAvecUUID(bloc[0]->DonneUUID()) == nullptr;
        throw std::runtime_error("client");
    };
    EXPECT_THROW(t.conteneur.SupprimePhrase(bloc[0].get()), std::runtime_error);
    EXPECT_TRUE(vue);
    EXPECT_EQ(t.conteneur.DonneTablePhrases().size(), 1u);
    EXPECT_EQ(t.conteneur.DebutTexte().DonnePhrase(), bloc[1].get());
}

// ---- Re-entry from a callback run under the hand-over lock ----

using ConteneurTexteDeathTest = ::testing::Test;

TEST_F(ConteneurTexteDeathTest, RentreeDepuisUnCallbackRefuseeSansBlocage)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto reentree = [](std::function<void(ConteneurTexte &, Phrase *)> const &rappel) {
        ConteneurNote t(0x01);
        auto bloc = Bloc(2);
        t.conteneur.NouveauDecoupagePhrases({}, Pointeurs(bloc), {}, {});
        t.conteneur.callbackNouvelleAnalyse = [&](Phrase *p, std::shared_ptr<ResAnalyse> const &) {
            rappel(t.conteneur, p);
        };
        t.conteneur.NouvellePhraseAnalysee(bloc[0].get(), std::make_shared<AnalyseNotee>());
        // Refused (release builds): the delivery itself went through.
        t.conteneur.callbackNouvelleAnalyse = nullptr;
        if (!t.conteneur.EffectueTravailIncrementalSurUnePhrase({}))
            std::abort();
    };
    EXPECT_DEBUG_DEATH(reentree([](ConteneurTexte &c, Phrase *) { c.EffectueTravailIncrementalSurUnePhrase({}); }),
                       "re-entry");
    EXPECT_DEBUG_DEATH(reentree([](ConteneurTexte &c, Phrase *p) { c.SupprimePhrase(p); }), "re-entry");
    EXPECT_DEBUG_DEATH(reentree([](ConteneurTexte &c, Phrase *) { c.Raz(); }), "re-entry");
    EXPECT_DEBUG_DEATH(
        reentree([](ConteneurTexte &c, Phrase *p) { c.NouveauDecoupagePhrases({}, {p}, {}, {}); }), "re-entry");
}

TEST_F(ConteneurTexteDeathTest, RentreeDepuisLActionDUnDecoupageRefusee)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEBUG_DEATH(
        {
            ConteneurNote t(0x01);
            auto bloc = Bloc(1);
            t.conteneur.NouveauDecoupagePhrases({}, {}, {}, [&] {
                t.conteneur.NouvellePhraseAnalysee(bloc[0].get(), std::make_shared<AnalyseNotee>());
            });
            if (!EnAttente(t.conteneur).empty())
                std::abort();
        },
        "re-entry");
}

} // namespace

// The sentences' table hashes a UUID from all of its sixteen bytes: equal
// UUIDs hash alike, and a UUID that differs from another in any one bit of
// any byte (the version and variant bits included) hashes otherwise, so
// that no part of the UUID is left out of the table's spread.
TEST(ConteneurTexteUUID, TheHashReadsEveryByteAndAgreesOnEqualUUIDs)
{
    using correcteur::incremental::DonneesTexte;
    DonneesTexte::HacheUUID const hache;
    boost::uuids::uuid base{};
    for (std::size_t i = 0; i < sizeof(base.data); ++i)
        base.data[i] = static_cast<unsigned char>(0x11 * (i + 1) + 3);
    boost::uuids::uuid const copie = base;
    EXPECT_EQ(hache(copie), hache(base));
    std::set<std::size_t> vus = {hache(base)};
    for (std::size_t i = 0; i < sizeof(base.data); ++i)
        for (int bit = 0; bit < 8; ++bit) {
            boost::uuids::uuid autre = base;
            autre.data[i] = static_cast<unsigned char>(autre.data[i] ^ (1u << bit));
            EXPECT_TRUE(vus.insert(hache(autre)).second) << "byte " << i << ", bit " << bit;
        }
    // The nil UUID and one of all ones are hashed too.
    boost::uuids::uuid nul{};
    boost::uuids::uuid uns{};
    std::fill(std::begin(uns.data), std::end(uns.data), 0xFF);
    EXPECT_NE(hache(nul), hache(uns));
}

namespace {

using correcteur::incremental::DonneesTexte;

boost::uuids::uuid UUIDDe(std::mt19937_64 &alea)
{
    boost::uuids::uuid u{};
    for (std::size_t i = 0; i < sizeof(u.data); i += 8) {
        uint64_t const mot = alea();
        std::memcpy(u.data + i, &mot, 8);
    }
    return u;
}

// UUIDs whose probe starts at one slot of a table of sixteen: a run of them
// fills the slots after it, wrapping past the last one.
std::vector<boost::uuids::uuid> UUIDsDepartant(std::size_t depart, std::size_t n, std::mt19937_64 &alea)
{
    std::vector<boost::uuids::uuid> trouves;
    while (trouves.size() < n) {
        boost::uuids::uuid const u = UUIDDe(alea);
        if ((DonneesTexte::HacheUUID{}(u) & 15) == depart)
            trouves.push_back(u);
    }
    return trouves;
}

// After every step, each key of the pool is found with its value exactly
// when the plain map holds it, and the sizes agree.
void CompareAuPlan(DonneesTexte::TableUUID<int> const &table, std::map<boost::uuids::uuid, int> const &plan,
                   std::vector<boost::uuids::uuid> const &pool, std::string const &etape)
{
    ASSERT_EQ(table.size(), plan.size()) << etape;
    ASSERT_EQ(table.empty(), plan.empty()) << etape;
    for (std::size_t k = 0; k < pool.size(); ++k) {
        auto const attendu = plan.find(pool[k]);
        int const *trouve = table.Trouve(pool[k]);
        if (attendu == plan.end())
            ASSERT_EQ(trouve, nullptr) << etape << ", key " << k;
        else {
            ASSERT_NE(trouve, nullptr) << etape << ", key " << k;
            ASSERT_EQ(*trouve, attendu->second) << etape << ", key " << k;
        }
    }
}

} // namespace

// The flat UUID table answers as a plain map through clustered runs, runs
// that wrap past the last slot, removals inside them (each later entry must
// stay reachable), growth, a reserve and a clear.
TEST(ConteneurTexteUUID, TheFlatTableAnswersAsAPlainMapThroughClustersWrapsRemovalsAndGrowth)
{
    std::mt19937_64 alea(169);
    // Run at slot 14 of sixteen, wrapping into 0 and 1, and keys that start
    // at 0 and 1 themselves, pushed on by the wrapped run.
    std::vector<boost::uuids::uuid> pool;
    for (std::size_t depart : {14, 15, 0, 1})
        for (boost::uuids::uuid const &u : UUIDsDepartant(depart, 2, alea))
            pool.push_back(u);

    struct Cas {
        char const *nom;
        std::vector<std::size_t> ajouts;
        std::vector<std::size_t> retraits;
    };
    Cas const cas[] = {
        {"the head of a wrapped run leaves", {0, 1, 2, 3, 4, 5}, {0}},
        {"an entry past the wrap leaves", {0, 1, 2, 3, 4, 5, 6}, {4, 2}},
        {"entries starting after the hole stay behind it", {2, 3, 4, 0, 1, 6}, {3, 0}},
        {"everything leaves in filing order", {0, 2, 4, 6, 1, 3, 5, 7}, {0, 2, 4, 6, 1, 3, 5, 7}},
        {"everything leaves in reverse order", {7, 6, 5, 4, 3, 2, 1, 0}, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"a missing key removes nothing", {0, 1}, {5, 0, 0}},
    };
    for (Cas const &c : cas) {
        DonneesTexte::TableUUID<int> table;
        std::map<boost::uuids::uuid, int> plan;
        for (std::size_t k : c.ajouts) {
            auto const [valeur, nouvelle] = table.try_emplace(pool[k], int(k) + 100);
            ASSERT_TRUE(nouvelle) << c.nom;
            ASSERT_EQ(*valeur, int(k) + 100) << c.nom;
            plan.emplace(pool[k], int(k) + 100);
        }
        // Filed again, a key keeps its first value.
        auto const [valeur, nouvelle] = table.try_emplace(pool[c.ajouts[0]], -1);
        EXPECT_FALSE(nouvelle) << c.nom;
        EXPECT_EQ(*valeur, int(c.ajouts[0]) + 100) << c.nom;
        CompareAuPlan(table, plan, pool, c.nom);
        for (std::size_t k : c.retraits) {
            EXPECT_EQ(table.erase(pool[k]), plan.erase(pool[k])) << c.nom << ", key " << k;
            CompareAuPlan(table, plan, pool, std::string(c.nom) + ", after removing " + std::to_string(k));
        }
    }

    // Random steps over a small pool keep the table crowded and growing.
    std::vector<boost::uuids::uuid> grand = pool;
    for (int i = 0; i < 300; ++i)
        grand.push_back(UUIDDe(alea));
    grand.push_back(boost::uuids::uuid{});
    DonneesTexte::TableUUID<int> table;
    std::map<boost::uuids::uuid, int> plan;
    for (int etape = 0; etape < 6000; ++etape) {
        std::size_t const k = std::size_t(alea() % grand.size());
        unsigned const choix = unsigned(alea() % 100);
        if (choix < 55) {
            bool const nouvelle = table.try_emplace(grand[k], etape).second;
            ASSERT_EQ(nouvelle, plan.emplace(grand[k], etape).second) << "step " << etape;
        } else if (choix < 98) {
            ASSERT_EQ(table.erase(grand[k]), plan.erase(grand[k])) << "step " << etape;
        } else if (choix < 99) {
            table.reserve(plan.size() + std::size_t(alea() % 500));
        } else {
            table.clear();
            plan.clear();
        }
        if (etape % 50 == 0 || choix >= 98)
            CompareAuPlan(table, plan, grand, "step " + std::to_string(etape));
    }
    CompareAuPlan(table, plan, grand, "the end");
}
