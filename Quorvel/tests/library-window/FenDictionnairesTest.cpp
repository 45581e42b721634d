// The dictionaries window on the started engine, with no work view (the
// table of makers left empty) and a recording application object: the
// headwords it takes or refuses, the drop-down's rows and keys, the states
// menu, the menu rows, the geometry it reads back from damaged preferences,
// the gathered history saves, and a window that goes while its search runs.

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <cmath>
#include <QDropEvent>
#include <QIcon>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QStandardItemModel>
#include <QPrinter>
#include <QAbstractItemView>
#include <QClipboard>
#include <QRadioButton>
#include <QTest>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include "Quorvel/application-core/AgentTexteur.h"
#include "Quorvel/application-core/ICApp.h"
#include "Quorvel/dictionaries/CtrlBibliotheque.h"
#include "Quorvel/dictionaries/CtrlEtats.h"
#include "Quorvel/dictionaries/CtrlOuvrages.h"
#include "Quorvel/constants/FilesOperationsQuorvel.h"
#include "Quorvel/dictionaries/CtrlRecherche.h"
#include "libcorekit/foundation/FileOperations.h"
#include "Quorvel/works/FenListeOuvrages.h"
#include "libguikit/views/DTreeView.h"
#include "Quorvel/dictionaries/MotResultatDictionnaire.h"
#include "libguikit/core/DControleBoutonsExclusifs.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "Quorvel/dictionaries/RequeteBibliotheque.h"
#include "Quorvel/dictionary-works/OuvrageAbstrait.h"
#include "Quorvel/library-window/DVueBulleDef.h"
#include "Quorvel/works/DAfficheurDefsOuLocs.h"
#include "Quorvel/library-window/FenDictionnaires.h"
#include "Quorvel/library-window/FenRechercheALaFrappe.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/tests/soutien/AgentTexteurEssai.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "Quorvel/works/ItemMenuRecherche.h"
#include "libguikit/core/DControleBoutonsExclusifs.h"
#include "libguikit/core/DMiniSplitter.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/types/OperateurCritereMot.h"

namespace {

using soutien_quorvel::MoteurCorrecteur;

// The menu identifiers the application object receives.
class ApplicationActions : public ICApp {
public:
    ApplicationActions() : precedente(ICApp::Instance()) { ICApp::MetsInstance(this); }
    ~ApplicationActions() override { ICApp::MetsInstance(precedente); }
    int OuvrePreferences(Reglage *, int) override { return 0; }
    bool DonneDrapeau() override { return false; }
    void InscrisFenModule(FenModule *) override {}
    void LibereSingletons() override {}
    void DemandeRelance(int, bool, bool) override {}
    void TraiteResultatInitialisation(int) override {}
    UniChaine DonneCheminMentionsLegales() override { return UniChaine(); }
    void VerifiePresenceServiceVorlink() override {}
    bool TraiteActionMenu(int identifiant, FenModuleQt *) override
    {
        recues.push_back(identifiant);
        return true;
    }
    std::vector<int> recues;

private:
    ICApp *precedente;
};

std::shared_ptr<Dictionnaire::MotResultat> Proposition(QString const &texte)
{
    auto r = std::make_shared<Dictionnaire::MotResultat>();
    r->texte = UniChaine(texte);
    r->formeCanonique = UniChaine(texte);
    return r;
}

InterfaceRovavo_OptionRecherche Options(eLangue langue)
{
    InterfaceRovavo_OptionRecherche o;
    o.Langue = langue;
    return o;
}

bool Attends(std::function<bool()> const &condition, int ms = 30000) { return QTest::qWaitFor(condition, ms); }

class FenetreDictionnaires : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        PrefsQt::LibereInstance();
        ASSERT_NE(PrefsQt::Cree(MoteurCorrecteur::Contexte()), nullptr);
        // No work view: the window's own behaviour, without the web engine.
        FenDictionnaires::MetsFabriquesOuvrages({{{}, [](FenDictionnaires &) { return nullptr; }}});
    }
    static void TearDownTestSuite()
    {
        FenDictionnaires::MetsFabriquesOuvrages({});
        PrefsQt::LibereInstance();
    }
    void SetUp() override
    {
        appli = std::make_unique<AppliEnregistreuse>();
        appli->DonneCtrlBibliotheque(0, nullptr)->Vide();
        fenetre = new FenDictionnaires(MoteurCorrecteur::Contexte());
        garde = fenetre;
    }
    void TearDown() override
    {
        delete garde.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        appli->DonneCtrlBibliotheque(0, nullptr)->Vide();
        appli.reset();
    }
    void Consulte(char16_t const *mot, eLangue langue)
    {
        UniChaine texte(mot);
        ASSERT_TRUE(fenetre->DonneCtrl()->ChangeVedette(texte, nullptr, QorvDefs::kDicoDefinitions, Options(langue)));
    }

    std::unique_ptr<AppliEnregistreuse> appli;
    FenDictionnaires *fenetre = nullptr;
    QPointer<FenDictionnaires> garde;
};

} // namespace

