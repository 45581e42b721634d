// What the user does in the corrected text: typed edits vetted by the
// controller and recorded for undo, the undo stack, clicks, keys and hover.

#include <algorithm>
#include <utility>

#include <QApplication>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QBuffer>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextDocumentWriter>
#include <QUndoStack>
#include <QWheelEvent>

#include "Quorvel/correction-zone/IControleurVuesTexte.h"
#include "Quorvel/correction-zone/IServicesZoneTexte.h"
#include "Quorvel/correction-zone/OperationUndoQt.h"
#include "Quorvel/correction-zone/TexteCorrigeQt.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "libcorekit/settings/Reglage.h"
#include "libcorekit/strings/UniCaractere.h"

namespace {

// The characters the document takes: no control character but, where asked,
// tabs and line breaks; no half of a surrogate pair, no non-character, no
// invisible character but blanks. The corrector refuses an edit holding any
// other.
QString TexteAdmissible(QString const &texte, bool gardeSautsEtTabulations)
{
    // The filter only drops characters and never substitutes or adds any, so the result is never
    // longer than the input. "a", U+0001, "b" comes back as "ab". insertFromMimeData relies on
    // this when it compares sizes to learn whether something was left out.
    QString propre;
    propre.reserve(texte.size());
    for (qsizetype i = 0; i < texte.size(); ++i) {
        char16_t const c = texte[i].unicode();
        if (c == u'\n' || c == u'\r' || c == u'\t' || c == u'\u2029') {
            if (gardeSautsEtTabulations)
                propre.append(QChar(c));
        } else if (c >= 0xD800 && c <= 0xDBFF) {
            // A high half is kept only together with the low half that follows, and the extra ++i
            // consumes that half. A high half standing alone is dropped by itself: the next
            // character is then judged on its own turn.
            if (i + 1 < texte.size() && texte[i + 1].isLowSurrogate()) {
                propre.append(texte[i]);
                propre.append(texte[++i]);
            }
        } else if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0xFFFE || c == 0xFFFF ||
                   (c >= 0xDC00 && c <= 0xDFFF) ||
                   (UniCaractere::EstTransparent(c) && !UniCaractere::EstEspace(c))) {
            // A low half that gets this far had no high half before it, since pairs are consumed
            // above. Blanks that count as transparent do not come here; they are kept by the last
            // branch.
            continue;
        } else {
            propre.append(QChar(c));
        }
    }
    return propre;
}

// The white space a line break typed before it swallows: horizontal spaces
// only, so that Enter never joins the blank lines that follow.
bool EstEspaceHorizontal(QChar c)
{
    char16_t const u = c.unicode();
    return u == u' ' || u == u'\t' || u == 0x00A0 || u == 0x202F || u == 0x205F || u == 0x3000 ||
           (u >= 0x2000 && u <= 0x200A);
}

bool EstFaiteDeSautsDeLigne(QString const &t)
{
    // Without this test the loop would find nothing wrong in an empty string, and a change that
    // adds nothing would pass for a line break.
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (c != QLatin1Char('\n'))
            return false;
    return true;
}

bool AccessibiliteActive()
{
    ReglagesQuorvel const *reglages = ReglagesQuorvel::Instance();
    // Without a settings instance, or without this setting in it, the answer is false and Tab
    // keeps its ordinary role in the text.
    Reglage const *r =
        reglages ? reglages->DonneReglage(ReglagesQuorvel::Id(ReglagesQuorvel::kTableGeneral, 27)) : nullptr;
    return r != nullptr && r->ValeurBooleen();
}

} // namespace

// ---- User edits ----

