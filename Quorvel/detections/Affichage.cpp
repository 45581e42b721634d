#include "Quorvel/detections/Affichage.h"

#include <atomic>

Affichage::~Affichage() = default;

CtrlCorrecteur *Affichage::DonneCtrlCorrecteur() const { return nullptr; }

int Affichage::DonneNoDocument() const { return 0; }

int Affichage::DonneDebutDansTexte() const { return 0; }

void Affichage::DonneBornesJetons(int, int, int &debut, int &fin) const
{
    debut = 0;
    fin = 0;
}

unsigned long long Affichage::ProchainNumeroCreation()
{
    // Displays are made on the GUI thread, but the counter costs nothing to
    // keep safe for any thread.
    static std::atomic<unsigned long long> prochain{1};
    return prochain.fetch_add(1, std::memory_order_relaxed);
}
