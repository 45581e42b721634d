#pragma once

// The implementation of the definitions article generator: the tree of the
// article (levels, locutions, sections, faulty locutions, places) that a
// converter fills, its consolidation and counts, the names of its page anchors,
// the pieces of XML that depend only on the values given (the first-attestation
// line, the rewriting of a remark, the unbreakable end of a title, the audio
// file of the headword, the phonetic bubble), and the records of the forms of
// the headword, global variants and index entries. Each level and locution has
// exactly one owner (the generator, a section, a locution or a parent level),
// so a filled generator is not copied; a single level is, with its sub-levels.

#include <cstdint>
#include <list>
#include <map>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "libcorekit/foundation/EnsembleTriay.h"
#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/foundation/Paire.h"
#include "libcorekit/foundation/TableHache.h"
#include "libcorekit/foundation/TableTriee.h"
#include "libcorekit/settings/ParametresLien.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/articles/XMLGenerateurOuvrageImpl.h"
#include "libparlance/catalogue/PreferencesArticles.h"
#include "libparlance/engine/InfoPhoneme.h"
#include "libparlance/personal/Phonetique.h"
#include "libparlance/definitions/XMLGenerateurDefinitions.h"

class InterfaceRovavo;
class InterfaceRovavo_MotResultat;
class MotResultatImpl;
class StructureTraduction;
class XMLGenerateurEtymologieImpl;
class OptionsXSL;

namespace dicophono {
class UtilitairePhonetique;
} // namespace dicophono

// The kind of an inflected form of a headword (the feminine plural, the past
// participle...), made by the language module and shared by the forms of that
// kind: its number (0: none), the identifier, the three labels, the text
// written before the forms (an article, a pronoun) and its display flag.
class LIBPARLANCE_EXPORT DescripteurMorpho {
public:
    virtual ~DescripteurMorpho();
    // Whether the letters of that word's forms of this kind are coloured.
    virtual bool AccepteColoriage(MotResultatImpl const *) const { return true; }
    // The display rank; lower first.
    virtual int32_t DonneRang() const { return 0; }

    uint16_t noType = 0;
    UniChaine identifiant;
    UniChaine etiquette;
    UniChaine etiquetteSimple;
    UniChaine etiquetteLongue;
    UniChaine chainePrefixale;
    uint8_t forceAffichage = 0;
};

