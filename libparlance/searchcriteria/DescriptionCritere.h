#pragma once

// The catalogue of advanced-search criteria: one DescriptionCritere per criterion
// (identifier, labels, languages, operators, kind and bounds of the value, the values
// of an enumeration, default value and search options), built from the tables of
// CriteresRechercheAvancee.h and ValeursRechercheAvancee.h.
//
// Two catalogue slots, one serving English locales and one every other language, each
// built on first request under its run-once guard (concurrent first callers wait for
// the one build) and only read afterwards; they live until the library is unloaded.

#include <cstdint>
#include <memory>
#include <utility>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/foundation/TableTriee.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/constants/CriteresRechercheAvancee.h"
#include "libparlance/searchcriteria/TriPourLangue.h"
#include "libparlance/searchcriteria/ValeurRechercheAvancee.h"

class ContextePerso;
class CritereSimpleRechercheAvancee;

// One operator offered by a criterion, or a separator between groups of operators.
class LIBPARLANCE_EXPORT OperateurCritere {
public:
    OperateurCritere() = default;
    OperateurCritere(bool separateur, UniChaine ident, ChaineLocalisable etiquette)
        : separateur(separateur), ident(std::move(ident)), etiquette(etiquette)
    {
    }

    bool EstSeparateur() const { return separateur; }
    UniChaine const &Ident() const { return ident; }
    ChaineLocalisable const &Etiquette() const { return etiquette; }

private:
    bool separateur = false;
    UniChaine ident;
    ChaineLocalisable etiquette;
};

// One value of an enumerated criterion.
class LIBPARLANCE_EXPORT ValeurEnumerationCritere {
public:
    enum eTypeValeur : int32_t { kValeur = 0, kSeparateur = 1 };

    ValeurEnumerationCritere() = default;
    ValeurEnumerationCritere(eTypeValeur type, uint8_t bloc, UniChaine ident, ChaineLocalisable etiquette,
                             ChaineLocalisable etiquetteAbregee)
        : type(type), bloc(bloc), ident(std::move(ident)), etiquette(etiquette), etiquetteAbregee(etiquetteAbregee)
    {
    }

    // The empty value answered for an identifier a criterion does not know.
    static ValeurEnumerationCritere const Nulle;

    bool EstSeparateur() const { return type == kSeparateur; }
    uint8_t NoBloc() const { return bloc; }
    UniChaine const &Ident() const { return ident; }
    ChaineLocalisable const &Etiquette() const { return etiquette; }
    ChaineLocalisable const &EtiquetteAbregee() const { return etiquetteAbregee; }

private:
    eTypeValeur type = kValeur;
    uint8_t bloc = 0;
    UniChaine ident;
    ChaineLocalisable etiquette;
    ChaineLocalisable etiquetteAbregee;
};

class LIBPARLANCE_EXPORT DescriptionCritere {
public:
    using ListeOperateurs = nbk::ListeT<OperateurCritere>;
    using ListeValeurs = nbk::ListeT<ValeurEnumerationCritere>;
    using ListeValeursParLangue = nbk::ListeT<std::pair<eLangue, ListeValeurs>>;
    using TableOptions = nbk::TableTriee<UniChaine, uint64_t>;

    DescriptionCritere() = default;
    // Copies are deep; a moved-from description has empty lists and an empty table
    // and may be destroyed or assigned to.
    DescriptionCritere(DescriptionCritere const &) = default;
    DescriptionCritere(DescriptionCritere &&) noexcept = default;
    DescriptionCritere &operator=(DescriptionCritere const &) = default;
    DescriptionCritere &operator=(DescriptionCritere &&) noexcept = default;
    ~DescriptionCritere() = default;

