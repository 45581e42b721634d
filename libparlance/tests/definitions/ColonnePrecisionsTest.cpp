// The column of precisions: its document with the display options of each
// platform, its block of precisions holding the inflections and the notes,
// and the cases where the column or its block is left out.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/tests/definitions/OutilsArticleDefinitions.h"
#include "libparlance/tests/fixture/ContextePersoLexique.h"
#include "libparlance/tests/fixture/GenerateursFixture.h"
#include "libparlance/tests/fixture/OptionsAttendues.h"
#include "libparlance/tests/fixture/PhonetiqueFixture.h"
#include "libparlance/types/OptionsXSL.h"

namespace {

using Impl = XMLGenerateurDefinitionsImpl;
using G = XMLGenerateurGenerique;
using O = OptionsXSL;
using outils_definitions::ErreurXML;
using outils_definitions::S;

// Generator under test: the fixture supplies the article and the plumbing, while the two overrides
// lead back to the real implementation, so that the column is built by the code being tested and
// not by the fixture's canned answers.
class GenerateurColonne : public fixture::GenerateurDefinitionsFixture {
public:
    using GenerateurDefinitionsFixture::GenerateurDefinitionsFixture;
    // Goes straight to the general writer of inflections, whose output the tests look for as
    // listemorpho.
    void GenereXMLListeMorphoLangue() override { GenereXMLMorphos(); }
    // The fixture answers its own partial documents; the column is the article's.
    UniChaine DonneXMLPartiel(eTypeContenu type) override { return Impl::DonneXMLPartiel(type); }
};

// Gives the tests a small French article: the entry "cheval", one definition, a singular and a
// plural, and one note. A test changes one setting and writes the column again, so the differences
// it sees come from that setting.
class ColonnePrecisions : public testing::Test {
protected:
    // The data goes in first and is consolidated last, since the counts are taken from the
    // finished tree. A test that adds definitions afterwards would have to run both closing calls
    // again.
    ColonnePrecisions()
    {
        g.PreteMotHomographe() = outils_definitions::Vedette(eLangue::Francais, u"cheval");
        // Only the address is handed over, so the phonetics helper has to live as long as the
        // generator uses it.
        g.utilitairePhonetique = &phonetique;
        g.AjouteDefinition().texte = u"Grand mammifère.";
        // One string serves as both identifier and label, which is enough here because the tests
        // look at the inflected forms and not at the kinds.
        auto type = [](uint16_t no, char16_t const *etiquette) {
            auto t = std::make_shared<DescripteurMorpho>();
            t->noType = no;
            t->identifiant = etiquette;
            t->etiquette = etiquette;
            return t;
        };
        // The form is given the address of the collection it is added to below, so that collection
        // must be the generator's own and not a copy.
        auto sg = std::make_shared<Impl::Morphologie>(UniChaine(u"cheval"), &g.morphologie, 0, 0, 0);
        sg->descripteur = type(1, u"singulier");
        auto pl = std::make_shared<Impl::Morphologie>(UniChaine(u"chevaux"), &g.morphologie, 0, 0, 0);
        pl->descripteur = type(2, u"pluriel");
        g.morphologie.AjouteMorpho(sg);
        g.morphologie.AjouteMorpho(pl);
        // The note brings its own label as markup inside the text; the tests search for the words
        // after the label, which the tags do not interrupt.
        g.listesNotes[1].push_back({UniChaine(u"<etiquette>Note : </etiquette>Un pluriel en -aux."), {}});
        // The structure is settled before it is counted; the other order would count a tree that
        // consolidation can still change.
        g.ConsolideStruct();
        g.CalculeCardinalites();
    }

