// The multi-word search through the index of definitions and locutions, on a
// fixture index and fixture articles: which entries two query words share, the
// texts of those entries, their highlights and the gates of the searches.

#include <gtest/gtest.h>

#include "libparlance/tests/articles/MultiMotsFixture.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"

namespace {

using G = XMLGenerateurMultiMotsImpl;
using Element = G::ElementMultiMots;
using multimots::Mot;
using multimots::Occurrence;
using multimots::Sens;
using Position = XMLGenerateurOuvrageImpl::PositionSurlignement;

// Kinds of places where the index can find a word. They are the second argument of an Occurrence,
// after the number of the headword and before the number of the entry, which counts from zero.
constexpr uint8_t kDef = 1, kLoc = 2, kSyn = 3, kAnt = 6, kHist = 7;
constexpr int kF = 1, kD = 2; // wording, definition text

class RechercheIndexMultiMots : public ::testing::Test {
protected:
    RechercheIndexMultiMots()
    {
        // "bank" (3): the article both words occur in.
        interface.motsParNumero.emplace(3, Mot(u"bank", 3, 0, 0));
        // Two definitions, of which the second alone holds "financial" and "institution". Entry 1
        // of an occurrence therefore means the useful one and entry 0 the river bank.
        multimots::Article bank;
        bank.definitions.push_back(Sens({{kD, u"sloping land beside a body of water"}}));
        bank.definitions.push_back(Sens({{kD, u"a financial institution that accepts deposits"}}));
        interface.articles[3] = bank;
    }

    std::unique_ptr<G> Convertis(std::list<Mot *> const &mots, char16_t const *requete,
                                 InterfaceRovavo_OptionRecherche option = {},
                                 InterfaceRovavo_ContexteProgressionRechercheMultiMots *progression = nullptr)
    {
        // A list of derived pointers does not convert to a list of base pointers, so it is
        // rebuilt. The pointers are copied, not the words, which stay the property of the caller.
        std::list<InterfaceRovavo_MotResultat *> liste(mots.begin(), mots.end());
        XMLConvertisseurMultiMots const convertisseur(contexte, &interface, progression);
        // The converter returns a plain pointer, and the page belongs to whoever called it;
        // wrapping it here frees it at the end of each test.
        return std::unique_ptr<G>(convertisseur.Conv(UniChaine(requete), liste, false, false, option, 1u << 2, {}));
    }
    // Looks for a result by the exact text of its main element and gives the first match or null.
    // The pointer leads into the page, so it is valid only while the page lives.
    static G::ResultatMultiMots const *Trouve(G &page, char16_t const *texte)
    {
        for (auto const &r : page.PreteResultats())
            if (r.PreteMonElement().PreteChaine() == UniChaine(texte))
                return &r;
        return nullptr;
    }
    // Takes the first element of the first list without checking that either exists. Call it on a
    // result already known to be non-null and to have a list that is not empty.
    static Element const &Premier(G::ResultatMultiMots const &r)
    {
        return *r.PreteListesResultats().front().PreteElements().begin();
    }

    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    // Built from the context, so it must stay declared after it: members are initialised in the
    // order of declaration.
    multimots::Interface interface{contexte};
    multimots::StPagesFactices pages;
    // After the text and the number come the start and the end of the word in the query, the end
    // excluded. In "financial institution" the first word covers 0 to 9, the space is at 9, and
    // the second covers 10 to 21.
    Mot financial{u"financial", 10, 0, 9};
    Mot institution{u"institution", 11, 10, 21};
};

TEST_F(RechercheIndexMultiMots, TwoWordsOfOneDefinitionGiveItsHeadwordWithBothHighlighted)
{
    // "financial" also has a hit in definition 0, which "institution" lacks. The two words meet in
    // definition 1 alone, so that is the text expected below.
    interface.analogies[10] = {Occurrence(3, kDef, 1, 1), Occurrence(3, kDef, 0, 9)};
    interface.analogies[11] = {Occurrence(3, kDef, 1, 2)};
    auto page = Convertis({&financial, &institution}, u"financial institution");
    ASSERT_TRUE(page);
    ASSERT_EQ(page->Cardinalitay(), 1) << "the index result replaces the fallback";
    auto const *r = Trouve(*page, u"bank");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->PreteMonElement().DonnePriorite(), 0);
    EXPECT_EQ(r->PreteMonElement().PreteIdMot(), IdMot(nbk::ChaineN(u"EN"), 3));
    EXPECT_TRUE(r->EstDansContenu());
    // The count is 2 although the result has one list with the definition in it, so it must not be
    // read as the number of lists.
    EXPECT_EQ(r->Cardinalitay(), 2);
    ASSERT_EQ(r->PreteListesResultats().size(), 1u);
    EXPECT_EQ(r->PreteListesResultats().front().DonneType(), G::ktlmDefinition);
    Element const &def = Premier(*r);
    EXPECT_EQ(def.DonneType(), 6);
    EXPECT_EQ(to_string(def.PreteChaine()), "a financial institution that accepts deposits");
    // The highlighted text is a separate string in which each word is wrapped on its own, even
    // when the words are neighbours; the plain text above carries no marks.
    EXPECT_EQ(to_string(def.PreteChaineAvecSurlignements()),
              "a <surlignay>financial</surlignay> <surlignay>institution</surlignay> that accepts deposits");
    EXPECT_EQ(interface.articlesLus, 1) << "one article read for one headword";
}

