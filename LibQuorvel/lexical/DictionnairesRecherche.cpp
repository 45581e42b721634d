// The search contents of the dictionaries service: the advanced-search and
// multi-word result pages of content parameters, and the scripts that answer a
// shown page's actions. Each call runs the engine's own search on the caller's
// thread, under the context's mutex, on an in-place queue of its own; the
// controller, the results, the generators and the borrowed interface are gone
// when it returns.

#include <algorithm>
#include <climits>
#include <exception>
#include <memory>
#include <optional>

#include <glog/logging.h>

#include "LibQuorvel/corrector/StTrace.h"
#include "LibQuorvel/lexical/Dictionnaires.h"
#include "LibQuorvel/lexical/FileOperationsSurPlace.h"
#include "LibQuorvel/lexical/ServicesLexicaux_p.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TableTriee.h"
#include "libcorekit/lexicon/Jetoniseur.h"
#include "libcorekit/settings/ParametresLien.h"
#include "libparlance/articles/PagesMultiMots.h"
#include "libparlance/articles/XMLGenerateurSynonymes.h"
#include "libparlance/articles/XMLGenerateursSecondaires.h"
#include "libparlance/catalogue/PreferencesArticles.h"
#include "libparlance/constants/AffichageRechercheAvancee.h"
#include "libparlance/constants/ClesAffichageArticles.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/definitions/ContenuConnexe.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/search/ResultatsRechercheAvancee.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/searchcriteria/CtrlRechercheAvancee.h"

using serviceslexicaux::EmpruntInterface;
using serviceslexicaux::EnUTF8;

