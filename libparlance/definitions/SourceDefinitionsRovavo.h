#pragma once

// The articles an advanced search's description column reads, taken from the
// lexical interface of one language: the word results it finds by encoded
// fragment or number, its definitions generator (senses, locutions and
// proverbs), the usage marks of the language's module and the forms of the
// words to highlight. Every word result and generator it obtains is released
// before the call that obtained it returns.

#include <list>
#include <memory>

#include "libparlance/ExportParlance.h"
#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"
#include "libparlance/searchcriteria/CalculeurDefinitionSensRA.h"

class ContextePerso;
class InterfaceRovavo;
class InterfaceRovavoImpl;
class InterfaceRovavo_MotResultat;

// The module's record of a mark number; a hidden, empty one when the module
// has none.
XMLGenerateurOuvrageImpl::Marque MarquePourNo(ContextePerso const &contexte, eLangue langue, uint32_t no);

class LIBPARLANCE_EXPORT SourceDefinitionsRovavo : public SourceDefinitionsRA {
public:
    // Null when rovavo is not an engine interface or has no interface for the
    // language.
    static std::unique_ptr<SourceDefinitionsRA> Cree(InterfaceRovavo *rovavo, eLangue langue);

    SourceDefinitionsRovavo(InterfaceRovavoImpl &interface, eLangue langue);

    // One sense of an article as the description column reads it: one group
    // per usage mark of its definition, labelled with the mark's long label
    // from the language's module (an English textual mark is left unlabelled:
    // its label is read from its number), then the definition proper. The
    // article's other wordings and its data lines are not read; marks the
    // module does not know are left out.
    static SensRA SensPourIndex(XMLGenerateurDefinitionsImpl::DefinitionPourIndex const &definition,
                                ContextePerso const &contexte, eLangue langue);

    nbk::ChaineN DonneResume(MotRechercheAvanceeImpl const &mot, int type) override;
    bool DonneArticle(MotRechercheAvanceeImpl const &mot, unsigned int noMot, std::list<SensRA> &sens,
                      std::list<LocutionRA> &locutions) override;
    bool DonneLocutions(unsigned int noMot, std::list<LocutionRA> &locutions) override;
    bool DonneLibelleMarqueTextuelle(eLangue langue, uint16_t noMarque, UniChaine &libelle) override;
    std::list<UniChaine> DonneFormesASurligner(nbk::ListeT<unsigned int> const &nosMots, eLangue langue) override;

private:
    // The word result of an entry number in a language, owned by the caller;
    // null for a number the lexicon cannot hold.
    InterfaceRovavo_MotResultat *MotPourNo(unsigned int noMot, eLangue langue, bool drapeau1, bool drapeau2);
    // The senses and locutions of a word result's article, with the masks of
    // the definitions generator; false without a generator.
    bool LisArticle(InterfaceRovavo_MotResultat const &mot, unsigned int masque, std::list<SensRA> *sens,
                    std::list<LocutionRA> &locutions);

    InterfaceRovavoImpl &interface;
    eLangue langue;
};
