#pragma once

// The order in which libcorekit builds its global objects while it is loaded. Each group
// gets its own initialisation priority, so that the order holds across source files;
// every group is built before the library's ordinary globals (default priority) and the
// destructors run in the reverse order at unload. Lower numbers are built first.
//
// A global that belongs to a group is defined as
//     COREKIT_CHARGE(kOrdreCodesLangue) UniChaine const kCodeISOFr(...);
// Objects of one group that depend on each other must live in the same source file,
// where they are built in the order of their definitions.
#define COREKIT_CHARGE(ordre) __attribute__((init_priority(ordre)))

// The character table comes first: any code run at load may classify characters.
#define kOrdreTableCaracteres 101
#define kOrdreDelegueAlerte 110
#define kOrdreGestionnaireFils 111
#define kOrdreGestionnaireNotifications 112
#define kOrdreCodesLangue 113
#define kOrdreTextesReglages 114
#define kOrdrePileTemps 115
#define kOrdreAlphabetBase64 116
#define kOrdreCacheCollateurs 117
#define kOrdreConstantesChaineN 118
#define kOrdreUniChaineVide 119
#define kOrdreChaineNAvecAttributsNulle 120
#define kOrdreUniChaineAvecAttributsNulle 121
#define kOrdreChaineNNulle 122
// The canonical combining classes, compositions and decompositions, then the exclusions.
#define kOrdreTablesUnicode 123

// Constants of the string classes that are built at compile time, so that no code runs
// for them at load and any load-time initialiser may read them:
//     COREKIT_CONSTINIT_CHAINE UniChaine const kUniChaineNulle;
// clang before 15 cannot evaluate libstdc++'s constexpr std::string constructors (they
// write into an inactive union member), so with that pair alone the constants are built
// at load, first of all: with the character table, which reads none of them.
#include <version>
#if defined(__clang__) && __clang_major__ < 15 && defined(__GLIBCXX__)
#define kOrdreChainesConstantes 101
#define COREKIT_CONSTINIT_CHAINE COREKIT_CHARGE(kOrdreChainesConstantes)
#else
#define COREKIT_CONSTINIT_CHAINE constinit
#endif
