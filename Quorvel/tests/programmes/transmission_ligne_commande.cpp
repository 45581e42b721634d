// The second launch of the forwarding tests: a process that hands its command
// line to the running copy exactly as the program's forwarding life does, and
// says on standard output what happened ("marque", "agent", then the outcome).
// QUORVEL_ESSAIS_TRANSMISSION_ESSAIS shortens the wait for the window. Always
// ends with 0, as the forwarding life does.

#include <cstdio>

#include <QCoreApplication>
#include <QStringList>

#include "Quorvel/application/TransmissionLigneCommande.h"

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    TransmissionLigneCommande::Attente attente;
    bool lu = false;
    int const essais = qEnvironmentVariableIntValue("QUORVEL_ESSAIS_TRANSMISSION_ESSAIS", &lu);
    if (lu)
        attente.essais = essais;
    TransmissionLigneCommande::Actions actions;
    actions.marqueLigneTransmise = [] { std::puts("marque"); };
    actions.lanceAgentConnecteur = [] { std::puts("agent"); };
    using Issue = TransmissionLigneCommande::eIssue;
    switch (TransmissionLigneCommande::TransmetsLigneDeCommande(QCoreApplication::arguments(), actions, attente)) {
    case Issue::FenetreAbsente:
        std::puts("FenetreAbsente");
        break;
    case Issue::ObjetAbsent:
        std::puts("ObjetAbsent");
        break;
    case Issue::Transmise:
        std::puts("Transmise");
        break;
    case Issue::EchecAppel:
        std::puts("EchecAppel");
        break;
    }
    std::fflush(stdout);
    return 0;
}
