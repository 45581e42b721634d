// The real language modules through the engine's own loader: both load from the
// staged tree and pass their data check; a missing, truncated or foreign data
// file in a copy of that tree fails the check of its language only, with the
// loader's code and a logged reason, while the other language keeps working.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "libparlance/constants/CriteresRechercheAvancee.h"
#include "libparlance/constants/ValeursRechercheAvancee.h"
#include "libparlance/text/InterfaceRechercheDico.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/searchcriteria/ValeurRechercheAvancee.h"

#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/settings/Localisation.h"
#include "libparlance/catalogue/ReglagesMonolingues.h"
#include "libparlance/engine/EmplacementFichiers.h"
#include "libparlance/entry/Libparlance.h"
#include "libparlance/entry/Libparlance_p.h"
#include "libparlance/engine/LocaleLibparlance.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/tests/fixture/ContextePersoLexique.h"
#include "libparlance/tests/fixture/FauxMoteur.h"
#include "modules/common/lexique/Lexique.h"
#include "modules/common/module/DonneesDicosModule.h"
#include "modules/common/module/ModuleLangue.h"
#include "modules/common/lexique/SequencesCategories.h"
#include "modules/common/phonetique/FichierPhonetique.h"
#include "libparlance/lexical/ServicesTraduction.h"
#include "libparlance/articles/XMLGenerateurSynonymes.h"
#include "libparlance/catalogue/PreferencesArticles.h"
#include "libparlance/engine/IndexParCle.h"
#include "libparlance/lexical/MotResultat.h"

namespace {

using ::testing::_;
using ::testing::NiceMock;

QString DossierStage()
{
    return QString::fromLocal8Bit(qgetenv("QUORVEL_STAGE_DIR"));
}

// The messages the modules log while a test runs.
class JournalModules {
public:
    JournalModules()
    {
        std::lock_guard<std::mutex> verrou(Mutex());
        Courant() = this;
        precedent = qInstallMessageHandler(&JournalModules::Recois);
    }
    JournalModules(JournalModules const &) = delete;
    JournalModules &operator=(JournalModules const &) = delete;
    ~JournalModules()
    {
        qInstallMessageHandler(precedent);
        std::lock_guard<std::mutex> verrou(Mutex());
        Courant() = nullptr;
    }
    std::vector<std::string> Messages()
    {
        std::lock_guard<std::mutex> verrou(Mutex());
        return messages;
    }

private:
    static std::mutex &Mutex()
    {
        static std::mutex m;
        return m;
    }
    static JournalModules *&Courant()
    {
        static JournalModules *j = nullptr;
        return j;
    }
    static void Recois(QtMsgType, QMessageLogContext const &contexte, QString const &message)
    {
        std::lock_guard<std::mutex> verrou(Mutex());
        if (Courant() != nullptr && contexte.category != nullptr &&
            std::string(contexte.category) == "quorvel.modules.module")
            Courant()->messages.push_back(message.toStdString());
    }

    QtMessageHandler precedent = nullptr;
    std::vector<std::string> messages;
};

// The engine started over an installation whose program folder is <racine>/App/bin;
// the registry is dropped on both ends.
class Moteur {
public:
    explicit Moteur(QString const &racine) : installes(&services)
    {
        libparlance::DechargeLib();
        libparlance::OublieDemarrage();
        RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine(racine + "/App/bin"));
        EmplacementFichiers::OublieDossiersCalcules();
    }
    Moteur(Moteur const &) = delete;
    Moteur &operator=(Moteur const &) = delete;
    ~Moteur()
    {
        libparlance::DechargeLib();
        RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine());
        EmplacementFichiers::OublieDossiersCalcules();
    }

    libparlance::ErreurChargement Init(libparlance::TableErreursChargement *table)
    {
        return libparlance::InitLib(contexte, typPlateformeLinux, 6, true, table, false, true, false);
    }
    modules::ModuleLangue *Module(eLangue langue)
    {
        // The plug-in's object has the layout of the shared module class this
        // program is built with.
        return static_cast<modules::ModuleLangue *>(DonneModuleDeLangue(langue));
    }

    NiceMock<fixture::ServicesExternesFake> services;
    fixture::ServicesInstalles installes;
    NiceMock<fixture::ContextePersoLexique> contexte;
};

