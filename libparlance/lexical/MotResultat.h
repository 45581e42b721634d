#pragma once

// Word results of the lexical interface: what a look-up answers for one word. The
// record holds the word cut into prefix, word without affixes and suffix, its
// canonical form, categories, label, ending, numbers, position in the text, the
// dictionary it comes from and, for a dictionary word, its form (shared by copies).
//
// MotResultatImpl answers every property with the engine's default; the language
// modules derive their own word results from it and override what they know.
// MotResultatAmbi is the result of a form that is no dictionary word: an unknown
// word, a pseudo entry of a look-up, or a word rebuilt from an encoded fragment.

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "libcorekit/foundation/AttributsGen.h"
#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/types/InfoFormeDico.h"

class ContextePerso;
class InterfaceRovavoImpl;
class StructureTraduction;
class UniChaineFormatee;

class LIBPARLANCE_EXPORT MotResultatImpl : public InterfaceRovavo_MotResultat {
public:
    // Every member empty or 0, the insertion number -1.
    MotResultatImpl();
    // From a whole word: its first longueurPrefixe characters are the prefix, its
    // last longueurSuffixe the suffix, what lies between the word without affixes.
    // Lengths beyond the word are cut to it (the prefix first), so that a damaged
    // record never reads outside the word. The inflections, the dictionary
    // identifier and the form are taken over; the canonical form and the label stay
    // empty, the insertion number is -1.
    MotResultatImpl(UniChaine const &motEntier, UniChaine terminaison, UniChaine categ, UniChaine categPourTri,
                    int32_t noCateg, nbk::ListeC<uint8_t> nosFlexions, int32_t longueurPrefixe,
                    int32_t longueurSuffixe, uint32_t masqueFormat, int32_t reserve, int16_t debut, int16_t fin,
                    int32_t noMot, int32_t noMotRepresentant, typeMotRes type, nbk::ChaineN identDico,
                    std::shared_ptr<rdico::InfoFormeDico> infoForme);
    // From numbers: the word is stored whole as the word without affixes; the other
    // strings and the inflections stay empty, the numbers of position and format 0.
    MotResultatImpl(int32_t noMot, int32_t noMotRepresentant, UniChaine mot, int32_t noCateg, UniChaine prefixe,
                    UniChaine suffixe, typeMotRes type, nbk::ChaineN identDico,
                    std::shared_ptr<rdico::InfoFormeDico> infoForme);
    // Every member copied, the inflections duplicated, the form shared.
    MotResultatImpl(MotResultatImpl const &) = default;
    MotResultatImpl &operator=(MotResultatImpl const &) = default;
    ~MotResultatImpl() override;

    // ---- Forms ----
    // Prefix + word without affixes + suffix.
    UniChaine ChaineMot() const override;
    UniChaine ChaineMotPourTri() const override { return ChaineMot(); }
    UniChaine const &ChaineMotSansAffixes() const override { return mot; }
    // The settings do not change the spelling here; the modules may.
    UniChaine ChaineMotSelonReglages(ContextePerso const &) const override { return ChaineMot(); }
    // Prefix + canonical form without affixes + suffix.
    UniChaine FormeCanonique() const override;
    UniChaine FormeCanoniqueSansAffixes() const override { return formeCanonique; }
    // The canonical form with its affixes, a word joiner (U+2060) between a prefix
    // ending with "-" and the form, and between the form and a suffix starting
    // with "-", so that a line never breaks at such a hyphen.
    UniChaine FormeCanoniqueHTML() const override;
    UniChaine const &ChaineCateg() const override { return categ; }
    UniChaine ChaineCategPourTri() const override { return categPourTri; }
    UniChaine const &Prefixe() const override { return prefixe; }
    UniChaine const &Suffixe() const override { return suffixe; }
    UniChaine const &Etiquette() const override { return etiquette; }
    UniChaine const &Terminaison() const override { return terminaison; }

    // ---- Numbers and identity ----
    uint32_t MasqueFormat() const override { return masqueFormat; }
    int32_t NoInsertion() const override { return noInsertion; }
    int32_t NoMot() const override { return noMot; }
    int32_t NoMotRepresentant() const override { return noMotRepresentant; }
    int32_t NoCateg() const override { return noCateg; }
    int32_t DonneCategInterne() const { return noCateg; }
    int16_t DonneDebut() const { return debut; }
    void MetsDebut(int16_t valeur) override { debut = valeur; }
    int16_t DonneFin() const { return fin; }
    void MetsFin(int16_t valeur) { fin = valeur; }
    nbk::ListeC<uint8_t> const &NosFlexions() const override { return nosFlexions; }
    // The engine's own code narrows the inflections of a result in place.
    nbk::ListeC<uint8_t> &NosFlexionsModifiables() { return nosFlexions; }
    typeMotRes DonneTypeMot() const override { return type; }
    bool EstJoker() const override { return type == kMotResJoker; }
    nbk::ChaineN IdentDico() const override { return identDico; }
    std::shared_ptr<rdico::InfoFormeDico> InfoFormeDico() const override { return infoForme; }
    IdMot DonneIdMot() const override { return IdMot(identDico, noMot); }
    IdMot DonneIdMotRepresentant() const override { return IdMot(identDico, noMotRepresentant); }
    // The main dictionaries are "FR" and "EN".
    bool EstIdentDicoMerlace() const;

