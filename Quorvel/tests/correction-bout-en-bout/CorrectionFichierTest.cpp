// A user corrects a letter: the program's command line opens the corrector
// window on the file, the real French module underlines its faults, the
// bubble's "Corriger" replaces a word in the view and in the document, undo
// brings it back, Tab ignores, saving keeps the file's encoding and line ends,
// and closing a changed document asks first.

#include <QClipboard>
#include <QLabel>
#include <QRegularExpression>
#include <QMouseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>

#include <functional>
#include <optional>

#include "Quorvel/application/LancementsLocaux.h"
#include "Quorvel/library-window/FenDictionnaires.h"
#include "Quorvel/tests/correction-bout-en-bout/OutilsCorrection.h"
#include "Quorvel/detections/CommandesCorrecteur.h"
#include "Quorvel/correction-zone/EntreePrisme.h"
#include "Quorvel/correction-zone/BarreDeControle.h"
#include "Quorvel/corrector-window/BarreFavoris.h"
#include "Quorvel/corrector-window/DBoutonFavorisChevronnable.h"
#include "Quorvel/shell-windows/DToolButton.h"
#include "Quorvel/detections/Affichage.h"
#include "libparlance/prisms/Prisme.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libguikit/core/DComboBox.h"

using namespace essais_correction;

namespace {

// A start without a tool, or with a text that is no phrase, opens the
// dictionaries window; these cases look at the corrector the program opens
// instead when it has none, so the dictionaries window is set aside for them.
class SansFenetreDictionnaires {
public:
    SansFenetreDictionnaires() : avait(Appli::ExisteFabriqueFenModule(QorvDefs::kModuleDictionnaires))
    {
        Appli::RetireFabriqueFenModule(QorvDefs::kModuleDictionnaires);
    }
    ~SansFenetreDictionnaires()
    {
        if (avait)
            FenDictionnaires::InscrisFabrique();
    }
    SansFenetreDictionnaires(SansFenetreDictionnaires const &) = delete;
    SansFenetreDictionnaires &operator=(SansFenetreDictionnaires const &) = delete;

private:
    bool avait;
};

std::string Utf8(QString const &s) { return s.toStdString(); }

class CorrectionBoutEnBout : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(Appli::Instance(), nullptr);
        ASSERT_TRUE(FenetresCorrecteur().empty()) << "a window of an earlier test is still open";
    }

    void TearDown() override
    {
        LancementsLocaux::MetsChoixFichierOuverture({});
        ProgrammeEnProcessus::FermeTout();
    }

    // A copy of a fixture in a folder of the test's own: the tests change it.
    QString Copie(QString const &nom)
    {
        QString const cible = dossier.filePath(nom);
        QFile::remove(cible);
        EXPECT_TRUE(QFile::copy(Donnees(nom), cible));
        QFile::setPermissions(cible, QFile::ReadOwner | QFile::WriteOwner);
        return cible;
    }

    // A copy of the letter opened from the command line: its tab's zone once
    // its analysis is displayed, or null.
    ZoneCorrection *OuvreLettre()
    {
        ExecuteLigne({Copie(QStringLiteral("lettre.txt"))});
        FenCorrecteur *fen = AttendsCorrecteur(QStringLiteral("lettre.txt"));
        return fen != nullptr ? fen->DonneZoneCourante() : nullptr;
    }

    // The corrector window once it shows a tab on the document of that name,
    // its analysis displayed.
    FenCorrecteur *AttendsCorrecteur(QString const &nomDocument)
    {
        FenCorrecteur *trouvee = nullptr;
        bool const ok = AttendsQue([&] {
            for (FenCorrecteur *f : FenetresCorrecteur()) {
                ZoneCorrection *z = f->DonneZoneCourante();
                TexteurDocumentLocal *doc = DocumentLocal(z);
                if (doc != nullptr && QString(doc->DonneNomDocument()) == nomDocument) {
                    trouvee = f;
                    return true;
                }
            }
            return false;
        });
        if (!ok || !AttendsAnalyse(trouvee->DonneZoneCourante()))
            return nullptr;
        return trouvee;
    }

    // Points at the word as a user does, until its bubble shows.
    TooltipQt *PointeEtOuvreBulle(ZoneCorrection *zone, SouligneQt *s)
    {
        MontrePlage(zone, s->DonneDebut());
        QRect const boite = Boite(zone, s->DonneDebut(), s->DonneFin());
        QWidget *viewport = zone->DonneVue()->viewport();
        // Offscreen, the platform moves no pointer: the move the pointer
        // would make reaches the text's viewport as its own event.
        QPoint const centre = boite.center();
        QMouseEvent survol(QEvent::MouseMove, centre, viewport->mapToGlobal(centre), Qt::NoButton, Qt::NoButton,
                           Qt::NoModifier);
        QApplication::sendEvent(viewport, &survol);
        if (!AttendsQue([zone] { return zone->DonneInfobulle() != nullptr && zone->DonneInfobulle()->isVisible(); },
                        10000))
            return nullptr;
        return zone->DonneInfobulle();
    }

    // Points at the word's underline, opens its bubble and clicks the button that
    // puts the first row's proposal in the text ("Corriger" or "Remplacer").
    void CliqueCorrigerSur(ZoneCorrection *zone, QString const &mot)
    {
        SouligneQt *souligne = SouligneSur(zone, mot);
        ASSERT_NE(souligne, nullptr);
        TooltipQt *bulle = PointeEtOuvreBulle(zone, souligne);
        ASSERT_NE(bulle, nullptr);
        ASSERT_FALSE(bulle->DonneLignes().empty());
        BoutonContextuelInfobulle *corriger = BoutonCorrection(*bulle->DonneLignes()[0]);
        ASSERT_NE(corriger, nullptr);
        QTest::mouseClick(corriger, Qt::LeftButton);
    }

    QTemporaryDir dossier;
};

// The clean sentences of the letter: nothing may be underlined in them.
QStringList const &PhrasesPropres()
{
    static QStringList const phrases{QStringLiteral("Je vous écris au sujet de la réunion de mardi."),
                                     QStringLiteral("Le jardin est très beau au printemps."),
                                     QStringLiteral("Merci encore pour votre aide précieuse."),
                                     QStringLiteral("Bien cordialement,")};
    return phrases;
}

} // namespace