// A copy of the staged installation: the common data, and for each language
// its plug-in and the data files it reads. Each copy's plug-ins are files of
// their own, so the loader opens fresh modules that have read nothing yet.
class CopieInstallation {
public:
    CopieInstallation()
    {
        QDir racine(dossier.path());
        for (char const *d : {"App/bin", "Ling", "LingFR/Bin64", "LingEN/Bin64"})
            racine.mkpath(d);
        for (char const *nom : {"Merlace.01.CM.psi", "Merlace.02.CM.psi"})
            Copie(QString("Ling/") + nom);
        Copie("LingFR/Bin64/LibparlanceFR.so");
        Copie("LingEN/Bin64/LibparlanceEN.so");
        for (char16_t const *nom : modules::ModuleLangue::kFichiersFR)
            Copie("LingFR/" + QString::fromUtf16(nom));
        for (char16_t const *nom : modules::ModuleLangue::kFichiersEN)
            Copie("LingEN/" + QString::fromUtf16(nom));
        for (eLangue langue : {eLangue::Francais, eLangue::Anglais})
            for (UniChemin const &nom : modules::DonneesDicosModule::NomsFichiers(langue))
                Copie((langue == eLangue::Francais ? "LingFR/" : "LingEN/") + QString(nom));
        // The French grammar's counts: without them the module logs it.
        Copie("LingFR/sequences.fr.qsc");
    }

    QString Racine() const { return dossier.path(); }
    QString Chemin(QString const &relatif) const { return dossier.path() + "/" + relatif; }

private:
    void Copie(QString const &relatif)
    {
        ASSERT_TRUE(QFile::copy(DossierStage() + "/" + relatif, Chemin(relatif))) << relatif.toStdString();
    }

    QTemporaryDir dossier;
};

TEST(ChargementModules, LesDeuxModulesDuStageSeChargentEtPassentLeControle)
{
    ASSERT_FALSE(DossierStage().isEmpty());
    Moteur moteur(DossierStage());
    // Every context gets the language's settings object, once.
    std::vector<eLangue> reglages;
    EXPECT_CALL(moteur.contexte, AjouteReglagesMonolingues(_, true))
        .Times(2)
        .WillRepeatedly([&reglages](std::unique_ptr<ReglagesMonolingues> r, bool) {
            ASSERT_NE(r, nullptr);
            reglages.push_back(r->DonneLangue());
        });
    libparlance::TableErreursChargement table;
    EXPECT_EQ(moteur.Init(&table), libparlance::kChargementReussi);
    EXPECT_TRUE(table.EstVide());
    EXPECT_EQ(reglages, (std::vector<eLangue>{eLangue::Francais, eLangue::Anglais}));

    for (eLangue langue : {eLangue::Francais, eLangue::Anglais}) {
        SCOPED_TRACE(static_cast<int>(langue));
        modules::ModuleLangue *module = moteur.Module(langue);
        ASSERT_NE(module, nullptr);
        EXPECT_EQ(module->DonneLangue(), langue);
        EXPECT_TRUE(module->EstUtilisable());
        // Both open a definitions file: French has the product's own entries.
        EXPECT_NE(module->DonneDefinitions(), nullptr);
        // The language folder is the one above the plug-in's folder.
        EXPECT_EQ(QString(module->DonneEmplacementFichiers()->DonneCheminDeBaseLangue()),
                  QFileInfo(DossierStage() + (langue == eLangue::Francais ? "/LingFR" : "/LingEN"))
                      .absoluteFilePath());
        EXPECT_EQ(QString(module->DonneEmplacementFichiers()->DonneNomDossierLangue()),
                  langue == eLangue::Francais ? "fr" : "en");
    }
    EXPECT_TRUE(VerifieModulesDeLangue(moteur.contexte, &table));
    EXPECT_TRUE(table.EstVide());
    EXPECT_EQ(libparlance::VersionModuleLangue(eLangue::Francais), (_typVersion{12, 1, 1397}));

    // The modules' catalogues are registered with the modules.
    ContexteLocalisation localisation;
    InitLocaleLingML(localisation);
    EXPECT_EQ(localisation.DonneChaine("Module de langue française", "", "LingFR", DLocale(DLocale::kAnglaisEtatsUnis)),
              "French language module");
    EXPECT_EQ(localisation.DonneChaine("Module de langue anglaise", "", "LingEN", DLocale(DLocale::kAnglaisCanada)),
              "English language module");
    EXPECT_EQ(localisation.DonneChaine("Module de langue anglaise", "", "LingEN", DLocale(DLocale::kFrancaisCanada)),
              "Module de langue anglaise");
}

