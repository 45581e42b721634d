// The multi-word converter: the options it hands to the page, its gates, the
// fallback to the words themselves, the accumulation of results and their
// hand-over.

#include <gtest/gtest.h>

#include "libparlance/tests/articles/MultiMotsFixture.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"

namespace {

using G = XMLGenerateurMultiMotsImpl;
using Element = G::ElementMultiMots;
using multimots::Mot;
using multimots::Page;
using Options = XMLConvertisseurMultiMots::OptionsAffichage;

// GoogleTest builds a new fixture for each test, so no preference, summary or request count
// carries over from one test to the next. The members are built in the order declared, and the
// context comes first because the interface takes it.
class ConvertisseurMultiMots : public ::testing::Test {
protected:
    // Runs one whole conversion and hands the page to the test, which owns it from then on. The
    // default mask holds bit 2, the one these tests pair with English words; French cases pass 1u
    // << 1. The last two flags let faulty words in and merge the inflections of a word.
    std::unique_ptr<Page> Convertis(std::list<Mot *> const &mots, UniChaine const &requete,
                                    InterfaceRovavo_OptionRecherche option = {}, Options const &options = {},
                                    unsigned masque = 1u << 2, bool avecErreurs = false, bool fusion = false)
    {
        // A list of Mot pointers does not convert to a list of base pointers, so the pointers are
        // copied over one by one. The words themselves still belong to the test.
        std::list<InterfaceRovavo_MotResultat *> liste(mots.begin(), mots.end());
        // Each call makes its own converter, so two conversions in the same test share no
        // accumulated results, only the interface and the context.
        XMLConvertisseurMultiMots const convertisseur(contexte, &interface, nullptr, fusion);
        G *page = convertisseur.Conv(requete, liste, avecErreurs, false, option, masque, options);
        // A dynamic_cast of a null pointer gives null, so a conversion that makes no page reaches
        // the test as an empty unique_ptr.
        return std::unique_ptr<Page>(dynamic_cast<Page *>(page));
    }
    // Gives the key text of each result in page order, so that one comparison checks both which
    // words were kept and how they are sorted. The cast removes const only to reach the accessor;
    // the loop just reads.
    static std::vector<std::string> Textes(G const &page)
    {
        std::vector<std::string> r;
        for (auto const &res : const_cast<G &>(page).PreteResultats())
            r.push_back(to_string(res.PreteMonElement().PreteChaine()));
        return r;
    }

    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    multimots::Interface interface{contexte};
    multimots::StPagesFactices pages;
};

TEST_F(ConvertisseurMultiMots, WithoutAPageMakerThereIsNoPage)
{
    // The maker is set on the class and not on one converter, so it has to be cleared before
    // Convertis builds its own. This runs after the fixture's members are built, so nothing they
    // set up can come after it.
    XMLConvertisseurMultiMots::MetsFabriquePage({});
    // Two separate stretches, 0 to 4 and 5 to 10, take the query past the one-position case, which
    // would give an empty page and not a null one.
    Mot a(u"bank", 3, 0, 4), b(u"river", 9, 5, 10);
    EXPECT_EQ(Convertis({&a, &b}, UniChaine(u"bank river")), nullptr);
}

// Each row sends a sort and an order through a full conversion and reads back what the page
// received. The other options are the same in every row, so they also show that copying does not
// depend on the sort.
TEST_F(ConvertisseurMultiMots, SortAndOrderOptionsAndTheCopiedOnes)
{
    // A null sort or order means that the option is not inserted at all, which is a different case
    // from an option present with an unknown value.
    struct Cas {
        char16_t const *tri;
        char16_t const *ordre;
        char const *triAttendu;
        char const *ordreAttendu;
    };
    // Without a valid order the sort decides: relevance goes down, the category sort goes up. So
    // "par catégorie" with "vers le haut" still gives "croissant". Sort names are compared with
    // case, so "Alphabétique" is unknown and falls back to relevance together with its descending
    // order.
    Cas const cas[] = {
        {nullptr, nullptr, "par pertinence", "decroissant"},
        {u"par catégorie", nullptr, "par catégorie", "croissant"},
        {u"alphabétique", u"decroissant", "alphabétique", "decroissant"},
        {u"Alphabétique", nullptr, "par pertinence", "decroissant"},
        {u"par pertinence", u"croissant", "par pertinence", "croissant"},
        {u"par catégorie", u"vers le haut", "par catégorie", "croissant"},
    };
    interface.resumes[3] = UniChaine(u"A financial institution.");
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.triAttendu);
        Options options;
        if (c.tri)
            options.InsereOuRemplace(UniChaine(u"kOptionAffichageRATriAppliquay"), UniChaine(c.tri));
        if (c.ordre)
            options.InsereOuRemplace(UniChaine(u"kOptionAffichageRAOrdreTri"), UniChaine(c.ordre));
        options.InsereOuRemplace(UniChaine(u"MotsTrouves"), UniChaine(u"DansLeContenu"));
        // The key is a known one but its value is empty, which separates this case from the
        // unknown key inserted two lines further on.
        options.InsereOuRemplace(UniChaine(u"AfficherTrad"), UniChaine());
        options.InsereOuRemplace(UniChaine(u"kOptionAffichageRAMasquerApercu"), UniChaine(u"1"));
        options.InsereOuRemplace(UniChaine(u"Inconnue"), UniChaine(u"x"));
        Mot a(u"bank", 3, 0, 4), b(u"river", 9, 5, 10);
        auto page = Convertis({&a, &b}, UniChaine(u"bank river"), {}, options);
        ASSERT_TRUE(page);
        auto const &o = page->PreteOptionsAffichage();
        EXPECT_EQ(to_string(o.ValeurPour(UniChaine(u"kOptionAffichageRATriAppliquay"))), c.triAttendu);
        EXPECT_EQ(to_string(o.ValeurPour(UniChaine(u"kOptionAffichageRAOrdreTri"))), c.ordreAttendu);
        EXPECT_EQ(to_string(o.ValeurPour(UniChaine(u"MotsTrouves"))), "DansLeContenu");
        EXPECT_FALSE(o.Contient(UniChaine(u"AfficherTrad"))) << "an empty option is not copied";
        EXPECT_FALSE(o.Contient(UniChaine(u"Inconnue")));
        EXPECT_TRUE(page->MasqueApercu());
        // The sort keys offered keep the same content and order in every row, whichever sort was
        // applied.
        EXPECT_EQ(page->PreteClesTri(),
                  (std::list<UniChaine>{UniChaine(u"par pertinence"), UniChaine(u"alphabétique"),
                                        UniChaine(u"par catégorie")}));
    }
}

