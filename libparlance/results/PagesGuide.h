#pragma once

// The guide article page generator, the converter that builds guide pages for one
// language, and the records of the analogy index of definitions and locutions.
// Writing the page and converting an article are the article generators'; here
// are the fields, copies and ownership.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/articles/XMLGenerateurOuvrage.h"
#include "libparlance/articles/XMLGenerateurOuvrageImpl.h"
#include "libparlance/prisms/AnalogieLocution.h"
#include "libparlance/results/RechercheGuidesPropositions.h"

class ContextePerso;
class InterfaceRovavo;
class InterfaceRovavoImpl;
enum class eLangue : int32_t;

// One guide article page: the article's language, number, file name and content
// (its HTML, highlighted when it comes from a search), and its see-also links.
// Copies are deep; moves take the strings and links over.
class LIBPARLANCE_EXPORT XMLGenerateurGuideImpl : public XMLGenerateurGuide, public XMLGenerateurOuvrageImpl {
public:
    // A link to another article of the guides.
    struct LIBPARLANCE_EXPORT LienVoirAussi {
        int32_t langue = 0;
        int32_t noArticle = 0;
        UniChaine texte;
        UniChaine reference;

        bool operator==(LienVoirAussi const &) const = default;
    };

    // The language also goes to the headword record of the base.
    XMLGenerateurGuideImpl(ContextePerso &contexte, eLangue langue, int32_t noArticle, UniChaine nomFichier,
                           UniChaine contenu);
    XMLGenerateurGuideImpl(XMLGenerateurGuideImpl const &) = default;
    XMLGenerateurGuideImpl(XMLGenerateurGuideImpl &&) = default;
    XMLGenerateurGuideImpl &operator=(XMLGenerateurGuideImpl const &) = default;
    XMLGenerateurGuideImpl &operator=(XMLGenerateurGuideImpl &&) = default;
    ~XMLGenerateurGuideImpl() override;

    int32_t NoArticle() const override { return noArticle; }
    UniChaine NomFichier() const override { return nomFichier; }
    // "guide".
    UniChaine IdentifiantOuvrage() const override { return UniChaine(u"guide"); }
    eLangue DonneLangue() const { return langue; }
    UniChaine const &PreteContenu() const { return contenu; }
    std::vector<LienVoirAussi> const &PreteLiens() const { return liens; }
    void AjouteLien(LienVoirAussi lien) { liens.push_back(std::move(lien)); }

    // "<voir_aussi>" with one "<lien_article r="reference">text</lien_article>"
    // per link, then "</voir_aussi>"; empty without links. The reference is
    // escaped as an attribute value, the text as the guides' own data.
    UniChaine GenereXMLVoirAussi() const;
    // The links in the order of the page: by language, then title, then number.
    void TrieLiens();

    // The complete document with the display options of the platform; kept
    // and returned.
    UniChaine const &DonneXML() override;
    // The article for the guide type (41), nothing for any other.
    UniChaine DonneXMLPartiel(eTypeContenu type) override;
    // A title page: a file name beginning "Titre_" or "Title_".
    bool EstPageTitre() const;

protected:
    UniChaine DonneXMLArticleGuide();

private:
    eLangue langue;
    int32_t noArticle;
    UniChaine nomFichier;
    UniChaine contenu;
    std::vector<LienVoirAussi> liens;
    UniChaine document;
};

// Builds the guide pages of one language, one article at a time: each conversion
// makes a fresh page generator, which the converter holds until it hands it over.
// The converter owns that generator and nothing else; moves take it over and
// leave the source without one.
class LIBPARLANCE_EXPORT XMLConvertisseurGuide {
public:
    // The guide search of the language, not owned, may be null (no guide for
    // that language: conversions then give nothing).
    XMLConvertisseurGuide(ContextePerso &contexte, eLangue langue, RechercheGuidesPropositions *recherche = nullptr);
    XMLConvertisseurGuide(XMLConvertisseurGuide const &) = delete;
    XMLConvertisseurGuide &operator=(XMLConvertisseurGuide const &) = delete;
    XMLConvertisseurGuide(XMLConvertisseurGuide &&autre) noexcept;
    // Deletes the generator held, then takes the other's over.
    XMLConvertisseurGuide &operator=(XMLConvertisseurGuide &&autre) noexcept;
    virtual ~XMLConvertisseurGuide();

    ContextePerso &DonneContextePerso() const { return *contexte; }
    eLangue DonneLangue() const { return langue; }
    int32_t DonneDernierArticle() const { return dernierArticle; }
    RechercheGuidesPropositions *PreteRechercheGuides() const { return recherche; }
    XMLGenerateurGuideImpl *PreteGenerateur() const { return generateur.get(); }

