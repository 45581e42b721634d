#pragma once

// What leaves the engine about the corrections and words of an analysed sentence:
// the correction record, personal and ignored words, the e-mail-check flags, the
// text change that applying a correction makes (ModifCorr) and the key of
// repetitions (the rephrasing difference, with its interval, has its own header).
// Plain values with deep copies; a
// move leaves the source's strings and lists empty. Every field has a value from
// construction (numbers and codes 0).

#include <cstdint>
#include <set>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/types/Intervalle.h"

namespace correcteur::analyse {

// One correction proposed in a sentence; detections refer to it by id.
struct LIBPARLANCE_EXPORT Correction {
    int32_t id = 0;
    nbk::ChaineN sousChaineARemplacer;
    nbk::ChaineN correction;
    int32_t nbBlancsSuiv = 0;
    int32_t nbBlancsPrec = 0;
    uint8_t typeEspaceSuiv = 0; // eTypeEspace
    uint8_t typeEspacePrec = 0; // eTypeEspace
    uint32_t attributs = 0;
    Intervalle<char> intervalle;

    // The id does not take part.
    bool operator==(Correction const &autre) const;
};

// A word of the sentence found in the user's personal data, with the trees of the
// sentence to which the entry applies.
struct LIBPARLANCE_EXPORT MotPerso {
    Intervalle<char> intervalle;
    std::set<int32_t> arbres;

    bool operator==(MotPerso const &) const = default;
};

// An ignored word as reported to the user interface; the identifiers are texts.
struct LIBPARLANCE_EXPORT MotIgnore {
    UniChaine formeCanonique;
    UniChaine categorie;
    UniChaine alertes;
    UniChaine fragment;
    UniChaine idMot;
    UniChaine idMotFlexion;

    bool operator==(MotIgnore const &) const = default;
};

// The e-mail-check findings of a text: four flags in one byte, bits 0 to 3.
struct LIBPARLANCE_EXPORT Vigimel {
    bool erreurs : 1 = false;     // the text has e-mail-check detections
    bool pieceJointe : 1 = false; // the text mentions an attachment
    bool troisieme : 1 = false;   // carried, not interpreted
    bool emotions : 1 = false;    // a finding about the tone

    bool operator==(Vigimel const &) const = default;
};

} // namespace correcteur::analyse

// The change that applying a correction makes to the text: the smallest
// replacement of the sentence's displayed text, and the same zone in the word
// processor's text. A default value is empty (not valid); the full constructor
// always makes a valid one. Plain value, copied and moved memberwise.
class LIBPARLANCE_EXPORT ModifCorr {
public:
    // A replacement, or a pure insertion anchored at the start or at the end of
    // the zone.
    enum Insertion : int32_t { Aucune = 0, AuDebut = 1, ALaFin = 2 };

    ModifCorr() = default;
    ModifCorr(bool texteurConforme, int premierJeton, int dernierJeton, UniChaine remplacement, UniChaine graphie,
              int debutTexteur, int finTexteur, int debutAffiche, int finAffiche, Insertion insertion,
              bool suppression);

    bool operator==(ModifCorr const &) const = default;

    bool valide = false;
    // The word processor's text over [debutTexteur, finTexteur) is editable and
    // equals the displayed text that the change replaces.
    bool texteurConforme = false;
    int32_t premierJeton = 0;
    int32_t dernierJeton = 0; // inclusive
    // What replaces [debutAffiche, finAffiche): the proposed spelling without
    // what it shares with the current text at either end.
    UniChaine remplacement;
    // The whole proposed spelling of the tokens.
    UniChaine graphie;
    int32_t debutTexteur = 0;
    int32_t finTexteur = 0; // exclusive
    int32_t debutAffiche = 0;
    int32_t finAffiche = 0; // exclusive
    Insertion insertion = Aucune;
    // The change deletes the tokens.
    bool suppression = false;
};

// The key under which repetitions of a word are counted. Ordered by the first
// number, then the first text, the second text and the second number.
class LIBPARLANCE_EXPORT CleRepetition {
public:
    CleRepetition() = default;
    CleRepetition(nbk::ChaineN texte, int no, nbk::ChaineN texteSecond, int noSecond);

    // The first number is not 0, or the second text is not empty.
    bool EstValide() const { return no != 0 || !texteSecond.EstVide(); }

    bool operator<(CleRepetition const &autre) const;
    bool operator>(CleRepetition const &autre) const { return autre < *this; }
    bool operator==(CleRepetition const &autre) const;
    bool operator!=(CleRepetition const &autre) const { return !(*this == autre); }

    nbk::ChaineN texte;
    int32_t no = 0;
    nbk::ChaineN texteSecond;
    int32_t noSecond = 0;
};

