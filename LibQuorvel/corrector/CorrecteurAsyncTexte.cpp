// The document's text: the zones as the client sees them, laid end to end in
// one coordinate space, the replacements and synchronisations, the format
// filter, and the versions handed to the engine.

#include <algorithm>
#include <future>
#include <memory>
#include <new>

#include "LibQuorvel/corrector/CorrecteurAsync.h"
#include "LibQuorvel/corrector/CorrecteurAsync_p.h"
#include "libcorekit/strings/ChaineTemplateAvecAttributsSegments.h"
#include "libparlance/results/ConteneurTexte.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/results/RechercheLinguistiqueIncrementale.h"

namespace correcteur::async {

namespace {

using TexteAttribue = ZoneACorriger::TexteAttribue;
using P = TexteAttribue::P;

uint32_t Position(Coord1D c)
{
    return static_cast<uint32_t>(c.position);
}

} // namespace

// Converts a document position into a zone index and an offset in that zone. The end of a zone
// counts as inside it: with zones at 0 to 5 and 7 to 10, position 5 gives zone 0 offset 5, 7 gives
// zone 1 offset 0, and 6 gives nothing.
std::optional<std::pair<uint32_t, uint32_t>> CorrecteurAsync::DonnePositionDansZone(
    uint32_t position, std::vector<BornesZone> const &bornes)
{
    // Finds the first zone whose end is not before the position. The binary search relies on the
    // bounds being in ascending order.
    auto const it = std::lower_bound(bornes.begin(), bornes.end(), position,
                                     [](BornesZone const &b, uint32_t p) { return b.fin < p; });
    // The position is past the last zone, or in the gap before the zone found.
    if (it == bornes.end() || position < it->debut)
        return std::nullopt;
    return std::pair{static_cast<uint32_t>(it - bornes.begin()), position - it->debut};
}

// Lays the zones out and fills the three outputs from scratch, then narrows the part to correct
// and sets the styles. Zones of 5 and 3 characters get the bounds 0 to 5 and 7 to 10, with 8
// characters in all. The returned list has one message per style interval refused; the others are
// applied.
std::vector<std::string> CorrecteurAsync::InitialiseTexteACorriger(TexteACorriger &texte,
                                                                   std::vector<BornesZone> &bornes,
                                                                   uint32_t &nbCaracteres,
                                                                   std::vector<nbk::ChaineN> const &zones,
                                                                   std::vector<IntervalleStylisay> const &styles,
                                                                   std::optional<IntervalleDocument> const &intervalle)
{
    texte.Zones.clear();
    bornes.clear();
    nbCaracteres = 0;
    // 64-bit sums: a document past 4 GiB positions is laid out without wrapping,
    // its later zones pinned at the end of the space.
    uint64_t somme = 0;
    auto const borne = [](uint64_t v) { return static_cast<uint32_t>(std::min<uint64_t>(v, UINT32_MAX)); };
    for (nbk::ChaineN const &z : zones) {
        uint64_t const longueur = z.Longueur();
        // By default the whole zone is to be corrected.
        texte.Zones.emplace_back(TexteAttribue(z), 0, static_cast<int32_t>(longueur), false);
        bornes.push_back({borne(somme), borne(somme + longueur)});
        nbCaracteres = borne(uint64_t(nbCaracteres) + longueur);
        // The gap of 2 keeps the end of one zone distinct from the start of the next, so a
        // position never fits two zones. It is not part of the character count.
        somme += longueur + 2;
    }
    if (intervalle) {
        auto const debut = DonnePositionDansZone(Position(intervalle->first), bornes);
        auto const fin = DonnePositionDansZone(Position(intervalle->second), bornes);
        // The interval counts only if it is not empty and lies in a single zone; otherwise it is
        // passed over and each zone stays wholly open to correction.
        if (debut && fin && debut->first == fin->first && debut->second < fin->second) {
            for (std::size_t i = 0; i < texte.Zones.size(); ++i) {
                ZoneACorriger &zone = texte.Zones[i];
                // With zones at 0 to 5 and 7 to 10, an interval from 8 to 9 leaves zone 1 the
                // range 1 to 2 and gives zone 0 an empty one.
                if (i == debut->first) {
                    zone.Debut = static_cast<int32_t>(debut->second);
                    zone.Fin = static_cast<int32_t>(fin->second);
                } else {
                    zone.Debut = zone.Fin = 0;
                }
            }
        }
    }
    std::vector<std::string> erreurs;
    for (IntervalleStylisay const &s : styles) {
        auto const debut = DonnePositionDansZone(s.borneDebut, bornes);
        auto const fin = DonnePositionDansZone(s.borneFin, bornes);
        // The missing ends are ruled out first, because the tests that follow dereference both.
        if (!debut || !fin)
            erreurs.emplace_back("Les informations de style sont corrompues.");
        else if (debut->first != fin->first)
            erreurs.emplace_back("Un intervalle stylisé couvre plus d'une zone.");
        else if (debut->second >= fin->second)
            erreurs.emplace_back("Un intervalle stylisé doit couvrir au moins un caractère d'une zone donnée.");
        else
            texte.Zones[debut->first].Texte.MetsAttribut(static_cast<P>(debut->second),
                                                         static_cast<P>(fin->second - debut->second), s.style);
    }
    return erreurs;
}

// Gives a copy of the text with its markup masked, and keeps in the session the filter chains and
// the parameters they use. A zone whose conversion fails goes through unmasked and does not stop
// the others.
TexteACorriger CorrecteurAsync::AppliquerFiltreCorrectionSync(eFiltreCorrection filtre, TexteACorriger const &texte)
{
    ReglagesLing const &reglages = DonneContextePerso().DonneReglagesLing();
    FiltresCorrecteur::Params params;
    params.chainesExclues = reglages.ListeChainesExclues();
    params.chainesExcluesVigimel = reglages.ListeChainesExcluesVigimel();
    reglages.DonneBalises(params.balisesOuvrantes, params.balisesFermantes);
    params.exclusTexteReprisCourriel = reglages.ExclusTexteReprisCourriel();
    params.estCourriel = texte.EstCourriel;
    // The session already runs on the host's pool: no nested parallel search.
    params.calculParallele = false;
    // The filter's number is used directly as a format, so the two enumerations must keep matching
    // values. Only detection differs: the format is then guessed from the first zone and applied
    // to every zone.
    params.format = static_cast<eFormatTexte>(filtre);
    if (filtre == kFiltreDetection && !texte.Zones.empty())
        params.format = FiltresCorrecteur::DetecteFormat(texte.Zones.front().Texte.Chaine());

    // The old chains read the old parameters: both go together.
    e->chainesFiltres.clear();
    e->parametresFiltres = std::move(params);

    TexteACorriger resultat(texte.EstCourriel);
    for (ZoneACorriger const &zone : texte.Zones) {
        // Masking keeps every position: the engine's sentences and detections
        // are in the zone's own coordinates, with no mapping back.
        auto chaine = std::make_unique<FiltresCorrecteur>(MapFiltres::ModePositionsConservees);
        // Declared outside the try block because the result is chosen after it.
        TexteAttribue filtray;
        bool converti = false;
        try {
            chaine->CreeFiltres(e->parametresFiltres);
            // The result is accepted only if it is as long as the zone, since equal length is what
            // lets ranges and detections keep their positions.
            filtray = chaine->Mappeur().ConvertisExterneAInterne(zone.Texte);
            // A converter that stopped early leaves markup unmasked in the rest
            // of the zone; the zone is then corrected as the client gave it.
            converti = chaine->DerniereConversionComplete() && filtray.Longueur() == zone.Texte.Longueur();
        } catch (std::bad_alloc const &) {
            // Running out of memory is not a filter's failure and goes up to the caller. This
            // handler must stand before the next one, which would also catch it, as bad_alloc
            // derives from std::exception.
            throw;
        } catch (std::exception const &) {
            converti = false;
        }
        // The range to correct is copied unchanged, which holds because both texts have the same
        // length.
        resultat.Zones.emplace_back(converti ? filtray : zone.Texte, zone.Debut, zone.Fin, zone.PeutEtreTexteRepris);
        // Kept even when the conversion failed, so that the chain at index i belongs to zone i.
        e->chainesFiltres.push_back(std::move(chaine));
    }
    return resultat;
}

// Filters the session's current text again and gives it to the engine with a description of what
// changed. Callers must have finished changing the zones and their bounds first. The edit, when
// there is one, is a document position and a change in length.
void CorrecteurAsync::DonneTexteAuMoteurSync(std::set<Phrase *> const &touchees, bool deplacees,
                                             std::optional<std::pair<unsigned, int>> edition)
{
    // Each text handed over gets its own version number, including when the filter alone has
    // changed.
    ++e->versionDocument;
    e->texteFiltray = AppliquerFiltreCorrectionSync(e->filtreCorrection, e->texteACorriger);
    ChangementsTexte changements;
    changements.ComparePositions = deplacees;
    changements.NotifieSansChangement = true;
    changements.Edition = edition;
    e->ctrlCorr->PrendsTexteACorrigerAvecChangements(e->texteFiltray, e->phrases, touchees, changements);
}

// Only posts the work. The task holds its own copy of the action, so the caller's may go away at
// once.
void CorrecteurAsync::Initialiser(actions::Initialiser const &action)
{
    Poste([this, action] { InitialiserSync(action); });
}

// Packs its arguments into an action, so both overloads follow the same path.
void CorrecteurAsync::Initialiser(std::vector<nbk::ChaineN> const &zones, Options const &options,
                                  DLocale const &locale, std::vector<IntervalleStylisay> const &styles,
                                  ValeursReglages const &reglages, Uuid const &id, IntervalleDocument const &intervalle)
{
    actions::Initialiser action;
    action.zones = zones;
    action.options = options;
    action.locale = locale;
    action.styles = styles;
    action.reglages = reglages;
    action.id = id;
    action.intervalleACorriger = intervalle;
    Initialiser(action);
}

// Sets the display state, the options and the personal settings, then lays out the text, gives it
// to the engine and starts the analysis. The settings come before the text because the filters
// read them.
void CorrecteurAsync::InitialiserSync(actions::Initialiser const &action)
{
    correcteur::incremental::ConteneurTexte &conteneur = e->ctrlCorr->DonneConteneurTexte();
    std::optional<EtatInterface> const &etat = action.etatInterface;
    // True without an interface state, or with one in mode 0.
    e->envoiDetectionsPrismes = !(etat && etat->mode != 0);
    conteneur.ChangeActivationEnvoiDetectionsPrismesMultiplesEtGlobales(e->envoiDetectionsPrismes);
    // Reads the interface state without testing it, so it may be called only where a missing state
    // has already been ruled out, as the short-circuits below do.
    auto const estPrisme = [&](Filtre const *filtre) {
        return filtre != nullptr && etat->idFiltre == filtre->DonneIdUnique();
    };
    e->prismeLogiqueAffichay = !etat || (etat->mode == 0 && estPrisme(Prisme::FiltreLogique()));
    // Unlike the line above, this one does not depend on the mode.
    e->prismeRechercheLibreAffichay = !etat || estPrisme(Prisme::FiltreRechercheLibre());
    if (conteneur.rechercheLinguistique != nullptr)
        conteneur.rechercheLinguistique->ChangeActivationCalculResultats(e->prismeRechercheLibreAffichay);

    e->Compte(18);
    e->sessionTexteur = action.options.sessionTexteur;
    e->sessionPressePapier = action.options.sessionPressePapier;
    e->texteurDomaine = action.options.texteurDomaine;
    std::vector<std::string> erreurs;
    {
        // Sessions of one user share the personal context: their writes to it
        // go one at a time, and a session that states the locale the context
        // already has leaves it untouched.
        std::lock_guard l(VerrouContextesPartages());
        if (!(e->contextePerso->DonneLocale() == action.locale))
            e->contextePerso->DonneLocale() = action.locale;
        // Done under the same lock as the locale. The errors are only gathered here and are
        // reported once the block has released the lock.
        erreurs = MetsReglages(*e->contextePerso, action.reglages, true);
    }
    // A settings error ends the initialisation: no text is laid out and no analysis starts.
    if (!erreurs.empty()) {
        ErreurSync(erreurs);
        return;
    }
    e->filtreCorrection = action.options.filtreCorrection;
    // The faulty style intervals are only left out here.
    InitialiseTexteACorriger(e->texteACorriger, e->bornesZones, e->nbCaracteresInitiaux, action.zones, action.styles,
                             action.intervalleACorriger);
    // The engine learns what the client's editor can do before it receives any text.
    e->ctrlCorr->MetsCapacitesTexteur(action.options.espaceFineDisponible, action.options.espaceInsecDisponible,
                                      action.options.sautDeLigneDisponible, action.options.vigimel);
    e->ctrlCorr->MetsLanguesActives(6);
    // On a first version there are no touched sentences, no moved positions and no edit to
    // describe.
    DonneTexteAuMoteurSync({}, false, std::nullopt);
    ReparsLAnalyseSync();
}

// Applies one replacement to the client's text, adds the sentences it touches to the set and
// shifts the bounds. All checks come before the first change, so a refused replacement leaves the
// text as it was. Returns the start in the document and the change in length, or nothing when
// refused.
std::optional<std::pair<uint32_t, int32_t>> CorrecteurAsync::AppliquerDiffSync(Diff const &diff,
                                                                               std::set<Phrase *> &touchees)
{
    uint32_t const debut = Position(diff.intervalle.first);
    uint32_t const fin = Position(diff.intervalle.second);
    // The bounds already include the earlier replacements of the same message, so each one is
    // expressed in the text left by those before it.
    auto const position = DonnePositionDansZone(debut, e->bornesZones);
    if (!position) {
        ErreurSync(std::string("Les bornes du message de remplacement de texte sont invalides.\n"));
        return std::nullopt;
    }
    auto const [indexZone, decalage] = *position;
    ZoneACorriger &zone = e->texteACorriger.Zones[indexZone];
    // In 64 bits: a wrapped end or offset + length cannot pass the check.
    int64_t const longueur = int64_t(fin) - int64_t(debut);
    // A replacement must stay within its zone: in a zone of 5 characters, offset 3 with length 4
    // reaches 7 and is refused. A length of 0 is a plain insertion and passes.
    if (longueur < 0 || int64_t(decalage) + longueur > int64_t(zone.Texte.Longueur())) {
        ErreurSync(std::string("La borne de fin du message de remplacement de texte est invalide.\n"));
        return std::nullopt;
    }
    // A view to be read only before Remplace changes the text further down.
    std::u16string_view const texteZone = zone.Texte.Chaine().Prete();
    nbk::ChaineN const trouve(texteZone.substr(decalage, static_cast<std::size_t>(longueur)));
    // The client states the text it expects to replace. If the session holds something else, the
    // two have diverged and the session is ended, whereas the bad bounds above only report an
    // error.
    if (!(trouve == diff.texteOriginal)) {
        std::string const debutMessage = "Le texte de départ que le client s'attendait à remplacer.\n\tDiff : [" +
                                         std::to_string(debut) + ", " + std::to_string(fin) + ") : «";
        std::string const message = debutMessage + to_string(diff.texteOriginal) + "» : «" + to_string(diff.texte) +
                                    "»\n\tTexte-original-serveur : «" + to_string(trouve) + "»\n";
        // The log line quotes the user's text cut short.
        std::string const pourJournal = debutMessage + ExtraitPourJournal(diff.texteOriginal) + "» : «" +
                                        ExtraitPourJournal(diff.texte) + "»\n\tTexte-original-serveur : «" +
                                        ExtraitPourJournal(trouve) + "»\n";
        TermineSessionSync(message, true, __builtin_FILE(), __builtin_LINE(), &pourJournal);
        return std::nullopt;
    }
    // Must be asked before the text changes, since the interval is in the old coordinates.
    std::set<Phrase *> const parIntervalle = e->ctrlCorr->DonnePhrasesToucheesParIntervalle(
        static_cast<int32_t>(indexZone), static_cast<int32_t>(decalage), static_cast<int32_t>(decalage + longueur));
    touchees.insert(parIntervalle.begin(), parIntervalle.end());
    zone.Texte.Remplace(static_cast<P>(decalage), static_cast<P>(longueur), diff.texte);
    // Replacing 4 characters with 6 gives 2, and deleting 4 gives -4.
    int32_t const delta = static_cast<int32_t>(int64_t(diff.texte.Longueur()) - longueur);
    AppliquerDecalageSync(indexZone, indexZone, delta);
    return std::pair{debut, delta};
}

// Carries a change in length to the bounds: the changed zone keeps its start and moves its end,
// and each later zone moves as a whole. With zones at 0 to 5 and 7 to 10, adding 2 to the first
// gives 0 to 7 and 9 to 12, so the gaps keep their width.
void CorrecteurAsync::AppliquerDecalageSync(std::size_t indexBornes, std::size_t indexZone, int32_t decalage)
{
    if (decalage == 0)
        return;
    // Summed in 64 bits because the shift can be negative and the bounds are unsigned.
    auto const deplace = [decalage](uint32_t &v) { v = static_cast<uint32_t>(int64_t(v) + decalage); };
    deplace(e->bornesZones[indexBornes].fin);
    for (std::size_t i = indexBornes + 1; i < e->bornesZones.size(); ++i) {
        deplace(e->bornesZones[i].debut);
        deplace(e->bornesZones[i].fin);
    }
    e->texteACorriger.Zones[indexZone].Fin += decalage;
}

void CorrecteurAsync::RemplacerTexte(actions::RemplacerTexte const &action)
{
    Poste([this, action] { RemplacerTexteSync(action); });
}

void CorrecteurAsync::RemplacerTexte(Diff const &diff)
{
    // This form names no further sentences to invalidate.
    actions::RemplacerTexte action;
    action.diff = diff;
    RemplacerTexte(action);
}

// Applies one replacement and hands the new text to the engine. The analysis is stopped before the
// text changes and is restarted even if the replacement was refused; the engine then keeps the
// text it had.
void CorrecteurAsync::RemplacerTexteSync(actions::RemplacerTexte const &action)
{
    e->Compte(24);
    // Tested before the analysis is interrupted, so this exit has nothing to restart.
    if (e->texteACorriger.Zones.empty()) {
        ErreurSync(std::string("Le texte n'a pas été initialisé correctement.\n"));
        return;
    }
    InterrompsLAnalyseSync();
    std::set<Phrase *> touchees;
    auto const resultat = AppliquerDiffSync(action.diff, touchees);
    if (resultat) {
        correcteur::incremental::ConteneurTexte &conteneur = e->ctrlCorr->DonneConteneurTexte();
        // The client may name other sentences to correct again. They are looked up while the
        // container still holds the sentences of the previous text; nil and unknown identifiers
        // are skipped.
        for (Uuid const &id : action.phrasesInvalidees)
            if (!id.is_nil())
                if (Phrase *p = conteneur.TrouvePhraseAvecUUID(id))
                    touchees.insert(p);
        // A single replacement can be described exactly, so its position and change in length go
        // with the text.
        DonneTexteAuMoteurSync(touchees, true,
                               std::pair<unsigned, int>{resultat->first, resultat->second});
    }
    ReparsLAnalyseSync();
}

void CorrecteurAsync::Synchro(actions::Synchro const &action)
{
    Poste([this, action] { SynchroSync(action); });
}

void CorrecteurAsync::Synchro(std::vector<uint32_t> const &longueurs, std::vector<Diff> const &diffs,
                              std::vector<IntervalleStylisay> const &styles)
{
    actions::Synchro action;
    action.longueursZones = longueurs;
    action.diffs = diffs;
    action.styles = styles;
    Synchro(action);
}

// Brings the text to the state the client describes, in an order that matters: missing zones are
// added so that replacements can fill them, the replacements are applied, surplus zones are
// dropped, and only then are the lengths compared and the styles set. The engine receives the text
// once all of this has succeeded.
void CorrecteurAsync::SynchroSync(actions::Synchro const &action)
{
    e->Compte(26);
    InterrompsLAnalyseSync();
    std::vector<ZoneACorriger> &zones = e->texteACorriger.Zones;
    std::vector<BornesZone> &bornes = e->bornesZones;
    std::size_t const attendues = action.longueursZones.size();
    while (zones.size() < attendues) {
        // With no zone yet, the first new zone opens the space at 0.
        uint32_t const debut =
            bornes.empty() ? 0 : static_cast<uint32_t>(std::min<uint64_t>(uint64_t(bornes.back().fin) + 2, UINT32_MAX));
        // A new zone starts empty, 2 positions after the previous end: after a zone at 7 to 10 it
        // gets the bounds 12 to 12.
        zones.emplace_back(TexteAttribue(), 0, 0, false);
        bornes.push_back({debut, debut});
    }
    // Gathers the touched sentences of all the replacements, so the engine is updated once.
    std::set<Phrase *> touchees;
    for (Diff const &diff : action.diffs)
        if (!AppliquerDiffSync(diff, touchees))
            return;
    // Surplus zones go from the end, and their bounds with them, so that both lists keep the same
    // indexes.
    while (zones.size() > attendues) {
        zones.pop_back();
        bornes.pop_back();
    }
    // Both lists now have the same number of zones, so each length can be compared by index. A
    // difference means the client and the session no longer hold the same text.
    for (std::size_t i = 0; i < zones.size(); ++i)
        if (static_cast<uint64_t>(zones[i].Texte.Longueur()) != action.longueursZones[i]) {
            ErreurSync(std::string("Un problème de décalage s'est produit durant la synchronisation."));
            return;
        }
    // Reached when the client announced no zone at all.
    if (zones.empty()) {
        ErreurSync(std::string("Une synchro ne doit pas détruire toutes les zones."));
        return;
    }
    // The message carries the full list of styles, so all the old ones are removed before the new
    // ones are set.
    for (ZoneACorriger &zone : zones)
        zone.Texte.OteAttribut(~0u);
    for (IntervalleStylisay const &s : action.styles) {
        // Style positions refer to the text after the replacements, whose bounds are up to date
        // here. Unlike at initialisation, a faulty interval stops the synchronisation.
        auto const debut = DonnePositionDansZone(s.borneDebut, bornes);
        auto const fin = DonnePositionDansZone(s.borneFin, bornes);
        if (!debut || !fin) {
            ErreurSync(std::string("Un problème avec les intervalles de style empêche la synchro."));
            return;
        }
        if (debut->first != fin->first || debut->second >= fin->second) {
            ErreurSync(std::string("Un intervalle stylisé doit couvrir au moins un caractère d'une zone donnée."));
            return;
        }
        zones[debut->first].Texte.MetsAttribut(static_cast<P>(debut->second),
                                               static_cast<P>(fin->second - debut->second), s.style);
    }
    // Several replacements may have been applied, so no single edit is given, only the touched
    // sentences and the fact that positions moved.
    DonneTexteAuMoteurSync(touchees, true, std::nullopt);
    ReparsLAnalyseSync();
}

void CorrecteurAsync::ChangerFiltreCorrection(actions::ChangerFiltreCorrection const &action)
{
    ChangerFiltreCorrection(action.filtre);
}

void CorrecteurAsync::ChangerFiltreCorrection(eFiltreCorrection filtre)
{
    Poste([this, filtre] { ChangerFiltreCorrectionSync(filtre); });
}

// A new filter can change what is masked anywhere in the text, so a complete correction is forced
// before the text is handed over, rather than one limited to touched sentences.
void CorrecteurAsync::ChangerFiltreCorrectionSync(eFiltreCorrection filtre)
{
    e->Compte(5);
    // Kept in the session because later replacements and synchronisations filter the text with
    // this value.
    e->filtreCorrection = filtre;
    InterrompsLAnalyseSync();
    e->ctrlCorr->ForceRecorrectionComplete();
    ++e->versionDocument;
    e->texteFiltray = AppliquerFiltreCorrectionSync(filtre, e->texteACorriger);
    e->ctrlCorr->PrendsTexteACorriger(e->texteFiltray, e->phrases);
    ReparsLAnalyseSync();
}

// Gives the zones as the client wrote them, not the masked copy made for the engine.
std::vector<nbk::ChaineN> CorrecteurAsync::DonneZonesSync() const
{
    std::vector<nbk::ChaineN> r;
    for (ZoneACorriger const &z : e->texteACorriger.Zones)
        r.push_back(z.Texte.Chaine());
    return r;
}

std::vector<BornesZone> CorrecteurAsync::DonneBornesZonesSync() const
{
    return e->bornesZones;
}

// Reads the zones through a posted task and blocks the calling thread until that task has
// answered.
std::vector<nbk::ChaineN> CorrecteurAsync::DonneZonesBloquant()
{
    // Shared because std::function needs a copyable callable, and a promise can only be moved.
    auto promesse = std::make_shared<std::promise<std::vector<nbk::ChaineN>>>();
    std::future<std::vector<nbk::ChaineN>> resultat = promesse->get_future();
    {
        // The task holds the only promise: a task that never runs breaks it.
        std::function<void()> tache = [this, promesse = std::move(promesse)] { promesse->set_value(DonneZonesSync()); };
        // The block ends the local function before the wait, so nothing in this method still keeps
        // the promise alive.
        Poste(std::move(tache));
    }
    // If the task is destroyed without running, this throws std::future_error instead of waiting
    // forever.
    return resultat.get();
}

// Gathers the zones, the styles and the options in the form an initialisation takes, and passes
// them to the callback. The styles are converted from zone offsets back to document positions.
void CorrecteurAsync::EnregistrerDocumentFinal(RappelDocumentFinal const &rappel) const
{
    std::vector<nbk::ChaineN> zones;
    std::vector<IntervalleStylisay> styles;
    unsigned sansBornes = 0;
    // Stays true when there is no zone either, so the callback is called only if some zone has
    // text.
    bool toutesVides = true;
    for (std::size_t i = 0; i < e->texteACorriger.Zones.size(); ++i) {
        TexteAttribue const &texte = e->texteACorriger.Zones[i].Texte;
        zones.push_back(texte.Chaine());
        toutesVides = toutesVides && texte.EstVide();
        for (auto const &[intervalle, valeur] : texte.Attributs()) {
            // Without bounds a style cannot be placed in the document. It is left out and counted,
            // and the callback receives the count.
            if (i >= e->bornesZones.size()) {
                ++sansBornes;
                continue;
            }
            // In a zone that starts at 7, a style at 1 to 3 is saved as 8 to 10.
            uint32_t const base = e->bornesZones[i].debut;
            styles.push_back({base + static_cast<uint32_t>(intervalle.lower()),
                              base + static_cast<uint32_t>(intervalle.upper()), valeur});
        }
    }
    if (toutesVides)
        return;
    Options options;
    // The editor's capabilities are read back from the engine, where the initialisation put them.
    options.espaceInsecDisponible = e->ctrlCorr->EspaceInsecDisponible();
    options.espaceFineDisponible = e->ctrlCorr->EspaceFineDisponible();
    options.sautDeLigneDisponible = e->ctrlCorr->SautDeLigneDisponible();
    options.filtreCorrection = e->filtreCorrection;
    // These are set to fixed values rather than copied from the session, so they do not tell what
    // the session was using.
    options.sessionTexteur = false;
    options.sessionPressePapier = false;
    options.texteurDomaine.clear();
    options.vigimel = false;
    rappel(zones, styles, options, sansBornes);
}

} // namespace correcteur::async
