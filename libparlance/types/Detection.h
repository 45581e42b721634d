#pragma once

// The detections of a sentence: one thing the corrector reports (an error, a
// typographic fault, a style remark, a personal alert, an e-mail-check finding, a
// revision or inspection remark, a prism highlight), as plain values that the engine
// fills, LibQuorvel copies and keeps, and the main program writes as JSON.
//
// Every field has a value from construction: those whose meaning gives no default
// (note numbers, error kinds, underline styles, presentations) are 0. Copies are
// deep; a move takes the source's strings and lists and leaves them empty. The kind
// of a Detection is a tagged union whose alternative order is part of the interface
// between libparlance, LibQuorvel and the main program: never reorder it.

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/types/TypesAnalyse.h"
#include "libparlance/types/IdMot.h"
#include "libparlance/types/Intervalle.h"

namespace correcteur::analyse {

// When a detection is visible ("visibleSsi"): with the uncorrected text, with the
// corrected text, or always; Aucune records no condition.
enum class VisibiliteDetection : int32_t { Aucune = 0, Orig = 1, Corr = 2, Toujours = 3 };

// An explanation note of the sentence; detections refer to it by id.
struct LIBPARLANCE_EXPORT Apostille {
    int32_t id = 0;
    nbk::ChaineN texte;

    // Two notes with the same text are the same note, whatever their ids.
    bool operator==(Apostille const &autre) const;
};

// One extract of the sentence (a character interval) and its presentation code.
struct LIBPARLANCE_EXPORT Extrait {
    int32_t borneDebut = 0;
    int32_t borneFin = 0;
    int32_t presentation = 0;

    bool operator==(Extrait const &) const = default;
};

// The language-guide article that explains a detection (JSON: "guideLangue",
// "guideIdArticle").
using RefGuide = std::optional<IdArticle>;

// Kind 0: a detection of a correction pane (spelling and grammar, typography, style).
struct LIBPARLANCE_EXPORT DetectionVolet {
    int32_t idApostille = 0;
    std::optional<int32_t> idApostilleInfobulle;
    bool correctionManuelle = false;
    bool graphieTresDifferente = false;
    bool erreurPasSiSure = false;
    bool nePlusSignaler = false;
    nbk::ChaineN texte;
    TypeErreur type{};
    TypeSoulignement typeSoulignement{};
    std::optional<int32_t> idCorrection;
    std::optional<nbk::ChaineN> cleCM;
    std::optional<Intervalle<int>> intervalleContexte;
    std::optional<int32_t> noEtage;
    std::optional<nbk::ChaineN> propositionRemplacement;
    std::optional<nbk::ChaineN> identPrismeRegroupements;
    VisibiliteDetection visibleSsi = VisibiliteDetection::Aucune;
    bool actionAjouter = false;
    bool cmdMotsProches = false;
    bool estTaisable = false;
    bool estPerso = false;
    bool cmdSupprimer = false;
    bool estErreurPersoManuelle = false;

    bool operator==(DetectionVolet const &) const = default;
    // The same detection whatever the markup of its text; the removal command
    // and the manual personal-error mark do not take part.
    bool EstSemblable(DetectionVolet const &autre) const;
};

// Kind 1: an alert of the user's personal rules. Its tooltip note is always present
// and it carries no error kind.
struct LIBPARLANCE_EXPORT DetectionAlerte {
    int32_t idApostille = 0;
    int32_t idApostilleInfobulle = 0;
    bool erreurPasSiSure = false;
    bool nePlusSignaler = false;
    nbk::ChaineN texte;
    TypeSoulignement typeSoulignement{};
    std::optional<int32_t> noEtage;
    std::optional<nbk::ChaineN> propositionRemplacement;
    std::optional<nbk::ChaineN> identPrismeRegroupements;
    VisibiliteDetection visibleSsi = VisibiliteDetection::Aucune;
    bool actionAjouter = false;
    bool cmdMotsProches = false;
    bool estTaisable = false;
    bool estPerso = false;
    bool cmdSupprimer = false;

    // The removal command does not take part.
    bool operator==(DetectionAlerte const &autre) const;
    // As equality, the text compared without its markup.
    bool EstSemblable(DetectionAlerte const &autre) const;
};

// Kind 2: a finding of the e-mail check.
struct LIBPARLANCE_EXPORT DetectionVoletVigimel {
    nbk::ChaineN identPrisme;
    TypeErreur type{};
    int32_t idApostille = 0;
    RefGuide guide;

    // The prism and the type; the note and the guide article do not take part.
    bool operator==(DetectionVoletVigimel const &autre) const;
};

// Kind 3: a simple style remark.
struct LIBPARLANCE_EXPORT DetectionVoletStyleSimple {
    TypeErreur type{};
    int32_t idApostille = 0;
    bool cmdSynonymes = false;
    RefGuide guide;

    bool operator==(DetectionVoletStyleSimple const &) const = default;
};

// Kind 4: a style remark shown with extracts of the sentence.
struct LIBPARLANCE_EXPORT DetectionVoletStyleExtraits {
    TypeErreur type{};
    std::vector<Extrait> extraits;
    int32_t presentation = 0;
    int32_t idApostille = 0;
    bool cmdSynonymes = false;
    RefGuide guide;

