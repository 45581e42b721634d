#include <QLoggingCategory>
#include <QString>

#include "Quorvel/works/NettoyageOuvrage.h"
#include "libparlance/articles/XMLGenerateurGenerique.h"

namespace {

Q_LOGGING_CATEGORY(lcNettoyageOuvrage, "quorvel.ouvrages.nettoyage")

} // namespace

void NettoieXmlOuvrage(UniChaine &xml)
{
    if (xml.EstVide())
        return;
    std::string raison;
    // The pages may use HTML's named references, which a parse without a DTD
    // does not know: they become numeric first, as the page's rendering does.
    std::string const propre =
        NettoyageOuvrage::NettoieUTF8(to_string(XMLGenerateurGenerique::ReecritEntitesHTMLNumeriques(xml)), &raison);
    if (propre.empty() && !raison.empty())
        qCWarning(lcNettoyageOuvrage).noquote() << "work page not shown:" << QString::fromStdString(raison);
    xml = UniChaine(propre, UniChaine::kCodageUTF8);
}
