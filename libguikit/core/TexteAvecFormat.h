#pragma once

// The small mark-up of the toolkit's short texts (list entries, headers, their
// sources): "<i>", "<b>", "<s>" (small capitals), "<em>", "<m>", "<sub>",
// "<sup>", "<br/>", highlighting, "<font color =\"#rrggbb\">" and the trailing
// bullet of "<pn>". DonneTexteAvecFormat turns such a text into plain text and
// the character-format ranges a QTextLayout draws.
//
// Nesting is by order only: a closing tag closes the range opened last, whatever
// its name; ranges still open at the end are dropped; every range lies inside the
// plain text, whatever the input. Linear in the text's length at any depth.

#include <QFont>
#include <QList>
#include <QTextCharFormat>
#include <QTextLayout>

#include "libcorekit/strings/UniChaine.h"
#include "libguikit/ExportGuikit.h"

namespace RoutinesGeneralesQt {

struct TexteAvecFormat {
    UniChaine texteSource;                        // the marked-up text received
    UniChaine texte;                              // without tags, with line feeds, bullets, small capitals
    QList<QTextLayout::FormatRange> formats;      // ranges of texte, in the order they closed
};

LIBGUIKIT_EXPORT TexteAvecFormat DonneTexteAvecFormat(UniChaine texte, QFont policeDeBase);

// Bits: 1 italic, 2 bold (weight exactly 700), 4 superscript, else 8 subscript.
LIBGUIKIT_EXPORT unsigned int ConvertisQTextCharFormatEnTypBitStyle(QTextCharFormat const &format);

} // namespace RoutinesGeneralesQt
