// Round trips: forms TSV → writer → reader, on small fixtures of both languages.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <thread>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/strings/UniChemin.h"
#include "modules/common/lexique/EcrivainLexique.h"
#include "modules/common/lexique/FormesTSV.h"
#include "modules/common/lexique/Lexique.h"

using lexique::Categorie;
using lexique::EcrivainLexique;
using lexique::Lexique;
using lexique::Region;
using nbk::ChaineN;
namespace traits = lexique::traits;

namespace {

// Fifteen lines, the last a copy of the first, so 14 distinct readings over 9 forms and 10 lemmas;
// the counts asserted below come from these numbers. Several forms carry two or more readings
// (est, été, élève, l'), which lets the look-ups show that readings are kept apart by lemma,
// category and features. Adding a line here changes the numbers expected in several tests.
constexpr char kFrancais[] = "chevaux\tcheval\tnom\tm pl\t*\n"
                             "cheval\tcheval\tnom\tm sg\t*\n"
                             "est\têtre\taux\tipre 3 sg\t*\n"
                             "est\test\tnom\tm sg\t*\n"
                             "sommes\têtre\taux\tipre 1 pl\t*\n"
                             "été\têtre\taux\tppa m sg\t*\n"
                             "été\tété\tnom\tm sg\t*\n"
                             "élève\télève\tnom\tepi sg\t*\n"
                             "élève\télever\tverbe\tipre 1 sg\t*\n"
                             "élève\télever\tverbe\tipre 3 sg\t*\n"
                             "Paris\tParis\tnompr\t\t*\n"
                             "l'\tle\tdet\tm sg\t*\n"
                             "l'\tla\tdet\tf sg\t*\n"
                             "peut-être\tpeut-être\tadv\t\t*\n"
                             "chevaux\tcheval\tnom\tm pl\t*\n"; // a duplicate line

// The British and American spellings are separate lemmas, not two forms of one, so region and
// lemma vary together. The line for "be" has ipre without a person, which matters to the person
// filter tested below, and "being" stands under two lemmas. The last line must end with a newline:
// the line splitter further down relies on it.
constexpr char kAnglais[] = "color\tcolor\tnom\tsg\tus\n"
                            "colors\tcolor\tnom\tpl\tus\n"
                            "colour\tcolour\tnom\tsg\tgb\n"
                            "colours\tcolour\tnom\tpl\tgb\n"
                            "be\tbe\taux\tinf ipre impe\t*\n"
                            "is\tbe\taux\tipre 3 sg\t*\n"
                            "am\tbe\taux\tipre 1 sg\t*\n"
                            "was\tbe\taux\tipsi 1 3 sg\t*\n"
                            "been\tbe\taux\tppa\t*\n"
                            "being\tbe\taux\tppr\t*\n"
                            "being\tbeing\tnom\tsg\t*\n"
                            "bigger\tbig\tadj\tcmp\t*\n"
                            "biggest\tbig\tadj\tsup\t*\n";

// The length comes from the terminator, so a text with a zero character inside would be cut there;
// such a text has to be built with an explicit length.
ChaineN N(char16_t const *s) { return ChaineN(std::u16string_view(s)); }

// Takes a fixture through the whole writing path in memory: the TSV text is parsed into entries,
// the entries go to a writer for the given language, and the finished bytes come back in a buffer.
// The frequency function may be left out, as most tests do.
nbk::TamponMemoire Construis(char const *tsv, char const *langue,
                             EcrivainLexique::ClasseFrequence classe = nullptr)
{
    EcrivainLexique ecrivain(langue);
    // The list returned by LisTexteFormes lives until the loop ends, so its elements can be moved
    // into the writer.
    for (auto &e : lexique::LisTexteFormes(tsv, "essai.tsv"))
        ecrivain.Ajoute(std::move(e));
    ecrivain.MetsClasseFrequence(std::move(classe));
    return ecrivain.Construis();
}

// One text per reading, in the order of the list and with repeats kept, so a form with three
// readings appears three times. Callers sort the result where they do not want to depend on that
// order.
std::vector<std::u16string> Textes(std::vector<Lexique::Lecture> const &l, bool lemme = false)
{
    std::vector<std::u16string> v;
    for (auto const &x : l)
        v.push_back(lemme ? x.lemme : x.forme);
    return v;
}

} // namespace

