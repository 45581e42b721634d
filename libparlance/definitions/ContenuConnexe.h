#pragma once

// Related content of the dictionaries' article pages. A page's link carries
// parameters describing a piece of content to show beside the page or inside it
// (the definitions of a word, its synonyms, history or conjugation, a
// multi-word translation, multi-word or advanced-search filters); the host
// hands the decoded link to these functions, which find the language, build
// the matching article generator and give its XML, the HTML ready to display,
// or the script that updates the page.
//
// Link parameters hold two query strings: "parametresGenerateur" ("langue" "fr"
// or "en", "typeGen", "leFragment", "parametresOptions") and
// "parametresContenu" ("typeContenu", "laTrad", "fragments"). Missing
// parameters, another language, a missing module, an unknown "typeGen" or a
// content type with no case give an empty text, never an exception of these
// functions.
//
// The generators, the lexical interface, advanced search, the display
// preferences and the XSL conversion belong to other subsystems: they are
// reached through ServicesContenuConnexe, installed by the engine. Without
// services every page is empty.

#include <memory>
#include <utility>
#include <vector>

#include "libcorekit/settings/ParametresLien.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/articles/XMLGenerateurGenerique.h"
#include "libparlance/types/OptionsXSL.h"

class ContextePerso;
class InterfaceRovavo;
class InterfaceRovavo_MotResultat;
enum class eLangue : int32_t;

namespace libparlance {

// A table of options given to a multi-word generator: (key, value) pairs.
using TableOptionsContenu = std::vector<std::pair<UniChaine, UniChaine>>;

// What a multi-word translation asks of the multi-word generator.
struct LIBPARLANCE_EXPORT DemandeTraductionMultiMots {
    // The search options, flags 1 to 5.
    bool optionsRecherche[5] = {false, false, false, false, false};
    TableOptionsContenu options;
    TableOptionsContenu affichage;
};

// What the HTML variant reads of the context's preferences.
struct LIBPARLANCE_EXPORT PrefsAffichageContenu {
    int32_t affichagePolice = 0;  // 2 selects the second font style
    UniChaine plateforme;         // "mac", "windows", "linux", "ipad", "iphone"
    bool macOS11OuPlus = false;   // meaningful on "mac"
    bool modeSombre = false;      // the dark-mode XML is not empty
    UniChaine policeDictionnaires;
    int32_t taillePoliceDictionnaires = 0; // pixels
};

// The seam to the subsystems the related-content pages use. Every object
// handed out is owned by the caller.
class LIBPARLANCE_EXPORT ServicesContenuConnexe {
public:
    using Mot = InterfaceRovavo_MotResultat;
    using Generateur = std::unique_ptr<XMLGenerateurGenerique>;

    ServicesContenuConnexe() = default;
    ServicesContenuConnexe(ServicesContenuConnexe const &) = delete;
    ServicesContenuConnexe &operator=(ServicesContenuConnexe const &) = delete;
    virtual ~ServicesContenuConnexe();

    // The lexical interface of the context (InterfaceRovavoImpl::CreeInstance).
    virtual std::unique_ptr<InterfaceRovavo> CreeInterface(ContextePerso const &contexte) = 0;
    // The interface of one language inside it (not owned), or null.
    virtual InterfaceRovavo *InterfaceDeLangue(InterfaceRovavo &interface, eLangue langue) = 0;
    // The interface of the language's module (its CreeInterfaceRovavo with no
    // parent), or null when the module is not loaded.
    virtual std::unique_ptr<InterfaceRovavo> CreeInterfaceDuModule(ContextePerso const &contexte, eLangue langue) = 0;
    // The word of an encoded fragment, no output string, both flags false.
    virtual std::unique_ptr<Mot> MotResultatAvecFragmentEncoday(InterfaceRovavo &interface,
                                                                UniChaine const &fragment) = 0;

    // The generators, each for the word with the generator parameters.
    virtual Generateur DonneGenerateurSynonymes(InterfaceRovavo &interface, Mot &mot,
                                                ParametresLien const &parametres) = 0;
    virtual Generateur DonneGenerateurDefImpl(InterfaceRovavo &interface, Mot &mot, ParametresLien parametres) = 0;
    virtual Generateur DonneGenerateurHistorique(InterfaceRovavo &interface, Mot &mot, ParametresLien parametres) = 0;
    virtual Generateur DonneGenerateurOuvrageImpl(InterfaceRovavo &interface) = 0;
    virtual Generateur DonneGenerateurConjugParams(InterfaceRovavo &interface, Mot &mot,
                                                   ParametresLien parametres) = 0;
    // The quotations of the word ("genCitations"; with "noCombi", those of that
    // combination of the word) and its lexical field ("genChampLexical"); none
    // unless the services have them.
    virtual Generateur DonneGenerateurCitations(InterfaceRovavo &, Mot &, ParametresLien const &) { return nullptr; }
    virtual Generateur DonneGenerateurChampLexical(InterfaceRovavo &, Mot &, ParametresLien const &)
    {
        return nullptr;
    }

