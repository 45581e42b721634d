#pragma once

// The setting controls shown with the prisms: InterfaceReglage describes one
// control (its kind, label, prism, explanation, options, bounds and current
// value); ReglagesPrismes is the list of them that each personal context holds,
// today the four options that widen the free linguistic search. Plain values:
// copying a list copies its descriptions.

#include <cstdint>
#include <utility>
#include <vector>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/types/IdPrisme.h"

class Adaptateur1;
class ContextePerso;
class UniChaine;

// The kind of control shown for a setting.
enum eTypeControle : int32_t {};

// The prism settings of a personal context, by position.
enum eReglagePrisme : int32_t {
    kReglagePrismeFlexions = 0,
    kReglagePrismeSynonymes = 1,
    kReglagePrismeFamille = 2,
    kReglagePrismeChampLexical = 3,
    kNbReglagesPrismes = 4,
};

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
    // What the setting does, from the common explanations; empty for none.
    ChaineLocalisable DonneExplication() const;
    IdPrisme DonneFiltre() const { return filtre; }
    uint32_t DonneOptionsCommeEntier() const { return options; }
    int32_t ValeurMin() const { return valeurMin; }
    int32_t ValeurMax() const { return valeurMax; }
    int32_t NbDeCoches() const { return nbDeCoches; }
    int32_t DonneValeur() const { return valeur; }

    bool NouveauGroupe() const { return (options & kOptionNouveauGroupe) != 0; }
    void MetsNouveauGroupe() { options |= kOptionNouveauGroupe; }
    void MetsValeur(int32_t nouvelle) { valeur = nouvelle; }

    // The key the setting is stored and found under: its prism's unique
    // identifier, "_" when that is not empty, then the untranslated title; empty
    // for a setting of the root.
    nbk::ChaineN DonneIdUnique() const;
    // A new preferences adapter, owned by the caller, that reads and writes the
    // value in place under the untranslated title: the setting must outlive it.
    Adaptateur1 *CreeAdaptateurPrefs();

protected:
    UniChaine ChaineBrute() const;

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
    // The four options of the free linguistic search, with their defaults.
    ReglagesPrismes();
    explicit ReglagesPrismes(std::vector<InterfaceReglage> reglages) : reglages(std::move(reglages)) {}

    // The description at that position (an eReglagePrisme for the context's list);
    // null past the end.
    InterfaceReglage const *Donne(std::size_t index) const;
    InterfaceReglage *Donne(std::size_t index);
    // The first description whose unique identifier is the key; null when none is.
    InterfaceReglage const *Donne(nbk::ChaineN const &cle) const;
    InterfaceReglage *Donne(nbk::ChaineN const &cle);
    // The descriptions of one prism, in list order.
    std::vector<InterfaceReglage const *> DonneReglagesPourFiltre(IdPrisme filtre) const;
    std::vector<InterfaceReglage *> DonneReglagesPourFiltre(IdPrisme filtre);
    // Puts back the default values (the list's own order: on, off, off, off).
    void MetsValeursDefaut();
    std::size_t Taille() const { return reglages.size(); }

private:
    std::vector<InterfaceReglage> reglages;
};

// The context's prism setting of that key; null when none.
LIBPARLANCE_EXPORT InterfaceReglage const *DonneInterfaceReglage(ContextePerso const &contexte,
                                                                 nbk::ChaineN const &cle);
LIBPARLANCE_EXPORT InterfaceReglage *DonneInterfaceReglage(ContextePerso &contexte, nbk::ChaineN const &cle);
// The context's prism settings of a prism, in list order.
LIBPARLANCE_EXPORT std::vector<InterfaceReglage const *> DonneReglagesPourFiltre(ContextePerso const &contexte,
                                                                                 IdPrisme filtre);
LIBPARLANCE_EXPORT std::vector<InterfaceReglage *> DonneReglagesPourFiltre(ContextePerso &contexte, IdPrisme filtre);
