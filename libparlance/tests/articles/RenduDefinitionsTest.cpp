// The body of the definitions article through our staged sheet: three fixture
// articles (a French proper noun with locutions, sections, constructions to
// avoid and a map; an English word with translations; a French word with
// illustrations) become well-formed XHTML that shows their senses, locutions,
// translations, pictures and map links, with the headword highlighted, and a
// hostile personal definition passed through the markup cleaner adds nothing
// that runs.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/articles/XMLGenerateurGenerique.h"
#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"
#include "libparlance/engine/LocaleLibparlance.h"
#include "libparlance/lexical/StructureTraduction.h"
#include "libparlance/persodicts/EchangeDicoPerso.h"
#include "libparlance/tests/definitions/OutilsArticleDefinitions.h"
#include "libparlance/tests/fixture/ContextePersoLexique.h"
#include "libparlance/tests/fixture/GenerateursFixture.h"
#include "libparlance/tests/fixture/RenduArticle.h"

namespace {

using Impl = XMLGenerateurDefinitionsImpl;
using Niveau = Impl::Niveau;
using G = XMLGenerateurGenerique;
using fixture::DocumentRendu;
using outils_definitions::S;

// A 1x1 PNG.
constexpr char16_t kPng[] = u"iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==";

// A concrete translation for the tests, from English to French. The inherited constructors take
// the data; the overrides supply what the base class asks of a derived one.
class Traduction : public StructureTraduction {
public:
    using StructureTraduction::StructureTraduction;
    eLangue LangueCible() const override { return eLangue::Francais; }
    eLangue LangueSource() const override { return eLangue::Anglais; }
    // Throwing makes a test fail visibly if rendering ever asks for the Huffman code, instead of
    // handing back a reference to something that does not exist.
    nbk::CodeHuffmanUniChaine &DonneCode() const override { throw std::logic_error("no code"); }
};

// Builds one translation of a given sense. The value of sens repeats the idSens of the level that
// receives it, and complementaire decides whether the word belongs to the complementary list or to
// the essential one.
std::unique_ptr<StructureTraduction> Traduit(char16_t const *forme, uint32_t sens, uint32_t noMot,
                                             bool complementaire = false)
{
    // Just the form is filled in; the other strings keep their defaults, so such a translation has
    // no fragment to link with.
    StructureTraduction::Chaines c;
    c.forme = nbk::ChaineN(forme);
    return std::make_unique<Traduction>(nbk::ListeC<uint16_t>(), c, sens, noMot, 255,
                                        complementaire ? StructureTraduction::kComplementaire : 0, 0);
}

// The using declarations make these members of the generator public, so the fixture can call the
// steps that write the body one by one and in its own order.
class GenerateurRendu : public fixture::GenerateurDefinitionsFixture {
public:
    using GenerateurDefinitionsFixture::GenerateurDefinitionsFixture;
    using Impl::GenereXMLCorpsDef;
    using Impl::GenereXMLCorpsLocAProscrire;
    using Impl::GenereXMLLocutionsEtSections;
    using Impl::GenereXMLTitreDef;
    using Impl::prefsCorps;
};

// Fills a locution that has already been added and returns the same reference. The wording is
// stored twice, as the title of its level and as the one variant of a new group, while the sense
// goes into a sub-level. A second call on the same locution would add another group and another
// sense.
Impl::Locution &Locution(Impl::Locution &l, char16_t const *libelle, char16_t const *sens)
{
    // The level is reached through a pointer, so it must exist before this function is called.
    l.niveau->titre = UniChaine(libelle);
    l.groupesVarSyn.emplace_back();
    l.groupesVarSyn.back().variantes.push_back({UniChaine(libelle), 0, 0, false, {}, {}, {}});
    l.niveau->AjouteSousNiveau().texte = UniChaine(sens);
    return l;
}

class RenduDefinitions : public testing::Test {
protected:
    // gtest builds a new fixture for each test, so the locale is set up again on the new context
    // before a generator uses it.
    void SetUp() override { InitLocaleLibparlance(*contexte.localisationPartagee); }

