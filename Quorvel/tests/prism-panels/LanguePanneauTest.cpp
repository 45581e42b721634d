// The panels' language toggle and the options strip on a controller without
// personal context: which button is checked, when the panel is made again,
// a refused language, and the strip hidden for a prism without options.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QImage>
#include <QVBoxLayout>

#include <functional>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/prism-panels/PanneauParent.h"
#include "Quorvel/prism-panels/WidgetOptionsPourPrisme.h"
#include "libguikit/core/DControleBoutonsExclusifs.h"

namespace {

class PanneauEssai : public PanneauParent {
public:
    explicit PanneauEssai(CtrlCorrecteur &ctrl) : PanneauParent(ctrl, nullptr, true) {}
    // Counts the calls instead of rebuilding anything. A call made from the base constructor would
    // not reach this override, so the count starts at 0 once the panel is built.
    void Reconstruis() override { ++reconstructions; }
    int reconstructions = 0;
};

int Coche(PanneauParent const &panneau)
{
    // An invalid identifier means that no button is checked and becomes -1. In the tests below
    // French is button 1 and English is button 2.
    QVariant const id = panneau.DonneBasculeLangue()->DonneIdentifiantCochay();
    return id.isValid() ? id.toInt() : -1;
}

} // namespace

TEST(LanguePanneau, LaBasculeEtSesLangues)
{
    struct Cas {
        char const *nom;
        eLangue languePanneau;  // the controller's before
        bool montrer;
        eLangue langue;
        bool visible;           // the toggle after
        int coche;              // the button checked after (-1: unchanged)
        int reconstructions;
    };
    // The controller has no personal context: every language is refused, and
    // the panel is still made again for the one it had.
    Cas const cas[] = {
        {"shown_for_english_from_french", eLangue::Francais, true, eLangue::Anglais, true, 2, 1},
        {"shown_for_the_panel_language", eLangue::Anglais, true, eLangue::Anglais, true, 2, 0},
        {"hidden", eLangue::Francais, false, eLangue::Anglais, false, -1, 0},
        {"an_unknown_language", eLangue::Francais, true, eLangue::Autre, true, -1, 0},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        CtrlCorrecteur ctrl;
        // Set before the panel is constructed, so that the panel finds this language from its
        // first moment. In the first case that is French, and asking for English then checks
        // button 2 and rebuilds once; when it is already English, nothing has to be rebuilt.
        ctrl.languePanneau = c.languePanneau;
        PanneauEssai panneau(ctrl);
        // The panel itself is never shown, so isVisible would be false whatever the toggle's
        // state. isVisibleTo asks whether the toggle would appear if the panel did.
        EXPECT_FALSE(panneau.DonneBasculeLangue()->isVisibleTo(&panneau));
        EXPECT_EQ(panneau.DonneBasculeLangue()->objectName(), QStringLiteral("BasculeLanguePrisme"));
        // Read before the call, because rows with -1 expect whichever button was checked to stay
        // checked.
        int const avant = Coche(panneau);
        panneau.MetsLangue(c.montrer, c.langue);
        EXPECT_EQ(panneau.DonneBasculeLangue()->isVisibleTo(&panneau), c.visible);
        EXPECT_EQ(Coche(panneau), c.coche < 0 ? avant : c.coche);
        EXPECT_EQ(panneau.reconstructions, c.reconstructions);
        EXPECT_EQ(ctrl.languePanneau, c.languePanneau) << "a refused language was taken";
    }
}

TEST(LanguePanneau, CocheLangueSurUneBasculeCacheeNeFaitRien)
{
    CtrlCorrecteur ctrl;
    ctrl.languePanneau = eLangue::Francais;
    PanneauEssai panneau(ctrl);
    panneau.MetsLangue(true, eLangue::Francais);
    // Starts the count afresh, so that the check after CocheLangue does not depend on what the
    // setup did.
    panneau.reconstructions = 0;
    panneau.MetsLangue(false, eLangue::Francais);
    ASSERT_FALSE(panneau.DonneBasculeLangue()->isVisibleTo(&panneau));
    // The toggle is hidden at this point, so the request is dropped: French, button 1, stays
    // checked and no rebuild follows.
    panneau.CocheLangue(eLangue::Anglais);
    EXPECT_EQ(Coche(panneau), 1);
    EXPECT_EQ(panneau.reconstructions, 0);

    // Shown, the same call checks English and the panel is made again; the
    // unchecking of French that comes with it is ignored.
    panneau.MetsLangue(true, eLangue::Francais);
    panneau.CocheLangue(eLangue::Anglais);
    EXPECT_EQ(Coche(panneau), 2);
    EXPECT_EQ(panneau.reconstructions, 1);
    // The language asked for is kept apart from languePanneau, which the previous test shows
    // unchanged after a refusal.
    EXPECT_EQ(ctrl.languePanneauDemandee, eLangue::Anglais);
}