TEST(LexiqueAllerRetour, LecturesFrancaises)
{
    // The class is given per form, not per reading: both readings of "est" share 15, and
    // "chevaux", not named here, gets 0.
    nbk::TamponMemoire octets = Construis(kFrancais, "fr", [](std::u16string_view f) -> uint8_t {
        return f == u"est" ? 15 : f == u"cheval" ? 40 : 0; // 40 is taken as the maximum
    });
    Lexique lex(&octets);
    EXPECT_EQ(lex.Langue(), "fr");
    // Fifteen lines went in.
    EXPECT_EQ(lex.NbLecturesAnnoncees(), 14u); // the duplicate line kept once
    EXPECT_NO_THROW(lex.Verifie());

    std::vector<Lexique::Lecture> l;
    lex.Lectures(N(u"chevaux"), l);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].lemme, u"cheval");
    EXPECT_EQ(l[0].categorie, Categorie::Nom);
    // The features are compared whole, so an extra bit would fail as much as a missing one.
    EXPECT_EQ(l[0].traits, traits::kMasculin | traits::kPluriel);
    EXPECT_EQ(l[0].classeFrequence, 0);

    // The list is emptied before each new question, so that the sizes checked below count the
    // readings of one word.
    l.clear();
    lex.Lectures(N(u"est"), l);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].classeFrequence, 15);
    std::vector<std::u16string> lemmes = Textes(l, true);
    // Sorted because the test does not fix which of the two lemmas comes first.
    std::sort(lemmes.begin(), lemmes.end());
    EXPECT_EQ(lemmes, (std::vector<std::u16string>{u"est", u"être"}));

    l.clear();
    lex.Lectures(N(u"cheval"), l);
    ASSERT_EQ(l.size(), 1u);
    // The 40 given for "cheval" is above the limit and is stored as the limit instead of being
    // refused or wrapped.
    EXPECT_EQ(l[0].classeFrequence, EcrivainLexique::kClasseFrequenceMax);

    l.clear();
    lex.Lectures(N(u"élève"), l);
    // One noun reading and two verb readings; the first and third persons of "élever" stay two
    // readings because they are two lines with different features.
    EXPECT_EQ(l.size(), 3u);
    l.clear();
    lex.Lectures(N(u"l'"), l);
    EXPECT_EQ(l.size(), 2u);
    EXPECT_TRUE(lex.Existe(N(u"peut-être")));
}

// The first person written only before an inverted "je" keeps its own feature
// through the file; a file of minor version 0 cannot hold it.
TEST(LexiqueAllerRetour, PremierePersonneAvantJe)
{
    // "aimè" and "aime" share lemma, tense, person and number and differ by invje alone, so the
    // two can be told apart by that one feature.
    nbk::TamponMemoire octets = Construis("aimè\taimer\tverbe\tipre 1 sg invje\t*\n"
                                          "aime\taimer\tverbe\tipre 1 sg\t*\n"
                                          "eussé\tavoir\taux\tsimp 1 sg invje\t*\n",
                                          "fr");
    // A copy in a vector of the test's own, because one header byte is changed further down.
    std::vector<unsigned char> o(octets.PreteDonneesBrutes(), octets.PreteDonneesBrutes() + octets.Taille());
    // The minor version is two bytes at offset 6, low byte first: bytes 2 and 0 give 2 | (0 << 8)
    // = 2.
    EXPECT_EQ(o[6] | (o[7] << 8), 2);
    {
        // The buffer is made over the vector's bytes; the vector is declared first and so outlives
        // both the buffer and the lexicon.
        nbk::TamponMemoire flux(reinterpret_cast<char *>(o.data()), o.size(), false);
        Lexique lex(&flux);
        EXPECT_NO_THROW(lex.Verifie());
        std::vector<Lexique::Lecture> l;
        lex.Lectures(N(u"aimè"), l);
        ASSERT_EQ(l.size(), 1u);
        EXPECT_EQ(l[0].traits, traits::kIndicatifPresent | traits::kPremierePersonne | traits::kSingulier |
                                   traits::kAvantJe);
        // The features turned back into text give the field as it stood in the TSV line, with the
        // tokens in the same order.
        EXPECT_EQ(lexique::ChampTraits(l[0].traits), "ipre 1 sg invje");
        l.clear();
        lex.Lectures(N(u"aime"), l);
        ASSERT_EQ(l.size(), 1u);
        // The plain first person must not pick up the feature from its neighbour.
        EXPECT_EQ(l[0].traits & traits::kAvantJe, 0u);
        // Generation of the inverted first person asks for the feature.
        l.clear();
        // "aime" is a form of the same lemma but lacks the feature, so it is left out.
        lex.Formes(N(u"aimer"), traits::kAvantJe, l);
        EXPECT_EQ(Textes(l), std::vector<std::u16string>{u"aimè"});
    }
    // The high byte is already 0, so changing this one byte takes the minor version from 2 to 0
    // while the features in the file stay as written.
    o[6] = 0;
    nbk::TamponMemoire flux(reinterpret_cast<char *>(o.data()), o.size(), false);
    // The constructor stands outside the expected throw: it has to accept the altered file, and
    // Verifie is what finds that a feature does not belong to that version.
    Lexique ancien(&flux);
    EXPECT_THROW(ancien.Verifie(), nbk::exceptions::TableNonValide);
}

