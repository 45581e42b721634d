/*
 * Finds and starts the external assistant program, and decides whether a silent update check is
 * due. The display and update calls go through LanceCueillorSelonMode, which does not wait, or
 * ExecuteCueillorPourInfos, which waits and returns the exit code. Both first tidy the stored
 * proxy settings, then put the mode option before the product arguments. Settings are opened
 * afresh in each call, so changes made by another process are picked up; the only state in memory
 * is the waiting delay.
 */
#include "libappcore/connector/RoutinesCueillor.h"

#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

#include <QDate>
#include <QFileInfo>
#include <QProcess>
#include <QVariant>

#include "libappcore/connector/EnvironnementConnexion.h"
#include "libappcore/connector/OutilsConnexion_p.h"
#include "libcorekit/platform/LancementProcessus.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"
#include "libcorekit/settings/RoutinesGenerales.h"

namespace routines_cueillor {

constexpr char16_t kNomProgramme[] = u"Cueillor";
// Used both to write and to read the last check's date. With another format, dates already stored
// would no longer parse and would count as missing.
constexpr char16_t kFormatDate[] = u"yyyy-MM-dd";
constexpr uint32_t kDeltaParDefaut = 10;

// Atomic, so the delay can be set on one thread while another is about to wait with it.
std::atomic<int> gDelaiInformationsMs{RoutinesCueillor::kDelaiInformationsParDefautMs};

// The assistant's key (per user), and the product's assistant key.
UniChaine CleCueillor()
{
    return EnvironnementConnexion::DonneCleMaker(true) + UniChaine(u"/Cueillor");
}

UniChaine CleCueillorDuProduit()
{
    return EnvironnementConnexion::DonneCleMaker(true) + UniChaine(u"/Quorvel/Cueillor");
}

// A boolean value: an integer (non-zero is true) or the texts "1", "true",
// "0", "false"; anything else reads as absent.
std::optional<bool> LisBooleenCueillor(PrefsGeneralesQt &prefs, char16_t const *nom)
{
    QVariant const v = prefs.Donne(UniChaine(nom));
    // The stored type is examined because QVariant's own conversion would read a text such as "no"
    // as true. Here it gives nullopt, and the caller's default applies.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return v.toLongLong() != 0;
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::QString: {
        // Spaces around the text and its case do not matter: " TRUE " reads as true.
        QString const t = v.toString().trimmed().toLower();
        if (t == QLatin1String("1") || t == QLatin1String("true"))
            return true;
        if (t == QLatin1String("0") || t == QLatin1String("false"))
            return false;
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// The text of a value that exists (an integer reads as its digits).
QString TexteCueillor(PrefsGeneralesQt &prefs, char16_t const *nom)
{
    return prefs.Donne(UniChaine(nom)).toString();
}

uint32_t DeltaCueillor()
{
    std::optional<int64_t> const delta = outils_connexion::LisEntier(CleCueillor(), QStringLiteral("Delta"));
    // A missing, negative or too large value gives the default of 10 days. Zero is accepted and
    // makes the check due at every call; the bounds also keep the cast below from wrapping.
    if (!delta || *delta < 0 || *delta > std::numeric_limits<uint32_t>::max())
        return kDeltaParDefaut;
    return static_cast<uint32_t>(*delta);
}

// Output devices of the information run: nothing is read from its pipes, so a
// talkative assistant must not fill them and block.
void PrepareProcessusInformations(QProcess *processus)
{
    processus->setStandardInputFile(QProcess::nullDevice());
    processus->setStandardOutputFile(QProcess::nullDevice());
    processus->setStandardErrorFile(QProcess::nullDevice());
}

} // namespace routines_cueillor

namespace RoutinesCueillor {

int DonneDelaiInformationsMs()
{
    return routines_cueillor::gDelaiInformationsMs.load();
}

void MetsDelaiInformationsMs(int delaiMs)
{
    // Zero and negative values restore the default. A delay of -1 must not get through, because
    // QProcess::waitForFinished takes it as "no time limit".
    routines_cueillor::gDelaiInformationsMs.store(delaiMs > 0 ? delaiMs : kDelaiInformationsParDefautMs);
}

UniChaine DonneDossierCueillor()
{
    // A relative folder would be looked for in the working folder.
    return UniChaine(outils_connexion::DossierAbsolu(outils_connexion::LisChaine(
        EnvironnementConnexion::DonneCleMaker(false) + UniChaine(u"/Cueillor"), QStringLiteral("DossierV6"))));
}

UniChaine DonneCheminCueillor()
{
    UniChaine const dossier = DonneDossierCueillor();
    // Without a folder the path would be the root's program.
    if (dossier.EstVide())
        return UniChaine();
    // No separator is added, so this relies on the folder text ending with "/".
    return dossier + UniChaine(routines_cueillor::kNomProgramme);
}

QList<QString> DonneArgumentsProduit(UniChaine const &produit)
{
    // The option and its value are two separate list elements, so a product name with spaces needs
    // no quoting.
    return {QString::fromUtf16(kOptionProduitAppelant),
            produit.EstVide() ? QString::fromUtf16(kProduitParDefaut) : static_cast<QString>(produit)};
}

void NormaliseReglagesProxyCueillor()
{
    {
        // The braces close this store before the assistant's own key is opened below. An empty
        // "Serveur" is removed so that a missing value is the one form of "no server". Existe
        // comes first because a missing value would also read as an empty text.
        PrefsGeneralesQt produit(routines_cueillor::CleCueillorDuProduit(), eModeDirect, eAccesLectureEcriture);
        if (produit.Existe(UniChaine(u"Serveur")) &&
            routines_cueillor::TexteCueillor(produit, u"Serveur").isEmpty())
            produit.Detruit(UniChaine(u"Serveur"));
    }
    PrefsGeneralesQt cueillor(routines_cueillor::CleCueillor(), eModeDirect, eAccesLectureEcriture);
    // With ProxyMaison 1 and Serveur "-1", the result is ProxyMaison 0, ProxyActif 1 and no
    // Serveur. A real server name, or no Serveur at all, changes nothing. A second run finds
    // ProxyMaison at 0 and stops here, so calling this before every launch does no further work.
    if (routines_cueillor::LisBooleenCueillor(cueillor, u"ProxyMaison").value_or(false) &&
        cueillor.Existe(UniChaine(u"Serveur"))) {
        QString const serveur = routines_cueillor::TexteCueillor(cueillor, u"Serveur");
        if (serveur.isEmpty() || serveur == QLatin1String("-1")) {
            cueillor.Mets(UniChaine(u"ProxyMaison"), QVariant(0));
            cueillor.Mets(UniChaine(u"ProxyActif"), QVariant(1));
            cueillor.Detruit(UniChaine(u"Serveur"));
        }
    }
}

// absent tells only that the program file was not found. The list is taken by value, so putting
// the option in front does not alter the caller's copy.
void LanceCueillorSelonMode(eModeCueillor mode, QList<QString> arguments, bool &absent)
{
    absent = false;
    // Done before the launch, so that the assistant starts with the tidied settings; it also
    // happens when the program turns out to be absent.
    NormaliseReglagesProxyCueillor();
    if (mode == eModeAviseur)
        arguments.prepend(QString::fromUtf16(kOptionModeAviseur));
    else if (mode == eModeMajDiscrete)
        arguments.prepend(QString::fromUtf16(kOptionMajDiscrete));
    UniChaine const programme = DonneCheminCueillor();
    if (programme.EstVide() || !QFileInfo(static_cast<QString>(programme)).isFile()) {
        absent = true;
        return;
    }
    // Not waited for; a launch that fails is not reported.
    RoutinesGeneralesQt::LanceProcessusDetachay(programme, arguments);
}

// Zero stands for many outcomes: program absent, not started, too slow, crashed, or really ended
// with code 0. Callers should therefore compare with a specific code, and use absent to recognise
// the first case.
int ExecuteCueillorPourInfos(QList<QString> arguments, bool &absent)
{
    absent = false;
    NormaliseReglagesProxyCueillor();
    arguments.prepend(QString::fromUtf16(kOptionInformations));
    UniChaine const programme = DonneCheminCueillor();
    if (programme.EstVide() || !QFileInfo(static_cast<QString>(programme)).isFile()) {
        absent = true;
        return 0;
    }
    // The redirection is handed over as a function because QProcess takes it into account only
    // when it is set before the start.
    std::unique_ptr<QProcess> processus = RoutinesGeneralesQt::LanceProcessus(
        programme, arguments, routines_cueillor::PrepareProcessusInformations, UniChemin());
    if (!processus)
        return 0;
    // Bounded: an assistant that never answers must not hold the update check
    // (and the program's start-up timer) for ever.
    if (!processus->waitForFinished(DonneDelaiInformationsMs())) {
        // waitForFinished also answers false when the process is no longer running, and then there
        // is nothing to kill.
        if (processus->state() != QProcess::NotRunning) {
            processus->kill();
            // Gives the killed process time to end before the QProcess object is destroyed, again
            // with a limit so that the caller is not held.
            processus->waitForFinished(5000);
        }
        return 0;
    }
    // The exit code has a meaning only after a normal exit; after a crash it could be mistaken for
    // an answer.
    if (processus->exitStatus() != QProcess::NormalExit)
        return 0;
    return processus->exitCode();
}

bool VerificationMajEstDue()
{
    PrefsGeneralesQt cueillor(routines_cueillor::CleCueillor(), eModeDirect, eAccesLecture);
    // A missing or unreadable MAJAuto counts as switched on; only an explicit false stops the
    // checks.
    if (!routines_cueillor::LisBooleenCueillor(cueillor, u"MAJAuto").value_or(true))
        return false;
    QString const texte =
        outils_connexion::LisChaine(routines_cueillor::CleCueillor(), QStringLiteral("DerniereVerification"));
    QDate const derniere = QDate::fromString(texte, QString::fromUtf16(routines_cueillor::kFormatDate));
    // A date that was never written or cannot be parsed makes the check due.
    if (!derniere.isValid())
        return true;
    uint32_t const delta = routines_cueillor::DeltaCueillor();
    // With a delta of 10, a check made 4 days ago is not due and one made 10 days ago is. A
    // difference of -1 becomes 4294967295 in the unsigned comparison, which reaches any delta.
    int const ecart = EcartDateCouranteLocale(derniere.year(), derniere.month(), derniere.day());
    // A date later than today gives a huge difference: due, so that a clock
    // set back or a mistyped date does not stop the checks.
    return static_cast<uint32_t>(ecart) >= delta;
}

void LancerCueillor(bool &absent, UniChaine const &produit)
{
    LanceCueillorSelonMode(eModeAucun, DonneArgumentsProduit(produit), absent);
}

void LancerAssistantEnModeAviseur(bool &absent, UniChaine const &produit)
{
    LanceCueillorSelonMode(eModeAviseur, DonneArgumentsProduit(produit), absent);
}

void VerifieMajQuorvelDisponibleDiscret(UniChaine const &produit)
{
    // Received and dropped: in this discreet mode the caller is not told that the assistant is
    // missing.
    bool absent = false;
    LanceCueillorSelonMode(eModeMajDiscrete, DonneArgumentsProduit(produit), absent);
}

bool VerifieMajDisponibleSansAffichage(UniChaine const &produit)
{
    // Tested first, so no process is started and nothing blocks while the check is not due.
    // Otherwise the call can last for the information delay, plus up to 5 seconds after a kill.
    // The date is not updated here; ActualiserDateDeDerniereConsultation does that in a separate
    // call.
    if (!VerificationMajEstDue())
        return false;
    bool absent = false;
    return ExecuteCueillorPourInfos(DonneArgumentsProduit(produit), absent) == kCodeMajDisponible;
}

// Passes the arguments as given, with no mode or product option added and without tidying the
// proxy settings. Only an empty path is caught here, so a missing program file goes unreported.
void LanceAssistantAvecArguments(QList<QString> const &arguments)
{
    UniChaine const programme = DonneCheminCueillor();
    if (programme.EstVide())
        return;
    RoutinesGeneralesQt::LanceProcessusDetachay(programme, arguments);
}

// Restarts the interval counted by VerificationMajEstDue: with the default delta the next check is
// due ten days later. The local date is stored, to match the local difference computed there.
void ActualiserDateDeDerniereConsultation()
{
    PrefsGeneralesQt cueillor(routines_cueillor::CleCueillor(), eModeDirect, eAccesLectureEcriture);
    cueillor.Mets(UniChaine(u"DerniereVerification"),
                  QVariant(QDate::currentDate().toString(QString::fromUtf16(routines_cueillor::kFormatDate))));
}

} // namespace RoutinesCueillor
