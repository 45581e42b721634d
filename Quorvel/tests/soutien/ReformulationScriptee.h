#pragma once

// A rephrasing controller for the tests, in place of the online client,
// showing its records in the real rephrasing lists (the correction zone's
// view once it gave one, a view of its own until then): every request is
// recorded, and its answer comes from a service
// function the test scripts (proposals, an error, a refusal, after a delay).
// The proposals are judged by the corrector's own answer reader, so by the
// engine's rephrasing difference on the modules in use, and become real
// rephrasing records under real list rows. Choosing and applying a proposal
// write through the corrector into the document and the window.
//
// GUI thread only. The controller outlives nothing it does not own: the
// answers run from the event loop and check that the controller, and the
// corrector it serves, still exist.

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "Quorvel/rephrasing/CtrlReformulation.h"
#include "Quorvel/rephrasing/ElementReformulation.h"
#include "Quorvel/rephrasing/ElementsListeReformulation.h"
#include "Quorvel/rephrasing/InterfaceReformulation.h"
#include "Quorvel/rephrasing/InterfaceReformulationQt.h"
#include "Quorvel/rephrasing/Reformulation.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"

namespace soutien_quorvel {

class CtrlReformulationScriptee : public CtrlReformulation {
public:
    // What the service answers to one request.
    struct Reponse {
        // Candidates as the service sends them, each with its score.
        std::vector<std::pair<nbk::ChaineN, double>> candidats;
        // An error of the service: its text reaches the record.
        std::optional<UniChaine> erreur;
        // The request is refused at once, with this message.
        std::optional<UniChaine> refus;
        // A notice that comes with the answer.
        std::optional<UniChaine> message;
        // The answer comes after that many milliseconds of the event loop.
        int delaiMs = 0;
    };
    using Service = std::function<Reponse(UniChaine const &texte, int type)>;

    // One request as it was made.
    struct Demande {
        int type = 0;
        int mode = 0;
        int debut = 0;
        int fin = 0;
        Filtre const *prisme = nullptr;
        UniChaine texte;
        bool relance = false;
    };

    static std::shared_ptr<CtrlReformulationScriptee> Cree(CtrlCorrecteur &ctrl);
    ~CtrlReformulationScriptee() override;

    // The zone's view once given, its own until then.
    InterfaceReformulation *DonneInterface() const override
    {
        return CtrlReformulation::DonneInterface() != nullptr ? CtrlReformulation::DonneInterface() : liste.get();
    }
    bool EstPretPourRequetes() const override { return pret; }
    DemandeFaite DemandeReformulationIntervalle(int type, int mode, RappelReformulation rappel, int debut, int fin,
                                                Filtre const *prisme) override;
    std::shared_ptr<ElementReformulation> RelanceReformulationElement(std::shared_ptr<Reformulation> const &record,
                                                                      RappelReformulation rappel) override;
    void AbandonneReformulation(std::shared_ptr<Reformulation> const &record) override;
    void MontreElementDansListe(ElementLDD *element, bool) override { montres.push_back(element); }
    bool ChoisisProposition(ElementReformulationPhraseOriginale *phrase, int index) override;
    void RafraichisListe(bool, bool) override { ++nbRafraichissementsListe; }
    void ChargeReformulationsSuivantes() override { ++nbChargementsSuivants; }
    void ReprendsChargementInterrompu() override;
    bool AppliqueReformulation(std::shared_ptr<Reformulation> const &record, std::optional<uint64_t> difference,
                               bool appliquer) override;
    std::vector<std::shared_ptr<Reformulation>> DonneResultatsIntervalle(int debut, int fin) const override;
    std::vector<std::pair<int32_t, int32_t>> DonneIntervalles() const override;
    void FermePropositions() override { ++nbFermeturesPropositions; }

    // The answers still owed are given now (the event loop runs until none is
    // owed or the time is up); true when none is owed.
    bool AttendsReponses(int msMax = 10000);
    // The corrector closes: counted; the wait is the same as AttendsReponses,
    // bounded by the caller's limit (a request that never answers holds it
    // until then).
    void ArreteTravail() override { ++nbArrets; }
    bool AttendsFinTravail(int msMax) override
    {
        ++nbAttentes;
        return AttendsReponses(msMax);
    }
    int nbArrets = 0;
    int nbAttentes = 0;

    Service service;
    bool pret = true;
    // Its own view, for a corrector without a correction zone.
    std::unique_ptr<InterfaceReformulationQt> liste;
    std::vector<Demande> demandes;
    // Every request made, in order.
    std::vector<std::weak_ptr<ElementReformulation>> requetesFaites;
    std::vector<ElementLDD *> montres;
    int nbRafraichissementsListe = 0;
    int nbChargementsSuivants = 0;
    int nbReprises = 0;
    int nbFermeturesPropositions = 0;
    // Set by the test: the loading was interrupted; a resumption asks again.
    bool chargementInterrompu = false;
    int reponsesDues = 0;

private:
    explicit CtrlReformulationScriptee(CtrlCorrecteur &ctrl);
    std::shared_ptr<ElementReformulation> Envoie(std::shared_ptr<ElementReformulation> requete,
                                                 RappelReformulation rappel, std::optional<UniChaine> &refus);
    void PrendsReponse(std::shared_ptr<ElementReformulation> const &requete, Reponse const &reponse,
                       RappelReformulation const &rappel);
    // The corrector this controller serves still exists.
    std::weak_ptr<bool> vieCorrecteur;
};

} // namespace soutien_quorvel
