// Keeping the engine in step with what the client shows: the interface state
// and its prisms, the shown and the active languages, forced languages and
// the options of the incremental linguistic search.

#include <string>
#include <utility>

#include "LibQuorvel/corrector/CorrecteurAsync.h"
#include "LibQuorvel/corrector/CorrecteurAsync_p.h"
#include "libparlance/results/ConteneurTexte.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/results/RechercheLinguistiqueIncrementale.h"

namespace correcteur::async {

// ---- Public members: copy and post ----

void CorrecteurAsync::ChangerEtatInterface(actions::ChangerEtatInterface const &action)
{
    // The action is captured by value: the caller's object may be gone by the time the task runs
    // on the strand. The other posting members below do the same.
    Poste([this, action] { ChangerEtatInterfaceSync(action); });
}

void CorrecteurAsync::ChangerEtatInterface(EtatInterface const &etat)
{
    actions::ChangerEtatInterface action;
    action.etat = etat;
    ChangerEtatInterface(action);
}

void CorrecteurAsync::ChangerLanguesAAfficher(actions::ChangerLanguesAAfficher const &action)
{
    Poste([this, action] { ChangerLanguesAAfficherSync(action); });
}

void CorrecteurAsync::ChangerLanguesAAfficher(MasqueLangues langues)
{
    ChangerLanguesAAfficher(actions::ChangerLanguesAAfficher{langues});
}

void CorrecteurAsync::ChangerLanguesActives(actions::ChangerLanguesActives const &action)
{
    Poste([this, action] { ChangerLanguesActivesSync(action); });
}

void CorrecteurAsync::ChangerLanguesActives(MasqueLangues langues)
{
    ChangerLanguesActives(actions::ChangerLanguesActives{langues});
}

void CorrecteurAsync::ForcerLangue(actions::ForcerLangue const &action)
{
    Poste([this, action] { ForcerLangueSync(action); });
}

// Without an interval the language is forced on the whole text. The value eLangue{} removes a
// forced language instead of setting one.
void CorrecteurAsync::ForcerLangue(eLangue langue, std::optional<IntervalleDocument> const &intervalle)
{
    actions::ForcerLangue action;
    action.langue = langue;
    action.intervalle = intervalle;
    ForcerLangue(action);
}

void CorrecteurAsync::ChangerOptionsRechercheLinguistique(actions::ChangerOptionsRechercheLinguistique const &action)
{
    Poste([this, action] { ChangerOptionsRechercheLinguistiqueSync(action); });
}

void CorrecteurAsync::ChangerOptionsRechercheLinguistique(OptionsRechercheLinguistique const &options)
{
    actions::ChangerOptionsRechercheLinguistique action;
    action.options = options;
    ChangerOptionsRechercheLinguistique(action);
}

// ---- On the strand ----

void CorrecteurAsync::ChangerEtatInterfaceSync(actions::ChangerEtatInterface const &action)
{
    correcteur::incremental::ConteneurTexte &conteneur = e->ctrlCorr->DonneConteneurTexte();
    {
        // This counter is kept outside the array indexed by action; the statistics line writes it
        // under nbActionsEtatInterface. The lock is held for the increment alone.
        std::lock_guard l(e->verrouStatistiques);
        ++e->statistiques.nbActionsEtatInterface;
    }
    EtatInterface const &etat = action.etat;
    // The first time the interface is ready, the complementary detections
    // withheld until then go, in the order of their sentences, in one batch.
    if (!e->envoiDetectionsPrismes && etat.mode == 0) {
        // Set once and not reset here, so later changes of state skip this block even if the
        // interface leaves mode 0 and comes back.
        e->envoiDetectionsPrismes = true;
        if (!e->detectionsComplementairesEnAttente.empty()) {
            ModifierJournalEvenements([this](std::vector<Evenement> &j) {
                for (auto &[id, detections] : e->detectionsComplementairesEnAttente)
                    j.push_back(evenements::DetectionsComplementaires(std::move(detections)));
            });
            // The detections were moved into the events, so what is left in the map is hollow and
            // must not be sent again.
            e->detectionsComplementairesEnAttente.clear();
        }
        // Comes after the waiting batch has gone into the journal, so that detections sent
        // directly follow it. It is done even when nothing was waiting.
        conteneur.ChangeActivationEnvoiDetectionsPrismesMultiplesEtGlobales(true);
    }
    // A filter that does not exist matches no state, so its prism counts as not shown.
    auto const estPrisme = [&etat](Filtre const *filtre) {
        return filtre != nullptr && etat.idFiltre == filtre->DonneIdUnique();
    };
    // Unlike the free search below, this prism counts as shown only in mode 0.
    bool const logique = etat.mode == 0 && estPrisme(Prisme::FiltreLogique());
    // The work is done on a change alone; a client that sends the same state again costs nothing
    // here. Leaving the prism just updates the flag.
    if (logique != e->prismeLogiqueAffichay) {
        e->prismeLogiqueAffichay = logique;
        // The twin signs of the text are worked out again for the prism.
        if (logique)
            conteneur.NouveauxSignesJumelesPourDecoupage();
    }
    bool const rechercheLibre = estPrisme(Prisme::FiltreRechercheLibre());
    if (rechercheLibre != e->prismeRechercheLibreAffichay) {
        // Recorded even when there is no search object to tell, so the flag follows the interface
        // in either case.
        e->prismeRechercheLibreAffichay = rechercheLibre;
        if (conteneur.rechercheLinguistique != nullptr)
            conteneur.rechercheLinguistique->ChangeActivationCalculResultats(rechercheLibre);
    }
}

void CorrecteurAsync::ChangerLanguesAAfficherSync(actions::ChangerLanguesAAfficher const &action)
{
    e->Compte(7);
    ChangerLanguesSync(action.langues, true);
}

void CorrecteurAsync::ChangerLanguesActivesSync(actions::ChangerLanguesActives const &action)
{
    e->Compte(6);
    ChangerLanguesSync(action.langues, false);
}

// Shared by the shown and the active languages; aAfficher chooses which mask is compared and set.
// A mask equal to the current one returns before the analysis is interrupted, so a repeated
// request does not restart it.
void CorrecteurAsync::ChangerLanguesSync(MasqueLangues langues, bool aAfficher)
{
    CtrlCorr &ctrl = *e->ctrlCorr;
    if ((aAfficher ? ctrl.DonneLanguesAAfficher() : ctrl.DonneLanguesActives()) == langues)
        return;
    InterrompsLAnalyseSync();
    // Bits 1 and 2 are the ones allowed: 2, 4 and 6 pass, while 0, 1 and 8 are refused.
    if (langues == 0 || (langues & ~MasqueLangues{0x6}) != 0) {
        ErreurSync(std::string("La combinaison de langues actives demandée est invalide. On ne peut activer que le "
                               "français, l'anglais ou les deux.\n"));
        return;
    }
    // The text is handed over again only when the controller reports, by returning true, that the
    // mask led to a change.
    if (aAfficher ? ctrl.MetsLanguesAAfficher(langues) : ctrl.MetsLanguesActives(langues)) {
        ctrl.PrendsTexteACorriger(e->texteFiltray, e->phrases);
    }
    ReparsLAnalyseSync();
}

// Works in two passes: it first gathers the stretches to change, zone by zone, then rewrites their
// language attributes. An invalid interval is thus refused before any attribute has been touched.
void CorrecteurAsync::ForcerLangueSync(actions::ForcerLangue const &action)
{
    e->Compte(17);
    InterrompsLAnalyseSync();
    // (zone, first offset, end offset) of each stretch to change.
    struct Etendue {
        std::size_t zone;
        uint32_t debut;
        uint32_t fin;
    };
    std::vector<Etendue> etendues;
    std::vector<ZoneACorriger> &zones = e->texteFiltray.Zones;
    if (!action.intervalle) {
        for (std::size_t i = 0; i < zones.size(); ++i)
            etendues.push_back({i, 0, static_cast<uint32_t>(zones[i].Texte.Longueur())});
    } else {
        int32_t const debut = action.intervalle->first.position;
        int32_t const fin = action.intervalle->second.position;
        // Turns a document position into a zone and an offset in it. Negative values are stopped
        // first, since the cast would turn -1 into 4,294,967,295.
        auto const position = [this](int32_t p) -> std::optional<std::pair<uint32_t, uint32_t>> {
            if (p < 0)
                return std::nullopt;
            return DonnePositionDansZone(static_cast<uint32_t>(p), e->bornesZones);
        };
        auto const a = position(debut);
        if (!a) {
            ErreurSync("La borne de début de l'intervalle dont on veut changer la langue est invalide dans le texte "
                       "courant (valeur reçue: " +
                       std::to_string(debut) + ").\n");
            return;
        }
        auto const b = position(fin);
        if (!b) {
            ErreurSync("La borne de fin de l'intervalle dont on veut changer la langue est invalide dans le texte "
                       "courant (valeur reçue: " +
                       std::to_string(fin) + ").\n");
            return;
        }
        // Compares the zones first, then the offsets within the same zone. Equal bounds are
        // accepted and give an empty stretch, skipped further down.
        if (b->first < a->first || (b->first == a->first && b->second < a->second)) {
            ErreurSync("L'intervalle dont on veut changer la langue est invalide dans le texte courant (valeur "
                       "reçue: " +
                       std::to_string(fin) + ").\n");
            return;
        }
        for (uint32_t z = a->first; z <= b->first && z < zones.size(); ++z) {
            uint32_t const longueur = static_cast<uint32_t>(zones[z].Texte.Longueur());
            // The first zone starts at the first bound, the last ends at the second, and those
            // between are taken whole. With zones of 10 and 20 characters, an interval from offset
            // 4 of the first to offset 7 of the second gives 4 to 10, then 0 to 7.
            uint32_t const de = z == a->first ? a->second : 0;
            uint32_t const a_ = z == b->first ? b->second : longueur;
            // The zones' bounds and the filtered text follow each other; held
            // within the text all the same, so a stale bound cannot throw.
            uint32_t const finZone = std::min(a_, longueur);
            // The start is held at or before the end, otherwise the unsigned length computed below
            // would wrap.
            etendues.push_back({z, std::min(de, finZone), finZone});
        }
    }
    // Languages 1, 2 and 3 give 0x40, 0x80 and 0x100, which together make up the mask 0x1C0.
    unsigned int const bitLangue =
        action.langue == eLangue{} ? 0u : 1u << (static_cast<unsigned int>(action.langue) + 5);
    for (Etendue const &x : etendues) {
        ZoneACorriger::TexteAttribue &texte = zones[x.zone].Texte;
        uint32_t const n = x.fin - x.debut;
        if (n == 0)
            continue;
        // The three language bits are cleared before one is set, so a stretch does not keep its
        // former language beside the new one. With eLangue{}, clearing is all that happens.
        texte.OteAttribut(x.debut, n, 0x1C0);
        if (bitLangue != 0)
            texte.MetsAttribut(x.debut, n, bitLangue);
    }
    ++e->versionDocument;
    // The attributes were changed in the session's copy of the text; the engine gets them through
    // this call, before the analysis starts again.
    e->ctrlCorr->PrendsTexteACorriger(e->texteFiltray, e->phrases);
    ReparsLAnalyseSync();
}

// The options go straight to the search object. Without one, the request is counted and the
// options are not kept.
void CorrecteurAsync::ChangerOptionsRechercheLinguistiqueSync(
    actions::ChangerOptionsRechercheLinguistique const &action)
{
    correcteur::incremental::ConteneurTexte &conteneur = e->ctrlCorr->DonneConteneurTexte();
    InterfaceRovavoImpl *rovavo = e->ctrlCorr->DonneInterfaceRovavo();
    e->Compte(8);
    if (conteneur.rechercheLinguistique != nullptr)
        conteneur.rechercheLinguistique->MetsOptions(action.options, conteneur, rovavo);
}

} // namespace correcteur::async
