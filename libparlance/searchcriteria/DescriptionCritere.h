#pragma once

// The catalogue of advanced-search criteria: one DescriptionCritere per criterion
// (identifier, name and label, languages, operators, kind and bounds of the value,
// input options, enumerated values with their display orders per language, default
// value and default search options), the creation of a criterion with its
// defaults, the labels of operators and values, and the access by language and by
// identifier.
//
// Two catalogue instances, one for English interface locales and one for every
// other language, each built on its first request under its run-once guard
// (concurrent first callers wait for the one build) and only read afterwards,
// without locks; they live until the library is unloaded. "Traduction" is in an
// instance only when two language modules were loaded at its first request.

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

class ContexteLocalisation;
class ContextePerso;
class CritereSimpleRechercheAvancee;
class PrefsLingPub;

// One operator offered by a criterion, or a separator between groups of operators
// (empty identifier and label).
class LIBPARLANCE_EXPORT OperateurCritere {
public:
    OperateurCritere() = default;
    OperateurCritere(UniChaine const &ident, ChaineLocalisable etiquette) : ident(ident), etiquette(etiquette) {}
    explicit OperateurCritere(bool separateur) : separateur(separateur) {}

    bool EstSeparateur() const { return separateur; }
    UniChaine const &Ident() const { return ident; }
    ChaineLocalisable const &Etiquette() const { return etiquette; }

private:
    bool separateur = false;
    UniChaine ident;
    ChaineLocalisable etiquette;
};

// One value of an enumerated criterion, or a separator (kind 1) closing a block.
class LIBPARLANCE_EXPORT ValeurEnumerationCritere {
public:
    enum eTypeValeur : int32_t { kValeur = 0, kSeparateur = 1 };

    ValeurEnumerationCritere() = default;
    ValeurEnumerationCritere(UniChaine const &ident, ChaineLocalisable etiquette, ChaineLocalisable etiquetteAbregee,
                             uint8_t bloc = 0)
        : bloc(bloc), ident(ident), etiquette(etiquette), etiquetteAbregee(etiquetteAbregee)
    {
    }
    explicit ValeurEnumerationCritere(eTypeValeur type, uint8_t bloc = 0) : type(type), bloc(bloc) {}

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
    using ListeTris = nbk::ListeT<TriPourLangue>;
    using TableOptions = nbk::TableTriee<UniChaine, uint64_t>;

    // Empty: no identifier, texts, operators or values, kind 0, numbers 0, a null
    // default value.
    DescriptionCritere() = default;
    // Builds the values of each language from its order: an empty identifier is a
    // separator (block 0), any other the declared value of that identifier, or an
    // empty value when none has it.
    DescriptionCritere(UniChaine const &ident, ChaineLocalisable nom, ChaineLocalisable etiquette,
                       ListeOperateurs operateurs, eTypeResultatAttendu type, int valeurMin, int valeurMax,
                       unsigned int optionsEntree, ListeValeurs valeurs, ListeTris const &tris,
                       ValeurRechercheAvancee const &valeurDefaut, TableOptions optionsRechercheDefaut,
                       unsigned int langues);
    DescriptionCritere(DescriptionCritere const &) = default;
    DescriptionCritere(DescriptionCritere &&) noexcept = default;
    DescriptionCritere &operator=(DescriptionCritere const &) = default;
    DescriptionCritere &operator=(DescriptionCritere &&) noexcept = default;
    ~DescriptionCritere() = default;

    UniChaine const &Ident() const { return ident; }
    ChaineLocalisable const &Nom() const { return nom; }
    ChaineLocalisable const &Etiquette() const { return etiquette; }
    unsigned int Langues() const { return langues; }
    ListeOperateurs const &Operateurs() const { return operateurs; }
    eTypeResultatAttendu TypeResultatAttendu() const { return type; }
    int ValeurMin() const { return minimum; }
    int ValeurMax() const { return maximum; }
    unsigned int OptionsEntreeValeur() const { return optionsEntree; }
    // The declared values, separators included, in declaration order.
    ListeValeurs const &Valeurs() const { return valeurs; }
    ValeurRechercheAvancee ValeurDefaut() const { return valeurDefaut; }
    TableOptions const &OptionsRechercheDefaut() const { return optionsRechercheDefaut; }
    // The values in the display order of the language: the first list made for
    // that language, the declared list when there is none.
    ListeValeurs const &ValeursEnumerations(eLangue langue) const;

