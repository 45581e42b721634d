// Corrections and replacement proposals of a segment result.

#include <optional>
#include <set>
#include <vector>

#include "libparlance/corrector/CorrectionImpl.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/personal/ContextePerso.h"
#include "libparlance/results/ResAnalyseSegment.h"
#include "libparlance/types/Correction.h"

Correction *ResAnalyseImpl::DonneCorrection(int) const
{
    return nullptr;
}

Correction *ResAnalyseImpl::DonneCorrectionPourItem(int, int) const
{
    return nullptr;
}

void ResAnalyseImpl::DonneCorrectionsCorrigees(int, int, std::set<CorrectionImpl *> &) const {}

void ResAnalyseImpl::DonneCorrectionsATraiter(int, int, int, std::vector<ErrInfo *> const &,
                                              std::set<CorrectionImpl *> &) const
{
}

UniChaine ResAnalyseImpl::DonneGraphieProposeePourArbre(int, int, int, std::vector<ErrInfo *> const &, bool, bool,
                                                        bool, bool, bool &, bool &) const
{
    return UniChaine();
}

UniChaine ResAnalyseImpl::DonneGraphieProposee(int, int, std::vector<ErrInfo *> const &, bool, bool, bool, bool,
                                               bool &, bool &) const
{
    return UniChaine();
}

UniChaine ResAnalyseImpl::DonneGraphieProposeePourItem(int, int, int, std::vector<ErrInfo *> const &, bool, bool,
                                                       bool, bool, bool &, bool &) const
{
    return UniChaine();
}

UniChaine ResAnalyseImpl::DonneGraphieProposee(int, int, bool) const
{
    return UniChaine();
}

ModifCorr ResAnalyseImpl::DonneModifCorr(int, int) const
{
    return ModifCorr();
}

ModifCorr ResAnalyseImpl::DonneModifCorr(int, int, std::vector<ErrInfo *> const &, bool, std::optional<int>) const
{
    return ModifCorr();
}

ModifCorr ResAnalyseImpl::DonneModifCorrPourItem(int, int, int, std::vector<ErrInfo *> const &, bool) const
{
    return ModifCorr();
}

ModifCorr ResAnalyseImpl::DonneModifCorr(int, int, UniChaine const &, bool, bool, bool, bool, bool) const
{
    return ModifCorr();
}

std::optional<nbk::ChaineN> ResAnalyseImpl::DonnePropositionRemplacement(int, ErrInfo const *,
                                                                         DetectPrisme const *) const
{
    return std::nullopt;
}

std::optional<ModifCorr> ResAnalyseImpl::DonnePropositionRemplacement(int, std::vector<ErrInfo *> const &,
                                                                      DetectPrisme const *) const
{
    return std::nullopt;
}

bool ResAnalyseImpl::DonneGraphiePourVariante(int, int, int, correcteur::incremental::VarianteIncoherence const *,
                                              correcteur::incremental::VarianteIncoherence const *, UniChaine,
                                              UniChaine &, bool) const
{
    return false;
}

void ResAnalyseImpl::MarqueCorrection(int, int, std::vector<ErrInfo *> const &, bool) {}

correcteur::analyse::Intervalle<int> ResAnalyseImpl::DonneIntervalleContexteCorrection(int, int, int jeton) const
{
    return {jeton, jeton + 1};
}

bool ResAnalyseImpl::PhraseDoitEtreRafraichie(std::set<InfoMot *> const &)
{
    return false;
}

ContextePerso const &ResAnalyseImpl::DonneContextePerso() const
{
    return ctrlCorr->DonneContextePerso();
}

PrefsLingPub const &ResAnalyseImpl::DonnePrefs() const
{
    return ctrlCorr->DonnePrefs();
}

Profil const &ResAnalyseImpl::DonneProfil() const
{
    return ctrlCorr->DonneProfil();
}

ReglagesLing const &ResAnalyseImpl::DonneReglagesLing() const
{
    return DonneContextePerso().DonneReglagesLing();
}
