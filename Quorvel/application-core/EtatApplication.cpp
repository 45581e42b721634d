#include "Quorvel/application-core/EtatApplication.h"

#include <utility>

namespace {

struct DrapeauxEtatApplication {
    bool enTrainDeQuitter = false;
    bool demarrageEnCours = true;
    bool demandeFermetureEnCours = false;
    bool applicationDesactivee = false;
    bool fenetreMiseEnAvant = false;
    bool instanceDejaEnExecution = false;
    bool verificationCopieInstallation = true;
    bool desinstallation = false;
    bool fenetrePriveePubliee = false;
    QStringList ligneCommande;
};

DrapeauxEtatApplication &DrapeauxEtatApplicationCourants()
{
    static DrapeauxEtatApplication drapeaux;
    return drapeaux;
}

} // namespace

namespace EtatApplication {

bool EnTrainDeQuitter() { return DrapeauxEtatApplicationCourants().enTrainDeQuitter; }
void MetsEnTrainDeQuitter(bool valeur) { DrapeauxEtatApplicationCourants().enTrainDeQuitter = valeur; }
bool DemarrageEnCours() { return DrapeauxEtatApplicationCourants().demarrageEnCours; }
void MetsDemarrageEnCours(bool valeur) { DrapeauxEtatApplicationCourants().demarrageEnCours = valeur; }
bool DemandeFermetureEnCours() { return DrapeauxEtatApplicationCourants().demandeFermetureEnCours; }
void MetsDemandeFermetureEnCours(bool valeur) { DrapeauxEtatApplicationCourants().demandeFermetureEnCours = valeur; }
bool ApplicationDesactivee() { return DrapeauxEtatApplicationCourants().applicationDesactivee; }
void MetsApplicationDesactivee(bool valeur) { DrapeauxEtatApplicationCourants().applicationDesactivee = valeur; }
bool FenetreMiseEnAvantParProgramme() { return DrapeauxEtatApplicationCourants().fenetreMiseEnAvant; }
void MetsFenetreMiseEnAvantParProgramme(bool valeur) { DrapeauxEtatApplicationCourants().fenetreMiseEnAvant = valeur; }
bool InstanceDejaEnExecution() { return DrapeauxEtatApplicationCourants().instanceDejaEnExecution; }
void MetsInstanceDejaEnExecution(bool valeur) { DrapeauxEtatApplicationCourants().instanceDejaEnExecution = valeur; }
bool VerificationCopieInstallation() { return DrapeauxEtatApplicationCourants().verificationCopieInstallation; }
void MetsVerificationCopieInstallation(bool valeur)
{
    DrapeauxEtatApplicationCourants().verificationCopieInstallation = valeur;
}
bool Desinstallation() { return DrapeauxEtatApplicationCourants().desinstallation; }
void MetsDesinstallation(bool valeur) { DrapeauxEtatApplicationCourants().desinstallation = valeur; }
bool FenetrePriveePubliee() { return DrapeauxEtatApplicationCourants().fenetrePriveePubliee; }
void MetsFenetrePriveePubliee(bool valeur) { DrapeauxEtatApplicationCourants().fenetrePriveePubliee = valeur; }

QStringList const &DonneLigneCommande() { return DrapeauxEtatApplicationCourants().ligneCommande; }
void MetsLigneCommande(QStringList ligne) { DrapeauxEtatApplicationCourants().ligneCommande = std::move(ligne); }

void Reinitialise() { DrapeauxEtatApplicationCourants() = DrapeauxEtatApplication{}; }

} // namespace EtatApplication
