/*
 * Checks how one standalone interface queries its dictionaries and turns the forms they answer
 * into word results. Each test files forms in fake dictionaries under a key made of the query kind
 * and the text, "=" being the exact look-up, then calls the interface and inspects both the
 * results and the queries recorded by the fakes. Nothing is found unless it was filed under
 * exactly the searched text, so approximate matches are simulated by filing a form under another
 * spelling and setting its flag. Word results are owned by the test, through the fixture's list or
 * a unique_ptr.
 */
#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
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
using Liste = std::list<InterfaceRovavo_MotResultat *>;

// A context whose search manager holds a French and an English main dictionary
// and a French personal dictionary, searched through one standalone interface.
class RechercheMots : public testing::Test {
protected:
    // Runs after the interface member has been built, so these defaults serve the calls made by
    // the tests, not the interface's construction.
    RechercheMots()
    {
        ON_CALL(testing::Const(contexte), DonneGestionnaireRechercheDico()).WillByDefault(ReturnRef(gestionnaire));
        ON_CALL(contexte.prefs, DonneNiveauFiltrage()).WillByDefault(Return(typNiveauFiltrage{0}));
        // The masks decide who is asked: a search with 2 concerns FR and P1, one with 4 concerns
        // EN, and one with 6 all three.
        fr = Ajoute(u"FR", 2, true);
        en = Ajoute(u"EN", 4, true);
        perso = Ajoute(u"P1", 2, false, true);
    }

    // The manager takes ownership; the returned pointer is only for filing forms and reading
    // recorded queries, and is valid as long as the manager keeps the dictionary.
    Dictionnaire *Ajoute(char16_t const *ident, uint32_t masque, bool merlace, bool estPerso = false,
                         bool glossaire = false)
    {
        auto d = std::make_unique<Dictionnaire>(ident, masque, merlace);
        Dictionnaire *brut = d.get();
        gestionnaire.Ajoute(std::move(d), estPerso, glossaire);
        return brut;
    }

    NiceMock<fixture::ContextePersoFake> contexte;
    rdico::GestionnaireRechercheDico gestionnaire;
    Dictionnaire *fr;
    Dictionnaire *en;
    Dictionnaire *perso;
    NiceMock<InterfaceLangue> interface{contexte, nullptr, eLangue::Francais};
    Liste liste;
    // Must stay declared after liste: members are destroyed in reverse order, so the words are
    // deleted first, while the list, the interface and the dictionaries still exist.
    StLibereMots liberation{liste};
};

// ---- Exact look-up ----

TEST_F(RechercheMots, ExactLookUpSetsItsOptionsAndAsksTheDictionariesInOrder)
{
    // Both forms have the same text but come from different dictionaries. The two entries expected
    // below show that results are not merged across dictionaries.
    fr->Ajoute(u"=porte", NouvelleForme(u"porte", 1));
    perso->Ajoute(u"=porte", NouvelleForme(u"porte", 7, u"P1"));
    interface.DonneListeMotsSansRecuperation(UniChaine(u"porte"), liste, false, true, true, false, true, 6);
    EXPECT_EQ(Textes(liste), (std::vector<std::u16string>{u"porte", u"porte"}));
    ASSERT_EQ(fr->Requetes().size(), 1u);
    EXPECT_EQ(en->Requetes().size(), 1u);
    // The "all" and "dictionary" flags are both true in this call; the dictionary filter is the
    // one that reaches the query, without AucunFiltrage.
    EXPECT_EQ(fr->Option(0, rdico::RechercheDictionnaire), 1u);
    EXPECT_FALSE(fr->Requetes()[0].options.Contient(rdico::AucunFiltrage));
    EXPECT_FALSE(fr->Requetes()[0].options.Contient(rdico::RechercheAAvancee));
    // Follows the last flag before the mask, true here; the next test passes false and expects the
    // option to be absent.
    EXPECT_EQ(fr->Option(0, rdico::MotEntier), 1u);
    EXPECT_EQ(fr->Option(0, rdico::MalgrayCasse), 1u);
    EXPECT_EQ(fr->Option(0, rdico::MalgrayVariante), 1u);
    // Each dictionary receives the whole requested mask, not just the bits it covers itself.
    EXPECT_EQ(fr->Option(0, rdico::BitsLanguesActives), 6u);
    EXPECT_EQ(fr->Option(0, rdico::AvecCensure), 0u);
    for (auto *m : liste)
        EXPECT_EQ(m->MasqueFormat(), kMasqueHomographeTete) << "plain forms are homographs of the head";
}