TEST(NettoyageVedette, CasDeBord)
{
    struct Cas {
        char const *nom;
        QString entree;
        QString attendu;
    };
    QString const longue(100000, QLatin1Char('a'));
    QString pair;
    pair.append(QChar(0xD83D));
    pair.append(QChar(0xDE00));
    Cas const cas[] = {
        {"vide", QString(), QString()},
        {"blancs", QStringLiteral(" \t  "), QString()},
        {"plusieurs lignes", QStringLiteral("maison\nchat"), QStringLiteral("maison")},
        {"retour chariot", QStringLiteral("chat\r\n"), QStringLiteral("chat")},
        {"controles", QStringLiteral("\tmai\x01son\x7f "), QStringLiteral("maison")},
        {"espaces internes", QStringLiteral("pomme   de  terre"), QStringLiteral("pomme de terre")},
        {"demi-caractere", QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b"), QStringLiteral("ab")},
        {"paire gardee", QStringLiteral("a") + pair, QStringLiteral("a") + pair},
        {"bidi", QStringLiteral("\u202Eabc"), QStringLiteral("abc")},
        {"droite a gauche", QStringLiteral("\u05E9\u05DC\u05D5\u05DD"), QStringLiteral("\u05E9\u05DC\u05D5\u05DD")},
        {"trop long", longue, longue.left(FenDictionnaires::kLongueurMaxVedette)},
    };
    for (Cas const &c : cas)
        EXPECT_EQ(FenDictionnaires::NettoieVedette(c.entree), c.attendu) << c.nom;
    // A pair cut at the limit leaves no half behind.
    QString const coupee = QString(FenDictionnaires::kLongueurMaxVedette - 1, QLatin1Char('a')) + pair;
    QString const propre = FenDictionnaires::NettoieVedette(coupee);
    EXPECT_LE(propre.size(), FenDictionnaires::kLongueurMaxVedette);
    EXPECT_FALSE(propre.back().isSurrogate());
}

// SVG icons draw nothing without the SVG plugin: each one the window names
// gives a picture.
TEST(IconesFenetreDictionnaires, ChacuneDonneUneImage)
{
    for (char const *nom : {":/Images/iconeEtatPrecedent.svg", ":/Images/iconeEtatSuivant.svg",
                            ":/Images/iconeLoupe16.svg", ":/Images/boutonNettoyerRecherche.svg", ":/Images/boutonRemplacer.svg", ":/Images/boutonFavori.svg", ":/Images/boutonFavoriActif.svg", ":/Images/boutonDecouvrir.svg",
                            ":/Images/icone-guides.svg", ":/Images/icone-dicos27.svg"})
        EXPECT_FALSE(QIcon(QString::fromLatin1(nom)).pixmap(QSize(22, 22)).isNull()) << nom;
}

TEST_F(FenetreDictionnaires, ConstruiteSansVueEtGeometrieParDefaut)
{
    EXPECT_EQ(fenetre->DonneTypeModule(), QorvDefs::kModuleDictionnaires);
    EXPECT_EQ(fenetre->DonneVueCourante(), nullptr);
    GeometrieFenetre const normale = fenetre->DonneClesGeometrie(true, false);
    GeometrieFenetre const basse = fenetre->DonneClesGeometrie(true, true);
    EXPECT_EQ(QSize(normale.largeur, normale.hauteur), QSize(1082, 788));
    EXPECT_EQ(QSize(basse.largeur, basse.hauteur), QSize(1000, 710));
    EXPECT_EQ(normale.cleLargeur, QStringLiteral("fenetres_DPI/Dictionnaires/W"));
    EXPECT_EQ(normale.cleMaximisee, QStringLiteral("fenetres_DPI/Dictionnaires/max"));
    EXPECT_FALSE(normale.maximisee);
    EXPECT_EQ(fenetre->DonneTailleMinimale(), QSize(0, 415));
}

// A splitter state the window cannot read gives the default sizes, and is
// not written back; a good one is restored.
TEST_F(FenetreDictionnaires, SeparateurDesPreferencesAbimees)
{
    UniChaine const cle(QString::fromLatin1(FenDictionnaires::kCleSeparateur));
    fenetre->resize(1000, 600);
    fenetre->show();
    DMiniSplitter *const separateur = fenetre->DonneSeparateur();
    separateur->setSizes({400, 600});
    QList<int> const choisies = separateur->sizes();
    QByteArray const bon = separateur->saveState();
    struct Cas {
        char const *nom;
        QVariant valeur;
    };
    Cas const cas[] = {
        {"vide", QVariant(QByteArray())},
        {"tronque", QVariant(bon.left(bon.size() / 2))},
        {"autre type", QVariant(QStringLiteral("230,254"))},
        {"octets quelconques", QVariant(QByteArray("\xff\x00\x12garbage", 10))},
    };
    for (Cas const &c : cas) {
        PrefsQt::Instance()->MetsValeur(0, cle, c.valeur);
        separateur->setSizes({700, 300});
        fenetre->RetablisSeparateur();
        QList<int> const obtenues = separateur->sizes();
        separateur->setSizes({700, 300});
        separateur->setSizes({230, 254});
        EXPECT_EQ(obtenues, separateur->sizes()) << c.nom;
        EXPECT_EQ(PrefsQt::Instance()->DonneValeur(0, cle, QVariant()), c.valeur) << c.nom;
    }
    PrefsQt::Instance()->MetsValeur(0, cle, bon);
    fenetre->RetablisSeparateur();
    EXPECT_EQ(separateur->sizes(), choisies);
}

// Only the first line of a short text without control characters is taken
// from a drop; anything else leaves the field as it was.
TEST_F(FenetreDictionnaires, DepotsSurLeChampVedette)
{
    struct Cas {
        char const *nom;
        QString texte;
        bool pris;
    };
    Cas const cas[] = {
        {"mot", QStringLiteral("maison"), true},
        {"plusieurs lignes", QStringLiteral("maison\nchat"), false},
        {"controle", QStringLiteral("mai\x01son"), false},
        {"trop long", QString(2000, QLatin1Char('a')), false},
        {"blancs", QStringLiteral("   "), false},
    };
    QLineEdit *const ligne = fenetre->DonneLigneVedette();
    for (Cas const &c : cas) {
        ligne->setText(QStringLiteral("avant"));
        QMimeData donnees;
        donnees.setText(c.texte);
        // The drop goes to the widget that accepted the drag's entry.
        QDragEnterEvent entree(QPoint(5, 5), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(ligne, &entree);
        QDropEvent depot(QPointF(5, 5), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(ligne, &depot);
        EXPECT_EQ(ligne->text(), c.pris ? c.texte : QStringLiteral("avant")) << c.nom;
        EXPECT_EQ(depot.isAccepted(), c.pris) << c.nom;
    }
}

// The drop-down: the answer for a text typed over is dropped; the keys step
// over the titles; Enter without a row is the field's.
TEST_F(FenetreDictionnaires, ListeDesPropositions)
{
    FenRechercheALaFrappe *const liste = fenetre->DonneRechercheALaFrappe();
    fenetre->DonneLigneVedette()->setText(QStringLiteral("mais"));
    RechercheProposition ancienne;
    ancienne.texte = UniChaine(u"mai");
    fenetre->ChangePropositionsTerminay(ancienne, {Proposition(QStringLiteral("maille"))});
    EXPECT_EQ(liste->DonneNbPropositions(), 0);

    RechercheProposition requete;
    requete.texte = UniChaine(u"mais");
    fenetre->ChangePropositionsTerminay(requete, {});
    EXPECT_FALSE(liste->isVisible());
    MotsResultats beaucoup;
    for (int i = 0; i < 5000; ++i)
        beaucoup.push_back(Proposition(QStringLiteral("mais%1").arg(i)));
    fenetre->ChangePropositionsTerminay(requete, beaucoup);
    EXPECT_EQ(liste->DonneNbPropositions(), 5000);
    EXPECT_EQ(liste->DonneItemSelectionne(), nullptr);

    liste->MetsResultats(UniChaine(u"mais"), {Proposition(QStringLiteral("maison")), Proposition(QStringLiteral("maïs"))},
                         InterfaceRovavo::OptionProposition());
    liste->AfficheA(QPoint(0, 0), 300);
    ASSERT_TRUE(liste->isVisible());
    QKeyEvent entree(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    EXPECT_FALSE(liste->TraiteTouche(entree));
    QKeyEvent bas(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QKeyEvent haut(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    EXPECT_TRUE(liste->TraiteTouche(bas));
    EXPECT_TRUE(liste->TraiteTouche(bas));
    EXPECT_TRUE(liste->TraiteTouche(bas));
    // Past the proposals, over the separator, the near words' row.
    EXPECT_NE(std::dynamic_pointer_cast<ItemMenuRechercheMotProche>(liste->DonneItemSelectionne()), nullptr);
    EXPECT_TRUE(liste->TraiteTouche(haut));
    auto const choisi = std::dynamic_pointer_cast<ItemMenuRechercheProposition>(liste->DonneItemSelectionne());
    ASSERT_NE(choisi, nullptr);
    EXPECT_EQ(QString(choisi->DonneResultat()->texte), QStringLiteral("maïs"));
    EXPECT_TRUE(liste->TraiteTouche(haut));
    std::shared_ptr<ItemMenuRecherche> recu;
    QObject::connect(liste, &FenRechercheALaFrappe::SignalItemMenuRechercheSelectionnee,
                     [&](std::shared_ptr<ItemMenuRecherche> item) { recu = std::move(item); });
    EXPECT_TRUE(liste->TraiteTouche(entree));
    EXPECT_FALSE(liste->isVisible());
    ASSERT_NE(std::dynamic_pointer_cast<ItemMenuRechercheProposition>(recu), nullptr);
    QKeyEvent echap(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    EXPECT_FALSE(liste->TraiteTouche(echap));
}

namespace {

// The rows of the drop-down, each as "kind:text" (a separator "-"), the
// chooseable ones marked "*".
QStringList LignesDeLaListe(FenRechercheALaFrappe const &liste)
{
    QStringList lignes;
    QStandardItemModel const *const m = liste.DonneModele();
    for (int i = 0; i < m->rowCount(); ++i) {
        auto const item = m->index(i, 0).data(Qt::UserRole).value<std::shared_ptr<ItemMenuRecherche>>();
        QString l;
        if (!item)
            l = QStringLiteral("?");
        else if (dynamic_cast<ItemMenuRechercheLigne const *>(item.get()))
            l = QStringLiteral("-");
        else if (auto const *t = dynamic_cast<ItemMenuRechercheTitre const *>(item.get()))
            l = QStringLiteral("titre:") + QString(t->DonneTexte());
        else if (auto const *p = dynamic_cast<ItemMenuRechercheProposition const *>(item.get()))
            l = QStringLiteral("mot:") + QString(p->DonneResultat()->texte);
        else if (auto const *b = dynamic_cast<ItemMenuRechercheBasculeLangue const *>(item.get()))
            l = QStringLiteral("bascule:") + QString(b->DonneLibelle()) + u'|' +
                m->index(i, 0).data(Qt::UserRole + 1).toString();
        else if (auto const *h = dynamic_cast<ItemMenuRechercheHistorique const *>(item.get()))
            l = QStringLiteral("recente:") + QString(h->DonneRequete().DonneVedette()) + u'@' +
                QString::number(h->DonneIndex());
        else if (auto const *a = dynamic_cast<ItemMenuRechercheAction const *>(item.get()))
            l = QStringLiteral("action:") + QString(a->DonneTexte()).trimmed();
        else if (auto const *cs = dynamic_cast<ItemMenuRechercheLanceCritereStylise const *>(item.get()))
            l = QStringLiteral("lanceur:") + QString(cs->DonneLibelle()) + u'|' + QString(cs->DonneTexte());
        else if (auto const *cr = dynamic_cast<ItemMenuRechercheLanceCritere const *>(item.get()))
            l = QStringLiteral("critere:") + QString(cr->DonneLibelle());
        else
            l = QStringLiteral("autre");
        if (item && (m->item(i)->flags() & Qt::ItemIsEnabled) && liste.DonneVue()->model() == m) {
            auto const *action = dynamic_cast<ItemMenuRechercheAction const *>(item.get());
            bool const choisissable = !dynamic_cast<ItemMenuRechercheLigne const *>(item.get()) &&
                                      !dynamic_cast<ItemMenuRechercheTitre const *>(item.get()) &&
                                      (!action || action->EstActif());
            if (choisissable)
                l += u'*';
        }
        lignes << l;
    }
    return lignes;
}

InterfaceRovavo::OptionProposition OptionsFrappe(eLangue langue, rechercheavancee::eOperateurCritereMot operateur)
{
    InterfaceRovavo::OptionProposition o =
        InterfaceRovavo::DonneOptionsPropositionRechercheALaFrappe(operateur, langue, UniChaine(u"mais"));
    o.operateur = operateur;
    return o;
}

} // namespace

// The drop-down's sections after the groups: the near words of a match
// search, the other language's row with its shortcut (a separator before it
// only when a word was found); nothing of them for an empty text, which
// shows the recent searches instead.
TEST_F(FenetreDictionnaires, SectionsDeLaListeDesPropositions)
{
    ASSERT_TRUE(MoteurCorrecteur::Contexte()->DonnePrefs().LangueEstActive(eLangue::Anglais));
    FenRechercheALaFrappe *const liste = fenetre->DonneRechercheALaFrappe();
    QString const raccourci = QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L).toString(QKeySequence::NativeText);
    struct Cas {
        char const *nom;
        char const *texte;
        eLangue langue;
        rechercheavancee::eOperateurCritereMot operateur;
        std::vector<QString> mots;
        QStringList attendu;
    } const cas[] = {
        {"correspond_avec_mots", "mais", eLangue::Francais, rechercheavancee::kCorrespond,
         {QStringLiteral("maison"), QStringLiteral("maïs")},
         {QStringLiteral("mot:maison*"), QStringLiteral("mot:maïs*"), QStringLiteral("-"),
          QStringLiteral("action:Tous les résultats*"), QStringLiteral("-"),
          QStringLiteral("bascule:Afficher les résultats anglais|") + raccourci + u'*'}},
        {"sans_mot_ni_separateur_de_bascule", "zzq", eLangue::Francais, rechercheavancee::kCommencePar, {},
         {QStringLiteral("bascule:Afficher les résultats anglais|") + raccourci + u'*'}},
        {"anglais_vers_francais", "hous", eLangue::Anglais, rechercheavancee::kCommencePar,
         {QStringLiteral("house")},
         {QStringLiteral("mot:house*"), QStringLiteral("-"),
          QStringLiteral("bascule:Afficher les résultats français|") + raccourci + u'*'}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        MotsResultats mots;
        for (QString const &m : c.mots)
            mots.push_back(Proposition(m));
        liste->MetsResultats(UniChaine(QString::fromUtf8(c.texte)), mots, OptionsFrappe(c.langue, c.operateur));
        EXPECT_EQ(LignesDeLaListe(*liste), c.attendu);
        EXPECT_EQ(liste->DonneNbPropositions(), static_cast<int>(c.mots.size()));
    }
    // The language switch's shortcut chooses its row (the field holds the
    // rows' text: they are up to date).
    {
        QSignalBlocker const bloque(fenetre->DonneLigneVedette());
        fenetre->DonneLigneVedette()->setText(QStringLiteral("hous"));
    }
    std::shared_ptr<ItemMenuRecherche> recu;
    QObject::connect(liste, &FenRechercheALaFrappe::SignalItemMenuRechercheSelectionnee,
                     [&](std::shared_ptr<ItemMenuRecherche> item) { recu = std::move(item); });
    ASSERT_TRUE(liste->SelectionneItemRaccourci());
    ASSERT_NE(std::dynamic_pointer_cast<ItemMenuRechercheBasculeLangue>(recu), nullptr);
}

namespace {

class RechercheSelectionnable : public OuvrageAbstrait {
public:
    void PrepareNouvelleRequete(CtrlDictionnaires *) override {}
    void AssocieCtrl(CtrlDictionnaires *) override {}
    void RetablisEtat(EtatAbstrait const *, CtrlDictionnaires *) override {}
    void MemoriseEtat(EtatAbstrait *, CtrlDictionnaires *) override {}
    UniChaine DonneSelection() override { return UniChaine(selection); }
    void Imprime(QPrinter *) override {}
    void PriseLanceRecherche(CstRecherche::eTypeRecherche) override {}
    void NettoieRecherche() override {}
    void MetsFocus(Qt::FocusReason) override {}
    QString selection;
};

} // namespace

// The list's modes: Alt+Shift with an arrow walks "Correspond", the three
// patterns of "Contient" and "Anagrammes", one step at a time, and stops at
// both ends; each step stores the controller's operator, shows the patterns
// only for "Contient" with the checked one in bold, asks for a new search
// when the operator changed and names the mode in the field. A click on a
// mode or a pattern does the same.
TEST_F(FenetreDictionnaires, ModesDeLaListeEtChaineDesOperateurs)
{
    FenRechercheALaFrappe *const liste = fenetre->DonneRechercheALaFrappe();
    CtrlBibliotheque *const c = fenetre->DonneCtrl();
    c->MetsModeRechercheALaFrappe(rechercheavancee::kCorrespond);
    liste->MetsCtrlBibliotheque(c);
    int rafraichis = 0;
    int changements = 0;
    QObject::connect(liste, &FenRechercheALaFrappe::SignalMenuDoitEtreRafraichis, [&] { ++rafraichis; });
    QObject::connect(liste, &FenRechercheALaFrappe::SignalChangeMode, [&] { ++changements; });
    auto verifie = [&](int operateur, int mode, int motif) {
        EXPECT_EQ(liste->DonneOperateur(), operateur);
        EXPECT_EQ(c->DonneModeRechercheALaFrappe(), operateur);
        EXPECT_EQ(liste->DonneMode(), mode);
        EXPECT_EQ(liste->DonneSelecteurMode()->DonneIdentifiantCochay().toInt(), mode);
        EXPECT_EQ(liste->DonneCadreMotifs()->isHidden(), mode != FenRechercheALaFrappe::kModeContient);
        if (mode == FenRechercheALaFrappe::kModeContient)
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(liste->DonneBoutonMotif(i)->isChecked(), i == motif) << i;
                EXPECT_EQ(liste->DonneBoutonMotif(i)->font().bold(), i == motif) << i;
            }
        EXPECT_EQ(fenetre->DonneLigneVedette()->placeholderText(), QString(DonneLibelleModeRecherche(operateur)));
    };
    verifie(rechercheavancee::kCorrespond, FenRechercheALaFrappe::kModeCorrespond, -1);
    struct Pas {
        char const *nom;
        int touche;
        bool bouge;
        int operateur;
        int mode;
        int motif;
    } const pas[] = {
        {"gauche depuis correspond", Qt::Key_Left, false, rechercheavancee::kCorrespond, 0, -1},
        {"vers commence par", Qt::Key_Right, true, rechercheavancee::kCommenceParExclusif, 1, 0},
        {"vers contient", Qt::Key_Right, true, rechercheavancee::kContientExclusif, 1, 1},
        {"vers se termine par", Qt::Key_Right, true, rechercheavancee::kTermineParExclusif, 1, 2},
        {"vers anagrammes", Qt::Key_Right, true, rechercheavancee::kAnagramme, 2, -1},
        {"droite depuis anagrammes", Qt::Key_Right, false, rechercheavancee::kAnagramme, 2, -1},
        {"retour a se termine par", Qt::Key_Left, true, rechercheavancee::kTermineParExclusif, 1, 2},
        {"retour a contient", Qt::Key_Left, true, rechercheavancee::kContientExclusif, 1, 1},
        {"retour a commence par", Qt::Key_Left, true, rechercheavancee::kCommenceParExclusif, 1, 0},
        {"retour a correspond", Qt::Key_Left, true, rechercheavancee::kCorrespond, 0, -1},
        {"autre touche", Qt::Key_Up, false, rechercheavancee::kCorrespond, 0, -1},
    };
    for (Pas const &p : pas) {
        SCOPED_TRACE(p.nom);
        int const avant = rafraichis;
        int const avantChangements = changements;
        EXPECT_EQ(liste->ChangeModeSelonTouche(p.touche), p.bouge);
        verifie(p.operateur, p.mode, p.motif);
        EXPECT_EQ(rafraichis - avant, p.bouge ? 1 : 0);
        EXPECT_EQ(changements - avantChangements, p.bouge ? 1 : 0);
    }

    // By the mouse: "Contient" keeps its last pattern, a pattern button
    // changes the operator, "Anagrammes" hides them.
    QTest::mouseClick(liste->DonneSelecteurMode()->DonneBouton(QVariant(int(FenRechercheALaFrappe::kModeContient))),
                      Qt::LeftButton);
    verifie(rechercheavancee::kCommenceParExclusif, 1, 0);
    liste->DonneBoutonMotif(FenRechercheALaFrappe::kMotifFin)->click();
    verifie(rechercheavancee::kTermineParExclusif, 1, 2);
    int const avant = rafraichis;
    liste->DonneBoutonMotif(FenRechercheALaFrappe::kMotifFin)->click();
    EXPECT_EQ(rafraichis, avant) << "the same pattern again searches nothing new";
    QTest::mouseClick(liste->DonneSelecteurMode()->DonneBouton(QVariant(int(FenRechercheALaFrappe::kModeAnagrammes))),
                      Qt::LeftButton);
    verifie(rechercheavancee::kAnagramme, 2, -1);

    // A second window shows the stored mode; an operator the list has no mode
    // for reads as "Correspond".
    FenDictionnaires autre(MoteurCorrecteur::Contexte());
    EXPECT_EQ(autre.DonneRechercheALaFrappe()->DonneOperateur(), rechercheavancee::kAnagramme);
    c->MetsModeRechercheALaFrappe(rechercheavancee::kNeContientPas);
    liste->MetsCtrlBibliotheque(c);
    EXPECT_EQ(liste->DonneOperateur(), rechercheavancee::kCorrespond);
    c->MetsModeRechercheALaFrappe(rechercheavancee::kCorrespond);
    // A token in the field: neither the modes nor the patterns.
    liste->ChangeModeSelonTouche(Qt::Key_Right);
    liste->MetsResultats(UniChaine(u"mais"), {Proposition(QStringLiteral("maison"))},
                         OptionsFrappe(eLangue::Francais, rechercheavancee::kCommenceParExclusif), true);
    EXPECT_TRUE(liste->DonneCadreMode()->isHidden());
    EXPECT_TRUE(liste->DonneCadreMotifs()->isHidden());
    liste->MetsResultats(UniChaine(u"mais"), {Proposition(QStringLiteral("maison"))},
                         OptionsFrappe(eLangue::Francais, rechercheavancee::kCommenceParExclusif), false);
    EXPECT_FALSE(liste->DonneCadreMode()->isHidden());
    EXPECT_FALSE(liste->DonneCadreMotifs()->isHidden());
    c->MetsModeRechercheALaFrappe(rechercheavancee::kCorrespond);
}

// Every mode but "Correspond" heads the rows with the launcher of its
// criterion (the search's description, the typed text apart) and ends the
// groups with "Tous les résultats" of that criterion; a window without a
// search by criteria offers neither. Choosing a launcher shows that search.
TEST_F(FenetreDictionnaires, LanceurDuCritereSelonLeMode)
{
    RechercheSelectionnable *recherche = nullptr;
    FenDictionnaires::MetsFabriquesOuvrages({{{QorvDefs::kDicoRechercheAvancee}, [&recherche](FenDictionnaires &) {
                                                  return recherche = new RechercheSelectionnable;
                                              }}});
    auto avecRecherche = std::make_unique<FenDictionnaires>(MoteurCorrecteur::Contexte());
    FenDictionnaires::MetsFabriquesOuvrages({{{}, [](FenDictionnaires &) { return nullptr; }}});
    ASSERT_NE(recherche, nullptr);
    FenRechercheALaFrappe *const liste = avecRecherche->DonneRechercheALaFrappe();
    QString const raccourci = QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L).toString(QKeySequence::NativeText);
    QString const bascule = QStringLiteral("bascule:Afficher les résultats anglais|") + raccourci + u'*';
    struct Cas {
        char const *nom;
        FenDictionnaires *fenetre;
        rechercheavancee::eOperateurCritereMot operateur;
        std::vector<QString> mots;
        int lanceurs; // 0, or 2: the launcher row and "Tous les résultats"
    } const cas[] = {
        {"correspond", avecRecherche.get(), rechercheavancee::kCorrespond, {QStringLiteral("maison")}, 0},
        {"contient", avecRecherche.get(), rechercheavancee::kContientExclusif,
         {QStringLiteral("maison"), QStringLiteral("raison")}, 2},
        {"commence par sans mot", avecRecherche.get(), rechercheavancee::kCommenceParExclusif, {}, 1},
        {"anagrammes", avecRecherche.get(), rechercheavancee::kAnagramme, {QStringLiteral("sima")}, 2},
        {"sans recherche par criteres", fenetre, rechercheavancee::kContientExclusif, {QStringLiteral("maison")}, 0},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        MotsResultats mots;
        for (QString const &m : c.mots)
            mots.push_back(Proposition(m));
        FenRechercheALaFrappe *const l = c.fenetre->DonneRechercheALaFrappe();
        l->MetsResultats(UniChaine(u"ais"), mots, OptionsFrappe(eLangue::Francais, c.operateur));
        QStringList const lignes = LignesDeLaListe(*l);
        QStringList attendu;
        if (c.lanceurs > 0) {
            ASSERT_FALSE(lignes.isEmpty());
            // "lanceur:<description>|<text>*": the text drawn apart.
            QStringList const parties = lignes[0].chopped(1).mid(8).split(u'|');
            ASSERT_TRUE(lignes[0].startsWith(QStringLiteral("lanceur:")) && lignes[0].endsWith(u'*') &&
                        parties.size() == 2)
                << lignes[0].toStdString();
            EXPECT_EQ(parties[1].trimmed(), QStringLiteral("ais"));
            EXPECT_FALSE(parties[0].trimmed().isEmpty());
            EXPECT_FALSE(parties[0].contains(QStringLiteral("ais"))) << parties[0].toStdString();
            attendu << lignes[0] << QStringLiteral("-");
        }
        for (QString const &m : c.mots)
            attendu << QStringLiteral("mot:") + m + u'*';
        if (c.operateur == rechercheavancee::kCorrespond)
            attendu << QStringLiteral("-") << QStringLiteral("action:Tous les résultats*");
        if (c.lanceurs == 2)
            attendu << QStringLiteral("-") << QStringLiteral("critere:Tous les résultats*");
        if (!c.mots.empty())
            attendu << QStringLiteral("-");
        attendu << bascule;
        EXPECT_EQ(lignes, attendu) << lignes.join(u' ').toStdString();
    }

    // The launcher chosen: the search by criteria on the written form that
    // contains the text, in a group of its own, and among the recent searches.
    liste->MetsResultats(UniChaine(u"ais"), {Proposition(QStringLiteral("maison"))},
                         OptionsFrappe(eLangue::Francais, rechercheavancee::kContientExclusif));
    auto const lanceur = liste->DonneModele()->index(0, 0).data(Qt::UserRole).value<std::shared_ptr<ItemMenuRecherche>>();
    ASSERT_NE(std::dynamic_pointer_cast<ItemMenuRechercheLanceCritereStylise>(lanceur), nullptr);
    std::size_t const recentes = avecRecherche->DonneCtrl()->DonneRequetesRecentes().size();
    avecRecherche->PrisePropositionSelectionnee(lanceur);
    CtrlOuvragesDictionnaires *const ouvrages = avecRecherche->DonneCtrl()->DonneCtrlOuvrages();
    EXPECT_EQ(ouvrages->DonneTypeOuvrageCourant(), QorvDefs::kDicoRechercheAvancee);
    auto *const ctrlRecherche = dynamic_cast<CtrlRecherche *>(ouvrages->DonneCtrlOuvrage(QorvDefs::kDicoRechercheAvancee));
    ASSERT_NE(ctrlRecherche, nullptr);
    std::shared_ptr<CritereRechercheAvancee> const critere = ctrlRecherche->DonneCritere();
    CritereSimpleRechercheAvancee const *const simple = critere ? critere->PremierCritereSimple() : nullptr;
    ASSERT_NE(simple, nullptr);
    EXPECT_EQ(QString(simple->Parametre(kParametreResultatAttendu).ValeurChaine()), QStringLiteral("ais"));
    EXPECT_EQ(avecRecherche->DonneCtrl()->DonneRequetesRecentes().size(), recentes + 1);
}

// Enter on a row while the field holds a newer text than the rows': nothing
// at once; that text's results choose their first proposal, or, without
// one, the text is validated as typed. Older results meanwhile are dropped,
// and a hide forgets the waiting choice.
TEST_F(FenetreDictionnaires, ChoixEnAttenteDesResultats)
{
    FenRechercheALaFrappe *const liste = fenetre->DonneRechercheALaFrappe();
    QLineEdit *const champ = fenetre->DonneLigneVedette();
    auto mets = [&](QString const &t) {
        QSignalBlocker const bloque(champ);
        champ->setText(t);
    };
    InterfaceRovavo::OptionProposition const options = OptionsFrappe(eLangue::Francais, rechercheavancee::kCorrespond);
    std::vector<std::shared_ptr<ItemMenuRecherche>> recus;
    QStringList valides;
    QObject::connect(liste, &FenRechercheALaFrappe::SignalItemMenuRechercheSelectionnee,
                     [&](std::shared_ptr<ItemMenuRecherche> item) { recus.push_back(std::move(item)); });
    QObject::connect(liste, &FenRechercheALaFrappe::SignalValideSansProposition,
                     [&](UniChaine const &t) { valides << QString(t); });
    auto premierMot = [&]() -> QString {
        auto const *p = recus.empty() ? nullptr : dynamic_cast<ItemMenuRechercheProposition const *>(recus.back().get());
        return p && p->DonneResultat() ? QString(p->DonneResultat()->texte) : QString();
    };

    mets(QStringLiteral("chat"));
    liste->MetsResultats(UniChaine(u"chat"), {Proposition(QStringLiteral("chat")), Proposition(QStringLiteral("chaton"))},
                         options);
    // Up to date: the row is chosen at once.
    EXPECT_TRUE(liste->ChoisisLigne(1));
    EXPECT_EQ(premierMot(), QStringLiteral("chaton"));
    recus.clear();

    liste->MetsResultats(UniChaine(u"chat"), {Proposition(QStringLiteral("chat")), Proposition(QStringLiteral("chaton"))},
                         options);
    mets(QStringLiteral("chats "));
    EXPECT_TRUE(liste->ChoisisLigne(0));
    EXPECT_TRUE(recus.empty());
    EXPECT_EQ(QString(liste->DonneTexteEnAttente()), QStringLiteral("chats"));
    // An older search's answer changes nothing.
    EXPECT_FALSE(liste->MetsResultats(UniChaine(u"chat"), {Proposition(QStringLiteral("chat"))}, options));
    EXPECT_TRUE(recus.empty());
    EXPECT_EQ(QString(liste->DonneTexte()), QStringLiteral("chat"));
    EXPECT_EQ(liste->DonneNbPropositions(), 2);
    // The awaited one chooses its first proposal.
    EXPECT_TRUE(liste->MetsResultats(UniChaine(u"chats"),
                                     {Proposition(QStringLiteral("chats")), Proposition(QStringLiteral("chat"))}, options));
    ASSERT_EQ(recus.size(), 1u);
    EXPECT_EQ(premierMot(), QStringLiteral("chats"));
    EXPECT_TRUE(liste->DonneTexteEnAttente().EstVide());
    EXPECT_FALSE(liste->isVisible());

    // No proposal for the awaited text: validated as typed.
    recus.clear();
    mets(QStringLiteral("chat"));
    liste->MetsResultats(UniChaine(u"chat"), {Proposition(QStringLiteral("chat"))}, options);
    mets(QStringLiteral("chatzq"));
    EXPECT_TRUE(liste->ChoisisLigne(0));
    EXPECT_TRUE(liste->MetsResultats(UniChaine(u"chatzq"), {}, options));
    EXPECT_TRUE(recus.empty());
    EXPECT_EQ(valides, QStringList{QStringLiteral("chatzq")});

    // Hidden while it waits: the late answer opens nothing.
    mets(QStringLiteral("chat"));
    liste->MetsResultats(UniChaine(u"chat"), {Proposition(QStringLiteral("chat"))}, options);
    liste->AfficheA(QPoint(0, 0), 300);
    mets(QStringLiteral("chats"));
    EXPECT_TRUE(liste->ChoisisLigne(0));
    liste->hide();
    EXPECT_TRUE(liste->DonneTexteEnAttente().EstVide());
    EXPECT_FALSE(liste->MetsResultats(UniChaine(u"chats"), {Proposition(QStringLiteral("chats"))}, options));
    EXPECT_TRUE(recus.empty());

    // A title or a separator chosen: the next row that can be.
    mets(QStringLiteral("chat"));
    liste->MetsResultats(UniChaine(u"chat"), {Proposition(QStringLiteral("chat"))}, options);
    ASSERT_EQ(LignesDeLaListe(*liste).value(1), QStringLiteral("-"));
    EXPECT_TRUE(liste->ChoisisLigne(1));
    ASSERT_EQ(recus.size(), 1u);
    EXPECT_NE(std::dynamic_pointer_cast<ItemMenuRechercheMotProche>(recus.back()), nullptr);
}

// The edit commands follow the focus: copy and cut the selected text of a
// line edit (the headword field's only without a token), elsewhere copy
// always and cut too; select all only in the headword field. Copy with the
// focus in the list of works gives its row's text; with no line edit and no
// list, the headword shown; select all there leaves it to the works.
TEST_F(FenetreDictionnaires, CopieEtToutSelectionnerSelonLeFocus)
{
    Consulte(u"maison", eLangue::Francais);
    fenetre->show();
    fenetre->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenetre));
    QLineEdit *const vedette = fenetre->DonneLigneVedette();
    auto *const autre = new QLineEdit(fenetre);
    autre->show();
    QAbstractItemView *const liste = fenetre->DonneListeOuvrages()->DonneListe();
    struct Cas {
        char const *nom;
        std::function<void()> prepare;
        bool copie;
        bool coupe;
        bool toutSelectionner;
    } const cas[] = {
        {"vedette avec selection", [&] { vedette->setFocus(); vedette->setText(QStringLiteral("maison")); vedette->selectAll(); },
         true, true, true},
        {"vedette sans selection", [&] { vedette->setFocus(); vedette->deselect(); }, false, false, true},
        {"autre champ avec selection", [&] { autre->setFocus(); autre->setText(QStringLiteral("abc")); autre->selectAll(); },
         true, true, false},
        {"autre champ sans selection", [&] { autre->setFocus(); autre->deselect(); }, false, false, false},
        {"liste des ouvrages", [&] { liste->setFocus(); }, true, true, false},
        {"aucun focus", [&] { if (QWidget *f = QApplication::focusWidget()) f->clearFocus(); }, true, true, false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        c.prepare();
        fenetre->MetsAJourActionsLangue();
        EXPECT_EQ(fenetre->DonneAction(417)->isEnabled(), c.copie);
        EXPECT_EQ(fenetre->DonneAction(416)->isEnabled(), c.coupe);
        EXPECT_EQ(fenetre->DonneAction(422)->isEnabled(), c.toutSelectionner);
    }

    // Copy: the works list's current row, then the headword shown.
    liste->setFocus();
    ASSERT_TRUE(liste->model() && liste->model()->rowCount() > 0);
    liste->selectionModel()->select(liste->model()->index(0, 0), QItemSelectionModel::ClearAndSelect);
    QApplication::clipboard()->clear();
    fenetre->PriseActionMenu(417);
    EXPECT_EQ(QApplication::clipboard()->text(), liste->model()->index(0, 0).data().toString().trimmed());
    if (QWidget *f = QApplication::focusWidget())
        f->clearFocus();
    fenetre->PriseActionMenu(417);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("maison"));
    // Select all: the field's text, else the works are asked.
    int demandes = 0;
    QObject::connect(fenetre, &FenDictionnaires::SignalSelectionnerTout, [&] { ++demandes; });
    vedette->setFocus();
    vedette->deselect();
    fenetre->PriseActionMenu(422);
    EXPECT_EQ(vedette->selectedText(), vedette->text());
    EXPECT_EQ(demandes, 0);
    liste->setFocus();
    fenetre->PriseActionMenu(422);
    EXPECT_EQ(demandes, 1);
    delete autre;
}

// Down in the field with the list closed opens it on the field's text with
// its first proposal selected; for an empty field, the recent searches.
TEST_F(FenetreDictionnaires, BasOuvreLaListeFermee)
{
    fenetre->show();
    fenetre->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenetre));
    FenRechercheALaFrappe *const liste = fenetre->DonneRechercheALaFrappe();
    QLineEdit *const vedette = fenetre->DonneLigneVedette();
    vedette->setFocus();
    {
        QSignalBlocker const bloque(vedette);
        vedette->setText(QStringLiteral("chat"));
    }
    ASSERT_FALSE(liste->isVisible());
    QTest::keyClick(vedette, Qt::Key_Down);
    ASSERT_TRUE(Attends([&] { return liste->isVisible() && QString(liste->DonneTexte()) == QStringLiteral("chat"); }));
    auto const *choisi = dynamic_cast<ItemMenuRechercheProposition const *>(liste->DonneItemSelectionne().get());
    ASSERT_NE(choisi, nullptr);
    EXPECT_EQ(QString(choisi->DonneResultat()->texte), QStringLiteral("chat"));
    liste->hide();

    fenetre->DonneCtrl()->AjouteRequeteRecente(RequeteBibliotheque(UniChaine(u"maison"), eLangue::Francais));
    {
        QSignalBlocker const bloque(vedette);
        vedette->clear();
    }
    QTest::keyClick(vedette, Qt::Key_Down);
    ASSERT_TRUE(liste->isVisible());
    EXPECT_NE(dynamic_cast<ItemMenuRechercheHistorique const *>(liste->DonneItemSelectionne().get()), nullptr);

    // The focus leaving the field for another part of the window takes the
    // list with it.
    fenetre->DonneListeOuvrages()->DonneListe()->setFocus();
    EXPECT_TRUE(Attends([&] { return !liste->isVisible(); }));
}

// The list of propositions keeps its place under the field when the window
// moves, and goes when the window hides.
TEST_F(FenetreDictionnaires, LaListeSuitLaFenetre)
{
    fenetre->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre));
    FenRechercheALaFrappe *const liste = fenetre->DonneRechercheALaFrappe();
    liste->MetsResultats(UniChaine(u"chat"), {Proposition(QStringLiteral("chat"))},
                         OptionsFrappe(eLangue::Francais, rechercheavancee::kCorrespond));
    liste->AfficheA(fenetre->mapToGlobal(QPoint(10, 40)), 300);
    ASSERT_TRUE(liste->isVisible());
    QPoint const avant = liste->pos();
    QPoint const fenetreAvant = fenetre->pos();
    fenetre->move(fenetreAvant + QPoint(30, 20));
    ASSERT_TRUE(Attends([&] { return fenetre->pos() != fenetreAvant; }));
    EXPECT_EQ(liste->pos() - avant, fenetre->pos() - fenetreAvant);
    fenetre->hide();
    EXPECT_FALSE(liste->isVisible());
}

