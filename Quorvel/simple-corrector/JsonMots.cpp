#include "Quorvel/simple-corrector/JsonMots.h"

#include <variant>

namespace correcteur::simple::json {

Valeur DonneJsonMot(dictionnaires::Mot const &mot, Allocateur &allocateur)
{
    Valeur objet(rapidjson::kObjectType);
    objet.AddMember("idMot", DonneJsonTexte(mot.clePrimaire1, allocateur), allocateur);
    objet.AddMember("idMotVariante", DonneJsonTexte(mot.clePrimaire2, allocateur), allocateur);
    objet.AddMember("idMotFlexion", DonneJsonTexte(mot.clePrimaire3, allocateur), allocateur);
    objet.AddMember("fragment", DonneJsonTexte(mot.fragmentEncoday, allocateur), allocateur);
    if (mot.langue == eLangue::Francais || mot.langue == eLangue::Anglais)
        objet.AddMember("langue", DonneJsonLangue(mot.langue, allocateur), allocateur);
    objet.AddMember("graphie", DonneJsonTexte(mot.graphie, allocateur), allocateur);
    if (mot.formeCanonique)
        objet.AddMember("formeCanonique", DonneJsonTexte(*mot.formeCanonique, allocateur), allocateur);
    objet.AddMember("graphieSelonReglages", DonneJsonTexte(mot.graphieSelonReglages, allocateur), allocateur);
    objet.AddMember("categorie", DonneJsonTexte(mot.categorie, allocateur), allocateur);
    objet.AddMember("categorieLongue", DonneJsonTexte(mot.categorieLongue, allocateur), allocateur);
    if (mot.vientDeDicoPerso)
        objet.AddMember("estPerso", true, allocateur);
    if (mot.graphieDifferente)
        objet.AddMember("estLocutionAutreMot", true, allocateur);
    if (mot.estMotInconnu)
        objet.AddMember("estInconnu", true, allocateur);
    return objet;
}

Valeur DonneJsonPropositionLexicale(dictionnaires::Proposition const &proposition, Allocateur &allocateur)
{
    Valeur objet(rapidjson::kObjectType);
    objet.AddMember("mot", DonneJsonMot(proposition.mot, allocateur), allocateur);
    objet.AddMember("graphieFormatee", DonneJsonTexte(proposition.graphieFormatee, allocateur), allocateur);
    objet.AddMember("apercu", DonneJsonTexte(proposition.apercu, allocateur), allocateur);
    if (proposition.type == dictionnaires::kPropositionMultiMots)
        objet.AddMember("multimot", true, allocateur);
    else if (proposition.type == dictionnaires::kPropositionJokers)
        objet.AddMember("variables", true, allocateur);
    if (proposition.typeAnagramme)
        objet.AddMember("typeAnagramme", Valeur(*proposition.typeAnagramme), allocateur);
    return objet;
}

Valeur DonneJsonMotIgnore(correcteur::analyse::MotIgnore const &mot, Allocateur &allocateur)
{
    Valeur objet(rapidjson::kObjectType);
    objet.AddMember("formeCanonique", DonneJsonTexte(mot.formeCanonique, allocateur), allocateur);
    objet.AddMember("categorie", DonneJsonTexte(mot.categorie, allocateur), allocateur);
    objet.AddMember("alertes", DonneJsonTexte(mot.alertes, allocateur), allocateur);
    objet.AddMember("fragment", DonneJsonTexte(mot.fragment, allocateur), allocateur);
    objet.AddMember("idMot", DonneJsonTexte(mot.idMot, allocateur), allocateur);
    objet.AddMember("idMotFlexion", DonneJsonTexte(mot.idMotFlexion, allocateur), allocateur);
    return objet;
}

Valeur DonneJsonTraduction(dicoperso::TraductionMot const &traduction, Allocateur &allocateur)
{
    Valeur objet(rapidjson::kObjectType);
    objet.AddMember("idMot", DonneJsonTexte(traduction.idMot, allocateur), allocateur);
    objet.AddMember("idMotVariante", DonneJsonTexte(traduction.idMotVariante, allocateur), allocateur);
    objet.AddMember("idMotFlexion", DonneJsonTexte(traduction.idMotFlexion, allocateur), allocateur);
    objet.AddMember("fragment", DonneJsonTexte(traduction.fragment, allocateur), allocateur);
    objet.AddMember("graphie", DonneJsonTexte(traduction.graphie, allocateur), allocateur);
    if (traduction.estPerso)
        objet.AddMember("estPerso", true, allocateur);
    return objet;
}

namespace {

// The members the three details share: "langue" (the alternative's index),
// "categorie", "graphie", "flexions" and "attributs".
template <typename Detail>
Valeur DebutDetail(Detail const &detail, unsigned langue, Allocateur &allocateur)
{
    Valeur objet(rapidjson::kObjectType);
    objet.AddMember("langue", Valeur(langue), allocateur);
    objet.AddMember("categorie", Valeur(static_cast<uint32_t>(detail.categorie)), allocateur);
    objet.AddMember("graphie", DonneJsonTexte(detail.graphie, allocateur), allocateur);
    objet.AddMember("flexions",
                    DonneJsonTableau(detail.flexions, allocateur,
                                     [](dicoperso::Flexion const &f, Allocateur &a) {
                                         Valeur flexion(rapidjson::kObjectType);
                                         flexion.AddMember("id", Valeur(unsigned{f.id}), a);
                                         flexion.AddMember("graphie", DonneJsonTexte(f.graphie, a), a);
                                         return flexion;
                                     }),
                    allocateur);
    objet.AddMember("attributs",
                    DonneJsonTableau(detail.attributs, allocateur,
                                     [](uint32_t t, Allocateur &) { return Valeur(t); }),
                    allocateur);
    return objet;
}

void AjouteTraductions(Valeur &objet, std::vector<dicoperso::TraductionMot> const &traductions,
                       Allocateur &allocateur)
{
    if (!traductions.empty())
        objet.AddMember("traductions", DonneJsonTableau(traductions, allocateur, DonneJsonTraduction), allocateur);
}

} // namespace

Valeur DonneJsonDetailMot(correcteur::async::DetailMot const &detail, Allocateur &allocateur)
{
    switch (detail.index()) {
    case 0: {
        auto const &fr = std::get<0>(detail);
        Valeur objet = DebutDetail(fr, 0, allocateur);
        objet.AddMember("definitionFR", DonneJsonTexte(fr.definitionFR, allocateur), allocateur);
        AjouteTraductions(objet, fr.traductions, allocateur);
        return objet;
    }
    case 1: {
        auto const &en = std::get<1>(detail);
        Valeur objet = DebutDetail(en, 1, allocateur);
        objet.AddMember("definitionEN", DonneJsonTexte(en.definitionEN, allocateur), allocateur);
        AjouteTraductions(objet, en.traductions, allocateur);
        return objet;
    }
    default: {
        // A valueless detail throws std::bad_variant_access here.
        auto const &ml = std::get<2>(detail);
        Valeur objet = DebutDetail(ml, 2, allocateur);
        objet.AddMember("definitionFR", DonneJsonTexte(ml.definitionFR, allocateur), allocateur);
        objet.AddMember("definitionEN", DonneJsonTexte(ml.definitionEN, allocateur), allocateur);
        return objet;
    }
    }
}

Valeur DonneJsonDeclencheur(correcteur::async::DeclencheurAlerte const &declencheur, Allocateur &allocateur)
{
    Valeur objet(rapidjson::kObjectType);
    if (declencheur.index() == 0) {
        auto const &mot = std::get<0>(declencheur);
        objet.AddMember("fragment", DonneJsonTexte(mot.fragment, allocateur), allocateur);
        objet.AddMember("graphie", DonneJsonTexte(mot.graphie, allocateur), allocateur);
        objet.AddMember("chaineCategorie", DonneJsonTexte(mot.chaineCategorie, allocateur), allocateur);
        objet.AddMember("textuel", false, allocateur);
        return objet;
    }
    // A valueless trigger throws std::bad_variant_access here.
    auto const &texte = std::get<1>(declencheur);
    objet.AddMember("textuel", true, allocateur);
    objet.AddMember("graphie", DonneJsonTexte(texte, allocateur), allocateur);
    return objet;
}

} // namespace correcteur::simple::json
