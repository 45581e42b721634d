/*
 * Maps numeric detection types to display filters, gives the client callbacks their defaults, and
 * keeps the set of words already alerted. The defaults refuse the e-mail checks, let sentences and
 * corrections through, and ignore end-of-work notices. Both operations on the alert set take the
 * same mutex.
 */
#include "libparlance/corrector/CtrlCorr.h"

#include <array>

#include "libparlance/prisms/Prisme.h"

CtrlCorr::~CtrlCorr() = default;

Filtre const *CtrlCorr::DecodeTypeDetection(int32_t type)
{
    // The detection types are numbered from 1 in the order of these prisms.
    static constexpr std::array<ePrisme, 13> kPrismes = {
        ePrismeLingErreurs,     ePrismeLingIncoherences, ePrismeLingMotsInconnus, ePrismeLingRuptures,
        ePrismeLingAmbiguites,  ePrismeLingAlertes,      ePrismeTypoTypographie,  ePrismeTypoGeneral,
        ePrismeTypoEspaces,     ePrismeTypoConventions,  ePrismeStyleVocabulaire, ePrismeStyleTournures,
        ePrismeStyleRepetitions};
    // Must precede the subtraction: type 0 would otherwise become a huge index. Type 1 reads entry
    // 0, 13 reads entry 12, and 14 gives null.
    if (type < 1 || type > static_cast<int32_t>(kPrismes.size()))
        return nullptr;
    return FiltrePourId(IdPrisme(kPrismes[static_cast<std::size_t>(type - 1)]));
}

ClientCorr::~ClientCorr() = default;

correcteur::incremental::OptionsCalculsIncrementaux ClientCorr::DonneOptionsCalculsIncrementaux() const
{
    return 0;
}

correcteur::analyse::Restrictions ClientCorr::DonneRestrictionsCorrecteur() const
{
    return 0;
}

bool ClientCorr::AnalyseVigimelAFaire(eAnalyseVigimel)
{
    return false;
}

bool ClientCorr::AnalyseRapidePourPieceJointe()
{
    return false;
}

bool ClientCorr::PhraseAAnalyser(Phrase *)
{
    return true;
}

void ClientCorr::FinTachesAnalyse() {}

void ClientCorr::FinAnalyseSegment(Phrase *, ResAnalyseImpl *) {}

void ClientCorr::FinPhrase(Phrase *, std::shared_ptr<ResAnalyse> const &) {}

bool CtrlCorr::AjouteMotAlerte(IdMot const &mot)
{
    std::lock_guard<std::mutex> verrou(mutexMotsAlertes);
    // Lookup and insertion are one step under the lock, so two threads bringing the same word
    // cannot both get true.
    return motsAlertes.insert(mot).second;
}

void CtrlCorr::VideMotsAlertes()
{
    std::lock_guard<std::mutex> verrou(mutexMotsAlertes);
    // Afterwards a word alerted earlier counts as new again.
    motsAlertes.clear();
}

bool ClientCorr::PermetCorrectionPourReformulation(Phrase *, int32_t, int32_t)
{
    return true;
}

bool ClientCorr::OnMetModelesEnCache()
{
    return true;
}
