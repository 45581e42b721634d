// The rephrasing controller on the sentences of Debian's reference manual
// (French), 1,000 of them rephrased and shown in the current list of a
// rephrasing view (the service answers at once, the queues run their blocks
// in place, the timed routines are left out):
//
// BM_Frappe: one keystroke in the middle of the rephrased sentences: the
//   four lists follow it and the highlights are handed out again. Beside it,
//   in the same run (MesureAlternee): 1,000 QTextCursor positions of a
//   QTextDocument of the same text following the same insertion, the blocks
//   of one screen laid out again. Counter: frappe_sur_qt (target at most 2).
// BM_Defilement: one screen further down: the waiting list purged, the
//   sentences of the new range looked up and found asked already. Beside it:
//   QTextDocument::findBlock and a walk of the range's blocks with their
//   layouts. Counter: defilement_sur_qt (target at most 2).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/rephrasing/CtrlReformulation.h"
#include "Quorvel/rephrasing/ElementReformulation.h"
#include "Quorvel/rephrasing/InterfaceReformulationQt.h"
#include "Quorvel/rephrasing/Reformulation.h"
#include "Quorvel/rephrasing/ReformulationsInfobulle.h"
#include "Quorvel/rephrasing/ServiceReformulation.h"
#include "benchmarks/ManuelDebianBanc.h"
#include "benchmarks/MesureAlternee.h"
#include "libcorekit/foundation/FileOperations.h"
#include "libparlance/prisms/Prisme.h"

namespace {

constexpr std::size_t kRecords = 1000;
// The sentences of one screen.
constexpr std::size_t kEcran = 40;

// The manual's sentences of at least four words, one per line of the text.
std::vector<std::u16string> const &Phrases()
{
    static std::vector<std::u16string> const phrases = [] {
        std::vector<std::u16string> resultat;
        std::u16string const texte = bancs::TexteManuelDebian("fr", 2'000'000);
        std::size_t debut = 0;
        while (debut < texte.size()) {
            std::size_t fin = texte.find_first_of(u".\n", debut);
            if (fin == std::u16string::npos)
                fin = texte.size();
            std::u16string phrase = texte.substr(debut, fin - debut + (fin < texte.size() && texte[fin] == u'.'));
            debut = fin + 1;
            while (!phrase.empty() && phrase.front() == u' ')
                phrase.erase(phrase.begin());
            if (std::count(phrase.begin(), phrase.end(), u' ') >= 4)
                resultat.push_back(std::move(phrase));
        }
        return resultat;
    }();
    return phrases;
}

// A queue that runs its blocks at once and drops the timed ones.
class FileImmediate : public nbk::FileOperations {
public:
    void LanceBlocOperation(Bloc bloc) override { bloc(); }
    void LanceBlocOperationApresTemps(double, Bloc) override {}
};

// The service: the sentence with its second word rewritten.
struct ServiceImmediat : IServiceReformulation {
    void DonneReformulations(InformationPourRequete info, RappelReformulations rappel) override
    {
        rappel(PropositionsReformulation{{nbk::ChaineN(info.texte.Texte()), 0.9}}, 20, std::nullopt);
    }
};

struct CorrecteurBanc : CorrecteurPourReformulation {
    CorrecteurBanc()
    {
        for (std::u16string const &p : Phrases()) {
            if (!texte.empty())
                texte += u'\n';
            auto const debut = static_cast<int>(texte.size());
            texte += p;
            bornes.emplace_back(debut, static_cast<int>(texte.size()));
        }
        visible = IntervallePos(0, bornes[kRecords - 1].fin);
    }
    Filtre const *DonnePrismeCourant() const override { return Prisme::FiltreReformulationReecrire(); }
    Filtre const *DonnePrismeReformulationCorrespondant(Filtre const *) const override
    {
        return Prisme::FiltreReformulationReecrire();
    }
    bool ReformulationEstActive() const override { return true; }
    bool ReformulationAccessible() const override { return true; }
    std::vector<IntervallePos> DonnePhrases(int debut, int fin) const override
    {
        std::vector<IntervallePos> r;
        auto it = std::lower_bound(bornes.begin(), bornes.end(), debut,
                                   [](IntervallePos const &b, int p) { return b.fin < p; });
        for (; it != bornes.end() && it->debut <= fin; ++it)
            r.push_back(*it);
        return r;
    }
    IntervallePos DonnePlageVisible() const override { return visible; }
    int DonneLongueurTexte() const override { return static_cast<int>(texte.size()); }
    UniChaine DonneExtraitTexte(int debut, int fin) const override
    {
        return UniChaine(texte.substr(static_cast<std::size_t>(debut), static_cast<std::size_t>(fin - debut)));
    }
    bool ResteAAnalyser(IntervallePos const *) const override { return false; }
    Affichage *DonneAffichagePourPosition(int) const override { return nullptr; }
    ElementLDD *DonneElementPrisme(Filtre const *) const override { return nullptr; }
    std::vector<std::shared_ptr<Reformulation>>
    DonneReformulationsDeReponse(std::shared_ptr<ElementReformulation> const &unite,
                                 std::vector<std::pair<nbk::ChaineN, double>> const &) override
    {
        std::u16string const phrase = unite->DonneTexte().Texte();
        std::size_t const a = phrase.find(u' ');
        std::size_t const b = phrase.find(u' ', a + 1);
        DiffReformulation::ReformulationEtDiff alternative;
        auto const o0 = static_cast<int32_t>(a + 1);
        auto const o1 = static_cast<int32_t>(b);
        alternative.differences.push_back({{o0, o1}, {o0, o0 + 5}});
        alternative.reformulation =
            nbk::ChaineN(std::u16string_view(phrase.substr(0, a + 1) + u"autre" + phrase.substr(b)));
        auto record = std::make_shared<Reformulation>(unite);
        record->texte = unite->DonneTexte();
        record->MetsTexte(unite->DonneTexte());
        auto g = CreeGroupeDeDifferences(record->texte, alternative, unite->DonneIntervalle().debut, false);
        if (g != nullptr)
            record->propositions.push_back(std::move(g));
        return {record};
    }
    void MetsSurlignements(std::vector<SurlignementReformulation> const &s, bool toutEffacer) override
    {
        if (toutEffacer)
            surlignements.clear();
        surlignements.insert(surlignements.end(), s.begin(), s.end());
    }
    void ReporteModificationEnAttente() override {}
    void ActualiseStatistiques() override {}
    void TermineMiseAJourGroupee() override {}
    void MontreAlerte(UniChaine const &, UniChaine const &, bool, std::function<void(bool)>) override {}

