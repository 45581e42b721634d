#pragma once

// The entry of a personal dictionary (the canonical form of a word): its form,
// category, inflected forms with their types, traits as (trait, value) pairs,
// texts attached to traits (definitions, translations), an identifier and three
// marks. The base class is abstract: the bilingual and unmanaged-language entries
// are the engine's (InfoFormeCanoniqueDicoPersoMultilingue.h), the French and
// English ones the language modules'. The same class serves the glossaries, which
// fill entries from their own data and clear the personal-dictionary mark.
//
// An entry has no lock; the dictionary that holds it serialises access.
//
// Binary record (Ecris/Lis), the one stored in ".atq" files and in the "binaire"
// element of exchange files: uint32 identifier, form, uint32 category, Elias count
// of inflected forms then (uint8 type, form) each, Elias count of traits then
// (uint32, uint32) each, Elias count of trait strings then (uint32, text) each;
// integers little-endian, texts UTF-8 ending with a zero byte. Lis bounds every
// count by the bytes left and raises nbk::exceptions::ErreurDeserialisation on any
// truncated or damaged record, never allocating beyond the input's size; the entry
// is then partly filled and must not be kept. An entry read from outside data is
// checked with EstUneConfigLegale before use.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include <boost/container/small_vector.hpp>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/foundation/Diff.h"
#include "libcorekit/foundation/EnsembleTriay.h"
#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/foundation/Paire.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/text/IdentificateurMotUniversel.h"
#include "libparlance/types/ValeursDictionnaire.h"
#include "libparlance/types/ValeursLexicales.h"

class ContextePerso;
class InfoMot;
class InterfaceRovavo;
class InterfaceRovavoML;
class InterfaceRovavo_MotResultat;
class ImportIntermediaireDicoPerso;
class XMLGenerateurOuvrageImpl;
enum class eLangue : int32_t;
namespace nbk {
class FluxEntree;
class FluxSortie;
} // namespace nbk

namespace rdico {

class InterfaceRechercheDico;
class TamponEcritureDico;

// The trait strings in use.
inline constexpr uint32_t kTraitChaineDefinitionFR = 1;
inline constexpr uint32_t kTraitChaineDefinitionEN = 2;
inline constexpr uint32_t kTraitChaineTraductions = 30;

// The light record of a stored form: the entry's identifier, the form, a 16-bit
// word (bits 0-7 the word state, 8-11 the information nibble, 1 for a trade name,
// 12-15 the morphology mask) and the category.
class LIBPARLANCE_EXPORT InfoFormeDicoPerso {
public:
    InfoFormeDicoPerso() = default;
    InfoFormeDicoPerso(uint32_t identificateur, nbk::ChaineN forme, uint8_t etat, uint8_t info, uint8_t morpho,
                       uint16_t categ);
    InfoFormeDicoPerso(InfoFormeDicoPerso const &) = default;
    InfoFormeDicoPerso &operator=(InfoFormeDicoPerso const &) = default;

    virtual std::shared_ptr<InfoFormeDicoPerso> Clone() const = 0;
    virtual ~InfoFormeDicoPerso();
    virtual uint32_t Langue() const = 0;
    // The category's text (Part of the shared description), empty without one.
    virtual UniChaine ChaineCateg(ContextePerso const &contexte, uint64_t options) const;

