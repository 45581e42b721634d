#pragma once

// The citations and lexical-field generators, as far as the pieces that depend only
// on the values given: the source of a citation and one word of the lexical field.
// The generators themselves complete these classes.

#include <list>
#include <memory>

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/articles/XMLGenerateurOuvrageImpl.h"

class CitationAffichee;
class ContextePerso;

// The interfaces of the quotation, lexical-field and conjugation page generators;
// their operations come with the pages.
class LIBPARLANCE_EXPORT XMLGenerateurCitations : public virtual XMLGenerateurOuvrage {
public:
    XMLGenerateurCitations() = default;
    XMLGenerateurCitations(XMLGenerateurCitations const &) = default;
    XMLGenerateurCitations &operator=(XMLGenerateurCitations const &) { return *this; }
    ~XMLGenerateurCitations() override;
};

class LIBPARLANCE_EXPORT XMLGenerateurChampLexical : public virtual XMLGenerateurOuvrage {
public:
    XMLGenerateurChampLexical() = default;
    XMLGenerateurChampLexical(XMLGenerateurChampLexical const &) = default;
    XMLGenerateurChampLexical &operator=(XMLGenerateurChampLexical const &) { return *this; }
    ~XMLGenerateurChampLexical() override;
};

class LIBPARLANCE_EXPORT XMLGenerateurConjugaisons : public virtual XMLGenerateurOuvrage {
public:
    XMLGenerateurConjugaisons() = default;
    XMLGenerateurConjugaisons(XMLGenerateurConjugaisons const &) = default;
    XMLGenerateurConjugaisons &operator=(XMLGenerateurConjugaisons const &) { return *this; }
    ~XMLGenerateurConjugaisons() override;
};

// One quotation page: the quotations to show, which the generator owns and
// deletes with itself. Nothing copies a page, and a copy would have deleted the
// same quotations twice: the generator is neither copied nor moved. The lexical
// interface creates it and fills its list.
class LIBPARLANCE_EXPORT XMLGenerateurCitationsImpl : public XMLGenerateurCitations, public XMLGenerateurOuvrageImpl {
public:
    // The base gets the context and an empty searched text.
    explicit XMLGenerateurCitationsImpl(ContextePerso &contexte);
    XMLGenerateurCitationsImpl(XMLGenerateurCitationsImpl const &) = delete;
    XMLGenerateurCitationsImpl &operator=(XMLGenerateurCitationsImpl const &) = delete;
    ~XMLGenerateurCitationsImpl() override;

    // Takes the quotation over.
    void AjouteCitation(std::unique_ptr<CitationAffichee> citation);
    std::list<CitationAffichee *> const &PreteCitations() const { return citations; }
    bool DonneDrapeau() const { return drapeau; }
    void MetsDrapeau(bool valeur) { drapeau = valeur; }
    // "citation".
    UniChaine IdentifiantOuvrage() const override;

    // The page shows the citations of a translation: its language and the
    // language of the page's labels.
    void MetsTraduction(eLangue langue, eLangue langueSource)
    {
        estTraduction = true;
        langueTraduction = static_cast<int32_t>(langue);
        langueEtiquettes = static_cast<int32_t>(langueSource);
    }
    bool EstTraduction() const { return estTraduction; }
    int32_t DonneLangueTraduction() const { return langueTraduction; }
    int32_t DonneLangueEtiquettes() const { return langueEtiquettes; }

    // The source of a citation: "<source type=… url=…>", for a literary work
    // ("litt") its title and author when they are not empty, nothing more for a web
    // page ("web"), then "</source>\n". The address is escaped as an attribute
    // value; title and author are engine data written as they are.
    static UniChaine GenereXMLSource(bool web, UniChaine const &url, UniChaine const &titre,
                                     UniChaine const &auteur);

private:
    std::list<CitationAffichee *> citations;
    bool drapeau = false;
    bool estTraduction = false;
    int32_t langueTraduction = 0;
    int32_t langueEtiquettes = 0;
};

class LIBPARLANCE_EXPORT XMLGenerateurChampLexicalImpl {
public:
    // One word of the lexical field, its texts escaped as attribute values; an
    // empty result slot (vide) has a single space in each of its four texts and the
    // score 0.
    static UniChaine GenereXMLResultat(bool vide, UniChaine const &etiquette, UniChaine const &fragment,
                                       UniChaine const &idMot, UniChaine const &idMotFlexion, double score);
};