    // The article's body as the page document holds it: the container, the
    // definitions block, the locutions and sections, the constructions to
    // avoid; then the options envelope.
    static UniChaine Article(std::unique_ptr<GenerateurRendu> const &g) { return Article(*g); }
    // The structure is consolidated and its cardinalities computed before a tag is written, and
    // the buffer is emptied so that nothing written earlier stays in front. The start and end
    // calls must stay paired: ouvrage holds the title and definitions, and closes before the
    // locutions, sections and constructions to avoid, which follow it inside contenant.
    static UniChaine Article(GenerateurRendu &g)
    {
        g.ConsolideStruct();
        g.CalculeCardinalites();
        g.PreteXML().Vide();
        g.GenereXMLDebutContenant(G::tcDefinitionsDico);
        g.GenereDebutOuvrage();
        g.GenereXMLTitreDef();
        g.GenereXMLCorpsDef();
        g.GenereFinOuvrage();
        g.GenereXMLLocutionsEtSections(true);
        g.GenereXMLCorpsLocAProscrire();
        g.GenereXMLFinContenant();
        // A copy is taken, so the options envelope is added to the returned document and the
        // generator's own buffer stays without it.
        UniChaine xml = g.PreteXML();
        G::AjouteOptionsXSL(xml, G::tcDefinitionsDico, OptionsXSL());
        return xml;
    }

    // The document checked as XML, then rendered and checked as XHTML.
    static std::unique_ptr<DocumentRendu> Rendu(UniChaine const &xml)
    {
        // EXPECT is used here because gtest's ASSERT macros return without a value and do not
        // compile in a function that returns one. A failure is recorded and the document is still
        // returned, so the calling test goes on.
        EXPECT_TRUE(DocumentRendu(xml).EstBienForme()) << S(xml);
        UniChaine const html = fixture::RendsHTML(G::tcDefinitionsDico, xml);
        auto doc = std::make_unique<DocumentRendu>(html);
        EXPECT_TRUE(doc->EstBienForme()) << S(html);
        EXPECT_EQ(doc->Compte(fixture::kScriptsEtrangers), 0u) << S(html);
        // The test on the first two letters of the name covers onclick, onload, onerror and the
        // other event attributes without a list to keep up to date.
        EXPECT_EQ(doc->Compte("//@*[starts-with(local-name(), 'on')]"), 0u) << S(html);
        // normalize-space removes leading blanks first, so a script address that starts with
        // spaces or a line break is counted too.
        EXPECT_EQ(doc->Compte("//@href[starts-with(normalize-space(.), 'javascript:')]"), 0u) << S(html);
        return doc;
    }

