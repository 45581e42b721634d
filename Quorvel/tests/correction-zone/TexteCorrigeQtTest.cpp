#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QUndoStack>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include "Quorvel/correction-zone/TexteCorrigeQt.h"
#include "Quorvel/detections/ElementLDD.h"
#include "Quorvel/tests/correction-zone/EssaisVue.h"

using namespace essais_zone;

namespace {

nbk::ChaineNAvecAttributs Attribue(QString const &t)
{
    return nbk::ChaineNAvecAttributs(nbk::ChaineN(t));
}

using FileVue = EssaiVue;
using GeometrieVue = EssaiVue;
using ChangementsVue = EssaiVue;

} // namespace

TEST_F(FileVue, LongueurEtTexteComptentLaFile)
{
    QStringList const phrases = Phrases("fr").mid(0, 3);
    ASSERT_EQ(phrases.size(), 3);
    vue->InsereTexteAttribue(Attribue(phrases[0]), 1, 0);
    vue->InsereTexteAttribue(Attribue(phrases[1]), 1, 0);
    // Nothing is in the document yet, but the queue is counted in.
    EXPECT_EQ(vue->DonneLongueurDocument(), 0);
    EXPECT_EQ(vue->DonneLongueurTexte(), phrases[0].size() + phrases[1].size());
    EXPECT_EQ(QString(vue->DonneToutLeTexte()), phrases[1] + phrases[0]);
    EXPECT_EQ(QString(vue->DonneTexte(0, 5)), phrases[1].left(5));
    EXPECT_TRUE(vue->InsertionEnAttenteDans(0, 0));
    // The accumulation timer applies the queue by itself.
    ASSERT_TRUE(AttendsQue([&] { return vue->NombreOperationsEnAttente() == 0; }));
    EXPECT_EQ(vue->toPlainText(), phrases[1] + phrases[0]);
    EXPECT_FALSE(vue->InsertionEnAttenteDans(0, 1000));
}

// Insertions that keep coming faster than the interval still reach the
// document on the timer, while they come.
TEST_F(FileVue, DesInsertionsContinuesNeRetiennentPasLaFile)
{
    for (int i = 0; i < 21; ++i)
        vue->InsereTexteAttribue(Attribue(QStringLiteral("a")), 1, 0);
    ASSERT_EQ(vue->IntervalleAccumulation(), 250);
    QElapsedTimer chrono;
    chrono.start();
    bool appliquee = false;
    while (!appliquee && chrono.elapsed() < 3000) {
        vue->InsereTexteAttribue(Attribue(QStringLiteral("b")), 1, 0);
        QElapsedTimer pas;
        pas.start();
        while (pas.elapsed() < 40)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        appliquee = vue->DonneLongueurDocument() > 0;
    }
    EXPECT_TRUE(appliquee);
    ASSERT_TRUE(AttendsQue([&] { return vue->NombreOperationsEnAttente() == 0; }));
    EXPECT_EQ(vue->DonneLongueurDocument(), vue->DonneLongueurTexte());
}

TEST_F(FileVue, IntervalleAccumulationApres21Insertions)
{
    for (int i = 0; i < 20; ++i)
        vue->InsereTexteAttribue(Attribue(QStringLiteral("a")), 1, 0);
    EXPECT_EQ(vue->IntervalleAccumulation(), 100);
    vue->InsereTexteAttribue(Attribue(QStringLiteral("a")), 1, 0);
    EXPECT_EQ(vue->IntervalleAccumulation(), 250);
    vue->PriseAccumulTimer();
    vue->InsereTexteAttribue(Attribue(QStringLiteral("b")), 1, 0);
    EXPECT_EQ(vue->IntervalleAccumulation(), 250);
    vue->Reinitialise();
    EXPECT_EQ(vue->IntervalleAccumulation(), 100);
    EXPECT_EQ(vue->DonneLongueurTexte(), 0);
}

// The Part waits for an incomplete last record forever, so nothing queued
// before it is applied; incomplete records are dropped instead.
TEST_F(FileVue, EnregistrementIncompletAbandonne)
{
    struct {
        char const *nom;
        std::function<void(TexteCorrigeQt *)> incomplet;
    } const cas[] = {
        {"insertion vide en dernier", [](TexteCorrigeQt *v) { v->InsereTexteAttribue(Attribue(QString()), 1, 0); }},
        {"insertion vide puis changement",
         [](TexteCorrigeQt *v) {
             v->InsereTexteAttribue(Attribue(QString()), 1, 0);
             v->ChangeAttributTexte(0, 3, 2);
         }},
    };
    for (auto const &c : cas) {
        vue->Reinitialise();
        QString const phrase = Phrases("en").value(0);
        vue->InsereTexteAttribue(Attribue(phrase), 1, 0);
        c.incomplet(vue);
        vue->PriseAccumulTimer();
        EXPECT_EQ(vue->toPlainText(), phrase) << c.nom;
        EXPECT_EQ(vue->NombreOperationsEnAttente(), 0) << c.nom;
    }
}

