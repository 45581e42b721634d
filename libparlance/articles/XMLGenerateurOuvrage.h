#pragma once

// The base of the work generators (definitions, synonyms, history, multi-word
// expressions, conjugation, citations, lexical field, guide pages, notes) as the
// rest of the system sees it: the display-mode and content-variant names, the
// platform names, and what a link that comes back from a page says about a bubble
// ("phylactère") to open over a word or about a rectangle of the page.
//
// The generators' operations come with the generators; the interfaces below hold
// no data.

#include <cstdint>
#include <vector>

#include "libcorekit/settings/ParametresLien.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/articles/XMLGenerateurGenerique.h"

class QUrl;
enum class eLangue : int32_t;

class LIBPARLANCE_EXPORT XMLGenerateurOuvrage : public XMLGenerateurGenerique {
public:
    // Bits of the admissible positions of a bubble around the clicked element.
    static constexpr int32_t kPhylactereAGauche = 1;
    static constexpr int32_t kPhylactereADroite = 2;
    static constexpr int32_t kPhylactereAuDessus = 4;
    static constexpr int32_t kPhylactereEnDessous = 8;

    // What a bubble shows, from the link parameter "typePhylactere".
    enum ePhylactereTypeContenu : int32_t {
        ptcAucun = 0, // a name of no bubble
        ptcLocutionAugmentee = 1,
        ptcLegendePhonetique = 2,
        ptcVariantePhonetique = 3,
        ptcVarianteFlexionnelle = 4,
        ptcMarque = 5,
        ptcInfoEtymon = 6,
        ptcInfoLiaison = 7,
        ptcInfoFrequence = 8,
        ptcTraductionExemple = 9,
        ptcTraductionMultiMots = 10,
        ptcConjugTablePhonetique = 11,
        ptcDefinitionSens = 12,
        ptcDefsOuLocsSurlignees = 13,
        ptcDefinitionsMultiples = 14,
        ptcDefinitionsLocutionsSecondaires = 15,
        ptcColonnePrecisionsAugmentee = 16,
        ptcFiltresRA = 17,
        ptcFiltresMultimot = 18,
        ptcPrononciations = 19,
        ptcExplicationSansTraduction = 20,
        ptcPhonetiqueNonTrouvee = 21,
    };
    // The bubble type of a "typePhylactere" value, compared exactly; ptcAucun for
    // any other text.
    static ePhylactereTypeContenu DonneTypePhylacterePourChaine(UniChaine const &nom);

    // A rectangle of the page: "coordonnayX", "coordonnayY", "largeur", "hauteur",
    // read only when all four are present (else four zeros).
    class LIBPARLANCE_EXPORT InfoCoordonnees {
    public:
        InfoCoordonnees() = default;
        explicit InfoCoordonnees(ParametresLien const &parametres);

        int32_t X() const { return x; }
        int32_t Y() const { return y; }
        int32_t Width() const { return largeur; }
        int32_t Height() const { return hauteur; }

    private:
        int32_t x = 0;
        int32_t y = 0;
        int32_t largeur = 0;
        int32_t hauteur = 0;
    };

    // A bubble to open over a word. From link parameters: the rectangle, "position"
    // (a mask of the kPhylactere bits), "typePhylactere" and the element identifier
    // (kNomParamElementId) are read only when all seven are present; "indexLoc",
    // "typeSection" and "positionLoc" only when all three are. What is not read
    // stays 0 or empty. Copies are deep; a move copies the strings and takes the
    // three lists over, leaving the source's empty.
    class LIBPARLANCE_EXPORT InfoLienPhylactere {
    public:
        InfoLienPhylactere() = default;
        explicit InfoLienPhylactere(ParametresLien const &parametres);
        InfoLienPhylactere(InfoLienPhylactere const &) = default;
        InfoLienPhylactere(InfoLienPhylactere &&autre) noexcept;
        InfoLienPhylactere &operator=(InfoLienPhylactere const &) = default;
        InfoLienPhylactere &operator=(InfoLienPhylactere &&autre) noexcept;
        ~InfoLienPhylactere() = default;

