/*
 * Carries out the steps of the undo stack: a user edit is replayed by swapping two strings at a
 * position, the other kinds by running the wrapped operation again. Both directions pass the same
 * guards and select the command's document before they act. An operation that fails during the
 * view's undo handling sets flags on the view that block later steps and ask for the history to be
 * emptied. Edits also keep the characters on either side, which tell later whether the position
 * still fits the text.
 */
#include "Quorvel/correction-zone/OperationUndoQt.h"

#include <algorithm>

#include <QTextCursor>

#include "Quorvel/correction-zone/IServicesZoneTexte.h"
#include "Quorvel/correction-zone/TexteCorrigeQt.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"

// Takes ownership of op, which may be null. QUndoStack::push calls redo at once, and sauteRedo
// absorbs that one call.
OperationUndoQt::OperationUndoQt(TexteCorrigeQt *v, OperationUndo *op, int g)
    : genre(g), operation(op), sauteRedo(true), vue(v)
{
    if (op != nullptr) {
        UniChaine const libelle = op->DonneLibelle();
        if (!libelle.EstVide())
            setText(libelle);
    }
}

// sauteRedo stays false here, so the redo called by the push is what writes the edit into the
// document.
OperationUndoQt::OperationUndoQt(TexteCorrigeQt *v, QString i, QString r, int p, int compteur)
    : genre(kEditionUtilisateur), compteurUndo(compteur), vue(v), insere(std::move(i)), retire(std::move(r)),
      position(p)
{
}

OperationUndoQt::~OperationUndoQt() = default;

void OperationUndoQt::ChoisisDocument()
{
    // A row of -1 means the command is bound to no document, and the current one stays selected.
    if (ligneDocument == -1 || vue == nullptr || vue->DonneZone() == nullptr)
        return;
    if (vue->DonneZone()->DonneLigneDocumentCourant() != ligneDocument)
        vue->DonneZone()->SelectionneDocument(ligneDocument);
}

namespace {

// Replaces [debut, debut + longueur) of the document by the text, through the
// view's working cursor, every bound kept inside the document.
void Remplace(TexteCorrigeQt *vue, int debut, int longueur, QString const &texte)
{
    QTextCursor &c = vue->DonneCurseurTravail();
    // characterCount includes the final paragraph separator, so the last usable position is one
    // less. For "abc" it is 4 and fin is 3; a start of 2 with a length of 5 then selects [2, 3).
    int const fin = std::max(0, vue->document()->characterCount() - 1);
    int const a = std::clamp(debut, 0, fin);
    int const b = std::clamp(debut + longueur, a, fin);
    c.setPosition(a);
    c.setPosition(b, QTextCursor::KeepAnchor);
    if (texte.isEmpty())
        c.removeSelectedText();
    else
        vue->InsereHeritant(c, texte);
}

} // namespace

void OperationUndoQt::undo()
{
    // An operation whose targets are gone is never run on them.
    if (vue == nullptr || !vue->EstPret() || vue->undoBloque || perimee)
        return;
    ChoisisDocument();
    if (genre != kEditionUtilisateur) {
        // Once undoBloque is set, the guard above and the one in redo turn further steps away, so
        // nothing runs on a text the failed step left in doubt.
        if (operation && !operation->Execute() && vue->dansUndo) {
            vue->undoBloque = true;
            vue->demandeVidage = true;
        }
        return;
    }
    // With position 4, insere "ab" and retire "x", undo replaces [4, 6) by "x" and redo replaces
    // [4, 5) by "ab".
    Remplace(vue, position, static_cast<int>(insere.size()), retire);
}

void OperationUndoQt::redo()
{
    if (sauteRedo) {
        sauteRedo = false;
        return;
    }
    if (vue == nullptr || !vue->EstPret() || vue->undoBloque || perimee)
        return;
    ChoisisDocument();
    if (genre == kCorrection) {
        if (operation)
            operation->Execute();
        return;
    }
    if (genre == kTexteDocument) {
        // A document that no longer holds what the undo left there cannot
        // take the step again: the history goes rather than a wrong text.
        if (operation && !operation->Execute() && vue->dansUndo) {
            vue->undoBloque = true;
            vue->demandeVidage = true;
        }
        return;
    }
    Remplace(vue, position, static_cast<int>(retire.size()), insere);
}

