#pragma once

// The lexical interface of the engine: the look-ups of words, their results, and the
// small option and value types they take and give. Only what other components use so
// far is declared; the lexical analysis completes the interface.

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <utility>
#include <vector>

#include "libcorekit/foundation/TableTriee.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/types/IdMot.h"

class InterfaceRovavo;
enum class eLangue : int32_t;

// A word found by a look-up of the lexical interface.
class LIBPARLANCE_EXPORT InterfaceRovavo_MotResultat {
public:
    InterfaceRovavo_MotResultat() = default;
    InterfaceRovavo_MotResultat(InterfaceRovavo_MotResultat const &) = default;
    virtual ~InterfaceRovavo_MotResultat();

    // The word's dictionary identifier and number.
    virtual IdMot DonneIdMot() const = 0;
    virtual UniChaine ChaineMot() const = 0;
    // The relevance of a word that occurs nbOccurrences times in a text of nbMots
    // words: a log-likelihood against the word's corpus frequency, 0 when it is not
    // a keyword.
    virtual double DonneScorePertinence(uint32_t nbOccurrences, uint32_t nbMots) const = 0;
    // The language of the word.
    virtual eLangue DonneLangue() const = 0;
    // The word's translations into a language, owned by the caller.
    virtual std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> Traductions(eLangue langue,
                                                                                 InterfaceRovavo *interface) const = 0;

    // What the orderings of homographs and translations read.
    // The identifier of the dictionary the word comes from.
    virtual nbk::ChaineN IdentDico() const = 0;
    virtual int32_t DonneFreqTotaleDuMot() const = 0;
    virtual UniChaine FormeCanonique() const = 0;
    virtual UniChaine FormeCanoniqueSansAffixes() const = 0;
    virtual UniChaine ChaineCategPourTri() const = 0;
    // 0 for a result that is no dictionary word.
    virtual int32_t NoMot() const = 0;
    virtual int32_t NoMotRepresentant() const = 0;

    // Properties the language modules answer; the engine's default is false.
    // A clitic pronoun.
    virtual bool EstClitique() const { return false; }
    // A word that can be an incise (a verb of saying placed after the words it
    // introduces).
    virtual bool PeutEtreIncise() const { return false; }
};

// The phonetic information of a word.
struct LIBPARLANCE_EXPORT InterfaceRovavo_InfoPhonetique {
    UniChaine phonetique;
    UniChaine phonetiqueAPI;
    UniChaine syllabes;
};

class LIBPARLANCE_EXPORT InterfaceRovavo {
public:
    using MotResultat = InterfaceRovavo_MotResultat;
    using InfoPhonetique = InterfaceRovavo_InfoPhonetique;

    // Options of a random-word draw in one category. Default (-1, -1, false, true).
    struct LIBPARLANCE_EXPORT OptionsMotUneCategorie {
        OptionsMotUneCategorie() = default;
        OptionsMotUneCategorie(int32_t valeur1, int32_t valeur2, bool drapeau1, bool drapeau2)
            : valeur1(valeur1), valeur2(valeur2), drapeau1(drapeau1), drapeau2(drapeau2)
        {
        }

        int32_t valeur1 = -1;
        int32_t valeur2 = -1;
        bool drapeau1 = false;
        bool drapeau2 = true;

        bool operator==(OptionsMotUneCategorie const &) const = default;
    };

    // A draw over all categories: fifteen categories, each weighing 1/15 by default.
    struct LIBPARLANCE_EXPORT OptionsMotTouteCategorie {
        static constexpr int kNbCategories = 15;

        struct OptionRepartition {
            float poids = 1.0f / 15.0f;
            OptionsMotUneCategorie options;

            bool operator==(OptionRepartition const &) const = default;
        };

        std::array<OptionRepartition, kNbCategories> repartition{};
    };

    // Options of a propositions request: a dictionary-search options table (keys of
    // namespace rdico), the search criterion, a value and two flags. Built from a
    // table, it takes the table over, sets the criterion to "Mot", the value to 0 and
    // both flags to true, and adds rdico::LimiteTemps = 1 and rdico::MaxMotsATrouver =
    // 10 when the table lacks them (values given stay). A move leaves the source's
    // table empty.
    class LIBPARLANCE_EXPORT OptionProposition {
    public:
        using TableOptions = nbk::TableTriee<UniChaine, uint64_t>;

        OptionProposition();
        explicit OptionProposition(TableOptions &&options);

        TableOptions options;
        UniChaine critere;
        int32_t valeur = 0;
        bool drapeau1 = true;
        bool drapeau2 = true;
    };

    // A theme of proverbs.
    struct LIBPARLANCE_EXPORT ThemeProverbe {
        ThemeProverbe() = default;
        ThemeProverbe(UniChaine nom, uint16_t id) : nom(std::move(nom)), id(id) {}

        UniChaine const &Chaine() const { return nom; }
        uint16_t ID() const { return id; }

        UniChaine nom;
        uint16_t id = 0;
    };

    InterfaceRovavo() = default;
    InterfaceRovavo(InterfaceRovavo const &) = default;
    virtual ~InterfaceRovavo();

    // Appends to liste the word results whose spelling is texte, with no recovery of
    // misspelt words (nothing when the text is no known word); the caller owns and
    // deletes them. The first flag has no effect; the others choose all dictionaries,
    // dictionary-search or advanced-search filtering and whole-word matching;
    // masqueLangues holds bit 1 << eLangue of each language searched.
    virtual void DonneListeMotsSansRecuperation(UniChaine const &texte, std::list<InterfaceRovavo_MotResultat *> &liste,
                                                bool sansEffet, bool tousLesDicos, bool rechercheDictionnaire,
                                                bool rechercheAvancee, bool motEntier, unsigned masqueLangues) = 0;
};
