// The definitions articles of the real modules on their staged data: a word's
// generator, made by its language's module, lists the headword's inflected
// forms from our lexicon (a noun's plural, a verb's principal parts, an
// adjective's comparative and superlative, the looked-up form highlighted),
// each with its pronunciations from the module's phonetic index in both
// notations, and the inflections stay well-formed XML beside a tree the test
// fills (senses, a locution, a place).

#include <QString>
#include <QUrl>
#include <QXmlStreamReader>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "libparlance/catalogue/PreferencesArticles.h"
#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"
#include "libparlance/definitions/ContenuConnexe.h"
#include "libparlance/engine/LocaleLibparlance.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/lexical/StructureTraduction.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/tests/fixture/RenduArticle.h"
#include "libparlance/tests/fixture/ScriptsPage.h"
#include "modules/tests/InterfaceBoutEnBout.h"

namespace boutenbout {
namespace {

using Impl = XMLGenerateurDefinitionsImpl;

std::string U8Def(UniChaine const &u)
{
    return u.DonneUTF8().get();
}

std::string ErreurXMLDef(UniChaine const &xml)
{
    QXmlStreamReader lecteur(QStringLiteral("<racine>") + QString::fromStdU16String(xml.Texte()) +
                             QStringLiteral("</racine>"));
    while (!lecteur.atEnd())
        lecteur.readNext();
    return lecteur.hasError() ? lecteur.errorString().toStdString() : std::string();
}

// A definitions page through the staged sheet: well-formed, without script or
// event attribute. False when the page is not well-formed.
bool PageSure(fixture::DocumentRendu const &page, UniChaine const &html)
{
    EXPECT_EQ(page.Compte(fixture::kScriptsEtrangers), 0u);
    EXPECT_EQ(page.Compte("//@*[starts-with(name(), 'on')]"), 0u) << "no event attribute";
    EXPECT_TRUE(page.EstBienForme()) << U8Def(html);
    return page.EstBienForme();
}

struct CasFlexions {
    char const *nom;
    eLangue langue;
    char16_t const *mot;
    char const *categ;
    std::vector<std::string> formes; // forms the article lists
    std::vector<std::string> etiquettes; // labels of its kinds, in the headword's language
};

class DefinitionsBoutEnBout : public BoutEnBoutAvecInterface {
protected:
    // The labels are the engine's messages in the headword's language: the
    // host registers the engine's catalogues, once.
    void SetUp() override
    {
        BoutEnBoutAvecInterface::SetUp();
        static bool enregistre = false;
        if (!enregistre && Moteur::contexte && Moteur::contexte->DonneContexteLocalisation()) {
            InitLocaleLibparlance(*Moteur::contexte->DonneContexteLocalisation());
            enregistre = true;
        }
    }

    std::unique_ptr<Impl> Article(InterfaceRovavo_MotResultat const &mot)
    {
        return std::unique_ptr<Impl>(
            interface->DonneGenerateurDefImpl(&mot, false, false, PreferencesOuvrage(), PreferencesDefinition()));
    }

    // The article of the dictionary form of that text and category; null when
    // the search gives no such word.
    std::unique_ptr<Impl> ArticleDe(char16_t const *texte, eLangue langue, char const *categ)
    {
        std::unique_ptr<InterfaceRovavo_MotResultat> const mot = Mot(texte, langue, categ);
        return mot ? Article(*mot) : nullptr;
    }

    // A sense, a locution with its sense, and a place, in place of what the
    // word's stored definitions gave: a tree whose every text is known, so
    // that the inflections are written beside a filled tree.
    static void RemplisArbre(Impl &article)
    {
        VideArbre(article);
        Impl::Niveau &sens = article.AjouteDefinition();
        sens.idSens = 1;
        sens.texte = u"A first sense.";
        sens.exemples.push_back({{}, UniChaine(u"An example."), 0});
        Impl::Niveau &autre = article.AjouteDefinition();
        autre.idSens = 2;
        autre.texte = u"A second sense.";
        Impl::Locution &locution = article.AjouteLocution();
        locution.niveau = std::make_unique<Impl::Niveau>(nullptr);
        locution.niveau->titre = u"a locution";
        locution.groupesVarSyn.emplace_back();
        locution.groupesVarSyn.back().variantes.push_back({UniChaine(u"a locution"), 0, 0, false, {}, {}, {}});
        locution.niveau->AjouteSousNiveau().texte = u"Its sense.";
        XMLGenerateurDefinitions::CoordonneesCarte lieu;
        lieu.longitude = 2.35;
        lieu.latitude = 48.85;
        lieu.nomLieu = u"Paris";
        sens.coordonnees.push_back(lieu);
        article.ConsolideStruct();
        article.CalculeCardinalites();
    }

    // The tree as before any consolidation: no level, and no visibility
    // that the consolidation of the converted tree left.
    static void VideArbre(Impl &article)
    {
        article.definitions.clear();
        article.locutions.clear();
        article.sections.Vide();
        article.infoCensureDefs = 0;
        article.infoCensureLocs = 0;
    }

    // The page a shown page's link gives, through our staged sheet, as the
    // program displays it.
    static UniChaine PageDuLien(ParametresLien const &lien)
    {
        fixture::DossierAffichageTemporaire const dossier(fixture::DossierAffichageStage());
        return libparlance::DonneHTMLPourAffichage(*Moteur::contexte, lien, false,
                                                   OptionsXSL::kPresentationDefautPhylactere, false);
    }

    // The link a shown page follows for one part of a word's article.
    static ParametresLien LienPartiel(InterfaceRovavo_MotResultat &mot, char const *langueLien,
                                      std::string const &contenu)
    {
        std::string const encode =
            QUrl::toPercentEncoding(QString::fromStdString(U8Def(mot.DonneFragmentEncoday(false)))).toStdString();
        return ParametresLien{
            {"parametresGenerateur", std::string("langue=") + langueLien + "&typeGen=genDefinitions&leFragment=" + encode},
            {"parametresContenu", contenu}};
    }

