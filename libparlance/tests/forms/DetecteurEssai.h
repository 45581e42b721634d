/*
 * Gives tests a detector whose inherited scanners can be called one at a time. A scanner that
 * reports a form through the virtual AjouteForme reaches the recording override here, so a test
 * reads the outcome in appels and steers the scanner's next step with reponse. The text and its
 * boundaries are fixed at construction, and must describe the same string for scanner positions to
 * make sense.
 */
#pragma once

// A detector for the tests: the scanners and checks in reach, and an AjouteForme
// that records each call and returns what the test chose.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "libcorekit/strings/TagStatique.h"
#include "libparlance/forms/DetecteurDeFormes.h"
#include "libparlance/text/ElisionMots.h"

class DetecteurEssai : public DetecteurFormesSpeciales {
public:
    struct Appel {
        _typForme forme;
        bool drapeau;
        bool depuisScanneur;
        // The value on entry to the call, copied, so later movement of the caller's index does not
        // alter the record.
        std::size_t indexFrontiere;
        // Borrowed address, meant for comparing which table was passed; it is valid only while
        // that table lives.
        TableScanneur const *table;
    };

    // The text with its boundaries as the lexical analysis builds them.
    explicit DetecteurEssai(std::u16string const &t = u"", bool accepteFormesEnTete = false, bool option = false)
        : DetecteurEssai(nbk::ChaineN(t), Bornes(nbk::ChaineN(t)), accepteFormesEnTete, option)
    {
    }
    // Takes ready-made boundaries, for tests that need a list other than the one Bornes computes.
    DetecteurEssai(nbk::ChaineN t, ListeFrontieres f, bool accepteFormesEnTete = false, bool option = false)
        : DetecteurFormesSpeciales(std::move(t), std::move(f), accepteFormesEnTete, option)
    {
    }

    using DetecteurFormesSpeciales::AvanceIndexFrontiereJeton;
    using DetecteurFormesSpeciales::EstGrandNombre;
    using DetecteurFormesSpeciales::FormeEstPresente;
    using DetecteurFormesSpeciales::FractionOuIntervalleEstValide;
    using DetecteurFormesSpeciales::PeutEtreIdentificateur;
    using DetecteurFormesSpeciales::ScanCheminWindows;
    using DetecteurFormesSpeciales::ScanCodePostal;
    using DetecteurFormesSpeciales::ScanCourriel;
    using DetecteurFormesSpeciales::ScanURL;
    using DetecteurFormesSpeciales::ScanDate;
    using DetecteurFormesSpeciales::ScanHeure;
    using DetecteurFormesSpeciales::ScanHeureHHMM;
    using DetecteurFormesSpeciales::ScanHeureHHMMSS;
    using DetecteurFormesSpeciales::ScanTelNumerosEurope;
    using DetecteurFormesSpeciales::ScanNoTelAmerique;
    using DetecteurFormesSpeciales::ScanNoTelFormatNordAmericain;
    using DetecteurFormesSpeciales::ScanNoTelChiffreLettreRestrictif;
    using DetecteurFormesSpeciales::VerifierExistenceEntreNEtMLettres;
    using DetecteurFormesSpeciales::VerifierValiditayIdentificateur;
    using DetecteurFormesSpeciales::ScanDimensionImp;
    using DetecteurFormesSpeciales::ScanEmoticones;
    using DetecteurFormesSpeciales::ScanEnumerateurTermineAvecBlancs;
    using DetecteurFormesSpeciales::ScanHashtag;
    using DetecteurFormesSpeciales::ScanInitiales;
    using DetecteurFormesSpeciales::ScanInitialesPossiblesPourNP;
    using DetecteurFormesSpeciales::ScanInterpellation;
    using DetecteurFormesSpeciales::ScanMontantArgent;
    using DetecteurFormesSpeciales::ScanPositionGeo;
    using DetecteurFormesSpeciales::ScanSuiteDeSoulignes;
    using DetecteurFormesSpeciales::ScanSymbole;

    bool AccepteFormesEnTete() const { return accepteFormesEnTete; }
    bool OptionDetecteur() const { return optionDetecteur; }
    // Puts a form straight into the found list without passing through AjouteForme, so appels does
    // not grow.
    void AjouteTrouvee(_typForme const &f) { formesTrouvees.Ajoute(f); }
    // Points into the detector's own text, with no range check: debut must not exceed its length,
    // and the pointer must not outlive the detector or a change of its text.
    char16_t const *A(std::size_t debut) const { return texte.PreteUniCString() + debut; }

    // Replaces the base behaviour entirely: nothing is added to formesTrouvees and indexFrontiere
    // is left where it was, whatever the answer.
    bool AjouteForme(_typForme forme, TableScanneur &table, std::size_t &indexFrontiere, bool drapeau,
                     bool depuisScanneur) override
    {
        appels.push_back({forme, drapeau, depuisScanneur, indexFrontiere, &table});
        return reponse;
    }

    // Static because the delegating constructor calls it before the object exists.
    static ListeFrontieres Bornes(nbk::ChaineN const &t)
    {
        ListeFrontieres f;
        chaineling::JetonisePourFormesSpeciales(t, f);
        return f;
    }

    std::vector<Appel> appels;
    // One answer for all calls until the test changes it; set it to false before scanning to play
    // a refused form.
    bool reponse = true;
};
