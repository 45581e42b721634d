/*
 * Answers the local channel's questions while the GUI thread waits on a synchronous call, and
 * keeps the windows painted meanwhile. The channel's four entry points translate its questions
 * into the policy functions: an incoming call goes through HandleInComingCall, a busy answer
 * through RetryRejectedCall, a wait through TraiteMessageEnAttente. The instance is built on first
 * use but receives nothing until EnregistreFiltre installs it on the calling thread. MetsMode and
 * MetsDelaisReessai feed the two delays that the retry decision compares with the elapsed time.
 */
#include "libappgui/gui/DOleMessageFilter.h"

#include <algorithm>

#include <QApplication>
#include <QEvent>
#include <QObject>

#include "libappgui/gui/PatienceSynchro.h"
#include "libcorekit/markup/Contournement.h"
#include "libcorekit/platform/CanalFenetres.h"
#include "libcorekit/strings/UniChaine.h"

IDOleMessageFilter *IDOleMessageFilter::monInstance = nullptr;

namespace MessagesPatienceSynchroAgentVorlink {
// These numbers stay 0 until InitialiseMessagesPatienceSynchro runs, which the filter's
// constructor does.
unsigned monMessageProgressionInconnue = 0;
unsigned monMessageMetsMax = 0;
unsigned monMessageProgression2 = 0;
unsigned monMessageProgression1 = 0;
unsigned monMessageProgressionAjout = 0;
} // namespace MessagesPatienceSynchroAgentVorlink

namespace {

// Counts the update requests delivered while the filter dispatches them.
class CompteurRepeintsFiltre : public QObject {
public:
    // Reset by TraiteMessageEnAttente before each dispatch, since the same counter object is kept
    // from one wait to the next.
    int nombre = 0;

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override
    {
        if (evenement->type() == QEvent::UpdateRequest)
            ++nombre;
        // The base returns false, so the counted repaint still reaches its window.
        return QObject::eventFilter(objet, evenement);
    }
};

DOleMessageFilter::HorlogeReessai &HorlogeReessaiFiltre()
{
    // Shared by the whole process rather than held by the instance: a clock installed by
    // MetsHorlogeReessai outlives LibereSingleton.
    static DOleMessageFilter::HorlogeReessai horloge;
    return horloge;
}

// Indexed by mode, in milliseconds; mode 1 gives 60000 and mode 9 gives 4000. The bounds in
// SeuilAnnulationDuMode and MetsMode must follow the array's size.
constexpr unsigned kSeuilsAnnulationFiltre[10] = {6000, 60000, 6000, 4000, 60000, 4000, 60000, 2000, 6000, 4000};
constexpr int64_t kIntervalleRafraichissementFiltreMs = 25;

// Section "Choix" of the override file; the value is changed only when the key
// holds "0" or "1".
void LisContournementFiltre(char16_t const *cle, bool &valeur)
{
    // Read into a local so that the caller's default survives when LisBool reports no value.
    bool lu = false;
    if (Contournement::LisBool(UniChaine(u"Choix"), UniChaine(cle), lu))
        valeur = lu;
}

} // namespace

// ---- IDOleMessageFilter ----

IDOleMessageFilter::IDOleMessageFilter() = default;

IDOleMessageFilter::~IDOleMessageFilter() = default;

IDOleMessageFilter *IDOleMessageFilter::Instance()
{
    if (monInstance == nullptr)
        monInstance = new DOleMessageFilter();
    return monInstance;
}

void IDOleMessageFilter::LibereSingleton()
{
    // The virtual destructor uninstalls the filter. Clearing the pointer lets a later Instance
    // build a fresh object, back in mode 9 and not installed; with no instance, the delete does
    // nothing.
    delete monInstance;
    monInstance = nullptr;
}

unsigned IDOleMessageFilter::SeuilAnnulationDuMode(int mode)
{
    return mode >= 0 && mode <= 9 ? kSeuilsAnnulationFiltre[mode] : 0;
}