enum class Abime { Absent, Vide, Tronque, EnTeteAltere, Etranger };

struct CasAbime {
    char const *nom;
    eLangue langue;
    int fichier; // index in the module's list of data files
    Abime abime;
};

class DonneesAbimees : public ::testing::TestWithParam<CasAbime> {};

TEST_P(DonneesAbimees, LaLangueAtteinteEstRefuseeEtLAutreFonctionne)
{
    CasAbime const &cas = GetParam();
    CopieInstallation installation;
    bool const fr = cas.langue == eLangue::Francais;
    QString const dossier = fr ? "LingFR/" : "LingEN/";
    auto const &noms = fr ? modules::ModuleLangue::kFichiersFR : modules::ModuleLangue::kFichiersEN;
    auto const &autres = fr ? modules::ModuleLangue::kFichiersEN : modules::ModuleLangue::kFichiersFR;
    QString const nom = QString::fromUtf16(noms[cas.fichier]);
    QString const chemin = installation.Chemin(dossier + nom);
    QFile fichier(chemin);
    switch (cas.abime) {
    case Abime::Absent:
        ASSERT_TRUE(fichier.remove());
        break;
    case Abime::Vide:
        ASSERT_TRUE(fichier.resize(0));
        break;
    case Abime::Tronque:
        ASSERT_TRUE(fichier.resize(fichier.size() / 2));
        break;
    case Abime::EnTeteAltere: {
        ASSERT_TRUE(fichier.open(QIODevice::ReadWrite));
        QByteArray debut = fichier.read(4);
        for (char &c : debut)
            c = static_cast<char>(~c);
        fichier.seek(0);
        fichier.write(debut);
        fichier.close();
        break;
    }
    case Abime::Etranger:
        // The same file of the other language (a lexicon) or another file of the
        // language (the matrices and transitions swapped).
        ASSERT_TRUE(fichier.remove());
        ASSERT_TRUE(QFile::copy(cas.fichier == 0
                                    ? installation.Chemin((fr ? "LingEN/" : "LingFR/") + QString::fromUtf16(autres[0]))
                                    : installation.Chemin(dossier + QString::fromUtf16(noms[3 - cas.fichier])),
                                chemin));
        break;
    }

    JournalModules journal;
    Moteur moteur(installation.Racine());
    libparlance::TableErreursChargement table;
    // Both modules load: the data check is not part of the start.
    EXPECT_EQ(moteur.Init(&table), libparlance::kChargementReussi);
    modules::ModuleLangue *atteint = moteur.Module(cas.langue);
    modules::ModuleLangue *sain = moteur.Module(fr ? eLangue::Anglais : eLangue::Francais);
    ASSERT_NE(atteint, nullptr);
    ASSERT_NE(sain, nullptr);

    // The check fails for that language only, with the loader's code.
    EXPECT_TRUE(VerifieModulesDeLangue(moteur.contexte, &table));
    EXPECT_EQ(table.Taille(), 1u);
    nbk::ListeC<eLangue> const *refusees = table.DonneValeur(libparlance::kErreurModuleRefuse);
    ASSERT_NE(refusees, nullptr);
    EXPECT_EQ(std::vector<eLangue>(refusees->begin(), refusees->end()), std::vector<eLangue>{cas.langue});
    // The reason names the file, in the log and on the module.
    EXPECT_NE(QString(atteint->RaisonEchecDonnees()).indexOf(nom), -1) << QString(atteint->RaisonEchecDonnees()).toStdString();
    std::vector<std::string> const messages = journal.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(nom.toStdString()), std::string::npos) << messages[0];
    EXPECT_EQ(atteint->DonneLexique(), nullptr);
    EXPECT_EQ(atteint->DonneRecherche(), nullptr);

    // The damaged module still answers without its data; the other has all of it.
    std::unique_ptr<InterfaceRovavoImpl> interfaceAtteinte(atteint->CreeInterfaceRovavo(moteur.contexte, nullptr));
    EXPECT_NE(interfaceAtteinte, nullptr);
    EXPECT_TRUE(sain->RaisonEchecDonnees().EstVide());
    ASSERT_NE(sain->DonneLexique(), nullptr);
    EXPECT_TRUE(sain->DonneLexique()->Existe(nbk::ChaineN(fr ? u"house" : u"maison")));
    EXPECT_NE(sain->DonneMatricesCout(), nullptr);
    EXPECT_NE(sain->DonneTransitions(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Modules, DonneesAbimees,
    ::testing::Values(CasAbime{"LexiqueFrAbsent", eLangue::Francais, 0, Abime::Absent},
                      CasAbime{"LexiqueFrTronque", eLangue::Francais, 0, Abime::Tronque},
                      CasAbime{"LexiqueFrAnglais", eLangue::Francais, 0, Abime::Etranger},
                      CasAbime{"LexiqueEnVide", eLangue::Anglais, 0, Abime::Vide},
                      CasAbime{"LexiqueEnEnTeteAltere", eLangue::Anglais, 0, Abime::EnTeteAltere},
                      CasAbime{"LexiqueEnFrancais", eLangue::Anglais, 0, Abime::Etranger},
                      CasAbime{"MatricesFrTronquees", eLangue::Francais, 1, Abime::Tronque},
                      CasAbime{"MatricesEnEtrangeres", eLangue::Anglais, 1, Abime::Etranger},
                      CasAbime{"TransitionsFrAbsentes", eLangue::Francais, 2, Abime::Absent},
                      CasAbime{"TransitionsEnTronquees", eLangue::Anglais, 2, Abime::Tronque},
                      CasAbime{"TransitionsFrEtrangeres", eLangue::Francais, 2, Abime::Etranger}),
    [](::testing::TestParamInfo<CasAbime> const &info) { return std::string(info.param.nom); });

} // namespace

