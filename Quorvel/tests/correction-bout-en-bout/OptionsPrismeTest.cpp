// A user adjusts a style prism under its list: in "Répétitions" the "Options"
// strip unfolds over the prism's own options; turning off the nouns makes the
// repeated nouns leave the list at once, and folding hides the options again.

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeLine>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/preferences-window/VuePanneauReglage.h"
#include "Quorvel/preferences/ContexteDAffichage.h"
#include "Quorvel/prism-panels/WidgetOptionsPourPrisme.h"
#include "Quorvel/tests/correction-bout-en-bout/OutilsCorrection.h"
#include "libcorekit/settings/Reglage.h"
#include "libguikit/core/DCheckBox.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/prisms/Prisme.h"

using namespace essais_correction;

namespace {

// Nouns repeated from one sentence to the next, beside a repeated verb.
constexpr char kTexte[] = "La maison du village est grande. La maison du village est belle.\n"
                          "Nous regardons la maison du village. Nous regardons encore le village.\n";

class OptionsPrismeBoutEnBout : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(Appli::Instance(), nullptr);
        ASSERT_TRUE(FenetresCorrecteur().empty()) << "a window of an earlier test is still open";
        WidgetOptionsPourPrisme::MetsAnimationsPermises(0);
    }
    void TearDown() override
    {
        ProgrammeEnProcessus::FermeTout();
        WidgetOptionsPourPrisme::MetsAnimationsPermises(-1);
    }

    ZoneCorrection *OuvreTexte()
    {
        QString const cible = dossier.filePath(QStringLiteral("repetitions.txt"));
        QFile f(cible);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(kTexte);
        f.close();
        ExecuteLigne({cible});
        ZoneCorrection *trouvee = nullptr;
        bool const ok = AttendsQue([&] {
            for (FenCorrecteur *fen : FenetresCorrecteur()) {
                ZoneCorrection *z = fen->DonneZoneCourante();
                TexteurDocumentLocal *doc = DocumentLocal(z);
                if (doc != nullptr && QString(doc->DonneNomDocument()) == QStringLiteral("repetitions.txt")) {
                    trouvee = z;
                    return true;
                }
            }
            return false;
        });
        if (!ok || !AttendsAnalyse(trouvee))
            return nullptr;
        return trouvee;
    }

    QTemporaryDir dossier;
};

// The words underlined in the text, and the texts of the list's rows.
QStringList TextesLignes(ZoneCorrection *zone)
{
    QStringList textes;
    for (SouligneQt *s : Soulignes(zone))
        textes << TexteDe(zone, s);
    for (QModelIndex const &i : LignesDetections(zone))
        textes << QString(zone->DonneModeleDetections()->DonneElement(i)->DonneTexteSimple());
    return textes;
}

// The check box of the panel that shows the setting of that key.
QCheckBox *CaseDe(VuePanneauReglage *panneau, Reglage const *reglage)
{
    UniChaine const cle = reglage->DonneCle(u'/');
    for (auto const &[r, w] : panneau->DonneWidgetsParReglage())
        if (r->DonneCle(u'/') == cle)
            if (auto *boite = qobject_cast<DCheckBox *>(w))
                return boite->PreteCase();
    return nullptr;
}

