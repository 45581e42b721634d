// UTF-8 decoding into UTF-16 and encoding back, for both string classes, beside
// Qt's own conversions on the same text, for three texts of about 1 MB each:
//
//   melange   French (with its accents, ligatures and typographic marks) and
//             English, repeated
//   ascii     English prose in plain ASCII
//   accents   French words dense in accented letters
//
//   Decode|Encode/<texte>/<classe>    one conversion per iteration
//   Decode|Encode/<texte>/rapport     the string classes and Qt on the same text in
//                                     each iteration, in turns: UniChaine time / Qt
//                                     time and ChaineN time / Qt time, on the wall
//                                     clock and (_cpu) on the thread's CPU clock

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>
#include <string>
#include <vector>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"

#include "MesureAlternee.h"

namespace {

// Mixes UTF-8 sequences of every length: one byte for plain letters, two for é or œ, three for ’,
// — and €, four for the emoji. The four-byte ones become surrogate pairs in UTF-16, so a decoder's
// longest path runs too. An edit that drops the emoji would leave that path unmeasured in all
// three texts.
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

// Keeps to straight apostrophes and plain hyphens, so that each byte gives exactly one UTF-16
// unit. A single ’ or — pasted in here would take the text off the pure ASCII case.
char const kAscii[] =
    "The writing assistant checks grammar, spelling and style in both languages; it explains "
    "each suggestion so that the writer learns why a sentence was flagged. She said the "
    "quarterly report was due on Friday, but the numbers from the regional offices had not "
    "arrived yet, so the team worked late into the evening. A well-known proverb reminds us "
    "that the early bird catches the worm, though few people remember that the second mouse "
    "gets the cheese. The committee's recommendations - published last spring - were adopted "
    "without amendment (42 votes to 7), and the chair thanked everyone for their patience.\n";

// Two-byte letters broken up by short ASCII runs, with a few three-byte ’ and no four-byte
// sequence: a decoder that handles ASCII in long runs gains little here.
char const kAccents[] =
    "Été déjà préféré : élève âgé, fenêtre ôtée, forêt côtière, pâtée grêlée, mûre à côté. "
    "Événements réitérés, kermesse généralisée, ébène éméchée, théâtre hétéroclite élégiaque. "
    "Où ça ? Là-bas, près du château féodal, l’évêque égaré médite, ému, sur l’éphémère "
    "félicité. Les décès prématurés, les épîtres révélées, les créées, les agréées, les "
    "réécrites : être ou paraître, naître ou disparaître. Ça déçoit ; reçu, aperçu, français, "
    "garçon, façade, leçon. Noël, naïveté, ambiguïté, capharnaüm, Saül, aïeul, maïs, héroïne.\n";

// Appends whole copies until the text holds at least 1,000,000 bytes, so it never ends inside a
// multi-byte sequence. A block of 600 bytes would be taken 1,667 times, for 1,000,200 bytes. The
// paragraph must not be empty, or the size would never grow and the loop never end.
std::string Repete(char const *p)
{
    std::string t;
    std::string const bloc(p);
    while (t.size() < 1000000)
        t += bloc;
    return t;
}

// The name becomes the middle part of the benchmark's name; the text's size in bytes is the base
// of the throughput.
struct Texte {
    char const *nom;
    std::string utf8;
};

std::vector<Texte> const &Textes()
{
    // Built at the first call and kept to the end of the program. The registered benchmarks hold
    // pointers to these elements, so the vector must stay constant: a reallocation would leave
    // them dangling.
    static std::vector<Texte> const textes = {
        {"melange", Repete(kParagraphes)}, {"ascii", Repete(kAscii)}, {"accents", Repete(kAccents)}};
    return textes;
}

void Octets(benchmark::State &state, std::string const &t)
{
    // Both factors are widened before the product: 10,000 iterations of 1 MB make 10^10 bytes,
    // beyond 32 bits. Call it after the loop, once the iteration count is final.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(t.size()));
}

void DecodeQString(std::string const &t)
{
    QString q = QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
    // The pointer is handed to the optimizer's barrier so that the conversion is not removed as
    // unused. constData() is used because it never detaches. The string dies with the call, so its
    // release is timed as well.
    benchmark::DoNotOptimize(q.constData());
}

void DecodeUniChaine(std::string const &t)
{
    UniChaine u(t, UniChaine::kCodageUTF8);
    benchmark::DoNotOptimize(u.Donnees());
}

void DecodeChaineN(std::string const &t)
{
    nbk::ChaineN c(t, nbk::ChaineN::kCodageUTF8);
    // Asking for the UTF-16 text inside the call puts the cost of handing it out in the measured
    // time.
    benchmark::DoNotOptimize(c.PreteUniCString());
}

void BM_Decode(benchmark::State &state, Texte const *t, void (*decode)(std::string const &))
{
    for (auto _ : state)
        decode(t->utf8);
    Octets(state, t->utf8);
}

void BM_DecodeRapport(benchmark::State &state, Texte const *t)
{
    // Lives outside the loop so that it gathers the times of all iterations. The order of the
    // lambdas gives their index: 0 is Qt, the base of both ratios, 1 UniChaine, 2 ChaineN. Moving
    // one means renumbering the Ratio calls.
    bancs::MesureAlternee<3> mesure;
    for (auto _ : state)
        mesure.Tour([t] { DecodeQString(t->utf8); }, [t] { DecodeUniChaine(t->utf8); },
                    [t] { DecodeChaineN(t->utf8); });
    mesure.Ratio(state, 1, "UniChaine_sur_Qt");
    mesure.Ratio(state, 2, "ChaineN_sur_Qt");
}

// Holds the same text already decoded in each class, so that the encoders start from equal content
// and the decoding stays out of their time.
struct Formes {
    QString q;
    UniChaine u;
    nbk::ChaineN c;
    explicit Formes(std::string const &t)
        : q(QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()))), u(t, UniChaine::kCodageUTF8),
          c(t, nbk::ChaineN::kCodageUTF8)
    {
    }
};

