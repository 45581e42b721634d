// The histories' file of the dictionaries and guides ("Historique.json"):
// any bytes through its reader, what was read rebuilt into states as the
// start does, then written; the written text must read back, whole, to the
// same content.

#include <string>

#include "Quorvel/dictionaries/EtatAbstrait.h"
#include "Quorvel/dictionaries/EtatRecherche.h"
#include "Quorvel/dictionaries/StockageHistoriqueNavigation.h"
#include "Quorvel/dictionaries/TypesOuvrages.h"
#include "fuzz/GraineFuzz.h"
#include "libparlance/personal/ContextePersoImpl.h"

namespace {

ContextePerso &Contexte()
{
    static ContextePersoImpl contexte;
    return contexte;
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    fuzz::Graines graines;
    StockageHistoriqueNavigation::Contenu contenu;
    EtatDefinitionsLocutions definitions;
    definitions.TypeDictionnaire = QorvDefs::kDicoDefinitions;
    definitions.ChaineCourante = u"maison";
    definitions.ChaineMot = u"maison";
    contenu.historiqueDictionnaires.push_back(definitions.DonneXml());
    EtatAbstrait etat;
    etat.TypeDictionnaire = QorvDefs::kDicoSynonymes;
    etat.ChaineCourante = u"house";
    contenu.historiqueDictionnaires.push_back(etat.DonneXml());
    contenu.flechesDictionnaires = {0, 1, -2147483647 - 1};
    contenu.historiqueGuides = {UniChaine(u"<EtatGuides><IdArticle>12</IdArticle></EtatGuides>")};
    contenu.flechesGuides = {0};
    graines.push_back(StockageHistoriqueNavigation::Serialise(contenu));
    graines.push_back(StockageHistoriqueNavigation::Serialise(StockageHistoriqueNavigation::Contenu{}));
    graines.push_back("{\"historiqueDictionnaires\":\"<EtatAbstrait/>\",\"historiqueFlechesDictionnaires\":3}");
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    std::string_view const octets(reinterpret_cast<char const *>(donnees), taille);
    StockageHistoriqueNavigation::Contenu lu;
    (void)StockageHistoriqueNavigation::Deserialise(octets, lu);
    for (UniChaine const &texte : lu.historiqueDictionnaires)
        if (EtatAbstrait *const e = CreeEtatDepuisXml(Contexte(), texte))
            e->Libere();
    std::string const ecrit = StockageHistoriqueNavigation::Serialise(lu);
    StockageHistoriqueNavigation::Contenu relu;
    if (!StockageHistoriqueNavigation::Deserialise(ecrit, relu) || !(relu == lu))
        __builtin_trap();
    return 0;
}