// The find commands by work: find everywhere but the illustrations; find
// next and previous not in the combinations, the family, the illustrations
// and the lexical field, whose views have no text to step through.
TEST_F(FenetreDictionnaires, ActionsDeRechercheSelonLOuvrage)
{
    Consulte(u"maison", eLangue::Francais);
    CtrlOuvragesDictionnaires *const ouvrages = fenetre->DonneCtrl()->DonneCtrlOuvrages();
    int essayes = 0;
    for (int type : {QorvDefs::kDicoDefinitions, QorvDefs::kDicoSynonymes, QorvDefs::kDicoCooccurrences,
                     QorvDefs::kDicoFamille, QorvDefs::kDicoIllustrations, QorvDefs::kDicoChampLexical,
                     QorvDefs::kDicoRimes, QorvDefs::kDicoConjugaison}) {
        SCOPED_TRACE(type);
        if (!ouvrages->DonneCtrlOuvrage(type))
            continue;
        ouvrages->ChoisisOuvrage(type);
        if (ouvrages->DonneTypeOuvrageCourant() != type)
            continue;
        ++essayes;
        fenetre->MetsAJourActionsLangue();
        bool const sansPas = type == QorvDefs::kDicoCooccurrences || type == QorvDefs::kDicoFamille ||
                             type == QorvDefs::kDicoIllustrations || type == QorvDefs::kDicoChampLexical;
        EXPECT_EQ(fenetre->DonneAction(419)->isEnabled(), type != QorvDefs::kDicoIllustrations);
        EXPECT_EQ(fenetre->DonneAction(420)->isEnabled(), !sansPas);
        EXPECT_EQ(fenetre->DonneAction(421)->isEnabled(), !sansPas);
    }
    EXPECT_GE(essayes, 4) << "the works controller took too few of the works";

    // Both languages in use: the menu's language of the window is checked.
    ASSERT_TRUE(MoteurCorrecteur::Contexte()->DonnePrefs().DonneEstMultilingue());
    for (eLangue l : {eLangue::Anglais, eLangue::Francais}) {
        fenetre->MetsLangue(l);
        fenetre->MetsAJourActionsLangue();
        EXPECT_EQ(fenetre->DonneAction(203)->isChecked(), l == eLangue::Francais);
        EXPECT_EQ(fenetre->DonneAction(204)->isChecked(), l == eLangue::Anglais);
    }
}

