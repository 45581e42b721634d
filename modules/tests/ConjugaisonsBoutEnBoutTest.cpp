// The conjugation tables of the real modules, from the staged lexicons through
// the lexical interface: the verbs a writer checks give the forms of a checked
// table, under the options a page's links pass (auxiliary, pronominal form,
// agreement, condensed display, phonetics), and every page is well-formed XHTML
// through our sheet. The labels come from the modules' catalogues; a
// participle used as an adjective leads to its verb.

#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/settings/Localisation.h"
#include "libcorekit/settings/ParametresLien.h"
#include "libparlance/articles/XMLGenerateurConjugaisons.h"
#include "libparlance/definitions/ContenuConnexe.h"
#include "libparlance/engine/LocaleLibparlance.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/tests/fixture/RenduArticle.h"
#include "libparlance/tests/fixture/ScriptsPage.h"
#include "modules/tests/InterfaceBoutEnBout.h"

namespace boutenbout {
namespace {

using Generique = XMLGenerateurGenerique;

// The std::string copies the bytes within the return expression, so the result does not depend on
// whatever DonneUTF8() hands back temporarily. The tests use it to print XML in failure messages
// and to search titles as UTF-8 text.
std::string U8Conj(UniChaine const &u)
{
    return u.DonneUTF8().get();
}

// Base of all the tests here. The lookup of a word (Mot) and the lexical interface come from the
// parent fixture; this class adds the step from a word to its tables. The two parameterised
// fixtures below derive from it, so every test goes through the same path: find the word, build
// the tables, render, then query the document.
class ConjugaisonsBoutEnBout : public BoutEnBoutAvecInterface {
protected:
    // Takes ownership of the raw pointer the interface returns, so no caller deletes it. The word
    // is passed by address and stays the caller's: the tests keep it in a variable declared before
    // the tables, so it outlives them. Without a second argument the options are empty and the
    // verb's default tables are built.
    std::unique_ptr<XMLGenerateurConjugaisons> Tables(InterfaceRovavo_MotResultat const &mot,
                                                      ParametresLien const &lien = {})
    {
        return std::unique_ptr<XMLGenerateurConjugaisons>(interface->DonneGenerateurConjugParams(&mot, lien));
    }
};

// One expected tense of one word. The values are compared as a whole list, so a case fixes the
// number and the order of the rows as well as their text.
struct CasTemps {
    // Becomes the suffix of the test's name, so it must be unique among the cases and hold only
    // ASCII letters, digits or underscores, as GoogleTest requires. That is why the names carry no
    // accents (HairPresent for haïr).
    char const *nom;
    eLangue langue;
    // Need not be an infinitive: the case for "mangeons" looks up an inflected form and expects
    // the table of "manger".
    char16_t const *mot;
    // Part of the choice of entry: "be" is asked for both as "aux" and as "verbe" in the cases
    // below.
    char const *categ;
    ParametresLien lien;
    // The value of the ident attribute in the XML. It is put between single quotes in an XPath, so
    // it must not contain an apostrophe.
    char const *temps;
    std::vector<std::string> lignes; // each row as read: pronoun, auxiliary, form
};

// WithParamInterface adds GetParam() to a class that already has its test base through the
// fixture; deriving from TestWithParam as well would bring in a second one.
class FormesAttendues : public ConjugaisonsBoutEnBout, public ::testing::WithParamInterface<CasTemps> {};

// Checks each case twice: first the forms in the raw XML, then that the full page built from the
// same tables object survives the sheet. The first half proves the content, the second only the
// structure of the page.
TEST_P(FormesAttendues, LeTempsDonneLesFormesDeLaTable)
{
    CasTemps const &cas = GetParam();
    std::unique_ptr<InterfaceRovavo_MotResultat> const mot = Mot(cas.mot, cas.langue, cas.categ);
    // An assertion rather than an expectation, since the next step dereferences the word; a
    // lexicon without the entry then fails this case alone instead of crashing the run.
    ASSERT_NE(mot, nullptr);
    std::unique_ptr<XMLGenerateurConjugaisons> const tables = Tables(*mot, cas.lien);
    ASSERT_NE(tables, nullptr);
    EXPECT_GT(tables->DonneNbConjugaisons(), 0u);
    UniChaine const xml = tables->DonneXMLPartiel(Generique::tcConjugaisonTables);
    fixture::DocumentRendu const doc(xml);
    // Only the first 600 bytes are printed, enough to see where the XML starts to go wrong without
    // flooding the log. substr accepts a length beyond the end, so short output is fine.
    ASSERT_TRUE(doc.EstBienForme()) << U8Conj(xml).substr(0, 600);
    // For EtrePresent this gives //temps[@ident='indicatif_present']/flexion, whose six nodes are
    // the six rows. A misspelt tense selects nothing and fails against the expected rows.
    std::string const chemin = std::string("//temps[@ident='") + cas.temps + "']/flexion";
    // Each value is the whole text of a flexion element, with pronoun, auxiliary and form run
    // together. Spaces and typographic apostrophes therefore count: "j’ai été" with a straight
    // apostrophe would not match.
    EXPECT_EQ(doc.Valeurs(chemin.c_str()), cas.lignes) << U8Conj(xml).substr(0, 3000);

    // The page through our sheet.
    UniChaine const complet = tables->DonneXMLComplet(Generique::tcConjugaisonTables, {});
    // The sheet is given the complete XML, not the partial one used above. Its output is XHTML in
    // a namespace, hence the h: prefix in the queries on the page.
    fixture::DocumentRendu const html(fixture::RendsHTML(Generique::tcConjugaisonTables, complet));
    ASSERT_TRUE(html.EstBienForme());
    EXPECT_GT(html.Compte("//h:table[@class='temps']"), 0u);
    // The constant is an XPath shared by the page tests; the page passes only if no node matches
    // it.
    EXPECT_TRUE(html.Valeurs(fixture::kScriptsEtrangers).empty());
}

// An empty set of options, the same as the default argument of Tables, named so that each case
// states its options.
ParametresLien const kAucun{};
// Option value 2 selects être, as the auxiliary's idaux attribute confirms in the test of the
// auxiliaries. It matters for a verb that takes both: "monter" goes from "j’ai monté" to "je suis
// monté(e)".
ParametresLien const kEtre{{"kOptionConjugaisonAuxiliaireCourant", "2"}};
ParametresLien const kPronominal{{"kOptionConjugaisonEstFormePronominale", "1"}};
// Agreement with être in the feminine. Without it the gender of je, tu, nous and vous is left
// open, as in "je suis allé(e)"; with it the row reads "je suis allée", and the third person
// pronoun changes too, from "il est allé" to "elle est allée".
ParametresLien const kFeminin{{"kOptionConjugaisonMasqueOptionAccordAvecEtre", "2"}};
// Agreement with avoir follows a direct object and not the subject, so one choice applies to every
// row: value 3 gives the feminine plural throughout, "j’avais mangées" as well as "nous avions
// mangées".
ParametresLien const kAccordAvoir{{"kOptionConjugaisonMasqueOptionAccordAvecAvoir", "3"}};

// Shorthand for the case tables; the tests further down also compare against FR and EN to choose a
// result by language.
constexpr eLangue FR = eLangue::Francais;
constexpr eLangue EN = eLangue::Anglais;

// The cases are chosen for what can break: elision (j’aurai, qu’il ait) and its absence before the
// h of "je hais", spelling changes in the stem (mangeai, appelle, studies), pronouns placed after
// the verb (lave-toi), and tenses with fewer than six rows. "pleuvoir" has two rows, not four
// empty ones besides, and the English imperative has two. The participle of "manger" is a single
// row holding four forms, which the text of the element joins without spaces:
// "mangémangéemangésmangées".
INSTANTIATE_TEST_SUITE_P(
    Lexiques, FormesAttendues,
    ::testing::Values(
        CasTemps{"EtrePresent", FR, u"être", "verbe", kAucun, "indicatif_present",
                 {"je suis", "tu es", "il est", "nous sommes", "vous êtes", "ils sont"}},
        CasTemps{"EtrePasseCompose", FR, u"être", "verbe", kAucun, "indicatif_passe_compose",
                 {"j’ai été", "tu as été", "il a été", "nous avons été", "vous avez été", "ils ont été"}},
        CasTemps{"EtreImperatif", FR, u"être", "verbe", kAucun, "imperatif_present", {"sois", "soyons", "soyez"}},
        CasTemps{"AvoirFutur", FR, u"avoir", "verbe", kAucun, "indicatif_futur_simple",
                 {"j’aurai", "tu auras", "il aura", "nous aurons", "vous aurez", "ils auront"}},
        CasTemps{"AvoirSubjonctif", FR, u"avoir", "verbe", kAucun, "subjonctif_present",
                 {"que j’aie", "que tu aies", "qu’il ait", "que nous ayons", "que vous ayez", "qu’ils aient"}},
        CasTemps{"AllerPresent", FR, u"aller", "verbe", kAucun, "indicatif_present",
                 {"je vais", "tu vas", "il va", "nous allons", "vous allez", "ils vont"}},
        CasTemps{"AllerPasseCompose", FR, u"aller", "verbe", kAucun, "indicatif_passe_compose",
                 {"je suis allé(e)", "tu es allé(e)", "il est allé", "nous sommes allé(e)s", "vous êtes allé(e)s",
                  "ils sont allés"}},
        CasTemps{"AllerAuFeminin", FR, u"aller", "verbe", kFeminin, "indicatif_passe_compose",
                 {"je suis allée", "tu es allée", "elle est allée", "nous sommes allées", "vous êtes allées",
                  "elles sont allées"}},
        CasTemps{"FaireConditionnel", FR, u"faire", "verbe", kAucun, "conditionnel_present",
                 {"je ferais", "tu ferais", "il ferait", "nous ferions", "vous feriez", "ils feraient"}},
        CasTemps{"FinirPresent", FR, u"finir", "verbe", kAucun, "indicatif_present",
                 {"je finis", "tu finis", "il finit", "nous finissons", "vous finissez", "ils finissent"}},
        CasTemps{"FinirSubjonctifImparfait", FR, u"finir", "verbe", kAucun, "subjonctif_imparfait",
                 {"que je finisse", "que tu finisses", "qu’il finît", "que nous finissions", "que vous finissiez",
                  "qu’ils finissent"}},
        CasTemps{"MangerPasseSimple", FR, u"manger", "verbe", kAucun, "indicatif_passe_simple",
                 {"je mangeai", "tu mangeas", "il mangea", "nous mangeâmes", "vous mangeâtes", "ils mangèrent"}},
        CasTemps{"MangerParticipe", FR, u"manger", "verbe", kAucun, "participe_passe", {"mangémangéemangésmangées"}},
        CasTemps{"MangerAccordAvoir", FR, u"manger", "verbe", kAccordAvoir, "indicatif_plus_que_parfait",
                 {"j’avais mangées", "tu avais mangées", "il avait mangées", "nous avions mangées",
                  "vous aviez mangées", "ils avaient mangées"}},
        CasTemps{"AppelerPresent", FR, u"appeler", "verbe", kAucun, "indicatif_present",
                 {"j’appelle", "tu appelles", "il appelle", "nous appelons", "vous appelez", "ils appellent"}},
        CasTemps{"SAppeler", FR, u"appeler", "verbe", kPronominal, "indicatif_present",
                 {"je m’appelle", "tu t’appelles", "il s’appelle", "nous nous appelons", "vous vous appelez",
                  "ils s’appellent"}},
        CasTemps{"VenirPlusQueParfait", FR, u"venir", "verbe", kAucun, "indicatif_plus_que_parfait",
                 {"j’étais venu(e)", "tu étais venu(e)", "il était venu", "nous étions venu(e)s",
                  "vous étiez venu(e)s", "ils étaient venus"}},
        CasTemps{"VenirInfinitifPasse", FR, u"venir", "verbe", kAucun, "infinitif_passe", {"être venu(e)"}},
        CasTemps{"MonterAvecAvoir", FR, u"monter", "verbe", kAucun, "indicatif_passe_compose",
                 {"j’ai monté", "tu as monté", "il a monté", "nous avons monté", "vous avez monté", "ils ont monté"}},
        CasTemps{"MonterAvecEtre", FR, u"monter", "verbe", kEtre, "indicatif_passe_compose",
                 {"je suis monté(e)", "tu es monté(e)", "il est monté", "nous sommes monté(e)s",
                  "vous êtes monté(e)s", "ils sont montés"}},
        CasTemps{"SeLaverPresent", FR, u"laver", "verbe", kPronominal, "indicatif_present",
                 {"je me lave", "tu te laves", "il se lave", "nous nous lavons", "vous vous lavez", "ils se lavent"}},
        CasTemps{"SeLaverPasseCompose", FR, u"laver", "verbe", kPronominal, "indicatif_passe_compose",
                 {"je me suis lavé(e)", "tu t’es lavé(e)", "il s’est lavé", "nous nous sommes lavé(e)s",
                  "vous vous êtes lavé(e)s", "ils se sont lavés"}},
        CasTemps{"SeLaverImperatif", FR, u"laver", "verbe", kPronominal, "imperatif_present",
                 {"lave-toi", "lavons-nous", "lavez-vous"}},
        CasTemps{"SeLaverInfinitif", FR, u"laver", "verbe", kPronominal, "infinitif_present", {"se laver"}},
        CasTemps{"HairPresent", FR, u"haïr", "verbe", kAucun, "indicatif_present",
                 {"je hais", "tu hais", "il hait", "nous haïssons", "vous haïssez", "ils haïssent"}},
        CasTemps{"HairPasseCompose", FR, u"haïr", "verbe", kAucun, "indicatif_passe_compose",
                 {"j’ai haï", "tu as haï", "il a haï", "nous avons haï", "vous avez haï", "ils ont haï"}},
        CasTemps{"UneFormeMeneASonVerbe", FR, u"mangeons", "verbe", kAucun, "indicatif_present",
                 {"je mange", "tu manges", "il mange", "nous mangeons", "vous mangez", "ils mangent"}},
        CasTemps{"PleuvoirDefectif", FR, u"pleuvoir", "verbe", kAucun, "indicatif_present",
                 {"il pleut", "ils pleuvent"}},
        CasTemps{"BePresent", EN, u"be", "aux", kAucun, "indicative_present",
                 {"I am", "you are", "he/she/it is", "we are", "you are", "they are"}},
        CasTemps{"BeVerbePast", EN, u"be", "verbe", kAucun, "indicative_past",
                 {"I was", "you were", "he/she/it was", "we were", "you were", "they were"}},
        CasTemps{"HavePresent", EN, u"have", "verbe", kAucun, "indicative_present",
                 {"I have", "you have", "he/she/it has", "we have", "you have", "they have"}},
        CasTemps{"GoPast", EN, u"go", "verbe", kAucun, "indicative_past",
                 {"I went", "you went", "he/she/it went", "we went", "you went", "they went"}},
        CasTemps{"GoPresentPerfect", EN, u"go", "verbe", kAucun, "indicative_present_perfect",
                 {"I have gone", "you have gone", "he/she/it has gone", "we have gone", "you have gone",
                  "they have gone"}},
        CasTemps{"GoFuturePerfectProgressive", EN, u"go", "verbe", kAucun, "indicative_future_perfect_progressive",
                 {"I will have been going", "you will have been going", "he/she/it will have been going",
                  "we will have been going", "you will have been going", "they will have been going"}},
        CasTemps{"DoPresent", EN, u"do", "verbe", kAucun, "indicative_present",
                 {"I do", "you do", "he/she/it does", "we do", "you do", "they do"}},
        CasTemps{"WritePastPerfect", EN, u"write", "verbe", kAucun, "indicative_past_perfect",
                 {"I had written", "you had written", "he/she/it had written", "we had written",
                  "you had written", "they had written"}},
        CasTemps{"WriteConditional", EN, u"write", "verbe", kAucun, "conditional_perfect",
                 {"I would have written", "you would have written", "he/she/it would have written",
                  "we would have written", "you would have written", "they would have written"}},
        CasTemps{"StudyPresent", EN, u"study", "verbe", kAucun, "indicative_present",
                 {"I study", "you study", "he/she/it studies", "we study", "you study", "they study"}},
        CasTemps{"StudyProgressive", EN, u"study", "verbe", kAucun, "indicative_past_progressive",
                 {"I was studying", "you were studying", "he/she/it was studying", "we were studying",
                  "you were studying", "they were studying"}},
        CasTemps{"BeSubjunctivePresent", EN, u"be", "aux", kAucun, "subjunctive_present",
                 {"that I be", "that you be", "that he/she/it be", "that we be", "that you be", "that they be"}},
        CasTemps{"BeSubjunctivePast", EN, u"be", "verbe", kAucun, "subjunctive_past",
                 {"if I were", "if you were", "if he/she/it were", "if we were", "if you were", "if they were"}},
        CasTemps{"GoSubjunctivePresent", EN, u"go", "verbe", kAucun, "subjunctive_present",
                 {"that I go", "that you go", "that he/she/it go", "that we go", "that you go", "that they go"}},
        CasTemps{"HaveSubjunctivePast", EN, u"have", "verbe", kAucun, "subjunctive_past",
                 {"if I had", "if you had", "if he/she/it had", "if we had", "if you had", "if they had"}},
        CasTemps{"StudyImperative", EN, u"study", "verbe", kAucun, "imperative_present", {"study", "let’s study"}},
        CasTemps{"CanModalPresent", EN, u"can", "aux", kAucun, "indicative_present",
                 {"I can", "you can", "he/she/it can", "we can", "you can", "they can"}},
        CasTemps{"CanModalPast", EN, u"can", "aux", kAucun, "indicative_past",
                 {"I could", "you could", "he/she/it could", "we could", "you could", "they could"}}),
    [](auto const &info) { return std::string(info.param.nom); });

// The parameterised cases prove that the two tenses of "can" have the right forms; this one proves
// that nothing else is written, such as an empty mode or tense for the forms a modal lacks.
TEST_F(ConjugaisonsBoutEnBout, UnModalNAQueSesQuelquesFormes)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> const can = Mot(u"can", eLangue::Anglais, "aux");
    ASSERT_NE(can, nullptr);
    std::unique_ptr<XMLGenerateurConjugaisons> const tables = Tables(*can);
    UniChaine const xml = tables->DonneXMLPartiel(Generique::tcConjugaisonTables);
    fixture::DocumentRendu const doc(xml);
    ASSERT_TRUE(doc.EstBienForme());
    // One mode, the indicative, with its present (can) and its past (could).
    EXPECT_EQ(doc.Compte("//mode"), 1u);
    EXPECT_EQ(doc.Compte("//temps"), 2u);
    // The language of the content follows the word, here an English one.
    EXPECT_EQ(doc.Valeur("//contenant/@xml:lang"), "en");
    // The title is reached through another class of the generator's hierarchy, so the pointer is
    // cast at run time. The result only borrows the object: tables still owns it and must stay
    // alive while page is used.
    auto *page = dynamic_cast<XMLGenerateurOuvrageImpl *>(tables.get());
    ASSERT_NE(page, nullptr);
    // Headed by the verb itself (the titles' translations are the engine's
    // catalogues', tested with them).
    EXPECT_NE(U8Conj(page->DonneTitreXMLEntete()).find("<b>can</b>"), std::string::npos);
}

// Follows the choice of auxiliary, then that of the pronominal form, from the raw XML to the links
// of the page. "monter" takes both auxiliaries, "venir" only être, and "laver" has a pronominal
// form.
TEST_F(ConjugaisonsBoutEnBout, LesAuxiliairesEtLeurChoix)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> const monter = Mot(u"monter", eLangue::Francais, "verbe");
    ASSERT_NE(monter, nullptr);
    // The generator is a temporary that lives until the end of this statement, long enough for its
    // XML to be produced and handed to the document, which is then queried on its own.
    fixture::DocumentRendu const avoir(Tables(*monter)->DonneXMLPartiel(Generique::tcConjugaisonTables));
    // Two separate facts: the list names every auxiliary the verb accepts, in a fixed order, while
    // actif marks the one used in the tables. With no option given, avoir is the active one.
    EXPECT_EQ(avoir.Valeurs("//listeauxiliaire/auxiliaire/@ident"), (std::vector<std::string>{"avoir", "etre"}));
    EXPECT_EQ(avoir.Valeurs("//auxiliaire[@actif='1']/@ident"), std::vector<std::string>{"avoir"});
    // The page's switch asks for the tables with the other auxiliary; the
    // tenses whose agreement a guide explains link to it.
    fixture::DocumentRendu const page(fixture::RendsHTML(
        Generique::tcConjugaisonTables, Tables(*monter)->DonneXMLComplet(Generique::tcConjugaisonTables, {})));
    ASSERT_TRUE(page.EstBienForme());
    // Both auxiliaries get a link, the current one included. The numbers are the ones the option
    // expects back, so following the second link gives the same tables as kEtre.
    EXPECT_EQ(page.Valeurs("//h:span[@class='auxiliaires']/h:a/@href"),
              (std::vector<std::string>{"qorvdico:?action=auxiliaire&kOptionConjugaisonAuxiliaireCourant=1",
                                        "qorvdico:?action=auxiliaire&kOptionConjugaisonAuxiliaireCourant=2"}));
    // The text of the link whose class marks it as current; exactly one link may carry it.
    EXPECT_EQ(page.Valeurs("//h:span[@class='auxiliaires']/h:a[contains(@class, 'courante')]"),
              std::vector<std::string>{"avoir"});
    std::vector<std::string> const guides = page.Valeurs("//h:a[@class='lien_guide']/@href");
    // front() on an empty vector is undefined, so the test must stop here if the page has no guide
    // link.
    ASSERT_FALSE(guides.empty());
    // The same article number as the guide attribute of the past participle checked at the end of
    // this test.
    EXPECT_EQ(guides.front(), "qorvdico:?action=guide&langueGuide=fr&idArticle=301");
    // The text of a table row joins its cells, so the pronoun, auxiliary and participle can be
    // compared as one string.
    EXPECT_EQ(page.Valeur("//h:table[@data-temps='indicatif_passe_compose']/h:tbody/h:tr[1]"), "j’ai monté");
    // Two independent options: the first chooses the auxiliary of the tables, the second marks one
    // entry of the list with avec_focus. Both name être here, so the active entry and the focused
    // one must agree.
    ParametresLien const focus{{"kOptionConjugaisonAuxiliaireCourant", "2"},
                               {"kOptionConjugaisonAuxiliaireAvecFocus", "2"}};
    fixture::DocumentRendu const etre(Tables(*monter, focus)->DonneXMLPartiel(Generique::tcConjugaisonTables));
    EXPECT_EQ(etre.Valeurs("//auxiliaire[@actif='1']/@ident"), std::vector<std::string>{"etre"});
    EXPECT_EQ(etre.Valeurs("//auxiliaire[@avec_focus='1']/@idaux"), std::vector<std::string>{"2"});

