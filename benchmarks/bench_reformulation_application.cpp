// Applying one sentence's rephrasing and taking it back, on the French text
// of Debian's reference manual held by the program's local-document agent: the
// agent's write, the window's, and the rephrasing list and highlights brought
// up to date (CtrlReformulation::AppliqueReformulation, then the same with
// appliquer false). Beside it in the same run, the same replacement made with
// QTextCursor::insertText in a QTextDocument of the same text, laid out.
// Ratios ratio_application and ratio_annulation; aim at most 3 for each.
// BM_FrappeEcrite times the same re-read after a typed key written back.
//
// The proposal comes from a service scripted in the process (the sentence
// with a few words changed), answered at once: only the apply is measured.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextDocumentLayout>
#include <QTextCursor>
#include <QTextDocument>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/corrector/GestionnaireDeCorrecteurs.h"
#include "Quorvel/corrector/PontReformulationCorrecteur.h"
#include "Quorvel/application-core/InfosInterfaceTexteur.h"
#include "Quorvel/corrector/TexteurDocumentLocal.h"
#include "Quorvel/rephrasing/CtrlReformulation.h"
#include "Quorvel/rephrasing/Reformulation.h"
#include "Quorvel/rephrasing/ServiceReformulation.h"
#include "benchmarks/CorrecteurManuelBanc.h"
#include "benchmarks/FenetreTexteBanc.h"
#include "benchmarks/MesureAlternee.h"
#include "benchmarks/MoteurEtManuelBanc.h"
#include "libparlance/prisms/Prisme.h"

