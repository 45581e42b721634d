#pragma once

// How an article is to look once its XML is turned into HTML: the caller (the main
// program, LibQuorvel) fills an OptionsXSL from its preferences and hands it to the
// article generators, which write it into the options block of the document that
// the style sheet reads.
//
// A value type: copies duplicate both lists; a move takes them over and leaves the
// source's lists empty (its nine words unchanged).

#include <cstdint>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/foundation/Paire.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

// One 32-bit word of flags, 0 by default. Contient is true when any bit of the mask
// is set; the enumerators of the four sets below are single bits.
class LIBPARLANCE_EXPORT DrapeauxOptionsXSL {
public:
    constexpr DrapeauxOptionsXSL() = default;
    constexpr DrapeauxOptionsXSL(unsigned int infos) : mesInfos(infos) {}

    void Ajoute(unsigned int masque) { mesInfos |= masque; }
    void Enleve(unsigned int masque) { mesInfos &= ~masque; }
    bool Contient(unsigned int masque) const { return (mesInfos & masque) != 0; }
    void Vide() { mesInfos = 0; }
    uint32_t MesInfos() const { return mesInfos; }

    friend bool operator==(DrapeauxOptionsXSL const &, DrapeauxOptionsXSL const &) = default;

private:
    uint32_t mesInfos = 0;
};

// Platform adjustments of the page.
class LIBPARLANCE_EXPORT OptionsXSLAjustements : public DrapeauxOptionsXSL {
public:
    enum eTypeInfoAjustement : unsigned int {
        kAjustementsWindows = 1u << 0,
        kAjustementsLinux = 1u << 1,
        kAjustementsMac = 1u << 2,
        kAjustementsIPhone = 1u << 3,
        kAjustementsIPad = 1u << 4,
        kAjustementsQWeb = 1u << 5,          // web edition
        kAjustementsContextesQmo = 1u << 6,  // contexts of the mobile edition
        kAjustementsExtensionIOS = 1u << 7,
    };
    using DrapeauxOptionsXSL::DrapeauxOptionsXSL;
};

// Scripts the page loads.
class LIBPARLANCE_EXPORT OptionsXSLJavaScript : public DrapeauxOptionsXSL {
public:
    enum eTypeInfoJavaScript : unsigned int {
        kJavaScriptSelectionQt = 1u << 0,
        kJavaScriptSelectionQmo = 1u << 1,
        kJavaScriptFindAndReplaceDOMText = 1u << 2,
    };
    using DrapeauxOptionsXSL::DrapeauxOptionsXSL;
};

// Further behaviours of the page.
class LIBPARLANCE_EXPORT OptionsXSLSupplementaires : public DrapeauxOptionsXSL {
public:
    enum eTypeInfoSupplementaire : unsigned int {
        kOuvreBulleMarque = 1u << 0,
        kProduitTablePhonetique = 1u << 1,
        kOuvreBulleInfoFrequence = 1u << 2,
        kOuvreColonnePrecisionsAugmentee = 1u << 3,
        kSelectionResultat = 1u << 4,
        kLienSurFormeCanonique = 1u << 5,
        kOptTrianglesMinces = 1u << 6,
        kCheminDepuisDossierRessources = 1u << 7,
    };
    using DrapeauxOptionsXSL::DrapeauxOptionsXSL;
};

// Gradients at the top and the bottom of the page.
class LIBPARLANCE_EXPORT OptionsXSLDegrades : public DrapeauxOptionsXSL {
public:
    enum eTypeInfoDegrades : unsigned int {
        kDegradeHaut = 1u << 0,
        kDegradeBas = 1u << 1,
    };
    using DrapeauxOptionsXSL::DrapeauxOptionsXSL;
};

class LIBPARLANCE_EXPORT OptionsXSL {
public:
    enum eStylePolice : int32_t { kPoliceReguliere = 0, kPoliceAvenir = 1 };
    enum eFormatAffichage : int32_t {
        kFormatCompact = 0,
        kFormatEtroit = 1,
        kFormatMoyen = 2,
        kFormatLarge = 3,
        kFormatPhylactere = 4,
    };
    enum eModeAffichage : int32_t { kModeClair = 0, kModeSombre = 1 };
    enum eEtatEntetePrincipal : int32_t { kSansEntete = 0, kEnteteFixe = 1, kEnteteDefile = 2 };
    enum eOptionPresentation : int32_t {
        kPresentationNative = 0,
        kPresentationDefautPrincipal = 1,
        kPresentationDefautSecondaire = 2,
        kPresentationDefautPhylactere = 3,
    };

    using ListeClassesCSS = nbk::ListeC<UniChaine>;
    // (property name, value)
    using ListeReglesCSS = nbk::ListeC<nbk::Paire<UniChaine, UniChaine>>;

