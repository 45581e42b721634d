// A document of a folder correction read and written in its own encoding:
// round trips byte for byte, marks, line ends, the modified state from digests,
// encodings chosen by the user, and the files that cannot be read or written.

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtCore5Compat/QTextCodec>

#include "Quorvel/shell-windows/MetaInfoMultiDoc.h"
#include "Quorvel/shell-windows/DTexteDocument.h"
#include "Quorvel/tests/soutien/FichiersMultiDoc.h"
#include "libcorekit/platform/CopieRedemarrageEncodage.h"

namespace {

using soutien_quorvel::EcrisFichier;
using soutien_quorvel::EncodeTexte;
using soutien_quorvel::LisFichier;

using RoutinesEncodage::eTypeEncodage;

// A French and an English paragraph with what the 8-bit encodings can carry.
QString Paragraphes(eTypeEncodage code, QString const &fin)
{
    // Position 3 starts "cœur", well before the first line end; the round trip test replaces that
    // word by its offsets, so the opening words must stay in step with it.
    QString texte = QStringLiteral("Le cœur a ses raisons\u00a0: « déjà vu », 12\u00a0€.") + fin
                    + QStringLiteral("The naïve café’s rôle was clear.") + fin;
    // ISO-8859-1 has no œ, € or ’, while Windows-1252 and Mac Roman carry all three. Without these
    // replacements the text could not be written in that encoding without loss.
    if (code == RoutinesEncodage::kISO88591)
        texte.replace(QStringLiteral("œ"), QStringLiteral("oe")).replace(QStringLiteral("€"), QStringLiteral("F"))
            .replace(QStringLiteral("’"), QStringLiteral("'"));
    return texte;
}

// Each test gets its own temporary folder, which serves as the root of the folder correction.
// Documents are built with Racine() so that they find the encodings stored there by Memorise.
class TexteDocumentTest : public ::testing::Test {
protected:
    QTemporaryDir racine;
    UniChemin Racine() const { return UniChemin(racine.path()); }
    QString Chemin(QString const &nom) const { return racine.filePath(nom); }
    // Stores the encoding of one file in the folder's data, under its path relative to the root.
    // It must run before the document is built, because the constructor already reads the file.
    void Memorise(QString const &relatif, int code)
    {
        CheminFichierMultiDoc const chemin = DonneCheminFichierMultiDoc(Racine(), true);
        // An empty filter is saved only while the data folder does not exist yet; a later call in
        // the same test adds its code to the data already there.
        if (!QFileInfo(QString(chemin.chemin)).isDir()) {
            ASSERT_TRUE(SauveFiltreExclusionMultiDoc(chemin, FiltreExclusionMultiDoc{}));
        }
        ASSERT_TRUE(MetsEncodageMultiDoc(chemin, UniChaine(relatif), code));
    }
};

// The codecs the encoding names give on this Qt (Core5Compat over ICU), and
// how they treat marks: decoding drops a leading mark, encoding writes none
// (the document puts it itself), the 8-bit ones report what they cannot carry.
TEST(CodecsTexteDocument, NomsEtMarques)
{
    struct Cas {
        int code;
        char const *nom;
        QByteArray marque;
    };
    // Codes 0 and 1, 5 and 6, 7 and 8 share a codec and differ only in the mark, so the codec's
    // name alone cannot tell them apart; the flag filled by CodecPourEncodage does. The UTF-16
    // marks are given with their length.
    Cas const cas[] = {{0, "UTF-8", {}},
                       {1, "UTF-8", QByteArray("\xEF\xBB\xBF")},
                       {2, "windows-1252", {}},
                       {3, "macintosh", {}},
                       {4, "ISO-8859-1", {}},
                       {5, "UTF-16LE", {}},
                       {6, "UTF-16LE", QByteArray("\xFF\xFE", 2)},
                       {7, "UTF-16BE", {}},
                       {8, "UTF-16BE", QByteArray("\xFE\xFF", 2)}};
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.code);
        bool marque = false;
        QTextCodec *codec = DTexteDocument::CodecPourEncodage(static_cast<eTypeEncodage>(c.code), &marque);
        // Fatal, because the codec is dereferenced right after.
        ASSERT_NE(codec, nullptr);
        EXPECT_EQ(codec->name(), QByteArray(c.nom));
        EXPECT_EQ(marque, !c.marque.isEmpty());
        // IgnoreHeader keeps the encoder from writing a mark of its own; with one here and one
        // from the document, a saved file would begin with two.
        std::unique_ptr<QTextEncoder> encodeur(codec->makeEncoder(QTextCodec::IgnoreHeader));
        QByteArray const octets = encodeur->fromUnicode(QStringLiteral("é"));
        EXPECT_FALSE(octets.startsWith("\xEF\xBB\xBF") || octets.startsWith("\xFF\xFE") || octets.startsWith("\xFE\xFF"));
        if (!c.marque.isEmpty()) {
            EXPECT_EQ(codec->toUnicode(c.marque + octets), QStringLiteral("é")) << "no U+FEFF left";
        }
        // A fresh encoder, so that hasFailure speaks of this one character only.
        std::unique_ptr<QTextEncoder> huit(codec->makeEncoder(QTextCodec::IgnoreHeader));
        huit->fromUnicode(QStringLiteral("中"));
        // The Chinese character exists in none of the three 8-bit encodings, codes 2 to 4, whereas
        // every UTF form can carry it.
        EXPECT_EQ(huit->hasFailure(), c.code >= 2 && c.code <= 4);
    }
}

