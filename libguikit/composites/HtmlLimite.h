#pragma once

// The limited HTML of the short formatted notes: bold, italic, web links and line
// breaks, nothing else. A document (typed, pasted or set) is reduced to it by
// ConvertisEnHtmlLimite; what the document held beyond that (images, tables,
// styles, scripts, links to other schemes) leaves only its text behind.
//
//   texte<b>gras</b><i><b>les deux</b></i><a class="lien_externe" href="https://x.fr/?a=1&amp;b=2">lien</a><br/>suite
//
// Text and addresses are escaped; a link opens once over consecutive runs of one
// address and is closed at the end of each paragraph. GUI thread only (documents).

#include <QList>
#include <QString>
#include <QTextDocument>

#include "libguikit/ExportGuikit.h"

// The class of every link the editors write.
inline constexpr char16_t kClasseLienExterne[] = u"lien_externe";

// The document converted, cut after `maximum` characters (UTF-16 units of its plain
// text, a paragraph break counting as one); empty when the maximum is below 1. The
// tags named in `balisesGardees` that appear escaped in the text become real tags
// again (RoutinesGeneralesQt::GarderBaliseHTML).
LIBGUIKIT_EXPORT QString ConvertisEnHtmlLimite(QTextDocument const &document, int maximum,
                                               QList<QString> const &balisesGardees = {});

// Whether an address may become a link of the limited HTML or be opened from one:
// an absolute http or https URL with a host.
LIBGUIKIT_EXPORT bool EstAdresseWebPermise(QString const &adresse);

// Text made safe inside an element or a double-quoted attribute: "&", "<", ">", '"'
// and "'" escaped.
LIBGUIKIT_EXPORT QString EchappeHtmlLimite(QString const &texte);

// A document that never loads a resource: the images, style sheets and files that
// pasted or set HTML names stay unloaded (the editors' documents are of this kind).
class LIBGUIKIT_EXPORT DocumentSansRessources : public QTextDocument {
    Q_OBJECT

public:
    explicit DocumentSansRessources(QObject *parent = nullptr);
    ~DocumentSansRessources() override;

protected:
    QVariant loadResource(int type, QUrl const &nom) override;
};