// Typing in the window: a letter typed while the list of works has the
// focus starts a new headword in the field; a space does not; Escape empties
// the field and gives it the focus.
TEST_F(FenetreDictionnaires, ToucheTapeeHorsDuChamp)
{
    Consulte(u"maison", eLangue::Francais);
    fenetre->show();
    fenetre->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenetre));
    QLineEdit *const vedette = fenetre->DonneLigneVedette();
    QAbstractItemView *const liste = fenetre->DonneListeOuvrages()->DonneListe();
    vedette->setText(QStringLiteral("maison"));
    liste->setFocus();
    QTest::keyClick(liste, Qt::Key_Space);
    EXPECT_EQ(vedette->text(), QStringLiteral("maison"));
    QTest::keyClick(liste, Qt::Key_C);
    EXPECT_EQ(vedette->text(), QStringLiteral("c"));
    EXPECT_TRUE(vedette->hasFocus());
    liste->setFocus();
    QTest::keyClick(liste, Qt::Key_Escape);
    EXPECT_TRUE(vedette->text().isEmpty());
    EXPECT_TRUE(vedette->hasFocus());
}

// Choosing the language switch runs the search again in the other language
// for the same text; "Tous les résultats" opens the near words' page.
TEST_F(FenetreDictionnaires, BasculeDeLangueEtMotsProchesDeLaListe)
{
    FenRechercheALaFrappe *const liste = fenetre->DonneRechercheALaFrappe();
    fenetre->DonneLigneVedette()->setText(QStringLiteral("house"));
    InterfaceRovavo::OptionProposition const francais = OptionsFrappe(eLangue::Francais, rechercheavancee::kCorrespond);
    fenetre->PrisePropositionSelectionnee(
        std::make_shared<ItemMenuRechercheBasculeLangue>(UniChaine(u"x"), UniChaine(u"house"), francais, 1));
    ASSERT_TRUE(Attends([&] {
        return QString(liste->DonneTexte()) == QStringLiteral("house") &&
               LignesDeLaListe(*liste).contains(QStringLiteral("mot:house*"));
    })) << LignesDeLaListe(*liste).join(u' ').toStdString();
    EXPECT_TRUE(LignesDeLaListe(*liste).last().startsWith(QStringLiteral("bascule:Afficher les résultats français")))
        << LignesDeLaListe(*liste).join(u' ').toStdString();
    // The list shown, the language command's shortcut takes its row: the
    // French results of the same text, the window's language unchanged.
    eLangue const langueFenetre = fenetre->DonneLangue();
    liste->AfficheA(QPoint(0, 0), 300);
    fenetre->PriseActionMenu(206);
    EXPECT_TRUE(liste->isVisible());
    ASSERT_TRUE(Attends([&] {
        return LignesDeLaListe(*liste).last().startsWith(QStringLiteral("bascule:Afficher les résultats anglais"));
    })) << LignesDeLaListe(*liste).join(u' ').toStdString();
    EXPECT_EQ(fenetre->DonneLangue(), langueFenetre);
    liste->hide();

    fenetre->DonneLigneVedette()->setText(QStringLiteral("maisonz"));
    fenetre->PrisePropositionSelectionnee(std::make_shared<ItemMenuRechercheMotProche>(UniChaine(u"maisonz")));
    ASSERT_TRUE(Attends([&] { return QString(fenetre->DonneCtrl()->DonneVedette()) == QStringLiteral("maisonz"); }));
    EXPECT_EQ(fenetre->DonneCtrl()->DonneCtrlOuvrages()->DonneTypeOuvrageCourant(), QorvDefs::kDicoMotInconnu);
}

