#pragma once

// The colours the corrector's view shows over those its document holds.
//
// A sentence sent for analysis is greyed and given its colour back a moment
// later; changing the document's character formats for that makes Qt lay the
// whole changed span out again, although nothing moves. The layer only draws
// them: the view hands its stretches on screen to Qt as extra selections,
// which are drawn over the laid-out text (a block layout's additional formats
// would drop its lines, and lay the block out again). Everything that reads or
// writes the colours the user sees (printing, copying, the checks of the text
// in place) reads them through it.
//
// The stretches follow the document's edits as cursors do: text inserted
// inside a stretch or at its end is covered, text inserted at its start is
// not. An insertion that takes the format of a neighbouring character says so
// (SuisInsertionHeritee), and its text then shows what that character shows.
//
// GUI thread only.

#include <optional>
#include <vector>

#include <QColor>
#include <QTextCursor>

class QBrush;
class QTextDocument;

// A colour over [debut, fin) of the text: a change asked, or a stretch of
// the layer.
struct ChangementCouleur {
    int debut = 0;
    int fin = 0;
    QColor couleur;
    bool operator==(ChangementCouleur const &) const = default;
};

// The stretches of [debut, fin) of the document, paragraph breaks included,
// whose characters are not drawn with the brush: merging it as their
// foreground would change their formats there and nowhere else. In text
// order, neighbours joined.
std::vector<ChangementCouleur> PlagesDAutreCouleur(QTextDocument const &document, int debut, int fin,
                                                   QBrush const &brosse);

class CoucheCouleurs {
public:
    explicit CoucheCouleurs(QTextDocument *document);

    // [debut, fin) is shown in the colour: the layer covers it wherever the
    // document's own foreground differs, and lets the document show through
    // elsewhere.
    void Colore(int debut, int fin, QColor const &couleur);
    // [debut, fin) is shown as the document holds it.
    void Libere(int debut, int fin);
    // The colour a text inserted now at the position through a cursor there
    // takes from its neighbour (Qt gives it that character's format): the
    // layer's over that character, if any.
    std::optional<QColor> CouleurHeritee(int position) const;
    // After [debut, fin) was inserted with a format taken from a neighbour
    // whose layer colour was herite.
    void SuisInsertionHeritee(int debut, int fin, std::optional<QColor> const &herite);
    void Vide();
    bool EstVide() const;

    // The layer's colour over the character at the position, if it covers it.
    std::optional<QColor> CouleurEn(int position) const;
    // The stretches meeting [debut, fin), cut to it, in text order,
    // neighbours of one colour joined.
    std::vector<ChangementCouleur> Troncons(int debut, int fin) const;
    QTextDocument *Document() const { return document; }

private:
    struct Element {
        // Anchor at the start, position at the end.
        QTextCursor curseur;
        QColor couleur;
        int Debut() const { return curseur.anchor(); }
        int Fin() const { return curseur.position(); }
    };
    // The first element ending after the position (the elements stay in
    // text order under edits: cursors move monotonically).
    std::vector<Element>::iterator PremierApres(int position);
    std::vector<Element>::const_iterator PremierApres(int position) const;
    void Ajoute(int debut, int fin, QColor const &couleur);
    Element Nouveau(int debut, int fin, QColor const &couleur) const;

    QTextDocument *document;
    // Disjoint, in text order; an edit may leave some empty, dropped when met.
    std::vector<Element> elements;
};
