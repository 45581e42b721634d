// The J1 n-gram model beside IRSTLM, on the default French model and its ARPA
// twin (the same counts and back-off weight, written by ecrit_modele_j1):
// 100,000 trigram queries taken from the held-out French sentences, our model
// with its caches off and on; the memory of our mapped file beside IRSTLM's
// loaded table; the warming of the page cache beside plain read() calls on the
// same file after the same cache drop. Before the benchmarks, a table of
// confusable pairs in real French and English sentences is scored by the joint
// probability: the share of pairs where the correct sentence scores higher, and
// the others (a measure for the modules' later rules, not a threshold).

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <irstlm/lmContainer.h>
#include <irstlm/lmtable.h>
#include <irstlm/n_gram.h>

#include <QFile>
#include <QString>
#include <QStringList>

#include "benchmarks/MesureAlternee.h"
#include "libcorekit/foundation/FichierMMap.h"
#include "libparlance/models/ModeleDeLangueJ1.h"
#include "libparlance/text/ElisionMots.h"

namespace {

constexpr std::size_t kNbRequetes = 100000;

// A window of three slides over each sentence between "<s>" and "</s>", so a sentence of n words
// gives n trigrams: "a b" gives "<s> a b" and "a b </s>". An empty line gives none, and a file
// that cannot be opened gives an empty list.
std::vector<std::vector<std::string>> Trigrammes()
{
    std::vector<std::vector<std::string>> sortie;
    std::vector<std::string> lignes;
    {
        std::ifstream f(QUORVEL_BENCH_RETENUES_FR);
        std::string ligne;
        while (std::getline(f, ligne))
            lignes.push_back(ligne);
    }
    // The held-out sentences, read again from the start when they run out.
    for (std::size_t k = 0; sortie.size() < kNbRequetes && !lignes.empty(); ++k) {
        std::string const &ligne = lignes[k % lignes.size()];
        std::vector<std::string> mots{"<s>"};
        std::istringstream flux(ligne);
        std::string m;
        while (flux >> m)
            mots.push_back(m);
        mots.push_back("</s>");
        for (std::size_t i = 0; i + 3 <= mots.size() && sortie.size() < kNbRequetes; ++i)
            sortie.push_back({mots[i], mots[i + 1], mots[i + 2]});
    }
    return sortie;
}

CleNgram Cle(std::vector<std::string> const &mots)
{
    CleNgram::Mots liste;
    for (auto const &m : mots)
        liste.Ajoute(nbk::ChaineN(m, nbk::ChaineN::kCodageUTF8));
    return CleNgram(std::move(liste));
}

UniChemin Chemin(char const *c)
{
    return UniChemin(std::string(c), UniChaine::kCodageUTF8);
}

long MemoireResidenteKo()
{
    // statm counts in pages, its second field being the resident ones; 1,000 pages of 4,096 bytes
    // give 4,000. If it cannot be read, the result is 0.
    std::ifstream f("/proc/self/statm");
    long taille = 0, residente = 0;
    f >> taille >> residente;
    return residente * (sysconf(_SC_PAGESIZE) / 1024);
}

// Loads the reference table and keeps the growth in resident memory measured around it.
// init_caches comes after load because it is given the level count of the loaded table, so the
// caches are part of the growth.
struct Irstlm {
    std::unique_ptr<irstlm::lmContainer> lm;
    long memoireKo = 0;
    Irstlm()
    {
        long const avant = MemoireResidenteKo();
        lm.reset(irstlm::lmContainer::CreateLanguageModel(QUORVEL_BENCH_ARPA_FR, 0, 0));
        lm->setMaxLoadedLevel(1000);
        lm->load(QUORVEL_BENCH_ARPA_FR);
        lm->init_caches(lm->maxlevel());
        memoireKo = MemoireResidenteKo() - avant;
    }
};

// Built on first use and kept, because the library may call a benchmark function several times
// while it looks for the iteration count: one load serves them and the memory is measured once.
Irstlm &Reference()
{
    static Irstlm r;
    return r;
}

void BM_RequetesTrigrammes(benchmark::State &etat)
{
    auto const trigrammes = Trigrammes();
    std::vector<CleNgram> cles;
    for (auto const &t : trigrammes)
        cles.push_back(Cle(t));
    Irstlm &ref = Reference();
    std::vector<ngram> ngrammes;
    for (auto const &t : trigrammes) {
        // An ngram encodes its words through a dictionary, so it is built on the one of the table
        // queried below. Words are pushed oldest first.
        ngram ng(ref.lm->getDict());
        for (auto const &m : t)
            ng.pushw(m.c_str());
        ngrammes.push_back(ng);
    }
    // Both models are built on this one data object, which is declared before them and so
    // destroyed after them. They differ only in the two flags. They are built outside the loop, so
    // the cached model meets the same queries again from the second turn on.
    ModeleDeLangueJ1DonneesDisque donnees(Chemin(QUORVEL_BENCH_MODELE_FR));
    ModeleDeLangueJ1 sansCaches(donnees, false, false, 3, 65535, 0.4);
    ModeleDeLangueJ1 avecCaches(donnees, true, true, 3, 65535, 0.4);
    bancs::MesureAlternee<3> mesure;
    double puits = 0;
    for (auto _ : etat) {
        // Index 0 is IRSTLM, and the ratios below are asked for indices 1 and 2. The sums in puits
        // give the results a use and are not compared.
        mesure.Tour(
            [&] {
                for (ngram const &ng : ngrammes)
                    puits += ref.lm->clprob(ng);
            },
            [&] {
                for (CleNgram const &c : cles)
                    puits += sansCaches.DonneLogProb(c, nullptr);
            },
            [&] {
                for (CleNgram const &c : cles)
                    puits += avecCaches.DonneLogProb(c, nullptr);
            });
    }
    benchmark::DoNotOptimize(puits);
    mesure.Ratio(etat, 1, "sans_caches/irstlm");
    mesure.Ratio(etat, 2, "avec_caches/irstlm");
    etat.counters["requetes"] = double(cles.size());
    // The J1 figure is the size of the file, the IRSTLM one the growth in resident memory, so the
    // two are not obtained the same way.
    etat.counters["j1_fichier_Ko"] = double(donnees.TailleFichier()) / 1024.0;
    etat.counters["irstlm_table_Ko"] = double(ref.memoireKo);
}
BENCHMARK(BM_RequetesTrigrammes)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Drops the file's pages from the page cache (they are clean and unmapped).
void OublieCache(char const *chemin)
{
    int const fd = ::open(chemin, O_RDONLY);
    // fdatasync goes first, since POSIX_FADV_DONTNEED leaves dirty pages in place; a length of 0
    // means up to the end of the file. A file that cannot be opened leaves the cache as it is.
    if (fd >= 0) {
        ::fdatasync(fd);
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
}

void BM_MiseEnCachePages(benchmark::State &etat)
{
    char const *chemin = QUORVEL_BENCH_MODELE_FR;
    UniChemin const c = Chemin(chemin);
    bancs::MesureAlternee<2> mesure;
    uint64_t puits = 0;
    std::vector<char> tampon(1 << 16);
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                // Each side drops the cache itself, inside its timed part; otherwise the second
                // would find the pages warmed by the first.
                OublieCache(chemin);
                int const fd = ::open(chemin, O_RDONLY);
                ssize_t n = 0;
                while ((n = ::read(fd, tampon.data(), tampon.size())) > 0)
                    puits += static_cast<unsigned char>(tampon[0]);
                ::close(fd);
            },
            [&] {
                OublieCache(chemin);
                // fichier is local to the turn, so it is gone before the next OublieCache, which
                // needs the pages unmapped.
                nbk::FichierMMap fichier(c, 0);
                fichier.Touche(nullptr);
            });
    }
    benchmark::DoNotOptimize(puits);
    mesure.Ratio(etat, 1, "touche/read");
}
BENCHMARK(BM_MiseEnCachePages)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Confusable pairs: the correct sentence first.
struct PaireConfusion {
    // ScorePaires tests for "fr" and sends any other value to the English model.
    char const *langue;
    char const *correcte;
    char const *fautive;
};

