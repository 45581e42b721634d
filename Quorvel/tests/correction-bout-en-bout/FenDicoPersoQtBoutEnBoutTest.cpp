// The personal dictionaries window in the real program: "Données
// personnalisées" of the menus (action 425) and "-o dicoperso" show the
// program's own window, not the modules window; the pane widths the user
// left come back from the saved preference when the window is made again.

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/application-core/ICApp.h"
#include "Quorvel/personal-dictionaries-window/VueListeDicosQt.h"
#include "Quorvel/personal-dictionaries-window/VueListeMotsQt.h"
#include "Quorvel/personal-dictionary-editor/FenDicoPersoQt.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/shell-windows/FenModulesQuorvel.h"
#include "Quorvel/tests/correction-bout-en-bout/ProgrammeEnProcessus.h"
#include "Quorvel/tests/soutien/JournalCategorie.h"
#include "libguikit/core/DMiniSplitter.h"

namespace {

using essais_correction::AttendsQue;
using essais_correction::ExecuteLigne;

FenDicoPersoQt *FenetreMontree()
{
    auto *f = dynamic_cast<FenDicoPersoQt *>(DonneFenDicoPerso());
    return f != nullptr && f->isVisible() ? f : nullptr;
}

// The window made anew, as at the program's next start: the old one goes
// with the application's record of it.
void OublieFenetre()
{
    if (FenDicoPersoAbs *f = DonneFenDicoPerso())
        if (Appli *appli = Appli::Instance())
            appli->RetireFenModule(f);
    DetruisFenDicoPerso();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(FenDicoPersoQtProgramme, LesMenusEtLaLigneDeCommandeMontrentLaFenetre)
{
    OublieFenetre();
    JournalCategorie journal(QStringLiteral("Lancement"));
    ASSERT_NE(ICApp::Instance(), nullptr);
    ICApp::Instance()->TraiteActionMenu(425, nullptr);
    ASSERT_TRUE(AttendsQue([] { return FenetreMontree() != nullptr; }));
    FenDicoPersoQt *fenetre = FenetreMontree();
    EXPECT_EQ(Appli::Instance()->DonneFenModule(QorvDefs::kModuleDicoPerso, false), fenetre);
    EXPECT_TRUE(fenetre->DonneVueDicos()->isVisible());
    EXPECT_TRUE(fenetre->DonneVueMots()->isVisible());
    EXPECT_TRUE(fenetre->DonneSectionEdition()->isVisible());
    EXPECT_TRUE(fenetre->windowTitle().endsWith(QStringLiteral(" \u2013 Quorvel"))) << fenetre->windowTitle().toStdString();
    FenModulesQuorvel *modules = DonneFenModulesSiExiste();
    EXPECT_TRUE(modules == nullptr || !modules->isVisible());
    EXPECT_FALSE(journal.Contient(QStringLiteral("sans fenêtre")));

    // Closed, then asked again from the command line: the same window comes back.
    fenetre->DonneActionFenetre(2)->trigger();
    ASSERT_TRUE(AttendsQue([] { return FenetreMontree() == nullptr; }));
    ExecuteLigne({QStringLiteral("-o"), QStringLiteral("dicoperso")});
    ASSERT_TRUE(AttendsQue([] { return FenetreMontree() != nullptr; }));
    EXPECT_EQ(FenetreMontree(), fenetre);
    EXPECT_FALSE(journal.Contient(QStringLiteral("sans fenêtre")));
    fenetre->close();
}

TEST(FenDicoPersoQtProgramme, LesLargeursDesVoletsReviennentAuDemarrageSuivant)
{
    OublieFenetre();
    ICApp::Instance()->TraiteActionMenu(425, nullptr);
    ASSERT_TRUE(AttendsQue([] { return FenetreMontree() != nullptr; }));
    FenDicoPersoQt *fenetre = FenetreMontree();
    fenetre->resize(1200, 760);
    QApplication::processEvents();
    fenetre->DonneSeparateurExterne()->setSizes({260, 940});
    fenetre->DonneSeparateurInterne()->setSizes({420, 520});
    QApplication::processEvents();
    int const gauche = fenetre->DonneSeparateurExterne()->sizes()[0];
    QList<int> const interne = fenetre->DonneSeparateurInterne()->sizes();
    fenetre->DonneActionFenetre(2)->trigger();
    ASSERT_TRUE(AttendsQue([] { return FenetreMontree() == nullptr; }));
    QByteArray const enregistre =
        PrefsQt::Instance()->DonneValeur(0, UniChaine(QStringLiteral("fenetres_DPI/DictionnairesPersonnels/positionSeparateur")), QVariant())
            .toByteArray();
    std::optional<QList<int>> const lu = FenDicoPersoQt::LisPositionsSeparateurs(enregistre);
    ASSERT_TRUE(lu.has_value());
    EXPECT_EQ(*lu, (QList<int>{gauche, interne[0], interne[1]}));

    OublieFenetre();
    ICApp::Instance()->TraiteActionMenu(425, nullptr);
    ASSERT_TRUE(AttendsQue([] { return FenetreMontree() != nullptr; }));
    FenDicoPersoQt *nouvelle = FenetreMontree();
    QApplication::processEvents();
    EXPECT_EQ(nouvelle->size(), QSize(1200, 760));
    EXPECT_EQ(nouvelle->DonneSeparateurExterne()->sizes()[0], gauche);
    EXPECT_EQ(nouvelle->DonneSeparateurInterne()->sizes(), interne);
    // The header above the entries is as wide as their pane.
    EXPECT_EQ(nouvelle->DonneBandeauListeMots()->width(), interne[0]);
    nouvelle->close();
    OublieFenetre();
}

} // namespace
