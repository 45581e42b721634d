// A front end's consultation of the dictionaries through the library it
// started itself, on the staged French and English modules: it finds a word
// by typing it, asks for the XML of a work, and renders it through our staged
// sheets as it would show it. No engine object is touched here; every loan of
// a lexical interface must come back.

#include <algorithm>
#include <future>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "LibQuorvel/corrector/LibQuorvel.h"
#include "LibQuorvel/corrector/StTrace.h"
#include "LibQuorvel/lexical/Dictionnaires.h"
#include "LibQuorvel/lexical/Guides.h"
#include "LibQuorvel/protocol/BassinInterfacesRovavo.h"
#include "LibQuorvel/tests/soutien/JournalGlog.h"
#include "libcorekit/foundation/FluxChaineC.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/articles/XMLGenerateurGenerique.h"
#include "libparlance/constants/ClesAffichageArticles.h"
#include "libparlance/personal/ContextePersoImpl.h"
#include "libparlance/tests/fixture/RenduArticle.h"

namespace {

using namespace dictionnaires;
using soutienquorvel::JournalGlog;
using G = XMLGenerateurGenerique;

// A null pointer from DonneUTF8 becomes an empty string, so a failed conversion shows up as a
// mismatch in a comparison and not as a read through null. The buffer is owned here and its bytes
// are copied before it goes.
std::string U8(UniChaine const &u)
{
    std::unique_ptr<char[]> const t = u.DonneUTF8();
    return t ? std::string(t.get()) : std::string();
}

// The way in, as U8 is the way out. The encoding is named so that the accented literals of the
// tests are read as UTF-8. Bytes that are no valid UTF-8, such as the \xff of a refused fragment
// below, go through this same call.
UniChaine U(std::string const &utf8)
{
    return UniChaine(utf8, UniChaine::kCodageUTF8);
}

// Counts the journal's lines since its last Vide, so a test empties the journal just before the
// call it watches. The severity must match exactly: an error is not counted under GLOG_WARNING.
// With the default text each line of that severity counts, because find of an empty string gives 0
// and not npos.
std::size_t NbLignes(google::LogSeverity gravite, std::string const &contenu = "")
{
    std::size_t n = 0;
    for (JournalGlog::Ligne const &l : JournalGlog::Instance().Lignes())
        n += l.gravite == gravite && l.texte.find(contenu) != std::string::npos;
    return n;
}

// Holds one started library for a whole suite: the user context, the start's result and the scope
// trace are static, while the loan counters belong to each test. Tests therefore share perso, and
// one that changes a preference in it must put it back before it ends.
class ServicesDictionnaires : public ::testing::Test {
protected:
    // Runs once before the first test of a suite. ContenusRendus inherits it, so that suite starts
    // the library again on its own and fills the same static members anew.
    static void SetUpTestSuite()
    {
        racine = std::make_unique<StTrace>("consultation", StTraceRacine());
        perso = libparlance::AlloueContextePerso().release();
        // The result is kept and not asserted here: SetUp checks it before each test, so a failed
        // start fails each of them by name instead of letting them call a library that did not
        // start.
        code = libquorvel::Initialisation(*perso, {});
    }
    static void TearDownTestSuite()
    {
        // The trace must end first, while glog still runs, since Finalisation follows. The context
        // was lent to Initialisation by reference, so it is deleted only once the library has been
        // finalised.
        racine.reset();
        libquorvel::Finalisation();
        delete perso;
        // The member outlives this suite, and the next suite to use the fixture assigns it again;
        // null keeps a deleted address from staying in it meanwhile.
        perso = nullptr;
    }
    // A fatal failure here makes googletest skip the body of the test. The counters are read and
    // the journal emptied last, so that neither holds anything from the start of the library or
    // from an earlier test.
    void SetUp() override
    {
        ASSERT_EQ(code, libparlance::kChargementReussi);
        avant = DonneCompteursBassinInterfacesRovavo();
        JournalGlog::Instance().Vide();
    }
    void TearDown() override
    {
        // Differences are compared, not totals, because the counters run on through the whole
        // process. Say a test starts at 40 loans and 38 returns and ends at 47 and 45: 7 equals 7,
        // and the 2 loans that were already out are not held against it.
        CompteursBassinInterfacesRovavo const apres = DonneCompteursBassinInterfacesRovavo();
        EXPECT_EQ(apres.emprunts - avant.emprunts, apres.retours - avant.retours) << "every loan is given back";
    }

    // The word a user reaches by typing it: the best proposal in its language.
    static Mot Trouve(char const *texte, eLangue langue)
    {
        // Goes the way of a typed word, with no fragment written in the tests: the fragments that
        // the services below receive come from here.
        std::optional<Proposition> const p = DonnePropositionChangerLangue(Trace(), *perso, langue, U(texte));
        EXPECT_TRUE(p.has_value()) << texte;
        // The ASSERT macros return without a value, so they cannot be used in a function that
        // returns a Mot. The check is an EXPECT and the exit is written by hand; the caller then
        // goes on with an empty Mot, whose failure is already recorded.
        if (!p)
            return Mot();
        // The best proposal must be the typed word itself, letter for letter. A correction or a
        // longer word in first place would make the tests below consult another entry.
        EXPECT_EQ(U8(p->mot.graphie), texte);
        EXPECT_EQ(p->mot.langue, langue);
        EXPECT_FALSE(p->mot.fragmentEncoday.EstVide());
        return p->mot;
    }

    // Fixes the trace, the context, the locale and the zero argument, so that two calls differ
    // only by type, fragment and options. Tests compare the XML of such calls directly, which
    // holds only while these stay equal.
    static ContenuXML Contenu(eTypeContenu type, UniChaine const &fragment, ParametresContenu const &parametres = {})
    {
        return DonneContenuXML(Trace(), *perso, type, fragment, DLocale(DLocale::kFrancaisCanada), 0, parametres);
    }