PaireConfusion const kPaires[] = {
    {"fr", "il a installé le paquet", "il à installé le paquet"},
    {"fr", "le fichier a été modifié", "le fichier à été modifié"},
    {"fr", "il faut aller à la ligne", "il faut aller a la ligne"},
    {"fr", "le répertoire où se trouve le fichier", "le répertoire ou se trouve le fichier"},
    {"fr", "un fichier ou un répertoire", "un fichier où un répertoire"},
    {"fr", "les paquets sont installés", "les paquets son installés"},
    {"fr", "son contenu est affiché", "sont contenu est affiché"},
    {"fr", "ces fichiers sont lus", "ses fichiers sont lus"},
    {"fr", "le système et ses paquets", "le système et ces paquets"},
    {"fr", "le fichier est lu", "le fichier et lu"},
    {"fr", "le noyau et les modules", "le noyau est les modules"},
    {"en", "their files are deleted", "there files are deleted"},
    {"en", "there is a file", "their is a file"},
    {"en", "it is better than the old one", "it is better then the old one"},
    {"en", "then the system starts", "than the system starts"},
    {"en", "its value is used", "it's value is used"},
    {"en", "it's a simple file", "its a simple file"},
    {"en", "your system is ready", "you're system is ready"},
    {"en", "you're using the default", "your using the default"},
    {"en", "it is too large", "it is to large"},
    {"en", "you want to install it", "you want too install it"},
};