TEST_F(FileVue, CouleursEtFormatsDesTroncons)
{
    QString const phrase = Phrases("fr").value(3);
    nbk::ChaineNAvecAttributs texte{nbk::ChaineN(phrase)};
    // italic, bold, superscript, subscript, strike-out over successive words.
    texte.MetsAttribut(0, 2, 0x1);
    texte.MetsAttribut(3, 1, 0x2);
    texte.MetsAttribut(5, 3, 0x4);
    texte.MetsAttribut(9, 3, 0x8);
    texte.MetsAttribut(13, 2, 0x20);
    vue->InsereTexteAttribue(texte, 3, 0);
    vue->PriseAccumulTimer();
    auto format = [&](int p) {
        QTextCursor c(vue->document());
        c.setPosition(p + 1);
        return c.charFormat();
    };
    EXPECT_TRUE(format(0).fontItalic());
    EXPECT_EQ(format(3).fontWeight(), 700);
    EXPECT_EQ(format(2).fontWeight(), 400);
    EXPECT_EQ(format(5).verticalAlignment(), QTextCharFormat::AlignSuperScript);
    EXPECT_EQ(format(9).verticalAlignment(), QTextCharFormat::AlignSubScript);
    EXPECT_TRUE(format(13).fontStrikeOut());
    EXPECT_FALSE(format(20).fontItalic());
    EXPECT_EQ(vue->DonneFormatAffiche(20).foreground().color(), vue->DonneCouleurTexte(3, QColor()));
    EXPECT_EQ(vue->document()->firstBlock().blockFormat().lineHeight(), 150);
    // A colour change of a range.
    vue->ChangeAttributTexte(0, 4, 2);
    vue->PriseAccumulTimer();
    EXPECT_EQ(vue->DonneFormatAffiche(1).foreground().color(), vue->DonneCouleurTexte(2, QColor()));
    EXPECT_EQ(vue->DonneCouleurTexte(4, QColor()), QColor(255, 0, 0));
}

namespace {

// Every character's format, the paragraph breaks' included (a break's is the
// one the next paragraph reads as its own).
std::vector<QTextCharFormat> FormatsDesCaracteres(QTextDocument const &document)
{
    std::vector<QTextCharFormat> formats;
    for (QTextBlock bloc = document.begin(); bloc.isValid(); bloc = bloc.next()) {
        for (auto it = bloc.begin(); !it.atEnd(); ++it)
            formats.insert(formats.end(), static_cast<std::size_t>(it.fragment().length()), it.fragment().charFormat());
        if (bloc.next().isValid())
            formats.push_back(bloc.next().charFormat());
    }
    return formats;
}

// Every character's format as the view shows it, the paragraph breaks' too.
std::vector<QTextCharFormat> FormatsAffiches(TexteCorrigeQt const &vue)
{
    std::vector<QTextCharFormat> formats;
    for (int k = 0; k < vue.DonneLongueurDocument(); ++k)
        formats.push_back(vue.DonneFormatAffiche(k));
    return formats;
}

// Merges the colour as the foreground of [debut, fin).
void FusionneCouleur(QTextDocument &document, int debut, int fin, QColor const &couleur)
{
    QTextCursor c(&document);
    c.setPosition(debut);
    c.setPosition(fin, QTextCursor::KeepAnchor);
    QTextCharFormat f;
    f.setForeground(QBrush(couleur));
    c.mergeCharFormat(f);
}

struct CasCouleurEnPlace {
    char const *nom;
    int debut;
    int fin;
    QColor couleur;
    bool enPlace;
};

} // namespace

// A colour change leaves the document to show itself only where merging it
// would leave every format as it was: inside one run of the colour, up to
// and over a paragraph break of that colour; never over a run of another
// colour, an uncoloured run or an uncoloured break.
TEST(CouleurEnPlace, SeulementQuandLaFusionNeChangeRien)
{
    // "Un deux trois" [0, 13), break 13, "quatre cinq" [14, 25), break 25, "six" [26, 29).
    QTextDocument modele;
    modele.setPlainText(QStringLiteral("Un deux trois\nquatre cinq\nsix"));
    auto colore = [&](int debut, int fin, QColor const &couleur) { FusionneCouleur(modele, debut, fin, couleur); };
    QColor const rouge(200, 0, 0);
    QColor const bleu(0, 0, 200);
    colore(0, 8, rouge);
    colore(8, 25, bleu); // "trois", its break and "quatre cinq"; not the break after
    colore(26, 27, bleu);
    std::vector<CasCouleurEnPlace> const cas = {
        {"inside a red run", 1, 7, rouge, true},
        {"a whole red run", 0, 8, rouge, true},
        {"red over a blue character", 0, 9, rouge, false},
        {"blue over a blue break", 10, 16, bleu, true},
        {"blue up to the break", 8, 14, bleu, true},
        {"blue over an uncoloured character", 26, 28, bleu, false},
        {"blue over an uncoloured break", 24, 27, bleu, false},
        {"a colour never set", 27, 29, QColor(0, 120, 0), false},
        {"the same hue, another alpha", 1, 3, QColor(200, 0, 0, 128), false},
    };
    for (CasCouleurEnPlace const &c : cas) {
        SCOPED_TRACE(c.nom);
        QBrush const brosse(c.couleur);
        EXPECT_EQ(PlagesDAutreCouleur(modele, c.debut, c.fin, brosse).empty(), c.enPlace);
        // What the merge the answer stands for would have done.
        std::unique_ptr<QTextDocument> fusionne(modele.clone());
        FusionneCouleur(*fusionne, c.debut, c.fin, c.couleur);
        EXPECT_EQ(FormatsDesCaracteres(*fusionne) == FormatsDesCaracteres(modele), c.enPlace);
    }
}

namespace {

struct CasCouleursLaissees {
    char const *nom;
    std::vector<ChangementCouleur> changements;
    std::vector<ChangementCouleur> laisses;
};

} // namespace

