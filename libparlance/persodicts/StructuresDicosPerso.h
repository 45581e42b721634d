#pragma once

// The shared description of what a personal dictionary may hold: the languages
// offered, the categories of each language with their labels, the attributes an
// entry may carry, the panels of inflections that the entry editors show and the
// tags of the exchange format. The personal-dictionary engine fills it when the
// language modules register; the editors read it through its accessors.
//
// Every record owns its fields and copies deeply (lists and tables node by node),
// except the categories, held by shared pointers that copies share. A move takes
// the storage of the lists and tables, leaves them empty in the source and
// copies the other fields. Labels are ChaineLocalisable values (translated only
// when shown) and copy byte for byte.

#include <cstdint>
#include <memory>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/foundation/Paire.h"
#include "libcorekit/foundation/TableTriee.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/persodicts/AttributsDicoPerso.h"

class ContextePerso;

namespace rdico {

// The one-bit mask of an inflected form's type: bit t-1 for types 1 to 8; 0 for
// type 0 and for the types above 8, which no mask can hold.
LIBPARLANCE_EXPORT uint32_t DonneMasqueTypeFormeFlechie(uint8_t type);

// A panel of the inflection editor: buttons that select a group of inflected forms
// at once, one input per inflected form, and the distinct form types of the panel.
class LIBPARLANCE_EXPORT PanneauFlexions {
public:
    class LIBPARLANCE_EXPORT BoutonSelection {
    public:
        BoutonSelection() = default;
        BoutonSelection(ChaineLocalisable const &etiquette, nbk::ListeC<uint8_t> const &selection)
            : etiquette(etiquette), selection(selection)
        {
        }

        ChaineLocalisable const &Etiquette() const { return etiquette; }
        // The form types the button selects.
        nbk::ListeC<uint8_t> const &Selection() const { return selection; }

    private:
        ChaineLocalisable etiquette;
        nbk::ListeC<uint8_t> selection;
    };

    class LIBPARLANCE_EXPORT Flexion {
    public:
        Flexion() = default;
        Flexion(uint8_t type, ChaineLocalisable const &etiquette, ChaineLocalisable const &placeHolder)
            : type(type), etiquette(etiquette), placeHolder(placeHolder)
        {
        }

        uint8_t Type() const { return type; }
        ChaineLocalisable const &Etiquette() const { return etiquette; }
        // The text the input shows while it is empty.
        ChaineLocalisable const &PlaceHolder() const { return placeHolder; }

        // One input per form type: the labels do not count.
        bool operator==(Flexion const &autre) const { return type == autre.type; }

    private:
        uint8_t type = 0;
        ChaineLocalisable etiquette;
        ChaineLocalisable placeHolder;
    };

    PanneauFlexions() = default;
    // Copies both lists; the form types are those of the inflections, in order, then
    // those the buttons select that are not listed yet.
    PanneauFlexions(nbk::ListeC<BoutonSelection> const &boutons, nbk::ListeC<Flexion> const &flexions);

protected:
    void _RemplirTypesFormesFlechies();

public:

    nbk::ListeC<BoutonSelection> const &BoutonsSelection() const { return boutons; }
    nbk::ListeC<Flexion> const &Flexions() const { return flexions; }
    nbk::ListeC<uint8_t> const &TypesFormesFlechies() const { return types; }
    // No inflection to enter (buttons alone do not count).
    bool EstVide() const { return flexions.EstVide(); }
    // A field has the type or a button selects it.
    bool ATypeFlexion(uint8_t type) const;

private:
    nbk::ListeC<BoutonSelection> boutons;
    nbk::ListeC<Flexion> flexions;
    nbk::ListeC<uint8_t> types;
};

// A language offered for personal dictionaries.
class LIBPARLANCE_EXPORT LangueDicoPerso {
public:
    LangueDicoPerso() = default;
    LangueDicoPerso(uint32_t noLangue, ChaineLocalisable const &etiquette) : noLangue(noLangue), etiquette(etiquette)
    {
    }

