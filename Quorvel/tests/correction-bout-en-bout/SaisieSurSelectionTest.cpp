// A writer selects a part of his text that reaches its end (Ctrl+A, or a
// selection up to the last paragraph's end) and types, pastes or deletes over
// it: the selection is replaced, in the view and in the document, the
// detections are those of the new text, and Ctrl+Z brings the old text back.

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTextCursor>

#include "Quorvel/tests/correction-bout-en-bout/OutilsCorrection.h"

using namespace essais_correction;

namespace {

std::string Utf8(QString const &s) { return s.toStdString(); }

class SaisieSurSelectionBoutEnBout : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(Appli::Instance(), nullptr);
        ASSERT_TRUE(FenetresCorrecteur().empty()) << "a window of an earlier test is still open";
    }
    void TearDown() override { ProgrammeEnProcessus::FermeTout(); }

    // A text written to a file of the temporary folder and opened from the
    // command line: its tab's zone once its analysis is displayed, or null.
    ZoneCorrection *OuvreTexte(QString const &nom, QString const &texte)
    {
        QFile f(dossier.filePath(nom));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texte.toUtf8());
        f.close();
        return OuvreEnLigneDeCommande(dossier.filePath(nom));
    }

    QTemporaryDir dossier;
};

QString TexteDocument(ZoneCorrection *zone) { return DocumentLocal(zone)->DonneDocument()->DonneTexte(); }


// Every underline lies inside the text as it now stands, over one of its
// words: none is left where the old text's faults were.
void VerifieSoulignes(ZoneCorrection *zone)
{
    QString const texte = TexteVue(zone);
    for (SouligneQt *s : Soulignes(zone)) {
        EXPECT_GE(s->DonneDebut(), 0);
        EXPECT_LT(s->DonneDebut(), s->DonneFin());
        EXPECT_LE(s->DonneFin(), texte.size()) << Utf8(texte);
        EXPECT_FALSE(TexteDe(zone, s).trimmed().isEmpty()) << Utf8(texte);
    }
}

} // namespace

