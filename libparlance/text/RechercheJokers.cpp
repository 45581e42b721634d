#include "libparlance/text/RechercheJokers.h"

#include <algorithm>
#include <string>

#include "libcorekit/strings/UniCaractere.h"

namespace rdico {

namespace {

bool EstJoker(char16_t c)
{
    return c == u'#' || c == u'&' || c == u'*' || c == u'?' || c == u'_';
}

bool EntreAccolades(std::u16string_view s)
{
    return s.size() > 2 && s.front() == u'{' && s.back() == u'}';
}

std::u16string Reduis(std::u16string_view s)
{
    std::u16string r;
    r.reserve(s.size());
    for (char16_t c : s)
        if (c != u'*' || r.empty() || r.back() != u'*')
            r += c;
    return r;
}

} // namespace

bool ChaineContientJokers(nbk::ChaineN const &chaine)
{
    std::u16string_view const s = chaine.Prete();
    return EntreAccolades(s) || std::any_of(s.begin(), s.end(), EstJoker);
}

nbk::ChaineN ReduisEtoilesMultiples(nbk::ChaineN const &chaine)
{
    return nbk::ChaineN(std::u16string_view(Reduis(chaine.Prete())));
}

bool ChaineNEstPasEtoileSeule(nbk::ChaineN const &chaine)
{
    return !chaine.EstVide() && Reduis(chaine.Prete()) != u"*";
}

bool ChainePermetRechercheJokers(nbk::ChaineN const &chaine)
{
    return ChaineContientJokers(chaine) && ChaineNEstPasEtoileSeule(chaine);
}

nbk::ChaineN EnleveCaracteresJoker(nbk::ChaineN const &chaine)
{
    std::u16string r(chaine.Prete());
    std::erase_if(r, EstJoker);
    return nbk::ChaineN(std::u16string_view(r));
}

void DonneMotifsRechercheJokers(nbk::ChaineN const &chaine, std::vector<MotifJoker> &motifs)
{
    bool const simple = !ChainePermetRechercheJokers(chaine);
    std::u16string_view s = chaine.Prete();
    if (!EntreAccolades(s)) {
        motifs.push_back({nbk::ChaineN(std::u16string_view(Reduis(s))), simple});
        return;
    }
    std::u16string coeur(s.substr(1, s.size() - 2));
    std::size_t niveaux = 1;
    std::replace(coeur.begin(), coeur.end(), u'*', u'?');
    while (EntreAccolades(coeur)) {
        coeur = coeur.substr(1, coeur.size() - 2);
        ++niveaux;
    }
    if (niveaux > coeur.size())
        return;
    // false before true: the first permutation has its n last values set.
    std::vector<bool> masque(coeur.size(), false);
    std::fill(masque.end() - static_cast<std::ptrdiff_t>(niveaux), masque.end(), true);
    do {
        std::u16string motif = coeur;
        for (std::size_t i = 0; i < masque.size(); ++i)
            if (masque[i])
                motif[i] = u'?';
        motifs.push_back({nbk::ChaineN(std::u16string_view(Reduis(motif))), simple});
    } while (std::next_permutation(masque.begin(), masque.end()));
}

void TrouveFormeDansAutomate(nbk::AutomateAcycliqueMin const *automate, nbk::ChaineN const &chaine, uint32_t drapeaux,
                             std::size_t maximum, nbk::AutomateAcycliqueMin::ListeFormes &formes,
                             nbk::DelegueInterruptionAutomateAcycliqueMin *delegue)
{
    if (!automate)
        return;
    std::vector<MotifJoker> motifs;
    DonneMotifsRechercheJokers(chaine, motifs);
    for (MotifJoker const &m : motifs) {
        nbk::AutomateAcycliqueMin::ListeFormes trouvees;
        if (m.simple) {
            nbk::OptionRechercheAutomate options;
            options.drapeaux = drapeaux;
            automate->FormesPour(m.motif, trouvees, options);
        } else {
            std::size_t const restant = maximum == 0 ? 0 : (formes.size() < maximum ? maximum - formes.size() : 0);
            automate->FormesPourJoker(m.motif, trouvees, drapeaux, restant, delegue);
        }
        bool const etaitVide = formes.empty();
        for (auto &f : trouvees) {
            bool const dejaLa = !etaitVide && std::any_of(formes.begin(), formes.end(), [&](auto const &g) {
                return g.no == f.no && g.forme == f.forme;
            });
            if (!dejaLa)
                formes.push_back(std::move(f));
        }
        if (maximum != 0 && formes.size() >= maximum)
            return;
    }
}

nbk::ChaineN TrierLaChainePourAnagrammes(nbk::ChaineN const &chaine)
{
    std::u16string s(chaine.Deligature().Prete());
    std::stable_sort(s.begin(), s.end(), [](char16_t x, char16_t y) {
        char16_t const bx = UniCaractere::DonneMinSansAccent(x), by = UniCaractere::DonneMinSansAccent(y);
        if (bx != by)
            return bx < by;
        char16_t const ax = UniCaractere::SansAccent(x), ay = UniCaractere::SansAccent(y);
        if (ax != ay)
            return ax < ay;
        char16_t const mx = UniCaractere::Minuscule(x), my = UniCaractere::Minuscule(y);
        if (mx != my)
            return mx < my;
        return x < y;
    });
    return nbk::ChaineN(std::u16string_view(s));
}

} // namespace rdico
