// The value counts of the dynamic filters, the total of displayed lines and the
// filter values carried by the page state.

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>

#include "libcorekit/settings/Localisation.h"
#include "libparlance/search/RangFrequenceRA.h"
#include "libparlance/searchcriteria/FonctionsChainesRecherche.h"
#include "libparlance/tests/search/OutilsResultatsRA.h"

namespace {

using namespace essais_ra;
using Moteur = ResultatsRechercheAvanceePriveeGenerique;

// Every word of the list on its own line, valid for every filter.
void UneLigneParMot(Moteur &m, std::vector<MotPtr> const &mots)
{
    // The mask is read once, so a word passes just the filters the engine holds at this moment. A
    // filter created after this call has no bit set on these words, which is why the engine must
    // get its filters first.
    uint32_t const tous = m.MasqueTousFiltres();
    for (auto const &mot : mots) {
        // Marking the words by hand replaces the validity pass and the grouping, so the tests
        // built on this helper exercise the count alone, whatever value a filter has been given.
        m.MarqueValideTousFiltres(*mot, tous);
        m.motsResultats.Ajoute(mot);
        // An empty second part means that the line holds its representative and no list of forms.
        m.tousLesMots.Ajoute(Moteur::Ligne(mot, {}));
    }
}

// Looks up by displayed label, not by identifier. An absent label gives -1, which stays distinct
// from a label that is present with a count of 0, as the variant "on" is in the rhyme test.
int32_t Compte(FiltrePourUnCritere const &f, char16_t const *etiquette)
{
    auto const *n = f.decomptes.DonneValeur(C(etiquette));
    return n == nullptr ? -1 : *n;
}

// An absent key gives nullopt rather than 0, because 0 is a real key: "Masculin" gets it in the
// gender test.
std::optional<uint32_t> Cle(FiltrePourUnCritere const &f, char16_t const *etiquette)
{
    auto const *n = f.clesTri.DonneValeur(C(etiquette));
    return n == nullptr ? std::nullopt : std::optional<uint32_t>(*n);
}

// The identifier comes first and the label second. The counts are keyed by label, while a filter's
// current value holds an identifier, so swapping the two would make the lookups miss.
MotRechercheAvancee::PaireIdentEtiq P(char16_t const *id, char16_t const *etiquette)
{
    return {C(id), C(etiquette)};
}

// One row of the table below. An empty rule leaves the word as FaisMot built it, and a key of
// nullopt means that the filter must give the label no sort key at all.
struct CasRegle {
    char const *nom;
    unsigned int filtre;
    std::function<void(Mot &)> regle;
    char16_t const *etiquette;
    char16_t const *ident;
    std::optional<uint32_t> cle;
};

// One word, one filter: the label counted, its identifier and its sort key.
TEST(DecomptesResultatsRA, UneRegleParFiltre)
{
    // The rows mix several sources of keys. Five letters give the key 5 and an area of 120 gives
    // 120, while a recognised translation type gets 1 and an unknown one 5. The yes/no filters and
    // the rectifications expect no key.
    CasRegle const cas[] = {
        {"catégorie", 2, [](Mot &m) { m.categGrammaticale = {3, C(u"verbe")}; }, u"verbe", u"3", 1},
        {"domaine", 4, [](Mot &m) { m.domaines.Ajoute(P(u"Sport", u"sport")); }, u"sport", u"Sport", 1},
        {"lettres", 6, [](Mot &m) { m.nombreDeLettres = 5; }, u"5\u00A0lettres", u"5", 5},
        {"une lettre", 6, [](Mot &m) { m.nombreDeLettres = 1; }, u"1\u00A0lettre", u"1", 1},
        {"syllabes", 7, [](Mot &m) { m.nbSyllabes = 2; }, u"2\u00A0syllabes", u"2", 2},
        {"niveau", 11, [](Mot &m) { m.niveauxDeLangue.Ajoute(P(u"Fam", u"familier")); }, u"familier", u"Fam", 1},
        {"nombre", 12, [](Mot &m) { m.nombre = P(u"Pluriel", u"pluriel"); }, u"pluriel", u"Pluriel", 1},
        {"nombre inconnu", 12, [](Mot &m) { m.nombre = P(u"Duel", u"duel"); }, u"duel", u"Duel", 4},
        {"genre", 13, [](Mot &m) { m.genre = P(u"Feminin", u"féminin"); }, u"féminin", u"Feminin", 1},
        {"rectification", 14, [](Mot &m) { m.rectifications.Ajoute(P(u"nonRectifiee", u"non rectifiée")); },
         u"non rectifiée", u"nonRectifiee", std::nullopt},
        {"langue d’origine", 19, [](Mot &m) { m.languesOrigines.Ajoute(P(u"latin", u"latin")); }, u"latin",
         u"latin", 1},
        {"mot composé", 20, [](Mot &m) { m.infoMotComposay = P(u"2", u"composé"); }, u"composé", u"2", 2},
        {"traduction", kCritereRATypeTraduction, [](Mot &m) { m.typeTraduction.Ajoute(P(u"connexe", u"proche")); },
         u"proche", u"connexe", 1},
        {"traduction inconnue", kCritereRATypeTraduction,
         [](Mot &m) { m.typeTraduction.Ajoute(P(u"lointaine", u"loin")); }, u"loin", u"lointaine", 5},
        {"contexte", kCritereRAContextes, [](Mot &m) { m.contextesPositifNegatif.Ajoute(P(u"pos", u"positif")); },
         u"positif", u"pos", 1},
        {"pays", kCritereRAPaysOrigine, [](Mot &m) { m.paysOrigine.Ajoute(P(u"FR", u"France")); }, u"France", u"FR",
         1},
        {"langue", kCritereRALangueEncyclopedique, [](Mot &m) { m.langueEncyclopedique.Ajoute(P(u"de", u"allemand")); },
         u"allemand", u"de", 1},
        {"monnaie", kCritereRAMonnaie, [](Mot &m) { m.monnaie.Ajoute(P(u"EUR", u"euro")); }, u"euro", u"EUR", 1},
        {"superficie", kCritereRASuperficie, [](Mot &m) { m.superficie = {C(u"120"), C(u"grande"), 120}; },
         u"grande", u"120", 120},
        {"population", kCritereRAPopulation, [](Mot &m) { m.population = {C(u"7"), C(u"petite"), 7}; }, u"petite",
         u"7", 7},
        {"contient", kCritereRAContient, [](Mot &m) { m.infoMotContient = P(u"3", u"au début"); }, u"au début", u"3",
         3},
        {"anagramme", kCritereRAAnagramme, [](Mot &m) { m.infoAnagramme = P(u"1", u"1 de plus"); }, u"1 de plus",
         u"1", 1},
        {"homographe", kCritereRAHomographes, [](Mot &m) { m.nosMotsSurligner.Ajoute(12); }, u"12", u"12", 1},
        {"nom propre", kCritereRANomsPropres, [](Mot &m) { m.estNP = true; }, u"vrai", u"vrai", std::nullopt},
        {"non alphabétique", kCritereRANonAlpha, [](Mot &m) { m.contientNonAlpha = true; }, u"faux", u"faux",
         std::nullopt},
        {"alphabétique", kCritereRANonAlpha, {}, u"vrai", u"vrai", std::nullopt},
        {"forme fléchie", kCritereRAFormesCanoniques, [](Mot &m) { m.estFormeFlechie = true; }, u"vrai", u"vrai",
         std::nullopt},
        {"forme canonique", kCritereRAFormesCanoniques, {}, u"faux", u"faux", std::nullopt},
    };
    // Each row gets its own context and engine, so no count or label can leak from one rule into
    // the next.
    for (auto const &c : cas) {
        Contexte ctx;
        auto m = FaisMoteur(ctx, {c.filtre});
        UneLigneParMot(*m, {FaisMot(u"mot", 1, c.regle)});
        m->RemplisDecompteDesFiltres();
        auto const &f = m->Filtre(c.filtre);
        // The size is checked as well as the count: a rule that added a second label beside the
        // expected one would otherwise go unnoticed.
        EXPECT_EQ(f.decomptes.Taille(), 1u) << c.nom;
        EXPECT_EQ(Compte(f, c.etiquette), 1) << c.nom;
        // The assertion must stop the test here, since the pointer is dereferenced just after. A
        // missing identifier therefore also ends the remaining rows.
        auto const *ident = f.identsValeurs.DonneValeur(C(c.etiquette));
        ASSERT_NE(ident, nullptr) << c.nom;
        EXPECT_EQ(*ident, C(c.ident)) << c.nom;
        EXPECT_EQ(Cle(f, c.etiquette), c.cle) << c.nom;
        EXPECT_EQ(f.nbGroupes, 1) << c.nom;
    }
}

// Frequencies are counted by rank and not by raw value: 50 falls in the rank whose identifier is
// "5" and whose key is 5, and 1 falls in rank 1.
TEST(DecomptesResultatsRA, FrequenceEtCriteresSansValeur)
{
    Contexte ctx;
    auto m = FaisMoteur(ctx, {3, 8, 18});
    UneLigneParMot(*m, {FaisMot(u"a", 1, [](Mot &w) { w.freq = 50; }), FaisMot(u"b", 2, [](Mot &w) { w.freq = 1; })});
    m->RemplisDecompteDesFiltres();
    auto const &f = m->Filtre(8);
    // The expected labels come from the same localisation call and context as the engine's, so the
    // test does not depend on the wording of a language.
    nbk::ChaineN const frequent = Localiser(ctx.contexte, EtiquetteRangFrequenceRA(RangFrequenceRAPourFreq(50), false));
    nbk::ChaineN const rare = Localiser(ctx.contexte, EtiquetteRangFrequenceRA(1, false));
    // If both ranks had one label, the two words would share an entry and the counts of 1 below
    // would mean nothing.
    ASSERT_NE(frequent, rare);
    EXPECT_EQ(f.decomptes.ValeurPour(frequent), 1);
    EXPECT_EQ(f.identsValeurs.ValeurPour(frequent), C(u"5"));
    EXPECT_EQ(f.clesTri.ValeurPour(frequent), 5u);
    EXPECT_EQ(f.clesTri.ValeurPour(rare), 1u);
    // The definition and the translation count lines, never values.
    for (unsigned int n : {3u, 18u}) {
        EXPECT_TRUE(m->Filtre(n).decomptes.EstVide()) << n;
        EXPECT_EQ(m->Filtre(n).nbGroupes, 2) << n;
    }
}

// The proper-noun filter is read by the relaxation only: "faux" (hide them)
// counts the lines that would stay.
TEST(DecomptesResultatsRA, NomsPropres)
{
    Contexte ctx;
    auto m = FaisMoteur(ctx, {kCritereRANomsPropres});
    UneLigneParMot(*m, {FaisMot(u"Paris", 1, [](Mot &w) { w.estNP = true; }), FaisMot(u"pari", 2)});
    m->RemplisDecompteDesFiltres();
    // "vrai" shows proper nouns along with the rest, so it counts both lines. "faux" leaves out
    // "Paris" and keeps "pari", which gives 1.
    EXPECT_EQ(m->DecomptePourValeur(kCritereRANomsPropres, C(u"vrai")), 2);
    EXPECT_EQ(m->DecomptePourValeur(kCritereRANomsPropres, C(u"faux")), 1);

    auto seul = FaisMoteur(ctx, {kCritereRANomsPropres});
    UneLigneParMot(*seul, {FaisMot(u"Paris", 1, [](Mot &w) { w.estNP = true; })});
    seul->RemplisDecompteDesFiltres();
    // With a single proper noun the table has no "faux" entry, as the one-rule test shows, so this
    // lookup must turn a missing value into 0.
    EXPECT_EQ(seul->DecomptePourValeur(kCritereRANomsPropres, C(u"faux")), 0);
}

// Values are counted once per line; syllables and encyclopedic values once per
// distinct value of the line.
TEST(DecomptesResultatsRA, UneFoisParLigne)
{
    Contexte ctx;
    auto m = FaisMoteur(ctx, {2, 7, kCritereRAPaysOrigine});
    // The three forms share entry number 1 and the same category, and differ by syllables and
    // country, so one line carries both repeated and distinct values.
    auto forme = [](char16_t const *t, unsigned int syllabes, char16_t const *pays) {
        return FaisMot(t, 1, [=](Mot &w) {
            w.categGrammaticale = {3, C(u"verbe")};
            w.nbSyllabes = syllabes;
            w.paysOrigine.Ajoute(P(pays, pays));
        });
    };
    // Three inflected forms of one verb, one line.
    std::vector<MotPtr> const verbe{forme(u"aimer", 2, u"FR"), forme(u"aimerai", 3, u"BE"),
                                    forme(u"aimeras", 3, u"FR")};
    UneLigneParMot(*m, verbe);
    // The helper made three lines of one word. They are dropped and replaced by one line holding
    // the three forms, while the validity bits it set on the words are kept.
    m->tousLesMots.Vide();
    nbk::ListeT<MotRAPtr> groupe;
    for (auto const &w : verbe)
        groupe.Ajoute(w);
    // The representative is also the first member of its own group, so the count must not take it
    // twice.
    m->tousLesMots.Ajoute(Moteur::Ligne(verbe[0], groupe));
    m->RemplisDecompteDesFiltres();
    // The line has 2, 3 and 3 syllables: each distinct number counts once, so the two labels add
    // up to 2 although nbGroupes is 1. The countries FR, BE and FR behave the same way.
    EXPECT_EQ(Compte(m->Filtre(7), u"2\u00A0syllabes"), 1);
    EXPECT_EQ(Compte(m->Filtre(7), u"3\u00A0syllabes"), 1);
    EXPECT_EQ(m->Filtre(7).nbGroupes, 1);
    EXPECT_EQ(Compte(m->Filtre(2), u"verbe"), 1);
    EXPECT_EQ(Compte(m->Filtre(kCritereRAPaysOrigine), u"FR"), 1);
    EXPECT_EQ(Compte(m->Filtre(kCritereRAPaysOrigine), u"BE"), 1);
    // Encyclopedic keys are the counts.
    EXPECT_EQ(Cle(m->Filtre(kCritereRAPaysOrigine), u"FR"), 1u);

    // A second count over the same lines gives the same counts and keys.
    m->RemplisDecompteDesFiltres();
    // A count that added to the previous one instead of starting afresh would give 2 here.
    EXPECT_EQ(Compte(m->Filtre(2), u"verbe"), 1);
    EXPECT_EQ(Cle(m->Filtre(2), u"verbe"), 1u);
}

// A value counts over the lines that the other filters let through.
TEST(DecomptesResultatsRA, SelonLesAutresFiltres)
{
    Contexte ctx;
    auto m = FaisMoteur(ctx, {2, 6});
    // FaisMot takes the number of letters from the form: "maison" has 6, "table" and "aimer" have
    // 5. The entry numbers differ, so grouping leaves three separate lines.
    m->motsResultats.Ajoute(FaisMot(u"maison", 1, [](Mot &w) { w.categGrammaticale = {1, C(u"nom")}; }));
    m->motsResultats.Ajoute(FaisMot(u"table", 2, [](Mot &w) { w.categGrammaticale = {1, C(u"nom")}; }));
    m->motsResultats.Ajoute(FaisMot(u"aimer", 3, [](Mot &w) { w.categGrammaticale = {3, C(u"verbe")}; }));
    m->Filtre(6).valeurCourante = C(u"5");
    // The order matters: validity is worked out from the current values, the lines are grouped
    // from that validity, and the count then reads the lines.
    m->MettreAJourMotsValides();
    m->RegrouperMotsValides();
    m->RemplisDecompteDesFiltres();
    // "maison" fails only the letters' own value: it still counts there, so the
    // user sees what choosing 6 letters would give.
    EXPECT_EQ(Compte(m->Filtre(6), u"6\u00A0lettres"), 1);
    EXPECT_EQ(Compte(m->Filtre(6), u"5\u00A0lettres"), 2);
    // nbGroupes is what the filter would show with its own value removed: three lines for the
    // letters, but two for the categories, where the letters' value still holds "maison" back.
    EXPECT_EQ(m->Filtre(6).nbGroupes, 3);
    // The categories count the two words of five letters only.
    EXPECT_EQ(Compte(m->Filtre(2), u"nom"), 1);
    EXPECT_EQ(Compte(m->Filtre(2), u"verbe"), 1);
    EXPECT_EQ(m->Filtre(2).nbGroupes, 2);
    // A representative alone was counted as a line of one word and stays alone.
    for (auto const &ligne : m->tousLesMots)
        EXPECT_TRUE(ligne.second.EstVide());
}

TEST(DecomptesResultatsRA, ClesEnFinDeDecompte)
{
    Contexte ctx;
    auto m = FaisMoteur(ctx, {12, 13, 19, kCritereRAPaysOrigine});
    // The label for "none" is fetched in the context's language because the keys are stored by
    // label and must be looked up with the same text.
    nbk::ChaineN const aucune = Localiser(ctx.contexte, ResultatsRechercheAvanceePriveeCommun::ChaineTraduiteAucune());
    UneLigneParMot(*m, {FaisMot(u"a", 1, [](Mot &w) { w.genre = P(u"Epicene", u"e"); }),
                        FaisMot(u"b", 2, [](Mot &w) { w.genre = P(u"Masculin", u"m"); }),
                        FaisMot(u"c", 3,
                                [&](Mot &w) {
                                    w.genre = P(u"Neutre", u"n");
                                    w.languesOrigines.Ajoute({C(u"aucune"), aucune});
                                    w.paysOrigine.Ajoute(P(u"", u""));
                                }),
                        FaisMot(u"d", 4, [](Mot &w) {
                            w.genre = P(u"Feminin", u"f");
                            w.languesOrigines.Ajoute(P(u"latin", u"latin"));
                            w.paysOrigine.Ajoute(P(u"", u""));
                        })});
    m->RemplisDecompteDesFiltres();
    // Gender ids met in label order Epicene, Feminin, Masculin, then one of none
    // of the four: after the three keys already given.
    auto const &genre = m->Filtre(13);
    // The keys of the known genders run against the label order, e 2, f 1, m 0, and "Neutre" gets
    // 7, above all three. These keys do not depend on the counts, which are 1 for each gender.
    EXPECT_EQ(Cle(genre, u"e"), 2u);
    EXPECT_EQ(Cle(genre, u"f"), 1u);
    EXPECT_EQ(Cle(genre, u"m"), 0u);
    EXPECT_EQ(Cle(genre, u"n"), 7u);
    // "none" comes last in the decreasing order of the languages of origin.
    EXPECT_EQ(m->Filtre(19).clesTri.ValeurPour(aucune), 0u);
    EXPECT_EQ(Cle(m->Filtre(19), u"latin"), 1u);
    // A country list with an empty label: counted, never offered.
    auto const &pays = m->Filtre(kCritereRAPaysOrigine);
    EXPECT_EQ(Compte(pays, u""), 2);
    EXPECT_TRUE(pays.valeursExclues.Contient(C(u"")));
}

TEST(DecomptesResultatsRA, Rimes)
{
    Contexte ctx;
    auto m = FaisMoteur(ctx, {kCritereRAVariantesRimes, kCritereRARimes});
    // The table of variants gives each phonetic a number. "on" is listed although no word below
    // has it, to check that the variants offered come from this table and not just from the lines.
    m->commun->phonetiquesRimes.Insere(C(u"o"), 2);
    m->commun->phonetiquesRimes.Insere(C(u"on"), 0);
    m->commun->phonetiquesRimes.Insere(C(u"u"), 1);
    // Each ending carries a counter and the variants it belongs to. The counter becomes the sort
    // key of the rhyme, whatever the number of lines counted.
    m->terminaisonsRimes.Insere(C(u"eau"), {7, {C(u"o")}});
    m->terminaisonsRimes.Insere(C(u"ot"), {3, {C(u"o")}});
    m->terminaisonsRimes.Insere(C(u"ut"), {4, {C(u"u")}});
    m->Filtre(kCritereRAVariantesRimes).valeurCourante = C(u"o");
    // Builds a rule that fills a word's table from variant to rhymes. The inner function copies
    // the table, since the parameter is gone by the time FaisMot calls the rule.
    auto rime = [](std::vector<std::pair<char16_t const *, std::vector<char16_t const *>>> table) {
        return [table](Mot &w) {
            for (auto const &[v, rimes] : table) {
                MotRechercheAvancee::ListeChaines l;
                for (auto const *r : rimes)
                    l.Ajoute(C(r));
                w.richesses.Insere(C(v), l);
            }
        };
    };
    UneLigneParMot(*m, {FaisMot(u"bateau", 1, rime({{u"o", {u"eau", u"inconnue"}}})),
                        FaisMot(u"pot", 2, rime({{u"o", {u"ot"}}, {u"u", {u"ut"}}})),
                        FaisMot(u"but", 3, rime({{u"u", {u"ut"}}}))});
    m->RemplisDecompteDesFiltres();
    auto const &variantes = m->Filtre(kCritereRAVariantesRimes);
    // "pot" has rhymes under both variants and counts in each: "bateau" and "pot" give 2 for "o",
    // "pot" and "but" give 2 for "u". Choosing "o" does not reduce the count of "u".
    EXPECT_EQ(Compte(variantes, u"o"), 2);
    EXPECT_EQ(Compte(variantes, u"u"), 2);
    // Every variant is offered, even one no line has.
    EXPECT_EQ(Compte(variantes, u"on"), 0);
    EXPECT_EQ(variantes.identsValeurs.ValeurPour(C(u"on")), C(u"on"));
    // The rhymes of the chosen variant that the endings know, keyed by their counter.
    auto const &rimes = m->Filtre(kCritereRARimes);
    // Two rhymes are left out: "ut", which the words carry under "u" and not under the chosen "o",
    // and "inconnue", which has no entry among the endings.
    EXPECT_EQ(rimes.decomptes.Taille(), 2u);
    EXPECT_EQ(Compte(rimes, u"eau"), 1);
    EXPECT_EQ(Compte(rimes, u"ot"), 1);
    EXPECT_EQ(Cle(rimes, u"eau"), 7u);
    EXPECT_EQ(Cle(rimes, u"ot"), 3u);
}

// Asks for a stop once a given number of calls has passed, either as a user stop or as an abrupt
// one. The flag is raised from another thread, as a real stop would be, but joined before it is
// read, so the answer is the same on each run.
class DelegueApres : public rdico::DelegueInterruptionRecherche {
public:
    DelegueApres(int apres, bool utilisateur) : apres(apres), utilisateur(utilisateur) {}
    bool EstInterrompuParLUtilisateur() override
    {
        // This method alone advances the counter, so it must be polled for either kind of stop to
        // happen. With apres at 2, the third call is the first to answer true.
        if (++appels > apres && utilisateur)
            std::thread([this] { arret.store(true); }).join();
        return arret.load();
    }
    bool DoitInterrompre() override
    {
        // The counter is read without being advanced: an abrupt stop shows at the first call here
        // that follows poll number apres + 1 of the other method.
        if (appels > apres && !utilisateur)
            std::thread([this] { arret.store(true); }).join();
        // Both methods return the same flag, so after a user stop this one would answer true as
        // well. The test still expects interrompuBrusquement to stay false in that case.
        return arret.load();
    }
    int const apres;
    bool const utilisateur;
    int appels = 0;
    std::atomic<bool> arret{false};
};

TEST(DecomptesResultatsRA, Interruptions)
{
    // The user rows show where the count polls: before the first line, at its word, then before
    // the second line. Stopping at the first word leaves 0 lines counted, and one poll later
    // leaves 1. finEcrite tells whether the closing step still ran.
    struct {
        char const *nom;
        int apres;
        bool utilisateur;
        int32_t lignesComptees;
        bool finEcrite;
    } const cas[] = {
        {"utilisateur avant la première ligne", 0, true, 0, true},
        {"utilisateur au premier mot", 1, true, 0, true},
        {"utilisateur à la deuxième ligne", 2, true, 1, true},
        {"brusque avant la première ligne", 0, false, 0, false},
        {"brusque à la deuxième ligne", 2, false, 1, false},
        {"jamais", 1000, true, 3, true},
    };
    for (auto const &c : cas) {
        Contexte ctx;
        auto m = FaisMoteur(ctx, {2, kCritereRAVariantesRimes});
        // No word here is given this variant, so its label can come only from the closing step
        // that offers every variant. Its presence tells whether that step ran.
        m->commun->phonetiquesRimes.Insere(C(u"o"), 1);
        UneLigneParMot(*m, {FaisMot(u"a", 1), FaisMot(u"b", 2), FaisMot(u"c", 3)});
        DelegueApres delegue(c.apres, c.utilisateur);
        m->delegueInterruption = &delegue;
        m->RemplisDecompteDesFiltres();
        // nbGroupes serves as the number of lines fully counted, since the category filter has no
        // value that would leave a line out.
        EXPECT_EQ(m->Filtre(2).nbGroupes, c.lignesComptees) << c.nom;
        // The row "jamais" uses the user mode without reaching its threshold, so the flag must
        // stay false once all three lines are counted.
        EXPECT_EQ(m->interrompuParUtilisateur, c.utilisateur && c.lignesComptees < 3) << c.nom;
        EXPECT_EQ(m->interrompuBrusquement, !c.utilisateur) << c.nom;
        // A user stop keeps the partial counts and still completes the list of values. An abrupt
        // stop returns before that, so the variant is absent.
        EXPECT_EQ(m->Filtre(kCritereRAVariantesRimes).decomptes.Contient(C(u"o")), c.finEcrite) << c.nom;
    }
}

// Damaged lines: a null word, the same word on two lines, a filter number no
// criterion knows and a testing filter that never got a bit.
TEST(DecomptesResultatsRA, LignesEtFiltresAbimes)
{
    Contexte ctx;
    auto m = FaisMoteur(ctx, {2, 6});
    auto const mot = FaisMot(u"chat", 1, [](Mot &w) { w.categGrammaticale = {1, C(u"nom")}; });
    // This gives the first line, with the word alone. The second line reuses the same word inside
    // a group that begins with a null pointer.
    UneLigneParMot(*m, {mot});
    nbk::ListeT<MotRAPtr> avecNul;
    avecNul.Ajoute(nullptr);
    avecNul.Ajoute(mot);
    m->tousLesMots.Ajoute(Moteur::Ligne(mot, avecNul));
    // A number no criterion has, picked by a page: it holds no word back.
    m->Filtre(4242).valeurCourante = C(u"x");
    m->RemplisDecompteDesFiltres();
    // Counting once per line is not counting once per word: "chat" stands on two lines and gives
    // 2, and the null entry is skipped.
    EXPECT_EQ(Compte(m->Filtre(2), u"nom"), 2);
    EXPECT_EQ(m->Filtre(2).nbGroupes, 2);
    EXPECT_EQ(m->Filtre(4242).nbGroupes, 2);
    EXPECT_TRUE(m->Filtre(4242).decomptes.EstVide());

    // A country value set on a result that had no country filter: no word is
    // known to pass it, so no other value counts.
    m->Filtre(kCritereRAPaysOrigine).valeurCourante = C(u"FR");
    m->RemplisDecompteDesFiltres();
    // The words were marked before this filter existed, so they lack its bit and every other
    // filter loses its lines. The earlier count of 2 for "nom" must be gone too, not left over.
    EXPECT_TRUE(m->Filtre(2).decomptes.EstVide());
    // A filter does not test its own value, so the country filter still sees both lines.
    EXPECT_EQ(m->Filtre(kCritereRAPaysOrigine).nbGroupes, 2);

    // No line at all.
    auto vide = FaisMoteur(ctx, {2, 13});
    // With no line, the closing step must cope with empty tables and give no gender any key.
    vide->RemplisDecompteDesFiltres();
    EXPECT_TRUE(vide->Filtre(2).decomptes.EstVide());
    EXPECT_TRUE(vide->Filtre(13).clesTri.EstVide());
}

TEST(DecomptesResultatsRA, RafraichisCardinalitay)
{
    Contexte ctx;
    auto m = FaisMoteur(ctx, {6});
    m->motsResultats.Ajoute(FaisMot(u"abc", 1));
    m->motsResultats.Ajoute(FaisMot(u"abcd", 2));
    m->Filtre(6).valeurCourante = C(u"3");
    m->MettreAJourMotsValides();
    // The total is refreshed from the validity pass alone, with no grouping or count called by the
    // test: of "abc" and "abcd", the value "3" keeps one.
    m->RafraichisCardinalitay();
    EXPECT_EQ(m->nbTotalResultat, 1);
}

TEST(DecomptesResultatsRA, ValeursDeLaPage)
{
    using Table = Moteur::TableOptionsAffichage;
    // Each row starts from "1", "4" and "vrai" for criteria 2, 6 and 9991, so an expected value
    // equal to its start means that the option left it alone. "tous" clears a value, while an
    // empty option ends the reading.
    struct {
        char const *nom;
        std::vector<std::pair<char16_t const *, char16_t const *>> options;
        char16_t const *attendu2, *attendu6, *attendu9991;
    } const cas[] = {
        {"une valeur", {{u"2", u"3"}}, u"3", u"4", u"vrai"},
        {"tous", {{u"6", u"tous"}}, u"1", u"", u"vrai"},
        // 6 comes before 9991: its empty value ends the pass.
        {"valeur vide", {{u"9991", u"faux"}, {u"6", u""}}, u"1", u"4", u"vrai"},
        {"deux valeurs", {{u"9991", u"faux"}, {u"2", u"5"}}, u"5", u"4", u"faux"},
        {"clés étrangères", {{u"kOptionAffichageRATailleTexte", u""}, {u"abc", u""}, {u"77", u"z"}}, u"1", u"4",
         u"vrai"},
        {"aucune", {}, u"1", u"4", u"vrai"},
    };
    for (auto const &c : cas) {
        Contexte ctx;
        auto m = FaisMoteur(ctx, {2, 6, kCritereRANomsPropres});
        m->Filtre(2).valeurCourante = C(u"1");
        m->Filtre(6).valeurCourante = C(u"4");
        m->Filtre(kCritereRANomsPropres).valeurCourante = C(u"vrai");
        Table options;
        for (auto const &[k, v] : c.options)
            options.Insere(UniChaine(k), UniChaine(v));
        // Criteria are taken in increasing number, not in order of insertion: in "valeur vide",
        // 9991 is inserted first but the empty value of 6 is met before it, so "faux" is not
        // applied.
        m->RemplisValeurDynamiqueCriteres(options);
        EXPECT_EQ(m->Filtre(2).valeurCourante, C(c.attendu2)) << c.nom;
        EXPECT_EQ(m->Filtre(6).valeurCourante, C(c.attendu6)) << c.nom;
        EXPECT_EQ(m->Filtre(kCritereRANomsPropres).valeurCourante, C(c.attendu9991)) << c.nom;
        // A number without a filter must be ignored. Creating filter 77 from a page option would
        // add a criterion that the search did not have.
        EXPECT_FALSE(m->AFiltre(77)) << c.nom;
    }
}

} // namespace