TEST(LexiqueAllerRetour, RecherchesSansCasseNiAccents)
{
    nbk::TamponMemoire octets = Construis(kFrancais, "fr");
    Lexique lex(&octets);
    // One row is one question with its expected answer; an empty list of forms means that the word
    // must not be found.
    struct Cas {
        char const *nom;
        char16_t const *mot;
        uint32_t options;
        std::vector<std::u16string> formes; // the stored forms found, one per reading
    };
    // Two independent flags, joined with | when both differences are to be ignored.
    uint32_t const casse = ChaineN::kMalgrayCasse, accent = ChaineN::kMalgrayAccent;
    // The rows show that neither flag implies the other: "eleve" finds nothing with the case flag
    // alone and three readings with the accent flag. Ignoring accents works in both directions,
    // since "chévaux", with an accent too many, reaches "chevaux". What comes back is the stored
    // spelling, not the one asked.
    Cas const cas[] = {
        {"ExactSansCasseRefuse", u"paris", 0, {}},
        {"SansCasse", u"paris", casse, {u"Paris"}},
        {"MajusculesSansCasse", u"CHEVAUX", casse, {u"chevaux"}},
        {"SansAccentExigeLOption", u"eleve", casse, {}},
        {"SansAccent", u"eleve", accent, {u"élève", u"élève", u"élève"}},
        {"SansCasseNiAccent", u"ELEVE", casse | accent, {u"élève", u"élève", u"élève"}},
        {"AccentEnTropSansAccent", u"chévaux", accent, {u"chevaux"}},
        {"Inconnu", u"chevals", casse | accent, {}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        std::vector<Lexique::Lecture> l;
        lex.Lectures(N(c.mot), l, c.options);
        EXPECT_EQ(Textes(l), c.formes);
        // Existe must agree with Lectures under the same options: true exactly when the list of
        // readings is not empty.
        EXPECT_EQ(lex.Existe(N(c.mot), c.options), !c.formes.empty());
    }
}

TEST(LexiqueAllerRetour, GenerationDesFormes)
{
    nbk::TamponMemoire octets = Construis(kFrancais, "fr");
    Lexique lex(&octets);
    std::vector<Lexique::Lecture> l;
    // Formes goes the other way from Lectures: from a lemma and wanted features to the forms that
    // carry them.
    lex.Formes(N(u"cheval"), traits::kPluriel, l);
    EXPECT_EQ(Textes(l), (std::vector<std::u16string>{u"chevaux"}));
    l.clear();
    // "été" is also a form of "être", but as a past participle it lacks the present indicative and
    // is filtered out.
    lex.Formes(N(u"être"), traits::kIndicatifPresent, l);
    std::vector<std::u16string> formes = Textes(l);
    std::sort(formes.begin(), formes.end());
    EXPECT_EQ(formes, (std::vector<std::u16string>{u"est", u"sommes"}));
    l.clear();
    // A reading must have all the bits asked for, not just one of them: "est" has the present but
    // is third person, so "sommes" alone remains.
    lex.Formes(N(u"être"), traits::kIndicatifPresent | traits::kPremierePersonne, l);
    EXPECT_EQ(Textes(l), (std::vector<std::u16string>{u"sommes"}));
    l.clear();
    // Feature mask 0 sets no condition, so the category does the filtering here; "être" is an
    // auxiliary in this fixture and has no noun reading.
    lex.Formes(N(u"être"), 0, l, Categorie::Nom);
    EXPECT_TRUE(l.empty());
    l.clear();
    lex.Formes(N(u"élever"), 0, l);
    EXPECT_EQ(l.size(), 2u); // two readings of one form
    l.clear();
    // Unlike Lectures, which takes options, this look-up gets the capital as written and does not
    // match it to "être".
    lex.Formes(N(u"Être"), 0, l); // lemmas are exact
    EXPECT_TRUE(l.empty());
}

TEST(LexiqueAllerRetour, AnglaisDeuxRegions)
{
    nbk::TamponMemoire octets = Construis(kAnglais, "en");
    Lexique lex(&octets);
    EXPECT_EQ(lex.Langue(), "en");
    EXPECT_NO_THROW(lex.Verifie());
    std::vector<Lexique::Lecture> l;
    lex.Lectures(N(u"colours"), l);
    ASSERT_EQ(l.size(), 1u);
    // "colours" is listed for gb alone, and the region must come back with the reading.
    EXPECT_EQ(l[0].region, Region::GB);
    EXPECT_EQ(l[0].lemme, u"colour");
    l.clear();
    lex.Lectures(N(u"color"), l);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].region, Region::US);

    l.clear();
    lex.Formes(N(u"be"), 0, l);
    // be, is, am, was, been and the participle being. The noun "being" is its own lemma and is not
    // counted.
    EXPECT_EQ(l.size(), 6u);
    l.clear();
    // "be" has the present indicative but no person, so it does not pass a filter that asks for
    // the third person.
    lex.Formes(N(u"be"), traits::kIndicatifPresent | traits::kTroisiemePersonne, l);
    EXPECT_EQ(Textes(l), (std::vector<std::u16string>{u"is"}));
    l.clear();
    lex.Formes(N(u"big"), traits::kSuperlatif, l);
    EXPECT_EQ(Textes(l), (std::vector<std::u16string>{u"biggest"}));
    l.clear();
    lex.Lectures(N(u"being"), l);
    // The participle of "be" and the noun "being": two lemmas reached from one form.
    EXPECT_EQ(l.size(), 2u);
}

