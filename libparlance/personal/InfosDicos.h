#pragma once

// The descriptive information of the user's personal lists (personal dictionaries
// and alert-rule lists): display name, description and four dates, kept per kind of
// list and per list name. Plain values: the settings of the lists carry them, and
// the three-way merge of their versions reads them
// (libparlance/readers/FusionInfosDicos.h).

#include <cstdint>
#include <map>
#include <optional>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

namespace dicoperso {

enum eTypeDico : int32_t {
    TypeDicoMots = 0,
    TypeDicoAlertes = 1,
};

struct LIBPARLANCE_EXPORT Informations {
    std::optional<UniChaine> nom;
    std::optional<UniChaine> description;
    std::optional<int64_t> dateCreation;
    std::optional<int64_t> dateModification;
    std::optional<int64_t> datePublication;
    std::optional<int64_t> datePublicationInitiale;

    bool operator==(Informations const &autre) const
    {
        return nom == autre.nom && description == autre.description && dateCreation == autre.dateCreation &&
               dateModification == autre.dateModification && datePublication == autre.datePublication &&
               datePublicationInitiale == autre.datePublicationInitiale;
    }
    bool EstVide() const
    {
        return !nom && !description && !dateCreation && !dateModification && !datePublication &&
               !datePublicationInitiale;
    }
};

struct LIBPARLANCE_EXPORT InfoDico {
    std::optional<Informations> informations;

    bool operator==(InfoDico const &autre) const { return informations == autre.informations; }
    // No information, or information with every member absent.
    bool EstVide() const { return !informations || informations->EstVide(); }
};

// For each kind of list, the entries by list name.
using TableInfosDicos = std::map<eTypeDico, std::map<nbk::ChaineN, InfoDico>>;

// A copy of the entry of that name under that kind; empty when there is none.
inline std::optional<InfoDico> DonneInfoDicoPourDonnees(TableInfosDicos const &donnees, eTypeDico type,
                                                        nbk::ChaineN const &nom)
{
    auto const sorte = donnees.find(type);
    if (sorte == donnees.end())
        return std::nullopt;
    auto const entree = sorte->second.find(nom);
    if (entree == sorte->second.end())
        return std::nullopt;
    return entree->second;
}

} // namespace dicoperso