TEST_F(RechercheIndexMultiMots, TheSameWordsInALocutionOfTheHeadwordLoseTheContentFlag)
{
    // The same meeting in definition 1 as before, plus one in locution 0 of the same headword. The
    // extra meeting changes the priority from 0 to 3 and clears the content flag for the whole
    // result.
    interface.analogies[10] = {Occurrence(3, kDef, 1, 1), Occurrence(3, kLoc, 0, 1)};
    interface.analogies[11] = {Occurrence(3, kDef, 1, 2), Occurrence(3, kLoc, 0, 2)};
    auto page = Convertis({&financial, &institution}, u"financial institution");
    ASSERT_TRUE(page);
    auto const *r = Trouve(*page, u"bank");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->PreteMonElement().DonnePriorite(), 3);
    EXPECT_FALSE(r->EstDansContenu());
    // The definition, and the first definition of the article for the locution.
    auto const &elements = r->PreteListesResultats().front().PreteElements();
    // Both meetings end in the same list of the same headword, and the article is still read once
    // for the two of them.
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(interface.articlesLus, 1);
}

TEST_F(RechercheIndexMultiMots, HitsThatGiveNothing)
{
    // Each row gives one hit to each query word. The last field is the world heritage preference,
    // which is off in all the rows, so the shown case is tried after the loop.
    struct Cas {
        char const *nom;
        indexdefloc::AnalogieMot financiere;
        indexdefloc::AnalogieMot institutionnelle;
        bool patrimoine;
    };
    constexpr uint8_t kPatrimoine = indexdefloc::AnalogieMot::kPatrimoineMondial;
    Cas const cas[] = {
        {"the word's own article", Occurrence(10, kDef, 0, 1), Occurrence(10, kDef, 0, 2), false},
        {"different definitions", Occurrence(3, kDef, 0, 1), Occurrence(3, kDef, 1, 2), false},
        {"a definition beyond the article", Occurrence(3, kDef, 7, 1), Occurrence(3, kDef, 7, 2), false},
        {"hidden world heritage entries", Occurrence(3, kDef, 1, 1, eLangue::Anglais, kPatrimoine),
         Occurrence(3, kDef, 1, 2, eLangue::Anglais, kPatrimoine), false},
        {"an unknown headword", Occurrence(99, kDef, 0, 1), Occurrence(99, kDef, 0, 2), false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        contexte.prefs.MetsAffichePatrimoinesMondiaux(c.patrimoine);
        interface.motsParNumero.emplace(10, Mot(u"financial", 10, 0, 0));
        // Assigned, not added to, so that the hits of the previous row do not remain. The
        // interface is shared by all the rows.
        interface.analogies[10] = {c.financiere};
        interface.analogies[11] = {c.institutionnelle};
        auto page = Convertis({&financial, &institution}, u"financial institution");
        ASSERT_TRUE(page);
        EXPECT_FALSE(Trouve(*page, u"bank"));
        // A result for "financial" alone is allowed, since the page falls back on the words
        // themselves. What must not happen is that it counts both query words.
        EXPECT_FALSE(Trouve(*page, u"financial") && Trouve(*page, u"financial")->Cardinalitay() == 2);
    }
    // Shown when the preference shows them.
    contexte.prefs.MetsAffichePatrimoinesMondiaux(true);
    // The hits are those of the hidden row, flag included, and only the preference has changed.
    // This shows that the preference hid them, not the hits themselves.
    interface.analogies[10] = {Occurrence(3, kDef, 1, 1, eLangue::Anglais, kPatrimoine)};
    interface.analogies[11] = {Occurrence(3, kDef, 1, 2, eLangue::Anglais, kPatrimoine)};
    auto page = Convertis({&financial, &institution}, u"financial institution");
    ASSERT_TRUE(page);
    EXPECT_TRUE(Trouve(*page, u"bank"));
}

TEST_F(RechercheIndexMultiMots, ADefinitionInsideAFaultyLocutionGivesNothing)
{
    // Both words fall in definition 0 of "bank", which would be a meeting. The details set below
    // are what rules it out.
    interface.analogies[10] = {Occurrence(3, kDef, 0, 1)};
    interface.analogies[11] = {Occurrence(3, kDef, 0, 2)};
    indexdefloc::InfoLocutionAnalogie fautive;
    fautive.noPremier = 1;
    fautive.indicateur = indexdefloc::InfoLocutionAnalogie::kLocutionFautive;
    // The key is headword, kind and entry, the same three values as in the two hits; with another
    // entry number the details would not apply to them.
    interface.details[{3, kDef, 0}] = fautive;
    auto page = Convertis({&financial, &institution}, u"financial institution");
    ASSERT_TRUE(page);
    EXPECT_FALSE(Trouve(*page, u"bank"));
}

TEST_F(RechercheIndexMultiMots, TextsOfSensesWithWordingsAndDataLines)
{
    // Wordings are set in italics and separated by spaces. A no-break space and a colon lead to
    // the first text, and a bullet between no-break spaces to the next one. Without texts there is
    // no colon, and without wordings the text stands alone.
    struct Cas {
        char const *nom;
        multimots::DefinitionPourIndex sens;
        char16_t const *attendu;
    };
    Cas const cas[] = {
        {"one wording", Sens({{kF, u"financial institution"}, {kD, u"a company"}}),
         u"<i>financial institution</i>\u00a0: a company"},
        {"two wordings and a data line",
         Sens({{kF, u"financial institution"}, {kF, u"bank"}, {kD, u"a company"}, {kD, u"founded 1694"}}),
         u"<i>financial institution</i> <i>bank</i>\u00a0: a company\u00a0\u2022\u00a0founded 1694"},
        {"wordings only", Sens({{kF, u"financial institution"}, {kF, u"lender"}}),
         u"<i>financial institution</i> <i>lender</i>"},
        {"text only", Sens({{kD, u"a financial institution"}}), u"a financial institution"},
    };
    interface.analogies[10] = {Occurrence(3, kDef, 0, 1)};
    interface.analogies[11] = {Occurrence(3, kDef, 0, 2)};
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // The article is left with a single sense, so entry 0 of the hits set before the loop
        // stays right for each row.
        interface.articles[3].definitions = {c.sens};
        auto page = Convertis({&financial, &institution}, u"financial institution");
        ASSERT_TRUE(page);
        auto const *r = Trouve(*page, u"bank");
        ASSERT_TRUE(r);
        EXPECT_EQ(Premier(*r).PreteChaine(), UniChaine(c.attendu));
    }
}

