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
#include "libparlance/persodicts/DicoPerso.h"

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

    nbk::ListeC<BoutonSelection> const &BoutonsSelection() const { return boutons; }
    nbk::ListeC<Flexion> const &Flexions() const { return flexions; }
    nbk::ListeC<uint8_t> const &TypesFormesFlechies() const { return types; }
    // No inflection to enter (buttons alone do not count).
    bool EstVide() const { return flexions.EstVide(); }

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

    // The text shown for the category, from its long or its short name.
    virtual UniChaine ChaineCateg(ContextePerso const &contexte, uint32_t options, int32_t valeur1,
                                  int32_t valeur2) const = 0;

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

// The attribute groups of a category or a language, in order.
class LIBPARLANCE_EXPORT ListeAttributsDicoPerso {
public:
    ListeAttributsDicoPerso() = default;
    explicit ListeAttributsDicoPerso(AttributsDicoPerso const &groupe) { liste.Ajoute(groupe); }

    // Appends a copy of the group.
    void Ajoute(AttributsDicoPerso const &groupe) { liste.Ajoute(groupe); }
    nbk::ListeC<AttributsDicoPerso> &PreteListe() { return liste; }
    nbk::ListeC<AttributsDicoPerso> const &PreteListe() const { return liste; }

private:
    nbk::ListeC<AttributsDicoPerso> liste;
};

class LIBPARLANCE_EXPORT StructuresDicosPerso {
public:
    using CleCateg = nbk::Paire<uint32_t, uint32_t>; // (language, category)

    // Registers the empty panel of the words without inflections first: its kind is
    // 0 and the next panel gets kind 1.
    StructuresDicosPerso();
    StructuresDicosPerso(StructuresDicosPerso const &) = default;
    StructuresDicosPerso(StructuresDicosPerso &&) noexcept = default;
    StructuresDicosPerso &operator=(StructuresDicosPerso const &) = default;
    StructuresDicosPerso &operator=(StructuresDicosPerso &&) noexcept = default;
    ~StructuresDicosPerso();

    // ---- Languages and categories ----
    nbk::ListeC<uint32_t> const &LanguesPossiblesPourDicosPerso() const { return languesPossibles; }
    // The category numbers offered for a language; empty for another language.
    nbk::ListeC<uint32_t> const &CategsPossiblesPourLangue(uint32_t langue) const
    {
        return categsParLangue.ValeurPour(langue);
    }
    // Adds the language to those offered (once) and records its label.
    void AjoutLangue(LangueDicoPerso const &langue);
    LangueDicoPerso const *InfoLanguePourNo(uint32_t langue) const { return langues.DonneValeur(langue); }
    // Records the category of the language (replacing any of that number) and
    // offers it for the language.
    void AjoutCategDicoPerso(uint32_t langue, std::shared_ptr<CategDicoPerso> const &categ);
    // The category, shared with the description; null when none.
    std::shared_ptr<CategDicoPerso> InfoCategPourNo(uint32_t langue, uint32_t categ) const
    {
        return categories.ValeurPour(CleCateg(langue, categ));
    }

    // ---- Exchange-format tags ----
    nbk::TableTriee<nbk::ChaineN, nbk::ListeC<nbk::ChaineN>> const &BalisesXML() const { return balisesXML; }
    // Registers a string for the tag; a string already registered for it is not
    // added again.
    void AjoutBaliseXML(nbk::ChaineN const &balise, nbk::ChaineN const &chaine);

    // ---- Inflection panels ----
    // Stores the panel under the next panel kind and returns that kind.
    uint8_t AjoutPanneau(PanneauFlexions const &panneau);
    PanneauFlexions const *PanneauFlexionsSelonSorte(uint8_t sorte) const { return panneaux.DonneValeur(sorte); }
    uint8_t SortePasDeFlexion() const { return sortePasDeFlexion; }

    // ---- Attributes ----
    ListeAttributsDicoPerso const &AttributsGeneraux() const { return attributsGeneraux; }
    ListeAttributsDicoPerso &AttributsGeneraux() { return attributsGeneraux; }
    void AjoutAttributs(uint32_t langue, ListeAttributsDicoPerso const &attributs);
    ListeAttributsDicoPerso const &AttributsCommunsPourLangue(uint32_t langue) const
    {
        return attributsParLangue.ValeurPour(langue);
    }
    ListeAttributsDicoPerso const &AttributsPourCateg(uint32_t langue, uint32_t categ) const
    {
        return attributsParCateg.ValeurPour(CleCateg(langue, categ));
    }
    // The traits that the category's attributes hide.
    nbk::ListeC<uint32_t> const &TraitsCachesPourCateg(uint32_t langue, uint32_t categ) const
    {
        return traitsCaches.ValeurPour(CleCateg(langue, categ));
    }

private:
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

} // namespace rdico
