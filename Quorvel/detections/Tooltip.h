#pragma once

// The correction bubble of a corrector window. Declared ahead so that the rows
// of the detections list can keep their back-link to the bubble that shows
// them; the bubble itself (its target, its page and its states) completes this
// class.

class ElementLDD;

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

protected:
    ElementLDD *element = nullptr;
};