// A dictionary file missing or damaged leaves its work out: the module passes
// its check, the log names the file, and its other works answer.
TEST(ChargementModules, UnFichierDeDictionnaireAbimeNeRetireQueSonOuvrage)
{
    CopieInstallation installation;
    ASSERT_TRUE(QFile::remove(installation.Chemin("LingEN/Merlace.13.EN.psi")));
    QFile traductions(installation.Chemin("LingFR/Merlace.01-T.FR.psi"));
    ASSERT_TRUE(traductions.resize(traductions.size() / 3));
    QFile sens(installation.Chemin("LingEN/Merlace.01.EN.psi"));
    ASSERT_TRUE(sens.resize(10));
    QFile definitions(installation.Chemin("LingFR/Merlace.12.FR.psi"));
    ASSERT_TRUE(definitions.resize(definitions.size() / 2));

    JournalModules journal;
    Moteur moteur(installation.Racine());
    libparlance::TableErreursChargement table;
    EXPECT_EQ(moteur.Init(&table), libparlance::kChargementReussi);
    EXPECT_TRUE(VerifieModulesDeLangue(moteur.contexte, &table));
    EXPECT_TRUE(table.EstVide());
    modules::ModuleLangue *fr = moteur.Module(eLangue::Francais);
    modules::ModuleLangue *en = moteur.Module(eLangue::Anglais);
    ASSERT_NE(fr, nullptr);
    ASSERT_NE(en, nullptr);

    // English: no synonyms, no senses (so no word senses), the definitions and
    // the translations still there.
    EXPECT_EQ(en->DonneDonneesSynonymes(), nullptr);
    EXPECT_EQ(en->DonneDonneesMotNoSens(), nullptr);
    EXPECT_NE(en->DonneDefinitions(), nullptr);
    ASSERT_NE(en->DonneDicos(), nullptr);
    EXPECT_NE(en->DonneDicos()->Traductions(), nullptr);
    // French: the translations are out (and with them the senses' records), and
    // the definitions; the synonyms are there.
    EXPECT_NE(fr->DonneDonneesSynonymes(), nullptr);
    EXPECT_EQ(fr->DonneDefinitions(), nullptr);
    ASSERT_NE(fr->DonneDicos(), nullptr);
    EXPECT_EQ(fr->DonneDicos()->Traductions(), nullptr);
    nbk::ListeT<TraductionPrecompilee> liste;
    fr->DonneServicesTraduction().DonneTraductionsPrecompilees(liste, 1, eLangue::Anglais);
    EXPECT_TRUE(liste.EstVide());

    std::string tout;
    for (std::string const &m : journal.Messages())
        tout += m + "\n";
    for (char const *nom : {"Merlace.13.EN.psi", "Merlace.01-T.FR.psi", "Merlace.01.EN.psi", "Merlace.01-1.EN.psi",
                            "Merlace.12.FR.psi"})
        EXPECT_NE(tout.find(nom), std::string::npos) << nom << "\n" << tout;
    EXPECT_EQ(tout.find("lexique"), std::string::npos) << tout;
}

