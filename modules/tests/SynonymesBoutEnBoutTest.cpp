// The synonyms and antonyms articles of the real modules, from the staged French
// thesaurus and WordNet through the loader's plug-ins: the words a writer looks
// up give their synonyms, antonyms, hypernyms and hyponyms, each a link to its
// own article, sorted and filtered as the link asks, censored as the personal
// context's preferences say, and every page is well-formed XHTML through our
// sheet.

#include <QString>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "libcorekit/settings/ParametresLien.h"
#include "libparlance/articles/XMLGenerateurSynonymes.h"
#include "libparlance/catalogue/PreferencesArticles.h"
#include "libparlance/constants/ClesAffichageArticles.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/definitions/ContenuConnexe.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/tests/fixture/OctetsAttendus.h"
#include "libparlance/tests/fixture/RenduArticle.h"
#include "libparlance/tests/fixture/ScriptsPage.h"
#include "modules/tests/InterfaceBoutEnBout.h"

namespace boutenbout {
namespace {

using Impl = XMLGenerateurSynonymesImpl;
using Elem = XMLGenerateurSynonymes::ElementAffichable;

// The return value is a std::string of its own, so callers can keep it or stream it without
// depending on the holder that DonneUTF8 hands back.
std::string U8Syn(UniChaine const &u)
{
    return u.DonneUTF8().get();
}

// Every synonym of a tree, level by level, with its level's kind.
void Collecte(Impl::NivSyn const &niveau, std::vector<std::pair<Elem, Impl::Syn const *>> &syns)
{
    // The pointers refer to synonyms inside the tree itself, not to copies, so they are good only
    // while the generator that owns the tree lives and leaves it unchanged.
    for (Impl::Syn const &s : niveau.syns)
        syns.emplace_back(niveau.type, &s);
    // The walk is depth first: a level's own synonyms come before those of its sublevels, and a
    // sublevel is finished before its next sibling starts. Only sousNiveaux is followed; the
    // see-also levels held by a synonym are not entered, so a test that wants them must call
    // Collecte on them itself.
    for (auto const &sous : niveau.sousNiveaux)
        Collecte(*sous, syns);
}

// Flattens all the senses into one list in page-tree order. The list borrows from the generator,
// which must therefore outlive it. An article without senses gives an empty list, not a failure.
std::vector<std::pair<Elem, Impl::Syn const *>> Syns(Impl const &generateur)
{
    std::vector<std::pair<Elem, Impl::Syn const *>> syns;
    for (auto const &superSens : generateur.PreteSuperSens())
        for (auto const &niveau : superSens->niveaux)
            Collecte(*niveau, syns);
    return syns;
}

// Adds to the end-to-end fixture the one step these tests share: going from a word found by the
// lexicon to its pair of generators.
class SynonymesBoutEnBout : public BoutEnBoutAvecInterface {
protected:
    // Both articles of the word under the preferences and options.
    std::pair<std::unique_ptr<Impl>, std::unique_ptr<Impl>> Articles(InterfaceRovavo_MotResultat const &mot,
                                                                     PreferencesOuvrage prefs = {},
                                                                     InterfaceRovavoImpl::OptionsAffichage options = {})
    {
        // Both out parameters start null and are wrapped in unique_ptr on return, so the caller
        // owns the two generators. Either may come back null, which is why the tests check a
        // generator before relying on it.
        Impl *syn = nullptr;
        Impl *ant = nullptr;
        interface->DonneGenerateurSynAntImpl(&mot, true, &syn, &ant, prefs, options);
        return {std::unique_ptr<Impl>(syn), std::unique_ptr<Impl>(ant)};
    }
};

struct CasArticle {
    // Used as the suffix of the test's name, so it must be unique in the suite and hold only
    // characters that GoogleTest accepts there: ASCII letters, digits or underscores.
    char const *nom;
    eLangue langue;
    char16_t const *mot;
    char const *categ;
    bool synonymes;       // the synonyms article, else the antonyms article
    char const *attendu;  // a word it lists
    // For "dog" the same article is tested twice with different kinds: "canine" must be found
    // among the hypernyms and "puppy" among the hyponyms.
    Elem type;            // the kind of the attendu's level
};

class ArticlesReels : public SynonymesBoutEnBout, public ::testing::WithParamInterface<CasArticle> {};

TEST_P(ArticlesReels, ListeLeMotEtChaqueSynonymeMeneASonArticle)
{
    CasArticle const &cas = GetParam();
    std::unique_ptr<InterfaceRovavo_MotResultat> const mot = Mot(cas.mot, cas.langue, cas.categ);
    ASSERT_NE(mot, nullptr);
    // Both generators are built and required even though a case then reads only one, so each case
    // also checks that its word yields the other article.
    auto [synonymes, antonymes] = Articles(*mot);
    ASSERT_NE(synonymes, nullptr);
    ASSERT_NE(antonymes, nullptr);
    Impl &article = cas.synonymes ? *synonymes : *antonymes;
    EXPECT_EQ(article.EstSynonymes(), cas.synonymes);

    auto const syns = Syns(article);
    // Takes the first match in traversal order. If a word stands at several levels, the kind
    // compared below is that of the first one reached, so a change in the order of the levels can
    // change the outcome.
    auto const trouve = std::find_if(syns.begin(), syns.end(), [&](auto const &p) {
        return U8Syn(UniChaine(p.second->mot)) == cas.attendu;
    });
    ASSERT_NE(trouve, syns.end()) << cas.attendu;
    EXPECT_EQ(trouve->first, cas.type);
    EXPECT_GT(article.DonneNbElement(cas.type), 0);

    // Each synonym is a word of the lexicon, keyed as its own entry's word.
    std::set<std::string> cles;
    std::set<uint32_t> numeros;
    // The same word may appear under several senses, and the two sets absorb these repeats. Two
    // entries sharing one key would leave fewer keys than numbers: entries 5 and 9 with the same
    // key give 1 against 2. One entry with two keys would tip the count the other way.
    for (auto const &[type, syn] : syns) {
        // A zero number ends the test here, before it can enter the set or be used to look up an
        // entry.
        ASSERT_NE(syn->noMot, 0u) << U8Syn(UniChaine(syn->mot));
        EXPECT_FALSE(syn->IdMot().EstVide());
        EXPECT_FALSE(syn->dicoPerso);
        cles.insert(U8Syn(syn->IdMot()));
        numeros.insert(syn->noMot);
    }
    EXPECT_EQ(cles.size(), numeros.size()) << "one key per entry";
    // Goes the other way round: from the number stored in the synonym back to a lexicon entry,
    // whose text, primary key and total frequency must agree with what the article carries. This
    // is what shows that the number and the displayed word belong together.
    std::unique_ptr<InterfaceRovavo_MotResultat> const entree(
        interface->DonneMotResultatPourNoMot(static_cast<int>(trouve->second->noMot), cas.langue, true, false));
    ASSERT_NE(entree, nullptr);
    EXPECT_EQ(U8Syn(entree->ChaineMot()), cas.attendu);
    EXPECT_EQ(entree->DonneClePrimaire(kClePrimaireMot), trouve->second->IdMot());
    EXPECT_EQ(trouve->second->frequence, entree->DonneFreqTotaleDuMot());

    // The page: well-formed, the word a link of its own.
    XMLGenerateurGenerique::eTypeContenu const type =
        cas.synonymes ? XMLGenerateurGenerique::tcSynonymes : XMLGenerateurGenerique::tcAntonymes;
    // The partial XML is parsed as it is; the complete XML goes through the sheet first and is
    // parsed as HTML. A failure at the first step therefore points at the generator, and one at
    // the second may also come from the sheet.
    UniChaine const xml = article.DonneXMLPartiel(type);
    fixture::DocumentRendu const doc(xml);
    ASSERT_TRUE(doc.EstBienForme());
    UniChaine const complet = article.DonneXMLComplet(type, {});
    fixture::DocumentRendu const html(fixture::RendsHTML(type, complet));
    ASSERT_TRUE(html.EstBienForme());
    std::vector<std::string> const liens = html.Valeurs("//h:a[@class='syn']");
    EXPECT_NE(std::find(liens.begin(), liens.end(), cas.attendu), liens.end());
    // An element has at most one href, so equal counts mean that each link of class "syn" has a
    // target. A single anchor without href would make this count smaller than the number of links.
    EXPECT_EQ(html.Compte("//h:a[@class='syn']/@href"), liens.size());
    EXPECT_TRUE(html.Valeurs(fixture::kScriptsEtrangers).empty());
}

// "big" appears in both its synonyms and antonyms cases, so the choice between the two generators
// is exercised on one and the same word.
INSTANTIATE_TEST_SUITE_P(
    Thesaurus, ArticlesReels,
    ::testing::Values(
        CasArticle{"MaisonDemeure", eLangue::Francais, u"maison", "nom", true, "demeure", XMLGenerateurSynonymes::kSynonymes},
        CasArticle{"BigLarge", eLangue::Anglais, u"big", "adj", true, "large", XMLGenerateurSynonymes::kSynonymes},
        CasArticle{"BigLittle", eLangue::Anglais, u"big", "adj", false, "little", XMLGenerateurSynonymes::kAntonymes},
        CasArticle{"DogCanine", eLangue::Anglais, u"dog", "nom", true, "canine", XMLGenerateurSynonymes::kHyperonymes},
        CasArticle{"DogPuppy", eLangue::Anglais, u"dog", "nom", true, "puppy", XMLGenerateurSynonymes::kHyponymes}),
    [](auto const &info) { return std::string(info.param.nom); });

TEST_F(SynonymesBoutEnBout, LesSensAnglaisPortentLeurDefinitionEtLesAntonymesRestentALeurArticle)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> const big = Mot(u"big", eLangue::Anglais, "adj");
    ASSERT_NE(big, nullptr);
    auto [synonymes, antonymes] = Articles(*big);
    ASSERT_NE(synonymes, nullptr);
    ASSERT_FALSE(synonymes->PreteSuperSens().empty());
    // Pins the exact title of the first sense, so it depends on the staged data and on the order
    // of the senses as well as on the code.
    EXPECT_EQ(U8Syn(synonymes->PreteSuperSens().front()->titre),
              "Above average in size or number or quantity or magnitude or extent");
    // Every level kind is checked, not just kSynonymes: hypernyms and hyponyms also have to count
    // as non-antonyms. The converse is checked on the other article, where no level may be of
    // another kind.
    for (auto const &[type, syn] : Syns(*synonymes))
        EXPECT_FALSE(XMLGenerateurSynonymes::EstTypeAntonyme(type)) << U8Syn(UniChaine(syn->mot));
    for (auto const &[type, syn] : Syns(*antonymes))
        EXPECT_TRUE(XMLGenerateurSynonymes::EstTypeAntonyme(type)) << U8Syn(UniChaine(syn->mot));
    EXPECT_EQ(antonymes->DonneNbElement(XMLGenerateurSynonymes::kSynonymes), 0);
}

TEST_F(SynonymesBoutEnBout, LeTriDuLienOrdonneLesSynonymes)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> const maison = Mot(u"maison", eLangue::Francais, "nom");
    ASSERT_NE(maison, nullptr);
    // The link's sort reaches the article through the engine's related-content
    // services, as a click on the page's sort control does.
    ParametresLien const lien{{"kOptionAffichageSynsTri", "Alphabetique"}};
    // The generator comes back through the general related-content type. The cast below only
    // borrows it to reach the sort order and the tree, and generateur keeps the ownership.
    libparlance::ServicesContenuConnexe::Generateur const generateur =
        libparlance::DonneServicesContenuConnexeMoteur().DonneGenerateurSynonymes(*interface, *maison, lien);
    auto const *alphabetique = dynamic_cast<Impl const *>(generateur.get());
    ASSERT_NE(alphabetique, nullptr);
    EXPECT_TRUE(alphabetique->EstSynonymes());
    // The link gives the sort by name and the generator holds it as a number: "Alphabetique" reads
    // back as 0, while the article built without any option reads back as 2 further down.
    EXPECT_EQ(alphabetique->DonneOrdreTri(), 0);
    UniChaine const xml = generateur->GenereXMLContenuConnexe(interface.get(), {{"typeContenu", "synonymes"}}, false);
    ASSERT_TRUE(fixture::DocumentRendu(xml).EstBienForme()) << U8Syn(xml).substr(0, 400);
    // The same generator is asked for the other content type. The answer has to be an empty
    // string, not an article without words.
    EXPECT_TRUE(generateur->GenereXMLContenuConnexe(interface.get(), {{"typeContenu", "antonymes"}}, false).EstVide())
        << "a synonyms generator writes no antonyms article";
    std::vector<std::string> const mots = fixture::DocumentRendu(xml).Valeurs("//syn");
    // The ordering loop below compares neighbours and would pass trivially on an article with no
    // words, so a minimum number of words is required first. That loop asks that no word sort
    // strictly before its predecessor, which lets words of equal rank stand in either order.
    ASSERT_GT(mots.size(), 3u);
    EXPECT_NE(std::find(mots.begin(), mots.end(), "demeure"), mots.end());