TEST_F(RechercheMots, ExactLookUpFiltersAndDictionaries)
{
    // Each row gives the three filter flags, the single option key they must lead to, and whether
    // the personal dictionary is asked. In the last row both dictionnaire and avancee are set: the
    // advanced filter wins and the personal dictionary is left out.
    struct Cas {
        char const *nom;
        bool tous, dictionnaire, avancee;
        UniChaine const *cle;
        bool persoInterroge;
    } const cas[] = {
        {"AucunFiltrage", true, false, false, &rdico::AucunFiltrage, true},
        {"Dictionnaire", true, true, false, &rdico::RechercheDictionnaire, true},
        {"AvanceeLEmporte", false, true, true, &rdico::RechercheAAvancee, false},
    };
    // Replaces the level 0 set by the fixture; the later ON_CALL takes precedence. Level 1 is what
    // turns AvecCensure from 0 to 1.
    ON_CALL(contexte.prefs, DonneNiveauFiltrage()).WillByDefault(Return(typNiveauFiltrage{1}));
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // The fakes keep their queries from row to row, so the earlier count is also the index of
        // this row's first query.
        std::size_t const avant = perso->Requetes().size(), avantFr = fr->Requetes().size();
        interface.DonneListeMotsSansRecuperation(UniChaine(u"x"), liste, false, c.tous, c.dictionnaire, c.avancee,
                                                 false, 2);
        EXPECT_EQ(fr->Option(avantFr, *c.cle), 1u);
        EXPECT_EQ(fr->Option(avantFr, rdico::AvecCensure), 1u) << "content filtering";
        EXPECT_FALSE(fr->Requetes()[avantFr].options.Contient(rdico::MotEntier));
        EXPECT_EQ(perso->Requetes().size() - avant, c.persoInterroge ? 1u : 0u);
    }
    EXPECT_TRUE(en->Requetes().empty()) << "English is outside the mask";
}

// ---- Forms to word results ----

struct CasTraduis {
    char const *nom;
    std::u16string texte;
    bool multiMots;
    // The forms the dictionary answers: text, approximate, fall-back.
    std::vector<std::tuple<std::u16string, bool, bool>> formes;
    std::vector<std::u16string> attendus;
    // Expected position of the first result: 1 when a pseudo entry stands before the results, 0
    // when the list starts with them or holds only a pseudo entry, -1 when the list is a single
    // exact form.
    int indexPremier;
    // Compared with the whole mask of the first entry, whether that is a pseudo entry or a
    // dictionary word.
    uint32_t masqueTete;
};

class RechercheMotsTraduis : public RechercheMots, public testing::WithParamInterface<CasTraduis> {};

TEST_P(RechercheMotsTraduis, HeadEntryAndCounters)
{
    CasTraduis const &c = GetParam();
    unsigned no = 1;
    for (auto const &[texte, approchee, repli] : c.formes) {
        // Numbering starts at 1 and follows the order in which the dictionary answers.
        auto f = NouvelleForme(texte, no++);
        f->approchee = approchee;
        f->repli = repli;
        // Filed under the typed text, not under the form's own: this is how "prote" can answer
        // porte.
        fr->Ajoute(u"=" + c.texte, f);
    }
    // No case expects 99, so an index that the call fails to write is noticed.
    int indexPremier = 99, indexClasse = 99;
    interface.DonneListeMotsProches(UniChaine(c.texte), liste, &indexPremier, &indexClasse, false, c.multiMots, false,
                                    false, true, false, 2, InterfaceRovavo::TableOptions());
    EXPECT_EQ(Textes(liste), c.attendus);
    EXPECT_EQ(indexPremier, c.indexPremier);
    // The fake puts pseudo entries in class 3 and other words in class 0, so both indexes skip the
    // same entry. For a lone pseudo entry both are 0, although its class is 3.
    EXPECT_EQ(indexClasse, c.indexPremier) << "pseudo entries are classified 3";
    if (!liste.empty()) {
        EXPECT_EQ(liste.front()->MasqueFormat(), c.masqueTete);
    }
}

