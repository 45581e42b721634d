// The personal-dictionary value records: the defaults that callers rely on, and
// one table of copies and moves (deep copies, valid empty moved-from records,
// shared streams).

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/personal/ValeursDicoPerso.h"

namespace {

using namespace dicoperso;

TEST(ValeursDicoPersoDefauts, WhatABuiltRecordSays)
{
    InfoPartageDico const partage;
    EXPECT_TRUE(partage.aMoi);
    EXPECT_FALSE(partage.partage || partage.impose || partage.abonnementPublic);
    EXPECT_FALSE(partage.guid || partage.texte2 || partage.valeur || partage.textePublic);
    EXPECT_EQ(partage.etat, 0u);

    AjustementDicos const ajustement;
    ASSERT_EQ(ajustement.details.index(), 0u);
    EXPECT_TRUE(std::get<DetailsRemplacerIdDico>(ajustement.details).avant.EstVide());
    EXPECT_TRUE(std::get<DetailsRemplacerIdDico>(ajustement.details).apres.EstVide());

    DetailAlerte const detail;
    EXPECT_EQ(detail.declencheur.index(), 0u);
    EXPECT_EQ(std::get<RefMot>(detail.declencheur), RefMot{});
    EXPECT_TRUE(detail.variantes.tout && detail.toutesFlexions);

    ReponseAjoutDico const reponse;
    EXPECT_FALSE(reponse.type || reponse.identifiant || reponse.nomExistant);
    EXPECT_FALSE(ResultatImportation{}.AErreurs());

    DicoInfosComplementaires const infos;
    EXPECT_TRUE(infos.empty() && infos.partages.empty() && infos.ajustements.empty() &&
                infos.consignes.dicosSuspendus.empty());

    // The public part of the sharing keeps the flags and the public text only.
    InfoPartageDico complet;
    complet.partage = true;
    complet.aMoi = false;
    complet.guid = UniChaine(u"g");
    complet.textePublic = UniChaine(u"public");
    EXPECT_EQ(InfoPartageDicoPublique(complet),
              InfoPartageDicoPublique(true, false, false, false, UniChaine(u"public")));
}

TEST(ValeursDicoPersoAjustement, EqualityCoversEveryField)
{
    AjustementDicos a;
    a.identifiant[0] = 1;
    a.type = kRemplacerIdDicoPourPush;
    a.dateCreation = 42;
    a.details = DetailsRemplacerIdDico{u"avant", u"apres"};
    AjustementDicos b = a;
    EXPECT_EQ(a, b);
    b.identifiant[15] = 9;
    EXPECT_NE(a, b);
    b = a;
    std::get<DetailsRemplacerIdDico>(b.details).apres = nbk::ChaineN(u"autre");
    EXPECT_NE(a, b);
}

// Copies are equal and independent; a moved-from record is valid and empty.
struct CasCopie {
    char const *nom;
    std::function<void()> verifie;
};

template <typename T, typename Egal, typename Modifie, typename EstVide>
void VerifieCopieEtDeplacement(T const &rempli, Egal egal, Modifie modifie, EstVide estVide)
{
    T copie(rempli);
    EXPECT_TRUE(egal(copie, rempli));
    modifie(copie);
    EXPECT_FALSE(egal(copie, rempli));
    T affectee;
    affectee = rempli;
    EXPECT_TRUE(egal(affectee, rempli));

    T source(rempli);
    T deplace(std::move(source));
    EXPECT_TRUE(egal(deplace, rempli));
    EXPECT_TRUE(estVide(source));
    T cible;
    cible = std::move(deplace);
    EXPECT_TRUE(egal(cible, rempli));
    EXPECT_TRUE(estVide(deplace));
}

TEST(ValeursDicoPersoCopie, EveryRecordCopiesDeeplyAndMovesCleanly)
{
    std::vector<CasCopie> const cas = {
        {"Dico without sharing or information",
         [] {
             Dico const d(u"id", u"nom", 12, true, kListeAlertes, std::nullopt, true, 3, std::nullopt);
             Dico copie = d;
             EXPECT_FALSE(copie.partage.has_value());
             EXPECT_FALSE(copie.informations.has_value());
             EXPECT_EQ(copie.nbMots, 12u);
             EXPECT_EQ(copie.nbMotsModifies, 3u);
             EXPECT_EQ(copie.type, kListeAlertes);
             VerifieCopieEtDeplacement(
                 Dico(u"id", u"nom", 1, true, kDicoPerso, InfoPartageDicoPublique(), false, 0, InfoDico{}),
                 [](Dico const &a, Dico const &b) {
                     return a.identifiant == b.identifiant && a.nom == b.nom && a.partage == b.partage;
                 },
                 [](Dico &d) { d.nom.AjouteFin(u"!"); },
                 [](Dico const &d) { return d.identifiant.EstVide() && d.nom.EstVide(); });
         }},
        {"DetailAlerte keeps the kind of its designations",
         [] {
             DetailAlerte d;
             d.declencheur = nbk::ChaineN(u"pallier à");
             d.correction = RefMot{u"FR:pallier", u"pallier", u"v.tr."};
             d.flexions.push_back({3, 1, {false, {u"pallie"}}});
             d.exemples.emplace_back(u"Il faut pallier ce manque.", 1);
             VerifieCopieEtDeplacement(
                 d,
                 [](DetailAlerte const &a, DetailAlerte const &b) {
                     return a.declencheur == b.declencheur && a.correction == b.correction &&
                            a.flexions.size() == b.flexions.size() && a.exemples == b.exemples;
                 },
                 [](DetailAlerte &x) { std::get<RefMot>(x.correction).categ.AjouteFin(u"x"); },
                 [](DetailAlerte const &x) { return x.flexions.empty() && x.exemples.empty(); });
             DetailAlerte const copie = d;
             ASSERT_EQ(copie.declencheur.index(), 1u);
             EXPECT_EQ(std::get<nbk::ChaineN>(copie.declencheur), nbk::ChaineN(u"pallier à"));
             ASSERT_EQ(copie.correction.index(), 0u);
             EXPECT_EQ(std::get<RefMot>(copie.correction), (RefMot{u"FR:pallier", u"pallier", u"v.tr."}));
         }},
        {"ConsignesSynchroDicos",
         [] {
             ConsignesSynchroDicos c;
             c.dicosSuspendus[kDicoPerso].insert(u"d1");
             c.motsModifies[u"d1"] = {1, 2};
             c.alertesModifiees[u"l1"] = {u"a"};
             VerifieCopieEtDeplacement(
                 c,
                 [](ConsignesSynchroDicos const &a, ConsignesSynchroDicos const &b) {
                     return a.dicosSuspendus == b.dicosSuspendus && a.motsModifies == b.motsModifies &&
                            a.alertesModifiees == b.alertesModifiees;
                 },
                 [](ConsignesSynchroDicos &x) { x.motsModifies[u"d1"].insert(3); },
                 [](ConsignesSynchroDicos const &x) { return x.dicosSuspendus.empty() && x.motsModifies.empty(); });
         }},
        {"ResultatImportation",
         [] {
             ResultatImportation r;
             r.lignesTraitees = 4;
             r.erreurs.emplace_back(ResultatImportation::kLigneNonReconnue, u"ligne");
             r.motsImportes = {7};
             VerifieCopieEtDeplacement(
                 r,
                 [](ResultatImportation const &a, ResultatImportation const &b) {
                     return a.erreurs == b.erreurs && a.motsImportes == b.motsImportes;
                 },
                 [](ResultatImportation &x) { x.erreurs.clear(); },
                 [](ResultatImportation const &x) { return !x.AErreurs() && x.motsImportes.empty(); });
         }},
        {"DicoInfosComplementaires",
         [] {
             DicoInfosComplementaires infos;
             infos.partages[kDicoPerso][u"d"].guid = UniChaine(u"g");
             infos.ajustements[{}] = AjustementDicos{};
             VerifieCopieEtDeplacement(
                 infos,
                 [](DicoInfosComplementaires const &a, DicoInfosComplementaires const &b) {
                     return a.partages == b.partages && a.ajustements == b.ajustements;
                 },
                 [](DicoInfosComplementaires &x) { x.partages[kDicoPerso][u"d"].guid = UniChaine(u"h"); },
                 [](DicoInfosComplementaires const &x) { return x.partages.empty() && x.ajustements.empty(); });
         }},
        {"InfoFluxDicoPerso shares its streams",
         [] {
             rdico::InfoFluxDicoPerso info;
             info.identifiant = nbk::ChaineN(u"d");
             auto tampon = std::make_shared<nbk::TamponMemoire>();
             info.flux.entreeBinaire = tampon;
             info.flux.sortieXML = tampon;
             rdico::InfoFluxDicoPerso const copie = info;
             EXPECT_EQ(copie.flux.entreeBinaire.get(), tampon.get());
             EXPECT_EQ(copie.flux.sortieXML.get(), tampon.get());
             EXPECT_EQ(copie.identifiant, nbk::ChaineN(u"d"));
             rdico::InfoFluxDicoPerso deplace = std::move(info);
             EXPECT_FALSE(info.flux.entreeBinaire);
             EXPECT_EQ(deplace.flux.entreeBinaire.get(), tampon.get());
         }},
    };
    for (CasCopie const &c : cas) {
        SCOPED_TRACE(c.nom);
        c.verifie();
    }
}

} // namespace
