#include "libcorekit/settings/GestionnaireNotifications.h"

#include <algorithm>
#include <mutex>

ReceveurNotifications::~ReceveurNotifications() = default;

GestionnaireNotifications::~GestionnaireNotifications() = default;

std::shared_ptr<GestionnaireNotifications> GestionnaireNotifications::Instance()
{
    // A function-local static is initialised once even under concurrent first calls.
    static std::shared_ptr<GestionnaireNotifications> const gGestionnaireDeDefaut(new GestionnaireNotifications());
    return gGestionnaireDeDefaut;
}

void GestionnaireNotifications::AjouteReceveur(ReceveurNotifications *receveur, UniChaine const &sujet)
{
    if (!receveur)
        return;
    std::unique_lock verrouillage(verrou);
    auto &liste = receveurs[sujet];
    if (std::find(liste.begin(), liste.end(), receveur) == liste.end())
        liste.push_back(receveur);
}

void GestionnaireNotifications::SupprimeReceveur(ReceveurNotifications *receveur, UniChaine const &sujet)
{
    if (!receveur)
        return;
    std::unique_lock verrouillage(verrou);
    auto const it = receveurs.find(sujet);
    if (it == receveurs.end())
        return;
    auto &liste = it->second;
    auto const position = std::find(liste.begin(), liste.end(), receveur);
    if (position != liste.end())
        liste.erase(position);
}

void GestionnaireNotifications::SupprimeReceveur(ReceveurNotifications *receveur)
{
    if (!receveur)
        return;
    std::unique_lock verrouillage(verrou);
    for (auto &[sujet, liste] : receveurs)
        liste.erase(std::remove(liste.begin(), liste.end(), receveur), liste.end());
}

void GestionnaireNotifications::PublieNotification(UniChaine const &sujet)
{
    if (sujet.EstVide())
        return;
    std::vector<ReceveurNotifications *> copie;
    {
        std::shared_lock verrouillage(verrou);
        auto const it = receveurs.find(sujet);
        if (it == receveurs.end())
            return;
        copie = it->second;
    }
    // A receiver may remove another one (a window it closes) before that one
    // is reached: each is called only while it is still registered.
    for (ReceveurNotifications *r : copie) {
        {
            std::shared_lock verrouillage(verrou);
            auto const it = receveurs.find(sujet);
            if (it == receveurs.end() || std::find(it->second.begin(), it->second.end(), r) == it->second.end())
                continue;
        }
        r->RecoisNotification(sujet);
    }
}
