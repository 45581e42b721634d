// The bilingual entry (category inference, generated inflections, configurations,
// panels, export strings, comparison of inflections), the unmanaged-language entry,
// the default elision tests, and the differences between two versions of an entry.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/engine/LocaleLibparlance.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/persodicts/InfoFormeCanoniqueDicoPersoMultilingue.h"
#include "libparlance/persodicts/StructuresDicosPerso.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/types/MessagesLing.h"

namespace {

using rdico::InfoFormeCanoniqueDicoPerso;
using rdico::InfoFormeCanoniqueDicoPersoLangueNonGeree;
using rdico::InfoFormeCanoniqueDicoPersoMultilingue;
using rdico::InfoFormeFlechieDicoPerso;
using Flexions = InfoFormeCanoniqueDicoPerso::ListeFlexions;
using Resultat = InfoFormeCanoniqueDicoPerso::diff_resultat;

nbk::ChaineN N(char16_t const *t)
{
    return nbk::ChaineN(t);
}

// "type:text" items, in order.
std::vector<std::string> Texte(Flexions const &f)
{
    std::vector<std::string> v;
    for (InfoFormeFlechieDicoPerso const &x : f)
        v.push_back(std::to_string(x.Type()) + ":" + to_string(x.Forme()));
    return v;
}

std::shared_ptr<InfoFormeCanoniqueDicoPersoMultilingue> Avec(std::vector<std::pair<uint8_t, char16_t const *>> formes)
{
    auto e = std::make_shared<InfoFormeCanoniqueDicoPersoMultilingue>();
    e->_MetsCateg(6);
    for (auto const &[t, texte] : formes)
        e->AjouteFormeFlechie(InfoFormeFlechieDicoPerso(t, N(texte)));
    return e;
}

// ---- Category and inflections ----

TEST(InfoFormeMultilingue, CategoryFromTheHeadword)
{
    struct Cas {
        char16_t const *texte;
        uint32_t categ;
        uint32_t trait;
        std::size_t nbFlexions;
    } const cas[] = {{u"onu", 6, 601, 4}, {u"ONU", 7, 701, 4}, {u"S.A.", 7, 701, 4}, {u"", 6, 601, 0},
                     {u"Gaston Lagaffe", 6, 601, 4}};
    for (Cas const &c : cas) {
        SCOPED_TRACE(to_string(nbk::ChaineN(c.texte)));
        InfoFormeCanoniqueDicoPersoMultilingue e;
        e.InitAvecForme(nbk::ChaineN(c.texte));
        EXPECT_EQ(e.Categ(), c.categ);
        EXPECT_TRUE(e.ATrait(c.trait));
        EXPECT_EQ(e.PreteTraits().Taille(), 1u);
        EXPECT_EQ(e.FormesFlechies().Taille(), c.nbFlexions);
    }
}

TEST(InfoFormeMultilingue, AProperNounGetsItsFourFormsCapitalised)
{
    InfoFormeCanoniqueDicoPersoMultilingue e;
    e.InitAvecForme(N(u"  paris "));
    EXPECT_EQ(e.Forme(), N(u"Paris"));
    EXPECT_EQ(Texte(e.FormesFlechies()), (std::vector<std::string>{"1:Paris", "2:Paris", "3:Paris", "4:Paris"}));
    EXPECT_TRUE(e.EstAmbigenre());
    EXPECT_EQ(e.MasqueMorpho(), 15);
    EXPECT_EQ(e.TypeFormeFlechiePrincipale(), 1);
    EXPECT_TRUE(e.EstUneConfigLegale(nullptr));
    EXPECT_EQ(e.PanneauFlexions(), 1);

    // Inflections that all followed the form follow the new one.
    e.MetsForme(N(u"Lyon"), true, true);
    EXPECT_EQ(Texte(e.FormesFlechies()), (std::vector<std::string>{"1:Lyon", "2:Lyon", "3:Lyon", "4:Lyon"}));
    // Otherwise only the principal one does.
    e._MetsFormePourFormeFlechieAvecType(2, N(u"Lyons"), false);
    e.MetsForme(N(u"Nice"), true, true);
    EXPECT_EQ(Texte(e.FormesFlechies()), (std::vector<std::string>{"1:Nice", "2:Lyons", "3:Lyon", "4:Lyon"}));
    // The category chosen by the user regenerates them from the headword.
    e.MetsCategEtInfere(7);
    EXPECT_EQ(Texte(e.FormesFlechies()), (std::vector<std::string>{"1:Nice", "2:Nice", "3:Nice", "4:Nice"}));
    EXPECT_TRUE(e.ATrait(701));
    EXPECT_FALSE(e.ATrait(601));
}

TEST(InfoFormeMultilingue, Configurations)
{
    struct Cas {
        char const *nom;
        std::vector<std::pair<uint8_t, char16_t const *>> formes;
        bool legale;
        uint8_t principale;
        uint8_t masque;
    } const cas[] = {
        {"plural", {{2, u"Dupont"}, {4, u"Dupont"}}, true, 2, 10},
        {"masculine", {{1, u"Dupont"}, {2, u"Dupont"}}, true, 1, 3},
        {"feminine", {{3, u"Dupont"}, {4, u"Dupont"}}, true, 3, 12},
        {"singular", {{3, u"Dupont"}, {1, u"Dupont"}}, true, 1, 5},
        {"three types", {{1, u"Dupont"}, {2, u"Dupont"}, {3, u"Dupont"}}, false, 1, 7},
        {"one type", {{4, u"Dupont"}}, false, 1, 8},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        auto e = Avec(c.formes);
        e->_MetsForme(N(u"Dupont"), false);
        e->AjouteTraitBooleen(601);
        ChaineLocalisable explication;
        EXPECT_EQ(e->EstUneConfigLegale(&explication), c.legale);
        if (!c.legale) {
            EXPECT_EQ(explication, DonneAlerteChaineLing(16));
        }
        EXPECT_EQ(e->TypeFormeFlechiePrincipale(), c.principale);
        EXPECT_EQ(e->MasqueMorpho(), c.masque);
    }
}

TEST(InfoFormeMultilingue, PanelDependsOnTheTraits)
{
    auto e = Avec({});
    e->AjouteTraitBooleen(621);
    EXPECT_EQ(e->PanneauFlexions(), 2);
    EXPECT_TRUE(e->EstNomCommercial());
    e->AjouteTraitBooleen(651);
    EXPECT_EQ(e->PanneauFlexions(), 1);
    EXPECT_TRUE(e->EstGentile());
    e->_MetsCateg(7);
    EXPECT_EQ(e->PanneauFlexions(), 1);
    EXPECT_FALSE(e->EstNomCommercial());
    // A category the language lacks: the panel without inflection.
    e->_MetsCateg(9);
    EXPECT_EQ(e->PanneauFlexions(), 0);
}

TEST(InfoFormeMultilingue, ExportStringsOfTheCategories)
{
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    InfoFormeCanoniqueDicoPersoMultilingue e;
    contexte.locale = DLocale(DLocale::kAnglaisCanada);
    EXPECT_EQ(e.DonneChaineExportationSelonCategDicoPerso(contexte, 7), N(u"Acronym"));
    EXPECT_EQ(e.DonneChaineExportationSelonCategDicoPerso(contexte, 6), N(u"PN"));
    EXPECT_TRUE(e.DonneChaineExportationSelonCategDicoPerso(contexte, 9).EstVide());
    contexte.locale = DLocale(DLocale::kFrancaisCanada);
    EXPECT_EQ(e.DonneChaineExportationSelonCategDicoPerso(contexte, 6), N(u"NP"));
    // No interface language yet: the French strings, never none.
    contexte.locale = DLocale();
    EXPECT_EQ(e.DonneChaineExportationSelonCategDicoPerso(contexte, 6), N(u"NP"));
    EXPECT_EQ(e.DonneChaineExportationSelonCategDicoPerso(contexte, 7), N(u"Acronyme"));
    struct Cas {
        char16_t const *texte;
        uint32_t categ;
    } const cas[] = {{u"PN", 6}, {u"NP", 6}, {u"Acronyme", 7}, {u"Acronym", 7}, {u"np", 0}, {u"", 0}, {u"Nom", 0}};
    for (Cas const &c : cas) {
        EXPECT_EQ(e.DonneCategSelonChaine(nbk::ChaineN(c.texte)), c.categ);
        EXPECT_EQ(e.CategValideSelonChaine(nbk::ChaineN(c.texte)), c.categ != 0);
    }
}

TEST(InfoFormeMultilingue, LightRecordDefinitionsAndExport)
{
    auto e = Avec({{1, u"Dupont"}, {2, u"Dupont"}});
    e->MetsIdentificateur(42);
    e->MetsAMorphoModifiee(true);
    e->AjouteTraitBooleen(631);
    std::shared_ptr<rdico::InfoFormeDicoPerso> const r = e->DonneInfoFormeDicoPerso(0);
    EXPECT_EQ(r->Etat(), 3);
    EXPECT_EQ(r->Info(), 1);
    EXPECT_EQ(r->InfoMorpho(), 3);
    EXPECT_EQ(r->Categ(), 6);
    EXPECT_EQ(r->Langue(), 6u);
    EXPECT_EQ(r->Identificateur(), 42u);
    r->AccepterLaMorpho();
    EXPECT_EQ(r->Etat(), 0);
    EXPECT_EQ(r->Info(), 1);
    EXPECT_EQ(r->Clone()->Langue(), 6u);

    e->MetsDefinition(eLangue::Anglais, N(u"a family"));
    e->MetsDefinition(eLangue::Autre, N(u"ignored"));
    EXPECT_EQ(e->Definition(eLangue::Anglais), N(u"a family"));
    EXPECT_EQ(e->ChaineDuTrait(2), N(u"a family"));
    EXPECT_TRUE(e->Definition(eLangue::Francais).EstVide());
    EXPECT_EQ(e->PreteTraitsChaine().Taille(), 1u);

    nbk::ListeC<rdico::PaireFormeBalise> formes;
    nbk::ChaineN balise;
    e->FormesFlechiesAExporter(formes, balise);
    EXPECT_EQ(balise, N(u"flexions"));
    ASSERT_EQ(formes.Taille(), 4u);
    EXPECT_EQ(formes[1].balise, N(u"mp"));
    EXPECT_EQ(formes[1].forme, N(u"Dupont"));
    EXPECT_TRUE(formes[2].forme.EstVide());
}

TEST(InfoFormeMultilingue, ImportRepairsAndTraits)
{
    ImportIntermediaireDicoPerso import;
    import.MetsFlexionTabulee(1, N(u"Martins"));
    import.MetsFlexionTabulee(3, N(u"Martines"));
    auto e = Avec({});
    e->_MetsForme(N(u"Martin"), false);
    e->MetsAJourFlexionsAvecImportation(import);
    EXPECT_EQ(Texte(e->FormesFlechies()), (std::vector<std::string>{"2:Martins", "4:Martines"}));
    EXPECT_FALSE(e->RepareConfigImportation(N(u"ignoré")));
    EXPECT_EQ(e->Forme(), N(u"Martins"));
    EXPECT_TRUE(e->AMorphoModifiee());
    EXPECT_TRUE(e->RepareConfigImportation(nbk::ChaineN()));
    e->AjusteTraitsApresImportation();
    EXPECT_TRUE(e->ATrait(671));

    ImportIntermediaireDicoPerso xml;
    xml.MetsEstXML(true);
    xml.MetsFlexionTabulee(0, N(u"pas lu"));
    xml.AjouteFlexionXML(N(u"fs"), N(u"Martine"));
    auto f = Avec({});
    f->MetsAJourFlexionsAvecImportation(xml);
    EXPECT_EQ(Texte(f->FormesFlechies()), (std::vector<std::string>{"3:Martine"}));
}

TEST(InfoFormeMultilingue, CompareFlexions)
{
    struct Cas {
        char const *nom;
        std::vector<std::pair<uint8_t, char16_t const *>> moi;
        std::vector<std::pair<uint8_t, char16_t const *>> lui;
        bool difference;
        std::vector<std::string> attendu;
    } const cas[] = {
        {"masculine to feminine", {{1, u"Dupont"}, {2, u"Dupont"}}, {{3, u"x"}, {4, u"x"}}, true,
         {"3:Dupont", "4:Dupont"}},
        {"same ambigenre", {{1, u"a"}, {2, u"a"}, {3, u"a"}, {4, u"a"}}, {{1, u"a"}, {2, u"a"}, {3, u"a"}, {4, u"a"}},
         false, {"1:a", "2:a", "3:a", "4:a"}},
        {"ambigenre with another text", {{1, u"a"}, {2, u"a"}, {3, u"a"}, {4, u"a"}},
         {{1, u"a"}, {2, u"b"}, {3, u"a"}, {4, u"a"}}, true, {"1:a", "2:b", "3:a", "4:a"}},
        {"singular to plural", {{1, u"cheval"}, {3, u"jument"}}, {{2, u"x"}, {4, u"x"}}, true,
         {"2:cheval", "4:jument"}},
        {"plural to masculine", {{2, u"chevaux"}, {4, u"juments"}}, {{1, u"x"}, {2, u"x"}}, true,
         {"1:chevaux", "2:juments"}},
        {"feminine to plural", {{3, u"une"}, {4, u"des"}}, {{2, u"x"}, {4, u"x"}}, true, {"2:une", "4:des"}},
        {"ambigenre to masculine", {{1, u"a"}, {2, u"a"}, {3, u"a"}, {4, u"a"}}, {{1, u"m"}, {2, u""}}, true, {"1:m"}},
        {"singular to ambigenre", {{1, u"s"}, {3, u"t"}}, {{1, u"a"}, {2, u"a"}, {3, u"a"}, {4, u"a"}}, true,
         {"1:s", "2:s", "3:t", "4:t"}},
        {"masculine to ambigenre", {{1, u"m"}, {2, u"n"}}, {{1, u"a"}, {2, u"a"}, {3, u"a"}, {4, u"a"}}, true,
         {"1:m", "3:m", "2:n", "4:n"}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        auto moi = Avec(c.moi);
        std::shared_ptr<InfoFormeCanoniqueDicoPerso> lui = Avec(c.lui);
        Flexions sortie{InfoFormeFlechieDicoPerso(9, N(u"vieux"))};
        EXPECT_EQ(moi->CompareFlexions(lui, sortie), c.difference);
        EXPECT_EQ(Texte(sortie), c.attendu);
    }
    auto moi = Avec({{1, u"a"}});
    std::shared_ptr<InfoFormeCanoniqueDicoPerso> autre = std::make_shared<InfoFormeCanoniqueDicoPersoLangueNonGeree>(6);
    Flexions sortie{InfoFormeFlechieDicoPerso(9, N(u"vieux"))};
    EXPECT_FALSE(moi->CompareFlexions(autre, sortie));
    EXPECT_TRUE(sortie.EstVide());
}

// ---- Unmanaged language ----

TEST(InfoFormeLangueNonGeree, InertButKeptWhole)
{
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    InfoFormeCanoniqueDicoPersoLangueNonGeree e(16);
    e.InitAvecForme(N(u" mot  inconnu "));
    EXPECT_EQ(e.Vedette(), N(u"mot inconnu"));
    e.MetsCategEtInfere(3);
    e.AjouteFormeFlechie(InfoFormeFlechieDicoPerso(5, N(u"mots")));
    e.MetsValeurDuTrait(77, 2, false);
    EXPECT_TRUE(e.EstUneConfigLegale(nullptr));
    EXPECT_EQ(e.Categ(), 3u);
    EXPECT_EQ(e.MasqueMorpho(), 0);
    EXPECT_TRUE(e.ChaineCateg(contexte, 3).EstVide());
    EXPECT_TRUE(e.LanguesPourDefinition().EstVide());
    std::shared_ptr<InfoFormeCanoniqueDicoPerso> const copie = e.Clone();
    EXPECT_EQ(copie->Langue(), 16u);
    EXPECT_TRUE(*copie == e);
    std::shared_ptr<rdico::InfoFormeDicoPerso> const r = e.DonneInfoFormeDicoPerso(1);
    EXPECT_EQ(r->Langue(), 16u);
    EXPECT_EQ(r->Etat(), 1);
    EXPECT_EQ(r->InfoMorpho(), 0);
    EXPECT_TRUE(r->ChaineCateg(contexte, 3).EstVide());
}

// ---- Elision ----

TEST(ElisionParDefaut, ExactlyOneHolds)
{
    struct Cas {
        char16_t const *mot;
        char const *attendu; // "f" optional, "o" mandatory, "i" forbidden
    } const cas[] = {{u"homme", "f"}, {u"Homme", "f"}, {u"yeux", "f"}, {u"arbre", "o"}, {u"table", "i"},
                     {u"", "i"},      {u"été", UniCaractere::EstVoyelle(u'é') ? "o" : "i"},
                     {u"y", UniCaractere::EstVoyelle(u'y') ? "o" : "i"},
                     {u"Arbre", UniCaractere::EstVoyelle(u'A') ? "o" : "i"}};
    for (Cas const &c : cas) {
        nbk::ChaineN const mot(c.mot);
        SCOPED_TRACE(to_string(mot));
        bool const f = rdico::ElisionFacultativeParDefaut(mot);
        bool const o = rdico::ElisionObligatoireParDefaut(mot);
        bool const i = rdico::ElisionInterditeParDefaut(mot);
        EXPECT_EQ(int(f) + int(o) + int(i), 1);
        EXPECT_EQ(std::string(f ? "f" : o ? "o" : "i"), c.attendu);
    }
}

// ---- Differences ----

InfoFormeCanoniqueDicoPersoMultilingue Entree()
{
    InfoFormeCanoniqueDicoPersoMultilingue e;
    e.InitAvecForme(N(u"dupont"));
    e.MetsIdentificateur(12);
    e.MetsEstNouveau(true);
    e.MetsChaineDuTrait(1, N(u"une famille"));
    return e;
}

Resultat const &R(std::shared_ptr<nbk::diff::resultat_generique> const &r)
{
    return dynamic_cast<Resultat const &>(*r);
}

TEST(DiffInfoForme, WithItselfEverythingIsUnchanged)
{
    InfoFormeCanoniqueDicoPersoMultilingue const e = Entree();
    auto const resultats = e.diff(std::cref(e), nbk::diff::comparaison);
    ASSERT_EQ(resultats.size(), 11u);
    for (int i = 0; i < 11; ++i) {
        Resultat const &r = R(resultats[i]);
        EXPECT_EQ(r.genre_resultat(), nbk::diff::inchange);
        EXPECT_EQ(int(r.cle()), i);
        EXPECT_FALSE(r.est_composite());
        EXPECT_FALSE(r.predicat());
        EXPECT_TRUE(std::holds_alternative<unsigned int>(r.nouvelle()));
        EXPECT_TRUE(r.egal(r));
    }
    EXPECT_EQ(std::get<unsigned int>(R(resultats[0]).ancienne()), 6u);
    EXPECT_EQ(std::get<nbk::ChaineN>(R(resultats[3]).ancienne()), N(u"Dupont"));
    EXPECT_EQ(std::get<unsigned char>(R(resultats[6]).ancienne()), 1);
}

TEST(DiffInfoForme, AddedResultsRebuildTheEntry)
{
    InfoFormeCanoniqueDicoPersoMultilingue const e = Entree();
    auto const resultats = e.diff(std::nullopt, nbk::diff::ajout);
    InfoFormeCanoniqueDicoPersoMultilingue reconstruite;
    reconstruite.MetsEstDicoPerso(false);
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(R(resultats[i]).genre_resultat(), nbk::diff::ajoute);
        reconstruite.applique_diff(resultats[i], nullptr, nbk::diff::garde_gauche);
    }
    EXPECT_TRUE(reconstruite == e);
    // The same results apply again to another entry.
    InfoFormeCanoniqueDicoPersoMultilingue deuxieme;
    for (auto const &r : resultats)
        deuxieme.applique_diff(r, r, nbk::diff::garde_droite);
    EXPECT_TRUE(deuxieme == e);
}

TEST(DiffInfoForme, ModifiedFields)
{
    InfoFormeCanoniqueDicoPersoMultilingue const ancienne = Entree();
    InfoFormeCanoniqueDicoPersoMultilingue nouvelle = ancienne;
    nouvelle._MetsCateg(7);
    auto resultats = ancienne.diff(std::cref<InfoFormeCanoniqueDicoPerso const>(nouvelle), nbk::diff::comparaison);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(R(resultats[i]).genre_resultat(), i == 4 ? nbk::diff::modifie : nbk::diff::inchange) << i;
    EXPECT_EQ(std::get<unsigned int>(R(resultats[4]).ancienne()), 6u);
    EXPECT_EQ(std::get<unsigned int>(R(resultats[4]).nouvelle()), 7u);

    // Applying the modified result sets the new value; the unchanged one restores the old.
    InfoFormeCanoniqueDicoPersoMultilingue cible = ancienne;
    cible.applique_diff(resultats[4], nullptr, nbk::diff::garde_gauche);
    EXPECT_EQ(cible.Categ(), 7u);
    cible._MetsForme(N(u"Autre"), false);
    cible.applique_diff(resultats[3], nullptr, nbk::diff::garde_gauche);
    EXPECT_EQ(cible.Forme(), N(u"Dupont"));

    // The same inflections in another order, and a trait value 1 against 0.
    InfoFormeCanoniqueDicoPersoMultilingue inverse = ancienne;
    Flexions f;
    for (auto it = ancienne.FormesFlechies().begin(); it != ancienne.FormesFlechies().end(); ++it)
        f.Insere(0, *it);
    inverse._MetsFormesFlechies(f);
    inverse.MetsValeurDuTrait(601, 0, true);
    resultats = ancienne.diff(std::cref<InfoFormeCanoniqueDicoPerso const>(inverse), nbk::diff::comparaison);
    EXPECT_EQ(R(resultats[8]).genre_resultat(), nbk::diff::modifie);
    EXPECT_EQ(R(resultats[9]).genre_resultat(), nbk::diff::modifie);
    EXPECT_FALSE(R(resultats[8]).egal(R(resultats[9])));
}

TEST(DiffInfoForme, RemovedResultsAndOtherActions)
{
    InfoFormeCanoniqueDicoPersoMultilingue const e = Entree();
    auto const retires = e.diff(std::nullopt, nbk::diff::retrait);
    EXPECT_EQ(R(retires[2]).genre_resultat(), nbk::diff::retire);
    InfoFormeCanoniqueDicoPersoMultilingue cible = e;
    cible.applique_diff(retires[1], nullptr, nbk::diff::garde_gauche);
    EXPECT_EQ(cible.Identificateur(), 0u);
    EXPECT_THROW(cible.applique_diff(retires[3], nullptr, nbk::diff::garde_gauche), std::bad_variant_access);
    EXPECT_EQ(cible.Forme(), N(u"Dupont"));
    // The language is that of the class: key 0 changes nothing.
    cible.applique_diff(retires[0], nullptr, nbk::diff::garde_gauche);
    EXPECT_EQ(cible.Langue(), 6u);

    auto const vides = e.diff(std::nullopt, static_cast<nbk::diff::action>(3));
    ASSERT_EQ(vides.size(), 11u);
    for (auto const &r : vides)
        EXPECT_EQ(r, nullptr);
}

} // namespace