TEST_F(CorrectionBoutEnBout, LeFichierOuvertParLaLigneDeCommandeASesFautesSoulignees)
{
    CaptureJournal journal;
    QString const fichier = Copie(QStringLiteral("lettre.txt"));
    ExecuteLigne({fichier});
    FenCorrecteur *fen = AttendsCorrecteur(QStringLiteral("lettre.txt"));
    ASSERT_NE(fen, nullptr);
    EXPECT_EQ(FenetresCorrecteur().size(), 1u);
    EXPECT_TRUE(fen->windowTitle().contains(QStringLiteral("lettre.txt"))) << Utf8(fen->windowTitle());
    ZoneCorrection *zone = fen->DonneZoneCourante();
    QString const texte = TexteVue(zone);
    EXPECT_TRUE(texte.startsWith(QStringLiteral("Chère Madame,")));

    // The misspelling and the repeated word are underlined; nothing in the
    // clean sentences.
    SouligneQt *arbers = SouligneSur(zone, QStringLiteral("arbers"));
    SouligneQt *repete = SouligneSur(zone, QStringLiteral("le colis"));
    ASSERT_NE(arbers, nullptr);
    ASSERT_NE(repete, nullptr);
    for (QString const &phrase : PhrasesPropres()) {
        int const debut = static_cast<int>(texte.indexOf(phrase));
        ASSERT_GE(debut, 0) << Utf8(phrase);
        for (SouligneQt *s : Soulignes(zone))
            EXPECT_FALSE(s->DonneDebut() < debut + phrase.size() && s->DonneFin() > debut)
                << Utf8(phrase) << " underlined at [" << Utf8(TexteDe(zone, s)) << "]";
    }
    // The list shows its rows once the analysis is displayed, without any
    // refresh asked from outside: the view has laid its first row out (read
    // before anything expands the list, which would lay it out again) and
    // the "no detection" label is gone.
    {
        DTreeViewRapide *liste = zone->DonneVueDetections();
        QModelIndex const premiere = liste->model()->index(0, 0);
        ASSERT_TRUE(premiere.isValid());
        EXPECT_TRUE(liste->visualRect(premiere).isValid()) << "the view shows no row of its model";
        EXPECT_FALSE(zone->DonneEtiquetteAucunResultat()->isVisibleTo(zone))
            << Utf8(zone->DonneEtiquetteAucunResultat()->text());
    }
    // One list row per underlined fault, and no other row.
    EXPECT_EQ(static_cast<std::size_t>(DetectionsATraiter(zone)), Soulignes(zone).size());

    // Painted: the band under each fault holds the fault colours, the band
    // under a correct word none.
    MontrePlage(zone, 0);
    QImage const image = Image(zone);
    for (SouligneQt *s : Soulignes(zone))
        EXPECT_GT(PixelsFaute(image, Bande(zone, s->DonneDebut(), s->DonneFin())), 2) << Utf8(TexteDe(zone, s));
    int const parc = static_cast<int>(texte.indexOf(QStringLiteral("parc")));
    EXPECT_EQ(PixelsFaute(image, Bande(zone, parc, parc + 4)), 0);

    EXPECT_EQ(journal.Lignes().count(QStringLiteral("corrector opened: agent DocumentLocal, document \"lettre.txt\"")), 1)
        << Utf8(journal.Lignes().join(u'\n'));
    ProgrammeEnProcessus::FermeTout();
    EXPECT_EQ(journal.Lignes().count(QStringLiteral("corrector closed: agent DocumentLocal, document \"lettre.txt\"")), 1)
        << Utf8(journal.Lignes().join(u'\n'));
}

TEST_F(CorrectionBoutEnBout, CorrigerDansLaBulleRemplaceLeMotDansLaVueEtLeDocument)
{
    QString const fichier = Copie(QStringLiteral("lettre.txt"));
    QByteArray const avant = LisOctets(fichier);
    ExecuteLigne({fichier});
    FenCorrecteur *fen = AttendsCorrecteur(QStringLiteral("lettre.txt"));
    ASSERT_NE(fen, nullptr);
    ZoneCorrection *zone = fen->DonneZoneCourante();
    SouligneQt *arbers = SouligneSur(zone, QStringLiteral("arbers"));
    ASSERT_NE(arbers, nullptr);
    int const debut = arbers->DonneDebut();
    int const aTraiter = DetectionsATraiter(zone);

    TooltipQt *bulle = PointeEtOuvreBulle(zone, arbers);
    ASSERT_NE(bulle, nullptr) << "no bubble when pointing at the misspelt word";
    ASSERT_FALSE(bulle->DonneLignes().empty());
    sDonneesTT const &premiere = *bulle->DonneLignes()[0];
    // The proposal's own button: "Corriger" once the engine makes the
    // unknown word's proposal a one-step change of its analysis, "Remplacer"
    // while it hands it as a replacement.
    BoutonContextuelInfobulle *corriger = BoutonCorrection(premiere);
    ASSERT_NE(corriger, nullptr) << "no correcting button on the bubble's first row";
    EXPECT_TRUE(corriger->text().contains(QStringLiteral("Corriger")) ||
                corriger->text().contains(QStringLiteral("Remplacer")))
        << Utf8(corriger->text());
    EXPECT_TRUE(premiere.texteHtml.contains(QStringLiteral("arbres"))) << Utf8(premiere.texteHtml);

    // Placed under the word's line by the gap, clear of the word, on screen.
    QRect const boite(zone->DonneVue()->viewport()->mapToGlobal(Boite(zone, debut, debut + 6).topLeft()),
                      Boite(zone, debut, debut + 6).size());
    QRect const cadre = bulle->frameGeometry();
    EXPECT_FALSE(cadre.intersects(boite));
    EXPECT_EQ(cadre.top(), boite.bottom() + 1 + bulle->DonneEcartVertical());
    EXPECT_TRUE(bulle->screen()->availableGeometry().contains(cadre));

    QTest::mouseClick(corriger, Qt::LeftButton);
    ASSERT_TRUE(AttendsQue([&] { return !TexteVue(zone).contains(QStringLiteral("arbers")); }));
    ASSERT_TRUE(AttendsAnalyse(zone));
    QString const vue = TexteVue(zone);
    QString const document = DocumentLocal(zone)->DonneDocument()->DonneTexte();
    EXPECT_FALSE(document.contains(QStringLiteral("arbers")));
    EXPECT_TRUE(vue.contains(QStringLiteral("Les arbres du parc"))) << Utf8(vue);
    EXPECT_TRUE(document.contains(QStringLiteral("Les arbres du parc"))) << Utf8(document);
    // The file waits for a save.
    EXPECT_EQ(LisOctets(fichier), avant);

    // Nothing covers the corrected word; the other fault is still listed;
    // one fewer to treat.
    for (SouligneQt *s : Soulignes(zone))
        EXPECT_FALSE(s->DonneDebut() < debut + 6 && s->DonneFin() > debut) << Utf8(TexteDe(zone, s));
    EXPECT_NE(SouligneSur(zone, QStringLiteral("le colis")), nullptr);
    EXPECT_TRUE(AttendsQue([&] { return DetectionsATraiter(zone) == aTraiter - 1; }))
        << DetectionsATraiter(zone) << " left of " << aTraiter;
}

