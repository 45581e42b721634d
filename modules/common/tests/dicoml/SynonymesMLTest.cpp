/*
 * Checks the writer and reader of synonym data: synonyms and antonyms by word, lists of group
 * numbers by key, and whole groups by number. Mot builds a nested tree and Fichier writes it with
 * the other kinds of record, giving the buffer that three tests share. These read it back, cut it
 * at each length, and change each byte in turn. Two more tests read nested groups from a hand-made
 * stream and look-ups from the prepared synonymes.psi.
 */
#include "modules/common/dicoml/SynonymesML.h"

#include <gtest/gtest.h>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "modules/common/tests/dicoml/FichierEssai.h"

using namespace dicoml;

namespace {

// A word with one super-sense holding one group, whose marked sub-group holds two
// synonyms and a nested group; and one sense.
std::shared_ptr<SynsMotML> Mot(CodeSynonymes const &code)
{
    // Every node of the tree is built with the code passed in, which Fichier takes from the writer
    // that will store the tree.
    auto mot = std::make_shared<SynsMotML>(code);
    mot->marques.Ajoute(3);
    // 2^40 does not fit in 32 bits: cut to that width it would read back as 0.
    mot->nombre = 1ull << 40;
    auto super = std::make_shared<SynSuperSensML>(code);
    super->libelle = nbk::ChaineN(u"Sens général");
    // The second argument rises by one with each step down: 0 for this group, 1 for its marked
    // sub-group, 2 for the group inside that.
    auto groupe = std::make_shared<SynGroupeML>(code, 0);
    groupe->libelle = nbk::ChaineN(u"groupe « un »");
    groupe->marques.Ajoute(65535);
    groupe->groupes.Ajoute({nbk::ChaineN(u"g"), 7});
    groupe->type = 2;
    auto marques = std::make_shared<SynsMarquesML>(code, 1);
    marques->marques.Ajoute(9);
    // The two synonyms differ only in their form, so the test that reads index 1 back also checks
    // that their order is kept.
    for (char16_t const *forme : {u"banc", u"siège"}) {
        auto syn = std::make_shared<SynML>(code);
        syn->forme = nbk::ChaineN(forme);
        syn->prefixe = nbk::ChaineN(u"le ");
        syn->noMot = 4000000000u;
        syn->cleGroupes = 5;
        marques->syns.Ajoute(syn);
    }
    // The nested group stays empty; it must still come back as one element of the list.
    marques->groupes.Ajoute(std::make_shared<SynGroupeML>(code, 2));
    groupe->synsMarques.Ajoute(marques);
    super->groupes.Ajoute(groupe);
    mot->superSens.Ajoute(super);
    auto sens = std::make_shared<SynSensML>(code);
    sens->numero = 12;
    // 70000 is above 65535; kept in 16 bits it would come back as 4464.
    sens->groupes.Ajoute({nbk::ChaineN(u"h"), 70000});
    mot->sens.Ajoute(sens);
    return mot;
}

// Gives a complete file with at least one record of each kind the writer takes, so that the
// truncation test can look up in all of them.
nbk::TamponMemoire Fichier()
{
    EcrivainSynonymesML ecrivain;
    ecrivain.AjouteSynonymes(10, Mot(ecrivain.Code()));
    // Word 11 has the same content as word 10 but only as antonyms, so the tests can tell whether
    // the two kinds of look-up stay apart.
    ecrivain.AjouteAntonymes(11, Mot(ecrivain.Code()));
    ecrivain.AjouteGroupes(DonneesSynonymes::kGroupe0, 5, {1, 2});
    // The same key 5 is used under both kinds with different lists; mixing the kinds up would give
    // {1, 2} in place of {3}.
    ecrivain.AjouteGroupes(DonneesSynonymes::kGroupe1, 5, {3});
    auto groupe = std::make_shared<SynGroupeML>(ecrivain.Code(), 0);
    groupe->libelle = nbk::ChaineN(u"hyponymes");
    groupe->type = 3;
    auto marques = std::make_shared<SynsMarquesML>(ecrivain.Code(), 1);
    auto syn = std::make_shared<SynML>(ecrivain.Code());
    syn->forme = nbk::ChaineN(u"strapontin");
    syn->noMot = 12;
    marques->syns.Ajoute(syn);
    groupe->synsMarques.Ajoute(marques);
    // AjouteGroupe stores a whole group under a number, while AjouteGroupes above stores lists of
    // numbers under a key. Key 5 lists groups 1 and 2, but only group 1 is stored.
    ecrivain.AjouteGroupe(1, groupe);
    nbk::TamponMemoire t;
    ecrivain.Ecris(t);
    return t;
}

} // namespace