// The bytes must depend on the set of readings alone. The lines are shuffled and doubled, and the
// file built from them is compared byte for byte with the one built from the fixture in its own
// order.
TEST(LexiqueAllerRetour, OrdreDesLignesSansEffetSurLesOctets)
{
    std::vector<std::string> lignes;
    std::string texte = kAnglais;
    // Cuts the text into lines that keep their newline. Each line has to end with one: if find
    // failed, fin + 1 would wrap round to 0 and the loop would start over without end.
    for (std::size_t debut = 0; debut < texte.size();) {
        std::size_t const fin = texte.find('\n', debut);
        lignes.push_back(texte.substr(debut, fin - debut + 1));
        debut = fin + 1;
    }
    // A fixed seed, so that a failure comes back with the same order on the next run.
    std::mt19937 alea(7);
    std::shuffle(lignes.begin(), lignes.end(), alea);
    std::string melange;
    for (auto const &l : lignes)
        melange += l + l; // every line twice
    nbk::TamponMemoire a = Construis(kAnglais, "en"), b = Construis(melange.c_str(), "en");
    // Must hold before the comparison below, which reads as many bytes from b as a has.
    ASSERT_EQ(a.Taille(), b.Taille());
    EXPECT_TRUE(std::equal(a.PreteDonneesBrutes(), a.PreteDonneesBrutes() + a.Taille(), b.PreteDonneesBrutes()));
}

TEST(LexiqueAllerRetour, FichierEcritPuisMappe)
{
    // Declared before the lexicon, so the lexicon is destroyed first and the directory with its
    // file is removed afterwards.
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    QString const chemin = dossier.filePath(QStringLiteral("lexique.fr.qlx"));
    EcrivainLexique ecrivain("fr");
    for (auto &e : lexique::LisTexteFormes(kFrancais, "essai.tsv"))
        ecrivain.Ajoute(std::move(e));
    ecrivain.EcrisFichier(chemin);
    // Distinct forms, not readings: the 14 readings fall on 9 forms and 10 lemmas.
    EXPECT_EQ(ecrivain.NbFormes(), 9u);
    EXPECT_EQ(ecrivain.NbLemmes(), 10u);
    Lexique lex{UniChemin(chemin)};
    EXPECT_EQ(lex.NbFormes(), 9u);
    EXPECT_NO_THROW(lex.Verifie());
    EXPECT_TRUE(lex.Existe(N(u"sommes")));
    // The written file must be alone in the directory, so a temporary file left behind by the
    // writer would fail here.
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files), QStringList{QStringLiteral("lexique.fr.qlx")});
    // A missing file is reported as a failure to open, a different exception from the one for
    // damaged content.
    EXPECT_THROW(Lexique{UniChemin(dossier.filePath(QStringLiteral("absent.qlx")))},
                 nbk::exceptions::OuvertureEchouee);
}

