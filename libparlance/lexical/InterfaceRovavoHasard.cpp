// Random words and proverbs: the parts of the discovery features that do not
// depend on the language (the weighted choice of a category, the packing of
// categories, the proverb suggestions); the draw inside a category is the
// language module's.

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "libcorekit/foundation/FluxChaineC.h"
#include "libcorekit/strings/CollationLocale.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/catalogue/PreferencesArticles.h"
#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"
#include "libparlance/forms/DonneesThemesProverbes.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/InterfaceRovavoML.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/lexical/TirageCategorie.h"
#include "libparlance/persodicts/InfoFormeDico.h"

using Options = InterfaceRovavo::OptionsMotTouteCategorie;

namespace tirage {

namespace {

bool EstTirable(int indice)
{
    // Entry 0 is the frequent words, entry i + 1 category i.
    int const categorie = indice - 1;
    return categorie != kPigeProverbes && categorie != kPigeLocutions;
}

double Poids(Options const &repartition, int indice)
{
    double const p = repartition.repartition[static_cast<std::size_t>(indice)].poids;
    return std::isfinite(p) && p > 0 ? p : 0.0;
}

eTypeCategoriePigeAleatoire CategoriePourIndice(int indice)
{
    return indice == 0 ? kPigeMotFrequent : static_cast<eTypeCategoriePigeAleatoire>(indice - 1);
}

} // namespace

double PointDuTirage(int32_t nombre)
{
    return static_cast<double>(nombre % 2147483647) * 0x1p-31;
}

std::optional<eTypeCategoriePigeAleatoire> ChoisisCategorie(double u, Options const &repartition)
{
    double total = 0;
    int dernier = -1;
    for (int i = 0; i < Options::kNbCategories; ++i)
        if (EstTirable(i) && Poids(repartition, i) > 0) {
            total += Poids(repartition, i);
            dernier = i;
        }
    if (dernier < 0)
        return std::nullopt;
    double reste = std::clamp(u, 0.0, 1.0) * total;
    for (int i = 0; i < dernier; ++i) {
        if (!EstTirable(i))
            continue;
        double const p = Poids(repartition, i);
        if (p > reste)
            return CategoriePourIndice(i);
        reste -= p;
    }
    // What rounding leaves over belongs to the last drawable category.
    return CategoriePourIndice(dernier);
}

} // namespace tirage

Options Options::OptionsMotDuJour()
{
    Options o;
    for (OptionRepartition &r : o.repartition) {
        r.poids = 0;
        r.options = OptionsMotUneCategorie(-1, -1, true, false);
    }
    o.repartition[0].poids = 0.3f;
    for (int c = 0; c <= 7; ++c)
        o.repartition[static_cast<std::size_t>(c + 1)].poids = 0.025f;
    o.repartition[8 + 1].poids = 0.3f;
    o.repartition[11 + 1].poids = 0.2f;
    return o;
}

void InterfaceRovavoImpl::DonneMotTouteCategorieAuHasard(InterfaceRovavo_MotResultat **motPige,
                                                         eTypeCategoriePigeAleatoire *categorie,
                                                         OptionsMotTouteCategorie const &repartition,
                                                         unsigned masqueLangues)
{
    double const u = tirage::PointDuTirage(GenerateurNombresAleatoires::DonneInstance()->DonneNombreAleatoire());
    std::optional<eTypeCategoriePigeAleatoire> const choisie = tirage::ChoisisCategorie(u, repartition);
    if (!choisie)
        return;
    if (*choisie == kPigeMotFrequent)
        DonneMotFrequentAuHasard(motPige, repartition.repartition[0].options, masqueLangues);
    else
        DonneMotPourCategorieAuHasard(*choisie, motPige,
                                      repartition.repartition[static_cast<std::size_t>(*choisie) + 1].options,
                                      masqueLangues);
    if (categorie)
        *categorie = *choisie;
}

