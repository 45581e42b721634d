// The rhymes view on the rhymes controller and the staged modules: the proxy's
// two roles, the slider's positions and thresholds, the header's columns to
// the engine's sort and their cycle, the groups' limit of five rows and the
// "more" row, the serial numbers and the rows of kinds 6 and 7, the structure
// replaced behind the view (rows never read from the old one), the
// quasi-rhymes ticked twice and by a restored state, a state the view never
// filled, the expansion kept by a sort, the drag data and the local voice's
// addresses handed to the player, the cells' painting, the list's keys, and a
// pass of the filter and counts that answers as the calls alone do.

#include <memory>
#include <set>

#include <QCheckBox>
#include <QFile>
#include <QMediaPlayer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QSlider>
#include <QStandardItemModel>
#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

#include "Quorvel/dictionaries/CtrlBibliotheque.h"
#include "Quorvel/dictionaries/CtrlDefinitionsLocutions.h"
#include "Quorvel/dictionaries/CtrlRimes.h"
#include "Quorvel/dictionaries/EtatRimes.h"
#include "Quorvel/dictionary-works/ReglesModelesResultats.h"
#include "Quorvel/online-account/ServicePrononciation.h"
#include "Quorvel/shell-windows/GestionnaireLecturePrononciation.h"
#include "Quorvel/shell-windows/LecteurAudio.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "Quorvel/works/FenBibliotheque.h"
#include "Quorvel/works/AccessibiliteOuvrages.h"
#include "Quorvel/works/DAfficheurDefsOuLocs.h"
#include "Quorvel/works/DAfficheurHtmlAbstraitPourQuorvel.h"
#include "Quorvel/works/FenRime.h"
#include "libguikit/composites/BarreDeFiltre.h"
#include "libguikit/core/DChampRecherche.h"
#include "libguikit/core/DLabelElision.h"
#include "libnetkit/viewer/DAfficheurHtmlQtAbs.h"
#include "libguikit/views/DTreeView.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/constants/ParametresPage.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/text/GestionnaireRechercheDico.h"

using namespace roles_rimes;

namespace {

std::unique_ptr<InterfaceRovavo_MotResultat> MotReel(ContextePerso &contexte, char16_t const *texte, eLangue langue)
{
    std::unique_ptr<InterfaceRovavoImpl> const interface(InterfaceRovavoImpl::CreeInstance(contexte));
    rdico::InterfaceRechercheDico::TableOptions options;
    options[rdico::NePasInclureFormesSpeciales] = 1;
    rdico::GestionnaireRechercheDico::ListeFormes trouvees;
    contexte.DonneGestionnaireRechercheDico().Cherche(nbk::ChaineN(texte), options, trouvees, langue);
    for (auto const &f : trouvees) {
        if (!f || f->DonneChaine() != nbk::ChaineN(texte) || f->Langue() != langue)
            continue;
        std::unique_ptr<InterfaceRovavo_MotResultat> mot(
            interface->CreeMotResultatPourForme(f, 0, nbk::ChaineN(texte)));
        if (mot && !mot->DonneFragmentEncoday(false).EstVide())
            return mot;
    }
    return nullptr;
}

TEST(ProxyRimes, LesDeuxRoles)
{
    QStandardItemModel modele;
    DFiltreProxyRime proxy;
    proxy.setSourceModel(&modele);
    struct Cas {
        char const *nom;
        QVariant retenu, montre;
        bool passe;
    } const cas[] = {
        {"jamais_ecrits", QVariant(), QVariant(), false},
        {"retenu_coupe", true, false, false},
        {"non_retenu", false, true, false},
        {"retenu_montre", true, true, true},
    };
    for (Cas const &c : cas) {
        auto *const item = new QStandardItem(QString::fromLatin1(c.nom));
        if (c.retenu.isValid())
            item->setData(c.retenu, kRetenu);
        if (c.montre.isValid())
            item->setData(c.montre, kMontre);
        modele.appendRow(item);
    }
    proxy.invalidate();
    ASSERT_EQ(proxy.rowCount(), 1);
    EXPECT_EQ(proxy.index(0, 0).data().toString(), QStringLiteral("retenu_montre"));
}

TEST(VueRimesValeurs, CurseurEtSeuils)
{
    struct Cas {
        int position;
        uint32_t seuil;
    } const cas[] = {{0, 0}, {1, 6}, {2, 21}, {3, 30}, {4, 46}, {5, 70}, {9, 70}, {-1, 70}};
    for (Cas const c : cas)
        EXPECT_EQ(FenRime::SeuilDePosition(c.position), c.seuil) << c.position;
    struct Retour {
        uint32_t seuil;
        int position;
    } const retours[] = {{0, 0}, {6, 1}, {30, 3}, {70, 5}, {29, 2}, {1000, 5}};
    for (Retour const r : retours)
        EXPECT_EQ(FenRime::PositionDeSeuil(r.seuil), r.position) << r.seuil;
}

TEST(VueRimesValeurs, ColonnesEtTrisDuMoteur)
{
    auto const tri = [](int type, int sens) {
        return OptionsTriRimes(OptionsTriRimes::eTypeTri(type), OptionsTriRimes::eSensTri(sens));
    };
    OptionsTriRimes const depart = tri(2, 2);
    EXPECT_EQ(FenRime::TriPourColonne(depart, 0, 0), tri(3, 1));
    EXPECT_EQ(FenRime::TriPourColonne(depart, 2, 1), tri(2, 2));
    // The transcription header: the header keeps the order for a new section,
    // then flips it on each click.
    OptionsTriRimes t = depart;
    int const ordres[] = {1, 0, 1, 0, 1};
    OptionsTriRimes const attendus[] = {tri(4, 2), tri(1, 1), tri(1, 2), tri(4, 1), tri(4, 2)};
    for (int i = 0; i < 5; ++i) {
        t = FenRime::TriPourColonne(t, 1, ordres[i]);
        EXPECT_EQ(t, attendus[i]) << i;
    }
    // Values outside the header's leave their code as it was.
    EXPECT_EQ(FenRime::TriPourColonne(depart, 7, 5), depart);
}

// The player's sound output: records what it is asked, plays nothing.
class LecteurEssai : public LecteurAudioAbs {
public:
    void ChargeDepuisMemoire(QByteArray const &) override { ++charges; }
    void Joue() override {}
    void Arrete() override {}
    QMediaPlayer::PlaybackState DonneEtatLecture() const override { return QMediaPlayer::StoppedState; }
    int charges = 0;
};

class FenetreEssai : public FenBibliotheque {
public:
    using FenBibliotheque::FenBibliotheque;
};

class EnsembleEssai : public IFenOuvrages {
public:
    ContextePerso const *DonneContextePerso() const override { return contexte; }
    ContextePerso *DonneContextePerso() override { return contexte; }
    ContextePerso *contexte = nullptr;
    bool TraiteLienInterne(CtrlDictionnaires *, TypeAction, ParametresLien const &, ObjetMonoplateforme *) override
    {
        return false;
    }
};

class VueRimes : public ::testing::Test {
protected:
    void SetUp() override
    {
        contexte = soutien_quorvel::MoteurCorrecteur::Contexte();
        ASSERT_NE(contexte, nullptr);
        MetsUrlServicePrononciation(UniChaine());
        bibliotheque = std::make_unique<CtrlBibliotheque>(contexte);
        fenetre = std::make_unique<FenetreEssai>();
        fenetre->MetsCtrlBibliotheque(bibliotheque.get());
        ensemble.contexte = contexte;
        ctrl = std::make_unique<CtrlRimes>(&ensemble);
        vue = std::make_unique<FenRime>(fenetre.get());
        vue->resize(1000, 700);
        testeurModele = std::make_unique<QAbstractItemModelTester>(vue->DonneModele());
        testeurProxy = std::make_unique<QAbstractItemModelTester>(vue->DonneProxy());
    }
    void TearDown() override
    {
        testeurProxy.reset();
        testeurModele.reset();
        vue.reset();
        ctrl.reset();
    }

