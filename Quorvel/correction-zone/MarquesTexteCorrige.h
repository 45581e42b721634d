#pragma once

// The marks drawn over the corrected text: the underline of a detection or of
// an engine block's slot (SouligneQt), the rule drawn above a line
// (SeparateurQt), the coloured background of a range (Surligne), and the marks
// found under a point. The detections display owns underlines and separators;
// the view owns its highlights.
//
// GUI thread only.

#include <QColor>

#include "Quorvel/correction-zone/MarqueSurTexteCorrige.h"
#include "Quorvel/detections/Souligne.h"

class TexteCorrigeQt;

class SouligneQt : public Souligne, public MarqueSurTexteCorrige {
public:
    // Flag bits as the view draws them (the detections display sets them).
    static constexpr uint16_t kMasqueGenre = 0x000F;
    static constexpr uint16_t kGris = 0x0040;
    static constexpr uint16_t kNonPlace = 0x0080;
    static constexpr uint16_t kVariante = 0x0100;
    static constexpr uint16_t kCreation = 0x0200;
    static constexpr uint16_t kDrapeau10 = 0x0400;

    // The underline of a detection: kind 8, its state, not placed yet.
    SouligneQt(ElementLDD *detection, TexteCorrigeQt *vue);
    // The underline of a text block's slot over the block's range [debut, fin].
    SouligneQt(AffichageJeton *bloc, int debut, int fin, TexteCorrigeQt *vue, int debutMarque);
    ~SouligneQt() override;

    // Places the underline; from then on it is drawn once registered.
    void MetsIntervalle(int debut, int fin) override;

    int DonneGenreTrait() const { return drapeaux & kMasqueGenre; }
    int DonneEtatTrait() const { return (drapeaux >> 4) & 0x3; }
    bool EstInscrit() const { return inscrit; }

private:
    friend class TexteCorrigeQt;
    bool inscrit = false;
};

class SeparateurQt : public Separateur {
public:
    explicit SeparateurQt(TexteCorrigeQt *vue);
    ~SeparateurQt() override;

    // Each of these has the separator follow the edits the view keeps first.
    void MetsPosition(int p);
    int DonnePosition() const;
    void Retire() override;
    bool EstPlace() const override;

private:
    int position = 0;
    int place = 0;
    TexteCorrigeQt *vue = nullptr;
    friend class TexteCorrigeQt;
};

class Surligne : public MarqueSurTexteCorrige {
public:
    Surligne(TexteCorrigeQt *vue, int debut, int fin, QColor couleur, bool principal, ElementLDD *element,
             QColor couleurSelection, bool aCouleurSelection);
    ~Surligne() override;

    QColor couleur;
    // In the preferences' main highlight colour: drawn in the selection colour when selected.
    bool principal = false;
    QColor couleurSelection;
    bool aCouleurSelection = false;
};

struct LesMarquesSousPointeur {
    LesMarquesSousPointeur() = default;
    LesMarquesSousPointeur(LesMarquesSousPointeur const &) = default;
    LesMarquesSousPointeur &operator=(LesMarquesSousPointeur const &) = default;
    virtual ~LesMarquesSousPointeur() = default;
    int position = -1;
    SouligneQt *souligne = nullptr;
    Surligne *surligne = nullptr;
};