// The gate counts distinct stretches of the query, not word results. Below two positions the page
// is still made, but it holds only the unknown-word state and a language.
TEST_F(ConvertisseurMultiMots, OneWordPositionGivesAnEmptyPageInTheQueryLanguage)
{
    interface.resumes[3] = UniChaine(u"A financial institution.");
    Options options;
    options.InsereOuRemplace(UniChaine(u"kOptionAffichageRATriAppliquay"), UniChaine(u"alphabétique"));
    // Two analyses of one stretch are one position.
    Mot a(u"bank", 3, 0, 4), b(u"Bank", 4, 0, 4);
    // Both language bits are set so that the choice of language can be seen: bit 2, the higher
    // one, wins and gives English.
    auto page = Convertis({&a, &b}, UniChaine(u"bank"), {}, options, (1u << 1) | (1u << 2));
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->EstSlmtMotInconnu());
    EXPECT_EQ(page->PreteMotHomographe().DonneLangue(), eLangue::Anglais) << "the last language of the mask";
    EXPECT_TRUE(page->PreteOptionsAffichage().EstVide()) << "the options are dropped with the page";
    EXPECT_TRUE(page->PreteClesTri().empty());
    // Word 3 does have a summary ready, so a count of zero shows that the conversion stopped
    // before the fallback asked for anything.
    EXPECT_EQ(interface.resumesDemandes, 0);

    // With no words at all there are zero positions, and the same gate answers with a page rather
    // than null.
    auto sansMot = Convertis({}, UniChaine(u""));
    ASSERT_TRUE(sansMot);
    EXPECT_TRUE(sansMot->EstSlmtMotInconnu());
}