    static std::vector<std::string> Valeurs(std::string const &xml, std::string const &debut, std::string const &fin)
    {
        std::vector<std::string> valeurs;
        for (std::size_t p = xml.find(debut); p != std::string::npos; p = xml.find(debut, p + 1)) {
            std::size_t const q = xml.find(fin, p + debut.size());
            if (q == std::string::npos)
                break;
            valeurs.push_back(xml.substr(p + debut.size(), q - p - debut.size()));
        }
        return valeurs;
    }
};

class FlexionsReelles : public DefinitionsBoutEnBout, public ::testing::WithParamInterface<CasFlexions> {};

TEST_P(FlexionsReelles, ListeLesFormesDuLexiqueAvecLeursPrononciations)
{
    CasFlexions const &cas = GetParam();
    std::unique_ptr<InterfaceRovavo_MotResultat> const mot = Mot(cas.mot, cas.langue, cas.categ);
    ASSERT_NE(mot, nullptr);
    std::unique_ptr<Impl> article = Article(*mot);
    ASSERT_NE(article, nullptr);
    EXPECT_EQ(article->PreteMotHomographe().DonneLangue(), cas.langue);
    RemplisArbre(*article);

    article->PreteXML().Vide();
    article->GenereXMLFlexions();
    UniChaine const xml = article->PreteXML();
    ASSERT_EQ(ErreurXMLDef(xml), "") << U8Def(xml);
    std::string const texte = U8Def(xml);

    // The forms without their coloured runs' markup.
    std::vector<std::string> formes;
    for (std::string f : Valeurs(texte, "<chaine_flexion>", "</chaine_flexion>")) {
        std::string propre;
        bool dansBalise = false;
        for (char c : f) {
            if (c == '<')
                dansBalise = true;
            else if (c == '>')
                dansBalise = false;
            else if (!dansBalise)
                propre += c;
        }
        formes.push_back(propre);
    }
    for (std::string const &attendue : cas.formes)
        EXPECT_THAT(formes, testing::Contains(attendue)) << texte;
    std::vector<std::string> const etiquettes = Valeurs(texte, "<etiquette>", "</etiquette>");
    for (std::string const &e : cas.etiquettes)
        EXPECT_THAT(etiquettes, testing::Contains(e)) << texte;
    // A coloured letter at least: the forms differ from the headword.
    EXPECT_NE(texte.find("<hl>"), std::string::npos) << texte;
    // Pronunciations from the phonetic index, in both notations, each
    // bracketed, with the audio file of its region.
    EXPECT_NE(texte.find("<transcriptions_prononciation region=\""), std::string::npos) << texte;
    EXPECT_NE(texte.find("<transcription est_maison=\"0\"><decoupage_syll avec_decoupage=\"1\">["), std::string::npos);
    EXPECT_NE(texte.find(".mp3\""), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Mots, FlexionsReelles,
    ::testing::Values(CasFlexions{"bank", eLangue::Anglais, u"bank", "nom", {"bank", "banks"}, {"singular", "plural"}},
                      CasFlexions{"run", eLangue::Anglais, u"run", "verbe", {"ran", "running", "runs"},
                                  {"infinitive", "past tense", "present participle"}},
                      CasFlexions{"good", eLangue::Anglais, u"good", "adj", {"good", "better", "best"},
                                  {"comparative", "superlative"}},
                      CasFlexions{"vert", eLangue::Francais, u"vert", "adj", {"vert", "verte", "verts", "vertes"}, {}},
                      CasFlexions{"maison", eLangue::Francais, u"maison", "nom", {"maison", "maisons"},
                                  {"singulier", "pluriel"}},
                      CasFlexions{"aller", eLangue::Francais, u"aller", "verbe", {"aller", "allé", "allant"},
                                  {"infinitif", "participe passé", "participe présent"}}),
    [](::testing::TestParamInfo<CasFlexions> const &info) { return std::string(info.param.nom); });

// The column of precisions through our sheet: well-formed XHTML whose
// inflections are the lexicon's, each form with its pronunciations.
TEST_P(FlexionsReelles, LaColonneDePrecisionsDevientDuXHTML)
{
    CasFlexions const &cas = GetParam();
    std::unique_ptr<InterfaceRovavo_MotResultat> const mot = Mot(cas.mot, cas.langue, cas.categ);
    ASSERT_NE(mot, nullptr);
    std::unique_ptr<Impl> article = Article(*mot);
    ASSERT_NE(article, nullptr);
    RemplisArbre(*article);
    UniChaine const xml = article->DonneHTMLPrecisions();
    fixture::DocumentRendu const document(xml);
    ASSERT_TRUE(document.EstBienForme()) << U8Def(xml);
    EXPECT_EQ(document.Compte("/dicos/optionsXSL"), 1u);
    UniChaine const html = fixture::RendsHTML(XMLGenerateurGenerique::tcColonnePrecisions, xml);
    fixture::DocumentRendu const page(html);
    ASSERT_TRUE(page.EstBienForme()) << U8Def(html);
    EXPECT_EQ(page.Compte(fixture::kScriptsEtrangers), 0u);
    std::string const texte = U8Def(html);
    EXPECT_NE(texte.find("class=\"listemorpho\""), std::string::npos) << texte;
    std::vector<std::string> const formes = page.Valeurs("//*[@class = 'chaine_flexion']");
    for (std::string const &f : cas.formes)
        EXPECT_THAT(formes, testing::Contains(f)) << texte;
    EXPECT_GT(page.Compte("//*[@class = 'prononciation'][@data-audio]"), 0u) << texte;
    EXPECT_GT(page.Compte("//*[@class = 'transcription api']"), 0u);
}

// A whole article a user opens: a tree the converter would fill (two senses
// with an example, a locution, a place), the headword's forms from our
// lexicon. The desktop's article leaves its column to a panel of its own; a
// phone's has it at the end. Each document is well-formed XHTML through our
// sheet, holding the senses, the locution and the lexicon's forms.
TEST_P(FlexionsReelles, LArticleEntierDevientDuXHTML)
{
    CasFlexions const &cas = GetParam();
    std::unique_ptr<InterfaceRovavo_MotResultat> const mot = Mot(cas.mot, cas.langue, cas.categ);
    ASSERT_NE(mot, nullptr);
    PrefsLingPub &prefs = Moteur::contexte->DonnePrefs();
    typPlateforme const plateforme = prefs.DonnePlateforme();
    struct Remise {
        PrefsLingPub &prefs;
        typPlateforme plateforme;
        ~Remise() { prefs.MetsPlateforme(plateforme); }
    } const remise{prefs, plateforme};
    for (typPlateforme const p : {typPlateformeLinux, typPlateformeIPhone}) {
        SCOPED_TRACE(static_cast<int>(p));
        prefs.MetsPlateforme(p);
        std::unique_ptr<Impl> article = Article(*mot);
        ASSERT_NE(article, nullptr);
        RemplisArbre(*article);
        UniChaine const xml = article->DonneHTMLDefEtLoc(0);
        fixture::DocumentRendu const document(xml);
        ASSERT_TRUE(document.EstBienForme()) << U8Def(xml);
        EXPECT_EQ(document.Compte("/dicos/optionsXSL"), 1u);
        EXPECT_EQ(document.Valeur("/dicos/contenant/@type_contenu"), "definitionsDico");
        // The full document hides nothing the tree shows, and leaves no
        // full-document state behind.
        EXPECT_EQ(article->optionsDefinition & Impl::kOptionDocumentComplet, 0u);
        UniChaine const html = fixture::RendsHTML(XMLGenerateurGenerique::tcDefinitionsDico, xml);
        fixture::DocumentRendu const page(html);
        ASSERT_TRUE(page.EstBienForme()) << U8Def(html);
        EXPECT_EQ(page.Compte(fixture::kScriptsEtrangers), 0u);
        std::string const texte = U8Def(html);
        for (char const *attendu : {"A first sense.", "An example.", "A second sense.", "a locution", "Its sense."})
            EXPECT_NE(texte.find(attendu), std::string::npos) << attendu << "\n" << texte;
        std::vector<std::string> const formes = page.Valeurs("//*[@class = 'chaine_flexion']");
        if (p == typPlateformeIPhone) {
            for (std::string const &f : cas.formes)
                EXPECT_THAT(formes, testing::Contains(f)) << texte;
        } else {
            EXPECT_TRUE(formes.empty()) << texte;
        }
    }
}

// The secondary panels of the same word: its definitions, its locution.
TEST_P(FlexionsReelles, LesPanneauxSecondairesDeviennentDuXHTML)
{
    CasFlexions const &cas = GetParam();
    std::unique_ptr<InterfaceRovavo_MotResultat> const mot = Mot(cas.mot, cas.langue, cas.categ);
    ASSERT_NE(mot, nullptr);
    std::unique_ptr<Impl> article = Article(*mot);
    ASSERT_NE(article, nullptr);
    RemplisArbre(*article);
    struct Panneau {
        XMLGenerateurGenerique::eTypeContenu type;
        char const *present;
        char const *absent;
    };
    for (Panneau const &panneau :
         {Panneau{XMLGenerateurGenerique::tcDefinitionsSecondaires, "A second sense.", "a locution"},
          Panneau{XMLGenerateurGenerique::tcDefinitionsLocutionsSecondaires, "a locution", nullptr}}) {
        UniChaine const xml = panneau.type == XMLGenerateurGenerique::tcDefinitionsSecondaires
                                  ? article->DonneHTMLDef(0)
                                  : article->DonneHTMLDefEtLoc(1);
        fixture::DocumentRendu const document(xml);
        ASSERT_TRUE(document.EstBienForme()) << U8Def(xml);
        UniChaine const html = fixture::RendsHTML(panneau.type, xml);
        fixture::DocumentRendu const page(html);
        ASSERT_TRUE(page.EstBienForme()) << U8Def(html);
        std::string const texte = U8Def(html);
        EXPECT_NE(texte.find(panneau.present), std::string::npos) << texte;
        if (panneau.absent) {
            EXPECT_EQ(texte.find(panneau.absent), std::string::npos) << texte;
        }
    }
    // The locutions panel shows the locution the page asks to highlight.
    article->MetsLocutionASurligner(UniChaine(u"a locution"));
    UniChaine const xml = article->DonneHTMLLoc(0);
    UniChaine const html = fixture::RendsHTML(XMLGenerateurGenerique::tcLocutionsSecondaires, xml);
    fixture::DocumentRendu const page(html);
    ASSERT_TRUE(page.EstBienForme()) << U8Def(html);
    EXPECT_NE(U8Def(html).find("a locution"), std::string::npos) << U8Def(html);
}

// A censored headword with censorship on: the article says its access is
// restricted, in the headword's language, and shows none of its senses.
TEST_F(DefinitionsBoutEnBout, UnMotCensureDitSonAccesControle)
{
    struct Cas {
        char16_t const *mot;
        eLangue langue;
        char const *titre;
    };
    for (Cas const &c : {Cas{u"bank", eLangue::Anglais, "Definitions: restricted access"},
                         Cas{u"maison", eLangue::Francais, "Définitions\u00A0: accès contrôlé"}}) {
        std::unique_ptr<InterfaceRovavo_MotResultat> const mot = Mot(c.mot, c.langue, "nom");
        ASSERT_NE(mot, nullptr);
        std::unique_ptr<Impl> article = Article(*mot);
        ASSERT_NE(article, nullptr);
        RemplisArbre(*article);
        article->MetsCensure(true);
        article->MetsVedetteCensuree(true);
        UniChaine const xml = article->DonneHTMLDefEtLoc(0);
        fixture::DocumentRendu const document(xml);
        ASSERT_TRUE(document.EstBienForme()) << U8Def(xml);
        EXPECT_EQ(document.Valeur("//entete[@type = 'def']/@titre_entete"), c.titre) << U8Def(xml);
        EXPECT_EQ(document.Compte("//contenu_censuray"), 1u);
        EXPECT_EQ(U8Def(xml).find("A first sense."), std::string::npos);
    }
}

// The shown page's script: a click on a form's pronunciations asks, through
// the program's scheme, for that form's pronunciations in the other regions;
// the link the script sends gives the frame of "banks". What the sheet does not
// write (a negative or textual number, a page without its word) sends nothing.
TEST_F(DefinitionsBoutEnBout, LeScriptDeLaPageDemandeLaBulleDUneForme)
{
    fixture::AssureApplicationScriptsPage();
    std::unique_ptr<InterfaceRovavo_MotResultat> const mot = Mot(u"bank", eLangue::Anglais, "nom");
    ASSERT_NE(mot, nullptr);
    PrefsLingPub &prefs = Moteur::contexte->DonnePrefs();
    typPlateforme const plateforme = prefs.DonnePlateforme();
    prefs.MetsPlateforme(typPlateformeIPhone);
    std::unique_ptr<Impl> article = Article(*mot);
    prefs.MetsPlateforme(plateforme);
    ASSERT_NE(article, nullptr);
    RemplisArbre(*article);
    prefs.MetsPlateforme(typPlateformeIPhone);
    UniChaine const xml = article->DonneHTMLDefEtLoc(0);
    prefs.MetsPlateforme(plateforme);
    std::string const page = U8Def(fixture::RendsHTML(XMLGenerateurGenerique::tcDefinitionsDico, xml));
    fixture::DocumentRendu const doc(page);
    ASSERT_TRUE(doc.EstBienForme()) << page;
    EXPECT_EQ(doc.Valeurs("//h:head/h:script/@src"),
              (std::vector<std::string>{"dicos_quorvel.js", "quorvel_afficheur.js", "quorvel_ouvrage.js", "dicos_quorvel_pages.js"}));
    std::string const dossier = fixture::EnUTF8Rendu(fixture::DossierAffichageStage());
    char const *const cible = "//h:span[@class='liste_prononciations'][@data-idx-morpho='1']";
    ASSERT_EQ(doc.Compte(cible), 1u) << page;

    fixture::ScriptsPage script(page);
    ASSERT_TRUE(script.EstPret()) << script.Erreur();
    ASSERT_TRUE(script.Charge(dossier + "/dicos_quorvel.js")) << script.Erreur();
    ASSERT_TRUE(script.Charge(dossier + "/dicos_quorvel_pages.js")) << script.Erreur();
    ASSERT_TRUE(script.Clique(cible));
    EXPECT_TRUE(script.DefautEmpeche());
    std::vector<std::string> const liens = script.Navigations();
    ASSERT_EQ(liens.size(), 1u);
    ParametresLien parametres = InterpreterQueryString(liens[0].substr(liens[0].find('?') + 1), true);
    EXPECT_EQ(parametres["action"], "contenuConnexe");
    ParametresLien const generateur = InterpreterQueryString(parametres["parametresGenerateur"], true);
    EXPECT_EQ(generateur.at("langue"), "en");
    EXPECT_EQ(generateur.at("typeGen"), "genDefinitions");
    EXPECT_EQ(generateur.at("leFragment"), U8Def(mot->DonneFragmentEncoday(false)));
    ParametresLien const contenu = InterpreterQueryString(parametres["parametresContenu"], true);
    EXPECT_EQ(contenu, (ParametresLien{{"typeContenu", "prononciations"}, {"indexMorpho", "1"}}));
    ParametresLien const demande{{"parametresGenerateur", parametres["parametresGenerateur"]},
                                 {"parametresContenu", parametres["parametresContenu"]}};
    UniChaine const bulle = libparlance::DonneXMLPartielContenuConnexe(*Moteur::contexte, demande);
    fixture::DocumentRendu const cadre(bulle);
    ASSERT_TRUE(cadre.EstBienForme()) << U8Def(bulle);
    EXPECT_EQ(cadre.Valeur("//variantes_prononciation/@forme"), "banks") << U8Def(bulle);

    struct Cas {
        char const *nom;
        char const *preparation;
    } const kCas[] = {
        {"indexNegatif", "document.getElementsByClassName('liste_prononciations')[1].setAttribute('data-idx-morpho', '-1')"},
        {"indexTexte", "document.getElementsByClassName('liste_prononciations')[1].setAttribute('data-idx-morpho', '1&x=2')"},
        {"indexVide", "document.getElementsByClassName('liste_prononciations')[1].setAttribute('data-idx-morpho', '')"},
        {"langueLongue", "document.getElementById('contexteDefinitions').setAttribute('data-langue', 'eng')"},
        {"sansFragment", "document.getElementById('contexteDefinitions').setAttribute('data-fragment', '')"},
        {"sansContexte", "document.getElementById('contexteDefinitions').setAttribute('id', 'autre')"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        fixture::ScriptsPage hostile(page);
        ASSERT_TRUE(hostile.EstPret()) << hostile.Erreur();
        ASSERT_TRUE(hostile.Charge(dossier + "/dicos_quorvel.js")) << hostile.Erreur();
        ASSERT_TRUE(hostile.Charge(dossier + "/dicos_quorvel_pages.js")) << hostile.Erreur();
        hostile.Evalue(QString::fromUtf8(c.preparation));
        ASSERT_TRUE(hostile.Clique("(//h:span[@class='liste_prononciations'])[2]"));
        EXPECT_FALSE(hostile.DefautEmpeche());
        EXPECT_TRUE(hostile.Navigations().empty());
    }
}

// A bubble of the shown page: its link names the word by its fragment and the
// form by its number; the engine's related-content services make a new
// generator for it and answer the frame.
TEST_F(DefinitionsBoutEnBout, UnLienDeLaPageRendSonCadre)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> const mot = Mot(u"bank", eLangue::Anglais, "nom");
    ASSERT_NE(mot, nullptr);
    std::string const fragment = U8Def(mot->DonneFragmentEncoday(false));
    ASSERT_FALSE(fragment.empty());
    std::string const encode = QUrl::toPercentEncoding(QString::fromStdString(fragment)).toStdString();
    auto demande = [&](std::string const &contenu) {
        return ParametresLien{{"parametresGenerateur", "langue=en&typeGen=genDefinitions&leFragment=" + encode},
                              {"parametresContenu", contenu}};
    };
    UniChaine xml = libparlance::DonneXMLPartielContenuConnexe(*Moteur::contexte,
                                                               demande("typeContenu=prononciations&indexMorpho=1"));
    fixture::DocumentRendu const bulle(xml);
    ASSERT_TRUE(bulle.EstBienForme()) << U8Def(xml);
    EXPECT_EQ(bulle.Valeur("//variantes_prononciation/@forme"), "banks") << U8Def(xml);
    EXPECT_GT(bulle.Compte("//variante/liste_phonetique/phonetique"), 0u) << U8Def(xml);

    xml = libparlance::DonneXMLPartielContenuConnexe(*Moteur::contexte,
                                                     demande("typeContenu=colonnePrecisionsAugmentee&estDecouverte=0"));
    fixture::DocumentRendu const colonne(xml);
    ASSERT_TRUE(colonne.EstBienForme()) << U8Def(xml);
    // Until the converter gives the word its senses the column holds no
    // block: an article without senses has nothing to make precise.
    EXPECT_EQ(colonne.Compte("//colonne_precision"), 1u) << U8Def(xml);

    // A form the word does not have: the empty frame.
    xml = libparlance::DonneXMLPartielContenuConnexe(*Moteur::contexte,
                                                     demande("typeContenu=prononciations&indexMorpho=4000"));
    fixture::DocumentRendu const vide(xml);
    ASSERT_TRUE(vide.EstBienForme()) << U8Def(xml);
    EXPECT_EQ(vide.Compte("//variantes_prononciation"), 0u);
}

// The phoneme legend of a form's first pronunciation, asked for by link: the
// real module's converter describes each phoneme, in the notation the user
// chose, with a word of the lexicon.
TEST_F(DefinitionsBoutEnBout, LaLegendeDesPhonemesDUnePrononciation)
{
    struct Cas {
        char16_t const *mot;
        eLangue langue;
        char const *langueLien;
        std::set<std::string> maison;
        std::set<std::string> api;
        std::set<std::string> exemples;
    } const kCas[] = {
        {u"bank", eLangue::Anglais, "en", {"b", "ng", "k"}, {"b", "ŋ", "k"}, {"bad", "sing", "cat"}},
        {u"maison", eLangue::Francais, "fr", {"m", "è", "z", "ô"}, {"m", "ɛ", "z", "ɔ̃"}, {"mot", "mère", "zoo", "bon"}},
    };
    PrefsLingPub &prefs = Moteur::contexte->DonnePrefs();
    typAlphabetPhonetique const avant = prefs.DonneAlphabetPhonetique();
    for (Cas const &c : kCas) {
        SCOPED_TRACE(U8Def(UniChaine(c.mot)));
        std::unique_ptr<InterfaceRovavo_MotResultat> const mot = Mot(c.mot, c.langue, "nom");
        ASSERT_NE(mot, nullptr);
        for (int alphabet : {1, 2}) {
            prefs.MetsAlphabetPhonetique(typAlphabetPhonetique(alphabet));
            UniChaine const xml = libparlance::DonneXMLPartielContenuConnexe(
                *Moteur::contexte,
                LienPartiel(*mot, c.langueLien, "typeContenu=legendePhonetique&indexMorpho=0&indexPhon=0"));
            fixture::DocumentRendu const legende(xml);
            ASSERT_TRUE(legende.EstBienForme()) << U8Def(xml);
            std::vector<std::string> const symboles =
                legende.Valeurs("//contenu_legende_phonetique/legende_phoneme/phonemes/phoneme/@apf");
            std::set<std::string> const vus(symboles.begin(), symboles.end());
            EXPECT_EQ(vus.size(), symboles.size()) << "each phoneme once: " << U8Def(xml);
            for (std::string const &s : alphabet == 2 ? c.api : c.maison)
                EXPECT_EQ(vus.count(s), 1u) << s << "\n" << U8Def(xml);
            std::vector<std::string> const exemples = legende.Valeurs("//phoneme/exemple");
            EXPECT_EQ(exemples.size(), symboles.size());
            for (std::string const &e : c.exemples)
                EXPECT_NE(std::find(exemples.begin(), exemples.end(), e), exemples.end()) << e << "\n" << U8Def(xml);
        }
        // A pronunciation the form does not have: an empty legend frame.
        UniChaine const vide = libparlance::DonneXMLPartielContenuConnexe(
            *Moteur::contexte, LienPartiel(*mot, c.langueLien, "typeContenu=legendePhonetique&indexMorpho=0&indexPhon=40"));
        fixture::DocumentRendu const rendu(vide);
        ASSERT_TRUE(rendu.EstBienForme()) << U8Def(vide);
        EXPECT_EQ(rendu.Valeurs("//contenu_legende_phonetique").size(), 1u) << U8Def(vide);
        EXPECT_TRUE(rendu.Valeurs("//legende_phoneme").empty()) << U8Def(vide);
    }
    prefs.MetsAlphabetPhonetique(avant);
}

// The words that sound like a form, from the module's homophones data, close
// the legend of its pronunciation; through our sheet they are a line of the
// bubble, each phoneme with its recordings unless the user switched the
// dictionary's audio off.
TEST_F(DefinitionsBoutEnBout, LaLegendeNommeLesHomophones)
{
    struct Cas {
        char16_t const *mot;
        eLangue langue;
        char const *langueLien;
        char const *categ;
        std::vector<std::string> homophones;
    } const kCas[] = {
        {u"vert", eLangue::Francais, "fr", "adj", {"verre", "ver", "vers"}},
        {u"pair", eLangue::Anglais, "en", "nom", {"pear"}},
    };
    PrefsLingPub &prefs = Moteur::contexte->DonnePrefs();
    struct Remise {
        PrefsLingPub &prefs;
        bool audio;
        ~Remise() { prefs.MetsDesactiverAudioDico(audio); }
    } const remise{prefs, prefs.DesactiverAudioDico()};
    for (Cas const &c : kCas) {
        SCOPED_TRACE(U8Def(UniChaine(c.mot)));
        std::unique_ptr<InterfaceRovavo_MotResultat> const mot = Mot(c.mot, c.langue, c.categ);
        ASSERT_NE(mot, nullptr);
        auto lien = [&](char const *indexPhon) {
            return LienPartiel(*mot, c.langueLien,
                               std::string("typeContenu=legendePhonetique&indexMorpho=0&indexPhon=") + indexPhon);
        };
        auto legende = [&](char const *indexPhon) {
            return libparlance::DonneXMLPartielContenuConnexe(*Moteur::contexte, lien(indexPhon));
        };
        for (bool const sansAudio : {false, true}) {
            SCOPED_TRACE(sansAudio ? "audio off" : "audio on");
            prefs.MetsDesactiverAudioDico(sansAudio);
            ASSERT_EQ(prefs.DesactiverAudioDico(), sansAudio);
            UniChaine const xml = legende("0");
            fixture::DocumentRendu const document(xml);
            ASSERT_TRUE(document.EstBienForme()) << U8Def(xml);
            std::vector<std::string> const homophones = document.Valeurs("//contenu_legende_phonetique/homophones/homophone");
            for (std::string const &h : c.homophones)
                EXPECT_THAT(homophones, testing::Contains(h)) << U8Def(xml);
            EXPECT_THAT(homophones, testing::Not(testing::Contains(U8Def(UniChaine(c.mot)))));
            std::size_t const phonemes = document.Compte("//legende_phoneme/phonemes/phoneme");
            EXPECT_GT(phonemes, 0u);
            EXPECT_EQ(document.Compte("//phoneme/phoneme_liste_audios"), sansAudio ? 0u : phonemes) << U8Def(xml);

            UniChaine const html = PageDuLien(lien("0"));
            fixture::DocumentRendu const page(html);
            ASSERT_TRUE(page.EstBienForme()) << U8Def(html);
            EXPECT_EQ(page.Compte(fixture::kScriptsEtrangers), 0u);
            EXPECT_EQ(page.Valeurs("//h:span[@class = 'homophone']"), homophones) << U8Def(html);
            EXPECT_EQ(page.Compte("//h:ul[@class = 'phonemes']/h:li[contains(@class, 'phoneme')]"), phonemes)
                << U8Def(html);
            EXPECT_EQ(page.Compte("//h:span[@class = 'audios_phoneme']"), sansAudio ? 0u : phonemes) << U8Def(html);
        }
        // A pronunciation the form does not have names no homophone.
        fixture::DocumentRendu const vide(legende("40"));
        ASSERT_TRUE(vide.EstBienForme());
        EXPECT_EQ(vide.Compte("//homophones"), 0u);
    }
}

// A homophone heard in one region only is listed with that region, and only
// in the legend of that region's pronunciation: "farther" sounds like "father"
// in the United Kingdom alone.
TEST_F(DefinitionsBoutEnBout, UnHomophoneDUneSeuleRegion)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> const mot = Mot(u"father", eLangue::Anglais, "nom");
    ASSERT_NE(mot, nullptr);
    std::string const encode =
        QUrl::toPercentEncoding(QString::fromStdString(U8Def(mot->DonneFragmentEncoday(false)))).toStdString();
    std::map<std::string, std::string> parRegion;
    std::size_t legendes = 0;
    for (char const *indexPhon : {"0", "1"}) {
        UniChaine const xml = libparlance::DonneXMLPartielContenuConnexe(
            *Moteur::contexte,
            ParametresLien{{"parametresGenerateur", "langue=en&typeGen=genDefinitions&leFragment=" + encode},
                           {"parametresContenu",
                            std::string("typeContenu=legendePhonetique&indexMorpho=0&indexPhon=") + indexPhon}});
        fixture::DocumentRendu const document(xml);
        ASSERT_TRUE(document.EstBienForme()) << U8Def(xml);
        std::vector<std::string> const mots = document.Valeurs("//homophones/homophone");
        std::vector<std::string> const regions = document.Valeurs("//homophones/region");
        legendes += document.Compte("//legende_phoneme");
        for (std::string const &m : mots) {
            // A word written alike but for its capitals is no homophone.
            EXPECT_NE(QString::fromStdString(m).toLower(), QStringLiteral("father")) << U8Def(xml);
            if (m == "farther")
                parRegion[indexPhon] = regions.empty() ? "" : regions.front();
        }
    }
    EXPECT_EQ(legendes, 2u) << "the American and the British pronunciations";
    ASSERT_EQ(parRegion.size(), 1u);
    EXPECT_EQ(parRegion.begin()->second, "Royaume-Uni");
}

// A form pronounced otherwise in the United Kingdom: both bubbles of its
// regional variants close with the legend of their phonemes, well-formed
// through our sheet.
TEST_F(DefinitionsBoutEnBout, LesBullesDesVariantesOntLeurLegende)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> const mot = Mot(u"tomato", eLangue::Anglais, "nom");
    ASSERT_NE(mot, nullptr);
    std::string const encode =
        QUrl::toPercentEncoding(QString::fromStdString(U8Def(mot->DonneFragmentEncoday(false)))).toStdString();
    struct Bulle {
        char const *contenu;
        char const *chemin;
    } const kBulles[] = {
        {"typeContenu=prononciations&indexMorpho=0",
         "//contenu_prononciations/legende_phoneme_sans_titre/phonemes/phoneme"},
        {"typeContenu=variantesPhonetiques&indexMorpho=0",
         "//contenu_variantes_phonetiques/decoupage_syll/legende_phoneme_sans_titre/phonemes/phoneme"},
    };
    for (Bulle const &b : kBulles) {
        SCOPED_TRACE(b.contenu);
        ParametresLien const lien{{"parametresGenerateur", "langue=en&typeGen=genDefinitions&leFragment=" + encode},
                                  {"parametresContenu", b.contenu}};
        UniChaine const xml = libparlance::DonneXMLPartielContenuConnexe(*Moteur::contexte, lien);
        fixture::DocumentRendu const document(xml);
        ASSERT_TRUE(document.EstBienForme()) << U8Def(xml);
        // Each phoneme once: two phonemes the house notation writes alike
        // (the American flap and t) differ by their example or region.
        std::vector<std::string> const symboles = document.Valeurs((std::string(b.chemin) + "/@apf").c_str());
        std::vector<std::string> const exemples = document.Valeurs((std::string(b.chemin) + "/exemple").c_str());
        std::vector<std::string> const regions = document.Valeurs((std::string(b.chemin) + "/@region").c_str());
        EXPECT_GT(symboles.size(), 2u) << U8Def(xml);
        ASSERT_EQ(exemples.size(), symboles.size());
        ASSERT_EQ(regions.size(), symboles.size());
        std::set<std::string> phonemes;
        for (std::size_t i = 0; i < symboles.size(); ++i)
            phonemes.insert(symboles[i] + "|" + exemples[i] + "|" + regions[i]);
        EXPECT_EQ(phonemes.size(), symboles.size()) << U8Def(xml);
        // What sets the United Kingdom apart is coloured.
        EXPECT_GT(document.Compte("//variante/liste_phonetique/phonetique//phon/hl | "
                                  "//variante/decoupage_syll/liste_phonetique/phonetique//phon/hl"),
                  0u)
            << U8Def(xml);
        UniChaine const html = PageDuLien(lien);
        fixture::DocumentRendu const page(html);
        ASSERT_TRUE(page.EstBienForme()) << U8Def(html);
        EXPECT_EQ(page.Compte("//h:div[@class = 'legende_phoneme_sans_titre']//h:li[contains(@class, 'phoneme')]"),
                  symboles.size())
            << U8Def(html);
    }
}

// The bubble of a form's pronunciations lists each region's: those heard
// everywhere in both ("house"), a region's own in that region only, never the
// user's region's under the other one ("tomato"), and a language of one region
// its own ("maison"). Their audio names are the region's folder and the
// syllabation's name; French forms are shown syllabified.
TEST_F(DefinitionsBoutEnBout, LaBulleDesPrononciationsListeCellesDeChaqueRegion)
{
    struct Cas {
        char16_t const *mot;
        eLangue langue;
        char const *categ;
        char const *langueLien;
        bool memesDansLesDeux; // the two regions' lists are equal
        char const *syllabee;  // a syllabified transcription of the article's forms
    } const kCas[] = {
        {u"house", eLangue::Anglais, "nom", "en", true, nullptr},
        {u"tomato", eLangue::Anglais, "nom", "en", false, nullptr},
        {u"maison", eLangue::Francais, "nom", "fr", false, "[m\u00E8-z\u00F4]"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(U8Def(UniChaine(c.mot)));
        std::unique_ptr<InterfaceRovavo_MotResultat> const mot = Mot(c.mot, c.langue, c.categ);
        ASSERT_NE(mot, nullptr);
        UniChaine const xml = libparlance::DonneXMLPartielContenuConnexe(
            *Moteur::contexte, LienPartiel(*mot, c.langueLien, "typeContenu=prononciations&indexMorpho=0"));
        fixture::DocumentRendu const bulle(xml);
        ASSERT_TRUE(bulle.EstBienForme()) << U8Def(xml);
        std::size_t const nbRegions = bulle.Compte("//variantes_prononciation/variante");
        ASSERT_EQ(nbRegions, c.langue == eLangue::Anglais ? 2u : 1u) << U8Def(xml);
        std::vector<std::string> const premiere =
            bulle.Valeurs("//variantes_prononciation/variante[1]/liste_phonetique/phonetique//phon");
        EXPECT_FALSE(premiere.empty()) << U8Def(xml);
        for (std::string const &audio : bulle.Valeurs("//variante/liste_phonetique/phonetique/@nomFichierAudio")) {
            EXPECT_EQ(audio.rfind(c.langue == eLangue::Anglais ? "u" : "fr/", 0), 0u) << audio;
            EXPECT_NE(audio.find('/', 3), std::string::npos) << audio;
            EXPECT_EQ(audio.substr(audio.size() - 4), ".mp3") << audio;
        }
        if (nbRegions == 2) {
            std::vector<std::string> const seconde =
                bulle.Valeurs("//variantes_prononciation/variante[2]/liste_phonetique/phonetique//phon");
            if (c.memesDansLesDeux) {
                EXPECT_EQ(premiere, seconde) << U8Def(xml);
            } else {
                for (std::string const &p : premiere)
                    EXPECT_THAT(seconde, testing::Not(testing::Contains(p))) << U8Def(xml);
            }
        }
        if (c.syllabee) {
            std::unique_ptr<Impl> article = Article(*mot);
            ASSERT_NE(article, nullptr);
            article->PreteXML().Vide();
            article->GenereXMLFlexions();
            std::string const flexions = U8Def(article->PreteXML());
            EXPECT_NE(flexions.find(std::string("<decoupage_syll avec_decoupage=\"1\">") + c.syllabee),
                      std::string::npos)
                << flexions;
        }
    }
}

// A page's link names the words to highlight by their numbers: the lexical
// interface gives each word of the headword's language, and its spellings are
// highlighted in the senses the link lists; numbers that name no word are
// passed over.
TEST_F(DefinitionsBoutEnBout, LesMotsDUnLienSontSurlignesDansLesSens)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> const mot = Mot(u"bank", eLangue::Anglais, "nom");
    ASSERT_NE(mot, nullptr);
    ASSERT_GT(mot->NoMot(), 0);
    auto document = [&](std::string const &mots) {
        std::unique_ptr<Impl> article = Article(*mot);
        VideArbre(*article);
        Impl::Niveau &sens = article->AjouteDefinition();
        sens.idSens = 1;
        sens.texte = u"The bank of a river.";
        Impl::Niveau &autre = article->AjouteDefinition();
        autre.idSens = 2;
        autre.texte = u"A bank clerk.";
        article->ConsolideStruct();
        article->CalculeCardinalites();
        UniChaine const xml = article->GenereXMLContenuConnexe(
            interface.get(),
            ParametresLien{{"typeContenu", "defsOuLocsSurlignees"}, {"fragment", ""}, {"motsSurlignes", mots},
                           {"defsSurlignees", "0"}},
            false);
        EXPECT_EQ(ErreurXMLDef(xml), "") << U8Def(xml);
        return U8Def(xml);
    };
    std::string const sans = document("");
    std::string const numero = std::to_string(mot->NoMot());
    std::string const avec = document(numero);
    // Without words the listed sense (the first is number 0) is highlighted
    // whole; with them, their spellings in it.
    EXPECT_NE(sans.find("<surlignay>The bank of a river.</surlignay>"), std::string::npos) << sans;
    EXPECT_NE(avec.find("<surlignay>bank</surlignay> of a river."), std::string::npos) << avec;
    EXPECT_NE(avec.find("A bank clerk."), std::string::npos) << avec;
    // Damaged pieces and numbers of no word change nothing more.
    EXPECT_EQ(document(",x,-3,99999999999," + numero + ",4000000000"), avec);
    EXPECT_EQ(document("x,,999999999"), sans);
}

// The real module's converter fills the article of an English word from the
// staged WordNet definitions: every sense with its gloss and its examples, in
// stored order, and the page stays free of script and event attributes.
TEST_F(DefinitionsBoutEnBout, LesSensDeWordNetRemplissentLArticle)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> const mot = Mot(u"bank", eLangue::Anglais, "nom");
    ASSERT_NE(mot, nullptr);
    std::unique_ptr<Impl> article = Article(*mot);
    ASSERT_NE(article, nullptr);
    std::vector<std::string> gloses;
    std::vector<std::vector<std::string>> exemples;
    for (auto const &niveau : article->definitions) {
        gloses.push_back(U8Def(niveau->texte));
        exemples.emplace_back();
        for (auto const &e : niveau->exemples)
            exemples.back().push_back(U8Def(e.texte));
    }
    // The noun's first two WordNet senses, in order, each with its examples.
    ASSERT_GE(gloses.size(), 2u);
    EXPECT_EQ(gloses[0], "sloping land (especially the slope beside a body of water)");
    EXPECT_EQ(exemples[0], (std::vector<std::string>{"they pulled the canoe up on the bank",
                                                     "he sat on the bank of the river and watched the currents"}));
    EXPECT_EQ(gloses[1], "a financial institution that accepts deposits and channels the money into lending "
                         "activities");
    EXPECT_EQ(exemples[1],
              (std::vector<std::string>{"he cashed a check at the bank", "that bank holds the mortgage on my home"}));
    for (std::string const &g : gloses)
        EXPECT_FALSE(g.empty());

