// The product's notification, the opening of documentation files (recorded by
// libcorekit's opener recorder) and the launcher's six tasks (recorded by a
// sink of the jump list).

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStringList>
#include <QUrl>

#include "SoutienAppgui.h"

#include "libappgui/gui/RoutinesQuorvelQtGui.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/platform/Ouvreur.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libguikit/composites/DAlerte.h"
#include "libguikit/composites/IServiceNotification.h"
#include "libguikit/composites/JumpList.h"

namespace {

// Puts recorders in the place of what the product's GUI routines would reach outside the process,
// calls the routines and checks what arrived. OuvreurEnregistreur notes program launches,
// CrochetAlertes the alert boxes and notifications, PuitsEnregistreur the jump list tasks. The
// opener, the notification service, the jump list and the system version source are process-wide,
// so each is set up before the routine is called and cleared or put back afterwards. The opener
// and the jump list sink write through references into containers owned by the fixture or the
// test.
struct LancementEnregistre {
    QString programme;
    QStringList arguments;
};

class OuvreurEnregistreur : public Ouvreur {
public:
    explicit OuvreurEnregistreur(std::vector<LancementEnregistre> &lancements) : mesLancements(lancements) {}
    bool Lance(QString const &programme, QStringList const &arguments) override
    {
        mesLancements.push_back({programme, arguments});
        return true;
    }

private:
    // Held by reference, so the vector must outlive the opener: the fixture uninstalls the opener
    // in TearDown, before its member lancements is destroyed.
    std::vector<LancementEnregistre> &mesLancements;
};

class RoutinesGuiAppgui : public ::testing::Test {
protected:
    void SetUp() override { Ouvreur::Remplace(std::make_unique<OuvreurEnregistreur>(lancements)); }
    void TearDown() override { Ouvreur::Remplace(nullptr); }
    std::vector<LancementEnregistre> lancements;
};

TEST_F(RoutinesGuiAppgui, LaNotificationDuProduit)
{
    UniChemin const dossier = RoutinesRepertoire::DonneDossierDonneesApplicationUtilisateurLocalQuorvel();
    QString const fichier = QString(dossier) + QStringLiteral("/Quorvel64DialogueNotification.png");
    // Removed first, so that a picture left by an earlier run cannot satisfy the checks below.
    QFile::remove(fichier);
    DAlerteNotification const alerte =
        RoutinesQuorvelQtGui::DonneDAlerteNotification(UniChaine(u"Mise à jour"), UniChaine(u"Une version est prête."));

    EXPECT_EQ(QString(alerte.DonneMessage()), QStringLiteral("Mise à jour"));
    EXPECT_EQ(QString(alerte.DonneExplication()), QStringLiteral("Une version est prête."));
    EXPECT_EQ(alerte.DonneTypeDialogue(), 6);
    EXPECT_EQ(alerte.DonneIcone().size(), QSize(64, 64));
    EXPECT_EQ(QDir::cleanPath(QString(alerte.DonneNomFichierImage())), QDir::cleanPath(fichier));
    // The picture is written where the notification centre reads it.
    QImage const ecrite(fichier);
    ASSERT_FALSE(ecrite.isNull());
    EXPECT_EQ(ecrite.size(), QSize(64, 64));
    // Our drawing: a blue square with transparent corners.
    EXPECT_EQ(ecrite.pixelColor(0, 0).alpha(), 0);
    // Near the left edge of the 64 x 64 picture, halfway down: inside the square, whereas the
    // corner at (0, 0) is outside. Comparing blue with red accepts different shades of blue.
    QColor const centre = ecrite.pixelColor(8, 32);
    EXPECT_GT(centre.blue(), centre.red());

    Raccourci::InfosPourRaccourci const r = alerte.DonneInfosPourRaccourcis();
    EXPECT_EQ(QString(r.idApplication), QStringLiteral("Brenmar.Quorvel_12"));
    // Compared by its end, since the leading folders depend on where the application is placed.
    EXPECT_TRUE(QString(r.cible).endsWith(QStringLiteral("App/bin/Quorvel"))) << QString(r.cible).toStdString();
    EXPECT_EQ(QString(r.cheminRelatif), QStringLiteral("Quorvel 12.lnk"));
    // cheminRelatif keeps the .lnk ending; NomFichierRaccourci swaps it for .desktop, the launcher
    // format of Linux desktops.
    EXPECT_EQ(QString(Raccourci::NomFichierRaccourci(r.cheminRelatif)), QStringLiteral("Quorvel 12.desktop"));
    EXPECT_EQ(QString(r.description), QStringLiteral("Quorvel"));
    EXPECT_TRUE(r.icone.EstVide());
}

// A notification centre that is there and shows nothing.
class CentrePresentAppgui : public IServiceNotification {
public:
    bool EstDisponible() override { return true; }
    uint32_t Montre(Contenu const &) override { return 1; }
    void Cache(uint32_t) override {}
};

TEST_F(RoutinesGuiAppgui, LaNotificationPartVersLeCentreDeNotifications)
{
    // MetsService hands back the service it replaces. It is kept to be reinstalled at the end,
    // because the service is shared with the tests that follow.
    std::unique_ptr<IServiceNotification> ancien = DDialogueNotification::MetsService(std::make_unique<CentrePresentAppgui>());
    {
        CrochetAlertes crochet;
        // With a service that says it is available, the alert must go out as a notification and
        // not as a box. The first text becomes its message and the second its explanation.
        DAlerte(nullptr, RoutinesQuorvelQtGui::DonneDAlerteNotification(UniChaine(u"Titre"), UniChaine(u"Message")));
        ASSERT_EQ(crochet.Alertes().size(), 1u);
        AlerteInterceptee const &a = crochet.Alertes()[0];
        EXPECT_EQ(a.presentation, AlerteInterceptee::kNotification);
        EXPECT_EQ(a.type, 6);
        EXPECT_EQ(a.message, QStringLiteral("Titre"));
        EXPECT_EQ(a.explication, QStringLiteral("Message"));
    }
    DDialogueNotification::MetsService(std::move(ancien));
}

TEST_F(RoutinesGuiAppgui, UnDocumentDeType0VaAuNavigateurCommeURLDeFichier)
{
    // The space and the accent have to be percent-encoded in a file URL, so the path is compared
    // only after decoding.
    QString const dossier = soutien_appgui::Dossier() + QStringLiteral("/Docs é");
    QDir().mkpath(dossier);
    QString const chemin = dossier + QStringLiteral("/Guide.pdf");
    QFile f(chemin);
    // The file must exist: canonicalFilePath() gives an empty string for a missing file, and two
    // missing paths would then compare equal.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4\n");
    f.close();
    RoutinesQuorvelQtGui::LanceDocumentExterne(chemin, RoutinesQuorvelQt::eTypeDocumentExterne(0));
    ASSERT_EQ(lancements.size(), 1u);
    EXPECT_EQ(lancements[0].programme, QStringLiteral("xdg-open"));
    ASSERT_EQ(lancements[0].arguments.size(), 1);
    QString const cible = lancements[0].arguments[0];
    // The file URL of the path (or the path itself), never another file.
    QString const local = cible.startsWith(QLatin1String("file:")) ? QUrl(cible).toLocalFile() : cible;
    EXPECT_EQ(QFileInfo(local).canonicalFilePath(), QFileInfo(chemin).canonicalFilePath()) << cible.toStdString();
}

TEST_F(RoutinesGuiAppgui, LesAutresTypesOuvrentAvecLeLogicielAssocie)
{
    QString const chemin = soutien_appgui::Dossier() + QStringLiteral("/LisezMoi.html");
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<p>x</p>");
    f.close();
    for (int type : {1, 2, 3}) {
        SCOPED_TRACE(type);
        // The vector lives as long as the fixture; without clearing, the size check would count
        // earlier rounds too.
        lancements.clear();
        CrochetAlertes crochet;
        RoutinesQuorvelQtGui::LanceDocumentExterne(chemin, RoutinesQuorvelQt::eTypeDocumentExterne(type));
        ASSERT_EQ(lancements.size(), 1u);
        EXPECT_EQ(lancements[0].programme, QStringLiteral("xdg-open"));
        // These types pass on the absolute path itself, where type 0 may pass a file URL.
        EXPECT_EQ(lancements[0].arguments, QStringList{QFileInfo(chemin).absoluteFilePath()});
        EXPECT_TRUE(crochet.Alertes().empty());
    }
    // Outside the four types: nothing.
    for (int type : {-1, 4, 99}) {
        lancements.clear();
        CrochetAlertes crochet;
        RoutinesQuorvelQtGui::LanceDocumentExterne(chemin, RoutinesQuorvelQt::eTypeDocumentExterne(type));
        EXPECT_TRUE(lancements.empty());
        EXPECT_TRUE(crochet.Alertes().empty());
    }
}

TEST_F(RoutinesGuiAppgui, UnDocumentAbsentEstSignaleParUnAvertissement)
{
    CrochetAlertes crochet;
    RoutinesQuorvelQtGui::LanceDocumentExterne(soutien_appgui::Dossier() + QStringLiteral("/absent.txt"),
                                               RoutinesQuorvelQt::eTypeDocumentExterne(1));
    // The warning takes the place of the launch: the opener is not called for a missing file.
    EXPECT_TRUE(lancements.empty());
    ASSERT_EQ(crochet.Alertes().size(), 1u);
    AlerteInterceptee const &a = crochet.Alertes()[0];
    EXPECT_EQ(a.presentation, AlerteInterceptee::kBoite);
    EXPECT_EQ(a.type, 3);
    // Only the file name is looked for, which leaves the sentence around it free to vary with the
    // language.
    EXPECT_TRUE(a.message.contains(QStringLiteral("absent.txt"))) << a.message.toStdString();
    EXPECT_TRUE(a.explication.isEmpty());
}

// The tasks as they reach the launcher.
class PuitsEnregistreur : public PuitsJumpList {
public:
    explicit PuitsEnregistreur(QList<EntreeJumpList> &taches) : mesTaches(taches) {}
    bool Debute() override { return true; }
    bool AjouteTaches(QList<EntreeJumpList> const &entrees) override
    {
        // Appended rather than assigned, so that publishing the tasks twice would give 12 entries
        // and fail the count of six.
        mesTaches += entrees;
        return true;
    }
    bool AjouteCategorie(QString const &, QList<EntreeJumpList> const &) override { return true; }
    bool Valide() override { return true; }
    void Abandonne() override {}

private:
    QList<EntreeJumpList> &mesTaches;
};

class JumpListAppgui : public ::testing::Test {
protected:
    // The list instance outlives a test, so one left by earlier code would hide whether the
    // routine under test created it.
    void SetUp() override { JumpList::LibereInstance(); }
    void TearDown() override
    {
        JumpList::LibereInstance();
        // Drops the version source set by a test; otherwise its 6.0 would reach the tests that
        // follow.
        MetsSourceVersionOS({});
    }
    static UniChemin Chemin(QString const &relatif) { return UniChemin(soutien_appgui::Dossier() + relatif); }
};

TEST_F(JumpListAppgui, LesSixTachesDuProgrammePrincipal)
{
    UniChemin const programme = Chemin(QStringLiteral("/App/bin/Quorvel"));
    UniChemin const service = Chemin(QStringLiteral("/Vorlink/Application/Bin64/ServiceVorlinkQuorvel"));
    QList<EntreeJumpList> taches;
    // The instance is created and given its sink before the routine runs, so that the routine
    // publishes into taches.
    JumpList::Instance(programme, service, nullptr)->MetsPuits(std::make_unique<PuitsEnregistreur>(taches));
    ASSERT_TRUE(RoutinesQuorvelQtGui::ConstruisJumpList(programme, service));

    // Titles follow the application's language and the arguments do not, so one table serves both.
    bool const anglais = Traductions::DonneLocalePourApplicationCourante().Langue() == eLangue::Anglais;
    struct Attendu {
        char const *titre;
        char const *titreAnglais;
        char const *arguments;
    } const attendus[] = {
        {"Correcteur", "Corrector", "/o Correcteur /j"},
        {"Dictionnaires", "Dictionaries", "/o Dictionnaires /j"},
        {"Guides", "Guides", "/o Guides /j"},
        {"Nouveau document", "New document", "/o editeur /j"},
        {"Données personnalisées", "Personal data", "/o DicoPerso /j"},
        {"Options d’Quorvel", "Quorvel options", "/o options /j"},
    };
    ASSERT_EQ(taches.size(), 6);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(taches[i].titre, QString::fromUtf8(anglais ? attendus[i].titreAnglais : attendus[i].titre));
        EXPECT_EQ(taches[i].arguments, QString::fromUtf8(attendus[i].arguments));
        // The tasks start the service, not the main program whose path is passed beside it.
        EXPECT_EQ(taches[i].programme, QString(service));
        EXPECT_FALSE(taches[i].separateur);
    }
    // Published, then emptied again.
    EXPECT_TRUE(JumpList::Instance()->DonneCategories().value(UniChaine()).isEmpty());
}