    // Within each level the words follow the French collation.
    for (auto const &superSens : alphabetique->PreteSuperSens())
        for (auto const &niveau : superSens->niveaux)
            for (auto it = niveau->syns.begin(); it != niveau->syns.end() && std::next(it) != niveau->syns.end(); ++it)
                EXPECT_FALSE(alphabetique->SynAvant(*std::next(it), *it))
                    << U8Syn(UniChaine(it->mot)) << " / " << U8Syn(UniChaine(std::next(it)->mot));

    // By relevance (the default), the more frequent words come first.
    auto [pertinence, antonymes] = Articles(*maison);
    ASSERT_NE(pertinence, nullptr);
    EXPECT_EQ(pertinence->DonneOrdreTri(), 2);
    // Each word is compared with its neighbour, and equal frequencies are accepted. The test of it
    // against end comes first, so std::next is not applied to the end of an empty level. Only the
    // words directly in each top level are compared, not those of its sublevels.
    for (auto const &superSens : pertinence->PreteSuperSens())
        for (auto const &niveau : superSens->niveaux)
            for (auto it = niveau->syns.begin(); it != niveau->syns.end() && std::next(it) != niveau->syns.end(); ++it)
                EXPECT_GE(it->frequence, std::next(it)->frequence) << U8Syn(UniChaine(it->mot));
}

