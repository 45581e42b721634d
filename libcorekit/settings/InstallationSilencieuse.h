#pragma once

#include <QString>

// Marks and unmarks the silent mode of the programs, for every account of the
// machine or for the current one, by writing the values that ExecutionSilencieuse
// reads under its key of silent installation. Every answer is that of the write
// or deletion it makes; nothing throws.
class InstallationSilencieuse {
public:
    InstallationSilencieuse() = delete;

    // Writes the date as "OnDoitEtreSilencieux_Date" of the machine; false for an
    // empty text (nothing written).
    static bool MetsSilencieuxPourTousLesComptes(QString date);
    static bool EnleveSilencieuxPourTousLesComptes();
    // Deletes the account's copy of the machine mark, so that the mark applies to
    // this account again.
    static bool MetsSilencieuxPourCompteCourant();
    // With a machine mark: copies it for the account and removes the account's
    // forced answer "SilForcay". Without one: false, nothing touched.
    static bool EnleveSilencieuxPourCompteCourant();

    // The account's forced answer "SilForcay", written as the integer 0 or 1
    // (the installer records the silence of its user interface with it).
    static void MetsSilencieuxForcayPourCompteCourant(bool silencieux);
    static void EnleveSilencieuxForcayPourCompteCourant();
};
