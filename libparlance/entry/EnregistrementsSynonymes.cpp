// The records of the synonyms article and the state of its generator.

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/articles/XMLGenerateurSynonymes.h"
#include "libparlance/constants/ClesAffichageArticles.h"

XMLGenerateurSynonymes::~XMLGenerateurSynonymes() = default;

namespace {

UniChaine const *const kIntensites[] = {&kOptionAffichageSynsIntensiteFaible, &kOptionAffichageSynsIntensiteNeutre,
                                        &kOptionAffichageSynsIntensiteForte, &kOptionAffichageSynsIntensiteToute};
UniChaine const *const kTris[] = {&kOptionAffichageSynsTriAlphabetique, &kOptionAffichageSynsTriLongueur,
                                  &kOptionAffichageSynsTriPertinence, &kOptionAffichageSynsTriFrequence};

} // namespace

UniChaine XMLGenerateurSynonymesImpl::Syn::ChainePourIntensite(int32_t intensite)
{
    if (intensite < 0 || intensite > 3)
        intensite = kToute;
    return *kIntensites[intensite];
}

int32_t XMLGenerateurSynonymesImpl::Syn::IntensitePourChaine(UniChaine const &chaine)
{
    for (int32_t i = 0; i < 4; ++i)
        if (*kIntensites[i] == chaine)
            return i;
    return 4;
}

bool XMLGenerateurSynonymesImpl::Syn::EstIntensite(int32_t demandee) const
{
    switch (demandee) {
    case kFaible:
        return (attributs & 0x4) != 0;
    case kNeutre:
        return (attributs & 0xC) == 0;
    case kForte:
        return (attributs & 0x8) != 0;
    default:
        return true;
    }
}

uint16_t XMLGenerateurSynonymesImpl::Syn::CompteVoirAussi() const
{
    uint64_t total = 0;
    for (auto const &niveau : voirAussi)
        if (niveau)
            total += niveau->Cardinalite();
    return static_cast<uint16_t>(total);
}

uint64_t XMLGenerateurSynonymesImpl::NivSyn::Cardinalite() const
{
    uint64_t total = syns.size();
    for (auto const &niveau : sousNiveaux)
        if (niveau)
            total += niveau->Cardinalite();
    return total;
}

UniChaine XMLGenerateurSynonymesImpl::NivSyn::ChProvenance() const
{
    return provenance == 1 ? UniChaine(u"SousUnSyn") : UniChaine();
}

XMLGenerateurSynonymesImpl::XMLGenerateurSynonymesImpl(ContextePerso const &, char const *locale,
                                                       nbk::TableTriee<UniChaine, UniChaine> const &options,
                                                       bool antonymes, bool drapeau)
    : options(options), tri(locale), antonymes(antonymes), drapeau(drapeau)
{
    if (UniChaine const *valeur = this->options.DonneValeur(kOptionAffichageSynsIntensite))
        intensite = Syn::IntensitePourChaine(*valeur);
    if (UniChaine const *valeur = this->options.DonneValeur(kOptionAffichageSynsTri)) {
        ordreTri = 4;
        for (int32_t i = 0; i < 4; ++i)
            if (*kTris[i] == *valeur) {
                ordreTri = i;
                break;
            }
    } else if (!antonymes) {
        ordreTri = 0;
    }
}

XMLGenerateurSynonymesImpl &XMLGenerateurSynonymesImpl::operator=(XMLGenerateurSynonymesImpl const &autre)
{
    if (this == &autre)
        return *this;
    XMLGenerateurOuvrageImpl::operator=(autre);
    options = autre.options;
    intensite = autre.intensite;
    tri = autre.tri;
    ordreTri = autre.ordreTri;
    antonymes = autre.antonymes;
    drapeau1 = autre.drapeau1;
    verifieVedetteDansFlexions = autre.verifieVedetteDansFlexions;
    drapeau3 = autre.drapeau3;
    drapeau = autre.drapeau;
    marques = autre.marques;
    niveaux = autre.niveaux;
    scalaire = autre.scalaire;
    masqueAffiche = autre.masqueAffiche;
    for (int i = 0; i < kNbElementsAffichables; ++i) {
        nbElements[i] = autre.nbElements[i];
        nbElementsSansCensure[i] = autre.nbElementsSansCensure[i];
    }
    compteIDLienUnique = autre.compteIDLienUnique;
    return *this;
}

XMLGenerateurSynonymesImpl::~XMLGenerateurSynonymesImpl() = default;

int32_t XMLGenerateurSynonymesImpl::DonneNbElementQuOnAffiche() const
{
    int32_t total = 0;
    for (int32_t n : nbElements)
        total += n;
    return total;
}

int32_t XMLGenerateurSynonymesImpl::DonneNbElementQuOnAffichePossible() const
{
    int32_t total = 0;
    for (int32_t n : nbElementsSansCensure)
        total += n;
    return total;
}

void XMLGenerateurSynonymesImpl::CompteNiveau(NivSyn const &niveau, bool articleCensure)
{
    if (niveau.type < 0 || niveau.type >= kNbElementsAffichables)
        return;
    int32_t nb = 0;
    for (Syn const &syn : niveau.syns)
        nb += 1 + static_cast<int32_t>(syn.sousSyns.size());
    nbElements[niveau.type] += nb;
    nbElementsSansCensure[niveau.type] += nb;
    if (niveau.censure && articleCensure)
        nbElements[niveau.type] -= nb;
}

bool XMLGenerateurSynonymesImpl::AContenuSansCensure()
{
    int64_t total = 0;
    for (int i = 0; i < kNbElementsAffichables; ++i)
        if ((masqueAffiche >> i) & 1u)
            total += nbElementsSansCensure[i];
    contenuSansCensure = total != 0;
    return contenuSansCensure;
}

UniChaine XMLGenerateurSynonymesImpl::DonneIDLienUnique()
{
    ++compteIDLienUnique;
    return UniChaine(UniChaine::kCodageUTF8, "syn_ident_%d", compteIDLienUnique);
}