TEST_F(SynonymesBoutEnBout, LesPreferencesDOuvrageCensurentLaPage)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> const maison = Mot(u"maison", eLangue::Francais, "nom");
    ASSERT_NE(maison, nullptr);
    PreferencesOuvrage filtre;
    filtre.Ajoute(PreferencesOuvrage::kContenuFiltre);
    // The pass without the filter comes first and must report the censorship as off. Without it, a
    // flag that was stuck on would satisfy the second pass.
    for (bool const censure : {false, true}) {
        SCOPED_TRACE(censure);
        auto [synonymes, antonymes] = Articles(*maison, censure ? filtre : PreferencesOuvrage());
        ASSERT_NE(synonymes, nullptr);
        ASSERT_NE(antonymes, nullptr);
        EXPECT_EQ(synonymes->CensureActive(), censure);
        EXPECT_EQ(antonymes->CensureActive(), censure);
        // The thesaurus marks no word as offensive: the page keeps its words.
        EXPECT_FALSE(synonymes->EstArticleRetenu());
        // Checked in both passes, so turning the filter on must not empty the article of a word
        // that has nothing to censor.
        EXPECT_FALSE(Syns(*synonymes).empty());
    }
}

TEST_F(SynonymesBoutEnBout, SansDonneesLArticleEstVideEtLesAutresLanguesRepondent)
{
    // A personal dictionary's word has no thesaurus entry, whatever its number.
    std::unique_ptr<InterfaceRovavo_MotResultat> const perso = Mot(u"glorbinette", eLangue::Francais, nullptr);
    ASSERT_NE(perso, nullptr);
    // The number has to be positive for the case to mean something: the thesaurus is then queried
    // with a plausible number and still has to find nothing.
    ASSERT_GT(perso->NoMot(), 0);
    {
        auto [synonymes, antonymes] = Articles(*perso);
        // Both outcomes are accepted for a word without data: no generator at all, or a generator
        // whose tree holds no synonym. Callers have to be ready for either one.
        if (synonymes) {
            EXPECT_TRUE(Syns(*synonymes).empty());
        }
        if (antonymes) {
            EXPECT_TRUE(Syns(*antonymes).empty());
        }
    }
    // The English word through the multilingual interface reaches its module,
    // the French one its own.
    for (auto [texte, langue, categ] : {std::tuple{u"house", eLangue::Anglais, "nom"},
                                        std::tuple{u"maison", eLangue::Francais, "nom"}}) {
        std::unique_ptr<InterfaceRovavo_MotResultat> const mot = Mot(texte, langue, categ);
        ASSERT_NE(mot, nullptr);
        auto [synonymes, antonymes] = Articles(*mot);
        ASSERT_NE(synonymes, nullptr);
        EXPECT_FALSE(Syns(*synonymes).empty());
    }
    // No word: no article.
    Impl *syn = reinterpret_cast<Impl *>(1);
    // Both pointers start at a non-null value that is never dereferenced. Finding them null after
    // the call proves that it wrote to both outputs; had they started null, a call that returned
    // without touching them would pass as well.
    Impl *ant = reinterpret_cast<Impl *>(1);
    interface->DonneGenerateurSynAntImpl(nullptr, true, &syn, &ant, PreferencesOuvrage(), {});
    EXPECT_EQ(syn, nullptr);
    EXPECT_EQ(ant, nullptr);
}


