#pragma once

// The correction actions a client builds from what the engine proposes, read
// on a test session's strand: the engine's change of detections of a sentence
// (ResAnalyse::DonneModifCorr) made into an AppliquerCorrection, and the
// detections of the session's results that such an action can correct.

#include <exception>
#include <future>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "LibQuorvel/corrector/CorrecteurAsync.h"
#include "LibQuorvel/corrector/CorrecteurAsync_p.h"
#include "libparlance/results/ErrInfoImpl.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/results/ResAnalyse.h"
#include "libparlance/results/ResAnalyseSegment.h"
#include "libparlance/types/Correction.h"

namespace hoteessai {

// Runs f on the session's strand and gives its result (rethrowing its
// failure). Not from a task of the session.
template <class F>
auto SurFilCorrecteur(correcteur::async::CorrecteurAsync &c, F f) -> decltype(f())
{
    std::promise<decltype(f())> promesse;
    auto avenir = promesse.get_future();
    correcteur::async::CorrecteurAsyncHelper::SurFil(c, [&] {
        try {
            promesse.set_value(f());
        } catch (...) {
            promesse.set_exception(std::current_exception());
        }
    });
    return avenir.get();
}

// On the strand: the action that applies (or withdraws) the correction of the
// detections, built as a client builds it from the engine's change; none when
// the engine has no change for them.
inline std::optional<correcteur::async::actions::AppliquerCorrection>
ConstruisActionCorrectionSync(correcteur::async::CorrecteurAsync &c, boost::uuids::uuid const &idPhrase,
                              std::vector<int32_t> const &ids, bool appliquer,
                              std::optional<boost::uuids::uuid> const &idPhraseCorrigee = std::nullopt)
{
    // A correction made before the sentence was analysed again is restored
    // from what the corrector recorded.
    if (!appliquer)
        if (std::optional<correcteur::async::actions::AppliquerCorrection> r =
                c.DonneRetablissementSync(idPhrase, ids, idPhraseCorrigee))
            return r;
    auto &e = correcteur::async::CorrecteurAsyncHelper::EtatDe(c);
    auto const it = e.resultatsLibparlanceParPhrase.find(idPhrase);
    if (it == e.resultatsLibparlanceParPhrase.end() || !it->second.analyse)
        return std::nullopt;
    std::vector<ErrInfo *> items;
    std::set<int> segments;
    std::optional<int> mode;
    for (int32_t id : ids) {
        auto const [debut, fin] = it->second.detections.equal_range(id);
        for (auto d = debut; d != fin; ++d) {
            if (d->second.erreur == nullptr)
                continue;
            items.push_back(d->second.erreur);
            segments.insert(d->second.noJeton);
            int const m = ResAnalyseImpl::DonneModeCorr(d->second.type);
            if (mode && *mode != m)
                return std::nullopt;
            mode = m;
        }
    }
    if (!mode || *mode == 4 || segments.size() != 1)
        return std::nullopt;
    ResAnalyse &analyse = *it->second.analyse;
    ModifCorr const m = analyse.DonneModifCorr(*segments.begin(), *mode, items, appliquer);
    auto const *phrase = dynamic_cast<PhraseImpl const *>(analyse.DonnePhrase());
    if (!m.valide || phrase == nullptr)
        return std::nullopt;
    int32_t const d = phrase->DonneDebutPhDsTexteur();
    std::u16string_view const texte = phrase->DonneTexteTexteurInclBlancs().Prete();
    if (m.debutTexteur < d || m.finTexteur < m.debutTexteur || std::size_t(m.finTexteur - d) > texte.size())
        return std::nullopt;
    correcteur::async::actions::AppliquerCorrection a;
    a.idPhrase = idPhrase;
    a.intervalle = {m.debutTexteur - d, m.finTexteur - d};
    a.intervalleAbsolu = {m.debutTexteur, m.finTexteur};
    a.texte = nbk::ChaineN(m.remplacement.Texte());
    a.texteOriginal = nbk::ChaineN(texte.substr(std::size_t(m.debutTexteur - d), std::size_t(m.finTexteur - m.debutTexteur)));
    a.idDetections = ids;
    a.typeAction = appliquer ? correcteur::async::ActionCorrection::Appliquer : correcteur::async::ActionCorrection::Annuler;
    return a;
}

inline std::optional<correcteur::async::actions::AppliquerCorrection>
ConstruisActionCorrection(correcteur::async::CorrecteurAsync &c, boost::uuids::uuid const &idPhrase,
                          std::vector<int32_t> const &ids, bool appliquer = true,
                          std::optional<boost::uuids::uuid> const &idPhraseCorrigee = std::nullopt)
{
    return SurFilCorrecteur(
        c, [&] { return ConstruisActionCorrectionSync(c, idPhrase, ids, appliquer, idPhraseCorrigee); });
}

// The identifier of the sentence of the first zone that holds the position
// (the nil identifier when none does). Not from a task of the session.
inline boost::uuids::uuid PhraseA(correcteur::async::CorrecteurAsync &c, int32_t position)
{
    return SurFilCorrecteur(c, [&c, position] {
        std::shared_ptr<Phrase> const p =
            correcteur::async::CorrecteurAsyncHelper::EtatDe(c).ctrlCorr->DonnePhrasePourPosition(0, position, false);
        return p ? p->DonneUUID() : boost::uuids::uuid{};
    });
}

// The first correction the engine proposes in the session's results (by
// sentence identifier, then detection), the detections of exclues left out.
inline std::optional<correcteur::async::actions::AppliquerCorrection>
PremiereCorrection(correcteur::async::CorrecteurAsync &c,
                   std::set<std::pair<boost::uuids::uuid, int32_t>> const &exclues = {})
{
    return SurFilCorrecteur(c, [&]() -> std::optional<correcteur::async::actions::AppliquerCorrection> {
        auto &e = correcteur::async::CorrecteurAsyncHelper::EtatDe(c);
        for (auto const &[id, resultats] : e.resultatsLibparlanceParPhrase) {
            std::set<int32_t> vus;
            for (auto const &[idDetection, d] : resultats.detections) {
                if (d.erreur == nullptr || !vus.insert(idDetection).second || exclues.count({id, idDetection}) != 0)
                    continue;
                if (auto a = ConstruisActionCorrectionSync(c, id, {idDetection}, true))
                    return a;
            }
        }
        return std::nullopt;
    });
}

} // namespace hoteessai