// A damaged advanced-search index leaves the module's search the word forms
// only: the module passes its check, the log names the file; the other
// language's intact index answers every criterion.
TEST(ChargementModules, UnIndexDeRechercheAbimeLaisseLesFormes)
{
    CopieInstallation installation;
    QString const fr = installation.Chemin("LingFR/Merlace.10.psi");
    ASSERT_TRUE(QFile::copy(DossierStage() + "/LingFR/Merlace.10.psi", fr));
    QFile tronque(fr);
    ASSERT_TRUE(tronque.resize(tronque.size() / 2));
    ASSERT_TRUE(QFile::copy(DossierStage() + "/LingEN/Merlace.10.EN.psi",
                            installation.Chemin("LingEN/Merlace.10.EN.psi")));

    JournalModules journal;
    Moteur moteur(installation.Racine());
    libparlance::TableErreursChargement table;
    EXPECT_EQ(moteur.Init(&table), libparlance::kChargementReussi);
    EXPECT_TRUE(VerifieModulesDeLangue(moteur.contexte, &table));
    EXPECT_TRUE(table.EstVide());
    std::string tout;
    for (std::string const &m : journal.Messages())
        tout += m + "\n";
    EXPECT_NE(tout.find("Merlace.10.psi"), std::string::npos) << tout;
    EXPECT_EQ(tout.find("Merlace.10.EN.psi"), std::string::npos) << tout;

    // Through the plug-ins' own searches: the word forms answer in both
    // languages, a category in English only.
    auto const cherche = [&](eLangue langue, UniChaine const &ident, ValeurRechercheAvancee valeur,
                             UniChaine const &operateur) {
        auto critere = std::make_shared<CritereSimpleRechercheAvancee>(ident);
        critere->MetsParametre(kParametreResultatAttendu, std::move(valeur));
        if (!operateur.EstVide())
            critere->MetsParametre(kParametreOperateur, ValeurRechercheAvancee(operateur));
        critere->MetsEstActif(true);
        rdico::ListeInfoFormes r;
        moteur.Module(langue)->DonneRecherche()->DonneMotsAvecRechercheAvancee(critere, {}, r, nullptr);
        return r.Taille();
    };
    EXPECT_GT(cherche(eLangue::Francais, kCritereMot, ValeurRechercheAvancee(UniChaine(u"maison")),
                      kOperateurCorrespond),
              0u);
    EXPECT_EQ(cherche(eLangue::Francais, kCritereCategorieGrammaticale,
                      ValeurRechercheAvancee(kCategorieGrammaticaleInterjection), UniChaine()),
              0u);
    EXPECT_GT(cherche(eLangue::Anglais, kCritereCategorieGrammaticale,
                      ValeurRechercheAvancee(kCategorieGrammaticaleInterjection), UniChaine()),
              0u);
}

