/*
 * Offers an internal link to up to three receivers in turn, and turns the work named in a link's
 * parameters into a dictionary type. A later receiver sees only the links that the earlier ones
 * declined by returning false. The two lookups share one template that scans a constant table;
 * they keep no state, and the routing does not call them.
 */
#include "Quorvel/dictionaries/DistribueLienInterne.h"

#include <memory>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/dictionaries/ObjetMonoplateforme.h"
#include "Quorvel/dictionaries/CtrlDictionnaires.h"
#include "Quorvel/dictionaries/IFenOuvrages.h"

IFenOuvrages::~IFenOuvrages() = default;

IOuvrageActuelListener::~IOuvrageActuelListener() = default;

bool DistribueLienInterne(TypeAction action, ParametresLien const &parametres, IFenOuvrages &fenetre,
                          CtrlDictionnaires *ctrl, ObjetMonoplateforme *source)
{
    // Deleted on every return, also when a receiver throws.
    std::unique_ptr<ObjetMonoplateforme> const garde(source);
    // The receivers get the bare pointer while garde keeps ownership, so none of them may delete
    // source or hold on to it after the call.
    if (fenetre.TraiteLienInterne(ctrl, action, parametres, source))
        return true;
    if (ctrl && ctrl->ExecuterActionQorvdico(action, parametres))
        return true;
    Appli *const appli = Appli::Instance();
    return appli && appli->TraiteLienInterne(action, parametres);
}

namespace {

struct NomOuvrage {
    char const *nom;
    QorvDefs::eTypeDictionnaire type;
};

// Page links and guide links name the works with different words: the guides
// use their own tree's names.
constexpr NomOuvrage kOuvragesLiens[] = {
    {"definitions", QorvDefs::kDicoDefinitions},     {"synonymes", QorvDefs::kDicoSynonymes},
    {"antonymes", QorvDefs::kDicoAntonymes},         {"cooccurrences", QorvDefs::kDicoCooccurrences},
    {"conjugaison", QorvDefs::kDicoConjugaison},     {"historique", QorvDefs::kDicoHistoire},
    {"citations", QorvDefs::kDicoCitations},         {"etymologie", QorvDefs::kDicoDefinitions},
    {"champLexical", QorvDefs::kDicoChampLexical},   {"rechercheAvancee", QorvDefs::kDicoRechercheAvancee},
    {"wikipedia", QorvDefs::kDicoEncyclopedie},      {"illustrations", QorvDefs::kDicoIllustrations},
};
// "definitions" and "locutions" give the same type here, so the type alone does not tell which
// word the guide used.
constexpr NomOuvrage kOuvragesLiensGuides[] = {
    {"definitions", QorvDefs::kDicoDefinitions},
    {"locutions", QorvDefs::kDicoDefinitions},
    {"conjugaison", QorvDefs::kDicoConjugaison},
    {"synonymes", QorvDefs::kDicoSynonymes},
};

template <std::size_t N>
QorvDefs::eTypeDictionnaire TypeSelonTable(ParametresLien const &parametres, NomOuvrage const (&table)[N])
{
    auto const trouve = parametres.find("ouvrage");
    // A missing parameter and a name that is not in the table both give 0, so a caller has a
    // single value to test for "no work".
    if (trouve == parametres.end())
        return static_cast<QorvDefs::eTypeDictionnaire>(0);
    for (NomOuvrage const &entree : table)
        if (trouve->second == entree.nom)
            return entree.type;
    return static_cast<QorvDefs::eTypeDictionnaire>(0);
}

} // namespace

QorvDefs::eTypeDictionnaire DonneTypeOuvragePourLien(ParametresLien const &parametres)
{
    return TypeSelonTable(parametres, kOuvragesLiens);
}

QorvDefs::eTypeDictionnaire DonneTypeOuvragePourLienGuide(ParametresLien const &parametres)
{
    return TypeSelonTable(parametres, kOuvragesLiensGuides);
}