    // A member, so it outlives the generators, which are local to the test bodies. NiceMock keeps
    // calls without an expectation from filling the output with warnings.
    testing::NiceMock<fixture::ContextePersoLexique> contexte;
};

TEST_F(RenduDefinitions, AFrenchArticleWithLocutionsSectionsAndAMap)
{
    GenerateurRendu g{contexte, UniChaine(u"Paris"), fixture::ArticleFixture()};
    g.PreteMotHomographe() = outils_definitions::Vedette(eLangue::Francais, u"Paris", u"nom propre");
    // The preferences start from their defaults, and each article turns on what it needs: here the
    // map and the coordinates.
    Impl::PreferencesCorps p;
    p.afficheCarte = true;
    p.afficheCoordonnees = true;
    g.preferencesCorps = p;
    // The headword is also the text to highlight, and the example below contains it, which gives
    // the mark element something to match.
    g.MetsChainesASurligner(UniChaine(u"Paris"));

    Niveau &geo = g.AjouteDefinition();
    // The super-sense has a title but no text of its own; its sub-level holds the sense. It
    // therefore adds a heading to the page and nothing to the count of senses.
    geo.estSuperSens = true;
    geo.titre = u"Géographie";
    Niveau &capitale = geo.AjouteSousNiveau();
    capitale.idSens = 1;
    capitale.texte = u"Capitale de la France, sur la Seine.";
    capitale.exemples.push_back({{}, UniChaine(u"Paris compte vingt arrondissements."), 0});
    // The four bounds enclose the point: 48.8566 lies between 48.8 and 48.9, and 2.3522 between
    // 2.2 and 2.5. The names differ from one another, so the check on the link's label can tell
    // which of them was used.
    XMLGenerateurDefinitions::CoordonneesCarte lieu;
    lieu.latitude = 48.8566;
    lieu.longitude = 2.3522;
    lieu.nord = 48.9;
    lieu.sud = 48.8;
    lieu.est = 2.5;
    lieu.ouest = 2.2;
    lieu.nomLieu = u"Paris, France";
    lieu.etiquetteTitre = u"Paris";
    lieu.etiquetteParent = u"France";
    lieu.texteCentre = u"48° 51′ N";
    capitale.coordonnees.push_back(lieu);
    // This definition is added beside the super-sense, not under it, yet its number is expected to
    // follow on: "1." inside Géographie, then "2." here.
    Niveau &figure = g.AjouteDefinition();
    figure.idSens = 2;
    figure.texte = u"Le pouvoir central, par opposition à la province.";
    figure.formulations.push_back({{}, UniChaine(u"par métonymie"), 1});

    Locution(g.AjouteLocution(), u"le Tout-Paris", u"les personnalités en vue.");
    Impl::Section &proverbes = g.PreteSection(3);
    proverbes.codeSection = u"prov";
    proverbes.libellePluriel = u"Proverbes";
    proverbes.libellePlurielAvec = u"Proverbes avec {1}";
    Locution(proverbes.AjouteLocution(), u"Paris ne s’est pas fait en un jour", u"il faut du temps.");

    // A group of faulty wordings shares its kinds, here "Pléonasme", while the wording and its
    // explanation belong to the entry inside it. Both are pushed as copies, so they must be
    // complete by then.
    Impl::LocutionFautivePourMarque avoir;
    avoir.sontLocutions = true;
    avoir.types.push_back(UniChaine(u"Pléonasme"));
    Impl::LocutionFautive f;
    f.libelles.push_back(UniChaine(u"capitale de Paris"));
    f.definition = u"Paris est la capitale.";
    avoir.locutionsFautives.push_back(f);
    g.locutionsFautives.push_back(avoir);
    contexte.prefs.MetsAfficheLocutionFautive(true);

    UniChaine const xml = Article(g);
    auto const html = Rendu(xml);
    DocumentRendu const &d = *html;
    // The senses, numbered under their super-sense, with their example and
    // formulation.
    EXPECT_EQ(d.Valeur("//h:section[contains(@class, 'supersens')]//h:*[contains(@class, 'titre_sens')]"),
              "Géographie")
        << S(xml);
    std::vector<std::string> const sens = d.Valeurs("//h:span[@class='texte_sens']");
    // Four texts: the two definitions, then one sense each for "le Tout-Paris" and the proverb.
    // The explanation of the construction to avoid is not among them.
    ASSERT_EQ(sens.size(), 4u) << S(xml);
    EXPECT_EQ(sens[0], "Capitale de la France, sur la Seine.");
    EXPECT_EQ(d.Valeur("//h:*[contains(@class, 'exemple')]"), "Paris compte vingt arrondissements.");
    EXPECT_EQ(d.Valeur("//h:*[contains(@class, 'formulation')]"), "par métonymie");
    std::vector<std::string> const numeros = d.Valeurs("//h:*[@class='numero_sens']");
    // The size is asserted before indexing, as reading past the end would crash instead of
    // failing. More numbers are allowed, since just the first two are compared.
    ASSERT_GE(numeros.size(), 2u);
    EXPECT_EQ(numeros[0], "1.");
    EXPECT_EQ(numeros[1], "2.");
    // The headword highlighted in the example.
    EXPECT_GE(d.Compte("//h:mark[@class='surlignay'][. = 'Paris']"), 1u);
    // The locutions and the proverbs' section under their titles.
    EXPECT_NE(d.Valeur("//h:*[contains(@class, 'locution')]//h:*[contains(@class, 'varsyn_texte')]"), "");
    EXPECT_EQ(d.Compte("//h:*[contains(@class, 'varsyn_texte')][. = 'le Tout-Paris']"), 1u);
    EXPECT_EQ(d.Compte("//h:*[contains(@class, 'varsyn_texte')][. = 'Paris ne s’est pas fait en un jour']"), 1u);
    // The search for "Proverbe" matches the singular as well as the plural label, so the check
    // does not depend on which form a section with one locution takes.
    EXPECT_EQ(d.Compte("//h:h2[contains(., 'Proverbe')]"), 1u) << S(xml);
    // The construction to avoid with its kind.
    EXPECT_EQ(d.Valeur("//h:*[contains(@class, 'chaine_fautive')]"), "capitale de Paris");
    EXPECT_EQ(d.Valeur("//h:*[contains(@class, 'type_locution_fautive')]"), "Pléonasme");
    // The map: a link to the map service in the C locale, its label.
    std::string const lien = d.Valeur("//h:a[contains(@class, 'carte')]/@href");
    // rfind with position 0 looks at the start of the string alone, which makes this a prefix
    // test.
    EXPECT_EQ(lien.rfind("https://", 0), 0u) << lien;
    // The latitude 48.8566 is written with six decimals and a point. A French number format would
    // give a comma and a different link.
    EXPECT_NE(lien.find("48.856600"), std::string::npos) << lien;
    // The visible label is nomLieu, not etiquetteTitre, which is just "Paris".
    EXPECT_EQ(d.Valeur("//h:a[contains(@class, 'carte')]"), "Paris, France");
}

TEST_F(RenduDefinitions, AnEnglishArticleWithItsTranslations)
{
    GenerateurRendu g{contexte, UniChaine(u"dog"), fixture::ArticleFixture()};
    g.PreteMotHomographe() = outils_definitions::Vedette(eLangue::Anglais, u"dog", u"noun");
    Impl::PreferencesCorps p;
    p.afficheTraductions = true;
    g.preferencesCorps = p;
    Niveau &animal = g.AjouteDefinition();
    animal.idSens = 1;
    animal.texte = u"A domesticated carnivorous mammal.";
    // The third argument is a distinct word number for each translation, and the second matches
    // the idSens set above: 1 for these three, 2 for the next definition's.
    animal.traductions.push_back(Traduit(u"chien", 1, 11));
    animal.traductions.push_back(Traduit(u"chienne", 1, 12));
    animal.traductions.push_back(Traduit(u"toutou", 1, 13, true));
    Niveau &homme = g.AjouteDefinition();
    homme.idSens = 2;
    homme.texte = u"A contemptible man.";
    homme.traductions.push_back(Traduit(u"salaud", 2, 14));

    UniChaine const xml = Article(g);
    auto const html = Rendu(xml);
    DocumentRendu const &d = *html;
    std::vector<std::string> const sens = d.Valeurs("//h:span[@class='texte_sens']");
    ASSERT_EQ(sens.size(), 2u) << S(xml);
    EXPECT_EQ(sens[1], "A contemptible man.");
    // Each sense with its essential translations, separated, then the
    // complementary ones.
    std::vector<std::string> const essentiels =
        d.Valeurs("//h:*[contains(@class, 'traductions_essentiel')]//h:span[@class='mot_traduction']");
    // Three and not four: "toutou" was built as complementary and must be missing from the
    // essential lists. The order is that of the document, so "salaud", from the second sense,
    // comes last.
    ASSERT_EQ(essentiels.size(), 3u) << S(xml);
    EXPECT_EQ(essentiels[0], "chien");
    EXPECT_EQ(essentiels[1], "chienne");
    EXPECT_EQ(essentiels[2], "salaud");
    EXPECT_EQ(d.Compte("//h:*[contains(@class, 'traductions_complementaire')]//h:span[@class='mot_traduction'][. = 'toutou']"), 1u) << S(xml);
    // The first sense has two essential translations, so at least one separator has to stand
    // between them.
    EXPECT_GE(d.Compte("//h:*[contains(@class, 'separateur')]"), 1u);
    // The attribute gives the language of the translations, the French target, not the English of
    // the article.
    EXPECT_EQ(d.Valeur("//h:*[contains(@class, 'traductions')]/@lang"), "fr");
}

TEST_F(RenduDefinitions, AnArticleWithIllustrations)
{
    GenerateurRendu g{contexte, UniChaine(u"chat"), fixture::ArticleFixture()};
    g.PreteMotHomographe() = outils_definitions::Vedette(eLangue::Francais, u"chat");
    Impl::PreferencesCorps p;
    p.afficheVignette = true;
    g.preferencesCorps = p;
    g.MetsPossedeModuleVisuel(true);
    g.aColonneIllustration = true;
    Niveau &d1 = g.AjouteDefinition();
    d1.idSens = 1;
    d1.texte = u"Petit félin domestique.";
    Impl::Illustration image;
    image.titre = u"Chat tigré";
    // The two numbers differ on purpose of the check below: the link must read "#illustration30",
    // so it is built from noIllustration and not from noCle.
    image.noCle = 3;
    image.noIllustration = 30;
    image.imageBase64 = UniChaine(kPng);
    // A series is a kind paired with its list of pictures; the picture is copied into it, so its
    // fields are set beforehand.
    d1.seriesIllustrations.push_back({Impl::tsiIllustration, {image}});
    // A personal definition with hostile markup, through the one cleaner.
    Niveau &perso = g.AjouteDefinition();
    perso.idSens = 2;
    // The text is cleaned before it is stored, as the article receives it. It holds a script, a
    // picture with a handler, a script link and a bold tag with a handler, and the checks in Rendu
    // and below look for each kind of leftover.
    perso.texte = rdico::NettoieBalisageDefinition(
        UniChaine(u"Mon chat <script>alert(1)</script><img src=x onerror=\"alert(2)\">"
                  u"<a href=\"javascript:alert(3)\">ici</a> <b onclick=\"x\">gras</b>"));

    UniChaine const xml = Article(g);
    auto const html = Rendu(xml);
    DocumentRendu const &d = *html;
    // The picture, once, as a data URI of its raster type, with its title.
    std::vector<std::string> const images = d.Valeurs("//h:img/@src");
    // One picture in all: the one from the definition's series. The img tag of the personal text
    // must not add a second.
    ASSERT_EQ(images.size(), 1u) << S(xml);
    // The generator was given bare base64, so the prefix with the image type is added on the way
    // to the page.
    EXPECT_EQ(images[0].rfind("data:image/png;base64,iVBOR", 0), 0u);
    EXPECT_EQ(d.Valeur("//h:img/@alt"), "Chat tigré");
    EXPECT_EQ(d.Valeur("//h:figure/h:figcaption"), "Chat tigré");
    // The sense links to it.
    EXPECT_EQ(d.Valeur("//h:a[contains(@class, 'lien_vers_illustration')]/@href"), "#illustration30");
    std::vector<std::string> const sens = d.Valeurs("//h:span[@class='texte_sens']");
    ASSERT_EQ(sens.size(), 2u);
    EXPECT_EQ(sens[0], "Petit félin domestique.");
    EXPECT_EQ(d.Compte("//h:script[not(@src)]"), 0u);
    // Counts pictures whose address is not an image data URI, so a picture loaded from elsewhere
    // would be caught here.
    EXPECT_EQ(d.Compte("//h:img[not(starts-with(@src, 'data:image/'))]"), 0u);
}

TEST_F(RenduDefinitions, HostileOrDamagedArticleDocuments)
{
    // Hand-written bodies with values no generator writes: the sheet copies
    // no link, picture or number it cannot vouch for.
    std::u16string const corps =
        u"<contenant><ouvrage><contenu><niveau type=\"normal\" onload=\"x\">"
        u"<definition id_sens=\"1 onclick=x\"><ligne><atome>sens</atome>\n"
        u"<seriecarte><carte listeCoordonnees=\"\" multiple=\"0\"><href_externe>javascript:alert(1)</href_externe>"
        u"<etiquette_carte>Lieu</etiquette_carte></carte></seriecarte>"
        u"<serieillustration type=\"illustration\"><illustration id=\"2\" titre=\"t\" "
        u"image=\"data:text/html;base64,PHNjcmlwdD4=\">x</illustration>"
        u"<illustration id=\"3\" titre=\"t\" image=\"javascript:alert(2)\">y</illustration></serieillustration>"
        u"<lien_vers_illustration id=\"javascript:alert(3)\" titre=\"t\" />"
        u"</ligne></definition></niveau></contenu></ouvrage>"
        u"<ouvrage><contenu><locution><titres_locution><groupe_varsyn_loc><liste_varsyn_loc_chaines>"
        u"<varsyn_chaine fragment=\"\"><varsyn_texte avec_lien=\"1\" fragment=\"&quot; onclick=&quot;x\" idMot=\"\" "
        u"idMotFlexion=\"\">loc</varsyn_texte>"
        u"<est_locution_augmentee idx=\"x\" pos=\"0\" typ_section=\"0\" /></varsyn_chaine>"
        u"</liste_varsyn_loc_chaines></groupe_varsyn_loc></titres_locution></locution></contenu></ouvrage>"
        u"</contenant>";
    // The body skips the generator and enters at the options step, so the sheet alone has to deal
    // with these values.
    UniChaine xml{corps};
    G::AjouteOptionsXSL(xml, G::tcDefinitionsDico, OptionsXSL());
    auto const html = Rendu(xml);
    DocumentRendu const &d = *html;
    // Both pictures must vanish: one is a data URI of type text/html, the other a script address.
    // A data URI is not enough, it has to be of an image type.
    EXPECT_EQ(d.Compte("//h:img"), 0u);
    EXPECT_EQ(d.Compte("//h:a[contains(@class, 'carte')]"), 0u);
    // When the address of the map is refused the label stays, in a span where the link would have
    // been.
    EXPECT_EQ(d.Valeur("//h:span[contains(@class, 'carte')]"), "Lieu") << "the place is still named";
    EXPECT_EQ(d.Compte("//h:a[contains(@class, 'lien_vers_illustration')]"), 0u);
    EXPECT_EQ(d.Compte("//h:*[@class='locution_augmentee']"), 0u);
    // The sense number "1 onclick=x" is not a plain number, so the definition gets no id at all,
    // not one cut down to "1".
    EXPECT_EQ(d.Compte("//h:div[@class='definition'][@id]"), 0u);
    // The link of the wording stays on our own scheme.
    for (std::string const &lien : d.Valeurs("//h:a/@href"))
        EXPECT_EQ(lien.rfind("qorvdico:", 0), 0u) << lien;

    // A document cut anywhere renders as nothing, without a crash.
    UniChaine const complet = Article([this] {
        // The lambda hands over a generator filled with a small article. The temporary pointer
        // lives until Article has returned its own string, so nothing refers to the generator
        // afterwards.
        auto g = std::make_unique<GenerateurRendu>(contexte, UniChaine(u"chien"), fixture::ArticleFixture());
        g->PreteMotHomographe() = outils_definitions::Vedette(eLangue::Francais, u"chien");
        Niveau &n = g->AjouteDefinition();
        n.texte = u"Mammifère.";
        Locution(g->AjouteLocution(), u"chien de garde", u"gardien.");
        return g;
    }());
    std::u16string const &t = complet.Texte();
    // The cuts fall at a third, at half and nine characters before the end, one more than the
    // eight of the root's end tag. Even a nearly whole document must give nothing, not a partial
    // page.
    for (std::size_t coupe : {t.size() / 3, t.size() / 2, t.size() - 9}) {
        UniChaine const tronque{t.substr(0, coupe)};
        EXPECT_TRUE(fixture::RendsHTML(G::tcDefinitionsDico, tronque).EstVide()) << coupe;
    }
}

TEST_F(RenduDefinitions, ATranslationLinkKeepsEachValueWhole)
{
    // Base64 fragments hold "+", "/" and "="; the program cuts a link's values
    // at "=" and "&", so each value must reach it encoded.
    std::u16string const corps =
        u"<contenant><ouvrage><contenu><niveau type=\"normal\"><definition id_sens=\"1\"><ligne><atome>sens</atome>"
        u"</ligne></definition><traductions type=\"essentiel\" affichage=\"definition\">"
        u"<traduction fragment=\"ab+c/d==\" id_mot=\"7&amp;x=1\" id_mot_flexion=\"2#3%\" langue_iso_cible=\"en\">"
        u"<chaine>dog</chaine></traduction></traductions></niveau></contenu></ouvrage></contenant>";
    // The attributes are read by the XML parser first, so id_mot, written with an escaped
    // ampersand, reaches the sheet as "7&x=1".
    UniChaine xml{corps};
    G::AjouteOptionsXSL(xml, G::tcDefinitionsDico, OptionsXSL());
    auto const html = Rendu(xml);
    DocumentRendu const &d = *html;
    // The translation carries a fragment and word numbers and comes out as a link, where those of
    // the English article are expected as spans.
    EXPECT_EQ(d.Valeur("//h:a[@class='mot_traduction']"), "dog") << S(xml);
    // Inside the values "+" becomes %2B, "=" %3D, "&" %26, "#" %23 and "%" %25, while "/" stays.
    // The bare "&" and "=" that remain are the separators: "7&x=1" would otherwise be cut into
    // idMot=7 and a stray x=1.
    EXPECT_EQ(d.Valeur("//h:a[@class='mot_traduction']/@href"),
              "qorvdico:?action=mot&fragment=ab%2Bc/d%3D%3D&idMot=7%26x%3D1&idMotFlexion=2%233%25");
    // The data attribute is not part of an address, so it holds the fragment as it is, without
    // percent encoding.
    EXPECT_EQ(d.Valeur("//h:a[@class='mot_traduction']/@data-fragment"), "ab+c/d==");
}

// The pronunciations are buttons for the page's script: each names the form
// pronounced (its coloured letters read as plain text) and the page's
// language, and its recording only when the data has one.
TEST_F(RenduDefinitions, LesPrononciationsSontDesBoutons)
{
    std::u16string const corps =
        u"<contenant xml:lang=\"fr\"><ouvrage><contenu><table><morpho estOKApercu=\"1\"><etiquette>n. f.</etiquette>"
        u"<liste_valeur><valeur frequence=\"3\"><chaine_flexion>mai<hl>son</hl></chaine_flexion>"
        u"<liste_prononciations afficher_phonetique=\"1\" idx_morpho=\"0\">"
        u"<transcriptions_prononciation region=\"fr\" idx_phon=\"0\" nom_fichier_audio=\"maison1.mp3\">"
        u"<transcription est_maison=\"0\"><decoupage_syll avec_decoupage=\"0\">m\u025bz\u0254\u0303</decoupage_syll>"
        u"</transcription></transcriptions_prononciation>"
        u"<transcriptions_prononciation region=\"qc\" idx_phon=\"1\"><transcription est_maison=\"0\">"
        u"<decoupage_syll avec_decoupage=\"0\">me\u02d0z\u0254\u0303</decoupage_syll></transcription>"
        u"</transcriptions_prononciation></liste_prononciations></valeur>"
        u"<valeur><chaine_flexion>a&quot; onclick=&quot;x</chaine_flexion>"
        u"<liste_prononciations afficher_phonetique=\"1\" idx_morpho=\"1\"><transcriptions_prononciation "
        u"region=\"fr\" idx_phon=\"0\"/></liste_prononciations></valeur>"
        u"</liste_valeur></morpho></table></contenu></ouvrage></contenant>";
    UniChaine xml{corps};
    G::AjouteOptionsXSL(xml, G::tcDefinitionsDico, OptionsXSL());
    auto const html = Rendu(xml);
    DocumentRendu const &d = *html;
    // The role and the tabindex are part of the path, so a pronunciation that the keyboard could
    // not reach would not be counted.
    char const *const boutons = "//h:span[@class='prononciation'][@role='button'][@tabindex='0']";
    // Two for "maison", from the regions fr and qc, and one for the second form, whose
    // pronunciation has no transcription and still gets its button.
    EXPECT_EQ(d.Compte(boutons), 3u) << "one per pronunciation shown";
    // A form with quotes stays one attribute value (Rendu checks that no
    // handler attribute came out).
    EXPECT_EQ(d.Valeurs("//h:span[@class='prononciation']/@data-mot"),
              (std::vector<std::string>{"maison", "maison", "a\" onclick=\"x"}));
    // The value follows the xml:lang of contenant and not the region: the qc pronunciation also
    // says "fr".
    EXPECT_EQ(d.Valeurs("//h:span[@class='prononciation']/@data-langue"),
              (std::vector<std::string>{"fr", "fr", "fr"}));
    // The path is the region followed by the file name, here fr and maison1.mp3. The list has one
    // entry for three buttons, so the other two lack the attribute altogether instead of carrying
    // an empty one.
    EXPECT_EQ(d.Valeurs("//h:span[@class='prononciation']/@data-audio"),
              (std::vector<std::string>{"fr/maison1.mp3"}))
        << "only a pronunciation with a recording names one";
    EXPECT_EQ(d.Compte("//h:span[@class='prononciation'][@data-region='qc']"), 1u);
}

} // namespace
