#pragma once

// What the correction bubble reads from outside text: the links its page
// follows (to an action and its parameters), the pronunciation addresses those
// links name, and the engine's marked-up spellings it shows in its rows. Pure
// functions, so that they can be tested and fuzzed apart from the widgets.

#include <optional>

#include <QString>
#include <QUrl>

#include "libcorekit/settings/ParametresLien.h"
#include "libparlance/constants/ParametresPage.h"

namespace LiensInfobulle {

// The query text a link of the page stands for: an http or https address
// becomes the action "afficherLienURL" with the whole address, percent-encoded,
// as "urlExterne" (so that its own "&" and "=" stay inside the value); any
// other link is read without its scheme.
QByteArray TexteLien(QUrl const &url);

struct LienLu {
    TypeActionQorvinfobulle action = kQorvinfobulleAucune;
    ParametresLien parametres;
};
// The link's action and its decoded parameters.
LienLu LisLien(QUrl const &url);

// Whether the address may be handed to the user's browser: http or https with
// a host.
bool EstAdresseWebOuvrable(QString const &adresse);

// The address to play for the pronunciation link's file parameter, from the
// service's base: for an https service, the file name as one encoded path
// segment resolved against the base, kept only when the result stays https on
// the service's host; for the local voice scheme, "<language>/<word>" where
// the language is a short tag and the word holds letters, marks, apostrophes,
// hyphens and blanks only. Nothing for anything else.
std::optional<QString> AdressePrononciation(QString const &base, QString const &fichier);

// A spelling as the rows show it: the tags of the bubble's table ("corr",
// "retablir", "Reformulation", "proposition", "orig", "superbref") become
// their markup when they open and close in order; everything else, stray or
// unknown tags included, is escaped text. Control characters and lone
// surrogates become U+FFFD.
QString RecrisGraphie(QString const &texte);

// The text without its markup: every span from "<" to the next ">" is removed
// and the reserved characters' entities are read back.
QString SansBalises(QString const &html);

} // namespace LiensInfobulle
