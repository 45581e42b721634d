/*
 * Gives stores the parts that need no storage of their own: the default separator, key conversion,
 * and (text, boolean) pairs carried as plain strings through the string-list calls that each store
 * implements.
 */
#include "libcorekit/settings/ConteneurPrefs.h"

ConteneurPrefs::~ConteneurPrefs() = default;

char16_t ConteneurPrefs::DonneSeparateur() const { return u'.'; }

UniChaine ConteneurPrefs::ConvertisCle(UniChaine const &cle, char16_t ancienSeparateur) const
{
    std::u16string texte = cle.Texte();
    char16_t const nouveau = DonneSeparateur();
    for (char16_t &c : texte)
        if (c == ancienSeparateur)
            c = nouveau;
    return UniChaine(texte);
}

void ConteneurPrefs::MetsListeDeChainesEtBool(UniChaine const &cle, ListeChainesEtBool const &valeur)
{
    ListeChaines textes;
    for (uint64_t i = 0; i < valeur.Taille(); ++i) {
        textes.Ajoute(UniChaine(valeur[i].second ? kVrai : kFaux));
        textes.Ajoute(valeur[i].first);
    }
    MetsListeChaines(cle, textes);
}

bool ConteneurPrefs::DonneListeDeChainesEtBool(UniChaine const &cle, ListeChainesEtBool &valeur)
{
    ListeChaines textes;
    if (!DonneListeChaines(cle, textes))
        return false;
    // Emptied only once the read has succeeded, so a failed one leaves the caller's list
    // untouched.
    valeur.Vide();
    UniChaine const vrai(kVrai);
    // Testing i + 1 rather than Taille() - 1 keeps an empty list from wrapping the unsigned count.
    for (uint64_t i = 0; i + 1 < textes.Taille(); i += 2)
        valeur.Ajoute(nbk::Paire<UniChaine, bool>(textes[i + 1], textes[i] == vrai));
    return true;
}
