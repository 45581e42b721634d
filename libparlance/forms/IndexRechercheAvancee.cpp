#include "libparlance/forms/IndexRechercheAvancee.h"

IndexRechercheAvancee::IndexRechercheAvancee(ContextePerso const &contexte_) : contexte(&contexte_) {}

IndexRechercheAvancee::~IndexRechercheAvancee() = default;

ContextePerso const &IndexRechercheAvancee::DonneContextePerso() const
{
    return *contexte;
}

bool IndexRechercheAvancee::DonnePhonetiquesForme(unsigned int, int, unsigned char const *, nbk::ChaineN const &,
                                                  nbk::ListeC<PhonetiqueForme> &, bool, bool)
{
    return false;
}

unsigned int IndexRechercheAvancee::NoFormeSansIndice(unsigned int cle) const
{
    return cle;
}

nbk::ChaineN IndexRechercheAvancee::FormeCanoniquePourNoMot(unsigned int) const
{
    return nbk::kChaineNNulle;
}

nbk::ChaineN IndexRechercheAvancee::CategoriePourNoMot(unsigned int) const
{
    return nbk::kChaineNNulle;
}
