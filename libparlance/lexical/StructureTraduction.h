#pragma once

// The records of translations: the translation of a dictionary sense into the other
// language (StructureTraduction, abstract: its string code and its languages belong
// to the language modules). Translations are owned through
// std::unique_ptr<StructureTraduction>. The reader of the translations data is
// readers/DonneesTraductions.h. Making a translation ready for display and
// writing it into an article belong to the definitions
// (definitions/StructureTraductionAffichage.cpp); the displayed translation of a
// word combination to the combinations (TraductionCombiAfficheeImpl.h).
//
// A translation is written (little-endian; Elias numbers in the VarElias code;
// strings with the record's Huffman code, their length in code units in front):
//   uint16 presence flags; target sense (Elias); target word number (Elias);
//   uint8 target sense number; then, each only when its flag is set, in this
//   order: formulation (0x001), context (0x002), source grammatical context and
//   example (0x100, both), target grammatical context and example (0x080, both),
//   prefix (0x004), form (0x008), suffix (0x010), subject (0x200), object (0x400),
//   the mark codes as a count and one Elias number each (0x040, read back into 16
//   bits), uint8 properties (0x020), uint8 form type (0x800).
// An absent field keeps its constructed value when read. A damaged record raises
// nbk::exceptions::ErreurDeserialisation (counts are checked against the bytes left).

#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <vector>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/catalogue/PreferencesArticles.h"
#include "libparlance/engine/MotsMarquesOuvrage.h"

namespace nbk {
class CodeHuffmanUniChaine;
class FluxEntree;
class FluxSortie;
} // namespace nbk
class ContextePerso;
class InterfaceFlexionnel;
class InterfaceRovavoImpl;
class InterfaceRovavo_MotResultat;
class MotResultatImpl;
class XMLGenerateurOuvrageImpl;
enum class eLangue : int32_t;

class LIBPARLANCE_EXPORT StructureTraduction {
public:
    enum eBooleens : uint8_t {
        kModificateur = 0x01,
        kComplementaire = 0x02,
        kLitteral = 0x04,
        kApproximatif = 0x08,
        kSensPassif = 0x10,
        kSensActif = 0x20,
    };
    enum eTypeForme : uint8_t {};
    enum eSerialisation : uint16_t {
        kSerFormulation = 0x001,
        kSerContexte = 0x002,
        kSerPrefixe = 0x004,
        kSerForme = 0x008,
        kSerSuffixe = 0x010,
        kSerBooleens = 0x020,
        kSerMarques = 0x040,
        kSerGrammaticalCible = 0x080,
        kSerGrammaticalSource = 0x100,
        kSerSujet = 0x200,
        kSerObjet = 0x400,
        kSerTypeForme = 0x800,
    };
    struct Statistiques {
        int32_t longueurTextes = 0;
        int32_t nbTraductions = 0;
        int32_t longueurMarques = 0;
        int32_t nbMarques = 0;
        uint32_t valeur = 0;
    };

    // The eleven strings, in order: formulation, context, grammatical context of the
    // source and of the target, grammatical example of the source and of the target,
    // prefix, form, suffix, subject, object.
    struct Chaines {
        nbk::ChaineN formulation, contexte, contexteGrammaticalSource, contexteGrammaticalCible,
            exempleGrammaticalSource, exempleGrammaticalCible, prefixe, forme, suffixe, sujet, objet;
    };

    // Empty strings and marks, target sense and word 0, sense number for the
    // combinations 255, no flag.
    StructureTraduction() = default;
    // The display members start empty; they are filled when the translation is
    // prepared for display.
    StructureTraduction(nbk::ListeC<uint16_t> marquesCibles, Chaines chaines, uint32_t sensCible,
                        uint32_t noMotCible, uint8_t noSensRACible, uint8_t booleens, uint8_t typeForme);
    StructureTraduction(StructureTraduction const &) = default;
    StructureTraduction &operator=(StructureTraduction const &) = default;
    virtual ~StructureTraduction();

    // Supplied by the language module: the two languages and the code of the
    // record's strings.
    virtual eLangue LangueCible() const = 0;
    virtual eLangue LangueSource() const = 0;
    virtual nbk::CodeHuffmanUniChaine &DonneCode() const = 0;

    // Returns the position at which the record starts.
    virtual uint64_t Ecris(nbk::FluxSortie &sortie) const;
    virtual void Lis(nbk::FluxEntree &entree);

    // Same target word, mark codes, shown strings, properties and form type (the
    // source grammatical strings, the target senses and the display data are not
    // compared); the quasi form leaves the mark codes out.
    virtual bool EstEquivalent(StructureTraduction const &autre) const;
    virtual bool EstQuasiEquivalent(StructureTraduction const &autre) const;

    // Prefix + form + suffix.
    nbk::ChaineN FormeComplete() const;
    // Some display mark is withheld under content filtering.
    bool EstCensuree() const;
    // False only for a censored translation while the work's options filter
    // content (kContenuFiltre, set for the strictest filtering level); the
    // definition options take no part.
    bool PeutAfficherSelonPrefs(PreferencesDefinition const &definition, PreferencesOuvrage const &ouvrage) const;
    Statistiques DonneStatistiques(uint32_t valeur) const;
    uint16_t BitsSerialisation() const;
    // A target word, a form or a target grammatical context.
    bool AContenuAffichable() const;

