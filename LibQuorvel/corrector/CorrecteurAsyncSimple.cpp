// The simplified results of a session: what the builder asks of the engine
// about the detections of one sentence, answered from the session's state.

#include <algorithm>
#include <utility>

#include "LibQuorvel/corrector/CorrecteurAsync.h"
#include "LibQuorvel/corrector/CorrecteurAsync_p.h"
#include "LibQuorvel/corrector/ResultatsSimplifies.h"
#include "libcorekit/settings/Localisation.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/results/ConteneurTexte.h"
#include "libparlance/results/ErrInfoImpl.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/types/IdPrisme.h"
#include "libparlance/results/ResAnalyse.h"
#include "libparlance/types/Correction.h"

namespace correcteur::async {

// Collects the errors behind the given detection identifiers and the tokens they sit on. The
// result points into the session's state, so it must be used before the sentence or its results
// change. When the lookup fails, phrase and resultats stay null, which AnalyseUnique tests.
InfosDetection CorrecteurAsync::DonneInfosDetectionsSync(boost::uuids::uuid const &idPhrase,
                                                         std::vector<int> identifiants)
{
    InfosDetection infos;
    if (!e->ctrlCorr)
        return infos;
    Phrase *phrase = e->ctrlCorr->DonneConteneurTexte().TrouvePhraseAvecUUID(idPhrase);
    auto const it = e->resultatsLibparlanceParPhrase.find(idPhrase);
    // Both are required: the sentence must still be in the container and must have recorded
    // results.
    if (phrase == nullptr || it == e->resultatsLibparlanceParPhrase.end())
        return infos;
    infos.phrase = phrase;
    infos.resultats = &it->second;
    for (int id : identifiants) {
        // One identifier can have several detections, and an unknown one gives an empty range.
        auto const [debut, fin] = it->second.detections.equal_range(id);
        for (auto entree = debut; entree != fin; ++entree) {
            if (entree->second.erreur == nullptr)
                continue;
            infos.items.push_back(entree->second.erreur);
            infos.segments.insert(entree->second.noJeton);
        }
    }
    return infos;
}

namespace {

// The one token behind the information and its analysis, when there is
// exactly one.
ResAnalyse *AnalyseUnique(InfosDetection const &infos)
{
    // The count is of distinct tokens, not errors: two errors on token 3 pass, errors on tokens 3
    // and 5 do not.
    if (infos.resultats == nullptr || infos.phrase == nullptr || infos.segments.size() != 1)
        return nullptr;
    return infos.resultats->analyse.get();
}

} // namespace

// Asks the analysis for the edit that corrects the given errors, moves it into the sentence's
// coordinates, then replays it on the token's spelling to get the whole corrected word.
std::optional<InfosCorrectionSimplifiee> CorrecteurAsync::DonneInfosCorrectionSimplifieeSync(
    InfosDetection const &infos)
{
    ResAnalyse *analyse = AnalyseUnique(infos);
    if (analyse == nullptr)
        return std::nullopt;
    int const s = *infos.segments.begin();
    ModifCorr const m = analyse->DonneModifCorr(s, 1, infos.items, true);
    if (!m.valide || !m.texteurConforme)
        return std::nullopt;
    // The edit comes in the client's text coordinates: with a sentence starting at 100, an edit at
    // 104 to 106 becomes 4 to 6.
    int32_t const b = infos.phrase->DonneDebutPhDsTexteur();
    InfosCorrectionSimplifiee r;
    r.debut = m.debutTexteur - b;
    r.fin = m.finTexteur - b;
    r.motAvantCorrection = nbk::ChaineN(analyse->DonneGraphie(s).Texte());
    r.remplacement = nbk::ChaineN(m.remplacement.Texte());
    // Start of the token in the sentence; it stays 0 if the sentence is not a PhraseImpl.
    int32_t t = 0;
    if (auto const *impl = dynamic_cast<PhraseImpl const *>(infos.phrase)) {
        int32_t fin = 0;
        impl->DonnePosJetonsDansTexteTexteur(s, s, t, fin);
    }
    // The word as corrected: the replaced stretch of the token's spelling
    // takes the replacement, held within the spelling.
    std::u16string mot(r.motAvantCorrection.Prete());
    // With the spelling "chevals" at 4, an edit at 9 to 11 and the replacement "ux", p is 5 and n
    // is 2, which gives "chevaux". Holding p to the spelling's length matters because replace
    // throws on a start past the end.
    std::size_t const p = std::min<std::size_t>(static_cast<std::size_t>(std::max(0, r.debut - t)), mot.size());
    std::size_t const n = std::min<std::size_t>(mot.size() - p, static_cast<std::size_t>(std::max(0, r.fin - r.debut)));
    mot.replace(p, n, r.remplacement.Prete());
    r.motCorrige = nbk::ChaineN(std::u16string_view(mot));
    return r;
}

// Gives the short explanation for the tooltip, stripped of its HTML. The first error is the one
// put forward, so an empty list must be turned away before front is called.
nbk::ChaineN CorrecteurAsync::DonneApostilleInfobulleSync(InfosDetection const &infos)
{
    ResAnalyse *analyse = AnalyseUnique(infos);
    if (analyse == nullptr || infos.items.empty())
        return nbk::kChaineNNulle;
    ErrInfo *choisie = infos.items.front();
    nbk::ChaineN explication =
        analyse->DonneExplicationBreve(*infos.segments.begin(), infos.items, IdPrisme(nullptr), choisie, nullptr);
    return explication.NettoieHTML();
}

// Hands the builder a set of functions rather than ready answers, so each text is computed only if
// asked for. They refer to the session and the sentence without owning them, so both must stay
// alive while the functions are in use.
correcteur::analyse::simple::Resultats CorrecteurAsyncHelper::DonneResultatsAnalyseSimplifiee(
    CorrecteurAsync &c, correcteur::analyse::ResultatsAnalyseInterface const &analyse, Phrase const *phrase)
{
    boost::uuids::uuid const id = analyse.idPhrase;
    SourceResultatsSimplifies source;
    // Looks the detections up anew at each call, by sentence identifier, so no pointer into the
    // results is kept between calls.
    source.correction = [&c, id](std::vector<int32_t> const &ids) {
        return c.DonneInfosCorrectionSimplifieeSync(c.DonneInfosDetectionsSync(id, ids));
    };
    source.apostille = [&c, id](std::vector<int32_t> const &ids) {
        return c.DonneApostilleInfobulleSync(c.DonneInfosDetectionsSync(id, ids));
    };
    source.graphieOriginale = [phrase](int32_t debut) {
        auto const *impl = dynamic_cast<PhraseImpl const *>(phrase);
        if (impl == nullptr)
            return nbk::ChaineN();
        // The offset received is relative to the sentence, while the search wants a position in
        // the client's text.
        int32_t const n = impl->DonneNoJetonSelonPosDansTexteur(impl->DonneDebutPhDsTexteur() + debut);
        // Outside the sentence, or past its last token: no spelling.
        if (n < 0 || n >= impl->NbJetons())
            return nbk::ChaineN();
        return impl->DonneGraphieOrigDeA(n, n, false, false);
    };
    ContextePerso const *contexte = phrase != nullptr ? &phrase->DonneContextePerso() : nullptr;
    // Wraps a function that names a text into one that localises it on demand. Without a sentence
    // there is no context to localise with, and the text is empty.
    auto localise = [contexte](ChaineLocalisable (*texte)()) {
        return [contexte, texte] {
            return contexte != nullptr ? nbk::ChaineN(Localiser(*contexte, texte())) : nbk::ChaineN();
        };
    };
    source.titreRupture = localise(&ResAnalyse::DonneApostilleRupture);
    source.titreAmbiguiteWeb = localise(&ResAnalyse::DonneApostilleAmbiguiteDetecteurWeb);
    source.descriptionAmbiguiteWeb = localise(&ResAnalyse::DonneDescriptionAmbiguiteDetecteurWeb);
    // Left unset otherwise, so the builder gets no transformation.
    if (c.DoitTraiterXsl())
        source.transformation = &TransformeInfobulle;
    return ConstruisResultatsSimplifies(analyse, source);
}

} // namespace correcteur::async
