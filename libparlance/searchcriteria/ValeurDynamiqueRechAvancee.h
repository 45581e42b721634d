#pragma once

// The values a word found by the advanced search holds for each criterion column
// (ValeurDynamiqueRechAvancee, a tagged value), the word itself with those values by
// criterion number (MotRechercheAvanceeImpl), and the writing of a word sense's
// definition with its labels.
//
// Every accessor answers a reference: to the content when it is of the kind asked
// for, else to the shared empty value of that kind, the same object for every word
// and every value. Values are read-only once built: any thread.

#include <cstdint>
#include <span>
#include <tuple>
#include <utility>
#include <variant>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/foundation/TableTriee.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

enum class eLangue : int32_t;

class LIBPARLANCE_EXPORT ValeurDynamiqueRechAvancee {
public:
    using ListeChaines = nbk::ListeT<nbk::ChaineN>;
    using ListeEntiers = nbk::ListeT<uint32_t>;
    using PaireIdentEtiq = std::pair<nbk::ChaineN, nbk::ChaineN>;
    using ListePairesIdentEtiq = nbk::ListeT<PaireIdentEtiq>;
    // Identifier, label and number (a population or an area with its class).
    using TupleIdentEtiqValNum = std::tuple<nbk::ChaineN, nbk::ChaineN, uint32_t>;
    using RichesseRime = nbk::TableTriee<nbk::ChaineN, ListeChaines>;

    // The kinds, by number.
    enum class eType : int32_t {
        kAucun = 0,
        kListeChaine,
        kListeEntiers,
        kLstPaireIdentEtiq,
        kPaireIdentEtiq,
        kTupleIdentEtiqValNum,
        kRichesseRime,
    };

    ValeurDynamiqueRechAvancee() = default;
    template <typename T>
    explicit ValeurDynamiqueRechAvancee(T valeur) : contenu(std::move(valeur))
    {
    }

    eType Type() const { return static_cast<eType>(contenu.index()); }

    ListeChaines const &ValeurListeChaine() const;
    ListeEntiers const &ValeurListeEntierss() const;
    ListePairesIdentEtiq const &ValeurLstPaireIdentEtiq() const;
    PaireIdentEtiq const &ValeurPaireIdentEtiq() const;
    TupleIdentEtiqValNum const &ValeurTupleIdentEtiqValNum() const;
    RichesseRime const &ValeurRichesseRime() const;

private:
    std::variant<std::monostate, ListeChaines, ListeEntiers, ListePairesIdentEtiq, PaireIdentEtiq,
                 TupleIdentEtiqValNum, RichesseRime>
        contenu;
};

// A word found by the advanced search with its values by criterion number (the codes
// of the criteria for the columns they name).
class LIBPARLANCE_EXPORT MotRechercheAvanceeImpl {
public:
    using V = ValeurDynamiqueRechAvancee;

    void MetsValeur(int32_t critere, ValeurDynamiqueRechAvancee valeur);
    // The value of a criterion, or an empty value.
    ValeurDynamiqueRechAvancee const &Valeur(int32_t critere) const;

    V::PaireIdentEtiq const &Genre() const;                         // criterion 13
    V::PaireIdentEtiq const &Nombre() const;                        // criterion 12
    V::ListePairesIdentEtiq const &Domaines() const;                // criterion 4
    V::ListePairesIdentEtiq const &NiveauxDeLangue() const;         // criterion 11
    V::ListePairesIdentEtiq const &Rectifications() const;          // criterion 14
    V::ListePairesIdentEtiq const &ContextesPositifNegatif() const; // criterion 15
    V::ListePairesIdentEtiq const &LanguesOrigines() const;         // criterion 19

private:
    nbk::TableTriee<int32_t, ValeurDynamiqueRechAvancee> valeurs;
};

class LIBPARLANCE_EXPORT CalculeurDefinitionSensRechercheAvancee {
public:
    // The definition of a sense in language langue: each label between "<i>" and
    // "</i>", separated by ", " in French and " " in English, the last one preceded by
    // " ou " in French and " " in English; then, when there are labels, a no-break
    // space, ":" and a space in French, ": " in English; then the definition, with its
    // highlights already in place.
    static UniChaine DonneDefinition(eLangue langue, std::span<UniChaine const> etiquettes,
                                     UniChaine const &definition);
};