TEST(LexiqueAllerRetour, EcrivainRefuseCeQueLeFormatNeTientPas)
{
    // Refused language codes: an empty one, one of five letters (the two literals join into
    // "franc") and one with a digit.
    EXPECT_THROW(EcrivainLexique(""), nbk::exceptions::Exception);
    EXPECT_THROW(EcrivainLexique("fran"  "c"), nbk::exceptions::Exception);
    EXPECT_THROW(EcrivainLexique("f1"), nbk::exceptions::Exception);
    EcrivainLexique e("fr");
    EXPECT_THROW(e.Ajoute({u"", u"x", Categorie::Nom, 0, Region::Partout}), nbk::exceptions::Exception);
    EXPECT_THROW(e.Ajoute({u"x", u"", Categorie::Nom, 0, Region::Partout}), nbk::exceptions::Exception);
    // The length 3 is given explicitly; without it the text would stop at the zero and become a
    // plain "a", and the test would not ask what it means to ask.
    EXPECT_THROW(e.Ajoute({std::u16string(u"a\0b", 3), u"x", Categorie::Nom, 0, Region::Partout}),
                 nbk::exceptions::Exception);
    // Bit 23 of the features and category number 14 are both outside what the writer accepts.
    EXPECT_THROW(e.Ajoute({u"x", u"x", Categorie::Nom, 1u << 23, Region::Partout}), nbk::exceptions::Exception);
    EXPECT_THROW(e.Ajoute({u"x", u"x", static_cast<Categorie>(14), 0, Region::Partout}), nbk::exceptions::Exception);
}

// The writer's own output, cut at every length and with bytes flipped: the
// reader refuses or answers, never reads outside the bytes.
TEST(LexiqueAllerRetour, FichierEcritCoupeOuAbime)
{
    nbk::TamponMemoire octets = Construis(kAnglais, "en");
    std::vector<unsigned char> const entier(octets.PreteDonneesBrutes(), octets.PreteDonneesBrutes() + octets.Taille());
    // Runs from the empty file to one byte short of the whole. Opening alone must refuse each
    // length, before a look-up is made; the length is printed on failure.
    for (std::size_t n = 0; n < entier.size(); ++n) {
        std::vector<unsigned char> o(entier.begin(), entier.begin() + static_cast<std::ptrdiff_t>(n));
        nbk::TamponMemoire flux(reinterpret_cast<char *>(o.data()), o.size(), false);
        EXPECT_THROW(Lexique{&flux}, nbk::exceptions::TableNonValide) << n;
    }
    // Three changes per byte: lowest bit, highest bit, all bits. A byte 0x02 becomes 0x03, 0x82
    // and 0xFD. Each trial starts from a fresh copy, so exactly one byte differs from the good
    // file.
    for (std::size_t i = 0; i < entier.size(); ++i)
        for (unsigned char masque : {0x01, 0x80, 0xFF}) {
            std::vector<unsigned char> o = entier;
            o[i] ^= masque;
            nbk::TamponMemoire flux(reinterpret_cast<char *>(o.data()), o.size(), false);
            // Both outcomes are accepted, an answer or TableNonValide, because some changes leave
            // a file that still reads. An exception of another type is not caught and fails the
            // test.
            try {
                Lexique lex(&flux);
                std::vector<Lexique::Lecture> l;
                for (char16_t const *mot : {u"be", u"colours", u"BEING", u"x"}) {
                    lex.Lectures(N(mot), l, ChaineN::kMalgrayCasse);
                    lex.Formes(N(mot), 0, l);
                }
                // Comes last, so that the look-ups meet the damaged bytes before the full check
                // has a chance to refuse the file.
                lex.Verifie();
            } catch (nbk::exceptions::TableNonValide const &) {
            }
        }
}

