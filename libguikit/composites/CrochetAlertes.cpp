/*
 * Keeps the installed hooks as a chain: the constructor saves the current one in precedent and
 * takes its place, the destructor puts it back, so nested hooks must go in reverse order of
 * creation. Each intercepted alert is recorded before the answering function sees it.
 */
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

void CrochetAlertes::GardeDifferee(ReponseDifferee repondre)
{
    AlerteInterceptee const alerte = alertes.empty() ? AlerteInterceptee{} : alertes.back();
    differees.emplace_back(alerte, std::move(repondre));
}

bool CrochetAlertes::RepondsDifferee(std::size_t rang, DDialogue::eBoutons bouton, bool caseCochee)
{
    if (rang >= differees.size())
        return false;
    // Moved out and erased before the call, so that an answer which defers or answers another box
    // can change the list without harming this one.
    ReponseDifferee const repondre = std::move(differees[rang].second);
    differees.erase(differees.begin() + static_cast<std::ptrdiff_t>(rang));
    if (repondre)
        repondre(Reponse{bouton, caseCochee, false});
    return true;
}
