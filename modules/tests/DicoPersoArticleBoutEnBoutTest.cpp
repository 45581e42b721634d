// The article and summaries of a personal-dictionary word with the real French
// module: a verb whose definition holds two senses, links and hostile markup is
// saved to a new dictionary; the store's article, through our staged sheet,
// is well-formed XHTML that shows both senses, the hostile markup as inert text,
// no address from the data and nothing that runs; the store's summaries are the two senses joined (cardinality 2) and
// the verb's conjugation summary. A small dictionary of words of each shape
// (an adjective, nouns of both languages, a proper noun, a verb, words that
// translate each other, a word with anagrams) then shows the rest of the
// article: the column's inflected forms, the translations, the read-only
// flag and the anagrams' quick search.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QTemporaryDir>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/articles/XMLGenerateurOuvrageImpl.h"
#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"
#include "libparlance/engine/LocaleLibparlance.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/persodicts/CtrlDicoPersoMots.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/persodicts/ResumesDicoPerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/text/GestionnaireRechercheDico.h"
#include "libparlance/text/InterfaceRechercheDico.h"
#include "libparlance/text/IdentificateurMotUniversel.h"
#include "libparlance/tests/fixture/RenduArticle.h"
#include "modules/tests/InterfaceBoutEnBout.h"
#include "modules/tests/MoteurBoutEnBout.h"

namespace boutenbout {
namespace {

using Generique = XMLGenerateurGenerique;

class DicoPersoArticleBoutEnBout : public BoutEnBout {
protected:
    CtrlDicoPerso &Ctrl() { return Moteur::contexte->DonneCtrlDicoPerso(); }
    QTemporaryDir dossier;
};

// One word of the fixture dictionary: its language, form, category, definition,
// inflected forms (type, text; none: those the module infers) and the words it
// translates into.
struct MotFixture {
    eLangue langue;
    char16_t const *forme;
    unsigned categ;
    char16_t const *definition;
    std::vector<std::pair<uint8_t, char16_t const *>> formes;
    std::vector<IdentificateurMotUniversel> traductions;
};

// A new dictionary of words of every shape the article shows, and their word
// results; the dictionary is removed with the fixture.
class DicoPersoArticleFixture : public BoutEnBoutAvecInterface {
protected:
    void SetUp() override
    {
        BoutEnBoutAvecInterface::SetUp();
        // The labels are the engine's messages in the headword's language: the
        // host registers the engine's catalogues, once.
        static bool enregistre = false;
        if (!enregistre && Moteur::contexte->DonneContexteLocalisation()) {
            InitLocaleLibparlance(*Moteur::contexte->DonneContexteLocalisation());
            enregistre = true;
        }
        Moteur::contexte->DonnePrefs().MetsPermetAjoutDicoPers(true);
        UniChaine message;
        ASSERT_TRUE(Ctrl().AjouteNouveauDicoPerso(UniChemin(dossier.filePath("formes.atq")), UniChaine(u"Formes"),
                                                  &ident, &message, true, CtrlDicoPerso::CreationAvecArchive))
            << to_string(message);
    }
    void TearDown() override
    {
        if (!ident.EstVide())
            Ctrl().SupprimeDico(ident, true);
        BoutEnBoutAvecInterface::TearDown();
    }

    CtrlDicoPerso &Ctrl() { return Moteur::contexte->DonneCtrlDicoPerso(); }

    InterfaceRovavo_MotResultat *Enregistre(MotFixture const &m)
    {
        nbk::ListeC<rdico::MotPourAjoutDuCorrecteur> propositions;
        propositions.Ajoute(rdico::MotPourAjoutDuCorrecteur(UniChaine(m.forme), m.langue, nullptr));
        nbk::ListeC<CtrlDicoPerso::MotModifiableDicoPerso> nouveaux = Ctrl().NouveauxMots(propositions, ident);
        EXPECT_EQ(nouveaux.Taille(), 1u) << to_string(UniChaine(m.forme));
        if (nouveaux.Taille() != 1)
            return nullptr;
        CtrlDicoPerso::MotModifiableDicoPerso &mot = nouveaux[0];
        mot.MetsCateg(m.categ);
        if (!m.formes.empty()) {
            rdico::InfoFormeCanoniqueDicoPerso::ListeFlexions flexions;
            for (auto const &[type, texte] : m.formes)
                flexions.Ajoute(rdico::InfoFormeFlechieDicoPerso(type, nbk::ChaineN(UniChaine(texte))));
            mot.MetsFormesFlechies(flexions);
        }
        mot.MetsDefinition(m.langue, UniChaine(m.definition));
        if (!m.traductions.empty())
            mot.Info()->MetsTraductions(m.traductions);
        UniChaine raison;
        EXPECT_TRUE(Ctrl().EnregistreMotModifiable(mot, &raison)) << to_string(raison);
        resultats.push_back(Ctrl().DonneMotResultatPourMot(mot));
        EXPECT_NE(resultats.back(), nullptr) << to_string(UniChaine(m.forme));
        return resultats.back().get();
    }

