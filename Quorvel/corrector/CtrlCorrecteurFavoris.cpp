// The favourite prisms of the correction and of the rephrasing, which prisms
// the window offers, and the choices of the rephrasing side (the prism to
// show, the kind of rephrasing, its label, the look-up from the bubble).
//
// Each mode keeps one list of (identifier, prism or none). Identifiers that
// this installation does not know keep their place and are written back, so
// that a list shared with another installation loses nothing; every position
// the window gives indexes that one list.

#include "Quorvel/corrector/CtrlCorrecteur.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <string_view>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/ElementLDD.h"
#include "Quorvel/detections/Tooltip.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "libcorekit/foundation/ListeTDePtr.h"
#include "libcorekit/settings/Adaptateur1.h"
#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "libcorekit/settings/Localisation.h"
#include "libparlance/corrector/CtrlCorrReformulation.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

namespace {

// Loads, edits and saves two favourite lists, and answers which prism or rephrasing applies. The
// pair lists favorisCorrection and favorisReformulation are the source of truth; prismesFavoris
// and prismesFavorisReformulation are views derived from them without the entries that have no
// prism. The editing methods choose a list through EstPrismeReformulation, change the pairs, then
// go through EnregistreFavoris, which rebuilds the view and writes the store. A load must come
// first to fill both lists, and it can itself save, when it migrates old data or falls back to
// defaults.
constexpr char16_t const *kDefautsCorrection[] = {u"Correction_Langue & Typogr.", u"Correction_Langue",
                                                  u"Correction_Typographie",       u"Correction_Style",
                                                  u"Correction_Vigimel!",          u"Révision",
                                                  u"Statistiques",                 u"Inspection"};
// Serves twice: as the default favourites and as the full set of prisms that
// DonnePrismesReformulationDisponibles can return. A prism left out of this table would load from
// the store without a button.
constexpr char16_t const *kDefautsReformulation[] = {u"Reformulation_Réécrire", u"Reformulation_Retoucher",
                                                     u"Reformulation_Épicéniser", u"Reformulation_Modérer",
                                                     u"Reformulation_Raccourcir"};
constexpr char16_t const *kIdEpiceniser = u"Reformulation_Épicéniser";

// The prism numbers of the oldest stored form and the identifiers they stand for.
struct AncienNumero {
    int32_t numero;
    char16_t const *id;
};
// Read by a linear scan during migration. A stored number with no row here is dropped, while a
// listed one is kept by identifier even if its prism is unknown.
constexpr AncienNumero kAnciensNumeros[] = {
    {61, u"Révision_Pragmatique"},        {105, u"Révision_Sémantique"},       {267, u"Révision_Lexique"},
    {83, u"Révision_Logique"},            {255, u"Statistiques_Tailles"},      {256, u"Statistiques_Performances"},
    {261, u"Statistiques_Regroupements"}, {260, u"Statistiques_Mots"},         {259, u"Statistiques_Étymologie"},
    {257, u"Statistiques_Temps"},         {258, u"Statistiques_Catégories"},   {120, u"Inspection_Catégories"},
    {179, u"Inspection_Groupes"},         {189, u"Inspection_Fonctions"},      {204, u"Inspection_Conjugaison"},
    {201, u"Inspection_Genres"},          {236, u"Inspection_Rectifications"}, {119, u"Inspection_Recherche libre"},
};

// Its presence alone decides whether a load migrates: once this key exists, the older forms below
// are no longer read.
constexpr char16_t const *kCleFavoris4 = u"favoris/filtresFavoris4";
constexpr char16_t const *kCleFavoris3 = u"favoris/filtresFavoris3";
constexpr char16_t const *kCleFavoris2 = u"favoris/filtresFavoris2";
constexpr char16_t const *kCleReformulation = u"favoris/filtresReformulation";
constexpr char16_t const *kCleNumeros = u"reglesFavorites/prismeFavoris";

// A prism that can be a favourite: one the engine knows, with an identifier.
Filtre const *PrismeAccepte(UniChaine const &id)
{
    if (id.EstVide())
        return nullptr;
    Filtre const *prisme = Prisme::FiltreAvecIdUnique(id);
    return prisme != nullptr && prisme->DonneId().EstValide() ? prisme : nullptr;
}

// Compares identifiers and not prisms, so an entry that has no prism still counts as present and
// cannot be doubled.
bool ContientId(std::vector<CtrlCorrecteur::PrismeFavori> const &liste, UniChaine const &id)
{
    return std::any_of(liste.begin(), liste.end(), [&id](auto const &f) { return f.id == id; });
}

// Gives an empty identifier for null, which lets callers ask for the identifier before they test
// the prism.
UniChaine IdDe(Filtre const *prisme) { return prisme != nullptr ? UniChaine(prisme->DonneIdUnique()) : UniChaine(); }

// The stored identifiers of one list: empty when the key is absent, none
// when the stored value is no list of texts (a damaged value).
std::optional<std::vector<UniChaine>> LisIdentifiants(PrefsQt &prefs, Adaptateur1 *brut, nbk::ListeTDePtr &liste)
{
    std::unique_ptr<Adaptateur1> adaptateur(brut);
    liste.VideEtTueObjets();
    bool const lu = prefs.LisAdaptateur(*adaptateur);
    std::vector<UniChaine> ids;
    // Copies the texts out before the list destroys its objects; elements of another type are
    // skipped.
    for (nbk::Objet *objet : liste)
        if (auto const *id = dynamic_cast<UniChaine const *>(objet))
            ids.push_back(*id);
    liste.VideEtTueObjets();
    if (!lu)
        return std::nullopt;
    return ids;
}

void EcrisIdentifiants(PrefsQt &prefs, std::vector<CtrlCorrecteur::PrismeFavori> const &favoris, bool reformulation)
{
    // Declared before the adapter that is built on it, so it is still alive when the adapter is
    // written and then destroyed.
    nbk::ListeTDePtr liste;
    for (CtrlCorrecteur::PrismeFavori const &f : favoris)
        liste.Ajoute(new UniChaine(f.id));
    std::unique_ptr<Adaptateur1> adaptateur(CtrlCorrecteur::CreeAdaptateurPrismesFavoris(liste, reformulation));
    prefs.EcrisAdaptateur(*adaptateur);
    // The store's own change check does not see these lists: without the
    // mark the next save would leave the hive as it was.
    prefs.MarqueModifiay();
    liste.VideEtTueObjets();
}

// Keeps the order but leaves out entries without a prism, so an index in the result may differ
// from the position in the favourites.
std::vector<Filtre const *> PrismesDe(std::vector<CtrlCorrecteur::PrismeFavori> const &favoris)
{
    std::vector<Filtre const *> prismes;
    prismes.reserve(favoris.size());
    for (CtrlCorrecteur::PrismeFavori const &f : favoris)
        if (f.prisme != nullptr)
            prismes.push_back(f.prisme);
    return prismes;
}

} // namespace