void InterfaceRovavoImpl::DonneMotPourCategorieAuHasard(eTypeCategoriePigeAleatoire categorie,
                                                        InterfaceRovavo_MotResultat **motPige,
                                                        OptionsMotUneCategorie const &options, unsigned masqueLangues)
{
    DonneMotPourListeCategorieAuHasard({categorie}, motPige, options, masqueLangues);
}

void InterfaceRovavoImpl::DonneMotPour2CategorieAuHasard(eTypeCategoriePigeAleatoire categorie1,
                                                         eTypeCategoriePigeAleatoire categorie2,
                                                         InterfaceRovavo_MotResultat **motPige,
                                                         OptionsMotUneCategorie const &options,
                                                         unsigned masqueLangues)
{
    DonneMotPourListeCategorieAuHasard({categorie1, categorie2}, motPige, options, masqueLangues);
}

void InterfaceRovavoImpl::DonneMotFrequentAuHasard(InterfaceRovavo_MotResultat **, OptionsMotUneCategorie const &,
                                                   unsigned)
{
}

void InterfaceRovavoImpl::DonneMotPourListeCategorieAuHasard(std::list<eTypeCategoriePigeAleatoire> const &,
                                                             InterfaceRovavo_MotResultat **,
                                                             OptionsMotUneCategorie const &, unsigned)
{
}

void InterfaceRovavoImpl::DonnePropositionsSousMotsProverbesImpl(UniChaine const &texteSaisi,
                                                                 DonneesThemesProverbes *donneesProverbes,
                                                                 std::list<UniChaine> &listeSousMots)
{
    listeSousMots.clear();
    if (!donneesProverbes)
        return;
    for (DonneesThemesProverbes::SousMotProverbe const &mot :
         donneesProverbes->DonneSousMotsProverbesCommencant(nbk::ChaineN(texteSaisi.Texte())))
        listeSousMots.emplace_back(mot.Chaine());
}

void InterfaceRovavoImpl::DonnePropositionsThemesProverbesImpl(UniChaine const &texteSaisi,
                                                               DonneesThemesProverbes *donneesProverbes,
                                                               std::list<InterfaceRovavo::ThemeProverbe> &listeThemes,
                                                               nbk::TriChaineNLocale const &triLocale)
{
    listeThemes.clear();
    if (!donneesProverbes)
        return;
    nbk::ListeC<DonneesThemesProverbes::Theme> const trouves =
        donneesProverbes->DonneThemesCommencant(nbk::ChaineN(texteSaisi.Texte()));
    std::vector<DonneesThemesProverbes::Theme const *> themes;
    for (DonneesThemesProverbes::Theme const &theme : trouves)
        themes.push_back(&theme);
    std::stable_sort(themes.begin(), themes.end(),
                     [&](auto const *a, auto const *b) { return triLocale(a->Chaine(), b->Chaine()); });
    for (DonneesThemesProverbes::Theme const *theme : themes)
        listeThemes.emplace_back(UniChaine(theme->Chaine()), theme->ID());
}

// ---- The multilingual interface: the module picks on one language after another ----

namespace {

InterfaceRovavoImpl *ImplDeLangue(InterfaceRovavo &interface, InterfaceRovavoML const *ml)
{
    auto *impl = dynamic_cast<InterfaceRovavoImpl *>(&interface);
    return impl != ml ? impl : nullptr;
}

// Runs a pick on the languages of the set in random order until one draws a
// word, which goes to the caller (or is deleted when the caller wants none).
void PigeSurLesLangues(InterfaceRovavoML &ml, unsigned masqueLangues, InterfaceRovavo_MotResultat **motPige,
                       std::function<void(InterfaceRovavoImpl &, InterfaceRovavo_MotResultat **)> const &pige)
{
    InterfaceRovavo_MotResultat *tire = nullptr;
    ml.ChoisisSelonLanguesAuHasard(
        masqueLangues,
        [&](InterfaceRovavo &interface) {
            if (InterfaceRovavoImpl *impl = ImplDeLangue(interface, &ml))
                pige(*impl, &tire);
        },
        tire);
    if (motPige)
        *motPige = tire;
    else
        delete tire;
}

} // namespace

