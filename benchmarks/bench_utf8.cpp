// UTF-8 decoding into UTF-16 and encoding back, for both string classes, beside
// Qt's own conversions on the same text. The text is about 1 MB of French (with
// its accents, ligatures and typographic marks) and English, repeated.

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>
#include <string>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"

namespace {

char const kParagraphes[] =
    "Le correcteur relit le texte phrase par phrase : il repère les fautes d’accord, les "
    "homophones et les anglicismes, puis propose une réécriture plus élégante. « Voilà où "
    "ça coince », dit-elle en haussant les épaules ; l’éditeur n’a pas encore été mis à "
    "jour depuis l’été dernier. Les élèves ont reçu leurs bulletins trimestriels, et la "
    "moyenne générale a légèrement progressé grâce aux efforts conjugués des enseignants "
    "et des familles. Noël approche, les vitrines s’illuminent, les marchés regorgent de "
    "pâtisseries, de marrons glacés et de bûches au chocolat. Ce cœur d’œuvre fut écrit à "
    "Montréal, à Québec et à Trois-Rivières, entre l’hiver 1998 et le printemps 2001 ; "
    "l’auteur y évoque son enfance, ses études de théologie et sa passion pour "
    "l’ornithologie. Il coûte 12,50 € ou 18 $ canadiens. The writing assistant checks "
    "grammar, spelling and style in both languages; it explains each suggestion so that "
    "the writer learns why a sentence was flagged. She said the quarterly report was due "
    "on Friday, but the numbers from the regional offices hadn’t arrived yet, so the team "
    "worked late into the evening. A well-known proverb reminds us that the early bird "
    "catches the worm, though few people remember that the second mouse gets the cheese. "
    "The committee’s recommendations — published last spring — were adopted without "
    "amendment. Les naïfs croient que l’ambiguïté disparaîtra d’elle-même ; les plus "
    "aguerris savent qu’il faut réviser, relire et peaufiner chaque paragraphe. Où est "
    "passé le maître d’hôtel ? Il s’est éclipsé après le dîner, emportant la clé du "
    "château. ÉCOLE, ÉTÉ, ÇA, ÎLE, ÔTER, ÆSCHYLE et Œdipe s’écrivent avec des capitales "
    "accentuées. Emoji in chats: 😀 👍🏽.\n";

std::string const &TexteUTF8()
{
    static std::string const texte = [] {
        std::string t;
        std::string const p(kParagraphes);
        while (t.size() < 1000000)
            t += p;
        return t;
    }();
    return texte;
}

void Octets(benchmark::State &state)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(TexteUTF8().size()));
}

void BM_Decode_QString(benchmark::State &state)
{
    std::string const &t = TexteUTF8();
    for (auto _ : state) {
        QString q = QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
        benchmark::DoNotOptimize(q.constData());
    }
    Octets(state);
}

void BM_Decode_UniChaine(benchmark::State &state)
{
    std::string const &t = TexteUTF8();
    for (auto _ : state) {
        UniChaine u(t, UniChaine::kCodageUTF8);
        benchmark::DoNotOptimize(u.Donnees());
    }
    Octets(state);
}

void BM_Decode_ChaineN(benchmark::State &state)
{
    std::string const &t = TexteUTF8();
    for (auto _ : state) {
        nbk::ChaineN c(t, nbk::ChaineN::kCodageUTF8);
        benchmark::DoNotOptimize(c.PreteUniCString());
    }
    Octets(state);
}

void BM_Encode_QString(benchmark::State &state)
{
    std::string const &t = TexteUTF8();
    QString const q = QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
    for (auto _ : state) {
        QByteArray b = q.toUtf8();
        benchmark::DoNotOptimize(b.constData());
    }
    Octets(state);
}

void BM_Encode_UniChaine(benchmark::State &state)
{
    UniChaine const u(TexteUTF8(), UniChaine::kCodageUTF8);
    for (auto _ : state) {
        std::unique_ptr<char[]> b = u.DonneCString(UniChaine::kCodageUTF8, nullptr);
        benchmark::DoNotOptimize(b.get());
    }
    Octets(state);
}

void BM_Encode_ChaineN(benchmark::State &state)
{
    nbk::ChaineN const c(TexteUTF8(), nbk::ChaineN::kCodageUTF8);
    for (auto _ : state) {
        std::unique_ptr<char const[]> b = c.PreteUTF8();
        benchmark::DoNotOptimize(b.get());
    }
    Octets(state);
}

} // namespace

BENCHMARK(BM_Decode_QString)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Decode_UniChaine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Decode_ChaineN)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Encode_QString)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Encode_UniChaine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Encode_ChaineN)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