    uint32_t NoLangue() const { return noLangue; }
    ChaineLocalisable const &DonneEtiquette() const { return etiquette; }

private:
    uint32_t noLangue = 0;
    ChaineLocalisable etiquette;
};

// A category an entry may have in one language, with the kind of its morphology
// panel and its labels; how its name is shown belongs to the language's category
// class.
class LIBPARLANCE_EXPORT CategDicoPerso {
public:
    CategDicoPerso() = default;
    CategDicoPerso(uint32_t noCateg, uint8_t sortePanneauMorpho, ChaineLocalisable const &etiquette,
                   ChaineLocalisable const &nomLong, ChaineLocalisable const &nomCourt)
        : noCateg(noCateg), sortePanneauMorpho(sortePanneauMorpho), etiquette(etiquette), nomLong(nomLong),
          nomCourt(nomCourt)
    {
    }
    CategDicoPerso(CategDicoPerso const &) = default;
    CategDicoPerso &operator=(CategDicoPerso const &) = default;
    virtual ~CategDicoPerso();

    // The text shown after a word of the category: flags bit 0 the gender, bit 1
    // the number, bit 2 the abbreviated forms, bit 3 the gender also when the word
    // has all four forms; info bit 0 a commercial name; masqueMorpho the entry's
    // gender-and-number mask (bit t-1 for inflected-form type t).
    virtual UniChaine ChaineCateg(ContextePerso const &contexte, uint64_t flags, uint8_t info,
                                  uint8_t masqueMorpho) const = 0;

    uint32_t NoCateg() const { return noCateg; }
    uint8_t SortePanneauMorpho() const { return sortePanneauMorpho; }
    ChaineLocalisable const &Etiquette() const { return etiquette; }
    ChaineLocalisable const &NomLong() const { return nomLong; }
    ChaineLocalisable const &NomCourt() const { return nomCourt; }

private:
    uint32_t noCateg = 0;
    uint8_t sortePanneauMorpho = 0;
    ChaineLocalisable etiquette;
    ChaineLocalisable nomLong;
    ChaineLocalisable nomCourt;
};

// The engine's own categories: the text of ChaineCateg is the full or the
// abbreviated name followed by the gender and the number.
class LIBPARLANCE_EXPORT CategDicoPersoML : public CategDicoPerso {
public:
    using CategDicoPerso::CategDicoPerso;
    CategDicoPersoML(CategDicoPersoML const &) = default;
    CategDicoPersoML &operator=(CategDicoPersoML const &) = default;
    ~CategDicoPersoML() override;

    UniChaine ChaineCateg(ContextePerso const &contexte, uint64_t flags, uint8_t info,
                          uint8_t masqueMorpho) const override;
    // " masculin", " f. pl."...: the gender part then the number part, each
    // localised and beginning with a space; the null text for a mask of 0.
    static UniChaine ChaineGenreNombreCateg(ContextePerso const &contexte, uint64_t flags, uint8_t masqueMorpho);
};

class CreationInfoFormeCanoniqueDicoPerso;

class LIBPARLANCE_EXPORT StructuresDicosPerso {
public:
    using CleCateg = nbk::Paire<uint32_t, uint32_t>; // (language, category)

    // The shared instance, built on the first call under a run-once guard: the
    // engine's own content, then each loaded language module's, in load order.
    // Never freed; only read once built.
    static StructuresDicosPerso &Partage();
    // Forgets the shared instance so that the next Partage builds it again
    // (tests that load other modules); not for the product.
    LIBPARLANCE_TEST_EXPORT static void _ReinitialisePartage();

    // The engine's content (the empty panel 0, the general attributes, the
    // bilingual language 6 with its categories, attributes and panels 1 and 2,
    // the inflection tags), then that of the modules given (the loaded modules
    // when avecModules is true), then the lists of possible languages and
    // categories derived from the categories.
    explicit StructuresDicosPerso(bool avecModules = true);
    StructuresDicosPerso(StructuresDicosPerso const &) = default;
    StructuresDicosPerso(StructuresDicosPerso &&) noexcept = default;
    StructuresDicosPerso &operator=(StructuresDicosPerso const &) = default;
    StructuresDicosPerso &operator=(StructuresDicosPerso &&) noexcept = default;
    ~StructuresDicosPerso();

    // ---- Adding (the construction phase: the engine and the modules) ----
    void AjoutLangue(uint32_t langue, ChaineLocalisable const &etiquette);
    // Stores the category under (langue, its number), replacing any.
    void AjoutCategDicoPerso(uint32_t langue, std::shared_ptr<CategDicoPerso> const &categ);
    // Stores a copy under the next panel number and returns that number.
    uint8_t AjoutPanneau(PanneauFlexions const &panneau);
    // The attributes common to a language (replacing).
    void AjoutAttributs(uint32_t langue, ListeAttributsDicoPerso const &attributs);
    // The attributes of a category (replacing); their hidden traits, when there
    // are any, replace the category's.
    void AjoutAttributs(uint32_t langue, uint32_t categ, ListeAttributsDicoPerso const &attributs);
    // Adds the child tag under the parent unless it is there.
    void AjoutBaliseXML(nbk::ChaineN const &parent, nbk::ChaineN const &enfant);
    // Derives the possible languages and categories from the categories table; the
    // constructor calls it last. A language without a category is not possible.
    void DeriveListesPossibles();

