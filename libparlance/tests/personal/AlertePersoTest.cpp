// One personal alert rule: identity and copies, setting the trigger and the
// correction from word results (null and empty included), states, equality, the
// completeness messages and the HTML message.

#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "libparlance/personal/AlertePerso.h"
#include "libparlance/personal/AlertesPerso.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/personal/LexiqueAlertes.h"

namespace {

using essai_alertes::EntreeLexique;
using essai_alertes::MotAlerte;
using essai_alertes::RovavoAlertes;
using ::testing::NiceMock;

// Converts to UTF-8 so that std::regex and std::string comparisons can work on the text and gtest
// can print it.
std::string EnUtf8(nbk::ChaineN const &c)
{
    return nbk::to_string(c);
}

// Returns the texts in the order DonneMessageEstOK gives them and checks on the way that each
// message has the domain "Ling" and an empty context. These are EXPECT checks, so a wrong domain
// is reported and the caller still gets the whole list to compare.
std::vector<std::string> Messages(AlertePerso const &a)
{
    std::vector<std::string> messages;
    for (ChaineLocalisable const &m : a.DonneMessageEstOK()) {
        EXPECT_EQ(m.Domaine(), "Ling");
        EXPECT_EQ(m.Contexte(), "");
        messages.emplace_back(m.Chaine());
    }
    return messages;
}

// A rule that passes every check: check only, a trigger text, a title and an
// explanation.
AlertePerso RegleComplete()
{
    // The equality and completeness tests start from this rule and change parts of it. If EstOK
    // gains a check, the value it needs must be set here too, or the rows that expect no message
    // fail.
    AlertePerso a;
    a.MetsType(kTypeAlertePersoVerification);
    a.MetsDeclencheur(nullptr, u"pallier à", 2);
    // A title that is not empty is kept as given; an empty one would be replaced by the preset
    // title of language 2. The mock context is a temporary that lives just for this statement.
    a.MetsTitre(NiceMock<fixture::ContextePersoFake>(), u"Construction");
    a.MetsExplication(u"On pallie quelque chose.");
    return a;
}

// ---- Identity and copies ----------------------------------------------------------------

TEST(AlertePersoIdentite, UneNouvelleRegleALesValeursInitiales)
{
    // Two rules are built with nothing between them so that the last checks can show that each
    // gets its own identifier.
    AlertePerso const a;
    AlertePerso const b;
    EXPECT_EQ(a.DonneType(), kTypeAlertePersoNonChoisi);
    EXPECT_EQ(a.DonneAttributsCasse(), kCasseAlertePersoIgnoree);
    EXPECT_EQ(a.DonneLangue(), 1u);
    EXPECT_TRUE(a.DonneVariantesChoisies().tout);
    EXPECT_TRUE(a.DonneFlexionsChoisies().tout);
    EXPECT_TRUE(a.DonneTitre().EstVide());
    EXPECT_TRUE(a.DonneExplication().EstVide());
    EXPECT_TRUE(a.EstDeclencheurTextuel());
    EXPECT_FALSE(a.PossedeDeclencheur());
    EXPECT_EQ(a.DonneEtat(), 0);
    std::string const id = EnUtf8(a.DonneIdUnique());
    // regex_match must match the whole string, so extra characters or upper case digits fail. The
    // groups have 8, 4, 4, 4 and 12 hexadecimal digits.
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"))) << id;
    EXPECT_NE(a.DonneIdUnique(), b.DonneIdUnique());
    EXPECT_EQ(a.DonneIdEntier(), AlertePerso::DonneIdEntier(a.DonneIdUnique()));
}

TEST(AlertePersoIdentite, LIdentifiantEntierEstLeCrc32DesUnitesUtf16)
{
    // CRC-32 of 61 00 62 00 63 00 and of 61 00 62 00 64 00.
    EXPECT_EQ(AlertePerso::DonneIdEntier(u"abc"), 0xad957ab0u);
    // The calls follow one rule through several identifiers: setting the same one again keeps the
    // number, another one changes it, a copy carries the number along, and an empty identifier
    // gives 0, which is the CRC-32 of no bytes.
    AlertePerso a;
    a.MetsIdUnique(u"abc");
    EXPECT_EQ(a.DonneIdEntier(), 0xad957ab0u);
    a.MetsIdUnique(u"abc");
    EXPECT_EQ(a.DonneIdEntier(), 0xad957ab0u);
    a.MetsIdUnique(u"abd");
    EXPECT_EQ(a.DonneIdEntier(), 0xe2d4ec77u) << "computed again for another identifier";
    AlertePerso const copie = a;
    EXPECT_EQ(copie.DonneIdEntier(), 0xe2d4ec77u);
    a.MetsIdUnique(u"");
    EXPECT_EQ(a.DonneIdEntier(), 0u);
}

TEST(AlertePersoIdentite, UneCopieGardeLIdentiteEtUnCloneEnPrendUneNouvelle)
{
    AlertePerso a = RegleComplete();
    a.MetsIdUnique(u"id-source");
    AlertePerso const copie = a;
    // Checked apart from the equality below, because == ignores the identifier and would hold for
    // a copy that had lost it.
    EXPECT_EQ(copie.DonneIdUnique(), nbk::ChaineN(u"id-source"));
    EXPECT_TRUE(copie == a);

    std::shared_ptr<AlertePerso> const clone = a.Clone();
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone->DonneIdUnique(), a.DonneIdUnique());
    // The integer identifier of a clone must come from its new text identifier. A number carried
    // over from the source would make the two rules look the same to code that compares integers.
    EXPECT_EQ(clone->DonneIdEntier(), AlertePerso::DonneIdEntier(clone->DonneIdUnique()));
    EXPECT_TRUE(*clone == a);

