// The multi-word searches through the language modules' index of definitions and
// locutions, and the texts of the articles their results show. The index tells
// where each query word occurs in the other articles; two words found in one
// entry of one article make that entry a result, shown with the entry's text and
// both words highlighted. Each article is generated at most once per search.

#include <algorithm>
#include <cwctype>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/settings/Localisation.h"
#include "libparlance/articles/XMLConvertisseurMultiMots.h"
#include "libparlance/articles/XMLGenerateurEtymologie.h"
#include "libparlance/articles/XMLGenerateurSynonymes.h"
#include "libparlance/catalogue/PreferencesArticles.h"
#include "libparlance/definitions/SourceDefinitionsRovavo.h"
#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"
#include "libparlance/engine/LibparlanceAbs.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"

namespace {

using G = XMLGenerateurMultiMotsImpl;
using Element = XMLConvertisseurMultiMots::Element;
using Mot = InterfaceRovavo_MotResultat;
using DefinitionPourIndex = XMLGenerateurDefinitionsImpl::DefinitionPourIndex;
using FormulationPourIndex = XMLGenerateurDefinitionsImpl::FormulationPourIndex;
using LocutionPourIndex = XMLGenerateurDefinitionsImpl::LocutionPourIndex;
using indexdefloc::AnalogieMot;
using indexdefloc::InfoLocutionAnalogie;

// The kinds of index entries.
enum : uint8_t {
    kDefinition = 1,
    kLocution = 2,
    // The values from kSynonyme to kAntonyme are treated as one range by TraiteAnalogie, so 4 and
    // 5, which have no name here, take the synonym path; only kAntonyme itself reads the antonyms.
    kSynonyme = 3,
    kAntonyme = 6,
    kHistorique = 7,
};

// Two words of the query that do not share a stretch of it.
bool Disjoints(Mot const *d, Mot const *e)
{
    using C = XMLConvertisseurMultiMots;
    // Ends are exclusive, so touching stretches count as disjoint: with 0 to 4 and 4 to 7, 4 >= 4
    // holds. With 0 to 4 and 3 to 7 neither test holds, and the two words are readings of
    // overlapping text that must not be paired.
    return C::DebutDe(d) >= C::FinDe(e) || C::DebutDe(e) >= C::FinDe(d);
}

using CleMot = std::pair<int32_t, nbk::ChaineN>;

CleMot CleDe(Mot const &mot)
{
    // Two word objects with the same number and dictionary identifier share one entry in each
    // cache, even when they come from different places in the query.
    return {mot.NoMot(), mot.IdentDico()};
}

// One entry of an article: the hits of different words in it meet under this key.
struct CleEntree {
    uint32_t langue = 0;
    uint32_t noMot = 0;
    uint8_t type = 0;
    uint8_t indicateurs = 0;
    uint16_t index = 0;

    // The language is taken from the record's reserve field. All five values must agree before
    // hits of two words count as being in the same entry.
    explicit CleEntree(AnalogieMot const &a)
        : langue(a.reserve), noMot(a.noMot), type(a.typeRelation), indicateurs(a.indicateurs), index(a.noSecondaire)
    {
    }
    // The comparison follows the declaration order of the fields: language first, then article,
    // type, flags and index. This order also settles ties when Recoupe lists entries with equally
    // many words.
    auto operator<=>(CleEntree const &) const = default;
};

// For the translators: the colon between the wordings of a sense and its text.
constexpr ChaineLocalisable kDeuxPoints("\u00a0: ", "", "LingL");
constexpr char16_t const *kPuce = u"\u00a0\u2022\u00a0";

} // namespace

// What the search read of each word's articles.
struct XMLConvertisseurMultiMots::Caches {
    struct Definitions {
        std::list<DefinitionPourIndex> definitions;
        std::list<LocutionPourIndex> locutions;
        std::list<LocutionPourIndex> locutionsFautives;
        // The user's etymology entries the article holds.
        diacro::ListeInfoEtymologieUtilisateur etymologies;
    };
    struct Synonymes {
        // The words of each group, in the article's order.
        std::vector<UniChaine> synonymes;
        std::vector<UniChaine> antonymes;
    };
    // The functions below hand out references into these maps. Inserting into a std::map leaves
    // its other elements in place, so a reference obtained for one word stays valid while another
    // word is loaded.
    std::map<CleMot, Definitions> definitions;
    std::map<CleMot, Synonymes> synonymes;
    std::map<CleMot, std::set<UniChaine>> formes;
};