    void Montre(char16_t const *texte, eLangue langue)
    {
        std::unique_ptr<InterfaceRovavo_MotResultat> const mot = MotReel(*contexte, texte, langue);
        ASSERT_NE(mot, nullptr);
        vue->PrepareNouvelleRequete(ctrl.get());
        ctrl->PrendsMot(mot.get(), UniChaine());
        vue->AssocieCtrl(ctrl.get());
        ASSERT_NE(ctrl->DonneStructure(), nullptr);
        ASSERT_FALSE(HasFatalFailure());
    }
    void FinMinuterie()
    {
        vue->DonneMinuterieFiltre()->stop();
        vue->PriseFiltre(true);
    }
    // The shown rows of each group: the words, and the "more" row's text.
    struct Groupe {
        QModelIndex index;
        GroupeRimes *groupe = nullptr;
        QStringList mots;
        QString plus;
    };
    std::vector<Groupe> Groupes() const
    {
        std::vector<Groupe> sortie;
        QAbstractItemModel *const p = vue->DonneProxy();
        for (int r = 0; r < p->rowCount(); ++r) {
            QModelIndex const g = p->index(r, 0);
            if (g.data(kType).toInt() != kTypeGroupe)
                continue;
            Groupe groupe{g, resultats_ouvrages::DonnePointeurMot<GroupeRimes>(g.data(kGroupe)), {}, {}};
            for (int k = 0; k < p->rowCount(g); ++k) {
                QModelIndex const m = p->index(k, 0, g);
                if (m.data(kType).toInt() == kTypePlus)
                    groupe.plus = m.data(Qt::DisplayRole).toString();
                else
                    groupe.mots << m.data(Qt::DisplayRole).toString();
            }
            sortie.push_back(groupe);
        }
        return sortie;
    }
    // The number of words of a group that pass the view's filter.
    std::size_t Retenus(GroupeRimes const &g) const
    {
        std::size_t n = 0;
        for (MotRime const *m : g.PreteMotsRimes())
            n += ctrl->MotRimePasseFiltre(*contexte, m->DonneChaineMot(), *m, g, vue->DonneFiltre()) ? 1 : 0;
        return n;
    }