void EncodeQString(Formes const &f)
{
    QByteArray b = f.q.toUtf8();
    benchmark::DoNotOptimize(b.constData());
}

void EncodeUniChaine(Formes const &f)
{
    // The function owns the returned buffer and frees it on return, so each iteration pays for an
    // allocation and a release, as with the QByteArray above.
    std::unique_ptr<char[]> b = f.u.DonneCString(UniChaine::kCodageUTF8, nullptr);
    benchmark::DoNotOptimize(b.get());
}

void EncodeChaineN(Formes const &f)
{
    std::unique_ptr<char const[]> b = f.c.PreteUTF8();
    benchmark::DoNotOptimize(b.get());
}

void BM_Encode(benchmark::State &state, Texte const *t, void (*encode)(Formes const &))
{
    Formes const f(t->utf8);
    for (auto _ : state)
        encode(f);
    // Counts the UTF-8 bytes produced, not the UTF-16 read, so that the Encode and Decode rates
    // share one unit.
    Octets(state, t->utf8);
}

void BM_EncodeRapport(benchmark::State &state, Texte const *t)
{
    Formes const f(t->utf8);
    bancs::MesureAlternee<3> mesure;
    for (auto _ : state)
        mesure.Tour([&f] { EncodeQString(f); }, [&f] { EncodeUniChaine(f); }, [&f] { EncodeChaineN(f); });
    mesure.Ratio(state, 1, "UniChaine_sur_Qt");
    mesure.Ratio(state, 2, "ChaineN_sur_Qt");
}

} // namespace

int main(int argc, char **argv)
{
    // Taken by reference because &t outlives this loop: the benchmarks run only later, and the
    // address of a local copy would no longer be valid.
    for (Texte const &t : Textes()) {
        // Gives names such as "Decode/ascii/QString", which a benchmark filter can select by
        // direction, text or class.
        std::string const nom(t.nom);
        benchmark::RegisterBenchmark(("Decode/" + nom + "/QString").c_str(), BM_Decode, &t, DecodeQString)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Decode/" + nom + "/UniChaine").c_str(), BM_Decode, &t, DecodeUniChaine)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Decode/" + nom + "/ChaineN").c_str(), BM_Decode, &t, DecodeChaineN)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Decode/" + nom + "/rapport").c_str(), BM_DecodeRapport, &t)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Encode/" + nom + "/QString").c_str(), BM_Encode, &t, EncodeQString)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Encode/" + nom + "/UniChaine").c_str(), BM_Encode, &t, EncodeUniChaine)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Encode/" + nom + "/ChaineN").c_str(), BM_Encode, &t, EncodeChaineN)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Encode/" + nom + "/rapport").c_str(), BM_EncodeRapport, &t)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows; whatever is left is reported and ends the program
    // with 1, so a mistyped option does not start a full run.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
