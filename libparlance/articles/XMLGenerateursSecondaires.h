#pragma once

// The citations and lexical-field generators, as far as the pieces that depend only
// on the values given: the source of a citation and one word of the lexical field.
// The generators themselves complete these classes.

#include <list>
#include <memory>

#include "libcorekit/foundation/TableTriee.h"
#include "libcorekit/settings/ParametresLien.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/articles/XMLGenerateurOuvrageImpl.h"

class CitationAffichee;
class ContextePerso;
class ResultatsChLex;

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

    // The number of conjugations the tables hold (0: the verb has none).
    virtual unsigned DonneNbConjugaisons() const = 0;
    // A text the tables highlight (the form the user looked up).
    virtual void MetsChaineASurligner(UniChaine const &texte) = 0;

    using OptionsConjugaison = nbk::TableTriee<UniChaine, unsigned int>;
    // The conjugation options a link names: each conjugation option key present
    // among the parameters (a key doubles as its parameter's name), with the
    // parameter's value read as an unsigned integer; a value that is not a
    // number leaves its option out. Other parameters are ignored.
    static OptionsConjugaison DonneOptionsAvecParametres(ParametresLien const &parametres);
};

// One quotation page: the quotations to show, which the generator owns and
// deletes with itself. Nothing copies a page, and a copy would have deleted the
// same quotations twice: the generator is neither copied nor moved. The lexical
// interface creates it and fills its list.
class LIBPARLANCE_EXPORT XMLGenerateurCitationsImpl : public XMLGenerateurCitations, public XMLGenerateurOuvrageImpl {
public:
    // The base gets the context and an empty searched text.
    explicit XMLGenerateurCitationsImpl(ContextePerso &contexte);
    // The page only reads its context: the lexical interface hands it the one
    // it holds.
    explicit XMLGenerateurCitationsImpl(ContextePerso const &contexte);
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

    // Writing the quotation page belongs to its page writer; the engine's
    // generator writes nothing yet, so that the factories can hand out a page
    // holding its quotations and headword.
    UniChaine GenereJavaScriptMiseAJourDynamique(InterfaceRovavo_MotResultat *, InterfaceRovavo *,
                                                 ParametresLien &) override;
    UniChaine GenereXMLContenuConnexe(InterfaceRovavo *, ParametresLien const &, bool) override;
    UniChaine DonneXMLPartiel(eTypeContenu type) override;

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

// The lexical-field page of a word: the field's results (not owned: the caller
// keeps them alive while the page lives), the two flags and two numbers the page
// writer reads, and, through the base, the headword.
class LIBPARLANCE_EXPORT XMLGenerateurChampLexicalImpl : public XMLGenerateurChampLexical,
                                                         public XMLGenerateurOuvrageImpl {
public:
    XMLGenerateurChampLexicalImpl(ContextePerso const &contexte, ResultatsChLex *resultats, bool drapeau1,
                                  bool drapeau2, int valeur1, int valeur2);
    XMLGenerateurChampLexicalImpl(XMLGenerateurChampLexicalImpl const &) = default;
    XMLGenerateurChampLexicalImpl &operator=(XMLGenerateurChampLexicalImpl const &) = default;
    ~XMLGenerateurChampLexicalImpl() override;

    ResultatsChLex *PreteResultats() const { return resultats; }
    bool DonneDrapeau1() const { return drapeau1; }
    bool DonneDrapeau2() const { return drapeau2; }
    int DonneValeur1() const { return valeur1; }
    int DonneValeur2() const { return valeur2; }

    // Writing the page belongs to its page writer; nothing is written yet.
    UniChaine GenereJavaScriptMiseAJourDynamique(InterfaceRovavo_MotResultat *, InterfaceRovavo *,
                                                 ParametresLien &) override;
    UniChaine GenereXMLContenuConnexe(InterfaceRovavo *, ParametresLien const &, bool) override;
    UniChaine DonneXMLPartiel(eTypeContenu type) override;

    // One word of the lexical field, its texts escaped as attribute values; an
    // empty result slot (vide) has a single space in each of its four texts and the
    // score 0.
    static UniChaine GenereXMLResultat(bool vide, UniChaine const &etiquette, UniChaine const &fragment,
                                       UniChaine const &idMot, UniChaine const &idMotFlexion, double score);

private:
    ResultatsChLex *resultats = nullptr;
    bool drapeau1 = false;
    bool drapeau2 = false;
    int valeur1 = 0;
    int valeur2 = 0;
};