    // Declaration order matters: members are built from top to bottom and destroyed in reverse, so
    // the context and the phonetics helper exist before the generator and outlive it.
    testing::NiceMock<fixture::ContextePersoLexique> contexte;
    fixture::UtilitairePhonetiqueFixture phonetique{eLangue::Francais};
    GenerateurColonne g{contexte, UniChaine(u"cheval"), fixture::ArticleFixture()};
};

TEST_F(ColonnePrecisions, TheDocumentHoldsTheStatesTheInflectionsAndTheNotes)
{
    // The region number set here has to come out as region="qc" in the pronunciation state.
    phonetique.regionUtilisateur = 2;
    std::string const xml = S(g.DonneXMLColonnePrecisions());
    // An empty answer means that the document parses; otherwise the error text is shown, followed
    // by the document.
    EXPECT_EQ(ErreurXML(UniChaine(QString::fromStdString(xml).toStdU16String())), "") << xml;
    for (char const *attendu :
         {"<etat_transcriptions_phonetiques doit_afficher=\"0\"/>", "<etat_choix_prononciation region=\"qc\"/>",
          "col_precision", "<colonne_precision><blocremarque type=\"precisions\"", "<listemorpho>",
          "<chaine_flexion>chevaux</chaine_flexion>", "Un pluriel en -aux.", "</colonne_precision>"})
        EXPECT_NE(xml.find(attendu), std::string::npos) << attendu << "\n" << xml;
    // Comparing positions means something only because the loop above has already required both
    // strings: find answers npos, the largest value, for a string that is absent.
    EXPECT_LT(xml.find("<listemorpho>"), xml.find("Un pluriel"));

    // The guess-the-word column leaves out the inflections, not the notes.
    g.PreteXML().Vide();
    // Called directly, this method writes into the shared buffer, which is why the buffer is
    // emptied before each call; leftovers of the full column would still contain listemorpho.
    g.GenereXMLContenuColonnePrecisions(Impl::tcpDevinerMot);
    std::string const devinette = S(g.PreteXML());
    EXPECT_EQ(devinette.find("listemorpho"), std::string::npos);
    EXPECT_NE(devinette.find("Un pluriel"), std::string::npos);
    // A kind of column outside the seven writes an empty column.
    g.PreteXML().Vide();
    // The cast builds a value that no enumerator names, to reach the fallback: the element is
    // opened and closed with nothing in between.
    g.GenereXMLContenuColonnePrecisions(static_cast<Impl::eTypeColonnePrecisions>(9));
    EXPECT_EQ(S(g.PreteXML()), "<colonne_precision></colonne_precision>");
}

// Two ways of leaving things out are told apart: censored definitions remove the column element
// itself, while notes in the note zone leave the element in place but empty.
TEST_F(ColonnePrecisions, LeftOutWhenCensoredOrWhenTheNoteZoneHoldsNotes)
{
    // The flag is set after consolidation, directly on the result, so the writer must read it at
    // the time of the call.
    g.infoCensureDefs = Impl::kCache;
    EXPECT_EQ(S(g.DonneXMLColonnePrecisions()).find("colonne_precision"), std::string::npos);
    g.infoCensureDefs = 0;
    g.MetsNbNotesZoneNote(2);
    std::string xml = S(g.DonneXMLColonnePrecisions());
    EXPECT_NE(xml.find("<colonne_precision></colonne_precision>"), std::string::npos) << xml;
    // The two notes are still counted in the note zone; this switch alone brings the inflections
    // back into the column.
    g.precisionsMalgreZoneNote = true;
    xml = S(g.DonneXMLColonnePrecisions());
    EXPECT_NE(xml.find("<listemorpho>"), std::string::npos) << xml;
}

// Pairs a platform with the display options that its document must carry.
struct CasPlateforme {
    typPlateforme plateforme;
    fixture::OptionsAttendues options;
};

// The expected document is made from the column's own XML with the options of the platform
// applied, so this test pins down the options and leaves the content of the column to the others.
TEST_F(ColonnePrecisions, DisplayOptionsOfEachPlatform)
{
    // The size is given as the number 15 and expected in the document as "15px".
    contexte.prefs.MetsPoliceDictionnaires(UniChaine(u"Noto Serif"), 15);
    O::eFormatAffichage const compact = O::kFormatCompact;
    O::eEtatEntetePrincipal const sans = O::kSansEntete;
    O::eOptionPresentation const principale = O::kPresentationDefautPrincipal;
    CasPlateforme const cas[] = {
        {static_cast<typPlateforme>(3), {compact, sans, principale, 4, 5, 0, 0, {}, true}}, // mac
        {typPlateformeWindows, {compact, sans, principale, 1, 5, 0, 0, {}, false}},
        {typPlateformeLinux, {compact, sans, principale, 2, 5, 0, 0, {}, false}},
        {typPlateformeIPad,
         {compact, sans, O::kPresentationNative, 80, 2, 5, 3, {u"ajustementsContenu", u"pourDegrades"}, false}},
        {typPlateformeIPhone, {compact, sans, principale, 8, 2, 5, 0, {}, false}},
    };
    for (CasPlateforme const &c : cas) {
        // Naming the base class in the call bypasses virtual dispatch, so the real setter runs and
        // the platform does change from one row to the next. A plain call would reach the mock and
        // leave the platform as it was.
        contexte.prefs.PrefsLing::MetsPlateforme(c.plateforme); // the fixture mocks the setter
        // Held by value: the next call writes its document into the generator's buffer, and a
        // reference to that buffer would then compare the new document with itself.
        UniChaine const attendu = fixture::AvecOptionsAttendues(g.DonneXMLColonnePrecisions(), G::tcColonnePrecisions,
                                                                c.options, UniChaine(u"Noto Serif"), u"15px");
        // Kept as a reference, because the address is compared below as well as the text.
        UniChaine const &obtenu = g.DonneHTMLPrecisions();
        EXPECT_EQ(S(obtenu), S(attendu)) << static_cast<int>(c.plateforme);
        EXPECT_EQ(&obtenu, &g.PreteXML()) << "the document stays in the buffer";
    }
}

} // namespace

