#pragma once

// The display of one sentence of the corrected text. Declared ahead so that the
// corrector controller can own its displays and the rows of the detections list
// can read theirs; the sentence display itself (its analysis, token records,
// detections and counts) completes this class. Until then every query answers
// the neutral value of a display without analysis.

#include <map>
#include <utility>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChaineFormatee.h"
#include "libparlance/readers/CleDM.h"

class AffichageJeton;
class CtrlCorrecteur;
class Detection;
class DetectionMultiple;
class DetectPrisme;
class Filtre;
class Souligne;

// The groups of identical detections: per (displayed filter, key), its group
// (null until the first member creates it). Filters are ordered by their prism
// identifier, never by address, so that the order is the same in every run.
struct CleGroupeDetections {
    Filtre const *filtre = nullptr;
    CleDM cle;
    bool operator<(CleGroupeDetections const &autre) const;
};
using GroupesDetections = std::map<CleGroupeDetections, DetectionMultiple *>;

class Affichage {
public:
    Affichage() = default;
    Affichage(Affichage const &) = delete;
    Affichage &operator=(Affichage const &) = delete;
    virtual ~Affichage();

    // The controller that owns the display; null while it has none.
    virtual CtrlCorrecteur *DonneCtrlCorrecteur() const;
    // The document of the sentence in a folder correction (Phrase::IndexZone of
    // the sentence); 0 for a single document.
    virtual int DonneNoDocument() const;
    // The window-text position where the sentence starts.
    virtual int DonneDebutDansTexte() const;
    // Window-text bounds of the tokens premier to dernier (both inclusive);
    // (0, 0) without analysis.
    virtual void DonneBornesJetons(int premier, int dernier, int &debut, int &fin) const;
    // Window-text bounds of an underline of the sentence.
    virtual void DonneBornesSouligne(Souligne const &souligne, int &debut, int &fin) const;
    // The language of the segment at the token; of the whole sentence.
    virtual eLangue DonneLangueSegment(int jeton) const;
    virtual eLangue DonneLanguePhrase() const;
    // The displayed text of the tokens premier to dernier; the formatted text of
    // an engine detection.
    virtual UniChaine DonneTexteJetons(int premier, int dernier) const;
    virtual UniChaineFormatee DonneChainePourDetectPrisme(DetectPrisme const &detection) const;
    // The engine's list of ignored detections of the document.
    virtual bool EstDansDetectionsIgnorees(Detection const &detection) const;
    virtual void AjouteDetectionIgnoree(Detection const &detection);
    virtual void RetireDetectionIgnoree(Detection const &detection);
    // The group map a detection of the display joins; null without controller.
    virtual GroupesDetections *DonneGroupesDetections(Detection const &detection) const;
    // Document positions: of a token, of the sentence start; the original length
    // of the tokens premier to dernier.
    virtual int DonneDebutJetDsTexteur(int jeton) const;
    virtual int DonneDebutPhDsTexteur() const;
    virtual int DonneLgOrig(int premier, int dernier) const;
    // The record of a token; null outside the sentence or without analysis.
    virtual AffichageJeton *DonneJeton(int jeton) const;
    // A token becomes (or stops being) a marked spelling variant with the
    // treatment of its set; the treatment of the token's underline changes.
    virtual void MarqueVariante(int jeton, bool variante, int traitement);
    virtual void MetsEtatTraitementSouligne(int jeton, int traitement);
    // The current view lists spelling-variant sets.
    virtual bool MontreJeuxDeVariantes() const;

    // The key that orders displays with equal positions: a creation number that
    // never changes, so that orders do not depend on addresses.
    unsigned long long DonneNumeroCreation() const { return numeroCreation; }

private:
    unsigned long long numeroCreation = ProchainNumeroCreation();
    static unsigned long long ProchainNumeroCreation();
};
