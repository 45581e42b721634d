#pragma once

// The implementation of the definitions article generator: the names of its page
// anchors, the pieces of XML that depend only on the values given (the
// first-attestation line, the rewriting of a remark, the unbreakable end of a
// title, the label of a map, the audio file of the headword, the phonetic bubble),
// and the records the article is gathered into before any XML is written (levels,
// sections, forms of the headword, global variants, index entries) with the
// counters of the generator. Copies copy every member by value, except that lists
// of levels and of locutions copy their pointers (the levels are not duplicated)
// and shared pointers share their object; moves take the containers over. The
// generator itself completes this class and stays abstract until its article
// operations are written.

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/foundation/TableTriee.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/articles/XMLGenerateurOuvrageImpl.h"
#include "libparlance/definitions/XMLGenerateurDefinitions.h"

class InterfaceRovavo;
class InterfaceRovavo_MotResultat;
class StructureTraduction;

class LIBPARLANCE_EXPORT XMLGenerateurDefinitionsImpl : public XMLGenerateurDefinitions,
                                                        public XMLGenerateurOuvrageImpl {
public:
    using Marques = std::list<XMLGenerateurOuvrageImpl::Marque>;
    struct Niveau;
    struct Section;
    // A locution of the article: a level.
    using Locution = Niveau;

    // A text with its usage marks; flag bit 1 shows the text in parentheses.
    struct LIBPARLANCE_EXPORT ChMarque {
        Marques marques;
        UniChaine texte;
        uint8_t drapeaux = 0;

        bool EntreParentheses() const { return drapeaux & 1; }
    };

    // One level of the tree of senses (a super-sense, a sense, a sub-sense, a
    // locution). Its parent, section and children are not owned; its translations
    // are.
    struct LIBPARLANCE_EXPORT Niveau {
        // Flag-set bits: never written; censored; hidden by display flags.
        static constexpr uint8_t kJamaisEcrit = 0x10;
        static constexpr uint8_t kCensure = 0x01;
        static constexpr uint8_t kCache08 = 0x08;
        static constexpr uint8_t kCache02 = 0x02;

        explicit Niveau(Niveau *parent);
        // A copy of the source under a new parent. The translations, owned by the
        // source and of a kind only the language modules know, are not duplicated: the
        // copy starts without them.
        Niveau(Niveau const &source, Niveau *parent);
        Niveau(Niveau const &source) : Niveau(source, nullptr) {}
        virtual ~Niveau();

        // The examples and translations of the level and of all its descendants.
        uint64_t NbExemples() const;
        uint64_t NbTraductions() const;
        // Sets the section on the level and all its descendants.
        void MetsSection(Section *nouvelle);

        int32_t entier1 = 0;
        int32_t entier2 = 0;
        int32_t noSens = 0;
        int32_t entier3 = 0;
        uint8_t drapeaux = 0;
        bool superSens = false;
        bool drapeau1 = false;
        bool drapeau2 = true;
        bool sousNiveau = false;
        bool annotation = false;
        std::list<ChMarque> formulations;
        Niveau *parent = nullptr;
        UniChaine titre;
        std::list<ChMarque> textes;
        Section *section = nullptr;
        std::list<ChMarque> exemples;
        std::vector<std::unique_ptr<StructureTraduction>> traductions;
        std::list<Niveau *> enfants;
        uint64_t scalaire = 0;
        std::list<XMLGenerateurDefinitions::CoordonneesCarte> coordonnees;
        Marques marques;
        UniChaine definition;
        UniChaine fragmentXML;
        bool traductionNonApplicable = false;
        bool aVariantesSynonymiques = false;
    };

    struct LIBPARLANCE_EXPORT Section {
        std::list<Locution *> &PreteMesElements() { return elements; }
        std::list<Locution *> const &DonneMesElements() const { return elements; }

        std::list<Locution *> elements;
        UniChaine chaines[5];
        uint64_t scalaire1 = 0;
        uint64_t scalaire2 = 0;
    };

    struct MorphologieGlobal;

    // One form of the headword.
    struct LIBPARLANCE_EXPORT Morphologie {
        Morphologie() = default;
        Morphologie(UniChaine forme, MorphologieGlobal *globale, int32_t entier, uint8_t petit1, uint8_t petit2);
        Morphologie(Morphologie const &) = default;
        Morphologie &operator=(Morphologie const &) = default;
        virtual ~Morphologie();
        virtual bool AfficheMorphoDansApercu() { return true; }
        virtual bool AffichePhonetiqueDansApercu(uint32_t) { return true; }

        int32_t index = 0;
        UniChaine forme;
        UniChaine chaine2;
        int32_t entierA = -1;
        int32_t entierB = 0;
        int32_t entierC = 0;
        Marques marques;
        int32_t entierD = -1;
        nbk::ListeC<UniChaine> chaines;
        uint8_t petit1 = 0;
        uint8_t petit2 = 0;
        // The prefixal string of the form's dictionary information; a non-empty one
        // forces its display.
        UniChaine chainePrefixale;
        bool courante = false;
        MorphologieGlobal *globale = nullptr;
    };

    // All forms of the headword.
    struct LIBPARLANCE_EXPORT MorphologieGlobal {
        // Appends the form, gives it its index in the list, and forces the display of
        // the prefixal string when the form has one.
        void AjouteMorpho(std::shared_ptr<Morphologie> morpho);
        bool AMorphologies() const { return !morphos.EstVide(); }
        // The first form flagged current, else the first form, else none.
        std::shared_ptr<Morphologie> MorphoCourante() const;
        bool EstForceAffichageChPrefixal() const { return forceAffichageChPrefixal; }
        void MetsForceAffichageChPrefixal(bool valeur) { forceAffichageChPrefixal = valeur; }
        void VideListeTemporaire() { temporaire.Vide(); }

        nbk::ListeT<std::shared_ptr<Morphologie>> morphos;
        bool forceAffichageChPrefixal = false;
        nbk::ListeT<std::shared_ptr<Morphologie>> temporaire;
    };

    // One global variant.
    struct LIBPARLANCE_EXPORT VarianteGlobale {
        struct Variante {
            nbk::ListeT<UniChaine> formes;
            Marques marques;
            nbk::ListeC<UniChaine> chaines;
            int32_t pourcentage = 0;
            bool drapeau1 = false;
            bool drapeau2 = false;
        };

        bool AVariantes() const { return !variantes.EstVide(); }
        int32_t DonnePourcentageTotal() const;
        // "variante_graphique" for kind 0, "flexion" 1, "variante_synonymique" 2,
        // empty otherwise.
        UniChaine Information() const;

        nbk::ListeT<Variante> variantes;
        UniChaine chaine;
        std::list<std::pair<UniChaine, UniChaine>> paires;
        std::list<ChMarque> textes;
        int32_t entier = 0;
        int32_t type = 0;
        UniChaine chaine2;
        uint64_t scalaire = 0;
    };

    // One sense or locution as the indexes receive it.
    struct LIBPARLANCE_EXPORT EntreePourIndex {
        struct Formulation {
            uint64_t scalaire = 0;
            std::list<UniChaine> textesMarques;
            std::list<uint16_t> nosMarques;
            UniChaine texte;
            UniChaine texteNettoye;
        };
        uint8_t cache08 = 0;
        uint8_t drapeaux = 0;
        uint8_t annotation = 0;
        std::list<Formulation> formulations;
        std::list<UniChaine> chaines;
        std::list<UniChaine> autres;
        // The parts of the definition as the indexes and the random picks read
        // them: a kind (kElementDefinition is the text of a definition) and two
        // texts; the random picks show the second text of the first definition.
        struct Element {
            int32_t type = 0;
            UniChaine premier;
            UniChaine second;
        };
        static constexpr int32_t kElementDefinition = 2;
        std::list<Element> elements;
    };
    using DefinitionPourIndex = EntreePourIndex;
    // A locution or a proverb of the article: its written forms and definitions.
    struct LIBPARLANCE_EXPORT LocutionPourIndex {
        std::list<UniChaine> formes;
        std::list<DefinitionPourIndex> definitions;
    };

    // The counters of the article, in order.
    enum Compteur : int {
        kNbDefinitions = 0,
        kNbDefinitionsADecompter = 1,
        kNbLocutions = 7,
        kNbLocutionsFautives = 8,
        kNbIllustrationsDansDefs = 9,
        kNbLiensIllustrationsDansDefs = 10,
        kNbIllustrationsDansLocs = 11,
        kNbLiensIllustrationsDansLocs = 12,
        kNbCartes = 13,
        kNbVedettesDansDef = 14,
        kNbVedettesDansLoc = 15,
        kNbMots = 16,
        kNbNotes = 17,
        kNbCompteurs = 18,
    };

    XMLGenerateurDefinitionsImpl() = default;
    // A generator of the context's article (the context outlives it).
    explicit XMLGenerateurDefinitionsImpl(ContextePerso const &contexte) : XMLGenerateurOuvrageImpl(contexte) {}
    XMLGenerateurDefinitionsImpl(XMLGenerateurDefinitionsImpl const &) = default;
    XMLGenerateurDefinitionsImpl &operator=(XMLGenerateurDefinitionsImpl const &) = default;
    // Frees the nodes of the lists of levels, not the levels.
    ~XMLGenerateurDefinitionsImpl() override;

    // The definitions, less those to discount when asked, never below 0.
    int32_t DonneNbDef(bool sansADecompter) const;
    int32_t DonneNbLoc() const { return compteurs[kNbLocutions]; }
    int32_t DonneNbLocsFautives() const { return compteurs[kNbLocutionsFautives]; }
    int32_t DonneNbDeCartes() const { return compteurs[kNbCartes]; }
    int32_t DonneNbMots() const { return compteurs[kNbMots]; }
    int32_t DonneNbDeIllustrationsDansDefs() const { return compteurs[kNbIllustrationsDansDefs]; }
    int32_t DonneNbDeLiensVersIllustrationsDansDefs() const { return compteurs[kNbLiensIllustrationsDansDefs]; }
    int32_t DonneNbDeIllustrationsDansLocs() const { return compteurs[kNbIllustrationsDansLocs]; }
    int32_t DonneNbDeLiensVersIllustrationsDansLocs() const { return compteurs[kNbLiensIllustrationsDansLocs]; }
    int32_t DonneNbVedettesDansDef() const { return compteurs[kNbVedettesDansDef]; }
    int32_t DonneNbVedettesDansLoc() const { return compteurs[kNbVedettesDansLoc]; }
    int32_t DonneNbNotes() const { return compteurs[kNbNotes]; }
    // The count of the section under that key; 0 when the article has none.
    int32_t DonneNbDansSection(uint64_t cle) const;
    // The headword's long category (lent), short category and written form.
    UniChaine const &DonneCategorie() const { return PreteMotHomographe().CategLongue(); }
    UniChaine DonneCategorieAbreg() const { return PreteMotHomographe().CategCourte(); }
    UniChaine DonneFormeCanonique() const { return PreteMotHomographe().Graphie(); }
    // "def"; none for a page without work identifier.
    UniChaine IdentifiantOuvrage() const override;

    // ---- What the article generation answers ----
    // These belong to the generation of the article; the language modules'
    // generators supply them. The lexical interface primes and reads a
    // generator through them.
    // Appends the definitions of the article, in article order.
    virtual void DonneListeDefinitions(std::list<DefinitionPourIndex> &definitions) = 0;
    // Appends the locutions and proverbs of the article, in article order.
    virtual void DonneListeLocutionsEtProverbes(std::list<LocutionPourIndex> &locutions) = 0;
    // Words whose occurrences the article masks as it masks the headword; the
    // list and its results stay the caller's.
    virtual void MetsVedettesACacher(InterfaceRovavo *interface,
                                     std::list<InterfaceRovavo_MotResultat *> const &mots) = 0;
    // Whether the article has enough relevant definitions for the discovery
    // features.
    virtual bool AAssezDefsPertinentesPourDecouvertes(bool drapeau) = 0;
    // The string and the locution to highlight in the article.
    virtual void MetsChaineASurligner(UniChaine chaine) = 0;
    virtual void MetsLocutionASurligner(UniChaine locution) = 0;
    // The HTML of the locutions; generating it fills the counters.
    virtual UniChaine DonneHTMLLoc(int drapeaux) = 0;
    // True refuses the word for a random pick.
    virtual bool EstExcluDuHasard() = 0;
    int32_t DonneNbDifficultes() const { return nbDifficultes; }
    bool ABesoinDEtreComplete() const { return besoinDEtreComplete; }
    UniChaine const &DonneFormeWikipedia() const { return formeWikipedia; }
    // A copy, which stays valid once the generator is gone; the list is lent.
    XMLGenerateurDefinitions::CoordonneesCarte DonnePremiereCoordonnee() const { return premiereCoordonnee; }
    std::list<XMLGenerateurDefinitions::CoordonneesCarte> const &DonneLstCoordonnees() const { return coordonnees; }
    void MetsPossedeModuleVisuel(bool valeur) { possedeModuleVisuel = valeur; }
    bool PossedeModuleVisuel() const { return possedeModuleVisuel; }

    nbk::TableTriee<uint64_t, Section> sections;
    int32_t reglageAffichage = 0;
    int32_t typeOuvrage = 0;
    bool besoinDEtreComplete = false;
    UniChaine formeWikipedia;
    int32_t drapeauxAffichage = 0;
    MorphologieGlobal morphologie;
    std::list<Locution *> locutions;
    Marques marquesGlobales;
    std::list<Niveau *> sens;
    XMLGenerateurDefinitions::CoordonneesCarte premiereCoordonnee;
    std::list<XMLGenerateurDefinitions::CoordonneesCarte> coordonnees;
    VarianteGlobale variante1;
    VarianteGlobale variante2;
    std::vector<VarianteGlobale> variantes;
    nbk::ListeC<nbk::ChaineN> chaines;
    int32_t compteurs[kNbCompteurs] = {};
    int32_t nbDifficultes = 0;
    bool possedeModuleVisuel = false;

    // "LocutionsFautives" and "PremierSurlignement": the anchors of the
    // faulty-locutions section and of the first highlighted occurrence.
    static UniChaine const kNomAncreLocutionsFautives;
    static UniChaine const kNomAncrePremierSurlignement;

    // The century of first attestation placed on a time line from min(siecle, 9) to
    // 21: "<premiere_attestation .../>" and a line feed, with the bounds and the
    // century in decimal and Roman numerals; the interface text of the century is
    // Roman for a French interface, decimal otherwise; the position is the integer
    // part of (siecle - debut) / (21 - debut) x 100 in single precision. Empty when
    // siecle is not positive.
    static UniChaine GenereXMLPremiereAttestation(int siecle, bool interfaceFrancaise);

    // The text of a remark (which holds its "<etiquette>" label) made ready for the
    // style sheet: with formeLongue the label's colon ending and "Plus…" are marked,
    // then the content after the label is wrapped in "<contenu_remarque>" (only when
    // the text has a "</etiquette>"), then a full stop before the conjugation link
    // moves into it.
    static UniChaine ReecritTexteRemarque(UniChaine texte, bool formeLongue);

    // Puts the end of a title after its last space (the whole title when it has no
    // space) into "<nowrap>" … "</nowrap>" so that it is not broken; a title that
    // already holds "<" or ">", or is empty, comes back unchanged.
    static UniChaine InsereNowrap(UniChaine const &titre);

    // When the definition holds "</i>" and starts with a determiner followed by
    // italics ("Le <i>", "L’<i>", "Les <i>", "La <i>", in that order), writes the text
    // between the determiner and the first "</i>" into *etiquette and returns true.
    static bool DonneEtiquetteDeterminantItalique(UniChaine const &definition, UniChaine *etiquette);

    // The audio file of the headword in one region, "dossier/N.mp3", from the first
    // phonetic file name N of the form there. For the pronominal form, when N has a
    // "_" followed by at least one character, the attribute text "se " makes
    // "se0__" follow that "_" and "se" replace N's first two characters, and "s’"
    // makes "s" follow it and "s" plus N's first character replace them. Empty when
    // N is empty or the word is censored.
    static UniChaine DonneFichierAudioFormeCanonique(UniChaine const &dossier, UniChaine nomFichier,
                                                     UniChaine const &attributs, bool pronominal, bool censure);

    // One pronunciation of a phonetic bubble: the region's folder and the phonetic
    // file name of its recording, and its transcription with its phonemes already
    // highlighted ("<hl>…</hl>"), in the house notation or in the IPA alphabet.
    struct PrononciationBulle {
        UniChaine dossier;
        UniChaine fichier;
        UniChaine transcription;
        bool notationMaison = false;
    };
    // The phonetic bubble: "<liste_phonetique>", one "<phonetique>" element per
    // distinct audio file "dossier/fichier.mp3" (a pronunciation whose file was
    // already written is skipped; the link flag is always 0), "</liste_phonetique>".
    static UniChaine GenereXMLBullePhonetique(std::vector<PrononciationBulle> const &prononciations);

    // The opening of a block of variants: with frequencies, else without them
    // ("sans_freq"), or without them but with marks ("sans_freq_avec_marque").
    static UniChaine const &DonneDebutFrequencesVariantes(bool avecFrequences, bool avecMarques);
};
