#pragma once

// The installer's side of the product: the arguments of msiexec for each kind
// of installer operation (as one command text, and as an argument vector), the
// reading of version texts "major.minor.build", and three queries of the
// installer's database (is a product installed, the version of an installed
// product, the version written in a package file).
//
// The queries go through RequetesInstallateur: there is no installer database
// on this system, so the default answers that no product is installed and
// knows no version; tests install their own. Nothing here throws, shows or
// logs anything; the functions keep no state beyond the installed queries and
// may be called from any thread once those are set.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include <QList>
#include <QString>

#include "libappcore/ExportAppcore.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"

namespace RoutinesMsi {

enum eOperationMSIEXEC : int32_t {
    eDesinstaller = 0,
    eInstaller = 1,
    eReparer = 2,
    eInstallerTout = 3,   // every feature
    eReinstallerTout = 4, // every feature
};

// Major, minor, build; no value when the text is not a version.
using Version = std::optional<std::tuple<uint8_t, uint8_t, uint16_t>>;

// The installer's state of a product that means "installed for the current
// user".
inline constexpr int kEtatInstallationDefaut = 5;

// What the installer's database answers. Texts are the installer's own, not
// yet read as versions.
class LIBAPPCORE_EXPORT RequetesInstallateur {
public:
    virtual ~RequetesInstallateur();
    // The installer's state of the product for the current user
    // (kEtatInstallationDefaut when installed; 1 advertised, 2 absent, -1
    // unknown, …).
    virtual int EtatProduit(UniChaine const &codeProduit) const = 0;
    // The property "VersionString" of the product installed per machine.
    virtual std::optional<std::u16string> VersionProduit(UniChaine const &codeProduit) const = 0;
    // The value of the row "ProductVersion" of the package's Property table.
    virtual std::optional<std::u16string> VersionPaquet(UniChemin const &paquet) const = 0;
};

// This system's queries: no product installed (-1), no version.
LIBAPPCORE_EXPORT std::shared_ptr<RequetesInstallateur> DonneRequetesSysteme();
// The queries used from now on; null puts this system's back.
LIBAPPCORE_EXPORT void MetsRequetesInstallateur(std::shared_ptr<RequetesInstallateur> requetes);

// The arguments of msiexec, without the program's name, as one text: the
// operation's opening and the quoted package; " /qn" (repair, install every
// feature) or " /qb"; for install, repair and install every feature, the
// quoted installation folder after " INSTALLDIR=" when it is not empty;
// " BRENMAR_SEQ=1" for the sequencer property; " /norestart"; the quoted log
// file after " /l*v "; for those three operations again, when asked and the
// package's file name has an extension, the quoted language transform (the
// package without its extension, "-Interface-fr.mst" under a French interface,
// "-Interface-en.mst" otherwise) after " TRANSFORMS="; " SEQUENCEUR=1" last.
// A piece that would be quoted and holds a double quote (it would end the
// quotation and change the command), or an unknown operation, gives the empty
// text.
LIBAPPCORE_EXPORT UniChaine DonneParametresPourMSIEXEC(eOperationMSIEXEC operation, UniChaine const &paquet,
                                                       UniChemin const &dossierInstallation, bool proprieteSequenceur,
                                                       bool journal, UniChemin const &fichierJournal,
                                                       bool transformation, bool sansRedemarrage);
// The same pieces as an argument vector, each piece whole (no quoting, so any
// character may stand in a path): "/x" and the package, "/i" and the package,
// "INSTALLDIR=<folder>", "/l*v" and the log file, "TRANSFORMS=<transform>", ….
// Empty for an unknown operation.
LIBAPPCORE_EXPORT QList<QString> DonneArgumentsPourMSIEXEC(eOperationMSIEXEC operation, UniChaine const &paquet,
                                                           UniChemin const &dossierInstallation,
                                                           bool proprieteSequenceur, bool journal,
                                                           UniChemin const &fichierJournal, bool transformation,
                                                           bool sansRedemarrage);

// The whole text must be three groups of ASCII digits separated by "."
// ("12.1.1397"; not "12.1", "12.1.1397.0" nor " 12.1.1397"); each group must
// fit its field (255, 255, 65,535), else no value.
LIBAPPCORE_EXPORT Version ObtenirVersion(std::u16string texte);

// True exactly when the installer's state of the product is
// kEtatInstallationDefaut.
LIBAPPCORE_EXPORT bool ProduitInstallay(UniChaine const &codeProduit);
// The version written in the package file; no value when it cannot be read.
LIBAPPCORE_EXPORT Version VersionInstallateur(UniChemin const &paquet);
// The version of the product installed per machine; no value when unknown.
LIBAPPCORE_EXPORT Version VersionInstallay(UniChaine const &codeProduit);

} // namespace RoutinesMsi
