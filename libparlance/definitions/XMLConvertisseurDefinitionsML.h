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
#include <set>
#include <vector>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/foundation/TableTriee.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/articles/XMLGenerateurOuvrageImpl.h"
#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"
#include "libparlance/engine/DonneesHomophones.h"
#include "libparlance/phonetics/IndexDicoPhonetique.h"
#include "libparlance/types/ValeursLexicales.h"

enum class eLangue : int32_t;
class ChaineLocalisable;
class ContextePerso;
class CritereRechercheAvancee;
class DicoHistorique;
class DonneesDefinitionsML;
class InterfaceRovavo_MotResultat;
class InterfaceRovavoImpl;
class InterfaceRovavoML;
class MotResultatImpl;
class StructureDefLienUnescoML;
class StructureDefListePatrimoineML;
class StructureDefML;
class StructureDefSectionML;
class StructureDefSuperSensML;
class StructureDefsMotML;
class StructureSensLocML;
class StructureTraduction;
class ValeurRechercheAvancee;
class XMLConvertisseurDefinitionsPhonetique;
namespace diacro {
class DicoDiacro;
} // namespace diacro
namespace dicophono {
class IndexDicoPhonetique;
class UtilitairePhonetique;
} // namespace dicophono

class LIBPARLANCE_EXPORT XMLConvertisseurDefinitionsML {
public:
    using Marque = XMLGenerateurOuvrageImpl::Marque;
    using Marques = std::list<Marque>;
    // Marks attached to a key (a 64-bit identifier of what they qualify).
    using MarquesCle = std::pair<uint64_t, Marques>;

    // A record of the sense source: a locution sense (its text and mark
    // numbers) or a translation record (its flag byte, bit 0: the translations
    // are marked, and its translation numbers).
    struct LIBPARLANCE_EXPORT EnregistrementSens {
        UniChaine texte;
        nbk::ListeC<uint16_t> marques;
        uint8_t drapeaux = 0;
        nbk::ListeC<uint32_t> traductions;
    };

    // One line of the variants note with its usage frequency.
    struct LIBPARLANCE_EXPORT typFrequenceVarianteSynonymique {
        nbk::ListeT<UniChaine> textes;
        Marques marques;
        std::list<UniChaine> textesSupplementaires;
        int32_t pourcentage = -1;
        uint8_t octet1 = 0;
        uint8_t octet2 = 0;
        uint64_t frequence = 0;
    };

    // The shared pointers null, both lists empty, no translation signalled.
    XMLConvertisseurDefinitionsML() = default;
    // Member by member: the shared objects are shared, the lists copied (the
    // word pointers as they are, the marks mark by mark).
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

    // Two lists of marks are equal with the same mark numbers in the same order.
    static bool MarquesEgales(Marques const &a, Marques const &b);
    static bool ChMarquesEgales(XMLGenerateurDefinitionsImpl::ChMarque const &a,
                                XMLGenerateurDefinitionsImpl::ChMarque const &b);

    // The stored definitions of the word being converted (may be null).
    std::shared_ptr<StructureDefsMotML> structureMot;
    // Sources of the etymology and remark, and of the attestation date (may be null).
    diacro::DicoDiacro *dicoDiacro = nullptr;
    DicoHistorique *dicoHistorique = nullptr;
    // Handed unchanged to nested converters.
    void *donneeConvertisseur1 = nullptr;
    std::shared_ptr<XMLConvertisseurDefinitionsPhonetique> convertisseurPhonetique;
    // The words whose structures are being converted, outermost first: more than
    // one means the conversion is nested (a locution's own article).
    std::list<InterfaceRovavo_MotResultat *> pileMots;
    // The module's object that finds words in definitions; handed unchanged to
    // nested converters.
    void *donneeConvertisseur2 = nullptr;
    // The dictionary summaries' manager; handed unchanged to nested converters.
    ResumesDicos::ResumesDicosGestionnaire *gestionnaireResumes = nullptr;
    nbk::ListeC<MarquesCle> marquesParCle;
    // The etymology and the remark are looked up only when set.
    bool etymologieActive = false;
    // A shown translation carries its signal flag.
    bool aTraductionsSignalees = false;
    uint32_t valeur32 = 0;
    // The inflection number the quick searches describe the word with.
    int16_t valeur16 = 0;
    // The generator being filled; not owned.
    XMLGenerateurDefinitionsImpl *generateur = nullptr;