// ---- Loading and saving ----

void CtrlCorrecteur::ChargePrismesFavoris()
{
    PrefsQt *prefs = PrefsQt::InstanceSiExiste();
    favorisCorrection.clear();
    favorisReformulation.clear();
    // Without a store the defaults still fill both lists; the saves they trigger do nothing, since
    // those test for the store again.
    if (prefs == nullptr) {
        RetablitPrismesFavorisParDefaut(false);
        RetablitPrismesFavorisParDefaut(true);
        return;
    }

    // Appends an identifier once; its prism when this installation has it.
    auto const ajoute = [this](UniChaine const &id, bool seulementConnu) {
        if (id.EstVide() || ContientId(favorisCorrection, id))
            return;
        Filtre const *prisme = PrismeAccepte(id);
        if (prisme == nullptr && seulementConnu)
            return;
        favorisCorrection.push_back({id, prisme});
    };

    // Taken before any default is installed, because installing defaults also saves, and the
    // answer must describe the store as it was found.
    bool const actuelle = prefs->ContientCle(UniChaine(kCleFavoris4));
    bool aSauver = !actuelle;
    if (!actuelle) {
        // Carried over from an older version; the current form is written below.
        if (!prefs->ContientCle(UniChaine(kCleFavoris3)))
            RetablitPrismesFavorisParDefaut(false);
        nbk::ListeTDePtr tampon;
        // A damaged value and an empty list are treated alike here: both lead on to the next older
        // form.
        std::vector<UniChaine> const v3 =
            LisIdentifiants(*prefs, CreeAdaptateurPrismesFavorisV3(tampon), tampon).value_or(std::vector<UniChaine>());
        std::vector<UniChaine> v2;
        // The same buffer can be used again because LisIdentifiants leaves it empty.
        if (v3.empty())
            v2 = LisIdentifiants(*prefs, CreeAdaptateurPrismesFavorisV2(tampon), tampon).value_or(std::vector<UniChaine>());
        if (!v3.empty()) {
            for (UniChaine const &id : v3)
                ajoute(id, true);
            // The e-mail prism came after the version-3 lists: it goes after
            // the style prism, else typography, else language, else last.
            Filtre const *vigimel = Prisme::FiltreVigimel();
            UniChaine const idVigimel = IdDe(vigimel);
            if (vigimel != nullptr && vigimel->DonneId().EstValide() && !ContientId(favorisCorrection, idVigimel)) {
                // Stays at the end unless one of the three prisms is found. With language, style,
                // Révision, the style prism is at index 1, so the e-mail prism goes in at index 2
                // and Révision moves to 3. Nothing may change the list between this search and the
                // insertion, or the iterator would be invalid.
                auto position = favorisCorrection.end();
                for (Filtre const *apres : {Prisme::FiltreStyle(), Prisme::FiltreCorrTypo(), Prisme::FiltreCorrLing()}) {
                    UniChaine const id = IdDe(apres);
                    auto const it = std::find_if(favorisCorrection.begin(), favorisCorrection.end(),
                                                 [&id](PrismeFavori const &f) { return !id.EstVide() && f.id == id; });
                    if (it != favorisCorrection.end()) {
                        position = it + 1;
                        break;
                    }
                }
                favorisCorrection.insert(position, {idVigimel, vigimel});
            }
        } else if (!v2.empty()) {
            for (UniChaine const &id : v2)
                ajoute(id, true);
        } else {
            // Declared outside the block because an element of the adapter tree is given its
            // address and fills it during the read; the tree is gone before the numbers are used.
            std::vector<int32_t> numeros;
            {
                auto *racine = new Adaptateur1();
                auto *groupe = new Adaptateur1(UniChaine(u"reglesFavorites"));
                groupe->AjouteElement(new Adaptateur1(UniChaine(u"prismeFavoris"), &numeros, eTypeVecteurEntiers, 4, 0));
                racine->AjouteElement(groupe);
                std::unique_ptr<Adaptateur1> adaptateur(racine);
                prefs->LisAdaptateur(*adaptateur);
            }
            // The outer loop runs over the stored numbers, so the favourites keep the user's order
            // and not that of the table.
            for (int32_t numero : numeros)
                for (AncienNumero const &ancien : kAnciensNumeros)
                    if (ancien.numero == numero)
                        ajoute(UniChaine(ancien.id), false);
        }
    } else {
        nbk::ListeTDePtr tampon;
        // Here an empty list is a valid answer and stands, unlike for rephrasing; the language
        // prisms below are then added to it.
        std::optional<std::vector<UniChaine>> const v4 =
            LisIdentifiants(*prefs, CreeAdaptateurPrismesFavoris(tampon, false), tampon);
        // A stored value that is no list at all counts as lost: the defaults.
        if (!v4)
            RetablitPrismesFavorisParDefaut(false);
        else
            for (UniChaine const &id : *v4)
                ajoute(id, false);
    }

    // The language prisms are always there: the merged one, then the
    // language prism before it.
    bool ecrire = false;
    // Each missing prism goes in at the front, so the loop order is the reverse of the final
    // order. A list holding just the style prism becomes merged, style, and then language, merged,
    // style. A prism already present keeps its place.
    for (Filtre const *toujours : {Prisme::FiltreCorrLangueEtTypographie(), Prisme::FiltreCorrLing()}) {
        UniChaine const id = IdDe(toujours);
        if (toujours == nullptr || !toujours->DonneId().EstValide() || ContientId(favorisCorrection, id))
            continue;
        favorisCorrection.insert(favorisCorrection.begin(), {id, toujours});
        ecrire = true;
    }
    prismesFavoris = PrismesDe(favorisCorrection);
    // A migration is saved even when no prism was inserted, so that the next load finds the
    // current form.
    if (ecrire || aSauver)
        SauvePrismesFavorisCorrection();

    // Rephrasing: the stored list stands while every identifier in it names
    // a rephrasing prism; its length does not matter (the user may have
    // removed some), nor whether French is active now.
    if (!prefs->ContientCle(UniChaine(kCleReformulation))) {
        RetablitPrismesFavorisParDefaut(true);
        return;
    }
    nbk::ListeTDePtr tampon;
    std::optional<std::vector<UniChaine>> const ids =
        LisIdentifiants(*prefs, CreeAdaptateurPrismesFavoris(tampon, true), tampon);
    // An empty list reads as none: the store does not keep empty lists
    // across a restart, and an empty rephrasing bar offers nothing.
    if (!ids || ids->empty()) {
        RetablitPrismesFavorisParDefaut(true);
        return;
    }
    std::vector<Filtre const *> const disponibles = DonnePrismesReformulationDisponibles();
    for (UniChaine const &id : *ids) {
        Filtre const *prisme = id.EstVide() ? nullptr : Prisme::FiltreAvecIdUnique(id);
        // One bad identifier discards the whole list, including the entries already taken in; the
        // defaults method clears them first. The correction list is more lenient and keeps unknown
        // identifiers.
        if (prisme == nullptr || !prisme->EstFiltreDeReformulation()) {
            RetablitPrismesFavorisParDefaut(true);
            return;
        }
        // The repeat is left out in memory but not written back here; it leaves the store at the
        // next save of this list.
        if (ContientId(favorisReformulation, id))
            continue;
        // A prism that cannot be used now (epicene writing while French is
        // inactive) keeps its place without a button.
        bool const disponible = std::find(disponibles.begin(), disponibles.end(), prisme) != disponibles.end();
        favorisReformulation.push_back({id, disponible ? prisme : nullptr});
    }
    // A list that reads well is not saved again; only the view is rebuilt.
    prismesFavorisReformulation = PrismesDe(favorisReformulation);
}

