// The free-publications dialog of the personal dictionaries window
// (FenAbonnerPublicationLibres) with 10,000 publications of another account,
// offscreen. The list is the one the fake cloud service answered (HTTPS on
// 127.0.0.1, through the program's service layer, signed in to the fake
// account), received once before the runs; each run makes the dialog, fills
// it with that list (the rows, the delegate's row heights, the sort by name),
// shows it and paints its first rows. Beside it, in the same run, a QListView
// over a QStandardItemModel holding the same 10,000 rows' texts (name,
// publisher, description), filled, shown and painted. The dialog's own request
// is held by the fake (it never answers) so that no second list comes in
// during a run. The ratio is printed after the runs (target: at most 1.5).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListView>
#include <QNetworkProxy>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include "MesureAlternee.h"
#include "RapportTemps.h"
#include "Quorvel/cloud-sync/ServiceNuvaris.h"
#include "Quorvel/online-account/GestionnaireJetonAuthentification.h"
#include "Quorvel/personal-dictionary-editor/FenAbonnerPublicationLibres.h"
#include "Quorvel/tests/online-account/InstallationEssai.h"
#include "Quorvel/tests/soutien/ServiceCompteFactice.h"
#include "Quorvel/tests/soutien/ServiceNuvarisFactice.h"
#include "libcorekit/platform/Identifiants.h"
#include "libnetkit/http/ConnexionInternetQt.h"

namespace {

constexpr int kPublications = 10000;

struct Banc {
    QTemporaryDir hsts;
    InstallationEssai installation;
    std::shared_ptr<MagasinIdentifiantsMemoire> magasin = std::make_shared<MagasinIdentifiantsMemoire>();
    std::shared_ptr<soutien_quorvel::EtatServicesFactices> etat = std::make_shared<soutien_quorvel::EtatServicesFactices>();
    soutien_quorvel::ServiceCompteFactice compte{etat};
    soutien_quorvel::ServiceNuvarisFactice nuage{etat};
    std::vector<InfosDocumentsEnAbonnementLibre> liste;
    std::string erreur;

    Banc()
    {
        serveurs_test::Approuve();
        ConnexionInternetQt::MetsProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        ConnexionInternetQt::Initialise(UniChaine(hsts.path()), false);
        MetsMagasinIdentifiants(magasin);
        soutien_quorvel::CompteFactice anne;
        anne.nomUtilisateur = QStringLiteral("anne");
        anne.motPasse = QStringLiteral("m");
        etat->AjouteCompte(anne);
        installation.Ecris(QByteArray(R"({"SiteWebCompteBrenmar":")") + compte.Url().toUtf8() +
                           R"(","ServiceNuvaris":")" + nuage.Url().toUtf8() + "/\"}");
        CreeGestionnaireJetonAuthentification()->SauveJetonCompte(
            UniChaine(etat->NouveauJetonCompte(QStringLiteral("anne"))));
        // Names and descriptions of the lengths users write, dictionaries and
        // rule lists of a few publishers.
        for (int i = 0; i < kPublications; ++i)
            nuage.AjouteDocumentPublic(QStringLiteral("editeur%1").arg(i % 37), QStringLiteral("Lexique %1").arg(i),
                                       i % 3 == 0 ? 4 : 2, QString(),
                                       QStringLiteral("Termes du métier, relus par l’équipe (%1). ").arg(i).repeated(1 + i % 4));
        bool fini = false;
        ServiceNuvaris::RecupereListeDocumentsAbonnementPublic(
            6, [&](std::optional<std::vector<InfosDocumentsEnAbonnementLibre>> const &recue,
                   std::optional<DErreur> const &e) {
                if (recue && !e)
                    liste = *recue;
                fini = true;
            });
        QElapsedTimer attente;
        attente.start();
        while (!fini && attente.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (static_cast<int>(liste.size()) != kPublications) {
            erreur = "the fake service's list did not come whole";
            return;
        }
        // The dialogs' own requests from now on wait for good.
        serveurs_test::Reponse jamais;
        jamais.jamais = true;
        nuage.ScriptePartage("/nimbal/documents/abonnementPublic", jamais);
    }
    ~Banc() { MetsMagasinIdentifiants(nullptr); }
};

Banc &LeBanc()
{
    static Banc *banc = new Banc;
    return *banc;
}

void Peins(QWidget &fenetre, QAbstractItemView &vue)
{
    fenetre.resize(700, 400);
    fenetre.show();
    QCoreApplication::processEvents();
    vue.viewport()->repaint();
    QCoreApplication::processEvents();
}

void BM_PublicationsLibres(benchmark::State &etat)
{
    Banc &banc = LeBanc();
    if (!banc.erreur.empty()) {
        etat.SkipWithError(banc.erreur.c_str());
        return;
    }
    std::unique_ptr<QListView> liste;
    std::unique_ptr<QStandardItemModel> modele;
    std::unique_ptr<FenAbonnerPublicationLibres> dialogue;
    bancs::MesureAlternee<2> mesure;
    mesure.MetsPreparation(0, [&] {
        liste.reset();
        modele.reset();
        QCoreApplication::processEvents();
    });
    mesure.MetsPreparation(1, [&] {
        dialogue.reset();
        QCoreApplication::processEvents();
    });
    int lignes = 0;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                modele = std::make_unique<QStandardItemModel>();
                for (InfosDocumentsEnAbonnementLibre const &infos : banc.liste)
                    modele->appendRow(new QStandardItem(QString(infos.nom) + QLatin1Char('\n') +
                                                        QString(infos.nomUtilisateur) + QLatin1Char('\n') +
                                                        QString(infos.informationsDescription)));
                liste = std::make_unique<QListView>();
                liste->setModel(modele.get());
                Peins(*liste, *liste);
            },
            [&] {
                dialogue = std::make_unique<FenAbonnerPublicationLibres>(nullptr, nullptr);
                dialogue->AfficheListe(banc.liste);
                Peins(*dialogue, *dialogue->DonneVue());
                lignes = dialogue->DonneVue()->model()->rowCount();
            });
    }
    dialogue.reset();
    liste.reset();
    modele.reset();
    if (lignes != kPublications)
        etat.SkipWithError("the dialog did not show the 10,000 publications");
    mesure.Ratio(etat, 1, "dialogue_sur_qt");
    mesure.RatioDesMinimums(etat, 1, "dialogue_sur_qt_min");
    etat.counters["lignes"] = lignes;
    etat.counters["qt_ms_min"] = 1000 * mesure.MinimumReel(0);
    etat.counters["dialogue_ms_min"] = 1000 * mesure.MinimumReel(1);
}
BENCHMARK(BM_PublicationsLibres)->Unit(benchmark::kMillisecond)->Iterations(8)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    int const code = bancs::LanceBancs(argc, argv, bancs::Horloge::Reelle, [](bancs::RapportTemps const &) {
        std::printf("dialogue_sur_qt: the free-publications dialog filled with 10,000 publications the fake cloud "
                    "answered, shown and painted, over a QListView on a QStandardItemModel of the same rows' texts; "
                    "target at most 1.5\n");
    });
    ConnexionInternetQt::NettoieFermeture();
    return code;
}