    using Niveau = XMLGenerateurDefinitionsImpl::Niveau;
    using Locution = XMLGenerateurDefinitionsImpl::Locution;
    using VarianteSynonymique = XMLGenerateurDefinitionsImpl::VarianteSynonymique;
    using ChMarque = XMLGenerateurDefinitionsImpl::ChMarque;
    using ListeNiveaux = std::list<std::unique_ptr<Niveau>>;

    // ---- What the module's converter supplies ----
    virtual ContextePerso *DonneContexte() = 0;
    virtual void TermineLocution(Locution *) {}
    virtual void CompleteLocution(Locution *, InterfaceRovavo_MotResultat *) {}
    // A new word result for a word number, or null; the caller deletes it.
    virtual InterfaceRovavo_MotResultat *CreeMotResultat(unsigned noMot) = 0;
    // Remove the marks that repeat between variants and a reference list.
    virtual void NettoieMarquesVarSyn(std::list<VarianteSynonymique> &, Marques &) {}
    virtual void NettoieMarquesVariante(Marques &, Marques &) {}
    virtual void CompleteNiveauDef(std::shared_ptr<StructureDefML> const &, Niveau *) {}
    virtual void TraiteListeStructureMot(nbk::ListeC<std::shared_ptr<StructureSensLocML>> const &) {}
    // Every apostrophe becomes U+2019.
    virtual void NormaliseChaineVarSyn(UniChaine &texte);
    UniChaine ChaineFormeCanoniqueSansAffixe() const;
    // The whole conversion of the word into the generator.
    virtual void CorpsConv();
    XMLGenerateurDefinitionsImpl *Generateur() const { return generateur; }
    // Rewrites a stored text before it is shown.
    virtual void TraiteTexte(UniChaine &) {}
    // The record of the sense source for a number; null when there is none.
    virtual std::shared_ptr<EnregistrementSens> DonneEnregistrementSens(uint32_t) { return nullptr; }
    // The translations of a translation record, owned by the caller.
    virtual std::vector<std::unique_ptr<StructureTraduction>> DonneTraductionsEnregistrement(EnregistrementSens const &);
    virtual DonneesDefinitionsML *DonneDonneesDefinitions() = 0;
    // The full record of a mark number.
    virtual Marque DonneMarque(uint16_t noMarque) = 0;
    // The highest valid inflection number.
    virtual uint16_t DonneNbFlexions(unsigned, bool) { return 0; }
    virtual void RemplisProprietes(std::list<XMLGenerateurDefinitionsImpl::ProprieteDef> &, uint8_t) {}
    virtual void RemplisProprietesNiveau(Niveau *, uint8_t) {}
    virtual void ApresRegroupement2() {}
    virtual void ApresRegroupement() {}
    virtual void CompleteNotes() {}
    virtual bool AFormeWikipedia() { return false; }
    virtual UniChaine DonneFormeWikipedia() { return UniChaine(); }
    virtual void ApresMenu() {}
    virtual XMLGenerateurOuvrageImpl::LienGuide DonneLienGuideFrequence() { return {}; }
    // 1 French, 2 English.
    virtual int DonneLangue() = 0;
    // A nested converter for a locution or variant word (see CreeNiveauLocution);
    // the caller deletes it. Null: the locution keeps its variant candidates only.
    virtual XMLConvertisseurDefinitionsML *CreeConvertisseur(InterfaceRovavo_MotResultat *) { return nullptr; }
    virtual uint16_t ConvertisNoFlexion(uint8_t noFlexion) { return noFlexion; }
    // The pronunciations of one inflection, read by the phonetic part into its
    // entry for that inflection. An inflection above DonneNbFlexions, or one
    // the phonetic part has no entry for, is left alone.
    void TrouveDonneesPhonetisationPourFlexion(uint64_t noFlexion, bool courante);
    // The article's pronunciations: each inflection's (or, without forms, the
    // word's), then the phonetic part's tables, legends and colouring. Nothing
    // without a phonetic part.
    virtual void RemplisPhonetique();
    // Called on a nested converter: the generator it filled, handed over.
    virtual std::unique_ptr<XMLGenerateurDefinitionsImpl> GenerateurConvertisseur() { return nullptr; }