void CtrlCorrecteur::SauvePrismesFavorisCorrection()
{
    if (PrefsQt *prefs = PrefsQt::InstanceSiExiste())
        EcrisIdentifiants(*prefs, favorisCorrection, false);
}

void CtrlCorrecteur::SauvePrismesFavorisReformulation()
{
    if (PrefsQt *prefs = PrefsQt::InstanceSiExiste())
        EcrisIdentifiants(*prefs, favorisReformulation, true);
}

// Replaces the whole list and saves it at once, including when called in the middle of a load.
// Defaults that this installation does not know are left out, and do not stay as entries without a
// prism.
void CtrlCorrecteur::RetablitPrismesFavorisParDefaut(bool pourReformulation)
{
    std::vector<PrismeFavori> &favoris = pourReformulation ? favorisReformulation : favorisCorrection;
    favoris.clear();
    if (pourReformulation) {
        std::vector<Filtre const *> const disponibles = DonnePrismesReformulationDisponibles();
        for (char16_t const *id : kDefautsReformulation)
            if (Filtre const *prisme = PrismeAccepte(UniChaine(id))) {
                // The epicene default keeps its entry with a null prism while French is inactive,
                // so it can gain its button at a later load.
                bool const disponible = std::find(disponibles.begin(), disponibles.end(), prisme) != disponibles.end();
                favoris.push_back({UniChaine(id), disponible ? prisme : nullptr});
            }
    } else {
        for (char16_t const *id : kDefautsCorrection)
            if (Filtre const *prisme = PrismeAccepte(UniChaine(id)))
                favoris.push_back({UniChaine(id), prisme});
    }
    EnregistreFavoris(pourReformulation);
}

