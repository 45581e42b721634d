// The article and summaries of a personal-dictionary word with the real French
// module: a verb whose definition holds two senses, links and hostile markup is
// saved to a new dictionary; the store's article, through our staged sheet,
// is well-formed XHTML that shows both senses, the hostile markup as inert text,
// no address from the data and nothing that runs; the store's summaries are the two senses joined (cardinality 2) and
// the verb's conjugation summary.

#include <memory>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/articles/XMLGenerateurOuvrageImpl.h"
#include "libparlance/lexical/InterfaceRovavo.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/persodicts/CtrlDicoPersoMots.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/persodicts/ResumesDicoPerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/prisms/GestionnaireRechercheDico.h"
#include "libparlance/prisms/InterfaceRechercheDico.h"
#include "libparlance/tests/fixture/RenduArticle.h"
#include "modules/tests/MoteurBoutEnBout.h"

namespace boutenbout {
namespace {

using Generique = XMLGenerateurGenerique;

class DicoPersoArticleBoutEnBout : public BoutEnBout {
protected:
    CtrlDicoPerso &Ctrl() { return Moteur::contexte->DonneCtrlDicoPerso(); }
    QTemporaryDir dossier;
};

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