// Every one of the nine codes: read, one correction, written back; the file
// compares equal to the same text encoded with its mark and its line end.
TEST_F(TexteDocumentTest, AllerRetourNeufEncodages)
{
    // Nine codes with two line ends make eighteen files. The name holds both, as in
    // "sous/doc5-2.txt" for code 5 with CRLF, so no round reads another one's file.
    for (int code = 0; code <= 8; ++code) {
        for (QString const &fin : {QStringLiteral("\n"), QStringLiteral("\r\n")}) {
            auto const encodage = static_cast<eTypeEncodage>(code);
            SCOPED_TRACE(RoutinesGeneralesQt::TraduitTypeEncodage(encodage).toStdString() + (fin.size() == 2 ? " CRLF" : " LF"));
            QString const nom = QStringLiteral("sous/doc%1-%2.txt").arg(code).arg(fin.size());
            QString const texte = Paragraphes(encodage, fin);
            EcrisFichier(Chemin(nom), EncodeTexte(texte, encodage));
            // The 8-bit files carry nothing that names their encoding, so the code is remembered
            // rather than left to detection.
            Memorise(nom, code);

            DTexteDocument document(UniChemin(Chemin(nom)), nullptr, Racine());
            ASSERT_TRUE(document.EstCharge());
            EXPECT_FALSE(document.DecodageAvecPertes());
            EXPECT_EQ(document.DonneEncodage(), encodage);
            EXPECT_EQ(document.DonneFinDeLigne(), fin);
            // In memory the line end is a plain "\n" whatever the file uses; the original one is
            // kept aside in DonneFinDeLigne and put back by the save.
            QString attendu = texte;
            attendu.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            EXPECT_EQ(document.DonneTexte(), attendu) << "no U+FEFF, non-breaking spaces kept";
            EXPECT_FALSE(document.isModified());

            // The arguments are a start and an end, not a length: 3 to 7 covers the four
            // characters of "cœur". In the ISO-8859-1 text, which already reads "coeur", the same
            // range covers "coeu" and gives "coeurr", still a change.
            ASSERT_TRUE(document.RemplaceTexte(3, 7, UniChaine(u"coeur")));
            EXPECT_TRUE(document.isModified());
            ASSERT_TRUE(document.Sauve());
            EXPECT_FALSE(document.isModified());
            // QString::replace takes a position and a length, so 3 and 4 here match 3 and 7 above.
            // The edit lies before the first line end, so the extra "\r" of a CRLF text does not
            // shift it.
            QString corrige = texte;
            corrige.replace(3, 4, QStringLiteral("coeur"));
            EXPECT_EQ(LisFichier(Chemin(nom)), EncodeTexte(corrige, encodage));
        }
    }
}

