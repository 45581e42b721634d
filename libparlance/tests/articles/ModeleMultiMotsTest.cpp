// The multi-word results as the page reads them: the names and labels of the
// kinds, the category an entry is grouped under, its highlighted text and its
// trace.

#include <sstream>

#include <gtest/gtest.h>

#include "libparlance/articles/PagesMultiMots.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"

namespace {

using G = XMLGenerateurMultiMotsImpl;
using Element = G::ElementMultiMots;
using Position = XMLGenerateurOuvrageImpl::PositionSurlignement;

// Builds an element through one of two constructors. With a subtype, the shorter one is used and
// categ and id are dropped, so a test must not expect them back from such an entry.
Element Entree(int type, char16_t const *texte, int sousType = 0, char16_t const *categ = u"",
               IdMot id = IdMot())
{
    // The category is passed twice, for the long and the short form, which is why the category
    // test below expects the same text from both.
    Element e(eLangue::Francais, G::eTypeElementMultiMots(type), UniChaine(texte), UniChaine(categ), UniChaine(categ),
              UniChaine(), UniChaine(), UniChaine(), std::move(id), 0, false, false, UniChaine(), UniChaine());
    if (sousType == 0)
        return e;
    Element avecSousType(eLangue::Francais, G::eTypeElementMultiMots(type), G::eSousTypeElementMultiMots(sousType),
                         UniChaine(texte));
    return avecSousType;
}

std::string Texte(UniChaine const &u)
{
    return to_string(u);
}

// ---- Names of the kinds ----

TEST(ModeleMultiMotsNoms, XmlNamesOfEveryKindAndNothingOutside)
{
    // One number is tried in four separate enumerations, so the columns of a row are unrelated: 2
    // is a synonym as an element, a hypernym as a subtype and a definition as a list. Numbers
    // outside an enumeration, negative or large, must give an empty name.
    struct Cas {
        int valeur;
        char const *element;
        char const *sousTypeElement;
        char const *liste;
        char const *sousTypeListe;
    };
    Cas const cas[] = {
        {-1, "", "", "", ""},
        {0, "", "", "", ""},
        {1, "mot", "synonyme", "mot", "synonyme"},
        {2, "synonyme", "hyperonyme", "definition", "hyperonyme"},
        {3, "locution", "hyponyme", "locution", "hyponyme"},
        {4, "locution_fautive", "antonyme", "synonyme", "antonyme"},
        {5, "definition", "traductionLoc", "analogie", "traduction"},
        {6, "definition", "traductionCombi", "combi", "traduction"},
        {7, "definition", "", "traduction", ""},
        {8, "definition_locution_fautive", "", "", ""},
        {9, "combi", "", "", ""},
        {10, "traduction", "", "", ""},
        {11, "", "", "", ""},
        {1000, "", "", "", ""},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.valeur);
        EXPECT_EQ(Texte(G::CstPourTypeElement(G::eTypeElementMultiMots(c.valeur))), c.element);
        EXPECT_EQ(Texte(G::CstPourSousTypeElement(G::eSousTypeElementMultiMots(c.valeur))), c.sousTypeElement);
        EXPECT_EQ(Texte(G::CstPourTypeListe(G::eTypeListeMultiMots(c.valeur))), c.liste);
        EXPECT_EQ(Texte(G::CstPourSousTypeListe(G::eSousTypeListeMultiMots(c.valeur))), c.sousTypeListe);
    }
    // A value not listed gives the shared null text itself.
    EXPECT_EQ(&G::CstPourTypeElement(G::eTypeElementMultiMots(11)), &kUniChaineNulle);
    // 7 is the first value past the subtypes, which end at 6. Comparing addresses works because
    // the names are returned by reference, and it would fail for a mere empty copy.
    EXPECT_EQ(&G::CstPourSousTypeListe(G::eSousTypeListeMultiMots(7)), &kUniChaineNulle);
}

// ---- Labels of the kinds ----