// A missing or damaged phonetic file turns the phonetic search of its language
// off, with a log line naming it; the module passes its check and answers the
// rest. An intact file is opened and answers.
TEST(ChargementModules, UnFichierPhonetiqueAbsentOuAbimeNeCoupeQueLaRecherchePhonetique)
{
    CopieInstallation installation;
    // French: no file. English: a file cut after its header.
    QString const en = installation.Chemin("LingEN/phonetique.en.qph");
    ASSERT_TRUE(QFile::copy(DossierStage() + "/LingEN/phonetique.en.qph", en));
    QFile tronque(en);
    ASSERT_TRUE(tronque.resize(40));

    JournalModules journal;
    Moteur moteur(installation.Racine());
    libparlance::TableErreursChargement table;
    EXPECT_EQ(moteur.Init(&table), libparlance::kChargementReussi);
    // Both pass their check and keep their lexicon; only the search is off.
    EXPECT_TRUE(VerifieModulesDeLangue(moteur.contexte, &table) && table.EstVide());
    for (eLangue langue : {eLangue::Francais, eLangue::Anglais}) {
        modules::ModuleLangue *module = moteur.Module(langue);
        ASSERT_NE(module, nullptr);
        EXPECT_EQ(module->DonneFichierPhonetique(), nullptr);
        EXPECT_NE(module->DonneLexique(), nullptr);
    }
    std::unique_ptr<InterfaceRovavoImpl> interface(InterfaceRovavoImpl::CreeInstance(moteur.contexte));
    ASSERT_NE(interface, nullptr);
    EXPECT_EQ(interface->DonneRecherchePhonetique(static_cast<int32_t>(eLangue::Francais)), nullptr);
    EXPECT_EQ(interface->DonneRecherchePhonetique(static_cast<int32_t>(eLangue::Anglais)), nullptr);

    std::vector<std::string> const messages = journal.Messages();
    for (char const *nom : {"phonetique.fr.qph", "phonetique.en.qph"}) {
        bool const nomme = std::any_of(messages.begin(), messages.end(),
                                       [nom](std::string const &m) { return m.find(nom) != std::string::npos; });
        EXPECT_TRUE(nomme) << nom;
    }
}

TEST(ChargementModules, LeFichierPhonetiqueDuStageSOuvre)
{
    CopieInstallation installation;
    for (char const *nom : {"LingFR/phonetique.fr.qph", "LingEN/phonetique.en.qph"})
        ASSERT_TRUE(QFile::copy(DossierStage() + "/" + nom, installation.Chemin(nom)));
    Moteur moteur(installation.Racine());
    libparlance::TableErreursChargement table;
    ASSERT_EQ(moteur.Init(&table), libparlance::kChargementReussi);
    for (eLangue langue : {eLangue::Francais, eLangue::Anglais}) {
        modules::ModuleLangue *module = moteur.Module(langue);
        ASSERT_NE(module, nullptr);
        ASSERT_NE(module->DonneFichierPhonetique(), nullptr);
        EXPECT_EQ(module->DonneFichierPhonetique()->Langue(), langue == eLangue::Francais ? 1 : 2);
    }
}

// The grammar's category sequences: missing, damaged or truncated, the French
// module passes its check without them and its data check names the file; the
// staged file opens.
TEST(ChargementModules, DesSequencesDeCategoriesAbsentesOuAbimeesNeCoupentQueLeChoixParFrequences)
{
    struct Cas {
        char const *nom;
        qint64 taille; // -1: no file; 0: the staged file whole
        char const *raison;
    };
    Cas const cas[] = {
        {"absent", -1, "sequences.fr.qsc"},
        {"tronque", 100, "header says"},
        {"entete", 20, "truncated header"},
        {"intact", 0, nullptr},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        CopieInstallation installation;
        QString const chemin = installation.Chemin("LingFR/sequences.fr.qsc");
        if (c.taille < 0) {
            ASSERT_TRUE(QFile::remove(chemin));
        } else if (c.taille > 0) {
            QFile f(chemin);
            ASSERT_TRUE(f.resize(c.taille));
        }
        JournalModules journal;
        Moteur moteur(installation.Racine());
        libparlance::TableErreursChargement table;
        ASSERT_EQ(moteur.Init(&table), libparlance::kChargementReussi);
        EXPECT_TRUE(VerifieModulesDeLangue(moteur.contexte, &table) && table.EstVide());
        modules::ModuleLangue *fr = moteur.Module(eLangue::Francais);
        ASSERT_NE(fr, nullptr);
        EXPECT_NE(fr->DonneLexique(), nullptr);
        std::string tout;
        for (std::string const &m : journal.Messages())
            tout += m + "\n";
        if (c.raison == nullptr) {
            ASSERT_NE(fr->DonneSequencesCategories(), nullptr);
            EXPECT_GT(fr->DonneSequencesCategories()->NbPhrases(), 1000u);
            EXPECT_EQ(tout.find("category sequences"), std::string::npos) << tout;
            continue;
        }
        EXPECT_EQ(fr->DonneSequencesCategories(), nullptr);
        EXPECT_NE(tout.find("data check: without category sequences"), std::string::npos) << tout;
        EXPECT_NE(tout.find(c.raison), std::string::npos) << tout;
        EXPECT_EQ(moteur.Module(eLangue::Anglais)->DonneSequencesCategories(), nullptr);
    }
}