    // A verb with one auxiliary lists it alone; a pronominal verb takes être
    // and says so in its header.
    std::unique_ptr<InterfaceRovavo_MotResultat> const venir = Mot(u"venir", eLangue::Francais, "verbe");
    ASSERT_NE(venir, nullptr);
    fixture::DocumentRendu const seul(Tables(*venir)->DonneXMLPartiel(Generique::tcConjugaisonTables));
    EXPECT_EQ(seul.Valeurs("//listeauxiliaire/auxiliaire/@ident"), std::vector<std::string>{"etre"});
    std::unique_ptr<InterfaceRovavo_MotResultat> const laver = Mot(u"laver", eLangue::Francais, "verbe");
    ASSERT_NE(laver, nullptr);
    fixture::DocumentRendu const se(Tables(*laver, kPronominal)->DonneXMLPartiel(Generique::tcConjugaisonTables));
    // The pronominal tables describe themselves in their header. The prefix keeps its trailing
    // space, since it is put directly before the verb: "se " and "laver" give "se laver".
    EXPECT_EQ(se.Valeur("//conjugaison/@pronom"), "1");
    EXPECT_EQ(se.Valeur("//conjugaison/@pronom_prefixe"), "se ");
    EXPECT_EQ(se.Valeur("//infinitif"), "se laver");
    // The other form is the one not being shown: "laver" from the pronominal tables, "se laver"
    // from the plain ones below.
    EXPECT_EQ(se.Valeur("//autre_forme"), "laver");
    EXPECT_EQ(se.Valeurs("//auxiliaire/@ident"), std::vector<std::string>{"etre"});
    // Past-participle agreement links to its guide article.
    EXPECT_EQ(se.Valeur("//temps[@ident='indicatif_passe_compose']/@guide"), "302");
    // The same word object without the option. The form is a matter of the link's parameters and
    // not of the word, so building the pronominal tables first must leave no trace here.
    fixture::DocumentRendu const non(Tables(*laver)->DonneXMLPartiel(Generique::tcConjugaisonTables));
    EXPECT_EQ(non.Valeur("//conjugaison/@pronom"), "0");
    EXPECT_EQ(non.Valeur("//autre_forme"), "se laver");
    // The page offers the other form; a verb without one offers none.
    fixture::DocumentRendu const pageLaver(fixture::RendsHTML(
        Generique::tcConjugaisonTables, Tables(*laver)->DonneXMLComplet(Generique::tcConjugaisonTables, {})));
    // The link carries only the option that changes, set to 1 because the page shows the plain
    // form.
    EXPECT_EQ(pageLaver.Valeurs("//h:span[@class='pronominal']/h:a/@href"),
              std::vector<std::string>{"qorvdico:?action=pronominal&kOptionConjugaisonEstFormePronominale=1"});
    EXPECT_EQ(pageLaver.Valeur("//h:span[@class='pronominal']/h:a"), "se laver");

