#include "libtextfilters/converters/AnalyseurGenerique.h"

AnalyseurGenerique::AnalyseurGenerique(nbk::ChaineNAvecAttributs const &texte,
                                       CallbackRemplacement const &remplacement, CallbackStyle const &style)
    : texte(texte), rappelRemplacement(remplacement), rappelStyle(style), debut(0), fin(texte.Longueur())
{
}

AnalyseurGenerique::~AnalyseurGenerique() = default;

void AnalyseurGenerique::MasqueIntervalle(uint64_t debutMasque, uint64_t finMasque)
{
    RemplaceIntervalle(debutMasque, finMasque, nbk::ChaineN());
}

void AnalyseurGenerique::RemplaceIntervalle(uint64_t debutR, uint64_t finR, nbk::ChaineN const &texteR)
{
    if (finR <= texte.Longueur() && debutR < finR)
        rappelRemplacement(IntervalleFiltre(debutR, finR), texteR, kAttributsBalisage);
}

void AnalyseurGenerique::AppliqueStyle(uint64_t debutS, uint64_t finS, uint32_t style)
{
    if (finS <= texte.Longueur() && debutS < finS)
        rappelStyle(IntervalleFiltre(debutS, finS), style);
}

void AnalyseurGenerique::RemplaceOccurrences(PaireRemplacement const &paire)
{
    nbk::ChaineN const &chaine = texte.Chaine();
    uint64_t const n = paire.motif.Longueur();
    if (n == 0)
        return;
    std::size_t p = 0;
    std::size_t depuis = 0;
    while (depuis < chaine.Longueur() && chaine.Contient(paire.motif, &p, depuis, nbk::ChaineN::kMalgrayRien)) {
        if (p + n > fin)
            return;
        if (p == 0 || chaine[p - 1] != u'\\')
            RemplaceIntervalle(p, p + n, paire.remplacement);
        depuis = p + n;
    }
}

bool AnalyseurGenerique::MarqueNonEchappeeALaPos(nbk::ChaineN const &marque, nbk::ChaineN::Plage &plage,
                                                 uint64_t position) const
{
    nbk::ChaineN const &chaine = texte.Chaine();
    if (marque.EstVide() || position >= chaine.Longueur() || marque.Longueur() > chaine.Longueur() - position)
        return false;
    if (!chaine.ContientALaPos(marque, position, nbk::ChaineN::kMalgrayRien))
        return false;
    if (position > 0 && chaine[position - 1] == u'\\')
        return false;
    plage = {position, marque.Longueur()};
    return true;
}

bool AnalyseurGenerique::ChercheMarqueNonEchappee(nbk::ChaineN const &marque, nbk::ChaineN::Plage &plage,
                                                  uint64_t depuis) const
{
    nbk::ChaineN const &chaine = texte.Chaine();
    if (marque.EstVide())
        return false;
    std::size_t p = 0;
    while (depuis < chaine.Longueur() && chaine.Contient(marque, &p, depuis, nbk::ChaineN::kMalgrayRien)) {
        if (p + marque.Longueur() > fin)
            return false;
        if (p > 0 && chaine[p - 1] == u'\\') {
            depuis = p + marque.Longueur();
            continue;
        }
        plage = {p, marque.Longueur()};
        return true;
    }
    return false;
}
