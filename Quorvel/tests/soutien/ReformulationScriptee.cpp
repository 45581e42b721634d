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

bool ADesResultats(Reformulation const *record)
{
    return record != nullptr && (!record->propositions.empty() || record->message.has_value());
}

} // namespace

// ---- The list ----

ListeReformulationScriptee::~ListeReformulationScriptee()
{
    for (Ligne &ligne : lignes)
        if (ligne.phrase != nullptr)
            ligne.phrase->DetruisEnfants();
}

ElementLDD *ListeReformulationScriptee::DonnePhraseOriginale(int debut, int fin, Filtre const *p,
                                                             bool avecResultats) const
{
    Filtre const *filtre = p != nullptr ? p : prisme;
    for (Ligne const &ligne : lignes) {
        Reformulation const *record = ligne.phrase->DonneReformulation().get();
        if (record == nullptr || (filtre != nullptr && record->DonneFiltre() != filtre))
            continue;
        if (avecResultats && !ADesResultats(record))
            continue;
        IntervallePos const i = record->DonneIntervalle();
        if (i.debut > debut || fin > i.fin)
            continue;
        if (debut < fin)
            if (ElementLDD::EnsembleEnfants const *enfants = ligne.phrase->DonneEnsembleEnfants())
                for (ElementLDD *enfant : *enfants)
                    if (auto *difference = dynamic_cast<ElementReformulationDifference *>(enfant)) {
                        IntervallePos const d = difference->DonneIntervalle();
                        if (d.debut >= 0 && d.debut <= debut && fin <= d.fin)
                            return difference;
                    }
        return ligne.phrase.get();
    }
    return nullptr;
}

ElementReformulationPhraseOriginale *
ListeReformulationScriptee::DonneElementListe(std::shared_ptr<ElementReformulation> const &requete) const
{
    for (Ligne const &ligne : lignes)
        if (requete != nullptr && ligne.requete == requete)
            return ligne.phrase.get();
    return nullptr;
}

ElementReformulationPhraseOriginale *
ListeReformulationScriptee::DonneElement(std::shared_ptr<Reformulation> const &record) const
{
    for (Ligne const &ligne : lignes)
        if (record != nullptr && ligne.phrase->DonneReformulation() == record)
            return ligne.phrase.get();
    return nullptr;
}

ElementReformulationPhraseOriginale *ListeReformulationScriptee::Ajoute(std::shared_ptr<Reformulation> record,
                                                                        std::shared_ptr<ElementReformulation> requete)
{
    lignes.push_back({std::make_unique<ElementReformulationPhraseOriginale>(this, std::move(record), prochainNumero++),
                      std::move(requete)});
    return lignes.back().phrase.get();
}

void ListeReformulationScriptee::ReconstruisDifferences(ElementReformulationPhraseOriginale *phrase)
{
    if (phrase == nullptr)
        return;
    phrase->DetruisEnfants();
    auto const proposition =
        phrase->DonneReformulation() != nullptr ? phrase->DonneReformulation()->DonnePropositionCourante() : nullptr;
    if (proposition == nullptr)
        return;
    for (uint64_t i = 0; i < proposition->differences.size(); ++i)
        phrase->AjouteEnfant(new ElementReformulationDifference(i));
}

void ListeReformulationScriptee::Retire(std::shared_ptr<Reformulation> const &record)
{
    for (auto it = lignes.begin(); it != lignes.end(); ++it)
        if (it->phrase->DonneReformulation() == record) {
            it->phrase->DetruisEnfants();
            lignes.erase(it);
            return;
        }
}

// ---- The controller ----

std::shared_ptr<CtrlReformulationScriptee> CtrlReformulationScriptee::Cree(CtrlCorrecteur &ctrl)
{
    return std::shared_ptr<CtrlReformulationScriptee>(new CtrlReformulationScriptee(ctrl));
}

