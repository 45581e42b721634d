#pragma once

// The converter of structured definition data into the definitions article: its
// own constants (the titles of the sections of expressions, the comparison of
// formulations, the reading of geographic coordinates), its state and how it is
// copied. The conversion itself is the language module's: a concrete converter is
// also an XMLConvertisseurOuvrageML, through which it reaches the word result and
// the lexical interfaces it works for.
//
// The phonetic converter of the pronunciation part owns an auxiliary object and a
// list of phonetisation records; it is moved, never copied.

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <vector>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/articles/XMLGenerateurOuvrageImpl.h"
#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"
#include "libparlance/phonetics/IndexDicoPhonetique.h"

enum class eLangue : int32_t;
class InterfaceRovavoImpl;
class InterfaceRovavoML;
class MotResultatImpl;
class XMLGenerateurDefinitionsImpl;
namespace dicophono {
class IndexDicoPhonetique;
class UtilitairePhonetique;
} // namespace dicophono

class LIBPARLANCE_EXPORT XMLConvertisseurDefinitionsML {
public:
    // Marks attached to a key (a 64-bit identifier of what they qualify).
    using MarquesCle = std::pair<uint64_t, std::list<XMLGenerateurOuvrageImpl::Marque>>;

    // Both shared pointers null, both lists empty, the second flag cleared.
    XMLConvertisseurDefinitionsML() = default;
    // Member by member: the shared objects are shared, the lists copied (the level
    // pointers as they are, the marks mark by mark).
    XMLConvertisseurDefinitionsML(XMLConvertisseurDefinitionsML const &) = default;
    XMLConvertisseurDefinitionsML &operator=(XMLConvertisseurDefinitionsML const &) = default;
    virtual ~XMLConvertisseurDefinitionsML();

    // The titles of a section of expressions for the article's language. The kind is
    // always recorded; the titles stay empty for a kind the language does not name
    // (French kind 2, phrasal verbs, and any kind outside 1 to 4).
    struct InfoSection {
        int type = 0;
        UniChaine titreSingulier;
        UniChaine titrePluriel;
        UniChaine cle;
        // The titles followed by " with {1}" (English) or " avec {1}" (French).
        UniChaine titreSingulierAvec;
        UniChaine titrePlurielAvec;
    };
    static void RempliInfoSections(int type, eLangue langue, InfoSection &info);

    // Formulations that differ only by their "<prep>" and "</prep>" markup, or by
    // case, are duplicates.
    static bool SontFormulationsDoublons(UniChaine const &a, UniChaine const &b);

    // Reads a coordinate written as degrees "°", minutes "'", seconds '"' (each with
    // decimals after "."; minutes and seconds optional) and a direction letter "E",
    // "N", "O" or "S", blanks allowed between the parts. West and south are
    // negative. False, with *valeur untouched, when the text is not such a value.
    static bool LisCoordonnee(UniChaine const &texte, double *valeur);

    // The state the conversion keeps; the concrete converter gives it meaning.
    std::shared_ptr<void> partage1;
    void *valeur1 = nullptr;
    void *valeur2 = nullptr;
    void *valeur3 = nullptr;
    std::shared_ptr<void> partage2;
    std::list<void *> niveaux; // not owned
    uint64_t entier1 = 0;
    uint64_t entier2 = 0;
    nbk::ListeC<MarquesCle> marquesParCle;
    uint8_t drapeau1 = 0;
    uint8_t drapeau2 = 0;
    int32_t entier32 = 0;
    uint64_t entier3 = 0;
    uint64_t entier4 = 0;

protected:
    // The converted word and the interfaces, through the converter's
    // XMLConvertisseurOuvrageML part; null when the object has none.
    MotResultatImpl *_MotResultat() const;
    InterfaceRovavoImpl *_PreteInterfaceRovavo() const;
    InterfaceRovavoML *_PreteInterfaceRovavoML() const;
};

class LIBPARLANCE_EXPORT XMLConvertisseurDefinitionsPhonetique {
public:
    using PhonetisationFlexion = XMLGenerateurDefinitionsImpl::PhonetisationFlexion;
    using Coloriages = decltype(PhonetisationFlexion::coloriages);
    using ColoriagesChaine = nbk::TableTriee<uint64_t, XMLGenerateurDefinitionsImpl::ColoriagePhoneme>;
    using TablePhonemes = XMLGenerateurDefinitionsImpl::VarianteRegionalePhon::TablePhonemes;
    using PaireRegion = nbk::Paire<dicophono::RegionPhonetique, PhonetisationFlexion *>;

