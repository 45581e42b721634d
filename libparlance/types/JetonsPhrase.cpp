#include "libparlance/types/JetonsPhrase.h"

#include "libcorekit/foundation/Exceptions.h"

namespace {

uint32_t Bits(uint32_t mot, unsigned premier, unsigned nombre)
{
    return (mot >> premier) & ((uint32_t(1) << nombre) - 1);
}

} // namespace

JetonPhrase const &JetonsPhrase::Jeton(int32_t noJeton) const
{
    int64_t const nb = static_cast<int64_t>(jetons.size());
    if (noJeton < 0 || noJeton >= nb)
        nbk::exceptions::LanceIndexHorsBorne(static_cast<uint64_t>(static_cast<int64_t>(noJeton)), 0,
                                             static_cast<uint64_t>(nb - 1));
    return jetons[static_cast<std::size_t>(noJeton)];
}

int32_t JetonsPhrase::DonneLgTexteOrigAnalyse(bool avecBlancs) const
{
    if (avecBlancs || jetons.empty())
        return avecBlancs ? static_cast<int32_t>(texteOrigAnalyse.Longueur()) : 0;
    return FinJetonDansTexteOrigAnalyse(NbJetons() - 1, false);
}

eLangue JetonsPhrase::DonneLangueJeton(int32_t noJeton) const
{
    return static_cast<eLangue>(Bits(Jeton(noJeton).attributs, 0, 3));
}

bool JetonsPhrase::EstJetonExtra(int32_t noJeton) const
{
    return Bits(Jeton(noJeton).attributs, 5, 1) != 0;
}

eTypeEspace JetonsPhrase::DonneTypeEspaceOrig(int32_t noJeton) const
{
    return static_cast<eTypeEspace>(Bits(Jeton(noJeton).attributs, 7, 2));
}

int32_t JetonsPhrase::DonneNbBlancsOrig(int32_t noJeton) const
{
    return static_cast<int32_t>(Bits(Jeton(noJeton).attributs, 10, 7));
}

bool JetonsPhrase::NbBlancsSature(int32_t noJeton) const
{
    return (Jeton(noJeton).reserve & kReserveBlancsSatures) != 0;
}

bool JetonsPhrase::JumeauSature(int32_t noJeton) const
{
    return (Jeton(noJeton).reserve & kReserveJumeauSature) != 0;
}

uint16_t JetonsPhrase::PosDansTexteOrigAnalyse(int32_t noJeton) const
{
    return Jeton(noJeton).posDansTexteOrig;
}

uint16_t JetonsPhrase::LgJetonDansTexteOrigAnalyse(int32_t noJeton) const
{
    return Jeton(noJeton).lgDansTexteOrig;
}

nbk::ChaineN JetonsPhrase::DonneGraphieOrigDeA(int32_t premier, int32_t dernier, bool depuisFinPrecedent,
                                               bool avecBlancsApres) const
{
    if (dernier < premier || jetons.empty())
        return nbk::ChaineN();
    int32_t const debut = depuisFinPrecedent && premier > 0 ? FinJetonDansTexteOrigAnalyse(premier - 1, false)
                                                            : DebutJetonDansTexteOrigAnalyse(premier);
    int32_t const fin = FinJetonDansTexteOrigAnalyse(dernier, avecBlancsApres);
    if (fin <= debut)
        return nbk::ChaineN();
    return texteOrigAnalyse.Chaine().SousChaine(static_cast<std::size_t>(debut), static_cast<std::size_t>(fin - debut));
}

nbk::ChaineNAvecAttributs JetonsPhrase::DonneChaineOrigAnalyseAvecAttributs(int32_t debut, int32_t fin) const
{
    if (debut >= fin || jetons.empty())
        return nbk::ChaineNAvecAttributs();
    int32_t const d = DebutJetonDansTexteOrigAnalyse(debut);
    int32_t const f = FinJetonDansTexteOrigAnalyse(fin - 1, false);
    if (f <= d)
        return nbk::ChaineNAvecAttributs();
    return texteOrigAnalyse.SousChaine(d, f - d);
}

nbk::ChaineN JetonsPhrase::DonneBlancsOrig(int32_t noJeton) const
{
    if (noJeton < 0 || noJeton >= NbJetons())
        return nbk::ChaineN();
    int32_t const debut = FinJetonDansTexteOrigAnalyse(noJeton, false);
    int32_t const fin = FinJetonDansTexteOrigAnalyse(noJeton, true);
    if (fin <= debut)
        return nbk::ChaineN();
    return texteOrigAnalyse.Chaine().SousChaine(static_cast<std::size_t>(debut), static_cast<std::size_t>(fin - debut));
}

int32_t JetonsPhrase::DebutJetonDansTexteOrigAnalyse(int32_t noJeton) const
{
    if (jetons.empty())
        return 0;
    if (noJeton >= NbJetons())
        return static_cast<int32_t>(texteOrigAnalyse.Longueur());
    if (noJeton < 0)
        return 0;
    return Jeton(noJeton).posDansTexteOrig;
}

int32_t JetonsPhrase::FinJetonDansTexteOrigAnalyse(int32_t noJeton, bool inclureBlancs) const
{
    if (jetons.empty())
        return 0;
    int32_t const lg = static_cast<int32_t>(texteOrigAnalyse.Longueur());
    if (noJeton >= NbJetons())
        return lg;
    if (noJeton < 0)
        return 0;
    if (inclureBlancs)
        return noJeton + 1 < NbJetons() ? DebutJetonDansTexteOrigAnalyse(noJeton + 1) : lg;
    JetonPhrase const &j = Jeton(noJeton);
    return int32_t(j.posDansTexteOrig) + j.lgDansTexteOrig;
}