void TexteCorrigeQt::PriseTexteAChange(int position, int retires, int ajoutes)
{
    if (!EstPret())
        return;
    // Changes made by the program, or by this method itself while it works, are not vetted. A
    // nested change leaves the copy alone, because the outer call still reads the old text from it
    // and refreshes it at the end.
    if (compteurProgrammatique > 0 || dansTexteAChange) {
        if (!dansTexteAChange && !copieSuivieParEdition)
            MetsCopie(TexteBrutVue());
        return;
    }
    StJeSuisDansTexteAChange garde(this);
    // At this point the document already holds the edit while the copy still holds the text from
    // before it. What was removed can only be read from the copy, and what was added only from the
    // document, so the copy must not be refreshed before both are taken.
    QString const &copie = Copie();
    int const longueur = LongueurDoc();
    // The reported counts may run past the end of the text, so the added part is cut at the
    // document's length: with position 3, 5 characters added and a length of 6, only 3 are read.
    position = std::clamp(position, 0, longueur);
    // Qt reports a change of formats as a removal and an addition of the same
    // text: nothing to vet then.
    QString ajoute = TexteBrutVue().mid(position, std::max(0, std::min(longueur, position + ajoutes) - position));
    if (retires == ajoutes && QStringView(copie).mid(position, retires) == ajoute) {
        MetsCopie(TexteBrutVue());
        return;
    }
    retires = std::clamp<int>(retires, 0, static_cast<int>(copie.size()) - position);
    // Only a pure insertion of line breaks swallows the blanks after it. Enter at position 2 of
    // "ab  cd" gives "ab\n  cd"; the copy shows n = 2 blanks at position 2, they are removed from
    // the document at 3 to 5, and retires becomes 2. The whole is then vetted and undone as one
    // replacement of two spaces by a line break.
    if (EstFaiteDeSautsDeLigne(ajoute) && retires == 0) {
        int n = 0;
        while (position + n < copie.size() && EstEspaceHorizontal(copie[position + n]))
            ++n;
        if (n > 0) {
            StModificationProgrammationelle programme(this);
            curseurTravail.setPosition(position + static_cast<int>(ajoute.size()));
            curseurTravail.setPosition(position + static_cast<int>(ajoute.size()) + n, QTextCursor::KeepAnchor);
            curseurTravail.removeSelectedText();
            retires = n;
        }
    }
    QString const retire = copie.mid(position, retires);
    // The edit is first recorded, then taken back out of the text, so that the controller is asked
    // while the document is as it was before. The range given to it, position to position +
    // retires, is therefore in the old text's coordinates.
    auto *commande = new OperationUndoQt(this, ajoute, retire, position, compteurUndo);
    {
        StModificationProgrammationelle programme(this);
        commande->undo();
    }
    commande->PrendsContexte(static_cast<int>(retire.size()));
    UniChaine const texteAjoute(ajoute);
    if (controleur->AccepteModificationFenetre(position, position + retires, texteAjoute)) {
        {
            StModificationProgrammationelle programme(this);
            // During an undo or a redo, or while the history is suspended, the edit is put back by
            // hand and leaves no trace on the stack, so its command is deleted here.
            if (dansUndo || historiqueSuspendu > 0) {
                commande->redo();
                delete commande;
            } else {
                // The document line has to be set before the push: push runs the command's redo at
                // once, which is what puts the edit back in the text, and the stack owns the
                // command from then on.
                if (controleur->EstMultiDocument())
                    commande->MetsLigneDocument(zone->DonneLigneDocumentCourant());
                pileUndo->push(commande);
            }
        }
        MetsCopie(TexteBrutVue());
        // The caret follows the edit as it would have without the vetting.
        QTextCursor c = textCursor();
        c.setPosition(std::clamp(position + static_cast<int>(ajoute.size()), 0, LongueurDoc()));
        setTextCursor(c);
        // The controller is told only after the edit is back in the document and the copy matches
        // it, so whatever it reads from either is the new text.
        controleur->NoteModificationFenetre(position, position + retires, texteAjoute);
        minuterieEdition.start();
        emit SignalTexteAChange();
    } else {
        // The undo above has already restored the text. What remains is to free the command, which
        // no stack owns, and to give the caret and the user their signals back.
        delete commande;
        MetsCopie(TexteBrutVue());
        RefuseEdition(position);
    }
}

void TexteCorrigeQt::insertFromMimeData(QMimeData const *source)
{
    if (!EstPret() || source == nullptr || !source->hasText()) {
        QTextEdit::insertFromMimeData(source);
        return;
    }
    // Text pasted or dropped from another program can carry what the
    // document cannot hold (a PDF's U+0001, a lone half of a pair): it is
    // left out, and the rest goes in, rather than the whole paste refused.
    QString const texte = source->text();
    QString const propre = TexteAdmissible(texte, true);
    // Equal sizes mean that nothing was dropped, so the original source goes on with its richer
    // formats. Otherwise only the cleaned plain text is inserted. When nothing admissible is left,
    // the method returns without touching the text or the selection.
    if (propre.size() == texte.size()) {
        QTextEdit::insertFromMimeData(source);
        return;
    }
    if (propre.isEmpty())
        return;
    QMimeData nettoyees;
    nettoyees.setText(propre);
    QTextEdit::insertFromMimeData(&nettoyees);
}

