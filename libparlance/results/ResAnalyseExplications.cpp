// Explanations, tooltips and analysis texts of a segment result.

#include <map>
#include <set>
#include <vector>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libparlance/entry/LibparlanceAbs.h"
#include "libparlance/personal/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/results/ResAnalyseSegment.h"

bool sMotNatFn::operator<(sMotNatFn const &autre) const
{
    if (jeton != autre.jeton)
        return jeton < autre.jeton;
    if (index != autre.index)
        return index < autre.index;
    return graphie.Compare(autre.graphie) < 0;
}

bool sNatFn::operator<(sNatFn const &autre) const
{
    if (int64_t const c = nature.Compare(autre.nature); c != 0)
        return c < 0;
    return std::less<DescrFonction const *>()(fonction, autre.fonction);
}

ChaineLocalisable ResAnalyse::DonneApostilleRupture()
{
    return ChaineLocalisable();
}

ChaineLocalisable ResAnalyse::DonneApostilleAmbiguiteDetecteurWeb()
{
    return ChaineLocalisable();
}

ChaineLocalisable ResAnalyse::DonneDescriptionAmbiguiteDetecteurWeb()
{
    return ChaineLocalisable();
}

nbk::ChaineN ResAnalyse::DonneApostilleAmbiguiteSansErreur(ContextePerso const &)
{
    return nbk::ChaineN();
}

nbk::ChaineN ResAnalyseImpl::DonneExplicationBreve(std::vector<ErrInfo *> const &, IdPrisme, ErrInfo *&choisie, int,
                                                   DetectPrisme *) const
{
    choisie = nullptr;
    return nbk::ChaineN();
}

nbk::ChaineN ResAnalyseImpl::DonneExplicationPourListe(std::vector<ErrInfo *> const &, IdPrisme) const
{
    return nbk::ChaineN();
}

nbk::ChaineN ResAnalyseImpl::DonneExplicationBreveRupture(int) const
{
    return nbk::ChaineN();
}

UniChaine ResAnalyseImpl::DonneExplications(int, std::vector<ErrInfo *> const &, bool, bool, bool,
                                            std::vector<IdArticle> &) const
{
    return UniChaine();
}

UniChaine ResAnalyseImpl::DonneExplicationGeneriqueFiltre(ContextePerso const &, typPlateforme, IdPrisme)
{
    return UniChaine();
}

UniChaine ResAnalyseImpl::DonneAlertesPourMotTu(ContextePerso const &, MotResultatImpl *)
{
    return UniChaine();
}

ChaineLocalisable ResAnalyseImpl::DonneMessageAucuneAnalyse() const
{
    return ChaineLocalisable();
}

void ResAnalyseImpl::DonneTexteAnalyse(int, bool, std::vector<UniChaine> &, bool) const {}

nbk::ChaineN ResAnalyseImpl::DonneTexteNatureEtFonction(int, int) const
{
    return nbk::ChaineN();
}

nbk::ChaineN ResAnalyseImpl::ComposeLigneExplication(ContextePerso const &, ErrInfoImpl *, nbk::ChaineN,
                                                     std::vector<IdArticle> *, bool)
{
    return nbk::ChaineN();
}

nbk::ChaineN ResAnalyseImpl::DonneExplicationAmbiguiteSansErreur(int, bool, bool, bool) const
{
    return nbk::ChaineN();
}

nbk::ChaineN ResAnalyseImpl::DonneLigneExplicationErreurRupture(int, std::vector<IdArticle> *, bool) const
{
    return nbk::ChaineN();
}

UniChaine ResAnalyseImpl::EcrisAnalyseDUnMot(Affiche *, UniChaine, UniChaine, UniChaine, bool, int, int, bool) const
{
    return UniChaine();
}

void ResAnalyseImpl::CreeListeDeMotsNatFn(int, int, std::map<sMotNatFn, std::set<sNatFn>> &) const {}

nbk::ChaineN ResAnalyseImpl::DonneNatFncDUnMot(std::set<sNatFn> &) const
{
    return nbk::ChaineN();
}

int ResAnalyseImpl::DonneNbErreurs(int, int, int) const
{
    return 0;
}

// The module's default lives beside its only caller.
void LibparlanceAbs::DonneAlertesMotTu(ContextePerso const &, MotResultatImpl *, std::vector<nbk::ChaineN> &) {}
