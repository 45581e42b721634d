/*
 * Stands in for the rephrasing controller in tests: each request is recorded, answered by the
 * test's `service` function, and its answer delivered by a timer. A new request and a repeated one
 * both go through Envoie, which either refuses at once or leaves the delivery to PrendsReponse;
 * that one fills the list's rows and then calls the requester back. The rows in the list interface
 * hold the records, and the later steps (choosing, applying, looking up by interval) read and
 * change those same records. `reponsesDues` links sending to delivery, and AttendsReponses runs
 * the event loop until it falls to zero.
 */
#include "Quorvel/tests/soutien/ReformulationScriptee.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include "Quorvel/corrector/IFenCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "libparlance/corrector/CtrlCorrReformulation.h"

namespace soutien_quorvel {

namespace {

// The sentence rows of every list.
std::vector<ElementReformulationPhraseOriginale *> ToutesLesPhrases(InterfaceReformulation const &vue)
{
    std::vector<ElementReformulationPhraseOriginale *> phrases;
    for (ElementLDRParent *liste : vue.DonneListes())
        for (ElementReformulationPhraseOriginale *phrase : vue.DonnePhrasesOriginales(liste, nullptr))
            phrases.push_back(phrase);
    return phrases;
}

} // namespace

// ---- The controller ----

std::shared_ptr<CtrlReformulationScriptee> CtrlReformulationScriptee::Cree(CtrlCorrecteur &ctrl)
{
    // Shared ownership is needed from the start: the timer in Envoie holds only a weak reference
    // and locks it before delivering.
    return std::shared_ptr<CtrlReformulationScriptee>(new CtrlReformulationScriptee(ctrl));
}

// `vieCorrecteur` watches the corrector's token without keeping it alive, so PrendsReponse can
// tell that the corrector has gone before it touches it.
CtrlReformulationScriptee::CtrlReformulationScriptee(CtrlCorrecteur &ctrl)
    : CtrlReformulation(ctrl), liste(std::make_unique<InterfaceReformulationQt>(nullptr, &ctrl)),
      vieCorrecteur(ctrl.jetonVieReformulation)
{
    MetsActive(true);
}

CtrlReformulationScriptee::~CtrlReformulationScriptee() = default;

CtrlReformulation::DemandeFaite CtrlReformulationScriptee::DemandeReformulationIntervalle(int type, int mode,
                                                                                          RappelReformulation rappel,
                                                                                          int debut, int fin,
                                                                                          Filtre const *prisme)
{
    CtrlCorrecteur &ctrl = DonneCtrlCorrecteur();
    // Only the pair -1, -1 stands for the corrector's current interval. A single -1 is kept as
    // given and leads to an empty text below.
    if (debut == -1 && fin == -1) {
        debut = ctrl.debutIntervalle;
        fin = ctrl.finIntervalle;
    }
    // The end is exclusive, so it may equal the window's length. With no window or an interval
    // outside it, the text stays empty, but the request is still recorded and sent.
    UniChaine texte;
    if (ctrl.fenetre != nullptr && debut >= 0 && debut <= fin && fin <= ctrl.fenetre->DonneLongueurTexte())
        texte = ctrl.fenetre->DonneTexte(debut, fin);
    // Notes the bounds after the -1 replacement, but the filter as the caller passed it: it may be
    // null here while the request falls back on the corrector's current one. The final false marks
    // a first request, as against a repeated one.
    demandes.push_back({type, mode, debut, fin, prisme, texte, false});
    // Mode 2 is kept and every other mode becomes 3, so mode 0 gives 3.
    auto requete = std::make_shared<ElementReformulation>(IntervallePos(debut, fin), texte,
                                                          prisme != nullptr ? prisme : ctrl.prismeCourant,
                                                          static_cast<eTypeReformulation>(type), mode == 2 ? 2 : 3);
    requete->MetsAffichage(ctrl.DonneAffichagePourPosition(debut, false, nullptr));
    requetesFaites.push_back(requete);
    // The request's record has its row at once: the list shows the sentence
    // being asked.
    std::shared_ptr<Reformulation> record = requete->DonneReformulation();
    record->MetsTexte(texte);
    DonneInterface()->CreePhraseOriginale(record);
    std::optional<UniChaine> refus;
    // A refused request is returned too, beside its reason, and the row created above stays in the
    // list.
    std::shared_ptr<ElementReformulation> envoyee = Envoie(requete, std::move(rappel), refus);
    return {envoyee, refus};
}

std::shared_ptr<ElementReformulation>
CtrlReformulationScriptee::RelanceReformulationElement(std::shared_ptr<Reformulation> const &record,
                                                       RappelReformulation rappel)
{
    // A record whose row has left the list cannot be asked again: null is returned and nothing is
    // added to `demandes`.
    if (DonneInterface()->DonneElement(record) == nullptr)
        return nullptr;
    // The element gets an empty callback because the caller's goes through Envoie, which hands it
    // to PrendsReponse.
    auto requete = std::make_shared<ElementReformulation>(record, ElementReformulation::Rappel{});
    requetesFaites.push_back(requete);
    IntervallePos const i = requete->DonneIntervalle();
    demandes.push_back({requete->DonneType(), 0, i.debut, i.fin, requete->DonneFiltre(), requete->DonneTexte(), true});
    // The reason for a refusal isn't returned from here; it can be read in the message Envoie sets
    // on the request.
    std::optional<UniChaine> refus;
    return Envoie(requete, std::move(rappel), refus);
}

std::shared_ptr<ElementReformulation> CtrlReformulationScriptee::Envoie(std::shared_ptr<ElementReformulation> requete,
                                                                        RappelReformulation rappel,
                                                                        std::optional<UniChaine> &refus)
{
    Reponse reponse;
    if (service)
        reponse = service(requete->DonneTexte(), static_cast<int>(requete->DonneType()));
    // A refusal is immediate: no timer starts, `reponsesDues` doesn't move and the callback isn't
    // called.
    if (reponse.refus.has_value()) {
        refus = reponse.refus;
        requete->MetsMessage(reponse.refus);
        return requete;
    }
    requete->requeteEnCours = true;
    // Counted before the timer starts and taken back in PrendsReponse. Even with a delay of 0 the
    // answer comes through the event loop, so the caller has its request in hand before the
    // callback runs.
    ++reponsesDues;
    std::weak_ptr<CtrlReformulation> soi = DonneSoiMeme();
    // The request, answer and callback are captured by value since they outlive this call. If the
    // controller is destroyed first, the answer is dropped without calling back.
    QTimer::singleShot(reponse.delaiMs, [soi, requete, reponse, rappel]() {
        std::shared_ptr<CtrlReformulation> vivant = soi.lock();
        if (vivant == nullptr)
            return;
        static_cast<CtrlReformulationScriptee &>(*vivant).PrendsReponse(requete, reponse, rappel);
    });
    return requete;
}

void CtrlReformulationScriptee::PrendsReponse(std::shared_ptr<ElementReformulation> const &requete,
                                              Reponse const &reponse, RappelReformulation const &rappel)
{
    // Lowered before the callback runs: a callback that sends a new request raises the count
    // again, and AttendsReponses goes on waiting for it.
    --reponsesDues;
    requete->requeteEnCours = false;
    requete->message = reponse.message;
    // The corrector went meanwhile: only its callback is told, which must
    // do nothing with it.
    if (!vieCorrecteur.expired()) {
        InterfaceReformulation *vue = DonneInterface();
        ElementReformulationPhraseOriginale *phrase = vue->DonneElementListe(requete);
        // Without a row for the request the proposals are dropped, but the callback is still
        // called.
        if (phrase != nullptr) {
            if (reponse.erreur.has_value()) {
                phrase->DonneReformulation()->message = reponse.erreur;
            } else {
                std::vector<std::shared_ptr<Reformulation>> records =
                    DonneCtrlCorrecteur().ReformulationsDeReponse(requete, reponse.candidats);
                // As the controller does before showing them: every spot
                // still in the window can take its proposal.
                IFenCorrecteur *fenetre = DonneCtrlCorrecteur().fenetre;
                for (auto const &record : records)
                    for (auto const &proposition : record->propositions)
                        proposition->VerifieApplicabilite(
                            [](UniChaine const &) { return true; }, [fenetre](IntervallePos i) {
                                return fenetre != nullptr && i.debut >= 0 && i.debut <= i.fin &&
                                       i.fin <= fenetre->DonneLongueurTexte();
                            });
                if (!records.empty()) {
                    // The first block takes the request's row; the others get
                    // rows of their own.
                    phrase->MetsReformulation(records.front());
                    // The request and its row must share one record, so that later choices and
                    // edits on the row are seen through the request.
                    requete->reformulation = records.front();
                    vue->AjouteResultats(records);
                }
            }
        }
    }
    if (rappel)
        rappel(requete);
}

void CtrlReformulationScriptee::AbandonneReformulation(std::shared_ptr<Reformulation> const &record)
{
    // Only the row goes. A pending answer still arrives on its timer and is counted off then.
    DonneInterface()->RetireResultat(record);
}

bool CtrlReformulationScriptee::ChoisisProposition(ElementReformulationPhraseOriginale *phrase, int index)
{
    if (phrase == nullptr || phrase->DonneReformulation() == nullptr)
        return false;
    Reformulation &record = *phrase->DonneReformulation();
    int const dernier = record.propositions.empty() ? 0 : static_cast<int>(record.propositions.size()) - 1;
    // Stepping past either end wraps round: with 3 proposals, -1 gives 2 and 3 gives 0. With none,
    // every index gives 0.
    int const choisi = index < 0 ? dernier : (index > dernier ? 0 : index);
    if (static_cast<uint64_t>(choisi) == record.indexCourant)
        return false;
    if (!record.ChoisisProposition(static_cast<uint64_t>(choisi)))
        return false;
    // The differences shown belong to the current proposal, so they are rebuilt once the choice
    // has changed.
    DonneInterface()->ReconstruisDifferences(phrase);
    return true;
}

void CtrlReformulationScriptee::ReprendsChargementInterrompu()
{
    ++nbReprises;
    chargementInterrompu = false;
}

bool CtrlReformulationScriptee::AppliqueReformulation(std::shared_ptr<Reformulation> const &record,
                                                      std::optional<uint64_t> difference, bool appliquer)
{
    CtrlCorrecteur &ctrl = DonneCtrlCorrecteur();
    auto const proposition = record != nullptr ? record->DonnePropositionCourante() : nullptr;
    if (proposition == nullptr || ctrl.fenetre == nullptr)
        return false;
    int debut = record->DonneIntervalle().debut;
    int fin = record->DonneIntervalle().fin;
    // Applying expects the original text in the window and writes the proposed one; undoing swaps
    // the two roles.
    UniChaine attendu = appliquer ? proposition->TexteOriginal() : proposition->TextePropose();
    UniChaine nouveau = appliquer ? proposition->TextePropose() : proposition->TexteOriginal();
    if (difference.has_value()) {
        if (*difference >= proposition->differences.size())
            return false;
        // For a single difference, `texteCourant` is what the window should hold now and
        // `texteAlternatif` what replaces it, whichever the direction.
        DifferenceReformulation const &d = proposition->differences[*difference];
        debut = d.position;
        fin = d.position + d.texteCourant.Longueur();
        attendu = d.texteCourant;
        nouveau = d.texteAlternatif;
    }
    // Nothing is written unless the window still holds exactly the expected text, so an edit made
    // there since the answer makes this return false.
    if (debut < 0 || fin < debut || fin > ctrl.fenetre->DonneLongueurTexte() ||
        ctrl.fenetre->DonneTexte(debut, fin) != attendu)
        return false;
    Affichage *premier = ctrl.DonneAffichagePourPosition(debut, false, nullptr);
    // The end is exclusive, so the last character's display is sought at `fin - 1`: for 5 to 9, at
    // 8. An empty interval has no last character and uses the first display.
    Affichage *dernier = debut == fin ? premier : ctrl.DonneAffichagePourPosition(fin - 1, false, nullptr);
    if (premier == nullptr || dernier == nullptr)
        return false;
    int const debutDocument = premier->ConvertisPositionVersTexteur(debut, true);
    int const finDocument = dernier->ConvertisPositionVersTexteur(fin, false);
    if (debutDocument < 0 || finDocument < debutDocument)
        return false;
    // The document is written first; if it refuses, the window is left untouched.
    if (!ctrl.EcrisReformulationDansTexteur(premier->DonneIndexZone(), debutDocument, finDocument, nouveau,
                                            std::nullopt) ||
        !ctrl.RemplaceDansFenetre(debut, fin, nouveau, false, true))
        return false;
    // Replacing 4 characters by 6 gives +2, and a record at 10 to 30 then ends at 32.
    int const delta = nouveau.Longueur() - (fin - debut);
    if (difference.has_value()) {
        DifferenceReformulation &d = proposition->differences[*difference];
        // The swap keeps `texteCourant` equal to the window's text, so the next call on this
        // difference goes the other way.
        std::swap(d.texteCourant, d.texteAlternatif);
        d.appliquee = appliquer;
        record->MetsIntervalle(IntervallePos(record->DonneIntervalle().debut, record->DonneIntervalle().fin + delta));
    } else {
        proposition->estAppliquee = appliquer ? 1 : 0;
        record->MetsIntervalle(IntervallePos(debut, debut + nouveau.Longueur()));
    }
    return true;
}

std::vector<std::shared_ptr<Reformulation>> CtrlReformulationScriptee::DonneResultatsIntervalle(int debut,
                                                                                                  int fin) const
{
    std::vector<std::shared_ptr<Reformulation>> resultats;
    for (ElementReformulationPhraseOriginale *phrase : ToutesLesPhrases(*DonneInterface())) {
        std::shared_ptr<Reformulation> const &record = phrase->DonneReformulation();
        if (record == nullptr || record->propositions.empty())
            continue;
        IntervallePos const i = record->DonneIntervalle();
        // Touching bounds count: a record at 5 to 9 is returned for a search from 9 to 12.
        if (i.fin >= debut && i.debut <= fin)
            resultats.push_back(record);
    }
    return resultats;
}

std::vector<std::pair<int32_t, int32_t>> CtrlReformulationScriptee::DonneIntervalles() const
{
    // The rephrased passages: the sentences whose record has proposals.
    std::vector<std::pair<int32_t, int32_t>> intervalles;
    for (ElementReformulationPhraseOriginale *phrase : ToutesLesPhrases(*DonneInterface())) {
        std::shared_ptr<Reformulation> const &record = phrase->DonneReformulation();
        if (record == nullptr || record->propositions.empty())
            continue;
        IntervallePos const i = record->DonneIntervalle();
        // The intervals come in the order of the rows, without sorting by position.
        intervalles.emplace_back(i.debut, i.fin);
    }
    return intervalles;
}

bool CtrlReformulationScriptee::AttendsReponses(int msMax)
{
    QElapsedTimer chrono;
    chrono.start();
    // Answers arrive only while events are processed, so the loop has to run them rather than
    // sleep. False means that some were still due when the time ran out.
    while (reponsesDues > 0 && chrono.elapsed() < msMax)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return reponsesDues == 0;
}

} // namespace soutien_quorvel