void IDOleMessageFilter::MetsMode(eTypeModeApplication mode)
{
    monMode = mode;
    // An out-of-range mode is stored, but must not reach the delays: SeuilAnnulationDuMode would
    // give 0, and calls would be cancelled as soon as the retry window ended.
    if (static_cast<int>(mode) >= 0 && static_cast<int>(mode) <= 9)
        MetsDelaisReessai(1000, SeuilAnnulationDuMode(mode));
}

// ---- DOleMessageFilter ----

DOleMessageFilter::DOleMessageFilter()
{
    monMode = kModeDefaut;
    MetsDelaisReessai(1000, 4000);
    monActivationInhibee = false;
    monMessageTraite = 0;
    monEnregistre = false;
    // The default must be set before the override is read, because LisContournementFiltre leaves
    // the value alone when the key is absent.
    monRefusDansMessageEnvoye = true;
    monDernierRafraichissement = 0;
    LisContournementFiltre(u"InSendMessage", monRefusDansMessageEnvoye);
    monRefusTout = false;
    LisContournementFiltre(u"MessagePendingRetryLater", monRefusTout);
    MessagesPatienceSynchroAgentVorlink::InitialiseMessagesPatienceSynchro();
}

DOleMessageFilter::~DOleMessageFilter()
{
    // Uninstalls only from the thread that registered the filter, and only if it is still the
    // current one, so a filter installed since then stays in place.
    if (monEnregistre && monFil == std::this_thread::get_id() &&
        canal::DonneFiltreAppels() == static_cast<canal::FiltreAppelsCanal *>(this))
        canal::MetsFiltreAppels(nullptr);
    monEnregistre = false;
    // The counter has no QObject parent, so it is freed here.
    delete monCompteurRepeints;
}

void DOleMessageFilter::MetsDelaisReessai(unsigned fenetreReessaiMs, unsigned seuilAnnulationMs)
{
    maFenetreReessai = fenetreReessaiMs;
    monSeuilAnnulation = seuilAnnulationMs;
}

bool DOleMessageFilter::EnregistreFiltre()
{
    canal::MetsFiltreAppels(this);
    monFil = std::this_thread::get_id();
    // Read back from the channel, so that the result tells what is really installed.
    monEnregistre = canal::DonneFiltreAppels() == static_cast<canal::FiltreAppelsCanal *>(this);
    return monEnregistre;
}

void DOleMessageFilter::MetsHorlogeReessai(HorlogeReessai horloge)
{
    HorlogeReessaiFiltre() = std::move(horloge);
}

uint32_t DOleMessageFilter::HandleInComingCall() const
{
    if (monRefusTout)
        return kServeurReessaiPlusTard;
    if (monRefusDansMessageEnvoye && canal::EnTraitementAppelEntrant())
        return kServeurReessaiPlusTard;
    return kServeurTraite;
}

// Both limits are inclusive and the retry window is tested first. With 1000 and 4000: 1000 ms
// gives 1, 1001 to 4000 give 101, 4001 cancels. A threshold below the window has no effect until
// the window has passed.
uint32_t DOleMessageFilter::RetryRejectedCall(uint32_t msEcoulees, uint32_t typeRejet) const
{
    if (typeRejet == kServeurRejete)
        return kAnnuleAppel;
    if (msEcoulees <= maFenetreReessai)
        return 1;
    if (msEcoulees <= monSeuilAnnulation)
        return 101;
    return kAnnuleAppel;
}

uint32_t DOleMessageFilter::MessagePending()
{
    TraiteMessageEnAttente();
    return 1;
}

