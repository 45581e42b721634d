#pragma once

// The record of one token of a sentence display. Declared ahead so that word
// detections can read their token; the token records of the sentence display
// complete this class (their analyses, error lists and underlines). Until then
// a record knows its display and its token, and has no underline.

#include <vector>

class Affichage;
class Detection;
class ErrInfo;
class Souligne;

class AffichageJeton {
public:
    // Kinds of underline.
    enum eGenreSouligne : int { kSouligneLangue = 1, kSouligneTypographie = 2, kSouligneRupture = 3 };

    AffichageJeton(Affichage *a, int jeton) : affichage(a), noJeton(jeton) {}
    AffichageJeton(AffichageJeton const &) = delete;
    AffichageJeton &operator=(AffichageJeton const &) = delete;
    virtual ~AffichageJeton();

    Affichage *DonneAffichage() const { return affichage; }
    int DonneNoJeton() const { return noJeton; }
    // The underline of that kind, or null.
    virtual Souligne *DonneSouligne(int genre) const;
    // Window-text bounds of the token.
    virtual void DonneBornes(int &debut, int &fin) const;
    // The engine's error records of the token for the detection.
    virtual std::vector<ErrInfo const *> DonneErreurs(Detection const &detection) const;

private:
    Affichage *affichage;
    int noJeton;
};