    // Regular font, large format, light mode, fixed header, default main presentation.
    OptionsXSL() = default;
    OptionsXSL(eStylePolice police, eFormatAffichage format, eModeAffichage mode, eEtatEntetePrincipal entete,
               eOptionPresentation presentation, OptionsXSLAjustements ajustements, OptionsXSLJavaScript javaScript);
    OptionsXSL(eStylePolice police, eFormatAffichage format, eModeAffichage mode, eEtatEntetePrincipal entete,
               eOptionPresentation presentation, OptionsXSLAjustements ajustements, OptionsXSLJavaScript javaScript,
               OptionsXSLSupplementaires supplementaires);
    OptionsXSL(eStylePolice police, eFormatAffichage format, eModeAffichage mode, eEtatEntetePrincipal entete,
               eOptionPresentation presentation, OptionsXSLAjustements ajustements, OptionsXSLJavaScript javaScript,
               OptionsXSLSupplementaires supplementaires, ListeClassesCSS const &classes);
    OptionsXSL(eStylePolice police, eFormatAffichage format, eModeAffichage mode, eEtatEntetePrincipal entete,
               eOptionPresentation presentation, OptionsXSLAjustements ajustements, OptionsXSLJavaScript javaScript,
               OptionsXSLSupplementaires supplementaires, OptionsXSLDegrades degrades);
    OptionsXSL(eStylePolice police, eFormatAffichage format, eModeAffichage mode, eEtatEntetePrincipal entete,
               eOptionPresentation presentation, OptionsXSLAjustements ajustements, OptionsXSLJavaScript javaScript,
               OptionsXSLSupplementaires supplementaires, OptionsXSLDegrades degrades, ListeClassesCSS const &classes);
    OptionsXSL(eStylePolice police, eFormatAffichage format, eModeAffichage mode, eEtatEntetePrincipal entete,
               eOptionPresentation presentation, OptionsXSLAjustements ajustements, OptionsXSLJavaScript javaScript,
               OptionsXSLSupplementaires supplementaires, OptionsXSLDegrades degrades, ListeClassesCSS const &classes,
               ListeReglesCSS regles);

    OptionsXSL(OptionsXSL const &) = default;
    OptionsXSL(OptionsXSL &&) noexcept = default;
    OptionsXSL &operator=(OptionsXSL const &) = default;
    OptionsXSL &operator=(OptionsXSL &&) noexcept = default;
    ~OptionsXSL() = default;

    eStylePolice DonneStylePolice() const { return stylePolice; }
    eFormatAffichage DonneFormatAffichage() const { return formatAffichage; }
    eModeAffichage DonneModeAffichage() const { return modeAffichage; }
    eEtatEntetePrincipal DonneEtatEntetePrincipal() const { return etatEntetePrincipal; }
    eOptionPresentation DonneOptionPresentation() const { return optionPresentation; }

    // Never null.
    OptionsXSLAjustements *PreteOptionsXSLAjustements() { return &ajustements; }
    OptionsXSLAjustements const *PreteOptionsXSLAjustements() const { return &ajustements; }
    OptionsXSLJavaScript *PreteOptionsXSLJavaScript() { return &javaScript; }
    OptionsXSLJavaScript const *PreteOptionsXSLJavaScript() const { return &javaScript; }
    OptionsXSLSupplementaires *PreteOptionsXSLSupplementaires() { return &supplementaires; }
    OptionsXSLSupplementaires const *PreteOptionsXSLSupplementaires() const { return &supplementaires; }
    OptionsXSLDegrades const *PreteOptionsXSLDegrades() const { return &degrades; }
    ListeClassesCSS const &PreteListeClassesCSS() const { return classesCSS; }
    ListeReglesCSS const &PreteListeReglesCSS() const { return reglesCSS; }

    // The option value the style sheet reads for each enumeration ("police_reguliere",
    // "formatLarge", ...); a value outside its enumeration gives the empty text.
    UniChaine DonneChainePourStylePolice() const;
    UniChaine DonneChainePourFormatAffichage() const;
    UniChaine DonneChainePourModeAffichage() const;
    UniChaine DonneChainePourEtatEntete() const;
    UniChaine DonneChainePourOptionPresentation() const;
    // Every class name in order, each followed by one space.
    UniChaine DonneChainePourListeClassesCSS() const;
    // Empty without rules; else the "liste_regles_css" element with one "regle_css"
    // per rule. Names and values go in as they stand: they come from the program's
    // own preferences, not from the user's text.
    UniChaine DonneChainePourListeReglesCSS() const;

private:
    eStylePolice stylePolice = kPoliceReguliere;
    eFormatAffichage formatAffichage = kFormatLarge;
    eModeAffichage modeAffichage = kModeClair;
    eEtatEntetePrincipal etatEntetePrincipal = kEnteteFixe;
    eOptionPresentation optionPresentation = kPresentationDefautPrincipal;
    OptionsXSLAjustements ajustements;
    OptionsXSLJavaScript javaScript;
    OptionsXSLSupplementaires supplementaires;
    OptionsXSLDegrades degrades;
    ListeClassesCSS classesCSS;
    ListeReglesCSS reglesCSS;
};
