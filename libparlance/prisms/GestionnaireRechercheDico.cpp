#include "libparlance/prisms/GestionnaireRechercheDico.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <utility>

#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/persodicts/InfoFormeDico.h"

namespace rdico {

namespace {

bool PasseFiltre(InterfaceRechercheDico const &recherche, bool personnel, unsigned filtre)
{
    switch (filtre) {
    case GestionnaireRechercheDico::kFiltreTous:
        return true;
    case GestionnaireRechercheDico::kFiltreAutres:
        return !recherche.EstDicoMerlace();
    case GestionnaireRechercheDico::kFiltrePrincipaux:
        return recherche.EstDicoMerlace();
    case GestionnaireRechercheDico::kFiltrePersonnels:
        return personnel;
    default:
        return false;
    }
}

// Whether the form's inflection list (4-byte entries, the number in the first
// byte, ended by 0xFF) holds the inflection.
bool ContientFlexion(InfoFormeDico const &forme, uint16_t flexion)
{
    unsigned char const *p = forme.DonneNosFlexions();
    if (p == nullptr)
        return false;
    for (; *p != 0xFF; p += 4)
        if (*p == flexion)
            return true;
    return false;
}

} // namespace

GestionnaireRechercheDico::Iterateur::Iterateur(std::shared_mutex &verrou_,
                                                std::vector<InterfaceRechercheDico *> recherches_)
    : verrou(verrou_, std::adopt_lock), recherches(std::move(recherches_))
{
}

GestionnaireRechercheDico::Iterateur::~Iterateur() = default;

bool GestionnaireRechercheDico::Iterateur::Prochain()
{
    if (suivant >= recherches.size()) {
        courant = nullptr;
        return false;
    }
    courant = recherches[suivant++];
    return true;
}

InterfaceRechercheDico *GestionnaireRechercheDico::Iterateur::Objet() const
{
    return courant;
}

GestionnaireRechercheDico::GestionnaireRechercheDico() = default;
GestionnaireRechercheDico::~GestionnaireRechercheDico() = default;

void GestionnaireRechercheDico::Ajoute(std::shared_ptr<InterfaceRechercheDico> recherche, bool personnel,
                                       bool glossaire)
{
    if (!recherche)
        return;
    Entree entree{recherche, recherche->DonneIdentDico(), true, personnel, glossaire};
    std::unique_lock const verrouille(verrou);
    auto const meme = std::find_if(entrees.begin(), entrees.end(),
                                   [&](Entree const &e) { return e.ident == entree.ident; });
    if (meme != entrees.end())
        *meme = std::move(entree);
    else
        entrees.push_back(std::move(entree));
}

bool GestionnaireRechercheDico::Retire(nbk::ChaineN const &identDico)
{
    std::unique_lock const verrouille(verrou);
    auto const it =
        std::find_if(entrees.begin(), entrees.end(), [&](Entree const &e) { return e.ident == identDico; });
    if (it == entrees.end())
        return false;
    entrees.erase(it);
    return true;
}

bool GestionnaireRechercheDico::MetsActif(nbk::ChaineN const &identDico, bool actif)
{
    std::unique_lock const verrouille(verrou);
    for (Entree &e : entrees)
        if (e.ident == identDico) {
            e.actif = actif;
            return true;
        }
    return false;
}

std::vector<InterfaceRechercheDico *> GestionnaireRechercheDico::Selection(uint32_t masqueLangues,
                                                                          unsigned filtre) const
{
    std::vector<InterfaceRechercheDico *> choisies;
    for (Entree const &e : entrees)
        if (e.actif && (e.recherche->DonneMasqueLangues() & masqueLangues) != 0 &&
            PasseFiltre(*e.recherche, e.personnel, filtre))
            choisies.push_back(e.recherche.get());
    return choisies;
}

GestionnaireRechercheDico::Iterateur GestionnaireRechercheDico::IterRechercheDicos(uint32_t masqueLangues,
                                                                                   unsigned filtre) const
{
    verrou.lock_shared();
    std::vector<InterfaceRechercheDico *> choisies;
    try {
        choisies = Selection(masqueLangues, filtre == kFiltrePersonnels ? kFiltreTous : filtre);
    } catch (...) {
        verrou.unlock_shared();
        throw;
    }
    return Iterateur(verrou, std::move(choisies));
}

nbk::ListeT<InterfaceRechercheDico *> GestionnaireRechercheDico::RecherchesDicos(uint32_t masqueLangues,
                                                                                unsigned filtre) const
{
    std::vector<InterfaceRechercheDico *> choisies;
    {
        std::shared_lock const verrouille(verrou);
        choisies = Selection(masqueLangues, filtre);
    }
    nbk::ListeT<InterfaceRechercheDico *> liste;
    for (InterfaceRechercheDico *r : choisies)
        liste.Ajoute(r);
    return liste;
}

GestionnaireRechercheDico::Entree const *GestionnaireRechercheDico::Trouve(nbk::ChaineN const &identDico) const
{
    for (Entree const &e : entrees)
        if (e.ident == identDico)
            return &e;
    return nullptr;
}

InterfaceRechercheDico *GestionnaireRechercheDico::ProxyRechercheDicoIdent(nbk::ChaineN const &identDico) const
{
    std::shared_lock const verrouille(verrou);
    Entree const *e = Trouve(identDico);
    return e != nullptr && e->actif ? e->recherche.get() : nullptr;
}

bool GestionnaireRechercheDico::EstActif(nbk::ChaineN const &identDico) const
{
    std::shared_lock const verrouille(verrou);
    Entree const *e = Trouve(identDico);
    return e != nullptr && e->actif;
}

bool GestionnaireRechercheDico::EstGlossaire(nbk::ChaineN const &identDico) const
{
    std::shared_lock const verrouille(verrou);
    Entree const *e = Trouve(identDico);
    return e != nullptr && e->glossaire;
}

void GestionnaireRechercheDico::Cherche(nbk::ChaineN const &texte, TableOptions const &options,
                                        ListeFormes &trouvees, eLangue langue) const
{
    ChercheSelon(texte, options, trouvees, langue, kFiltreTous);
}

void GestionnaireRechercheDico::ChercheMotDansDicosPersos(nbk::ChaineN const &texte, TableOptions const &options,
                                                          ListeFormes &trouvees, eLangue langue) const
{
    ChercheSelon(texte, options, trouvees, langue, kFiltrePersonnels);
}

void GestionnaireRechercheDico::ChercheSelon(nbk::ChaineN const &texte, TableOptions const &options,
                                             ListeFormes &trouvees, eLangue langue, unsigned filtre) const
{
    uint32_t const bit = 1u << static_cast<uint32_t>(langue);
    TableOptions copie = options;
    copie[BitsLanguesActives] = bit;
    std::shared_lock const verrouille(verrou);
    for (InterfaceRechercheDico *r : Selection(bit, filtre))
        r->DonneMots(texte, copie, trouvees, nullptr);
}

std::shared_ptr<InfoFormeDico> GestionnaireRechercheDico::DonneInfoFormePourNoMotIdentDico(
    int noMot, nbk::ChaineN const &identDico, UniChaine const &texte, int condition, uint16_t flexion) const
{
    if (noMot == 0)
        return nullptr;
    std::shared_lock const verrouille(verrou);
    Entree const *e = Trouve(identDico);
    if (e == nullptr || !e->actif)
        return nullptr;
    InterfaceRechercheDico &recherche = *e->recherche;
    std::u16string const brut = texte;
    nbk::ChaineN chaine{std::u16string_view(brut)};
    if (chaine.EstVide()) {
        nbk::ListeT<unsigned int> nos;
        nos.Ajoute(static_cast<unsigned int>(noMot));
        nbk::ListeT<ListeInfoFormes> formesDuMot;
        recherche.DonneMotPourNos(nos, formesDuMot, nullptr, nullptr);
        if (formesDuMot.EstVide() || formesDuMot[0].EstVide())
            return nullptr;
        chaine = formesDuMot[0][0]->DonneChaine();
    }
    InterfaceRechercheDico::TableOptions options;
    options[MalgrayCasse] = 1;
    options[BitsLanguesActives] = 6;
    options[InclurePlusieursFormesParMot] = flexion != 0 ? 1 : 0;
    ListeInfoFormes trouvees;
    recherche.DonneMots(chaine, options, trouvees, nullptr);
    std::shared_ptr<InfoFormeDico> premiere;
    for (std::size_t i = 0; i < trouvees.Taille(); ++i) {
        std::shared_ptr<InfoFormeDico> const &f = trouvees[i];
        if (!f || f->DonneNoMot() != static_cast<unsigned int>(noMot))
            continue;
        if (condition != -1 && f->DonneNoCateg() != static_cast<unsigned int>(condition))
            continue;
        if (flexion == 0 || ContientFlexion(*f, flexion))
            return f;
        if (!premiere)
            premiere = f;
    }
    return premiere;
}

} // namespace rdico
