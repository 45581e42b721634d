#pragma once

#include <cstdint>
#include <optional>

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QUrl>

#include "libnetkit/ExportNetkit.h"

// The viewer's pure helpers: its URL schemes and their transforms, the reader of
// content names, the check that keeps the file scheme inside the content folders,
// the style-sheet instruction of an XML text and the measure that picks a
// content's route. None of them needs a web engine, so the tests and the fuzz
// harness reach them directly.
namespace OutilsAfficheurHtml {

// The program's schemes. The engine writes them in lower case in URLs, so every
// comparison ignores case.
inline constexpr char16_t kSchemeBrenmarApp[] = u"BrenmarApp";
inline constexpr char16_t kSchemeBrenmarAppHttps[] = u"BrenmarAppHttps";
inline constexpr char16_t kSchemeBrenmarAppHttp[] = u"BrenmarAppHttp";
// The suffix of the names under which registered contents are served.
inline constexpr char16_t kSuffixeContenu[] = u".BrenmarId";

// A content whose measure is above this takes the handler's route instead of being
// handed to the engine as text (the engine's limit on a data URL, with a margin).
inline constexpr int64_t kSeuilRouteInterpreteur = 2096152;

LIBNETKIT_EXPORT bool SchemeEgal(QString const &scheme, QStringView attendu);
// "BrenmarApp" in any case, or a local file URL.
LIBNETKIT_EXPORT bool EstSchemeFichier(QUrl const &url);
// An http or https URL, or one of the two program schemes that stand for them.
LIBNETKIT_EXPORT bool EstUrlDistante(QUrl const &url);
// A document of the program: a file, "BrenmarApp" or "about:blank".
LIBNETKIT_EXPORT bool EstDocumentLocal(QUrl const &url);
// Only the scheme changes: "BrenmarApp" gives "file", "BrenmarAppHttps" "https",
// "BrenmarAppHttp" "http"; any other URL is left as it is.
LIBNETKIT_EXPORT void TransformeUrlDepuisSchemeBrenmar(QUrl &url);

// The number of a content name: decimal digits followed by exactly one
// ".BrenmarId" (case counts). Anything else (letters, a sign, an overflow of int,
// a repeated or missing suffix) gives nothing.
LIBNETKIT_EXPORT std::optional<int> LisNumeroContenu(QStringView nom);

// The file that a "BrenmarApp" or file URL may be served from: the canonical path
// (symbolic links resolved) of the regular file it names, when it lies inside one
// of the folders (themselves canonicalised; an empty or missing folder counts for
// nothing). Nothing for any other URL, a path with a NUL byte or a ".." component
// (also percent-encoded), a folder, a device, a pipe or a missing file.
LIBNETKIT_EXPORT std::optional<QString> CheminFichierAutorise(QString const &urlTexte, QStringList const &dossiers);
// Whether a canonical path lies inside one of the folders (canonicalised here).
LIBNETKIT_EXPORT bool EstDansDossiers(QString const &cheminCanonique, QStringList const &dossiers);

// The style sheet that an XML text names: the href of its first
// "<?xml-stylesheet ...?>" instruction before the root element, with double or
// single quotes. Empty when there is none, when the instruction is not closed,
// when its href is empty, holds a quote or a NUL, or is a URL with a scheme.
LIBNETKIT_EXPORT QString ExtraisFeuilleStyle(QStringView xml);

// The length of the percent-escaped UTF-8 form of a text, counted without
// building it: ASCII letters, digits and "-._~" stay, ":" and "/" stay unless
// echapperDeuxPointsEtBarre; every other byte counts three. An unpaired surrogate
// counts as the replacement character.
LIBNETKIT_EXPORT int64_t MesureEchappement(QStringView texte, bool echapperDeuxPointsEtBarre);

// A text as a JavaScript string literal (JSON form, in double quotes): quotes,
// backslashes and control characters escaped, and also U+2028, U+2029, "<" and
// ">" and lone surrogates written as \u escapes, so that the literal can end no
// script and no string whatever the text holds.
LIBNETKIT_EXPORT QString LitteralJavaScript(QStringView texte);

// The rectangles that a page script describes as "((x, y), (w, h))", several
// separated by ";", each y reduced by decalageY. A part that does not hold the two
// bracketed pairs of integers, or whose rectangle would leave the int range, is
// skipped; the others are read in order.
LIBNETKIT_EXPORT QList<QRect> LisRectanglesSelection(QStringView texte, int decalageY);

// The HTML form of an XHTML page that a style sheet produced, for the engine's
// HTML parser (which fetches a page's sheets and scripts side by side, where
// the XML parser fetches them one after the other): "<!DOCTYPE html>" before
// the root when it has none (an XHTML page is never laid out in quirks mode),
// and every empty element written "<x/>" that HTML does not know as void
// written "<x></x>". Nothing when the HTML parser would build another tree or
// read another text: a root other than "html", a prefixed element name, a
// CDATA section, a processing instruction, a script or style text holding
// "&" or "<", a tag or comment left open, a block inside a paragraph, a
// heading inside a heading, a link inside a link, a form inside a form, a row
// straight under its table, or a closing tag that closes no open element.
LIBNETKIT_EXPORT std::optional<QString> XhtmlPourAnalyseurHtml(QStringView xhtml);

} // namespace OutilsAfficheurHtml
