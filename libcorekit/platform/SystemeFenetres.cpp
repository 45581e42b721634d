#include "libcorekit/platform/SystemeFenetres.h"

#include <mutex>

bool SystemeFenetres::EstFenetre(IdFenetre) const { return false; }
IdFenetre SystemeFenetres::PremierEnfant(IdFenetre) const { return 0; }
IdFenetre SystemeFenetres::Suivante(IdFenetre) const { return 0; }
QString SystemeFenetres::NomClasse(IdFenetre) const { return {}; }
QString SystemeFenetres::Titre(IdFenetre) const { return {}; }
int64_t SystemeFenetres::LongueurTexteParMessage(IdFenetre) const { return 0; }
QString SystemeFenetres::TexteParMessage(IdFenetre, int) const { return {}; }
std::uintptr_t SystemeFenetres::Instance(IdFenetre) const { return 0; }
int64_t SystemeFenetres::Processus(IdFenetre) const { return 0; }
bool SystemeFenetres::ZoneTravailPoint(int32_t, int32_t, RectFenetre &) const { return false; }
bool SystemeFenetres::ZoneTravailFenetre(IdFenetre, RectFenetre &) const { return false; }
RectFenetre SystemeFenetres::ZoneTravailPrincipale() const { return {}; }
int32_t SystemeFenetres::HauteurTitre() const { return 23; }
bool SystemeFenetres::OuvrePressePapier() { return false; }
bool SystemeFenetres::VidePressePapier() { return false; }
bool SystemeFenetres::FermePressePapier() { return false; }

namespace {
std::mutex verrou;
std::unique_ptr<SystemeFenetres> remplacant;
} // namespace

SystemeFenetres &SystemeFenetres::Courant()
{
    static SystemeFenetres nul;
    std::lock_guard<std::mutex> garde(verrou);
    return remplacant ? *remplacant : nul;
}

std::unique_ptr<SystemeFenetres> SystemeFenetres::Remplace(std::unique_ptr<SystemeFenetres> systeme)
{
    std::lock_guard<std::mutex> garde(verrou);
    std::swap(remplacant, systeme);
    return systeme;
}
