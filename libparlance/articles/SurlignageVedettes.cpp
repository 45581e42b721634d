// The texts that stand for the headwords in a text (their stretches and the text
// written with them are libparlance/types/SurlignageTexte.cpp).

#include <set>

#include "libparlance/articles/XMLGenerateurOuvrageImpl.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"

// Appends to textes, word by word, the word's own text, its canonical form and then its spellings;
// what the list already holds is neither cleared nor compared.
void XMLGenerateurOuvrageImpl::TrouveVedettesASurligner(InterfaceRovavo *interface,
                                                        std::list<InterfaceRovavo_MotResultat *> const &mots,
                                                        ListeTextesASurligner &textes, eTypeSurlignement type)
{
    std::set<UniChaine> vus;
    auto ajoute = [&](UniChaine const &texte) {
        if (!texte.EstVide() && vus.insert(texte).second)
            textes.emplace_back(type, texte);
    };
    // The cast gives null for a null interface or another implementation; the spellings are then
    // left out, and each word still gives its two forms.
    auto *impl = dynamic_cast<InterfaceRovavoImpl *>(interface);
    for (InterfaceRovavo_MotResultat const *mot : mots) {
        if (!mot)
            continue;
        ajoute(mot->ChaineMot());
        ajoute(mot->FormeCanonique());
        if (impl)
            for (nbk::ChaineN const &forme : impl->DonneListeGraphiesPourMot(mot))
                ajoute(UniChaine(forme));
    }
}
