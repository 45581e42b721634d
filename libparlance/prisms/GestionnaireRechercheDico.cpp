#include "libparlance/prisms/GestionnaireRechercheDico.h"

#include <mutex>
#include <utility>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/constants/OptionsRechercheDico.h"

namespace rdico {

GestionnaireRechercheDico::Iterateur::Iterateur(GestionnaireRechercheDico const &gestionnaire, uint32_t masque,
                                                int32_t filtre)
    : verrou(gestionnaire.verrou)
{
    recherches = gestionnaire.Selectionne(masque, filtre);
}

GestionnaireRechercheDico::Iterateur::~Iterateur() = default;

bool GestionnaireRechercheDico::Iterateur::Prochain()
{
    if (position >= recherches.size())
        return false;
    ++position;
    return position <= recherches.size();
}

InterfaceRechercheDico *GestionnaireRechercheDico::Iterateur::Objet() const
{
    return position == 0 || position > recherches.size() ? nullptr : recherches[position - 1];
}

GestionnaireRechercheDico::GestionnaireRechercheDico() = default;
GestionnaireRechercheDico::~GestionnaireRechercheDico() = default;

void GestionnaireRechercheDico::Ajoute(std::unique_ptr<InterfaceRechercheDico> recherche, bool perso, bool glossaire)
{
    if (!recherche)
        return;
    std::unique_lock verrouExclusif(verrou);
    entrees.push_back(Entree{std::move(recherche), true, perso, glossaire});
}

void GestionnaireRechercheDico::MetsActif(nbk::ChaineN const &identDico, bool actif)
{
    std::unique_lock verrouExclusif(verrou);
    for (Entree &e : entrees)
        if (e.recherche->IdentDico() == identDico)
            e.actif = actif;
}

std::vector<InterfaceRechercheDico *> GestionnaireRechercheDico::Selectionne(uint32_t masque, int32_t filtre) const
{
    std::vector<InterfaceRechercheDico *> choisies;
    for (Entree const &e : entrees) {
        if (!e.actif || (e.recherche->MasqueLangues() & masque) == 0)
            continue;
        bool const merlace = e.recherche->EstDicoMerlace();
        if ((filtre == kMerlaceSeulement && !merlace) || (filtre == kAutresQueMerlace && merlace) ||
            (filtre == kDicosPersoSeulement && !e.perso))
            continue;
        choisies.push_back(e.recherche.get());
    }
    return choisies;
}

GestionnaireRechercheDico::Iterateur GestionnaireRechercheDico::IterRechercheDicos(uint32_t masque,
                                                                                   int32_t filtre) const
{
    return Iterateur(*this, masque, filtre);
}

nbk::ListeT<InterfaceRechercheDico *> GestionnaireRechercheDico::RecherchesDicos(uint32_t masque,
                                                                                 int32_t filtre) const
{
    std::shared_lock verrouPartage(verrou);
    nbk::ListeT<InterfaceRechercheDico *> liste;
    for (InterfaceRechercheDico *r : Selectionne(masque, filtre))
        liste.Ajoute(r);
    return liste;
}

GestionnaireRechercheDico::Entree const *GestionnaireRechercheDico::TrouveEntree(nbk::ChaineN const &identDico) const
{
    for (Entree const &e : entrees)
        if (e.recherche->IdentDico() == identDico)
            return &e;
    return nullptr;
}

InterfaceRechercheDico *GestionnaireRechercheDico::ProxyRechercheDicoIdent(nbk::ChaineN const &identDico) const
{
    std::shared_lock verrouPartage(verrou);
    for (Entree const &e : entrees)
        if (e.actif && e.recherche->IdentDico() == identDico)
            return e.recherche.get();
    return nullptr;
}

bool GestionnaireRechercheDico::EstActif(nbk::ChaineN const &identDico) const
{
    std::shared_lock verrouPartage(verrou);
    Entree const *e = TrouveEntree(identDico);
    return e && e->actif;
}

bool GestionnaireRechercheDico::EstGlossaire(nbk::ChaineN const &identDico) const
{
    std::shared_lock verrouPartage(verrou);
    Entree const *e = TrouveEntree(identDico);
    return e && e->glossaire;
}

void GestionnaireRechercheDico::Cherche(nbk::ChaineN const &texte, InterfaceRechercheDico::TableOptions const &options,
                                        ListeInfoFormes &trouvees, eLangue langue) const
{
    InterfaceRechercheDico::TableOptions copie(options);
    uint32_t const masque = 1u << static_cast<int32_t>(langue);
    copie.InsereOuRemplace(BitsLanguesActives, masque);
    std::shared_lock verrouPartage(verrou);
    for (InterfaceRechercheDico *r : Selectionne(masque, kTous))
        r->DonneMots(texte, copie, trouvees, nullptr);
}

} // namespace rdico
