// The dictionaries' note strip on the real web engine: flat until it has a
// note; a note's page measured and opened to its height times the window's
// zoom, never above the open height; a record without a note empties and
// closes it; the page's measure when it is not a usable number; the size
// reports of a closed strip; its links routed to the window with the current
// work's controller (none for an empty link or a link without action); its
// selection handed to that controller for the replacement list.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeLine>
#include <QVBoxLayout>

#include "Quorvel/dictionaries/CtrlBibliotheque.h"
#include "Quorvel/tests/soutien/OuvrageNeutre.h"
#include "Quorvel/dictionaries/CtrlDictionnaires.h"
#include "Quorvel/library-window/FenDictionnaires.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "Quorvel/tests/works/FamilleReelle.h"
#include "Quorvel/tests/works/EvaluationScript.h"
#include "Quorvel/works/DAfficheurHtmlAbstraitPourQuorvel.h"
#include "Quorvel/works/FenNote.h"
#include "Quorvel/works/FenOuvrageHTML.h"
#include "libnetkit/viewer/DAfficheurHtmlQtAbs.h"

namespace {

class CtrlNoteEssai : public essais::OuvrageNeutre<CtrlDictionnaires> {
public:
    void ChercheVedette(UniChaine const &, InterfaceRovavo_MotResultat const *, int) override {}
    void PrendsMot(InterfaceRovavo_MotResultat const *, UniChaine const &) override {}
    bool RafraichisSiNecessaire() override { return false; }
    UniChaine DonneDonneesEtat() override { return {}; }
    eLangue DonneLangue() const override { return eLangue::Francais; }
    void MetsListeMots(InterfaceRovavo_MotResultat const *mot, UniChaine const &texte, UniChaine const &,
                       int) override
    {
        journal << QStringLiteral("MetsListeMots %1 [%2]").arg(mot ? QStringLiteral("mot") : QStringLiteral("-"),
                                                               QString(texte));
    }
    QStringList journal;
};

class OuvragesEssai : public CtrlOuvragesDictionnaires {
public:
    CtrlDictionnaires *DonneOuvrageCourant() const override { return courant; }
    CtrlDictionnaires *courant = nullptr;
};

class BibliothequeEssai : public CtrlBibliotheque {
public:
    CtrlOuvragesDictionnaires *DonneCtrlOuvrages() override { return &ouvrages; }
    OuvragesEssai ouvrages;
};

// The dictionaries window, without work views of its own, notes the links
// that reach it, with the viewer they came from.
class FenetreNoteEssai : public FenDictionnaires {
public:
    using FenDictionnaires::FenDictionnaires;
    bool TraiteLienInterne(CtrlDictionnaires *ctrl, TypeAction action, ParametresLien const &parametres,
                           ObjetMonoplateforme *source) override
    {
        QStringList paires;
        for (auto const &[cle, valeur] : parametres)
            paires << QString::fromStdString(cle) + QLatin1Char('=') + QString::fromStdString(valeur);
        paires.sort();
        auto const *afficheur = dynamic_cast<SourceLienAfficheur const *>(source);
        liens << QStringLiteral("%1 %2 %3 %4")
                     .arg(action)
                     .arg(paires.join(QLatin1Char('&')))
                     .arg(ctrl ? QStringLiteral("ctrl") : QStringLiteral("-"))
                     .arg(afficheur ? QStringLiteral("source") : QStringLiteral("-"));
        if (afficheur)
            sources << afficheur->Donne();
        return true;
    }
    void PriseMetsAJourListeRemplacement(CtrlDictionnaires *c) override
    {
        recus << QStringLiteral("Remplacement");
        remplacement = c;
    }
    CtrlDictionnaires *remplacement = nullptr;
    QStringList liens;
    QStringList recus;
    QList<DAfficheurHtmlAbstrait *> sources;
};

constexpr char kFeuilleIdentite[] =
    "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
    "<xsl:output method=\"xml\"/>"
    "<xsl:template match=\"@*|node()\"><xsl:copy><xsl:apply-templates select=\"@*|node()\"/>"
    "</xsl:copy></xsl:template></xsl:stylesheet>";

NoteMot NoteDeHauteur(int hauteur)
{
    return {UniChaine(QStringLiteral("<?xml-stylesheet type=\"text/xsl\" href=\"note.xsl\"?>"
                                     "<html xmlns=\"http://www.w3.org/1999/xhtml\"><body style=\"margin:0\">"
                                     "<div style=\"height:%1px\">Une note.</div></body></html>")
                          .arg(hauteur)),
            1};
}

class NoteBibliotheque : public ::testing::Test {
protected:
    // The real window on the engine, its library controller the recording
    // one, no work views of its own.
    static void SetUpTestSuite()
    {
        famille_reelle::Moteur::Demarre();
        FenDictionnaires::MetsFabriquesOuvrages({{{}, [](FenDictionnaires &) { return nullptr; }}});
        FenDictionnaires::MetsFabriqueCtrl([](FenDictionnaires &) { return std::make_unique<BibliothequeEssai>(); });
    }
    static void TearDownTestSuite()
    {
        FenDictionnaires::MetsFabriqueCtrl(nullptr);
        FenDictionnaires::MetsFabriquesOuvrages({});
        famille_reelle::Moteur::Arrete();
    }