// The deletion is defined here, where Caches is a complete type.
void XMLConvertisseurMultiMots::SupprimeCaches::operator()(Caches *c) const
{
    delete c;
}

XMLConvertisseurMultiMots::Caches &XMLConvertisseurMultiMots::PreteCaches()
{
    // The caches are created on first use, so a search that needs no article text allocates
    // nothing.
    if (!caches)
        caches.reset(new Caches());
    return *caches;
}

namespace {

XMLConvertisseurMultiMots::Caches::Definitions const &
DefinitionsEnCache(XMLConvertisseurMultiMots::Caches &caches, InterfaceRovavoImpl *interface, Mot const &mot)
{
    // The entry is inserted before anything is read. An article that yields nothing therefore
    // leaves an empty entry behind, and later calls return that entry instead of generating the
    // article again.
    auto [it, nouveau] = caches.definitions.try_emplace(CleDe(mot));
    if (!nouveau || !interface)
        return it->second;
    PreferencesOuvrage prefs;
    interface->MetsPrefsOuvrageConseillees(&mot, prefs);
    std::unique_ptr<XMLGenerateurDefinitions> generateur(
        interface->DonneGenerateurDef(&mot, true, false, prefs, PreferencesDefinition()));
    // A null generator or one of another class fails the cast, and the lists stay empty. Callers
    // then see an article without definitions and drop the result.
    if (auto *impl = dynamic_cast<XMLGenerateurDefinitionsImpl *>(generateur.get())) {
        impl->DonneListeDefinitions(it->second.definitions);
        impl->DonneListeLocutionsEtProverbes(it->second.locutions);
        impl->DonneListeLocutionsFautives(it->second.locutionsFautives);
        // The etymology generator is optional. Its list is assigned into the cache entry because
        // the generator that owns it is destroyed when this function returns.
        if (impl->generateurEtymologie)
            it->second.etymologies = impl->generateurEtymologie->PreteListe();
    }
    return it->second;
}

// One text of a sense: its marks, then its text, a wording in italics.
UniChaine TexteElement(ContextePerso const &contexte, eLangue langue, FormulationPourIndex const &element)
{
    UniChaine texte;
    if (!element.nosMarques.empty()) {
        texte += UniChaine(u" <liste type=\"marque\">");
        bool premiere = true;
        for (uint32_t const no : element.nosMarques) {
            if (!premiere)
                texte += UniChaine(u" ");
            premiere = false;
            texte += XMLGenerateurOuvrageImpl::DonneXMLMarque(MarquePourNo(contexte, langue, no), langue, 0);
        }
        texte += UniChaine(u"</liste>\n");
    }
    bool const formulation = element.type == FormulationPourIndex::kFormulation;
    if (formulation)
        texte += UniChaine(u"<i>");
    // The complete text wins when there is one; otherwise the plain text is used. The italic tags
    // around it are written only for a wording, and the highlighter later has to step around them.
    texte += element.texteComplet.EstVide() ? element.texte : element.texteComplet;
    if (formulation)
        texte += UniChaine(u"</i>");
    return texte;
}

// The text of a sense: its wordings, then, after the colon, its other texts
// separated by bullets, or only the first of them.
UniChaine TexteSens(ContextePerso const &contexte, eLangue langue, DefinitionPourIndex const &sens,
                    bool premierTexteSeulement)
{
    // Without marks, wordings A and B followed by texts X and Y give A and B in italics separated
    // by a space, then the colon, X, a bullet and Y. With premierTexteSeulement the result stops
    // after X.
    UniChaine texte;
    bool formulations = false;
    bool premierAutre = true;
    for (FormulationPourIndex const &f : sens.formulations) {
        if (f.type == FormulationPourIndex::kFormulation) {
            if (!texte.EstVide())
                texte += UniChaine(u" ");
            texte += TexteElement(contexte, langue, f);
            formulations = true;
            continue;
        }
        // The separator depends on what came before: a bullet after an earlier text, the colon for
        // the first text if a wording precedes it, and nothing if the sense opens directly with a
        // text.
        if (!premierAutre)
            texte += UniChaine(kPuce);
        else if (formulations)
            texte += UniChaine(Localiser(contexte, langue, kDeuxPoints));
        premierAutre = false;
        texte += TexteElement(contexte, langue, f);
        // The exit comes after the first text that is not a wording, so the wordings ahead of it
        // are kept even in the short form.
        if (premierTexteSeulement)
            break;
    }
    return texte;
}

// The first definition of a list.
UniChaine PremiereDefinition(ContextePerso const &contexte, eLangue langue, std::list<DefinitionPourIndex> const &liste)
{
    return liste.empty() ? UniChaine() : TexteSens(contexte, langue, liste.front(), true);
}

// The locution whose forms, counted over the list's locutions in order, hold
// the form number given; null when none does.
LocutionPourIndex const *LocutionDuNumero(std::list<LocutionPourIndex> const &locutions, uint32_t numero)
{
    // vu is the number of forms in the locutions already passed. With locutions of 2 and 3 forms,
    // number 3 fails 3 < 2, then passes 3 < 5 and selects the second; number 5 selects none. A
    // locution without forms can't be selected, but doesn't shift the count either.
    uint32_t vu = 0;
    for (LocutionPourIndex const &l : locutions) {
        if (numero < vu + l.formes.size())
            return &l;
        vu += static_cast<uint32_t>(l.formes.size());
    }
    return nullptr;
}

// The end of the entity reference ("&name;", "&#N;") that starts at i, or 0
// when none does.
std::size_t FinEntite(std::u16string const &t, std::size_t i)
{
    // For "&amp;" at 0, j stops on the semicolon at 4 and the result is 5. A lone ampersand or
    // "&;" gives 0, as does a name of more than 32 characters, so a stray ampersand in running
    // text is not taken for markup. A real end is never 0, which lets 0 mean none.
    std::size_t j = i + 1;
    while (j < t.size() && j - i <= 32 && (std::iswalnum(t[j]) || t[j] == u'#'))
        ++j;
    return j > i + 1 && j < t.size() && t[j] == u';' ? j + 1 : 0;
}

// The places in the text where the query words' forms are highlighted. The
// texts are fragments of the article's markup: a form that names an element or
// an attribute ("info", "sens", "langue" in a history entry) is never marked
// inside a tag or an entity, which would break the fragment.
std::set<XMLGenerateurOuvrageImpl::PositionSurlignement> PositionsDans(UniChaine const &texte,
                                                                       std::set<UniChaine> const &formes)
{
    XMLGenerateurOuvrageImpl::ListeTextesASurligner ordonnees;
    XMLGenerateurOuvrageImpl::OrdonneChainesASurligner(formes, ordonnees, XMLGenerateurOuvrageImpl::kSurlignementMarque);
    std::set<XMLGenerateurOuvrageImpl::PositionSurlignement> positions;
    // The search runs over the whole fragment, markup included, so its hits are filtered
    // afterwards against the tags and entities collected below.
    XMLGenerateurOuvrageImpl::TrouveIntervalleSurligneVedetteAvecListeChaine(texte, ordonnees, positions, true);
    std::u16string const &t = texte.Texte();
    std::vector<std::pair<std::size_t, std::size_t>> balisage; // [debut, fin), in order
    for (std::size_t i = 0; i < t.size(); ++i) {
        std::size_t fin = 0;
        if (t[i] == u'<') {
            std::size_t const f = t.find(u'>', i);
            // A tag that is never closed reaches to the end of the text, so nothing after its
            // opening bracket is highlighted.
            fin = f == std::u16string::npos ? t.size() : f + 1;
        } else if (t[i] == u'&') {
            fin = FinEntite(t, i);
        }
        if (fin) {
            balisage.emplace_back(i, fin);
            // The loop's increment then resumes exactly at fin. Skipping the inside of a tag also
            // keeps an ampersand in an attribute from adding a nested range: the ranges stay
            // disjoint and sorted by their ends, which the binary search below relies on.
            i = fin - 1;
        }
    }
    // A hit is dropped if it overlaps a markup range even partly. In "<i>sens</i>" the ranges are
    // [0, 3) and [7, 11). A hit on "sens" covers [3, 7): the first range ending after 3 starts at
    // 7, which is not below 7, so it stays. A hit on the "i" at 1 meets [0, 3) and goes.
    std::erase_if(positions, [&](XMLGenerateurOuvrageImpl::PositionSurlignement const &p) {
        // Negative positions and lengths are clamped to 0 before the conversion, since they would
        // otherwise become huge unsigned values.
        auto const debut = static_cast<std::size_t>(std::max(p.debut, 0));
        auto const fin = debut + static_cast<std::size_t>(std::max(p.longueur, 0));
        auto it = std::upper_bound(balisage.begin(), balisage.end(), debut,
                                   [](std::size_t d, auto const &b) { return d < b.second; });
        return it != balisage.end() && it->first < fin;
    });
    return positions;
}

// The words of each level that holds words, in the article's order: the groups
// of the synonyms record as the article shows them.
void GroupesDe(XMLGenerateurSynonymesImpl::NivSyn const &niveau, std::vector<UniChaine> &groupes)
{
    // A level without words adds no group, so it takes no number. DonneTexteSynonyme looks groups
    // up by position, and an empty group here would shift the ones after it.
    if (!niveau.syns.empty()) {
        UniChaine texte;
        for (auto const &syn : niveau.syns) {
            if (!texte.EstVide())
                texte += UniChaine(u", ");
            texte += UniChaine(syn.mot);
        }
        groupes.push_back(std::move(texte));
    }
    // A level's own words come before those of its sublevels, depth first. This order is part of
    // the numbering and must not change on its own.
    for (auto const &sous : niveau.sousNiveaux)
        if (sous)
            GroupesDe(*sous, groupes);
}

std::vector<UniChaine> GroupesDe(XMLGenerateurSynonymes *generateur)
{
    std::vector<UniChaine> groupes;
    // The cast also yields null for a null generator, so a word without synonyms or antonyms
    // simply gives an empty list.
    auto *impl = dynamic_cast<XMLGenerateurSynonymesImpl *>(generateur);
    if (!impl)
        return groupes;
    for (auto const &superSens : impl->PreteSuperSens())
        if (superSens)
            for (auto const &niveau : superSens->niveaux)
                if (niveau)
                    GroupesDe(*niveau, groupes);
    return groupes;
}

} // namespace

