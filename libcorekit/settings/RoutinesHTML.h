#pragma once

#include <QList>
#include <QString>

// Short texts between plain text and the rich text of Qt's labels and tooltips.
namespace RoutinesGeneralesQt {

// Plain text made rich text: "&", "<", ">", '"' and "'" escaped, every line end
// ("\r\n", "\n" or "\r") one "<br>", the whole inside "<html>" and "</html>";
// then the tags named in balisesGardees are restored (GarderBaliseHTML). An
// empty text, or one that begins with "<html>" or "<qt>" in any case, is taken
// as rich text already and left alone.
void HTMLiser(QString &texte, QList<QString> const &balisesGardees);
// Restores, in escaped text, the opening and closing tags without attributes of
// each named tag; for "a", also links "<a href="...">" (one greedy match per
// line: two links on one line make one span from the first opening to the last
// closing, whose every escaped "<", ">" and '"' is restored).
void GarderBaliseHTML(QString &texte, QList<QString> const &balises);
// Simple rich text made plain: the tags <b>, <u>, <i> and <font ...> (lower
// case, opening or closing) removed, "<br>" made a line feed and "&nbsp;" a
// space. Any other markup stays.
QString EnleveBalisesHTML(QString const &texte);

} // namespace RoutinesGeneralesQt
