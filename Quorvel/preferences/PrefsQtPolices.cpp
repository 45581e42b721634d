/*
 * Keeps a table of fonts indexed by role number and answers questions about fonts, their sizes and
 * the highlight colours. InitialisePolices computes the text scale factor and fills every role
 * from 0 to 28 except 9, 10 and 11. LisPolicesUtilisateur then fills those three from the user's
 * choices, and must run second because it uses both the factor and the default roles 13 to 15. The
 * queries by type translate 0 to 5 into one of these six roles. The colour query does not use the
 * table.
 */
#include <cmath>

#include <QColor>
#include <QFontInfo>
#include <QGuiApplication>
#include <QString>

#include "Quorvel/preferences/JournalPreferences.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "libguikit/core/ModulateurFont.h"
#include "libguikit/core/ThemesQt.h"

namespace {

// The families the design names are not installed here: the plain and symbol
// families are the application font's family, the semibold one the same
// family at weight 600.
enum eFamillePolicePrefs { kFamillePrefsNormale, kFamillePrefsSemiGras, kFamillePrefsSymbole };

// Takes only the family from the application font, not its size or style. The callers set the size
// afterwards.
QFont PoliceDeFamillePrefs(eFamillePolicePrefs famille)
{
    QFont police(QGuiApplication::font().family());
    if (famille == kFamillePrefsSemiGras)
        police.setWeight(QFont::DemiBold);
    return police;
}

// The desktop's text scale factor: 1.0 (see PrefsQt.h), or the override.
double FacteurEchelleBureauPrefs()
{
    QByteArray const texte = qgetenv("QUORVEL_FACTEUR_ECHELLE_TEXTE");
    if (texte.isEmpty())
        return 1.0;
    bool lu = false;
    double const facteur = QString::fromLatin1(texte).toDouble(&lu);
    if (!lu || !std::isfinite(facteur) || facteur <= 0.0) {
        qCWarning(lcPreferences).noquote() << "QUORVEL_FACTEUR_ECHELLE_TEXTE ignored, not a positive number:"
                                           << QString::fromLatin1(texte).left(40);
        return 1.0;
    }
    return facteur;
}

// Accepts a real boolean or its text form, since a store may hand back either. An integer 1 passes
// too, as its text is "1". Everything else, an absent value included, counts as false.
bool BooleenStockePrefs(QVariant const &valeur)
{
    if (valeur.typeId() == QMetaType::Bool)
        return valeur.toBool();
    QString const texte = valeur.toString().trimmed();
    return texte == QStringLiteral("1") || texte.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
}

// Kind of font (0 to 5) → role; -1 outside.
int RolePourTypePolicePrefs(int type)
{
    // Even types are the user's fonts (9, 10, 11) and odd types the matching defaults (13, 14,
    // 15). Type 2 gives role 10 and type 3 its default, role 14.
    // ReglagesQuorvel::MetsValeurParDefaut relies on 1, 3 and 5 being the defaults.
    static constexpr int kRoles[] = {9, 13, 10, 14, 11, 15};
    return type >= 0 && type < 6 ? kRoles[type] : -1;
}

} // namespace

// Returns a modifiable reference into the table, which is created on first use. An unknown role is
// not added: the caller gets the kPoliceParDefaut entry, created empty if need be. Writing through
// that reference would change the default for every other unknown role.
QFont &PrefsQt::DonnePolice(int role)
{
    if (!polices)
        polices = std::make_shared<TablePolices>();
    // The non-constant find detaches a table shared with a copy, so the
    // reference given out belongs to this table alone.
    TablePolices::iterator trouve = polices->find(role);
    if (trouve != polices->end())
        return trouve.value();
    return (*polices)[kPoliceParDefaut];
}

void PrefsQt::MetsPolice(int role, QFont const &police)
{
    if (!polices)
        polices = std::make_shared<TablePolices>();
    polices->insert(role, police);
}

