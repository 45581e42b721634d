/*
 * Drives DonnePropositions against a fake French dictionary that records its queries. A test
 * registers forms under a query key, calls Propose, then examines the resulting list, the recorded
 * queries or both. The cases cover the entries added for unknown, multi-word and wildcard texts,
 * the patterns and limits of each operator, stop requests and near words. A last table checks when
 * the head of the suggestions calls for a change of language.
 */
#include <atomic>
#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "libcorekit/foundation/FileOperations.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/text/GestionnaireRechercheDico.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/lexical/RechercheFactice.h"

namespace {

using lexicalfactice::Dictionnaire;
using lexicalfactice::InterfaceLangue;
using lexicalfactice::NouvelleForme;
using lexicalfactice::StLibereMots;
using lexicalfactice::Textes;
using testing::_;
using testing::NiceMock;
using testing::Return;
using testing::ReturnRef;
using Op = CritereRechercheAvancee::eOperateurCritereMot;
using OptionProposition = InterfaceRovavo::OptionProposition;

// Members are built in declaration order: the interface receives the context, so it comes after
// it, and the guard follows the list it refers to. The list is shared by all the calls of a test.
class Propositions : public testing::Test {
protected:
    Propositions()
    {
        // Const selects the const overload of the mocked method, which is a separate function from
        // the non-const one.
        ON_CALL(testing::Const(contexte), DonneGestionnaireRechercheDico()).WillByDefault(ReturnRef(gestionnaire));
        ON_CALL(contexte.prefs, DonneNiveauFiltrage()).WillByDefault(Return(typNiveauFiltrage{0}));
        auto d = std::make_unique<Dictionnaire>(u"FR", 2, true);
        // The raw pointer is taken before the move empties d. Tests use it to register forms and
        // read back queries.
        fr = d.get();
        gestionnaire.Ajoute(std::move(d));
    }

    // Sets just the operator, the word limit and the French bit. Any other key that a recorded
    // query holds was put there by the code under test.
    OptionProposition Options(Op operateur, uint64_t max = 10)
    {
        OptionProposition o;
        o.operateur = operateur;
        o.options.InsereOuRemplace(rdico::MaxMotsATrouver, max);
        o.options.InsereOuRemplace(rdico::BitsLanguesActives, 2);
        return o;
    }

    void Propose(char16_t const *texte, OptionProposition const &o, std::atomic<bool> *arret = nullptr)
    {
        interface.DonnePropositions(UniChaine(texte), o, liste, arret, file);
    }

    // The queries of one kind, in order.
    std::vector<Dictionnaire::Requete> Requetes(char16_t const *type) const
    {
        // The kinds used here are "^" for beginnings, "=" for equal forms, "*" for patterns and
        // "~" for anagrams. Ajoute takes the kind and the text joined, so "**ab*" is the pattern
        // query "*ab*". Queries accumulate over the calls of a test, which is why some tests read
        // the last one.
        std::vector<Dictionnaire::Requete> r;
        for (auto const &q : fr->Requetes())
            if (q.type == type)
                r.push_back(q);
        return r;
    }

