#pragma once

// The words the personal-dictionary controller hands out: a stored word for
// reading and listing, an editable word wrapping an entry, and one inflected
// form of an editable word.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/persodicts/InfoFormeCanoniqueDicoPerso.h"
#include "libparlance/types/IdMot.h"
#include "libparlance/types/ValeursDictionnaire.h"

// A word stored in an open dictionary, as it was when it was read: the
// dictionary's identifier and a copy of its stored form (copies never share
// it). Empty (no form) when not found.
class LIBPARLANCE_EXPORT CtrlDicoPerso::MotDicoPerso {
public:
    MotDicoPerso() = default;
    MotDicoPerso(nbk::ChaineN identDico, std::shared_ptr<rdico::InfoFormeDicoPerso> forme);
    MotDicoPerso(MotDicoPerso const &autre);
    MotDicoPerso &operator=(MotDicoPerso const &autre);
    MotDicoPerso(MotDicoPerso &&) noexcept = default;
    MotDicoPerso &operator=(MotDicoPerso &&) noexcept = default;
    ~MotDicoPerso();

    nbk::ChaineN const &IdentDicoPerso() const { return identDico; }
    bool EstInvalide() const { return !forme; }
    // The rest needs a form.
    unsigned int Categ() const { return forme->Categ(); }
    UniChaine ChaineCateg(ContextePerso const &contexte, uint64_t format) const;
    UniChaine Forme() const { return UniChaine(forme->Forme()); }
    nbk::ChaineN const &FormeN() const { return forme->Forme(); }
    unsigned int Identificateur() const { return forme->Identificateur(); }
    unsigned int Langue() const { return forme->Langue(); }
    IdMot DonneIdMot() const { return IdMot(identDico, static_cast<int32_t>(forme->Identificateur())); }
    std::shared_ptr<rdico::InfoFormeDicoPerso> const &PreteForme() const { return forme; }

private:
    nbk::ChaineN identDico;
    std::shared_ptr<rdico::InfoFormeDicoPerso> forme;
};

// One inflected form of an editable word (owns at most one form).
class LIBPARLANCE_EXPORT CtrlDicoPerso::FormeFlechieDicoPerso {
public:
    FormeFlechieDicoPerso() = default;
    explicit FormeFlechieDicoPerso(rdico::InfoFormeFlechieDicoPerso forme);
    FormeFlechieDicoPerso(FormeFlechieDicoPerso const &autre);
    FormeFlechieDicoPerso &operator=(FormeFlechieDicoPerso const &autre);
    ~FormeFlechieDicoPerso();

    bool PossedeForme() const { return forme != nullptr; }
    // These need a form.
    unsigned char Type() const { return forme->Type(); }
    void MetsType(unsigned char type) { forme->MetsType(type); }
    UniChaine Forme() const { return UniChaine(forme->Forme()); }
    nbk::ChaineN const &FormeN() const { return forme->Forme(); }
    rdico::InfoFormeFlechieDicoPerso const &Info() const { return *forme; }
    // Makes an empty form first when there is none.
    void MetsForme(UniChaine const &texte, bool normaliser);
    // Two forms that own nothing are unequal.
    bool operator==(FormeFlechieDicoPerso const &autre) const;
    bool operator!=(FormeFlechieDicoPerso const &autre) const { return !(*this == autre); }

private:
    std::unique_ptr<rdico::InfoFormeFlechieDicoPerso> forme;
};

// An editable word: an entry, the controller it reaches its dictionaries and
// its factory through (which must outlive it), its dictionary, whether it was
// modified and its definition language. The copy constructor clones the
// entry; copy assignment shares it.
class LIBPARLANCE_EXPORT CtrlDicoPerso::MotModifiableDicoPerso {
public:
    // A fresh entry of that language number from the controller's factory.
    MotModifiableDicoPerso(CtrlDicoPerso const *ctrl, unsigned int langue);
    MotModifiableDicoPerso(MotModifiableDicoPerso const &autre);
    MotModifiableDicoPerso &operator=(MotModifiableDicoPerso const &autre);
    MotModifiableDicoPerso(MotModifiableDicoPerso &&) noexcept = default;
    MotModifiableDicoPerso &operator=(MotModifiableDicoPerso &&) noexcept = default;
    virtual ~MotModifiableDicoPerso();

    virtual nbk::ChaineN const &IdentDicoPerso() const { return identDico; }
    void MetsIdentDicoPerso(nbk::ChaineN const &ident) { identDico = ident; }
    bool EstModifiay() const { return modifie; }
    void MetsModifiay(bool oui) { modifie = oui; }
    eLangue LangueDefinition() const { return langueDefinition; }
    void MetsLangueDefinition(eLangue langue) { langueDefinition = langue; }
    virtual bool EstNULL() const { return ctrl == nullptr; }
    std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso> const &Info() const { return entree; }
    // The word shares that entry.
    void MetsInfo(std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso> info) { entree = std::move(info); }