double ScoreJoint(ModeleDeLangueJ1 &modele, char const *phrase)
{
    CleNgram::Mots mots;
    mots.Ajoute(nbk::ChaineN(u"<s>"));
    // Cut as the models' sentences were cut.
    std::u16string const texte = QString::fromUtf8(phrase).toStdU16String();
    // The pieces are views into texte, which has to stay alive and unchanged while they are used
    // below.
    std::vector<std::u16string_view> morceaux;
    chaineling::SepareEnMorceaux(texte, true, morceaux);
    for (std::u16string_view m : morceaux)
        if (m.find_first_not_of(u' ') != std::u16string_view::npos)
            mots.Ajoute(nbk::ChaineN(m.data(), m.size()));
    mots.Ajoute(nbk::ChaineN(u"</s>"));
    // A fresh cache per sentence keeps one score, or one model, from touching the next.
    ModeleDeLangue::Cache cache;
    return modele.DonneLogProbJointe(mots, cache, 3, false, nullptr, nullptr);
}

void ScorePaires()
{
    ModeleDeLangueJ1DonneesDisque fr(Chemin(QUORVEL_BENCH_MODELE_FR));
    ModeleDeLangueJ1DonneesDisque en(Chemin(QUORVEL_BENCH_MODELE_EN));
    ModeleDeLangueJ1 modeleFr(fr, true, true, 3, 4095, 0.4);
    ModeleDeLangueJ1 modeleEn(en, true, true, 3, 4095, 0.4);
    int bonnes = 0;
    std::vector<std::string> autres;
    for (PaireConfusion const &p : kPaires) {
        ModeleDeLangueJ1 &m = std::strcmp(p.langue, "fr") == 0 ? modeleFr : modeleEn;
        double const c = ScoreJoint(m, p.correcte);
        double const f = ScoreJoint(m, p.fautive);
        // A tie counts against the correct sentence, hence the "<=" printed for the others.
        if (c > f)
            ++bonnes;
        else
            autres.push_back(std::string(p.langue) + ": \"" + p.correcte + "\" " + std::to_string(c) + " <= \"" +
                             p.fautive + "\" " + std::to_string(f));
    }
    // With the 21 pairs of the table, 14 good ones would print as 14/21 (67 %).
    std::printf("Paires confusables : %d/%zu (%.0f %%) où la phrase correcte l'emporte\n", bonnes, std::size(kPaires),
                100.0 * bonnes / double(std::size(kPaires)));
    for (auto const &a : autres)
        std::printf("  autre  %s\n", a.c_str());
}

} // namespace

int main(int argc, char **argv)
{
    // Runs before the arguments are read, so the table is printed even if a flag is then refused.
    // Its models and their data are local and gone before the benchmarks, as OublieCache requires
    // of the mappings.
    ScorePaires();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