TEST(LexiqueAllerRetour, LexiqueVide)
{
    // No line at all still gives a well-formed file that opens and passes the check; look-ups then
    // find nothing and do not throw.
    nbk::TamponMemoire octets = Construis("", "fr");
    Lexique lex(&octets);
    EXPECT_EQ(lex.NbFormes(), 0u);
    EXPECT_EQ(lex.NbLemmes(), 0u);
    EXPECT_NO_THROW(lex.Verifie());
    std::vector<Lexique::Lecture> l;
    lex.Lectures(N(u"x"), l, ChaineN::kMalgrayCasse);
    lex.Formes(N(u"x"), 0, l);
    EXPECT_TRUE(l.empty());
    EXPECT_FALSE(lex.Existe(N(u"x")));
}

// Look-ups share the reader across threads; each thread must see what one
// thread alone sees.
TEST(LexiqueAllerRetour, LecturesSurPlusieursFils)
{
    nbk::TamponMemoire octets = Construis(kFrancais, "fr");
    Lexique const lex(&octets);
    std::vector<char16_t const *> const mots = {u"chevaux", u"est", u"ELEVE", u"l'", u"Paris", u"inconnu"};
    // Asks each word first as a form and then as a lemma, and puts the answers into one list, so a
    // single comparison covers both directions of look-up.
    auto const tout = [&] {
        std::vector<std::u16string> v;
        for (char16_t const *m : mots) {
            std::vector<Lexique::Lecture> l;
            lex.Lectures(N(m), l, ChaineN::kMalgrayCasse | ChaineN::kMalgrayAccent);
            lex.Formes(N(m), 0, l);
            for (auto const &x : l)
                v.push_back(x.forme + u"|" + x.lemme);
        }
        return v;
    };
    // Taken on one thread before the others start; it is the reference for all of them.
    std::vector<std::u16string> const attendu = tout();
    // With an empty reference, threads that found nothing would pass too.
    ASSERT_FALSE(attendu.empty());
    std::vector<std::thread> fils;
    // Threads count differences instead of asserting, and the main thread checks the total once
    // they are done.
    std::atomic<int> differences{0};
    for (int f = 0; f < 4; ++f)
        fils.emplace_back([&] {
            for (int k = 0; k < 100; ++k)
                if (tout() != attendu)
                    ++differences;
        });
    // The threads hold references to locals of this test, so they must end before it returns;
    // destroying a thread that is not joined would also end the program.
    for (auto &f : fils)
        f.join();
    EXPECT_EQ(differences.load(), 0);
}

// A thread remembers the lemma texts it read last: two lexicons whose lemma
// numbers overlap, read in turn on one thread, and a lexicon opened again in
// the very storage of another, each give their own lemmas.
TEST(LexiqueAllerRetour, LemmesDeLexiquesLusTourATour)
{
    nbk::TamponMemoire francais = Construis(kFrancais, "fr");
    nbk::TamponMemoire anglais = Construis(kAnglais, "en");
    // Sorted lemma texts of a word, so that the expected lists do not depend on the order of
    // readings.
    auto const lemmes = [](Lexique const &lex, char16_t const *mot) {
        std::vector<Lexique::Lecture> l;
        lex.Lectures(N(mot), l);
        std::vector<std::u16string> v = Textes(l, true);
        std::sort(v.begin(), v.end());
        return v;
    };
    using V = std::vector<std::u16string>;
    // An optional, so that one lexicon can be destroyed and another built in the same storage
    // later in the test.
    std::optional<Lexique> a;
    a.emplace(&francais);
    Lexique const b(&anglais);
    // The turns alternate between the two lexicons, so a lemma text remembered from one by number
    // alone would show up in the answers of the other.
    for (int tour = 0; tour < 3; ++tour) {
        EXPECT_EQ(lemmes(*a, u"chevaux"), V{u"cheval"});
        EXPECT_EQ(lemmes(b, u"colors"), V{u"color"});
        // "est" sorts before "être" because e comes before ê by code unit. The outer parentheses
        // keep the comma from splitting the macro's arguments.
        EXPECT_EQ(lemmes(*a, u"est"), (V{u"est", u"être"}));
        EXPECT_EQ(lemmes(b, u"is"), V{u"be"});
    }
    // The same address, another file: nothing read before is taken for its own.
    Lexique const *const adresse = &*a;
    a.reset();
    a.emplace(&anglais);
    // The rest of the test means something only if the address really is the same, hence a stop
    // here if it is not.
    ASSERT_EQ(&*a, adresse);
    EXPECT_EQ(lemmes(*a, u"colors"), V{u"color"});
    EXPECT_EQ(lemmes(*a, u"biggest"), V{u"big"});
    a.reset();
    a.emplace(&francais);
    EXPECT_EQ(lemmes(*a, u"chevaux"), V{u"cheval"});
    EXPECT_EQ(lemmes(*a, u"sommes"), V{u"être"});
}