namespace {

// Words of three categories, three genders, two domains, lengths from 4 to 8,
// some with a hyphen and some inflected, two sharing an entry (one line).
std::vector<MotPtr> MotsVaries()
{
    struct Def {
        char16_t const *forme;
        unsigned int noMot;
        int32_t categ;
        char16_t const *genre;
        char16_t const *domaine; // nullptr: none
        bool flechie;
    };
    // "arbre" and "arbres" share entry 1 but differ in length and inflection, so a filter can keep
    // one form of the line and reject the other. The twelve words make eleven lines.
    Def const defs[] = {
        {u"arbre", 1, 1, u"Masculin", u"Botanique", false},  {u"arbres", 1, 1, u"Masculin", u"Botanique", true},
        {u"porte-clé", 2, 1, u"Masculin", nullptr, false},   {u"table", 3, 1, u"Feminin", u"Meuble", false},
        {u"chaise", 4, 1, u"Feminin", u"Meuble", false},     {u"courir", 5, 4, u"autre", u"Sport", false},
        {u"courait", 6, 4, u"autre", u"Sport", true},        {u"après-midi", 7, 1, u"Epicene", nullptr, false},
        {u"rapide", 8, 2, u"Epicene", u"Sport", false},      {u"lente", 9, 2, u"Feminin", nullptr, true},
        {u"garde-fou", 10, 1, u"Masculin", u"Meuble", false}, {u"venir", 11, 4, u"autre", nullptr, false},
    };
    std::vector<MotPtr> mots;
    for (auto const &d : defs)
        mots.push_back(FaisMot(d.forme, d.noMot, [&](Mot &w) {
            w.categGrammaticale = {d.categ, C(d.categ == 1 ? u"nom" : d.categ == 2 ? u"adjectif" : u"verbe")};
            w.genre = P(d.genre, d.genre);
            // A word without a domain stays in the filter's total but under none of its values, so
            // the domain counts may add up to less than nbGroupes.
            if (d.domaine != nullptr)
                w.domaines.Ajoute(P(d.domaine, d.domaine));
            w.estFormeFlechie = d.flechie;
            // The flag is set by hand from the form, because FaisMot does not derive it.
            w.contientNonAlpha = std::u16string(d.forme).find(u'-') != std::u16string::npos;
        }));
    return mots;
}

// After a change: every value a filter counts shows exactly that many lines
// when picked, the others kept; "every value" shows nbGroupes lines; the keys
// that follow the counts are the counts of this count.
void VerifieDecomptes(Moteur &m, std::string const &etape)
{
    // The caller must have brought the validity of the words up to date, since this begins with
    // the grouping. AjouteFiltreDynamique does that itself; after a direct change of values,
    // MettreAJourMotsValides has to be called first.
    m.RegrouperMotsValides();
    m.RemplisDecompteDesFiltres();
    struct Attendu {
        unsigned int n;
        nbk::ChaineN ident;
        int32_t lignes;
    };
    // The expectations are copied before anything is picked, so that the picks below cannot alter
    // the counts they are compared with.
    std::vector<Attendu> attendus;
    for (auto const &[n, f] : m.commun->filtres) {
        // The option boxes count what they keep, not what they show.
        if (n == kCritereRANonAlpha || n == kCritereRAFormesCanoniques)
            continue;
        // An empty identifier means no choice for this filter, which must show nbGroupes lines. At
        // the start of the test below, that is 11 for the categories, split into 6 nouns, 3 verbs
        // and 2 adjectives.
        attendus.push_back({n, nbk::ChaineN(), f.nbGroupes});
        for (auto const &[etiquette, nb] : f.decomptes)
            attendus.push_back({n, f.identsValeurs.ValeurPour(etiquette), nb});
        // Among the filters checked here, the category and the domain are sorted by count, so
        // their keys must equal the counts just made.
        if (n == 2 || n == 4) {
            for (auto const &[etiquette, nb] : f.decomptes)
                EXPECT_EQ(f.clesTri.ValeurPour(etiquette), static_cast<uint32_t>(nb))
                    << etape << ": key of " << n << " " << nbk::to_string(etiquette);
        }
    }
    for (auto const &a : attendus) {
        auto &f = m.Filtre(a.n);
        nbk::ChaineN const avant = f.valeurCourante;
        f.valeurCourante = a.ident;
        // Picking a value is checked by the real path, validity then grouping, after which
        // motsValides holds one word per displayed line. The other filters keep their values.
        m.MettreAJourMotsValides();
        m.RegrouperMotsValides();
        EXPECT_EQ(static_cast<int64_t>(m.motsValides.Taille()), a.lignes)
            << etape << ": filter " << a.n << " at \"" << nbk::to_string(a.ident) << "\"";
        // The value is put back before the next pick, since each expectation assumes that one
        // filter alone has changed.
        m.Filtre(a.n).valeurCourante = avant;
    }
    // Putting the values back does not restore the lines, which still reflect the last pick. The
    // three steps are run again so that the caller goes on from a consistent state.
    m.MettreAJourMotsValides();
    m.RegrouperMotsValides();
    m.RemplisDecompteDesFiltres();
}

} // namespace