    UniChaine const xml = article->DonneHTMLDefEtLoc(0);
    UniChaine const html = fixture::RendsHTML(XMLGenerateurGenerique::tcDefinitionsDico, xml);
    fixture::DocumentRendu const page(html);
    ASSERT_TRUE(page.EstBienForme()) << U8Def(html);
    EXPECT_EQ(page.Compte(fixture::kScriptsEtrangers), 0u);
    EXPECT_EQ(page.Compte("//@*[starts-with(name(), 'on')]"), 0u) << "no event attribute";
    std::string const texte = U8Def(html);
    EXPECT_NE(texte.find("he cashed a check at the bank"), std::string::npos) << texte;
}

// The product's own entry, the first word the dictionaries window looks up:
// in each module its name is a proper noun of the lexicon whose article holds
// our definition, in the module's language, with its example; the page is
// that definition, not the unknown word's.
TEST_F(DefinitionsBoutEnBout, LeNomDuProduitASaDefinitionDansChaqueLangue)
{
    struct Cas {
        eLangue langue;
        char const *debut; // the definition's opening words
        char const *exemple;
    };
    std::vector<Cas> const cas = {
        {eLangue::Francais, "Assistant de rédaction en français et en anglais : un correcteur qui explique",
         "Quorvel signale l’accord oublié et explique la règle."},
        {eLangue::Anglais, "A French and English writing assistant: a corrector that explains",
         "Quorvel flags the missing agreement and explains the rule."},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(static_cast<int>(c.langue));
        std::unique_ptr<InterfaceRovavo_MotResultat> const mot = Mot(u"Quorvel", c.langue, nullptr);
        ASSERT_NE(mot, nullptr);
        EXPECT_GT(mot->NoMot(), 0);
        std::unique_ptr<Impl> const article = Article(*mot);
        ASSERT_NE(article, nullptr);
        ASSERT_EQ(article->definitions.size(), 1u);
        Impl::Niveau const &niveau = *article->definitions.front();
        EXPECT_EQ(U8Def(niveau.texte).rfind(c.debut, 0), 0u) << U8Def(niveau.texte);
        ASSERT_EQ(niveau.exemples.size(), 1u);
        EXPECT_EQ(U8Def(niveau.exemples.front().texte), c.exemple);

        UniChaine const html =
            fixture::RendsHTML(XMLGenerateurGenerique::tcDefinitionsDico, article->DonneHTMLDefEtLoc(0));
        fixture::DocumentRendu const page(html);
        ASSERT_TRUE(PageSure(page, html));
        std::string const texte = U8Def(html);
        EXPECT_NE(texte.find(c.debut), std::string::npos) << texte;
        EXPECT_NE(texte.find(c.exemple), std::string::npos) << texte;
    }
}