    // ---- Reading: an absent key gives a shared empty value ----
    nbk::ListeC<uint32_t> const &LanguesPossiblesPourDicosPerso() const { return languesPossibles; }
    nbk::ListeC<uint32_t> const &CategsPossiblesPourLangue(uint32_t langue) const
    {
        return categsParLangue.ValeurPour(langue);
    }
    LangueDicoPerso const &InfoLanguePourNo(uint32_t langue) const { return langues.ValeurPour(langue); }
    std::shared_ptr<CategDicoPerso> const &InfoCategPourNo(uint32_t langue, uint32_t categ) const
    {
        return categories.ValeurPour(CleCateg(langue, categ));
    }
    PanneauFlexions const &PanneauFlexionsSelonSorte(uint8_t sorte) const { return panneaux.ValeurPour(sorte); }
    uint8_t SortePasDeFlexion() const { return sortePasDeFlexion; }
    ListeAttributsDicoPerso const &AttributsGeneraux() const { return attributsGeneraux; }
    ListeAttributsDicoPerso const &AttributsCommunsPourLangue(uint32_t langue) const
    {
        return attributsParLangue.ValeurPour(langue);
    }
    ListeAttributsDicoPerso const &AttributsPourCateg(uint32_t langue, uint32_t categ) const
    {
        return attributsParCateg.ValeurPour(CleCateg(langue, categ));
    }
    nbk::TableTriee<CleCateg, ListeAttributsDicoPerso> const &TableAttributsParCateg() const
    {
        return attributsParCateg;
    }
    nbk::ListeC<uint32_t> const &TraitsCachesPourCateg(uint32_t langue, uint32_t categ) const
    {
        return traitsCaches.ValeurPour(CleCateg(langue, categ));
    }
    nbk::TableTriee<nbk::ChaineN, nbk::ListeC<nbk::ChaineN>> const &BalisesXML() const { return balisesXML; }
    // The plain-text reference of the attribute strings the import formats accept,
    // per language (2, 4, 6) and category; the factory gives each language's
    // category export strings.
    UniChaine GenereDocumentation(ContextePerso const &contexte,
                                  std::shared_ptr<CreationInfoFormeCanoniqueDicoPerso> const &createur) const;

protected:
    void InitAttributsGeneraux();

private:
    void AjouteContenuMultilingue();

    nbk::ListeC<uint32_t> languesPossibles;
    nbk::TableTriee<uint32_t, nbk::ListeC<uint32_t>> categsParLangue;
    nbk::TableTriee<nbk::ChaineN, nbk::ListeC<nbk::ChaineN>> balisesXML;
    nbk::TableTriee<uint32_t, LangueDicoPerso> langues;
    nbk::TableTriee<uint8_t, PanneauFlexions> panneaux;
    nbk::TableTriee<CleCateg, std::shared_ptr<CategDicoPerso>> categories;
    nbk::TableTriee<CleCateg, ListeAttributsDicoPerso> attributsParCateg;
    nbk::TableTriee<CleCateg, nbk::ListeC<uint32_t>> traitsCaches;
    nbk::TableTriee<uint32_t, ListeAttributsDicoPerso> attributsParLangue;
    ListeAttributsDicoPerso attributsGeneraux;
    uint8_t sortePasDeFlexion = 0;
    uint8_t prochaineSortePanneau = 0;
};

// The gender-only panel of the bilingual language (panel 2).
LIBPARLANCE_EXPORT uint8_t DonneSortePanneauGenreMultilingue();

// In place: line feeds, carriage returns and tabs become spaces, blanks are
// trimmed and collapsed to single spaces, and at most 1024 UTF-16 units are kept,
// never half of a surrogate pair; lone surrogates and other control characters
// become spaces first.
LIBPARLANCE_EXPORT void NormaliseFormeDicoPerso(nbk::ChaineN &forme);
inline constexpr std::size_t kLongueurMaxFormeDicoPerso = 1024;

} // namespace rdico

// The product version text ("12.1.1397"), from the engine's version constant.
LIBPARLANCE_EXPORT UniChaine DonneTexteVersionProduit();
