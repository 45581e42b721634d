/*
 * Moves the totals of a text and looks up the share of a language. Both moves copy the counts one
 * by one and swap the map per zone, so a new count must be added to each by hand.
 */
#include "libparlance/types/Statistiques.h"

#include <utility>

namespace correcteur::analyse {

// The moved-from totals keep their counts and an empty map: the standard leaves a
// moved-from map unspecified, so it is exchanged with a fresh one.
StatistiquesTotaux::StatistiquesTotaux(StatistiquesTotaux &&autre) noexcept
    : nbPhrases(autre.nbPhrases), nbMots(autre.nbMots), nbCaracteres(autre.nbCaracteres),
      nbCaracteresSansBlancs(autre.nbCaracteresSansBlancs), tempsDeLectureEnSilence(autre.tempsDeLectureEnSilence),
      tempsDeLectureAHauteVoix(autre.tempsDeLectureAHauteVoix), nbParagraphes(autre.nbParagraphes),
      denominateurCategPrincipale(autre.denominateurCategPrincipale), denominateurVerbe(autre.denominateurVerbe)
{
    tailleParZone.swap(autre.tailleParZone);
}

StatistiquesTotaux &StatistiquesTotaux::operator=(StatistiquesTotaux &&autre) noexcept
{
    // On a self-move, the clear below would lose the zones.
    if (this != &autre) {
        nbPhrases = autre.nbPhrases;
        nbMots = autre.nbMots;
        nbCaracteres = autre.nbCaracteres;
        nbCaracteresSansBlancs = autre.nbCaracteresSansBlancs;
        tempsDeLectureEnSilence = autre.tempsDeLectureEnSilence;
        tempsDeLectureAHauteVoix = autre.tempsDeLectureAHauteVoix;
        nbParagraphes = autre.nbParagraphes;
        denominateurCategPrincipale = autre.denominateurCategPrincipale;
        denominateurVerbe = autre.denominateurVerbe;
        // Cleared first, so that the swap leaves the source an empty map and not this object's
        // former zones.
        tailleParZone.clear();
        tailleParZone.swap(autre.tailleParZone);
    }
    return *this;
}

double StatistiquesLangues::DonnePart(eLangue langue) const
{
    // A negative code becomes a huge index and gives 0. With four entries, code 2 gives parts[2]
    // and code 4 gives 0.
    auto const index = static_cast<std::size_t>(langue);
    if (parts.size() < 4 || index >= parts.size())
        return 0.0;
    return parts[index];
}

} // namespace correcteur::analyse
