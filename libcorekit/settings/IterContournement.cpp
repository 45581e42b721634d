#include "libcorekit/settings/IterContournement.h"

#include "libcorekit/markup/Contournement.h"

// An iterator ends the store's current read only when it opened one: ending it
// otherwise would end the read of an enclosing iterator, which would then start
// its values over.

IterContournementStr::IterContournementStr(UniChaine const &s, UniChaine const &c) : section(s), cle(c) {}

IterContournementStr::IterContournementStr(IterContournementStr const &autre)
    : section(autre.section), cle(autre.cle)
{
}

IterContournementStr::~IterContournementStr()
{
    if (lectureOuverte)
        ContournementWin::Singleton()->FinisLectureXyzMultiple();
}

bool IterContournementStr::Suivant(UniChaine &valeur)
{
    ContournementWin *magasin = ContournementWin::Singleton();
    if (!magasin->ADocument())
        return false;
    lectureOuverte = true;
    return magasin->LisStrMultiple(section, cle, valeur);
}

IterContournementEnt4::IterContournementEnt4(UniChaine const &s, UniChaine const &c) : section(s), cle(c) {}

IterContournementEnt4::IterContournementEnt4(IterContournementEnt4 const &autre)
    : section(autre.section), cle(autre.cle)
{
}

IterContournementEnt4::~IterContournementEnt4()
{
    if (lectureOuverte)
        ContournementWin::Singleton()->FinisLectureXyzMultiple();
}

bool IterContournementEnt4::Suivant(int &valeur)
{
    ContournementWin *magasin = ContournementWin::Singleton();
    if (!magasin->ADocument())
        return false;
    lectureOuverte = true;
    return magasin->LisEnt4Multiple(section, cle, valeur);
}