    // The guide attribute is present on simple tenses too: the present has no participle to agree
    // and reads "0", whereas the participle itself names an article.
    EXPECT_EQ(non.Valeur("//temps[@ident='participe_passe']/@guide"), "301");
    EXPECT_EQ(non.Valeur("//temps[@ident='indicatif_present']/@guide"), "0");
}

// The condensed display removes the pronouns but must keep the rows: "finis" stays twice, for je
// and for tu, because identical forms are not merged.
TEST_F(ConjugaisonsBoutEnBout, LaFormeCondenseeLaisseLesPronoms)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> const finir = Mot(u"finir", eLangue::Francais, "verbe");
    ASSERT_NE(finir, nullptr);
    // The inner braces build a one-entry ParametresLien in place, the same kind of value as the
    // named constants above.
    fixture::DocumentRendu const doc(Tables(*finir, {{"kOptionConjugaisonEstCondensay", "1"}})
                                         ->DonneXMLPartiel(Generique::tcConjugaisonTables));
    EXPECT_EQ(doc.Valeur("//conjugaison/@pronom_condensay"), "1");
    // Counts the elements themselves, so pronouns written but left empty would fail as well.
    EXPECT_EQ(doc.Compte("//pronom"), 0u);
    EXPECT_EQ(doc.Compte("//autre_forme"), 0u) << "finir has no pronominal use";
    EXPECT_EQ(doc.Valeurs("//temps[@ident='indicatif_present']/flexion"),
              (std::vector<std::string>{"finis", "finis", "finit", "finissons", "finissez", "finissent"}));
}