    // Makes the generator the one held (deleting the previous one) and records
    // its article as the last converted.
    void MetsGenerateur(std::unique_ptr<XMLGenerateurGuideImpl> nouveau);
    // Hands the generator held over to the caller, leaving none.
    std::unique_ptr<XMLGenerateurGuideImpl> CedeGenerateur() { return std::move(generateur); }

    // ---- Conversions ----
    // The page of an article, new and owned by the caller: of a search result;
    // of the article that the forms found name (noArticle receives its number);
    // of the article of that name (noArticle likewise). Converting an article
    // belongs to the guide pages' writer, which installs its conversion here;
    // until one is installed every conversion gives null.
    enum class TypeConversion { Resultat, Formes, Nom };
    // Everything a conversion is given; only the members of its kind are set.
    struct Demande {
        XMLConvertisseurGuide &convertisseur;
        TypeConversion type;
        std::shared_ptr<RechercheGuidesPropositions::Resultat> resultat;
        int *noArticle;
        RechercheGuidesPropositions::EnsembleFormes const *formes;
        UniChaine const *nom;
        InterfaceRovavo *interface;
    };
    using Conversion = std::function<std::unique_ptr<XMLGenerateurGuide>(Demande const &)>;
    // Installs the conversion (an empty function removes it), while no
    // conversion runs.
    static void MetsConversion(Conversion conversion);

    std::unique_ptr<XMLGenerateurGuide> Conv(std::shared_ptr<RechercheGuidesPropositions::Resultat> resultat);
    std::unique_ptr<XMLGenerateurGuide> Conv(int &noArticle, RechercheGuidesPropositions::EnsembleFormes const &formes);
    std::unique_ptr<XMLGenerateurGuide> Conv(int &noArticle, UniChaine const &nom, InterfaceRovavo *interface);

    // The conversions themselves, used when no other conversion is installed.
    std::unique_ptr<XMLGenerateurGuide> ConvResultat(std::shared_ptr<RechercheGuidesPropositions::Resultat> const &resultat);
    std::unique_ptr<XMLGenerateurGuide> ConvFormes(int &noArticle,
                                                   RechercheGuidesPropositions::EnsembleFormes const &formes);
    std::unique_ptr<XMLGenerateurGuide> ConvRequete(int &noArticle, UniChaine const &requete, InterfaceRovavo *interface);

protected:
    // The see-also links of the guide tree, sorted.
    void ExtraitVoirAussi();

private:
    std::unique_ptr<XMLGenerateurGuide> Fabrique(int noArticle, UniChaine nomFichier, UniChaine contenu);

    ContextePerso *contexte;
    eLangue langue;
    int32_t dernierArticle = 0;
    RechercheGuidesPropositions *recherche;
    std::unique_ptr<XMLGenerateurGuideImpl> generateur;
};

// The guide pages through a lexical interface's context: of a search result (in
// its language), of the article the forms found name, and of the article of that
// name (noArticle receives its number); new and owned by the caller. Null for a
// null result and without an installed guide conversion.
LIBPARLANCE_EXPORT std::unique_ptr<XMLGenerateurGuide>
DonneGenerateurGuide(InterfaceRovavoImpl &interface, std::shared_ptr<RechercheGuidesPropositions::Resultat> resultat);
LIBPARLANCE_EXPORT std::unique_ptr<XMLGenerateurGuide>
DonneGenerateurGuide(InterfaceRovavoImpl &interface, eLangue langue, int &noArticle,
                     RechercheGuidesPropositions::EnsembleFormes const &formes);
LIBPARLANCE_EXPORT std::unique_ptr<XMLGenerateurGuide> DonneGenerateurGuide(InterfaceRovavoImpl &interface,
                                                                            eLangue langue, int &noArticle,
                                                                            UniChaine const &nom);

// The index of definitions and locutions, which gives the analogy records their
// meaning.
namespace indexdefloc {

// The index's interface; its look-ups come with the index.
class LIBPARLANCE_EXPORT IIndexDefinitionsLocutions {
public:
    IIndexDefinitionsLocutions() = default;
    IIndexDefinitionsLocutions(IIndexDefinitionsLocutions const &) = default;
    IIndexDefinitionsLocutions &operator=(IIndexDefinitionsLocutions const &) = default;
    virtual ~IIndexDefinitionsLocutions();
};

} // namespace indexdefloc
