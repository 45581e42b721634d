#pragma once

// The record of one word of a personal dictionary or a glossary: its identifier,
// category, canonical spelling, inflected forms and traits (numbered pairs, and
// numbered texts). The language modules derive from it to answer the category's
// name; the base keeps what the readers store and answers the number as text.

#include <cstdint>
#include <utility>
#include <vector>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/text/IdentificateurMotUniversel.h"
#include "libcorekit/foundation/ListeT.h"
#include "libparlance/types/ValeursDictionnaire.h"
#include "libparlance/types/ValeursLexicales.h"

class ContextePerso;
class InterfaceRovavo;
class InterfaceRovavoML;
class InterfaceRovavo_MotResultat;
class UniChaine;
class XMLGenerateurOuvrageImpl;
enum class eLangue : int32_t;

namespace rdico {

class InterfaceRechercheDico;

class LIBPARLANCE_EXPORT InfoFormeCanoniqueDicoPerso {
public:
    using Trait = std::pair<uint32_t, uint32_t>;
    using TraitChaine = std::pair<uint32_t, nbk::ChaineN>;

    InfoFormeCanoniqueDicoPerso() = default;
    InfoFormeCanoniqueDicoPerso(InfoFormeCanoniqueDicoPerso const &) = default;
    InfoFormeCanoniqueDicoPerso &operator=(InfoFormeCanoniqueDicoPerso const &) = default;
    virtual ~InfoFormeCanoniqueDicoPerso();

    // False for a glossary's word: it cannot be edited like a personal entry.
    void MetsEstDicoPerso(bool oui) { estDicoPerso = oui; }
    bool EstDicoPerso() const { return estDicoPerso; }

    void MetsIdentificateur(uint32_t ident) { identificateur = ident; }
    uint32_t Identificateur() const { return identificateur; }
    void MetsCateg(uint32_t c) { categ = c; }
    uint32_t Categ() const { return categ; }

    // The canonical spelling; the flag says whether it is the word's own form.
    void _MetsForme(nbk::ChaineN forme, bool propre);
    nbk::ChaineN const &Forme() const { return forme; }
    bool FormeEstPropre() const { return formePropre; }

    virtual void MetsTraits(std::vector<Trait> traits);
    virtual void MetsTraitsChaine(std::vector<TraitChaine> traits);
    virtual void MetsFormesFlechies(std::vector<InfoFormeFlechieDicoPerso> formes);
    std::vector<Trait> const &Traits() const { return traits; }
    std::vector<TraitChaine> const &TraitsChaine() const { return traitsChaine; }
    std::vector<InfoFormeFlechieDicoPerso> const &FormesFlechies() const { return formesFlechies; }

    // The category's name for the user; the base answers its number.
    virtual UniChaine ChaineCateg(ContextePerso const &contexte, uint64_t options) const;

    // The translations the user entered for the entry, in their order.
    void MetsTraductions(std::vector<IdentificateurMotUniversel> liste) { traductions = std::move(liste); }
    std::vector<IdentificateurMotUniversel> const &Traductions() const { return traductions; }
    // The summary of the word for one kind of dictionary, in out; the base
    // answers its text traits (the glossary's definitions), joined by "; ",
    // whatever the kind.
    virtual void DonneResume(nbk::ChaineN &sortie, ContextePerso const &contexte, eLangue langue,
                             ResumesDicos::eTypeDictionnaire type) const;
    // Appends the summaries of the word to resumes; false, with nothing appended,
    // when it has none. The base appends one summary of its text traits.
    virtual bool DonneResumes(ContextePerso const &contexte, eLangue langue,
                              nbk::ListeT<ResumesDicos::Resume> &resumes) const;
    // A new definitions-article generator (owned by the caller) for the word of
    // the result in that dictionary; null for any other kind than 0. The base
    // has no article of its own and answers null: the language modules' records
    // build theirs.
    virtual XMLGenerateurOuvrageImpl *CreeGenerateur(InterfaceRovavo_MotResultat *mot,
                                                     InterfaceRechercheDico &dictionnaire, InterfaceRovavo *interface,
                                                     InterfaceRovavoML *interfaceML, int type) const;

private:
    bool estDicoPerso = true;
    bool formePropre = false;
    uint32_t identificateur = 0;
    uint32_t categ = 0;
    nbk::ChaineN forme;
    std::vector<Trait> traits;
    std::vector<TraitChaine> traitsChaine;
    std::vector<InfoFormeFlechieDicoPerso> formesFlechies;
    std::vector<IdentificateurMotUniversel> traductions;
};

} // namespace rdico