bool Mentionne(QStringList const &lignes, QString const &mot)
{
    for (QString const &l : lignes)
        if (l.contains(mot, Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

TEST_F(OptionsPrismeBoutEnBout, LesOptionsDesRepetitionsSAppliquentAussitotSousLaListe)
{
    ZoneCorrection *zone = OuvreTexte();
    ASSERT_NE(zone, nullptr);
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    WidgetOptionsPourPrisme *options = zone->DonneOptionsPrisme();
    ASSERT_NE(options, nullptr);
    // The correction prism has no options: no strip.
    EXPECT_FALSE(options->isVisible());

    ReglagesLing &reglages = ctrl->contextePerso->DonneReglagesLing();
    Reglage *noms = reglages.OptionsModeStyleRepetitions(ReglagesLing::typOptionsModeStyleRepetitions(10));
    ASSERT_NE(noms, nullptr);
    bool const nomsAvant = noms->ValeurBooleen();
    ASSERT_TRUE(nomsAvant) << "the nouns are left out of the repetitions from the start";
    struct Remise {
        Reglage *r;
        ~Remise() { r->MetsValeur(true); }
    } remise{noms};

    // The Style pane's "Répétitions": the strip shows, folded, under the list.
    zone->SelectionnePrisme(Prisme::FiltreStyleRepetitions());
    ASSERT_TRUE(AttendsQue([&] { return options->isVisible(); })) << "no options strip under the repetitions";
    // The run's first show opens the strip for a moment, then folds it back.
    ASSERT_TRUE(AttendsQue([&] { return !options->EstDeplie(); }, 3000)) << "the first-show hint did not fold back";
    EXPECT_TRUE(options->DonneCadreReplie()->isVisible());
    EXPECT_FALSE(options->DonneCadreOptions()->isVisible());
    EXPECT_GE(options->geometry().top(), zone->DonneVueDetections()->geometry().bottom())
        << "the strip is not under the list";

    ASSERT_TRUE(AttendsAnalyse(zone));
    QStringList avant;
    ASSERT_TRUE(AttendsQue([&] {
        avant = TextesLignes(zone);
        return Mentionne(avant, QStringLiteral("maison"));
    })) << avant.join(u'|').toStdString();

    // Unfolded by its button: the prism's options, among them the nouns box.
    QTest::mouseClick(options->DonneBoutonDeplier(), Qt::LeftButton);
    ASSERT_TRUE(options->EstDeplie());
    EXPECT_TRUE(options->DonneCadreOptions()->isVisible());
    EXPECT_FALSE(options->DonneCadreReplie()->isVisible());
    VuePanneauReglage *panneau = options->DonnePanneauOptions();
    ASSERT_NE(panneau, nullptr);
    auto *caseNoms = CaseDe(panneau, noms);
    ASSERT_NE(caseNoms, nullptr) << "no check box for the nouns";
    ASSERT_TRUE(AttendsQue([&] { return caseNoms->isVisible(); }));
    EXPECT_TRUE(caseNoms->isChecked());

    // Unchecked: applied at once, without a confirmation; the repeated nouns
    // leave the list.
    QTest::mouseClick(caseNoms, Qt::LeftButton, {}, QPoint(6, caseNoms->height() / 2));
    EXPECT_FALSE(caseNoms->isChecked());
    EXPECT_FALSE(noms->ValeurBooleen());
    QStringList apres;
    EXPECT_TRUE(AttendsQue([&] {
        apres = TextesLignes(zone);
        return !Mentionne(apres, QStringLiteral("maison")) && !Mentionne(apres, QStringLiteral("village"));
    })) << apres.join(u'|').toStdString();

    // Another style prism with options and back: the same panel, unfolded.
    zone->SelectionnePrisme(Prisme::FiltreStyleRepetitions());
    EXPECT_EQ(options->DonnePanneauOptions(), panneau);

    // Folded by the other button: the options are hidden again.
    QTest::mouseClick(options->DonneBoutonReplier(), Qt::LeftButton);
    EXPECT_FALSE(options->EstDeplie());
    EXPECT_FALSE(options->DonneCadreOptions()->isVisible());
    EXPECT_TRUE(options->DonneCadreReplie()->isVisible());

    // Checked again: the nouns come back.
    QTest::mouseClick(options->DonneBoutonDeplier(), Qt::LeftButton);
    caseNoms = CaseDe(options->DonnePanneauOptions(), noms);
    ASSERT_NE(caseNoms, nullptr);
    QTest::mouseClick(caseNoms, Qt::LeftButton, {}, QPoint(6, caseNoms->height() / 2));
    EXPECT_TRUE(noms->ValeurBooleen());
    EXPECT_TRUE(AttendsQue([&] { return Mentionne(TextesLignes(zone), QStringLiteral("maison")); }));

    // A prism without options takes the strip away.
    zone->SelectionnePrisme(Prisme::FiltrePerformances());
    EXPECT_TRUE(AttendsQue([&] { return !options->isVisible(); }));
}

// The strip's folding, animated or not, its first-show hint once a run, the
// word drawn on its buttons, and a tab closed while it folds.
TEST_F(OptionsPrismeBoutEnBout, LePliageLIndiceDuPremierAffichageEtLEtiquetteDesBoutons)
{
    for (int const animations : {0, 1}) {
        SCOPED_TRACE(animations ? "animated" : "not animated");
        WidgetOptionsPourPrisme::MetsAnimationsPermises(animations);
        WidgetOptionsPourPrisme::OublieIndiceMontre();
        ZoneCorrection *zone = OuvreTexte();
        ASSERT_NE(zone, nullptr);
        WidgetOptionsPourPrisme *options = zone->DonneOptionsPrisme();
        int const hauteurRepliee = zone->DonneBarreEnBas()->height();

        // The first show in the run: unfolded at once, without animation...
        zone->SelectionnePrisme(Prisme::FiltreStyleRepetitions());
        ASSERT_TRUE(options->isVisible());
        EXPECT_TRUE(options->EstDeplie());
        EXPECT_TRUE(WidgetOptionsPourPrisme::IndiceMontre());
        EXPECT_NE(options->DonneLigneOuverture()->state(), QTimeLine::Running);
        EXPECT_NE(options->DonnePanneauOptions(), nullptr);
        // ...then folded back half a second later.
        QElapsedTimer chrono;
        chrono.start();
        ASSERT_TRUE(AttendsQue([&] { return !options->EstDeplie(); }, 3000));
        EXPECT_GE(chrono.elapsed(), WidgetOptionsPourPrisme::kDelaiIndice - 50);
        ASSERT_TRUE(AttendsQue([&] { return options->height() == hauteurRepliee; }, 3000)) << options->height();
        EXPECT_TRUE(options->isVisible()) << "folding hid the whole strip";

        // Shown again: no second hint.
        zone->SelectionnePrisme(Prisme::FiltrePerformances());
        ASSERT_TRUE(AttendsQue([&] { return !options->isVisible(); }));
        zone->SelectionnePrisme(Prisme::FiltreStyleRepetitions());
        ASSERT_TRUE(options->isVisible());
        EXPECT_FALSE(options->EstDeplie());

        // Unfolded: animated only when the system animates.
        QTest::mouseClick(options->DonneBoutonDeplier(), Qt::LeftButton);
        EXPECT_TRUE(options->EstDeplie());
        EXPECT_EQ(options->DonneLigneOuverture()->state() == QTimeLine::Running, animations == 1);
        ASSERT_TRUE(AttendsQue([&] { return options->height() > hauteurRepliee + 10; }, 3000)) << options->height();
        EXPECT_TRUE(AttendsQue([&] { return options->DonneLigneOuverture()->state() != QTimeLine::Running; }, 3000));

        // The fold button always draws the word; the unfold button only
        // under the mouse.
        BoutonDevoilementOptionsPrisme *replier = options->DonneBoutonReplier();
        EXPECT_TRUE(replier->PeintEtiquette());
        QImage const image = replier->grab().toImage();
        int gris = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y).rgb() == BoutonDevoilementOptionsPrisme::CouleurEtiquette().rgb())
                    ++gris;
        EXPECT_GT(gris, 3) << "no grey word on the fold button";

        // Folded by the button, and the tab closed during the fold.
        QTest::mouseClick(replier, Qt::LeftButton);
        EXPECT_FALSE(options->EstDeplie());
        BoutonDevoilementOptionsPrisme *deplier = options->DonneBoutonDeplier();
        EXPECT_TRUE(deplier->isVisible());
        deplier->setAttribute(Qt::WA_UnderMouse, false);
        EXPECT_FALSE(deplier->PeintEtiquette());
        deplier->setAttribute(Qt::WA_UnderMouse, true);
        EXPECT_TRUE(deplier->PeintEtiquette());
        deplier->setAttribute(Qt::WA_UnderMouse, false);
        if (animations == 1)
            EXPECT_EQ(options->DonneLigneFermeture()->state(), QTimeLine::Running);
        else
            EXPECT_EQ(options->height(), hauteurRepliee);
        ProgrammeEnProcessus::FermeTout();
        QTest::qWait(WidgetOptionsPourPrisme::kDureeAnimation + 100);
    }
}

// Each style prism with options of its own shows them in the strip; a prism
// whose options node is empty or absent shows no strip.
TEST_F(OptionsPrismeBoutEnBout, ChaquePrismeDeStyleAvecOptionsMontreLesSiennes)
{
    ZoneCorrection *zone = OuvreTexte();
    ASSERT_NE(zone, nullptr);
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    WidgetOptionsPourPrisme *options = zone->DonneOptionsPrisme();
    struct Cas {
        char const *nom;
        Filtre const *prisme;
    };
    Cas const cas[] = {
        {"Répétitions", Prisme::FiltreStyleRepetitions()},
        {"Tournures", Prisme::FiltreStyleTournures()},
        {"Vocabulaire", Prisme::FiltreStyleVocabulaire()},
        {"Lisibilité", Prisme::FiltreStyleLisibilite()},
        {"Inclusivité", Prisme::FiltreStyleInclusivite()},
    };
    VuePanneauReglage *precedent = nullptr;
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        zone->SelectionnePrisme(c.prisme);
        Reglage *noeud = c.prisme->PanneauOptions(*ctrl->contextePerso);
        bool const attendu = noeud != nullptr && c.prisme->AfficheOptions();
        ASSERT_TRUE(AttendsQue([&] { return options->isVisible() == attendu; })) << "strip shown: " << !attendu;
        if (!attendu)
            continue;
        EXPECT_EQ(options->DonneContexte()->DonneReglage(), noeud);
        QTest::mouseClick(options->DonneBoutonDeplier(), Qt::LeftButton);
        ASSERT_TRUE(options->EstDeplie());
        VuePanneauReglage *panneau = options->DonnePanneauOptions();
        ASSERT_NE(panneau, nullptr);
        EXPECT_NE(panneau, precedent) << "another prism's options kept";
        EXPECT_FALSE(panneau->DonneWidgetsParReglage().empty());
        EXPECT_TRUE(panneau->isVisible());
        precedent = panneau;
        QTest::mouseClick(options->DonneBoutonReplier(), Qt::LeftButton);
    }
}
