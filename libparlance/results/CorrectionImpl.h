#pragma once

// One correction that the analysis proposes for a word: the whole word or a
// substring of it replaced, the blanks around it rewritten, a final comma or
// punctuation mark added or removed, typographic apostrophes, the oe and ae
// ligatures. Corrections live in an analysis arena (Tas) with the texts they
// point to; a correction never frees its texts, which belong to the engine's
// data or to an arena. Clone copies a correction and its texts into another
// arena, taking exactly MemRequise bytes.
//
// The texts are NUL-terminated UTF-8. Attribute bits:
//   0x1 applied; 0x2 and 0x4 two marks of the analysis (compared only when the
//   comparison is strict); 0x8 the whole word becomes the new form; 0x10 and
//   0x20 the blanks before and after are rewritten; 0x40 a final comma removed;
//   0x80 a final comma added; 0x100 typographic apostrophes; 0x200 the oe
//   ligature; 0x400 the ae ligature; 0x800 the substring becomes the new form;
//   0x1000 a three-way merge is tried before the plain replacement; 0x2000,
//   0x4000 and 0x8000 a final full stop, exclamation mark or question mark.

#include <cstdint>
#include <set>

#include "libcorekit/foundation/AttributsGen.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/results/Correction.h"
#include "libparlance/engine/Tas.h"

class ContextePerso;
class UniChaine;
namespace nbk {
class ChaineN;
}
// The kind of a blank: 0 ordinary space, 1 non-breaking space, 2 thin space.
enum eTypeEspace : int32_t;

class LIBPARLANCE_EXPORT CorrectionImpl : public Correction, public ObjetSysto {
public:
    enum Attribut : uint32_t {
        kCorrigee = 0x1,
        kJusteGraphieOrig = 0x2,
        kJusteGraphieCorr = 0x4,
        kChaine = 0x8,
        kEspacesPrec = 0x10,
        kEspacesSuiv = 0x20,
        kRetireVirgule = 0x40,
        kAjouteVirgule = 0x80,
        kApostrophe = 0x100,
        kLigatureOE = 0x200,
        kLigatureAE = 0x400,
        kSousChaine = 0x800,
        kDiff3 = 0x1000,
        kPoint = 0x2000,
        kExclamation = 0x4000,
        kInterrogation = 0x8000,
    };

    // The order in which a set of corrections is applied, also the kind of a
    // correction: the first matching kind wins.
    enum eTypeDeCorrection : int32_t {
        kTypeChaine = 0,
        kTypeDiff3 = 1,
        kTypeSousChaine = 2,
        kTypePonctuation = 3,
        kTypeEspaces = 4,
        kTypeAucun = 5,
    };

    // No texts, no blanks, ordinary kinds, no attribute.
    CorrectionImpl() = default;
    explicit CorrectionImpl(AttributsGen<uint32_t> attributs) : attributs(attributs) {}
    CorrectionImpl(CorrectionImpl const &) = default;
    CorrectionImpl &operator=(CorrectionImpl const &) = default;
    ~CorrectionImpl() override;

    // ---- Correction ----
    bool CorrigeEspacesPrec() const override { return attributs.Possede(kEspacesPrec); }
    bool CorrigeEspacesSuiv() const override { return attributs.Possede(kEspacesSuiv); }
    bool EstCorrigee() const override { return attributs.Possede(kCorrigee); }

    // ---- Attributes ----
    AttributsGen<uint32_t> Attributs() const { return attributs; }
    AttributsGen<uint32_t> &PreteAttributs() { return attributs; }
    // Adds the bits.
    void PrendsAttribut(uint32_t bits) { attributs.Ajoute(bits); }
    void MarqueCorrection(bool corrigee) { attributs.Mets(kCorrigee, corrigee); }
    bool JusteGraphieOrig() const { return attributs.Possede(kJusteGraphieOrig); }
    bool JusteGraphieCorr() const { return attributs.Possede(kJusteGraphieCorr); }
    bool CorrigeChaine() const { return attributs.Possede(kChaine); }
    bool CorrigeSousChaine() const { return attributs.Possede(kSousChaine); }
    eTypeDeCorrection TypeDeCorrection() const;

