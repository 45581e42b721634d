// The control bar and its language control: the arrangement rules as tables,
// the statistics texts, the menu, the command buttons' bindings, the
// preferences and the accessible name on the widgets; then the bar over the
// real controller on the staged modules.

#include <cmath>
#include <limits>
#include <memory>

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>

#include <gtest/gtest.h>

#include "Quorvel/application-core/FabriqueAccessibilite.h"
#include "Quorvel/correction-zone/BarreDeControle.h"
#include "Quorvel/correction-zone/ControleLangue.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/tests/corrector-window/HoteBarres.h"
#include "Quorvel/tests/soutien/EssaiCorrecteurOuvert.h"
#include "libappgui/gui/DMenu.h"
#include "libguikit/core/DComboBox.h"
#include "libguikit/core/DToolButtonRiche.h"
#include "libparlance/prisms/Prisme.h"

using essais_fenetre::HoteBarres;

namespace {

// ---- The arrangement rules ----

struct CasGauche {
    char const *nom;
    // The first four are the arguments of StatistiquesAGauche in call order, and attendu is the
    // answer. libelle and combo say which of the two forms of the statistics is on show.
    bool boutons, trois, libelle, combo, attendu;
};

TEST(DispositionBarre, StatistiquesAGaucheSeulementAvecBoutonsEtTroisStatistiquesMontrees)
{
    // The rule needs the buttons, exactly the three statistics, and at least one of the label and
    // the combo box. "deux_statistiques" has the buttons and both forms shown, yet answers false
    // because trois is false.
    CasGauche const cas[] = {
        {"libelle", true, true, true, false, true},
        {"combo", true, true, false, true, true},
        {"rien_de_montre", true, true, false, false, false},
        {"sans_boutons", false, true, true, false, false},
        {"deux_statistiques", true, false, true, true, false},
    };
    for (CasGauche const &c : cas) {
        // The trace names the failing row, since all rows share one assertion.
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(disposition_barre::StatistiquesAGauche(c.boutons, c.trois, c.libelle, c.combo), c.attendu);
    }
}

struct CasEcart {
    char const *nom;
    int largeur;
    bool aGauche;
    // This value picks the divisor of the bar's width: above 80 a third, from 31 to 80 a quarter,
    // up to 30 a fifth. It is not itself subtracted from the result.
    int somme;
    // Width already taken by the statistics. It is subtracted from the chosen share of the bar, so
    // the gap shrinks as the statistics grow.
    int stats;
    int attendu;
};

TEST(DispositionBarre, LargeurEcartTiersQuartOuCinquiemeMoinsLesStatistiques)
{
    // Row "tiers" gives 900 / 3 - 100 = 200, "quart_a_81_exclu" gives 900 / 4 - 100 = 125 and
    // "cinquieme" gives 900 / 5 - 0 = 180. The values 81, 80, 31 and 30 stand on both sides of the
    // two limits. "negatif_borne" would be 300 / 5 - 500 = -440 and is held at 0. When the
    // statistics are not on the left the gap is a fixed 10, whatever the other arguments.
    CasEcart const cas[] = {
        {"centre", 900, false, 500, 100, 10},
        {"tiers", 900, true, 81, 100, 200},
        {"quart_a_81_exclu", 900, true, 80, 100, 125},
        {"quart", 900, true, 31, 0, 225},
        {"cinquieme", 900, true, 30, 0, 180},
        {"negatif_borne", 300, true, 1, 500, 0},
        {"largeur_nulle", 0, true, 100, 0, 0},
    };
    for (CasEcart const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(disposition_barre::LargeurEcart(c.largeur, c.aGauche, c.somme, c.stats), c.attendu);
    }
}

struct CasArrangement {
    char const *nom;
    bool deborde, trois, items;
    // Three-way answer for the combo box: 1 shows it, 0 hides it and -1 leaves it as it is. A bool
    // could not carry the last case.
    int combo;
    bool libelle;
};

TEST(DispositionBarre, DecideStatistiquesSelonLeDebordement)
{
    // On overflow the full line gives way, and the combo box replaces it only if it has items.
    // With no overflow the line comes back and the combo box is hidden. Without three statistics
    // neither is touched: -1 goes with libelleComplet true, even though the bar overflows.
    CasArrangement const cas[] = {
        {"deborde_combo_montre", true, true, true, 1, false},
        {"deborde_combo_vide_cache", true, true, false, 0, false},
        {"tient_ligne_complete", false, true, true, 0, true},
        {"pas_trois_inchange", true, false, true, -1, true},
    };
    for (CasArrangement const &c : cas) {
        SCOPED_TRACE(c.nom);
        disposition_barre::ArrangementStatistiques const a =
            disposition_barre::DecideStatistiques(c.deborde, c.trois, c.items);
        EXPECT_EQ(a.combo, c.combo);
        EXPECT_EQ(a.libelleComplet, c.libelle);
    }
}

TEST(DispositionBarre, JoinsStatistiquesCochees)
{
    // The third text has a non-ASCII letter, so the joined string also shows that the texts pass
    // through unchanged. Three spaces separate neighbouring entries.
    QStringList const textes{QStringLiteral("3 phrases"), QStringLiteral("12 mots"), QStringLiteral("70 caractères")};
    EXPECT_EQ(disposition_barre::JoinsStatistiques(textes, {true, true, true}),
              QStringLiteral("3 phrases   12 mots   70 caractères"));
    EXPECT_EQ(disposition_barre::JoinsStatistiques(textes, {false, true, false}), QStringLiteral("12 mots"));
    // With every text unticked the result is an empty string, with no separators left over. The
    // bar's own test relies on the same answer once its last action is unticked.
    EXPECT_EQ(disposition_barre::JoinsStatistiques(textes, {false, false, false}), QString());
    // Fewer choices than texts: the texts without a choice are shown.
    EXPECT_EQ(disposition_barre::JoinsStatistiques(textes, {}), QStringLiteral("3 phrases   12 mots   70 caractères"));
    // Blank and empty texts leave neither a gap nor a separator, and the outer spaces go too: two
    // spaces, nothing and "x " come out as plain "x", although all three are ticked.
    EXPECT_EQ(disposition_barre::JoinsStatistiques({QStringLiteral("  "), QString(), QStringLiteral("x ")},
                                                   {true, true, true}),
              QStringLiteral("x"));
}

TEST(ControleLangueRegles, PourcentagesBornes)
{
    // NaN needs a rule of its own. Each comparison with it is false, so a plain clamp between 0
    // and 100 would hand it back unchanged. The answer is 0, while positive infinity goes to the
    // upper bound like 250.
    EXPECT_EQ(ControleLangue::BornePourcentage(std::numeric_limits<double>::quiet_NaN()), 0.0);
    EXPECT_EQ(ControleLangue::BornePourcentage(250.0), 100.0);
    EXPECT_EQ(ControleLangue::BornePourcentage(-3.0), 0.0);
    EXPECT_EQ(ControleLangue::BornePourcentage(std::numeric_limits<double>::infinity()), 100.0);
    // A value within the bounds comes back exactly, with its fraction: nothing is rounded here.
    EXPECT_EQ(ControleLangue::BornePourcentage(42.5), 42.5);
}

TEST(ControleLangueRegles, TexteBarreEtColore)
{
    // The markup is compared character for character, spaces around the equals sign included. The
    // bilingual test further down looks for "line-through" in the entries to tell a struck
    // language from an active one.
    EXPECT_EQ(ControleLangue::DonneTexteBarre(QStringLiteral("20 % anglais")),
              QStringLiteral("<span style = \"text-decoration:line-through\">20 % anglais</span>"));
    EXPECT_EQ(ControleLangue::DonneTexteColore(QStringLiteral("x"), QStringLiteral("#112233")),
              QStringLiteral("<span style = \"color:#112233;\">x</span>"));
}

// ---- The bar on the test host, without controller ----

class BarreSansControleur : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The host has no controller in this fixture, so these tests show what the bar does alone:
        // it must build, take statistics and arrange itself without one.
        barre = std::make_unique<BarreDeControle>(&hote, &hote);
        hote.resize(1400, 30);
        // At 1400 the statistics fit on one line. The resize test starts from this width and
        // narrows it to force the combo box.
        barre->setGeometry(0, 0, 1400, 25);
    }
    // Frees the bar while the host it was built on still exists. The declaration order of the
    // members below gives the same order at destruction.
    void TearDown() override { barre.reset(); }

    QStringList const trois{QStringLiteral("2 phrases"), QStringLiteral("14 mots"), QStringLiteral("80 caractères")};
    HoteBarres hote;
    std::unique_ptr<BarreDeControle> barre;
};