// The first form decides about the pseudo entry. For "prote" answered by an approximate porte, the
// list becomes prote, porte with index 1; in multi-word mode the same answer gives porte alone,
// and the pseudo entry appears only if nothing was found. An exact first form needs none.
// Fall-back forms are dropped as soon as another kind is present: porte (fall-back) with porté
// leaves porté alone, hence -1. If all are fall-backs, both stay. The apostrophe in "l'ami"
// becomes typographic and makes the text multi-word, while an apostrophe alone is kept.
CasTraduis const kCasTraduis[] = {
    {"MotInconnuSeul", u"zorg", false, {}, {u"zorg"}, 0, kMasqueMotHorsDico},
    {"TroisMots", u"pomme de terre", false, {}, {u"pomme de terre"}, 0, kMasqueMultimot},
    {"PremierExactPasDEntete", u"porte", false, {{u"porte", false, false}, {u"porté", true, false}},
     {u"porte", u"porté"}, 0, kMasqueHomographeTete},
    {"PremierApprocheEnteteDevant", u"prote", false, {{u"porte", true, false}}, {u"prote", u"porte"}, 1,
     kMasqueMotHorsDico},
    {"MultiMotsEnteteSeulementSurListeVide", u"prote", true, {{u"porte", true, false}}, {u"porte"}, 0, 0},
    {"MultiMotsListeVide", u"prote", true, {}, {u"prote"}, 0, kMasqueMotHorsDico},
    {"ApostropheTypographique", u"l'ami", false, {}, {u"l\u2019ami"}, 0, kMasqueMultimot},
    {"ApostropheSeuleGardee", u"'", false, {}, {u"'"}, 0, kMasqueMotHorsDico},
    {"UnSeulHomographeExact", u"porte", false, {{u"porte", false, false}}, {u"porte"}, -1, kMasqueHomographeTete},
    {"ReplisIgnoresParmiDAutres", u"porte", false, {{u"porte", false, true}, {u"porté", false, false}}, {u"porté"},
     -1, kMasqueHomographeTete},
    {"ToutesDeRepliGardees", u"porte", false, {{u"porte", false, true}, {u"porté", false, true}},
     {u"porte", u"porté"}, 0, kMasqueHomographeTete},
};
// Names the cases after nom, which must therefore be unique and made of letters, digits or
// underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Cas, RechercheMotsTraduis, testing::ValuesIn(kCasTraduis),
                         [](auto const &i) { return std::string(i.param.nom); });