    UniChaine const &Ident() const { return ident; }
    ChaineLocalisable const &Nom() const { return nom; }
    ChaineLocalisable const &Etiquette() const { return etiquette; }
    uint32_t Langues() const { return langues; }
    ListeOperateurs const &Operateurs() const { return operateurs; }
    eTypeResultatAttendu TypeResultatAttendu() const { return type; }
    int32_t ValeurMin() const { return minimum; }
    int32_t ValeurMax() const { return maximum; }
    uint32_t OptionsEntreeValeur() const { return optionsEntree; }
    ListeValeurs const &Valeurs() const { return valeurs; }
    // The values in the display order of the language: the first list given for that
    // language, the general list when there is none.
    ListeValeurs const &ValeursEnumerations(eLangue langue) const;
    ValeurRechercheAvancee const &ValeurDefaut() const { return valeurDefaut; }
    TableOptions const &OptionsRechercheDefaut() const { return optionsRechercheDefaut; }

    // The value with that identifier, or ValeurEnumerationCritere::Nulle.
    ValeurEnumerationCritere const &ValeurEnumerationCriterePourIdent(UniChaine const &identValeur) const;

    // A new simple criterion of this description: "Operateur" the first operator (none
    // when the criterion offers none), "OptionsRecherche" the default options when
    // there are any, "ResultatAttendu" the default value, or, for the regional form,
    // the region of the linguistic preferences when it is not empty.
    std::shared_ptr<CritereSimpleRechercheAvancee> CreerCritere(UniChaine const &regionPreferences) const;

    // Appends, for each order in turn, the list of values in that order with its
    // language: a separator for an empty identifier, else a copy of this
    // criterion's value of that identifier (of ValeurEnumerationCritere::Nulle
    // when it has none). The values must be filled first.
    void AjouteValeursParLangue(nbk::ListeT<TriPourLangue> const &tris);

    // Filled by the catalogue's construction (and by tests).
    UniChaine ident;
    ChaineLocalisable nom;
    ChaineLocalisable etiquette;
    uint32_t langues = 0;
    ListeOperateurs operateurs;
    eTypeResultatAttendu type = eTypeResultatAttendu::kMot;
    int32_t minimum = 0;
    int32_t maximum = 0;
    uint32_t optionsEntree = 0;
    ListeValeurs valeurs;
    ListeValeursParLangue valeursParLangue;
    ValeurRechercheAvancee valeurDefaut;
    TableOptions optionsRechercheDefaut;
};

using ListeDescriptionsCritere = nbk::ListeT<DescriptionCritere>;

// Fills an empty list with the description of every criterion, in code order.
LIBPARLANCE_EXPORT void InitialiseDescriptionCritere(ListeDescriptionsCritere &descriptions);

// The catalogue for the language of the locale (English slot for English, the other
// slot otherwise), built on first use.
LIBPARLANCE_EXPORT ListeDescriptionsCritere const &PreteDescriptionsCritereCommun(DLocale locale);
LIBPARLANCE_EXPORT ListeDescriptionsCritere const &PreteDescriptionsCritereCommun(ContextePerso const &contexte);
// The description with that identifier in that catalogue, or an empty description
// (empty identifier).
LIBPARLANCE_EXPORT DescriptionCritere const &PreteDescriptionsCritereCommun(DLocale locale,
                                                                            UniChaine const &identCritere);
LIBPARLANCE_EXPORT DescriptionCritere const &PreteDescriptionsCritereCommun(ContextePerso const &contexte,
                                                                            UniChaine const &identCritere);
// The same, under the names the query builder uses.
LIBPARLANCE_EXPORT ListeDescriptionsCritere const &PreteDescriptionsCritere(DLocale locale);
LIBPARLANCE_EXPORT ListeDescriptionsCritere const &PreteDescriptionsCritere(ContextePerso const &contexte);
LIBPARLANCE_EXPORT DescriptionCritere const &PreteDescriptionsCritere(DLocale locale, UniChaine const &identCritere);
LIBPARLANCE_EXPORT DescriptionCritere const &PreteDescriptionsCritere(ContextePerso const &contexte,
                                                                      UniChaine const &identCritere);
// Whether a criterion asks for a word of the other language (input option 8).
LIBPARLANCE_EXPORT bool DoitChangerLangue(ContextePerso const &contexte, UniChaine const &identCritere);