// The selection is replaced whatever reaches the text's end: all of it
// (Ctrl+A), several paragraphs up to the last one's end, or from the middle of
// the first paragraph to the end; by typed keys, a paste, a letter from the
// input method, Return, Backspace or Delete. The view and the document hold
// the new text, its own detections only; Ctrl+Z brings back the old text
// exactly, Ctrl+Y the new one. A selection inside a paragraph and an empty
// document go on as before.
TEST_F(SaisieSurSelectionBoutEnBout, UneSelectionJusquALaFinEstRemplaceeEtSAnnule)
{
    enum Action { kTouches, kColle, kCoupe, kMethodeSaisie, kEntree, kRetour, kSuppr };
    struct Cas {
        char const *nom;
        char const *texte;
        // Where the selection starts: after this text, at the start when
        // empty; it runs to the end (Ctrl+Shift+End) unless jusqua is given,
        // and is made with Ctrl+A when tout.
        char const *apres;
        char const *jusqua;
        bool tout;
        Action action;
        // What the action puts in place of the selection; null when the edit
        // is refused.
        char const *saisi;
        // A word of the new text that must be underlined there; with none,
        // nothing is underlined unless the new text is only partly known
        // ("?").
        char const *faute;
    };
    char const *const lettre = "Chère Madame,\n\nLes arbers du parc seront taillés demain.\nNous avons reçu le le colis hier.\n";
    Cas const cas[] = {
        {"Ctrl+A and typed keys", lettre, "", nullptr, true, kTouches, "Bonjour", ""},
        {"Ctrl+A on a text without a final line break", "Les arbers du parc seront taillés demain.", "", nullptr, true,
         kTouches, "Bonjour", ""},
        {"Ctrl+A on a text that opens with an empty line", "\nBonjour Marie.\n", "", nullptr, true, kTouches,
         "Salut", ""},
        {"several paragraphs up to the last one's end", lettre, "Madame,\n\n", nullptr, false, kTouches, "Merci", ""},
        {"from the middle of the first paragraph to the end", lettre, "Chère Ma", nullptr, false, kTouches, "rie", ""},
        {"Ctrl+A and a paste", lettre, "", nullptr, true, kColle, "Les arbers sont grands.", "arbers"},
        {"Ctrl+A and Ctrl+X", lettre, "", nullptr, true, kCoupe, "", ""},
        {"Ctrl+A and a paste of two paragraphs", lettre, "", nullptr, true, kColle,
         "Le chat dort.\n\nLes arbers sont grands.\n", "arbers"},
        // Over the line break between two paragraphs, which join.
        {"across the end of a paragraph", lettre, "taillés ", "demain.\n", false, kTouches, "hier. ", "?"},
        // Its accented letters through the input method, the others as keys.
        {"Ctrl+A and letters from the input method", lettre, "", nullptr, true, kMethodeSaisie, "\u00c9t\u00e9", "?"},
        // Return runs the default command of the current detection; over a
        // selection without one there is none, and the text stays whole.
        {"Ctrl+A and Return", "Bonjour Marie.\n\nÀ demain.\n", "", nullptr, true, kEntree, nullptr, ""},
        {"Ctrl+A and Backspace", lettre, "", nullptr, true, kRetour, "", ""},
        {"Ctrl+A and Delete", lettre, "", nullptr, true, kSuppr, "", ""},
        {"the final line break alone", lettre, "colis hier.", "\n", false, kSuppr, "", "?"},
        {"a word inside a paragraph", lettre, "Les ", "arbers", false, kTouches, "arbres", ""},
        {"an empty document", "", "", nullptr, true, kTouches, "Bonjour", ""},
    };
    int numero = 0;
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        ZoneCorrection *zone =
            OuvreTexte(QStringLiteral("texte%1.txt").arg(++numero), QString::fromUtf8(c.texte));
        ASSERT_NE(zone, nullptr);
        TexteCorrigeQt *vue = zone->DonneVue();
        QString const avant = TexteVue(zone);
        QString const documentAvant = TexteDocument(zone);
        // The empty lines before the first sentence are not shown: they stay
        // in the document before what the view holds.
        ASSERT_TRUE(documentAvant.endsWith(avant)) << Utf8(documentAvant);
        QString const avantVue = documentAvant.left(documentAvant.size() - avant.size());
        QString const repere = QString::fromUtf8(c.apres);
        int const debut = repere.isEmpty() ? 0 : static_cast<int>(avant.indexOf(repere) + repere.size());
        ASSERT_GE(debut, repere.size()) << Utf8(avant);
        int const fin = c.jusqua == nullptr ? static_cast<int>(avant.size())
                                            : debut + static_cast<int>(QString::fromUtf8(c.jusqua).size());
        vue->setFocus();
        if (c.tout) {
            QTest::keyClick(vue, Qt::Key_A, Qt::ControlModifier);
        } else {
            QTextCursor curseur = vue->textCursor();
            curseur.setPosition(debut);
            vue->setTextCursor(curseur);
            if (c.jusqua == nullptr)
                QTest::keyClick(vue, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
            else
                for (int i = debut; i < fin; ++i)
                    QTest::keyClick(vue, Qt::Key_Right, Qt::ShiftModifier);
        }
        ASSERT_EQ(vue->textCursor().selectionStart(), debut);
        ASSERT_EQ(vue->textCursor().selectionEnd(), fin);

        bool const refuse = c.saisi == nullptr;
        QString const saisi = refuse ? QStringLiteral("\n") : QString::fromUtf8(c.saisi);
        switch (c.action) {
        case kTouches:
            QTest::keyClicks(vue, saisi);
            break;
        case kColle:
            QGuiApplication::clipboard()->setText(saisi);
            QTest::keyClick(vue, Qt::Key_V, Qt::ControlModifier);
            break;
        case kCoupe:
            QTest::keyClick(vue, Qt::Key_X, Qt::ControlModifier);
            EXPECT_EQ(Utf8(QGuiApplication::clipboard()->text()), Utf8(avant));
            break;
        case kMethodeSaisie:
            for (QChar const lettre : saisi) {
                if (lettre.unicode() < 0x80) {
                    QTest::keyClicks(vue, QString(lettre));
                    continue;
                }
                QInputMethodEvent accent;
                accent.setCommitString(QString(lettre));
                QApplication::sendEvent(vue, &accent);
            }
            break;
        case kEntree:
            QTest::keyClick(vue, Qt::Key_Return);
            break;
        case kRetour:
            QTest::keyClick(vue, Qt::Key_Backspace);
            break;
        case kSuppr:
            QTest::keyClick(vue, Qt::Key_Delete);
            break;
        }
        if (refuse) {
            EXPECT_EQ(Utf8(TexteVue(zone)), Utf8(avant));
            ASSERT_TRUE(AttendsAnalyse(zone));
            EXPECT_EQ(Utf8(TexteVue(zone)), Utf8(avant));
            EXPECT_EQ(Utf8(TexteDocument(zone)), Utf8(documentAvant));
            EXPECT_TRUE(vue->RienAAnnuler());
            ProgrammeEnProcessus::FermeTout();
            ASSERT_TRUE(AttendsQue([] { return FenetresCorrecteur().empty(); }));
            continue;
        }
        QString const apres = avant.left(debut) + saisi + avant.mid(fin);
        ASSERT_EQ(Utf8(TexteVue(zone)), Utf8(apres));
        EXPECT_EQ(vue->textCursor().position(), debut + saisi.size());
        ASSERT_TRUE(AttendsQue([&] { return TexteDocument(zone) == avantVue + apres; })) << Utf8(TexteDocument(zone));
        ASSERT_TRUE(AttendsAnalyse(zone));
        EXPECT_EQ(Utf8(TexteVue(zone)), Utf8(apres));
        VerifieSoulignes(zone);
        if (QString::fromUtf8(c.faute) == QStringLiteral("?")) {
        } else if (*c.faute != 0) {
            QString const faute = QString::fromUtf8(c.faute);
            SouligneQt *s = SouligneSur(zone, faute);
            ASSERT_NE(s, nullptr) << Utf8(apres);
            EXPECT_EQ(s->DonneDebut(), apres.indexOf(faute));
        } else if (c.tout || c.jusqua == nullptr) {
            EXPECT_TRUE(Soulignes(zone).empty()) << Utf8(TexteDe(zone, Soulignes(zone).front()));
        } else {
            EXPECT_EQ(SouligneSur(zone, QStringLiteral("arbres")), nullptr);
        }

        QTest::keyClick(vue, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(AttendsQue([&] { return TexteVue(zone) == avant; })) << Utf8(TexteVue(zone));
        EXPECT_TRUE(AttendsQue([&] { return TexteDocument(zone) == documentAvant; })) << Utf8(TexteDocument(zone));
        ASSERT_TRUE(AttendsAnalyse(zone));
        EXPECT_EQ(Utf8(TexteVue(zone)), Utf8(avant));
        VerifieSoulignes(zone);
        if (avant.contains(QStringLiteral("arbers")))
            EXPECT_TRUE(AttendsQue([&] { return SouligneSur(zone, QStringLiteral("arbers")) != nullptr; }));

        QTest::keyClick(vue, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_TRUE(AttendsQue([&] { return TexteVue(zone) == apres; })) << Utf8(TexteVue(zone));
        EXPECT_TRUE(AttendsQue([&] { return TexteDocument(zone) == avantVue + apres; })) << Utf8(TexteDocument(zone));
        ASSERT_TRUE(AttendsAnalyse(zone));
        VerifieSoulignes(zone);
        ProgrammeEnProcessus::FermeTout();
        ASSERT_TRUE(AttendsQue([] { return FenetresCorrecteur().empty(); }));
    }
}

// Keys typed in a paragraph and, before the pause writes them, the whole text
// selected and typed over: the first keys are written, then replaced with the
// rest; Ctrl+Z brings back the text with the first keys.
TEST_F(SaisieSurSelectionBoutEnBout, ToutRetaperJusteApresUneSaisie)
{
    ZoneCorrection *zone = OuvreTexte(QStringLiteral("suite.txt"),
                                      QStringLiteral("Les arbres du parc.\nNous avons reçu le colis hier.\n"));
    ASSERT_NE(zone, nullptr);
    TexteCorrigeQt *vue = zone->DonneVue();
    vue->setFocus();
    QTextCursor curseur = vue->textCursor();
    curseur.setPosition(static_cast<int>(TexteVue(zone).indexOf(QStringLiteral(" du parc"))));
    vue->setTextCursor(curseur);
    QTest::keyClicks(vue, QStringLiteral(" verts"));
    QString const avant = TexteVue(zone);
    ASSERT_EQ(Utf8(avant), "Les arbres verts du parc.\nNous avons reçu le colis hier.\n");
    QTest::keyClick(vue, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(vue, QStringLiteral("Bonjour"));
    EXPECT_EQ(Utf8(TexteVue(zone)), "Bonjour");
    EXPECT_TRUE(AttendsQue([&] { return TexteDocument(zone) == QStringLiteral("Bonjour"); }))
        << Utf8(TexteDocument(zone));
    ASSERT_TRUE(AttendsAnalyse(zone));
    EXPECT_EQ(Utf8(TexteVue(zone)), "Bonjour");
    QTest::keyClick(vue, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(AttendsQue([&] { return TexteVue(zone) == avant && TexteDocument(zone) == avant; }))
        << Utf8(TexteVue(zone)) << " / " << Utf8(TexteDocument(zone));
}

// An input method that corrects the word before the caret commits its word
// with the range it replaces: the word takes the old one's place, in the view
// and in the document, and Ctrl+Z brings the old one back.
TEST_F(SaisieSurSelectionBoutEnBout, LaMethodeDeSaisieRemplaceLesLettresQuElleNomme)
{
    QString const texte = QStringLiteral("Les arbres teh parc.\n");
    ZoneCorrection *zone = OuvreTexte(QStringLiteral("methode.txt"), texte);
    ASSERT_NE(zone, nullptr);
    TexteCorrigeQt *vue = zone->DonneVue();
    vue->setFocus();
    QTextCursor curseur = vue->textCursor();
    curseur.setPosition(static_cast<int>(texte.indexOf(QStringLiteral(" parc"))));
    vue->setTextCursor(curseur);
    QInputMethodEvent correction;
    correction.setCommitString(QStringLiteral("du"), -3, 3);
    QApplication::sendEvent(vue, &correction);
    QString const attendu = QStringLiteral("Les arbres du parc.\n");
    EXPECT_EQ(Utf8(TexteVue(zone)), Utf8(attendu));
    EXPECT_TRUE(AttendsQue([&] { return TexteDocument(zone) == attendu; })) << Utf8(TexteDocument(zone));
    ASSERT_TRUE(AttendsAnalyse(zone));
    EXPECT_EQ(vue->textCursor().position(), attendu.indexOf(QStringLiteral(" parc")));
    QTest::keyClick(vue, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(AttendsQue([&] { return TexteVue(zone) == texte && TexteDocument(zone) == texte; }))
        << Utf8(TexteVue(zone)) << " / " << Utf8(TexteDocument(zone));
}

// Text pasted from another program can carry characters the document cannot
// hold (a PDF's U+0001 between words, a bell, a lone half of a surrogate pair,
// a C1 control): they are left out and the rest goes in, where before the
// whole paste was refused. Ctrl+Z takes the paste back; a paste of nothing
// but such characters changes nothing.
TEST_F(SaisieSurSelectionBoutEnBout, UnCollageLaisseDeCoteCeQuiNEstPasDuTexte)
{
    QString const texte = QStringLiteral("Les arbres du parc.\n");
    ZoneCorrection *zone = OuvreTexte(QStringLiteral("collage.txt"), texte);
    ASSERT_NE(zone, nullptr);
    TexteCorrigeQt *vue = zone->DonneVue();
    vue->setFocus();
    int const position = static_cast<int>(texte.indexOf(QStringLiteral(" du parc")));
    struct Cas {
        QString colle;
        QString insere;
    };
    Cas const cas[] = {
        {QStringLiteral(" verts") + QChar(0x01), QStringLiteral(" verts")},
        {QChar(0x07) + QStringLiteral(" et grands"), QStringLiteral(" et grands")},
        {QStringLiteral(" ha") + QChar(0xD800) + QStringLiteral("uts") + QChar(0x85), QStringLiteral(" hauts")},
        {QStringLiteral(" \U0001F333") + QChar(0xDC00), QStringLiteral(" \U0001F333")},
        {QString(QChar(0x01)) + QChar(0x1B), QString()},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(Utf8(c.insere));
        QTextCursor curseur = vue->textCursor();
        curseur.setPosition(position);
        vue->setTextCursor(curseur);
        QGuiApplication::clipboard()->setText(c.colle);
        QTest::keyClick(vue, Qt::Key_V, Qt::ControlModifier);
        QString const attendu = QString(texte).insert(position, c.insere);
        EXPECT_EQ(Utf8(TexteVue(zone)), Utf8(attendu));
        EXPECT_TRUE(AttendsQue([&] { return TexteDocument(zone) == attendu; })) << Utf8(TexteDocument(zone));
        ASSERT_TRUE(AttendsAnalyse(zone));
        if (c.insere.isEmpty())
            continue;
        QTest::keyClick(vue, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(AttendsQue([&] { return TexteVue(zone) == texte && TexteDocument(zone) == texte; }))
            << Utf8(TexteVue(zone)) << " / " << Utf8(TexteDocument(zone));
    }
}