TEST(DecomptesResultatsRA, EgauxAuxLignesGardeesApresChaqueChangement)
{
    Contexte ctx;
    auto m = FaisMoteur(ctx, {2, 4, 6, 13, kCritereRANonAlpha, kCritereRAFormesCanoniques});
    // Both boxes start at "vrai", which holds nothing back, so the first check covers all the
    // words.
    m->Filtre(kCritereRANonAlpha).valeurCourante = C(u"vrai");
    m->Filtre(kCritereRAFormesCanoniques).valeurCourante = C(u"vrai");
    for (auto const &w : MotsVaries())
        m->motsResultats.Ajoute(w);
    m->MettreAJourMotsValides();
    VerifieDecomptes(*m, "départ");

    // The steps narrow the list: three feminine lines, then two nouns among them, then three
    // masculine nouns, then "garde-fou" alone once the domain is chosen.
    m->AjouteFiltreDynamique(13, C(u"Feminin"));
    VerifieDecomptes(*m, "genre choisi");
    m->AjouteFiltreDynamique(2, C(u"1"));
    VerifieDecomptes(*m, "catégorie choisie");
    m->AjouteFiltreDynamique(13, C(u"Masculin"));
    VerifieDecomptes(*m, "genre changé");
    m->AjouteFiltreDynamique(4, C(u"Meuble"));
    VerifieDecomptes(*m, "domaine choisi");
    m->EnleveFiltreDynamique(2);
    VerifieDecomptes(*m, "catégorie enlevée");
    // The option boxes: words with a hyphen, then inflected forms, held back.
    m->AjouteFiltreDynamique(kCritereRANonAlpha, C(u"faux"));
    // The one line left, "garde-fou", has a hyphen, so from here the current choice shows no line.
    // The counts are still checked for the values that would bring lines back.
    VerifieDecomptes(*m, "sans trait d’union");
    m->AjouteFiltreDynamique(kCritereRAFormesCanoniques, C(u"faux"));
    VerifieDecomptes(*m, "formes canoniques");
    // A new sort order changes no count.
    m->triAppliquay = UniChaine(u"alphabétique");
    m->TrierMotsResultats();
    m->MettreAJourMotsValides();
    VerifieDecomptes(*m, "tri alphabétique");
    // The page state's values.
    Moteur::TableOptionsAffichage etat;
    etat.Insere(UniChaine(u"4"), UniChaine(u"tous"));
    etat.Insere(UniChaine(u"6"), UniChaine(u"5"));
    // This changes values without refreshing the lines, hence the explicit validity pass after it.
    // Clearing the domain and asking for 5 letters leaves "arbre", the one masculine form that is
    // neither hyphenated nor inflected.
    m->RemplisValeurDynamiqueCriteres(etat);
    m->MettreAJourMotsValides();
    VerifieDecomptes(*m, "état de la page");
}