UniChaine XMLConvertisseurMultiMots::DonneTexteDefinition(Mot const &mot, InfoLocutionAnalogie const &details,
                                                         uint32_t i)
{
    // The text is looked up in two steps: details choose a list of definitions, then i, counted
    // from 0, chooses the sense in it. A locution or sense that can't be found gives an empty
    // text, which the callers take as no result.
    auto const &entree = DefinitionsEnCache(PreteCaches(), interface, mot);
    std::list<DefinitionPourIndex> const *liste = &entree.definitions;
    // noPremier at 0 means the hit is in the article's own definitions. Otherwise noTroisieme is a
    // form number, counted separately in the ordinary and the faulty locutions, so the flag must
    // pick the list before the number is resolved.
    if (details.noPremier != 0) {
        bool const fautive = details.indicateur & InfoLocutionAnalogie::kLocutionFautive;
        LocutionPourIndex const *locution =
            LocutionDuNumero(fautive ? entree.locutionsFautives : entree.locutions, details.noTroisieme);
        if (!locution)
            return UniChaine();
        liste = &locution->definitions;
    }
    if (i >= liste->size())
        return UniChaine();
    return TexteSens(contexte, mot.DonneLangue(), *std::next(liste->begin(), i), false);
}

UniChaine XMLConvertisseurMultiMots::DonneTexteLocution(Mot const &mot, InfoLocutionAnalogie const &details)
{
    auto const &entree = DefinitionsEnCache(PreteCaches(), interface, mot);
    // Unlike DonneTexteDefinition, this takes no sense number: the first definition, shortened to
    // its first text, stands for the whole article or locution.
    if (details.noPremier == 0)
        return PremiereDefinition(contexte, mot.DonneLangue(), entree.definitions);
    bool const fautive = details.indicateur & InfoLocutionAnalogie::kLocutionFautive;
    LocutionPourIndex const *locution =
        LocutionDuNumero(fautive ? entree.locutionsFautives : entree.locutions, details.noTroisieme);
    return locution ? PremiereDefinition(contexte, mot.DonneLangue(), locution->definitions) : UniChaine();
}

