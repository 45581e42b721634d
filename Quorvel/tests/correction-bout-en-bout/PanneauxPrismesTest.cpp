// A user looks at the statistics prisms of a letter: "Performances" shows the
// error rates and the gauge in place of the text, with the reached level in
// the level colour; going back to the correction prism brings the text and its
// underlines back.

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QFile>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/prism-panels/PanneauPerformance.h"
#include "Quorvel/prism-panels/PanneauTaille.h"
#include "Quorvel/cloud-sync/LocalisationApplication.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include "Quorvel/tests/correction-bout-en-bout/OutilsCorrection.h"
#include "libguikit/core/DControleBoutonsExclusifs.h"
#include "libparlance/prisms/Prisme.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"

using namespace essais_correction;

namespace {

class PanneauxPrismesBoutEnBout : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(Appli::Instance(), nullptr);
        ASSERT_TRUE(FenetresCorrecteur().empty()) << "a window of an earlier test is still open";
    }
    void TearDown() override { ProgrammeEnProcessus::FermeTout(); }

    ZoneCorrection *OuvreLettre() { return Ouvre(QStringLiteral("lettre.txt")); }

    // A copy of a fixture opened from the command line: its tab's zone once
    // its analysis is displayed, or null.
    ZoneCorrection *Ouvre(QString const &nom)
    {
        QString const cible = dossier.filePath(nom);
        QFile::remove(cible);
        EXPECT_TRUE(QFile::copy(Donnees(nom), cible));
        QFile::setPermissions(cible, QFile::ReadOwner | QFile::WriteOwner);
        return OuvreEnLigneDeCommande(cible);
    }

    QTemporaryDir dossier;
};

// Pixels of a widget's image close to a colour.
int PixelsDeCouleur(QWidget *w, QColor const &couleur)
{
    QImage const image = w->grab().toImage();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            QColor const p = image.pixelColor(x, y);
            if (std::abs(p.red() - couleur.red()) < 40 && std::abs(p.green() - couleur.green()) < 40 &&
                std::abs(p.blue() - couleur.blue()) < 40)
                ++n;
        }
    return n;
}

} // namespace