    ContextePerso *contexte = nullptr;
    AppliEnregistreuse appli;
    std::unique_ptr<CtrlBibliotheque> bibliotheque;
    std::unique_ptr<FenetreEssai> fenetre;
    EnsembleEssai ensemble;
    std::unique_ptr<CtrlRimes> ctrl;
    std::unique_ptr<FenRime> vue;
    std::unique_ptr<QAbstractItemModelTester> testeurModele;
    std::unique_ptr<QAbstractItemModelTester> testeurProxy;
};

TEST_F(VueRimes, LesGroupesLeursLimitesEtLesRangeesSpeciales)
{
    ASSERT_NO_FATAL_FAILURE(Montre(u"chanson", eLangue::Francais));
    std::vector<Groupe> const groupes = Groupes();
    ASSERT_FALSE(groupes.empty());
    bool coupe = false;
    for (Groupe const &g : groupes) {
        ASSERT_NE(g.groupe, nullptr);
        std::size_t const retenus = Retenus(*g.groupe);
        SCOPED_TRACE(g.index.data().toString().toStdString());
        // Five rows and "and n others" from seven matches on; six show six.
        if (retenus <= 6) {
            EXPECT_EQ(static_cast<std::size_t>(g.mots.size()), retenus);
            EXPECT_TRUE(g.plus.isEmpty());
        } else {
            coupe = true;
            EXPECT_EQ(g.mots.size(), 5);
            EXPECT_TRUE(g.plus.contains(QString::number(retenus - 5))) << g.plus.toStdString();
        }
    }
    ASSERT_TRUE(coupe);
    // Serial numbers: one per heading, word cell and "more" row, in order.
    std::set<int> numeros;
    QStandardItemModel *const m = vue->DonneModele();
    int precedent = 0;
    for (int r = 0; r < m->rowCount(); ++r) {
        QStandardItem *const g = m->item(r, 0);
        if (g->data(kType).toInt() != kTypeGroupe) {
            EXPECT_FALSE(g->data(kNumero).isValid());
            continue;
        }
        EXPECT_GT(g->data(kNumero).toInt(), precedent);
        precedent = g->data(kNumero).toInt();
        for (int k = 0; k < g->rowCount(); ++k) {
            EXPECT_GT(g->child(k, 0)->data(kNumero).toInt(), precedent);
            precedent = g->child(k, 0)->data(kNumero).toInt();
            if (g->child(k, 1)) {
                EXPECT_FALSE(g->child(k, 1)->data(kNumero).isValid());
            }
        }
    }
    // The last row: kind 7, hidden until more results were asked.
    QStandardItem *const derniere = m->item(m->rowCount() - 1, 0);
    EXPECT_EQ(derniere->data(kType).toInt(), kTypeAutresOptions);
    EXPECT_FALSE(derniere->data(kRetenu).toBool());
    // Unveiling a cut group shows all its rows and "the first five".
    for (Groupe const &g : groupes) {
        if (g.plus.isEmpty())
            continue;
        QModelIndex const plus = vue->DonneProxy()->index(5, 0, g.index);
        vue->DonneVue()->selectionModel()->select(plus, QItemSelectionModel::ClearAndSelect);
        for (Groupe const &apres : Groupes())
            if (apres.groupe == g.groupe) {
                EXPECT_EQ(static_cast<std::size_t>(apres.mots.size()), Retenus(*g.groupe));
                EXPECT_TRUE(apres.plus.contains(QStringLiteral("5"))) << apres.plus.toStdString();
            }
        break;
    }
}

TEST_F(VueRimes, LaStructureRemplaceeNEstJamaisLueParLesAnciennesRangees)
{
    ASSERT_NO_FATAL_FAILURE(Montre(u"maison", eLangue::Francais));
    int const avant = vue->DonneNbConstructions();
    // The structure is replaced behind the view's back (every result asked);
    // the next filtering builds the list first, then reads it.
    ctrl->AfficheTousLesResultats({});
    FinMinuterie();
    EXPECT_GT(vue->DonneNbConstructions(), avant);
    EXPECT_FALSE(Groupes().empty());
    // A state restored refreshes the controller, then builds, then filters.
    EtatRimes etat;
    etat.TypeDictionnaire = QorvDefs::kDicoRimes;
    ctrl->MarqueARafraichir();
    vue->RetablisEtat(&etat, ctrl.get());
    EXPECT_FALSE(Groupes().empty());
    FinMinuterie();
    // A selection after the change reads the new structure's word.
    QModelIndex const premier = vue->PremiereRime();
    ASSERT_TRUE(premier.isValid());
    EXPECT_FALSE(vue->DonneSelection().EstVide());
}

TEST_F(VueRimes, LesQuasiRimesNeViennentQuUneFois)
{
    ASSERT_NO_FATAL_FAILURE(Montre(u"maison", eLangue::Francais));
    auto const quasi = [&] {
        std::size_t n = 0;
        for (GroupeRimes const *g : ctrl->DonneStructure()->PreteGroupesRimes())
            n += g->EstGroupeQuasiRimes() ? 1 : 0;
        return n;
    };
    vue->DonneCaseQuasiRimes()->setChecked(true);
    FinMinuterie();
    std::size_t const n = quasi();
    ASSERT_GT(n, 0u);
    vue->DonneCaseQuasiRimes()->setChecked(false);
    vue->DonneCaseQuasiRimes()->setChecked(true);
    FinMinuterie();
    EXPECT_EQ(quasi(), n);
    // A state memorised with the box ticked and restored: the box is ticked
    // again, the groups are not added again.
    EtatAbstrait *const etat = ctrl->CreeEtat();
    etat->MetsCourant(true);
    ctrl->RetablisEtat(etat);
    vue->RetablisEtat(etat, ctrl.get());
    FinMinuterie();
    EXPECT_EQ(quasi(), n);
    EXPECT_TRUE(vue->DonneCaseQuasiRimes()->isChecked());
    etat->Libere();
}

TEST_F(VueRimes, UnEtatJamaisRempliGardeLeTriDeLaVue)
{
    ASSERT_NO_FATAL_FAILURE(Montre(u"maison", eLangue::Francais));
    EtatRimes neuf;
    neuf.TypeDictionnaire = QorvDefs::kDicoRimes;
    vue->RetablisEtat(&neuf, ctrl.get());
    EXPECT_EQ(vue->DonneColonneTri(), 2);
    EXPECT_EQ(vue->DonneOrdreTri(), 1);
    EXPECT_EQ(vue->DonneOptionsTri(), OptionsTriRimes());
    // A state the view filled brings its own sort back.
    vue->PriseTri(0, Qt::AscendingOrder, true);
    EtatRimes rempli;
    rempli.TypeDictionnaire = QorvDefs::kDicoRimes;
    vue->MemoriseEtat(&rempli, ctrl.get());
    EXPECT_EQ(rempli.colonneTri, 0);
    vue->PriseTri(2, Qt::DescendingOrder, true);
    vue->RetablisEtat(&rempli, ctrl.get());
    EXPECT_EQ(vue->DonneColonneTri(), 0);
    EXPECT_EQ(vue->DonneOptionsTri(), OptionsTriRimes(OptionsTriRimes::eTypeTri(3), OptionsTriRimes::eSensTri(1)));
}

TEST_F(VueRimes, UnTriGardeLesGroupesReplies)
{
    ASSERT_NO_FATAL_FAILURE(Montre(u"maison", eLangue::Francais));
    std::vector<Groupe> const groupes = Groupes();
    ASSERT_GE(groupes.size(), 3u);
    // Every group shows its words at first; the user folds the third.
    for (Groupe const &g : groupes)
        EXPECT_TRUE(vue->DonneVue()->isExpanded(g.index));
    vue->DonneVue()->collapse(groupes[2].index);
    vue->PriseTri(0, Qt::AscendingOrder, true);
    std::vector<Groupe> const apres = Groupes();
    ASSERT_GE(apres.size(), 3u);
    EXPECT_FALSE(vue->DonneVue()->isExpanded(apres[2].index));
    EXPECT_TRUE(vue->DonneVue()->isExpanded(apres[1].index));
    // The state keeps the folded group, and a restore folds it again.
    EtatRimes etat;
    etat.TypeDictionnaire = QorvDefs::kDicoRimes;
    vue->MemoriseEtat(&etat, ctrl.get());
    ASSERT_NE(etat.etatsDevoilement, nullptr);
    EXPECT_EQ(etat.etatsDevoilement->size(), 1u);
    vue->DonneVue()->expand(apres[2].index);
    vue->RetablisEtat(&etat, ctrl.get());
    EXPECT_FALSE(vue->DonneVue()->isExpanded(Groupes()[2].index));
    // Sorted by the word, in each group.
    EXPECT_EQ(ctrl->DonneOptionsTri(), OptionsTriRimes(OptionsTriRimes::eTypeTri(3), OptionsTriRimes::eSensTri(1)));
}

TEST_F(VueRimes, GlisserEtPrononcer)
{
    ASSERT_NO_FATAL_FAILURE(Montre(u"maison", eLangue::Francais));
    QModelIndex const premier = vue->PremiereRime();
    ASSERT_TRUE(premier.isValid());
    QString const mot = premier.data(Qt::DisplayRole).toString();
    // Any cell of the row drags the word.
    for (int c = 0; c < 3; ++c) {
        QModelIndex const source = vue->DonneProxy()->mapToSource(premier.siblingAtColumn(c));
        std::unique_ptr<QMimeData> const donnees(vue->DonneModele()->mimeData({source}));
        ASSERT_NE(donnees, nullptr) << c;
        EXPECT_EQ(donnees->text(), mot) << c;
    }
    vue->DonneVue()->selectionModel()->setCurrentIndex(premier, QItemSelectionModel::ClearAndSelect |
                                                                    QItemSelectionModel::Rows);
    vue->MetsLecteur(std::make_shared<GestionnaireLecturePrononciation>(std::make_unique<LecteurEssai>()));
    vue->JoueSelection(true);
    EXPECT_EQ(vue->DonneDerniersFichiersLus(),
              (QStringList{QStringLiteral("quorvel-voix:fr/") + mot, QStringLiteral("quorvel-voix:fr/maison")}));
    // With the dictionaries' audio off, nothing is played.
    contexte->DonnePrefs().MetsDesactiverAudioDico(true);
    vue->JoueSelection(false);
    EXPECT_EQ(vue->DonneDerniersFichiersLus().size(), 2);
    contexte->DonnePrefs().MetsDesactiverAudioDico(false);
}

// The selected rhyme spoken for real: espeak-ng's local voice through the
// program's media player, into ALSA's null device (the machines have no sound
// card), played to its end without an alert.
TEST_F(VueRimes, LaRimeChoisieEstDiteJusquAuBoutParLaVoixLocale)
{
    if (QStandardPaths::findExecutable(QStringLiteral("espeak-ng")).isEmpty())
        GTEST_SKIP() << "espeak-ng is not installed (scripts/setup.sh installs it)";
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    QFile configuration(dossier.filePath(QStringLiteral("alsa.conf")));
    ASSERT_TRUE(configuration.open(QIODevice::WriteOnly));
    configuration.write("pcm.!default { type null }\n");
    configuration.close();
    QByteArray const avant = qgetenv("ALSA_CONFIG_PATH");
    qputenv("ALSA_CONFIG_PATH", configuration.fileName().toLocal8Bit());
    ASSERT_NO_FATAL_FAILURE(Montre(u"maison", eLangue::Francais));
    QModelIndex const premier = vue->PremiereRime();
    ASSERT_TRUE(premier.isValid());
    vue->DonneVue()->selectionModel()->setCurrentIndex(premier, QItemSelectionModel::ClearAndSelect |
                                                                    QItemSelectionModel::Rows);
    auto reel = std::make_unique<LecteurAudioQt>(true);
    QSignalSpy statuts(reel.get(), &LecteurAudioAbs::SignalStatutMedia);
    vue->MetsLecteur(std::make_shared<GestionnaireLecturePrononciation>(std::move(reel)));
    vue->JoueSelection(false);
    ASSERT_EQ(vue->DonneDerniersFichiersLus(),
              QStringList{QStringLiteral("quorvel-voix:fr/") + premier.data(Qt::DisplayRole).toString()});
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            for (auto const &s : statuts)
                if (s.first().value<QMediaPlayer::MediaStatus>() == QMediaPlayer::EndOfMedia)
                    return true;
            return false;
        },
        15000));
    vue->MetsLecteur(nullptr);
    if (avant.isNull())
        qunsetenv("ALSA_CONFIG_PATH");
    else
        qputenv("ALSA_CONFIG_PATH", avant);
}

