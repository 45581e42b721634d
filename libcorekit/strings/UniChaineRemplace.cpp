// Replacing every occurrence in a UniChaine: exact comparison over the whole text.

#include <string>

#include "libcorekit/strings/UniChaine.h"

// Left to right; text just inserted is never searched again. The result is built
// in one pass: searching the original after each occurrence is the same as
// searching the changed text after its replacement.
UniChaine &UniChaine::Remplace(UniChaine const &cherchee, UniChaine const &remplacement)
{
    std::u16string const &motif = cherchee.texte;
    if (!motif.empty()) {
        std::size_t position = texte.find(motif);
        if (position != std::u16string::npos) {
            // Sized once: a growing replacement counts its occurrences first.
            std::size_t taille = texte.size();
            if (remplacement.texte.size() > motif.size()) {
                std::size_t nombre = 0;
                for (std::size_t p = position; p != std::u16string::npos; p = texte.find(motif, p + motif.size()))
                    ++nombre;
                taille += nombre * (remplacement.texte.size() - motif.size());
            }
            std::u16string resultat;
            resultat.reserve(taille);
            std::size_t lu = 0;
            while (position != std::u16string::npos) {
                resultat.append(texte, lu, position - lu);
                resultat.append(remplacement.texte);
                lu = position + motif.size();
                position = texte.find(motif, lu);
            }
            resultat.append(texte, lu, std::u16string::npos);
            texte.swap(resultat);
        }
    }
    DeriveEtatAccent(remplacement);
    return *this;
}

UniChaine UniChaine::Remplace(UniChaine const &cherchee, UniChaine const &remplacement) const
{
    UniChaine copie(*this);
    copie.Remplace(cherchee, remplacement);
    return copie;
}

UniChaine &UniChaine::Remplace(char16_t cherche, char16_t remplacement)
{
    for (char16_t &c : texte)
        if (c == cherche)
            c = remplacement;
    etatAccentNonBase = 255;
    return *this;
}

UniChaine UniChaine::Remplace(char16_t cherche, char16_t remplacement) const
{
    UniChaine copie(*this);
    copie.Remplace(cherche, remplacement);
    return copie;
}

UniChaine &UniChaine::RemplaceMotEntier(UniChaine const &mot, UniChaine const &remplacement)
{
    if (mot.EstVide())
        return *this;
    if (&mot == this) {
        UniChaine const copie(mot);
        return RemplaceMotEntier(copie, remplacement);
    }
    Plage plage{};
    unsigned int p = 0;
    while (RechercheMotEntier(mot, &plage, p, kMalgrayRien, true, true)) {
        Remplace(static_cast<int>(plage.position), static_cast<int>(plage.longueur), remplacement);
        p = plage.position + static_cast<unsigned int>(remplacement.Longueur());
    }
    return *this;
}

UniChaine UniChaine::RemplaceMotEntier(UniChaine const &mot, UniChaine const &remplacement) const
{
    UniChaine copie(*this);
    copie.RemplaceMotEntier(mot, remplacement);
    return copie;
}