    // A new simple criterion: "Operateur" the first operator (none when the
    // criterion offers none), "OptionsRecherche" the default options when there
    // are any, "ResultatAttendu" the default value (the empty value of the kind
    // when it is null), or for "Region" the region the preferences hold for English
    // searches when they hold one.
    std::shared_ptr<CritereSimpleRechercheAvancee> CreerCritere(PrefsLingPub const &prefs) const;

    // The localised label of the operator or value of that identifier, from the
    // declared lists; the identifier itself when the criterion has none.
    UniChaine PreteEtiquetteOperateurCritere(ContexteLocalisation const &localisation, DLocale locale,
                                             UniChaine const &identOperateur) const;
    UniChaine PreteEtiquetteOperateurCritere(ContextePerso const &contexte, UniChaine const &identOperateur) const;
    UniChaine PreteEtiquetteValeurEnumerationCritere(ContexteLocalisation const &localisation, DLocale locale,
                                                     UniChaine const &identValeur) const;
    UniChaine PreteEtiquetteValeurEnumerationCritere(ContextePerso const &contexte,
                                                     UniChaine const &identValeur) const;
    UniChaine PreteEtiquetteAbregeeValeurEnumerationCritere(ContextePerso const &contexte,
                                                            UniChaine const &identValeur) const;

protected:
    // The first declared value of that identifier, or ValeurEnumerationCritere::Nulle.
    ValeurEnumerationCritere const &ValeurEnumerationCriterePourIdent(UniChaine const &identValeur) const;

private:
    UniChaine ident;
    ChaineLocalisable nom;
    ChaineLocalisable etiquette;
    unsigned int langues = 0;
    ListeOperateurs operateurs;
    eTypeResultatAttendu type = eTypeResultatAttendu::kMot;
    int minimum = 0;
    int maximum = 0;
    unsigned int optionsEntree = 0;
    ListeValeurs valeurs;
    ListeValeursParLangue valeursParLangue;
    ValeurRechercheAvancee valeurDefaut;
    TableOptions optionsRechercheDefaut;
};

using ListeDescriptionsCritere = nbk::ListeT<DescriptionCritere>;

// Appends the description of every criterion, in catalogue order, to the list.
LIBPARLANCE_EXPORT void InitialiseDescriptionCritere(ListeDescriptionsCritere &descriptions);

// The catalogue for the language of the locale (the English instance for English,
// the other one otherwise), built on its first request.
LIBPARLANCE_EXPORT ListeDescriptionsCritere const &PreteDescriptionsCritereCommun(DLocale locale);
LIBPARLANCE_EXPORT ListeDescriptionsCritere const &PreteDescriptionsCritereCommun(ContextePerso const &contexte);
// The first description with that identifier, or the shared empty description.
LIBPARLANCE_EXPORT DescriptionCritere const &PreteDescriptionsCritereCommun(DLocale locale,
                                                                            UniChaine const &identCritere);
LIBPARLANCE_EXPORT DescriptionCritere const &PreteDescriptionsCritereCommun(ContextePerso const &contexte,
                                                                            UniChaine const &identCritere);
// The same for the context's locale, under the names the main program uses.
LIBPARLANCE_EXPORT ListeDescriptionsCritere const &PreteDescriptionsCritere(ContextePerso const &contexte);
LIBPARLANCE_EXPORT DescriptionCritere const &PreteDescriptionsCritere(ContextePerso const &contexte,
                                                                      UniChaine const &identCritere);
// What the page shows beside a criterion, after its label, when it selects
// nothing in a language of the context's main dictionaries because none of that
// language's holds data for it (OperateurRechercheAvancee::ADesDonneesPour): one
// localised sentence per such language among the criterion's own, French first;
// empty when every one has data. A language without main dictionary is not
// named. The result page's sentence of each criterion ends with it.
LIBPARLANCE_EXPORT UniChaine PreteNoteSansDonneesCritere(ContextePerso const &contexte,
                                                         DescriptionCritere const &description);

// Whether a criterion asks for a word of the other language (input option 8).
LIBPARLANCE_EXPORT bool DoitChangerLangue(ContextePerso const &contexte, UniChaine const &identCritere);

// Tests only: the next request of each instance builds it again, with the language
// modules loaded at that moment. References handed out earlier become invalid.
LIBPARLANCE_TEST_EXPORT void ReconstruisCataloguesCriteresPourTests();
