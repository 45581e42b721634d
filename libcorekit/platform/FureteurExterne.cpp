#include "libcorekit/platform/FureteurExterne.h"

#include <QUrl>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/platform/Lancement.h"
#include "libcorekit/platform/LancementProcessus.h"
#include "libcorekit/platform/Ouvreur.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libcorekit/settings/Localisation.h"
#include "libcorekit/settings/ReseauIni.h"

namespace {

constexpr ChaineLocalisable kLiensBloques(
    "L\xE2\x80\x99ouverture de liens a \xC3\xA9t\xC3\xA9 bloqu\xC3\xA9" "e par votre administrateur syst\xC3\xA8me.",
    "", "Noyau");
constexpr ChaineLocalisable kErreurNavigateur("Erreur lors du lancement d\xE2\x80\x99un navigateur", "", "Noyau");
constexpr ChaineLocalisable kNavigateurImpossible(
    "Impossible de d\xC3\xA9marrer un navigateur externe pour l\xE2\x80\x99URL\xC2\xA0: {1}", "", "Noyau");

bool EstFichierLocal(QString const &texte)
{
    QString const t = texte.trimmed();
    if (t.startsWith(QLatin1Char('/')))
        return true;
    return QUrl(t).scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) == 0;
}

bool LiensExternesInterdits()
{
    ReseauIni const *ini = ReseauIni::DonneSingleton();
    if (ini == nullptr)
        return false;
    return !ReseauIni::EtatPermis(ini->DonnePreference(ReseauIni::eLanceFureteurExterne));
}

} // namespace

namespace RoutinesGeneralesQt {

bool LanceFureteurExterne(ContexteLocalisation const &contexte, DLocale locale, QString const &url,
                          QString const &fureteur)
{
    // The ban holds for every link that leaves the machine, whatever the text
    // contains elsewhere ("http://x/?file:" is not a local file).
    if (!EstFichierLocal(url) && LiensExternesInterdits()) {
        DAlerteInfo const alerte(DAlerteInfo::kInformation,
                                 UniChaine(static_cast<QString>(Localiser(kLiensBloques, contexte, locale))),
                                 UniChaine(), UniChaine());
        DAlerteDeleguay::DAlerteParDeleguay(alerte);
        return false;
    }
    QString const cible = DonneCibleOuvrable(url);
    bool lance = false;
    if (!cible.isEmpty()) {
        if (fureteur.isEmpty())
            lance = Ouvreur::Ouvre(cible);
        else if (RoutinesVista::DonneEstEleve())
            // An elevated program does not start a browser itself: the desktop does.
            lance = LancementWin::LanceUrlParExplorer(UniChaine(fureteur), UniChaine(cible)) == ValRetourLancay;
        else
            lance = LanceProcessusDetachay(UniChaine(fureteur), {cible});
    }
    if (!lance) {
        QString explication = static_cast<QString>(Localiser(kNavigateurImpossible, contexte, locale));
        explication.replace(QStringLiteral("{1}"), url);
        DAlerteInfo const alerte(DAlerteInfo::kAvertissement,
                                 UniChaine(static_cast<QString>(Localiser(kErreurNavigateur, contexte, locale))),
                                 UniChaine(explication), UniChaine());
        DAlerteDeleguay::DAlerteParDeleguay(alerte);
    }
    return lance;
}

void LanceFureteurExterne(ContexteLocalisation const &contexte, DLocale locale, QUrl const &url,
                          bool decodePourcent)
{
    QString texte = QString::fromUtf8(url.toEncoded(QUrl::FullyEncoded));
    if (decodePourcent)
        texte = QUrl::fromPercentEncoding(texte.toUtf8());
    LanceFureteurExterne(contexte, locale, texte, QString());
}

} // namespace RoutinesGeneralesQt

void LanceUnURL(ContexteLocalisation const &contexte, DLocale locale, UniChaine const &url)
{
    RoutinesGeneralesQt::LanceFureteurExterne(contexte, locale, static_cast<QString>(url), QString());
}