    // The type, the extracts and the presentation.
    bool operator==(DetectionVoletStyleExtraits const &autre) const;
};

// Kind 5: a style remark with a tooltip text and a proposal.
struct LIBPARLANCE_EXPORT DetectionVoletStyleInfobulle {
    TypeErreur type{};
    int32_t idApostille = 0;
    int32_t idApostilleInfobulle = 0;
    nbk::ChaineN texte;
    std::optional<nbk::ChaineN> propositionRemplacement;
    bool actionAjouter = false;
    bool cmdMotsProches = false;
    bool estTaisable = false;
    bool nePlusSignaler = false;
    bool cmdSynonymes = false;
    bool cmdSupprimer = false;

    bool operator==(DetectionVoletStyleInfobulle const &) const = default;
    // As equality, the text compared without its markup.
    bool EstSemblable(DetectionVoletStyleInfobulle const &autre) const;
};

// Kind 6: a style remark carrying a count.
struct LIBPARLANCE_EXPORT DetectionVoletStyleCardinalitay {
    TypeErreur type{};
    int64_t cardinalitay = 0;
    int32_t idApostille = 0;
    RefGuide guide;

    // The type and the count.
    bool operator==(DetectionVoletStyleCardinalitay const &autre) const;
};

// Kind 7: a prism highlight. presentation is meaningful only with extraits.
struct LIBPARLANCE_EXPORT DetectionPrisme {
    nbk::ChaineN identPrisme;
    std::optional<std::vector<Extrait>> extraits;
    VisibiliteDetection visibleSsi = VisibiliteDetection::Aucune;
    std::vector<nbk::ChaineN> reglages;
    std::optional<int32_t> presentation;

    bool operator==(DetectionPrisme const &) const = default;
};

// Kind 8: a style remark with extracts and a tooltip.
struct LIBPARLANCE_EXPORT DetectionVoletStyleExtraitsEtInfobulle {
    TypeErreur type{};
    std::vector<Extrait> extraits;
    int32_t presentation = 0;
    int32_t idApostille = 0;
    int32_t idApostilleInfobulle = 0;
    nbk::ChaineN texte;
    std::optional<nbk::ChaineN> propositionRemplacement;
    bool actionAjouter = false;
    bool cmdMotsProches = false;
    bool cmdSynonymes = false;
    bool cmdSupprimer = false;

    bool operator==(DetectionVoletStyleExtraitsEtInfobulle const &) const = default;
    // As equality, the text compared without its markup.
    bool EstSemblable(DetectionVoletStyleExtraitsEtInfobulle const &autre) const;
};

// Kind 9: a revision remark.
struct LIBPARLANCE_EXPORT DetectionVoletRevision {
    TypeErreur type{};
    bool estNie = false;

    bool operator==(DetectionVoletRevision const &) const = default;
};

// Kind 10: an inspection remark with a tooltip.
struct LIBPARLANCE_EXPORT DetectionVoletInspectionInfobulle {
    TypeErreur type{};
    int32_t idApostille = 0;
    int32_t idApostilleInfobulle = 0;
    nbk::ChaineN texte;
    RefGuide guide;

    bool operator==(DetectionVoletInspectionInfobulle const &) const = default;
    // As equality, the text compared without its markup.
    bool EstSemblable(DetectionVoletInspectionInfobulle const &autre) const;
};

// The eleven kinds, by index 0 to 10. The order is fixed: see above.
using GenreDetection =
    std::variant<DetectionVolet, DetectionAlerte, DetectionVoletVigimel, DetectionVoletStyleSimple,
                 DetectionVoletStyleExtraits, DetectionVoletStyleInfobulle, DetectionVoletStyleCardinalitay,
                 DetectionPrisme, DetectionVoletStyleExtraitsEtInfobulle, DetectionVoletRevision,
                 DetectionVoletInspectionInfobulle>;

// One detection: its number in the sentence, its character interval, its kind and
// whether the user ignores it. A default Detection is a DetectionVolet whose every
// field is 0, false, empty or absent. Assigning across kinds replaces the kind; a
// kind left without alternative by an exception during an assignment copies as such.
struct LIBPARLANCE_EXPORT Detection {
    int32_t id = 0;
    Intervalle<char> intervalle;
    GenreDetection genre;
    bool ignorer = false;

    // The interval and the kind; the id and the ignore flag do not take part.
    bool operator==(Detection const &autre) const;
    // The same interval and kind, the kind compared by its own similarity where
    // it has one (the kinds with a text), else by equality: what a client looks
    // for when a sentence is analysed again and only a message's markup moved.
    bool EstSemblable(Detection const &autre) const;
};

// Whether two texts read the same once their markup is taken out: every
// complete tag ('<', then '>' with no other '<' between) and every other '>'.
// A '<' that opens no complete tag is text: a literal "a < b" keeps its tail.
LIBPARLANCE_EXPORT bool MemeTexteSansBalises(nbk::ChaineN const &a, nbk::ChaineN const &b);

// State records used inside the engine.
// Compares equal on its second and third values only.
struct LIBPARLANCE_EXPORT Affiche {
    int32_t premier = 0;
    int32_t second = 0;
    int32_t troisieme = 0;

    bool operator==(Affiche const &autre) const { return second == autre.second && troisieme == autre.troisieme; }
};

struct LIBPARLANCE_EXPORT EtatDetection {
    uint64_t valeur = 0;
    int32_t a = 0;
    int32_t b = 0;
    int32_t c = 0;
    bool drapeau = false;

    bool operator==(EtatDetection const &) const = default;
};

} // namespace correcteur::analyse