class LIBPARLANCE_EXPORT XMLGenerateurDefinitionsImpl : public XMLGenerateurDefinitions,
                                                        public XMLGenerateurOuvrageImpl {
public:
    using Marques = std::list<XMLGenerateurOuvrageImpl::Marque>;
    struct Niveau;
    struct Section;
    struct Locution;

    // The visibility bits of a level, of the definitions and locutions blocks
    // and of a group of faulty locutions.
    using InfoCensureNiveauDef = uint8_t;
    // Hidden when the censorship option is on.
    static constexpr InfoCensureNiveauDef kCensure = 0x01;
    // World-heritage content: hidden unless the option kOptionPatrimoine is set.
    static constexpr InfoCensureNiveauDef kPatrimoine = 0x02;
    // Reserved to the secondary documents: hidden while a full document is written.
    static constexpr InfoCensureNiveauDef kReserve = 0x08;
    // Always hidden.
    static constexpr InfoCensureNiveauDef kCache = 0x10;

    // Bits of optionsDefinition.
    static constexpr uint32_t kOptionPatrimoine = 0x10;
    static constexpr uint32_t kOptionDocumentComplet = 0x40;
    static constexpr uint32_t kOptionSansTraductionsMots = 0x200;
    static constexpr uint32_t kOptionCompteIllustrations = 0x800;

    // A text with its usage marks: a formulation or an example. Flag bit 0: the
    // text stands between parentheses; bit 1: the second kind of formulation.
    struct LIBPARLANCE_EXPORT ChMarque {
        Marques marques;
        UniChaine texte;
        uint8_t drapeaux = 0;

        bool EntreParentheses() const { return drapeaux & 1; }
    };

    // A metalanguage statement: its text, the guide language, the guide article
    // and the text to highlight there.
    struct LIBPARLANCE_EXPORT ProprieteDef {
        UniChaine texte;
        UniChaine langueGuide;
        UniChaine idArticleGuide;
        UniChaine texteASurligner;
    };

    // A series of illustrations: kind 1 is written "illustration", 0 "lien".
    enum eTypeSerieIllustration : int32_t { tsiLien = 0, tsiIllustration = 1 };
    struct LIBPARLANCE_EXPORT Illustration {
        UniChaine titre;
        UniChaine legende;
        // The picture as Base64 text of its MIME type, written as a data: URI.
        UniChaine imageBase64;
        UniChaine typeMime{u"image/png"};
        uint32_t noCle = 0;
        // Writing a document sets these: a picture already written under the
        // same key is not written again and takes the number written.
        mutable uint32_t noIllustration = 0;
        mutable bool aEcrire = true;
    };
    struct LIBPARLANCE_EXPORT SerieIllustration {
        eTypeSerieIllustration type = tsiIllustration;
        std::list<Illustration> illustrations;
    };

    // A synonymic variant of a sense: its text and marks, its word number, the
    // position of its own article among a locution's generators, flag bit 0
    // (the variant links to its own article), its encoded fragment and the
    // primary keys of its word and inflection (texte2, texte3).
    struct LIBPARLANCE_EXPORT VarianteSynonymique {
        UniChaine texte;
        Marques marques;
        int32_t numero = 0;
        int32_t position = 0;
        uint8_t drapeaux = 0;
        UniChaine fragment;
        UniChaine texte2;
        UniChaine texte3;
    };

    // A group of synonymic variants of a locution and the marks common to it.
    struct LIBPARLANCE_EXPORT GroupeVariantesSynonymiques {
        // One wording: its text, number and position (the position of its own
        // article among the locution's generators), whether it links to its
        // own article, and the encoded fragment and keys of that link.
        struct Entree {
            UniChaine texte;
            int32_t numero = 0;
            int32_t position = 0;
            bool avecLien = false;
            UniChaine fragment, idMot, idMotFlexion;
        };
        std::list<Entree> variantes;
        Marques marques;
    };

    // One level of the tree: a super-sense, a sense, a sub-sense, a text line, a
    // note, or the title level of a locution. A level owns its sub-levels and its
    // translations; its parent and section are references.
    struct LIBPARLANCE_EXPORT Niveau {
        enum eTypeProvenanceNiveau : uint32_t {
            tpnAucune = 0,
            tpnDefinition = 1,
            tpnLocution = 2,
            tpnSection = 4,
        };

        // An empty level under parent (may be null).
        explicit Niveau(Niveau *parent);
        // A deep copy under a new parent: the sub-levels are copied the same way;
        // the identifiers, translations, statements, synonymic variants and
        // ready-made XML are not.
        Niveau(Niveau const &source, Niveau *parent);
        Niveau &operator=(Niveau const &) = delete;
        virtual ~Niveau();

        // A new last sub-level of this level (its parent is this level).
        Niveau &AjouteSousNiveau();
        // Censored by its marks, its examples' or formulations' marks, a
        // very-familiar mark value in its title, or its parent.
        void MettreAfficherSelonFiltre();
        static bool EstCensure(std::list<ChMarque> const &textes);
        static bool EstCensure(Marques const &marques);
        // The bits common to the sub-levels; 0 without sub-levels.
        InfoCensureNiveauDef DonneCensureCommunSousNiveaux() const;
        // The levels that are not super-senses from this one up, at most 10.
        int DonneProfondeur() const;
        // This sense (a note by the sense it annotates) is one of the kind-3
        // positions, or one of the levels below is; a super-sense only through
        // its sub-levels.
        bool ContientSensASurligner(std::set<XMLGenerateurDefinitions::_typPositionSurlignement> const &positions) const;
        bool EstSuperSens() const { return estSuperSens; }

        eTypeProvenanceNiveau provenance = tpnAucune;
        uint8_t indicateurIndex = 0;
        uint32_t idSens = 0;
        int32_t idSensAnnote = 0;
        InfoCensureNiveauDef infoCensure = 0;
        bool estSuperSens = false;
        bool estAutresExpressions = false;
        bool indicateurConvertisseur = true;
        bool estLigneTextuelle = false;
        bool estAnnotation = false;
        std::list<ChMarque> formulations;
        Niveau *parent = nullptr;
        UniChaine titre;
        std::list<ChMarque> chainesAnnexes;
        Section *section = nullptr;
        std::list<ChMarque> exemples;
        std::vector<std::unique_ptr<StructureTraduction>> traductions;
        std::list<std::unique_ptr<Niveau>> sousNiveaux;
        std::list<SerieIllustration> seriesIllustrations;
        bool aExplorerEncyclopedie = false;
        std::list<XMLGenerateurDefinitions::CoordonneesCarte> coordonnees;
        Marques marques;
        std::list<ProprieteDef> proprietes;
        std::list<VarianteSynonymique> variantesSynonymiques;
        UniChaine texte;
        UniChaine complementXML;
        bool traductionNonApplicable = false;
        bool aVariantesSynonymiques = false;
        // The translation record marks its translations.
        bool traductionsMarquees = false;
    };

    // A locution of the headword: its own word, the generators of its own
    // article, its title level (titre: the locution; marques: its marks;
    // sub-levels: its senses) and its groups of synonymic variants.
    struct LIBPARLANCE_EXPORT Locution {
        Locution();
        ~Locution();
        Locution(Locution const &) = delete;
        Locution &operator=(Locution const &) = delete;

        // A heading groups the locutions that follow it.
        bool EstEntete() const { return niveau && niveau->estSuperSens; }

        uint32_t noCategorie = 0;
        uint32_t noMot = 0;
        std::list<std::unique_ptr<XMLGenerateurDefinitionsImpl>> generateurs;
        std::unique_ptr<Niveau> niveau;
        std::list<GroupeVariantesSynonymiques> groupesVarSyn;
    };

    // A section of locutions (idioms, phrasal verbs, proverbs, others); it owns
    // its locutions.
    struct LIBPARLANCE_EXPORT Section {
        Section() = default;
        Section(Section &&) = default;
        Section &operator=(Section &&) = default;

        // A new last locution of the section, its title level pointing back here.
        Locution &AjouteLocution();
        std::list<std::unique_ptr<Locution>> &PreteMesElements() { return elements; }
        std::list<std::unique_ptr<Locution>> const &DonneMesElements() const { return elements; }

        std::list<std::unique_ptr<Locution>> elements;
        UniChaine libelleSingulier;
        UniChaine libellePluriel;
        UniChaine libelleSingulierAvec;
        UniChaine libellePlurielAvec;
        UniChaine codeSection;
        uint64_t typeSection = 0;
        int32_t nbDansSection = 0;
    };

    // A note of the article and its long form.
    struct LIBPARLANCE_EXPORT Note {
        UniChaine texte;
        UniChaine formeLongue;
    };

    // One faulty locution: its wordings, a definition and a flag.
    struct LIBPARLANCE_EXPORT LocutionFautive {
        std::list<UniChaine> libelles;
        UniChaine definition;
        bool drapeau = false;
    };
    // A group of faulty locutions (the constructions to avoid) under their
    // type texts and marks.
    struct LIBPARLANCE_EXPORT LocutionFautivePourMarque {
        std::list<UniChaine> types;
        Marques marques;
        std::list<LocutionFautive> locutionsFautives;
        bool sontLocutions = false;
        InfoCensureNiveauDef infoCensure = 0;
    };

    struct MorphologieGlobal;

    // What the coloured phonemes of one transcription position keep.
    struct LIBPARLANCE_EXPORT ColoriagePhoneme {
        // The phoneme is coloured when only the marked phonemes are asked for:
        // it differs from another transcription of its own region.
        uint8_t estColorie = 0;
        // It differs from a transcription of another region.
        uint8_t differeEntreRegions = 0;
    };

    // One pronunciation of one inflected form in one region. The phonetic
    // converter of the definitions fills it before any XML is written.
    // Where a phoneme stands in the legend of a pronunciation.
    struct PositionPhoneme {
        // The order of the variants' legends after position.
        uint64_t cleOrdre = 0;
        // The phoneme's rank in its pronunciation: the order of the legends.
        uint64_t position = 0;
        // The phoneme belongs to the main pronunciation; it may be left out.
        uint8_t principal = 0;
        uint8_t optionnel = 0;
    };
    // One entry of a legend: the converter's description of the phoneme,
    // copied, and its place.
    using EntreeLegende = nbk::Paire<dicophono::InfoPhoneme, PositionPhoneme>;
    using LegendePhonemes = std::vector<EntreeLegende>;
    // A phoneme's note in the phonetics guide: article 0 is no note.
    struct NotePhoneme {
        UniChaine phoneme;
        UniChaine texte;
        int32_t article = 0;
    };

    // A word that sounds like a form of the headword: its text, the place
    // where they sound alike (empty: everywhere) and its number in the
    // language's index of words, which the legend asks for its phonetics.
    struct LIBPARLANCE_EXPORT HomophoneMorpho {
        UniChaine motHomophone;
        UniChaine regionHomophone;
        uint64_t idMotHomophone = 0;
        bool operator==(HomophoneMorpho const &autre) const
        {
            return idMotHomophone == autre.idMotHomophone && motHomophone == autre.motHomophone &&
                   regionHomophone == autre.regionHomophone;
        }
    };

    struct LIBPARLANCE_EXPORT PhonetisationFlexion {
        // The region's code, also the folder of its audio files.
        UniChaine codeRegion;
        // The transcription in the language module's phonetic code.
        UniChaine phonetique;
        // The transcriptions with their syllables; the first is the main one.
        nbk::ListeT<UniChaine> phonetiquesSyllabees;
        // Per transcription, the coloured phoneme positions.
        nbk::TableTriee<UniChaine, nbk::TableTriee<uint64_t, ColoriagePhoneme>> coloriages;
        // Kept by the phonetic converter for itself.
        UniChaine texteConvertisseur;
        // The written form the pronunciation belongs to; empty: every one.
        UniChaine formeEcrite;
        uint8_t drapeauConvertisseur1 = 0;
        uint8_t drapeauConvertisseur2 = 0;
        uint8_t drapeauConvertisseur3 = 0;
        nbk::ListeT<std::pair<UniChaine, int64_t>> valeursConvertisseur;
        // The audio file's name, without folder and extension.
        UniChaine nomFichierAudio;
    };

    // The phonetisations of one form's inflections, each of a region and,
    // optionally, of one written form, in the order they were added.
    struct LIBPARLANCE_EXPORT Phonetisation {
        // Copies of the entries of the region asked for (and, with
        // avecRegionCourante, of the user's region, which is the utility's
        // current region for the context) that hold for that written form,
        // case and apostrophes aside: the other regions' first, then the
        // current region's, each in list order. Empty without utility.
        std::list<PhonetisationFlexion> DonnePhonetisationsPourRegion(dicophono::RegionPhonetique region,
                                                                      bool avecRegionCourante,
                                                                      dicophono::UtilitairePhonetique const *utilitaire,
                                                                      UniChaine const &formeEcrite,
                                                                      ContextePerso const &contexte) const;

        std::list<PhonetisationFlexion> phonetisations;
    };

    // The pronunciations of one form by region, and the phoneme tables the
    // variants' legends read.
    struct LIBPARLANCE_EXPORT VarianteRegionalePhon {
        using TableRegions = nbk::TableHache<dicophono::RegionPhonetique, nbk::ListeT<PhonetisationFlexion>,
                                             dicophono::RegionPhonetique::hash>;
        // A phoneme's code to its place in the legend.
        using TablePhonemes = nbk::TableHache<char16_t, PositionPhoneme>;
        VarianteRegionalePhon();
        // The region's pronunciations; an empty list when it has none.
        nbk::ListeT<PhonetisationFlexion> const &DonnePhonetisations(dicophono::RegionPhonetique const &region) const;

        // The form, copied by the converter (the variants bubble's example).
        UniChaine texteExemple;
        TableRegions phonetisationsParRegion;
        // The phonemes of the regions' pronunciations, and of their
        // syllabified transcriptions.
        TablePhonemes phonemesVariantes;
        TablePhonemes phonemesSyllabes;
    };

    // One form of the headword (its morphology): the singular or the plural of
    // a noun, one of an adjective's four forms, a principal part of a verb. The
    // language module makes it, gives it its kind and adds it to the
    // generator's MorphologieGlobal; the phonetic converter fills its
    // pronunciations. Held through shared pointers; copies are memberwise and
    // share the kind.
    struct LIBPARLANCE_EXPORT Morphologie {
        Morphologie() = default;
        Morphologie(UniChaine const &forme, MorphologieGlobal const *globale, int ponderation, uint8_t indicateurA,
                    uint8_t indicateurB);
        Morphologie(Morphologie const &) = default;
        Morphologie &operator=(Morphologie const &) = default;
        virtual ~Morphologie();

        // False when this form, at index n of the list, would repeat the
        // pronunciations of the form before it or of an earlier form of its
        // kind's neighbouring group.
        virtual bool AffichePhonetique(nbk::ListeT<std::shared_ptr<Morphologie>> const &liste, uint32_t n) const;
        virtual bool AffichePhonetiqueDansApercu(uint32_t) const { return true; }
        virtual bool AfficheMorphoDansApercu() const { return true; }

        // The letters that differ from the reference form are coloured (unless
        // the word is a personal dictionary's, or the kind refuses it), and the
        // form is the current one when it is the looked-up inflected form (or
        // when forced, for a word looked up in an inflected form).
        void Init(UniChaine const &reference, MotResultatImpl const *mot, bool forceCourante);

        // The kind's number, 0 without kind.
        uint16_t NoType() const;
        // The same form (exactly) and the same kind object.
        bool operator==(Morphologie const &autre) const;
        // By the kinds' ranks, then their numbers; a form without kind number
        // comes after every form with one, so that the order is consistent.
        bool operator<(Morphologie const &autre) const;
        // Two lists of marks are equal with the same codes in the same order.
        static bool MarquesEgales(Marques const &a, Marques const &b);

        int32_t numero = 0;
        UniChaine forme;
        UniChaine texteComplementaire;
        // Positions in forme (markup counted) of the letters to colour.
        nbk::EnsembleTriay<uint32_t> positionsColoriage;
        int32_t frequenceForme = -1;
        int32_t ponderation = 0;
        uint8_t estRO = 0;
        Marques marquesMorpho;
        uint32_t nbMaxMarques = 0xFFFFFFFFu;
        std::list<UniChaine> textesMorpho;
        nbk::ListeT<PhonetisationFlexion> phonetisations;
        // The phoneme legends of each pronunciation of phonetisations, in
        // its order, in the house and the international alphabets.
        std::vector<LegendePhonemes> legendesMaison;
        std::vector<LegendePhonemes> legendesAPI;
        VarianteRegionalePhon variantesRegionales;
        bool aVariantesRegionales = false;
        bool aVariantesDansRegion = false;
        // The words that sound like the form; consecutive equal ones are
        // added once (AjouteHomophone).
        nbk::ListeT<HomophoneMorpho> homophones;
        void AjouteHomophone(HomophoneMorpho homophone);
        nbk::ListeT<std::shared_ptr<Morphologie>> variantesFlexionRegion;
        uint8_t indicateurA = 0;
        std::shared_ptr<DescripteurMorpho> descripteur;
        uint8_t indicateurB = 0;
        bool estCourante = false;
        MorphologieGlobal const *morphologieGlobale = nullptr;

    private:
        void InitPosColoriages(UniChaine const &reference);
    };

    using ListeMorphos = nbk::ListeT<std::shared_ptr<Morphologie>>;

    // Every form of the headword, in the order the language module adds them,
    // and the working copy the XML reads.
    struct LIBPARLANCE_EXPORT MorphologieGlobal {
        // Appends the form, gives it its index, and forces the display of the
        // text before the forms when its kind has one. A null form is ignored.
        void AjouteMorpho(std::shared_ptr<Morphologie> morpho);
        ListeMorphos &PreteListe() { return morphos; }
        ListeMorphos const &DonneListe() const { return morphos; }
        bool AMorphologies() const { return !morphos.EstVide(); }
        // The forms of that kind number, in order, and their count.
        ListeMorphos DonneMorphos(uint64_t noType) const;
        uint32_t DonneNbMorphos(uint64_t noType) const;
        bool AMorpho(uint64_t noType) const { return DonneNbMorphos(noType) != 0; }
        // At least two forms, all written alike.
        bool EstInvariable() const;
        // The forms of kind a and those of kind b are the same, in order.
        bool EstInvariable(uint64_t a, uint64_t b) const;
        // The first current form, else the first form, else none.
        std::shared_ptr<Morphologie> MorphoCourante() const;
        // The working copy, filled from the forms when it is empty; with
        // reduire, of consecutive forms of one kind only the heaviest is kept
        // (the earlier on a tie).
        ListeMorphos &PreteListeTemporaire(bool reduire);
        ListeMorphos const &PreteListeTemporaire() const { return listeTemporaire; }
        void VideListeTemporaire() { listeTemporaire = ListeMorphos(); }
        // Sorts the forms by their kinds (Morphologie::operator<); not stable.
        void TriListe();
        static bool ContientUneChainePrefixale(ListeMorphos const &liste);
        bool EstForceAffichageChPrefixal() const { return forceAffichageChPrefixal; }
        void MetsForceAffichageChPrefixal(bool valeur) { forceAffichageChPrefixal = valeur; }

        ListeMorphos morphos = ListeMorphos(16);
        bool forceAffichageChPrefixal = false;
        ListeMorphos listeTemporaire;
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

    // One text of a sense in the indexes: kind 1 a formulation, 2 the
    // definition text or a data line; the labels and codes of its marks; its
    // text and its full text.
    struct LIBPARLANCE_EXPORT FormulationPourIndex {
        static constexpr int32_t kFormulation = 1;
        static constexpr int32_t kDefinition = 2;
        int32_t type = 0;
        std::list<UniChaine> textesMarques;
        std::list<uint32_t> nosMarques;
        UniChaine texte;
        UniChaine texteComplet;
    };
    // A value for the advanced search from a proper noun's data line: a
    // number (numerique) or a text.
    struct LIBPARLANCE_EXPORT CriterePourIndex {
        int32_t code = 0;
        UniChaine texte;
        int64_t nombre = 0;
        bool numerique = false;
    };
    // One sense as the indexes, the random picks and the multi-word search
    // read it.
    struct LIBPARLANCE_EXPORT DefinitionPourIndex {
        InfoCensureNiveauDef infoCensure = 0;
        bool reserve = false;
        bool annotation = false;
        std::list<FormulationPourIndex> formulations;
        std::list<UniChaine> exemples;
        std::list<CriterePourIndex> criteres;
        // The text of its definition (the first text of kind 2); null when none.
        UniChaine const *TexteDefinition() const
        {
            for (FormulationPourIndex const &f : formulations)
                if (f.type == FormulationPourIndex::kDefinition)
                    return &f.texte;
            return nullptr;
        }
    };
    using EntreePourIndex = DefinitionPourIndex;
    // A locution or a proverb of the article: its written forms and definitions.
    struct LIBPARLANCE_EXPORT LocutionPourIndex {
        bool proverbe = false;
        bool drapeau2 = false;
        bool censure = false;
        uint32_t noMot = 0;
        std::list<UniChaine> formes;
        std::list<DefinitionPourIndex> definitions;
    };

    // The counters of the article, in order.
    enum Compteur : int {
        kNbDefinitions = 0,
        // Counted levels reserved to the secondary documents.
        kNbDefinitionsReservees = 1,
        kNbNiveauxLocutions = 2,
        // Left to the language modules; added by DonneNbDefLocEtProv.
        kNbComplementaire = 3,
        kNbGroupesLocsFautives = 4,
        kNbDefinitionsPertinentes = 5,
        kNbLocutionsPertinentes = 6,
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
    // Every level and locution has one owner: a filled generator is not copied.
    XMLGenerateurDefinitionsImpl(XMLGenerateurDefinitionsImpl const &) = delete;
    XMLGenerateurDefinitionsImpl &operator=(XMLGenerateurDefinitionsImpl const &) = delete;
    // Deletes the definitions and locutions (with their levels), then the
    // sections with theirs.
    ~XMLGenerateurDefinitionsImpl() override;

    // ---- Filling the tree ----
    // A new last top-level definition, and a new last locution of the headword.
    Niveau &AjouteDefinition();
    Locution &AjouteLocution();
    // The section of that kind, created empty with its kind when absent.
    Section &PreteSection(uint64_t type);

    // ---- Consolidation and counts, once each, in this order ----
    void ConsolideStruct();
    void CalculeCardinalites();
    // Whether the bits let the level, block or group be shown under the
    // current options.
    bool EstVisible(InfoCensureNiveauDef info) const;
    // The label of a place for titles, its parent label and its place name.
    void PrepareEtiquetteCartePourTitre(XMLGenerateurDefinitions::CoordonneesCarte &lieu);

    // ---- Language hooks (the language modules' generators) ----
    // True when the marks make a sense not pertinent for the discovery counts.
    virtual bool EstNonPertinentSelonMarques(Marques const &marques) = 0;
    // Completes a group of faulty locutions once they are sorted.
    virtual void CompleteLocutionFautivePourMarque(LocutionFautivePourMarque &groupe) = 0;
    // The category text written before the locutions of that category; empty
    // for a language without one.
    virtual UniChaine DonneTypeCategorieLocution(uint32_t noCategorie) = 0;

    // True when the locution's wording is the one to highlight by the
    // language's own rules (an inflected or elided form of it).
    virtual bool EstLocutionASurlignerSelonLangue(UniChaine const &texte) const = 0;

    // ---- What to highlight ----
    using PositionSurlignementDef = XMLGenerateurDefinitions::_typPositionSurlignement;
    // The locution named by an encoded fragment of a locution: its number
    // becomes the variant to highlight; any other fragment changes nothing.
    virtual void MetsLocutionASurlignerAvecFragmentEncoday(UniChaine const &fragment);
    virtual void MetsPositionsASurligner(std::set<PositionSurlignementDef> const &positions);
    // Only that position is highlighted.
    void MetsPositionASurligner(PositionSurlignementDef const &position);
    // The forms of the word (or words) are highlighted, or hidden.
    virtual void MetsVedetteASurligner(InterfaceRovavo *interface, InterfaceRovavo_MotResultat *mot);
    virtual void MetsVedettesASurligner(InterfaceRovavo *interface,
                                        std::list<InterfaceRovavo_MotResultat *> const &mots);
    void MetsVedetteACacher(InterfaceRovavo *interface, InterfaceRovavo_MotResultat *mot);
    std::set<PositionSurlignementDef> const &PretePositionsASurligner() const { return positionsASurligner; }
    UniChaine const &PreteLocutionASurlignerDef() const { return locutionASurligner; }
    int32_t DonneNoVarSynASurligner() const { return noVarSynASurligner; }

    // ---- The display preferences the body reads ----
    struct PreferencesCorps {
        bool afficheCarte = false;
        bool afficheCoordonnees = false;
        bool afficheVignette = false;
        bool afficheTraductions = true;
        // 0 Apple Maps, 1 Google Maps, 2 Bing Maps, another value none.
        int32_t moteurCartes = 1;
        bool surlignePrepositions = false;
        bool exemplesSupplementaires = false;
        bool decoupageSyllabique = false;
        bool afficheDefsLocutions = true;
    };
    // The context's preferences; the defaults without a context.
    virtual PreferencesCorps DonnePreferencesCorps() const;

    // ---- Illustrations and places ----
    // The identifier of a place: its point, box and texts, which the display
    // also uses to show several places at once.
    static UniChaine GenereIDCoordonneeCarte(XMLGenerateurDefinitions::CoordonneesCarte const &lieu);
    // Finite coordinates within the globe's bounds.
    static bool CoordonneesValides(XMLGenerateurDefinitions::CoordonneesCarte const &lieu);
    // The link to the map service of that number; empty for another number.
    UniChaine DonneLienCarte(XMLGenerateurDefinitions::CoordonneesCarte const &lieu, int32_t moteur) const;
    static bool NiveauPossedeIllus(std::list<SerieIllustration> const &series);
    static bool NiveauOuSousNiveauPossedeIllus(Niveau const *niveau);
    bool OnGenereIllustation() const;

    // ---- Translations ----
    // The translations of the senses, and of the locutions' senses (the title
    // levels of the locutions and of the sections'); no preference is read.
    int32_t DonneNbTraductionsDansDefs() const;
    int32_t DonneNbTraductionsDansLocs() const;
    static int32_t DonneNbTraductionsPourNiveau(Niveau const *niveau);
    // The document of a translation's examples from the page's request: pairs
    // "example:translation" separated by ";", percent-encoded. Empty without
    // a pair.
    UniChaine DonneXMLTraductionExemple(UniChaine const &requete);
    // The work's options (filtered content hides censored translations).
    PreferencesOuvrage prefsOuvrage;

    // ---- The inflections of the column of precisions ----
    // The kinds of column: the main article's, the discoveries', the
    // guess-the-word game's, the augmented column, the augmented column in the
    // discoveries, the augmented locution and the augmented locution in the
    // discoveries.
    enum eTypeColonnePrecisions : int32_t {
        tcpArticle = 0,
        tcpDecouvertes = 1,
        tcpDevinerMot = 2,
        tcpColonneAugmentee = 3,
        tcpColonneAugmenteeDecouvertes = 4,
        tcpLocutionAugmentee = 5,
        tcpLocutionAugmenteeDecouvertes = 6,
    };
    // The lists of notes; the fourth holds the notes on the inflections.
    static constexpr int kNbListesNotes = 7;
    static constexpr int kNotesFlexion = 3;
    std::list<Note> listesNotes[kNbListesNotes];
    eTypeColonnePrecisions typeColonne = tcpArticle;
    // Set by the language's generator: the first form without pronunciation
    // offers its bubble; a single form is listed even when it is the headword.
    bool afficheFlexionSansPhonetique = false;
    bool afficheMorphoUnique = false;
    // The language's phonetic services (not owned; null: none).
    dicophono::UtilitairePhonetique const *utilitairePhonetique = nullptr;

    // ---- The display documents ----
    // Each leaves the complete document of one panel (declaration, sheet,
    // options for the preferences' platform, the panel's partial document) in
    // the buffer and returns it. DonneHTMLDef: the definitions of a secondary
    // panel, or of the guess-the-word game; DonneHTMLDefEtLoc: mode 1 the
    // secondary panel of definitions and locutions, any other mode the whole
    // article (or the discoveries' article), nothing unless the display kind
    // is 2; DonneHTMLLoc: the locutions only (generating it counts the
    // highlighted headwords in them); DonneHTMLPrecisions: the column of
    // precisions. The int of DonneHTMLDef and DonneHTMLLoc is not read.
    UniChaine const &DonneHTMLDef(int) override;
    UniChaine const &DonneHTMLDefEtLoc(int mode) override;
    UniChaine const &DonneHTMLLoc(int) override;
    UniChaine const &DonneHTMLPrecisions() override;

    // ---- The partial documents ----
    // The partial document of a content type (10 to 15 and 19 to 21); any
    // other type gives the empty text.
    UniChaine DonneXMLPartiel(eTypeContenu type) override;
    UniChaine DonneXMLColonnePrecisions();

protected:
    UniChaine DonneXMLDefinitionsDico(bool avecPrecisions);
    UniChaine DonneXMLDefinitionsExtension();
    UniChaine DonneXMLDefinitionsSecondaires();
    UniChaine DonneXMLLocutionsSecondaires(bool pourDefinitions);
    UniChaine DonneXMLDefinitionsLocutionsSecondaires();
    UniChaine DonneXMLDefinitionsDecouverte();
    UniChaine DonneXMLDefinitionsDevinerMot();
    // The states at the head of the main documents; without the language's
    // own elements for the discoveries.
    void GenereXMLEtatsA(bool avecLangue);
    // The highlight counters and the cached heading emptied before a document.
    void RemetCompteursAZero();
    // The base's has-locutions flag from the counts and the sections.
    void CalculeALocutions();
    // The picture table emptied, so that a new article writes its pictures.
    void VideIllustrationsEcrites();
    // The options of a display document, from the platform's values and the
    // preferences (font style, display mode, and on mac the dictionaries'
    // font rules when asked).
    OptionsXSL OptionsDocument(OptionsXSL::eFormatAffichage format, OptionsXSL::eEtatEntetePrincipal entete,
                               OptionsXSL::eOptionPresentation presentation, unsigned ajustements, unsigned script,
                               unsigned supplementaires, unsigned degrades, std::vector<char16_t const *> const &classes,
                               bool reglesPolice) const;
    // 64 (thin triangles) on mac from macOS 11, else 0.
    unsigned TrianglesMinces() const;
    UniChaine const &DonneDocument(eTypeContenu type, OptionsXSL options);

public:
    // The etymology of the headword, written at the head of the main
    // documents ("<historique>" around it where the column kind asks).
    void GenereXMLEtymologie();
    void GenereXMLEtymologieEntete();
    bool AEtymologie() const;
    // The designations of the place, when the language shows them.
    void GenereXMLDesignationsSynonymes();

    // ---- Language hooks of the documents (none by default) ----
    // The language's own state elements of the documents.
    virtual void GenereXMLEtatsLangue() {}
    // Whether the designations of the article's place are shown.
    virtual bool AfficheDesignationsSynonymes() { return false; }
    // The marks of a variant that are written beside its frequency.
    virtual void FiltreMarquesVariante(Marques const &marques, Marques &sortie) { sortie = marques; }

    // Set by the converter: the definitions are unavailable (the page says
    // so); the locutions block is left out of the documents.
    bool definitionsIndisponibles = false;
    bool sansSectionLocutions = false;
    // The designations of the article's place and their number.
    UniChaine designationsSynonymes;
    int32_t nbDesignationsSynonymes = 0;
    // The headword's etymology (null: none); the generator alone holds it.
    std::shared_ptr<XMLGenerateurEtymologieImpl> generateurEtymologie;
    // The base's has-locutions flag, as the last main document computed it.
    bool aLocutions = false;
    // The column of that kind. Of its blocks, the precisions are written (the
    // inflections and the notes of the precisions); the difficulties and the
    // complements are not.
    void GenereXMLContenuColonnePrecisions(eTypeColonnePrecisions type);
    void GenereXMLPrecisions();
    void GenereXMLNotesPrecisions();
    // The block of complements: the quick searches; nothing without one.
    void GenereXMLComplements();
    void GenereXMLRecherchesRapides();
    // The state elements of the pronunciations: whether transcriptions are
    // shown, and the user's region.
    void GenereXMLEtatTranscriptionsPhonetiques();
    void GenereXMLEtatChoixPrononciation();

    // ---- Plain-text summaries within a number of visible characters ----
    // The entry's marks, then its senses one after the other (or, without
    // senses, its locutions, or the note zone's text), cut at a word with
    // "…" once the bound is reached; *compteur counts the separators written.
    // Markup raises the bound by its length without passing 2^32 - 1.
    UniChaine DonneResumeDef(uint32_t limite, uint8_t *compteur, bool = false);
    UniChaine DonneResumeLoc(uint32_t limite, bool avecFautives, uint8_t *compteur);
    UniChaine DonneResumeListeLocution(std::list<Locution const *> const &locutions, uint32_t limite,
                                       uint8_t *compteur);

protected:
    bool DonneResumeDefPourListeNiveau(std::list<std::unique_ptr<Niveau>> const &niveaux, UniChaine &resume,
                                       uint32_t *limite, uint8_t *compteur, bool = false);
    static UniChaine DonneResumePourListeProprietes(std::list<ProprieteDef> const &proprietes, uint32_t * = nullptr);

public:
    // ---- Related content a shown page asks for ----
    // The document of the link's "typeContenu": the pronunciations in the
    // other regions (30), the phonetic variants (26), the inflectional
    // variants (25, the language's), the augmented column of precisions (22)
    // and the examples of a translation (28). A missing parameter or another
    // type gives the empty text; a number that is not one (negative, too
    // large, not digits) names no form, which gives the empty frame.
    UniChaine GenereXMLContenuConnexe(InterfaceRovavo *interface, ParametresLien const &parametres,
                                      bool ajax) override;
    UniChaine DonneXMLPrononciations(int indexMorpho, bool ajax);
    UniChaine DonneXMLVariantePhonetique(int indexMorpho, bool ajax);
    // The phoneme legend of a form's pronunciation (24): the pronunciation is
    // counted as the page numbers them, once per distinct transcription.
    UniChaine DonneXMLLegendePhonetique(int indexMorpho, uint64_t indexPhon, bool ajax);
    // Appends legend_phoneme for the entries, and the notes of their regions
    // and phonemes, to sortie.
    void GenereXMLLegendePhonemes(UniChaine &sortie, LegendePhonemes const &entrees);
    // The legend entries of a transcription, each phoneme once, in the order
    // of its first occurrence; the converter and the translation context are
    // the services'. Nothing without services or context.
    void RemplisPhonetiquePhonemesLangue(bool principal, UniChaine const &transcription, LegendePhonemes &legende,
                                         bool api) const;
    // Both legends of every pronunciation of the form, and the two phoneme
    // tables of its variants' legend.
    void RemplisLegendesPhonemes(Morphologie &morpho) const;
    // The variants' tables: every phoneme of the form's pronunciations in
    // the regions (and of their syllabified transcriptions) once, at its
    // first place in a transcription, the regions in the order the bubbles
    // list them (their rank is the order key).
    void RemplisPhonemesVariantes(Morphologie &morpho) const;
    // Appends legende_phoneme_sans_titre for the phonemes of the form's
    // variants (syllabified or not) and, with notes, the notes of their
    // regions and phonemes.
    void GenereXMLLegendePhonemePourVariante(Morphologie const &morpho, bool notes, bool syllabes);
    // The homophones of the legend of one pronunciation: those of the form
    // that the index pronounces as that transcription, in order.
    void GenereXMLHomophones(Morphologie const &morpho, UniChaine const &transcription);
    // The transcriptions the language's index of words gives a homophone's
    // word (empty: none, or no index); a homophone the chosen pronunciation
    // is not among is not listed.
    virtual std::vector<UniChaine> DonnePhonetiquesHomophone(HomophoneMorpho const &) const { return {}; }

private:
    // The pieces both legends share: one phoneme's element, and the notes of
    // the regions and phonemes a legend named.
    struct EtatLegende;
    EtatLegende CommenceLegende() const;
    void GenereXMLPhonemeLegende(UniChaine &cible, dicophono::InfoPhoneme const &info, PositionPhoneme const &position,
                                 EtatLegende &etat) const;
    void GenereXMLNotesLegende(UniChaine &sortie, EtatLegende const &etat, eLangue langueGuide) const;

public:
    // What the language adds to the legends: a phoneme's note in the guide,
    // the audio files of its example (space-separated, empty when none), the
    // guide article of a region (0: none). By default no note and no guide
    // article, and the example's file named as the pronunciations' are.
    virtual NotePhoneme DonneNotePhoneme(dicophono::InfoPhoneme const &) const { return NotePhoneme(); }
    virtual UniChaine DonneAudiosPhoneme(dicophono::InfoPhoneme const &phoneme,
                                         dicophono::RegionPhonetique const &region) const;
    virtual int32_t DonneArticleGuideRegion(dicophono::RegionPhonetique const &) const { return 0; }
    virtual UniChaine DonneXMLVarianteFlexionnelle(int typeFlexion, bool ajax);
    UniChaine DonneXMLColonnePrecisionsAugmentee(bool decouverte);
    // One sense's bubble (16): the senses of the list ("3,7") highlighted, or
    // the locution the fragment names.
    UniChaine DonneXMLDefinitionSens(UniChaine const &fragment, UniChaine const &sens);
    // The definitions (or locutions) highlighted by number (17), and the
    // words of the headword's language of those numbers ("12,40") highlighted
    // in their texts, asked of the lexical interface (none without one).
    UniChaine DonneXMLDefsOuLocsSurlignees(UniChaine const &fragment, UniChaine const &mots,
                                           UniChaine const &definitions, InterfaceRovavo *interface);
    // The augmented column of a locution's own article (23): the locution at
    // index in the section of that kind (0: the article's own locutions), its
    // generator at position; a locution or generator that is not there gives
    // the block of precisions of the locution's text (empty when none).
    UniChaine DonneXMLLocutionAugmentee(int index, int position, int64_t typeSection, bool decouverte);
    // The frequency bubble (29).
    UniChaine DonneXMLInfoFrequence();
    void GenereXMLFrequence();
    // The liaison bubble (27): the language's; none here.
    virtual UniChaine DonneXMLInfoLiaison() { return UniChaine(); }
    // The definitions of one word among several (18), and of several words,
    // one container each.
    UniChaine const &DonneXMLContenuDefinitionsMultiples();
    static UniChaine DonneXMLDefinitionsMultiples(std::list<std::unique_ptr<XMLGenerateurDefinitionsImpl>> const &generateurs);
    // The definitions work updates no page in place.
    UniChaine GenereJavaScriptMiseAJourDynamique(InterfaceRovavo_MotResultat *, InterfaceRovavo *,
                                                 ParametresLien &) override
    {
        return UniChaine();
    }
    // The headword's frequency: its index, its rank (when it has one) and
    // its label; set by the converter.
    bool aFrequence = false;
    bool aRangFrequence = false;
    int32_t frequenceIndice = 0;
    UniChaine frequenceRang;
    UniChaine frequenceEtiquette;
    // The place label of a region in the bubbles; its long name here.
    virtual UniChaine DonneLieuRegion(dicophono::RegionPhonetique const &region) const;
    // The regions but the default one, in the services' order or, when the
    // user asks for it, from the highest number down.
    std::vector<dicophono::RegionPhonetique> DonneAutresRegions() const;
    void GenereXMLListePhonetiquesPourPhylactere(nbk::ListeT<PhonetisationFlexion> const &liste,
                                                 dicophono::RegionPhonetique const &region, bool toutes);
    void GenereXMLPhonetiquePourPhylactere(PhonetisationFlexion const &entree, UniChaine const &transcription,
                                           std::set<UniChaine> &ecrites, UniChaine const &dossier,
                                           dicophono::RegionPhonetique const &region, bool api);
    // The transcription in the chosen notation, its coloured phonemes in "hl"
    // (all listed positions, or only those marked coloured). The converter
    // moves the reading context past the characters it reads beyond the
    // current one; each symbol then moves it on by one.
    UniChaine SurlignePhonemesPourPrononciation(PhonetisationFlexion const &entree, UniChaine const &transcription,
                                                bool toutesPositions, bool api,
                                                dicophono::RegionPhonetique const &region) const;

    // The inflections, then the notes on them.
    void GenereXMLFlexions();
    // Whether "listemorpho" is written: several forms, or one that says more
    // than the headword (a pronunciation, or the language asks for it).
    virtual bool ADesMorphos();
    int32_t DonneNbDeMorphos();
    // One remark of a block: its label marked up for the sheet, highlighted
    // while no position is set.
    void GenereXMLUneRemarque(Note const &note, bool styleDifficulte);

    // ---- Language hooks of the inflections (no implementation here: the
    // language module's generator writes its forms) ----
    // The content of "listemorpho" (GenereXMLMorphos with the headword's forms).
    virtual void GenereXMLListeMorphoLangue() {}
    // The marks of a form as they are written.
    virtual void ConvertitMarquesMorpho(Marques const &marques, Marques &sortie) { sortie = marques; }
    // Readies a form's pronunciations before they are written.
    virtual void PreparePhonetiqueMorpho(std::shared_ptr<Morphologie> const &) {}

protected:
    // One "morpho" element per group of consecutive forms of one kind, text
    // before them and marks.
    void GenereXMLMorphos();
    void GenereXMLMorpho(uint32_t *compteur, bool dansApercu);
    virtual void GenereXMLMorphoListeMorphoValeur(uint32_t *compteur);
    void GenereXMLMorphoMorphoValeur(uint32_t *compteur);
    void GenereXMLPrononciationsMorpho(Morphologie const &morpho, ListeMorphos const &liste, uint32_t indice);
    static bool EstMemeGroupe(Morphologie const &a, Morphologie const &b);
    // Whether the inline markup of a text nests well, so that it is kept.
    static bool BalisageConserve(UniChaine const &texte);
    // The working copy of the forms, filled without reduction when empty.
    ListeMorphos const &ListeMorphosEcrites();

public:
    // ---- Predicates and counts of the consolidated tree ----
    // The definitions, less those reserved to the secondary documents when
    // asked, never below 0.
    int32_t DonneNbDef(bool sansReservees) const;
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
    // The visible locutions of the section of that kind; 0 when there is none.
    int32_t DonneNbDansSection(uint64_t type) const;
    int32_t DonneNbDefLocEtProv() const;
    int32_t DonneNbDefsSections() const;
    static int32_t DonneNbExemplesPourNiveau(Niveau const *niveau);
    int32_t DonneNbExemplesDansDefs() const;
    int32_t DonneNbExemplesDansLocs() const;
    bool AAuAMoinsUneLocutionFautiveQuiEstLocution() const;
    bool AAuAMoinsUneLocutionFautiveQuiNEstPasLocution() const;
    static int32_t CompteMarquePourListeNiveau(std::list<std::unique_ptr<Niveau>> const &niveaux,
                                               UniChaine const &nom);
    int32_t CompteMarque(UniChaine const &nom) const { return CompteMarquePourListeNiveau(definitions, nom); }
    bool AMarque(UniChaine const &nom) const { return CompteMarque(nom) > 0; }
    bool ASlmtUneDefAvecMarque() const;
    bool ASlmtUneDefCommenceParDetSuiviItalique(UniChaine &texte) const;
    void DonneDistributionMarques(std::map<UniChaine, int> &distribution) const;
    static void DonneDistributionMarquesPourListeMarque(Marques const &marques, std::map<UniChaine, int> &distribution);
    void DonneDistributionMarquesPourListeNiveau(std::list<std::unique_ptr<Niveau>> const &niveaux,
                                                 std::map<UniChaine, int> &distribution) const;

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
    // Appends the definitions of the article, in article order: each visible
    // sense with its texts, examples and search values (sub-senses after
    // their sense).
    virtual void DonneListeDefinitions(std::list<DefinitionPourIndex> &definitions);
    // Appends the locutions of the article, then those of its sections (the
    // proverbs flagged), in article order.
    virtual void DonneListeLocutionsEtProverbes(std::list<LocutionPourIndex> &locutions);
    // The faulty locutions in the order of their wordings.
    void DonneListeLocutionsFautives(std::list<LocutionPourIndex> &locutions) const;
    // The forms of the locutions marked familiar (or of every locution of a
    // familiar entry).
    void DonneListeLocutionsFamilieres(std::set<UniChaine> &formes) const;
    // The titles of the headings of the sections' and the article's locutions.
    void DonneListeEtiquetteSens(std::list<UniChaine> &etiquettes) const;
    // Every mark code of the entry and its senses, once.
    void DonneListeMarques(std::list<uint32_t> &codes) const;
    // The labels of the entry's labelled marks.
    void DonneListeMarquesPremierNiveau(std::list<UniChaine> &etiquettes) const;
    // The numbers of the pictures of the senses, then of the locutions.
    void DonneListeNoIllustration(std::list<int> &numeros) const;
    // The levels' lists of series, depth first: of the senses, of the locutions.
    std::list<std::list<SerieIllustration>> DonneLstSerieIllustrationsDef() const;
    std::list<std::list<SerieIllustration>> DonneLstSerieIllustrationsLoc() const;
    // The works of the page, as (label, anchor).
    virtual std::vector<std::pair<UniChaine, UniChaine>> DonneAncresOuvrages() const;
    // The encyclopedia form: the one stored, else the italic label of the
    // single definition, else the canonical form; and the written form with
    // its determiner.
    virtual UniChaine DonneFormeWikipedia() const;
    UniChaine DonneChaineMotAvecPrefixe() const;
    // The criterion code of a data line's label; 0 for none.
    static int32_t CodeCriterePourEtiquette(UniChaine const &etiquette);
    // Words whose occurrences the article masks as it masks the headword; the
    // list and its results stay the caller's.
    virtual void MetsVedettesACacher(InterfaceRovavo *interface,
                                     std::list<InterfaceRovavo_MotResultat *> const &mots);
    // Whether the article has enough pertinent senses for the discovery
    // features: none when the entry's marks fail the mark test, else more than
    // twice as many pertinent senses (and, when asked, locutions) as others.
    virtual bool AAssezDefsPertinentesPourDecouvertes(bool avecLocutions);
    // The string and the locution to highlight in the article.
    virtual void MetsChaineASurligner(UniChaine chaine);
    virtual void MetsLocutionASurligner(UniChaine locution);
    // True refuses the word for a random pick.
    virtual bool EstExcluDuHasard() = 0;
    int32_t DonneNbDifficultes() const { return nbDifficultes; }
    bool ABesoinDEtreComplete() const { return besoinDEtreComplete; }
    // A copy, which stays valid once the generator is gone; the list is lent.
    XMLGenerateurDefinitions::CoordonneesCarte DonnePremiereCoordonnee() const { return carteCourante; }
    std::list<XMLGenerateurDefinitions::CoordonneesCarte> const &DonneLstCoordonnees() const { return lstCoordonnees; }
    void MetsPossedeModuleVisuel(bool valeur) { possedeModuleVisuel = valeur; }
    bool PossedeModuleVisuel() const { return possedeModuleVisuel; }

    // The sections of locutions by kind, destroyed last.
    nbk::TableTriee<uint64_t, Section> sections;
    int32_t reglageAffichage = 0;
    int32_t typeOuvrage = 0;
    bool besoinDEtreComplete = false;
    InfoCensureNiveauDef infoCensureDefs = 0;
    InfoCensureNiveauDef infoCensureLocs = 0;
    UniChaine formeWikipedia;
    int32_t drapeauxAffichage = 0;
    uint32_t optionsDefinition = 0;
    MorphologieGlobal morphologie;
    std::list<std::unique_ptr<Locution>> locutions;
    Marques marquesPremierNiveau;
    std::list<ProprieteDef> proprietesPremierNiveau;
    std::list<std::unique_ptr<Niveau>> definitions;
    std::list<LocutionFautivePourMarque> locutionsFautives;
    XMLGenerateurDefinitions::CoordonneesCarte carteCourante;
    std::list<XMLGenerateurDefinitions::CoordonneesCarte> lstCoordonnees;
    VarianteGlobale variante1;
    VarianteGlobale variante2;
    std::vector<VarianteGlobale> variantes;
    nbk::ListeC<nbk::ChaineN> chaines;
    // Set by the converter: the definitions block is left out of the main
    // document, and the location lines go to the senses of the sections.
    bool sansSectionDefinitions = false;
    // Set by the converter: the faulty locutions are left out of the count of
    // definitions, locutions and proverbs.
    bool sansLocutionsAEviter = false;
    // The parent word number of the headword (0 for a word of its own), given
    // by the converter.
    int32_t noMotParentVedette = 0;
    // Counted section levels by section kind.
    nbk::TableTriee<uint64_t, int32_t> comptesParSection;
    int32_t compteurs[kNbCompteurs] = {};
    int32_t nbDifficultes = 0;
    bool possedeModuleVisuel = false;
    // What to highlight: the senses and texts by position, the locution by its
    // wording or by the number of one of its variants (0: none), and whether
    // the one-locution documents show only that locution.
    std::set<PositionSurlignementDef> positionsASurligner;
    UniChaine locutionASurligner;
    int32_t noVarSynASurligner = 0;
    bool seulementLocutionASurligner = false;
    // The entry comes from a personal dictionary (read-only or not); the
    // illustration column is written (set by a language's generator); the
    // guess-the-word documents leave out formulations and variants.
    bool estDicoPerso = false;
    bool dicoPersoLectureSeule = false;
    bool aColonneIllustration = false;
    bool sansFormulationsDevinerMot = false;
    // A personal dictionary's headword is a noun (common or proper: its
    // forms differ by number only) or a verb (its forms are the conjugation
    // work's, not the column's).
    bool vedetteEstNom = false;
    bool vedetteEstVerbe = false;
    // The kind under which an inflected form of a personal dictionary's
    // entry is listed in the column (type: the entry's inflected-form type,
    // 1 to 4 the masculine and feminine singular and plural, English using
    // 1 and 2), or null when the form gets no row: a verb's forms, another
    // type. Labels in the headword's language.
    virtual std::shared_ptr<DescripteurMorpho> DescripteurFlexionDicoPerso(uint8_t type);
    // The kind of the single row of a headword whose forms are all written
    // alike.
    std::shared_ptr<DescripteurMorpho> DescripteurInvariable();

    // The ready-made advanced searches offered among the column's
    // complements: the texts shown, the word searched and the serialised
    // query of the link.
    enum typRechRapide : int32_t {
        rrDefinitionContient = 0,
        rrAnagrammes = 1,
        rrTraduitPar = 2,
        rrMotComposeAvec = 3,
    };
    struct LIBPARLANCE_EXPORT EntreeRechercheRapide {
        UniChaine nom;
        UniChaine nomAbregay;
        UniChaine mot;
        UniChaine lien;
        typRechRapide type = rrDefinitionContient;
    };
    std::list<EntreeRechercheRapide> recherchesRapides;
    // Set by the converter: the article has content for its column of
    // precisions; the precisions are written even when the note zone holds
    // notes; the column shows the encyclopedia link. A locution's own article
    // with one of them is marked as augmented in the locutions block.
    bool aColonnePrecisions = false;
    bool precisionsMalgreZoneNote = false;
    bool afficheLienEncyclopedie = false;
    // The header data the converter sets from the word and its stored
    // definitions: whether the word has an encyclopedia form (the form itself
    // is formeWikipedia), the forced precisions, the complements column, the
    // identifiers and illustration shown, the etymology, remark and history
    // found with the century of first attestation, the completeness and the
    // two display options of the word, the guide link of the frequency, and
    // whether the locutions and sections are left out.
    bool aFormeWikipedia = false;
    bool precisionsForcees = false;
    bool aComplements = false;
    bool afficheIdentifiants = false;
    bool afficheIllustration = false;
    bool aEtymologie = false;
    bool aRemarque = false;
    bool aHistorique = false;
    int32_t siecleAttestation = 0;
    bool completude = false;
    bool optionMotA = false;
    bool optionMotB = false;
    bool sansLocutionsEtSections = false;
    XMLGenerateurOuvrageImpl::LienGuide lienGuideFrequence;
    // The notes grouped under a title (singular and plural forms, ordered by
    // singular then plural): the homophones of the word and of the typed form.
    // Each item: the link data of its word (encoded fragment and the primary
    // keys of the word and of its inflection, empty without a word), the form
    // shown, a further text, the separator after it (twice), the final
    // punctuation and a byte.
    struct LIBPARLANCE_EXPORT PaireChainesSingPlur {
        UniChaine singulier;
        UniChaine pluriel;
        bool operator<(PaireChainesSingPlur const &autre) const
        {
            if (singulier != autre.singulier)
                return singulier < autre.singulier;
            return pluriel < autre.pluriel;
        }
    };
    struct LIBPARLANCE_EXPORT ItemHomonyme {
        UniChaine fragment;
        UniChaine idMot;
        UniChaine idMotFlexion;
        UniChaine forme;
        UniChaine texte;
        UniChaine separateur;
        UniChaine separateur2;
        UniChaine ponctuation;
        uint8_t octet = 0;
    };
    std::map<PaireChainesSingPlur, std::list<ItemHomonyme>> notesParTitres;
    // The maps the converter added, whether the first of them is in
    // carteCourante, and the article's heritage links with their count.
    int32_t nbCartes = 0;
    bool aPremiereCarte = false;
    UniChaine liensPatrimoines;
    int32_t nbLiensPatrimoines = 0;

protected:
    void ConvertirMarquesMonosemiquesVersMarquesGlobales();
    void ConstruitListeEmplacements(std::list<std::unique_ptr<Niveau>> &niveaux);
    void TrieLocutionsFautives();
    void MettreProvenance();
    static void MettreProvenance(Niveau *niveau, Niveau::eTypeProvenanceNiveau provenance);
    void ConsolideNiveau(Niveau &niveau);
    void ConsolideLstNiveauLoc(std::list<std::unique_ptr<Locution>> &liste);
    void ConsolideLocution(Locution &locution);
    void NettoyerMarquesRedondantes(Niveau *niveau);
    static void CensureRecursifSousNiveaux(std::list<std::unique_ptr<Niveau>> &niveaux, InfoCensureNiveauDef info);
    void CalculeCardinalitesNiveau(Niveau const *niveau);
    void CalculeCardinalitesNiveauxLocs(std::list<std::unique_ptr<Locution>> const &liste);
    void CompteIllustrations(Niveau const *niveau, bool dansDefinitions);
    bool CompteIllustrationsActif() const;
    bool EstFrancais() const;
    // The index records of a list of levels, appended.
    void DonneListeDefinitionPourListeNiveau(std::list<std::unique_ptr<Niveau>> const &niveaux,
                                             std::list<DefinitionPourIndex> &index) const;
    void DonneListeMarquesPourListeNiveau(std::list<std::unique_ptr<Niveau>> const &niveaux,
                                          std::list<uint32_t> &codes) const;
    static void DonneListeMarquesPourListeMarque(Marques const &marques, std::list<uint32_t> &codes);
    // The count of a section kind, read without inserting it.
    int32_t CompteSection(uint64_t type) const;

    // ---- The body of the definitions block, appended to the output ----
    // Levels nested deeper than this are not written: the page stays bounded.
    static constexpr int kProfondeurEcritureMaximale = 64;
    // One article of the definitions, or of the locutions: its title, then its body.
    void GenereOuvrageDefinitions();
    void GenereOuvrageLocutions();
    // Opens a body: the body preferences read again, the locution and
    // definition counters back to their start.
    void CommenceCorps();
    void GenereXMLCorpsDef();
    void GenereXMLMarquePremierNiveau();
    void GenereXMLLstNiveau(std::list<std::unique_ptr<Niveau>> const &niveaux, int profondeur = 0);
    void GenereXMLNiveau(Niveau const &niveau, int profondeur = 0);
    void GenereXMLLstDefs(Niveau const &niveau);
    void GenereXMLLstFormulation(std::list<ChMarque> const &formulations);
    void GenereXMLLstExemple(std::list<ChMarque> const &exemples);
    void GenereXMLExemple(ChMarque const &exemple);
    void GenereXMLLstProprietes(std::list<ProprieteDef> const &proprietes);
    void GenereXMLNiveauAnnotation(Niveau const &niveau);
    void GenereXMLNiveauxNomPropre(std::list<std::unique_ptr<Niveau>> const &niveaux);
    void GenereXMLNiveauNomPropre(Niveau const &niveau);
    void GenereXMLLstVariantesSynonymiquesSens(std::list<VarianteSynonymique> const &variantes);
    // ---- Highlighting inside the texts the writers write ----
    // A definition text: highlighted for an entry of several definitions (or in
    // the guess-the-word document), and, once positions are set, only at the
    // definition they name, whole when no form is known.
    void SurligneVedetteDansDefOuDefLoc(UniChaine const &texte, UniChaine &sortie, int32_t *nbMots,
                                        int32_t *nbEtoiles) const;
    // A title wording: always without positions, else only the one named.
    void SurligneVedetteDansEntree(UniChaine const &texte, UniChaine &sortie) const;
    // Any other text: only while no position is set.
    void SurligneVedetteExterieurDefOuLoc(UniChaine const &texte, UniChaine &sortie) const;
    // The same, returned.
    UniChaine TexteDefinition(UniChaine const &texte, int32_t *nbMots = nullptr, int32_t *nbEtoiles = nullptr) const;
    UniChaine TexteEntree(UniChaine const &texte) const;
    UniChaine TexteSurligne(UniChaine const &texte) const;
    // The text made fit for the page (characters XML forbids out, markup kept
    // only when it nests well) and highlighted with the flags given.
    void SurligneTextePropre(UniChaine const &texte, UniChaine &sortie, bool surligner, bool toutSurligner,
                             int32_t *nbMots, int32_t *nbEtoiles) const;
    // A synonymic variant of a sense is the locution to highlight: its text or
    // its number.
    bool EstVarianteSensASurligner(VarianteSynonymique const &variante) const
    {
        return (!locutionASurligner.EstVide() && variante.texte == locutionASurligner) ||
               (noVarSynASurligner != 0 && variante.numero == noVarSynASurligner);
    }
    // A wording of a synonymic-variant group is the locution to highlight.
    bool EstVarianteASurligner(UniChaine const &texte, int32_t numero) const;
    bool TitreContientMaLocASurligner(Locution const *locution) const;
    bool ContientMaLocASurligner(std::list<Locution const *> const &locutions) const;
    bool ContientMaLocASurligner(std::list<std::unique_ptr<Locution>> const &locutions) const;
    // The whole text highlighted, the first highlight carrying the anchor.
    void EcritTexteSurligneEntier(UniChaine const &texte);
    // Among the locutions after the current one, up to the next heading.
    bool LocsSuperSensContiennentMaLocASurligner(std::list<std::unique_ptr<Locution>>::const_iterator &courant,
                                                 std::list<std::unique_ptr<Locution>>::const_iterator const &fin) const;
    bool DoitAfficherSeulementSensSurlignes() const;
    // Whether a position of that kind names the current definition or wording.
    bool PositionCouranteASurligner(int32_t type) const;

    // The locutions, the sections and the constructions to avoid.
    using PaireLocutionFautive = std::pair<LocutionFautivePourMarque const *, LocutionFautive const *>;
    void GenereXMLCorpsLoc();
    void GenereXMLLstNiveauLoc(std::list<std::unique_ptr<Locution>> const &liste);
    void GenereXMLNiveauLoc(Locution const &locution, int index);
    void GenereXMLTitresPourLocution(Locution const &locution, int index);
    // The marker that the wording at position of the locution at index (in its
    // section's list, or in the generator's locutions) opens an augmented
    // column; nothing for a proverb, an index or position that names no
    // generator, or a generator with nothing to add.
    void GenereXMLNiveauLocPourBulle(Locution const &locution, int index, int position);
    void GenereXMLSousNiveauLoc(Niveau const &niveau, int profondeur = 0);
    void GenereXMLSections(bool avecProverbes);
    void GenereXMLSection(Section const &section);
    void GenereXMLTitreSection(Section const &section);
    void GenereXMLCorpsLocAProscrire();
    void GenereXMLTitreLocAProscrire();
    // Every faulty locution with its group, ordered by wordings (stable).
    std::vector<PaireLocutionFautive> DonneListeLocutionsFautivesTriee() const;
    void GenereXMLLstNiveauLocFautives(std::vector<PaireLocutionFautive> const &paires);

    // Illustrations and places, appended to the output.
    bool GenereXMLSerieIllustration(SerieIllustration const &serie);
    bool GenereXMLLstSerieIllustration(std::list<SerieIllustration> const &series, eTypeSerieIllustration type);
    bool GenereXMLLstSerieIllustration(Niveau const *niveau, eTypeSerieIllustration type);
    void GenereXMLLienVersSerieIllustration(SerieIllustration const &serie);
    void GenereXMLLstLienVersSerieIllustration(std::list<SerieIllustration> const &series);
    void GenereXMLLstLienVersSerieIllustration(Niveau const *niveau);
    void GenereXMLLstCoordonneesCarte(std::list<XMLGenerateurDefinitions::CoordonneesCarte> const &lieux);
    void GenereXMLLstCoordonneesCartePourAffichageSimultanay(
        std::list<XMLGenerateurDefinitions::CoordonneesCarte> const &lieux);
    void GenereXMLCoordonneesCarte(XMLGenerateurDefinitions::CoordonneesCarte const &lieu);
    // Translations of a sense: the essential group, then the complementary one.
    using GroupeTraductions = std::vector<std::reference_wrapper<StructureTraduction const>>;
    using GroupesTraductions = std::pair<GroupeTraductions, GroupeTraductions>;
    GroupesTraductions SepareLstTraductions(std::vector<std::unique_ptr<StructureTraduction>> const &traductions) const;
    void GenereXMLLstTraductions(std::vector<std::unique_ptr<StructureTraduction>> const &traductions,
                                 std::list<ChMarque> const &formulations);
    void GenereXMLLstTraductionsEnFusionnantEquivalent(GroupeTraductions const &groupe, UniChaine const &type,
                                                       UniChaine const &texteFormulations);
    void GenereXMLTraduction(StructureTraduction const &traduction, std::vector<uint32_t> const &sens,
                             std::optional<std::reference_wrapper<StructureTraduction const>> const &precedente,
                             UniChaine const &separateur, UniChaine const &texteFormulations,
                             std::optional<Marques> const &marques);
    void GenereXMLTraductionNonApplicable();
    // Whether the level's translations belong to the document being written.
    bool TraductionsAEcrire(Niveau const &niveau) const;
    void GenereXMLTraductionsNiveau(Niveau const &niveau);
    // The engine's message ("LingL" catalogue) in the headword's language; the
    // comment is for the translators.
    UniChaine LocaliseLing(char const *message, char const *commentaire) const;
    UniChaine LocaliseLing(char const *singulier, char const *pluriel, char const *commentaire, int64_t nombre) const;
    // The display-state elements at the head of a document.
    void GenereXMLContexte();
    void GenereXMLEtatSurlignePrep();
    void GenereXMLEtatExemplesSupplementaires();
    void GenereXMLBasculeTraductions();
    void GenereXMLEtatAfficheDecoupageSyll();
    // The number of the definitions block's header; a full document of an
    // entry with only locutions counts them instead.
    int32_t DonneNbPourTitreDef() const;
    void GenereXMLTitreDef();
    // The definitions block, unless the entry has only locutions or proverbs.
    void GenereXMLSectionDefinitions();
    // The head and the censored element of a censored headword; false (nothing
    // written) otherwise.
    bool GenereXMLContenuCensuray();
    void GenereXMLTitreLoc();
    // The locutions block, then the sections (the proverbs only when asked).
    void GenereXMLLocutionsEtSections(bool avecProverbes);
    // The pictures of the levels, for the illustration column.
    void GenereXMLColonneIllustration(std::list<std::unique_ptr<Niveau>> const &niveaux);
    // The personal-dictionary element of a personal dictionary's entry.
    void GenereXMLDicoPerso();
    // The illustrations and places of a sense, where the level writers put them.
    void GenereXMLIllustrationsNiveau(Niveau const &niveau);
    // The pictures written in the current document, by key.
    nbk::TableHache<UniChaine, Illustration const *> illustrationsEcrites{113, 0.8f, nullptr};
    // The preferences read at the start of a block.
    PreferencesCorps prefsCorps;

    // The content type being written and the state of the writing: the senses
    // and locutions written so far, the locution being written, and the marks
    // of the super-sense being written (a sense leaves out equal marks).
    eTypeContenu typeContenuCourant = tcDefinitionsDico;
    int32_t compteurDefinitions = 0;
    int32_t compteurLocutions = -1;
    int32_t indexLocutionCourante = -1;
    bool dansLocution = false;
    Marques marquesSuperSensCourant;

public:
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
