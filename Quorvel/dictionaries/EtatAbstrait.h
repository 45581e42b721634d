#pragma once

// The navigation states of the dictionaries and of the language guides. One
// step of a history: what a work shows (the word, its entry, the work, the
// search options, the scroll position and the work's own details), so that the
// page can be shown again. States are shared by an intrusive count, written as
// XML through a property tree and made again from that text by the factory
// registered under their work type.
//
// GUI thread only: the count is a plain integer.

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include <boost/property_tree/ptree_fwd.hpp>

#include "libcorekit/foundation/TableTriee.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/definitions/XMLGenerateurDefinitions.h"
#include "libparlance/types/InterfaceRovavo.h"

class ContextePerso;

using ArbreEtat = boost::property_tree::ptree;

struct EtatAbstrait {
    EtatAbstrait() = default;
    // A copy is a new holder's object: count 1, no title yet.
    EtatAbstrait(EtatAbstrait const &autre);
    EtatAbstrait &operator=(EtatAbstrait const &autre);
    virtual ~EtatAbstrait();

    virtual bool EstSansVedette() const;
    virtual bool EstCourant() const;
    virtual bool EstEquivalent(EtatAbstrait const *autre) const;
    bool EstDifferent(EtatAbstrait const *autre) const { return !EstEquivalent(autre); }
    // A new state of the same class, count 1, without its title.
    virtual EtatAbstrait *Clone() const;
    // Same work, headword, looked-up text and inflection key.
    virtual bool EstMemeEntree(EtatAbstrait const *autre) const;
    // "word, category – work", kept in NomEtat.
    virtual UniChaine const &DonneTitre(ContextePerso const &perso);
    virtual int DonneTypeMot(ContextePerso const &perso);
    virtual int DonneMasqueFormat(ContextePerso const &perso);
    virtual UniChaine const &DonneCategorie(ContextePerso const &perso);
    virtual UniChaine const &DonneCategorieLongue(ContextePerso const &perso);
    virtual eLangue DonneLangue(ContextePerso const &perso);
    virtual void Sauvegarde(ArbreEtat &arbre) const;
    // Missing keys and values that do not convert read as their defaults.
    virtual void Restaure(ContextePerso const &perso, ArbreEtat const &arbre);

    // The XML text of the state (UTF-8, no indentation).
    UniChaine DonneXml() const;

    void Retiens() { ++compte; }
    // Deletes the state when the last holder lets it go.
    void Libere();
    int32_t DonneCompte() const { return compte; }
    void MetsCourant(bool c) { courant = c; }

    UniChaine FragmentEncoday;
    UniChaine IdFlexion;
    UniChaine ChaineMot;
    UniChaine Ouvrage;
    int32_t NoMot = 0;
    int32_t TypeDictionnaire = 0;
    UniChaine ChaineCourante;
    // Scroll position of the page.
    int32_t Defilement = 0;
    InterfaceRovavo_OptionRecherche OptionRecherche;
    UniChaine Categorie;
    UniChaine NomEtat;

protected:
    // Looks the word up once (the titles of a whole history menu ask for it
    // again and again); a clone keeps what was found.
    void CalculeInfosMot(ContextePerso const &perso);
    // The copy of the fields for Clone and the copy constructors of subclasses.
    void CopieDe(EtatAbstrait const &autre);

private:
    bool courant = false;
    int32_t compte = 1;
    bool infosMotCalculees = false;
    UniChaine categorieLongue;
    eLangue langue{};
    uint32_t masqueFormat = 0;
    int32_t typeMot = 0;
};

// The holders' pointer: a copy adds a holder, a reset or the end lets go.
class PtrEtat {
public:
    PtrEtat() = default;
    // Takes over the reference the caller holds (a new state's or a clone's).
    explicit PtrEtat(EtatAbstrait *e) : etat(e) {}
    PtrEtat(PtrEtat const &autre) : etat(autre.etat)
    {
        if (etat)
            etat->Retiens();
    }
    PtrEtat(PtrEtat &&autre) noexcept : etat(std::exchange(autre.etat, nullptr)) {}
    PtrEtat &operator=(PtrEtat autre) noexcept
    {
        std::swap(etat, autre.etat);
        return *this;
    }
    ~PtrEtat() { reset(); }
    void reset()
    {
        if (EtatAbstrait *const e = std::exchange(etat, nullptr))
            e->Libere();
    }
    EtatAbstrait *get() const { return etat; }
    EtatAbstrait *operator->() const { return etat; }
    EtatAbstrait &operator*() const { return *etat; }
    explicit operator bool() const { return etat != nullptr; }

private:
    EtatAbstrait *etat = nullptr;
};