    // ---- Emptiness ----
    // No spelling, no category text, no word numbers.
    bool EstVide() const override;
    // Empties the word, the canonical form, both categories, the label, prefix and
    // suffix; the format mask, the numbers and the kind go to 0, the insertion
    // number to -1; the dictionary identifier is emptied and the form released. The
    // ending, start and end, the inflections and the auxiliary string stay.
    void Vide() override;

    // ---- Equivalence ----
    // The same word: without word numbers, the same spelling with affixes;
    // otherwise the same number, dictionary and equivalent category. False for null.
    bool MotEquivalent(InterfaceRovavo_MotResultat const *autre) const override;
    // Category numbers equal; the modules group categories.
    virtual bool CategsEquivalentes(int32_t a, int32_t b) const { return a == b; }
    // Whether this word is the one named by the arguments: with a word number, the
    // same number and dictionary, then the category number (when not 0) or the
    // external category; without, the same spelling (with and without affixes).
    virtual bool MotIdentique(UniChaine const &graphie, UniChaine const &categExterne, int32_t noMot,
                              int32_t noCateg, nbk::ChaineN const &identDico) const;
    // The word named by an encoded fragment; false for a fragment that does not decode.
    bool MotIdentique(UniChaine const &fragment) const override;

    // ---- Keys ----
    // The primary key of the word (1), its variant (2) or its inflected form (3); any
    // other type gives the empty string. A word without number, or presumed, is
    // keyed by its spelling whatever the type.
    UniChaine DonneClePrimaire(eTypClePrimaireMotResultat type) const override;

    // ---- Validity ----
    // May the discovery features offer the word: a numbered, sure dictionary word of
    // kind other than 2, not rebuilt, not from a personal dictionary, not a
    // censorable word while content filtering is on.
    bool EstValidePourDecouvertes(ContextePerso const &contexte) const override;
    // May the word games use it: valid for discoveries, no misprint entry, no locution.
    bool EstValidePourJeux(ContextePerso const &contexte) const override;
    // Excluded from keyword lists and relevance scoring: presumed, abbreviation,
    // symbol, or a one-character canonical form.
    virtual bool EstARejeterPourMotsCles() const;
    // The log-likelihood keyness of a word seen nbOccurrences times in a text of
    // nbMots words against its corpus frequency; 0 for a word seen once or less,
    // without frequency or excluded from keywords; negative when rarer than expected.
    double DonneScorePertinence(uint32_t nbOccurrences, uint32_t nbMots) const override;
    // True when the inflection number is not 0.
    virtual bool FlexionOKPourAlertePerso(uint16_t noFlexion, nbk::ChaineN const &forme) const;

