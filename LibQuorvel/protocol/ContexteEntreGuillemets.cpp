/*
 * Tracks intervals whose two ends may be quotation marks and turns those that qualify into global
 * detections. Each interval has one shared info, reachable by interval and by the sentence of
 * either end, and the two maps must change together. PrendsIntervallesAJour reconciles the infos
 * with a new set of intervals, PrendsResAnalyseAJour completes them as analyses arrive, and
 * SupprimeReferencesAuxPhrases drops those of removed sentences. The callers' vectors receive the
 * detections to add and the ids to delete.
 */
#include "LibQuorvel/protocol/ContexteEntreGuillemets.h"

#include <utility>

#include "LibQuorvel/corrector/Identifiants.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/types/InfoMot.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/results/ResAnalyse.h"

using correcteur::analyse::DetectionGlobale;
using correcteur::analyse::IntervalleMultiphrase;

InfoDetectionSignesJumeles::InfoDetectionSignesJumeles(boost::uuids::uuid id, IntervalleMultiphrase intervalle)
    : id(id), intervalle(std::move(intervalle))
{
}

DetectionGlobale InfoDetectionSignesJumeles::DonneDetectionGlobaleEntreGuillemets() const
{
    DetectionGlobale d;
    // The detection takes the info's id, so the ids later put in aSupprimer designate it.
    d.id = id;
    d.occurrenceMultiphrase = intervalle;
    correcteur::analyse::AttributsTypePrisme attributs;
    attributs.valeur = 7;
    if (Filtre const *filtre = Prisme::FiltreEntreGuillemets())
        attributs.identPrisme = filtre->DonneIdUnique();
    d.attributsSupplementaires = std::move(attributs);
    d.ignorer = false;
    return d;
}

bool ContexteEntreGuillemets::EstGuillemet(ResAnalyse const &resultat, int32_t index)
{
    auto const *phrase = dynamic_cast<PhraseImpl const *>(resultat.DonnePhrase());
    if (phrase == nullptr)
        return false;
    // The index counts from the sentence's start, while the lookup wants a position in the whole
    // texteur: index 5 in a sentence starting at 40 becomes 45. A negative result means no token
    // there, which reads as not a quotation mark.
    int32_t const jeton = phrase->DonneNoJetonSelonPosDansTexteur(index + phrase->DonneDebutPhDsTexteur());
    if (jeton < 0)
        return false;
    InfoMot const *info = resultat.DonneInfoMot(jeton, 0, nullptr, nullptr);
    return info != nullptr && info->EstGuillemet();
}

// Drops the sentence's entry with its last info, so no empty set stays behind. Callers pass an
// info they hold themselves, not a reference into the set being erased from.
void ContexteEntreGuillemets::RetireInfoDetectionPourPhrase(Info const &info, boost::uuids::uuid const &phrase)
{
    auto const it = infosParPhrase.find(phrase);
    if (it == infosParPhrase.end())
        return;
    it->second.erase(info);
    if (it->second.empty())
        infosParPhrase.erase(it);
}