// The fragment is appended to texte, which is left untouched if there is nothing to show;
// TraiteAnalogie passes an empty text and tests it afterwards.
void XMLConvertisseurMultiMots::DonneFragmentHistorique(Mot const &mot, InfoLocutionAnalogie const &,
                                                        uint32_t j, UniChaine &texte)
{
    diacro::ListeInfoEtymologieUtilisateur const &toutes =
        DefinitionsEnCache(PreteCaches(), interface, mot).etymologies;
    // Without an entry there is no history to show, not even an empty one.
    if (toutes.EstVide())
        return;
    diacro::ListeInfoEtymologieUtilisateur gardees;
    gardees.langue = toutes.langue;
    // With two entries, j = 1 shows only the second, while j = 2 is out of range and shows both.
    // The language is set separately above because adding a single entry starts from a new list.
    if (j < toutes.Taille())
        gardees.Ajoute(toutes[j]);
    else
        gardees = toutes;
    XMLGenerateurEtymologieImpl etymologie(contexte, interface, dynamic_cast<MotResultatImpl const *>(&mot),
                                           std::move(gardees));
    texte += UniChaine(u"<historique>");
    texte += etymologie.DonneCorpsXML();
    texte += UniChaine(u"</historique>\n");
}

UniChaine XMLConvertisseurMultiMots::DonneTexteSynonyme(Mot const &mot, uint32_t j, bool synonymes)
{
    // Both lists are filled on the first request, whichever is asked for, since one call produces
    // both generators.
    auto [it, nouveau] = PreteCaches().synonymes.try_emplace(CleDe(mot));
    if (nouveau && interface) {
        PreferencesOuvrage prefs;
        interface->MetsPrefsOuvrageConseillees(&mot, prefs);
        // These start as null so that a generator the call doesn't set is seen as absent by
        // GroupesDe.
        XMLGenerateurSynonymes *syn = nullptr;
        XMLGenerateurSynonymes *ant = nullptr;
        interface->DonneGenerateurSynAnt(&mot, true, &syn, &ant, prefs, OptionsAffichage());
        // Ownership is taken before the groups are read, so both generators are freed even if
        // building the lists throws.
        std::unique_ptr<XMLGenerateurSynonymes> gardeSyn(syn), gardeAnt(ant);
        it->second.synonymes = GroupesDe(syn);
        it->second.antonymes = GroupesDe(ant);
    }
    std::vector<UniChaine> const &groupes = synonymes ? it->second.synonymes : it->second.antonymes;
    return j < groupes.size() ? groupes[j] : UniChaine();
}