    // ---- Properties the language modules answer (engine defaults) ----
    bool CategOKPourSubstitution(InterfaceRovavo_MotResultat const *) const override { return true; }
    int32_t DonneNbErreurs() const override { return 0; }
    bool EstAffichayEnEntreeAuxDicos() const override { return false; }
    bool EstAnalyseSlmt() const override { return false; }
    bool EstCensurable() const override { return false; }
    // Whether the article titles write the word without the final period of its
    // written form (an abbreviation ends a title without its own period); not
    // in the engine.
    virtual bool SansPointFinalDansTitre() const { return false; }
    bool EstNomPropre() const override { return false; }
    bool EstRetrocompatibleICloud() const override { return true; }
    virtual bool ASlmtErreurDeCasse() const { return true; }
    virtual bool ASlmtErreurDeCasseEtAccent() const { return true; }
    virtual bool AUnePhonetique(ContextePerso const &) const { return false; }
    virtual bool EstAbrev() const { return false; }
    virtual bool EstChiffre() const { return false; }
    virtual bool EstEntreeCoquille() const { return false; }
    // A headword of the dictionaries (not merely one of its forms).
    virtual bool EstEntree() const { return false; }
    // What the choice of a locution's most relevant word reads of a word: a word
    // the language passes over in a locution (an article, a preposition), a
    // category that it favours, one that it never chooses.
    virtual bool EstIgnorePourPertinenceDansLocution() const { return false; }
    virtual bool ACategAFavoriserMotLePlusPertinent() const { return false; }
    virtual bool CategDoitEtreExclueDeMotPlusPertinent() const { return false; }
    // The words pronounced like this one, owned by the caller; none here.
    virtual std::list<InterfaceRovavo_MotResultat *> DonneMotsHomophones(InterfaceRovavoImpl *interface) const;
    virtual bool EstLocution() const { return false; }
    virtual bool EstPonctuation() const { return false; }
    virtual bool EstSymbole() const { return false; }
    virtual bool EstSymboleDe() const { return false; }
    virtual int32_t DonneIndice() const { return 0; }
    // Whether a multi-word search keeps the word: by default a dictionary word
    // (a number other than 0); the language modules refine it.
    bool AcceptePourRechercheMultimot() const override { return noMot != 0; }
    // What the etymology's completion reads of a word (engine defaults: a
    // masculine word that is no affix, no locution and has no parent).
    virtual bool EstLocutionDisponiblePourPourLesCombis() const { return false; }
    virtual bool EstPrefixe() const { return false; }
    virtual bool EstSuffixe() const { return false; }
    virtual bool CategEstMasculin() const { return true; }
    virtual int32_t NumeroMotParent() const { return 0; }
    virtual UniChaine ChaineCategAuLong() const { return categ; }
    // The auxiliary string, the external category of the word's universal identifier.
    UniChaine const &ChaineAuxiliaire() const { return autre; }

    // ---- What the combinations and lexical-field pages read (engine defaults) ----
    // The results of a given dictionary override these where they know better: the
    // category of the word in the combinations (5 until then), its internal and
    // combinations' category texts, its lexical-field text, the description of its
    // sense in the combinations, and the lexeme with its index and category.
    virtual int32_t DonneCategCombi() const { return 5; }
    // What the multi-word search's co-occurrence groups read of a word: a word
    // that opens a group and needs a following word (a preposition), and a full
    // word that may follow it. The language modules know; false here.
    virtual bool EstPrepPourCombi() const { return false; }
    virtual bool EstMotPleinPourMultiMot() const { return false; }
    // Adds the word's usage marks for the senses of the mask to the marks of a
    // combination; none in the engine.
    virtual void AjouteMarquesCombi(ContextePerso const &, AttributsGen<uint8_t> &, uint64_t, bool) const {}
    // Whether a combination text makes this word a link to its headword; not in
    // the engine.
    virtual bool LienVedetteCombi() const { return false; }
    virtual UniChaine ChaineCategInterne() const { return UniChaine(); }
    virtual UniChaine ChaineChLex() const { return UniChaine(); }
    virtual UniChaine DonneCategPourBDCombis() const { return UniChaine(); }
    virtual UniChaine DonneDescrSensCombiInterne() const { return UniChaine(); }
    virtual UniChaine LexieAvecIndiceEtCateg() const { return UniChaine(); }
    virtual UniChaineFormatee DonneDescrSensCombi() const;
    // The combinations' side of the word, for its look-ups: the numbers of its
    // senses in the combinations (appended, in the order its pages show them), the
    // label of one sense (typeSortie 1: for a combinations page), and the word
    // number of the past participle that goes with it (0 for none). Nothing, an
    // empty label and 0 in the engine.
    virtual void DonneListeSensCombi(std::vector<uint8_t> &) const {}
    virtual UniChaineFormatee DonneDescrSensCombi(ContextePerso const &contexte, uint8_t noSens, int32_t typeSortie,
                                                  bool drapeau) const;
    virtual int32_t DonneNoMotPPCorrespondant(InterfaceRovavoImpl *) const { return 0; }
    // The word's strength (strong or weak) and polarity (positive or negative)
    // marks for the dictionaries' pages; 0 (none) in the engine.
    virtual int32_t DonneTraitFortFaiblePourDico(ContextePerso const &) const { return 0; }
    virtual int32_t DonneTraitPositifNegatifPourDico(ContextePerso const &) const { return 0; }

    // Whether the other word is among this word's translations into its language.
    // A null word is false without any look-up; the translations obtained are all
    // released.
    bool ACommeTraduction(InterfaceRovavo_MotResultat const *autre, InterfaceRovavo *interface) const;

