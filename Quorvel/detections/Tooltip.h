#pragma once

// The correction bubble of a corrector window. Declared ahead so that the rows
// of the detections list can keep their back-link to the bubble that shows
// them; the bubble itself (its target, its page and its states) completes this
// class.

#include <cstdint>
#include <vector>

#include "libcorekit/strings/UniChaine.h"

class ElementLDD;
class Souligne;

// One item of the bubble: a proposal, the spelling as written, an explanation.
struct ItemInfobulle {
    // Kinds.
    static constexpr int kExplication = 1;
    static constexpr int kGraphieEcrite = 2;
    static constexpr int kGraphieCorrigee = 3;
    static constexpr int kCorrectionARetablir = 4;
    static constexpr int kAvecSuggestion = 5;
    static constexpr int kReformulation = 6;
    // A bubble shows at most this many items.
    static constexpr int kMaxItems = 8;

    // The text, with the tags the bubble's page reads.
    UniChaine texte;
    int genre = 0;
    // The command flags the controller offers for the item.
    uint64_t commandes = 0;
    // The item of the token's current analysis, among several.
    bool courant = false;
    // The engine finds the proposal very different from the text.
    bool tresDifferente = false;
};

class Tooltip {
public:
    Tooltip() = default;
    Tooltip(Tooltip const &) = delete;
    Tooltip &operator=(Tooltip const &) = delete;
    virtual ~Tooltip();

    // The detections-list row the bubble explains, or null.
    ElementLDD *DonneElement() const { return element; }
    // Forgets the row when the bubble shows it (the row is going away).
    void OublieElement(ElementLDD const *ancien)
    {
        if (element == ancien)
            element = nullptr;
    }

    // The underline the bubble was opened on, or null.
    Souligne *DonneSouligne() const { return souligne; }
    void MetsCible(ElementLDD *e, Souligne *s)
    {
        element = e;
        souligne = s;
    }
    // Shows an explanation page (XML); the bubble's view draws it, and the
    // page is kept for the bubble's own queries.
    virtual void AfficheXML(UniChaine const &xml) { page = xml; }
    UniChaine const &DonnePage() const { return page; }
    // The items to show, and the number shown with them (the detections of
    // the row's group, or of the token).
    virtual void PrepareBoutons(int nb, ItemInfobulle const *liste, int nombre)
    {
        items.assign(liste, liste + (liste != nullptr && nb > 0 ? nb : 0));
        nombreDetections = nombre;
    }
    std::vector<ItemInfobulle> const &DonneItems() const { return items; }
    int DonneNombreDetections() const { return nombreDetections; }

protected:
    ElementLDD *element = nullptr;
    Souligne *souligne = nullptr;
    UniChaine page;
    std::vector<ItemInfobulle> items;
    int nombreDetections = 0;
};
