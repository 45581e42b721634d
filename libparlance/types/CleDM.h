#pragma once

// A detection key: what a detection of the corrector is about (its language, the
// error numbers merged into it, the detected word, the written and proposed
// spellings, the opening quote or bracket, the title of a multiple correction),
// so that two detections of the same thing, in different sentences or after the
// text was analysed again or reloaded, get equal keys.
//
// Keys are values: copies are deep (texts duplicated, the word cloned), the order
// is a strict weak ordering (keys of sorted maps and sets), and a key is stored
// with Ecris and read back with Lis. The key owns its texts and its word.
//
// The type bits say which properties take part in the comparison: 0x1 the error
// numbers, 0x2 the word, 0x4 the written spelling, 0x8 the proposed spelling, 0x10
// the opening quote or bracket; 0x80 lowercases the spellings and title taken
// from the provider, 0x100 takes the title from the provider. The title always
// takes part. A key with 0x4 holds a written spelling, one with 0x8 a proposed
// spelling.

#include <cstdint>
#include <set>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

class ControleurMotsPrisme;
class ErrInfo;
class Filtre;
class InfoMot;
class InterfaceRovavo;
class MotPourPrismeMots;
enum class eLangue : int32_t;

namespace nbk {
class FluxEntree;
class FluxSortie;
} // namespace nbk

class LIBPARLANCE_EXPORT CleDM {
public:
    static constexpr uint32_t kTypeNumerosErreurs = 0x1;
    static constexpr uint32_t kTypeMot = 0x2;
    static constexpr uint32_t kTypeGraphieOrig = 0x4;
    static constexpr uint32_t kTypeGraphieCorr = 0x8;
    static constexpr uint32_t kTypeIntron = 0x10;
    static constexpr uint32_t kTypeMinuscules = 0x80;
    static constexpr uint32_t kTypeTitreFournisseur = 0x100;
    // The version of the stored record.
    static constexpr int32_t kVersion = 2;

    // What a key is filled from: the detection as the analysis results or the
    // main program see it.
    class LIBPARLANCE_EXPORT FournisseurDInfoDetection {
    public:
        virtual ~FournisseurDInfoDetection();
        virtual eLangue DonneLangue() const = 0;
        // The detected word, or null when the detection is not exactly one word.
        virtual InfoMot const *DonneInfoMot() const = 0;
        // The detected text, unchanged.
        virtual UniChaine DonneGraphieOrig() const = 0;
        // The proposed replacement; empty when there is none.
        virtual UniChaine DonneGraphieCorr() const = 0;
        virtual UniChaine DonneTitre() const;
    };

    CleDM();
    CleDM(CleDM const &autre);
    CleDM &operator=(CleDM const &autre);
    ~CleDM();

    bool operator<(CleDM const &autre) const;
    bool operator==(CleDM const &autre) const { return !(*this < autre) && !(autre < *this); }
    bool operator!=(CleDM const &autre) const { return !(*this == autre); }

    // Writes the record (version 2, the language, the type, the error numbers, the
    // texts and the word behind their presence bytes) and returns the position
    // where it starts. The rank is not stored. The controller goes to the word.
    uint64_t Ecris(nbk::FluxSortie &flux, ControleurMotsPrisme *ctrl) const;
    // Reads a record into this fresh key. The whole record is always read, so that
    // several keys can follow each other in one stream; when the interface's
    // preferences say that the record's language is not active, the key is then
    // left as a default key (language 0: invalid); without an interface no
    // language counts as active. A version other than 2 throws
    // nbk::exceptions::ErreurDeserialisation and sets nothing; so does a damaged
    // record (the key is then a default key).
    void Lis(nbk::FluxEntree &flux, InterfaceRovavo *rovavo, ControleurMotsPrisme *ctrl);

    // A language, and for a word key a valid word.
    bool EstValide() const;

    // Merges one error of a detection into the key (premier for the first).
    void MetsAJourSelonErreur(ErrInfo const *erreur, bool premier);
    // The error numbers become those of the list.
    void MetsNumerosErreurs(nbk::ListeC<ErrInfo const *> const &erreurs);
    // Takes the language, word, spellings, title and opening character from the
    // provider, as the type asks.
    void Finalise(FournisseurDInfoDetection const &fournisseur);
    // The type the filter gives in the provider's language, then Finalise.
    void RemplisToi(Filtre const *filtre, FournisseurDInfoDetection const &fournisseur);

    eLangue DonneLangue() const { return langue; }
    uint32_t DonneType() const { return type; }
    std::set<uint32_t> const &PreteNumerosErreurs() const { return numerosErreurs; }
    char const *PreteGraphieOrig() const { return graphieOrig; }
    char const *PreteGraphieCorr() const { return graphieCorr; }
    char16_t DonneIntron() const { return intron; }
    MotPourPrismeMots const *PreteMot() const { return mot; }
    char const *PreteTitre() const { return titre; }
    int32_t DonneRang() const { return rang; }

    // Traces: no text is produced.
    UniChaine const &DonneTraceLangue() const;
    static UniChaine DonneTraceType(uint32_t type);
    UniChaine DonneTraceType() const;
    UniChaine DonneTraceAutresProprietes() const;

    // The opening member of the quote or bracket pair that starts a text; 0 when
    // the first character is neither a quote, a bracket nor a dash.
    static char16_t IntronPour(char16_t premier);

private:
    void Libere();
    void CopieDe(CleDM const &autre);

    eLangue langue;
    uint32_t type = 0;
    std::set<uint32_t> numerosErreurs;
    char *graphieOrig = nullptr;
    char *graphieCorr = nullptr;
    char16_t intron = 0;
    MotPourPrismeMots *mot = nullptr;
    char *titre = nullptr;
    int32_t rang = 0;
};