namespace {

constexpr std::size_t kLongueurManuel = 2'000'000;

// QUORVEL_BANC_CARACTERES shortens the text for a quick check of the
// benchmark itself (a sanitized build analyses the whole manual slowly).
bancs::MoteurEtManuel &LesDonnees()
{
    bool ok = false;
    std::size_t const demande = qEnvironmentVariable("QUORVEL_BANC_CARACTERES").toULongLong(&ok);
    return bancs::MoteurEtManuelUnique(QUORVEL_BENCH_APP_DIR, "fr", ok && demande > 0 ? demande : kLongueurManuel);
}

// The sentence with its first two words swapped and a word added: a
// proposal with a few differences.
QString Propose(QString const &phrase)
{
    QStringList mots = phrase.split(u' ');
    if (mots.size() >= 3)
        std::swap(mots[0], mots[1]);
    return QStringLiteral("Ainsi, ") + mots.join(u' ');
}

// Answers every request at once, from the request's own text.
struct ServiceImmediat : IServiceReformulation {
    void DonneReformulations(InformationPourRequete info, RappelReformulations rappel) override
    {
        PropositionsReformulation propositions;
        propositions.emplace_back(nbk::ChaineN(Propose(QString(info.texte)).toStdU16String()), 0.9);
        rappel(std::move(propositions), 3, std::nullopt);
    }
};

// By the clock, not by rounds: while the analysis posts its work, a round
// of events returns at once and a count of rounds ends long before the
// answer.
void Attends(std::function<bool()> const &fait)
{
    QElapsedTimer chrono;
    chrono.start();
    while (!fait() && chrono.elapsed() < 60'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
}

void BM_ApplicationEtAnnulation(benchmark::State &etat)
{
    bancs::MoteurEtManuel &d = LesDonnees();
    if (!d.moteur->Charge() || d.texte.empty()) {
        etat.SkipWithError("the staged modules or the manual's text (debian-reference-fr) are missing");
        return;
    }
    CtrlCorrecteur::MetsBudgetTrancheAnalyse(10);
    bancs::FenetreTexte fenetre;
    TexteurDocumentLocal agent(TexteurDocumentLocal::InfosTexte(QString::fromStdU16String(d.texte)));
    agent.EtablisLien(UniChaine(), UniChaine(), 0);
    CtrlCorrecteur ctrl(*d.moteur->contexte, false);
    ctrl.fenetre = &fenetre;
    GestionnaireDeCorrecteurs::Instance()->AjouteCtrlCorrecteur(&ctrl);
    ctrl.AttacheTexteur(&agent);
    while (!(ctrl.analyseTerminee && ctrl.ctrlCorr->AnalyseEstTerminee() && !ctrl.ResteAffichagesATraiter()))
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);

    // The corrector's own rephrasing controller, on the scripted service.
    CtrlReformulation::Environnement environnement;
    environnement.correcteur = ctrl.pontReformulation.get();
    environnement.service = std::make_shared<ServiceImmediat>();
    environnement.estConfigure = [] { return true; };
    ctrl.reformulation->ArreteTravail();
    ctrl.reformulation = CtrlReformulation::Cree(ctrl, std::move(environnement));
    ctrl.reformulation->MetsActive(true);

    // A sentence of the middle of the text, asked on demand.
    int const longueur = fenetre.DonneLongueurTexte();
    std::vector<IntervallePos> const phrases =
        ctrl.pontReformulation->DonnePhrases(longueur / 2, longueur);
    IntervallePos phrase(-1, -1);
    for (IntervallePos const &p : phrases) {
        QString const t = fenetre.texte.mid(p.debut, p.fin - p.debut);
        if (p.debut >= longueur / 2 && t.size() > 40 && t.size() < 300 && !t.contains(u'\n')) {
            phrase = p;
            break;
        }
    }
    if (phrase.debut < 0) {
        etat.SkipWithError("no sentence to rephrase in the middle of the text");
        GestionnaireDeCorrecteurs::Instance()->RetireCtrlCorrecteur(&ctrl);
        return;
    }
    QString const original = fenetre.texte.mid(phrase.debut, phrase.fin - phrase.debut);
    ctrl.reformulation->ReformuleSurDemande(11, 3, nullptr, phrase, nullptr);
    std::shared_ptr<Reformulation> record;
    Attends([&] {
        for (auto const &r : ctrl.reformulation->DonneResultatsIntervalle(phrase.debut, phrase.fin))
            if (!r->propositions.empty())
                record = r;
        return record != nullptr;
    });
    if (record == nullptr) {
        etat.SkipWithError("the scripted proposal never became a record");
        GestionnaireDeCorrecteurs::Instance()->RetireCtrlCorrecteur(&ctrl);
        return;
    }
    QString const propose = QString(record->DonnePropositionCourante()->TextePropose());

    // The reference: the same text in a laid-out document.
    QTextDocument document;
    document.setDocumentLayout(new QPlainTextDocumentLayout(&document));
    document.setPlainText(fenetre.texte);
    document.setTextWidth(800);
    auto const remplace = [&](QString const &avant, QString const &apres) {
        QTextCursor curseur(&document);
        curseur.setPosition(phrase.debut);
        curseur.setPosition(phrase.debut + static_cast<int>(avant.size()), QTextCursor::KeepAnchor);
        curseur.insertText(apres);
        document.documentLayout()->documentSize();
    };

    bool juste = true;
    auto const applique = [&](bool appliquer) {
        juste = ctrl.reformulation->AppliqueReformulation(record, std::nullopt, appliquer) && juste;
    };
    bancs::MesureAlternee<2> application;
    bancs::MesureAlternee<2> annulation;
    // Each measured step starts from the state it needs, set untimed.
    application.MetsPreparation(0, [&] {
        if (document.toPlainText().mid(phrase.debut, propose.size()) == propose)
            remplace(propose, original);
    });
    application.MetsPreparation(1, [&] {
        if (record->DonnePropositionCourante()->estAppliquee != 0)
            applique(false);
    });
    annulation.MetsPreparation(0, [&] {
        if (document.toPlainText().mid(phrase.debut, original.size()) == original)
            remplace(original, propose);
    });
    annulation.MetsPreparation(1, [&] {
        if (record->DonnePropositionCourante()->estAppliquee == 0)
            applique(true);
    });
    for (auto _ : etat) {
        application.Tour([&] { remplace(original, propose); }, [&] { applique(true); });
        annulation.Tour([&] { remplace(propose, original); }, [&] { applique(false); });
        if (!juste || !record->EstValide())
            break;
    }
    if (!juste || !record->EstValide())
        etat.SkipWithError("an apply or its undo was refused");
    else if (fenetre.texte.mid(phrase.debut, original.size()) != original)
        etat.SkipWithError("the sentence did not come back");
    application.Ratio(etat, 1, "ratio_application");
    annulation.Ratio(etat, 1, "ratio_annulation");
    ctrl.reformulation->ArreteTravail();
    GestionnaireDeCorrecteurs::Instance()->RetireCtrlCorrecteur(&ctrl);
}

BENCHMARK(BM_ApplicationEtAnnulation)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

// A key typed in a sentence of the middle and written back at once (as when
// the caret leaves the word), then a backspace written back: the agent's
// write and the same re-read as an apply. Beside it, the same character
// inserted and removed with QTextCursor in the laid-out document. Ratios
// ratio_frappe_ecrite and ratio_effacement_ecrit.
void BM_FrappeEcrite(benchmark::State &etat)
{
    bancs::MoteurEtManuel &d = LesDonnees();
    if (!d.moteur->Charge() || d.texte.empty()) {
        etat.SkipWithError("the staged modules or the manual's text (debian-reference-fr) are missing");
        return;
    }
    CtrlCorrecteur::MetsBudgetTrancheAnalyse(10);
    bancs::FenetreTexte fenetre;
    TexteurDocumentLocal agent(TexteurDocumentLocal::InfosTexte(QString::fromStdU16String(d.texte)));
    agent.EtablisLien(UniChaine(), UniChaine(), 0);
    CtrlCorrecteur ctrl(*d.moteur->contexte, false);
    ctrl.fenetre = &fenetre;
    GestionnaireDeCorrecteurs::Instance()->AjouteCtrlCorrecteur(&ctrl);
    ctrl.AttacheTexteur(&agent);
    auto const attendsAnalyse = [&] {
        while (!(ctrl.analyseTerminee && ctrl.ctrlCorr->AnalyseEstTerminee() && !ctrl.ResteAffichagesATraiter()))
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    };
    attendsAnalyse();
    // After the first letter of a word of the middle sentence.
    int const longueur = fenetre.DonneLongueurTexte();
    int position = -1;
    for (int p = longueur / 2; p + 1 < longueur && position < 0; ++p)
        if (fenetre.texte.at(p) == u' ' && fenetre.texte.at(p + 1).isLetter() && fenetre.texte.at(p + 2).isLetter() &&
            fenetre.texte.at(p + 2) != u'x')
            position = p + 2;
    if (position < 0) {
        etat.SkipWithError("no word in the middle of the text");
        GestionnaireDeCorrecteurs::Instance()->RetireCtrlCorrecteur(&ctrl);
        return;
    }
    QTextDocument document;
    document.setDocumentLayout(new QPlainTextDocumentLayout(&document));
    document.setPlainText(fenetre.texte);
    document.setTextWidth(800);
    auto const reference = [&](bool inserer) {
        QTextCursor curseur(&document);
        curseur.setPosition(position);
        if (inserer) {
            curseur.insertText(QStringLiteral("x"));
        } else {
            curseur.setPosition(position + 1, QTextCursor::KeepAnchor);
            curseur.removeSelectedText();
        }
        document.documentLayout()->documentSize();
    };
    bool ecrit = true;
    // One key as the text view makes it, then its write-back.
    auto const tape = [&](bool inserer) {
        UniChaine const texte = inserer ? UniChaine(std::u16string(u"x")) : UniChaine();
        int const fin = inserer ? position : position + 1;
        if (!ctrl.AccepteModificationFenetre(position, fin, texte)) {
            ecrit = false;
            return;
        }
        fenetre.RemplaceIntervalle(position, fin, texte, true);
        ctrl.NoteModificationFenetre(position, fin, texte);
        ecrit = ctrl.ReporteModificationEnAttente() && ecrit;
    };
    bancs::MesureAlternee<2> frappe;
    bancs::MesureAlternee<2> effacement;
    frappe.MetsPreparation(0, [&] {
        if (document.toPlainText().at(position) == u'x')
            reference(false);
    });
    frappe.MetsPreparation(1, [&] {
        if (fenetre.texte.at(position) == u'x')
            tape(false);
    });
    effacement.MetsPreparation(0, [&] {
        if (document.toPlainText().at(position) != u'x')
            reference(true);
    });
    effacement.MetsPreparation(1, [&] {
        if (fenetre.texte.at(position) != u'x')
            tape(true);
    });
    for (auto _ : etat) {
        frappe.Tour([&] { reference(true); }, [&] { tape(true); });
        effacement.Tour([&] { reference(false); }, [&] { tape(false); });
        if (!ecrit)
            break;
        // The display work of the edited sentence, untimed, as between keys.
        attendsAnalyse();
    }
    if (!ecrit)
        etat.SkipWithError("a keystroke or its write-back was refused");
    frappe.Ratio(etat, 1, "ratio_frappe_ecrite");
    effacement.Ratio(etat, 1, "ratio_effacement_ecrit");
    GestionnaireDeCorrecteurs::Instance()->RetireCtrlCorrecteur(&ctrl);
}

BENCHMARK(BM_FrappeEcrite)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

} // namespace

int main(int argc, char **argv) { return bancs::LanceBancsCorrecteur(argc, argv, LesDonnees); }
