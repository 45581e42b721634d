#pragma once

// The two lists of the personal dictionaries window as its controller drives
// them: the list of dictionaries (one row per document) and the word list of
// the selected document. The Qt views implement them; the tests record them.
// GUI thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "Quorvel/personal-dictionaries-window/CstFenetreDicoPerso.h"
#include "Quorvel/personal-dictionaries-window/ItemsMots.h"
#include "libcorekit/strings/ChaineN.h"

class VueListeDicosAbs {
public:
    VueListeDicosAbs() = default;
    VueListeDicosAbs(VueListeDicosAbs const &) = delete;
    VueListeDicosAbs &operator=(VueListeDicosAbs const &) = delete;
    virtual ~VueListeDicosAbs();

    // Reread every row from the controller (eReconstruction) or redraw them
    // (eModification).
    virtual void Actualise(CstFenetreDicoPerso::eActionActualisationListe action) = 0;
    virtual void ActualiseItem(CstFenetreDicoPerso::eActionActualisationListe action,
                               CstFenetreDicoPerso::ItemDicoPerso const &item) = 0;
    virtual void SelectionneDocument(nbk::ChaineN const &identifiant) = 0;
    virtual void SelectionneDocuments(std::vector<nbk::ChaineN> const &identifiants) = 0;
    // Starts editing the name of the document's row.
    virtual void EditeNomDocument(nbk::ChaineN const &identifiant) = 0;
};

class VueListeMotsAbs {
public:
    using Item = std::shared_ptr<CstFenetreDicoPerso::ItemMot>;
    using Items = std::vector<Item>;

    VueListeMotsAbs() = default;
    VueListeMotsAbs(VueListeMotsAbs const &) = delete;
    VueListeMotsAbs &operator=(VueListeMotsAbs const &) = delete;
    virtual ~VueListeMotsAbs();

    // The whole list, the words of those numbers selected.
    virtual void MetsItems(Items const &items, std::vector<uint32_t> const &aSelectionner) = 0;
    // Each item takes the place of the shown item of the same word.
    virtual void RemplaceItems(Items const &items) = 0;
    virtual void RetireItems(Items const &items) = 0;
    virtual void AjouteItems(Items const &items, bool selectionne) = 0;
    // Reports the current selection to the controller (MetsMotsSelectionnes).
    virtual void SignaleSelection() = 0;
    virtual void SelectionneElement(std::vector<uint32_t> const &numeros) = 0;
    virtual void TrieSelonColonne(int colonne, bool croissant) = 0;
    virtual void CacheColonneModifiay(bool cache) = 0;
    virtual void ReinitialiseSelection() = 0;
    // The items shown, in no particular order.
    virtual Items const &DonneItems() const = 0;
};