TEST_F(RechercheMots, HeadEntryKindsAndLanguages)
{
    // The surrounding blanks must not turn a single word into a multi-word entry: the type stays
    // kMotResNormal.
    interface.DonneListeMotsProches(UniChaine(u"  zorg  "), liste, nullptr, nullptr, false, false, false, false, true,
                                    false, 6, InterfaceRovavo::TableOptions());
    ASSERT_EQ(liste.size(), 1u);
    // Pseudo entries are of this type, and the fake's DonneClasseMot recognises them by the same
    // cast.
    auto const *inconnu = dynamic_cast<MotResultatAmbi const *>(liste.front());
    ASSERT_TRUE(inconnu);
    EXPECT_EQ(inconnu->ChaineCateg().Texte(), u"?");
    EXPECT_EQ(inconnu->DonneTypeMot(), kMotResNormal);
    // With no dictionary form to take a language from, the entry carries the searched mask.
    EXPECT_EQ(inconnu->DonneLangues(), 6u);
    // Refills the same list, so inconnu must not be used from here on.
    interface.DonneListeMotsProches(UniChaine(u"pomme de terre"), liste, nullptr, nullptr, false, false, false, false,
                                    true, false, 4, InterfaceRovavo::TableOptions());
    auto const *multi = dynamic_cast<MotResultatAmbi const *>(liste.front());
    ASSERT_TRUE(multi);
    EXPECT_EQ(multi->ChaineCateg().Texte(), u"multimot");
    EXPECT_EQ(multi->DonneTypeMot(), kMotResMultimot);
    EXPECT_EQ(multi->FormeCanonique().Texte(), u"pomme de terre");
}

TEST_F(RechercheMots, NearWordOptionsKeepTheCallersOwn)
{
    InterfaceRovavo::TableOptions options;
    options.Insere(rdico::MaxErreurRecuperation, 2);
    // Set against the mask argument on purpose: the query must carry the argument's 2, not this 4,
    // while the error limit, which no argument gives, must pass through unchanged.
    options.Insere(rdico::BitsLanguesActives, 4);
    interface.DonneListeMotsProches(UniChaine(u"a b"), liste, nullptr, nullptr, false, true, false, false, false,
                                    false, 2, options);
    ASSERT_EQ(fr->Requetes().size(), 1u);
    // P1 shares bit 2 with the mask, so it is not the language that keeps it out.
    EXPECT_TRUE(perso->Requetes().empty()) << "main dictionaries only";
    EXPECT_EQ(fr->Option(0, rdico::MaxErreurRecuperation), 2u);
    EXPECT_EQ(fr->Option(0, rdico::BitsLanguesActives), 2u);
    EXPECT_EQ(fr->Option(0, rdico::AvecRecuperation), 1u);
    EXPECT_EQ(fr->Option(0, rdico::RechercheMultimot), 1u);
    EXPECT_EQ(fr->Option(0, rdico::MalgrayLigature), 1u);
    EXPECT_EQ(fr->Option(0, rdico::NePasDeMinusculiseSelonVedette), 1u);
}

TEST_F(RechercheMots, ClassIndexSkipsEntriesClassifiedThree)
{
    auto a = NouvelleForme(u"porte", 1);
    auto b = NouvelleForme(u"porté", 2);
    // With both forms approximate, the pseudo entry comes first: prote at 0, porte at 1, porté at
    // 2.
    a->approchee = b->approchee = true;
    fr->Ajoute(u"=prote", a);
    fr->Ajoute(u"=prote", b);
    // Overrides the default so that porte is in class 3 too. The class index then has to pass over
    // two entries and reach 2, while the first-result index ignores classes and stops at 1.
    EXPECT_CALL(interface, DonneClasseMot(_)).WillRepeatedly([](InterfaceRovavo_MotResultat const *m) {
        return m->ChaineMot().Texte() == u"porté" ? 0 : 3;
    });
    int indexPremier = 0, indexClasse = 0;
    interface.DonneListeMotsProches(UniChaine(u"prote"), liste, &indexPremier, &indexClasse, false, false, false,
                                    false, true, false, 2, InterfaceRovavo::TableOptions());
    EXPECT_EQ(indexPremier, 1);
    EXPECT_EQ(indexClasse, 2);
}

// ---- Single-word look-ups ----