    rdico::InterfaceRechercheDico *Dico()
    {
        return Moteur::contexte->DonneGestionnaireRechercheDico().ProxyRechercheDicoIdentAvecNonActif(ident);
    }

    // The store's article of the word, as the definitions generator it is.
    std::unique_ptr<XMLGenerateurDefinitionsImpl> Article(InterfaceRovavo_MotResultat *mot)
    {
        if (mot == nullptr || Dico() == nullptr)
            return nullptr;
        XMLGenerateurOuvrageImpl *article =
            Dico()->DonneGenerateur(Ctrl().PreteInterfaceRovavo(), nullptr, mot, rdico::kGenerateurDefinitions);
        auto *definitions = dynamic_cast<XMLGenerateurDefinitionsImpl *>(article);
        if (definitions == nullptr)
            delete article;
        return std::unique_ptr<XMLGenerateurDefinitionsImpl>(definitions);
    }

    QTemporaryDir dossier;
    nbk::ChaineN ident;
    std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> resultats;
};

// The rows of the column of a rendered page: each kind's label and its forms.
std::vector<std::pair<std::string, std::string>> Lignes(fixture::DocumentRendu const &page)
{
    std::vector<std::string> const etiquettes = page.Valeurs("//h:tr[@class='morpho']/h:th");
    std::vector<std::string> const formes = page.Valeurs("//h:tr[@class='morpho']/h:td");
    std::vector<std::pair<std::string, std::string>> lignes;
    for (std::size_t i = 0; i < etiquettes.size() && i < formes.size(); ++i)
        lignes.emplace_back(etiquettes[i], formes[i]);
    return lignes;
}

using Lignes_t = std::vector<std::pair<std::string, std::string>>;

bool Contient(UniChaine const &texte, std::u16string_view motif)
{
    return texte.Texte().find(motif) != std::u16string::npos;
}

TEST_F(DicoPersoArticleFixture, TheColumnListsTheFormsByKindAndAVerbOrAnInvariableWordAsItIs)
{
    struct Cas {
        MotFixture mot;
        bool nom, verbe;
        Lignes_t lignes;
    };
    std::vector<Cas> const cas = {
        // An adjective: gender and number, in the order of the kinds.
        {{eLangue::Francais, u"glorbeux", 2, u"Qui glorbe.",
          {{3, u"glorbeuse"}, {1, u"glorbeux"}, {4, u"glorbeuses"}, {2, u"glorbeux"}}, {}},
         false,
         false,
         {{"masculin singulier", "glorbeux"},
          {"masculin pluriel", "glorbeux"},
          {"féminin singulier", "glorbeuse"},
          {"féminin pluriel", "glorbeuses"}}},
        // A common noun: its gender is the word's, its forms differ by number.
        {{eLangue::Francais, u"glorbon", 1, u"Petit glorbe.", {{1, u"glorbon"}, {2, u"glorbons"}}, {}},
         true,
         false,
         {{"singulier", "glorbon"}, {"pluriel", "glorbons"}}},
        // A proper noun written alike in every form: one invariable row.
        {{eLangue::Francais, u"Glorbonville", 6, u"Ville.",
          {{1, u"Glorbonville"}, {2, u"Glorbonville"}, {3, u"Glorbonville"}, {4, u"Glorbonville"}}, {}},
         true,
         false,
         {{"invariable", "Glorbonville"}}},
        // English nouns have singular and plural, in the English labels.
        {{eLangue::Anglais, u"snorfle", 1, u"A small snorf.", {{1, u"snorfle"}, {2, u"snorfles"}}, {}},
         true,
         false,
         {{"singular", "snorfle"}, {"plural", "snorfles"}}},
        // A verb's forms are its conjugation: no row.
        {{eLangue::Francais, u"glorbiser", 8, u"Rendre glorbe.", {}, {}}, false, true, {}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(to_string(UniChaine(c.mot.forme)));
        std::unique_ptr<XMLGenerateurDefinitionsImpl> const article = Article(Enregistre(c.mot));
        ASSERT_NE(article, nullptr);
        EXPECT_EQ(article->vedetteEstNom, c.nom);
        EXPECT_EQ(article->vedetteEstVerbe, c.verbe);
        UniChaine const xml = article->DonneXMLComplet(Generique::tcDefinitionsDico, {});
        ASSERT_TRUE(fixture::DocumentRendu(xml).EstBienForme()) << to_string(xml);
        fixture::DocumentRendu const page(fixture::RendsHTML(Generique::tcDefinitionsDico, xml));
        ASSERT_TRUE(page.EstBienForme());
        EXPECT_EQ(Lignes(page), c.lignes) << to_string(xml);
    }
}

TEST_F(DicoPersoArticleFixture, FormsWithMarkupOrReferencesStayInertText)
{
    // An imported dictionary's forms are whatever its author typed.
    InterfaceRovavo_MotResultat *mot =
        Enregistre({eLangue::Francais, u"glorbâtre", 2, u"Un peu glorbe.",
                    {{1, u"glorb&#1;atre"}, {2, u"<b onclick=\"x()\">glorbâtres</b>"}, {3, u"glorbâtre &amp; co"},
                     {4, u"<script>y()</script>"}},
                    {}});
    std::unique_ptr<XMLGenerateurDefinitionsImpl> const article = Article(mot);
    ASSERT_NE(article, nullptr);
    UniChaine const xml = article->DonneXMLComplet(Generique::tcDefinitionsDico, {});
    ASSERT_TRUE(fixture::DocumentRendu(xml).EstBienForme()) << to_string(xml);
    fixture::DocumentRendu const page(fixture::RendsHTML(Generique::tcDefinitionsDico, xml));
    ASSERT_TRUE(page.EstBienForme());
    EXPECT_EQ(Lignes(page), (Lignes_t{{"masculin singulier", "glorb&#1;atre"},
                                      {"masculin pluriel", "<b onclick=\"x()\">glorbâtres</b>"},
                                      {"féminin singulier", "glorbâtre &amp; co"},
                                      {"féminin pluriel", "<script>y()</script>"}}))
        << to_string(xml);
    EXPECT_EQ(page.Compte(fixture::kScriptsEtrangers), 0u);
    EXPECT_EQ(page.Compte("//@*[starts-with(local-name(), 'on')]"), 0u);
}

TEST_F(DicoPersoArticleFixture, AHeadwordWithAReferenceOrMarkupStaysText)
{
    for (char16_t const *forme : {u"glorb&#1;ix", u"<b onclick=\"x()\">glorbax</b>"}) {
        SCOPED_TRACE(to_string(UniChaine(forme)));
        std::unique_ptr<XMLGenerateurDefinitionsImpl> const article =
            Article(Enregistre({eLangue::Francais, forme, 1, u"Un mot.", {}, {}}));
        if (article == nullptr)
            continue; // a form the editor refuses gives no word
        UniChaine const xml = article->DonneXMLComplet(Generique::tcDefinitionsDico, {});
        ASSERT_TRUE(fixture::DocumentRendu(xml).EstBienForme()) << to_string(xml);
        fixture::DocumentRendu const page(fixture::RendsHTML(Generique::tcDefinitionsDico, xml));
        ASSERT_TRUE(page.EstBienForme());
        EXPECT_EQ(page.Compte("//@*[starts-with(local-name(), 'on')]"), 0u);
    }
}

TEST_F(DicoPersoArticleFixture, WordsThatTranslateEachOtherAreLinkedBothWaysOnce)
{
    // A word of the main English dictionary, by its encoded fragment, as the
    // editor stores a translation.
    std::unique_ptr<InterfaceRovavo_MotResultat> const cat = Mot(u"cat", eLangue::Anglais, "nom");
    ASSERT_NE(cat, nullptr);
    std::optional<IdentificateurMotUniversel> const versCat =
        IdentificateurMotUniversel::DecodeFragment(cat->DonneFragmentEncoday(false));
    ASSERT_TRUE(versCat.has_value());
    InterfaceRovavo_MotResultat *anglais =
        Enregistre({eLangue::Anglais, u"snorflet", 1, u"A snorf.", {{1, u"snorflet"}, {2, u"snorflets"}}, {}});
    ASSERT_NE(anglais, nullptr);
    // A personal word has no encoded fragment: it is named by its identity,
    // which the look-up of the words it translates matches, and which names
    // no word to link to. The same translation twice is one link.
    IdentificateurMotUniversel const versSnorflet(eLangue::Anglais, ident, static_cast<unsigned int>(anglais->NoMot()),
                                                  1, UniChaine(), UniChaine(u"snorflet"), UniChaine(), UniChaine(),
                                                  UniChaine(), 0, 0, nbk::ListeC<unsigned char>());
    InterfaceRovavo_MotResultat *francais =
        Enregistre({eLangue::Francais, u"glorbet", 1, u"Un glorbe.", {{1, u"glorbet"}, {2, u"glorbets"}},
                    {*versCat, versSnorflet, *versCat}});
    ASSERT_NE(francais, nullptr);
    InterfaceRovavo_MotResultat *seul = Enregistre({eLangue::Francais, u"glorbute", 1, u"Seul.", {}, {}});
    ASSERT_NE(seul, nullptr);

    auto liens = [](XMLGenerateurDefinitionsImpl const &a) {
        std::vector<std::string> textes;
        for (auto const &h : a.PreteAutresHomographes())
            textes.push_back(to_string(h.Graphie()));
        return textes;
    };
    // The French word's own translations, found again from their fragments.
    std::unique_ptr<XMLGenerateurDefinitionsImpl> const versAnglais = Article(francais);
    ASSERT_NE(versAnglais, nullptr);
    EXPECT_TRUE(versAnglais->ATraductions());
    ASSERT_EQ(liens(*versAnglais), std::vector<std::string>{"cat"});
    EXPECT_EQ(versAnglais->PreteAutresHomographes().front().IdentDico(), cat->IdentDico());
    EXPECT_EQ(versAnglais->PreteAutresHomographes().front().NoMot(), cat->NoMot());
    UniChaine const xml = versAnglais->DonneXMLComplet(Generique::tcDefinitionsDico, {});
    EXPECT_TRUE(fixture::DocumentRendu(xml).EstBienForme()) << to_string(xml);
    EXPECT_TRUE(Contient(xml, u"<afficher_trad_def")) << to_string(xml);
    // The English word is the French word's translation: it links back.
    std::unique_ptr<XMLGenerateurDefinitionsImpl> const versFrancais = Article(anglais);
    ASSERT_NE(versFrancais, nullptr);
    EXPECT_TRUE(versFrancais->ATraductions());
    EXPECT_EQ(liens(*versFrancais), std::vector<std::string>{"glorbet"});
    // A word without translation offers none.
    std::unique_ptr<XMLGenerateurDefinitionsImpl> const sansTraduction = Article(seul);
    ASSERT_NE(sansTraduction, nullptr);
    EXPECT_FALSE(sansTraduction->ATraductions());
    EXPECT_TRUE(sansTraduction->PreteAutresHomographes().empty());
    EXPECT_FALSE(Contient(sansTraduction->DonneXMLComplet(Generique::tcDefinitionsDico, {}), u"<afficher_trad_def"));
}

TEST_F(DicoPersoArticleFixture, AReadOnlyDictionarysWordSaysSo)
{
    InterfaceRovavo_MotResultat *mot = Enregistre({eLangue::Francais, u"glorbin", 1, u"Un glorbin.", {}, {}});
    ASSERT_NE(mot, nullptr);
    auto *dico = dynamic_cast<rdico::RechercheDicoPerso *>(Dico());
    ASSERT_NE(dico, nullptr);
    for (bool const lectureSeule : {false, true}) {
        dico->MetsLectureSeule(lectureSeule);
        std::unique_ptr<XMLGenerateurDefinitionsImpl> const article = Article(mot);
        ASSERT_NE(article, nullptr);
        EXPECT_EQ(article->dicoPersoLectureSeule, lectureSeule);
        UniChaine const xml = article->DonneXMLComplet(Generique::tcDefinitionsDico, {});
        EXPECT_TRUE(Contient(xml, lectureSeule ? u"lecture_seulement=\"oui\"" : u"lecture_seulement=\"non\""))
            << to_string(xml);
    }
    dico->MetsLectureSeule(false);
}

TEST_F(DicoPersoArticleFixture, AWordWithAnagramsOffersTheirSearchAndOneWithoutDoesNot)
{
    // "raime" is made of the letters of "aimer", "maire"...; "glorbifique" of
    // no other word's.
    InterfaceRovavo_MotResultat *avec = Enregistre({eLangue::Francais, u"raime", 1, u"Un mot.", {}, {}});
    InterfaceRovavo_MotResultat *sans = Enregistre({eLangue::Francais, u"glorbifique", 2, u"Un autre.", {}, {}});
    ASSERT_NE(avec, nullptr);
    ASSERT_NE(sans, nullptr);

    std::unique_ptr<XMLGenerateurDefinitionsImpl> const article = Article(avec);
    ASSERT_NE(article, nullptr);
    ASSERT_EQ(article->recherchesRapides.size(), 1u);
    XMLGenerateurDefinitionsImpl::EntreeRechercheRapide const &recherche = article->recherchesRapides.front();
    EXPECT_EQ(recherche.type, XMLGenerateurDefinitionsImpl::rrAnagrammes);
    EXPECT_EQ(to_string(recherche.nom), "Anagrammes de");
    EXPECT_EQ(to_string(recherche.mot), "raime");
    EXPECT_TRUE(Contient(recherche.lien, u"raime")) << to_string(recherche.lien);
    UniChaine const xml = article->DonneXMLComplet(Generique::tcDefinitionsDico, {});
    ASSERT_TRUE(fixture::DocumentRendu(xml).EstBienForme()) << to_string(xml);
    fixture::DocumentRendu const page(fixture::RendsHTML(Generique::tcDefinitionsDico, xml));
    ASSERT_TRUE(page.EstBienForme());
    std::vector<std::string> const liens = page.Valeurs("//h:a[@class='recherche_rapide']/@href");
    ASSERT_EQ(liens.size(), 1u) << to_string(xml);
    EXPECT_EQ(liens[0].rfind("qorvdico:?action=rechercheAvancee&requete=", 0), 0u) << liens[0];
    // The query is percent-encoded whole: the link has one parameter of its own.
    EXPECT_EQ(liens[0].find('&', 10), liens[0].find("&requete="));
    EXPECT_EQ(page.Valeurs("//h:a[@class='recherche_rapide']/h:span[@class='chaine_recherche']"),
              std::vector<std::string>{"raime"});
    EXPECT_EQ(page.Valeurs("//h:section[contains(@class, 'complement')]/h:h2"), std::vector<std::string>{"Complément"});

    std::unique_ptr<XMLGenerateurDefinitionsImpl> const sansAnagramme = Article(sans);
    ASSERT_NE(sansAnagramme, nullptr);
    EXPECT_TRUE(sansAnagramme->recherchesRapides.empty());
    EXPECT_FALSE(Contient(sansAnagramme->DonneXMLComplet(Generique::tcDefinitionsDico, {}), u"<recherche_rapide"));
}

TEST_F(DicoPersoArticleBoutEnBout, AWordWithHostileMarkupGetsASafeArticleAndItsSummaries)
{
    CtrlDicoPerso &ctrl = Ctrl();
    Moteur::contexte->DonnePrefs().MetsPermetAjoutDicoPers(true);
    UniChemin const chemin(dossier.filePath("article.atq"));
    nbk::ChaineN ident;
    UniChaine message;
    ASSERT_TRUE(ctrl.AjouteNouveauDicoPerso(chemin, UniChaine(u"Article"), &ident, &message, true,
                                            CtrlDicoPerso::CreationAvecArchive))
        << to_string(message);

    nbk::ListeC<rdico::MotPourAjoutDuCorrecteur> propositions;
    propositions.Ajoute(rdico::MotPourAjoutDuCorrecteur(UniChaine(u"glorbifier"), eLangue::Francais, nullptr));
    nbk::ListeC<CtrlDicoPerso::MotModifiableDicoPerso> nouveaux = ctrl.NouveauxMots(propositions, ident);
    ASSERT_EQ(nouveaux.Taille(), 1u);
    CtrlDicoPerso::MotModifiableDicoPerso &mot = nouveaux[0];
    mot.MetsCateg(8);
    mot.MetsDefinition(eLangue::Francais,
                       UniChaine(u"Rendre <b>glorbe</b>, voir <a href=\"https://ex.org/glorbe\" onclick=\"vol()\">ici"
                                 u"</a><script>alert(1)</script> \u25CA <i>Fig.</i> embellir "
                                 u"<a href=\"javascript:alert(2)\">là</a><img src=x onerror=\"alert(3)\"> &amp; "
                                 u"orner</b>"));
    UniChaine raison;
    ASSERT_TRUE(ctrl.EnregistreMotModifiable(mot, &raison)) << to_string(raison);
    std::unique_ptr<InterfaceRovavo_MotResultat> const resultat = ctrl.DonneMotResultatPourMot(mot);
    ASSERT_NE(resultat, nullptr);
    rdico::InterfaceRechercheDico *dico =
        Moteur::contexte->DonneGestionnaireRechercheDico().ProxyRechercheDicoIdentAvecNonActif(ident);
    ASSERT_NE(dico, nullptr);

    // The article, through the staged sheet.
    std::unique_ptr<XMLGenerateurOuvrageImpl> const article(dico->DonneGenerateur(
        ctrl.PreteInterfaceRovavo(), nullptr, resultat.get(), rdico::kGenerateurDefinitions));
    ASSERT_NE(article, nullptr);
    EXPECT_EQ(dico->DonneGenerateur(ctrl.PreteInterfaceRovavo(), nullptr, resultat.get(),
                                    static_cast<rdico::eTypeGenerateur>(1)),
              nullptr);
    UniChaine const xml = article->DonneXMLComplet(Generique::tcDefinitionsDico, {});
    ASSERT_TRUE(fixture::DocumentRendu(xml).EstBienForme()) << to_string(xml);
    UniChaine const html = fixture::RendsHTML(Generique::tcDefinitionsDico, xml);
    fixture::DocumentRendu const page(html);
    ASSERT_TRUE(page.EstBienForme()) << to_string(html);
    // The word is the headword.
    EXPECT_GE(page.Compte("//h:*[normalize-space(text()) = 'glorbifier']"), 1u) << to_string(html);
    std::vector<std::string> const sens = page.Valeurs("//h:span[@class='texte_sens']");
    ASSERT_EQ(sens.size(), 2u) << to_string(html);
    // Markup outside the kept set is shown as text, inert.
    EXPECT_EQ(sens[0], "Rendre glorbe, voir ici<script>alert(1)</script>");
    EXPECT_EQ(sens[1], "Fig. embellir là<img src=x onerror=\"alert(3)\"> & orner");
    // The stray closing bold of the second sense is an empty pair.
    EXPECT_EQ(page.Valeurs("//h:span[@class='texte_sens']/h:b"), (std::vector<std::string>{"glorbe", ""}));
    EXPECT_EQ(page.Valeurs("//h:span[@class='texte_sens']/h:i"), std::vector<std::string>{"Fig."});
    // The sheet shows the kept links as marked text, with no address of the data.
    EXPECT_EQ(page.Valeurs("//h:span[@class='texte_sens']/h:span[@class='a']"),
              (std::vector<std::string>{"ici", "là"}));
    EXPECT_EQ(page.Compte("//h:span[@class='texte_sens']//@href"), 0u);
    EXPECT_EQ(page.Compte(fixture::kScriptsEtrangers), 0u);
    EXPECT_EQ(page.Compte("//h:img"), 0u);
    EXPECT_EQ(page.Compte("//@*[starts-with(local-name(), 'on')]"), 0u);
    EXPECT_EQ(page.Compte("//@*[contains(., 'javascript:')]"), 0u);

    // The summaries, as the store answers them.
    nbk::ListeT<ResumesDicos::Resume> resumes;
    ASSERT_TRUE(dico->DonneResumes(eLangue::Francais, ctrl.PreteInterfaceRovavo(),
                                   static_cast<unsigned int>(resultat->NoMot()), &resumes, false));
    ASSERT_EQ(resumes.Taille(), 2u);
    EXPECT_EQ(resumes[0].type, rdico::kResumeDefinitionsDicoPerso);
    EXPECT_EQ(resumes[0].cardinalitay, 2);
    std::string const definitions = nbk::to_string(resumes[0].texte);
    EXPECT_EQ(definitions, "Rendre <b>glorbe</b>, voir <a href=\"https://ex.org/glorbe\">ici</a>&#60;script&#62;"
                           "alert(1)&#60;/script&#62; \u2022 <i>Fig.</i> embellir <a>là</a>&#60;img src=x "
                           "onerror=\"alert(3)\"&#62; &amp; orner<b></b>");
    EXPECT_EQ(resumes[1].type, rdico::kResumeConjugaisonDicoPerso);
    EXPECT_FALSE(resumes[1].texte.EstVide());
    EXPECT_EQ(dico->DonneResume(eLangue::Francais, ctrl.PreteInterfaceRovavo(),
                                static_cast<unsigned int>(resultat->NoMot()), rdico::kResumeConjugaisonDicoPerso,
                                false, 0),
              resumes[1].texte);

    ctrl.SupprimeDico(ident, true);
}

} // namespace
} // namespace boutenbout
