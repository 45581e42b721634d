#include "Quorvel/shell-windows/DTexteDocument.h"

#include <memory>
#include <utility>

#include <QCryptographicHash>
#include <QFile>
#include <QLoggingCategory>
#include <QTextCursor>
#include <QThread>
#include <QtCore5Compat/QTextCodec>

#include "Quorvel/shell-windows/MetaInfoMultiDoc.h"
#include "libcorekit/platform/CopieRedemarrageEncodage.h"
#include "libcorekit/platform/EcritureFichierUtilisateur.h"

Q_LOGGING_CATEGORY(lcTexteDocument, "quorvel.multidoc.document")

namespace {

bool EncodageAMarque(RoutinesEncodage::eTypeEncodage code)
{
    return code == RoutinesEncodage::kUTF8BOM || code == RoutinesEncodage::kUTF16LEBOM
           || code == RoutinesEncodage::kUTF16BEBOM;
}

QByteArray MarquePour(RoutinesEncodage::eTypeEncodage code)
{
    switch (code) {
    case RoutinesEncodage::kUTF8BOM: return QByteArray("\xEF\xBB\xBF", 3);
    case RoutinesEncodage::kUTF16LEBOM: return QByteArray("\xFF\xFE", 2);
    case RoutinesEncodage::kUTF16BEBOM: return QByteArray("\xFE\xFF", 2);
    default: return QByteArray();
    }
}

QTextCodec *CodecUtf8() { return QTextCodec::codecForName("UTF-8"); }

} // namespace

DTexteDocument::DTexteDocument(UniChemin const &chemin, QObject *parent, UniChemin const &racine)
    : QTextDocument(parent), fichier(chemin), dossierRacine(racine), codec(CodecUtf8())
{
    Lis(false);
}

DTexteDocument::DTexteDocument(QString const &texte, QObject *parent)
    : QTextDocument(parent), codec(CodecUtf8()), encodage(RoutinesEncodage::kUTF8), charge(true), enMemoire(true),
      texteInitial(texte)
{
    finDeLigne = DetermineFinDeLigne(texte);
    setPlainText(texte);
    setModified(false);
    NoteTexteSauve(DonneTexte());
}

DTexteDocument::~DTexteDocument() = default;

QTextCodec *DTexteDocument::CodecPourEncodage(RoutinesEncodage::eTypeEncodage code, bool *marque)
{
    QString nom = RoutinesGeneralesQt::TraduitTypeEncodage(code);
    bool const avecMarque = nom.contains(QStringLiteral("-BOM"));
    nom.remove(QStringLiteral("-BOM"));
    if (marque != nullptr)
        *marque = avecMarque;
    if (code == RoutinesEncodage::kInconnu || nom == QStringLiteral("Inconnu"))
        return CodecUtf8();
    if (QTextCodec *trouve = QTextCodec::codecForName(nom.toLatin1()))
        return trouve;
    return CodecUtf8();
}

QString DTexteDocument::DetermineFinDeLigne(QString const &texte)
{
    // The first line end decides: a line feed right after a carriage return.
    qsizetype const lf = texte.indexOf(u'\n');
    if (lf > 0 && texte.at(lf - 1) == u'\r')
        return QStringLiteral("\r\n");
    return QStringLiteral("\n");
}

QByteArray DTexteDocument::EmpreinteOctets(QByteArray const &octets)
{
    // Only compared with another digest taken in this process (is the file on
    // disk still what was read or written?), so a fast 128-bit hash will do:
    // a cryptographic digest of every file read cost as much as the read.
    QByteArrayView const vue(octets);
    size_t const parties[2] = {qHash(vue, size_t(0x9e3779b97f4a7c15ULL)), qHash(vue, size_t(0xc2b2ae3d27d4eb4fULL))};
    QByteArray empreinte(reinterpret_cast<char const *>(parties), sizeof parties);
    qint64 const taille = octets.size();
    empreinte.append(reinterpret_cast<char const *>(&taille), sizeof taille);
    return empreinte;
}

