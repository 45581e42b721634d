/*
 * Tests two list look-ups, anagrams and wildcards, and the static helpers that classify and mark
 * their results. The fixture puts two in-memory dictionaries behind one interface. A test files
 * forms under a key made of the search type, "~" or "*", and the searched text, then runs a
 * look-up and checks the returned words, the two counters and the options the dictionaries
 * recorded. Requests accumulate for the life of a fixture, so their index follows the order of
 * calls. The helper tests at the end need no fixture.
 */
#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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
using testing::NiceMock;
using testing::Return;
using testing::ReturnRef;
using Liste = std::list<InterfaceRovavo_MotResultat *>;

class ListesAnagrammesJokers : public testing::Test {
protected:
    ListesAnagrammesJokers()
    {
        // Const() selects the const overload of the getter for the default action. Defaults set in
        // this body come after the member initialisers, so the interface is already constructed by
        // then and cannot have used them in its constructor.
        ON_CALL(testing::Const(contexte), DonneGestionnaireRechercheDico()).WillByDefault(ReturnRef(gestionnaire));
        ON_CALL(contexte.prefs, DonneNiveauFiltrage()).WillByDefault(Return(typNiveauFiltrage{0}));
        auto d1 = std::make_unique<Dictionnaire>(u"FR", 2, true);
        auto d2 = std::make_unique<Dictionnaire>(u"P1", 2, false);
        // The raw pointers are taken before the moves below, which leave d1 and d2 null.
        fr = d1.get();
        perso = d2.get();
        gestionnaire.Ajoute(std::move(d1));
        gestionnaire.Ajoute(std::move(d2), true);
    }

    NiceMock<fixture::ContextePersoFake> contexte;
    rdico::GestionnaireRechercheDico gestionnaire;
    // Non-owning: both dictionaries belong to the manager and are valid only as long as it keeps
    // them.
    Dictionnaire *fr;
    Dictionnaire *perso;
    NiceMock<InterfaceLangue> interface{contexte, nullptr, eLangue::Francais};
    Liste liste;
    // Must stay declared after the list it is bound to: members are destroyed in reverse order, so
    // it goes while the list still exists.
    StLibereMots liberation{liste};
    // The counters and the summary start with values no search should leave, so a test can tell a
    // result that was reset from one that was never written.
    int nbResultats = -1;
    int nbFormes = -1;
    UniChaine resume{u"ancien"};
};

TEST_F(ListesAnagrammesJokers, MarkersOnlyGiveFalseAndNothing)
{
    // A leftover word, to show that even a refused search clears the previous content of the list.
    liste.push_back(new lexicalfactice::Mot(NouvelleForme(u"ancien", 1), 0));
    EXPECT_FALSE(interface.DonneListeAnagrammes(UniChaine(u"&"), 0, false, &liste, nbResultats, nbFormes, 2, &resume));
    EXPECT_EQ(nbResultats, 0);
    EXPECT_EQ(nbFormes, 0);
    EXPECT_TRUE(resume.EstVide());
    EXPECT_TRUE(liste.empty()) << "the list given is emptied";
    EXPECT_TRUE(fr->Requetes().empty());
}