namespace dictionnaires {

namespace {

constexpr char kSource[] = "Dictionnaires";

std::string Prefixe(StTrace const &trace)
{
    return serviceslexicaux::Prefixe(kSource, trace);
}

// Gives null when no usable value of type T can be had under that key; callers test the pointer
// before reading through it.
template <typename T>
T const *LisParametre(StTrace const &trace, ParametresContenu const &parametres, UniChaine const &cle)
{
    return serviceslexicaux::LisParametre<T>(kSource, trace, parametres, cle);
}

// Content parameters are looked up under these names. ScriptMultiMots reads the link parameters
// directly and spells "langue", "vedette" and "optionsAffichage" again as plain strings, so a
// renamed key has to change in both places.
UniChaine const kCriteres(u"criteres");
UniChaine const kEtat(u"etat");
UniChaine const kLangue(u"langue");
UniChaine const kVedette(u"vedette");
UniChaine const kMode(u"mode");
UniChaine const kOptionsAffichage(u"optionsAffichage");
UniChaine const kFragment(u"fragment");
// Unlike the keys above, this one is written rather than read: it labels the result count in the
// information table of a content answer.
UniChaine const kCardinalitay(u"cardinalitay");

// The pairs a page link may carry, as the engine's own page reader caps them.
constexpr std::size_t kMaxPairesOptions = XMLGenerateurMultiMots::kMaxOptionsLien;

using TableAffichage = nbk::TableTriee<UniChaine, UniChaine>;

// The language of a headword search. A script's parameters are all texts: its
// "langue" is an ISO code there. A number no language has would shift the
// language mask out of its word: it counts as absent.
std::optional<eLangue> LisLangue(StTrace const &trace, ParametresContenu const &parametres, bool enTexte)
{
    std::optional<eLangue> langue;
    if (enTexte) {
        // The stored type has to match the one asked for: a script's table holds texts, while a
        // content request carries the eLangue value itself. The caller chooses with enTexte.
        if (UniChaine const *code = LisParametre<UniChaine>(trace, parametres, kLangue))
            langue = NomLangue::LanguePourCodeISO(*code);
    } else if (eLangue const *l = LisParametre<eLangue>(trace, parametres, kLangue)) {
        langue = *l;
    }
    // The test comes after both branches, so a number obtained from an ISO code is held to the
    // same range, 0 to 3, as one passed directly.
    if (langue && (static_cast<int32_t>(*langue) < 0 || static_cast<int32_t>(*langue) > 3)) {
        LOG(WARNING) << Prefixe(trace) << "La langue " << static_cast<int32_t>(*langue)
                     << " n'est pas une langue des dictionnaires ; elle est ignorée.\n";
        // From here a refused language looks like a missing one: a headword search then gets no
        // criterion, and a multi-word page is not built.
        langue.reset();
    }
    return langue;
}

// One bit per language number: 0 gives 1, 1 gives 2, 2 gives 4 and 3 gives 8.
// LisRequeteRechercheAvancee tests the bit worth 4, that is language 2.
unsigned MasqueLangue(eLangue langue)
{
    return 1u << static_cast<int32_t>(langue);
}

// "key|value|key|value..." of a multi-word page; a backslash keeps a '|'
// inside a piece, as the page's script writes them. An odd number of pieces
// gives nothing.
TableAffichage OptionsAffichageMultiMots(UniChaine const *texte)
{
    TableAffichage options;
    if (!texte)
        return options;
    // Keys and values alternate in the pieces: "a|1|b|2" gives four of them, read below as a=1 and
    // b=2.
    std::vector<UniChaine> const pieces = UniChaineJetonise(*texte, u'|', true, true);
    // With an odd count, as in "a|1|b", there is no telling which piece is missing, so the whole
    // text is dropped rather than pairing keys with the wrong values.
    if (pieces.size() % 2 != 0)
        return options;
    // The cap is in pairs and the pieces count double. Both operands are even here, so the cut
    // falls between two pairs and never separates a key from its value.
    std::size_t const nb = std::min(pieces.size(), 2 * kMaxPairesOptions);
    // With four pieces, i takes the values 0 and 2. A key that comes twice keeps its last value,
    // since the insertion replaces.
    for (std::size_t i = 0; i + 1 < nb; i += 2)
        options.InsereOuRemplace(pieces[i], pieces[i + 1]);
    return options;
}

// The multi-word page of a headword, kind 13 asking for the quick search.
std::unique_ptr<XMLGenerateurMultiMots> GenerateurMultiMots(InterfaceRovavoImpl &impl, eTypeContenu type,
                                                           UniChaine const &vedette, eLangue langue,
                                                           TableAffichage const &affichage)
{
    InterfaceRovavoImpl::OptionsAffichage recherche;
    recherche[kOptionMultiMotsPasDeCacheIntegree] = UniChaine(u"1");
    InterfaceRovavo_OptionRecherche options;
    options.RechercheEclair = type == RechercheMultiMotsOption;
    FileOperationsSurPlace file;
    // The engine hands over a bare pointer that is owned from here on. It may be null when no page
    // could be made, and both callers test for that.
    return std::unique_ptr<XMLGenerateurMultiMots>(
        impl.DonneGenerateurMultiMots(vedette, options, recherche, MasqueLangue(langue), affichage, nullptr, file));
}

// Writes at most one line, worded by the family the kind belongs to. The caller has already set
// the three search kinds aside; one of them passed here would fall into the default case and be
// reported as an XML kind.
void EcrisTypeNonRecherche(StTrace const &trace, eTypeContenu type)
{
    // The switch works on the plain number so that it can also take values that are not valid
    // kinds, such as 30 or a negative one.
    int32_t const n = type;
    switch (n) {
    case 3:
    case 5:
    case 8:
    case 28:
    case 29:
        LOG(ERROR) << Prefixe(trace) << "DonneContenuResultatsRecherche appelé avec un type de contenu arborescent: "
                   << n << "\n";
        return;
    case 16:
    case 17:
    case 18:
    case 19:
    case 20:
    case 22:
    case 25:
        LOG(ERROR) << Prefixe(trace) << "DonneContenuResultatsRecherche appelé avec un type de contenu invalide: " << n
                   << "\n";
        return;
    case 30:
        LOG(ERROR) << Prefixe(trace) << "DonneContenuResultatsRecherche appelé avec le type BorneSuperieure.\n";
        return;
    default:
        // What remains between 0 and 29 is an XML kind. Numbers outside the range, such as -1 or
        // 31, leave no line at all.
        if (n >= 0 && n < 30)
            LOG(ERROR) << Prefixe(trace) << "DonneContenuResultatsRecherche appelé avec un type de contenu XML: " << n
                       << "\n";
        return;
    }
}

// Narrows the engine's 64-bit total by saturation: 3000000000 becomes 2147483647. A plain cast
// would typically wrap it to -1294967296, which the caller would then report as zero results.
int EnNombre(int64_t n)
{
    return static_cast<int>(std::clamp<int64_t>(n, INT_MIN, INT_MAX));
}

// The controller wants the context it searches; it reads its sources and
// settings and never changes the caller's view of it.
ContextePerso &Contexte(ContextePerso const &contexte)
{
    return const_cast<ContextePerso &>(contexte);
}

// The page's link parameters as content parameters: the same texts, every
// value a text.
ParametresContenu EnParametresContenu(ParametresLien const &liens)
{
    // Since this table holds nothing but texts, scripts must read the language as an ISO code, and
    // ScriptConjugaison can take its values out with std::get<UniChaine> without testing their
    // type.
    ParametresContenu parametres;
    for (auto const &[cle, valeur] : liens)
        parametres[UniChaine(cle, UniChaine::kCodageUTF8)] = UniChaine(valeur, UniChaine::kCodageUTF8);
    return parametres;
}

using MotResultatPtr = std::unique_ptr<InterfaceRovavo_MotResultat>;

// The word a script's "fragment" names, or null after its WARNING line.
MotResultatPtr MotDuFragment(StTrace const &trace, InterfaceRovavoImpl &impl, UniChaine const &fragment)
{
    // The returned word belongs to this function at once, so an empty one is freed on the early
    // return.
    MotResultatPtr mot(impl.MotResultatAvecFragmentEncoday(fragment, nullptr, false, false));
    // An empty word is as useless as none. Folding both cases into null leaves the caller a single
    // test.
    if (!mot || mot->EstVide()) {
        LOG(WARNING) << Prefixe(trace) << "Impossible de charger le MotResultat pour le fragment " << EnUTF8(fragment)
                     << ".\n";
        return nullptr;
    }
    return mot;
}

UniChaine ScriptSynonymes(StTrace const &trace, InterfaceRovavoImpl &impl, InterfaceRovavo_MotResultat &mot,
                          ParametresLien const &liens)
{
    PreferencesOuvrage prefs;
    // The preferences advised for this word must be filled in before the generator is requested,
    // because they are one of its arguments.
    impl.MetsPrefsOuvrageConseillees(&mot, prefs);
    // The generator comes back through an out parameter. It stays null if the engine sets nothing,
    // and it is put under a unique_ptr right after the call so that each later exit frees it.
    XMLGenerateurSynonymes *brut = nullptr;
    impl.DonneGenerateurSynAnt(&mot, true, &brut, nullptr, prefs, InterfaceRovavoImpl::OptionsAffichage());
    std::unique_ptr<XMLGenerateurSynonymes> const synonymes(brut);
    if (!synonymes) {
        LOG(WARNING) << Prefixe(trace) << "Aucun article de synonymes pour ce mot.\n";
        return UniChaine();
    }
    // The generator gets its own modifiable copy, so the caller's constant parameters stay as they
    // were whatever happens to the request.
    ParametresLien demande = liens;
    return synonymes->GenereJavaScriptMiseAJourDynamique(&mot, &impl, demande);
}

UniChaine ScriptConjugaison(InterfaceRovavoImpl &impl, InterfaceRovavo_MotResultat &mot,
                            ParametresContenu const &parametres, ParametresLien const &action)
{
    // Starts with the options present in the link alone; an option that is absent stays out of the
    // table instead of being stored as 0, which lets the defaults below tell the two apart.
    nbk::TableTriee<UniChaine, unsigned int> table;
    ForeachOptionConjugaison([&](UniChaine const &cle) {
        auto const it = parametres.find(cle);
        if (it != parametres.end())
            table[cle] = static_cast<unsigned int>(std::get<UniChaine>(it->second).DonneEntier());
    });
    // Both defaults fill gaps only: a link that explicitly says 0 for this option keeps its 0.
    // They have to be in place before the generator is created from the table.
    if (!table.Contient(kOptionConjugaisonAfficherPhonetique))
        table[kOptionConjugaisonAfficherPhonetique] = 1;
    if (!table.Contient(kOptionConjugaisonVariantePhonetique))
        table[kOptionConjugaisonVariantePhonetique] = 0;
    std::unique_ptr<XMLGenerateurConjugaisons> const conjugaison(impl.DonneGenerateurConjugaisons(&mot, table));
    // No generator means an empty script, here without a line in the log.
    if (!conjugaison)
        return UniChaine();
    ParametresLien demande = action;
    return conjugaison->GenereJavaScriptMiseAJourDynamique(&mot, &impl, demande);
}

UniChaine ScriptRechercheAvancee(StTrace const &trace, ContextePerso const &contexte, InterfaceRovavoImpl &impl,
                                 ParametresContenu const &parametres, ParametresLien const &action)
{
    // The last argument is true because these parameters come from a link, where the language is a
    // text.
    RequeteRechercheAvancee requete = LisRequeteRechercheAvancee(trace, parametres, true);
    if (!requete.critere) {
        LOG(WARNING) << Prefixe(trace) << "Paramètres invalides pour la recherche avancée.\n";
        return UniChaine();
    }
    std::optional<UniChaine> const nom = TrouveValeurParametreDeLien(action, std::string("actionJavaScript"));
    std::optional<UniChaine> const cle = TrouveValeurParametreDeLien(action, std::string("cle"));
    std::optional<UniChaine> const valeur = TrouveValeurParametreDeLien(action, std::string("valeur"));
    // All three values must be present before any is dereferenced; the order of the && operands
    // guarantees it. Any other action, or one with a missing piece, goes to the result set at the
    // end.
    bool const accents = nom && cle && valeur && *nom == UniChaine(u"caseACocher") && *cle == rdico::MalgrayAccent;
    // Stored after the request is read and before the search runs, so the box just clicked wins
    // over the value in the link. "vrai" gives 1, any other text gives 0.
    if (accents)
        requete.optionsRecherche[rdico::MalgrayAccent] = *valeur == UniChaine(u"vrai") ? 1 : 0;
    CtrlRechercheAvancee ctrl(Contexte(contexte));
    FileOperationsSurPlace file;
    // No result is kept between calls, so the search is run again from the link's parameters even
    // when the action merely filters what was found.
    ResultatsRechercheAvancee resultats =
        ctrl.ExecuteRequete(requete.critere, requete.optionsRecherche, requete.optionsAffichage, &impl, file);
    // The result set's own check boxes are filters of a result already found;
    // the accents box changes the search itself, which was just run again
    // with it: its answer is the whole new page, from the first page on.
    if (accents) {
        requete.optionsAffichage.InsereOuRemplace(kOptionAffichageRAPageCourante, UniChaine(u"1"));
        return resultats.GenerePage();
    }
    return resultats.DonneJavaScript(action, requete.optionsAffichage, requete.optionsRecherche);
}

UniChaine ScriptMultiMots(StTrace const &trace, InterfaceRovavoImpl &impl, eTypeContenu type,
                          ParametresLien const &liens, ParametresLien const &action)
{
    // Reads the link parameters themselves: for the multi-word kinds the entry point leaves the
    // content table empty.
    std::optional<UniChaine> const code = TrouveValeurParametreDeLien(liens, std::string("langue"));
    std::optional<UniChaine> const vedette = TrouveValeurParametreDeLien(liens, std::string("vedette"));
    // Without a language or a headword the page cannot be rebuilt, and the answer is an empty
    // script.
    if (!code || !vedette)
        return UniChaine();
    eLangue const langue = NomLangue::LanguePourCodeISO(*code);
    std::optional<UniChaine> const options = TrouveValeurParametreDeLien(liens, std::string("optionsAffichage"));
    // The shown page is rebuilt from its own link before it is asked to answer the action. A link
    // without display options passes null, which gives an empty table.
    std::unique_ptr<XMLGenerateurMultiMots> const page =
        GenerateurMultiMots(impl, type, *vedette, langue, OptionsAffichageMultiMots(options ? &*options : nullptr));
    if (!page) {
        LOG(WARNING) << Prefixe(trace) << "Aucune page multimot pour « " << serviceslexicaux::ExtraitPourJournal(*vedette)
                     << " ».\n";
        return UniChaine();
    }
    return page->DonneJavaScript(action);
}

} // namespace

// Builds a request in one of two ways: from a serialized "criteres" text, or, when there is none,
// from a headword, a mode and a language. A null criterion in the result is the sign of failure;
// the options are filled in even then, so callers must test the criterion first.
RequeteRechercheAvancee LisRequeteRechercheAvancee(StTrace const &trace, ParametresContenu const &parametres,
                                                   bool langueEnTexte)
{
    RequeteRechercheAvancee requete;
    UniChaine const *criteres = LisParametre<UniChaine>(trace, parametres, kCriteres);
    if (!criteres) {
        std::optional<eLangue> const langue = LisLangue(trace, parametres, langueEnTexte);
        UniChaine const *vedette = LisParametre<UniChaine>(trace, parametres, kVedette);
        UniChaine const *mode = LisParametre<UniChaine>(trace, parametres, kMode);
        // All three are needed. If one is missing the criterion stays null and the caller reports
        // invalid parameters.
        if (langue && vedette && mode) {
            // Held by its own type until the conversion is done, since the request's pointer is to
            // the base criterion.
            auto groupe = std::make_shared<CritereGroupeRechercheAvancee>();
            groupe->ConvertisEnRequeteMotAvecChaineEtOperateur(
                *vedette, CritereRechercheAvancee::OperateurAvecIdentificateur(*mode), *langue);
            requete.critere = std::move(groupe);
            // The search is limited to the one language asked for: language 1 stores 2. This also
            // makes the option table non-empty, which matters for the defaults below.
            requete.optionsRecherche[rdico::BitsLanguesActives] = MasqueLangue(*langue);
        }
    } else {
        std::shared_ptr<CritereRechercheAvancee> critere = CritereRechercheAvancee::DeserialiseDeChaineAvecOptions(
            *criteres, requete.optionsRecherche, requete.optionsAffichage);
        // A text that can be deserialized is still refused unless it is a quick or a simple
        // search.
        if (critere && (critere->EstRechercheRapide() || critere->EstRechercheSimple())) {
            requete.critere = std::move(critere);
        } else {
            // The text comes from a page link: only its start is worth a line.
            LOG(WARNING) << Prefixe(trace) << "Recherche avancée invalide : "
                         << serviceslexicaux::ExtraitPourJournal(*criteres) << "\n";
        }
        // Applied after the criteria, to the same two option tables, and even when the criterion
        // was refused; the null criterion still stops the search in that case.
        if (UniChaine const *etat = LisParametre<UniChaine>(trace, parametres, kEtat))
            CtrlRechercheAvancee::DeserialiseEtatQueryString(*etat, requete.optionsRecherche,
                                                             requete.optionsAffichage);
    }

    nbk::TableTriee<UniChaine, uint64_t> &recherche = requete.optionsRecherche;
    // The full set of defaults applies only when nothing has set a search option. A headword
    // search already holds its language bits, so it skips this block and receives just the two
    // values completed further down.
    if (recherche.EstVide()) {
        recherche[rdico::MalgrayAccent] = 1;
        recherche[rdico::SlmtFormeCanonique] = 0;
        recherche[rdico::NbDeCaracteresAAjouterOptionnel] = 1;
        recherche[rdico::NbDeCaracteresAEnleverOptionnel] = 1;
        recherche[rdico::AccepteNonAlpha] = 1;
    }
    if (requete.optionsAffichage.EstVide())
        requete.optionsAffichage[kOptionAffichageRAMasquerApercu] = UniChaine(u"0");
    // Completes a table that came with some options but not this one; after the block above it
    // changes nothing.
    if (!recherche.Contient(rdico::SlmtFormeCanonique))
        recherche[rdico::SlmtFormeCanonique] = 0;
    if (!recherche.Contient(rdico::MalgrayAccent))
        recherche[rdico::MalgrayAccent] = 1;
    // English words are written without accents: a search that reaches the
    // English dictionary ignores them.
    auto const bits = recherche.Trouve(rdico::BitsLanguesActives);
    // Runs last so that it overrides an explicit 0. A mask of 5, languages 0 and 2, forces the
    // option to 1; a mask of 3 leaves it alone. A request may carry no mask, hence the test
    // against end().
    if (bits != recherche.end() && (bits->second & 4u) != 0)
        recherche[rdico::MalgrayAccent] = 1;
    return requete;
}

// The count in nombre is set only once a page has been produced. On any other exit it keeps the
// value the caller came in with, and that value is what the information table reports, so the
// caller should initialize it.
ContenuXML DonneContenuResultatsRecherche(StTrace const &trace, ContextePerso const &contexte, eTypeContenu type,
                                          DLocale, uint32_t, ParametresContenu const &parametres, int &nombre)
{
    ContenuXML resultat;
    // Each return goes through this closure so that the count is present in the answer on failure
    // too. A negative count is reported as 0 in the table, while nombre itself is not altered.
    auto const fin = [&]() -> ContenuXML & {
        resultat.informations[kCardinalitay] = std::max(nombre, 0);
        return resultat;
    };
    // Checked before the lock, so that a wrong kind does not wait for a search in progress on the
    // same context.
    if (type != RechercheAvancee && type != RechercheMultiMotsOption && type != RechercheMultiMots) {
        EcrisTypeNonRecherche(trace, type);
        return fin();
    }
    try {
        // Taken inside the try block: an exception unwinds the search objects and releases the
        // mutex before the handlers write their line.
        std::unique_lock const verrou = serviceslexicaux::VerrouilleContexte(contexte);
        if (type == RechercheAvancee) {
            // The request is read before the interface is borrowed, so invalid parameters end the
            // call without touching the engine.
            RequeteRechercheAvancee requete = LisRequeteRechercheAvancee(trace, parametres);
            if (!requete.critere) {
                LOG(WARNING) << Prefixe(trace) << "Paramètres invalides pour la recherche avancée.\n";
                return fin();
            }
            // Declared before the controller and the results, and therefore destroyed after them:
            // they work with the borrowed interface and must not outlive it.
            EmpruntInterface const emprunt(contexte);
            if (!emprunt.Impl()) {
                LOG(WARNING) << Prefixe(trace) << "Aucune interface lexicale : le moteur n'est pas démarré.\n";
                return fin();
            }
            CtrlRechercheAvancee ctrl(Contexte(contexte));
            FileOperationsSurPlace file;
            ResultatsRechercheAvancee resultats =
                ctrl.ExecuteRequete(requete.critere, requete.optionsRecherche, requete.optionsAffichage,
                                    emprunt.Impl(), file);
            resultat.xml = resultats.DonneXMLComplet(XMLGenerateurGenerique::tcResultatsRA,
                                                     DonneOptionsXSL(trace, type));
            nombre = EnNombre(resultats.NbTotalResultat());
            return fin();
        }
        EmpruntInterface const emprunt(contexte);
        if (!emprunt.Impl()) {
            LOG(WARNING) << Prefixe(trace) << "Aucune interface lexicale : le moteur n'est pas démarré.\n";
            return fin();
        }
        // Content parameters carry the language as an eLangue value, hence false.
        std::optional<eLangue> const langue = LisLangue(trace, parametres, false);
        UniChaine const *vedette = LisParametre<UniChaine>(trace, parametres, kVedette);
        if (!langue || !vedette)
            return fin();
        std::unique_ptr<XMLGenerateurMultiMots> const page =
            GenerateurMultiMots(*emprunt.Impl(), type, *vedette, *langue,
                                OptionsAffichageMultiMots(LisParametre<UniChaine>(trace, parametres, kOptionsAffichage)));
        if (!page)
            return fin();
        resultat.xml = page->DonneXMLComplet(XMLGenerateurGenerique::tcResultatsMultimot, DonneOptionsXSL(trace, type));
        nombre = page->Cardinalitay();
        return fin();
    } catch (std::exception const &e) {
        // A dictionary source that fails ends this search only.
        LOG(ERROR) << Prefixe(trace) << "La recherche a échoué : " << e.what() << "\n";
    } catch (nbk::exceptions::Exception const &e) {
        LOG(ERROR) << Prefixe(trace) << "La recherche a échoué : " << EnUTF8(e.MessageComplet()) << "\n";
    }
    // The page may already have been stored when a later step, such as reading the count, throws.
    // Clearing it makes a failed search return no page rather than one without its count.
    resultat.xml = UniChaine();
    return fin();
}

UniChaine DonneJavaScriptMiseAJourDynamique(StTrace const &trace, ContextePerso const &contexte, eTypeContenu type,
                                            DLocale, ParametresLien const &liens, ParametresLien const &action)
{
    int32_t const n = type;
    // A number outside 0 to 30 is answered in silence, while 30 itself passes this test and is
    // logged by the next one.
    if (n < 0 || n > 30)
        return UniChaine();
    if (type != Synonymes && type != Conjugaison && type != RechercheAvancee && type != RechercheMultiMotsOption &&
        type != RechercheMultiMots) {
        LOG(ERROR) << Prefixe(trace)
                   << "DonneJavaScriptMiseAJourDynamique appelé avec un type de contenu qui n'a pas de contenu "
                      "dynamique: "
                   << n << "\n";
        return UniChaine();
    }
    try {
        // Declared outside the switch because the fragment pointer and the scripts below rely on
        // this table until the end of the block. The multi-word kinds read the link directly and
        // need no conversion.
        ParametresContenu const parametres =
            type == RechercheMultiMotsOption || type == RechercheMultiMots ? ParametresContenu() : EnParametresContenu(liens);
        UniChaine const *fragment = nullptr;
        // Both word pages start from a fragment. Its absence is detected before locking, so the
        // call ends without waiting for the context.
        if (type == Synonymes || type == Conjugaison) {
            fragment = LisParametre<UniChaine>(trace, parametres, kFragment);
            if (!fragment) {
                LOG(WARNING) << Prefixe(trace)
                             << "Le paramètre fragment est introuvable parmi les paramètres de contenu.\n";
                return UniChaine();
            }
        }
        std::unique_lock const verrou = serviceslexicaux::VerrouilleContexte(contexte);
        // Lock first, borrow second: destruction runs in reverse, so the interface is given back
        // while the mutex is still held. Swapping the two lines would break that.
        EmpruntInterface const emprunt(contexte);
        if (!emprunt.Impl()) {
            LOG(WARNING) << Prefixe(trace) << "Aucune interface lexicale : le moteur n'est pas démarré.\n";
            return UniChaine();
        }
        InterfaceRovavoImpl &impl = *emprunt.Impl();
        switch (type) {
        case Synonymes:
        case Conjugaison: {
            // The word lives inside the case, so it is freed before the borrowed interface that
            // produced it is given back.
            MotResultatPtr const mot = MotDuFragment(trace, impl, *fragment);
            if (!mot)
                return UniChaine();
            return type == Synonymes ? ScriptSynonymes(trace, impl, *mot, liens)
                                     : ScriptConjugaison(impl, *mot, parametres, action);
        }
        case RechercheAvancee:
            return ScriptRechercheAvancee(trace, contexte, impl, parametres, action);
        // Only the two multi-word kinds can arrive here, since the test at the top has turned away
        // all others. A kind newly allowed there needs its own case, or it would be treated as a
        // multi-word page.
        default:
            return ScriptMultiMots(trace, impl, type, liens, action);
        }
    } catch (std::exception const &e) {
        LOG(ERROR) << Prefixe(trace) << "La mise à jour de la page a échoué : " << e.what() << "\n";
    } catch (nbk::exceptions::Exception const &e) {
        LOG(ERROR) << Prefixe(trace) << "La mise à jour de la page a échoué : " << EnUTF8(e.MessageComplet())
                   << "\n";
    }
    // Reached only after a caught exception, because each branch of the switch returns.
    return UniChaine();
}

// Holds the context's mutex for the whole library call. There is no handler here: an exception
// goes on to the caller, and the lock is released on the way.
UniChaine DonneJavaScriptMiseAJourDynamiqueGenerique(ContextePerso const &contexte, DLocale,
                                                     ParametresLien const &liens)
{
    std::unique_lock const verrou = serviceslexicaux::VerrouilleContexte(contexte);
    // The namespace is spelled out to name the library's function and not its namesake defined
    // above.
    return libparlance::DonneJavaScriptMiseAJourDynamique(contexte, liens);
}

} // namespace dictionnaires