TEST_F(PanneauxPrismesBoutEnBout, PerformancesRemplaceLeTexteParLesTauxEtLaJaugePuisLeTexteRevient)
{
    ZoneCorrection *zone = OuvreLettre();
    ASSERT_NE(zone, nullptr);
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    Filtre const *initial = ctrl->prismeCourant;
    ASSERT_NE(initial, nullptr);
    ASSERT_FALSE(Soulignes(zone).empty());
    ASSERT_TRUE(zone->DonneVue()->isVisible());

    // The prisms menu's "Performances".
    zone->SelectionnePrisme(Prisme::FiltrePerformances());
    PanneauPerformance *panneau = nullptr;
    ASSERT_TRUE(AttendsQue([&] {
        panneau = qobject_cast<PanneauPerformance *>(zone->DonnePanneauCourant());
        return panneau != nullptr && panneau->isVisible();
    })) << "no performance panel shown";
    EXPECT_FALSE(zone->DonneVue()->isVisible()) << "the text still shows beside the panel";
    EXPECT_EQ(zone->DonnePileCentrale()->currentWidget(), panneau);
    EXPECT_TRUE(zone->PanneauCourantOffreCommande());

    // The figures are the controller's for the letter, once the refresh
    // caught up with the prism's analysis.
    CtrlCorrecteur::TextesPerformance attendu;
    ASSERT_TRUE(AttendsQue([&] {
        ctrl->DonneStatistiquesPerformance(attendu);
        QStringList const textes{attendu.texteErreursParMots, attendu.texteErreursPar100Mots,
                                 attendu.texteErreursParPhrases, attendu.texteErreursParPhrase};
        for (int i = 0; i < 4; ++i)
            if (panneau->DonneLignes()[i]->text() != textes[i])
                return false;
        return true;
    })) << panneau->DonneLignes()[0]->text().toStdString();
    EXPECT_FALSE(panneau->DonneLignes()[0]->text().isEmpty());
    ASSERT_GE(attendu.niveau, 1);
    ASSERT_LE(attendu.niveau, 5);
    EXPECT_DOUBLE_EQ(panneau->DonneQuorvelmetre()->DonneJauge()->DonneRemplissage(), attendu.indicePerformance);

    // The reached level is drawn in blue, the others are not.
    QList<QLabel *> const &niveaux = panneau->DonneQuorvelmetre()->DonneNiveaux();
    ASSERT_EQ(niveaux.size(), 5);
    for (int k = 1; k <= 5; ++k) {
        QLabel *l = niveaux[k - 1];
        EXPECT_EQ(l->text(), QString(ctrl->DonneMotNiveauQuorvelmetre(k)));
        EXPECT_FALSE(l->toolTip().isEmpty()) << k;
        int const bleus = PixelsDeCouleur(l, Quorvelmetre::CouleurNiveauAtteint());
        if (k == attendu.niveau)
            EXPECT_GT(bleus, 5) << "level " << k << " is not in blue";
        else
            EXPECT_EQ(bleus, 0) << "level " << k << " is in blue";
    }
    // The gauge's bar holds the fill colour at its bottom.
    Jauge *jauge = panneau->DonneQuorvelmetre()->DonneJauge();
    QImage const barre = jauge->grab().toImage();
    QColor const bas = barre.pixelColor(barre.width() / 2, barre.height() - 3);
    EXPECT_EQ(bas.rgb(), Jauge::CouleurRemplissage(attendu.indicePerformance).rgb());

    // The window's "Copier" copies the panel's figures and the level reached.
    QGuiApplication::clipboard()->clear();
    zone->Copier();
    QString const copie = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copie.contains(QString(attendu.texteErreursParMots))) << copie.toStdString();
    EXPECT_TRUE(copie.contains(niveaux[attendu.niveau - 1]->text())) << copie.toStdString();

    // A double click on a level name asks the dictionaries for its word.
    QSignalSpy demande(panneau->DonneQuorvelmetre(), &Quorvelmetre::niveauCliquay);
    QTest::mouseDClick(niveaux[2], Qt::LeftButton);
    ASSERT_EQ(demande.count(), 1);
    EXPECT_EQ(demande.at(0).at(0).toInt(), 3);

    // Back to the prism shown first: the text is back, underlined.
    zone->SelectionnePrisme(initial);
    ASSERT_TRUE(AttendsQue([&] { return zone->DonneVue()->isVisible(); })) << "the text did not come back";
    EXPECT_FALSE(panneau->isVisible());
    EXPECT_EQ(zone->DonnePanneauCourant(), nullptr);
    ASSERT_TRUE(AttendsAnalyse(zone));
    EXPECT_TRUE(AttendsQue([&] { return !Soulignes(zone).empty(); }));

    // Shown again, then the tab closes with the panel on screen.
    zone->SelectionnePrisme(Prisme::FiltrePerformances());
    ASSERT_TRUE(AttendsQue([&] { return panneau->isVisible(); }));
}