// An empty headword shows the recent searches, the newest first, each at its
// index, then the clearing action; without any, one grey notice that cannot
// be chosen. Choosing one runs it again as the newest; choosing the clearing
// action empties them.
TEST_F(FenetreDictionnaires, RecherchesRecentesDeLaListe)
{
    FenRechercheALaFrappe *const liste = fenetre->DonneRechercheALaFrappe();
    CtrlBibliotheque *const c = fenetre->DonneCtrl();
    c->EffaceRequetesRecentes();
    InterfaceRovavo::OptionProposition const options = OptionsFrappe(eLangue::Francais, rechercheavancee::kCorrespond);
    liste->MetsResultats(UniChaine(), {}, options);
    EXPECT_EQ(LignesDeLaListe(*liste), QStringList{QStringLiteral("action:Aucune recherche récente")});
    EXPECT_FALSE(liste->AUneLigneChoisissable());
    EXPECT_FALSE(liste->ChoisisLigne(0));

    for (char16_t const *mot : {u"maison", u"chat", u"house"})
        c->AjouteRequeteRecente(RequeteBibliotheque(UniChaine(mot), mot[0] == u'h' ? eLangue::Anglais : eLangue::Francais));
    ASSERT_EQ(c->DonneRequetesRecentes().size(), 3u);
    liste->MetsResultats(UniChaine(u"  "), {}, options);
    QStringList const lignes = LignesDeLaListe(*liste);
    ASSERT_EQ(lignes.size(), 6) << lignes.join(u' ').toStdString();
    EXPECT_EQ(lignes[0], QStringLiteral("titre:Recherches récentes"));
    EXPECT_EQ(lignes[1], QStringLiteral("recente:house@2*"));
    EXPECT_EQ(lignes[2], QStringLiteral("recente:chat@1*"));
    EXPECT_EQ(lignes[3], QStringLiteral("recente:maison@0*"));
    EXPECT_EQ(lignes[4], QStringLiteral("-"));
    EXPECT_EQ(lignes[5], QStringLiteral("action:Effacer les recherches récentes*"));
    EXPECT_EQ(liste->DonneNbPropositions(), 0);

    std::shared_ptr<ItemMenuRecherche> recu;
    QObject::connect(liste, &FenRechercheALaFrappe::SignalItemMenuRechercheSelectionnee,
                     [&](std::shared_ptr<ItemMenuRecherche> item) { recu = std::move(item); });
    // The oldest chosen runs again and becomes the newest (the window takes
    // the list's choice itself).
    ASSERT_TRUE(liste->ChoisisLigne(3));
    EXPECT_EQ(QString(c->DonneVedette()), QStringLiteral("maison"));
    EXPECT_EQ(c->DonneLangueCourante(), eLangue::Francais);
    liste->MetsResultats(UniChaine(), {}, options);
    QStringList const ensuite = LignesDeLaListe(*liste);
    ASSERT_EQ(ensuite.size(), 6) << ensuite.join(u' ').toStdString();
    EXPECT_EQ(ensuite[1], QStringLiteral("recente:maison@2*"));
    EXPECT_EQ(ensuite[2], QStringLiteral("recente:house@1*"));
    EXPECT_EQ(ensuite[3], QStringLiteral("recente:chat@0*"));

    ASSERT_TRUE(liste->ChoisisLigne(5));
    fenetre->PrisePropositionSelectionnee(recu);
    EXPECT_TRUE(c->DonneRequetesRecentes().empty());
}

// A word validated before its propositions opens the first of them; one
// without any shows the controller's not-found page.
TEST_F(FenetreDictionnaires, VedetteValideeAvantSesPropositions)
{
    fenetre->ChangeVedette(QStringLiteral("maison"), nullptr, QorvDefs::eTypeDictionnaire(0), -1, Options(eLangue::Francais));
    ASSERT_TRUE(Attends([&] { return QString(fenetre->DonneCtrl()->DonneVedette()) == QStringLiteral("maison"); }));
    ASSERT_NE(fenetre->DonneCtrl()->DonneMotCourant(), nullptr);
    fenetre->ChangeVedette(QStringLiteral("zqxwvkj"), nullptr, QorvDefs::eTypeDictionnaire(0), -1,
                           Options(eLangue::Francais));
    ASSERT_TRUE(Attends([&] {
        return fenetre->DonneCtrl()->DonneCtrlOuvrages()->DonneTypeOuvrageCourant() == QorvDefs::kDicoMotInconnu;
    }));
    EXPECT_EQ(QString(fenetre->DonneCtrl()->DonneVedette()), QStringLiteral("zqxwvkj"));
}

// A headword given while another page is shown waits for its propositions;
// a page shown meanwhile (here a word looked up directly, as the discover
// button and the history do) is the latest: the late answer changes nothing.
TEST_F(FenetreDictionnaires, PageMontreeAvantLesPropositionsDUneVedette)
{
    Consulte(u"maison", eLangue::Francais);
    fenetre->ChangeVedette(QStringLiteral("chat"), nullptr, QorvDefs::eTypeDictionnaire(0), -1, Options(eLangue::Francais));
    Consulte(u"house", eLangue::Anglais);
    ASSERT_EQ(QString(fenetre->DonneCtrl()->DonneVedette()), QStringLiteral("house"));
    // The search queue is serial: a block queued now runs once the search
    // for "chat" is done; its answer then waits on the GUI thread's queue.
    CtrlBibliotheque *const c = fenetre->DonneCtrl();
    {
        nbk::GroupeOperations groupe;
        groupe.AjouteOperationBloc(&FilesOperationsQuorvel::DonneFileRechercheALaFrappe(), [] {});
        groupe.AttendreLaFinDesOperations();
    }
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(QString(c->DonneVedette()), QStringLiteral("house"));
}

// The headword shown takes its entry's case: a capital from the text goes,
// the entry's own capitals stay.
TEST_F(FenetreDictionnaires, CasseDeLaVedetteSelonLEntree)
{
    struct Cas {
        char16_t const *tape;
        eLangue langue;
        char const *attendu;
    } const cas[] = {
        {u"Maison", eLangue::Francais, "maison"},
        {u"MAISON", eLangue::Francais, "maison"},
        {u"cL", eLangue::Francais, "cL"},
        {u"Paris", eLangue::Francais, "Paris"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.attendu);
        Consulte(c.tape, c.langue);
        EXPECT_EQ(QString(fenetre->DonneCtrl()->DonneVedette()), QString::fromUtf8(c.attendu));
    }
}

// The states menu: newest first with mnemonics, the current one checked, the
// ends where back and forward do nothing.
TEST_F(FenetreDictionnaires, MenuDesEtatsEtBoutsDeLHistorique)
{
    EXPECT_FALSE(fenetre->DonneBoutonPrecedent()->isEnabled());
    fenetre->PriseActionMenu(429);
    EXPECT_TRUE(fenetre->DonneCtrl()->DonneVedette().EstVide() ||
                QString(fenetre->DonneCtrl()->DonneVedette()) == QStringLiteral("Quorvel"));
    Consulte(u"maison", eLangue::Francais);
    Consulte(u"chat", eLangue::Francais);
    Consulte(u"house", eLangue::Anglais);
    fenetre->MetsAJourActionsNavigation();
    EXPECT_TRUE(fenetre->DonneBoutonPrecedent()->isEnabled());
    EXPECT_FALSE(fenetre->DonneBoutonSuivant()->isEnabled());
    fenetre->PriseActionMenu(431);
    EXPECT_EQ(QString(fenetre->DonneCtrl()->DonneVedette()), QStringLiteral("house"));

    fenetre->PriseMetsAJourMenuEtats();
    QList<QAction *> etats = fenetre->DonneMenuEtats()->actions();
    ASSERT_EQ(etats.size(), 3);
    EXPECT_TRUE(etats[0]->text().startsWith(QStringLiteral("&1 house"))) << etats[0]->text().toStdString();
    EXPECT_TRUE(etats[2]->text().startsWith(QStringLiteral("&3 maison"))) << etats[2]->text().toStdString();
    EXPECT_TRUE(etats[0]->isChecked());
    fenetre->PriseActionMenu(428);
    fenetre->PriseActionMenu(428);
    EXPECT_EQ(QString(fenetre->DonneCtrl()->DonneVedette()), QStringLiteral("maison"));
    EXPECT_FALSE(fenetre->DonneBoutonPrecedent()->isEnabled());
    fenetre->PriseActionMenu(429);
    EXPECT_EQ(QString(fenetre->DonneCtrl()->DonneVedette()), QStringLiteral("maison"));
    fenetre->PriseMetsAJourMenuEtats();
    etats = fenetre->DonneMenuEtats()->actions();
    ASSERT_EQ(etats.size(), 3);
    EXPECT_TRUE(etats[2]->isChecked());
    EXPECT_FALSE(etats[0]->isChecked());
    fenetre->PriseMenuEtatsCliquay(etats[1]);
    EXPECT_EQ(QString(fenetre->DonneCtrl()->DonneVedette()), QStringLiteral("chat"));
    EXPECT_TRUE(fenetre->DonneBoutonSuivant()->isEnabled());
}

// The menu rows: reserved identifiers do nothing, the window's own rows are
// its, every other one goes to the application object.
TEST_F(FenetreDictionnaires, LignesDuRepartiteurDeMenus)
{
    ApplicationActions application;
    for (int reserve : {0, 2, 30, 434, 435, 453, 973, 1200})
        fenetre->PriseActionMenu(reserve);
    EXPECT_TRUE(application.recues.empty());
    fenetre->PriseActionMenu(301);
    fenetre->PriseActionMenu(408);
    EXPECT_EQ(application.recues, (std::vector<int>{301, 408}));
    application.recues.clear();
    Consulte(u"maison", eLangue::Francais);
    fenetre->PriseActionMenu(206);
    EXPECT_EQ(fenetre->DonneLangue(), eLangue::Anglais);
    fenetre->PriseActionMenu(203);
    EXPECT_EQ(fenetre->DonneLangue(), eLangue::Francais);
    for (int propre : {405, 417, 422, 428, 429, 430, 431, 432, 433, 449, 450})
        fenetre->PriseActionMenu(propre);
    EXPECT_TRUE(application.recues.empty());
}

