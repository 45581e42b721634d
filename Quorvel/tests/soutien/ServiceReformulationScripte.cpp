#include "Quorvel/tests/soutien/ServiceReformulationScripte.h"

#include <algorithm>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/rephrasing/CtrlReformulation.h"
#include "Quorvel/rephrasing/ElementReformulation.h"
#include "Quorvel/rephrasing/InterfaceReformulationQt.h"

namespace soutien_quorvel {

ServiceReformulationScripte::ServiceReformulationScripte(Table t) : table(std::move(t))
{
    travailleur = std::thread([this] { Travaille(); });
}

ServiceReformulationScripte::~ServiceReformulationScripte()
{
    {
        std::lock_guard<std::mutex> garde(verrou);
        fin = true;
    }
    reveil.notify_all();
    travailleur.join();
}

void ServiceReformulationScripte::DonneReformulations(InformationPourRequete info, RappelReformulations rappel)
{
    Reponse reponse;
    if (table)
        reponse = table(info.texte, static_cast<int>(info.type));
    std::lock_guard<std::mutex> garde(verrou);
    demandes.push_back(std::move(info));
    ++dues;
    auto const moment = reponse.jamais ? std::chrono::steady_clock::time_point::max()
                                       : std::chrono::steady_clock::now() + std::chrono::milliseconds(reponse.delaiMs);
    enAttente.push_back({moment, std::move(reponse), std::move(rappel)});
    reveil.notify_all();
}

void ServiceReformulationScripte::Travaille()
{
    std::unique_lock<std::mutex> garde(verrou);
    while (!fin) {
        auto premiere = std::min_element(enAttente.begin(), enAttente.end(),
                                         [](auto const &a, auto const &b) { return a.moment < b.moment; });
        if (premiere == enAttente.end() || premiere->moment == std::chrono::steady_clock::time_point::max()) {
            reveil.wait(garde);
            continue;
        }
        if (auto const moment = premiere->moment; moment > std::chrono::steady_clock::now()) {
            // A copy: a request arriving meanwhile moves the waiting ones.
            reveil.wait_until(garde, moment);
            continue;
        }
        EnAttente due = std::move(*premiere);
        enAttente.erase(premiere);
        garde.unlock();
        // Proposals, or the error: the online client never sends both.
        std::optional<PropositionsReformulation> propositions;
        if (!due.reponse.erreur.has_value())
            propositions = std::move(due.reponse.candidats);
        due.rappel(std::move(propositions), due.reponse.nbParalleles, std::move(due.reponse.erreur));
        due.rappel = nullptr;
        garde.lock();
        --dues;
    }
    // The never-answers go uncalled, as a request lost with its connection.
    enAttente.clear();
}

std::vector<InformationPourRequete> ServiceReformulationScripte::Demandes() const
{
    std::lock_guard<std::mutex> garde(verrou);
    return demandes;
}

std::size_t ServiceReformulationScripte::NbDemandes() const
{
    std::lock_guard<std::mutex> garde(verrou);
    return demandes.size();
}

int ServiceReformulationScripte::NbDues() const
{
    std::lock_guard<std::mutex> garde(verrou);
    int jamais = 0;
    for (auto const &e : enAttente)
        jamais += e.reponse.jamais ? 1 : 0;
    return dues - jamais;
}

std::shared_ptr<CtrlReformulation> InstalleReformulation(CtrlCorrecteur &ctrl,
                                                        std::shared_ptr<ServiceReformulationScripte> service,
                                                        InterfaceReformulationQt *vue, std::shared_ptr<bool> pret)
{
    CtrlReformulation::Environnement environnement;
    environnement.correcteur = ctrl.pontReformulation.get();
    environnement.service = std::move(service);
    environnement.estConfigure = [pret] { return pret == nullptr || *pret; };
    // The settings of the program are not the test's.
    environnement.lisNbRequetes = [] { return 3; };
    environnement.ecrisNbRequetes = [](int) {};
    InterfaceReformulation *zone = ctrl.reformulation != nullptr ? ctrl.reformulation->DonneInterface() : nullptr;
    if (ctrl.reformulation != nullptr)
        ctrl.reformulation->ArreteTravail();
    ctrl.reformulation = CtrlReformulation::Cree(ctrl, std::move(environnement));
    ctrl.reformulation->MetsActive(true);
    ctrl.reformulation->MetsInterface(zone != nullptr ? zone : vue);
    return ctrl.reformulation;
}

bool AttendsReformulations(CtrlReformulation const &ctrl, ServiceReformulationScripte const &service, int msMax)
{
    QElapsedTimer chrono;
    chrono.start();
    auto const fini = [&] {
        if (service.NbDues() > 0)
            return false;
        // A request the controller launched reaches the service from the
        // global queue: still in flight until it answered or was dropped.
        return ctrl.DonneRequetesEnCours().empty();
    };
    while (!fini() && chrono.elapsed() < msMax)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
    return fini();
}

} // namespace soutien_quorvel