void InterfaceRovavoML::DonneMotFrequentAuHasard(InterfaceRovavo_MotResultat **motPige,
                                                 OptionsMotUneCategorie const &options, unsigned masqueLangues)
{
    PigeSurLesLangues(*this, masqueLangues, motPige, [&](InterfaceRovavoImpl &impl, InterfaceRovavo_MotResultat **mot) {
        impl.DonneMotFrequentAuHasard(mot, options, masqueLangues);
    });
}

void InterfaceRovavoML::DonneMotPourListeCategorieAuHasard(std::list<eTypeCategoriePigeAleatoire> const &categories,
                                                           InterfaceRovavo_MotResultat **motPige,
                                                           OptionsMotUneCategorie const &options,
                                                           unsigned masqueLangues)
{
    PigeSurLesLangues(*this, masqueLangues, motPige, [&](InterfaceRovavoImpl &impl, InterfaceRovavo_MotResultat **mot) {
        impl.DonneMotPourListeCategorieAuHasard(categories, mot, options, masqueLangues);
    });
}

void InterfaceRovavoML::DonneLocutionAuHasard(InterfaceRovavo_MotResultat **motPige, UniChaine &texteLocution,
                                              OptionsMotUneCategorie const &options, unsigned masqueLangues)
{
    texteLocution.Vide();
    PigeSurLesLangues(*this, masqueLangues, motPige, [&](InterfaceRovavoImpl &impl, InterfaceRovavo_MotResultat **mot) {
        impl.DonneLocutionAuHasard(mot, texteLocution, options, masqueLangues);
    });
}

void InterfaceRovavoML::DonneMotAvecUnProverbeAuHasard(InterfaceRovavo_MotResultat **motPige,
                                                       UniChaine &proverbeMarque, UniChaine &texteProverbe,
                                                       UniChaine &explication, OptionsMotUneCategorie const &options,
                                                       unsigned masqueLangues)
{
    if (motPige)
        *motPige = nullptr;
    // A language that draws nothing leaves the texts alone, so the draw is told
    // by the proverb text it writes into a fresh string.
    EssaieLanguesAuHasard(masqueLangues, [&](InterfaceRovavo &interface) {
        InterfaceRovavoImpl *impl = ImplDeLangue(interface, this);
        if (!impl)
            return false;
        UniChaine marque;
        UniChaine texte;
        bool const tire = [&] {
            impl->DonneMotAvecUnProverbeAuHasard(motPige, marque, texte, explication, options, masqueLangues);
            return !texte.EstVide() || !marque.EstVide() || (motPige && *motPige);
        }();
        if (tire) {
            proverbeMarque = std::move(marque);
            texteProverbe = std::move(texte);
        }
        return tire;
    });
}

// ---- Locutions and proverbs from the definitions article of the drawn entry ----

namespace {

using DefinitionPourIndex = XMLGenerateurDefinitionsImpl::DefinitionPourIndex;
using LocutionPourIndex = XMLGenerateurDefinitionsImpl::LocutionPourIndex;

// The items of a definition: a formulation (a written form of a locution)
// and the definition text.
constexpr int32_t kElementForme = XMLGenerateurDefinitionsImpl::FormulationPourIndex::kFormulation;
constexpr int32_t kElementDefinition = XMLGenerateurDefinitionsImpl::FormulationPourIndex::kDefinition;

using GenerateurDef = std::unique_ptr<XMLGenerateurDefinitionsImpl>;
using MotTire = std::unique_ptr<InterfaceRovavo_MotResultat>;

// The text of the first definition item, in article order; null when no item
// is one.
UniChaine const *PremiereDefinition(std::list<DefinitionPourIndex> const &definitions)
{
    for (DefinitionPourIndex const &d : definitions)
        if (UniChaine const *texte = d.TexteDefinition())
            return texte;
    return nullptr;
}

std::list<DefinitionPourIndex> Definitions(XMLGenerateurDefinitionsImpl *generateur)
{
    std::list<DefinitionPourIndex> definitions;
    if (generateur)
        generateur->DonneListeDefinitions(definitions);
    return definitions;
}

} // namespace

