#include "libparlance/combinations/ResultatsCombis.h"

#include <algorithm>

#include "libparlance/lexical/InterfaceRovavo.h"
#include "libparlance/personal/PrefsLing.h"

namespace {

// Content filtering applies at level 1 only.
bool Filtrage(InterfaceRovavo &interface)
{
    return interface.DonnePrefs().DonneNiveauFiltrage() == 1;
}

} // namespace

ResultatsChLex::~ResultatsChLex() = default;
ResultatsChLexPourRecherche::~ResultatsChLexPourRecherche() = default;
ResultatsCombis::~ResultatsCombis() = default;

ResultatsChLexImpl::ResultatsChLexImpl(InterfaceRovavo &interface, InterfaceRovavo_MotResultat const &mot,
                                       CtrlCombi const &ctrl)
    : mots(ctrl.DonneChampLexical(mot, Filtrage(interface)))
{
}

ResultatsChLexPourRechercheImpl::ResultatsChLexPourRechercheImpl(InterfaceRovavo_MotResultat const &mot,
                                                                 CtrlCombi const &ctrl, bool filtrage)
    : mots(ctrl.DonneChampLexical(mot, filtrage))
{
}

void ResultatsChLexPourRechercheImpl::AjouteIdMots(std::set<IdMot> &ids) const
{
    for (ElementChampLexical const &m : mots)
        ids.insert(m.id);
}

void ResultatsChLexPourRechercheImpl::AjouteIdMotsEtScores(boost::container::flat_map<IdMot, float> &scores) const
{
    for (ElementChampLexical const &m : mots)
        scores.emplace(m.id, m.score);
}

ResultatsCombisImpl::ResultatsCombisImpl(InterfaceRovavo &interface, InterfaceRovavo_MotResultat const &mot,
                                         CtrlCombi const &ctrl)
    : combis(ctrl.DonneCombis(mot, Filtrage(interface)))
{
}

void ResultatsCombisImpl::CompareAvecAutreMot(InterfaceRovavo &interface, InterfaceRovavo_MotResultat const &autre,
                                              CtrlCombi const &ctrl)
{
    for (ElementCombi &c : combis)
        c.partage = false;
    std::vector<ElementCombi> const autres = ctrl.DonneCombis(autre, Filtrage(interface));
    for (ElementCombi &c : combis)
        c.partage = std::any_of(autres.begin(), autres.end(),
                                [&c](ElementCombi const &a) { return a.collocatif == c.collocatif; });
}
