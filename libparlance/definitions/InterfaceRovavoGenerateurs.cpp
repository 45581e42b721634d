// The lexical interface as the factory of the article generators: it asks the
// language modules for the generators and primes them with what the article
// needs from the lexicon (homographs, preferences, options from the link), and
// builds the multi-word pages with their cache.

#include <algorithm>

#include "libcorekit/foundation/FileOperations.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/articles/XMLConvertisseurMultiMots.h"
#include "libparlance/articles/XMLGenerateurSynonymes.h"
#include "libparlance/catalogue/PreferencesArticles.h"
#include "libparlance/constants/ClesAffichageArticles.h"
#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"
#include "libparlance/articles/PagesMultiMots.h"
#include "libparlance/articles/CacheGenerateursMultiMots.h"
#include "libparlance/lexical/FabriquesGenerateurs_p.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"

// Makes article generators in two ways. The definition and synonym calls turn link options or
// given preferences into one call to the module operations, whose bodies at the end of the file
// hand back nothing, so every step after them copes with a null generator. The multi-word call
// cleans the headword, tries the shared cache, gathers word results from the lexicon, converts
// them to a page and stores that page under the same key. Word results travel as raw pointers that
// this code has to delete itself, while the generators go out to the caller.
InterfaceRovavo_ContexteProgressionRechercheMultiMots::~InterfaceRovavo_ContexteProgressionRechercheMultiMots() =
    default;

namespace {

using fabriques::MasqueLangue;
using fabriques::NumeroMotParent;

// The homographs of the word in the languages of the mask, as link homographs
// appended to liste (the parent number kept or not); their results are deleted.
void AjouteHomographes(InterfaceRovavoImpl &interface, InterfaceRovavo_MotResultat const &mot, unsigned masque,
                       bool avecParent, XMLGenerateurOuvrageImpl::ListeHomographes &liste)
{
    // The results put in this list belong to this function, so each one has to be deleted in the
    // loop below.
    std::list<InterfaceRovavo_MotResultat *> homographes;
    interface.DonneListeHomographes(mot, homographes, true, masque);
    for (InterfaceRovavo_MotResultat *h : homographes) {
        // A parent number of 0 stands for not kept: DonneGenerateurDef keeps it for homographs in
        // the word's own language and drops it for those of the other language.
        liste.emplace_back(&interface, *h, avecParent ? NumeroMotParent(*h) : 0);
        // Deleted only after emplace_back, because the link homograph is built from *h.
        delete h;
    }
}

// Start and end of a word in the searched text; none for results that are not
// the engine's.
std::pair<int16_t, int16_t> Etendue(InterfaceRovavo_MotResultat const &mot)
{
    // The cast gives null for another implementation, and the extent is then (0, 0). Two such
    // results therefore have equal extents, and the duplicate test in DonneGenerateurMultiMots
    // tells them apart by word number alone.
    auto const *impl = dynamic_cast<MotResultatImpl const *>(&mot);
    return impl ? std::pair<int16_t, int16_t>(impl->DonneDebut(), impl->DonneFin()) : std::pair<int16_t, int16_t>();
}

} // namespace

// The module operation makes the article, then the homograph lists are filled in place through the
// generator. The result is null for a null word or when the module makes no article. The caller
// owns the generator; the combination code keeps it in a unique_ptr.
XMLGenerateurDefinitions *InterfaceRovavoImpl::DonneGenerateurDef(InterfaceRovavo_MotResultat const *mot,
                                                                  bool drapeau1, bool drapeau2,
                                                                  PreferencesOuvrage const &prefsOuvrage,
                                                                  PreferencesDefinition const &prefsDefinition)
{
    if (mot == nullptr)
        return nullptr;
    XMLGenerateurDefinitionsImpl *generateur =
        DonneGenerateurDefImpl(mot, drapeau1, drapeau2, prefsOuvrage, prefsDefinition);
    if (generateur == nullptr)
        return nullptr;
    AjouteHomographes(*this, *mot, MasqueLangue(mot->DonneLangue()), true, generateur->PreteHomographes());
    if (prefsOuvrage.Contient(PreferencesOuvrage::kHomographesAutreLangue)) {
        // A French word gets its English homographs, and a word of any other language gets the
        // French ones.
        unsigned const autre = mot->DonneLangue() == eLangue::Francais ? MasqueLangue(eLangue::Anglais)
                                                                        : MasqueLangue(eLangue::Francais);
        AjouteHomographes(*this, *mot, autre, false, generateur->PreteHomographesAutreLangue());
    }
    return generateur;
}

