// The word-family view on the real viewer and the staged modules: a rebuild
// selects the family's first word, the filter runs once after a pause with its
// count, the censored word's settings row, zoom by Ctrl and the wheel, the
// definitions pane following the selection and its double clicks, its text for
// a screen reader, composed input going to the headword field, the focus, the
// history states, the splitter, printing to PDF, and only web and mail links
// leaving the program.

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPrinter>
#include <QProcess>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWheelEvent>

#include "Quorvel/dictionaries/CtrlBibliotheque.h"
#include "Quorvel/dictionaries/EtatAbstrait.h"
#include "Quorvel/library-window/FenDictionnaires.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/works/DAfficheurDefsOuLocs.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "Quorvel/tests/works/FamilleReelle.h"
#include "Quorvel/tests/works/PagesReelles.h"
#include "Quorvel/works/AccessibiliteOuvrages.h"
#include "Quorvel/works/DAfficheurHtmlAbstraitPourQuorvel.h"
#include "Quorvel/works/DAfficheurHtmlQWebKit.h"
#include "Quorvel/works/DOuvrageListeDelegate.h"
#include "Quorvel/works/EntreeListeOuvrage.h"
#include "Quorvel/works/FenOuvrageListe.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libguikit/composites/BarreDeFiltre.h"
#include "libguikit/core/DChampRecherche.h"
#include "libguikit/core/DMiniSplitter.h"
#include "libguikit/views/DTreeView.h"
#include "libnetkit/viewer/DAfficheurHtmlQtAbs.h"
#include "libparlance/types/IdMot.h"