TEST_F(BarreSansControleur, ConstructionNomsOrdreEtMenu)
{
    EXPECT_EQ(barre->objectName(), QStringLiteral("BarreStats"));
    // The order is given as names, with "ressort>" for the stretch that pushes the detections, the
    // languages and the menu to the right. This is the left-hand arrangement; the centred one puts
    // "ressort<" at the front.
    EXPECT_EQ(barre->DonneOrdreItems(), (QStringList{"combo", "libelle", "ecart", "boutons", "ressort>", "detections",
                                                     "langue", "fin", "menu"}));
    EXPECT_EQ(barre->DonneBoutonMenu()->objectName(), QStringLiteral("BoutonMenu"));
    EXPECT_EQ(barre->DonneBoutonMenu()->size(), QSize(18, 18));
    EXPECT_EQ(barre->DonneBoutonMenu()->menu(), barre->DonneMenu());
    EXPECT_EQ(barre->DonneBoutonCorriger()->objectName(), QStringLiteral("TestUI_FenCorrBarreStatBoutonCorriger"));
    for (QToolButton *b : {barre->DonneBoutonPrecedent(), barre->DonneBoutonCorriger(), barre->DonneBoutonIgnorer(),
                           barre->DonneBoutonDictionnaire(), barre->DonneBoutonSuivant()})
        EXPECT_EQ(b->size(), QSize(27, 25));
    // CommandeDe asks the host which command a button is bound to. The previous and next buttons
    // have fixed commands, unlike the correct and ignore buttons, which AjusteBoutons binds again.
    EXPECT_EQ(hote.CommandeDe(barre->DonneBoutonPrecedent()), 1042);
    EXPECT_EQ(hote.CommandeDe(barre->DonneBoutonSuivant()), 1044);
    EXPECT_TRUE(barre->DonneBoutonCorriger()->property("DesactiveFleche").toBool());
    // The menu: show commands, a separator, then the language control's own.
    QList<QAction *> const actions = barre->DonneMenu()->actions();
    // The size is asserted fatally because the next lines index the list directly.
    ASSERT_GE(actions.size(), 3);
    EXPECT_EQ(actions[0], barre->DonneActionCommandes());
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_EQ(actions[2], barre->DonneControleLangue()->DonneActionStatsLangue());
    // A single-document correction has no per-document statistics.
    EXPECT_FALSE(actions.contains(barre->DonneActionParDocument()));
    // The language choices are numbered from 1 to 6. Any other number must answer null instead of
    // reading past the stored actions, so callers can test the result.
    for (int v = 1; v <= 6; ++v)
        EXPECT_NE(barre->DonneActionLangue(v), nullptr) << v;
    for (int v : {0, 7, -1, 1000})
        EXPECT_EQ(barre->DonneActionLangue(v), nullptr) << v;
}

