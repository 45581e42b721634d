#pragma once

// The records a work article keeps of its words and marks: a usage mark, the
// headword record, and a homograph as an article links it. The language modules
// fill and read them through their interface (LibparlanceAbs.h), below the
// article generators, which name them as their own (XMLGenerateurOuvrageImpl::
// InfoMarque or Marque, ::MotHomographe, ::MotHomographePourLien). The words'
// constructors that read a word result are defined with the generators.

#include <cstdint>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

class InterfaceRovavo;
class InterfaceRovavo_MotResultat;
enum class eLangue : int32_t;

namespace ouvrage {

// A usage mark as the article writes it.
struct InfoMarque {
    enum eType : int32_t {
        kDomaine = 1,
        kUsage = 2,
        kTresFamilier = 3,
        kEtiquette = 5,
        // any other value: a textual mark
    };
    int32_t type = 0;
    UniChaine explication;
    UniChaine article;
    UniChaine idMot;
    UniChaine idMotFlexion;
    UniChaine langue; // ISO code
    int32_t noMarque = 0;
    // The text the mark shows (counted by the translation statistics), whether
    // the mark is withheld under content filtering, and whether it is hidden.
    UniChaine texte;
    bool censure = false;
    bool cachee = false;
    // The long and the short label (an empty one shows texte).
    UniChaine chaineLongue;
    UniChaine chaineCourte;
    // For the synonyms article: a mark hidden in the first-level list, one that
    // may not open that list, and one negligible when levels are merged.
    bool cacheePremierNiveau = false;
    bool suiveuse = false;
    bool negligeable = false;
    UniChaine const &Longue() const { return chaineLongue.EstVide() ? texte : chaineLongue; }
    UniChaine const &Courte() const { return chaineCourte.EstVide() ? texte : chaineCourte; }
};

// The headword record of the article: its language, written forms and
// categories as the article shows them.
class LIBPARLANCE_EXPORT MotHomographe {
public:
    MotHomographe() = default;
    MotHomographe(eLangue langue, UniChaine graphie, UniChaine graphieSansAffixe, UniChaine graphieSansHTML,
                  UniChaine fCanonSansHTML, UniChaine categCourte, UniChaine categLongue, bool dicoPerso,
                  bool motInconnu);
    MotHomographe(MotHomographe const &) = default;
    MotHomographe(MotHomographe &&) noexcept = default;
    MotHomographe &operator=(MotHomographe const &) = default;
    MotHomographe &operator=(MotHomographe &&) noexcept = default;
    virtual ~MotHomographe();

    void MetsLangue(eLangue nouvelle) { langue = nouvelle; }
    eLangue DonneLangue() const { return langue; }
    UniChaine const &Graphie() const { return graphie; }
    UniChaine const &GraphieSansAffixe() const { return graphieSansAffixe; }
    UniChaine const &GraphieSansHTML() const { return graphieSansHTML; }
    UniChaine const &FCanonSansHTML() const { return fCanonSansHTML; }
    UniChaine const &CategCourte() const { return categCourte; }
    UniChaine const &CategLongue() const { return categLongue; }
    bool EstDicoPerso() const { return dicoPerso; }
    bool EstMotInconnu() const { return motInconnu; }

private:
    eLangue langue{};
    UniChaine graphie;
    UniChaine graphieSansAffixe;
    UniChaine graphieSansHTML;
    UniChaine fCanonSansHTML;
    UniChaine categCourte;
    UniChaine categLongue;
    bool dicoPerso = false;
    // A record that names no word until it is given one.
    bool motInconnu = true;
};

// A homograph as an article links it: the headword record with what names the
// word in a link (dictionary, numbers, inflections, primary keys). From the
// long constructor, the record's written form is the canonical form in HTML
// and its canonical form without markup is the form without markup between
// the affixes.
class LIBPARLANCE_EXPORT MotHomographePourLien : public MotHomographe {
public:
    MotHomographePourLien() = default;
    MotHomographePourLien(eLangue langue, nbk::ChaineN identDico, int32_t noMot, int32_t noCateg,
                          UniChaine formeIdentifiant, UniChaine graphieSansAffixe, UniChaine graphieSansHTML,
                          UniChaine fCanonHTML, UniChaine prefixe, UniChaine suffixe, UniChaine categCourte,
                          UniChaine categLongue, bool dicoPerso, int32_t noMotParent,
                          nbk::ListeC<unsigned char> const &nosFlexions, bool motInconnu, UniChaine clePrimaireMot,
                          UniChaine clePrimaireMotFlexion, bool afficheEnEntree);
    // Everything from the word result; the long category from the interface
    // (null: none).
    MotHomographePourLien(InterfaceRovavo *interface, InterfaceRovavo_MotResultat const &mot,
                          int32_t noMotParent);
    // A text that is not a dictionary entry (a combination, a translation): the
    // three strings are the written form, the form without markup and the
    // canonical form; the keys come from the word result when there is one.
    MotHomographePourLien(InterfaceRovavo_MotResultat const *mot, eLangue langue, UniChaine graphie,
                          UniChaine graphieSansHTML, UniChaine fCanonSansHTML);

    UniChaine const &ClePrimaireMot() const { return clePrimaireMot; }
    UniChaine const &ClePrimaireMotFlexion() const { return clePrimaireMotFlexion; }
    nbk::ChaineN const &IdentDico() const { return identDico; }
    int32_t NoMot() const { return noMot; }
    int32_t NoCateg() const { return noCateg; }
    int32_t NoMotParent() const { return noMotParent; }
    UniChaine const &FormeIdentifiant() const { return formeIdentifiant; }
    UniChaine const &Prefixe() const { return prefixe; }
    UniChaine const &Suffixe() const { return suffixe; }
    nbk::ListeC<unsigned char> const &NosFlexions() const { return nosFlexions; }
    bool EstAfficheEnEntree() const { return afficheEnEntree; }
    // The encoded fragment that links to the word carry.
    UniChaine const &FragmentEncoday() const { return fragmentEncoday; }
    void MetsFragmentEncoday(UniChaine const &fragment) { fragmentEncoday = fragment; }

private:
    UniChaine fragmentEncoday;
    nbk::ChaineN identDico;
    int32_t noMot = 0;
    int32_t noCateg = 0;
    UniChaine formeIdentifiant;
    UniChaine prefixe;
    UniChaine suffixe;
    int32_t noMotParent = 0;
    nbk::ListeC<unsigned char> nosFlexions;
    UniChaine clePrimaireMot;
    UniChaine clePrimaireMotFlexion;
    bool afficheEnEntree = false;
};

} // namespace ouvrage
