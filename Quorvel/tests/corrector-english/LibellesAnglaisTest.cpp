// The corrector's texts that follow the application's language, in an
// application running in English with its real catalogues: the categories
// panel's links, the writing gauge's dictionary look-up and the control
// bar's labels (the texts that follow the personal context's
// locale are tested in both languages with the other corrector tests).

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Quorvel/corrector-window/FenCorrecteur.h"
#include "Quorvel/corrector-window/MenusFenCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/tests/corrector-window/MenusEssai.h"
#include "libappgui/gui/DMenuBar.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "Quorvel/tests/soutien/CorrecteurEssai.h"
#include "Quorvel/tests/soutien/FenCorrecteurEnregistreuse.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libparlance/engine/ContextePerso.h"

using soutien_quorvel::FenCorrecteurEnregistreuse;
using soutien_quorvel::MoteurCorrecteur;

namespace {

std::string S(UniChaine const &texte) { return QString(texte).toStdString(); }

class LibellesAnglais : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
        sauve = MoteurCorrecteur::Contexte()->DonneLocale();
        MoteurCorrecteur::Contexte()->DonneLocale() = DLocale(DLocale::kAnglaisEtatsUnis);
        ctrl = soutien_quorvel::CreeCorrecteur(*MoteurCorrecteur::Contexte(), fenetre);
    }
    void TearDown() override
    {
        soutien_quorvel::DetruisCorrecteur(ctrl);
        MoteurCorrecteur::Contexte()->DonneLocale() = sauve;
    }

    DLocale sauve;
    FenCorrecteurEnregistreuse fenetre;
    std::unique_ptr<CtrlCorrecteur> ctrl;
};

TEST_F(LibellesAnglais, LApplicationEstEnAnglais)
{
    EXPECT_EQ(Traductions::DonneLanguePourApplicationCourante(), eLangue::Anglais);
}

TEST_F(LibellesAnglais, LesLiensDuPanneauDesCategories)
{
    auto const [plus, moins] = ctrl->DonneLibellesCategories();
    EXPECT_EQ(S(plus), "More categories");
    EXPECT_EQ(S(moins), "Fewer categories");
}

// The level's word in English, first letter in lower case, looked up in the
// application's language.
TEST_F(LibellesAnglais, UnNiveauOuvreLesDictionnairesEnAnglais)
{
    AppliEnregistreuse appli;
    struct Cas {
        int niveau;
        char const *debut;
    };
    for (Cas const &c : {Cas{4, "OuvreDictionnaires 17 \"master\" \"\" -1 \"\" 2"},
                         Cas{1, "OuvreDictionnaires 17 \"novice\" \"\" -1 \"\" 2"}}) {
        SCOPED_TRACE(c.niveau);
        appli.ViderJournal();
        ctrl->OuvreDictionnairesSurNiveau(c.niveau);
        ASSERT_EQ(appli.Journal().size(), 1) << appli.Journal().join(u'\n').toStdString();
        EXPECT_EQ(appli.Journal()[0].toStdString(), c.debut);
    }
    UniChaine definition;
    ctrl->DonneDefinitionNiveauQuorvelmetre(definition, 4);
    EXPECT_FALSE(definition.EstVide());
    EXPECT_EQ(S(definition).find("Personne"), std::string::npos) << "the English definition: " << S(definition);
}

TEST_F(LibellesAnglais, LesLibellesDeLaBarreDeControle)
{
    UniChaine commandes, parDocument;
    ctrl->DonneLibelleAfficherCommandes(commandes);
    ctrl->DonneLibelleStatistiquesParDocument(parDocument);
    EXPECT_EQ(S(commandes), "Show commands");
    EXPECT_EQ(S(parDocument), "Statistics per document");
}

// The corrector window's menus in English: the catalogue's entries and the
// window's own entries of its "Options" menu.
TEST(LibellesAnglaisFenetre, LesMenusDuCorrecteur)
{
    essais_menus::FenetreMenus fenetre;
    struct Cas {
        int action;
        char const *texte;
    };
    for (Cas const &c : {Cas{1004, "Ignore this case"}, Cas{1073, "Next pane or filter"}, Cas{1089, "Add the word to favourites"}}) {
        QAction *action = fenetre.barre->DonneAction(c.action);
        ASSERT_NE(action, nullptr) << c.action;
        EXPECT_EQ(action->text().section(QLatin1Char('\t'), 0, 0).toStdString(), c.texte) << c.action;
    }
    EXPECT_EQ(FenCorrecteur::DonneTexteActionAlertes(true).toStdString(), "Hide alerts");
    EXPECT_EQ(FenCorrecteur::DonneTexteActionAlertes(false).toStdString(), "Show alerts");
}

} // namespace
