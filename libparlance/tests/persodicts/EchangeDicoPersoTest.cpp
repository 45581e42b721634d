/*
 * Checks the exchange formats for personal dictionaries, XML and tab-separated text, mostly by
 * writing entries, reading them back and comparing the result with the start. Entries go from
 * EntreeEchangeDicoPerso through a writer to one UniChaine, then through the matching reader into
 * fresh variables. Where a round trip could hide the same mistake on both sides, the exact text
 * written or read is spelled out instead. Further tests cover the parts around the formats:
 * language codes, encoding labels, attribute names, and the import and cleaning of definitions.
 * The tests share no state beyond the two helpers, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libparlance/persodicts/EchangeDicoPerso.h"

namespace {

using namespace rdico;

// Takes no length, so the text ends at the first zero byte; cases that need a zero unit inside a
// value build it from a u16string_view instead. The accented literals must reach it as UTF-8
// bytes, which depends on how the compiler encodes narrow literals.
UniChaine U(char const *t)
{
    return UniChaine(t, UniChaine::kCodageUTF8);
}

// An entry that uses every field, with values that break naive escaping.
EntreeEchangeDicoPerso EntreeComplete()
{
    EntreeEchangeDicoPerso e;
    // Both languages at once: 2 for FR plus 4 for EN, the mask that is written as ML.
    e.masqueLangues = 6;
    e.forme = U("Smith & <Fils> \"père\"");
    e.categ = U("NP");
    // Types 1 and 3, with a gap between them: a reader that numbered the forms by position would
    // give back 1 and 2 and fail the comparison.
    e.flexions = {{1, U("Smith&Co"), true}, {3, U("Smithe<"), true}};
    e.attributs = {U("LastName"), U("Company")};
    // The French text holds a real tab, a real line break, a backslash and a bar. The English one
    // holds a backslash followed by the letter n, which the tabular format must bring back as
    // those two characters and not as a line break.
    e.definitions = {{eLangue::Francais, U("un\tdeux\nback\\slash | barre & <b>gras</b>")},
                     {eLangue::Anglais, U("a | b \\n not an escape \\|")}};
    e.traductions = {{U("EN-1"), U("a \"quoted\" & <word>"), U("N"), U("frag\tment")}};
    e.doublon = true;
    return e;
}

// Three entries cover different language situations: both languages, the default mask, and an
// English entry with a French definition. Comparing whole entries makes a field lost by either the
// writer or the reader show up.
TEST(EchangeDicoPersoXML, RoundTripOfEveryValue)
{
    std::vector<EntreeEchangeDicoPerso> entrees{EntreeComplete()};
    // In XML the two characters backslash and n mean a line break on import
    // (older files wrote them so): the value carries a lone backslash instead.
    entrees[0].definitions[1].texte = U("a | b \\ not an escape \\|");
    EntreeEchangeDicoPerso simple;
    simple.forme = U("bleuet");
    simple.categ = U("NP");
    simple.definitions = {{eLangue::Francais, U("fleur")}};
    entrees.push_back(simple);
    EntreeEchangeDicoPerso anglaise;
    // With mask 4 a definition read without a language of its own would come back as English, so
    // this entry passes only if the French of its definition survives in the XML.
    anglaise.masqueLangues = 4;
    anglaise.forme = U("NASA");
    anglaise.categ = U("Acronym");
    anglaise.definitions = {{eLangue::Francais, U("agence")}}; // not the entry's language
    entrees.push_back(anglaise);

    UniChaine const xml = DonneXMLDicoPerso(U("Mes mots & <autres>"), entrees, U("DOUBLON"));
    EXPECT_EQ(DevineContenu(xml), eContenuDicoPerso::XML);
    UniChaine nom;
    std::vector<EntreeEchangeDicoPerso> lues;
    ASSERT_TRUE(LisXMLDicoPerso(xml, nom, lues)) << xml.DonneUTF8().get();
    EXPECT_EQ(nom, U("Mes mots & <autres>"));
    // Fatal on purpose: the loop below indexes both vectors with the same i, which needs equal
    // sizes.
    ASSERT_EQ(lues.size(), entrees.size());
    for (std::size_t i = 0; i < lues.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lues[i], entrees[i]);
    }
}

// Fixes the text exactly, down to tabs and line breaks, so a change of layout that still reads
// back correctly is caught here.
TEST(EchangeDicoPersoXML, LayoutOfAnEntry)
{
    EntreeEchangeDicoPerso e;
    e.forme = U("Durand");
    e.categ = U("NP");
    // Only the first two forms may appear in the output: the third has an empty text and the
    // fourth has its flag set to false, and either one is enough to leave a form out.
    e.flexions = {{1, U("Durand"), true}, {2, U("Durands"), true}, {3, U(""), true}, {4, U("x"), false}};
    e.attributs = {U("LastName"), U("FirstName")};
    e.definitions = {{eLangue::Francais, U("nom")}};
    UniChaine const attendu = U("\t<entree langue=\"FR\" forme=\"Durand\" categ=\"NP\">\n"
                                "\t\t<flexions>\n"
                                "\t\t\t<ms>Durand</ms>\n"
                                "\t\t\t<mp>Durands</mp>\n"
                                "\t\t</flexions>\n"
                                "\t\t<attributs>\n"
                                "\t\t\t<last_name/><first_name/>\n"
                                "\t\t</attributs>\n"
                                "\t\t<definition>nom</definition>\n"
                                "\t</entree>\n");
    EXPECT_EQ(DonneEntreeXMLDicoPerso(e, U("DOUBLON")), attendu);
}

// Plain runs are copied whole: what comes before, between and after the
// characters that need a reference, or that XML cannot hold, must not move.
TEST(EchangeDicoPersoXML, EscapesAroundPlainRuns)
{
    struct Cas {
        std::u16string valeur, attribut, texte;
    };
    // Attribute and text columns differ where XML does. A reader turns a raw tab or line break in
    // an attribute into a space, so those become references there, while a raw carriage return
    // would be read as a line feed in both places. Quotes need a reference only in attributes.
    // Surrogates are written with hexadecimal escapes because universal character names cannot
    // denote them, and the literal after 01 is split so that b is not taken as another hexadecimal
    // digit.
    Cas const cas[] = {
        {u"plain", u"plain", u"plain"},
        {u"&start", u"&amp;start", u"&amp;start"},
        {u"end>", u"end&gt;", u"end&gt;"},
        {u"<&>", u"&lt;&amp;&gt;", u"&lt;&amp;&gt;"},
        {u"it's \"q\"", u"it&apos;s &quot;q&quot;", u"it's \"q\""},
        {u"a\x01" u"b", u"a\uFFFDb", u"a\uFFFDb"},
        {u"t\tn\nr\r", u"t&#9;n&#10;r&#13;", u"t\tn\nr&#13;"},
        {u"x\xD83D\xDE00y", u"x\xD83D\xDE00y", u"x\xD83D\xDE00y"},
        {u"x\xD83D", u"x\uFFFD", u"x\uFFFD"},
        {u"\xDE00x", u"\uFFFDx", u"\uFFFDx"},
        {u"é€\uD7FF\uE000\uFFFE", u"é€\uD7FF\uE000\uFFFD", u"é€\uD7FF\uE000\uFFFD"},
    };
    for (Cas const &c : cas) {
        // One value serves as both form and definition, so a single entry exercises the attribute
        // and the text escaping.
        EntreeEchangeDicoPerso e;
        e.forme = UniChaine(c.valeur);
        e.categ = U("NP");
        e.definitions = {{eLangue::Francais, UniChaine(c.valeur)}};
        std::u16string const xml = DonneEntreeXMLDicoPerso(e, U("DOUBLON")).Texte();
        EXPECT_NE(xml.find(u"forme=\"" + c.attribut + u"\""), std::u16string::npos) << to_string(UniChaine(xml));
        EXPECT_NE(xml.find(u"<definition>" + c.texte + u"</definition>"), std::u16string::npos)
            << to_string(UniChaine(xml));
        // The appending variant must leave what the string already holds untouched and add exactly
        // what the returning variant gives.
        std::u16string ajoute(u"avant");
        AjouteEntreeXMLDicoPerso(ajoute, e, U("DOUBLON"));
        EXPECT_EQ(ajoute, u"avant" + xml);
    }
}

// The entry has no language, so the EN of the root supplies both its mask, 4, and the language of
// its definition. The inner b tags come back as plain characters of the text, and the two written
// line breaks in a row shrink to one.
TEST(EchangeDicoPersoXML, OlderFilesAndDocumentLanguage)
{
    // An older export: markup of the definition unescaped, no entry language, the
    // document's language given, a binary element, "\n" sequences.
    UniChaine const xml = U("<?xml version=\"1.0\"?>\n<dictionnaire_personnel nom=\"Vieux\" langue=\"EN\">"
                            "<entree forme=\"w\" categ=\"PN\"><binaire>AAAA</binaire>"
                            "<definition>un <b>mot</b>\\n\\nsuite</definition></entree>"
                            "</dictionnaire_personnel>");
    UniChaine nom;
    std::vector<EntreeEchangeDicoPerso> lues;
    ASSERT_TRUE(LisXMLDicoPerso(xml, nom, lues));
    ASSERT_EQ(lues.size(), 1u);
    EXPECT_EQ(lues[0].masqueLangues, 4u);
    ASSERT_EQ(lues[0].definitions.size(), 1u);
    EXPECT_EQ(lues[0].definitions[0].langue, eLangue::Anglais);
    EXPECT_EQ(lues[0].definitions[0].texte, U("un <b>mot</b>\nsuite"));
}

// Reading is all or nothing as far as the return value goes: one structural error anywhere makes
// it false, even when complete entries come before it.
TEST(EchangeDicoPersoXML, DamagedDocumentsFail)
{
    std::vector<EntreeEchangeDicoPerso> entrees{EntreeComplete()};
    UniChaine const xml = DonneXMLDicoPerso(U("Nom"), entrees, U("DOUBLON"));
    std::u16string const complet = xml.Texte();
    struct Cas {
        char const *nom;
        std::u16string texte;
    } const kCas[] = {
        {"vide", u""},
        {"tronqueAuMilieu", complet.substr(0, complet.size() / 2)},
        {"sansFin", complet.substr(0, complet.find(u"</dictionnaire_personnel>"))},
        {"autreRacine", u"<?xml version=\"1.0\"?><autre/>"},
        {"entiteInconnue", u"<dictionnaire_personnel nom=\"&eacute;\"/>"},
        {"baliseCroisee", u"<dictionnaire_personnel><entree forme=\"a\"><definition></entree></definition>"
                          u"</dictionnaire_personnel>"},
        {"texteApres", u"<dictionnaire_personnel/><x/>"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        UniChaine nom;
        std::vector<EntreeEchangeDicoPerso> lues;
        // Only the return value is checked. What nom and lues hold after a failure is not fixed by
        // this test, so callers should not rely on it.
        EXPECT_FALSE(LisXMLDicoPerso(UniChaine(c.texte), nom, lues));
    }
}

// Four characters are escaped: tab, line break, backslash and bar. The backslash has to be
// doubled, or a text holding a backslash and then n would read back as a line break: that pair is
// written as two backslashes and n, and the reader takes the first two together before it meets
// the n.
TEST(EchangeDicoPersoTabule, DefinitionEscapesRoundTrip)
{
    struct Cas {
        char const *nom;
        char const *definition;
        char const *echappee;
    } const kCas[] = {
        {"simple", "fleur", "fleur"},
        {"tabulation", "a\tb", "a\\tb"},
        {"sautDeLigne", "a\nb", "a\\nb"},
        {"backslash", "a\\b", "a\\\\b"},
        {"barre", "a|b", "a\\|b"},
        {"backslashPuisN", "a\\nb", "a\\\\nb"},
        {"backslashFinal", "fin\\", "fin\\\\"},
        {"backslashBarre", "\\|", "\\\\\\|"},
        {"echappesAccoles", "\n\t|\\", "\\n\\t\\|\\\\"},
        {"barresAuxBouts", "|mot entre barres|", "\\|mot entre barres\\|"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        UniChaine const echappee = EchappeDefinitionTabulee(U(c.definition));
        EXPECT_EQ(echappee, U(c.echappee));
        EXPECT_EQ(DesechappeDefinitionTabulee(echappee), U(c.definition));
        // Alone or among several languages, the field reads back identical.
        for (bool plusieurs : {false, true}) {
            // The default language given to the reader is that of the first definition, so a lone
            // definition comes back the same whether or not its field carries a tag.
            std::vector<DefinitionEchangeDicoPerso> defs{{eLangue::Francais, U(c.definition)}};
            if (plusieurs)
                defs.push_back({eLangue::Anglais, U(c.definition)});
            EXPECT_EQ(LisChampDefinitions(DonneChampDefinitions(defs), eLangue::Francais), defs);
        }
    }
    // An unknown escape stays as written.
    EXPECT_EQ(DesechappeDefinitionTabulee(U("a\\qb\\")), U("a\\qb\\"));
    // A definition of language Autre gets an empty code, hence the two bars side by side before b.
    EXPECT_EQ(DonneChampDefinitions({{eLangue::Francais, U("a")}, {eLangue::Autre, U("b")}}), U("|FR|a||b"));
}

// Fields as files hold them, tagged or not, with and without escapes: the
// tagged pieces go by pairs (a last piece alone is dropped), a field that does
// not start with "|" is one definition, and a text stops at a zero unit.
TEST(EchangeDicoPersoTabule, DefinitionFieldsAsWritten)
{
    using Defs = std::vector<DefinitionEchangeDicoPerso>;
    struct Cas {
        char const *nom;
        // Cases with a zero unit give the length explicitly, since a view built from the bare
        // literal would stop at that zero. The count must follow the text: a, bar, b, zero and c
        // make 5. The views point into literals, so they stay valid for the whole test.
        std::u16string_view champ;
        Defs attendues;
    } const kCas[] = {
        {"nu", u"fleur", {{eLangue::Anglais, U("fleur")}}},
        {"deuxLangues", u"|FR|fleur|EN|flower", {{eLangue::Francais, U("fleur")}, {eLangue::Anglais, U("flower")}}},
        {"codeInconnu", u"|DE|Blume", {{eLangue::Autre, U("Blume")}}},
        {"sansCode", u"|FR|a||b", {{eLangue::Francais, U("a")}, {eLangue::Autre, U("b")}}},
        {"dernierCodeSeul", u"|FR|a|EN", {{eLangue::Francais, U("a")}}},
        {"codeSeul", u"|FR", {}},
        {"barreSeule", u"|", {}},
        {"deuxBarres", u"||", {{eLangue::Autre, U("")}}},
        {"texteVide", u"|FR|", {{eLangue::Francais, U("")}}},
        {"barreAncienne", u"a|b", {{eLangue::Anglais, U("a|b")}}},
        {"barreAncienneEchappee", u"a|b\\n", {{eLangue::Anglais, U("a|b\n")}}},
        {"etiqueteEchappe", u"|FR|a\\|b|EN|c\\nd", {{eLangue::Francais, U("a|b")}, {eLangue::Anglais, U("c\nd")}}},
        {"zeroNu", std::u16string_view(u"a|b\0c", 5), {{eLangue::Anglais, U("a|b")}}},
        {"zeroEtiquete", std::u16string_view(u"|FR|a\0b|EN|c", 12),
         {{eLangue::Francais, U("a")}, {eLangue::Anglais, U("c")}}},
        // The field is looked at eight units at a time, then unit by unit: a
        // backslash, a "|" or a zero unit is seen at each place of a step and
        // in the units after the last step.
        {"obliqueFinPas", u"abcdefg\\nxyz", {{eLangue::Anglais, U("abcdefg\nxyz")}}},
        {"obliqueDebutPas", u"abcdefgh\\nxyz", {{eLangue::Anglais, U("abcdefgh\nxyz")}}},
        {"obliqueFinDeuxiemePas", u"abcdefghijklmno\\nq", {{eLangue::Anglais, U("abcdefghijklmno\nq")}}},
        {"obliqueApresLesPas", u"abcdefghijklmnop\\n", {{eLangue::Anglais, U("abcdefghijklmnop\n")}}},
        {"zeroFinPas", std::u16string_view(u"a|cdefg\0ij", 10), {{eLangue::Anglais, U("a|cdefg")}}},
        {"zeroDebutPas", std::u16string_view(u"a|cdefgh\0ij", 11), {{eLangue::Anglais, U("a|cdefgh")}}},
        {"zeroApresLesPas", std::u16string_view(u"a|cdefghijklmnop\0q", 18),
         {{eLangue::Anglais, U("a|cdefghijklmnop")}}},
        {"barreDebutPas", std::u16string_view(u"a\0cdefgh|j", 10), {{eLangue::Anglais, U("a")}}},
        {"barreFinDeuxiemePas", std::u16string_view(u"a\0cdefghijklmno|j", 17), {{eLangue::Anglais, U("a")}}},
        {"barreApresLesPas", std::u16string_view(u"a\0cdefghijklmnop|", 17), {{eLangue::Anglais, U("a")}}},
        {"etiqueteLong", u"|FR|le mot abricot|EN|apricot tree",
         {{eLangue::Francais, U("le mot abricot")}, {eLangue::Anglais, U("apricot tree")}}},
        // Text before the first language tag is dropped: keeping it made the
        // whole field one untagged definition. A bar escaped, or around
        // another text, is no tag.
        {"texteAvantEtiquette", u"avant|FR|deux|EN|three", {{eLangue::Francais, U("deux")}, {eLangue::Anglais, U("three")}}},
        {"texteAvantEtiquetteEchappe", u"av\\nt|EN|three\\|x", {{eLangue::Anglais, U("three|x")}}},
        {"barreAvantEtiquette", u"a|b|FR|c", {{eLangue::Francais, U("c")}}},
        {"etiquetteEchappee", u"avant\\|FR|deux", {{eLangue::Anglais, U("avant|FR|deux")}}},
        {"pasUneEtiquette", u"avant|DE|zwei", {{eLangue::Anglais, U("avant|DE|zwei")}}},
    };
    // The default here is English, so an untagged field is told apart from one tagged FR. Position
    // decides what counts as a tag: at the start of the field an unknown code such as DE is
    // accepted and gives Autre, but after leading text only FR or EN starts the tagged part, and
    // with DE the whole field stays one definition. A zero ends an untagged field completely, yet
    // in a tagged one it cuts only its own piece and the next tag is still read.
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(LisChampDefinitions(UniChaine(c.champ), eLangue::Anglais), c.attendues);
    }
    // The "|" of tagged definitions are sought eight units at a time too: each
    // one at every place of a step and after the last.
    for (std::size_t k = 0; k <= 18; ++k) {
        std::u16string const a(k, u'a');
        std::u16string const b(k, u'b');
        std::u16string const champ = u"|FR|" + a + u"|EN|" + b;
        Defs const attendues = {{eLangue::Francais, UniChaine(a)}, {eLangue::Anglais, UniChaine(b)}};
        EXPECT_EQ(LisChampDefinitions(UniChaine(champ), eLangue::Anglais), attendues) << k;
    }
}

// Uses the entry with raw tabs, line breaks and bars in its values, because those are the
// characters that separate fields, lines and definitions.
TEST(EchangeDicoPersoTabule, TwoLanguagesOnOneLine)
{
    EntreeEchangeDicoPerso const e = EntreeComplete();
    UniChaine const ligne = DonneLigneTabulee(e, U("DOUBLON"));
    std::u16string const texte = ligne.Texte();
    // Must be fatal: calling back() on an empty string is undefined, and size() - 1 would wrap
    // around.
    ASSERT_FALSE(texte.empty());
    EXPECT_EQ(texte.back(), u'\n');
    EXPECT_EQ(texte.find(u'\n'), texte.size() - 1); // one line
    // Eight separators make nine fields. The tabs inside the definition and the translation
    // fragment must not add to the count, or the following fields would shift.
    EXPECT_EQ(std::count(texte.begin(), texte.end(), u'\t'), 8);
    EXPECT_NE(texte.find(u"|FR|un\\tdeux\\nback\\\\slash \\| barre"), std::u16string::npos);
    // The language code and the attributes share one field, joined by plus signs with the code
    // first.
    EXPECT_NE(texte.find(u"\tML+LastName+Company\t"), std::u16string::npos);
    EXPECT_NE(texte.find(u" // DOUBLON\n"), std::u16string::npos);

    EntreeEchangeDicoPerso lue;
    // The line reader is given the line without its final line break. It is not told the word that
    // marks duplicates either.
    ASSERT_TRUE(LisLigneTabulee(UniChaine(texte.substr(0, texte.size() - 1)), lue));
    EXPECT_EQ(lue, e);
}

TEST(EchangeDicoPersoTabule, FormsKeepTheirType)
{
    // Only the feminine forms: they stay feminine once read back.
    EntreeEchangeDicoPerso e;
    e.forme = U("actrice");
    e.categ = U("NP");
    // Types 3 and 4 with nothing at 1 and 2: the writer must keep the place of the missing
    // masculine forms, or these would be read back as types 1 and 2.
    e.flexions = {{3, U("actrice"), true}, {4, U("actrices"), true}};
    EntreeEchangeDicoPerso lue;
    ASSERT_TRUE(LisLigneTabulee(DonneLigneTabulee(e, U("D")), lue));
    EXPECT_EQ(lue.flexions, e.flexions);
}

// The file reader has no overall failure: it gathers the entries it understands and puts the lines
// it rejects in erreurs, unchanged, so one bad line does not cost the others.
TEST(EchangeDicoPersoTabule, WholeFileHeaderTitlesAndBadLines)
{
    std::vector<EntreeEchangeDicoPerso> entrees{EntreeComplete()};
    EntreeEchangeDicoPerso simple;
    simple.forme = U("bleuet");
    simple.categ = U("NP");
    entrees.push_back(simple);
    // The 3 is the encoding number whose label is utf_8, as the first header line shows.
    UniChaine const texte = DonneTexteTabule(MotsEchangeDicoPersoFrancais(), 3, U("Mes mots"), entrees);
    // 48 units: 19 for the encoding line and 17 for the name line, line breaks included, then 12
    // of the column titles. Changing a word of the header changes this count.
    EXPECT_EQ(texte.Texte().substr(0, 48), std::u16string(u"// encodage: utf_8\n// Nom: Mes mots\n// MOT\tCAT\u00C9G"));
    EXPECT_EQ(DevineContenu(texte), eContenuDicoPerso::Tabule);

    UniChaine avecErreurs = texte;
    // Three lines are added: one with a single field, an empty one, and one whose form is empty.
    // The empty line is skipped without being reported, so two errors are expected.
    avecErreurs += U("seul\n\n\tsans forme\n");
    UniChaine nom;
    std::vector<EntreeEchangeDicoPerso> lues;
    std::vector<UniChaine> erreurs;
    LisTexteTabule(avecErreurs, nom, lues, erreurs);
    EXPECT_EQ(nom, U("Mes mots"));
    EXPECT_EQ(lues, entrees);
    EXPECT_EQ(erreurs, (std::vector<UniChaine>{U("seul"), U("\tsans forme")}));

    // The English key of the name; a truncated last line is still one entry.
    nom = UniChaine();
    lues.clear();
    erreurs.clear();
    // The header has no space after the slashes, one before the colon, and a carriage return
    // before the line feed; none of these may end up in the name. The entry stops in its third
    // field and has no final line break.
    LisTexteTabule(U("//Name : Words\r\nbleu\tNP\tbl"), nom, lues, erreurs);
    EXPECT_EQ(nom, U("Words"));
    ASSERT_EQ(lues.size(), 1u);
    EXPECT_EQ(lues[0].flexions.size(), 1u);
    EXPECT_TRUE(erreurs.empty());
}

TEST(EchangeDicoPersoTabule, DamagedTranslationFieldIsAnError)
{
    EntreeEchangeDicoPerso lue;
    // The translation is cut inside the quoted value of its dico attribute, and that makes the
    // whole line fail rather than giving an entry without its translation.
    EXPECT_FALSE(LisLigneTabulee(U("mot\tNP\t\t\t\t\tFR\t\t<mot dico=\"a"), lue));
    // Comments and empty lines also return false, so the result alone does not mean damage:
    // LisTexteTabule reports neither its header lines nor an empty line as errors.
    EXPECT_FALSE(LisLigneTabulee(U("// commentaire"), lue));
    EXPECT_FALSE(LisLigneTabulee(U(""), lue));
}

TEST(EchangeDicoPersoVocabulaire, CodesMasksAndElementNames)
{
    // Only the exact capitals FR, EN and ML are known. Another code falls back to 2, French, while
    // an empty code gives 0, which keeps "no language given" distinct from "unknown language". The
    // near misses differ by length or by one letter, to catch a comparison that looks at only part
    // of the code.
    struct Cas {
        char const *nom;
        char16_t const *code;
        uint32_t masque;
    } const kCas[] = {
        {"fr", u"FR", 2}, {"en", u"EN", 4}, {"ml", u"ML", 6}, {"vide", u"", 0}, {"autre", u"DE", 2}, {"casse", u"en", 2},
        {"un de moins", u"M", 2}, {"un de plus", u"MLX", 2}, {"premier seul", u"MR", 2}, {"second seul", u"EL", 2},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(MasqueLanguesSelonCode(c.code), c.masque);
    }
    // A definition's language: FR and EN exactly, anything else the field's own.
    struct CasDefinition {
        char16_t const *code;
        eLangue langue;
    } const kDefinitions[] = {
        {u"FR", eLangue::Francais}, {u"EN", eLangue::Anglais}, {u"ML", eLangue::Autre}, {u"", eLangue::Autre},
        {u"F", eLangue::Autre},     {u"FRA", eLangue::Autre},  {u"ER", eLangue::Autre}, {u"fr", eLangue::Autre},
    };
    for (CasDefinition const &c : kDefinitions)
        EXPECT_EQ(LangueDefinitionSelonCode(c.code), c.langue) << nbk::ChaineN(c.code);
    EXPECT_EQ(CodeSelonMasqueLangues(4), nbk::ChaineN(u"EN"));
    EXPECT_EQ(CodeSelonMasqueLangues(6), nbk::ChaineN(u"ML"));
    // The two directions are not inverse at the edge: an empty code gives mask 0, but mask 0 is
    // written as FR.
    EXPECT_EQ(CodeSelonMasqueLangues(0), nbk::ChaineN(u"FR"));
    EXPECT_EQ(NomElementAttribut(U("LastName")), U("last_name"));
    EXPECT_EQ(NomElementAttribut(U("NePasUtiliserPourAnalyse")), U("ne_pas_utiliser_pour_analyse"));
    // Going back needs every word boundary, including those around the one-letter word in
    // TitleOfAWork; Ile checks a name of a single word.
    for (char const *nom : {"LastName", "BatimentOuEdifice", "TitleOfAWork", "Ile"})
        EXPECT_EQ(NomAttributSelonElement(NomElementAttribut(U(nom))), U(nom)) << nom;
}

TEST(EchangeDicoPersoVocabulaire, EncodingLabels)
{
    EXPECT_EQ(EncodagePourEtiquette(u"utf_8"), 3);
    // Zero is a real encoding number here, so callers must compare with kEncodageInconnu and not
    // test for zero.
    EXPECT_EQ(EncodagePourEtiquette(u"mac_roman"), 0);
    EXPECT_EQ(EncodagePourEtiquette(u"UTF_8"), kEncodageInconnu);
    EXPECT_EQ(EncodagePourEtiquette(u""), kEncodageInconnu);
    // Both 3 and 100 belong to utf_8, and the label leads back to 3: a number is not necessarily
    // recovered through its label. A number without a label, such as 6, gives an empty string.
    EXPECT_EQ(EtiquettePourEncodage(100), nbk::ChaineN(u"utf_8"));
    EXPECT_EQ(EtiquettePourEncodage(5), nbk::ChaineN(u"utf_16_be"));
    EXPECT_TRUE(EtiquettePourEncodage(6).EstVide());
}

TEST(EchangeDicoPersoImport, NormalisationAndSenses)
{
    // With true, written escapes become real line breaks and a run of breaks shrinks to one,
    // whether it was written as escapes or as real characters. With false, a backslash followed by
    // n stays two characters.
    EXPECT_EQ(NormaliseDefinitionImportee(U("un¤deux"), true), U("un◊deux"));
    EXPECT_EQ(NormaliseDefinitionImportee(U("a\\n\\nb"), true), U("a\nb"));
    EXPECT_EQ(NormaliseDefinitionImportee(U("a\\r\\nb\n\n\nc"), true), U("a\nb\nc"));
    EXPECT_EQ(NormaliseDefinitionImportee(U("a\\nb"), false), U("a\\nb"));
    // Both separator signs split senses, so the text may be cut before or after normalisation.
    // Pieces are trimmed and blank ones dropped: the space between the two lozenges gives no
    // sense, and a text of separators alone gives an empty list.
    EXPECT_EQ(DecoupeSensDefinition(U("un ¤ deux◊ ◊trois ")), (std::vector<UniChaine>{U("un"), U("deux"), U("trois")}));
    EXPECT_TRUE(DecoupeSensDefinition(U(" ¤ ")).empty());
    EXPECT_EQ(DevineContenu(U("<?xml version=\"1.0\"?>")), eContenuDicoPerso::XML);
    // The XML declaration counts only at the very start; a single space before it makes the text
    // tabular.
    EXPECT_EQ(DevineContenu(U(" <?xml version=")), eContenuDicoPerso::Tabule);
}

TEST(EchangeDicoPersoBalisage, EntityTable)
{
    auto const &table = TableEntitesDicoPerso();
    // Fatal because the lines below index up to 18. They also fix the order: with the amp entity
    // first, whoever applies the table in sequence turns a doubly escaped eacute into the single
    // entity and then into é.
    ASSERT_EQ(table.size(), 72u);
    EXPECT_EQ(table.front().first, U("&amp;"));
    EXPECT_EQ(table[1].second, U("/"));
    EXPECT_EQ(table[18], std::make_pair(U("&Agrave;"), U("À")));
    EXPECT_EQ(table.back(), std::make_pair(U("&uuml;"), U("ü")));
    for (auto const &paire : table)
        EXPECT_NE(paire.first, U("&times;"));
}

// Whatever comes in, the expected result has balanced tags, and text that is not accepted markup
// is shown rather than dropped.
TEST(EchangeDicoPersoBalisage, CleaningOfADefinition)
{
    struct Cas {
        char const *nom;
        char const *definition;
        char const *nettoyee;
    } const kCas[] = {
        {"grasEntiteEtBr", "<b>gras</b> &amp;eacute;<br/>", "<b>gras</b> é"},
        {"espaces", "<i>a</i>   <b>b</b>", "<i>a</i><espace/><b>b</b>"},
        {"nonFermee", "<i>ouvert <b>encore", "<i>ouvert <b>encore</b></i>"},
        {"fermetureCroisee", "<i><b>x</i>", "<i><b>x</b></i>"},
        {"fermetureSeule", "x</b>y", "x<b></b>y"},
        {"inconnueEnTexte", "<u>sous</u>", "&#60;u&#62;sous&#60;/u&#62;"},
        {"chevronsDuTexte", "a &lt; b &gt; c", "a &#60; b &#62; c"},
        {"chevronNu", "3 < 4", "3 &#60; 4"},
        {"esperluetteNue", "R&D", "R&amp;D"},
        {"entiteHTMLBrute", "caf&eacute;", "café"},
        {"supSub", "m<sup>2</sup> H<sub>2</sub>O", "m<sup>2</sup> H<sub>2</sub>O"},
        {"attributsRetires", "<b onclick=\"x()\">g</b>", "<b>g</b>"},
        {"lienHttps", "<a href=\"https://ex.org/?a=1&amp;b=2\" onclick=\"x()\">l</a>",
         "<a href=\"https://ex.org/?a=1&amp;b=2\">l</a>"},
        {"lienProgramme", "<a href='qorvdico:mot'>m</a>", "<a href=\"qorvdico:mot\">m</a>"},
        {"lienScript", "<a href=\"javascript:alert(1)\">l</a>", "<a>l</a>"},
        {"lienFichier", "<a href=\"file:///etc/passwd\">l</a>", "<a>l</a>"},
        {"commentaire", "a<!-- cach\u00E9 -->b", "ab"},
        {"baliseTronquee", "texte <b", "texte &#60;b"},
        {"vide", "", ""},
        // Characters XML cannot hold, raw or by reference, in text and in a tag
        // shown as text.
        {"controles", "a\x01" "b&#1;c<u\x02>", "a\uFFFDb\uFFFDc&#60;u\uFFFD&#62;"},
    };
    // Closing an outer element first closes those opened inside it, and what is still open at the
    // end is closed from the innermost outwards. A closing tag with nothing to close becomes an
    // empty pair. Blanks between two elements turn into an espace element. A link keeps its href
    // for https or the qorvdico scheme; with javascript or file the a element stays, but without
    // its address.
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(NettoieBalisageDefinition(U(c.definition)), U(c.nettoyee));
    }
}

// A fuzzer's finding: deep nesting followed by as many closing tags that close
// nothing open (each becomes an empty pair). Each used to walk down the whole stack of open elements, which
// made a definition of a few hundred kilobytes take minutes.
TEST(EchangeDicoPersoBalisage, DeepNestingAndStrayClosingTags)
{
    // If each stray closing tag walked the whole stack, this depth would cost about 400 million
    // steps. No time limit is asserted, so a return of that cost would show as a slow test, not a
    // failed one.
    constexpr int kProfondeur = 20000;
    std::string definition, attendue;
    for (int i = 0; i < kProfondeur; ++i)
        definition += "<i>";
    attendue = definition + "x";
    definition += "x";
    for (int i = 0; i < kProfondeur; ++i) {
        definition += "</b>";
        attendue += "<b></b>";
    }
    // After all the strays, a b that is really opened must still pair with its own closing tag,
    // and sup, never opened, gets an empty pair too. The i elements stay open throughout, so their
    // closing tags come last in the expected text.
    definition += "</sup><b>y</b>";
    attendue += "<sup></sup><b>y</b>";
    for (int i = 0; i < kProfondeur; ++i)
        attendue += "</i>";
    EXPECT_EQ(NettoieBalisageDefinition(U(definition.c_str())), U(attendue.c_str()));
}

} // namespace
