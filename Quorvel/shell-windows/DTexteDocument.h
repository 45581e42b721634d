#pragma once

// The text of one plain-text file of a folder correction, read and written in
// the file's own encoding: the one remembered for it in the folder's data, else
// the one detected, else UTF-8. The byte-order mark and the line end are kept,
// so that a file comes back byte for byte but for the corrections. Whether the
// text differs from the file follows digests of the text, not the edit history.
//
// A file that cannot be read (missing, a folder, unreadable, too large) leaves
// the document not loaded: no text, nothing can be written over the file, and
// Recharge answers false until it reads it. A file whose bytes do not decode
// cleanly in the chosen encoding is loaded but locked, since writing it back
// would replace what could not be decoded.

#include <QByteArray>
#include <QFileInfo>
#include <QString>
#include <QTextDocument>

#include "libcorekit/strings/RoutinesEncodage.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"

class QTextCodec;

class DTexteDocument : public QTextDocument {
    Q_OBJECT

public:
    // The largest file read.
    static constexpr qint64 kTailleMaxFichier = qint64(64) << 20;
    // The bytes the detection looks at first: a quarter of a megabyte tells an
    // encoding as well as more, and the detector reads about 30 MB a second.
    static constexpr qsizetype kOctetsDetection = qsizetype(1) << 18;

    DTexteDocument(UniChemin const &fichier, QObject *parent, UniChemin const &dossierRacine);
    // A text in memory that has no file yet (given, pasted or typed): UTF-8
    // without a mark, the text's own line end (a line feed when it has none).
    // It is loaded and may be edited; Recharge brings the text back as it was
    // given; SauveSous gives it a file.
    DTexteDocument(QString const &texte, QObject *parent);
    ~DTexteDocument() override;

    // Reads the file again; false (and not loaded) when it could not be read.
    bool Recharge();
    // Writes the text through a temporary file and an atomic rename. False, with
    // the file, the text and the state as they were, when the document is not
    // loaded or locked, the text holds characters the encoding cannot carry, or
    // the write failed.
    bool Sauve();
    // Writes the text to another file in the same encoding, mark and line end,
    // and makes that file the document's. False, with the document as it was,
    // when the write failed.
    bool SauveSous(UniChemin const &nouveauFichier);
    // The document has no file (a text in memory not saved yet).
    bool EstEnMemoire() const { return enMemoire; }
    // Replaces [debut, fin); false, nothing changed, when locked or not
    // 0 <= debut <= fin <= length.
    bool RemplaceTexte(int debut, int fin, UniChaine const &texte);
    // The file exists and is not writable, or the document could not be loaded
    // or decoded cleanly: nothing may be written over it.
    bool EstLectureSeule() const;
    bool EstCharge() const { return charge; }
    bool DecodageAvecPertes() const { return decodageAvecPertes; }
    // Reads the file again in the given encoding (announced at each later write).
    bool ChargeAvecEncodage(RoutinesEncodage::eTypeEncodage code);
    QByteArray CalculeEmpreinte() const;
    // The text with line feeds between paragraphs, non-breaking spaces kept.
    QString DonneTexte() const;
    // [debut, fin) reads as `attendu`, a paragraph break matching a line feed
    // or U+2029 on either side: the engine sees line feeds, while a context
    // copied from the document holds U+2029. False outside 0 <= debut <= fin
    // <= length.
    bool TexteEntreEst(int debut, int fin, UniChaine const &attendu) const;
    // Deletes the document now when called on its thread, else has its thread
    // delete it: zones and controllers may let go of it on another thread's
    // queue. Null does nothing.
    static void DetruisSurSonFil(DTexteDocument *document);

    UniChemin const &DonneFichier() const { return fichier; }
    RoutinesEncodage::eTypeEncodage DonneEncodage() const { return encodage; }
    QTextCodec *DonneCodec() const { return codec; }
    bool EcritMarque() const { return ecritBOM; }
    QString const &DonneFinDeLigne() const { return finDeLigne; }
    QByteArray const &DonneEmpreinteSauvee() const { return empreinteSauvee; }
    // The digest of the file's bytes as last read or written: a change notice
    // whose file still has these bytes is our own write.
    QByteArray const &DonneEmpreinteOctets() const { return empreinteOctets; }
    static QByteArray EmpreinteOctets(QByteArray const &octets);

    // The line end of a text: "\n" unless its first line break is "\r\n".
    static QString DetermineFinDeLigne(QString const &texte);
    // Whether the document's plain text of this text is the text itself (no
    // character the document turns into a block separator or drops).
    static bool TexteGardeTelQuel(QString const &texte);
    // The codec of an encoding code and whether that code writes a mark.
    static QTextCodec *CodecPourEncodage(RoutinesEncodage::eTypeEncodage code, bool *marque);

signals:
    void EncodageAChanger(RoutinesEncodage::eTypeEncodage nouvelEncodage);

private:
    bool Lis(bool garderCodec);
    bool LisOctets(QByteArray &octets);
    // The remembered encoding, else the one detected (from the start of the
    // bytes, or from all of them); whether it was detected.
    bool DetermineEncodage(QByteArray const &octets, bool debutSeulement);
    RoutinesEncodage::eTypeEncodage EncodageMemorise() const;
    // Decodes and takes the text; the decoded text, line ends as in the file.
    QString PrendsTexte(QByteArray const &octets);
    void MarqueNonCharge();
    // The text just read or written: its digest, its length and itself.
    void NoteTexteSauve(QString texte);

    UniChemin fichier;
    UniChemin dossierRacine;
    QFileInfo infoFichier;
    QByteArray empreinteSauvee;
    // The length of the text empreinteSauvee digests.
    int longueurSauvee = -1;
    // The text as last read or written (what empreinteSauvee digests).
    QString texteSauve;
    QByteArray empreinteOctets;
    QTextCodec *codec = nullptr;
    RoutinesEncodage::eTypeEncodage encodage = RoutinesEncodage::kInconnu;
    bool ecritBOM = false;
    QString finDeLigne = QStringLiteral("\n");
    bool encodageChoisiParUtilisateur = false;
    bool charge = false;
    bool decodageAvecPertes = false;
    bool enMemoire = false;
    QString texteInitial;
};
