// The documents of the definitions article: the blocks of each panel in
// their order, the levels the main documents hide, the state a document
// leaves behind (the full-document bit, the locution-only panels, the
// counts of highlighted headwords), and the display options of each
// platform and variant.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/tests/definitions/OutilsArticleDefinitions.h"
#include "libparlance/tests/fixture/ContextePersoLexique.h"
#include "libparlance/tests/fixture/GenerateursFixture.h"
#include "libparlance/tests/fixture/PhonetiqueFixture.h"
#include "libparlance/types/OptionsXSL.h"

namespace {

using Impl = XMLGenerateurDefinitionsImpl;
using G = XMLGenerateurGenerique;
using O = OptionsXSL;
using outils_definitions::ErreurXML;
using outils_definitions::S;

// The article's own documents over the fixture's tree; the language adds
// one state element, and can be made to fail while a document is written.
class GenerateurDocuments : public fixture::GenerateurDefinitionsFixture {
public:
    using GenerateurDefinitionsFixture::GenerateurDefinitionsFixture;
    // The qualified calls go straight to the implementation, whatever the fixture puts over these
    // methods, so the tests see the real documents.
    UniChaine DonneXMLPartiel(eTypeContenu type) override { return Impl::DonneXMLPartiel(type); }
    UniChaine const &DonneHTMLLoc(int drapeaux) override { return Impl::DonneHTMLLoc(drapeaux); }
    void GenereXMLListeMorphoLangue() override { GenereXMLMorphos(); }
    void GenereXMLEtatsLangue() override
    {
        // Throws before adding anything, at a point where the enclosing document is already begun.
        // When it does not throw, the element written below gives the tests a landmark for the
        // language's place in the order.
        if (echoue)
            throw std::runtime_error("the language failed");
        PreteXML() += UniChaine(u"<etat_langue/>");
    }
    bool echoue = false;
};

// Gives each test a generator for “chien” on Linux with its tree still empty. Remplis adds the
// usual content and Partiel writes one document with the checks common to all of them; the
// platform can be changed between two documents.
class DocumentsDefinitions : public testing::Test {
protected:
    DocumentsDefinitions()
    {
        g.PreteMotHomographe() = outils_definitions::Vedette(eLangue::Francais, u"chien");
        // The generator keeps the address of a member declared before it, which is therefore
        // destroyed after it.
        g.utilitairePhonetique = &phonetique;
        contexte.prefs.PrefsLing::MetsPlateforme(typPlateformeLinux);
    }

    // Two senses, the second reserved to the secondary documents, a locution
    // and a proverb, and the inflections with a note.
    void Remplis(bool avecDefinitions = true)
    {
        if (avecDefinitions) {
            g.AjouteDefinition().texte = u"Mammifère domestique.";
            Impl::Niveau &reserve = g.AjouteDefinition();
            reserve.texte = u"Sens réservé.";
            // Present in the tree but hidden from the main documents: finding or missing this text
            // tells which kind of document was written.
            reserve.infoCensure = Impl::kReserve;
        }
        Impl::Locution &l = g.AjouteLocution();
        l.niveau->titre = u"avoir du chien";
        l.groupesVarSyn.emplace_back();
        l.groupesVarSyn.back().variantes.push_back({UniChaine(u"avoir du chien"), 0, 0, false, {}, {}, {}});
        l.niveau->AjouteSousNiveau().texte = u"Avoir du charme.";
        // Type 3 is the proverbs, kept apart from the generator's own locutions, so a panel can
        // show one without the other.
        Impl::Section &proverbes = g.PreteSection(3);
        proverbes.codeSection = u"prov";
        proverbes.libellePluriel = u"Proverbes";
        Impl::Locution &p = proverbes.AjouteLocution();
        p.niveau->titre = u"Chien qui aboie ne mord pas";
        p.groupesVarSyn.emplace_back();
        p.groupesVarSyn.back().variantes.push_back({UniChaine(u"Chien qui aboie ne mord pas"), 0, 0, false, {}, {}, {}});
        p.niveau->AjouteSousNiveau().texte = u"Les menaces ne sont pas suivies d'effet.";
        auto pl = std::make_shared<Impl::Morphologie>(UniChaine(u"chiens"), &g.morphologie, 0, 0, 0);
        pl->descripteur = std::make_shared<DescripteurMorpho>();
        pl->descripteur->noType = 2;
        pl->descripteur->etiquette = u"pluriel";
        auto sg = std::make_shared<Impl::Morphologie>(UniChaine(u"chien"), &g.morphologie, 0, 0, 0);
        sg->descripteur = std::make_shared<DescripteurMorpho>();
        sg->descripteur->noType = 1;
        sg->descripteur->etiquette = u"singulier";
        // The plural is built first but the singular is added first; the order of these two calls
        // is the order of the list.
        g.morphologie.AjouteMorpho(sg);
        g.morphologie.AjouteMorpho(pl);
        // List 1 feeds the note of the column. List 0 is left empty here, and a later test fills
        // it to announce a difficulty.
        g.listesNotes[1].push_back({UniChaine(u"<etiquette>Note : </etiquette>Un pluriel régulier."), {}});
        // Comes last because both steps work on the finished tree; a test that adds a locution
        // afterwards has to compute the counts again.
        g.ConsolideStruct();
        g.CalculeCardinalites();
    }