// Works from the recommended preferences and goes straight to the module operation, so unlike
// DonneGenerateurDef it does not fill the homograph lists.
XMLGenerateurDefinitionsImpl *InterfaceRovavoImpl::DonneGenerateurDefImpl(InterfaceRovavo_MotResultat const *mot,
                                                                          ParametresLien options)
{
    PreferencesOuvrage prefsOuvrage;
    MetsPrefsOuvrageConseillees(mot, prefsOuvrage);
    PreferencesDefinition prefsDefinition;
    // The link's bits are ORed into the defaults, so a link can switch a preference on but never
    // off. With defaults of 4, a value of 1 gives 5 and a value of 0 leaves 4. Without the
    // parameter the defaults stand.
    if (std::optional<UniChaine> const valeur = TrouveValeurParametreDeLien(options, std::string("preferencesDef")))
        prefsDefinition = PreferencesDefinition(prefsDefinition.DonneValeur() |
                                                static_cast<uint32_t>(valeur->DonneEntier()));
    return DonneGenerateurDefImpl(mot, false, false, prefsOuvrage, prefsDefinition);
}

void InterfaceRovavoImpl::DonneGenerateurSynAnt(InterfaceRovavo_MotResultat const *mot,
                                                XMLGenerateurSynonymes **synonymes, XMLGenerateurSynonymes **antonymes,
                                                ParametresLien const &options)
{
    // A pointer to a derived pointer does not convert to a pointer to a base pointer, so the
    // module fills these locals and they are copied out afterwards. A null argument means that
    // list is not wanted.
    XMLGenerateurSynonymesImpl *syn = nullptr;
    XMLGenerateurSynonymesImpl *ant = nullptr;
    // Cleared before the call, so the caller's variable holds no stale pointer even if the call
    // throws.
    if (synonymes)
        *synonymes = nullptr;
    if (antonymes)
        *antonymes = nullptr;
    // The address of a local is passed only for a wanted list, so the module can skip the other
    // one.
    DonneGenerateurSynAntImpl(mot, synonymes ? &syn : nullptr, antonymes ? &ant : nullptr, options);
    if (synonymes)
        *synonymes = syn;
    if (antonymes)
        *antonymes = ant;
}

// Same exchange through locals as the overload above, but preferences, display options and drapeau
// come from the caller instead of being worked out from a link.
void InterfaceRovavoImpl::DonneGenerateurSynAnt(InterfaceRovavo_MotResultat const *mot, bool drapeau,
                                                XMLGenerateurSynonymes **synonymes, XMLGenerateurSynonymes **antonymes,
                                                PreferencesOuvrage const &prefsOuvrage, OptionsAffichage const &options)
{
    XMLGenerateurSynonymesImpl *syn = nullptr;
    XMLGenerateurSynonymesImpl *ant = nullptr;
    if (synonymes)
        *synonymes = nullptr;
    if (antonymes)
        *antonymes = nullptr;
    DonneGenerateurSynAntImpl(mot, drapeau, synonymes ? &syn : nullptr, antonymes ? &ant : nullptr, prefsOuvrage,
                              options);
    if (synonymes)
        *synonymes = syn;
    if (antonymes)
        *antonymes = ant;
}

void InterfaceRovavoImpl::DonneGenerateurSynAntImpl(InterfaceRovavo_MotResultat const *mot,
                                                    XMLGenerateurSynonymesImpl **synonymes,
                                                    XMLGenerateurSynonymesImpl **antonymes,
                                                    ParametresLien const &options)
{
    PreferencesOuvrage prefsOuvrage;
    MetsPrefsOuvrageConseillees(mot, prefsOuvrage);
    // Holds references, not copies, so an entry must not outlive the key and default strings it
    // names.
    struct OptionParDefaut {
        UniChaine const &cle;
        UniChaine const &defaut;
    };
    OptionParDefaut const optionsSynonymes[] = {
        {kOptionAffichageSynsTri, kOptionAffichageSynsTriPertinence},
        {kOptionAffichageSynsIntensite, kOptionAffichageSynsIntensiteToute},
        {kOptionAffichageSynsMarque, kOptionAffichageSynsMarqueToute},
    };
    // The table ends up with all three keys whatever the link says. A link that gives only the
    // sort keeps its sort and gets the default for intensity and mark.
    OptionsAffichage table;
    for (OptionParDefaut const &o : optionsSynonymes)
        table[o.cle] = TrouveValeurParametreDeLien(options, o.cle).value_or(o.defaut);
    DonneGenerateurSynAntImpl(mot, true, synonymes, antonymes, prefsOuvrage, table);
}

