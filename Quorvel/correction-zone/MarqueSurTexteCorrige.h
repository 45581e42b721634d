#pragma once

// The base of the marks drawn over the corrected text (its underlines and its
// highlights): the text range a mark covers, the segments the text view last
// computed for it, and a key that tells when the mark moved on the screen.
//
// GUI thread only.

#include <QPoint>

#include "Quorvel/correction-zone/SegmentTexte.h"

class ElementLDD;
class TexteCorrigeQt;

class MarqueSurTexteCorrige {
public:
    MarqueSurTexteCorrige(TexteCorrigeQt *vue, int debut, ElementLDD *element);
    MarqueSurTexteCorrige(MarqueSurTexteCorrige const &) = delete;
    MarqueSurTexteCorrige &operator=(MarqueSurTexteCorrige const &) = delete;
    virtual ~MarqueSurTexteCorrige();

    // The range [debut, fin); an end of 0 stands for debut + 1. A negative start
    // is taken as 0 and an end before the start as the start, so that a mark
    // never has reversed bounds.
    virtual void MetsIntervalle(int debut, int fin);

    // Asks the view for the segments of the range again. False, the key kept,
    // when the range gives none; otherwise whether the bottom-right corner of the
    // last segment moved.
    bool RecalculeSegments();

    int DonneDebut() const
    {
        SuisEditionsEnAttente();
        return debut;
    }
    int DonneFin() const
    {
        SuisEditionsEnAttente();
        return fin;
    }
    SegmentsTexte const &DonneSegments() const { return segments; }
    ElementLDD *DonneElementMarque() const { return elementMarque; }
    QPoint DonneClePosition() const { return clePosition; }
    TexteCorrigeQt *DonneVue() const { return vue; }

    // Set by the view's painting: only painted marks are found under the pointer.
    int peint = 0;

protected:
    friend class TexteCorrigeQt;
    // The view may keep the edits of a turn and move its marks once, at the
    // turn's end: whatever reads or sets a range has it follow them first.
    void SuisEditionsEnAttente() const;
    int debut = 0;
    int fin = 1;
    TexteCorrigeQt *vue = nullptr;
    SegmentsTexte segments;
    ElementLDD *elementMarque = nullptr;
    QPoint clePosition;
};
