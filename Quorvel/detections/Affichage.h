#pragma once

// The display of one sentence of the corrected text. Declared ahead so that the
// corrector controller can own its displays and the rows of the detections list
// can read theirs; the sentence display itself (its analysis, token records,
// detections and counts) completes this class. Until then every query answers
// the neutral value of a display without analysis.

class CtrlCorrecteur;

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

    // The key that orders displays with equal positions: a creation number that
    // never changes, so that orders do not depend on addresses.
    unsigned long long DonneNumeroCreation() const { return numeroCreation; }

private:
    unsigned long long numeroCreation = ProchainNumeroCreation();
    static unsigned long long ProchainNumeroCreation();
};