int DOleMessageFilter::TraiteMessageEnAttente()
{
    // Raised for the whole pass, refresh of the wait dialog included, so that
    // InhibeMessagesActivation covers activations caused by either.
    monActivationInhibee = true;
    monMessageTraite = 0;
    if (QCoreApplication::instance() != nullptr) {
        // Only the windows' posted repaints: input, timers and every other
        // posted event wait for the event loop.
        if (monCompteurRepeints == nullptr)
            monCompteurRepeints = new CompteurRepeintsFiltre();
        auto *const compteur = static_cast<CompteurRepeintsFiltre *>(monCompteurRepeints);
        compteur->nombre = 0;
        // The counter watches the application only during this dispatch; repaints delivered at
        // other times are not counted.
        QCoreApplication::instance()->installEventFilter(compteur);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        QCoreApplication::instance()->removeEventFilter(compteur);
        if (compteur->nombre > 0)
            monMessageTraite = 1;
    }
    if (PatienceSynchro *const patience = PatienceSynchro::InstanceExistante()) {
        int64_t const maintenant = PatienceSynchro::MaintenantMs();
        // Strictly more than the interval: 25 ms after the last refresh is skipped, 26 ms
        // refreshes.
        if (patience->EstEnExecution() && maintenant - monDernierRafraichissement > kIntervalleRafraichissementFiltreMs) {
            monDernierRafraichissement = maintenant;
            patience->MetsAJourInterface();
        }
    }
    // Copied before the reset: DonneMessageTraite reads non-zero only inside the pass, while the
    // caller gets the result by return value.
    int const traite = monMessageTraite;
    monMessageTraite = 0;
    monActivationInhibee = false;
    return traite;
}

canal::FiltreAppelsCanal::eAccueil DOleMessageFilter::AppelEntrant(InfoAppelEntrant const &)
{
    return HandleInComingCall() == kServeurTraite ? eAccueil::Accepte : eAccueil::Occupe;
}

int64_t DOleMessageFilter::AppelRejete(int64_t msEcoulees)
{
    HorlogeReessai const &horloge = HorlogeReessaiFiltre();
    // Clamped so that the cast to 32 bits cannot wrap: a negative count becomes 0, a huge one
    // 0xFFFFFFFF.
    int64_t const ecoulees = std::clamp<int64_t>(horloge ? horloge(msEcoulees) : msEcoulees, 0, 0xFFFFFFFFll);
    // The channel gives no rejection kind, so the question is put as a busy answer, the kind that
    // may be retried.
    uint32_t const decision = RetryRejectedCall(static_cast<uint32_t>(ecoulees), kServeurReessaiPlusTard);
    // Tested first, since the cancel value would otherwise be returned as a delay of 4294967295
    // ms. In mode 9, 800 ms elapsed returns 0, 2500 returns 101 and 4001 returns -1.
    if (decision == kAnnuleAppel)
        return -1;
    // The channel retries at once below 100 ms.
    return decision < 100 ? 0 : decision;
}

void DOleMessageFilter::MessageEnAttente()
{
    MessagePending();
}

void DOleMessageFilter::Progression(QString const &nom, QJsonArray const &)
{
    if (nom != MessagesPatienceSynchroAgentVorlink::NomProgressionInconnue())
        return;
    // The wait dialog is a widget and needs a QApplication; a console program or one without an
    // application object ignores the message.
    if (qobject_cast<QApplication *>(QCoreApplication::instance()) == nullptr)
        return;
    PatienceSynchro::Instance()->ProgressionInconnue();
}

// ---- The progress messages ----

namespace MessagesPatienceSynchroAgentVorlink {

QString const &NomProgressionInconnue()
{
    // Registration and the comparison in Progression both take the name from here, so the two
    // cannot drift apart.
    static QString const nom = QStringLiteral("AgentVorlinkPatienceSynchro_ProgressionInconnue");
    return nom;
}

void InitialiseMessagesPatienceSynchro()
{
    monMessageProgressionInconnue = canal::EnregistreMessageFenetre(NomProgressionInconnue());
    monMessageMetsMax = canal::EnregistreMessageFenetre(QStringLiteral("AgentVorlinkPatienceSynchro_MetsMax"));
    monMessageProgression2 = canal::EnregistreMessageFenetre(QStringLiteral("AgentVorlinkPatienceSynchro_Progression2"));
    monMessageProgression1 = canal::EnregistreMessageFenetre(QStringLiteral("AgentVorlinkPatienceSynchro_Progression1"));
    monMessageProgressionAjout =
        canal::EnregistreMessageFenetre(QStringLiteral("AgentVorlinkPatienceSynchro_ProgressionAjout"));
}

} // namespace MessagesPatienceSynchroAgentVorlink
