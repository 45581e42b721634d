#pragma once

// The value types of the correction protocol: document coordinates, text
// differences, styled runs, detection references, the interface state, the
// session options, word analyses, synonym and personal-dictionary proposals, and
// the node of the tree of global detections that the client mirror keeps.
//
// Plain values with no base class and no virtual operation: copy, move,
// assignment and destruction act member by member (a moved-from value keeps
// valid members, its lists empty). The special members that are not trivial are
// defined in the library. Positions of the document (Coord1D) count the text
// zones one after the other, with two positions between consecutive zones.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <boost/uuid/uuid.hpp>

#include "LibQuorvel/ExportQuorvel.h"
#include "LibQuorvel/lexical/ValeursLexicales.h"
#include "LibQuorvel/protocol/Valeur.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/personal/ValeursDicoPerso.h"
#include "libparlance/types/DetectionGlobale.h"
#include "libparlance/types/Intervalle.h"

enum class eLangue : int32_t;

namespace correcteur::async {

using Uuid = boost::uuids::uuid;

// One position in the client's document.
struct LIBQUORVEL_EXPORT Coord1D {
    int32_t position = 0;

    constexpr Coord1D() = default;
    constexpr Coord1D(int32_t p) : position(p) {}

    constexpr bool operator==(Coord1D const &autre) const { return position == autre.position; }
};

// a − b, as a signed 32-bit difference (negative when a lies before b).
constexpr int32_t operator-(Coord1D a, Coord1D b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a.position) - static_cast<uint32_t>(b.position));
}

// An interval of the document: (start, end), end exclusive.
using IntervalleDocument = std::pair<Coord1D, Coord1D>;

// Two positions assigned together; no action or event carries it.
struct LIBQUORVEL_EXPORT Coord2D {
    int32_t premier = 0;
    int32_t second = 0;

    bool operator==(Coord2D const &) const = default;
};

// The correction filter applied to the text: the text-format numbering, 6 for
// detection.
enum eFiltreCorrection : int32_t {
    kFiltreAucun = 0,
    kFiltreLaTeX = 1,
    kFiltreMarkdown = 2,
    kFiltreTexteBrut = 3,
    kFiltreSousTitres = 4,
    kFiltreHTML = 5,
    kFiltreDetection = 6,
};

// One replacement in the client's text: the replaced interval of the text before
// the change, the new text and the text that stood there.
struct LIBQUORVEL_EXPORT Diff {
    IntervalleDocument intervalle;
    nbk::ChaineN texte;
    nbk::ChaineN texteOriginal;

    QUORVEL_VALEUR(Diff);

    // The change in length: the length of texte minus (end − start), held in the
    // 32-bit range.
    int32_t DonneDelta() const;

    bool operator==(Diff const &) const;
};

// One styled run of a text zone, in document positions; style holds six style
// bits.
struct LIBQUORVEL_EXPORT IntervalleStylisay {
    uint32_t borneDebut = 0;
    uint32_t borneFin = 0;
    uint32_t style = 0;

    bool operator==(IntervalleStylisay const &) const = default;
};

// One detection of one sentence.
struct LIBQUORVEL_EXPORT RefDetectionAbsolue {
    Uuid idPhrase{};
    int32_t idDetection = 0;

    bool operator==(RefDetectionAbsolue const &) const = default;
};

// What the client's interface shows: mode 0 shows the corrector's detections;
// idFiltre is the unique identifier of the filter or prism shown.
struct LIBQUORVEL_EXPORT EtatInterface {
    int32_t mode = 1;
    nbk::ChaineN idFiltre;

    QUORVEL_VALEUR(EtatInterface);

    bool operator==(EtatInterface const &) const;
};