// Words without conjugation, and options no page would send: a table or the
// "no conjugation" title, never a failure.
TEST_F(ConjugaisonsBoutEnBout, SansConjugaisonEtOptionsAberrantes)
{
    // A noun is a valid word for the interface, so the lookup succeeds and the absence of
    // conjugation only shows at the next step.
    std::unique_ptr<InterfaceRovavo_MotResultat> const maison = Mot(u"maison", eLangue::Francais, "nom");
    ASSERT_NE(maison, nullptr);
    std::unique_ptr<XMLGenerateurConjugaisons> const nom = Tables(*maison);
    // The generator exists even for a word without conjugation. Callers tell the two cases apart
    // by the number of conjugations, which is 0, and not by a null pointer.
    ASSERT_NE(nom, nullptr);
    EXPECT_EQ(nom->DonneNbConjugaisons(), 0u);
    fixture::DocumentRendu const doc(nom->DonneXMLPartiel(Generique::tcConjugaisonTables));
    ASSERT_TRUE(doc.EstBienForme());
    // The XML remains a well-formed document, only without any conjugaison element, so the sheet
    // can still be applied to it below.
    EXPECT_EQ(doc.Compte("//conjugaison"), 0u);
    auto *page = dynamic_cast<XMLGenerateurOuvrageImpl *>(nom.get());
    ASSERT_NE(page, nullptr);
    // Compared in full, unlike the title of "can", since this sentence is all the reader gets for
    // such a word.
    EXPECT_EQ(U8Conj(page->DonneTitreXMLEntete()), "Aucune conjugaison pour <b>maison</b>");
    UniChaine const complet = nom->DonneXMLComplet(Generique::tcConjugaisonTables, {});
    EXPECT_TRUE(fixture::DocumentRendu(fixture::RendsHTML(Generique::tcConjugaisonTables, complet)).EstBienForme());

    std::unique_ptr<InterfaceRovavo_MotResultat> const finir = Mot(u"finir", eLangue::Francais, "verbe");
    ASSERT_NE(finir, nullptr);
    // The reference answer for every set of options below: the plain, active tables of "finir".
    std::vector<std::string> const present{"je finis", "tu finis", "il finit", "nous finissons", "vous finissez",
                                           "ils finissent"};
    // Each entry breaks the options in its own way: a negative number, one of twenty digits that
    // no 64-bit integer can hold, a letter and an empty string where a flag is expected, masks
    // with bits outside the useful range (4294967295 is every bit of 32 set), and a valid option
    // the verb cannot honour. The vector is a temporary, but the loop keeps it alive until its
    // end.
    for (ParametresLien const &lien : std::vector<ParametresLien>{
             {{"kOptionConjugaisonAuxiliaireCourant", "-1"}},
             {{"kOptionConjugaisonAuxiliaireCourant", "99999999999999999999"}},
             {{"kOptionConjugaisonEstFormePronominale", "x"}, {"kOptionConjugaisonEstCondensay", ""}},
             {{"kOptionConjugaisonMasqueOptionAccordAvecEtre", "4294967295"},
              {"kOptionConjugaisonMasqueOptionAccordAvecAvoir", "77"}},
             {{"kOptionConjugaisonEstFormePronominale", "1"}}, // finir has no pronominal use
         }) {
        std::unique_ptr<XMLGenerateurConjugaisons> const tables = Tables(*finir, lien);
        ASSERT_NE(tables, nullptr);
        fixture::DocumentRendu const t(tables->DonneXMLPartiel(Generique::tcConjugaisonTables));
        ASSERT_TRUE(t.EstBienForme());
        // The present shows that neither the pronominal nor the condensed form was applied: either
        // would change the pronouns of these rows.
        EXPECT_EQ(t.Valeurs("//temps[@ident='indicatif_present']/flexion"), present);
        // The compound tense is needed besides the present, since only here would a wrong
        // auxiliary or a stray agreement be visible. "j’ai fini" excludes both "je suis" and
        // "finie".
        EXPECT_EQ(t.Valeur("//temps[@ident='indicatif_passe_compose']/flexion[1]"), "j’ai fini");
    }
}

