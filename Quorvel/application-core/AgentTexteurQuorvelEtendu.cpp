#include "Quorvel/application-core/AgentTexteurQuorvelEtendu.h"

#include <QString>

AgentTexteurQuorvelEtendu::AgentTexteurQuorvelEtendu(UniChaine const &identification)
    : InterfaceTexteur(identification), InterfaceAgentTexteur(identification),
      InterfaceQuorvelAgentTexteur(identification)
{
}

AgentTexteurQuorvelEtendu::~AgentTexteurQuorvelEtendu() = default;

int AgentTexteurQuorvelEtendu::DonneFormatTexteDocument(int document)
{
    if (!EstMultiDocument())
        return DonneFormatTexte();
    QString const nom = QString(DonneCheminRelatifDocumentIndex(document)).toLower();
    for (char const *extension : {".md", ".markdown", ".mdown", ".mkd"})
        if (nom.endsWith(QLatin1String(extension)))
            return 2;
    if (nom.endsWith(QLatin1String(".html")))
        return 5;
    return 0;
}

UniChaine AgentTexteurQuorvelEtendu::DonneNomFormat(int format)
{
    switch (format) {
    case 2: return UniChaine(u"MD");
    case 4: return UniChaine(u"SRT");
    case 5: return UniChaine(u"HTML");
    default: return UniChaine(u"TXT");
    }
}
