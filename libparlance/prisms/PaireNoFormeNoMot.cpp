#include "libparlance/prisms/PaireNoFormeNoMot.h"

ListeInfoPaireNoFormeNoMot::~ListeInfoPaireNoFormeNoMot()
{
    for (uint64_t i = 0; i < Taille(); ++i) {
        InfoPaireNoFormeNoMot &info = (*this)[i];
        if ((info.descripteur & InfoPaireNoFormeNoMot::kSansTableau) == 0)
            delete[] info.tableau;
        info.tableau = nullptr;
    }
}

ConteneurPaireNoFormeNoMot::ConteneurPaireNoFormeNoMot(rdico::InterfaceRechercheDicoStructure *structure_,
                                                       std::shared_ptr<ListeInfoPaireNoFormeNoMot> infos_)
    : infos(std::move(infos_)), structure(structure_)
{
}

ConteneurPaireNoFormeNoMot::~ConteneurPaireNoFormeNoMot() = default;

void ConteneurPaireNoFormeNoMot::Echange(uint64_t i, uint64_t j)
{
    paires.Echange(i, j);
}