    auto const nouvelle = AlertePerso::CreeAlertePerso();
    ASSERT_NE(nouvelle, nullptr);
    EXPECT_EQ(nouvelle->DonneType(), kTypeAlertePersoNonChoisi);
}

// ---- Equality ---------------------------------------------------------------------------

struct CasEgalite {
    char const *nom;
    // Applied to a copy of the reference rule; egales then tells whether the copy must still equal
    // the reference.
    std::function<void(AlertePerso &)> change;
    bool egales;
};

TEST(AlertePersoEgalite, SeulLeContenuCompte)
{
    RovavoAlertes lexique;
    std::vector<CasEgalite> const cas = {
        {"identifiant", [](AlertePerso &a) { a.MetsIdUnique(u"autre"); }, true},
        {"etat du mot", [](AlertePerso &a) { a.MetsCorrection(nullptr, u""); }, true},
        {"type", [](AlertePerso &a) { a.MetsType(kTypeAlertePersoRemplacementTexte); }, false},
        {"titre", [](AlertePerso &a) { a.MetsTitre(NiceMock<fixture::ContextePersoFake>(), u"Autre"); }, false},
        {"casse", [](AlertePerso &a) { a.MetsAttributsCasse(kCasseAlertePersoRespectee); }, false},
        {"langue", [](AlertePerso &a) { a.MetsLangue(6); }, false},
        {"declencheur", [](AlertePerso &a) { a.MetsDeclencheur(nullptr, u"palier à", 2); }, false},
        {"explication", [](AlertePerso &a) { a.MetsExplication(u"Autre."); }, false},
        {"declencheurs supp", [](AlertePerso &a) { a.MetsDeclencheursSupp({{u"x", u""}}); }, false},
        {"variantes",
         [](AlertePerso &a) {
             AlertePerso::Variantes v;
             // The second argument lists the possible forms and the first is the one to uncheck,
             // so here x goes out of x and y. The choice is then no longer "everything", which is
             // enough to make the rules differ.
             v.DecocheVariante(u"x", {u"x", u"y"});
             a.MetsVariantes(v);
         },
         false},
        {"flexions",
         [](AlertePerso &a) {
             AlertePerso::Flexions f;
             // The map gives the written forms of each possible inflection. Inflection 1 is the
             // only one in it, so unchecking it leaves no inflection selected.
             f.DecocheFlexion(1, {{1, {u"a"}}});
             a.MetsFlexions(f);
         },
         false},
        {"ordre des exemples",
         [](AlertePerso &a) { a.MetsExemples({{u"deux", AlertePerso::kExemplePositif}, {u"un", AlertePerso::kExemplePositif}}); },
         false},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        AlertePerso a = RegleComplete();
        // Two examples are needed for the row on their order: it sets the same two texts and types
        // the other way round, so only the sequence differs. The copy is taken afterwards and
        // holds both.
        a.MetsExemples({{u"un", AlertePerso::kExemplePositif}, {u"deux", AlertePerso::kExemplePositif}});
        AlertePerso b = a;
        c.change(b);
        EXPECT_EQ(a == b, c.egales);
        // Both operators are checked in each row, so that one cannot be changed without the other.
        EXPECT_EQ(a != b, !c.egales);
    }
}