// A click on the auxiliary switch: the engine's related-content services build
// the tables again under the link's options.
TEST_F(ConjugaisonsBoutEnBout, UnLienChangeLaTable)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> const monter = Mot(u"monter", eLangue::Francais, "verbe");
    ASSERT_NE(monter, nullptr);
    // The tests above call the interface directly; here the interface is an argument, because the
    // services are the engine's and not tied to one interface.
    libparlance::ServicesContenuConnexe &services = libparlance::DonneServicesContenuConnexeMoteur();
    // Both generators are built before either is rendered. The first must still give "j’ai monté"
    // afterwards, which shows that the options belong to each generator and are not shared through
    // the services.
    auto const avant = services.DonneGenerateurConjugParams(*interface, *monter, {});
    auto const apres =
        services.DonneGenerateurConjugParams(*interface, *monter, {{"kOptionConjugaisonAuxiliaireCourant", "2"}});
    ASSERT_NE(avant, nullptr);
    ASSERT_NE(apres, nullptr);
    fixture::DocumentRendu const a(avant->DonneXMLPartiel(Generique::tcConjugaisonTables));
    fixture::DocumentRendu const b(apres->DonneXMLPartiel(Generique::tcConjugaisonTables));
    EXPECT_EQ(a.Valeur("//temps[@ident='indicatif_passe_compose']/flexion[1]"), "j’ai monté");
    EXPECT_EQ(b.Valeur("//temps[@ident='indicatif_passe_compose']/flexion[1]"), "je suis monté(e)");
}

