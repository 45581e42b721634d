/*
 * Prepares the process environment for Qt and sets the application's locale. LisChoixEchelle reads
 * the stored scaling choices, CalculeVariablesEchelle turns them into a list of variables to set
 * or unset without touching the process, and AppliqueVariablesEnvironnement carries the list out.
 * PrepareEnvironnementApplication runs these in order and has to come before the Qt application
 * object is built, because Qt reads the scaling variables at that point. DonneResumeEtatDPI reads
 * the outcome back as text.
 */
#include "Quorvel/application-core/processus/EnvironnementProcessus.h"

#include <cmath>

#include <boost/locale/localization_backend.hpp>

#include <QStringList>
#include <QVariant>

#include "libappcore/connector/ContournementBrenmarique.h"
#include "libappcore/connector/EnvironnementConnexion.h"
#include "libcorekit/markup/Contournement.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"
#include "libcorekit/strings/LanguesEtLocales.h"

namespace environnement_processus_detail {

constexpr char16_t kSectionChoixEnvironnement[] = u"Choix";

// The variables the scaling summary lists, in its order.
constexpr char const *kVariablesResumeDPI[] = {"QT_AUTO_SCREEN_SCALE_FACTOR", "QT_SCALE_FACTOR",
                                                "QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR_ROUNDING_POLICY",
                                                "AA_UseHighDpiPixmaps", "QT_FONT_DPI"};

// Empty when there is no valid store or the read fails, which keeps "not chosen" apart from a
// stored false. Validity is tested first, so the singleton is not asked for without a store.
std::optional<bool> LisBoolChoixEnvironnement(char16_t const *cle)
{
    bool valeur = false;
    if (!ContournementWin::EstValide() ||
        !ContournementWin::Singleton()->LisBool(UniChaine(kSectionChoixEnvironnement), UniChaine(cle), valeur))
        return std::nullopt;
    return valeur;
}

// A factor the user wrote: "1.5" or "1,5", positive and finite; its text for Qt.
std::optional<QByteArray> FacteurEchelleLisible(QString texte)
{
    texte = texte.trimmed().replace(u',', u'.');
    bool ok = false;
    double const facteur = texte.toDouble(&ok);
    if (!ok || !std::isfinite(facteur) || facteur <= 0.0 || facteur > 100.0)
        return std::nullopt;
    // Six significant digits are kept: 1.3333333 gives "1.33333".
    return QByteArray::number(facteur, 'g', 6);
}

void AppliqueVariablesEnvironnement(EnvironnementProcessus::VariablesEchelle const &variables)
{
    // An entry without a value removes what the process inherited; a variable that is not listed
    // keeps its inherited value.
    for (auto const &[nom, valeur] : variables.variables) {
        if (valeur)
            qputenv(nom.constData(), *valeur);
        else
            qunsetenv(nom.constData());
    }
}

// The user's display language (stored as the preference's number), else the
// system's, made the application's locale.
void FixeLocaleAffichage()
{
    PrefsGeneralesQt prefs(EnvironnementConnexion::DonneCleProduit(true), eModeDirect, eAccesLecture);
    QVariant const stockee =
        prefs.Donne(UniChaine(u"Adaptateurs2/preferences/interfaceGenerale/localeAffichage"), QVariant(), true);
    bool ok = false;
    int const numero = stockee.toInt(&ok);
    DLocale locale;
    // The range is checked before the cast to the enum. A missing, unconvertible or out-of-range
    // preference leaves the default DLocale.
    if (ok && numero >= DLocale::kPrefSelonSysteme && numero <= DLocale::kPrefAnglaisEtatsUnis)
        locale = DLocale(static_cast<DLocale::eLocalePreferences>(numero));
    Traductions::InitLocalePourApplicationCourante(DonneLocaleValide(locale));
}

} // namespace environnement_processus_detail