TEST(AlertePersoEgalite, LesFormesEcritesDesMotsNeComptentPas)
{
    RovavoAlertes lexique;
    AlertePerso a;
    a.MetsType(kTypeAlertePersoRemplacementMot);
    auto chat = lexique.Mot(u"FR:chat");
    a.MetsDeclencheur(chat.get(), u"", 2);
    AlertePerso b = a;
    // Changes the written form inside the same word object, whose identity stays the same. The
    // rule a keeps the form "chat" it took earlier, while b reads "chats" when its trigger is set
    // again on the next line.
    chat->entree.mot = u"chats";
    b.MetsDeclencheur(chat.get(), u"", 2);
    EXPECT_NE(a.DonneFormeDeclencheurMot(), b.DonneFormeDeclencheurMot());
    EXPECT_TRUE(a == b);
}

// ---- Trigger ----------------------------------------------------------------------------

TEST(AlertePersoDeclencheur, DUnMotNulVideOuTrouve)
{
    RovavoAlertes lexique;
    auto const colour = lexique.Mot(u"EN:colour");
    // A word result built from an empty entry. It is not the same as a null pointer: null means
    // that no word was given, and this one means that a word was given but holds nothing.
    MotAlerte const vide(EntreeLexique{}, true);

    AlertePerso a;
    a.MetsDeclencheur(nullptr, u"avant", 2);
    // Setting "avant" replaced the empty trigger of a new rule, which put an empty text among
    // those to analyse again. Clearing the set here lets the next check expect "avant" alone.
    a.OublieDeclencheursAReanalyser();

    // Null word: a textual trigger, not flagged.
    a.MetsDeclencheur(nullptr, u"texte", 2);
    EXPECT_TRUE(a.EstDeclencheurTextuel());
    EXPECT_EQ(a.DonneDeclencheurTexte(), nbk::ChaineN(u"texte"));
    EXPECT_FALSE(a.EstMotDeclencheurIndisponible());
    EXPECT_EQ(a.DonneLangue(), 2u);
    // A trigger text enters the set when it is replaced, so "avant" is there and the current
    // "texte" is not.
    EXPECT_EQ(a.PreteDeclencheursAReanalyser(), (std::set<nbk::ChaineN>{u"avant"}));

    // A found English word decides, whatever the text and languages given.
    a.MetsDeclencheur(colour.get(), u"ignoré", 2);
    EXPECT_TRUE(a.EstDeclencheurMot());
    EXPECT_TRUE(a.PossedeDeclencheur());
    // The language comes from the word: 4 for this English entry, although 2 was passed. The text
    // "ignoré" is dropped in the same way.
    EXPECT_EQ(a.DonneLangue(), 4u);
    EXPECT_EQ(a.DonneFormeDeclencheurMot(), nbk::ChaineN(u"colour"));
    EXPECT_EQ(a.DonneCodeDeclencheur(), UniChaine(u"EN:colour"));
    EXPECT_TRUE(a.DonneDeclencheurTexte().EstVide());
    EXPECT_EQ(a.DonneIdMot(), IdMot(u"DEN", 201));
    // The set grows with each change until OublieDeclencheursAReanalyser is called, so "avant" is
    // still there beside "texte".
    EXPECT_EQ(a.PreteDeclencheursAReanalyser(), (std::set<nbk::ChaineN>{u"avant", u"texte"}));

    // An empty word result: the text stays, flagged unavailable; the word's
    // identity becomes the previous one.
    a.MetsDeclencheur(&vide, u"repli", 6);
    EXPECT_TRUE(a.EstDeclencheurTextuel());
    EXPECT_EQ(a.DonneDeclencheurTexte(), nbk::ChaineN(u"repli"));
    EXPECT_TRUE(a.EstMotDeclencheurIndisponible());
    EXPECT_EQ(a.DonneLangue(), 6u);
    EXPECT_TRUE(a.DonneIdMot().EstVide());
    EXPECT_EQ(a.PreteIdMotPrecedent(), IdMot(u"DEN", 201));
    EXPECT_TRUE(a.PreteDeclencheursAReanalyser().count(nbk::ChaineN()) == 1) << "the empty text of a word trigger";

    // One call clears both records of the past, the set of texts and the identity of the previous
    // word.
    a.OublieDeclencheursAReanalyser();
    EXPECT_TRUE(a.PreteDeclencheursAReanalyser().empty());
    EXPECT_TRUE(a.PreteIdMotPrecedent().EstVide());
}