// The kept readings are the lexicon's own, field for field, whatever the case
// of the word, the order of the questions, a word asked again after the
// memory was filled up and forgotten, and a word the lexicon does not know.
TEST(LexiqueAllerRetour, LecturesMemoriseesCommeCellesDuLexique)
{
    nbk::TamponMemoire octets = Construis(kFrancais, "fr", [](std::u16string_view f) -> uint8_t {
        return f == u"est" ? 15 : 3;
    });
    Lexique const lex(&octets);
    // Writes all nine fields of a reading into one string, so that readings compare in one step
    // and a failure prints them in readable form.
    auto const champs = [](std::vector<Lexique::Lecture> const &l) {
        std::vector<std::string> v;
        for (auto const &x : l)
            v.push_back(QString::fromStdU16String(x.forme + u"|" + x.lemme).toStdString() +
                        "|" + std::to_string(x.noForme) + "|" + std::to_string(x.noLemme) + "|" +
                        std::to_string(static_cast<int>(x.categorie)) + "|" + std::to_string(x.traits) + "|" +
                        std::to_string(static_cast<int>(x.region)) + "|" + std::to_string(x.classeFrequence) +
                        "|" + std::to_string(x.noEntree));
        return v;
    };
    // Three spellings of one word, two of others, an unknown word and the empty text. With the
    // exact look-up, the capitals must give empty answers, like the unknown word.
    std::vector<std::u16string> mots = {u"chevaux", u"CHEVAUX", u"Chevaux", u"est", u"élève", u"ÉLÈVE", u"l'",
                                        u"Paris", u"paris", u"peut-être", u"inconnu", u""};
    // Enough other words to fill the memory more than once.
    std::vector<std::u16string> remplissage;
    // Builds distinct words from k: the letter comes from k % 26 and the last character from k /
    // 26, so k = 27 gives "motb" followed by U+0101.
    for (std::size_t k = 0; k < 2 * lexique::LecturesMemorisees::kMotsMax + 7; ++k)
        remplissage.push_back(u"mot" + std::u16string(1, static_cast<char16_t>(u'a' + k % 26)) +
                              std::u16string(1, static_cast<char16_t>(0x100 + k / 26)));
    // Both settings are run, each with a memo of its own. The reference look-up must use the same
    // value, or the two would differ for capitals.
    for (uint32_t malgray : {uint32_t{ChaineN::kMalgrayCasse}, uint32_t{0}}) {
        lexique::LecturesMemorisees memoire(lex, malgray);
        std::mt19937 alea(7);
        for (int tour = 0; tour < 3; ++tour) {
            std::shuffle(mots.begin(), mots.end(), alea);
            for (std::u16string const &mot : mots) {
                std::vector<Lexique::Lecture> attendu;
                lex.Lectures(ChaineN(std::u16string_view(mot)), attendu, malgray);
                EXPECT_EQ(champs(memoire.De(mot)), champs(attendu)) << QString::fromStdU16String(mot).toStdString();
                EXPECT_EQ(champs(memoire.De(mot)), champs(attendu)); // asked again, from the memory
            }
            // Unknown words have empty answers, yet they fill the memo. After this loop the next
            // round asks the real words again, when their earlier answers have been pushed out.
            for (std::u16string const &mot : remplissage)
                EXPECT_TRUE(memoire.De(mot).empty());
        }
    }
    // A case-insensitive look-up finds what the lexicon stores.
    lexique::LecturesMemorisees memoire(lex, ChaineN::kMalgrayCasse);
    EXPECT_EQ(memoire.De(u"CHEVAUX").size(), 1u);
    EXPECT_EQ(memoire.De(u"ÉLÈVE").size(), 3u);
}