    // Writes one document, checks that it parses and that the full-document bit is off again, then
    // gives it back as a string of its own, which later documents do not change.
    std::string Partiel(G::eTypeContenu type)
    {
        std::string const xml = S(g.DonneXMLPartiel(type));
        EXPECT_EQ(ErreurXML(UniChaine(QString::fromStdString(xml).toStdU16String())), "") << type << "\n" << xml;
        EXPECT_EQ(g.optionsDefinition & Impl::kOptionDocumentComplet, 0u) << type;
        return xml;
    }

    testing::NiceMock<fixture::ContextePersoLexique> contexte;
    fixture::UtilitairePhonetiqueFixture phonetique{eLangue::Francais};
    GenerateurDocuments g{contexte, UniChaine(u"chien"), fixture::ArticleFixture()};
};

// The positions of the texts in the document, which must be in that order.
void AttendsDansLOrdre(std::string const &xml, std::vector<std::string> const &textes)
{
    std::size_t depuis = 0;
    for (std::string const &t : textes) {
        // The search resumes after the previous match, so a text found only earlier in the
        // document fails. “chiens”, for instance, has to be found after the column opens. The
        // assertion leaves this helper only; the calling test goes on.
        std::size_t const p = xml.find(t, depuis);
        ASSERT_NE(p, std::string::npos) << t << " after " << depuis << "\n" << xml;
        depuis = p + t.size();
    }
}

TEST_F(DocumentsDefinitions, TheWholeArticleHasItsBlocksInOrder)
{
    Remplis();
    std::string const dico = Partiel(G::tcDefinitionsDico);
    AttendsDansLOrdre(dico, {"<contenant ", "type_contenu=\"definitionsDico\"", "<contexteFenetre",
                             "<etat_surligne_prep", "<etat_exemples_supp", "<etat_transcriptions_phonetiques",
                             "<etat_choix_prononciation", "<etat_langue/>", "<etat_affiche_decoupage_syll",
                             "Mammifère domestique.", "avoir du chien", "Chien qui aboie", "<colonne_precision>",
                             "chiens", "Un pluriel régulier.", "</colonne_precision>", "</contenant>"});
    // The level reserved to the secondary documents is not in the article.
    EXPECT_EQ(dico.find("Sens réservé."), std::string::npos);

    // Without precisions: the same document but the column.
    std::string const sansPrecisions = Partiel(G::tcDefinitionsDicoSansPrecisions);
    std::size_t const debut = dico.find("<colonne_precision>");
    std::size_t const fin = dico.find("</colonne_precision>") + std::string("</colonne_precision>").size();
    // Cuts the column out, closing tag included, and asks for equality on the rest. The second
    // document comes from the same generator, so the first must have left nothing that changes it,
    // and both must carry the same type_contenu.
    EXPECT_EQ(sansPrecisions, dico.substr(0, debut) + dico.substr(fin));
}

TEST_F(DocumentsDefinitions, UnavailableDefinitionsAreSaidInPlaceOfTheSections)
{
    Remplis();
    // Set on a full tree: the senses and locutions exist, so their absence below comes from this
    // flag and not from missing data. The column is still written.
    g.definitionsIndisponibles = true;
    std::string const xml = Partiel(G::tcDefinitionsDico);
    AttendsDansLOrdre(xml, {"<etat_affiche_decoupage_syll", "<def_indisponible/>", "<colonne_precision>",
                            "</contenant>"});
    EXPECT_EQ(xml.find("Mammifère"), std::string::npos);
    EXPECT_EQ(xml.find("avoir du chien"), std::string::npos);
}

TEST_F(DocumentsDefinitions, SecondaryPanels)
{
    Remplis();
    // The secondary definitions show the reserved sense, and no locution.
    std::string const secondaires = Partiel(G::tcDefinitionsSecondaires);
    AttendsDansLOrdre(secondaires, {"type_contenu=\"definitionsSecondaires\"", "<etat_choix_prononciation",
                                    "<etat_langue/>", "Mammifère domestique.", "Sens réservé."});
    // The same tree shows this locution in the next panel, so here it is the type of document that
    // leaves it out.
    EXPECT_EQ(secondaires.find("avoir du chien"), std::string::npos);
    EXPECT_EQ(secondaires.find("contexteFenetre"), std::string::npos);

    // Definitions and locutions: the window context, no proverbs, no column.
    std::string const deux = Partiel(G::tcDefinitionsLocutionsSecondaires);
    AttendsDansLOrdre(deux, {"type_contenu=\"definitionsLocutionsSecondaires\"", "<contexteFenetre",
                             "Mammifère domestique.", "avoir du chien"});
    EXPECT_EQ(deux.find("Chien qui aboie"), std::string::npos);
    EXPECT_EQ(deux.find("Sens réservé."), std::string::npos);
    EXPECT_EQ(deux.find("colonne_precision"), std::string::npos);

    // The guess-the-word game: no state element before the definitions, and
    // its column without the inflections.
    std::string const devinette = Partiel(G::tcDefinitionsDevinerMot);
    // One past the end of the opening tag, so its attributes are not searched. The slice stops at
    // the first work element and holds only what is written before the definitions.
    std::size_t const ouverture = devinette.find('>', devinette.find("<contenant ")) + 1;
    std::size_t const ouvrage = devinette.find("<ouvrage");
    ASSERT_NE(ouvrage, std::string::npos) << devinette;
    std::string const entre = devinette.substr(ouverture, ouvrage - ouverture);
    EXPECT_EQ(entre.find("<etat"), std::string::npos) << entre;
    EXPECT_EQ(entre.find("contexteFenetre"), std::string::npos) << entre;
    // The note is still there while the list of inflections is not: the column is reduced, not
    // removed.
    EXPECT_EQ(devinette.find("listemorpho"), std::string::npos);
    EXPECT_NE(devinette.find("Un pluriel régulier."), std::string::npos);
}

TEST_F(DocumentsDefinitions, AWordWithOnlyLocutionsShowsThemInItsDefinitionsPanel)
{
    // With no sense in the tree, the definitions panel turns into the locutions panel, and its
    // type_contenu says so.
    Remplis(false);
    std::string const xml = Partiel(G::tcDefinitionsSecondaires);
    EXPECT_NE(xml.find("type_contenu=\"locutionsSecondaires\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("avoir du chien"), std::string::npos);
}

TEST_F(DocumentsDefinitions, TheLocutionsPanelKeepsOnlyTheLocutionToHighlight)
{
    Remplis();
    Impl::Locution &autre = g.AjouteLocution();
    autre.niveau->titre = u"chien de garde";
    autre.groupesVarSyn.emplace_back();
    autre.groupesVarSyn.back().variantes.push_back({UniChaine(u"chien de garde"), 0, 0, false, {}, {}, {}});
    // The locution was added after Remplis had computed the counts, so they are computed again
    // before writing.
    g.CalculeCardinalites();
    // Compared by wording: it is the title and the only variant of the locution just added, and
    // “avoir du chien” must then disappear.
    g.MetsLocutionASurligner(UniChaine(u"chien de garde"));
    std::string const locutions = Partiel(G::tcLocutionsSecondaires);
    EXPECT_NE(locutions.find("chien de garde"), std::string::npos) << locutions;
    EXPECT_EQ(locutions.find("avoir du chien"), std::string::npos) << locutions;
    // The panel asked directly stays restricted for the generator's later
    // documents.
    EXPECT_TRUE(g.seulementLocutionASurligner);
    // SecondaryPanels finds “avoir du chien” in this same type of document. Its absence here comes
    // from the restriction left by the locutions panel.
    std::string const deux = Partiel(G::tcDefinitionsLocutionsSecondaires);
    EXPECT_EQ(deux.find("avoir du chien"), std::string::npos) << deux;
}

TEST_F(DocumentsDefinitions, TheDiscoveriesHaveTheirColumnButOnAPhone)
{
    Remplis();
    std::string xml = Partiel(G::tcDefinitionsDecouverte);
    EXPECT_NE(xml.find("<colonne_precision>"), std::string::npos);
    EXPECT_EQ(xml.find("<etat_langue/>"), std::string::npos);
    EXPECT_EQ(xml.find("Sens réservé."), std::string::npos);
    // The platform is read for each document, so one generator gives three answers: the column on
    // Linux, none on a phone, and the column again on a tablet.
    contexte.prefs.PrefsLing::MetsPlateforme(typPlateformeIPhone);
    xml = Partiel(G::tcDefinitionsDecouverte);
    EXPECT_EQ(xml.find("<colonne_precision>"), std::string::npos);
    contexte.prefs.PrefsLing::MetsPlateforme(typPlateformeIPad);
    xml = Partiel(G::tcDefinitionsDecouverte);
    EXPECT_NE(xml.find("<colonne_precision>"), std::string::npos);
}

TEST_F(DocumentsDefinitions, TheExtensionAnnouncesItsDifficulties)
{
    Remplis();
    std::string xml = Partiel(G::tcDefinitionsExtension);
    EXPECT_NE(xml.find("type_contenu=\"definitionsExtension\""), std::string::npos) << xml;
    EXPECT_EQ(xml.find("possede_difficultes"), std::string::npos);
    EXPECT_EQ(xml.find("colonne_precision"), std::string::npos);
    // A first entry in list 0 is enough to make the element appear. The document written just
    // before, with the list empty, has none.
    g.listesNotes[0].push_back({UniChaine(u"Une difficulté."), {}});
    xml = Partiel(G::tcDefinitionsExtension);
    AttendsDansLOrdre(xml, {"<etat_affiche_decoupage_syll", "<possede_difficultes/>", "Mammifère"});
}

TEST_F(DocumentsDefinitions, OtherTypesAreNotDocumentsOfTheArticle)
{
    Remplis();
    // The list ends with -3, which no document type uses: an unknown value must give an empty
    // string, as the valid but unrelated types do.
    for (G::eTypeContenu type : {G::tcDefinitionSens, G::tcPrononciations, G::tcDefsOuLocsSurlignees,
                                 G::tcColonnePrecisionsAugmentee, G::tcAucun, static_cast<G::eTypeContenu>(-3)})
        EXPECT_EQ(S(g.DonneXMLPartiel(type)), "") << type;
}

// A writer that throws in the middle of a main document must not leave the
// later documents hiding the reserved levels.
TEST_F(DocumentsDefinitions, AFailedDocumentLeavesTheReservedLevelsShown)
{
    Remplis();
    // These four types hide the reserved levels while they are written. The bit that does it must
    // be cleared on the way out of an exception too, not only on a normal return.
    for (G::eTypeContenu type : {G::tcDefinitionsDico, G::tcDefinitionsDicoSansPrecisions,
                                 G::tcDefinitionsExtension, G::tcDefinitionsLocutionsSecondaires}) {
        g.echoue = true;
        EXPECT_THROW(g.DonneXMLPartiel(type), std::runtime_error) << type;
        EXPECT_EQ(g.optionsDefinition & Impl::kOptionDocumentComplet, 0u) << type;
        // Must come before the next document: the secondary definitions also write the language's
        // element and would throw in their turn.
        g.echoue = false;
        // Partiel also checks that the text parses, so whatever the failed document had begun to
        // write must not show in this one.
        EXPECT_NE(Partiel(G::tcDefinitionsSecondaires).find("Sens réservé."), std::string::npos) << type;
    }
}

TEST_F(DocumentsDefinitions, TheCountOfHighlightedHeadwordsIsThePanels)
{
    Remplis();
    g.MetsChaineASurligner(UniChaine(u"chien"));
    // The result is not used; the document is written for the count it leaves in the generator.
    Partiel(G::tcDefinitionsDico);
    int32_t const dansArticle = g.DonneNbVedettesDansLoc();
    EXPECT_GT(dansArticle, 0);
    // The locutions panel asked through its display document counts its own:
    // the locution to highlight.
    g.MetsLocutionASurligner(UniChaine(u"avoir du chien"));
    g.DonneHTMLLoc(0);
    EXPECT_GT(g.DonneNbVedettesDansLoc(), 0);
    // A count that kept adding up would be larger than the article's as soon as the panel has one
    // highlighted headword. Staying at or below it shows that the panel starts again from zero.
    EXPECT_LE(g.DonneNbVedettesDansLoc(), dansArticle);
}

// ---- Display options ----

struct CasOptions {
    // One row gives the platform, the variant and the compact flag to set, then the document type
    // and the options that the display document must have in that state. The four unsigned values
    // are sets of bits, converted to their types when the options are built.
    typPlateforme plateforme;
    char16_t const *variante;
    bool compact;
    G::eTypeContenu type;
    O::eFormatAffichage format;
    O::eEtatEntetePrincipal entete;
    O::eOptionPresentation presentation;
    unsigned ajustements, script, supplementaires, degrades;
    std::vector<char16_t const *> classes;
};

constexpr auto kMac = static_cast<typPlateforme>(3);
constexpr auto kWin = typPlateformeWindows;
constexpr auto kLin = typPlateformeLinux;
constexpr auto kPad = typPlateformeIPad;
constexpr auto kPhone = typPlateformeIPhone;

// Compares a display document with one put together by hand from a row: the plain document of the
// expected type, to which the expected options are added. Both come from the same generator in the
// same state, so a difference lies in the type chosen or in its options.
class OptionsDocuments : public DocumentsDefinitions {
protected:
    // The options expected, with the dictionaries' font on mac.
    UniChaine Attendu(CasOptions const &c)
    {
        UniChaine xml = g.DonneXMLPartiel(c.type);
        O::ListeClassesCSS classes;
        for (char16_t const *classe : c.classes)
            classes.Ajoute(UniChaine(classe));
        O::ListeReglesCSS regles;
        unsigned supplementaires = c.supplementaires;
        // Mac's rows but the discoveries' and the game's have the
        // dictionaries' font, and its thin triangles from macOS 11.
        if (c.plateforme == kMac && c.type != G::tcDefinitionsDevinerMot && c.type != G::tcDefinitionsDecouverte) {
            // Must agree with the font and the size of 13 that Verifie puts in the preferences.
            regles.Ajoute({UniChaine(u"font-family"), UniChaine(u"Noto Serif")});
            regles.Ajoute({UniChaine(u"font-size"), UniChaine(u"13px")});
            // Depends on the system version reported when the test runs, so the expected bit is
            // added here and not written in the table.
            if (XMLGenerateurOuvrageImpl::EstMacOS11OuPlus(UniChaine(u"mac"),
                                                           XMLGenerateurOuvrageImpl::DonneSousPlateforme()))
                supplementaires |= OptionsXSLSupplementaires::kOptTrianglesMinces;
        }
        // The regular font and the light mode are the same for every row, which is why the table
        // has no column for them.
        G::AjouteOptionsXSL(xml, c.type,
                            O(O::kPoliceReguliere, c.format, O::kModeClair, c.entete, c.presentation,
                              OptionsXSLAjustements(c.ajustements), OptionsXSLJavaScript(c.script),
                              OptionsXSLSupplementaires(supplementaires), OptionsXSLDegrades(c.degrades), classes,
                              regles));
        return xml;
    }

    // Takes a plain function pointer, which the lambdas without captures convert to, so the three
    // entry points share one loop.
    void Verifie(std::vector<CasOptions> const &cas, UniChaine const &(*document)(Impl &))
    {
        // Adds the usual content to whatever the tree holds. A test that calls Verifie twice
        // therefore has it twice, which both sides of the comparison see.
        Remplis();
        contexte.prefs.MetsPoliceDictionnaires(UniChaine(u"Noto Serif"), 13);
        for (CasOptions const &c : cas) {
            SCOPED_TRACE(testing::Message() << c.plateforme << " " << S(UniChaine(c.variante)) << " " << c.compact);
            // Platform, variant and compact flag are all set again for each row, so that a row
            // takes none of them from the one before.
            contexte.prefs.PrefsLing::MetsPlateforme(c.plateforme);
            g.MetsVarianteContenu(XMLGenerateurOuvrage::VarianteContenu(c.variante));
            g.MetsAffichageCompact(c.compact);
            // Kept by value, and built before the document under test: both are written in the
            // generator's one buffer, and a reference would follow the second.
            UniChaine const attendu = Attendu(c);
            UniChaine const &obtenu = document(g);
            EXPECT_EQ(S(obtenu), S(attendu));
            // The document is given as a reference to the generator's own buffer. It lasts until
            // the next document is written, so a caller who needs it longer must copy it.
            EXPECT_EQ(&obtenu, &g.PreteXML());
        }
    }
};

TEST_F(OptionsDocuments, DefinitionsPanel)
{
    std::vector<CasOptions> const cas = {
        {kMac, u"", false, G::tcDefinitionsSecondaires, O::kFormatLarge, O::kEnteteDefile,
         O::kPresentationDefautSecondaire, 4, 5, 0, 0, {}},
        {kWin, u"", false, G::tcDefinitionsSecondaires, O::kFormatLarge, O::kEnteteDefile,
         O::kPresentationDefautSecondaire, 1, 5, 0, 0, {}},
        {kLin, u"", false, G::tcDefinitionsSecondaires, O::kFormatLarge, O::kEnteteDefile,
         O::kPresentationDefautSecondaire, 2, 5, 0, 0, {}},
        {kPad, u"", false, G::tcDefinitionsSecondaires, O::kFormatCompact, O::kEnteteDefile, O::kPresentationNative,
         80, 2, 64, 3, {u"ajustementsContenu", u"ajustementsPhylactere", u"pourDegrades"}},
        {kPhone, u"", false, G::tcDefinitionsSecondaires, O::kFormatCompact, O::kEnteteDefile, O::kPresentationNative,
         72, 2, 64, 3, {u"ajustementsCompact", u"ajustementsPhylactere", u"pourDegrades"}},
        {kWin, u"devinermot", false, G::tcDefinitionsDevinerMot, O::kFormatLarge, O::kSansEntete,
         O::kPresentationDefautPrincipal, 0, 0, 0, 0, {}},
        {kMac, u"devinermotpatrimoine", false, G::tcDefinitionsDevinerMot, O::kFormatLarge, O::kSansEntete,
         O::kPresentationDefautPrincipal, 0, 0, 0, 0, {}},
        {kPad, u"devinermot", true, G::tcDefinitionsDevinerMot, O::kFormatCompact, O::kSansEntete,
         O::kPresentationNative, 80, 2, 65, 3, {u"ajustementsContenu", u"pourDegrades"}},
        {kPad, u"devinermot", false, G::tcDefinitionsDevinerMot, O::kFormatMoyen, O::kSansEntete,
         O::kPresentationNative, 80, 2, 65, 3, {u"ajustementsContenu", u"pourDegrades"}},
        {kPhone, u"devinermot", false, G::tcDefinitionsDevinerMot, O::kFormatCompact, O::kSansEntete,
         O::kPresentationNative, 72, 2, 65, 3, {u"ajustementsContenu", u"pourDegrades"}},
    };
    // The variant decides the type: with none it is the secondary definitions, and with either of
    // the guess-the-word variants it is the game. For the game on a tablet, the compact flag moves
    // the format from medium to compact.
    Verifie(cas, [](Impl &g) -> UniChaine const & { return g.DonneHTMLDef(0); });
    // The argument is not read.
    contexte.prefs.PrefsLing::MetsPlateforme(kWin);
    g.MetsVarianteContenu(XMLGenerateurOuvrage::VarianteContenu(u""));
    // Copied into a string, since the next call writes over the buffer that the method returns.
    std::string const zero = S(g.DonneHTMLDef(0));
    EXPECT_EQ(S(g.DonneHTMLDef(7)), zero);
    // Names written out as text, for the Windows row above. Attendu adds its options with the same
    // function as the documents are expected to use, so a wrong name there would be wrong on both
    // sides and only show here.
    for (char const *attendu : {"dicos_quorvel_definitions_adaptatif.xsl", "definitionsSecondaires", "formatLarge",
                                "entete_defile", "presentationDefautSecondaire", "ajustements_windows",
                                "javascript_selection_qt", "javascript_findAndReplaceDOMText"})
        EXPECT_NE(zero.find(attendu), std::string::npos) << attendu << "\n" << zero;
}

TEST_F(OptionsDocuments, LocutionsPanel)
{
    std::vector<CasOptions> const cas = {
        {kMac, u"", false, G::tcLocutionsSecondaires, O::kFormatLarge, O::kEnteteDefile,
         O::kPresentationDefautSecondaire, 4, 5, 0, 0, {}},
        {kWin, u"", false, G::tcLocutionsSecondaires, O::kFormatLarge, O::kEnteteDefile,
         O::kPresentationDefautSecondaire, 1, 5, 0, 0, {}},
        {kLin, u"", false, G::tcLocutionsSecondaires, O::kFormatLarge, O::kEnteteDefile,
         O::kPresentationDefautSecondaire, 2, 5, 0, 0, {}},
        {kPad, u"", true, G::tcLocutionsSecondaires, O::kFormatLarge, O::kEnteteDefile, O::kPresentationNative, 80, 2,
         65, 3, {u"ajustementsPhylactere"}},
        {kPad, u"", false, G::tcLocutionsSecondaires, O::kFormatLarge, O::kEnteteDefile, O::kPresentationNative, 80, 2,
         65, 3, {u"ajustementsPanneauxSecondaires"}},
        {kPhone, u"", false, G::tcLocutionsSecondaires, O::kFormatCompact, O::kEnteteDefile, O::kPresentationNative,
         72, 2, 65, 3, {}},
    };
    // On a tablet the compact flag changes one thing in this panel, the CSS class; the format
    // stays large, unlike that of the definitions panel.
    Verifie(cas, [](Impl &g) -> UniChaine const & { return g.DonneHTMLLoc(0); });
}

TEST_F(OptionsDocuments, ArticleAndItsSecondaryPanel)
{
    std::vector<CasOptions> const secondaire = {
        {kMac, u"", false, G::tcDefinitionsLocutionsSecondaires, O::kFormatLarge, O::kEnteteDefile,
         O::kPresentationDefautSecondaire, 4, 5, 0, 0, {}},
        {kWin, u"", false, G::tcDefinitionsLocutionsSecondaires, O::kFormatLarge, O::kEnteteDefile,
         O::kPresentationDefautSecondaire, 1, 5, 0, 0, {}},
        {kLin, u"phylactere", false, G::tcDefinitionsLocutionsSecondaires, O::kFormatLarge, O::kEnteteDefile,
         O::kPresentationDefautPhylactere, 2, 5, 0, 0, {}},
        {kLin, u"phylactereguide", false, G::tcDefinitionsLocutionsSecondaires, O::kFormatLarge, O::kEnteteDefile,
         O::kPresentationDefautSecondaire, 2, 5, 0, 0, {}},
        {kPad, u"phylactere", true, G::tcDefinitionsLocutionsSecondaires, O::kFormatCompact, O::kEnteteDefile,
         O::kPresentationNative, 80, 2, 96, 3, {u"ajustementsPhylactere", u"ajustementsContenu"}},
        {kPad, u"", false, G::tcDefinitionsLocutionsSecondaires, O::kFormatCompact, O::kEnteteDefile,
         O::kPresentationNative, 80, 2, 97, 3, {u"ajustementsPanneauxSecondaires", u"ajustementsContenu"}},
        {kPhone, u"", false, G::tcDefinitionsLocutionsSecondaires, O::kFormatCompact, O::kEnteteDefile,
         O::kPresentationNative, 72, 2, 64, 3, {u"ajustementsCompact", u"ajustementsContenu", u"ajustementsiPhone"}},
        {kPhone, u"", true, G::tcDefinitionsLocutionsSecondaires, O::kFormatCompact, O::kEnteteDefile,
         O::kPresentationNative, 72, 2, 64, 3, {u"ajustementsPhylactere", u"ajustementsContenu", u"ajustementsiPhone"}},
    };
    // The argument 1 asks for the secondary panel. On Linux, “phylactere” changes the presentation
    // but “phylactereguide” does not, so the variant is compared whole and not by its beginning.
    // On a phone, the compact flag replaces the first class only.
    Verifie(secondaire, [](Impl &g) -> UniChaine const & { return g.DonneHTMLDefEtLoc(1); });

    std::vector<CasOptions> const article = {
        {kMac, u"", false, G::tcDefinitionsDicoSansPrecisions, O::kFormatLarge, O::kEnteteFixe,
         O::kPresentationDefautPrincipal, 4, 5, 0, 0, {}},
        {kWin, u"", false, G::tcDefinitionsDicoSansPrecisions, O::kFormatLarge, O::kEnteteFixe,
         O::kPresentationDefautPrincipal, 1, 5, 0, 0, {}},
        {kLin, u"phylactere", false, G::tcDefinitionsDicoSansPrecisions, O::kFormatLarge, O::kEnteteFixe,
         O::kPresentationDefautPrincipal, 2, 5, 0, 0, {}},
        {kPad, u"", true, G::tcDefinitionsDico, O::kFormatCompact, O::kSansEntete, O::kPresentationNative, 80, 2, 69,
         1, {u"ajustementsContenu", u"pourDegrades"}},
        {kPad, u"", false, G::tcDefinitionsDico, O::kFormatMoyen, O::kSansEntete, O::kPresentationNative, 80, 2, 69,
         3, {u"ajustementsContenu", u"pourDegrades"}},
        {kPhone, u"", false, G::tcDefinitionsDico, O::kFormatEtroit, O::kSansEntete, O::kPresentationNative, 72, 2,
         77, 3, {u"ajustementsContenu", u"pourDegrades"}},
        // The discoveries.
        {kWin, u"diaporama", false, G::tcDefinitionsDecouverte, O::kFormatLarge, O::kSansEntete,
         O::kPresentationDefautPrincipal, 0, 0, 0, 0, {}},
        {kMac, u"devinermot", false, G::tcDefinitionsDecouverte, O::kFormatLarge, O::kSansEntete,
         O::kPresentationDefautPrincipal, 0, 0, 0, 0, {}},
        {kPad, u"diaporama", true, G::tcDefinitionsDecouverte, O::kFormatCompact, O::kSansEntete,
         O::kPresentationNative, 80, 2, 69, 3, {u"ajustementsContenu", u"pourDegrades"}},
        {kPhone, u"diaporama", false, G::tcDefinitionsDecouverte, O::kFormatEtroit, O::kSansEntete,
         O::kPresentationNative, 72, 2, 77, 3, {u"ajustementsContenu", u"pourDegrades"}},
    };
    // With 0, the variant comes first: the slide show and the game give a discovery. Otherwise the
    // platform decides, the article without its column on the desktop and with it on tablets and
    // phones. A balloon variant changes nothing here.
    Verifie(article, [](Impl &g) -> UniChaine const & { return g.DonneHTMLDefEtLoc(0); });
}

TEST_F(OptionsDocuments, TheArticleNeedsTheArticleDisplayKind)
{
    Remplis();
    contexte.prefs.PrefsLing::MetsPlateforme(kLin);
    EXPECT_NE(S(g.DonneHTMLDefEtLoc(0)), "");
    // The article is refused under this value, with 0 as with 5. The checks that follow show that
    // the secondary panel and the discoveries are still written.
    g.MetsValeurReservee(3);
    EXPECT_EQ(S(g.DonneHTMLDefEtLoc(0)), "");
    EXPECT_EQ(S(g.DonneHTMLDefEtLoc(5)), "");
    // The panel and the discoveries do not depend on it.
    EXPECT_NE(S(g.DonneHTMLDefEtLoc(1)), "");
    g.MetsVarianteContenu(XMLGenerateurOuvrage::VarianteDiaporama());
    EXPECT_NE(S(g.DonneHTMLDefEtLoc(0)), "");
}

TEST_F(OptionsDocuments, OnlyTheMobileArticlesPutTheNoteZoneAtTheBottom)
{
    Remplis();
    // The three desktops have to come before the phone: the bit, once set, is not cleared by a
    // later document, and these checks would fail after it.
    for (typPlateforme p : {kLin, kWin, kMac}) {
        contexte.prefs.PrefsLing::MetsPlateforme(p);
        g.DonneHTMLDefEtLoc(0);
        EXPECT_EQ(g.DonneOptionsPage() & XMLGenerateurOuvrageImpl::kOptionZoneNote, 0) << p;
    }
    contexte.prefs.PrefsLing::MetsPlateforme(kPhone);
    g.DonneHTMLDefEtLoc(0);
    EXPECT_NE(g.DonneOptionsPage() & XMLGenerateurOuvrageImpl::kOptionZoneNote, 0);
    // It stays for the generator's later documents.
    contexte.prefs.PrefsLing::MetsPlateforme(kLin);
    g.DonneHTMLDefEtLoc(0);
    EXPECT_NE(g.DonneOptionsPage() & XMLGenerateurOuvrageImpl::kOptionZoneNote, 0);
}

} // namespace