TEST(AlertePersoDeclencheur, LesDeclencheursSupplementaires)
{
    RovavoAlertes lexique;
    AlertePerso a;
    a.MetsType(kTypeAlertePersoVerification);
    a.MetsDeclencheur(nullptr, u"principal", 2);
    // Further triggers are pairs of a text and its correction. The correction "1" is dropped
    // because the type is check only at the time of the call, so MetsType has to come first.
    a.MetsDeclencheursSupp({{u"un", u"1"}, {u"deux", u""}});
    EXPECT_EQ(a.DonneDeclencheursSupp(),
              (std::vector<AlertePerso::DeclencheurSupp>{{u"un", u""}, {u"deux", u""}}))
        << "a check-only rule keeps no correction";
    a.MetsType(kTypeAlertePersoRemplacementTexte);
    a.MetsDeclencheursSupp({{u"trois", u"3"}});
    EXPECT_EQ(a.DonneDeclencheursSupp(), (std::vector<AlertePerso::DeclencheurSupp>{{u"trois", u"3"}}));
    // The empty text comes from the new rule's trigger, replaced by "principal". "principal"
    // itself is still current and so is absent, whereas "trois" is present although current:
    // further triggers enter the set as soon as they are set.
    EXPECT_EQ(a.PreteDeclencheursAReanalyser(),
              (std::set<nbk::ChaineN>{nbk::ChaineN(), u"un", u"deux", u"trois"}));

    auto const chat = lexique.Mot(u"FR:chat");
    a.MetsDeclencheur(chat.get(), u"", 2);
    // The call is ignored under a word trigger: nothing is stored and, as the last check shows,
    // "quatre" is not put among the texts to analyse again.
    a.MetsDeclencheursSupp({{u"quatre", u"4"}});
    EXPECT_TRUE(a.DonneDeclencheursSupp().empty()) << "a word trigger has no further trigger";
    EXPECT_EQ(a.PreteDeclencheursAReanalyser().count(u"quatre"), 0u);
}

// ---- Correction -------------------------------------------------------------------------

struct CasCorrection {
    char const *nom;
    eTypeAlertePerso type;
    char16_t const *code; // null: no word; u"VIDE": an empty word
    char const *texteAttendu;
    char const *codeAttendu;
    bool indisponible;
    // Expected value of the state bit 0x20. It is set in just one row, where a replacement by a
    // word receives no word.
    bool bit20;
};