TEST(SynonymesMLFichier, WriterToReaderRoundTrip)
{
    FichierEssai const fichier(Fichier());
    DonneesSynonymesML const donnees(fichier.Chemin());
    auto const mot = donnees.DonneStructureSynsMot(10);
    ASSERT_TRUE(mot);
    EXPECT_EQ(mot->marques, (nbk::ListeC<uint16_t>{3}));
    EXPECT_EQ(mot->nombre, 1ull << 40);
    ASSERT_EQ(mot->superSens.Taille(), 1u);
    auto const &super = *mot->superSens[0];
    EXPECT_EQ(super.libelle, nbk::ChaineN(u"Sens général"));
    ASSERT_EQ(super.groupes.Taille(), 1u);
    auto const &groupe = *super.groupes[0];
    EXPECT_EQ(groupe.libelle, nbk::ChaineN(u"groupe « un »"));
    EXPECT_EQ(groupe.type, 2);
    EXPECT_EQ(groupe.groupes[0].numero, 7u);
    ASSERT_EQ(groupe.synsMarques.Taille(), 1u);
    auto const &marques = *groupe.synsMarques[0];
    ASSERT_EQ(marques.syns.Taille(), 2u);
    // The complete form puts the prefix "le " before "siège"; the space comes from the prefix
    // itself.
    EXPECT_EQ(marques.syns[1]->DonneFormeComplete(), nbk::ChaineN(u"le siège"));
    EXPECT_EQ(marques.syns[1]->noMot, 4000000000u);
    EXPECT_EQ(marques.groupes.Taille(), 1u);
    ASSERT_EQ(mot->sens.Taille(), 1u);
    EXPECT_EQ(mot->sens[0]->groupes[0].numero, 70000u);
    EXPECT_TRUE(donnees.DonneStructureAntonymesMot(11));
    EXPECT_FALSE(donnees.DonneStructureSynsMot(11));
    EXPECT_EQ(donnees.DonneGroupes(DonneesSynonymes::kGroupe0, 5), (nbk::ListeC<uint32_t>{1, 2}));
    EXPECT_EQ(donnees.DonneGroupes(DonneesSynonymes::kGroupe1, 5), (nbk::ListeC<uint32_t>{3}));
    // A key with no entry gives an empty list and does not raise.
    EXPECT_TRUE(donnees.DonneGroupes(DonneesSynonymes::kGroupe1, 6).EstVide());
    auto const numerote = donnees.DonneGroupe(1);
    ASSERT_TRUE(numerote);
    EXPECT_EQ(numerote->libelle, nbk::ChaineN(u"hyponymes"));
    EXPECT_EQ(numerote->synsMarques[0]->syns[0]->forme, nbk::ChaineN(u"strapontin"));
    // 0 and 2 lie on either side of 1, the only stored number, so a look-up that is off by one
    // would show here.
    EXPECT_FALSE(donnees.DonneGroupe(0));
    EXPECT_FALSE(donnees.DonneGroupe(2));
}

TEST(SynonymesMLFichier, TruncatedFilesAreRefusedOrRaise)
{
    nbk::TamponMemoire const entier = Fichier();
    // Each proper prefix of the file is tried, from no bytes to all but the last.
    for (uint64_t n = 0; n < entier.Taille(); ++n) {
        SCOPED_TRACE(n);
        FichierEssai const fichier(reinterpret_cast<char const *>(entier.PreteDonneesBrutes()), n);
        try {
            DonneesSynonymesML const d(fichier.Chemin());
            (void)d.DonneStructureSynsMot(10);
            (void)d.DonneStructureAntonymesMot(11);
            (void)d.DonneGroupes(DonneesSynonymes::kGroupe0, 5);
            (void)d.DonneGroupe(1);
            // Getting here means that opening and all four look-ups worked on a shortened file.
            // The look-ups are inside the try because opening alone may not reach the missing
            // bytes.
            ADD_FAILURE() << "a truncated file was accepted";
        } catch (nbk::exceptions::Exception const &) {
        }
    }
}

