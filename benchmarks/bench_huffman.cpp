// Huffman coding of the text of Debian's wfrench list beside zlib in the same
// run: building the code, encoding and decoding the list's words one by one
// (each with its length in front, as the dictionary readers keep them), against
// zlib's compress and uncompress of the same text as one block.
//
//   Huffman/construction     counting the text and building the code
//   Huffman/encodage         every word with its length, with the built code
//   Huffman/decodage         every word back
//   Zlib/compress, Zlib/uncompress   the reference, on the UTF-16 text
//   Rapport/...              both in each iteration: Huffman time / zlib time,
//                            and the sizes (Huffman bytes / zlib bytes, and
//                            each against the UTF-16 text)
//
// The list is read from /usr/share/dict/french (QUORVEL_DICT_DIR to change the
// folder); without it the program says so and exits 0.

#include <benchmark/benchmark.h>

#include <zlib.h>

#include <QFile>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/CodeHuffmanCalcul.h"

namespace {

using Horloge = std::chrono::steady_clock;

struct Donnees {
    std::vector<nbk::ChaineN> mots;
    std::u16string texte; // the words, each followed by a line feed
};

Donnees const *gDonnees = nullptr;

bool Charge(std::string const &chemin, Donnees &d)
{
    QFile f(QString::fromStdString(chemin));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    for (QString const &ligne : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        std::u16string const mot(reinterpret_cast<char16_t const *>(ligne.utf16()), std::size_t(ligne.size()));
        d.mots.emplace_back(std::u16string_view(mot));
        d.texte += mot;
        d.texte += u'\n';
    }
    return !d.mots.empty();
}

nbk::CodeHuffmanCalculUniChaine Construis(Donnees const &d)
{
    nbk::CodeHuffmanCalculUniChaine code;
    code.InitialisationConstruction();
    for (nbk::ChaineN const &m : d.mots)
        code.AugmenteCodeAvecDonnees(m);
    code.ConstruitCodeHuffman();
    return code;
}

nbk::TamponMemoire Encode(nbk::CodeHuffmanCalculUniChaine &code, Donnees const &d)
{
    nbk::TamponMemoire sortie(d.texte.size());
    for (nbk::ChaineN const &m : d.mots)
        code.EncodeTouteLaChaineAvecLongueur(m, sortie);
    return sortie;
}

uint64_t Decode(nbk::CodeHuffmanCalculUniChaine const &code, nbk::TamponMemoire &encode, std::size_t nb)
{
    encode.PositionneAuDebut();
    uint64_t unites = 0;
    nbk::ChaineN mot;
    for (std::size_t k = 0; k < nb; ++k) {
        mot.Vide();
        code.DecodeLeFluxAvecLongueur(encode, mot);
        unites += mot.Longueur();
    }
    return unites;
}

std::vector<unsigned char> Compresse(std::u16string const &texte)
{
    uLong const n = static_cast<uLong>(texte.size() * 2);
    uLongf c = compressBound(n);
    std::vector<unsigned char> r(c);
    compress(r.data(), &c, reinterpret_cast<Bytef const *>(texte.data()), n);
    r.resize(c);
    return r;
}

std::u16string Decompresse(std::vector<unsigned char> const &z, std::size_t nbUnites)
{
    std::u16string r(nbUnites, u'\0');
    uLongf n = static_cast<uLongf>(nbUnites * 2);
    uncompress(reinterpret_cast<Bytef *>(r.data()), &n, z.data(), static_cast<uLong>(z.size()));
    return r;
}

double Octets(Donnees const &d)
{
    return static_cast<double>(d.texte.size() * 2);
}

void BM_Construction(benchmark::State &etat)
{
    for (auto _ : etat) {
        auto code = Construis(*gDonnees);
        benchmark::DoNotOptimize(code.ACode());
    }
    etat.SetBytesProcessed(int64_t(etat.iterations() * Octets(*gDonnees)));
}

void BM_Encodage(benchmark::State &etat)
{
    auto code = Construis(*gDonnees);
    uint64_t taille = 0;
    for (auto _ : etat) {
        nbk::TamponMemoire t = Encode(code, *gDonnees);
        taille = t.Taille();
    }
    etat.SetBytesProcessed(int64_t(etat.iterations() * Octets(*gDonnees)));
    etat.counters["octets_codes"] = double(taille);
    etat.counters["codes_sur_utf16"] = double(taille) / Octets(*gDonnees);
}

void BM_Decodage(benchmark::State &etat)
{
    auto code = Construis(*gDonnees);
    nbk::TamponMemoire t = Encode(code, *gDonnees);
    for (auto _ : etat)
        benchmark::DoNotOptimize(Decode(code, t, gDonnees->mots.size()));
    etat.SetBytesProcessed(int64_t(etat.iterations() * Octets(*gDonnees)));
}

void BM_Compress(benchmark::State &etat)
{
    std::size_t taille = 0;
    for (auto _ : etat)
        taille = Compresse(gDonnees->texte).size();
    etat.SetBytesProcessed(int64_t(etat.iterations() * Octets(*gDonnees)));
    etat.counters["octets_zlib"] = double(taille);
    etat.counters["zlib_sur_utf16"] = double(taille) / Octets(*gDonnees);
}

void BM_Uncompress(benchmark::State &etat)
{
    std::vector<unsigned char> const z = Compresse(gDonnees->texte);
    for (auto _ : etat)
        benchmark::DoNotOptimize(Decompresse(z, gDonnees->texte.size()));
    etat.SetBytesProcessed(int64_t(etat.iterations() * Octets(*gDonnees)));
}

double Secondes(Horloge::time_point a, Horloge::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

// Both sides in each iteration; the ratios are Huffman over zlib.
void BM_Rapport(benchmark::State &etat)
{
    Donnees const &d = *gDonnees;
    double construction = 0, encodage = 0, decodage = 0, compression = 0, decompression = 0;
    uint64_t tailleHuffman = 0, tailleZlib = 0;
    for (auto _ : etat) {
        auto t0 = Horloge::now();
        auto code = Construis(d);
        auto t1 = Horloge::now();
        nbk::TamponMemoire encode = Encode(code, d);
        auto t2 = Horloge::now();
        benchmark::DoNotOptimize(Decode(code, encode, d.mots.size()));
        auto t3 = Horloge::now();
        std::vector<unsigned char> const z = Compresse(d.texte);
        auto t4 = Horloge::now();
        benchmark::DoNotOptimize(Decompresse(z, d.texte.size()));
        auto t5 = Horloge::now();
        construction += Secondes(t0, t1);
        encodage += Secondes(t1, t2);
        decodage += Secondes(t2, t3);
        compression += Secondes(t3, t4);
        decompression += Secondes(t4, t5);
        tailleHuffman = encode.Taille();
        tailleZlib = z.size();
    }
    etat.counters["construction_plus_encodage_sur_compress"] = (construction + encodage) / compression;
    etat.counters["encodage_sur_compress"] = encodage / compression;
    etat.counters["decodage_sur_uncompress"] = decodage / decompression;
    etat.counters["taille_huffman_sur_zlib"] = double(tailleHuffman) / double(tailleZlib);
    etat.counters["mots"] = double(d.mots.size());
}

} // namespace

int main(int argc, char **argv)
{
    char const *dossier = std::getenv("QUORVEL_DICT_DIR");
    std::string const chemin = std::string(dossier && *dossier ? dossier : "/usr/share/dict") + "/french";
    static Donnees donnees;
    if (!Charge(chemin, donnees)) {
        std::fprintf(stderr, "bench_huffman : %s absente (paquet wfrench)\n", chemin.c_str());
        return 0;
    }
    gDonnees = &donnees;
    benchmark::RegisterBenchmark("Huffman/construction", BM_Construction)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Huffman/encodage", BM_Encodage)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Huffman/decodage", BM_Decodage)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Zlib/compress", BM_Compress)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Zlib/uncompress", BM_Uncompress)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Rapport/huffman_sur_zlib", BM_Rapport)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
