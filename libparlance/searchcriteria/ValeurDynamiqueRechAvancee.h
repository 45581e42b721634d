#pragma once

// The values a word found by the advanced search holds for each kind of
// information (ValeurDynamiqueRechAvancee, a tagged value) and the writing of a
// word sense's definition with its labels. The word itself is
// MotRechercheAvanceeImpl, the definition CalculeurDefinitionSensRechercheAvancee
// (both included at the end for the callers of this header).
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
#include "libcorekit/foundation/EnsembleTriay.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/searchcriteria/MotRechercheAvancee.h"

enum class eLangue : int32_t;

class LIBPARLANCE_EXPORT ValeurDynamiqueRechAvancee {
public:
    using ListeChaines = nbk::ListeT<nbk::ChaineN>;
    using ListeEntiers = nbk::ListeT<uint32_t>;
    using PaireIdentEtiq = std::pair<nbk::ChaineN, nbk::ChaineN>;
    using ListePairesIdentEtiq = nbk::ListeT<PaireIdentEtiq>;
    // Identifier, label and number (a population or an area with its class).
    using TupleIdentEtiqValNum = std::tuple<nbk::ChaineN, nbk::ChaineN, uint32_t>;
    // A target phonetic form and the rhyming endings a word shares with it.
    using RichesseRime = nbk::TableTriee<nbk::ChaineN, ListeChaines>;
    using EnsembleRimes = nbk::EnsembleTriay<EntreeRimeRA>;
    // A syllable count and the rhymes of that count.
    using TableRimesSyllabes = nbk::TableTriee<unsigned int, nbk::ListeT<EntreeRimeRA>>;

    // The kinds, by number (the index of the content).
    enum class eType : int32_t {
        kAucun = 0,
        kPaireIdentEtiq = 1,
        kTupleIdentEtiqValNum = 2,
        kLstPaireIdentEtiq = 3,
        kRichesseRime = 4,
        kEnsTriayPhonAvecSepMots = 5,
        kListeEntiers = 6,
        kListeChaine = 7,
        kTableEntierPhonAvecSepMots = 8,
        kNombre = 9,
    };

    ValeurDynamiqueRechAvancee() = default;
    template <typename T>
    explicit ValeurDynamiqueRechAvancee(T valeur) : contenu(std::move(valeur))
    {
    }

    eType Type() const { return static_cast<eType>(contenu.index()); }
    // Back to no value.
    void Init() { contenu = std::monostate(); }

    PaireIdentEtiq const &ValeurPaireIdentEtiq() const;
    TupleIdentEtiqValNum const &ValeurTupleIdentEtiqValNum() const;
    ListePairesIdentEtiq const &ValeurLstPaireIdentEtiq() const;
    RichesseRime const &ValeurRichesseRime() const;
    EnsembleRimes const &ValeurEnsTriayPhonAvecSepMots() const;
    ListeEntiers const &ValeurListeEntierss() const;
    ListeChaines const &ValeurListeChaine() const;
    TableRimesSyllabes const &ValeurTableEntierPhonAvecSepMots() const;
    // 0 for another kind.
    int32_t ValeurNombre() const;

private:
    std::variant<std::monostate, PaireIdentEtiq, TupleIdentEtiqValNum, ListePairesIdentEtiq, RichesseRime,
                 EnsembleRimes, ListeEntiers, ListeChaines, TableRimesSyllabes, int32_t>
        contenu;
};


#include "libparlance/searchcriteria/CalculeurDefinitionSensRA.h"
#include "libparlance/searchcriteria/MotRechercheAvanceeImpl.h"