        int32_t X() const { return x; }
        int32_t Y() const { return y; }
        int32_t Width() const { return largeur; }
        int32_t Height() const { return hauteur; }
        int32_t MasquePositionsAdmissibles() const { return positions; }
        ePhylactereTypeContenu TypeContenu() const { return typeContenu; }
        UniChaine const &Identificateur() const { return identificateur; }
        // Filled by the generators, not from the parameters.
        UniChaine const &FragmentEncodayMotEncoday() const { return fragment; }
        std::vector<int32_t> const &NoMotsSurlignes() const { return noMots; }
        std::vector<int32_t> const &NoDefsSurlignes() const { return noDefs; }
        std::vector<int32_t> const &NoSensSurlignes() const { return noSens; }
        int32_t IndexLocution() const { return indexLocution; }
        int32_t PosLocution() const { return posLocution; }
        int32_t TypeSection() const { return typeSection; }
        // More than one piece when the fragments are cut at ",".
        bool APlusieursFragmentsEncodays() const;
        // The bubbles that select their node: 10, 12 and 14.
        bool DoitSelectionnerNoeud() const;
        // The width class of the bubble.
        enum ePhylactereLargeur : int32_t { plEtroit = 0, plMoyen = 1, plLarge = 2, plDefaut = 3 };
        ePhylactereLargeur DonneLargeur() const;
        // Set by the generators that know the word and its highlights.
        void MetsFragmentEncodayMotEncoday(UniChaine const &valeur) { fragment = valeur; }
        std::vector<int32_t> &NoDefsSurlignes() { return noDefs; }
        std::vector<int32_t> &NoSensSurlignes() { return noSens; }

    private:
        int32_t x = 0;
        int32_t y = 0;
        int32_t largeur = 0;
        int32_t hauteur = 0;
        int32_t positions = 0;
        ePhylactereTypeContenu typeContenu = ptcAucun;
        UniChaine fragment;
        UniChaine identificateur;
        std::vector<int32_t> noMots;
        std::vector<int32_t> noDefs;
        std::vector<int32_t> noSens;
        int32_t indexLocution = 0;
        int32_t posLocution = 0;
        int32_t typeSection = 0;
    };

    static InfoCoordonnees DonneInfoCoordonnees(ParametresLien const &parametres);

    // ---- Display files and resources ----
    // The dictionaries' display folder (XSL, CSS, tooltip files), absolute.
    static UniChemin DonneDossierDeBase();
    static UniChemin DonneCheminCompletAffichageDictionnaires();
    // "infobulle" of the display folder, and its sheet.
    static UniChemin DonneDossierDeBaseInfobulle();
    static UniChemin DonneCheminCompletFichierXSLInfobulle();
    // "_variables_infobulle.css" then "infobulle.css", whole; a missing file
    // adds nothing.
    static nbk::ChaineN DonneContenuFichiersCSSInfobulle();
    // "file://" and the resource of the language's resource folder. The relative
    // path is normalised first; an absolute path, a ".." component, a control
    // character or a language without a module or a resource folder gives the
    // empty text, so a link can never name a file outside that folder.
    static UniChemin DonneCheminRessource(UniChaine const &cheminRelatif, eLangue langue);
    // The same inside a given folder: "file://" and the folder with the
    // normalised components; empty for an empty folder or a path refused as
    // above.
    static UniChemin ResoudsCheminRessource(UniChemin const &dossier, UniChaine const &cheminRelatif);
    // "langue" with "cheminRelatif" when both are present (a code of no language:
    // empty); else "urlExterne" when it is an http or https address; else empty.
    static UniChemin DonneCheminRessourceAvecParametresDeLien(ParametresLien const &parametres);
    // A link of the scheme "qorvdico" whose action is "ressource" and whose
    // parameters give a resource; its path goes to chemin when given.
    static bool EstLienRessourceQorvDico(QUrl const &url, UniChemin *chemin);
    // The language of "langue"; none (0) when absent or unknown.
    static eLangue DonneLangueGenerationContenu(ParametresLien const &parametres);
    // The encoded word fragment a bubble's link carries: "fragments" of
    // "parametresContenu" for the multiple definitions (14), "leFragment" of
    // "parametresGenerateur" otherwise; percent-decoded, empty when absent.
    static UniChaine TrouveFragmentEncoday(ParametresLien const &parametres, ePhylactereTypeContenu type);
    static InfoLienPhylactere DonneInfoLienPhylactere(ParametresLien const &parametres);

