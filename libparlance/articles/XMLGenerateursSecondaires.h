#pragma once

// The quotations and lexical-field articles, and the interface of the
// conjugation tables.

#include <list>
#include <memory>

#include "libcorekit/foundation/TableTriee.h"
#include "libcorekit/settings/ParametresLien.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/articles/XMLGenerateurOuvrageImpl.h"

class CitationAffichee;
class ContextePerso;
class OptionsXSL;
class ResultatsChLex;
class SensChLex;

class InterfaceRovavo;
class InterfaceRovavo_MotResultat;

// The interfaces of the quotation, lexical-field and conjugation page generators.
class LIBPARLANCE_EXPORT XMLGenerateurCitations : public virtual XMLGenerateurOuvrage {
public:
    XMLGenerateurCitations() = default;
    XMLGenerateurCitations(XMLGenerateurCitations const &) = default;
    XMLGenerateurCitations &operator=(XMLGenerateurCitations const &) { return *this; }
    ~XMLGenerateurCitations() override;

    // Whether the page has any quotation.
    virtual bool ContientCitations() const = 0;
    // The complete documents of the quotations page and of the examples panel.
    virtual UniChaine DonneXMLCitations() = 0;
    virtual UniChaine DonneXMLExemplesCooc() = 0;
};

class LIBPARLANCE_EXPORT XMLGenerateurChampLexical : public virtual XMLGenerateurOuvrage {
public:
    XMLGenerateurChampLexical() = default;
    XMLGenerateurChampLexical(XMLGenerateurChampLexical const &) = default;
    XMLGenerateurChampLexical &operator=(XMLGenerateurChampLexical const &) { return *this; }
    ~XMLGenerateurChampLexical() override;

    // The complete documents: one sense and one group (filtered), or every
    // sense with every group.
    virtual UniChaine DonneXMLFiltray() = 0;
    virtual UniChaine DonneXMLNonFiltray() = 0;

    // The whole field of the word (every sense and group, filters shown), built
    // through the interface; the results stay the caller's. The two numbers and
    // the ratio are not read.
    static UniChaine DonneXML(ResultatsChLex *resultats, InterfaceRovavo_MotResultat const *mot,
                              InterfaceRovavo *interface, int, int, double, bool pleinEcran,
                              uint32_t pourcentageTailleTexte);
    // One sense and one group of the field (0: every category).
    static UniChaine DonneXML(ResultatsChLex *resultats, InterfaceRovavo_MotResultat const *mot,
                              InterfaceRovavo *interface, int sensInitial, bool pleinEcran, bool afficheFiltres,
                              int groupeInitial, uint32_t pourcentageTailleTexte);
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

    bool ContientCitations() const override { return !citations.empty(); }
    UniChaine DonneXMLCitations() override;
    UniChaine DonneXMLExemplesCooc() override;

    UniChaine GenereJavaScriptMiseAJourDynamique(InterfaceRovavo_MotResultat *, InterfaceRovavo *,
                                                 ParametresLien &) override;
    // A link naming the quotations or the examples gives that article; any
    // other content type gives nothing.
    UniChaine GenereXMLContenuConnexe(InterfaceRovavo *, ParametresLien const &, bool) override;
    // The quotations article (tcCitations) or the examples (tcCitationsExemples).
    UniChaine DonneXMLPartiel(eTypeContenu type) override;

    // The longest quotation text written, in UTF-16 units; the rest of a longer
    // one is cut and marked "…".
    static constexpr int32_t kLongueurMaxCitation = 4000;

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

    // The opening of a citation's source: "<source type=… url=…>", then for a
    // literary work ("litt") its title and author when they are not empty,
    // nothing more for a web page ("web"). Every text comes from the corpus and
    // is escaped whole; an address that is not http or https is left empty, so
    // that the page offers no link to it. The caller adds the source's text and
    // "</source>\n".
    static UniChaine GenereXMLSource(bool web, UniChaine const &url, UniChaine const &titre,
                                     UniChaine const &auteur);

protected:
    UniChaine DonneXMLArticleCitations();
    UniChaine DonneXMLArticleExemples();
    void GenereXMLCitation(CitationAffichee const &citation);

private:
    UniChaine Titre(eLangue langue, char const *texte, char const *commentaire) const;
    UniChaine TitrePluriel(eLangue langue, char const *singulier, char const *pluriel, char const *commentaire) const;
    bool EstFiltre() const;
    void GenereXMLContenu(bool censure, bool exemples);
    OptionsXSL OptionsDocument(bool exemples) const;

    std::list<CitationAffichee *> citations;
    bool drapeau = false;
    bool estTraduction = false;
    int32_t langueTraduction = 0;
    int32_t langueEtiquettes = 0;
};

// The lexical-field page of a word: the field's results (not owned: the caller
// keeps them alive while the page lives), whether the page fills the screen and
// shows its filters, the sense and group shown first, and, through the base,
// the headword.
class LIBPARLANCE_EXPORT XMLGenerateurChampLexicalImpl : public XMLGenerateurChampLexical,
                                                         public XMLGenerateurOuvrageImpl {
public:
    XMLGenerateurChampLexicalImpl(ContextePerso const &contexte, ResultatsChLex *resultats, bool pleinEcran,
                                  bool afficheFiltres, int sensInitial, int groupeInitial);
    XMLGenerateurChampLexicalImpl(XMLGenerateurChampLexicalImpl const &) = default;
    XMLGenerateurChampLexicalImpl &operator=(XMLGenerateurChampLexicalImpl const &) = default;
    ~XMLGenerateurChampLexicalImpl() override;

    ResultatsChLex *PreteResultats() const { return resultats; }
    bool DonnePleinEcran() const { return pleinEcran; }
    bool DonneAfficheFiltres() const { return afficheFiltres; }
    int DonneSensInitial() const { return sensInitial; }
    int DonneGroupeInitial() const { return groupeInitial; }

    // "champ_lex".
    UniChaine IdentifiantOuvrage() const override;
    UniChaine DonneXMLFiltray() override;
    UniChaine DonneXMLNonFiltray() override;

    UniChaine GenereJavaScriptMiseAJourDynamique(InterfaceRovavo_MotResultat *, InterfaceRovavo *,
                                                 ParametresLien &) override;
    // A link naming the field (every sense) or the filtered field, with
    // "sensInitial" and "groupeInitial" for the latter, gives that article.
    UniChaine GenereXMLContenuConnexe(InterfaceRovavo *, ParametresLien const &, bool) override;
    // Every sense with every group (tcChampLexical) or the initial sense and
    // group (tcChampLexicalFiltray); any other type gives nothing.
    UniChaine DonneXMLPartiel(eTypeContenu type) override;

    // One word of the lexical field, its texts escaped as attribute values; an
    // empty result slot (vide) has a single space in each of its four texts and the
    // score 0. A score that is not a number counts as 0, and scores are kept
    // within 0 and 1.
    static UniChaine GenereXMLResultat(bool vide, UniChaine const &etiquette, UniChaine const &fragment,
                                       UniChaine const &idMot, UniChaine const &idMotFlexion, double score);

private:
    UniChaine Titre(char const *texte, char const *commentaire) const;
    bool EstFiltre() const;
    int32_t GenereXMLSens(UniChaine &xml, SensChLex const &sens, int32_t index, bool tousLesGroupes) const;
    OptionsXSL OptionsDocument(bool filtray) const;

    ResultatsChLex *resultats = nullptr;
    bool pleinEcran = false;
    bool afficheFiltres = false;
    int sensInitial = 0;
    // 0: every category of the sense.
    int groupeInitial = 0;
};