// A WordNet sense's synonymic variants are the other words of its synset that
// our lexicon holds, from the word's record in the staged thesaurus; a sense
// whose synset has no other such word, or whose record gives only hypernyms or
// hyponyms, has none. In the page each variant links to its own article.
TEST_F(DefinitionsBoutEnBout, LesVariantesDUnSensViennentDeSonSynset)
{
    struct Cas {
        char16_t const *mot;
        char const *glose;
        std::vector<std::string> variantes;
    };
    std::vector<Cas> const cas = {
        {u"car", "a motor vehicle with four wheels; usually propelled by an internal combustion engine",
         {"auto", "automobile", "machine", "motorcar"}},
        {u"car", "a wheeled vehicle adapted to the rails of railroad", {"railcar", "railway car", "railroad car"}},
        {u"car", "where passengers ride up and down", {"elevator car"}},
        {u"bank", "sloping land (especially the slope beside a body of water)", {}},
        {u"bank",
         "a slope in the turn of a road or track; the outside is higher than the inside in order to reduce the "
         "effects of centrifugal force",
         {"cant", "camber"}},
        // WordNet's lemmas of several words are entries of their own.
        {u"bank", "a financial institution that accepts deposits and channels the money into lending activities",
         {"depository financial institution", "banking concern", "banking company"}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.glose);
        std::unique_ptr<Impl> const article = ArticleDe(c.mot, eLangue::Anglais, "nom");
        ASSERT_NE(article, nullptr);
        Impl::Niveau const *sens = nullptr;
        for (auto const &niveau : article->definitions)
            if (U8Def(niveau->texte) == c.glose)
                sens = niveau.get();
        ASSERT_NE(sens, nullptr);
        std::vector<std::string> variantes;
        for (auto const &v : sens->variantesSynonymiques) {
            variantes.push_back(U8Def(v.texte));
            EXPECT_FALSE(v.fragment.EstVide()) << variantes.back();
        }
        EXPECT_EQ(variantes, c.variantes);
    }

    // Through the staged sheet: each variant of a sense is a link whose
    // fragment names the variant's own entry, which has its own WordNet senses.
    // The first sense of "car" is its first variants; "depository financial
    // institution", a lemma of three words, leads to an article that holds the
    // gloss of the sense of "bank" it came from.
    struct Page {
        char16_t const *mot;
        std::vector<std::string> premiers; // the first links of the page
        std::string variante;              // one link, followed to its article
        char const *glose;                 // a gloss that article must hold
    };
    std::vector<Page> const pages = {
        {u"car", {"auto", "automobile", "machine", "motorcar"}, "automobile",
         "a motor vehicle with four wheels; usually propelled by an internal combustion engine"},
        {u"bank", {}, "depository financial institution",
         "a financial institution that accepts deposits and channels the money into lending activities"},
    };
    for (Page const &p : pages) {
        SCOPED_TRACE(U8Def(UniChaine(p.mot)));
        std::unique_ptr<Impl> const article = ArticleDe(p.mot, eLangue::Anglais, "nom");
        ASSERT_NE(article, nullptr);
        UniChaine const html =
            fixture::RendsHTML(XMLGenerateurGenerique::tcDefinitionsDico, article->DonneHTMLDefEtLoc(0));
        fixture::DocumentRendu const page(html);
        ASSERT_TRUE(PageSure(page, html));
        std::vector<std::string> const liens = page.Valeurs("//*[@class = 'varsyn_chaine']");
        std::vector<std::string> const fragments = page.Valeurs("//*[@class = 'varsyn_chaine']/@data-fragment");
        std::vector<std::string> const cibles = page.Valeurs("//*[@class = 'varsyn_chaine']/@href");
        ASSERT_GE(liens.size(), p.premiers.size()) << U8Def(html);
        ASSERT_EQ(fragments.size(), liens.size());
        ASSERT_EQ(cibles.size(), liens.size());
        EXPECT_EQ(std::vector<std::string>(liens.begin(), liens.begin() + static_cast<long>(p.premiers.size())),
                  p.premiers);
        bool suivie = false;
        for (std::size_t i = 0; i < liens.size(); ++i) {
            SCOPED_TRACE(liens[i]);
            EXPECT_EQ(cibles[i].rfind("qorvdico:?action=mot&fragment=", 0), 0u) << cibles[i];
            std::unique_ptr<InterfaceRovavo_MotResultat> const variante(interface->MotResultatAvecFragmentEncoday(
                UniChaine(fragments[i], UniChaine::kCodageUTF8), nullptr, false, false));
            ASSERT_NE(variante, nullptr);
            EXPECT_EQ(U8Def(variante->FormeCanonique()), liens[i]);
            std::unique_ptr<Impl> sien = Article(*variante);
            ASSERT_NE(sien, nullptr);
            EXPECT_FALSE(sien->definitions.empty());
            if (liens[i] != p.variante)
                continue;
            suivie = true;
            std::vector<std::string> gloses;
            for (auto const &niveau : sien->definitions)
                gloses.push_back(U8Def(niveau->texte));
            EXPECT_NE(std::find(gloses.begin(), gloses.end(), std::string(p.glose)), gloses.end())
                << ::testing::PrintToString(gloses);
        }
        EXPECT_TRUE(suivie) << p.variante << " is not a link of the page";
    }
}

