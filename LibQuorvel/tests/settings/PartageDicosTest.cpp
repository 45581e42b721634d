// The merge of dictionaries' sharing information (three versions, one kind) and
// the union of adjustments, as tables of present, absent and changed entries.

#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <boost/uuid/uuid.hpp>
#include <gtest/gtest.h>

#include "LibQuorvel/tests/settings/OutilsReglages.h"
#include "libparlance/personal/ValeursDicoPerso.h"

namespace {

using namespace essaisreglages;
using Info = dicoperso::InfoPartageDico;
using Infos = Service::InfosPartageDicos;

// Sharing information as the account gives it: a shared dictionary of someone
// else (or the user's own), at a version, and whether the account marked it
// modified (the versions then decide).
Info Partage(char16_t const *nom, bool proprietaire, std::optional<int32_t> version = std::nullopt,
             bool comparerVersions = false)
{
    // Fields not set here keep the defaults of Info; a test that needs a deletion mark, a document
    // type or a content state sets it on the returned value.
    Info i;
    i.estPartageay = true;
    i.estProprietaire = proprietaire;
    // The guid follows the name, so Partage(u"Lexique", ...) carries "doc-Lexique". Two values
    // built with different names differ in both fields, which lets an equality check tell which
    // side was copied.
    i.guid = UniChaine(u"doc-") + UniChaine(nom);
    i.nom = UniChaine(nom);
    i.version = version;
    i.estModifiay = comparerVersions;
    i.nomUtilisateur = UniChaine(u"Élodie Marchand");
    return i;
}

// One row of the merge table. An empty optional means that the identifier is absent from that
// input, not that it has blank information. The letter in the last field must name a side that the
// row fills, since the test dereferences it.
struct CasPartage {
    char const *nom;
    std::optional<Info> parent, gauche, droite;
    bool droiteGagne = false;
    // "p", "g", "d" or "" when nothing is written.
    char const *attendu;
};

// Each row places one identifier in up to three inputs, merges, and expects the information of
// exactly one side to come out unchanged. Comparing whole values also shows that fields are never
// mixed between sides.
TEST_F(ServiceReglages, FusionInfoPartageTable)
{
    Info const base = Partage(u"Lexique", false, 2);
    Info const g = Partage(u"Lexique (gauche)", false, 3);
    Info const d = Partage(u"Lexique (droite)", true, 3);
    // The versions are compared when both sides carry the mark: 3 against 5 gives the right, and
    // the same two values swapped give the left. The higher version wins, whichever side holds it.
    Info const gVersion3 = Partage(u"Lexique v3", false, 3, true);
    Info const dVersion5 = Partage(u"Lexique v5", false, 5, true);
    // These four cover the ownership combinations at equal version 4, without the comparison mark.
    // The expected side is the one that does not own the dictionary, and the right when both or
    // neither do.
    Info const gPasProprio = Partage(u"Lexique g", false, 4);
    Info const dProprio = Partage(u"Lexique d", true, 4);
    Info const gProprio = Partage(u"Lexique g", true, 4);
    Info const dPasProprio = Partage(u"Lexique d", false, 4);
    // Version 9 on the left against 1 on the right, but only the right is marked for comparison.
    // The row expects the right, as for any two owners, so a mark on one side alone does not let
    // the versions decide.
    Info const gVersionSansComparaison = Partage(u"Lexique g", true, 9, false);
    Info const dVersionComparee = Partage(u"Lexique d", true, 1, true);

    // The rows go from absence to conflict. An entry missing on one side is not read as a
    // deletion: the parent alone survives, and so does a left entry whose right is absent. The
    // imposed-right row uses the same three inputs as the row after it, where only the left
    // changed, so the flag alone turns the result from left to right.
    std::vector<CasPartage> const cas = {
        {"parent seul", base, std::nullopt, std::nullopt, false, "p"},
        {"aucun", std::nullopt, std::nullopt, std::nullopt, false, ""},
        {"gauche seule", base, g, std::nullopt, false, "g"},
        {"droite seule", std::nullopt, std::nullopt, d, false, "d"},
        {"droite imposee", base, g, base, true, "d"},
        {"seule la gauche a change", base, g, base, false, "g"},
        {"seule la droite a change", base, base, d, false, "d"},
        {"versions 3 et 5", base, gVersion3, dVersion5, false, "d"},
        {"versions 5 et 3", base, dVersion5, gVersion3, false, "g"},
        {"sans parent, versions 3 et 5", std::nullopt, gVersion3, dVersion5, false, "d"},
        {"versions sans comparaison: proprietaires", base, gVersionSansComparaison, dVersionComparee, false, "d"},
        {"droite proprietaire", base, gPasProprio, dProprio, false, "g"},
        {"deux proprietaires", base, gProprio, dProprio, false, "d"},
        {"gauche proprietaire", base, gProprio, dPasProprio, false, "d"},
        {"aucun proprietaire", base, gPasProprio, dPasProprio, false, "d"},
        {"egaux", base, g, g, false, "g"},
    };
    // The inputs and the output are rebuilt for each row, so nothing written by one row can
    // satisfy the next.
    for (CasPartage const &c : cas) {
        Infos parent, gauche, droite;
        nbk::ChaineN const id(u"a3e0");
        if (c.parent)
            parent[dicoperso::TypeDicoMots][id] = *c.parent;
        if (c.gauche)
            gauche[dicoperso::TypeDicoMots][id] = *c.gauche;
        if (c.droite)
            droite[dicoperso::TypeDicoMots][id] = *c.droite;
        // The other kind holds the same identifier, which this merge leaves alone.
        gauche[dicoperso::TypeDicoAlertes][id] = g;
        Infos sortie;
        // The set is built for every row but handed over only when the row imposes the right; the
        // others pass a null pointer, meaning that no identifier is imposed.
        std::set<nbk::ChaineN> const droiteGagne = {id};
        // The call returns true even for the row where no side has the entry: having nothing to
        // write is not a failure.
        EXPECT_TRUE(Service::FusionneInfoPartageDicos({id}, parent, gauche, droite, sortie, dicoperso::TypeDicoMots,
                                                      c.droiteGagne ? &droiteGagne : nullptr))
            << c.nom;
        // Counting looks for the kind without creating it, whereas the brackets used below insert
        // an empty table when the kind is missing. The emptiness check therefore accepts both an
        // output without the kind and one with an empty table.
        EXPECT_EQ(sortie.count(dicoperso::TypeDicoAlertes), 0u) << c.nom;
        if (std::strlen(c.attendu) == 0) {
            EXPECT_TRUE(sortie[dicoperso::TypeDicoMots].empty()) << c.nom;
            continue;
        }
        std::optional<Info> const &attendu = c.attendu[0] == 'p' ? c.parent : c.attendu[0] == 'g' ? c.gauche : c.droite;
        // The size is asserted first because at() throws on a missing identifier; the assertion
        // also rules out any extra entry.
        ASSERT_EQ(sortie[dicoperso::TypeDicoMots].size(), 1u) << c.nom;
        EXPECT_EQ(sortie[dicoperso::TypeDicoMots].at(id), *attendu) << c.nom;
    }
    EXPECT_TRUE(Erreurs().empty());
}

// With an empty list of identifiers, an entry can only come out because of what its own
// information says. Six identifiers go in and three come out.
TEST_F(ServiceReglages, FusionInfoPartageHorsListe)
{
    Info supprime = Partage(u"Supprimé", true);
    supprime.estSupprimay = true;
    Info inclus = Partage(u"Inclus", true);
    // Each of these entries carries a single mark, so each one proves that its mark alone is
    // enough: the deletion flag, this document type, or content state 1 below.
    inclus.typeDocument = 1;
    Info contenuSupprime = Partage(u"Résilié", false);
    contenuSupprime.etatContenu = 1;
    Info recuHorsPull = Partage(u"Reçu", false);
    // Content state 2 does not bring an entry in, unlike state 1 above. The test keeps both values
    // so that a check for any non-zero state would fail.
    recuHorsPull.etatContenu = 2;
    Info const simple = Partage(u"Simple", false);

    // The marked entries are spread over the two sides, none of them on both, so a mark seen on
    // one side only must suffice. The entry that only the parent holds must not come out.
    Infos parent, gauche, droite;
    auto &g = gauche[dicoperso::TypeDicoAlertes];
    auto &d = droite[dicoperso::TypeDicoAlertes];
    g[nbk::ChaineN(u"supprime")] = supprime;
    d[nbk::ChaineN(u"inclus")] = inclus;
    g[nbk::ChaineN(u"resilie")] = contenuSupprime;
    g[nbk::ChaineN(u"recu")] = recuHorsPull;
    d[nbk::ChaineN(u"simple")] = simple;
    parent[dicoperso::TypeDicoAlertes][nbk::ChaineN(u"parent")] = simple;

    // The output already holds one: it keeps its information.
    Infos sortie;
    // The name differs from that of the incoming entry, so an overwrite would show in the final
    // comparison.
    Info const existant = Partage(u"Existant", true);
    sortie[dicoperso::TypeDicoAlertes][nbk::ChaineN(u"supprime")] = existant;
    ASSERT_TRUE(Service::FusionneInfoPartageDicos({}, parent, gauche, droite, sortie, dicoperso::TypeDicoAlertes,
                                                  nullptr));
    std::map<nbk::ChaineN, Info> const attendu = {
        {nbk::ChaineN(u"supprime"), existant},
        {nbk::ChaineN(u"inclus"), inclus},
        {nbk::ChaineN(u"resilie"), contenuSupprime},
    };
    EXPECT_EQ(sortie[dicoperso::TypeDicoAlertes], attendu)
        << "marked entries are decided, unmarked ones outside the list are not";
}

// ---- Adjustments --------------------------------------------------------------------------------

using Ajustements = Service::AjustementsDicos;

// The map key is made of the sixteen bytes of the adjustment's identifier and nothing else. Two
// versions that differ only by date therefore share a key, which is what the conflict cases rely
// on.
boost::uuids::uuid Cle(dicoperso::AjustementDicos const &a)
{
    boost::uuids::uuid u{};
    std::memcpy(u.data, a.id.data(), 16);
    return u;
}

dicoperso::AjustementDicos Ajustement(dicoperso::eTypeDico type, char16_t const *avant)
{
    return dicoperso::AjustementDicos::DonneNouveauRemplacementIdDico(dicoperso::RemplacerIdDicoPourFusion, type,
                                                                    nbk::ChaineN(avant));
}

// Two calls fill the same output, one per kind, and cover the two conflicts apart: left against
// right, then incoming against already present.
TEST_F(ServiceReglages, UnionAjustements)
{
    auto const commun = Ajustement(dicoperso::TypeDicoMots, u"ancien-1");
    auto const gaucheSeul = Ajustement(dicoperso::TypeDicoMots, u"ancien-2");
    auto const droiteSeul = Ajustement(dicoperso::TypeDicoMots, u"ancien-3");
    auto const enConflit = Ajustement(dicoperso::TypeDicoMots, u"ancien-4");
    auto autreVersion = enConflit;
    // Changing the date of a copy keeps the identifier, so the two values collide under one key
    // with different properties.
    autreVersion.dateCreation += 1000;
    auto const alertes = Ajustement(dicoperso::TypeDicoAlertes, u"liste-1");

    // Four entries on the left and three on the right give four for the word kind: the common one
    // counted once, one from each side alone, and the left version of the conflict.
    Ajustements const gauche = {{Cle(commun), commun}, {Cle(gaucheSeul), gaucheSeul}, {Cle(enConflit), enConflit},
                                {Cle(alertes), alertes}};
    Ajustements const droite = {{Cle(commun), commun}, {Cle(droiteSeul), droiteSeul}, {Cle(enConflit), autreVersion}};
    Ajustements sortie;
    ASSERT_TRUE(Service::FusionneAjustementsDicos(trace, gauche, droite, sortie, dicoperso::TypeDicoMots));
    Ajustements const attendu = {{Cle(commun), commun},
                                 {Cle(gaucheSeul), gaucheSeul},
                                 {Cle(droiteSeul), droiteSeul},
                                 {Cle(enConflit), enConflit}};
    EXPECT_EQ(sortie, attendu) << "the union; the left wins; the other kind is left out";
    // The whole list is compared, so exactly one line is allowed: the common adjustment, identical
    // on both sides, must merge silently.
    EXPECT_EQ(Erreurs(),
              std::vector<std::string>{
                  "ReglagesServiceLibparlance::FusionneAjustementsDicos(): deux ajustements aux dictionnaires "
                  "personnels ont le même identificateur unique, mais des propriétés différentes. On produit quand "
                  "même des données fusionnées en gardant une seule version, mais cette situation mérite examen. "
                  "Ajustement gauche ou précédent conservé: " +
                  enConflit.DonneChainePourJournal() + "; ajustement droit jeté: " +
                  autreVersion.DonneChainePourJournal() + "."});

    // A second call for the other kind keeps the first's entries; an entry the
    // output already holds differently keeps its version, with the first text.
    JournalGlog::Instance().Vide();
    auto alertesAutre = alertes;
    alertesAutre.dateCreation += 1;
    // The output is loaded beforehand with a version one unit later. The left input's version then
    // arrives second and is the one dropped.
    sortie[Cle(alertes)] = alertesAutre;
    ASSERT_TRUE(Service::FusionneAjustementsDicos(trace, gauche, droite, sortie, dicoperso::TypeDicoAlertes));
    Ajustements attenduEnsuite = attendu;
    attenduEnsuite[Cle(alertes)] = alertesAutre;
    EXPECT_EQ(sortie, attenduEnsuite);
    EXPECT_EQ(Erreurs(),
              std::vector<std::string>{
                  "ReglagesServiceLibparlance::FusionneAjustementsDicos(): un ajustement aux dictionnaires "
                  "personnels est déjà présent dans la structure de sortie, mais avec des propriétés différentes. On "
                  "produit quand même des données fusionnées en gardant une seule version, mais cette situation "
                  "mérite examen. Ajustement préexistant conservé: " +
                  alertesAutre.DonneChainePourJournal() + "; nouvel ajustement jeté: " +
                  alertes.DonneChainePourJournal() + "."});
}

} // namespace