TEST_F(BarreSansControleur, SeulesTroisStatistiquesSontMontrees)
{
    struct Cas {
        char const *nom;
        QStringList textes;
        bool montrees;
    };
    // A text of 10000 characters checks that only the number of texts decides. Length has no part
    // in it, and neither has emptiness in the row before it.
    QString const longue(10000, QChar(u'x'));
    // The rows run in turn on one bar, so each also checks the change from the previous state:
    // after "trois" a wrong count would have to clear what is shown, and here "trois" comes after
    // four refused lists.
    Cas const cas[] = {
        {"aucune", {}, false},
        {"une", {QStringLiteral("2 phrases")}, false},
        {"deux", {QStringLiteral("a"), QStringLiteral("b")}, false},
        {"quatre", {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}, false},
        {"trois", trois, true},
        {"trois_vides", {QString(), QString(), QString()}, true},
        {"trois_longues", {longue, longue, longue}, true},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        barre->MetsStatistiques(QStringLiteral("5 détections"), c.textes);
        EXPECT_EQ(barre->ATroisStatistiques(), c.montrees);
        // Three empty texts still make three combo items, since emptiness is no reason to drop an
        // entry here. A list of any other size leaves the combo box empty.
        EXPECT_EQ(barre->DonneCombo()->count(), c.montrees ? 3 : 0);
        if (!c.montrees) {
            EXPECT_TRUE(barre->DonneLibelleStatistiques()->text().isEmpty());
        }
        // The detections text is set in each case, also when the list of statistics is refused.
        // The two parts of the call are independent.
        EXPECT_EQ(barre->DonneLibelleDetections()->text(), QStringLiteral("5 détections"));
    }
}

TEST_F(BarreSansControleur, BalisesMontreesCommeTexte)
{
    barre->MetsStatistiques(QStringLiteral("<b>3</b> détections"),
                            {QStringLiteral("<img src=x>"), QStringLiteral("&amp;"), QStringLiteral("<i>c</i>")});
    // QLabel's automatic format would render a text that looks like markup. Plain text keeps the
    // tags and the entity visible as typed, so a text such as "&amp;" is not turned into "&".
    EXPECT_EQ(barre->DonneLibelleStatistiques()->textFormat(), Qt::PlainText);
    EXPECT_EQ(barre->DonneLibelleDetections()->textFormat(), Qt::PlainText);
    EXPECT_EQ(barre->DonneLibelleStatistiques()->text(), QStringLiteral("<img src=x>   &amp;   <i>c</i>"));
}

TEST_F(BarreSansControleur, StatistiquesDecocheesEtEstAJour)
{
    barre->MetsStatistiques(QStringLiteral("1 détection"), trois);
    // One action per statistic exists after the first call that brings three texts. The fatal
    // check guards the indexing of this list below.
    ASSERT_EQ(barre->DonneActionsStatistiques().size(), 3);
    // EstAJour compares both the detections text and the statistics with what the bar holds; a
    // change in either one must answer false.
    EXPECT_TRUE(barre->EstAJour(QStringLiteral("1 détection"), trois));
    EXPECT_FALSE(barre->EstAJour(QStringLiteral("2 détections"), trois));
    // The statistics actions sit before the language-statistics action.
    QList<QAction *> const menu = barre->DonneMenu()->actions();
    EXPECT_LT(menu.indexOf(barre->DonneActionsStatistiques()[2]),
              menu.indexOf(barre->DonneControleLangue()->DonneActionStatsLangue()));
    // Each statistic's action carries its own preference key as data, ending in its rank. The same
    // keys are read and written in PreferencesLuesEtEcrites.
    EXPECT_EQ(barre->DonneActionsStatistiques()[1]->data().toString(),
              QStringLiteral("fenetres_DPI/Correcteur/StatsAffichay_1"));
    // Giving the same texts again must replace the combo items and not add to them: the count
    // stays 3 and does not become 6.
    barre->MetsStatistiques(QStringLiteral("1 détection"), trois);
    EXPECT_EQ(barre->DonneCombo()->count(), 3);
    EXPECT_EQ(barre->DonneTexteStatistiques(), QStringLiteral("2 phrases   14 mots   80 caractères"));

    // Triggering the action of rank 1 unticks it. The middle text goes from both forms at once, so
    // the line has two texts and the combo box two items.
    barre->DonneActionsStatistiques()[1]->trigger();
    EXPECT_EQ(barre->DonneTexteStatistiques(), QStringLiteral("2 phrases   80 caractères"));
    EXPECT_EQ(barre->DonneCombo()->count(), 2);
    // The texts are the same as before, yet the bar no longer counts as up to date, because one of
    // them has been unticked since.
    EXPECT_FALSE(barre->EstAJour(QStringLiteral("1 détection"), trois));
    // Only ticked actions are triggered. Triggering the one already unticked would tick it again
    // and bring its text back.
    for (QAction *a : barre->DonneActionsStatistiques())
        if (a->isChecked())
            a->trigger();
    EXPECT_TRUE(barre->DonneTexteStatistiques().isEmpty());
    EXPECT_EQ(barre->DonneCombo()->count(), 0);
    // Centred: nothing of the statistics is shown.
    EXPECT_EQ(barre->DonneOrdreItems().front(), QStringLiteral("ressort<"));
}

