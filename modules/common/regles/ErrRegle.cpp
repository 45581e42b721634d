/*
 * Describes a detection made by a rule to the engine, with nearly every answer derived from the
 * kind (genre) fixed at construction. The code only serves to name the detection, and copies are
 * placed in the arena the caller gives.
 */
#include "modules/common/regles/ErrRegle.h"

#include <string>

#include "libparlance/types/CleDM.h"

namespace regles {

ErrRegle::ErrRegle(Tas *tas, eLangue langue_, eGenreRegle genre_, uint16_t code, nbk::ChaineN const &explication,
                   TypeSuggestion const &suggestion, int32_t article)
    : ErrModule(tas, langue_, code, explication, suggestion, article), genre(genre_)
{
}

ErrRegle::ErrRegle(ErrRegle const &source, Tas *tas) : ErrModule(source, tas), genre(source.genre)
{
}

nbk::ChaineN ErrRegle::DonneCodeDetection() const
{
    // "Regle" and the rule's code: stable across versions, the engine groups
    // and silences detections by it.
    std::u16string code(u"Regle");
    // The digits are ASCII, so widening them one by one is exact: code 30 gives "Regle30".
    for (char const c : std::to_string(DonneCode()))
        code += static_cast<char16_t>(c);
    return nbk::ChaineN(std::u16string_view(code));
}

uint32_t ErrRegle::DonneMasqueCategories() const
{
    // With no default case, each kind is placed by name; those that break out fall to the language
    // category.
    switch (genre) {
    case eGenreRegle::Espacement:
    case eGenreRegle::TypeEspace:
    case eGenreRegle::Convention:
        return kMasqueCategorieTypographie;
    case eGenreRegle::Repetition:
    case eGenreRegle::Majuscule:
    case eGenreRegle::Grammaire:
        break;
    }
    return kMasqueCategorieLangue;
}

ErrInfoImpl *ErrRegle::Clone(Tas *tas) const
{
    return new (tas) ErrRegle(*this, tas);
}

uint64_t ErrRegle::MemRequise() const
{
    // The base total already counts an ErrInfoImpl, so its rounded size is swapped for that of the
    // whole ErrRegle before the title's memory is added.
    return ErrInfoImpl::MemRequise() - Tas::AjusteTaille(sizeof(ErrInfoImpl)) + Tas::AjusteTaille(sizeof(ErrRegle)) +
           MemRequiseTitre();
}

int32_t ErrRegle::TypeCorrectionMultiple() const
{
    uint32_t const texte = CleDM::kTypeNumerosErreurs | CleDM::kTypeGraphieOrig;
    // A doubled word is compared in small letters and without its correction; the other kinds also
    // compare the corrected spelling.
    if (genre == eGenreRegle::Repetition)
        return static_cast<int32_t>(texte | CleDM::kTypeMinuscules);
    return static_cast<int32_t>(texte | CleDM::kTypeGraphieCorr);
}

} // namespace regles