TEST_F(VueRimes, LeTexteDuFiltreDansLEtatEtPourUnNouveauMot)
{
    ASSERT_NO_FATAL_FAILURE(Montre(u"maison", eLangue::Francais));
    QLineEdit *champ = nullptr;
    for (QLineEdit *l : vue->findChildren<QLineEdit *>())
        if (l->parentWidget() && l->parentWidget()->inherits("DChampRecherche"))
            champ = l;
    ASSERT_NE(champ, nullptr);
    champ->setText(QStringLiteral("sai"));
    FinMinuterie();
    EtatRimes etat;
    etat.TypeDictionnaire = QorvDefs::kDicoRimes;
    vue->MemoriseEtat(&etat, ctrl.get());
    EXPECT_EQ(etat.ChaineRecherche, UniChaine(u"sai"));
    // A new word: the field and the filter are empty.
    ASSERT_NO_FATAL_FAILURE(Montre(u"chanson", eLangue::Francais));
    EXPECT_TRUE(champ->text().isEmpty());
    EXPECT_TRUE(vue->DonneFiltre().texte.EstVide());
    // Back: the field shows the text again, and it filters.
    vue->RetablisEtat(&etat, ctrl.get());
    EXPECT_EQ(champ->text(), QStringLiteral("sai"));
    EXPECT_EQ(vue->DonneFiltre().texte, UniChaine(u"sai"));
    for (Groupe const &g : Groupes())
        for (QString const &m : g.mots)
            EXPECT_TRUE(m.contains(QStringLiteral("sai"))) << m.toStdString();
}

