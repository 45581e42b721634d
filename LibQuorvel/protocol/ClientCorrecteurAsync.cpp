/*
 * Keeps a client-side mirror of a document that a corrector analyses asynchronously: actions
 * change the mirrored positions and the document version at once, and events given to Consomme
 * bring in sentences, analyses, statistics, global detections and the graph. Sentences are held
 * twice, in a sequence ordered by position and in a map by uuid, and the two have to agree after
 * each change. Actions and events meet in Place, which carries positions announced for an older
 * version through the shifts that Decale logged since. Detections, segments and applied
 * corrections are stored relative to their sentence's start, so moving a whole sentence leaves
 * them as they are.
 */
#include "LibQuorvel/protocol/ClientCorrecteurAsync.h"

#include <algorithm>
#include <limits>
#include <ostream>
#include <type_traits>

#include "LibQuorvel/protocol/IterateursDetections.h"
#include "LibQuorvel/protocol/MembresValeur_p.h"
#include "LibQuorvel/protocol/MiroirCommun_p.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/text/IdentificateurMotUniversel.h"

namespace correcteur::async {

namespace {

using correcteur::analyse::Intervalle;
using correcteur::analyse::TypeErreur;

// The error type a detection's key carries: its kind's type where the kind has
// one (the correction pane's and the style and inspection remarks'), else 0.
TypeErreur TypeDeDetection(correcteur::analyse::Detection const &detection)
{
    // The test for a member named type is made at compile time for each kind, so a kind that gains
    // such a member changes the keys built here. AppliquerCorrection stores keys with this value
    // and EstDetectionCorrigee searches with it, so both must go on using the same function.
    return std::visit(
        [](auto const &genre) -> TypeErreur {
            if constexpr (requires { genre.type; })
                return static_cast<TypeErreur>(genre.type);
            else
                return TypeErreur{};
        },
        detection.genre);
}

// Walks a list of intervals as a correction at anchor a moves them: those starting
// after a shift by len; among the others, from the first one ending after a on,
// those ending at or after a go through fonction.
template <typename Liste, typename Acces, typename Fonction>
void AjusteListe(Liste &liste, int32_t a, int32_t len, Acces acces, Fonction fonction)
{
    // Once set, this stays set for the rest of the list, so the result depends on the order of the
    // elements. With a = 10 and len = 2, the list [4,10], [8,12], [5,10], [11,15] leaves the first
    // alone, passes the second to fonction, passes the third too because the second ended after
    // 10, and turns the last into [13,17].
    bool trouve = false;
    for (auto &element : liste) {
        Intervalle<char> *x = acces(element);
        // An element without an interval, such as a word of a detailed analysis that has none, is
        // passed over and does not influence its neighbours.
        if (x == nullptr)
            continue;
        if (x->borneDebut > a) {
            if (len != 0) {
                x->borneDebut = miroir::Ajoute(x->borneDebut, len);
                x->borneFin = miroir::Ajoute(x->borneFin, len);
            }
            continue;
        }
        if (!trouve && x->borneFin > a)
            trouve = true;
        if (trouve && x->borneFin >= a)
            fonction(*x);
    }
}

} // namespace

// ---- IdCorrectionAppliquee, Graphe ----

bool IdCorrectionAppliquee::operator<(IdCorrectionAppliquee const &autre) const
{
    // The uuid comes first so that the corrections of one sentence form a single contiguous run,
    // which AjusteCorrection relies on to shift and re-sort them alone. The type comes last, so
    // two errors of different types on the same stretch remain two separate keys.
    if (int const c = correcteur::analyse::CompareUuid(idPhrase, autre.idPhrase); c != 0)
        return c < 0;
    if (debut != autre.debut)
        return debut < autre.debut;
    if (fin != autre.fin)
        return fin < autre.fin;
    return static_cast<int32_t>(type) < static_cast<int32_t>(autre.type);
}

QUORVEL_MEMBRES_VALEUR(Graphe)

bool Graphe::operator==(Graphe const &) const = default;

correcteur::analyse::Noeud const *Graphe::TrouveNoeud(Uuid const &id) const
{
    // The binary search needs the nodes sorted by uuid, an order Applique keeps. It stops at the
    // first uuid not below the wanted one, hence the equality test. The pointer returned leads
    // into the stored nodes and must not be kept across an Applique.
    auto it = std::lower_bound(noeuds.begin(), noeuds.end(), id,
                               [](correcteur::analyse::Noeud const &n, Uuid const &u) { return n.ident < u; });
    return it != noeuds.end() && it->ident == id ? &*it : nullptr;
}

std::pair<std::vector<Graphe::Lien>::const_iterator, std::vector<Graphe::Lien>::const_iterator>
Graphe::TrouveEnfants(Uuid const &id) const
{
    // Links are sorted by (parent, child), so comparing the parent alone finds all its children as
    // one run. A parent without children gives two equal iterators.
    auto a = std::lower_bound(liens.begin(), liens.end(), id, [](Lien const &l, Uuid const &u) { return l.first < u; });
    auto b = std::upper_bound(a, liens.end(), id, [](Uuid const &u, Lien const &l) { return u < l.first; });
    return {a, b};
}

void Graphe::Print(std::ostream &out) const
{
    struct Etape {
        Uuid id;
        int profondeur;
        std::vector<Lien>::const_iterator suivant, fin;
    };
    // One line per visit, indented by one space per level. A uuid that has links but no stored
    // node still gets its marker, with nothing after it.
    auto ecrisLigne = [&](Uuid const &id, int profondeur) {
        out << std::string(static_cast<std::size_t>(profondeur), ' ') << "* ";
        if (auto const *noeud = TrouveNoeud(id)) {
            std::visit(
                [&](auto const &a) {
                    using A = std::decay_t<decltype(a)>;
                    if constexpr (std::is_same_v<A, correcteur::analyse::AttributsFloat>)
                        out << a.valeur;
                    else if constexpr (std::is_same_v<A, correcteur::analyse::AttributsOccurrence>)
                        out << "[" << a.occurrence.intervalle.borneDebut << "," << a.occurrence.intervalle.borneFin
                            << "]";
                    else if constexpr (std::is_same_v<A, correcteur::analyse::AttributsIdentPrisme>)
                        out << nbk::to_string(a.identPrisme);
                    else
                        out << nbk::to_string(a.chaine);
                },
                noeud->attributs);
        }
        out << '\n';
    };
    // Depth first, without recursion; the uuids on the current path are not
    // entered again.
    std::vector<Etape> pile;
    // Holds the current path, not everything printed so far. With links A-B, A-C, B-D and C-D, D
    // is printed under both B and C; a further link D-A would add nothing, because A is still on
    // the path.
    std::set<Uuid> chemin;
    // The walk starts from the links whose parent is a default-constructed uuid; the racines list
    // is not consulted.
    Uuid const racine{};
    ecrisLigne(racine, 0);
    auto [a, b] = TrouveEnfants(racine);
    pile.push_back({racine, 0, a, b});
    chemin.insert(racine);
    while (!pile.empty()) {
        Etape &haut = pile.back();
        if (haut.suivant == haut.fin) {
            // Leaving a node takes it off the path, so that a later branch may print it again.
            chemin.erase(haut.id);
            pile.pop_back();
            continue;
        }
        // The child and its depth are copied and the iterator advanced before anything is pushed:
        // push_back may reallocate the stack, after which haut would refer to freed memory.
        Uuid const enfant = haut.suivant->second;
        int const profondeur = haut.profondeur + 1;
        ++haut.suivant;
        if (chemin.count(enfant) != 0)
            continue;
        ecrisLigne(enfant, profondeur);
        auto [c, d] = TrouveEnfants(enfant);
        chemin.insert(enfant);
        pile.push_back({enfant, profondeur, c, d});
    }
}

namespace {

// Removes from a sorted vector one element for each listed one that it holds.
template <typename T, typename Cle, typename Moins>
void RetireUnParListe(std::vector<T> &v, std::vector<Cle> liste, Moins moins)
{
    if (liste.empty() || v.empty())
        return;
    // The list is taken by value so that it can be sorted here; v must already be sorted by the
    // same order. Both are then walked once, side by side.
    std::sort(liste.begin(), liste.end(), [&](Cle const &a, Cle const &b) { return moins(a, b); });
    std::vector<T> reste;
    reste.reserve(v.size());
    auto l = liste.begin();
    for (T &x : v) {
        // Listed entries below x have no counterpart in v and are dropped. For v = 1, 2, 2, 3 and
        // the list 0, 2, the 0 is skipped, the 2 uses up the first 2, and the result is 1, 2, 3:
        // one listed entry removes one element, not all its equals.
        while (l != liste.end() && moins(*l, x))
            ++l;
        if (l != liste.end() && !moins(x, *l)) {
            ++l;
            continue;
        }
        reste.push_back(std::move(x));
    }
    v = std::move(reste);
}

// Adds the listed elements to a sorted vector, keeping duplicates.
template <typename T, typename Moins>
void AjouteTries(std::vector<T> &v, std::vector<T> const &ajouts, Moins moins)
{
    if (ajouts.empty())
        return;
    // Kept as an index because the insertion may reallocate. Only the added tail is sorted, then
    // merged with the part that was sorted already; equal elements stay in the order old, then
    // new.
    auto const milieu = v.size();
    v.insert(v.end(), ajouts.begin(), ajouts.end());
    std::stable_sort(v.begin() + static_cast<std::ptrdiff_t>(milieu), v.end(), moins);
    std::inplace_merge(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(milieu), v.end(), moins);
}

} // namespace

// Removals come before additions, so an update that both removes and adds the same link, root or
// node leaves it present. Each step must hand back sorted sequences, since the lookups and the
// next update search or merge them without sorting again.
void Graphe::Applique(correcteur::analyse::MajGraphe const &maj)
{
    RetireUnParListe(racines, maj.suppressionRacines, std::less<Uuid>());
    std::vector<Lien> liensRetires;
    liensRetires.reserve(maj.suppressionLiens.size());
    for (auto const &l : maj.suppressionLiens)
        liensRetires.emplace_back(l.parent, l.enfant);
    RetireUnParListe(liens, std::move(liensRetires), std::less<Lien>());

    // Nodes are unique by uuid: every listed one goes.
    if (!maj.suppressionNoeuds.empty()) {
        std::set<Uuid> const retires(maj.suppressionNoeuds.begin(), maj.suppressionNoeuds.end());
        std::erase_if(noeuds, [&](correcteur::analyse::Noeud const &n) { return retires.count(n.ident) != 0; });
    }
    if (!maj.nouveauxNoeuds.empty()) {
        // The last of the update's nodes with one uuid replaces the stored one.
        std::map<Uuid, correcteur::analyse::Noeud const *> nouveaux;
        // Pointers into the update avoid copying nodes that a later one with the same uuid would
        // replace. The map also puts them in uuid order, as the merge below needs.
        for (auto const &n : maj.nouveauxNoeuds)
            nouveaux[n.ident] = &n;
        std::vector<correcteur::analyse::Noeud> fusion;
        fusion.reserve(noeuds.size() + nouveaux.size());
        auto it = noeuds.begin();
        for (auto const &[id, n] : nouveaux) {
            // An ordinary merge in which a new node displaces the stored one with the same uuid.
            // Stored 1, 3, 5 with new 3, 4 give 1, the new 3, 4, 5.
            while (it != noeuds.end() && it->ident < id)
                fusion.push_back(std::move(*it++));
            if (it != noeuds.end() && it->ident == id)
                ++it;
            fusion.push_back(*n);
        }
        while (it != noeuds.end())
            fusion.push_back(std::move(*it++));
        noeuds = std::move(fusion);
    }
    std::vector<Lien> liensAjoutes;
    liensAjoutes.reserve(maj.nouveauxLiens.size());
    for (auto const &l : maj.nouveauxLiens)
        liensAjoutes.emplace_back(l.parent, l.enfant);
    AjouteTries(liens, liensAjoutes, std::less<Lien>());
    AjouteTries(racines, maj.nouvellesRacines, std::less<Uuid>());
}

// ---- ClientCorrecteurAsync ----

QUORVEL_MEMBRES_VALEUR(ClientCorrecteurAsync)

bool ClientCorrecteurAsync::operator==(ClientCorrecteurAsync const &) const = default;

void ClientCorrecteurAsync::Appliquer(Action action)
{
    // A variant left without a value has an index that matches no case, so without this test it
    // would slip through the default branch unnoticed.
    if (action.valueless_by_exception())
        throw std::bad_variant_access();
    // The cases are positions of alternatives in Action, so reordering that variant or inserting
    // into it means renumbering them. Alternatives that reach the default branch change neither
    // the mirror nor its version.
    switch (action.index()) {
    case 0:
        AppliquerCorrection(std::move(std::get<0>(action)));
        break;
    case 1:  // AppliquerReglages
    case 2:  // AppliquerReglagesPredefinis
    case 5:  // ChangerFiltreCorrection
    case 17: // ForcerLangue
    case 19: // InterrompreAnalyse
    case 20: // MajDicoPerso
    case 27: // UnifierAvecVariante
        versionDocument = miroir::VersionSuivante(versionDocument);
        break;
    case 18: // Initialiser: the sentences, analyses and statistics stay.
        versionDocument = 1;
        break;
    case 24:
        RemplacerTexte(std::get<24>(action).diff);
        break;
    case 26:
        Synchro(std::move(std::get<26>(action)));
        break;
    default:
        break;
    }
}

// The sentence identifier plays no part in the mirror: the call has the same effect as passing
// alternative 19 to Appliquer, one step of the version.
void ClientCorrecteurAsync::InterrompreAnalyse(std::optional<Uuid> const &)
{
    versionDocument = miroir::VersionSuivante(versionDocument);
}

void ClientCorrecteurAsync::InitCompteEvenements()
{
    // A second call restarts the counts from zero. The list of received events is separate and is
    // not cleared.
    compteEvenements.clear();
    comptageActif = true;
}

void ClientCorrecteurAsync::MetsDeCote(Coord1D d, Coord1D f)
{
    miroir::MetsDeCote(decoupageSelonOrdre, decoupageSelonIdentificateur, tamponPhrasesEnRedecoupage, d.position,
                       f.position);
}

void ClientCorrecteurAsync::Decale(Coord1D d, int32_t delta)
{
    // A replacement that keeps the length moves nothing, so it needs no log entry either.
    if (delta == 0)
        return;
    // The shift is logged under the version it was made on, before the callers advance it. Place
    // depends on this: an entry with key 5 is a change that a cut made for version 5 does not yet
    // know.
    decalages.emplace(versionDocument, std::make_pair(d, delta));
    auto const i = miroir::DecaleAPartirDe(decoupageSelonOrdre, decoupageSelonIdentificateur, d.position, delta);
    miroir::RetablisOrdre(decoupageSelonOrdre, i);
}

void ClientCorrecteurAsync::RemplacerTexte(Diff const &diff)
{
    // The order matters: the edited interval is given in positions from before the edit, so
    // sentences are set aside before anything shifts, and the version advances last because Decale
    // logs under the old one.
    MetsDeCote(diff.intervalle.first, diff.intervalle.second);
    Decale(diff.intervalle.first, diff.DonneDelta());
    versionDocument = miroir::VersionSuivante(versionDocument);
}

void ClientCorrecteurAsync::Synchro(actions::Synchro action)
{
    // Each diff acts on the positions left by the one before it. If the first shifts by 3 from
    // position 10, a second one at 20 addresses the text already shifted. The whole batch counts
    // as one version, whatever the number of diffs, even none.
    for (Diff const &diff : action.diffs) {
        MetsDeCote(diff.intervalle.first, diff.intervalle.second);
        Decale(diff.intervalle.first, diff.DonneDelta());
    }
    versionDocument = miroir::VersionSuivante(versionDocument);
}

void ClientCorrecteurAsync::AppliquerCorrection(actions::AppliquerCorrection action)
{
    // Without a detection identifier the positions still move and the version
    // still counts; no detection is looked up.
    auto analyse = action.idDetections.empty() ? analysesLocales.end() : analysesLocales.find(action.idPhrase);
    // Three outcomes are possible. A known detection moves positions and updates the applied
    // corrections; no identifiers at all moves positions only; identifiers whose sentence has no
    // analysis, or whose first identifier is not among its detections, change nothing but the
    // version.
    if (analyse != analysesLocales.end()) {
        auto &detections = analyse->second.detections;
        auto const trouvee = std::find_if(detections.begin(), detections.end(), [&](auto const &d) {
            return d.id == action.idDetections.front();
        });
        if (trouvee != detections.end()) {
            std::size_t const index = static_cast<std::size_t>(trouvee - detections.begin());
            DecalagesCorrection const s = DonneDecalagesCorrection(action.texte, action.texteOriginal);
            // Equal lengths can skip the adjustment, but the correction is still recorded or
            // withdrawn below.
            if (!s.EstNul())
                AjusteCorrection(trouvee->intervalle.borneDebut, s, action.intervalle, action.intervalleAbsolu);
            // The adjustment may have moved the analysis' own detections, never
            // reordered or resized them.
            auto &apres = analyse->second.detections;
            if (index < apres.size()) {
                auto const &detection = apres[index];
                // The key is built from the bounds after the adjustment, because AjusteCorrection
                // has moved the existing keys in the same way and later queries ask with current
                // positions.
                IdCorrectionAppliquee const cle{action.idPhrase, detection.intervalle.borneDebut,
                                                detection.intervalle.borneFin, TypeDeDetection(detection)};
                auto const position =
                    std::lower_bound(correctionsAppliquees.begin(), correctionsAppliquees.end(), cle);
                // Inserting at the lower bound keeps the list sorted for the binary searches. A
                // key applied twice is stored twice, and any other type of action takes out one of
                // them, or does nothing when there is none.
                if (action.typeAction == ActionCorrection::Appliquer)
                    correctionsAppliquees.insert(position, cle);
                else if (position != correctionsAppliquees.end() && *position == cle)
                    correctionsAppliquees.erase(position);
            }
        }
    } else if (action.idDetections.empty()) {
        // With no detection to anchor on, the start of the action's own interval serves as the
        // anchor.
        DecalagesCorrection const s = DonneDecalagesCorrection(action.texte, action.texteOriginal);
        if (!s.EstNul())
            AjusteCorrection(action.intervalle.borneDebut, s, action.intervalle, action.intervalleAbsolu);
    }
    versionDocument = miroir::VersionSuivante(versionDocument);
}

// Two coordinate systems meet here: j is absolute and locates the sentence, while ancre and i are
// relative to the sentence's start and adjust what is stored inside it. The sentence found is
// treated first, with its corrections, analyses and global detections; the sentences after it are
// then shifted whole, without touching their contents.
void ClientCorrecteurAsync::AjusteCorrection(int32_t ancre, DecalagesCorrection const &s, IntervalleCar const &i,
                                             IntervalleCar const &j)
{
    int32_t const b = j.borneDebut;
    int32_t const len = s.longueur;
    auto const r = miroir::PremierApres(decoupageSelonOrdre, b);
    std::size_t const indexR = static_cast<std::size_t>(r - decoupageSelonOrdre.cbegin());
    PhraseDecoupee *phrase = nullptr;
    // The record before r is the last sentence starting at or before b, and both its bounds count
    // as inside. With sentences [0,10] and [10,20], b = 10 selects the second. When b falls in a
    // gap there is no sentence to adjust, and only the later ones shift.
    if (indexR > 0) {
        PhraseDecoupee &avant = decoupageSelonOrdre[indexR - 1];
        if (avant.debut.position <= b && b <= avant.fin.position)
            phrase = &avant;
    }
    if (phrase != nullptr) {
        Uuid const id = phrase->idPhrase;
        AjusteIntervallePourCorrection(phrase->debut.position, phrase->fin.position, j, s);
        // The adjustment touched only the ordered copy. The copy by uuid must follow, since
        // TrouvePhrase by uuid takes its start from there to search the ordered one.
        if (auto jumeau = decoupageSelonIdentificateur.find(id); jumeau != decoupageSelonIdentificateur.end())
            jumeau->second = *phrase;
        // Measured from the sentence's start as just adjusted. The subtraction is done in 64 bits
        // so that it cannot overflow before the result is narrowed.
        int32_t const rho = static_cast<int32_t>(static_cast<int64_t>(b) - phrase->debut.position);

        // The applied corrections of the sentence: their run, re-sorted if the
        // adjustment changed their order.
        IdCorrectionAppliquee const bas{id, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min(),
                                        static_cast<TypeErreur>(std::numeric_limits<int32_t>::min())};
        auto debutRun = std::lower_bound(correctionsAppliquees.begin(), correctionsAppliquees.end(), bas);
        auto finRun = debutRun;
        while (finRun != correctionsAppliquees.end() && finRun->idPhrase == id)
            ++finRun;
        for (auto it = debutRun; it != finRun; ++it) {
            // Both ends count as inside. With rho = 5 and len = 2, [3,8] and [2,5] are remapped,
            // [6,9] becomes [8,11] and [0,4] stays.
            if (it->debut <= rho && rho <= it->fin) {
                AjusteIntervallePourCorrection(it->debut, it->fin, i, s);
            } else if (it->debut > rho && len != 0) {
                it->debut = miroir::Ajoute(it->debut, len);
                it->fin = miroir::Ajoute(it->fin, len);
            }
        }
        // Sorting the run alone is enough: the uuid leads the comparison, so changed bounds cannot
        // move a key past those of another sentence.
        if (!std::is_sorted(debutRun, finRun))
            std::sort(debutRun, finRun);

        // Two treatments for intervals that reach the anchor: corrections, detections and segments
        // are remapped through the correction's shifts, while exclusions and analysed words keep
        // their start and have only their end moved by len.
        auto mappe = [&](Intervalle<char> &x) { AjusteIntervallePourCorrection(x, i, s); };
        auto allonge = [&](Intervalle<char> &x) { x.borneFin = miroir::Ajoute(x.borneFin, len); };
        if (auto analyse = analysesLocales.find(id); analyse != analysesLocales.end()) {
            auto &res = analyse->second;
            AjusteListe(res.corrections, ancre, len, [](auto &c) { return &c.intervalle; }, mappe);
            AjusteListe(res.detections, ancre, len, [](auto &d) { return &d.intervalle; }, mappe);
            AjusteListe(res.segments, ancre, len, [](auto &g) { return &g.intervalle; }, mappe);
            // The index is sorted by bounds that have just changed. DonneOrdreDetections rebuilds
            // it only when it is missing or its size differs, so it would not notice moved bounds
            // by itself.
            IndexeDetections(id);
        }
        if (auto norm = normalisations.find(id); norm != normalisations.end()) {
            AjusteListe(norm->second.exclusions, ancre, len, [](auto &x) { return &x; }, allonge);
            if (norm->second.indexBlancConservay)
                norm->second.indexBlancConservay = miroir::Ajoute(*norm->second.indexBlancConservay, len);
        }
        if (auto det = analysesDetaillees.find(id); det != analysesDetaillees.end())
            AjusteListe(det->second.analysesMots, ancre, len,
                        [](AnalyseMot &m) { return m.intervalle ? &*m.intervalle : nullptr; }, allonge);

        // Nodes are reached by identifier, not in text order, so each is judged alone. With the
        // anchor at 10, a node at [4,10] is remapped here, whereas AjusteListe leaves [4,10] alone
        // unless an earlier interval ended after 10. Nodes without an occurrence, or with one in
        // another sentence, are skipped.
        auto ajusteNoeuds = [&](NoeudsGlobaux &noeuds) {
            for (auto &[cle, noeud] : noeuds) {
                auto &occurrence = noeud.detection.occurrence;
                if (!occurrence || occurrence->idPhrase != id)
                    continue;
                Intervalle<char> &x = occurrence->intervalle;
                if (ancre < x.borneDebut) {
                    if (len != 0) {
                        x.borneDebut = miroir::Ajoute(x.borneDebut, len);
                        x.borneFin = miroir::Ajoute(x.borneFin, len);
                    }
                } else if (x.borneFin >= ancre) {
                    AjusteIntervallePourCorrection(x, i, s);
                }
            }
        };
        ajusteNoeuds(detectionsGlobales);
        for (auto &[type, noeuds] : detectionsGlobalesParType)
            ajusteNoeuds(noeuds);
    }
    if (len != 0) {
        // Every sentence from r on: those starting after b.
        auto const debutDecale = miroir::DecaleAPartirDe(decoupageSelonOrdre, decoupageSelonIdentificateur,
                                                         static_cast<int64_t>(b) + 1, len);
        miroir::RetablisOrdre(decoupageSelonOrdre, debutDecale);
    }
    // The pointer now serves only as a flag: restoring the order may have moved records, so the
    // sentence is addressed by its index instead.
    if (phrase != nullptr) {
        // The corrected sentence's own start may have moved by the leading shift.
        std::size_t const k = indexR - 1;
        miroir::RetablisOrdre(decoupageSelonOrdre, k);
        miroir::RetablisOrdre(decoupageSelonOrdre, k + 1);
    }
}

void ClientCorrecteurAsync::Consomme(Evenement evenement)
{
    if (evenement.valueless_by_exception())
        throw std::bad_variant_access();
    std::size_t const index = evenement.index();
    // As in Appliquer, the numbers are positions of alternatives, here those of Evenement. An
    // alternative without a case leaves the mirrored state alone but is still recorded and counted
    // after the switch.
    switch (index) {
    case 0: {
        auto const &e = std::get<0>(evenement);
        // The first detailed analysis of a sentence is kept and later ones are ignored until Place
        // deletes the sentence. Those without a sentence are all kept, in order of arrival.
        if (e.idPhrase)
            analysesDetaillees.emplace(*e.idPhrase, e);
        else
            analysesDetailleesSansPhrase.push_back(e);
        break;
    }
    case 1:
        analysesDetailleesImpression.push_back(std::get<1>(evenement));
        break;
    case 2: {
        auto const &e = std::get<2>(evenement);
        // A sentence set aside for a new cut still accepts its analysis; results for an identifier
        // in neither container are dropped.
        if (decoupageSelonIdentificateur.count(e.idPhrase) == 0 && tamponPhrasesEnRedecoupage.count(e.idPhrase) == 0)
            break;
        // The results keep their own order; the index gives (start, end) order.
        if (analysesLocales.emplace(e.idPhrase, e.resultats).second)
            IndexeDetections(e.idPhrase);
        break;
    }
    case 4:
        vigimel = std::get<4>(evenement);
        break;
    case 7:
        // Remembers whether an error had already come: a second event of this kind leaves both
        // flags true, which tells several errors from a single one.
        erreurPrecedente = erreur;
        erreur = true;
        break;
    case 8:
        versionAnalysee = static_cast<int32_t>(std::get<8>(evenement).versionDocument);
        break;
    case 10:
        languePrincipale = static_cast<int32_t>(std::get<10>(evenement).languePrincipale);
        break;
    case 11:
        statistiquesLangues = std::get<11>(evenement);
        break;
    case 12:
        indicesDeLisibilite = std::get<12>(evenement).indicesDeLisibilite;
        break;
    case 13:
        statistiquesTotaux = std::get<13>(evenement);
        break;
    case 16: {
        auto const &e = std::get<16>(evenement);
        // Stricter than for local analyses: a sentence that is merely set aside does not receive
        // its normalisation.
        if (decoupageSelonIdentificateur.count(e.idPhrase) != 0)
            normalisations.emplace(e.idPhrase, e.resultats);
        break;
    }
    case 17:
        Place(std::get<17>(evenement));
        break;
    case 19:
        AjouteDetectionsGlobales(std::get<19>(evenement));
        break;
    case 20:
        detectionsMultiples.AjouteNouvellesDetectionsMultiples(std::get<20>(evenement));
        break;
    case 25:
        rechercheLinguistiqueAppliquee = std::get<25>(evenement).versionRecherche;
        break;
    case 26:
        stylesInfobulles = std::get<26>(evenement).css;
        break;
    case 27:
        SupprimeDetectionsGlobales(std::get<27>(evenement));
        break;
    case 28:
        detectionsMultiples.SupprimeDetectionsMultiples(std::get<28>(evenement));
        break;
    case 32:
        graphe.Applique(std::get<32>(evenement));
        break;
    default:
        break;
    }
    // The event is moved only here because the cases above read it through references.
    evenementsRecus.push_back(std::move(evenement));
    if (comptageActif) {
        // A missing counter starts at zero, and a full one stays at the maximum rather than
        // overflowing.
        int32_t &compte = compteEvenements[static_cast<int32_t>(index)];
        if (compte < std::numeric_limits<int32_t>::max())
            ++compte;
    }
}

void ClientCorrecteurAsync::Place(evenements::NouveauDecoupage const &decoupage)
{
    int32_t const v = static_cast<int32_t>(decoupage.versionDocument);
    // Changes below the cut's version are already reflected in its positions. For v = 5, keys 3
    // and 4 go, while 5 and 6 stay and are used to map the announced sentences. The deletions
    // below come before the placements, so a uuid listed in both ends up placed.
    decalages.erase(decalages.begin(), decalages.lower_bound(v));
    versionServeur = v;

    // Deleted sentences, all at once: each placed one leaves both containers, and
    // every one loses what was kept about it.
    if (!decoupage.suppressionsPhrases.empty()) {
        std::set<Uuid> const supprimees(decoupage.suppressionsPhrases.begin(), decoupage.suppressionsPhrases.end());
        miroir::SupprimeEnLot(decoupageSelonOrdre, decoupageSelonIdentificateur, supprimees);
        for (Uuid const &id : supprimees) {
            tamponPhrasesEnRedecoupage.erase(id);
            analysesLocales.erase(id);
            indexDetections.parPhrase.erase(id);
            normalisations.erase(id);
            analysesDetaillees.erase(id);
        }
        std::erase_if(correctionsAppliquees,
                      [&](IdCorrectionAppliquee const &c) { return supprimees.count(c.idPhrase) != 0; });
    }

    // New and moved sentences, mapped through the local changes since the cut's
    // version; a record touched by one of them only sets its id aside.
    std::map<Uuid, std::pair<PhraseDecoupee, std::size_t>> places;
    std::size_t rang = 0;
    for (PhraseAnnoncee const &annonce : decoupage.nouvellesPhrases) {
        // Advanced before the skips, so the rank is the place in the announcement and not the
        // number of sentences kept. A uuid announced again overwrites both its earlier record and
        // its rank.
        ++rang;
        if (annonce.fin.position < annonce.debut.position)
            continue; // a reversed interval names no stretch of text
        int32_t debut = annonce.debut.position;
        int32_t fin = annonce.fin.position;
        if (miroir::MappeSelonDecalages(decalages, versionServeur, versionDocument, debut, fin)) {
            // Being in this buffer is what lets Consomme go on accepting the sentence's local
            // analysis although it has no position.
            tamponPhrasesEnRedecoupage.insert(annonce.idPhrase);
            continue;
        }
        places[annonce.idPhrase] = {PhraseDecoupee{annonce.idPhrase, debut, fin}, rang};
    }
    miroir::PlaceEnLot(decoupageSelonOrdre, decoupageSelonIdentificateur, places);
}

void ClientCorrecteurAsync::AjouteDetectionsGlobales(evenements::NouvellesDetectionsGlobales const &evenement)
{
    int32_t const genre = evenement.typeDetections;
    // Kinds 2 to 6 each have their own map, created on first use; any other value, such as 1 or 7,
    // goes to the common one. SupprimeDetectionsGlobales must make the same choice to find the
    // nodes again.
    NoeudsGlobaux &cible = genre >= 2 && genre <= 6 ? detectionsGlobalesParType[genre] : detectionsGlobales;
    for (auto const &g : evenement.detections) {
        // A parent has to be stored already or come earlier in the same event, otherwise the child
        // is dropped. An identifier already present keeps its first node, yet its link is still
        // added, so a parent may list a child more than once.
        if (g.idParent) {
            auto parent = cible.find(*g.idParent);
            if (parent == cible.end())
                continue;
            parent->second.enfants.push_back(g.id);
        }
        if (cible.count(g.id) == 0) {
            NoeudDetectionGlobale noeud;
            noeud.detection = g;
            cible.emplace(g.id, std::move(noeud));
        }
    }
    for (auto const &mot : evenement.nouveauxMots)
        motsDetectionsGlobales.emplace(mot.id, mot);
}

void ClientCorrecteurAsync::SupprimeDetectionsGlobales(evenements::SuppressionDetectionsGlobales const &evenement)
{
    int32_t const genre = evenement.typeDetections;
    NoeudsGlobaux *cible = &detectionsGlobales;
    if (genre >= 2 && genre <= 6) {
        // A lookup instead of operator[], so that a removal for a kind not seen yet does not
        // create an empty map. The words at the end are removed even then.
        auto it = detectionsGlobalesParType.find(genre);
        cible = it == detectionsGlobalesParType.end() ? nullptr : &it->second;
    }
    if (cible != nullptr) {
        for (Uuid const &id : evenement.detections) {
            if (cible->count(id) == 0)
                continue;
            // Children first, depth first, without recursion; a uuid met twice (a
            // node listed as its own descendant) is removed once.
            std::vector<std::pair<Uuid, bool>> pile{{id, false}};
            std::set<Uuid> vus{id};
            while (!pile.empty()) {
                // The pair is copied, because adding the children may reallocate the stack.
                auto [courant, enfantsFaits] = pile.back();
                // A listed child may be gone already, since a removal does not clean the parent's
                // list of children; such an entry is simply popped.
                auto noeud = cible->find(courant);
                if (noeud == cible->end()) {
                    pile.pop_back();
                    continue;
                }
                if (!enfantsFaits) {
                    pile.back().second = true;
                    // Pushed in reverse so that the first child is on top. For A with children B
                    // and C, the removals run B, C, A, and A is erased on its second visit, once
                    // its list is no longer needed.
                    for (auto e = noeud->second.enfants.rbegin(); e != noeud->second.enfants.rend(); ++e)
                        if (vus.insert(*e).second)
                            pile.emplace_back(*e, false);
                    continue;
                }
                cible->erase(noeud);
                pile.pop_back();
            }
        }
    }
    for (Uuid const &id : evenement.suppressionMots)
        motsDetectionsGlobales.erase(id);
}

// ---- Queries ----

ClientCorrecteurAsync::Ordre::const_iterator ClientCorrecteurAsync::TrouvePhrase(Coord1D x) const
{
    // At a shared boundary the earlier sentence wins: with [0,10] and [10,20], position 10 gives
    // the first one, while DonnePhraseEnglobante gives the second. In a gap the result is the next
    // sentence, or the end when there is none.
    auto it = miroir::PremierAPartirDe(decoupageSelonOrdre, x.position);
    if (it != decoupageSelonOrdre.begin() && std::prev(it)->fin.position >= x.position)
        return std::prev(it);
    return it;
}

ClientCorrecteurAsync::Ordre::const_iterator ClientCorrecteurAsync::TrouvePhrase(Uuid const &id) const
{
    auto enregistree = decoupageSelonIdentificateur.find(id);
    if (enregistree == decoupageSelonIdentificateur.end())
        return decoupageSelonOrdre.end();
    int32_t const debut = enregistree->second.debut.position;
    auto it = miroir::PremierAPartirDe(decoupageSelonOrdre, debut);
    // The match is made on the start position and not on the uuid, so it holds only while both
    // containers carry the same start.
    return it != decoupageSelonOrdre.end() && it->debut.position == debut ? it : decoupageSelonOrdre.end();
}

PhraseDecoupee const *ClientCorrecteurAsync::DonnePhraseEnglobante(uint32_t x) const
{
    // Widened to 64 bits so that values above the int32_t maximum stay positive in the
    // comparisons. The sentence's end is included, and a position in a gap gives null.
    int64_t const position = x;
    auto it = miroir::PremierApres(decoupageSelonOrdre, position);
    if (it == decoupageSelonOrdre.begin())
        return nullptr;
    --it;
    return it->fin.position >= position ? &*it : nullptr;
}

PhraseDecoupee const *ClientCorrecteurAsync::DonnePhraseEnglobante(Coord1D x) const
{
    // Converted to uint32_t, -1 would become 4294967295 and be looked up past the end of the text,
    // so negative positions are searched here.
    if (x.position < 0) {
        // Below every position of the text: only a sentence announced there holds it.
        auto it = miroir::PremierApres(decoupageSelonOrdre, x.position);
        if (it == decoupageSelonOrdre.begin())
            return nullptr;
        --it;
        return it->fin.position >= x.position ? &*it : nullptr;
    }
    return DonnePhraseEnglobante(static_cast<uint32_t>(x.position));
}

ClientCorrecteurAsync::Ordre::const_iterator
ClientCorrecteurAsync::TrouvePhraseEnglobante(IntervalleAbsolu const &intervalle) const
{
    auto const s = intervalle.first;
    auto const e = intervalle.second;
    Ordre::const_iterator p;
    if (PhraseDecoupee const *contenant = DonnePhraseEnglobante(s))
        p = decoupageSelonOrdre.begin() + (contenant - decoupageSelonOrdre.data());
    else
        p = miroir::PremierApres(decoupageSelonOrdre, s.position);
    if (p == decoupageSelonOrdre.end())
        return p;
    // Counts the sentences from p on that start before the interval's end; only exactly one is
    // accepted. With [0,10] and [10,20], the interval (3,10) gives the first sentence and (3,12)
    // gives the end iterator. An interval starting in a gap may still match the sentence it runs
    // into.
    auto const finCandidats =
        std::lower_bound(p, decoupageSelonOrdre.end(), e.position,
                         [](PhraseDecoupee const &x, int64_t v) { return x.debut.position < v; });
    return finCandidats - p == 1 ? p : decoupageSelonOrdre.end();
}

PhraseDecoupee const *ClientCorrecteurAsync::DonnePhraseEnglobante(IntervalleAbsolu const &intervalle) const
{
    auto it = TrouvePhraseEnglobante(intervalle);
    return it == decoupageSelonOrdre.end() ? nullptr : &*it;
}

std::optional<ClientCorrecteurAsync::IntervalleCar>
ClientCorrecteurAsync::Conv(IntervalleAbsolu const &intervalle, PhraseDecoupee const *phrase) const
{
    if (phrase == nullptr)
        return std::nullopt;
    return IntervalleCar{intervalle.first - phrase->debut, intervalle.second - phrase->debut};
}

std::optional<std::pair<Uuid, ClientCorrecteurAsync::IntervalleCar>>
ClientCorrecteurAsync::Conv(IntervalleAbsolu const &intervalle) const
{
    // Only the interval's start chooses the sentence, so the relative end may lie beyond it. For a
    // sentence starting at 100, (103,108) becomes [3,8]. The inner conversion is sure to hold a
    // value because the sentence is not null.
    PhraseDecoupee const *phrase = DonnePhraseEnglobante(intervalle.first);
    if (phrase == nullptr)
        return std::nullopt;
    return std::make_pair(phrase->idPhrase, *Conv(intervalle, phrase));
}

std::array<Uuid, 2> ClientCorrecteurAsync::DonnePhrasesInvalidees(IntervalleAbsolu const &intervalle) const
{
    std::array<Uuid, 2> ids{};
    Ordre::const_iterator p;
    if (PhraseDecoupee const *contenant = DonnePhraseEnglobante(intervalle.first))
        p = decoupageSelonOrdre.begin() + (contenant - decoupageSelonOrdre.data());
    else
        p = miroir::PremierApres(decoupageSelonOrdre, intervalle.first.position);
    // A sentence ending where the edit starts is touched by it as well, like
    // one starting where it ends: text typed at a sentence's end may extend it.
    if (p != decoupageSelonOrdre.begin() && std::prev(p)->fin.position >= intervalle.first.position)
        --p;
    // The search stops at the first sentence starting after the edit's end. With [0,10], [10,20]
    // and [20,30], an edit on (10,20) reports the first and the third; those in between are
    // implied. With a single sentence the second slot stays a default uuid, and with none both do.
    auto const q = miroir::PremierApres<PhraseDecoupee>(p, decoupageSelonOrdre.cend(), intervalle.second.position);
    if (q > p) {
        ids[0] = p->idPhrase;
        if (q - p >= 2)
            ids[1] = std::prev(q)->idPhrase;
    }
    return ids;
}

bool ClientCorrecteurAsync::DecoupageContientDesCollisions() const
{
    // Sentences that merely touch, such as [0,10] and [10,20], do not collide, whereas [0,10] and
    // [9,20] do. Starting from 0 means that a first sentence at a negative position also counts as
    // a collision.
    int32_t finPrecedente = 0;
    for (PhraseDecoupee const &p : decoupageSelonOrdre) {
        if (p.debut.position < finPrecedente)
            return true;
        finPrecedente = p.fin.position;
    }
    return false;
}

std::vector<correcteur::analyse::Segment> const *ClientCorrecteurAsync::DonneSegments(Uuid const &id) const
{
    // Null means that no analysis is stored, which differs from an analysis with an empty list of
    // segments.
    auto it = analysesLocales.find(id);
    return it == analysesLocales.end() ? nullptr : &it->second.segments;
}

std::optional<evenements::AnalyseDetaillee> ClientCorrecteurAsync::DonneAnalyseDetailleeRecue(Uuid const &id) const
{
    auto it = analysesDetaillees.find(id);
    if (it == analysesDetaillees.end())
        return std::nullopt;
    return it->second;
}

bool ClientCorrecteurAsync::EstDetectionCorrigee(IntervalleAbsolu const &intervalle, int32_t idDetection) const
{
    auto const phrase = TrouvePhraseEnglobante(intervalle);
    if (phrase == decoupageSelonOrdre.end())
        return false;
    auto const analyse = analysesLocales.find(phrase->idPhrase);
    if (analyse == analysesLocales.end())
        return false;
    auto const &detections = analyse->second.detections;
    auto const detection =
        std::find_if(detections.begin(), detections.end(), [&](auto const &d) { return d.id == idDetection; });
    if (detection == detections.end())
        return false;
    // The bounds come from the caller and only the type from the detection, so the interval must
    // be in current absolute positions to match a key that earlier corrections have shifted.
    IdCorrectionAppliquee const cle{phrase->idPhrase, intervalle.first - phrase->debut,
                                    intervalle.second - phrase->debut, TypeDeDetection(*detection)};
    return std::binary_search(correctionsAppliquees.begin(), correctionsAppliquees.end(), cle);
}

bool ClientCorrecteurAsync::EstDetectionCorrigee(IntervalleAbsolu const &intervalle,
                                                 correcteur::analyse::DetectionVolet volet) const
{
    // Unlike the overload above, this one looks at the interval's start alone to find the sentence
    // and needs no stored analysis, as the caller supplies the type.
    PhraseDecoupee const *phrase = DonnePhraseEnglobante(intervalle.first);
    if (phrase == nullptr)
        return false;
    IdCorrectionAppliquee const cle{phrase->idPhrase, intervalle.first - phrase->debut,
                                    intervalle.second - phrase->debut, volet.type};
    return std::binary_search(correctionsAppliquees.begin(), correctionsAppliquees.end(), cle);
}

int64_t ClientCorrecteurAsync::DonneNbDetectionsGlobalesIgnorees() const
{
    // Only the common map is counted; nodes of kinds 2 to 6 live in their own maps and are left
    // out, as they are in ADetectionGlobalePourTypeErreur.
    return std::count_if(detectionsGlobales.begin(), detectionsGlobales.end(),
                         [](auto const &n) { return n.second.detection.ignorer; });
}

bool ClientCorrecteurAsync::ADetectionGlobalePourTypeErreur(correcteur::analyse::TypeErreur type) const
{
    return std::any_of(detectionsGlobales.begin(), detectionsGlobales.end(), [&](auto const &n) {
        auto const *attributs =
            std::get_if<correcteur::analyse::AttributsTypeErreur>(&n.second.detection.attributsSupplementaires);
        return attributs != nullptr && attributs->typeErreur == type;
    });
}

} // namespace correcteur::async