// A word whose thesaurus record is damaged gets an empty synonyms article from
// the real French module (the reason is logged); the word beside it keeps its
// synonyms, and so does the damaged word's own entry once read again.
TEST(ChargementModules, UnEnregistrementDeSynonymesAbimeDonneUnArticleVide)
{
    CopieInstallation installation;
    QString const chemin = installation.Chemin("LingFR/Merlace.13S.FR.psi");
    QFile fichier(chemin);
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    QByteArray octets = fichier.readAll();
    fichier.close();
    // The first two words of the file: the record of the first is spoilt.
    uint32_t abime = 0;
    uint32_t sain = 0;
    {
        modules::SynonymesModule const donnees{UniChemin(chemin)};
        for (uint32_t no = 1; no < 100000 && sain == 0; ++no)
            if (donnees.DonneStructureSynsMot(no))
                (abime == 0 ? abime : sain) = no;
    }
    ASSERT_NE(sain, 0u);
    nbk::TamponMemoire flux(octets.data(), static_cast<uint64_t>(octets.size()), false);
    IndexParCle index;
    index.LisEntete(flux, 0);
    unsigned char const *debut = nullptr;
    uint64_t nb = 0;
    ASSERT_TRUE(index.ChercheOctets(abime, debut, nb));
    std::size_t const position = static_cast<std::size_t>(debut - flux.PreteDonneesBrutes());
    for (std::size_t i = 0; i < 12 && i < nb; ++i)
        octets[static_cast<qsizetype>(position + i)] = static_cast<char>(0xFF);
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(fichier.write(octets), octets.size());
    fichier.close();

    Moteur moteur(installation.Racine());
    libparlance::TableErreursChargement table;
    ASSERT_EQ(moteur.Init(&table), libparlance::kChargementReussi);
    std::unique_ptr<InterfaceRovavoImpl> interface(InterfaceRovavoImpl::CreeInstance(moteur.contexte));
    ASSERT_NE(interface, nullptr);
    auto const article = [&](uint32_t no) -> std::size_t {
        std::unique_ptr<InterfaceRovavo_MotResultat> const mot(
            interface->DonneMotResultatPourNoMot(static_cast<int>(no), eLangue::Francais, true, false));
        if (!mot)
            return 0;
        XMLGenerateurSynonymesImpl *syn = nullptr;
        XMLGenerateurSynonymesImpl *ant = nullptr;
        interface->DonneGenerateurSynAntImpl(mot.get(), true, &syn, &ant, PreferencesOuvrage(), {});
        std::unique_ptr<XMLGenerateurSynonymesImpl> const synonymes(syn);
        std::unique_ptr<XMLGenerateurSynonymesImpl> const antonymes(ant);
        EXPECT_NE(synonymes, nullptr);
        if (!synonymes)
            return 0;
        // The page is written whatever the record held.
        EXPECT_FALSE(synonymes->DonneXMLPartiel(XMLGenerateurGenerique::tcSynonymes).EstVide());
        std::size_t n = 0;
        for (auto const &superSens : synonymes->PreteSuperSens())
            n += superSens->niveaux.size();
        return n;
    };
    EXPECT_EQ(article(abime), 0u);
    EXPECT_GT(article(sain), 0u);
    EXPECT_EQ(article(abime), 0u) << "read again, still refused";
}