void ContexteEntreGuillemets::PrendsIntervallesAJour(std::set<IntervalleMultiphrase> &&intervalles,
                                                     ResultatsParPhrase const &resultats,
                                                     std::vector<DetectionGlobale> &aAjouter,
                                                     std::vector<boost::uuids::uuid> &aSupprimer)
{
    for (auto it = infosParIntervalle.begin(); it != infosParIntervalle.end();) {
        // Erasing from the incoming set does two things: it tells whether the interval is still
        // wanted, and it leaves only new ones for the second loop. With A and B known and B and C
        // incoming, B is kept, A is removed and C is created.
        if (intervalles.erase(it->first) > 0) {
            ++it;
            continue;
        }
        // A copy of the shared pointer, needed because the map entry that held it is erased before
        // the info's last use.
        Info const info = it->second;
        aSupprimer.push_back(info->id);
        it = infosParIntervalle.erase(it);
        RetireInfoDetectionPourPhrase(info, info->intervalle.borneDebut.idPhrase);
        if (info->intervalle.borneFin.idPhrase != info->intervalle.borneDebut.idPhrase)
            RetireInfoDetectionPourPhrase(info, info->intervalle.borneFin.idPhrase);
    }
    for (IntervalleMultiphrase const &intervalle : intervalles) {
        auto info = std::make_shared<InfoDetectionSignesJumeles>(libquorvel::NouvelUuid(), intervalle);
        infosParIntervalle.emplace(intervalle, info);
        infosParPhrase[intervalle.borneDebut.idPhrase].insert(info);
        if (intervalle.borneFin.idPhrase != intervalle.borneDebut.idPhrase)
            infosParPhrase[intervalle.borneFin.idPhrase].insert(info);
        auto const debut = resultats.find(intervalle.borneDebut.idPhrase);
        // Without an analysis for that sentence the end is left undecided here, and
        // PrendsResAnalyseAJour settles it when the analysis arrives.
        if (debut != resultats.end() && debut->second.analyse)
            info->debutEstGuillemet = EstGuillemet(*debut->second.analyse, intervalle.borneDebut.indexChar);
        auto const fin = resultats.find(intervalle.borneFin.idPhrase);
        // The end bound is exclusive, so the last character is one before it: for an interval from
        // 10 to 15, characters 10 and 14 are tested.
        if (fin != resultats.end() && fin->second.analyse)
            info->finEstGuillemet = EstGuillemet(*fin->second.analyse, intervalle.borneFin.indexChar - 1);
        if (info->EstEntreGuillemets())
            aAjouter.push_back(info->DonneDetectionGlobaleEntreGuillemets());
    }
    intervalles.clear();
}

void ContexteEntreGuillemets::PrendsResAnalyseAJour(std::shared_ptr<ResAnalyse> const &resultat,
                                                    std::vector<DetectionGlobale> &aAjouter)
{
    if (!resultat)
        return;
    Phrase const *phrase = resultat->DonnePhrase();
    if (phrase == nullptr)
        return;
    boost::uuids::uuid const id = phrase->DonneUUID();
    auto const it = infosParPhrase.find(id);
    if (it == infosParPhrase.end())
        return;
    for (Info const &info : it->second) {
        // A complete info is passed over, so this call neither tests its ends nor adds its
        // detection again.
        if (info->EstComplete())
            continue;
        // Only the ends lying in this sentence can be judged from its analysis. An interval from
        // sentence A to sentence B thus gets its start from A's result and its end from B's; one
        // within a single sentence gets both here.
        if (info->intervalle.borneDebut.idPhrase == id)
            info->debutEstGuillemet = EstGuillemet(*resultat, info->intervalle.borneDebut.indexChar);
        if (info->intervalle.borneFin.idPhrase == id)
            info->finEstGuillemet = EstGuillemet(*resultat, info->intervalle.borneFin.indexChar - 1);
        if (info->EstEntreGuillemets())
            aAjouter.push_back(info->DonneDetectionGlobaleEntreGuillemets());
    }
}

void ContexteEntreGuillemets::SupprimeReferencesAuxPhrases(std::set<boost::uuids::uuid> const &phrases,
                                                           std::vector<boost::uuids::uuid> &aSupprimer)
{
    if (EstVide())
        return;
    for (boost::uuids::uuid const &phrase : phrases) {
        auto const it = infosParPhrase.find(phrase);
        if (it == infosParPhrase.end())
            continue;
        // A copy: the other sentence's set changes under the loop.
        std::set<Info> const infos = it->second;
        for (Info const &info : infos) {
            // An info that never qualified is dropped without reporting its id.
            if (info->EstEntreGuillemets())
                aSupprimer.push_back(info->id);
            infosParIntervalle.erase(info->intervalle);
            // Only the other sentence's set is updated, as this sentence's entry is erased whole
            // after the loop. If both sentences are being removed, the second no longer finds the
            // info, so its id is not reported twice.
            if (info->intervalle.borneDebut.idPhrase != phrase)
                RetireInfoDetectionPourPhrase(info, info->intervalle.borneDebut.idPhrase);
            else if (info->intervalle.borneFin.idPhrase != phrase)
                RetireInfoDetectionPourPhrase(info, info->intervalle.borneFin.idPhrase);
        }
        infosParPhrase.erase(phrase);
    }
}