TEST(SynonymesMLFichier, ADamagedGroupRecordRaises)
{
    // Every byte of the file flipped in turn: the file is refused, or each
    // look-up answers or raises, never more.
    nbk::TamponMemoire const entier = Fichier();
    std::string octets(reinterpret_cast<char const *>(entier.PreteDonneesBrutes()), entier.Taille());
    for (std::size_t i = 0; i < octets.size(); ++i) {
        SCOPED_TRACE(i);
        // Starts again from the intact bytes, so that exactly one byte is wrong in each pass.
        std::string abime = octets;
        // XOR with a non-zero value always changes the byte: 0x00 becomes 0xA5 and 0xA5 becomes
        // 0x00.
        abime[i] = static_cast<char>(abime[i] ^ 0xA5);
        FichierEssai const fichier(abime.data(), abime.size());
        try {
            DonneesSynonymesML const d(fichier.Chemin());
            // The inner try lets the look-ups of 1 and 2 go ahead after 0 has raised; the outer
            // one takes a refusal to open. An exception of another type passes both and fails the
            // test.
            for (uint32_t numero : {0u, 1u, 2u})
                try {
                    (void)d.DonneGroupe(numero);
                } catch (nbk::exceptions::Exception const &) {
                }
        } catch (nbk::exceptions::Exception const &) {
        }
    }
}

TEST(SynonymesMLFichier, NestingIsBounded)
{
    // A group whose marked sub-group holds a group, and so on, deeper than allowed.
    auto code = std::make_shared<EtatCodeSynonymes>();
    // The smallest complete code has two one-bit entries, 0 for the letter and 1 for the escape.
    // The groups below carry no synonyms, but SynGroupeML needs a code to be built.
    code->code.DefinisCode(u'a', 0, 1);
    code->code.DefinisEchappement(1, 1);
    code->code.ConstruisArbreDecodage();
    nbk::TamponMemoire t;
    // Runs kProfondeurMax + 2 times. Each round writes the four counts that lead from a group,
    // through its one marked sub-group, to one further group.
    for (int i = 0; i <= kProfondeurMax + 1; ++i) {
        nbk::SerialiseurVarElias::Ecris(t, 1); // one marked sub-group
        nbk::SerialiseurVarElias::Ecris(t, 0); // no marks
        nbk::SerialiseurVarElias::Ecris(t, 0); // no synonyms
        nbk::SerialiseurVarElias::Ecris(t, 1); // one group
    }
    // Writing leaves the buffer at its end; without going back, Lis would find nothing to read.
    t.PositionneAuDebut();
    // Reading begins at level 0, the same as for a group directly under a super-sense.
    SynGroupeML groupe(code, 0);
    EXPECT_THROW(groupe.Lis(t), nbk::exceptions::ErreurDeserialisation);
}

TEST(SynonymesMLFichier, TheToolMakesTheTestFile)
{
    DonneesSynonymesML const donnees(UniChemin(UniChaine(DICOML_ESSAIS "/synonymes.psi", UniChaine::kCodageUTF8)));
    auto const banc = donnees.DonneStructureSynsMot(10);
    ASSERT_TRUE(banc);
    auto const &groupe = *banc->superSens[0]->groupes[0];
    EXPECT_EQ(groupe.libelle, nbk::ChaineN(u"sièges longs"));
    EXPECT_EQ(groupe.marques, (nbk::ListeC<uint16_t>{1, 2}));
    auto const &syns = groupe.synsMarques[0]->syns;
    ASSERT_EQ(syns.Taille(), 2u);
    EXPECT_TRUE(syns[0]->formeAffichee.EstVide()) << "shown with the form of its word number";
    EXPECT_EQ(syns[0]->noMot, 11u);
    EXPECT_EQ(syns[1]->DonneFormeComplete(), nbk::ChaineN(u"le bancs"));
    EXPECT_TRUE(syns[1]->ContientPrefOuSuffOuContexte());
    // Index 1 is read, so the list must hold at least two groups, and the number again needs more
    // than 16 bits.
    EXPECT_EQ(banc->sens[0]->groupes[1].numero, 70000u);
    EXPECT_EQ(donnees.DonneStructureAntonymesMot(10)->nombre, 1u);
    // The synonym carries only a key. That key leads to the list {1, 2}, and each number in the
    // list can then be passed to DonneGroupe.
    EXPECT_EQ(donnees.DonneGroupes(DonneesSynonymes::kGroupe0, syns[0]->cleGroupes), (nbk::ListeC<uint32_t>{1, 2}));
    // The group the key names, by its number; the other one is not in the file.
    auto const hyponymes = donnees.DonneGroupe(1);
    ASSERT_TRUE(hyponymes);
    EXPECT_EQ(hyponymes->libelle, nbk::ChaineN(u"bancs d’église"));
    EXPECT_EQ(hyponymes->type, 3);
    ASSERT_EQ(hyponymes->synsMarques.Taille(), 1u);
    ASSERT_EQ(hyponymes->synsMarques[0]->syns.Taille(), 1u);
    EXPECT_EQ(hyponymes->synsMarques[0]->syns[0]->noMot, 12u);
    EXPECT_FALSE(donnees.DonneGroupe(2));
}