TEST_F(ListesAnagrammesJokers, MarkersAndFlagsBecomeOptions)
{
    interface.DonneListeAnagrammes(UniChaine(u"&a#b??_c&"), 0x1 | 0x4 | 0x8, false, &liste, nbResultats, nbFormes, 2,
                                   nullptr);
    ASSERT_EQ(fr->Requetes().size(), 1u);
    // Taken by value, so the first request stays readable whatever the second search adds to the
    // record.
    auto const r = fr->Requetes()[0];
    EXPECT_EQ(r.type, u"~");
    EXPECT_EQ(r.texte, u"abc");
    EXPECT_EQ(r.options.ValeurPour(rdico::NbDeVoyellesAAjouterObligatoire), 2u);
    EXPECT_EQ(r.options.ValeurPour(rdico::NbDeConsonnesAAjouterObligatoire), 1u);
    EXPECT_EQ(r.options.ValeurPour(rdico::NbDeCaracteresAAjouterObligatoire), 3u);
    EXPECT_EQ(r.options.ValeurPour(rdico::MalgrayAccent), 1u);
    EXPECT_EQ(r.options.ValeurPour(rdico::AccepteNonAlpha), 1u);
    EXPECT_FALSE(r.options.Contient(rdico::SlmtFormeCanonique));
    EXPECT_EQ(r.options.ValeurPour(rdico::NbDeCaracteresAAjouterOptionnel), 2u);
    // The removal count is sent as 0 when its flag, 0x10, is absent, whereas the canonical-form
    // option is left out altogether without 0x2.
    EXPECT_EQ(r.options.ValeurPour(rdico::NbDeCaracteresAEnleverOptionnel), 0u);
    EXPECT_EQ(r.options.ValeurPour(rdico::NePasInclureNomsPropres), 1u) << "proper nouns out unless 0x20";
    EXPECT_EQ(r.options.ValeurPour(rdico::MaxMotsATrouver), 500u);
    EXPECT_EQ(r.options.ValeurPour(rdico::BitsLanguesActives), 2u);
    EXPECT_EQ(perso->Requetes().size(), 1u) << "every dictionary, personal ones too";

    // The complementary flags, with a null list: the dictionaries are still queried, which is why
    // a second request exists.
    interface.DonneListeAnagrammes(UniChaine(u"abc"), 0x2 | 0x10 | 0x20, false, nullptr, nbResultats, nbFormes, 2,
                                   nullptr);
    auto const r2 = fr->Requetes()[1];
    EXPECT_EQ(r2.options.ValeurPour(rdico::SlmtFormeCanonique), 1u);
    EXPECT_EQ(r2.options.ValeurPour(rdico::NbDeCaracteresAEnleverOptionnel), 2u);
    EXPECT_FALSE(r2.options.Contient(rdico::NePasInclureNomsPropres));
}

TEST_F(ListesAnagrammesJokers, OnlyTheTypedWordGivesTrueAndNothing)
{
    fr->Ajoute(u"~rage", NouvelleForme(u"rage", 1));
    // The return value does not mean that something was found: it is true here with no result,
    // while a text without letters gives false.
    EXPECT_TRUE(interface.DonneListeAnagrammes(UniChaine(u"rage"), 0, false, &liste, nbResultats, nbFormes, 2, &resume));
    EXPECT_EQ(nbResultats, 0);
    EXPECT_EQ(nbFormes, 0);
    EXPECT_TRUE(liste.empty());
    EXPECT_TRUE(resume.EstVide());
}

TEST_F(ListesAnagrammesJokers, RepeatsSummaryAndTypedWordMark)
{
    auto gare = NouvelleForme(u"gare", 1);
    fr->Ajoute(u"~rage", gare);
    fr->Ajoute(u"~rage", gare);                          // the same form twice in one dictionary
    fr->Ajoute(u"~rage", NouvelleForme(u"rage", 2));     // the typed word itself
    fr->Ajoute(u"~rage", NouvelleForme(u"gare", 3));     // another form with the same text
    fr->Ajoute(u"~rage", NouvelleForme(u"--", 4));       // no letter: left out
    perso->Ajoute(u"~rage", NouvelleForme(u"gare", 1, u"P1")); // same number, other dictionary
    EXPECT_TRUE(interface.DonneListeAnagrammes(UniChaine(u"rage"), 0, false, &liste, nbResultats, nbFormes, 2, &resume));
    // Of the six forms filed, the repeated one and "--" are dropped. The other four stay in
    // dictionary order, since a shared text alone does not make two forms duplicates.
    EXPECT_EQ(Textes(liste), (std::vector<std::u16string>{u"gare", u"rage", u"gare", u"gare"}));
    EXPECT_EQ(nbResultats, 4);
    EXPECT_EQ(nbFormes, 4);
    // The summary, unlike the list, gives each text once: three "gare" become a single entry.
    EXPECT_EQ(resume.Texte(), u"gare, rage.");
    std::vector<uint32_t> masques;
    for (auto *m : liste)
        masques.push_back(m->MasqueFormat());
    // Only the second word, identical to the typed one, carries the mark.
    EXPECT_EQ(masques, (std::vector<uint32_t>{0, kMasqueHomographeTete, 0, 0}));
}

