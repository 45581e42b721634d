#pragma once

// What the engine asks of a detection to fill and finish its message key,
// answered by a sentence display: over one token for one correction mode, or
// over an interval of tokens with the text of its engine detection. Built on
// the stack for one call.

#include <cstdint>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/types/CleDM.h"

class Affichage;
class ResAnalyse;

class FournisseurDInfoAffichage : public CleDM::FournisseurDInfoDetection {
public:
    FournisseurDInfoAffichage(ResAnalyse const *res, int mode, int noJeton, Affichage const *a)
        : resAnalyse(res), modeCorrection(mode), jeton(noJeton), affichage(a)
    {
    }
    eLangue DonneLangue() const override;
    InfoMot const *DonneInfoMot() const override;
    UniChaine DonneGraphieOrig() const override;
    UniChaine DonneGraphieCorr() const override;

private:
    ResAnalyse const *resAnalyse;
    int32_t modeCorrection;
    int32_t jeton;
    Affichage const *affichage;
};

class FournisseurDInfoIntervalle : public CleDM::FournisseurDInfoDetection {
public:
    FournisseurDInfoIntervalle(ResAnalyse const *res, int premier, int dernier, nbk::ChaineN contexte)
        : resAnalyse(res), debut(premier), fin(dernier), texte(std::move(contexte))
    {
    }
    eLangue DonneLangue() const override;
    InfoMot const *DonneInfoMot() const override;
    UniChaine DonneGraphieOrig() const override;
    UniChaine DonneGraphieCorr() const override;
    UniChaine DonneTitre() const override;

private:
    ResAnalyse const *resAnalyse;
    int32_t debut;
    int32_t fin;
    nbk::ChaineN texte;
};
