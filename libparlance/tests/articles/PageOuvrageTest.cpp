// The page skeleton of the work generators: container, header, remark blocks,
// note zone, verbal link, homographs, guide links, highlighting, marks,
// summaries and the related-content pages.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/articles/XMLGenerateurNote.h"
#include "libparlance/articles/XMLGenerateurOuvrageImpl.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/FauxMoteur.h"
#include "libparlance/tests/fixture/LexicalNeutre.h"
#include "libparlance/tests/fixture/RenduArticle.h"

namespace {

using Impl = XMLGenerateurOuvrageImpl;
using ::testing::NiceMock;

std::string U8(UniChaine const &t)
{
    return fixture::EnUTF8Rendu(t);
}

// A module that describes one mark and gives a region and a resource folder.
class ModulePage : public NiceMock<fixture::ModuleFake> {
public:
    // The language is a mocked method and gets its answer through ON_CALL. The three methods below
    // replace those of the base class directly, so no expectation is needed for them.
    explicit ModulePage(eLangue langue)
    {
        ON_CALL(*this, DonneLangue()).WillByDefault(::testing::Return(langue));
    }
    // The region contains a quote and angle brackets on purpose. The container test reads it back
    // from an attribute, which works only if those characters were escaped.
    nbk::ChaineN DonneRegionGraphies(ContextePerso const &) override { return nbk::ChaineN(u"qc\"<x>"); }
    UniChemin DonneCheminRessources() override { return UniChemin(u"/donnees/LingFR/Ressources", -1); }
    void RemplisMarque(ContextePerso const &, Impl::Marque &marque, uint16_t code) override
    {
        // Any other code leaves the mark as it was received. The related-content test uses 8 for
        // this and still expects a description element.
        if (code != 7)
            return;
        marque.cachee = false;
        marque.type = Impl::Marque::kUsage;
        marque.explication = UniChaine(u"Emploi familier <b>oral</b>");
        marque.article = UniChaine(u"214");
        marque.chaineLongue = UniChaine(u"familier");
        marque.chaineCourte = UniChaine(u"fam.");
    }
};

// Registers the module for the life of the object.
class ModuleInscrit {
public:
    // The registry receives a plain pointer and nothing here owns the module. Declare the module
    // before this object, as the tests do: locals are destroyed in reverse order, so the entry is
    // removed while the module still exists.
    explicit ModuleInscrit(LibparlanceAbs *module) : module(module)
    {
        DonneRegistreModulesDeLangue()->modules.push_back(module);
    }
    ~ModuleInscrit()
    {
        // The registry is shared by the whole program. An entry left behind would point to a
        // destroyed module and would also give a region to the test that expects "inconnu".
        auto &modules = DonneRegistreModulesDeLangue()->modules;
        std::erase(modules, module);
    }

private:
    LibparlanceAbs *module;
};

class Generateur : public Impl {
public:
    explicit Generateur(ContextePerso &contexte) : Impl(contexte) {}
    UniChaine IdentifiantOuvrage() const override { return UniChaine(u"essai"); }
};

// The same spelling goes in all three spelling arguments, so a test sees it whichever one the
// generator takes. The category is "n. m." in short and "nom masculin" in full. With perso set to
// true the word is one of the user's own, which the tests below expect to be written as text.
Impl::MotHomographePourLien Vedette(char16_t const *graphie, bool perso = false)
{
    Impl::MotHomographePourLien mot(eLangue::Francais, nbk::ChaineN(u"dico"), 12, 3, UniChaine(), UniChaine(graphie),
                                    UniChaine(graphie), UniChaine(graphie), UniChaine(), UniChaine(),
                                    UniChaine(u"n. m."), UniChaine(u"nom masculin"), perso, 0,
                                    nbk::ListeC<unsigned char>(), false, UniChaine(u"m12"), UniChaine(u"f12"), false);
    mot.MetsFragmentEncoday(UniChaine(u"frag12"));
    return mot;
}

TEST(PageOuvrage, ContainerCarriesLanguageRegionWorkAndTitleEscaped)
{
    NiceMock<fixture::ContextePersoFake> contexte;
    ModulePage module(eLangue::Francais);
    // The registration must come before the container is written, since the region asserted below
    // is the one that this module gives.
    ModuleInscrit const inscrit(&module);
    Generateur g(contexte);
    g.MetsVedette(Vedette(u"chat"), false);
    // The start and the end are separate calls that write into the same buffer, so they must be
    // paired. Without the second one the text has an open element and the well-formed check fails.
    g.GenereXMLDebutContenant(XMLGenerateurGenerique::tcSynonymes);
    g.GenereXMLFinContenant();
    fixture::DocumentRendu const doc(g.PreteXML());
    ASSERT_TRUE(doc.EstBienForme()) << U8(g.PreteXML());
    EXPECT_EQ(doc.Valeur("/contenant/@region"), "qc\"<x>");
    EXPECT_EQ(doc.Valeur("/contenant/@ouvrage"), "essai");
    EXPECT_EQ(doc.Valeur("/contenant/@type_contenu"), "synonymes");
    EXPECT_EQ(doc.Valeur("/contenant/@balise_titre"), "Synonymes");
    EXPECT_EQ(doc.Valeur("/contenant/@taille_texte"), "100");
    EXPECT_EQ(doc.Valeur("/contenant/bascule_api_apf/@est_api"), "0");
}

TEST(PageOuvrage, WithoutModuleTheRegionIsUnknown)
{
    NiceMock<fixture::ContextePersoFake> contexte;
    Generateur g(contexte);
    // No module is registered here, so the region falls back to a word and is not left empty. This
    // container also carries no balise_titre, unlike the one in the previous test.
    g.GenereXMLDebutChargementAjax(XMLGenerateurGenerique::tcNote);
    g.GenereXMLFinChargementAjax();
    fixture::DocumentRendu const doc(g.PreteXML());
    ASSERT_TRUE(doc.EstBienForme());
    EXPECT_EQ(doc.Valeur("/chargement_ajax/@region"), "inconnu");
    EXPECT_EQ(doc.Compte("/chargement_ajax/@balise_titre"), 0u);
}

TEST(PageOuvrage, HeaderTakesTheHeadwordAndBuildsItsTitleOnce)
{
    struct Cas {
        char const *nom;
        char16_t const *type;
        char16_t const *titre;
        // The number decides, together with the type, whether the category follows the title.
        // "definitions" with 1 adds ", nom masculin", the same type with 0 adds nothing, and
        // "conjugaison" adds nothing even with 2.
        int64_t nb;
        char16_t const *graphie;
        char const *titreAttendu;
    } const kCas[] = {
        {"avecCategorie", u"definitions", u"Définitions de {1}", 1, u"chat", "Définitions de <b>chat</b>, nom masculin"},
        {"conjugaisonSansCategorie", u"conjugaison", u"Conjugaison de {1}", 2, u"chat", "Conjugaison de <b>chat</b>"},
        {"nbZero", u"definitions", u"{1}", 0, u"chat", "<b>chat</b>"},
        // A headword that looks like a pattern is never formatted again.
        {"accoladesDansLaVedette", u"definitions", u"Mot {1}", 0, u"{1}{2}}", "Mot <b>{1}{2}}</b>"},
        // A pattern in error gives the pattern itself.
        {"modeleEnErreur", u"definitions", u"Mot {2", 0, u"chat", "Mot {2"},
        {"accoladeSeule", u"definitions", u"Mot } {1}", 0, u"chat", "Mot } {1}"},
        // Doubled braces stand for one; every "{1}" takes the headword.
        {"accoladesDoublees", u"definitions", u"{{{1}}} et {1}", 0, u"chat", "{<b>chat</b>} et <b>chat</b>"},
        // A pattern already seen, after others, is formatted as the first time.
        {"memeModeleApresDAutres", u"conjugaison", u"Conjugaison de {1}", 2, u"chien", "Conjugaison de <b>chien</b>"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // The context and the generator are new in each round, because a generator keeps its first
        // title. The last case repeats an earlier pattern with another headword, so it can catch a
        // formatted text kept from one generator to the next.
        NiceMock<fixture::ContextePersoFake> contexte;
        Generateur g(contexte);
        g.MetsVedette(Vedette(c.graphie), false);
        g.MetsFragmentVedette(UniChaine(u"frag\"12"));
        g.GenereXMLTitre(UniChaine(c.type), UniChaine(), UniChaine(c.titre), c.nb);
        EXPECT_EQ(U8(g.DonneTitreXMLEntete()), c.titreAttendu);
        fixture::DocumentRendu const doc(g.PreteXML());
        ASSERT_TRUE(doc.EstBienForme()) << U8(g.PreteXML());
        EXPECT_EQ(doc.Valeur("/entete/@categorie"), "nom masculin");
        // The short category was given with an ordinary space and comes out with a no-break space,
        // so that "n." and "m." stay on one line.
        EXPECT_EQ(doc.Valeur("/entete/@categorie_abreg"), "n.\u00A0m.");
        EXPECT_EQ(doc.Valeur("/entete/formecanonique/@fragment"), "frag\"12");
        EXPECT_EQ(doc.Valeur("/entete/formecanonique"), U8(UniChaine(c.graphie)));
        // The stored title stays the first one.
        g.GenereXMLTitre(UniChaine(c.type), UniChaine(), UniChaine(u"Autre"), 0);
        EXPECT_EQ(U8(g.DonneTitreXMLEntete()), c.titreAttendu);
    }
}

TEST(PageOuvrage, PersonalHeadwordIsNeverMarkupAndAFinalPeriodCanGo)
{
    NiceMock<fixture::ContextePersoFake> contexte;
    Generateur g(contexte);
    // The same kind of tags in a headword that is not the user's own can become real elements, as
    // the homograph test shows with its italics. Here the flag makes them text, and the final
    // period alone is taken off.
    g.MetsVedette(Vedette(u"<script>x</script>.", true), false);
    g.MetsRetirePointFinalVedette(true);
    g.GenereXMLTitre(UniChaine(u"definitions"), UniChaine(), UniChaine(), 0);
    fixture::DocumentRendu const doc(g.PreteXML());
    ASSERT_TRUE(doc.EstBienForme());
    EXPECT_EQ(doc.Compte("//script"), 0u);
    EXPECT_EQ(doc.Valeur("/entete/formecanonique"), "<script>x</script>");
}

TEST(PageOuvrage, RemarkBlockHighlightsAndOmitsAnEmptyComplement)
{
    NiceMock<fixture::ContextePersoFake> contexte;
    Generateur g(contexte);
    g.MetsChaineASurligner(UniChaine(u"chat"));
    // The highlight applies to whole words: "Le chat" is marked, while "Les chats" is not, because
    // its word goes on after "chat". The empty complement is passed as an argument and must give
    // no element at all, not an empty one.
    g.GenereXMLDebutSousBlocRemarque(UniChaine(u"remarque"), UniChaine(u"Le chat"), UniChaine(u"Les chats"),
                                     UniChaine(u"chat"), UniChaine(u"chats"), 2, UniChaine(), false);
    g.GenereXMLFinSousBlocRemarque();
    fixture::DocumentRendu const doc(g.PreteXML());
    ASSERT_TRUE(doc.EstBienForme()) << U8(g.PreteXML());
    EXPECT_EQ(doc.Valeur("/blocremarque/@nb"), "2");
    EXPECT_EQ(doc.Compte("/blocremarque/complement"), 0u);
    EXPECT_EQ(doc.Valeur("/blocremarque/titre/long/sing/surlignay"), "chat");
    // Only the first highlight of the page carries the anchor.
    EXPECT_EQ(doc.Compte("//premiersurlignement"), 1u);
    EXPECT_EQ(doc.Compte("/blocremarque/titre/long/plur/surlignay"), 0u);
}

TEST(PageOuvrage, NoteZoneNeedsNotesAndItsOptionBit)
{
    struct Cas {
        char const *nom;
        int nb;
        uint8_t options;
        bool ecrite;
    } const kCas[] = {
        {"sansNote", 0, Impl::kOptionZoneNote, false},
        {"sansBit", 2, 0, false},
        {"ecrite", 2, Impl::kOptionZoneNote, true},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        NiceMock<fixture::ContextePersoFake> contexte;
        Generateur g(contexte);
        // The text mixes real markup with a bare "&". When the zone is written, the result must
        // still parse, so the ampersand has to be escaped and the italics left balanced.
        g.PreteTexteZoneNote() = UniChaine(u"Une note & <i>un</i> ajout.");
        g.MetsNbNotesZoneNote(c.nb);
        g.MetsOptionsPage(c.options);
        g.GenereXMLBasDePage(true);
        // The zone needs both a number of notes above zero and its bit in the page options. When
        // either is absent nothing is written, not even an empty zone, so the whole buffer must be
        // empty.
        EXPECT_EQ(g.PreteXML().EstVide(), !c.ecrite) << U8(g.PreteXML());
        if (c.ecrite) {
            fixture::DocumentRendu const doc(g.PreteXML());
            ASSERT_TRUE(doc.EstBienForme()) << U8(g.PreteXML());
            EXPECT_EQ(doc.Valeur("/zonenote/@nb"), "2");
            EXPECT_EQ(doc.Compte("/zonenote/explication_zonenote"), 0u);
        }
    }
}

TEST(PageOuvrage, VerbalLinkOnlyWhenWantedWithAFragmentAndOutsideGuessing)
{
    NiceMock<fixture::ContextePersoFake> contexte;
    Generateur g(contexte);
    g.MetsVedette(Vedette(u"mangé"), false);
    // The linked verb is set from the start, and with it a fragment. The first two calls therefore
    // stay silent for other reasons: the link has not been asked for, and then the page is a
    // guessing one. As they write nothing, the XML read at the end comes from the third call
    // alone.
    g.PreteVerbeLie() = Vedette(u"manger");
    g.GenereXMLMotVerbal();
    EXPECT_TRUE(g.PreteXML().EstVide());
    g.MetsLienMotVerbal(true);
    g.MetsVarianteContenu(XMLGenerateurOuvrage::VarianteDevinerMot());
    g.GenereXMLMotVerbal();
    EXPECT_TRUE(g.PreteXML().EstVide());
    g.MetsVarianteContenu(XMLGenerateurOuvrage::VarianteContenu());
    g.GenereXMLMotVerbal();
    fixture::DocumentRendu const doc(g.PreteXML());
    ASSERT_TRUE(doc.EstBienForme()) << U8(g.PreteXML());
    EXPECT_EQ(doc.Valeur("/lien_mot_verbal/@participePasse"), "1");
    EXPECT_EQ(doc.Valeur("/lien_mot_verbal/lien_mot_verbal_verbe"), "manger");
}

TEST(PageOuvrage, PlatformFollowsThePreferenceLinuxByDefault)
{
    struct Cas {
        int plateforme;
        char const *nom;
    } const kCas[] = {{1, "ipad"}, {2, "iphone"}, {4, "windows"}, {5, "linux"}, {0, "mac"}, {99, "mac"}};
    NiceMock<fixture::ContextePersoFake> contexte;
    Generateur g(contexte);
    // This must be read before the loop, which changes the preference. A preference that was not
    // touched gives linux, while an unknown number such as 99 gives mac, the same name as 0.
    EXPECT_EQ(U8(g.DonnePlateforme()), "linux");
    for (Cas const &c : kCas) {
        contexte.prefs.PrefsLing::MetsPlateforme(static_cast<typPlateforme>(c.plateforme));
        EXPECT_EQ(U8(g.DonnePlateforme()), c.nom) << c.plateforme;
    }
}

TEST(Homographes, BothLanguagesAndUserWordsAsText)
{
    NiceMock<fixture::ContextePersoFake> contexte;
    Generateur g(contexte);
    EXPECT_TRUE(g.DonneXMLLiensHomographes().EstVide());
    // A homograph in the other language is enough for the outer element to appear, with no
    // homographe in it. With both lists empty, as above, the result is an empty text.
    g.PreteHomographesAutreLangue().push_back(Vedette(u"chat"));
    fixture::DocumentRendu const seul(g.DonneXMLLiensHomographes());
    ASSERT_TRUE(seul.EstBienForme());
    EXPECT_EQ(seul.Compte("/homographes/homographe"), 0u);
    EXPECT_EQ(seul.Valeur("/homographes/homographes_autre_langue/@nb"), "1");

    g.PreteHomographes().push_back(Vedette(u"<i>chat</i>"));
    // The two words differ by their last argument. The first is not the user's own and its italics
    // become an element. The second is, so its tag and its onclick are kept as plain characters
    // and the spelling has no child element.
    g.PreteHomographes().push_back(Vedette(u"<b onclick=\"x\">mien</b>", true));
    fixture::DocumentRendu const doc(g.DonneXMLLiensHomographes());
    ASSERT_TRUE(doc.EstBienForme()) << U8(g.DonneXMLLiensHomographes());
    EXPECT_EQ(doc.Compte("/homographes/homographe"), 2u);
    EXPECT_EQ(doc.Valeur("/homographes/homographe[1]/graphie_homographe/i"), "chat");
    EXPECT_EQ(doc.Valeur("/homographes/homographe[2]/@perso"), "vrai");
    EXPECT_EQ(doc.Compte("/homographes/homographe[2]/graphie_homographe/*"), 0u);
}

TEST(LiensGuides, LanguageExplanationAndBlackEnglish)
{
    Impl::LienGuide lien;
    lien.nomGuide = UniChaine(u"Guide \"x\"");
    lien.noArticle = 412;
    // A link without a language gives nothing, although its name and article number are filled in.
    // The language 1 set next gives "fr" and makes the link appear.
    EXPECT_TRUE(Impl::CreeLienGuides(lien, UniChaine(u"chat"), nullptr).EstVide());
    lien.langue = 1;
    fixture::DocumentRendu const simple(Impl::CreeLienGuides(lien, UniChaine(u"a\"b"), nullptr));
    ASSERT_TRUE(simple.EstBienForme());
    EXPECT_EQ(simple.Valeur("/article/@nom_guide"), "Guide \"x\"");
    EXPECT_EQ(simple.Valeur("/article/@langueGuide"), "fr");
    EXPECT_EQ(simple.Valeur("/article/@surligner"), "a\"b");
    // This label changes the shape of the link: the element becomes article_exp, the label goes
    // into explication_article and there is no titre_article.
    lien.etiquette = UniChaine(u"Usage of Black English");
    fixture::DocumentRendu const exp(Impl::CreeLienGuides(lien, UniChaine(), nullptr));
    ASSERT_TRUE(exp.EstBienForme());
    EXPECT_EQ(exp.Compte("/article_exp/titre_article"), 0u);
    EXPECT_EQ(exp.Valeur("/article_exp/explication_article"), "Usage of Black English");
}

TEST(Surlignage, PositionsLongestFirstWholeWordsOutsideTags)
{
    // The comparison ignores case and takes the straight and the curly apostrophe as equal, so
    // "l’éveil" finds "L'Éveil", and the output keeps the spelling of the text. Accents do count:
    // "été" does not find "ete". Text inside a tag is copied without being searched, so the title
    // attribute stays intact.
    struct Cas {
        char const *nom;
        char16_t const *texte;
        std::set<std::u16string> formes;
        char16_t const *attendu;
    } const kCas[] = {
        {"plusLongue", u"La chatte dort.", {u"chat", u"chatte"}, u"La <surlignay>chatte</surlignay> dort."},
        {"pasDansUnMot", u"Un chaton.", {u"chat"}, u"Un chaton."},
        {"casseEtApostrophe", u"L'Éveil", {u"l’éveil"}, u"<surlignay>L'Éveil</surlignay>"},
        {"accentsComptent", u"ete", {u"été"}, u"ete"},
        {"pasDansUneBalise", u"<a title=\"chat\">chat</a>", {u"chat"}, u"<a title=\"chat\"><surlignay>chat</surlignay></a>"},
        {"finDeTexte", u"mon chat", {u"chat"}, u"mon <surlignay>chat</surlignay>"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // The forms of a row are sorted as strings, which puts "chat" before "chatte". The
        // ordering call below must bring the longer one to the front, or "chat" would be tried
        // first on "chatte".
        std::set<UniChaine> formes;
        for (auto const &f : c.formes)
            formes.insert(UniChaine(f));
        Impl::ListeTextesASurligner liste;
        Impl::OrdonneChainesASurligner(formes, liste, Impl::kSurlignementMarque);
        UniChaine sortie;
        // No counter is passed, and the expected texts have no premiersurlignement. The next test
        // passes one that starts at zero and does get that anchor.
        Impl::SurligneVedetteAvecListeChaine(UniChaine(c.texte), liste, sortie, nullptr, nullptr, nullptr, false,
                                             false, true, true, false);
        EXPECT_EQ(sortie.Texte(), c.attendu);
    }
}

TEST(Surlignage, WholeTextHiddenFormsAndTheFirstAnchor)
{
    Impl::ListeTextesASurligner vide;
    UniChaine tout;
    int32_t compteur = 0;
    // The list is empty and the last argument is true, so the whole text is highlighted as one
    // piece. The counter goes from 0 to 1, the anchor is written because this is the first
    // highlight, and the "&" comes out as &amp;.
    Impl::SurligneVedetteAvecListeChaine(UniChaine(u"a & b"), vide, tout, &compteur, nullptr, nullptr, false, false,
                                         true, true, true);
    EXPECT_EQ(tout.Texte(), u"<premiersurlignement/><surlignay>a &amp; b</surlignay>");
    EXPECT_EQ(compteur, 1);

    // A hidden form is replaced by one star per letter, so "chat" gives four. The star counter
    // counts hidden words and not stars, hence 1. The word counter covers the whole text, hidden
    // words and tagged ones included: Le, chat and dort make 3.
    Impl::ListeTextesASurligner cacher{{Impl::kSurlignementMasque, UniChaine(u"chat")}};
    UniChaine etoiles;
    int32_t nbEtoiles = 0;
    int32_t nbMots = 0;
    Impl::SurligneVedetteAvecListeChaine(UniChaine(u"Le chat <i>dort</i>"), cacher, etoiles, &compteur, &nbMots,
                                         &nbEtoiles, true, false, true, true, false);
    EXPECT_EQ(etoiles.Texte(), u"Le **** <i>dort</i>");
    EXPECT_EQ(nbEtoiles, 1);
    EXPECT_EQ(nbMots, 3);
}

TEST(Surlignage, WordBoundsSkipMarkupAndReferences)
{
    // The positions refer to the source text with its markup, and the end is the position after
    // the last letter. "<b>" takes 0 to 2, so "Le" is 3 to 5. The closing tag and a space lead to
    // "chat" at 10, and the six characters of "&nbsp;" separate its end, 14, from "noir" at 20.
    auto const bornes = Impl::TrouveBorneMots(UniChaine(u"<b>Le</b> chat&nbsp;noir"));
    ASSERT_EQ(bornes.size(), 3u);
    EXPECT_EQ(bornes[0], std::make_pair(3u, 5u));
    EXPECT_EQ(bornes[1], std::make_pair(10u, 14u));
    EXPECT_EQ(bornes[2], std::make_pair(20u, 24u));
    UniChaine balisee;
    Impl::DonneChaineBalisee(UniChaine(u"un, deux"), balisee);
    EXPECT_EQ(balisee.Texte(), u"<mot>un</mot>\n, <mot>deux</mot>\n");
}

TEST(Resumes, CutAtAWordWithTheMarkupBalanced)
{
    // The limit goes in and comes back changed. When the text is cut it becomes the length kept,
    // tags included and ellipsis left out: "<b>Le chat</b>" is 3 + 7 + 4 = 14. When the text fits
    // it stays as given, so 9 remains 9 for the five letters of "court".
    struct Cas {
        char const *nom;
        char16_t const *texte;
        uint32_t limite;
        char16_t const *attendu;
        uint32_t limiteAttendue;
    } const kCas[] = {
        {"coupeApresChat", u"<b>Le chat noir</b> dort", 8, u"<b>Le chat</b>\u2026", 14},
        {"limiteAtteinte", u"court", 5, u"court", 5},
        {"limiteDepassee", u"court", 9, u"court", 9},
        {"ponctuationRetiree", u"Un mot, puis d'autres", 6, u"Un mot\u2026", 6},
        // The cut falls at the next word's start: the open tag is closed empty.
        {"baliseNonFermee", u"a <i>b c d", 4, u"a <i></i>\u2026", 9},
        // A "<" that no ">" closes is a character, not the start of a tag.
        {"chevronSeul", u"a < b c d e", 5, u"a < b\u2026", 5},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        UniChaine texte(c.texte);
        // The call writes its results into its two arguments, so each round works on copies and
        // the table keeps its values for the failure messages.
        uint32_t limite = c.limite;
        Impl::CoupeChainePourResume(texte, limite);
        EXPECT_EQ(texte.Texte(), c.attendu);
        EXPECT_EQ(limite, c.limiteAttendue);
    }
}

TEST(Resumes, NotesAndCleaning)
{
    // The outer zonenote tags and the italics are removed with their text kept. A mark becomes a
    // short m element with its text in capitals, so "fam." gives "FAM.".
    UniChaine note(u"<zonenote>Voir <marque type=\"usage\">fam.</marque> et <i>plus</i></zonenote>");
    Impl::NettoieChaineZoneNotePourResume(note);
    EXPECT_EQ(note.Texte(), u"Voir <m>FAM.</m> et plus");
    // The mark is not closed in the source. The cleaning closes it, so the summary stays balanced,
    // and turns the lone "<" into &lt;.
    UniChaine casse(u"a < b <marque>x");
    Impl::NettoieChaineZoneNotePourResume(casse);
    EXPECT_EQ(casse.Texte(), u"a &lt; b <m>X");
    EXPECT_EQ(Impl::NettoieChainePourResume(UniChaine(u"<b>Un</b><nnbsp/>mot")).Texte(), u"Un\u2009mot");
}

TEST(Marques, OpeningsListsAndSummaries)
{
    Impl::Marque etiquette;
    etiquette.type = Impl::Marque::kEtiquette;
    EXPECT_EQ(Impl::DonneXMLDebutMarque(etiquette, eLangue::Francais).Texte(),
              u"<marque langue=\"fr\" type=\"etiquette\">");
    Impl::Marque usage;
    usage.type = Impl::Marque::kUsage;
    usage.noMarque = 7;
    usage.explication = UniChaine(u"dit \"x\" <b>");
    usage.chaineLongue = UniChaine(u"familier");
    usage.chaineCourte = UniChaine(u"fam.");
    // The 1 asks for the short form, "fam.". The explanation goes into an attribute here, so its
    // quotes and its "<b>" must come back as characters and not as an element.
    fixture::DocumentRendu const ouverture(Impl::DonneXMLMarque(usage, eLangue::Anglais, 1));
    ASSERT_TRUE(ouverture.EstBienForme());
    EXPECT_EQ(ouverture.Valeur("/marque/@langue"), "en");
    EXPECT_EQ(ouverture.Valeur("/marque/@explication"), "dit \"x\" <b>");
    EXPECT_EQ(ouverture.Valeur("/marque"), "fam.");

    NiceMock<fixture::ContextePersoFake> contexte;
    Generateur g(contexte);
    Impl::Marque textuel;
    textuel.type = 4;
    textuel.chaineCourte = UniChaine(u"(vieilli)");
    // The copy differs from the usage mark by its hidden flag alone. Were it written, "familier"
    // would appear twice in the list, so the text expected below shows that it was skipped.
    Impl::Marque cachee = usage;
    cachee.cachee = true;
    std::list<Impl::Marque> const marques{usage, textuel, cachee, etiquette};
    g.GenereXMLLstMarque(marques, eLangue::Francais, 2);
    // 21 is the length of the opening tag itself. The start is compared as raw text, so nothing
    // may come before it.
    EXPECT_EQ(std::u16string_view(g.PreteXML().Texte()).substr(0, 21), u"<liste type=\"marque\">");
    fixture::DocumentRendu const liste(g.PreteXML());
    ASSERT_TRUE(liste.EstBienForme()) << U8(g.PreteXML());
    EXPECT_EQ(liste.Compte("/liste/marque"), 2u);
    EXPECT_EQ(liste.Valeur("/liste"), "familierfam. (vieilli)");

    // A new generator is needed, since the first one's buffer already holds a list. A last
    // argument of 0 writes nothing, and a list whose marks are all hidden writes nothing either,
    // not an empty liste element.
    Generateur rien(contexte);
    rien.GenereXMLLstMarque(marques, eLangue::Francais, 0);
    rien.GenereXMLLstMarque({cachee}, eLangue::Francais, 5);
    EXPECT_TRUE(rien.PreteXML().EstVide());

    uint32_t compteur = 0;
    // Four marks give three m elements, because the hidden one leaves no trace. The label without
    // text still has its own, holding a single space. The text of the usage mark is in capitals,
    // and that of the textual one is left as it is.
    EXPECT_EQ(Impl::DonneResumePourListeMarque(marques, &compteur).Texte(),
              u"<m><us>FAM.</us></m><m> (vieilli)</m><m> </m>");
    EXPECT_EQ(compteur, 4u + 5u + 7u * 3u);
}

TEST(ContenuConnexe, MarkDescriptionMissingTranslationAndPhonetics)
{
    NiceMock<fixture::ContextePersoFake> contexte;
    ModulePage module(eLangue::Francais);
    ModuleInscrit const inscrit(&module);
    Generateur g(contexte);
    fixture::InterfaceRovavoNeutre interface;
    // A missing, negative or oversized number gives an empty answer, like an unknown type. A valid
    // number that the module does not describe, such as 8, still gives a page with a
    // description_marque element.
    struct Cas {
        char const *nom;
        ParametresLien parametres;
        bool vide;
        char const *racine;
    } const kCas[] = {
        {"sansType", {}, true, ""},
        {"sansNumero", {{"typeContenu", "descriptionMarque"}, {"langueMarque", "fr"}}, true, ""},
        {"numeroNegatif", {{"typeContenu", "descriptionMarque"}, {"langueMarque", "fr"}, {"noMarque", "-3"}}, true, ""},
        {"numeroEnorme",
         {{"typeContenu", "descriptionMarque"}, {"langueMarque", "fr"}, {"noMarque", "99999999999999"}},
         true,
         ""},
        {"typeInconnu", {{"typeContenu", "<x>"}}, true, ""},
        {"marque", {{"typeContenu", "descriptionMarque"}, {"langueMarque", "fr"}, {"noMarque", "7"}}, false,
         "description_marque"},
        {"marqueInconnue", {{"typeContenu", "descriptionMarque"}, {"langueMarque", "fr"}, {"noMarque", "8"}}, false,
         "description_marque"},
        {"sansTraduction", {{"typeContenu", "explicationSansTraduction"}}, false, "explication_sans_trad"},
        {"phonetique", {{"typeContenu", "phonetiqueNonTrouvee"}}, false, "phonetique_non_trouvee"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // One generator serves all the cases, so each call must return its own page and nothing of
        // the one before. Content left in the buffer would give a second root element or a count
        // above 1.
        UniChaine const xml = g.GenereXMLContenuConnexe(&interface, c.parametres, false);
        EXPECT_EQ(xml.EstVide(), c.vide) << U8(xml);
        if (c.vide)
            continue;
        fixture::DocumentRendu const doc(xml);
        ASSERT_TRUE(doc.EstBienForme()) << U8(xml);
        EXPECT_EQ(doc.Compte((std::string("/contenant/") + c.racine).c_str()), 1u);
    }
    fixture::DocumentRendu const marque(
        g.GenereXMLContenuConnexe(&interface, {{"typeContenu", "descriptionMarque"}, {"langueMarque", "fr"}, {"noMarque", "7"}}, false));
    // These values come from the module's mark 7: the article "214" becomes the target of the
    // link, and "familier" gets a capital as its title. The explanation is kept as markup in this
    // place, so "oral" is found in a real b element.
    EXPECT_EQ(marque.Valeur("/contenant/description_marque/chevron/@idArticle"), "214");
    EXPECT_EQ(marque.Valeur("/contenant/description_marque/chevron/@titre"), "Familier");
    EXPECT_EQ(marque.Valeur("/contenant/description_marque/description/b"), "oral");
}

TEST(Note, PageWithAndWithoutNotes)
{
    NiceMock<fixture::ContextePersoFake> contexte;
    XMLGenerateurNoteImpl vide(contexte);
    // There are no notes, and the page is still complete: it has a header of type note whose
    // number is 1, not 0, and no zone. Its container announces "synonymes", although the partial
    // XML asked for under that type is empty.
    EXPECT_EQ(vide.DonneNbNotes(), 0);
    EXPECT_TRUE(vide.DonneXMLPartiel(XMLGenerateurGenerique::tcSynonymes).EstVide());
    UniChaine const page = vide.DonneXML();
    fixture::DocumentRendu const docVide(page);
    ASSERT_TRUE(docVide.EstBienForme()) << U8(page);
    EXPECT_EQ(docVide.Valeur("/dicos/contenant/@type_contenu"), "synonymes");
    EXPECT_EQ(docVide.Valeur("/dicos/contenant/ouvrage/entete/@type"), "note");
    EXPECT_EQ(docVide.Valeur("/dicos/contenant/ouvrage/entete/@nb"), "1");
    EXPECT_EQ(docVide.Compte("//zonenote"), 0u);
    // No platform was set in this context, so the page takes the linux adjustments, in line with
    // the default name checked earlier.
    EXPECT_EQ(docVide.Compte("/dicos/optionsXSL/ajustements_linux"), 1u);
    EXPECT_EQ(docVide.Valeur("/dicos/optionsXSL/etat_entete_principal/@valeur"), "sans_entete");

    XMLGenerateurNoteImpl notes(contexte);
    notes.PreteTexteZoneNote() = UniChaine(u"Anglicisme à éviter.");
    notes.MetsNbNotesZoneNote(1);
    // Before the page, the partial XML writes the zone only when its bit is set.
    fixture::DocumentRendu const partiel(notes.DonneXMLPartiel(XMLGenerateurGenerique::tcNote));
    EXPECT_EQ(partiel.Compte("//zonenote"), 0u);
    // The test does not set the option bit, and the zone appears all the same, so the full page
    // turns it on itself. The partial XML must therefore be read before this call, as it is above,
    // to see the state without the bit.
    fixture::DocumentRendu const doc(notes.DonneXML());
    ASSERT_TRUE(doc.EstBienForme());
    EXPECT_EQ(doc.Compte("//zonenote"), 1u);
    EXPECT_EQ(doc.Compte("//explication_zonenote"), 0u);
    EXPECT_EQ(notes.DonneNbNotes(), 1);

    // The page is written a second time on the same generator, so writing it once must not double
    // or use up the note. The result then goes through the rendering to HTML, where the text of
    // the aside must be the note alone.
    UniChaine const html = fixture::RendsHTML(XMLGenerateurGenerique::tcNote, notes.DonneXML());
    fixture::DocumentRendu const rendu(html);
    ASSERT_TRUE(rendu.EstBienForme()) << U8(html);
    EXPECT_EQ(rendu.Valeur("//h:aside[@class='zonenote']"), "Anglicisme à éviter.");
}

} // namespace
