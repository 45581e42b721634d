#pragma once

// Every memoised text of a detections-list row that a test reads is composed
// afresh as well; a row whose memo was stale (a change that no path marked)
// fails the running test with both texts.

#include <string>

#include <QString>

#include <gtest/gtest.h>

#include "Quorvel/detections/ElementLDD.h"

namespace soutien_quorvel {

inline void ActiveVerificationTextesListe()
{
    ElementLDD::MetsVerificateurTextes([](ElementLDD const &element, UniChaine const &memorise, UniChaine const &frais) {
        ADD_FAILURE() << "stale memoised texts of the list row created " << element.DonneNumeroCreation()
                      << "\n  memoised: " << QString::fromStdU16String(memorise.Texte()).toStdString()
                      << "\n  fresh:    " << QString::fromStdU16String(frais.Texte()).toStdString();
    });
}

// Turns the check off for its scope (to exercise the paths that skip reading
// texts when their version is unchanged) and back on after.
class StSansVerificationTextesListe {
public:
    StSansVerificationTextesListe() { ElementLDD::MetsVerificateurTextes(nullptr); }
    ~StSansVerificationTextesListe() { ActiveVerificationTextesListe(); }
    StSansVerificationTextesListe(StSansVerificationTextesListe const &) = delete;
    StSansVerificationTextesListe &operator=(StSansVerificationTextesListe const &) = delete;
};

} // namespace soutien_quorvel
