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

// Pins the values that freshly built personal-dictionary records hold, then checks equality,
// copying and moving. A template does the copy and move checks for a filled record, guided by
// three functions from the caller: one compares, one changes a copy, one recognises an emptied
// record. A table wraps these checks in functions without parameters, so that records of different
// types run through the same loop. Stream information is checked apart, because its copies must
// share their buffers instead of duplicating them.
TEST(ValeursDicoPersoDefauts, WhatABuiltRecordSays)
{
    InfoPartageDico const partage;
    // Ownership is the one flag here that starts as true; a record left at its defaults describes
    // a dictionary that is the user's own and is not shared.
    EXPECT_TRUE(partage.estProprietaire);
    EXPECT_FALSE(partage.estPartageay || partage.estImposay || partage.estAbonnementPublic || partage.estModifiay ||
                 partage.estSupprimay || partage.EstContenuRecuHorsPull());
    EXPECT_FALSE(partage.guid || partage.nom || partage.version || partage.nomUtilisateur);
    EXPECT_EQ(partage.typeDocument, 0u);
    EXPECT_EQ(partage.etatContenu, 0);

    AjustementDicos const ajustement;
    // A variant built by default holds its first alternative, so reordering the types in its
    // declaration would change this default. The assertion comes first because std::get throws
    // when another alternative is held.
    ASSERT_EQ(ajustement.details.index(), 0u);
    EXPECT_TRUE(std::get<DetailsRemplacerIdDico>(ajustement.details).idDicoAvant.EstVide());
    EXPECT_TRUE(std::get<DetailsRemplacerIdDico>(ajustement.details).idDicoApres.EstVide());

    DetailAlerte const detail;
    // The trigger starts as an empty word reference, not as an empty text; code that tests the
    // kind depends on this.
    EXPECT_EQ(detail.declencheur.index(), 0u);
    EXPECT_EQ(std::get<RefMot>(detail.declencheur), RefMot{});
    EXPECT_TRUE(detail.variantes.tout != 0 && detail.toutesFlexions);

    ReponseAjoutDico const reponse;
    EXPECT_FALSE(reponse.type || reponse.identifiant || reponse.nomExistant);
    EXPECT_FALSE(ResultatImportation{}.ADesErreurs());

    DicoInfosComplementaires const infos;
    EXPECT_TRUE(infos.infosDicos.empty() && infos.infosPartageDicos.empty() && infos.ajustements.empty() &&
                infos.consignes.dicosSuspendus.empty());

    // The public part of the sharing keeps the flags and the public text only.
    InfoPartageDico complet;
    // The guid is filled in on purpose: it has no place in the expected public value, so it must
    // be left behind.
    complet.estPartageay = true;
    complet.estProprietaire = false;
    complet.guid = UniChaine(u"g");
    complet.nomUtilisateur = UniChaine(u"public");
    EXPECT_EQ(InfoPartageDicoPublique(complet),
              InfoPartageDicoPublique(true, false, false, false, UniChaine(u"public")));
}

TEST(ValeursDicoPersoAjustement, EqualityCoversEveryField)
{
    AjustementDicos a;
    a.id[0] = 1;
    a.type = RemplacerIdDicoPourPush;
    a.dateCreation = 42;
    a.details = DetailsRemplacerIdDico{u"avant", u"apres"};
    AjustementDicos b = a;
    EXPECT_EQ(a, b);
    // The first identifier element was set above and element 15 is changed here, so a comparison
    // that stopped early in the array would be caught.
    b.id[15] = 9;
    EXPECT_NE(a, b);
    // Starting again from a leaves one difference at a time. The next change is inside the
    // variant, whose kind stays the same, so equality has to compare the contents too.
    b = a;
    std::get<DetailsRemplacerIdDico>(b.details).idDicoApres = nbk::ChaineN(u"autre");
    EXPECT_NE(a, b);
}

// Copies are equal and independent; a moved-from record is valid and empty.
struct CasCopie {
    char const *nom;
    // Takes no parameter and hides the record's type, which is what lets one vector hold cases for
    // different types.
    std::function<void()> verifie;
};

