#pragma once

// The attributes a personal-dictionary entry may carry: yes/no properties that each
// set a trait (a number) on the entry, gathered in groups of a kind (exclusive,
// multiple, headings, hidden), an attribute possibly owning a group of
// sub-attributes. Each attribute has a label and an explanation for the editor and
// the strings that name it in import and export files, each for a mask of
// languages.
//
// All three classes are values: copies are deep.

#include <cstdint>
#include <utility>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

class ContextePerso;

namespace rdico {

class AttributDicoPerso;

// A group of attributes: its kind, whether an entry may go without any of them,
// and the attributes in order.
class LIBPARLANCE_EXPORT AttributsDicoPerso {
public:
    enum eTypeGroupeAttributs : int32_t {
        // The group of an attribute that has no sub-attributes.
        GroupeIndefini = 0,
        // One attribute applies (radio buttons); unless the group is optional, an
        // imported entry must match exactly one.
        GroupeExclusif = 1,
        // Any number apply (check boxes).
        GroupeMultiple = 2,
        // Each attribute is a heading; the choice is made among its sub-attributes.
        GroupeRubriques = 3,
        // Hidden: every trait of its attributes is a hidden trait of the category.
        GroupeCache = 4,
    };
    using Liste = nbk::ListeT<AttributDicoPerso>;

    AttributsDicoPerso();
    // Takes over the list's contents; not optional.
    AttributsDicoPerso(eTypeGroupeAttributs type, Liste liste);
    AttributsDicoPerso(AttributsDicoPerso const &autre);
    AttributsDicoPerso(AttributsDicoPerso &&autre) noexcept;
    AttributsDicoPerso &operator=(AttributsDicoPerso const &autre);
    AttributsDicoPerso &operator=(AttributsDicoPerso &&autre) noexcept;
    ~AttributsDicoPerso();

    eTypeGroupeAttributs TypeGroupe() const { return typeGroupe; }
    void MetsTypeGroupe(eTypeGroupeAttributs type) { typeGroupe = type; }
    bool EstFacultatif() const { return facultatif; }
    void MetsEstFacultatif(bool valeur) { facultatif = valeur; }
    Liste const &ListeAttributs() const { return attributs; }
    void MetsListeAttributs(Liste const &liste);

    void AjouteSousAttribut(AttributDicoPerso const &attribut);
    void AjouteSousAttribut(AttributDicoPerso const &attribut, eTypeGroupeAttributs type, bool facultatif);

    // The traits of its attributes, in order, each attribute's sub-attributes
    // before its own trait; duplicates remain.
    nbk::ListeC<uint32_t> TousLesTraitsPossibles() const;
    // Whether the trait is among them (without building the list).
    bool AdmetTrait(uint32_t trait) const;
    UniChaine GenereDocumentation(uint64_t retrait) const;

private:
    eTypeGroupeAttributs typeGroupe = GroupeIndefini;
    bool facultatif = false;
    Liste attributs;
};

class LIBPARLANCE_EXPORT AttributDicoPerso {
public:
    // A string naming the attribute in exchange files, for a mask of languages.
    using ChaineExporteeMasque = std::pair<uint32_t, UniChaine>;

    AttributDicoPerso();
    // No exported string, an empty sub-group of kind 0.
    AttributDicoPerso(ChaineLocalisable const &etiquette, uint32_t trait, uint32_t second,
                      ChaineLocalisable const &explication, UniChaine const &donnee = UniChaine());
    AttributDicoPerso(AttributDicoPerso const &);
    AttributDicoPerso(AttributDicoPerso &&) noexcept;
    AttributDicoPerso &operator=(AttributDicoPerso const &);
    AttributDicoPerso &operator=(AttributDicoPerso &&) noexcept;
    ~AttributDicoPerso();

    UniChaine const &Donnee() const { return donnee; }
    ChaineLocalisable const &EtiquetteLocalisable() const { return etiquette; }
    ChaineLocalisable const &ExplicationLocalisable() const { return explication; }
    // Localised for the context, thin spaces turned into no-break spaces.
    UniChaine Etiquette(ContextePerso const &contexte) const;
    UniChaine Explication(ContextePerso const &contexte) const;
    uint32_t Trait() const { return trait; }
    void MetsTrait(uint32_t t) { trait = t; }
    // Stored and copied; the engine gives it no meaning.
    uint32_t Second() const { return second; }

    nbk::ListeT<ChaineExporteeMasque> const &ChainesExportees() const { return chainesExportees; }
    // The first exported string whose mask holds the bit of the context's interface
    // language, else the first one, else the null text.
    UniChaine const &ChaineExportee(ContextePerso const &contexte) const;
    UniChaine const &ChaineExportee(uint32_t masqueLangue) const;
    // Equal (exactly) to one of the exported strings, whatever its mask.
    bool EstUneChaineExportee(UniChaine const &texte) const;
    void MetsChaineExportee(UniChaine const &texte, uint32_t masque);
    void MetsChainesExportees(UniChaine const &a, uint32_t masqueA, UniChaine const &b, uint32_t masqueB);
    void MetsChainesExportees(UniChaine const &a, UniChaine const &b, uint32_t masque);

    AttributsDicoPerso const &SousAttributs() const { return sousAttributs; }
    void AjouteSousAttribut(AttributDicoPerso const &attribut);
    void AjouteSousAttribut(AttributDicoPerso const &attribut, AttributsDicoPerso::eTypeGroupeAttributs type,
                            bool facultatif);
    void MetsSousAttributs(AttributsDicoPerso const &groupe);

    // The traits of its sub-group, then its own trait unless it is 0.
    nbk::ListeC<uint32_t> TousLesTraitsPossibles() const;
    bool AdmetTrait(uint32_t trait) const;
    UniChaine GenereDocumentation(uint64_t retrait) const;

private:
    UniChaine donnee;
    ChaineLocalisable etiquette;
    ChaineLocalisable explication;
    uint32_t trait = 0;
    uint32_t second = 0;
    nbk::ListeT<ChaineExporteeMasque> chainesExportees;
    AttributsDicoPerso sousAttributs;
};

// The attribute groups of a category or a language, in order.
class LIBPARLANCE_EXPORT ListeAttributsDicoPerso {
public:
    ListeAttributsDicoPerso() = default;
    explicit ListeAttributsDicoPerso(AttributsDicoPerso const &groupe) { liste.Ajoute(groupe); }

    void Ajoute(AttributsDicoPerso const &groupe) { liste.Ajoute(groupe); }
    nbk::ListeC<AttributsDicoPerso> &PreteListe() { return liste; }
    nbk::ListeC<AttributsDicoPerso> const &PreteListe() const { return liste; }

    nbk::ListeC<uint32_t> TousLesTraitsPossibles() const;
    // Whether the trait is among them (without building the list).
    bool AdmetTrait(uint32_t trait) const;
    // The traits of the hidden groups (kind GroupeCache) only.
    nbk::ListeC<uint32_t> TousLesTraitsCaches() const;
    UniChaine GenereDocumentation() const;

private:
    nbk::ListeC<AttributsDicoPerso> liste;
};

} // namespace rdico
