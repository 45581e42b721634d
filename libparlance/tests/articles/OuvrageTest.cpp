/*
 * Checks the helpers shared by the article generators: escaping, usage marks, summary clean-up,
 * platform and variant names, and the values read from link parameters. Table-driven tests give
 * each case a row with its input and expected output, and the rows run through one loop. The link
 * tests start from the complete parameter set of ParametresBulle and remove or replace a key to
 * see which values depend on it. The last test builds a small concrete generator to check how the
 * interfaces share their base.
 */
#include "libparlance/articles/XMLGenerateurOuvrage.h"
#include "libparlance/articles/XMLGenerateurOuvrageImpl.h"
#include "libparlance/definitions/XMLGenerateurDefinitions.h"

#include <gtest/gtest.h>

#include <thread>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/constants/VocabulaireOuvrage.h"
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using O = XMLGenerateurOuvrage;
using Impl = XMLGenerateurOuvrageImpl;

// With all flags off, a lone chevron is escaped but "<b>x</b>" is kept as markup. An ampersand is
// kept only when it begins a reference the function accepts: in "&&amp;" the first becomes "&amp;"
// and the second stays, giving "&amp;&amp;" and not "&amp;&amp;amp;". A backslash before a chevron
// disappears and the chevron is escaped.
TEST(EchappeChaineBrute, StepsInOrder)
{
    // The three flags are passed in this order. In the rows, the first escapes the chevrons of
    // "<b>", the second the one in "a<b", and the third turns quotes into "&#34;". The row that
    // must stay unchanged uses characters whose codes share their low six bits with special ones:
    // '&' is 38 and 'f' is 102, '<' is 60 and '|' is 124, and the bell is 7 and 'G' is 71. A
    // lookup on those six bits alone would confuse them.
    struct Cas {
        char const *nom;
        char16_t const *texte;
        bool f1, f2, f3;
        char16_t const *attendu;
    } const kCas[] = {
        {"vide", u"", true, true, true, u""},
        {"chevronSeul", u"<", false, false, false, u"&lt;"},
        {"superieurSeul", u">", false, false, false, u"&gt;"},
        {"chevronsGardesSansDrapeau", u"<b>x</b>", false, false, false, u"<b>x</b>"},
        {"premierDrapeau", u"<b>", true, false, false, u"&lt;b&gt;"},
        {"deuxiemeDrapeau", u"a<b", false, true, false, u"a&lt;b"},
        {"entiteNommee", u"&eacute;", false, false, false, u"&eacute;"},
        {"referenceDecimale", u"&#34;", false, false, false, u"&#34;"},
        {"referenceDecimaleLongue", u"&#1234567;", false, false, false, u"&amp;#1234567;"},
        {"referenceHexa", u"&#xE9;x", false, false, false, u"&#xE9;x"},
        {"referenceHexaMajuscule", u"&#X1F600;", false, false, false, u"&amp;#X1F600;"},
        {"hexaSansChiffre", u"&#x;", false, false, false, u"&amp;#x;"},
        {"esperluetteEspace", u"& ", false, false, false, u"&amp; "},
        {"esperluetteSeule", u"&", false, false, false, u"&amp;"},
        {"entiteInconnue", u"&foo;", false, false, false, u"&amp;foo;"},
        {"pointVirguleTropLoin", u"&abcdefghijk;", false, false, false, u"&amp;abcdefghijk;"},
        {"deuxEsperluettes", u"&&amp;", false, false, false, u"&amp;&amp;"},
        {"cloche", u"a\u0007b", false, false, false, u"ab"},
        {"chevronsEchappes", u"a\\<b\\>c", false, false, false, u"a&lt;b&gt;c"},
        {"guillemets", u"\"x\"", false, false, true, u"&#34;x&#34;"},
        {"guillemetsGardes", u"\"x\"", true, true, false, u"\"x\""},
        // Units 64 above those that are escaped, a backslash without a
        // chevron, letters outside the first plane: nothing changes.
        {"rienAEchapper", u"fl|~bG@\\ é\U0001F600", true, true, true, u"fl|~bG@\\ é\U0001F600"},
        {"unSeulCaractere", u"f", true, true, true, u"f"},
    };
    for (Cas const &c : kCas) {
        // Adds the row's name to any failure message; without it a failure in the loop would not
        // say which case it came from. The EXPECT macros let the remaining rows run.
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Impl::EchappeChaineBrute(UniChaine(c.texte), c.f1, c.f2, c.f3).Texte(), c.attendu);
    }
}