struct EtatOuvrageHTML : EtatAbstrait {
    EtatOuvrageHTML() = default;
    EtatOuvrageHTML(EtatOuvrageHTML const &) = default;
    EtatOuvrageHTML &operator=(EtatOuvrageHTML const &) = default;
    ~EtatOuvrageHTML() override;
    EtatAbstrait *Clone() const override;
    void Sauvegarde(ArbreEtat &arbre) const override;
    void Restaure(ContextePerso const &perso, ArbreEtat const &arbre) override;

    bool TriangleGlobal = false;
    // The page's selection, as its script gives it back.
    UniChaine DOMSelection;
    // The expanders' state, as the page's script gives it.
    UniChaine PositionsFleches;
    // Work-specific texts (the secondary pane's link, a word and its text).
    std::array<UniChaine, 3> Chaines;
    // An anchor to scroll to first, when not empty.
    UniChaine AncreSelection;
};

// The state of the definitions and locutions work. The first two Chaines
// carry the locution text to highlight and the locution's encoded fragment.
struct EtatDefinitionsLocutions : EtatOuvrageHTML {
    EtatDefinitionsLocutions() = default;
    EtatDefinitionsLocutions(EtatDefinitionsLocutions const &) = default;
    EtatDefinitionsLocutions &operator=(EtatDefinitionsLocutions const &) = default;
    ~EtatDefinitionsLocutions() override;
    EtatAbstrait *Clone() const override;
    void Sauvegarde(ArbreEtat &arbre) const override;
    void Restaure(ContextePerso const &perso, ArbreEtat const &arbre) override;

    // Where the article highlights (not saved: the page computes them again).
    std::set<XMLGenerateurDefinitions::_typPositionSurlignement> PositionsASurligner;
    // The encoded fragments of the words to highlight, in order.
    std::vector<UniChaine> FragmentsMotsASurligner;
    bool AllerAuxLocutionsFautives = false;
    bool CacherDefDesLocutions = false;
};

// The navigation state of a list work: its sort, the selected word and the
// filter (TriColonne 0 or 1; TriOrdre 1 ascending, 2 descending).
struct EtatOuvrageListe : EtatAbstrait {
    EtatOuvrageListe() = default;
    EtatOuvrageListe(EtatOuvrageListe const &) = default;
    EtatOuvrageListe &operator=(EtatOuvrageListe const &) = default;
    ~EtatOuvrageListe() override;
    EtatAbstrait *Clone() const override;
    void Sauvegarde(ArbreEtat &arbre) const override;
    void Restaure(ContextePerso const &perso, ArbreEtat const &arbre) override;

    int32_t TriColonne = 0;
    int32_t TriOrdre = 1;
    int32_t IndexSelection = 0;
    int32_t NoMotSelection = -1;
};

// The state of the word-family work: the list's four integers start at 0, and
// the chosen member's place in its group. A saved state without the index
// reads -1 there (no member chosen), a new one holds 0.
struct EtatFamille : EtatOuvrageListe {
    EtatFamille();
    EtatFamille(EtatFamille const &) = default;
    EtatFamille &operator=(EtatFamille const &) = default;
    ~EtatFamille() override;
    EtatAbstrait *Clone() const override;
    void Sauvegarde(ArbreEtat &arbre) const override;
    void Restaure(ContextePerso const &perso, ArbreEtat const &arbre) override;

    int32_t IndexSousArraySelection = 0;
    UniChaine ChaineRecherche;
};

// The state shared by the synonyms and the antonyms works. Its Chaines hold
// the headword of the definitions pane (synonyms only), the text to highlight
// and the chosen synonym's fragment.
struct EtatSynonymesAntonymes : EtatOuvrageHTML {
    EtatSynonymesAntonymes() = default;
    EtatSynonymesAntonymes(EtatSynonymesAntonymes const &) = default;
    EtatSynonymesAntonymes &operator=(EtatSynonymesAntonymes const &) = default;
    ~EtatSynonymesAntonymes() override;
    void Sauvegarde(ArbreEtat &arbre) const override;
    void Restaure(ContextePerso const &perso, ArbreEtat const &arbre) override;

