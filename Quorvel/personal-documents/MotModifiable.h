#pragma once

// The editable entries of the personal documents: the working copy of a word
// of a personal dictionary or of an alert rule that the personal dictionaries
// window edits. An entry knows the document and the entry it came from, whether
// it is new, whether it differs from what is stored, whether it can be saved,
// and what the window must tell the user about it. The edit panels never change
// the controller's entry in place: they copy it, change the copy through its
// setters and hand the copy back.
//
// Nothing here writes a file: saving goes through the documents (the engine's
// EnregistreMotModifiable for words, MotModifiableDicoAlerte::Enregistre for
// rules). GUI thread only; copies are independent.

#include <cstdint>
#include <memory>
#include <vector>

#include "libcorekit/settings/DAlerteInfo.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/persodicts/CtrlDicoPersoMots.h"
#include "libparlance/types/IdMot.h"

class ContextePerso;
class InterfaceRovavo_MotResultat;
enum class eLangue : int32_t;

namespace rdico {
class InfoFormeFlechieDicoPerso;
}

// The abstract editable entry. The personal context is not owned and outlives
// the entry; every engine service is reached through it.
class MotModifiable {
public:
    explicit MotModifiable(ContextePerso *contexte) : contexte(contexte) {}
    MotModifiable(MotModifiable const &) = default;
    MotModifiable &operator=(MotModifiable const &) = delete;
    virtual ~MotModifiable();

    virtual void AccepterLaMorpho(CtrlDicoPerso &ctrl) = 0;
    // None of the entry's languages is available to the user.
    virtual bool EstHorsLanguesDisponibles() const = 0;
    // What the window shows above the edit panel; empty when nothing is to be said.
    virtual std::vector<DAlerteInfo> DonneMessagesEtat() const = 0;
    virtual unsigned int DonneCategorieMotReference() const = 0;
    virtual nbk::ChaineN DonneCategAbregee() const = 0;
    virtual nbk::ChaineN DonneCategLongue() const = 0;
    // 0 while modified or new; else the stored entry's state.
    virtual unsigned char DonneEtat() const = 0;
    // With parDefaut a rule gives its default explanation whatever it holds.
    virtual nbk::ChaineN DonneDefinition(eLangue langue, bool parDefaut = false) const = 0;
    virtual nbk::ChaineN DonneForme() const = 0;
    virtual std::vector<IdMot> DonneIdMot() const = 0;
    virtual unsigned int DonneIdEntier() const = 0;
    virtual nbk::ChaineN const &DonneIdentDico() const = 0;
    // Bit n for language n: 2 French, 4 English, 6 both.
    virtual unsigned int DonneLangues() const = 0;
    virtual unsigned int DonneLangue() const = 0;
    virtual bool EstModifie() const = 0;
    // Appends the problems that keep the entry from being saved.
    virtual bool EstValide(std::vector<UniChaine> &problemes) const = 0;
    virtual bool EstNouveau() const = 0;
    virtual void MetsDefinition(eLangue langue, UniChaine const &texte) = 0;
    virtual void MetsIdentDico(nbk::ChaineN const &identifiant) = 0;
    virtual void Reinitialise() = 0;

    // The definition of that language is still the generic one the language
    // builds from texte (the entry panel follows the spelling while it is).
    bool DefinitionEstGeneriquePour(eLangue langue, UniChaine const &texte) const;

    ContextePerso *DonneContextePerso() const { return contexte; }

protected:
    ContextePerso *contexte;
};

// A word of a personal dictionary: the engine's editable word, its change
// tracking and the saved mark. An entry whose engine word holds no record (a
// dictionary that is not open, a word it does not hold) reads as empty and is
// never valid for saving by the engine; no operation reads a missing record.
class MotModifiableDicoPerso : public MotModifiable {
public:
    using MotMoteur = CtrlDicoPerso::MotModifiableDicoPerso;

