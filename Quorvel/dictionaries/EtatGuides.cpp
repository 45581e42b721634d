/*
 * Implements the guides state: copying, comparison and the round trip through a property tree.
 * Sauvegarde writes the search text and the article's serialised form, Restaure reads the same two
 * keys back, and each then hands over to the base class. The result and the string to highlight
 * are not written here, and Restaure leaves them as they are.
 */
#include "Quorvel/dictionaries/EtatGuides.h"

#include <string>

#include <boost/property_tree/ptree.hpp>

namespace {

class EtatGuidesUsine final : public UsineEtat {
public:
    EtatAbstrait *CreeEtat() const override { return new EtatGuides; }
};

std::shared_ptr<RechercheGuidesPropositions::Resultat>
CopieResultat(std::shared_ptr<RechercheGuidesPropositions::Resultat> const &r)
{
    return r ? std::make_shared<RechercheGuidesPropositions::Resultat>(*r) : nullptr;
}

} // namespace

UsineEtat const &DonneUsineEtatGuides()
{
    static EtatGuidesUsine const usine;
    return usine;
}

// CopieResultat gives a new object for a set pointer and null for null, so a clone, which is made
// through here, does not share its Resultat with the original.
EtatGuides::EtatGuides(EtatGuides const &autre)
    : EtatAbstrait(autre), ChaineRecherchee(autre.ChaineRecherchee), ChaineASurligner(autre.ChaineASurligner),
      IdArticle(autre.IdArticle), Resultat(CopieResultat(autre.Resultat))
{
}

EtatGuides &EtatGuides::operator=(EtatGuides const &autre)
{
    EtatAbstrait::operator=(autre);
    ChaineRecherchee = autre.ChaineRecherchee;
    ChaineASurligner = autre.ChaineASurligner;
    IdArticle = autre.IdArticle;
    Resultat = autre.Resultat;
    return *this;
}

EtatGuides::~EtatGuides() = default;

EtatAbstrait *EtatGuides::Clone() const { return new EtatGuides(*this); }

bool EtatGuides::EstEquivalent(EtatAbstrait const *autre) const
{
    if (!EstMemeEntree(autre))
        return false;
    auto const *guides = dynamic_cast<EtatGuides const *>(autre);
    if (!guides)
        return false;
    // The result decides only when both sides have one: two results with noArticle 12 match
    // whatever the IdArticle fields hold. With a result on one side alone, the identifiers are
    // compared.
    if (Resultat && guides->Resultat)
        return Resultat->noArticle == guides->Resultat->noArticle;
    return IdArticle == guides->IdArticle;
}

void EtatGuides::Sauvegarde(ArbreEtat &arbre) const
{
    arbre.put("EtatGuides.chaineRecherchee", to_string(ChaineRecherchee));
    arbre.put("EtatGuides.IdArticle", to_string(IdArticle.Serialise()));
    EtatAbstrait::Sauvegarde(arbre);
}

void EtatGuides::Restaure(ContextePerso const &perso, ArbreEtat const &arbre)
{
    ChaineRecherchee = UniChaine(arbre.get<std::string>("EtatGuides.chaineRecherchee", std::string()),
                                 UniChaine::kCodageUTF8);
    // The member has the same name as its type and hides it here, hence the leading :: on the
    // type.
    IdArticle = ::IdArticle::Deserialise(
        UniChaine(arbre.get<std::string>("EtatGuides.IdArticle", std::string()), UniChaine::kCodageUTF8));
    // A language the guides do not have names no article.
    if (IdArticle.langue != eLangue::Francais && IdArticle.langue != eLangue::Anglais)
        IdArticle = ::IdArticle();
    EtatAbstrait::Restaure(perso, arbre);
}