// Must follow each change to a pair list: without it the view would still show the old prisms and
// the store would keep the old list.
void CtrlCorrecteur::EnregistreFavoris(bool pourReformulation)
{
    if (pourReformulation) {
        prismesFavorisReformulation = PrismesDe(favorisReformulation);
        SauvePrismesFavorisReformulation();
    } else {
        prismesFavoris = PrismesDe(favorisCorrection);
        SauvePrismesFavorisCorrection();
    }
}

// The result follows the order of the defaults table, not that of the favourites. A null
// contextePerso counts as French being inactive, which leaves epicene writing out.
std::vector<Filtre const *> CtrlCorrecteur::DonnePrismesReformulationDisponibles() const
{
    bool const francais = contextePerso != nullptr && contextePerso->DonnePrefs().LangueEstActive(eLangue::Francais);
    std::vector<Filtre const *> prismes;
    for (char16_t const *id : kDefautsReformulation) {
        if (!francais && std::u16string_view(id) == kIdEpiceniser)
            continue;
        if (Filtre const *prisme = PrismeAccepte(UniChaine(id)))
            prismes.push_back(prisme);
    }
    return prismes;
}

bool CtrlCorrecteur::MontreFiltre(IdPrisme id) { return MontreFiltre(FiltrePourId(id)); }

