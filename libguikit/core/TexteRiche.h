#pragma once

// Drawing the toolkit's marked-up short texts (TexteAvecFormat.h) in a
// rectangle: on one line cut with an ellipsis, on two lines, or on two lines with
// a source right-aligned on the second; and the rich text of the toolkit's tool
// tips, a span carrying the application font. GUI thread only.
//
// The drawing works from the painter's current origin: the caller translates the
// painter to the rectangle's top-left corner; the rectangle gives the width.

#include <QFont>
#include <QRect>

#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChaineFormatee.h"
#include "libguikit/ExportGuikit.h"

class QPainter;

namespace RoutinesGeneralesQt {

// One line, cut anywhere and followed by "…" when it does not fit.
LIBGUIKIT_EXPORT void DessineTexteRiche(QPainter &painter, QRect const &rectangle, QFont police, UniChaine texte);
// Two lines broken at a word, the second cut with "…"; one line in a rectangle
// narrower than five average characters.
LIBGUIKIT_EXPORT void DessineTexteRicheSurDeuxLignes(QPainter &painter, QRect const &rectangle, QFont police,
                                                     UniChaine texte);
// The text with a source (" —  " and the source, in italics) right-aligned on the
// second line, which shortens the text's second line by its width.
LIBGUIKIT_EXPORT void DessineTexteRicheAvecSource(QPainter &painter, QRect const &rectangle, QFont police,
                                                  UniChaine texte, UniChaine source, bool surDeuxLignes);
// The natural width, in pixels, of the marked-up text on one line.
LIBGUIKIT_EXPORT double DonneLongueurTexteRiche(UniChaine const &texte, QFont const &police);
// Saves and restores the painter; draws nothing.
LIBGUIKIT_EXPORT void DessineUniChaineFormatee(UniChaineFormatee const &texte, QPainter &painter,
                                               QRect const &rectangle, Qt::AlignmentFlag alignement,
                                               Qt::TextElideMode elision);

// Whether the text given to a tool tip is already rich text (kept as it is) or
// plain text (escaped, so that its "<" and "&" show as written).
enum class eContenuInfobulle { TexteBrut, TexteRiche };

// "<span style=\"font: <size> <family>;\">" + text + "</span>", the size being the
// application font's pixel size ("13px") or, for a font in points, its point size
// ("10pt"). An empty text stays empty when garderVide is set.
LIBGUIKIT_EXPORT UniChaine DonneTexteRichePourInfobulle(UniChaine const &texte, bool garderVide,
                                                        eContenuInfobulle contenu = eContenuInfobulle::TexteBrut);
// Whether the text begins with the span DonneTexteRichePourInfobulle puts today.
LIBGUIKIT_EXPORT bool InfobulleContientTexteRiche(UniChaine const &texte);

} // namespace RoutinesGeneralesQt