    // Static inline lets the class define its shared members on the spot, with no definition
    // outside it. They are static because SetUpTestSuite runs before any test object exists.
    static inline ContextePerso *perso = nullptr;
    static inline libparlance::ErreurChargement code = libparlance::kChargementReussi;
    // The suite's scope, written while glog runs.
    static StTrace const &Trace() { return *racine; }
    // Held by pointer so that TearDownTestSuite can end the trace at a chosen moment; a plain
    // static object would live until the process exits, well after Finalisation.
    static inline std::unique_ptr<StTrace> racine;
    CompteursBassinInterfacesRovavo avant;
};

TEST_F(ServicesDictionnaires, PropositionsALaFrappe)
{
    // The answer is a pair: the language the search settled on and the proposals. The language is
    // checked apart because other calls, such as the one in Trouve, may change it.
    auto const [langue, propositions] =
        DonnePropositions(Trace(), *perso, eLangue::Francais, U("mais"), DLocale(DLocale::kFrancaisCanada), 0);
    EXPECT_EQ(langue, eLangue::Francais);
    std::vector<std::string> graphies;
    for (Proposition const &p : propositions) {
        graphies.push_back(U8(p.mot.graphie));
        EXPECT_FALSE(p.mot.fragmentEncoday.EstVide()) << graphies.back();
        // Only the anagram search fills this field. PropositionsAnagrammesOrdonnees checks the
        // opposite, that each proposal then carries it.
        EXPECT_FALSE(p.typeAnagramme.has_value());
        // The formatted spelling is a piece of markup and need not have a single root. Wrapped in
        // one p element it becomes a whole document, which is what a check of well-formedness
        // needs.
        EXPECT_TRUE(fixture::AttendsBienForme(UniChaine(u"<p>") + p.graphieFormatee + UniChaine(u"</p>")))
            << U8(p.graphieFormatee);
    }
    // The word only has to be among the proposals, at whatever rank, so a change in the ranking
    // does not fail this test. The list of spellings is printed when it is missing.
    EXPECT_NE(std::find(graphies.begin(), graphies.end(), "maison"), graphies.end()) << ::testing::PrintToString(graphies);

    // The short list: at most ten, and no unknown word.
    Options<Proposition> courte;
    courte.mode = 4;
    auto const [langueCourte, liste] = DonnePropositionsAvecOptionsEtLocaleCourante(Trace(), *perso, eLangue::Francais,
                                                                                    U("mais"), 0, courte);
    EXPECT_LE(liste.size(), 10u);
    for (Proposition const &p : liste)
        EXPECT_NE(p.type, kPropositionMotInconnu) << U8(p.mot.graphie);
    EXPECT_EQ(langueCourte, eLangue::Francais);
}

// Checks the order of the anagram kinds and not which words come out, so it holds whatever words
// the staged module proposes.
TEST_F(ServicesDictionnaires, PropositionsAnagrammesOrdonnees)
{
    Options<Proposition> anagrammes;
    anagrammes.typeRecherche = 5;
    anagrammes.sansChangementLangue = true;
    auto const [langue, propositions] = DonnePropositionsAvecOptionsEtLocaleCourante(Trace(), *perso, eLangue::Francais,
                                                                                    U("aimer"), 0, anagrammes);
    EXPECT_EQ(langue, eLangue::Francais);
    // The order is checked pair by pair and equal neighbours are allowed: kinds 1, 1, 3 pass,
    // while 1, 3, 1 fails at index 2. The ASSERT comes before the comparison since both optionals
    // are dereferenced there; the one at i - 1 was checked on the turn before.
    for (std::size_t i = 0; i < propositions.size(); ++i) {
        ASSERT_TRUE(propositions[i].typeAnagramme.has_value()) << i;
        EXPECT_TRUE(propositions[i].apercu.EstVide()) << "no preview outside the plain search";
        if (i > 0) {
            EXPECT_LE(*propositions[i - 1].typeAnagramme, *propositions[i].typeAnagramme) << i;
        }
    }
}

// What a front end shows: the work's XML turned into XHTML by our sheet.
struct CasContenu {
    // Becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits or underscores, as googletest requires.
    char const *nom;
    char const *mot;
    eLangue langue;
    // The kind asked of the service and, next to it, the kind given to the renderer. They come
    // from two separate enumerations, so a new row must pair them by hand; the wrong sheet would
    // be applied to a good XML otherwise.
    eTypeContenu type;
    G::eTypeContenu typeMoteur;
    char const *attendu; // a text the rendered page holds
};

// Takes the start, the loan check and the helpers from the fixture and adds a row of the table to
// each test. Each row is its own test, so the loans are balanced row by row.
class ContenusRendus : public ServicesDictionnaires, public ::testing::WithParamInterface<CasContenu> {};

// Follows one row from typing to page: word, fragment, XML, XHTML, text. Each stage is checked
// before the next uses it, so a failure names the stage where the content was lost.
TEST_P(ContenusRendus, RendentUnePageBienFormeeAvecLeurContenu)
{
    CasContenu const &cas = GetParam();
    Mot const mot = Trouve(cas.mot, cas.langue);
    ContenuXML const contenu = Contenu(cas.type, mot.fragmentEncoday);
    // Fatal, because rendering an empty XML would only add failures that hide the first one.
    ASSERT_FALSE(contenu.xml.EstVide());
    // No option was passed, so there is nothing to report beside the XML. The map gains an entry
    // when a synonym filter is given, as OptionsDesSynonymesEtDeLaConjugaison checks.
    EXPECT_TRUE(contenu.informations.empty());
    // The XML is checked before it is rendered, which tells a fault of the service from one of the
    // sheet. The message is cut at 2000 bytes to keep the output readable.
    EXPECT_TRUE(fixture::AttendsBienForme(contenu.xml)) << U8(contenu.xml).substr(0, 2000);
    UniChaine const html = fixture::RendsHTML(cas.typeMoteur, contenu.xml);
    fixture::DocumentRendu const page(html);
    ASSERT_TRUE(page.EstBienForme()) << U8(html).substr(0, 2000);
    EXPECT_EQ(page.Compte(fixture::kScriptsEtrangers), 0u);
    // The expected text is sought in the value of the body, so that finding it in the head, in a
    // title for instance, is not enough.
    std::string const texte = page.Valeur("//h:body");
    EXPECT_NE(texte.find(cas.attendu), std::string::npos) << texte.substr(0, 3000);
}

// Where possible the expected text is not the typed word. "allons" for aller and "went" for go
// appear only if the tables were really rendered, and "famille" for maison only if the synonyms
// were; the looked-up word alone could come from a heading.
INSTANTIATE_TEST_SUITE_P(
    Ouvrages, ContenusRendus,
    ::testing::Values(CasContenu{"DefinitionsBank", "bank", eLangue::Anglais, Definitions, G::tcDefinitionsDico, "bank"},
                      CasContenu{"DefinitionsMaison", "maison", eLangue::Francais, Definitions, G::tcDefinitionsDico,
                                 "maison"},
                      CasContenu{"SynonymesMaison", "maison", eLangue::Francais, Synonymes, G::tcSynonymes, "famille"},
                      CasContenu{"ConjugaisonAller", "aller", eLangue::Francais, Conjugaison, G::tcConjugaisonTables,
                                 "allons"},
                      CasContenu{"ConjugaisonGo", "go", eLangue::Anglais, Conjugaison, G::tcConjugaisonTables, "went"},
                      CasContenu{"CitationsFichier", "fichier", eLangue::Francais, Citations, G::tcCitations,
                                 "fichier"}),
    [](::testing::TestParamInfo<CasContenu> const &info) { return std::string(info.param.nom); });

TEST_F(ServicesDictionnaires, OptionsDesSynonymesEtDeLaConjugaison)
{
    Mot const maison = Trouve("maison", eLangue::Francais);
    // The article without options serves as the reference: each refused option below must give
    // back exactly this XML.
    ContenuXML const defaut = Contenu(Synonymes, maison.fragmentEncoday);
    EXPECT_FALSE(defaut.xml.EstVide());
    EXPECT_EQ(defaut.informations.count(U("cardinalitay")), 0u) << "no filter, no count";

    // Two options at once, both given as text. The filter on the mark is what should bring the
    // count into informations, since the reference call has none.
    ContenuXML const filtre = Contenu(Synonymes, maison.fragmentEncoday,
                                      {{kOptionAffichageSynsMarque, ValeurParametreContenu(U("NeutreSeulement"))},
                                       {kOptionAffichageSynsTri, ValeurParametreContenu(U("Alphabetique"))}});
    // Fatal because the next line reads the entry with at, which throws when the key is absent.
    // The count must be an int, or std::get throws; zero is accepted, as a filter may leave no
    // synonym.
    ASSERT_EQ(filtre.informations.count(U("cardinalitay")), 1u);
    EXPECT_GE(std::get<int>(filtre.informations.at(U("cardinalitay"))), 0);

    // An option of the wrong alternative counts as absent, once logged.
    JournalGlog::Instance().Vide();
    // This key expects text and receives the integer 3. The option is dropped and the call goes
    // on, so the result is the reference article and not an empty answer.
    ContenuXML const mauvais =
        Contenu(Synonymes, maison.fragmentEncoday, {{kOptionAffichageSynsMarque, ValeurParametreContenu(3)}});
    EXPECT_EQ(U8(mauvais.xml), U8(defaut.xml));
    EXPECT_EQ(NbLignes(google::GLOG_WARNING, "kOptionAffichageSynsMarque"), 1u);

    // Values outside the keys' lists: refused by the check a front end
    // makes, and taken as absent by the service, once logged: the default
    // article, no filter announced, no count.
    struct Hors {
        // One refused pair of key and value. The value stays a C string so that it can go both
        // into the trace message and, through U, into the option.
        UniChaine cle;
        char const *valeur;
    };
    // Each of the three synonym keys appears at least once. "Neutre" is refused although the
    // filter above takes "NeutreSeulement": a value must match whole, and the beginning of an
    // admitted one does not count.
    for (Hors const &h : {Hors{kOptionAffichageSynsTri, "Nimporte"}, Hors{kOptionAffichageSynsIntensite, "Maximale"},
                          Hors{kOptionAffichageSynsMarque, "Neutre"}, Hors{kOptionAffichageSynsTri, ""},
                          Hors{kOptionAffichageSynsIntensite, "toute"}}) {
        SCOPED_TRACE(U8(h.cle) + "=" + h.valeur);
        EXPECT_FALSE(ValideOptionSynonyme(h.cle, U(h.valeur)));
        // Emptied after the check by ValideOptionSynonyme and on each turn, so the single warnings
        // counted below belong to the service call alone. One warning must say the value is not
        // admitted and one must name the key.
        JournalGlog::Instance().Vide();
        // Declared outside the macro, which runs its statement in a block of its own; a variable
        // declared inside would be gone before the comparisons.
        ContenuXML hors;
        EXPECT_NO_THROW(hors = Contenu(Synonymes, maison.fragmentEncoday, {{h.cle, ValeurParametreContenu(U(h.valeur))}}));
        EXPECT_EQ(U8(hors.xml), U8(defaut.xml));
        EXPECT_TRUE(hors.informations.empty());
        EXPECT_EQ(NbLignes(google::GLOG_WARNING, "n'est pas admise"), 1u);
        EXPECT_EQ(NbLignes(google::GLOG_WARNING, U8(h.cle)), 1u);
    }

    Mot const aller = Trouve("aller", eLangue::Francais);
    // This option is passed as an integer, where the synonym options are text: the alternative to
    // put in ValeurParametreContenu depends on the key.
    ContenuXML const conjugaison = Contenu(Conjugaison, aller.fragmentEncoday,
                                           {{kOptionConjugaisonAfficherPhonetique, ValeurParametreContenu(0)}});
    EXPECT_FALSE(conjugaison.xml.EstVide());
}

TEST_F(ServicesDictionnaires, MotsEtTraductions)
{
    Mot const maison = Trouve("maison", eLangue::Francais);
    EXPECT_FALSE(maison.clePrimaire1.EstVide());
    EXPECT_FALSE(maison.estMotInconnu);
    EXPECT_FALSE(maison.categorie.EstVide());
    // The language is read from the fragment alone, with neither context nor trace. A text that is
    // no fragment gives nullopt, not a default language, so a caller must test the answer before
    // using it.
    EXPECT_EQ(DonneLanguePourFragmentEncoday(maison.fragmentEncoday), eLangue::Francais);
    EXPECT_EQ(DonneLanguePourFragmentEncoday(U("zz-pas un fragment")), std::nullopt);

    // A round trip: the fragment found by typing must lead back to a word equal to the one it came
    // from. Front ends can keep the fragment alone only as long as this holds.
    std::optional<MotDetaillay> const detail = DonneMotDetaillay(Trace(), *perso, maison.fragmentEncoday);
    ASSERT_TRUE(detail.has_value());
    EXPECT_EQ(detail->mot, maison);

    // Each translation of the French word must be an English one, and "house" must be among them
    // at any rank.
    std::vector<Mot> const traductions = DonneTraductions(Trace(), *perso, maison.fragmentEncoday);
    std::vector<std::string> graphies;
    for (Mot const &t : traductions) {
        EXPECT_EQ(t.langue, eLangue::Anglais);
        graphies.push_back(U8(t.graphie));
    }
    EXPECT_NE(std::find(graphies.begin(), graphies.end(), "house"), graphies.end()) << ::testing::PrintToString(graphies);
}

TEST_F(ServicesDictionnaires, ApercuDesOuvragesDUnMot)
{
    Mot const maison = Trouve("maison", eLangue::Francais);
    std::vector<InfosContenuOuvrage> const ouvrages = DonneInfosContenuOuvrage(Trace(), *perso, maison.fragmentEncoday);
    ASSERT_GE(ouvrages.size(), 2u);
    // The works in their fixed order, each at most once.
    std::vector<int> const ordre{11, 1, 2, 3, 4, 5, 6, 7, 8, 12};
    std::size_t position = 0;
    for (InfosContenuOuvrage const &o : ouvrages) {
        // The search starts just after the place of the previous work, which checks order and
        // uniqueness together. After 11, at index 0, position is 1; if 3 follows, it is found at
        // index 3 and position becomes 4. A second 3, or a 1 coming after it, is then sought from
        // index 4 on and not found. Works may be missing, so gaps are fine.
        auto const ou = std::find(ordre.begin() + static_cast<std::ptrdiff_t>(position), ordre.end(), o.ouvrage);
        ASSERT_NE(ou, ordre.end()) << o.ouvrage;
        position = static_cast<std::size_t>(ou - ordre.begin()) + 1;
        // A listed work must have something to show: entries to count, or content that only the
        // censored view leaves out. A work with neither should not be in the list at all.
        EXPECT_TRUE(o.nombre > 0 || o.aContenuSansCensure) << o.ouvrage;
    }
    EXPECT_EQ(ouvrages.front().ouvrage, OuvrageDefinitions);
    EXPECT_GT(ouvrages.front().nombre, 0);

    // This call gathers in one answer what the other services give apart. It must agree with them:
    // the same word, as many works as DonneInfosContenuOuvrage listed, and the translation found
    // by DonneTraductions.
    std::optional<InfosMot> const infos = DonneInfosMot(Trace(), *perso, maison.fragmentEncoday);
    ASSERT_TRUE(infos.has_value());
    EXPECT_EQ(infos->mot, maison);
    EXPECT_EQ(infos->ouvrages.size(), ouvrages.size());
    bool house = false;
    for (Mot const &t : infos->traductions)
        house = house || U8(t.graphie) == "house";
    EXPECT_TRUE(house);

    // The two calls that follow are each refused with one warning, hence the count of 2. They show
    // the two forms of refusal: an empty list for one service, an empty optional for the other.
    JournalGlog::Instance().Vide();
    EXPECT_TRUE(DonneInfosContenuOuvrage(Trace(), *perso, U("FR:nulle part")).empty());
    EXPECT_FALSE(DonneInfosMot(Trace(), *perso, UniChaine()).has_value());
    EXPECT_EQ(NbLignes(google::GLOG_WARNING, "Impossible de charger le MotResultat"), 2u);
}

// A stored fragment cut after its first n characters.
UniChaine Tronque(UniChaine const &fragment, std::size_t n)
{
    // The length is in UTF-16 units, as Texte stores them, not in bytes or characters. Cutting
    // "abcdef" at 3 gives "abc"; an n beyond the end gives the whole text, since substr stops
    // there.
    return UniChaine(fragment.Texte().substr(0, n));
}

// A stored fragment with one character of its middle changed.
UniChaine Abime(UniChaine const &fragment)
{
    // Works on a copy and keeps the length, so only the content can betray the damage. In a text
    // of 10 units the unit at index 5 changes: an A becomes B, anything else becomes A, so the
    // result differs from the original. An empty text comes back as it is, since it has no middle.
    std::u16string t = fragment.Texte();
    if (!t.empty()) {
        char16_t &c = t[t.size() / 2];
        c = c == u'A' ? u'B' : u'A';
    }
    return UniChaine(t);
}

TEST_F(ServicesDictionnaires, EntreesRefuseesSansExceptionNiFuite)
{
    Mot const maison = Trouve("maison", eLangue::Francais);
    // The type is an int because some rows, such as 99 and -4, lie outside the enumeration; it is
    // cast at the call. When ligne is null, gravite is not read: the refusal must then leave
    // neither warning nor error.
    struct Cas {
        char const *nom;
        int type;
        UniChaine fragment;
        ParametresContenu parametres;
        google::LogSeverity gravite;
        char const *ligne; // the line logged, or nullptr for none
    };
    // The first rows damage the fragment and expect a warning; the next ones keep a good fragment
    // and ask for a kind this service does not serve. Losing one unit at the end is enough for a
    // refusal. The two rows of type 4 differ in one point: without idCombi the refusal is silent,
    // while an idCombi given as text is dropped with a warning that names it.
    std::vector<Cas> const cas{
        {"fragment vide", 0, UniChaine(), {}, google::GLOG_WARNING, "Impossible de charger le MotResultat pour le fragment ."},
        {"fragment illisible", 1, U("FR\x01\x02\xff"), {}, google::GLOG_WARNING, "Impossible de charger le MotResultat"},
        {"fragment étranger", 7, U("XX:nimporte"), {}, google::GLOG_WARNING, "Impossible de charger le MotResultat"},
        {"fragment tronqué", 0, Tronque(maison.fragmentEncoday, maison.fragmentEncoday.Texte().size() / 2), {},
         google::GLOG_WARNING, "Impossible de charger le MotResultat"},
        {"fragment sans sa fin", 1, Tronque(maison.fragmentEncoday, maison.fragmentEncoday.Texte().size() - 1), {},
         google::GLOG_WARNING, "Impossible de charger le MotResultat"},
        {"fragment abîmé", 9, Abime(maison.fragmentEncoday), {}, google::GLOG_WARNING,
         "Impossible de charger le MotResultat"},
        {"arborescent", 3, maison.fragmentEncoday, {}, google::GLOG_ERROR, "type de contenu arborescent: 3"},
        {"recherche", 11, maison.fragmentEncoday, {}, google::GLOG_ERROR, "résultats de recherche: 11"},
        {"variant", 27, maison.fragmentEncoday, {}, google::GLOG_ERROR, "Il faut appeler plutôt DonneContenuXMLVariant."},
        {"borne", 30, maison.fragmentEncoday, {}, google::GLOG_ERROR, "avec le type BorneSuperieure."},
        {"retiré 16", 16, maison.fragmentEncoday, {}, google::GLOG_ERROR, "type de contenu invalide: 16"},
        {"retiré 25", 25, maison.fragmentEncoday, {}, google::GLOG_ERROR, "type de contenu invalide: 25"},
        {"hors bornes", 99, maison.fragmentEncoday, {}, google::GLOG_ERROR, nullptr},
        {"négatif", -4, maison.fragmentEncoday, {}, google::GLOG_ERROR, nullptr},
        {"exemples sans combinaison", 4, maison.fragmentEncoday, {}, google::GLOG_ERROR, nullptr},
        {"idCombi en texte", 4, maison.fragmentEncoday, {{U("idCombi"), ValeurParametreContenu(U("3"))}},
         google::GLOG_WARNING, "« idCombi »"},
        {"synonyme absent", 23, maison.fragmentEncoday, {{U("fragmentSyn"), ValeurParametreContenu(U("FR:rien"))}},
         google::GLOG_ERROR, nullptr},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Emptied for each row, so that a count of 1 cannot be met by the line of the row before.
        JournalGlog::Instance().Vide();
        ContenuXML contenu;
        EXPECT_NO_THROW(contenu = Contenu(static_cast<eTypeContenu>(c.type), c.fragment, c.parametres));
        EXPECT_TRUE(contenu.xml.EstVide());
        EXPECT_TRUE(contenu.informations.empty());
        if (c.ligne) {
            EXPECT_EQ(NbLignes(c.gravite, c.ligne), 1u);
            // Counts the service's lines whatever they say. Together with the count above, it
            // shows that the expected line is the only one of that severity to carry this prefix.
            EXPECT_EQ(NbLignes(c.gravite, "Dictionnaires: [-,"), 1u) << "the source and the trace's prefix";
        } else {
            // A silent refusal is checked on both severities, because the total for one would miss
            // a line logged under the other.
            EXPECT_EQ(NbLignes(google::GLOG_ERROR) + NbLignes(google::GLOG_WARNING), 0u);
        }
    }

    // The variant service serves one kind only, and never throws either.
    JournalGlog::Instance().Vide();
    ContenuXMLVariant const v = DonneContenuXMLVariant(Trace(), *perso, Definitions, maison.fragmentEncoday, DLocale(), 0,
                                                       {{U("idCombi"), ValeurParametreContenu(1)}});
    // On a refusal the answer still returns the kind that was asked, so the caller must look at
    // trouve and not at typeContenu to know whether there is content.
    EXPECT_FALSE(v.trouve);
    EXPECT_EQ(v.typeContenu, Definitions);
    EXPECT_EQ(NbLignes(google::GLOG_ERROR, "ne peut pas varier selon les paramètres: 0"), 1u);
    ContenuXMLVariant const w = DonneContenuXMLVariant(Trace(), *perso, DefinitionOuTraductionCooccurrence,
                                                       maison.fragmentEncoday, DLocale(), 0,
                                                       {{U("idCombi"), ValeurParametreContenu(U("x"))}});
    // Here the kind is the right one, but idCombi is text where a number is expected, as in the
    // table above. Nothing is found and nothing is thrown.
    EXPECT_FALSE(w.trouve);

    // Queries of no length and of ten thousand units.
    for (std::size_t n : {std::size_t(0), std::size_t(10000)}) {
        SCOPED_TRACE(n);
        // A length of 0 gives an empty query and 10000 a run of as many letters a. Only the
        // absence of an exception is required; the answers are dropped on purpose.
        UniChaine const requete(std::u16string(n, u'a'));
        EXPECT_NO_THROW((void)DonnePropositions(Trace(), *perso, eLangue::Francais, requete, DLocale(), 0));
        EXPECT_NO_THROW((void)DonnePropositionChangerLangue(Trace(), *perso, eLangue::Anglais, requete));
    }
    // The word and tree services on the same damaged fragments: nothing, no
    // other word.
    for (UniChaine const &f : {Tronque(maison.fragmentEncoday, maison.fragmentEncoday.Texte().size() / 2),
                               Abime(maison.fragmentEncoday)}) {
        SCOPED_TRACE(U8(f));
        EXPECT_FALSE(DonneInfosMot(Trace(), *perso, f).has_value());
        EXPECT_FALSE(DonneMotDetaillay(Trace(), *perso, f).has_value());
        EXPECT_TRUE(DonneInfosContenuOuvrage(Trace(), *perso, f).empty());
        EXPECT_TRUE(DonneHomographes(Trace(), *perso, f).empty());
        EXPECT_TRUE(DonneTraductions(Trace(), *perso, f).empty());
        for (eTypeContenu type : {Cooccurrences, Rimes, Famille}) {
            // This local hides the fixture's static member of the same name. Trace() still reads
            // the member, so the call receives the suite's trace and not this node.
            NoeudArborescence const racine = DonneContenuArborescent(Trace(), *perso, type, f, DLocale(), 0, {});
            EXPECT_TRUE(racine.enfants.empty() && racine.attributs.empty()) << static_cast<int>(type);
        }
    }
    EXPECT_TRUE(DonneHomographes(Trace(), *perso, UniChaine()).empty());
    EXPECT_TRUE(DonneTraductions(Trace(), *perso, U("??")).empty());
    EXPECT_FALSE(DonneMotDetaillay(Trace(), *perso, UniChaine()).has_value());
}

TEST_F(ServicesDictionnaires, DeuxFilsSurLeMemeContexteDonnentLesMemesReponses)
{
    // Both words are found before the threads start, so the threads share only constants and
    // whatever the library itself shares through perso.
    Mot const maison = Trouve("maison", eLangue::Francais);
    Mot const bank = Trouve("bank", eLangue::Anglais);
    // Lists its answers in a fixed order, which lets whole runs be compared with one equality. It
    // writes to nothing outside itself; what it captures by reference is only read, and must
    // outlive the threads.
    auto const serie = [&] {
        std::vector<std::string> reponses;
        for (int i = 0; i < 3; ++i) {
            reponses.push_back(U8(Contenu(Definitions, maison.fragmentEncoday).xml));
            reponses.push_back(U8(Contenu(Synonymes, maison.fragmentEncoday).xml));
            reponses.push_back(U8(Contenu(Definitions, bank.fragmentEncoday).xml));
            for (Proposition const &p :
                 DonnePropositions(Trace(), *perso, eLangue::Francais, U("mais"), DLocale(), 0).second)
                reponses.push_back(U8(p.mot.fragmentEncoday));
            // Each thread replays its own seed; the first draws of the process
            // sort the lexicons' entries while the other threads draw.
            std::set<UniChaine> exclus;
            // The seed is set once per round, before both draws, so the English draw continues the
            // sequence that the French one began. Swapping the languages, or adding a draw between
            // them, would change the words though the seeds stay 1, 2 and 3.
            GenerateurNombresAleatoires::DonneInstance()->Amorce(static_cast<uint32_t>(i + 1));
            for (eLangue langue : {eLangue::Francais, eLangue::Anglais}) {
                std::optional<MotADecouvrir> const d = DonneMotAuHasard(*perso, langue, eTypeMotHasard{1}, exclus);
                // A missing draw leaves a mark instead of being skipped, so the answers after it
                // keep their places. The count of these marks must be 0 below; without that check,
                // runs that drew nothing would still be equal.
                reponses.push_back(d ? U8(d->mot.fragmentEncoday) : std::string("aucun"));
            }
        }
        return reponses;
    };
    // The policy is spelled out because the default one lets the library defer the call and run it
    // inside get, on this very thread, and the two series would then not overlap.
    std::future<std::vector<std::string>> a = std::async(std::launch::async, serie);
    std::future<std::vector<std::string>> b = std::async(std::launch::async, serie);
    // Both results are awaited before the run alone begins, so that run has no other thread beside
    // it and can serve as the reference. An exception thrown in a thread comes out here, through
    // get.
    std::vector<std::string> const deA = a.get();
    std::vector<std::string> const deB = b.get();
    // The same calls again on this thread alone.
    std::vector<std::string> const seul = serie();
    EXPECT_EQ(std::count(seul.begin(), seul.end(), "aucun"), 0);
    EXPECT_EQ(deA, seul);
    EXPECT_EQ(deB, seul);
}

// ---- Content trees ----

std::vector<std::string> NomsAttributs(NoeudArborescence const &n)
{
    // Keeps the names in the order they are stored, repeats included. The tests below rely on
    // this: they check the first and last names and not only their presence.
    std::vector<std::string> noms;
    for (AttributNoeud const &a : n.attributs)
        noms.push_back(U8(a.first));
    return noms;
}

// Every node of the tree that carries the attribute, depth first.
void Collecte(NoeudArborescence const &n, char const *nom, std::vector<NoeudArborescence const *> &trouves)
{
    // Attribut gives a null pointer when the name is absent, so it is the presence that counts,
    // whatever the value. The root is examined too, and a parent comes before its children. The
    // pointers lead into the tree itself: it must outlive the list, which is added to and not
    // emptied.
    if (n.Attribut(U(nom)))
        trouves.push_back(&n);
    for (NoeudArborescence const &e : n.enfants)
        Collecte(e, nom, trouves);
}

TEST_F(ServicesDictionnaires, CombinaisonsDeFichier)
{
    Mot const fichier = Trouve("fichier", eLangue::Francais);
    // This local hides the fixture's trace member of the same name; Trace() keeps reading the
    // member.
    NoeudArborescence const racine = DonneContenuArborescent(Trace(), *perso, Cooccurrences, fichier.fragmentEncoday,
                                                            DLocale(), 0, ParametresContenuArborescentAucun());
    ASSERT_FALSE(racine.enfants.empty()) << ::testing::PrintToString(NomsAttributs(racine)) << " "
                                         << std::get<int>(*racine.Attribut(U("cardinalitay"))) << " " << U8(fichier.categorie) << " " << U8(fichier.fragmentEncoday);
    std::vector<std::string> const noms = NomsAttributs(racine);
    // Checked first because noms.size() - 2 is unsigned and would wrap round to a huge index with
    // fewer than two names. The three required are sensMultiples and the two that close the list.
    ASSERT_GE(noms.size(), 3u);
    EXPECT_EQ(noms[noms.size() - 2], "cardinalitay");
    EXPECT_EQ(noms.back(), "aContenuSansCensure");
    ASSERT_NE(racine.Attribut(U("sensMultiples")), nullptr);
    EXPECT_GT(std::get<int>(*racine.Attribut(U("cardinalitay"))), 0);

    std::vector<NoeudArborescence const *> combis;
    Collecte(racine, "idCombi", combis);
    ASSERT_FALSE(combis.empty());
    for (NoeudArborescence const *c : combis) {
        std::vector<std::string> const a = NomsAttributs(*c);
        SCOPED_TRACE(::testing::PrintToString(a));
        // Fatal, since the next line builds a range up to a.begin() + 5. The first five names and
        // their order are fixed; optional ones, such as traductions, may come after them.
        ASSERT_GE(a.size(), 5u);
        EXPECT_EQ(std::vector<std::string>(a.begin(), a.begin() + 5),
                  (std::vector<std::string>{"etiquette", "force", "filtreSemantique", "idCombi", "texteTri"}));
        // std::get also checks the type: the label must be text, or it throws. The strength must
        // be a double, not an int, which the next line asks without throwing.
        EXPECT_FALSE(std::get<UniChaine>(*c->Attribut(U("etiquette"))).EstVide());
        EXPECT_TRUE(std::holds_alternative<double>(*c->Attribut(U("force"))));
    }

    // The translation of the first combination that has one opens an English word.
    int traduites = 0;
    for (NoeudArborescence const *c : combis) {
        // A combination may carry the list of translations and yet be marked as having none, so
        // both attributes are looked at.
        if (!c->Attribut(U("traductions")) || c->Attribut(U("sansTraduction")))
            continue;
        // The number of a combination has meaning only with the fragment of its word, so both are
        // passed. When this gives nothing the loop tries the next combination.
        std::optional<InfosTraductionCooccurrence> const t = DonneInfosTraductionCooccurrence(
            *perso, fichier.fragmentEncoday, std::get<int>(*c->Attribut(U("idCombi"))));
        if (!t)
            continue;
        // The loop stops at the first translation found, so the counter ends at 0 or 1 and the
        // check below reads as "at least one".
        ++traduites;
        EXPECT_EQ(DonneLanguePourFragmentEncoday(t->fragmentEncoday), eLangue::Anglais);
        EXPECT_FALSE(t->clePrimaire1.EstVide());
        break;
    }
    EXPECT_EQ(traduites, 1) << "a combination of fichier has a translation";
    EXPECT_FALSE(DonneInfosTraductionCooccurrence(*perso, U("FR:rien"), 1).has_value());

    // Crossed with a word that does not exist, or without the crossing word:
    // nothing at all.
    for (ParametresContenuArborescent const &p :
         {ParametresContenuArborescent(ParametresContenuArborescentAucun()),
          ParametresContenuArborescent(ParametresContenuArborescentCooccurrencesCroisees{U("FR:inexistant")})}) {
        NoeudArborescence const croise =
            DonneContenuArborescent(Trace(), *perso, CooccurrencesCroisees, fichier.fragmentEncoday, DLocale(), 0, p);
        // Nothing means not even the counts. A request that is served but finds nothing still has
        // them, as the family tree of ArbresRefusesEtFamillesSansDonnees shows, so the two cases
        // can be told apart.
        EXPECT_TRUE(croise.enfants.empty());
        EXPECT_TRUE(croise.attributs.empty());
    }
    // Crossed with itself: every combination has its counterpart.
    NoeudArborescence const soi = DonneContenuArborescent(
        Trace(), *perso, CooccurrencesCroisees, fichier.fragmentEncoday, DLocale(), 0,
        ParametresContenuArborescentCooccurrencesCroisees{fichier.fragmentEncoday});
    std::vector<NoeudArborescence const *> croisees;
    Collecte(soi, "idCombiCroisee", croisees);
    // Guards the dereference that follows. The count on the root must equal the number of nodes
    // carrying idCombiCroisee, found by walking the whole tree.
    ASSERT_NE(soi.Attribut(U("cardinalitay")), nullptr);
    EXPECT_EQ(std::get<int>(*soi.Attribut(U("cardinalitay"))), static_cast<int>(croisees.size()));
    for (NoeudArborescence const *c : croisees)
        EXPECT_EQ(NomsAttributs(*c).back(), "forceCombiCroisee");
}

TEST_F(ServicesDictionnaires, RimesDeMaison)
{
    Mot const maison = Trouve("maison", eLangue::Francais);
    NoeudArborescence const racine =
        DonneContenuArborescent(Trace(), *perso, Rimes, maison.fragmentEncoday, DLocale(), 0, ParametresContenuArborescentRimes());
    ASSERT_FALSE(racine.enfants.empty());
    std::vector<NoeudArborescence const *> mots;
    // The words are the nodes that carry graphie; the groups above them do not count as words, and
    // the total on the root is compared with this list.
    Collecte(racine, "graphie", mots);
    ASSERT_FALSE(mots.empty());
    std::vector<std::string> graphies;
    for (NoeudArborescence const *m : mots) {
        graphies.push_back(U8(std::get<UniChaine>(*m->Attribut(U("graphie")))));
        std::vector<std::string> const a = NomsAttributs(*m);
        EXPECT_EQ(a.front(), "graphie");
        // The per-transcription lists run side by side.
        auto const taille = [&](char const *nom) {
            // Reads the attribute as a list of texts, so it serves only for attributes of that
            // type; nbsSyllabes holds integers and is read apart below.
            return std::get<std::vector<UniChaine>>(*m->Attribut(U(nom))).size();
        };
        // Position i of each list speaks of the same transcription: a word with two of them has
        // two formatted ones, two sort keys and two syllable counts. A reader may index them
        // together only while the lengths agree.
        EXPECT_EQ(taille("phonetiquesAPIFormatees"), taille("phonetiquesPourTri"));
        EXPECT_EQ(std::get<std::vector<int>>(*m->Attribut(U("nbsSyllabes"))).size(), taille("phonetiquesPourTri"));
    }
    EXPECT_EQ(std::get<int>(*racine.Attribut(U("cardinalitay"))), static_cast<int>(mots.size()));
    // The root's children are the groups. Each has its label and at least one child, so a front
    // end can show a heading without checking whether anything follows.
    for (NoeudArborescence const &g : racine.enfants) {
        ASSERT_NE(g.Attribut(U("etiquetteAPI")), nullptr);
        EXPECT_FALSE(g.enfants.empty());
    }

    // Without imperfect rhymes, no group of them.
    ParametresContenuArborescentRimes parfaites;
    parfaites.avecRimesImparfaites = false;
    NoeudArborescence const sans =
        DonneContenuArborescent(Trace(), *perso, Rimes, maison.fragmentEncoday, DLocale(), 0, parfaites);
    for (NoeudArborescence const &g : sans.enfants)
        EXPECT_EQ(g.Attribut(U("estGroupeRimesImparfaites")), nullptr);

    // Dictionary audio switched off: no audio name on the root nor on a word,
    // the same words.
    bool const avant = perso->DonnePrefsPrivees().DesactiverAudioDico();
    // The context is shared by the whole suite, so the old value was saved and is put back right
    // after the call, before any check that could leave the test early.
    perso->DonnePrefsPrivees().MetsDesactiverAudioDico(true);
    NoeudArborescence const muet =
        DonneContenuArborescent(Trace(), *perso, Rimes, maison.fragmentEncoday, DLocale(), 0, ParametresContenuArborescentRimes());
    perso->DonnePrefsPrivees().MetsDesactiverAudioDico(avant);
    // The first tree was made with the preference as it stood, and it must have the audio name.
    // Without this check, its absence from the second tree would prove nothing about the
    // preference.
    EXPECT_NE(racine.Attribut(U("nomFichierAudio")), nullptr);
    EXPECT_EQ(muet.Attribut(U("nomFichierAudio")), nullptr);
    std::vector<NoeudArborescence const *> motsMuets;
    Collecte(muet, "graphie", motsMuets);
    // The number of words must not change: the preference removes names of sounds, not rhymes.
    EXPECT_EQ(motsMuets.size(), mots.size());
    std::vector<NoeudArborescence const *> audios;
    Collecte(muet, "nomsFichiersAudio", audios);
    EXPECT_TRUE(audios.empty());
}

TEST_F(ServicesDictionnaires, ArbresRefusesEtFamillesSansDonnees)
{
    Mot const maison = Trouve("maison", eLangue::Francais);
    struct Cas {
        // An int, cast at the call, so that 31 and -1 can be passed although they are no value of
        // the enumeration. A null ligne means that no error at all is expected.
        int type;
        char const *ligne;
    };
    // The counterpart of the table for DonneContenuXML: each service refuses the kinds of the
    // other. Type 0 gives an article there and is refused here, while 3 is refused there. The
    // texts also differ, for 30 as an example, so rows cannot be moved from one table to the other
    // as they are.
    for (Cas const &c : std::vector<Cas>{{0, "type de contenu XML: 0"},
                                         {11, "résultats de recherche: 11"},
                                         {17, "type de contenu invalide: 17"},
                                         {30, "avec le type de contenu BorneSuperieure."},
                                         {31, nullptr},
                                         {-1, nullptr}}) {
        SCOPED_TRACE(c.type);
        JournalGlog::Instance().Vide();
        NoeudArborescence const r = DonneContenuArborescent(Trace(), *perso, static_cast<eTypeContenu>(c.type),
                                                            maison.fragmentEncoday, DLocale(), 0, {});
        // Equality with a default node covers children and attributes at once: a refused kind does
        // not even bring the counts.
        EXPECT_EQ(r, NoeudArborescence());
        EXPECT_EQ(NbLignes(google::GLOG_ERROR), c.ligne ? 1u : 0u);
        if (c.ligne) {
            EXPECT_EQ(NbLignes(google::GLOG_ERROR, c.ligne), 1u);
        }
    }
    JournalGlog::Instance().Vide();
    EXPECT_EQ(DonneContenuArborescent(Trace(), *perso, Rimes, U("n'importe quoi"), DLocale(), 0, {}), NoeudArborescence());
    EXPECT_EQ(NbLignes(google::GLOG_WARNING, "Impossible de charger le MotResultat"), 1u);

    // The staged tree has no family data: the counts, and no family.
    NoeudArborescence const familles =
        DonneContenuArborescent(Trace(), *perso, Famille, maison.fragmentEncoday, DLocale(), 0, {});
    EXPECT_TRUE(familles.enfants.empty());
    // The whole list is compared, so exactly these two names, in this order, are allowed on the
    // root when there is no family.
    EXPECT_EQ(NomsAttributs(familles), (std::vector<std::string>{"cardinalitay", "aContenuSansCensure"}));
    // A lexical field is a tree with its counts, whatever the data gives.
    NoeudArborescence const champ =
        DonneContenuArborescent(Trace(), *perso, ChampLexicalArborescent, maison.fragmentEncoday, DLocale(), 0, {});
    std::vector<std::string> const noms = NomsAttributs(champ);
    ASSERT_GE(noms.size(), 2u);
    EXPECT_EQ(noms.back(), "aContenuSansCensure");
}

// ---- Language guides ----

TEST_F(ServicesDictionnaires, GuidesDeLangue)
{
    // Both languages must meet the same conditions, among them at least 14 leaves summed over
    // their guides. The sum is restarted for each language, so one cannot make up for the other.
    for (eLangue langue : {eLangue::Francais, eLangue::Anglais}) {
        SCOPED_TRACE(static_cast<int>(langue));
        std::vector<guides::Guide> const liste = guides::DonneListeGuides(*perso, langue);
        ASSERT_FALSE(liste.empty());
        int feuilles = 0;
        // The check on favourites has two parts: a guide fails it only if it can be a favourite
        // and has more than one leaf. A guide with a single leaf passes either way.
        for (guides::Guide const &g : liste) {
            EXPECT_FALSE(g.titre.EstVide());
            EXPECT_GT(g.noArticle, 0);
            EXPECT_EQ(U8(g.sommaire).find("Introduction"), std::string::npos) << U8(g.sommaire);
            feuilles += g.nbFeuilles;
            // A guide holds articles: it is no favourite.
            EXPECT_FALSE(guides::ArticlePeutEtreAjoutayAuxFavoris(*perso, IdArticle(langue, g.noArticle)) &&
                         g.nbFeuilles > 1);
        }
        EXPECT_GE(feuilles, 14);
    }

    // An article found by typing, as a front end's guide search does.
    nbk::ListeC<guides::ResultatGuide> const propositions =
        guides::DonnePropositionsAvecChaine(*perso, eLangue::Francais, U("accord"));
    // Fatal because the first proposal is read several times below, and an empty list has none.
    ASSERT_FALSE(propositions.EstVide());
    // Scores may be equal but must not rise: 9, 7, 7 passes and 7, 9 fails at index 1. The first
    // proposal is thus the best one, and it is the one used from here on.
    for (std::size_t i = 1; i < propositions.size(); ++i)
        EXPECT_GE(propositions[i - 1]->score, propositions[i]->score) << i;
    // A result of the search becomes an article number, which with the language makes the
    // identifier used by the calls below. Zero stands for no article, as the call with a null
    // result shows further down.
    int const numero = guides::DonneIdentificateurArticleAvecResultat(eLangue::Francais, propositions[0]);
    ASSERT_GT(numero, 0);
    IdArticle const id(eLangue::Francais, numero);
    EXPECT_TRUE(guides::ArticlePeutEtreAjoutayAuxFavoris(*perso, id));
    EXPECT_FALSE(guides::DonneTitreLongAvecIdentificateur(id).EstVide());
    EXPECT_GT(guides::DonneIdNoeudGuideAvecIdentificateur(id), 0);
    ASSERT_NE(guides::DonneNoeudAvecIdentificateur(*perso, id), nullptr);

    UniChaine const xml = guides::DonneXMLArticleAvecIdentificateur(Trace(), *perso, id, DLocale());
    ASSERT_FALSE(xml.EstVide());
    // Highlighting an empty word must change nothing, so this service and the plain one can be
    // swapped when there is nothing to mark.
    EXPECT_EQ(U8(xml), U8(guides::DonneXMLArticleAvecMotSurlignay(Trace(), *perso, id, UniChaine(), DLocale())));
    UniChaine const html = fixture::RendsHTML(G::tcArticleGuide, xml);
    fixture::DocumentRendu const page(html);
    ASSERT_TRUE(page.EstBienForme()) << U8(html).substr(0, 2000);
    EXPECT_FALSE(page.Valeur("//h:body").empty());
    // Highlighting a word of the article keeps a page.
    EXPECT_FALSE(guides::DonneXMLArticleAvecMotSurlignay(Trace(), *perso, id, U("accord"), DLocale()).EstVide());
    // So do the places the search found, as a front end highlights its
    // proposal's occurrences: they mark the article, no set marks nothing.
    ASSERT_FALSE(propositions[0]->formesRetenues.EstVide());
    UniChaine const surligne = guides::DonneXMLArticleSurlignayAvecListeInfoPourForme(
        Trace(), *perso, id, propositions[0]->formesRetenues, DLocale());
    // The marks must be there, so the XML has to differ from the plain one. It is then rendered
    // too, because marks set at wrong places could break the markup.
    EXPECT_NE(U8(surligne), U8(xml));
    fixture::DocumentRendu const pageSurlignee(fixture::RendsHTML(G::tcArticleGuide, surligne));
    ASSERT_TRUE(pageSurlignee.EstBienForme()) << U8(surligne).substr(0, 2000);
    EXPECT_EQ(U8(guides::DonneXMLArticleSurlignayAvecListeInfoPourForme(Trace(), *perso, id, {}, DLocale())), U8(xml));

    // An article may have no translation, in which case this loop checks nothing; those that exist
    // must be English and have a title.
    for (guides::TraductionArticle const &t : guides::DonneTraductions(*perso, id)) {
        EXPECT_EQ(t.langue, eLangue::Anglais);
        EXPECT_FALSE(t.titre.EstVide());
    }

    // An article named by its file, as a guide link names it: its number,
    // its guide's, and the same XML as by its number.
    guides::Article const parNom = guides::DonneArticleAvecNomArticle(Trace(), *perso, eLangue::Francais,
                                                                      U("pluriel_noms_composes"), DLocale());
    // The name of a file leads to the number 101 in the staged data. The guide's number and the
    // XML are then asked again by that number and must match, which ties the two ways of naming an
    // article together.
    EXPECT_EQ(parNom.noArticle, 101);
    EXPECT_EQ(parNom.noArticleGuide, guides::DonneIdNoeudGuideAvecIdentificateur(IdArticle(eLangue::Francais, 101)));
    EXPECT_GT(parNom.noArticleGuide, 0);
    EXPECT_FALSE(parNom.xml.EstVide());
    EXPECT_EQ(U8(parNom.xml),
              U8(guides::DonneXMLArticleAvecIdentificateur(Trace(), *perso, IdArticle(eLangue::Francais, 101), DLocale())));

    // What does not exist: empty answers, nothing thrown, nothing logged.
    JournalGlog::Instance().Vide();
    // An unknown name gives an article whose numbers are 0 and whose XML is empty, so a caller can
    // test noArticle alone.
    guides::Article const inconnu =
        guides::DonneArticleAvecNomArticle(Trace(), *perso, eLangue::Francais, U("pas-un-article"), DLocale());
    EXPECT_EQ(inconnu.noArticle, 0);
    EXPECT_EQ(inconnu.noArticleGuide, 0);
    EXPECT_TRUE(inconnu.xml.EstVide());
    IdArticle const absent(eLangue::Francais, 987654);
    EXPECT_FALSE(guides::ArticlePeutEtreAjoutayAuxFavoris(*perso, absent));
    EXPECT_EQ(guides::DonneNoeudAvecIdentificateur(*perso, absent), nullptr);
    EXPECT_TRUE(guides::DonneApercuFavorisAvecIdentificateur(absent).EstVide());
    EXPECT_TRUE(guides::DonneTraductions(*perso, absent).empty());
    // A null result is accepted and gives 0, the value that stands for no article.
    EXPECT_EQ(guides::DonneIdentificateurArticleAvecResultat(eLangue::Francais, nullptr), 0);
    EXPECT_TRUE(guides::DonneListeGuides(*perso, eLangue::Autre).empty());
    EXPECT_TRUE(guides::DonnePropositionsAvecChaine(*perso, eLangue::Invalide, U("accord")).EstVide());
    EXPECT_EQ(NbLignes(google::GLOG_ERROR), 0u);
    // The page of an article that does not exist: the engine's page of
    // nothing, empty, silently.
    EXPECT_TRUE(guides::DonneXMLArticleAvecIdentificateur(Trace(), *perso, absent, DLocale()).EstVide());
    EXPECT_TRUE(guides::DonneXMLArticleAvecMotSurlignay(Trace(), *perso, absent, U("accord"), DLocale()).EstVide());
    EXPECT_TRUE(guides::DonneXMLArticleSurlignayAvecListeInfoPourForme(Trace(), *perso, absent, {}, DLocale()).EstVide());
    // The journal has not been emptied since before the first unknown name, so this covers the
    // lookups above as well as the pages, and lines of any severity.
    EXPECT_TRUE(JournalGlog::Instance().Lignes().empty());
}

// ---- Word discovery ----

struct CasHasard {
    char const *nom;
    eLangue langue;
    // Kept as an int and cast at the call. The category codes below are the same in both
    // languages: English nouns are "nom" too.
    int genre;
    std::set<std::string> categories; // the drawn word's category, one of these
};

// Each kind draws in its categories; a replayed seed draws the same word.
TEST_F(ServicesDictionnaires, MotsAuHasardDeChaqueSorte)
{
    std::vector<CasHasard> const cas = {
        {"noms", eLangue::Francais, 1, {"nom"}},
        {"verbes", eLangue::Francais, 2, {"verbe", "aux"}},
        {"qualificatifs", eLangue::Francais, 3, {"adj", "adv"}},
        {"peu courants", eLangue::Francais, 4, {"nom", "adj", "verbe", "adv"}},
        {"fréquents", eLangue::Francais, 5, {"nom", "adj", "verbe", "adv"}},
        {"noms propres", eLangue::Francais, 10, {"nompr"}},
        {"nouns", eLangue::Anglais, 1, {"nom"}},
        {"verbs", eLangue::Anglais, 2, {"verbe", "aux"}},
        {"frequent", eLangue::Anglais, 5, {"nom", "adj", "verbe", "adv"}},
    };
    // Stays empty here, so no draw is turned away; MotsAuHasardExclusEtSortesSansDonnees tests the
    // set with a word in it.
    std::set<UniChaine> exclus;
    for (CasHasard const &c : cas) {
        SCOPED_TRACE(c.nom);
        std::set<std::string> vus;
        for (uint32_t graine = 1; graine <= 8; ++graine) {
            // The seed must be set right before the draw: the generator moves on with each use, so
            // one more draw in between would give another word.
            GenerateurNombresAleatoires::DonneInstance()->Amorce(graine);
            std::optional<MotADecouvrir> const d =
                DonneMotAuHasard(*perso, c.langue, static_cast<eTypeMotHasard>(c.genre), exclus);
            ASSERT_TRUE(d.has_value()) << graine;
            EXPECT_EQ(d->mot.langue, c.langue);
            EXPECT_FALSE(d->mot.fragmentEncoday.EstVide());
            EXPECT_FALSE(d->mot.clePrimaire1.EstVide());
            EXPECT_EQ(c.categories.count(U8(d->mot.categorie)), 1u) << U8(d->mot.graphie) << " " << U8(d->mot.categorie);
            EXPECT_EQ(d->ouvrage, OuvrageDefinitions);
            // These kinds give a word to look up in the definitions, with no text of their own
            // beside it.
            EXPECT_FALSE(d->texte.has_value());
            EXPECT_FALSE(d->dejaVu);
            // Kind 10 draws proper names, which begin with a capital; for the other kinds a
            // capital would mean that a proper name slipped in.
            if (c.genre != 10) {
                EXPECT_FALSE(UniCaractere::EstMajuscule(d->mot.graphie.Texte()[0])) << U8(d->mot.graphie);
            }
            vus.insert(U8(d->mot.graphie));

            // The second draw starts from the same seed with the same arguments, so it must give
            // an equal word. Without this line it would go on from where the first one left the
            // generator.
            GenerateurNombresAleatoires::DonneInstance()->Amorce(graine);
            std::optional<MotADecouvrir> const encore =
                DonneMotAuHasard(*perso, c.langue, static_cast<eTypeMotHasard>(c.genre), exclus);
            ASSERT_TRUE(encore.has_value());
            EXPECT_EQ(encore->mot, d->mot) << "the same seed draws the same word";
        }
        // Two different spellings among the eight seeds are enough. Asking for eight would fail
        // whenever two seeds happen to meet on one word.
        EXPECT_GT(vus.size(), 1u) << "other seeds draw other words";
    }
    EXPECT_TRUE(exclus.empty());
}

TEST_F(ServicesDictionnaires, MotsAuHasardExclusEtSortesSansDonnees)
{
    // A French noun, as the word of a discovery page shows it: its
    // definitions page opens.
    std::set<UniChaine> exclus;
    GenerateurNombresAleatoires::DonneInstance()->Amorce(2027);
    std::optional<MotADecouvrir> const nom = DonneMotAuHasard(*perso, eLangue::Francais, eTypeMotHasard{1}, exclus);
    ASSERT_TRUE(nom.has_value());
    EXPECT_EQ(U8(nom->mot.categorie), "nom");
    // Consulting the drawn word by its fragment shows that a draw is a real entry, usable by the
    // same services as a typed word.
    std::optional<MotDetaillay> const detail = DonneMotDetaillay(Trace(), *perso, nom->mot.fragmentEncoday);
    ASSERT_TRUE(detail.has_value());
    EXPECT_EQ(detail->mot.graphie, nom->mot.graphie);

    // The shown word in the set: the same seed now draws another, not seen.
    exclus.insert(nom->mot.clePrimaire1);
    // The set holds primary keys, neither spellings nor fragments; an entry of another sort would
    // exclude nothing. This copy, which hides the fixture's counters of the same name, is compared
    // afterwards to show that the draw adds nothing: recording a shown word is up to the caller.
    std::set<UniChaine> const avant = exclus;
    // The seed is the same as for the first draw, so a different word can only come from the set.
    GenerateurNombresAleatoires::DonneInstance()->Amorce(2027);
    std::optional<MotADecouvrir> const autre = DonneMotAuHasard(*perso, eLangue::Francais, eTypeMotHasard{1}, exclus);
    ASSERT_TRUE(autre.has_value());
    EXPECT_NE(autre->mot.clePrimaire1, nom->mot.clePrimaire1);
    EXPECT_FALSE(autre->dejaVu);
    EXPECT_EQ(exclus, avant) << "the set is only read";

    // Above 11 is any word, as 0 is: the same seed draws the same word.
    GenerateurNombresAleatoires::DonneInstance()->Amorce(5);
    std::optional<MotADecouvrir> const zero = DonneMotAuHasard(*perso, eLangue::Anglais, eTypeMotHasard{0}, exclus);
    GenerateurNombresAleatoires::DonneInstance()->Amorce(5);
    std::optional<MotADecouvrir> const douze = DonneMotAuHasard(*perso, eLangue::Anglais, eTypeMotHasard{12}, exclus);
    // Fatal for both, as the comparison dereferences the two optionals; two absent draws would
    // otherwise be read as words.
    ASSERT_TRUE(zero.has_value());
    ASSERT_TRUE(douze.has_value());
    EXPECT_EQ(zero->mot, douze->mot);
    EXPECT_EQ(zero->mot.langue, eLangue::Anglais);

    // What the staged data has none of: etymology remarks (7), proverbs (8);
    // and a negative kind draws nothing. Absent, after the hundred draws,
    // nothing logged.
    JournalGlog::Instance().Vide();
    for (int genre : {-1, 7, 8}) {
        SCOPED_TRACE(genre);
        EXPECT_FALSE(DonneMotAuHasard(*perso, eLangue::Francais, static_cast<eTypeMotHasard>(genre), exclus).has_value());
    }
    // Covers the three kinds of the loop only; the language without a module is tried after this
    // check, and for it the absence of a word is all that is required.
    EXPECT_TRUE(JournalGlog::Instance().Lignes().empty());
    // A language without a module draws nothing either.
    EXPECT_FALSE(DonneMotAuHasard(*perso, eLangue::Autre, eTypeMotHasard{1}, exclus).has_value());
}

} // namespace
