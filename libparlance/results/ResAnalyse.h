#pragma once

// The result of analysing a sentence and of analysing one of its segments. The
// analysis results implement them; only the operations that other components call
// so far are declared.

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <vector>

#include "libparlance/ExportParlance.h"
#include "libparlance/prisms/IdPrisme.h"
#include "libparlance/types/Intervalle.h"

class AccumulateurLisibilite;
class ChaineLocalisable;
class ContextePerso;
class DetectPrisme;
class InfoMot;
class InterfaceRovavo_MotResultat;
class MotAnalyse;
class Segment;
struct StatistiquesTexte;
enum class eLangue : int32_t;
class Tas;
class UniChaine;

namespace nbk {
class ChaineN;
}

namespace correcteur::incremental {
class IterateurAffichesTexte;
class IterateurInfoMotsTexte;
struct TypeIncoherence;
class VarianteIncoherence;
}

class LIBPARLANCE_EXPORT ResAnalyse {
public:
    // (index of the token in the walk, a spelling was chosen for the token, first
    // token of the word, last token, number of the word information in its token,
    // the word information)
    using FonctionInfoMot = std::function<void(uint64_t, bool, int, int, int, InfoMot *)>;

    // Texts of the tooltips shown outside the correction window: the left part
    // on a rewritten break and on an ambiguity, the lower part on an
    // ambiguity, and the right part on an ambiguity without error (markup).
    static ChaineLocalisable DonneApostilleRupture();
    static ChaineLocalisable DonneApostilleAmbiguiteDetecteurWeb();
    static ChaineLocalisable DonneDescriptionAmbiguiteDetecteurWeb();
    static nbk::ChaineN DonneApostilleAmbiguiteSansErreur(ContextePerso const &perso);

    ResAnalyse() = default;
    ResAnalyse(ResAnalyse const &) = default;
    virtual ~ResAnalyse();

    // Calls f for each word information of the current analysis tree, segment by
    // segment and token by token; tokens without a valid analysis row are skipped.
    virtual void PourChaqueInfoMotArbreCourant(FonctionInfoMot const &f) = 0;
    // The text of the token in the sentence; the null string when out of range.
    virtual UniChaine DonneGraphie(int noJeton) const = 0;
    // The character interval, in the sentence, of the token the iterator designates.
    virtual correcteur::analyse::Intervalle<char>
    DonneIntervalleCaracteres(correcteur::incremental::IterateurInfoMotsTexte const &it) const = 0;

    // The display list of the current analysis tree: one token number per unit.
    virtual std::vector<int> const &DonneAffichesArbreCourant() const = 0;
    // The number of words of the unit at the token, in the current tree (0 when
    // the sentence has no tree).
    virtual int DonneNbMots(int jeton) const = 0;
    // The token range [debut, fin] of word noMot (0 <= noMot < DonneNbMots) of the
    // unit at the token.
    virtual void TrouveEtendueJetonMot(int jeton, int noMot, int &debut, int &fin) const = 0;
    // The next and the previous word start of the text from a word of this
    // sentence: past the sentence's last word, the first word of the next shown
    // sentence; before its first, the last word of the previous one.
    virtual correcteur::incremental::IterateurInfoMotsTexte
    DonneSuivant(correcteur::incremental::IterateurInfoMotsTexte const &it) const = 0;
    virtual correcteur::incremental::IterateurInfoMotsTexte
    DonnePrecedent(correcteur::incremental::IterateurInfoMotsTexte const &it) const = 0;

    // The variants of words with several accepted spellings that the current tree
    // found, one record per variant with its occurrences in the sentence.
    virtual std::vector<correcteur::incremental::TypeIncoherence> DonneIncoherencesArbreCourant() const = 0;
    // The number of the form the token has now, and of the form it had when the
    // sentence was first analysed.
    virtual int DonneNoGraphieCourante(int noJeton) const = 0;
    virtual int DonneNoGraphieInitiale(int noJeton) const = 0;
    // The character interval, in the sentence, of the display unit the iterator
    // designates.
    virtual correcteur::analyse::Intervalle<char>
    DonneIntervalleCaracteres(correcteur::incremental::IterateurAffichesTexte const &it) const = 0;
    // Writes into graphie the token (now in form noGraphie, an occurrence of
    // variante with the analysis's data donnees, whose present text is
    // texteActuel) as the chosen variant would spell it; false when the chosen
    // variant has no spelling for it.
    virtual bool DonneGraphiePourVariante(int noJeton, int noGraphie, uint64_t donnees,
                                          correcteur::incremental::VarianteIncoherence const *variante,
                                          correcteur::incremental::VarianteIncoherence const *choisie,
                                          nbk::ChaineN const &texteActuel, bool formeEstInitiale,
                                          nbk::ChaineN &graphie) const = 0;

    // Read by the text statistics and the readability counts.
    // The language of the sentence: that of the segment of its last segment
    // result; none (0) without a segment result.
    virtual eLangue DonneLanguePhrase() const = 0;
    // Adds the readability data of each segment result, in order, to the
    // accumulator, under the zone given.
    virtual void IncrementeDonneesLisibilite(AccumulateurLisibilite &accumulateur, int zone) const = 0;
    // Adds the words and the alphanumeric characters of each segment result, by
    // the segment's language, to the whole-text counters and, with avecZone, to
    // the entry of the sentence's zone.
    virtual void IncrementeStatistiquesTexte(StatistiquesTexte &stats, bool avecZone) const = 0;
    // The detections of a prism over every segment result: those the analysis
    // keeps (owned by it) go into gardees, those made for this call into cedees,
    // which the caller owns.
    virtual void DetectionsPrisme(std::vector<DetectPrisme const *> &gardees,
                                  std::vector<std::unique_ptr<DetectPrisme>> &cedees, IdPrisme prisme) const = 0;
};

// The result of analysing one segment, as the clients of the corrector see it
// (ResAnalyseImpl, in ResAnalyseSegment.h, is the engine's).
class LIBPARLANCE_EXPORT ResAnalyseSegment {
public:
    ResAnalyseSegment() = default;
    ResAnalyseSegment(ResAnalyseSegment const &) = default;
    virtual ~ResAnalyseSegment();

    // The word the segment stands for, with its token range; null when none.
    virtual InterfaceRovavo_MotResultat *DonneLeMot(int &debut, int &fin) = 0;
    virtual void DonneMots(std::list<InterfaceRovavo_MotResultat *> &mots) = 0;
    virtual void DonneMotsAnalyses(std::vector<MotAnalyse *> &mots) = 0;
    // The weight of the analysis.
    virtual unsigned DonnePoids() = 0;
    // The analysis covers only part of the segment.
    virtual bool EstAnalysePartielle() = 0;
};