// The type must be default constructible, copyable and movable. The comparison must look at the
// field that the change touches, otherwise the check after the change fails even for a correct
// copy. Emptiness covers only the fields the caller tests.
template <typename T, typename Egal, typename Modifie, typename EstVide>
void VerifieCopieEtDeplacement(T const &rempli, Egal egal, Modifie modifie, EstVide estVide)
{
    T copie(rempli);
    EXPECT_TRUE(egal(copie, rempli));
    // If the copy shared its data with the original, this change would reach both and they would
    // still compare equal.
    modifie(copie);
    EXPECT_FALSE(egal(copie, rempli));
    // Assignment is separate code from copy construction, so it is checked on its own, onto a
    // record already built.
    T affectee;
    affectee = rempli;
    EXPECT_TRUE(egal(affectee, rempli));

    // The move starts from a copy, so that rempli stays intact as the reference for the
    // comparisons.
    T source(rempli);
    T deplace(std::move(source));
    EXPECT_TRUE(egal(deplace, rempli));
    // This asks more than the standard library's usual promise for moved-from objects, valid but
    // unspecified: the tested fields must really be empty.
    EXPECT_TRUE(estVide(source));
    T cible;
    // The record just filled by a move now serves as the source, so move assignment meets the same
    // two demands as move construction.
    cible = std::move(deplace);
    EXPECT_TRUE(egal(cible, rempli));
    EXPECT_TRUE(estVide(deplace));
}

