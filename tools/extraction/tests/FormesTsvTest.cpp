// The built forms TSVs: every line follows the contract, and a table of real
// words (irregular verbs and plurals, elisions, hyphens and apostrophes, the two
// English regions) has the readings it must have. The tool itself: bad input
// stops it with the file, line and reason, and nothing is written.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "tools/extraction/Lecture.h"

using quorvel::extraction::EcritTsv;
using quorvel::extraction::EstCategorie;
using quorvel::extraction::EstRegion;
using quorvel::extraction::EstTrait;

namespace {

// Checks built forms tables line by line, looks up expected readings in them, then runs the TSV
// writer and the extraction tool on small inputs. Charge reads the file named by an environment
// variable, validates its lines and caches a Fichier; the word, participle and region tests share
// that cached copy through a const pointer. When the variable names no readable file, Charge
// returns null and those tests skip rather than fail. The writer test calls EcritTsv directly,
// while the Outil tests start the tool as a separate process on files they write in a temporary
// directory. Those directories carry the process id and are removed at the end of the test body.
struct Ligne {
    std::string lemme, categorie, traits, region;
};

using Table = std::multimap<std::string, Ligne>;

// Charge fills this once and then hands it out as const. The regions map is filled for the English
// file alone, so for French it stays empty.
struct Fichier {
    Table lignes;                                        // the forms of the word table only
    std::unordered_map<std::string, unsigned> regions;  // every form: a bit per region seen
};

// Splits on each separator and keeps empty fields: "m  pl" gives "m", "" and "pl". An empty string
// gives one empty field, not an empty list, so callers test for empty text before calling.
std::vector<std::string> Decoupe(std::string const &l, char sep)
{
    std::vector<std::string> r;
    std::size_t d = 0;
    for (;;) {
        std::size_t const t = l.find(sep, d);
        r.push_back(l.substr(d, t == std::string::npos ? std::string::npos : t - d));
        if (t == std::string::npos)
            return r;
        d = t + 1;
    }
}

Fichier const *Charge(char const *variable);

// One expected reading. The variable field holds the name of an environment variable, not a path.
// nom becomes the test's name in GoogleTest, so it must be unique in the table and made of ASCII
// letters, digits and underscores.
struct CasMot {
    char const *nom;
    char const *variable;
    char const *forme;
    char const *lemme;
    char const *categorie;
    // The reading may have further features, and an empty string accepts whatever features it has.
    char const *traits;  // every token must be in the reading's features
    char const *region;
};

// This table also decides which forms Charge keeps in memory, so a form looked up in
// Fichier::lignes by another test needs a row here. Lemma, category and region are compared
// exactly; "*" is a value to be found in the file, not a wildcard.
CasMot const kMots[] = {
    {"chevaux", "QUORVEL_FORMES_FR", "chevaux", "cheval", "nom", "m pl", "*"},
    {"yeux", "QUORVEL_FORMES_FR", "yeux", "œil", "nom", "m pl", "*"},
    {"vaux_val", "QUORVEL_FORMES_FR", "vaux", "val", "nom", "pl", "*"},
    {"est_etre", "QUORVEL_FORMES_FR", "est", "être", "verbe", "ipre 3 sg", "*"},
    {"est_auxiliaire", "QUORVEL_FORMES_FR", "est", "être", "aux", "ipre 3 sg", "*"},
    {"suis_suivre", "QUORVEL_FORMES_FR", "suis", "suivre", "verbe", "ipre 1 sg", "*"},
    {"allons", "QUORVEL_FORMES_FR", "allons", "aller", "verbe", "ipre 1 pl", "*"},
    {"irai", "QUORVEL_FORMES_FR", "irai", "aller", "verbe", "ifut 1 sg", "*"},
    {"fussions", "QUORVEL_FORMES_FR", "fussions", "être", "verbe", "simp 1 pl", "*"},
    {"eues", "QUORVEL_FORMES_FR", "eues", "avoir", "verbe", "ppa f pl", "*"},
    {"aimee_participe", "QUORVEL_FORMES_FR", "aimée", "aimer", "verbe", "ppa f sg", "*"},
    {"aimee_adjectif", "QUORVEL_FORMES_FR", "aimée", "aimé", "adj", "f sg", "*"},
    {"mangeant", "QUORVEL_FORMES_FR", "mangeant", "manger", "verbe", "ppr", "*"},
    {"belles", "QUORVEL_FORMES_FR", "belles", "beau", "adj", "f pl", "*"},
    {"elision_l", "QUORVEL_FORMES_FR", "l'", "le", "det", "sg", "*"},
    {"elision_qu", "QUORVEL_FORMES_FR", "qu'", "que", "conj", "", "*"},
    {"elision_s_si", "QUORVEL_FORMES_FR", "s'", "si", "conj", "", "*"},
    {"elision_s_se", "QUORVEL_FORMES_FR", "s'", "se", "pron", "3", "*"},
    {"elision_jusqu", "QUORVEL_FORMES_FR", "jusqu'", "jusque", "prep", "", "*"},
    {"apostrophe_aujourd_hui", "QUORVEL_FORMES_FR", "aujourd'hui", "aujourd'hui", "adv", "", "*"},
    {"trait_d_union", "QUORVEL_FORMES_FR", "grands-pères", "grand-père", "nom", "m pl", "*"},
    {"chefs_d_oeuvre", "QUORVEL_FORMES_FR", "chefs-d'œuvre", "chef-d'œuvre", "nom", "m pl", "*"},
    {"nom_propre", "QUORVEL_FORMES_FR", "Paris", "Paris", "nompr", "", "*"},
    {"is", "QUORVEL_FORMES_EN", "is", "be", "aux", "ipre 3 sg", "*"},
    {"was", "QUORVEL_FORMES_EN", "was", "be", "aux", "ipsi", "*"},
    {"been", "QUORVEL_FORMES_EN", "been", "be", "aux", "ppa", "*"},
    {"children", "QUORVEL_FORMES_EN", "children", "child", "nom", "pl", "*"},
    {"feet", "QUORVEL_FORMES_EN", "feet", "foot", "nom", "pl", "*"},
    {"went", "QUORVEL_FORMES_EN", "went", "go", "verbe", "ipsi", "*"},
    {"gone", "QUORVEL_FORMES_EN", "gone", "go", "verbe", "ppa", "*"},
    {"sang", "QUORVEL_FORMES_EN", "sang", "sing", "verbe", "ipsi", "*"},
    {"sung", "QUORVEL_FORMES_EN", "sung", "sing", "verbe", "ppa", "*"},
    {"ran", "QUORVEL_FORMES_EN", "ran", "run", "verbe", "ipsi", "*"},
    // A preterite one letter from its lemma is also the participle ("has
    // made", "has sat"), but where "a" stands for the lemma's "u" or "o",
    // the participle is the lemma ("has run", "has come").
    {"run_participe", "QUORVEL_FORMES_EN", "run", "run", "verbe", "ppa", "*"},
    {"come_participe", "QUORVEL_FORMES_EN", "come", "come", "verbe", "ppa", "*"},
    {"made_participe", "QUORVEL_FORMES_EN", "made", "make", "verbe", "ppa", "*"},
    {"sat_participe", "QUORVEL_FORMES_EN", "sat", "sit", "verbe", "ppa", "*"},
    {"won_participe", "QUORVEL_FORMES_EN", "won", "win", "verbe", "ppa", "*"},
    {"make", "QUORVEL_FORMES_EN", "make", "make", "verbe", "inf", "*"},
    {"sit", "QUORVEL_FORMES_EN", "sit", "sit", "verbe", "inf", "*"},
    {"win", "QUORVEL_FORMES_EN", "win", "win", "verbe", "inf", "*"},
    {"dig", "QUORVEL_FORMES_EN", "dig", "dig", "verbe", "inf", "*"},
    {"shine", "QUORVEL_FORMES_EN", "shine", "shine", "verbe", "inf", "*"},
    {"hang", "QUORVEL_FORMES_EN", "hang", "hang", "verbe", "inf", "*"},
    {"realised_gb", "QUORVEL_FORMES_EN", "realised", "realise", "verbe", "ppa", "gb"},
    {"stopped", "QUORVEL_FORMES_EN", "stopped", "stop", "verbe", "ipsi", "*"},
    {"goes", "QUORVEL_FORMES_EN", "goes", "go", "verbe", "ipre 3 sg", "*"},
    {"walked", "QUORVEL_FORMES_EN", "walked", "walk", "verbe", "ipsi", "*"},
    {"walking", "QUORVEL_FORMES_EN", "walking", "walk", "verbe", "ppr", "*"},
    {"cities", "QUORVEL_FORMES_EN", "cities", "city", "nom", "pl", "*"},
    {"better", "QUORVEL_FORMES_EN", "better", "good", "adj", "cmp", "*"},
    {"happiest", "QUORVEL_FORMES_EN", "happiest", "happy", "adj", "sup", "*"},
    {"color_us", "QUORVEL_FORMES_EN", "color", "color", "nom", "sg", "us"},
    {"colour_gb", "QUORVEL_FORMES_EN", "colour", "colour", "nom", "sg", "gb"},
    {"colors_us", "QUORVEL_FORMES_EN", "colors", "color", "nom", "pl", "us"},
    {"colours_gb", "QUORVEL_FORMES_EN", "colours", "colour", "nom", "pl", "gb"},
    {"apostrophe_isn_t", "QUORVEL_FORMES_EN", "isn't", "be", "aux", "ipre 3 sg", "*"},
    {"possessif", "QUORVEL_FORMES_EN", "dog's", "dog", "nom", "", "*"},
    {"trait_d_union_en", "QUORVEL_FORMES_EN", "mother-in-law", "mother-in-law", "nom", "sg", "gb"},
    {"determinant", "QUORVEL_FORMES_EN", "the", "the", "det", "", "*"},
    {"pronom", "QUORVEL_FORMES_EN", "them", "they", "pron", "3 pl", "*"},
    {"plusieurs_mots", "QUORVEL_FORMES_EN", "depository financial institution", "depository financial institution",
     "nom", "sg", "*"},
    {"plusieurs_mots_pluriel", "QUORVEL_FORMES_EN", "depository financial institutions",
     "depository financial institution", "nom", "pl", "*"},
    {"plusieurs_mots_verbe", "QUORVEL_FORMES_EN", "took off", "take off", "verbe", "ipsi", "*"},
};


// Reads a TSV once per process, checking every line against the contract and
// keeping the lines of the table's forms.
Fichier const *Charge(char const *variable)
{
    // The cache is keyed by variable name. A std::map keeps its elements in place when others are
    // inserted, so the pointers already handed out stay valid when the second language is loaded.
    // Contract failures are reported in whichever test loads the file first, and not repeated by
    // later ones.
    static std::map<std::string, Fichier> fichiers;
    char const *chemin = std::getenv(variable);
    if (!chemin || !std::ifstream(chemin).good())
        return nullptr;
    auto const i = fichiers.find(variable);
    if (i != fichiers.end())
        return &i->second;
    // Gathers the wanted forms first, so that one pass over the file is enough and the other lines
    // are checked and then dropped.
    std::unordered_set<std::string> voulues;
    for (auto const &c : kMots)
        if (std::string(c.variable) == variable)
            voulues.insert(c.forme);
    Fichier &t = fichiers[variable];
    std::ifstream f(chemin, std::ios::binary);
    std::string l;
    std::size_t no = 0, fautes = 0;
    bool const avecRegions = std::string(variable) == "QUORVEL_FORMES_EN";
    // These views point into l, which the next getline overwrites, so whatever is kept must be
    // copied into strings. They also outlive one turn of the loop: after a short line the last
    // entries still hold old views, and are not to be read unless n says they were set.
    std::string_view c[6];
    while (std::getline(f, l)) {
        ++no;
        // Split without allocating: the files have a million lines.
        std::string_view reste = l;
        std::size_t n = 0;
        // n ends as the number of fields, capped at 6, the sixth slot being there to notice a
        // field too many. With four tabs, the fifth piece finds no tab at n = 4, takes the rest of
        // the line and leaves n = 5. With five tabs or more n ends at 6, and with three it ends at
        // 4.
        for (; n < 6; ++n) {
            std::size_t const t = reste.find('\t');
            c[n] = reste.substr(0, t);
            if (t == std::string_view::npos) {
                ++n;
                break;
            }
            reste.remove_prefix(t + 1);
        }
        // The field count comes first, so that the short-circuit keeps c[4] from being read on a
        // short line. The file is opened in binary mode, so a carriage return reaches this test on
        // platforms that would otherwise translate line ends.
        bool ok = n == 5 && !c[0].empty() && !c[1].empty() && EstCategorie(c[2]) && EstRegion(c[4]) &&
                  l.find('\r') == std::string::npos;
        // Takes the features one token at a time. An empty features field is allowed, since the
        // loop then does not run; the first unknown token clears ok and ends it.
        for (std::string_view tr = c[3]; ok && !tr.empty();) {
            std::size_t const e = tr.find(' ');
            ok = EstTrait(tr.substr(0, e));
            tr = e == std::string_view::npos ? std::string_view() : tr.substr(e + 1);
        }
        if (!ok) {
            // Ten reports are enough to show a systematic error without flooding the log. Bad
            // lines after the tenth are still skipped, so nothing outside the contract enters the
            // tables.
            if (++fautes <= 10)
                ADD_FAILURE() << chemin << ":" << no << ": ligne hors contrat : " << l;
            continue;
        }
        // Bit 1 stands for "*", 2 for "us" and 4 for the remaining region. The bits gather over
        // all the lines of a form, whatever their lemma or category, so a form seen as "us" and
        // later as "gb" ends with 2 | 4 = 6.
        if (avecRegions)
            t.regions[std::string(c[0])] |= c[4] == "*" ? 1u : c[4] == "us" ? 2u : 4u;
        // A form can have several readings ("est" is both verb and auxiliary), hence a multimap
        // and one entry per line.
        if (voulues.count(std::string(c[0])))
            t.lignes.emplace(std::string(c[0]), Ligne{std::string(c[1]), std::string(c[2]), std::string(c[3]), std::string(c[4])});
    }
    // An empty or truncated file would pass the line checks for want of lines to fail. The count
    // includes rejected lines, and the table is returned even when this fails.
    EXPECT_GT(no, 100000u) << chemin;
    return &t;
}

class Mot : public testing::TestWithParam<CasMot> {};

// One single reading must match as a whole: "m" in one line and "pl" in another do not add up to
// "m pl".
TEST_P(Mot, ALaLectureAttendue)
{
    auto const &c = GetParam();
    Fichier const *t = Charge(c.variable);
    if (!t)
        GTEST_SKIP() << c.variable << " ne nomme pas un TSV construit";
    auto const [debut, fin] = t->lignes.equal_range(c.forme);
    // Stops here when the form is missing, which gives a clearer message than an empty list of
    // readings below.
    ASSERT_NE(debut, fin) << "« " << c.forme << " » absent";
    std::set<std::string> attendus;
    // Without this guard, Decoupe would turn empty text into one empty token, and the reading
    // would be required to contain it.
    if (*c.traits)
        for (auto const &tr : Decoupe(c.traits, ' '))
            attendus.insert(tr);
    std::string vues;
    bool trouve = false;
    for (auto i = debut; i != fin; ++i) {
        auto const &l = i->second;
        // Collected before the filter, so the failure message also shows the readings that were
        // rejected.
        vues += "\n  " + l.lemme + " | " + l.categorie + " | " + l.traits + " | " + l.region;
        if (l.lemme != c.lemme || l.categorie != c.categorie || l.region != c.region)
            continue;
        std::set<std::string> traits;
        if (!l.traits.empty())
            for (auto const &tr : Decoupe(l.traits, ' '))
                traits.insert(tr);
        // A subset test. For "ipre 3 sg" the reading must hold all three tokens, in whatever
        // order; with no expected token it stays true.
        bool tous = true;
        for (auto const &a : attendus)
            tous = tous && traits.count(a);
        trouve = trouve || tous;
    }
    EXPECT_TRUE(trouve) << "« " << c.forme << " » : lectures vues :" << vues;
}

INSTANTIATE_TEST_SUITE_P(Reels, Mot, testing::ValuesIn(kMots), [](auto const &i) { return std::string(i.param.nom); });

// A verb whose preterite is one letter from its lemma without the "a" of
// "ran" or "came" has no participle spelt as the lemma: "has make", "has
// sit", "has win" would read as right.
TEST(FormesAnglaises, LeLemmeNEstPasLeParticipeDUnPreteriteVoisin)
{
    Fichier const *t = Charge("QUORVEL_FORMES_EN");
    if (!t)
        GTEST_SKIP();
    // These lemmas also have rows in kMots. A lemma without one would not be kept by Charge, its
    // range would be empty, and the check would pass without testing anything.
    for (char const *lemme : {"make", "sit", "win", "dig", "shine", "hang"}) {
        auto const [debut, fin] = t->lignes.equal_range(lemme);
        for (auto i = debut; i != fin; ++i) {
            auto const &l = i->second;
            // Other categories and other lemmas with the same spelling are left alone; only the
            // verb's own readings are barred from being a participle.
            if (l.lemme != lemme || l.categorie != "verbe" || l.traits.empty())
                continue;
            for (auto const &tr : Decoupe(l.traits, ' '))
                EXPECT_NE(tr, "ppa") << lemme;
        }
    }
}

// A form both English dictionaries give is "*" and never also "us" or "gb".
TEST(FormesAnglaises, UneSeuleRegionParForme)
{
    Fichier const *t = Charge("QUORVEL_FORMES_EN");
    if (!t)
        GTEST_SKIP();
    std::size_t fautes = 0;
    // r & (r - 1) clears the lowest bit set, so what remains is non-zero when a form has two
    // regions or more: 3 & 2 = 2 is reported, while 4 & 3 = 0 passes.
    for (auto const &[f, r] : t->regions)
        if ((r & (r - 1)) != 0 && ++fautes <= 10)
            ADD_FAILURE() << f << " a plusieurs régions";
}

// The writer: a line outside the contract writes nothing; a good file replaces
// the old one whole.
TEST(EcritTsv, RefuseHorsContratEtNEcritRien)
{
    auto const dossier = std::filesystem::temp_directory_path() / ("quorvel_tsv_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dossier);
    std::string const chemin = (dossier / "f.tsv").string();
    // Puts a good file in place first, so that the refused writes below have something they must
    // leave untouched.
    EcritTsv(chemin, {"chat\tchat\tnom\tm sg\t*"});
    // In turn: unknown category, unknown feature, unknown region, four fields instead of five,
    // empty lemma, and a double space between features.
    for (auto const &mauvaise : {"chat\tchat\tnoun\tm sg\t*", "chat\tchat\tnom\tmasc\t*", "chat\tchat\tnom\tm sg\tfr",
                                 "chat\tchat\tnom\tm sg", "chat\t\tnom\t\t*", "chat\tchat\tnom\tm  sg\t*"}) {
        // The bad line comes after a good one, so a writer that wrote lines as it checked them
        // would leave "chien" behind.
        EXPECT_THROW(EcritTsv(chemin, {"chien\tchien\tnom\t\t*", mauvaise}), std::runtime_error) << mauvaise;
    }
    std::ifstream f(chemin);
    std::stringstream s;
    s << f.rdbuf();
    // The content is still that of the first write, with the line end that EcritTsv adds itself.
    EXPECT_EQ(s.str(), "chat\tchat\tnom\tm sg\t*\n");
    std::size_t n = 0;
    // Counts what is left in the directory: f.tsv and nothing else.
    for ([[maybe_unused]] auto const &e : std::filesystem::directory_iterator(dossier))
        ++n;
    EXPECT_EQ(n, 1u) << "un fichier temporaire est resté";
    std::filesystem::remove_all(dossier);
}

// The tool on bad input: exit status 1, the file and line on stderr, no output.
struct CasOutil {
    char const *nom;
    // Null means the file is not created at all, which differs from an empty file.
    char const *aff;
    char const *dic;
    char const *attendu;  // in the message
};

CasOutil const kOutil[] = {
    {"drapeau_inconnu", "SET UTF-8\nSFX S Y 1\nSFX S 0 s .\n", "1\nchat/Z po:nom\n", "f.dic:2: drapeau inconnu : Z"},
    {"regle_mal_formee", "SET UTF-8\nSFX S Y 1\nSFX S 0\n", "1\nchat/S po:nom\n", "f.aff:3: règle d'affixe mal formée"},
    {"mauvais_encodage", "SET UTF-8\n", "1\nch\xe2t po:nom\n", "f.dic:2: texte non valide en UTF-8"},
    {"fichier_absent", nullptr, "1\nchat\n", "f.aff:0: fichier introuvable"},
};

class Outil : public testing::TestWithParam<CasOutil> {};

TEST_P(Outil, EchoueSansRienEcrire)
{
    auto const &c = GetParam();
    char const *outil = std::getenv("QUORVEL_EXTRAIT_FORMES");
    if (!outil)
        GTEST_SKIP() << "QUORVEL_EXTRAIT_FORMES absent";
    // The cases of one process reuse this directory name, so the removal at the end matters: a
    // leftover f.aff would spoil the missing-file case, and a leftover f.tsv the check that there
    // is no output.
    auto const dossier = std::filesystem::temp_directory_path() / ("quorvel_outil_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dossier);
    auto const aff = dossier / "f.aff", dic = dossier / "f.dic", sortie = dossier / "f.tsv", err = dossier / "err";
    if (c.aff)
        std::ofstream(aff, std::ios::binary) << c.aff;
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // tool starts.
    std::ofstream(dic, std::ios::binary) << c.dic;
    std::string const cmd = std::string("'") + outil + "' fr '" + aff.string() + "' '" + dic.string() + "' '" +
                            sortie.string() + "' 2>'" + err.string() + "'";
    int const statut = std::system(cmd.c_str());
    // std::system returns a wait status, not the exit code. WIFEXITED tells a clean exit from
    // death by a signal, and a shell that cannot find the tool exits with 127, so neither passes
    // for the expected 1.
    EXPECT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 1) << statut;
    std::ifstream e(err);
    std::stringstream s;
    s << e.rdbuf();
    // Searched as a substring, because the message has the temporary directory's path before the
    // file name.
    EXPECT_NE(s.str().find(c.attendu), std::string::npos) << s.str();
    EXPECT_FALSE(std::filesystem::exists(sortie));
    std::filesystem::remove_all(dossier);
}

INSTANTIATE_TEST_SUITE_P(Cas, Outil, testing::ValuesIn(kOutil), [](auto const &i) { return std::string(i.param.nom); });

TEST(Outil, PetitDictionnaireDonneLeTsvAttendu)
{
    char const *outil = std::getenv("QUORVEL_EXTRAIT_FORMES");
    if (!outil)
        GTEST_SKIP();
    auto const dossier = std::filesystem::temp_directory_path() / ("quorvel_petit_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dossier);
    auto const aff = dossier / "f.aff", dic = dossier / "f.dic", sortie = dossier / "f.tsv";
    // Flags are two characters long, so "X.()" is X. and (). The second makes the bare stem no
    // word by itself. X. adds nothing after "u" or "l", giving the singular "cheval", or strips
    // "l" and adds "ux" after "al", giving "chevaux". Both carry the prefix flag L', which also
    // builds elided forms.
    std::ofstream(aff, std::ios::binary) << "SET UTF-8\nFLAG long\nNEEDAFFIX ()\nPFX L' Y 1\nPFX L' 0 l' . dp:le\n"
                                            "SFX X. Y 2\nSFX X. 0 0/L' [ul] is:sg\nSFX X. l ux/L' al is:pl\n";
    std::ofstream(dic, std::ios::binary) << "1\ncheval/X.() po:nom is:mas\n";
    std::string const cmd = std::string("'") + outil + "' fr '" + aff.string() + "' '" + dic.string() + "' '" +
                            sortie.string() + "' >/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream f(sortie);
    std::stringstream s;
    s << f.rdbuf();
    // Comparing the whole file fixes the order of the lines too, and shows that the forms with
    // "l'" are not written.
    EXPECT_EQ(s.str(), "cheval\tcheval\tnom\tm sg\t*\nchevaux\tcheval\tnom\tm pl\t*\n");
    std::filesystem::remove_all(dossier);
}

} // namespace
