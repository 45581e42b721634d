/*
 * Answers whether dialogs must stay silent and logs those that were silenced. EstSilencieux sets a
 * per-thread guard, runs the hook and lets Decide take the first source that has an answer, the
 * registry values being read through LisValeur. The object and the log are process-wide, each
 * under its own mutex; where both are held, the instance lock is taken first. The registry key and
 * log folder must be given to the first Instance call, since later arguments are ignored.
 */
#include "libcorekit/settings/ExecutionSilencieuse.h"

#include <exception>

#include <QDir>
#include <QVariant>

#include "libcorekit/markup/Contournement.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/platform/Journal.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"

ExecutionSilencieuse *ExecutionSilencieuse::monInstance = nullptr;
JournalAbs *ExecutionSilencieuse::monJournal = nullptr;
std::mutex ExecutionSilencieuse::verrouJournal;

namespace {

std::mutex verrouInstance;
std::function<void()> crochetDecision;

// Per thread: a dialog raised while this thread decides must not ask again, but
// a dialog of another thread must get its own answer.
thread_local bool decisionEnCours = false;

// Clears the flag on every way out of a decision, exceptions included. The destructor writes false
// rather than an earlier value, so guards must not nest; EstSilencieux ensures this by returning
// before it makes a second one. A copy would clear the flag too early.
class GardeDecision {
public:
    GardeDecision() { decisionEnCours = true; }
    ~GardeDecision() { decisionEnCours = false; }
    GardeDecision(GardeDecision const &) = delete;
    GardeDecision &operator=(GardeDecision const &) = delete;
};

} // namespace

ExecutionSilencieuse *ExecutionSilencieuse::Instance(UniChaine const &cleRegistre, UniChaine const &dossierJournal)
{
    std::lock_guard<std::mutex> garde(verrouInstance);
    if (!monInstance)
        monInstance = new ExecutionSilencieuse(cleRegistre, dossierJournal);
    return monInstance;
}

ExecutionSilencieuse *ExecutionSilencieuse::Instance()
{
    // When this is the first call, the empty key makes all registry values count as absent and the
    // empty folder keeps the log from being made.
    return Instance(UniChaine(), UniChaine());
}

void ExecutionSilencieuse::LibereSingleton()
{
    std::lock_guard<std::mutex> garde(verrouInstance);
    // The destructor takes verrouJournal while verrouInstance is held here, which fixes the lock
    // order for the rest of the code.
    delete monInstance;
    monInstance = nullptr;
}

ExecutionSilencieuse::ExecutionSilencieuse(UniChaine const &cle, UniChaine const &dossier)
    : dossierJournal(dossier), cleRegistre(cle)
{
}

ExecutionSilencieuse::ExecutionSilencieuse(ExecutionSilencieuse const &autre) = default;
ExecutionSilencieuse &ExecutionSilencieuse::operator=(ExecutionSilencieuse const &autre) = default;

ExecutionSilencieuse::~ExecutionSilencieuse()
{
    std::lock_guard<std::mutex> garde(verrouJournal);
    delete monJournal;
    monJournal = nullptr;
}

void ExecutionSilencieuse::MetsCrochetDecision(std::function<void()> crochet)
{
    crochetDecision = std::move(crochet);
}

void ExecutionSilencieuse::MetsSilencieuxApplicationCourante(bool silencieux)
{
    forcayPourApplication = true;
    valeurPourApplication = silencieux;
}

void ExecutionSilencieuse::EnleveSilencieuxApplicationCourante()
{
    forcayPourApplication = false;
    valeurPourApplication = false;
}

bool ExecutionSilencieuse::EstSilencieux()
{
    // Answering true keeps the nested dialog quiet and stops the recursion.
    if (decisionEnCours)
        return true;
    GardeDecision garde;
    if (crochetDecision)
        crochetDecision();
    return Decide();
}