    // 1. A copy of an engine word.
    MotModifiableDicoPerso(ContextePerso *contexte, MotMoteur const &mot);
    // 2. The stored word of that document and number.
    MotModifiableDicoPerso(ContextePerso *contexte, nbk::ChaineN const &identDico, unsigned int identMot);
    // 3. The same, edited in one definition language.
    MotModifiableDicoPerso(ContextePerso *contexte, nbk::ChaineN const &identDico, unsigned int identMot,
                           eLangue langue);
    // 4. A new word of that form in that language number.
    MotModifiableDicoPerso(ContextePerso *contexte, nbk::ChaineN const &identDico, UniChaine const &forme,
                           unsigned int noLangue);
    // 5. An independent copy (the engine word's record is cloned).
    MotModifiableDicoPerso(MotModifiableDicoPerso const &autre);
    ~MotModifiableDicoPerso() override;

    void AccepterLaMorpho(CtrlDicoPerso &ctrl) override;
    bool EstHorsLanguesDisponibles() const override;
    std::vector<DAlerteInfo> DonneMessagesEtat() const override;
    unsigned int DonneCategorieMotReference() const override;
    nbk::ChaineN DonneCategAbregee() const override;
    nbk::ChaineN DonneCategLongue() const override;
    unsigned char DonneEtat() const override;
    nbk::ChaineN DonneDefinition(eLangue langue, bool parDefaut = false) const override;
    nbk::ChaineN DonneForme() const override;
    std::vector<IdMot> DonneIdMot() const override;
    unsigned int DonneIdEntier() const override;
    nbk::ChaineN const &DonneIdentDico() const override;
    unsigned int DonneLangues() const override;
    unsigned int DonneLangue() const override;
    bool EstModifie() const override;
    bool EstValide(std::vector<UniChaine> &problemes) const override;
    bool EstNouveau() const override;
    // The generic definition the language builds from texte.
    void MetsDefinition(eLangue langue, UniChaine const &texte) override;
    void MetsIdentDico(nbk::ChaineN const &identifiant) override;
    // A word has nothing to reload.
    void Reinitialise() override {}

    // ---- Setters: each marks the entry modified when it changes something ----
    // The text as typed.
    void MetsDefinitionSaisie(eLangue langue, UniChaine const &texte);
    void MetsCateg(unsigned int categ);
    void MetsLangues(unsigned int masque);
    void MetsLangueDefinition(eLangue langue);
    void MetsNePasUtiliserPourAnalyse(bool oui);
    // A set trait is stored, a cleared one removed.
    void MetsValeurDuTrait(unsigned int trait, bool valeur);
    // Always marks modified.
    void MetsFormeEtInfere(UniChaine const &forme);
    void MetsFormeFlechie(unsigned char type, UniChaine const &forme);
    void MetsFormesFlechies(std::vector<rdico::InfoFormeFlechieDicoPerso> const &formes);
    void MetsTypesFormesFlechies(std::vector<unsigned char> const &types);
    // Both always mark modified, even for a translation already there.
    void AjouteTraduction(InterfaceRovavo_MotResultat const *mot);
    void RetireTraduction(InterfaceRovavo_MotResultat const *mot);

    std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> DonneTraductions() const;
    // The translation whose encoded fragment is texte; null when none.
    std::unique_ptr<InterfaceRovavo_MotResultat> DonneTraduction(UniChaine const &texte) const;
    // The definition of that language is the generic one of the entry's own form.
    bool DefinitionEstGenerique(eLangue langue) const;
    // An empty word without inflected forms is repaired by the engine.
    void RepareSiVide();

    // Set by the document after each save attempt; the entry is no longer new.
    void MetsEnregistray(bool oui) { enregistray = oui; }
    bool EstEnregistray() const { return enregistray; }
    // The engine word, for the document's save and the panels' reading.
    MotMoteur const &DonneMotMoteur() const { return mot; }
    MotMoteur &DonneMotMoteur() { return mot; }

private:
    // The word has an entry record to read and write.
    bool AInfo() const { return static_cast<bool>(mot.Info()); }
    void MarqueModifiay(bool change)
    {
        if (change)
            mot.MetsModifiay(true);
    }
    // Re-applies the word's own form, as every constructor does.
    void RenormaliseForme();

    MotMoteur mot;
    bool enregistray = false;
};