XMLGenerateurMultiMots *InterfaceRovavoImpl::DonneGenerateurMultiMots(
    UniChaine const &vedette, InterfaceRovavo_OptionRecherche option, OptionsAffichage const &optionsRecherche,
    unsigned masqueLangues, OptionsAffichage const &optionsAffichage,
    InterfaceRovavo_ContexteProgressionRechercheMultiMots *progression)
{
    // The default file operations are dereferenced here, so they must exist by the time of the
    // call.
    return DonneGenerateurMultiMots(vedette, option, optionsRecherche, masqueLangues, optionsAffichage, progression,
                                    *nbk::FileOperations::GlobaleDeDefaut());
}

// Search behind the multi-word page. file serves only the suggestions and progression only the
// converter, and neither is part of the cache key. optionsRecherche is read here only for the
// switch that bypasses the cache.
XMLGenerateurMultiMots *InterfaceRovavoImpl::DonneGenerateurMultiMots(
    UniChaine const &vedette, InterfaceRovavo_OptionRecherche option, OptionsAffichage const &optionsRecherche,
    unsigned masqueLangues, OptionsAffichage const &optionsAffichage,
    InterfaceRovavo_ContexteProgressionRechercheMultiMots *progression, nbk::FileOperations &file)
{
    // The presence of the key counts, not its value. It turns off both the lookup and the later
    // store.
    bool const avecCache = !optionsRecherche.Contient(kOptionMultiMotsPasDeCacheIntegree);
    // NettoieVedette changes its argument, hence the copy. Key, search and page all use the
    // cleaned text, so two spellings that clean to the same text share a key.
    UniChaine nettoyee = vedette;
    NettoieVedette(nettoyee);

    // Built once, before the search, so that lookup and store use the same key. It includes the
    // personal state beside the headword, options and languages.
    CleGenerateurMultiMots const cle(nettoyee, option, optionsAffichage, masqueLangues,
                                     std::make_unique<EtatPersonnelRecherche>(DonneContextePerso()));
    if (avecCache) {
        XMLGenerateurMultiMotsImpl *copie = nullptr;
        if (CacheGenerateursMultiMots::Instance().TrouveGenerateur(cle, &copie))
            return copie;
    }

    // Needed only for the two flags below; it does not join the words of the page.
    std::unique_ptr<InterfaceRovavo_MotResultat> meilleur(DonneMeilleurMotResultat(nettoyee, masqueLangues));
    // With nothing in the dictionaries the best result is the pseudo entry of
    // the typed text, which is no word: the headword was not found.
    if (meilleur && (meilleur->MasqueFormat() & kMasqueMotHorsDico))
        meilleur.reset();
    // This comparison minds case, while the next one ignores it. For a typed "paris" with "Paris"
    // as best result both flags are true; for a typed "Paris" only casseSeulement is; with no
    // result only nonTrouve is.
    bool const nonTrouve = !meilleur || meilleur->ChaineMot() != nettoyee;
    bool const casseSeulement = meilleur && meilleur->ChaineMot().Egal(nettoyee, UniChaine::kMalgrayCasse);

    nbk::ListeC<InterfaceRovavo_MotResultat *> pertinents;
    DonneListeMotsPertinentLocution(nbk::ChaineN(nettoyee.Texte()), pertinents, true, !option.TousLesResultats, true,
                                    true, false, masqueLangues);

    std::list<InterfaceRovavo_MotResultat *> mots;
    // With all results wanted, the suggestions come first and the relevant words that they lack
    // follow. Otherwise the relevant words alone make the page.
    if (option.TousLesResultats) {
        int langue = 0;
        // Takes the lowest language bit among the first four: a mask of 6 (bits 1 and 2) gives 1.
        // A mask with none of them leaves 0.
        for (int bit = 0; bit < 4; ++bit)
            if (masqueLangues & (1u << bit)) {
                langue = bit;
                break;
            }
        DonnePropositions(nettoyee,
                          DonneOptionsPropositionRechercheALaFrappe(
                              static_cast<CritereRechercheAvancee::eOperateurCritereMot>(0),
                              static_cast<eLangue>(langue), nettoyee),
                          mots, nullptr, file);
        // A snapshot, so each relevant word is compared with the suggestions only and not with
        // relevant words already appended. It copies pointers and owns nothing.
        std::list<InterfaceRovavo_MotResultat *> const propositions = mots;
        for (InterfaceRovavo_MotResultat *p : pertinents) {
            bool const doublon =
                std::any_of(propositions.begin(), propositions.end(), [p](InterfaceRovavo_MotResultat const *s) {
                    // The same word at another place in the text is not a duplicate: word 12 at 0
                    // to 4 is dropped if a suggestion has that number and extent, but word 12 at 6
                    // to 10 is kept.
                    return s->NoMot() == p->NoMot() && Etendue(*s) == Etendue(*p);
                });
            // A dropped result has to be deleted here, because the final loop frees only what is
            // in mots.
            if (doublon)
                delete p;
            else
                mots.push_back(p);
        }
    } else {
        mots.assign(pertinents.begin(), pertinents.end());
    }

    XMLConvertisseurMultiMots const convertisseur(DonneContextePerso(), this, progression);
    XMLGenerateurMultiMotsImpl *generateur = convertisseur.Conv(nettoyee, mots, nonTrouve, casseSeulement, option,
                                                                masqueLangues, optionsAffichage);
    // The generator is passed by reference because the pointer itself goes to the caller. A null
    // page is not stored, so the next request runs the search again.
    if (avecCache && generateur)
        CacheGenerateursMultiMots::Instance().AjouteGenerateur(cle, *generateur);
    // Frees suggestions and relevant words alike. This has to come after the conversion, which
    // reads them.
    for (InterfaceRovavo_MotResultat *m : mots)
        delete m;
    return generateur;
}