TEST(AlertePersoCorrection, SelonLeTypeEtLeMot)
{
    RovavoAlertes lexique;
    // The type decides what is kept. A check keeps nothing. A replacement by a word keeps the
    // word's code, or the text if the word is empty. A replacement by a text keeps the text, or
    // the word's written form "remédier" if there is one. With no type chosen, a word wins over
    // the text.
    std::vector<CasCorrection> const cas = {
        {"verification sans mot", kTypeAlertePersoVerification, nullptr, "", "", false, false},
        {"verification avec mot", kTypeAlertePersoVerification, u"FR:remedier", "", "", false, false},
        {"mot sans mot", kTypeAlertePersoRemplacementMot, nullptr, "", "", false, true},
        {"mot avec mot", kTypeAlertePersoRemplacementMot, u"FR:remedier", "", "FR:remedier", false, false},
        {"mot avec mot vide", kTypeAlertePersoRemplacementMot, u"VIDE", "texte", "", true, false},
        {"texte sans mot", kTypeAlertePersoRemplacementTexte, nullptr, "texte", "", false, false},
        {"texte avec mot", kTypeAlertePersoRemplacementTexte, u"FR:remedier", "remédier", "", false, false},
        {"non choisi sans mot", kTypeAlertePersoNonChoisi, nullptr, "texte", "", false, false},
        {"non choisi avec mot", kTypeAlertePersoNonChoisi, u"FR:remedier", "", "FR:remedier", false, false},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        AlertePerso a;
        a.MetsType(c.type);
        // A previous correction and state are always cleared first.
        a.MetsType(kTypeAlertePersoRemplacementMot);
        a.MetsCorrection(nullptr, u"ancien");
        // Makes sure that the old state is really there. Without it, a row that expects the bit to
        // be clear would prove nothing about the clearing.
        ASSERT_EQ(a.DonneEtats() & 0x20u, 0x20u);
        a.MetsType(c.type);
        std::unique_ptr<InterfaceRovavo_MotResultat> mot;
        // Stays null when the row has no code, and this null is what MetsCorrection receives.
        // Otherwise the pointer owns the result and frees it at the end of the row.
        if (c.code != nullptr)
            mot.reset(lexique.MotResultatAvecFragmentEncoday(c.code, nullptr, false, false));
        // The text is the same in all rows, so an expected "texte" means that it was kept and an
        // empty one that it was dropped.
        a.MetsCorrection(mot.get(), u"texte");
        EXPECT_EQ(EnUtf8(a.DonneSuggestion()), c.texteAttendu);
        EXPECT_EQ(nbk::to_string(T(a.DonneCodeCorrection())), c.codeAttendu);
        EXPECT_EQ(a.EstMotCorrectionIndisponible(), c.indisponible);
        EXPECT_EQ((a.DonneEtats() & 0x20u) != 0, c.bit20);
        EXPECT_EQ(a.EstCorrectionMot(), std::string(c.codeAttendu) != "");
        // "FR:remedier" is the only code expected in the table, so the form and the identity can
        // be fixed values here.
        if (std::string(c.codeAttendu) != "") {
            EXPECT_EQ(a.DonneFormeCorrectionMot(), nbk::ChaineN(u"remédier"));
            EXPECT_EQ(a.DonneIdMotCorrection(), IdMot(u"DFR", 104));
        } else {
            EXPECT_TRUE(a.DonneIdMotCorrection().EstVide());
        }
    }
}

struct CasApostrophe {
    char const *nom;
    char16_t const *declencheur;
    char16_t const *correction;
    bool attendu;
};

