// Personal-dictionary entries: writing and reading back 100,000 entry records
// made from Debian's wfrench words (each with its form, category, two inflected
// forms, two traits and a definition) beside QDataStream serialising the same
// fields, and the normalisation of forms beside QString::simplified plus
// left(1024) on the same texts. Each pair runs alternately in the same process;
// the counters give the time of the entries over the reference's (wall and CPU).

#include <benchmark/benchmark.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QString>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/persodicts/InfoFormeCanoniqueDicoPersoMultilingue.h"
#include "libparlance/persodicts/StructuresDicosPerso.h"
#include "MesureAlternee.h"

namespace {

constexpr std::size_t kNbEntrees = 100000;

std::vector<nbk::ChaineN> MotsFrancais()
{
    std::vector<nbk::ChaineN> mots;
    std::ifstream f("/usr/share/dict/french");
    std::string ligne;
    while (std::getline(f, ligne) && mots.size() < kNbEntrees)
        if (!ligne.empty())
            mots.emplace_back(ligne, nbk::ChaineN::kCodageUTF8);
    return mots;
}

struct Donnees {
    std::vector<rdico::InfoFormeCanoniqueDicoPersoMultilingue> entrees;
    std::vector<nbk::ChaineN> textes;
    std::vector<QString> textesQt;

    Donnees()
    {
        std::vector<nbk::ChaineN> const mots = MotsFrancais();
        std::mt19937 alea(44);
        for (std::size_t i = 0; i < mots.size(); ++i) {
            rdico::InfoFormeCanoniqueDicoPersoMultilingue e;
            e.MetsIdentificateur(static_cast<uint32_t>(alea()));
            e._MetsForme(mots[i], false);
            e._MetsCateg(6);
            nbk::ChaineN pluriel(mots[i]);
            pluriel.AjouteFin(nbk::ChaineN(u"s"));
            e.AjouteFormeFlechie(rdico::InfoFormeFlechieDicoPerso(1, mots[i]));
            e.AjouteFormeFlechie(rdico::InfoFormeFlechieDicoPerso(2, pluriel));
            e.AjouteTraitBooleen(601);
            e.AjouteTraitBooleen(2);
            e.MetsChaineDuTrait(1, mots[(i * 7) % mots.size()]);
            entrees.push_back(std::move(e));
            // Texts to normalise: words with blanks, tabs and line breaks around
            // and between them, some of them long.
            std::u16string t = u"  ";
            int const n = 1 + int(alea() % (i % 100 == 0 ? 400 : 4));
            for (int k = 0; k < n; ++k) {
                t += mots[alea() % mots.size()].Prete();
                t += k % 3 == 0 ? u"\t " : u" ";
            }
            t += u"\r\n";
            textes.emplace_back(std::u16string_view(t));
            textesQt.push_back(QString::fromUtf16(t.data(), qsizetype(t.size())));
        }
    }
};

QString Q(nbk::ChaineN const &c)
{
    return QString::fromUtf16(c.Prete().data(), qsizetype(c.Longueur()));
}

Donnees const &D()
{
    static Donnees const d;
    return d;
}

void EcrisEtLisEntrees(Donnees const &d, benchmark::State &etat)
{
    nbk::TamponMemoire tampon(uint64_t(64) * d.entrees.size(), true);
    for (auto const &e : d.entrees)
        e.Ecris(tampon);
    tampon.PositionneAuDebut();
    rdico::InfoFormeCanoniqueDicoPersoMultilingue lue;
    std::size_t n = 0;
    for (std::size_t i = 0; i < d.entrees.size(); ++i) {
        lue.Lis(tampon);
        n += lue.Forme().Longueur();
    }
    if (n == 0)
        etat.SkipWithError("nothing read");
    benchmark::DoNotOptimize(n);
}

void EcrisEtLisQDataStream(Donnees const &d)
{
    QByteArray octets;
    {
        QDataStream sortie(&octets, QIODevice::WriteOnly);
        for (auto const &e : d.entrees) {
            sortie << quint32(e.Identificateur()) << Q(e.Forme()) << quint32(e.Categ());
            sortie << quint32(e.FormesFlechies().Taille());
            for (auto const &f : e.FormesFlechies())
                sortie << quint8(f.Type()) << Q(f.Forme());
            sortie << quint32(e.PreteTraits().Taille());
            for (auto const &t : e.PreteTraits())
                sortie << quint32(t.first) << quint32(t.second);
            sortie << quint32(e.PreteTraitsChaine().Taille());
            for (auto const &t : e.PreteTraitsChaine())
                sortie << quint32(t.first) << Q(t.second);
        }
    }
    QDataStream entree(octets);
    std::size_t total = 0;
    for (std::size_t i = 0; i < d.entrees.size(); ++i) {
        quint32 id = 0, categ = 0, n = 0;
        QString forme;
        entree >> id >> forme >> categ >> n;
        std::vector<std::pair<quint8, QString>> flexions(n);
        for (auto &f : flexions)
            entree >> f.first >> f.second;
        entree >> n;
        std::vector<std::pair<quint32, quint32>> traits(n);
        for (auto &t : traits)
            entree >> t.first >> t.second;
        entree >> n;
        std::vector<std::pair<quint32, QString>> chaines(n);
        for (auto &t : chaines)
            entree >> t.first >> t.second;
        total += std::size_t(forme.size());
    }
    benchmark::DoNotOptimize(total);
}

void BM_EnregistrementsEntrees(benchmark::State &etat)
{
    Donnees const &d = D();
    if (d.entrees.empty()) {
        etat.SkipWithError("/usr/share/dict/french is missing");
        return;
    }
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat)
        mesure.Tour([&d] { EcrisEtLisQDataStream(d); }, [&d, &etat] { EcrisEtLisEntrees(d, etat); });
    mesure.Ratio(etat, 1, "entrees_sur_qdatastream");
    etat.counters["entrees"] = double(d.entrees.size());
}

void BM_NormaliseForme(benchmark::State &etat)
{
    Donnees const &d = D();
    if (d.textes.empty()) {
        etat.SkipWithError("/usr/share/dict/french is missing");
        return;
    }
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat)
        mesure.Tour(
            [&d] {
                std::size_t n = 0;
                for (QString const &t : d.textesQt)
                    n += std::size_t(t.simplified().left(1024).size());
                benchmark::DoNotOptimize(n);
            },
            [&d] {
                std::size_t n = 0;
                for (nbk::ChaineN const &t : d.textes) {
                    nbk::ChaineN copie(t);
                    rdico::NormaliseFormeDicoPerso(copie);
                    n += copie.Longueur();
                }
                benchmark::DoNotOptimize(n);
            });
    mesure.Ratio(etat, 1, "normalise_sur_simplified");
}

BENCHMARK(BM_EnregistrementsEntrees)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_NormaliseForme)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace

BENCHMARK_MAIN();
