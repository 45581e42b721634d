// Finding and marking the headword's occurrences in a text: the texts that stand
// for the words, their stretches in the text, and the text written with them.

#include <algorithm>
#include <cstdint>

#include "libparlance/articles/XMLGenerateurOuvrageImpl.h"
#include "libparlance/constants/VocabulaireOuvrage.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"

void XMLGenerateurOuvrageImpl::TrouveVedettesASurligner(InterfaceRovavo *interface,
                                                        std::list<InterfaceRovavo_MotResultat *> const &mots,
                                                        ListeTextesASurligner &textes, eTypeSurlignement type)
{
    std::set<UniChaine> vus;
    auto ajoute = [&](UniChaine const &texte) {
        if (!texte.EstVide() && vus.insert(texte).second)
            textes.emplace_back(type, texte);
    };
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

void XMLGenerateurOuvrageImpl::TrouveIntervalleSurligneVedetteAvecListeChaine(UniChaine const &texte,
                                                                              ListeTextesASurligner const &textes,
                                                                              std::set<PositionSurlignement> &positions,
                                                                              bool motsEntiers)
{
    for (auto const &[type, motif] : textes) {
        if (motif.EstVide())
            continue;
        UniChaine::Plage plage{};
        unsigned int debut = 0;
        while (motsEntiers ? texte.ContientMotEntier(motif, &plage, debut, UniChaine::kMalgrayCasse)
                           : texte.Contient(motif, &plage, debut, UniChaine::kMalgrayCasse)) {
            if (plage.longueur == 0)
                break;
            positions.insert({static_cast<int32_t>(plage.position), static_cast<int32_t>(plage.longueur), type});
            debut = plage.position + plage.longueur;
        }
    }
}

void XMLGenerateurOuvrageImpl::SurligneVedetteAvecListePositionSurlignement(
    UniChaine const &texte, std::set<PositionSurlignement> const &positions, UniChaine &sortie, int *nbMarques,
    int *nbMasques)
{
    std::u16string const &t = texte.Texte();
    std::u16string ecrit;
    std::size_t lu = 0;
    for (PositionSurlignement const &p : positions) {
        // Clipped to the text: a stretch wholly outside it marks nothing.
        int64_t const taille = static_cast<int64_t>(t.size());
        auto const debut = static_cast<std::size_t>(std::clamp<int64_t>(p.debut, 0, taille));
        auto const fin = static_cast<std::size_t>(
            std::clamp<int64_t>(static_cast<int64_t>(p.debut) + std::max(p.longueur, 0), 0, taille));
        if (debut < lu || debut >= fin)
            continue;
        ecrit.append(t, lu, debut - lu);
        if (p.type == kSurlignementMasque) {
            ecrit.append(fin - debut, u'*');
            if (nbMasques)
                ++*nbMasques;
        } else {
            ecrit += vocabulaireouvrage::kDebutSurlignay.Texte();
            ecrit.append(t, debut, fin - debut);
            ecrit += vocabulaireouvrage::kFinSurlignay.Texte();
            if (nbMarques)
                ++*nbMarques;
        }
        lu = fin;
    }
    ecrit.append(t, lu, std::u16string::npos);
    sortie = UniChaine(ecrit);
}