    // ---- Reading (an entry needed, but for EstNouveau) ----
    virtual UniChaine Forme() const { return UniChaine(entree->Forme()); }
    nbk::ChaineN const &FormeN() const { return entree->Forme(); }
    virtual unsigned int Categ() const { return entree->Categ(); }
    virtual unsigned int Identificateur() const { return entree->Identificateur(); }
    virtual unsigned int Langue() const { return entree->Langue(); }
    virtual bool EstNouveau() const { return !entree || entree->EstNouveau(); }
    UniChaine ChaineCateg(ContextePerso const &contexte, uint64_t format) const;
    UniChaine DonneCategAbregee(ContextePerso const &contexte) const { return ChaineCateg(contexte, 7); }
    UniChaine DonneCategLongue(ContextePerso const &contexte) const { return ChaineCateg(contexte, 3); }
    nbk::ChaineN Definition(eLangue langue) const { return entree->Definition(langue); }
    unsigned char PanneauFlexions() const { return entree->PanneauFlexions(); }
    unsigned char TypeFormeFlechiePrincipale() const { return entree->TypeFormeFlechiePrincipale(); }
    nbk::ListeC<FormeFlechieDicoPerso> FormesFlechies() const;
    rdico::InfoFormeCanoniqueDicoPerso::TraitsEnPlace const &Traits() const { return entree->PreteTraits(); }
    bool ATrait(unsigned int trait) const { return entree->ATrait(trait); }
    unsigned int ValeurDuTrait(unsigned int trait) const { return entree->ValeurDuTrait(trait); }
    bool NePasUtiliserPourAnalyse() const { return ATrait(2); }

    // ---- Writing (an entry needed) ----
    void MetsForme(UniChaine const &texte, bool inferer, bool normaliser);
    void MetsFormeEtInfere(UniChaine const &texte);
    void MetsFormePourFormeFlechieAvecType(unsigned char type, UniChaine const &texte);
    void MetsCateg(unsigned int categ) { entree->MetsCategEtInfere(categ); }
    void MetsDefinition(eLangue langue, UniChaine const &texte);
    void MetsFormesFlechies(nbk::ListeC<FormeFlechieDicoPerso> const &formes);
    void MetsFormesFlechies(rdico::InfoFormeCanoniqueDicoPerso::ListeFlexions const &formes);
    void MetsValeurDuTrait(unsigned int trait, unsigned int valeur) { entree->MetsValeurDuTrait(trait, valeur, false); }
    void RetireValeurDuTrait(unsigned int trait) { entree->RetireValeurDuTrait(trait); }
    void MetsNePasUtiliserPourAnalyse(bool oui) const;

    // ---- Translations (an entry needed) ----
    // The word results of the entry's translations, in order, rebuilt through
    // the controller's lexical interface; a translation it cannot rebuild
    // gives a null result, so that positions still match the entry's.
    std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> Traductions() const;
    // Adds the word (even when already there); a word whose code does not
    // decode changes nothing.
    void AjouterTraduction(InterfaceRovavo_MotResultat const *mot);
    // Removes the first translation equal to the word; nothing else moves.
    void RetirerTraduction(InterfaceRovavo_MotResultat const *mot);
    // Replaces every translation by those words whose code decodes.
    void MetsTraductions(std::vector<InterfaceRovavo_MotResultat const *> const &mots);

    // ---- Validation ----
    // Empty when the entry is legal, else its explanation, not localised.
    std::optional<ChaineLocalisable> EstUneConfigLegale() const;
    // An illegal entry is repaired.
    void VerifieEtRepare();
    // The stored state of the word when it is not 0; else 7 for an illegal
    // entry, 0 otherwise.
    unsigned char Etat() const;
    // The user keeps the inflected forms that were changed automatically.
    void AccepterLaMorpho(CtrlDicoPerso &ctrl);
    // A fresh entry of that language number carrying the data common to all
    // entries; definitions carried between one language and bilingual, the
    // empty ones made generic.
    void MetsLangue(unsigned int langue);
    // Keeps the inflected forms of those types, adds an empty one for each
    // type missing; an empty list changes nothing.
    void MetsTypeFormesFlechies(nbk::ListeC<unsigned char> types);
    // The forms this word's inflections take in the other word's configuration
    // (the editor's copy after a selection button changed its gender or
    // number), and whether they differ from the other's. Either word without
    // an entry: false and an empty list.
    bool CompareFlexions(MotModifiableDicoPerso const &autre,
                         rdico::InfoFormeCanoniqueDicoPerso::ListeFlexions &sortie) const;

protected:
    MotModifiableDicoPerso() = default;

private:
    std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso> entree;
    CtrlDicoPerso const *ctrl = nullptr;
    nbk::ChaineN identDico;
    bool modifie = false;
    eLangue langueDefinition = eLangue::Invalide;
};