void InterfaceRovavoImpl::DonneLocutionAuHasard(InterfaceRovavo_MotResultat **motPige, UniChaine &texteLocution,
                                                OptionsMotUneCategorie const &options, unsigned masqueLangues)
{
    if (motPige)
        *motPige = nullptr;
    texteLocution.Vide();
    InterfaceRovavo_MotResultat *brut = nullptr;
    DonneMotPourCategorieAuHasard(kPigeLocutions, &brut, options, masqueLangues);
    MotTire tire(brut);
    if (!tire)
        return;
    GenerateurDef const generateur(
        DonneGenerateurDefImpl(tire.get(), false, false, PreferencesOuvrage(), PreferencesDefinition()));
    std::list<DefinitionPourIndex> const definitions = Definitions(generateur.get());
    if (UniChaine const *texte = PremiereDefinition(definitions))
        texteLocution = *texte;
    if (motPige)
        *motPige = tire.release();
}

void InterfaceRovavoImpl::DonneMotAvecUnProverbeAuHasard(InterfaceRovavo_MotResultat **motPige,
                                                         UniChaine &proverbeMarque, UniChaine &texteProverbe,
                                                         UniChaine &explication,
                                                         OptionsMotUneCategorie const &options, unsigned masqueLangues)
{
    if (motPige)
        *motPige = nullptr;
    InterfaceRovavo_MotResultat *brut = nullptr;
    DonneMotPourCategorieAuHasard(kPigeProverbes, &brut, options, masqueLangues);
    MotTire const entree(brut);
    if (!entree)
        return;
    GenerateurDef const generateur(
        DonneGenerateurDefImpl(entree.get(), false, false, PreferencesOuvrage(), PreferencesDefinition()));
    std::list<DefinitionPourIndex> const definitions = Definitions(generateur.get());

    UniChaine const proverbe = entree->ChaineMotSelonReglages(DonneContextePerso());
    texteProverbe = proverbe;
    UniChaine marque = proverbe;
    if (!marque.EstVide() && !UniCaractere::EstPonctuation(marque.Texte().back()))
        marque += UniChaine(u".");

    // Several proverbs written as one ("/") have no single explanation.
    if (!marque.Contient(UniChaine(u"/")))
        for (DefinitionPourIndex const &d : definitions)
            for (auto const &e : d.formulations) {
                if (!explication.EstVide())
                    break;
                if (e.type == kElementDefinition)
                    explication = e.texte;
            }

    MotTire motDuProverbe;
    if (motPige) {
        auto const *impl = dynamic_cast<MotResultatImpl const *>(entree.get());
        std::shared_ptr<rdico::InfoFormeDico> const forme = entree->InfoFormeDico();
        if (impl && impl->EstLocutionDisponiblePourPourLesCombis() && forme)
            if (unsigned const noLie = forme->DonneNoMotLie())
                motDuProverbe.reset(
                    DonneMotResultatPourNoMot(static_cast<int>(noLie), entree->DonneLangue(), false, true));
    }

    std::list<InterfaceRovavo_MotResultat *> aSurligner;
    if (motDuProverbe)
        aSurligner.push_back(motDuProverbe.get());
    XMLGenerateurOuvrageImpl::ListeTextesASurligner textes;
    XMLGenerateurOuvrageImpl::TrouveVedettesASurligner(this, aSurligner, textes,
                                                       XMLGenerateurOuvrageImpl::kSurlignementMarque);
    std::set<XMLGenerateurOuvrageImpl::PositionSurlignement> positions;
    XMLGenerateurOuvrageImpl::TrouveIntervalleSurligneVedetteAvecListeChaine(marque, textes, positions, true);
    XMLGenerateurOuvrageImpl::SurligneVedetteAvecListePositionSurlignement(marque, positions, proverbeMarque, nullptr,
                                                                           nullptr);
    if (motPige)
        *motPige = motDuProverbe.release();
}

