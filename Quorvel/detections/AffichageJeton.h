#pragma once

// The record of one token of a sentence display that carries something to
// show: its up to three underlines (language, typography, sentence break), the
// word detections it contributes to the detections list, and the error entries
// the analysis found on it (one list per analysis for language, one each for
// typography and style). The display creates the records and fills their lists;
// the entries belong to the analysis result.

#include <cstdint>
#include <map>
#include <vector>

#include "libcorekit/foundation/ListeC.h"
#include "libparlance/types/CleDM.h"

class Affichage;
class Detection;
class ErrInfo;
class Filtre;
class Souligne;
struct sStats;

class AffichageJeton {
public:
    // Kinds of underline, as DonneSouligne takes them.
    enum eGenreSouligne : int { kSouligneLangue = 1, kSouligneTypographie = 2, kSouligneRupture = 3 };
    // Correction modes of error lists.
    static constexpr int kModeLangue = 1;
    static constexpr int kModeTypo = 2;
    static constexpr int kModeStyle = 4;
    // Bits of indicateurs.
    static constexpr uint16_t kEstVariante = 0x1;

    using ListeErreurs = nbk::ListeC<ErrInfo *>;
    // The message keys of the token's errors, one per displayed filter.
    using ClesDM = std::map<Filtre const *, CleDM>;

    AffichageJeton(Affichage *a, int jeton, int analyses = 1);
    AffichageJeton(AffichageJeton const &) = delete;
    AffichageJeton &operator=(AffichageJeton const &) = delete;
    virtual ~AffichageJeton();

    Affichage *DonneAffichage() const { return affichage; }
    int DonneNoJeton() const { return noJeton; }
    // The underline of that kind (eGenreSouligne), or null.
    virtual Souligne *DonneSouligne(int genre) const;
    // Window-text bounds of the token's item.
    virtual void DonneBornes(int &debut, int &fin) const;
    // The engine's error records of the token for the detection.
    virtual std::vector<ErrInfo const *> DonneErreurs(Detection const &detection) const;

    // ---- Underlines ----
    // Keeps the underline as the break underline, or as the underline of mode 1
    // or 2; the one it replaces is deleted, and an underline of any other mode
    // is deleted at once.
    void MetsSouligne(int mode, bool estRupture, Souligne *souligne);
    // The record stops referring to an underline that is going away.
    void OublieSouligne(Souligne const *souligne);
    // The underline for a view: 1 language, 2 typography, any other the one of
    // the two with the higher state (language on a tie), or whichever exists.
    Souligne *DonneSoulignePourVue(int vue) const;
    int DonneEtatPourVue(int vue) const;
    bool ASouligne(int vue) const;
    bool ASouligneVisible(int vue) const;
    bool EstDouteuxOuPlus(int vue) const;
    bool EstErreurOuPlus(int vue) const;
    bool ACorrectionOuPlus(int vue) const;
    bool SouligneNavigable(int vue, bool tous) const;
    bool RuptureVisible(int vue) const;
    bool RuptureNavigable(int vue, bool tous) const;
    // The kind of the underline, or 3 when the controller's view is 3 and both
    // the language and the typography underlines exist.
    int DonneModesSouligne(Souligne const &souligne) const;

    // Flag setters over the three underlines.
    void MetsHorsModeCorrection(bool hors);
    void MasqueSoulignes();
    void MasqueSoulignesAutresVues(int vue);
    void MarqueRetenu(bool active);
    void MetsEtatRupture(unsigned int etat);
    // Flags the three underlines for repainting (hidden bit).
    void MarqueSoulignesARedessiner();

    // ---- Analyses ----
    int DonneNbAnalyses() const { return nbAnalyses; }
    // The per-analysis lists follow the count, so that an analysis the token
    // gains later has its list.
    void MetsNbAnalyses(int n);
    int DonneNoAnalyseCourante() const { return noAnalyseCourante; }
    // Another analysis chosen changes the rows' texts: both forget them.
    void MetsNoAnalyseCourante(int n);
    int DonneNoAnalyseCorrigee() const { return noAnalyseCorrigee; }
    void MetsNoAnalyseCorrigee(int n);
    bool EstVariante() const { return (indicateurs & kEstVariante) != 0; }
    void MetsVariante(bool oui)
    {
        indicateurs = static_cast<uint16_t>(oui ? (indicateurs | kEstVariante) : (indicateurs & ~kEstVariante));
    }

    // ---- Error entries ----
    // The language list of an analysis (-1: the current one); an empty list for
    // a number outside the analyses.
    ListeErreurs const &DonneErreursLing(int analyse) const;
    ListeErreurs const &DonneErreursTypo() const { return erreursTypo; }
    ListeErreurs const &DonneErreursStyle() const { return erreursStyle; }
    // A number outside the analyses changes nothing.
    void MetsErreursLing(int analyse, ListeErreurs const &liste);
    void MetsErreursTypo(ListeErreurs const &liste);
    void MetsErreursStyle(ListeErreurs const &liste);
    // Appends the entries of the modes asked: language (of the analysis, -1 the
    // current one), typography, style, in that order.
    void DonneListesErreurs(int modes, std::vector<ErrInfo *> &sortie, int analyse) const;
    // The entries that concern a detection or, without one, an underline (of an
    // analysis, -1 the current one); nothing for a shown sentence break.
    void DonneErreursPour(std::vector<ErrInfo *> &sortie, Detection const *detection, Souligne const *souligne,
                          int analyse) const;
    // One of those entries lets its word be added to a personal dictionary.
    bool PermetAjoutDicoPerso(Detection const *detection, Souligne const *souligne, int analyse) const;
    // An entry of the current language list is set aside; it is the list's only one.
    bool AErreurEcartee() const;
    bool AErreurEcarteeSeule() const;

    // The prism filter an entry of that mode belongs to; null for other modes.
    Filtre const *DonneFiltreErreur(int mode, ErrInfo const *erreur) const;
    // The record's analyses for the language mode, else 1.
    int DonneNbAnalysesPourMode(int mode) const { return (mode & kModeLangue) != 0 ? nbAnalyses : 1; }

    // ---- Word detections ----
    // One word detection per filter of the keys (made when missing); those of
    // other filters leave the detections list. With active, each kept one takes
    // its key (which files it in the list) and its ignored or silenced state.
    void ReconstruisDetections(ClesDM &cles, bool active);
    // The detections of a group the user ignored are ignored too, and the
    // treatments follow; whether any was.
    bool IgnoreSelonGroupes();

    // ---- Treatment and statistics ----
    // The treatment bits of the underline from the states of the detections it
    // shows; nothing for a missing underline or a state 0.
    void CalculeTraitement(Souligne *souligne);
    void CalculeTraitements();
    // Adds the token's counts to the statistics record.
    void IncrementeStatsJeton(sStats &stats) const;

    // The word detections of the token; owned.
    std::vector<Detection *> const &DonneDetections() const { return detections; }

private:
    Affichage *affichage;
    Souligne *souligneLangue = nullptr;
    Souligne *souligneTypo = nullptr;
    Souligne *souligneRupture = nullptr;
    std::vector<Detection *> detections;
    std::vector<ListeErreurs> erreursLing;
    ListeErreurs erreursTypo;
    ListeErreurs erreursStyle;
    int noJeton;
    int nbAnalyses;
    int noAnalyseCourante = 0;
    int noAnalyseCorrigee = -1;
    uint16_t indicateurs = 0;
};