std::set<UniChaine> const &XMLConvertisseurMultiMots::FormesASurligner(Mot const &mot)
{
    // As with the other caches, a word without forms keeps its empty set and is not asked for
    // again.
    auto [it, nouveau] = PreteCaches().formes.try_emplace(CleDe(mot));
    if (nouveau && interface)
        interface->DonneFormesASurligner(&mot, it->second);
    return it->second;
}

std::list<XMLConvertisseurMultiMots::PaireMotElement>
XMLConvertisseurMultiMots::ChoisisMots(std::list<Mot *> const &mots) const
{
    std::list<PaireMotElement> paires;
    std::set<int> debuts;
    for (Mot const *mot : mots) {
        if (!mot)
            continue;
        int const debut = DebutDe(mot);
        // At most seven different starting places in the query are kept, which bounds the number
        // of pairs to examine. Once seven are taken, a word at an eighth place is skipped, but
        // another reading at one of the seven still gets in.
        if (debuts.size() >= 7 && !debuts.count(debut))
            continue;
        debuts.insert(debut);
        paires.emplace_back(mot, DonneElementMot(*mot, UniChaine(), UniChaine(), {}));
    }
    return paires;
}

namespace {

// The words of each shared entry, the entries with the most words first.
template <typename Cle, typename Entrees, typename CleDe, typename Ignore>
std::vector<std::pair<Cle, std::vector<Mot const *>>> Recoupe(Entrees const &entrees, CleDe cleDe, Ignore ignore)
{
    // If word A occurs in entries 10 and 20 and word B in 20, the result is 20 with A and B, then
    // 10 with A alone. Entries with one word are kept, but the callers' pair loops do nothing with
    // them.
    std::map<Cle, std::vector<Mot const *>> table;
    for (auto const &[mot, occurrences] : entrees)
        for (auto const &o : occurrences) {
            if (ignore(*mot, o))
                continue;
            auto &liste = table[cleDe(o)];
            // A word that hits the same entry several times is listed once, so it can't be paired
            // with itself.
            if (std::find(liste.begin(), liste.end(), mot) == liste.end())
                liste.push_back(mot);
        }
    std::vector<std::pair<Cle, std::vector<Mot const *>>> items(table.begin(), table.end());
    // The sort is stable, so entries with equally many words keep the key order of the map and the
    // results come out in the same order on each run.
    std::stable_sort(items.begin(), items.end(),
                     [](auto const &a, auto const &b) { return a.second.size() > b.second.size(); });
    return items;
}

} // namespace