// ---- The lists of the current mode ----

std::vector<Filtre const *> const &CtrlCorrecteur::DonnePrismesFavoris(bool relire)
{
    if (relire)
        ChargePrismesFavoris();
    return EstPrismeReformulation() ? prismesFavorisReformulation : prismesFavoris;
}

std::vector<Filtre const *> const &CtrlCorrecteur::DonnePrismesFavorisReformulation(bool relire)
{
    if (relire)
        ChargePrismesFavoris();
    return prismesFavorisReformulation;
}

// Returns true only when the list was changed and passed on for saving. The position counts
// entries without a prism too.
bool CtrlCorrecteur::AjoutePrismeFavori(Filtre const *prisme, int position)
{
    if (prisme == nullptr || !prisme->DonneId().EstValide())
        return false;
    bool const pourReformulation = EstPrismeReformulation();
    // The rephrasing list holds rephrasing prisms only: anything else would
    // make the stored list read as damaged at the next load.
    if (pourReformulation && !prisme->EstFiltreDeReformulation())
        return false;
    std::vector<PrismeFavori> &favoris = pourReformulation ? favorisReformulation : favorisCorrection;
    UniChaine const id = IdDe(prisme);
    // The identifier test also catches an entry whose prism is null; the pointer test catches the
    // same prism held under a different identifier.
    if (ContientId(favoris, id) ||
        std::any_of(favoris.begin(), favoris.end(), [prisme](PrismeFavori const &f) { return f.prisme == prisme; }))
        return false;
    auto const n = static_cast<int>(favoris.size());
    // Any position out of range means the end: with five entries, both -1 and 9 become 5.
    if (position < 0 || position > n)
        position = n;
    favoris.insert(favoris.begin() + position, {id, prisme});
    EnregistreFavoris(pourReformulation);
    return true;
}

// vers is a gap in the list as it stands before the move, so a value equal to the size means after
// the last entry. The result is true even when the positions are dropped, so it does not tell
// whether anything moved.
bool CtrlCorrecteur::DeplacePrismeFavori(uint16_t depuis, uint16_t vers)
{
    bool const pourReformulation = EstPrismeReformulation();
    std::vector<PrismeFavori> &favoris = pourReformulation ? favorisReformulation : favorisCorrection;
    // Positions from a stale drag are dropped rather than read past the end.
    if (depuis >= favoris.size() || vers > favoris.size())
        return true;
    // A copy and not a reference, since the insertion can shift or reallocate the elements.
    PrismeFavori const deplace = favoris[depuis];
    favoris.insert(favoris.begin() + vers, deplace);
    // The insertion shifts the old entry by one when it lies at or after the gap. In A B C D,
    // moving 0 to 3 gives A B C A D, and erasing 0 leaves B C A D. Moving 3 to 1 gives A D B C D,
    // and erasing 4 leaves A D B C. Equal positions leave the order unchanged.
    favoris.erase(favoris.begin() + (depuis < vers ? depuis : depuis + 1));
    EnregistreFavoris(pourReformulation);
    return true;
}

// Finds the entry by its prism, so an entry without one cannot be removed this way. Some removals
// do not outlast the next load: it puts the language prisms back, and restores the defaults if the
// rephrasing list was emptied.
bool CtrlCorrecteur::RetirePrismeFavori(Filtre const *prisme)
{
    if (prisme == nullptr)
        return false;
    bool const pourReformulation = EstPrismeReformulation();
    std::vector<PrismeFavori> &favoris = pourReformulation ? favorisReformulation : favorisCorrection;
    auto const it =
        std::find_if(favoris.begin(), favoris.end(), [prisme](PrismeFavori const &f) { return f.prisme == prisme; });
    if (it == favoris.end())
        return false;
    favoris.erase(it);
    EnregistreFavoris(pourReformulation);
    return true;
}

bool CtrlCorrecteur::EstPrismeFavori(Filtre const *prisme) const { return DonneIndexPrismeFavori(prisme) >= 0; }