bool InterfaceRovavoImpl::MotAAssezDeDefinitionPourHasard(InterfaceRovavo_MotResultat *motCandidat,
                                                          OptionsMotUneCategorie const &options, bool rapide)
{
    if (!motCandidat)
        return false;
    auto const *impl = dynamic_cast<MotResultatImpl const *>(motCandidat);
    bool const coquille = impl && impl->EstEntreeCoquille();
    if (!options.drapeau2 && coquille)
        return false;
    PreferencesOuvrage prefsOuvrage;
    prefsOuvrage.Ajoute(PreferencesOuvrage::kContenuFiltre);
    GenerateurDef const generateur(
        DonneGenerateurDefImpl(motCandidat, false, false, prefsOuvrage, PreferencesDefinition()));
    if (!generateur)
        return false;
    generateur->CompteMots = true;
    if (!rapide) {
        // The family's words would give the word away as the headword would.
        std::list<InterfaceRovavo_ListeMotsFamille> familles;
        int32_t compte1 = 0;
        int32_t compte2 = 0;
        DonneFamillesMot(motCandidat, true, &familles, &compte1, &compte2, 0);
        std::list<InterfaceRovavo_MotResultat *> aCacher;
        for (InterfaceRovavo_ListeMotsFamille const &famille : familles)
            aCacher.insert(aCacher.end(), famille.mots.begin(), famille.mots.end());
        generateur->MetsVedettesACacher(this, aCacher);
    }
    generateur->DonneXMLPartiel(coquille ? XMLGenerateurGenerique::tcDefinitionsDecouverte
                                         : XMLGenerateurGenerique::tcDefinitionsSecondaires);
    if (motCandidat->EstCensurable())
        return false;
    if (generateur->DonneNbMots() - generateur->DonneNbMotEtoile() < 8)
        return false;
    if (rapide)
        return true;
    if (coquille && generateur->AAssezDefsPertinentesPourDecouvertes(true))
        return true;
    if (generateur->EstExcluDuHasard())
        return false;
    return generateur->AAssezDefsPertinentesPourDecouvertes(false);
}

bool InterfaceRovavoImpl::DonneDefinitionPourProverbe(InterfaceRovavo_MotResultat *motEntree,
                                                      UniChaine const &texteProverbe, UniChaine &definitionProverbe)
{
    GenerateurDef const generateur(
        DonneGenerateurDefImpl(motEntree, false, false, PreferencesOuvrage(), PreferencesDefinition()));
    if (!generateur)
        return false;
    std::list<LocutionPourIndex> locutions;
    generateur->DonneListeLocutionsEtProverbes(locutions);
    UniChaine sansPoint = texteProverbe;
    if (sansPoint.Texte().ends_with(u'.'))
        sansPoint = UniChaine(std::u16string_view(sansPoint.Texte()).substr(0, sansPoint.Texte().size() - 1));
    auto estLeProverbe = [&](UniChaine const &texte) { return texte == texteProverbe || texte == sansPoint; };

    for (LocutionPourIndex const &locution : locutions) {
        bool correspond = !locution.definitions.empty() && !locution.definitions.front().formulations.empty() &&
                          std::any_of(locution.formes.begin(), locution.formes.end(), estLeProverbe);
        for (DefinitionPourIndex const &d : locution.definitions)
            for (auto const &e : d.formulations)
                correspond = correspond || (e.type == kElementForme && estLeProverbe(e.texte));
        if (!correspond)
            continue;
        if (UniChaine const *definition = PremiereDefinition(locution.definitions)) {
            definitionProverbe = *definition;
            return true;
        }
    }
    return false;
}
