#pragma once

// One personal alert rule of the user. It fires on a trigger, either a word of the
// lexicon (known by its code, with a choice of the word's written variants and
// inflections) or a literal text (with further literal triggers of its own), and
// then warns, or proposes a replacement word, or a replacement text; it carries a
// title, an explanation and examples.
//
// A plain value: copies are deep, except for the JSON members a reading did not
// recognise, which copies share read-only. A copy is the same rule (same
// identifier, parent, state); Clone makes a new rule with a new identifier. Rules
// are held through shared pointers by their list (DicoAlertesPerso), which is the
// rule's parent, and by the alert collection's tables.
//
// The rule reports no error: a trigger or correction word that the lexicon lost
// shows as a bit of DonneEtats (0x10 trigger, 0x20 correction) or as an unavailable
// flag, and DonneMessageEstOK turns those into messages. Every operation taking a
// word result accepts null as "no word". The operations that reach the lexicon
// (PreteRovavo, InitialiseMots, the member forms of the categories) need a parent
// list. No operation takes a lock; the integer identifier is computed when the
// identifier is set, so const calls never write and worker threads may read a rule
// while nobody changes it.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/types/EtatMotDicoPerso.h"
#include "libparlance/types/IdMot.h"

class ContextePerso;
class DicoAlertesPerso;
class DocumentJSON;
class InterfaceRovavo;
class InterfaceRovavo_MotResultat;
class ObjetJSON;

// The kind of a rule.
enum eTypeAlertePerso : int32_t {
    kTypeAlertePersoNonChoisi = 0,       // incomplete: EstOK is false
    kTypeAlertePersoVerification = 1,    // warns, proposes nothing
    kTypeAlertePersoRemplacementMot = 2, // the correction is a word of the lexicon
    kTypeAlertePersoRemplacementTexte = 3,
};

// How the trigger's case is matched.
enum eTypeCasseAlertePerso : int32_t {
    kCasseAlertePersoIgnoree = 0,
    kCasseAlertePersoRespectee = 1, // fires only when text and trigger have the same case
};

class LIBPARLANCE_EXPORT AlertePerso {
public:
    enum eTypeExempleAlerte : int32_t {
        kExemplePositif = 0,
        kExempleNegatif = 1,
    };

    // The written variants on which a word rule fires. The compact form "every
    // variant" (tout, no forms) is kept whenever everything is chosen.
    struct LIBPARLANCE_EXPORT Variantes {
        bool tout = true;
        // Meaningful only when tout is false.
        std::set<nbk::ChaineN> formes;

        bool operator==(Variantes const &autre) const { return tout == autre.tout && formes == autre.formes; }
        bool operator!=(Variantes const &autre) const { return !(*this == autre); }

        // Accepts forme; back to the compact form once every form of toutesLesFormes
        // is accepted (or when that list is empty). Nothing changes under tout.
        void CocheVariante(nbk::ChaineN const &forme, std::vector<nbk::ChaineN> const &toutesLesFormes);
        // Refuses forme: under tout the choice is first written out in full; tout is
        // false afterwards, even when forme was not chosen.
        void DecocheVariante(nbk::ChaineN const &forme, std::vector<nbk::ChaineN> const &toutesLesFormes);
        // tout, or forme among the forms (exact comparison).
        bool VarianteEstCochee(nbk::ChaineN const &forme) const;
        // Nothing accepted: not tout and no form.
        bool AucuneSelection() const { return !tout && formes.empty(); }
        void Init();

        // The JSON form: "Tout", and "Formes" (ascending) when tout is false.
        void Serialise(ObjetJSON objet) const;
        // "Tout" only as the literal true; equal forms collapse. A missing object
        // reads as accepting nothing.
        void Deserialise(ObjetJSON objet);
    };

    // The choice for one inflection.
    struct LIBPARLANCE_EXPORT InfoFlexion {
        bool flexionChoisie = true;
        Variantes variantes;

        bool operator==(InfoFlexion const &autre) const
        {
            return flexionChoisie == autre.flexionChoisie && variantes == autre.variantes;
        }
        bool operator!=(InfoFlexion const &autre) const { return !(*this == autre); }
    };

    // The inflection numbers of the lexicon mapped to their written forms.
    using FlexionsPossibles = std::map<uint16_t, std::vector<nbk::ChaineN>>;