    // ---- Texts and blanks ----
    // The whole new word (bit 0x8).
    void PrendsChaine(char const *nouvelle);
    // The substring to replace and its replacement (bit 0x800), with a three-way
    // merge tried first when diff3 is true (bit 0x1000).
    void PrendsSousChaineARemplacer(char const *sousChaine, char const *nouvelle, bool diff3);
    void PrendsEspacesPrec(int32_t nombre, eTypeEspace type);
    void PrendsEspacesSuiv(int32_t nombre, eTypeEspace type);
    // The blanks put before an added exclamation or question mark, without
    // rewriting the blanks after the word.
    void PrendsEspacesDevantPonct(int32_t nombre, eTypeEspace type);
    int32_t NbBlancsPrec() const { return nbBlancsPrec; }
    int32_t NbBlancsSuiv() const { return nbBlancsSuiv; }
    eTypeEspace TypeEspacePrec() const;
    eTypeEspace TypeEspaceSuiv() const;
    // The new form and the replaced substring (empty when absent).
    nbk::ChaineN DonneGraphie() const;
    nbk::ChaineN DonneSousChaine() const;
    char const *PreteGraphie() const { return graphie; }
    char const *PreteSousChaine() const { return sousChaine; }

    // ---- Comparison and copies ----
    // Equal attributes (without the two marks of the analysis unless strict), the
    // blanks each side that this correction rewrites, the new form when it
    // replaces the word or a substring, and that substring, byte for byte.
    virtual bool EstEgale(CorrectionImpl const &autre, bool strict) const;
    bool operator==(CorrectionImpl const &autre) const { return EstEgale(autre, true); }
    // A copy in the arena, its texts copied there too.
    virtual CorrectionImpl *Clone(Tas *tas) const;
    // What Clone takes from an arena.
    virtual uint64_t MemRequise() const;

    // Whether, when the word's display unit is merged with its neighbours, the
    // correction rewrites the unit's text: debut for the first unit of the merged
    // span, fin when the span ends with this unit.
    bool FusionImpliqueRemplacementChaine(bool debut, bool fin) const;

    // Applies the correction to a word and the blanks before and after it, in
    // place (the two blank strings may be the same string). A thin space is
    // written as U+202F whatever thin space the settings display: the rules
    // that ask for one ask for a space that does not break, and U+2009 breaks
    // (a line could then start with "?"). Nothing here depends on the context,
    // so a result without controller answers too.
    void AppliqueCorrection(UniChaine &mot, UniChaine &blancsAvant, UniChaine &blancsApres) const;
    void AppliqueCorrection(ContextePerso const &contexte, UniChaine &mot, UniChaine &blancsAvant,
                            UniChaine &blancsApres) const;
    // Applies every correction of the set, by kind (whole words first, blanks
    // last).
    static void AppliqueCorrections(std::set<CorrectionImpl *> const &corrections, UniChaine &mot,
                                    UniChaine &blancsAvant, UniChaine &blancsApres);
    static void AppliqueCorrections(ContextePerso const &contexte, std::set<CorrectionImpl *> const &corrections,
                                    UniChaine &mot, UniChaine &blancsAvant, UniChaine &blancsApres);
    // The blank a correction writes for a kind of space (eTypeEspace): 1
    // U+00A0, 2 U+202F, any other U+0020.
    static char16_t CarBlanc(uint8_t type);

private:
    char const *sousChaine = nullptr;
    char const *graphie = nullptr;
    int32_t nbBlancsSuiv = 0;
    int32_t nbBlancsPrec = 0;
    uint8_t typeEspaceSuiv = 0;
    uint8_t typeEspacePrec = 0;
    AttributsGen<uint32_t> attributs;
};