// The phonetic table comes in two steps: the option makes the main tables carry a link for a
// tense, then the same generator is asked for the content of that link, with the tense given by
// its number.
TEST_F(ConjugaisonsBoutEnBout, LaTablePhonetiqueDUnTemps)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> const manger = Mot(u"manger", eLangue::Francais, "verbe");
    ASSERT_NE(manger, nullptr);
    std::unique_ptr<XMLGenerateurConjugaisons> const tables =
        Tables(*manger, {{"kOptionConjugaisonAfficherPhonetique", "1"}});
    fixture::DocumentRendu const doc(tables->DonneXMLPartiel(Generique::tcConjugaisonTables));
    // The number is read from the document rather than written here, so the test follows the
    // numbering the tables use themselves, as a page's link would.
    std::string const no = doc.Valeur("//temps[@ident='indicatif_present']/@idNum");
    ASSERT_FALSE(no.empty());
    // The link appears on the simple tense and not on the compound one. The refusal of the
    // compound tense's number below is the other half of this rule.
    EXPECT_EQ(doc.Compte("//temps[@ident='indicatif_present']/lien_phonetique"), 1u);
    EXPECT_EQ(doc.Compte("//temps[@ident='indicatif_passe_compose']/lien_phonetique"), 0u);

    // Asked of the generator that wrote the number, since the number has meaning only for its
    // tables. The interface is lent, not handed over: the fixture keeps it.
    UniChaine const phonetique = tables->GenereXMLContenuConnexe(
        interface.get(), {{"typeContenu", "conjugaisonTablePhonetique"}, {"temps", no}}, false);
    fixture::DocumentRendu const table(phonetique);
    ASSERT_TRUE(table.EstBienForme()) << U8Conj(phonetique);
    // One form per person without its pronoun, with repeats kept, so that position i here and
    // position i in the list of transcriptions describe the same person.
    EXPECT_EQ(table.Valeurs("//forme"),
              (std::vector<std::string>{"mange", "manges", "mange", "mangeons", "mangez", "mangent"}));
    std::vector<std::string> const api = table.Valeurs("//phonetique");
    // Must stop on a wrong count, since the next lines index the vector up to 3.
    ASSERT_EQ(api.size(), 6u) << U8Conj(phonetique);
    // Positions 0 and 2 are je and il, both "mange"; position 3 is nous, "mangeons". Comparing
    // them with each other avoids fixing the phonetic notation in this test.
    EXPECT_EQ(api[0], api[2]) << "mange sounds the same in both persons";
    EXPECT_NE(api[0], api[3]);

    // Tense numbers outside the tables, compound tenses and other content.
    std::string const compose = doc.Valeur("//temps[@ident='indicatif_passe_compose']/@idNum");
    // All of these must yield an empty string and no partial XML: numbers below and above the
    // tables, a negative one, one too large for an integer, the real number of a compound tense,
    // and finally the valid number of the present under another type of content. The last shows
    // that the type is checked as well as the tense.
    for (ParametresLien const &lien : std::vector<ParametresLien>{
             {{"typeContenu", "conjugaisonTablePhonetique"}, {"temps", "0"}},
             {{"typeContenu", "conjugaisonTablePhonetique"}, {"temps", "100000"}},
             {{"typeContenu", "conjugaisonTablePhonetique"}, {"temps", "-1"}},
             {{"typeContenu", "conjugaisonTablePhonetique"}, {"temps", "99999999999999999999"}},
             {{"typeContenu", "conjugaisonTablePhonetique"}, {"temps", compose}},
             {{"typeContenu", "conjugaisonTables"}, {"temps", no}},
         })
        EXPECT_TRUE(tables->GenereXMLContenuConnexe(interface.get(), lien, false).EstVide());
}

// The engine's context with its own localisation for one test: the modules'
// catalogues registered as the application registers them (or none), under a
// chosen interface locale; both restored afterwards.
class LocalisationDuTest {
public:
    // The previous context and locale are saved in the initialiser list, before the body replaces
    // them; reading them later would save the new values. The engine's context is shared by the
    // whole process, so an object of this class must be a local variable whose scope covers
    // everything that depends on the labels.
    LocalisationDuTest(bool catalogues, DLocale locale)
        : ancienne(Moteur::contexte->DonneContexteLocalisation()), ancienneLocale(Moteur::contexte->DonneLocale())
    {
        // Starts from an empty context instead of adding to the current one, so catalogues
        // registered earlier cannot influence the test.
        auto nouvelle = std::make_shared<ContexteLocalisation>();
        // With false nothing is registered, and the labels come out as their raw message ids. The
        // test of the catalogues relies on this.
        if (catalogues) {
            InitLocaleLibparlance(*nouvelle);
            InitLocaleLingML(*nouvelle);
        }
        // The accessor returns a reference, so assigning to it replaces the engine's own pointer.
        Moteur::contexte->DonneContexteLocalisation() = std::move(nouvelle);
        Moteur::contexte->DonneLocale() = locale;
    }
    // A failed ASSERT leaves the test by a return, so restoring in the destructor covers that path
    // too; otherwise one failure would change the labels of the tests that follow.
    ~LocalisationDuTest()
    {
        Moteur::contexte->DonneContexteLocalisation() = ancienne;
        Moteur::contexte->DonneLocale() = ancienneLocale;
    }

private:
    // Shares ownership of the replaced context, which keeps it alive while the engine points to
    // the other one.
    std::shared_ptr<ContexteLocalisation> ancienne;
    DLocale ancienneLocale;
};

// One word under one interface locale. langue belongs to the word and locale to the interface; the
// two differ on purpose in some cases, to show which one decides the labels.
struct CasLibelles {
    char const *nom;
    eLangue langue;
    char16_t const *mot;
    char const *categ;
    DLocale::eLocalesDisponibles locale;
    // In the order of the document. The page's headings are compared with the same list, so it
    // serves both the XML and the XHTML.
    std::vector<std::string> modes;
    // The tenses of the first mode only, which is the indicative in every case.
    std::vector<std::string> tempsIndicatif;
    std::vector<std::string> auxiliaires; // long names
};

class LibellesTraduits : public ConjugaisonsBoutEnBout, public ::testing::WithParamInterface<CasLibelles> {};

// The labels are in the headword's language, whatever the interface's: a
// French verb's stay French under an English interface, an English verb's are
// English (Canadian English under that locale).
TEST_P(LibellesTraduits, LesTitresSontCeuxDuCatalogue)
{
    CasLibelles const &cas = GetParam();
    // Must come before the word and the tables: labels are looked up while the tables are made, so
    // they need the catalogues and the locale already in place. It lasts to the end of the test,
    // which also covers the rendering of the page.
    LocalisationDuTest const localisation(true, DLocale(cas.locale));
    std::unique_ptr<InterfaceRovavo_MotResultat> const mot = Mot(cas.mot, cas.langue, cas.categ);
    ASSERT_NE(mot, nullptr);
    std::unique_ptr<XMLGenerateurConjugaisons> const tables = Tables(*mot);
    fixture::DocumentRendu const doc(tables->DonneXMLPartiel(Generique::tcConjugaisonTables));
    ASSERT_TRUE(doc.EstBienForme());
    EXPECT_EQ(doc.Valeurs("//mode/@type"), cas.modes);
    // mode[1] restricts the query to the first mode; without it the tenses of all modes would be
    // returned in one list.
    EXPECT_EQ(doc.Valeurs("//mode[1]/temps/type"), cas.tempsIndicatif);
    // The English cases expect an empty list here: their tables write no long auxiliary name at
    // all.
    EXPECT_EQ(doc.Valeurs("//auxiliaire/type_long"), cas.auxiliaires);

    // The page shows them as its headings and captions.
    fixture::DocumentRendu const page(fixture::RendsHTML(
        Generique::tcConjugaisonTables, tables->DonneXMLComplet(Generique::tcConjugaisonTables, {})));
    ASSERT_TRUE(page.EstBienForme());
    // Each mode's tenses fold under its heading.
    EXPECT_EQ(page.Valeurs("//h:section[contains(@class, 'mode')]/h:h3[contains(@class, 'mode')]"), cas.modes);
    // The filter on the class comes first and [1] then takes the first section left, so the
    // captions are those of the indicative, the same tenses as in the XML.
    EXPECT_EQ(page.Valeurs("//h:section[contains(@class, 'mode')][1]/h:div[@class='depliable']/h:table/h:caption"),
              cas.tempsIndicatif);
}