// Nothing is remembered for these files, so the encoding has to come from their bytes: from the
// mark when there is one, from the content for plain UTF-8.
TEST_F(TexteDocumentTest, DetectionSansEncodageMemorise)
{
    struct Cas {
        eTypeEncodage ecrit;
        eTypeEncodage attendu;
    };
    Cas const cas[] = {
        {RoutinesEncodage::kUTF8, RoutinesEncodage::kUTF8},
        {RoutinesEncodage::kUTF8BOM, RoutinesEncodage::kUTF8BOM},
        {RoutinesEncodage::kUTF16LEBOM, RoutinesEncodage::kUTF16LEBOM},
        {RoutinesEncodage::kUTF16BEBOM, RoutinesEncodage::kUTF16BEBOM},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(static_cast<int>(c.ecrit));
        QString const nom = QStringLiteral("d%1.txt").arg(static_cast<int>(c.ecrit));
        // Four copies give the detector a longer sample; files of a single short line have their
        // own test below.
        QString const texte = Paragraphes(c.ecrit, QStringLiteral("\n")).repeated(4);
        EcrisFichier(Chemin(nom), EncodeTexte(texte, c.ecrit));
        DTexteDocument document(UniChemin(Chemin(nom)), nullptr, Racine());
        EXPECT_EQ(document.DonneEncodage(), c.attendu);
        EXPECT_EQ(document.DonneTexte(), texte);
        // An empty replacement of an empty range is accepted and leaves the text alone. The
        // document is then marked modified by hand, so the save must give back the very bytes that
        // were read.
        ASSERT_TRUE(document.RemplaceTexte(0, 0, UniChaine(u"")));
        document.setModified(true);
        ASSERT_TRUE(document.Sauve());
        EXPECT_EQ(LisFichier(Chemin(nom)), EncodeTexte(texte, c.ecrit)) << "exactly one mark when the encoding has one";
    }
    // An empty file and a file of a mark alone.
    EcrisFichier(Chemin(QStringLiteral("vide.txt")), QByteArray());
    // Three bytes and no text: the mark must not show up as a character of the document.
    EcrisFichier(Chemin(QStringLiteral("marque.txt")), "\xEF\xBB\xBF");
    DTexteDocument vide(UniChemin(Chemin(QStringLiteral("vide.txt"))), nullptr, Racine());
    DTexteDocument marque(UniChemin(Chemin(QStringLiteral("marque.txt"))), nullptr, Racine());
    EXPECT_TRUE(vide.EstCharge());
    EXPECT_TRUE(vide.DonneTexte().isEmpty());
    // With no break to copy, "\n" is the default.
    EXPECT_EQ(vide.DonneFinDeLigne(), QStringLiteral("\n"));
    EXPECT_TRUE(marque.EstCharge());
    EXPECT_TRUE(marque.DonneTexte().isEmpty());
}

// The remembered code decides over the mark found in the file. The text read is the same both
// times; only the saved bytes differ.
TEST_F(TexteDocumentTest, MarqueGardeeOuRetireeSelonLaMemoire)
{
    QByteArray const octets = EncodeTexte(QStringLiteral("Déjà.\n"), RoutinesEncodage::kUTF8BOM);
    // Each round writes the file with its mark again, as the save of a round may have changed it,
    // and remembers a new code under the same name.
    for (int code : {1, 0}) {
        SCOPED_TRACE(code);
        EcrisFichier(Chemin(QStringLiteral("m.txt")), octets);
        Memorise(QStringLiteral("m.txt"), code);
        DTexteDocument document(UniChemin(Chemin(QStringLiteral("m.txt"))), nullptr, Racine());
        EXPECT_EQ(document.DonneTexte(), QStringLiteral("Déjà.\n"));
        document.setModified(true);
        ASSERT_TRUE(document.Sauve());
        // Code 1 keeps the bytes as they were; code 0 drops the three bytes of the UTF-8 mark and
        // leaves the rest.
        EXPECT_EQ(LisFichier(Chemin(QStringLiteral("m.txt"))), code == 1 ? octets : octets.mid(3));
    }
}

TEST_F(TexteDocumentTest, FinsDeLigne)
{
    struct Cas {
        char const *texte;
        char const *fin;
    };
    // The first "\n" decides, together with the character just before it. In "a\r\nb\nc" it
    // follows a "\r", hence CRLF; in "a\nb\r\nc" it follows "a", hence "\n" despite the later
    // CRLF. A "\r" without "\n" after it, as in "a\rb", does not count as a line end.
    Cas const cas[] = {{"sans saut", "\n"}, {"a\r\nb\nc", "\r\n"}, {"a\nb\r\nc", "\n"},
                       {"a\r\nb", "\r\n"}, {"\n\r\n", "\n"}, {"a\rb", "\n"},
                       {"\r\n", "\r\n"}, {"\r\r\n", "\r\n"}, {"a\r", "\n"}, {"", "\n"}};
    for (Cas const &c : cas)
        EXPECT_EQ(DTexteDocument::DetermineFinDeLigne(QString::fromLatin1(c.texte)), QString::fromLatin1(c.fin))
            << c.texte;

    // Mixed line ends whose first break is a lone "\n": "\n" everywhere.
    EcrisFichier(Chemin(QStringLiteral("mixte.txt")), "un\ndeux\r\ntrois\n");
    DTexteDocument document(UniChemin(Chemin(QStringLiteral("mixte.txt"))), nullptr, Racine());
    document.setModified(true);
    ASSERT_TRUE(document.Sauve());
    // The second break loses its "\r": a save writes one kind of line end for the whole file, even
    // where the text was not edited.
    EXPECT_EQ(LisFichier(Chemin(QStringLiteral("mixte.txt"))), QByteArray("un\ndeux\ntrois\n"));
}