    // The inflections on which a word rule fires, each with its own written forms.
    // The compact form "every inflection" (tout, empty map) is kept whenever
    // everything is chosen. Entries missing from the map are created with the
    // default choice (chosen, every form) when an operation needs them.
    struct LIBPARLANCE_EXPORT Flexions {
        bool tout = true;
        // Meaningful only when tout is false.
        std::map<uint16_t, InfoFlexion> typesFlexion;

        bool operator==(Flexions const &autre) const
        {
            return tout == autre.tout && typesFlexion == autre.typesFlexion;
        }
        bool operator!=(Flexions const &autre) const { return !(*this == autre); }

        void CocheFlexion(uint16_t n, FlexionsPossibles const &flexionsPossibles);
        void DecocheFlexion(uint16_t n, FlexionsPossibles const &flexionsPossibles);
        // The inflection's own choice (flexionChoisie) is not changed by checking a
        // form; unchecking its last form refuses the inflection.
        void CocheVariantePourFlexion(nbk::ChaineN const &forme, uint16_t n, FlexionsPossibles const &flexionsPossibles);
        void DecocheVariantePourFlexion(nbk::ChaineN const &forme, uint16_t n,
                                        FlexionsPossibles const &flexionsPossibles);
        // Back to the compact form when every possible inflection is chosen with
        // every form; otherwise tout is false and the map unchanged.
        void RecalculeAccepterTout(FlexionsPossibles const &flexionsPossibles);
        // One explicit entry per possible inflection, chosen with every form; tout
        // is left to the caller.
        void RecalculeFlexions(FlexionsPossibles const &flexionsPossibles);
        bool FlexionEstCochee(uint16_t n) const;
        bool VarianteEstCocheePourFlexion(nbk::ChaineN const &forme, uint16_t n) const;
        // False under tout; else no entry is chosen (an empty map included).
        bool AucuneSelection() const;
        void Init();

        // The JSON form: "Tout", and "TypesFlexion" (ascending numbers) when tout is
        // false. Reading keeps the low 16 bits of a number; the first element with a
        // number wins.
        void Serialise(ObjetJSON objet) const;
        void Deserialise(ObjetJSON objet);
    };

    using Exemple = std::pair<UniChaine, eTypeExempleAlerte>;
    using DeclencheurSupp = std::pair<nbk::ChaineN, nbk::ChaineN>; // trigger text, correction text

    // A new rule: type 0, case ignored, language set 1, every variant and
    // inflection, empty texts, a new identifier.
    AlertePerso();
    AlertePerso(AlertePerso const &) = default;
    AlertePerso(AlertePerso &&) noexcept = default;
    AlertePerso &operator=(AlertePerso const &) = default;
    AlertePerso &operator=(AlertePerso &&) noexcept = default;
    ~AlertePerso();

    // ---- Creation and identity ----
    static std::shared_ptr<AlertePerso> CreeAlertePerso();
    // A new shared copy of this rule with a new identifier.
    std::shared_ptr<AlertePerso> Clone() const;
    // Stores the identifier (and its integer form) when it differs.
    void MetsIdUnique(nbk::ChaineN id);
    nbk::ChaineN DonneIdUnique() const { return idUnique; }
    // The CRC-32 of the identifier's UTF-16 units, low byte first.
    uint32_t DonneIdEntier() const { return idEntier; }
    static uint32_t DonneIdEntier(nbk::ChaineN const &id);
    // Content equality: type, title, case, languages, trigger code and text,
    // further triggers, explanation, correction code and text, variants,
    // inflections, examples (in order). Identity, written forms, word
    // identifiers, states, parent and kept members take no part.
    bool operator==(AlertePerso const &autre) const;
    bool operator!=(AlertePerso const &autre) const { return !(*this == autre); }