    // The object the phonetic utilities lend the converter, owned by it.
    class LIBPARLANCE_EXPORT Auxiliaire {
    public:
        virtual ~Auxiliaire();
    };
    // One display record of the phonetic index for the word.
    using Phonetisation = dicophono::PhonetisationAffichage;

    XMLConvertisseurDefinitionsPhonetique(XMLGenerateurDefinitionsImpl *generateur, MotResultatImpl *mot,
                                          dicophono::IndexDicoPhonetique *index,
                                          dicophono::UtilitairePhonetique *utilitaire,
                                          std::unique_ptr<Auxiliaire> auxiliaire);
    // The builder of one article: the converter made, the article's tables
    // sized for nbMorphos morphologies, and the word's records read from the
    // index (InitStructure, then ChargePhonetisations).
    XMLConvertisseurDefinitionsPhonetique(XMLGenerateurDefinitionsImpl *generateur, MotResultatImpl *mot,
                                          dicophono::IndexDicoPhonetique *index,
                                          dicophono::UtilitairePhonetique *utilitaire, uint32_t nbMorphos,
                                          uint32_t noMot);
    XMLConvertisseurDefinitionsPhonetique(XMLConvertisseurDefinitionsPhonetique const &) = delete;
    XMLConvertisseurDefinitionsPhonetique &operator=(XMLConvertisseurDefinitionsPhonetique const &) = delete;
    // The auxiliary object and the records are taken over: the source is left
    // without them. Assignment destroys the target's former ones.
    XMLConvertisseurDefinitionsPhonetique(XMLConvertisseurDefinitionsPhonetique &&autre) noexcept;
    XMLConvertisseurDefinitionsPhonetique &operator=(XMLConvertisseurDefinitionsPhonetique &&autre) noexcept;
    virtual ~XMLConvertisseurDefinitionsPhonetique();

    void MetContientMorpho(bool valeur) { contientMorpho = valeur; }
    bool ContientMorpho() const { return contientMorpho; }

    Auxiliaire *PreteAuxiliaire() const { return auxiliaire.get(); }
    nbk::ListeT<Phonetisation> &PretePhonetisations() { return phonetisations; }
    XMLGenerateurDefinitionsImpl *PreteGenerateur() const { return generateur; }
    MotResultatImpl *PreteMotResultat() const { return mot; }

    // Reads the word's display records from the index (brackets made
    // parentheses, spaces and hyphens dropped) and creates the converter the
    // comparisons ask which characters are phonemes. Whether the word has
    // phonetics: some record has no written form, or the head word's.
    // Nothing without index, utility or generator context.
    void ChargePhonetisations(uint32_t noMot);
    // Whether the records held give the word phonetics (above).
    void CalculeAPhonetique();
    bool APhonetique() const { return aPhonetique; }

    // The phonetisations of one inflection (records of that inflection number;
    // with seul, the only record whatever its number; with toutes, every
    // record), appended to a list that is still empty. French transcriptions
    // get their syllabified forms, the preferred one first, then by length and
    // text; a record whose preferred form cannot be syllabified keeps its
    // forms as the syllabation gave them.
    void RemplisPhonoFlexion(std::list<PhonetisationFlexion> &liste, uint8_t noFlexion, bool seul, bool toutes);

    // The two-region comparison of one form: its pronunciations in the
    // utility's first two regions go into its regional variants (the shorter
    // list padded with copies of its last entry), and the phonemes in which
    // they differ are coloured. Its flags say whether the regions differ and
    // whether a region has several syllabified forms.
    void RemplisVariantes(XMLGenerateurDefinitionsImpl::Morphologie &morpho,
                          XMLGenerateurDefinitionsImpl::Phonetisation const &phonetisation);

    // Marks the characters of a and b outside a shortest edit script between
    // them (only those the converter knows as phonemes), within one region or
    // between regions, and records the first place of each newly differing
    // phoneme in positions. a, b and c weigh the rank of that place (-1 for a:
    // rank 0).
    void ComparePhonemes_(UniChaine const &a, UniChaine const &b, bool memeRegion, ColoriagesChaine &coloriagesA,
                          ColoriagesChaine &coloriagesB, TablePhonemes &positions, int pa, int pb, int pc);
    // Compares s with the transcription (or, syllabee, the syllabified forms)
    // of every pair of the list whose running number reaches compteur; the
    // counter grows by the list's length.
    void ComparePhonemes(bool syllabee, UniChaine s, PaireRegion const &reference,
                         nbk::ListeT<PaireRegion> const &paires, uint32_t &compteur, uint32_t a);
    // Compares every two syllabified forms of the phonetisation.
    void CompareVariantesSyllabees(PhonetisationFlexion &phonetisation, TablePhonemes &positions);