// The modified state follows the content, not the number of edits. The text has 16 characters and
// "le" stands at 8 to 10, which the offsets below rely on.
TEST_F(TexteDocumentTest, ModificationSelonLesEmpreintes)
{
    EcrisFichier(Chemin(QStringLiteral("e.txt")), "Bonjour le monde");
    DTexteDocument document(UniChemin(Chemin(QStringLiteral("e.txt"))), nullptr, Racine());
    // "du" has the length of "le", so a comparison of lengths alone would miss this change.
    ASSERT_TRUE(document.RemplaceTexte(8, 10, UniChaine(u"du")));
    EXPECT_TRUE(document.isModified());
    ASSERT_TRUE(document.RemplaceTexte(8, 10, UniChaine(u"le")));
    EXPECT_FALSE(document.isModified()) << "the text as on disk again";
    EXPECT_EQ(document.CalculeEmpreinte(), document.DonneEmpreinteSauvee());
    // Through another length and back; then saved longer, the old text is a
    // change again.
    ASSERT_TRUE(document.RemplaceTexte(8, 8, UniChaine(u"grand ")));
    EXPECT_TRUE(document.isModified());
    // "grand " has six characters, so 8 to 14 takes out exactly what was inserted and the length
    // falls from 22 back to 16.
    ASSERT_TRUE(document.RemplaceTexte(8, 14, UniChaine(u"")));
    EXPECT_FALSE(document.isModified()) << "the shorter text as on disk again";
    ASSERT_TRUE(document.RemplaceTexte(8, 8, UniChaine(u"grand ")));
    // The save makes the 22-character text the new reference, which turns the meaning of the next
    // two edits around.
    ASSERT_TRUE(document.Sauve());
    EXPECT_FALSE(document.isModified());
    ASSERT_TRUE(document.RemplaceTexte(8, 14, UniChaine(u"")));
    EXPECT_TRUE(document.isModified()) << "the text saved before is not the saved one";
    ASSERT_TRUE(document.RemplaceTexte(8, 8, UniChaine(u"grand ")));
    EXPECT_FALSE(document.isModified());
    // The file as it was, for the rows below.
    ASSERT_TRUE(document.RemplaceTexte(8, 14, UniChaine(u"")));
    // The rows below need the 16-character text on disk, since each of them reads the file anew.
    ASSERT_TRUE(document.Sauve());

    struct Bornes {
        int debut, fin;
        bool accepte;
    };
    // A range is accepted when 0 <= debut <= fin <= 16. So 16,16 appends at the very end, 0,17
    // goes one past it, and 3,2 is refused because it runs backwards.
    Bornes const bornes[] = {{-1, 2, false}, {3, 2, false}, {0, 17, false}, {16, 16, true}, {0, 16, true}};
    for (Bornes const &b : bornes) {
        // A new document for each row, never saved: an accepted edit changes neither the file nor
        // the length the next row is measured against.
        DTexteDocument essai(UniChemin(Chemin(QStringLiteral("e.txt"))), nullptr, Racine());
        EXPECT_EQ(essai.RemplaceTexte(b.debut, b.fin, UniChaine(u"x")), b.accepte) << b.debut << "," << b.fin;
        if (!b.accepte) {
            EXPECT_EQ(essai.DonneTexte(), QStringLiteral("Bonjour le monde"));
        }
    }
}

