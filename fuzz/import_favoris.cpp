// A favourites list imported from a file (the command line, the favourites
// window's import and its drops): any bytes imported into favourites the user
// has. Nothing may throw; a refused import changes nothing; an accepted one
// adds one list, whose name no other list of its kind and language has and
// is at most 256 characters, or extends a default list without making two
// equal favourites in it.

#include <optional>
#include <string>
#include <unordered_map>

#include <QByteArray>

#include "Quorvel/favourites-model/CtrlFavoris.h"
#include "fuzz/FavorisFuzz.h"
#include "fuzz/GraineFuzz.h"

namespace {

void Remplis(CtrlFavoris &ctrl)
{
    ctrl.DonneFavorisDictionnaires()->favoris.push_back(
        std::make_shared<ResultatFavori>(nullptr, UniChaine(u"maison"), kResultatFavoriMotsProches, eLangue::Francais));
    ctrl.DonneFavorisGuides()->favoris.push_back(std::make_shared<ArticleFavori>(
        nullptr, eLangue::Francais, 12, UniChaine(u"Les guillemets"), UniChaine(u"Guide")));
    if (auto const liste = ctrl.AjouteListe(eLangue::Francais, UniChaine(u"Voyage"), 0))
        liste->favoris.push_back(
            std::make_shared<ResultatFavori>(nullptr, UniChaine(u"train"), kResultatFavoriMotsProches, eLangue::Francais));
    ctrl.AjouteListe(eLangue::Francais, UniChaine(u"Voyage 2"), 0);
    ctrl.AjouteListe(eLangue::Anglais, UniChaine(u"Voyage"), 1);
}

bool SansDoublons(CtrlFavoris::ListeFavoris const &liste)
{
    std::unordered_multimap<std::size_t, Favori const *> vus;
    for (FavoriPtr const &f : liste.favoris) {
        auto const [debut, fin] = vus.equal_range(DonneHachageEgalite(*f));
        for (auto it = debut; it != fin; ++it)
            if (it->second->EstEgal(*f))
                return false;
        vus.emplace(DonneHachageEgalite(*f), f.get());
    }
    return true;
}

std::size_t NbListes(CtrlFavoris const &ctrl) { return ctrl.DonneToutesListes(0).size() + ctrl.DonneToutesListes(1).size(); }

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    CtrlFavoris ctrl(nullptr, nullptr);
    Remplis(ctrl);
    fuzz::Graines graines;
    for (auto const &liste : ctrl.DonneToutesListes(0))
        graines.push_back(ctrl.ExporteListeJson(liste, liste->langue).toStdString());
    graines.push_back(ctrl.ExporteListeJson(ctrl.DonneFavorisDictionnaires(), eLangue::Invalide).toStdString());
    graines.push_back(ctrl.ExporteListeJson(ctrl.DonneFavorisGuides(), eLangue::Francais).toStdString());
    graines.push_back(R"({"nom":"","langue":1,"type":1,"favoris":[{"typeFavori":3}],"version":"1.5"})");
    graines.push_back(R"({"nom":"Voyage","langue":2,"type":7,"favoris":[1,"x",null],"version":"1"})");
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    QByteArray const octets(reinterpret_cast<char const *>(donnees), static_cast<qsizetype>(taille));
    CtrlFavoris ctrl(nullptr, nullptr);
    Remplis(ctrl);
    QByteArray const avant = ctrl.DonneJson();
    std::size_t const listes = NbListes(ctrl);
    std::optional<DErreur> refus;
    bool const importe = ctrl.ImporteFavoris(octets, refus);
    if (!importe) {
        if (ctrl.DonneJson() != avant || !refus)
            __builtin_trap();
        return 0;
    }
    if (!SansDoublons(*ctrl.DonneFavorisDictionnaires()) || !SansDoublons(*ctrl.DonneFavorisGuides()))
        __builtin_trap();
    if (NbListes(ctrl) == listes)
        return 0;
    if (NbListes(ctrl) != listes + 1)
        __builtin_trap();
    for (int type : {0, 1}) {
        std::vector<CtrlFavoris::ListeFavorisPtr> const toutes = ctrl.DonneToutesListes(type);
        for (std::size_t i = 0; i < toutes.size(); ++i) {
            if (QString(toutes[i]->nom).size() > 256)
                __builtin_trap();
            for (std::size_t j = i + 1; j < toutes.size(); ++j)
                if (toutes[i]->MemeIdentite(*toutes[j]))
                    __builtin_trap();
        }
    }
    return 0;
}
