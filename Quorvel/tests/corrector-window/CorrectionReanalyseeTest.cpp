// A corrected sentence is analysed again, in a real corrector window on the
// staged French modules: what the first error hid (the verb agreeing with a
// noun written in the singular) is flagged at once, the corrected row stays
// listed as corrected and can be restored while the text holds what the
// correction wrote, and the user's own typing over it drops it.

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include "Quorvel/application-core/AgentTexteur.h"
#include "Quorvel/corrector/GestionnaireDeCorrecteurs.h"
#include "Quorvel/correction-zone/TexteCorrigeQt.h"
#include "Quorvel/correction-zone/ZoneCorrection.h"
#include "Quorvel/corrector-window/FenCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/corrector/OperationUndoCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/AffichageJeton.h"
#include "Quorvel/detections/Detection.h"
#include "Quorvel/tests/corrector-window/FenetresCorrecteurEssai.h"
#include "Quorvel/tests/soutien/AgentTexteurEssai.h"
#include "Quorvel/tests/soutien/AttenteCorrecteur.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libparlance/prisms/Prisme.h"

namespace {

using essais_fenetre::AttendsQue;

std::string Utf8(QString const &s) { return s.toStdString(); }

// One thing the user does, and what the document and the list hold once the
// display work has ended.
struct Etape {
    enum Genre { kCorrige, kToutCorriger, kTapeSur, kRetablis } genre;
    QString mot;   // the covered text of the row acted on, or the text typed over
    QString texte; // what is typed (kTapeSur)
    QString document;
    std::set<std::pair<std::string, std::string>> ouvertes; // covered text, first proposal
    std::set<std::string> corrigees;                         // covered texts
};

struct CasReanalyse {
    char const *nom;
    QString texte;
    std::vector<Etape> etapes;
};

void PrintTo(CasReanalyse const &cas, std::ostream *os) { *os << cas.nom; }

class CorrectionReanalysee : public essais_fenetre::FenetresCorrecteurEssai,
                             public ::testing::WithParamInterface<CasReanalyse> {
protected:
    static void SetUpTestSuite() { Traductions::InitLocalePourApplicationCourante(DLocale(DLocale::kFrancaisCanada)); }

    bool Ouvre(QString const &texteInitial)
    {
        auto interne =
            std::make_unique<soutien_quorvel::AgentTexteurEssai>(std::vector<std::u16string>{texteInitial.toStdU16String()});
        interne->nomDocument = UniChaine(u"Cour.txt");
        texte = interne.get();
        agents.push_back(std::make_unique<AgentTexteur>(std::move(interne)));
        ctrl = GestionnaireDeCorrecteurs::Instance()->OuvreCorrection(agents.back().get(), false);
        if (ctrl == nullptr)
            return false;
        zone = dynamic_cast<ZoneCorrection *>(GestionnaireDeCorrecteurs::Instance()->DonneFenCorrecteur(ctrl));
        fenetre = zone != nullptr ? dynamic_cast<FenCorrecteur *>(zone->DonneFenetreCorrecteur()) : nullptr;
        if (fenetre == nullptr)
            return false;
        fenetre->resize(1100, 750);
        fenetre->show();
        return QTest::qWaitForWindowExposed(fenetre) && Attends();
    }

    // The display work has ended and the view has drawn what it was asked.
    bool Attends()
    {
        return soutien_quorvel::AttendsFinAffichage(*ctrl) &&
               AttendsQue([this] { return zone->DonneVue()->NombreOperationsEnAttente() == 0; }) &&
               soutien_quorvel::AttendsFinAffichage(*ctrl);
    }

    // Every active row of the shown displays, with its covered window text.
    // A typography row is named by its covered text and " (typo)".
    struct Ligne {
        Detection *detection;
        Affichage *affichage;
        int jeton;
        std::string couvert;
    };
    static bool EstTypographie(Detection const *d)
    {
        for (Filtre const *f = d->DonneFiltreDetection(); f != nullptr; f = f->DonneParent())
            if (f == Prisme::FiltreCorrTypo())
                return true;
        return false;
    }
    std::vector<Ligne> Lignes() const
    {
        std::vector<Ligne> lignes;
        QString const vue = zone->DonneVue()->toPlainText();
        for (Affichage *a : ctrl->affichagesAffiches) {
            if (!a->AnalyseEnUsage())
                continue;
            for (auto const &record : a->DonneJetons())
                for (Detection *d : record->DonneDetections()) {
                    if (d == nullptr || !d->EstActive())
                        continue;
                    int premier = 0;
                    int dernier = 0;
                    d->DonneBornes(premier, dernier);
                    int debut = 0;
                    int fin = 0;
                    if (!a->DonneBornesJetons(premier, dernier, debut, fin, false) || debut < 0 || fin > vue.size())
                        continue;
                    lignes.push_back({d, a, record->DonneNoJeton(),
                                      Utf8(vue.mid(debut, fin - debut)) + (EstTypographie(d) ? " (typo)" : "")});
                }
        }
        return lignes;
    }

    // The row's sentence as its first proposal would leave it.
    static std::string Proposition(Ligne const &l)
    {
        auto const modif = l.affichage->DonnePropositionRemplacement(l.jeton, l.detection);
        if (!modif || !modif->valide)
            return std::string();
        std::u16string phrase = l.affichage->DonneTexteAffiche().Texte();
        if (modif->debutAffiche < 0 || modif->finAffiche < modif->debutAffiche ||
            static_cast<std::size_t>(modif->finAffiche) > phrase.size())
            return "?";
        phrase.replace(static_cast<std::size_t>(modif->debutAffiche),
                       static_cast<std::size_t>(modif->finAffiche - modif->debutAffiche), modif->remplacement.Texte());
        return Utf8(QString::fromStdU16String(phrase));
    }

    // Every row, for the failure messages.
    std::string Decris() const
    {
        std::string s;
        for (Ligne const &l : Lignes())
            s += "[" + l.couvert + "|" + std::to_string(l.detection->DonneEtat()) + "|" + Proposition(l) + "] ";
        return s;
    }

    std::set<std::pair<std::string, std::string>> Ouvertes() const
    {
        std::set<std::pair<std::string, std::string>> ouvertes;
        for (Ligne const &l : Lignes())
            if (l.detection->DonneEtat() == ElementLDD::kATraiter)
                ouvertes.emplace(l.couvert, Proposition(l));
        return ouvertes;
    }

    std::set<std::string> Corrigees() const
    {
        std::set<std::string> corrigees;
        for (Ligne const &l : Lignes())
            if (l.detection->DonneEtat() == ElementLDD::kCorrigee)
                corrigees.insert(l.couvert);
        return corrigees;
    }

    Detection *LigneSur(QString const &mot, int etat) const
    {
        for (Ligne const &l : Lignes())
            if (l.couvert == Utf8(mot) && l.detection->DonneEtat() == etat)
                return l.detection;
        return nullptr;
    }

    // The command on that one row, as the list's and the bubble's menus send
    // it: a token can hold several rows (a verb's agreement and the blanks
    // before it), and only the row names which.
    void Declenche(Detection *d, eCommandesCorrecteur commande)
    {
        ASSERT_NE(d, nullptr) << Decris();
        ASSERT_TRUE(d->PermetCommande(commande)) << Decris();
        ctrl->TraiteCommandeSurElements(kOrigineMenus, {{d, false}}, false, commande, kPorteeUnCas);
    }

    void Fais(Etape const &e)
    {
        switch (e.genre) {
        case Etape::kCorrige:
            Declenche(LigneSur(e.mot, ElementLDD::kATraiter), cmdCorriger);
            break;
        case Etape::kRetablis:
            Declenche(LigneSur(e.mot, ElementLDD::kCorrigee), cmdRetablir);
            break;
        case Etape::kToutCorriger: {
            QToolButton *bouton = zone->DonneBoutonToutCorriger();
            ASSERT_NE(bouton, nullptr);
            bouton->click();
            break;
        }
        case Etape::kTapeSur: {
            QString const vue = zone->DonneVue()->toPlainText();
            int const debut = static_cast<int>(vue.indexOf(e.mot));
            ASSERT_GE(debut, 0) << Utf8(vue);
            zone->DonneVue()->setFocus();
            zone->DonneVue()->SelectionneIntervalle(debut, debut + static_cast<int>(e.mot.size()), false, false);
            QTest::keyClicks(zone->DonneVue(), e.texte);
            ASSERT_TRUE(AttendsQue([this] { return zone->DonneVue()->NombreOperationsEnAttente() == 0; }));
            ctrl->ReporteModificationEnAttente();
            break;
        }
        }
    }

    soutien_quorvel::AgentTexteurEssai *texte = nullptr;
    CtrlCorrecteur *ctrl = nullptr;
    FenCorrecteur *fenetre = nullptr;
    ZoneCorrection *zone = nullptr;
};

TEST_P(CorrectionReanalysee, LaListeSuitLeTexteCorrige)
{
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    ASSERT_TRUE(Ouvre(GetParam().texte));
    int rang = 0;
    for (Etape const &e : GetParam().etapes) {
        SCOPED_TRACE("step " + std::to_string(++rang));
        Fais(e);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(AttendsQue([&] { return texte->Texte() == e.document; })) << Utf8(texte->Texte());
        ASSERT_TRUE(Attends());
        EXPECT_EQ(Utf8(zone->DonneVue()->toPlainText()), Utf8(e.document));
        EXPECT_EQ(Ouvertes(), e.ouvertes) << Decris();
        EXPECT_EQ(Corrigees(), e.corrigees) << Decris();
    }
    EXPECT_TRUE(crochet.Alertes().empty());
}

// The joined lines are one sentence, analysed again: Delete at a line end
// and Backspace at the next line's start, pressed in the real view.
TEST_F(CorrectionReanalysee, SupprimerLeSautDeLigneJointLesLignes)
{
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    for (Qt::Key const touche : {Qt::Key_Delete, Qt::Key_Backspace}) {
        SCOPED_TRACE(touche == Qt::Key_Delete ? "Delete" : "Backspace");
        ASSERT_TRUE(Ouvre(QStringLiteral("Les enfants jouent.\nIls rient.")));
        QString const vue = zone->DonneVue()->toPlainText();
        int const finLigne = static_cast<int>(vue.indexOf(QLatin1Char('\n')));
        ASSERT_GT(finLigne, 0) << Utf8(vue);
        int const caret = touche == Qt::Key_Delete ? finLigne : finLigne + 1;
        zone->DonneVue()->setFocus();
        zone->DonneVue()->SelectionneIntervalle(caret, caret, false, false);
        QTest::keyClick(zone->DonneVue(), touche);
        ASSERT_TRUE(AttendsQue([this] { return zone->DonneVue()->NombreOperationsEnAttente() == 0; }));
        ctrl->ReporteModificationEnAttente();
        QString const joint = QStringLiteral("Les enfants jouent.Ils rient.");
        ASSERT_TRUE(AttendsQue([&] { return texte->Texte() == joint; })) << Utf8(texte->Texte());
        ASSERT_TRUE(Attends());
        EXPECT_EQ(Utf8(zone->DonneVue()->toPlainText()), Utf8(joint));
        fenetre->Ferme(true);
        essais_fenetre::VideSuppressions();
    }
    EXPECT_TRUE(crochet.Alertes().empty());
}

using P = std::pair<std::string, std::string>;

// Rows by covered text, with the sentence as their proposal leaves it (none
// for a typography row, whose proposal is a change of blanks).
INSTANTIATE_TEST_SUITE_P(
    Cas, CorrectionReanalysee,
    ::testing::Values(
        // The noun corrected, the verb that agrees with it is flagged at once,
        // and nothing else of the sentence changes.
        CasReanalyse{"NomPuisVerbe",
                     QStringLiteral("Les enfant joue dans la cour."),
                     {{Etape::kCorrige, QStringLiteral("enfant"), {}, QStringLiteral("Les enfants joue dans la cour."),
                       {P{"joue", "Les enfants jouent dans la cour."}}, {"enfants"}}}},
        // A correction of blanks is carried as well, beside a language one,
        // through two analyses; each restores only what it wrote.
        CasReanalyse{"EspaceDouble",
                     QStringLiteral("Les enfant  joue dans la cour."),
                     {{Etape::kCorrige, QStringLiteral("joue (typo)"), {}, QStringLiteral("Les enfant joue dans la cour."),
                       {P{"enfant", "Les enfants joue dans la cour."}}, {"joue (typo)"}},
                      {Etape::kCorrige, QStringLiteral("enfant"), {}, QStringLiteral("Les enfants joue dans la cour."),
                       {P{"joue", "Les enfants jouent dans la cour."}}, {"enfants", "joue (typo)"}},
                      {Etape::kRetablis, QStringLiteral("joue (typo)"), {},
                       QStringLiteral("Les enfants  joue dans la cour."),
                       {P{"joue", "Les enfants  jouent dans la cour."}}, {"enfants"}}}},
        // The typography batch over a sentence analysed again after a
        // correction, and over one that was not.
        CasReanalyse{"ToutCorriger",
                     QStringLiteral("Les enfant joue  dans la cour. Ils  dorment."),
                     {{Etape::kCorrige, QStringLiteral("enfant"), {},
                       QStringLiteral("Les enfants joue  dans la cour. Ils  dorment."),
                       {P{"joue", "Les enfants jouent  dans la cour. "}, P{"dans (typo)", ""}, P{"dorment (typo)", ""}},
                       {"enfants"}},
                      {Etape::kToutCorriger, {}, {}, QStringLiteral("Les enfants joue dans la cour. Ils dorment."),
                       {P{"joue", "Les enfants jouent dans la cour. "}},
                       {"enfants", "dans (typo)", "dorment (typo)"}}}},
        // Typing over the corrected word drops its carried row: no restore
        // offers to write back a text that is no longer there.
        CasReanalyse{"TapeSurLaCorrection",
                     QStringLiteral("Les enfant joue dans la cour."),
                     {{Etape::kCorrige, QStringLiteral("enfant"), {}, QStringLiteral("Les enfants joue dans la cour."),
                       {P{"joue", "Les enfants jouent dans la cour."}}, {"enfants"}},
                      {Etape::kTapeSur, QStringLiteral("enfants"), QStringLiteral("filles"),
                       QStringLiteral("Les filles joue dans la cour."), {P{"joue", "Les filles jouent dans la cour."}},
                       {}}}},
        // Restoring the carried row writes back the first text, and the
        // sentence is analysed as it was.
        CasReanalyse{"RetablirApresLeReport",
                     QStringLiteral("Les enfant joue dans la cour."),
                     {{Etape::kCorrige, QStringLiteral("enfant"), {}, QStringLiteral("Les enfants joue dans la cour."),
                       {P{"joue", "Les enfants jouent dans la cour."}}, {"enfants"}},
                      {Etape::kRetablis, QStringLiteral("enfants"), {}, QStringLiteral("Les enfant joue dans la cour."),
                       {P{"enfant", "Les enfants joue dans la cour."}}, {}}}}),
    [](::testing::TestParamInfo<CasReanalyse> const &info) { return std::string(info.param.nom); });

} // namespace
