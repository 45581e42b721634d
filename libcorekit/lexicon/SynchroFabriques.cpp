// Ready-made alignments of characters and of lists of strings. Each keeps its own
// copy of the two sequences (shared between copies of the object), since the
// result is handed back by value and usually outlives its arguments.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "libcorekit/foundation/Synchro.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"

namespace {

// Builds Synchro objects that compare two sequences, either character by character or string by
// string. The public factories cut the requested lengths where needed, then pass their data to a
// helper that stores both sequences in one shared, constant pair. The callbacks given to Synchro
// hold that pair through a shared_ptr, so the data lives as long as a copy of a callback does.
// Character sequences supply only an equality test, while lists of strings supply a hash as well.
template <typename Sequence>
using Paire = std::pair<Sequence, Sequence>;

// The alignment of two sequences held by value, elements compared with ==.
template <typename Sequence, typename Taille>
Synchro SynchroDeCopies(std::shared_ptr<Paire<Sequence> const> paire, Taille taille1, Taille taille2)
{
    // Each index comes with its own sequence selector, so two elements of the same sequence can be
    // compared as well as one from each. Indexes are not checked here: they must be at least 0 and
    // below the size given for their sequence.
    auto egalite = [paire](Synchro::sequence s1, int32_t i1, Synchro::sequence s2, int32_t i2) {
        Sequence const &a = s1 == Synchro::kPremiere ? paire->first : paire->second;
        Sequence const &b = s2 == Synchro::kPremiere ? paire->first : paire->second;
        return a[static_cast<std::size_t>(i1)] == b[static_cast<std::size_t>(i2)];
    };
    return Synchro(static_cast<int32_t>(taille1), static_cast<int32_t>(taille2), std::move(egalite));
}

// A requested length cut to what the string holds.
int32_t LongueurBornee(int32_t demandee, std::size_t disponible)
{
    // The comparison is done in 64 bits and the upper bound never exceeds INT32_MAX, so the final
    // cast loses nothing. With 5 units available, a request of 9 gives 5, 3 stays 3 and -2 gives
    // 0.
    return static_cast<int32_t>(
        std::clamp<int64_t>(demandee, 0, static_cast<int64_t>(std::min<std::size_t>(disponible, INT32_MAX))));
}

Synchro SynchroDeUnites(std::u16string a, std::u16string b)
{
    auto paire = std::make_shared<Paire<std::u16string> const>(std::move(a), std::move(b));
    // Sizes are read from the pair because a and b have been moved from. They are kept in locals
    // because the call below moves paire away, and arguments have no fixed evaluation order.
    std::size_t const n1 = paire->first.size();
    std::size_t const n2 = paire->second.size();
    return SynchroDeCopies(std::move(paire), n1, n2);
}

// Lists of strings: equal by string equality, hashed by the strings' own hash.
template <typename Liste>
Synchro SynchroDeListes(Liste premiere, Liste seconde, int32_t taille1, int32_t taille2)
{
    auto paire = std::make_shared<Paire<Liste> const>(std::move(premiere), std::move(seconde));
    // The explicit return type matters: a plain auto result would copy the whole list at every
    // comparison. The pair is a parameter, not a capture, so both callbacks can hold their own
    // copy of this lambda.
    auto choisis = [](Paire<Liste> const &p, Synchro::sequence s) -> Liste const & {
        return s == Synchro::kPremiere ? p.first : p.second;
    };
    auto egalite = [paire, choisis](Synchro::sequence s1, int32_t i1, Synchro::sequence s2, int32_t i2) {
        return choisis(*paire, s1)[static_cast<std::size_t>(i1)] == choisis(*paire, s2)[static_cast<std::size_t>(i2)];
    };
    // Must agree with egalite: strings that compare equal have to give the same hash. A change to
    // one of the two callbacks needs the matching change in the other.
    auto hachage = [paire, choisis](Synchro::sequence s, int32_t i) {
        return static_cast<uint64_t>(choisis(*paire, s)[static_cast<std::size_t>(i)].hash());
    };
    return Synchro(taille1, taille2, std::move(egalite), std::move(hachage));
}

template <typename Conteneur>
int32_t Taille(Conteneur const &c)
{
    // A container with more than INT32_MAX elements is aligned on its first INT32_MAX only.
    return static_cast<int32_t>(std::min<std::size_t>(static_cast<std::size_t>(c.size()), INT32_MAX));
}

} // namespace

