#pragma once

#include "libcorekit/strings/UniChaine.h"

// Walks the values of a key repeated in one section of the override store
// ("Config.xml"), one value per Suivant, as texts or as integers. The position
// is not in the iterator but in the store's current multiple read: the first
// Suivant opens a read for the section and key (or goes on with the read on top
// of the store's stack when it is for the same pair), and destroying an iterator
// that opened one ends it. So iterators over different keys nest: an inner one is
// destroyed before the outer one is used again. One thread uses an iterator.
class IterContournementStr {
public:
    IterContournementStr(UniChaine const &section, UniChaine const &cle);
    // Copies the section and the key; the copy ends a read only if it reads.
    IterContournementStr(IterContournementStr const &autre);
    IterContournementStr &operator=(IterContournementStr const &) = delete;
    virtual ~IterContournementStr();

    // The next value; false with no override file or no further value.
    bool Suivant(UniChaine &valeur);

private:
    UniChaine section;
    UniChaine cle;
    bool lectureOuverte = false;
};

class IterContournementEnt4 {
public:
    IterContournementEnt4(UniChaine const &section, UniChaine const &cle);
    IterContournementEnt4(IterContournementEnt4 const &autre);
    IterContournementEnt4 &operator=(IterContournementEnt4 const &) = delete;
    virtual ~IterContournementEnt4();

    // The next value read as the C library's atol does: a text that is no number
    // gives 0 and still counts as a value.
    bool Suivant(int &valeur);

private:
    UniChaine section;
    UniChaine cle;
    bool lectureOuverte = false;
};
