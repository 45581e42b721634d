/*
 * Moves and fills a sentence's set of replacements, and defines the substitute texts shared by the
 * whole process. The set starts empty and grows through AjouteRemplacement, while the flag is set
 * separately, so neither implies the other. The constants are built during dynamic initialisation,
 * so another unit's static initialiser must not count on finding them ready.
 */
#include "libparlance/types/Anonymisation.h"

#include <utility>

#include "libcorekit/strings/TagStatique.h"

Anonymisation::Anonymisation(Anonymisation &&autre) noexcept : anonymise(autre.anonymise)
{
    // The member was just default-constructed, so the swap leaves the source empty, which a
    // moved-from set does not promise.
    remplacements.swap(autre.remplacements);
}

Anonymisation &Anonymisation::operator=(Anonymisation &&autre) noexcept
{
    // Without this test, a self-move would clear its own replacements.
    if (this != &autre) {
        // Cleared before the swap, otherwise the source would receive the old replacements.
        remplacements.clear();
        remplacements.swap(autre.remplacements);
    }
    anonymise = autre.anonymise;
    return *this;
}

Anonymisation::~Anonymisation() = default;

void Anonymisation::AjouteRemplacement(Remplacement &&remplacement)
{
    // The set compares positions only: after (3, 5), another (3, 5) is dropped even with a
    // different substitute.
    remplacements.insert(std::move(remplacement));
}

namespace anonymisation {

namespace {

nbk::ChaineN N(char16_t const *texte)
{
    return nbk::ChaineN(texte, TagStatique());
}

} // namespace

// The header's extern declaration gives these const objects external linkage.
std::vector<nbk::ChaineN> const kCompagnies = {N(u"Alchemax"), N(u"Dinoco"),  N(u"Enginex"), N(u"Globex"),
                                               N(u"Gringotts"), N(u"Korova"), N(u"Lexcorp"), N(u"Oscorp"),
                                               N(u"Soylent"),  N(u"Wonka")};
std::vector<nbk::ChaineN> const kMarques = {N(u"Joretapo"), N(u"Kempo"), N(u"Petibulle"), N(u"Seinoise"),
                                            N(u"Slurm"),    N(u"Slusho"), N(u"Truckster"), N(u"Tutop")};
std::vector<nbk::ChaineN> const kLieux13Consonne = {N(u"Paris"), N(u"Florence"), N(u"Salvador"), N(u"Victoria")};
std::vector<nbk::ChaineN> const kLieux13Voyelle = {N(u"Alma"), N(u"Austin"), N(u"Orlando")};
std::vector<nbk::ChaineN> const kLieux14Consonne = {N(u"Lyon"),    N(u"Marseille"), N(u"Toronto"),    N(u"Vancouver"),
                                                    N(u"Chicago"), N(u"Boston"),    N(u"Rome"),       N(u"Berlin"),
                                                    N(u"Sherbrooke"), N(u"Laval")};
std::vector<nbk::ChaineN> const kLieux14VoyelleOuH = {N(u"Hanoi"),    N(u"Helsinki"),  N(u"Halifax"),
                                                      N(u"Hollywood"), N(u"Hartford"), N(u"Hampstead"),
                                                      N(u"Huntingdon"), N(u"Ouagadougou")};

nbk::ChaineN const kCourriel(u"jdoe@example.com", TagStatique());
nbk::ChaineN const kURL(u"http://www.example.com", TagStatique());
nbk::ChaineN const kDateNumerique(u"1970-01-01", TagStatique());
// Text order matches numeric order only between strings of four digits: "1000" falls below this
// bound, "2051" above the next.
nbk::ChaineN const kAnneeMin(u"1001", TagStatique());
nbk::ChaineN const kAnneeMax(u"2050", TagStatique());
nbk::ChaineN const kAnneeDeuxMille(u"2000", TagStatique());
nbk::ChaineN const kVoyelles(u"aeiouy", TagStatique());
nbk::ChaineN const kConsonnes(u"bcdfghjklmnpqrstvwxz", TagStatique());

} // namespace anonymisation
