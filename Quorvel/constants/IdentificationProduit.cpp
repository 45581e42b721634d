/*
 * Supplies the product's fixed names and builds the User-Agent from the build version and what
 * uname reports. LisVersionNoyau and DonneCodeArchitecture turn the kernel's texts into numbers,
 * FormateAgentUtilisateur writes them out, and DonneAgentUtilisateurProcessus keeps the first
 * result for later calls.
 */
#include "Quorvel/constants/IdentificationProduit.h"

#include <cstring>

#include <sys/utsname.h>

#include <QString>

#include "libappcore/connector/ContournementBrenmarique.h"

UniChaine DonneNomProduit()
{
    return UniChaine(u"Quorvel");
}

UniChaine DonneNomProduitEtVersion()
{
    return UniChaine(u"Quorvel 12");
}

UniChaine DonneVersionMajeure()
{
    return UniChaine(u"12");
}

UniChaine DonneNomVersion()
{
    return UniChaine(u"v1.1.1");
}

UniChaine DonneNumeroVersion()
{
    return UniChaine(u"12.1.1397");
}

UniChaine DonneMentionDroits()
{
    return RoutinesIdentification::Copyright();
}

UniChaine FormateAgentUtilisateur(UniChaine const &systeme, unsigned majeur, unsigned mineur, unsigned build,
                                  int codeArchitecture)
{
    QString architecture;
    if (codeArchitecture == kArchitectureX64)
        architecture = QStringLiteral("x64");
    else if (codeArchitecture == kArchitectureARM)
        architecture = QStringLiteral("ARM");
    // Linux 6.1 on x64 with build 0 gives "Quorvel/12.1.1397 (Linux 6.1; Build 0; x64)". The
    // single arg call fills the places in one pass, so a "%1" inside a value stays as it is.
    QString const texte = QStringLiteral("Quorvel/%1 (%2 %3.%4; Build %5; %6)")
                              .arg(QString(DonneNumeroVersion()), QString(systeme), QString::number(majeur),
                                   QString::number(mineur), QString::number(build), architecture);
    return UniChaine(texte);
}

int DonneCodeArchitecture(char const *machine)
{
    if (!machine)
        return kArchitectureAutre;
    if (std::strcmp(machine, "x86_64") == 0 || std::strcmp(machine, "amd64") == 0)
        return kArchitectureX64;
    // The prefix covers names such as "armv7l".
    if (std::strcmp(machine, "aarch64") == 0 || std::strcmp(machine, "arm64") == 0 ||
        std::strncmp(machine, "arm", 3) == 0)
        return kArchitectureARM;
    return kArchitectureAutre;
}

namespace {

// The decimal number at the front of the text, advancing past it; 0 without
// digits. Saturates instead of overflowing on absurd lengths.
unsigned LisNombreIdentification(char const *&p)
{
    unsigned valeur = 0;
    while (*p >= '0' && *p <= '9') {
        unsigned const chiffre = static_cast<unsigned>(*p - '0');
        // Tested before multiplying: 429496729 followed by 5 gives 4294967295, which still fits,
        // while followed by 6 it saturates. Once saturated, the value stays there for the
        // remaining digits.
        valeur = valeur > (0xFFFFFFFFu - chiffre) / 10 ? 0xFFFFFFFFu : valeur * 10 + chiffre;
        ++p;
    }
    return valeur;
}

} // namespace

void LisVersionNoyau(char const *version, unsigned &majeur, unsigned &mineur)
{
    majeur = 0;
    mineur = 0;
    if (!version)
        return;
    char const *p = version;
    majeur = LisNombreIdentification(p);
    // "6-rc1" gives 6 and 0: without a dot right after the first number there is no minor.
    if (*p != '.')
        return;
    ++p;
    mineur = LisNombreIdentification(p);
}

UniChaine DonneAgentUtilisateur()
{
    struct utsname systeme {};
    unsigned majeur = 0;
    unsigned mineur = 0;
    int architecture = kArchitectureAutre;
    // When uname fails, the value is still built, with 0.0 and an empty architecture.
    if (uname(&systeme) == 0) {
        LisVersionNoyau(systeme.release, majeur, mineur);
        architecture = DonneCodeArchitecture(systeme.machine);
    }
    return FormateAgentUtilisateur(UniChaine(u"Linux"), majeur, mineur, 0, architecture);
}

UniChaine const &DonneAgentUtilisateurProcessus()
{
    static UniChaine const agent = DonneAgentUtilisateur();
    return agent;
}
