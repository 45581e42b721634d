/*
 * Works out whether the programs should hold back their own styling, from override keys,
 * replaceable sources and the palette or environment. The dark and classic answers try
 * ContournementThemes first, then the source if one is set, then a built-in value. They and the
 * composition answer stay in file-level caches without a lock, so a changed override or source
 * shows only after OublieReponses. High contrast is not cached, so DonneDesactiveThemeComplet can
 * change between calls.
 */
#include "libappgui/gui/ThemesSysteme.h"

#include <QGuiApplication>

#include "libcorekit/markup/Contournement.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/strings/UniChaine.h"

namespace {

// The flag tells a cached false from an answer not yet worked out.
struct ReponseCacheeThemes {
    bool calculee = false;
    bool valeur = false;
};

ReponseCacheeThemes gFondFonceThemes;
ReponseCacheeThemes gClassiqueThemes;
ReponseCacheeThemes gAeroThemes;
ThemesSysteme::Sources gSourcesThemes;

std::optional<QColor> CouleurFaceBoutonsSysteme()
{
    // Without a QGuiApplication there is no palette to read; the caller then answers light, and
    // caches that answer.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) == nullptr)
        return std::nullopt;
    QColor const couleur = QGuiApplication::palette().color(QPalette::Active, QPalette::Button);
    if (!couleur.isValid())
        return std::nullopt;
    return couleur;
}

QString NomThemeGtkSysteme()
{
    return qEnvironmentVariable("GTK_THEME");
}

// Section "Choix" of the override file; nullopt when it does not set the key.
std::optional<bool> ContournementThemes(char16_t const *cle)
{
    bool valeur = false;
    if (!Contournement::LisBool(UniChaine(u"Choix"), UniChaine(cle), valeur))
        return std::nullopt;
    return valeur;
}

} // namespace

QPalette ThemesSysteme::ActualisePaletteSelectionInactive(QPalette const &palette)
{
    QPalette copie(palette);
    copie.setBrush(QPalette::Inactive, QPalette::Highlight, QBrush(DonneCouleurSelectionInactive(), Qt::SolidPattern));
    return copie;
}

QColor ThemesSysteme::DonneCouleurSelectionInactive()
{
    return QColor(191, 205, 219, 255);
}

bool ThemesSysteme::DonneCouleurDeFondEstFonce()
{
    if (gFondFonceThemes.calculee)
        return gFondFonceThemes.valeur;
    bool fonce = false;
    if (std::optional<bool> const force = ContournementThemes(u"CouleurDeFondEstFonce")) {
        fonce = *force;
    } else {
        std::optional<QColor> const couleur =
            gSourcesThemes.couleurFaceBoutons ? gSourcesThemes.couleurFaceBoutons() : CouleurFaceBoutonsSysteme();
        // Each channel must be below 10: (9, 9, 9) is dark, (10, 0, 0) is not.
        fonce = couleur && couleur->isValid() && couleur->red() < 10 && couleur->green() < 10 && couleur->blue() < 10;
    }
    gFondFonceThemes = {true, fonce};
    return fonce;
}

bool ThemesSysteme::DonneDesactiveThemeComplet()
{
    return DonneCouleurDeFondEstFonce() || EstThemeHautContraste();
}

bool ThemesSysteme::EstThemeAero()
{
    if (gAeroThemes.calculee)
        return gAeroThemes.valeur;
    // The desktops here have no composition switch the programs could read.
    bool const compose = gSourcesThemes.compositionActive ? gSourcesThemes.compositionActive() : false;
    gAeroThemes = {true, compose};
    return compose;
}

bool ThemesSysteme::EstThemeClassique()
{
    if (gClassiqueThemes.calculee)
        return gClassiqueThemes.valeur;
    bool classique = false;
    if (std::optional<bool> const force = ContournementThemes(u"ForcerComportementThemeClassique")) {
        classique = *force;
    } else {
        // Every desktop here has a named style: only a test's source says otherwise.
        bool const styleNomme = gSourcesThemes.styleVisuelNomme ? gSourcesThemes.styleVisuelNomme() : true;
        // From Windows 8 on, the first test settles it and EstThemeAero is not asked, so its cache
        // stays unfilled.
        classique = !WindowsEstAuMoins(typWindows8) && !EstThemeAero() && !styleNomme;
    }
    gClassiqueThemes = {true, classique};
    return classique;
}

bool ThemesSysteme::EstThemeHautContraste()
{
    // The prefix is case-sensitive: "HighContrastInverse" matches, "highcontrast" does not.
    QString const theme = gSourcesThemes.nomThemeGtk ? gSourcesThemes.nomThemeGtk() : NomThemeGtkSysteme();
    return theme.startsWith(QLatin1String("HighContrast"));
}

void ThemesSysteme::MetsSources(Sources sources)
{
    // Replaces all four sources together and leaves the cached answers in place.
    gSourcesThemes = std::move(sources);
}

void ThemesSysteme::OublieReponses()
{
    gFondFonceThemes = {};
    gClassiqueThemes = {};
    gAeroThemes = {};
}
