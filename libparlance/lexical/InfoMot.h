#pragma once

// What the language module knows of one word of an analysis (InfoMot), and the
// engine's base of its implementations (InfoMotImpl), which finds the word's
// dictionary entry. The modules implement the rest for each word; only the
// operations that the engine calls so far are declared.

#include <compare>
#include <cstdint>
#include <utility>
#include <vector>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/results/Tas.h"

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
};

// ---- The engine's base of the word information classes ----

class ContextePerso;
class DonneesFlexionsVariantesML;
class InterfaceRovavo;
class InterfaceRovavo_MotResultat;
class UniChaine;

// The comparison key of a word: its dictionary identifier, then its word number
// (0: no word). Keys order by identifier (nbk::ChaineN::Compare), then number.
class LIBPARLANCE_EXPORT CleComparaisonInfoMot {
public:
    CleComparaisonInfoMot(nbk::ChaineN identDico, int32_t noMot) : identDico(std::move(identDico)), noMot(noMot) {}
    CleComparaisonInfoMot(CleComparaisonInfoMot const &) = default;
    CleComparaisonInfoMot &operator=(CleComparaisonInfoMot const &) = default;
    ~CleComparaisonInfoMot() = default;

    // The identifiers' comparison itself when they differ (not reduced to -1 or
    // 1); otherwise -1, 0 or 1 by word number.
    int64_t Compare(CleComparaisonInfoMot const &autre) const;
    std::strong_ordering operator<=>(CleComparaisonInfoMot const &autre) const;
    bool operator<(CleComparaisonInfoMot const &autre) const;
    bool operator>(CleComparaisonInfoMot const &autre) const;
    bool operator==(CleComparaisonInfoMot const &autre) const;
    bool operator!=(CleComparaisonInfoMot const &autre) const;
    bool EstValide() const { return noMot != 0; }

    nbk::ChaineN identDico;
    int32_t noMot;
};

// The base of the language modules' word information. The engine gives the word
// result of the word once for all modules; the modules give the rest.
class LIBPARLANCE_EXPORT InfoMotImpl : public InfoMot, public ObjetSysto {
public:
    InfoMotImpl() = default;
    InfoMotImpl(InfoMotImpl const &) : InfoMot() {}
    // Nothing to copy.
    InfoMotImpl &operator=(InfoMotImpl const &) { return *this; }
    ~InfoMotImpl() override;

    // The word's inflection code for the same selection as DonneIdentDicoEtNoMot.
    virtual uint16_t DonneNoFlexion(bool selonTexte) const = 0;

    // The dictionary entry of the word in the interface's dictionaries: a new word
    // result owned by the caller, or null (an excluded word, no interface, no form
    // found, a result filtered out). selonTexte: identify the word as the text has
    // it and give texte to the result; chercheTexte: search the text in the
    // dictionaries before falling back on the word number; sansFiltre: keep the
    // result whatever it is; formeExacte: nothing unless the text is a form of the
    // word. Never throws for a missing piece.
    virtual InterfaceRovavo_MotResultat *DonneMotResultat(InterfaceRovavo *rovavo, UniChaine const &texte,
                                                          bool selonTexte, bool chercheTexte, bool sansFiltre,
                                                          bool formeExacte) const;

protected:
    CleComparaisonInfoMot CreeCleComparaisonInfoMot(int noMot, nbk::ChaineN identDico) const;
    // The spelling of the variant of word noMot that corresponds to variant
    // noVariante of its root noMotRacine (for the root itself, the variant at that
    // position), in the inflection flexion; nbk::kChaineNNulle for every missing
    // piece. A negative position of the root's own variants raises IndexHorsBorne.
    nbk::ChaineN FormePourNoVarianteDeRacine(ContextePerso const &perso, DonneesFlexionsVariantesML *donnees,
                                             int noMot, int noMotRacine, int noVariante, uint16_t flexion);
};
