#pragma once

#include <cstdint>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/foundation/Paire.h"
#include "libcorekit/strings/ChaineN.h"

namespace nbk {

// A compiled regular expression (Perl syntax, case-sensitive, Unicode-aware
// classes) and the successive occurrences of it in one subject text.
//
// Positions and lengths are counts of UTF-16 units from the start of the
// subject, that is from the start offset given to Execute. Characters outside
// the basic plane are one character to the expression and two units in the
// positions. An unpaired surrogate is searched as U+FFFD, in its own place.
//
// A pattern that does not compile throws boost::regex_error. Without a current
// occurrence, the position operations answer all ones and NombreGroupes 0.
class ExpressionReguliere {
public:
    static constexpr uint64_t kAucune = ~uint64_t(0);

    ExpressionReguliere();
    explicit ExpressionReguliere(ChaineN const &motif);
    // The copy shares the compiled expression, copies the subject and stands on
    // the same occurrence as the source.
    ExpressionReguliere(ExpressionReguliere const &autre);
    ExpressionReguliere &operator=(ExpressionReguliere const &autre);
    ExpressionReguliere(ExpressionReguliere &&autre) noexcept;
    ExpressionReguliere &operator=(ExpressionReguliere &&autre) noexcept;
    ~ExpressionReguliere();

    // The subject becomes the text from debut to its end (debut past the end
    // throws nbk::exceptions::IndexHorsBorne); nothing is searched yet.
    bool Execute(ChaineN const &texte, uint64_t debut = 0);
    // The next occurrence, left to right; false after the last (and the call
    // after that starts again from the beginning). False without an expression
    // or a subject.
    bool Trouve();

    uint64_t DebutOccurrence() const;
    uint64_t FinOccurrence() const;
    // 1 for the whole occurrence, plus one per capture group of the pattern.
    uint64_t NombreGroupes() const;
    // Group 0 is the whole occurrence; a group that took no part in it reports
    // the subject's length for both ends.
    uint64_t DebutOccurrenceGroupe(uint64_t groupe) const;
    uint64_t FinOccurrenceGroupe(uint64_t groupe) const;

    // The start of the first occurrence in the whole text, independently of the
    // subject and the occurrence in progress; position is left alone when none.
    bool IndexDebutPremiereOccurence(ChaineN const &texte, uint64_t &position) const;

    // Whether the text holds the pattern from debut on; with a list, appends the
    // (start, length) of every occurrence, measured from debut.
    static bool Contient(ChaineN const &texte, ChaineN const &motif, ListeC<Paire<uint64_t, uint64_t>> *occurrences = nullptr,
                         uint64_t debut = 0);

private:
    struct Donnees;
    Donnees *donnees;
};

} // namespace nbk
