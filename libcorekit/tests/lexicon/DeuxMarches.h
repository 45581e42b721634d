#pragma once

// What the fast searches of an automaton are held to: the general walk, reached
// through a callback that only forwards to the default one. Cherche writes out
// the forms found, the first form, or the exception raised, so that the two
// walks' answers compare as values.

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "AutomateOctets.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/lexicon/AutomateAcycliqueMin.h"

namespace testautomate {

inline bool TelQuelParLaMarcheGenerale(nbk::RecuperationFormeParams const &p)
{
    return nbk::RecuperationFormeTelQuelAccepte(p);
}

using Resultat = std::tuple<std::u16string, uint32_t, int, int, int, int>;

// The forms found, or the exception raised, written out for comparison.
struct Issue {
    std::vector<Resultat> formes;
    std::optional<Resultat> premiere;
    std::string exception;
    bool operator==(Issue const &) const = default;
};

inline Resultat DeForme(nbk::AutomateAcycliqueMin::_Forme const &f)
{
    return {Texte(f.forme), f.no, f.cout, f.nbRecuperations, f.longueurConsommee, f.pluriel};
}

inline Issue Cherche(nbk::AutomateAcycliqueMin const &a, std::u16string const &mot, uint32_t drapeaux,
              nbk::RecuperationForme recuperation)
{
    nbk::AutomateAcycliqueMin::OptionRecherche o;
    o.drapeaux = drapeaux;
    Issue r;
    try {
        nbk::AutomateAcycliqueMin::ListeFormes formes;
        a.FormesPour(nbk::ChaineN(mot), formes, o, recuperation);
        for (auto const &f : formes)
            r.formes.push_back(DeForme(f));
        if (auto p = a.PremiereFormePour(nbk::ChaineN(mot), o, recuperation))
            r.premiere = DeForme(*p);
        if (a.AuMoinsUneFormePour(nbk::ChaineN(mot), o, recuperation) != r.premiere.has_value())
            r.exception = "AuMoinsUneFormePour ne suit pas PremiereFormePour";
    } catch (nbk::exceptions::TableNonValide const &) {
        r.exception = "TableNonValide";
    } catch (std::exception const &e) {
        r.exception = e.what();
    }
    return r;
}

} // namespace testautomate