TEST_F(ListesAnagrammesJokers, AtMostFiveHundredResultsAndASummaryOfTwoHundredCharacters)
{
    // The letters i % 26 and i / 26 make 600 distinct six-letter texts: i = 27 gives "motbxb", and
    // the last, i = 599, gives "motbxx". The second letter stops at "x", so it never leaves the
    // alphabet.
    for (unsigned i = 0; i < 600; ++i)
        fr->Ajoute(u"~lettres", NouvelleForme(u"mot" + std::u16string(1, char16_t(u'a' + i % 26)) + u"x" +
                                                  std::u16string(1, char16_t(u'a' + i / 26)),
                                              i + 1));
    EXPECT_TRUE(interface.DonneListeAnagrammes(UniChaine(u"lettres"), 0, false, &liste, nbResultats, nbFormes, 2,
                                               &resume));
    EXPECT_EQ(nbResultats, 500);
    // Forms are counted before the cap of 500 applies to the results.
    EXPECT_EQ(nbFormes, 600);
    EXPECT_EQ(liste.size(), 500u);
    EXPECT_GE(resume.Longueur(), 200);
    // An entry takes 8 characters, six letters and a two-character separator, so the summary may
    // pass 200 by less than one entry plus the ellipsis.
    EXPECT_LT(resume.Longueur(), 200 + 9);
    // A shortened summary ends with an ellipsis in place of the full stop that closes a complete
    // one.
    EXPECT_EQ(resume[resume.Longueur() - 1], u'\u2026');
}

TEST_F(ListesAnagrammesJokers, CollectionStopsBeforeTheNextDictionaryAtFiveThousand)
{
    for (unsigned i = 0; i < 5000; ++i)
        fr->Ajoute(u"~abc", NouvelleForme(u"f" + UniChaine::DepuisNombre(static_cast<int>(i), 10, 0, false, false).Texte(), i + 1));
    // Would be found if the second dictionary were queried; the test relies on the first one added
    // being searched first.
    perso->Ajoute(u"~abc", NouvelleForme(u"y", 1, u"P1"));
    interface.DonneListeAnagrammes(UniChaine(u"abc"), 0, false, nullptr, nbResultats, nbFormes, 2, nullptr);
    EXPECT_TRUE(perso->Requetes().empty());
    EXPECT_EQ(nbFormes, 5000);
}

TEST_F(ListesAnagrammesJokers, WildcardsEmptyOrOnlyStars)
{
    for (char16_t const *t : {u"", u"*", u"***"}) {
        // Nonzero again on each pass, so the zeros below prove that each refused pattern resets
        // both counters.
        nbResultats = nbFormes = 9;
        EXPECT_FALSE(interface.DonneListeJokers(UniChaine(t), 0, true, &liste, nbResultats, nbFormes));
        EXPECT_EQ(nbResultats, 0);
        EXPECT_EQ(nbFormes, 0);
    }
    nbResultats = nbFormes = 9;
    // The third argument is false here, so no search runs even though a list is passed; true only
    // says that the pattern is acceptable.
    EXPECT_TRUE(interface.DonneListeJokers(UniChaine(u"a*"), 0, false, &liste, nbResultats, nbFormes));
    EXPECT_EQ(nbResultats, 9) << "without a list the counters are untouched";
    EXPECT_TRUE(interface.DonneListeJokers(UniChaine(u"a*"), 0, true, nullptr, nbResultats, nbFormes));
    // Covers all the calls above: neither the refused patterns nor the two accepted ones reached
    // the dictionary.
    EXPECT_TRUE(fr->Requetes().empty());
}

