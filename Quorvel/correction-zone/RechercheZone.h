#pragma once

// The rules of the zone's find and replace and of its list copies that do not
// need a widget: which match becomes the current one, where a replace-all goes
// on, how the selection saved by a replace-all follows the replacements, and
// how a row of cells is written as HTML and as tab-separated text.

#include <memory>
#include <vector>

#include <QRegularExpression>
#include <QString>
#include <QStringList>

class QTextDocument;

namespace recherche_zone {

// One match in the searched document: its start and its end (the end is the
// match's cursor position).
struct Occurrence {
    int debut = -1;
    int fin = -1;
    bool operator==(Occurrence const &) const = default;
};

// The expression the find bar's option bits ask for: whole word wins over
// begins with, both over contains; case is folded unless asked; accents never
// are. Word boundaries follow Unicode letters, so that an accented letter is
// part of its word.
QRegularExpression Expression(QString const &motif, short options);

// The search worker: every match of the expression in the document, block by
// block (a match never spans two paragraphs), appended to trouvees. Returns
// false when the calling thread was asked to stop, and then the list is only
// a part of the matches, never to be taken for the whole.
bool ChercheOccurrences(QTextDocument const &document, QRegularExpression const &expression,
                        std::vector<Occurrence> &trouvees);

// A copy of the document for the search worker, made on the document's
// thread: the same paragraphs with the same texts, so that every match is
// found at the same positions as in the document.
std::unique_ptr<QTextDocument> CopiePourRecherche(QTextDocument const &document);

// The matches of a document after the range [debut, fin) of its text was
// replaced by a text of the given length, from the matches before: only the
// paragraphs the new text lies in are searched again, the matches after them
// move by the difference of lengths. The document already holds the new
// text. Since a match never spans two paragraphs, the list is the one a
// search of the whole new document finds.
void SuisRemplacement(std::vector<Occurrence> &occurrences, QTextDocument const &document,
                      QRegularExpression const &expression, int debut, int fin, int longueurRemplacement);

// A text as a document's plain text shows it once inserted: paragraph and
// line separators as line feeds, no-break spaces as spaces.
QString CommeTexteBrut(QString texte);

struct Choix {
    int indice = -1;    // -1 when there is no match at all
    bool boucle = false; // the choice ran past either end of the list
};

// The current match after a search, from the one chosen before (-1 for none)
// and the cursor position when the search started, under the find bar's
// option bits: with none chosen yet, the first match that ends at or after
// the cursor; just after the search text was edited, the match whose end is
// nearest to the cursor (the first one on equal distances); otherwise the
// next one forwards or the previous one backwards. Running past either end
// wraps around: to the first match forwards, to the last one otherwise.
Choix ChoisisOccurrence(std::vector<Occurrence> const &occurrences, int courante, int depart, short options);

// The match a replace-all step replaces: the first one that begins at or
// after depart (the end of the text inserted by the step before), so that a
// replacement holding the pattern is never matched again; -1 when none is
// left, which ends the run.
int ProchaineOccurrenceARemplacer(std::vector<Occurrence> const &occurrences, int depart);

// The selection (debut, fin) after the range remplacee was replaced by a text
// of the given length: a replacement before it moves both bounds by the
// difference of lengths, one inside it moves its end; one that overlaps its
// start leaves it just after the inserted text.
void DecaleSelection(int &debut, int &fin, Occurrence remplacee, int longueurRemplacement);

// A copied row: the HTML of its cells ("<tr><td>…</td>…</tr>", each cell
// escaped, line breaks as <br>) and its tab-separated twin ended by a line
// break (tabs and line breaks inside a cell become spaces, so the cells stay
// cells).
struct LigneCopiee {
    QString html;
    QString texte;
};
LigneCopiee FormateLigne(QStringList const &cellules);

// The cells of a displayed text: its parts between commas, trimmed.
QStringList DecoupeEnCellules(QString const &texte);

} // namespace recherche_zone
