#pragma once

// The order in which libparlance builds its global objects while it is loaded.
//
// Most constants need no code at load: static-storage nbk::ChaineN constants over
// literals and plain numbers are constant-initialised (constexpr or constinit), so
// they hold their value before any code of the library runs. The form both g++ and
// clang accept is
//     constinit nbk::ChaineN const kNom(u"texte", TagStatique{});
// (arrays of them likewise, each element braced). The others (UniChaine
// texts, maps, word lists) are built by code; ELF does not run the initialisers of
// the library's source files in link order, so an object that some code may read
// while the library is loading (another file's initialiser, an exported function
// called by an initialiser) belongs to a priority group. Groups are built before
// the library's ordinary globals (default priority), lower numbers first, and
// released in the reverse order at unload. Objects of one group that depend on
// each other live in one source file, where they are built in definition order.
//
// A global of a group is defined as
//     PARLANCE_CHARGE(kOrdreTablesEntites) std::map<...> const gTable(...);
// libcorekit is loaded, and its constants built, before any of these.
#define PARLANCE_CHARGE(ordre) __attribute__((init_priority(ordre)))

// The texts that shared headers of the article generators put into every unit.
#define kOrdreConstantesEnTete 101
// The option keys of dictionary search and the advanced-search criteria.
#define kOrdreClesOptions 102
// The HTML and XML entity tables, read by the entity classes.
#define kOrdreTablesEntites 103
