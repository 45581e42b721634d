#pragma once

// The correction bubble of a corrector window. Declared ahead so that the rows
// of the detections list can keep their back-link to the bubble that shows
// them; the bubble itself (its target, its page and its states) completes this
// class.

#include "libcorekit/strings/UniChaine.h"

class ElementLDD;
class Souligne;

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

protected:
    ElementLDD *element = nullptr;
    Souligne *souligne = nullptr;
    UniChaine page;
};