TEST(OptionsPrisme, SansOptionsLaBandeSeCacheEtNeRevientPasDElleMeme)
{
    // This setting is static and so shared by every strip in the process. It is put back to -1 at
    // the end so that later tests do not inherit the 0.
    WidgetOptionsPourPrisme::MetsAnimationsPermises(0);
    QWidget parent;
    parent.resize(300, 200);
    // The parent owns the strip and deletes it when it goes out of scope.
    auto *options = new WidgetOptionsPourPrisme(nullptr, &parent);
    options->MetsHauteurRepliee(25);
    parent.show();
    // Parent and strip are both shown first, as a widget is visible only if its ancestors are. The
    // strip found hidden afterwards was therefore hidden by the rebuild.
    options->show();
    options->ReconstruisSectionOptions();
    EXPECT_FALSE(options->isVisible());
    EXPECT_EQ(options->DonnePanneauOptions(), nullptr);
    // A second rebuild must reach the same state, not show the strip again.
    options->ReconstruisSectionOptions();
    EXPECT_FALSE(options->isVisible());
    // Folded without options, the strip keeps its folded height.
    EXPECT_EQ(options->height(), 25);
    EXPECT_EQ(options->DonneBoutonDeplier()->objectName(), QStringLiteral("boutonOptions"));
    EXPECT_EQ(options->DonneBoutonReplier()->objectName(), QStringLiteral("boutonOptionsDevoilay"));
    EXPECT_FALSE(options->DonneBoutonDeplier()->accessibleName().isEmpty());
    EXPECT_FALSE(options->DonneBoutonReplier()->accessibleName().isEmpty());
    WidgetOptionsPourPrisme::MetsAnimationsPermises(-1);
}

TEST(OptionsPrisme, LeMotOptionsSurLeBoutonToujoursOuSousLaSouris)
{
    struct Cas {
        char const *nom;
        bool toujours;
        bool sousLaSouris;
        bool peint;
    };
    Cas const cas[] = {
        {"always", true, false, true},
        {"hover_only_away", false, false, false},
        {"hover_only_under", false, true, true},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        BoutonDevoilementOptionsPrisme bouton(nullptr);
        bouton.resize(120, 24);
        bouton.MetsEtiquetteToujoursAffichee(c.toujours);
        // Sets by hand the attribute that underMouse() reads, so hovering is tested without moving
        // a real pointer.
        bouton.setAttribute(Qt::WA_UnderMouse, c.sousLaSouris);
        EXPECT_EQ(bouton.PeintEtiquette(), c.peint);
        QImage const image = bouton.grab().toImage();
        // Counts pixels of exactly the label's colour. Smoothed letter edges blend with the
        // background and do not count, and up to 3 chance matches still pass as no label.
        int gris = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y).rgb() == BoutonDevoilementOptionsPrisme::CouleurEtiquette().rgb())
                    ++gris;
        EXPECT_EQ(gris > 3, c.peint) << gris;
    }
}

TEST(PanneauParent, LaTailleDUneTarte)
{
    struct Cas {
        char const *nom;
        int largeur;
        bool parent;
        double hauteurZone;
        int cote;
    };
    // The smallest side, which wins over every other limit: a panel 20 wide still gives 116.
    double const h = 116;
    Cas const cas[] = {
        {"zone_of_height_0", 250, true, 0, 116},
        {"a_quarter_of_the_zone", 250, true, 800, 200},
        {"the_panel_width", 150, true, 4000, 150},
        {"at_most_300", 900, true, 4000, 300},
        {"without_parent", 900, false, 4000, 116},
        {"narrow_panel", 20, true, 4000, 116},
        {"negative_zone", 250, true, -50, 116},
    };
    // The side is a quarter of the zone's height, limited by the panel's width and by 300, then
    // raised to at least h. For example, 800 gives 200, while 4000 gives 1000, cut to 150 in a
    // panel 150 wide and to 300 in one 900 wide. Without a parent the answer is h, whatever the
    // zone.
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(PanneauParent::CoteTarte(h, c.largeur, c.parent, c.hauteurZone), c.cote);
    }
}

TEST(PanneauParent, LesStylesDesCadres)
{
    struct Cas {
        char const *nom;
        // A std::function holds both the plain static functions and the lambdas that fix the
        // second argument of the border variant.
        std::function<void(QWidget *)> applique;
        QString objet;
        QMargins marges;
    };
    Cas const cas[] = {
        {"primary", PanneauParent::MetsStylePanneauPrimaire, QStringLiteral("PanneauPrimaire"), {0, 0, 0, 0}},
        {"tertiary", PanneauParent::MetsStylePanneauTertiaire, QStringLiteral("PanneauTertiaire"), {8, 0, 8, 0}},
        {"tertiary_title", PanneauParent::MetsStylePanneauTertiaireAvecTitre,
         QStringLiteral("PanneauTertiaireAvecTitre"), {0, 17, 0, 0}},
        {"bordered", [](QWidget *w) { PanneauParent::MetsStylePanneauTertiaireBordure(w, true); },
         QStringLiteral("PanneauTertiaireAvecBordure"), {8, 0, 8, 0}},
        {"unbordered", [](QWidget *w) { PanneauParent::MetsStylePanneauTertiaireBordure(w, false); },
         QStringLiteral("PanneauTertiaireSansBordure"), {8, 0, 8, 0}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        QWidget w;
        auto *d = new QVBoxLayout(&w);
        // Starting from 3 on all sides makes an expected 0 a real change. The layout is installed
        // before the style is applied because the margins checked are the layout's. QMargins runs
        // left, top, right, bottom, so {0, 17, 0, 0} leaves room above only.
        d->setContentsMargins(3, 3, 3, 3);
        c.applique(&w);
        EXPECT_EQ(w.objectName(), c.objet);
        EXPECT_EQ(d->contentsMargins(), c.marges);
    }
}