    // ---- Trigger ----
    // A found word decides (its language, code, written form and identity; texte
    // and langue unused); null or an empty word makes a textual trigger of texte,
    // flagged unavailable when the word result was empty. The previous trigger
    // text and word identity are kept for the reanalysis.
    void MetsDeclencheur(InterfaceRovavo_MotResultat const *mot, nbk::ChaineN texte, uint32_t langue);
    nbk::ChaineN DonneDeclencheurTexte() const { return declencheurTexte; }
    nbk::ChaineN DonneFormeDeclencheurMot() const { return declencheurMot; }
    bool EstDeclencheurMot() const { return !declencheurCode.EstVide(); }
    bool EstDeclencheurTextuel() const { return declencheurCode.EstVide(); }
    bool PossedeDeclencheur() const { return EstDeclencheurMot() || !declencheurTexte.EstVide(); }
    UniChaine const &DonneCodeDeclencheur() const { return declencheurCode; }
    bool EstMotDeclencheurIndisponible() const { return motDeclencheurIndisponible; }
    // The trigger word looked up by its code, owned by the caller; null when the
    // code names no word (or rovavo is null).
    std::unique_ptr<InterfaceRovavo_MotResultat> DonneMotDeclencheur(InterfaceRovavo *rovavo) const;
    IdMot DonneIdMot() const { return idMot; }
    IdMot const *PreteIdMot() const { return &idMot; }
    IdMot const &PreteIdMotPrecedent() const { return idMotPrecedent; }
    // Ignored (emptied) for a word trigger; a check-only rule keeps no correction
    // texts. Old and new trigger texts go to the reanalysis set.
    void MetsDeclencheursSupp(std::vector<DeclencheurSupp> liste);
    std::vector<DeclencheurSupp> DonneDeclencheursSupp() const { return declencheursSupp; }
    std::vector<DeclencheurSupp> const &PreteDeclencheursSupp() const { return declencheursSupp; }
    std::set<nbk::ChaineN> const &PreteDeclencheursAReanalyser() const { return declencheursAReanalyser; }
    void OublieDeclencheursAReanalyser();

    // ---- Correction ----
    // Depends on the type: check only keeps nothing; replacement by a word takes
    // the word (null sets bit 0x20); replacement by a text takes the word's written
    // form, or texte.
    void MetsCorrection(InterfaceRovavo_MotResultat const *mot, nbk::ChaineN texte);
    nbk::ChaineN DonneSuggestion() const { return correctionTexte; }
    nbk::ChaineN DonneFormeCorrectionMot() const { return correctionMot; }
    bool EstCorrectionMot() const { return !correctionCode.EstVide(); }
    bool EstCorrectionTextuelle() const { return correctionCode.EstVide(); }
    UniChaine const &DonneCodeCorrection() const { return correctionCode; }
    bool EstMotCorrectionIndisponible() const { return motCorrectionIndisponible; }
    // A one-apostrophe trigger corrected by another apostrophe, or a correction
    // holding an apostrophe other than U+2019 and U+0027.
    bool EstCorrectionDApostrophe() const;
    std::unique_ptr<InterfaceRovavo_MotResultat> DonneMotCorrection(InterfaceRovavo *rovavo) const;
    IdMot DonneIdMotCorrection() const { return idMotCorrection; }
    IdMot const *PreteIdMotCorrection() const { return &idMotCorrection; }

    // ---- Texts, kind, case, languages ----
    // An empty titre takes the first predefined title of the rule's language
    // (French for the set 2, English for 4), when there is one.
    void MetsTitre(ContextePerso const &contexte, nbk::ChaineN titre);
    nbk::ChaineN DonneTitre() const { return titre; }
    void MetsExplication(nbk::ChaineN texte) { explication = std::move(texte); }
    nbk::ChaineN DonneExplication() const { return explication; }
    // Keeps the examples whose text is not empty, in order.
    void MetsExemples(std::vector<Exemple> liste);
    std::vector<Exemple> DonneExemples() const { return exemples; }
    void MetsType(eTypeAlertePerso t) { type = t; }
    eTypeAlertePerso DonneType() const { return type; }
    void MetsAttributsCasse(eTypeCasseAlertePerso c) { casse = c; }
    eTypeCasseAlertePerso DonneAttributsCasse() const { return casse; }
    // One bit per language (1 << eLangue): 2 French, 4 English, 6 both.
    void MetsLangue(uint32_t l) { langue = l; }
    uint32_t DonneLangue() const { return langue; }

    // ---- Variants and inflections ----
    void MetsVariantes(Variantes const &v) { variantesChoisies = v; }
    Variantes const &DonneVariantesChoisies() const { return variantesChoisies; }
    void MetsFlexions(Flexions const &f) { flexionsChoisies = f; }
    Flexions const &DonneFlexionsChoisies() const { return flexionsChoisies; }
    bool OnTesteVariante() const { return !variantesChoisies.tout; }
    bool OnTesteFlexion() const { return !flexionsChoisies.tout; }
    // forme matches the choice: typographic variants (spaces, dashes, apostrophes)
    // always unified, case ignored unless respecteCasse, accents never ignored.
    bool CorrespondAVariante(nbk::ChaineN const &forme, Variantes const &variantes, bool respecteCasse) const;
    bool CorrespondAVariante(nbk::ChaineN const &forme, bool respecteCasse) const;
    // A form met in a text, whose word has the inflections flexionsDuMot, matches
    // a chosen inflection among them and one of its chosen forms (case ignored).
    bool CorrespondAFlexions(std::set<uint16_t> const &flexionsDuMot, nbk::ChaineN const &forme) const;