    // The first place of each phoneme that differs somewhere in the article,
    // and whether some phoneme is coloured only for a difference between
    // regions.
    TablePhonemes premieresPositionsPhonemes;
    bool aVariationRegionale = false;

    // The converter the comparisons use; made by ChargePhonetisations, or
    // given (tests, or a module with its own).
    void MetsConvertisseur(std::unique_ptr<dicophono::ConvertisseurPhonetique> c);

    // ---- The pronunciations of the whole article ----
    // A region's distinct transcriptions by variant index.
    using TableVariantes = nbk::TableTriee<uint8_t, nbk::TableTriee<UniChaine, PhonetisationFlexion>>;

    // Sizes the article's tables: one entry per region of the utility, one
    // phonetisation per morphology (the forms' kind numbers 0 to nbMorphos - 1).
    void InitStructure(uint32_t nbMorphos);
    // The phonetic part of the article, once the inflections' phonetisations
    // are in phonetisationsParMorpho (or phonetisationMot without
    // morphologies): each form's pronunciations in every region, its regional
    // variants and legends; the distinct transcriptions of each region with
    // the forms that pronounce them, the legend's rows and their colouring.
    // Without phonetics nothing is filled. A user's region without any
    // transcription turns phonetics off and is reported to the utility.
    void TraiteDonneesPhonetiques();

    nbk::ListeT<TableVariantes> phonetisationsParRegion;
    nbk::ListeT<nbk::ListeT<UniChaine>> legendesParRegion;
    dicophono::RegionPhonetique regionLegende;
    nbk::ListeT<XMLGenerateurDefinitionsImpl::Phonetisation> phonetisationsParMorpho;
    XMLGenerateurDefinitionsImpl::Phonetisation phonetisationMot;
    nbk::ListeT<dicophono::RegionPhonetique> regionsVariantes;

    // The region's table; null for a region whose number is outside 1 to the
    // number of regions (a module's damaged or unknown region is left out).
    TableVariantes *TablePourRegion(dicophono::RegionPhonetique const &region);
    // The entries of one transcription table in legend order: those with
    // examples by the number of their first example, those without last.
    static std::vector<PhonetisationFlexion *> EntreesEnOrdreLegende(nbk::TableTriee<UniChaine, PhonetisationFlexion> &t);

private:
    using Lexies = std::list<std::shared_ptr<XMLGenerateurDefinitionsImpl::Morphologie>>;
    Lexies DonneListeLexiesPourUneMorpho(uint32_t m) const;
    std::list<PhonetisationFlexion> Selection(XMLGenerateurDefinitionsImpl::Phonetisation const &p,
                                              dicophono::RegionPhonetique const &region, UniChaine const &forme) const;
    void RemplisPhonoPourUneMorpho();
    void RemplisPhonetiquePhonetisationsUniques(bool avecMorphos);
    void RemplisPhonetiqueMesVariantes(bool avecMorphos);
    void RemplisPhonetiqueMesExemplesMorphos(bool avecMorphos);
    void RemplisPhonetiqueExemplesMorphosVide();
    void RemplisPhonetiqueFlexionsPourLegende();
    void RemplisPhonetiqueFlexionsRegionPourLegende();
    void RemplisPhonetiqueColoriagePhonemes();
    std::vector<dicophono::RegionPhonetique> RegionsHorsNeutre() const;
    // Each region of the utility that has a table, with whether it is the
    // user's.
    void PourChaqueTableDeRegion(
        std::function<void(dicophono::RegionPhonetique const &, TableVariantes &, bool)> const &traite);

    uint32_t nbMorphos = 0;

    ContextePerso const *DonneContextePerso() const;
    bool EstPhoneme(char16_t c) const;

    XMLGenerateurDefinitionsImpl *generateur;
    MotResultatImpl *mot;
    dicophono::IndexDicoPhonetique *index;
    dicophono::UtilitairePhonetique *utilitaire;
    std::unique_ptr<Auxiliaire> auxiliaire;
    std::unique_ptr<dicophono::ConvertisseurPhonetique> convertisseur;
    nbk::ListeT<Phonetisation> phonetisations;
    uint32_t valeur1 = 0;
    uint32_t valeur2 = 0;
    bool contientMorpho = false;
    bool drapeau2 = false;
    bool aPhonetique = false;
};
