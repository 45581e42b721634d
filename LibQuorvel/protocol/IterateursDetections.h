#pragma once

// Walking a client's detections: within one sentence (IterateurDetectionsPhrase),
// across the text in document order (IterateurDetectionsTexte), and by search from
// a position to the previous or next detection a pane (prism) shows; the pane test;
// and the text component of one detection (its absolute range, underline style and
// colour) that an editor draws.
//
// A sentence's detections are walked in (start, end) order through the mirror's
// per-sentence index, whatever the order of their numbers in the results.
// Iterators own nothing: they point into the mirror's lists and stay valid while
// the mirror does not change the results of the sentences they walk. A text
// iterator that is not the end always designates a detection of a list: stepping
// back or starting on a sentence without detections skips to the previous or next
// sentence that has some, or gives the end iterator.
//
// A detection whose kind holds no alternative raises std::bad_variant_access in the
// pane test, the style and the colour.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "LibQuorvel/ExportQuorvel.h"
#include "LibQuorvel/protocol/Valeurs.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/text/IdentificateurMotUniversel.h"
#include "libparlance/types/Detection.h"

namespace correcteur::async {

class ClientCorrecteurAsync;

// The underline of a detection in one byte: whether it is drawn, its line kind
// (0 plain, 1 dotted, 2 wavy), a bold flag and its emphasis (0 none, 1 light,
// 2 strong). The byte values in use are 0, 1, 3, 13, 17 and 21.
struct LIBQUORVEL_EXPORT StyleDetection {
    uint8_t souligne : 1 = 0;
    uint8_t trait : 2 = 0;
    uint8_t gras : 1 = 0;
    uint8_t accent : 2 = 0;

    static StyleDetection DepuisOctet(uint8_t octet);
    uint8_t DonneOctet() const;
    bool operator==(StyleDetection const &autre) const { return DonneOctet() == autre.DonneOctet(); }
};

// The colour of an underline that no prism gives: 0 none, 1 blue, 2 green (a
// corrected detection), 4 grey, 5 red.
enum CouleurDetectionSouligne : uint8_t {
    kSouligneAucun = 0,
    kSouligneBleu = 1,
    kSouligneVert = 2,
    kSouligneGris = 4,
    kSouligneRouge = 5,
};

// A detection's colour: a prism's colour (eCouleurFiltre) or an underline colour,
// stored in one byte as given.
class LIBQUORVEL_EXPORT CouleurDetection {
public:
    constexpr CouleurDetection() = default;
    constexpr CouleurDetection(eCouleurFiltre c) : valeur(static_cast<uint8_t>(c)), deFiltre(true) {}
    constexpr CouleurDetection(CouleurDetectionSouligne c) : valeur(static_cast<uint8_t>(c)) {}

    constexpr uint8_t DonneValeur() const { return valeur; }
    // Whether the value came from a prism.
    constexpr bool EstCouleurFiltre() const { return deFiltre; }
    constexpr bool operator==(CouleurDetection const &) const = default;

private:
    uint8_t valeur = 0;
    bool deFiltre = false;
};

// What an editor draws for one detection: its absolute range, style and colour.
struct LIBQUORVEL_EXPORT DetectionComposantTexte {
    Coord1D debut;
    Coord1D fin;
    StyleDetection style;
    CouleurDetection couleur;

    bool operator==(DetectionComposantTexte const &) const = default;
};

// Whether the pane shows the detection.
LIBQUORVEL_EXPORT bool DetectionEstAfficheeDansVolet(correcteur::analyse::Detection const &detection,
                                                     IdPrisme volet);

class IterateurDetectionsPhrase;
class IterateurDetectionsTexte;
using IntervalleDetectionsPhrase = std::pair<IterateurDetectionsPhrase, IterateurDetectionsPhrase>;
using IntervalleDetectionsTexte = std::pair<IterateurDetectionsTexte, IterateurDetectionsTexte>;

// The detections of one sentence, in (start, end) order. Stepping has no bound
// check; both ends are null when the sentence has no results.
class LIBQUORVEL_EXPORT IterateurDetectionsPhrase {
public:
    IterateurDetectionsPhrase(IterateurDetectionsPhrase const &) = default;
    IterateurDetectionsPhrase &operator=(IterateurDetectionsPhrase const &) = default;

    static IterateurDetectionsPhrase Debut(ClientCorrecteurAsync const &client, Uuid const &idPhrase);
    static IterateurDetectionsPhrase Fin(ClientCorrecteurAsync const &client, Uuid const &idPhrase);
    static IntervalleDetectionsPhrase Intervalle(ClientCorrecteurAsync const &client, Uuid const &idPhrase);

    correcteur::analyse::Detection const &operator*() const { return (*detections)[*courant]; }
    correcteur::analyse::Detection const *operator->() const { return &**this; }
    IterateurDetectionsPhrase &operator++();
    IterateurDetectionsPhrase operator++(int);
    IterateurDetectionsPhrase &operator--();
    IterateurDetectionsPhrase operator--(int);
    bool operator==(IterateurDetectionsPhrase const &autre) const { return courant == autre.courant; }
    bool operator!=(IterateurDetectionsPhrase const &autre) const { return courant != autre.courant; }

