#include "libparlance/prisms/Prisme.h"

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/engine/LibparlanceAbs.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/prisms/ArborescencePrisme.h"

#define QUORVEL_DEFINIS_PRISME(nom, numero)                                                                           \
    Filtre const *Prisme::nom() { return &donneesFiltres[numero]; }
QUORVEL_PRISMES_NOMMES(QUORVEL_DEFINIS_PRISME)
#undef QUORVEL_DEFINIS_PRISME

Filtre const *FiltreCommunPourId(ePrisme numero)
{
    return numero < kNbFiltresCommuns ? &donneesFiltres[numero] : nullptr;
}

Filtre const *FiltrePourId(IdPrisme id)
{
    eLangue langue = eLangue::Francais;
    switch (id.DonneTable()) {
    case IdPrisme::kIdPrismeCommun: return FiltreCommunPourId(static_cast<ePrisme>(id.DonneNumero()));
    case IdPrisme::kIdPrismeRacine: return Prisme::DonneRacinePrismes();
    case IdPrisme::kIdPrismeFR: break;
    case IdPrisme::kIdPrismeEN: langue = eLangue::Anglais; break;
    }
    LibparlanceAbs *const module = DonneModuleDeLangue(langue);
    return module == nullptr ? nullptr : module->FiltrePourIdPrisme(id);
}

Filtre const *Prisme::FiltreAvecIdUnique(nbk::ChaineN const &idUnique)
{
    if (idUnique.EstVide())
        return nullptr;
    IdPrisme const id = ArborescencePrisme::Commun().DonnePrismeSelonIdUnique(idUnique);
    return id.EstValide() ? FiltrePourId(id) : nullptr;
}

Filtre const *Prisme::FiltreAvecIdUnique(UniChaine const &idUnique)
{
    return FiltreAvecIdUnique(T(idUnique));
}

Filtre const *Prisme::TrouveEnfant(IdPrisme parent, unsigned int masqueLangues,
                                   std::function<bool(Filtre const *)> const &predicat)
{
    auto [it, fin] = ArborescencePrisme::Commun().DonneEnfants(parent);
    for (; it != fin; ++it) {
        if ((it->second.DonneLangues() & masqueLangues) == 0)
            continue;
        Filtre const *const enfant = FiltrePourId(it->second);
        if (enfant != nullptr && predicat(enfant))
            return enfant;
    }
    return nullptr;
}

namespace {

unsigned int MasqueDe(eLangue langue)
{
    return 1u << static_cast<unsigned int>(langue);
}

} // namespace

Filtre const *Prisme::FiltreRegroupementsAlertes(eLangue langue)
{
    return TrouveEnfant(IdPrisme(ePrismeRegroupements), MasqueDe(langue),
                        [](Filtre const *f) { return f->EstRegroupementAlertes(); });
}

Filtre const *Prisme::FiltreRegroupementsErreurs(eLangue langue)
{
    return TrouveEnfant(IdPrisme(ePrismeRegroupements), MasqueDe(langue),
                        [](Filtre const *f) { return f->EstRegroupementErreurs(); });
}
