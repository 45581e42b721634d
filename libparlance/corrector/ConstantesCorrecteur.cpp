/*
 * Tests how a text ends, and defines the word lists and the mutex that correctors share. Both end
 * tests go through one helper that looks at a single character, so a space after the mark makes
 * them answer false.
 */
#include "libparlance/corrector/ConstantesCorrecteur.h"

#include "libcorekit/strings/TagStatique.h"

namespace correcteur {

namespace {

// Borrowed literals: constant-initialised, nothing runs at load.
#define N(texte) nbk::ChaineN(texte, TagStatique())

// Compares only the last character of texte with the first of fin, so fin must be a single
// character. An empty text gives false before its last character is read.
bool FinitPar(UniChaine const &texte, UniChaine const &fin)
{
    return !texte.EstVide() && texte.DernierCar() == fin.PremierCar();
}

nbk::DMutex gMutexMotsInconnus(nbk::DMutex::eMutexSimple);

} // namespace

UniChaine const kVirguleFinale(u",", TagStatique());
std::array<UniChaine, 3> const kMarquesFinales = {UniChaine(u".", TagStatique()), UniChaine(u"!", TagStatique()),
                                                  UniChaine(u"?", TagStatique())};

bool FinitParVirgule(UniChaine const &texte)
{
    return FinitPar(texte, kVirguleFinale);
}

bool FinitParMarqueFinale(UniChaine const &texte)
{
    // For "Quoi ?!" the full stop fails, then "!" matches and the loop stops.
    for (UniChaine const &m : kMarquesFinales)
        if (FinitPar(texte, m))
            return true;
    return false;
}

// The size is repeated in the header's declaration: both must change when a word is added.
std::array<nbk::ChaineN, 35> const kInterlocuteurFrancais = {
    N(u"je"),     N(u"j\u2019"),  N(u"-je"),     N(u"mon"),    N(u"ma"),     N(u"mes"),     N(u"moi"),
    N(u"-moi"),   N(u"-moi-"),    N(u"moi-"),    N(u"mien"),   N(u"mienne"), N(u"miens"),   N(u"miennes"),
    N(u"tu"),     N(u"-tu"),      N(u"te"),      N(u"ton"),    N(u"ta"),     N(u"tes"),     N(u"toi"),
    N(u"-toi"),   N(u"-toi-"),    N(u"toi-"),    N(u"tien"),   N(u"tienne"), N(u"tiens"),   N(u"tiennes"),
    N(u"vous"),   N(u"vous-"),    N(u"-vous-"),  N(u"votre"),  N(u"vos"),    N(u"vôtre"),   N(u"vôtres"),
};
// Case counts here: "me" and "ME" are listed, so "Me" matches neither.
std::array<nbk::ChaineN, 4> const kInterlocuteurFrancaisExacts = {N(u"m\u2019"), N(u"me"), N(u"ME"), N(u"t\u2019")};
std::array<nbk::ChaineN, 12> const kInterlocuteurAnglais = {
    N(u"me"),  N(u"my"),  N(u"mine"), N(u"you"), N(u"your"), N(u"yours"),
    N(u"you\u2019"), N(u"us"), N(u"our"), N(u"ours"), N(u"we"), N(u"we\u2019"),
};
std::array<nbk::ChaineN, 2> const kInterlocuteurAnglaisExacts = {N(u"I"), N(u"I\u2019")};

// Returns the mutex unlocked, by reference; locking is up to the caller.
nbk::DMutex &MutexMotsInconnus()
{
    return gMutexMotsInconnus;
}

} // namespace correcteur

#undef N
