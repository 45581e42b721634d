// The system-theme answers through their seams: the button face's colour, the
// GTK theme, the override file and the system version; the cached answers
// forgotten between cases.

#include <gtest/gtest.h>

#include <optional>

#include <QGuiApplication>
#include <QPalette>

#include "SoutienAppgui.h"

#include "libappgui/gui/ThemesSysteme.h"
#include "libcorekit/platform/InfosApplication.h"

namespace {

using soutien_appgui::ContournementTemporaire;

class ThemesSystemeAppgui : public ::testing::Test {
protected:
    void SetUp() override
    {
        soutien_appgui::OublieContournementAppgui();
        ThemesSysteme::OublieReponses();
    }
    void TearDown() override
    {
        ThemesSysteme::MetsSources({});
        ThemesSysteme::OublieReponses();
        MetsSourceVersionOS({});
        soutien_appgui::OublieContournementAppgui();
    }
    static void Sources(std::optional<QColor> couleur, QString theme = QString())
    {
        ThemesSysteme::Sources s;
        s.couleurFaceBoutons = [couleur] { return couleur; };
        s.nomThemeGtk = [theme] { return theme; };
        ThemesSysteme::MetsSources(s);
        ThemesSysteme::OublieReponses();
    }
};

TEST_F(ThemesSystemeAppgui, FondFonceSelonLaFaceDesBoutons)
{
    struct Cas {
        char const *nom;
        std::optional<QColor> couleur;
        bool fonce;
    } const cas[] = {
        {"noir", QColor(0, 0, 0), true},
        {"9,9,9", QColor(9, 9, 9), true},
        {"10,0,0", QColor(10, 0, 0), false},
        {"0,10,0", QColor(0, 10, 0), false},
        {"0,0,10", QColor(0, 0, 10), false},
        {"clair", QColor(239, 239, 239), false},
        {"sans reponse", std::nullopt, false},
        {"invalide", QColor(), false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Sources(c.couleur);
        EXPECT_EQ(ThemesSysteme::DonneCouleurDeFondEstFonce(), c.fonce);
        EXPECT_EQ(ThemesSysteme::DonneDesactiveThemeComplet(), c.fonce);
    }
}

TEST_F(ThemesSystemeAppgui, LaReponseDuFondEstGardeeJusquALOubli)
{
    Sources(QColor(0, 0, 0));
    EXPECT_TRUE(ThemesSysteme::DonneCouleurDeFondEstFonce());
    ThemesSysteme::Sources clair;
    clair.couleurFaceBoutons = [] { return std::optional<QColor>(QColor(255, 255, 255)); };
    ThemesSysteme::MetsSources(clair);
    EXPECT_TRUE(ThemesSysteme::DonneCouleurDeFondEstFonce());
    ThemesSysteme::OublieReponses();
    EXPECT_FALSE(ThemesSysteme::DonneCouleurDeFondEstFonce());
}

TEST_F(ThemesSystemeAppgui, LaPaletteDeLApplicationDonneLeFondSansSource)
{
    ThemesSysteme::MetsSources({});
    QPalette const avant = QGuiApplication::palette();
    QPalette sombre = avant;
    sombre.setColor(QPalette::Active, QPalette::Button, QColor(5, 5, 5));
    QGuiApplication::setPalette(sombre);
    ThemesSysteme::OublieReponses();
    EXPECT_TRUE(ThemesSysteme::DonneCouleurDeFondEstFonce());
    QGuiApplication::setPalette(avant);
    ThemesSysteme::OublieReponses();
    EXPECT_FALSE(ThemesSysteme::DonneCouleurDeFondEstFonce());
}

TEST_F(ThemesSystemeAppgui, LeContournementDuFondPasseAvantLaCouleur)
{
    struct Cas {
        char const *nom;
        char const *valeur; // null: no key
        QColor couleur;
        bool fonce;
    } const cas[] = {
        {"0 sur fond noir", "0", QColor(0, 0, 0), false},
        {"1 sur fond clair", "1", QColor(255, 255, 255), true},
        {"autre texte: la couleur", "vrai", QColor(0, 0, 0), true},
        {"vide: la couleur", "", QColor(255, 255, 255), false},
        {"absent: la couleur", nullptr, QColor(0, 0, 0), true},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        std::vector<std::pair<QString, QString>> cles;
        if (c.valeur)
            cles.emplace_back(QStringLiteral("CouleurDeFondEstFonce"), QString::fromUtf8(c.valeur));
        ContournementTemporaire const contournement(cles);
        Sources(c.couleur);
        EXPECT_EQ(ThemesSysteme::DonneCouleurDeFondEstFonce(), c.fonce);
    }
}

TEST_F(ThemesSystemeAppgui, HautContrasteSelonLeThemeGtkAChaqueAppel)
{
    struct Cas {
        char const *theme;
        bool contraste;
    } const cas[] = {
        {"HighContrast", true},         {"HighContrastInverse", true}, {"HighContrast:dark", true},
        {"Adwaita", false},             {"Adwaita-dark", false},       {"highcontrast", false},
        {"MyHighContrast", false},      {"", false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.theme);
        Sources(QColor(255, 255, 255), QString::fromUtf8(c.theme));
        EXPECT_EQ(ThemesSysteme::EstThemeHautContraste(), c.contraste);
        // High contrast turns the full styling off even on a light background.
        EXPECT_EQ(ThemesSysteme::DonneDesactiveThemeComplet(), c.contraste);
    }
    // The real source: the environment, read anew each time.
    ThemesSysteme::MetsSources({});
    qputenv("GTK_THEME", "HighContrast");
    EXPECT_TRUE(ThemesSysteme::EstThemeHautContraste());
    qunsetenv("GTK_THEME");
    EXPECT_FALSE(ThemesSysteme::EstThemeHautContraste());
}

TEST_F(ThemesSystemeAppgui, CompositionEtThemeClassique)
{
    // Here: no composition, a named style on a current system.
    EXPECT_FALSE(ThemesSysteme::EstThemeAero());
    EXPECT_FALSE(ThemesSysteme::EstThemeClassique());

    struct Cas {
        char const *nom;
        int majeur, mineur;
        bool composition, styleNomme;
        char const *force;
        bool classique;
    } const cas[] = {
        {"Windows 10 avec theme", 10, 0, false, true, nullptr, false},
        {"Windows 10 force", 10, 0, false, true, "1", true},
        {"Windows 7 sans style ni composition", 6, 1, false, false, nullptr, true},
        {"Windows 7 compose", 6, 1, true, false, nullptr, false},
        {"Windows 7 avec style", 6, 1, false, true, nullptr, false},
        {"Windows 7 sans style force a 0", 6, 1, false, false, "0", false},
        {"Windows 8 sans style", 6, 2, false, false, nullptr, false},
        {"valeur forcee illisible", 6, 1, false, false, "oui", true},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        std::vector<std::pair<QString, QString>> cles;
        if (c.force)
            cles.emplace_back(QStringLiteral("ForcerComportementThemeClassique"), QString::fromUtf8(c.force));
        ContournementTemporaire const contournement(cles);
        EnregistrementVersionOS version;
        version.majeur = c.majeur;
        version.mineur = c.mineur;
        MetsSourceVersionOS([version] { return version; });
        ThemesSysteme::Sources s;
        s.compositionActive = [c] { return c.composition; };
        s.styleVisuelNomme = [c] { return c.styleNomme; };
        ThemesSysteme::MetsSources(s);
        ThemesSysteme::OublieReponses();
        EXPECT_EQ(ThemesSysteme::EstThemeAero(), c.composition);
        EXPECT_EQ(ThemesSysteme::EstThemeClassique(), c.classique);
    }
}

TEST_F(ThemesSystemeAppgui, LaSelectionInactiveSeuleChange)
{
    EXPECT_EQ(ThemesSysteme::DonneCouleurSelectionInactive(), QColor(191, 205, 219, 255));
    QPalette origine;
    origine.setColor(QPalette::Active, QPalette::Highlight, QColor(1, 2, 3));
    origine.setColor(QPalette::Inactive, QPalette::Highlight, QColor(4, 5, 6));
    origine.setColor(QPalette::Disabled, QPalette::Highlight, QColor(7, 8, 9));
    origine.setColor(QPalette::Inactive, QPalette::Window, QColor(10, 11, 12));
    QPalette const nouvelle = ThemesSysteme::ActualisePaletteSelectionInactive(origine);
    EXPECT_EQ(nouvelle.brush(QPalette::Inactive, QPalette::Highlight).color(), QColor(0xbf, 0xcd, 0xdb));
    EXPECT_EQ(nouvelle.brush(QPalette::Inactive, QPalette::Highlight).style(), Qt::SolidPattern);
    for (int g = 0; g < QPalette::NColorGroups; ++g)
        for (int r = 0; r < QPalette::NColorRoles; ++r) {
            auto const groupe = static_cast<QPalette::ColorGroup>(g);
            auto const role = static_cast<QPalette::ColorRole>(r);
            if (groupe == QPalette::Inactive && role == QPalette::Highlight)
                continue;
            EXPECT_EQ(nouvelle.brush(groupe, role), origine.brush(groupe, role)) << g << "/" << r;
        }
}

} // namespace