TEST_F(BarreSansControleur, MasquerLesCommandesCentreLaBarre)
{
    barre->MetsStatistiques(QString(), trois);
    EXPECT_EQ(barre->DonneOrdreItems(), (QStringList{"combo", "libelle", "ecart", "boutons", "ressort>", "detections",
                                                     "langue", "fin", "menu"}));
    // The spy is set after the statistics so that it counts only the two switches below. A signal
    // sent twice for one change would fail the size checks.
    QSignalSpy petite(barre.get(), &BarreDeControle::SignalBarreDeControlePetite);
    barre->DonneActionCommandes()->setChecked(false);
    ASSERT_EQ(petite.size(), 1);
    EXPECT_TRUE(petite[0][0].toBool());
    EXPECT_TRUE(barre->DonneBarreBoutons()->isHidden());
    // With the buttons hidden the bar is centred: "ressort<" comes first and "ressort>" moves from
    // behind the buttons to just before the menu. Apart from the two stretches the items keep
    // their order.
    EXPECT_EQ(barre->DonneOrdreItems(), (QStringList{"ressort<", "combo", "libelle", "ecart", "boutons", "detections",
                                                     "langue", "fin", "ressort>", "menu"}));
    barre->DonneActionCommandes()->setChecked(true);
    ASSERT_EQ(petite.size(), 2);
    EXPECT_FALSE(petite[1][0].toBool());
    EXPECT_EQ(barre->DonneOrdreItems().front(), QStringLiteral("combo"));
}

TEST_F(BarreSansControleur, RedimensionnementEchangeLigneEtCombo)
{
    // The host is shown so that the layout really places the widgets; the geometries read below
    // mean nothing before that. After each resize the pending events are handled first.
    hote.show();
    barre->MetsStatistiques(QStringLiteral("9 détections"), trois);
    barre->resize(1400, 25);
    QCoreApplication::processEvents();
    // isHidden is asked, and not visibility, because it tells whether the widget itself was
    // hidden, whatever the state of its parents.
    EXPECT_TRUE(barre->DonneCombo()->isHidden());
    EXPECT_EQ(barre->DonneLibelleStatistiques()->text(), barre->DonneTexteStatistiques());
    int const ecartLarge = barre->DonneEcart()->width();
    // A gap of 10 is the fixed one of the centred arrangement. More than that shows that the share
    // of the width was used.
    EXPECT_GT(ecartLarge, 10);

    // At 330 the line no longer fits: the combo box takes its place and the label is emptied, so
    // the same statistics are not shown twice.
    barre->resize(330, 25);
    QCoreApplication::processEvents();
    EXPECT_FALSE(barre->DonneCombo()->isHidden());
    EXPECT_TRUE(barre->DonneLibelleStatistiques()->text().isEmpty());
    // The command buttons stay right of the combo box.
    EXPECT_GE(barre->DonneBarreBoutons()->x(), barre->DonneCombo()->geometry().right());

    // Widening again must undo the exchange completely. An arrangement that only ever switched to
    // the combo box would pass the first half and fail here.
    barre->resize(1400, 25);
    QCoreApplication::processEvents();
    EXPECT_TRUE(barre->DonneCombo()->isHidden());
    EXPECT_EQ(barre->DonneLibelleStatistiques()->text(), barre->DonneTexteStatistiques());
    // A geometry read from the widgets: the line before the buttons.
    EXPECT_LT(barre->DonneLibelleStatistiques()->geometry().right(), barre->DonneBarreBoutons()->x());
    hote.hide();
}

struct CasBoutons {
    char const *nom;
    uint64_t commandes;
    // Commands whose actions are disabled on the host for the row. They make AjusteBoutons fall
    // back from its first choice to another command of the same kind.
    std::vector<int> inactives;
    int corriger;
    bool corrigerActif;
    int ignorer;
};

TEST_F(BarreSansControleur, AjusteBoutonsSelonLesCommandesPermises)
{
    // Commands allowed by the bits are tried in a fixed order. For cmdCorriger the button takes
    // 981; with 981 disabled it takes 977; with 981, 977 and 979 all disabled it shows 979 and is
    // itself disabled. The ignore button goes from 1006 to 1004 when 1006 and 1002 are disabled,
    // and takes 1014 or 1015 only when cmdReactiver comes without cmdTaire.
    CasBoutons const cas[] = {
        {"aucune", cmdAucune, {}, 979, false, 1006},
        {"corriger", cmdCorriger, {}, 981, true, 1006},
        {"corriger_identiques_inactif", cmdCorriger, {981}, 977, true, 1006},
        {"corriger_tout_inactif", cmdCorriger, {981, 977, 979}, 979, false, 1006},
        {"retablir", cmdRetablir, {992}, 988, true, 1006},
        {"uniformiser", cmdUniformiser, {984}, 998, true, 1006},
        {"remplacer", cmdRemplacer, {}, 987, true, 1006},
        {"supprimer", cmdSupprimer, {}, 1020, true, 1006},
        {"ignorer_inactif", cmdIgnorer, {1006, 1002}, 979, false, 1004},
        {"reactiver", cmdReactiver, {1014}, 979, false, 1015},
        {"reactiver_et_taire", cmdReactiver | cmdTaire, {}, 979, false, 1006},
        {"tous_les_bits", ~uint64_t(0), {}, 981, true, 1006},
    };
    for (CasBoutons const &c : cas) {
        SCOPED_TRACE(c.nom);
        // All actions are set again for each row, enabled ones included. Otherwise a command
        // disabled by one row would still be disabled in the next.
        for (auto const &[commande, action] : hote.actions)
            action->setEnabled(std::find(c.inactives.begin(), c.inactives.end(), commande) == c.inactives.end());
        // The last row passes all 64 bits, including any that name no command. Correcting then
        // wins over the other kinds, and ignoring over reactivating.
        barre->AjusteBoutons(static_cast<eCommandesCorrecteur>(c.commandes));
        EXPECT_EQ(hote.CommandeDe(barre->DonneBoutonCorriger()), c.corriger);
        EXPECT_EQ(barre->DonneBoutonCorriger()->isEnabled(), c.corrigerActif);
        EXPECT_EQ(hote.CommandeDe(barre->DonneBoutonIgnorer()), c.ignorer);
        // Binding a button to another action may bring another icon; its size must stay 12 by 12
        // after each change.
        EXPECT_EQ(barre->DonneBoutonCorriger()->iconSize(), QSize(12, 12));
    }
}

