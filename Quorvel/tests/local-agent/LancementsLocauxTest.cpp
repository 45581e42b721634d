// The application object's launches where no connector agent is installed:
// each makes the program's own text agent and hands it to the tool launcher,
// which a recording application logic object takes here (the agent's kind, its
// document's name, path and text); documents that cannot be opened are refused
// with an alert and launch nothing.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Quorvel/application-core/AgentTexteur.h"
#include "Quorvel/application/CApp.h"
#include "Quorvel/application-core/EtatApplication.h"
#include "Quorvel/application/LancementsLocaux.h"
#include "Quorvel/corrector/TexteurDocumentLocal.h"
#include "Quorvel/shell-windows/DTexteDocument.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "libappcore/connector/QorvDefs.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libguikit/composites/StockageReponse.h"

namespace {

// What the launcher received.
struct Lancement {
    int module = 0;
    // Stays false, with the three strings left empty, when the agent is null or wraps something
    // other than a TexteurDocumentLocal.
    bool local = false;
    std::string nom;
    std::string chemin;
    std::string texte;
};

// Takes a snapshot of each launch, then forwards the call unchanged to the recording base class,
// so the base's own handling of the agent still happens.
class AppliLancements : public AppliEnregistreuse {
public:
    bool LanceOutil(AgentTexteur *agent, QorvDefs::eTypeModule module, uint32_t ouvrage, int valeur1, int valeur2,
                    UniChaine const &mot, eLangue langue) override
    {
        // Everything is copied into plain strings before the base call, so the later assertions do
        // not depend on how long the agent lives.
        Lancement l;
        l.module = int(module);
        if (agent != nullptr)
            if (auto *local = dynamic_cast<TexteurDocumentLocal *>(agent->DonneAgent())) {
                l.local = true;
                l.nom = QString(local->DonneNomDocument()).toStdString();
                l.chemin = QString(local->DonneCheminDocument()).toStdString();
                l.texte = local->DonneDocument()->DonneTexte().toStdString();
            }
        // Pushed even for a null or foreign agent, so the vector's size counts every call and a
        // wrong agent shows up as local being false.
        lancements.push_back(l);
        return AppliEnregistreuse::LanceOutil(agent, module, ouvrage, valeur1, valeur2, mot, langue);
    }
    std::vector<Lancement> lancements;
};

class LancementsSansConnecteur : public ::testing::Test {
protected:
    void SetUp() override
    {
        EtatApplication::Reinitialise();
        // A fatal failure here skips the test body but TearDown still runs; both pointers may then
        // be null, which reset() accepts.
        ASSERT_TRUE(dossier.isValid());
        fichier = dossier.filePath(QStringLiteral("lettre.txt"));
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The escapes are the UTF-8 bytes of "à", so the launched text matches the expected one
        // only if the file is decoded as UTF-8.
        f.write("Une lettre \xc3\xa0 corriger.\n");
        // Closing flushes the buffer, so the launches read the complete text from disk.
        f.close();
        application = std::make_unique<CApp>();
        appli = std::make_unique<AppliLancements>();
    }
    void TearDown() override
    {
        // The chooser is set globally and one test's lambda captures the fixture; left installed,
        // it would point to a destroyed object.
        LancementsLocaux::MetsChoixFichierOuverture({});
        // Released in the reverse order of creation: the recording object, owned by this pointer,
        // is gone before the application object's destructor runs.
        appli.reset();
        application.reset();
        EtatApplication::Reinitialise();
        // The clipboard is shared by the whole process, so text left here could reach a later
        // test.
        QApplication::clipboard()->clear();
        StockageReponse::LibereSingletons();
    }