std::vector<std::string> const kModesGo{"Indicative",  "Subjunctive", "Conditional",
                                        "Imperative",  "Infinitive",  "Participle"};
// Three times (present, past, future), each in four aspects: simple, progressive, perfect and
// perfect progressive, which makes twelve tenses in this order.
std::vector<std::string> const kIndicatifGo{"Present",
                                            "Present progressive",
                                            "Present perfect",
                                            "Present perfect progressive",
                                            "Past",
                                            "Past progressive",
                                            "Past perfect",
                                            "Past perfect progressive",
                                            "Future",
                                            "Future progressive",
                                            "Future perfect",
                                            "Future perfect progressive"};
std::vector<std::string> const kModesAller{"Indicatif", "Subjonctif", "Conditionnel", "Impératif",
                                           "Infinitif", "Participe",  "Gérondif"};
// Each simple tense is followed by its compound: Présent then Passé composé, Imparfait then
// Plus-que-parfait, and so on for four pairs.
std::vector<std::string> const kIndicatifAller{"Présent",      "Passé composé",   "Imparfait",     "Plus-que-parfait",
                                               "Passé simple", "Passé antérieur", "Futur simple", "Futur antérieur"};

// "go" expects the same lists under three locales and "aller" the same under two, so a label that
// followed the interface would fail at least one case. "can" has its own short lists, since a
// modal has a single mode with two tenses.
INSTANTIATE_TEST_SUITE_P(
    Catalogues, LibellesTraduits,
    ::testing::Values(
        CasLibelles{"GoEnAnglais", EN, u"go", "verbe", DLocale::kAnglaisEtatsUnis, kModesGo, kIndicatifGo, {}},
        CasLibelles{"GoEnAnglaisDuCanada", EN, u"go", "verbe", DLocale::kAnglaisCanada, kModesGo, kIndicatifGo, {}},
        CasLibelles{"GoSousUneInterfaceFrancaise", EN, u"go", "verbe", DLocale::kFrancaisCanada, kModesGo,
                    kIndicatifGo, {}},
        CasLibelles{"CanModal", EN, u"can", "aux", DLocale::kAnglaisCanada, {"Indicative"}, {"Present", "Past"}, {}},
        CasLibelles{"AllerEnFrancais", FR, u"aller", "verbe", DLocale::kFrancaisCanada, kModesAller, kIndicatifAller,
                    {"Conjugaison avec l’auxiliaire être"}},
        CasLibelles{"AllerSousUneInterfaceAnglaise", FR, u"aller", "verbe", DLocale::kAnglaisEtatsUnis, kModesAller,
                    kIndicatifAller, {"Conjugaison avec l’auxiliaire être"}}),
    [](auto const &info) { return std::string(info.param.nom); });

// Every label the tables write is a message of each of its module's three
// catalogues, under the context of its kind.
TEST_F(ConjugaisonsBoutEnBout, ChaqueLibelleEstDansLesCataloguesDuModule)
{
    struct Verbe {
        eLangue langue;
        char16_t const *mot;
        char const *categ;
        ParametresLien lien;
    };
    // Between them, every mode, tense, auxiliary and note of both languages.
    std::vector<Verbe> const verbes{
        {FR, u"monter", "verbe", kAucun},        {FR, u"monter", "verbe", kAccordAvoir},
        {FR, u"aller", "verbe", kAucun},         {FR, u"laver", "verbe", kPronominal},
        {EN, u"go", "verbe", kAucun},            {EN, u"be", "aux", kAucun},
        {EN, u"can", "aux", kAucun},
    };
    // A set, because the same label comes back for verb after verb and needs only one search per
    // catalogue. Index 0 is French and 1 is English; the catalogue list below uses the same
    // numbers.
    std::set<std::pair<std::string, std::string>> libelles[2]; // (context, message id), by language
    {
        // Without catalogues the tables write the message ids themselves, which is what must be
        // looked up in the files. The enclosing block ends the object's life, and so restores the
        // engine's localisation, before the files are read.
        LocalisationDuTest const sansCatalogue(false, DLocale(DLocale::kFrancaisCanada));
        for (Verbe const &v : verbes) {
            std::unique_ptr<InterfaceRovavo_MotResultat> const mot = Mot(v.mot, v.langue, v.categ);
            ASSERT_NE(mot, nullptr);
            fixture::DocumentRendu const doc(Tables(*mot, v.lien)->DonneXMLPartiel(Generique::tcConjugaisonTables));
            ASSERT_TRUE(doc.EstBienForme());
            auto &l = libelles[v.langue == FR ? 0 : 1];
            // Pairs each context of the catalogues with the place where the tables write such a
            // label. The context is part of the key, so the same text used as a mode and as a
            // tense counts as two messages.
            for (auto const &[contexte, chemin] :
                 std::vector<std::pair<char const *, char const *>>{{"Mode de conjugaison", "//mode/@type"},
                                                                    {"Temps de conjugaison", "//temps/type"},
                                                                    {"Auxiliaire de conjugaison", "//type_long"},
                                                                    {"Note des tables de conjugaison",
                                                                     "//note_conjugaison"}})
                for (std::string const &texte : doc.Valeurs(chemin))
                    l.emplace(contexte, texte);
        }
    }
    // Guards the collection itself: if a query stopped matching, the set would be short and the
    // search below would pass without checking anything. This note and the tense after it prove
    // that both languages were really gathered.
    EXPECT_EQ(libelles[0].count({"Note des tables de conjugaison",
                                 "Avec l’auxiliaire avoir, le participe passé s’accorde avec le complément "
                                 "d’objet direct placé avant le verbe."}),
              1u);
    // The message ids are French even in the English module: the tense shown as "Present perfect"
    // with catalogues is "Présent parfait" without them.
    EXPECT_EQ(libelles[1].count({"Temps de conjugaison", "Présent parfait"}), 1u)
        << "without catalogues the English tables show their French message ids";
    struct Catalogues {
        int langue;
        std::vector<char const *> fichiers;
    };
    // Each language is searched only in its own module's files, since a label of the French tables
    // has no reason to be in the English module.
    for (Catalogues const &c :
         {Catalogues{0,
                     {"modules/fr/po/LibparlanceFrFr.po", "modules/fr/po/LibparlanceFrEn.po",
                      "modules/fr/po/LibparlanceFrEn_CA.po"}},
          Catalogues{1,
                     {"modules/en/po/LibparlanceEnEn.po", "modules/en/po/LibparlanceEnEn_CA.po",
                      "modules/en/po/LibparlanceEnFr.po"}}}) {
        for (char const *fichier : c.fichiers) {
            // Reads the catalogue from the source tree, whose root the build supplies as a macro,
            // so the test needs that tree to be present when it runs.
            std::ifstream flux(std::string(QUORVEL_SOURCE_DIR) + "/" + fichier);
            ASSERT_TRUE(flux.good()) << fichier;
            // The whole file is held in one string because an entry spans several lines, which a
            // search line by line could not match.
            std::stringstream contenu;
            contenu << flux.rdbuf();
            // Looks for msgctxt, msgid and msgstr on three consecutive lines, with the id whole on
            // its own line. Entries must therefore stay unwrapped, even one as long as the note on
            // the agreement with avoir. The searched text stops at the opening quote of msgstr, so
            // it establishes that the message exists and not what its translation says.
            for (auto const &[contexte, texte] : libelles[c.langue])
                EXPECT_NE(contenu.str().find("msgctxt \"" + contexte + "\"\nmsgid \"" + texte + "\"\nmsgstr \""),
                          std::string::npos)
                    << fichier << ": " << contexte << " / " << texte;
        }
    }
}

