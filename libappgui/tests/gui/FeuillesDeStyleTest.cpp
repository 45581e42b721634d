// The windows' style sheets: every kind composed and applied to widgets without
// a parse warning from Qt, the variables replaced, the dark-background and
// classic-theme variants, the editable lists' size following the font, and
// both Windows-version branches of the general sheet.

#include <gtest/gtest.h>

#include <memory>

#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleFactory>
#include <QStringList>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWidget>

#include "CapteurStyleQt.h"
#include "SoutienAppgui.h"

#include "libappgui/gui/RoutinesQuorvelQtGui.h"
#include "libappgui/gui/ThemesSysteme.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libguikit/core/DCheckBox.h"
#include "libguikit/core/DGroupBox.h"
#include "libguikit/core/ThemesQt.h"
#include "libguikit/style/DStyleProxy.h"

using RoutinesQuorvelQtGui::FeuilleDeStyle;

namespace {

QString LisRessourceStyle(QString const &nom)
{
    QFile f(QStringLiteral(":/Style/") + nom);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

EnregistrementVersionOS VersionStyle(int majeur, int build)
{
    EnregistrementVersionOS v;
    v.majeur = majeur;
    v.mineur = 0;
    v.build = build;
    return v;
}

class FeuillesDeStyleAppgui : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The application style adds the toolkit's own variables, as in the programs.
        monStyle = std::make_unique<DStyleProxy>(QStyleFactory::create(QStringLiteral("Fusion")));
        MetsSourceVersionOS([] { return VersionStyle(10, 19045); });
        ThemesSysteme::OublieReponses();
    }
    void TearDown() override
    {
        MetsSourceVersionOS({});
        ThemesSysteme::OublieReponses();
        monStyle.reset();
    }
    std::unique_ptr<DStyleProxy> monStyle;
    static QFont Police(int pixels)
    {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(pixels);
        return f;
    }
    // The editable lists' text size written in a composed sheet.
    static QString TailleListes(QString const &feuille)
    {
        QRegularExpression const re(QStringLiteral("WidgetListeEditable \\* \\{\\s*font-size: ([^;]*);"));
        return re.match(feuille).captured(1);
    }
};

constexpr int kTypesFeuilles[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, -1, 1000};

} // namespace

TEST_F(FeuillesDeStyleAppgui, ChaqueTypeSAppliqueSansAvertissement)
{
    {
        // The catcher does hear Qt's complaint about a broken sheet.
        CapteurStyleQt capteur;
        QWidget casse;
        casse.setStyleSheet(QStringLiteral("QWidget { color: @inconnue; } }"));
        casse.ensurePolished();
        EXPECT_FALSE(CapteurStyleQt::Messages().isEmpty());
    }
    QString const commune = FeuilleDeStyle(RoutinesQuorvelQtGui::kFeuilleSuiviFocus, Police(13));
    for (int type : kTypesFeuilles) {
        SCOPED_TRACE(type);
        QString feuille = FeuilleDeStyle(static_cast<RoutinesQuorvelQtGui::eFeuilleDeStyleQt>(type), Police(13));
        EXPECT_FALSE(feuille.contains(u'@')) << feuille.toStdString();
        EXPECT_TRUE(feuille.endsWith(commune));
        // The caller's numbered markers.
        if (type == RoutinesQuorvelQtGui::kFeuilleModules)
            // The modules window fills two pixel sizes (versions, title).
            feuille = feuille.arg(QStringLiteral("11"), QStringLiteral("15"));
        else if (type == RoutinesQuorvelQtGui::kFeuillePreferences)
            // The settings windows fill three pixel sizes (theirs, one point
            // larger, one point smaller).
            feuille = feuille.arg(QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("11"));
        else if (feuille.contains(QStringLiteral("%3")))
            feuille = feuille.arg(QStringLiteral("12"), QStringLiteral("#FFFFFF"), QStringLiteral("14"));
        else if (feuille.contains(QStringLiteral("%2")))
            feuille = feuille.arg(QStringLiteral("#FFE0E0"), QStringLiteral("#FFFFFF"));
        else if (feuille.contains(QStringLiteral("%1")))
            feuille = feuille.arg(QStringLiteral("12"));
        CapteurStyleQt capteur;
        QWidget fenetre;
        fenetre.setStyleSheet(feuille);
        auto *bouton = new QPushButton(QStringLiteral("Bouton"), &fenetre);
        bouton->setObjectName(QStringLiteral("ControleBascule"));
        new QLabel(QStringLiteral("Etiquette"), &fenetre);
        new QTreeView(&fenetre);
        fenetre.show();
        fenetre.ensurePolished();
        bouton->ensurePolished();
        (void)fenetre.grab();
        EXPECT_TRUE(CapteurStyleQt::Messages().isEmpty()) << CapteurStyleQt::Messages().join(u'\n').toStdString();
    }
    // Kinds without a sheet of their own (7, 15, 17, unknown, and 6 whose sheet
    // is not carried) give the common part alone.
    for (int type : {6, 7, 15, 21, -1, 1000})
        EXPECT_EQ(FeuilleDeStyle(static_cast<RoutinesQuorvelQtGui::eFeuilleDeStyleQt>(type), Police(13)), commune);
}