    // What the word result of the module tells beyond the lexical interface.
    virtual int32_t DonneRangFrequence(InterfaceRovavo_MotResultat const *) { return 0; }
    virtual bool SansFrequence(InterfaceRovavo_MotResultat const *) { return false; }
    virtual bool OptionAffichage(InterfaceRovavo_MotResultat const *) { return false; }
    virtual bool AfficheIdentifiantMot(InterfaceRovavo_MotResultat const *) { return false; }
    virtual bool EstContenuAdulte(InterfaceRovavo_MotResultat const *) { return false; }
    virtual bool MarqueVarSyn(InterfaceRovavo_MotResultat const *) { return false; }
    virtual bool EstLocution(InterfaceRovavo_MotResultat const *mot);
    // The usage frequency of a variant word (its inflections record's).
    virtual uint64_t DonneFrequenceUsage(InterfaceRovavo_MotResultat const *) { return 0; }
    // The preferences that switch dictionary translations off and filter adult
    // encyclopedia content; neither without a context.
    virtual bool TraductionsDesactivees();
    virtual bool FiltreContenuAdulte();

    // ---- The steps of the conversion ----
    // cible receives the structure's word marks and properties; none are kept
    // without it (a locution whose nested article could not be made).
    void CreeNiveauxDefGenerateur(std::shared_ptr<StructureDefsMotML> const &structure, ListeNiveaux &niveaux,
                                  InterfaceRovavo_MotResultat *mot, XMLGenerateurDefinitionsImpl *cible);
    std::unique_ptr<Niveau> CreeNiveauSuperSens(std::shared_ptr<StructureDefSuperSensML> const &superSens);
    Niveau *CreeNiveauSection(std::shared_ptr<StructureDefSectionML> const &section, ListeNiveaux &niveaux);
    void TraiterStructDef(uint64_t noDefinition, Niveau *niveau, InterfaceRovavo_MotResultat *mot);
    void TraiterListeDefs(nbk::ListeC<uint64_t> const &numeros, Niveau *parent, InterfaceRovavo_MotResultat *mot);
    void TraiterListeMarques(nbk::ListeC<uint16_t> const &numeros, Marques &marques);
    void TraiterListeNotesDef(nbk::ListeC<nbk::ChaineN> const &notes, Niveau *niveau);
    void TraiterListeTraductions(uint32_t numero, Niveau *niveau);
    void TraiterListeLocs(nbk::ListeC<uint32_t> const &numeros, std::list<std::unique_ptr<Locution>> &locutions);
    std::unique_ptr<Locution> CreeNiveauLocution(uint32_t noMot);
    std::unique_ptr<Locution> CreeNiveauSensLocution(std::shared_ptr<StructureSensLocML> const &sens);
    // The texts of the generator's sections by kind and language.
    void RempliInfoSections();
    static void MettreProvenanceSection(std::list<std::unique_ptr<Locution>> &locutions,
                                        XMLGenerateurDefinitionsImpl::Section *section);
    static void MettreProvenanceSection(Niveau *niveau, XMLGenerateurDefinitionsImpl::Section *section);

    // ---- Synonymic variants ----
    void TraiterVarSynMotSurLoc(uint32_t noMot, Niveau *niveau);
    static void NettoieDoublonsVarSynsFormulations(std::list<VarianteSynonymique> &variantes,
                                                   std::list<ChMarque> const &formulations);
    void NettoyerMarquesDoublonsDefVarSynSens(ListeNiveaux &niveaux);
    static void RegrouperDefsFormulationsIdentiques(ListeNiveaux &niveaux);
    void CreeGensLocsPourVarSyn(Locution *locution, uint32_t noLocution);
    void AjouteExemplesDesVarSyn(Locution *locution);
    void AjouteExemplesVarSynDansNiveau(uint64_t noDefinition, Niveau *niveau);
    static void RegroupeVarSyn(Locution *locution);
    static void PlaceMarquesLocutionMonosemique(Locution *locution);
    static bool EstDansTousLesGroupes(std::list<XMLGenerateurDefinitionsImpl::GroupeVariantesSynonymiques> const &groupes,
                                      Marque const &marque);
    static void EliminerDuNiveauLesVarSynDeLaListe(Niveau *niveau, std::list<VarianteSynonymique> const &liste);
    void RemplisNoteVarianteSynonymiqueMot();
    void RemplisFrequenceVarianteSynonymiqueMot(std::vector<typFrequenceVarianteSynonymique> &entrees);