TEST_F(BarreSansControleur, PreferencesLuesEtEcrites)
{
    PrefsQt *prefs = PrefsQt::Instance();
    ASSERT_NE(prefs, nullptr);
    // The off state is written once as the number 0 and once as the text "false". Both must read
    // as unticked, because a stored preference may come back in either form.
    prefs->MetsValeur(0, UniChaine(u"fenetres_DPI/Correcteur/BarreBoutonsAffichay"), 0);
    prefs->MetsValeur(0, UniChaine(u"fenetres_DPI/Correcteur/StatsAffichay_Langue"), QStringLiteral("false"));
    prefs->MetsValeur(0, UniChaine(u"fenetres_DPI/Correcteur/StatsAffichay_1"), 0);
    // A second bar is built after the preferences are written and reads them explicitly. The
    // fixture's own bar existed before and is not used for this.
    BarreDeControle nouvelle(&hote, &hote);
    nouvelle.LisPreferences();
    EXPECT_FALSE(nouvelle.DonneActionCommandes()->isChecked());
    EXPECT_TRUE(nouvelle.DonneBarreBoutons()->isHidden());
    EXPECT_FALSE(nouvelle.DonneControleLangue()->DonneActionStatsLangue()->isChecked());
    EXPECT_FALSE(nouvelle.DonneControleLangue()->StatistiquesMontrees());
    // The choice for rank 1 was read before any statistics arrived. It must hold when the three
    // actions are made, so "14 mots" is left out from the first display.
    nouvelle.MetsStatistiques(QString(), trois);
    EXPECT_EQ(nouvelle.DonneTexteStatistiques(), QStringLiteral("2 phrases   80 caractères"));

    nouvelle.DonneActionCommandes()->setChecked(true);
    nouvelle.DonneActionsStatistiques()[0]->setChecked(false);
    // Changes to the actions are checked in the store after this call. The value of rank 1, read
    // as 0 and not touched, must be written back as 0 too.
    nouvelle.SauvePreferences();
    // Values are compared as text, which gives one form for a number or a string: "1" for ticked
    // and "0" for unticked.
    auto lis = [&](char16_t const *cle) { return prefs->DonneValeur(0, UniChaine(cle), QVariant()).toString(); };
    EXPECT_EQ(lis(u"fenetres_DPI/Correcteur/BarreBoutonsAffichay"), QStringLiteral("1"));
    EXPECT_EQ(lis(u"fenetres_DPI/Correcteur/StatsAffichay_0"), QStringLiteral("0"));
    EXPECT_EQ(lis(u"fenetres_DPI/Correcteur/StatsAffichay_1"), QStringLiteral("0"));
    EXPECT_EQ(lis(u"fenetres_DPI/Correcteur/StatsAffichay_2"), QStringLiteral("1"));
    EXPECT_EQ(lis(u"fenetres_DPI/Correcteur/StatsAffichay_Langue"), QStringLiteral("0"));
    // The preferences object is shared by the whole process. Without this reset, bars made by
    // later tests that read these keys would start with their buttons and statistics hidden.
    for (char16_t const *cle : {u"fenetres_DPI/Correcteur/BarreBoutonsAffichay", u"fenetres_DPI/Correcteur/StatsAffichay_0",
                                u"fenetres_DPI/Correcteur/StatsAffichay_1", u"fenetres_DPI/Correcteur/StatsAffichay_2",
                                u"fenetres_DPI/Correcteur/StatsAffichay_Langue"})
        prefs->MetsValeur(0, UniChaine(cle), 1);
}

TEST_F(BarreSansControleur, NomAccessibleParLaFabriqueDuProgramme)
{
    // Qt keeps the interface it made for an object and returns it at later queries, so the factory
    // must be installed before the first query for the bar.
    QAccessible::installFactory(&CreeInterfaceAccessible);
    barre->MetsStatistiques(QString(), trois);
    QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(barre.get());
    ASSERT_NE(interface, nullptr);
    EXPECT_NE(dynamic_cast<BarreDeControleAccessible *>(interface), nullptr);
    EXPECT_EQ(interface->role(), QAccessible::Client);
    // The name is the bar's title followed by the same joined text as the label, so a screen
    // reader gets the statistics even when the combo box is shown in place of the line.
    EXPECT_EQ(interface->text(QAccessible::Name),
              QStringLiteral("Barre de contrôle. 2 phrases   14 mots   80 caractères"));
    // A name given to the widget wins.
    barre->setAccessibleName(QStringLiteral("Statistiques"));
    // The same interface object answers differently now: the name is worked out at each request
    // and not stored when the interface is made.
    EXPECT_EQ(interface->text(QAccessible::Name), QStringLiteral("Statistiques"));
    // Accessibility factories are global to the process; left in place, this one would also answer
    // in later tests.
    QAccessible::removeFactory(&CreeInterfaceAccessible);
}

// ---- Over the real controller ----