TEST_F(FeuillesDeStyleAppgui, LeTypeDuSuiviDeFocusNeDonneQueLesFeuillesCommunes)
{
    QString const attendu = ThemesQt::Instance()->AppliquerVariable(
        LisRessourceStyle(QStringLiteral("StyleGeneralGui.qss")) +
        LisRessourceStyle(QStringLiteral("StyleGeneralGuiListes.qss")) +
        LisRessourceStyle(QStringLiteral("StyleGeneralWeb.qss")));
    EXPECT_FALSE(LisRessourceStyle(QStringLiteral("StyleGeneralGui.qss")).isEmpty());
    EXPECT_TRUE(LisRessourceStyle(QStringLiteral("StyleGeneralWeb.qss")).contains(QStringLiteral("DialogueAuthProxy")));
    EXPECT_EQ(FeuilleDeStyle(RoutinesQuorvelQtGui::kFeuilleSuiviFocus, Police(13)), attendu);
    // A registered variable is replaced: the border of the editable lists.
    EXPECT_TRUE(attendu.contains(QStringLiteral("border: 1px solid ") +
                                 ThemesQt::Instance()->AppliquerVariable(QStringLiteral("@couleurBordureGui;"))));
}

TEST_F(FeuillesDeStyleAppgui, LaTailleDesListesEditablesSuitLaPolice)
{
    QString const petite = TailleListes(FeuilleDeStyle(RoutinesQuorvelQtGui::kFeuilleSuiviFocus, Police(13)));
    QString const grande = TailleListes(FeuilleDeStyle(RoutinesQuorvelQtGui::kFeuilleSuiviFocus, Police(26)));
    EXPECT_TRUE(petite.endsWith(QStringLiteral("px"))) << petite.toStdString();
    EXPECT_NE(petite, grande);
    EXPECT_GT(grande.chopped(2).toInt(), petite.chopped(2).toInt());
    // Fonts that give no usable size still give a positive size.
    QFont sansTaille;
    QFont minuscule = Police(1);
    for (QFont const &f : {sansTaille, minuscule}) {
        QString const t = TailleListes(FeuilleDeStyle(RoutinesQuorvelQtGui::kFeuilleSuiviFocus, f));
        EXPECT_GT(t.chopped(2).toInt(), 0) << t.toStdString();
    }
}

TEST_F(FeuillesDeStyleAppgui, LaFeuilleGeneraleSelonLaVersionDeWindows)
{
    QString const win11 = ThemesQt::Instance()->AppliquerVariable(LisRessourceStyle(QStringLiteral("StyleGeneralWin11.qss")));
    QString const win10 = ThemesQt::Instance()->AppliquerVariable(LisRessourceStyle(QStringLiteral("StyleGeneralWin10.qss")));
    ASSERT_FALSE(win11.isEmpty());
    ASSERT_FALSE(win10.isEmpty());
    QString const generale = ThemesQt::Instance()->AppliquerVariable(LisRessourceStyle(QStringLiteral("StyleGeneral.qss")) +
                                                                     LisRessourceStyle(QStringLiteral("StyleGeneralWindows.qss")));
    QString const sous10 = FeuilleDeStyle(RoutinesQuorvelQtGui::kFeuilleGenerale, Police(13));
    EXPECT_TRUE(sous10.startsWith(generale + win10));
    EXPECT_FALSE(sous10.contains(win11));
    MetsSourceVersionOS([] { return VersionStyle(10, 22000); });
    QString const sous11 = FeuilleDeStyle(RoutinesQuorvelQtGui::kFeuilleGenerale, Police(13));
    EXPECT_TRUE(sous11.startsWith(generale + win11));
    EXPECT_FALSE(sous11.contains(win10));
    // Without a source every release counts as reached.
    MetsSourceVersionOS({});
    EXPECT_EQ(FeuilleDeStyle(RoutinesQuorvelQtGui::kFeuilleGenerale, Police(13)), sous11);
}

