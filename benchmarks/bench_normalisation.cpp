// Canonical composition of about 1 MB of mixed French and English text in
// decomposed form (every accent a separate mark), with the engine's converter
// beside ICU's NFC normaliser (Normalizer2, through its C interface) on the same
// UTF-16 input; the same again on text that is already composed. The ratio of the
// two times is printed after the runs.
//
// ICU is reached through dlopen because only libcorekit links it: the symbols are
// looked up under the versioned names that ICU's own header gives them.

#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <unicode/unorm2.h>

#include <QString>
#include <cstdio>
#include <string>

#include "libcorekit/lexicon/ConvertisseurUnicode.h"
#include "libcorekit/strings/ChaineN.h"
#include "RapportTemps.h"

#define QV_TEXTE2(x) #x
#define QV_TEXTE(x) QV_TEXTE2(x)

namespace {

char const kParagraphes[] =
    "Le correcteur relit le texte phrase par phrase : il repère les fautes d’accord, les "
    "homophones et les anglicismes, puis propose une réécriture plus élégante. « Voilà où "
    "ça coince », dit-elle en haussant les épaules ; l’éditeur n’a pas encore été mis à "
    "jour depuis l’été dernier. Les élèves ont reçu leurs bulletins trimestriels, et la "
    "moyenne générale a légèrement progressé grâce aux efforts conjugués des enseignants "
    "et des familles. Noël approche, les vitrines s’illuminent, les marchés regorgent de "
    "pâtisseries, de marrons glacés et de bûches au chocolat. Ce cœur d’œuvre fut écrit à "
    "Montréal, à Québec et à Trois-Rivières, entre l’hiver 1998 et le printemps 2001. "
    "The writing assistant checks grammar, spelling and style in both languages; it "
    "explains each suggestion so that the writer learns why a sentence was flagged. "
    "Les naïfs croient que l’ambiguïté disparaîtra d’elle-même ; les plus aguerris "
    "savent qu’il faut réviser, relire et peaufiner chaque paragraphe. Où est passé le "
    "maître d’hôtel ? Il s’est éclipsé après le dîner, emportant la clé du château. "
    "ÉCOLE, ÉTÉ, ÇA, ÎLE, ÔTER, ÆSCHYLE et Œdipe ; Ångström, Dvořák, Łódź. 😀 👍🏽\n";

QString Paragraphes()
{
    QString t;
    QString const p = QString::fromUtf8(kParagraphes);
    while (t.size() < 500000) // UTF-16 units: about 1 MB
        t += p;
    return t;
}

nbk::ChaineN const &Texte(bool decompose)
{
    static nbk::ChaineN const compose(Paragraphes());
    static nbk::ChaineN const decomposeTexte(Paragraphes().normalized(QString::NormalizationForm_D));
    return decompose ? decomposeTexte : compose;
}

struct NormaliseurICU {
    decltype(&unorm2_getNFCInstance) nfc = nullptr;
    decltype(&unorm2_normalize) normalise = nullptr;
    UNormalizer2 const *instance = nullptr;

    NormaliseurICU()
    {
        void *bibliotheque = dlopen("libicuuc.so." U_ICU_VERSION_SHORT, RTLD_NOW | RTLD_GLOBAL);
        if (!bibliotheque)
            return;
        nfc = reinterpret_cast<decltype(nfc)>(
            dlsym(bibliotheque, QV_TEXTE(unorm2_getNFCInstance)));
        normalise = reinterpret_cast<decltype(normalise)>(
            dlsym(bibliotheque, QV_TEXTE(unorm2_normalize)));
        if (nfc && normalise) {
            UErrorCode erreur = U_ZERO_ERROR;
            instance = nfc(&erreur);
            if (U_FAILURE(erreur))
                instance = nullptr;
        }
    }
};

NormaliseurICU const &ICU()
{
    static NormaliseurICU const icu;
    return icu;
}

void Unites(benchmark::State &state, nbk::ChaineN const &t)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(t.Longueur() * 2));
}

void BM_NFC_ConvertisseurUnicode(benchmark::State &state)
{
    nbk::ChaineN const &t = Texte(state.range(0) != 0);
    for (auto _ : state) {
        nbk::ChaineN r = nbk::DonneChaineNormaliseeNFC(t);
        benchmark::DoNotOptimize(r.Prete().data());
    }
    Unites(state, t);
}

void BM_NFC_ICU(benchmark::State &state)
{
    NormaliseurICU const &icu = ICU();
    if (!icu.instance) {
        state.SkipWithError("ICU's normaliser could not be loaded");
        return;
    }
    nbk::ChaineN const &t = Texte(state.range(0) != 0);
    std::u16string sortie(t.Longueur() * 3, u'\0');
    for (auto _ : state) {
        UErrorCode erreur = U_ZERO_ERROR;
        int32_t n = icu.normalise(icu.instance, t.Prete().data(), static_cast<int32_t>(t.Longueur()), sortie.data(),
                                  static_cast<int32_t>(sortie.size()), &erreur);
        // The engine's form builds a new string each time: so does this one.
        std::u16string r(sortie.data(), static_cast<std::size_t>(n));
        benchmark::DoNotOptimize(r.data());
    }
    Unites(state, t);
}

BENCHMARK(BM_NFC_ConvertisseurUnicode)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NFC_ICU)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Printed after the usual table: the time of the converter over ICU's for each input.
void AfficheRatios(bancs::RapportTemps const &t)
{
    for (char const *arg : {"1", "0"}) {
        auto a = t.Temps(std::string("BM_NFC_ConvertisseurUnicode/") + arg);
        auto b = t.Temps(std::string("BM_NFC_ICU/") + arg);
        if (a && b && *b > 0)
            std::printf("%s text: converter / ICU = %.2f\n", *arg == '1' ? "decomposed" : "composed", *a / *b);
    }
}

} // namespace

int main(int argc, char **argv)
{
    return bancs::LanceBancs(argc, argv, bancs::Horloge::Reelle, AfficheRatios);
}