// Each of the five words meets a different condition of the fallback, and all stand at separate
// positions so that none is dropped for overlapping another.
TEST_F(ConvertisseurMultiMots, FallbackGivesEachWordThatCountsWithItsSummary)
{
    interface.resumes[3] = UniChaine(u"Établissement financier");
    interface.resumes[9] = UniChaine(u"Cours d’eau.");
    Mot banque(u"banque", 3, 0, 6, eLangue::Francais);
    Mot riviere(u"rivière", 9, 7, 14, eLangue::Francais, kMasqueToujoursValide);
    Mot de(u"de", 12, 15, 17, eLangue::Francais);
    Mot fautif(u"bamque", 14, 18, 24, eLangue::Francais, XMLConvertisseurMultiMots::kMasqueFautif);
    // The number 0 is what makes this word one that is in no dictionary; its mask is left at the
    // default.
    Mot horsDico(u"zorglub", 0, 25, 32, eLangue::Francais);
    auto page = Convertis({&banque, &riviere, &de, &fautif, &horsDico}, UniChaine(u"banque rivière de bamque zorglub"),
                          {}, {}, 1u << 1);
    ASSERT_TRUE(page);
    // "rivière" counts for nothing; "bamque" is faulty in a query without errors;
    // "zorglub" is no dictionary word; "de" has no summary but stays, empty.
    auto &r = page->PreteResultats();
    // Both the selection and the order are checked here, and the front and back of the list read
    // below depend on this assertion holding.
    ASSERT_EQ(Textes(*page), (std::vector<std::string>{"banque", "de"}));
    G::ResultatMultiMots const &avecResume = r.front();
    ASSERT_EQ(avecResume.PreteListesResultats().size(), 1u);
    G::ListeMultiMots const &liste = avecResume.PreteListesResultats().front();
    EXPECT_EQ(liste.DonneType(), G::ktlmDefinition);
    ASSERT_EQ(liste.Cardinalitay(), 1);
    Element const &resume = *liste.PreteElements().begin();
    EXPECT_EQ(resume.DonneType(), 6);
    EXPECT_EQ(to_string(resume.PreteChaine()), "Établissement financier…") << "a French summary ends with an ellipsis";
    // The identity joins the dictionary code and the word number, so the summary can be traced
    // back to the word it came from.
    EXPECT_EQ(resume.PreteIdMot(), IdMot(nbk::ChaineN(u"FR"), 3));
    EXPECT_EQ(to_string(resume.PreteFragment()), "frag:banque");
    EXPECT_FALSE(avecResume.EstDansContenu());
    EXPECT_EQ(avecResume.Cardinalitay(), 1);
    EXPECT_EQ(avecResume.PreteMonElement().DonnePosChaine(), 0);
    G::ResultatMultiMots const &sansResume = r.back();
    EXPECT_TRUE(sansResume.PreteListesResultats().empty());
    // The count of a result is that of its elements, so a word without a summary counts for 0
    // although it still has its place on the page.
    EXPECT_EQ(sansResume.Cardinalitay(), 0);
    // The set collapses repeated requests, so a single value means that every summary was asked
    // for with type 13.
    EXPECT_EQ(interface.typesResume, (std::set<unsigned>{13}));
}

