#pragma once

// The corrector as its rephrasing controller sees it: the sentences, the view,
// the detections list, the answers placed in the text, the highlights and the
// alerts, over the corrector controller and its window. Owned by the
// corrector, which outlives its controller's use of it (the controller is
// stopped before the corrector goes).

#include "Quorvel/rephrasing/CorrecteurPourReformulation.h"

class CtrlCorrecteur;

class PontReformulationCorrecteur : public CorrecteurPourReformulation {
public:
    explicit PontReformulationCorrecteur(CtrlCorrecteur &ctrl) : ctrl(ctrl) {}

    Filtre const *DonnePrismeCourant() const override;
    Filtre const *DonnePrismeReformulationCorrespondant(Filtre const *prisme) const override;
    bool ReformulationEstActive() const override;
    bool ReformulationAccessible() const override;
    std::vector<IntervallePos> DonnePhrases(int debut, int fin) const override;
    IntervallePos DonnePlageVisible() const override;
    int DonneLongueurTexte() const override;
    std::pair<int, int> DonneSelection() const override;
    UniChaine DonneExtraitTexte(int debut, int fin) const override;
    bool ResteAAnalyser(IntervallePos const *plage) const override;
    Affichage *DonneAffichagePourPosition(int position) const override;
    std::vector<Affichage *> DonneAffichages() const override;
    ElementLDD *DonneElementPrisme(Filtre const *prisme) const override;
    std::vector<std::shared_ptr<Reformulation>>
    DonneReformulationsDeReponse(std::shared_ptr<ElementReformulation> const &unite,
                                 std::vector<std::pair<nbk::ChaineN, double>> const &propositions) override;
    void MetsSurlignements(std::vector<SurlignementReformulation> const &surlignements, bool toutEffacer) override;
    void ReporteModificationEnAttente() override;
    void RevoitEtatPhrases(IntervallePos intervalle) override;
    void ActualiseStatistiques() override;
    void TermineMiseAJourGroupee() override;
    void MontreAlerte(UniChaine const &message, UniChaine const &explication, bool reessayer,
                      std::function<void(bool)> reponse) override;
    std::pair<uint64_t, uint64_t> DonneNbMotsEtCaracteres() const override;
    MotsAGarder DonneMotsAGarder(IntervallePos intervalle) const override;
    IntervalleRemplacable DonneIntervalleRemplacable(int debut, int fin) const override;
    Ecriture EcrisTexteReformule(int debut, int fin, UniChaine const &texte,
                                 std::optional<nbk::ChaineN> const &origine) override;

private:
    CtrlCorrecteur &ctrl;
};
