// Building a sentence of the controller's cut, its clone for a full
// re-correction, its links and its return to the untokenised state.

#include <boost/uuid/random_generator.hpp>

#include "libparlance/corrector/ControleurPhrase.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/corrector/Segment.h"
#include "libparlance/types/Anonymisation.h"

void PhraseImpl::SuppressionAnonymisation::operator()(Anonymisation *a) const
{
    delete a;
}

PhraseImpl::PhraseImpl(nbk::ChaineNAvecAttributs const &texte, int32_t debutTexteur, PhraseImpl *precedente,
                       int32_t nbRC_, ControleurPhrase *controleur_, int32_t zone, eNiveauIntron niveau,
                       eTypeIntron type, std::optional<int32_t> indexBlancConservay_)
{
    texteTexteur = texte;
    debutPhDsTexteur = debutTexteur;
    nbRC = nbRC_;
    controleur = controleur_;
    indexZone = zone;
    niveauIntronPhrase = niveau;
    typeIntronPhrase = type;
    indexBlancConservay = indexBlancConservay_;
    jetons.reserve(16);
    // The generator reads the system's cryptographic source; its failure
    // leaves the sentence unbuilt.
    uuid = boost::uuids::random_generator()();
    PrendsPhrasePrec(precedente);
    RecalculeLongueurTexteTexteur();
    AjusteCasseEtParag(precedente);
    CtrlCorr const *ctrl = controleur != nullptr ? controleur->DonneCtrl() : nullptr;
    if (ctrl != nullptr && ctrl->EstModeAnonymisation()) {
        anonymisationPropre.reset(new Anonymisation());
        anonymisation = anonymisationPropre.get();
    }
}

PhraseImpl::PhraseImpl(PhraseImpl const &autre, PhraseImpl *precedente)
    : PhraseImpl(autre.texteTexteur, autre.debutPhDsTexteur, precedente, autre.nbRC, autre.controleur,
                 autre.indexZone, autre.niveauIntronPhrase, autre.typeIntronPhrase, std::nullopt)
{
}

void PhraseImpl::PrendsPhrasePrec(PhraseImpl *precedente)
{
    phrasePrec = precedente;
    phraseSuiv = nullptr;
    if (precedente != nullptr)
        precedente->phraseSuiv = this;
}

void PhraseImpl::DetruisJetons()
{
    texteOrigAnalyse.Vide();
    texteAffiche.Vide();
    jetons.clear();
    nbMotsAffiches = 0;
    positionsSaturees = false;
    delete racine;
    racine = nullptr;
}

void PhraseImpl::IdentifieLangues()
{
    langues = 0;
    if (!jetons.empty())
        IdentifieLanguesSegments();
}

bool PhraseImpl::NbBlancsSature(int32_t noJeton) const
{
    return (Jeton(noJeton).reserve & kReserveBlancsSatures) != 0;
}

bool PhraseImpl::JumeauSature(int32_t noJeton) const
{
    return (Jeton(noJeton).reserve & kReserveJumeauSature) != 0;
}