// Gives the position in the full list, in line with AjoutePrismeFavori and DeplacePrismeFavori. If
// the first entry has no prism, the first visible prism has index 1. Null gives -1 at once, as it
// would otherwise match such an entry.
int CtrlCorrecteur::DonneIndexPrismeFavori(Filtre const *filtre) const
{
    if (filtre == nullptr)
        return -1;
    std::vector<PrismeFavori> const &favoris = EstPrismeReformulation() ? favorisReformulation : favorisCorrection;
    for (std::size_t i = 0; i < favoris.size(); ++i)
        if (favoris[i].prisme == filtre)
            return static_cast<int>(i);
    return -1;
}

// Counts entries without a prism as well, so it can exceed the size of the list from
// DonnePrismesFavoris. This is the upper bound for positions.
int CtrlCorrecteur::DonneNbEntreesPrismesFavoris() const
{
    return static_cast<int>((EstPrismeReformulation() ? favorisReformulation : favorisCorrection).size());
}

bool CtrlCorrecteur::PrismesFavorisSontParDefaut() const
{
    bool const pourReformulation = EstPrismeReformulation();
    std::vector<PrismeFavori> const &favoris = pourReformulation ? favorisReformulation : favorisCorrection;
    // The defaults as this installation installs them.
    std::vector<UniChaine> defauts;
    // Filtered by the same test as in RetablitPrismesFavorisParDefaut; with a different one,
    // freshly restored defaults would not compare equal.
    if (pourReformulation) {
        for (char16_t const *id : kDefautsReformulation)
            if (PrismeAccepte(UniChaine(id)) != nullptr)
                defauts.emplace_back(id);
    } else {
        for (char16_t const *id : kDefautsCorrection)
            if (PrismeAccepte(UniChaine(id)) != nullptr)
                defauts.emplace_back(id);
    }
    if (favoris.size() != defauts.size())
        return false;
    // Order matters, prisms do not: a default entry that has no button at the moment still matches
    // by its identifier.
    for (std::size_t i = 0; i < defauts.size(); ++i)
        if (favoris[i].id != defauts[i])
            return false;
    return true;
}

bool CtrlCorrecteur::PrismeEstOffert(Filtre const *prisme) const
{
    if (prisme == nullptr)
        return false;
    ReglagesQuorvel const *reglages = ReglagesQuorvel::Instance();
    // Decides between the merged prism and the two separate ones, so that the two forms are not
    // offered together. Without settings, the separate ones are offered.
    bool const fusion = reglages != nullptr && reglages->CorrigeLangueEtTypo();
    if (prisme == Prisme::FiltreCorrLing() || prisme == Prisme::FiltreCorrTypo())
        return !fusion;
    if (prisme == Prisme::FiltreCorrLangueEtTypographie())
        return fusion;
    // Comes before the language masks, so rephrasing prisms are offered whatever those masks hold.
    if (prisme->EstFiltreDeReformulation())
        return true;
    unsigned int const basLangue = prisme->DonneId().DonneMot() & 3u;
    // Low bits 1 give mask 2, low bits 2 give mask 4, and 0 or 3 give 6, which accepts either bit.
    // The three language fields must share a bit with it: for 6, 4 and 6, a prism with mask 2
    // gives 0 and is refused, while one with mask 6 gives 4 and is offered.
    int32_t const b = basLangue == 1 ? 2 : basLangue == 2 ? 4 : 6;
    return (languesActives & languesAAfficher & static_cast<int32_t>(languesPresentes) & b) != 0;
}

// ---- The rephrasing side ----

Filtre const *CtrlCorrecteur::ChoisisPrismeReformulation(bool parDefaut)
{
    if (prismeCourant != nullptr && prismeCourant->EstFiltreDeReformulation())
        return prismeCourant;
    if (!parDefaut) {
        if (dernierPrismeReformulation != nullptr)
            return dernierPrismeReformulation;
        if (prismeCourant != nullptr && prismeCourant->EstFiltreDeStyle())
            if (Filtre const *style = DonnePrismeReformulationDeStyle(prismeCourant))
                return style;
        if (!prismesFavorisReformulation.empty())
            return prismesFavorisReformulation.front();
    }
    return DonnePrismeReformulationPour(prismeCourant);
}

