// A parent's ignored state and whether its list holds a row, answered without
// sorting its visible list, must be what the rebuilt list gives: children of
// every state, hidden rows, nested groups and language groups flattened into
// their parent. The ancestors' answers kept under one scope must be those
// asked afresh.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Quorvel/detections/ElementLDD.h"
#include "Quorvel/detections/ElementsStructureLDD.h"
#include "Quorvel/tests/detections/LignesEssai.h"

using essais_ldd::LigneEssai;
using essais_ldd::ParentEssai;

namespace {

// A child: a row (its state, shown or not), or a group of rows, plain or by
// language (which flattens into its parent when it is the only one with rows).
struct Enfant {
    enum Genre { kLigne, kGroupe, kLangue } genre = kLigne;
    int etat = ElementLDD::kATraiter;
    bool visible = true;
    std::vector<Enfant> enfants;
};

Enfant Ligne(int etat, bool visible = true) { return {Enfant::kLigne, etat, visible, {}}; }
Enfant Groupe(std::vector<Enfant> e) { return {Enfant::kGroupe, 0, true, std::move(e)}; }
Enfant Langue(std::vector<Enfant> e) { return {Enfant::kLangue, 0, true, std::move(e)}; }

void Ajoute(ElementLDDParent &parent, Enfant const &e, std::vector<ElementLDD *> &lignes)
{
    if (e.genre == Enfant::kLigne) {
        auto *ligne = new LigneEssai(static_cast<int>(lignes.size()), static_cast<int>(lignes.size()) + 1);
        ligne->etat = e.etat;
        ligne->visible = e.visible;
        parent.AjouteEnfant(ligne);
        lignes.push_back(ligne);
        return;
    }
    ElementLDDParent *groupe = e.genre == Enfant::kGroupe ? static_cast<ElementLDDParent *>(new ParentEssai)
                                                          : new ElementLDDRegroupementLangue(eLangue::Francais);
    parent.AjouteEnfant(groupe);
    for (Enfant const &sous : e.enfants)
        Ajoute(*groupe, sous, lignes);
}

struct Cas {
    char const *nom;
    std::vector<Enfant> enfants;
    bool ignore;
    bool uneLigne;
};

void PrintTo(Cas const &cas, std::ostream *os) { *os << cas.nom; }

constexpr int kA = ElementLDD::kATraiter;
constexpr int kC = ElementLDD::kCorrigee;
constexpr int kI = ElementLDD::kIgnoree;
constexpr int kT = ElementLDD::kTaisee;

class EtatsSansListe : public ::testing::TestWithParam<Cas> {};

} // namespace

TEST_P(EtatsSansListe, CommeLaListeReconstruite)
{
    Cas const &cas = GetParam();
    // Under a grandparent, so that the rows have two aggregating ancestors.
    auto racine = std::make_unique<ParentEssai>();
    auto *parent = new ParentEssai;
    racine->AjouteEnfant(parent);
    std::vector<ElementLDD *> lignes;
    for (Enfant const &e : cas.enfants)
        Ajoute(*parent, e, lignes);
    racine->InvalideTout();

    // Asked first, while every list waits for its rebuild.
    bool const ignoreSansListe = parent->EstIgnoreSansListeVisible();
    bool const racineSansListe = racine->EstIgnoreSansListeVisible();
    bool const uneLigneSansListe = parent->AUnEnfantVisible();
    std::vector<bool> ancetresGardes;
    {
        ElementLDD::StAncetresIgnoresMemorises ancetres;
        for (ElementLDD *ligne : lignes)
            ancetresGardes.push_back(ligne->AncetreEstIgnore());
    }

    EXPECT_EQ(ignoreSansListe, cas.ignore);
    EXPECT_EQ(uneLigneSansListe, cas.uneLigne);
    racine->InvalideTout();
    EXPECT_EQ(parent->EstIgnoree(), cas.ignore) << "the rebuilt list disagrees with the case";
    EXPECT_EQ(parent->DonneNbEnfants() != 0, cas.uneLigne);
    EXPECT_EQ(racineSansListe, racine->EstIgnoree());
    std::vector<bool> ancetresFrais;
    for (ElementLDD *ligne : lignes)
        ancetresFrais.push_back(ligne->AncetreEstIgnore());
    EXPECT_EQ(ancetresGardes, ancetresFrais);
    racine->DetruisEnfants();
}

INSTANTIATE_TEST_SUITE_P(
    Arbres, EtatsSansListe,
    ::testing::Values(Cas{"vide", {}, false, false}, Cas{"ignores_et_tus", {Ligne(kI), Ligne(kT)}, true, true},
                      Cas{"une_a_traiter", {Ligne(kI), Ligne(kA)}, false, true},
                      Cas{"une_corrigee", {Ligne(kI), Ligne(kC)}, false, true},
                      Cas{"ignoree_cachee_seule", {Ligne(kI, false)}, false, false},
                      Cas{"a_traiter_cachee", {Ligne(kI), Ligne(kA, false)}, true, true},
                      Cas{"groupe_ignore", {Groupe({Ligne(kI), Ligne(kI)})}, true, true},
                      Cas{"groupe_a_traiter", {Groupe({Ligne(kI), Ligne(kA)}), Ligne(kI)}, false, true},
                      Cas{"groupe_vide_et_ignoree", {Groupe({}), Ligne(kI)}, true, true},
                      Cas{"groupe_cache", {Groupe({Ligne(kA, false)})}, false, false},
                      Cas{"groupes_imbriques", {Groupe({Groupe({Ligne(kT)}), Ligne(kI)})}, true, true},
                      Cas{"langue_aplatie_ignoree", {Langue({Ligne(kI), Ligne(kT)})}, true, true},
                      Cas{"langue_a_traiter_et_ignoree", {Langue({Ligne(kA)}), Ligne(kI)}, false, true},
                      Cas{"langue_cachee", {Langue({Ligne(kA, false)})}, false, false}),
    [](::testing::TestParamInfo<Cas> const &info) { return std::string(info.param.nom); });