// Unlike EchappeChaineBrute, this escapes an ampersand whatever follows it, so "&eacute;" becomes
// "&amp;eacute;" and shows as typed. Text must therefore pass through only once: a second pass
// would turn "&lt;" into "&amp;lt;". Double quotes become "&quot;" here, not "&#34;", and
// apostrophes are escaped too.
TEST(EchappeTexteExterne, LeavesNoMarkupAndNoEntity)
{
    struct Cas {
        char const *nom;
        char16_t const *texte;
        char16_t const *attendu;
    } const kCas[] = {
        {"balise", u"<script>alert(1)</script>", u"&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"attribut", u"\" onclick='x'", u"&quot; onclick=&#39;x&#39;"},
        {"entite", u"&eacute;&amp;", u"&amp;eacute;&amp;amp;"},
        {"ordinaire", u"été", u"été"},
        {"vide", u"", u""},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Impl::EchappeTexteExterne(UniChaine(c.texte)).Texte(), c.attendu);
    }
}

// The type decides both the name and which attributes are written. Type 1 carries the word
// identifiers, types 2 and 3 the language and mark number, and type 5 the language alone. Type 4
// and the values outside the range, 0 and -3, give a bare "textuel" mark.
TEST(MarquesUsage, OpeningByKind)
{
    Impl::InfoMarque m;
    // The quotes inside the text check that it is escaped for use in an attribute; left as they
    // are, they would end the attribute early.
    m.explication = UniChaine(u"dit \"familier\"");
    m.article = UniChaine(u"12");
    m.idMot = UniChaine(u"m1");
    m.idMotFlexion = UniChaine(u"f1");
    m.langue = UniChaine(u"fr");
    m.noMarque = 7;
    struct Cas {
        char const *nom;
        int32_t type;
        char16_t const *attendu;
    } const kCas[] = {
        {"domaine", 1,
         u"<marque type=\"domaine\" explication=\"dit &quot;familier&quot;\" article=\"12\" idMot=\"m1\" "
         u"idMotFlexion=\"f1\">"},
        {"usage", 2,
         u"<marque langue=\"fr\" nomarque=\"7\" type=\"usage\" explication=\"dit &quot;familier&quot;\" "
         u"article=\"12\">"},
        {"tresfam", 3,
         u"<marque langue=\"fr\" nomarque=\"7\" type=\"tresfam\" explication=\"dit &quot;familier&quot;\" "
         u"article=\"12\">"},
        {"quatre", 4, u"<marque type=\"textuel\">"},
        {"etiquette", 5, u"<marque langue=\"fr\" type=\"etiquette\">"},
        {"zero", 0, u"<marque type=\"textuel\">"},
        {"negatif", -3, u"<marque type=\"textuel\">"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // One object serves all rows and only its type changes, so fields that a kind does not use
        // are filled in and must be absent from its output.
        m.type = c.type;
        EXPECT_EQ(Impl::DonneXMLDebutMarque(m).Texte(), c.attendu);
    }
}

// Emphasis tags go but their text stays, while wiki and patrimoine elements go with their content.
// One of the two spaces around a removed element goes as well, so "a <def_wiki>w</def_wiki> b"
// ends as "a b". Each removal stops at the nearest closing tag, otherwise the "b" between two wiki
// elements would be lost. An element that is not closed is left alone.
TEST(ResumeDefinition, CleanUp)
{
    struct Cas {
        char const *nom;
        char16_t const *texte;
        char16_t const *attendu;
    } const kCas[] = {
        {"emphase", u"<i>a</i> <b>b</b>", u"a b"},
        {"etiquettes", u"<etiquette type=\"attention\">x</etiquette> <etiquette type=\"titre_remarque\">y</etiquette>",
         u"x y"},
        {"autreEtiquetteGardee", u"<etiquette type=\"autre\">x</etiquette>", u"<etiquette type=\"autre\">x"},
        {"espaceFine", u"a<nnbsp/>!", u"a\u2009!"},
        {"wiki", u"a <def_wiki>w</def_wiki> b <def_wiki>v</def_wiki> c", u"a b c"},
        {"patrimoine", u"a <patrimoine_lien href=\"x\">p</patrimoine_lien> b", u"a b"},
        {"wikiNonFerme", u"a <def_wiki>w", u"a <def_wiki>w"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Impl::NettoieChainePourResume(UniChaine(c.texte)).Texte(), c.attendu);
    }
}

TEST(Plateformes, NamesAndMacVersions)
{
    EXPECT_EQ(O::DonneNomPlateforme(O::plIPad).Texte(), u"ipad");
    EXPECT_EQ(O::DonneNomPlateforme(O::plIPhone).Texte(), u"iphone");
    EXPECT_EQ(O::DonneNomPlateforme(O::plWindows).Texte(), u"windows");
    EXPECT_EQ(O::DonneNomPlateforme(O::plLinux).Texte(), u"linux");
    EXPECT_EQ(O::DonneNomPlateforme(O::plMac).Texte(), u"mac");
    EXPECT_EQ(O::DonneNomPlateforme(static_cast<O::typPlateforme>(3)).Texte(), u"mac");

    // Only the number before the underscore counts: "11_2" passes, and "10_15" fails because 10 is
    // below 11, whatever follows. A version that does not start with a digit, such as "_11", "x11"
    // or an empty one, is refused, and so is 11 on a platform other than mac.
    struct Cas {
        char16_t const *plateforme;
        char16_t const *version;
        bool attendu;
    } const kCas[] = {
        {u"mac", u"11_2", true}, {u"mac", u"10_15", false}, {u"mac", u"12", true},     {u"mac", u"", false},
        {u"mac", u"_11", false}, {u"linux", u"11", false},  {u"mac", u"x11", false},
    };
    for (Cas const &c : kCas)
        EXPECT_EQ(Impl::EstMacOS11OuPlus(UniChaine(c.plateforme), UniChaine(c.version)), c.attendu)
            << std::string(UniChaine(c.version).PreteUTF8());
    EXPECT_TRUE(Impl::DonneSousPlateforme().EstVide());
}

// All callers must get a reference to the same object, even when they race to be the first, so the
// test compares addresses and not contents.
TEST(SousPlateforme, ConcurrentFirstCallersSeeOneText)
{
    std::vector<std::thread> fils;
    // The vector has its full size before any thread starts. Each thread writes only its own
    // element and nothing is reallocated, so no lock is needed. The index is captured by value
    // because the loop variable keeps changing.
    std::vector<UniChaine const *> vus(8);
    for (int i = 0; i < 8; ++i)
        fils.emplace_back([&vus, i] { vus[i] = &Impl::DonneSousPlateforme(); });
    // The joins must come before the results are read: they guarantee that every write is finished
    // and visible here.
    for (std::thread &f : fils)
        f.join();
    for (UniChaine const *v : vus)
        EXPECT_EQ(v, vus[0]);
}

// The two properties are separate: "diaporama" is a discovery variant without being a
// word-guessing one, while both guessing variants are also discovery variants.
TEST(Variantes, NamesAndKinds)
{
    struct Cas {
        O::VarianteContenu const &variante;
        char16_t const *nom;
        bool decouverte;
        bool devinerMot;
    } const kCas[] = {
        {O::VarianteDevinerMot(), u"devinermot", true, true},
        {O::VarianteDevinerMotPatrimoine(), u"devinermotpatrimoine", true, true},
        {O::VarianteDiaporama(), u"diaporama", true, false},
        {O::VariantePhylactere(), u"phylactere", false, false},
        {O::VariantePhylactereGuide(), u"phylactereguide", false, false},
    };
    for (Cas const &c : kCas) {
        EXPECT_EQ(c.variante.Texte(), c.nom);
        EXPECT_EQ(c.variante.EstVarianteDecouverte(), c.decouverte);
        EXPECT_EQ(c.variante.EstVarianteDevinerMot(), c.devinerMot);
        // Compared as texts, not by address.
        EXPECT_EQ(O::VarianteContenu(c.nom).EstVarianteDecouverte(), c.decouverte);
    }
    EXPECT_EQ(O::ModeAffichageCompact().Texte(), u"compact");
    EXPECT_EQ(Impl::kAncrePremierSurlignement.Texte(), u"<premiersurlignement/>");
    EXPECT_EQ(Impl::kDebutListeMarque.Texte(), u"<liste type=\"marque\">");
    EXPECT_EQ(Impl::kFinListeMarque.Texte(), u"</liste>\n");
    // The eight units are those of "<nnbsp/>", without a terminating zero.
    EXPECT_EQ(kCodeXMLEspaceFineInsecable.Longueur(), 8u);
    EXPECT_EQ(kCodeXMLEspaceFineInsecable, nbk::ChaineN(u"<nnbsp/>"));
}

// With no language or just one there is nothing to choose, and the result is empty. Otherwise the
// languages come out in the order given: the current one is marked by est_courant and not moved to
// the front. The number in each entry becomes the link.
TEST(ChoixLangue, OnlyWithTwoLanguagesOrMore)
{
    EXPECT_TRUE(Impl::GenereLanguesActives({}).EstVide());
    EXPECT_TRUE(Impl::GenereLanguesActives({{true, UniChaine(u"Français"), 1}}).EstVide());
    EXPECT_EQ(Impl::GenereLanguesActives({{false, UniChaine(u"Anglais"), 2}, {true, UniChaine(u"Français"), 1}})
                  .Texte(),
              u"<choix_langue><langue est_courant=\"0\" ch=\"Anglais\" lien=\"2\" />"
              u"<langue est_courant=\"1\" ch=\"Français\" lien=\"1\" /></choix_langue>");
}

// Every value is different, so a field read from the wrong key shows up as a wrong number. Each
// call returns a new map, which a test may alter freely.
ParametresLien ParametresBulle()
{
    return {{"coordonnayX", "10"}, {"coordonnayY", "20"}, {"largeur", "30"},       {"hauteur", "40"},
            {"position", "5"},     {"typePhylactere", "marque"}, {"elementId", "e7"}, {"indexLoc", "2"},
            {"typeSection", "3"},  {"positionLoc", "4"}};
}

// The parameters form two groups, each read completely or not at all: the first seven describe the
// bubble, and the last three (indexLoc, typeSection and positionLoc) the locution.
TEST(InfoLienPhylactere, FromLinkParameters)
{
    O::InfoLienPhylactere const plein(ParametresBulle());
    EXPECT_EQ(plein.X(), 10);
    EXPECT_EQ(plein.Y(), 20);
    EXPECT_EQ(plein.Width(), 30);
    EXPECT_EQ(plein.Height(), 40);
    EXPECT_EQ(plein.TypeContenu(), O::ptcMarque);
    EXPECT_EQ(plein.Identificateur().Texte(), u"e7");
    EXPECT_EQ(plein.IndexLocution(), 2);
    EXPECT_EQ(plein.TypeSection(), 3);
    EXPECT_EQ(plein.PosLocution(), 4);
    // A mask of 5 admits the left and above only.
    int32_t const masque = plein.MasquePositionsAdmissibles();
    // The value 5 is 4 + 1, two bits, and accordingly two of the four sides are admitted.
    EXPECT_TRUE(masque & O::kPhylactereAGauche);
    EXPECT_TRUE(masque & O::kPhylactereAuDessus);
    EXPECT_FALSE(masque & O::kPhylactereADroite);
    EXPECT_FALSE(masque & O::kPhylactereEnDessous);

    // Without "typeSection" the bubble is still built; the locution stays at 0.
    ParametresLien sansSection = ParametresBulle();
    sansSection.erase("typeSection");
    O::InfoLienPhylactere const bulle = O::DonneInfoLienPhylactere(sansSection);
    EXPECT_EQ(bulle.Width(), 30);
    EXPECT_EQ(bulle.TypeContenu(), O::ptcMarque);
    // indexLoc and positionLoc are still in the map with 2 and 4, but the missing typeSection
    // keeps the whole group at 0.
    EXPECT_EQ(bulle.IndexLocution(), 0);
    EXPECT_EQ(bulle.TypeSection(), 0);
    EXPECT_EQ(bulle.PosLocution(), 0);

    // Without one of the first seven nothing of them is read.
    for (char const *cle : {"coordonnayX", "hauteur", "position", "typePhylactere", "elementId"}) {
        // A fresh copy for each key ensures that exactly one is missing each time.
        ParametresLien p = ParametresBulle();
        p.erase(cle);
        O::InfoLienPhylactere const i(p);
        EXPECT_EQ(i.X(), 0) << cle;
        EXPECT_EQ(i.MasquePositionsAdmissibles(), 0) << cle;
        EXPECT_EQ(i.TypeContenu(), O::ptcAucun) << cle;
        EXPECT_TRUE(i.Identificateur().EstVide()) << cle;
        // The locution group is still read when the bubble group is incomplete, which shows that
        // neither depends on the other.
        EXPECT_EQ(i.IndexLocution(), 2) << cle;
    }
}

// The name must match to the letter: a capital, a trailing space or an empty name gives 0. The
// expected types are written as plain numbers, so renumbering the constants makes this test fail.
TEST(InfoLienPhylactere, ContentTypeByExactName)
{
    struct Cas {
        char const *nom;
        int32_t type;
    } const kCas[] = {
        {"locutionAugmentee", 1},     {"varianteFlexionnelle", 4},      {"traductionMultiMots", 10},
        {"conjugTablePhonetique", 11}, {"colonnePrecisionsAugmentee", 16}, {"phonetiqueNonTrouvee", 21},
        {"Marque", 0},                {"", 0},                          {"marque ", 0},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        ParametresLien p = ParametresBulle();
        // Replaces the "marque" already in the map; the other parameters stay complete, so a 0 can
        // only come from the name.
        p["typePhylactere"] = c.nom;
        EXPECT_EQ(O::InfoLienPhylactere(p).TypeContenu(), c.type);
    }
}

TEST(InfoLienPhylactere, CopyAndMove)
{
    // Checked at compile time. A std::vector that grows moves its elements only if the move cannot
    // throw, and otherwise copies them when it can.
    static_assert(std::is_nothrow_move_constructible_v<O::InfoLienPhylactere>);
    O::InfoLienPhylactere source(ParametresBulle());
    O::InfoLienPhylactere copie(source);
    EXPECT_EQ(copie.Identificateur().Texte(), u"e7");
    O::InfoLienPhylactere deplacee(std::move(source));
    EXPECT_EQ(deplacee.Identificateur().Texte(), u"e7");
    // Reading an object after a move is deliberate here: this class promises that its identifier
    // survives.
    EXPECT_EQ(source.Identificateur().Texte(), u"e7"); // strings are copied
    EXPECT_TRUE(source.NoMotsSurlignes().empty());
    O::InfoLienPhylactere cible;
    // Assigns over a default-built object, and the next assignment over one already filled, so
    // both starting states are covered.
    cible = std::move(deplacee);
    EXPECT_EQ(cible.X(), 10);
    cible = copie;
    EXPECT_EQ(cible.PosLocution(), 4);
}

// Only the four coordinate keys matter here, and the others in the map are ignored. When one of
// the four is missing, the values that are present are dropped as well.
TEST(InfoCoordonnees, AllFourOrNone)
{
    O::InfoCoordonnees const c = O::DonneInfoCoordonnees(ParametresBulle());
    EXPECT_EQ(c.X(), 10);
    EXPECT_EQ(c.Y(), 20);
    EXPECT_EQ(c.Width(), 30);
    EXPECT_EQ(c.Height(), 40);
    ParametresLien p = ParametresBulle();
    p.erase("hauteur");
    O::InfoCoordonnees const rien(p);
    EXPECT_EQ(rien.X(), 0);
    EXPECT_EQ(rien.Width(), 0);
    EXPECT_EQ(rien.Height(), 0);
    // Damaged numbers read as what DonneEntier makes of them, never fail.
    ParametresLien abime{{"coordonnayX", "1x"}, {"coordonnayY", ""}, {"largeur", "-5"}, {"hauteur", "\xff"}};
    // Reading must get through the malformed texts, whose resulting values are not checked. The
    // width shows that a negative number is kept as -5 and not raised to 0.
    O::InfoCoordonnees const lu(abime);
    EXPECT_EQ(lu.Width(), -5);
}

// The generator interfaces hold no data and derive through one shared base.
class DefinitionsFactice : public XMLGenerateurDefinitions, public XMLGenerateurGuide, public Impl {
public:
    // The test creates an object of this class, so every pure method of its three bases needs a
    // body. The answers are minimal because the test looks at the shared base and not at the
    // content.
    UniChaine GenereJavaScriptMiseAJourDynamique(InterfaceRovavo_MotResultat *, InterfaceRovavo *,
                                                 ParametresLien &) override
    {
        return UniChaine();
    }
    UniChaine GenereXMLContenuConnexe(InterfaceRovavo *, ParametresLien const &, bool) override { return UniChaine(); }
    UniChaine DonneXMLPartiel(eTypeContenu) override { return UniChaine(u"<a/>"); }
    int32_t NoArticle() const override { return 0; }
    UniChaine NomFichier() const override { return UniChaine(); }
    // Hands out the buffer held by the implementation base, by reference and without generating
    // anything.
    UniChaine const &DonneXML() override { return PreteXML(); }
};

TEST(GenerateurInterfaces, OneSharedBase)
{
    DefinitionsFactice f;
    // Reaches the common base by two different routes. With ordinary inheritance there would be a
    // separate base object behind each interface and the two addresses would differ; virtual
    // inheritance leaves just one.
    XMLGenerateurOuvrage &parDefinitions = static_cast<XMLGenerateurDefinitions &>(f);
    XMLGenerateurOuvrage &parGuide = static_cast<XMLGenerateurGuide &>(f);
    EXPECT_EQ(&parDefinitions, &parGuide);
    EXPECT_TRUE(f.UtiliseXSLCompact());
    // Called through the guide's view of the object, this still reaches the implementation that
    // the class gets from its other bases.
    EXPECT_FALSE(parGuide.DonneXMLComplet(XMLGenerateurGenerique::tcNote, OptionsXSL()).EstVide());
}

} // namespace
