#pragma once

// The criteria of an advanced-search query: a tree of simple criteria (one criterion
// of the catalogue with its parameters) grouped by logical operators, and the two
// bit tests the execution applies to the packed values of words.
//
// Only the layout, the copies and the operations used so far are here; building,
// comparing and serialising queries belong to the query builder.

#include <cstdint>
#include <memory>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/foundation/TableHache.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/searchcriteria/ValeurRechercheAvancee.h"

class ContextePerso;

// The keys under which a simple criterion keeps its parameters.
inline UniChaine const kParametreOperateur(u"Operateur", -1, TagStatique{});
inline UniChaine const kParametreOptionsRecherche(u"OptionsRecherche", -1, TagStatique{});
inline UniChaine const kParametreResultatAttendu(u"ResultatAttendu", -1, TagStatique{});
// The keys of the word-link table attached to the value of a word criterion.
inline UniChaine const kLienNoMotPourFragment(u"noMotPourFragment", -1, TagStatique{});
inline UniChaine const kLienLanguePourFragment(u"languePourFragment", -1, TagStatique{});
inline UniChaine const kLienIdentPourFragment(u"identPourFragment", -1, TagStatique{});

// The base of every criterion: its identifier (the catalogue key; empty for a group)
// and whether it is active (true at construction).
class LIBPARLANCE_EXPORT CritereRechercheAvancee {
public:
    // The operators of a word criterion, by their codes in the query files.
    enum eOperateurCritereMot : int32_t {
        kCorrespond = 0,
        kCommencePar = 1,
        kNeCommencePasPar = 2,
        kCommenceParExclusif = 3,
        kContient = 4,
        kNeContientPas = 5,
        kContientExclusif = 6,
        kTerminePar = 7,
        kNeTerminePasPar = 8,
        kTermineParExclusif = 9,
        kAnagramme = 10,
        kCousins = 11,
    };

    CritereRechercheAvancee() = default;
    explicit CritereRechercheAvancee(UniChaine ident) : ident(std::move(ident)) {}
    CritereRechercheAvancee(CritereRechercheAvancee const &) = default;
    CritereRechercheAvancee &operator=(CritereRechercheAvancee const &) = default;
    virtual ~CritereRechercheAvancee();

    // The identifier of a word-operator code; code 0, negative or unknown codes give
    // "Correspond".
    static UniChaine const &IdentificateurAvecOperateur(eOperateurCritereMot operateur);
    // The code of a word-operator identifier; 0 for any other identifier.
    static eOperateurCritereMot OperateurAvecIdentificateur(UniChaine const &ident);

    virtual bool EstUnGroupe() const = 0;
    virtual bool PossedeAuMoinsUnCritereActif() const = 0;
    // Whether this criterion or one below it has the identifier.
    virtual bool ContientCritere(UniChaine const &identCritere) const;
    virtual std::shared_ptr<CritereRechercheAvancee> Clone() const = 0;

    UniChaine const &IdentCritere() const { return ident; }
    virtual bool EstActif() const { return actif; }
    virtual void MetsEstActif(bool estActif) { actif = estActif; }

protected:
    UniChaine ident;
    bool actif = true;
};

// A criterion of the catalogue with its parameters: "Operateur", "OptionsRecherche"
// and "ResultatAttendu" in a hash table, a dynamic value and a 64-bit value. A copy
// has the same entries in a table of its own; a copy-constructed criterion starts
// with a default dynamic value, an assigned one keeps its own.
class LIBPARLANCE_EXPORT CritereSimpleRechercheAvancee : public CritereRechercheAvancee {
public:
    using TableParametres = nbk::TableHache<UniChaine, ValeurRechercheAvancee>;

    CritereSimpleRechercheAvancee() = default;
    explicit CritereSimpleRechercheAvancee(UniChaine ident) : CritereRechercheAvancee(std::move(ident)) {}
    CritereSimpleRechercheAvancee(CritereSimpleRechercheAvancee const &autre);
    CritereSimpleRechercheAvancee &operator=(CritereSimpleRechercheAvancee const &autre);
    ~CritereSimpleRechercheAvancee() override;

    bool EstUnGroupe() const override { return false; }
    bool PossedeAuMoinsUnCritereActif() const override { return EstActif(); }
    std::shared_ptr<CritereRechercheAvancee> Clone() const override;

    UniChaine const &Ident() const { return ident; }
    // Whether the catalogue of the context asks a word of the other language for this
    // criterion (input option 8).
    bool DoitChangerLangue(ContextePerso const &contexte) const;
    TableParametres &Parametres() { return parametres; }
    TableParametres const &Parametres() const { return parametres; }
    // The parameter of that key, or an empty value.
    ValeurRechercheAvancee const &Parametre(UniChaine const &cle) const;
    void MetsParametre(UniChaine const &cle, ValeurRechercheAvancee valeur);

    ValeurRechercheAvancee &ValeurDynamique() { return valeurDynamique; }
    uint64_t Valeur64() const { return valeur64; }
    void MetsValeur64(uint64_t v) { valeur64 = v; }

private:
    TableParametres parametres;
    ValeurRechercheAvancee valeurDynamique;
    uint64_t valeur64 = 0;
};

// Sub-criteria joined by a logical operator. Copies share their sub-criteria.
class LIBPARLANCE_EXPORT CritereGroupeRechercheAvancee : public CritereRechercheAvancee {
public:
    enum class eTypeOperateurLogique : int32_t { kAucun = 0, kEt = 1, kOu = 2 };
    using ListeCriteres = nbk::ListeT<std::shared_ptr<CritereRechercheAvancee>>;

    CritereGroupeRechercheAvancee() : sousCriteres(16) {}
    explicit CritereGroupeRechercheAvancee(eTypeOperateurLogique operateur) : operateur(operateur), sousCriteres(16)
    {
    }
    CritereGroupeRechercheAvancee(CritereGroupeRechercheAvancee const &) = default;
    CritereGroupeRechercheAvancee &operator=(CritereGroupeRechercheAvancee const &autre);
    ~CritereGroupeRechercheAvancee() override;

    bool EstUnGroupe() const override { return true; }
    bool PossedeAuMoinsUnCritereActif() const override;
    bool ContientCritere(UniChaine const &identCritere) const override;
    // A copy that shares the sub-criteria.
    std::shared_ptr<CritereRechercheAvancee> Clone() const override;

    eTypeOperateurLogique Operateur() const { return operateur; }
    ListeCriteres &SousCriteres() { return sousCriteres; }
    ListeCriteres const &SousCriteres() const { return sousCriteres; }

private:
    eTypeOperateurLogique operateur = eTypeOperateurLogique::kAucun;
    ListeCriteres sousCriteres;
};

// Bit test of a packed value v: (v AND masque) == valeur, inverted when inverse.
struct LIBPARLANCE_EXPORT FonctionSuccesBooleensEgal {
    uint8_t masque = 0;
    uint8_t valeur = 0;
    bool inverse = false;

    bool operator()(uint64_t v) const { return ((v & masque) == valeur) != inverse; }
};

// Bit test of a packed value v: v has a bit in common with both masks, inverted
// when inverse.
struct LIBPARLANCE_EXPORT FonctionSuccesBooleensChoix {
    uint8_t masque1 = 0;
    uint8_t masque2 = 0;
    bool inverse = false;

    bool operator()(uint64_t v) const { return ((v & masque1) != 0 && (v & masque2) != 0) != inverse; }
};