TEST_F(JumpListAppgui, AucuneListeDansUnProgrammeDUnAutreNomNiSurUnSystemeTropAncien)
{
    UniChemin const service = Chemin(QStringLiteral("/Vorlink/ServiceVorlinkQuorvel"));
    // A longer name, the same name in lower case and an unrelated one: the file name must match
    // exactly, case included.
    for (char const *nom : {"/App/bin/QuorvelConfig", "/App/bin/quorvel", "/App/bin/Autre"}) {
        SCOPED_TRACE(nom);
        EXPECT_FALSE(RoutinesQuorvelQtGui::ConstruisJumpList(Chemin(QString::fromUtf8(nom)), service));
        // Instance() without arguments does not create one, so null shows that the refusal left no
        // list behind.
        EXPECT_EQ(JumpList::Instance(), nullptr);
    }
    // This test program is not the main program: the start-up's call builds nothing.
    EXPECT_FALSE(RoutinesQuorvelQtGui::ConstruisJumpListDuProgramme());
    EXPECT_EQ(JumpList::Instance(), nullptr);

    EnregistrementVersionOS vista;
    vista.majeur = 6;
    vista.mineur = 0;
    // vista is captured by copy, so the source stays valid after this test's locals are gone,
    // until TearDown clears it.
    MetsSourceVersionOS([vista] { return vista; });
    // The program name is the accepted one this time, so the version 6.0 alone causes the refusal.
    EXPECT_FALSE(RoutinesQuorvelQtGui::ConstruisJumpList(Chemin(QStringLiteral("/App/bin/Quorvel")), service));
    EXPECT_EQ(JumpList::Instance(), nullptr);
}

} // namespace