// Refreshes ask for the history to be saved; the saves come one a second at
// most, and one when the window goes.
TEST_F(FenetreDictionnaires, SauvegardesDeLHistoriqueRegroupees)
{
    int const avant = fenetre->DonneNbSauvegardesHistorique();
    for (int i = 0; i < 100; ++i)
        fenetre->PriseRafraichisToi();
    EXPECT_EQ(fenetre->DonneNbSauvegardesHistorique(), avant);
    ASSERT_TRUE(Attends([&] { return fenetre->DonneNbSauvegardesHistorique() > avant; }, 5000));
    QTest::qWait(50);
    EXPECT_LE(fenetre->DonneNbSauvegardesHistorique(), avant + 1);
}

// Propositions still on their way when the window goes reach no receiver.
TEST_F(FenetreDictionnaires, FermeePendantUneRecherche)
{
    QLineEdit *const ligne = fenetre->DonneLigneVedette();
    ligne->setText(QStringLiteral("a"));
    fenetre->PriseTexteChangerEdition(QStringLiteral("a"));
    fenetre->ChangeVedette(QStringLiteral("e"), nullptr, QorvDefs::eTypeDictionnaire(0), -1, Options(eLangue::Francais));
    delete fenetre;
    fenetre = nullptr;
    QTest::qWait(1500);
    EXPECT_TRUE(garde.isNull());
}

// Proposals and headwords cut for the menus and the tooltip: at a space before
// the 30th character, or at 30, never inside a character.
TEST(RaccourciLibelle, CasDeBord)
{
    struct Cas {
        char const *nom;
        QString entree;
        QString attendu;
    };
    QString const emoji = QString::fromUtf16(u"\U0001F600");
    Cas const cas[] = {
        {"court", QStringLiteral("maison de campagne"), QStringLiteral("maison de campagne")},
        {"trente tout juste", QString(30, QLatin1Char('a')), QString(30, QLatin1Char('a'))},
        {"mots coupes a l'espace", QStringLiteral("une maison de campagne aux abords de la mer"),
         QStringLiteral("une maison de campagne aux...")},
        {"sans espace", QString(35, QLatin1Char('b')), QString(30, QLatin1Char('b')) + QStringLiteral("...")},
        {"espace seulement apres 30", QString(32, QLatin1Char('c')) + QStringLiteral(" d"), QStringLiteral("...")},
        {"espace a 30", QString(30, QLatin1Char('e')) + QStringLiteral(" fin"),
         QString(30, QLatin1Char('e')) + QStringLiteral("...")},
        {"paire a la coupe", QString(29, QLatin1Char('f')) + emoji + QStringLiteral("gggg"),
         QString(29, QLatin1Char('f')) + QStringLiteral("...")},
        {"accent combinant a la coupe", QString(29, QLatin1Char('h')) + QStringLiteral("e\u0301iiii"),
         QString(29, QLatin1Char('h')) + QStringLiteral("...")},
        {"blancs autour", QStringLiteral("   court   "), QStringLiteral("   court   ")},
    };
    for (Cas const &c : cas)
        EXPECT_EQ(FenDictionnaires::RaccourcisLibelle(c.entree), c.attendu) << c.nom;
}

// A caller's text bound to the window: the button follows the proposals and
// the target; the word goes to the agent, never an index outside the list,
// never a blank, and nothing once the agent is forgotten.
TEST_F(FenetreDictionnaires, RemplacementDansLeTexteDeLAppelant)
{
    auto *const essai = new soutien_quorvel::AgentTexteurEssai({u"Une Maison ancienne."});
    AgentTexteur agent{std::unique_ptr<InterfaceQuorvelAgentTexteur>(essai)};
    EXPECT_FALSE(fenetre->DonneBoutonRemplacer()->isEnabled());
    fenetre->MetsAgentTexteur(&agent);
    EXPECT_TRUE(fenetre->EstRemplacementPossible());
    EXPECT_EQ(fenetre->DonneCibleRemplacement(), FenBibliothequeCommun::kRemplacementTexte);
    fenetre->DonneCtrl()->MetsTexteAppelant(UniChaine(u"Maison"));
    Consulte(u"Maison", eLangue::Francais);
    ASSERT_TRUE(Attends([&] { return !fenetre->DonnePropositionsRemplacement().isEmpty(); }));
    for (QString const &p : fenetre->DonnePropositionsRemplacement())
        EXPECT_FALSE(p.trimmed().isEmpty());
    EXPECT_TRUE(fenetre->DonneBoutonRemplacer()->isEnabled());
    EXPECT_TRUE(fenetre->DonneBoutonRemplacer()->toolTip().contains(QStringLiteral("Remplacer dans le texte par")))
        << fenetre->DonneBoutonRemplacer()->toolTip().toStdString();
    // The drop-down: one entry per proposal, its index as data.
    emit fenetre->DonneMenuRemplacement()->aboutToShow();
    QList<QAction *> const entrees = fenetre->DonneMenuRemplacement()->actions();
    ASSERT_EQ(entrees.size(), fenetre->DonnePropositionsRemplacement().size());
    EXPECT_EQ(entrees.back()->data().toInt(), entrees.size() - 1);

    // The menu by work: the definitions of the headword in lower case, and the
    // replacement entry (one entry, or the submenu for several).
    fenetre->PrepareMenuRemplacement(fenetre->DonneCtrl()->DonneCtrlOuvrages()->DonneOuvrageCourant());
    QList<QAction *> const menu = fenetre->DonneMenuRemplacementContextuel()->actions();
    ASSERT_FALSE(menu.isEmpty());
    EXPECT_EQ(menu.front()->text(), QStringLiteral("Définitions de «\u00a0maison\u00a0»"));
    EXPECT_EQ(menu.front()->data().toMap().value(QStringLiteral("selection")).toString(), QStringLiteral("maison"));
    if (fenetre->DonnePropositionsRemplacement().size() == 1) {
        EXPECT_TRUE(menu.back()->text().startsWith(QStringLiteral("Remplacer dans le texte par « "))) << menu.back()->text().toStdString();
    } else {
        ASSERT_NE(menu.back()->menu(), nullptr);
        EXPECT_EQ(menu.back()->menu()->title(), QStringLiteral("Remplacer dans le texte par"));
        EXPECT_EQ(menu.back()->menu()->actions().size(), fenetre->DonnePropositionsRemplacement().size());
    }

    // Indexes outside the list replace nothing; the button sends the proposal.
    int const n = static_cast<int>(fenetre->DonnePropositionsRemplacement().size());
    for (int index : {-1, n, 10000})
        fenetre->PriseRemplacer(index);
    EXPECT_TRUE(essai->remplacements.empty());
    QTest::mouseClick(fenetre->DonneBoutonRemplacer(), Qt::LeftButton);
    ASSERT_EQ(essai->remplacements.size(), 1u);
    EXPECT_EQ(QString(essai->remplacements.front()),
              fenetre->DonnePropositionsRemplacement().value(std::max(0, fenetre->DonneIndexRemplacement())));

    // A work that gives no candidate and a blank search text: no proposal,
    // the button disabled (a blank would delete the user's word).
    fenetre->DonneCtrl()->MemoriseTexteSaisi(UniChaine(u"   "));
    fenetre->DonneCtrl()->MetsTexteAppelant(UniChaine());
    CtrlDictionnaires *const vide = fenetre->DonneCtrl()->DonneCtrlOuvrages()->DonneCtrlOuvrage(QorvDefs::kDicoMotInconnu);
    ASSERT_NE(vide, nullptr);
    fenetre->PriseMetsAJourListeRemplacement(vide);
    for (QString const &p : fenetre->DonnePropositionsRemplacement())
        EXPECT_FALSE(p.trimmed().isEmpty());
    if (fenetre->DonnePropositionsRemplacement().isEmpty()) {
        fenetre->MetsAJourBoutonRemplacer();
        EXPECT_FALSE(fenetre->DonneBoutonRemplacer()->isEnabled());
    }

    // Forgotten: the tooltip keeps its text, nothing more is replaced, and the
    // menu by work has no replacement entry.
    Consulte(u"maison", eLangue::Francais);
    ASSERT_TRUE(Attends([&] { return !fenetre->DonnePropositionsRemplacement().isEmpty(); }));
    QString const infobulle = fenetre->DonneBoutonRemplacer()->toolTip();
    fenetre->OublieAgentTexteur();
    EXPECT_FALSE(fenetre->DonneBoutonRemplacer()->isEnabled());
    EXPECT_EQ(fenetre->DonneBoutonRemplacer()->toolTip(), infobulle);
    fenetre->PriseRemplacer(0);
    EXPECT_EQ(essai->remplacements.size(), 1u);
    fenetre->PrepareMenuRemplacement(fenetre->DonneCtrl()->DonneCtrlOuvrages()->DonneOuvrageCourant());
    for (QAction *a : fenetre->DonneMenuRemplacementContextuel()->actions())
        EXPECT_FALSE(a->text().startsWith(QStringLiteral("Remplacer")) || a->menu()) << a->text().toStdString();
}

// The menu by work's entries by work type: the antonyms name the synonyms,
// the citations read "avec".
TEST_F(FenetreDictionnaires, MenuParOuvrageSelonLeType)
{
    Consulte(u"maison", eLangue::Francais);
    CtrlOuvragesDictionnaires *const ouvrages = fenetre->DonneCtrl()->DonneCtrlOuvrages();
    QString const synonymes = QString(ouvrages->DonneCtrlOuvrage(QorvDefs::kDicoSynonymes)->DonneNomOuvrage(42));
    QString const citations = QString(ouvrages->DonneCtrlOuvrage(QorvDefs::kDicoCitations)->DonneNomOuvrage(-1));
    struct Cas {
        int type;
        QString premier;
        int ouvrage;
    };
    Cas const cas[] = {
        {QorvDefs::kDicoAntonymes, synonymes + QStringLiteral(" de «\u00a0maison\u00a0»"), QorvDefs::kDicoSynonymes},
        {QorvDefs::kDicoCitations, citations + QStringLiteral(" avec «\u00a0maison\u00a0»"), QorvDefs::kDicoCitations},
    };
    for (Cas const &c : cas) {
        CtrlDictionnaires *const w = ouvrages->DonneCtrlOuvrage(c.type);
        ASSERT_NE(w, nullptr) << c.type;
        w->PrendsMot(nullptr, UniChaine(u"maison"));
        fenetre->PrepareMenuRemplacement(w);
        QList<QAction *> const menu = fenetre->DonneMenuRemplacementContextuel()->actions();
        if (QString(w->DonneVedetteAffichee()).isEmpty())
            continue;
        ASSERT_EQ(menu.size(), 2) << c.type;
        EXPECT_EQ(menu.front()->text(), c.premier) << c.type;
        EXPECT_EQ(menu.front()->data().toMap().value(QStringLiteral("ouvrage")).toInt(), c.ouvrage) << c.type;
        EXPECT_TRUE(menu.back()->text().startsWith(QStringLiteral("Définitions de"))) << c.type;
    }
    // A page's "menuSelection" link opens the menu of the current work.
    EXPECT_TRUE(fenetre->TraiteLienInterne(nullptr, kActionMenuSelection, ParametresLien(), nullptr));
    EXPECT_FALSE(fenetre->DonneMenuRemplacementContextuel()->actions().isEmpty());
    fenetre->DonneMenuRemplacementContextuel()->hide();
}