InterfaceRovavo_ContexteProgressionRechercheMultiMots *InterfaceRovavoImpl::CreeContexteProgressionRechercheMultiMots()
{
    // The caller receives a new object to pass as progression; the multi-word calls here only hand
    // it on and do not delete it.
    return new ContexteProgressionRechercheMultiMotsImpl();
}

// ---- Module operations, as a language without articles ----

XMLGenerateurDefinitionsImpl *InterfaceRovavoImpl::DonneGenerateurDefImpl(InterfaceRovavo_MotResultat const *, bool,
                                                                          bool, PreferencesOuvrage const &,
                                                                          PreferencesDefinition const &)
{
    // DonneGenerateurDef tests for this null before it touches the homograph lists, so the word
    // simply has no article.
    return nullptr;
}

XMLGenerateurDefinitionsImpl *InterfaceRovavoImpl::DonneGenerateurDefLocution(InterfaceRovavo_MotResultat const *,
                                                                              UniChaine const &,
                                                                              InterfaceRovavo_MotResultat const *, bool)
{
    // The searches through locutions take null as no match and go on to their next step.
    return nullptr;
}

// Leaves the generator as it was, so a caller can still write it afterwards.
void InterfaceRovavoImpl::CompleteGenerateurDef(InterfaceRovavo_MotResultat const *, bool,
                                                XMLGenerateurDefinitionsImpl *)
{
}

void InterfaceRovavoImpl::DonneGenerateurSynAntImpl(InterfaceRovavo_MotResultat const *, bool,
                                                    XMLGenerateurSynonymesImpl **synonymes,
                                                    XMLGenerateurSynonymesImpl **antonymes, PreferencesOuvrage const &,
                                                    OptionsAffichage const &)
{
    // A wanted list gets a definite null, and a null argument is left alone, as in the callers
    // above.
    if (synonymes)
        *synonymes = nullptr;
    if (antonymes)
        *antonymes = nullptr;
}
