#pragma once

// The display of one sentence of the corrected text. Declared ahead so that the
// corrector controller can own its displays; the sentence display itself (its
// analysis, token records, detections and counts) completes this class.

class Affichage {
public:
    Affichage() = default;
    Affichage(Affichage const &) = delete;
    Affichage &operator=(Affichage const &) = delete;
    virtual ~Affichage();
};