    NiceMock<fixture::ContextePersoFake> contexte;
    rdico::GestionnaireRechercheDico gestionnaire;
    Dictionnaire *fr;
    NiceMock<InterfaceLangue> interface{contexte, nullptr, eLangue::Francais};
    nbk::FileOperations file{UniChaine(u"propositions")};
    std::list<InterfaceRovavo_MotResultat *> liste;
    StLibereMots liberation{liste};
};

TEST_F(Propositions, EmptyTextOrNoSuggestionWantedGivesAnEmptyList)
{
    // A leftover entry is placed in the list so that an empty result proves the call cleared it.
    liste.push_back(new lexicalfactice::Mot(NouvelleForme(u"vieux", 1), 0));
    Propose(u"", Options(CritereRechercheAvancee::kCorrespond));
    EXPECT_TRUE(liste.empty()) << "the list given is emptied";
    fr->Ajoute(u"^po", NouvelleForme(u"porte", 1));
    Propose(u"po", Options(CritereRechercheAvancee::kCorrespond, 0));
    EXPECT_TRUE(liste.empty()) << "a limit of 0 keeps nothing and asks nothing";
    EXPECT_TRUE(fr->Requetes().empty());
}

TEST_F(Propositions, ExactModeMarksTheFirstAndAddsNoUnknownEntryForAKnownSpelling)
{
    fr->Ajoute(u"^porte", NouvelleForme(u"porte", 1));
    fr->Ajoute(u"=porte", NouvelleForme(u"porte", 1));
    Propose(u"porte", Options(CritereRechercheAvancee::kCorrespond));
    ASSERT_FALSE(liste.empty());
    EXPECT_TRUE(liste.front()->MasqueFormat() & kMasqueHomographeTete);
    EXPECT_EQ(Textes(liste), (std::vector<std::u16string>{u"porte"})) << "one entry: the whole-word pass repeats it";
    auto const commencant = Requetes(u"^");
    ASSERT_EQ(commencant.size(), 1u);
    EXPECT_EQ(commencant[0].options.ValeurPour(rdico::LimiteTemps), 1u);
    EXPECT_EQ(commencant[0].options.ValeurPour(rdico::MalgrayAccent), 1u);
    EXPECT_EQ(commencant[0].options.ValeurPour(rdico::AccepteNonAlpha), 1u);
    // The whole-word query does not inherit the limit of 10 given by Options: its count is the
    // largest uint64_t and its time limit is 0, whereas the query for beginnings has a time limit
    // of 1.
    auto const entier = Requetes(u"=").at(0);
    EXPECT_EQ(entier.options.ValeurPour(rdico::MotEntier), 1u);
    EXPECT_EQ(entier.options.ValeurPour(rdico::LimiteTemps), 0u);
    EXPECT_EQ(entier.options.ValeurPour(rdico::MaxMotsATrouver), std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(entier.options.ValeurPour(rdico::NePasInclureFormesSpeciales), 1u);
}

TEST_F(Propositions, UnknownWordEntryKnownOnlyForAPlainFormOfTheText)
{
    // A longer word begins with the text: that does not make the text known.
    fr->Ajoute(u"^zor", NouvelleForme(u"zorro", 1));
    // Only the check of a known text asks for equal forms without a whole-word
    // or recovery search.
    fr->repond = [](std::u16string const &type, auto const &options) {
        // Refuses the equal-form queries of the whole-word and recovery passes, so that a form
        // registered under "=zor" can be found by the known-text check alone.
        return type != u"=" || (!options.Contient(rdico::MotEntier) && !options.Contient(rdico::AvecRecuperation));
    };
    Propose(u"zor", Options(CritereRechercheAvancee::kCorrespond));
    ASSERT_FALSE(liste.empty());
    EXPECT_EQ(liste.back()->ChaineMot().Texte(), u"zor");
    EXPECT_EQ(liste.back()->MasqueFormat(), kMasqueMotHorsDico);
    EXPECT_EQ(liste.back()->DonneTypeMot(), kMotResNormal);

    // The text itself is a plain form that the whole-word pass leaves out.
    fr->Ajoute(u"=zor", NouvelleForme(u"zor", 2));
    // Same call as before, but "=zor" now has a form: the known-text check succeeds and
    // kMasqueInconnuConnu joins the mask. With zorro alone it was absent.
    Propose(u"zor", Options(CritereRechercheAvancee::kCorrespond));
    EXPECT_EQ(liste.back()->MasqueFormat(), kMasqueInconnuConnu | kMasqueMotHorsDico);
}

TEST_F(Propositions, PseudoEntriesForPatternsAndMultiWordTexts)
{
    // The space makes this a multi-word text, and its single pseudo entry takes the place of the
    // unknown-word entry.
    Propose(u"pomme dx", Options(CritereRechercheAvancee::kCorrespond));
    std::vector<uint32_t> masques;
    for (auto *m : liste)
        masques.push_back(m->MasqueFormat());
    EXPECT_EQ(masques, (std::vector<uint32_t>{kMasqueMultimot})) << "no unknown-word entry beside it";
    EXPECT_EQ(liste.front()->ChaineCateg().Texte(), u"multimot");
    EXPECT_EQ(liste.front()->DonneTypeMot(), kMotResMultimot);

    fr->Ajoute(u"^ch?t", NouvelleForme(u"chat", 1));
    Propose(u"ch?t", Options(CritereRechercheAvancee::kCorrespond));
    ASSERT_FALSE(liste.empty());
    // The wildcard entry repeats the typed pattern and stands at the head, whereas the entry for
    // an unknown word stands at the end.
    EXPECT_EQ(liste.front()->ChaineMot().Texte(), u"ch?t");
    EXPECT_EQ(liste.front()->DonneTypeMot(), kMotResJoker);
    EXPECT_EQ(liste.front()->MasqueFormat(), 0u);
    EXPECT_EQ(liste.front()->ChaineCateg().Texte(), u"variables");
}

TEST_F(Propositions, NoPseudoEntryForRhymesOrWhenUnknownWordsAreRefused)
{
    OptionProposition rime = Options(CritereRechercheAvancee::kCorrespond);
    rime.critere = UniChaine(u"Rime");
    // Each text would otherwise produce a different pseudo entry: unknown word, multi-word and
    // wildcard. No form is registered, so anything in the list would be such an entry.
    for (char16_t const *t : {u"zorg", u"pomme dx", u"ch?t"}) {
        Propose(t, rime);
        EXPECT_TRUE(liste.empty()) << to_string(UniChaine(t));
    }
    OptionProposition refus = Options(CritereRechercheAvancee::kCorrespond);
    refus.options.InsereOuRemplace(rdico::NePasInclureMotsInconnus, 1);
    for (char16_t const *t : {u"zorg", u"pomme dx", u"ch?t"}) {
        Propose(t, refus);
        EXPECT_TRUE(liste.empty()) << to_string(UniChaine(t));
    }
}

TEST_F(Propositions, ContainsKeepsBeginningsAndEndingsBesideTheOthers)
{
    // Each round adds one word of each kind; for i = 0 they are abaa, aaab and aaba. The hundreds
    // of the number record the kind: 100 for beginnings, 200 for endings, 300 for the middle.
    for (int i = 0; i < 15; ++i) {
        std::u16string const n(1, char16_t(u'a' + i));
        fr->Ajoute(u"**ab*", NouvelleForme(u"ab" + n + n, 100 + i));
        fr->Ajoute(u"**ab*", NouvelleForme(n + n + u"ab", 200 + i));
        fr->Ajoute(u"**ab*", NouvelleForme(n + u"ab" + n, 300 + i));
    }
    // The limit applies to each kind separately: of 45 forms, 10 beginnings, 10 endings and 10
    // others remain, 30 in all.
    Propose(u"ab", Options(CritereRechercheAvancee::kContient, 10));
    EXPECT_EQ(liste.size(), 30u);
    int debut = 0, fin = 0, milieu = 0;
    for (auto *m : liste) {
        int const no = m->NoMot();
        (no < 200 ? debut : no < 300 ? fin : milieu) += 1;
    }
    EXPECT_EQ(debut, 10);
    EXPECT_EQ(fin, 10);
    EXPECT_EQ(milieu, 10);
    auto const r = Requetes(u"*").at(0);
    EXPECT_EQ(r.options.ValeurPour(rdico::MaxMotsATrouver), 0u) << "the pattern query is not bounded by count";
}

TEST_F(Propositions, PatternsOfTheOperators)
{
    // An ordre of 0 leaves OrdreRechercheCousins unset, so the depth of the braces follows the
    // text: one pair for abc, two for abcdef. An explicit 3 overrides this and gives three pairs
    // to the two letters ab.
    struct Cas {
        char const *nom;
        Op operateur;
        char16_t const *texte;
        uint64_t ordre;
        char16_t const *motif;
    } const cas[] = {
        {"CousinsCourt", CritereRechercheAvancee::kCousins, u"abc", 0, u"{abc}"},
        {"CousinsLong", CritereRechercheAvancee::kCousins, u"abcdef", 0, u"{{abcdef}}"},
        {"CousinsOrdre3", CritereRechercheAvancee::kCousins, u"ab", 3, u"{{{ab}}}"},
        {"CommencePar", CritereRechercheAvancee::kCommencePar, u"ab", 0, u"ab*"},
        {"TermineParExclusif", CritereRechercheAvancee::kTermineParExclusif, u"ab", 0, u"*?ab"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Earlier rows left their queries in the dictionary, so each row checks that exactly one
        // was added and reads the last.
        std::size_t const avant = Requetes(u"*").size();
        OptionProposition o = Options(c.operateur);
        if (c.ordre)
            o.options.InsereOuRemplace(rdico::OrdreRechercheCousins, c.ordre);
        Propose(c.texte, o);
        ASSERT_EQ(Requetes(u"*").size(), avant + 1);
        EXPECT_EQ(Requetes(u"*").back().texte, c.motif);
    }
}

TEST_F(Propositions, AnagramLettersAddedAndRemovedByLength)
{
    // In these rows the letters that may be removed are the length less 2, capped at 4: ra gives
    // 0, rag 1, rages 3, and the nine letters of cinqlettr 4. Two letters may be added up to a
    // length of 4, and one beyond that.
    struct Cas {
        char16_t const *texte;
        uint64_t ajoutees, enlevees;
    } const cas[] = {{u"rage", 2, 2}, {u"cinqlettr", 1, 4}, {u"ra", 2, 0}, {u"rages", 1, 3}, {u"rag", 2, 1}};
    for (Cas const &c : cas) {
        SCOPED_TRACE(to_string(UniChaine(c.texte)));
        Propose(c.texte, Options(CritereRechercheAvancee::kAnagramme));
        auto const r = Requetes(u"~").back();
        EXPECT_EQ(r.texte, c.texte);
        EXPECT_EQ(r.options.ValeurPour(rdico::NbDeCaracteresAAjouterOptionnel), c.ajoutees);
        EXPECT_EQ(r.options.ValeurPour(rdico::NbDeCaracteresAEnleverOptionnel), c.enlevees);
        EXPECT_EQ(r.options.ValeurPour(rdico::NePasInclureAffixes), 1u);
    }
    Propose(u"porte-clé", Options(CritereRechercheAvancee::kAnagramme));
    EXPECT_FALSE(Requetes(u"~").back().options.Contient(rdico::NePasInclureAffixes)) << "a hyphen keeps affixes";
}

TEST_F(Propositions, AnagramClassesDropTheUnrelated)
{
    fr->Ajoute(u"~rage", NouvelleForme(u"gare", 1));  // same letters
    fr->Ajoute(u"~rage", NouvelleForme(u"rag", 2));   // part of them
    fr->Ajoute(u"~rage", NouvelleForme(u"xyzw", 3));  // same length, other letters: kept after
    fr->Ajoute(u"~rage", NouvelleForme(u"bol", 4));   // different both ways: dropped
    Propose(u"rage", Options(CritereRechercheAvancee::kAnagramme));
    std::vector<int> nos;
    for (auto *m : liste)
        nos.push_back(m->NoMot());
    // The matcher ignores order: this proves which words are kept, not how they are ranked.
    EXPECT_THAT(nos, testing::UnorderedElementsAre(1, 2, 3)) << "bol shares too few letters";
}

TEST_F(Propositions, StopDuringTheQueriesLeavesNothing)
{
    std::atomic<bool> arret{false};
    fr->Ajoute(u"^po", NouvelleForme(u"porte", 1));
    // The stop is raised while the dictionary is being queried, before results are built, so even
    // the registered form porte must not appear.
    fr->pendant = [&](std::u16string const &) { arret = true; };
    Propose(u"po", Options(CritereRechercheAvancee::kCorrespond), &arret);
    EXPECT_TRUE(liste.empty());
}

TEST_F(Propositions, StopWhileResultsAreBuiltKeepsWhatWasBuilt)
{
    std::atomic<bool> arret{false};
    for (unsigned i = 1; i <= 3; ++i)
        fr->Ajoute(u"^po", NouvelleForme(u"po" + std::u16string(i, u'x'), i));
    // Here the queries have finished and the stop is raised as the first result is created. That
    // result is kept and the two other forms are not built, hence a size of 1.
    EXPECT_CALL(interface, CreeMotResultatPourForme(_, _, _))
        .WillRepeatedly([&](std::shared_ptr<rdico::InfoFormeDico> const &f, uint32_t m, nbk::ChaineN const &) {
            arret = true;
            return new lexicalfactice::Mot(f, m);
        });
    Propose(u"po", Options(CritereRechercheAvancee::kCorrespond), &arret);
    EXPECT_EQ(liste.size(), 1u);
}

TEST_F(Propositions, NearWordsFillUpWithoutPseudoEntriesOrRepeats)
{
    fr->Ajoute(u"^prote", NouvelleForme(u"protection", 1));
    auto porte = NouvelleForme(u"porte", 2);
    porte->approchee = true;
    auto repetee = NouvelleForme(u"protection", 1);
    repetee->approchee = true;
    // Equal-form queries are answered just for the recovery search, so prote is not found as a
    // known word and the two near forms come from that search alone.
    fr->repond = [](std::u16string const &type, auto const &options) {
        return type != u"=" || options.Contient(rdico::AvecRecuperation);
    };
    fr->Ajoute(u"=prote", porte);
    fr->Ajoute(u"=prote", repetee);
    Propose(u"prote", Options(CritereRechercheAvancee::kCorrespond));
    // The beginning match comes first, then the near word porte, then the unknown-word entry for
    // the typed text. The near copy of protection has the same number, 1, as the one already
    // listed.
    EXPECT_EQ(Textes(liste), (std::vector<std::u16string>{u"protection", u"porte", u"prote"}))
        << "the near list's pseudo entry and its repeat of protection are left out";
}

} // namespace

namespace {

// A head of suggestions with the spelling, format mask and error count of a row.
class TeteFactice : public fixture::MotResultatNeutre {
public:
    // Keeps the pointer and not a copy of the text, so the characters must outlive the object, as
    // the literals of the table do.
    TeteFactice(char16_t const *mot, uint32_t masque, int32_t erreurs) : mot(mot), masque(masque), erreurs(erreurs) {}
    UniChaine ChaineMot() const override { return UniChaine(mot); }
    uint32_t MasqueFormat() const override { return masque; }
    int32_t DonneNbErreurs() const override { return erreurs; }

    char16_t const *mot;
    uint32_t masque;
    int32_t erreurs;
};

struct CasChangementLangue {
    char const *nom;
    char16_t const *tape;
    char16_t const *tete; // null: no suggestion
    uint32_t masque;
    int32_t erreurs;
    bool permis;
    bool actif;
    uint64_t langues;
    bool attendu;
};

// Rows change one condition at a time where they can. The pair eleve and élève shares the mask
// 0x10 and differs in the language bits: with 2 the accents are folded and there is no switch,
// with 4 they count and there is one. The two 0x200 rows use long sentences, which give the
// language identification enough text to work on.
TEST_F(Propositions, LanguageSwitchFollowsTheHeadOfTheSuggestions)
{
    CasChangementLangue const cas[] = {
        {"empty list", u"chat", nullptr, 0x4, 0, true, true, 2, false},
        {"switch not allowed", u"chat", u"chat", 0x4, 0, false, true, 2, false},
        {"switch not active", u"chat", u"chat", 0x4, 0, true, false, 2, false},
        {"head is no dictionary word", u"chat", u"chat", 0x4, 0, true, true, 2, true},
        {"other mark, spelling differs", u"chat", u"chats", 0x10, 0, true, true, 2, true},
        {"other mark, same spelling but accents (French folds them)", u"eleve", u"élève", 0x10, 0, true, true, 2, false},
        {"other mark, accents count in English", u"eleve", u"élève", 0x10, 0, true, true, 4, true},
        {"homograph neither beginning nor whole word", u"chat", u"pomme", 0x100, 0, true, true, 2, true},
        {"homograph beginning with the typed letters", u"cha", u"chaton", 0x100, 0, true, true, 2, false},
        {"homograph holding the typed word", u"chat", u"le chat noir", 0x100, 0, true, true, 2, false},
        {"head with errors", u"chat", u"chat", 0, 1, true, true, 2, true},
        {"plain head, not always valid", u"chat", u"chat", 0, 0, true, true, 2, false},
        {"always valid, identified as another language", u"the weather",
         u"the weather is lovely this morning and the children are walking to school", 0x200, 0, true, true, 2, true},
        {"always valid, identified as the searched language", u"le temps",
         u"le temps est magnifique ce matin et les enfants marchent vers l'école", 0x200, 0, true, true, 2, false},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        OptionProposition o;
        o.options.InsereOuRemplace(rdico::BitsLanguesActives, c.langues);
        o.ChangementLangueAutoPermis = c.permis;
        o.ChangementLangueAutoActif = c.actif;
        // The head lives on the stack and the list just borrows its address, so no guard deletes
        // it. For a null tete it is built with an empty text but left out, which gives the
        // empty-list case.
        TeteFactice tete(c.tete ? c.tete : u"", c.masque, c.erreurs);
        std::list<InterfaceRovavo_MotResultat *> tetes;
        if (c.tete)
            tetes.push_back(&tete);
        EXPECT_EQ(interface.DonnePropositionsDoitChangerLangueAuto(UniChaine(c.tape), o, tetes), c.attendu);
    }
}

} // namespace