    // ---- Categories of the trigger word ----
    nbk::ChaineN DonneCategAbregee() const;
    static nbk::ChaineN DonneCategAbregee(InterfaceRovavo_MotResultat const *mot);
    nbk::ChaineN DonneCategLongue() const;
    static nbk::ChaineN DonneCategLongue(InterfaceRovavo *rovavo, InterfaceRovavo_MotResultat const *mot);

    // ---- Parent list, words, state ----
    void MetsDicoParent(DicoAlertesPerso *dico) { dicoParent = dico; }
    DicoAlertesPerso *DonneDicoParent() const { return dicoParent; }
    // The parent list's identifier; empty without parent.
    nbk::ChaineN DonneIdentDico() const;
    // The alert collection's lexical interface, through the parent list's context.
    InterfaceRovavo *PreteRovavo() const;
    // Finds the trigger and correction words again by their codes: found words
    // refresh the rule from today's lexicon, lost ones set 0x10 or 0x20 and keep
    // their stored code and form, so that the rule is saved unchanged.
    void InitialiseMots();
    void Reinitialise() { InitialiseMots(); }
    // Tells the parent list that the rule's words or state changed.
    void TermineModifications();
    rdico::EtatMotDicoPerso DonneEtats() const { return etats; }
    // 7 for bit 0x40, else 6 for 0x20, 5 for 0x10, 4 for 0x08, 3 for 0x04, 2 for
    // 0x02, 1 for 0x01, else 0.
    uint8_t DonneEtat() const;

    // ---- Checks and messages ----
    // What the user must still complete, in the editor's order; empty when
    // nothing is missing.
    std::vector<ChaineLocalisable> DonneMessageEstOK() const;
    // A chosen type and nothing to complete.
    bool EstOK() const;
    // The explanation followed by the examples' markup (texts escaped for HTML).
    nbk::ChaineN DonneMessageHTML() const;

    // ---- JSON form ----
    // Writes the rule's members into objet (the caller supplies the object), then
    // the members kept from the last reading whose names were not written.
    void Serialise(ObjetJSON objet) const;
    // Reads a rule object into a newly made rule. The members read are taken out
    // of objet; the others are kept, in their order, and written back by
    // Serialise. With nouvelIdentifiant the stored identifier is ignored. A member
    // of another JSON type than its own reads as missing.
    void Deserialise(ObjetJSON objet, bool nouvelIdentifiant);
    // Whether a reading kept members it did not recognise.
    bool AClesConservees() const { return clesConservees != nullptr; }

protected:
    void AssigneIdUnique();
    // Removes one leading "<html>" and one trailing "</html>".
    void NettoieMessageHtml(nbk::ChaineN &texte) const;

private:
    nbk::ChaineN idUnique;
    UniChaine declencheurCode;
    bool motDeclencheurIndisponible = false;
    nbk::ChaineN declencheurMot;
    nbk::ChaineN declencheurTexte;
    nbk::ChaineN titre;
    nbk::ChaineN explication;
    eTypeAlertePerso type = kTypeAlertePersoNonChoisi;
    eTypeCasseAlertePerso casse = kCasseAlertePersoIgnoree;
    uint32_t langue = 1;
    Variantes variantesChoisies;
    Flexions flexionsChoisies;
    UniChaine correctionCode;
    bool motCorrectionIndisponible = false;
    nbk::ChaineN correctionMot;
    nbk::ChaineN correctionTexte;
    std::vector<Exemple> exemples;
    std::vector<DeclencheurSupp> declencheursSupp;
    // A private document holding only the unrecognised members; never changed once
    // made, shared by copies.
    std::shared_ptr<DocumentJSON> clesConservees;
    IdMot idMot;
    // Always the value for idUnique: computed when the identifier is set.
    uint32_t idEntier = 0;
    IdMot idMotCorrection;
    DicoAlertesPerso *dicoParent = nullptr;
    rdico::EtatMotDicoPerso etats = 0;
    std::set<nbk::ChaineN> declencheursAReanalyser;
    IdMot idMotPrecedent;
};
