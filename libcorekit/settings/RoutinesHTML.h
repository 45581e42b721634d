#pragma once

#include <QList>
#include <QString>

// Short texts between plain text and the rich text of Qt's labels and tooltips.
namespace RoutinesGeneralesQt {

// Plain text made rich text: "&", "<", ">", '"' and "'" escaped, every line end
// ("\r\n", "\n" or "\r") one "<br>", the whole inside "<html>" and "</html>";
// then the tags named in balisesGardees are restored (GarderBaliseHTML). Every
// text is escaped, whatever it begins with; an empty text stays empty.
void HTMLiser(QString &texte, QList<QString> const &balisesGardees);
// Restores, in escaped text, the opening and closing tags without attributes of
// each named tag; for "a", also each link "<a href="...">" on its own, when its
// address holds no other escaped markup and its scheme is http, https or one of
// the program's own ("qorv..."); other links stay escaped.
void GarderBaliseHTML(QString &texte, QList<QString> const &balises);
// Simple rich text made plain: the tags <b>, <u>, <i> and <font ...> (lower
// case, opening or closing) removed, "<br>" made a line feed and "&nbsp;" a
// space. Any other markup stays.
QString EnleveBalisesHTML(QString const &texte);

} // namespace RoutinesGeneralesQt