bool DTexteDocument::TexteGardeTelQuel(QString const &texte)
{
    // The document turns these into block separators (or drops them), so its
    // plain text would differ from what was decoded.
    for (QChar const c : texte) {
        char16_t const u = c.unicode();
        if (u == u'\r' || u == 0x2029 || u == 0xFDD0 || u == 0xFDD1)
            return false;
    }
    return true;
}

QString DTexteDocument::DonneTexte() const
{
    QString texte = toRawText();
    texte.replace(QChar::ParagraphSeparator, u'\n');
    return texte;
}

bool DTexteDocument::TexteEntreEst(int debut, int fin, UniChaine const &attendu) const
{
    if (debut < 0 || fin < debut || fin > characterCount() - 1)
        return false;
    QTextCursor curseur(const_cast<DTexteDocument *>(this));
    curseur.setPosition(debut);
    curseur.setPosition(fin, QTextCursor::KeepAnchor);
    QString vu = curseur.selectedText();
    vu.replace(QChar::ParagraphSeparator, u'\n');
    QString voulu(attendu);
    voulu.replace(QChar::ParagraphSeparator, u'\n');
    return vu == voulu;
}

void DTexteDocument::DetruisSurSonFil(DTexteDocument *document)
{
    if (document == nullptr)
        return;
    if (document->thread() == QThread::currentThread())
        delete document;
    else
        document->deleteLater();
}

void DTexteDocument::NoteTexteSauve(QString texte)
{
    empreinteSauvee = QCryptographicHash::hash(texte.toUtf8(), QCryptographicHash::Sha256);
    longueurSauvee = characterCount() - 1;
    texteSauve = std::move(texte);
}

QByteArray DTexteDocument::CalculeEmpreinte() const
{
    return QCryptographicHash::hash(DonneTexte().toUtf8(), QCryptographicHash::Sha256);
}

bool DTexteDocument::EstLectureSeule() const
{
    if (!charge || decodageAvecPertes)
        return true;
    QFileInfo const info{QString(fichier)};
    return info.exists() && !info.isWritable();
}

RoutinesEncodage::eTypeEncodage DTexteDocument::EncodageMemorise() const
{
    if (dossierRacine.EstVide())
        return RoutinesEncodage::kInconnu;
    QString relatif = UniChemin::RetireCheminAuDebut(fichier, dossierRacine, false).NormaliseSeparateurs();
    while (relatif.startsWith(u'/'))
        relatif.remove(0, 1);
    EncodagesMultiDoc const encodages = LisEncodagesMultiDoc(DonneCheminFichierMultiDoc(dossierRacine, true));
    auto const trouve = encodages.find(UniChaine(relatif));
    if (trouve == encodages.end() || trouve->second < 0 || trouve->second > RoutinesEncodage::kInconnu)
        return RoutinesEncodage::kInconnu;
    return static_cast<RoutinesEncodage::eTypeEncodage>(trouve->second);
}

bool DTexteDocument::DetermineEncodage(QByteArray const &octets, bool debutSeulement)
{
    RoutinesEncodage::eTypeEncodage code = debutSeulement ? EncodageMemorise() : RoutinesEncodage::kInconnu;
    bool const detecte = code == RoutinesEncodage::kInconnu;
    if (detecte && !octets.isEmpty()) {
        // The start of a large file tells its encoding; the caller looks at the
        // whole when the start misled (the text then does not decode cleanly).
        qsizetype const n = debutSeulement ? qMin(octets.size(), kOctetsDetection) : octets.size();
        int consommes = 0;
        bool fiable = false;
        code = RoutinesEncodage::DonneEncodage(reinterpret_cast<unsigned char const *>(octets.constData()),
                                               static_cast<uint64_t>(n), consommes, fiable,
                                               RoutinesEncodage::kCorpusRequete);
    }
    encodage = code;
    ecritBOM = false;
    codec = code == RoutinesEncodage::kInconnu ? CodecUtf8() : CodecPourEncodage(code, &ecritBOM);
    return detecte;
}

