/*
 * Builds and releases the translation records and the object that reads their data file.
 * DonneesTraductions loads the file once into flux, and both readers lend those bytes, so flux
 * must be created before them and outlive them. The records take their strings by value and move
 * them into place.
 */
#include "libparlance/entry/StructureTraduction.h"

#include <utility>

#include "libcorekit/strings/UniChemin.h"

TraductionCombiAffichee::~TraductionCombiAffichee() = default;

// Parameters and members share their names: inside the parentheses the name means the parameter,
// which is moved from and must not be read in the body.
StructureTraduction::StructureTraduction(nbk::ListeC<uint16_t> marquesCibles, Chaines chaines, uint32_t sensCible,
                                         uint32_t noMotCible, uint8_t noSensRACible, uint8_t booleens,
                                         uint8_t typeForme)
    : marquesCibles(std::move(marquesCibles)), chaines(std::move(chaines)), sensCible(sensCible),
      noMotCible(noMotCible), noSensRACible(noSensRACible), booleens(booleens), typeForme(typeForme)
{
}

StructureTraduction::~StructureTraduction() = default;

// Members are initialised in the order the class declares them, so flux has to stay declared
// before the readers, which dereference it here.
DonneesTraductions::DonneesTraductions(UniChaine const &chemin)
    : flux(std::make_unique<nbk::TamponMemoire>(nbk::TamponMemoire::DepuisFichier(chemin))),
      lecteur1(std::make_unique<nbk::TamponMemoire>(flux->NouveauTamponEnPretantDonnees())),
      lecteur2(std::make_unique<nbk::TamponMemoire>(flux->NouveauTamponEnPretantDonnees()))
{
}

DonneesTraductions::~DonneesTraductions()
{
    // The readers lend the stream's bytes: they go first.
    lecteur1.reset();
    lecteur2.reset();
}

TraductionCombiAfficheeImpl::TraductionCombiAfficheeImpl(nbk::ChaineN chaine1, nbk::ChaineN chaine2, int32_t entier,
                                                         bool drapeau1, bool drapeau2, int32_t entier1,
                                                         int32_t entier2)
    : chaine1(std::move(chaine1)), chaine2(std::move(chaine2)), entier(entier), drapeau1(drapeau1),
      drapeau2(drapeau2), entier1(entier1), entier2(entier2)
{
}

TraductionCombiAfficheeImpl::~TraductionCombiAfficheeImpl() = default;

// An entier of 0 means there is no information: the result is false and both outputs stay
// untouched. With entier -3 and drapeau1 true, the outputs become true and -3.
bool TraductionCombiAfficheeImpl::DonneInfo(bool &drapeau, int32_t &valeur) const
{
    if (entier == 0)
        return false;
    drapeau = drapeau1;
    valeur = entier;
    return true;
}
