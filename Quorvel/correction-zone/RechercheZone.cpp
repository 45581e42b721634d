/*
 * Finds a pattern in a document paragraph by paragraph and keeps the resulting list usable while
 * matches are stepped through and replaced. The search appends matches in the text's order, and
 * the binary searches used for replacing depend on that order. After a replacement, only the
 * paragraphs it touched are searched again and later matches are shifted. The list, the current
 * index and the selection belong to the caller, who passes them in. Helpers at the end turn cells
 * into a copied row and split text into cells.
 */
#include "Quorvel/correction-zone/RechercheZone.h"

#include <algorithm>
#include <cstdlib>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QThread>

#include "libguikit/composites/WidgetRechercheAbstrait.h"

namespace recherche_zone {

QRegularExpression Expression(QString const &motif, short options)
{
    QRegularExpression expression;
    // Whole word wins over begins-with when both bits are set; with neither, the pattern may match
    // anywhere.
    if ((options & CstRecherche::eMotEntier) != 0)
        expression = WidgetRechercheAbstrait::DonneExpRegMotEntier(motif);
    else if ((options & CstRecherche::eCommencePar) != 0)
        expression = WidgetRechercheAbstrait::DonneExpRegCommencePar(motif);
    else
        expression = WidgetRechercheAbstrait::DonneExpRegContient(motif);
    // With this option \w and \b follow Unicode, so accented letters count as parts of words.
    QRegularExpression::PatternOptions drapeaux = QRegularExpression::UseUnicodePropertiesOption;
    if ((options & CstRecherche::eRespecterCasse) == 0)
        drapeaux |= QRegularExpression::CaseInsensitiveOption;
    // This replaces the options the expression came with instead of adding to them.
    expression.setPatternOptions(drapeaux);
    return expression;
}

namespace {

// The matches of one paragraph, appended; false when the thread was asked to
// stop on the way.
bool ChercheDansBloc(QTextBlock const &bloc, QRegularExpression const &expression, std::vector<Occurrence> &trouvees,
                     QThread *fil)
{
    int const position = bloc.position();
    QRegularExpressionMatchIterator it = expression.globalMatch(bloc.text());
    int compte = 0;
    while (it.hasNext()) {
        QRegularExpressionMatch const m = it.next();
        // An empty match, such as x* gives between letters, covers no text and is not listed.
        if (m.capturedLength() == 0)
            continue;
        // Captures count from the paragraph's start: in a paragraph at 120, a match at 5 of length
        // 3 becomes {125, 128}. The paragraph's text excludes its separator, so no match spans two
        // paragraphs.
        int const debut = position + static_cast<int>(m.capturedStart());
        trouvees.push_back({debut, debut + static_cast<int>(m.capturedLength())});
        // The interruption flag is read once every 1024 matches, which lets a very long paragraph
        // be abandoned too.
        if ((++compte & 0x3ff) == 0 && fil != nullptr && fil->isInterruptionRequested())
            return false;
    }
    return true;
}

} // namespace

// False means interrupted, with trouvees possibly holding part of the matches. An invalid
// expression is a finished search that adds nothing.
bool ChercheOccurrences(QTextDocument const &document, QRegularExpression const &expression,
                        std::vector<Occurrence> &trouvees)
{
    if (!expression.isValid())
        return true;
    QThread *const fil = QThread::currentThread();
    for (QTextBlock bloc = document.begin(); bloc.isValid(); bloc = bloc.next()) {
        if (fil->isInterruptionRequested())
            return false;
        if (!ChercheDansBloc(bloc, expression, trouvees, fil))
            return false;
    }
    return true;
}

std::unique_ptr<QTextDocument> CopiePourRecherche(QTextDocument const &document)
{
    // Only the paragraphs' texts are read: a plain document holding the
    // same texts costs a fraction of a clone, which copies every format. A
    // text with frames or tables is cloned (their marks are not text), and
    // so is one whose copy does not come out with the same paragraphs.
    if (document.rootFrame() != nullptr && document.rootFrame()->childFrames().isEmpty()) {
        auto copie = std::make_unique<QTextDocument>();
        copie->setUndoRedoEnabled(false);
        // The raw text keeps paragraph separators as U+2029, which insertText turns back into
        // paragraphs. Equal character and paragraph counts are then required, since positions
        // found in the copy are to fit the original.
        QTextCursor(copie.get()).insertText(document.toRawText());
        if (copie->characterCount() == document.characterCount() && copie->blockCount() == document.blockCount())
            return copie;
    }
    return std::unique_ptr<QTextDocument>(document.clone());
}

// Call this once the document already holds the replacement, while occurrences still has the old
// positions. debut and fin bound the replaced range in the old text.
void SuisRemplacement(std::vector<Occurrence> &occurrences, QTextDocument const &document,
                      QRegularExpression const &expression, int debut, int fin, int longueurRemplacement)
{
    // Replacing [10, 13) by 5 characters gives 2, so a match at {20, 23} in a later paragraph
    // moves to {22, 25}.
    int const ecart = longueurRemplacement - (fin - debut);
    QTextBlock premier = document.findBlock(debut);
    // The new text may contain paragraph breaks, so its end can lie in a later paragraph than its
    // start. Whole paragraphs are searched again because a replacement can create or break matches
    // that reach beyond its own edges.
    QTextBlock dernier = document.findBlock(debut + longueurRemplacement);
    if (!premier.isValid())
        premier = document.lastBlock();
    if (!dernier.isValid())
        dernier = document.lastBlock();
    // The paragraphs the new text lies in, in the new text, and where the
    // same paragraphs ended in the old one (their ends are the old text's
    // after the replaced range).
    int const debutZone = premier.position();
    // A block's length counts its separator, hence the 1 taken off.
    int const finZoneNouvelle = dernier.position() + std::max(dernier.length() - 1, 0);
    int const finZoneAncienne = finZoneNouvelle - ecart;
    auto const parDebut = [](Occurrence const &o, int p) { return o.debut < p; };
    auto const a = std::lower_bound(occurrences.begin(), occurrences.end(), debutZone, parDebut);
    auto const b = std::lower_bound(a, occurrences.end(), finZoneAncienne + 1, parDebut);
    // Only matches past the searched zone are shifted; those in [a, b) are dropped and found
    // afresh.
    for (auto o = b; o != occurrences.end(); ++o) {
        o->debut += ecart;
        o->fin += ecart;
    }
    std::vector<Occurrence> nouvelles;
    if (expression.isValid())
        for (QTextBlock bloc = premier; bloc.isValid(); bloc = bloc.next()) {
            // Without a thread to poll, this search cannot stop halfway and leave the list
            // incomplete.
            ChercheDansBloc(bloc, expression, nouvelles, nullptr);
            if (bloc == dernier)
                break;
        }
    // erase returns the place of the removed matches, and inserting there keeps the list sorted.
    auto const place = occurrences.erase(a, b);
    occurrences.insert(place, nouvelles.begin(), nouvelles.end());
}

QString CommeTexteBrut(QString texte)
{
    // One character replaces one character, so the length and the positions stay the same.
    for (QChar &c : texte) {
        char16_t const u = c.unicode();
        if (u == QChar::ParagraphSeparator || u == QChar::LineSeparator || u == 0xFDD0 || u == 0xFDD1)
            c = QChar(u'\n');
        else if (u == QChar::Nbsp)
            c = QChar(u' ');
    }
    return texte;
}

Choix ChoisisOccurrence(std::vector<Occurrence> const &occurrences, int courante, int depart, short options)
{
    Choix choix;
    int const nombre = static_cast<int>(occurrences.size());
    if (nombre == 0)
        return choix;
    int indice = courante;
    // An index past the list (it shrank) counts as none chosen.
    if (courante < 0 || courante >= nombre) {
        // With matches {0, 3} and {10, 13}, a start of 5 gives index 1. A start of 20 finds none
        // and gives 2, which the wrap below handles.
        auto const premier = std::find_if(occurrences.begin(), occurrences.end(),
                                          [depart](Occurrence const &o) { return o.fin >= depart; });
        indice = static_cast<int>(premier - occurrences.begin());
    } else if ((options & CstRecherche::eFrappe) != 0) {
        // While typing, the match whose end is nearest to depart is taken. The strict comparison
        // keeps the earlier one on a tie: ends 3 and 13 with a start of 8 give the first.
        indice = 0;
        int meilleur = std::abs(occurrences[0].fin - depart);
        for (int i = 1; i < nombre; ++i) {
            int const ecart = std::abs(occurrences[static_cast<size_t>(i)].fin - depart);
            if (ecart < meilleur) {
                meilleur = ecart;
                indice = i;
            }
        }
    } else if ((options & CstRecherche::eVersLeBas) != 0) {
        indice = courante + 1;
    } else if ((options & CstRecherche::eVersLeHaut) != 0) {
        indice = courante - 1;
    }
    // Going down from the last match lands on 0, going up from the first lands on the last. A
    // start beyond all matches without the downward bit also lands on the last.
    if (indice < 0 || indice >= nombre) {
        choix.boucle = true;
        indice = (options & CstRecherche::eVersLeBas) != 0 ? 0 : nombre - 1;
    }
    choix.indice = indice;
    return choix;
}

int ProchaineOccurrenceARemplacer(std::vector<Occurrence> const &occurrences, int depart)
{
    // The list is in the text's order: the first one at or after depart is
    // found by halves, a run over many matches stays linear.
    auto const premiere = std::lower_bound(occurrences.begin(), occurrences.end(), depart,
                                           [](Occurrence const &o, int p) { return o.debut < p; });
    // Empty ranges are passed over, as replacing one would consume no text.
    auto const trouvee = std::find_if(premiere, occurrences.end(), [](Occurrence const &o) { return o.fin > o.debut; });
    return trouvee == occurrences.end() ? -1 : static_cast<int>(trouvee - occurrences.begin());
}

void DecaleSelection(int &debut, int &fin, Occurrence remplacee, int longueurRemplacement)
{
    int const ecart = longueurRemplacement - (remplacee.fin - remplacee.debut);
    if (remplacee.debut < debut) {
        // Wholly before the selection: with [10, 20), replacing {2, 5} by 1 character gives [8,
        // 18).
        if (remplacee.fin <= debut) {
            debut += ecart;
            fin += ecart;
        } else {
            // Across the selection's start: the selection now begins after the new text. With [10,
            // 20), replacing {8, 12} by 6 characters gives [14, 22); the maximum keeps the end
            // from falling before the start.
            int const finRemplacement = remplacee.debut + longueurRemplacement;
            fin = std::max(finRemplacement, fin + ecart);
            debut = finRemplacement;
        }
    } else if (remplacee.debut < fin) {
        // Inside the selection only the end moves: replacing {12, 15} by 1 character turns [10,
        // 20) into [10, 18). A replacement at or after the end changes nothing.
        fin = std::max(debut, fin + ecart);
    }
}

LigneCopiee FormateLigne(QStringList const &cellules)
{
    LigneCopiee ligne;
    ligne.html = QStringLiteral("<tr>");
    QStringList textes;
    for (QString const &cellule : cellules) {
        // Escaping comes first, otherwise the br tags added below would be escaped as well.
        QString html = cellule.toHtmlEscaped();
        // The pair goes before its single characters, or one Windows line end would give two
        // breaks.
        html.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
        html.replace(QChar(u'\n'), QStringLiteral("<br>"));
        html.replace(QChar(u'\r'), QStringLiteral("<br>"));
        html.replace(QChar::ParagraphSeparator, QStringLiteral("<br>"));
        html.replace(QChar::LineSeparator, QStringLiteral("<br>"));
        ligne.html += QStringLiteral("<td>") + html + QStringLiteral("</td>");
        QString texte = cellule;
        // Tabs separate cells and a newline ends the row in the plain text, so such characters
        // within a cell become spaces.
        for (QChar const separateur : {QChar(u'\t'), QChar(u'\n'), QChar(u'\r'), QChar(QChar::ParagraphSeparator),
                                       QChar(QChar::LineSeparator)})
            texte.replace(separateur, QChar(u' '));
        textes << texte;
    }
    ligne.html += QStringLiteral("</tr>");
    ligne.texte = textes.join(QChar(u'\t')) + QChar(u'\n');
    return ligne;
}

QStringList DecoupeEnCellules(QString const &texte)
{
    // Empty parts are kept: "a, b,,c" gives "a", "b", "" and "c", and an empty text gives one
    // empty cell. Quotes have no special meaning, so a comma between them still splits.
    QStringList cellules = texte.split(QChar(u','));
    for (QString &cellule : cellules)
        cellule = cellule.trimmed();
    return cellules;
}

} // namespace recherche_zone