void XMLConvertisseurMultiMots::RechercheAnalogies(std::list<Mot *> const &mots)
{
    if (!interface)
        return;
    std::list<PaireMotElement> const paires = ChoisisMots(mots);
    PrefsLing const &prefs = contexte.DonnePrefsPrivees();
    bool const filtrage = static_cast<int32_t>(prefs.DonneNiveauFiltrage()) == 1;
    bool const patrimoine = prefs.AffichePatrimoinesMondiaux();
    std::vector<std::pair<Mot const *, std::list<AnalogieMot>>> entrees;
    for (auto const &[mot, element] : paires) {
        std::list<AnalogieMot> analogies;
        interface->DonneAnalogiesMot(mot, analogies, masqueLangues);
        // The filter runs before words are counted and sorted, so excluded hits influence neither
        // the order nor the pairs.
        analogies.remove_if([&](AnalogieMot const &a) {
            return (filtrage && (a.indicateurs & AnalogieMot::kSoumisAuFiltrage)) ||
                   (!patrimoine && (a.indicateurs & AnalogieMot::kPatrimoineMondial));
        });
        if (!analogies.empty())
            entrees.emplace_back(mot, std::move(analogies));
    }
    // Words with the fewest hits go first. Recoupe keeps this order inside each entry, so the
    // first word of a pair is the one with fewer hits, or an equal number, and TraiteAnalogie uses
    // that word's identifier for a locution result.
    std::stable_sort(entrees.begin(), entrees.end(),
                     [](auto const &a, auto const &b) { return a.second.size() < b.second.size(); });

    // The first hit of each entry stands for it.
    std::map<CleEntree, AnalogieMot> representants;
    for (auto const &[mot, analogies] : entrees)
        for (AnalogieMot const &a : analogies)
            representants.try_emplace(CleEntree(a), a);
    // A word's hits in its own article are ignored here, since a word naturally occurs there. The
    // case where another query word occurs in that article is handled by the last loop of this
    // method.
    auto const items = Recoupe<CleEntree>(
        entrees, [](AnalogieMot const &a) { return CleEntree(a); },
        [](Mot const &mot, AnalogieMot const &a) { return static_cast<int64_t>(a.noMot) == mot.NoMot(); });
    for (auto const &[cle, motsEntree] : items)
        for (std::size_t i = 0; i < motsEntree.size(); ++i)
            for (std::size_t j = i + 1; j < motsEntree.size(); ++j) {
                // The limit is tested before each pair because one pair can add several results,
                // such as translations. Stopping here also skips the search between the query
                // words' own articles below.
                if (EstInterrompue() || resultats.size() > kMaxResultats)
                    return;
                if (Disjoints(motsEntree[i], motsEntree[j]))
                    TraiteAnalogie(representants.at(cle), motsEntree[i], motsEntree[j]);
            }
    // This second pass finds a query word inside the definitions of another query word's article.
    // The first pass can miss these because the host word's own hits were ignored, leaving the
    // entry with only one word.
    for (auto const &[mot, analogies] : entrees) {
        if (EstInterrompue())
            return;
        AjouteDefinitionsEntreMots(mot, analogies, paires);
    }
}

