#pragma once

// The word items of the personal dictionaries window: immutable snapshots of
// an editable entry that the controller, the word models (on their builder
// thread) and the word list share through std::shared_ptr. Everything an
// item's texts, order and keys need is copied from the entry when the item is
// built on the GUI thread; afterwards no item operation reaches an entry, a
// document or the engine. The only state that changes is the lazily computed
// text of the subclasses, filled once under its run-once guard, so that any
// number of threads may read the same item at once.

#include <cstdint>
#include <memory>
#include <vector>

#include <QMetaType>

#include "libcorekit/foundation/OperationUnique.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChaineFormatee.h"

class MotModifiable;

namespace CstFenetreDicoPerso {

// The default item (no entry) is new, with state 0, word number 0, mask 0 and
// null texts, and counts as outside the available languages.
class ItemMot {
public:
    ItemMot() = default;
    explicit ItemMot(MotModifiable const &mot);
    ItemMot(ItemMot const &) = delete;
    ItemMot &operator=(ItemMot const &) = delete;
    virtual ~ItemMot();

    // The form in plain colour.
    virtual UniChaineFormatee DonneChaine() const;
    virtual UniChaine DonneChaineNonFormatee() const;

    // The form, ", " and the long category.
    UniChaine DonneChaineLongue() const;
    // The plain text lower-cased.
    UniChaine DonneCleTri() const;
    // "FR" for mask 2, "EN" for 4, empty for 0, "BL" otherwise.
    UniChaine DonneCodeLangue() const;
    // The resource path of the state icon; empty for a state without one.
    UniChaine DonneIconeEtat() const;
    // State 1 gives 4, 2 gives 3, 3 to 7 give 5, anything else 0.
    int DonneRangEtat() const;

    // A strict weak order: by document identifier, then word number, then
    // form, long category and state rank. Two words of one document thus
    // follow their numbers.
    static bool EstAvant(ItemMot const &a, ItemMot const &b);
    bool EstEgal(ItemMot const &autre) const;
    // The same word of the same document.
    bool EstIdentique(ItemMot const &autre) const
    {
        return noMot == autre.noMot && identDico == autre.identDico;
    }
    // Same length and, both sorted by EstAvant, the same words pairwise; an
    // empty pointer makes the lists unequal.
    static bool ListesEgales(std::vector<std::shared_ptr<ItemMot>> const &a,
                             std::vector<std::shared_ptr<ItemMot>> const &b);

    bool EstNouveau() const { return nouveau; }
    nbk::ChaineN const &DonneCategAbregee() const { return categAbregee; }
    nbk::ChaineN const &DonneCategLongue() const { return categLongue; }
    unsigned char DonneEtat() const { return etat; }
    nbk::ChaineN const &DonneForme() const { return forme; }
    bool EstDansLanguesDisponibles() const { return dansLanguesDisponibles; }
    uint32_t DonneNoMot() const { return noMot; }
    nbk::ChaineN const &DonneIdentDico() const { return identDico; }
    uint32_t DonneMasqueLangue() const { return masqueLangue; }
    bool EstHorsLanguesDisponibles() const { return horsLanguesDisponibles; }

protected:
    bool nouveau = true;
    nbk::ChaineN categAbregee;
    nbk::ChaineN categLongue;
    unsigned char etat = 0;
    nbk::ChaineN forme;
    bool dansLanguesDisponibles = false;
    uint32_t noMot = 0;
    nbk::ChaineN identDico;
    uint32_t masqueLangue = 0;
    bool horsLanguesDisponibles = true;
};

// A word of a personal dictionary: "form, short category".
class ItemMotDicoPerso : public ItemMot {
public:
    explicit ItemMotDicoPerso(MotModifiable const &mot) : ItemMot(mot) {}
    UniChaineFormatee DonneChaine() const override;
    UniChaine DonneChaineNonFormatee() const override;

private:
    mutable nbk::OperationUnique garde;
    mutable UniChaine chaineNonFormatee;
};

// An alert rule: "form, category" and, in grey, its correction or "Alerte".
class ItemMotDicoAlerte : public ItemMot {
public:
    explicit ItemMotDicoAlerte(MotModifiable const &mot);
    UniChaineFormatee DonneChaine() const override;

    UniChaine const &DonneFormeCorrection() const { return formeCorrection; }
    UniChaine const &DonneCategCorrection() const { return categCorrection; }

private:
    UniChaine formeCorrection;
    UniChaine categCorrection;
    mutable nbk::OperationUnique garde;
    mutable UniChaineFormatee chaine;
};

// Registers the shared item with Qt's meta-types (for queued signals and
// variants); called once by whoever first puts items in a model.
void InscrisTypesItemsMots();

} // namespace CstFenetreDicoPerso

// A new item of the entry for kind 1 (a dictionary word) or 2 (a rule); empty
// for any other kind. The entry is not kept.
std::shared_ptr<CstFenetreDicoPerso::ItemMot> CreeItemMot(MotModifiable const &mot, int type);

Q_DECLARE_METATYPE(std::shared_ptr<CstFenetreDicoPerso::ItemMot>)
