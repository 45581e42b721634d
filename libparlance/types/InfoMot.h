#pragma once

// What the language module knows of one word of an analysis: the questions the
// engine asks of each word it read. The engine's base of the implementations,
// which finds the word's dictionary entry, is InfoMotImpl
// (libparlance/lexical/InfoMotImpl.h); the modules implement the rest for each
// word. Only the operations that the engine calls so far are declared.

#include <cstdint>
#include <vector>

#include "libparlance/ExportParlance.h"

class ContextePerso;
class IdMot;
class MotPourPrismeMots;
enum class eLangue : int32_t;

class LIBPARLANCE_EXPORT InfoMot {
public:
    // One etymology record of a word: 12 bytes, of which bytes 4-5 hold a value,
    // bytes 6-7 the language of origin and bytes 8-9 the birth code.
    struct Etymologie {
        uint8_t octets[12];
    };

    InfoMot() = default;
    InfoMot(InfoMot const &) = default;
    virtual ~InfoMot();

    // In each operation below, sansGraphie is true when no spelling has been chosen
    // for the word's token.
    virtual eLangue DonneLangue() const = 0;
    virtual void DonneIdentDicoEtNoMot(IdMot &id, bool sansGraphie) const = 0;
    virtual bool EstMotPourPrismeMots(bool sansGraphie) const = 0;
    // The word's kind; etymology records are taken for kinds 1 to 5 only.
    virtual int DonneTypeLexical() const = 0;
    virtual void DonneEtymologies(std::vector<Etymologie> &etymologies, bool sansGraphie) const = 0;
    // A new object for the word, owned by the caller.
    virtual MotPourPrismeMots *CreeMotPourPrismeMots(bool sansGraphie) const = 0;
    // The word is left out of the words prism; such a word has no dictionary
    // entry either. By default a word is not left out.
    virtual bool EstExcluDuPrismeMots() const { return false; }
    // The word is a quotation mark.
    virtual bool EstGuillemet() const { return false; }
    // The user may silence the word (the language modules decide which words of
    // their dictionaries may be). By default a word may not be silenced.
    virtual bool EstTaisable(ContextePerso const &) const { return false; }
    // Two restriction marks that keep off the word the errors that do not accept
    // them (the module decides both); none by default.
    virtual bool RestreintErreurs1() const { return false; }
    virtual bool RestreintErreurs2() const { return false; }
    // The key of the word's occurrences in the text, for the alerts shown at its
    // first occurrence only: by default its dictionary identity.
    virtual IdMot CreeCleMot(bool sansGraphie) const;
    // An empty word (a place holder of the analysis, no text of its own).
    virtual bool EstVide() const { return false; }
    // The word comes from one of the user's personal dictionaries of that
    // context (the analysis records list such words); none by default.
    virtual bool EstMotPerso(ContextePerso const &) const { return false; }
};