TEST_F(ConvertisseurMultiMots, FallbackWithErrorsKeepsFaultyWordsAndMarksThem)
{
    // Two bits are joined in one mask: the faulty one, which would exclude the word from a query
    // without errors, and 0x100, which the element reports as exact. Both must survive the
    // conversion, as checked below.
    Mot fautif(u"bamk", 3, 0, 4, eLangue::Anglais, XMLConvertisseurMultiMots::kMasqueFautif | 0x100);
    Mot river(u"river", 9, 5, 10);
    interface.resumes[3] = UniChaine(u"Land beside a river");
    // The true argument is avecErreurs. With it false, a word with the faulty bit is left out, as
    // "bamque" is in the test before.
    auto page = Convertis({&fautif, &river}, UniChaine(u"bamk river"), {}, {}, 1u << 2, true);
    ASSERT_TRUE(page);
    ASSERT_EQ(Textes(*page), (std::vector<std::string>{"bamk", "river"})) << "the exact word first";
    Element const &cle = page->PreteResultats().front().PreteMonElement();
    EXPECT_TRUE(cle.EstFautif());
    EXPECT_TRUE(cle.EstExact());
    EXPECT_TRUE(page->ADesErreurs());
    // An English summary is left as it is.
    EXPECT_EQ(to_string(page->PreteResultats().front().PreteListesResultats().front().PreteElements().begin()->PreteChaine()),
              "Land beside a river");
}

TEST_F(ConvertisseurMultiMots, CensoredWordUnderFilteringShowsTheAccessText)
{
    // The filtering level has to be in place before the conversion, because the page is built with
    // the access text already in it.
    ON_CALL(contexte.prefs, DonneNiveauFiltrage()).WillByDefault(::testing::Return(typNiveauFiltrage(1)));
    Mot gros(u"gros mot", 3, 0, 4, eLangue::Francais);
    gros.censurable = true;
    Mot autre(u"autre", 9, 5, 10, eLangue::Francais);
    // This summary would normally appear with an ellipsis, so finding the access text instead
    // shows that the summary was replaced and not merely extended.
    interface.resumes[3] = UniChaine(u"Un mot grossier");
    auto page = Convertis({&gros, &autre}, UniChaine(u"gros autre"), {}, {}, 1u << 1);
    ASSERT_TRUE(page);
    auto const &r = page->PreteResultats();
    // The result is looked up by its text because the test makes no assumption about where sorting
    // puts it. The assertion on the end iterator must come before the first dereference.
    auto it = std::find_if(r.begin(), r.end(),
                           [](auto const &x) { return x.PreteMonElement().PreteChaine() == UniChaine(u"gros mot"); });
    ASSERT_NE(it, r.end());
    EXPECT_TRUE(it->PreteMonElement().EstCensuray());
    // The expected text is asked from the same service and not written out, so the test does not
    // depend on its wording.
    UniChaine const acces = InterfaceRovavo::DonneChaineAccesControle(contexte, eLangue::Francais);
    ASSERT_FALSE(it->PreteListesResultats().empty());
    EXPECT_EQ(it->PreteListesResultats().front().PreteElements().begin()->PreteChaine(), acces)
        << "no ellipsis is added to the access text";
}

TEST_F(ConvertisseurMultiMots, LightningSearchOfThreePositionsRunsOnlyTheFallback)
{
    interface.resumes[3] = UniChaine(u"A financial institution.");
    Mot a(u"bank", 3, 0, 4), b(u"of", 5, 5, 7), c(u"river", 9, 8, 13);
    InterfaceRovavo_OptionRecherche eclair;
    eclair.RechercheEclair = true;
    auto page = Convertis({&a, &b, &c}, UniChaine(u"bank of river"), eclair);
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->EstRechercheEclair());
    // "of" has no summary here and still counts, so the three words give three results.
    EXPECT_EQ(page->Cardinalitay(), 3);

    // Two positions: the search is not flagged as a lightning one.
    auto deux = Convertis({&a, &c}, UniChaine(u"bank river"), eclair);
    ASSERT_TRUE(deux);
    EXPECT_FALSE(deux->EstRechercheEclair());
}