// Qt offers a command here only when both ids, that is both genres, are equal. The new command has
// already been redone by then, so merging only combines the records; on true the stack deletes the
// other command.
bool OperationUndoQt::mergeWith(QUndoCommand const *autre)
{
    auto const *o = dynamic_cast<OperationUndoQt const *>(autre);
    if (o == nullptr || genre != kEditionUtilisateur || o->genre != kEditionUtilisateur ||
        o->compteurUndo != compteurUndo)
        return false;
    // Typing: one more character right after what this command inserted.
    if (o->insere.size() == 1 && o->retire.isEmpty() && o->position == position + insere.size()) {
        insere += o->insere;
        contexteApres = o->contexteApres;
        return true;
    }
    // What follows extends a pure deletion, so a command that inserted something cannot take it.
    if (!insere.isEmpty())
        return false;
    if (!retire.isEmpty() && o->insere.isEmpty() && o->retire.size() == 1) {
        // Backspace: in "abc", removing "c" at 2 and then "b" at 1 gives retire "bc" at position
        // 1. The left edge moved, so the context before comes from the newer command.
        if (position == o->position + 1) {
            retire = o->retire + retire;
            position -= 1;
            contexteAvant = o->contexteAvant;
            return true;
        }
        // Forward delete: the position stays and the removed character joins at the right, so it
        // is the context after that changes.
        if (position == o->position) {
            retire += o->retire;
            contexteApres = o->contexteApres;
            return true;
        }
    }
    return false;
}

void OperationUndoQt::PrendsContexte(int longueurRetiree)
{
    if (vue == nullptr)
        return;
    QString const texte = vue->DonneToutLeTexte();
    qsizetype const n = texte.size();
    qsizetype const avant = std::clamp<qsizetype>(position - 3, 0, n);
    qsizetype const p = std::clamp<qsizetype>(position, 0, n);
    // longueurRetiree characters at the position are skipped. In "abcdefgh" with position 4 and
    // length 2, the contexts are "bcd" and "gh"; near the ends of the text they are shorter.
    qsizetype const apres = std::clamp<qsizetype>(static_cast<qsizetype>(position) + longueurRetiree, 0, n);
    contexteAvant = UniChaine(texte.mid(avant, p - avant));
    contexteApres = UniChaine(texte.mid(apres, std::min<qsizetype>(3, n - apres)));
}

bool OperationUndoQt::EstToujoursValide(bool annuler) const
{
    if (perimee)
        return false;
    // Wrapped operations and edits bound to a document row are accepted without comparing any
    // text.
    if (genre != kEditionUtilisateur || ligneDocument != -1)
        return true;
    if (vue == nullptr)
        return false;
    QString texte = vue->DonneToutLeTexte();
    // For an undo, the inserted text must still be in place. The local copy is then taken back to
    // the state before the edit, so one context check serves both directions: "abXcd" with insere
    // "X" and retire "yz" at 2 becomes "abyzcd", compared on "ab" and "cd".
    if (annuler) {
        if (texte.mid(position, insere.size()) != insere)
            return false;
        texte.remove(position, insere.size());
        texte.insert(std::clamp<qsizetype>(position, 0, texte.size()), retire);
    }
    qsizetype const n = texte.size();
    qsizetype const avant = std::clamp<qsizetype>(position - 3, 0, n);
    qsizetype const p = std::clamp<qsizetype>(position, 0, n);
    qsizetype const apres = std::clamp<qsizetype>(static_cast<qsizetype>(position) + retire.size(), 0, n);
    return UniChaine(texte.mid(avant, p - avant)) == contexteAvant &&
           UniChaine(texte.mid(apres, std::min<qsizetype>(3, n - apres))) == contexteApres;
}

int OperationUndoQt::DonnePositionFin(bool annuler) const
{
    // A wrapped operation has no position of its own here, so the far end of the view's current
    // selection stands in.
    if (genre != kEditionUtilisateur) {
        if (vue == nullptr)
            return 0;
        QTextCursor const c = vue->textCursor();
        return std::max(c.position(), c.anchor());
    }
    return position + static_cast<int>(annuler ? retire.size() : insere.size());
}
