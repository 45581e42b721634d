// The affix expander on small hand-written dictionaries: one table of rule kinds
// with the exact set of forms each must give, one table of damaged inputs with
// the line and reason each must report.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "modules/common/affixes/DictionnaireHunspell.h"

using nbk::affixes::DictionnaireHunspell;
using nbk::affixes::ErreurDictionnaire;
using nbk::affixes::FormeEngendree;

namespace {

std::set<std::string> Formes(DictionnaireHunspell const &d)
{
    // A set merges a form reached by several rules or entries, so the tests that use it check
    // which forms exist, not how often or from where they come.
    std::set<std::string> r;
    d.PourChaqueEntree([&](auto const &, std::vector<FormeEngendree> const &fs) {
        for (auto const &f : fs)
            r.insert(f.forme);
    });
    return r;
}

// One dictionary held in two strings, and the whole set of forms it must give. A row has to list
// the bare root too whenever the root is itself a word.
struct CasExpansion {
    // Becomes the end of the test's name, so it must be unique in the table and made of letters,
    // digits and underscores, as GoogleTest requires.
    char const *nom;
    char const *aff;
    // The first line is the number of entries; the words start on the second.
    char const *dic;
    std::set<std::string> attendues;
};

CasExpansion const kExpansions[] = {
    {"suffixe_simple", "SET UTF-8\nSFX S Y 1\nSFX S 0 s .\n", "1\nchat/S\n", {"chat", "chats"}},
    {"suffixe_retrait_condition",
     "SFX X Y 3\nSFX X l ux al\nSFX X 0 s [^l]\nSFX X 0 x au\n", "3\ncheval/X\nchapeau/X\nami/X\n",
     {"cheval", "chevaux", "chapeau", "chapeaus", "chapeaux", "ami", "amis"}},
    {"condition_negative_et_ensemble", "SFX D Y 3\nSFX D y ied [^aeiou]y\nSFX D 0 ed [aeiou]y\nSFX D 0 d e\n",
     "3\ncry/D\nplay/D\nbake/D\n", {"cry", "cried", "play", "played", "bake", "baked"}},
    {"condition_plus_longue_que_le_mot", "SFX A Y 1\nSFX A 0 s abc\n", "1\nbc/A\n", {"bc"}},
    {"retrait_du_mot_entier_refuse_sans_fullstrip", "SFX A Y 1\nSFX A ab cd ab\n", "1\nab/A\n", {"ab"}},
    {"retrait_du_mot_entier_avec_fullstrip", "FULLSTRIP\nSFX A Y 1\nSFX A ab cd ab\n", "1\nab/A\n", {"ab", "cd"}},
    {"prefixe_retrait_condition", "PFX U Y 2\nPFX U 0 un .\nPFX U a e a\n", "2\ndo/U\nable/U\n",
     {"do", "undo", "able", "unable", "eble"}},
    {"produit_croise", "PFX U Y 1\nPFX U 0 un .\nSFX S Y 1\nSFX S 0 s .\n", "1\ndo/US\n",
     {"do", "undo", "dos", "undos"}},
    {"produit_croise_refuse_par_N", "PFX U N 1\nPFX U 0 un .\nSFX S Y 1\nSFX S 0 s .\n", "1\ndo/US\n",
     {"do", "undo", "dos"}},
    {"deux_suffixes", "SFX A Y 1\nSFX A 0 able/S .\nSFX S Y 1\nSFX S 0 s .\n", "1\ndrink/A\n",
     {"drink", "drinkable", "drinkables"}},
    {"deux_suffixes_pas_trois", "SFX A Y 1\nSFX A 0 a/B .\nSFX B Y 1\nSFX B 0 b/C .\nSFX C Y 1\nSFX C 0 c .\n",
     "1\nx/A\n", {"x", "xa", "xab"}},
    {"prefixe_en_continuation_de_suffixe", "SFX S Y 1\nSFX S 0 s/L .\nPFX L Y 1\nPFX L 0 l' .\n", "1\nami/S\n",
     {"ami", "amis", "l'amis"}},
    {"suffixe_en_continuation_de_prefixe", "PFX D Y 1\nPFX D 0 d'/S .\nSFX S Y 1\nSFX S 0 s .\n", "1\nami/D\n",
     {"ami", "d'ami", "d'amis"}},
    {"needaffix_racine", "NEEDAFFIX !\nSFX S Y 2\nSFX S 0 0 .\nSFX S 0 s .\n", "2\nchat/S!\nfoo/!\n",
     {"chat", "chats"}},
    {"needaffix_affixe_virtuel", "NEEDAFFIX !\nSFX A Y 1\nSFX A 0 a/!B .\nSFX B Y 1\nSFX B 0 b .\n", "1\nx/A\n",
     {"x", "xab"}},
    {"circumfix", "CIRCUMFIX X\nPFX P Y 1\nPFX P 0 ge/X .\nSFX S Y 2\nSFX S 0 t/X .\nSFX S 0 en .\n",
     "1\nmach/PS\n", {"mach", "gemacht", "machen"}},
    {"forbiddenword", "FORBIDDENWORD *\nSFX S Y 1\nSFX S 0 s .\n", "3\nfoot/S\nfoots/*\nbar/*S\n", {"foot"}},
    {"forbiddenword_affixe", "FORBIDDENWORD *\nSFX S Y 2\nSFX S 0 s/* .\nSFX S 0 x .\n", "1\nfoo/S\n",
     {"foo", "foox"}},
    {"onlyincompound", "ONLYINCOMPOUND c\nSFX S Y 2\nSFX S 0 s .\nSFX S 0 th/c .\n", "2\n1/c\nfour/S\n",
     {"four", "fours"}},
    {"drapeaux_longs", "FLAG long\nSFX S. Y 1\nSFX S. 0 s .\nSFX Sx Y 1\nSFX Sx 0 x .\n", "1\nmot/S.Sx\n",
     {"mot", "mots", "motx"}},
    {"drapeaux_numeriques", "FLAG num\nSFX 101 Y 1\nSFX 101 0 s .\nSFX 7 Y 1\nSFX 7 0 x .\n", "1\nmot/7,101\n",
     {"mot", "mots", "motx"}},
    {"drapeaux_utf8", "SET UTF-8\nFLAG UTF-8\nSFX é Y 1\nSFX é 0 s .\n", "1\nmot/é\n", {"mot", "mots"}},
    {"alias_af", "AF 2\nAF SP\nAF P\nSFX S Y 1\nSFX S 0 s/2 .\nPFX P N 1\nPFX P 0 re .\n", "1\ndo/1\n",
     {"do", "dos", "redo"}},
    {"latin1", "SET ISO8859-1\nSFX S Y 1\nSFX S 0 \xe9 .\n", "1\ncaf/S\n", {"caf", "caf\xc3\xa9"}},
    {"mot_avec_barre_echappee", "SFX S Y 1\nSFX S 0 s .\n", "1\n1\\/2/S\n", {"1/2", "1/2s"}},
    {"bom_et_crlf", "\xEF\xBB\xBFSFX S Y 1\r\nSFX S 0 s .\r\n", "\xEF\xBB\xBF" "1\r\nchat/S\r\n",
     {"chat", "chats"}},
    {"directives_ignorees", "TRY abc\nREP 1\nREP a b\nKEY qwerty\nKEEPCASE k\nSFX S Y 1\nSFX S 0 s .\n",
     "1\nchat/Sk\n", {"chat", "chats"}},
};

// Holds no state: each row is loaded afresh in the test body, so no case depends on another.
class Expansion : public testing::TestWithParam<CasExpansion> {};

TEST_P(Expansion, DonneExactementLesFormes)
{
    auto const &c = GetParam();
    auto const d = DictionnaireHunspell::DepuisTextes(c.aff, c.dic);
    // Equality of sets fails on an extra form as well as on a missing one, which is what checks
    // the rows where a rule must be refused, such as "undos" in produit_croise_refuse_par_N.
    EXPECT_EQ(Formes(d), c.attendues);
}

// The generator names each case after its row, as in
// Cas/Expansion.DonneExactementLesFormes/latin1, so one row can be run alone with a filter.
INSTANTIATE_TEST_SUITE_P(Cas, Expansion, testing::ValuesIn(kExpansions),
                         [](auto const &i) { return std::string(i.param.nom); });

TEST(DictionnaireHunspell, ChampsMorphologiquesPortesParChaqueForme)
{
    // The last "1" of the "ux" rule is an index into the AM table and stands for "is:pl". The rule
    // "0 0/L" adds no letters but carries its own field and allows the prefix L, so "cheval" comes
    // out a second time with "is:sg", and once more behind "l'".
    auto const d = DictionnaireHunspell::DepuisTextes(
        "AM 1\nAM is:pl\nPFX L Y 1\nPFX L 0 l' . dp:le\nSFX X Y 2\nSFX X 0 0/L . is:sg\nSFX X l ux al 1\n",
        "1\ncheval/X po:nom is:mas\n");
    std::vector<FormeEngendree> fs;
    // Entries are numbered from 0 in this call, so this asks for "cheval", the only one.
    d.FormesDe(0, fs);
    // The key is the form together with its fields: keyed by form alone, the two readings of
    // "cheval" would merge and one of them could vanish unnoticed.
    std::set<std::pair<std::string, std::vector<std::string>>> vues;
    for (auto const &f : fs)
        vues.emplace(f.forme, f.Champs());
    using V = std::vector<std::string>;
    // The order inside each vector counts: the entry's fields come first, then the prefix's, then
    // the suffix's, as "dp:le" before "is:sg" shows for "l'cheval".
    std::set<std::pair<std::string, V>> const attendues = {
        {"cheval", {"po:nom", "is:mas"}},
        {"cheval", {"po:nom", "is:mas", "is:sg"}},
        {"chevaux", {"po:nom", "is:mas", "is:pl"}},
        {"l'cheval", {"po:nom", "is:mas", "dp:le", "is:sg"}},
    };
    EXPECT_EQ(vues, attendues);
}

TEST(DictionnaireHunspell, ConversionsEntreeEtSortie)
{
    auto const d = DictionnaireHunspell::DepuisTextes(
        "SET UTF-8\nICONV 2\nICONV ’ '\nICONV ﬁ fi\nOCONV 1\nOCONV ' ’\n", "1\nl'ami\n");
    // Both input pairs apply in one word: the curly apostrophe becomes straight, and the single
    // character "ﬁ" becomes two letters, so "of" + "fi" + "ce" gives "office".
    EXPECT_EQ(d.ConvertitEntree("l’ofﬁce"), "l'office");
    EXPECT_EQ(d.ConvertitSortie("l'ami"), "l’ami");
    // The expanded forms keep the straight apostrophe of the entry: the output conversion acts
    // only when ConvertitSortie is called.
    EXPECT_EQ(Formes(d), (std::set<std::string>{"l'ami"}));
}

// The REP table comes out in file order, anchors taken off into flags and "_"
// turned into a space; comments between its lines are passed over; Latin-1
// files are decoded; the affix file alone is enough.
TEST(DictionnaireHunspell, PairesRepGardeesDansLOrdre)
{
    // Five pairs are announced and five follow; the comment line between them does not use up a
    // place in the count, and the one after "a_lot" is not taken as a third field.
    auto const d = DictionnaireHunspell::AffixesSeulesDepuisTexte(
        "SET UTF-8\nTRY esai\nREP 5\nREP f ph\n# between\nREP ^Ca$ Ça\nREP ième$ e\n"
        "REP alot a_lot # comment\nREP ^qu k\nSFX S Y 1\nSFX S 0 s .\n");
    struct Attendue {
        std::u32string tape, correct;
        bool debut, fin;
        // The line in the affix text, counted from 1 with comment lines included.
        uint64_t ligne;
    };
    std::vector<Attendue> const attendues = {{U"f", U"ph", false, false, 4},  {U"Ca", U"Ça", true, true, 6},
                                             {U"ième", U"e", false, true, 7}, {U"alot", U"a lot", false, false, 8},
                                             {U"qu", U"k", true, false, 9}};
    auto const &paires = d.Remplacements();
    // Must stop the test on a mismatch, since the loop below indexes both lists with the same
    // counter.
    ASSERT_EQ(paires.size(), attendues.size());
    for (std::size_t i = 0; i < paires.size(); ++i) {
        EXPECT_EQ(paires[i].tape, attendues[i].tape) << i;
        EXPECT_EQ(paires[i].correct, attendues[i].correct) << i;
        EXPECT_EQ(paires[i].debut, attendues[i].debut) << i;
        EXPECT_EQ(paires[i].fin, attendues[i].fin) << i;
        EXPECT_EQ(paires[i].ligne, attendues[i].ligne) << i;
    }
    // Without a word list there are no entries, yet the affix class S must still be found by its
    // flag.
    EXPECT_EQ(d.NombreEntrees(), 0u);
    EXPECT_NE(d.ReglesDe(d.DrapeauDepuisTexte("S")), nullptr);

    auto const latin1 = DictionnaireHunspell::AffixesSeulesDepuisTexte("SET ISO8859-1\nREP 1\nREP e \xe9\n");
    ASSERT_EQ(latin1.Remplacements().size(), 1u);
    EXPECT_EQ(latin1.Remplacements()[0].correct, U"\u00e9");
    // A list announced as empty is accepted and gives no pair, rather than being reported as cut
    // short.
    EXPECT_TRUE(DictionnaireHunspell::AffixesSeulesDepuisTexte("REP 0\n").Remplacements().empty());
}

TEST(DictionnaireHunspell, AffixesSeulesFichierAbsent)
{
    // Checks only the type of the exception; the file name and the reason are checked below, on
    // the constructor that takes both paths.
    EXPECT_THROW(DictionnaireHunspell::AffixesSeules("/nonexistent/quorvel/x.aff"), ErreurDictionnaire);
}

// One damaged dictionary and the place its error must name. Only one of the two texts is at fault
// in a row, and fichier says which.
struct CasErreur {
    char const *nom;
    char const *aff;
    char const *dic;
    char const *fichier;
    // Counted from 1. A list that ends too early is reported at its header, a bad line inside a
    // list at that line itself.
    uint64_t ligne;
    char const *raison;  // a part of the reason
};

CasErreur const kErreurs[] = {
    {"drapeau_inconnu_dans_dic", "SFX S Y 1\nSFX S 0 s .\n", "2\nchat/S\nchien/T\n", "essai.dic", 3, "drapeau inconnu : T"},
    {"drapeau_inconnu_en_continuation", "SFX S Y 1\nSFX S 0 s/Q .\n", "1\nchat/S\n", "essai.aff", 2, "drapeau inconnu en continuation"},
    {"regles_tronquees", "SFX S Y 3\nSFX S 0 s .\n", "1\nchat/S\n", "essai.aff", 1, "3 règles"},
    {"regle_d_une_autre_classe", "SFX S Y 2\nSFX S 0 s .\nSFX T 0 t .\n", "1\nchat/S\n", "essai.aff", 3, "n'en est pas une"},
    {"entete_mal_forme", "SFX S Z 1\nSFX S 0 s .\n", "1\nchat/S\n", "essai.aff", 1, "en-tête"},
    {"regle_sans_ajout", "SFX S Y 1\nSFX S 0\n", "1\nchat/S\n", "essai.aff", 2, "règle d'affixe mal formée"},
    {"condition_crochet_ouvert", "SFX S Y 1\nSFX S 0 s [ab\n", "1\nchat/S\n", "essai.aff", 2, "crochet"},
    {"classe_declaree_deux_fois", "SFX S Y 1\nSFX S 0 s .\nSFX S Y 1\nSFX S 0 x .\n", "1\nchat/S\n", "essai.aff", 3, "deux fois"},
    {"encodage_inconnu", "SET KLINGON\n", "1\nchat\n", "essai.aff", 1, "encodage non pris en charge"},
    {"utf8_non_valide_dans_aff", "SET UTF-8\nSFX S Y 1\nSFX S 0 \xe9 .\n", "1\nchat/S\n", "essai.aff", 3, "UTF-8"},
    {"utf8_non_valide_dans_dic", "SET UTF-8\n", "2\nchat\ncaf\xe9\n", "essai.dic", 3, "UTF-8"},
    {"utf8_tronque_en_fin", "SET UTF-8\n", "1\ncaf\xc3", "essai.dic", 2, "UTF-8"},
    {"drapeau_long_impair", "FLAG long\nSFX Sa Y 1\nSFX Sa 0 s .\n", "1\nchat/Sa.\n", "essai.dic", 2, "drapeau long incomplet"},
    {"drapeau_num_non_valide", "FLAG num\nSFX 1 Y 1\nSFX 1 0 s .\n", "1\nchat/1,x\n", "essai.dic", 2, "numérique"},
    {"alias_af_hors_bornes", "AF 1\nAF S\nSFX S Y 1\nSFX S 0 s .\n", "1\nchat/2\n", "essai.dic", 2, "AF hors des bornes"},
    {"alias_af_tronque", "AF 3\nAF S\n", "1\nchat\n", "essai.aff", 1, "annonce 3"},
    {"alias_am_hors_bornes", "AM 1\nAM po:nom\n", "1\nchat 4\n", "essai.dic", 2, "AM hors des bornes"},
    {"dic_vide", "", "", "essai.dic", 1, "nombre d'entrées"},
    {"dic_sans_compte", "", "chat\n", "essai.dic", 1, "nombre d'entrées"},
    {"barre_sans_drapeau", "", "1\nchat/\n", "essai.dic", 2, "sans drapeau"},
    {"flag_type_inconnu", "FLAG hexa\n", "1\nchat\n", "essai.aff", 1, "type de drapeau"},
    {"ignore_refuse", "SET UTF-8\nIGNORE aeiou\n", "1\nchat\n", "essai.aff", 2, "non prise en charge : IGNORE"},
    {"complexprefixes_refuse", "COMPLEXPREFIXES\n", "1\nchat\n", "essai.aff", 1, "COMPLEXPREFIXES"},
    {"iconv_tronque", "ICONV 2\nICONV a b\n", "1\nchat\n", "essai.aff", 1, "annonce 2"},
    {"rep_tronque", "SET UTF-8\nREP 3\nREP f ph\nREP k c\n", "1\nchat\n", "essai.aff", 2, "REP annonce 3"},
    {"rep_sans_correction", "REP 2\nREP f ph\nREP k\n", "1\nchat\n", "essai.aff", 3, "REP tapé correct"},
    {"rep_champ_de_trop", "REP 1\nREP f ph x\n", "1\nchat\n", "essai.aff", 2, "REP tapé correct"},
    {"rep_compte_non_numerique", "REP f ph\n", "1\nchat\n", "essai.aff", 1, "REP hors de sa liste"},
    {"rep_deux_listes", "REP 1\nREP f ph\nREP 1\nREP k c\n", "1\nchat\n", "essai.aff", 3, "REP hors de sa liste"},
    {"rep_autre_directive", "REP 2\nREP f ph\nTRY abc\n", "1\nchat\n", "essai.aff", 3, "REP tapé correct"},
    {"rep_ancre_seule", "REP 1\nREP ^$ x\n", "1\nchat\n", "essai.aff", 2, "sans texte tapé"},
    {"rep_utf8_abime", "SET UTF-8\nREP 1\nREP \xc3 e\n", "1\nchat\n", "essai.aff", 3, "UTF-8"},
};

class Erreur : public testing::TestWithParam<CasErreur> {};

// Loading alone must raise the error: no form is asked for, so a fault found only during expansion
// would fail the test.
TEST_P(Erreur, DonneFichierLigneEtRaison)
{
    auto const &c = GetParam();
    try {
        DictionnaireHunspell::DepuisTextes(c.aff, c.dic);
        // Reached only when the damaged text loads; without this line such a row would pass
        // without checking anything.
        ADD_FAILURE() << "aucune erreur";
    } catch (ErreurDictionnaire const &e) {
        // The full message is printed when a check fails, which shows what was reported instead.
        EXPECT_EQ(e.Fichier(), c.fichier) << e.Texte();
        EXPECT_EQ(e.Ligne(), c.ligne) << e.Texte();
        // Looks for a fragment, so the wording around it may change without touching the table.
        EXPECT_NE(e.Raison().find(c.raison), std::string::npos) << e.Texte();
    }
}

// A failure is listed under its row's name, as in Cas/Erreur.DonneFichierLigneEtRaison/dic_vide.
INSTANTIATE_TEST_SUITE_P(Cas, Erreur, testing::ValuesIn(kErreurs),
                         [](auto const &i) { return std::string(i.param.nom); });

TEST(DictionnaireHunspell, FichierAbsentNommeLeFichier)
{
    try {
        // Neither file exists; the affix file is the one that must be named, so its absence has to
        // be reported before that of the word list.
        DictionnaireHunspell d("/nonexistent/quorvel/x.aff", "/nonexistent/quorvel/x.dic");
        ADD_FAILURE() << "aucune erreur";
    } catch (ErreurDictionnaire const &e) {
        EXPECT_EQ(e.Fichier(), "/nonexistent/quorvel/x.aff");
        EXPECT_NE(e.Raison().find("introuvable"), std::string::npos);
    }
}

// Every prefix of a valid dictionary is read without a crash: either it loads or
// it reports a fault with a line inside the text.
TEST(DictionnaireHunspell, TexteTronqueNePlantePas)
{
    // Nine lines that mix long flags, an alias table, a prefix reached through suffixes and a
    // condition with an accented letter, so that the cuts fall inside each of these constructs.
    std::string const aff = "SET UTF-8\nFLAG long\nAF 1\nAF S.\nPFX L' Y 1\nPFX L' 0 l' [aé] dp:le\n"
                            "SFX S. Y 2\nSFX S. 0 0/L' . is:sg\nSFX S. 0 s/L' . is:pl\n";
    std::string const dic = "2\nami/S. po:nom\nété/1 po:nom\n";
    // The cut counts bytes, so it can also split the two bytes of "é". The bounds take in the
    // empty text and the whole one.
    for (std::size_t n = 0; n <= aff.size(); ++n) {
        try {
            // The word list stays whole while the affix text shrinks, so its flags may name
            // classes that are no longer there; the error may then come from either text.
            auto const d = DictionnaireHunspell::DepuisTextes(aff.substr(0, n), dic);
            (void)Formes(d);
        } catch (ErreurDictionnaire const &e) {
            // Nine lines and one more: a fault found at the end of the text may be placed just
            // after the last line.
            EXPECT_LE(e.Ligne(), 10u) << e.Texte();
        }
    }
    for (std::size_t n = 0; n <= dic.size(); ++n) {
        try {
            // Now the affix text is whole and the word list is cut; it has three lines, so the
            // limit is 4 by the same count.
            auto const d = DictionnaireHunspell::DepuisTextes(aff, dic.substr(0, n));
            (void)Formes(d);
        } catch (ErreurDictionnaire const &e) {
            EXPECT_LE(e.Ligne(), 4u) << e.Texte();
        }
    }
}

} // namespace

