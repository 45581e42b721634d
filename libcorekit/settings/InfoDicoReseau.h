#pragma once

#include <cstdint>

#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"

// One personal dictionary or alert-rule list imposed by the network deployment
// ini: its path, whether it is read only, its activation state (0 inactive unless
// the user chose otherwise, 1 active unless the user chose otherwise, 2 active
// whatever the user chose) and the kind of list (1 personal dictionary, 2
// alert-rule list; set by the reader of the ini, not part of the serial form).
//
// Serial form, the value of an ini entry:
//   CHEMIN=<path>/LECTURESEULE=<0|1>/ACTIF=<state>
// An entry begins at the start of the text or at a "/" followed by one of the
// three keys and "=", so a path keeps every "/" and "=" it holds (only the
// sequences "/CHEMIN=", "/LECTURESEULE=" and "/ACTIF=" cannot occur in it).
class InfoDicoReseau {
public:
    static constexpr char16_t kSeparateur = u'/';
    static constexpr char16_t kAffactateur = u'=';

    InfoDicoReseau() = default;
    InfoDicoReseau(InfoDicoReseau const &) = default;
    InfoDicoReseau(InfoDicoReseau &&) = default;
    InfoDicoReseau &operator=(InfoDicoReseau const &) = default;
    InfoDicoReseau &operator=(InfoDicoReseau &&) = default;

    UniChaine Serialise() const;
    // Reads the entries in any order; keys are case-sensitive, unknown keys and
    // entries without a value are ignored, and an absent key leaves its field.
    void DeSerialise(UniChaine const &texte);

    UniChemin chemin;
    bool lectureSeule = false;
    int32_t etat = 0;
    int32_t type = 0;
};