    void SetUp() override
    {
        ASSERT_EQ(famille_reelle::Moteur::code, libparlance::kChargementReussi);
        QFile feuille(dossier.filePath(QStringLiteral("note.xsl")));
        ASSERT_TRUE(feuille.open(QIODevice::WriteOnly));
        feuille.write(kFeuilleIdentite);
        feuille.close();
        fenetre = std::make_unique<FenetreNoteEssai>(famille_reelle::Moteur::contexte);
        bibliotheque = dynamic_cast<BibliothequeEssai *>(fenetre->DonneCtrl());
        ASSERT_NE(bibliotheque, nullptr);
        bibliotheque->ouvrages.courant = &ctrl;
        hote = std::make_unique<QWidget>();
        hote->resize(500, 400);
        auto *disposition = new QVBoxLayout(hote.get());
        disposition->setContentsMargins(0, 0, 0, 0);
        note = new FenNote(hote.get(), fenetre.get());
        disposition->addWidget(note);
        disposition->addStretch(1);
        hote->show();
        // Hidden until it has a note, as the window makes it.
        note->hide();
        ASSERT_NE(note->DonneAfficheurHtml(), nullptr);
        note->DonneAfficheurHtml()->PrendsCheminContenu(UniChaine(dossier.path()));
    }

    // Shows the note and waits until it stands still at a height.
    void Montre(NoteMot const &n, int attendue)
    {
        note->MetsNote(n);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return note->height() == attendue && note->DonneLigneOuverture()->state() != QTimeLine::Running; },
            30000))
            << note->height() << " for " << attendue;
    }

    void TearDown() override
    {
        hote.reset();
        fenetre.reset();
    }

    AppliEnregistreuse appli;
    QTemporaryDir dossier;
    CtrlNoteEssai ctrl;
    std::unique_ptr<FenetreNoteEssai> fenetre;
    BibliothequeEssai *bibliotheque = nullptr;
    std::unique_ptr<QWidget> hote;
    FenNote *note = nullptr;
};

TEST_F(NoteBibliotheque, FermeeEtPlateAvantSaPremiereNote)
{
    EXPECT_EQ(note->height(), 0);
    EXPECT_EQ(note->DonneAfficheurHtml()->PreteMoiEnWidget()->height(), 0);
    EXPECT_TRUE(note->EstFerme());
    EXPECT_EQ(note->DonneDureeAnimation(), 1);
    EXPECT_EQ(note->DonneLigneFermeture(), nullptr);
    // A size report while closed measures nothing.
    note->PriseChangementTailleContenu();
    note->PrendsMesure(120.0);
    QTest::qWait(50);
    EXPECT_EQ(note->height(), 0);
    EXPECT_EQ(note->DonneHauteurContenu(), 0);
}

TEST_F(NoteBibliotheque, HauteurDeLaPageFoisLeZoomJusquALaHauteurOuverte)
{
    struct Cas {
        char const *nom;
        double zoom;
        int page;
        int attendue;
    } const cas[] = {
        {"sans_zoom", 1.0, 80, 80},
        {"zoom_1_5", 1.5, 120, 180},
        {"au_dela_de_l_ouverture", 1.5, 150, 200},
        {"grande_page", 1.0, 900, 200},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        emit fenetre->SignalZoom(c.zoom);
        EXPECT_EQ(note->DonneFacteurZoom(), c.zoom);
        Montre(NoteDeHauteur(c.page), c.attendue);
        EXPECT_FALSE(note->EstFerme());
        EXPECT_TRUE(note->isVisible());
        EXPECT_EQ(note->DonneAfficheurHtml()->PreteMoiEnWidget()->height(), c.attendue);
        // A record without a note empties the page and closes the strip.
        note->MetsNote(NoteMot{});
        EXPECT_TRUE(note->EstFerme());
        EXPECT_EQ(note->height(), 0);
        EXPECT_FALSE(note->isVisible());
        EXPECT_EQ(note->DonneHauteurContenu(), 0);
    }
    emit fenetre->SignalZoom(1.0);
}