    std::u16string texte;
    std::vector<IntervallePos> bornes;
    IntervallePos visible;
    std::vector<SurlignementReformulation> surlignements;
};

struct Montage {
    Montage()
    {
        CtrlReformulation::Environnement env;
        env.correcteur = &correcteur;
        env.service = std::make_shared<ServiceImmediat>();
        env.principale = &file;
        env.globale = &file;
        env.estConfigure = [] { return true; };
        env.lisNbRequetes = [] { return 20; };
        env.ecrisNbRequetes = [](int) {};
        ctrl = CtrlReformulation::Cree(vide, env);
        ctrl->MetsActive(true);
        ctrl->MetsInterface(&vue);
        ctrl->ChangePrisme(Prisme::FiltreCorrLing(), Prisme::FiltreReformulationReecrire(), IntervallePos(0, 0));
        document.setPlainText(QString::fromStdU16String(correcteur.texte));
        document.setTextWidth(800);
        for (std::size_t i = 0; i < kRecords; ++i) {
            curseurs.emplace_back(&document);
            curseurs.back().setPosition(correcteur.bornes[i].debut);
        }
    }
    FileImmediate file;
    CorrecteurBanc correcteur;
    CtrlCorrecteur vide;
    InterfaceReformulationQt vue{nullptr, nullptr};
    std::shared_ptr<CtrlReformulation> ctrl;
    QTextDocument document;
    std::vector<QTextCursor> curseurs;
};

// The blocks of [debut, fin] laid out again, as a view does on a change.
void Dispose(QTextDocument &document, int debut, int fin)
{
    for (QTextBlock b = document.findBlock(debut); b.isValid() && b.position() <= fin; b = b.next()) {
        QTextLayout *layout = b.layout();
        layout->clearLayout();
        layout->beginLayout();
        for (;;) {
            QTextLine ligne = layout->createLine();
            if (!ligne.isValid())
                break;
            ligne.setLineWidth(800);
        }
        layout->endLayout();
    }
}

void BM_Frappe(benchmark::State &etat)
{
    if (Phrases().size() < kRecords + 2 * kEcran) {
        etat.SkipWithError("the manual's text (debian-reference-fr) is missing");
        return;
    }
    Montage m;
    if (m.ctrl->DonneResultats().size() != kRecords) {
        etat.SkipWithError("the records were not all made");
        return;
    }
    int const position = m.correcteur.bornes[kRecords / 2].debut + 2;
    bancs::MesureAlternee<2> mesure;
    bool insere = true;
    for (auto _ : etat) {
        // An insertion then its removal, so that every round sees the same text.
        UniChaine const texte = insere ? UniChaine(u"x") : UniChaine();
        int const fin = insere ? position : position + 1;
        mesure.Tour(
            [&] {
                QTextCursor c(&m.document);
                c.setPosition(position);
                if (fin > position)
                    c.setPosition(fin, QTextCursor::KeepAnchor);
                c.insertText(QString(texte));
                int taille = 0;
                for (QTextCursor const &k : m.curseurs)
                    taille += k.position();
                benchmark::DoNotOptimize(taille);
                Dispose(m.document, position - 2000, position + 2000);
            },
            [&] {
                m.ctrl->NoteModificationFenetre(position, fin, texte);
                benchmark::DoNotOptimize(m.correcteur.surlignements.size());
            });
        insere = !insere;
    }
    mesure.Ratio(etat, 1, "frappe_sur_qt");
    etat.counters["records"] = static_cast<double>(m.ctrl->DonneResultats().size());
}

void BM_Defilement(benchmark::State &etat)
{
    if (Phrases().size() < kRecords + 2 * kEcran) {
        etat.SkipWithError("the manual's text (debian-reference-fr) is missing");
        return;
    }
    Montage m;
    bancs::MesureAlternee<2> mesure;
    std::size_t ecran = 0;
    for (auto _ : etat) {
        // Screens inside the rephrased sentences: found asked, none queued.
        std::size_t const premier = (ecran * kEcran) % (kRecords - kEcran);
        IntervallePos const plage(m.correcteur.bornes[premier].debut, m.correcteur.bornes[premier + kEcran].fin);
        ++ecran;
        mesure.Tour(
            [&] {
                int n = 0;
                for (QTextBlock b = m.document.findBlock(plage.debut); b.isValid() && b.position() <= plage.fin;
                     b = b.next())
                    n += b.layout()->lineCount();
                benchmark::DoNotOptimize(n);
            },
            [&] {
                m.correcteur.visible = plage;
                m.ctrl->PlageVisibleAChange(plage);
            });
    }
    mesure.Ratio(etat, 1, "defilement_sur_qt");
    etat.counters["en_attente"] = static_cast<double>(m.ctrl->DonneListeDAttente().size());
}

} // namespace

BENCHMARK(BM_Frappe)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(BM_Defilement)->Unit(benchmark::kMicrosecond)->Iterations(200);

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