    uint32_t Identificateur() const { return identificateur; }
    void MetsIdentificateur(uint32_t ident) { identificateur = ident; }
    nbk::ChaineN const &Forme() const { return forme; }
    void MetsForme(nbk::ChaineN const &f) { forme = f; }
    uint8_t Etat() const { return static_cast<uint8_t>(mot & 0xFF); }
    void MetsEtat(uint8_t etat) { mot = static_cast<uint16_t>((mot & 0xFF00) | etat); }
    uint8_t Info() const { return static_cast<uint8_t>((mot >> 8) & 0xF); }
    void MetsInfo(uint8_t info) { mot = static_cast<uint16_t>((mot & 0xF0FF) | ((info & 0xF) << 8)); }
    uint8_t InfoMorpho() const { return static_cast<uint8_t>((mot >> 12) & 0xF); }
    void MetsInfoMorpho(uint8_t m) { mot = static_cast<uint16_t>((mot & 0x0FFF) | ((m & 0xF) << 12)); }
    uint16_t Categ() const { return categ; }
    void MetsCateg(uint16_t c) { categ = c; }
    // The user accepted the forms: the state becomes 0.
    void AccepterLaMorpho() { MetsEtat(0); }

private:
    uint32_t identificateur = 0;
    nbk::ChaineN forme;
    uint16_t mot = 0;
    uint16_t categ = 0;
};

// A form to export with its tag, and whether the tab-separated export writes it.
struct LIBPARLANCE_EXPORT PaireFormeBalise {
    nbk::ChaineN balise;
    nbk::ChaineN forme;
    bool drapeau = false;
};

// Watches one change of an entry's traits: made before the change, released
// after it; a module's entry may act when it is released.
class LIBPARLANCE_EXPORT VerifieChangementMorpho {
public:
    virtual ~VerifieChangementMorpho();
};

struct DiffInfoFormeCanoniqueDicoPerso {};

// A short list kept in its owner while it has at most N elements (an entry's
// inflected forms, traits and trait texts: a few each, added one by one as an
// import matches attributes), with the linked list's names for what the entry's
// callers use.
template <typename T, std::size_t N>
class ListeEnPlace : public boost::container::small_vector<T, N> {
    using Base = boost::container::small_vector<T, N>;

public:
    ListeEnPlace() = default;
    ListeEnPlace(std::initializer_list<T> valeurs) : Base(valeurs) {}
    explicit ListeEnPlace(nbk::ListeC<T> const &liste) : Base(liste.begin(), liste.end()) {}
    ListeEnPlace &operator=(nbk::ListeC<T> const &liste)
    {
        this->assign(liste.begin(), liste.end());
        return *this;
    }