// The straight and typographic apostrophes are accepted in both directions, and U+02BC is accepted
// inside a longer text. Containing apostrophes is not enough: "l'" against a longer text with both
// kinds is refused, and so is a letter replaced by an apostrophe.
TEST(AlertePersoCorrection, CorrectionDApostrophe)
{
    std::vector<CasApostrophe> const cas = {
        {"droite vers typographique", u"'", u"\u2019", true},
        {"typographique vers droite", u"\u2019", u"'", true},
        {"modificateur dans un texte", u"aujourd'hui", u"aujourd\u02BChui", true},
        {"seulement 2019 et 0027", u"l'", u"l\u2019ami 'x'", false},
        {"sans apostrophe", u"a", u"b", false},
        {"une lettre vers apostrophe", u"a", u"\u2019", false},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        AlertePerso a;
        // The type must be a replacement by a text. With a replacement by a word and a null word,
        // MetsCorrection would drop the text and leave nothing to compare.
        a.MetsType(kTypeAlertePersoRemplacementTexte);
        a.MetsDeclencheur(nullptr, c.declencheur, 2);
        a.MetsCorrection(nullptr, c.correction);
        EXPECT_EQ(a.EstCorrectionDApostrophe(), c.attendu);
    }
}

// ---- Texts, state ------------------------------------------------------------------------

TEST(AlertePersoTextes, LesExemplesVidesSontEcartes)
{
    AlertePerso a;
    // Three examples go in and two come out. The middle one has an empty text and is dropped,
    // while the others keep their order and their types.
    a.MetsExemples({{u"un", AlertePerso::kExempleNegatif}, {u"", AlertePerso::kExemplePositif},
                    {u"deux", AlertePerso::kExemplePositif}});
    EXPECT_EQ(a.DonneExemples(), (std::vector<AlertePerso::Exemple>{{u"un", AlertePerso::kExempleNegatif},
                                                                    {u"deux", AlertePerso::kExemplePositif}}));
}

TEST(AlertePersoTextes, UnTitreVidePrendLePremierTitrePredefini)
{
    NiceMock<fixture::ContextePersoFake> contexte;
    std::vector<UniChaine> const anglais = contexte.alertes.DonneTitresFixes(eLangue::Anglais, nullptr);
    // A fatal check, because anglais.front() is used below and must not be called on an empty
    // list.
    ASSERT_EQ(anglais.size(), 4u);
    int64_t index = 0;
    // The second argument is optional, as the null above shows. When given, it receives an index:
    // 3 for French here, and -1 for a language that has no preset titles.
    EXPECT_EQ(contexte.alertes.DonneTitresFixes(eLangue::Francais, &index).front(), UniChaine(u"À vérifier"));
    EXPECT_EQ(index, 3);
    EXPECT_TRUE(contexte.alertes.DonneTitresFixes(eLangue::Autre, &index).empty());
    EXPECT_EQ(index, -1);

    struct Cas {
        uint32_t langue;
        UniChaine attendu;
    };
    // Languages 2 and 4 have preset titles, so the empty title becomes the first of their list.
    // Languages 1 and 6 have none, and the earlier title "garde" stays.
    for (Cas const &c : {Cas{2, UniChaine(u"À vérifier")}, Cas{4, anglais.front()}, Cas{1, UniChaine(u"garde")},
                         Cas{6, UniChaine(u"garde")}}) {
        SCOPED_TRACE(c.langue);
        AlertePerso a;
        a.MetsTitre(contexte, u"garde");
        // The language must be set before the empty title, since it is read when the title is set.
        a.MetsLangue(c.langue);
        a.MetsTitre(contexte, u"");
        EXPECT_EQ(UniChaine(a.DonneTitre()), c.attendu);
    }
}

TEST(AlertePersoEtat, LaReductionDesBitsDEtat)
{
    // The state bits can only be reached through the words; the reduction is
    // checked through the two bits the rule sets.
    AlertePerso a;
    a.MetsType(kTypeAlertePersoRemplacementMot);
    a.MetsCorrection(nullptr, u"");
    EXPECT_EQ(a.DonneEtats(), 0x20u);
    // The reduced state is a small number, not the mask: the bit 0x20, which is 1 shifted by 5,
    // gives 6, and no bit gives 0.
    EXPECT_EQ(a.DonneEtat(), 6);
    // The lexicon and the word are temporaries that live until the end of the statement, so the
    // word is still valid during the call. A word that is found clears the bit.
    a.MetsCorrection(RovavoAlertes().Mot(u"FR:chat").get(), u"");
    EXPECT_EQ(a.DonneEtat(), 0);
}

