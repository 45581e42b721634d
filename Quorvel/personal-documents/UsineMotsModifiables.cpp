/*
 * Builds and copies editable entries, choosing the class from an integer kind and giving null
 * where there is nothing to build. Language masks are first reduced to a language number, and the
 * two overloads for a stored entry meet in the one taking that number. A null context ends each
 * creating function before a constructor runs. Copying also requires the entry's real class to
 * agree with the kind.
 */
#include "Quorvel/personal-documents/UsineMotsModifiables.h"

#include "Quorvel/personal-documents/MotModifiable.h"
#include "Quorvel/personal-documents/MotModifiableDicoAlerte.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libparlance/types/InterfaceRovavo.h"

namespace {

constexpr int kTypeDicoPerso = 1;
constexpr int kTypeDicoAlerte = 2;

} // namespace

unsigned int DonneNoLanguePourMasque(uint32_t masque)
{
    switch (masque) {
    case 2:
        return 1;
    case 4:
        return 2;
    case 8:
        return 3;
    // A mask with several bits, such as 6 (2 and 4), matches no case and gives 0, just as 1 does.
    default:
        return 0;
    }
}

std::unique_ptr<MotModifiable> CreeMotModifiable(ContextePerso *contexte, InterfaceRovavo *rovavo, int type,
                                                 nbk::ChaineN const &identDico, UniChaine const &texte,
                                                 uint32_t masqueLangue)
{
    if (contexte == nullptr)
        return nullptr;
    unsigned int const noLangue = DonneNoLanguePourMasque(masqueLangue);
    if (type == kTypeDicoPerso)
        return std::make_unique<MotModifiableDicoPerso>(contexte, identDico, texte, noLangue);
    if (type == kTypeDicoAlerte) {
        // The null word makes the rule textual. Its text then goes through the setter, so it is
        // normalised as in any later change.
        auto regle = std::make_unique<MotModifiableDicoAlerte>(contexte, rovavo, identDico, nullptr, noLangue);
        regle->MetsDeclencheurTexte(nbk::ChaineN(texte));
        return regle;
    }
    return nullptr;
}

std::unique_ptr<MotModifiable> CreeMotModifiablePourMot(ContextePerso *contexte, InterfaceRovavo *rovavo, int type,
                                                        nbk::ChaineN const &identDico, unsigned int noMot,
                                                        eLangue langue)
{
    if (contexte == nullptr)
        return nullptr;
    if (type == kTypeDicoPerso) {
        // Number 0 selects the constructor without a language. A caller of the mask overload gets
        // here with mask 1 too, since that mask gives 0.
        if (langue == static_cast<eLangue>(0))
            return std::make_unique<MotModifiableDicoPerso>(contexte, identDico, noMot);
        return std::make_unique<MotModifiableDicoPerso>(contexte, identDico, noMot, langue);
    }
    if (type == kTypeDicoAlerte) {
        try {
            return std::make_unique<MotModifiableDicoAlerte>(contexte, rovavo, identDico, noMot);
        } catch (nbk::exceptions::Exception const &) {
            // The list is no longer loaded: there is no entry to show.
            return nullptr;
        }
    }
    return nullptr;
}

std::unique_ptr<MotModifiable> CreeMotModifiablePourMot(ContextePerso *contexte, InterfaceRovavo *rovavo, int type,
                                                        nbk::ChaineN const &identDico, unsigned int noMot,
                                                        uint32_t masqueLangue)
{
    // The cast to eLangue is what selects the overload above: a plain unsigned number would match
    // this one again and recurse.
    return CreeMotModifiablePourMot(contexte, rovavo, type, identDico, noMot,
                                    static_cast<eLangue>(DonneNoLanguePourMasque(masqueLangue)));
}

std::unique_ptr<MotModifiable> CreeMotModifiableAlerte(ContextePerso *contexte, InterfaceRovavo *rovavo, int type,
                                                       nbk::ChaineN const &identDico,
                                                       InterfaceRovavo_MotResultat const *mot)
{
    if (contexte == nullptr || type != kTypeDicoAlerte)
        return nullptr;
    // The entry takes the clone, so the caller keeps its own word. The language is read before the
    // clone is moved away.
    std::unique_ptr<InterfaceRovavo_MotResultat> copie = mot ? mot->Clone_unique_ptr() : nullptr;
    int32_t const langue = copie ? static_cast<int32_t>(copie->DonneLangue()) : 0;
    // Zero and negative languages become 0; without the test, -1 would turn into 4294967295.
    return std::make_unique<MotModifiableDicoAlerte>(contexte, rovavo, identDico, std::move(copie),
                                                     langue > 0 ? static_cast<unsigned int>(langue) : 0u);
}

std::unique_ptr<MotModifiable> CopieMotModifiable(MotModifiable const *mot, int type)
{
    // dynamic_cast gives null for a null entry as well as for one of the other class, so both
    // reach the last return.
    if (type == kTypeDicoPerso)
        if (auto const *dico = dynamic_cast<MotModifiableDicoPerso const *>(mot))
            return std::make_unique<MotModifiableDicoPerso>(*dico);
    if (type == kTypeDicoAlerte)
        if (auto const *regle = dynamic_cast<MotModifiableDicoAlerte const *>(mot))
            return std::make_unique<MotModifiableDicoAlerte>(*regle);
    return nullptr;
}