    // The words of a text a multi-word search keeps, in text order.
    virtual std::vector<std::unique_ptr<Mot>> IdentifieMotsPourMultimot(ContextePerso const &contexte,
                                                                        UniChaine const &texte, eLangue langue) = 0;
    // The multi-word generator of the words, the text and the language, and its
    // translation XML (DonneXMLTraductionMM).
    virtual UniChaine XMLTraductionMultiMots(InterfaceRovavo &interface, std::vector<std::unique_ptr<Mot>> const &mots,
                                             UniChaine const &texte, eLangue langue,
                                             DemandeTraductionMultiMots const &demande) = 0;
    // The multi-word generator of the headword of the decoded multi-word options
    // (XMLGenerateurMultiMots::DeserialiseOptions fills its tables), with
    // "kOptionMultiMotsPasDeCacheIntegree" = "1" added and the language's bit,
    // and its GenereXMLContenuConnexe with the content parameters and false.
    virtual UniChaine XMLFiltresMultiMots(InterfaceRovavo &interface, ParametresLien const &optionsMultiMots,
                                          TableOptionsContenu const &options, eLangue langue,
                                          ParametresLien const &parametresContenu) = 0;
    // For each word, the recommended work and definition preferences and its
    // definitions generator; the XML of those articles
    // (XMLGenerateurDefinitionsImpl::DonneXMLDefinitionsMultiples).
    virtual UniChaine XMLDefinitionsMultiples(InterfaceRovavo &interface, std::vector<std::unique_ptr<Mot>> mots) = 0;
    // An advanced-search controller of the interface's context runs the query
    // of the generator parameters; the XML of the results' related content,
    // empty when there are none.
    virtual UniChaine XMLRechercheAvancee(InterfaceRovavo &interface, ParametresLien parametresGenerateur,
                                          ParametresLien const &parametresContenu) = 0;

    virtual PrefsAffichageContenu DonnePrefsAffichage(ContextePerso const &contexte) = 0;
    // XMLGenerateurGenerique::ConvertirXMLAdaptatifVersHTML.
    virtual UniChaine ConvertirXMLAdaptatifVersHTML(XMLGenerateurGenerique::eTypeContenu type, UniChaine const &xml) = 0;
};

// Installs the services (not owned; null removes them) and returns the
// previous ones. Set before the pages are asked for.
LIBPARLANCE_EXPORT ServicesContenuConnexe *MetsServicesContenuConnexe(ServicesContenuConnexe *services);
// The engine's own services, which the engine installs when it starts.
LIBPARLANCE_EXPORT ServicesContenuConnexe &DonneServicesContenuConnexeMoteur();

// The XML of the related content, empty when it cannot be produced.
LIBPARLANCE_EXPORT UniChaine DonneXMLPartielContenuConnexe(ContextePerso const &contexte,
                                                           ParametresLien const &parametres);
// The partial XML wrapped with the style-sheet options for the link's content
// type; empty when the partial XML is.
LIBPARLANCE_EXPORT UniChaine DonneXMLCompletContenuConnexe(ContextePerso const &contexte,
                                                           ParametresLien const &parametres, OptionsXSL options);
// HTML ready to display (the complete XML with the platform's options, turned
// into HTML), or that complete XML when xmlSeulement is true.
LIBPARLANCE_EXPORT UniChaine DonneHTMLPourAffichage(ContextePerso const &contexte, ParametresLien const &parametres,
                                                    bool xmlSeulement, OptionsXSL::eOptionPresentation presentation,
                                                    bool degradesMobile);
// The script that updates the page, empty when none.
LIBPARLANCE_EXPORT UniChaine DonneJavaScriptMiseAJourDynamique(ContextePerso const &contexte,
                                                               ParametresLien const &parametres);

// The display options of a page on a platform: font style 1 when the
// preferences' font display is 2, display format 4 (phylactery), dark mode
// when the preferences say so, header scrolling, the given presentation; then
// the platform's adjustments, scripts, supplements, gradients and extra
// parameters. Pure.
LIBPARLANCE_EXPORT OptionsXSL OptionsXSLPourPlateforme(PrefsAffichageContenu const &prefs,
                                                       OptionsXSL::eOptionPresentation presentation,
                                                       bool degradesMobile);

} // namespace libparlance