// The digest taken at reading must be the one of the document's own plain
// text, also for the characters the document turns into block separators;
// otherwise a freshly read document would look modified, or a change back to
// the text on disk would not look unmodified.
TEST_F(TexteDocumentTest, EmpreinteALaLectureCelleDuTexteDuDocument)
{
    struct Cas {
        char const *nom;
        QString texte;
    };
    // The rows mix ordinary text with characters a text document may treat as structure, such as
    // paragraph, line and frame separators, and with a NUL and a character outside the BMP, which
    // takes two QChar.
    Cas const cas[] = {
        {"simple", QStringLiteral("un\ndeux\n")},
        {"vide", QString()},
        {"crlf", QStringLiteral("un\r\ndeux\r\n")},
        {"cr seul", QStringLiteral("un\rdeux")},
        {"separateur de paragraphe", QStringLiteral("un\u2029deux")},
        {"separateur de ligne", QStringLiteral("un\u2028deux")},
        {"debut de cadre", QStringLiteral("un\uFDD0deux")},
        {"fin de cadre", QStringLiteral("un\uFDD1deux")},
        {"objet", QStringLiteral("un\uFFFCdeux")},
        {"nul", QStringLiteral("un") + QChar(0) + QStringLiteral("deux")},
        {"controles", QStringLiteral("a\tb\x0b" "c\x0c" "d")},
        {"hors BMP", QStringLiteral("un \U0001F600 deux\n\n")},
    };
    int numero = 0;
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        QString const nom = QStringLiteral("empreinte-%1.txt").arg(++numero);
        EcrisFichier(Chemin(nom), c.texte.toUtf8());
        // Remembering UTF-8 keeps detection out of this test, so that the NUL and control
        // characters cannot change how the bytes are decoded.
        Memorise(nom, RoutinesEncodage::kUTF8);
        DTexteDocument document(UniChemin(Chemin(nom)), nullptr, Racine());
        EXPECT_EQ(document.DonneEmpreinteSauvee(), document.CalculeEmpreinte());
        EXPECT_FALSE(document.isModified());
        // A change and its undo: the text as read again, of the same length.
        QString const premier = document.DonneTexte().left(1);
        // The row "vide" has no first character to replace.
        if (!premier.isEmpty()) {
            ASSERT_TRUE(document.RemplaceTexte(0, 1, UniChaine(u"#")));
            EXPECT_TRUE(document.isModified());
            ASSERT_TRUE(document.RemplaceTexte(0, 1, UniChaine(premier)));
            EXPECT_FALSE(document.isModified()) << "the text as read, again";
        }
        // Some rows do not come back as written, for instance CRLF, which is held as "\n". For
        // those only the digests are compared; the text is checked where TexteGardeTelQuel says it
        // is kept.
        if (DTexteDocument::TexteGardeTelQuel(c.texte)) {
            EXPECT_EQ(document.DonneTexte(), c.texte);
        }
    }
}

// The bytes' digest tells our own write from an outside change: equal bytes
// give equal digests, any change (one byte, a byte more, the same bytes moved)
// a different one.
TEST(EmpreinteOctetsTexteDocument, DistingueLesContenus)
{
    QByteArray const base("Le cœur a ses raisons que la raison ne connaît point.\n");
    QByteArray unOctet = base;
    // Byte 5 is the second byte of "œ" in UTF-8. The digest is taken over raw bytes, so it does
    // not matter that the result is no longer valid text.
    unOctet[5] = 'X';
    QByteArray const empreinte = DTexteDocument::EmpreinteOctets(base);
    EXPECT_EQ(DTexteDocument::EmpreinteOctets(QByteArray(base)), empreinte);
    // The fourth entry moves the first byte to the end: same length and same byte values, so only
    // a digest that depends on order tells it from the base.
    QByteArray const differents[] = {unOctet, base + '\0', base.left(base.size() - 1), base.mid(1) + base.left(1),
                                     QByteArray()};
    for (QByteArray const &autre : differents)
        EXPECT_NE(DTexteDocument::EmpreinteOctets(autre), empreinte) << autre.toStdString();
    // A digest that ignored the length could confuse no byte at all with a single zero byte.
    EXPECT_NE(DTexteDocument::EmpreinteOctets(QByteArray()), DTexteDocument::EmpreinteOctets(QByteArray(1, '\0')));
}

// A file of one short line leaves the detector little to go on: accented
// letters of a legacy file must not turn into replacement characters, and a
// short UTF-8 file stays UTF-8.
TEST_F(TexteDocumentTest, UnFichierCourtEstLuSansPertes)
{
    struct Cas {
        char const *nom;
        QString texte;
        eTypeEncodage ecrit;
        eTypeEncodage attendu;
    };
    // "Été" in Windows-1252 is the three bytes C9 74 E9. C9 would open a two-byte UTF-8 sequence,
    // but 74 cannot continue one, so even this short file cannot be UTF-8.
    Cas const cas[] = {
        {"Windows-1252, one line", QStringLiteral("L'été était là, à l'école."), RoutinesEncodage::kWindows1252,
         RoutinesEncodage::kWindows1252},
        {"Windows-1252, one word", QStringLiteral("Été"), RoutinesEncodage::kWindows1252,
         RoutinesEncodage::kWindows1252},
        {"UTF-8, one line", QStringLiteral("L'été était là, à l'école."), RoutinesEncodage::kUTF8,
         RoutinesEncodage::kUTF8},
    };
    int n = 0;
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        QString const nom = QStringLiteral("court%1.txt").arg(n++);
        QByteArray const octets = EncodeTexte(c.texte, c.ecrit);
        EcrisFichier(Chemin(nom), octets);
        DTexteDocument document(UniChemin(Chemin(nom)), nullptr, Racine());
        EXPECT_EQ(document.DonneTexte(), c.texte);
        EXPECT_EQ(document.DonneEncodage(), c.attendu);
        EXPECT_FALSE(document.DecodageAvecPertes());
        document.setModified(true);
        ASSERT_TRUE(document.Sauve());
        // Saved without an edit, the file must match byte for byte, which also shows that no mark
        // was added.
        EXPECT_EQ(LisFichier(Chemin(nom)), octets) << "the file keeps its bytes";
    }
}

