// The display forms of a query: the short form, the long-form triplets and
// sentences, plain and with marks, in French (message identifiers, no catalogue)
// and in English (the product catalogue); and the wildcard test built on the
// triplets.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libcorekit/settings/Localisation.h"
#include "libparlance/constants/CriteresRechercheAvancee.h"
#include "libparlance/constants/ValeursRechercheAvancee.h"
#include "libparlance/engine/LocaleLibparlance.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/searchcriteria/CtrlRechercheAvancee.h"
#include "libparlance/searchcriteria/DescriptionCritere.h"
#include "libparlance/searchcriteria/ValeurRechercheAvancee.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/ModulesFixture.h"

namespace {

using V = ValeurRechercheAvancee;
using Groupe = CritereGroupeRechercheAvancee;
using Op = Groupe::eTypeOperateurLogique;
using Simple = std::shared_ptr<CritereSimpleRechercheAvancee>;

// Expected texts in the tables are UTF-8 byte strings, so a result is converted before it is
// compared. Accents, the curly apostrophe in "n’est" and signs such as "≤" must then match byte
// for byte.
std::string U8(UniChaine const &u)
{
    return UniChaine::ConvertisseurUTF8DuFil().to_bytes(u.Texte());
}

UniChaine U(std::string const &s)
{
    return UniChaine(s, UniChaine::kCodageUTF8);
}

// Builds a value that names a dictionary word, not just a text: besides the form it carries a
// language, the number 42 and the identifier "DicoX". RhymeTripletCarriesTheLinkValues reads these
// three back, so changing them here means changing the expectations there. The language stays
// French even for the "boat" of the English test.
V Mot(char16_t const *forme)
{
    return V(UniChaine(forme), UniChaine(), 0, {}, eLangue::Francais, 42, nbk::ChaineN(u"DicoX"));
}

// A simple criterion; a null operator or value leaves the parameter absent.
Simple Critere(UniChaine const &ident, UniChaine const *op, V const *valeur)
{
    auto c = std::make_shared<CritereSimpleRechercheAvancee>(ident);
    // An absent parameter differs from an empty one. A word criterion with no operator gives an
    // empty short form, whereas one with an operator and an empty text still gives "contient ".
    if (op)
        c->MetsParametre(kParametreOperateur, V(*op));
    if (valeur)
        c->MetsParametre(kParametreResultatAttendu, *valeur);
    return c;
}

// Forwards the addresses of its arguments. This is sound with temporaries such as V(9), because
// the pointers are used only inside the call and they live until the full expression ends.
Simple Critere(UniChaine const &ident, UniChaine const &op, V const &valeur)
{
    return Critere(ident, &op, &valeur);
}

// The value holds text alone, without the word number, language and dictionary identifier that Mot
// supplies. Criteria that choose from a list, such as gender or register, are also built this way,
// from the identifier of the choice ("Masculin", "Familier").
Simple Chaine(UniChaine const &ident, UniChaine const &op, char16_t const *texte)
{
    return Critere(ident, op, V(UniChaine(texte)));
}

// Children keep the order of the list, and the expected texts depend on it, since the forms put
// one criterion per line in that order. Children are held by shared pointer, so one criterion can
// stand at two places in a query, as "a" does in the nested case of ShortFormOfGroups.
std::shared_ptr<Groupe> En(Op op, std::vector<std::shared_ptr<CritereRechercheAvancee>> const &enfants)
{
    auto g = std::make_shared<Groupe>(op);
    for (auto const &e : enfants)
        g->AjouteCritere(e);
    return g;
}

// Every test runs with the French and English fixture modules registered and with criteria
// catalogues rebuilt to match. That state lives outside the fixture object, so the destructor has
// to undo it or it would carry over into the tests that run next. The context belongs to the
// object, so the switch made by Anglais() touches it for one test only.
class FormesRequete : public ::testing::Test {
protected:
    FormesRequete()
    {
        libparlance::EnregistreModuleEnProcessus(&fixture::ModuleFixtureFR());
        libparlance::EnregistreModuleEnProcessus(&fixture::ModuleFixtureEN());
        // The rebuild comes after both registrations, so that the catalogues are made with the two
        // modules present.
        ReconstruisCataloguesCriteresPourTests();
    }
    ~FormesRequete() override
    {
        fixture::RetireModulesFixture();
        // Rebuilt again once the modules are withdrawn, so that no catalogue made with them is
        // left for later tests.
        ReconstruisCataloguesCriteresPourTests();
    }
    // The English interface, translated by the product's catalogue.
    void Anglais()
    {
        // Two things change together: the localisation object held by the context receives the
        // product's texts, and the context's locale becomes American English. Call this before
        // asking for a form; tests that don't call it see the French message identifiers
        // themselves.
        InitLocaleLibparlance(*contexte.localisationPartagee);
        contexte.locale = DLocale(DLocale::kAnglaisEtatsUnis);
    }
    // The flags are in a different order here than in PreteFormeAbregee: the marks come first here
    // and last there. Abregee(q, false, true) therefore hides "Correspond" without marks, and
    // Abregee(q, false, false, true) hides the operators. Swapping two of these booleans still
    // compiles.
    std::string Abregee(std::shared_ptr<CritereRechercheAvancee> const &q, bool formatage = false,
                        bool masqueCorrespond = false, bool masqueOperateurs = false)
    {
        return U8(CtrlRechercheAvancee::PreteFormeAbregee(contexte, q, masqueCorrespond, masqueOperateurs, formatage));
    }
    // Takes any query, a group or null included, whereas Formatee below accepts a simple criterion
    // only. For a simple criterion, Longue(c, true) and Formatee(c) must give the same text;
    // LongSentencesPlainAndMarked checks both.
    std::string Longue(std::shared_ptr<CritereRechercheAvancee> const &q, bool formatage = false)
    {
        return U8(CtrlRechercheAvancee::PreteFormeLongue(contexte, q, formatage));
    }
    std::string Formatee(Simple const &c)
    {
        return U8(CtrlRechercheAvancee::PreteFormeLongueAvecFormatage(contexte, c));
    }
    // The triplet is the step before the sentence: three separate texts, each with a flag saying
    // whether it is to be marked. The descriptions are looked up by the criterion's own identifier
    // and with the same context, so labels and triplet are in one language.
    TripletChaineCritere Triplet(Simple const &c)
    {
        return CtrlRechercheAvancee::PreteTripletFormeLong(contexte,
                                                          c, PreteDescriptionsCritereCommun(contexte, c->Ident()));
    }

    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
};

// One row of the short-form table. The name is printed on failure, which is the only way to tell
// which row of the loop failed.
struct CasAbrege {
    char const *nom;
    Simple critere;
    bool formatage;
    std::string attendu;
};

TEST_F(FormesRequete, ShortFormOfEachCriterionInFrench)
{
    V const cinq(5), un(1), trois(3), six(6);
    // Numbers take their noun with them, in the singular for 1 ("< 1 lettre"), and the mark covers
    // both ("<b>5 lettres</b>"). Frequencies are ranks shown as labels: 3 is "peu fréquent" and 6
    // is "très fréquent". Rank 9 has no label, so only the sign and its space remain ("> "). In
    // the same way "cat. " and "dom. " keep their trailing space when there is no value. For the
    // reformed spelling the yes or no value picks the verb, so the verb is what gets marked.
    std::vector<CasAbrege> const cas = {
        {"word starts with", Chaine(kCritereMot, kOperateurCommencePar, u"chat"), false, "commence par chat"},
        {"exclusive operators show the plain label", Chaine(kCritereMot, kOperateurTermineParExclusif, u"ion"), true,
         "se termine par <b>ion</b>"},
        {"anagram", Chaine(kCritereMot, kOperateurAnagramme, u"rat"), false, "anagrammes de rat"},
        {"matches, shown", Chaine(kCritereMot, kOperateurCorrespond, u"chat"), false, "est chat"},
        {"word without operator", Critere(kCritereMot, nullptr, &cinq), false, ""},
        {"letters above 5", Critere(kCritereNombreDeLettres, kOperateurEstSuperieur, cinq), false, "> 5 lettres"},
        {"letters above 5, marked", Critere(kCritereNombreDeLettres, kOperateurEstSuperieur, cinq), true,
         "> <b>5 lettres</b>"},
        {"one letter, below", Critere(kCritereNombreDeLettres, kOperateurEstInferieur, un), false, "< 1 lettre"},
        {"syllables equal", Critere(kCritereNombreDeSyllabes, kOperateurEstEgalA, trois), false, "3 syllabes"},
        {"frequency at most rank 3", Critere(kCritereFrequence, kOperateurEstInferieurOuEgal, trois), false,
         "\u2264 peu fréquent"},
        {"frequency at least rank 6", Critere(kCritereFrequence, kOperateurEstSuperieurOuEgal, six), true,
         "\u2265 <b>très fréquent</b>"},
        {"frequency outside the scale", Critere(kCritereFrequence, kOperateurEstSuperieur, V(9)), false, "> "},
        {"reformed spelling, yes, marked", Chaine(kCritereGraphieRectifiee, kOperateurEst, u"Oui"), true,
         "<b>est</b> rectifiée"},
        {"reformed spelling, no", Chaine(kCritereGraphieRectifiee, kOperateurEst, u"Non"), false,
         "n’est pas rectifiée"},
        {"reformed spelling without value", Critere(kCritereGraphieRectifiee, nullptr, nullptr), false, ""},
        {"category without value", Critere(kCritereCategorieGrammaticale, nullptr, nullptr), false, "cat. "},
        {"domain without operator", Critere(kCritereDomaine, nullptr, nullptr), false, "dom. "},
        {"proverb", Chaine(kCritereProverbe, kOperateurContient, u"amour"), true, "prov. sur <b>amour</b>"},
        {"register, not", Chaine(kCritereNiveauDeLangue, kOperateurNEstPas, u"Familier"), false, "\u2260 familier"},
        {"register, is", Chaine(kCritereNiveauDeLangue, kOperateurEst, u"Familier"), false, "familier"},
        {"origin, abbreviated feminine", Chaine(kCritereLangueOrigine, kOperateurEst, u"Latin"), true,
         "<b>lat.</b>"},
        {"definition on a word", Critere(kCritereDefinition, kOperateurContient, Mot(u"maison")), false,
         "déf. contient maison"},
        {"rhyme is its long form", Critere(kCritereRime, kOperateurCorrespond, Mot(u"bateau")), false,
         "rime avec bateau"},
        {"rhyme marked", Critere(kCritereRime, kOperateurCorrespond, Mot(u"bateau")), true,
         "rime avec <b>bateau</b>"},
        {"gender uses the full label", Chaine(kCritereGenre, kOperateurEst, u"Masculin"), false, "est masculin"},
        {"unknown value shows its own text", Chaine(kCritereNombre, kOperateurEst, u"Duel"), false, "est Duel"},
    };
    for (CasAbrege const &c : cas)
        EXPECT_EQ(Abregee(c.critere, c.formatage), c.attendu) << c.nom;
}

// Covers the two hiding flags. One drops only the label of "Correspond", the other drops operator
// labels in general, and both apply only when the query comes down to a single criterion.
TEST_F(FormesRequete, ShortFormHidesOperatorsOnlyInASimpleSearch)
{
    auto correspond = Chaine(kCritereMot, kOperateurCorrespond, u"chat");
    // The third argument is masqueCorrespond: "est chat" becomes "chat".
    EXPECT_EQ(Abregee(correspond, false, true), "chat");
    EXPECT_EQ(Abregee(Chaine(kCritereMot, kOperateurAnagramme, u"rat"), false, false, true), "rat");
    // The anagram label is an operator, not "Correspond": hiding "Correspond" keeps it.
    EXPECT_EQ(Abregee(Chaine(kCritereMot, kOperateurAnagramme, u"rat"), false, true), "anagrammes de rat");

    // A group holding a single criterion still counts as a simple search, so hiding works through
    // the group.
    EXPECT_EQ(Abregee(En(Op::kEt, {correspond}), false, true), "chat");
    // Two criteria make the group more than a simple search: the flags are dropped.
    auto deux = En(Op::kEt, {correspond, Chaine(kCritereMot, kOperateurCorrespond, u"chien")});
    // Both flags are set, yet both lines keep "est". Without it, a list of several criteria would
    // no longer tell how each word is compared.
    EXPECT_EQ(Abregee(deux, false, true, true), "est chat et\nest chien");
}

TEST_F(FormesRequete, ShortFormOfGroups)
{
    auto a = Chaine(kCritereMot, kOperateurCommencePar, u"ab");
    auto b = Chaine(kCritereMot, kOperateurTerminePar, u"ion");
    // The logical operator ends the line before the break rather than starting the next one, so
    // each separator belongs to the criterion above it.
    EXPECT_EQ(Abregee(En(Op::kEt, {a, b})), "commence par ab et\nse termine par ion");
    // With marks, the operator is put in capitals inside its own <s> tag; without marks, the short
    // form writes it in lower case.
    EXPECT_EQ(Abregee(En(Op::kOu, {a, b}), true), "commence par <b>ab</b> <s>OU</s>\nse termine par <b>ion</b>");
    // This operator has no label, but the space that would precede the label stays before the line
    // break.
    EXPECT_EQ(Abregee(En(Op::kAucun, {a, b})), "commence par ab \nse termine par ion");

    // An inactive first criterion adds nothing, and no separator precedes the next.
    auto inactif = Chaine(kCritereMot, kOperateurContient, u"zz");
    inactif->MetsEstActif(false);
    // The separator depends on what has already been written, not on the position in the list: "b"
    // is second in the group but first in the text.
    EXPECT_EQ(Abregee(En(Op::kEt, {inactif, b})), "se termine par ion");
    // A word criterion without operator gives an empty line: no separator after it.
    V const valeur(UniChaine(u"x"));
    EXPECT_EQ(Abregee(En(Op::kEt, {Critere(kCritereMot, nullptr, &valeur), b})), "se termine par ion");
    // Nested groups recurse.
    EXPECT_EQ(Abregee(En(Op::kOu, {En(Op::kEt, {a, b}), a})),
              "commence par ab et\nse termine par ion ou\ncommence par ab");
    EXPECT_EQ(Abregee(En(Op::kEt, {})), "");
    // A null query is valid input and gives an empty text, like a group with no children.
    EXPECT_EQ(Abregee(nullptr), "");
}

TEST_F(FormesRequete, ShortAndLongFormsInEnglish)
{
    Anglais();
    V const cinq(5);
    auto lettres = Critere(kCritereNombreDeLettres, kOperateurEstSuperieur, cinq);
    // The word is still a French one with number 42. Only the words around the value come from the
    // catalogue, and the form "boat" is shown as it was given.
    auto rime = Critere(kCritereRime, kOperateurCorrespond, Mot(u"boat"));
    EXPECT_EQ(Abregee(lettres), "> 5 letters");
    EXPECT_EQ(Abregee(Critere(kCritereNombreDeLettres, kOperateurEstInferieur, V(1))), "< 1 letter");
    // The short form joins with a lower-case "and" unless marks are asked for. The long form
    // further down writes "OR" in capitals even without marks.
    EXPECT_EQ(Abregee(En(Op::kEt, {lettres, rime})), "> 5 letters and\nrhymes with boat");
    EXPECT_EQ(Abregee(En(Op::kEt, {lettres, rime}), true), "> <b>5 letters</b> <s>AND</s>\nrhymes with <b>boat</b>");
    EXPECT_EQ(Abregee(Chaine(kCritereGraphieRectifiee, kOperateurEst, u"Non"), true), "<b>is not</b> reformed");
    EXPECT_EQ(Abregee(Critere(kCritereCategorieGrammaticale, nullptr, nullptr)), "cat. ");
    EXPECT_EQ(Longue(En(Op::kOu, {lettres, rime})), "more than 5 letters OR\nrhymes with boat");
    // Below rank 4 means ranks 1 to 3, so the sentence names the two ends of that interval instead
    // of the limit itself.
    EXPECT_EQ(Longue(Critere(kCritereFrequence, kOperateurEstInferieur, V(4))), "very rare to uncommon");
    EXPECT_EQ(Longue(Chaine(kCritereLangueOrigine, kOperateurEst, u"Latin")), "is of Latin origin");
    EXPECT_EQ(Longue(Chaine(kCritereGraphieRectifiee, kOperateurEst, u"Oui")), "spelling is reformed");
}

// One row per triplet: each of the three texts is followed by its mark flag. The flag is checked
// even when the text is empty, because an empty part may still be flagged.
struct CasTriplet {
    char const *nom;
    Simple critere;
    std::string critereTexte;
    bool critereEnEvidence;
    std::string operateur;
    bool operateurEnEvidence;
    std::string valeur;
    bool valeurEnEvidence;
};

TEST_F(FormesRequete, TripletsOfEachCriterion)
{
    // Shortens the frequency rows. The rank is a plain number here, and the expected texts show
    // the label it becomes.
    auto freq = [](UniChaine const &op, int n) { return Critere(kCritereFrequence, op, V(n)); };
    // A frequency comparison becomes an interval of labels, with the low end as criterion, "à" as
    // operator and the high end as value. Below 4 covers ranks 1 to 3: "très rare" à "peu
    // fréquent". Below 2 leaves rank 1 alone, so criterion and operator are empty and the value
    // stands by itself. Below 1 leaves no rank, so the text falls back to "inférieure à" with an
    // unmarked criterion. The upper side mirrors this: above 3 is 4 to 6, above 5 is 6 alone,
    // above 6 is "supérieure à".
    std::vector<CasTriplet> const cas = {
        {"rhyme", Critere(kCritereRime, kOperateurCorrespond, Mot(u"bateau")), "rime avec", false, "", false,
         "bateau", true},
        {"anagram label as criterion", Chaine(kCritereMot, kOperateurAnagramme, u"rat"), "anagrammes de", false, "",
         false, "rat", true},
        {"word, exclusive start", Chaine(kCritereMot, kOperateurCommenceParExclusif, u"ab"), "mot", false,
         "commence par", false, "ab", true},
        {"word without operator", Critere(kCritereMot, nullptr, nullptr), "mot", false, "", false, "", true},
        {"letters above", Critere(kCritereNombreDeLettres, kOperateurEstSuperieur, V(5)), "", false, "plus de",
         false, "5 lettres", true},
        {"syllables below", Critere(kCritereNombreDeSyllabes, kOperateurEstInferieur, V(1)), "", false, "moins de",
         false, "1 syllabe", true},
        {"letters equal", Critere(kCritereNombreDeLettres, kOperateurEstEgalA, V(7)), "", false, "", false,
         "7 lettres", true},
        {"origin keeps the value in the operator", Chaine(kCritereLangueOrigine, kOperateurEst, u"Latin"), "", false,
         "est d’origine {1}", false, "latine", true},
        {"proverb", Chaine(kCritereProverbe, kOperateurContient, u"Amour"), "", false, "thème du proverbe est {1}",
         false, "Amour", true},
        {"positive or negative, lower-cased", Chaine(kCriterePositifNegatif, kOperateurEst, u"Positif"), "", false,
         "est", false, "positif", true},
        {"reformed spelling", Chaine(kCritereGraphieRectifiee, kOperateurEst, u"Oui"), "graphie", false, "est", true,
         "rectifiée", false},
        {"reformed spelling, no", Chaine(kCritereGraphieRectifiee, kOperateurEst, u"Non"), "graphie", false,
         "n’est pas", true, "rectifiée", false},
        {"definition", Critere(kCritereDefinition, kOperateurContient, Mot(u"eau")), "définition", false,
         "contient", false, "eau", true},
        {"register", Chaine(kCritereNiveauDeLangue, kOperateurNEstPas, u"Familier"), "", false, "n’est pas", false,
         "familier", true},
        {"domain, other row", Chaine(kCritereDomaine, kOperateurEst, u"Zoologie"), "domaine", false, "est", false,
         "zoologie", true},
        {"frequency below 4", freq(kOperateurEstInferieur, 4), "très rare", true, "à", false, "peu fréquent", true},
        {"frequency below 2", freq(kOperateurEstInferieur, 2), "", true, "", false, "très rare", true},
        {"frequency below 1", freq(kOperateurEstInferieur, 1), "inférieure à", false, "", false, "très rare", true},
        {"frequency above 3", freq(kOperateurEstSuperieur, 3), "assez fréquent", true, "à", false, "très fréquent",
         true},
        {"frequency above 5", freq(kOperateurEstSuperieur, 5), "", true, "", false, "très fréquent", true},
        {"frequency above 6", freq(kOperateurEstSuperieur, 6), "supérieure à", false, "", false, "très fréquent",
         true},
        {"frequency at most 3", freq(kOperateurEstInferieurOuEgal, 3), "très rare", true, "à", false, "peu fréquent",
         true},
        {"frequency at most 1", freq(kOperateurEstInferieurOuEgal, 1), "", true, "", false, "très rare", true},
        {"frequency at least 2", freq(kOperateurEstSuperieurOuEgal, 2), "rare", true, "à", false, "très fréquent",
         true},
        {"frequency at least 6", freq(kOperateurEstSuperieurOuEgal, 6), "", true, "", false, "très fréquent", true},
        {"frequency equal", freq(kOperateurEstEgalA, 5), "", true, "", false, "fréquent", true},
        {"frequency outside the scale", freq(kOperateurEstEgalA, 0), "", true, "", false, "", true},
    };
    for (CasTriplet const &c : cas) {
        // The triplet still holds "{1}" where the value belongs inside the operator, as in "est
        // d’origine {1}". Filling it is left to the sentence, so a caller that shows the parts
        // itself has to handle the placeholder.
        TripletChaineCritere const t = Triplet(c.critere);
        EXPECT_EQ(U8(t.critere), c.critereTexte) << c.nom;
        // The flags are compared apart from the texts: a wrong flag would change the marked
        // sentence while the plain one stayed correct.
        EXPECT_EQ(t.critereEnEvidence, c.critereEnEvidence) << c.nom;
        EXPECT_EQ(U8(t.operateur), c.operateur) << c.nom;
        EXPECT_EQ(t.operateurEnEvidence, c.operateurEnEvidence) << c.nom;
        EXPECT_EQ(U8(t.valeur), c.valeur) << c.nom;
        EXPECT_EQ(t.valeurEnEvidence, c.valeurEnEvidence) << c.nom;
    }
}

// A rhyme's value is a dictionary word, so its triplet also carries what is needed to link to that
// word. The keys are matched by name, and the expected values are those set by Mot.
TEST_F(FormesRequete, RhymeTripletCarriesTheLinkValues)
{
    TripletChaineCritere const t = Triplet(Critere(kCritereRime, kOperateurCorrespond, Mot(u"bateau")));
    EXPECT_EQ(U8(t.valeursSupplementaires.ValeurPour(UniChaine(u"noMotPourFragment"))), "42");
    // The language travels as the decimal text of its enumeration value, not as a language code.
    EXPECT_EQ(U8(t.valeursSupplementaires.ValeurPour(UniChaine(u"languePourFragment"))),
              std::to_string(static_cast<int>(eLangue::Francais)));
    EXPECT_EQ(U8(t.valeursSupplementaires.ValeurPour(UniChaine(u"identPourFragment"))), "DicoX");
    // Without a value there is no word to link to, so the set is empty rather than filled with
    // zeros.
    EXPECT_TRUE(Triplet(Critere(kCritereRime, nullptr, nullptr)).valeursSupplementaires.EstVide());
    // Plain text under a word criterion gives no link values either.
    EXPECT_TRUE(Triplet(Chaine(kCritereMot, kOperateurContient, u"a")).valeursSupplementaires.EstVide());
}

// One criterion with both of its sentences. The marked text should differ from the plain one by
// its tags alone.
struct CasLong {
    char const *nom;
    Simple critere;
    std::string plain;
    std::string formatee;
};

TEST_F(FormesRequete, LongSentencesPlainAndMarked)
{
    // The sentence joins the parts of the triplet with single spaces, and an empty part adds none:
    // "définition contient" has no trailing space and no empty mark. An operator with a
    // placeholder behaves differently, because the value is put in even when empty. That is why an
    // origin without value gives "est d’origine " and, with marks, "est d’origine <b></b>".
    std::vector<CasLong> const cas = {
        {"rhyme", Critere(kCritereRime, kOperateurCorrespond, Mot(u"bateau")), "rime avec bateau",
         "rime avec <b>bateau</b>"},
        {"origin fills the operator", Chaine(kCritereLangueOrigine, kOperateurEst, u"Latin"), "est d’origine latine",
         "est d’origine <b>latine</b>"},
        {"origin without value: empty value marked", Critere(kCritereLangueOrigine, nullptr, nullptr),
         "est d’origine ", "est d’origine <b></b>"},
        {"letters above 5", Critere(kCritereNombreDeLettres, kOperateurEstSuperieur, V(5)), "plus de 5 lettres",
         "plus de <b>5 lettres</b>"},
        {"frequency interval", Critere(kCritereFrequence, kOperateurEstInferieur, V(4)), "très rare à peu fréquent",
         "<b>très rare</b> à <b>peu fréquent</b>"},
        {"frequency below the lowest", Critere(kCritereFrequence, kOperateurEstInferieur, V(1)),
         "inférieure à très rare", "inférieure à <b>très rare</b>"},
        {"reformed spelling: the operator is marked", Chaine(kCritereGraphieRectifiee, kOperateurEst, u"Oui"),
         "graphie est rectifiée", "graphie <b>est</b> rectifiée"},
        {"anagram", Chaine(kCritereMot, kOperateurAnagramme, u"rat"), "anagrammes de rat", "anagrammes de <b>rat</b>"},
        {"definition without value", Critere(kCritereDefinition, &kOperateurContient, nullptr), "définition contient",
         "définition contient"},
        // An operator read from a link that the catalogue does not know is shown as
        // itself: its braces are text, not placeholders.
        {"unknown operator with braces", Chaine(kCritereMot, UniChaine(u"{2}{1,date}"), u"x"), "mot {2}{1,date} x",
         "mot {2}{1,date} <b>x</b>"},
    };
    for (CasLong const &c : cas) {
        EXPECT_EQ(Longue(c.critere), c.plain) << c.nom;
        // The marked sentence is asked for by both routes, the call for one criterion and the
        // general one below, so that they can't drift apart.
        EXPECT_EQ(Formatee(c.critere), c.formatee) << c.nom;
        EXPECT_EQ(Longue(c.critere, true), c.formatee) << c.nom;
    }
}

TEST_F(FormesRequete, LongFormOfGroups)
{
    auto a = Chaine(kCritereMot, kOperateurCommencePar, u"ab");
    auto r = Critere(kCritereRime, kOperateurCorrespond, Mot(u"eau"));
    // In the long form the operator is in capitals even without marks, unlike the short form's
    // "et".
    EXPECT_EQ(Longue(En(Op::kEt, {a, r})), "mot commence par ab ET\nrime avec eau");
    EXPECT_EQ(Longue(En(Op::kOu, {a, r}), true), "mot commence par <b>ab</b> <s>OU</s>\nrime avec <b>eau</b>");
    // The operator without a label leaves its space before the break, as in the short form.
    EXPECT_EQ(Longue(En(Op::kAucun, {a, r})), "mot commence par ab \nrime avec eau");
    // With marks, the <s> tag is written even though it is empty, so text that reads this output
    // has to accept an empty pair.
    EXPECT_EQ(Longue(En(Op::kAucun, {a, r}), true), "mot commence par <b>ab</b> <s></s>\nrime avec <b>eau</b>");
    auto inactif = Chaine(kCritereMot, kOperateurContient, u"zz");
    inactif->MetsEstActif(false);
    // The inactive criterion leaves neither text nor separator, so the outer "ET" never appears.
    // The only operator shown is the "OU" of the nested group.
    EXPECT_EQ(Longue(En(Op::kEt, {inactif, En(Op::kOu, {a, r})}), true),
              "mot commence par <b>ab</b> <s>OU</s>\nrime avec <b>eau</b>");
    EXPECT_EQ(Longue(En(Op::kEt, {})), "");
    // Null gives an empty text here as well.
    EXPECT_EQ(Longue(nullptr), "");
}

TEST_F(FormesRequete, SearchStringsAtTheirLimits)
{
    // Empty, only wildcards, and the longest text a query can hold.
    std::u16string const long_(65535, u'a');
    // The two forms treat an empty value differently: the short form keeps the space after the
    // operator, while the long form on the next line drops it.
    EXPECT_EQ(Abregee(Chaine(kCritereMot, kOperateurContient, u"")), "contient ");
    EXPECT_EQ(Longue(Chaine(kCritereMot, kOperateurContient, u"")), "mot contient");
    // The arguments ask for marks and for "Correspond" to be hidden, so only the value is left.
    // Its wildcard characters come through unchanged and unescaped.
    EXPECT_EQ(Abregee(Chaine(kCritereMot, kOperateurCorrespond, u"*?#&_"), true, true), "<b>*?#&_</b>");
    // A value that looks like a placeholder is text: it must not be replaced by another part of
    // the sentence, nor by itself again.
    EXPECT_EQ(Longue(Chaine(kCritereMot, kOperateurContient, u"{1}")), "mot contient {1}");
    auto grand = Critere(kCritereMot, kOperateurContient, V(UniChaine(long_)));
    // The long texts are compared in their own UTF-16 form, without going through U8. All 65535
    // characters must still be there after the label is added, so the result is longer than the
    // value's own limit.
    EXPECT_EQ(CtrlRechercheAvancee::PreteFormeAbregee(contexte, grand, false, false, false).Texte(),
              u"contient " + long_);
    EXPECT_EQ(CtrlRechercheAvancee::PreteFormeLongue(contexte, grand, true).Texte(),
              u"mot contient <b>" + long_ + u"</b>");
}

// Covers the three things a caller relies on: whether an active criterion has a wildcard, which
// value is reported, and what happens to the output string when none is found.
TEST_F(FormesRequete, WildcardSearchIsFoundThroughTheDisplayedValue)
{
    UniChaine mot;
    auto joker = Chaine(kCritereMot, kOperateurCorrespond, u"ch*t");
    EXPECT_TRUE(CtrlRechercheAvancee::EstRechercheAvecJoker(contexte, joker, &mot));
    EXPECT_EQ(U8(mot), "ch*t");
    // The output pointer is optional; the answer is the same without it.
    EXPECT_TRUE(CtrlRechercheAvancee::EstRechercheAvecJoker(contexte, joker));

    // A recognisable text is put in first, so that the check after the call can show that a
    // negative answer leaves the caller's string alone.
    mot = UniChaine(u"inchangé");
    EXPECT_FALSE(CtrlRechercheAvancee::EstRechercheAvecJoker(contexte, Chaine(kCritereMot, kOperateurCorrespond,
                                                                               u"chat"), &mot));
    EXPECT_EQ(U8(mot), "inchangé");

    // The only wildcard criterion of the group is switched off.
    auto inactif = Chaine(kCritereMot, kOperateurCorrespond, u"ch?t");
    // "ch?t" would count as a wildcard search if it were active, so the negative answers below
    // come from the flag alone.
    inactif->MetsEstActif(false);
    auto sansJoker = Critere(kCritereRime, kOperateurCorrespond, Mot(u"eau"));
    // Asked once without and once with the output string, since both ways of calling must skip the
    // inactive criterion.
    EXPECT_FALSE(CtrlRechercheAvancee::EstRechercheAvecJoker(contexte, En(Op::kEt, {inactif, sansJoker})));
    EXPECT_FALSE(CtrlRechercheAvancee::EstRechercheAvecJoker(contexte, En(Op::kEt, {inactif, sansJoker}), &mot));

    // The first active one, in nested groups, gives its value.
    auto second = Chaine(kCritereMot, kOperateurCorrespond, u"b#s");
    // The walk goes depth first, in list order: "eau" has no wildcard, "ch?t" is inactive, then
    // "ch*t" is found inside the inner group. "b#s" comes later in the outer group, so it must not
    // replace the value.
    EXPECT_TRUE(CtrlRechercheAvancee::EstRechercheAvecJoker(
        contexte, En(Op::kEt, {sansJoker, En(Op::kOu, {inactif, joker}), second}), &mot));
    EXPECT_EQ(U8(mot), "ch*t");
    // A null query has no wildcard, and passing an output string along with it is allowed.
    EXPECT_FALSE(CtrlRechercheAvancee::EstRechercheAvecJoker(contexte, nullptr, &mot));
}

} // namespace