Synchro Synchro::SynchroDeCaracteres(nbk::ChaineN const &premiere, nbk::ChaineN const &seconde)
{
    return SynchroDeUnites(std::u16string(premiere.Prete()), std::u16string(seconde.Prete()));
}

Synchro Synchro::SynchroDeCaracteres(nbk::ChaineN const &premiere, int32_t longueur1, nbk::ChaineN const &seconde,
                                     int32_t longueur2)
{
    std::u16string_view const a = premiere.Prete();
    std::u16string_view const b = seconde.Prete();
    // Cutting the views first means only the kept prefix is copied. Lengths count UTF-16 units, so
    // a cut can fall between the two halves of a surrogate pair.
    return SynchroDeUnites(std::u16string(a.substr(0, static_cast<std::size_t>(LongueurBornee(longueur1, a.size())))),
                           std::u16string(b.substr(0, static_cast<std::size_t>(LongueurBornee(longueur2, b.size())))));
}

Synchro Synchro::SynchroDeCaracteres(UniChaine const &premiere, UniChaine const &seconde)
{
    return SynchroDeUnites(premiere.Texte(), seconde.Texte());
}

Synchro Synchro::SynchroDeCaracteres(UniChaine const &premiere, int32_t longueur1, UniChaine const &seconde,
                                     int32_t longueur2)
{
    std::u16string const &a = premiere.Texte();
    std::u16string const &b = seconde.Texte();
    return SynchroDeUnites(a.substr(0, static_cast<std::size_t>(LongueurBornee(longueur1, a.size()))),
                           b.substr(0, static_cast<std::size_t>(LongueurBornee(longueur2, b.size()))));
}

// Elements are single chars, so a multibyte character counts as several. A positive length must
// not exceed its array, since exactly that many chars are read; zero chars within it are kept as
// data.
Synchro Synchro::SynchroDeCaracteres(char const *premiere, int32_t longueur1, char const *seconde, int32_t longueur2)
{
    // A missing array holds nothing, whatever length comes with it.
    std::string a = premiere != nullptr && longueur1 > 0 ? std::string(premiere, static_cast<std::size_t>(longueur1))
                                                         : std::string();
    std::string b = seconde != nullptr && longueur2 > 0 ? std::string(seconde, static_cast<std::size_t>(longueur2))
                                                        : std::string();
    auto paire = std::make_shared<Paire<std::string> const>(std::move(a), std::move(b));
    std::size_t const n1 = paire->first.size();
    std::size_t const n2 = paire->second.size();
    return SynchroDeCopies(std::move(paire), n1, n2);
}

Synchro Synchro::SynchroDeChaines(nbk::ListeT<nbk::ChaineN> const &premiere, nbk::ListeT<nbk::ChaineN> const &seconde)
{
    return SynchroDeListes(premiere, seconde, Taille(premiere), Taille(seconde));
}

Synchro Synchro::SynchroDeChaines(nbk::ListeT<UniChaine> const &premiere, nbk::ListeT<UniChaine> const &seconde)
{
    return SynchroDeListes(premiere, seconde, Taille(premiere), Taille(seconde));
}

Synchro Synchro::SynchroDeChaines(std::vector<nbk::ChaineN> const &premiere, std::vector<nbk::ChaineN> const &seconde)
{
    return SynchroDeListes(premiere, seconde, Taille(premiere), Taille(seconde));
}

Synchro Synchro::SynchroDeChaines(std::vector<UniChaine> const &premiere, std::vector<UniChaine> const &seconde)
{
    return SynchroDeListes(premiere, seconde, Taille(premiere), Taille(seconde));
}