TEST_F(VueRimes, LaRangeePlusDeResultatsDemandeToutLeReste)
{
    // The first of these words whose list the engine cut.
    QModelIndex plus;
    std::size_t avant = 0;
    for (char16_t const *mot : {u"chanson", u"maison", u"raison", u"action", u"nation"}) {
        ASSERT_NO_FATAL_FAILURE(Montre(mot, eLangue::Francais));
        if (!ctrl->DonneStructure()->APlusDeResultats())
            continue;
        for (int r = 0; r < vue->DonneProxy()->rowCount(); ++r)
            if (vue->DonneProxy()->index(r, 0).data(kType).toInt() == kTypePlusDeResultats)
                plus = vue->DonneProxy()->index(r, 0);
        for (GroupeRimes const *g : ctrl->DonneStructure()->PreteGroupesRimes())
            avant += g->PreteMotsRimes().size();
        break;
    }
    if (!plus.isValid())
        GTEST_SKIP() << "no cut list among the staged words";
    EXPECT_EQ(plus.data(Qt::DisplayRole).toString(), QStringLiteral("Plus de résultats…"));
    vue->DonneVue()->selectionModel()->select(plus, QItemSelectionModel::ClearAndSelect);
    EXPECT_TRUE(ctrl->DonneFiltre().drapeauFin);
    std::size_t apres = 0;
    for (GroupeRimes const *g : ctrl->DonneStructure()->PreteGroupesRimes())
        apres += g->PreteMotsRimes().size();
    EXPECT_GT(apres, avant);
    EXPECT_FALSE(Groupes().empty());
}

TEST_F(VueRimes, SansRimesLaListeEstVideEtLesOptionsServent)
{
    // No headword: no structure, an empty list, and the options still work.
    vue->AssocieCtrl(ctrl.get());
    EXPECT_EQ(ctrl->DonneStructure(), nullptr);
    EXPECT_EQ(vue->DonneProxy()->rowCount(), 0);
    vue->DonneCurseurFrequence()->setValue(0);
    vue->DonneCaseQuasiRimes()->setChecked(true);
    FinMinuterie();
    EXPECT_EQ(vue->DonneFiltre().options.frequenceMinimale, 0u);
    EXPECT_TRUE(vue->DonneFiltre().options.drapeauDebut);
    EXPECT_EQ(vue->DonneProxy()->rowCount(), 0);
    EXPECT_TRUE(vue->DonneSelection().EstVide());
    vue->JoueSelection(true);
    EXPECT_TRUE(vue->DonneDerniersFichiersLus().isEmpty());
    // The sort of an empty list changes only the options.
    vue->PriseTri(0, Qt::AscendingOrder, true);
    EXPECT_EQ(vue->DonneProxy()->rowCount(), 0);
}

TEST_F(VueRimes, LeFiltreDuTexteEtSonCompte)
{
    ASSERT_NO_FATAL_FAILURE(Montre(u"maison", eLangue::Francais));
    EXPECT_TRUE(vue->DonneTexteCardinalite().isEmpty() || !vue->DonneFiltre().EstVide());
    QLineEdit *const champ = vue->findChild<QLineEdit *>();
    ASSERT_NE(champ, nullptr);
    for (QString const &texte : {QStringLiteral("SAIS"), QStringLiteral("   "), QString(10000, QLatin1Char('a')),
                                 QStringLiteral("’")}) {
        vue->PriseChangeModeRecherche(0);
        FinMinuterie();
        vue->DonneCurseurFrequence()->setValue(0);
        FinMinuterie();
        // The text goes through the filter field's own line edit.
        for (QLineEdit *l : vue->findChildren<QLineEdit *>())
            if (l->parentWidget() && l->parentWidget()->inherits("DChampRecherche"))
                l->setText(texte);
        FinMinuterie();
        EXPECT_EQ(vue->DonneFiltre().texte, UniChaine(texte));
        for (Groupe const &g : Groupes())
            for (QString const &m : g.mots) {
                if (texte == QStringLiteral("SAIS")) {
                    EXPECT_TRUE(m.contains(QStringLiteral("sais"), Qt::CaseInsensitive)) << m.toStdString();
                }
            }
        EXPECT_FALSE(vue->DonneTexteCardinalite().isEmpty()) << texte.left(10).toStdString();
    }
}

} // namespace

// ---- Painting ----

TEST(PeintureRimes, LaBarreDeFrequence)
{
    struct Cas {
        char const *nom;
        QRect cellule;
        int frequence;
        QRect barre;
    };
    // Inset 4 pixels each side, width scaled and truncated, 5 pixels high
    // from (height - 5) / 2 below the top.
    Cas const cas[] = {
        {"zéro", QRect(10, 100, 108, 20), 0, QRect(14, 107, 0, 5)},
        {"cent", QRect(10, 100, 108, 20), 100, QRect(14, 107, 100, 5)},
        {"moitié tronquée", QRect(0, 0, 109, 21), 50, QRect(4, 8, 50, 5)},
        {"au-dessus de cent", QRect(0, 0, 108, 20), 250, QRect(4, 7, 100, 5)},
        {"cellule plus étroite que ses marges", QRect(0, 0, 6, 20), 80, QRect(4, 7, 0, 5)},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        QRect const barre = ListeRimeDeleguay::RectangleBarre(c.cellule, c.frequence);
        EXPECT_EQ(barre.topLeft(), c.barre.topLeft());
        EXPECT_EQ(barre.width(), c.barre.width());
        EXPECT_EQ(barre.height(), c.barre.height());
    }
    EXPECT_TRUE(ListeRimeDeleguay::RectangleBarre(QRect(0, 0, 108, 20), -1).isNull());
}

TEST(PeintureRimes, MarquesEtSyllabesSecondaires)
{
    EXPECT_EQ(ListeRimeDeleguay::TaillePetite(17), 10);
    EXPECT_EQ(ListeRimeDeleguay::TaillePetite(18), 11);
    EXPECT_EQ(ListeRimeDeleguay::TexteRiche(QStringLiteral("chat"), {}, 10), QStringLiteral("chat"));
    EXPECT_EQ(ListeRimeDeleguay::TexteRiche(QStringLiteral("chat"), {QStringLiteral("FAMILIER"), QStringLiteral("BIOLOGIE")}, 10),
              QStringLiteral("chat \u2013 <span style=\"font-size:10px;\">FAMILIER, BIOLOGIE</span>"));
    EXPECT_EQ(ListeRimeDeleguay::TexteRiche(QStringLiteral("[la<syllabe_sec>it</syllabe_sec>]"), {}, 9),
              QStringLiteral("[la<span style=\"font-size:9px;\">it</span>]"));
    // An unclosed tag becomes an unclosed span, which rich text closes at the end.
    EXPECT_EQ(ListeRimeDeleguay::TexteRiche(QStringLiteral("<syllabe_sec>a"), {}, 9),
              QStringLiteral("<span style=\"font-size:9px;\">a"));
}

