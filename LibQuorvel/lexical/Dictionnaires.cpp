#include "LibQuorvel/lexical/Dictionnaires.h"

#include <algorithm>
#include <array>
#include <list>
#include <memory>

#include <glog/logging.h>

#include "LibQuorvel/corrector/LibQuorvel.h"
#include "LibQuorvel/corrector/StTrace.h"
#include "LibQuorvel/lexical/FileOperationsSurPlace.h"
#include "LibQuorvel/lexical/ServicesLexicaux_p.h"
#include "libcorekit/foundation/TableTriee.h"
#include "libparlance/articles/PagesMultiMots.h"
#include "libparlance/articles/XMLGenerateurOuvrage.h"
#include "libparlance/articles/XMLGenerateurSynonymes.h"
#include "libparlance/articles/XMLGenerateursSecondaires.h"
#include "libparlance/catalogue/PreferencesArticles.h"
#include "libparlance/combinations/ChLex.h"
#include "libparlance/constants/ClesAffichageArticles.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/definitions/ContenuConnexe.h"
#include "libparlance/definitions/XMLGenerateurDefinitions.h"
#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/personal/PrefsLing.h"

using serviceslexicaux::EmpruntInterface;
using serviceslexicaux::EnUTF8;

namespace dictionnaires {

namespace {

constexpr char kSource[] = "Dictionnaires";

std::string Prefixe(StTrace const &trace)
{
    return serviceslexicaux::Prefixe(kSource, trace);
}

using MotResultatPtr = std::unique_ptr<InterfaceRovavo_MotResultat>;

// ---- Works tables ----

struct LigneOuvrage {
    eOuvrage type;
    char16_t const *francais;
    char16_t const *anglais;
};

constexpr std::array<LigneOuvrage, 10> kLignesOuvrages{{
    {OuvrageDefinitions, u"Définitions", u"Definitions"},
    {OuvrageSynonymes, u"Synonymes", u"Synonyms"},
    {OuvrageAntonymes, u"Antonymes", u"Antonyms"},
    {OuvrageCooccurrences, u"Cooccurrences", u"Combinations"},
    {OuvrageChampLexical, u"Champ lexical", u"Semantic Field"},
    {OuvrageFamille, u"Famille", u"Family"},
    {OuvrageConjugaison, u"Conjugaison", u"Conjugation"},
    {OuvrageRimes, u"Rimes", u"Rhymes"},
    {OuvrageCitations, u"Citations", u"Quotations"},
    {OuvrageHistorique, u"Historique", u"History"},
}};

// Built on first use and never changed: readable from any thread.
std::vector<Ouvrage> const &TableOuvrages(bool francais)
{
    static std::vector<Ouvrage> const tables[2] = {
        [] {
            std::vector<Ouvrage> t;
            for (LigneOuvrage const &l : kLignesOuvrages)
                t.push_back({l.type, UniChaine(l.anglais)});
            return t;
        }(),
        [] {
            std::vector<Ouvrage> t;
            for (LigneOuvrage const &l : kLignesOuvrages)
                t.push_back({l.type, UniChaine(l.francais)});
            return t;
        }(),
    };
    return tables[francais ? 1 : 0];
}

// The work kind of each summary dictionary type, 0 to 14.
constexpr std::array<eOuvrage, 15> kOuvragesResumes{
    OuvrageDefinitions, OuvrageDefinitions, OuvrageDefinitions, OuvrageSynonymes,   OuvrageAntonymes,
    OuvrageCooccurrences, OuvrageFamille,   OuvrageDefinitions, OuvrageCitations,   OuvrageHistorique,
    OuvrageConjugaison, OuvrageChampLexical, OuvrageDefinitions, OuvrageDefinitions, OuvrageRimes,
};

// ---- Parameters ----

template <typename T>
T const *LisParametre(StTrace const &trace, ParametresContenu const &parametres, UniChaine const &cle)
{
    return serviceslexicaux::LisParametre<T>(kSource, trace, parametres, cle);
}

UniChaine const kIdCombi(u"idCombi");
UniChaine const kFragmentSyn(u"fragmentSyn");
UniChaine const kEstMotInconnu(u"estMotInconnu");
UniChaine const kCardinalitay(u"cardinalitay");
UniChaine const kTypeContenu(u"typeContenu");

PreferencesOuvrage PrefsOuvrage(InterfaceRovavoImpl &impl, InterfaceRovavo_MotResultat const &mot, bool plus8)
{
    PreferencesOuvrage prefs;
    impl.MetsPrefsOuvrageConseillees(&mot, prefs);
    if (plus8)
        prefs.Ajoute(static_cast<PreferencesOuvrage::eTypeInfoPrefOuvrage>(0x08));
    return prefs;
}

PreferencesDefinition PrefsDefinition(InterfaceRovavoImpl &impl, InterfaceRovavo_MotResultat const &mot,
                                      uint32_t ajout)
{
    PreferencesDefinition prefs;
    impl.MetsPrefsDefinitionConseillees(&mot, prefs);
    return PreferencesDefinition(prefs.DonneValeur() | ajout);
}

UniChaine XMLDe(XMLGenerateurGenerique *generateur, XMLGenerateurGenerique::eTypeContenu typeMoteur,
                StTrace const &trace, eTypeContenu type)
{
    return generateur ? generateur->DonneXMLComplet(typeMoteur, DonneOptionsXSL(trace, type)) : UniChaine();
}

// The multi-word page of an unknown word's spelling.
UniChaine PageMotInconnu(InterfaceRovavoImpl &impl, InterfaceRovavo_MotResultat const &mot)
{
    InterfaceRovavoImpl::OptionsAffichage options;
    options[kOptionMultiMotsPasDeCacheIntegree] = UniChaine(u"1");
    // The page's suggestions run here, as every search of the service does:
    // the engine's global queue is gone once a host has stopped the library.
    FileOperationsSurPlace file;
    std::unique_ptr<XMLGenerateurMultiMots> page(
        impl.DonneGenerateurMultiMots(mot.ChaineMot(), InterfaceRovavo_OptionRecherche(), options,
                                      1u << static_cast<int>(mot.DonneLangue()), InterfaceRovavoImpl::OptionsAffichage(),
                                      nullptr, file));
    if (!page)
        return UniChaine();
    if (auto *propre = dynamic_cast<XMLGenerateurMultiMotsImpl *>(page.get()))
        propre->ProvientDeMotInconnu(true);
    return page->DonneXML();
}

// Where a kind that is no XML content was meant to go.
void EcrisTypeNonServi(StTrace const &trace, eTypeContenu type)
{
    int32_t const n = type;
    switch (n) {
    case 3:
    case 5:
    case 8:
    case 28:
    case 29:
        LOG(ERROR) << Prefixe(trace) << "DonneContenuXML appelé avec un type de contenu arborescent: " << n << "\n";
        return;
    case 11:
    case 13:
    case 14:
        LOG(ERROR) << Prefixe(trace) << "DonneContenuXML appelé avec un type de contenu résultats de recherche: " << n
                   << "\n";
        return;
    case 27:
        LOG(ERROR) << Prefixe(trace) << "DonneContenuXML appelé avec un type de contenu variant: " << n
                   << ". Il faut appeler plutôt DonneContenuXMLVariant.\n";
        return;
    case 30:
        LOG(ERROR) << Prefixe(trace) << "DonneContenuXML appelé avec le type BorneSuperieure.\n";
        return;
    default:
        if (n >= 0 && n < 30)
            LOG(ERROR) << Prefixe(trace) << "DonneContenuXML appelé avec un type de contenu invalide: " << n << "\n";
        // Beyond the bound, or negative: nothing a caller could have meant.
        return;
    }
}

using TableConjugaison = nbk::TableTriee<UniChaine, unsigned int>;

TableConjugaison OptionsConjugaison(StTrace const &trace, ParametresContenu const &parametres)
{
    TableConjugaison table;
    ForeachOptionConjugaison([&](UniChaine const &cle) {
        if (int const *v = LisParametre<int>(trace, parametres, cle))
            table[cle] = static_cast<unsigned int>(*v);
    });
    if (!table.Contient(kOptionConjugaisonAfficherPhonetique))
        table[kOptionConjugaisonAfficherPhonetique] = 1;
    if (!table.Contient(kOptionConjugaisonVariantePhonetique))
        table[kOptionConjugaisonVariantePhonetique] = 0;
    return table;
}

UniChaine const &DefautSynonyme(UniChaine const &cle)
{
    if (cle == kOptionAffichageSynsTri)
        return kOptionAffichageSynsTriPertinence;
    if (cle == kOptionAffichageSynsIntensite)
        return kOptionAffichageSynsIntensiteToute;
    return kOptionAffichageSynsMarqueToute;
}

// The content of an XML kind for a known word (or for an unknown one, for the
// kinds that have no multi-word page).
void ProduisContenu(StTrace const &trace, InterfaceRovavoImpl &impl, InterfaceRovavo_MotResultat &mot,
                    eTypeContenu type, UniChaine const &fragment, ParametresContenu const &parametres,
                    ContenuXML &resultat)
{
    using G = XMLGenerateurGenerique;
    switch (type) {
    case Definitions:
    case ColonnePrecisions: {
        std::unique_ptr<XMLGenerateurDefinitions> def(impl.DonneGenerateurDef(
            &mot, true, false, PrefsOuvrage(impl, mot, true), PrefsDefinition(impl, mot, 4)));
        if (def && type == Definitions)
            if (auto *propre = dynamic_cast<XMLGenerateurDefinitionsImpl *>(def.get()))
                propre->MetsLocutionASurlignerAvecFragmentEncoday(fragment);
        resultat.xml = XMLDe(def.get(), type == Definitions ? G::tcDefinitionsDico : G::tcColonnePrecisions, trace, type);
        return;
    }
    case DefinitionsLocutionsSecondaires:
    case DefinitionsSecondaires: {
        std::unique_ptr<XMLGenerateurDefinitions> def(impl.DonneGenerateurDef(
            &mot, false, false, PrefsOuvrage(impl, mot, false), PrefsDefinition(impl, mot, 0x404)));
        resultat.xml = XMLDe(def.get(),
                             type == DefinitionsSecondaires ? G::tcDefinitionsSecondaires
                                                            : G::tcDefinitionsLocutionsSecondaires,
                             trace, type);
        return;
    }
    case Synonymes: {
        InterfaceRovavoImpl::OptionsAffichage options;
        ForeachOptionSynonyme([&](UniChaine const &cle) {
            UniChaine const *v = LisParametre<UniChaine>(trace, parametres, cle);
            // A value outside the key's list would be written into the page as
            // the option chosen (an intensity or a mark as a filter on, which no
            // menu of the sheet offers) while the engine falls back on an order
            // or a filter of its own: it counts as absent.
            if (v && !ValideOptionSynonyme(cle, *v)) {
                LOG(WARNING) << Prefixe(trace) << "La valeur « " << EnUTF8(*v) << " » du paramètre « " << EnUTF8(cle)
                             << " » n'est pas admise ; elle est ignorée.\n";
                v = nullptr;
            }
            options[cle] = v ? *v : DefautSynonyme(cle);
        });
        XMLGenerateurSynonymes *brut = nullptr;
        impl.DonneGenerateurSynAnt(&mot, true, &brut, nullptr, PrefsOuvrage(impl, mot, true), options);
        std::unique_ptr<XMLGenerateurSynonymes> syn(brut);
        resultat.xml = XMLDe(syn.get(), G::tcSynonymes, trace, type);
        if (syn && (options[kOptionAffichageSynsIntensite] != kOptionAffichageSynsIntensiteToute ||
                    options[kOptionAffichageSynsMarque] != kOptionAffichageSynsMarqueToute))
            if (auto *propre = dynamic_cast<XMLGenerateurSynonymesImpl *>(syn.get()))
                resultat.informations[kCardinalitay] = propre->DonneNbElementQuOnAffiche();
        return;
    }
    case Antonymes: {
        XMLGenerateurSynonymes *brut = nullptr;
        impl.DonneGenerateurSynAnt(&mot, true, nullptr, &brut, PrefsOuvrage(impl, mot, true),
                                   InterfaceRovavoImpl::OptionsAffichage());
        std::unique_ptr<XMLGenerateurSynonymes> ant(brut);
        resultat.xml = XMLDe(ant.get(), G::tcAntonymes, trace, type);
        return;
    }
    case ExemplesCooccurrence:
    case TraductionExemplesCooccurrence: {
        int const *id = LisParametre<int>(trace, parametres, kIdCombi);
        if (!id)
            return;
        std::unique_ptr<XMLGenerateurCitations> citations(type == ExemplesCooccurrence
                                                              ? impl.DonneGenerateurCitations(&mot, *id)
                                                              : impl.DonneGenerateurCoocExempleTraduction(&mot, *id));
        resultat.xml = XMLDe(citations.get(), G::tcCitationsExemples, trace, type);
        return;
    }
    case ChampLexical: {
        std::unique_ptr<ResultatsChLex> champ(impl.DonneChampLexical(&mot));
        if (!champ)
            return;
        std::unique_ptr<XMLGenerateurChampLexical> page(
            impl.DonneGenerateurChampLexical(&mot, champ.get(), false, true, 0, 0));
        resultat.xml = XMLDe(page.get(), G::tcChampLexical, trace, type);
        return;
    }
    case Conjugaison: {
        std::unique_ptr<XMLGenerateurConjugaisons> conj(
            impl.DonneGenerateurConjugaisons(&mot, OptionsConjugaison(trace, parametres)));
        resultat.xml = XMLDe(conj.get(), G::tcConjugaisonTables, trace, type);
        return;
    }
    case Citations: {
        std::unique_ptr<XMLGenerateurCitations> citations(impl.DonneGenerateurCitations(&mot, std::optional<bool>()));
        resultat.xml = XMLDe(citations.get(), G::tcCitations, trace, type);
        return;
    }
    case Historique: {
        std::unique_ptr<XMLGenerateurHistorique> historique(
            impl.DonneHistorique(&mot, PreferencesOuvrage(), PreferencesDefinition()));
        resultat.xml = XMLDe(historique.get(), G::tcHistoriqueComplet, trace, type);
        return;
    }
    case DefinitionsCooccurrence: {
        int const *id = LisParametre<int>(trace, parametres, kIdCombi);
        if (!id)
            return;
        bool locution = false;
        std::unique_ptr<XMLGenerateurDefinitions> def(impl.DonneGenerateurDefCollocatif(&mot, *id, locution));
        resultat.xml = XMLDe(def.get(), locution ? G::tcLocutionsSecondaires : G::tcDefinitionsSecondaires, trace, type);
        return;
    }
    case DefinitionsSynonyme:
        // The engine has no article of a word's definitions as they bear on
        // one synonym: the content is empty, as for a synonym not found.
        (void)LisParametre<UniChaine>(trace, parametres, kFragmentSyn);
        return;
    default:
        EcrisTypeNonServi(trace, type);
        return;
    }
}

bool ADesPagesMultiMots(eTypeContenu type)
{
    switch (type) {
    case Definitions:
    case Synonymes:
    case Antonymes:
    case Conjugaison:
    case Citations:
    case Historique:
        return true;
    default:
        return false;
    }
}

} // namespace

// ---- Works, kinds and options ----

std::vector<Ouvrage> const &DonneListeDictionnaires(eLangue langue)
{
    return TableOuvrages(langue == eLangue::Francais);
}

bool EstTypeContenuValide(eTypeContenu type)
{
    int32_t const n = type;
    if (n < 0 || n > 29)
        return false;
    return !((n >= 16 && n <= 20) || n == 22 || n == 25);
}

void ForeachOptionConjugaison(std::function<void(UniChaine const &)> const &fonction)
{
    for (UniChaine const *cle :
         {&kOptionConjugaisonEstFormePronominale, &kOptionConjugaisonAfficherPhonetique,
          &kOptionConjugaisonVariantePhonetique, &kOptionConjugaisonAuxiliaireCourant,
          &kOptionConjugaisonMasqueOptionAccordAvecAvoir, &kOptionConjugaisonMasqueOptionAccordAvecEtre,
          &kOptionConjugaisonEstCondensay, &kOptionConjugaisonAuxiliaireAvecFocus})
        fonction(*cle);
}

void ForeachOptionSynonyme(std::function<void(UniChaine const &)> const &fonction)
{
    for (UniChaine const *cle : {&kOptionAffichageSynsTri, &kOptionAffichageSynsIntensite, &kOptionAffichageSynsMarque})
        fonction(*cle);
}

bool ValideOptionSynonyme(UniChaine const &cle, UniChaine const &valeur)
{
    std::vector<UniChaine const *> acceptees;
    if (cle == kOptionAffichageSynsTri)
        acceptees = {&kOptionAffichageSynsTriAlphabetique, &kOptionAffichageSynsTriPertinence,
                     &kOptionAffichageSynsTriLongueur, &kOptionAffichageSynsTriFrequence};
    else if (cle == kOptionAffichageSynsIntensite)
        acceptees = {&kOptionAffichageSynsIntensiteFaible, &kOptionAffichageSynsIntensiteNeutre,
                     &kOptionAffichageSynsIntensiteForte, &kOptionAffichageSynsIntensiteToute};
    else if (cle == kOptionAffichageSynsMarque)
        acceptees = {&kOptionAffichageSynsMarqueNeutreSeulement, &kOptionAffichageSynsMarqueToute};
    return std::any_of(acceptees.begin(), acceptees.end(), [&](UniChaine const *a) { return *a == valeur; });
}

OptionsXSL DonneOptionsXSL(StTrace const &trace, eTypeContenu type)
{
    OptionsXSL::eFormatAffichage format = OptionsXSL::kFormatLarge;
    OptionsXSL::eEtatEntetePrincipal entete = OptionsXSL::kEnteteFixe;
    switch (type) {
    case Definitions:
    case Synonymes:
    case Antonymes:
    case ChampLexical:
    case Conjugaison:
    case Citations:
    case Historique:
        break;
    case ExemplesCooccurrence:
    case TraductionExemplesCooccurrence:
        format = OptionsXSL::kFormatCompact;
        entete = OptionsXSL::kEnteteDefile;
        break;
    case RechercheAvancee:
    case RechercheMultiMotsOption:
    case RechercheMultiMots:
        entete = OptionsXSL::kSansEntete;
        break;
    case DefinitionsLocutionsSecondaires:
    case DefinitionsCooccurrence:
    case DefinitionsSynonyme:
    case DefinitionsSecondaires:
    case DefinitionOuTraductionCooccurrence:
        entete = OptionsXSL::kEnteteDefile;
        break;
    case ColonnePrecisions:
        format = OptionsXSL::kFormatCompact;
        entete = OptionsXSL::kSansEntete;
        break;
    default:
        LOG(ERROR) << Prefixe(trace) << "DonneOptionsXSL() ne gère pas encore le type de contenu suivant: "
                   << static_cast<int32_t>(type) << "\n";
        break;
    }
    return OptionsXSL(OptionsXSL::kPoliceReguliere, format, OptionsXSL::kModeClair, entete,
                      OptionsXSL::kPresentationNative, OptionsXSLAjustements(0), OptionsXSLJavaScript(0),
                      OptionsXSLSupplementaires(0));
}

std::optional<eOuvrage> DonneOuvragePourTypeResume(int32_t typeDictionnaire)
{
    // The engine may know summary types this table has not heard of: they
    // belong to no work rather than to whatever lies past the table.
    if (typeDictionnaire < 0 || typeDictionnaire >= static_cast<int32_t>(kOuvragesResumes.size()))
        return std::nullopt;
    return kOuvragesResumes[static_cast<std::size_t>(typeDictionnaire)];
}

void InitialiseDictionnaires(ContextePerso &contexte, libquorvel::OptionsLibQuorvel const &options)
{
    (void)DonneListeDictionnaires(eLangue::Francais);
    contexte.DonnePrefs().MetsAfficheVignetteVisuelDansDefinition(false);
    if (!options.precharger)
        return;
    UniChemin const dossier = XMLGenerateurOuvrage::DonneCheminCompletAffichageDictionnaires();
    for (char16_t const *feuille : {u"dicos_quorvel_conjugaisons_adaptatif.xsl", u"dicos_quorvel_syn_ant_adaptatif.xsl",
                                    u"recherche_avancee_adaptatif.xsl", u"recherche_multimot_adaptatif.xsl"})
        (void)libquorvel::PrechargeXsltStylesheetDansCache(dossier, UniChemin(UniChaine(feuille)));
    for (DLocale::eLocalesDisponibles locale :
         {DLocale::kFrancaisCanada, DLocale::kAnglaisCanada, DLocale::kAnglaisEtatsUnis})
        (void)UniChaine::DonneNombreFormatay(DLocale(locale), 100);
}

void FinaliseDictionnaires()
{
    serviceslexicaux::LibereVerrousContextes();
}

// ---- XML contents ----

ContenuXML DonneContenuXML(StTrace const &trace, ContextePerso const &contexte, eTypeContenu type,
                           UniChaine const &fragment, DLocale, uint32_t, ParametresContenu const &parametres)
{
    ContenuXML resultat;
    std::unique_lock const verrou = serviceslexicaux::VerrouilleContexte(contexte);
    EmpruntInterface const emprunt(contexte);
    if (!emprunt.Impl()) {
        LOG(WARNING) << Prefixe(trace) << "Aucune interface lexicale : le moteur n'est pas démarré.\n";
        return resultat;
    }
    InterfaceRovavoImpl &impl = *emprunt.Impl();
    MotResultatPtr const mot(impl.MotResultatAvecFragmentEncoday(fragment, nullptr, false, false));
    if (!mot) {
        LOG(WARNING) << Prefixe(trace) << "Impossible de charger le MotResultat pour le fragment "
                     << EnUTF8(fragment) << ".\n";
        return resultat;
    }
    if ((mot->MasqueFormat() & 0x4u) != 0 && ADesPagesMultiMots(type)) {
        resultat.xml = PageMotInconnu(impl, *mot);
        resultat.informations[kEstMotInconnu] = true;
        return resultat;
    }
    ProduisContenu(trace, impl, *mot, type, fragment, parametres, resultat);
    return resultat;
}

ContenuXMLVariant DonneContenuXMLVariant(StTrace const &trace, ContextePerso const &contexte, eTypeContenu type,
                                         UniChaine const &fragment, DLocale, uint32_t,
                                         ParametresContenu const &parametres)
{
    ContenuXMLVariant resultat;
    resultat.typeContenu = type;
    std::unique_lock const verrou = serviceslexicaux::VerrouilleContexte(contexte);
    EmpruntInterface const emprunt(contexte);
    if (!emprunt.Impl())
        return resultat;
    InterfaceRovavoImpl &impl = *emprunt.Impl();
    MotResultatPtr const mot(impl.MotResultatAvecFragmentEncoday(fragment, nullptr, false, false));
    if (!mot) {
        LOG(WARNING) << Prefixe(trace) << "Impossible de charger le MotResultat pour le fragment "
                     << EnUTF8(fragment) << ".\n";
        return resultat;
    }
    if (type != DefinitionOuTraductionCooccurrence) {
        LOG(ERROR) << Prefixe(trace)
                   << "DonneContenuXMLVariant appelé avec un type de contenu qui ne peut pas varier selon les "
                      "paramètres: "
                   << static_cast<int32_t>(type) << ". On voulait peut-être appeler DonneContenuXML.\n";
        return resultat;
    }
    if (int const *id = LisParametre<int>(trace, parametres, kIdCombi)) {
        InterfaceRovavo::ContenuCoocDefinitionTraduction const contenu =
            impl.DonneContenuCoocDefinitionTraduction(mot.get(), *id, DonneOptionsXSL(trace, type));
        if (contenu.type == 1 || contenu.type == 2) {
            resultat.trouve = true;
            resultat.xml = contenu.html;
            resultat.typeContenu = DefinitionsCooccurrence;
        } else if (contenu.type == 3) {
            resultat.trouve = true;
            resultat.xml = contenu.html;
            resultat.typeContenu = DefinitionOuTraductionCooccurrence;
        }
    }
    if (resultat.typeContenu != type)
        resultat.informations[kTypeContenu] = static_cast<int32_t>(resultat.typeContenu);
    return resultat;
}

UniChaine DonneContenuXMLGenerique(ContextePerso const &contexte,
                                   std::unordered_map<std::string, std::string> const &parametres, DLocale, uint32_t)
{
    std::unique_lock const verrou = serviceslexicaux::VerrouilleContexte(contexte);
    return libparlance::DonneHTMLPourAffichage(contexte, parametres, true, OptionsXSL::kPresentationNative, false);
}

} // namespace dictionnaires