TEST(CouleursLaissees, LaDerniereSurChaquePosition)
{
    QColor const gris(160, 160, 160);
    QColor const noir(0, 0, 0);
    QColor const rouge(255, 0, 0);
    std::vector<CasCouleursLaissees> const cas = {
        {"none", {}, {}},
        {"empty and reversed ranges left out", {{4, 4, gris}, {9, 3, rouge}}, {}},
        {"apart, in text order", {{10, 14, gris}, {0, 3, rouge}}, {{0, 3, rouge}, {10, 14, gris}}},
        {"greyed, then given its colour back", {{5, 20, gris}, {5, 20, noir}}, {{5, 20, noir}}},
        {"a later one inside", {{0, 10, gris}, {3, 6, rouge}}, {{0, 3, gris}, {3, 6, rouge}, {6, 10, gris}}},
        {"an earlier one inside", {{3, 6, rouge}, {0, 10, gris}}, {{0, 10, gris}}},
        {"overlapping on each side",
         {{4, 8, rouge}, {0, 5, gris}, {7, 12, noir}},
         {{0, 5, gris}, {5, 7, rouge}, {7, 12, noir}}},
        {"neighbours of one colour joined", {{0, 4, gris}, {4, 9, gris}, {12, 15, gris}}, {{0, 9, gris}, {12, 15, gris}}},
        {"a later one over several kept ones",
         {{0, 2, rouge}, {3, 5, rouge}, {6, 8, rouge}, {1, 7, noir}},
         {{0, 1, rouge}, {1, 7, noir}, {7, 8, rouge}}},
        {"one over a gap between later ones",
         {{0, 10, gris}, {2, 4, rouge}, {6, 8, rouge}},
         {{0, 2, gris}, {2, 4, rouge}, {4, 6, gris}, {6, 8, rouge}, {8, 10, gris}}},
    };
    for (CasCouleursLaissees const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_TRUE(CouleursLaisseesPar(c.changements) == c.laisses);
    }
}

// A flush applies its colour changes as the colours they leave. The end state
// is checked against the same records applied one flush each (the order they
// were queued in), over overlapping ranges, paragraph breaks, several colours
// and insertions between the changes; a sentence greyed and given its colour
// back within one flush is not touched at all.
TEST_F(FileVue, CouleursDUneFileCommeUneParUne)
{
    QStringList const phrases = Phrases("fr").mid(0, 12);
    ASSERT_EQ(phrases.size(), 12);
    FausseZone zoneUneParUne;
    FauxControleur ctrlUneParUne;
    QWidget parentUneParUne;
    parentUneParUne.resize(640, 420);
    auto *uneParUne = new TexteCorrigeQt(&zoneUneParUne, &ctrlUneParUne, &parentUneParUne);
    uneParUne->setGeometry(0, 0, 640, 420);
    parentUneParUne.show();
    uneParUne->MetsLectureSeule(false);
    QString texte;
    for (int i = 0; i < phrases.size(); ++i)
        texte += phrases[i] + (i % 3 == 2 ? QStringLiteral("\n") : QStringLiteral(" "));
    for (TexteCorrigeQt *v : {vue, uneParUne}) {
        v->InsereTexteAttribue(Attribue(texte), 1, 0);
        v->PriseAccumulTimer();
    }
    ASSERT_EQ(FormatsAffiches(*vue), FormatsAffiches(*uneParUne));

    std::mt19937 hasard(156);
    for (int tour = 0; tour < 40; ++tour) {
        SCOPED_TRACE(tour);
        int const longueur = vue->DonneLongueurDocument();
        std::vector<std::function<void(TexteCorrigeQt *)>> operations;
        int const nombre = 1 + static_cast<int>(hasard() % 30);
        for (int i = 0; i < nombre; ++i) {
            int const debut = static_cast<int>(hasard() % static_cast<unsigned>(longueur + 5)) - 2;
            int const etendue = static_cast<int>(hasard() % 120);
            int const genre = 1 + static_cast<int>(hasard() % 4);
            if (hasard() % 10 == 0) {
                QString const ajout = hasard() % 2 == 0 ? QStringLiteral("mot ") : QStringLiteral("ligne\n");
                operations.push_back([=](TexteCorrigeQt *v) { v->InsereTexteAttribue(Attribue(ajout), genre, debut); });
            } else {
                operations.push_back([=](TexteCorrigeQt *v) { v->ChangeAttributTexte(debut, etendue, genre); });
            }
        }
        for (auto const &o : operations) {
            o(vue);
            o(uneParUne);
            uneParUne->PriseAccumulTimer();
        }
        vue->PriseAccumulTimer();
        ASSERT_EQ(vue->toPlainText(), uneParUne->toPlainText());
        ASSERT_TRUE(FormatsAffiches(*vue) == FormatsAffiches(*uneParUne));
    }
    delete uneParUne;

    // Greyed and given its colour back: nothing of the document changes.
    vue->ChangeAttributTexte(10, 60, 4);
    vue->PriseAccumulTimer();
    int changements = 0;
    QObject::connect(vue->document(), &QTextDocument::contentsChange, vue, [&](int, int, int) { ++changements; });
    vue->ChangeAttributTexte(10, 60, 3);
    vue->ChangeAttributTexte(10, 60, 4);
    vue->PriseAccumulTimer();
    EXPECT_EQ(changements, 0);
}

namespace {

// A document that takes every colour change into its characters' formats,
// and every edit the view makes as the view's cursors make it: what the view
// shows over its own document must be what this one holds.
class DocumentFusionne {
public:
    void Insere(int position, QString const &texte, QColor const &couleur)
    {
        QTextCursor c(&document);
        c.setPosition(position);
        QTextCharFormat f;
        f.setForeground(QBrush(couleur));
        c.insertText(texte, f);
    }
    void Colore(int debut, int fin, QColor const &couleur) { FusionneCouleur(document, debut, fin, couleur); }
    void Remplace(int debut, int fin, QString const &texte)
    {
        QTextCursor c(&document);
        c.setPosition(debut);
        c.setPosition(fin, QTextCursor::KeepAnchor);
        if (texte.isEmpty())
            c.removeSelectedText();
        else
            c.insertText(texte);
    }
    // A user's edit as the view vets it: made, taken back, made again.
    QString EditionVettee(int debut, int fin, QString const &texte)
    {
        QString const retire = Texte().mid(debut, fin - debut);
        Remplace(debut, fin, texte);
        Remplace(debut, debut + static_cast<int>(texte.size()), retire);
        Remplace(debut, debut + static_cast<int>(retire.size()), texte);
        return retire;
    }
    QString Texte() const { return document.toPlainText(); }
    std::vector<QColor> Couleurs() const
    {
        std::vector<QColor> couleurs;
        for (QTextCharFormat const &f : FormatsDesCaracteres(document))
            couleurs.push_back(f.foreground().color());
        return couleurs;
    }
    QTextDocument document;
};

std::vector<QColor> CouleursAffichees(TexteCorrigeQt const &vue)
{
    std::vector<QColor> couleurs;
    for (QTextCharFormat const &f : FormatsAffiches(vue))
        couleurs.push_back(f.foreground().color());
    return couleurs;
}

int PixelsDeCouleur(QImage const &image, QColor const &couleur)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == couleur)
                ++n;
    return n;
}

} // namespace

