// The histories' file across starts of the real program: the first start in a
// fresh home writes "Historique.json"; pages of real French and English words
// shown by a library controller go into it, and the next start reads them
// back whole and writes them back unchanged. A dictionaries request reaches
// a dictionaries window once one can be made, and the modules window stands
// in while none can.

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "Quorvel/dictionaries/CtrlBibliotheque.h"
#include "Quorvel/dictionaries/CtrlEtats.h"
#include "Quorvel/dictionaries/StockageHistoriqueNavigation.h"
#include "Quorvel/tests/correction-bout-en-bout/ProgrammeEnProcessus.h"
#include "Quorvel/library-window/FenDictionnaires.h"
#include "Quorvel/works/FenBibliotheque.h"

using namespace essais_correction;

namespace {

InterfaceRovavo_OptionRecherche Options(eLangue langue)
{
    InterfaceRovavo_OptionRecherche o;
    o.Langue = langue;
    return o;
}

// A dictionaries window that records what the application asks of it.
class FenDictionnairesEssai : public FenBibliotheque {
public:
    explicit FenDictionnairesEssai(ContextePerso *contexte) : FenBibliotheque(contexte), ctrl(contexte)
    {
        MetsCtrlBibliotheque(&ctrl);
    }
    QorvDefs::eTypeModule DonneTypeModule() const override { return QorvDefs::kModuleDictionnaires; }
    void Affiche() override { ++affichages; }
    CtrlBibliotheque ctrl;
    int affichages = 0;
};

} // namespace

TEST(HistoriqueDemarrage, FichierEcritAuPremierDemarrageEtReluAuSuivant)
{
    Appli *const appli = Appli::Instance();
    ASSERT_NE(appli, nullptr);
    StockageHistoriqueNavigation *const stockage = StockageHistoriqueNavigation::Instance();
    ASSERT_NE(stockage, nullptr);
    QString const chemin = stockage->DonneChemin();
    EXPECT_EQ(chemin, QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                          .filePath(QStringLiteral("Brenmar/Quorvel/Historique.json")));
    ASSERT_TRUE(QFileInfo::exists(chemin)) << chemin.toStdString();
    StockageHistoriqueNavigation::Contenu premier;
    EXPECT_TRUE(StockageHistoriqueNavigation::Deserialise(LisOctets(chemin).toStdString(), premier));

    std::shared_ptr<CtrlEtats> const historique = appli->DonneCtrlBibliotheque(0);
    historique->Vide();
    // The controller is the history's source, which titles its pages.
    CtrlBibliotheque ctrl(appli->DonneContextePerso());
    {
        for (auto const &[mot, langue] : {std::pair{u"maison", eLangue::Francais}, std::pair{u"house", eLangue::Anglais},
                                          std::pair{u"chat", eLangue::Francais}}) {
            UniChaine texte(mot);
            ASSERT_TRUE(ctrl.ChangeVedette(texte, nullptr, QorvDefs::kDicoDefinitions, Options(langue)));
        }
        ctrl.RetablisEtat(ctrl.DonneEtatPrecedent(), false);
        ctrl.SauvegardeHistorique();
    }
    int32_t courant = -1;
    std::vector<UniChaine> const titres = historique->DonneTitres(courant);
    ASSERT_EQ(titres.size(), 3u);
    QByteArray const ecrit = LisOctets(chemin);

    // The next start: the file read, the history rebuilt from it, the file
    // written back as it was.
    historique->Vide();
    StockageHistoriqueNavigation suivant(chemin);
    EXPECT_FALSE(suivant.EstFichierIllisible());
    StockageHistoriqueNavigation::MetsInstance(&suivant);
    RestaureHistoriqueDictionnaires(*appli->DonneContextePerso());
    int32_t courantRelu = -1;
    EXPECT_EQ(historique->DonneTitres(courantRelu), titres);
    EXPECT_EQ(courantRelu, courant);
    EXPECT_TRUE(suivant.Ecris());
    EXPECT_EQ(LisOctets(chemin), ecrit);
    StockageHistoriqueNavigation::MetsInstance(stockage);
    historique->Vide();
}

TEST(HistoriqueDemarrage, RequeteDesDictionnairesVersLaFenetre)
{
    Appli *const appli = Appli::Instance();
    ASSERT_NE(appli, nullptr);
    // The program's own window is set aside for the case's recording one, and
    // comes back at the end.
    ASSERT_TRUE(Appli::ExisteFabriqueFenModule(QorvDefs::kModuleDictionnaires));
    Appli::RetireFabriqueFenModule(QorvDefs::kModuleDictionnaires);
    if (FenModule *ouverte = appli->DonneFenModule(QorvDefs::kModuleDictionnaires, false))
        ouverte->Ferme(true);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(appli->DonneFenModule(QorvDefs::kModuleDictionnaires, false), nullptr);
    RequeteBibliotheque requete(UniChaine(u"maison"), eLangue::Francais);
    requete.MetsTypeOuvrage(QorvDefs::kDicoDefinitions);
    // Without a dictionaries window the modules window stands in.
    EXPECT_TRUE(appli->LanceRequeteDictionnaires(requete));

    FenDictionnairesEssai *fenetre = nullptr;
    Appli::InscrisFabriqueFenModule(QorvDefs::kModuleDictionnaires, [&fenetre](Appli &a) -> FenModule * {
        fenetre = new FenDictionnairesEssai(a.DonneContextePerso());
        return fenetre;
    });
    EXPECT_TRUE(appli->LanceRequeteDictionnaires(requete));
    ASSERT_NE(fenetre, nullptr);
    EXPECT_EQ(fenetre->affichages, 1);
    EXPECT_EQ(fenetre->ctrl.DonneVedette(), UniChaine(u"maison"));
    ASSERT_NE(fenetre->ctrl.DonneMotCourant(), nullptr);
    EXPECT_EQ(fenetre->ctrl.DonneCtrlOuvrages()->DonneTypeOuvrageCourant(), QorvDefs::kDicoDefinitions);
    // A request the active languages cannot run reaches nothing.
    EXPECT_FALSE(appli->LanceRequeteDictionnaires(RequeteBibliotheque()));
    EXPECT_EQ(fenetre->affichages, 1);

    Appli::RetireFabriqueFenModule(QorvDefs::kModuleDictionnaires);
    appli->RetireFenModule(fenetre);
    // The application's own follow-up of a new window runs first.
    QCoreApplication::processEvents();
    delete fenetre;
    appli->DonneCtrlBibliotheque(0)->Vide();
    FenDictionnaires::InscrisFabrique();
}
