#pragma once

// The small markup of the search rows' texts.
//
// A tagged line (a proposal's note, the second line of a personal entry) is
// drawn piece by piece on one line: "<s>" and "<m>" make the text smaller,
// "<i>" italic, "<sub>" and "<sup>" lower and raise it, "</pn>" adds a diamond
// mark; every other tag changes nothing, and a "<" that no ">" closes before
// the next "<" is text. The pieces stop at the row's right margin, the last one
// elided.
//
// Texts drawn as the toolkit's rich text come from dictionaries the user may
// have imported: GardeBalises removes every tag but the program's own, so that
// an entry cannot restyle, colour or highlight a menu row.
//
// GUI thread only (fonts).

#include <vector>

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

class QPainter;
class QStyleOptionViewItem;

namespace LignesBalisees {

struct Jeton {
    enum eSorte { kTexte, kOuvrante, kFermante };
    eSorte sorte;
    QString texte; // the whole tag ("<s>", "</s>") or the text
};

// The tokens of a text: a tag is "<" up to the next ">" with no "<" inside;
// anything else is text up to the next "<".
std::vector<Jeton> Decoupe(QString const &texte);

// One piece of a laid-out line: its text, font and baseline position.
struct Morceau {
    QString texte;
    QFont police;
    int x;
    int ligneDeBase;
};

// The pieces of a tagged line in a row largeurRangee wide, from x = gauche to
// the right margin droite, the baseline at the font's height + haut - 1.
std::vector<Morceau> Dispose(QString const &texte, QFont const &police, int largeurRangee, int haut, int gauche,
                             int droite);

// Draws the pieces in grey.
void DessineLigneBalisee(QString const &texte, QPainter &painter, QFont const &police,
                         QStyleOptionViewItem const &option, int haut, int gauche, int droite);

// The tags of the toolkit's rich text that the program writes in its own texts.
QStringList const &BalisesDeStyle();

// The text without any tag whose name is not in gardees ("i" keeps "<i>" and
// "</i>"); the text between tags, and a "<" that opens no tag, are kept.
QString GardeBalises(QString const &texte, QStringList const &gardees);

// A proposal's word as the anagram colouring marks it: the letters in "<no-b>"
// become grey; any other tag is removed. Malformed markup gives the plain text.
QString ReecritBalisesProposition(QString const &texte);

// The text (rich text, its style tags kept, any other removed) with every
// occurrence of the form in its text, never inside a tag, wrapped in ouverture
// and fermeture: the first found without regard to case, the later ones with
// regard to it. A form that is itself markup highlights nothing.
QString SurligneForme(QString const &texte, QString const &forme, QString const &ouverture,
                      QString const &fermeture);

} // namespace LignesBalisees