    // ---- Steps the module's converter completes ----
    // The etymology and remark of the word (only with etymologieActive and a
    // diacritics dictionary), the quick-search menu, the notes, the
    // encyclopedia links of augmented locutions, the homophones of a form, and
    // the maps and heritage entries and links of a definition.
    virtual void RemplisEtymologieEtRemarque() {}
    // The synonyms dictionary's summary of a word shown with maps, and the
    // explorer of place names.
    virtual void RemplisResumeSynonymes() {}
    virtual void RemplisNPExplorer() {}

    // ---- Places ----
    // One coordinate written as degrees, minutes, seconds, an upper-case
    // hemisphere letter and a period (52° 44' 24.44" N.), read from position
    // on; negative south and west. A text in any other shape reads 0 with
    // *lue false, the display unchanged.
    double LisCoordonnees(UniChaine const &texte, int &position, UniChaine &affichage, bool *lue = nullptr);
    // A latitude then a longitude; false, the point unchanged, when either
    // does not read or lies off the globe.
    bool LisCoordonneesLL(UniChaine &texte, XMLGenerateurDefinitions::Coordonnee &point, UniChaine *affichage);
    // The maps of a definition; a map whose coordinates do not read is left out.
    void TraiterListeCartes(nbk::ListeC<nbk::ChaineN> const &cartes, Niveau *niveau);
    void AjoutCoordonnees(XMLGenerateurDefinitions::CoordonneesCarte &carte, Niveau *niveau);
    void TraiterListeEnclyPatrimoines(nbk::ListeC<std::shared_ptr<StructureDefListePatrimoineML>> const &sites,
                                      Niveau *niveau);
    // Only http and https targets become heritage links.
    void TraiterListeLiensPatrimoines(nbk::ListeC<std::shared_ptr<StructureDefLienUnescoML>> const &liens,
                                      Niveau *niveau);
    virtual void ConstruitLienWikipediaLocutionsAugmentees();
    virtual bool AfficheWikipediaLocutionAugmenteeUnilingue(Locution const &locution);
    // What the marks below a level say of its encyclopedia link.
    struct LIBPARLANCE_EXPORT typAfficheWikipedia {
        bool niveauMarque = false;
        bool aMarqueType1 = false;
        bool aMarqueType2Retenue = false;
        bool aMarqueType2Autre = false;
        int32_t nbMarquesComptees = 0;
    };
    void AfficheWikipediaExploreSousNiveau(Niveau const &niveau, typAfficheWikipedia &info);
    virtual bool MarqueCompteePourWikipedia(int32_t) { return false; }
    virtual bool MarqueRetenuePourWikipedia(int32_t) { return false; }

    // ---- Quick-search menu ----
    // The entries the word's article offers: the definitions that contain it
    // (when the module finds it in some), the words it translates (when a
    // shown translation is signalled), its anagrams, the compound words with it.
    // None for a nested conversion.
    virtual void ConstruitMenuRechercheRapide();
    static ChaineLocalisable ChainePourRechRapide(XMLGenerateurDefinitionsImpl::typRechRapide type, bool abrege);
    bool ADesAnagrammes();
    ValeurRechercheAvancee ValeurRechercheAvanceePourMot(MotResultatImpl *mot, UniChaine const &texte, bool,
                                                         uint32_t noFlexion);
    // A builder of a word-valued ready-made query.
    using Constructeur = std::shared_ptr<CritereRechercheAvancee> (*)(ContextePerso const &,
                                                                      ValeurRechercheAvancee const &, bool,
                                                                      nbk::TableTriee<UniChaine, uint64_t> &,
                                                                      nbk::TableTriee<UniChaine, UniChaine> &);
    UniChaine ChaineSerialiseRADefinitionContient();
    UniChaine ChaineSerialiseRATraduitPar();
    UniChaine ChaineSerialiseRAMotComposeContient();
    UniChaine ChaineSerialiseRAAnagrammes(std::shared_ptr<XMLGenerateurDefinitionsImpl::Morphologie> const &morpho);
    // What the module knows of the word for the menu: no menu at all, whether
    // some definition holds the word, whether compound words contain it (the
    // lexical interface's answer by default), and the search text of its value.
    virtual bool SansMenuRechercheRapide(MotResultatImpl const *) { return false; }
    virtual bool TrouveMotDansDefinitions(int32_t noMot);
    virtual bool ApparaitDansMotsComposes(int32_t noMot);
    virtual UniChaine DonneChaineRecherche(MotResultatImpl const *mot);

