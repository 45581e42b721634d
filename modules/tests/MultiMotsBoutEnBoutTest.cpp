// The multi-word search of the real modules: queries of several words through
// the lexical interface, converted by the engine's conversion over the staged
// index of definitions and locutions, articles and thesauri, on the page the
// engine's installed page maker makes; the page rendered by our staged sheet and
// its script run in QJSEngine on the engine's answers.

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "libparlance/articles/PagesMultiMots.h"
#include "libparlance/articles/XMLConvertisseurMultiMots.h"
#include "libparlance/constants/ClesAffichageArticles.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/tests/fixture/PageMultiMotsAffichee.h"
#include "libparlance/tests/fixture/RenduArticle.h"
#include "modules/tests/InterfaceBoutEnBout.h"

namespace boutenbout {
namespace {

using G = XMLGenerateurMultiMotsImpl;

std::string U8(UniChaine const &u)
{
    return u.DonneUTF8().get();
}

bool Contient(UniChaine const &texte, char const *mot)
{
    return U8(texte).find(mot) != std::string::npos;
}

class MultiMotsBoutEnBout : public BoutEnBoutAvecInterface {
protected:
    // The page of the query, as the engine makes it: null unless it is the
    // page the engine's installed maker makes.
    std::unique_ptr<G> Recherche(std::u16string const &requete, eLangue langue)
    {
        InterfaceRovavoImpl::OptionsAffichage recherche;
        recherche.InsereOuRemplace(kOptionMultiMotsPasDeCacheIntegree, UniChaine(u"1"));
        std::unique_ptr<XMLGenerateurMultiMots> page(interface->DonneGenerateurMultiMots(
            UniChaine(requete), {}, recherche, 1u << static_cast<unsigned>(langue), {}, nullptr));
        if (!page || typeid(*page) != typeid(G))
            return nullptr;
        return std::unique_ptr<G>(static_cast<G *>(page.release()));
    }