// Undo in the text brings the misspelt word back in the view, the document
// and the list; redo corrects it again.
TEST_F(CorrectionBoutEnBout, AnnulerPuisRetablirLaCorrection)
{
    ZoneCorrection *zone = OuvreLettre();
    ASSERT_NE(zone, nullptr);
    int const aTraiter = DetectionsATraiter(zone);
    ASSERT_NO_FATAL_FAILURE(CliqueCorrigerSur(zone, QStringLiteral("arbers")));
    ASSERT_TRUE(AttendsQue([&] { return TexteVue(zone).contains(QStringLiteral("Les arbres du parc")); }));
    ASSERT_TRUE(AttendsAnalyse(zone));

    zone->DonneVue()->setFocus();
    QTest::keyClick(zone->DonneVue(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(AttendsQue([&] { return TexteVue(zone).contains(QStringLiteral("Les arbers du parc")); }))
        << Utf8(TexteVue(zone));
    ASSERT_TRUE(AttendsAnalyse(zone));
    EXPECT_TRUE(DocumentLocal(zone)->DonneDocument()->DonneTexte().contains(QStringLiteral("Les arbers du parc")));
    EXPECT_NE(SouligneSur(zone, QStringLiteral("arbers")), nullptr);
    EXPECT_TRUE(AttendsQue([&] { return DetectionsATraiter(zone) == aTraiter; }));

    QTest::keyClick(zone->DonneVue(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(AttendsQue([&] { return TexteVue(zone).contains(QStringLiteral("Les arbres du parc")); }))
        << Utf8(TexteVue(zone));
    EXPECT_TRUE(DocumentLocal(zone)->DonneDocument()->DonneTexte().contains(QStringLiteral("Les arbres du parc")));
}

// A double click on the proposal of the repeated word corrects with it; Tab on
// the misspelling ignores it and its underline turns grey.
TEST_F(CorrectionBoutEnBout, DoubleClicSurUnePropositionEtTabPourIgnorer)
{
    ZoneCorrection *zone = OuvreLettre();
    ASSERT_NE(zone, nullptr);
    SouligneQt *repete = SouligneSur(zone, QStringLiteral("le colis"));
    ASSERT_NE(repete, nullptr);
    int const aTraiter = DetectionsATraiter(zone);

    TooltipQt *bulle = PointeEtOuvreBulle(zone, repete);
    ASSERT_NE(bulle, nullptr);
    ASSERT_FALSE(bulle->DonneLignes().empty());
    QWidget *cellule = bulle->DonneLignes()[0]->cadreGraphie;
    ASSERT_NE(cellule, nullptr);
    QTest::mouseDClick(bulle, Qt::LeftButton, {}, cellule->mapTo(bulle, cellule->rect().center()));
    ASSERT_TRUE(AttendsQue([&] { return TexteVue(zone).contains(QStringLiteral("reçu le colis")); }))
        << Utf8(TexteVue(zone));
    ASSERT_TRUE(AttendsAnalyse(zone));
    EXPECT_TRUE(DocumentLocal(zone)->DonneDocument()->DonneTexte().contains(QStringLiteral("reçu le colis")));
    EXPECT_TRUE(AttendsQue([&] { return DetectionsATraiter(zone) == aTraiter - 1; }));
    // The mark of the deleted word stays where the word was, not at its
    // offset in the sentence counted from the text's start.
    QString const texte = TexteVue(zone);
    int const place = static_cast<int>(texte.indexOf(QStringLiteral("reçu le colis"))) + 5;
    for (SouligneQt *s : Soulignes(zone))
        EXPECT_TRUE(s->DonneDebut() >= place - 3 || s->DonneDebut() == SouligneSur(zone, QStringLiteral("arbers"))->DonneDebut())
            << "a mark at " << s->DonneDebut() << " [" << Utf8(TexteDe(zone, s)) << "]";

    // Tab on the misspelling, chosen in the list (the only fault left).
    SouligneQt *arbers = SouligneSur(zone, QStringLiteral("arbers"));
    ASSERT_NE(arbers, nullptr);
    int const debut = arbers->DonneDebut();
    QModelIndex ligne;
    for (QModelIndex const &i : LignesDetections(zone))
        if (zone->DonneModeleDetections()->DonneElement(i)->DonneEtat() == 0)
            ligne = i;
    ASSERT_TRUE(ligne.isValid());
    DTreeViewRapide *liste = zone->DonneVueDetections();
    liste->scrollTo(ligne);
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualRect(ligne).center());
    QCoreApplication::processEvents();
    QTest::keyClick(liste, Qt::Key_Tab);
    ASSERT_TRUE(AttendsQue([&] { return DetectionsATraiter(zone) == aTraiter - 2; })) << DetectionsATraiter(zone);
    EXPECT_TRUE(TexteVue(zone).contains(QStringLiteral("Les arbers du parc")));
    // Grey, no longer a fault colour.
    QImage const image = Image(zone);
    QRect const bande = Bande(zone, debut, debut + 6);
    EXPECT_EQ(PixelsFaute(image, bande), 0);
    // An ignored fault's underline is drawn in the neutral grey or dark
    // shade of its kind.
    EXPECT_GT(PixelsCouverts(image, bande, CouleurTheme("couleurCorrSouligneGris")) +
                  PixelsCouverts(image, bande, CouleurTheme("couleurCorrSouligneNoir")),
              2);
}

namespace {

// Every corrector zone of every open corrector window.
std::vector<ZoneCorrection *> ZonesOuvertes()
{
    std::vector<ZoneCorrection *> zones;
    for (FenCorrecteur *f : FenetresCorrecteur())
        for (int i = 0; i < f->DonneOnglets()->DonneTotalOnglet(); ++i)
            if (auto *z = qobject_cast<ZoneCorrection *>(f->DonneOnglets()->DonneWidget(i)))
                zones.push_back(z);
    return zones;
}

// The zone of an untitled document whose text satisfies the test.
ZoneCorrection *AttendsSansTitre(std::function<bool(QString const &)> const &texteVoulu)
{
    ZoneCorrection *trouvee = nullptr;
    AttendsQue([&] {
        for (ZoneCorrection *z : ZonesOuvertes()) {
            TexteurDocumentLocal *doc = DocumentLocal(z);
            if (doc != nullptr && doc->EstSansTitre() && texteVoulu(doc->DonneDocument()->DonneTexte())) {
                trouvee = z;
                return true;
            }
        }
        return false;
    });
    return trouvee != nullptr && AttendsAnalyse(trouvee) ? trouvee : nullptr;
}

// Answers the alerts with the button asked when they offer it, OK otherwise.
CrochetAlertes::Repondeur Repondeur(DDialogue::eBoutons const &bouton)
{
    return [&bouton](AlerteInterceptee const &a) {
        return CrochetAlertes::Reponse{(a.masque & bouton) != 0 ? bouton : DDialogue::kBoutonOk, false};
    };
}

QByteArray Remplace(QByteArray octets, char const *avant, char const *apres)
{
    return octets.replace(QByteArray(avant), QByteArray(apres));
}

} // namespace

// Saving writes the corrected text in the file's own encoding and line ends;
// closing the tab of a changed document asks first: "cancel" keeps the tab
// and the file, "save" writes the file and closes.
TEST_F(CorrectionBoutEnBout, EnregistrerGardeLEncodageEtLesFinsDeLigneEtFermerDemande)
{
    QString const fichier = Copie(QStringLiteral("lettre-cp1252.txt"));
    QByteArray const original = LisOctets(fichier);
    ASSERT_TRUE(original.contains("\r\n") && original.contains('\xe8')) << "the fixture is Windows-1252 with CR LF";
    ExecuteLigne({fichier});
    FenCorrecteur *fen = AttendsCorrecteur(QStringLiteral("lettre-cp1252.txt"));
    ASSERT_NE(fen, nullptr);
    ZoneCorrection *zone = fen->DonneZoneCourante();
    EXPECT_TRUE(TexteVue(zone).contains(QStringLiteral("Chère Madame")));
    ASSERT_NO_FATAL_FAILURE(CliqueCorrigerSur(zone, QStringLiteral("arbers")));
    ASSERT_TRUE(AttendsQue([&] { return TexteVue(zone).contains(QStringLiteral("Les arbres du parc")); }));
    ASSERT_TRUE(AttendsAnalyse(zone));
    EXPECT_EQ(LisOctets(fichier), original);

    // "Enregistrer" of the window's menu.
    fen->PriseActionMenu(411);
    QByteArray const corrige = Remplace(original, "Les arbers du parc", "Les arbres du parc");
    EXPECT_TRUE(AttendsQue([&] { return LisOctets(fichier) == corrige; })) << LisOctets(fichier).toStdString();
    EXPECT_FALSE(DocumentLocal(zone)->DocumentEstModifie(0));

    // A second change, then the tab's close answered "cancel", then "save".
    SouligneQt *repete = SouligneSur(zone, QStringLiteral("le colis"));
    ASSERT_NE(repete, nullptr);
    TooltipQt *bulle = PointeEtOuvreBulle(zone, repete);
    ASSERT_NE(bulle, nullptr);
    QWidget *cellule = bulle->DonneLignes()[0]->cadreGraphie;
    QTest::mouseDClick(bulle, Qt::LeftButton, {}, cellule->mapTo(bulle, cellule->rect().center()));
    ASSERT_TRUE(AttendsQue([&] { return TexteVue(zone).contains(QStringLiteral("reçu le colis")); }));
    ASSERT_TRUE(AttendsAnalyse(zone));
    ASSERT_TRUE(DocumentLocal(zone)->DocumentEstModifie(0));

    DDialogue::eBoutons reponse = DDialogue::kBoutonAnnuler;
    CrochetAlertes crochet(Repondeur(reponse));
    fen->PriseDemandeFermetureOnglet(fen->DonneOnglets()->DonneIndexCourant());
    AttendsQue([] { return false; }, 300);
    ASSERT_FALSE(crochet.Alertes().empty()) << "closing a changed document asked nothing";
    EXPECT_EQ(fen->DonneOnglets()->DonneTotalOnglet(), 1);
    EXPECT_EQ(LisOctets(fichier), corrige);

    reponse = DDialogue::kBoutonMaison1;
    crochet.Vide();
    fen->PriseDemandeFermetureOnglet(fen->DonneOnglets()->DonneIndexCourant());
    EXPECT_TRUE(AttendsQue([&] { return LisOctets(fichier) == Remplace(corrige, "le le colis", "le colis"); }))
        << LisOctets(fichier).toStdString();
    EXPECT_TRUE(AttendsQue([] { return FenetresCorrecteur().empty(); }));
}

// "Quorvel -c <text>" and a start without a file open untitled correctors; a
// text typed in the empty page and a text pasted through the window's "Coller"
// are analysed and their faults underlined.
TEST_F(CorrectionBoutEnBout, TexteDonneTapeOuColleDansUnDocumentSansTitre)
{
    SansFenetreDictionnaires const sans;
    ExecuteLigne({QStringLiteral("-c"), QStringLiteral("Les arbers sont grands.")});
    ZoneCorrection *donne = AttendsSansTitre([](QString const &t) { return t.contains(QStringLiteral("arbers")); });
    ASSERT_NE(donne, nullptr);
    EXPECT_NE(SouligneSur(donne, QStringLiteral("arbers")), nullptr);
    EXPECT_EQ(QString(DocumentLocal(donne)->DonneNomDocument()), QStringLiteral("Sans titre"));

    ExecuteLigne({});
    ZoneCorrection *vide = AttendsSansTitre([](QString const &t) { return t.isEmpty(); });
    ASSERT_NE(vide, nullptr);
    ASSERT_NE(vide, donne);
    TexteCorrigeQt *vue = vide->DonneVue();
    vue->setFocus();
    // Plain ASCII: the test library types no other key.
    QTest::keyClicks(vue, QStringLiteral("Il a pris le le train hier. "));
    EXPECT_FALSE(vue->isReadOnly()) << "the page of a text in memory is editable";
    ASSERT_TRUE(AttendsQue([&] {
        return AttendsAnalyse(vide) && SouligneSur(vide, QStringLiteral("le train")) != nullptr;
    })) << Utf8(TexteVue(vide));
    EXPECT_TRUE(DocumentLocal(vide)->DonneDocument()->DonneTexte().startsWith(QStringLiteral("Il a pris le le train hier.")));

    // Pasted at the end through the window's "Coller".
    QGuiApplication::clipboard()->setText(QStringLiteral("Les arbers du parc."));
    QTextCursor fin = vue->textCursor();
    fin.movePosition(QTextCursor::End);
    vue->setTextCursor(fin);
    FenCorrecteur *fenetre = nullptr;
    for (FenCorrecteur *f : FenetresCorrecteur())
        if (f->DonneZoneCourante() == vide)
            fenetre = f;
    ASSERT_NE(fenetre, nullptr);
    fenetre->PriseActionMenu(418);
    ASSERT_TRUE(AttendsQue([&] {
        return AttendsAnalyse(vide) && SouligneSur(vide, QStringLiteral("arbers")) != nullptr;
    })) << Utf8(TexteVue(vide));
    EXPECT_TRUE(DocumentLocal(vide)->DonneDocument()->DonneTexte().contains(QStringLiteral("Les arbers du parc.")));
}

// The English letter in a second tab of the same window, corrected the same
// way; the window's "Nouveau" and "Ouvrir…" open an empty page and a chosen
// file in further tabs.
TEST_F(CorrectionBoutEnBout, LaLettreAnglaiseDansUnSecondOngletEtLesLancementsDeLaFenetre)
{
    CaptureJournal journal;
    ExecuteLigne({Copie(QStringLiteral("lettre.txt"))});
    FenCorrecteur *fen = AttendsCorrecteur(QStringLiteral("lettre.txt"));
    ASSERT_NE(fen, nullptr);
    ExecuteLigne({Copie(QStringLiteral("letter.txt"))});
    ASSERT_EQ(AttendsCorrecteur(QStringLiteral("letter.txt")), fen);
    EXPECT_EQ(fen->DonneOnglets()->DonneTotalOnglet(), 2);
    ZoneCorrection *zone = fen->DonneZoneCourante();
    EXPECT_NE(SouligneSur(zone, QStringLiteral("The the")), nullptr);
    SouligneQt *faute = SouligneSur(zone, QStringLiteral("recieved"));
    ASSERT_NE(faute, nullptr);
    TooltipQt *bulle = PointeEtOuvreBulle(zone, faute);
    ASSERT_NE(bulle, nullptr);
    ASSERT_FALSE(bulle->DonneLignes().empty());
    EXPECT_TRUE(bulle->DonneLignes()[0]->texteHtml.contains(QStringLiteral("received")))
        << Utf8(bulle->DonneLignes()[0]->texteHtml);
    BoutonContextuelInfobulle *corriger = BoutonCorrection(*bulle->DonneLignes()[0]);
    ASSERT_NE(corriger, nullptr);
    QTest::mouseClick(corriger, Qt::LeftButton);
    ASSERT_TRUE(AttendsQue([&] { return TexteVue(zone).contains(QStringLiteral("We received your letter")); }))
        << Utf8(TexteVue(zone));
    EXPECT_TRUE(DocumentLocal(zone)->DonneDocument()->DonneTexte().contains(QStringLiteral("We received your letter")));

    // "Nouveau" (404) and "Ouvrir…" (405).
    fen->PriseActionMenu(404);
    EXPECT_NE(AttendsSansTitre([](QString const &t) { return t.isEmpty(); }), nullptr);
    QString const choisi = dossier.filePath(QStringLiteral("autre.txt"));
    QFile::copy(Donnees(QStringLiteral("letter.txt")), choisi);
    LancementsLocaux::MetsChoixFichierOuverture([choisi] { return std::optional<QString>(choisi); });
    fen->PriseActionMenu(405);
    EXPECT_NE(AttendsCorrecteur(QStringLiteral("autre.txt")), nullptr);
    EXPECT_EQ(journal.Lignes().filter(QStringLiteral("corrector opened: agent DocumentLocal")).size(), 4)
        << Utf8(journal.Lignes().join(u'\n'));
}

// An unknown word's proposal replaces the word ("Remplacer"): its analysis
// holds no correction of its own. A fault whose analysis holds its correction,
// the repeated word, is corrected ("Corriger"). Either button changes the view
// and the document.
TEST_F(CorrectionBoutEnBout, LaBulleRemplaceUnMotInconnuEtCorrigeUneFauteAnalysee)
{
    ZoneCorrection *zone = OuvreLettre();
    ASSERT_NE(zone, nullptr);
    struct Cas {
        QString mot;
        eCommandesCorrecteur commande;
        QString libelle;
        eCommandesCorrecteur absente;
        QString apres;
        // What is selected once the correction is shown: the corrected word
        // whole, or nothing where the correction removed it.
        QString selection;
    } const cas[] = {
        {QStringLiteral("arbers"), cmdRemplacer, QStringLiteral("Remplacer"), cmdCorriger,
         QStringLiteral("Les arbres du parc"), QStringLiteral("arbres")},
        {QStringLiteral("le colis"), cmdCorriger, QStringLiteral("Corriger"), cmdRemplacer,
         QStringLiteral("reçu le colis"), QString()},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(Utf8(c.mot));
        SouligneQt *faute = SouligneSur(zone, c.mot);
        ASSERT_NE(faute, nullptr);
        TooltipQt *bulle = PointeEtOuvreBulle(zone, faute);
        ASSERT_NE(bulle, nullptr);
        ASSERT_FALSE(bulle->DonneLignes().empty());
        sDonneesTT const &premiere = *bulle->DonneLignes()[0];
        BoutonContextuelInfobulle *bouton = BoutonCommande(premiere, c.commande);
        ASSERT_NE(bouton, nullptr);
        EXPECT_TRUE(bouton->text().contains(c.libelle)) << Utf8(bouton->text());
        EXPECT_EQ(BoutonCommande(premiere, c.absente), nullptr);
        QTest::mouseClick(bouton, Qt::LeftButton);
        ASSERT_TRUE(AttendsQue([&] { return TexteVue(zone).contains(c.apres); })) << Utf8(TexteVue(zone));
        ASSERT_TRUE(AttendsAnalyse(zone));
        EXPECT_TRUE(DocumentLocal(zone)->DonneDocument()->DonneTexte().contains(c.apres));
        EXPECT_EQ(Utf8(zone->DonneVue()->textCursor().selectedText()), Utf8(c.selection));
        if (zone->DonneInfobulle() != nullptr)
            zone->DonneInfobulle()->hide();
    }
}

// Closing the window from its title bar, or quitting the program, while the
// letter has unsaved changes asks first: "Enregistrer" writes the file and
// closes, "Ne pas enregistrer" closes and leaves the file as it was, and
// cancelling keeps the window, the changes and the program running.
TEST_F(CorrectionBoutEnBout, FermerLaFenetreOuQuitterDemandeDEnregistrer)
{
    struct Cas {
        char const *nom;
        bool quitter;
        DDialogue::eBoutons reponse;
        bool fermee;
        bool enregistre;
    } const cas[] = {
        {"window, cancel", false, DDialogue::kBoutonAnnuler, false, false},
        {"window, drop", false, DDialogue::kBoutonMaison2, true, false},
        {"window, save", false, DDialogue::kBoutonMaison1, true, true},
        {"quit, cancel", true, DDialogue::kBoutonAnnuler, false, false},
        {"quit, save", true, DDialogue::kBoutonMaison1, true, true},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        QString const fichier = Copie(QStringLiteral("lettre.txt"));
        QByteArray const original = LisOctets(fichier);
        ExecuteLigne({fichier});
        FenCorrecteur *fen = AttendsCorrecteur(QStringLiteral("lettre.txt"));
        ASSERT_NE(fen, nullptr);
        ZoneCorrection *zone = fen->DonneZoneCourante();
        ASSERT_NO_FATAL_FAILURE(CliqueCorrigerSur(zone, QStringLiteral("arbers")));
        ASSERT_TRUE(AttendsQue([&] { return TexteVue(zone).contains(QStringLiteral("Les arbres du parc")); }));
        ASSERT_TRUE(AttendsAnalyse(zone));
        ASSERT_TRUE(DocumentLocal(zone)->DocumentEstModifie(0));

        DDialogue::eBoutons const reponse = c.reponse;
        CrochetAlertes crochet(Repondeur(reponse));
        QPointer<FenCorrecteur> garde(fen);
        if (c.quitter)
            fen->PriseActionMenu(408);
        else
            fen->close();
        if (c.fermee) {
            EXPECT_TRUE(AttendsQue([] { return FenetresCorrecteur().empty(); }));
        } else {
            // The answer comes at once: give a wrongly deferred close its
            // chance to happen.
            AttendsQue([] { return false; }, 300);
            ASSERT_FALSE(garde.isNull());
            EXPECT_TRUE(garde->isVisible());
            EXPECT_EQ(garde->DonneOnglets()->DonneTotalOnglet(), 1);
            EXPECT_TRUE(DocumentLocal(zone)->DocumentEstModifie(0));
            EXPECT_FALSE(EtatApplication::EnTrainDeQuitter()) << "the program goes on";
        }
        ASSERT_EQ(crochet.Alertes().size(), 1u) << "one question for the one changed document";
        EXPECT_TRUE(crochet.Alertes()[0].message.contains(
            QStringLiteral("Voulez-vous enregistrer les modifications apportées au document")))
            << Utf8(crochet.Alertes()[0].message);
        EXPECT_TRUE(crochet.Alertes()[0].message.contains(QStringLiteral("lettre.txt")));
        QByteArray const attendu =
            c.enregistre ? QByteArray(original).replace("Les arbers du parc", "Les arbres du parc") : original;
        EXPECT_EQ(LisOctets(fichier), attendu);
        // The quit that went through ended the application's closing as far
        // as a test process lets it: the next row starts afresh.
        EtatApplication::MetsEnTrainDeQuitter(false);
        ProgrammeEnProcessus::FermeTout();
    }
}

namespace {

// The count of detections to treat that the control bar shows, or -1 when
// it shows no count: "2 détections" when every detection is still to treat,
// "1 / 2 détections" once one of two is ignored.
int CompteBarre(ZoneCorrection *zone)
{
    static QRegularExpression const motif(
        QStringLiteral("^(\\d+)(?:\\s*/\\s*\\d+)?[\\s\\x{00A0}\\x{202F}]+détections?$"));
    QLabel const *libelle = zone->DonneBarreDeControle()->DonneLibelleDetections();
    QRegularExpressionMatch const m = motif.match(libelle->text().trimmed());
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The list row of the first detection still to be treated in the sentence
// that holds the words.
QModelIndex LigneATraiterSur(ZoneCorrection *zone, QString const &mots)
{
    int const place = static_cast<int>(TexteVue(zone).indexOf(mots));
    if (place < 0)
        return {};
    for (QModelIndex const &i : LignesDetections(zone)) {
        ElementLDD *e = zone->DonneModeleDetections()->DonneElement(i);
        Affichage const *a = e->DonneAffichage();
        if (e->DonneEtat() == 0 && a != nullptr && a->DonneDebutDansTexte() <= place &&
            place < a->DonneDebutDansTexte() + a->DonneLongueurTexte())
            return i;
    }
    return {};
}

} // namespace

// The control bar counts the detections to treat once the analysis is shown,
// and follows each correction and each ignored fault.
TEST_F(CorrectionBoutEnBout, LaBarreDeControleCompteLesDetectionsATraiter)
{
    ZoneCorrection *zone = OuvreLettre();
    ASSERT_NE(zone, nullptr);
    int const aTraiter = DetectionsATraiter(zone);
    ASSERT_GE(aTraiter, 2);
    EXPECT_TRUE(zone->DonneBarreDeControle()->isVisibleTo(zone));
    EXPECT_TRUE(AttendsQue([&] { return CompteBarre(zone) == aTraiter; }))
        << Utf8(zone->DonneBarreDeControle()->DonneLibelleDetections()->text()) << " for " << aTraiter;
    // The sentences, words and characters go with it.
    EXPECT_EQ(zone->DonneBarreDeControle()->DonneCombo()->count(), 3);

    // "Corriger" in the bubble: one fewer.
    ASSERT_NO_FATAL_FAILURE(CliqueCorrigerSur(zone, QStringLiteral("arbers")));
    ASSERT_TRUE(AttendsQue([&] { return !TexteVue(zone).contains(QStringLiteral("arbers")); }));
    ASSERT_TRUE(AttendsAnalyse(zone));
    EXPECT_TRUE(AttendsQue([&] { return CompteBarre(zone) == aTraiter - 1; }))
        << Utf8(zone->DonneBarreDeControle()->DonneLibelleDetections()->text()) << " after one of " << aTraiter;

    // Tab on the repeated word in the list ignores it: one fewer again.
    QModelIndex const ligne = LigneATraiterSur(zone, QStringLiteral("le le"));
    ASSERT_TRUE(ligne.isValid());
    DTreeViewRapide *liste = zone->DonneVueDetections();
    liste->scrollTo(ligne);
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualRect(ligne).center());
    QCoreApplication::processEvents();
    QTest::keyClick(liste, Qt::Key_Tab);
    ASSERT_TRUE(AttendsQue([&] { return DetectionsATraiter(zone) == aTraiter - 2; })) << DetectionsATraiter(zone);
    EXPECT_TRUE(AttendsQue([&] { return CompteBarre(zone) == aTraiter - 2; }))
        << Utf8(zone->DonneBarreDeControle()->DonneLibelleDetections()->text()) << " after two of " << aTraiter;
}

// In the default settings language and typography are two prisms: the
// language list holds the misspelling and the repeated word, and the
// favourites bar's "Typographie" lists the ordinary space before ":" with
// its painted underline.
TEST_F(CorrectionBoutEnBout, LaTypographieDeLaLettreDansSonPrisme)
{
    ZoneCorrection *zone = OuvreLettre();
    ASSERT_NE(zone, nullptr);
    FenCorrecteur *fen = FenetresCorrecteur().front();
    QString const texte = TexteVue(zone);
    int const deuxPoints = static_cast<int>(texte.indexOf(QStringLiteral("invités :"))) + 8;
    ASSERT_GE(deuxPoints, 8);
    EXPECT_EQ(SouligneSur(zone, QStringLiteral(" :")), nullptr) << "the language prism underlines the typography";
    EXPECT_FALSE(LigneATraiterSur(zone, QStringLiteral("invités :")).isValid());

    DBoutonFavorisChevronnable *typographie = nullptr;
    for (DBoutonFavorisChevronnable *b : fen->DonneBarreFavoris()->DonneBoutons())
        if (b->DonneIdentifiant() == EntreePrisme::IdentifiantDe(Prisme::FiltreCorrTypo()))
            typographie = b;
    ASSERT_NE(typographie, nullptr) << "no \"Typographie\" in the favourites bar";
    QTest::mouseClick(typographie->DonneBoutonOutil(), Qt::LeftButton);
    ASSERT_TRUE(AttendsQue([&] { return zone->DonneCtrlCorrecteur()->prismeCourant == Prisme::FiltreCorrTypo(); }));
    ASSERT_TRUE(AttendsAnalyse(zone));

    SouligneQt *espace = SouligneSur(zone, QStringLiteral(" :"));
    ASSERT_NE(espace, nullptr) << "the space before \":\" is not underlined";
    EXPECT_LE(espace->DonneDebut(), deuxPoints);
    EXPECT_GT(espace->DonneFin(), deuxPoints);
    EXPECT_TRUE(AttendsQue([&] { return LigneATraiterSur(zone, QStringLiteral("invités :")).isValid(); }));
    EXPECT_FALSE(zone->DonneEtiquetteAucunResultat()->isVisibleTo(zone));
    for (QString const &phrase : PhrasesPropres())
        EXPECT_FALSE(LigneATraiterSur(zone, phrase).isValid()) << Utf8(phrase);
    MontrePlage(zone, espace->DonneDebut());
    EXPECT_GT(PixelsFaute(Image(zone), Bande(zone, espace->DonneDebut(), espace->DonneFin())), 2);
    EXPECT_TRUE(AttendsQue([&] { return CompteBarre(zone) == DetectionsATraiter(zone); }))
        << Utf8(zone->DonneBarreDeControle()->DonneLibelleDetections()->text());
}

// A second launch of a file already under correction, by another form of its
// path, brings its tab to the front instead of opening another, and the
// corrections not yet saved stay as they are: the file is not read again.
TEST_F(CorrectionBoutEnBout, UnSecondLancementDuMemeFichierRameneSonOngletSansRelireLeFichier)
{
    CaptureJournal journal;
    QString const lettre = Copie(QStringLiteral("lettre.txt"));
    ExecuteLigne({lettre});
    FenCorrecteur *fen = AttendsCorrecteur(QStringLiteral("lettre.txt"));
    ASSERT_NE(fen, nullptr);
    ZoneCorrection *zoneLettre = fen->DonneZoneCourante();
    ASSERT_NO_FATAL_FAILURE(CliqueCorrigerSur(zoneLettre, QStringLiteral("arbers")));
    ASSERT_TRUE(AttendsQue([&] { return TexteVue(zoneLettre).contains(QStringLiteral("Les arbres du parc")); }));
    ASSERT_TRUE(AttendsAnalyse(zoneLettre));

    ExecuteLigne({Copie(QStringLiteral("letter.txt"))});
    ASSERT_EQ(AttendsCorrecteur(QStringLiteral("letter.txt")), fen);
    ASSERT_NE(fen->DonneZoneCourante(), zoneLettre);

    ExecuteLigne({QFileInfo(lettre).path() + QStringLiteral("/./lettre.txt")});
    EXPECT_TRUE(AttendsQue([&] { return fen->DonneZoneCourante() == zoneLettre; }))
        << "the second launch did not bring the letter's tab to the front";
    EXPECT_EQ(FenetresCorrecteur().size(), 1u);
    EXPECT_EQ(fen->DonneOnglets()->DonneTotalOnglet(), 2);
    EXPECT_TRUE(TexteVue(zoneLettre).contains(QStringLiteral("Les arbres du parc"))) << Utf8(TexteVue(zoneLettre));
    ASSERT_NE(DocumentLocal(zoneLettre), nullptr);
    EXPECT_TRUE(DocumentLocal(zoneLettre)->DocumentEstModifie(0));
    EXPECT_TRUE(DocumentLocal(zoneLettre)->DonneDocument()->DonneTexte().contains(QStringLiteral("Les arbres du parc")));
    EXPECT_EQ(journal.Lignes().count(QStringLiteral("corrector opened: agent DocumentLocal, document \"lettre.txt\"")), 1)
        << Utf8(journal.Lignes().join(u'\n'));
}

// Files the corrector cannot take, given on the command line: each is refused
// with one alert and one journal line naming the file, no corrector opens, and
// the program goes on to correct the next file. A path that names nothing is
// no file for the command line, which refuses the whole line.
TEST_F(CorrectionBoutEnBout, UnFichierRefuseParLaLigneDeCommandeEstDitEtRienNOuvre)
{
    QString const binaire = dossier.filePath(QStringLiteral("image.txt"));
    {
        QFile f(binaire);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray octets("\x89PNG\r\n\x1a\n", 8);
        octets.append(QByteArray(64, '\0'));
        f.write(octets);
    }
    QString const gros = dossier.filePath(QStringLiteral("gros.txt"));
    {
        QFile f(gros);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(DTexteDocument::kTailleMaxFichier + 1));
    }
    struct Cas {
        char const *nom;
        QString fichier;
        char const *categorie;
        QString message;
        QString journal;
    } const cas[] = {
        {"absent", dossier.filePath(QStringLiteral("absent.txt")), "quorvel.lignecommande",
         QStringLiteral(u"La commande %1 n’est pas une commande valide").arg(dossier.filePath(QStringLiteral("absent.txt"))),
         QStringLiteral("command line refused: ")},
        {"binaire", binaire, "quorvel.lancement",
         QStringLiteral(u"Le fichier «\u00a0image.txt\u00a0» n’est pas un fichier texte."),
         QStringLiteral("correction refused: ")},
        {"trop gros", gros, "quorvel.lancement",
         QStringLiteral(u"Le fichier «\u00a0gros.txt\u00a0» est trop volumineux pour être corrigé."),
         QStringLiteral("correction refused: ")},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        CaptureJournal journal(c.categorie, QtWarningMsg);
        CrochetAlertes crochet(DDialogue::kBoutonOk);
        ExecuteLigne({c.fichier});
        AttendsQue([] { return false; }, 300);
        EXPECT_TRUE(FenetresCorrecteur().empty());
        ASSERT_EQ(crochet.Alertes().size(), 1u);
        EXPECT_TRUE(crochet.Alertes()[0].message.contains(c.message)) << Utf8(crochet.Alertes()[0].message);
        ASSERT_EQ(journal.Lignes().size(), 1) << Utf8(journal.Lignes().join(u'\n'));
        EXPECT_TRUE(journal.Lignes()[0].startsWith(c.journal)) << Utf8(journal.Lignes()[0]);
        EXPECT_TRUE(journal.Lignes()[0].contains(c.message)) << Utf8(journal.Lignes()[0]);
    }
    // A refused file, then a good one on the same command line.
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    ExecuteLigne({binaire, Copie(QStringLiteral("lettre.txt"))});
    EXPECT_NE(AttendsCorrecteur(QStringLiteral("lettre.txt")), nullptr);
    EXPECT_EQ(crochet.Alertes().size(), 1u);
}

// Texts given with "-c" that are no ordinary prose open an untitled
// corrector whose analysis ends; a correction after control characters goes
// to its word and keeps them; half characters are dropped or replaced, never
// kept as half a pair.
TEST_F(CorrectionBoutEnBout, LesTextesDonnesInhabituelsOuvrentUnCorrecteur)
{
    SansFenetreDictionnaires const sans;
    ExecuteLigne({QStringLiteral("-c"), QString()});
    EXPECT_NE(AttendsSansTitre([](QString const &t) { return t.isEmpty(); }), nullptr);
    ProgrammeEnProcessus::FermeTout();

    QString const commandes = QStringLiteral(u"Le chat\u0001 dort\u0007 sur les\u001b arbers du parc.\u007f");
    ExecuteLigne({QStringLiteral("-c"), commandes});
    ZoneCorrection *zone = AttendsSansTitre([&](QString const &t) { return t == commandes; });
    ASSERT_NE(zone, nullptr);
    ASSERT_NO_FATAL_FAILURE(CliqueCorrigerSur(zone, QStringLiteral("arbers")));
    ASSERT_TRUE(AttendsQue([&] { return !TexteVue(zone).contains(QStringLiteral("arbers")); }));
    ASSERT_TRUE(AttendsAnalyse(zone));
    EXPECT_EQ(Utf8(DocumentLocal(zone)->DonneDocument()->DonneTexte()),
              Utf8(QString(commandes).replace(QStringLiteral("arbers"), QStringLiteral("arbres"))));
    ProgrammeEnProcessus::FermeTout();

    char16_t const surrogats[] = {u'L', u'e', u' ', 0xD800, u' ', u'c', u'h', u'a', u't', 0xDC00, u'.'};
    ExecuteLigne({QStringLiteral("-c"), QString(reinterpret_cast<QChar const *>(surrogats), 11)});
    zone = AttendsSansTitre([](QString const &t) { return QString(t).remove(QChar(0xFFFD)) == QStringLiteral("Le  chat."); });
    ASSERT_NE(zone, nullptr);
    for (QChar const c : DocumentLocal(zone)->DonneDocument()->DonneTexte())
        EXPECT_FALSE(c.isSurrogate());
}

// A text of 10 MB given with "-c" (a command line handed over by another
// program; one argument of a started process cannot hold it on Linux) opens
// its corrector, whole, which can be closed while its analysis still runs.
TEST_F(CorrectionBoutEnBout, UnTresLongTexteDonneSOuvreEtSeFermePendantSonAnalyse)
{
    QString grand;
    grand.reserve(10 << 20);
    while (grand.size() < (10 << 20))
        grand += QStringLiteral("Une phrase de plus dans un très long texte. ");
    ExecuteLigne({QStringLiteral("-c"), grand});
    ZoneCorrection *zone = nullptr;
    ASSERT_TRUE(AttendsQue([&] {
        for (ZoneCorrection *z : ZonesOuvertes())
            if (TexteurDocumentLocal *doc = DocumentLocal(z); doc != nullptr && doc->EstSansTitre())
                zone = z;
        return zone != nullptr;
    }, 120000));
    EXPECT_EQ(DocumentLocal(zone)->DonneDocument()->DonneTexte().size(), grand.size());
    // Closed once the view shows the first sentences.
    EXPECT_TRUE(AttendsQue([&] { return zone->DonneVue()->DonneLongueurTexte() > 0; }, 120000));
    ProgrammeEnProcessus::FermeTout();
    EXPECT_TRUE(AttendsQue([] { return FenetresCorrecteur().empty(); }));
}

// The file's folder removed while the letter is corrected: the window's
// "Enregistrer" fails, the user is told, and the corrected text, its tab and
// its unsaved state are kept.
TEST_F(CorrectionBoutEnBout, UnEnregistrementQuiEchoueLeDitEtGardeLeTexte)
{
    QDir(dossier.path()).mkpath(QStringLiteral("sous"));
    QString const fichier = dossier.filePath(QStringLiteral("sous/lettre.txt"));
    ASSERT_TRUE(QFile::copy(Donnees(QStringLiteral("lettre.txt")), fichier));
    QFile::setPermissions(fichier, QFile::ReadOwner | QFile::WriteOwner);
    ExecuteLigne({fichier});
    FenCorrecteur *fen = AttendsCorrecteur(QStringLiteral("lettre.txt"));
    ASSERT_NE(fen, nullptr);
    ZoneCorrection *zone = fen->DonneZoneCourante();
    ASSERT_NO_FATAL_FAILURE(CliqueCorrigerSur(zone, QStringLiteral("arbers")));
    ASSERT_TRUE(AttendsQue([&] { return TexteVue(zone).contains(QStringLiteral("Les arbres du parc")); }));
    ASSERT_TRUE(AttendsAnalyse(zone));

    ASSERT_TRUE(QDir(dossier.filePath(QStringLiteral("sous"))).removeRecursively());
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    fen->PriseActionMenu(411);
    ASSERT_TRUE(AttendsQue([&] { return !crochet.Alertes().empty(); }, 5000)) << "a failed save told nothing";
    EXPECT_NE(crochet.Alertes()[0].message.indexOf(QStringLiteral("enregistr")), -1)
        << Utf8(crochet.Alertes()[0].message);
    EXPECT_FALSE(QFile::exists(fichier));
    EXPECT_EQ(fen->DonneOnglets()->DonneTotalOnglet(), 1);
    EXPECT_TRUE(DocumentLocal(zone)->DocumentEstModifie(0));
    EXPECT_TRUE(DocumentLocal(zone)->DonneDocument()->DonneTexte().contains(QStringLiteral("Les arbres du parc")));
    EXPECT_TRUE(TexteVue(zone).contains(QStringLiteral("Les arbres du parc")));
}

// Typing goes on where the user typed: once the pause after the keys has
// written them into the document and the sentence is shown again, the caret
// stands right after the last key, and the next keys follow it. On the empty
// line after the last one (the file ends with a line break), the keys are
// shown, written and counted like any others.
TEST_F(CorrectionBoutEnBout, LeCurseurResteApresLesTouchesEcrites)
{
    struct Cas {
        char const *nom;
        // Where the caret is put before typing: after this text, or at the
        // end of the text when empty.
        char const *apres;
        char const *tape;
        char const *suite;
    };
    Cas const cas[] = {
        {"at the end of a sentence, before the line break", "taillés demain matin.", " bis", "X"},
        {"at the start of a line", "Nous avons reçu le le colis hier soir.\n", "x", "Y"},
        {"on an empty line between paragraphs", "Marie et Jean.\n", "Oui", "W"},
        // A space right after a line break is refused as anywhere else.
        {"on the empty last line", "", "Oui", "Z"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        ZoneCorrection *zone = OuvreLettre();
        ASSERT_NE(zone, nullptr);
        TexteCorrigeQt *vue = zone->DonneVue();
        QString const avant = TexteVue(zone);
        QString const repere = QString::fromUtf8(c.apres);
        int const place = repere.isEmpty() ? static_cast<int>(avant.size())
                                           : static_cast<int>(avant.indexOf(repere) + repere.size());
        ASSERT_GE(place, repere.size()) << Utf8(avant);
        vue->setFocus();
        QTextCursor curseur = vue->textCursor();
        curseur.setPosition(place);
        vue->setTextCursor(curseur);
        QString const tape = QString::fromUtf8(c.tape);
        QTest::keyClicks(vue, tape);
        QString const attendu = avant.left(place) + tape + avant.mid(place);
        ASSERT_EQ(Utf8(TexteVue(zone)), Utf8(attendu));
        // The pause writes the keys into the document; the sentence is then
        // analysed and shown again.
        ASSERT_TRUE(AttendsQue([&] { return DocumentLocal(zone)->DonneDocument()->DonneTexte() == attendu; }))
            << Utf8(DocumentLocal(zone)->DonneDocument()->DonneTexte());
        ASSERT_TRUE(AttendsAnalyse(zone));
        EXPECT_EQ(Utf8(TexteVue(zone)), Utf8(attendu));
        EXPECT_EQ(vue->textCursor().position(), place + tape.size());
        EXPECT_FALSE(vue->textCursor().hasSelection());

        QString const suite = QString::fromUtf8(c.suite);
        QTest::keyClicks(vue, suite);
        QString const ensuite = attendu.left(place + tape.size()) + suite + attendu.mid(place + tape.size());
        EXPECT_EQ(Utf8(TexteVue(zone)), Utf8(ensuite));
        EXPECT_TRUE(AttendsQue([&] { return DocumentLocal(zone)->DonneDocument()->DonneTexte() == ensuite; }))
            << Utf8(DocumentLocal(zone)->DonneDocument()->DonneTexte());
        ASSERT_TRUE(AttendsAnalyse(zone));
        EXPECT_EQ(vue->textCursor().position(), place + tape.size() + suite.size());
        ProgrammeEnProcessus::FermeTout();
        ASSERT_TRUE(AttendsQue([] { return FenetresCorrecteur().empty(); }));
    }
}

// A writer types over a selection, then takes it back with Ctrl+Z: the view
// and the document return to the letter, whether the selection lay inside a
// sentence or across the end of one (the two sentences then become one and
// come apart again), and Ctrl+Y puts the typing back.
TEST_F(CorrectionBoutEnBout, AnnulerUneSaisieSurUneSelectionRamenerLeTexte)
{
    struct Cas {
        char const *nom;
        char const *selection;
        char const *tape;
        // A word ignored from its bubble first, or none.
        char const *ignore;
    };
    Cas const cas[] = {
        {"inside a sentence", "hier", "ce", ""},
        {"across a sentence end", ". Les", " les", ""},
        {"across a sentence end and a line break", "matin.\nNous", "matin, et nous", ""},
        // The ignored word's sentence is joined to the one before it.
        {"across the end of a sentence before one with an ignored word", ". Les", " les", "arbers"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        ZoneCorrection *zone = OuvreLettre();
        ASSERT_NE(zone, nullptr);
        TexteCorrigeQt *vue = zone->DonneVue();
        if (*c.ignore != 0) {
            SouligneQt *faute = SouligneSur(zone, QString::fromUtf8(c.ignore));
            ASSERT_NE(faute, nullptr);
            TooltipQt *bulle = PointeEtOuvreBulle(zone, faute);
            ASSERT_NE(bulle, nullptr);
            ASSERT_FALSE(bulle->DonneLignes().empty());
            BoutonContextuelInfobulle *ignorer = BoutonCommande(*bulle->DonneLignes()[0], cmdIgnorer);
            ASSERT_NE(ignorer, nullptr);
            int const aTraiter = DetectionsATraiter(zone);
            QTest::mouseClick(ignorer, Qt::LeftButton);
            ASSERT_TRUE(AttendsQue([&] { return DetectionsATraiter(zone) == aTraiter - 1; }));
            if (zone->DonneInfobulle() != nullptr)
                zone->DonneInfobulle()->hide();
        }
        QString const avant = TexteVue(zone);
        QString const documentAvant = DocumentLocal(zone)->DonneDocument()->DonneTexte();
        QString const selection = QString::fromUtf8(c.selection);
        int const debut = static_cast<int>(avant.indexOf(selection));
        ASSERT_GE(debut, 0) << Utf8(avant);
        vue->setFocus();
        QTextCursor curseur = vue->textCursor();
        curseur.setPosition(debut);
        curseur.setPosition(debut + static_cast<int>(selection.size()), QTextCursor::KeepAnchor);
        vue->setTextCursor(curseur);
        QString const tape = QString::fromUtf8(c.tape);
        QTest::keyClicks(vue, tape);
        QString const apres = avant.left(debut) + tape + avant.mid(debut + selection.size());
        ASSERT_EQ(Utf8(TexteVue(zone)), Utf8(apres));
        ASSERT_TRUE(AttendsQue([&] { return DocumentLocal(zone)->DonneDocument()->DonneTexte() != documentAvant; }));
        ASSERT_TRUE(AttendsAnalyse(zone));
        EXPECT_EQ(Utf8(TexteVue(zone)), Utf8(apres));

        QTest::keyClick(vue, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(AttendsQue([&] { return TexteVue(zone) == avant; })) << Utf8(TexteVue(zone));
        EXPECT_TRUE(AttendsQue([&] { return DocumentLocal(zone)->DonneDocument()->DonneTexte() == documentAvant; }))
            << Utf8(DocumentLocal(zone)->DonneDocument()->DonneTexte());
        ASSERT_TRUE(AttendsAnalyse(zone));
        EXPECT_EQ(Utf8(TexteVue(zone)), Utf8(avant));

        QTest::keyClick(vue, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_TRUE(AttendsQue([&] { return TexteVue(zone) == apres; })) << Utf8(TexteVue(zone));
        ASSERT_TRUE(AttendsAnalyse(zone));
        if (*c.ignore != 0) {
            // Back before the typing, the next Ctrl+Z reaches the ignore,
            // whose sentence is gone: it ends the history and changes nothing.
            QTest::keyClick(vue, Qt::Key_Z, Qt::ControlModifier);
            EXPECT_TRUE(AttendsQue([&] { return TexteVue(zone) == avant; })) << Utf8(TexteVue(zone));
            ASSERT_TRUE(AttendsAnalyse(zone));
            QTest::keyClick(vue, Qt::Key_Z, Qt::ControlModifier);
            ASSERT_TRUE(AttendsAnalyse(zone));
            EXPECT_EQ(Utf8(TexteVue(zone)), Utf8(avant));
            EXPECT_TRUE(zone->DonneVue()->RienAAnnuler());
        }
        ProgrammeEnProcessus::FermeTout();
        ASSERT_TRUE(AttendsQue([] { return FenetresCorrecteur().empty(); }));
    }
}

// A full stop glued to the next sentence ("dort.Demain") and a comma typed
// after its blank ("budget ,car") are underlined in the typography prism, and
// correcting each writes the space where it belongs.
TEST_F(CorrectionBoutEnBout, LesEspacesDePonctuationDeplacesSeCorrigent)
{
    ExecuteLigne({QStringLiteral("-c"), QStringLiteral("Il dort.Demain il part. Le budget ,car il pleut.")});
    ZoneCorrection *zone = AttendsSansTitre([](QString const &t) { return t.contains(QStringLiteral("budget")); });
    ASSERT_NE(zone, nullptr);
    FenCorrecteur *fen = nullptr;
    for (FenCorrecteur *f : FenetresCorrecteur())
        if (f->DonneZoneCourante() == zone)
            fen = f;
    ASSERT_NE(fen, nullptr);
    DBoutonFavorisChevronnable *typographie = nullptr;
    for (DBoutonFavorisChevronnable *b : fen->DonneBarreFavoris()->DonneBoutons())
        if (b->DonneIdentifiant() == EntreePrisme::IdentifiantDe(Prisme::FiltreCorrTypo()))
            typographie = b;
    ASSERT_NE(typographie, nullptr);
    QTest::mouseClick(typographie->DonneBoutonOutil(), Qt::LeftButton);
    ASSERT_TRUE(AttendsQue([&] { return zone->DonneCtrlCorrecteur()->prismeCourant == Prisme::FiltreCorrTypo(); }));
    ASSERT_TRUE(AttendsAnalyse(zone));

    struct Cas {
        QString souligne;
        QString corrige;
    };
    Cas const cas[] = {
        {QStringLiteral(".Demain"), QStringLiteral("Il dort. Demain il part.")},
        {QStringLiteral(" ,car"), QStringLiteral("Le budget, car il pleut.")},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(Utf8(c.souligne));
        ASSERT_TRUE(AttendsQue([&] { return SouligneSur(zone, c.souligne) != nullptr; })) << Utf8(TexteVue(zone));
        CliqueCorrigerSur(zone, c.souligne);
        EXPECT_TRUE(AttendsQue([&] {
            return AttendsAnalyse(zone) && DocumentLocal(zone)->DonneDocument()->DonneTexte().contains(c.corrige);
        })) << Utf8(DocumentLocal(zone)->DonneDocument()->DonneTexte());
    }
    // Both stay shown as corrected; none is left to treat.
    EXPECT_TRUE(AttendsQue([&] { return DetectionsATraiter(zone) == 0; })) << Utf8(TexteVue(zone));
}
