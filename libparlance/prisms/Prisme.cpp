#include "libparlance/prisms/Prisme.h"

#include <atomic>

namespace {

// The tables of the French and English modules, read by every analysing thread.
struct TableModule {
    std::atomic<Filtre const *> filtres{nullptr};
    std::atomic<std::size_t> nb{0};
};

TableModule gTablesModules[2];

TableModule *TablePour(IdPrisme::eTable table)
{
    switch (table) {
    case IdPrisme::kIdPrismeFR: return &gTablesModules[0];
    case IdPrisme::kIdPrismeEN: return &gTablesModules[1];
    default: return nullptr;
    }
}

} // namespace

Filtre const *Prisme::DonneRacinePrismes()
{
    return &donneesFiltres[ePrismeRacine];
}

Filtre const *Prisme::FiltreChampsLexicaux()
{
    return &donneesFiltres[ePrismeChampsLexicaux];
}

Filtre const *Prisme::FiltreCategories()
{
    return &donneesFiltres[ePrismeCategories];
}

Filtre const *FiltrePourId(IdPrisme id)
{
    switch (id.DonneTable()) {
    case IdPrisme::kIdPrismeCommun:
        return id.DonneNumero() < kNbFiltresCommuns ? &donneesFiltres[id.DonneNumero()] : nullptr;
    case IdPrisme::kIdPrismeRacine:
        return Prisme::DonneRacinePrismes();
    default: {
        TableModule const *const t = TablePour(id.DonneTable());
        Filtre const *const filtres = t->filtres.load(std::memory_order_acquire);
        return filtres != nullptr && id.DonneNumero() < t->nb.load(std::memory_order_acquire) ? &filtres[id.DonneNumero()]
                                                                                             : nullptr;
    }
    }
}

void EnregistreFiltresModule(IdPrisme::eTable table, Filtre const *filtres, std::size_t nb)
{
    TableModule *const t = TablePour(table);
    if (t == nullptr)
        return;
    // Withdrawn first, so that a reader never pairs a table with another's size.
    t->filtres.store(nullptr, std::memory_order_release);
    t->nb.store(filtres == nullptr ? 0 : nb, std::memory_order_release);
    t->filtres.store(filtres, std::memory_order_release);
}