TEST(ModeleMultiMotsEtiquettes, ElementTypeLabelsWithTheirContexts)
{
    struct Cas {
        int type;
        std::string_view texte;
        std::string_view contexte;
    };
    // Spelled without the accent on resultats, unlike the context of type 10. Both spellings are
    // checked as they stand, and the context is part of what identifies a translatable text, so
    // evening them out would change the label.
    constexpr std::string_view kSansAccent = "Étiquette dans les resultats de la recherche multimot";
    Cas const cas[] = {
        {1, "définition", kSansAccent},   {2, "synonyme", kSansAccent}, {3, "locution", kSansAccent},
        {4, "construction fautive", kSansAccent}, {5, "autre", kSansAccent}, {7, "autre", kSansAccent},
        {8, "autre", kSansAccent},        {9, "cooccurrence", kSansAccent},
        {10, "traduction", "Étiquette dans les résultats de la recherche multimot"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.type);
        // English is asked for, yet the French source text is expected: the label carries its
        // text, context and domain and is not translated at this point.
        ChaineLocalisable const etiquette = G::EtiquettePourTypeElement(G::eTypeElementMultiMots(c.type), eLangue::Anglais);
        EXPECT_EQ(etiquette.Chaine(), c.texte);
        EXPECT_EQ(etiquette.Contexte(), c.contexte);
        EXPECT_EQ(etiquette.Domaine(), "Ling");
    }
    // Outside the table the label equals a default one, so its context and domain are compared as
    // well as its text.
    for (int hors : {0, 11, -3})
        EXPECT_EQ(G::EtiquettePourTypeElement(G::eTypeElementMultiMots(hors), eLangue::Francais), ChaineLocalisable());
}

TEST(ModeleMultiMotsEtiquettes, SubtypeAndListLabelsEmptyOutsideTheirTables)
{
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    // The position in the array is the enumeration's value. 5 and 6, the two kinds of translation,
    // share a label, and the empty texts at both ends stand for values outside the table.
    char const *const sousTypes[] = {"", "synonyme", "hyperonyme", "hyponyme", "antonyme", "traduction", "traduction", ""};
    char const *const listes[] = {"", "Mot", "Définitions", "Locutions", "Synonymes", "Analogies", "Cooccurrences",
                                  "Traductions", ""};
    for (int v = 0; v < 8; ++v) {
        SCOPED_TRACE(v);
        EXPECT_EQ(Texte(G::EtiquettePourSousTypeElement(contexte, G::eSousTypeElementMultiMots(v), eLangue::Francais)),
                  sousTypes[v]);
        // List subtypes share the labels of element subtypes. The other language is asked for
        // here, and with the fake context the text stays French.
        EXPECT_EQ(Texte(G::EtiquettePourSousTypeListe(contexte, G::eSousTypeListeMultiMots(v), eLangue::Anglais)),
                  sousTypes[v]);
    }
    for (int v = 0; v < 9; ++v) {
        SCOPED_TRACE(v);
        EXPECT_EQ(Texte(G::EtiquettePourTypeListe(contexte, G::eTypeListeMultiMots(v), eLangue::Francais)), listes[v]);
    }
    EXPECT_TRUE(G::EtiquettePourTypeListe(contexte, G::eTypeListeMultiMots(-1), eLangue::Francais).EstVide());
}

// ---- Categories ----

