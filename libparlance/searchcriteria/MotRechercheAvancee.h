#pragma once

// A word of an advanced-search result, as the result set reads it: every accessor
// the validation, the sorts, the grouping and the counts use, and no data. The
// words come from the dictionaries' forms; the result set holds them through this
// interface, marks which dynamic filters each passes and, for the rhyme grouping,
// exchanges forms and rhyme sets between two words of one entry.
//
// A word belongs to one result set at a time: a copy of a result set copies its
// words (Clone), so that marking or regrouping one never shows in the other.

#include <cstdint>
#include <memory>
#include <tuple>
#include <utility>

#include "libcorekit/foundation/EnsembleTriay.h"
#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/foundation/TableTriee.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"

enum class eLangue : int32_t;

// Which dynamic filters a word passes: bit b for the filter of registered bit b,
// and the number of bits set.
struct LIBPARLANCE_EXPORT ValiditayCritere {
    uint32_t masque = 0;
    uint8_t nbBits = 0;
};

// One rhyme of a word: its phonetics as the dictionary gives it (word separators
// included) and the same in its displayed form (blanks and hyphens dropped,
// syllable marks shown), ordered and told apart by the latter.
struct LIBPARLANCE_EXPORT EntreeRimeRA {
    nbk::ChaineN phonetique;
    nbk::ChaineN phonetiqueAvecSeparateurs;

    friend bool operator<(EntreeRimeRA const &a, EntreeRimeRA const &b)
    {
        return a.phonetiqueAvecSeparateurs < b.phonetiqueAvecSeparateurs;
    }
    friend bool operator==(EntreeRimeRA const &a, EntreeRimeRA const &b)
    {
        return a.phonetiqueAvecSeparateurs == b.phonetiqueAvecSeparateurs;
    }
};

class LIBPARLANCE_EXPORT MotRechercheAvancee {
public:
    using PaireIdentEtiq = std::pair<nbk::ChaineN, nbk::ChaineN>;
    using ListePaires = nbk::ListeT<PaireIdentEtiq>;
    // Identifier, label and number (a population or an area).
    using TripletIdentEtiqNombre = std::tuple<nbk::ChaineN, nbk::ChaineN, uint32_t>;
    using PaireCateg = std::pair<int32_t, nbk::ChaineN>;
    using EnsembleRimes = nbk::EnsembleTriay<EntreeRimeRA>;
    using ListeChaines = nbk::ListeT<nbk::ChaineN>;
    // Phonetic rhyme variant to the rhyme strings of that variant.
    using TableRichesses = nbk::TableTriee<nbk::ChaineN, ListeChaines>;
    using PositionTraduction = std::pair<uint8_t, uint8_t>;

    MotRechercheAvancee() = default;
    MotRechercheAvancee(MotRechercheAvancee const &) = default;
    MotRechercheAvancee &operator=(MotRechercheAvancee const &) = default;
    virtual ~MotRechercheAvancee();

    // An independent copy of the word, its marks and display data included.
    virtual std::shared_ptr<MotRechercheAvancee> Clone() const = 0;

    virtual unsigned int NoMot() const = 0;
    virtual nbk::ChaineN const &IdentDico() const = 0;
    virtual nbk::ChaineN const &Forme() const = 0;
    virtual nbk::ChaineN const &FormeSansAffixe() const = 0;
    virtual PaireCateg const &Categ() const = 0;
    // Code 0 ("other") to 13, and its label.
    virtual PaireCateg const &CategGrammaticale() const = 0;
    virtual nbk::ChaineN const &CategSansGenreEtNombre() const = 0;
    virtual bool EstFormeFlechie() const = 0;
    virtual bool ContientNonAlpha() const = 0;
    virtual bool EstVerbe() const = 0;
    virtual bool EstNP() const = 0;
    virtual bool EstVariantePrincipale() const = 0;
    virtual bool ASupprimer() const = 0;
    virtual bool DicoPerso() const = 0;
    virtual eLangue Langue() const = 0;
    virtual unsigned int NoSens() const = 0;
    virtual int32_t Freq() const = 0;
    virtual int32_t Pertinence() const = 0;
    virtual uint64_t NombreDeLettres() const = 0;
    virtual unsigned int NbSyllabes() const = 0;
    virtual unsigned int DistanceAnagramme() const = 0;
    // 0 when the word has no encyclopedic group.
    virtual int32_t IdGroupeDE() const = 0;
    virtual PositionTraduction PositionTrad() const = 0;
    virtual EnsembleRimes const &Rimes() const = 0;
    virtual ListeChaines const &RimesAvec() const = 0;
    virtual TableRichesses const &Richesses() const = 0;
    virtual nbk::ListeT<unsigned int> const &NosMotsSurligner() const = 0;
    virtual ListePaires const &Domaines() const = 0;
    virtual ListePaires const &NiveauxDeLangue() const = 0;
    virtual ListePaires const &LanguesOrigines() const = 0;
    virtual ListePaires const &Rectifications() const = 0;
    virtual ListePaires const &TypeTraduction() const = 0;
    virtual ListePaires const &ContextesPositifNegatif() const = 0;
    virtual ListePaires const &PaysOrigine() const = 0;
    virtual ListePaires const &LangueEncyclopedique() const = 0;
    virtual ListePaires const &Monnaie() const = 0;
    virtual PaireIdentEtiq const &Nombre() const = 0;
    virtual PaireIdentEtiq const &Genre() const = 0;
    virtual PaireIdentEtiq const &InfoMotComposay() const = 0;
    virtual PaireIdentEtiq const &InfoMotContient() const = 0;
    // The first member spells a number.
    virtual PaireIdentEtiq const &InfoAnagramme() const = 0;
    virtual TripletIdentEtiqNombre const &Population() const = 0;
    virtual TripletIdentEtiqNombre const &Superficie() const = 0;

    // The dynamic filters the word passes, as the result set marked them.
    virtual ValiditayCritere EstValideSelonFiltreDynamique() const = 0;
    virtual void MetsValiditay(ValiditayCritere validitay) = 0;

    // Written by the rhyme grouping, which shows the shorter form of a verb and
    // merges the rhymes of homographs.
    virtual void MetsForme(nbk::ChaineN const &forme) = 0;
    virtual void MetsRimes(EnsembleRimes const &rimes) = 0;
};