TEST_F(FeuillesDeStyleAppgui, LaFeuilleMinimaleSurFondFonceOuClair)
{
    auto bordure = [&] {
        QRegularExpression const re(QStringLiteral("DComboJetonable \\{\\s*border: 1px solid ([^;]*);"));
        return re.match(FeuilleDeStyle(RoutinesQuorvelQtGui::kFeuilleMinimale, Police(13))).captured(1);
    };
    QString const clair = bordure();
    EXPECT_EQ(clair, QStringLiteral("rgba(0,0,0,255)"));
    {
        soutien_appgui::ContournementTemporaire const fonce({{QStringLiteral("CouleurDeFondEstFonce"), QStringLiteral("1")}});
        ThemesSysteme::OublieReponses();
        EXPECT_NE(bordure(), clair);
        EXPECT_EQ(bordure(), QStringLiteral("rgba(255,255,255,255)"));
    }
    ThemesSysteme::OublieReponses();
    EXPECT_EQ(bordure(), clair);
}

TEST_F(FeuillesDeStyleAppgui, LeThemeClassiqueEtLaCouleurDesAlertesPerso)
{
    QString const classique = LisRessourceStyle(QStringLiteral("StyleGeneralWindowsClassique.qss"));
    ASSERT_FALSE(classique.isEmpty());
    EXPECT_FALSE(FeuilleDeStyle(RoutinesQuorvelQtGui::kFeuilleSuiviFocus, Police(13)).contains(QStringLiteral("ArrierePlanBlanc")));
    {
        soutien_appgui::ContournementTemporaire const force(
            {{QStringLiteral("ForcerComportementThemeClassique"), QStringLiteral("1")}});
        ThemesSysteme::OublieReponses();
        ASSERT_TRUE(ThemesSysteme::EstThemeClassique());
        QString const feuille = FeuilleDeStyle(RoutinesQuorvelQtGui::kFeuilleSuiviFocus, Police(13));
        EXPECT_TRUE(feuille.contains(QStringLiteral("ArrierePlanBlanc")));
        EXPECT_TRUE(feuille.contains(QStringLiteral("color: ") + QPalette().color(QPalette::HighlightedText).name()));
    }
    ThemesSysteme::OublieReponses();
    // Kind 4: the underline samples in the theme's violet, written #rrggbb.
    QString const violet = ThemesQt::Instance()->DonneCouleur(QStringLiteral("couleurCorrSouligneViolet")).name();
    QString const dico = FeuilleDeStyle(RoutinesQuorvelQtGui::kFeuilleDicoPerso, Police(13));
    EXPECT_TRUE(dico.contains(QStringLiteral("2px dashed ") + violet)) << violet.toStdString();
}

// A group's title is bold under every sheet: the label of an untickable
// group, the check box of a tickable one, which draws a plain caption itself
// in its own font (no label is made for it) and gives that font to the label
// of a rich caption.
TEST_F(FeuillesDeStyleAppgui, LesTitresDesGroupesSontEnGras)
{
    QString const feuille = FeuilleDeStyle(RoutinesQuorvelQtGui::kFeuilleSuiviFocus, Police(13));
    CapteurStyleQt capteur;
    QWidget fenetre;
    fenetre.setStyleSheet(feuille);
    auto *fixe = new DGroupBox(QStringLiteral("Titre"), false, &fenetre, true);
    auto *cochable = new DGroupBox(QStringLiteral("Titre cochable"), true, &fenetre, true);
    auto *riche = new DGroupBox(QStringLiteral("Titre <i>riche</i>"), true, &fenetre, true);
    auto *simple = new DCheckBox(QStringLiteral("Hors groupe"), &fenetre, true);
    auto *disposition = new QVBoxLayout(&fenetre);
    for (QWidget *w : {static_cast<QWidget *>(fixe), static_cast<QWidget *>(cochable), static_cast<QWidget *>(riche),
                       static_cast<QWidget *>(simple)})
        disposition->addWidget(w);
    fenetre.show();
    (void)fenetre.grab();
    EXPECT_TRUE(fixe->PreteTitre()->font().bold());
    EXPECT_EQ(cochable->PreteCaseACocher()->findChild<QLabel *>(), nullptr);
    EXPECT_TRUE(cochable->PreteCaseACocher()->font().bold());
    QLabel *label = riche->PreteCaseACocher()->findChild<QLabel *>();
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->font().bold());
    EXPECT_FALSE(simple->font().bold());
    // The drawn caption is measured in the bold font: its room is at least as
    // wide as a bold label's text.
    QFont gras = cochable->PreteCaseACocher()->font();
    EXPECT_GE(cochable->PreteCaseACocher()->sizeHint().width(),
              QFontMetrics(gras).horizontalAdvance(QStringLiteral("Titre cochable")));
    EXPECT_TRUE(CapteurStyleQt::Messages().isEmpty()) << CapteurStyleQt::Messages().join(u'\n').toStdString();
}