TEST_F(TexteDocumentTest, EncodageChoisiParUtilisateur)
{
    QString const texte = QStringLiteral("Café crème à l’œil.\n");
    EcrisFichier(Chemin(QStringLiteral("c.txt")), EncodeTexte(texte, RoutinesEncodage::kWindows1252));
    // The folder's data is set to the wrong encoding on purpose: the accented letters are single
    // bytes here and do not form valid UTF-8.
    Memorise(QStringLiteral("c.txt"), 0);
    DTexteDocument document(UniChemin(Chemin(QStringLiteral("c.txt"))), nullptr, Racine());
    EXPECT_TRUE(document.DecodageAvecPertes()) << "Windows-1252 bytes read as UTF-8";
    EXPECT_TRUE(document.EstLectureSeule());
    // What was lost in decoding cannot be written back, so the save is refused and the user's
    // bytes stay as they are.
    EXPECT_FALSE(document.Sauve());

    // The spy is in place before the encoding is chosen, so an announcement made by the choice
    // itself would be counted too; after the choice and two saves the total must be exactly two.
    QSignalSpy annonces(&document, &DTexteDocument::EncodageAChanger);
    ASSERT_TRUE(document.ChargeAvecEncodage(RoutinesEncodage::kWindows1252));
    EXPECT_EQ(document.DonneTexte(), texte);
    // The choice counts as a change although no character was edited, and it lifts the read-only
    // state because the text now decodes without loss.
    EXPECT_TRUE(document.isModified());
    EXPECT_FALSE(document.EstLectureSeule());
    ASSERT_TRUE(document.Sauve());
    ASSERT_TRUE(document.Sauve());
    ASSERT_EQ(annonces.count(), 2);
    EXPECT_EQ(annonces.at(1).at(0).value<eTypeEncodage>(), RoutinesEncodage::kWindows1252);

    // The next reading keeps the chosen codec once; the one after asks the
    // folder's data again (still UTF-8 there).
    ASSERT_TRUE(document.Recharge());
    EXPECT_EQ(document.DonneEncodage(), RoutinesEncodage::kWindows1252);
    EXPECT_EQ(document.DonneTexte(), texte);
    ASSERT_TRUE(document.Recharge());
    // Nothing in this test stores the announced encoding, so the code 0 given to Memorise still
    // stands.
    EXPECT_EQ(document.DonneEncodage(), RoutinesEncodage::kUTF8);
}

TEST_F(TexteDocumentTest, CaracteresQueLEncodageNePortePas)
{
    EcrisFichier(Chemin(QStringLiteral("l.txt")), "caf\xe9");
    Memorise(QStringLiteral("l.txt"), 4);
    DTexteDocument document(UniChemin(Chemin(QStringLiteral("l.txt"))), nullptr, Racine());
    ASSERT_EQ(document.DonneTexte(), QStringLiteral("café"));
    // The text has four characters, so 4,4 appends. The edit itself is accepted; it is the save
    // that finds a character ISO-8859-1 cannot carry.
    ASSERT_TRUE(document.RemplaceTexte(4, 4, UniChaine(u" 中")));
    EXPECT_FALSE(document.Sauve());
    EXPECT_TRUE(document.isModified()) << "the user keeps the text";
    // The save fails before touching the file, rather than writing a substitute for the missing
    // character.
    EXPECT_EQ(LisFichier(Chemin(QStringLiteral("l.txt"))), QByteArray("caf\xe9"));
}