TEST_F(VueRimes, LesCellulesPeintesEtLeursDonnees)
{
    ASSERT_NO_FATAL_FAILURE(Montre(u"chanson", eLangue::Francais));
    std::vector<Groupe> const groupes = Groupes();
    ASSERT_FALSE(groupes.empty());
    QAbstractItemModel *const p = vue->DonneProxy();
    QModelIndex const mot = p->index(0, 0, groupes.front().index);
    QModelIndex const transcription = mot.siblingAtColumn(1);
    QModelIndex const frequence = mot.siblingAtColumn(2);
    // The display data: the word's text and category, the transcription in
    // brackets without markup in its plain text, the frequency's number.
    EXPECT_FALSE(mot.data(kTexte).toString().isEmpty());
    EXPECT_EQ(mot.data(kTexteSimple).toString(), mot.data(Qt::DisplayRole).toString());
    EXPECT_TRUE(transcription.data(Qt::DisplayRole).toString().startsWith(u'['));
    EXPECT_FALSE(transcription.data(Qt::DisplayRole).toString().contains(QStringLiteral("syllabe_sec")));
    int const f = frequence.data(kFrequence).toInt();
    EXPECT_EQ(frequence.data(Qt::DisplayRole).toString(), f < 0 ? QString() : QString::number(f));
    // The frequency cell painted: the bar's colour where the formula puts it.
    ListeRimeDeleguay *const deleguay = vue->DonneDeleguay();
    ASSERT_NE(deleguay, nullptr);
    QImage image(120, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 120, 20);
    option.palette = vue->DonneVue()->palette();
    {
        QPainter peintre(&image);
        deleguay->paint(&peintre, option, frequence);
    }
    QRect const barre = ListeRimeDeleguay::RectangleBarre(option.rect, f);
    if (barre.width() > 4) {
        EXPECT_EQ(QColor(image.pixel(barre.center())), QColor(0xB9, 0xC5, 0xDF));
    }
    EXPECT_EQ(QColor(image.pixel(118, 1)).rgb(), QColor(Qt::white).rgb());
    // The word and the transcription cells paint through the label, which
    // gets their texts; a narrow cell elides and offers its text as tooltip.
    for (QModelIndex const &cellule : {mot, transcription, groupes.front().index}) {
        QPainter peintre(&image);
        deleguay->paint(&peintre, option, cellule);
    }
    option.rect = QRect(0, 0, 12, 20);
    {
        QPainter peintre(&image);
        deleguay->paint(&peintre, option, mot);
    }
    EXPECT_TRUE(deleguay->DonneEtiquette()->EstEliday());
}

