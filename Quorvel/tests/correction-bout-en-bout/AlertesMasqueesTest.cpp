// "Taire" in the real program: a doubled word of a text opened from the
// command line (the language error the modules let the writer silence), its
// bubble's "Taire" pressed as a user does. Its underline goes at once and
// does not come back when the sentence is analysed again, the notice is shown
// once, and the silenced word is in "Alertes masquees.amq" of the
// personal-files folder, which the program made at its start. The same test
// program, started again on the same folders, corrects the text without the
// alert. The settings' silenced-words panel lists the word, and giving it
// back there has the open corrector flag it again.

#include <set>
#include <string>
#include <vector>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextCursor>

#include "Quorvel/cloud-sync/AlertesMasquees.h"
#include "Quorvel/cloud-sync/SynchroNuvaris.h"
#include "Quorvel/preferences-window/FenPreferences.h"
#include "Quorvel/preferences-window/FenPreferences_Ignores.h"
#include "Quorvel/tests/correction-bout-en-bout/OutilsCorrection.h"
#include "Quorvel/tests/soutien/EnvironnementEssais.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libguikit/composites/WidgetListeEditable.h"
#include "libparlance/catalogue/PanneauxReglages.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/MotIgnore.h"

using namespace essais_correction;

namespace {

class AlertesMasqueesBoutEnBout : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(Appli::Instance(), nullptr);
        ASSERT_TRUE(FenetresCorrecteur().empty()) << "a window of an earlier test is still open";
        for (MotIgnore const *mot : Mots())
            avant.insert(Cle(*mot));
    }
    // The program runs on for the other tests: the words silenced here are
    // given back.
    void TearDown() override
    {
        ProgrammeEnProcessus::FermeTout();
        if (IProxyProfil *document = Document()) {
            std::vector<MotIgnore const *> gardes;
            for (MotIgnore const *mot : Mots())
                if (avant.count(Cle(*mot)) != 0)
                    gardes.push_back(mot);
            document->ListeMotsTusModifiee(gardes);
        }
    }
    static IProxyProfil *Document()
    {
        GestionnaireAlertesMasquees *g = DonneGestionnaireAlertesMasquees();
        return g != nullptr ? g->DonneAlertesMasquees() : nullptr;
    }
    static std::vector<MotIgnore const *> Mots()
    {
        std::vector<MotIgnore const *> mots;
        if (IProxyProfil *document = Document())
            document->DonneLesMotsTus(mots);
        return mots;
    }
    static std::string Cle(MotIgnore const &mot)
    {
        return QString(mot.DonneChaineMot()).toStdString() + "|" + QString(mot.DonneChaineCateg()).toStdString();
    }

    std::set<std::string> avant;

    QTemporaryDir dossier;
};

QByteArray Lis(QString const &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

constexpr char kPhrase[] = "Il a vu le le chat dans la cour.\n";

// The relaunched process: set by the first one on its child.
constexpr char kVariableRelance[] = "QUORVEL_ESSAI_RELANCE_TAIRE";

// The text written into the folder and opened from the command line, as a
// user does; the zone once its analysis is shown.
ZoneCorrection *OuvreTexte(QString const &texte)
{
    {
        QFile f(texte);
        if (!f.open(QIODevice::WriteOnly))
            return nullptr;
        f.write(kPhrase);
    }
    return OuvreEnLigneDeCommande(texte);
}

// Fault-coloured pixels under the second "le" (the doubled word's underline).
int PixelsFauteDouble(ZoneCorrection *zone)
{
    int const p = static_cast<int>(TexteVue(zone).indexOf(QStringLiteral("le le"))) + 3;
    MontrePlage(zone, p);
    return PixelsFaute(Image(zone), Bande(zone, p, p + 2));
}

} // namespace

