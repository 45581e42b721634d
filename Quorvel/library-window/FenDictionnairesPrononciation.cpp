// The pronunciations of the definitions pages: a click on one sends action 28
// ("LireFichiersAudios") with the page's audio names and the pronounced form.
// With a pronunciation service the window has the service's files played;
// without one (the default: no recordings ship) the local voice speaks the
// form. Names the page gives are filtered as the bubble filters them, so that
// no path leaves the service's folders.

#include <QLoggingCategory>

#include "Quorvel/library-window/FenDictionnaires.h"
#include "Quorvel/library-window/LiensPrononciation.h"
#include "Quorvel/online-account/ServicePrononciation.h"
#include "Quorvel/shell-windows/GestionnaireLecturePrononciation.h"
#include "Quorvel/shell-windows/LecteurAudio.h"
#include "Quorvel/shell-windows/SynthetiseurVoix.h"
#include "libparlance/personal/PrefsLing.h"

// The links' filter cuts the form where the voice would refuse it.
static_assert(LiensPrononciation::kLongueurMaxForme == kLongueurMaxTexteVoix);

namespace {

Q_LOGGING_CATEGORY(lcPrononciation, "quorvel.dictionnaires.prononciation")

FenDictionnaires::FabriqueLecteur &FabriqueLecteurCourante()
{
    static FenDictionnaires::FabriqueLecteur fabrique;
    return fabrique;
}

} // namespace

void FenDictionnaires::MetsFabriqueLecteur(FabriqueLecteur fabrique)
{
    FabriqueLecteurCourante() = std::move(fabrique);
}

GestionnaireLecturePrononciation *FenDictionnaires::DonneLecteurPrononciation()
{
    if (!lecteurPrononciation) {
        FabriqueLecteur const &fabrique = FabriqueLecteurCourante();
        lecteurPrononciation = fabrique ? fabrique() : std::make_unique<GestionnaireLecturePrononciation>();
    }
    return lecteurPrononciation.get();
}

bool FenDictionnaires::PrononciationPermise() const
{
    // The administrator's "PermettrePrononciation" reaches the settings as
    // the dictionaries' audio switch; no controller (no settings) permits.
    CtrlDictionnaires const *const c = CtrlCourant();
    PrefsLingPub const *const prefs = c ? c->DonnePrefs() : nullptr;
    return !prefs || !prefs->DesactiverAudioDico();
}

bool FenDictionnaires::JoueLienPrononciation(ParametresLien const &parametres)
{
    // The link is the window's whatever it holds: nothing else plays sounds.
    sonsDemandes.clear();
    if (!PrononciationPermise()) {
        qCInfo(lcPrononciation) << "pronunciation not permitted by the settings";
        return true;
    }
    bool const voixLocale =
        QString(DonneUrlServicePrononciation()).startsWith(QString::fromUtf16(kSchemeVoixLocale));
    QStringList const noms = LiensPrononciation::ALire(parametres, voixLocale);
    if (noms.isEmpty()) {
        qCInfo(lcPrononciation) << "a pronunciation link with nothing to play";
        return true;
    }
    GestionnaireLecturePrononciation *const joueur = DonneLecteurPrononciation();
    joueur->ArreteLecture();
    for (QString const &nom : noms)
        joueur->AjouteFichierServiceALire(nom);
    sonsDemandes = joueur->DonneFile();
    joueur->DemarreLecture();
    return true;
}