    // A display mode by its name.
    class LIBPARLANCE_EXPORT ModeAffichage : public UniChaine {
    public:
        using UniChaine::UniChaine;
    };
    static ModeAffichage const kModeAffichageCompact; // "compact"
    static ModeAffichage const &ModeAffichageCompact();

    // A variant of a work's content, by its name; variants compare as texts.
    class LIBPARLANCE_EXPORT VarianteContenu : public UniChaine {
    public:
        using UniChaine::UniChaine;
        // The discovery variants: guess the word (both) and the slide show.
        bool EstVarianteDecouverte() const;
        // The two guess-the-word variants.
        bool EstVarianteDevinerMot() const;
    };
    static VarianteContenu const &VarianteDevinerMot();           // "devinermot"
    static VarianteContenu const &VarianteDevinerMotPatrimoine(); // "devinermotpatrimoine"
    static VarianteContenu const &VarianteDiaporama();            // "diaporama"
    static VarianteContenu const &VariantePhylactere();           // "phylactere"
    static VarianteContenu const &VariantePhylactereGuide();      // "phylactereguide"

    // The platform a page is made for; the HTML conversions compare the requested
    // platform name with these names.
    enum typPlateforme : int32_t {
        plMac = 0,
        plIPad = 1,
        plIPhone = 2,
        plWindows = 4,
        plLinux = 5,
    };
    static UniChaine const kPlateformeiPad;   // "ipad"
    static UniChaine const kPlateformeiPhone; // "iphone"
    static UniChaine const kPlateformeWin;    // "windows"
    static UniChaine const kPlateformeLinux;  // "linux"
    static UniChaine const kPlateformeMac;    // "mac": any other value
    static UniChaine const &DonneNomPlateforme(typPlateforme plateforme);

    XMLGenerateurOuvrage() = default;
    XMLGenerateurOuvrage(XMLGenerateurOuvrage const &) = default;
    XMLGenerateurOuvrage &operator=(XMLGenerateurOuvrage const &) = default;
    ~XMLGenerateurOuvrage() override;
};

// The guide-page generator's interface; its operations come with the guide pages.
class LIBPARLANCE_EXPORT XMLGenerateurGuide : public virtual XMLGenerateurOuvrage {
public:
    XMLGenerateurGuide() = default;
    XMLGenerateurGuide(XMLGenerateurGuide const &) = default;
    XMLGenerateurGuide &operator=(XMLGenerateurGuide const &) { return *this; }
    ~XMLGenerateurGuide() override;

    // The article's number in its guide, and its file name.
    virtual int32_t NoArticle() const = 0;
    virtual UniChaine NomFichier() const = 0;
    // The complete document of the article, kept by the generator.
    virtual UniChaine const &DonneXML() = 0;
};

// The history article generator's interface; its operations come with the history
// article.
class LIBPARLANCE_EXPORT XMLGenerateurHistorique : public virtual XMLGenerateurOuvrage {
public:
    XMLGenerateurHistorique() = default;
    XMLGenerateurHistorique(XMLGenerateurHistorique const &) = default;
    ~XMLGenerateurHistorique() override;
};
