// The command line as the program reads it: "/s" first, then the verb up to
// the first space of the joined arguments, whatever the letter case.
#include <gtest/gtest.h>

#include "QuorvelConfig/configuration/QuorvelConfigApp.h"

TEST(LigneCommandeConfig, SilenceVerbeEtReste)
{
    struct Cas {
        QStringList arguments;
        bool silencieux;
        QString verbe;
        QString reste;
    } const cas[] = {
        {{}, false, QString(), QString()},
        {{QStringLiteral("/s")}, true, QString(), QString()},
        {{QStringLiteral("/S"), QStringLiteral("/MiseAJourQuorvel")}, true, QStringLiteral("/MiseAJourQuorvel"), QString()},
        {{QStringLiteral("/RedemarrerQuorvel"), QStringLiteral("/FermetureQuorvel_Silence")}, false,
         QStringLiteral("/RedemarrerQuorvel"), QStringLiteral("/FermetureQuorvel_Silence")},
        // Arguments are joined by single spaces before the verb is cut.
        {{QStringLiteral("/ControleParental abc"), QStringLiteral("def")}, false, QStringLiteral("/ControleParental"),
         QStringLiteral("abc def")},
        {{QStringLiteral("/s/MiseAJourQuorvel")}, false, QStringLiteral("/s/MiseAJourQuorvel"), QString()},
        {{QStringLiteral("\"/s\""), QStringLiteral("/x")}, false, QStringLiteral("\"/s\""), QStringLiteral("/x")},
    };
    for (Cas const &c : cas) {
        QuorvelConfigApp::LigneCommande const l = QuorvelConfigApp::LisLigneCommande(c.arguments);
        EXPECT_EQ(l.silencieux, c.silencieux) << qPrintable(c.arguments.join(u'|'));
        EXPECT_EQ(l.verbe, c.verbe) << qPrintable(c.arguments.join(u'|'));
        EXPECT_EQ(l.reste, c.reste) << qPrintable(c.arguments.join(u'|'));
    }
}