// The options of one correction session.
struct LIBQUORVEL_EXPORT Options {
    bool option0 = false;
    bool espaceInsecDisponible = true;
    bool espaceFineDisponible = true;
    bool option3 = true;
    bool option4 = true;
    bool sautDeLigneDisponible = true;
    nbk::ChaineN separateur; // a line feed by default
    eFiltreCorrection filtreCorrection = kFiltreDetection;
    bool sessionTexteur = false;
    bool sessionPressePapier = false;
    std::string texteurDomaine;
    bool vigimel = false;

    QUORVEL_VALEUR(Options);

    bool operator==(Options const &) const;
};

// The detailed analysis of one word, as an HTML fragment.
struct LIBQUORVEL_EXPORT AnalyseMot {
    UniChaine chaineHTML;
    std::optional<correcteur::analyse::Intervalle<char>> intervalle;
    std::optional<int64_t> indexAffiche;

    QUORVEL_VALEUR(AnalyseMot);

    bool operator==(AnalyseMot const &) const;
};

// The word analyses of one analysis number of a sentence.
struct LIBQUORVEL_EXPORT AnalyseDetailleeSimple {
    std::optional<int32_t> noAnalyse;
    std::vector<AnalyseMot> analysesMots;

    QUORVEL_VALEUR(AnalyseDetailleeSimple);

    bool operator==(AnalyseDetailleeSimple const &) const;
};

// One synonym that can replace a word of the text.
struct LIBQUORVEL_EXPORT PropositionSynonymique {
    dictionnaires::Mot mot;
    UniChaine marque;
    UniChaine graphieFlechie;
    UniChaine graphieRemplacement;
    correcteur::analyse::Intervalle<char> intervalleRemplacement;

    QUORVEL_VALEUR(PropositionSynonymique);

    bool operator==(PropositionSynonymique const &) const;
};

// A request for the words of a sentence that could go into a personal dictionary:
// the word of a detection, or the word an interval covers.
struct LIBQUORVEL_EXPORT AjoutDicoPersoDemanday {
    Uuid idPhrase{};
    std::optional<int32_t> idDetection;
    std::optional<IntervalleDocument> intervalle;

    QUORVEL_VALEUR(AjoutDicoPersoDemanday);

    bool operator==(AjoutDicoPersoDemanday const &) const;
};

// The entry of a word as it would be written, in the alternative of its language
// (0 French, 1 English, 2 bilingual).
using DetailMot = std::variant<dicoperso::DetailMotFR, dicoperso::DetailMotEN, dicoperso::DetailMotML>;

// One word proposed for a personal dictionary.
struct LIBQUORVEL_EXPORT AjoutDicoPersoProposay {
    DetailMot detailMot;
    UniChaine chaineCategorie;

    QUORVEL_VALEUR(AjoutDicoPersoProposay);

    bool operator==(AjoutDicoPersoProposay const &) const;
};

// A request for a new personal alert triggered by an interval of the text.
struct LIBQUORVEL_EXPORT AjoutDicoPersoAlertesDemanday {
    IntervalleDocument intervalle;

    bool operator==(AjoutDicoPersoAlertesDemanday const &) const = default;
};

// The trigger of an alert: a dictionary word or a text.
using DeclencheurAlerte = std::variant<dicoperso::RefMot, nbk::ChaineN>;

// One proposed personal alert.
struct LIBQUORVEL_EXPORT AjoutDicoPersoAlertesProposay {
    DeclencheurAlerte declencheur;
    eLangue langue{};

    QUORVEL_VALEUR(AjoutDicoPersoAlertesProposay);

    bool operator==(AjoutDicoPersoAlertesProposay const &) const;
};

// One node of the tree of global detections: the detection and its children.
struct LIBQUORVEL_EXPORT NoeudDetectionGlobale {
    correcteur::analyse::DetectionGlobale detection;
    std::vector<Uuid> enfants;

    QUORVEL_VALEUR(NoeudDetectionGlobale);

    bool operator==(NoeudDetectionGlobale const &) const;
};

} // namespace correcteur::async
