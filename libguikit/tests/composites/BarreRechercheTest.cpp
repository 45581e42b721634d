/*
 * Tests the search and replace bar through a user object that records each callback together with
 * the bar's state at that moment. Mouse clicks, key presses and menu actions go in; the recorded
 * name, options, direction and text are compared with tables. Several tables run on a single bar,
 * so the state left by one row is the start of the next. The tests also cover the counter, the
 * replace-all state, the not-found messages and the order of the closing signals.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "SoutienAlertes.h"

#include "libguikit/composites/BarreRecherche.h"
#include "libguikit/composites/DAlerteEphemere.h"

namespace {

// Records each call with the options and the last command the bar had then.
class UtilisateurBarre : public UtilisateurWidgetRecherche {
public:
    explicit UtilisateurBarre(BarreRecherche const *b) : barre(b) {}
    // A copy of the bar's state when the callback ran. Read later, the bar could already show the
    // effect of another command.
    struct Appel {
        std::string nom;
        short options;
        int sens;
        QString chaine;
    };
    void CallbackNettoyerRecherche() override { Note("nettoyer"); }
    void CallbackRecherche() override { Note("recherche"); }
    void CallbackRemplacer() override { Note("remplacer"); }
    void CallbackRemplacerTout() override { Note("remplacerTout"); }
    void CallbackAnnulerRemplacerTout() override { Note("annuler"); }

    // Needs at least one recorded call: `back()` on an empty vector is undefined. Tests that clear
    // `appels` check its size or make a new call first.
    Appel const &Dernier() const { return appels.back(); }
    std::vector<Appel> appels;

private:
    void Note(std::string nom)
    {
        appels.push_back({std::move(nom), barre->DonneOptions(), barre->DonneSensRecherche(),
                          barre->DonneChaineRecherche()});
    }
    // Borrowed and read only: the recorder never changes the bar that it observes.
    BarreRecherche const *barre;
};

// The members depend on their order. `hote` must exist before the bar that it owns as a child, and
// `barre` must be set before `utilisateur` takes the pointer.
struct BarreEssai {
    QWidget hote;
    BarreRecherche *barre;
    UtilisateurBarre utilisateur;

    explicit BarreEssai(bool remplacement = true, bool commencePar = true, bool compteur = true, bool motEntier = true)
        : barre(new BarreRecherche(&hote, remplacement, commencePar, compteur, motEntier)), utilisateur(barre)
    {
        // Set before the bar is used, so that no command goes unrecorded.
        barre->MetsCallback(&utilisateur);
        hote.resize(500, 100);
        hote.show();
        // Lets the show and the layout take effect, since the tests read heights and visibility
        // straight away.
        QApplication::processEvents();
    }
    InterfaceBarreRecherche const &ui() const { return barre->PreteInterface(); }
};

// The options expected from the bar by default: wrap round, with the direction as the only
// difference between the two.
constexpr short kBoucleBas = CstRecherche::eBoucler | CstRecherche::eVersLeBas;
constexpr short kBoucleHaut = CstRecherche::eBoucler | CstRecherche::eVersLeHaut;

TEST(BarreRecherche, ConstructionEtRangeeRemplacement)
{
    BarreEssai e;
    EXPECT_EQ(e.barre->objectName(), QStringLiteral("BandeauRecherche"));
    EXPECT_EQ(e.ui().champRecherche->objectName(), QStringLiteral("ChampTexteRecherche"));
    EXPECT_EQ(e.ui().boutonOptions->menu(), e.ui().menuOptions);
    EXPECT_FALSE(e.ui().boutonAnnuler->isEnabled());
    // Counter hidden at 0 / 0, replace row hidden: one row high.
    EXPECT_FALSE(e.ui().compteur->isVisibleTo(e.barre));
    EXPECT_FALSE(e.ui().champRemplacement->isVisibleTo(e.barre));
    EXPECT_EQ(e.barre->height(), 30);
    // The action is a toggle: the first trigger opens the replace row and takes the height from 30
    // to 50, the second brings it back.
    e.barre->PreteActionRemplacer()->trigger();
    EXPECT_TRUE(e.ui().champRemplacement->isVisibleTo(e.barre));
    EXPECT_TRUE(e.ui().cadreRemplacement->isVisibleTo(e.barre));
    EXPECT_EQ(e.barre->height(), 50);
    e.barre->PreteActionRemplacer()->trigger();
    EXPECT_EQ(e.barre->height(), 30);

    // Without the optional parts.
    BarreRecherche nue;
    // By default the bar has no counter, replace or whole-word part, but it does have the "begins
    // with" choice.
    EXPECT_EQ(nue.PreteInterface().compteur, nullptr);
    EXPECT_EQ(nue.PreteActionRemplacer(), nullptr);
    EXPECT_EQ(nue.PreteActionMotEntier(), nullptr);
    EXPECT_NE(nue.PreteActionCommencePar(), nullptr);
    nue.ActualiseOccurrences(3, 4); // no counter: nothing at all
    // Next and previous are greyed only by a counter. Without one they stay available whatever is
    // reported.
    EXPECT_TRUE(nue.PreteInterface().boutonSuivant->isEnabled());
}

TEST(BarreRecherche, BitsApresChaqueCommandeEtChoix)
{
    BarreEssai e;
    QTest::keyClicks(e.ui().champRecherche, QStringLiteral("mot"));
    ASSERT_FALSE(e.utilisateur.appels.empty());
    // Text typed in the field adds `eFrappe` to the usual options, which lets the user tell a
    // search made while typing from an explicit command.
    EXPECT_EQ(e.utilisateur.Dernier().options, kBoucleBas | CstRecherche::eFrappe);
    EXPECT_EQ(e.utilisateur.Dernier().chaine, QStringLiteral("mot"));
    // With a counter, previous and next wait for the view to report occurrences.
    EXPECT_FALSE(e.ui().boutonSuivant->isEnabled());
    // Any total above 0 would do. It enables the two buttons that the first rows of the table
    // click on.
    e.barre->ActualiseOccurrences(1, 3);

    struct Cas {
        const char *nom;
        // A plain function pointer is enough, as the lambdas capture nothing and receive the bar
        // as an argument.
        void (*geste)(BarreEssai &);
        short options;
        int sens;
    };
    // The rows must stay in this order. The case option set in the fourth row is still on in all
    // those after it, and "entree" shows that Return goes downwards again after "precedent".
    std::vector<Cas> const cas = {
        {"suivant", [](BarreEssai &b) { QTest::mouseClick(b.ui().boutonSuivant, Qt::LeftButton); }, kBoucleBas, 1},
        {"precedent", [](BarreEssai &b) { QTest::mouseClick(b.ui().boutonPrecedent, Qt::LeftButton); }, kBoucleHaut,
         2},
        {"entree", [](BarreEssai &b) { QTest::keyClick(b.ui().champRecherche, Qt::Key_Return); }, kBoucleBas, 1},
        {"casse", [](BarreEssai &b) { b.barre->PreteActionCasse()->trigger(); },
         kBoucleBas | CstRecherche::eRespecterCasse, 1},
        {"commence par", [](BarreEssai &b) { b.barre->PreteActionCommencePar()->trigger(); },
         kBoucleBas | CstRecherche::eRespecterCasse | CstRecherche::eCommencePar, 1},
        {"mot entier efface commence par", [](BarreEssai &b) { b.barre->PreteActionMotEntier()->trigger(); },
         kBoucleBas | CstRecherche::eRespecterCasse | CstRecherche::eMotEntier, 1},
        {"contient", [](BarreEssai &b) { b.barre->PreteActionContient()->trigger(); },
         kBoucleBas | CstRecherche::eRespecterCasse, 1},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Emptied before each gesture, so that the size check means exactly one call for one
        // gesture.
        e.utilisateur.appels.clear();
        c.geste(e);
        ASSERT_EQ(e.utilisateur.appels.size(), 1u);
        EXPECT_EQ(e.utilisateur.Dernier().nom, "recherche");
        EXPECT_EQ(e.utilisateur.Dernier().options, c.options);
        EXPECT_EQ(e.utilisateur.Dernier().sens, c.sens);
    }
    // "Begins with", "whole word" and "contains" exclude one another, so the first of them has
    // lost its tick by now.
    EXPECT_FALSE(e.barre->PreteActionCommencePar()->isChecked());
}

TEST(BarreRecherche, CompteurEtRemplacerTout)
{
    BarreEssai e;
    struct Cas {
        int courante, total;
        bool enCours;
        QString texte;
        bool visible, boutons;
    };
    // At 0/0 the counter is hidden and both buttons are greyed. In the last row a replace-all is
    // running: 2/5 stays visible, but moving between occurrences is blocked and only then is
    // Cancel enabled.
    for (Cas const &c : {Cas{3, 12, false, QStringLiteral("3/12"), true, true},
                         Cas{0, 0, false, QStringLiteral("0/0"), false, false},
                         Cas{2, 5, true, QStringLiteral("2/5"), true, false}}) {
        SCOPED_TRACE(c.texte.toStdString());
        // Set before the count is reported, so that the refresh already sees whether a replace-all
        // is running.
        e.barre->MetEnCoursDeRemplacerTout(c.enCours);
        e.barre->ActualiseOccurrences(c.courante, c.total);
        EXPECT_EQ(e.ui().compteur->text(), c.texte);
        EXPECT_EQ(e.ui().compteur->isVisibleTo(e.barre), c.visible);
        EXPECT_EQ(e.ui().boutonSuivant->isEnabled(), c.boutons);
        EXPECT_EQ(e.ui().boutonPrecedent->isEnabled(), c.boutons);
        EXPECT_EQ(e.ui().boutonAnnuler->isEnabled(), c.enCours);
        EXPECT_EQ(e.ui().boutonRemplacerTout->isEnabled(), !c.enCours);
    }
    e.barre->PreteActionRemplacer()->trigger();
    // The last row left the bar in the middle of a replace-all, where the button clicked below is
    // disabled.
    e.barre->MetEnCoursDeRemplacerTout(false);
    e.ui().champRemplacement->setText(QStringLiteral("neuf"));
    // Text already in the replacement field wins: the "autre" offered here must not overwrite
    // "neuf".
    e.barre->PrendsChaineRemplacement(QStringLiteral("autre"));
    EXPECT_EQ(e.ui().champRemplacement->text(), QStringLiteral("neuf"));
    e.utilisateur.appels.clear();
    QTest::mouseClick(e.ui().boutonRemplacerTout, Qt::LeftButton);
    ASSERT_EQ(e.utilisateur.appels.size(), 1u);
    EXPECT_EQ(e.utilisateur.Dernier().nom, "remplacerTout");
    EXPECT_EQ(e.barre->DonneChaineRemplacement(), QStringLiteral("neuf"));
    e.barre->MetEnCoursDeRemplacerTout(true);
    // Cancel can be clicked only because the line above has put the bar back into the running
    // state.
    QTest::mouseClick(e.ui().boutonAnnuler, Qt::LeftButton);
    EXPECT_EQ(e.utilisateur.Dernier().nom, "annuler");
    // A user removed is no longer called; the bar still works.
    e.barre->MetsCallback(nullptr);
    QTest::mouseClick(e.ui().boutonSuivant, Qt::LeftButton);
}

TEST(BarreRecherche, MessagesIntrouvables)
{
    struct Cas {
        short options;
        bool liste;
        QString message;
    };
    // When the search wraps there is no end to report, so the message is the short one whatever
    // the direction. Without wrapping, `eVersLeBas` gives the end of the text or list; its
    // absence, as with 0, gives the beginning.
    std::vector<Cas> const cas = {
        {kBoucleBas, false, QStringLiteral("Texte introuvable.")},
        {kBoucleHaut, true, QStringLiteral("Texte introuvable dans la liste.")},
        {CstRecherche::eVersLeBas, false, QStringLiteral("Texte introuvable; fin du texte atteinte.")},
        {CstRecherche::eVersLeBas, true, QStringLiteral("Texte introuvable; fin de la liste atteinte.")},
        {0, false, QStringLiteral("Texte introuvable; début du texte atteint.")},
        {CstRecherche::eVersLeHaut, true, QStringLiteral("Texte introuvable; début de la liste atteint.")},
    };
    BarreEssai e;
    for (auto const &c : cas) {
        SCOPED_TRACE(c.message.toStdString());
        e.barre->PrendsOptions(c.options);
        e.barre->AfficheMessageTexteIntrouvable(c.liste);
        // The expected texts are French. An English run still goes through every call but does not
        // compare the wording.
        if (qgetenv("QUORVEL_TEST_LANGUE") == "en")
            continue;
        ASSERT_NE(DAlerteEphemere::Courante(), nullptr);
        EXPECT_TRUE(DAlerteEphemere::Courante()->PreteTexte()->text().contains(c.message));
    }
    // Removes the last message, which would otherwise outlive this test. `delete` accepts a null
    // pointer if there is none.
    delete DAlerteEphemere::Courante();
}

TEST(BarreRecherche, FermerEtEchap)
{
    BarreEssai e;
    std::vector<std::string> ordre;
    // Both signals write into one list, because their relative order matters here as well as their
    // arrival.
    QObject::connect(e.barre, &BarreRecherche::SignalFermeture, [&] { ordre.push_back("fermeture"); });
    QObject::connect(e.barre, &BarreRecherche::SignalBarreRechercheFermay, [&] { ordre.push_back("fermay"); });
    QTest::mouseClick(e.ui().boutonFermer, Qt::LeftButton);
    EXPECT_EQ(ordre, (std::vector<std::string>{"fermay", "fermeture"}));
    EXPECT_EQ(e.utilisateur.Dernier().nom, "annuler"); // the close button cancels a replace-all
    EXPECT_FALSE(e.barre->isVisible());

    ordre.clear();
    e.utilisateur.appels.clear();
    // The spaces around the given text are trimmed, and opening the bar this way makes two calls
    // to the user.
    e.barre->AfficheToi(CstRecherche::eNouvelleRecherche, UniChaine(QStringLiteral("  mot ")));
    EXPECT_TRUE(e.barre->isVisible());
    EXPECT_EQ(e.ui().champRecherche->text(), QStringLiteral("mot"));
    EXPECT_EQ(e.utilisateur.appels.size(), 2u);
    QTest::keyClick(e.ui().champRecherche, Qt::Key_Escape);
    // The reverse of the order seen with the close button. A receiver must not count on one order
    // for both ways of closing.
    EXPECT_EQ(ordre, (std::vector<std::string>{"fermeture", "fermay"}));
    EXPECT_EQ(e.utilisateur.Dernier().nom, "recherche"); // Escape does not cancel

    // A very long string is cut to what the field holds, without harm.
    QString longue(100000, QLatin1Char('x'));
    e.barre->PrendsChaineRecherche(longue);
    // Starts a search so that the recorder notes the text as the bar now holds it. Its length must
    // equal the field's limit, not 100000.
    e.barre->ChercherSuivant();
    EXPECT_EQ(e.utilisateur.Dernier().chaine.size(), e.ui().champRecherche->maxLength());
}

} // namespace