    // ---- Translations ----
    // The word's translations into a language, best first, owned by the caller:
    // the precompiled ones when there are some, else (for a valid other language
    // and no content filtering) the targets of the translation records of the
    // word's senses, the one most records name first, then the more frequent,
    // each once. A word of a personal dictionary gets the words whose
    // translation it is and the translations its entry holds, whatever the
    // language asked. Empty without an interface.
    std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> Traductions(eLangue langue,
                                                                         InterfaceRovavo *interface) const override;
    // The translation records of the word's senses into a language, the
    // complementary ones left out; empty without the module of the word's
    // language or its senses data.
    std::vector<std::unique_ptr<StructureTraduction>> StructureTraductions(eLangue langue) const;
    // The bare form of each of those records, without prefix and suffix.
    virtual std::vector<UniChaine> DonneChainesTraduction(eLangue langue) const;
    // Whether this word is among the other word's translations into this word's
    // language; false for null.
    virtual bool EstUneTraductionDe(InterfaceRovavo_MotResultat *autre, InterfaceRovavo *interface) const;

protected:
    UniChaine mot;
    UniChaine formeCanonique;
    UniChaine categ;
    UniChaine categPourTri;
    UniChaine prefixe;
    UniChaine suffixe;
    UniChaine etiquette;
    UniChaine terminaison;
    uint32_t masqueFormat = 0;
    int32_t noInsertion = -1;
    int32_t noMot = 0;
    int32_t noMotRepresentant = 0;
    int32_t noCateg = 0;
    int32_t reserve = 0;
    int16_t debut = 0;
    int16_t fin = 0;
    nbk::ListeC<uint8_t> nosFlexions;
    typeMotRes type = kMotResNormal;
    nbk::ChaineN identDico;
    std::shared_ptr<rdico::InfoFormeDico> infoForme;
    UniChaine autre;

    // The engine's look-ups relabel their pseudo entries in place.
    friend class InterfaceRovavoImpl;

private:
    // The first source of translations: for a personal-dictionary word, the
    // reverse look-up and its entry's translations; else the module's
    // precompiled list, skipping what content filtering withholds.
    virtual std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>>
    TraductionsPrecompiles(eLangue langue, InterfaceRovavo *interface) const;
    // The word's module is loaded, the interface serves the other language,
    // and that language is a real one other than the word's own.
    bool EstLangueEtInterfaceRovavoValide(eLangue langue, InterfaceRovavo *interface) const;
};

// A result that is no dictionary word: an unknown word, a pseudo entry (wildcard
// pattern, multi-word expression) or a word rebuilt from an encoded fragment. It
// carries a set of languages (bit i for eLangue i) instead of a dictionary.
class LIBPARLANCE_EXPORT MotResultatAmbi : public MotResultatImpl {
public:
    MotResultatAmbi() = default;
    MotResultatAmbi(UniChaine const &mot, UniChaine categ, UniChaine categPourTri, uint32_t masqueFormat,
                    typeMotRes type, uint32_t langues);
    MotResultatAmbi(MotResultatAmbi const &) = default;
    MotResultatAmbi &operator=(MotResultatAmbi const &) = default;
    ~MotResultatAmbi() override;

    // A result rebuilt from a universal ("U") or external ("E") fragment: its
    // spelling, kind and language set travel, its mask is 0x300 for kind 2 and 0x4
    // otherwise. Null for any other text or a fragment that does not decode. The
    // two pointers are accepted and left untouched. Owned by the caller.
    static MotResultatAmbi *CreePourFragmentEncoday(UniChaine const &fragment, UniChaine *texte = nullptr,
                                                    int *valeur = nullptr);

    uint32_t DonneLangues() const { return langues; }
    // The lowest language of the set (bits 0 to 3), 0 when none.
    eLangue DonneLangue() const override;
    // Every category is equivalent.
    bool CategEquivalente(InterfaceRovavo_MotResultat const *, bool) const override { return true; }
    InterfaceRovavo_MotResultat *Clone() const override;
    UniChaine DonneCategPourEntreposageExterne() const override { return UniChaine(); }
    // The universal fragment of the spelling, kind and language set ("**U..."); the
    // flag is not used.
    UniChaine DonneFragmentEncoday(bool drapeau) const override;
    int32_t DonneFreqTotaleDuMot() const override { return -1; }
    bool VientDeDicoPerso() const override { return false; }
    bool EstInterjection() const override { return false; }
    bool EstPresumay() const override { return false; }
    // Never the word named by a fragment.
    bool MotIdentique(UniChaine const &) const override { return false; }
    bool EstRetrocompatibleICloud() const override { return false; }
    // No dictionary word behind it: no homophones, no inflections or variants.
    std::list<InterfaceRovavo_MotResultat *> DonneMotsHomophones(InterfaceRovavoImpl *) const override { return {}; }
    std::shared_ptr<StructureFlexionsVariantesML> DonneFlexionsVariantes(ContextePerso const &) const override
    {
        return nullptr;
    }
    std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> Traductions(eLangue,
                                                                         InterfaceRovavo *) const override
    {
        return {};
    }

private:
    uint32_t langues = 0;
};
