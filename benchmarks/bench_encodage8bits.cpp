// Encoding UniChaine text into Windows-1252 and Mac Roman: the full path (the
// prepared copy, composed only when a decomposed accent is present, with its
// typographic characters reduced) beside the bare charset conversion of the same
// UTF-8 bytes, on about 256 KB of French text with and without typographic
// characters (thin spaces, minus signs, line separators) and decomposed accents.

#include <benchmark/benchmark.h>

#include <boost/locale/encoding.hpp>
#include <string>

#include "libcorekit/strings/UniChaine.h"

namespace {

char16_t const kParagraphe[] =
    u"Le correcteur relit le texte phrase par phrase : il rep\u00E8re les fautes d\u2019accord, les "
    u"homophones et les anglicismes, puis propose une r\u00E9\u00E9criture plus \u00E9l\u00E9gante. "
    u"\u00AB Voil\u00E0 o\u00F9 \u00E7a coince \u00BB, dit-elle ; l\u2019\u00E9diteur n\u2019a pas "
    u"encore \u00E9t\u00E9 mis \u00E0 jour depuis l\u2019\u00E9t\u00E9 dernier. Il co\u00FBte 12,50 "
    u"\u20AC \u2014 ou 18 $ canadiens.\n";

char16_t const kParagrapheTypographique[] =
    u"Le correcteur relit le texte phrase par phrase\u202F: il rep\u00E8re les fautes d\u2019accord, les "
    u"homophones et les anglicismes, puis propose une re\u0301e\u0301criture plus \u00E9l\u00E9gante. "
    u"\u00AB\u202FVoil\u00E0 o\u00F9 \u00E7a coince\u202F\u00BB, dit\u2011elle\u202F; l\u2019\u00E9diteur "
    u"n\u2019a pas encore \u00E9t\u00E9 mis \u00E0 jour depuis l\u2019\u00E9t\u00E9 dernier. Il "
    u"co\u00FBte 12,50\u2009\u20AC \u2015 ou \u221218 $.\u2028";

UniChaine Texte(std::u16string_view paragraphe)
{
    std::u16string t;
    while (t.size() < 128 * 1024)
        t += paragraphe;
    return UniChaine(std::u16string_view(t));
}

void Encode(benchmark::State &state, std::u16string_view paragraphe, UniChaine::Codage codage)
{
    UniChaine const texte = Texte(paragraphe);
    for (auto _ : state) {
        unsigned int n = 0;
        auto octets = texte.DonneCString(codage, &n);
        benchmark::DoNotOptimize(octets.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * texte.Longueur() * 2);
}

// The reference: the charset conversion alone, from the UTF-8 bytes.
void Reference(benchmark::State &state, std::u16string_view paragraphe)
{
    UniChaine const texte = Texte(paragraphe);
    std::string const utf8 = UniChaine::ConvertisseurUTF8DuFil().to_bytes(texte.Texte());
    for (auto _ : state) {
        std::string octets = boost::locale::conv::from_utf<char>(utf8, "windows-1252", boost::locale::conv::skip);
        benchmark::DoNotOptimize(octets.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * texte.Longueur() * 2);
}

void BM_Reference_CharsetSeul_Ordinaire(benchmark::State &s) { Reference(s, kParagraphe); }
void BM_Windows1252_Ordinaire(benchmark::State &s) { Encode(s, kParagraphe, UniChaine::kCodageWinLatin1); }
void BM_MacRoman_Ordinaire(benchmark::State &s) { Encode(s, kParagraphe, UniChaine::kCodageMacRoman); }
void BM_Reference_CharsetSeul_Typographique(benchmark::State &s) { Reference(s, kParagrapheTypographique); }
void BM_Windows1252_Typographique(benchmark::State &s)
{
    Encode(s, kParagrapheTypographique, UniChaine::kCodageWinLatin1);
}
void BM_MacRoman_Typographique(benchmark::State &s) { Encode(s, kParagrapheTypographique, UniChaine::kCodageMacRoman); }

} // namespace

BENCHMARK(BM_Reference_CharsetSeul_Ordinaire);
BENCHMARK(BM_Windows1252_Ordinaire);
BENCHMARK(BM_MacRoman_Ordinaire);
BENCHMARK(BM_Reference_CharsetSeul_Typographique);
BENCHMARK(BM_Windows1252_Typographique);
BENCHMARK(BM_MacRoman_Typographique);
BENCHMARK_MAIN();
