// The user's browser as a program, for the one web sign-in that goes through
// the real "xdg-open": started as $BROWSER with the sign-in address as its last
// argument, it plays the hops a browser makes (the account site, the loopback
// server, the success page) and appends one line per hop to a file.
//
// Environment: QUORVEL_ESSAI_AUTORITE, the test authority as a PEM file;
// QUORVEL_NAVIGATEUR_ETAPES, the file of the hops ("<status> <url>
// <location>" per line).

#include <QCoreApplication>
#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>

#include "Quorvel/tests/soutien/NavigateurFactice.h"

namespace {

void ApprouveAutorite()
{
    QFile pem(QString::fromLocal8Bit(qgetenv("QUORVEL_ESSAI_AUTORITE")));
    if (!pem.open(QIODevice::ReadOnly))
        return;
    QSslConfiguration c = QSslConfiguration::defaultConfiguration();
    for (QSslCertificate const &certificat : QSslCertificate::fromData(pem.readAll(), QSsl::Pem))
        c.addCaCertificate(certificat);
    QSslConfiguration::setDefaultConfiguration(c);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (argc < 2)
        return 2;
    ApprouveAutorite();
    QUrl const adresse(QString::fromLocal8Bit(argv[argc - 1]), QUrl::StrictMode);
    QList<soutien_quorvel::EtapeNavigateur> const etapes = soutien_quorvel::JoueConnexionWeb(adresse, {});
    QFile sortie(QString::fromLocal8Bit(qgetenv("QUORVEL_NAVIGATEUR_ETAPES")));
    if (!sortie.open(QIODevice::WriteOnly | QIODevice::Append))
        return 3;
    for (soutien_quorvel::EtapeNavigateur const &etape : etapes)
        sortie.write(QByteArray::number(etape.statut) + ' ' + etape.url.toEncoded() + ' ' + etape.location + '\n');
    return 0;
}
