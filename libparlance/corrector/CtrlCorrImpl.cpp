#include "libparlance/corrector/CtrlCorrImpl.h"

#include "libparlance/corrector/ConstantesCorrecteur.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/personal/PrefsLing.h"

namespace {

template <std::size_t N, std::size_t M>
bool ContientUnMot(std::vector<nbk::ChaineN> const &mots, std::array<nbk::ChaineN, N> const &liste,
                   std::array<nbk::ChaineN, M> const &exacts)
{
    for (nbk::ChaineN const &mot : mots) {
        for (nbk::ChaineN const &m : liste)
            if (mot.Egal(m, correcteur::kOptionsInterlocuteur))
                return true;
        for (nbk::ChaineN const &m : exacts)
            if (mot.Egal(m, correcteur::kOptionsInterlocuteurExacts))
                return true;
    }
    return false;
}

} // namespace

bool CtrlCorrImpl::MarqueSiInterlocuteur(PhraseImpl &phrase, PrefsLingPub const &prefs, SeparationMots const &separe)
{
    std::vector<nbk::ChaineN> const mots = separe(phrase.DonneTexteTexteurInclBlancs());
    bool trouve = prefs.LangueEstActive(eLangue::Francais) &&
                  ContientUnMot(mots, correcteur::kInterlocuteurFrancais, correcteur::kInterlocuteurFrancaisExacts);
    if (!trouve && prefs.LangueEstActive(eLangue::Anglais))
        trouve = ContientUnMot(mots, correcteur::kInterlocuteurAnglais, correcteur::kInterlocuteurAnglaisExacts);
    if (trouve)
        phrase.MetsPhraseContientInterlocuteur();
    return trouve;
}

void CtrlCorrImpl::RechercheInterlocuteurMultifil(std::vector<PhraseImpl *> const &phrases, PrefsLingPub const &prefs,
                                                  SeparationMots const &separe)
{
    for (PhraseImpl *phrase : phrases)
        if (phrase != nullptr)
            MarqueSiInterlocuteur(*phrase, prefs, separe);
}
