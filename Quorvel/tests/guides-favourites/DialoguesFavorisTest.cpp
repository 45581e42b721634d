// The two list dialogs offscreen, over the installed controller: the lists
// offered, the choice, a title typed and refused when taken.

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QPixmap>
#include <QTest>

#include <gtest/gtest.h>

#include "Quorvel/favourites-model/DDialoguesListesFavoris.h"

namespace {

// Members are destroyed only after TearDown, and in reverse order of declaration: the controller
// is uninstalled first, then freed, then its folder is deleted.
class DialoguesFavoris : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The temporary folder is new for each test, so the file does not exist yet and a test
        // sees only the lists it adds itself.
        ctrl = CreeCtrlFavorisSur(nullptr, dossier.filePath(QStringLiteral("Favoris.afav")));
        InstalleCtrlFavoris(ctrl.get());
    }
    // The installed pointer is a raw one that owns nothing, so it is cleared while ctrl is still
    // alive.
    void TearDown() override { InstalleCtrlFavoris(nullptr); }
    QTemporaryDir dossier;
    std::unique_ptr<CtrlFavoris> ctrl;
};

TEST_F(DialoguesFavoris, AjoutDansUneListe)
{
    {
        // This dialog lives in its own block, so it is gone before any list is added.
        DDialogueAjoutDansListeFavoris dialogue(eLangue::Francais, false, nullptr);
        EXPECT_EQ(dialogue.windowTitle(), QStringLiteral("Ajouter un favori"));
        // Without lists: "Favoris" and the separator.
        EXPECT_EQ(dialogue.DonneCombo()->count(), 2);
        // With nothing selected by hand, the choice falls on the built-in dictionary favourites.
        EXPECT_EQ(dialogue.DonneListeChoisie(), ctrl->DonneFavorisDictionnaires());
    }
    // One list matches the dialog's language and kind, one has the other language, one the other
    // kind. The combo therefore holds the two fixed entries plus "Vocabulaire", 3 in all.
    auto const voc = ctrl->AjouteListe(eLangue::Francais, UniChaine(u"Vocabulaire"), 0);
    ctrl->AjouteListe(eLangue::Anglais, UniChaine(u"Words"), 0);
    ctrl->AjouteListe(eLangue::Francais, UniChaine(u"Articles"), 1);
    DDialogueAjoutDansListeFavoris dialogue(eLangue::Francais, false, nullptr);
    ASSERT_EQ(dialogue.DonneCombo()->count(), 3);
    EXPECT_EQ(dialogue.DonneCombo()->itemText(0), QStringLiteral("Favoris"));
    // Index 1 is the separator, which QComboBox counts as an item.
    EXPECT_EQ(dialogue.DonneCombo()->itemText(2), QStringLiteral("Vocabulaire"));
    dialogue.SelectionneListe(voc);
    EXPECT_EQ(dialogue.DonneListeChoisie(), voc);
    // A list removed meanwhile gives none.
    ctrl->SupprimeListe(voc);
    EXPECT_EQ(dialogue.DonneListeChoisie(), nullptr);
    // With true the dialog turns to the guides: the default choice changes, and the third entry is
    // now the list created with kind 1.
    DDialogueAjoutDansListeFavoris guides(eLangue::Francais, true, nullptr);
    EXPECT_EQ(guides.DonneListeChoisie(), ctrl->DonneFavorisGuides());
    EXPECT_EQ(guides.DonneCombo()->count(), 3);
    // The lists' icons are the build's renderings.
    for (char const *icone : {":/Images/listeFavoris.png", ":/Images/listeArticles.png",
                              ":/Images/listeFavorisDictionnaires.png"})
        EXPECT_FALSE(QPixmap(QString::fromLatin1(icone)).isNull()) << icone;
    EXPECT_FALSE(guides.DonneCombo()->itemIcon(2).isNull());
}

TEST_F(DialoguesFavoris, NouvelleListe)
{
    ctrl->AjouteListe(eLangue::Anglais, UniChaine(u"Autre"), 0);
    DDialogueAjoutListeFavoris dialogue(eLangue::Francais, false, nullptr);
    dialogue.show();
    QPushButton *ok = dialogue.DonneBoutons()->button(QDialogButtonBox::Ok);
    EXPECT_EQ(ok->text(), QStringLiteral("Ajouter"));
    EXPECT_FALSE(ok->isEnabled());
    // The button follows the field at each key: two letters enable it, two backspaces empty the
    // field and disable it again.
    QTest::keyClicks(dialogue.DonneChampTitre(), QStringLiteral("Vo"));
    EXPECT_TRUE(ok->isEnabled());
    QTest::keyClick(dialogue.DonneChampTitre(), Qt::Key_Backspace);
    QTest::keyClick(dialogue.DonneChampTitre(), Qt::Key_Backspace);
    EXPECT_FALSE(ok->isEnabled());
    // A name of the other language is free.
    QTest::keyClicks(dialogue.DonneChampTitre(), QStringLiteral("Autre"));
    // The click is handled before it returns, so the result can be read at once without running
    // exec().
    ok->click();
    EXPECT_EQ(dialogue.result(), QDialog::Accepted);
    EXPECT_NE(ctrl->TrouveListe(eLangue::Francais, UniChaine(u"Autre"), 0), nullptr);
    // The same name in the same language and kind is refused, the dialog stays.
    DDialogueAjoutListeFavoris second(eLangue::Francais, false, nullptr);
    // A child widget counts as visible only when its window is shown, so the check on the error
    // label below depends on this call.
    second.show();
    QTest::keyClicks(second.DonneChampTitre(), QStringLiteral("Autre"));
    // The button is enabled even for a duplicate title; the refusal comes on the click.
    second.DonneBoutons()->button(QDialogButtonBox::Ok)->click();
    EXPECT_TRUE(second.isVisible());
    QLabel *erreur = second.DonneEtiquetteErreur();
    EXPECT_EQ(erreur->objectName(), QStringLiteral("EtiquetteErreur"));
    EXPECT_TRUE(erreur->isVisible());
    EXPECT_EQ(erreur->text(),
              QStringLiteral("Une liste intitulée «\u00a0Autre\u00a0» existe déjà. Veuillez choisir un nom différent."));
    // The single list is the one from the first dialog: the refused one added nothing, and the
    // English "Autre" is not counted.
    EXPECT_EQ(ctrl->DonneListes(eLangue::Francais, 0).size(), 1u);
}

} // namespace