bool DTexteDocument::LisOctets(QByteArray &octets)
{
    QFileInfo const info{QString(fichier)};
    if (!info.isFile()) {
        qCWarning(lcTexteDocument).noquote() << "document missing or not a file:" << info.filePath();
        return false;
    }
    if (info.size() > kTailleMaxFichier) {
        qCWarning(lcTexteDocument).noquote() << "document too large to be corrected:" << info.filePath()
                                             << info.size();
        return false;
    }
    QFile source(info.filePath());
    if (!source.open(QIODevice::ReadOnly)) {
        qCWarning(lcTexteDocument).noquote() << "document unreadable:" << info.filePath() << source.errorString();
        return false;
    }
    // Read by pieces: a buffer of the largest size for every file would cost
    // more than the read. The file may grow while it is read.
    octets.reserve(info.size());
    char piece[1 << 16];
    for (;;) {
        qint64 const lus = source.read(piece, sizeof piece);
        if (lus <= 0 || octets.size() + lus > kTailleMaxFichier) {
            if (lus > 0)
                octets.append(piece, lus);
            break;
        }
        octets.append(piece, lus);
    }
    if (source.error() != QFileDevice::NoError || octets.size() > kTailleMaxFichier) {
        qCWarning(lcTexteDocument).noquote() << "document not read whole:" << info.filePath();
        return false;
    }
    return true;
}

void DTexteDocument::MarqueNonCharge()
{
    charge = false;
    decodageAvecPertes = false;
    clear();
    setModified(false);
    infoFichier = QFileInfo(QString(fichier));
    NoteTexteSauve(DonneTexte());
    empreinteOctets.clear();
}

QString DTexteDocument::PrendsTexte(QByteArray const &octets)
{
    QTextCodec::ConverterState etat;
    QString const texte = codec->toUnicode(octets.constData(), static_cast<int>(octets.size()), &etat);
    decodageAvecPertes = etat.invalidChars > 0 || etat.remainingChars > 0;
    if (decodageAvecPertes)
        qCWarning(lcTexteDocument).noquote() << "document does not decode cleanly, kept from writes:"
                                             << QString(fichier) << codec->name();
    setPlainText(texte);
    charge = true;
    return texte;
}

bool DTexteDocument::Lis(bool garderCodec)
{
    QByteArray octets;
    bool const garde = garderCodec || encodageChoisiParUtilisateur;
    encodageChoisiParUtilisateur = false;
    if (!LisOctets(octets)) {
        MarqueNonCharge();
        return false;
    }
    bool const detecte = !garde && DetermineEncodage(octets, true);
    QString texte = PrendsTexte(octets);
    if (detecte && decodageAvecPertes && octets.size() > kOctetsDetection) {
        DetermineEncodage(octets, false);
        texte = PrendsTexte(octets);
    }
    // A short file gives the detector too little to go on, and UTF-8 would
    // show its accented letters as replacement characters. A legacy text
    // file here is most often Windows-1252; taken only when it reads every
    // byte. A file that opens with a byte-order mark says its encoding
    // itself: damaged, it stays so (and kept from writes).
    if (detecte && decodageAvecPertes &&
        (encodage == RoutinesEncodage::kUTF8 || encodage == RoutinesEncodage::kInconnu)) {
        bool marque = false;
        QTextCodec *repli = CodecPourEncodage(RoutinesEncodage::kWindows1252, &marque);
        QTextCodec::ConverterState etat;
        if (repli != nullptr) {
            repli->toUnicode(octets.constData(), static_cast<int>(octets.size()), &etat);
            if (etat.invalidChars == 0 && etat.remainingChars == 0) {
                encodage = RoutinesEncodage::kWindows1252;
                codec = repli;
                ecritBOM = marque;
                texte = PrendsTexte(octets);
            }
        }
    }
    finDeLigne = DetermineFinDeLigne(texte);
    setModified(false);
    infoFichier = QFileInfo(QString(fichier));
    // The decoded text is the document's plain text unless it held characters
    // the document changes: then digest the document itself.
    NoteTexteSauve(TexteGardeTelQuel(texte) ? texte : DonneTexte());
    empreinteOctets = EmpreinteOctets(octets);
    return true;
}