QMimeData *TexteCorrigeQt::createMimeDataFromSelection() const
{
    QMimeData *donnees = QTextEdit::createMimeDataFromSelection();
    // The colours come from couche as runs in document positions, whereas the copy made below
    // starts at 0, so each run is shifted by debut: with a selection starting at 10, a run from 12
    // to 15 colours 2 to 5 of the copy.
    QTextCursor const selection = textCursor();
    int const debut = selection.selectionStart();
    std::vector<ChangementCouleur> const troncons = couche->Troncons(debut, selection.selectionEnd());
    if (donnees == nullptr || troncons.empty())
        return donnees;
    // The formatted twins are written again from a copy of the selection
    // carrying the colours shown; the plain text stays Qt's.
    QTextDocument copie;
    QTextCursor(&copie).insertFragment(selection.selection());
    for (ChangementCouleur const &t : troncons) {
        QTextCursor curseur(&copie);
        // characterCount() includes the final paragraph separator, so characterCount() - 1 is the
        // last position a cursor may take. The clamp keeps runs that stick out of the selection
        // within the copy.
        curseur.setPosition(std::clamp(t.debut - debut, 0, copie.characterCount() - 1));
        curseur.setPosition(std::clamp(t.fin - debut, 0, copie.characterCount() - 1), QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setForeground(QBrush(t.couleur));
        curseur.mergeCharFormat(format);
    }
    QTextDocumentFragment const fragment(&copie);
    // Qt fills its formats when one is first read; they are replaced after.
    QString const texte = donnees->text();
    donnees->setHtml(fragment.toHtml());
    donnees->setText(texte);
    QString const odf = QStringLiteral("application/vnd.oasis.opendocument.text");
    // The ODF form is rewritten only if Qt offered it. If the write fails the format is withdrawn,
    // so that a receiver takes another one instead of a version without the colours.
    if (donnees->hasFormat(odf)) {
        QBuffer tampon;
        tampon.open(QIODevice::WriteOnly);
        QTextDocumentWriter ecrivain(&tampon, "ODF");
        if (ecrivain.write(fragment))
            donnees->setData(odf, tampon.data());
        else
            donnees->removeFormat(odf);
    }
    return donnees;
}

QString TexteCorrigeQt::TexteBrutVue() const
{
    // Each paragraph separator is replaced by exactly one character, so an index in this string is
    // also a cursor position in the document. The edit code mixes the two freely and depends on
    // it.
    QString t = document()->toRawText();
    t.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return t;
}

void TexteCorrigeQt::RefuseEdition(int position)
{
    QTextCursor c(document());
    // The remembered caret position is clamped because the text may have become shorter since it
    // was stored.
    c.setPosition(std::clamp(positionCurseurMemorisee, 0, LongueurDoc()));
    PlaceCurseur(c);
    if (position == 0)
        document()->markContentsDirty(0, std::max(1, document()->firstBlock().length()));
    // Qt stacks override cursors and each one needs its own restore. While the timer is running
    // one is already in place, so another refusal in the meantime does not add a second.
    if (!minuterieRetablisCurseur.isActive())
        QApplication::setOverrideCursor(Qt::ForbiddenCursor);
    QApplication::beep();
    minuterieRetablisCurseur.start();
    // Clearing the stack here would destroy the command it is still running. The request is only
    // noted, and AnnuleOuRetablis carries it out once undo() or redo() has returned.
    if (dansUndo)
        demandeVidage = true;
}

// ---- Undo ----

UniChaine TexteCorrigeQt::DebuteMacroUndo(UniChaine const &texte)
{
    // Commands pushed from here to the matching TermineMacroUndo become children of a single
    // command, undone in one go. AnnuleOuRetablis and PerimeOperations look into those children.
    // The text is returned even when no macro was opened.
    if (EstPret())
        pileUndo->beginMacro(texte);
    return texte;
}

void TexteCorrigeQt::TermineMacroUndo()
{
    if (EstPret())
        pileUndo->endMacro();
}

void TexteCorrigeQt::AjouteOperationUndo(OperationUndo *operation)
{
    if (operation == nullptr)
        return;
    // The operation belongs to this method from the call on, so with no stack to receive it, it is
    // deleted rather than leaked.
    if (!EstPret()) {
        delete operation;
        return;
    }
    auto *commande = new OperationUndoQt(this, operation);
    if (controleur->EstMultiDocument())
        commande->MetsLigneDocument(zone->DonneLigneDocumentCourant());
    pileUndo->push(commande);
}

void TexteCorrigeQt::IncrementeCompteurUndo()
{
    // Typed edits recorded from now on carry the new number, which PriseTexteAChange hands to each
    // command it creates.
    if (EstPret())
        ++compteurUndo;
}

bool TexteCorrigeQt::RienAAnnuler() const
{
    return !EstPret() || !pileUndo->canUndo();
}

bool TexteCorrigeQt::PeutRetablir() const
{
    return EstPret() && pileUndo->canRedo();
}

void TexteCorrigeQt::VideUndo()
{
    if (EstPret())
        pileUndo->clear();
}

void TexteCorrigeQt::PerimeOperations(std::function<bool(OperationUndo const &)> const &perimee)
{
    if (!EstPret())
        return;
    // The stack hands its commands out read-only; the mark changes nothing
    // that the stack itself looks at.
    auto const marque = [&](QUndoCommand const *commande) {
        auto *op = const_cast<OperationUndoQt *>(dynamic_cast<OperationUndoQt const *>(commande));
        if (op != nullptr && op->DonneOperation() != nullptr && perimee(*op->DonneOperation()))
            op->MarquePerimee();
    };
    // The whole stack is walked, undone commands included, since they could still be redone.
    // Commands are marked and not removed, as a QUndoStack cannot give up one from its middle; a
    // marked child ends the history when its group's turn comes.
    for (int i = 0; i < pileUndo->count(); ++i) {
        QUndoCommand const *commande = pileUndo->command(i);
        marque(commande);
        for (int j = 0; j < commande->childCount(); ++j)
            marque(commande->child(j));
    }
}

QAction *TexteCorrigeQt::CreeActionAnnuler(QObject *parent, QString const &prefixe)
{
    return EstPret() ? pileUndo->createUndoAction(parent, prefixe) : nullptr;
}

QAction *TexteCorrigeQt::CreeActionRetablir(QObject *parent, QString const &prefixe)
{
    return EstPret() ? pileUndo->createRedoAction(parent, prefixe) : nullptr;
}

void TexteCorrigeQt::AnnuleOuRetablis(bool annuler)
{
    if (!EstPret())
        return;
    // Requests keep their order: one asked while others wait, waits too.
    if (!annulationsDifferees.isEmpty()) {
        annulationsDifferees.append(annuler);
        return;
    }
    if (annuler ? !pileUndo->canUndo() : !pileUndo->canRedo())
        return;
    // The pending edit is written back before the command is chosen, because the controller may
    // then have to show the text again, and a command run on a text being rebuilt would edit the
    // wrong positions.
    controleur->ReporteModificationEnAttente();
    // The commands edit the text itself: every queued insertion is in it
    // first, and a text that the controller is still showing again (after
    // the write-back just above, or an earlier one) is waited for.
    PriseAccumulTimer();
    if (controleur->TexteEnReconstruction()) {
        annulationsDifferees.append(annuler);
        minuterieAnnulationsDifferees.start();
        return;
    }
    // index() is the command that a redo would run next, so an undo looks one below: with an index
    // of 3, undo examines command 2 and redo command 3. The pointer is null if no such command
    // exists, hence the tests further down.
    QUndoCommand const *commande = pileUndo->command(pileUndo->index() - (annuler ? 1 : 0));
    if (auto const *op = dynamic_cast<OperationUndoQt const *>(commande)) {
        // An operation that no longer fits the text makes the rest of the history unusable too, as
        // the other commands count on its effect. The stack is emptied and nothing is undone or
        // redone.
        if (!op->EstToujoursValide(annuler)) {
            pileUndo->clear();
            return;
        }
    }
    // A group of corrections of which one can no longer run ends the history
    // as a single one does.
    for (int i = 0; commande != nullptr && i < commande->childCount(); ++i) {
        auto const *enfant = dynamic_cast<OperationUndoQt const *>(commande->child(i));
        if (enfant != nullptr && enfant->EstPerimee()) {
            pileUndo->clear();
            return;
        }
    }
    bool correctionsSeules = false;
    if (auto const *op = dynamic_cast<OperationUndoQt const *>(commande)) {
        // A command with id -1, the QUndoCommand default, and with children is taken for a macro.
        // It counts as corrections only if every child is one: three corrections qualify, two
        // corrections and a typed edit do not.
        correctionsSeules = op->DonneGenre() == OperationUndoQt::kCorrection;
    } else if (commande != nullptr && commande->id() == -1 && commande->childCount() > 0) {
        correctionsSeules = true;
        for (int i = 0; i < commande->childCount(); ++i) {
            auto const *enfant = dynamic_cast<OperationUndoQt const *>(commande->child(i));
            if (enfant == nullptr || enfant->DonneGenre() != OperationUndoQt::kCorrection)
                correctionsSeules = false;
        }
    }
    // While this flag is up, PriseTexteAChange replays edits without pushing them, and
    // RefuseEdition postpones any clearing of the stack. It must cover the whole undo() or redo()
    // call.
    dansUndo = true;
    if (annuler)
        pileUndo->undo();
    else
        pileUndo->redo();
    if (demandeVidage) {
        pileUndo->clear();
        demandeVidage = false;
    }
    dansUndo = false;
    undoBloque = false;
    if (correctionsSeules)
        controleur->TermineAnnulationCorrections();
    else
        controleur->ReporteModificationEnAttente();
}

bool TexteCorrigeQt::ReprendsHistoriqueEditions()
{
    // Suspensions are counted: after two of them the first call returns false (2 to 1) and the
    // second true (1 to 0). The counter does not go below zero, and it goes down even when the
    // view is not ready.
    if (historiqueSuspendu > 0)
        --historiqueSuspendu;
    return EstPret() && historiqueSuspendu == 0;
}

void TexteCorrigeQt::AjouteOperationTexteDocument(OperationUndo *operation)
{
    if (operation == nullptr)
        return;
    if (!EstPret()) {
        delete operation;
        return;
    }
    // This differs from AjouteOperationUndo only by the explicit kind kTexteDocument, which keeps
    // AnnuleOuRetablis from treating the command as a correction.
    auto *commande = new OperationUndoQt(this, operation, OperationUndoQt::kTexteDocument);
    if (controleur->EstMultiDocument())
        commande->MetsLigneDocument(zone->DonneLigneDocumentCourant());
    pileUndo->push(commande);
}

void TexteCorrigeQt::ReprendsAnnulationsDifferees()
{
    if (!EstPret() || annulationsDifferees.isEmpty())
        return;
    if (controleur->TexteEnReconstruction()) {
        minuterieAnnulationsDifferees.start();
        return;
    }
    // The list is emptied before the replay, otherwise AnnuleOuRetablis would find requests
    // waiting and merely queue these again. If one of them has to wait once more, it goes back
    // into the list and the following ones line up behind it, so the order holds.
    QVector<bool> const demandes = std::exchange(annulationsDifferees, {});
    for (bool const annuler : demandes)
        AnnuleOuRetablis(annuler);
}

// ---- Mouse ----

void TexteCorrigeQt::mousePressEvent(QMouseEvent *e)
{
    if (!EstPret()) {
        QTextEdit::mousePressEvent(e);
        return;
    }
    // Queued insertions go in first, so that the position computed under the pointer refers to the
    // text as the controller will see it.
    PriseAccumulTimer();
    QPoint const point = e->position().toPoint();
    int const position = PositionSousPoint(point);
    bool const alt = e->modifiers() & Qt::AltModifier;
    bool const ctrl = e->modifiers() & Qt::ControlModifier;
    bool const maj = e->modifiers() & Qt::ShiftModifier;
    bool const meta = e->modifiers() & Qt::MetaModifier;
    if (e->button() == Qt::RightButton) {
        bool differer = false;
        controleur->CliqueDansTexte(position, 1, alt, ctrl, maj, meta, true, differer);
        QTextEdit::mousePressEvent(e);
        return;
    }
    if (e->button() != Qt::LeftButton) {
        QTextEdit::mousePressEvent(e);
        return;
    }
    // A new left press cancels one still held back, along with the memory of its release;
    // otherwise the timer would replay the old press after this one.
    minuterieClicDiffere.stop();
    pressionDiffereeEnAttente = false;
    relachementVu = false;
    QPoint const global = e->globalPosition().toPoint();
    int const intervalle = QApplication::doubleClickInterval();
    int const distance = QApplication::startDragDistance();
    int clics = 1;
    // Clicks are counted here from time and distance. Two short gaps in a row make a triple click:
    // with an interval of 500 ms, presses at 0, 200 and 400 ms on the same spot count as 1, 2 and
    // 3. A fourth at 600 ms is a 3 again and flips basculeTripleClic.
    if (tempsDernierePression.isValid() && tempsDernierePression.elapsed() < intervalle &&
        (global - pointDernierePression).manhattanLength() < distance) {
        clics = 2;
        if (ecartPressions >= 0 && ecartPressions < intervalle &&
            (pointDernierePression - pointPressionPrecedente).manhattanLength() < distance) {
            clics = 3;
            basculeTripleClic = !basculeTripleClic;
        }
    }
    // The gap has to be read before the timer restarts, and the older point saved before it is
    // overwritten. -1 marks the absence of an earlier press and fails the ecartPressions >= 0
    // test.
    ecartPressions = tempsDernierePression.isValid() ? tempsDernierePression.elapsed() : -1;
    pointPressionPrecedente = pointDernierePression;
    pointDernierePression = global;
    tempsDernierePression.start();
    bool differer = false;
    bool traite = false;
    if (clics == 1) {
        traite = controleur->CliqueDansTexte(position, 1, alt, ctrl, maj, meta, false, differer);
    } else if (clics == 2) {
        basculeTripleClic = false;
        traite = controleur->CliqueDansTexte(position, 2, alt, ctrl, maj, meta, false, differer);
    } else {
        // The double click clears the toggle and the third press sets it, so the controller, which
        // has just had its double click, gets only the triple one. On the fourth press the toggle
        // is false again, and a double click is sent before the triple one.
        if (!basculeTripleClic)
            controleur->CliqueDansTexte(position, 2, alt, ctrl, maj, meta, false, differer);
        // The answer to the double click just sent must not decide whether the triple one is
        // deferred.
        differer = false;
        traite = controleur->CliqueDansTexte(position, 3, alt, ctrl, maj, meta, false, differer);
    }
    if (traite) {
        // Qt did not see this press, and its release handling could disturb the selection;
        // mouseReleaseEvent uses the flag to put the selection back.
        garderSelectionAuRelachement = true;
        e->accept();
    } else if (differer) {
        // The event does not outlive this handler, so a clone is kept for
        // PriseTimerClicSourisDifferay to replay.
        pressionMemorisee.reset(e->clone());
        e->accept();
        pressionDiffereeEnAttente = true;
        relachementVu = false;
        minuterieClicDiffere.start();
    } else if (e->type() == QEvent::MouseButtonDblClick) {
        QTextEdit::mouseDoubleClickEvent(e);
    } else {
        QTextEdit::mousePressEvent(e);
    }
    AjustePointeurSouris(point);
}

void TexteCorrigeQt::PriseTimerClicSourisDifferay()
{
    if (!EstPret() || !pressionMemorisee)
        return;
    QMouseEvent *m = pressionMemorisee.get();
    if (m->type() == QEvent::MouseButtonDblClick)
        QTextEdit::mouseDoubleClickEvent(m);
    else
        QTextEdit::mousePressEvent(m);
    if (pressionDiffereeEnAttente) {
        pressionDiffereeEnAttente = false;
        // The button came up while the press was held back, so the release is replayed as well, at
        // the place of the press. Without it QTextEdit would believe the button still down and
        // extend the selection with each move.
        if (relachementVu) {
            relachementVu = false;
            QMouseEvent relache(QEvent::MouseButtonRelease, m->position(), m->scenePosition(), m->globalPosition(),
                                m->button(), Qt::NoButton, m->modifiers());
            QTextEdit::mouseReleaseEvent(&relache);
        }
    }
    AjustePointeurSouris(m->position().toPoint());
}

void TexteCorrigeQt::mouseReleaseEvent(QMouseEvent *e)
{
    if (!EstPret() || e->button() != Qt::LeftButton) {
        QTextEdit::mouseReleaseEvent(e);
        return;
    }
    // QTextEdit has not received the press yet, so a release now would reach it in the wrong
    // order. It is only noted, for the timer to replay.
    if (pressionDiffereeEnAttente) {
        relachementVu = true;
        e->accept();
        return;
    }
    // The selection is read before Qt handles the release, since that call may change it.
    int a = 0;
    int b = 0;
    DonneSelection(a, b);
    QTextEdit::mouseReleaseEvent(e);
    if (garderSelectionAuRelachement) {
        QTextCursor c(document());
        c.setPosition(std::clamp(a, 0, LongueurDoc()));
        c.setPosition(std::clamp(b, 0, LongueurDoc()), QTextCursor::KeepAnchor);
        setTextCursor(c);
    }
    garderSelectionAuRelachement = false;
}

void TexteCorrigeQt::mouseDoubleClickEvent(QMouseEvent *e)
{
    // Qt sends a double-click event in place of the second press. Passing it to mousePressEvent
    // lets the click count see every left press.
    if (EstPret() && e->button() == Qt::LeftButton)
        mousePressEvent(e);
    else
        QTextEdit::mouseDoubleClickEvent(e);
}

void TexteCorrigeQt::mouseMoveEvent(QMouseEvent *e)
{
    if (EstPret())
        MetAJourMarquesSousPointeur(e->position().toPoint());
    QTextEdit::mouseMoveEvent(e);
}

void TexteCorrigeQt::leaveEvent(QEvent *e)
{
    if (EstPret())
        MetAJourMarquesSousPointeur(QPoint(2147483647, 2147483647));
    QTextEdit::leaveEvent(e);
}

void TexteCorrigeQt::wheelEvent(QWheelEvent *e)
{
    if (EstPret() && (e->modifiers() & Qt::ControlModifier)) {
        emit SignalZoom(e->angleDelta().y());
        e->accept();
        return;
    }
    QTextEdit::wheelEvent(e);
}

// ---- Hover ----

void TexteCorrigeQt::MetAJourMarquesSousPointeur(QPoint const &point)
{
    if (!EstPret())
        return;
    if (zone->InfobulleVisible()) {
        QRect bulle = zone->RectangleGlobalInfobulle();
        // The bubble's rectangle is stretched upwards over the gap between it and the text, so
        // that crossing the gap does not change the marks: with a top of 300 and a gap of 8, it
        // starts at 291.
        bulle.setTop(bulle.top() - zone->EcartVerticalInfobulle() - 1);
        // The largest int, sent by leaveEvent, means that the pointer is outside. It is not
        // mapped, as adding the viewport's offset could overflow.
        QPoint const global = point.x() == 2147483647 ? point : viewport()->mapToGlobal(point);
        if (bulle.contains(global))
            return;
    }
    LesMarquesSousPointeur const m = DonneMarquesSousPointeur(point);
    if (EstDansPrismeReformulation()) {
        LesMarquesSousPointeur const avant = marquesSousPointeur;
        marquesSousPointeur = m;
        // The element is left only when the pointer goes from a highlight to no highlight. The
        // former marks are copied beforehand because marquesSousPointeur already holds the new
        // ones here.
        if ((m.souligne != avant.souligne || m.surligne != avant.surligne) && avant.surligne != nullptr &&
            m.surligne == nullptr)
            controleur->QuitteElementReformulation(avant.surligne->DonneElementMarque(), 2147483647);
        PriseTimerSurMarqueTexte();
    } else if (m.souligne == nullptr && m.surligne == nullptr) {
        if (zone->InfobulleRouvrable()) {
            ArreteMinuterieTexte();
            // A timer already running is not restarted, so the second counts from the moment the
            // pointer left the mark and not from its last move.
            if (!minuterieHorsMarque.isActive())
                minuterieHorsMarque.start(1000);
        }
    } else {
        if (zone->InfobulleVisible() && zone->InfobulleRouvrable()) {
            // Coming back to the underline that the bubble belongs to cancels the countdown; being
            // on another mark lets it run.
            if (m.souligne != nullptr && m.souligne == zone->SouligneDeLInfobulle())
                minuterieHorsMarque.stop();
            else if (!minuterieHorsMarque.isActive())
                minuterieHorsMarque.start(1000);
        }
        marquesSousPointeur = m;
        PriseTimerSurMarqueTexte();
    }
    AjustePointeurSouris(point);
}

void TexteCorrigeQt::AjustePointeurSouris(QPoint const &point)
{
    if (!EstPret())
        return;
    LesMarquesSousPointeur const m = DonneMarquesSousPointeur(point);
    Qt::CursorShape forme = Qt::IBeamCursor;
    if (m.souligne != nullptr || m.surligne != nullptr) {
        // The two marks are merged into one span, starting from extremes that any real bound
        // replaces: an underline from 5 to 9 and a highlight from 3 to 7 give 3 to 9. A selection
        // from 9 to 12 is then outside it, and the arrow is shown.
        int debut = INT_MAX;
        int fin = INT_MIN;
        if (m.souligne) {
            debut = std::min(debut, m.souligne->DonneDebut());
            fin = std::max(fin, m.souligne->DonneFin());
        }
        if (m.surligne) {
            debut = std::min(debut, m.surligne->DonneDebut());
            fin = std::max(fin, m.surligne->DonneFin());
        }
        int a = 0;
        int b = 0;
        DonneSelection(a, b);
        bool const horsSelection = b < debut || a >= fin;
        if (horsSelection || !controleur->GardeSelection())
            forme = Qt::ArrowCursor;
    }
    if (viewport()->cursor().shape() != forme)
        viewport()->setCursor(forme);
}

// ---- Keys and other events ----

void TexteCorrigeQt::keyPressEvent(QKeyEvent *e)
{
    if (!EstPret()) {
        QTextEdit::keyPressEvent(e);
        return;
    }
    // With accessibility on, Tab and Shift+Tab move the focus instead of reaching the text. Qt
    // reports Shift+Tab as Key_Backtab, hence the separate test.
    if (AccessibiliteActive()) {
        if (e->key() == Qt::Key_Tab && e->modifiers() == Qt::NoModifier) {
            zone->DonneFocusControleVoisin(true);
            return;
        }
        if (e->key() == Qt::Key_Backtab && e->modifiers() == Qt::ShiftModifier) {
            zone->DonneFocusControleVoisin(false);
            return;
        }
    }
    Qt::KeyboardModifiers const mods = e->modifiers();
    bool const gere = zone->ExecuteRaccourciClavier(mods & (Qt::AltModifier | Qt::MetaModifier),
                                                    mods & Qt::ControlModifier, mods & Qt::ShiftModifier, e->key());
    AjustePointeurSouris(viewport()->mapFromGlobal(QCursor::pos()));
    if (gere)
        return;
    // Undo and redo are caught before QTextEdit sees them, because the history is kept in pileUndo
    // and goes through the checks of AnnuleOuRetablis.
    if (e->matches(QKeySequence::Undo)) {
        AnnuleOuRetablis(true);
        return;
    }
    if (e->matches(QKeySequence::Redo)) {
        AnnuleOuRetablis(false);
        return;
    }
    if (!zone->EstRaccourciDeLaFenetre(e))
        QTextEdit::keyPressEvent(e);
}

bool TexteCorrigeQt::event(QEvent *e)
{
    if (EstPret() && e->type() == QEvent::ShortcutOverride) {
        auto *touche = static_cast<QKeyEvent *>(e);
        // Left to itself, QTextEdit could accept the override and receive the key as typing.
        // Ignoring the event, yet returning true, leaves the key to the window's shortcut.
        if (zone->EstRaccourciDeLaFenetre(touche)) {
            e->ignore();
            return true;
        }
    }
    return QTextEdit::event(e);
}

void TexteCorrigeQt::inputMethodEvent(QInputMethodEvent *e)
{
    if (!EstPret()) {
        QTextEdit::inputMethodEvent(e);
        return;
    }
    // What an input method commits goes the way of typing, without what is
    // not text (a line break is a key of its own there).
    QString const propre = TexteAdmissible(e->commitString(), false);
    // An input method that replaces the characters before the caret (an
    // autocorrect, a completion) names them: they are selected first, so
    // that the commit takes their place instead of following them.
    QTextCursor const curseur = textCursor();
    bool const remplace = !curseur.hasSelection() && (e->replacementStart() != 0 || e->replacementLength() > 0);
    if (remplace) {
        // The replacement start is relative to the caret: with the caret at 10, a start of -4 and
        // a length of 4 select 6 to 10. Both ends are clamped to the document.
        int const debut = std::clamp(curseur.position() + e->replacementStart(), 0, LongueurDoc());
        int const fin = std::clamp(debut + std::max(0, e->replacementLength()), debut, LongueurDoc());
        QTextCursor c = curseur;
        c.setPosition(debut);
        c.setPosition(fin, QTextCursor::KeepAnchor);
        setTextCursor(c);
    }
    if (!propre.isEmpty()) {
        // The key code is only a carrier; what gets inserted is the event's text. Going through
        // keyPressEvent makes the commit an ordinary edit, vetted and recorded by
        // PriseTexteAChange.
        QKeyEvent touche(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, propre);
        keyPressEvent(&touche);
    } else if (remplace && textCursor().hasSelection()) {
        // A replacement with nothing left to insert is a deletion, so the selected characters are
        // removed by a Delete key.
        QKeyEvent touche(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        keyPressEvent(&touche);
    }
    e->ignore();
}

void TexteCorrigeQt::contextMenuEvent(QContextMenuEvent *e)
{
    if (!EstPret()) {
        QTextEdit::contextMenuEvent(e);
        return;
    }
    eCommandesCorrecteur actives = static_cast<eCommandesCorrecteur>(0);
    eCommandesCorrecteur const montrees = controleur->DonneCommandesPermisesPourMenu(0, actives);
    zone->DemandeMenuContextuel(0, montrees, actives, false, true, e->globalPos());
    e->accept();
}

bool TexteCorrigeQt::eventFilter(QObject *objet, QEvent *e)
{
    if (!EstPret())
        return QTextEdit::eventFilter(objet, e);
    if (objet == this && e->type() == QEvent::KeyPress) {
        auto *touche = static_cast<QKeyEvent *>(e);
        // The bubble's own selection wins over the text's for Ctrl+C, and the key goes no further.
        // With no text selected in the bubble, the copy is the usual one.
        if (touche->key() == Qt::Key_C && touche->modifiers() == Qt::ControlModifier && zone->InfobulleVisible() &&
            zone->InfobulleATexteSelectionne()) {
            zone->CopieTexteInfobulle();
            return true;
        }
    } else if (objet == viewport()) {
        if (e->type() == QEvent::Wheel) {
            if (zone->InfobulleVisible() && verticalScrollBar()->maximum() == 0)
                setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        } else if (e->type() == QEvent::Resize) {
            // The extended maximum stored by EtendDefilementPourInfobulle was worked out for the
            // former viewport, so a resize discards it.
            maximumMemorise = 0;
        } else if (e->type() == QEvent::ScrollPrepare || e->type() == QEvent::Scroll) {
            // FiltreDefilementTactile consumes only the prepare event, having already passed it to
            // QTextEdit itself. Scroll events return false and go on to Qt, which does the actual
            // move.
            if (FiltreDefilementTactile(e))
                return true;
        }
    } else if (objet == parentVue && e->type() == QEvent::Resize) {
        AjusteMarges();
    }
    return QTextEdit::eventFilter(objet, e);
}
