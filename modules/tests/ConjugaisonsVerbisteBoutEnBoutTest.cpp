// The French tables beside another conjugator: Debian's verbiste conjugates a
// sample of 300 verbs of our lexicon, run as its own program, and its simple
// tenses and participles are compared with ours person by person. The
// differences that remain are of the documented kinds: a person one side does
// not give (defective verbs: our lexicon lacks it, or verbiste has none), and
// spelling variants (the 1990 reform's "céder" → "je cèderai", "paye"/"paie"),
// which stay few.

#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "libparlance/articles/XMLGenerateurConjugaisons.h"
#include "libparlance/tests/fixture/RenduArticle.h"
#include "modules/tests/InterfaceBoutEnBout.h"

namespace boutenbout {
namespace {

constexpr char const *kConjugueur = "/usr/bin/french-conjugator";

// What a program prints for the lines given on its input; empty when it cannot
// run.
std::string Execute(QStringList const &arguments, std::string const &entree)
{
    QProcess processus;
    processus.start(QString::fromLatin1(kConjugueur), arguments);
    if (!processus.waitForStarted(10000))
        return {};
    processus.write(entree.data(), static_cast<qint64>(entree.size()));
    processus.closeWriteChannel();
    if (!processus.waitForFinished(120000))
        return {};
    return processus.readAllStandardOutput().toStdString();
}

std::vector<std::string> Lignes(std::string const &texte)
{
    std::vector<std::string> lignes;
    std::size_t debut = 0;
    while (debut < texte.size()) {
        std::size_t fin = texte.find('\n', debut);
        if (fin == std::string::npos)
            fin = texte.size();
        lignes.push_back(texte.substr(debut, fin - debut));
        debut = fin + 1;
    }
    return lignes;
}

// Verbiste's tense titles and ours.
std::map<std::string, std::string> const kTemps = {
    {"indicative present", "indicatif_present"},         {"indicative imperfect", "indicatif_imparfait"},
    {"indicative future", "indicatif_futur_simple"},     {"indicative past", "indicatif_passe_simple"},
    {"conditional present", "conditionnel_present"},     {"subjunctive present", "subjonctif_present"},
    {"subjunctive imperfect", "subjonctif_imparfait"},   {"imperative present", "imperatif_present"},
    {"participle present", "participe_present"},
};

// One verb's tenses: person (0 to 5; the imperative's three rows as 1, 3, 4)
// → forms.
using Tenses = std::map<std::string, std::map<int, std::set<std::string>>>;

// Verbiste's output: one block per verb, the blocks separated by "-", each
// tense a title line "- mode tense:" followed by one line per person (empty
// for a person the verb lacks).
std::vector<Tenses> LisVerbiste(std::string const &sortie, std::size_t nbVerbes)
{
    std::vector<Tenses> verbes(1);
    std::string temps;
    int personne = 0;
    for (std::string const &ligne : Lignes(sortie)) {
        if (ligne == "-") {
            verbes.emplace_back();
            temps.clear();
            continue;
        }
        if (ligne.rfind("- ", 0) == 0 && !ligne.empty() && ligne.back() == ':') {
            auto const t = kTemps.find(ligne.substr(2, ligne.size() - 3));
            temps = t == kTemps.end() ? std::string() : t->second;
            personne = 0;
            continue;
        }
        if (temps.empty())
            continue;
        int p = personne++;
        if (temps == "imperatif_present")
            p = p == 0 ? 1 : p == 1 ? 3 : 4;
        else if (temps == "participe_present")
            p = 0;
        // A person spelt two ways lists both: "crémerai, crèmerai".
        std::size_t debut = 0;
        while (debut < ligne.size()) {
            std::size_t fin = ligne.find(", ", debut);
            if (fin == std::string::npos)
                fin = ligne.size();
            if (fin > debut)
                verbes.back()[temps][p].insert(ligne.substr(debut, fin - debut));
            debut = fin + 2;
        }
    }
    verbes.resize(nbVerbes);
    return verbes;
}

// The person of one of our rows, from its subject pronoun (before the
// reflexive pronoun of a pronominal verb: "je m’", "tu te ").
int Personne(std::string pronom)
{
    for (char const *que : {"que ", "qu’"})
        if (pronom.rfind(que, 0) == 0)
            pronom = pronom.substr(std::string(que).size());
    if (pronom.rfind("j’", 0) == 0)
        return 0;
    static std::map<std::string, int> const kPronoms = {{"je", 0},   {"tu", 1},   {"il", 2},
                                                        {"nous", 3}, {"vous", 4}, {"ils", 5}};
    auto const p = kPronoms.find(pronom.substr(0, pronom.find(' ')));
    return p == kPronoms.end() ? -1 : p->second;
}

Tenses LisNotre(fixture::DocumentRendu const &doc)
{
    Tenses notre;
    for (auto const &[titre, temps] : kTemps) {
        std::string const chemin = "//temps[@ident='" + temps + "']/flexion";
        std::size_t const n = doc.Compte(chemin.c_str());
        for (std::size_t i = 1; i <= n; ++i) {
            std::string const ligne = chemin + "[" + std::to_string(i) + "]";
            int p = 0;
            if (temps == "imperatif_present")
                p = i == 1 ? 1 : i == 2 ? 3 : 4;
            else if (temps != "participe_present")
                p = Personne(doc.Valeur((ligne + "/pronom").c_str()));
            for (std::string const &forme : doc.Valeurs((ligne + "/forme").c_str()))
                notre[temps][p].insert(forme);
        }
    }
    return notre;
}

class ConjugaisonsVerbiste : public BoutEnBoutAvecInterface {};

TEST_F(ConjugaisonsVerbiste, TroisCentsVerbesCommeVerbiste)
{
    if (!std::filesystem::exists(kConjugueur))
        GTEST_SKIP() << kConjugueur << " is not installed (package verbiste)";

    // An even sample of verbiste's verbs that our lexicon has.
    std::vector<std::string> tous = Lignes(Execute({QStringLiteral("--all-infinitives")}, {}));
    std::sort(tous.begin(), tous.end());
    tous.erase(std::unique(tous.begin(), tous.end()), tous.end());
    ASSERT_GT(tous.size(), 3000u);
    std::vector<std::string> verbes;
    std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> mots;
    std::size_t const pas = tous.size() / 330;
    for (std::size_t i = 0; i < tous.size() && verbes.size() < 300; i += pas) {
        if (tous[i].empty() || tous[i].find(' ') != std::string::npos)
            continue;
        UniChaine const texte(tous[i].c_str(), UniChaine::kCodageUTF8);
        std::unique_ptr<InterfaceRovavo_MotResultat> mot = Mot(texte.Texte().c_str(), eLangue::Francais, "verbe");
        if (!mot)
            continue;
        verbes.push_back(tous[i]);
        mots.push_back(std::move(mot));
    }
    ASSERT_EQ(verbes.size(), 300u);

    std::string entree;
    for (std::string const &v : verbes)
        entree += v + "\n";
    std::vector<Tenses> const leurs = LisVerbiste(Execute({}, entree), verbes.size());

    std::size_t comparees = 0, egales = 0, variantes = 0, manquantesChezNous = 0, manquantesChezEux = 0;
    std::vector<std::string> exemples;
    for (std::size_t v = 0; v < verbes.size(); ++v) {
        std::unique_ptr<XMLGenerateurConjugaisons> const tables(
            interface->DonneGenerateurConjugParams(mots[v].get(), {}));
        ASSERT_NE(tables, nullptr);
        fixture::DocumentRendu const doc(tables->DonneXMLPartiel(XMLGenerateurGenerique::tcConjugaisonTables));
        ASSERT_TRUE(doc.EstBienForme()) << verbes[v];
        Tenses const notre = LisNotre(doc);
        for (auto const &[titre, temps] : kTemps) {
            std::map<int, std::set<std::string>> const vide;
            auto const n = notre.find(temps);
            auto const l = leurs[v].find(temps);
            auto const &nos = n == notre.end() ? vide : n->second;
            auto const &les = l == leurs[v].end() ? vide : l->second;
            for (int p = 0; p < 6; ++p) {
                auto const a = nos.find(p);
                auto const b = les.find(p);
                if (a == nos.end() && b == les.end())
                    continue;
                ++comparees;
                if (a == nos.end()) {
                    ++manquantesChezNous;
                    if (exemples.size() < 60)
                        exemples.push_back(verbes[v] + " " + temps + " " + std::to_string(p) + ": - / " +
                                           *b->second.begin());
                    continue;
                }
                if (b == les.end()) {
                    ++manquantesChezEux;
                    continue;
                }
                bool commune = false;
                for (std::string const &f : b->second)
                    commune = commune || a->second.count(f) != 0;
                if (commune) {
                    ++egales;
                    continue;
                }
                ++variantes;
                if (exemples.size() < 40)
                    exemples.push_back(verbes[v] + " " + temps + " " + std::to_string(p) + ": " +
                                       *a->second.begin() + " / " + *b->second.begin());
            }
        }
    }
    std::string liste;
    for (std::string const &e : exemples)
        liste += "  " + e + "\n";
    std::printf("verbiste: %zu persons compared, %zu equal, %zu spelling variants, %zu only in verbiste, "
                "%zu only in our lexicon\n%s",
                comparees, egales, variantes, manquantesChezNous, manquantesChezEux, liste.c_str());
    ASSERT_GT(comparees, 300u * 40u);
    // Spelling variants stay rare, and so do the persons one side lacks.
    EXPECT_LT(variantes * 50, comparees) << liste;
    EXPECT_LT(manquantesChezNous * 50, comparees);
    EXPECT_LT(manquantesChezEux * 50, comparees);
}

} // namespace
} // namespace boutenbout