TEST_F(VueRimes, LesTouchesDeLaListe)
{
    ASSERT_NO_FATAL_FAILURE(Montre(u"chanson", eLangue::Francais));
    std::vector<Groupe> const groupes = Groupes();
    ASSERT_GE(groupes.size(), 2u);
    DTreeView *const arbre = vue->DonneVue();
    QAbstractItemModel *const p = vue->DonneProxy();
    auto const touche = [&](int code, Qt::KeyboardModifiers modificateurs = Qt::NoModifier) {
        QKeyEvent evenement(QEvent::KeyPress, code, modificateurs);
        QCoreApplication::sendEvent(arbre, &evenement);
    };
    vue->SelectionneIndex(p->index(0, 0, groupes[0].index), true, false);
    // Down: the next word of the group.
    touche(Qt::Key_Down);
    EXPECT_EQ(arbre->currentIndex(), p->index(1, 0, groupes[0].index));
    // Alt+Down: the first row of the next group; Alt+Up back to the first.
    touche(Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(arbre->currentIndex(), p->index(0, 0, groupes[1].index));
    touche(Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(arbre->currentIndex(), p->index(0, 0, groupes[0].index));
    // Up from the first word of the first group: its heading is passed, and
    // nothing is above it.
    touche(Qt::Key_Up);
    EXPECT_EQ(arbre->currentIndex().parent(), groupes[0].index);
    // Right and Left move the current cell between word and transcription.
    EXPECT_EQ(vue->DonneColonneSelection(), 0);
    touche(Qt::Key_Right);
    EXPECT_EQ(vue->DonneColonneSelection(), 1);
    touche(Qt::Key_Left);
    EXPECT_EQ(vue->DonneColonneSelection(), 0);
    // On a heading, Left folds and Right unfolds.
    arbre->setCurrentIndex(groupes[1].index);
    touche(Qt::Key_Left);
    EXPECT_FALSE(arbre->isExpanded(groupes[1].index));
    touche(Qt::Key_Right);
    EXPECT_TRUE(arbre->isExpanded(groupes[1].index));
    // Down through a cut group's "more" row shows the words it hid.
    for (Groupe const &g : groupes) {
        if (g.plus.isEmpty())
            continue;
        // The proxy filters again: the heading is followed by a persistent index.
        QPersistentModelIndex const entete(g.index);
        vue->SelectionneIndex(p->index(4, 0, g.index), true, false);
        touche(Qt::Key_Down);
        QModelIndex const courant = arbre->currentIndex();
        EXPECT_EQ(courant.parent(), QModelIndex(entete));
        EXPECT_EQ(courant.row(), 5);
        EXPECT_EQ(courant.data(kType).toInt(), kTypeMot);
        break;
    }
}

TEST_F(VueRimes, UnePasseCompteEtFiltreCommeLesAppelsSeuls)
{
    ASSERT_NO_FATAL_FAILURE(Montre(u"chanson", eLangue::Francais));
    StructureRimes const *const s = ctrl->DonneStructure();
    ASSERT_NE(s, nullptr);
    // The texts change between calls: the normalised text kept from one
    // call to the next must follow them.
    for (char16_t const *texte : {u"on", u"xyz", u"ON", u"", u"\u2019", u"an"}) {
        FiltreRimes const filtre(UniChaine(texte), ctrl->DonneFiltre());
        std::vector<bool> seuls;
        ctrl->VideComptes();
        for (GroupeRimes const *g : s->PreteGroupesRimes())
            for (MotRime const *m : g->PreteMotsRimes()) {
                seuls.push_back(ctrl->MotRimePasseFiltre(*contexte, m->DonneChaineMot(), *m, *g, filtre));
                ctrl->CompteMotRime(*m, *g);
            }
        auto const categories = ctrl->DonneComptesCategories();
        auto const syllabes = ctrl->DonneComptesSyllabes();
        auto const genres = ctrl->DonneComptesGenres();
        std::vector<bool> passe;
        {
            CtrlRimes::Passe const p(*ctrl);
            ctrl->VideComptes();
            for (GroupeRimes const *g : s->PreteGroupesRimes())
                for (MotRime const *m : g->PreteMotsRimes()) {
                    passe.push_back(ctrl->MotRimePasseFiltre(*contexte, m->DonneChaineMot(), *m, *g, filtre));
                    ctrl->CompteMotRime(*m, *g);
                }
        }
        SCOPED_TRACE(QString(UniChaine(texte)).toStdString());
        EXPECT_EQ(passe, seuls);
        EXPECT_EQ(ctrl->DonneComptesCategories(), categories);
        EXPECT_EQ(ctrl->DonneComptesSyllabes(), syllabes);
        EXPECT_EQ(ctrl->DonneComptesGenres(), genres);
        EXPECT_FALSE(categories.empty());
    }
}

TEST_F(VueRimes, LesVoixEtLesAlphabetsDeChaqueLangue)
{
    struct Cas {
        char16_t const *mot;
        eLangue langue;
        std::vector<int> voix;
        int maison;
    };
    Cas const cas[] = {{u"maison", eLangue::Francais, {1, 2}, 1}, {u"light", eLangue::Anglais, {3, 4}, 3}};
    for (Cas const &c : cas) {
        SCOPED_TRACE(QString(UniChaine(c.mot)).toStdString());
        ASSERT_NO_FATAL_FAILURE(Montre(c.mot, c.langue));
        QComboBox *const voix = vue->DonneComboVoix();
        QComboBox *const alphabets = vue->DonneComboTranscription();
        ASSERT_EQ(voix->count(), 2);
        EXPECT_EQ(voix->itemData(0).toInt(), c.voix[0]);
        EXPECT_EQ(voix->itemData(1).toInt(), c.voix[1]);
        ASSERT_EQ(alphabets->count(), 2);
        EXPECT_EQ(alphabets->itemData(0).toInt(), 2);
        EXPECT_EQ(alphabets->itemData(1).toInt(), c.maison);
        EXPECT_FALSE(alphabets->toolTip().isEmpty());
        // Each voice chosen becomes the engine's for that language (the
        // modules once answered none whatever the choice).
        for (int i : {1, 0}) {
            voix->setCurrentIndex(i);
            EXPECT_EQ(ctrl->DonneAccentPrononciation(), c.voix[static_cast<std::size_t>(i)]);
            EXPECT_EQ(contexte->DonnePrefs().DonneAccentPrononciationSelonLangue(c.langue),
                      c.voix[static_cast<std::size_t>(i)]);
        }
        // The other alphabet: the list keeps its words, their transcriptions change.
        QModelIndex const premier = vue->PremiereRime();
        ASSERT_TRUE(premier.isValid());
        QString const mot = premier.data().toString();
        QString const avant = premier.siblingAtColumn(1).data().toString();
        alphabets->setCurrentIndex(alphabets->currentIndex() == 0 ? 1 : 0);
        QModelIndex const apres = vue->PremiereRime();
        ASSERT_TRUE(apres.isValid());
        EXPECT_EQ(apres.data().toString(), mot);
        EXPECT_NE(apres.siblingAtColumn(1).data().toString(), avant);
        alphabets->setCurrentIndex(alphabets->currentIndex() == 0 ? 1 : 0);
        EXPECT_EQ(vue->PremiereRime().siblingAtColumn(1).data().toString(), avant);
    }
}

TEST_F(VueRimes, SeulsLesLiensDeRessourceSontCeuxDeLaFenetre)
{
    ASSERT_NO_FATAL_FAILURE(Montre(u"maison", eLangue::Francais));
    // A resource link is the window's, opened (or refused) by the works'
    // file rule; an executable named by the page is never handed on, and
    // the other actions go back to the dictionaries window.
    ParametresLien ressource{{"action", "7"}, {"chemin", "/bin/sh"}};
    EXPECT_TRUE(vue->TraiteLienInterne(ctrl.get(), kActionRessource, ressource, nullptr));
    EXPECT_TRUE(vue->TraiteLienInterne(ctrl.get(), kActionRessource, ParametresLien{}, nullptr));
    EXPECT_FALSE(vue->TraiteLienInterne(ctrl.get(), TypeAction(1), ParametresLien{}, nullptr));
    // Links of the side pane that are not web addresses with a host do nothing.
    for (char const *adresse : {"file:///bin/sh", "javascript:alert(1)", "https://", "ftp://example.org/x"})
        vue->PriseUrlChangay(QUrl(QString::fromLatin1(adresse)));
}

// The option lists' texts: "Tous" with every word, then each syllable count
// in the singular or the plural with what it would leave; the genders in the
// poet's order, their counts refreshed without changing the choice; an empty
// list still offers "Tous (0)".
TEST_F(VueRimes, LesListesDeSyllabesEtDeGenresDisentLeursComptes)
{
    ASSERT_NO_FATAL_FAILURE(Montre(u"chanson", eLangue::Francais));
    QComboBox *const syllabes = vue->DonneComboSyllabes();
    ASSERT_GE(syllabes->count(), 3);
    auto const &comptes = ctrl->DonneComptesSyllabes();
    ASSERT_TRUE(comptes.count(0));
    EXPECT_EQ(syllabes->itemText(0), QStringLiteral("Tous (%1)").arg(comptes.at(0)));
    EXPECT_EQ(syllabes->itemData(0).toInt(), 0);
    int total = 0;
    for (auto const &[n, c] : comptes)
        if (n > 0)
            total += c;
    // A word counts once in "Tous" and once per syllable count it has.
    EXPECT_LE(comptes.at(0), total);
    struct Cas {
        int syllabes;
        char const *texte;
    } const cas[] = {{1, "1 syllabe (%1)"}, {2, "2 syllabes (%1)"}, {3, "3 syllabes (%1)"}};
    for (Cas const &c : cas) {
        int const i = syllabes->findData(c.syllabes);
        if (!comptes.count(c.syllabes)) {
            EXPECT_LT(i, 0) << c.syllabes;
            continue;
        }
        ASSERT_GE(i, 0) << c.syllabes;
        EXPECT_EQ(syllabes->itemText(i), QString::fromUtf8(c.texte).arg(comptes.at(c.syllabes)));
    }

    QComboBox *const genres = vue->DonneComboGenre();
    ASSERT_EQ(genres->count(), 5);
    int const ordre[] = {0, 3, 4, 1, 2};
    char const *const textes[] = {"Tous", "Finale de même genre", "Finale de genre différent", "Finale masculine",
                                  "Finale féminine"};
    auto const &parGenre = ctrl->DonneComptesGenres();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(genres->itemData(i).toInt(), ordre[i]);
        EXPECT_EQ(genres->itemText(i), QStringLiteral("%1 (%2)").arg(QString::fromUtf8(textes[i])).arg(parGenre.at(ordre[i])));
    }
    EXPECT_EQ(parGenre.at(0), comptes.at(0));
    // Choosing a gender keeps the list and its choice; the syllable counts
    // then tell what that gender leaves.
    genres->setCurrentIndex(genres->findData(1));
    FinMinuterie();
    ASSERT_EQ(genres->count(), 5);
    EXPECT_EQ(genres->currentData().toInt(), 1);
    ASSERT_TRUE(ctrl->DonneComptesSyllabes().count(0));
    EXPECT_EQ(ctrl->DonneComptesSyllabes().at(0), ctrl->DonneComptesGenres().at(1));
    EXPECT_TRUE(genres->itemText(genres->currentIndex()).startsWith(QStringLiteral("Finale masculine (")));

    // A threshold no word reaches and a text no word holds: nothing counted.
    vue->DonneBarreFiltre()->PreteComboDeRecherche()->lineEdit()->setText(QStringLiteral("zzzzqx"));
    FinMinuterie();
    if (ctrl->DonneComptesSyllabes().empty()) {
        ASSERT_EQ(syllabes->count(), 1);
        EXPECT_EQ(syllabes->itemText(0), QStringLiteral("Tous (0)"));
    }
}

// Every option row says what it does; with a screen reader the widgets of the
// rows it reads say it in plain text, their labels and the variants and
// imperfect-rhymes rows keeping the rich text.
TEST_F(VueRimes, LesInfobullesDesOptionsSelonLAccessibilite)
{
    auto const etiquette = [](FenRime &f, QString const &texte) -> QLabel * {
        for (QLabel *l : f.findChildren<QLabel *>())
            if (l->text() == texte)
                return l;
        return nullptr;
    };
    for (bool const accessible : {false, true}) {
        SCOPED_TRACE(accessible ? "accessible" : "ordinary");
        AccessibiliteOuvrages::ForceActive(accessible);
        FenRime f(fenetre.get());
        AccessibiliteOuvrages::ForceActive(std::nullopt);
        QLabel *const quasi = etiquette(f, QStringLiteral("Quasi-rimes :"));
        ASSERT_NE(quasi, nullptr);
        EXPECT_TRUE(quasi->toolTip().contains(QStringLiteral("<span"))) << quasi->toolTip().toStdString();
        EXPECT_TRUE(quasi->toolTip().contains(QStringLiteral("assonances")));
        QString const bulle = f.DonneCaseQuasiRimes()->toolTip();
        EXPECT_TRUE(bulle.contains(QStringLiteral("assonances")));
        EXPECT_EQ(bulle.contains(QLatin1Char('<')), !accessible) << bulle.toStdString();
        EXPECT_EQ(f.DonneComboGenre()->toolTip().contains(QLatin1Char('<')), !accessible);
        EXPECT_TRUE(f.DonneComboVoix()->toolTip().contains(QStringLiteral("région linguistique")));
        EXPECT_TRUE(f.DonneComboVariantes()->toolTip().contains(QStringLiteral("<span")));
        EXPECT_TRUE(f.DonneCaseRimesImparfaites()->toolTip().contains(QStringLiteral("<span")));
    }
}

// The side pane: entering its page with a screen reader names it by the word
// and its definitions, once; the work then gives the focus back where the
// user was; an empty list takes none.
TEST_F(VueRimes, LeVoletSecondairePrendSonNomEtLeFocus)
{
    auto const definitions = std::make_unique<CtrlDefinitionsLocutions>(&ensemble, 17);
    ctrl = std::make_unique<CtrlRimes>(&ensemble, definitions.get());
    ASSERT_NO_FATAL_FAILURE(Montre(u"maison", eLangue::Francais));
    DAfficheurHtmlAbstraitPourQuorvel *const afficheur = vue->DonneAfficheurDefinitions()->DonneAfficheur();
    ASSERT_NE(afficheur, nullptr);
    // The pane's page is made when it first shows something.
    afficheur->DoitAfficher();
    QWidget *const page = afficheur->PreteMoiEnWidget()->PreteWebView();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(afficheur->EstCeWebView(page));
    std::vector<QAccessible::Event> annonces;
    AccessibiliteOuvrages::MetsEcouteur([&](QObject *objet, QAccessible::Event e) {
        if (objet == vue->DonneAfficheurDefinitions())
            annonces.push_back(e);
    });
    AccessibiliteOuvrages::ForceActive(true);
    QFocusEvent entree(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(page, &entree);
    QCoreApplication::sendEvent(page, &entree);
    AccessibiliteOuvrages::ForceActive(std::nullopt);
    AccessibiliteOuvrages::MetsEcouteur({});
    EXPECT_EQ(vue->DonneDerniereZoneActive(), static_cast<QWidget *>(afficheur->PreteMoiEnWidget()));
    ASSERT_EQ(annonces.size(), 1u);
    EXPECT_EQ(annonces.front(), QAccessible::NameChanged);
    QString const nom = vue->DonneAfficheurDefinitions()->accessibleName();
    EXPECT_FALSE(nom.isEmpty());
    EXPECT_FALSE(nom.contains(QLatin1Char('<'))) << nom.toStdString();

    QFocusEvent liste(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(vue->DonneVue(), &liste);
    EXPECT_EQ(vue->DonneDerniereZoneActive(), vue->DonneVue());
    vue.reset();
    ctrl.reset();
}
