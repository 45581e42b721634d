#include "libparlance/personal/ArborescenceGuide.h"

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/personal/LiensEntree.h"

namespace {

// Article numbers from this one on are not counted as leaves.
constexpr int kPremierNoNonCompte = 64000;

struct OuvrageDico {
    nbk::ChaineN const &nom;
    int numero;
};

OuvrageDico const kOuvrages[] = {
    {ArborescenceGuide::kOuvrageDefinitions, ArborescenceGuide::LienDicoDef()},
    {ArborescenceGuide::kOuvrageLocutions, ArborescenceGuide::LienDicoLoc()},
    {ArborescenceGuide::kOuvrageConjugaison, ArborescenceGuide::LienDicoConj()},
    {ArborescenceGuide::kOuvrageSynonymes, ArborescenceGuide::LienDicoSyns()},
};

} // namespace

// ---- NoeudGuide, ArborescenceGuide ----

constinit nbk::ChaineN const ArborescenceGuide::kOuvrageDefinitions(u"definitions", TagStatique{});
constinit nbk::ChaineN const ArborescenceGuide::kOuvrageLocutions(u"locutions", TagStatique{});
constinit nbk::ChaineN const ArborescenceGuide::kOuvrageConjugaison(u"conjugaison", TagStatique{});
constinit nbk::ChaineN const ArborescenceGuide::kOuvrageSynonymes(u"synonymes", TagStatique{});
UniChaine const ArborescenceGuide::kNomArticleInvalide(u"ArticleInvalide.html");
UniChaine const ArborescenceGuide::kPrefixeArticleInexistant(u"NUL_ArticleInexistant");

NoeudGuide::~NoeudGuide() = default;
ArborescenceGuide::~ArborescenceGuide() = default;

ArborescenceGuide *ArborescenceGuide::DonneArborescence(eLangue langue)
{
    auto const &lien = libparlance::DonneLiensEntree().arborescenceDeLangue;
    return lien ? lien(langue) : nullptr;
}

NoeudGuide const *ArborescenceGuide::DonneNoeudGuide(ContextePerso const &contexte, IdArticle const &id)
{
    ArborescenceGuide const *arbre = DonneArborescence(id.langue);
    return arbre ? arbre->DonneNoeudGuide(contexte, id.noArticle) : nullptr;
}

int ArborescenceGuide::ArticleInexistant(eLangue langueArbre, eLangue langueDemandee)
{
    ArborescenceGuide const *arbre = DonneArborescence(langueArbre);
    return arbre ? arbre->NoArticleInexistant(langueDemandee) : ArticleInvalide();
}

int ArborescenceGuide::LienDicoSelonNomOuvrage(nbk::ChaineN const &nom)
{
    for (OuvrageDico const &o : kOuvrages)
        if (nom.Prete() == o.nom.Prete())
            return o.numero;
    return 0;
}

nbk::ChaineN ArborescenceGuide::NomOuvrageSelonLienDico(int numero)
{
    for (OuvrageDico const &o : kOuvrages)
        if (o.numero == numero)
            return o.nom;
    return nbk::ChaineN();
}

// ---- NoeudGuideImpl ----

NoeudGuideImpl::NoeudGuideImpl(int noArticle, int noParent, std::u16string_view titre, std::u16string_view nomFichier,
                               bool difficulte, bool multilingueSlmt, char const *,
                               std::initializer_list<IdArticle> voirAussi, std::initializer_list<IdArticle> equivalents,
                               Produits produits)
    : noArticle(noArticle), noParent(noParent), titre(titre), nomFichier(nomFichier), difficulte(difficulte),
      multilingueSlmt(multilingueSlmt), produits(produits), voirAussi(voirAussi), equivalents(equivalents)
{
}

NoeudGuideImpl::~NoeudGuideImpl() = default;

void NoeudGuideImpl::AjouteEnfant(NoeudGuideImpl *enfant)
{
    enfants.push_back(enfant);
    enfant->parent = this;
}

NoeudGuideImpl const &NoeudGuideImpl::EnfantALIndex(int position) const
{
    if (position < 0 || static_cast<std::size_t>(position) >= enfants.size())
        nbk::exceptions::LanceIndexHorsBorne(static_cast<uint64_t>(static_cast<int64_t>(position)), 0,
                                             static_cast<uint64_t>(enfants.size()) - 1);
    return *enfants[static_cast<std::size_t>(position)];
}