namespace EnvironnementProcessus {

// Choices that cannot be read stay empty; without a valid store all of them do, and
// CalculeVariablesEchelle then falls back to automatic scaling.
ChoixEchelle LisChoixEchelle()
{
    using namespace environnement_processus_detail;
    ChoixEchelle choix;
    choix.utiliserConfigUtilisateur = LisBoolChoixEnvironnement(u"DPIUtiliserConfigUtilisateur");
    choix.arrondissementClassique = LisBoolChoixEnvironnement(u"DPIPolitiqueArrondissementClassique");
    if (ContournementWin::EstValide()) {
        ContournementWin *store = ContournementWin::Singleton();
        UniChaine texte;
        if (store->LisStr(UniChaine(kSectionChoixEnvironnement), UniChaine(u"DPIFacteurMultiplicatif"), texte))
            choix.facteurMultiplicatif = static_cast<QString>(texte);
        int dpi = 0;
        if (store->LisEntier(UniChaine(kSectionChoixEnvironnement), UniChaine(u"DPIFontDPI"), dpi))
            choix.fontDPI = dpi;
    }
    return choix;
}

VariablesEchelle CalculeVariablesEchelle(ChoixEchelle const &choix)
{
    VariablesEchelle resultat;
    // An empty list means nothing is set or unset, so the user's own Qt variables stay in force
    // and the other choices are ignored.
    if (choix.utiliserConfigUtilisateur.value_or(false))
        return resultat;
    auto &v = resultat.variables;
    // An unreadable factor such as "abc" or "0" is treated like no factor at all.
    std::optional<QByteArray> const facteur =
        choix.facteurMultiplicatif ? environnement_processus_detail::FacteurEchelleLisible(*choix.facteurMultiplicatif)
                                   : std::nullopt;
    // Both branches name the same three variables, so that no inherited value mixes with the
    // chosen mode. "1,5" sets QT_SCALE_FACTOR to 1.5 and removes the other two.
    if (facteur) {
        v.emplace_back("QT_SCALE_FACTOR", *facteur);
        v.emplace_back("QT_AUTO_SCREEN_SCALE_FACTOR", std::nullopt);
        v.emplace_back("QT_ENABLE_HIGHDPI_SCALING", std::nullopt);
    } else {
        // Automatic scaling, per screen; the deprecated Qt 5 variable stays unset.
        v.emplace_back("QT_SCALE_FACTOR", std::nullopt);
        v.emplace_back("QT_AUTO_SCREEN_SCALE_FACTOR", std::nullopt);
        v.emplace_back("QT_ENABLE_HIGHDPI_SCALING", QByteArray("1"));
    }
    // On a screen at 150 %, Round scales by 2 and PassThrough by 1.5.
    v.emplace_back("QT_SCALE_FACTOR_ROUNDING_POLICY",
                   QByteArray(choix.arrondissementClassique.value_or(false) ? "Round" : "PassThrough"));
    // Without a positive value no entry is added, so an inherited QT_FONT_DPI survives, unlike the
    // variables above.
    if (choix.fontDPI && *choix.fontDPI > 0)
        v.emplace_back("QT_FONT_DPI", QByteArray::number(*choix.fontDPI));
    return resultat;
}

} // namespace EnvironnementProcessus

void PrepareEnvironnementApplication(bool utiliserContournement)
{
    using namespace environnement_processus_detail;
    // The machine has only the C locales: Boost.Locale works on ICU's data.
    boost::locale::localization_backend_manager gestionnaire = boost::locale::localization_backend_manager::global();
    gestionnaire.select("icu");
    // The manager above is a copy; the choice of ICU takes effect only once it is installed as the
    // global one.
    boost::locale::localization_backend_manager::global(gestionnaire);

    // These overwrite inherited values, so Qt Quick draws in software whatever the caller's
    // environment says.
    qputenv("QT_OPENGL", "software");
    qputenv("QSG_RHI_PREFER_SOFTWARE_RENDERER", "1");
    qputenv("QT_QUICK_BACKEND", "software");
    qputenv("BRENMAR_FORCE_THEME", "1");

    // Comes before the scaling choices are read, since LisChoixEchelle finds none without a valid
    // store.
    if (utiliserContournement)
        ContournementBrenmarique::CreeContournementQuorvel();
    AppliqueVariablesEnvironnement(EnvironnementProcessus::CalculeVariablesEchelle(EnvironnementProcessus::LisChoixEchelle()));
    FixeLocaleAffichage();
}

void PrepareEnvironnementProcessus(bool utiliserContournement)
{
    PrepareEnvironnementApplication(utiliserContournement);
}

QString DonneResumeEtatDPI()
{
    QStringList paires;
    for (char const *nom : environnement_processus_detail::kVariablesResumeDPI) {
        // AA_UseHighDpiPixmaps is a Qt application attribute, not an environment variable, so its
        // value is fixed text. An unset variable shows as a name with nothing after the sign, as
        // in "QT_FONT_DPI=".
        QString const valeur = qstrcmp(nom, "AA_UseHighDpiPixmaps") == 0 ? QStringLiteral("1") : qEnvironmentVariable(nom);
        paires << QStringLiteral("%1=%2").arg(QString::fromLatin1(nom), valeur);
    }
    return paires.join(u';');
}