void XMLConvertisseurMultiMots::RechercheLocutionsParNumero(std::list<Mot *> const &mots)
{
    if (!interface)
        return;
    std::list<PaireMotElement> const paires = ChoisisMots(mots);
    std::vector<std::pair<Mot const *, std::list<int32_t>>> entrees;
    for (auto const &[mot, element] : paires) {
        std::list<int32_t> nos;
        interface->DonneLocutionsNoMot(mot->NoMot(), nos, masqueLangues);
        if (!nos.empty())
            entrees.emplace_back(mot, std::move(nos));
    }
    std::stable_sort(entrees.begin(), entrees.end(),
                     [](auto const &a, auto const &b) { return a.second.size() < b.second.size(); });
    // A locution whose number is the query word's own is ignored, just as RechercheAnalogies
    // ignores a word's own article.
    auto const items = Recoupe<int32_t>(
        entrees, [](int32_t no) { return no; }, [](Mot const &mot, int32_t no) { return no == mot.NoMot(); });
    for (auto const &[no, motsEntree] : items)
        for (std::size_t i = 0; i < motsEntree.size(); ++i)
            for (std::size_t j = i + 1; j < motsEntree.size(); ++j) {
                if (EstInterrompue() || resultats.size() > kMaxResultats)
                    return;
                if (!Disjoints(motsEntree[i], motsEntree[j]))
                    continue;
                // This index gives only the locution's number, so a record is built with the
                // language of the first word, that number and the type. TraiteAnalogie can then
                // handle both searches in the same way.
                AnalogieMot a;
                a.MetsLangue(motsEntree[i]->DonneLangue());
                a.noMot = static_cast<uint32_t>(no);
                a.typeRelation = kLocution;
                TraiteAnalogie(a, motsEntree[i], motsEntree[j]);
            }
}

void XMLConvertisseurMultiMots::TraiteAnalogie(AnalogieMot const &analogie, Mot const *d, Mot const *e)
{
    if (EstInterrompue()) {
        // The interruption is recorded in the object as well, so it remains visible after the
        // loops have returned.
        interrompue = true;
        return;
    }
    if (resultats.size() > kMaxResultats || !interface || !d || !e)
        return;
    InfoLocutionAnalogie details;
    std::unique_ptr<Mot> w(interface->DonneMotAnalogie(analogie, details));
    if (!w)
        return;
    bool const dansLocution = details.noPremier != 0;
    bool const fautive = dansLocution && (details.indicateur & InfoLocutionAnalogie::kLocutionFautive);
    uint8_t const type = analogie.typeRelation;
    // Definitions of faulty locutions give no result; their other kinds of entry continue below.
    if (type == kDefinition && fautive)
        return;
    eLangue const langue = analogie.Langue();
    std::list<Mot const *> const deux = {d, e};

    if (type >= kSynonyme && type <= kAntonyme) {
        UniChaine const texte = DonneTexteSynonyme(*w, analogie.noSecondaire, type != kAntonyme);
        if (texte.EstVide())
            return;
        // The subtype counts from 1: kSynonyme gives 1 and kAntonyme gives 4. The same number is
        // reused as the subtype of the list, so the two enumerations have to stay aligned.
        auto const sousType = static_cast<G::eSousTypeElementMultiMots>(type - kSynonyme + 1);
        Element cle(langue, G::ktemSynonyme, sousType, texte);
        cle.MetsPriorite(3);
        Element const sous = DonneElementMot(*w, UniChaine(type == kAntonyme ? u"antonymes" : u"synonymes"), texte, {});
        AjouteResultat(cle, G::ktlmSynonyme, static_cast<G::eSousTypeListeMultiMots>(sousType), sous, deux, false);
        return;
    }
    if (type != kDefinition && type != kLocution && type != kHistorique)
        return;

    UniChaine texte;
    if (type == kDefinition)
        texte = DonneTexteDefinition(*w, details, analogie.noSecondaire);
    else if (type == kLocution)
        texte = DonneTexteLocution(*w, details);
    else
        DonneFragmentHistorique(*w, details, analogie.noSecondaire, texte);
    if (texte.EstVide())
        return;
    // This is a copy, because the forms of the second word are merged into it; a reference would
    // add them to the cached set of the first word and highlight them in later results.
    std::set<UniChaine> formes = FormesASurligner(*d);
    std::set<UniChaine> const &formesE = FormesASurligner(*e);
    formes.insert(formesE.begin(), formesE.end());
    auto const positions = PositionsDans(texte, formes);

    // A locution word that carries the faulty mask doesn't take this branch and is shown through
    // the general case at the end.
    if (type == kLocution && !(w->MasqueFormat() & kMasqueFautif)) {
        Element cle = DonneElementMot(*w, UniChaine(), UniChaine(), details);
        cle.MetsPriorite(3);
        // The number depends on where the hit lies: 8 in a faulty locution, 7 in another locution,
        // 6 in the article itself. The general case below makes the same choice.
        auto const typeSous = static_cast<G::eTypeElementMultiMots>(fautive ? 8 : dansLocution ? 7 : 6);
        Element avecId(w->DonneLangue(), typeSous, texte, cle.PreteClePrimaireMot(), cle.PreteClePrimaireMotFlexion(),
                       cle.PreteFragment(), d->DonneIdMot(), cle.PreteOuvrageRedirection(),
                       cle.PreteSurlignesRedirection());
        avecId.MetsFautif(fautive);
        avecId.MetsSurlignements(positions);
        AjouteResultat(cle, G::ktlmDefinition, G::eSousTypeListeMultiMots(0), avecId, deux, false);

        // Translations are added only if the locution is the whole query, not when it merely
        // contains two of its words.
        if (TraductionsPossibles() && w->FormeCanonique().Egal(requete)) {
            Element cleTrad(langue, G::ktemTraduction, G::kstemTraductionLoc, w->FormeCanonique());
            cleTrad.MetsPriorite(3);
            // French and English are translated into each other; any other language passes
            // Invalide as the target.
            eLangue const cible = langue == eLangue::Francais  ? eLangue::Anglais
                                  : langue == eLangue::Anglais ? eLangue::Francais
                                                               : eLangue::Invalide;
            for (auto const &t : w->Traductions(cible, interface))
                if (t)
                    AjouteResultat(cleTrad, G::ktlmTraduction, G::kstlmTraduction,
                                   DonneElementMot(*t, UniChaine(u"definitions"), requete, {}), deux, false);
            // The flag is set even if no translation was found: it records that the search took
            // place, not that it succeeded.
            traductionsCherchees = true;
        }
        return;
    }

    Element cle = DonneElementMot(*w, UniChaine(), UniChaine(), details);
    cle.MetsPriorite(0);
    int typeSous = 6;
    if (dansLocution)
        typeSous = fautive ? 8 : 7;
    else if (type == kHistorique) {
        typeSous = 5;
        cle.MetsPriorite(1);
    }
    Element sous(w->DonneLangue(), G::eTypeElementMultiMots(typeSous), texte, UniChaine(), UniChaine(), UniChaine(),
                 w->DonneIdMot(), UniChaine(), UniChaine());
    sous.MetsSurlignements(positions);
    AjouteResultat(cle, G::ktlmDefinition, G::eSousTypeListeMultiMots(0), sous, deux, true);
}

