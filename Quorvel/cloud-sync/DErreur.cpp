#include "Quorvel/cloud-sync/DErreur.h"

DErreur::DErreur(std::string_view domaine, int64_t code) : domaine(domaine), code(code) {}

DErreur::DErreur(std::string_view domaine, int64_t code, std::optional<Details> const &details)
    : domaine(domaine), code(code)
{
    // Qt's containers share their data until one side writes; the record owns a
    // table of its own as soon as either side changes, so nothing of the
    // caller's later edits shows here.
    if (details.has_value())
        this->details = *details;
}

bool operator==(DErreur const &a, DErreur const &b)
{
    return a.domaine.data() == b.domaine.data() && a.domaine.size() == b.domaine.size() && a.code == b.code &&
           a.details == b.details;
}