void PrefsQt::InitialisePolices()
{
    bool const desactive =
        BooleenStockePrefs(Prefs::DonneValeur(kPrefsUtilisateur, UniChaine(u"Installation/DesactiveFacteurAccessibilite"), false));
    // Stored in the member because LisPolicesUtilisateur applies the same factor to the user's
    // fonts. The accessibility opt-out pins it to 1.0, even if the environment variable is set.
    facteurEchelleTexte = desactive ? 1.0 : FacteurEchelleBureauPrefs();
    // Base size of 9 points, scaled. The offsets below are added after scaling: with a factor of
    // 1.5, p is 13.5 and p - 1 is 12.5.
    double const p = facteurEchelleTexte * 9.0;
    RoutinesGeneralesQt::ModulateurFont const *modulateur = RoutinesGeneralesQt::ModulateurFont::Instance();
    auto const convertie = [&](double points, eFamillePolicePrefs famille) {
        return modulateur->DonneFontPointVersPixels(points, PoliceDeFamillePrefs(famille));
    };
    // These fonts stay in points and unscaled. Roles 13 to 15 are the defaults that
    // LisPolicesUtilisateur multiplies by the factor itself, so scaling them here would count it
    // twice.
    auto const enPoints = [](double points) {
        QFont police = PoliceDeFamillePrefs(kFamillePrefsNormale);
        police.setPointSizeF(points);
        return police;
    };
    auto const graisse = [](QFont police) {
        police.setWeight(QFont::DemiBold);
        return police;
    };
    // In the order the roles depend on one another (21 copies 0).
    MetsPolice(6, graisse(convertie(p, kFamillePrefsNormale)));
    MetsPolice(5, graisse(convertie(p + 1, kFamillePrefsNormale)));
    MetsPolice(7, convertie(p - 4, kFamillePrefsNormale));
    MetsPolice(12, convertie(p - 1, kFamillePrefsSymbole));
    MetsPolice(23, convertie(p, kFamillePrefsNormale));
    MetsPolice(24, convertie(p + 1, kFamillePrefsNormale));
    MetsPolice(25, convertie(p + 1.5, kFamillePrefsNormale));
    MetsPolice(13, enPoints(11));
    MetsPolice(14, enPoints(12));
    MetsPolice(15, enPoints(10));
    MetsPolice(16, enPoints(11));
    MetsPolice(0, convertie(p, kFamillePrefsNormale));
    MetsPolice(2, convertie(p, kFamillePrefsNormale));
    MetsPolice(3, convertie(p - 1, kFamillePrefsNormale));
    MetsPolice(4, convertie(p - 1, kFamillePrefsNormale));
    MetsPolice(8, convertie(p, kFamillePrefsNormale));
    MetsPolice(17, convertie(p, kFamillePrefsNormale));
    MetsPolice(18, convertie(p - 1, kFamillePrefsNormale));
    MetsPolice(19, convertie(p, kFamillePrefsNormale));
    MetsPolice(1, convertie(p, kFamillePrefsSemiGras));
    MetsPolice(20, convertie(p, kFamillePrefsNormale));
    MetsPolice(22, convertie(p + 1, kFamillePrefsNormale));
    MetsPolice(21, DonnePolice(0));
    // The last three roles scale sizes of their own rather than p: with a factor of 1.5 they are
    // 24, 15 and 15 points before conversion.
    MetsPolice(26, convertie(facteurEchelleTexte * 16, kFamillePrefsSemiGras));
    MetsPolice(27, convertie(facteurEchelleTexte * 10, kFamillePrefsSemiGras));
    MetsPolice(28, convertie(facteurEchelleTexte * 10, kFamillePrefsSemiGras));
}