// The colour changes are drawn over the document, never written in it: the
// colours shown must stay those that merging each change into the
// characters' formats gives, through insertions into and at the ends of
// coloured stretches, programmatic replacements, the user's vetted edits
// and their undo, sentences greyed and given their colours back (in one
// flush and in two) and a switch to another document and back. The document
// and the undo history never see a colour change.
TEST_F(FileVue, CouleursAfficheesCommeFusionneesDansLeDocument)
{
    QStringList const phrases = Phrases("fr").mid(0, 9);
    ASSERT_EQ(phrases.size(), 9);
    QString texte;
    for (int i = 0; i < phrases.size(); ++i)
        texte += phrases[i] + (i % 3 == 2 ? QStringLiteral("\n") : QStringLiteral(" "));
    std::unique_ptr<DocumentFusionne> modele;
    auto ouvre = [&] {
        vue->Reinitialise();
        modele = std::make_unique<DocumentFusionne>();
        // Opened in the not-analysed state, as the corrector shows a text.
        vue->InsereTexteAttribue(Attribue(texte), 3, 0);
        vue->PriseAccumulTimer();
        modele->Insere(0, texte, vue->DonneCouleurTexte(3, QColor()));
    };
    ouvre();
    int changementsDocument = 0;
    QObject::connect(vue->document(), &QTextDocument::contentsChange, vue,
                     [&](int, int, int) { ++changementsDocument; });
    std::mt19937 hasard(1560);
    auto au = [&](int n) { return static_cast<int>(hasard() % static_cast<unsigned>(std::max(n, 1))); };
    for (int tour = 0; tour < 160; ++tour) {
        SCOPED_TRACE(tour);
        int const longueur = vue->DonneLongueurDocument();
        int const debut = au(longueur + 1);
        int const fin = std::min(longueur, debut + au(90));
        int const genre = 1 + au(4);
        QColor const couleur = vue->DonneCouleurTexte(genre, vue->palette().color(QPalette::Text));
        switch (au(9)) {
        case 0: {
            QString const ajout = au(2) == 0 ? QStringLiteral("mot ") : QStringLiteral("ligne\n");
            vue->InsereTexteAttribue(Attribue(ajout), genre, debut);
            vue->PriseAccumulTimer();
            modele->Insere(debut, ajout, couleur);
            break;
        }
        case 1:
        case 2: {
            // Greyed for analysis and given a colour back, alone or with
            // other changes in one flush.
            int const pile = vue->DonnePileUndo()->count();
            int const avant = changementsDocument;
            vue->ChangeAttributTexte(debut, fin - debut, 3);
            modele->Colore(debut, fin, vue->DonneCouleurTexte(3, QColor()));
            if (au(2) == 0)
                vue->PriseAccumulTimer();
            vue->ChangeAttributTexte(debut, fin - debut, genre);
            modele->Colore(debut, fin, couleur);
            vue->PriseAccumulTimer();
            EXPECT_EQ(changementsDocument, avant) << "a colour change left the document as it was";
            EXPECT_EQ(vue->DonnePileUndo()->count(), pile) << "and the undo history";
            break;
        }
        case 3:
            vue->ChangeAttributTexte(debut, fin - debut, genre);
            vue->PriseAccumulTimer();
            modele->Colore(debut, fin, couleur);
            break;
        case 4: {
            QString const par = au(2) == 0 ? QStringLiteral("Zq ") : QString();
            vue->RemplaceIntervalle(debut, fin, UniChaine(par), false);
            modele->Remplace(debut, fin, par);
            break;
        }
        case 5:
        case 6: {
            // A user's edit (never one the view takes as typing), undone
            // at once half of the time.
            if (fin - debut < 2)
                break;
            QString const par = au(3) == 0 ? QString() : QStringLiteral("Wq");
            vue->RemplaceIntervalle(debut, fin, UniChaine(par), true);
            QString const retire = modele->EditionVettee(debut, fin, par);
            if (au(2) == 0) {
                vue->AnnuleOuRetablis(true);
                modele->EditionVettee(debut, debut + static_cast<int>(par.size()), retire);
            }
            break;
        }
        case 7:
            vue->SupprimeTexte(debut, fin);
            modele->Remplace(debut, fin, QString());
            break;
        case 8:
            if (au(4) == 0) {
                // Another document, then this one again.
                vue->Reinitialise();
                vue->InsereTexteAttribue(Attribue(QStringLiteral("Un autre texte.")), 4, 0);
                vue->ChangeAttributTexte(0, 5, 3);
                vue->PriseAccumulTimer();
                ouvre();
            }
            break;
        }
        ASSERT_EQ(vue->toPlainText(), modele->Texte());
        ASSERT_TRUE(CouleursAffichees(*vue) == modele->Couleurs());
    }
}

