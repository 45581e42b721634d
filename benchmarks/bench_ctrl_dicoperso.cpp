// The re-analysis test of the personal-dictionary controller, asked for every
// sentence after each change of a dictionary: 10,000 sentences of Debian's
// French (then English) reference manual checked after 100 words of the same text were
// changed, beside a QRegularExpression alternation of the same 100 words
// (whole words, case ignored) searched in each sentence, in the same run. Both
// sides count the sentences they would analyse again; the ratio of the times
// is printed after the runs.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "ContexteMesure.h"
#include "ManuelDebianBanc.h"
#include "RapportTemps.h"

namespace {

constexpr std::size_t kNbPhrases = 10000;
constexpr std::size_t kNbMotsChanges = 100;

// The controller with its change record filled as the stores' reports fill it.
class CtrlBanc : public CtrlDicoPerso {
public:
    explicit CtrlBanc(ContextePerso &contexte) : CtrlDicoPerso(contexte) {}
    void Change(std::set<nbk::ChaineN> const &formes) { _EnregistreMotsModifies(nbk::ChaineN(u"banc"), formes, {}); }
};

struct Donnees {
    bancs::ContexteMesure contexte;
    CtrlBanc ctrl{contexte};
    std::vector<UniChaine> phrases;
    std::vector<QString> phrasesQt;
    QRegularExpression motif;

    Donnees()
    {
        // The French manual's sentences, then the English one's when the first
        // holds too few.
        for (char const *langue : {"fr", "en"}) {
            std::u16string const texte = bancs::TexteManuelDebian(langue, 8'000'000);
            std::u16string phrase;
            for (char16_t c : texte) {
                if (phrases.size() == kNbPhrases)
                    break;
                if (c == u'\n' || c == u'.' || c == u'?' || c == u'!') {
                    if (phrase.size() > 20)
                        phrases.emplace_back(phrase);
                    phrase.clear();
                } else {
                    phrase.push_back(c);
                }
            }
        }
        std::fprintf(stderr, "%zu sentences\n", phrases.size());
        if (phrases.size() < kNbPhrases)
            return;
        // The changed words: words of the text, so that some sentences hold them.
        std::mt19937 alea(102);
        std::set<nbk::ChaineN> changes;
        QStringList alternatives;
        while (changes.size() < kNbMotsChanges) {
            std::u16string const &p = phrases[alea() % phrases.size()].Texte();
            std::size_t debut = alea() % p.size();
            while (debut > 0 && !UniCaractere::EstSeparateurDeMots(p[debut - 1]))
                --debut;
            std::size_t fin = debut;
            while (fin < p.size() && !UniCaractere::EstSeparateurDeMots(p[fin]))
                ++fin;
            if (fin - debut < 4)
                continue;
            std::u16string const mot = p.substr(debut, fin - debut);
            if (changes.insert(nbk::ChaineN(std::u16string_view(mot))).second)
                alternatives << QRegularExpression::escape(
                    QString::fromUtf16(mot.data(), static_cast<qsizetype>(mot.size())));
        }
        ctrl.Change(changes);
        motif = QRegularExpression(QStringLiteral("(?<!\\w)(?:") + alternatives.join(u'|') +
                                       QStringLiteral(")(?!\\w)"),
                                   QRegularExpression::CaseInsensitiveOption |
                                       QRegularExpression::UseUnicodePropertiesOption);
        motif.optimize();
        for (UniChaine const &p : phrases)
            phrasesQt.push_back(QString::fromUtf16(p.Texte().data(), static_cast<qsizetype>(p.Texte().size())));
    }
};

Donnees &Partagees()
{
    static Donnees donnees;
    return donnees;
}

void BM_PhraseDoitEtreReanalysee(benchmark::State &state)
{
    Donnees &d = Partagees();
    if (d.phrases.size() < kNbPhrases) {
        state.SkipWithError("no debian-reference-fr");
        return;
    }
    std::size_t trouvees = 0;
    for (auto _ : state) {
        trouvees = 0;
        for (UniChaine const &p : d.phrases)
            trouvees += d.ctrl.PhraseDoitEtreReanalysee({}, p) ? 1 : 0;
        benchmark::DoNotOptimize(trouvees);
    }
    state.counters["sentences again"] = double(trouvees);
}

void BM_AlternanceQRegularExpression(benchmark::State &state)
{
    Donnees &d = Partagees();
    if (d.phrases.size() < kNbPhrases) {
        state.SkipWithError("no debian-reference-fr");
        return;
    }
    std::size_t trouvees = 0;
    for (auto _ : state) {
        trouvees = 0;
        for (QString const &p : d.phrasesQt)
            trouvees += d.motif.match(p).hasMatch() ? 1 : 0;
        benchmark::DoNotOptimize(trouvees);
    }
    state.counters["sentences again"] = double(trouvees);
}

BENCHMARK(BM_PhraseDoitEtreReanalysee)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlternanceQRegularExpression)->Unit(benchmark::kMillisecond);

void AfficheRatio(bancs::RapportTemps const &t)
{
    auto a = t.Temps("BM_PhraseDoitEtreReanalysee");
    auto b = t.Temps("BM_AlternanceQRegularExpression");
    if (a && b && *b > 0)
        std::printf("PhraseDoitEtreReanalysee / QRegularExpression alternation (time per 10,000 sentences) = %.2f\n",
                    *a / *b);
}

} // namespace

int main(int argc, char **argv)
{
    return bancs::LanceBancs(argc, argv, bancs::Horloge::Reelle, AfficheRatio);
}
