#pragma once

// Values the lexical interface hands out besides word identifiers: dictionary
// summaries and contextual replacements. Plain values with deep copies; every
// number is 0 by default.

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/lexicon/EncodageParBlocCompresse.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChaineFormatee.h"
#include "libparlance/ExportParlance.h"

class LIBPARLANCE_EXPORT ResumesDicos {
public:
    // The dictionary a summary speaks for: 1 definitions, 2 locutions, 3
    // synonyms, 4 antonyms, 5 combinations, 6 families, 7 analogies, 8
    // citations, 9 history, 10 conjugation, 11 lexical field, 12 illustration,
    // 13 definitions of locutions, 14 rhymes; 0 and 15 none.
    enum eTypeDictionnaire : int32_t {};

    // Information bits of a summary: shown when the content filter is off, when
    // it is on; for locutions, two further marks. Other bits pass unchanged.
    static constexpr uint16_t kInfoSansFiltrage = 4;
    static constexpr uint16_t kInfoAvecFiltrage = 8;
    static constexpr uint16_t kInfoLocutionsF = 16;
    static constexpr uint16_t kInfoLocutionsf = 32;

    // The summary of one dictionary's answer for a word: how many items it
    // counts and a short HTML text with character entities. A stored summary
    // carries the place of its text in the compressed store; the text is empty
    // until decoded.
    struct LIBPARLANCE_EXPORT Resume {
        Resume() = default;
        Resume(eTypeDictionnaire type_, uint16_t info_) : type(type_), info(info_) {}
        Resume(eTypeDictionnaire type_, uint16_t info_, uint8_t cardinalite, nbk::ChaineN texte_)
            : type(type_), info(info_), cardinalitay(cardinalite), texte(std::move(texte_))
        {
        }

        eTypeDictionnaire type{};
        uint16_t info = 0;
        uint8_t cardinalitay = 0;
        nbk::_typPositionEncodageBloc position;
        nbk::ChaineN texte;

        uint16_t Info() const { return info; }
        uint8_t Cardinalitay() const { return cardinalitay; }
        nbk::ChaineN const &ChaineResume() const { return texte; }
        // Replaces the HTML entities of the text by their characters ("&eacute;"
        // gives "é"), for a display that does not read HTML.
        void DecodeEntitesHTML();
        // The stored record, little-endian: u8 kind, u16 information, u8
        // cardinality, then the text's block position and offset (VarElias).
        // The text is left as it is.
        void Lis(nbk::FluxEntree &flux);
        void Ecris(nbk::FluxSortie &flux) const;
        // One line for traces: "Rimes(XY) Info=0xC Lg=5 : texte", the length
        // counting the text without its markup.
        nbk::ChaineN InfoChaine() const;

        // Kind, information and text; the stored position is left out.
        bool operator==(Resume const &autre) const
        {
            return type == autre.type && info == autre.info && texte == autre.texte;
        }
        bool operator<(Resume const &autre) const;
    };

    class ResumesDicosGestionnaire;
};

class ContextePerso;
class IdMot;
class InterfaceRovavoImpl;
class InterfaceRovavo_MotResultat;
class StructureSynsMarques;

// The synonyms that can take a word's place in a text, inflected like it and
// ranked; and the identities of a word's plain synonyms.
class LIBPARLANCE_EXPORT RemplacementContextuel {
public:
    // A replacement proposed for a word of a text.
    class LIBPARLANCE_EXPORT Remplacement {
    public:
        Remplacement() = default;
        Remplacement(UniChaine identificateur, UniChaine::Plage position, UniChaine chaine,
                     UniChaine chaineAvecRemplacement, UniChaineFormatee marquesXML,
                     UniChaineFormatee marquesAbregeesXML, int32_t frequence, double proximite, bool epicene);

        // The encoded fragment of the synonym's word identifier; empty when the
        // synonym has no detailed form information.
        UniChaine const &Identificateur() const { return identificateur; }
        // The range of the text the replacement covers.
        UniChaine::Plage const &Position() const { return position; }
        // The synonym, inflected like the word.
        UniChaine const &Chaine() const { return chaine; }
        // What replaces the range (the synonym itself unless the language adjusted
        // the words around it).
        UniChaine const &ChaineAvecRemplacement() const { return chaineAvecRemplacement; }
        UniChaineFormatee const &MarquesXML() const { return marquesXML; }
        UniChaineFormatee const &MarquesAbregeesXML() const { return marquesAbregeesXML; }
        int32_t Frequence() const { return frequence; }
        // Closeness of meaning to the word; kProximiteInconnue when unknown.
        double Proximite() const { return proximite; }
        bool EstEpicene() const { return epicene; }

        UniChaine identificateur;
        UniChaine::Plage position{0, 0};
        UniChaine chaine;
        UniChaine chaineAvecRemplacement;
        UniChaineFormatee marquesXML;
        UniChaineFormatee marquesAbregeesXML;
        int32_t frequence = 0;
        double proximite = 0.0;
        bool epicene = false;
    };

    // The smallest positive normal double: below every known closeness.
    static constexpr double kProximiteInconnue = 2.2250738585072014e-308;

    // One entry of the word's synonyms as the collection gives it: the entry (its
    // synonyms) with the marks it carries once the marks of the groups and
    // entries above it are applied.
    struct LIBPARLANCE_EXPORT EntreeCollectee {
        std::shared_ptr<StructureSynsMarques const> entree;
        nbk::ListeC<uint16_t> marques;
    };

    // The synonym entries of the word in collection order: the senses of the
    // super-senses that accept the word, then the word's own senses; in each
    // group its entries (sub-entries before their parents), then its sub-groups.
    // A word of a personal dictionary speaks for the main-dictionary word of the
    // same text, language and category, when there is one. Empty for a word of
    // a language whose module gives no synonyms data.
    static std::vector<EntreeCollectee> CollecteEntreesSynonymes(InterfaceRovavo_MotResultat *mot,
                                                                ContextePerso const &contexte);

    // Replaces the content of remplacements by at most maxRemplacements proposals
    // for the word at position in texte (none for 0, and none for a word outside
    // the two main dictionaries). epicenesDAbord ranks the synonyms of one form
    // for both genders first and asks the inflections for them first;
    // optionInadequation is handed to the word's test of unsuitable synonyms;
    // plusCourtsSeulement keeps only synonyms shorter than the word.
    static void TrouveRemplacements(InterfaceRovavoImpl &interface, UniChaine const &texte,
                                    InterfaceRovavo_MotResultat *mot, UniChaine::Plage const &position,
                                    nbk::ListeC<Remplacement> &remplacements, uint64_t maxRemplacements,
                                    bool epicenesDAbord, bool optionInadequation, bool plusCourtsSeulement);

    // Adds to ids the identities of the word's plain synonyms (those offered as
    // they stand, without prefix, suffix or context), the word itself left out.
    static void AjouteSynonymes(InterfaceRovavo_MotResultat *mot, std::set<IdMot> &ids, ContextePerso const &contexte);
};
