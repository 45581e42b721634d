// The language guides and usage marks of the real modules, as a page reaches
// them: every article of each module's guide tree, read from its staged
// archive, converted, rendered by our guides sheet; and a usage mark's
// description through the related-content services the engine installs.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/personal/ArborescenceGuide.h"
#include "libparlance/definitions/ContenuConnexe.h"
#include "libparlance/results/PagesGuide.h"
#include "libparlance/tests/fixture/RenduArticle.h"
#include "MoteurBoutEnBout.h"

namespace {

using boutenbout::Moteur;
using G = XMLGenerateurGenerique;

// Both tests stop at once unless the shared engine context has loaded, and each holds the staged
// display folder for its whole length. The first flattens a language's guide tree into a list,
// sends each node that has a file name through one converter, and compares the parsed HTML with
// the node it came from. The second builds a link's parameters by hand and reads the description
// paragraph out of the HTML that the engine returns for them.
std::string U8Module(UniChaine const &t)
{
    return fixture::EnUTF8Rendu(t);
}

// Every node of the tree below the node, depth first.
void Noeuds(NoeudGuide const &noeud, ContextePerso const &contexte, std::vector<NoeudGuide const *> &liste)
{
    // The starting node goes in before its children, so the root is listed too. The list only
    // borrows the nodes, which stay with the tree.
    liste.push_back(&noeud);
    for (int i = 0; i < noeud.NbEnfants(); ++i)
        if (NoeudGuide const *enfant = noeud.EnfantALIndex(contexte, i))
            Noeuds(*enfant, contexte, liste);
}

TEST(GuidesModules, EveryArticleOfBothLanguagesRenders)
{
    ASSERT_EQ(Moteur::code, libparlance::kChargementReussi);
    ContextePerso &contexte = *Moteur::contexte;
    // The object must have a name: an unnamed temporary would be destroyed at the end of this
    // statement, before the first article is rendered.
    fixture::DossierAffichageTemporaire const affichage(fixture::DossierAffichageStage());
    for (eLangue const langue : {eLangue::Francais, eLangue::Anglais}) {
        SCOPED_TRACE(static_cast<int>(langue));
        ArborescenceGuide *arbre = ArborescenceGuide::DonneArborescence(langue);
        ASSERT_NE(arbre, nullptr);
        RechercheGuidesPropositions *recherche = RechercheGuidesPropositions::DonneRechercheGuidesPropositions(langue);
        ASSERT_NE(recherche, nullptr);
        EXPECT_TRUE(recherche->PossedeDonnees());
        std::vector<NoeudGuide const *> noeuds;
        Noeuds(arbre->DonneRacine(), contexte, noeuds);
        XMLConvertisseurGuide convertisseur(contexte, langue, recherche);
        int rendus = 0;
        for (NoeudGuide const *noeud : noeuds) {
            // A node without a file name has no article to convert. It is left out of the count,
            // though its children are still in the list.
            if (noeud->NomFichier().EstVide())
                continue;
            SCOPED_TRACE(U8Module(noeud->NomFichier()));
            // Conv works on this local number, while the checks below ask the node again.
            int no = noeud->NoArticle();
            std::unique_ptr<XMLGenerateurGuide> page = convertisseur.Conv(no, UniChaine(), nullptr);
            ASSERT_NE(page, nullptr);
            UniChaine const xml = page->DonneXML();
            ASSERT_FALSE(xml.EstVide());
            fixture::DocumentRendu const html(G::ConvertirXMLAdaptatifVersHTML(G::tcArticleGuide, xml));
            ASSERT_TRUE(html.EstBienForme());
            EXPECT_EQ(html.Valeur("//h:article/h:h1"), U8Module(noeud->Titre()));
            // An article without related articles must show no such link at all, since the two
            // counts have to be equal.
            EXPECT_EQ(html.Compte("//h:nav[@class='voir_aussi']//h:a"),
                      arbre->DonneVoirAussi(contexte, noeud->NoArticle()).size());
            ++rendus;
        }
        // Without this floor, a tree whose nodes were all skipped would pass with nothing
        // rendered.
        EXPECT_GT(rendus, 10);
    }
}

TEST(GuidesModules, MarkDescriptionThroughTheInstalledServices)
{
    ASSERT_EQ(Moteur::code, libparlance::kChargementReussi);
    ContextePerso &contexte = *Moteur::contexte;
    fixture::DossierAffichageTemporaire const affichage(fixture::DossierAffichageStage());
    struct Cas {
        char const *langue;
        char const *description;
        char const *titre;
    } const kCas[] = {
        {"fr", "Mot ou emploi de la langue parlée, dans un cadre détendu. ", ""},
        {"en", "Used in relaxed, everyday speech rather than formal writing. ", ""},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.langue);
        // For "fr" the second value becomes
        // "typeContenu=descriptionMarque&langueMarque=fr&noMarque=1". The std::string at the head
        // of each value is what makes + join the literals.
        ParametresLien const lien{
            {"parametresGenerateur", std::string("langue=") + c.langue + "&typeGen=genOuvrage&leFragment="},
            {"parametresContenu", std::string("typeContenu=descriptionMarque&langueMarque=") + c.langue + "&noMarque=1"}};
        UniChaine const html = libparlance::DonneHTMLPourAffichage(contexte, lien, false,
                                                                   OptionsXSL::kPresentationDefautPhylactere, false);
        fixture::DocumentRendu const page(html);
        ASSERT_TRUE(page.EstBienForme()) << U8Module(html);
        // The comparison is exact, so the space that ends each expected description counts.
        EXPECT_EQ(page.Valeur("//h:p[@class='description']"), c.description);
    }
}

} // namespace
