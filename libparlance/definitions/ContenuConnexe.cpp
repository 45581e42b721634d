/*
 * Turns the parameters of a link into related content, as XML, HTML or an update script. A link is
 * first decoded into its two query strings and a language, then a lexical interface is obtained
 * and a generator is chosen by "typeGen". When no generator comes out of that choice, the XML path
 * tries the kinds of content that need none, while the script path gives up. The HTML function
 * builds on the complete XML, which builds on the partial XML. All outside work goes through one
 * shared services pointer, which must be installed beforehand, since without it these paths return
 * an empty text.
 */
#include "libparlance/definitions/ContenuConnexe.h"

#include <atomic>
#include <string>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/articles/OptionsBureauXSL.h"
#include "libparlance/constants/AffichageRechercheAvancee.h"
#include "libparlance/constants/ClesAffichageArticles.h"
#include "libparlance/types/InterfaceRovavo.h"

namespace libparlance {

ServicesContenuConnexe::~ServicesContenuConnexe() = default;

namespace {

// Not owned. The functions below load it and keep using the raw pointer for the whole call, so a
// replaced services object must stay alive until the calls already running have returned.
std::atomic<ServicesContenuConnexe *> gServices{nullptr};

char const kParametresGenerateur[] = "parametresGenerateur";
char const kParametresContenu[] = "parametresContenu";

// The two decoded query strings of a link and its language.
struct Requete {
    ParametresLien generateur;
    ParametresLien contenu;
    eLangue langue = eLangue::Invalide;
};

// False when the link lacks either query string.
bool LisRequete(ParametresLien const &parametres, Requete &requete)
{
    // Both strings are looked up before anything is written, so a false return leaves the request
    // untouched.
    auto const generateur = parametres.find(kParametresGenerateur);
    auto const contenu = parametres.find(kParametresContenu);
    if (generateur == parametres.end() || contenu == parametres.end())
        return false;
    requete.generateur = InterpreterQueryString(generateur->second, true);
    requete.contenu = InterpreterQueryString(contenu->second, true);
    auto const langue = requete.generateur.find("langue");
    // The match is exact: "fr" and "en" are known, while "FR" or a missing "langue" leaves the
    // language Invalide. The function still returns true then, so callers must test the language
    // themselves.
    if (langue != requete.generateur.end()) {
        if (langue->second == "fr")
            requete.langue = eLangue::Francais;
        else if (langue->second == "en")
            requete.langue = eLangue::Anglais;
    }
    return true;
}

// A missing key and a key with an empty value both return an empty string; pass present when the
// difference matters.
std::string Valeur(ParametresLien const &parametres, char const *cle, bool *present = nullptr)
{
    auto const it = parametres.find(cle);
    if (present)
        *present = it != parametres.end();
    return it == parametres.end() ? std::string() : it->second;
}

UniChaine EnUniChaine(std::string const &utf8)
{
    return UniChaine(utf8, UniChaine::kCodageUTF8);
}

// A generator with the word it was built for. The generator goes first: it may
// still refer to the word.
struct GenerateurConstruit {
    // Members are destroyed in reverse order of declaration, so the word must stay declared before
    // the generator.
    std::unique_ptr<InterfaceRovavo_MotResultat> mot;
    ServicesContenuConnexe::Generateur generateur;
};

GenerateurConstruit ConstruisGenerateur(ServicesContenuConnexe &services, InterfaceRovavo &interface,
                                        ParametresLien const &parametres)
{
    GenerateurConstruit construit;
    bool avecType = false;
    bool avecFragment = false;
    std::string const type = Valeur(parametres, "typeGen", &avecType);
    std::string const fragment = Valeur(parametres, "leFragment", &avecFragment);
    // Only absence stops here. A "leFragment" that is present but empty is still handed to the
    // services.
    if (!avecType || !avecFragment)
        return construit;
    construit.mot = services.MotResultatAvecFragmentEncoday(interface, EnUniChaine(fragment));
    InterfaceRovavo_MotResultat *mot = construit.mot.get();
    // This kind is tested before the null check on the word because its generator doesn't take
    // one; the kinds after it dereference the word.
    if (type == "genOuvrage")
        construit.generateur = services.DonneGenerateurOuvrageImpl(interface);
    else if (!mot)
        return construit;
    else if (type == "genSynonymes")
        construit.generateur = services.DonneGenerateurSynonymes(interface, *mot, parametres);
    else if (type == "genDefinitions")
        construit.generateur = services.DonneGenerateurDefImpl(interface, *mot, parametres);
    else if (type == "genHistorique")
        construit.generateur = services.DonneGenerateurHistorique(interface, *mot, parametres);
    else if (type == "genConjugaisons")
        construit.generateur = services.DonneGenerateurConjugParams(interface, *mot, parametres);
    else if (type == "genCitations")
        construit.generateur = services.DonneGenerateurCitations(interface, *mot, parametres);
    else if (type == "genChampLexical")
        construit.generateur = services.DonneGenerateurChampLexical(interface, *mot, parametres);
    // An unknown "typeGen" arrives here with a word but a null generator, which callers must test
    // before use.
    return construit;
}

// The pieces of a comma-separated list, empty pieces skipped.
std::vector<std::string> Decoupe(std::string const &texte)
{
    std::vector<std::string> pieces;
    std::size_t debut = 0;
    // With ",a,,b" (size 5), the pieces start at 0, 1, 3 and 4; those at 0 and 3 are empty, so "a"
    // and "b" are kept. The next start is 6, which ends the loop.
    while (debut <= texte.size()) {
        std::size_t fin = texte.find(',', debut);
        // The end must be replaced before the increment below: npos + 1 would wrap to 0 and
        // restart the scan forever.
        if (fin == std::string::npos)
            fin = texte.size();
        if (fin > debut)
            pieces.push_back(texte.substr(debut, fin - debut));
        debut = fin + 1;
    }
    return pieces;
}

// The content made without a generator, by generator kind and content type.
UniChaine ContenuSansGenerateur(ServicesContenuConnexe &services, ContextePerso const &contexte,
                                InterfaceRovavo &interface, Requete const &requete)
{
    // A "genDefinitions" link gets this far only if no generator was built for it, for instance
    // because it has no "leFragment".
    std::string const type = Valeur(requete.generateur, "typeGen");
    XMLGenerateurGenerique::eTypeContenu const contenu = XMLGenerateurGenerique::ExtraitTypeContenu(requete.contenu, true);

    if (type == "genMultiMots" && contenu == XMLGenerateurGenerique::tcTraductionMultimot) {
        bool present = false;
        std::string const trad = Valeur(requete.contenu, "laTrad", &present);
        if (!present)
            return UniChaine();
        UniChaine const texte = EnUniChaine(trad).DonneChaineDesechappeePourcent();
        std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> mots =
            services.IdentifieMotsPourMultimot(contexte, texte, requete.langue);
        // One word alone is no multi-word expression: the text is searched as such.
        if (mots.size() == 1)
            mots.clear();
        DemandeTraductionMultiMots demande;
        // Indexes 0 and 4 are the first and fifth search flags; the other three stay false.
        demande.optionsRecherche[0] = true;
        demande.optionsRecherche[4] = true;
        demande.options.emplace_back(kOptionMultiMotsFusionnerFlexions, UniChaine(u"1"));
        demande.affichage.emplace_back(kOptionAffichageRAMasquerColonne, UniChaine(u"1"));
        demande.affichage.emplace_back(kOptionAffichageRAForcerEntete, UniChaine(u"1"));
        return services.XMLTraductionMultiMots(interface, mots, texte, requete.langue, demande);
    }
    if (type == "genMultiMots" && contenu == XMLGenerateurGenerique::tcFiltresMultimot) {
        // "parametresOptions" is itself a query string nested in the generator's, hence this
        // further decoding.
        ParametresLien const options = InterpreterQueryString(Valeur(requete.generateur, "parametresOptions"), true);
        if (options.find("vedette") == options.end())
            return UniChaine();
        TableOptionsContenu const table = {{kOptionMultiMotsPasDeCacheIntegree, UniChaine(u"1")}};
        return services.XMLFiltresMultiMots(interface, options, table, requete.langue, requete.contenu);
    }
    if (type == "genDefinitions" && contenu == XMLGenerateurGenerique::tcDefinitionsMultiples) {
        std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> mots;
        // The pieces are copies held by the vector the loop keeps alive, so they don't depend on
        // the temporary string they were cut from. Order and duplicates are preserved.
        for (std::string const &fragment : Decoupe(Valeur(requete.contenu, "fragments"))) {
            std::unique_ptr<InterfaceRovavo_MotResultat> mot =
                services.MotResultatAvecFragmentEncoday(interface, EnUniChaine(fragment));
            // Fragments that give no word, or a word numbered 0, are dropped without failing the
            // others; the list passed on may thus be empty.
            if (mot && mot->NoMot() != 0)
                mots.push_back(std::move(mot));
        }
        return services.XMLDefinitionsMultiples(interface, std::move(mots));
    }
    if (type == "genRechercheAvancee" && contenu == XMLGenerateurGenerique::tcFiltresRA)
        return services.XMLRechercheAvancee(interface, requete.generateur, requete.contenu);
    return UniChaine();
}

} // namespace

ServicesContenuConnexe *MetsServicesContenuConnexe(ServicesContenuConnexe *services)
{
    // The swap is a single atomic step, and the returned pointer lets a caller put the earlier
    // services back.
    return gServices.exchange(services);
}

UniChaine DonneXMLPartielContenuConnexe(ContextePerso const &contexte, ParametresLien const &parametres)
{
    ServicesContenuConnexe *services = gServices.load();
    Requete requete;
    if (!services || !LisRequete(parametres, requete))
        return UniChaine();
    std::unique_ptr<InterfaceRovavo> const interface = services->CreeInterface(contexte);
    if (requete.langue == eLangue::Invalide || !interface)
        return UniChaine();
    // Borrowed from the interface above, which must therefore outlive it.
    InterfaceRovavo *const interfaceLangue = services->InterfaceDeLangue(*interface, requete.langue);
    if (!interfaceLangue)
        return UniChaine();
    // Declared after the interface, so the generator and its word are destroyed before it.
    GenerateurConstruit const construit = ConstruisGenerateur(*services, *interfaceLangue, requete.generateur);
    // Once a generator exists its answer is final: an empty result doesn't fall through to the
    // content made without one.
    if (construit.generateur)
        return construit.generateur->GenereXMLContenuConnexe(interfaceLangue, requete.contenu, false);
    return ContenuSansGenerateur(*services, contexte, *interfaceLangue, requete);
}

UniChaine DonneXMLCompletContenuConnexe(ContextePerso const &contexte, ParametresLien const &parametres,
                                        OptionsXSL options)
{
    UniChaine xml = DonneXMLPartielContenuConnexe(contexte, parametres);
    if (!xml.EstVide())
        XMLGenerateurGenerique::AjouteOptionsXSL(xml, XMLGenerateurGenerique::ExtraitTypeContenu(parametres, false),
                                                 std::move(options));
    return xml;
}

UniChaine DonneJavaScriptMiseAJourDynamique(ContextePerso const &contexte, ParametresLien const &parametres)
{
    ServicesContenuConnexe *services = gServices.load();
    Requete requete;
    if (!services || !LisRequete(parametres, requete) || requete.langue == eLangue::Invalide)
        return UniChaine();
    // The language picks the module, so it has to be valid before this call. The interface
    // obtained is used directly, with no step to a language interface inside it.
    std::unique_ptr<InterfaceRovavo> const interface = services->CreeInterfaceDuModule(contexte, requete.langue);
    if (!interface)
        return UniChaine();
    GenerateurConstruit const construit = ConstruisGenerateur(*services, *interface, requete.generateur);
    if (!construit.generateur)
        return UniChaine();
    // The word stays owned by the local structure and may be null here, since "genOuvrage" builds
    // its generator without one.
    return construit.generateur->GenereJavaScriptMiseAJourDynamique(construit.mot.get(), interface.get(),
                                                                    requete.contenu);
}

OptionsXSL OptionsXSLPourPlateforme(PrefsAffichageContenu const &prefs, OptionsXSL::eOptionPresentation presentation,
                                    bool degradesMobile)
{
    ChoixOptionsPage choix;
    choix.format = OptionsXSL::kFormatPhylactere;
    choix.entete = OptionsXSL::kEnteteDefile;
    choix.presentation = presentation;
    UniChaine const &p = prefs.plateforme;
    // Names are compared exactly. An unlisted platform keeps the default adjustments, scripts and
    // supplements, but still gets the format, header, presentation, font and mode.
    if (p == UniChaine(u"mac")) {
        choix.ajustements = 4;
        choix.scripts = 5;
        choix.supplementaires = prefs.macOS11OuPlus ? 64 : 0;
        // The dictionary font and size become style rules on this platform alone; a size of 13
        // gives "13px".
        choix.regles.Ajoute(nbk::Paire<UniChaine, UniChaine>(UniChaine(u"font-family"), prefs.policeDictionnaires));
        choix.regles.Ajoute(nbk::Paire<UniChaine, UniChaine>(
            UniChaine(u"font-size"),
            UniChaine(std::to_string(prefs.taillePoliceDictionnaires) + "px", UniChaine::kCodageUTF8)));
    } else if (p == UniChaine(u"windows")) {
        choix.ajustements = 1;
        choix.scripts = 5;
    } else if (p == UniChaine(u"linux")) {
        choix.ajustements = 2;
        choix.scripts = 5;
    } else if (p == UniChaine(u"ipad")) {
        choix.ajustements = 80;
        choix.scripts = 2;
        choix.supplementaires = 96;
        // The mobile gradients flag counts only for the two mobile platforms; the desktop branches
        // ignore it.
        choix.degrades = degradesMobile ? 3 : 0;
        choix.classes.Ajoute(UniChaine(u"ajustementsPhylactere"));
        choix.classes.Ajoute(UniChaine(u"ajustementsiPad"));
    } else if (p == UniChaine(u"iphone")) {
        choix.ajustements = 72;
        choix.scripts = 2;
        choix.supplementaires = 64;
        choix.degrades = degradesMobile ? 3 : 0;
        choix.classes.Ajoute(UniChaine(u"ajustementsPhylactere"));
        choix.classes.Ajoute(UniChaine(u"ajustementsiPhone"));
    }
    return OptionsDeChoix(std::move(choix),
                          prefs.affichagePolice == 2 ? OptionsXSL::kPoliceAvenir : OptionsXSL::kPoliceReguliere,
                          prefs.modeSombre ? OptionsXSL::kModeSombre : OptionsXSL::kModeClair);
}

UniChaine DonneHTMLPourAffichage(ContextePerso const &contexte, ParametresLien const &parametres, bool xmlSeulement,
                                 OptionsXSL::eOptionPresentation presentation, bool degradesMobile)
{
    ServicesContenuConnexe *services = gServices.load();
    if (!services)
        return UniChaine();
    // The options are computed first because the complete XML takes them over by move.
    OptionsXSL options = OptionsXSLPourPlateforme(services->DonnePrefsAffichage(contexte), presentation, degradesMobile);
    UniChaine const xml = DonneXMLCompletContenuConnexe(contexte, parametres, std::move(options));
    if (xmlSeulement)
        return xml;
    return services->ConvertirXMLAdaptatifVersHTML(XMLGenerateurGenerique::ExtraitTypeContenu(parametres, false), xml);
}

} // namespace libparlance