TEST_F(ConvertisseurMultiMots, InflectionsOfOneWordMergeOnlyWhenAsked)
{
    // "banks" and "bank" share the number 3 but stand at separate positions, 0 to 5 and 6 to 10,
    // so only merging by word can bring them together.
    Mot a(u"banks", 3, 0, 5), b(u"bank", 3, 6, 10), c(u"river", 9, 11, 16);
    interface.resumes[3] = UniChaine(u"A financial institution.");
    interface.resumes[9] = UniChaine(u"A stream.");
    auto separees = Convertis({&a, &b, &c}, UniChaine(u"banks bank river"));
    ASSERT_TRUE(separees);
    EXPECT_EQ(separees->Cardinalitay(), 3);

    // The last argument turns merging on. The three results become two: one for word 3 and one for
    // word 9.
    auto fusionnees = Convertis({&a, &b, &c}, UniChaine(u"banks bank river"), {}, {}, 1u << 2, false, true);
    ASSERT_TRUE(fusionnees);
    ASSERT_EQ(fusionnees->Cardinalitay(), 2);
    auto const &r = fusionnees->PreteResultats();
    // The search goes by word number, since the test does not say which of the two spellings
    // becomes the key of the merged result.
    auto it = std::find_if(r.begin(), r.end(), [](auto const &x) { return x.PreteMonElement().PreteIdMot().no == 3; });
    ASSERT_NE(it, r.end());
    auto const &autres = it->PreteMonElement().PreteAutresChaines();
    // The spelling that did not become the key is kept on the element, so merging loses no form
    // the user typed.
    ASSERT_EQ(autres.Taille(), 1u);
}

// ---- Accumulation ----

class AccumulationMultiMots : public ::testing::Test {
protected:
    // Builds a key for the result table. The priority is stored in the key but plays no part in
    // comparing keys: an entry stored with priority 3 is found with the default of 2.
    Element Cle(char16_t const *texte, int type = 3, int priorite = 2)
    {
        Element e(eLangue::Anglais, G::eTypeElementMultiMots(type), UniChaine(texte));
        e.MetsPriorite(priorite);
        return e;
    }
    // Builds an element with one highlight of length 4 at the given start. Calls with the same
    // text and different starts give elements that should merge and add up their highlights.
    Element Sous(char16_t const *texte, int debut = 0)
    {
        Element e(eLangue::Anglais, G::eTypeElementMultiMots(6), UniChaine(texte));
        e.MetsSurlignements({XMLGenerateurOuvrageImpl::PositionSurlignement{debut, 4, {}}});
        return e;
    }
    // Reads the accumulated result directly from the converter. The call to at throws if the key
    // is absent, so a missing entry fails the test at once.
    G::ResultatMultiMots const &Resultat(char16_t const *texte)
    {
        return convertisseur.PreteResultats().at(Cle(texte)).resultat;
    }

    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    multimots::Interface interface{contexte};
    // One converter serves all the calls of a test, because its table of results is the state
    // under test.
    XMLConvertisseurMultiMots convertisseur{contexte, &interface, nullptr};
    // "bank" and "banks" both start at 0 and overlap, while "river" at 5 to 10 is clear of them.
    // The accumulation of words turns on this.
    Mot bank{u"bank", 3, 0, 4}, river{u"river", 9, 5, 10}, banks{u"banks", 3, 0, 5};
};

// Three additions go under one key with the content flag true, false, true. A single false is
// enough: the last true does not bring the flag back.
TEST_F(AccumulationMultiMots, WordsOfOneStretchCountOnceAndTheContentFlagIsLostForGood)
{
    convertisseur.AjouteResultat(Cle(u"river bank"), G::ktlmDefinition, {}, Sous(u"land by a river", 0), {&bank},
                                 true);
    // Of the two words given, "banks" is refused because it overlaps the stored "bank", and
    // "river" is added. This brings the count to two, and the third call adds no new word.
    convertisseur.AjouteResultat(Cle(u"river bank"), G::ktlmDefinition, {}, Sous(u"land by a river", 10),
                                 {&banks, &river}, false);
    convertisseur.AjouteResultat(Cle(u"river bank"), G::ktlmDefinition, {}, Sous(u"land by a river", 5), {&river},
                                 true);
    auto const &entree = convertisseur.PreteResultats().at(Cle(u"river bank"));
    EXPECT_EQ(entree.mots.size(), 2u) << "\"banks\" overlaps \"bank\", the first one kept";
    EXPECT_EQ(*entree.mots.begin(), &bank);
    EXPECT_FALSE(entree.resultat.EstDansContenu());
    ASSERT_EQ(entree.resultat.PreteListesResultats().size(), 1u);
    auto const &liste = entree.resultat.PreteListesResultats().front();
    ASSERT_EQ(liste.Cardinalitay(), 1);
    // The starts 0, 10 and 5 differ, so merging the three equal texts into one element keeps three
    // highlights.
    EXPECT_EQ(liste.PreteElements().begin()->PreteSurlignements().size(), 3u) << "every highlight kept";
}