// ---- Completeness messages ----------------------------------------------------------------

constexpr char kMsgDeclencheur[] = "Veuillez entrer le mot ou le texte qui doit déclencher la règle.\n";
// The texts are compared byte for byte in UTF-8, including the typographic apostrophe here and in
// kMsgMotCorrection and the newline that ends each message.
constexpr char kMsgMotDeclencheur[] = "Le mot référencé par la règle n’est plus disponible.\n";
constexpr char kMsgVariante[] = "Veuillez sélectionner au moins une variante.\n";
constexpr char kMsgFlexion[] = "Veuillez sélectionner au moins une flexion.\n";
constexpr char kMsgMotCorrection[] = "Le mot utilisé pour la correction n’est plus disponible.\n";
constexpr char kMsgChoisirMot[] = "Veuillez choisir un mot pour la correction.\n";
constexpr char kMsgTitre[] = "Veuillez entrer un titre.\n";
constexpr char kMsgExplication[] = "Veuillez entrer une explication.\n";

struct CasMessages {
    char const *nom;
    std::function<void(AlertePerso &)> prepare;
    std::vector<std::string> attendus;
    // Kept apart from the messages because the two can disagree: a rule that is complete except
    // for its type has no message and yet is not OK.
    bool ok;
};

TEST(AlertePersoMessages, CeQuiResteACompleter)
{
    MotAlerte const vide(EntreeLexique{}, true);
    std::vector<CasMessages> const cas = {
        {"nouvelle regle", [](AlertePerso &a) { a = AlertePerso(); }, {kMsgDeclencheur, kMsgTitre, kMsgExplication},
         false},
        {"complete", [](AlertePerso &) {}, {}, true},
        {"complete sans type", [](AlertePerso &a) { a.MetsType(kTypeAlertePersoNonChoisi); }, {}, false},
        {"mot sans correction",
         [](AlertePerso &a) {
             a.MetsType(kTypeAlertePersoRemplacementMot);
             // The text is dropped for this type and the missing word sets the state bit 0x20, so
             // the user is asked to choose a word.
             a.MetsCorrection(nullptr, u"ignoré");
         },
         {kMsgChoisirMot},
         false},
        {"texte sans correction",
         [](AlertePerso &a) {
             a.MetsType(kTypeAlertePersoRemplacementTexte);
             // An empty text is a valid replacement: there is no message and the rule is OK,
             // unlike a replacement by a word that lacks its word.
             a.MetsCorrection(nullptr, u"");
         },
         {},
         true},
        {"mot declencheur vide",
         [&vide](AlertePerso &a) { a.MetsDeclencheur(&vide, u"", 2); },
         {kMsgMotDeclencheur},
         false},
        {"mot de correction vide",
         [&vide](AlertePerso &a) {
             a.MetsType(kTypeAlertePersoRemplacementMot);
             // A word that was given but is empty leads to the "no longer available" message, not
             // to the request to choose one.
             a.MetsCorrection(&vide, u"");
         },
         {kMsgMotCorrection},
         false},
        {"aucune variante ni flexion",
         [](AlertePerso &a) {
             AlertePerso::Variantes v;
             // The form unchecked is the only possible one, so nothing stays selected.
             v.DecocheVariante(u"a", {u"a"});
             a.MetsVariantes(v);
             AlertePerso::Flexions f;
             f.DecocheFlexion(1, {{1, {u"a"}}});
             a.MetsFlexions(f);
         },
         {kMsgVariante, kMsgFlexion},
         false},
        {"tout manque dans l'ordre",
         [&vide](AlertePerso &a) {
             a = AlertePerso();
             a.MetsType(kTypeAlertePersoRemplacementMot);
             AlertePerso::Variantes v;
             // Clearing tout with no form listed also counts as nothing selected, without going
             // through DecocheVariante.
             v.tout = false;
             a.MetsVariantes(v);
             AlertePerso::Flexions f;
             f.tout = false;
             a.MetsFlexions(f);
             a.MetsCorrection(nullptr, u"");
         },
         {kMsgDeclencheur, kMsgVariante, kMsgFlexion, kMsgChoisirMot, kMsgTitre, kMsgExplication},
         false},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        AlertePerso a = RegleComplete();
        c.prepare(a);
        // The vectors are compared whole, so the number and the order of the messages count:
        // trigger, variants, inflections, correction, title, explanation.
        EXPECT_EQ(Messages(a), c.attendus);
        EXPECT_EQ(a.EstOK(), c.ok);
    }
}