// An adjective that is a participle has no tables of its own: the page names
// its verb, and the link finds the verb's tables.
TEST_F(ConjugaisonsBoutEnBout, UnParticipeMeneASonVerbe)
{
    // The form is held twice: in UTF-16 for the lookup and in UTF-8 for the trace and the
    // comparison with the XML.
    struct Cas {
        eLangue langue;
        char16_t const *mot;
        char const *forme;
        char const *verbe;
    };
    for (Cas const &c : {Cas{FR, u"fatigué", "fatigué", "fatiguer"}, Cas{EN, u"broken", "broken", "break"}}) {
        // The loop runs the same lines for both words, so the trace tells which one a failure
        // concerns.
        SCOPED_TRACE(c.forme);
        // The category decides the outcome: "fatigué" as an adjective has no tables, while the
        // same spelling as a verb, at the end of this test, gives those of "fatiguer".
        std::unique_ptr<InterfaceRovavo_MotResultat> const adjectif = Mot(c.mot, c.langue, "adj");
        ASSERT_NE(adjectif, nullptr);
        std::unique_ptr<XMLGenerateurConjugaisons> const tables = Tables(*adjectif);
        EXPECT_EQ(tables->DonneNbConjugaisons(), 0u);
        fixture::DocumentRendu const doc(tables->DonneXMLPartiel(Generique::tcConjugaisonTables));
        ASSERT_TRUE(doc.EstBienForme());
        // The XML names both ends of the link: the participle the reader came from and the verb it
        // leads to, "broken" and "break" for example.
        EXPECT_EQ(doc.Valeur("//lien_mot_verbal/lien_mot_verbal_pp"), c.forme);
        EXPECT_EQ(doc.Valeur("//lien_mot_verbal/lien_mot_verbal_verbe"), c.verbe);

        fixture::DocumentRendu const page(fixture::RendsHTML(
            Generique::tcConjugaisonTables, tables->DonneXMLComplet(Generique::tcConjugaisonTables, {})));
        ASSERT_TRUE(page.EstBienForme());
        EXPECT_EQ(page.Valeur("//h:p[@class='lien_mot_verbal']/h:a"), c.verbe);
        std::string const href = page.Valeur("//h:p[@class='lien_mot_verbal']/h:a/@href");
        // Keeps what follows the question mark, the part that holds the parameters, and turns it
        // into the same kind of map as the options above.
        ParametresLien const lien = InterpreterQueryString(href.substr(href.find('?') + 1), true);
        auto const fragment = lien.find("fragment");
        // Checked before use, since dereferencing end() is undefined; the message shows the link
        // that lacked the parameter.
        ASSERT_NE(fragment, lien.end()) << href;
        // The fragment encodes the target word, so the interface can rebuild a result from it
        // without a new search. Going through the link's own text, and not looking the verb up by
        // name, proves that the link really works. The returned object is owned here.
        std::unique_ptr<InterfaceRovavo_MotResultat> const verbe(interface->MotResultatAvecFragmentEncoday(
            UniChaine(fragment->second, UniChaine::kCodageUTF8), nullptr, false, false));
        ASSERT_NE(verbe, nullptr);
        std::unique_ptr<XMLGenerateurConjugaisons> const suivantes = Tables(*verbe);
        EXPECT_GT(suivantes->DonneNbConjugaisons(), 0u);
        fixture::DocumentRendu const siennes(suivantes->DonneXMLPartiel(Generique::tcConjugaisonTables));
        // The chain ends at the verb: its tables do not send the reader on to another word.
        EXPECT_EQ(siennes.Compte("//lien_mot_verbal"), 0u);
        // The English infinitive is shown with its particle, so "break" becomes "to break", while
        // "fatiguer" is expected as it is.
        std::string const attendu = c.langue == EN ? std::string("to ") + c.verbe : std::string(c.verbe);
        EXPECT_EQ(siennes.Valeur("//infinitif"), attendu);
    }

    // A word that is no participle, and a verb's own tables, link to nothing.
    std::unique_ptr<InterfaceRovavo_MotResultat> const maison = Mot(u"maison", FR, "nom");
    ASSERT_NE(maison, nullptr);
    // The temporaries of this expression live until it ends, so the document is still there when
    // Compte runs and only the number remains.
    EXPECT_EQ(fixture::DocumentRendu(Tables(*maison)->DonneXMLPartiel(Generique::tcConjugaisonTables))
                  .Compte("//lien_mot_verbal"),
              0u);
    // The inflected form taken as a verb leads straight to the tables of its verb, so there is
    // nothing left to link to.
    std::unique_ptr<InterfaceRovavo_MotResultat> const fatiguer = Mot(u"fatigué", FR, "verbe");
    ASSERT_NE(fatiguer, nullptr);
    EXPECT_EQ(fixture::DocumentRendu(Tables(*fatiguer)->DonneXMLPartiel(Generique::tcConjugaisonTables))
                  .Compte("//lien_mot_verbal"),
              0u);
}

} // namespace
} // namespace boutenbout
