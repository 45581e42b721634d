#pragma once

// Values the lexical interface hands out besides word identifiers: dictionary
// summaries and contextual replacements. Plain values with deep copies; every
// number is 0 by default.

#include <cstdint>
#include <set>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChaineFormatee.h"
#include "libparlance/ExportParlance.h"

class LIBPARLANCE_EXPORT ResumesDicos {
public:
    enum eTypeDictionnaire : int32_t {};

    // The summary of one dictionary's answer for a word; its sixteen further bytes
    // are carried as they are.
    struct LIBPARLANCE_EXPORT Resume {
        eTypeDictionnaire type{};
        uint16_t info = 0;
        uint8_t cardinalitay = 0;
        uint8_t octets[16] = {};
        nbk::ChaineN texte;

        uint16_t Info() const { return info; }
        uint8_t Cardinalitay() const { return cardinalitay; }
        // Replaces the HTML entities of the text by their characters ("&eacute;"
        // gives "é"), for a display that does not read HTML.
        void DecodeEntitesHTML();
    };
};

class ContextePerso;
class IdMot;
class InterfaceRovavo_MotResultat;

class LIBPARLANCE_EXPORT RemplacementContextuel {
public:
    // Adds to ids the identities of the word's plain synonyms (those offered as
    // they stand, without prefix, suffix or context), the word itself left out.
    static void AjouteSynonymes(InterfaceRovavo_MotResultat *mot, std::set<IdMot> &ids, ContextePerso const &contexte);

    // A replacement proposed for a word of a text.
    class LIBPARLANCE_EXPORT Remplacement {
    public:
        UniChaine::Plage const &Position() const { return position; }
        UniChaine const &Chaine() const { return chaine; }
        UniChaine const &ChaineAvecRemplacement() const { return chaineAvecRemplacement; }
        UniChaineFormatee const &MarquesXML() const { return marquesXML; }
        UniChaineFormatee const &MarquesAbregeesXML() const { return marquesAbregeesXML; }
        int32_t Frequence() const { return frequence; }
        double Proximite() const { return proximite; }
        bool EstEpicene() const { return estEpicene; }

        UniChaine motRemplacant;
        UniChaine::Plage position{0, 0};
        UniChaine chaine;
        UniChaine chaineAvecRemplacement;
        UniChaineFormatee marquesXML;
        UniChaineFormatee marquesAbregeesXML;
        int32_t frequence = 0;
        double proximite = 0.0;
        bool estEpicene = false;
    };
};