// The layer is drawn: on screen, two stretches of different colours meeting
// on one line are both drawn (Qt skips a colour-only stretch that touches
// one drawn before it); in print, through the printing layout; and copied,
// in the formatted twin.
TEST_F(FileVue, CouchesDeCouleursDessineesImprimeesEtCopiees)
{
    QString const texte = QStringLiteral("MMMMMMMMMM WWWWWWWWWW HHHHHHHHHH");
    // Opened not analysed (grey in the document), the first word then
    // shown in the text colour, the second in red: red comes only from the
    // layer.
    vue->InsereTexteAttribue(Attribue(texte), 3, 0);
    vue->PriseAccumulTimer();
    QColor const rouge = vue->DonneCouleurTexte(4, QColor());
    vue->ChangeAttributTexte(0, 11, 1);
    vue->ChangeAttributTexte(11, 10, 4);
    vue->PriseAccumulTimer();
    QImage const ecran = vue->viewport()->grab().toImage();
    EXPECT_GT(PixelsDeCouleur(ecran, rouge), 0) << "the stretch touching the first one is drawn too";

    // Printed as the printer does it: a copy of the document laid out by
    // the printing layout, put in the view meanwhile.
    QTextDocument *document = vue->document();
    QObject *parentDocument = document->parent();
    QTextDocument *copie = document->clone();
    auto *disposition = new TexteCorrigeQtLayout(copie, vue);
    copie->setDocumentLayout(disposition);
    copie->setPageSize(QSizeF(600, 400));
    document->setParent(nullptr);
    vue->setDocument(copie);
    QImage page(600, 400, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter peintre(&page);
        QAbstractTextDocumentLayout::PaintContext contexte;
        contexte.palette.setColor(QPalette::Text, Qt::black);
        disposition->draw(&peintre, contexte);
    }
    vue->setDocument(document);
    document->setParent(parentDocument);
    delete copie;
    EXPECT_GT(PixelsDeCouleur(page, rouge), 0);

    vue->SelectionneIntervalle(13, 25, false, false);
    QGuiApplication::clipboard()->clear();
    vue->copy();
    QMimeData const *copiees = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copiees, nullptr);
    EXPECT_EQ(copiees->text(), texte.mid(13, 12));
    EXPECT_TRUE(copiees->html().contains(rouge.name())) << copiees->html().toStdString();

    // Given their colours back, the stretches are gone from the screen.
    vue->ChangeAttributTexte(0, static_cast<int>(texte.size()), 3);
    vue->PriseAccumulTimer();
    EXPECT_TRUE(vue->DonneCoucheCouleurs().EstVide());
    vue->DeselectionneTexte();
    EXPECT_EQ(PixelsDeCouleur(vue->viewport()->grab().toImage(), rouge), 0);
}

TEST_F(FileVue, PositionsHorsTexte)
{
    QString const phrase = Phrases("en").value(1);
    vue->InsereTexteAttribue(Attribue(phrase), 1, INT_MAX);
    vue->InsereTexteAttribue(Attribue(QStringLiteral("X")), 1, -40);
    vue->ChangeAttributTexte(INT_MAX, INT_MAX, 2);
    vue->ChangeAttributTexte(-5, -1, 3);
    vue->PriseAccumulTimer();
    EXPECT_EQ(vue->toPlainText(), QStringLiteral("X") + phrase);
    EXPECT_EQ(QString(vue->DonneTexte(-10, INT_MAX)), QStringLiteral("X") + phrase);
    EXPECT_EQ(QString(vue->DonneTexte(50, 10)), QString());
    vue->SupprimeTexte(INT_MAX, -1);
    vue->SupprimeTexte(-4, 1);
    EXPECT_EQ(vue->toPlainText(), phrase);
    vue->RemplaceIntervalle(INT_MAX, INT_MIN, UniChaine(QStringLiteral("!")), false);
    EXPECT_EQ(vue->toPlainText(), phrase + QStringLiteral("!"));
}

TEST_F(ChangementsVue, VueNonPreteNeFaitRien)
{
    TexteCorrigeQt seule(nullptr, nullptr, nullptr);
    seule.InsereTexteAttribue(Attribue(QStringLiteral("abc")), 1, 0);
    EXPECT_EQ(seule.DonneLongueurTexte(), 0);
    EXPECT_TRUE(seule.DonneSegmentsIntervalle(0, 0, nullptr).isEmpty());
    EXPECT_EQ(seule.CreeActionAnnuler(nullptr, QString()), nullptr);
    vue->MetsEnFermeture();
    vue->InsereTexteAttribue(Attribue(QStringLiteral("abc")), 1, 0);
    EXPECT_EQ(vue->DonneLongueurTexte(), 0);
}

TEST_F(ChangementsVue, SuppressionEtRemplacementProgrammatiques)
{
    QString const texte = Remplis(Phrases("fr").mid(0, 2));
    int const debut = PositionMot(texte, QStringLiteral("train"));
    vue->RemplaceIntervalle(debut, debut + 5, UniChaine(QStringLiteral("bus")), false);
    QString attendu = texte;
    attendu.replace(debut, 5, QStringLiteral("bus"));
    EXPECT_EQ(vue->toPlainText(), attendu);
    vue->SupprimeTexte(0, 3);
    EXPECT_EQ(vue->toPlainText(), attendu.mid(3));
    // Programmatic changes are never vetted nor recorded.
    EXPECT_TRUE(ctrl.acceptations.isEmpty());
    EXPECT_TRUE(vue->RienAAnnuler());
}

TEST_F(GeometrieVue, SegmentsDUnMotEtDUneLigneEntiere)
{
    QString const texte = Remplis(Phrases("fr").mid(0, 12));
    QFontMetrics const fm(vue->font());
    int const p = PositionMot(texte, QStringLiteral("voyageurs"));
    SegmentsTexte const s = vue->DonneSegmentsIntervalle(p, p + 9, nullptr);
    ASSERT_EQ(s.size(), 1);
    QTextCursor c(vue->document());
    c.setPosition(p);
    EXPECT_EQ(s[0].x, vue->cursorRect(c).left());
    EXPECT_NEAR(s[0].largeur, fm.horizontalAdvance(QStringLiteral("voyageurs")), 2);
    EXPECT_EQ(s[0].hauteur, vue->cursorRect(c).height() - 1);
    // The whole text wraps: one segment per line, each on its own line.
    SegmentsTexte const tout = vue->DonneSegmentsIntervalle(0, static_cast<int>(texte.size()), nullptr);
    ASSERT_GT(tout.size(), 3);
    for (int i = 1; i < tout.size(); ++i)
        EXPECT_GT(tout[i].y, tout[i - 1].y);
}