CtrlReformulationScriptee::CtrlReformulationScriptee(CtrlCorrecteur &ctrl)
    : CtrlReformulation(ctrl), liste(std::make_unique<ListeReformulationScriptee>(&ctrl)),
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
    if (debut == -1 && fin == -1) {
        debut = ctrl.debutIntervalle;
        fin = ctrl.finIntervalle;
    }
    UniChaine texte;
    if (ctrl.fenetre != nullptr && debut >= 0 && debut <= fin && fin <= ctrl.fenetre->DonneLongueurTexte())
        texte = ctrl.fenetre->DonneTexte(debut, fin);
    demandes.push_back({type, mode, debut, fin, prisme, texte, false});
    auto requete = std::make_shared<ElementReformulation>(IntervallePos(debut, fin), texte,
                                                          prisme != nullptr ? prisme : ctrl.prismeCourant,
                                                          static_cast<eTypeReformulation>(type), mode == 2 ? 2 : 3);
    requete->MetsAffichage(ctrl.DonneAffichagePourPosition(debut, false, nullptr));
    auto record = std::make_shared<Reformulation>();
    record->MetsIntervalle(IntervallePos(debut, fin));
    record->MetsTexte(texte);
    record->texte = texte;
    record->prisme = requete->DonneFiltre();
    record->type = requete->DonneType();
    ElementReformulationPhraseOriginale *phrase = liste->Ajoute(record, requete);
    std::optional<UniChaine> refus;
    std::shared_ptr<ElementReformulation> envoyee = Envoie(requete, phrase, std::move(rappel), refus);
    return {envoyee, refus};
}

std::shared_ptr<ElementReformulation>
CtrlReformulationScriptee::RelanceReformulationElement(std::shared_ptr<Reformulation> const &record,
                                                       RappelReformulation rappel)
{
    ElementReformulationPhraseOriginale *phrase = liste->DonneElement(record);
    if (phrase == nullptr)
        return nullptr;
    std::shared_ptr<ElementReformulation> requete;
    for (auto const &ligne : liste->lignes)
        if (ligne.phrase.get() == phrase)
            requete = ligne.requete;
    if (requete == nullptr)
        return nullptr;
    IntervallePos const i = requete->DonneIntervalle();
    demandes.push_back({requete->DonneType(), 0, i.debut, i.fin, requete->DonneFiltre(), requete->DonneTexte(), true});
    std::optional<UniChaine> refus;
    return Envoie(requete, phrase, std::move(rappel), refus);
}

std::shared_ptr<ElementReformulation> CtrlReformulationScriptee::Envoie(std::shared_ptr<ElementReformulation> requete,
                                                                        ElementReformulationPhraseOriginale *phrase,
                                                                        RappelReformulation rappel,
                                                                        std::optional<UniChaine> &refus)
{
    Reponse reponse;
    if (service)
        reponse = service(requete->DonneTexte(), static_cast<int>(requete->DonneType()));
    if (reponse.refus.has_value()) {
        refus = reponse.refus;
        requete->message = reponse.refus;
        phrase->DonneReformulation()->message = reponse.refus;
        return requete;
    }
    requete->requeteEnCours = true;
    ++reponsesDues;
    std::weak_ptr<CtrlReformulation> soi = DonneSoiMeme();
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
    --reponsesDues;
    requete->requeteEnCours = false;
    requete->message = reponse.message;
    // The corrector went meanwhile: only its callback is told, which must
    // do nothing with it.
    if (!vieCorrecteur.expired()) {
        ElementReformulationPhraseOriginale *phrase = liste->DonneElementListe(requete);
        if (phrase != nullptr) {
            if (reponse.erreur.has_value()) {
                phrase->DonneReformulation()->message = reponse.erreur;
            } else {
                std::vector<std::shared_ptr<Reformulation>> records =
                    DonneCtrlCorrecteur().ReformulationsDeReponse(requete, reponse.candidats);
                if (!records.empty()) {
                    phrase->MetsReformulation(records.front());
                    liste->ReconstruisDifferences(phrase);
                }
            }
        }
    }
    if (rappel)
        rappel(requete);
}

