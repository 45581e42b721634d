#pragma once

// The part of a dictionary form that every dictionary shares: its primary key,
// its universal word identifier and the comparisons of its inflections and sense
// traits, all built on the operations that each dictionary's own form supplies.
// No data of its own; const operations, any thread. Declared beside the
// dictionary search interface so that the personal dictionaries and the
// criteria can derive from it; its members read the inflection lists, so they
// are defined with them (prisms/InfoFormeDicoImpl.cpp).

#include <cstdint>
#include <memory>

#include "libparlance/ExportParlance.h"
#include "libparlance/types/InfoFormeDico.h"

class IdentificateurMotUniversel;
enum eTypClePrimaireMotResultat : uint8_t;

namespace rdico {

class LIBPARLANCE_EXPORT InfoFormeDicoImpl : public InfoFormeDico {
public:
    InfoFormeDicoImpl() = default;
    InfoFormeDicoImpl(InfoFormeDicoImpl const &) = default;
    ~InfoFormeDicoImpl() override;

    // The key that names the form in links and stored lists: dictionary, word
    // number and category (1), with the variant (2), with the lower-case form (3).
    // A form without a word number is keyed by dictionary, category and form
    // whatever the type; another type gives the null key.
    UniChaine DonneClePrimaire(eTypClePrimaireMotResultat type) const;
    IdentificateurMotUniversel DonneIdentificateurMot() const;
    // The same inflection numbers in the same order, whatever their regions.
    bool FlexionsEquivalentesSaufRegion(std::shared_ptr<InfoFormeDico const> const &autre) const;
    // The group (the regions) of the first entry with that inflection; of the
    // first entry when none has it; 0 for a form without inflections.
    uint8_t NoGroupeFlexionPourFlexion(uint8_t flexion) const;
    uint8_t NoRegionsPourFlexion(uint8_t flexion) const;
    // The same sense traits, whatever their order; false without another form
    // (read through InfoFormeDicoImpl when the other form is one, else as none).
    bool ALesMemesTraitsDeSens(std::shared_ptr<InfoFormeDico const> const &autre) const;

    // ---- Supplied by each dictionary's form ----
    // The form stands for no numbered word (a special form, a word of the user):
    // its word number names nothing. False by default.
    virtual bool EstSansNoMot() const;
    // The category as stored outside the engine (links, favourites); empty by default.
    virtual UniChaine DonneCategPourEntreposageExterne() const;
    // The sense traits of the word, in no particular order; none by default.
    virtual nbk::ListeT<uint32_t> DonneTraitsDeSens() const;
};

} // namespace rdico