TEST(ValeursDicoPersoCopie, EveryRecordCopiesDeeplyAndMovesCleanly)
{
    std::vector<CasCopie> const cas = {
        {"Dico without sharing or information",
         [] {
             // The two optional parts are absent and must stay absent in the copy, not turn into
             // present but empty records. The counts 12 and 3 differ, so swapping them would show.
             Dico const d(u"id", u"nom", 12, true, TypeDicoAlertes, std::nullopt, true, 3, std::nullopt);
             Dico copie = d;
             EXPECT_FALSE(copie.partage.has_value());
             EXPECT_FALSE(copie.informations.has_value());
             EXPECT_EQ(copie.nbMots, 12u);
             EXPECT_EQ(copie.nbMotsModifies, 3u);
             EXPECT_EQ(copie.type, TypeDicoAlertes);
             // Here both optional parts are present. The name is the field changed, and the
             // comparison includes it.
             VerifieCopieEtDeplacement(
                 Dico(u"id", u"nom", 1, true, TypeDicoMots, InfoPartageDicoPublique(), false, 0, InfoDico{}),
                 [](Dico const &a, Dico const &b) {
                     return a.identifiant == b.identifiant && a.nom == b.nom && a.partage == b.partage;
                 },
                 [](Dico &d) { d.nom.AjouteFin(u"!"); },
                 [](Dico const &d) { return d.identifiant.EstVide() && d.nom.EstVide(); });
         }},
        {"DetailAlerte keeps the kind of its designations",
         [] {
             DetailAlerte d;
             // The trigger holds a text and the correction a word reference, so each kind of
             // designation is copied once.
             d.declencheur = nbk::ChaineN(u"pallier à");
             d.correction = RefMot{u"FR:pallier", u"pallier", u"v.tr."};
             d.flexions.push_back({3, 1, {0, {u"pallie"}}});
             d.exemples.emplace_back(u"Il faut pallier ce manque.", 1);
             VerifieCopieEtDeplacement(
                 d,
                 [](DetailAlerte const &a, DetailAlerte const &b) {
                     return a.declencheur == b.declencheur && a.correction == b.correction &&
                            a.flexions.size() == b.flexions.size() && a.exemples == b.exemples;
                 },
                 [](DetailAlerte &x) { std::get<RefMot>(x.correction).chaineCategorie.AjouteFin(u"x"); },
                 [](DetailAlerte const &x) { return x.flexions.empty() && x.exemples.empty(); });
             DetailAlerte const copie = d;
             // The index is asserted before the value is read. A failure leaves this lambda, and
             // the loop goes on with the next case.
             ASSERT_EQ(copie.declencheur.index(), 1u);
             EXPECT_EQ(std::get<nbk::ChaineN>(copie.declencheur), nbk::ChaineN(u"pallier à"));
             ASSERT_EQ(copie.correction.index(), 0u);
             EXPECT_EQ(std::get<RefMot>(copie.correction), (RefMot{u"FR:pallier", u"pallier", u"v.tr."}));
         }},
        {"ConsignesSynchroDicos",
         [] {
             ConsignesSynchroDicos c;
             c.dicosSuspendus[TypeDicoMots].insert(u"d1");
             // The change adds 3 to this set in the copy, giving three numbers there against two
             // in the original, which shows that the nested sets are copied too.
             c.motsModifiays[u"d1"] = {1, 2};
             c.alertesModifiees[u"l1"] = {u"a"};
             VerifieCopieEtDeplacement(
                 c,
                 [](ConsignesSynchroDicos const &a, ConsignesSynchroDicos const &b) {
                     return a.dicosSuspendus == b.dicosSuspendus && a.motsModifiays == b.motsModifiays &&
                            a.alertesModifiees == b.alertesModifiees;
                 },
                 [](ConsignesSynchroDicos &x) { x.motsModifiays[u"d1"].insert(3); },
                 [](ConsignesSynchroDicos const &x) { return x.dicosSuspendus.empty() && x.motsModifiays.empty(); });
         }},
        {"ResultatImportation",
         [] {
             ResultatImportation r;
             r.lignesTraitees = 4;
             // Errors are compared by their number, so the change clears them: 1 in the original
             // against 0 in the copy.
             r.erreurs.push_back({ResultatImportation::kLigneNonReconnue, nbk::ChaineN(u"ligne")});
             r.motsImportes = {7};
             VerifieCopieEtDeplacement(
                 r,
                 [](ResultatImportation const &a, ResultatImportation const &b) {
                     return a.erreurs.size() == b.erreurs.size() && a.motsImportes == b.motsImportes;
                 },
                 [](ResultatImportation &x) { x.erreurs.clear(); },
                 [](ResultatImportation const &x) { return !x.ADesErreurs() && x.motsImportes.empty(); });
         }},
        {"DicoInfosComplementaires",
         [] {
             DicoInfosComplementaires infos;
             // The change rewrites the guid of this same entry from g to h. The key exists on both
             // sides, so the difference can only come from the value two maps deep.
             infos.infosPartageDicos[TypeDicoMots][u"d"].guid = UniChaine(u"g");
             infos.ajustements.insert(AjustementDicos{});
             VerifieCopieEtDeplacement(
                 infos,
                 [](DicoInfosComplementaires const &a, DicoInfosComplementaires const &b) {
                     return a.infosPartageDicos == b.infosPartageDicos && a.ajustements == b.ajustements;
                 },
                 [](DicoInfosComplementaires &x) { x.infosPartageDicos[TypeDicoMots][u"d"].guid = UniChaine(u"h"); },
                 [](DicoInfosComplementaires const &x) { return x.infosPartageDicos.empty() && x.ajustements.empty(); });
         }},
        {"InfoFluxDicoPerso shares its streams",
         [] {
             rdico::InfoFluxDicoPerso info;
             info.identifiant = nbk::ChaineN(u"d");
             // One buffer serves as both binary input and XML output, so each copied pointer can
             // be compared with the same address. Comparing addresses rather than contents is the
             // point: a duplicated buffer would hold equal bytes and still be wrong.
             auto tampon = std::make_shared<nbk::TamponMemoire>();
             info.flux.entreeBinaire = tampon;
             info.flux.sortieXML = tampon;
             rdico::InfoFluxDicoPerso const copie = info;
             EXPECT_EQ(copie.flux.entreeBinaire.get(), tampon.get());
             EXPECT_EQ(copie.flux.sortieXML.get(), tampon.get());
             EXPECT_EQ(copie.identifiant, nbk::ChaineN(u"d"));
             rdico::InfoFluxDicoPerso deplace = std::move(info);
             // A moved-from shared pointer is null by the rules of the library, so the source no
             // longer keeps the buffer alive, and the new record points to that same buffer.
             EXPECT_FALSE(info.flux.entreeBinaire);
             EXPECT_EQ(deplace.flux.entreeBinaire.get(), tampon.get());
         }},
    };
    for (CasCopie const &c : cas) {
        // The template's expectations sit on the same lines for each record type, so the case name
        // is what tells which record failed.
        SCOPED_TRACE(c.nom);
        c.verifie();
    }
}

} // namespace
