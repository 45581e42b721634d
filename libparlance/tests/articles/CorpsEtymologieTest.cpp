// The etymology body for each kind of record: unknown origin, numbered records,
// coordination of etymons, languages once or per word, senses, foreign
// inflections, decompositions, the headword's categories and the uncertainty
// markers; and its rendering through our sheets.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "libparlance/articles/XMLGenerateurEtymologie.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/RenduArticle.h"

namespace {

using namespace diacro;
using ::testing::NiceMock;

std::string U8Etym(UniChaine const &t)
{
    return fixture::EnUTF8Rendu(t);
}

// The last three fields are fixed link identifiers, the same for every word, so tests tell words
// apart by their form. The defaults describe a certain word without flags. Below, a certitude of 1
// brings out an uncertainty marker, and the flag values go with the fields a test fills in
// afterwards, such as 0x0100 with an inflection.
Parrain::MotParrain Mot(char16_t const *forme, uint8_t certitude = 0, uint16_t drapeaux = 0, uint16_t drapeaux2 = 0)
{
    Parrain::MotParrain m;
    m.forme = nbk::ChaineN(forme);
    m.certitude = certitude;
    m.drapeaux = drapeaux;
    m.drapeaux2 = drapeaux2;
    m.fragment = UniChaine(u"f");
    m.idMot = UniChaine(u"i");
    m.idMotFlexion = UniChaine(u"j");
    return m;
}

// The full name goes into both nomLong and langueSimple.nom. The abbreviation is "lat." whatever
// the language, Greek included, so an expectation that has to tell two languages apart must rest
// on the full name.
Parrain::LangueMarquee Langue_(char16_t const *nom, uint16_t drapeaux = 0)
{
    Parrain::LangueMarquee l;
    l.nomLong = nbk::ChaineN(nom);
    l.nomAbrege = nbk::ChaineN(u"lat.");
    l.langueSimple.nom = nbk::ChaineN(nom);
    l.noArticle = 1601;
    l.drapeaux = drapeaux;
    return l;
}

// Sets the sense's text alone. Tests that need a translation, of the word or of its inflection,
// add it to the returned object.
Parrain::SensMarque Sens_(char16_t const *texte)
{
    Parrain::SensMarque s;
    s.sens = nbk::ChaineN(texte);
    return s;
}

// The three lists are independent, which lets a case give fewer languages or senses than words. In
// the cases below, type 2 joins the words with "et", type 1 with "ou", and type 0 writes no
// coordination, language or sense.
Parrain Etymon(int type, std::initializer_list<Parrain::MotParrain> mots,
               std::initializer_list<Parrain::LangueMarquee> langues, std::initializer_list<Parrain::SensMarque> sens)
{
    Parrain p;
    p.typeCoordination = type;
    for (auto const &m : mots)
        p.mots.Ajoute(m);
    for (auto const &l : langues)
        p.langues.Ajoute(l);
    for (auto const &s : sens)
        p.sens.Ajoute(s);
    return p;
}

// Fills the main etymons and nothing else; a test that wants intermediate ones adds them to the
// returned record.
InfoEtymologieUtilisateur Enregistrement(std::initializer_list<Parrain> parrains)
{
    InfoEtymologieUtilisateur info;
    for (auto const &p : parrains)
        info.parrains.Ajoute(p);
    return info;
}

// Renders a body inside a page of the content type, through the staged sheet of
// that type (the history and the definitions sheets include the etymology one).
UniChaine RendsCorpsEtymologie(UniChaine const &corps,
                               XMLGenerateurGenerique::eTypeContenu type = XMLGenerateurGenerique::tcHistoriqueEtymologie)
{
    // The body may hold several etymologie elements side by side, and a document needs a single
    // root, so they are enclosed before AjouteOptionsXSL rewrites the string in place with the
    // options for the sheet.
    UniChaine xml = UniChaine(u"<contenant>") + corps + UniChaine(u"</contenant>");
    XMLGenerateurGenerique::AjouteOptionsXSL(xml, type, OptionsXSL());
    return fixture::RendsHTML(type, xml);
}

// Corps builds a new generator on every call and leaves two side results in dernierPlus and nb.
// The next call overwrites both, so a test must check them before it asks for another body.
class Etymologie : public ::testing::Test {
protected:
    // The default headword is "chat". A test that wants a word treated as the headword relies on
    // that form, so changing the default changes what the category test exercises.
    UniChaine Corps(std::initializer_list<InfoEtymologieUtilisateur> infos, char16_t const *vedette = u"chat")
    {
        ListeInfoEtymologieUtilisateur liste;
        for (auto const &i : infos)
            liste.Ajoute(i);
        XMLGenerateurEtymologieImpl g(contexte, nullptr, nullptr, std::move(liste));
        // Impl is declared further down the class; this compiles because a member function's body
        // sees the whole class.
        Impl::MotHomographePourLien mot(nullptr, eLangue::Francais, UniChaine(vedette), UniChaine(vedette),
                                        UniChaine(vedette));
        // The headword is set before anything is read from the generator, since the words of the
        // body are written differently when they are the headword.
        g.MetsVedette(mot, false);
        // Both values are read before the body is asked for, so the expectations on them hold for
        // a generator that has not yet written any XML.
        dernierPlus = g.AInfoDePlusFormeAuLong();
        nb = g.DonneNb();
        return g.DonneCorpsXML();
    }
    // The body wrapped in one element, parsed.
    static std::unique_ptr<fixture::DocumentRendu> Analyse(UniChaine const &corps)
    {
        // The added root makes an empty body or one with several records parse as one document.
        // This is why the paths in the tests start with /corps.
        return std::make_unique<fixture::DocumentRendu>(UniChaine(u"<corps>") + corps + UniChaine(u"</corps>"));
    }