namespace
{

// The quick searches of the complements: one element each, the query
// percent-encoded, the texts escaped (a personal dictionary's word as plain
// text), under a "complement" block, or "autre_ressource" when the note zone
// holds notes; the block is left out without a search and from the columns
// that have no complements.
TEST_F(ColonnePrecisions, TheQuickSearchesAreTheComplementsBlock)
{
    // Checked before a search is added, so the block found later can only come from the one pushed
    // below.
    EXPECT_EQ(S(g.DonneXMLColonnePrecisions()).find("blocremarque type=\"complement\""), std::string::npos);

    // Each text holds characters that need a different treatment: a quotation mark in an
    // attribute, italics in the searched word, and reserved characters in the query.
    Impl::EntreeRechercheRapide recherche;
    recherche.nom = u"Anagrammes de";
    recherche.nomAbregay = u"Ana\"grammes";
    recherche.mot = u"ch<i>e</i>val";
    recherche.lien = u"<requete mot=\"cheval\">&'";
    recherche.type = Impl::rrAnagrammes;
    g.recherchesRapides.push_back(recherche);

    struct Cas {
        bool dicoPerso;
        char const *chaine;
    };
    // The same word is read in two ways. In an ordinary dictionary its italics are markup and pass
    // through; in a personal dictionary they are characters the user typed, so < becomes &lt;.
    for (Cas const &c : {Cas{false, "<chaine_recherche>ch<i>e</i>val</chaine_recherche>"},
                         Cas{true, "<chaine_recherche>ch&lt;i&gt;e&lt;/i&gt;val</chaine_recherche>"}}) {
        g.estDicoPerso = c.dicoPerso;
        std::string const xml = S(g.DonneXMLColonnePrecisions());
        EXPECT_EQ(ErreurXML(UniChaine(QString::fromStdString(xml).toStdU16String())), "") << xml;
        // One search gives nb="1" and a title that starts with its singular form.
        EXPECT_NE(xml.find("<blocremarque type=\"complement\" nb=\"1\"><titre><long><sing>Complément</sing>"),
                  std::string::npos)
            << xml;
        // In the link, < becomes %3C, the space %20, = %3D and the apostrophe %27, so nothing is
        // left for XML to escape. The short name is not a query and gets &quot; for its quotation
        // mark.
        EXPECT_NE(xml.find("<recherche_rapide lien=\"%3Crequete%20mot%3D%22cheval%22%3E%26%27\" nom=\"Anagrammes "
                           "de\" nom_abregay=\"Ana&quot;grammes\">"),
                  std::string::npos)
            << xml;
        EXPECT_NE(xml.find(c.chaine), std::string::npos) << xml;
        // After the precisions, inside the column.
        EXPECT_LT(xml.find("type=\"precisions\""), xml.find("type=\"complement\""));
        EXPECT_LT(xml.find("</recherche_rapide>"), xml.find("</colonne_precision>"));
    }
    // Back to an ordinary dictionary, so that the checks below do not depend on the last row of
    // the loop.
    g.estDicoPerso = false;

    // Only the main article's, the augmented column's and the augmented
    // locution's columns have complements.
    for (Impl::eTypeColonnePrecisions type :
         {Impl::tcpArticle, Impl::tcpDecouvertes, Impl::tcpDevinerMot, Impl::tcpColonneAugmentee,
          Impl::tcpColonneAugmenteeDecouvertes, Impl::tcpLocutionAugmentee, Impl::tcpLocutionAugmenteeDecouvertes}) {
        // Without this, the search written for tcpArticle would still be found when
        // tcpDecouvertes, which expects none, is checked.
        g.PreteXML().Vide();
        g.GenereXMLContenuColonnePrecisions(type);
        bool const attendu =
            type == Impl::tcpArticle || type == Impl::tcpColonneAugmentee || type == Impl::tcpLocutionAugmentee;
        EXPECT_EQ(S(g.PreteXML()).find("<recherche_rapide") != std::string::npos, attendu) << type;
    }

    // With notes in the note zone the block is another resource.
    g.MetsNbNotesZoneNote(1);
    // Notes in the zone change the type and the title of this block but do not remove it, unlike
    // the inflections, which disappear from the column in the same situation.
    std::string const xml = S(g.DonneXMLColonnePrecisions());
    EXPECT_NE(xml.find("<blocremarque type=\"autre_ressource\" nb=\"1\"><titre><long><sing>Autre ressource</sing>"),
              std::string::npos)
        << xml;
}

// The kinds of a personal dictionary's inflected forms: gender and number for
// French, number only for a French noun and for English, none for a verb or
// another type.
TEST(DescripteurFlexionDicoPerso, ByLanguageCategoryAndType)
{
    testing::NiceMock<fixture::ContextePersoLexique> contexte;
    struct Cas {
        eLangue langue;
        bool nom, verbe;
        uint8_t type;
        char const *etiquette; // nullptr: no row
        char16_t const *identifiant;
    };
    // The identifier keeps the gender even where the label drops it: type 3 of a French noun is
    // labelled "singulier" but still identified as "fs". In English type 3 gives no descriptor at
    // all, while types 1 and 2 do.
    Cas const cas[] = {
        {eLangue::Francais, false, false, 1, "masculin singulier", u"ms"},
        {eLangue::Francais, false, false, 2, "masculin pluriel", u"mp"},
        {eLangue::Francais, false, false, 3, "féminin singulier", u"fs"},
        {eLangue::Francais, false, false, 4, "féminin pluriel", u"fp"},
        {eLangue::Francais, true, false, 3, "singulier", u"fs"},
        {eLangue::Francais, true, false, 2, "pluriel", u"mp"},
        {eLangue::Anglais, false, false, 1, "singulier", u"ms"},
        {eLangue::Anglais, true, false, 2, "pluriel", u"mp"},
        {eLangue::Anglais, false, false, 3, nullptr, u""},
        {eLangue::Francais, false, true, 1, nullptr, u""},
        {eLangue::Francais, false, false, 20, nullptr, u""},
        {eLangue::Francais, false, false, 0, nullptr, u""},
        {eLangue::Francais, false, false, 5, nullptr, u""},
    };
    for (Cas const &c : cas) {
        // A new generator for each row, so the noun and verb flags of one row cannot reach the
        // next.
        GenerateurColonne g{contexte, UniChaine(u"mot"), fixture::ArticleFixture()};
        g.PreteMotHomographe() = outils_definitions::Vedette(c.langue, u"mot");
        g.vedetteEstNom = c.nom;
        g.vedetteEstVerbe = c.verbe;
        std::shared_ptr<DescripteurMorpho> const d = g.DescripteurFlexionDicoPerso(c.type);
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.langue) << " " << c.nom << c.verbe << " "
                                        << static_cast<int>(c.type));
        // Rows without a label expect a null pointer and stop here, before the lines that read
        // through it.
        if (c.etiquette == nullptr) {
            EXPECT_EQ(d, nullptr);
            continue;
        }
        // ASSERT and not EXPECT, because the next lines dereference the pointer; a failure here
        // ends the whole test, later rows included.
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->noType, c.type);
        EXPECT_EQ(S(d->etiquette), c.etiquette);
        EXPECT_EQ(d->identifiant, UniChaine(c.identifiant));
    }
    // The invariable form needs neither a headword nor a category, so the generator is used just
    // as it was built.
    GenerateurColonne g{contexte, UniChaine(u"mot"), fixture::ArticleFixture()};
    EXPECT_EQ(S(g.DescripteurInvariable()->etiquette), "invariable");
}

} // namespace