TEST_F(RechercheIndexMultiMots, TwoWordsOfOneSynonymGroupGiveTheGroup)
{
    // The positions follow the query "argent fric": 0 to 6 and 7 to 11. The words are French, so
    // this test calls the converter itself instead of going through Convertis.
    Mot argent(u"argent", 20, 0, 6, eLangue::Francais), fric(u"fric", 21, 7, 11, eLangue::Francais);
    interface.motsParNumero.emplace(22, Mot(u"monnaie", 22, 0, 0, eLangue::Francais));
    // Headword 22 has two synonym groups, and both hits name group 1, the one with "argent",
    // "fric" and "sou". Group 0 must not appear.
    interface.groupesSynonymes[22] = {{u"pièce", u"jeton"}, {u"argent", u"fric", u"sou"}};
    interface.groupesAntonymes[22] = {{u"troc"}};
    // The hit in the antonyms belongs to "argent" alone; as "fric" has none there, it adds
    // nothing.
    interface.analogies[20] = {Occurrence(22, kSyn, 1, 0, eLangue::Francais), Occurrence(22, kAnt, 0, 0)};
    interface.analogies[21] = {Occurrence(22, kSyn, 1, 1, eLangue::Francais)};
    std::list<InterfaceRovavo_MotResultat *> liste{&argent, &fric};
    XMLConvertisseurMultiMots const convertisseur(contexte, &interface, nullptr);
    std::unique_ptr<G> page(convertisseur.Conv(UniChaine(u"argent fric"), liste, false, false, {}, 1u << 1, {}));
    ASSERT_TRUE(page);
    // For synonyms the roles are turned round: the result is named after the members of the group,
    // joined by commas, and the headword "monnaie" becomes the element beneath it, with a
    // redirection to the synonyms.
    auto const *r = Trouve(*page, u"argent, fric, sou");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->PreteMonElement().DonneType(), G::ktemSynonyme);
    EXPECT_EQ(r->PreteMonElement().DonneSousType(), G::kstemSynonyme);
    EXPECT_EQ(r->PreteMonElement().DonnePriorite(), 3);
    EXPECT_FALSE(r->EstDansContenu());
    auto const &liste2 = r->PreteListesResultats().front();
    EXPECT_EQ(liste2.DonneType(), G::ktlmSynonyme);
    EXPECT_EQ(liste2.DonneSousType(), G::kstlmSynonyme);
    EXPECT_EQ(to_string(Premier(*r).PreteChaine()), "monnaie");
    EXPECT_EQ(to_string(Premier(*r).PreteOuvrageRedirection()), "synonymes");
    // Two hits in one headword cost one reading of its synonyms.
    EXPECT_EQ(interface.synonymesLus, 1);
}

