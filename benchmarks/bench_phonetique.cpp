// Phonetics, side by side with a reference in the same run:
// - stored transcriptions: InfosPhonetisationPourNoMot for 10,000 word numbers of a
//   writer-made index of 400,000 keys, beside libespeak-ng computing the
//   transcriptions of the same words (espeak_TextToPhonemes, IPA); the stored
//   look-up must be far cheaper (ratio "index_sur_espeak" at most 0.2);
// - French syllabation of 100,000 transcriptions by the 27 rules, beside a
//   QRegularExpression that cuts the same transcriptions before every
//   consonant-vowel onset, the naive rule the 27 refine (ratio
//   "syllabation_sur_regex" at most 2).
// Words come from Debian's word lists (wamerican, wfrench).

#include <benchmark/benchmark.h>

#include <espeak-ng/speak_lib.h>

#include <QRegularExpression>
#include <QString>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "MesureAlternee.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/CodeHuffmanCalcul.h"
#include "libparlance/phonetics/IndexDicoPhonetique.h"
#include "libparlance/phonetics/Syllabation.h"
#include "libparlance/text/IndexFormePourNoForme.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"

namespace {

// A missing file gives an empty list rather than an error, and each caller copes with that. The
// maximum counts the words kept, not the lines read: empty lines and words with an apostrophe are
// passed over without using up a place.
std::vector<std::string> LisMots(char const *chemin, std::size_t maximum)
{
    std::vector<std::string> mots;
    std::ifstream f(chemin);
    std::string ligne;
    while (mots.size() < maximum && std::getline(f, ligne))
        if (!ligne.empty() && ligne.find('\'') == std::string::npos)
            mots.push_back(ligne);
    return mots;
}

// Concrete dictionary for the runs: its two overrides give fixed answers, whatever the word
// number.
class DicoBanc : public dicophono::IndexDicoPhonetique {
public:
    using IndexDicoPhonetique::IndexDicoPhonetique;

protected:
    bool ListeFlexionsEntiere(uint32_t) const override { return false; }
    dicophono::UtilitairePhonetique const *DonneUtilitairePhonetique() const override { return nullptr; }
};

// The dictionary is built from the address of code and from a buffer over bloc's data. Declared
// after both, it would be destroyed before them; keep that order.
struct Index {
    nbk::CodeHuffmanCalculUniChaine code;
    nbk::TamponMemoire bloc;
    std::unique_ptr<DicoBanc> dico;
    std::vector<std::string> mots;     // the words looked up
    std::vector<uint32_t> nosMots;     // their word numbers
};

// 400,000 keys: 100,000 words with four inflections each, one or two values per
// key over a table of 50,000 transcriptions; the 10,000 words of the run are
// spread over the whole table.
Index &LIndex()
{
    // Built once, at the first call, and never freed. The benchmarks call this before their loop,
    // so building the index is not timed.
    static Index *index = [] {
        auto *i = new Index;
        i->mots = LisMots("/usr/share/dict/american-english", 10000);
        // This same code object serves to write the index and, further down, to read it through
        // the dictionary.
        i->code.CalculCodeAvecDonnees(nbk::ChaineN(u"abcdefghijklmnopqrstuvwxyz"));
        constexpr uint32_t kMots = 100000;
        nbk::ListeT<dicophono::IndexationPhonetisation::Entree> entrees(4 * kMots);
        for (uint32_t mot = 0; mot < kMots; ++mot)
            for (uint8_t flexion = 0; flexion < 4; ++flexion) {
                nbk::ListeT<dicophono::IndexationPhonetisation::Valeur> valeurs;
                // One value when mot + flexion is even, two when it is odd. Word 0 gets 1, 2, 1
                // and 2 values for its four inflections, so 6 values a word and 600,000 in all.
                for (uint32_t k = 0; k <= (mot + flexion) % 2; ++k) {
                    dicophono::IndexationPhonetisation::Valeur v;
                    // The modulo keeps the number inside the table of 50,000 transcriptions
                    // written below. Word 0, inflection 1 points to transcriptions 1 and 2; word
                    // 12,500 starts again at 0.
                    v.noForme = (mot * 4 + flexion + k) % 50000;
                    v.indiceVariante = static_cast<uint8_t>(k);
                    valeurs.Ajoute(v);
                }
                entrees.Ajoute({{mot, flexion, static_cast<uint8_t>(mot % 3)}, valeurs});
            }
        nbk::CodeHuffmanCalculUniChaine statistiques;
        // The index goes into the block first and the transcriptions after it, in the same block
        // that the dictionary is then opened on.
        dicophono::IndexationPhonetisation::CompileEtEcris(entrees, i->bloc, statistiques, i->code);
        std::vector<std::u16string> transcriptions;
        transcriptions.reserve(50000);
        for (uint32_t f = 0; f < 50000; ++f)
            transcriptions.push_back(u"\u02C8b\u028C_t\u0259" + std::u16string(1, char16_t(u'a' + f % 26)));
        EcrivainIndexFormePourNoForme::Ecris(i->bloc, transcriptions);
        i->dico = std::make_unique<DicoBanc>(new nbk::TamponMemoire(i->bloc.NouveauTamponEnPretantDonnees()), &i->code);
        // 9973 shares no factor with 100,000, so the numbers do not repeat: k = 1 gives 9973, k =
        // 10 gives 99,730, k = 11 wraps to 9703. There is one number for each word read, so both
        // sides of the ratio handle as many items.
        for (std::size_t k = 0; k < i->mots.size(); ++k)
            i->nosMots.push_back(static_cast<uint32_t>((k * 9973) % kMots));
        return i;
    }();
    return *index;
}

ContextePerso const &Contexte()
{
    static auto *contexte = [] {
        // NiceMock keeps quiet about calls that have no expectation; otherwise gMock would print
        // warnings in the middle of the timed loops.
        auto *c = new ::testing::NiceMock<fixture::ContextePersoFake>;
        // The context is never freed, and gMock reports mocks still alive at exit as leaked. The
        // context and its members are listed one by one because leave is given by address.
        for (void const *mock : {static_cast<void const *>(c), static_cast<void const *>(&c->prefs),
                                 static_cast<void const *>(&c->alertes), static_cast<void const *>(&c->dicos),
                                 static_cast<void const *>(&c->profil), static_cast<void const *>(&c->reglages)})
            ::testing::Mock::AllowLeak(mock);
        return c;
    }();
    return *contexte;
}

// Returns the number of transcriptions found over all the words; a word whose look-up returns
// false adds nothing.
uint64_t CherchePhonetisations(Index const &index)
{
    uint64_t n = 0;
    for (uint32_t mot : index.nosMots) {
        dicophono::IndexationPhonetisation::ListeInfos infos;
        if (index.dico->InfosPhonetisationPourNoMot(Contexte(), mot, infos, false, true, 0))
            n += infos.Taille();
    }
    return n;
}

// Must have returned true before CalculeParEspeak is called. The library is set up once and the
// outcome kept, so a failure is not retried.
bool EspeakPret()
{
    static bool const pret = [] {
        // The call returns a sample rate, or a negative value on failure. The DONT_EXIT option
        // makes missing voice data come back as such a failure instead of ending the process.
        if (espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT) <= 0)
            return false;
        return espeak_SetVoiceByName("en-us") == EE_OK || espeak_SetVoiceByName("en") == EE_OK;
    }();
    return pret;
}