    uint64_t Taille() const { return this->size(); }
    bool EstVide() const { return this->empty(); }
    void Ajoute(T valeur) { this->push_back(std::move(valeur)); }
    void Vide() { this->clear(); }
    // Before element i; at the count, appends; beyond it, does nothing.
    void Insere(uint64_t i, T valeur)
    {
        if (i <= this->size())
            this->insert(this->begin() + static_cast<std::ptrdiff_t>(i), std::move(valeur));
    }
    // The i-th element; nothing past the end.
    void Enleve(uint64_t i)
    {
        if (i < this->size())
            this->erase(this->begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Every element the predicate names.
    template <typename Predicat>
    void EnleveElement(Predicat const &predicat)
    {
        this->erase(std::remove_if(this->begin(), this->end(), predicat), this->end());
    }
    nbk::ListeC<T> VersListeC() const
    {
        nbk::ListeC<T> liste;
        for (T const &v : *this)
            liste.Ajoute(v);
        return liste;
    }
};

class LIBPARLANCE_EXPORT InfoFormeCanoniqueDicoPerso {
public:
    using Trait = nbk::Paire<uint32_t, uint32_t>;
    using TraitChaine = nbk::Paire<uint32_t, nbk::ChaineN>;
    // The inflected forms, kept in the entry: most entries have one to four,
    // and an import makes tens of thousands of entries at once.
    using ListeFlexions = ListeEnPlace<InfoFormeFlechieDicoPerso, 4>;
    using ListeTraits = nbk::ListeC<Trait>;
    using ListeTraitsChaine = nbk::ListeC<TraitChaine>;
    // How the entry keeps its traits (the lists above are what it takes and
    // what its differences carry).
    using TraitsEnPlace = ListeEnPlace<Trait, 4>;
    using TraitsChaineEnPlace = ListeEnPlace<TraitChaine, 2>;

    enum diff_element : int {
        diff_langue = 0,
        diff_identificateur = 1,
        diff_vedette = 2,
        diff_forme = 3,
        diff_categ = 4,
        diff_nouveau = 5,
        diff_dico_perso = 6,
        diff_morpho_modifiee = 7,
        diff_flexions = 8,
        diff_traits = 9,
        diff_traits_chaine = 10,
    };
    // The value of one field; the empty value is the unsigned int 0.
    using diff_valeur =
        std::variant<unsigned int, nbk::ChaineN, bool, unsigned char, ListeFlexions, ListeTraits, ListeTraitsChaine>;
    using diff_resultat = nbk::diff::resultat<DiffInfoFormeCanoniqueDicoPerso, diff_element, diff_valeur>;

    static constexpr uint32_t kValeurTraitAbsente = 0xFFFFFFFFu;

    InfoFormeCanoniqueDicoPerso();
    InfoFormeCanoniqueDicoPerso(InfoFormeCanoniqueDicoPerso const &);
    InfoFormeCanoniqueDicoPerso &operator=(InfoFormeCanoniqueDicoPerso const &);

    // ---- Virtual operations ----
    virtual ~InfoFormeCanoniqueDicoPerso();
    virtual std::shared_ptr<InfoFormeCanoniqueDicoPerso> Clone() const = 0;
    // The language number (2 French, 4 English, 6 bilingual, others unmanaged).
    virtual uint32_t Langue() const = 0;
    // Copies the text (normalised when asked); when it differs from the form, the
    // form and the headword become it. Inference is for subclasses.
    virtual void MetsForme(nbk::ChaineN const &texte, bool inferer, bool normaliser);
    virtual void MetsFormeEtInfere(nbk::ChaineN const &texte, bool drapeau);
    virtual bool ExporteAttributs() const;
    virtual bool FlexionsSontInferees() const;
    virtual void MetsCategEtInfere(uint32_t categ) = 0;
    // The category's text for display, the null text for an unknown category.
    virtual UniChaine ChaineCateg(ContextePerso const &contexte, uint64_t options) const;
    virtual std::shared_ptr<InfoFormeDicoPerso> DonneInfoFormeDicoPerso(uint8_t etat) const = 0;
    virtual void RepareConfig();
    virtual bool RepareConfigImportation(nbk::ChaineN const &vedette) = 0;
    virtual uint8_t MasqueMorpho() const = 0;
    virtual void MetsAJourFormeSelonFlexions() = 0;
    virtual void MetsAJourFlexionSelonForme(bool normaliser, bool toutes) = 0;
    virtual void MetsAJourFlexionsAvecImportation(ImportIntermediaireDicoPerso &import) = 0;
    virtual void _MetsFormesFlechies(ListeFlexions const &formes);
    virtual nbk::ChaineN const &FormePourFormeFlechieAvecType(uint8_t type) const;
    virtual bool EstNomCommercial() const;
    virtual bool PeutExporterXML() const;
    virtual uint8_t PanneauFlexions() const = 0;
    virtual void FormesFlechiesAExporter(nbk::ListeC<PaireFormeBalise> &formes, nbk::ChaineN &balise) const = 0;
    virtual uint32_t IdentCategorieRAPourMot(bool *trouvee);
    virtual std::shared_ptr<VerifieChangementMorpho> CreeVerifieChangementMorphoPtr() = 0;
    virtual uint8_t TypeFormeFlechiePrincipale() const;
    virtual bool EstAmbigenre() const;
    virtual bool EstFeminin() const;
    virtual bool EstMasculin() const;
    virtual bool EstSingulier() const;
    virtual bool EstPluriel() const;
    virtual void MetsValeurDuTrait(uint32_t trait, uint32_t valeur, bool garderZero);
    virtual void MetsDefinition(eLangue langue, nbk::ChaineN const &definition) = 0;
    virtual nbk::ChaineN const &Definition(eLangue langue) const = 0;
    virtual nbk::ListeC<eLangue> LanguesPourDefinition() const = 0;
    virtual void MetsTraductions(std::vector<IdentificateurMotUniversel> traductions);
    virtual std::vector<IdentificateurMotUniversel> Traductions() const;
    virtual void MetsTraductionsChaine(nbk::ChaineN const &texte);
    virtual nbk::ChaineN TraductionsChaine() const;
    virtual void InitAvecForme(nbk::ChaineN const &texte);
    virtual void InitAvecInfoMot(InfoMot const *infoMot, nbk::ChaineN const &texte, uint32_t numero);
    virtual void AjusteTraitsApresImportation();
    virtual bool EstUneConfigLegale(ChaineLocalisable *explication) const;
    virtual void InitChoixDefaut();
    virtual bool CompareFlexions(std::shared_ptr<InfoFormeCanoniqueDicoPerso> const &autre,
                                 ListeFlexions &sortie) const;
    virtual void DonneResumeConjugaison(ContextePerso const &contexte, nbk::ChaineN &resume,
                                        unsigned char *groupe) const = 0;
    virtual bool CategValideSelonChaine(nbk::ChaineN const &texte) = 0;
    virtual uint32_t DonneCategSelonChaine(nbk::ChaineN const &texte) = 0;
    virtual nbk::ChaineN const &DonneChaineExportationSelonCategDicoPerso(ContextePerso const &contexte,
                                                                         uint32_t categ) = 0;
    virtual bool EquivalentSaufIdentificateur(InfoFormeCanoniqueDicoPerso const &autre) const;
    virtual bool operator==(InfoFormeCanoniqueDicoPerso const &autre) const;
    // Eleven field results, keys 0 to 10; this entry is the older version.
    virtual std::vector<std::shared_ptr<nbk::diff::resultat_generique>>
    diff(std::optional<std::reference_wrapper<InfoFormeCanoniqueDicoPerso const>> autre,
         nbk::diff::action action) const;
    // Applies the first result's current value; raises std::bad_variant_access
    // when the value does not fit the field (which is then unchanged).
    virtual void applique_diff(std::shared_ptr<nbk::diff::resultat_generique> resultat,
                               std::shared_ptr<nbk::diff::resultat_generique> autre,
                               nbk::diff::resous_doublon resolution);

    // The summary of the word for one kind of dictionary; the base answers its
    // text traits (a glossary's definitions), joined by "; ", whatever the kind.
    virtual void DonneResume(nbk::ChaineN &sortie, ContextePerso const &contexte, eLangue langue,
                             ResumesDicos::eTypeDictionnaire type) const;
    // Appends the summaries of the word; false, with nothing appended, when none.
    virtual bool DonneResumes(ContextePerso const &contexte, eLangue langue,
                              nbk::ListeT<ResumesDicos::Resume> &resumes) const;
    // A new definitions-article generator (owned by the caller); the base has none.
    virtual XMLGenerateurOuvrageImpl *CreeGenerateur(InterfaceRovavo_MotResultat *mot,
                                                     InterfaceRechercheDico &dictionnaire, InterfaceRovavo *interface,
                                                     InterfaceRovavoML *interfaceML, int type) const;

    // ---- Copying from another entry ----
    // Everything but the identifier and the new mark.
    void InitAvecMot(std::shared_ptr<InfoFormeCanoniqueDicoPerso> const &autre);

    // ---- Marks ----
    uint32_t Identificateur() const { return identificateur; }
    void MetsIdentificateur(uint32_t ident) { identificateur = ident; }
    bool EstNouveau() const { return estNouveau; }
    void MetsEstNouveau(bool oui) { estNouveau = oui; }
    bool EstDicoPerso() const { return estDicoPerso; }
    void MetsEstDicoPerso(bool oui) { estDicoPerso = oui; }
    bool AMorphoModifiee() const { return morphoModifiee; }
    void MetsAMorphoModifiee(bool oui) { morphoModifiee = oui; }

    // ---- Form and headword ----
    nbk::ChaineN const &Forme() const { return forme; }
    nbk::ChaineN const &Vedette() const { return vedette; }
    void MetsVedette(nbk::ChaineN const &texte, bool normaliser);
    // The form and the headword become the text, normalised when asked.
    void _MetsForme(nbk::ChaineN const &texte, bool normaliser);
    // The text with the category's affix mark: a trailing "-" for category 9
    // (second counter 1); both counters 0 first.
    nbk::ChaineN FormeAvecAffixes(uint32_t *avant, uint32_t *apres) const;
    nbk::ChaineN FormeAvecAffixes(nbk::ChaineN const &texte, uint32_t *avant, uint32_t *apres) const;

    // ---- Category ----
    uint32_t Categ() const { return categ; }
    void _MetsCateg(uint32_t c) { categ = c; }
    bool EstVerbe() const { return categ == 8; }

    // ---- Inflected forms ----
    ListeFlexions const &FormesFlechies() const { return formesFlechies; }
    ListeFlexions &FormesFlechies() { return formesFlechies; }
    void AjouteFormeFlechie(InfoFormeFlechieDicoPerso const &forme) { formesFlechies.Ajoute(forme); }
    void AjouteFormeFlechieDeImportation(uint8_t type, nbk::ChaineN const &texteTabule,
                                         nbk::ChaineN const &texteXML, bool estXML);
    void MetsFormesFlechies(ListeFlexions const &formes);
    void MetsFormePourFormeFlechieAvecType(uint8_t type, nbk::ChaineN const &texte, bool normaliser);
    void _MetsFormePourFormeFlechieAvecType(uint8_t type, nbk::ChaineN const &texte, bool normaliser);
    void _RetireFormeFlechieAvecType(uint8_t type);
    bool AUneFormeFlechieAvecType(uint8_t type) const;
    void DonneIndexFlexions(nbk::ChaineN const &texte, nbk::ListeC<uint64_t> &positions) const;
    bool FlexionsSontToutesEquivalentesALaForme() const;
    nbk::ListeT<unsigned char> TypesFormesFlechiesTries() const;
    // Whether those types are exactly these, in increasing order (the gender and
    // number tests of the language entries).
    bool TypesFormesFlechiesSont(std::initializer_list<unsigned char> types) const;
    nbk::EnsembleTriay<nbk::ChaineN> ToutesLesFormes() const;

    // ---- Traits ----
    bool ATrait(uint32_t trait) const;
    // The first pair's value; kValeurTraitAbsente when none.
    uint32_t ValeurDuTrait(uint32_t trait) const;
    void RetireValeurDuTrait(uint32_t trait);
    void AjouteTraitBooleen(uint32_t trait);
    void MetsTraits(ListeTraits const &traits);
    void MetsEnsembleTraits(ListeTraits const &traits);
    TraitsEnPlace const &PreteTraits() const { return traits; }
    TraitsChaineEnPlace const &PreteTraitsChaine() const { return traitsChaine; }
    nbk::ChaineN const &ChaineDuTrait(uint32_t trait) const;
    void MetsChaineDuTrait(uint32_t trait, nbk::ChaineN const &texte);
    void RetireChaineDuTrait(uint32_t trait);
    void MetsTraitsChaine(ListeTraitsChaine const &traits);
    // Removes the traits that neither the category's nor the language's attributes
    // offer.
    void NettoieTraitsInvalides();
    bool PossedeUnTraitDeSesAttributs() const;

    // ---- Translations ----
    bool ACommeTraduction(std::pair<nbk::ChaineN, unsigned int> const &mot) const;

    // ---- Record ----
    uint64_t Ecris(nbk::FluxSortie &flux) const;
    // The same bytes into a save's block.
    void Ecris(TamponEcritureDico &tampon) const;
    void Lis(nbk::FluxEntree &flux);

protected:
    // The value of a field for diff.
    diff_valeur ValeurDiff(diff_element cle) const;

private:
    template <typename Ecrivain>
    void EcrisChamps(Ecrivain &sortie) const;

    uint32_t identificateur = 0;
    nbk::ChaineN vedette;
    nbk::ChaineN forme;
    uint32_t categ = 0;
    bool estNouveau = false;
    bool estDicoPerso : 1;
    bool morphoModifiee : 1;
    ListeFlexions formesFlechies;
    TraitsEnPlace traits;
    TraitsChaineEnPlace traitsChaine;
};

// An entry whose inflected forms carry gender and number (types 1 and 2 the
// masculine singular and plural, 3 and 4 the feminine ones), so that its gender
// and number follow from the types of its forms, and that keeps one definition
// in French and one in English.
class LIBPARLANCE_EXPORT InfoFormeCanoniqueDicoPersoGenreNombre : public InfoFormeCanoniqueDicoPerso {
public:
    bool EstAmbigenre() const override;
    bool EstFeminin() const override;
    bool EstMasculin() const override;
    bool EstSingulier() const override;
    bool EstPluriel() const override;
    // Other languages keep none.
    void MetsDefinition(eLangue langue, nbk::ChaineN const &definition) override;
    nbk::ChaineN const &Definition(eLangue langue) const override;

protected:
    // Appends the four forms, tagged "ms", "mp", "fs" and "fp", and names their
    // element "flexions".
    void AjouteFormesGenreNombreAExporter(nbk::ListeC<PaireFormeBalise> &formes, nbk::ChaineN &balise) const;
};

// Ends with a forbidden punctuation: a punctuation character other than "!", "."
// and "?", not a hyphen, and not a ")" of a text that holds a "(".
LIBPARLANCE_EXPORT bool SeTermineParPonctuationInterdite(nbk::ChaineN const &texte);

} // namespace rdico