TEST(ModeleMultiMotsCategories, ShownCategoryAndTheLabelFiltersAndSortsGroupBy)
{
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    // Keeps apart two texts that are easy to confuse: categ is what the page shows, pourTri is
    // what filters and sorting group by. For a faulty construction even the wording differs,
    // construction à proscrire against construction fautive.
    struct Cas {
        char const *nom;
        Element element;
        char const *categ;
        char const *pourTri;
    };
    Cas const cas[] = {
        // A locution shows its kind, whatever it stores.
        {"locution", Entree(3, u"tomber dans les pommes", 0, u"n. f."), "locution", "locution"},
        {"faulty construction", Entree(4, u"rencontrer un objectif", 0, u"v."), "construction à proscrire",
         "construction fautive"},
        {"co-occurrence", Entree(9, u"fichier de configuration", 0, u"n. m."), "cooccurrence", "cooccurrence"},
        // A word shows what it stores and is grouped under its kind.
        {"word", Entree(1, u"pomme", 0, u"n. f."), "n. f.", "définition"},
        {"definition", Entree(6, u"Fruit du pommier", 0, u"n. f."), "n. f.", "autre"},
        // The subtype's label goes before the type's.
        {"hypernym", Entree(2, u"fruit", 2), "", "hyperonyme"},
        {"locution translation", Entree(10, u"apple of discord", 5), "", "traduction"},
        {"no kind", Entree(0, u"rien", 0, u"x"), "x", ""},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Texte(c.element.PreteCateg(contexte)), c.categ);
        // The short category follows the same rule as the long one. The kinds that show their own
        // name do so in both.
        EXPECT_EQ(Texte(c.element.PreteCategCourte(contexte)), c.categ);
        EXPECT_EQ(Texte(c.element.PreteCategEtiquettePourTri(contexte)), c.pourTri);
    }
}

// ---- Highlights ----

std::set<Position> Positions(std::initializer_list<std::pair<int, int>> stretches)
{
    // Turns pairs of start and length into highlights, leaving the third field empty. {4, 6}
    // covers the characters 4 to 9.
    std::set<Position> r;
    for (auto [debut, longueur] : stretches)
        r.insert(Position{debut, longueur, {}});
    return r;
}

TEST(ModeleMultiMotsSurlignements, StretchesInsideAnotherAreDroppedOverlapsKept)
{
    // A stretch goes when another covers it whole, a shared start or end included: {5, 3} ends at
    // 8 like {0, 8} and is dropped. {0, 5} and {3, 5} overlap on 3 and 4, but neither contains the
    // other, so both stay.
    struct Cas {
        char const *nom;
        std::set<Position> donnees;
        std::set<Position> gardees;
    };
    Cas const cas[] = {
        {"none", {}, {}},
        {"inside", Positions({{0, 10}, {2, 3}}), Positions({{0, 10}})},
        {"same start, shorter", Positions({{4, 2}, {4, 6}}), Positions({{4, 6}})},
        {"same end", Positions({{0, 8}, {5, 3}}), Positions({{0, 8}})},
        {"overlapping only", Positions({{0, 5}, {3, 5}}), Positions({{0, 5}, {3, 5}})},
        {"apart", Positions({{0, 2}, {5, 2}}), Positions({{0, 2}, {5, 2}})},
        {"nested twice", Positions({{0, 10}, {1, 5}, {2, 2}}), Positions({{0, 10}})},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // The text has 21 characters and the stretches above end at 10 at the latest, so none runs
        // past its end.
        Element e = Entree(3, u"une banque de rivière");
        e.MetsSurlignements(c.donnees);
        EXPECT_EQ(e.EnleverIntervalleFautifs(), c.gardees);
        // The filtering works on a copy. The element must still hold the nested stretches
        // afterwards.
        EXPECT_EQ(e.PreteSurlignements(), c.donnees) << "the element keeps its own highlights";
    }
}

