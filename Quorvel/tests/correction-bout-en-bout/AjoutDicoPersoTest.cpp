// "Ajouter à mes dictionnaires" in the real program: an unknown word of a text
// opened from the command line, its bubble's add button pressed as a user
// does; the personal dictionaries window shows, not the modules window, with
// the word as the entry being edited in one of the user's dictionaries; once
// the entry is saved the dictionary's file holds it.

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "Quorvel/personal-dictionaries-window/CtrlFenetreDicoPerso.h"
#include "Quorvel/personal-documents/DocumentPersonnel.h"
#include "Quorvel/personal-documents/GestionnaireDocumentsPersonnels.h"
#include "Quorvel/personal-documents/MotModifiable.h"
#include "Quorvel/personal-dictionary-editor/FenDicoPersoQt.h"
#include "Quorvel/shell-windows/FenModulesQuorvel.h"
#include "Quorvel/tests/correction-bout-en-bout/OutilsCorrection.h"
#include "Quorvel/tests/soutien/JournalCategorie.h"

using namespace essais_correction;

namespace {

std::string Utf8(QString const &s) { return s.toStdString(); }

FenDicoPersoQt *FenetreDicoPersoMontree()
{
    auto *f = dynamic_cast<FenDicoPersoQt *>(DonneFenDicoPerso());
    return f != nullptr && f->isVisible() ? f : nullptr;
}

class AjoutDicoPersoBoutEnBout : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(Appli::Instance(), nullptr);
        ASSERT_TRUE(FenetresCorrecteur().empty()) << "a window of an earlier test is still open";
    }
    void TearDown() override
    {
        if (FenDicoPersoQt *f = FenetreDicoPersoMontree())
            f->hide();
        ProgrammeEnProcessus::FermeTout();
    }

    QTemporaryDir dossier;
};

} // namespace

TEST_F(AjoutDicoPersoBoutEnBout, LeMotInconnuVaDansLaFenetreDesDictionnairesPersonnels)
{
    QString const texte = dossier.filePath(QStringLiteral("essai.txt"));
    {
        QFile f(texte);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Il faut glorbifier ce texte avant demain.\n");
    }
    JournalCategorie journal(QStringLiteral("Lancement"));
    ExecuteLigne({texte});
    FenCorrecteur *fen = nullptr;
    ASSERT_TRUE(AttendsQue([&] {
        for (FenCorrecteur *f : FenetresCorrecteur())
            if (TexteurDocumentLocal *doc = DocumentLocal(f->DonneZoneCourante());
                doc != nullptr && QString(doc->DonneNomDocument()) == QStringLiteral("essai.txt"))
                fen = f;
        return fen != nullptr;
    }));
    ZoneCorrection *zone = fen->DonneZoneCourante();
    ASSERT_TRUE(AttendsAnalyse(zone));
    SouligneQt *inconnu = SouligneSur(zone, QStringLiteral("glorbifier"));
    ASSERT_NE(inconnu, nullptr) << "the unknown word is not underlined";
    int const detectionsAvant = DetectionsATraiter(zone);

    // Its bubble, opened as the pointer rests on the word, and its add button.
    MontrePlage(zone, inconnu->DonneDebut());
    QRect const boite = Boite(zone, inconnu->DonneDebut(), inconnu->DonneFin());
    QWidget *viewport = zone->DonneVue()->viewport();
    QMouseEvent survol(QEvent::MouseMove, boite.center(), viewport->mapToGlobal(boite.center()), Qt::NoButton,
                       Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &survol);
    ASSERT_TRUE(AttendsQue([zone] { return zone->DonneInfobulle() != nullptr && zone->DonneInfobulle()->isVisible(); },
                           10000));
    TooltipQt *bulle = zone->DonneInfobulle();
    ASSERT_FALSE(bulle->DonneLignes().empty());
    BoutonContextuelInfobulle *ajouter = BoutonCommande(*bulle->DonneLignes()[0], cmdAjouterAuxDictionnaires);
    if (ajouter == nullptr)
        ajouter = BoutonCommande(*bulle->DonneLignes()[0], cmdMotAjoutable);
    ASSERT_NE(ajouter, nullptr) << "the bubble offers no way to add the word";
    QTest::mouseClick(ajouter, Qt::LeftButton);

    // The program's own window, with the word as the entry being edited.
    ASSERT_TRUE(AttendsQue([] { return FenetreDicoPersoMontree() != nullptr; }));
    FenDicoPersoQt *fenetre = FenetreDicoPersoMontree();
    FenModulesQuorvel *modules = DonneFenModulesSiExiste();
    EXPECT_TRUE(modules == nullptr || !modules->isVisible());
    EXPECT_FALSE(journal.Contient(QStringLiteral("sans fenêtre")));
    CtrlFenetreDicoPerso *ctrl = fenetre->DonneCtrl();
    ASSERT_NE(ctrl, nullptr);
    ASSERT_TRUE(AttendsQue([ctrl] { return ctrl->DonneMotCourant() != nullptr; }));
    EXPECT_EQ(Utf8(QString(UniChaine(ctrl->DonneMotCourant()->DonneForme()))), "glorbifier");

    // Saved, the entry is in its dictionary's file.
    nbk::ChaineN const dico = ctrl->DonneMotCourant()->DonneIdentDico();
    ASSERT_TRUE(ctrl->EnregistreMotCourant(true, false));
    GestionnaireDocumentsPersonnels *gestionnaire =
        DonneGestionnaireDocuments(GestionnaireDocumentsPersonnels::kTypeDicosPerso);
    ASSERT_NE(gestionnaire, nullptr);
    GestionnaireDocumentsPersonnels::Document const document = gestionnaire->DonneDocument(dico);
    ASSERT_NE(document, nullptr);
    QString const fichier = QString(UniChaine(document->DonneChemin()));
    ASSERT_FALSE(fichier.isEmpty());
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << Utf8(fichier);
    EXPECT_TRUE(f.readAll().contains("glorbifier")) << Utf8(fichier);

    // Back in the corrector window, the sentence is analysed again and the
    // word is no longer underlined.
    fen->activateWindow();
    QApplication::setActiveWindow(fen);
    EXPECT_TRUE(AttendsQue([zone] { return SouligneSur(zone, QStringLiteral("glorbifier")) == nullptr; }, 20000))
        << "the added word is still underlined";
    ASSERT_TRUE(AttendsAnalyse(zone));
    EXPECT_EQ(DetectionsATraiter(zone), detectionsAvant - 1);
}