struct CasHTML {
    char const *nom;
    std::vector<AlertePerso::Exemple> exemples;
    char16_t const *attendu;
};

TEST(AlertePersoMessages, LeMessageHTML)
{
    std::vector<CasHTML> const cas = {
        {"sans exemple", {}, u"<b>Explication</b>"},
        {"negatif puis positif",
         {{u"a < b", AlertePerso::kExempleNegatif}, {u"c & \"d\"", AlertePerso::kExemplePositif}},
         u"<b>Explication</b> <contenu_long texte-montrer=\"[Exemples]\" texte-cacher=\"\"><section_exemples>"
         u"<texte_exemple type=\"negatif\">a &lt; b</texte_exemple>"
         u"<texte_exemple type=\"positif\">c &amp; &quot;d&quot;</texte_exemple>"
         u"</section_exemples></contenu_long>"},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        // No type, trigger or title is set, so the message can be built from a rule that is not
        // complete. The explanation goes in as markup, its tags untouched, while the texts of the
        // examples are escaped; with no example the whole block that follows is left out.
        AlertePerso a;
        a.MetsExplication(u"<b>Explication</b>");
        a.MetsExemples(c.exemples);
        EXPECT_EQ(UniChaine(a.DonneMessageHTML()), UniChaine(c.attendu));
    }
}

TEST(AlertePersoMessages, UnTypeDExempleInconnuSEcritPositif)
{
    AlertePerso a;
    // The value 5 matches neither example type, and the writer must still produce one of the two
    // known attribute values.
    a.MetsExemples({{u"x", static_cast<AlertePerso::eTypeExempleAlerte>(5)}});
    EXPECT_TRUE(UniChaine(a.DonneMessageHTML()).Contient(UniChaine(u"type=\"positif\"")));
}

// ---- Categories -----------------------------------------------------------------------------

TEST(AlertePersoCategories, DUnMotDonneOuNul)
{
    RovavoAlertes lexique;
    auto const pallier = lexique.Mot(u"FR:pallier");
    EXPECT_EQ(AlertePerso::DonneCategAbregee(pallier.get()), nbk::ChaineN(u"v.tr."));
    // The long category needs the lexicon as well as the word, while the short one is read with
    // the word alone.
    EXPECT_EQ(AlertePerso::DonneCategLongue(&lexique, pallier.get()), nbk::ChaineN(u"verbe transitif"));
    EXPECT_TRUE(AlertePerso::DonneCategAbregee(nullptr).EstVide());
    EXPECT_TRUE(AlertePerso::DonneCategLongue(&lexique, nullptr).EstVide());

    AlertePerso a;
    a.MetsDeclencheur(pallier.get(), u"", 2);
    EXPECT_EQ(a.DonneMotDeclencheur(&lexique)->ChaineMot(), UniChaine(u"pallier"));
    // Looking a word up again needs both a lexicon and a stored code. If either is absent the
    // result is null, so callers have to test it.
    EXPECT_EQ(a.DonneMotDeclencheur(nullptr), nullptr);
    EXPECT_EQ(a.DonneMotCorrection(&lexique), nullptr) << "no correction code";
}

} // namespace