TEST(ModeleMultiMotsSurlignements, TextEscapedWithItsHighlights)
{
    // Positions count characters of the text as given, before escaping: in R&D bank the word
    // starts at 4, although & later grows to &amp;. An entity already in the text is left alone
    // but counts in full, so the 8 characters of &eacute; put noir at 12.
    struct Cas {
        char const *nom;
        char16_t const *texte;
        std::set<Position> positions;
        char const *attendu;
    };
    Cas const cas[] = {
        {"no highlight", u"R&D bank", {}, "R&amp;D bank"},
        {"one word", u"R&D bank", Positions({{4, 4}}), "R&amp;D <surlignay>bank</surlignay>"},
        // The inner stretch would otherwise split the marks of the outer one.
        {"nested", u"river bank", Positions({{0, 10}, {6, 4}}), "<surlignay>river bank</surlignay>"},
        {"two words", u"financial institution", Positions({{0, 9}, {10, 11}}),
         "<surlignay>financial</surlignay> <surlignay>institution</surlignay>"},
        {"entity kept", u"caf&eacute; noir", Positions({{12, 4}}), "caf&eacute; <surlignay>noir</surlignay>"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Element e = Entree(3, c.texte);
        // The highlights go in unfiltered, nested ones included. Dropping the inner ones is left
        // to the rendering, and the river bank row depends on it.
        e.MetsSurlignements(c.positions);
        EXPECT_EQ(Texte(e.PreteChaineAvecSurlignements()), c.attendu);
    }
}

// ---- Merging in a list ----

TEST(ModeleMultiMotsListes, LocutionsFoundTwiceShowOnceWithEveryHighlight)
{
    // A list of locutions recognises a duplicate by its text. The second entry has another word
    // identifier and another frequency, and is still merged.
    G::ListeMultiMots liste(G::ktlmLocution);
    Element premiere = Entree(3, u"prendre la porte");
    premiere.MetsSurlignements(Positions({{0, 7}}));
    premiere.MetsFrequence(7);
    Element seconde = Entree(3, u"prendre la porte", 0, u"", IdMot(nbk::ChaineN(u"FR"), 12));
    // The stretch {0, 7} is prendre and {11, 5} is porte. The first is in both entries and must
    // come out once.
    seconde.MetsSurlignements(Positions({{0, 7}, {11, 5}}));
    seconde.MetsFrequence(99);
    liste.AjouteElement(premiere);
    liste.AjouteElement(seconde);
    // Stops the test here on a wrong count, since the next line dereferences the first element.
    ASSERT_EQ(liste.Cardinalitay(), 1);
    Element const &gardee = *liste.PreteElements().begin();
    EXPECT_EQ(gardee.PreteSurlignements(), Positions({{0, 7}, {11, 5}}));
    EXPECT_EQ(gardee.DonneFrequence(), 7) << "the first one's other fields stay";
    EXPECT_TRUE(gardee.PreteIdMot().EstVide());

    // Words of one text but of different entries stay apart, by word number.
    G::ListeMultiMots mots(G::ktlmMot);
    // The larger number goes in first, so finding 4 at the front below shows an order by number,
    // not by arrival.
    mots.AjouteElement(Entree(1, u"bank", 0, u"n.", IdMot(nbk::ChaineN(u"EN"), 30)));
    mots.AjouteElement(Entree(1, u"bank", 0, u"n.", IdMot(nbk::ChaineN(u"EN"), 4)));
    ASSERT_EQ(mots.Cardinalitay(), 2);
    EXPECT_EQ(mots.PreteElements().begin()->PreteIdMot().no, 4);
}

// ---- Trace ----

TEST(ModeleMultiMotsTrace, EveryElementInSetOrder)
{
    // An ordered set, so the trace follows the order of the elements and not that of their
    // insertion.
    std::set<Element> elements;
    std::ostringstream vide;
    // An empty set writes nothing at all, neither brackets nor separator.
    G::TraceEnsElement(vide, elements);
    EXPECT_EQ(vide.str(), "");

    // The word goes in before the locution but is traced after it.
    elements.insert(Entree(1, u"banque", 0, u"n. f.", IdMot(nbk::ChaineN(u"FR"), 8)));
    elements.insert(Entree(3, u"avoir la banque", 0, u""));
    std::ostringstream sortie;
    // Gives back the stream it was handed, so calls can be chained with <<.
    EXPECT_EQ(&G::TraceEnsElement(sortie, elements), &sortie);
    // The fields are the type's number, the text, the category and the word identifier. An empty
    // identifier prints as -0: no language, the dash, then number 0. A comma separates the
    // elements, with none after the last.
    EXPECT_EQ(sortie.str(), "Element(3,avoir la banque,-0),Element(1,banque,n. f.,FR-8)");
}

} // namespace