bool DTexteDocument::Recharge()
{
    if (enMemoire) {
        setPlainText(texteInitial);
        setModified(false);
        NoteTexteSauve(DonneTexte());
        return true;
    }
    return Lis(false);
}

bool DTexteDocument::SauveSous(UniChemin const &nouveauFichier)
{
    if (nouveauFichier.EstVide())
        return false;
    UniChemin const ancienFichier = fichier;
    UniChemin const ancienneRacine = dossierRacine;
    bool const etaitEnMemoire = enMemoire;
    fichier = nouveauFichier;
    // A file chosen by the user belongs to no corrected folder.
    dossierRacine = UniChemin();
    enMemoire = false;
    if (Sauve())
        return true;
    fichier = ancienFichier;
    dossierRacine = ancienneRacine;
    enMemoire = etaitEnMemoire;
    infoFichier = QFileInfo(QString(fichier));
    return false;
}

bool DTexteDocument::Sauve()
{
    if (enMemoire) {
        qCWarning(lcTexteDocument) << "document not written: it has no file yet";
        return false;
    }
    if (EstLectureSeule()) {
        qCWarning(lcTexteDocument).noquote() << "document not written (locked or not loaded):" << QString(fichier);
        return false;
    }
    QString texte = toRawText();
    texte.replace(QChar::ParagraphSeparator, finDeLigne);
    std::unique_ptr<QTextEncoder> encodeur(codec->makeEncoder(QTextCodec::IgnoreHeader));
    QByteArray octets = encodeur->fromUnicode(texte);
    if (encodeur->hasFailure()) {
        qCWarning(lcTexteDocument).noquote() << "document not written: characters the encoding cannot carry:"
                                             << QString(fichier) << codec->name();
        return false;
    }
    if (ecritBOM && EncodageAMarque(encodage))
        octets.prepend(MarquePour(encodage));
    // The user's own document: a write cut short (a full disk) must leave the
    // old file exactly as it was.
    QString raison;
    if (!EcritureFichierUtilisateur::Ecris(QFileInfo(QString(fichier)).absoluteFilePath(), octets, &raison)) {
        qCWarning(lcTexteDocument).noquote() << "document not written:" << QString(fichier) << raison;
        return false;
    }
    NoteTexteSauve(DonneTexte());
    empreinteOctets = EmpreinteOctets(octets);
    setModified(false);
    infoFichier = QFileInfo(QString(fichier));
    infoFichier.refresh();
    if (encodageChoisiParUtilisateur)
        emit EncodageAChanger(encodage);
    return true;
}

bool DTexteDocument::RemplaceTexte(int debut, int fin, UniChaine const &texte)
{
    if (EstLectureSeule())
        return false;
    int const longueur = characterCount() - 1;
    if (debut < 0 || debut > fin || fin > longueur)
        return false;
    QTextCursor curseur(this);
    curseur.setPosition(debut);
    curseur.setPosition(fin, QTextCursor::KeepAnchor);
    curseur.insertText(QString(texte));
    // A text of another length than the saved one differs from it; one of
    // the same length (an undo back to the saved text) is compared with the
    // saved text itself: exact, and a tenth of the digest's time on a long
    // document.
    setModified(characterCount() - 1 != longueurSauvee || DonneTexte() != texteSauve);
    return true;
}

bool DTexteDocument::ChargeAvecEncodage(RoutinesEncodage::eTypeEncodage code)
{
    QByteArray octets;
    if (!LisOctets(octets))
        return false;
    bool marque = false;
    codec = CodecPourEncodage(code, &marque);
    ecritBOM = EncodageAMarque(code);
    encodage = code;
    PrendsTexte(octets);
    setModified(true);
    infoFichier = QFileInfo(QString(fichier));
    NoteTexteSauve(DonneTexte());
    empreinteOctets = EmpreinteOctets(octets);
    encodageChoisiParUtilisateur = true;
    return true;
}