TEST_F(ListesAnagrammesJokers, WildcardListSearchesBothLanguagesOnce)
{
    auto chat = NouvelleForme(u"chat", 1);
    fr->Ajoute(u"*ch?t", chat);
    fr->Ajoute(u"*ch?t", chat);
    perso->Ajoute(u"*ch?t", NouvelleForme(u"chut", 2, u"P1"));
    EXPECT_TRUE(interface.DonneListeJokers(UniChaine(u"ch?t"), 0x1 | 0x2 | 0x8, true, &liste, nbResultats, nbFormes));
    EXPECT_EQ(Textes(liste), (std::vector<std::u16string>{u"chat", u"chut"}));
    EXPECT_EQ(nbResultats, 2);
    // The repeated "chat" is left out of this counter too, not only out of the list.
    EXPECT_EQ(nbFormes, 2);
    auto const r = fr->Requetes().at(0);
    // 6 is the 2 sent by the anagram search with bit 4 added, so the wildcard search covers one
    // more language.
    EXPECT_EQ(r.options.ValeurPour(rdico::BitsLanguesActives), 6u);
    EXPECT_EQ(r.options.ValeurPour(rdico::MaxMotsATrouver), 5000u);
    EXPECT_EQ(r.options.ValeurPour(rdico::MalgrayAccent), 1u);
    EXPECT_EQ(r.options.ValeurPour(rdico::SlmtFormeCanonique), 1u);
    EXPECT_FALSE(r.options.Contient(rdico::NbDeCaracteresAAjouterOptionnel)) << "0x8 is not read";
    for (auto *m : liste)
        EXPECT_EQ(m->MasqueFormat(), 0u);
}

TEST(VedetteContientJokers, StarsAloneAndBracesAlone)
{
    // A star counts only beside other text, and braces only when they enclose something, whereas
    // "#" and "_" count within a word.
    struct Cas {
        char16_t const *texte;
        bool jokers;
    } const cas[] = {{u"*", false},    {u"****", false}, {u"a*", true},   {u"{ab}", true},
                     {u"{}", false},   {u"chat", false}, {u"c#t", true},  {u"l_a", true},
                     {u"", false},     {u"**a**", true}};
    for (Cas const &c : cas)
        EXPECT_EQ(InterfaceRovavo::VedetteContientJokers(UniChaine(c.texte)), c.jokers) << to_string(UniChaine(c.texte));
}

} // namespace

namespace {

TEST(PresentationAnagrammes, ClassesPositionsAndMarks)
{
    EXPECT_EQ(InterfaceRovavo::DonneTypeRechercheAnagrammes(UniChaine(u"gare"), UniChaine(u"rage")), 0);
    // The proposed word comes first and the typed one second: 1 when the proposal lacks a letter,
    // 2 when it has one too many, 0 when the letters match.
    EXPECT_EQ(InterfaceRovavo::DonneTypeRechercheAnagrammes(UniChaine(u"rag"), UniChaine(u"rage")), 1);
    EXPECT_EQ(InterfaceRovavo::DonneTypeRechercheAnagrammes(UniChaine(u"garer"), UniChaine(u"rage")), 2);
    EXPECT_EQ(InterfaceRovavo::DonneTypeRechercheAnagrammes(UniChaine(u"gar\u00e9"), UniChaine(u"rage")), 0)
        << "accents ignored";
    EXPECT_EQ(InterfaceRovavo::DonneTypeRechercheMotContient(UniChaine(u"abcab"), UniChaine(u"ab")),
              CritereRechercheAvancee::kCommencePar)
        << "begins and ends: begins wins";
    // The capital in "xAb" shows that the comparison ignores case.
    EXPECT_EQ(InterfaceRovavo::DonneTypeRechercheMotContient(UniChaine(u"xAb"), UniChaine(u"ab")),
              CritereRechercheAvancee::kTerminePar);
    EXPECT_EQ(InterfaceRovavo::DonneTypeRechercheMotContient(UniChaine(u"xaby"), UniChaine(u"ab")),
              CritereRechercheAvancee::kContient);
    // A value the call must overwrite: "garer" has one "r" more than "rage", so 1 is expected.
    uint64_t ajoutees = 99;
    UniChaine const marque =
        InterfaceRovavo::ColorieChainePropositionAnagramme(UniChaine(u"garer"), UniChaine(u"rage"), &ajoutees);
    EXPECT_EQ(ajoutees, 1u);
    EXPECT_TRUE(marque.Contient(UniChaine(u"<no-b>")));
}

} // namespace