    QTemporaryDir dossier;
    QString fichier;
    std::unique_ptr<CApp> application;
    std::unique_ptr<AppliLancements> appli;
};

TEST_F(LancementsSansConnecteur, ChaqueLancementOuvreLeCorrecteurSurUnAgentLocal)
{
    // The expected path goes through the same canonicalisation as the agent's, since the temporary
    // folder may itself be reached through a symbolic link.
    std::string const chemin = TexteurDocumentLocal::CheminCanonique(fichier).toStdString();
    std::string const texteFichier = "Une lettre à corriger.\n";
    // One row per entry point: the call to make, then the name, path and text the agent must
    // carry. Documents not read from a file expect "Sans titre" and an empty path.
    struct Cas {
        char const *nom;
        std::function<void(CApp &)> lance;
        char const *document;
        std::string chemin;
        std::string texte;
    } const kCas[] = {
        {"fichier a corriger", [this](CApp &a) { a.PriseNouvelleCorrectionFichier(fichier); }, "lettre.txt", chemin,
         texteFichier},
        {"fichier dans l'editeur", [this](CApp &a) { a.PriseOuvrirFichierDansEditeurInterne(fichier); },
         "lettre.txt", chemin, texteFichier},
        {"element recent", [this](CApp &a) { a.PriseOuvrirElementRecent(fichier); }, "lettre.txt", chemin,
         texteFichier},
        {"texte a corriger", [](CApp &a) { a.PriseNouvelleCorrection(UniChaine(u"Un texte tapé.")); }, "Sans titre",
         "", "Un texte tapé."},
        {"texte dans l'editeur", [](CApp &a) { a.PriseNouveauDocumentInterne(UniChaine(u"Un autre.")); },
         "Sans titre", "", "Un autre."},
        {"nouveau document", [](CApp &a) { a.PriseNouveauDocumentInterne(); }, "Sans titre", "", ""},
        {"menu nouveau document", [](CApp &a) { a.TraiteActionMenu(400, nullptr); }, "Sans titre", "", ""},
        {"menu ouvrir", [](CApp &a) { a.TraiteActionMenu(401, nullptr); }, "lettre.txt", chemin, texteFichier},
    };
    // Answers the open command (401) with the fixture's file in place of a dialog, so that row
    // expects the same result as opening the file directly.
    LancementsLocaux::MetsChoixFichierOuverture([this] { return std::optional<QString>(fichier); });
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // Emptied before each row, so that index 0 below is this row's launch.
        appli->lancements.clear();
        c.lance(*application);
        // Fatal, because the next line indexes the first element.
        ASSERT_EQ(appli->lancements.size(), 1u);
        Lancement const &l = appli->lancements[0];
        EXPECT_EQ(l.module, int(QorvDefs::kModuleCorrecteur));
        EXPECT_TRUE(l.local);
        EXPECT_EQ(l.nom, c.document);
        EXPECT_EQ(l.chemin, c.chemin);
        EXPECT_EQ(l.texte, c.texte);
    }
    EXPECT_TRUE(crochet.Alertes().empty());
    // Each launch's agent is held by the application for its corrector.
    EXPECT_EQ(appli->DonneNombreAgents(), std::size(kCas));
}

TEST_F(LancementsSansConnecteur, LePressePapiersDonneSonTexteOuUnTexteVide)
{
    QClipboard *pressePapiers = QApplication::clipboard();
    struct Cas {
        char const *nom;
        std::function<void()> prepare;
        std::string texte;
    } const kCas[] = {
        {"texte", [&] { pressePapiers->setText(QStringLiteral("Texte copié.")); }, "Texte copié."},
        {"vide", [&] { pressePapiers->clear(); }, ""},
        {"image seule",
         [&] {
             QImage image(4, 4, QImage::Format_RGB32);
             // A QImage built from a size has uninitialised pixels until it is filled.
             image.fill(Qt::red);
             pressePapiers->setImage(image);
         },
         ""},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        c.prepare();
        appli->lancements.clear();
        application->PriseNouvelleCorrectionPressePapiers();
        ASSERT_EQ(appli->lancements.size(), 1u);
        EXPECT_TRUE(appli->lancements[0].local);
        EXPECT_EQ(appli->lancements[0].nom, "Sans titre");
        EXPECT_EQ(appli->lancements[0].texte, c.texte);
    }
}

TEST_F(LancementsSansConnecteur, UnFichierQuiNePeutEtreOuvertEstRefuseEtDit)
{
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    QString const absent = dossier.filePath(QStringLiteral("absent.txt"));
    application->PriseNouvelleCorrectionFichier(absent);
    // A folder exists but is not a readable document, so it takes a different refusal from the
    // missing file above.
    application->PriseOuvrirFichierDansEditeurInterne(dossier.path());
    EXPECT_TRUE(appli->lancements.empty());
    EXPECT_EQ(appli->DonneNombreAgents(), 0u);
    // Alerts are kept in call order: index 0 is the missing file, index 1 the folder. The size
    // check is fatal because both are indexed below.
    ASSERT_EQ(crochet.Alertes().size(), 2u);
    EXPECT_EQ(crochet.Alertes()[0].message.toStdString(), "Le fichier «\u00a0absent.txt\u00a0» est introuvable.");
    EXPECT_EQ(crochet.Alertes()[0].type, int(DAlerteInfo::kErreur));
    EXPECT_NE(crochet.Alertes()[1].message.indexOf(QStringLiteral("est un dossier")), -1);

    // The open dialog cancelled: nothing is launched and nothing is said.
    crochet.Vide();
    LancementsLocaux::MetsChoixFichierOuverture([] { return std::optional<QString>(); });
    application->TraiteActionMenu(401, nullptr);
    EXPECT_TRUE(appli->lancements.empty());
    EXPECT_TRUE(crochet.Alertes().empty());
}

TEST_F(LancementsSansConnecteur, DeuxLancementsDuMemeFichierDonnentLeMemeChemin)
{
    application->PriseNouvelleCorrectionFichier(fichier);
    // Another spelling of the same file: the "/./" segment must disappear for the two recorded
    // paths to be equal.
    application->PriseNouvelleCorrectionFichier(dossier.path() + QStringLiteral("/./lettre.txt"));
    ASSERT_EQ(appli->lancements.size(), 2u);
    // Two empty paths would also compare equal, so the comparison below means something only once
    // this holds.
    EXPECT_FALSE(appli->lancements[0].chemin.empty());
    EXPECT_EQ(appli->lancements[0].chemin, appli->lancements[1].chemin);
}

} // namespace
