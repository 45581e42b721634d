// The favourite prisms of the correction and of the rephrasing, and which
// prisms the window offers.

#include "Quorvel/corrector/CtrlCorrecteur.h"

#include <algorithm>
#include "libparlance/prisms/Filtre.h"

std::vector<Filtre const *> const &CtrlCorrecteur::DonnePrismesFavoris(bool relire)
{
    if (relire)
        LisPrismesFavoris();
    return EstPrismeReformulation() ? prismesReformulationFavoris : prismesFavoris;
}

std::vector<Filtre const *> const &CtrlCorrecteur::DonnePrismesFavorisReformulation(bool relire)
{
    if (relire)
        LisPrismesFavoris();
    return prismesReformulationFavoris;
}

bool CtrlCorrecteur::AjoutePrismeFavori(Filtre const *prisme, int position)
{
    std::vector<Filtre const *> &prismes = EstPrismeReformulation() ? prismesReformulationFavoris : prismesFavoris;
    std::vector<UniChaine> &noms = EstPrismeReformulation() ? nomsPrismesReformulationFavoris : nomsPrismesFavoris;
    if (prisme == nullptr || std::find(prismes.begin(), prismes.end(), prisme) != prismes.end())
        return false;
    auto const n = static_cast<int>(prismes.size());
    if (position < 0 || position > n)
        position = n;
    prismes.insert(prismes.begin() + position, prisme);
    noms.insert(noms.begin() + std::min<int>(position, static_cast<int>(noms.size())), UniChaine(prisme->DonneIdUnique()));
    SauvePrismesFavoris();
    return true;
}

bool CtrlCorrecteur::DeplacePrismeFavori(uint16_t depuis, uint16_t vers)
{
    std::vector<Filtre const *> &prismes = EstPrismeReformulation() ? prismesReformulationFavoris : prismesFavoris;
    std::vector<UniChaine> &noms = EstPrismeReformulation() ? nomsPrismesReformulationFavoris : nomsPrismesFavoris;
    if (depuis >= prismes.size() || vers > prismes.size() || depuis >= noms.size() || vers > noms.size())
        return true;
    auto const deplace = [depuis, vers](auto &liste) {
        auto element = liste[depuis];
        liste.insert(liste.begin() + vers, element);
        liste.erase(liste.begin() + (depuis < vers ? depuis : depuis + 1));
    };
    deplace(prismes);
    deplace(noms);
    SauvePrismesFavoris();
    return true;
}

bool CtrlCorrecteur::RetirePrismeFavori(Filtre const *prisme)
{
    std::vector<Filtre const *> &prismes = EstPrismeReformulation() ? prismesReformulationFavoris : prismesFavoris;
    std::vector<UniChaine> &noms = EstPrismeReformulation() ? nomsPrismesReformulationFavoris : nomsPrismesFavoris;
    auto const it = std::find(prismes.begin(), prismes.end(), prisme);
    if (prisme == nullptr || it == prismes.end())
        return false;
    prismes.erase(it);
    UniChaine const id(prisme->DonneIdUnique());
    auto const nom = std::find(noms.begin(), noms.end(), id);
    if (nom != noms.end())
        noms.erase(nom);
    SauvePrismesFavoris();
    return true;
}

bool CtrlCorrecteur::EstPrismeFavori(Filtre const *prisme) const
{
    std::vector<Filtre const *> const &prismes = EstPrismeReformulation() ? prismesReformulationFavoris : prismesFavoris;
    return prisme != nullptr && std::find(prismes.begin(), prismes.end(), prisme) != prismes.end();
}

bool CtrlCorrecteur::PrismesFavorisSontParDefaut() const
{
    bool const reformulation = EstPrismeReformulation();
    return (reformulation ? prismesReformulationFavoris : prismesFavoris) == DonnePrismesFavorisParDefaut(reformulation);
}

bool CtrlCorrecteur::PrismeEstOffert(Filtre const *prisme) const
{
    return prisme != nullptr;
}