int CtrlCorrecteur::DonneTypeReformulation(ElementLDD *element) const
{
    // Stands only when no element is given; an element's own prism decides otherwise, whatever
    // prism is being shown.
    Filtre const *r = prismeCourant;
    if (element != nullptr) {
        Filtre const *f = element->DonneFiltre();
        // An element without a prism of its own borrows that of its representative.
        if (f == nullptr && element->DonneRepresentant() != nullptr)
            f = element->DonneRepresentant()->DonneFiltre();
        Filtre const *m = f != nullptr ? f->DonneFiltrePrincipal() : nullptr;
        r = m != nullptr && m->EstFiltreDeStyle() ? DonnePrismeReformulationDeStyle(m) : nullptr;
        // Reached for elements outside style and for a style prism with no rephrasing counterpart:
        // the e-mail prism leads to moderating, everything else to rewriting.
        if (r == nullptr)
            r = m != nullptr && m == Prisme::FiltreVigimel() ? Prisme::FiltreReformulationModerer()
                                                             : Prisme::FiltreReformulationReecrire();
    }
    if (r == nullptr)
        return eTypeReformulationReecriture;
    if (r == Prisme::FiltreReformulationRaccourcir())
        return eTypeReformulationRaccourcissement;
    if (r == Prisme::FiltreReformulationEpiceniser())
        return eTypeReformulationEcritureInclusive;
    if (r == Prisme::FiltreReformulationModerer())
        return eTypeReformulationModerationTon;
    // This one prism covers several kinds. In rephrasing mode it has a single kind; in correction
    // mode the detection's number refines it, with long sentences as the fallback.
    if (r == Prisme::FiltreReformulationRetoucher()) {
        if (EstPrismeReformulation())
            return eTypeReformulationRetouche;
        Filtre const *detection = element != nullptr ? element->DonneFiltreDetection() : nullptr;
        if (detection == nullptr)
            return eTypeReformulationPhrasesLongues;
        unsigned int const id = detection->DonneId().DonneMot();
        // Both ranges include their ends: 878 gives the impersonal kind, 865 the passive kind,
        // while 873 lies in the gap between them and falls back to long sentences.
        if (id >= 876 && id <= 883)
            return eTypeReformulationTournuresImpersonnelles;
        if (id >= 860 && id <= 871)
            return eTypeReformulationTournuresPassives;
        return eTypeReformulationPhrasesLongues;
    }
    return eTypeReformulationReecriture;
}

UniChaine CtrlCorrecteur::DonneLibelleReformulation(Filtre const *prisme) const
{
    // Null, a prism outside rephrasing and the rewriting prism itself all keep this label. The
    // view points at string literals, which live as long as the program.
    std::string_view libelle = "Réécrit";
    Filtre const *racine = Prisme::FiltreReformulation();
    // The descent test also accepts the root and prisms below it that EstFiltreDeReformulation
    // might not report; those without a label of their own get the general one.
    bool const deReformulation =
        prisme != nullptr && (prisme->EstFiltreDeReformulation() || (racine != nullptr && prisme->DescendantDeOuEgal(racine)));
    if (deReformulation && prisme != Prisme::FiltreReformulationReecrire()) {
        if (prisme == Prisme::FiltreReformulationRetoucher())
            libelle = "Retouché";
        else if (prisme == Prisme::FiltreReformulationRaccourcir())
            libelle = "Raccourci";
        else if (prisme == Prisme::FiltreReformulationModerer())
            libelle = "Modéré";
        else if (prisme == Prisme::FiltreReformulationEpiceniser())
            libelle = "Épicénisé";
        else
            libelle = "Reformulation";
    }
    return UniChaine(QString::fromStdString(DonneContexteLocalisationApplication().DonneChaine(
        libelle, std::string_view(), std::string_view("Quorvel"), DonneLocaleControleur())));
}

void CtrlCorrecteur::OuvreDictionnairesSurInfobulle()
{
    if (infobulle == nullptr)
        return;
    UniChaine texte;
    Affichage *affichage = infobulle->DonneAffichage();
    // The order counts: the call fills texte, and only then can its emptiness be tested.
    if (!infobulle->DonneTexteSelectionne(texte) || texte.EstVide() || affichage == nullptr)
        return;
    Appli *appli = Appli::Instance();
    if (appli == nullptr)
        return;
    // The language comes from the token under the bubble and not from the interface, so in a text
    // of mixed languages the look-up follows the word.
    eLangue const langue = affichage->DonneLangueJeton(infobulle->DonneNoJeton());
    // A failed look-up becomes an alert, so a standard exception does not travel on into the
    // caller.
    try {
        appli->OuvreDictionnaires(17, texte, DonneEnveloppeTexteur(), UniChaine(), 4, UniChaine(), langue);
    } catch (std::exception const &) {
        appli->AlerteCommandeEchouee();
    }
}