    // ---- Notes ----
    // The list of the generator's notes that the converter fills.
    static constexpr int kListeNotes = 1;
    // One personal alert rule on the word: its identifier and its dictionary's,
    // whether it proposes a replacement, and the replacement's word (null when
    // the lexicon does not know it) or text.
    struct LIBPARLANCE_EXPORT AlerteMot {
        nbk::ChaineN idUnique;
        nbk::ChaineN identDico;
        bool aRemplacement = false;
        std::shared_ptr<InterfaceRovavo_MotResultat> correction;
        UniChaine texteRemplacement;
    };
    virtual void RemplisNotes();
    void RemplisNotesAlertesPerso();
    void RemplisNotesHomonymes();
    void AjouteUneNoteHomonyme(DonneesHomophones::Homophone const &homophone,
                               XMLGenerateurDefinitionsImpl::PaireChainesSingPlur const &titres,
                               UniChaine const &separateur);
    virtual void RemplisHomophonesDeMorpho(std::shared_ptr<XMLGenerateurDefinitionsImpl::Morphologie> morpho);
    // The word's personal alert rules, in the user's order; none by default.
    virtual std::vector<AlerteMot> DonneAlertesMot(MotResultatImpl const *mot);
    virtual DonneesHomophones const *DonneHomophones() { return nullptr; }
    // The written forms of a homophone word chosen by the two selectors.
    virtual std::vector<UniChaine> DonneFormesHomophone(int32_t, uint8_t, uint8_t) { return {}; }
    virtual UniChaine DonneEtiquetteHomophone(uint8_t) { return UniChaine(); }
    // Removes from the list the homophones not to show; the sets of numbers
    // and texts already shown live for one note.
    virtual void FiltreHomophones(nbk::ListeT<DonneesHomophones::Homophone> &homophones,
                                  std::set<int32_t> &nosMontres, std::set<UniChaine> &textesMontres,
                                  nbk::ChaineN const &texte, std::set<int32_t> const &famille, bool pourMorpho);
    // The word numbers of the word's family; the word alone by default.
    virtual std::set<int32_t> DonneFamille(MotResultatImpl const *mot);
    // At most 10 descriptors of the typed form's inflections (low byte the
    // inflection number, 255 ends the list; bits 16 to 23 the second byte).
    virtual std::vector<uint32_t> DonneFlexionsMot(MotResultatImpl const *) { return {}; }
    // A "LingL" message with its context, in a language.
    UniChaine Localise(char const *message, char const *contexteMessage, eLangue langue);

    // Sub-definitions deeper than this are not followed: damaged data can make
    // a definition its own descendant.
    static constexpr int kProfondeurMaximale = 32;

protected:
    // The converted word and the interfaces, through the converter's
    // XMLConvertisseurOuvrageML part; null when the object has none.
    MotResultatImpl *_MotResultat() const;
    InterfaceRovavoImpl *_PreteInterfaceRovavo() const;
    InterfaceRovavoML *_PreteInterfaceRovavoML() const;

    // A variant of a level from a variant word, or nothing for a word that has
    // no number.
    VarianteSynonymique FabriqueVariante(InterfaceRovavo_MotResultat const *mot, Marques marques);

private:
    // The marks of a word's structure, else those of its only definition.
    Marques MarquesDeStructure(std::shared_ptr<StructureDefsMotML> const &structure);
    // Keeps, in the variants note's link table, the article fragment of a text.
    void StockeLien(UniChaine const &texte, InterfaceRovavo_MotResultat const *mot);
    // The query of a word-valued criterion on the converted word, saved.
    UniChaine SerialiseRequeteMot(Constructeur constructeur, uint64_t bitLangue);
    void AjouteGroupeHomophones(DonneesHomophones const &donnees, uint64_t noPhonetique,
                                XMLGenerateurDefinitionsImpl::PaireChainesSingPlur const &titres,
                                std::set<int32_t> &nosMontres, std::set<UniChaine> &textesMontres,
                                std::set<int32_t> const &famille);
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
                                          dicophono::IndexDicoPhonetique const *index,
                                          dicophono::UtilitairePhonetique *utilitaire,
                                          std::unique_ptr<Auxiliaire> auxiliaire);
    // The builder of one article: the converter made, the article's tables
    // sized for nbMorphos morphologies, and the word's records read from the
    // index (InitStructure, then ChargePhonetisations).
    XMLConvertisseurDefinitionsPhonetique(XMLGenerateurDefinitionsImpl *generateur, MotResultatImpl *mot,
                                          dicophono::IndexDicoPhonetique const *index,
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
    dicophono::IndexDicoPhonetique const *index;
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