TEST_F(AlertesMasqueesBoutEnBout, TaireEtRelancer)
{
    if (qEnvironmentVariableIsSet(kVariableRelance))
        GTEST_SKIP() << "the relaunched process runs the second half only";
    QString const fichier = QString(DonneDossierFichiersPersonnels()) + QStringLiteral("/Alertes masquees.amq");
    ASSERT_TRUE(QFileInfo::exists(fichier));
    ASSERT_NE(DonneGestionnaireAlertesMasquees(), nullptr);
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    // Another text holding the same fault is open too.
    ZoneCorrection *autre = OuvreTexte(dossier.filePath(QStringLiteral("autre.txt")));
    ASSERT_NE(autre, nullptr);
    int const detectionsAutre = DetectionsATraiter(autre);
    ZoneCorrection *zone = OuvreTexte(dossier.filePath(QStringLiteral("taire.txt")));
    ASSERT_NE(zone, nullptr);
    ASSERT_NE(zone, autre);
    // The second "le" carries the doubled word's underline.
    SouligneQt *double_ = SouligneSur(zone, QStringLiteral("le"), 1);
    ASSERT_NE(double_, nullptr) << "the doubled word is not underlined";
    ASSERT_GT(PixelsFauteDouble(zone), 2) << "the doubled word's underline is not drawn";

    MontrePlage(zone, double_->DonneDebut());
    QRect const boite = Boite(zone, double_->DonneDebut(), double_->DonneFin());
    QWidget *viewport = zone->DonneVue()->viewport();
    QMouseEvent survol(QEvent::MouseMove, boite.center(), viewport->mapToGlobal(boite.center()), Qt::NoButton,
                       Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &survol);
    ASSERT_TRUE(AttendsQue([zone] { return zone->DonneInfobulle() != nullptr && zone->DonneInfobulle()->isVisible(); },
                           10000));
    TooltipQt *bulle = zone->DonneInfobulle();
    ASSERT_FALSE(bulle->DonneLignes().empty());
    BoutonContextuelInfobulle *taire = BoutonCommande(*bulle->DonneLignes()[0], cmdTaire);
    ASSERT_NE(taire, nullptr) << "the bubble offers no \"Taire\"";
    int const avant = static_cast<int>(Lis(fichier).count("\"fragment\""));
    int const detectionsAvant = DetectionsATraiter(zone);
    QTest::mouseClick(taire, Qt::LeftButton);

    // The underline goes at once, and the fault leaves those to treat.
    EXPECT_TRUE(AttendsQue([&] { return DetectionsATraiter(zone) == detectionsAvant - 1; }, 20000))
        << DetectionsATraiter(zone) << " / " << detectionsAvant;
    EXPECT_TRUE(AttendsQue([&] { return PixelsFauteDouble(zone) == 0; }, 5000)) << "the silenced word keeps its underline";
    QByteArray const apres = Lis(fichier);
    EXPECT_EQ(static_cast<int>(apres.count("\"fragment\"")), avant + 1) << apres.constData();
    EXPECT_EQ(crochet.Alertes().size(), 1u);
    // The alert goes in the other open text too.
    EXPECT_TRUE(AttendsQue([&] { return DetectionsATraiter(autre) == detectionsAutre - 1; }, 20000))
        << DetectionsATraiter(autre) << " / " << detectionsAutre;

    // The sentence analysed again, after an edit, does not raise it again.
    TexteCorrigeQt *vue = zone->DonneVue();
    vue->setFocus();
    QTextCursor fin = vue->textCursor();
    int const debut = static_cast<int>(TexteVue(zone).indexOf(QStringLiteral("chat")));
    ASSERT_GE(debut, 0);
    fin.setPosition(debut);
    vue->setTextCursor(fin);
    QTest::keyClicks(vue, QStringLiteral("gros "));
    ASSERT_TRUE(AttendsQue([&] { return TexteVue(zone).contains(QStringLiteral("gros chat")) && AttendsAnalyse(zone); }))
        << TexteVue(zone).toStdString();
    EXPECT_EQ(DetectionsATraiter(zone), detectionsAvant - 1);
    EXPECT_EQ(PixelsFauteDouble(zone), 0) << "a new analysis raised the silenced word again";
    ProgrammeEnProcessus::FermeTout();

    // A second process of this program on the same folders (its own run
    // folder, so that it does not hand its command line to this one).
    QProcess relance;
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert(QString::fromLatin1(kVariableRelance), soutien_quorvel::DossierEssais());
    relance.setProcessEnvironment(environnement);
    relance.setProcessChannelMode(QProcess::MergedChannels);
    relance.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=AlertesMasqueesBoutEnBout.ApresRelanceLeMotResteTu"),
                   QStringLiteral("--gtest_brief=1")});
    ASSERT_TRUE(relance.waitForFinished(600000));
    QByteArray const sortie = relance.readAll();
    EXPECT_EQ(relance.exitStatus(), QProcess::NormalExit) << sortie.constData();
    EXPECT_EQ(relance.exitCode(), 0) << sortie.constData();
    EXPECT_FALSE(sortie.contains("SKIPPED")) << sortie.constData();

    // The panel, opened as the notice's "Alertes masquées" button opens it,
    // lists the word; removing it and pressing "OK" gives it back, and the
    // open corrector flags it again.
    zone = OuvreTexte(dossier.filePath(QStringLiteral("rendu.txt")));
    ASSERT_NE(zone, nullptr);
    ASSERT_EQ(PixelsFauteDouble(zone), 0);
    Reglage *noeud = Appli::Instance()->DonneContextePerso()->DonneReglagesLing().PanneauPourID(
        kPanneauCorrecteurAlertesMasquees, eLangue::Invalide);
    ASSERT_NE(noeud, nullptr);
    Appli::Instance()->OuvrePreferencesSurReglage(noeud, 0);
    FenPreferences_Ignores *panneau = nullptr;
    ASSERT_TRUE(AttendsQue([&] {
        FenPreferences *f = FenPreferences::FenetreSiExiste();
        panneau = f != nullptr && f->isVisible() ? f->findChild<FenPreferences_Ignores *>() : nullptr;
        return panneau != nullptr && panneau->isVisible() && panneau->EstCharge();
    })) << "the settings window does not show the silenced-words panel";
    WidgetListeEditable *liste = panneau->DonneListe();
    int rangee = -1;
    for (int r = 0; r < liste->DonneNbRangee(); ++r)
        if (liste->DonneElement(r, 0)->text() == QStringLiteral("le"))
            rangee = r;
    ASSERT_GE(rangee, 0) << "the panel does not list the silenced word";
    liste->Selectionne(rangee, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ASSERT_TRUE(liste->DonneBoutonRetirer()->isEnabled());
    QTest::mouseClick(liste->DonneBoutonRetirer(), Qt::LeftButton);
    auto *ok = FenPreferences::FenetreSiExiste()->findChild<QPushButton *>(QStringLiteral("TestUI_FenReglagePrefBoutonOK"));
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_TRUE(AttendsQue([&] { return AttendsAnalyse(zone) && PixelsFauteDouble(zone) > 2; }))
        << "the word given back is not flagged again";
    EXPECT_EQ(static_cast<int>(Lis(fichier).count("\"fragment\"")), avant);
}

// The relaunched half: the same sentence, in a fresh program on the folders
// the first one used, raises no alert on the silenced word.
TEST_F(AlertesMasqueesBoutEnBout, ApresRelanceLeMotResteTu)
{
    if (!qEnvironmentVariableIsSet(kVariableRelance))
        GTEST_SKIP() << "run by TaireEtRelancer as a second process";
    ZoneCorrection *zone = OuvreTexte(dossier.filePath(QStringLiteral("relance.txt")));
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(DetectionsATraiter(zone), 0);
    EXPECT_EQ(PixelsFauteDouble(zone), 0) << "the word silenced before the restart is flagged";
}