// The see-also of the English data. A synonym whose own first sense has
// hyponyms is a see-also entry of its sense, a link to its article with the
// count of those words ("subside": "lessen"); a hypernym carries the
// hypernyms of its own sense ("dog": "canine", above it "carnivore"), which
// the page's script loads in place through the program's link.
TEST_F(SynonymesBoutEnBout, LeVoirAussiAnglaisSeChargeDansLaPage)
{
    fixture::AssureApplicationScriptsPage();
    std::unique_ptr<InterfaceRovavo_MotResultat> const subside = Mot(u"subside", eLangue::Anglais, "verbe");
    ASSERT_NE(subside, nullptr);
    auto [synonymes, antonymes] = Articles(*subside);
    ASSERT_NE(synonymes, nullptr);
    // Borrowed from the tree of synonymes, and still null after the search if no entry matches.
    // The search does not stop at a match, so with several entries of that text the last one
    // visited is kept.
    Impl::VoirAussi const *entree = nullptr;
    // The type is spelled out as std::function because the lambda calls itself: with auto, its
    // name could not be used inside its own initializer. It visits the levels in the same order as
    // Collecte but looks at their see-also entries, which Collecte leaves out.
    std::function<void(Impl::NivSyn const &)> cherche = [&](Impl::NivSyn const &niveau) {
        for (Impl::VoirAussi const &e : niveau.voirAussi)
            if (U8Syn(UniChaine(e.texte)) == "lessen")
                entree = &e;
        for (auto const &sous : niveau.sousNiveaux)
            cherche(*sous);
    };
    for (auto const &superSens : synonymes->PreteSuperSens())
        for (auto const &niveau : superSens->niveaux)
            cherche(*niveau);
    ASSERT_NE(entree, nullptr) << U8Syn(synonymes->DonneXMLPartiel(XMLGenerateurGenerique::tcSynonymes));
    EXPECT_GT(entree->compte, 0u);
    EXPECT_FALSE(entree->fragmentEncoday.EstVide());
    fixture::DocumentRendu const pageSubside(fixture::RendsHTML(
        XMLGenerateurGenerique::tcSynonymes, synonymes->DonneXMLComplet(XMLGenerateurGenerique::tcSynonymes, {})));
    ASSERT_TRUE(pageSubside.EstBienForme());
    // Looks for the same entry again in the rendered page, since a correct tree does not prove
    // that the writer and the sheet turn it into a link.
    std::vector<std::string> const voirAussi = pageSubside.Valeurs("//h:span[@class='voir_aussi']/h:a");
    EXPECT_NE(std::find(voirAussi.begin(), voirAussi.end(), "lessen"), voirAussi.end());

    std::unique_ptr<InterfaceRovavo_MotResultat> const dog = Mot(u"dog", eLangue::Anglais, "nom");
    ASSERT_NE(dog, nullptr);
    auto [article, sansAntonymes] = Articles(*dog);
    ASSERT_NE(article, nullptr);
    auto const syns = Syns(*article);
    // The kind is part of the condition, so "canine" listed at another level of the article is not
    // mistaken for the hypernym whose upper levels are wanted.
    auto const canine = std::find_if(syns.begin(), syns.end(), [](auto const &p) {
        return p.first == XMLGenerateurSynonymes::kHyperonymes && U8Syn(UniChaine(p.second->mot)) == "canine";
    });
    ASSERT_NE(canine, syns.end());
    EXPECT_GT(canine->second->CompteVoirAussi(), 0u);
    // These words hang from the synonym "canine" and not from the article's own sublevels, so Syns
    // does not return them. Collecte is run on each of those see-also levels, and "carnivore" may
    // be found in any of them.
    std::vector<std::pair<Elem, Impl::Syn const *>> dessus;
    for (auto const &niveau : canine->second->voirAussi)
        Collecte(*niveau, dessus);
    EXPECT_TRUE(std::any_of(dessus.begin(), dessus.end(),
                            [](auto const &p) { return U8Syn(UniChaine(p.second->mot)) == "carnivore"; }));

    // The page asks for the levels under its hypernyms and fills them in.
    UniChaine const html = fixture::RendsHTML(XMLGenerateurGenerique::tcSynonymes,
                                              article->DonneXMLComplet(XMLGenerateurGenerique::tcSynonymes, {}));
    fixture::DocumentRendu const page(html);
    ASSERT_TRUE(page.EstBienForme());
    // The ids of the places that the page leaves for the words to come. Their number is the result
    // expected from the script below, and the ids are used again to read what was filled in.
    std::vector<std::string> const places = page.Valeurs("//h:span[@class='sous_syns']/@id");
    ASSERT_FALSE(places.empty());
    fixture::ScriptsPage script(U8Syn(html));
    ASSERT_TRUE(script.EstPret()) << script.Erreur();
    // The script file is loaded on top of the page already built from the HTML, and it has to be
    // loaded before any QuorvelSynonymes function is evaluated.
    ASSERT_TRUE(script.Charge(fixture::EnUTF8Rendu(fixture::DossierAffichageStage()) + "/syn_ant.js"))
        << script.Erreur();
    ASSERT_TRUE(script.Evalue(QStringLiteral("QuorvelSynonymes.demandeSousSyns(2)")).toBool());
    // The request leaves the page as a navigation, which the fixture records. Exactly one is
    // expected, even if the page has several places to fill.
    std::vector<std::string> const liens = script.Navigations();
    ASSERT_EQ(liens.size(), 1u);
    // Keeps what follows the first question mark: "x?a=1&b=2" gives "a=1&b=2". With no question
    // mark, npos plus one wraps to zero and the whole string is parsed.
    ParametresLien parametres = InterpreterQueryString(liens.front().substr(liens.front().find('?') + 1), true);
    // Kept as a named local, so it lives until the end of the test and covers the generator's call
    // on the next line.
    fixture::DossierAffichageTemporaire const affichage(fixture::DossierAffichageStage());
    UniChaine const reponse = article->GenereJavaScriptMiseAJourDynamique(dog.get(), interface.get(), parametres);
    ASSERT_FALSE(reponse.EstVide());
    // The function is fetched as a value and called from C++ with the answer as its single string
    // argument. Nothing is pasted into script source, so quotes or line breaks in the answer need
    // no escaping.
    QJSValue const recois = script.Evalue(QStringLiteral("QuorvelSynonymes.recoisSousSyns"));
    EXPECT_EQ(recois.call({QJSValue(QString::fromStdU16String(reponse.Texte()))}).toInt(),
              static_cast<int>(places.size()));
    std::string charges;
    // The contents of all the places are joined before the search, because the test does not fix
    // which of them receives "carnivore".
    for (std::string const &id : places)
        charges += script.InnerHTML(("//h:span[@id='" + id + "']").c_str());
    EXPECT_NE(charges.find("carnivore"), std::string::npos) << charges.substr(0, 400);
}