class BarreSurControleur : public soutien_quorvel::EssaiCorrecteurOuvert {
protected:
    // Call this after Ouvre, which provides the controller. The host gets it before the bar is
    // built, because the contents of the bar's menu depend on the controller at construction, as
    // BarreMultiDocument shows.
    void Attache()
    {
        hote.ctrl = ctrl.get();
        barre = std::make_unique<BarreDeControle>(&hote, &hote);
        hote.resize(1400, 30);
        barre->setGeometry(0, 0, 1400, 25);
    }
    void PousseStatistiques()
    {
        // A current prism is needed before the statistics texts are refreshed. One already chosen
        // by the controller is kept.
        if (ctrl->prismeCourant == nullptr)
            ctrl->prismeCourant = Prisme::FiltreCorrLing();
        ctrl->ActualiseTextesStatistiques(true);
        CtrlCorrecteur::TextesStatistiques const &t = ctrl->textesStatistiques;
        // The three texts always go as a list of three, in the order sentences, words, characters,
        // which is the order of the actions and of the preference keys.
        barre->MetsStatistiques(QString(t.principal), {QString(t.phrases), QString(t.mots), QString(t.caracteres)});
    }
    void TearDown() override
    {
        // The bar goes before the base class tears down, since its host holds a plain pointer to
        // the base's controller.
        barre.reset();
        EssaiCorrecteurOuvert::TearDown();
    }
    HoteBarres hote;
    std::unique_ptr<BarreDeControle> barre;
};

TEST_F(BarreSurControleur, TexteFrancaisStatistiquesDetectionsEtBoutons)
{
    Ouvre({u"Ceci est une frase avec des fote. Il dit : « bonjour » ,voila."});
    Attache();
    PousseStatistiques();
    EXPECT_TRUE(barre->ATroisStatistiques());
    EXPECT_TRUE(barre->DonneLibelleDetections()->text().contains(QStringLiteral("détection")));
    EXPECT_TRUE(barre->DonneTexteStatistiques().contains(QStringLiteral("mots")));
    // The text is wholly French: no language entry.
    EXPECT_TRUE(barre->DonneControleLangue()->isHidden());

    // Stepping with the next button's action moves the current detection; the
    // bar follows the controller's allowed commands at each step.
    QAction *suivante = hote.actions[1044];
    // The test makes the link itself: the host's action only reports being triggered, and this
    // connection turns the click into a step of the controller.
    QObject::connect(suivante, &QAction::triggered, [this] { ctrl->ExecuteCommande(cmdSuivante, 0); });
    int precedent = ctrl->indiceDetectionCourante;
    int pas = 0;
    // At most six steps are followed. The loop ends early when a click leaves the current
    // detection where it was.
    for (; pas < 6; ++pas) {
        barre->DonneBoutonSuivant()->click();
        // The bar does not follow the controller by itself here; the allowed commands are handed
        // over after each step, before the buttons are read.
        barre->AjusteBoutons(ctrl->commandesPermises);
        SCOPED_TRACE(pas);
        eCommandesCorrecteur const c = ctrl->commandesPermises;
        // True when none of the five commands that the correct button can carry is allowed. The
        // button must then be disabled, and it falls back to 979 as in the table of AjusteBoutons.
        bool const aucune = (c & (cmdCorriger | cmdRetablir | cmdUniformiser | cmdRemplacer | cmdSupprimer)) == cmdAucune;
        EXPECT_EQ(barre->DonneBoutonCorriger()->isEnabled(), !aucune);
        if ((c & cmdCorriger) != cmdAucune)
            EXPECT_EQ(hote.CommandeDe(barre->DonneBoutonCorriger()), 981);
        else if (aucune) {
            EXPECT_EQ(hote.CommandeDe(barre->DonneBoutonCorriger()), 979);
        }
        // The condition groups as (ignore or silence allowed, or reactivate not allowed) ? 1006 :
        // 1014. So 1014 is expected only when reactivating is allowed and neither ignoring nor
        // silencing is.
        EXPECT_EQ(hote.CommandeDe(barre->DonneBoutonIgnorer()),
                  (c & (cmdIgnorer | cmdTaire)) != cmdAucune || (c & cmdReactiver) == cmdAucune ? 1006 : 1014);
        // The break skips the increment. If the very first click does not move the detection, pas
        // stays 0 and the check after the loop fails.
        if (ctrl->indiceDetectionCourante == precedent)
            break;
        precedent = ctrl->indiceDetectionCourante;
    }
    EXPECT_GT(pas, 0) << "the next button did not move the current detection";
    EXPECT_TRUE(std::any_of(hote.journal.begin(), hote.journal.end(), [](QString const &l) {
        return l.startsWith(QStringLiteral("RemplisMenuCommandes 4 "));
    }));
    EXPECT_TRUE(std::any_of(hote.journal.begin(), hote.journal.end(), [](QString const &l) {
        return l.startsWith(QStringLiteral("RemplisMenuCommandes 5 "));
    }));
}