// Where the bubble points: the link's rectangle scaled by the zoom from the
// view's origin; what the page gives that is no rectangle stays on the screen.
TEST(PlacementBulle, EchelleEtBornes)
{
    QRect const ecran(0, 0, 1920, 1080);
    struct Cas {
        char const *nom;
        QRect lien;
        QPoint origine;
        double zoom;
        QPoint point;
        QSize taille;
    };
    Cas const cas[] = {
        {"zoom 1,5", QRect(100, 40, 60, 20), QPoint(500, 300), 1.5, QPoint(695, 390), QSize(90, 30)},
        {"zoom 1", QRect(10, 10, 11, 5), QPoint(0, 0), 1.0, QPoint(15, 15), QSize(11, 5)},
        {"negatifs", QRect(-500, -900, -40, -10), QPoint(100, 100), 1.0, QPoint(100, 100), QSize(0, 0)},
        {"enormes", QRect(2000000000, 2000000000, 10, 10), QPoint(0, 0), 1.0, QPoint(1919, 1079), QSize(10, 10)},
        {"zoom absurde", QRect(100, 40, 60, 20), QPoint(500, 300), std::nan(""), QPoint(630, 360), QSize(60, 20)},
        {"zoom nul", QRect(100, 40, 60, 20), QPoint(500, 300), 0.0, QPoint(630, 360), QSize(60, 20)},
    };
    for (Cas const &c : cas) {
        FenDictionnaires::PlacementBulle const p = FenDictionnaires::PlaceBulle(c.lien, c.origine, c.zoom, ecran);
        EXPECT_EQ(p.point, c.point) << c.nom;
        EXPECT_EQ(p.taille, c.taille) << c.nom;
    }
}

// One bubble at a time: a second link replaces the first; a link without
// content opens none; a word link in the bubble closes it.
TEST_F(FenetreDictionnaires, UneSeuleBulle)
{
    fenetre->show();
    Consulte(u"maison", eLangue::Francais);
    ParametresLien lien;
    lien["parametresContenu"] = "x%3D10%26y%3D20%26largeur%3D50%26hauteur%3D12";
    QString const html = QStringLiteral("<html><body><p>Une définition.</p></body></html>");
    fenetre->PriseOuvrePopOverAvecHtml(ParametresLien(), html, QPoint(10, 10));
    EXPECT_EQ(fenetre->DonneBulleDef(), nullptr);
    fenetre->PriseOuvrePopOverAvecHtml(lien, html, QPoint(10, 10));
    QPointer<DPopOver> const premiere = fenetre->DonneBulleDef();
    ASSERT_FALSE(premiere.isNull());
    fenetre->PriseOuvrePopOverAvecHtml(lien, html, QPoint(40, 40));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(premiere.isNull());
    QPointer<DPopOver> const seconde = fenetre->DonneBulleDef();
    ASSERT_FALSE(seconde.isNull());
    EXPECT_EQ(fenetre->findChildren<DPopOver *>().size(), 1);
    // A word of the bubble: the headword changes, the bubble goes.
    auto *const vue = dynamic_cast<DVueBulleDef *>(seconde->DonneVue());
    ASSERT_NE(vue, nullptr);
    emit vue->SignalChangeVedetteAvecContexteEtLangue(QStringLiteral("chat"), QString(), 0, QorvDefs::kDicoDefinitions,
                                                       QStringLiteral("fr"));
    EXPECT_TRUE(Attends([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return seconde.isNull() || !seconde->isVisible();
    }));
    EXPECT_TRUE(Attends([&] { return QString(fenetre->DonneCtrl()->DonneVedette()) == QStringLiteral("chat"); }));
}

// The favourites window's drag data: only a small, whole JSON text whose first
// value is an object with a "typeFavori" gives a favourite; nothing past the
// cap is read.
TEST(DepotFavoris, LectureBornee)
{
    std::string const favori = R"({"typeFavori":0,"langue":1,"graphie":"maison"})";
    std::string profond(10000, '[');
    profond += std::string(10000, ']');
    std::string tableau = "[";
    for (int i = 0; i < 100000; ++i)
        tableau += (i ? "," : "") + favori;
    tableau += "]";
    struct Cas {
        char const *nom;
        QByteArray octets;
        bool favori;
    };
    Cas const cas[] = {
        {"vide", QByteArray(), false},
        {"un objet", QByteArray::fromStdString(favori), true},
        {"tableau", QByteArray::fromStdString("[" + favori + "]"), true},
        {"objet de favoris", QByteArray::fromStdString(R"({"a":)" + favori + "}"), true},
        {"tableau vide", QByteArray("[]"), false},
        {"tronque", QByteArray::fromStdString(favori.substr(0, favori.size() / 2)), false},
        {"sans typeFavori", QByteArray(R"([{"langue":1}])"), false},
        {"nombre", QByteArray("42"), false},
        {"chaine", QByteArray(R"(["maison"])"), false},
        {"utf8 invalide", QByteArray("[{\"typeFavori\":0,\"graphie\":\"\xff\xfe\"}]"), false},
        {"10 000 niveaux", QByteArray::fromStdString(profond), false},
        {"100 000 favoris", QByteArray::fromStdString(tableau), false},
        {"trop grand", QByteArray(100 * 1024 * 1024, ' '), false},
    };
    for (Cas const &c : cas)
        EXPECT_EQ(FenDictionnaires::LisFavoriDepose(c.octets).has_value(), c.favori) << c.nom;
}

// The history submenu keeps no state: states dropped while it is open make
// its entries do nothing.
TEST_F(FenetreDictionnaires, HistoriqueVideMenuOuvert)
{
    Consulte(u"maison", eLangue::Francais);
    Consulte(u"chat", eLangue::Francais);
    fenetre->PriseMetsAJourMenuFavoris();
    emit fenetre->DonneMenuHistorique()->aboutToShow();
    std::vector<QAction *> pages;
    for (QAction *a : fenetre->DonneMenuHistorique()->actions())
        if (a->data().toList().size() == 2)
            pages.push_back(a);
    ASSERT_GE(pages.size(), 2u);
    EXPECT_FALSE(pages.front()->isEnabled());
    EXPECT_TRUE(pages.back()->isEnabled());
    fenetre->DonneCtrl()->EffaceHistorique();
    QString const apres = QString(fenetre->DonneCtrl()->DonneVedette());
    for (QAction *a : pages)
        a->trigger();
    EXPECT_EQ(QString(fenetre->DonneCtrl()->DonneVedette()), apres);
    EXPECT_NE(apres, QStringLiteral("maison"));
}

// The discover menu: the kinds in their order with their separators in one
// exclusive group, "any" ticked; a kind our data cannot answer gives the
// notice instead of nothing.
TEST_F(FenetreDictionnaires, MotAuHasard)
{
    QList<QAction *> const actions = fenetre->DonneMenuDecouvrir()->actions();
    std::vector<int> ordre;
    for (QAction *a : actions)
        ordre.push_back(a->isSeparator() ? -1 : a->data().toInt());
    EXPECT_EQ(ordre, (std::vector<int>{9, 10, -1, 5, 4, 3, 2, 6, 1, 11, 8, 0, -1, 7}));
    int coches = 0;
    for (QAction *a : actions)
        if (a->isChecked()) {
            ++coches;
            EXPECT_EQ(a->data().toInt(), 0);
        }
    EXPECT_EQ(coches, 1);
    ASSERT_NE(actions.front()->actionGroup(), nullptr);
    EXPECT_TRUE(actions.front()->actionGroup()->isExclusive());
    EXPECT_EQ(actions.front()->actionGroup()->actions().size(), actions.size());

    // The first click draws from every kind.
    QTest::mouseClick(fenetre->DonneBoutonDecouvrir(), Qt::LeftButton);
    EXPECT_EQ(fenetre->DonneCategorieHasard(), 0);
    // A kind chosen in the menu draws at once and stays for the button.
    for (QAction *a : actions)
        if (!a->isSeparator() && a->data().toInt() == 7) {
            a->setChecked(true);
            emit fenetre->DonneMenuDecouvrir()->triggered(a);
        }
    EXPECT_EQ(fenetre->DonneCategorieHasard(), 7);
    // No etymological remarks in our modules: the notice says so.
    EXPECT_EQ(fenetre->DonneDernierAvis(), QStringLiteral("Aucun mot de cette catégorie dans les dictionnaires installés"));
    QTest::mouseClick(fenetre->DonneBoutonDecouvrir(), Qt::LeftButton);
    EXPECT_EQ(fenetre->DonneCategorieHasard(), 7);
}

// Alt held inverts the choice of translating, and the tooltips say which; the
// current language's button has none.
TEST_F(FenetreDictionnaires, TraductionEtAlt)
{
    Consulte(u"maison", eLangue::Francais);
    bool alt = false;
    FenDictionnaires::MetsModificateursCourants([&alt] { return alt ? Qt::AltModifier : Qt::NoModifier; });
    bool const defaut = FenDictionnaires::Traduit();
    alt = true;
    EXPECT_EQ(FenDictionnaires::Traduit(), !defaut);
    for (bool a : {false, true}) {
        alt = a;
        fenetre->PriseMetsAJourMenuTraductions();
        bool const traduit = FenDictionnaires::Traduit();
        QAbstractButton *const francais = fenetre->DonneBasculeLangue()->DonneBouton(QVariant(int(eLangue::Francais)));
        QAbstractButton *const anglais = fenetre->DonneBasculeLangue()->DonneBouton(QVariant(int(eLangue::Anglais)));
        ASSERT_NE(anglais, nullptr);
        EXPECT_TRUE(francais->toolTip().isEmpty()) << a;
        EXPECT_EQ(anglais->toolTip().contains(QStringLiteral("en traduisant")), traduit) << a;
        // A menu only for several translations.
        auto *const bouton = qobject_cast<QPushButton *>(anglais);
        ASSERT_NE(bouton, nullptr);
        EXPECT_EQ(bouton->menu() != nullptr, fenetre->DonneMenuTraductions()->actions().size() > 1) << a;
        if (!traduit)
            EXPECT_TRUE(fenetre->DonneMenuTraductions()->actions().isEmpty());
    }
    FenDictionnaires::MetsModificateursCourants({});
}

// A switch of language that translates: the toggle follows without calling
// the switch back (one switch, two new-search signals: the page's, then the
// switch's end); without a search, the toggle follows and nothing is sought.
TEST_F(FenetreDictionnaires, ChangementDeLangueSansSecondeBascule)
{
    Consulte(u"maison", eLangue::Francais);
    bool alt = false;
    FenDictionnaires::MetsModificateursCourants([&alt] { return alt ? Qt::AltModifier : Qt::NoModifier; });
    alt = !FenDictionnaires::Traduit();
    ASSERT_TRUE(FenDictionnaires::Traduit());
    int bascules = 0;
    int nouvelles = 0;
    QObject::connect(fenetre->DonneBasculeLangue(), &DControleBoutonsExclusifs::toggled, [&] { ++bascules; });
    QObject::connect(fenetre, &FenBibliotheque::SignalNouvelleRecherche, [&] { ++nouvelles; });
    fenetre->MetsLangueAvecOptions(eLangue::Anglais, false, true, false);
    EXPECT_EQ(fenetre->DonneLangue(), eLangue::Anglais);
    EXPECT_EQ(QString(fenetre->DonneCtrl()->DonneVedette()), QStringLiteral("house"));
    // The toggle's buttons did signal, yet the switch ran once: two
    // new-search signals, not four.
    EXPECT_GE(bascules, 1);
    EXPECT_EQ(nouvelles, 2);
    QAbstractButton *const anglais = fenetre->DonneBasculeLangue()->DonneBouton(QVariant(int(eLangue::Anglais)));
    ASSERT_NE(anglais, nullptr);
    EXPECT_TRUE(anglais->isChecked());

    nouvelles = 0;
    fenetre->MetsLangueAvecOptions(eLangue::Francais, true, false, false);
    EXPECT_EQ(fenetre->DonneLangue(), eLangue::Francais);
    EXPECT_EQ(nouvelles, 0);
    EXPECT_EQ(QString(fenetre->DonneCtrl()->DonneVedette()), QStringLiteral("house"));
    FenDictionnaires::MetsModificateursCourants({});
}

// Print is offered once the work shows something; with no view to print the
// dialog never opens.
TEST_F(FenetreDictionnaires, ImpressionSelonLOuvrage)
{
    int dialogues = 0;
    FenDictionnaires::MetsDialogueImpression([&](QPrinter &, QWidget *, bool) { return ++dialogues, true; });
    EXPECT_FALSE(fenetre->ImpressionPermise());
    Consulte(u"maison", eLangue::Francais);
    EXPECT_TRUE(fenetre->ImpressionPermise());
    fenetre->PriseActionMenu(407);
    EXPECT_EQ(dialogues, 0);
    EXPECT_EQ(fenetre->DonneNbImpressions(), 0);
    FenDictionnaires::MetsDialogueImpression({});
}

