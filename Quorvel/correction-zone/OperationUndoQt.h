#pragma once

// A command of the corrected-text view's undo stack: a user edit, which the
// command undoes and redoes on the document itself, or a correction, which
// wraps the controller's operation and runs it again.
//
// GUI thread only.

#include <memory>

#include <QString>
#include <QUndoCommand>

#include "libcorekit/strings/UniChaine.h"

class OperationUndo;
class TexteCorrigeQt;

class OperationUndoQt : public QUndoCommand {
public:
    static constexpr int kEditionUtilisateur = 1;
    static constexpr int kCorrection = 2;
    // A rewrite of the document's own text (a replace-all's run): it runs
    // like a correction; once undone or redone, the window's pending edit
    // is written back, as after a user edit.
    static constexpr int kTexteDocument = 3;

    // A correction, already applied: the push's redo does nothing.
    OperationUndoQt(TexteCorrigeQt *vue, OperationUndo *operation, int genre = kCorrection);
    // A user edit at the position: removed replaced by insere.
    OperationUndoQt(TexteCorrigeQt *vue, QString insere, QString retire, int position, int compteurUndo);
    ~OperationUndoQt() override;

    void undo() override;
    void redo() override;
    int id() const override { return genre; }
    bool mergeWith(QUndoCommand const *autre) override;

    // Takes the three characters around the edit from the view's text without it.
    virtual void PrendsContexte(int longueurRetiree);
    // Whether the text around the edit is still what it was.
    virtual bool EstToujoursValide(bool annuler) const;
    virtual int DonnePositionFin(bool annuler) const;

    int DonneGenre() const { return genre; }
    void MetsLigneDocument(int ligne)
    {
        aLigneDocument = true;
        ligneDocument = ligne;
    }
    int DonneLigneDocument() const { return ligneDocument; }
    OperationUndo const *DonneOperation() const { return operation.get(); }
    // What the wrapped operation acts on is gone: it never runs again, and
    // the history ends when an undo or a redo reaches it.
    void MarquePerimee() { perimee = true; }
    bool EstPerimee() const { return perimee; }
    QString const &DonneInsere() const { return insere; }
    QString const &DonneRetire() const { return retire; }
    int DonnePosition() const { return position; }
    UniChaine const &DonneContexteAvant() const { return contexteAvant; }
    UniChaine const &DonneContexteApres() const { return contexteApres; }

private:
    void ChoisisDocument();

    int genre = kEditionUtilisateur;
    bool aLigneDocument = false;
    int ligneDocument = -1;
    int compteurUndo = 0;
    std::unique_ptr<OperationUndo> operation;
    bool sauteRedo = false;
    bool perimee = false;
    TexteCorrigeQt *vue = nullptr;
    QString insere;
    QString retire;
    int position = 0;
    UniChaine contexteAvant;
    UniChaine contexteApres;
};
