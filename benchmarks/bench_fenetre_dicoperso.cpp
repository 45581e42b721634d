// The personal dictionaries window switching its edit section between a word
// and a rule, offscreen, on the real window, controller, panels and documents
// of a user folder whose dictionary holds 10,000 real French words and whose
// rule list 500 rules, the engine on the staged modules: 200 switches of
// ChoisisPanneau (the panel taken out of the scroll area, the other put in and
// shown, each with its entry), beside QStackedWidget::setCurrentIndex over a
// second pair of the same panels, filled with the same entries, in the same
// run. After each switch in either contender the events it posted (layout,
// polish, paint) are processed before the next.
// The ratio window/stack is printed after the runs (target: at most 1.5,
// since it runs at every click that changes the entry's kind).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QScrollArea>
#include <QStackedWidget>

#include "MesureAlternee.h"
#include "MoteurModulesBanc.h"
#include "RapportTemps.h"
#include "Quorvel/personal-dictionaries-window/CtrlFenetreDicoPerso.h"
#include "Quorvel/personal-dictionaries-window/PanneauxEditionAbs.h"
#include "Quorvel/personal-dictionaries-window/VueListeMotsQt.h"
#include "Quorvel/personal-dictionary-editor/FabriquePanneauxEditionQt.h"
#include "Quorvel/personal-dictionary-editor/FenDicoPersoQt.h"
#include "Quorvel/personal-documents/DocumentPersonnel.h"
#include "Quorvel/personal-documents/GestionnaireDocumentsPersonnels.h"
#include "Quorvel/personal-documents/MotModifiable.h"
#include "Quorvel/personal-documents/MotModifiableDicoAlerte.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/personal/AlertePerso.h"
#include "libparlance/personal/StOperationEnBlocSurMotsAbs.h"

