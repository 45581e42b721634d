#include "libcorekit/strings/VerificationMerlaces.h"

#include <algorithm>
#include <cstring>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Fichier.h"

VerificationMerlaces::~VerificationMerlaces() = default;

void VerificationMerlaces::Ajoute(typInfoVerif info)
{
    liste.push_back(std::move(info));
}

void VerificationMerlaces::AjouteTable(typEntreeTable const *entrees, std::size_t n)
{
    for (std::size_t k = 0; k < n; ++k) {
        typInfoVerif info;
        info.chemin = C(entrees[k].chemin);
        info.taille = entrees[k].taille;
        std::memcpy(info.sommeDeControle, entrees[k].sommeDeControle, kTailleSomme);
        Ajoute(std::move(info));
    }
}

UniChemin VerificationMerlaces::C(char const *nom)
{
    return UniChemin(UniChaine(nom, UniChaine::kCodageUTF8));
}

UniChemin VerificationMerlaces::C(char const *dossier, char const *nom)
{
    return C(dossier).DonneChaineEnAjoutantComposantChemin(C(nom));
}

bool VerificationMerlaces::EffectueVerifications() const
{
    UniChemin const dossier = DonneDossierBase();
    for (typInfoVerif const &info : liste) {
        UniChemin const chemin = dossier.DonneChaineEnAjoutantComposantChemin(info.chemin);
        bool estDossier = false;
        if (!nbk::Fichier::FichierExiste(chemin, &estDossier) || estDossier ||
            nbk::Fichier::TailleFichier(chemin) != info.taille)
            return false;
    }
    return true;
}

void VerificationMerlaces::SommeDeControle(UniChemin const &fichier, unsigned char *somme)
{
    std::fill_n(somme, kTailleSomme, 0);
    bool estDossier = false;
    if (!nbk::Fichier::FichierExiste(fichier, &estDossier) || estDossier)
        return;
    uint64_t const n = nbk::Fichier::TailleFichier(fichier);
    uint64_t const pas = std::max<uint64_t>(1, n / kTailleSomme);
    try {
        nbk::Fichier f(fichier, nbk::Fichier::kLecture);
        for (uint64_t k = 0; k < kTailleSomme && k * pas < n; ++k) {
            f.Positionne(k * pas);
            unsigned char octet = 0;
            if (f.Donne(1, &octet) != 1)
                break;
            somme[k] = octet;
        }
        f.Ferme();
    } catch (nbk::exceptions::Exception const &) {
        // Unreadable: what was read stays, the rest is 0.
    }
}
