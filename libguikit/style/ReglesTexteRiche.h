#pragma once

// The tag rules of the application style's rich text: interface texts may carry a
// small markup ("<b>", "<i>", "<sup>", "<br/>" and tags of a widget's own) that the
// style rewrites with libcorekit's tag interpreter, one rule per tag name, before
// drawing the result as Qt rich text.
//
// A widget gives its own rules, per drawing context, in its dynamic property
// "DStyleProxyEnsembleRegles" holding a MapDeRegles:
//
//   MapDeRegles regles;
//   regles[eContexteNormal][UniChaine(u"m")] =
//       InterpreteurChaineSemantique::CreeFonctionRemplacerBalisesAvecTexte(UniChaine(u"<b>"), UniChaine(u"</b>"));
//   menu->setProperty(DStyleProxy::DonneNomProprieteEnsembleReglesTexteRiche(), QVariant::fromValue(regles));
//
// Text that comes from outside the program (dictionary words, titles, the user's
// text) goes through EchappeTexteRiche before it is put between tags, so that its
// "<" and "&" show as written.

#include <QMap>
#include <QMetaType>
#include <QString>

#include "libcorekit/markup/InterpreteurChaineSemantique.h"
#include "libcorekit/strings/UniChaine.h"
#include "libguikit/ExportGuikit.h"

// The drawing context of a text. 2 is never produced by the style.
enum eContextePourStyle : int {
    eContexteNormal = 0,
    eContexteSelection = 1,           // a selected item that is not a menu item
    eContexteSurvol = 3,              // a hovered item that is not a menu item
    eContexteItemMenuSelectionne = 4, // a selected menu item
};

// A rule: rewrites the text around one tag or tag pair (see InterpreteurChaineSemantique.h).
using RegleBalise = InterpreteurChaineSemantique::Fonction;
// Keyed by the tag's inner text ("b" for "<b>"…"</b>", "br/" for "<br/>"); the
// empty name keys a rule applied to the whole text first.
using TableReglesBalises = InterpreteurChaineSemantique::TableBalises;
using MapDeRegles = QMap<eContextePourStyle, TableReglesBalises>;

Q_DECLARE_METATYPE(MapDeRegles)

namespace texte_riche_style {

// Registers MapDeRegles with Qt's meta-type system under the name "MapDeRegles",
// once; returns its type id.
LIBGUIKIT_EXPORT int EnregistreMapDeRegles();

// Whether some tag of the text (InterpreteurChaineSemantique::TrouveBalises) is an
// opening or single tag whose inner text, not empty and not beginning with "/",
// names a rule of the table.
LIBGUIKIT_EXPORT bool ContientBaliseConnue(UniChaine const &texte, TableReglesBalises const &regles);

// Texts longer than this (in UTF-16 units) are never interpreted: they are shown
// as plain text, so that a huge text costs no more than its length.
inline constexpr int kLongueurMaxTexteRiche = 16384;

// The text rewritten by the rules, as Qt rich text. Unlike the interpreter alone,
// the reserved-character entities of the text stay entities: an escaped "&lt;img&gt;"
// shows as written and never becomes a tag. Malformed markup (a tag that nothing
// closes, a closing tag of another tag, nesting too deep) gives the whole text
// escaped as plain text, with *echec set when given; so is a text longer than
// kLongueurMaxTexteRiche, without *echec. Never throws.
LIBGUIKIT_EXPORT QString InterpretePourAffichage(UniChaine const &texte, TableReglesBalises const &regles,
                                                 bool *echec = nullptr);

// The plain text escaped for rich text ("<", ">", "&" and quotes as entities).
LIBGUIKIT_EXPORT QString EchappeTexteRiche(QString const &texte);

} // namespace texte_riche_style
