#pragma once

// Internal to libparlance and its tests; other libraries and the modules must
// not use it: the steps of a personal dictionary's pair save, at which a test
// may stop the program to check what a crash leaves on disk.

#include "libparlance/ExportParlance.h"

namespace rdico {

enum class eEtapeEnregistrementDicoPerso : int {
    TemporaireBinaireEcrit = 1,
    TemporaireXMLEcrit = 2,
    BinaireRenomme = 3,
    XMLRenomme = 4,
};

// Called at each step of every pair save of the process (null: none, the
// default). Tests only.
using CrochetEnregistrementDicoPerso = void (*)(eEtapeEnregistrementDicoPerso etape);
LIBPARLANCE_TEST_EXPORT void MetsCrochetEnregistrementDicoPerso(CrochetEnregistrementDicoPerso crochet);

} // namespace rdico

#include "libparlance/text/VerrouLecteursRepartis.h"

namespace rdico {

class RechercheDicoPerso;

// The store's lock: every analysis worker reads the store for each word and a
// user rarely changes it.
using VerrouDicoPerso = VerrouLecteursRepartis;

// The hold of one store's lock by the running thread. A thread that already
// holds the store (a search inside a search, a delegate reading the dictionary
// from a notification, the word states of a save) does not lock it again: a
// waiting writer would otherwise keep it behind its own hold. Taking the lock
// exclusively while holding it shared would wait for itself: it throws
// nbk::exceptions::OperationInvalide instead.
class PriseDicoPerso {
public:
    enum eMode { kLecture, kEcriture };
    PriseDicoPerso(RechercheDicoPerso const &dico, VerrouDicoPerso &verrou, eMode mode);
    PriseDicoPerso(PriseDicoPerso const &) = delete;
    PriseDicoPerso &operator=(PriseDicoPerso const &) = delete;
    ~PriseDicoPerso();
    // Gives the hold up early (nothing when it was not this object's).
    void Relache();

private:
    RechercheDicoPerso const *dico;
    VerrouDicoPerso *verrou = nullptr;
    eMode mode;
    VerrouDicoPerso::eLecture lecture = VerrouDicoPerso::eLecture::Verrou;
};

} // namespace rdico