TEST_F(PanneauxPrismesBoutEnBout, TaillesMontreLesComptesDuControleurEtCalculeUnPrixQuiResteEnPreferences)
{
    ZoneCorrection *zone = OuvreLettre();
    ASSERT_NE(zone, nullptr);
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    zone->SelectionnePrisme(Prisme::FiltreTailles());
    PanneauTaille *panneau = nullptr;
    ASSERT_TRUE(AttendsQue([&] {
        panneau = qobject_cast<PanneauTaille *>(zone->DonnePanneauCourant());
        return panneau != nullptr && panneau->isVisible();
    })) << "no size panel shown";
    EXPECT_FALSE(zone->DonneVue()->isVisible());

    CtrlCorrecteur::TextesTaille attendu;
    ASSERT_TRUE(AttendsQue([&] {
        ctrl->DonneStatistiquesTaille(attendu);
        QList<QLabel *> const &comptes = panneau->DonneCellules(0);
        return comptes[0]->text() == QString(attendu.texteParagraphes) &&
               comptes[2]->text() == QString(attendu.textePhrases) && comptes[4]->text() == QString(attendu.texteMots) &&
               comptes[6]->text() == QString(attendu.texteCaracteresSansEspaces) &&
               comptes[8]->text() == QString(attendu.texteCaracteres);
    })) << panneau->DonneCellules(0)[4]->text().toStdString();
    ASSERT_GT(attendu.nbMots, 0);
    EXPECT_EQ(panneau->DonneCellules(0)[5]->text(), QString(attendu.libelleMots));
    EXPECT_EQ(panneau->DonneCellules(2)[1]->text(), QString(attendu.texteTempsEnSilence));

    // Typed as a user types: an amount, then the unit "mot" and the currency "CHF".
    QLineEdit *champ = panneau->DonneChampMontant();
    QString const montant = QLocale().toString(12.5);
    champ->setFocus();
    QTest::keyClicks(champ, montant);
    QTest::keyClick(champ, Qt::Key_Return);
    panneau->DonneChoixUnite()->setCurrentIndex(2);
    panneau->DonneChoixDevise()->setCurrentIndex(4);
    UniChaine total;
    ctrl->FormateMontant(total,
                         UniChaine::DonneNombreFormatay(DonneLocaleApplication(), 12.5 * attendu.nbMots, 2, false),
                         UniChaine(QStringLiteral("CHF")));
    EXPECT_EQ(panneau->DonneTotal()->text(), QString(total));
    EXPECT_TRUE(panneau->DonneTotal()->text().contains(QStringLiteral("CHF")));

    // A negative amount cannot be typed.
    champ->clear();
    QTest::keyClicks(champ, QStringLiteral("-5"));
    EXPECT_FALSE(champ->text().startsWith(u'-'));

    // Closed and opened again: the unit and the currency stay.
    ProgrammeEnProcessus::FermeTout();
    zone = OuvreLettre();
    ASSERT_NE(zone, nullptr);
    zone->SelectionnePrisme(Prisme::FiltreTailles());
    ASSERT_TRUE(AttendsQue([&] {
        panneau = qobject_cast<PanneauTaille *>(zone->DonnePanneauCourant());
        return panneau != nullptr && panneau->isVisible();
    }));
    EXPECT_EQ(panneau->DonneChoixUnite()->currentIndex(), 2);
    EXPECT_EQ(panneau->DonneChoixDevise()->currentText(), QStringLiteral("CHF"));
    EXPECT_EQ(panneau->DonneDevise(), QStringLiteral("CHF"));

    // Another prism brings the text back.
    zone->SelectionnePrisme(Prisme::FiltrePerformances());
    ASSERT_TRUE(AttendsQue([&] { return qobject_cast<PanneauPerformance *>(zone->DonnePanneauCourant()) != nullptr; }));
    EXPECT_FALSE(panneau->isVisible());
}

// The English letter in a second tab: its own panel shows its own figures,
// and the French tab's panel keeps the French letter's.
TEST_F(PanneauxPrismesBoutEnBout, LaLettreAnglaiseDansUnSecondOngletASesPropresChiffres)
{
    ZoneCorrection *francaise = OuvreLettre();
    ASSERT_NE(francaise, nullptr);
    ZoneCorrection *anglaise = Ouvre(QStringLiteral("letter.txt"));
    ASSERT_NE(anglaise, nullptr);
    ASSERT_NE(anglaise, francaise);
    auto const montre = [](ZoneCorrection *zone) -> PanneauPerformance * {
        zone->SelectionnePrisme(Prisme::FiltrePerformances());
        PanneauPerformance *panneau = nullptr;
        bool const ok = AttendsQue([&] {
            panneau = qobject_cast<PanneauPerformance *>(zone->DonnePanneauCourant());
            if (panneau == nullptr || !panneau->isVisible())
                return false;
            CtrlCorrecteur::TextesPerformance t;
            zone->DonneCtrlCorrecteur()->DonneStatistiquesPerformance(t);
            return panneau->DonneLignes()[0]->text() == QString(t.texteErreursParMots) &&
                   panneau->DonneLignes()[1]->text() == QString(t.texteErreursPar100Mots);
        });
        return ok ? panneau : nullptr;
    };
    PanneauPerformance *anglais = montre(anglaise);
    ASSERT_NE(anglais, nullptr) << "the English tab's panel does not show its controller's figures";
    CtrlCorrecteur::TextesPerformance tAnglais;
    anglaise->DonneCtrlCorrecteur()->DonneStatistiquesPerformance(tAnglais);
    CtrlCorrecteur::TextesPerformance tFrancais;
    francaise->DonneCtrlCorrecteur()->DonneStatistiquesPerformance(tFrancais);
    // The two letters differ in words: the English tab's figures are not the
    // French letter's.
    EXPECT_NE(QString(tAnglais.texteErreursParMots), QString(tFrancais.texteErreursParMots));
    EXPECT_EQ(anglais->DonneLignes()[0]->text(), QString(tAnglais.texteErreursParMots));
    EXPECT_EQ(&anglais->DonneCtrl(), anglaise->DonneCtrlCorrecteur());
}

