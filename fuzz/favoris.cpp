// The favourites file and the favourites content received from the account:
// any bytes loaded by a fresh controller, imported, and handed over as
// received content to replace or to merge into the favourites of a controller
// that already holds some. Nothing may throw; a refused replacement or merge
// leaves the favourites' text exactly as it was; the text a controller writes
// after loading reads back into a controller that writes the same bytes.

#include <optional>
#include <string>

#include <QByteArray>

#include "Quorvel/favourites-model/CtrlFavoris.h"
#include "fuzz/FavorisFuzz.h"
#include "fuzz/GraineFuzz.h"

namespace {

FavoriPtr Mot(char16_t const *graphie, eLangue langue)
{
    auto mot = std::make_shared<MotFavori>(nullptr);
    mot->type = kFavoriMot;
    mot->langue = langue;
    mot->idMot = UniChaine(u"m:") + UniChaine(graphie);
    mot->graphie = UniChaine(graphie);
    mot->categCourte = UniChaine(u"n. f.");
    mot->categLongue = UniChaine(u"nom féminin");
    mot->fragment = UniChaine(u"FR|1|42|nom|maison||");
    mot->chaineOuvrage = UniChaine(u"Définitions");
    mot->ouvrage = 1;
    return mot;
}

// A controller holding a favourite of each kind in the default lists and
// named lists of both families and languages.
void Remplis(CtrlFavoris &ctrl)
{
    ctrl.DonneFavorisDictionnaires()->favoris.push_back(Mot(u"maison", eLangue::Francais));
    ctrl.DonneFavorisDictionnaires()->favoris.push_back(
        std::make_shared<ResultatFavori>(nullptr, UniChaine(u"grand \"homme\"\n"), kResultatFavoriMultimot,
                                         eLangue::Francais));
    ctrl.DonneFavorisGuides()->favoris.push_back(std::make_shared<ArticleFavori>(
        nullptr, eLangue::Francais, 12, UniChaine(u"Les guillemets"), UniChaine(u"Guide de ponctuation")));
    if (auto const liste = ctrl.AjouteListe(eLangue::Anglais, UniChaine(u"Travel ✈"), 0))
        liste->favoris.push_back(Mot(u"house", eLangue::Anglais));
    if (auto const articles = ctrl.AjouteListe(eLangue::Francais, UniChaine(u"Articles"), 1))
        articles->favoris.push_back(std::make_shared<ArticleFavori>(nullptr, eLangue::Francais, 3,
                                                                    UniChaine(u"L’accord"), UniChaine(u"Guide")));
    std::optional<nlohmann::json> const inconnu = json_favoris::Lis(R"({"typeFavori":9,"x":[1.5,null]})");
    if (inconnu)
        ctrl.DonneFavorisDictionnaires()->favoris.push_back(CreeFavoriDepuisJson(nullptr, *inconnu));
}

std::string Texte(QByteArray const &octets) { return octets.toStdString(); }

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    fuzz::Graines graines;
    CtrlFavoris ctrl(nullptr, nullptr);
    graines.push_back(Texte(ctrl.DonneJson()));
    Remplis(ctrl);
    graines.push_back(Texte(ctrl.DonneJson()) + "\n");
    graines.push_back("\xEF\xBB\xBF" + Texte(ctrl.DonneJson()));
    // The exports: a named list, a default list, CSV.
    graines.push_back(Texte(ctrl.ExporteListeJson(ctrl.DonneListes(eLangue::Anglais, 0).front(), eLangue::Anglais)));
    graines.push_back(Texte(ctrl.ExporteListeJson(ctrl.DonneFavorisDictionnaires(), eLangue::Invalide)));
    graines.push_back(Texte(ctrl.ExporteListeCsv(ctrl.DonneListes(eLangue::Anglais, 0).front(), eLangue::Anglais)));
    // Hand-written broken ones.
    graines.push_back(R"({"version":"2.0","favorisDictionnaires":[]})");
    graines.push_back(R"({"version":1,"listesDeMots":{"nom":"x"}})");
    graines.push_back(R"({"listesDeMots":[{"nom":"L","langue":1e300,"type":"0","favoris":[{"typeFavori":true}]}]})");
    graines.push_back(R"([1,2,3])");
    graines.push_back(std::string(600, '[') + std::string(600, ']'));
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    QByteArray const octets(reinterpret_cast<char const *>(donnees), static_cast<qsizetype>(taille));

    // Loaded at start by a fresh controller: what it writes reads back whole.
    {
        CtrlFavoris frais(nullptr, nullptr);
        frais.ChargeDonnees(octets);
        QByteArray const ecrit = frais.DonneJson();
        if (!json_favoris::Lis(Texte(ecrit)))
            __builtin_trap();
        CtrlFavoris relu(nullptr, nullptr);
        relu.ChargeDonnees(ecrit);
        if (relu.ChargementEchoue() || relu.DonneJson() != ecrit)
            __builtin_trap();
    }

    // Received content over favourites the user has.
    CtrlFavoris ctrl(nullptr, nullptr);
    Remplis(ctrl);
    QByteArray const avant = ctrl.DonneJson();
    DErreur erreur;
    if (!ctrl.RemplaceDonneesLocales(octets, &erreur) && ctrl.DonneJson() != avant)
        __builtin_trap();
    CtrlFavoris fusion(nullptr, nullptr);
    Remplis(fusion);
    if (!fusion.FusionneDonneesLocales(octets, &erreur) && fusion.DonneJson() != avant)
        __builtin_trap();

    // An import: refused, it changes nothing.
    CtrlFavoris import(nullptr, nullptr);
    Remplis(import);
    std::optional<DErreur> refus;
    if (!import.ImporteFavoris(octets, refus) && import.DonneJson() != avant)
        __builtin_trap();
    return 0;
}