namespace {

// Damaged bytes (each byte replaced in turn by a few values) never crash the
// reader: it loads or reports a fault.
TEST(DictionnaireHunspell, OctetsEndommagesNePlantentPas)
{
    // Adds to the earlier sample a NEEDAFFIX flag, "()", used on an entry and on a rule, and a
    // negated condition, so damage can also reach these.
    std::string const aff = "SET UTF-8\nFLAG long\nNEEDAFFIX ()\nAF 1\nAF S.\nPFX L' Y 1\nPFX L' 0 l' [aé] dp:le\n"
                            "SFX S. Y 2\nSFX S. 0 0/L' . is:sg\nSFX S. 0 s/L'() [^s] is:pl\n";
    std::string const dic = "2\nami/S.() po:nom\nété/1 po:nom\n";
    std::size_t erreurs = 0, lus = 0;
    // These values hit the syntax: a zero byte, the flag separator, the brackets of a condition,
    // the field separator, the first byte of a two-byte UTF-8 sequence left without its second,
    // and a digit that alters counts and aliases.
    for (char const v : {'\0', '/', '[', ']', ' ', '\xC3', '9'}) {
        // One index runs over both texts as if they were joined: below aff.size() it falls in the
        // affix text, and at aff.size() it falls on the "2" that opens the word list.
        for (std::size_t i = 0; i < aff.size() + dic.size(); ++i) {
            // Fresh copies each time, so that at most one byte differs from the sample and damage
            // does not pile up.
            std::string a = aff, d = dic;
            (i < a.size() ? a[i] : d[i - a.size()]) = v;
            try {
                auto const h = DictionnaireHunspell::DepuisTextes(a, d);
                (void)Formes(h);
                // Counted after the expansion, so a text counts as read only if its forms could be
                // built as well.
                ++lus;
            } catch (ErreurDictionnaire const &e) {
                // Even for damaged bytes the report must name a line, and lines start at 1. Any
                // other type of exception leaves the loop and fails the test.
                EXPECT_GE(e.Ligne(), 1u) << e.Texte();
                ++erreurs;
            }
        }
    }
    // Both outcomes must occur: if every text failed, or none did, the loop would exercise only
    // one of the reader's two paths.
    EXPECT_GT(erreurs, 0u);
    EXPECT_GT(lus, 0u);
}

} // namespace