// A synonym's link opens its own article: the fragment the page carries is
// handed back to the engine's related-content services, which find the word
// and write its synonyms, among them the word the reader came from.
TEST_F(SynonymesBoutEnBout, LeLienDUnSynonymeOuvreSonArticle)
{
    struct Cas {
        eLangue langue;
        // The language as text for the request built at the end of the loop. It has to name the
        // same language as the enumerator beside it.
        char const *code;
        char16_t const *mot;
        char const *categ;
        char const *synonyme;
    } const kCas[] = {
        {eLangue::Francais, "fr", u"maison", "nom", "demeure"},
        {eLangue::Anglais, "en", u"big", "adj", "large"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.synonyme);
        std::unique_ptr<InterfaceRovavo_MotResultat> const mot = Mot(c.mot, c.langue, c.categ);
        ASSERT_NE(mot, nullptr);
        auto [synonymes, antonymes] = Articles(*mot);
        ASSERT_NE(synonymes, nullptr);
        UniChaine const html = fixture::RendsHTML(XMLGenerateurGenerique::tcSynonymes,
                                                  synonymes->DonneXMLComplet(XMLGenerateurGenerique::tcSynonymes, {}));
        fixture::DocumentRendu const page(html);
        ASSERT_TRUE(page.EstBienForme());
        // normalize-space trims and collapses white space, so the layout of the anchor's text does
        // not matter, but the rest must match whole: "demeure" does not match a longer phrase
        // containing it.
        std::vector<std::string> const liens =
            page.Valeurs((std::string("//h:a[@class='syn'][normalize-space(.)='") + c.synonyme + "']/@href").c_str());
        ASSERT_FALSE(liens.empty());
        ParametresLien const lien = InterpreterQueryString(liens.front().substr(liens.front().find('?') + 1), true);
        auto const fragment = lien.find("fragment");
        // Both checks on the fragment stop the test before its value is used below, and the
        // failure message shows the link that lacked it.
        ASSERT_NE(fragment, lien.end()) << liens.front();
        ASSERT_FALSE(fragment->second.empty());

        // The link shows the synonym beside the page and names its entry, which
        // the work view's script walks and chooses by that id.
        std::vector<std::string> const ids =
            page.Valeurs((std::string("//h:a[@class='syn'][normalize-space(.)='") + c.synonyme + "']/@id").c_str());
        ASSERT_FALSE(ids.empty());
        EXPECT_EQ(lien.at("action"), "synonyme") << liens.front();
        ASSERT_NE(lien.find("id"), lien.end()) << liens.front();
        // Links and ids come from the same XPath condition in document order, so the two first
        // items describe the same anchor when it carries both attributes.
        EXPECT_EQ(lien.at("id"), ids.front()) << liens.front();
        fixture::ScriptsPage script(U8Syn(html));
        ASSERT_TRUE(script.EstPret()) << script.Erreur();
        ASSERT_TRUE(script.Charge(fixture::EnUTF8Rendu(fixture::DossierAffichageStage()) + "/quorvel_ouvrage.js"))
            << script.Erreur();
        // The script's array crosses to C++ as one string joined with a vertical bar and is split
        // again on the same character. The count compared below is right only as long as no id
        // contains that bar.
        QStringList const montres =
            script.Evalue(QStringLiteral("donne_liste_syns_visibles().join('|')")).toString().split(QLatin1Char('|'));
        EXPECT_EQ(static_cast<std::size_t>(montres.size()), page.Compte("//h:a[@class='syn']"));
        EXPECT_TRUE(montres.contains(QString::fromStdString(ids.front())));
        // Selecting and then reading the selection back checks the script's state, not just the
        // value returned by selectionne_id.
        EXPECT_TRUE(script.Evalue(QStringLiteral("selectionne_id('%1')").arg(QString::fromStdString(ids.front()))).toBool());
        EXPECT_EQ(script.Evalue(QStringLiteral("donne_id_selectionne()")).toString().toStdString(), ids.front());

        // The word the fragment names is the synonym's entry.
        std::unique_ptr<InterfaceRovavo_MotResultat> const retrouve(interface->MotResultatAvecFragmentEncoday(
            UniChaine(fragment->second, UniChaine::kCodageUTF8), nullptr, false, false));
        // From here the fragment alone stands for the synonym: the word is found again without its
        // number or the article it came from.
        ASSERT_NE(retrouve, nullptr);
        EXPECT_EQ(U8Syn(retrouve->ChaineMot()), c.synonyme);

        // The fragment becomes a value inside another query string, so its reserved characters are
        // percent-encoded: "a&b" turns into "a%26b". Left as it is, the ampersand would end
        // leFragment early and start another parameter.
        std::string const encode = QUrl::toPercentEncoding(QString::fromStdString(fragment->second)).toStdString();
        // Each value is itself a query string, so the request has two layers. For French the first
        // one reads "langue=fr&typeGen=genSynonymes&leFragment=" followed by the encoded fragment.
        ParametresLien const demande{
            {"parametresGenerateur", std::string("langue=") + c.code + "&typeGen=genSynonymes&leFragment=" + encode},
            {"parametresContenu", "typeContenu=synonymes"}};
        UniChaine const xml = libparlance::DonneXMLPartielContenuConnexe(*Moteur::contexte, demande);
        fixture::DocumentRendu const article(xml);
        ASSERT_TRUE(article.EstBienForme()) << U8Syn(xml).substr(0, 400);
        std::vector<std::string> const mots = article.Valeurs("//syn");
        // Closes the loop: "maison" led to "demeure", and the article of "demeure" has to list
        // "maison" in turn. The cases therefore need pairs that the thesaurus relates in both
        // directions.
        EXPECT_NE(std::find(mots.begin(), mots.end(), U8Syn(UniChaine(std::u16string(c.mot)))), mots.end())
            << U8Syn(xml).substr(0, 400);
    }
}