uint64_t CalculeParEspeak(Index const &index)
{
    uint64_t n = 0;
    for (std::string const &mot : index.mots) {
        void const *texte = mot.c_str();
        // Each call transcribes one clause and moves texte past it; espeak sets the pointer to
        // null once the text is used up, which ends the loop.
        while (texte != nullptr) {
            char const *phonemes = espeak_TextToPhonemes(&texte, espeakCHARS_UTF8, 0x02);
            // Counts UTF-8 bytes, not characters: one IPA sign often takes two.
            if (phonemes)
                n += std::char_traits<char>::length(phonemes);
        }
    }
    return n;
}

void BM_IndexPhonetique(benchmark::State &etat)
{
    Index const &index = LIndex();
    uint64_t n = 0;
    // n is assigned, not summed, so the counter gives the figure for one pass however many
    // iterations run.
    for (auto _ : etat)
        benchmark::DoNotOptimize(n = CherchePhonetisations(index));
    etat.counters["phonetisations"] = static_cast<double>(n);
}

void BM_Espeak(benchmark::State &etat)
{
    if (!EspeakPret()) {
        etat.SkipWithError("espeak-ng absent (paquets libespeak-ng-dev, espeak-ng-data)");
        return;
    }
    Index const &index = LIndex();
    uint64_t n = 0;
    for (auto _ : etat)
        benchmark::DoNotOptimize(n = CalculeParEspeak(index));
    etat.counters["octets_phonemes"] = static_cast<double>(n);
}

void BM_RapportIndexEspeak(benchmark::State &etat)
{
    if (!EspeakPret()) {
        etat.SkipWithError("espeak-ng absent (paquets libespeak-ng-dev, espeak-ng-data)");
        return;
    }
    Index const &index = LIndex();
    bancs::MesureAlternee<2> mesure;
    // The reference runs as function 0 and the index as function 1, the number handed to Ratio
    // below; swapping the two would change what the ratio means.
    for (auto _ : etat)
        mesure.Tour([&] { benchmark::DoNotOptimize(CalculeParEspeak(index)); },
                    [&] { benchmark::DoNotOptimize(CherchePhonetisations(index)); });
    mesure.Ratio(etat, 1, "index_sur_espeak");
}

// ---- French syllabation ----