void XMLConvertisseurMultiMots::AjouteDefinitionsEntreMots(Mot const *w, std::list<AnalogieMot> const &analogies,
                                                          std::list<PaireMotElement> const &paires)
{
    for (AnalogieMot const &h : analogies) {
        if (h.typeRelation != kDefinition)
            continue;
        for (auto const &[hote, element] : paires) {
            // The hit must lie in the host's own article. The disjoint test also rejects the word
            // itself, as a nonempty stretch overlaps itself, along with other readings of the same
            // part of the query.
            if (!Disjoints(w, hote) || static_cast<int64_t>(h.noMot) != hote->NoMot())
                continue;
            UniChaine const texte = DonneTexteDefinition(*hote, {}, h.noSecondaire);
            if (texte.EstVide())
                continue;
            std::set<UniChaine> formes = FormesASurligner(*w);
            std::set<UniChaine> const &formesH = FormesASurligner(*hote);
            formes.insert(formesH.begin(), formesH.end());
            auto const positions = PositionsDans(texte, formes);
            // The element prepared by ChoisisMots is copied because the list is shared by all the
            // calls and the priority set next must not remain in it.
            Element cle = element;
            cle.MetsPriorite(1);
            Element sous(h.Langue(), G::eTypeElementMultiMots(6), texte, UniChaine(), UniChaine(), UniChaine(),
                         hote->DonneIdMot(), UniChaine(), UniChaine());
            sous.MetsSurlignements(positions);
            AjouteResultat(cle, G::ktlmDefinition, G::eSousTypeListeMultiMots(0), sous, {w, hote}, true);
        }
    }
}