void CtrlReformulationScriptee::AbandonneReformulation(std::shared_ptr<Reformulation> const &record)
{
    liste->Retire(record);
}

bool CtrlReformulationScriptee::ChoisisProposition(ElementReformulationPhraseOriginale *phrase, int index)
{
    if (phrase == nullptr || phrase->DonneReformulation() == nullptr)
        return false;
    Reformulation &record = *phrase->DonneReformulation();
    int const dernier = record.propositions.empty() ? 0 : static_cast<int>(record.propositions.size()) - 1;
    int const choisi = index < 0 ? dernier : (index > dernier ? 0 : index);
    if (static_cast<uint64_t>(choisi) == record.indexCourant)
        return false;
    record.indexCourant = static_cast<uint64_t>(choisi);
    liste->ReconstruisDifferences(phrase);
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
    UniChaine attendu = appliquer ? proposition->TexteOriginal() : proposition->TextePropose();
    UniChaine nouveau = appliquer ? proposition->TextePropose() : proposition->TexteOriginal();
    if (difference.has_value()) {
        if (*difference >= proposition->differences.size())
            return false;
        DifferenceReformulation const &d = proposition->differences[*difference];
        debut = d.position;
        fin = d.position + d.texteCourant.Longueur();
        attendu = d.texteCourant;
        nouveau = d.texteAlternatif;
    }
    if (debut < 0 || fin < debut || fin > ctrl.fenetre->DonneLongueurTexte() ||
        ctrl.fenetre->DonneTexte(debut, fin) != attendu)
        return false;
    Affichage *premier = ctrl.DonneAffichagePourPosition(debut, false, nullptr);
    Affichage *dernier = debut == fin ? premier : ctrl.DonneAffichagePourPosition(fin - 1, false, nullptr);
    if (premier == nullptr || dernier == nullptr)
        return false;
    int const debutDocument = premier->ConvertisPositionVersTexteur(debut, true);
    int const finDocument = dernier->ConvertisPositionVersTexteur(fin, false);
    if (debutDocument < 0 || finDocument < debutDocument)
        return false;
    if (!ctrl.EcrisReformulationDansTexteur(premier->DonneIndexZone(), debutDocument, finDocument, nouveau,
                                            std::nullopt) ||
        !ctrl.RemplaceDansFenetre(debut, fin, nouveau, false, true))
        return false;
    int const delta = nouveau.Longueur() - (fin - debut);
    if (difference.has_value()) {
        DifferenceReformulation &d = proposition->differences[*difference];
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
    for (auto const &ligne : liste->lignes) {
        std::shared_ptr<Reformulation> const &record = ligne.phrase->DonneReformulation();
        if (record == nullptr || record->propositions.empty())
            continue;
        IntervallePos const i = record->DonneIntervalle();
        if (i.fin >= debut && i.debut <= fin)
            resultats.push_back(record);
    }
    return resultats;
}

std::vector<std::pair<int32_t, int32_t>> CtrlReformulationScriptee::DonneIntervalles() const
{
    // The rephrased passages: the sentences whose record has proposals.
    std::vector<std::pair<int32_t, int32_t>> intervalles;
    for (auto const &ligne : liste->lignes) {
        std::shared_ptr<Reformulation> const &record = ligne.phrase->DonneReformulation();
        if (record == nullptr || record->propositions.empty())
            continue;
        IntervallePos const i = record->DonneIntervalle();
        intervalles.emplace_back(i.debut, i.fin);
    }
    return intervalles;
}

bool CtrlReformulationScriptee::AttendsReponses(int msMax)
{
    QElapsedTimer chrono;
    chrono.start();
    while (reponsesDues > 0 && chrono.elapsed() < msMax)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return reponsesDues == 0;
}

} // namespace soutien_quorvel