    // The word result of the target word in the target language, owned by the
    // caller; null when the translation names no word, or its word has no result or
    // an empty one.
    std::unique_ptr<InterfaceRovavo_MotResultat> MotResultat(InterfaceRovavoImpl &interface) const;
    // The same for each translation, in order, leaving out those without one.
    static std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>>
    MotResultat(std::vector<std::unique_ptr<StructureTraduction>> const &traductions, InterfaceRovavoImpl &interface);

    // Completes the translation for display from its target word's dictionary data:
    // the form (by form type, from the target word through its language module's
    // inflection interface, or its canonical form for type 0 when the form is
    // empty), the word's encoded fragment and keys, the passive-sense text (from
    // the source word, when given and the translation is in the passive sense),
    // the display marks of the mark codes (appended), then the regional written
    // forms of the strings. The display strings are filled only while empty. False,
    // the translation possibly half completed, when it has nothing to show, its
    // target word has no word result, it has mark codes and no module serves its
    // target language, or anything throws.
    bool PrepareDonneesAffichage(InterfaceRovavoImpl &interface, MotResultatImpl *source);

    // Appends the translation's element to the generator's output: the identifier
    // form when a target sense number is not 0 or parIdentifiant is set, else the
    // text form; then its texts, marks (the given ones when there are some, else the
    // display marks), subject, object and complete form. The separator is escaped
    // for the attribute.
    void GenereHTML(std::vector<uint32_t> const &sensCibles, bool avecMarques, XMLGenerateurOuvrageImpl &generateur,
                    UniChaine const &separateur, bool parIdentifiant, bool avecFormulation,
                    std::optional<std::list<ouvrage::InfoMarque>> const &marques) const;

    nbk::ListeC<uint16_t> const &PreteMarquesCibles() const { return marquesCibles; }
    nbk::ChaineN const &PreteFormulation() const { return chaines.formulation; }
    nbk::ChaineN const &PreteContexte() const { return chaines.contexte; }
    nbk::ChaineN const &PreteContexteGrammaticalSource() const { return chaines.contexteGrammaticalSource; }
    nbk::ChaineN const &PreteContexteGrammaticalCible() const { return chaines.contexteGrammaticalCible; }
    nbk::ChaineN const &PreteExempleGrammaticalSource() const { return chaines.exempleGrammaticalSource; }
    nbk::ChaineN const &PreteExempleGrammaticalCible() const { return chaines.exempleGrammaticalCible; }
    nbk::ChaineN const &PretePrefixe() const { return chaines.prefixe; }
    nbk::ChaineN const &PreteForme() const { return chaines.forme; }
    nbk::ChaineN const &PreteSuffixe() const { return chaines.suffixe; }
    nbk::ChaineN const &PreteSujet() const { return chaines.sujet; }
    nbk::ChaineN const &PreteObjet() const { return chaines.objet; }
    uint32_t SensCible() const { return sensCible; }
    uint32_t NoMotCible() const { return noMotCible; }
    uint8_t NoSensRACible() const { return noSensRACible; }
    uint8_t Booleens() const { return booleens; }
    uint8_t TypeForme() const { return typeForme; }

    bool EstModificateur() const { return booleens & kModificateur; }
    bool EstComplementaire() const { return booleens & kComplementaire; }
    bool EstLitteral() const { return booleens & kLitteral; }
    bool EstApproximatif() const { return booleens & kApproximatif; }
    bool EstSensPassif() const { return booleens & kSensPassif; }
    bool EstSensActif() const { return booleens & kSensActif; }

    std::list<ouvrage::InfoMarque> &PreteMarquesAffichage() { return marquesAffichage; }
    std::list<ouvrage::InfoMarque> const &PreteMarquesAffichage() const { return marquesAffichage; }
    UniChaine &PreteFragmentEncoday() { return fragmentEncoday; }
    UniChaine &PreteClePrimaireMot() { return clePrimaireMot; }
    UniChaine &PreteClePrimaireMotFlexion() { return clePrimaireMotFlexion; }
    UniChaine &PreteSensPassif() { return sensPassif; }

private:
    // The form by form type: 1, 2 and 3 from the inflection interface of the
    // target word's language, 0 the canonical form when the form is empty; other
    // types, or no module for the word's language, leave it.
    void CalculeForme(ContextePerso const &contexte, InterfaceRovavo_MotResultat const &cible);
    void CalculeSensPassif(ContextePerso const &contexte, MotResultatImpl const *source);
    // The regional written forms of the source strings in the source language and
    // of the target strings in the target language; subject and object are kept.
    void TraiteChainesAvecBalisesXML(ContextePerso const &contexte);
    // Keeps the written forms of the language's region; unchanged when no module
    // serves the language.
    static void TraiteBaliseChaineTraduction(ContextePerso const &contexte, nbk::ChaineN &chaine, eLangue langue);
    // A new inflection interface of the language, null when no module serves it.
    static std::unique_ptr<::InterfaceFlexionnel> InterfaceFlexionnel(eLangue langue);

    nbk::ListeC<uint16_t> marquesCibles;
    Chaines chaines;
    uint32_t sensCible = 0;
    uint32_t noMotCible = 0;
    uint8_t noSensRACible = 255;
    uint8_t booleens = 0;
    uint8_t typeForme = 0;
    std::list<ouvrage::InfoMarque> marquesAffichage;
    UniChaine fragmentEncoday;
    UniChaine clePrimaireMot;
    UniChaine clePrimaireMotFlexion;
    UniChaine sensPassif;
};
