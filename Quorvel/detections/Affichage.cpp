#include "Quorvel/detections/Affichage.h"

#include <atomic>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/AffichageJeton.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

bool CleGroupeDetections::operator<(CleGroupeDetections const &autre) const
{
    uint32_t const id = filtre != nullptr ? filtre->DonneId().DonneMot() : 0;
    uint32_t const idAutre = autre.filtre != nullptr ? autre.filtre->DonneId().DonneMot() : 0;
    if (id != idAutre)
        return id < idAutre;
    return cle < autre.cle;
}

Affichage::~Affichage() = default;

CtrlCorrecteur *Affichage::DonneCtrlCorrecteur() const { return nullptr; }

int Affichage::DonneNoDocument() const { return 0; }

int Affichage::DonneDebutDansTexte() const { return 0; }

void Affichage::DonneBornesJetons(int, int, int &debut, int &fin) const
{
    debut = 0;
    fin = 0;
}

void Affichage::DonneBornesSouligne(Souligne const &, int &debut, int &fin) const
{
    debut = 0;
    fin = 0;
}

eLangue Affichage::DonneLangueSegment(int) const { return eLangue::Invalide; }
eLangue Affichage::DonneLanguePhrase() const { return eLangue::Invalide; }
UniChaine Affichage::DonneTexteJetons(int, int) const { return {}; }
UniChaineFormatee Affichage::DonneChainePourDetectPrisme(DetectPrisme const &) const { return {}; }
bool Affichage::EstDansDetectionsIgnorees(Detection const &) const { return false; }
void Affichage::AjouteDetectionIgnoree(Detection const &) {}
void Affichage::RetireDetectionIgnoree(Detection const &) {}

GroupesDetections *Affichage::DonneGroupesDetections(Detection const &detection) const
{
    CtrlCorrecteur *ctrl = DonneCtrlCorrecteur();
    return ctrl != nullptr ? &ctrl->DonneGroupesDetections(detection) : nullptr;
}

int Affichage::DonneDebutJetDsTexteur(int) const { return 0; }
int Affichage::DonneDebutPhDsTexteur() const { return 0; }
int Affichage::DonneLgOrig(int, int) const { return 0; }

AffichageJeton *Affichage::DonneJeton(int) const { return nullptr; }

AffichageJeton::~AffichageJeton() = default;

Souligne *AffichageJeton::DonneSouligne(int) const { return nullptr; }

void AffichageJeton::DonneBornes(int &debut, int &fin) const
{
    debut = 0;
    fin = 0;
    if (affichage != nullptr)
        affichage->DonneBornesJetons(noJeton, noJeton, debut, fin);
}

std::vector<ErrInfo const *> AffichageJeton::DonneErreurs(Detection const &) const { return {}; }
void Affichage::MarqueVariante(int, bool, int) {}
void Affichage::MetsEtatTraitementSouligne(int, int) {}

bool Affichage::MontreJeuxDeVariantes() const
{
    CtrlCorrecteur const *ctrl = DonneCtrlCorrecteur();
    if (ctrl == nullptr)
        return true;
    int const vue = ctrl->DonneTypeCorrectionCourant();
    Filtre const *principal = ctrl->prismeCourant != nullptr ? ctrl->prismeCourant->DonneFiltrePrincipal() : nullptr;
    return (vue == 1 || vue == 3) && principal != Prisme::FiltreRegroupements();
}

unsigned long long Affichage::ProchainNumeroCreation()
{
    // Displays are made on the GUI thread, but the counter costs nothing to
    // keep safe for any thread.
    static std::atomic<unsigned long long> prochain{1};
    return prochain.fetch_add(1, std::memory_order_relaxed);
}