// The keys of a count follow that count: after a pick, the category that now
// has more lines comes first in the column's order.
TEST(DecomptesResultatsRA, ClesDuDernierDecompte)
{
    Contexte ctx;
    auto m = FaisMoteur(ctx, {2, 13});
    unsigned int no = 1;
    // Each word takes a new entry number, so none are grouped and the number of words equals the
    // number of lines.
    auto ajoute = [&](int n, char16_t const *categ, char16_t const *genre) {
        for (int i = 0; i < n; ++i)
            m->motsResultats.Ajoute(FaisMot(u"mot", no++, [&](Mot &w) {
                w.categGrammaticale = {categ[0] == u'n' ? 1 : 4, C(categ)};
                w.genre = P(genre, genre);
            }));
    };
    // In all, 7 nouns face 4 verbs, but among the feminine words 1 noun faces 3 verbs, so choosing
    // that gender reverses the order.
    ajoute(6, u"nom", u"Masculin");
    ajoute(1, u"nom", u"Feminin");
    ajoute(3, u"verbe", u"Feminin");
    ajoute(1, u"verbe", u"Masculin");
    m->MettreAJourMotsValides();
    m->RegrouperMotsValides();
    m->RemplisDecompteDesFiltres();
    // The counts are read straight after this call, so it has to refresh the lines and recount by
    // itself. Keys left from the first count would be 7 and 4 and would put the noun first.
    m->AjouteFiltreDynamique(13, C(u"Feminin"));
    auto const &f = m->Filtre(2);
    EXPECT_EQ(Compte(f, u"nom"), 1);
    EXPECT_EQ(Compte(f, u"verbe"), 3);
    EXPECT_EQ(Cle(f, u"nom"), 1u);
    EXPECT_EQ(Cle(f, u"verbe"), 3u);
    nbk::ListeT<nbk::Paire<nbk::ChaineN, unsigned int>> ordre;
    for (auto const &[etiquette, cle] : f.clesTri)
        ordre.Ajoute(nbk::Paire<nbk::ChaineN, unsigned int>(etiquette, cle));
    // For the category column the larger key comes first, so 3 puts "verbe" ahead of "nom" with 1,
    // against the order of the labels.
    Moteur::TrierFiltresSelonCritere(ordre, 2);
    ASSERT_EQ(ordre.Taille(), 2u);
    EXPECT_EQ(ordre[0].first, C(u"verbe"));
}