namespace {

using famille_reelle::Groupes;
using famille_reelle::Mot;

// The definitions beside the list: its page names the word the family
// controller was last given, and it records what it is asked.
class DefinitionsEssai : public CtrlDefinitionsLocutions {
public:
    void ChercheVedette(UniChaine const &v, InterfaceRovavo_MotResultat const *, int) override { appels << QStringLiteral("ChercheVedette ") + QString(v); }
    void PrendsMot(InterfaceRovavo_MotResultat const *m, UniChaine const &) override
    {
        appels << QStringLiteral("PrendsMot ") + (m ? QString(m->ChaineMot()) : QString());
    }
    bool RafraichisSiNecessaire() override { return false; }
    UniChaine DonneDonneesEtat() override
    {
        return UniChaine(avantContenu + QStringLiteral("<p>définition de %1</p>").arg(mot));
    }
    UniChaine DonneTitrePage(UniChaine const &, bool) override { return UniChaine(QStringLiteral("Définitions")); }
    eLangue DonneLangue() const override { return eLangue::Francais; }
    QString mot;
    QString avantContenu;
    QStringList appels;
};

class FamilleVue : public famille_reelle::CtrlFamilleEssai {
public:
    QorvDefs::eTypeDictionnaire DonneTypeOuvrage() const override { return static_cast<QorvDefs::eTypeDictionnaire>(6); }
    CtrlDefinitionsLocutions *DonneCtrlDefinitions() const override { return definitions; }
    bool ASelection() const override { return selection; }
    bool EstAccesControle() const override { return censure; }
    UniChaine DonneTitrePage(UniChaine const &, bool) override { return UniChaine(QStringLiteral("Famille")); }
    void MetsListeMots(InterfaceRovavo_MotResultat const *m, UniChaine const &texte, UniChaine const &,
                       int) override
    {
        // The hand-made words carry their number, not their text.
        choisi = m ? QString::number(m->NoMot()) : QString();
        texteChoisi = texte;
        if (definitions)
            definitions->mot = choisi.isEmpty() ? QString(texte) : choisi;
    }
    DefinitionsEssai *definitions = nullptr;
    bool selection = true;
    bool censure = false;
    QString choisi;
    QString texteChoisi;
};

// The dictionaries window without work views of its own (the view under
// test is the fixture's): its wheel, keys and program links recorded, its
// headword field a plain one the tests read.
class FenetreEssai : public FenDictionnaires {
public:
    using FenDictionnaires::FenDictionnaires;
    void PriseZoomParLaRoulette(int delta) override { zooms << delta; }
    void PriseClavier(QKeyEvent *e) override { touches << e->key(); }
    QWidget *DonneChampVedette() override { return &vedette; }
    bool TraiteLienInterne(CtrlDictionnaires *, TypeAction action, ParametresLien const &, ObjetMonoplateforme *) override
    {
        liens << static_cast<int>(action);
        return true;
    }
    QList<int> zooms;
    QList<int> touches;
    QList<int> liens;
    QLineEdit vedette;
};

// Three groups: A (two words with "ma"), B (none) and C (one).
std::vector<std::vector<Mot>> const kGroupes = {
    {{u"maison"_qs, u"nom"_qs, u"1"_qs, 50, 11, false, false, false, u"maison"_qs},
     {u"maisonnette"_qs, u"nom"_qs, u"1"_qs, 5, 12, false, false, false, u"maisonnette"_qs}},
    {{u"bâtir"_qs, u"verbe"_qs, u"2"_qs, 30, 21, false, false, false, u"batir"_qs}},
    {{u"zémaison"_qs, u"adjectif"_qs, u"3"_qs, 1, 31, true, false, false, u"zemaison"_qs}},
};

class VueFamille : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        famille_reelle::Moteur::Demarre();
        FenDictionnaires::MetsFabriquesOuvrages({{{}, [](FenDictionnaires &) { return nullptr; }}});
    }
    static void TearDownTestSuite()
    {
        FenDictionnaires::MetsFabriquesOuvrages({});
        famille_reelle::Moteur::Arrete();
    }

    void SetUp() override
    {
        PrefsQt::Instance()->MetsValeur(0, UniChaine(QString::fromLatin1(FenOuvrageListe::kCleSeparateur)),
                                        QByteArray());
        ASSERT_EQ(famille_reelle::Moteur::code, libparlance::kChargementReussi);
        fenetre = std::make_unique<FenetreEssai>(famille_reelle::Moteur::contexte);
        famille.definitions = &definitions;
        famille.groupes = Groupes(kGroupes);
        vue = std::make_unique<FenOuvrageListe>(fenetre.get());
        // Laid out at its size without being shown (see the works list's tests).
        vue->resize(1000, 600);
        vue->DonneSeparateur()->resize(1000, 600);
        vue->DonneListe()->resize(700, 400);
    }
    void TearDown() override
    {
        vue.reset();
        fenetre.reset();
    }

    QLineEdit *Champ() const { return vue->DonneBarreFiltre()->PreteComboDeRecherche()->lineEdit(); }
    QString Compte() const { return vue->DonneBarreFiltre()->PreteLabelCardinalitay()->text(); }
    void FinMinuterie() { QMetaObject::invokeMethod(vue->DonneMinuterieFiltre(), "timeout", Qt::DirectConnection); }
    // The words the list shows, top to bottom, separators as "---".
    QStringList Visibles() const
    {
        QStringList mots;
        auto *proxy = vue->DonneProxy();
        for (int r = 0; r < proxy->rowCount(); ++r) {
            QModelIndex const i = proxy->index(r, 0);
            if (i.data(roles_ouvrage_liste::kSeparateur).toBool()) {
                mots << u"---"_qs;
                continue;
            }
            auto const e = EntreeListeOuvrage::DepuisVariant(i.data(roles_ouvrage_liste::kEntree));
            mots << (e ? QString(e->DonneTexte()) : QString());
        }
        return mots;
    }
    QString Selectionne() const
    {
        QModelIndexList const rangs = vue->DonneListe()->selectionModel()->selectedRows();
        if (rangs.isEmpty())
            return QString();
        auto const e = EntreeListeOuvrage::DepuisVariant(rangs.first().data(roles_ouvrage_liste::kEntree));
        return e ? QString(e->DonneTexte()) : QString();
    }

    AppliEnregistreuse appli;
    std::unique_ptr<FenetreEssai> fenetre;
    DefinitionsEssai definitions;
    FamilleVue famille;
    std::unique_ptr<FenOuvrageListe> vue;
};

TEST_F(VueFamille, UneReconstructionChoisitLePremierMotQuelQueSoitLeTri)
{
    // Sorted by category, descending, before the words come: "maison" is not
    // on top, yet it is the family's first word and the one chosen.
    vue->DonneListe()->sortByColumn(1, Qt::DescendingOrder);
    vue->AssocieCtrl(&famille);
    EXPECT_EQ(Selectionne(), u"maison"_qs);
    EXPECT_EQ(famille.choisi, u"11"_qs);
    // The side pane shows that word's definitions, on the real viewer.
    auto *afficheur = dynamic_cast<DAfficheurHtmlQWebKit *>(vue->DonneAfficheurDefinitions()->DonneAfficheur());
    ASSERT_NE(afficheur, nullptr);
    EXPECT_TRUE(afficheur->DonneEtat().monContenu.toString().contains(u"définition de 11"_qs));
    EXPECT_TRUE(vue->DonneListe()->isColumnHidden(2));
    EXPECT_TRUE(vue->DonneListe()->isColumnHidden(3));
    EXPECT_FALSE(QString(vue->DonneDelegue()->DonneMentionSuppletif()).isEmpty());

    // The same words again rebuild nothing; other words are chosen from the first.
    famille.choisi.clear();
    vue->AssocieCtrl(&famille);
    EXPECT_TRUE(famille.choisi.isEmpty());
    famille.groupes = Groupes({{kGroupes[2]}, {kGroupes[1]}});
    vue->AssocieCtrl(&famille);
    EXPECT_EQ(Selectionne(), u"zémaison"_qs);
}