TEST_F(BarreSurControleur, TexteBilingueDeuxEntreesFrancaisDAbordPuisChoix)
{
    Ouvre({u"Le chat dort sur le canapé. Il fait beau aujourd’hui et nous irons marcher.",
           u"The cat is sleeping on the sofa. We will go for a walk in the park this afternoon."});
    Attache();
    PousseStatistiques();
    ControleLangue *langue = barre->DonneControleLangue();
    std::vector<std::pair<eLangue, QString>> const entrees = langue->DonneEntreesLangues(false);
    ASSERT_EQ(entrees.size(), 2u);
    EXPECT_EQ(entrees[0].first, eLangue::Francais);
    EXPECT_EQ(entrees[1].first, eLangue::Anglais);
    UniChaine libelle;
    ctrl->DonneLibelleLangue(libelle, 1, false);
    // The entries are HTML, so the controller's label is escaped before it is looked for. Language
    // 1 is French and language 2 is English in these calls.
    EXPECT_TRUE(entrees[0].second.contains(QString(libelle).toHtmlEscaped()));
    // The comma sits outside the coloured span, at the end of the first entry, so that the two
    // entries read as a list when placed side by side.
    EXPECT_TRUE(entrees[0].second.endsWith(QStringLiteral("</span>, ")));
    EXPECT_FALSE(langue->isHidden());
    ASSERT_EQ(langue->DonneBoutons().size(), 2);
    EXPECT_TRUE(langue->DonneActionStatsLangue()->isVisible());
    double const fr = ctrl->DonnePourcentageLangue(1);
    double const en = ctrl->DonnePourcentageLangue(2);
    EXPECT_GT(fr, 0);
    EXPECT_GT(en, 0);
    // The two shares may miss 100 by up to 1.5, which leaves room for rounding or for a small part
    // counted in neither language.
    EXPECT_NEAR(fr + en, 100, 1.5);

    // Processing French only strikes English through.
    QAction *traiteFr = barre->DonneActionLangue(4);
    ASSERT_NE(traiteFr, nullptr);
    traiteFr->trigger();
    // The controller holds the languages as a mask with one bit per language number. French is
    // number 1, so French alone is 1 << 1 = 2.
    EXPECT_EQ(ctrl->languesActives, 2);
    // The controller's display is finished asynchronously after a change of languages. The entries
    // are read only once it is done.
    ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    langue->Actualise();
    std::vector<std::pair<eLangue, QString>> const barrees = langue->DonneEntreesLangues(false);
    ASSERT_EQ(barrees.size(), 2u);
    EXPECT_FALSE(barrees[0].second.contains(QStringLiteral("line-through")));
    EXPECT_TRUE(barrees[1].second.contains(QStringLiteral("line-through")));
    // The look: a line of dark pixels across the English entry's middle.
    hote.show();
    QCoreApplication::processEvents();
    QList<DToolButtonRiche *> const boutons = langue->DonneBoutons();
    ASSERT_EQ(boutons.size(), 2);
    // Measures a strike-through without knowing its exact height: in the seven rows around the
    // middle it counts the dark pixels and returns the best row's share of the width. A line of 40
    // dark pixels in a button 60 wide gives about 0.67, while the strokes of letters alone leave
    // gaps and stay lower.
    auto ligneSombre = [](QWidget *w) {
        QImage const image = w->grab().toImage();
        int const milieu = image.height() / 2;
        int meilleure = 0;
        for (int y = milieu - 3; y <= milieu + 3; ++y) {
            int sombres = 0;
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    ++sombres;
            meilleure = std::max(meilleure, sombres);
        }
        // The width is held at 1 or more, so an empty image gives 0 and not a division by zero.
        return static_cast<double>(meilleure) / std::max(1, image.width());
    };
    EXPECT_GT(ligneSombre(boutons[1]), 0.5);
    EXPECT_LT(ligneSombre(boutons[0]), 0.5);
    hote.hide();

    // Showing French only: 2 to the controller; "Afficher tout" gives 14.
    auto const montrees = ctrl->affichagesAffiches.Taille();
    barre->DonneActionLangue(1)->trigger();
    EXPECT_EQ(ctrl->languesAffichees, 2);
    ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    // The English sentences are no longer shown.
    EXPECT_LT(ctrl->affichagesAffiches.Taille(), montrees);
    barre->DonneActionLangue(3)->trigger();
    // 14 is 2 + 4 + 8, the bits of languages 1, 2 and 3. It is wider than the two languages found
    // in this text.
    EXPECT_EQ(ctrl->languesAffichees, 14);

    // A click on the English entry selects the languages prism and shows English.
    traiteFr = barre->DonneActionLangue(6);
    traiteFr->trigger();
    ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    langue->Actualise();
    ASSERT_EQ(langue->DonneBoutons().size(), 2);
    // Earlier steps also wrote to the journal. After clearing it, the lines found can only come
    // from the click.
    hote.journal.clear();
    langue->DonneBoutons()[1]->click();
    EXPECT_TRUE(hote.journal.contains(QStringLiteral("SelectionnePrisme")));
    EXPECT_TRUE(hote.journal.contains(QStringLiteral("LangueCliquay 2")));
    EXPECT_EQ(hote.prismeSelectionne, Prisme::FiltreLangues());

    // The short form and the statistics switch.
    langue->MetsFormeLongue(false);
    EXPECT_FALSE(langue->EstFormeLongue());
    // In the short form the control asks for no more than its minimum width, so a layout has
    // nothing left to shrink.
    EXPECT_EQ(langue->sizeHint().width(), langue->minimumSizeHint().width());
    langue->DonneActionStatsLangue()->setChecked(false);
    // Both widths drop to 0 when the statistics are switched off, so the control takes no room in
    // the bar even though its buttons still exist.
    EXPECT_EQ(langue->sizeHint().width(), 0);
    EXPECT_EQ(langue->minimumSizeHint().width(), 0);

    // While a batch runs the choices are disabled when the menu opens.
    ctrl->occupay = true;
    // The signal is emitted directly, so the refresh done on opening runs without a popup on
    // screen. The state is checked in both directions to show that it is read again at each
    // opening.
    emit barre->DonneMenu()->aboutToShow();
    EXPECT_FALSE(barre->DonneActionLangue(3)->isEnabled());
    ctrl->occupay = false;
    emit barre->DonneMenu()->aboutToShow();
    EXPECT_TRUE(barre->DonneActionLangue(3)->isEnabled());
}