// A word's synonyms and antonyms records are read once and handed out again,
// the same as a fresh reading of the file; a word without a record stays
// without one; threads reading the same words get the same records.
TEST(ChargementModules, LesEnregistrementsDesMotsSontGardesUneFoisLus)
{
    UniChemin const chemin((DossierStage() + "/LingFR/Merlace.13S.FR.psi").toStdString(), UniChaine::kCodageUTF8);
    modules::SynonymesModule const donnees{chemin};
    dicoml::DonneesSynonymesML const fichier{chemin};
    std::vector<uint32_t> avec;
    uint32_t sans = 0;
    for (uint32_t no = 1; no < 100000 && avec.size() < 20; ++no)
        if (fichier.DonneStructureSynsMot(no))
            avec.push_back(no);
        else if (sans == 0)
            sans = no;
    ASSERT_EQ(avec.size(), 20u);
    ASSERT_NE(sans, 0u);
    auto const taille = [](std::shared_ptr<StructureSynsMot> const &m) {
        return m ? std::make_pair(static_cast<uint64_t>(m->superSens.Taille() + m->sens.Taille()), m->nombre)
                 : std::make_pair(uint64_t(0), uint64_t(0));
    };
    for (uint32_t no : avec) {
        SCOPED_TRACE(no);
        std::shared_ptr<StructureSynsMot> const premier = donnees.DonneStructureSynsMot(no);
        ASSERT_NE(premier, nullptr);
        EXPECT_EQ(donnees.DonneStructureSynsMot(no), premier);
        EXPECT_EQ(taille(premier), taille(fichier.DonneStructureSynsMot(no)));
        EXPECT_EQ(donnees.DonneStructureAntonymesMot(no), donnees.DonneStructureAntonymesMot(no));
        EXPECT_EQ(taille(donnees.DonneStructureAntonymesMot(no)), taille(fichier.DonneStructureAntonymesMot(no)))
            << "the antonyms record is the antonyms table's, not the synonyms'";
    }
    EXPECT_EQ(donnees.DonneStructureSynsMot(sans), nullptr);
    EXPECT_EQ(donnees.DonneStructureSynsMot(sans), nullptr);

    std::vector<std::thread> fils;
    std::atomic<int> erreurs = 0;
    for (int f = 0; f < 8; ++f)
        fils.emplace_back([&] {
            for (int tour = 0; tour < 50; ++tour)
                for (uint32_t no : avec)
                    if (donnees.DonneStructureSynsMot(no) != donnees.DonneStructureSynsMot(no))
                        ++erreurs;
        });
    for (std::thread &t : fils)
        t.join();
    EXPECT_EQ(erreurs.load(), 0);
}

// What the module keeps of the synonyms' words is found again by number, small
// or large, the first kept staying, while other threads keep and read words of
// their own.
TEST(ChargementModules, LesMotsGardesDesSynonymesSeRetrouventParNumero)
{
    auto const module = std::make_unique<modules::SynonymesModule>(
        UniChemin((DossierStage() + "/LingFR/Merlace.13S.FR.psi").toStdString(), UniChaine::kCodageUTF8));
    modules::SynonymesModule const &donnees = *module;
    auto const lien = [](char16_t const *forme) {
        modules::SynonymesModule::LienMot l;
        l.forme = UniChaine(forme);
        return l;
    };
    uint32_t const kNumeros[] = {1, 4095, 4096, 4097, (1u << 22) - 1, 1u << 22, 0xFFFFFFFFu};
    for (uint32_t no : kNumeros) {
        SCOPED_TRACE(no);
        EXPECT_EQ(donnees.Lien(no), nullptr);
        modules::SynonymesModule::LienMot const *garde = donnees.GardeLien(no, lien(u"premier"));
        ASSERT_NE(garde, nullptr);
        EXPECT_EQ(garde->forme, UniChaine(u"premier"));
        EXPECT_EQ(donnees.Lien(no), garde);
        EXPECT_EQ(donnees.GardeLien(no, lien(u"second")), garde) << "the first kept stays";
        EXPECT_EQ(donnees.Lien(no + 1000u), nullptr) << "a neighbour not kept is not found";
    }
    EXPECT_EQ(donnees.Lien(0), nullptr);

    std::vector<std::thread> fils;
    std::atomic<int> erreurs = 0;
    for (uint32_t f = 0; f < 8; ++f)
        fils.emplace_back([&, f] {
            for (uint32_t i = 0; i < 3000; ++i) {
                uint32_t const no = 10000 + i * 8 + f;
                UniChaine const forme(std::u16string(1, static_cast<char16_t>(u'a' + f)));
                modules::SynonymesModule::LienMot l;
                l.forme = forme;
                modules::SynonymesModule::LienMot const *garde = donnees.GardeLien(no, std::move(l));
                if (!garde || donnees.Lien(no) != garde || garde->forme != forme)
                    ++erreurs;
                if (i > 0) {
                    modules::SynonymesModule::LienMot const *avant = donnees.Lien(no - 8);
                    if (!avant || avant->forme != forme)
                        ++erreurs;
                }
            }
        });
    for (std::thread &t : fils)
        t.join();
    EXPECT_EQ(erreurs.load(), 0);
}