// The homophones note of a word lists, from the module's phonetic data, the
// other words that sound like its form and are spelt otherwise, each form once
// (the noun and the preposition "vers" are one homophone), each item with the
// fragment of its own word.
TEST_F(DefinitionsBoutEnBout, LaNoteDesHomophonesVientDesDonneesPhonetiques)
{
    struct Cas {
        char16_t const *mot;
        eLangue langue;
        char const *categ;
        std::vector<std::string> attendus; // among the note's forms
    };
    std::vector<Cas> const cas = {
        {u"vert", eLangue::Francais, "adj", {"ver", "verre", "vers"}},
        {u"knight", eLangue::Anglais, "nom", {"night"}},
        {u"pair", eLangue::Anglais, "nom", {"pear"}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(U8Def(UniChaine(c.mot)));
        std::unique_ptr<Impl> const article = ArticleDe(c.mot, c.langue, c.categ);
        ASSERT_NE(article, nullptr);
        std::vector<std::string> formes;
        for (auto const &[titres, items] : article->notesParTitres) {
            EXPECT_EQ(U8Def(titres.pluriel), "Homophones");
            for (Impl::ItemHomonyme const &item : items) {
                formes.push_back(U8Def(item.forme));
                std::unique_ptr<InterfaceRovavo_MotResultat> const sien(
                    interface->MotResultatAvecFragmentEncoday(item.fragment, nullptr, false, false));
                ASSERT_NE(sien, nullptr) << formes.back();
            }
        }
        std::string tous;
        for (std::string const &f : formes)
            tous += f + "|";
        for (std::string const &attendu : c.attendus)
            EXPECT_NE(std::find(formes.begin(), formes.end(), attendu), formes.end()) << attendu << " in " << tous;
        std::set<std::string> const distinctes(formes.begin(), formes.end());
        EXPECT_EQ(distinctes.size(), formes.size()) << tous;
        for (std::string const &f : formes)
            EXPECT_FALSE(UniChaine(f.c_str(), UniChaine::kCodageUTF8).Egal(UniChaine(c.mot), UniChaine::kMalgrayCasse))
                << tous;
    }
}

// The quick-search menu offers the compound words that contain the headword
// when the lexicon has compounds made with it ("vert-de-gris", "car-jack"),
// and each entry's link is a query the advanced search reads back equal.
TEST_F(DefinitionsBoutEnBout, LeMenuDeRechercheRapideSurLesDonneesReelles)
{
    struct Cas {
        char16_t const *mot;
        eLangue langue;
        char const *categ;
        bool composes;
    };
    std::vector<Cas> const cas = {
        {u"vert", eLangue::Francais, "adj", true},
        {u"maison", eLangue::Francais, "nom", false},
        {u"car", eLangue::Anglais, "nom", true},
        // WordNet has "automobile engine": "honesty" is in no compound.
        {u"honesty", eLangue::Anglais, "nom", false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(U8Def(UniChaine(c.mot)));
        std::unique_ptr<Impl> const article = ArticleDe(c.mot, c.langue, c.categ);
        ASSERT_NE(article, nullptr);
        bool composes = false;
        for (auto const &e : article->recherchesRapides) {
            SCOPED_TRACE(e.type);
            composes = composes || e.type == Impl::rrMotComposeAvec;
            EXPECT_FALSE(e.nom.EstVide());
            ASSERT_FALSE(e.lien.EstVide());
            CritereRechercheAvancee::TableOptionsRequete options;
            CritereRechercheAvancee::TableOptionsAffichage affichage;
            auto const relue = CritereRechercheAvancee::DeserialiseDeChaineAvecOptions(e.lien, options, affichage);
            ASSERT_TRUE(relue);
            EXPECT_EQ(U8Def(relue->SerialiseDansChaineAvecOptions(options, affichage)), U8Def(e.lien));
        }
        EXPECT_EQ(composes, c.composes);
    }
}

// A French word has no definition text, but its article shows the senses of
// the bilingual dictionary, each with its English translations, and the page
// writes them.
TEST_F(DefinitionsBoutEnBout, LesSensFrancaisPortentLeursTraductions)
{
    struct Cas {
        char16_t const *mot;
        char const *categ;
        char const *traduction; // among the translations of one of its senses
    };
    std::vector<Cas> const cas = {
        {u"vert", "adj", "green"},
        {u"chat", "nom", "cat"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(U8Def(UniChaine(c.mot)));
        std::unique_ptr<Impl> const article = ArticleDe(c.mot, eLangue::Francais, c.categ);
        ASSERT_NE(article, nullptr);
        ASSERT_FALSE(article->definitions.empty());
        std::set<std::string> traductions;
        for (auto const &niveau : article->definitions) {
            EXPECT_FALSE(niveau->traductions.empty());
            for (auto const &t : niveau->traductions)
                if (t)
                    traductions.insert(U8Def(UniChaine(t->PreteForme())));
        }
        EXPECT_TRUE(traductions.count(c.traduction)) << traductions.size();
        UniChaine const html =
            fixture::RendsHTML(XMLGenerateurGenerique::tcDefinitionsDico, article->DonneHTMLDefEtLoc(0));
        fixture::DocumentRendu const page(html);
        ASSERT_TRUE(PageSure(page, html));
        EXPECT_NE(U8Def(html).find(c.traduction), std::string::npos) << U8Def(html);
    }
}

TEST_F(DefinitionsBoutEnBout, LaFormeChercheeEstSurlignee)
{
    // Looked up as "ran": its value is the highlighted one.
    std::unique_ptr<InterfaceRovavo_MotResultat> const mot = Mot(u"ran", eLangue::Anglais, "verbe");
    ASSERT_NE(mot, nullptr);
    std::unique_ptr<Impl> article = Article(*mot);
    ASSERT_NE(article, nullptr);
    article->PreteXML().Vide();
    article->GenereXMLFlexions();
    std::string const texte = U8Def(article->PreteXML());
    EXPECT_NE(texte.find("<chaine_flexion><surlignay>r<hl>an</hl></surlignay></chaine_flexion>"), std::string::npos)
        << texte;
    EXPECT_EQ(texte.find("<surlignay>run"), std::string::npos);
}

TEST_F(DefinitionsBoutEnBout, ChaqueDemandeARecuUnGenerateurNeuf)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> const mot = Mot(u"maison", eLangue::Francais, "nom");
    ASSERT_NE(mot, nullptr);
    std::unique_ptr<Impl> premier = Article(*mot);
    ASSERT_NE(premier, nullptr);
    premier->MetsLocutionASurligner(UniChaine(u"maison de campagne"));
    premier->typeColonne = Impl::tcpLocutionAugmentee;
    std::unique_ptr<Impl> second = Article(*mot);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(premier.get(), second.get());
    EXPECT_TRUE(second->PreteLocutionASurlignerDef().EstVide());
    EXPECT_EQ(second->typeColonne, Impl::tcpArticle);
    EXPECT_EQ(second->morphologie.morphos.Taille(), premier->morphologie.morphos.Taille());
    // The language's answers: a vulgar mark makes a sense not pertinent, a
    // plain usage mark does not; French locutions have their category.
    Impl::Marques marques(1);
    marques.front().noMarque = 2;
    EXPECT_TRUE(second->EstNonPertinentSelonMarques(marques));
    marques.front().noMarque = 1;
    EXPECT_FALSE(second->EstNonPertinentSelonMarques(marques));
    EXPECT_EQ(U8Def(second->DonneTypeCategorieLocution(3)), "locution verbale");
    // A variant's hidden marks are not written beside its frequency.
    Impl::Marques variante(2);
    variante.front().noMarque = 4;
    variante.back().noMarque = 5;
    variante.back().cachee = true;
    Impl::Marques ecrites;
    second->FiltreMarquesVariante(variante, ecrites);
    ASSERT_EQ(ecrites.size(), 1u);
    EXPECT_EQ(ecrites.front().noMarque, 4);
    EXPECT_FALSE(second->AfficheDesignationsSynonymes());
    second->MetsLocutionASurligner(UniChaine(u"Maison de campagne"));
    EXPECT_TRUE(second->EstLocutionASurlignerSelonLangue(UniChaine(u"maison de campagne")));
    EXPECT_FALSE(second->EstLocutionASurlignerSelonLangue(UniChaine(u"maison close")));
}

} // namespace
} // namespace boutenbout