struct Transcriptions {
    // Both lists hold the same texts at the same positions, each in the string type its side works
    // on, so no conversion is timed.
    std::vector<nbk::ChaineN> chaines;
    std::vector<QString> qchaines;
};

// French words as house transcriptions: their letters that the notation knows
// (accented vowels included), the others dropped.
Transcriptions const &LesTranscriptions()
{
    static Transcriptions const *t = [] {
        auto *r = new Transcriptions;
        std::u16string const connues = u"IUaeiouy\u00C8\u00C9\u00E0\u00E2\u00E8\u00E9\u00EA\u00EB\u00F2\u00F4\u00F6\u00FB"
                                       u"GNSZbdfghjklmnprstvwxz\u00FF";
        std::vector<std::string> const mots = LisMots("/usr/share/dict/french", 400000);
        // Goes round the word list again until 100,000 transcriptions are kept: 30,000 usable
        // words would take three full rounds and a third of a fourth. Without the word list the
        // result stays empty.
        for (std::size_t k = 0; r->chaines.size() < 100000 && !mots.empty(); ++k) {
            // Lowercased first because the notation has separate signs for N and n, among others:
            // a capital initial would pass for another sound. "Chaque" becomes "haue", as c and q
            // are not in the set.
            QString const mot = QString::fromUtf8(mots[k % mots.size()]).toLower();
            std::u16string t;
            for (QChar c : mot)
                if (connues.find(c.unicode()) != std::u16string::npos)
                    t += c.unicode();
            // A word left with no letter is skipped and does not count towards the 100,000.
            if (t.empty())
                continue;
            r->chaines.emplace_back(t);
            r->qchaines.push_back(QString::fromStdU16String(t));
        }
        return r;
    }();
    return *t;
}

uint64_t Syllabe(Transcriptions const &t)
{
    dicophono::SyllabationFR const &fr = *dicophono::SyllabationFR::Commun();
    uint64_t n = 0;
    for (nbk::ChaineN const &c : t.chaines) {
        nbk::ListeT<nbk::ChaineN> syllabees;
        fr.PhonetiqueSyllabee(c, syllabees);
        // Measures the first result only.
        n += syllabees[0].Longueur();
    }
    return n;
}

QRegularExpression const &Attaques()
{
    // Compiled once. Both groups only look around, so a match is an empty position between a vowel
    // and a consonant followed by a vowel, and no letter is lost: "tomate" becomes "to-ma-te",
    // while "parti" stays whole because r is followed by t.
    static QRegularExpression const re(QString::fromUtf16(
        u"(?<=[IUaeiouy\u00C8\u00C9\u00E0\u00E2\u00E8\u00E9\u00EA\u00EB\u00F2\u00F4\u00F6\u00FB])"
        u"(?=[GNSZbdfghjklmnprstvwxz\u00FF][IUaeiouy\u00C8\u00C9\u00E0\u00E2\u00E8\u00E9\u00EA\u00EB\u00F2\u00F4\u00F6\u00FB])"));
    return re;
}

uint64_t CoupeParRegex(Transcriptions const &t)
{
    QRegularExpression const &re = Attaques();
    uint64_t n = 0;
    for (QString const &q : t.qchaines) {
        // The replacement works in place, so it is done on a copy; the shared transcriptions must
        // stay uncut for the next pass.
        QString c = q;
        c.replace(re, QStringLiteral("-"));
        n += static_cast<uint64_t>(c.size());
    }
    return n;
}

void BM_SyllabationFR(benchmark::State &etat)
{
    Transcriptions const &t = LesTranscriptions();
    uint64_t n = 0;
    for (auto _ : etat)
        benchmark::DoNotOptimize(n = Syllabe(t));
    etat.counters["caracteres"] = static_cast<double>(n);
}

void BM_RegexAttaques(benchmark::State &etat)
{
    Transcriptions const &t = LesTranscriptions();
    uint64_t n = 0;
    for (auto _ : etat)
        benchmark::DoNotOptimize(n = CoupeParRegex(t));
    etat.counters["caracteres"] = static_cast<double>(n);
}

void BM_RapportSyllabationRegex(benchmark::State &etat)
{
    Transcriptions const &t = LesTranscriptions();
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat)
        mesure.Tour([&] { benchmark::DoNotOptimize(CoupeParRegex(t)); },
                    [&] { benchmark::DoNotOptimize(Syllabe(t)); });
    mesure.Ratio(etat, 1, "syllabation_sur_regex");
}

BENCHMARK(BM_IndexPhonetique)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Espeak)->Unit(benchmark::kMillisecond);
// A fixed count of six rounds, instead of letting the library choose one from the elapsed time.
BENCHMARK(BM_RapportIndexEspeak)->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_SyllabationFR)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegexAttaques)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RapportSyllabationRegex)->Unit(benchmark::kMillisecond)->Iterations(6);

} // namespace

// The stock main is enough: QString and QRegularExpression need no QApplication.
BENCHMARK_MAIN();