TEST_F(NoteBibliotheque, UnMotSansNoteArriveAvantQueLaNoteNeSoitChargee)
{
    // The user moves on before the note's page has loaded: the strip stays
    // closed when that load ends.
    QSignalSpy charge(note->DonneAfficheurHtml()->PreteMoiEnWidget(), &DAfficheurHtmlQtAbs::SignalChargementTerminay);
    note->MetsNote(NoteDeHauteur(90));
    note->MetsNote(NoteMot{});
    (void)charge.wait(5000);
    QCoreApplication::processEvents();
    EXPECT_TRUE(note->EstFerme());
    EXPECT_FALSE(note->isVisible());
    EXPECT_EQ(note->height(), 0);
}

TEST_F(NoteBibliotheque, MesuresInutilisables)
{
    Montre(NoteDeHauteur(70), 70);
    double const nan = std::numeric_limits<double>::quiet_NaN();
    double const infini = std::numeric_limits<double>::infinity();
    struct Cas {
        char const *nom;
        QVariant mesure;
        int contenu; // the content height after it
    } const cas[] = {
        {"aucune", QVariant(), 70},
        {"texte", QVariant(QStringLiteral("120")), 70},
        {"liste", QVariant(QVariantList{120}), 70},
        {"nan", QVariant(nan), 70},
        {"infini", QVariant(infini), 70},
        {"negative", QVariant(-5.0), 70},
        {"enorme", QVariant(1e12), 200},
        {"entier_enorme", QVariant(qlonglong(1) << 62), 200},
        {"fraction", QVariant(40.9), 40},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        note->PrendsMesure(c.mesure);
        EXPECT_EQ(note->DonneHauteurContenu(), c.contenu);
        ASSERT_TRUE(QTest::qWaitFor([&] { return note->DonneLigneOuverture()->state() != QTimeLine::Running; }, 5000));
        EXPECT_GE(note->height(), 0);
        EXPECT_LE(note->height(), 200);
        EXPECT_EQ(note->height(), c.contenu);
    }
}

TEST_F(NoteBibliotheque, LiensEtSelectionVersLaFenetre)
{
    Montre(NoteDeHauteur(50), 50);
    struct Cas {
        char const *nom;
        char const *url;
        char const *lien; // what reached the window, or ""
    } const cas[] = {
        {"vide", "", ""},
        {"sans_action", "qorvdico:?mot=chat", ""},
        {"action_inconnue", "qorvdico:?action=nimporte&mot=chat", ""},
        {"changement_de_contenu", "qorvdico:?action=changementContenu&mot=chat", "0 action=changementContenu&mot=chat ctrl source"},
        {"pourcent", "qorvdico:?action=changementContenu&mot=%C3%A9t%C3%A9", "0 action=changementContenu&mot=été ctrl source"},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        fenetre->liens.clear();
        note->PriseUrlChangay(QUrl(QString::fromUtf8(c.url)));
        EXPECT_EQ(fenetre->liens.join(QLatin1Char('|')), QString::fromUtf8(c.lien));
    }
    ASSERT_FALSE(fenetre->sources.isEmpty());
    EXPECT_EQ(fenetre->sources.last(), note->DonneAfficheurHtml());
    // A link clicked in the page itself takes the same road.
    fenetre->liens.clear();
    DAfficheurHtmlAbstraitPourQuorvel *const afficheur = note->DonneAfficheurHtml();
    emit afficheur->PreteMoiEnWidget()->SignalUrlChangay(QUrl(QStringLiteral("qorvdico:?action=changementContenu&mot=chien")));
    EXPECT_EQ(fenetre->liens, QStringList{QStringLiteral("0 action=changementContenu&mot=chien ctrl source")});
    // Without a current work nothing is routed.
    bibliotheque->ouvrages.courant = nullptr;
    fenetre->liens.clear();
    note->PriseUrlChangay(QUrl(QStringLiteral("qorvdico:?action=changementContenu&mot=chat")));
    EXPECT_TRUE(fenetre->liens.isEmpty());
    // The selection: kept as the note's text, handed to the current work when
    // there is one.
    note->PriseSelectionChange(QStringLiteral("note"));
    EXPECT_TRUE(ctrl.journal.isEmpty());
    EXPECT_EQ(note->DonneTexte(), QStringLiteral("note"));
    bibliotheque->ouvrages.courant = &ctrl;
    note->PriseSelectionChange(QStringLiteral("une"));
    EXPECT_EQ(ctrl.journal, QStringList{QStringLiteral("MetsListeMots - [une]")});
    EXPECT_EQ(fenetre->recus, QStringList{QStringLiteral("Remplacement")});
    EXPECT_EQ(fenetre->remplacement, &ctrl);
    EXPECT_EQ(note->DonneTexte(), QStringLiteral("une"));
}

} // namespace
