#pragma once

// Members of the personal-dictionary classes that other components use before the
// personal-dictionary engine completes them: the language of a word added from the
// corrector, the group type of the attributes, the headword of an import entry (the
// controller itself is declared in CtrlDicoPerso.h).

#include <cstdint>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/prisms/InterfaceRechercheDico.h"

enum class eLangue : int32_t;

namespace rdico {

class LIBPARLANCE_EXPORT MotPourAjoutDuCorrecteur {
public:
    eLangue Langue() const { return langue; }

protected:
    eLangue langue{};
};

class LIBPARLANCE_EXPORT AttributsDicoPerso {
public:
    enum eTypeGroupeAttributs : int32_t {};

    void MetsTypeGroupe(eTypeGroupeAttributs type) { typeGroupe = type; }
    eTypeGroupeAttributs DonneTypeGroupe() const { return typeGroupe; }

protected:
    eTypeGroupeAttributs typeGroupe{};
};

class FournisseurDicoParentRechercheDicoPerso;

// The search interface of one personal dictionary. It asks its provider for the
// main dictionary of a language, whose words its own entries extend.
class LIBPARLANCE_EXPORT RechercheDicoPerso : public InterfaceRechercheDico {
public:
    // Stores the provider (the manager that registers the dictionary); not owned.
    void MetsFournisseurDicoParent(FournisseurDicoParentRechercheDicoPerso *fournisseur_)
    {
        fournisseur = fournisseur_;
    }
    FournisseurDicoParentRechercheDicoPerso *DonneFournisseurDicoParent() const { return fournisseur; }

protected:
    FournisseurDicoParentRechercheDicoPerso *fournisseur = nullptr;

    static int _init() { return 0; }
};

} // namespace rdico

class LIBPARLANCE_EXPORT ImportIntermediaireDicoPerso {
public:
    nbk::ChaineN &Vedette() { return vedette; }

protected:
    nbk::ChaineN vedette;
};