// Two rules meet in the second addition: its list type differs from the stored one, so the
// definitions go, and its priority of 3 beats 0, so the key is replaced while the words stay.
TEST_F(AccumulationMultiMots, ListOfAnotherKindReplacesTheListAndAHigherPriorityRenamesTheKey)
{
    convertisseur.AjouteResultat(Cle(u"take off", 3, 0), G::ktlmDefinition, {}, Sous(u"to leave the ground"), {&bank},
                                 true);
    convertisseur.AjouteResultat(Cle(u"take off", 3, 3), G::ktlmSynonyme, G::kstlmSynonyme, Sous(u"depart"), {&river},
                                 true);
    ASSERT_EQ(convertisseur.PreteResultats().size(), 1u);
    auto const &[cle, entree] = *convertisseur.PreteResultats().begin();
    EXPECT_EQ(cle.DonnePriorite(), 3);
    EXPECT_EQ(entree.mots.size(), 2u) << "the value stays with the new key";
    ASSERT_EQ(entree.resultat.PreteListesResultats().size(), 1u);
    EXPECT_EQ(entree.resultat.PreteListesResultats().front().DonneType(), G::ktlmSynonyme);
    EXPECT_EQ(entree.resultat.PreteListesResultats().front().Cardinalitay(), 1);

    // A lower priority keeps the key.
    convertisseur.AjouteResultat(Cle(u"take off", 3, 1), G::ktlmSynonyme, G::kstlmSynonyme, Sous(u"leave"), {&river},
                                 true);
    EXPECT_EQ(convertisseur.PreteResultats().begin()->first.DonnePriorite(), 3);
    // "depart" and "leave" are of the same list type and add up to 2. The definition is not
    // counted, having been replaced earlier.
    EXPECT_EQ(Resultat(u"take off").PreteListesResultats().front().Cardinalitay(), 2);
}

TEST_F(AccumulationMultiMots, ExactResultAndLocutionTranslationsReplaceCooccurrenceOnes)
{
    XMLConvertisseurMultiMots::TableResultats const &r = convertisseur.PreteResultats();
    Element combi(eLangue::Anglais, G::ktemTraduction, G::kstemTraductionCombi, UniChaine(u"take off"));
    // "take off" sorts before "take on", which makes the other element the first of the two in key
    // order and so the one to be dropped.
    Element autreCombi(eLangue::Anglais, G::ktemTraduction, G::kstemTraductionCombi, UniChaine(u"take on"));
    convertisseur.AjouteResultat(combi, G::ktlmTraduction, G::eSousTypeListeMultiMots(6), Sous(u"décoller"), {&bank},
                                 false);
    convertisseur.AjouteResultat(autreCombi, G::ktlmTraduction, G::eSousTypeListeMultiMots(6), Sous(u"engager"),
                                 {&bank}, false);
    EXPECT_FALSE(convertisseur.AResultatExact());
    // The text is the same as that of the first element but the subtype differs. The subtype is
    // part of the key, so the two are separate entries and can be counted apart.
    Element loc(eLangue::Anglais, G::ktemTraduction, G::kstemTraductionLoc, UniChaine(u"take off"));
    convertisseur.AjouteResultat(loc, G::ktlmTraduction, G::kstlmTraduction, Sous(u"enlever"), {&bank}, false);
    // The first co-occurrence translation group in key order goes.
    ASSERT_EQ(r.size(), 2u);
    // Only one co-occurrence entry goes for one locution added: three entries would have been
    // stored, and two remain.
    EXPECT_EQ(r.count(autreCombi), 1u);
    EXPECT_EQ(r.count(loc), 1u);
    EXPECT_EQ(r.count(combi), 0u);
}