// The bytes of real articles, as the generator wrote them when they were
// checked by hand: any change to the writer, the converter or the sorts that
// alters a page shows here as a difference. QUORVEL_REECRIS_ATTENDUS=1 writes
// them again (after a thesaurus update, once the new pages are checked).
struct CasOctets {
    // Serves as both the test's suffix and the base name of the expected file, so renaming a case
    // means renaming its file as well.
    char const *nom;
    eLangue langue;
    char16_t const *mot;
    char const *categ;
    bool synonymes;
    char const *tri;       // kOptionAffichageSynsTri, null: the default
    char const *intensite; // kOptionAffichageSynsIntensite, null: all
};

class OctetsArticles : public SynonymesBoutEnBout, public ::testing::WithParamInterface<CasOctets> {};

TEST_P(OctetsArticles, LArticleGardeSesOctets)
{
    CasOctets const &cas = GetParam();
    std::unique_ptr<InterfaceRovavo_MotResultat> const mot = Mot(cas.mot, cas.langue, cas.categ);
    ASSERT_NE(mot, nullptr);
    InterfaceRovavoImpl::OptionsAffichage options;
    // A null field adds no option at all, which leaves the choice to the generator's default.
    // Inserting an empty value instead would be a different request.
    if (cas.tri)
        options.Insere(kOptionAffichageSynsTri, UniChaine(cas.tri, UniChaine::kCodageUTF8));
    if (cas.intensite)
        options.Insere(kOptionAffichageSynsIntensite, UniChaine(cas.intensite, UniChaine::kCodageUTF8));
    auto [synonymes, antonymes] = Articles(*mot, {}, options);
    // Only the article that the case names has to exist; the other one is not examined.
    Impl *article = cas.synonymes ? synonymes.get() : antonymes.get();
    ASSERT_NE(article, nullptr);
    std::string const xml = U8Syn(article->DonneXMLPartiel(cas.synonymes ? XMLGenerateurGenerique::tcSynonymes
                                                                        : XMLGenerateurGenerique::tcAntonymes));
    // Stops before the comparison, so an empty page is neither compared with the expected file nor
    // written over it when the expected files are being regenerated.
    ASSERT_FALSE(xml.empty());
    // The case "grand_ant", for example, is compared with grand_ant.xml in the directory given by
    // QUORVEL_ATTENDUS_SYNONYMES. The bytes are those of the partial XML, before the sheet is
    // applied.
    EXPECT_TRUE(fixture::OctetsCommeAttendus(xml, QString::fromUtf8(QUORVEL_ATTENDUS_SYNONYMES) + "/" + cas.nom +
                                                          ".xml"));
}