// Each source is asked only when those before it gave no answer, so the order of the tests is the
// order of precedence.
bool ExecutionSilencieuse::Decide()
{
    bool valeur = false;
    if (Contournement::EstValide() && Contournement::LisBool(u"Choix", u"Silencieux", valeur))
        return valeur;
    if (EstSilencieuxForcayPourCompteCourant(&valeur))
        return valeur;
    if (EstSilencieuxForcayPourApplicationCourante(&valeur))
        return valeur;
    QString dateMachine, dateCompte;
    if (!EstSilencieuxPourTousLesComptes(dateMachine))
        return false;
    // With the machine date "A", an account that recorded "A" is not silent, while one that
    // recorded "B" or nothing is. The dates are compared as plain text, so the same day written
    // differently counts as a new request.
    return !(EstSilencieuxPourCompteCourant(dateCompte) && dateCompte == dateMachine);
}

bool ExecutionSilencieuse::EstSilencieuxForcayPourApplicationCourante(bool *silencieux)
{
    if (forcayPourApplication && silencieux)
        *silencieux = valeurPourApplication;
    // The result says whether a forcing exists, not what it is: a forced "not silent" returns true
    // with *silencieux false. The pointer may be null.
    return forcayPourApplication;
}

bool ExecutionSilencieuse::EstSilencieuxForcayPourCompteCourant(bool *silencieux)
{
    QString const texte = LisValeur(false, QStringLiteral("SilForcay"));
    // Empty means no forced answer, and the decision moves on. "0" is an answer, so it returns
    // true with *silencieux false.
    if (texte.isEmpty())
        return false;
    // Written as the integer 0 or 1; older writers left the texts "1" and "true".
    if (silencieux)
        *silencieux = texte == u"1" || texte.compare(u"true", Qt::CaseInsensitive) == 0;
    return true;
}

bool ExecutionSilencieuse::EstSilencieuxPourCompteCourant(QString &date)
{
    QString const texte = LisValeur(false, QStringLiteral("OnDoitEtreSilencieux_Date_SynchroHKLM"));
    // Without a recorded date the caller's variable is left untouched.
    if (texte.isEmpty())
        return false;
    date = texte;
    return true;
}

bool ExecutionSilencieuse::EstSilencieuxPourTousLesComptes(QString &date)
{
    QString const texte = LisValeur(true, QStringLiteral("OnDoitEtreSilencieux_Date"));
    if (texte.isEmpty())
        return false;
    date = texte;
    return true;
}

QString ExecutionSilencieuse::LisValeur(bool machine, QString const &nom) const
{
    // Without a key there is nowhere to look, so the preferences are not opened.
    if (cleRegistre.EstVide())
        return QString();
    PrefsGeneralesQt prefs(machine ? UniChaine(u"HKEY_LOCAL_MACHINE\\") : UniChaine(u"HKEY_CURRENT_USER\\"),
                           eModeDirect, eAccesLecture, QSettings::NativeFormat);
    QString const cle = QString(cleRegistre) + u'/' + nom;
    QVariant const valeur = prefs.Donne(UniChaine(cle), QVariant(), true);
    // Lists and byte arrays are no answer here.
    if (!valeur.isValid() || valeur.typeId() == QMetaType::QStringList || valeur.typeId() == QMetaType::QByteArray)
        return QString();
    return valeur.toString();
}

void ExecutionSilencieuse::JournaliseDialogueSilencieux(UniChaine const &texte)
{
    // The folder is taken before the log's lock: deleting the object takes the
    // two locks in the other order.
    UniChaine const dossier = Instance()->dossierJournal;
    // Held until the entry is written, so that the destructor cannot delete the log in the
    // meantime and two threads cannot both create it.
    std::lock_guard<std::mutex> garde(verrouJournal);
    if (!monJournal) {
        try {
            // Leaving here keeps monJournal null, so the next silenced dialog tries again.
            if (dossier.EstVide() || !QDir().mkpath(QString(dossier)))
                return;
            QString const chemin =
                QString(dossier) + u'/' + QString(RoutinesGeneralesQt::DonneNomApplication()) + QStringLiteral(".log");
            monJournal = JournalAbs::CreeJournal(UniChemin(chemin), true, true);
        } catch (std::exception const &) {
            // A failure to create the log stays inside this function; the text is dropped and a
            // later call makes a new attempt.
            monJournal = nullptr;
        } catch (...) {
            monJournal = nullptr;
        }
    }
    if (monJournal)
        monJournal->AjouteEntree(texte, true, true);
}
