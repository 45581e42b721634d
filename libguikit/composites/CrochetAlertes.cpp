#include "libguikit/composites/CrochetAlertes.h"

#include <utility>

namespace {
CrochetAlertes *sCourant = nullptr;
}

CrochetAlertes::CrochetAlertes(DDialogue::eBoutons reponse, bool caseCochee)
    : CrochetAlertes(Repondeur([reponse, caseCochee](AlerteInterceptee const &) {
          return Reponse{reponse, caseCochee};
      }))
{
}

CrochetAlertes::CrochetAlertes(Repondeur repondeur) : repondeur(std::move(repondeur)), precedent(sCourant)
{
    sCourant = this;
}

CrochetAlertes::~CrochetAlertes()
{
    sCourant = precedent;
}

CrochetAlertes *CrochetAlertes::Courant()
{
    return sCourant;
}

CrochetAlertes::Reponse CrochetAlertes::Intercepte(AlerteInterceptee alerte)
{
    alertes.push_back(alerte);
    return repondeur ? repondeur(alertes.back()) : Reponse{};
}
