// Ligatures of nbk::ChaineN: joining two letters into œ, Œ, æ, Æ, splitting them,
// and listing the forms of a word in which each ligature site is joined or split.
//
// Each site doubles the number of forms, and the word may come from a user's text:
// past kNbMaxSitesLigatureDeveloppes sites only the unchanged and the fully
// converted forms are listed, so a crafted word cannot exhaust time or memory.

#include <string>
#include <vector>

#include "libcorekit/foundation/EnsembleTriay.h"
#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniCaractere.h"

namespace nbk {

namespace {

// A place of the text where a ligature stands (split forms) or could be formed
// (joined forms): its position, the units it takes there, and the other form.
struct Site {
    std::size_t position;
    std::size_t nbUnites;
    char16_t const *autreForme;
    std::size_t nbAutre;
};

std::size_t LongueurComposants(UniCaractere::typInfoLigature const &ligne)
{
    std::size_t n = 0;
    while (n < 3 && ligne.decomposition[n] != 0)
        ++n;
    return n;
}

// The first row of the table whose letters stand at p (exact comparison), or null.
UniCaractere::typInfoLigature const *LigneALaPosition(char16_t const *texte, std::size_t longueur, std::size_t p)
{
    for (UniCaractere::typInfoLigature const &ligne : UniCaractere::gInfosLigature) {
        std::size_t const n = LongueurComposants(ligne);
        if (n == 0 || n > longueur - p)
            continue;
        bool egal = true;
        for (std::size_t k = 0; k < n && egal; ++k)
            egal = texte[p + k] == ligne.decomposition[k];
        if (egal)
            return &ligne;
    }
    return nullptr;
}

UniCaractere::typInfoLigature const *LigneDeLigature(char16_t c)
{
    for (UniCaractere::typInfoLigature const &ligne : UniCaractere::gInfosLigature)
        if (ligne.ligature == c)
            return &ligne;
    return nullptr;
}

// Every ligature of the text, with its letters as the other form.
std::vector<Site> SitesDeligature(char16_t const *texte, std::size_t longueur, ChaineN::EnsembleCars *ligatures)
{
    std::vector<Site> sites;
    for (std::size_t p = 0; p < longueur; ++p) {
        if (!UniCaractere::EstLigature(texte[p]))
            continue;
        UniCaractere::typInfoLigature const *ligne = LigneDeLigature(texte[p]);
        if (ligne == nullptr)
            continue;
        if (ligatures != nullptr)
            ligatures->Insere(UniCaractere::Minuscule(ligne->ligature));
        sites.push_back({p, 1, ligne->decomposition, LongueurComposants(*ligne)});
    }
    return sites;
}

// Every place where the letters of a ligature stand, scanned left to right; the
// letters of one place are never part of the next (every pair ends in E or e and
// starts with O, o, A or a).
std::vector<Site> SitesLigature(char16_t const *texte, std::size_t longueur, ChaineN::EnsembleCars *ligatures)
{
    std::vector<Site> sites;
    std::size_t p = 0;
    while (p + 1 < longueur) {
        UniCaractere::typInfoLigature const *ligne = LigneALaPosition(texte, longueur, p);
        if (ligne == nullptr) {
            ++p;
            continue;
        }
        if (ligatures != nullptr)
            ligatures->Insere(UniCaractere::Minuscule(ligne->ligature));
        std::size_t const n = LongueurComposants(*ligne);
        sites.push_back({p, n, &ligne->ligature, 1});
        p += n;
    }
    return sites;
}

// The text with the sites whose bit is set in choix (site 0 is bit 0) turned into
// their other form; choix with every bit set converts them all.
ChaineN FormeAvecChoix(char16_t const *texte, std::size_t longueur, std::vector<Site> const &sites, uint64_t choix,
                       bool tous)
{
    std::u16string resultat;
    resultat.reserve(longueur + sites.size());
    std::size_t lu = 0;
    for (std::size_t j = 0; j < sites.size(); ++j) {
        Site const &site = sites[j];
        if (!tous && ((choix >> j) & 1) == 0)
            continue;
        resultat.append(texte + lu, site.position - lu);
        resultat.append(site.autreForme, site.nbAutre);
        lu = site.position + site.nbUnites;
    }
    resultat.append(texte + lu, longueur - lu);
    return ChaineN(resultat.data(), resultat.size());
}

// The unchanged text first, then each combination with the first site changing
// fastest, the fully converted text last; past the cap only the first and last.
ListeC<ChaineN> ListeDesFormes(ChaineN const &chaine, std::vector<Site> const &sites)
{
    ListeC<ChaineN> formes;
    formes.Ajoute(chaine);
    if (sites.empty())
        return formes;
    char16_t const *texte = chaine.PreteUniCString();
    std::size_t const longueur = chaine.Longueur();
    if (sites.size() > ChaineN::kNbMaxSitesLigatureDeveloppes) {
        formes.Ajoute(FormeAvecChoix(texte, longueur, sites, 0, true));
        return formes;
    }
    uint64_t const nbFormes = uint64_t(1) << sites.size();
    for (uint64_t choix = 1; choix < nbFormes; ++choix)
        formes.Ajoute(FormeAvecChoix(texte, longueur, sites, choix, false));
    return formes;
}

} // namespace

// 'oe' becomes œ and 'OE' Œ; 'Oe' and 'oE' stay as they are.
ChaineN &ChaineN::Ligature()
{
    for (std::size_t p = 0; p < Longueur(); ++p) {
        UniCaractere::typInfoLigature const *ligne = LigneALaPosition(PreteUniCString(), Longueur(), p);
        if (ligne != nullptr)
            Remplace(p, LongueurComposants(*ligne), &ligne->ligature, 1);
    }
    return *this;
}

ChaineN &ChaineN::Deligature()
{
    std::size_t p = 0;
    while (p < Longueur()) {
        char16_t composants[10];
        unsigned int n = 0;
        char16_t const c = PreteUniCString()[p];
        if (UniCaractere::EstLigature(c) && UniCaractere::DecompositionLigature(c, composants, 10, &n) && n > 0) {
            Remplace(p, 1, composants, n);
            p += n;
        } else {
            ++p;
        }
    }
    return *this;
}

ChaineN ChaineN::Ligature() const
{
    ChaineN copie(*this);
    copie.Ligature();
    return copie;
}

ChaineN ChaineN::Deligature() const
{
    ChaineN copie(*this);
    copie.Deligature();
    return copie;
}

ListeC<ChaineN> ChaineN::FormeDeligaturee(EnsembleCars *ligatures) const
{
    std::vector<Site> const sites = SitesDeligature(PreteUniCString(), Longueur(), ligatures);
    ListeC<ChaineN> formes;
    formes.Ajoute(*this);
    if (!sites.empty())
        formes.Ajoute(FormeAvecChoix(PreteUniCString(), Longueur(), sites, 0, true));
    return formes;
}

ListeC<ChaineN> ChaineN::FormesDeligatureesPossibles(EnsembleCars *ligatures) const
{
    return ListeDesFormes(*this, SitesDeligature(PreteUniCString(), Longueur(), ligatures));
}

ListeC<ChaineN> ChaineN::FormesLigatureesPossibles(EnsembleCars *ligatures) const
{
    if (Longueur() < 2)
        return ListeDesFormes(*this, {});
    return ListeDesFormes(*this, SitesLigature(PreteUniCString(), Longueur(), ligatures));
}

} // namespace nbk