// Control held: a word asked from a page opens in this window's definitions,
// unless the definitions are shown already (then the word goes the usual way:
// the launcher for a word asked alone, the current work for a word clicked
// in its context).
TEST_F(FenetreDictionnaires, ReglesDeLaToucheControle)
{
    Qt::KeyboardModifiers tenues = Qt::NoModifier;
    FenDictionnaires::MetsModificateursCourants([&tenues] { return tenues; });
    struct Cas {
        char const *nom;
        Qt::KeyboardModifiers tenues;
        QorvDefs::eTypeDictionnaire courant;
        bool avecContexte;
        int attendu; // the work looked up in; 0: through the launcher
    } const cas[] = {
        {"controle_synonymes", Qt::ControlModifier, QorvDefs::kDicoSynonymes, false, QorvDefs::kDicoDefinitions},
        {"controle_alt_synonymes", Qt::ControlModifier | Qt::AltModifier, QorvDefs::kDicoSynonymes, false,
         QorvDefs::kDicoDefinitions},
        {"sans_controle_synonymes", Qt::NoModifier, QorvDefs::kDicoSynonymes, false, 0},
        {"controle_definitions", Qt::ControlModifier, QorvDefs::kDicoDefinitions, false, 0},
        {"contexte_controle_synonymes", Qt::ControlModifier, QorvDefs::kDicoSynonymes, true,
         QorvDefs::kDicoDefinitions},
        {"contexte_sans_controle_synonymes", Qt::NoModifier, QorvDefs::kDicoSynonymes, true, QorvDefs::kDicoSynonymes},
        {"contexte_controle_definitions", Qt::ControlModifier, QorvDefs::kDicoDefinitions, true,
         QorvDefs::kDicoDefinitions},
    };
    CtrlBibliotheque *const c = fenetre->DonneCtrl();
    for (Cas const &cas : cas) {
        SCOPED_TRACE(cas.nom);
        tenues = Qt::NoModifier;
        UniChaine maison(u"maison");
        ASSERT_TRUE(c->ChangeVedette(maison, nullptr, cas.courant, Options(eLangue::Francais)));
        ASSERT_TRUE(Attends([&] { return c->DonneCtrlOuvrages()->DonneTypeOuvrageCourant() == cas.courant; }));
        appli->ViderJournal();
        tenues = cas.tenues;
        if (cas.avecContexte)
            fenetre->ChangeTaVedetteAvecContexte(QStringLiteral("chien"), QStringLiteral("un chien noir"), 3);
        else
            fenetre->ChangeTaVedette(QStringLiteral("chien"));
        tenues = Qt::NoModifier;
        if (cas.attendu == 0) {
            EXPECT_TRUE(appli->ARecu(QStringLiteral("OuvreDictionnaires 0 "))) << appli->Journal().join(u'\n').toStdString();
            QTest::qWait(50);
            EXPECT_EQ(QString(c->DonneVedette()), QStringLiteral("maison")) << "the launcher does the look-up";
            continue;
        }
        EXPECT_FALSE(appli->ARecu(QStringLiteral("OuvreDictionnaires")));
        EXPECT_TRUE(Attends([&] {
            return QString(c->DonneVedette()) == QStringLiteral("chien") &&
                   c->DonneCtrlOuvrages()->DonneTypeOuvrageCourant() == cas.attendu;
        })) << QString(c->DonneVedette()).toStdString() << " " << c->DonneCtrlOuvrages()->DonneTypeOuvrageCourant();
    }
    FenDictionnaires::MetsModificateursCourants({});
}

namespace {

// A work view whose selection the test sets: the advanced search's results.

} // namespace

// In the advanced search the replace button offers the text selected in the
// results, blanks collapsed; with nothing selected it keeps its state while a
// destination waits, and is disabled without one.
TEST_F(FenetreDictionnaires, BoutonRemplacerDansLaRechercheAvancee)
{
    RechercheSelectionnable *recherche = nullptr;
    FenDictionnaires::MetsFabriquesOuvrages({{{QorvDefs::kDicoRechercheAvancee}, [&recherche](FenDictionnaires &) {
                                                  return recherche = new RechercheSelectionnable;
                                              }}});
    auto fenetreRecherche = std::make_unique<FenDictionnaires>(MoteurCorrecteur::Contexte());
    FenDictionnaires::MetsFabriquesOuvrages({{{}, [](FenDictionnaires &) { return nullptr; }}});
    ASSERT_NE(recherche, nullptr);
    fenetreRecherche->DonneCtrl()->DonneCtrlOuvrages()->ChoisisOuvrage(QorvDefs::kDicoRechercheAvancee);
    ASSERT_EQ(fenetreRecherche->DonneCtrl()->DonneCtrlOuvrages()->DonneTypeOuvrageCourant(),
              QorvDefs::kDicoRechercheAvancee);
    QToolButton *const bouton = fenetreRecherche->DonneBoutonRemplacer();

    struct Cas {
        char const *nom;
        bool avecAgent;
        bool etatAvant;
        QString selection;
        QStringList propositions;
        bool etatApres;
    };
    auto *const essai = new soutien_quorvel::AgentTexteurEssai({u"Une maison ancienne."});
    AgentTexteur agent{std::unique_ptr<InterfaceQuorvelAgentTexteur>(essai)};
    Cas const cas[] = {
        {"sans_destination_selection", false, false, QStringLiteral("demeure"), {QStringLiteral("demeure")}, false},
        {"sans_destination_rien", false, true, QString(), {}, false},
        {"selection", true, false, QStringLiteral("  belle \n demeure "), {QStringLiteral("belle demeure")}, true},
        {"rien_garde_active", true, true, QStringLiteral(" \t"), {}, true},
        {"rien_garde_inactive", true, false, QString(), {}, false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        if (c.avecAgent)
            fenetreRecherche->MetsAgentTexteur(&agent);
        else
            fenetreRecherche->OublieAgentTexteur();
        bouton->setEnabled(c.etatAvant);
        recherche->selection = c.selection;
        fenetreRecherche->PriseRafraichisEtatBoutonRemplacement();
        EXPECT_EQ(fenetreRecherche->DonnePropositionsRemplacement(), c.propositions);
        EXPECT_EQ(bouton->isEnabled(), c.etatApres);
        EXPECT_EQ(fenetreRecherche->DonneIndexRemplacement(), -1);
    }
    // The selection replaces the caller's word; a click with nothing proposed
    // replaces nothing.
    recherche->selection = QStringLiteral("demeure");
    fenetreRecherche->PriseRafraichisEtatBoutonRemplacement();
    EXPECT_TRUE(fenetreRecherche->DonneBoutonRemplacer()->toolTip().contains(QStringLiteral("demeure")));
    recherche->selection.clear();
    bouton->setEnabled(true);
    fenetreRecherche->PriseRafraichisEtatBoutonRemplacement();
    fenetreRecherche->PriseBoutonRemplacement();
    EXPECT_TRUE(essai->remplacements.empty());
    fenetreRecherche->OublieAgentTexteur();
}

// "Masquer les traductions" (456) is the window's own: its tick follows the
// preference of the definitions' translations, and with no page view to tell
// it switches that preference; a user of one language only has no such
// entry, and the display's refresh then writes nothing.
TEST_F(FenetreDictionnaires, MasquerLesTraductions)
{
    ApplicationActions application;
    Consulte(u"maison", eLangue::Francais);
    PrefsQt *const prefs = PrefsQt::Instance();
    bool const multilingue = MoteurCorrecteur::Contexte()->DonnePrefs().DonneEstMultilingue();
    QAction *const entree = fenetre->DonneAction(FenDictionnaires::kActionMasquerTraductions);
    EXPECT_EQ(entree != nullptr, multilingue);
    bool const avant = prefs->DonneAfficheTraductionsDefs();
    if (entree) {
        fenetre->PriseMetAJourMenuAffichage();
        EXPECT_EQ(entree->isChecked(), !avant);
        for (int tour = 0; tour < 2; ++tour) {
            SCOPED_TRACE(tour);
            bool const affichees = prefs->DonneAfficheTraductionsDefs();
            entree->setChecked(affichees); // the user ticks or unticks it
            fenetre->PriseActionMenu(FenDictionnaires::kActionMasquerTraductions);
            EXPECT_EQ(prefs->DonneAfficheTraductionsDefs(), !affichees);
            EXPECT_EQ(entree->isChecked(), affichees);
        }
        // A tick that already agrees with the preference changes nothing.
        entree->setChecked(!prefs->DonneAfficheTraductionsDefs());
        bool const accord = prefs->DonneAfficheTraductionsDefs();
        fenetre->PriseActionMenu(FenDictionnaires::kActionMasquerTraductions);
        EXPECT_EQ(prefs->DonneAfficheTraductionsDefs(), accord);
    } else {
        fenetre->PriseActionMenu(FenDictionnaires::kActionMasquerTraductions);
        fenetre->PriseBasculeTraductions();
        EXPECT_EQ(prefs->DonneAfficheTraductionsDefs(), avant);
    }
    EXPECT_EQ(prefs->DonneAfficheTraductionsDefs(), avant);
    EXPECT_TRUE(application.recues.empty()) << "456 never reaches the application";
    // The language submenu follows the window's wish when the bar has it.
    if (QAction *const sousMenu = fenetre->DonneAction(FenDictionnaires::kActionSousMenuLangue)) {
        fenetre->PriseActiveSousMenuLangue(false);
        EXPECT_FALSE(sousMenu->isEnabled());
        fenetre->PriseActiveSousMenuLangue(true);
        EXPECT_TRUE(sousMenu->isEnabled());
    }
}

// The favourites menu opens the favourites window: "Modifier..." (445) on its
// favourites, "Afficher tout l’historique" on the history, in the menu's
// language; an empty history has only those two ends.
TEST_F(FenetreDictionnaires, SousMenuHistoriqueEtFenetreDesFavoris)
{
    fenetre->PriseMetsAJourMenuFavoris();
    QList<QAction *> const menu = fenetre->DonneMenuBoutonFavoris()->actions();
    ASSERT_FALSE(menu.isEmpty());
    EXPECT_EQ(menu.front()->text(), QStringLiteral("Modifier..."));
    emit fenetre->DonneMenuHistorique()->aboutToShow();
    QStringList textes;
    for (QAction *a : fenetre->DonneMenuHistorique()->actions())
        textes << (a->isSeparator() ? QStringLiteral("-") : a->text());
    int const langueMenu = static_cast<int>(fenetre->DonneCtrl()->DonneLangueCourante());
    int32_t courant = -1;
    if (fenetre->DonneCtrl()->DonneMenuEtats(courant).empty()) {
        EXPECT_EQ(textes, (QStringList{QStringLiteral("Afficher tout l’historique"), QStringLiteral("-"),
                                       QStringLiteral("-"), QStringLiteral("Effacer tout l’historique...")}));
    }
    appli->ViderJournal();
    fenetre->DonneMenuHistorique()->actions().front()->trigger();
    menu.front()->trigger();
    EXPECT_EQ(appli->Journal(), (QStringList{QStringLiteral("OuvreFavorisSur %1 2").arg(langueMenu),
                                             QStringLiteral("OuvreFavorisSur %1 1").arg(langueMenu)}));
    // A page consulted comes after the first end, newest first and disabled.
    Consulte(u"maison", eLangue::Francais);
    fenetre->PriseMetsAJourMenuFavoris();
    emit fenetre->DonneMenuHistorique()->aboutToShow();
    QList<QAction *> const entrees = fenetre->DonneMenuHistorique()->actions();
    ASSERT_GE(entrees.size(), 5);
    EXPECT_EQ(entrees.at(0)->objectName(), QStringLiteral("ActionToutLHistorique"));
    EXPECT_TRUE(entrees.at(1)->isSeparator());
    EXPECT_TRUE(entrees.at(2)->text().contains(QStringLiteral("maison"))) << entrees.at(2)->text().toStdString();
    EXPECT_FALSE(entrees.at(2)->isEnabled());
}