    ClientCorrecteurAsync const *DonneClient() const { return client; }
    Uuid DonneIdPhrase() const;
    bool EstAfficheeDansVolet(IdPrisme volet) const { return DetectionEstAfficheeDansVolet(**this, volet); }

protected:
    IterateurDetectionsPhrase(ClientCorrecteurAsync const *client, Uuid const &idPhrase, uint32_t const *courant,
                              std::vector<correcteur::analyse::Detection> const *detections);

private:
    friend class IterateurDetectionsTexte;

    ClientCorrecteurAsync const *client = nullptr;
    ReferenceIdentificateurPhrase phrase;
    uint32_t const *courant = nullptr; // into the sentence's (start, end) index
    std::vector<correcteur::analyse::Detection> const *detections = nullptr;
};

// The detections of the text: sentence after sentence in the order of the cut,
// each sentence's in (start, end) order. The end iterator holds the nil sentence.
class LIBQUORVEL_EXPORT IterateurDetectionsTexte {
public:
    using IntervalleAbsolu = IntervalleDocument;

    IterateurDetectionsTexte(IterateurDetectionsTexte const &) = default;
    IterateurDetectionsTexte &operator=(IterateurDetectionsTexte const &) = default;

    // The first detection of the text (the end when there is none), the end.
    static IterateurDetectionsTexte Debut(ClientCorrecteurAsync const &client);
    static IterateurDetectionsTexte Fin(ClientCorrecteurAsync const &client);
    static IntervalleDetectionsTexte Intervalle(ClientCorrecteurAsync const &client);

    // The next detection after the interval that the pane shows: never the
    // interval's own detection, never one that starts before the interval; the end
    // when there is none.
    static IterateurDetectionsTexte TrouveDetectionSuivante(ClientCorrecteurAsync const &client,
                                                           IntervalleAbsolu const &intervalle, IdPrisme volet);
    // The shown detection just before the interval in text order; from outside
    // every sentence, the last shown one of the text; the end when there is none.
    static IterateurDetectionsTexte TrouveDetectionPrecedente(ClientCorrecteurAsync const &client,
                                                             IntervalleAbsolu const &intervalle, IdPrisme volet);

    correcteur::analyse::Detection const &operator*() const { return (*detections)[*courant]; }
    correcteur::analyse::Detection const *operator->() const { return &**this; }
    // Onto the next detection of the text, or the end.
    IterateurDetectionsTexte &operator++();
    IterateurDetectionsTexte operator++(int);
    // Onto the previous detection of the text; from the end, the last one; from the
    // first one, the end.
    IterateurDetectionsTexte &operator--();
    IterateurDetectionsTexte operator--(int);
    bool operator==(IterateurDetectionsTexte const &autre) const;
    bool operator!=(IterateurDetectionsTexte const &autre) const { return !(*this == autre); }

    bool EstFin() const { return courant == nullptr; }
    Uuid DonneIdPhrase() const;
    // The detection's start and end in the text (its sentence's start added).
    int64_t DebutAbsolu() const;
    int64_t FinAbsolue() const;
    bool EstAfficheeDansVolet(IdPrisme volet) const { return DetectionEstAfficheeDansVolet(**this, volet); }
    // The iterator of the same detection within its sentence.
    IterateurDetectionsPhrase DonneIterateurPhrase() const;

protected:
    IterateurDetectionsTexte(ClientCorrecteurAsync const *client, Uuid const &idPhrase, uint32_t const *courant,
                             uint32_t const *premier, uint32_t const *fin,
                             std::vector<correcteur::analyse::Detection> const *detections);

private:
    friend class IterateurDetectionsPhrase;
    // Onto the first detection of the sentences from the given place of the cut on.
    void PlaceSurPhraseOuSuivante(std::size_t rang);
    // From the end: onto the first detection of the sentence at the given place of
    // the cut that starts at or after the caret, or the following sentences' first
    // one. False when the sentence has no detection (the walk went straight on to
    // the following sentences).
    bool PlaceAuCurseur(std::size_t rang, Coord1D curseur);
    void DevientFin();

    ClientCorrecteurAsync const *client = nullptr;
    ReferenceIdentificateurPhrase phrase;
    uint32_t const *courant = nullptr;
    uint32_t const *premier = nullptr;
    uint32_t const *fin = nullptr;
    std::vector<correcteur::analyse::Detection> const *detections = nullptr;
};

// The text component of the iterator's detection.
LIBQUORVEL_EXPORT DetectionComposantTexte DonneDetectionComposantTexte(IterateurDetectionsPhrase const &it);
// The component of the first detection the client would correct at the interval.
LIBQUORVEL_EXPORT std::optional<DetectionComposantTexte>
DonneDetectionComposantTexteAvecCorrection(ClientCorrecteurAsync const &client, IntervalleDocument const &intervalle,
                                           IdPrisme volet);

} // namespace correcteur::async