// An etymology entry whose one etymon has the form given and the sense "bench".
diacro::InfoEtymologieUtilisateur EntreeEtymologie(char16_t const *forme)
{
    // Built from the inside out: the form goes into the word, the word and the sense into the
    // parrain, and that into the entry. Each level is filled before it is handed to the next.
    diacro::Parrain::MotParrain mot;
    mot.forme = nbk::ChaineN(forme);
    diacro::Parrain parrain;
    parrain.typeCoordination = 1;
    parrain.mots.Ajoute(mot);
    diacro::Parrain::SensMarque sens;
    sens.sens = nbk::ChaineN(u"bench");
    parrain.sens.Ajoute(sens);
    diacro::InfoEtymologieUtilisateur entree;
    entree.parrains.Ajoute(parrain);
    return entree;
}

TEST_F(RechercheIndexMultiMots, TwoWordsOfOneHistoryEntryGiveItsFragment)
{
    // "bank" (3) has two etymology entries; "shore" (4) has an article and none.
    interface.articles[3].etymologies.Ajoute(EntreeEtymologie(u"banca"));
    // The order of adding gives the entry numbers: "banca" is 0 and "bancus" is 1.
    interface.articles[3].etymologies.Ajoute(EntreeEtymologie(u"bancus"));
    interface.motsParNumero.emplace(4, Mot(u"shore", 4, 0, 0));
    interface.articles[4].definitions.push_back(Sens({{kD, u"the land along a body of water"}}));
    struct Cas {
        char const *nom;
        uint32_t noMot;
        uint16_t entree;
        std::vector<char16_t const *> etymons; // the etymons the fragment shows; none: no result
    };
    // An entry number in range keeps that entry alone, so 1 gives "bancus". Number 5 is beyond the
    // two entries and keeps both instead of failing. Without entries there is nothing to show and
    // no result at all.
    Cas const cas[] = {
        {"the second entry", 3, 1, {u"bancus"}},
        {"an entry beyond the entries: all of them", 3, 5, {u"banca", u"bancus"}},
        {"a word without etymology entries", 4, 0, {}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        interface.analogies[10] = {Occurrence(c.noMot, kHist, c.entree, 1)};
        interface.analogies[11] = {Occurrence(c.noMot, kHist, c.entree, 2)};
        auto page = Convertis({&financial, &institution}, u"financial institution");
        ASSERT_TRUE(page);
        auto const *r = Trouve(*page, c.noMot == 3 ? u"bank" : u"shore");
        // An empty list of etymons stands for "no result". The row ends here, because the checks
        // below would follow a null pointer.
        if (c.etymons.empty()) {
            EXPECT_FALSE(r);
            continue;
        }
        ASSERT_TRUE(r);
        EXPECT_EQ(r->PreteMonElement().DonnePriorite(), 1);
        EXPECT_TRUE(r->EstDansContenu());
        ASSERT_EQ(r->PreteListesResultats().size(), 1u);
        EXPECT_EQ(r->PreteListesResultats().front().DonneType(), G::ktlmDefinition);
        Element const &fragment = Premier(*r);
        // A history fragment has element type 5, where a definition has 6, although both lie in a
        // list of the definition type.
        EXPECT_EQ(fragment.DonneType(), 5);
        EXPECT_EQ(fragment.PreteIdMot(), IdMot(nbk::ChaineN(u"EN"), 3));
        // The body of the kept entries, as the etymology article writes it.
        diacro::ListeInfoEtymologieUtilisateur gardees;
        for (char16_t const *etymon : c.etymons)
            gardees.Ajoute(EntreeEtymologie(etymon));
        // The expected body is written by the etymology generator from the entries that should
        // have been kept, so a change in its markup does not break this test.
        XMLGenerateurEtymologieImpl etymologie(contexte, nullptr, nullptr, gardees);
        UniChaine const corps = etymologie.DonneCorpsXML();
        EXPECT_EQ(fragment.PreteChaine(), UniChaine(u"<historique>") + corps + UniChaine(u"</historique>\n"));
        std::string const texte = to_string(fragment.PreteChaine());
        EXPECT_NE(texte.find("bancus"), std::string::npos);
        // Neither form is contained in the other, so a plain search tells them apart. "bancus" is
        // in both rows that reach this point, "banca" only in the one that keeps two entries.
        EXPECT_EQ(texte.find("banca") != std::string::npos, c.etymons.size() == 2);
        EXPECT_EQ(texte.find("<etymologie nb=\"2\">") != std::string::npos, c.etymons.size() == 2);
    }
}

TEST_F(RechercheIndexMultiMots, QueryWordsThatNameMarkupAreHighlightedOnlyInTheText)
{
    // "etymon" names an element of the history fragment, "i" the italics of a
    // wording, "amp" an entity; each is also a word of the text.
    interface.articles[3].etymologies.Ajoute(EntreeEtymologie(u"etymon"));
    // The text is already markup: "&amp;amp;" written in it is an ampersand, and the "amp" after
    // it is a word. Replacing "amp" blindly would break the entity.
    interface.articles[3].definitions = {Sens({{kF, u"credit"}, {kD, u"what i owe &amp; amp"}})};
    struct Cas {
        char const *nom;
        Mot premier, second;
        uint8_t type;
        char const *surligne; // the fragment's text with its highlights, or a part of it
    };
    // In the second row "i" is marked as a word of the text, but neither in the italic tags nor
    // inside "credit". In the third, "amp" is marked once, after the entity, which stays whole.
    Cas const cas[] = {
        {"an element's name", Mot(u"etymon", 10, 0, 6), Mot(u"bench", 11, 7, 12), kHist,
         "<surlignay>etymon</surlignay></mot_etymologie>\n<sens_etymologie><surlignay>bench</surlignay>"},
        {"the italics of a wording", Mot(u"i", 10, 0, 1), Mot(u"owe", 11, 2, 5), kDef,
         "<i>credit</i>\u00a0: what <surlignay>i</surlignay> <surlignay>owe</surlignay> &amp; amp"},
        {"an entity", Mot(u"owe", 10, 0, 3), Mot(u"amp", 11, 4, 7), kDef,
         "<i>credit</i>\u00a0: what i <surlignay>owe</surlignay> &amp; <surlignay>amp</surlignay>"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // The rows are constant and the search takes pointers to words it may change, so each pass
        // works on its own copies, which live until the end of the pass.
        Mot premier = c.premier, second = c.second;
        interface.analogies[10] = {Occurrence(3, c.type, 0, 1)};
        interface.analogies[11] = {Occurrence(3, c.type, 0, 2)};
        auto page = Convertis({&premier, &second}, u"query");
        ASSERT_TRUE(page);
        auto const *r = Trouve(*page, u"bank");
        ASSERT_TRUE(r);
        std::string const texte = to_string(Premier(*r).PreteChaineAvecSurlignements());
        EXPECT_NE(texte.find(c.surligne), std::string::npos) << texte;
        // Only those two places: none inside a tag.
        std::size_t marques = 0;
        // Finding the expected piece does not exclude further marks elsewhere, so the opening tags
        // are counted over the whole text. A mark inside a tag, an entity or a longer word would
        // bring the count above two.
        for (std::size_t i = texte.find("<surlignay>"); i != std::string::npos; i = texte.find("<surlignay>", i + 1))
            ++marques;
        EXPECT_EQ(marques, 2u) << texte;
    }
}

TEST_F(RechercheIndexMultiMots, AWordInADefinitionOfAnotherQueryWord)
{
    Mot bank(u"bank", 3, 0, 4), deposits(u"deposits", 12, 5, 13);
    // "bank" needs no hit of its own: it is the headword in whose definition "deposits" was found.
    // The result gets priority 1, between the 0 of two words in one definition and the 3 of a
    // locution.
    interface.analogies[12] = {Occurrence(3, kDef, 1, 6)};
    auto page = Convertis({&bank, &deposits}, u"bank deposits");
    ASSERT_TRUE(page);
    auto const *r = Trouve(*page, u"bank");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->PreteMonElement().DonnePriorite(), 1);
    EXPECT_TRUE(r->EstDansContenu());
    // Only "deposits" is marked, since the definition does not contain the headword itself.
    EXPECT_EQ(to_string(Premier(*r).PreteChaineAvecSurlignements()),
              "a financial institution that accepts <surlignay>deposits</surlignay>");
}

TEST_F(RechercheIndexMultiMots, LocutionHeadwordsHoldingBothWords)
{
    Mot take(u"take", 30, 0, 4), off(u"off", 31, 5, 8);
    interface.motsParNumero.emplace(32, Mot(u"take off", 32, 0, 0));
    multimots::Article decoller;
    decoller.definitions.push_back(Sens({{kD, u"depart from the ground"}}));
    interface.articles[32] = decoller;
    // The two lists share headword 32, which makes "take off" the result. Number 30 is "take"
    // itself and is in one list only.
    interface.locutions[30] = {32, 30};
    interface.locutions[31] = {32};
    auto page = Convertis({&take, &off}, u"take off");
    ASSERT_TRUE(page);
    auto const *r = Trouve(*page, u"take off");
    ASSERT_TRUE(r);
    // The query is the very text of the headword found, so the page also reports an exact result.
    EXPECT_TRUE(page->AResultatExact());
    EXPECT_EQ(r->PreteMonElement().DonnePriorite(), 3);
    EXPECT_EQ(to_string(Premier(*r).PreteChaine()), "depart from the ground");
    // The word of the pair with the fewest headwords goes first.
    EXPECT_EQ(Premier(*r).PreteIdMot(), off.DonneIdMot());
    // The index is asked before the locutions.
    ASSERT_GE(interface.appels.size(), 4u);
    EXPECT_EQ(interface.appels.front(), "analogies");
    EXPECT_EQ(interface.appels.back(), "locutions");
}

TEST_F(RechercheIndexMultiMots, GatesOfTheSearches)
{
    // These hits would give a result, as in the first test. An empty call log below therefore
    // means that the index was not asked, not that it had nothing to say.
    interface.analogies[10] = {Occurrence(3, kDef, 1, 1)};
    interface.analogies[11] = {Occurrence(3, kDef, 1, 2)};
    InterfaceRovavo_OptionRecherche eclair;
    eclair.RechercheEclair = true;
    // It starts at 22, after the space that follows "institution", and so makes a third position
    // in the query.
    Mot de(u"de", 40, 22, 24);
    auto page = Convertis({&financial, &institution, &de}, u"financial institution de", eclair);
    ASSERT_TRUE(page);
    EXPECT_TRUE(interface.appels.empty()) << "a lightning search of three positions searches nothing";

    // Seven positions of words that count: too many to cross-match.
    std::vector<Mot> sept;
    std::list<Mot *> mots;
    // The words start at 0, 4, 8 and so on up to 24, each three characters long, which makes seven
    // distinct positions.
    for (int i = 0; i < 7; ++i)
        sept.emplace_back(u"mot", 50 + i, static_cast<int16_t>(i * 4), static_cast<int16_t>(i * 4 + 3));
    // The pointers are taken once the vector is complete. Taken while it was still growing, they
    // could be left dangling when it moves its elements.
    for (Mot &m : sept)
        mots.push_back(&m);
    Convertis(mots, u"mot mot mot mot mot mot mot");
    // The log is never cleared in this test, so this also relies on the lightning search having
    // left it empty.
    EXPECT_TRUE(interface.appels.empty());
    // Six positions, the seventh word being another analysis of the first: searched.
    sept.back().MetsDebut(0);
    // The last word now covers 0 to 3, like the first, and six positions remain for seven words.
    // The list holds pointers to the same objects and sees the change without being refilled.
    sept.back().MetsFin(3);
    Convertis(mots, u"mot mot mot mot mot mot");
    EXPECT_FALSE(interface.appels.empty());
}

TEST_F(RechercheIndexMultiMots, AtMostSevenPositionsTakePart)
{
    std::vector<Mot> mots;
    // Eight positions, with the numbers 50 to 57, one more than may take part.
    for (int i = 0; i < 8; ++i)
        mots.emplace_back(u"mot", 50 + i, static_cast<int16_t>(i * 4), static_cast<int16_t>(i * 4 + 3));
    // A second analysis of the first position.
    mots.emplace_back(u"Mot", 70, 0, 3);
    std::list<InterfaceRovavo_MotResultat *> liste;
    for (Mot &m : mots)
        liste.push_back(&m);
    XMLConvertisseurMultiMots convertisseur(contexte, &interface, nullptr);
    auto const paires = convertisseur.ChoisisMots(liste);
    std::vector<int32_t> nos;
    for (auto const &[mot, element] : paires)
        nos.push_back(mot->NoMot());
    // Positions are limited, not words. Number 57 is dropped as the eighth position, while 70,
    // which comes after it in the list, is kept because it shares position 0 with number 50. Eight
    // words are chosen for seven positions.
    EXPECT_EQ(nos, (std::vector<int32_t>{50, 51, 52, 53, 54, 55, 56, 70}));
}

// A stop request under the control of the test. The flag is public so that it can be raised before
// a search starts and lowered again for the next one.
class ArretDemande : public InterfaceRovavo_ContexteProgressionRechercheMultiMots {
public:
    void Interromps() override { arret = true; }
    bool EstInterrompue() const override { return arret; }
    bool arret = false;
};

TEST_F(RechercheIndexMultiMots, AStoppedSearchKeepsWhatItFoundAndSaysSo)
{
    interface.analogies[10] = {Occurrence(3, kDef, 1, 1)};
    interface.analogies[11] = {Occurrence(3, kDef, 1, 2)};
    ArretDemande arret;
    // Raised before the search begins, so the very first check already finds it.
    arret.arret = true;
    interface.resumes[10] = UniChaine(u"Of money.");
    auto page = Convertis({&financial, &institution}, u"financial institution", {}, &arret);
    ASSERT_TRUE(page);
    // A stopped search still returns a page, not null. Callers have to ask the page whether it is
    // complete.
    EXPECT_TRUE(page->EstInterrompue());
    EXPECT_FALSE(Trouve(*page, u"bank"));
    EXPECT_EQ(interface.motsAnalogie, 0) << "no entry processed after the stop";

    // The same words and the same hits, with the flag lowered. "bank" now appears, so the stop
    // alone explains its absence above.
    arret.arret = false;
    auto entiere = Convertis({&financial, &institution}, u"financial institution", {}, &arret);
    ASSERT_TRUE(entiere);
    EXPECT_FALSE(entiere->EstInterrompue());
    EXPECT_TRUE(Trouve(*entiere, u"bank"));
}

} // namespace