// Segments are read straight from the paragraphs' layouts; they must be what
// the caret rectangles and the end-of-line moves give, line by line, across
// wrapped lines, paragraph breaks, no-break spaces and a scrolled view.
TEST_F(GeometrieVue, SegmentsCommeLesRectanglesDuCurseur)
{
    QStringList phrases = Phrases("fr").mid(0, 30);
    phrases[4] += QStringLiteral("\n");
    phrases[9] += QStringLiteral("\u2029");
    QString const texte = Remplis(phrases);
    int const n = static_cast<int>(texte.size());
    auto reference = [&](int debut, int fin) {
        SegmentsTexte attendus;
        QTextCursor c(vue->document());
        int s = debut;
        while (s < fin) {
            c.setPosition(s);
            c.movePosition(QTextCursor::EndOfLine);
            int d = std::min(fin, c.position());
            if (d <= s) {
                d = s + 1;
            } else {
                GeometriePosition const g = vue->DonneGeometriePosition(s, d, nullptr, true, false);
                attendus.append({g.gauche, g.haut, g.largeur, g.hauteur, g.ligne});
            }
            s = d;
        }
        if (debut == fin) {
            GeometriePosition const g = vue->DonneGeometriePosition(debut, fin, nullptr, true, false);
            attendus.append({g.gauche, g.haut, g.largeur, g.hauteur, g.ligne});
        }
        return attendus;
    };
    auto compare = [&](int debut, int fin) {
        SegmentsTexte const obtenus = vue->DonneSegmentsIntervalle(debut, fin, nullptr);
        SegmentsTexte const attendus = reference(debut, fin);
        ASSERT_EQ(obtenus.size(), attendus.size()) << debut << "-" << fin;
        for (qsizetype i = 0; i < obtenus.size(); ++i) {
            EXPECT_EQ(obtenus[i].x, attendus[i].x) << debut << "-" << fin << " #" << i;
            EXPECT_EQ(obtenus[i].y, attendus[i].y) << debut << "-" << fin << " #" << i;
            EXPECT_EQ(obtenus[i].largeur, attendus[i].largeur) << debut << "-" << fin << " #" << i;
            EXPECT_EQ(obtenus[i].hauteur, attendus[i].hauteur) << debut << "-" << fin << " #" << i;
            EXPECT_EQ(obtenus[i].ligne, attendus[i].ligne) << debut << "-" << fin << " #" << i;
        }
    };
    for (int tour = 0; tour < 2; ++tour) {
        compare(0, n);
        compare(0, 0);
        compare(n, n);
        // Ranges around every line end of the first paragraphs.
        QTextCursor c(vue->document());
        for (int k = 0; k < 25 && c.position() < n; ++k) {
            c.movePosition(QTextCursor::EndOfLine);
            int const e = c.position();
            for (int a : {e - 3, e - 1, e, e + 1})
                for (int b : {a, a + 1, a + 4, a + 40})
                    if (a >= 0 && b <= n)
                        compare(a, b);
            c.movePosition(QTextCursor::NextCharacter);
            c.movePosition(QTextCursor::NextCharacter);
        }
        vue->verticalScrollBar()->setValue(vue->verticalScrollBar()->maximum() / 2);
    }
}

TEST_F(GeometrieVue, BornesRefusees)
{
    QString const texte = Remplis(Phrases("en").mid(0, 2));
    int const n = static_cast<int>(texte.size());
    struct {
        int debut, fin;
    } const cas[] = {{-1, 3}, {0, n + 1}, {n + 1, n + 2}, {INT_MAX, INT_MAX}, {5, 2}};
    for (auto const &c : cas) {
        EXPECT_TRUE(vue->DonneSegmentsIntervalle(c.debut, c.fin, nullptr).isEmpty()) << c.debut << " " << c.fin;
        GeometriePosition const g = vue->DonneGeometriePosition(c.debut, std::max(c.fin, 0), nullptr, false, false);
        if (c.debut < 0 || c.fin > n || c.debut > n) {
            EXPECT_EQ(g.largeur + g.hauteur + g.gauche + g.haut, 0);
        }
    }
}

// The Part shortens a multi-line range one character per recursive call; a
// long selection then overflows the stack. The end is clamped in one step.
TEST_F(GeometrieVue, LongIntervalleSurPlusieursLignesEnUnPas)
{
    QStringList phrases;
    for (int i = 0; i < 60; ++i)
        phrases += Phrases("fr");
    QString const texte = Remplis(phrases);
    ASSERT_GT(texte.size(), 200000);
    GeometriePosition const g = vue->DonneGeometriePosition(0, static_cast<int>(texte.size()), nullptr, true, false);
    QTextCursor c(vue->document());
    c.movePosition(QTextCursor::EndOfLine);
    QTextCursor d(vue->document());
    EXPECT_EQ(g.largeur, vue->cursorRect(c).left() - vue->cursorRect(d).left());
}

TEST_F(GeometrieVue, PlageVisibleEtDefilement)
{
    QStringList phrases;
    for (int i = 0; i < 3; ++i)
        phrases += Phrases("en");
    QString const texte = Remplis(phrases);
    int premier = -1;
    int dernier = -1;
    vue->DonnePlageVisible(false, premier, dernier);
    EXPECT_EQ(premier, 0);
    EXPECT_GT(dernier, 0);
    EXPECT_LT(dernier, texte.size());
    int premierMarge = 0;
    int dernierMarge = 0;
    vue->DonnePlageVisible(true, premierMarge, dernierMarge);
    EXPECT_GE(dernierMarge, dernier);
    // The scroll range leaves room above the first line.
    EXPECT_EQ(vue->verticalScrollBar()->minimum(), -TexteCorrigeQt::kEspaceAuDessus);
    int const fin = static_cast<int>(texte.size());
    vue->SelectionneIntervalle(fin - 4, fin, true, false);
    int haut = 0;
    int bas = 0;
    vue->DonnePointPourPosition(fin, haut, bas);
    int const v = vue->verticalScrollBar()->value();
    EXPECT_GT(v, 0);
    EXPECT_LE(bas - v, vue->viewport()->height());
    EXPECT_GE(haut - v, 0);
    int a = 0;
    int b = 0;
    vue->DonneSelection(a, b);
    EXPECT_EQ(a, fin - 4);
    EXPECT_EQ(b, fin);
    EXPECT_EQ(QString(vue->DonneTexteSelectionne()), texte.right(4));
}

