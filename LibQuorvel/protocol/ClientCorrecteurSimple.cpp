#include "LibQuorvel/protocol/ClientCorrecteurSimple.h"

#include <algorithm>
#include <limits>

#include "LibQuorvel/protocol/MembresValeur_p.h"
#include "LibQuorvel/protocol/MiroirCommun_p.h"
#include "libcorekit/settings/DLocale.h"

namespace correcteur::async {

QUORVEL_MEMBRES_VALEUR(ClientCorrecteurSimple)

bool ClientCorrecteurSimple::operator==(ClientCorrecteurSimple const &) const = default;

void ClientCorrecteurSimple::Applique(Action action)
{
    if (action.valueless_by_exception())
        throw std::bad_variant_access();
    if (auto const *correction = std::get_if<actions::AppliquerCorrection>(&action)) {
        Corrige(*correction);
        versionDocument = miroir::VersionSuivante(versionDocument);
    } else if (auto const *remplacement = std::get_if<actions::RemplacerTexte>(&action)) {
        Remplace(remplacement->diff);
        versionDocument = miroir::VersionSuivante(versionDocument);
    }
}

void ClientCorrecteurSimple::Consomme(Evenement evenement)
{
    if (evenement.valueless_by_exception())
        throw std::bad_variant_access();
    switch (evenement.index()) {
    case 3: {
        auto &e = std::get<3>(evenement);
        if (decoupageSelonIdentificateur.count(e.idPhrase) != 0 || tamponPhrasesEnRedecoupage.count(e.idPhrase) != 0)
            analyses.insert_or_assign(e.idPhrase, std::move(e.resultats));
        break;
    }
    case 4:
        vigimel = std::get<4>(evenement);
        break;
    case 7:
        erreurPrecedente = erreur;
        erreur = true;
        break;
    case 8:
        versionAnalysee = static_cast<int32_t>(std::get<8>(evenement).versionDocument);
        break;
    case 9:
        CompleteInfobulle(std::get<9>(evenement));
        break;
    case 17:
        Place(std::get<17>(evenement));
        break;
    default:
        break;
    }
}

void ClientCorrecteurSimple::Decale(int32_t d, int32_t delta)
{
    auto const q = miroir::PremierAPartirDe(decoupageSelonOrdre, d);
    std::size_t const indexQ = static_cast<std::size_t>(q - decoupageSelonOrdre.cbegin());
    if (indexQ > 0) {
        PhraseDecoupeeSimple &s = decoupageSelonOrdre[indexQ - 1];
        if (s.debut.position <= d && d < s.fin.position) {
            s.fin = std::max(s.debut.position, miroir::Ajoute(s.fin.position, delta));
            decoupageSelonIdentificateur[s.idPhrase] = s;
            int32_t const rho = static_cast<int32_t>(static_cast<int64_t>(d) - s.debut.position);
            if (auto analyse = analyses.find(s.idPhrase); analyse != analyses.end()) {
                auto decale = [&](IntervalleCar &x) {
                    x.borneDebut = miroir::Ajoute(x.borneDebut, delta);
                    x.borneFin = miroir::Ajoute(x.borneFin, delta);
                };
                auto &corrections = analyse->second.corrections;
                auto c = std::lower_bound(corrections.begin(), corrections.end(), rho,
                                          [](auto const &x, int32_t v) { return x.intervalle.borneDebut < v; });
                if (c != corrections.end() && c->intervalle.borneDebut == rho)
                    ++c;
                for (; c != corrections.end(); ++c)
                    decale(c->intervalle);

                auto &detections = analyse->second.detections;
                auto r = std::lower_bound(detections.begin(), detections.end(), rho,
                                          [](auto const &x, int32_t v) { return x.intervalle.borneDebut < v; });
                auto depart = r;
                if (!detections.empty()) {
                    bool const candidatEstR =
                        r == detections.begin() || (r != detections.end() && r->intervalle.borneDebut == rho);
                    auto candidat = candidatEstR ? r : std::prev(r);
                    if (candidat != detections.end() && candidat->intervalle.borneDebut <= rho
                        && rho <= candidat->intervalle.borneFin) {
                        candidat->intervalle.borneFin = std::max(candidat->intervalle.borneDebut,
                                                                 miroir::Ajoute(candidat->intervalle.borneFin, delta));
                        if (candidatEstR)
                            depart = std::next(r);
                    }
                }
                for (auto it = depart; it != detections.end(); ++it)
                    decale(it->intervalle);
            }
        }
    }
    miroir::DecaleAPartirDe(decoupageSelonOrdre, decoupageSelonIdentificateur, d, delta);
    miroir::RetablisOrdre(decoupageSelonOrdre, indexQ);
}

void ClientCorrecteurSimple::Remplace(Diff const &diff)
{
    miroir::MetsDeCote(decoupageSelonOrdre, decoupageSelonIdentificateur, tamponPhrasesEnRedecoupage,
                       diff.intervalle.first.position, diff.intervalle.second.position);
    int32_t const delta = diff.DonneDelta();
    if (delta != 0) {
        decalages.emplace(versionDocument, std::make_pair(diff.intervalle.first, delta));
        Decale(diff.intervalle.first.position, delta);
    }
}

void ClientCorrecteurSimple::Corrige(actions::AppliquerCorrection const &action)
{
    IntervalleCar const &i = action.intervalle;
    IntervalleCar const &j = action.intervalleAbsolu;
    int64_t const longueur = static_cast<int64_t>(action.texte.size());
    int32_t const delta = static_cast<int32_t>(std::clamp<int64_t>(
        longueur - (static_cast<int64_t>(j.borneFin) - j.borneDebut), std::numeric_limits<int32_t>::min(),
        std::numeric_limits<int32_t>::max()));
    if (delta != 0) {
        decalages.emplace(versionDocument, std::make_pair(Coord1D(j.borneDebut), delta));
        Decale(j.borneDebut, delta);
    }
    // The record that settled the detection becomes the one that undoes it. Without
    // a detection identifier nothing is looked up.
    if (action.idDetections.empty())
        return;
    auto analyse = analyses.find(action.idPhrase);
    if (analyse == analyses.end() || analyse->second.detections.size() != 1)
        return;
    auto const &detection = analyse->second.detections.front();
    auto &corrections = analyse->second.corrections;
    if (detection.id != action.idDetections.front() || !detection.idCorrection || *detection.idCorrection < 0
        || static_cast<std::size_t>(*detection.idCorrection) >= corrections.size())
        return;
    auto &record = corrections[static_cast<std::size_t>(*detection.idCorrection)];
    record.intervalle = {i.borneDebut, miroir::Ajoute(i.borneDebut, longueur)};
    record.chaine = action.texteOriginal;
    std::swap(record.infobulleCorrection, record.infobulleRetablissement);
}

void ClientCorrecteurSimple::CompleteInfobulle(evenements::InfobulleComplete const &infobulle)
{
    if (infobulle.idDetections.empty())
        return;
    auto analyse = analyses.find(infobulle.idPhrase);
    if (analyse == analyses.end())
        return;
    auto &detections = analyse->second.detections;
    auto detection = std::find_if(detections.begin(), detections.end(),
                                  [&](auto const &d) { return d.id == infobulle.idDetections.front(); });
    if (detection == detections.end())
        return;
    detection->titre = infobulle.titre;
    detection->description = infobulle.description;
    detection->actions = infobulle.actions;
    auto &corrections = analyse->second.corrections;
    // A correction index that names no record gets a new one, as a missing one does.
    if (!detection->idCorrection || *detection->idCorrection < 0
        || static_cast<std::size_t>(*detection->idCorrection) >= corrections.size()) {
        if (corrections.size() >= static_cast<std::size_t>(std::numeric_limits<int32_t>::max()))
            return;
        corrections.emplace_back();
        detection->idCorrection = static_cast<int32_t>(corrections.size() - 1);
    }
    auto &record = corrections[static_cast<std::size_t>(*detection->idCorrection)];
    auto borne = [](uint32_t v) {
        return static_cast<int32_t>(std::min<uint32_t>(v, static_cast<uint32_t>(std::numeric_limits<int32_t>::max())));
    };
    record.intervalle = {borne(infobulle.intervalle.borneDebut), borne(infobulle.intervalle.borneFin)};
    record.chaine = infobulle.chaine;
    record.infobulleCorrection = infobulle.infobulleCorrection;
    record.infobulleRetablissement = infobulle.infobulleRetablissement;
    detection->estIncomplete = false;
}

void ClientCorrecteurSimple::Place(evenements::NouveauDecoupage const &decoupage)
{
    int32_t const v = static_cast<int32_t>(decoupage.versionDocument);
    // A cut older than the last one keeps every entry: the range is then empty.
    if (versionServeur < v)
        decalages.erase(decalages.lower_bound(versionServeur), decalages.lower_bound(v));
    versionServeur = v;

    if (!decoupage.suppressionsPhrases.empty()) {
        std::set<Uuid> const supprimees(decoupage.suppressionsPhrases.begin(), decoupage.suppressionsPhrases.end());
        miroir::SupprimeEnLot(decoupageSelonOrdre, decoupageSelonIdentificateur, supprimees);
        for (Uuid const &id : supprimees) {
            tamponPhrasesEnRedecoupage.erase(id);
            analyses.erase(id);
        }
    }

    std::map<Uuid, std::pair<PhraseDecoupeeSimple, std::size_t>> places;
    std::size_t rang = 0;
    for (PhraseAnnoncee const &annonce : decoupage.nouvellesPhrases) {
        ++rang;
        if (annonce.fin.position < annonce.debut.position)
            continue; // a reversed interval names no stretch of text
        int32_t debut = annonce.debut.position;
        int32_t fin = annonce.fin.position;
        miroir::MappeSelonDecalages(decalages, versionServeur, versionDocument, debut, fin);
        places[annonce.idPhrase] = {PhraseDecoupeeSimple{annonce.idPhrase, debut, fin, annonce.ouverte}, rang};
    }
    miroir::PlaceEnLot(decoupageSelonOrdre, decoupageSelonIdentificateur, places);
}

ClientCorrecteurSimple::IntervalleCar
ClientCorrecteurSimple::DonneIntervalleInvalidation(IntervalleCar const &intervalle) const
{
    auto p = miroir::PremierApres(decoupageSelonOrdre, intervalle.borneDebut);
    if (p != decoupageSelonOrdre.begin() && std::prev(p)->fin.position > intervalle.borneDebut)
        --p;
    if (p == decoupageSelonOrdre.end())
        return {0, 0};
    auto const q = miroir::PremierApres<PhraseDecoupeeSimple>(p, decoupageSelonOrdre.cend(), intervalle.borneFin);
    // No sentence from p on starts at or before the end: there is none before q
    // when p is the first sentence.
    if (q == decoupageSelonOrdre.begin())
        return {0, 0};
    return {p->debut.position, std::prev(q)->fin.position};
}

std::vector<Uuid> ClientCorrecteurSimple::DonnePhrasesInvalidees(IntervalleCar const &intervalle) const
{
    auto p = miroir::PremierApres(decoupageSelonOrdre, intervalle.borneDebut);
    if (p != decoupageSelonOrdre.begin()) {
        auto const avant = std::prev(p);
        if (avant->fin.position >= intervalle.borneDebut || avant->ouverte)
            p = avant;
    }
    auto const q = miroir::PremierApres<PhraseDecoupeeSimple>(p, decoupageSelonOrdre.cend(), intervalle.borneFin);
    std::vector<Uuid> ids;
    for (auto it = p; it < q; ++it)
        ids.push_back(it->idPhrase);
    return ids;
}

} // namespace correcteur::async
