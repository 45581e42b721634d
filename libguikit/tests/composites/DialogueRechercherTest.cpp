/*
 * Drives a search dialog through its own widgets and checks what it shows, which buttons it
 * enables, what it reports and where it reappears. A recorder passed to MetsCallback keeps the
 * options and direction in force during each callback, so a test can tell what a key or click
 * produced. The dialogs are local to the tests and built from a mask of choices, which decides the
 * visible groups.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include "SoutienAlertes.h"

#include "libguikit/composites/DAlerteEphemere.h"
#include "libguikit/composites/DialogueRechercher.h"

namespace {

class UtilisateurDialogue : public UtilisateurWidgetRecherche {
public:
    explicit UtilisateurDialogue(DialogueRechercher const *d) : dialogue(d) {}
    void CallbackNettoyerRecherche() override { Note("nettoyer"); }
    void CallbackRecherche() override { Note("recherche"); }
    void CallbackRemplacer() override { Note("remplacer"); }
    void CallbackRemplacerTout() override { Note("remplacerTout"); }
    struct Appel {
        std::string nom;
        short options;
        int sens;
    };
    std::vector<Appel> appels;

private:
    // Reads the dialog while the callback is still running: a direction that holds just for one F3
    // press could not be seen once the key event is over.
    void Note(std::string nom)
    {
        appels.push_back({std::move(nom), dialogue->DonneOptions(), dialogue->DonneSensRecherche()});
    }
    // Borrowed, so the dialog has to outlive the calls; the tests declare it before the recorder.
    DialogueRechercher const *dialogue;
};

// The bits add up to 0x0177. The cases below use subsets, such as 0x0007 for a dialog without the
// direction group.
constexpr short kToutesLesChoix = 0x0001 | 0x0002 | 0x0004 | 0x0010 | 0x0020 | 0x0040 | 0x0100;

TEST(DialogueRechercher, MasqueDesChoix)
{
    struct Cas {
        const char *nom;
        short masque;
        bool contenu, options, sens;
        short optionsLues;
    };
    // The options read are 0x0024 in all four cases, even with mask 0: hiding a choice does not
    // change its default.
    std::vector<Cas> const cas = {
        {"tout", kToutesLesChoix, true, true, true, 0x0024},
        {"mot entier seul", 0x0001, true, false, false, 0x0024},
        {"sans sens", 0x0001 | 0x0002 | 0x0004, true, true, false, 0x0024},
        {"rien", 0, false, false, false, 0x0024},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        DialogueRechercher d(nullptr, true, c.masque);
        // The dialog is not shown here, so isVisible() would be false for its children;
        // isVisibleTo() tells whether they would appear with it.
        EXPECT_EQ(d.PreteGroupeContenu()->isVisibleTo(&d), c.contenu);
        EXPECT_EQ(d.PreteGroupeOptions()->isVisibleTo(&d), c.options);
        EXPECT_EQ(d.PreteGroupeSens()->isVisibleTo(&d), c.sens);
        EXPECT_TRUE(d.PreteContient()->isChecked()); // hidden or not
        d.ActualiserEtatPanneau();
        EXPECT_EQ(d.DonneOptions(), c.optionsLues);
    }
    // Mask 0x0001 shows the group but just one of these two choices. Checking that one adds its
    // bit to the default: 0x0024 | 0x0001 = 0x0025.
    DialogueRechercher d(nullptr, true, 0x0001);
    EXPECT_TRUE(d.PreteMotEntier()->isVisibleTo(&d));
    EXPECT_FALSE(d.PreteContient()->isVisibleTo(&d));
    d.PreteMotEntier()->setChecked(true);
    d.ActualiserEtatPanneau();
    EXPECT_EQ(d.DonneOptions(), 0x0025);
}

TEST(DialogueRechercher, BoutonsSelonLesChamps)
{
    DialogueRechercher d(nullptr, true, kToutesLesChoix);
    EXPECT_FALSE(d.PreteBoutonChercher()->isEnabled());
    EXPECT_FALSE(d.PreteBoutonRemplacer()->isEnabled());
    EXPECT_FALSE(d.PreteBoutonToutRemplacer()->isEnabled());
    // The search text alone enables the search button; both replace buttons wait until the
    // replacement field is filled too.
    QTest::keyClicks(d.PreteChampRecherche(), QStringLiteral("mot"));
    EXPECT_TRUE(d.PreteBoutonChercher()->isEnabled());
    EXPECT_FALSE(d.PreteBoutonRemplacer()->isEnabled());
    QTest::keyClicks(d.PreteChampRemplacement(), QStringLiteral("nom"));
    EXPECT_TRUE(d.PreteBoutonRemplacer()->isEnabled());
    EXPECT_TRUE(d.PreteBoutonToutRemplacer()->isEnabled());

    DialogueRechercher sans(nullptr, false, kToutesLesChoix);
    UtilisateurDialogue u(&sans);
    sans.MetsCallback(&u);
    EXPECT_FALSE(sans.PreteChampRemplacement()->isVisibleTo(&sans));
    EXPECT_FALSE(sans.PreteBoutonRemplacer()->isVisibleTo(&sans));
    // Both fields are filled so that an empty one cannot be the reason why the clicks have no
    // effect.
    sans.PreteChampRecherche()->setText(QStringLiteral("a"));
    sans.PreteChampRemplacement()->setText(QStringLiteral("b"));
    sans.PreteBoutonRemplacer()->click(); // never connected
    sans.PreteBoutonToutRemplacer()->click();
    EXPECT_TRUE(u.appels.empty());
}

TEST(DialogueRechercher, F3EtMajF3NeChangentQueLaCommande)
{
    DialogueRechercher d(nullptr, true, kToutesLesChoix);
    UtilisateurDialogue u(&d);
    d.MetsCallback(&u);
    d.show();
    // Qt matches window shortcuts against the active window, so the dialog is activated before the
    // keys are sent.
    QApplication::setActiveWindow(&d);
    d.PreteChampRecherche()->setText(QStringLiteral("mot"));
    struct Cas {
        const char *nom;
        Qt::KeyboardModifiers modificateurs;
        int sens;
    };
    for (Cas const &c : {Cas{"F3", Qt::NoModifier, 1}, Cas{"Shift+F3", Qt::ShiftModifier, 2}}) {
        SCOPED_TRACE(c.nom);
        u.appels.clear();
        QTest::keyClick(d.PreteChampRecherche(), Qt::Key_F3, c.modificateurs);
        // Stops the test if the count is wrong, since the next lines index the first call.
        ASSERT_EQ(u.appels.size(), 1u);
        EXPECT_EQ(u.appels[0].sens, c.sens);
        EXPECT_EQ(u.appels[0].options, 0x0024); // the direction buttons, not the key
    }
    d.close();
}

TEST(DialogueRechercher, PositionMemoriseeEtUnSeulCacheToi)
{
    DialogueRechercher d(nullptr, true, kToutesLesChoix);
    QSignalSpy cache(&d, &DialogueRechercher::SignalWidgetCachay);
    d.show();
    d.move(120, 80);
    QApplication::processEvents();
    d.PreteBoutonFermer()->click();
    EXPECT_EQ(cache.size(), 1); // not again through finished
    EXPECT_FALSE(d.isVisible());
    // Compared with the dialog's actual position rather than 120 and 80, because a window system
    // may place the window elsewhere.
    ProprieteWidgetRecherche const memoire = d.PositionMemorisee();
    EXPECT_EQ(memoire.x, d.x());
    EXPECT_EQ(memoire.y, d.y());

    // Moves away first, so that finding the dialog at the remembered point proves that AfficheToi
    // moved it.
    d.move(300, 300);
    d.AfficheToi(CstRecherche::eSuivant, UniChaine(), memoire);
    EXPECT_EQ(d.pos(), QPoint(memoire.x, memoire.y));
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_EQ(cache.size(), 2);
    EXPECT_FALSE(d.isVisible());

    // Two arguments: the remembered position is forgotten and the dialog not moved.
    d.move(200, 150);
    d.AfficheToi(CstRecherche::eSuivant, UniChaine());
    EXPECT_EQ(d.pos(), QPoint(200, 150));
    d.CacheToi();
    EXPECT_EQ(cache.size(), 3);
}

TEST(DialogueRechercher, MessagesIntrouvables)
{
    struct Cas {
        short options;
        bool liste;
        QString message;
    };
    // With 0x0004 set, the message speaks of the whole text or list. Without it, 0x0020 gives the
    // end, and 0x0010 or 0 the beginning.
    std::vector<Cas> const cas = {
        {0x0024, false, QStringLiteral("Texte introuvable dans le texte.")},
        {0x0014, true, QStringLiteral("Texte introuvable dans la liste.")},
        {0x0020, false, QStringLiteral("Texte introuvable; fin du texte atteinte.")},
        {0x0020, true, QStringLiteral("Texte introuvable; fin de la liste atteinte.")},
        {0x0010, false, QStringLiteral("Texte introuvable; début du texte atteint.")},
        {0, true, QStringLiteral("Texte introuvable; début de la liste atteint.")},
    };
    DialogueRechercher d(nullptr, true, kToutesLesChoix);
    for (auto const &c : cas) {
        SCOPED_TRACE(c.message.toStdString());
        d.PrendsOptions(c.options);
        d.AfficheMessageTexteIntrouvable(c.liste);
        // The expected messages are French; in English the calls still run but their text is not
        // compared.
        if (qgetenv("QUORVEL_TEST_LANGUE") == "en")
            continue;
        ASSERT_NE(DAlerteEphemere::Courante(), nullptr);
        EXPECT_TRUE(DAlerteEphemere::Courante()->PreteTexte()->text().contains(c.message));
    }
    // Removes the last alert so that it does not stay current for later tests; deleting a null
    // pointer is harmless.
    delete DAlerteEphemere::Courante();
}

} // namespace