    using Impl = XMLGenerateurOuvrageImpl;
    NiceMock<fixture::ContextePersoFake> contexte;
    bool dernierPlus = false;
    uint64_t nb = 0;
};

TEST_F(Etymologie, NoRecordUnknownOriginAndNumbering)
{
    // An empty list gives an empty string, not an empty etymologie element, and a count of zero.
    EXPECT_TRUE(Corps({}).EstVide());
    EXPECT_EQ(nb, 0u);
    // Unknown origin is a record whose one etymon has an empty word, an empty sense and no
    // language. The intermediate etymon added next has real text, and the exact comparison shows
    // that it neither cancels the unknown origin nor gets written.
    InfoEtymologieUtilisateur inconnue = Enregistrement({Etymon(1, {Mot(u"")}, {}, {Sens_(u"")})});
    inconnue.parrainsIntermediaires.Ajoute(Etymon(1, {Mot(u"x")}, {}, {Sens_(u"x")}));
    EXPECT_EQ(U8Etym(Corps({inconnue})), "<etymologie><est_origine_inconnue/>\n</etymologie>\n");
    auto const doc = Analyse(Corps({inconnue, inconnue}));
    ASSERT_TRUE(doc->EstBienForme());
    // Numbers appear once there are several records: the single record above has no nb attribute,
    // while two identical ones are numbered 1 and 2 and are not merged.
    EXPECT_EQ(doc->Valeurs("/corps/etymologie/@nb"), (std::vector<std::string>{"1", "2"}));
}

TEST_F(Etymologie, CoordinationLanguagesAndSenses)
{
    struct Cas {
        char const *nom;
        Parrain etymon;
        char const *separateurs;  // the coordination elements, in order
        std::size_t languesDansParrains;
        std::size_t languesAvant;
        std::size_t sens;
    } const kCas[] = {
        {"troisEt", Etymon(2, {Mot(u"a"), Mot(u"b"), Mot(u"c")}, {Langue_(u"latin")}, {Sens_(u"s")}), "virgule et", 0,
         1, 1},
        {"deuxOu", Etymon(1, {Mot(u"a"), Mot(u"b")}, {Langue_(u"latin")}, {Sens_(u"s")}), "ou", 0, 1, 1},
        {"deuxLangues", Etymon(2, {Mot(u"a"), Mot(u"b")}, {Langue_(u"latin"), Langue_(u"grec")}, {Sens_(u"s")}), "et",
         2, 0, 1},
        {"deuxSens", Etymon(2, {Mot(u"a"), Mot(u"b")}, {Langue_(u"latin")}, {Sens_(u"s1"), Sens_(u"s2")}), "et", 0, 1,
         2},
        {"typeZero", Etymon(0, {Mot(u"a"), Mot(u"b")}, {Langue_(u"latin")}, {Sens_(u"s")}), "", 0, 0, 0},
        // The senses run out before the words: the walk stops there.
        {"sensEpuises", Etymon(2, {Mot(u"a"), Mot(u"b"), Mot(u"c")}, {Langue_(u"latin")}, {Sens_(u"s1"), Sens_(u"s2")}),
         "virgule et", 0, 1, 2},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        UniChaine const corps = Corps({Enregistrement({c.etymon})});
        auto const doc = Analyse(corps);
        ASSERT_TRUE(doc->EstBienForme()) << U8Etym(corps);
        std::string ecrits;
        // The separators are counted name by name, so the text groups them as virgule, et, ou
        // whatever their place in the document. Three words of type 2 have one comma and one "et",
        // which gives "virgule et".
        for (char const *sep : {"virgule", "et", "ou"})
            for (std::size_t k = 0; k < doc->Compte((std::string("/corps/etymologie/etymon/") + sep).c_str()); ++k)
                ecrits += ecrits.empty() ? sep : std::string(" ") + sep;
        EXPECT_EQ(ecrits, c.separateurs);
        // One shared language is written once, before the words, and none inside them. With two
        // languages for two words, each word carries its own and none comes before, hence 2 and 0
        // for deuxLangues.
        EXPECT_EQ(doc->Compte("/corps/etymologie/etymon/parrain/langue"), c.languesDansParrains);
        EXPECT_EQ(doc->Compte("/corps/etymologie/etymon/langue"), c.languesAvant);
        EXPECT_EQ(doc->Compte("//sens_etymologie"), c.sens);
    }
}

TEST_F(Etymologie, InflectionsDecompositionsAndTheHeadword)
{
    // The inflected form comes from the word but its translation comes from the sense, so both
    // objects have to be filled for the inflection to be complete.
    Parrain::MotParrain genitif = Mot(u"cattus", 0, 0x0100);
    genitif.typeFlexion = nbk::ChaineN(u"génitif");
    genitif.introTypeFlexion = nbk::ChaineN(u"au");
    genitif.valeurFlexion = nbk::ChaineN(u"catti");
    Parrain::SensMarque sens = Sens_(u"chat");
    sens.traductionFlexion = nbk::ChaineN(u"du chat");
    UniChaine const flexion = Corps({Enregistrement({Etymon(1, {genitif}, {Langue_(u"latin")}, {sens})})});
    auto const docFlexion = Analyse(flexion);
    ASSERT_TRUE(docFlexion->EstBienForme()) << U8Etym(flexion);
    EXPECT_EQ(docFlexion->Compte("//flexion_etrangere/affiche_forme_canonique_et_flexion_etrangere"), 1u);
    EXPECT_EQ(docFlexion->Valeur("//flexion_etrangere/traduction"), "du chat");
    // Checked here because the next call to Corps replaces the value.
    EXPECT_TRUE(dernierPlus);

    // The certitude of 1 is there for the last expectation of this block: the marker has to land
    // inside the explanation, in its "min" form.
    Parrain::MotParrain decompose = Mot(u"kata", 1, 0x0200);
    // The bare ampersand would break the XML if copied as it stands. The value read back, "kat-a &
    // a", shows it was escaped and that the italic tags did not end up as visible text.
    decompose.explication = nbk::ChaineN(u"kat-a & <i>a</i>");
    Parrain::SensMarque sensDecomp = Sens_(u"");
    sensDecomp.traduction = nbk::ChaineN(u"en bas");
    UniChaine const decomp = Corps({Enregistrement({Etymon(1, {decompose}, {Langue_(u"grec")}, {sensDecomp})})});
    auto const docDecomp = Analyse(decomp);
    ASSERT_TRUE(docDecomp->EstBienForme()) << U8Etym(decomp);
    EXPECT_EQ(docDecomp->Compte("//explication_etymon_etranger[@type='decomposition']/langue"), 1u);
    EXPECT_EQ(docDecomp->Valeur("//chaine_etrangere"), "kat-a & a");
    EXPECT_EQ(docDecomp->Compte("//explication_etymon_etranger/incertain[@min]"), 1u);

    // The headword carries its categories; another linked word its ambiguous one.
    Parrain::MotParrain vedette = Mot(u"chat");
    // The quotes inside the category would close the attribute early if they were not escaped;
    // reading the same text back from the parsed document proves they were.
    vedette.categorie = nbk::ChaineN(u"nom \"m\"");
    vedette.introCategorie = nbk::ChaineN(u"Du nom");
    Parrain::MotParrain ambigu = Mot(u"gato", 0, 0, 0x0010);
    ambigu.categorie = nbk::ChaineN(u"adj.");
    UniChaine const mots = Corps({Enregistrement({Etymon(2, {vedette, ambigu}, {Langue_(u"latin")}, {Sens_(u"s")})})});
    auto const docMots = Analyse(mots);
    ASSERT_TRUE(docMots->EstBienForme()) << U8Etym(mots);
    EXPECT_EQ(docMots->Valeur("//mot_etymologie[1]/@categorie"), "nom \"m\"");
    // The introduction is also given in a form for the middle of a sentence: "Du nom" becomes "du
    // nom".
    EXPECT_EQ(docMots->Valeur("//mot_etymologie[1]/@intro_categorie_min"), "du nom");
    EXPECT_EQ(docMots->Valeur("//parrain[2]/mot_etymologie/@categ_ambi"), "adj.");
    EXPECT_EQ(docMots->Valeur("//parrain[2]/mot_etymologie/@type"), "reste");
}

TEST_F(Etymologie, UncertaintyMarkersMajThenMin)
{
    // A record without own words: the marker before the first word is "maj",
    // every marker after a word "min".
    UniChaine const corps = Corps({Enregistrement({Etymon(2, {Mot(u"a"), Mot(u"b", 1)}, {Langue_(u"latin")},
                                                          {Sens_(u"s")}),
                                                   Etymon(1, {Mot(u"c", 1)}, {Langue_(u"latin")}, {Sens_(u"t")})})});
    auto const doc = Analyse(corps);
    ASSERT_TRUE(doc->EstBienForme()) << U8Etym(corps);
    // Here b follows a in its etymon, and c opens the second etymon but not the record, because a
    // and b are already written. Both uncertain words therefore get "min", which makes two, and
    // none gets "maj".
    EXPECT_EQ(doc->Compte("//incertain[@maj]"), 0u);
    EXPECT_EQ(doc->Compte("//incertain[@min]"), 2u);

    UniChaine const premier = Corps({Enregistrement({Etymon(1, {Mot(u"a", 1)}, {Langue_(u"latin")}, {Sens_(u"s")}),
                                                     Etymon(1, {Mot(u"b")}, {Langue_(u"latin")}, {Sens_(u"t")})})});
    auto const docPremier = Analyse(premier);
    ASSERT_TRUE(docPremier->EstBienForme());
    // Now the uncertain word is the very first of the record, so its marker takes the "maj" form,
    // inside the first etymon.
    EXPECT_EQ(docPremier->Compte("/corps/etymologie/etymon[1]/incertain[@maj]"), 1u);
    EXPECT_EQ(docPremier->Compte("/corps/etymologie/etymons_incertains"), 0u);
}

TEST_F(Etymologie, HostileTextsStayText)
{
    Parrain::MotParrain m = Mot(u"<script>x</script> & co");
    // The name is written both as an attribute and as an element. The quote would end the first
    // and the "<" would break either, so both are read back and compared.
    Parrain::LangueMarquee l = Langue_(u"la\"tin<");
    UniChaine const corps = Corps({Enregistrement({Etymon(1, {m}, {l}, {Sens_(u"\"sens\" <i>x</i>")})})});
    auto const doc = Analyse(corps);
    ASSERT_TRUE(doc->EstBienForme()) << U8Etym(corps);
    EXPECT_EQ(doc->Valeur("//langue/@surligner"), "la\"tin<");
    EXPECT_EQ(doc->Valeur("//langue/long"), "la\"tin<");
    fixture::DocumentRendu const html(RendsCorpsEtymologie(corps));
    ASSERT_TRUE(html.EstBienForme());
    EXPECT_EQ(html.Compte(fixture::kScriptsEtrangers), 0u);
    // The words around the tags must survive: removing the whole text would also satisfy the check
    // on scripts.
    EXPECT_NE(html.Valeur("//h:div[@class='etymologie']").find("x & co"), std::string::npos);
}

TEST_F(Etymologie, BodyRendersThroughTheHistoryAndDefinitionsSheets)
{
    UniChaine const corps = Corps({Enregistrement(
        {Etymon(2, {Mot(u"cattus"), Mot(u"gattus", 1)}, {Langue_(u"latin")}, {Sens_(u"chat")})})});
    struct Cas {
        char const *nom;
        XMLGenerateurGenerique::eTypeContenu type;
        char const *classe;
    } const kCas[] = {
        {"historique", XMLGenerateurGenerique::tcHistoriqueEtymologie, "dicos historique"},
        {"historiqueComplet", XMLGenerateurGenerique::tcHistoriqueComplet, "dicos historique"},
        {"definitions", XMLGenerateurGenerique::tcDefinitionsDico, "dicos definitions"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        UniChaine const html = RendsCorpsEtymologie(corps, c.type);
        fixture::DocumentRendu const doc(html);
        ASSERT_TRUE(doc.EstBienForme()) << U8Etym(html);
        // Searching backwards from position 0 can match only at the start, so this tests a prefix;
        // the classes that come from the options may follow it.
        EXPECT_EQ(doc.Valeur("/h:html/h:body/@class").rfind(c.classe, 0), 0u) << doc.Valeur("/h:html/h:body/@class");
        // One link per word, the uncertain one included. The "peut-être" expected next comes from
        // the certitude of 1 on gattus.
        EXPECT_EQ(doc.Compte("//h:div[@class='etymologie']//h:a[@class='mot_etymologie']"), 2u);
        EXPECT_NE(doc.Valeur("//h:div[@class='etymologie']").find("peut-être"), std::string::npos);
        EXPECT_NE(doc.Valeur("//h:div[@class='etymologie']").find("emprunt au latin"), std::string::npos);
        EXPECT_EQ(doc.Compte(fixture::kScriptsEtrangers), 0u);
    }
}

} // namespace