NoeudGuide const *NoeudGuideImpl::EnfantALIndex(ContextePerso const &contexte, int position) const
{
    if (position < 0 || static_cast<std::size_t>(position) >= enfants.size())
        return nullptr;
    NoeudGuideImpl const *enfant = enfants[static_cast<std::size_t>(position)];
    return enfant->EstValideSelonContexte(contexte) ? enfant : nullptr;
}

std::optional<unsigned> NoeudGuideImpl::TrouveIndex(NoeudGuide const *enfant) const
{
    for (std::size_t i = 0; i < enfants.size(); ++i)
        if (enfants[i] == enfant)
            return static_cast<unsigned>(i);
    return std::nullopt;
}

bool NoeudGuideImpl::EstValideSelonContexte(ContextePerso const &contexte) const
{
    if (!multilingueSlmt)
        return true;
    auto const &lien = libparlance::DonneLiensEntree().estMultilingue;
    return lien && lien(contexte);
}

int NoeudGuideImpl::NbEnfantsAffichables(ContextePerso const &contexte) const
{
    int n = 0;
    for (NoeudGuideImpl const *enfant : enfants)
        if (enfant->EstValideSelonContexte(contexte))
            ++n;
    return n;
}

NoeudGuide const *NoeudGuideImpl::DonnePremiereFeuille(ContextePerso const &contexte) const
{
    for (NoeudGuideImpl const *enfant : enfants)
        if (enfant->EstValideSelonContexte(contexte))
            return enfant->DonnePremiereFeuille(contexte);
    return this;
}

NoeudGuide const *NoeudGuideImpl::DonneDerniereFeuille(ContextePerso const &contexte) const
{
    for (auto e = enfants.rbegin(); e != enfants.rend(); ++e)
        if ((*e)->EstValideSelonContexte(contexte))
            return (*e)->DonneDerniereFeuille(contexte);
    return this;
}

NoeudGuide const *NoeudGuideImpl::DonneFeuilleSuivante(ContextePerso const &contexte) const
{
    NoeudGuideImpl const *courant = this;
    for (NoeudGuideImpl const *p = parent; p != nullptr; courant = p, p = p->parent) {
        std::optional<unsigned> const i = p->TrouveIndex(courant);
        if (!i)
            continue;
        for (int j = static_cast<int>(*i) + 1; j < p->NbEnfants(); ++j)
            if (NoeudGuide const *frere = p->EnfantALIndex(contexte, j))
                return frere->DonnePremiereFeuille(contexte);
    }
    return nullptr;
}

NoeudGuide const *NoeudGuideImpl::DonneFeuillePrecedente(ContextePerso const &contexte) const
{
    NoeudGuideImpl const *courant = this;
    for (NoeudGuideImpl const *p = parent; p != nullptr; courant = p, p = p->parent) {
        std::optional<unsigned> const i = p->TrouveIndex(courant);
        if (!i)
            continue;
        for (int j = static_cast<int>(*i) - 1; j >= 0; --j)
            if (NoeudGuide const *frere = p->EnfantALIndex(contexte, j))
                return frere->DonneDerniereFeuille(contexte);
    }
    return nullptr;
}

NoeudGuide const *NoeudGuideImpl::DonneGuidePrincipal() const
{
    NoeudGuideImpl const *noeud = this;
    while (noeud->parent != nullptr && noeud->parent->parent != nullptr)
        noeud = noeud->parent;
    return noeud;
}

int NoeudGuideImpl::DonneNbFeuilles(ContextePerso const &contexte) const
{
    if (enfants.empty())
        return noArticle < kPremierNoNonCompte ? 1 : 0;
    int n = 0;
    for (NoeudGuideImpl const *enfant : enfants)
        if (enfant->EstValideSelonContexte(contexte))
            n += enfant->DonneNbFeuilles(contexte);
    return n;
}

// ---- ArborescenceGuideImpl ----

ArborescenceGuideImpl::ArborescenceGuideImpl() = default;

ArborescenceGuideImpl::ArborescenceGuideImpl(NoeudGuideImpl *table, unsigned nombre) : table(table)
{
    ConstruisArborescence(nombre);
}

ArborescenceGuideImpl::~ArborescenceGuideImpl()
{
    if (racine)
        for (NoeudGuideImpl *enfant : racine->enfants)
            enfant->parent = nullptr;
}