TEST_F(RechercheMots, TrouveMotResultatTakesTheFirstMatchAndReportsOthers)
{
    // All three are filed under one query, as a dictionary that ignores case and kinds of blank
    // would answer, which leaves the finer comparison to the interface.
    fr->Ajoute(u"=porte cl\u00e9", NouvelleForme(u"porte cl\u00e9", 1));
    fr->Ajoute(u"=porte cl\u00e9", NouvelleForme(u"porte\u00a0cl\u00e9", 2));
    fr->Ajoute(u"=porte cl\u00e9", NouvelleForme(u"Porte cl\u00e9", 3));
    bool plusieurs = false;
    std::unique_ptr<InterfaceRovavo_MotResultat> const m(
        interface.TrouveMotResultat(UniChaine(u"porte cl\u00e9"), -1, -1, eLangue::Invalide, false, &plusieurs));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->NoMot(), 1);
    EXPECT_TRUE(plusieurs) << "the spelling with a no-break space differs only by a variant of blank";

    // The first call left it true; without the reset, the last check could not tell whether the
    // second call found several matches.
    plusieurs = false;
    std::unique_ptr<InterfaceRovavo_MotResultat> const seul(
        interface.TrouveMotResultat(UniChaine(u"Porte cl\u00e9"), -1, -1, eLangue::Invalide, false, &plusieurs));
    EXPECT_FALSE(seul) << "case counts, and the query was made for the other spelling";
    EXPECT_FALSE(plusieurs);
}

TEST_F(RechercheMots, TrouveMotResultatFiltersCategoryAndRetention)
{
    // Only b passes both filters for category 5: a has category 4, and c has the right category
    // but is not retained. The result is therefore number 2, and plusieurs stays false although
    // two forms share the category.
    auto a = NouvelleForme(u"mur", 1);
    a->noCateg = 4;
    auto b = NouvelleForme(u"mur", 2);
    b->noCateg = 5;
    auto c = NouvelleForme(u"mur", 3);
    c->noCateg = 5;
    c->retenue = false;
    for (auto const &f : {a, b, c})
        fr->Ajoute(u"=mur", f);
    bool plusieurs = false;
    std::unique_ptr<InterfaceRovavo_MotResultat> const m(
        interface.TrouveMotResultat(UniChaine(u"mur"), 5, -1, eLangue::Francais, false, &plusieurs));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->NoMot(), 2);
    EXPECT_FALSE(plusieurs) << "the form not retained does not count";
    // The language argument is turned into the query's mask: French gives 2.
    EXPECT_EQ(fr->Option(0, rdico::BitsLanguesActives), 2u);
}

TEST_F(RechercheMots, MotEstConnuMergesItsLanguages)
{
    fr->Ajoute(u"=chat", NouvelleForme(u"chat", 1));
    // Already holds English, to show that the call adds to the caller's list instead of replacing
    // it. French ends up in front.
    std::list<eLangue> langues{eLangue::Anglais};
    EXPECT_TRUE(interface.MotEstConnu(UniChaine(u"chat"), &langues));
    EXPECT_EQ(langues, (std::list<eLangue>{eLangue::Francais, eLangue::Anglais}));
    // The language list is optional.
    EXPECT_FALSE(interface.MotEstConnu(UniChaine(u"zorg"), nullptr));
}

TEST_F(RechercheMots, DonneMeilleurMotResultatCases)
{
    // Without text there is no word at all, not even a pseudo entry.
    EXPECT_EQ(interface.DonneMeilleurMotResultat(UniChaine(), 2), nullptr);

    // An approximate form puts a pseudo entry before pomme. Since the typed text has two words,
    // neither is returned.
    auto approchee = NouvelleForme(u"pomme", 1);
    approchee->approchee = true;
    fr->Ajoute(u"=pomme dx", approchee);
    EXPECT_EQ(interface.DonneMeilleurMotResultat(UniChaine(u"pomme dx"), 2), nullptr)
        << "two words behind a pseudo entry";

    // An exact form has no pseudo entry before it, so the first entry is the answer.
    fr->Ajoute(u"=chat", NouvelleForme(u"chat", 4));
    std::unique_ptr<InterfaceRovavo_MotResultat> const connu(interface.DonneMeilleurMotResultat(UniChaine(u"chat"), 2));
    ASSERT_TRUE(connu);
    EXPECT_EQ(connu->NoMot(), 4);

    // The list is chta (pseudo entry), then chat. For a single typed word the pseudo entry is
    // passed over and number 5 is returned.
    auto approche2 = NouvelleForme(u"chat", 5);
    approche2->approchee = true;
    fr->Ajoute(u"=chta", approche2);
    std::unique_ptr<InterfaceRovavo_MotResultat> const proche(interface.DonneMeilleurMotResultat(UniChaine(u"chta"), 2));
    ASSERT_TRUE(proche);
    EXPECT_EQ(proche->NoMot(), 5) << "the first real result, behind the pseudo entry";

    // When nothing was found, the pseudo entry itself is returned. A non-null result is thus no
    // proof that the word exists; the mask tells.
    std::unique_ptr<InterfaceRovavo_MotResultat> const pseudo(interface.DonneMeilleurMotResultat(UniChaine(u"zorg"), 2));
    ASSERT_TRUE(pseudo);
    EXPECT_EQ(pseudo->MasqueFormat(), kMasqueMotHorsDico);
}

