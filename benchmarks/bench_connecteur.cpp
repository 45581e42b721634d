// The connector's command texts beside the libraries they stand on, in the same
// run. An e-mail check request holding a 200 KB attributed French text: its
// serialisation (SerialiseJson, then the UTF-16 command text) beside
// nlohmann-json's own dump of the same value, and its strict reading
// (ConvertisChaineEnJSON, with its depth cap) beside nlohmann-json's parse of the
// same bytes. The encoded members of 1 MB of French text: EncodeChainePourCommandeJson
// (UTF-16 text in, UTF-16 Base64 out) beside Qt doing the same work
// (QString::toUtf8().toBase64(), read back as a QString), and
// DecodeChaineDeLaCommandeJson beside QByteArray::fromBase64 read as UTF-8 into a
// QString. Counters: "ratio" (wall) and "ratio_cpu", ours over the reference.

#include <benchmark/benchmark.h>

#include <string>

#include <QByteArray>
#include <QString>
#include <nlohmann/json.hpp>

#include "benchmarks/MesureAlternee.h"
#include "libappcore/connector/CommandesJson.h"
#include "libcorekit/strings/ChaineTemplateAvecAttributs.h"

namespace {

std::u16string TexteFrancais(std::size_t unites)
{
    std::u16string const phrase = u"L\u2019\u00e9t\u00e9 dernier, nous avons re\u00e7u \u00ab vingt-cinq \u00bb "
                                  u"lettres o\u00f9 l\u2019on parlait d\u2019\u0153uvres na\u00efves et de "
                                  u"c\u0153urs bris\u00e9s ; voici la pi\u00e8ce jointe promise.\n";
    std::u16string texte;
    while (texte.size() < unites)
        texte += phrase;
    texte.resize(unites);
    return texte;
}

nlohmann::json RequeteAnalyse()
{
    nbk::ChaineNAvecAttributs courriel{nbk::ChaineN(TexteFrancais(200 * 1024))};
    // A styled run every 500 characters, as a message's quoted blocks and links.
    for (uint64_t debut = 0; debut + 40 < courriel.Longueur(); debut += 500)
        courriel.MetsAttribut(debut, 40, 1u << (debut / 500 % 8));
    nlohmann::json texte;
    courriel.EncodeEnJSON(texte, true);
    return {{"message", "VigimelAnalyseTexte"},
            {"_dib105", "requeteVigimel"},
            {"AnalyseRapide", false},
            {"texteCourriel", std::move(texte)}};
}

void BM_SerialiseRequeteCourriel(benchmark::State &state)
{
    nlohmann::json const requete = RequeteAnalyse();
    std::size_t taille = 0;
    auto reference = [&] {
        std::string const t = requete.dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
        benchmark::DoNotOptimize(t.data());
        taille = t.size();
    };
    auto nous = [&] {
        UniChaine const t = SerialiseJson(requete);
        benchmark::DoNotOptimize(t.Texte().data());
    };
    bancs::MesureAlternee<2> mesure;
    for (auto _ : state) {
        mesure.Tour(reference, nous);
        state.SetIterationTime(mesure.DernierReel(1));
    }
    mesure.Ratio(state, 1, "ratio");
    state.counters["octets"] = static_cast<double>(taille);
}

void BM_LisRequeteCourriel(benchmark::State &state)
{
    std::string const texte = RequeteAnalyse().dump();
    auto reference = [&] {
        nlohmann::json const j = nlohmann::json::parse(texte, nullptr, true, false);
        benchmark::DoNotOptimize(&j);
    };
    auto nous = [&] {
        nlohmann::json const j = ConvertisChaineEnJSON(texte);
        benchmark::DoNotOptimize(&j);
    };
    bancs::MesureAlternee<2> mesure;
    for (auto _ : state) {
        mesure.Tour(reference, nous);
        state.SetIterationTime(mesure.DernierReel(1));
    }
    mesure.Ratio(state, 1, "ratio");
}

void BM_EncodeUnMegaOctet(benchmark::State &state)
{
    std::u16string const unites = TexteFrancais(1024 * 1024);
    UniChaine const texte{std::u16string_view(unites)};
    QString const qtexte = QString::fromStdU16String(unites);
    auto reference = [&] {
        QString const b = QString::fromLatin1(qtexte.toUtf8().toBase64());
        benchmark::DoNotOptimize(b.constData());
    };
    auto nous = [&] {
        UniChaine const b = EncodeChainePourCommandeJson(texte);
        benchmark::DoNotOptimize(b.Texte().data());
    };
    bancs::MesureAlternee<2> mesure;
    for (auto _ : state) {
        mesure.Tour(reference, nous);
        state.SetIterationTime(mesure.DernierReel(1));
    }
    mesure.Ratio(state, 1, "ratio");
}

void BM_DecodeUnMegaOctet(benchmark::State &state)
{
    std::u16string const unites = TexteFrancais(1024 * 1024);
    QByteArray const base64 = QString::fromStdU16String(unites).toUtf8().toBase64();
    std::string const valeur = base64.toStdString();
    bool juste = DecodeChaineDeLaCommandeJson(valeur).Texte() == unites;
    auto reference = [&] {
        QString const t = QString::fromUtf8(QByteArray::fromBase64(base64));
        benchmark::DoNotOptimize(t.constData());
    };
    auto nous = [&] {
        UniChaine const t = DecodeChaineDeLaCommandeJson(valeur);
        benchmark::DoNotOptimize(t.Texte().data());
    };
    bancs::MesureAlternee<2> mesure;
    for (auto _ : state) {
        mesure.Tour(reference, nous);
        state.SetIterationTime(mesure.DernierReel(1));
    }
    if (!juste)
        state.SkipWithError("the decoder did not give the text back");
    mesure.Ratio(state, 1, "ratio");
}

} // namespace

BENCHMARK(BM_SerialiseRequeteCourriel)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(BM_LisRequeteCourriel)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(BM_EncodeUnMegaOctet)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(100);
BENCHMARK(BM_DecodeUnMegaOctet)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(100);

BENCHMARK_MAIN();