// Fills roles 9, 10 and 11 from the stored font descriptions, each with its own default role.
// Nothing is written back to the store.
void PrefsQt::LisPolicesUtilisateur()
{
    struct sPoliceUtilisateurPrefs {
        char const *cle;
        int roleDefaut;
        int role;
    };
    static constexpr sPoliceUtilisateurPrefs kPolices[] = {
        {ReglagesQuorvel::kClePoliceDictionnaires, 13, 9},
        {ReglagesQuorvel::kClePoliceGuides, 14, 10},
        {ReglagesQuorvel::kClePoliceCorrecteur, 15, 11},
    };
    RoutinesGeneralesQt::ModulateurFont const *modulateur = RoutinesGeneralesQt::ModulateurFont::Instance();
    for (sPoliceUtilisateurPrefs const &p : kPolices) {
        // The catalogue separates key parts with dots and this store with slashes, so "a.b" is
        // looked up as "a/b".
        QString const cle = QString::fromLatin1(p.cle).replace(QLatin1Char('.'), QLatin1Char('/'));
        QString description = adaptateurs2->Donne(UniChaine(cle)).toString().trimmed();
        if (description.isEmpty())
            description = DonnePolice(p.roleDefaut).toString();
        QFont police;
        // A description that cannot be parsed falls back on the same default as a missing one, so
        // the role receives a font in every case.
        if (!police.fromString(description))
            police = DonnePolice(p.roleDefaut);
        // QFontInfo reports a point size even if the font was described in pixels, where
        // QFont::pointSizeF would return -1. A 12 point font with a factor of 1.5 is converted
        // from 18 points.
        double const points = QFontInfo(police).pointSizeF() * facteurEchelleTexte;
        MetsPolice(p.role, modulateur->DonneFontPointVersPixels(points, police));
    }
}

// Outside 0 to 5 the answer is the default font, whereas the name query gives an empty string and
// the size queries give 10.
QFont PrefsQt::DonnePoliceSelonType(int type)
{
    int const role = RolePourTypePolicePrefs(type);
    return DonnePolice(role < 0 ? kPoliceParDefaut : role);
}

UniChaine PrefsQt::DonneNomPolice(int type)
{
    int const role = RolePourTypePolicePrefs(type);
    return role < 0 ? UniChaine() : UniChaine(DonnePolice(role).family());
}

int PrefsQt::DonneTaillePoliceEnPixels(int type)
{
    int const role = RolePourTypePolicePrefs(type);
    return role < 0 ? 10 : RoutinesGeneralesQt::ModulateurFont::Instance()->DonnePixelSizeDeFont(DonnePolice(role), false);
}

int PrefsQt::DonneTaillePoliceEnPoints(int type)
{
    int const role = RolePourTypePolicePrefs(type);
    if (role < 0)
        return 10;
    // Rounded to the nearest whole point, halves going up: 10.5 gives 11. A plain cast would give
    // 10.
    return static_cast<int>(std::lround(RoutinesGeneralesQt::ModulateurFont::Instance()->DonnePointSizeFDeFont(DonnePolice(role), false)));
}

// The theme's colour is the starting point, and a stored colour replaces it only if it can be
// read. There is thus a result without a catalogue, without the setting or with an empty one.
Prefs::sCouleurPrefs PrefsQt::DonneCouleur(bool primaire)
{
    sCouleurPrefs couleur;
    QColor theme = ThemesQt::Instance()->DonneCouleur(primaire ? QStringLiteral("couleurSurlignesDefautPrefs")
                                                               : QStringLiteral("CouleurSurligneSecDefautPrefs"));
    if (ReglagesQuorvel *catalogue = ReglagesQuorvel::Instance()) {
        Reglage const *reglage = catalogue->DonneReglageQuorvel(primaire ? ReglagesQuorvel::kIdCouleurSurlignes
                                                                         : ReglagesQuorvel::kIdCouleurSurlignesSecondaires);
        nbk::TamponMemoire const *octets = reglage == nullptr ? nullptr : reglage->ValeurBlob();
        if (octets != nullptr && octets->Taille() > 0) {
            // The blob holds the colour's name as Latin-1 text, as MetsValeurParDefaut writes it.
            // The length is passed explicitly, so no terminating zero is needed.
            QString const nom = QString::fromLatin1(reinterpret_cast<char const *>(octets->PreteDonneesBrutes()),
                                                    static_cast<qsizetype>(octets->Taille()));
            if (QColor::isValidColor(nom))
                theme = QColor(nom);
        }
    }
    // Any transparency is dropped. "#102030" gives red 16, green 32 and blue 48.
    couleur.bleu = static_cast<uint8_t>(theme.blue());
    couleur.vert = static_cast<uint8_t>(theme.green());
    couleur.rouge = static_cast<uint8_t>(theme.red());
    return couleur;
}