TEST(BarreMultiDocument, StatistiquesParDocumentDansLeMenu)
{
    ASSERT_NE(soutien_quorvel::MoteurCorrecteur::Contexte(), nullptr);
    // The second argument makes a controller for several documents. The locals are declared so
    // that the bar is destroyed first, then the host, then the controller they refer to.
    CtrlCorrecteur ctrl(*soutien_quorvel::MoteurCorrecteur::Contexte(), true);
    HoteBarres hote;
    hote.ctrl = &ctrl;
    BarreDeControle barre(&hote, &hote);
    QList<QAction *> const actions = barre.DonneMenu()->actions();
    ASSERT_GE(actions.size(), 3);
    EXPECT_EQ(actions[0], barre.DonneActionCommandes());
    // The per-document action comes between the show-commands action and the separator, which
    // moves from position 1 to position 2 compared with a single-document bar.
    EXPECT_EQ(actions[1], barre.DonneActionParDocument());
    EXPECT_TRUE(actions[2]->isSeparator());
    barre.DonneActionParDocument()->setChecked(true);
    // The action writes straight into the controller's flag, without another call on the bar.
    EXPECT_TRUE(ctrl.statsDocumentCourant);
}

TEST_F(BarreSurControleur, PourcentagesChangesGardentLesBoutons)
{
    Ouvre({u"Le chat dort sur le canapé. Il fait beau aujourd’hui et nous irons marcher.",
           u"The cat is sleeping on the sofa. We will go for a walk in the park this afternoon."});
    Attache();
    PousseStatistiques();
    ControleLangue *langue = barre->DonneControleLangue();
    langue->Actualise();
    QList<DToolButtonRiche *> const avant = langue->DonneBoutons();
    ASSERT_EQ(avant.size(), 2);
    // A QPointer turns null when its object is deleted. Raw pointers would not do: a new button
    // could be given the address of a deleted one and pass for the same.
    QList<QPointer<DToolButtonRiche>> gardes;
    for (DToolButtonRiche *b : avant)
        gardes.append(b);

    // New shares, the same languages: the same buttons show the new texts.
    ctrl->pourcentagesLangues[1] = 37;
    ctrl->pourcentagesLangues[2] = 63;
    langue->Actualise();
    // Deletions asked with deleteLater are carried out now. A button that had been replaced would
    // still look alive without this line.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::vector<std::pair<eLangue, QString>> const entrees = langue->DonneEntreesLangues(false);
    ASSERT_EQ(entrees.size(), 2u);
    QList<DToolButtonRiche *> const apres = langue->DonneBoutons();
    ASSERT_EQ(apres.size(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_FALSE(gardes[i].isNull());
        EXPECT_EQ(apres[i], gardes[i].data());
        QTextDocument attendu;
        // The button's text is compared with the plain text of the HTML entry, as QTextDocument
        // reads it, since the markup itself does not appear in text().
        attendu.setHtml(entrees[static_cast<std::size_t>(i)].second);
        EXPECT_EQ(apres[i]->text(), attendu.toPlainText());
        EXPECT_EQ(apres[i]->property("langueControle").toInt(), static_cast<int>(entrees[static_cast<std::size_t>(i)].first));
    }
    EXPECT_TRUE(apres[0]->text().contains(QStringLiteral("37"))) << apres[0]->text().toStdString();
    EXPECT_TRUE(apres[1]->text().contains(QStringLiteral("63"))) << apres[1]->text().toStdString();
    // The menu action's text is the buttons' texts put end to end. The comma at the end of the
    // first entry serves as the separator here too.
    EXPECT_EQ(langue->DonneActionStatsLangue()->text(), apres[0]->text() + apres[1]->text());

    // The short form fixes the widths; the next refresh leaves them free, as
    // new buttons would be.
    langue->MetsFormeLongue(false);
    langue->MetsFormeLongue(true);
    langue->Actualise();
    for (DToolButtonRiche *b : langue->DonneBoutons()) {
        EXPECT_EQ(b->minimumWidth(), 0);
        // QWIDGETSIZE_MAX is Qt's value for a width without a limit. A kept button that stayed
        // fixed would cut off a longer text later on.
        EXPECT_EQ(b->maximumWidth(), QWIDGETSIZE_MAX);
    }

    // Another set of languages: one button per new entry, in its order.
    ctrl->pourcentagesLangues[1] = 100;
    ctrl->pourcentagesLangues[2] = 0;
    langue->Actualise();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::vector<std::pair<eLangue, QString>> const autres = langue->DonneEntreesLangues(false);
    QList<DToolButtonRiche *> const refaits = langue->DonneBoutons();
    ASSERT_EQ(static_cast<std::size_t>(refaits.size()), autres.size());
    for (std::size_t i = 0; i < autres.size(); ++i)
        EXPECT_EQ(refaits[static_cast<qsizetype>(i)]->property("langueControle").toInt(),
                  static_cast<int>(autres[i].first));
}

TEST_F(BarreSurControleur, PourcentagesHorsBornesMontresBornes)
{
    Ouvre({u"Le chat dort. The cat sleeps on the warm sofa."});
    Attache();
    // The values are placed directly in the controller, past any check on their way in. The
    // control has to bound them itself when it composes its entries.
    ctrl->pourcentagesLangues[1] = 250;
    ctrl->pourcentagesLangues[2] = -40;
    // Neither share reads as a mixed text: the entries follow the choice
    // offered, and the engine is never asked for more than 100 %.
    std::vector<std::pair<eLangue, QString>> const entrees = barre->DonneControleLangue()->DonneEntreesLangues(false);
    for (auto const &[l, html] : entrees)
        EXPECT_FALSE(html.contains(QStringLiteral("250"))) << html.toStdString();
}

} // namespace
