#pragma once

// The setting controls shown with the prisms: InterfaceReglage describes one
// control (its kind, label, filter, explanation, options, bounds and current
// value); ReglagesPrismes is the ordered list of them that each personal context
// holds. Plain values: copying a list copies its descriptions.

#include <cstdint>
#include <utility>
#include <vector>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/IdPrisme.h"

// The kind of control shown for a setting.
enum eTypeControle : int32_t {};

class LIBPARLANCE_EXPORT InterfaceReglage {
public:
    // Options bit 0: the control starts a new group.
    static constexpr uint32_t kOptionNouveauGroupe = 1;

    InterfaceReglage(eTypeControle type, ChaineLocalisable titre, IdPrisme filtre,
                     typFiltresCommunsExpl explication, int32_t valeur, uint32_t options, int32_t valeurMin,
                     int32_t valeurMax, int32_t nbDeCoches)
        : type(type), titre(titre), explication(explication), filtre(filtre), options(options), valeurMin(valeurMin),
          valeurMax(valeurMax), nbDeCoches(nbDeCoches), valeur(valeur)
    {
    }

    eTypeControle DonneType() const { return type; }
    ChaineLocalisable DonneTitre() const { return titre; }
    typFiltresCommunsExpl DonneFiltreExplication() const { return explication; }
    IdPrisme DonneFiltre() const { return filtre; }
    uint32_t DonneOptionsCommeEntier() const { return options; }
    int32_t ValeurMin() const { return valeurMin; }
    int32_t ValeurMax() const { return valeurMax; }
    int32_t NbDeCoches() const { return nbDeCoches; }
    int32_t DonneValeur() const { return valeur; }

    bool NouveauGroupe() const { return (options & kOptionNouveauGroupe) != 0; }
    void MetsNouveauGroupe() { options |= kOptionNouveauGroupe; }
    void MetsValeur(int32_t nouvelle) { valeur = nouvelle; }

private:
    eTypeControle type;
    ChaineLocalisable titre;
    typFiltresCommunsExpl explication;
    IdPrisme filtre;
    uint32_t options;
    int32_t valeurMin;
    int32_t valeurMax;
    int32_t nbDeCoches;
    int32_t valeur;
};

class LIBPARLANCE_EXPORT ReglagesPrismes {
public:
    ReglagesPrismes() = default;
    explicit ReglagesPrismes(std::vector<InterfaceReglage> reglages) : reglages(std::move(reglages)) {}

    // The description at that position; null past the end.
    InterfaceReglage const *Donne(std::size_t index) const;
    InterfaceReglage *Donne(std::size_t index);
    // The descriptions of one filter, in list order.
    std::vector<InterfaceReglage const *> DonneReglagesPourFiltre(IdPrisme filtre) const;
    std::size_t Taille() const { return reglages.size(); }
    void Ajoute(InterfaceReglage reglage) { reglages.push_back(reglage); }

private:
    std::vector<InterfaceReglage> reglages;
};
