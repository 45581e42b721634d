#include "libcorekit/platform/SystemeFenetres.h"

#include <mutex>

bool SystemeFenetres::EstFenetre(IdFenetre) const { return false; }
IdFenetre SystemeFenetres::PremierEnfant(IdFenetre) const { return 0; }
IdFenetre SystemeFenetres::Suivante(IdFenetre) const { return 0; }
IdFenetre SystemeFenetres::Precedente(IdFenetre) const { return 0; }
IdFenetre SystemeFenetres::Parent(IdFenetre) const { return 0; }
bool SystemeFenetres::EstVisible(IdFenetre) const { return false; }
bool SystemeFenetres::EstMinimisee(IdFenetre) const { return false; }
uint32_t SystemeFenetres::Drapeaux(IdFenetre) const { return 0; }
IdFenetre SystemeFenetres::AvantPlan() const { return 0; }
IdFenetre SystemeFenetres::ControleEnFocus(IdFenetre) const { return 0; }
bool SystemeFenetres::EstGelee(IdFenetre) const { return false; }
bool SystemeFenetres::RepondDansLeDelai(IdFenetre, int) const { return true; }
bool SystemeFenetres::Active(IdFenetre) { return false; }
bool SystemeFenetres::Remonte(IdFenetre) { return false; }
bool SystemeFenetres::MetsAuDessus(IdFenetre, bool) { return false; }
bool SystemeFenetres::Minimise(IdFenetre) { return false; }
bool SystemeFenetres::Restaure(IdFenetre) { return false; }
bool SystemeFenetres::PlacementNormal(IdFenetre, RectFenetre &) const { return false; }
bool SystemeFenetres::MetsPlacementNormal(IdFenetre, RectFenetre const &) { return false; }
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
bool SystemeFenetres::OuvrePressePapier() { return true; }
bool SystemeFenetres::VidePressePapier() { return true; }
bool SystemeFenetres::FermePressePapier() { return true; }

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