// Files that cannot be read: a defined state, never a crash, never a write.
TEST_F(TexteDocumentTest, FichiersIllisibles)
{
    QDir().mkpath(Chemin(QStringLiteral("dossier.txt")));
    QFile grand(Chemin(QStringLiteral("grand.txt")));
    ASSERT_TRUE(grand.open(QIODevice::WriteOnly));
    // One byte over the limit; resize sets the length without the test having to produce the
    // content.
    ASSERT_TRUE(grand.resize(DTexteDocument::kTailleMaxFichier + 1));
    grand.close();
    EcrisFichier(Chemin(QStringLiteral("ferme.txt")), "secret");
    QFile::setPermissions(Chemin(QStringLiteral("ferme.txt")), QFileDevice::WriteOwner);
    // Some users, root for one, read the file whatever its permissions; the case is then left out,
    // as the file would load normally.
    bool const permissionsAppliquees = !QFileInfo(Chemin(QStringLiteral("ferme.txt"))).isReadable();

    for (QString const &nom : {QStringLiteral("absent.txt"), QStringLiteral("dossier.txt"), QStringLiteral("grand.txt"),
                              QStringLiteral("ferme.txt")}) {
        if (nom == QStringLiteral("ferme.txt") && !permissionsAppliquees)
            continue;
        SCOPED_TRACE(nom.toStdString());
        DTexteDocument document(UniChemin(Chemin(nom)), nullptr, Racine());
        EXPECT_FALSE(document.EstCharge());
        EXPECT_TRUE(document.EstLectureSeule());
        EXPECT_TRUE(document.DonneTexte().isEmpty());
        // Even an insertion into the empty text is refused, so a document that was not read cannot
        // collect text that a save might put over the real file.
        EXPECT_FALSE(document.RemplaceTexte(0, 0, UniChaine(u"x")));
        EXPECT_FALSE(document.Sauve());
        EXPECT_FALSE(document.Recharge());
    }
    // The size is unchanged, so the refused save did not cut the large file down to an empty text.
    EXPECT_EQ(QFileInfo(Chemin(QStringLiteral("grand.txt"))).size(), DTexteDocument::kTailleMaxFichier + 1);
    QFile::setPermissions(Chemin(QStringLiteral("ferme.txt")), QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // A later reading that succeeds leaves the not-loaded state.
    DTexteDocument document(UniChemin(Chemin(QStringLiteral("tard.txt"))), nullptr, Racine());
    // The file does not exist yet when the document is built; it is created next, and Recharge on
    // the same object must pick it up.
    EXPECT_FALSE(document.EstCharge());
    EcrisFichier(Chemin(QStringLiteral("tard.txt")), "arrivé");
    EXPECT_TRUE(document.Recharge());
    EXPECT_TRUE(document.EstCharge());
    EXPECT_EQ(document.DonneTexte(), QStringLiteral("arrivé"));
}

TEST_F(TexteDocumentTest, OctetsInhabituels)
{
    struct Cas {
        char const *nom;
        QByteArray octets;
        int code; // remembered, -1 for none
        bool pertes;
    };
    // In the first row C3 announces a second byte that 28 cannot be. In the second, five bytes
    // make two UTF-16 units with one byte left over. A NUL or a lone "\r" is valid UTF-8 and loses
    // nothing. The lengths are given because a NUL would end the literal early.
    Cas const cas[] = {
        {"UTF-8 invalide", QByteArray("ab\xc3\x28 cd"), 0, true},
        {"UTF-16 impair", QByteArray("a\0b\0c", 5), 5, true},
        {"octets nuls", QByteArray("a\0b\nc", 5), 0, false},
        {"retour seul", QByteArray("a\rb\rc"), 0, false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        QString const nom = QString::fromUtf8(c.nom) + QStringLiteral(".txt");
        EcrisFichier(Chemin(nom), c.octets);
        if (c.code >= 0)
            Memorise(nom, c.code);
        DTexteDocument document(UniChemin(Chemin(nom)), nullptr, Racine());
        EXPECT_TRUE(document.EstCharge());
        EXPECT_EQ(document.DecodageAvecPertes(), c.pertes);
        EXPECT_EQ(document.EstLectureSeule(), c.pertes);
        // Marked modified by hand, so that a refused save comes from the losses and not from there
        // being nothing to save.
        document.setModified(true);
        EXPECT_EQ(document.Sauve(), !c.pertes);
        if (c.pertes) {
            EXPECT_EQ(LisFichier(Chemin(nom)), c.octets) << "a file that did not decode cleanly is never written";
        }
    }
}

TEST_F(TexteDocumentTest, LienSymboliqueSuivi)
{
    EcrisFichier(Chemin(QStringLiteral("vrai/cible.txt")), "avant\n");
    ASSERT_TRUE(QFile::link(Chemin(QStringLiteral("vrai/cible.txt")), Chemin(QStringLiteral("lien.txt"))));
    DTexteDocument document(UniChemin(Chemin(QStringLiteral("lien.txt"))), nullptr, Racine());
    ASSERT_TRUE(document.RemplaceTexte(0, 5, UniChaine(u"après")));
    ASSERT_TRUE(document.Sauve());
    // A save that renamed a new file over the path it was given would turn the link into an
    // ordinary file and leave the target with the old text.
    EXPECT_TRUE(QFileInfo(Chemin(QStringLiteral("lien.txt"))).isSymLink()) << "the link stays";
    EXPECT_EQ(LisFichier(Chemin(QStringLiteral("vrai/cible.txt"))), QByteArray("après\n"));
}

// A write that fails (a folder now stands where the file was): false, the
// text and its unsaved state kept, nothing left behind.
TEST_F(TexteDocumentTest, EcritureQuiEchoue)
{
    EcrisFichier(Chemin(QStringLiteral("e.txt")), "avant");
    DTexteDocument document(UniChemin(Chemin(QStringLiteral("e.txt"))), nullptr, Racine());
    ASSERT_TRUE(document.RemplaceTexte(0, 5, UniChaine(u"après")));
    QFile::remove(Chemin(QStringLiteral("e.txt")));
    // The folder that takes the file's place has another one inside, so the isDir check below
    // would show it if the save had cleared the way by deleting.
    QDir().mkpath(Chemin(QStringLiteral("e.txt/dedans")));
    EXPECT_FALSE(document.Sauve());
    EXPECT_TRUE(document.isModified());
    EXPECT_EQ(document.DonneTexte(), QStringLiteral("après"));
    EXPECT_TRUE(QFileInfo(Chemin(QStringLiteral("e.txt/dedans"))).isDir());
    // The root now holds only the folder "e.txt", so any file listed there would be a remnant of
    // the failed save.
    EXPECT_EQ(QDir(racine.path()).entryList(QDir::Files).size(), 0) << "no temporary file left";
}

// A disk that fills during the save (a file-size limit stands for it): the
// old file is left exactly as it was, the document stays unsaved, and no
// temporary file is left beside it. The text is smaller than a write buffer,
// the case where the last block's failure went unseen and a document cut
// short replaced the user's file.
TEST_F(TexteDocumentTest, DisquePleinPendantLEnregistrement)
{
    QByteArray const ancien("avant\n");
    EcrisFichier(Chemin(QStringLiteral("plein.txt")), ancien);
    DTexteDocument document(UniChemin(Chemin(QStringLiteral("plein.txt"))), nullptr, Racine());
    // In UTF-8 each "é" takes two bytes: 6000 bytes and the final "\n" go well over the 4096
    // allowed below, while the old content stays far under it.
    ASSERT_TRUE(document.RemplaceTexte(0, 5, UniChaine(QString(3000, QChar(u'é')))));
    rlimit limite{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limite), 0);
    rlimit const avant = limite;
    // Only the soft limit is lowered. The hard one is untouched, so the process may raise the soft
    // limit again afterwards without privileges.
    limite.rlim_cur = 4096;
    // By default this signal ends the process. Ignored, it lets the write past the limit fail with
    // an error that the save can report.
    auto const signalAvant = ::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limite), 0);
    // The result is kept and checked only once the limit and the signal handler are restored, so
    // that the checks do not run under the small file limit.
    bool const sauve = document.Sauve();
    ::setrlimit(RLIMIT_FSIZE, &avant);
    ::signal(SIGXFSZ, signalAvant);
    EXPECT_FALSE(sauve);
    EXPECT_TRUE(document.isModified());
    EXPECT_EQ(LisFichier(Chemin(QStringLiteral("plein.txt"))), ancien);
    EXPECT_EQ(QDir(racine.path()).entryList(QDir::Files), QStringList{QStringLiteral("plein.txt")});
}

TEST_F(TexteDocumentTest, FichierProtegeEnEcriture)
{
    EcrisFichier(Chemin(QStringLiteral("p.txt")), "protégé");
    QFile::setPermissions(Chemin(QStringLiteral("p.txt")), QFileDevice::ReadOwner);
    if (QFileInfo(Chemin(QStringLiteral("p.txt"))).isWritable())
        GTEST_SKIP() << "permissions are not enforced for this user";
    // The protection is noticed at reading: the document is read-only from the start and refuses
    // the edit itself, not just the save, so the user does not type text that could not be kept.
    DTexteDocument document(UniChemin(Chemin(QStringLiteral("p.txt"))), nullptr, Racine());
    EXPECT_TRUE(document.EstLectureSeule());
    EXPECT_FALSE(document.RemplaceTexte(0, 1, UniChaine(u"P")));
    EXPECT_FALSE(document.Sauve());
    EXPECT_EQ(LisFichier(Chemin(QStringLiteral("p.txt"))), QByteArray("protégé"));
}

} // namespace