TEST_F(VueFamille, LeCurseurSuitLaSelectionEtLesDoublesClicsDuVolet)
{
    vue->AssocieCtrl(&famille);
    DTreeView *liste = vue->DonneListe();
    QModelIndex const batir = vue->DonneProxy()->mapFromSource(vue->DonneModele()->index(3, 0));
    liste->selectionModel()->select(batir, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_EQ(famille.choisi, u"21"_qs);
    auto *afficheur = dynamic_cast<DAfficheurHtmlQWebKit *>(vue->DonneAfficheurDefinitions()->DonneAfficheur());
    ASSERT_NE(afficheur, nullptr);
    EXPECT_TRUE(afficheur->DonneEtat().monContenu.toString().contains(u"définition de 21"_qs));

    // A double click on a word of the pane: the engine finds it in its context.
    QString const lien = u"qorvetatselection:&contexte="_qs + QString::fromLatin1(QUrl::toPercentEncoding(u"la maison bleue"_qs)) +
                         u"&position=3&selection=maison&fragment=&langue=fr"_qs;
    afficheur->PriseTraiteUrlQorvProtocole(QUrl(lien));
    emit afficheur->PreteMoiEnWidget()->SignalDoubleCliquay(u"maison"_qs, QString());
    ASSERT_FALSE(definitions.appels.isEmpty());
    EXPECT_TRUE(definitions.appels.last() == u"PrendsMot maison"_qs || definitions.appels.last() == u"ChercheVedette maison"_qs)
        << definitions.appels.join(u'|').toStdString();

    // A row's double click hands the word to the window, as from a family.
    QSignalSpy double_(vue.get(), &FenOuvrageListe::SignalMotDoubleCliquay);
    vue->PriseItemDoubleCliquay(batir);
    ASSERT_EQ(double_.count(), 1);
    EXPECT_TRUE(double_.first().at(2).toBool());
    // A separator has no word: nothing.
    vue->PriseItemDoubleCliquay(vue->DonneProxy()->mapFromSource(vue->DonneModele()->index(2, 0)));
    EXPECT_EQ(double_.count(), 1);
}

TEST_F(VueFamille, LeFiltrePasseUneFoisApresLaPauseAvecSonCompte)
{
    vue->AssocieCtrl(&famille);
    bool const francais = Traductions::DonneLanguePourApplicationCourante() == eLangue::Francais;
    struct Cas {
        QString frappe;
        QStringList visibles;
        QString compte;
    };
    std::vector<Cas> const cas = {
        {u"xyz"_qs, {}, francais ? u"0 résultat"_qs : u"0 results"_qs},
        {u"bât"_qs, {u"bâtir"_qs}, francais ? u"1 résultat"_qs : u"1 result"_qs},
        {u"ma"_qs, {u"maison"_qs, u"maisonnette"_qs, u"---"_qs, u"zémaison"_qs},
         francais ? u"3 résultats"_qs : u"3 results"_qs},
        {u"maisonn"_qs, {u"maisonnette"_qs}, francais ? u"1 résultat"_qs : u"1 result"_qs},
        {u"t"_qs, {u"maisonnette"_qs, u"---"_qs, u"bâtir"_qs}, francais ? u"2 résultats"_qs : u"2 results"_qs},
    };
    for (Cas const &c : cas) {
        // Each keystroke restarts the pause; nothing is filtered before its end.
        QString const avant = Compte();
        QStringList const visiblesAvant = Visibles();
        for (int n = 1; n <= c.frappe.size(); ++n)
            Champ()->setText(c.frappe.left(n));
        EXPECT_TRUE(vue->DonneMinuterieFiltre()->isActive());
        EXPECT_EQ(vue->DonneMinuterieFiltre()->interval(), 200);
        EXPECT_EQ(Compte(), avant);
        EXPECT_EQ(Visibles(), visiblesAvant);
        FinMinuterie();
        EXPECT_EQ(Visibles(), c.visibles) << c.frappe.toStdString();
        EXPECT_EQ(Compte(), c.compte) << c.frappe.toStdString();
    }
    // A typed curly apostrophe and a ligature reach the filter straightened and split.
    Champ()->setText(u"cœur’s"_qs);
    EXPECT_EQ(QString(vue->DonneFiltre()), u"coeur's"_qs);
    Champ()->clear();
    FinMinuterie();
    EXPECT_TRUE(Compte().isEmpty());
    EXPECT_EQ(Visibles().size(), 6);
}

TEST_F(VueFamille, LeMotCensureOffreSesReglages)
{
    famille.aucun = true;
    famille.selection = false;
    famille.censure = true;
    vue->AssocieCtrl(&famille);
    ASSERT_EQ(vue->DonneModele()->rowCount(), 1);
    QModelIndex const reglages = vue->DonneProxy()->index(0, 0);
    EXPECT_TRUE(reglages.data(roles_ouvrage_liste::kReglages).toBool());
    EXPECT_TRUE(vue->DonneListe()->isFirstColumnSpanned(0, QModelIndex()));
    vue->DonneListe()->doItemsLayout();
    QWidget *port = vue->DonneListe()->viewport();
    QPoint const centre = vue->DonneListe()->visualRect(reglages).center();
    QMouseEvent bouge(QEvent::MouseMove, centre, port->mapToGlobal(centre), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(port, &bouge);
    EXPECT_EQ(port->cursor().shape(), Qt::PointingHandCursor);
    QMouseEvent relache(QEvent::MouseButtonRelease, centre, port->mapToGlobal(centre), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(port, &relache);
    EXPECT_TRUE(appli.Journal().contains(u"OuvrePreferencesSurPage 9 0"_qs)) << appli.Journal().join(u'|').toStdString();
    // Below the row: the arrow again, and nothing opened.
    appli.ViderJournal();
    QPoint const dessous(centre.x(), centre.y() + 200);
    QMouseEvent loin(QEvent::MouseMove, dessous, port->mapToGlobal(dessous), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(port, &loin);
    EXPECT_EQ(port->cursor().shape(), Qt::ArrowCursor);
    QMouseEvent relacheLoin(QEvent::MouseButtonRelease, dessous, port->mapToGlobal(dessous), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(port, &relacheLoin);
    EXPECT_FALSE(appli.ARecu(u"OuvrePreferencesSurPage"_qs));
}

TEST_F(VueFamille, CtrlEtLaRouletteZoomentLaRouletteSeuleDefile)
{
    famille.groupes = famille_reelle::Moteur::MotsReels(1, 200);
    ASSERT_FALSE(famille.groupes.empty());
    vue->AssocieCtrl(&famille);
    DTreeView *liste = vue->DonneListe();
    liste->doItemsLayout();
    QWidget *port = liste->viewport();
    QPointF const point(20, 20);
    auto roue = [&](Qt::KeyboardModifiers touches) {
        QWheelEvent e(point, port->mapToGlobal(point), QPoint(), QPoint(0, -120), Qt::NoButton, touches,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(port, &e);
    };
    int const avant = liste->verticalScrollBar()->value();
    roue(Qt::ControlModifier);
    EXPECT_EQ(fenetre->zooms, QList<int>({-120}));
    EXPECT_EQ(liste->verticalScrollBar()->value(), avant);
    roue(Qt::NoModifier);
    EXPECT_EQ(fenetre->zooms.size(), 1);
    EXPECT_GT(liste->verticalScrollBar()->value(), avant);

    // The window's zoom factor scales the list's font and every row's.
    emit fenetre->SignalZoom(1.0);
    int const base = liste->font().pixelSize();
    ASSERT_GT(base, 0);
    emit fenetre->SignalZoom(2.0);
    EXPECT_NEAR(liste->font().pixelSize(), 2 * base, 1);
    EXPECT_NEAR(vue->DonneModele()->item(0, 1)->font().pixelSize(), 2 * base, 1);
}

TEST_F(VueFamille, LesTouchesEtLeMenuVontALaFenetre)
{
    vue->AssocieCtrl(&famille);
    QSignalSpy menu(vue.get(), &FenOuvrageListe::SignalAfficheMenuContextuel);
    QKeyEvent lettre(QEvent::KeyPress, Qt::Key_M, Qt::NoModifier, u"m"_qs);
    EXPECT_TRUE(vue->eventFilter(vue->DonneListe(), &lettre));
    EXPECT_EQ(fenetre->touches, QList<int>({Qt::Key_M}));
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, u"\t"_qs);
    EXPECT_FALSE(vue->eventFilter(vue->DonneListe(), &tab));
    QKeyEvent fleche(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    EXPECT_FALSE(vue->eventFilter(vue->DonneListe(), &fleche));
    EXPECT_EQ(fenetre->touches.size(), 1);
    QContextMenuEvent contexte(QContextMenuEvent::Mouse, QPoint(5, 5));
    EXPECT_TRUE(vue->eventFilter(vue->DonneListe(), &contexte));
    EXPECT_EQ(menu.count(), 1);

    // The suppletive mention opens the guides' article on suppletive forms.
    emit vue->DonneDelegue()->SignalSuppletifClique();
    QString const attendu = u"OuvreGuidesSurArticle 0x"_qs +
                            QString::number(IdArticle(eLangue::Francais, 1623).Encode(), 16);
    EXPECT_TRUE(appli.ARecu(attendu)) << appli.Journal().join(u'|').toStdString();
}

TEST_F(VueFamille, LesEtatsSontGardesEtRetablis)
{
    vue->AssocieCtrl(&famille);
    vue->DonneListe()->sortByColumn(1, Qt::DescendingOrder);
    QModelIndex const batir = vue->DonneProxy()->mapFromSource(vue->DonneModele()->index(3, 0));
    vue->DonneListe()->selectionModel()->select(batir, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    Champ()->setText(u"b"_qs);
    EtatFamille etat;
    vue->MemoriseEtat(&etat, &famille);
    EXPECT_EQ(etat.TriColonne, 1);
    EXPECT_EQ(etat.TriOrdre, 2);
    EXPECT_EQ(etat.NoMotSelection, 21);
    EXPECT_EQ(etat.IndexSousArraySelection, vue->DonneModele()->index(3, 0).data(roles_ouvrage_liste::kGroupe).toInt());
    EXPECT_EQ(QString(etat.ChaineRecherche), u"b"_qs);

    // Another view comes back to it: sort, word and filter.
    vue = std::make_unique<FenOuvrageListe>(fenetre.get());
    vue->resize(1000, 600);
    vue->RetablisEtat(&etat, &famille);
    EXPECT_EQ(vue->DonneListe()->header()->sortIndicatorSection(), 1);
    EXPECT_EQ(vue->DonneListe()->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(Selectionne(), u"bâtir"_qs);
    EXPECT_EQ(Champ()->text(), u"b"_qs);

    // Out of range: column 3 is read as 0, a word no longer listed and a
    // scroll beyond the end change nothing else.
    struct Cas {
        int colonne;
        int ordre;
        int noMot;
        int colonneAttendue;
        Qt::SortOrder ordreAttendu;
    };
    for (Cas const c : {Cas{3, 2, 99999, 0, Qt::DescendingOrder}, Cas{-4, 7, -1, 0, Qt::DescendingOrder},
                        Cas{1, 1, 11, 1, Qt::AscendingOrder}}) {
        EtatFamille e;
        e.TriColonne = c.colonne;
        e.TriOrdre = c.ordre;
        e.NoMotSelection = c.noMot;
        e.Defilement = 1 << 30;
        vue->RetablisEtat(&e, &famille);
        EXPECT_EQ(vue->DonneListe()->header()->sortIndicatorSection(), c.colonneAttendue) << c.colonne;
        EXPECT_EQ(vue->DonneListe()->header()->sortIndicatorOrder(), c.ordreAttendu) << c.colonne;
        EXPECT_LE(vue->DonneListe()->verticalScrollBar()->value(), vue->DonneListe()->verticalScrollBar()->maximum());
    }
    // A state of another kind is only an association.
    EtatAbstrait autre;
    vue->RetablisEtat(&autre, &famille);
    vue->MemoriseEtat(&autre, &famille);
}

TEST_F(VueFamille, LeSeparateurPartage70Sur30PuisCommeGarde)
{
    vue->AssocieCtrl(&famille);
    QList<int> const tailles = vue->DonneSeparateur()->sizes();
    ASSERT_EQ(tailles.size(), 2);
    double const part = static_cast<double>(tailles[0]) / (tailles[0] + tailles[1]);
    EXPECT_NEAR(part, 0.7, 0.02);
    vue->DonneSeparateur()->setSizes({300, 700});
    QList<int> const choisies = vue->DonneSeparateur()->sizes();
    vue->QuitteOuvrage();
    vue->DonneSeparateur()->setSizes({700, 300});
    vue->PriseRetablissementDeFenetre();
    EXPECT_EQ(vue->DonneSeparateur()->sizes(), choisies);
    // Damaged stored bytes give the first split again.
    PrefsQt::Instance()->MetsValeur(0, UniChaine(QString::fromLatin1(FenOuvrageListe::kCleSeparateur)),
                                    QByteArray("\x00\xff\x01", 3));
    vue->PriseRetablissementDeFenetre();
    QList<int> const refaites = vue->DonneSeparateur()->sizes();
    EXPECT_NEAR(static_cast<double>(refaites[0]) / (refaites[0] + refaites[1]), 0.7, 0.02);

    // The side-bar toggle (connected while the work is shown) hides and shows the pane.
    vue->AssocieCtrl(&famille);
    emit fenetre->SignalBasculePanneauSecondaire();
    EXPECT_FALSE(vue->EstPanneauSecondaireAffiche());
    emit fenetre->SignalBasculePanneauSecondaire();
    EXPECT_TRUE(vue->EstPanneauSecondaireAffiche());
}

TEST_F(VueFamille, ImprimerDonneLesLignesFiltrees)
{
    if (QStandardPaths::findExecutable(u"pdftotext"_qs).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed (scripts/setup.sh installs poppler-utils)";
    vue->AssocieCtrl(&famille);
    Champ()->setText(u"maison"_qs);
    FinMinuterie();
    QTemporaryDir dossier;
    QString const fichier = dossier.filePath(u"famille.pdf"_qs);
    {
        QPrinter imprimante(QPrinter::HighResolution);
        imprimante.setOutputFormat(QPrinter::PdfFormat);
        imprimante.setOutputFileName(fichier);
        vue->Imprime(&imprimante);
    }
    QProcess p;
    p.start(u"pdftotext"_qs, {u"-enc"_qs, u"UTF-8"_qs, fichier, u"-"_qs});
    ASSERT_TRUE(p.waitForFinished(30000));
    QString const texte = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(texte.contains(u"maisonnette"_qs)) << texte.toStdString();
    EXPECT_TRUE(texte.contains(u"zémaison"_qs)) << texte.toStdString();
    EXPECT_FALSE(texte.contains(u"bâtir"_qs)) << texte.toStdString();
}

// The pane used to send only "http" and "https" to the browser: a "mailto" or
// "ftp" link was read as one of the dictionaries' own and silently dropped.
// No link that is not web or mail ever reaches the opener (a page's
// "file:///etc/passwd" or "smb://" link would be opened by the system).
TEST_F(VueFamille, SeulsLesLiensWebEtCourrielQuittentLeProgramme)
{
    vue->AssocieCtrl(&famille);
    QStringList ouverts;
    vue->MetsOuvreurExterne([&](QUrl const &url) { ouverts << url.toString(); });
    struct Cas {
        QString lien;
        bool ouvert;
        bool route;
    };
    std::vector<Cas> const cas = {
        {u"https://example.org/page?q=1"_qs, true, false},
        {u"http://example.org/"_qs, true, false},
        {u"mailto:quelqu.un@example.org"_qs, true, false},
        {u"ftp://example.org/fichier"_qs, true, false},
        {u"FTP://example.org/majuscules"_qs, true, false},
        {u"file:///etc/passwd"_qs, false, false},
        {u"file:?action=ContenuConnexe&id=3"_qs, false, true},
        {u"smb://serveur/partage"_qs, false, false},
        {u"javascript:alert(1)"_qs, false, false},
        {u"qorv:?action=ContenuConnexe&id=4"_qs, false, true},
    };
    for (Cas const &c : cas) {
        ouverts.clear();
        fenetre->liens.clear();
        emit vue->DonneAfficheurDefinitions()->SignalUrlChangay(QUrl(c.lien));
        EXPECT_EQ(ouverts.size(), c.ouvert ? 1 : 0) << "pane " << c.lien.toStdString();
        if (c.ouvert && !ouverts.isEmpty()) {
            EXPECT_EQ(QUrl(ouverts.first()), QUrl(c.lien));
        }
        EXPECT_EQ(!fenetre->liens.isEmpty(), c.route) << "pane " << c.lien.toStdString();
        // The locutions' viewer is connected the same way.
        ouverts.clear();
        emit vue->DonneAfficheurLocutions()->SignalUrlChangay(QUrl(c.lien));
        EXPECT_EQ(ouverts.size(), c.ouvert ? 1 : 0) << "locutions " << c.lien.toStdString();

        // The view's own link slot opens the same addresses and routes nothing.
        ouverts.clear();
        fenetre->liens.clear();
        vue->PriseLienCliquay(QUrl(c.lien));
        EXPECT_EQ(ouverts.size(), c.ouvert ? 1 : 0) << "slot " << c.lien.toStdString();
        EXPECT_TRUE(fenetre->liens.isEmpty()) << "slot " << c.lien.toStdString();
    }
    ouverts.clear();
    vue->PriseLienCliquay(QUrl());
    emit vue->DonneAfficheurDefinitions()->SignalUrlChangay(QUrl());
    EXPECT_TRUE(ouverts.isEmpty());
    EXPECT_TRUE(fenetre->liens.isEmpty());
}

TEST_F(VueFamille, LeVoletDitSonContenuAuLecteurDEcran)
{
    definitions.avantContenu = u"<entete>en-tête caché</entete><contenu>"_qs;
    vue->AssocieCtrl(&famille);
    auto *afficheur = dynamic_cast<DAfficheurHtmlQWebKit *>(vue->DonneAfficheurDefinitions()->DonneAfficheur());
    ASSERT_NE(afficheur, nullptr);
    // The web view is made when the pane is first shown, after the view set
    // its filters: they must reach it then.
    vue->DonneAfficheurDefinitions()->DoitAfficher(nullptr);
    QWidget *const web = afficheur->PreteWebView();
    ASSERT_NE(web, nullptr);
    QWidget *const nomme = afficheur->PreteMoiEnWidget();
    int annonces = 0;
    AccessibiliteOuvrages::MetsEcouteur([&](QObject *objet, QAccessible::Event type) {
        if (type == QAccessible::Focus && objet == nomme)
            ++annonces;
    });
    QFocusEvent focus(QEvent::FocusIn, Qt::OtherFocusReason);
    // Without a screen reader nothing is computed or said.
    AccessibiliteOuvrages::ForceActive(false);
    EXPECT_FALSE(vue->eventFilter(web, &focus));
    EXPECT_TRUE(nomme->accessibleName().isEmpty());
    EXPECT_EQ(annonces, 0);

    AccessibiliteOuvrages::ForceActive(true);
    QApplication::sendEvent(web, &focus);
    // The page title, a full stop, then the content from its tag on, without markup.
    EXPECT_EQ(nomme->accessibleName(), u"Définitions. définition de 11"_qs);
    EXPECT_EQ(annonces, 1);
    // The same text again: nothing said, the event goes on.
    EXPECT_FALSE(vue->eventFilter(web, &focus));
    EXPECT_EQ(annonces, 1);
    // Another word chosen: its own text.
    QModelIndex const batir = vue->DonneProxy()->mapFromSource(vue->DonneModele()->index(3, 0));
    vue->DonneListe()->selectionModel()->select(batir, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_TRUE(vue->eventFilter(web, &focus));
    EXPECT_EQ(nomme->accessibleName(), u"Définitions. définition de 21"_qs);
    // A focus on the list is not the pane's.
    EXPECT_FALSE(vue->eventFilter(vue->DonneListe(), &focus));
    EXPECT_EQ(annonces, 2);
    AccessibiliteOuvrages::ForceActive(std::nullopt);
    AccessibiliteOuvrages::MetsEcouteur({});
}

TEST_F(VueFamille, LaSaisieComposeeVaAuChampDeVedette)
{
    vue->AssocieCtrl(&famille);
    auto *afficheur = dynamic_cast<DAfficheurHtmlQWebKit *>(vue->DonneAfficheurDefinitions()->DonneAfficheur());
    ASSERT_NE(afficheur, nullptr);
    vue->DonneAfficheurDefinitions()->DoitAfficher(nullptr);
    ASSERT_NE(afficheur->PreteWebView(), nullptr);
    QInputMethodEvent compose(QString(), {});
    compose.setCommitString(u"é"_qs);
    // Forwarded, and left to the pane as well.
    EXPECT_FALSE(vue->eventFilter(afficheur->PreteWebView(), &compose));
    EXPECT_EQ(fenetre->vedette.text(), u"é"_qs);
    QInputMethodEvent suite(QString(), {});
    suite.setCommitString(u"té"_qs);
    EXPECT_FALSE(vue->eventFilter(vue->DonneListe(), &suite));
    EXPECT_EQ(fenetre->vedette.text(), u"été"_qs);
    // A window without a headword field: nothing, no crash.
    FenOuvrageListe seule(nullptr);
    EXPECT_FALSE(seule.eventFilter(seule.DonneListe(), &compose));
}

TEST_F(VueFamille, LeFocusVaALaListeOuAuFiltre)
{
    // An empty list keeps the focus where it is.
    vue->PriseLanceRecherche(CstRecherche::eTypeRecherche{});
    EXPECT_EQ(vue->focusWidget(), vue->DonneBarreFiltre()->PreteComboDeRecherche());
    vue->MetsFocus(Qt::OtherFocusReason);
    EXPECT_EQ(vue->focusWidget(), vue->DonneBarreFiltre()->PreteComboDeRecherche());
    // With rows, the list takes it (not the view around it, which would leave
    // the arrow keys with nowhere to go).
    vue->AssocieCtrl(&famille);
    vue->MetsFocus(Qt::OtherFocusReason);
    EXPECT_EQ(vue->focusWidget(), vue->DonneListe());
    // A search asked from the window goes to the filter field.
    vue->PriseLanceRecherche(CstRecherche::eTypeRecherche{});
    EXPECT_EQ(vue->focusWidget(), vue->DonneBarreFiltre()->PreteComboDeRecherche());
}

} // namespace


namespace {

// The works set's window as the auxiliary definitions controller sees it:
// the engine's personal context, no window behind.
class ProprietaireDefinitions : public IFenOuvrages {
public:
    explicit ProprietaireDefinitions(ContextePerso *contexte) : contexte(contexte) {}
    ContextePerso const *DonneContextePerso() const override { return contexte; }
    ContextePerso *DonneContextePerso() override { return contexte; }
    bool TraiteLienInterne(CtrlDictionnaires *, TypeAction, ParametresLien const &, ObjetMonoplateforme *) override
    {
        return false;
    }
    ContextePerso *contexte;
};

// A family work that hands the word chosen in its list to the bubble
// definitions controller of the works set, as the family work does.
class FamilleAvecDefinitions : public famille_reelle::CtrlFamilleEssai {
public:
    CtrlDefinitionsLocutions *DonneCtrlDefinitions() const override { return definitions; }
    void MetsListeMots(InterfaceRovavo_MotResultat const *mot, UniChaine const &, UniChaine const &, int) override
    {
        if (definitions && mot)
            definitions->PrendsMot(mot, UniChaine());
    }
    CtrlDefinitionsLocutions *definitions = nullptr;
};

} // namespace

TEST_F(VueFamille, LeVoletMontreLesDefinitionsDuMotChoisiParLeControleurAuxiliaire)
{
    ProprietaireDefinitions proprietaire(famille_reelle::Moteur::contexte);
    CtrlDefinitionsLocutions bulle(&proprietaire, 1);
    bulle.MetsAuxiliaire(1);
    FamilleAvecDefinitions reelle;
    reelle.definitions = &bulle;
    // "maison" among real words of the lexicon.
    auto *const impl = dynamic_cast<InterfaceRovavoImpl *>(famille_reelle::Moteur::interface);
    ASSERT_NE(impl, nullptr);
    std::unique_ptr<InterfaceRovavo_MotResultat> maison =
        essais_ouvrages::MotReel(*famille_reelle::Moteur::contexte, *impl, u"maison", eLangue::Francais, "nom");
    ASSERT_NE(maison, nullptr);
    reelle.groupes = famille_reelle::Moteur::MotsReels(1, 5);
    auto ligne = std::make_shared<CtrlFamille::MotResultat>();
    ligne->mot = maison->ChaineMot();
    ligne->categorie = maison->ChaineCateg();
    ligne->cleTriCategorie = maison->ChaineCategPourTri();
    ligne->motResultat = std::move(maison);
    reelle.groupes.push_back({ligne});
    vue->AssocieCtrl(&reelle);
    // The row of "maison", chosen in the list.
    QModelIndex trouve;
    for (int r = 0; r < vue->DonneModele()->rowCount() && !trouve.isValid(); ++r) {
        QModelIndex const i = vue->DonneModele()->index(r, 0);
        auto const e = EntreeListeOuvrage::DepuisVariant(i.data(roles_ouvrage_liste::kEntree));
        if (e && QString(e->DonneTexte()) == u"maison"_qs)
            trouve = i;
    }
    ASSERT_TRUE(trouve.isValid());
    vue->DonneListe()->selectionModel()->select(vue->DonneProxy()->mapFromSource(trouve),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ASSERT_NE(bulle.DonneMotResultat(), nullptr);
    EXPECT_EQ(bulle.DonneMotResultat()->ChaineMot(), UniChaine(u"maison"));
    EXPECT_GE(bulle.DonneNoSelection(), 1);
    auto *afficheur = dynamic_cast<DAfficheurHtmlQWebKit *>(vue->DonneAfficheurDefinitions()->DonneAfficheur());
    ASSERT_NE(afficheur, nullptr);
    QString const contenu = afficheur->DonneEtat().monContenu.toString();
    EXPECT_FALSE(contenu.isEmpty());
    EXPECT_TRUE(contenu.contains(u"house"_qs)) << contenu.left(800).toStdString();
    vue->AssocieCtrl(&famille);
}
