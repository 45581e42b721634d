#pragma once

// The corrector controller of one corrector window. Only what the documents
// list of a folder correction reads of it is declared so far: the analysis
// state of each document, its detections count and its language flags. The
// operations are virtual so that a window (and its tests) can answer them
// before the whole controller exists.

#include <vector>

#include <QString>

class CtrlCorrecteur {
public:
    // The prism through which the controller counts detections.
    struct FiltrePrisme {
        int prisme = 0;
    };

    enum eEtatAnalyse : int { kEnAttenteAnalyse = 0, kEnAnalyse = 1, kAnalyse = 2 };
    enum eEtatDocument : unsigned int { kFrancais = 2, kAnglais = 4, kLangueInconnue = 8 };

    CtrlCorrecteur() = default;
    CtrlCorrecteur(CtrlCorrecteur const &) = delete;
    CtrlCorrecteur &operator=(CtrlCorrecteur const &) = delete;
    virtual ~CtrlCorrecteur();

    // kAnalyse too when the controller holds no sentence of the document.
    virtual int DonneEtatAnalyseDocument(int document) const;
    // -1 when the prism has no count.
    virtual int DonneNbDetectionsDocument(FiltrePrisme const &filtre, int document) const;
    // The state flags of the document (eEtatDocument among others); 0 when unknown.
    virtual unsigned int DonneEtatDocument(int document) const;
    // "BL" for French and English, else "EN", "FR" or "?"; none without a language flag.
    virtual std::vector<QString> DonneEtiquettesEtatDocument(unsigned int etat) const;

    // The prism the documents list counts with.
    FiltrePrisme filtre;
};