// The two "maison" cases differ only in their options, so a difference in just one of them points
// at the sort or the intensity filter, while a difference in both points at the data or the common
// writing.
INSTANTIATE_TEST_SUITE_P(
    Thesaurus, OctetsArticles,
    ::testing::Values(CasOctets{"maison_syn", eLangue::Francais, u"maison", "nom", true, nullptr, nullptr},
                      CasOctets{"maison_syn_alpha_forte", eLangue::Francais, u"maison", "nom", true, "Alphabetique",
                                "Forte"},
                      CasOctets{"grand_syn_longueur", eLangue::Francais, u"grand", "adj", true, "Longueur", nullptr},
                      CasOctets{"grand_ant", eLangue::Francais, u"grand", "adj", false, nullptr, nullptr},
                      CasOctets{"big_syn", eLangue::Anglais, u"big", "adj", true, nullptr, nullptr},
                      CasOctets{"big_ant", eLangue::Anglais, u"big", "adj", false, nullptr, nullptr},
                      CasOctets{"dog_syn_frequence", eLangue::Anglais, u"dog", "nom", true, "Frequence", nullptr},
                      CasOctets{"subside_syn", eLangue::Anglais, u"subside", "verbe", true, nullptr, nullptr}),
    [](auto const &info) { return std::string(info.param.nom); });

} // namespace
} // namespace boutenbout
