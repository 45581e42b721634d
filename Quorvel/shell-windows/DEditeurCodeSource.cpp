/*
 * Hosts one plain-text editor in a window and saves its text to disk. MetsDocument swaps in the
 * text document and records the path, the codec and whether a byte order mark is written.
 * PriseEnregistrer lets a DTexteDocument save itself and otherwise encodes the text with those
 * recorded values; both routes report failure through SignaleEchec. The second route refuses an
 * empty path, so MetsDocument has to come before it.
 */
#include "Quorvel/shell-windows/DEditeurCodeSource.h"

#include <memory>

#include <QLoggingCategory>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QtCore5Compat/QTextCodec>

#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/shell-windows/DTexteDocument.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libguikit/composites/DAlerte.h"
#include "libcorekit/platform/EcritureFichierUtilisateur.h"

Q_LOGGING_CATEGORY(lcEditeurCodeSource, "quorvel.multidoc.editeur")

DEditeurCodeSource::DEditeurCodeSource()
    : QMainWindow(nullptr), codec(QTextCodec::codecForName("UTF-8"))
{
    auto *centre = new QWidget(this);
    disposition = new QVBoxLayout(centre);
    editeur = new QTextEdit(centre);
    editeur->setAcceptRichText(false);
    disposition->addWidget(editeur);
    setCentralWidget(centre);
    setMinimumSize(400, 400);
    // Changes made while the window is hidden do not count as edits. The observer is a borrowed
    // pointer: its owner keeps it alive or resets it to null.
    connect(editeur, &QTextEdit::textChanged, this, [this] {
        if (observateur != nullptr && isVisible())
            observateur->modifie = true;
    });
}

DEditeurCodeSource::~DEditeurCodeSource()
{
    // The text document belongs to the folder's agent, not to the editor.
    if (editeur != nullptr && editeur->document() != nullptr && editeur->document()->parent() != editeur)
        editeur->setDocument(new QTextDocument(editeur));
}

void DEditeurCodeSource::MetsDocument(QString const &fichier, QTextCodec *codecDocument, bool marque,
                                      QTextDocument *document)
{
    chemin = fichier;
    codec = codecDocument != nullptr ? codecDocument : QTextCodec::codecForName("UTF-8");
    ecritMarque = marque;
    // A document created here has the editor as its parent, which is how the destructor tells it
    // from a borrowed one.
    editeur->setDocument(document != nullptr ? document : new QTextDocument(editeur));
}

bool DEditeurCodeSource::PriseEnregistrer()
{
    // A document of a folder correction writes itself: its encoding, its mark,
    // its line end and its digests stay in step.
    if (auto *document = qobject_cast<DTexteDocument *>(editeur->document())) {
        bool const ecrit = document->Sauve();
        if (!ecrit)
            SignaleEchec(TraduisTexteQuorvel("Le fichier est protégé, n’a pas pu être lu, ou son encodage ne peut pas "
                                             "représenter tout le texte."));
        return ecrit;
    }
    // toRawText keeps no-break spaces, which toPlainText would turn into ordinary ones, but it
    // leaves U+2029 between paragraphs, so that has to become a newline again.
    QString texte = editeur->document()->toRawText();
    texte.replace(QChar::ParagraphSeparator, u'\n');
    // IgnoreHeader keeps the encoder from adding a mark of its own, so the one prepended below is
    // not doubled.
    std::unique_ptr<QTextEncoder> encodeur(codec->makeEncoder(QTextCodec::IgnoreHeader));
    QByteArray octets = encodeur->fromUnicode(texte);
    bool ecrit = false;
    QString raison;
    // Tested after the conversion and before any writing: with ISO-8859-1, a text holding "œ"
    // fails here and the file on disk keeps its content.
    if (encodeur->hasFailure()) {
        raison = TraduisTexteQuorvel("Le texte contient des caractères que l’encodage du fichier ne peut pas représenter.");
    } else {
        if (ecritMarque) {
            QByteArray const nom = codec->name().toUpper();
            if (nom == "UTF-8")
                octets.prepend("\xEF\xBB\xBF");
            else if (nom == "UTF-16LE")
                octets.prepend(QByteArray("\xFF\xFE", 2));
            else if (nom == "UTF-16BE")
                octets.prepend(QByteArray("\xFE\xFF", 2));
        }
        ecrit = !chemin.isEmpty() && EcritureFichierUtilisateur::Ecris(chemin, octets, &raison);
    }
    if (!ecrit)
        SignaleEchec(raison);
    return ecrit;
}

void DEditeurCodeSource::SignaleEchec(QString const &raison)
{
    qCWarning(lcEditeurCodeSource).noquote() << "source not written:" << chemin << raison;
    QString message = TraduisTexteQuorvel("Impossible d’enregistrer le fichier « {1} ».");
    message.replace(QStringLiteral("{1}"), chemin);
    DAlerte(this, DAlerteInfo(DAlerteInfo::kErreur, UniChaine(message), UniChaine(raison), UniChaine()));
}

void DEditeurCodeSource::PriseSelectionneIntervalle(int debut, int fin)
{
    QTextDocument *document = editeur->document();
    if (document == nullptr || document->isEmpty())
        return;
    // characterCount includes the final paragraph separator: "abc" counts 4, so the last cursor
    // position is 3 and the interval 1 to 10 selects from 1 to 3.
    int const dernier = document->characterCount() - 1;
    QTextCursor curseur(document);
    curseur.setPosition(qBound(0, debut, dernier));
    curseur.setPosition(qBound(0, fin, dernier), QTextCursor::KeepAnchor);
    editeur->setTextCursor(curseur);
}