TEST_F(RechercheMots, WordByExternalCategory)
{
    // An English form filed in the French dictionary: it must be rejected by its own language,
    // since the fake answers it whatever the mask.
    auto f1 = NouvelleForme(u"livre", 1, u"EN", eLangue::Anglais);
    auto f2 = NouvelleForme(u"livre", 2);
    auto f3 = NouvelleForme(u"livre", 3);
    fr->Ajoute(u"=livre", f1);
    fr->Ajoute(u"=livre", f2);
    fr->Ajoute(u"=livre", f3);
    // Replaces the default factory to give each word an external category: nf for number 3, nm for
    // the others. The words are allocated with new because the receiver has to delete them.
    EXPECT_CALL(interface, CreeMotResultatPourForme(_, _, _))
        .WillRepeatedly([](std::shared_ptr<rdico::InfoFormeDico> const &f, uint32_t masque, nbk::ChaineN const &) {
            auto *m = new lexicalfactice::Mot(f, masque);
            m->categExterne = UniChaine(f->DonneNoMot() == 3 ? u"nf" : u"nm");
            return m;
        });
    // A null category accepts any, so the first French form wins: number 1 is passed over for its
    // language and number 2 is returned.
    std::unique_ptr<InterfaceRovavo_MotResultat> const premier(
        interface.DonneMotAvecChaineEtCategEntroposageExterne(UniChaine(u"livre"), kUniChaineNulle, eLangue::Francais));
    ASSERT_TRUE(premier);
    EXPECT_EQ(premier->NoMot(), 2);
    // Number 2 has the right language but category nm, so the search must go on to number 3.
    std::unique_ptr<InterfaceRovavo_MotResultat> const feminin(
        interface.DonneMotAvecChaineEtCategEntroposageExterne(UniChaine(u"livre"), UniChaine(u"nf"), eLangue::Francais));
    ASSERT_TRUE(feminin);
    EXPECT_EQ(feminin->NoMot(), 3);
    // A matching text and language are not enough: with no form in the category, there is no
    // substitute.
    EXPECT_EQ(interface.DonneMotAvecChaineEtCategEntroposageExterne(UniChaine(u"livre"), UniChaine(u"adj"),
                                                                    eLangue::Francais),
              nullptr);
}

// ---- Validity ----

