#pragma once

// The personal documents of a test on the real engine. One test program runs
// many tests in one process: the dictionaries and rule lists an earlier test
// opened stay open in the engine, its files stay in the data folder, and the
// settings still name them (a missing file is retried at every refresh). Each
// test starts from none of them and closes its own when it ends.

#include <QString>

class ContextePerso;

namespace soutien_quorvel {

// Every dictionary and rule list the engine holds closed, and the
// dictionaries it would load forgotten, as at the end of a run.
void FermeDocumentsPersonnels(ContextePerso &contexte);

// The application's data folder emptied, what the engine holds closed, and
// the six lists of documents the settings keep cleared; the default
// dictionary and rule list count as already made (so no start makes them) or
// not, as told. The data folder is answered; the empty string, with a test
// failure and nothing removed, when it is not a temporary folder of the test.
QString RepartDocumentsPersonnels(ContextePerso &contexte, bool dicoDefautFait, bool listeDefautFaite);

// After a test: the documents' managers destroyed (they write their lists),
// what the engine holds closed, and the dialogs' remembered answers freed.
void TermineDocumentsPersonnels(ContextePerso &contexte);

} // namespace soutien_quorvel