namespace correcteur::async {

void ClientCorrecteurAsync::IndexeDetections(Uuid const &id) const
{
    auto const analyse = analysesLocales.find(id);
    if (analyse == analysesLocales.end()) {
        // Without an analysis, an order left from before would point at nothing, so it is removed.
        indexDetections.parPhrase.erase(id);
        return;
    }
    auto const &detections = analyse->second.detections;
    std::vector<uint32_t> &ordre = indexDetections.parPhrase[id];
    ordre.resize(detections.size());
    for (std::size_t i = 0; i < ordre.size(); ++i)
        ordre[i] = static_cast<uint32_t>(i);
    // Only indices are sorted: the detections keep their places, which AppliquerCorrection needs
    // for the index it holds. Intervals [8,12], [2,5], [8,10] give 1, 2, 0, and equal intervals
    // stay in the order of the results.
    std::stable_sort(ordre.begin(), ordre.end(),
                     [&](uint32_t a, uint32_t b) { return detections[a].intervalle < detections[b].intervalle; });
}

std::vector<uint32_t> const *ClientCorrecteurAsync::DonneOrdreDetections(Uuid const &id) const
{
    auto const analyse = analysesLocales.find(id);
    if (analyse == analysesLocales.end())
        return nullptr;
    auto ordre = indexDetections.parPhrase.find(id);
    // Repairs a missing or differently sized index on demand, which is why a const query may write
    // to it. The pointer returned refers to the cached vector, so later rebuilds change what it
    // shows and deleting the sentence invalidates it.
    if (ordre == indexDetections.parPhrase.end() || ordre->second.size() != analyse->second.detections.size()) {
        IndexeDetections(id);
        ordre = indexDetections.parPhrase.find(id);
    }
    return &ordre->second;
}

ContexteIdentificateurPhrase const &ClientCorrecteurAsync::DonneContexteIdentificateurPhrase() const
{
    // One constant object shared by all clients, built on the first call and independent of any
    // document.
    static ContexteIdentificateurPhrase const contexte;
    return contexte;
}

std::vector<std::pair<Uuid, int32_t>>
ClientCorrecteurAsync::DonneDetectionsACorriger(IntervalleAbsolu const &intervalle, IdPrisme volet) const
{
    std::vector<std::pair<Uuid, int32_t>> r;
    auto const phrase = TrouvePhraseEnglobante(intervalle);
    // An interval that matches no single sentence, or a sentence not analysed yet, gives an empty
    // list.
    if (phrase == decoupageSelonOrdre.end() || analysesLocales.count(phrase->idPhrase) == 0)
        return r;
    int32_t const debut = intervalle.first - phrase->debut;
    int32_t const fin = intervalle.second - phrase->debut;
    auto [it, finIt] = IterateurDetectionsPhrase::Intervalle(*this, phrase->idPhrase);
    for (; it != finIt; ++it) {
        auto const *volet0 = std::get_if<correcteur::analyse::DetectionVolet>(&it->genre);
        // The bounds must match exactly: in a sentence starting at 100, (103,108) finds detections
        // at [3,8] but not one at [2,9]. Besides that, the detection must belong to the correction
        // pane, carry a correction and be shown in the requested pane.
        if (it->intervalle.borneDebut == debut && it->intervalle.borneFin == fin && volet0 != nullptr &&
            volet0->idCorrection && it.EstAfficheeDansVolet(volet))
            r.emplace_back(phrase->idPhrase, it->id);
    }
    return r;
}

bool ClientCorrecteurAsync::IntervalleCorrespondAUneSuggestionDeCorrection(IntervalleAbsolu const &intervalle,
                                                                           IdPrisme volet) const
{
    return !DonneDetectionsACorriger(intervalle, volet).empty();
}

} // namespace correcteur::async
