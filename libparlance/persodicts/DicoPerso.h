#pragma once

// Members of the personal-dictionary classes that other components use before the
// personal-dictionary engine completes them: the language of a word added from the
// corrector, the group type of the attributes, the headword of an import entry (the
// controller itself is declared in CtrlDicoPerso.h).

#include <cstdint>
#include <utility>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/persodicts/StructureDicoPerso.h"
#include "libparlance/prisms/InterfaceRechercheDico.h"

enum class eLangue : int32_t;
class InfoMot;

namespace rdico {

// A word the corrector proposes to add to a personal dictionary: its text, its
// language and the corrector's information on it (only referred to: the
// corrector's sentence owns it).
class LIBPARLANCE_EXPORT MotPourAjoutDuCorrecteur {
public:
    MotPourAjoutDuCorrecteur() = default;
    MotPourAjoutDuCorrecteur(UniChaine chaine, eLangue langue, InfoMot const *infoMot)
        : chaine(std::move(chaine)), langue(langue), infoMot(infoMot)
    {
    }

    UniChaine const &Chaine() const { return chaine; }
    eLangue Langue() const { return langue; }
    InfoMot const *DonneInfoMot() const { return infoMot; }

protected:
    UniChaine chaine;
    eLangue langue{};
    InfoMot const *infoMot = nullptr;
};

// A group of the attributes an entry may carry: its type, whether the entry may
// go without, and the attributes. Copies are deep; a move takes the attributes'
// storage and leaves the source's group empty.
class LIBPARLANCE_EXPORT AttributsDicoPerso {
public:
    enum eTypeGroupeAttributs : int32_t {};
    using ListeAttributs = nbk::ListeT<AttributDicoPerso>;

    void MetsTypeGroupe(eTypeGroupeAttributs type) { typeGroupe = type; }
    eTypeGroupeAttributs DonneTypeGroupe() const { return typeGroupe; }
    bool EstFacultatif() const { return facultatif; }
    void MetsEstFacultatif(bool valeur) { facultatif = valeur; }
    ListeAttributs const &PreteListeAttributs() const { return attributs; }
    void MetsListeAttributs(ListeAttributs const &liste) { attributs = liste; }
    void AjouteAttribut(AttributDicoPerso const &attribut) { attributs.Ajoute(attribut); }

protected:
    eTypeGroupeAttributs typeGroupe{};
    bool facultatif = false;
    ListeAttributs attributs;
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