TEST_F(ChangementsVue, DeplacementsDuCurseur)
{
    QStringList const phrases = Phrases("fr");
    // Three paragraphs; the second one wraps over several lines.
    QString const a = phrases[0];
    QString const b = QStringList(phrases.mid(1, 6)).join(QLatin1Char(' '));
    QString const c = phrases[7];
    QString const texte = a + QLatin1Char('\n') + b + QLatin1Char('\n') + c;
    vue->InsereTexteAttribue(Attribue(texte), 1, 0);
    int const debutB = static_cast<int>(a.size()) + 1;
    int const finB = debutB + static_cast<int>(b.size());
    int const debutC = finB + 1;
    int const fin = static_cast<int>(texte.size());
    int const milieuB = debutB + static_cast<int>(b.size()) / 2;
    vue->PriseAccumulTimer();
    QTextCursor ligne = vue->textCursor();
    ligne.setPosition(milieuB);
    ligne.movePosition(QTextCursor::StartOfLine);
    int const debutLigne = ligne.position();
    ligne.movePosition(QTextCursor::EndOfLine);
    int const finLigne = ligne.position();
    ASSERT_GT(debutLigne, debutB);
    ASSERT_LT(finLigne, finB);
    struct {
        char const *nom;
        int depart;
        int genre;
        bool ancre;
        int position;
        int ancreAttendue;
    } const cas[] = {
        {"debut du paragraphe", milieuB, 0, false, debutB, debutB},
        {"deja au debut: le precedent", debutB, 0, false, 0, 0},
        {"debut du texte: rien", 0, 0, false, 0, 0},
        {"fin du paragraphe", milieuB, 1, false, finB, finB},
        {"deja a la fin: la fin du suivant", finB, 1, false, fin, fin},
        {"fin du texte: rien", fin, 1, false, fin, fin},
        {"debut de la ligne", milieuB, 2, false, debutLigne, debutLigne},
        {"fin de la ligne", milieuB, 3, false, finLigne, finLigne},
        {"debut du texte", milieuB, 4, false, 0, 0},
        {"fin du texte", milieuB, 5, false, fin, fin},
        {"debut du paragraphe, ancre gardee", milieuB, 0, true, debutB, milieuB},
        {"fin du texte, ancre gardee", debutC, 5, true, fin, debutC},
        {"genre inconnu: rien", milieuB, 6, false, milieuB, milieuB},
    };
    for (auto const &k : cas) {
        vue->SelectionneIntervalle(k.depart, k.depart, false, false);
        vue->DeplaceCurseur(k.genre, k.ancre);
        EXPECT_EQ(vue->textCursor().position(), k.position) << k.nom;
        EXPECT_EQ(vue->textCursor().anchor(), k.ancreAttendue) << k.nom;
    }
}

TEST_F(ChangementsVue, SelectionDuMotSousLeCurseur)
{
    QString const texte = Remplis(Phrases("fr").mid(0, 1));
    int const p = PositionMot(texte, QStringLiteral("voyageurs"));
    struct {
        char const *nom;
        int position;
        bool dansUnMot;
        int debut;
        int fin;
    } const cas[] = {
        {"au milieu du mot", p + 3, false, p, p + 9},
        {"au milieu du mot, dedans seulement", p + 3, true, p, p + 9},
        {"au bord du mot", p, false, p, p + 9},
        {"au bord du mot, dedans seulement: rien", p, true, p, p},
        {"a la fin du mot, dedans seulement: rien", p + 9, true, p + 9, p + 9},
        {"debut du texte, dedans seulement: rien", 0, true, 0, 0},
    };
    for (auto const &c : cas) {
        vue->SelectionneIntervalle(c.position, c.position, false, false);
        vue->EtendSelectionAuMot(c.dansUnMot);
        int a = 0;
        int b = 0;
        vue->DonneSelection(a, b);
        EXPECT_EQ(a, c.debut) << c.nom;
        EXPECT_EQ(b, c.fin) << c.nom;
    }
    // A queued insertion is applied first.
    vue->InsereTexteAttribue(Attribue(QStringLiteral("Hier ")), 1, 0);
    vue->SelectionneIntervalle(2, 2, false, false);
    vue->EtendSelectionAuMot(true);
    EXPECT_EQ(vue->DonneTexteSelectionne(), UniChaine(QStringLiteral("Hier")));
}

