#pragma once

// The window that shows the raw text of one document of a folder correction
// and lets the user edit and save it. It edits the document's own text (the
// owner gives it the text document) and writes the file in the document's
// encoding, with its mark, through a temporary file; a failed save is reported.

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include "libcorekit/strings/RoutinesEncodage.h"

class QTextCodec;
class QTextDocument;
class QTextEdit;
class QVBoxLayout;

class DEditeurCodeSource : public QMainWindow {
    Q_OBJECT

public:
    // Told when the user edits the text while the window is shown.
    struct ObservateurModification {
        bool modifie = false;
    };

    DEditeurCodeSource();
    ~DEditeurCodeSource() override;

    QTextEdit *DonneEditeur() const { return editeur; }
    QString const &DonneChemin() const { return chemin; }
    QTextCodec *DonneCodec() const { return codec; }
    void MetsObservateur(ObservateurModification *o) { observateur = o; }
    // The file, its codec and mark, and the text document shown and edited.
    void MetsDocument(QString const &fichier, QTextCodec *codecDocument, bool marque, QTextDocument *document);

public slots:
    // Whether the file was written; a failure is shown as an alert.
    bool PriseEnregistrer();
    void PriseSelectionneIntervalle(int debut, int fin);

private:
    void SignaleEchec(QString const &raison);

    QTextEdit *editeur = nullptr;
    QVBoxLayout *disposition = nullptr;
    QString chemin;
    QTextCodec *codec = nullptr;
    bool ecritMarque = false;
    ObservateurModification *observateur = nullptr;
};
