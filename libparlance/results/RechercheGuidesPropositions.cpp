#include "libparlance/results/RechercheGuidesPropositions.h"

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Serialiseur.h"

using nbk::SerialiseurVarElias;

bool RechercheGuidesPropositions::InfoPourForme::operator<(InfoPourForme const &autre) const
{
    if (nombre3 != autre.nombre3)
        return nombre3 < autre.nombre3;
    if (debut != autre.debut)
        return debut < autre.debut;
    return fin < autre.fin;
}

uint64_t RechercheGuidesPropositions::InfoPourForme::Ecris(nbk::FluxSortie &flux) const
{
    uint64_t const position = SerialiseurVarElias::Ecris(flux, debut);
    SerialiseurVarElias::Ecris(flux, fin);
    SerialiseurVarElias::Ecris(flux, nombre3);
    SerialiseurVarElias::Ecris(flux, nombre4);
    unsigned char drapeaux = 0;
    if (place == 2)
        drapeaux |= kBitEstDansTitre;
    if (estMasqueePourTouch)
        drapeaux |= kBitEstMasqueePourTouch;
    if (estDansSousTitre)
        drapeaux |= kBitEstDansSousTitre;
    nbk::Serialiseur<unsigned char>::Ecris(flux, drapeaux);
    return position;
}

void RechercheGuidesPropositions::InfoPourForme::Lis(nbk::FluxEntree &flux)
{
    unsigned int d = 0, f = 0, n3 = 0, n4 = 0;
    unsigned char drapeaux = 0;
    SerialiseurVarElias::Lis(flux, &d);
    SerialiseurVarElias::Lis(flux, &f);
    SerialiseurVarElias::Lis(flux, &n3);
    SerialiseurVarElias::Lis(flux, &n4);
    nbk::Serialiseur<unsigned char>::Lis(flux, &drapeaux);
    debut = d;
    fin = f;
    nombre3 = n3;
    nombre4 = n4;
    place = (drapeaux & kBitEstDansTitre) ? 2 : 1;
    estMasqueePourTouch = (drapeaux & kBitEstMasqueePourTouch) != 0;
    estDansSousTitre = (drapeaux & kBitEstDansSousTitre) != 0;
}

void RechercheGuidesPropositions::InfoArticle::Lis(nbk::FluxEntree &flux)
{
    UniChaine t1, t2, t3, t4;
    unsigned int n = 0;
    nbk::Serialiseur<UniChaine>::Lis(flux, &t1);
    nbk::Serialiseur<UniChaine>::Lis(flux, &t2);
    nbk::Serialiseur<UniChaine>::Lis(flux, &t3);
    SerialiseurVarElias::Lis(flux, &n);
    nbk::Serialiseur<UniChaine>::Lis(flux, &t4);
    uint64_t nb = 0;
    SerialiseurVarElias::Lis(flux, &nb);
    // Each pair takes at least two bytes: a count beyond what remains is damaged data.
    if (nb > flux.DonneNbOctetsRestants() / 2)
        throw nbk::exceptions::ErreurDeserialisation(UniChaine(u"InfoArticle : nombre de paires au-delà des données"));
    Paires lues(nb == 0 ? Paires::kCapaciteDefaut : nb);
    for (uint64_t i = 0; i < nb; ++i) {
        unsigned int a = 0, b = 0;
        SerialiseurVarElias::Lis(flux, &a);
        SerialiseurVarElias::Lis(flux, &b);
        lues.Ajoute({a, b});
    }
    texte1 = std::move(t1);
    texte2 = std::move(t2);
    texte3 = std::move(t3);
    numero = n;
    texte4 = std::move(t4);
    paires = std::move(lues);
}

RechercheGuidesPropositions::RechercheGuidesPropositions(eLangue langue) : langue(langue) {}

RechercheGuidesPropositions::~RechercheGuidesPropositions() = default;
