#include "libparlance/lexical/MotResultat.h"

#include <algorithm>
#include <utility>

MotResultatImpl::MotResultatImpl()
{
    Vide();
}

MotResultatImpl::MotResultatImpl(UniChaine const &motEntier, UniChaine terminaison, UniChaine categ,
                                 UniChaine categPourTri, int32_t noCateg, nbk::ListeC<uint8_t> nosFlexions,
                                 int32_t longueurPrefixe, int32_t longueurSuffixe, uint32_t masqueFormat,
                                 int32_t reserve, int16_t debut, int16_t fin, int32_t noMot,
                                 int32_t noMotRepresentant, typeMotRes type, nbk::ChaineN identDico,
                                 std::shared_ptr<rdico::InfoFormeDico> infoForme)
    : categ(std::move(categ)), categPourTri(std::move(categPourTri)), terminaison(std::move(terminaison)),
      masqueFormat(masqueFormat), noMot(noMot), noMotRepresentant(noMotRepresentant), noCateg(noCateg),
      reserve(reserve), debut(debut), fin(fin), nosFlexions(std::move(nosFlexions)), type(type),
      identDico(std::move(identDico)), infoForme(std::move(infoForme))
{
    int const longueur = motEntier.Longueur();
    int const lPrefixe = std::clamp(longueurPrefixe, 0, longueur);
    int const lSuffixe = std::clamp(longueurSuffixe, 0, longueur - lPrefixe);
    prefixe = motEntier.SousChaine(0, lPrefixe);
    suffixe = motEntier.SousChaine(longueur - lSuffixe, lSuffixe);
    mot = motEntier.SousChaine(lPrefixe, longueur - lPrefixe - lSuffixe);
}

MotResultatImpl::MotResultatImpl(int32_t noMot, int32_t noMotRepresentant, UniChaine mot, int32_t noCateg,
                                 UniChaine prefixe, UniChaine suffixe, typeMotRes type, nbk::ChaineN identDico,
                                 std::shared_ptr<rdico::InfoFormeDico> infoForme)
    : mot(std::move(mot)), prefixe(std::move(prefixe)), suffixe(std::move(suffixe)), noMot(noMot),
      noMotRepresentant(noMotRepresentant), noCateg(noCateg), type(type), identDico(std::move(identDico)),
      infoForme(std::move(infoForme))
{
}

MotResultatImpl::~MotResultatImpl() = default;

void MotResultatImpl::Vide()
{
    mot = UniChaine();
    formeCanonique = UniChaine();
    categ = UniChaine();
    categPourTri = UniChaine();
    etiquette = UniChaine();
    prefixe = UniChaine();
    suffixe = UniChaine();
    masqueFormat = 0;
    noMot = 0;
    noMotRepresentant = 0;
    noCateg = 0;
    reserve = 0;
    type = kMotResNormal;
    noInsertion = -1;
    identDico = nbk::ChaineN();
    infoForme.reset();
}

UniChaine MotResultatImpl::ChaineMot() const
{
    UniChaine chaine(prefixe);
    chaine += mot;
    chaine += suffixe;
    return chaine;
}

UniChaine MotResultatImpl::FormeCanonique() const
{
    UniChaine chaine(prefixe);
    chaine += formeCanonique;
    chaine += suffixe;
    return chaine;
}

bool MotResultatImpl::ACommeTraduction(InterfaceRovavo_MotResultat const *autreMot, InterfaceRovavo *interface) const
{
    if (!autreMot)
        return false;
    // The translations are owned here and all released on return, whatever the answer.
    auto const traductions = Traductions(autreMot->DonneLangue(), interface);
    int32_t const cherche = autreMot->NoMot();
    return std::any_of(traductions.begin(), traductions.end(),
                       [&](auto const &t) { return t && t->NoMot() == cherche; });
}
