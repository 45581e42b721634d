#pragma once

// The product's identification: its name, versions and rights notice, and the
// HTTP User-Agent value the online services send.

#include "libcorekit/strings/UniChaine.h"

// "Quorvel".
UniChaine DonneNomProduit();
// "Quorvel 12".
UniChaine DonneNomProduitEtVersion();
// "12".
UniChaine DonneVersionMajeure();
// "v1.1.1": the version name shown to users.
UniChaine DonneNomVersion();
// "12.1.1397": the build version number.
UniChaine DonneNumeroVersion();
// The rights notice of the connector library's identification.
UniChaine DonneMentionDroits();

// The processor architecture codes of the User-Agent: 9 gives "x64", 5 "ARM",
// any other code the empty text.
inline constexpr int kArchitectureX64 = 9;
inline constexpr int kArchitectureARM = 5;
inline constexpr int kArchitectureAutre = -1;

// "Quorvel/<build version> (<system> <major>.<minor>; Build <build>; <architecture>)",
// the numbers in decimal.
UniChaine FormateAgentUtilisateur(UniChaine const &systeme, unsigned majeur, unsigned mineur, unsigned build,
                                  int codeArchitecture);
// The architecture code of a machine name as uname gives it: "x86_64" 9;
// "aarch64", "arm64" and the "arm…" names 5; anything else kArchitectureAutre.
int DonneCodeArchitecture(char const *machine);
// The major and minor numbers leading a kernel release text ("6.1.0-18-amd64"
// gives 6 and 1); a part without digits gives 0.
void LisVersionNoyau(char const *version, unsigned &majeur, unsigned &mineur);

// The User-Agent of this machine: "Linux", the kernel's major and minor from
// uname, build 0, and the machine's architecture.
UniChaine DonneAgentUtilisateur();
// The same value computed once for the process, for the clients that keep it.
UniChaine const &DonneAgentUtilisateurProcessus();