// Threads that each keep their own memo of one lexicon share the readings
// the first of them read: every answer is still the lexicon's own for the
// word asked, whether the word came from the shared table (put in by this
// thread or another, maybe at the same moment), from the thread's own memo
// once the shared table is full, or from the lexicon after the own memo was
// forgotten; and a memo made after the table filled up reads the same.
TEST(LexiqueAllerRetour, LecturesMemoriseesPartageesEntreFils)
{
    // More known words than the shared table and a thread's memo hold
    // together, each of its own readings (lemma and features differ).
    std::size_t const nbMots = lexique::LecturesMemorisees::kPartagesMax + lexique::LecturesMemorisees::kMotsMax + 500;
    std::string tsv = kFrancais;
    std::vector<std::u16string> mots = {u"chevaux", u"CHEVAUX", u"est", u"élève", u"ÉLÈVE", u"l'", u"Paris",
                                        u"paris", u"inconnu", u""};
    // Word k has lemma k % 97, is a noun when k is odd and a verb otherwise: m7 is a noun of lemma
    // l7, m8 a verb of lemma l8. An answer handed out for the wrong neighbour therefore shows.
    for (std::size_t k = 0; k < nbMots; ++k) {
        std::string const mot = "m" + std::to_string(k);
        tsv += mot + "\tl" + std::to_string(k % 97) + "\t" + (k % 2 ? "nom\tm sg" : "verbe\tipre 3 sg") + "\t*\n";
        // Asked as written and in capitals: two texts, one form.
        mots.push_back(QString::fromStdString(mot).toStdU16String());
        if (k % 3 == 0)
            mots.push_back(QString::fromStdString(mot).toUpper().toStdU16String());
    }
    nbk::TamponMemoire octets = Construis(tsv.c_str(), "fr");
    Lexique const lex(&octets);
    auto const champs = [](std::vector<Lexique::Lecture> const &l) {
        std::string v;
        for (auto const &x : l)
            v += QString::fromStdU16String(x.forme + u"|" + x.lemme).toStdString() + "|" +
                 std::to_string(x.noForme) + "|" + std::to_string(x.noLemme) + "|" +
                 std::to_string(static_cast<int>(x.categorie)) + "|" + std::to_string(x.traits) + "|" +
                 std::to_string(x.noEntree) + ";";
        return v;
    };
    // The lexicon's own answers, taken before the threads start. The threads read the map with
    // at(), which does not insert, so they can share it without a lock.
    std::unordered_map<std::u16string, std::string> attendus;
    for (std::u16string const &mot : mots) {
        std::vector<Lexique::Lecture> l;
        lex.Lectures(ChaineN(std::u16string_view(mot)), l, ChaineN::kMalgrayCasse);
        attendus[mot] = champs(l);
    }
    ASSERT_FALSE(attendus[u"m7"].empty());
    // Checks that the fixture can reveal a mix-up: two neighbouring words must have different
    // answers.
    ASSERT_NE(attendus[u"m7"], attendus[u"m8"]);

    constexpr int kFils = 4;
    // Relaxed counting is enough, since the total is read after the joins.
    std::atomic<int> fautes{0};
    std::vector<std::thread> fils;
    for (int f = 0; f < kFils; ++f)
        fils.emplace_back([&, f] {
            // One memo per thread, not shared; what the threads have in common is the lexicon
            // behind it.
            lexique::LecturesMemorisees memoire(lex, ChaineN::kMalgrayCasse);
            std::vector<std::u16string> ordre = mots;
            // Seeded with the thread's number, so the second round's orders differ between threads
            // but repeat from run to run.
            std::mt19937 alea(static_cast<unsigned>(f));
            for (int tour = 0; tour < 2; ++tour) {
                // The first round in the same order on every thread, so that
                // they race to put the same words in; then each its own.
                if (tour > 0)
                    std::shuffle(ordre.begin(), ordre.end(), alea);
                for (std::u16string const &mot : ordre)
                    if (champs(memoire.De(mot)) != attendus.at(mot))
                        fautes.fetch_add(1, std::memory_order_relaxed);
            }
        });
    for (std::thread &t : fils)
        t.join();
    EXPECT_EQ(fautes.load(), 0);

    // Made after the threads have ended, and asked in the reverse order of the first round. The
    // k-- > 0 test lets the unsigned index go down to 0 and stop.
    lexique::LecturesMemorisees tard(lex, ChaineN::kMalgrayCasse);
    for (std::size_t k = mots.size(); k-- > 0;)
        ASSERT_EQ(champs(tard.De(mots[k])), attendus.at(mots[k])) << QString::fromStdU16String(mots[k]).toStdString();
}
