// Opening the account section of the settings window: what the user waits for
// is the account panel (FenCompteBrenmar) built on its sign-in page, the form
// included with its wait for the external identity services, which a local
// HTTPS server answers at once (two services with their icons), as the
// configured account site would. Beside it, in the same run, a plain QWidget
// holding as many QLabel, QLineEdit, QPushButton and QCheckBox as the panel
// holds, in one QGridLayout, under the settings window's style sheet; and, for
// reference, the proxy section's panel (DFrameProxy) under the same sheet.
// Every side is shown once built, at the section's size, as the settings
// window shows a section at once: the panel lays its first page out when the
// page joins its stack, which a plain widget never shown would not do.
// Prints the ratio panel / plain ("ratio", "ratio_cpu"; the target is at most
// 3), the proxy panel's ratio over the same plain build ("ratio_proxy"), the
// widget counts, and the milliseconds of one build of each ("ms_compte",
// "ms_proxy", "ms_simple") on the wall clock.

#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/preferences-window/FenCompteBrenmar.h"
#include "Quorvel/preferences-window/FenPreferences.h"
#include "Quorvel/preferences-window/FrmAuthentification.h"
#include "Quorvel/preferences/ContexteDAffichage.h"
#include "Quorvel/preferences/CtrlJeuxDeReglages.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "benchmarks/MesureAlternee.h"
#include "libappcore/connector/RoutinesQuorvel.h"
#include "libcorekit/platform/Identifiants.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libguikit/core/DFrameProxy.h"
#include "libnetkit/http/ConnexionInternetQt.h"
#include "libnetkit/tests/serveurs/ServeurHttpTest.h"

