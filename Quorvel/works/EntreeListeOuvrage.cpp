/*
 * Makes the shared entry that a works-list cell carries in a QVariant, and reads it back. An entry
 * owns its engine word result or shares the controller's, and DonneMotResultat tries the owned one
 * first.
 */
#include "Quorvel/works/EntreeListeOuvrage.h"

#include <utility>

namespace {

void EnregistreTypeEntreeListeOuvrage()
{
    static int const identifiant =
        qRegisterMetaType<std::shared_ptr<EntreeListeOuvrage>>("std::shared_ptr<EntreeListeOuvrage>");
    (void)identifiant;
}

} // namespace

EntreeListeOuvrage::EntreeListeOuvrage(UniChaine texteEntree, std::unique_ptr<InterfaceRovavo_MotResultat> motEntree,
                                       bool estSuppletif)
    : texte(std::move(texteEntree)), mot(std::move(motEntree)), suppletif(estSuppletif)
{
    EnregistreTypeEntreeListeOuvrage();
}

// texte is declared before resultat, so the word is read before the move empties resultatEntree. A
// null result gives an empty text.
EntreeListeOuvrage::EntreeListeOuvrage(std::shared_ptr<CtrlDictionnaires::MotResultat const> resultatEntree,
                                       bool estSuppletif)
    : texte(resultatEntree != nullptr ? resultatEntree->mot : UniChaine()), resultat(std::move(resultatEntree)),
      suppletif(estSuppletif)
{
    EnregistreTypeEntreeListeOuvrage();
}

EntreeListeOuvrage::~EntreeListeOuvrage() = default;

InterfaceRovavo_MotResultat const *EntreeListeOuvrage::DonneMotResultat() const
{
    if (mot != nullptr)
        return mot.get();
    return resultat != nullptr ? resultat->motResultat.get() : nullptr;
}

std::shared_ptr<EntreeListeOuvrage> EntreeListeOuvrage::DepuisVariant(QVariant const &valeur)
{
    // A variant holding some other type gives null instead of a default-made pointer.
    if (!valeur.canConvert<std::shared_ptr<EntreeListeOuvrage>>())
        return nullptr;
    return valeur.value<std::shared_ptr<EntreeListeOuvrage>>();
}

QVariant EntreeListeOuvrage::VersVariant(std::shared_ptr<EntreeListeOuvrage> entree)
{
    // Needed here as well, because a null entry can be wrapped before an entry was ever
    // constructed.
    EnregistreTypeEntreeListeOuvrage();
    return QVariant::fromValue(std::move(entree));
}