// The zone shows a panel's language toggle for a text of two languages; the
// user's click on the other language switches the controller's panel
// language and the panel is made again with the controller's figures.
TEST_F(PanneauxPrismesBoutEnBout, LaBasculeDeLangueDUnPanneauChangeLaLangueDuPanneau)
{
    ZoneCorrection *zone = OuvreLettre();
    ASSERT_NE(zone, nullptr);
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    zone->SelectionnePrisme(Prisme::FiltrePerformances());
    PanneauPerformance *panneau = nullptr;
    ASSERT_TRUE(AttendsQue([&] {
        panneau = qobject_cast<PanneauPerformance *>(zone->DonnePanneauCourant());
        return panneau != nullptr && panneau->isVisible();
    }));
    DControleBoutonsExclusifs *bascule = panneau->DonneBasculeLangue();
    ASSERT_NE(bascule, nullptr);

    // The controller asks the window to show the toggle on French.
    ctrl->languePanneau = eLangue::Francais;
    zone->MetsLangueDuPanneau(true, static_cast<int>(eLangue::Francais));
    ASSERT_TRUE(bascule->isVisible());
    EXPECT_EQ(bascule->DonneIdentifiantCochay().toInt(), static_cast<int>(eLangue::Francais));
    EXPECT_EQ(ctrl->languePanneauDemandee, eLangue::Francais);

    // A click on "Anglais".
    QAbstractButton *anglais = bascule->DonneBouton(static_cast<int>(eLangue::Anglais));
    ASSERT_NE(anglais, nullptr);
    EXPECT_EQ(anglais->text(), QString(TraduisTexteQuorvel("Anglais")));
    QTest::mouseClick(anglais, Qt::LeftButton);
    EXPECT_EQ(ctrl->languePanneauDemandee, eLangue::Anglais);
    EXPECT_EQ(ctrl->languePanneau, eLangue::Anglais) << "the personal context has English active";
    CtrlCorrecteur::TextesPerformance t;
    ctrl->DonneStatistiquesPerformance(t);
    EXPECT_EQ(panneau->DonneLignes()[0]->text(), QString(t.texteErreursParMots));

    // The panel's context menu goes to the zone's window, at its position.
    QSignalSpy menu(zone, &ZoneCorrection::SignalAffichePanneauDetail);
    QContextMenuEvent demande(QContextMenuEvent::Mouse, QPoint(5, 5), panneau->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(panneau, &demande);
    ASSERT_EQ(menu.count(), 1);
    EXPECT_EQ(menu.at(0).at(1).toPoint(), panneau->mapToGlobal(QPoint(5, 5)));

    // The window's language set: the shown toggle follows; hidden, it does not.
    zone->MetsLangueVolet(eLangue::Francais);
    EXPECT_EQ(bascule->DonneIdentifiantCochay().toInt(), static_cast<int>(eLangue::Francais));
    EXPECT_EQ(ctrl->languePanneau, eLangue::Francais);
    zone->MetsLangueDuPanneau(false, static_cast<int>(eLangue::Anglais));
    EXPECT_FALSE(bascule->isVisible());
    zone->MetsLangueVolet(eLangue::Anglais);
    EXPECT_EQ(bascule->DonneIdentifiantCochay().toInt(), static_cast<int>(eLangue::Francais));
    EXPECT_EQ(ctrl->languePanneau, eLangue::Francais);
}