    int32_t NoMotSelection = 0;
    int32_t PositionCurseurSelection = 0;
};

struct EtatSynonymes : EtatSynonymesAntonymes {
    EtatAbstrait *Clone() const override;
};

struct EtatAntonymes : EtatSynonymesAntonymes {
    EtatAbstrait *Clone() const override;
};

// The conjugation options: the engine's option names to their values.
using OptionsConjugaisonEtat = nbk::TableTriee<UniChaine, unsigned>;

// The state of the conjugation work: the options the tables were made with,
// and the selection and arrows the window records.
struct EtatConjugaison : EtatAbstrait {
    EtatConjugaison() = default;
    EtatConjugaison(EtatConjugaison const &autre);
    EtatConjugaison &operator=(EtatConjugaison const &autre);
    ~EtatConjugaison() override;
    // Same entry, and options that give the same conjugation.
    bool EstEquivalent(EtatAbstrait const *autre) const override;
    EtatAbstrait *Clone() const override;
    void Sauvegarde(ArbreEtat &arbre) const override;
    // Options whose text does not split into pairs, and values that are no
    // unsigned 32-bit number, are left out; a selection outside 16 bits is 0.
    void Restaure(ContextePerso const &perso, ArbreEtat const &arbre) override;

    OptionsConjugaisonEtat Options;
    int16_t Selection = 0;
    UniChaine PositionFleches;
};

// The options as text: name, value, name, value… in ascending name order,
// joined by "|" with a backslash before "|" and backslash; and back (false,
// and nothing read, for text that does not split into pairs).
UniChaine JoinsOptionsConjugaison(OptionsConjugaisonEtat const &options);
bool SepareOptionsConjugaison(UniChaine const &texte, OptionsConjugaisonEtat &options);

struct EtatCitations : EtatOuvrageHTML {
    EtatAbstrait *Clone() const override;
};

struct EtatHistorique : EtatOuvrageHTML {
    EtatAbstrait *Clone() const override;
};

// The state of the encyclopedia work: the page's address in the first of
// Chaines (saved as the base's first string), the scroll position in
// Defilement.
struct EtatWikipedia : EtatOuvrageHTML {
    // Another encyclopedia state of another address is never equivalent.
    bool EstEquivalent(EtatAbstrait const *autre) const override;
    EtatAbstrait *Clone() const override;
    UniChaine const &DonneAdresse() const { return Chaines[0]; }
};

// Makes the default state of one class; registered by work type.
class UsineEtat {
public:
    UsineEtat() = default;
    UsineEtat(UsineEtat const &) = delete;
    UsineEtat &operator=(UsineEtat const &) = delete;
    virtual ~UsineEtat();
    // A new state, count 1.
    virtual EtatAbstrait *CreeEtat() const = 0;
};

using RegistreUsinesEtat = std::map<int32_t, UsineEtat const *>;

// Built on first use, so that registrations from global initialisers find them.
RegistreUsinesEtat &DonneRegistreUsinesEtat();
RegistreUsinesEtat &DonneRegistreUsinesEtatSecondaire();
void InscrisUsineEtat(int32_t typeOuvrage, UsineEtat const *usine);
void InscrisUsineEtatSecondaire(int32_t cle, UsineEtat const *usine);

// A state of the dictionaries made again from its XML text (count 1), or null
// for text that does not parse, is nested too deep or names no known work.
// Never throws.
EtatAbstrait *CreeEtatDepuisXml(ContextePerso const &perso, UniChaine const &xml);
// Restores the state in place from its XML text; false (the state untouched)
// for text that does not parse or is nested too deep. Never throws.
bool RestaureEtatDepuisXml(ContextePerso const &perso, UniChaine const &xml, EtatAbstrait &etat);
// The same for the language guides, through the factory under key 0 of the
// second registry.
EtatAbstrait *CreeEtatGuidesDepuisXml(ContextePerso const &perso, UniChaine const &xml);