namespace {

ContextePerso *gContextePerso = nullptr;

class ContexteBanc : public ContexteDAffichage {
public:
    ~ContexteBanc() override { delete reglagesModifiables; }
    bool EstModifieHorsReglages() override { return false; }
    ReglagesQuorvel *DonneReglagesModifiables() override
    {
        if (reglagesModifiables == nullptr)
            reglagesModifiables = new ReglagesQuorvel(*ReglagesQuorvel::Instance());
        return reglagesModifiables;
    }
    void AfficheReglage(Reglage *) override {}
    void SignaleReglageModifie(bool) override {}
    bool ValideReglage() override { return true; }
    bool ReglageDoitEtreAffiche(Reglage *) override { return true; }
    Reglage *DonnePanneauRacine() override { return nullptr; }

private:
    ReglagesQuorvel *reglagesModifiables = nullptr;
};

// How many widgets of each class the account panel holds.
struct Composition {
    int labels = 0;
    int champs = 0;
    int boutons = 0;
    int cases = 0;
};

// The settings window shows the section as soon as it is built: every side is
// shown, polished and laid out at the section's size.
void Montre(QWidget &conteneur)
{
    if (conteneur.layout() == nullptr) {
        auto *colonne = new QVBoxLayout(&conteneur);
        for (QWidget *enfant : conteneur.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            colonne->addWidget(enfant);
    }
    conteneur.resize(700, 600);
    conteneur.show();
}

template <typename Classe>
int Nombre(QWidget const &racine)
{
    return static_cast<int>(racine.findChildren<Classe *>().size());
}

Composition Compte(QWidget const &racine)
{
    return {Nombre<QLabel>(racine), Nombre<QLineEdit>(racine), Nombre<QPushButton>(racine), Nombre<QCheckBox>(racine)};
}

// The account panel as the settings window builds it; true when its form
// has the two services, that is when the wait ended on the answer.
bool ConstruisCompte(ContexteBanc &affichage, QString const &feuille, Composition *composition = nullptr)
{
    QWidget conteneur;
    conteneur.setStyleSheet(feuille);
    auto *panneau = new FenCompteBrenmar(gContextePerso, &conteneur, &affichage);
    bool const servis =
        panneau->DonneFormulaire() != nullptr &&
        panneau->DonneFormulaire()->findChildren<BoutonAuthentificationServiceExterne *>().size() == 2;
    if (composition != nullptr)
        *composition = Compte(conteneur);
    Montre(conteneur);
    benchmark::DoNotOptimize(panneau);
    return servis;
}

void ConstruisProxy(QString const &feuille)
{
    QWidget conteneur;
    conteneur.setStyleSheet(feuille);
    eTypeDetectionProxy type = eTypeDetectionProxy{};
    int port = 8080;
    UniChaine adresse(u"proxy.example");
    auto *panneau = new DFrameProxy(DFrameProxy::ReglagesProxy(&type, &port, &adresse), &conteneur, true);
    Montre(conteneur);
    benchmark::DoNotOptimize(panneau);
}

void ConstruisSimple(Composition const &c, QString const &feuille)
{
    QWidget conteneur;
    conteneur.setStyleSheet(feuille);
    auto *grille = new QGridLayout(&conteneur);
    int rangee = 0;
    for (int i = 0; i < c.labels; ++i)
        grille->addWidget(new QLabel(QStringLiteral("Liez Quorvel à votre compte Brenmar")), rangee++, 0);
    for (int i = 0; i < c.champs; ++i)
        grille->addWidget(new QLineEdit, rangee++, 0);
    for (int i = 0; i < c.boutons; ++i)
        grille->addWidget(new QPushButton(QStringLiteral("Connexion")), rangee++, 0);
    for (int i = 0; i < c.cases; ++i)
        grille->addWidget(new QCheckBox(QStringLiteral("Synchronisation des favoris")), rangee++, 0);
    Montre(conteneur);
    benchmark::DoNotOptimize(conteneur.children().size());
}

void BM_OuvertureSectionCompte(benchmark::State &etat)
{
    ContexteBanc affichage;
    QString const feuille = FenPreferences::FeuilleDeStyleReglages(QApplication::font());
    // One build first: the connection to the service opened, the counts taken.
    Composition composition;
    if (!ConstruisCompte(affichage, feuille, &composition)) {
        etat.SkipWithError("the external services did not reach the form");
        return;
    }
    bancs::MesureAlternee<3> mesure;
    double ms[3] = {0, 0, 0};
    std::size_t tours = 0;
    bool servis = true;
    auto chrono = [&ms](int k, auto &&travail) {
        auto const debut = std::chrono::steady_clock::now();
        travail();
        ms[k] += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count();
    };
    for (auto _ : etat) {
        ++tours;
        mesure.Tour([&] { chrono(0, [&] { ConstruisSimple(composition, feuille); }); },
                    [&] { chrono(1, [&] { servis = ConstruisCompte(affichage, feuille) && servis; }); },
                    [&] { chrono(2, [&] { ConstruisProxy(feuille); }); });
    }
    if (!servis)
        etat.SkipWithError("a build ended its wait without the services");
    etat.counters["labels"] = composition.labels;
    etat.counters["champs"] = composition.champs;
    etat.counters["boutons"] = composition.boutons;
    etat.counters["cases"] = composition.cases;
    if (tours > 0) {
        etat.counters["ms_simple"] = ms[0] / double(tours);
        etat.counters["ms_compte"] = ms[1] / double(tours);
        etat.counters["ms_proxy"] = ms[2] / double(tours);
    }
    mesure.Ratio(etat, 1, "ratio");
    mesure.Ratio(etat, 2, "ratio_proxy");
}

BENCHMARK(BM_OuvertureSectionCompte)->Unit(benchmark::kMillisecond);

// The account site's answer: two services with a one-pixel PNG each.
serveurs_test::Reponse ServicesExternes(QString const &site)
{
    QByteArray const png = QByteArray::fromBase64(
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==");
    QJsonArray liste;
    for (char const *cle : {"apple", "microsoft"})
        liste.append(QJsonObject{{QStringLiteral("cle"), QLatin1StringView(cle)},
                                 {QStringLiteral("nom"), QLatin1StringView(cle)},
                                 {QStringLiteral("url"), site + QStringLiteral("/externe/") + QLatin1StringView(cle)},
                                 {QStringLiteral("icone"), QString::fromLatin1(png.toBase64())}});
    serveurs_test::Reponse r;
    r.entetes = {{"Content-Type", "application/json"}};
    r.corps = QJsonDocument(QJsonObject{{QStringLiteral("resultat"), QJsonObject{{QStringLiteral("liste"), liste}}}})
                  .toJson(QJsonDocument::Compact);
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir racine;
    for (auto const &[variable, sous] : {std::pair{"QUORVEL_REGISTRY_USER_DIR", "/hkcu"},
                                         std::pair{"QUORVEL_REGISTRY_MACHINE_DIR", "/hklm"},
                                         std::pair{"XDG_CONFIG_HOME", "/config"},
                                         std::pair{"XDG_DATA_HOME", "/donnees"}})
        qputenv(variable, (racine.path() + QString::fromLatin1(sous)).toLocal8Bit());
    qputenv("HOME", racine.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    // An installation of its own whose server-selection file names the local
    // service (the folders 0700 and the file 0600, or it is not trusted).
    QDir().mkpath(racine.path() + QStringLiteral("/App"));
    QFile programme(racine.path() + QStringLiteral("/App/QuorvelConfig"));
    if (!programme.open(QIODevice::WriteOnly))
        return 1;
    programme.close();
    RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine(racine.path() + QStringLiteral("/App")));
    QString const configuration = RoutinesQuorvelQt::DonneDossierConfiguration();
    QDir().mkpath(configuration);
    ::chmod(QFile::encodeName(configuration).constData(), 0700);

    serveurs_test::Approuve();
    serveurs_test::ServeurHttpTest serveur(serveurs_test::ServeurHttpTest::Mode::Https);
    QString const site = serveur.Url(QString());
    serveurs_test::Reponse const reponse = ServicesExternes(site);
    serveur.Reponds("/api/v1/public/authentification/servicesExternes",
                    [reponse](serveurs_test::RequeteRecue const &) { return reponse; });
    QFile selection(configuration + QStringLiteral("/serveur.json"));
    if (!selection.open(QIODevice::WriteOnly))
        return 1;
    selection.write(QByteArray(R"({"SiteWebCompteBrenmar":")") + site.toUtf8() + R"(","ServiceNuvaris":")" +
                    site.toUtf8() + "\"}");
    selection.close();
    ::chmod(QFile::encodeName(selection.fileName()).constData(), 0600);

    QTemporaryDir hsts;
    ConnexionInternetQt::MetsProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    ConnexionInternetQt::Initialise(UniChaine(hsts.path()), false);
    // No account: the panel opens on its sign-in page, and no keyring is asked.
    MetsMagasinIdentifiants(std::make_shared<MagasinIdentifiantsMemoire>());
    {
        Appli appli;
        gContextePerso = appli.DonneContextePerso();
        ReglagesQuorvel::CreeInstance(appli.DonneContextePerso());
        PrefsQt::Cree(appli.DonneContextePerso())->RechargeJeuDeReglages();
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        PrefsQt::LibereInstance();
        CtrlJeuxDeReglages::Detruis();
        ReglagesQuorvel::LibereInstance();
    }
    MetsMagasinIdentifiants(nullptr);
    ConnexionInternetQt::NettoieFermeture();
    RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine());
    return 0;
}
