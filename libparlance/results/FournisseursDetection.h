#pragma once

// What the key of a grouped detection reads of a detection of a segment result:
// its language, its word, its written and proposed texts. Built as locals by the
// code that fills the analysis records and handed to CleDM; they own nothing but
// their complementary text and must not outlive the result they read.

#include <vector>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/types/CleDM.h"

class ErrInfo;
class ResAnalyseImpl;

// A detection made of errors at one token of one tree.
class LIBPARLANCE_EXPORT FournisseurDInfoDetectionAvecErreurs : public CleDM::FournisseurDInfoDetection {
public:
    FournisseurDInfoDetectionAvecErreurs(ResAnalyseImpl *analyse, int masque, int arbre, int jeton,
                                         std::vector<ErrInfo *> erreurs);

    eLangue DonneLangue() const override;
    // The unit's word when the unit has exactly one; else null.
    InfoMot const *DonneInfoMot() const override;
    // The unit's original text.
    UniChaine DonneGraphieOrig() const override;
    // The proposed spelling of the unit; the null string until the result can
    // build one from the errors (and always without a tree).
    UniChaine DonneGraphieCorr() const override;

private:
    ResAnalyseImpl *analyse;
    int masque;
    int arbre;
    int jeton;
    std::vector<ErrInfo *> erreurs;
};

// A detection over the tokens debut to fin (inclusive) of one tree.
class LIBPARLANCE_EXPORT FournisseurDInfoDetectionAvecIntervalle : public CleDM::FournisseurDInfoDetection {
public:
    FournisseurDInfoDetectionAvecIntervalle(ResAnalyseImpl *analyse, int arbre, int debut, int fin,
                                            nbk::ChaineN texte);

    eLangue DonneLangue() const override;
    // The word of the unit at debut when it covers the whole span and is not an
    // empty word; else null.
    InfoMot const *DonneInfoMot() const override;
    // The sentence's original text from debut to fin.
    UniChaine DonneGraphieOrig() const override;
    // Always the null string.
    UniChaine DonneGraphieCorr() const override;
    // A copy of the complementary text.
    UniChaine DonneTitre() const override;

private:
    ResAnalyseImpl *analyse;
    int arbre;
    int debut;
    int fin;
    nbk::ChaineN texte;
};