TEST_F(AccumulationMultiMots, AKeyEqualToTheQuerySetsTheExactFlag)
{
    std::list<InterfaceRovavo_MotResultat *> mots = {&bank, &river};
    interface.resumes[3] = UniChaine(u"x");
    // Through a search: the fallback key "bank" equals the query "bank".
    convertisseur.AjouteResultat(Cle(u"bank river"), G::ktlmLocution, {}, Sous(u"x"), {&bank}, false);
    EXPECT_FALSE(convertisseur.AResultatExact());
    // A second converter starts without results, so the flag can only come from the search below.
    XMLConvertisseurMultiMots autre{contexte, &interface, nullptr};
    multimots::StPagesFactices pages;
    // The two words stand at two positions, so the search goes past the one-position gate and the
    // fallback adds "bank" as a key, equal to the query text.
    std::unique_ptr<G> page(autre.Recherche(UniChaine(u"bank"), mots, false, false, {}, 1u << 2, {}));
    ASSERT_TRUE(page);
    EXPECT_TRUE(autre.AResultatExact());
    EXPECT_TRUE(page->AResultatExact());
}

// Calls the making of an element directly, without a search, to check field by field what is taken
// from the word and what from the arguments.
TEST_F(AccumulationMultiMots, ElementOfAWord)
{
    // The mask 0x80 is what the element later reports as a rectified spelling; it does not make
    // the word faulty.
    Mot mot(u"banque", 3, 0, 6, eLangue::Francais, 0x80);
    mot.frequence = 40;
    mot.prefixe = true;
    Element const e = convertisseur.DonneElementMot(mot, UniChaine(u"synonymes"), UniChaine(u"banque"), {});
    EXPECT_EQ(e.DonneType(), G::ktemMot);
    EXPECT_EQ(e.DonneLangue(), eLangue::Francais);
    EXPECT_EQ(to_string(e.PreteChaine()), "banque");
    EXPECT_EQ(to_string(e.PreteCategStockee()), "nom");
    EXPECT_EQ(to_string(e.PreteCategCourteStockee()), "n.");
    EXPECT_EQ(e.PreteIdMot(), IdMot(nbk::ChaineN(u"FR"), 3));
    EXPECT_EQ(e.DonneFrequence(), 40);
    EXPECT_EQ(e.PreteTypeEtatRectification(), G::kterGraphieRectifiee);
    EXPECT_TRUE(e.EstPrefixe());
    EXPECT_FALSE(e.EstFautif());
    EXPECT_EQ(to_string(e.PreteOuvrageRedirection()), "synonymes");
    EXPECT_EQ(to_string(e.PreteSurlignesRedirection()), "banque");
    EXPECT_EQ(to_string(e.PreteFragment()), "frag:banque");

    // A locution entry inside a faulty locution shows as a construction to avoid.
    Mot locution(u"rencontrer un objectif", 30, 0, 10, eLangue::Francais);
    locution.typeMot = typeMotRes(3);
    indexdefloc::InfoLocutionAnalogie details;
    // The word's own mask has no faulty bit, so the fault and the replaced category both come from
    // this indicator.
    details.indicateur = XMLConvertisseurMultiMots::kLocutionFautive;
    Element const fautive = convertisseur.DonneElementMot(locution, UniChaine(), UniChaine(), details);
    EXPECT_TRUE(fautive.EstFautif());
    EXPECT_EQ(to_string(fautive.PreteCategStockee()), "construction à proscrire");
    EXPECT_EQ(to_string(fautive.PreteCategCourteStockee()), "const. à prosc.");
    EXPECT_EQ(fautive.DonneFrequence(), 0);
}

} // namespace