TEST_F(RechercheMots, ValidityOfWordResults)
{
    Dictionnaire *glossaire = Ajoute(u"G1", 2, false, false, true);
    Dictionnaire *inactif = Ajoute(u"G2", 2, false, false, true);
    // G1 and G2 are added with the same settings, so their different outcomes come from this call
    // alone.
    gestionnaire.MetsActif(nbk::ChaineN(u"G2"), false);
    // The personal dictionary is the only one with its own rule: it accepts number 1 and refuses
    // number 2. The other fakes accept any word they are asked about.
    perso->valide = [](InterfaceRovavo_MotResultat const &m) { return m.NoMot() == 1; };
    (void)glossaire;
    (void)inactif;
    auto mot = [](char16_t const *ident, int32_t no, uint32_t masque = 0) {
        auto m = std::make_unique<lexicalfactice::Mot>(NouvelleForme(u"m", static_cast<unsigned>(no), ident), masque);
        return m;
    };
    struct Cas {
        char const *nom;
        std::unique_ptr<lexicalfactice::Mot> mot;
        bool valide;
    };
    // Not const, because the second check may empty the words. In the first two rows no dictionary
    // is called ZZ, so kMasqueToujoursValide alone makes the difference.
    Cas cas[] = {
        {"ToujoursValideInconnu", mot(u"ZZ", 1, kMasqueToujoursValide), true},
        {"DicoInconnu", mot(u"ZZ", 1), false},
        {"Principal", mot(u"FR", 1), true},
        {"GlossaireActif", mot(u"G1", 1), true},
        {"GlossaireInactif", mot(u"G2", 1), false},
        {"PersoValide", mot(u"P1", 1), true},
        {"PersoInvalide", mot(u"P1", 2), false},
    };
    for (Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        // The plain check comes first: the second one empties an invalid word, after which the two
        // could no longer be compared on the same content.
        EXPECT_EQ(interface.VerifieValiditeMotResultat(c.mot.get()), c.valide);
        EXPECT_EQ(interface.VerifieValiditeMotResultatEtVideSinon(c.mot.get()), c.valide);
        EXPECT_EQ(c.mot->EstVide(), !c.valide) << "an invalid result is emptied";
    }
    EXPECT_FALSE(interface.VerifieValiditeMotResultat(nullptr));
    lexicalfactice::Mot vide(NouvelleForme(u"", 0, u""), 0);
    EXPECT_FALSE(interface.VerifieValiditeMotResultatEtVideSinon(&vide));
}

// ---- Head of a result list ----

TEST_F(RechercheMots, InterjectionAmongLeadingHomographsComesFirst)
{
    // The words are allocated with new and belong to the list they are put in, whose StLibereMots
    // deletes them.
    auto mot = [](char16_t const *t, uint32_t masque, bool interjection) {
        auto *m = new lexicalfactice::Mot(NouvelleForme(t, 1), masque);
        m->interjection = interjection;
        return m;
    };
    // The first three entries carry 0x100 and form the leading group; c is its only interjection.
    // The entry d is an interjection too, but lies outside the group and must stay last.
    liste = {mot(u"a", 0x100, false), mot(u"b", 0x100, false), mot(u"c", 0x100, true), mot(u"d", 0, true)};
    int a = 7, b = 7;
    InterfaceRovavo_OptionRecherche options;
    options.InterjectionEnTete = true;
    interface.MetsAJourPremierMotListeResultat(liste, a, b, options, 2);
    // The interjection changes places with the first entry instead of pushing the others back: a,
    // b, c, d becomes c, b, a, d.
    EXPECT_EQ(Textes(liste), (std::vector<std::u16string>{u"c", u"b", u"a", u"d"}));
    EXPECT_EQ(a, 7);

    // Here c has both the bit and the interjection flag, but b lacks the bit and ends the group
    // before c is reached, so the order is unchanged.
    Liste autre{mot(u"a", 0x100, false), mot(u"b", 0, false), mot(u"c", 0x100, true)};
    // This list is local, so the fixture's guard does not cover it.
    StLibereMots liberationAutre{autre};
    interface.MetsAJourPremierMotListeResultat(autre, a, b, options, 2);
    EXPECT_EQ(Textes(autre), (std::vector<std::u16string>{u"a", u"b", u"c"})) << "the walk stops at b";

    // With the options for a language change, the same method does write the indexes: a, still 7
    // after the first call, becomes 0, and so does b.
    interface.MetsAJourPremierMotListeResultat(autre, a, b,
                                               InterfaceRovavo::DonneOptionsRechercheChangementLangueBarreHomographes(
                                                   eLangue::Anglais),
                                               2);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
}

} // namespace
