#include "libparlance/searchcriteria/FonctionsChainesRecherche.h"

#include <string>

#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/constants/CriteresRechercheAvancee.h"

nbk::ChaineN ConstruisMotifRecherche(nbk::ChaineN const &texte, UniChaine const &operateur,
                                     nbk::TableTriee<UniChaine, uint64_t> const &options, bool *negation)
{
    // The operator table lives with the criteria constants; one builder for both names.
    return MotifPourCritereMot(texte, operateur, options, negation);
}

namespace {

std::u16string FormeComparable(nbk::ChaineN const &texte, bool accents)
{
    nbk::ChaineN forme = texte.Minusculise();
    if (!accents)
        forme.Desaccentue();
    return std::u16string(forme.Prete());
}

} // namespace

eTypRechercheAnagramme DonneTypeRechercheAnagramme(nbk::ChaineN const &q, nbk::ChaineN const &w, bool accents,
                                                   uint64_t *difference)
{
    std::u16string const Q = FormeComparable(q, accents);
    std::u16string W = FormeComparable(w, accents);
    uint64_t manquantes = 0;
    for (char16_t c : Q) {
        std::size_t const p = W.find(c);
        if (p == std::u16string::npos)
            ++manquantes;
        else
            W.erase(p, 1);
    }
    uint64_t const restantes = W.size();
    bool const memeLongueur = q.Longueur() == w.Longueur();
    if (difference) {
        if (memeLongueur) {
            uint64_t positions = 0;
            for (std::size_t i = 0; i < q.Longueur(); ++i)
                positions += q[i] != w[i];
            *difference = positions + restantes;
        } else {
            *difference = manquantes + restantes;
        }
    }
    if (memeLongueur)
        return manquantes == 0 && restantes == 0 ? kAnagrammeExact : kAnagrammeLettresDifferentes;
    if (manquantes == 0 && restantes > 0)
        return kAnagrammeLettresEnPlus;
    if (manquantes > 0 && restantes == 0)
        return kAnagrammeLettresEnMoins;
    return kAnagrammeLettresEnPlusEtEnMoins;
}

CritereRechercheAvancee::eOperateurCritereMot DonneTypeRechercheMotContient(nbk::ChaineN const &w,
                                                                            nbk::ChaineN const &s, bool accents)
{
    auto const options = accents ? nbk::ChaineN::kMalgrayCasse : nbk::ChaineN::kMalgrayCasse | nbk::ChaineN::kMalgrayAccent;
    if (w.CommencePar(s, options))
        return CritereRechercheAvancee::kCommencePar;
    if (w.TerminePar(s, options))
        return CritereRechercheAvancee::kTerminePar;
    return CritereRechercheAvancee::kContient;
}

uint64_t CompteNombreLettresPourRA(nbk::ChaineN const &texte, bool jokers)
{
    uint64_t n = 0;
    for (char16_t c : texte.Deligature())
        if (UniCaractere::EstAlphaNumerique(c) || (jokers && (c == u'?' || c == u'#' || c == u'&')))
            ++n;
    return n;
}

ChaineLocalisable EtiquetteRangFrequenceRA(unsigned int classe, bool abrege)
{
    static constexpr char const *kEtiquettesRangFrequence[] = {"très rare",      "rare",     "peu fréquent",
                                                               "assez fréquent", "fréquent", "très fréquent"};
    static constexpr char kContexteRangFrequence[] = "critère de recherche par fréquence";
    if (classe < 1 || classe > 6)
        return ChaineLocalisable();
    if (classe == 6 && abrege)
        return ChaineLocalisable("très fréq.", kContexteRangFrequence, "Ling");
    return ChaineLocalisable(kEtiquettesRangFrequence[classe - 1], kContexteRangFrequence, "Ling");
}