    static std::vector<G::ResultatMultiMots const *> Resultats(G &page, char const *texte)
    {
        std::vector<G::ResultatMultiMots const *> r;
        for (auto const &res : page.PreteResultats())
            if (U8(res.PreteMonElement().PreteChaine()) == texte)
                r.push_back(&res);
        return r;
    }
};

TEST_F(MultiMotsBoutEnBout, FinancialInstitutionFindsTheSensesOfBankHoldingBothWords)
{
    auto page = Recherche(u"financial institution", eLangue::Anglais);
    ASSERT_NE(page, nullptr);
    auto const banques = Resultats(*page, "bank");
    ASSERT_FALSE(banques.empty());
    bool sens = false;
    for (auto const *r : banques)
        for (auto const &liste : r->PreteListesResultats())
            for (auto const &e : liste.PreteElements()) {
                if (liste.DonneType() != G::ktlmDefinition)
                    continue;
                EXPECT_TRUE(Contient(e.PreteChaine(), "financial") && Contient(e.PreteChaine(), "institution"))
                    << U8(e.PreteChaine());
                EXPECT_TRUE(Contient(e.PreteChaineAvecSurlignements(), "<surlignay>financial</surlignay>"));
                EXPECT_TRUE(Contient(e.PreteChaineAvecSurlignements(), "<surlignay>institution</surlignay>"));
                sens = true;
            }
    EXPECT_TRUE(sens);
    EXPECT_FALSE(page->EstInterrompue());
    // Sorted by relevance, the most relevant first.
    EXPECT_EQ(U8(page->PreteOptionsAffichage().ValeurPour(UniChaine(u"kOptionAffichageRATriAppliquay"))),
              "par pertinence");
}

TEST_F(MultiMotsBoutEnBout, TakeOffFindsThePhrasalEntry)
{
    auto page = Recherche(u"take off", eLangue::Anglais);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(Resultats(*page, "take off").empty());
    EXPECT_TRUE(page->AResultatExact());
}

TEST_F(MultiMotsBoutEnBout, TwoFrenchWordsOfOneThesaurusGroupFindThatGroup)
{
    auto page = Recherche(u"cabane hutte", eLangue::Francais);
    ASSERT_NE(page, nullptr);
    // Several headwords hold a group with both words; "maison" is one of them.
    bool groupe = false;
    bool maison = false;
    for (auto const &r : page->PreteResultats()) {
        G::ElementMultiMots const &e = r.PreteMonElement();
        if (e.DonneType() != G::ktemSynonyme)
            continue;
        if (!Contient(e.PreteChaine(), "cabane") || !Contient(e.PreteChaine(), "hutte"))
            continue;
        groupe = true;
        ASSERT_FALSE(r.PreteListesResultats().empty());
        EXPECT_EQ(r.PreteListesResultats().front().DonneType(), G::ktlmSynonyme);
        for (auto const &m : r.PreteListesResultats().front().PreteElements())
            maison = maison || U8(m.PreteChaine()) == "maison";
    }
    EXPECT_TRUE(groupe);
    std::string vus;
    for (auto const &r : page->PreteResultats()) {
        vus += U8(r.PreteMonElement().PreteChaine()) + " <-";
        for (auto const &l : r.PreteListesResultats())
            for (auto const &m : l.PreteElements())
                vus += " " + U8(m.PreteChaine());
        vus += "\n";
    }
    EXPECT_TRUE(maison) << vus;
}

TEST_F(MultiMotsBoutEnBout, FichierConfigurationFindsTheCooccurrenceWithItsCitation)
{
    auto page = Recherche(u"fichier configuration", eLangue::Francais);
    ASSERT_NE(page, nullptr);
    bool trouvee = false;
    for (auto const &r : page->PreteResultats()) {
        G::ElementMultiMots const &e = r.PreteMonElement();
        if (e.DonneType() != G::ktemCombi)
            continue;
        UniChaine const &tri = e.PreteChainePourTri().EstVide() ? e.PreteChaine() : e.PreteChainePourTri();
        if (U8(tri) != "fichier de configuration")
            continue;
        trouvee = true;
        ASSERT_FALSE(r.PreteListesResultats().empty());
        G::ElementMultiMots const &citation = *r.PreteListesResultats().front().PreteElements().begin();
        EXPECT_FALSE(citation.PreteChaine().EstVide());
        EXPECT_FALSE(citation.PreteAuteur().EstVide() && citation.PreteOeuvre().EstVide());
        EXPECT_TRUE(Contient(citation.PreteChaineAvecSurlignements(), "<surlignay>")) << U8(citation.PreteChaine());
    }
    EXPECT_TRUE(trouvee);
}

TEST_F(MultiMotsBoutEnBout, BadQueriesGiveAnEmptyOrAValidPage)
{
    std::u16string cinquante;
    for (int i = 0; i < 50; ++i)
        cinquante += i % 2 ? u"bank " : u"river ";
    struct Cas {
        char const *nom;
        std::u16string requete;
        eLangue langue;
        bool vide;
    };
    Cas const cas[] = {
        {"one word", u"bank", eLangue::Anglais, true},
        {"fifty words", cinquante, eLangue::Anglais, false},
        {"unknown words", u"zorglub blurfen", eLangue::Anglais, false},
        {"markup", u"<b>financial</b> <i>institution</i>", eLangue::Anglais, false},
        {"braces", u"{1} banque {0} rivière }{", eLangue::Francais, false},
        {"empty", u"", eLangue::Francais, true},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        std::unique_ptr<G> page;
        EXPECT_NO_THROW(page = Recherche(c.requete, c.langue));
        if (!page)
            continue;
        if (c.vide) {
            EXPECT_TRUE(page->EstSlmtMotInconnu());
        }
        for (auto const &r : page->PreteResultats())
            EXPECT_FALSE(r.PreteMonElement().PreteChaine().EstVide());
    }
}

// ---- The page the user sees ----

// The rows of a rendered page or fragment: the text of each result's own entry,
// in the order shown.
constexpr char const *kEntrees =
    "//h:div[@class='resultat_multimots']/h:div[@class='expression']/h:span[1]/*[@class='mot_multimot' or "
    "@class='chaine']";

std::vector<std::string> Lignes(std::string const &xhtml)
{
    return fixture::DocumentRendu(xhtml).Valeurs(kEntrees);
}

// A stored text as the page shows it: its markup gone, its entities read.
std::string TexteAffiche(UniChaine const &xml)
{
    return fixture::DocumentRendu("<t>" + U8(xml) + "</t>").Valeur("/t");
}

// The rows the page holds once filtered, in its order.
std::vector<std::string> LignesDuModele(G &page)
{
    std::vector<std::string> lignes;
    for (auto const &r : page.PreteResultatsFiltres())
        lignes.push_back(TexteAffiche(r.PreteMonElement().PreteChaine()));
    return lignes;
}

std::string Quote(std::string const &texte)
{
    return "'" + texte + "'";
}

// One query and what its page must show: a result whose entry text passes
// `entree` (an XPath predicate on the entry's text) with a list of kind `liste`
// holding an item that passes `element`. A page whose results are all of one
// kind and found in the same place offers no filter (`filtre` false).
struct CasPage {
    char const *nom;
    std::u16string requete;
    eLangue langue;
    char const *entree;
    G::eTypeListeMultiMots liste;
    char const *element;
    bool filtre;
};

// For a failure's message: each row's entry, the kinds of its lists and the
// start of their text.
std::string Apercu(fixture::DocumentRendu const &doc)
{
    std::string apercu;
    std::size_t const n = std::min<std::size_t>(doc.Compte("//h:div[@class='resultat_multimots']"), 40);
    for (std::size_t i = 1; i <= n; ++i) {
        std::string const ligne = "(//h:div[@class='resultat_multimots'])[" + std::to_string(i) + "]";
        apercu += doc.Valeur((ligne + "/h:div[@class='expression']").c_str()) + " <-";
        for (std::string const &type : doc.Valeurs((ligne + "/h:div/@data-type").c_str()))
            apercu += " [" + type + "]";
        apercu += " " + doc.Valeur((ligne + "/h:div[@data-type]").c_str()).substr(0, 160) + "\n";
    }
    return apercu;
}

// The rank of the first row whose entry text passes the predicate; the number
// of rows when none does.
std::size_t RangDe(fixture::DocumentRendu const &doc, char const *entree)
{
    std::size_t const n = doc.Compte(kEntrees);
    for (std::size_t rang = 0; rang < n; ++rang)
        if (doc.Compte(("(" + std::string(kEntrees) + ")[" + std::to_string(rang + 1) + "][" + entree + "]").c_str()))
            return rang;
    return n;
}

std::string Trouve(CasPage const &c)
{
    return std::string("//h:div[@class='resultat_multimots'][h:div[@class='expression']/h:span[1]/*[@class="
                       "'mot_multimot' or @class='chaine'][") +
           c.entree + "]]/h:div[@data-type=" + Quote(U8(G::CstPourTypeListe(c.liste))) + "]//h:li[" + c.element + "]";
}

TEST_F(MultiMotsBoutEnBout, EachPageRendersWithItsResultAndRefreshesOnAFilterAndASort)
{
    CasPage const cas[] = {
        {"the senses of bank", u"financial institution", eLangue::Anglais, ".='bank'", G::ktlmDefinition,
         ".//h:mark[.='financial'] and .//h:mark[.='institution']", true},
        {"the phrasal entry", u"take off", eLangue::Anglais, ".='take off'", G::ktlmDefinition,
         "string-length(normalize-space(.)) > 0", true},
        {"the thesaurus group", u"cabane hutte", eLangue::Francais,
         "contains(concat(', ', ., ', '), ', cabane, ') and contains(concat(', ', ., ', '), ', hutte, ')",
         G::ktlmSynonyme, ".//*[.='maison']", false},
        // Groups beside a co-occurrence, so that the kinds can be filtered.
        {"a thesaurus group beside a co-occurrence", u"carte graphique", eLangue::Francais,
         "contains(concat(', ', ., ', '), ', carte, ') and contains(concat(', ', ., ', '), ', graphique, ')",
         G::ktlmSynonyme, "string-length(normalize-space(.)) > 0", true},
        // A co-occurrence's list holds its citations, with their source.
        {"the co-occurrence", u"fichier configuration", eLangue::Francais,
         "normalize-space(.)='fichier de configuration'", G::ktlmDefinition,
         ".//h:mark[.='fichier'] and .//h:mark[.='configuration'] and .//h:span[@class='source_citation']", false},
    };
    for (CasPage const &c : cas) {
        SCOPED_TRACE(c.nom);
        std::unique_ptr<G> page = Recherche(c.requete, c.langue);
        ASSERT_NE(page, nullptr) << "not the page of the engine's page maker";
        fixture::PageMultiMotsAffichee affichee(*page);
        std::string const &html = affichee.Html();
        fixture::DocumentRendu const doc(html);
        ASSERT_TRUE(doc.EstBienForme()) << html.substr(0, 3000);
        ASSERT_TRUE(affichee.EstOuverte()) << affichee.Erreur();
        EXPECT_EQ(doc.Compte(fixture::kScriptsEtrangers), 0u);
        std::string const trouve = Trouve(c);
        EXPECT_GE(doc.Compte(trouve.c_str()), 1u) << trouve << "\n" << Apercu(doc);
        // The page shows the results the search kept, in its order.
        std::vector<std::string> const lignes = Lignes(html);
        ASSERT_EQ(lignes, LignesDuModele(*page));
        ASSERT_GT(lignes.size(), 1u);

        std::vector<std::string> apresFiltre = lignes;
        if (!c.filtre) {
            // Nothing to tell the results apart by: no filter is offered.
            EXPECT_EQ(doc.Compte("//h:a[contains(@class, 'filtre_critere')]"), 0u);
            std::set<std::string> genres;
            std::set<bool> places;
            for (auto const &r : page->PreteResultats()) {
                genres.insert(U8(r.PreteMonElement().PreteCategEtiquettePourTri(*Moteur::contexte)));
                places.insert(r.EstDansContenu());
            }
            EXPECT_EQ(genres.size(), 1u);
            EXPECT_EQ(places.size(), 1u);
        } else {
            // A filter on the kind of the result found: the rows are those of that
            // kind, as many as the choice said.
            std::size_t const rang = RangDe(doc, c.entree);
            ASSERT_LT(rang, lignes.size());
            auto const resultat = std::next(page->PreteResultatsFiltres().begin(), static_cast<std::ptrdiff_t>(rang));
            std::string const genre = U8(resultat->PreteMonElement().PreteCategEtiquettePourTri(*Moteur::contexte));
            std::string const choix = "//h:a[contains(@class, 'filtre_critere')][@data-type='TypeDeResultats']"
                                      "[@data-ident=" + Quote(genre) + "]";
            ASSERT_EQ(doc.Compte(choix.c_str()), 1u) << choix << "\n" << Apercu(doc);
            std::string const compte = doc.Valeur((choix + "/h:span[@class='compte']").c_str());
            ASSERT_TRUE(affichee.Action(choix.c_str())) << affichee.Reponse().substr(0, 500);
            std::string const filtrees = affichee.Zone("zone_resultats");
            ASSERT_TRUE(fixture::DocumentRendu(filtrees).EstBienForme()) << filtrees.substr(0, 2000);
            apresFiltre = Lignes(filtrees);
            EXPECT_EQ(apresFiltre, LignesDuModele(*page));
            EXPECT_LT(apresFiltre.size(), lignes.size());
            EXPECT_EQ(compte, "(" + std::to_string(apresFiltre.size()) + ")");
            for (auto const &r : page->PreteResultatsFiltres())
                EXPECT_EQ(U8(r.PreteMonElement().PreteCategEtiquettePourTri(*Moteur::contexte)), genre);
            EXPECT_GE(fixture::DocumentRendu(filtrees).Compte(trouve.c_str()), 1u);
            EXPECT_EQ(fixture::DocumentRendu(affichee.Zone("zone_filtres"))
                          .Valeur("//h:a[@class='filtre_critere courant'][@data-type='TypeDeResultats']/@data-ident"),
                      genre);
        }

        // The alphabetical sort: the same rows in the collator's order.
        ASSERT_TRUE(affichee.Action("//h:a[contains(@class, 'tri')][@data-valeur='alphabétique']"))
            << affichee.Reponse().substr(0, 500);
        std::vector<std::string> const triees = Lignes(affichee.Zone("zone_resultats"));
        EXPECT_EQ(triees, LignesDuModele(*page));
        EXPECT_EQ(std::multiset<std::string>(triees.begin(), triees.end()),
                  std::multiset<std::string>(apresFiltre.begin(), apresFiltre.end()));
        UniChaine const *avant = nullptr;
        for (auto const &r : page->PreteResultatsFiltres()) {
            G::ElementMultiMots const &e = r.PreteMonElement();
            UniChaine const &texte = e.PreteChainePourTri().EstVide() ? e.PreteChaine() : e.PreteChainePourTri();
            if (avant) {
                EXPECT_LE(avant->CompareLocale(texte), 0) << U8(*avant) << " before " << U8(texte);
            }
            avant = &texte;
        }
        EXPECT_EQ(fixture::DocumentRendu(affichee.Zone("zone_tris")).Valeur("//h:ul/@data-courant"), "alphabétique");
        EXPECT_GE(fixture::DocumentRendu(affichee.Zone("zone_resultats")).Compte(trouve.c_str()), 1u);
    }
}

// A query that is itself a locution or a co-occurrence with translations: the
// page holds its translations as a result of their own, offers the
// translations box checked, and the box cleared through the page script takes
// exactly the translation rows away.
TEST_F(MultiMotsBoutEnBout, TranslationsOfALocutionAndOfACooccurrenceShowAndGoWithTheirBox)
{
    struct Cas {
        char const *nom;
        std::u16string requete;
        eLangue langue;
        G::eSousTypeElementMultiMots sousType;
        char const *traduction; // one of the translations, or null for any
    };
    Cas const cas[] = {
        {"the phrasal entry's", u"take off", eLangue::Anglais, G::kstemTraductionLoc, nullptr},
        {"the co-occurrence's", u"contrat social", eLangue::Francais, G::kstemTraductionCombi, "social contract"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        std::unique_ptr<G> page = Recherche(c.requete, c.langue);
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->ATraductions());
        std::vector<std::string> traductions;
        std::size_t lignesTraduction = 0;
        for (auto const &r : page->PreteResultats()) {
            G::ElementMultiMots const &e = r.PreteMonElement();
            if (e.DonneType() != G::ktemTraduction)
                continue;
            ++lignesTraduction;
            EXPECT_EQ(e.DonneSousType(), c.sousType);
            EXPECT_EQ(TexteAffiche(e.PreteChaine()), U8(UniChaine(c.requete)));
            for (auto const &liste : r.PreteListesResultats()) {
                EXPECT_EQ(liste.DonneType(), G::ktlmTraduction);
                for (auto const &t : liste.PreteElements()) {
                    EXPECT_NE(t.DonneLangue(), c.langue);
                    traductions.push_back(TexteAffiche(t.PreteChaine()));
                }
            }
        }
        ASSERT_EQ(lignesTraduction, 1u);
        ASSERT_FALSE(traductions.empty());
        if (c.traduction) {
            EXPECT_NE(std::find(traductions.begin(), traductions.end(), c.traduction), traductions.end())
                << ::testing::PrintToString(traductions);
        }

        fixture::PageMultiMotsAffichee affichee(*page);
        ASSERT_TRUE(affichee.EstOuverte()) << affichee.Erreur();
        fixture::DocumentRendu const doc(affichee.Html());
        std::string const ligne = "//h:div[@class='resultat_multimots'][h:div[@class='expression']/h:span[@data-type=" +
                                  Quote(U8(G::CstPourTypeElement(G::ktemTraduction))) + "]]";
        ASSERT_EQ(doc.Compte(ligne.c_str()), 1u) << Apercu(doc);
        // Each translation is on the page, in the translation row's list.
        std::vector<std::string> const montrees = doc.Valeurs(
            (ligne + "/h:div[@data-type=" + Quote(U8(G::CstPourTypeListe(G::ktlmTraduction))) + "]//h:li//*[@class="
                     "'mot_multimot' or @class='chaine']")
                .c_str());
        EXPECT_EQ(std::multiset<std::string>(montrees.begin(), montrees.end()),
                  std::multiset<std::string>(traductions.begin(), traductions.end()));
        char const *const boite = "//h:input[@class='case_option'][@data-cle='AfficherTrad']";
        ASSERT_EQ(doc.Valeur((std::string(boite) + "/@checked").c_str()), "checked");

        std::vector<std::string> const avant = Lignes(affichee.Html());
        ASSERT_TRUE(affichee.Action(boite)) << affichee.Reponse().substr(0, 500);
        fixture::DocumentRendu const apres(affichee.Zone("zone_resultats"));
        EXPECT_EQ(apres.Compte(("//h:div[@class='resultat_multimots'][h:div[@class='expression']/h:span[@data-type=" +
                                Quote(U8(G::CstPourTypeElement(G::ktemTraduction))) + "]]")
                                   .c_str()),
                  0u);
        EXPECT_EQ(apres.Compte(kEntrees), avant.size() - 1);
        EXPECT_EQ(Lignes(affichee.Zone("zone_resultats")), LignesDuModele(*page));
    }
}

} // namespace
} // namespace boutenbout