namespace {

constexpr int kNbMots = 10000;
constexpr int kNbRegles = 500;
constexpr int kNbBascules = 200;

struct Donnees {
    std::unique_ptr<bancs::MoteurModules> moteur;
    std::shared_ptr<DocumentPersonnelMots> dico;
    std::shared_ptr<DocumentPersonnelMots> liste;
    FenDicoPersoQt *fenetre = nullptr;
    // The reference: the same two panels in a stack.
    std::unique_ptr<QStackedWidget> pile;
    PanneauxEditionQt panneauxPile;
    std::string erreur;
};

// Processes events until the window's word list is built, at most a while.
void AttendsListe(FenDicoPersoQt &fenetre)
{
    for (int i = 0; i < 20000 && fenetre.DonneVueMots()->EstEnConstruction(); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The first entry of a document made the current one, its panel showing it.
bool ChoisisPremiereEntree(FenDicoPersoQt &fenetre, nbk::ChaineN const &document, int type)
{
    CtrlFenetreDicoPerso &ctrl = *fenetre.DonneCtrl();
    ctrl.MetsDocumentsSelectionnes({document}, true);
    AttendsListe(fenetre);
    CtrlFenetreDicoPerso::ItemsMots const items = ctrl.DonneItemsMots(document);
    if (items.empty())
        return false;
    ctrl.MetsMotsSelectionnes({items.front()});
    fenetre.MetsAJourPanneauEdition();
    QCoreApplication::processEvents();
    return fenetre.DonneTypePanneauCourant() == type && ctrl.DonneMotCourant() != nullptr;
}

Donnees &LesDonnees()
{
    static Donnees *d = [] {
        auto *donnees = new Donnees;
        donnees->moteur = std::make_unique<bancs::MoteurModules>(QUORVEL_BENCH_APP_DIR);
        if (!donnees->moteur->Charge()) {
            donnees->erreur = "the staged modules are missing";
            return donnees;
        }
        ContextePerso *contexte = donnees->moteur->contexte.get();
        DemarreDocumentsPersonnels(contexte);
        UniChaine erreur;
        GestionnaireDocumentsPersonnels *dicos = DonneGestionnaireDocuments(1);
        GestionnaireDocumentsPersonnels *listes = DonneGestionnaireDocuments(2);
        if (dicos != nullptr)
            donnees->dico = std::dynamic_pointer_cast<DocumentPersonnelMots>(dicos->CreeNouveauDocument(&erreur));
        if (listes != nullptr)
            donnees->liste = std::dynamic_pointer_cast<DocumentPersonnelMots>(listes->CreeNouveauDocument(&erreur));
        std::ifstream lexique("/usr/share/dict/french");
        if (!donnees->dico || !donnees->liste || !lexique) {
            donnees->erreur = "no documents could be made, or /usr/share/dict/french (wfrench) is missing";
            return donnees;
        }
        // 10,000 real words, in a category the module takes for them.
        unsigned int categorie = 0;
        if (auto essai = donnees->dico->NouveauMot(2, UniChaine(u"flonflon"));
            auto *mot = dynamic_cast<MotModifiableDicoPerso *>(essai.get()))
            for (unsigned int c : CtrlDicoPerso::DonneListeCategPourLangue(2)) {
                MotModifiableDicoPerso copie(*mot);
                copie.MetsCateg(c);
                std::vector<UniChaine> problemes;
                if (copie.EstValide(problemes)) {
                    categorie = c;
                    break;
                }
            }
        std::vector<std::unique_ptr<MotModifiable>> mots;
        std::vector<MotModifiable *> pointeurs;
        std::string ligne;
        while (static_cast<int>(mots.size()) < kNbMots && std::getline(lexique, ligne)) {
            if (ligne.empty())
                continue;
            std::unique_ptr<MotModifiable> mot = donnees->dico->NouveauMot(2, UniChaine(QString::fromUtf8(ligne)));
            if (auto *dico = dynamic_cast<MotModifiableDicoPerso *>(mot.get())) {
                dico->MetsCateg(categorie);
                pointeurs.push_back(mot.get());
                mots.push_back(std::move(mot));
            }
        }
        {
            std::unique_ptr<StOperationEnBlocSurMotsAbs> bloc = donnees->dico->DonneStOperationEnBlocSurMots();
            if (static_cast<int>(mots.size()) < kNbMots || !donnees->dico->EnregistreMots(pointeurs)) {
                donnees->erreur = "the 10,000 words could not be stored";
                return donnees;
            }
        }
        // 500 rules replacing a text, each with its title.
        mots.clear();
        pointeurs.clear();
        for (int i = 0; i < kNbRegles; ++i) {
            QString const declencheur = QStringLiteral("déclencheur %1").arg(i);
            std::unique_ptr<MotModifiable> mot = donnees->liste->NouveauMot(2, UniChaine(declencheur));
            if (auto *regle = dynamic_cast<MotModifiableDicoAlerte *>(mot.get())) {
                regle->MetsDeclencheurTexte(nbk::ChaineN(declencheur.toStdU16String()));
                regle->MetsTypeAlerte(kTypeAlertePersoRemplacementTexte);
                regle->MetsCorrectionTexte(nbk::ChaineN(u"remplacement"));
                regle->MetsTitre(UniChaine(u"Vocabulaire maison"));
                pointeurs.push_back(mot.get());
                mots.push_back(std::move(mot));
            }
        }
        // Written once, at the end.
        if (static_cast<int>(pointeurs.size()) < kNbRegles || !donnees->liste->EnregistreMots(pointeurs)) {
            donnees->erreur = "the 500 rules could not be stored";
            return donnees;
        }

        InscrisFabriquePanneauxEditionQt(CreePanneauxEditionQt);
        donnees->fenetre = new FenDicoPersoQt(contexte);
        donnees->fenetre->resize(1000, 710);
        donnees->fenetre->Affiche();
        QCoreApplication::processEvents();
        donnees->pile = std::make_unique<QStackedWidget>();
        donnees->pile->resize(donnees->fenetre->DonneScrollEdition()->viewport()->size());
        donnees->panneauxPile = CreePanneauxEditionQt(donnees->pile.get(), *donnees->fenetre);
        donnees->pile->addWidget(donnees->panneauxPile.widgetMot);
        donnees->pile->addWidget(donnees->panneauxPile.widgetRegle);
        donnees->pile->show();
        // Each panel of both pairs shows the first entry of its document.
        if (!ChoisisPremiereEntree(*donnees->fenetre, donnees->dico->DonneIdentifiant(), 1)) {
            donnees->erreur = "the window did not show a word";
            return donnees;
        }
        donnees->panneauxPile.mot->AfficheMot(donnees->fenetre->DonneCtrl()->DonneMotCourant());
        if (!ChoisisPremiereEntree(*donnees->fenetre, donnees->liste->DonneIdentifiant(), 2)) {
            donnees->erreur = "the window did not show a rule";
            return donnees;
        }
        donnees->panneauxPile.regle->AfficheMot(donnees->fenetre->DonneCtrl()->DonneMotCourant());
        QCoreApplication::processEvents();
        return donnees;
    }();
    return *d;
}

void BM_BasculeMotRegle(benchmark::State &etat)
{
    Donnees &d = LesDonnees();
    if (!d.erreur.empty()) {
        etat.SkipWithError(d.erreur.c_str());
        return;
    }
    FenDicoPersoQt &fenetre = *d.fenetre;
    QStackedWidget &pile = *d.pile;
    bancs::MesureAlternee<2> mesure;
    int bascules = 0;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                for (int i = 0; i < kNbBascules; ++i) {
                    pile.setCurrentIndex(i % 2 == 0 ? 0 : 1);
                    QCoreApplication::processEvents();
                    ++bascules;
                }
            },
            [&] {
                for (int i = 0; i < kNbBascules; ++i) {
                    fenetre.ChoisisPanneau(i % 2 == 0 ? 1 : 2);
                    QCoreApplication::processEvents();
                    ++bascules;
                }
            });
    }
    benchmark::DoNotOptimize(bascules);
    // The last switch of each round shows the rule.
    if (fenetre.DonneWidgetPanneauMontre() != fenetre.DonneWidgetPanneau(2) ||
        fenetre.DonneWidgetPanneau(2)->isHidden())
        etat.SkipWithError("the window did not show the rule panel");
    mesure.Ratio(etat, 1, "fenetre_sur_pile");
    mesure.RatioDesMinimums(etat, 1, "fenetre_sur_pile_min");
}
BENCHMARK(BM_BasculeMotRegle)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    int const code = bancs::LanceBancs(argc, argv, bancs::Horloge::Reelle, [](bancs::RapportTemps const &) {
        std::printf("fenetre_sur_pile: 200 switches of the window's edit section between a word and a rule over "
                    "the same in a QStackedWidget; target at most 1.5\n");
    });
    Donnees &d = LesDonnees();
    d.pile.reset();
    delete d.fenetre;
    d.fenetre = nullptr;
    DetruisGestionnairesDocuments();
    return code;
}