// A selection of several words, across sentences, is extended at its ends to
// whole words and keeps all of them; its direction stays.
TEST_F(ChangementsVue, ExtensionDUneSelectionDePlusieursMots)
{
    QString const texte = Remplis({QStringLiteral("Les voyageurs attendent le train."),
                                   QStringLiteral("Il pleut depuis ce matin.")});
    int const voyageurs = PositionMot(texte, QStringLiteral("voyageurs"));
    int const pleut = PositionMot(texte, QStringLiteral("pleut"));
    int const train = PositionMot(texte, QStringLiteral("train"));
    struct {
        char const *nom;
        int ancre;
        int position;
        bool dansUnMot;
        int ancreAttendue;
        int positionAttendue;
    } const cas[] = {
        {"deux phrases, coupees dans un mot a chaque bout", voyageurs + 3, pleut + 2, false, voyageurs, pleut + 5},
        {"la meme chose a rebours", pleut + 2, voyageurs + 3, false, pleut + 5, voyageurs},
        {"deux phrases, dedans seulement", voyageurs + 3, pleut + 2, true, voyageurs, pleut + 5},
        {"deja aux bords des mots: inchangee", voyageurs, pleut + 5, false, voyageurs, pleut + 5},
        {"un bout au bord, dedans seulement: rien", voyageurs, pleut + 2, true, voyageurs, pleut + 2},
        {"un seul bout coupe", voyageurs, train + 2, false, voyageurs, train + 5},
        {"dans un seul mot", voyageurs + 2, voyageurs + 4, false, voyageurs, voyageurs + 9},
    };
    for (auto const &c : cas) {
        QTextCursor curseur = vue->textCursor();
        curseur.setPosition(c.ancre);
        curseur.setPosition(c.position, QTextCursor::KeepAnchor);
        vue->setTextCursor(curseur);
        vue->EtendSelectionAuMot(c.dansUnMot);
        EXPECT_EQ(vue->textCursor().anchor(), c.ancreAttendue) << c.nom;
        EXPECT_EQ(vue->textCursor().position(), c.positionAttendue) << c.nom;
    }
}

namespace {

// A detection that the test places in the text.
struct DetectionPlacee : ElementLDD {
    int position = 0;
    int DonnePosition() const override { return position; }
    int DonneNbTextes() const override { return 1; }
};

} // namespace

TEST_F(GeometrieVue, PointPourUneDetection)
{
    QString const texte = Remplis(Phrases("fr").mid(0, 12));
    QFontMetrics const mesures = vue->fontMetrics();
    int const hauteurA = mesures.boundingRect(QLatin1Char('a')).height();
    DetectionPlacee d;
    int y1 = -1;
    int y2 = -1;
    // On the first line and on a later one: the middle of the small letters
    // lies inside the line, above the baseline by about half an "a".
    int const positions[] = {PositionMot(texte, QStringLiteral("voyageurs")), static_cast<int>(texte.size()) - 3};
    int precedent = -1;
    for (int p : positions) {
        d.position = p;
        vue->DonnePointPourDetection(&d, y1, y2);
        EXPECT_EQ(y1, y2);
        int haut = 0;
        int bas = 0;
        vue->DonnePointPourPosition(p, haut, bas);
        EXPECT_GT(y1, haut) << p;
        EXPECT_LT(y1, bas) << p;
        int const ligneDeBase = bas - mesures.descent();
        EXPECT_LE(std::abs(ligneDeBase - hauteurA / 2 - y1), 2) << p;
        EXPECT_GT(y1, precedent);
        precedent = y1;
    }
    // Scrolled, the answer stays in document coordinates.
    vue->verticalScrollBar()->setValue(30);
    int z1 = 0;
    int z2 = 0;
    vue->DonnePointPourDetection(&d, z1, z2);
    EXPECT_EQ(z1, y1);
    // A position outside the text is clamped; no detection gives 0.
    d.position = -5;
    vue->DonnePointPourDetection(&d, z1, z2);
    EXPECT_GT(z1, 0);
    vue->DonnePointPourDetection(nullptr, z1, z2);
    EXPECT_EQ(QPair(z1, z2), QPair(0, 0));
}

// Above the first line and below the last one the position under a point
// is answered without Qt's hit test: it must be Qt's own answer, for every
// scroll position, a text shorter than the view and one of many paragraphs
// (empty ones too), points over the margins and past the view's edges.
TEST_F(GeometrieVue, PositionSousPointCommeLeTestDeQt)
{
    QStringList const phrases = Phrases("fr");
    ASSERT_GE(phrases.size(), 40);
    struct Cas {
        char const *nom;
        QString texte;
    };
    QString paragraphes;
    for (int i = 0; i < 40; ++i)
        paragraphes += phrases[i] + (i % 7 == 3 ? QStringLiteral("\n\n") : QStringLiteral("\n"));
    std::vector<Cas> const cas = {
        {"court", phrases[0]},
        {"paragraphes", paragraphes},
        {"fin par un saut", phrases[1] + QStringLiteral("\n")},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        delete vue;
        vue = new TexteCorrigeQt(&zone, &ctrl, parent.get());
        vue->setGeometry(0, 0, 640, 420);
        vue->show();
        vue->MetsLectureSeule(false);
        vue->InsereTexteAttribue(nbk::ChaineNAvecAttributs(nbk::ChaineN(c.texte)), 1, 0);
        vue->PriseAccumulTimer();
        QApplication::processEvents();
        QScrollBar *barre = vue->verticalScrollBar();
        int const hauteur = vue->viewport()->height();
        int const largeur = vue->viewport()->width();
        int const pas = std::max((barre->maximum() - barre->minimum()) / 12, 1);
        for (int v = barre->minimum(); v <= barre->maximum(); v += pas) {
            barre->setValue(v);
            for (int y = -hauteur / 5; y <= hauteur + hauteur / 5; y += 7)
                for (int x : {-3, 0, largeur / 2, largeur - 1, largeur + 5}) {
                    QPoint const p(x, y);
                    ASSERT_EQ(vue->PositionSousPoint(p), vue->cursorForPosition(p).position())
                        << "scroll " << barre->value() << " point " << x << "," << y;
                }
            for (bool marge : {false, true}) {
                QRect r = vue->viewport()->rect();
                if (marge) {
                    int const m = static_cast<int>(std::lround(r.height() / 10.0));
                    r.adjust(0, -m, 0, m);
                }
                int premier = -1;
                int dernier = -1;
                vue->DonnePlageVisible(marge, premier, dernier);
                EXPECT_EQ(premier, vue->cursorForPosition(r.topLeft()).position());
                EXPECT_EQ(dernier, vue->cursorForPosition(r.bottomRight()).position());
            }
        }
    }
}
