#pragma once

// The phonetic dictionary of a language: its phonetic index (IndexationPhonetisation)
// and, right after it in the same block, the table of transcriptions by form
// number. It turns what the index finds into displayed transcriptions and into
// the display records of the definitions article. The language module derives
// it and answers the two questions only it can (operations below).

#include <cstdint>
#include <memory>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/phonetics/IndexationPhonetisation.h"
#include "libparlance/types/ValeursDictionnaire.h"

class IndexFormePourNoForme;

namespace nbk {
class CodeHuffmanUniChaine;
class FluxEntreeMemoire;
} // namespace nbk

namespace dicophono {

class Syllabation;
class UtilitairePhonetique;

// One transcription shown: its region's name, the transcription with the
// caller's option and with option 0, its variant index and inflection, a text
// this index leaves empty, the written form (apostrophes U+0027) and the path of
// its audio file.
struct LIBPARLANCE_EXPORT PhonetisationAffichage {
    nbk::ChaineN region;
    nbk::ChaineN phonetique;
    nbk::ChaineN phonetiqueSansOption;
    uint8_t indiceVariante = 0;
    uint8_t noFlexion = 0;
    nbk::ChaineN complement;
    nbk::ChaineN formeEcrite;
    nbk::ChaineN fichierAudio;
};

// The key of the per-region counts of the conjugation article.
struct LIBPARLANCE_EXPORT StatsRegionPhonetique {
    nbk::ChaineN premiere;
    nbk::ChaineN seconde;

    bool operator<(StatsRegionPhonetique const &autre) const;
    bool operator==(StatsRegionPhonetique const &autre) const = default;
};

class LIBPARLANCE_EXPORT IndexDicoPhonetique {
public:
    using InfoPhonetisation = IndexationPhonetisation::InfoPhonetisation;
    using ListeInfos = IndexationPhonetisation::ListeInfos;

    // Takes the stream over the whole block; the code stays the caller's and must
    // outlive the index. A damaged index or form table raises
    // nbk::exceptions::TableNonValide.
    IndexDicoPhonetique(nbk::FluxEntreeMemoire *flux, nbk::CodeHuffmanUniChaine const *code);
    IndexDicoPhonetique(IndexDicoPhonetique const &) = delete;
    IndexDicoPhonetique &operator=(IndexDicoPhonetique const &) = delete;
    virtual ~IndexDicoPhonetique();

    // The phonetisations of a word, appended; with afficher, each gets its
    // displayed transcriptions.
    bool InfosPhonetisationPourNoMot(ContextePerso const &contexte, uint32_t noMot, ListeInfos &infos,
                                     bool filtreRegion, bool afficher, uint32_t option) const;
    // Those of one inflection; the list is emptied first.
    bool InfosPhonetisationPourNoMotCorrespond(ContextePerso const &contexte, uint32_t noMot, ListeInfos &infos,
                                               bool filtreRegion, bool afficher, uint32_t option,
                                               uint8_t noFlexion) const;
    // Those of the inflections of the list, in any order.
    bool InfosPhonetisationPourNoMotContientFlexion(ContextePerso const &contexte, uint32_t noMot,
                                                    ListeInfos &infos, bool filtreRegion, bool afficher,
                                                    uint32_t option, nbk::ListeC<unsigned char> const &flexions) const;
    // Those of an inflection list (all of it, or its first inflection, as
    // operation ListeFlexionsEntiere says for noTest), without the
    // transcriptions of other written forms; false when none remains.
    virtual bool InfosPhonetisationPourNoMotFlexions(ContextePerso const &contexte, uint32_t noMot, uint32_t noTest,
                                                     rdico::typFlexionRegion const (&flexions)[10],
                                                     nbk::ChaineN const &formeEcrite, ListeInfos &infos,
                                                     bool filtreRegion, bool afficher, uint32_t option) const;

    // The transcription of the form number, converted for display.
    void CalculePhonetisationGraphique(InfoPhonetisation &info, uint32_t option) const;
    void CalculePhonetisationGraphique(ListeInfos &infos, uint32_t option) const;

    // The display records of a word, sorted by inflection, variant, region,
    // transcription and written form; false (the list left as it was) when the
    // word has none.
    bool PhonetisationsPourNoMot(ContextePerso const &contexte, uint32_t noMot,
                                 nbk::ListeT<PhonetisationAffichage> &sortie, bool filtreRegion,
                                 Syllabation const *syllabation, uint32_t option) const;

    IndexationPhonetisation const &DonneIndexation() const { return *indexation; }

protected:
    // Whether the inflection list of a caller is matched as a whole (true) or by
    // its first inflection only; the meaning of the number is the module's.
    virtual bool ListeFlexionsEntiere(uint32_t noTest) const = 0;
    virtual UtilitairePhonetique const *DonneUtilitairePhonetique() const = 0;

private:
    std::unique_ptr<nbk::FluxEntreeMemoire> flux;
    std::unique_ptr<IndexationPhonetisation> indexation;
    std::unique_ptr<IndexFormePourNoForme> formes;
};

} // namespace dicophono
