/*
 * Builds the unknown-word error record and keeps its near words as a single arena string. The
 * constructor joins the list with line feeds, and DonneSuggestions splits it again on each call,
 * so the two must agree on the separator. Clone goes through the copying constructor, which places
 * the joined text in the target arena.
 */
#include "modules/common/analyse/ErrMotInconnu.h"

#include <cstring>
#include <string_view>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/types/CleDM.h"
#include "modules/common/regles/ReglesLangue.h"

namespace analyseur {

namespace {

TypeSuggestion Premiere(std::vector<nbk::ChaineN> const &suggestions)
{
    return suggestions.empty() ? TypeSuggestion() : TypeSuggestion(suggestions.front());
}

char const *Joins(Tas *tas, std::vector<nbk::ChaineN> const &suggestions)
{
    // Null, not an empty string, marks the lack of near words; DonneSuggestions and the copying
    // constructor both test for it.
    if (suggestions.empty())
        return nullptr;
    std::string texte;
    for (nbk::ChaineN const &s : suggestions) {
        if (!texte.empty())
            texte += '\n';
        texte += to_string(s);
    }
    return tas->MetsChaine(texte.data(), texte.size());
}

nbk::ChaineN ExplicationMotInconnu(eLangue langue)
{
    regles::ReglesLangue const *r = regles::DonneReglesLangue(langue);
    return r != nullptr ? nbk::ChaineN(r->explicationMotInconnu) : nbk::ChaineN();
}

} // namespace

// The base receives only the first near word, while the member keeps the whole list, that first
// one included. The language's own explanation is looked up only when the given one is empty.
ErrMotInconnu::ErrMotInconnu(Tas *tas, eLangue langue_, std::vector<nbk::ChaineN> const &liste,
                             nbk::ChaineN const &explication)
    : ErrModule(tas, langue_, kCode, explication.EstVide() ? ExplicationMotInconnu(langue_) : explication, Premiere(liste),
                regles::DonneArticleDetection(langue_, kCode)),
      suggestions(Joins(tas, liste))
{
}

ErrMotInconnu::ErrMotInconnu(ErrMotInconnu const &source, Tas *tas)
    : ErrModule(source, tas),
      suggestions(source.suggestions == nullptr ? nullptr : tas->MetsChaine(source.suggestions))
{
}

std::vector<nbk::ChaineN> ErrMotInconnu::DonneSuggestions() const
{
    std::vector<nbk::ChaineN> liste;
    if (suggestions == nullptr)
        return liste;
    std::string_view reste(suggestions);
    // With "chien\nchine", the first pass cuts at 5 and drops six characters; the second finds no
    // separator, takes the rest and stops.
    while (true) {
        std::size_t const fin = reste.find('\n');
        std::string_view const un = reste.substr(0, fin);
        liste.emplace_back(un.data(), nbk::ChaineN::kCodageUTF8, un.size());
        if (fin == std::string_view::npos)
            break;
        reste.remove_prefix(fin + 1);
    }
    return liste;
}

nbk::ChaineN ErrMotInconnu::DonneCodeDetection() const
{
    return nbk::ChaineN(u"MotInconnu");
}

uint32_t ErrMotInconnu::DonneMasqueCategories() const
{
    return kMasqueCategorieLangue;
}

ErrInfoImpl *ErrMotInconnu::Clone(Tas *tas) const
{
    return new (tas) ErrMotInconnu(*this, tas);
}

uint64_t ErrMotInconnu::MemRequise() const
{
    // The base's total already counts an ErrInfoImpl, so that share is replaced by this class's
    // larger one before the texts are added.
    return ErrInfoImpl::MemRequise() - Tas::AjusteTaille(sizeof(ErrInfoImpl)) +
           Tas::AjusteTaille(sizeof(ErrMotInconnu)) + Tas::MemRequisePourChaine(suggestions) + MemRequiseTitre();
}

int32_t ErrMotInconnu::TypeCorrectionMultiple() const
{
    return static_cast<int32_t>(CleDM::kTypeNumerosErreurs | CleDM::kTypeGraphieOrig | CleDM::kTypeMinuscules);
}

} // namespace analyseur