void ArborescenceGuideImpl::ConstruisArborescence(unsigned nombre)
{
    racine = std::make_unique<NoeudGuideImpl>();
    indexNomsFichiers.clear();
    indexNumeros.clear();
    if (table == nullptr)
        return;
    for (unsigned k = 0; k < nombre; ++k) {
        table[k].enfants.clear();
        table[k].parent = nullptr;
    }
    UniChaine const &invalide = kNomArticleInvalide;
    UniChaine const &inexistant = kPrefixeArticleInexistant;
    // The nodes from the root to the last one linked.
    std::vector<NoeudGuideImpl *> chemin{racine.get()};
    for (unsigned k = 0; k < nombre; ++k) {
        NoeudGuideImpl &entree = table[k];
        if (entree.noArticle == 0 || entree.nomFichier == invalide || (entree.produits & NoeudGuideImpl::kProduitCourant) == 0)
            continue;
        indexNumeros.emplace(entree.noArticle, k);
        indexNomsFichiers[entree.nomFichier].push_back(entree.noArticle);
        if (entree.nomFichier.CommencePar(inexistant))
            continue;
        while (!chemin.empty() && chemin.back()->noArticle != entree.noParent)
            chemin.pop_back();
        if (chemin.empty())
            break;
        chemin.back()->AjouteEnfant(&entree);
        chemin.push_back(&entree);
    }
}

NoeudGuideImpl const *ArborescenceGuideImpl::TrouveNoeud(int noArticle) const
{
    auto const it = indexNumeros.find(noArticle);
    return it == indexNumeros.end() ? nullptr : &table[it->second];
}

NoeudGuide const *ArborescenceGuideImpl::DonneNoeudGuide(ContextePerso const &contexte, int noArticle) const
{
    NoeudGuideImpl const *noeud = TrouveNoeud(noArticle);
    return noeud && noeud->EstValideSelonContexte(contexte) ? noeud : nullptr;
}

NoeudGuide const *ArborescenceGuideImpl::DonneGuidePrincipal(int noArticle) const
{
    NoeudGuideImpl const *noeud = TrouveNoeud(noArticle);
    return noeud ? noeud->DonneGuidePrincipal() : nullptr;
}

UniChaine ArborescenceGuideImpl::DonneNomGuide(int noArticle) const
{
    NoeudGuide const *guide = DonneGuidePrincipal(noArticle);
    return guide ? guide->Titre() : UniChaine();
}

NoeudGuide const *ArborescenceGuideImpl::DonnePremiereFeuille(ContextePerso const &contexte) const
{
    return racine->DonnePremiereFeuille(contexte);
}

NoeudGuide const *ArborescenceGuideImpl::GuideFrancaisAnglais(ContextePerso const &contexte) const
{
    constexpr int kPosition = 11;
    return racine->NbEnfants() <= kPosition ? nullptr : racine->EnfantALIndex(contexte, kPosition);
}

int ArborescenceGuideImpl::TrouveNoArticle(UniChaine const &nomFichier) const
{
    auto const it = indexNomsFichiers.find(nomFichier);
    return it == indexNomsFichiers.end() || it->second.empty() ? 0 : it->second.front();
}

std::list<int> ArborescenceGuideImpl::TrouveNosArticles(UniChaine const &nomFichier) const
{
    auto const it = indexNomsFichiers.find(nomFichier);
    return it == indexNomsFichiers.end() ? std::list<int>() : it->second;
}

std::vector<IdArticle> ArborescenceGuideImpl::Filtre(ContextePerso const &contexte, std::vector<IdArticle> const &liste)
{
    std::vector<IdArticle> gardes;
    for (IdArticle const &id : liste)
        if (ArborescenceGuide::DonneNoeudGuide(contexte, id) != nullptr)
            gardes.push_back(id);
    return gardes;
}

std::vector<IdArticle> ArborescenceGuideImpl::DonneVoirAussi(ContextePerso const &contexte, int noArticle) const
{
    NoeudGuideImpl const *noeud = TrouveNoeud(noArticle);
    return noeud ? Filtre(contexte, noeud->VoirAussi()) : std::vector<IdArticle>();
}

std::vector<IdArticle> ArborescenceGuideImpl::DonneEquivalents(ContextePerso const &contexte, int noArticle) const
{
    NoeudGuideImpl const *noeud = TrouveNoeud(noArticle);
    return noeud ? Filtre(contexte, noeud->Equivalents()) : std::vector<IdArticle>();
}
