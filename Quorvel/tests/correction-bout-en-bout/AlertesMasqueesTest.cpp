// "Taire" in the real program: a doubled word of a text opened from the
// command line (the language error the modules let the writer silence), its
// bubble's "Taire" pressed as a user does; the fault leaves those to treat,
// the notice is shown once, and the silenced word is in "Alertes masquees.amq" of the
// personal-files folder, which the program made at its start.

#include <set>
#include <string>
#include <vector>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "Quorvel/cloud-sync/AlertesMasquees.h"
#include "Quorvel/cloud-sync/SynchroNuvaris.h"
#include "Quorvel/tests/correction-bout-en-bout/OutilsCorrection.h"
#include "libguikit/composites/CrochetAlertes.h"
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

} // namespace

TEST_F(AlertesMasqueesBoutEnBout, TaireDansLaBulleEnleveLeSoulignementEtGardeLeMot)
{
    QString const fichier = QString(DonneDossierFichiersPersonnels()) + QStringLiteral("/Alertes masquees.amq");
    ASSERT_TRUE(QFileInfo::exists(fichier));
    ASSERT_NE(DonneGestionnaireAlertesMasquees(), nullptr);
    QString const texte = dossier.filePath(QStringLiteral("taire.txt"));
    {
        QFile f(texte);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Il a vu le le chat dans la cour.\n");
    }
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    ExecuteLigne({texte});
    FenCorrecteur *fen = nullptr;
    ASSERT_TRUE(AttendsQue([&] {
        for (FenCorrecteur *f : FenetresCorrecteur())
            if (TexteurDocumentLocal *doc = DocumentLocal(f->DonneZoneCourante());
                doc != nullptr && QString(doc->DonneNomDocument()) == QStringLiteral("taire.txt"))
                fen = f;
        return fen != nullptr;
    }));
    ZoneCorrection *zone = fen->DonneZoneCourante();
    ASSERT_TRUE(AttendsAnalyse(zone));
    // The second "le" carries the doubled word's underline.
    SouligneQt *double_ = SouligneSur(zone, QStringLiteral("le"), 1);
    ASSERT_NE(double_, nullptr) << "the doubled word is not underlined";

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

    // Nothing is left to treat on the word (its underline turns to the
    // neutral colour of a treated fault, as an ignored one's does).
    EXPECT_TRUE(AttendsQue([&] { return DetectionsATraiter(zone) == detectionsAvant - 1; }, 20000))
        << DetectionsATraiter(zone) << " / " << detectionsAvant;
    QByteArray const apres = Lis(fichier);
    EXPECT_EQ(static_cast<int>(apres.count("\"fragment\"")), avant + 1) << apres.constData();
    EXPECT_EQ(crochet.Alertes().size(), 1u);
}
